// Naming of directory entries and the value conversions that go with it
// (text tags, date-times, user comments, GPS version, private layer tags),
// with exiftool decoding the same entry bytes from a small TIFF as the
// oracle where the two agree by design.
#include "fileformat/metadata/PrivateLayerTags.h"
#include "fileformat/metadata/TagNaming.h"
#include "fileformat/metadata/TagTables.h"

#include "common/TestPaths.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using namespace Zorpa::Document::FileFormat;

// A node as a directory reader leaves it: attributes and raw values, no name.
DataNode::ptr_t entry(int id, int type, const QVariantList& values, int length = 1)
{
    // Length is a separate argument and isn't derived from the values. A caller that passes
    // several values must give their number itself, as the three BitsPerSample values do.
    auto node = DataNode::Create();
    node->SetAttribute("Id", id);
    node->SetAttribute("Type", type);
    node->SetAttribute("Length", length);
    node->values = values;
    return node;
}

// The whole byte string becomes one value while Length holds its byte count, so "Joanne" with its
// NUL is a single value of Length 7. That is why ValueCount is 1 both before and after naming.
DataNode::ptr_t bytesEntry(int id, int type, const QByteArray& bytes) { return entry(id, type, {bytes}, bytes.size()); }

// The explicit length keeps embedded NULs, at which the plain C string constructor would stop. In
// "UNICODE\0\0H\0i" the eight code bytes and two 16-bit units make 12. When editing a literal,
// count its bytes again, because a wrong n silently changes the input.
QByteArray B(const char* s, int n) { return QByteArray(s, n); }

struct NamingCase
{
    const char* what;
    int id;
    QByteArray raw;
    bool bigEndian;
    QByteArray name;
    QVariant value; // the single value expected after naming
};

TEST(TagNaming, NamesAndConvertsImageAndExifEntries)
{
    const QDateTime solstice(QDate(2019, 6, 30), QTime(23, 59, 59));
    // The user comment rows show how byte order is settled. After the eight code bytes, 00 48 00
    // 69 reads as "Hi" in a big-endian file, but as U+4800 and U+6900 in a little-endian one. A
    // leading mark is removed from the text, and if it reads reversed, as FF FE does in a
    // big-endian file, the units after it are swapped. Comments with another code, or too short to
    // hold one, stay as bytes.
    const NamingCase cases[] = {
        {"text tag drops its NUL", 33432, B("Joanne\0", 7), false, "Copyright", QString("Joanne")},
        {"Make keeps its bytes", 271, B("Joanne\0", 7), false, "Make", B("Joanne\0", 7)},
        {"text is UTF-8 up to the first NUL", 270, B("Caf\xC3\xA9\0junk", 9), false, "ImageDescription",
         QString::fromUtf8("Caf\xC3\xA9")},
        {"text without NUL", 305, B("Prog", 4), false, "Software", QString("Prog")},
        {"every text tag", 337, B("P\0", 2), false, "TargetPrinter", QString("P")},
        {"date-time", 36867, B("2019:06:30 23:59:59\0", 20), false, "DateTimeOriginal", solstice},
        {"date-time with dashes is invalid", 36867, B("2019-06-30 23:59:59\0", 20), false, "DateTimeOriginal",
         QDateTime()},
        {"blank date-time is invalid", 306, B("    :  :     :  :  \0", 20), false, "DateTime", QDateTime()},
        {"digitized", 36868, B("2000:01:01 00:00:00\0", 20), true, "DateTimeDigitized",
         QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0))},
        {"UNICODE comment, big-endian file", 37510, B("UNICODE\0\0H\0i", 12), true, "UserComment", QString("Hi")},
        {"UNICODE comment, little-endian file", 37510, B("UNICODE\0\0H\0i", 12), false, "UserComment",
         QString(QChar(0x4800)) + QChar(0x6900)},
        {"UNICODE comment, odd byte dropped", 37510, B("UNICODE\0H\0i\0!", 13), false, "UserComment", QString("Hi")},
        {"UNICODE comment, reversed mark swaps", 37510, B("UNICODE\0\xFF\xFEH\0i\0", 14), true, "UserComment",
         QString("Hi")},
        {"UNICODE comment, mark dropped", 37510, B("UNICODE\0\xFE\xFF\0H\0i", 14), true, "UserComment", QString("Hi")},
        {"ASCII comment", 37510, B("ASCII\0\0\0Hello\0\0", 15), false, "UserComment", QString("Hello")},
        {"undefined code keeps bytes", 37510, B("\0\0\0\0\0\0\0\0text", 12), false, "UserComment",
         B("\0\0\0\0\0\0\0\0text", 12)},
        {"JIS code keeps bytes", 37510, B("JIS\0\0\0\0\0ab", 10), false, "UserComment", B("JIS\0\0\0\0\0ab", 10)},
        {"short comment keeps bytes", 37510, B("ASCII\0", 6), false, "UserComment", B("ASCII\0", 6)},
        {"unknown number", 12345, B("xy", 2), false, "Unknown (12345)", B("xy", 2)},
        {"Interoperability index", 1, B("R98\0", 4), false, "InteroperabilityIndex", B("R98\0", 4)},
        {"TIFF/EP number", 37397, B("\1", 1), false, "ExposureIndex", B("\1", 1)},
    };
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Type 7 (UNDEFINED) is used for each row, text and date tags included, so the conversion
        // has to be chosen by tag number and not by the field type found in the file.
        auto node = bytesEntry(c.id, 7, c.raw);
        NameTagNode(node, c.bigEndian);
        EXPECT_EQ(node->name, c.name);
        // A failed ASSERT leaves the whole test, so ValueAt(0) below isn't reached without exactly
        // one value, and the remaining rows don't run either.
        ASSERT_EQ(node->ValueCount(), 1);
        EXPECT_EQ(node->ValueAt(0), c.value);
        EXPECT_EQ(node->ValueAt(0).userType(), c.value.userType());
        EXPECT_EQ(node->GetAttribute("Id"), QVariant(c.id)); // never changed
    }
}

TEST(TagNaming, DateTimesMarkTheirTypeAndOtherNodesKeepAttributes)
{
    auto dt = bytesEntry(306, TagTypeAscii, B("2024:02:29 13:05:09\0", 20));
    NameTagNode(dt, false);
    // Attributes follow the converted value: 20 ASCII bytes become one value, so Length drops from
    // 20 to 1 and Type changes with it. Code that still needs the stored byte count must read it
    // before naming.
    EXPECT_EQ(dt->GetAttribute("Length").toInt(), 1);
    EXPECT_EQ(dt->GetAttribute("Type").toInt(), int(TagTypeDateTime));
    EXPECT_EQ(dt->ValueAt(0).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)));

    // A numeric tag keeps values and attributes exactly as read.
    auto bits = entry(258, TagTypeShort, {8, 8, 8}, 3);
    NameTagNode(bits, true);
    EXPECT_EQ(bits->name, QByteArray("BitsPerSample"));
    EXPECT_EQ(bits->values, (QVariantList{8, 8, 8}));
    EXPECT_EQ(bits->GetAttribute("Length").toInt(), 3);
    EXPECT_EQ(bits->GetAttribute("Type").toInt(), int(TagTypeShort));

    // A text tag without values gets one empty text.
    auto empty = entry(315, TagTypeAscii, {});
    // The list starts out empty, so naming has to append a value here and not just replace the
    // first one.
    NameTagNode(empty, false);
    EXPECT_EQ(empty->name, QByteArray("Artist"));
    EXPECT_EQ(empty->values, (QVariantList{QString()}));

    // Missing or non-numeric ids read as 0; a numeric text id is a number.
    struct IdCase
    {
        QVariant id;
        QByteArray name;
    };
    // An invalid variant stands for a node with no Id attribute. Numbers outside 16 bits must
    // appear unchanged in the name: if 70000 were cut to 16 bits it would turn into 4464.
    const IdCase ids[] = {{QVariant(), "Unknown (0)"}, {QString("abc"), "Unknown (0)"},
                          {QString("271"), "Make"},    {70000, "Unknown (70000)"},
                          {-5, "Unknown (-5)"},        {40091u, "XPTitle"}};
    for (const IdCase& c : ids) {
        // The node is built by hand because entry() takes an int and always sets Id. It also has
        // no Type, Length or values, so naming must cope with a node that carries nothing but an
        // id.
        auto node = DataNode::Create();
        if (c.id.isValid())
            node->SetAttribute("Id", c.id);
        NameTagNode(node, false);
        EXPECT_EQ(node->name, c.name) << c.id.toString().toStdString();
    }
    NameTagNode(nullptr, false); // no crash
}

TEST(TagNaming, GpsNamesAndVersion)
{
    struct Case
    {
        int id;
        QVariant raw;
        QByteArray name;
        QVariant value;
    };
    const Case cases[] = {
        {0, B("\2\3\0\0", 4), "GPSVersionID", QString("2.3.0.0")},
        {0, B("\2\2", 2), "GPSVersionID", QString("2.2.0.0")},
        {0, B("\xFF", 1), "GPSVersionID", QString("-1.0.0.0")},
        {0, B("\2\2\0\0\7", 5), "GPSVersionID", QString("2.2.0.0")},
        {0, QVariant(), "GPSVersionID", QString("0.0.0.0")},
        {1, B("N\0", 2), "GPSLatitudeRef", B("N\0", 2)}, // not converted
        {29, B("2019:06:30\0", 11), "GPSDateStamp", B("2019:06:30\0", 11)},
        {40, B("x", 1), "Unknown (40)", B("x", 1)},
        {306, B("2019:06:30 23:59:59\0", 20), "Unknown (306)", B("2019:06:30 23:59:59\0", 20)},
    };
    for (const Case& c : cases) {
        // An invalid raw value is turned into an empty list, not into a list holding an empty
        // variant, so the version row without data tests a node that has no values at all.
        auto node = entry(c.id, TagTypeByte, c.raw.isValid() ? QVariantList{c.raw} : QVariantList{});
        NameGpsTagNode(node);
        EXPECT_EQ(node->name, c.name) << c.id;
        EXPECT_EQ(node->ValueAt(0), c.value) << c.id;
    }
    auto lat = entry(2, TagTypeRational, {51.0, 30.0, 26.64}, 3);
    NameGpsTagNode(lat);
    EXPECT_EQ(lat->name, QByteArray("GPSLatitude"));
    EXPECT_EQ(lat->values, (QVariantList{51.0, 30.0, 26.64}));
}

TEST(TagNaming, PrivateLayerTags)
{
    struct Case
    {
        int id;
        QVariantList raw;
        QByteArray name;
        QVariant value;
    };
    // The rows probe the edges of the two runs: 0xF00D is named and 0xF00E is not, 0xF020 and
    // 0xF02A are named and 0xF02B is not. Unknown names print the number in decimal, so 0xF010
    // appears as 61456. The last two rows show that ordinary image tags in a private directory
    // still get their usual names and conversions.
    const Case cases[] = {
        {0xF003, {42u}, "LayerID", 42u},
        {0xF001, {B("Layer\0", 6)}, "Description", B("Layer\0", 6)}, // not converted
        {0xF00D, {1u}, "LayerSelected", 1u},
        {0xF020, {3u}, "ArtisticBackType", 3u},
        {0xF02A, {B("\1\2", 2)}, "ArtisticTextureBump", B("\1\2", 2)},
        {0xF010, {7u}, "Unknown (61456)", 7u},
        {0xF00E, {7u}, "Unknown (61454)", 7u},
        {0xF02B, {7u}, "Unknown (61483)", 7u},
        {306, {B("2019:06:30 23:59:59\0", 20)}, "DateTime", QDateTime(QDate(2019, 6, 30), QTime(23, 59, 59))},
        {270, {B("Desc\0", 5)}, "ImageDescription", QString("Desc")},
    };
    for (const Case& c : cases) {
        auto node = entry(c.id, TagTypeLong, c.raw);
        NamePrivateTagNode(node, false);
        EXPECT_EQ(node->name, c.name) << c.id;
        EXPECT_EQ(node->ValueAt(0), c.value) << c.id;
    }
    // The table agrees with the name look-up, in two runs of numbers.
    for (const TagTableEntry& row : PrivateTagTable)
        EXPECT_STREQ(PrivateTagName(row.id), row.name) << row.id;
    EXPECT_EQ(PrivateTagName(0xF000), nullptr);
    // This function reports whether the number belongs to the private set, so it returns false for
    // 271. NamePrivateTagNode is the one that also handles image tags.
    EXPECT_FALSE(NamePrivatePropertyTag(entry(271, TagTypeAscii, {})));
}

TEST(TagNaming, UserCommentBytesComeBackAsTheSameText)
{
    struct Case
    {
        QVariant value;
        bool bigEndian;
        QByteArray bytes;
    };
    // Plain ASCII text gets the ASCII code in either byte order, and null text gives the bare
    // eight-byte code. One character beyond ASCII switches the whole text to 16-bit units in the
    // file's order: U+00E9 is written 00 E9 in a big-endian file and E9 00 in a little-endian one.
    // Neither a byte order mark nor a closing NUL is added, and a value that is already bytes
    // passes through unchanged.
    const Case cases[] = {
        {QString("Hello"), true, B("ASCII\0\0\0Hello", 13)},
        {QString(), false, B("ASCII\0\0\0", 8)},
        {QString::fromUtf8("H\xC3\xA9"), true, B("UNICODE\0\0H\0\xE9", 12)},
        {QString::fromUtf8("H\xC3\xA9"), false, B("UNICODE\0H\0\xE9\0", 12)},
        {QString::fromUtf8("\xE2\x82\xAC"), true, B("UNICODE\0\x20\xAC", 10)},
        {B("JIS\0\0\0\0\0xy", 10), false, B("JIS\0\0\0\0\0xy", 10)},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = UserCommentBytes(c.value, c.bigEndian);
        EXPECT_EQ(bytes.toHex().toStdString(), c.bytes.toHex().toStdString());
        auto node = bytesEntry(37510, TagTypeUndefined, bytes);
        // The same byte order has to be used for writing and naming, since the written bytes carry
        // no mark from which a reader could find it.
        NameTagNode(node, c.bigEndian);
        EXPECT_EQ(node->ValueAt(0), c.value);
    }
}

// --- exiftool on the same bytes ----------------------------------------------

// A TIFF whose IFD0 holds Copyright and DateTime and whose EXIF IFD holds
// UserComment and DateTimeOriginal, all as UNDEFINED/ASCII bytes.
QByteArray tinyTiff(bool bigEndian, const QByteArray& copyright, const QByteArray& dateTime, const QByteArray& comment,
                    const QByteArray& original)
{
    QByteArray out;
    auto u16 = [&](quint16 v) {
        char b[2];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        out.append(b, 2);
    };
    auto u32 = [&](quint32 v) {
        char b[4];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        out.append(b, 4);
    };
    // Values lie after both directories; all are longer than 4 bytes.
    const quint32 ifd0 = 8;
    // A directory takes 2 bytes for its entry count, 12 per entry and 4 for the offset of the next
    // directory. That puts the EXIF directory at 8 + 2 + 36 + 4 = 50 and the value area at 50 + 2
    // + 24 + 4 = 80. Adding an entry means changing these sums as well as the counts written
    // below.
    const quint32 exif = ifd0 + 2 + 3 * 12 + 4;
    quint32 value = exif + 2 + 2 * 12 + 4;
    QByteArray values;
    // Writes one directory entry and queues its data for the value area. The offset must be taken
    // before the data is appended. TIFF stores values of up to 4 bytes in the offset field itself,
    // so this works only for longer ones.
    auto entryAt = [&](quint16 tag, quint16 type, const QByteArray& v) {
        u16(tag);
        u16(type);
        u32(quint32(v.size()));
        u32(value + quint32(values.size()));
        values += v;
        if (values.size() % 2)
            values += '\0';
    };
    out += bigEndian ? "MM" : "II";
    u16(42);
    u32(ifd0);
    u16(3);
    // Entries must be in ascending order of tag number, as TIFF requires: 306, 33432, then 34665.
    entryAt(306, TagTypeAscii, dateTime);
    entryAt(33432, TagTypeAscii, copyright);
    // The pointer entry is written by hand because its single LONG fits in the offset field, where
    // entryAt would put an offset to a value stored elsewhere.
    u16(34665);
    u16(TagTypeLong);
    u32(1);
    u32(exif);
    u32(0);
    u16(2);
    entryAt(36867, TagTypeAscii, original);
    entryAt(37510, TagTypeUndefined, comment);
    u32(0);
    // The values go last, after the 80 bytes of header and directories, which is where the offsets
    // already written expect them.
    return out + values;
}

QJsonObject exifToolRead(const QString& path)
{
    QProcess p;
    p.start(ZorpaTest::FindTool("exiftool"),
            {"-j", "-n", "-Copyright", "-ModifyDate", "-DateTimeOriginal", "-UserComment", path});
    p.waitForFinished(60000);
    // With -j the tool prints an array with one object per file. If it fails or prints nothing,
    // at(0) is undefined and the result is an empty object, which the caller detects by its
    // missing fields.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array().at(0).toObject();
}

TEST(TagNaming, ConversionsAgreeWithExifTool)
{
    ASSERT_FALSE(ZorpaTest::FindTool("exiftool").isEmpty()) << "exiftool is required";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        bool bigEndian;
        QByteArray comment;
    };
    // Comments whose byte order matches the file's (exiftool guesses further
    // for mismatched ones; the system takes the file's order as it stands).
    const Case cases[] = {
        {true, B("UNICODE\0\0H\0i\0 \0W", 16)},
        {false, B("UNICODE\0H\0i\0 \0W\0", 16)},
        {true, B("UNICODE\0\xFE\xFF\0O\0k", 14)},
        {false, B("UNICODE\0\xFF\xFEO\0k\0", 14)},
        {true, B("UNICODE\0\0H\0i\0\0\0\0", 16)},
        {false, B("ASCII\0\0\0Hello there\0\0\0", 22)},
        {true, UserCommentBytes(QString::fromUtf8("Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"), true)},
        {false, UserCommentBytes(QString::fromUtf8("Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"), false)},
    };
    const QByteArray copyright = QByteArray("(c) M\xC3\xBCller\0", 13);
    const QByteArray dateTime("2024:02:29 13:05:09\0", 20);
    const QByteArray original("2019:06:30 23:59:59\0", 20);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment.toHex().toStdString());
        const QString path = dir.filePath(QString("t%1.tif").arg(n++));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tinyTiff(c.bigEndian, copyright, dateTime, c.comment, original));
        // The file must be closed before the tool starts, since data still held in the QFile
        // buffer would not be visible to another process.
        f.close();
        const QJsonObject theirs = exifToolRead(path);
        // These checks stop the test when the tool gave no answer, so a failed run is reported as
        // such and not as a mismatch in each comparison.
        ASSERT_FALSE(theirs.value("UserComment").toString().isEmpty());
        ASSERT_FALSE(theirs.value("ModifyDate").toString().isEmpty());

        auto comment = bytesEntry(37510, TagTypeUndefined, c.comment);
        NameTagNode(comment, c.bigEndian);
        EXPECT_EQ(comment->ValueAt(0).toString(), theirs.value("UserComment").toString());

        auto cr = bytesEntry(33432, TagTypeAscii, copyright);
        NameTagNode(cr, c.bigEndian);
        EXPECT_EQ(cr->ValueAt(0).toString(), theirs.value("Copyright").toString());

        // The tool returns dates as text in the EXIF layout, so the converted QDateTime is
        // formatted back to that layout before comparing.
        const QString pattern("yyyy:MM:dd HH:mm:ss");
        auto dt = bytesEntry(306, TagTypeAscii, dateTime);
        NameTagNode(dt, c.bigEndian);
        EXPECT_EQ(dt->ValueAt(0).toDateTime().toString(pattern), theirs.value("ModifyDate").toString());
        auto dto = bytesEntry(36867, TagTypeAscii, original);
        NameTagNode(dto, c.bigEndian);
        EXPECT_EQ(dto->ValueAt(0).toDateTime().toString(pattern), theirs.value("DateTimeOriginal").toString());
    }
}

} // namespace
