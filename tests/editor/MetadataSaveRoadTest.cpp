// The window's save and its batch take the road of every other save for a
// photographer's metadata: a camera JPEG tagged by exiftool with the lens,
// body and owner, a caption, offsets of its dates, GPS and IPTC keeps them
// in the result the window saves (JPEG and WebP) and in the one a batch
// writes (PNG), as exiftool reads them.
#include "EditorTestSupport.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "fileformat/metadata/SaveExif.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Each entry serves three times: whole, as the exiftool argument that writes the tag; cut at the
// first '=', as the argument that reads it and as its key in the JSON.
const QStringList kTags = {
    "IFD0:ImageDescription=Harbour at dawn",
    "IFD0:Artist=Ana Lima",
    "ExifIFD:LensMake=Nikon",
    "ExifIFD:LensModel=NIKKOR Z 24-70mm f/2.8 S",
    "ExifIFD:LensSerialNumber=20061234",
    "ExifIFD:SerialNumber=3001234",
    "ExifIFD:OwnerName=Ana Lima",
    "ExifIFD:OffsetTimeOriginal=+05:30",
    "ExifIFD:DateTimeOriginal=2026:07:14 18:45:12",
    "GPS:GPSLatitudeRef=N",
    "IPTC:City=Lisboa",
};

// A failed run is recorded without stopping the test, since ASSERT cannot be used in a function
// that returns a value; output that does not parse gives an empty object, so each later comparison
// fails too.
QJsonObject Exiftool(const QString& path)
{
    // -G1 prefixes each JSON key with its specific group, such as ExifIFD or IFD0, which is what
    // lets the names in kTags find their values.
    QStringList args{"-j", "-G1", "-a"};
    for (const QString& t : kTags)
        args << QLatin1Char('-') + t.left(t.indexOf(QLatin1Char('=')));
    // These two are asked for apart from kTags because their expected values are not the ones
    // written to the source.
    args << "-ExifIFD:OffsetTime"
         << "-ExifIFD:ExifVersion" << path;
    const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(ZorpaTest::FindTool("exiftool"), args);
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).array().at(0).toObject();
}

class MetadataSaveRoad : public EditorWindowTest
{};

TEST_F(MetadataSaveRoad, TheWindowsSaveAndBatchKeepTheCamerasTags)
{
    ASSERT_FALSE(ZorpaTest::FindTool("exiftool").isEmpty()) << "exiftool (libimage-exiftool-perl) is needed";
    ASSERT_TRUE(QDir().mkpath(dir.filePath("src")) && QDir().mkpath(dir.filePath("dst")));
    const QString source = dir.filePath("src/harbour.jpg");
    ASSERT_TRUE(QFile::copy(ZorpaTest::CorpusDir() + "/pillow/images/flower.jpg", source));
    QFile(source).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // -overwrite_original stops exiftool leaving a backup in src, the folder the batch reads
    // later. OffsetTime is set here so that the save has an old value to replace.
    QStringList tagging{"-overwrite_original", "-ExifIFD:OffsetTime=+05:30", "-GPS:GPSLatitude=38.7223"};
    for (const QString& t : kTags)
        tagging << QLatin1Char('-') + t;
    ASSERT_TRUE(ZorpaTest::RunProgram(ZorpaTest::FindTool("exiftool"), tagging << source).ok());

    ASSERT_TRUE(Loaded(source));
    QStringList results;
    for (const char* suffix : {"jpg", "webp"}) {
        const QString target = dir.filePath(QStringLiteral("saved.") + QLatin1String(suffix));
        ASSERT_TRUE(w->SaveResult(true, target)) << suffix;
        results << target;
    }
    QString error;
    ASSERT_TRUE(w->RunBatch(dir.filePath("src"), dir.filePath("dst"), QStringLiteral("[N]_b"), 4, false, &error))
        << error.toStdString();
    // src holds one picture, so one result is due; its name is taken from the listing, not built
    // from the pattern.
    const QStringList batch = QDir(dir.filePath("dst")).entryList(QDir::Files);
    ASSERT_EQ(batch.size(), 1) << batch.join(", ").toStdString();
    results << dir.filePath("dst/" + batch.front());

    const QString machineOffset =
        QString::fromLatin1(Zorpa::Document::FileFormat::ExifOffsetText(QDateTime::currentDateTime()));
    for (const QString& path : results) {
        SCOPED_TRACE(path.toStdString());
        const QJsonObject saved = Exiftool(path);
        for (const QString& t : kTags) {
            const QString name = t.left(t.indexOf(QLatin1Char('=')));
            const bool holdsIptc = !path.endsWith(QLatin1String(".webp")) && !path.endsWith(QLatin1String(".png"));
            if (!holdsIptc && name.startsWith(QLatin1String("IPTC:")))
                continue; // WebP and PNG hold no IPTC: the save names it
            // exiftool prints the reference in words, so the N that was written reads back as
            // North.
            QString expected = t.mid(t.indexOf(QLatin1Char('=')) + 1);
            if (name == QLatin1String("GPS:GPSLatitudeRef"))
                expected = QStringLiteral("North");
            // exiftool writes a serial such as 20061234 as a bare JSON number, for which
            // QJsonValue::toString() returns an empty string; going through QVariant turns numbers
            // and text alike into text.
            EXPECT_EQ(saved.value(name).toVariant().toString().toStdString(), expected.toStdString())
                << name.toStdString();
        }
        // OffsetTime belongs to the modification date, so it must follow this machine's zone,
        // while OffsetTimeOriginal keeps the camera's +05:30.
        EXPECT_EQ(saved.value("ExifIFD:OffsetTime").toString().toStdString(), machineOffset.toStdString());
        // Exif 2.31 is the version that introduced the offset tags. The leading zero makes
        // exiftool quote the value, so toString() is enough.
        EXPECT_EQ(saved.value("ExifIFD:ExifVersion").toString().toStdString(), "0231");
    }
}

} // namespace
