// The pixel operations against independent oracles: a double-precision
// evaluation of each operation's formula on the unit values of the samples
// (every type combination, through the drivers, over tiles that take the
// per-pixel and the shortcut paths), and ImageMagick's compositing of the
// same images (Over for the normal blend and the alpha union, Multiply for
// mul).
#include "OpsTestUtil.h"

#include "common/TestPaths.h"
#include "datastorage/Simd.h"
#include "datastorage/kernels/Drivers.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa::DataStorage;
using namespace OpsTest;

namespace {

// The image is two tiles by two of 64 x 64, the tile edge that RandomChannel writes out as 64.
// ImageMagick's size argument uses the same constants, and the Over test below needs more than 40
// rows and 20 columns for its opaque and empty areas.
constexpr int kW = 128, kH = 128;
constexpr double kOpacity = 0.6; // exact in 8 bits (153) and 16 bits (39321)

// Brings a sample to 0..1 by its type's full scale, so one reference formula and one tolerance
// serve all the types.
double Unit(int type, double v) { return v / Scale(type); }

// Random unit values in 0..1; the tiles of the first row of tiles are
// uniform (one value each), so the shortcut paths meet the per-pixel ones.
DataChannel RandomChannel(int type, std::mt19937& rng, bool opaqueTop = false)
{
    // The generator comes in by reference, so successive channels draw different contents from one
    // seed, and a new draw shifts everything after it.
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> tileValue(4);
    for (double& v : tileValue)
        v = u(rng);
    return MakeChannel(type, kW, kH, [&](int x, int y) {
        double unit = y < 64 ? tileValue[size_t(x / 64)] : u(rng);
        // Full scale over the whole upper half gives uniform opaque tiles, while the lower half
        // keeps random alphas.
        if (opaqueTop && y < 64)
            unit = 1.0;
        // Integer types store the nearest level: a unit of 0.5 in 8 bits gives floor(127.5 + 0.5)
        // = 128. This rounding is no error in the comparison, because the test reads the stored
        // sample back as the reference's input.
        return type == -3 ? unit : std::floor(unit * Scale(type) + 0.5);
    });
}

// Pairs an operation with its formula. Both sides must apply the opacity: make sets it on the
// object, and reference multiplies by kOpacity itself.
struct OracleOp
{
    const char* name;
    int sources; // channel sources
    // Also makes the upper half of source 1, the backdrop alpha, opaque.
    bool blend;  // x1 and a1 share a type
    // Takes the destination type first, then the source types in order.
    std::function<ProcessingPtr(const std::vector<int>&)> make;
    std::function<double(const std::vector<double>&)> reference; // unit values -> unit result
};

const std::vector<OracleOp>& OracleOps()
{
    static const std::vector<OracleOp> ops = {
        {"mul", 2, false, [](const std::vector<int>& t) { return MakeProcessing_mul(t[0], t[1], t[2]); },
         [](const std::vector<double>& s) { return s[0] * s[1]; }},
        {"invert_mul", 2, false, [](const std::vector<int>& t) { return MakeProcessing_invert_mul(t[0], t[1], t[2]); },
         [](const std::vector<double>& s) { return s[0] * (1.0 - s[1]); }},
        {"alpha_blend", 2, false,
         [](const std::vector<int>& t) {
             ProcessingPtr p = MakeProcessing_alpha_blend(t[0], t[1], t[2]);
             p->SetOpacity(float(kOpacity));
             return p;
         },
         [](const std::vector<double>& s) {
             // The opacity scales the second alpha before the union: 0.5 and 0.5 give b = 0.3 and
             // 0.5 + 0.3 - 0.15 = 0.65.
             const double b = s[1] * kOpacity;
             return s[0] + b - s[0] * b;
         }},
        {"mul3", 3, false, [](const std::vector<int>& t) { return MakeProcessing_mul3(t[0], t[1], t[2], t[3]); },
         [](const std::vector<double>& s) { return s[0] * s[1] * s[2]; }},
        {"ipol3", 3, false,
         [](const std::vector<int>& t) {
             ProcessingPtr p = MakeProcessing_ipol3(t[0], t[1], t[2], t[3]);
             // The opacity scales the interpolation weight: from 0.2 to 0.8 at t = 0.5 the result
             // is 0.2 + 0.6 * 0.5 * 0.6 = 0.38.
             p->SetOpacity(float(kOpacity));
             return p;
         },
         [](const std::vector<double>& s) { return s[0] + (s[1] - s[0]) * s[2] * kOpacity; }},
        {"blend", 4, true,
         [](const std::vector<int>& t) {
             // t[1] goes in twice, for x1 and a1, so four varying types fill five parameters.
             ProcessingPtr p = MakeProcessing_blend(t[0], t[1], t[1], t[2], t[3]);
             p->SetOpacity(float(kOpacity));
             return p;
         },
         [](const std::vector<double>& s) {
             // Un-premultiplied source-over of one colour channel.
             const double ae = s[3] * kOpacity;
             const double ao = ae + s[1] - ae * s[1];
             // With x1 = 0.2, a1 = 0.5, x2 = 0.8 and a2 = 0.5, ae is 0.3, ao is 0.65 and the
             // result is (0.07 + 0.24) / 0.65, about 0.477. Where both alphas are zero the
             // division would be 0 / 0, so the backdrop colour stands.
             return ao == 0.0 ? s[0] : (s[0] * s[1] * (1.0 - ae) + s[2] * ae) / ao;
         }},
    };
    return ops;
}

} // namespace

// The parameter is the SIMD level. The instantiation prefixes the suite's name, which keeps these
// cases apart from the plain OpsOracle tests below.
class OpsOracle : public testing::TestWithParam<int>
{};

TEST_P(OpsOracle, DoublePrecisionReferenceForEveryTypeCombination)
{
    ScopedSimdLevel level(GetParam());
    std::mt19937 rng(99);
    for (const OracleOp& op : OracleOps()) {
        // Three types in each position give 27 combinations for a two-source operation and 81 for
        // the others.
        const int positions = op.blend ? 4 : op.sources + 1;
        const int total = int(std::pow(3, positions));
        for (int n = 0; n < total; ++n) {
            std::vector<int> t;
            // Reads n as base-3 digits, lowest first: n = 5 picks kTypes[2], kTypes[1], then
            // kTypes[0].
            for (int i = 0, k = n; i < positions; ++i, k /= 3)
                t.push_back(kTypes[k % 3]);
            std::vector<int> srcTypes(t.begin() + 1, t.end());
            if (op.blend)
                srcTypes = {t[1], t[1], t[2], t[3]};
            std::vector<DataChannel> src;
            for (size_t i = 0; i < srcTypes.size(); ++i)
                src.push_back(RandomChannel(srcTypes[i], rng, op.blend && i == 1)); // opaque backdrop on top
            DataChannel dst(QSize(kW, kH), t[0]);
            std::vector<ProcessingSource> ps;
            // The pointers lead into src, so src must not grow after this loop.
            for (const DataChannel& ch : src)
                ps.emplace_back(&ch);
            ProcessingPtr p = op.make(t);
            ASSERT_TRUE(
                ProcessChannelsN(*p, ProcessingTarget(&dst, Rect(0, 0, kW, kH)), ps.data(), int(ps.size()), nullptr));

            // Tolerance: two steps of the coarsest source type (the working
            // type is never coarser) plus the destination's rounding.
            double coarsest = 1e7;
            // Float sources leave coarsest at 1e7, which makes their share of the tolerance
            // negligible.
            for (int type : srcTypes)
                if (type != -3)
                    coarsest = std::min(coarsest, Scale(type));
            // An 8-bit source into a 16-bit destination allows 2 / 255 + 0.5 / 65535, about
            // 0.00785.
            const double tol = 2.0 / coarsest + (t[0] == -3 ? 1e-5 : 0.5 / Scale(t[0]));
            double worst = 0;
            // A step of 3 shares no factor with the power-of-two lane counts, so the sampled
            // columns still fall on every lane of a vector.
            for (int y = 0; y < kH; y += 3)
                for (int x = 0; x < kW; x += 3) {
                    std::vector<double> s;
                    for (size_t i = 0; i < src.size(); ++i)
                        s.push_back(Unit(srcTypes[i], At(src[i], x, y)));
                    const double want = op.reference(s);
                    const double got = Unit(t[0], At(dst, x, y));
                    worst = std::max(worst, std::abs(got - want));
                }
            EXPECT_LE(worst, tol) << op.name << " types " << t[0] << " " << t[1] << " " << t[2]
                                  << (positions > 3 ? " " + std::to_string(t[3]) : std::string());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScalarAndSse, OpsOracle, testing::Values(int(kSimdNone), int(kSimdSse41)),
                         [](const testing::TestParamInfo<int>& i) {
                             // Names within a suite must be unique, so a third level needs a name
                             // of its own here.
                             return i.param ? std::string("Sse") : std::string("Scalar");
                         });

namespace {

// Runs ImageMagick's convert on raw 8-bit RGBA images of kW x kH.
std::vector<uint8_t> ImageMagickComposite(const std::vector<uint8_t>& back, const std::vector<uint8_t>& layer,
                                          const char* compose)
{
    const QString convert = ZorpaTest::FindTool("convert-im6.q16");
    EXPECT_FALSE(convert.isEmpty()) << "convert-im6.q16 is needed for this test";
    // ASSERT macros need a void function, so failures here only record themselves; the callers
    // stop on the size of the returned bytes before they index them.
    if (convert.isEmpty())
        return {};
    QTemporaryDir dir;
    const QString b = dir.filePath("back.rgba"), l = dir.filePath("layer.rgba"), o = dir.filePath("out.rgba");
    // Each file closes at the end of its pass, which puts its bytes on disk before the process
    // starts.
    for (const auto& [path, data] : {std::make_pair(b, &back), std::make_pair(l, &layer)}) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(data->data()), qint64(data->size()));
    }
    const QString size = QString("%1x%2").arg(kW).arg(kH);
    QProcess proc;
    // Raw RGBA has no header, so size and depth precede each input. The backdrop comes first and
    // the layer second; swapping them would reverse Over.
    proc.start(convert, {"-size", size, "-depth", "8", "rgba:" + b, "-size", size, "-depth", "8", "rgba:" + l,
                         "-compose", compose, "-composite", "-depth", "8", "rgba:" + o});
    EXPECT_TRUE(proc.waitForFinished(60000));
    EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    QFile f(o);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

DataChannel ChannelOf(const std::vector<uint8_t>& rgba, int c)
{
    // Samples are interleaved by pixel: alpha (c = 3) of pixel (2, 1) is byte (128 + 2) * 4 + 3 =
    // 523.
    return MakeChannel(-1, kW, kH, [&](int x, int y) { return rgba[size_t(y * kW + x) * 4 + size_t(c)]; });
}

} // namespace

TEST(OpsOracle, NormalBlendAndAlphaUnionMatchImageMagickOver)
{
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> u(0, 255);
    std::vector<uint8_t> back(size_t(kW) * kH * 4), layer(back.size());
    for (size_t i = 0; i < back.size(); ++i) {
        back[i] = uint8_t(u(rng));
        layer[i] = uint8_t(u(rng));
    }
    // Some opaque and some empty areas, as layers have them.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < kW; ++x) {
            back[size_t(y * kW + x) * 4 + 3] = 255;
            // Counts rows from the bottom, 127 up to 88, so the layer's opaque and empty areas lie
            // clear of the backdrop's opaque rows 0 to 39.
            layer[size_t((kH - 1 - y) * kW + x) * 4 + 3] = x < 20 ? 0 : 255;
        }
    const std::vector<uint8_t> im = ImageMagickComposite(back, layer, "Over");
    ASSERT_EQ(im.size(), back.size());

    // ImageMagick runs once, and both levels are held against the same bytes.
    for (int level : {int(kSimdNone), int(kSimdSse41)}) {
        ScopedSimdLevel s(level);
        const DataChannel a1 = ChannelOf(back, 3), a2 = ChannelOf(layer, 3);
        DataChannel alpha(QSize(kW, kH), -1);
        ProcessingPtr un = MakeProcessing_alpha_blend(-1, -1, -1);
        ASSERT_TRUE(ProcessChannels3(*un, ProcessingTarget(&alpha, Rect(0, 0, kW, kH)), &a1, &a2));
        int compared = 0;
        for (int c = 0; c < 3; ++c) {
            const DataChannel x1 = ChannelOf(back, c), x2 = ChannelOf(layer, c);
            DataChannel dst(QSize(kW, kH), -1);
            ProcessingPtr blend = MakeProcessing_blend(-1, -1, -1, -1, -1);
            // The order is x1, a1, x2, a2. Colours go in un-premultiplied, as the raw RGBA bytes
            // hold them.
            ASSERT_TRUE(ProcessChannels5(*blend, ProcessingTarget(&dst, Rect(0, 0, kW, kH)), &x1, &a1, &x2, &a2));
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const size_t i = size_t(y * kW + x) * 4;
                    ASSERT_NEAR(At(alpha, x, y), im[i + 3], 1) << x << "," << y;
                    // A result alpha of a few levels leaves the colour
                    // barely defined in an 8-bit file; compare where the
                    // pixel has substance.
                    if (im[i + 3] < 16)
                        continue;
                    ASSERT_NEAR(At(dst, x, y), im[i + size_t(c)], 1) << "channel " << c << " at " << x << "," << y;
                    ++compared;
                }
        }
        // Keeps the skip above from emptying the test: at least 44237 of the 49152 colour samples
        // must be compared at each level.
        EXPECT_GT(compared, kW * kH * 3 * 9 / 10);
    }
}

TEST(OpsOracle, MulMatchesImageMagickMultiplyOnOpaqueImages)
{
    std::mt19937 rng(6);
    std::uniform_int_distribution<int> u(0, 255);
    std::vector<uint8_t> back(size_t(kW) * kH * 4), layer(back.size());
    for (size_t i = 0; i < back.size(); ++i) {
        // With both alphas full, Multiply reduces to the plain product of the colours, which is
        // what mul computes: 200 and 100 give 20000 / 255, about 78.
        back[i] = (i % 4 == 3) ? 255 : uint8_t(u(rng));
        layer[i] = (i % 4 == 3) ? 255 : uint8_t(u(rng));
    }
    const std::vector<uint8_t> im = ImageMagickComposite(back, layer, "Multiply");
    ASSERT_EQ(im.size(), back.size());
    for (int c = 0; c < 3; ++c) {
        const DataChannel x1 = ChannelOf(back, c), x2 = ChannelOf(layer, c);
        DataChannel dst(QSize(kW, kH), -1);
        ProcessingPtr mul = MakeProcessing_mul(-1, -1, -1);
        ASSERT_TRUE(ProcessChannels3(*mul, ProcessingTarget(&dst, Rect(0, 0, kW, kH)), &x1, &x2));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_NEAR(At(dst, x, y), im[size_t(y * kW + x) * 4 + size_t(c)], 1) << x << "," << y;
    }
}
