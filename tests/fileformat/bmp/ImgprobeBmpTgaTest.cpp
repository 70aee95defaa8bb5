// BMP and TGA through the format manager, as the application reaches them:
// imgprobe decodes ImageMagick's files to the pixels of ImageMagick's own
// decoding, converts between the two formats with save options given as
// key=value, and sends files of other formats that carry a .tga name away
// from the TGA reader.
#include "ImageOracle.h"

#include "common/TestPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace BmpTgaTest;

namespace {

QString Imgprobe()
{
    const QString path = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    EXPECT_TRUE(QFileInfo::exists(path)) << "imgprobe is not built: " << path.toStdString();
    return path;
}

Rgba ProbeDecode(const QString& file, const QString& pam)
{
    Rgba img;
    QString err;
    if (!RunTool(Imgprobe(), {"decode", file, pam}, nullptr, &err)) {
        ADD_FAILURE() << "imgprobe decode failed on " << file.toStdString() << ": " << err.toStdString();
        return img;
    }
    EXPECT_TRUE(ParsePam(ReadFileBytes(pam), img));
    return img;
}

class BmpTgaImgprobe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString c = ConvertTool();
        ASSERT_FALSE(c.isEmpty());
        ASSERT_TRUE(RunTool(c, {"-size", "45x31", "gradient:orange-purple", "-swirl", "200", "-depth", "8", "-type",
                                "TrueColor", Path("src.png")}));
        ASSERT_TRUE(RunTool(c, {Path("src.png"), "(", "-size", "45x31", "gradient:white-none", ")", "-compose",
                                "copy-opacity", "-composite", "-depth", "8", Path("rgba.png")}));
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(BmpTgaImgprobe, DecodeMatchesImageMagick)
{
    const struct
    {
        const char* name;
        const char* source;
        QStringList options;
    } cases[] = {
        {"a.bmp", "src.png", {}},
        {"rle8.bmp", "src.png", {"-type", "Palette", "-compress", "RLE"}},
        {"pal4.bmp", "src.png", {"-colors", "16", "-type", "Palette", "-define", "bmp:format=bmp3"}},
        {"bf565.bmp", "src.png", {"-define", "bmp:subtype=RGB565"}},
        {"alpha.bmp", "rgba.png", {}},
        {"a.tga", "src.png", {}},
        {"rle.tga", "rgba.png", {"-compress", "RLE"}},
        {"mapped.tga", "src.png", {"-type", "Palette", "-compress", "RLE"}},
        {"grey.tga", "src.png", {"-type", "Grayscale", "-orient", "TopLeft"}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        QStringList args{Path(t.source)};
        args << t.options << Path(t.name);
        ASSERT_TRUE(RunTool(ConvertTool(), args));
        const Difference d = Compare(ProbeDecode(Path(t.name), Path("out.pam")), ImDecode(Path(t.name)));
        EXPECT_EQ(d.maxDiff, 0) << Describe(d);
    }
}

// Saves through the manager (temporary file, rename) with remembered
// options, read back by ImageMagick.
TEST_F(BmpTgaImgprobe, ConvertsWithSaveOptions)
{
    ASSERT_TRUE(RunTool(ConvertTool(), {Path("rgba.png"), Path("in.bmp")}));
    ASSERT_TRUE(RunTool(ConvertTool(), {Path("src.png"), "-type", "Grayscale", Path("grey.tga")}));
    const struct
    {
        const char* in;
        const char* out;
        QStringList keys;
        int type; // byte 2 (TGA) or compression byte 30 (BMP)
        int typeOffset;
    } cases[] = {
        {"in.bmp", "rle-flip.tga", {"Compress=true", "Flipped=true"}, 10, 2},
        {"in.bmp", "plain.tga", {"Compress=false", "Flipped=false"}, 2, 2},
        {"grey.tga", "grey-rle.bmp", {"Compress=true", "Flipped=false"}, 1, 30},
        {"grey.tga", "grey-flip.bmp", {"Compress=false", "Flipped=true"}, 0, 30},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.out);
        QStringList args{"convert", Path(t.in), Path(t.out)};
        args << t.keys;
        QString err;
        ASSERT_TRUE(RunTool(Imgprobe(), args, nullptr, &err)) << err.toStdString();
        const QByteArray bytes = ReadFileBytes(Path(t.out));
        ASSERT_GT(bytes.size(), t.typeOffset);
        EXPECT_EQ(uint8_t(bytes[t.typeOffset]), t.type);
        const Difference d = Compare(ImDecode(Path(t.out)), ImDecode(Path(t.in)));
        EXPECT_EQ(d.maxDiff, 0) << Describe(d);
        EXPECT_FALSE(QFileInfo::exists(Path(t.out) + ".tmp"));
    }
}

// A PSD file or random bytes named .tga never load as TGA.
TEST_F(BmpTgaImgprobe, OtherFilesNamedTgaAreNotReadAsTga)
{
    const QString psd = ZorpaTest::CorpusDir() + "/psd-tools/1layer.psd";
    ASSERT_TRUE(QFileInfo::exists(psd));
    ASSERT_TRUE(QFile::copy(psd, Path("layered.tga")));
    QByteArray noise(4096, '\0');
    uint32_t x = 12345;
    for (char& ch : noise) {
        x = x * 1103515245u + 12345u;
        ch = char(x >> 24);
    }
    ASSERT_TRUE(WriteFileBytes(Path("noise.tga"), noise));
    for (const char* name : {"layered.tga", "noise.tga"}) {
        SCOPED_TRACE(name);
        QByteArray out;
        QString err;
        const bool ok = RunTool(Imgprobe(), {"info", Path(name)}, &out, &err);
        EXPECT_FALSE(out.contains("format: tga")) << out.toStdString();
        // Either its own format read it, or every format declined it; the
        // TGA reader never got to report a read error on it.
        if (!ok) {
            EXPECT_TRUE(err.contains("Bad File Format")) << err.toStdString();
        }
    }
}

} // namespace
