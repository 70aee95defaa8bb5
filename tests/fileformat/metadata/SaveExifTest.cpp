// The last step of every save's EXIF directory: the ExifVersion the written
// tags allow (the source's when it is newer), the offset of the save-time
// ModifyDate, and the camera's zone given to a creation date.
#include "document/MetaData.h"
#include "fileformat/metadata/SaveExif.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

QString VersionOf(const ContainerNode::ptr_t& exif)
{
    const QVariant v = exif->GetData("ExifVersion")->ValueAt(0);
    return v.type() == QVariant::ByteArray ? QString::fromLatin1(v.toByteArray()) : v.toString();
}

TEST(SaveExif, TheVersionIsTheSourcesWhenNewerElseOneTheTagsAllow)
{
    struct Case
    {
        const char* what;
        QVariant source; // invalid: none
        bool offsets;
        const char* version;
    };
    const Case cases[] = {
        {"no version, no offsets", QVariant(), false, "0230"},
        {"no version, offsets", QVariant(), true, "0231"},
        {"older source, offsets", QByteArray("0220"), true, "0231"},
        {"older source as text", QStringLiteral("0221"), false, "0230"},
        {"newer source kept", QByteArray("0232"), true, "0232"},
        {"newer source kept without offsets", QStringLiteral("0300"), false, "0300"},
        {"a version that is no number", QByteArray("02x2"), true, "0231"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ContainerNode::ptr_t exif = ContainerNode::Create("EXIF");
        if (c.source.isValid())
            exif->AddData(DataNode::Create("ExifVersion", c.source));
        if (c.offsets)
            exif->AddData(DataNode::Create("OffsetTimeOriginal", QByteArray("+05:30")));
        FinishSaveExifDirectory(exif);
        EXPECT_EQ(VersionOf(exif), QLatin1String(c.version));
        // The save-time ModifyDate's offset is the machine's, and only
        // where the directory states offsets at all.
        const DataNode::ptr_t offset = exif->GetData("OffsetTime");
        EXPECT_EQ(offset->ValueCount() > 0, c.offsets);
        if (c.offsets) {
            EXPECT_EQ(offset->ValueAt(0).toByteArray(), ExifOffsetText(QDateTime::currentDateTime()));
        }
    }
}

TEST(SaveExif, OffsetTextsReadAndWrite)
{
    const QDateTime at(QDate(2026, 7, 14), QTime(18, 45, 12));
    EXPECT_EQ(ExifOffsetText(QDateTime(at.date(), at.time(), Qt::OffsetFromUTC, 5 * 3600 + 1800)), "+05:30");
    EXPECT_EQ(ExifOffsetText(QDateTime(at.date(), at.time(), Qt::OffsetFromUTC, -8 * 3600)), "-08:00");
    EXPECT_EQ(ExifOffsetText(QDateTime(at.date(), at.time(), Qt::UTC)), "+00:00");
    const struct
    {
        QVariant text;
        bool ok;
        int seconds;
    } texts[] = {
        {QByteArray("+05:30"), true, 19800},  {QStringLiteral("-03:00"), true, -10800},
        {QByteArray("+00:00\0", 7), true, 0}, {QByteArray("   :  "), false, 0},
        {QByteArray("05:30"), false, 0},      {QByteArray("+25:00"), false, 0},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text.toString().toStdString());
        int seconds = 1;
        EXPECT_EQ(ExifOffsetSeconds(t.text, seconds), t.ok);
        if (t.ok) {
            EXPECT_EQ(seconds, t.seconds);
        }
    }
}

// The document's creation date is the camera's wall-clock time: a save that
// states it with a zone takes the camera's, not the machine's.
TEST(SaveExif, TheCreationDateTakesTheCamerasOffset)
{
    const QDateTime wall(QDate(2026, 7, 14), QTime(18, 45, 12));
    MetaData meta;
    EXPECT_EQ(WithExifCaptureOffset(wall, meta), wall) << "no EXIF: as it is";
    meta.MakeSection("/EXIF")->SetValue("OffsetTimeOriginal", QByteArray("-03:00"));
    EXPECT_EQ(WithExifCaptureOffset(wall, meta).offsetFromUtc(), -3 * 3600);
    meta.MakeSection("/EXIF")->SetValue("OffsetTimeDigitized", QByteArray("+05:30"));
    const QDateTime placed = WithExifCaptureOffset(wall, meta);
    EXPECT_EQ(placed.offsetFromUtc(), 5 * 3600 + 1800) << "the digitized time's offset first";
    EXPECT_EQ(placed.time(), wall.time()) << "the wall-clock time stays";
    EXPECT_EQ(placed.toString(Qt::ISODate), "2026-07-14T18:45:12+05:30");
}

} // namespace
