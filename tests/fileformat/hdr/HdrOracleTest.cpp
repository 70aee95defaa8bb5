// Radiance pictures against independent decoders: ImageMagick's own reading
// and writing, and the numpy reference of the published format
// (rgbe_oracle.py). The decode stage is compared before tone mapping; the
// tone mapping is compared with the reference's double-precision levels and
// formula; imgprobe reaches the format through the manager.
#include "HdrTestUtil.h"

#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace HdrTest;
using namespace Zorpa::Document::FileFormat;

namespace {

// Creates Radiance files with ImageMagick or with FileFormatHDR and demands that separate decoders
// agree on the pixels. A picture is written to a temporary directory, decoded by the code under
// test, and compared value by value with floats from the Python reference and, before tone
// mapping, with ImageMagick's 16-bit samples. The external tools run as child processes and hand
// results over through standard output or files in that directory. Tolerances are worked out from
// the shared-exponent format, so a wrong scale or rounding rule shows up as a failure.
QString Convert() { return ZorpaTest::FindTool("convert-im6.q16"); }

// ImageMagick's decoding of a picture as 16-bit RGB samples scaled to 0..1.
// It labels Radiance pixels linear RGB; relabelled as sRGB they are written
// out unconverted.
std::vector<float> MagickFloats(const QString& path, int& w, int& h)
{
    QByteArray out;
    // On failure the result is empty and w and h keep the caller's values, which is why callers
    // start them at 0 and then check sizes.
    if (RunTool(Convert(), {path, "-set", "colorspace", "sRGB", "-endian", "MSB", "-depth", "16", "rgb:-"}, &out) != 0)
        return {};
    QByteArray size;
    RunTool(ZorpaTest::FindTool("identify-im6.q16"), {"-format", "%w %h", path}, &size);
    const QList<QByteArray> parts = size.trimmed().split(' ');
    w = parts.value(0).toInt();
    h = parts.value(1).toInt();
    std::vector<float> v(size_t(out.size()) / 2);
    for (size_t i = 0; i < v.size(); ++i) {
        // The bytes must be read as unsigned: 0x80 0x00 gives 32768 / 65535, about 0.5, whereas a
        // signed char would turn the first byte negative.
        const auto* p = reinterpret_cast<const uint8_t*>(out.constData()) + i * 2;
        v[i] = float((p[0] << 8) | p[1]) / 65535.0f; // rgb: samples are big-endian
    }
    return v;
}

// Raw RGBE bytes of a picture, from the reference parser.
std::vector<uint8_t> RgbeBytes(const QString& path, const QString& tmp)
{
    // An empty result makes the caller's size check fail before any exponent byte is indexed.
    if (RunTool(Python(), {Oracle(), "rgbe", path, tmp}) != 0)
        return {};
    const QByteArray b = ReadFile(tmp);
    return std::vector<uint8_t>(b.begin(), b.end());
}

struct Source
{
    const char* name;
    int width;
    int height;
    QStringList magick; // arguments that make the source image
};

// Radiance uses run-length lines only from a width of 8, so the 5-pixel picture covers the flat
// form. The last entry joins two 100-pixel halves, hence its width of 200.
const Source kSources[] = {
    {"narrow gradient (flat lines)", 5, 9, {"-size", "5x9", "gradient:#ff2000-#0020ff"}},
    {"gradient (run-length lines)", 64, 40, {"-size", "64x40", "gradient:white-#102030"}},
    {"noise (literal packets)", 300, 20, {"-size", "300x20", "xc:gray50", "+noise", "random"}},
    {"flat colours (runs)", 200, 10, {"-size", "100x10", "xc:#336699", "-size", "100x10", "xc:black", "+append"}},
};

} // namespace

TEST(HdrOracle, MagickFilesDecodeLikeTheReferenceAndLikeMagick)
{
    ASSERT_FALSE(Convert().isEmpty()) << "convert-im6.q16 is required";
    QTemporaryDir dir;
    for (const Source& s : kSources) {
        SCOPED_TRACE(s.name);
        const QString path = dir.filePath("im.hdr");
        ASSERT_EQ(RunTool(Convert(), QStringList(s.magick) << path), 0);
        // EXPECT_EQ is needed inside this lambda because a failing ASSERT does a plain return,
        // which does not compile where a value is returned.
        const std::vector<float> reference = [&] {
            EXPECT_EQ(RunTool(Python(), {Oracle(), "decode", path, dir.filePath("ref.f32")}), 0);
            return ReadF32(dir.filePath("ref.f32"));
        }();
        int mw = 0, mh = 0;
        const std::vector<float> magick = MagickFloats(path, mw, mh);
        const std::vector<uint8_t> rgbe = RgbeBytes(path, dir.filePath("rgbe.u8"));

        PixelPlane plane;
        QString error;
        ASSERT_TRUE(Read(ReadFile(path), plane, false, &error)) << error.toStdString();
        ASSERT_EQ(plane.Size(), QSize(s.width, s.height));
        ASSERT_EQ(mw, s.width);
        ASSERT_EQ(mh, s.height);
        const std::vector<float> ours = Floats(plane);
        ASSERT_EQ(ours.size(), reference.size());
        ASSERT_EQ(ours.size(), magick.size());
        // Three floats against four bytes per pixel. The loop relies on this ratio: value 7
        // belongs to pixel 2, whose exponent is byte 11.
        ASSERT_EQ(rgbe.size(), ours.size() / 3 * 4);
        for (size_t i = 0; i < ours.size(); ++i) {
            // The published decoding exactly.
            ASSERT_EQ(ours[i], reference[i]) << "value " << i;
            // ImageMagick takes m x 2^(e - 136) (no half step) and rounds to
            // 16 bits: within half a mantissa step and one 16-bit step.
            const uint8_t e = rgbe[i / 3 * 4 + 3];
            // The reader yields (m + 0.5) x 2^(e - 136) and ImageMagick m x 2^(e - 136), so they
            // differ by half a step. For e = 128 that is 0.5 x 2^-8, about 0.00195. Exponent 0 is
            // black in both, which leaves only the 16-bit rounding.
            const float half = e ? std::ldexp(0.5f, int(e) - 136) : 0.0f;
            ASSERT_NEAR(ours[i], magick[i], half + 1.0f / 65535.0f) << "value " << i;
        }
    }
}

TEST(HdrOracle, ToneMappingMatchesTheDoublePrecisionReference)
{
    ASSERT_FALSE(Convert().isEmpty()) << "convert-im6.q16 is required";
    QTemporaryDir dir;
    for (const Source& s : kSources) {
        SCOPED_TRACE(s.name);
        const QString path = dir.filePath("tm.hdr");
        ASSERT_EQ(RunTool(Convert(), QStringList(s.magick) << path), 0);
        ASSERT_EQ(RunTool(Python(), {Oracle(), "tonemap", path, dir.filePath("tm.f32")}), 0);
        const std::vector<float> reference = ReadF32(dir.filePath("tm.f32"));
        FileFormatManager manager;
        manager.SetQuiet(true);
        // HDR has to be registered explicitly, since a manager without this group refuses the
        // file.
        manager.RegisterFormats({FormatGroup::HDR});
        PixelPlane plane;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        ASSERT_TRUE(manager.LoadPlane(path, plane, meta, nullptr, nullptr)) << manager.GetLastError().toStdString();
        const std::vector<float> ours = Floats(plane);
        ASSERT_EQ(ours.size(), reference.size());
        // The tolerance is absolute, which suits loaded values that lie in 0..1, and it absorbs
        // the difference between float and double arithmetic.
        for (size_t i = 0; i < ours.size(); ++i)
            ASSERT_NEAR(ours[i], reference[i], 2e-5f) << "value " << i;
    }
}

TEST(HdrOracle, OurSavesReadBackWithMagick)
{
    ASSERT_FALSE(Convert().isEmpty()) << "convert-im6.q16 is required";
    QTemporaryDir dir;
    for (QSize size : {QSize(5, 3), QSize(64, 9), QSize(333, 4)}) {
        SCOPED_TRACE(size.width());
        // Blocks of 50 values alternate between dark (x 0.01) and full scale. As 50 is no multiple
        // of 3, some pixels mix both: values 48 to 50 are 0.00112, 0.00031 and 0.95, so the dark
        // channels must share the exponent of the bright one.
        std::vector<float> rgb(size_t(size.width()) * size.height() * 3);
        for (size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = float((i * 7919) % 1000) / 1000.0f * ((i / 50) % 2 ? 1.0f : 0.01f); // below 1: Q16 clamps
        PixelPlane plane(Zorpa::DataStorage::kMaskRGB, Zorpa::DataStorage::kChannelFloat, size);
        SetFloats(plane, rgb);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        FileFormatHDR format;
        SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, -3, size, 0, 0, QString());
        options->Plane = plane;
        options->OutputDevice = &out;
        ASSERT_TRUE(format.Save(options, nullptr));
        const QString path = dir.filePath("ours.hdr");
        ASSERT_TRUE(WriteFile(path, out.data()));

        int mw = 0, mh = 0;
        const std::vector<float> magick = MagickFloats(path, mw, mh);
        ASSERT_EQ(mw, size.width());
        ASSERT_EQ(mh, size.height());
        ASSERT_EQ(RunTool(Python(), {Oracle(), "decode", path, dir.filePath("ours.f32")}), 0);
        const std::vector<float> reference = ReadF32(dir.filePath("ours.f32"));
        ASSERT_EQ(magick.size(), rgb.size());
        ASSERT_EQ(reference.size(), rgb.size());
        for (size_t p = 0; p < rgb.size(); p += 3) {
            // The largest channel sets the exponent for the whole pixel, so the permitted error of
            // all three channels follows from it and not from their own size.
            const float f = std::max(rgb[p], std::max(rgb[p + 1], rgb[p + 2]));
            int e = 0;
            std::frexp(f, &e);
            // frexp gives f = x * 2^e with x in 0.5..1, and eight mantissa bits split 2^e into 256
            // steps. For f = 0.95, e is 0 and the step is 1/256. Below the threshold the pixel is
            // stored as black and has no step.
            const float step = f > 1e-32f ? std::ldexp(1.0f, e - 8) : 0.0f;
            for (int c = 0; c < 3; ++c) {
                // Decoding to the middle of a step limits the error to half a step; the tiny
                // constant covers values that were stored as black.
                ASSERT_NEAR(reference[p + c], rgb[p + c], step * 0.5f + 1e-30f) << p / 3;
                // ImageMagick decodes to the lower edge of a step, so a whole step is allowed
                // here, plus its 16-bit rounding.
                ASSERT_NEAR(magick[p + c], rgb[p + c], step + 1.0f / 65535.0f) << p / 3;
            }
        }
    }
}

TEST(HdrOracle, ImgprobeReachesTheFormat)
{
    ASSERT_FALSE(Convert().isEmpty()) << "convert-im6.q16 is required";
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    QTemporaryDir dir;
    const QString path = dir.filePath("g.hdr");
    ASSERT_EQ(RunTool(Convert(), {"-size", "40x30", "gradient:red-blue", path}), 0);
    QByteArray out;
    ASSERT_EQ(RunTool(probe, {"--all-formats", "info", path}, &out), 0);
    EXPECT_TRUE(out.contains("format: hdr")) << out.constData();
    // One string with line feeds also fixes the order of these lines, not just their presence.
    EXPECT_TRUE(out.contains("width: 40\nheight: 30\nmodel: RGB\nbits: 32")) << out.constData();
    // Without the flag the application's manager does not know the format.
    EXPECT_NE(RunTool(probe, {"info", path}, &out), 0);

    // Through the manager and back out as a PNG that ImageMagick reads.
    const QString png = dir.filePath("g.png");
    ASSERT_EQ(RunTool(probe, {"--all-formats", "convert", path, png}), 0);
    QByteArray size;
    RunTool(ZorpaTest::FindTool("identify-im6.q16"), {"-format", "%w %h", png}, &size);
    EXPECT_EQ(size.trimmed(), "40 30");
    // And a PNG saved as HDR through the manager.
    const QString hdr = dir.filePath("back.hdr");
    ASSERT_EQ(RunTool(probe, {"--all-formats", "convert", png, hdr}), 0);
    int mw = 0, mh = 0;
    // An empty vector means ImageMagick could not read the file that was saved from the PNG.
    EXPECT_FALSE(MagickFloats(hdr, mw, mh).empty());
    EXPECT_EQ(mw, 40);
    EXPECT_EQ(mh, 30);
}
