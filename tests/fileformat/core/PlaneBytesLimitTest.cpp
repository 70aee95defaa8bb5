// The memory a load needs is checked before it is taken: every raster reader
// counts the bytes of the plane it will make (pixels x channels x sample
// size, alpha included) against ReaderLimits::maxPlaneBytes and refuses a
// larger picture with a text naming both sizes, while the header query
// still answers without decoding a pixel. Files are made by ImageMagick.
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include "fileformat/FileFormatManager.h"
#include "fileformat/ReaderLimits.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

struct LimitGuard
{
    LimitGuard() : saved(ReaderLimits::Current()) {}
    ~LimitGuard() { ReaderLimits::Current() = saved; }
    ReaderLimits saved;
};

QString Convert()
{
    const QString tool = ZorpaTest::FindTool("convert-im6.q16");
    EXPECT_FALSE(tool.isEmpty()) << "convert-im6.q16 (ImageMagick 6) is required";
    return tool;
}

struct Case
{
    const char* name;
    const char* file;      // ImageMagick's output name (its suffix picks the format)
    QStringList options;   // ImageMagick options before the output
    int64_t bytesPerPixel; // of the plane our reader makes
};

} // namespace

TEST(PlaneBytesLimit, EveryReaderRefusesAPlaneAboveTheLimitBeforeDecoding)
{
    const QString convert = Convert();
    ASSERT_FALSE(convert.isEmpty());
    QTemporaryDir dir;
    const int w = 700, h = 500;
    const Case cases[] = {
        {"16-bit PNG", "a.png", {"-depth", "16"}, 8},
        {"8-bit PNG", "b.png", {"-depth", "8"}, 4},
        {"JPEG", "c.jpg", {"-quality", "90"}, 4},
        {"BMP", "d.bmp", {"-type", "TrueColor"}, 4},
        {"TGA", "e.tga", {}, 4},
        {"16-bit TIFF", "f.tif", {"-depth", "16"}, 8},
        {"Radiance", "g.hdr", {}, 16},
        {"WebP", "h.webp", {"-quality", "90"}, 8},
    };
    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats(kOptionalFormatGroups);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.file);
        const ZorpaTest::ToolRun made = ZorpaTest::RunProgram(
            convert, QStringList{"-size", QStringLiteral("%1x%2").arg(w).arg(h), "gradient:red-blue"} + c.options +
                         QStringList{path});
        ASSERT_TRUE(made.ok()) << made.err.constData();

        LimitGuard guard;
        // Just below the plane: refused, with both sizes in the text.
        ReaderLimits::Current().maxPlaneBytes = int64_t(w) * h * c.bytesPerPixel - 1;
        DataStorage::PixelPlane plane;
        MetaDataPtr meta(new MetaData());
        EXPECT_FALSE(manager.LoadPlane(path, plane, meta, nullptr, nullptr));
        const QString error = manager.GetLastError();
        EXPECT_TRUE(error.contains(QStringLiteral("%1 x %2 pixels needs").arg(w).arg(h))) << error.toStdString();
        EXPECT_TRUE(error.contains("MiB")) << error.toStdString();
        EXPECT_EQ(plane.Width(), 0);

        // The header query decodes nothing and is not limited.
        FileFormatBase::ImageInfo info;
        ASSERT_TRUE(manager.GetImageInfo(path, info)) << manager.GetLastError().toStdString();
        EXPECT_EQ(info.width, w);
        EXPECT_EQ(info.height, h);
        EXPECT_NE(info.planeMask, 0u);

        // Exactly the plane's bytes: the picture loads.
        ReaderLimits::Current().maxPlaneBytes = int64_t(w) * h * c.bytesPerPixel;
        EXPECT_TRUE(manager.LoadPlane(path, plane, meta, nullptr, nullptr)) << manager.GetLastError().toStdString();
        EXPECT_EQ(plane.Width(), w);
    }
}

TEST(PlaneBytesLimit, TheTextSaysWhatThePictureNeeds)
{
    ReaderLimits limits;
    limits.maxPlaneBytes = int64_t(64) << 20;
    EXPECT_TRUE(PlaneFits(limits, 2048, 2048, 16));
    EXPECT_FALSE(PlaneFits(limits, 2048, 2049, 16));
    // Products past 64 bits never wrap into a small size.
    EXPECT_FALSE(PlaneFits(limits, int64_t(1) << 40, int64_t(1) << 40, 16));
    EXPECT_FALSE(PlaneFits(limits, -1, 10, 4));
    EXPECT_EQ(PlaneTooLargeText(limits, 16384, 16384, 16).toStdString(),
              "a picture of 16384 x 16384 pixels needs 4096 MiB of memory, more than the limit of 64 MiB");
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A JPEG of a few hundred bytes whose frame claims 16384 x 16384 pixels:
// imgprobe's info answers from the header within a small address space,
// where decoding the claim would need gigabytes.
TEST(PlaneBytesLimit, InfoOfAHugeClaimReadsTheHeaderOnly)
{
    const QString convert = Convert();
    ASSERT_FALSE(convert.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath("claim.jpg");
    ASSERT_TRUE(ZorpaTest::RunProgram(convert, {"-size", "16x16", "xc:gray", "-interlace", "JPEG", path}).ok());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The frame header (SOF0 or SOF2): height and width after length and precision.
    int sof = -1;
    for (int i = 0; i + 9 < bytes.size(); ++i)
        if (uchar(bytes[i]) == 0xFF && (uchar(bytes[i + 1]) == 0xC0 || uchar(bytes[i + 1]) == 0xC2)) {
            sof = i;
            break;
        }
    ASSERT_GE(sof, 0);
    for (int k : {5, 7}) {
        bytes[sof + k] = char(0x40);
        bytes[sof + k + 1] = char(0x00);
    }
    f.seek(0);
    f.write(bytes);
    f.close();

    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    const ZorpaTest::ToolRun run =
        ZorpaTest::RunProgram("/bin/bash", {"-c", "ulimit -v 1000000 && exec \"$0\" info \"$1\"", probe, path});
    ASSERT_TRUE(run.ok()) << run.err.constData();
    EXPECT_TRUE(run.out.contains("width: 16384\nheight: 16384\n")) << run.out.constData();
}
#endif
