// A photo's EXIF through imgprobe's conversion to PNG: the values the JPEG
// and TIFF saves keep (make, model, artist, copyright, original date, GPS)
// come out of the PNG's eXIf chunk as exiftool and our reader read it, and
// the XMP packet out of its iTXt chunk (read back by our reader too); the
// choice not to keep them writes neither, and what PNG cannot hold (IPTC) is
// named lost before the save.
#include "PngTestSupport.h"

#include "common/TestPaths.h"
#include "document/MetaData.h"
#include "fileformat/png/FileFormatPNG.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using namespace PngTest;
using namespace Zorpa::Document::FileFormat;

namespace {

QString Imgprobe()
{
    const QString path = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    EXPECT_TRUE(QFileInfo::exists(path)) << "build the imgprobe target";
    return path;
}

QJsonObject Exiftool(const QString& path)
{
    QByteArray out;
    QString err;
    EXPECT_TRUE(PngTest::Run(Tool("exiftool"), {"-j", "-G1", "-n", path}, &out, &err)) << err.toStdString();
    return QJsonDocument::fromJson(out).array().at(0).toObject();
}

} // namespace

TEST(PngExif, AJpegsExifAndXmpSurviveTheConversion)
{
    const QString jpeg = TempPath("tagged.jpg");
    QFile::remove(jpeg);
    ASSERT_TRUE(QFile::copy(ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg", jpeg));
    QString err;
    ASSERT_TRUE(
        PngTest::Run(Tool("exiftool"),
                     {"-overwrite_original", "-all=", "-Make=Makerco", "-Model=Model 7", "-Artist=A. Photographer",
                      "-Copyright=(c) 2026 nobody", "-DateTimeOriginal=2024:05:06 07:08:09", "-GPSLatitude=47.5",
                      "-GPSLatitudeRef=N", "-GPSLongitude=19.04", "-GPSLongitudeRef=E", "-XMP-dc:Title=Bridge", jpeg},
                     nullptr, &err))
        << err.toStdString();

    const QString png = TempPath("tagged.png");
    ASSERT_TRUE(PngTest::Run(Imgprobe(), {"convert", jpeg, png}, nullptr, &err)) << err.toStdString();
    const QJsonObject j = Exiftool(png);
    EXPECT_EQ(j["IFD0:Make"].toString().toStdString(), "Makerco");
    EXPECT_EQ(j["IFD0:Model"].toString().toStdString(), "Model 7");
    EXPECT_EQ(j["IFD0:Artist"].toString().toStdString(), "A. Photographer");
    EXPECT_EQ(j["IFD0:Copyright"].toString().toStdString(), "(c) 2026 nobody");
    EXPECT_EQ(j["ExifIFD:DateTimeOriginal"].toString().toStdString(), "2024:05:06 07:08:09");
    EXPECT_EQ(j["GPS:GPSLatitudeRef"].toString().toStdString(), "N");
    EXPECT_NEAR(j["GPS:GPSLatitude"].toDouble(), 47.5, 1e-6);
    EXPECT_NEAR(j["GPS:GPSLongitude"].toDouble(), 19.04, 1e-6);
    EXPECT_EQ(j["XMP-dc:Title"].toString().toStdString(), "Bridge");
    EXPECT_FALSE(j.contains("ExifTool:Warning")) << j["ExifTool:Warning"].toString().toStdString();

    // The chunks stand before the image data, and the file is sound.
    const auto chunks = ListChunks(ReadFile(png));
    int exif = -1, itxt = -1, idat = -1;
    for (int i = 0; i < int(chunks.size()); ++i) {
        if (chunks[size_t(i)].first == "eXIf")
            exif = i;
        if (chunks[size_t(i)].first == "iTXt")
            itxt = i;
        if (chunks[size_t(i)].first == "IDAT" && idat < 0)
            idat = i;
    }
    EXPECT_GE(exif, 0);
    EXPECT_LT(exif, idat);
    EXPECT_LT(itxt, idat);
    QByteArray report;
    EXPECT_TRUE(PngTest::Run(Tool("pngcheck"), {"-v", png}, &report)) << report.toStdString();

    // Our reader takes the values back, and a PNG saved from the PNG keeps
    // them.
    Zorpa::DataStorage::PixelPlane back;
    MetaDataPtr meta;
    ASSERT_TRUE(Load(png, back, &err, nullptr, &meta)) << err.toStdString();
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->GetSection("/STD")->GetValue("Make").toString().toStdString(), "Makerco");
    EXPECT_EQ(meta->GetSection("/STD")->GetValue("Author").toString().toStdString(), "A. Photographer");
    EXPECT_EQ(meta->GetSection("/STD")->GetValue("Copyright").toString().toStdString(), "(c) 2026 nobody");
    EXPECT_EQ(meta->GetSection("/EXIF")->GetValue("DateTimeOriginal").toDateTime(),
              QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    EXPECT_EQ(meta->GetSection("/GPS")->GetValue("GPSLatitudeRef").toString().toStdString(), "N");
    const QString again = TempPath("tagged-again.png");
    ASSERT_TRUE(PngTest::Run(Imgprobe(), {"convert", png, again}, nullptr, &err)) << err.toStdString();
    const QJsonObject k = Exiftool(again);
    EXPECT_EQ(k["IFD0:Model"].toString().toStdString(), "Model 7");
    EXPECT_EQ(k["ExifIFD:DateTimeOriginal"].toString().toStdString(), "2024:05:06 07:08:09");
    EXPECT_NEAR(k["GPS:GPSLatitude"].toDouble(), 47.5, 1e-6);
    EXPECT_EQ(k["XMP-dc:Title"].toString().toStdString(), "Bridge");

    // Not kept: neither chunk.
    ASSERT_TRUE(PngTest::Run(Imgprobe(), {"convert", jpeg, png, "UsedExif=false"}, nullptr, &err)) << err.toStdString();
    for (const auto& c : ListChunks(ReadFile(png))) {
        EXPECT_NE(c.first, QByteArray("eXIf"));
        EXPECT_NE(c.first, QByteArray("iTXt"));
    }
}

// EXIF and XMP are kept; IPTC, which PNG has no chunk for, is named lost.
TEST(PngExif, TheFeatureCheckNamesOnlyWhatThePngLoses)
{
    struct Row
    {
        const char* what;
        const char* section;
        bool lost;
    };
    const Row rows[] = {
        {"EXIF", "/EXIF", false},
        {"XMP", "/XMP", false},
        {"IPTC", "/IPTC", true},
    };
    const Zorpa::DataStorage::PixelPlane plane = MakePlane(4, 4, false, false, false);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        meta->MakeSection(r.section)->SetValue("Value", QStringLiteral("x"));
        FileFormatPNG format;
        int used = 0, lost = 0;
        format.CheckDocumentFeatures(plane, ProfilePtr(), meta, used, lost);
        EXPECT_TRUE(used & kFeatureExif) << used;
        EXPECT_EQ(bool(lost & kLostExif), r.lost);
    }
}

// The XMP packet is read from the iTXt chunk of its keyword wherever it
// stands among other text chunks, compressed or not; a damaged or unknown
// one gives none (and the picture still opens).
TEST(PngExif, TheXmpPacketIsReadFromItsTextChunk)
{
    const QByteArray packet = "<x:xmpmeta xmlns:x='adobe:ns:meta/'>Bridge</x:xmpmeta>";
    const auto text = [](const QByteArray& keyword, char flag, char method, const QByteArray& body) {
        QByteArray d = keyword;
        d.append('\0').append(flag).append(method).append("en", 2).append('\0').append('\0').append(body);
        return Chunk{"iTXt", d};
    };
    const Chunk description = text("Description", 0, 0, "A bridge");
    struct Case
    {
        const char* name;
        std::vector<Chunk> chunks; // before the image data
        QByteArray expected;
    };
    Chunk badCrc = text("XML:com.adobe.xmp", 0, 0, packet);
    badCrc.badCrc = true;
    const std::vector<Case> cases = {
        {"plain", {text("XML:com.adobe.xmp", 0, 0, packet)}, packet},
        {"after another text", {description, text("XML:com.adobe.xmp", 0, 0, packet)}, packet},
        {"compressed", {text("XML:com.adobe.xmp", 1, 0, Zlib(packet))}, packet},
        {"another keyword only", {description}, QByteArray()},
        {"damaged CRC", {badCrc}, QByteArray()},
        {"unknown compression method", {text("XML:com.adobe.xmp", 1, 1, Zlib(packet))}, QByteArray()},
        {"compressed data that does not inflate", {text("XML:com.adobe.xmp", 1, 0, "not zlib")}, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Chunk> chunks{{"IHDR", Ihdr(2, 1, 8, 0)}};
        chunks.insert(chunks.end(), c.chunks.begin(), c.chunks.end());
        chunks.push_back({"IDAT", ZlibRows({QByteArray(2, '\x80')})});
        chunks.push_back({"IEND", {}});
        const QString path = TempPath("xmp.png");
        ASSERT_TRUE(WriteFile(path, BuildPng(chunks)));
        Zorpa::DataStorage::PixelPlane plane;
        MetaDataPtr meta;
        QString err;
        ASSERT_TRUE(Load(path, plane, &err, nullptr, &meta)) << err.toStdString();
        ASSERT_TRUE(meta);
        const auto& xmp = meta->GetSection("/XMP");
        EXPECT_EQ(xmp ? xmp->GetValue("XMLPacket").toByteArray() : QByteArray(), c.expected);
    }
}
