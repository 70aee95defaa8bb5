// JPEG through imgprobe, the way the application reaches it (format
// registry, manager, save options from the settings): decodes equal djpeg's,
// and the remembered options reach the file.
#include "JpegTestSupport.h"

#include "common/TestPaths.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JpegTest;

namespace {

QString Imgprobe()
{
    const QString path = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    EXPECT_TRUE(QFileInfo::exists(path)) << "imgprobe is not built: " << path.toStdString();
    return path;
}

} // namespace

// Corpus files and a picture of many bands (its rows are written while the
// rest decodes), one after the other into the same output, which each
// decode replaces whole.
TEST(ImgprobeJpeg, DecodeEqualsDjpeg)
{
    QTemporaryDir dir;
    const QString bands = WriteFile(dir, "bands.jpg", EncodePlane(PatternPlane(0x1C, 900, 1000, 3), 90));
    const QString corpus = ZorpaTest::CorpusDir() + "/";
    for (const QString& path : {corpus + "pillow/images/flower.jpg", bands, corpus + "pillow/images/hopper_gray.jpg",
                                corpus + "libvips/truncated.jpg"}) {
        SCOPED_TRACE(path.toStdString());
        const QString out = dir.filePath("out.pam");
        const ToolResult r = RunTool(Imgprobe(), {"decode", path, out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        Image ours = ReadPnm(ReadFileBytes(out));
        ASSERT_TRUE(ours.valid());
        // imgprobe writes the loaded alpha as the last plane: drop it.
        Image colour = ours;
        colour.channels = ours.channels - 1;
        colour.pixels.clear();
        for (size_t i = 0; i < ours.pixels.size(); i += size_t(ours.channels))
            colour.pixels.insert(colour.pixels.end(), ours.pixels.begin() + long(i),
                                 ours.pixels.begin() + long(i) + colour.channels);
        const ToolResult d = RunTool("djpeg", {"-pnm", path});
        EXPECT_EQ(MaxDifference(colour, ReadPnm(d.out)), 0);
    }
    // An output that cannot be opened fails with the system's message, also
    // when the rows would have been written during the decode.
    const ToolResult r = RunTool(Imgprobe(), {"decode", bands, dir.filePath("missing/out.pam")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("No such file or directory")) << r.err.toStdString();
}

TEST(ImgprobeJpeg, ConvertTakesTheRememberedOptions)
{
    QTemporaryDir dir;
    const QString in = ZorpaTest::CorpusDir() + "/pillow/images/iptc.jpg";
    const QString out = dir.filePath("q.jpg");
    ToolResult r = RunTool(Imgprobe(), {"convert", in, out, "Quality=100", "UsedExif=false"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const ToolResult q =
        Python(QStringLiteral("import sys\nfrom PIL import Image\n"
                              "q=Image.open(sys.argv[1]).quantization\n"
                              "print(min(min(t) for t in q.values()), max(max(t) for t in q.values()))\n"),
               {out});
    EXPECT_EQ(q.out.trimmed(), QByteArray("1 1"));
    const ToolResult e = RunTool("exiftool", {"-s", "-IFD0:Make", "-IPTC:City", "-IFD1:ThumbnailLength", out});
    EXPECT_FALSE(e.out.contains("Make")) << e.out.toStdString();
    EXPECT_FALSE(e.out.contains("City")) << e.out.toStdString();
    EXPECT_FALSE(e.out.contains("ThumbnailLength")) << e.out.toStdString();

    r = RunTool(Imgprobe(), {"convert", in, out, "Quality=20"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const ToolResult e2 = RunTool("exiftool", {"-s", "-IFD0:Make", "-IPTC:City", "-IFD1:ThumbnailLength", out});
    EXPECT_TRUE(e2.out.contains("Nokia")) << e2.out.toStdString();
    EXPECT_TRUE(e2.out.contains("ThumbnailLength")) << e2.out.toStdString();
    EXPECT_TRUE(e2.out.contains("Budapest")) << e2.out.toStdString();
}
