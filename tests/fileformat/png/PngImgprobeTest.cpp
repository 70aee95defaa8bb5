// imgprobe reaches the PNG format the way the application does: info,
// decode (checked against libpng through netpbm) and convert with save
// options given as key=value (checked with pngcheck and libpng).
#include "PngTestSupport.h"

#include "common/TestPaths.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace PngTest;

namespace {

QString Imgprobe()
{
    const QString path = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    EXPECT_TRUE(QFileInfo::exists(path)) << "build the imgprobe target";
    return path;
}

} // namespace

TEST(PngImgprobe, InfoDecodeAndConvert)
{
    const QString probe = Imgprobe();
    const QString source = ZorpaTest::CorpusDir() + "/pngsuite/png/basn6a16.png";
    QByteArray out;
    ASSERT_TRUE(PngTest::Run(probe, {"info", source}, &out));
    for (const char* line : {"format: png", "width: 32", "height: 32", "model: RGB", "bits: 16", "channels: 4"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();

    const QString pam = TempPath("probe.pam");
    ASSERT_TRUE(PngTest::Run(probe, {"decode", source, pam}));
    Rgba decoded;
    ASSERT_TRUE(ParseNetpbm(ReadFile(pam), decoded));
    EXPECT_EQ(Differ(decoded, LibpngDecode(source)), "");

    const QString saved = TempPath("probe.png");
    ASSERT_TRUE(PngTest::Run(probe, {"convert", source, saved, "Interlaced=true", "Compression=9"}));
    QByteArray report;
    EXPECT_TRUE(PngTest::Run(Tool("pngcheck"), {"-v", saved}, &report)) << report.toStdString();
    EXPECT_TRUE(report.contains("64-bit RGB+alpha, interlaced")) << report.toStdString();
    EXPECT_EQ(Differ(LibpngDecode(saved), LibpngDecode(source)), "");

    // A file whose pixel data is damaged: decoding it gives the format's
    // error text and exit code 1; info reads the header alone and answers.
    const QString damaged = ZorpaTest::CorpusDir() + "/pngsuite/png/xcsn0g01.png";
    QString err;
    EXPECT_FALSE(PngTest::Run(probe, {"decode", damaged, TempPath("damaged.pam")}, nullptr, &err));
    EXPECT_TRUE(err.contains("CRC error!")) << err.toStdString();
    QByteArray header;
    EXPECT_TRUE(PngTest::Run(probe, {"info", damaged}, &header));
    EXPECT_TRUE(header.contains("width: 32\nheight: 32\n")) << header.toStdString();
}

// Our pixel data is no larger than libpng's (through ImageMagick, adaptive
// filters) at the same zlib level: the rows are filtered, so the deflater
// runs with the strategy for filtered data as libpng's does. Compared on the
// IDAT bytes alone (the tools write different ancillary chunks).
TEST(PngImgprobe, PixelDataNoLargerThanLibpngsAtTheSameLevel)
{
    const QString probe = Imgprobe();
    auto idatBytes = [](const QString& path) {
        qint64 total = 0;
        for (const auto& [type, data] : ListChunks(ReadFile(path)))
            if (type == "IDAT")
                total += data.size();
        return total;
    };
    for (const char* name : {"libvips/sample.jpg", "libvips/cd4.2.jpg"}) {
        const QString source = ZorpaTest::CorpusDir() + "/" + name;
        for (int level : {6, 9}) {
            SCOPED_TRACE(std::string(name) + " level " + std::to_string(level));
            const QString ours = TempPath("size-ours.png"), theirs = TempPath("size-theirs.png");
            ASSERT_TRUE(PngTest::Run(probe, {"convert", source, ours, QString("Compression=%1").arg(level)}));
            // ImageMagick's quality: tens digit the zlib level, units the
            // filter choice (6: adaptive).
            ASSERT_TRUE(PngTest::Run(Tool("convert"), {source, "-quality", QString::number(level * 10 + 6), theirs}));
            const qint64 a = idatBytes(ours), b = idatBytes(theirs);
            ASSERT_GT(b, 0);
            EXPECT_LE(double(a), double(b) * 1.005) << a << " against " << b;
        }
    }
}
