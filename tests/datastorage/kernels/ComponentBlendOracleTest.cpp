// Component blend compositing against independent oracles:
//  - the published non-separable blend formulas (hue, saturation, color,
//    luminosity) and darker / lighter color in double precision, composited
//    with the double-precision compositing formula, for several type
//    combinations, with partial alphas and an opacity below 1;
//  - ImageMagick's compositing of semi-transparent RGBA images for modes whose
//    blend result we can hand over as b (multiply, screen, darken, lighten,
//    difference, exclusion): this checks the alpha compositing itself
//    against a peer implementation.
#include "KernelExtraTestUtil.h"
#include "NonSeparableReference.h"

#include "common/TestPaths.h"
#include "datastorage/kernels/ComponentBlend.h"
#include "datastorage/kernels/Drivers.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Zorpa::DataStorage;
using namespace KernelExtraTest;
namespace NS = KernelExtraTest::NonSeparable;

namespace {

// RGB planes of one type plus alpha, as separate channels.
template <class C, class A>
struct RgbaChannels
{
    // The four planes share one size. Alpha has its own type parameter because the layer is also
    // tested with an alpha type that differs from its colour type.
    RgbaChannels(int w, int h)
        : rgb{DataChannel(QSize(w, h), TypeOf<C>()), DataChannel(QSize(w, h), TypeOf<C>()),
              DataChannel(QSize(w, h), TypeOf<C>())},
          alpha(QSize(w, h), TypeOf<A>())
    {}
    DataChannel rgb[3];
    DataChannel alpha;
};

// Composites layer (x2, a2) over backdrop (x1, a1) with the per-channel blend
// results b through the component operation, one colour channel at a time.
template <class D, class X1, class X2, class A2>
std::array<std::vector<D>, 3> Composite(RgbaChannels<X1, X1>& back, RgbaChannels<X2, A2>& layer, DataChannel (&b)[3],
                                        float opacity)
{
    // The backdrop's alpha takes the backdrop's colour type, so X1 appears twice. The last type is
    // the one of b, fixed to float so that the blend results are not rounded to integer steps
    // before they are composited.
    auto op = MakeBlendProcessing(TypeOf<D>(), TypeOf<X1>(), TypeOf<X1>(), TypeOf<X2>(), TypeOf<A2>(), -3);
    EXPECT_TRUE(op);
    op->SetOpacity(opacity);
    std::array<std::vector<D>, 3> out;
    for (int c = 0; c < 3; ++c) {
        DataChannel d(back.alpha.size(), TypeOf<D>());
        // A function that returns a value cannot use ASSERT, so a refused call is recorded with
        // EXPECT and the loop goes on.
        EXPECT_TRUE(ProcessChannels6(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&back.rgb[c]),
                                     ProcessingSource(&back.alpha), ProcessingSource(&layer.rgb[c]),
                                     ProcessingSource(&layer.alpha), ProcessingSource(&b[c])));
        // d lives for one pass of the loop, so its samples are copied out here.
        out[size_t(c)] = GetAll<D>(d);
    }
    return out;
}

// Feeds random planes and the reference's blend results to the component operation, then
// recomputes each composited sample in double and keeps the largest error. The template order is
// destination, backdrop, layer colour, layer alpha.
template <class D, class X1, class X2, class A2>
void CheckModeAgainstReference(NS::Mode mode, std::mt19937& rng)
{
    const int w = 80, h = 50, n = w * h;
    const float opacity = 0.7f;
    RgbaChannels<X1, X1> back(w, h);
    RgbaChannels<X2, A2> layer(w, h);
    std::vector<X1> bx[3];
    std::vector<X2> lx[3];
    for (int c = 0; c < 3; ++c) {
        bx[c] = RandomSamples<X1>(n, rng), lx[c] = RandomSamples<X2>(n, rng);
        SetAll(back.rgb[c], bx[c]), SetAll(layer.rgb[c], lx[c]);
    }
    auto ba = RandomSamples<X1>(n, rng);
    auto la = RandomSamples<A2>(n, rng);
    // With both alphas at 0 there is nothing to divide by, and the expected result is the backdrop
    // colour. Random samples might not produce this case, so it is planted.
    ba[0] = X1(0), la[0] = A2(0); // one pixel with no alpha at all
    // Both alphas full: with the opacity of 0.7 the output alpha is 1 and the result is 0.3 * cb +
    // 0.7 * b.
    ba[1] = SampleTraits<X1>::Max(), la[1] = SampleTraits<A2>::Max();
    SetAll(back.alpha, ba), SetAll(layer.alpha, la);

    // The blend results from the reference formulas, stored as floats.
    std::vector<float> bv[3];
    for (auto& v : bv)
        v.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const NS::Rgb cb{Unit(bx[0][size_t(i)]), Unit(bx[1][size_t(i)]), Unit(bx[2][size_t(i)])};
        const NS::Rgb cs{Unit(lx[0][size_t(i)]), Unit(lx[1][size_t(i)]), Unit(lx[2][size_t(i)])};
        const NS::Rgb r = NS::Blend(mode, cb, cs);
        // The same rounded float goes to the operation and into the expected value below, so this
        // narrowing adds no error of its own.
        for (int c = 0; c < 3; ++c)
            bv[c][size_t(i)] = float(r[size_t(c)]);
    }
    DataChannel b[3] = {DataChannel(QSize(w, h), -3), DataChannel(QSize(w, h), -3), DataChannel(QSize(w, h), -3)};
    for (int c = 0; c < 3; ++c)
        SetAll(b[c], bv[c]);

    const auto got = Composite<D>(back, layer, b, opacity);
    // Storing into an integer may be off by half a step, 0.5 / 255 = 0.00196 for 8 bits. A float
    // destination gets no such allowance.
    const double level = std::is_same<D, float>::value ? 0.0 : 0.5 / double(SampleTraits<D>::kMaxInt);
    double worst = 0;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < n; ++i) {
            // Opacity enters only through the layer's alpha, in this formula as in the operation.
            const double ab = Unit(ba[size_t(i)]), as = Unit(la[size_t(i)]) * opacity;
            const double ao = ab + as - ab * as;
            const double cb = Unit(bx[c][size_t(i)]), cs = Unit(lx[c][size_t(i)]);
            // Layer only, backdrop only and overlap, divided by the output alpha. For cb 0.2, cs
            // 0.6, b 0.12 and both effective alphas 0.5 this is (0.15 + 0.05 + 0.03) / 0.75 =
            // 0.307.
            const double ref =
                ao == 0 ? cb
                        : std::min(1.0,
                                   (cs * as * (1 - ab) + cb * ab * (1 - as) + double(bv[c][size_t(i)]) * ab * as) / ao);
            worst = std::max(worst, std::fabs(Unit(got[size_t(c)][size_t(i)]) - ref));
        }
    // The extra 1e-5 covers single-precision arithmetic, and for a float destination it is the
    // whole tolerance.
    EXPECT_LE(worst, level + 1e-5) << "mode " << int(mode) << " types " << TypeOf<D>() << " " << TypeOf<X1>() << " "
                                   << TypeOf<X2>() << " " << TypeOf<A2>();
}

} // namespace

TEST(ComponentBlendOracle, NonSeparableModesMatchDoublePrecisionReference)
{
    // The fixed seed makes failures repeatable. The generator runs on through all the calls, so
    // inserting or reordering one changes the data of those after it.
    std::mt19937 rng(21);
    for (NS::Mode m : {NS::Mode::Hue, NS::Mode::Saturation, NS::Mode::Color, NS::Mode::Luminosity,
                       NS::Mode::DarkerColor, NS::Mode::LighterColor}) {
        CheckModeAgainstReference<uint8_t, uint8_t, uint8_t, uint8_t>(m, rng);
        CheckModeAgainstReference<uint16_t, uint16_t, uint16_t, uint16_t>(m, rng);
        CheckModeAgainstReference<float, float, float, float>(m, rng);
        // The last three calls mix the types so that each of the three is used once as
        // destination, once as backdrop and once as layer colour.
        CheckModeAgainstReference<uint8_t, uint16_t, float, uint8_t>(m, rng);
        CheckModeAgainstReference<uint16_t, float, uint8_t, uint16_t>(m, rng);
        CheckModeAgainstReference<float, uint8_t, uint16_t, float>(m, rng);
    }
}

// The reference itself against published properties: color keeps the
// backdrop's Lum and luminosity takes the layer's; hue and saturation on
// grey inputs give grey.
TEST(ComponentBlendOracle, ReferenceFormulasKeepTheirInvariants)
{
    const NS::Rgb cb{0.2, 0.6, 0.3}, cs{0.9, 0.1, 0.4}, grey{0.5, 0.5, 0.5};
    EXPECT_NEAR(NS::Lum(NS::Blend(NS::Mode::Color, cb, cs)), NS::Lum(cb), 1e-12);
    EXPECT_NEAR(NS::Lum(NS::Blend(NS::Mode::Luminosity, cb, cs)), NS::Lum(cs), 1e-12);
    // A grey backdrop has no saturation, so whatever hue cs brings, the three channels must meet
    // at one value.
    const NS::Rgb h = NS::Blend(NS::Mode::Hue, grey, cs);
    EXPECT_NEAR(h[0], h[1], 1e-12);
    EXPECT_NEAR(h[1], h[2], 1e-12);
    EXPECT_EQ(NS::Blend(NS::Mode::DarkerColor, cb, cb), cb);
}

namespace {

// rgba holds interleaved samples, four bytes a pixel and w * h pixels, as the header announces.
// The file is closed when f goes out of scope, so the data is on disk before the external tool is
// started. Only a failed open is reported.
bool WritePam(const QString& path, int w, int h, const std::vector<uint8_t>& rgba)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(
        QString("P7\nWIDTH %1\nHEIGHT %2\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n").arg(w).arg(h).toLatin1());
    f.write(reinterpret_cast<const char*>(rgba.data()), qint64(rgba.size()));
    return true;
}

std::vector<uint8_t> PamPixels(const QByteArray& pam)
{
    const int end = pam.indexOf("ENDHDR\n");
    if (end < 0)
        return {};
    // The pixels start right after the 7 characters of the end marker. When the marker is absent
    // the function returns an empty vector, which the caller's size check turns into a test
    // failure.
    const QByteArray data = pam.mid(end + 7);
    return std::vector<uint8_t>(data.begin(), data.end());
}

} // namespace

TEST(ComponentBlendOracle, AlphaCompositingMatchesImageMagick)
{
    const QString convert = ZorpaTest::FindTool("convert-im6.q16");
    ASSERT_FALSE(convert.isEmpty()) << "convert-im6.q16 (ImageMagick 6) is needed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const int w = 48, h = 40, n = w * h;
    std::mt19937 rng(33);
    std::vector<uint8_t> back(size_t(n) * 4), layer(size_t(n) * 4);
    for (auto& v : back)
        v = uint8_t(rng() & 255);
    for (auto& v : layer)
        v = uint8_t(rng() & 255);
    // Raising only the backdrop's alpha is enough, since ab + as - ab * as is at least ab. A pixel
    // with no alpha at all would compare conventions for an undefined colour, not the compositing.
    for (int i = 0; i < n; ++i)
        back[size_t(i) * 4 + 3] = std::max<uint8_t>(back[size_t(i) * 4 + 3], 1); // ao > 0 everywhere
    ASSERT_TRUE(WritePam(dir.filePath("back.pam"), w, h, back));
    ASSERT_TRUE(WritePam(dir.filePath("layer.pam"), w, h, layer));

    RgbaChannels<uint8_t, uint8_t> bc(w, h), lc(w, h);
    std::vector<uint8_t> plane(static_cast<size_t>(n));
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < n; ++i)
            plane[size_t(i)] = back[size_t(i) * 4 + size_t(c)];
        // Channel 3 of the interleaved data is alpha; the others go to the colour planes.
        SetAll(c < 3 ? bc.rgb[c] : bc.alpha, plane);
        for (int i = 0; i < n; ++i)
            plane[size_t(i)] = layer[size_t(i) * 4 + size_t(c)];
        SetAll(c < 3 ? lc.rgb[c] : lc.alpha, plane);
    }

    struct PeerMode
    {
        const char* name;
        // Works on values in 0..1 without alpha. The alpha handling is left to the operation under
        // test and to the peer.
        std::function<double(double, double)> f; // f(backdrop, layer)
    };
    const PeerMode modes[] = {
        {"Multiply", [](double b, double s) { return b * s; }},
        {"Screen", [](double b, double s) { return b + s - b * s; }},
        {"Darken", [](double b, double s) { return std::min(b, s); }},
        {"Lighten", [](double b, double s) { return std::max(b, s); }},
        {"Difference", [](double b, double s) { return std::fabs(b - s); }},
        {"Exclusion", [](double b, double s) { return b + s - 2 * b * s; }},
    };
    for (const PeerMode& m : modes) {
        DataChannel b[3] = {DataChannel(QSize(w, h), -3), DataChannel(QSize(w, h), -3), DataChannel(QSize(w, h), -3)};
        for (int c = 0; c < 3; ++c) {
            std::vector<float> bv(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                bv[size_t(i)] =
                    float(m.f(back[size_t(i) * 4 + size_t(c)] / 255.0, layer[size_t(i) * 4 + size_t(c)] / 255.0));
            SetAll(b[c], bv);
        }
        const auto got = Composite<uint8_t>(bc, lc, b, 1.0f);

        QProcess p;
        // The backdrop comes first and the layer second, the order ImageMagick expects for
        // -composite. "pam:-" sends the result to standard output, where it is read without
        // another file.
        p.start(convert,
                {dir.filePath("back.pam"), dir.filePath("layer.pam"), "-compose", m.name, "-composite", "pam:-"});
        ASSERT_TRUE(p.waitForFinished(60000)) << m.name;
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const auto peer = PamPixels(p.readAllStandardOutput());
        ASSERT_EQ(peer.size(), size_t(n) * 4) << m.name;
        int worst = 0;
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < n; ++i)
                worst =
                    std::max(worst, std::abs(int(got[size_t(c)][size_t(i)]) - int(peer[size_t(i) * 4 + size_t(c)])));
        // Both sides round to 8 bits on their own, so a difference of one step is accepted. Only
        // the colour channels are compared, not the peer's alpha.
        EXPECT_LE(worst, 1) << m.name;
    }
}
