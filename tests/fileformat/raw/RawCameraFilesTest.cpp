// Camera files as their makers' tools read them: the camera's own dates,
// model and GPS reach a saved JPEG and TIFF (exiftool's reading of the DNG
// is the oracle); a DNG cut short opens with the hint that its data ends
// early, never as a sound picture; a DNG whose colour matrix is singular
// opens as LibRaw's own tools open it.
#include "common/LogCapture.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "datastorage/PixelPlane.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/metadata/SaveExif.h"
#include "fileformat/FileFormatRegistry.h"
#include "fileformat/raw/FileFormatLibRaw.h"
#include "fileformat/raw/RawTiffCheck.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;
using Zorpa::Document::MetaData;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// exiftool's reading (-j -G1) of one file.
QJsonObject Exiftool(const QString& path)
{
    const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(
        ZorpaTest::FindTool("exiftool"), {"-j", "-G1", "-a", "-DateTimeOriginal", "-CreateDate", "-OffsetTime*",
                                          "-GPSDateStamp", "-GPSLatitude", "-Make", "-Model", path});
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).array().at(0).toObject();
}

// The value of a tag in any group ("ExifIFD:CreateDate" or
// "IFD0:Model"): the group differs between a DNG, a JPEG and a TIFF.
QString TagValue(const QJsonObject& o, const QString& tag)
{
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key().endsWith(QLatin1Char(':') + tag))
            return it.value().toVariant().toString();
    return QString();
}

struct RawLoad
{
    bool ok = false;
    QString error;
    PixelPlane plane;
    MetaDataPtr meta;
};

RawLoad LoadRaw(const QByteArray& bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    FileFormatLibRaw format;
    RawLoad l;
    ProfilePtr profile;
    l.meta = MetaDataPtr(new MetaData());
    l.ok = format.LoadPlane(&buffer, l.plane, profile, l.meta, nullptr, nullptr);
    l.error = format.GetLastError();
    return l;
}

bool HintsIncomplete(const MetaDataPtr& meta)
{
    const auto& hints = meta ? meta->GetSection("/TMP/FileHints") : MetaData::SectionPtr();
    return hints && hints->GetValue(kIncompleteDataKey).toBool();
}

const QString kPhone = QStringLiteral("/exiv2-raw/IMG_1361.dng");
const QString kBayer = QStringLiteral("/generated/raw/synthetic-bayer-rggb-12bit.dng");

} // namespace

// The phone's DNG saved to JPEG and TIFF through the manager: the dates,
// their offsets, the GPS date and the model are those exiftool reads in
// the DNG, not the file system's date or LibRaw's name for the camera.
TEST(RawCameraFiles, TheCamerasExifReachesSavedJpegAndTiff)
{
    ASSERT_FALSE(ZorpaTest::FindTool("exiftool").isEmpty()) << "exiftool (libimage-exiftool-perl) is needed";
    const QString dng = ZorpaTest::CorpusDir() + kPhone;
    const QJsonObject source = Exiftool(dng);
    const QStringList tags{
        "DateTimeOriginal", "CreateDate", "OffsetTime", "OffsetTimeOriginal", "OffsetTimeDigitized", "GPSDateStamp",
        "GPSLatitude",      "Make",       "Model"};
    // The values the comparison rests on, as exiftool reads them in the phone's file.
    EXPECT_EQ(TagValue(source, "DateTimeOriginal").toStdString(), "2020:12:29 14:24:45");
    EXPECT_EQ(TagValue(source, "Model").toStdString(), "iPhone 12 Pro");

    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats(kOptionalFormatGroups);
    PixelPlane plane;
    MetaDataPtr meta(new MetaData());
    ASSERT_TRUE(manager.LoadPlane(dng, plane, meta, nullptr, nullptr)) << manager.GetLastError().toStdString();
    // The document's own creation date is the camera's, as a date.
    EXPECT_EQ(meta->GetSection("/STD")->GetValue("CreationDate").toDateTime(),
              QDateTime(QDate(2020, 12, 29), QTime(14, 24, 45)));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* suffix : {"jpg", "tif"}) {
        SCOPED_TRACE(suffix);
        const QString target = dir.filePath(QStringLiteral("phone.") + QLatin1String(suffix));
        SaveOptionsPtr options = manager.CreateSaveOptions(target, plane, meta, QStringLiteral("RawCameraFiles"));
        ASSERT_TRUE(options);
        options->Kept |= kFeatureExif;
        ASSERT_TRUE(manager.Save(options, nullptr)) << manager.GetLastError().toStdString();
        const QJsonObject saved = Exiftool(target);
        for (const QString& tag : tags) {
            SCOPED_TRACE(tag.toStdString());
            EXPECT_FALSE(TagValue(source, tag).isEmpty());
            // OffsetTime is the offset of ModifyDate, which a save sets to
            // the machine's time of the save.
            const QString expected = tag == QLatin1String("OffsetTime")
                                         ? QString::fromLatin1(ExifOffsetText(QDateTime::currentDateTime()))
                                         : TagValue(source, tag);
            EXPECT_EQ(TagValue(saved, tag).toStdString(), expected.toStdString());
        }
    }
}

// A DNG cut short, by one byte or more, opens with the load hint that its
// data ends early (the window's damaged-file message) or is refused naming
// the directory; the whole file opens without the hint. The corpus's phone
// DNG, whose pixel data was pruned from it, is such a file too.
TEST(RawCameraFiles, ACutDngSaysItsDataEndsEarly)
{
    const QByteArray whole = ReadAll(ZorpaTest::CorpusDir() + kBayer);
    ASSERT_FALSE(whole.isEmpty());
    struct Cut
    {
        const char* what;
        int size;
    };
    const Cut cuts[] = {{"whole", int(whole.size())},
                        {"one byte short", int(whole.size()) - 1},
                        {"one row short", int(whole.size()) - 768 * 2},
                        {"half", int(whole.size()) / 2}};
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = whole.left(c.size);
        bool cut = false;
        QString why;
        const bool sound = CheckRawTiffStructure(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                 size_t(bytes.size()), &why, &cut);
        EXPECT_EQ(cut, c.size < whole.size()) << why.toStdString();
        const RawLoad l = LoadRaw(bytes);
        if (!l.ok) {
            // Refused: only a cut file, with the place ("[IFD n]" from our
            // directory check, "[Raw data]" from the unpacking).
            EXPECT_TRUE(cut);
            EXPECT_TRUE(l.error.contains(QLatin1String(sound ? "[Raw data]" : "[IFD"))) << l.error.toStdString();
            continue;
        }
        EXPECT_EQ(l.plane.Size(), QSize(768, 512));
        EXPECT_EQ(HintsIncomplete(l.meta), c.size < whole.size());
    }
    const RawLoad pruned = LoadRaw(ReadAll(ZorpaTest::CorpusDir() + kPhone));
    ASSERT_TRUE(pruned.ok) << pruned.error.toStdString();
    EXPECT_TRUE(HintsIncomplete(pruned.meta));
}

namespace {

// The synthetic Bayer DNG (little endian) with the nine SRATIONAL values
// of IFD0's ColorMatrix1 replaced by m.
QByteArray WithColorMatrix1(QByteArray b, const int (&m)[9])
{
    auto u16 = [&b](int at) { return int(uint8_t(b[at])) | int(uint8_t(b[at + 1])) << 8; };
    auto u32 = [&u16](int at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    auto put32 = [&b](int at, int32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char(uint32_t(v) >> (8 * i));
    };
    const int ifd = int(u32(4));
    for (int e = 0; e < u16(ifd); ++e) {
        const int at = ifd + 2 + 12 * e;
        if (u16(at) == 50721 && u16(at + 2) == 10 && u32(at + 4) == 9) {
            const int values = int(u32(at + 8));
            for (int i = 0; i < 9; ++i) {
                put32(values + 8 * i, m[i]);
                put32(values + 8 * i + 4, 1);
            }
            return b;
        }
    }
    return QByteArray();
}

} // namespace

// ColorMatrix1 "1 0 0 0 0 0 0 0 1" cannot be inverted. raw-identify and
// dcraw_emu read such a file; ours opens it at the size LibRaw gives, with
// the default matrix in its place (named in the log), and never fails
// with an unknown exception.
TEST(RawCameraFiles, ASingularColorMatrixOpensAsLibRawsToolsOpenIt)
{
    const QString identify = ZorpaTest::FindTool("raw-identify");
    const QString dcraw = ZorpaTest::FindTool("dcraw_emu");
    ASSERT_FALSE(identify.isEmpty() || dcraw.isEmpty()) << "raw-identify and dcraw_emu (libraw-bin) are needed";
    const int singular[9] = {1, 0, 0, 0, 0, 0, 0, 0, 1};
    const QByteArray bytes = WithColorMatrix1(ReadAll(ZorpaTest::CorpusDir() + kBayer), singular);
    ASSERT_FALSE(bytes.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("singular.dng"));
    ASSERT_TRUE(WriteAll(path, bytes));

    const ZorpaTest::ToolRun id = ZorpaTest::RunProgram(identify, {"-v", path});
    ASSERT_TRUE(id.ok()) << id.err.toStdString();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Output size:\\s*(\\d+)\\s*x\\s*(\\d+)")).match(QString::fromUtf8(id.out));
    ASSERT_TRUE(size.hasMatch()) << id.out.toStdString();
    const ZorpaTest::ToolRun decoded = ZorpaTest::RunProgram(dcraw, {"-T", "-Z", dir.filePath("peer.tiff"), path});
    EXPECT_TRUE(decoded.ok()) << decoded.err.toStdString();

    TestSupport::LogCapture log("lib.ff");
    const RawLoad l = LoadRaw(bytes);
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    EXPECT_EQ(l.plane.Size(), QSize(size.captured(1).toInt(), size.captured(2).toInt()));
    EXPECT_EQ(log.Count(QStringLiteral("ColorMatrix1 cannot be inverted")), 1)
        << log.Messages().join('\n').toStdString();
    EXPECT_FALSE(HintsIncomplete(l.meta));
}
