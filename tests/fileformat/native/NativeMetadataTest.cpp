// Metadata blocks of native documents: values of every stored type come back
// with their type and value, the EXIF/IPTC switch drops exactly those
// sections, "TMP" never goes into a file, a list of more than 65535 values
// is refused with an error and a value no code holds is left out (logged)
// while the rest of its section is kept.
#include "fileformat/native/ZorpaMetadataBlocks.h"

#include "fileformat/FileFormatError.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include <QBuffer>
#include <QDateTime>
#include <QPoint>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

// Serialises the metadata into memory and returns the bytes. What WriteMetadataBlock returns goes
// to size when the caller passes one. An exception from the writer passes through to the caller,
// which the test of overlong lists relies on.
QByteArray Write(const MetaData& meta, bool exif, int64_t* size = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ZorpaFileStruct out(&buffer);
    const int64_t n = WriteMetadataBlock(out, &meta, exif);
    if (size)
        *size = n;
    return bytes;
}

// The counterpart of Write, reading the block from offset 0. The bytes come by value because
// QBuffer needs a non-const array to work on. The pointer starts out null, so callers check it
// before they use a section.
MetaData::ptr_t Read(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BlockFileStruct in(&buffer, 0);
    MetaData::ptr_t meta;
    ReadMetadataBlock(in, nullptr, meta);
    return meta;
}

TEST(NativeMetadata, ValuesOfEveryStoredTypeComeBackAsTheyWere)
{
    MetaData meta;
    const QDateTime when(QDate(2026, 5, 17), QTime(13, 14, 15, 160), Qt::OffsetFromUTC, 7200);
    // The numbers need their full type: 4000000000 is above the signed 32-bit maximum of
    // 2147483647, and 1 << 63 is above the signed 64-bit one. The two values with a zero byte pass
    // the length 3, since otherwise the text would end at "a" and the bytes at "r". "One" must
    // come back as a list, not as a bare 7.
    const std::vector<std::pair<const char*, QVariant>> values = {
        {"Bool", true},
        {"Int", -123456},
        {"UInt", 4000000000u},
        {"Int64", -(qlonglong(1) << 40)},
        {"UInt64", qulonglong(1) << 63},
        {"Double", 0.1},
        {"Float", 0.25f},
        {"Text", QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac")},
        {"TextWithZero", QString::fromUtf8("a\0b", 3)},
        {"Bytes", QByteArray("raw")},
        {"BytesWithZero", QByteArray("r\0w", 3)},
        {"Date", QDate(1999, 12, 31)},
        {"Time", QTime(23, 59, 58, 7)},
        {"DateTime", when},
        {"UtcDateTime", QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)},
        {"Ints", QVariantList{1, 2, 3}},
        {"Strings", QVariantList{QString("a"), QString("b")}},
        {"One", QVariantList{7}},
        {"None", QVariantList{}},
    };
    MetaData::SectionPtr& section = meta.MakeSection("/STD/Sub");
    for (const auto& v : values)
        section->SetValue(v.first, v.second);
    meta.MakeSection("/TMP")->SetValue("Scratch", 1);
    const MetaData::ptr_t read = Read(Write(meta, true));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->HasSection("/TMP"));
    const MetaData::SectionPtr& back = read->GetSection("/STD/Sub");
    ASSERT_TRUE(back);
    for (const auto& v : values) {
        SCOPED_TRACE(v.first);
        const QVariant got = back->GetValue(v.first);
        // The type needs its own check, because QVariant can compare equal across numeric types,
        // such as int 1 and unsigned 1.
        EXPECT_EQ(got.userType(), v.second.userType()) << got.typeName();
        EXPECT_EQ(got, v.second);
    }
    // QDateTime equality compares the instant alone: 13:14 at +2 hours equals 11:14 UTC, so a lost
    // offset would pass the loop above.
    EXPECT_EQ(back->GetValue("DateTime").toDateTime().offsetFromUtc(), 7200);
}

TEST(NativeMetadata, TheExifSwitchDropsExactlyTheCameraSections)
{
    MetaData meta;
    for (const char* s : {"/EXIF", "/IPTC", "/GPS", "/XMP", "/STD", "/ZORPA"})
        meta.MakeSection(s)->SetValue("Key", QString(s));
    const MetaData::ptr_t with = Read(Write(meta, true));
    const MetaData::ptr_t without = Read(Write(meta, false));
    for (const char* s : {"/EXIF", "/IPTC", "/GPS", "/XMP", "/STD", "/ZORPA"}) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(with->HasSection(s));
        // Wrapped in QByteArray to compare the text; == on two const char* would compare
        // addresses.
        const bool camera = QByteArray(s) != "/STD" && QByteArray(s) != "/ZORPA";
        EXPECT_EQ(without->HasSection(s), !camera);
    }
    // Only camera sections: nothing to write at all.
    MetaData cameraOnly;
    cameraOnly.MakeSection("/EXIF")->SetValue("Key", 1);
    // Starts at -1, so the 0 expected below can only come from the writer.
    int64_t size = -1;
    Write(cameraOnly, false, &size);
    EXPECT_EQ(size, 0);
}

TEST(NativeMetadata, OverlongListsAreRefusedAndValuesWithoutAFormAreLeftOut)
{
    MetaData big;
    QVariantList list;
    // 65536 values, one more than a 16-bit count can hold; removing the last gives 65535, the
    // longest list accepted.
    for (int i = 0; i < 65536; ++i)
        list.append(i);
    big.MakeSection("/STD")->SetValue("Many", list);
    EXPECT_THROW(Write(big, true), FileFormatError);
    list.removeLast();
    big.MakeSection("/STD")->SetValue("Many", list);
    const MetaData::ptr_t read = Read(Write(big, true));
    EXPECT_EQ(read->GetSection("/STD")->GetValue("Many").toList().size(), 65535);

    MetaData odd;
    // A QPoint has no stored form. Writing it must not throw, unlike the overlong list, and must
    // not take "Kept" with it.
    odd.MakeSection("/STD")->SetValue("Point", QPoint(3, 4));
    odd.MakeSection("/STD")->SetValue("Kept", 5);
    const MetaData::ptr_t back = Read(Write(odd, true));
    ASSERT_TRUE(back && back->GetSection("/STD"));
    EXPECT_FALSE(back->GetSection("/STD")->HasValue("Point"));
    EXPECT_EQ(back->GetSection("/STD")->GetValue("Kept").toInt(), 5);
}

} // namespace
