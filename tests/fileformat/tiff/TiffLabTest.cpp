// Lab TIFF files: every stored Lab encoding read into the plane's form, files
// that colour-management and image tools write compared with those tools'
// own Lab values, and our Lab saves read by libtiff and ImageMagick.
//
// The plane's Lab samples (the colour engine's image encoding): 8-bit L
// 0..255 for 0..100, a and b + 128; 16-bit L 0..65535 for 0..100, a and b as
// (a + 128) x 257; float L / 100 and (a + 128) / 255. The stored encodings:
// CIELab a and b signed (16-bit in 1/256 units), ICCLab 8-bit unsigned as the
// plane's, ICCLab 16-bit L 0..0xFF00 with CIELab's signed a and b.
#include "TiffTestSupport.h"
#include "TinyTiff.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "core/SettingsMap.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/tiff/FileSaveOptionsTiff.h"
#include "fileformat/tiff/TiffFileStruct.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace TiffTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

constexpr uint32_t kLabMask = Zorpa::DataStorage::kColorsLab;
constexpr uint32_t kLabAlphaMask = Zorpa::DataStorage::kMaskLab;

struct Lab
{
    double L, a, b;
};

// The plane's value of a Lab value, from the encoding's definition.
double PlaneValue(const Lab& v, int channel, int bits)
{
    const double unit = channel == 0 ? v.L / 100.0 : ((channel == 1 ? v.a : v.b) + 128.0) / 255.0;
    const double max = bits == 8 ? 255.0 : 65535.0;
    return std::clamp(std::round(unit * max), 0.0, max);
}

// The Lab value of plane samples (8- or 16-bit).
Lab PlaneLab(const std::vector<double>& s, size_t pixel, int channels, int bits)
{
    const double max = bits == 8 ? 255.0 : 65535.0;
    const double* p = s.data() + pixel * size_t(channels);
    return {p[0] / max * 100.0, p[1] / max * 255.0 - 128.0, p[2] / max * 255.0 - 128.0};
}

enum class Stored { CieLab, IccLab };

// The stored sample of one channel of a Lab value, from the encodings'
// definitions; values are chosen on each encoding's grid.
uint32_t StoredSample(const Lab& v, int channel, int bits, Stored kind)
{
    if (channel == 0) {
        const double full = bits == 8 ? 255.0 : kind == Stored::IccLab ? 65280.0 : 65535.0;
        return uint32_t(std::lround(v.L / 100.0 * full));
    }
    const double c = channel == 1 ? v.a : v.b;
    if (bits == 8)
        return kind == Stored::IccLab ? uint32_t(std::lround(c + 128.0)) : uint32_t(std::lround(c)) & 0xFFu;
    return uint32_t(std::lround(c * 256.0)) & 0xFFFFu;
}

// Lab values on the 8-bit grid (L in 1/2.55 steps, whole a and b) and on
// the 16-bit grids: ends of the ranges, zero, one step either side of it.
std::vector<Lab> Values(int bits, Stored kind)
{
    std::vector<double> L, ab;
    if (bits == 8) {
        L = {0, 1, 128, 254, 255};
        for (double& l : L)
            l = l * 100.0 / 255.0;
        ab = {-128, -127, -1, 0, 1, 60, 127};
    } else {
        const double full = kind == Stored::IccLab ? 65280.0 : 65535.0;
        L = {0, 1, 32768, full - 1, full};
        for (double& l : L)
            l = l * 100.0 / full;
        // 127.5 and 127.99609375 have no plane value: they are limited to 127.
        ab = {-128, -127.5, -60.25, -1.0 / 256, 0, 1.0 / 256, 0.5, 45.75, 127, 127.5, 127.99609375};
    }
    std::vector<Lab> v;
    const size_t n = std::max(L.size(), ab.size()) * 2;
    for (size_t i = 0; i < n; ++i)
        v.push_back({L[i % L.size()], ab[i % ab.size()], ab[(i * 3 + 2) % ab.size()]});
    return v;
}

void Put(QByteArray& out, uint32_t v, int bits, bool bigEndian)
{
    if (bits == 8) {
        out.append(char(v));
    } else if (bigEndian) {
        out.append(char(v >> 8));
        out.append(char(v & 0xFF));
    } else {
        out.append(char(v & 0xFF));
        out.append(char(v >> 8));
    }
}

struct LayoutCase
{
    const char* name;
    Stored kind;
    int bits;
    bool bigEndian;
    bool separate;
    bool alpha;
};

} // namespace

// Every stored encoding and layout gives the plane's values of the Lab
// values stored; alpha comes through as stored.
TEST(TiffLab, StoredEncodingsReadAsThePlanesLab)
{
    const LayoutCase cases[] = {
        {"CIELab 8", Stored::CieLab, 8, false, false, false},
        {"CIELab 8 separate + alpha", Stored::CieLab, 8, false, true, true},
        {"CIELab 16", Stored::CieLab, 16, false, false, false},
        {"CIELab 16 big-endian + alpha", Stored::CieLab, 16, true, false, true},
        {"CIELab 16 separate", Stored::CieLab, 16, false, true, false},
        {"ICCLab 8", Stored::IccLab, 8, false, false, false},
        {"ICCLab 8 + alpha", Stored::IccLab, 8, true, false, true},
        {"ICCLab 16", Stored::IccLab, 16, false, false, false},
        {"ICCLab 16 big-endian separate + alpha", Stored::IccLab, 16, true, true, true},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Lab> values = Values(c.bits, c.kind);
        const uint32_t W = uint32_t(values.size());
        const int S = c.alpha ? 4 : 3;
        auto alphaOf = [&](size_t i) { return uint32_t((i * 37 + 5) % (c.bits == 8 ? 256 : 65536)); };
        auto sample = [&](size_t i, int ch) {
            return ch == 3 ? alphaOf(i) : StoredSample(values[i], ch, c.bits, c.kind);
        };
        TinyIfd ifd;
        ifd.Long(256, {W}).Long(257, {1}).Short(258, std::vector<uint32_t>(size_t(S), uint32_t(c.bits)));
        ifd.Short(259, {1}).Short(262, {c.kind == Stored::IccLab ? 9u : 8u}).Short(277, {uint32_t(S)}).Long(278, {1});
        if (c.alpha)
            ifd.Short(338, {2});
        if (c.separate) {
            ifd.Short(284, {2});
            for (int ch = 0; ch < S; ++ch) {
                QByteArray block;
                for (size_t i = 0; i < W; ++i)
                    Put(block, sample(i, ch), c.bits, c.bigEndian);
                ifd.blocks.push_back(block);
            }
        } else {
            QByteArray block;
            for (size_t i = 0; i < W; ++i)
                for (int ch = 0; ch < S; ++ch)
                    Put(block, sample(i, ch), c.bits, c.bigEndian);
            ifd.blocks.push_back(block);
        }
        PixelPlane plane;
        QString err;
        ASSERT_TRUE(LoadBytes(BuildTiff({ifd}, c.bigEndian), plane, &err)) << err.toStdString();
        ASSERT_EQ(plane.GetChannelMask(Zorpa::DataStorage::kColorChannelsMask), kLabMask);
        ASSERT_EQ(plane.GetCommonType(), c.bits == 8 ? kType8 : kType16);
        const std::vector<double> got = PlaneSamples(plane, kLabAlphaMask);
        ASSERT_EQ(got.size(), size_t(W) * 4);
        for (size_t i = 0; i < W; ++i) {
            const Lab& v = values[i];
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_EQ(got[i * 4 + size_t(ch)], PlaneValue(v, ch, c.bits))
                    << "pixel " << i << " channel " << ch << " Lab " << v.L << " " << v.a << " " << v.b;
            const double opaque = c.bits == 8 ? 255.0 : 65535.0;
            EXPECT_EQ(got[i * 4 + 3], c.alpha ? double(alphaOf(i)) : opaque) << "pixel " << i;
        }
    }
}

// libtiff reads the 8-bit and 16-bit CIELab encodings of the same Lab values
// as the same colours, and so must we: the 16-bit plane is the 8-bit one
// x 257 (this is where a/b in 1/256 units, offset to 0x8080, shows).
TEST(TiffLab, SixteenBitCieLabIsTheEightBitColourAsLibtiffReadsIt)
{
    std::vector<Lab> values;
    for (int L : {0, 51, 128, 200, 255})
        for (int a : {-128, -75, -1, 0, 1, 33, 127})
            for (int b : {-100, -1, 0, 2, 90})
                values.push_back({L * 100.0 / 255.0, double(a), double(b)});
    const uint32_t W = uint32_t(values.size());
    auto file = [&](int bits) {
        QByteArray block;
        for (const Lab& v : values)
            for (int ch = 0; ch < 3; ++ch)
                Put(block, StoredSample(v, ch, bits, Stored::CieLab), bits, false);
        // 8-bit L from L x 2.55, 16-bit from its 257 multiple: the same L.
        return BuildTiff({TinyIfd::Image(W, 1, uint32_t(bits), 3, 8, block)});
    };
    QTemporaryDir dir;
    const QString p8 = dir.filePath("lab8.tif"), p16 = dir.filePath("lab16.tif");
    for (auto [path, bits] : {std::pair{p8, 8}, std::pair{p16, 16}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file(bits));
    }
    QString err8, err16;
    const BmpTgaTest::Rgba r8 = LibtiffRgba(p8, &err8), r16 = LibtiffRgba(p16, &err16);
    ASSERT_TRUE(r8.Valid()) << err8.toStdString();
    ASSERT_TRUE(r16.Valid()) << err16.toStdString();
    EXPECT_EQ(r8.px, r16.px) << "libtiff reads the fixtures as different colours";

    PixelPlane a, b;
    QString err;
    ASSERT_TRUE(Load(p8, a, &err)) << err.toStdString();
    ASSERT_TRUE(Load(p16, b, &err)) << err.toStdString();
    const std::vector<double> s8 = PlaneSamples(a, kLabMask), s16 = PlaneSamples(b, kLabMask);
    ASSERT_EQ(s8.size(), s16.size());
    for (size_t i = 0; i < s8.size(); ++i)
        ASSERT_EQ(s16[i], s8[i] * 257) << "sample " << i;
}

namespace {

QString Tool(const QString& name)
{
    const QString path = ZorpaTest::FindTool(name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString() << " is missing (scripts/install-deps.sh installs it)";
    return path;
}

// An 8-bit sRGB picture of the corpus, shrunk, written as an uncompressed
// TIFF by ImageMagick.
QString SourcePicture(const QTemporaryDir& dir)
{
    const QString src = ZorpaTest::CorpusDir() + "/image-png/benches/kodim23.png";
    const QString out = dir.filePath("source.tif");
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(
        Tool("convert-im6.q16"), {src, "-resize", "61x41!", "-depth", "8", "-compress", "none", out});
    EXPECT_TRUE(run.ok()) << run.err.toStdString();
    return out;
}

// ImageMagick's Lab values of every pixel of a Lab file, as it reads it.
std::vector<Lab> MagickLab(const QString& path)
{
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(Tool("convert-im6.q16"), {path, "txt:-"});
    EXPECT_TRUE(run.ok()) << run.err.toStdString();
    std::vector<Lab> out;
    static const QRegularExpression re("cielab\\(([-0-9.e]+)%?,([-0-9.e]+),([-0-9.e]+)\\)");
    for (const QByteArray& line : run.out.split('\n')) {
        const QRegularExpressionMatch m = re.match(QString::fromUtf8(line));
        if (m.hasMatch())
            out.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return out;
}

struct Deviation
{
    double worst[3] = {0, 0, 0};
    double mean[3] = {0, 0, 0}; // signed
};

Deviation Compare(const std::vector<double>& plane, int bits, const std::vector<Lab>& ref)
{
    Deviation d;
    for (size_t i = 0; i < ref.size(); ++i) {
        const Lab ours = PlaneLab(plane, i, 3, bits);
        const double diff[3] = {ours.L - ref[i].L, ours.a - ref[i].a, ours.b - ref[i].b};
        for (int c = 0; c < 3; ++c) {
            d.worst[c] = std::max(d.worst[c], std::fabs(diff[c]));
            d.mean[c] += diff[c] / double(ref.size());
        }
    }
    return d;
}

} // namespace

// Files the colour-management tool writes (8-bit CIELab, 16-bit ICCLab)
// against its own Lab values of the source pixels (transicc, double
// precision); ImageMagick's 8- and 16-bit CIELab in several layouts
// against the stored samples libtiff gives, and loosely against the Lab
// values ImageMagick reads back itself (it counts 16-bit a and b in 1/257
// units, libtiff in 1/256: they part by up to 0.5 at the ends).
TEST(TiffLab, PeerFilesGiveThePeersLab)
{
    QTemporaryDir dir;
    const QString source = SourcePicture(dir);
    PixelPlane rgb;
    QString err;
    ASSERT_TRUE(Load(source, rgb, &err)) << err.toStdString();
    const std::vector<double> pixels = PlaneSamples(rgb, 0x1C);
    const size_t count = pixels.size() / 3;
    ASSERT_EQ(count, size_t(61 * 41));

    // transicc's Lab of every source pixel.
    QByteArray input;
    for (size_t i = 0; i < count; ++i)
        input += QByteArray::number(pixels[i * 3]) + ' ' + QByteArray::number(pixels[i * 3 + 1]) + ' ' +
                 QByteArray::number(pixels[i * 3 + 2]) + '\n';
    ZorpaTest::ToolOptions options;
    options.input = input;
    const ZorpaTest::ToolRun lab = ZorpaTest::RunProgram(Tool("transicc"), {"-i*sRGB", "-o*Lab", "-t1", "-n"}, options);
    ASSERT_TRUE(lab.ok()) << lab.err.toStdString();
    std::vector<Lab> reference;
    for (const QByteArray& line : lab.out.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() == 3)
            reference.push_back({f[0].toDouble(), f[1].toDouble(), f[2].toDouble()});
    }
    ASSERT_EQ(reference.size(), count);

    for (int bits : {8, 16}) {
        SCOPED_TRACE("tificc " + std::to_string(bits));
        const QString out = dir.filePath(QString("tificc%1.tif").arg(bits));
        const ZorpaTest::ToolRun run =
            // -n: the source's chromaticity tags would make a profile of their own.
            ZorpaTest::RunProgram(Tool("tificc"),
                                  {"-n", "-i*sRGB", "-o*Lab", "-t1", QString("-w%1").arg(bits), source, out});
        ASSERT_TRUE(run.ok()) << run.err.toStdString();
        PixelPlane plane;
        ASSERT_TRUE(Load(out, plane, &err)) << err.toStdString();
        ASSERT_EQ(plane.GetCommonType(), bits == 8 ? kType8 : kType16);
        const Deviation d = Compare(PlaneSamples(plane, kLabMask), bits, reference);
        // 8 bits: the file's steps (0.39 in L, 1 in a and b) and the tool's
        // precalculated transform; 16 bits: the transform alone.
        const double limit[3] = {bits == 8 ? 0.6 : 0.15, bits == 8 ? 1.0 : 0.3, bits == 8 ? 1.0 : 0.3};
        for (int c = 0; c < 3; ++c) {
            EXPECT_LE(d.worst[c], limit[c]) << "channel " << c;
            EXPECT_LE(std::fabs(d.mean[c]), bits == 8 ? 0.25 : 0.05) << "channel " << c;
        }
    }

    struct MagickCase
    {
        int bits;
        QStringList options;
    };
    const MagickCase magick[] = {
        {8, {"-compress", "none"}},
        {8, {"-compress", "lzw"}},
        {8, {"-compress", "none", "-interlace", "plane"}},
        {16, {"-compress", "none"}},
        {16, {"-compress", "zip", "-define", "tiff:predictor=2"}},
        {16, {"-compress", "none", "-endian", "MSB", "-interlace", "plane"}},
        {16, {"-compress", "lzw", "-define", "tiff:tile-geometry=16x16"}},
    };
    int index = 0;
    for (const MagickCase& c : magick) {
        SCOPED_TRACE(("ImageMagick " + QString::number(c.bits) + " " + c.options.join(' ')).toStdString());
        const QString out = dir.filePath(QString("magick%1.tif").arg(index++));
        QStringList args = {source, "-colorspace", "Lab", "-depth", QString::number(c.bits)};
        args += c.options;
        args << out;
        const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(Tool("convert-im6.q16"), args);
        ASSERT_TRUE(run.ok()) << run.err.toStdString();
        const std::vector<Lab> theirs = MagickLab(out);
        ASSERT_EQ(theirs.size(), count);
        PixelPlane plane;
        ASSERT_TRUE(Load(out, plane, &err)) << err.toStdString();
        const std::vector<double> ours = PlaneSamples(plane, kLabMask);
        // Exact against the stored samples as libtiff hands them over, by
        // the encoding's definition.
        const RawTiff raw = LibtiffSamples(out, &err);
        ASSERT_TRUE(raw.Valid()) << err.toStdString();
        ASSERT_EQ(raw.samples, 3u);
        ASSERT_EQ(raw.bits, uint32_t(c.bits));
        int wrong = 0;
        for (size_t i = 0; i < count; ++i) {
            Lab v;
            double* out3[3] = {&v.L, &v.a, &v.b};
            for (int ch = 0; ch < 3; ++ch) {
                const size_t at = i * 3 + size_t(ch);
                double s;
                if (c.bits == 8) {
                    s = ch == 0 ? raw.data[at] : double(int8_t(raw.data[at]));
                } else {
                    uint16_t w;
                    std::memcpy(&w, raw.data.data() + 2 * at, 2);
                    s = ch == 0 ? w : double(int16_t(w));
                }
                *out3[ch] = ch == 0 ? s / (c.bits == 8 ? 255.0 : 65535.0) * 100.0 : c.bits == 8 ? s : s / 256.0;
            }
            for (int ch = 0; ch < 3; ++ch)
                if (ours[i * 3 + size_t(ch)] != PlaneValue(v, ch, c.bits) && ++wrong < 5)
                    ADD_FAILURE() << "pixel " << i << " channel " << ch << ": " << ours[i * 3 + size_t(ch)] << " for "
                                  << PlaneValue(v, ch, c.bits);
        }
        EXPECT_EQ(wrong, 0);
        // ImageMagick's own values: L alike; 16-bit a and b in its 1/257
        // units, 8-bit negative a and b one step higher than libtiff's.
        const Deviation d = Compare(ours, c.bits, theirs);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_LE(d.worst[ch], ch == 0 ? 0.01 : c.bits == 8 ? 1.0 : 0.51) << "channel " << ch;
    }
}

namespace {

struct StoreScope
{
    StoreScope() { FileSaveOptionsBase::SetFallbackSettingsStore(&store); }
    ~StoreScope() { FileSaveOptionsBase::SetFallbackSettingsStore(nullptr); }
    Zorpa::SettingsMap store;
};

QString SaveUncompressed(const PixelPlane& plane, int type, const QString& path)
{
    FileFormatTiff format;
    SaveOptionsPtr options = format.CreateSaveOptions(kModelLab, type, plane.Size(), 0, 0, QString());
    auto* o = static_cast<FileSaveOptionsTiff*>(options.get());
    o->Plane = plane;
    o->Compression = 1;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "cannot open " + path;
    o->OutputDevice = &file;
    if (!format.Save(options, nullptr))
        return format.GetLastError();
    return {};
}

} // namespace

// What we save as Lab opens as CIE L*a*b* in tiffinfo, as the same colours
// in libtiff at 8 and 16 bits, and with the plane's Lab values in
// ImageMagick.
TEST(TiffLab, SavedLabOpensInPeersWithItsValues)
{
    StoreScope scope;
    QTemporaryDir dir;
    std::vector<Lab> values;
    for (int L : {0, 77, 128, 255})
        for (int a : {-128, -20, 0, 1, 64, 127})
            for (int b : {-90, 0, 3, 127})
                values.push_back({L * 100.0 / 255.0, double(a), double(b)});
    const int W = int(values.size());
    QString paths[2];
    for (int k = 0; k < 2; ++k) {
        const int type = k == 0 ? kType8 : kType16;
        const int bits = k == 0 ? 8 : 16;
        PixelPlane plane(kLabMask, type, QSize(W, 1));
        std::vector<uint8_t> bytes(size_t(W) * 3 * size_t(bits / 8));
        for (int i = 0; i < W; ++i)
            for (int ch = 0; ch < 3; ++ch) {
                const double v = PlaneValue(values[size_t(i)], ch, bits);
                if (bits == 8) {
                    bytes[size_t(i) * 3 + size_t(ch)] = uint8_t(v);
                } else {
                    const uint16_t w = uint16_t(v);
                    std::memcpy(bytes.data() + (size_t(i) * 3 + size_t(ch)) * 2, &w, 2);
                }
            }
        Zorpa::DataStorage::setPlaneData(plane, plane.Bounds(), bytes.data(), 0, PixelFormat(kLabMask, type));
        paths[k] = dir.filePath(QString("saved%1.tif").arg(bits));
        ASSERT_EQ(SaveUncompressed(plane, type, paths[k]), QString());

        QString info;
        TiffTest::Run("tiffinfo", {paths[k]}, &info);
        EXPECT_TRUE(info.contains("CIE L*a*b*")) << info.toStdString();
        const std::vector<Lab> theirs = MagickLab(paths[k]);
        ASSERT_EQ(theirs.size(), values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            // ImageMagick counts 16-bit a and b in 1/257 units (up to 0.5
            // apart) and reads 8-bit negative ones one step higher.
            const double tol = bits == 8 ? (values[i].a < 0 || values[i].b < 0 ? 1.0 : 0.01) : 0.51;
            EXPECT_NEAR(theirs[i].L, values[i].L, 0.01) << bits << " pixel " << i;
            EXPECT_NEAR(theirs[i].a, values[i].a, tol) << bits << " pixel " << i;
            EXPECT_NEAR(theirs[i].b, values[i].b, tol) << bits << " pixel " << i;
        }
    }
    QString err8, err16;
    const BmpTgaTest::Rgba r8 = LibtiffRgba(paths[0], &err8), r16 = LibtiffRgba(paths[1], &err16);
    ASSERT_TRUE(r8.Valid()) << err8.toStdString();
    ASSERT_TRUE(r16.Valid()) << err16.toStdString();
    EXPECT_EQ(r8.px, r16.px) << "libtiff reads our 8- and 16-bit saves of the same Lab values as different colours";
}
