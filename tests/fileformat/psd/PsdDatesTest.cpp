// The document's creation date on the PSD road without EXIF: a save puts
// it into the XMP packet as xmp:CreateDate (exiftool reads it there), and
// the manager's load gives it back as the document's date; where an EXIF
// block is written too, its original date is the document's.
#include "PsdTestSupport.h"

#include "common/ToolRun.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/psd/PsdXmpDate.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

const char kOwnPacket[] =
    "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
    "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'><dc:format>image/x-test"
    "</dc:format></rdf:Description></rdf:RDF></x:xmpmeta>";
const char kDatedPacket[] =
    "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
    "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmp:CreateDate='2001-02-03T04:05:06Z'/>"
    "</rdf:RDF></x:xmpmeta>";

QByteArray SaveWithMeta(const MetaDataPtr& meta)
{
    FileFormatPSD format;
    PixelPlane plane(uint32_t(Zorpa::DataStorage::kMaskRGB), kType8, QSize(6, 4));
    int used = 0, lost = 0;
    format.CheckDocumentFeatures(plane, ProfilePtr(), meta, used, lost);
    SaveOptionsPtr options =
        format.CreateSaveOptions(kModelRGB, kType8, plane.Size(), used, lost, QStringLiteral("PsdDatesTest"));
    format.AttachDocument(options, plane, ProfilePtr(), meta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    options->OutputDevice = &buffer;
    EXPECT_TRUE(format.Save(options, nullptr)) << format.GetLastError().toStdString();
    return bytes;
}

} // namespace

TEST(PsdDates, TheCreationDateWithoutExifTravelsAsXmpCreateDate)
{
    struct Row
    {
        const char* what;
        const char* packet;       // the document's XMP packet; null: none
        const char* exiftoolDate; // XMP-xmp:CreateDate as exiftool gives it, up to the offset
        bool exif; // an EXIF block is written (the packet makes the metadata kept), its date the document's
    };
    const Row rows[] = {
        {"no packet", nullptr, "2024:05:06 07:08:09", false},
        {"a packet without a date", kOwnPacket, "2024:05:06 07:08:09", true},
        {"a packet with its own date", kDatedPacket, "2001:02:03 04:05:06", true},
    };
    // Local time, as the program makes dates: EXIF's date text has no
    // offset and reads back as local time.
    const QDateTime created(QDate(2024, 5, 6), QTime(7, 8, 9));
    QTemporaryDir dir;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        meta->MakeSection("/STD")->SetValue("CreationDate", created);
        if (r.packet)
            meta->MakeSection("/XMP")->SetValue("XMLPacket", QByteArray(r.packet));
        const QString path = dir.filePath(QStringLiteral("dated.psd"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(SaveWithMeta(meta));
        }

        const ZorpaTest::ToolRun e = ZorpaTest::RunProgram("exiftool", {"-j", "-G1", "-XMP:all", "-EXIF:all", path});
        ASSERT_TRUE(e.ok()) << e.err.toStdString();
        const QJsonObject j = QJsonDocument::fromJson(e.out).array().at(0).toObject();
        EXPECT_TRUE(j.value("XMP-xmp:CreateDate").toString().startsWith(QLatin1String(r.exiftoolDate)))
            << j.value("XMP-xmp:CreateDate").toString().toStdString();
        EXPECT_EQ(j.value("ExifIFD:DateTimeOriginal").toString().toStdString(), r.exif ? "2024:05:06 07:08:09" : "");
        if (r.packet == kOwnPacket) {
            EXPECT_EQ(j.value("XMP-dc:Format").toString().toStdString(), "image/x-test");
        }

        FileFormatManager manager;
        manager.SetQuiet(true);
        PixelPlane plane;
        MetaDataPtr back(new Zorpa::Document::MetaData());
        ASSERT_TRUE(manager.LoadPlane(path, plane, back, nullptr, nullptr)) << manager.GetLastError().toStdString();
        const QDateTime read = back->GetSection("/STD")->GetValue("CreationDate").toDateTime();
        EXPECT_EQ(read, created) << read.toString(Qt::ISODate).toStdString();
    }
}

// The packet helpers on their own: both forms of the property, a packet
// that cannot take one more description, dates that do not read.
TEST(PsdDates, XmpCreateDateForms)
{
    EXPECT_EQ(XmpCreateDate("<xmp:CreateDate>2020-01-02T03:04:05+01:00</xmp:CreateDate>"),
              QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, 3600));
    EXPECT_EQ(XmpCreateDate("<d xmp:CreateDate=\"2020-01-02T03:04:05Z\"/>"),
              QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_FALSE(XmpCreateDate("<xmp:CreateDate>yesterday</xmp:CreateDate>").isValid());
    EXPECT_FALSE(XmpCreateDate(QByteArray()).isValid());
    const QDateTime d(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    EXPECT_EQ(WithXmpCreateDate("<x:xmpmeta>no rdf</x:xmpmeta>", d), QByteArray("<x:xmpmeta>no rdf</x:xmpmeta>"));
    EXPECT_EQ(WithXmpCreateDate(kOwnPacket, QDateTime()), QByteArray(kOwnPacket));
    EXPECT_EQ(XmpCreateDate(WithXmpCreateDate(QByteArray(), d)), d);
}
