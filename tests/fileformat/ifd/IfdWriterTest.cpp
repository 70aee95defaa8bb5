// The directory writer: entries sorted by tag, value placement, the value area, nested
// blocks and their offsets, thumbnails, date-times, the GPS version and the
// rational refinement (against a double-precision check), with whole trees
// written as TIFF files and JPEG APP1 segments read back by exiftool and by
// our own reader.
#include "IfdTestSupport.h"

#include "fileformat/FileFormatError.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace IfdTest;

namespace {

// Holds what one write produced. The positions in nextField and offsets count from the start of
// bytes, and offsets lists where the fields stand, not the values in them, so a check must read
// the field to learn what it points at.
struct Written
{
    QByteArray bytes; // the whole output: header at 0, block at 8
    int entries = 0;
    uint32_t nextField = 0;
    TagsFileStruct::OffsetList offsets;
};

// The container as the JPEG writer does it: a header with the first IFD at
// 8, the block behind it; a second container (the thumbnail directory)
// chained behind the first.
Written WriteAsTiff(const ContainerNode::ptr_t& container, bool big, const ContainerNode::ptr_t& second = {})
{
    // The writer is given the header first and then writes at position 8, so its positions are
    // also file positions. The byte-order constant itself goes out as the mark, followed by 42 and
    // the first directory's position.
    Written w;
    QBuffer buffer(&w.bytes);
    buffer.open(QIODevice::ReadWrite);
    const uint16_t order = big ? BaseReadWrite::BigEndian : BaseReadWrite::LittleEndian;
    TagsFileStruct out(&buffer, order);
    out.WriteUInt16(order);
    out.WriteUInt16(42);
    out.WriteUInt32(8);
    w.entries = TagsFileStruct::WriteExifIfds(container, out, w.offsets, w.nextField);
    // The entry count guards the chaining because nextField keeps its old value when the first
    // container writes nothing; seeking to it would then overwrite the header.
    if (second && w.entries > 0) {
        // The second directory starts where the output ends at this moment, so the size is taken
        // before the link is patched. The seek back to the end is needed because patching leaves
        // the position just behind the link.
        const int64_t end = out.Size();
        out.Seek(w.nextField);
        out.WriteUInt32(uint32_t(end));
        out.Seek(end);
        uint32_t unused = 0;
        // The link was filled in before it was known whether the second container has anything to
        // write. If it writes no entry, the link goes back to 0, which ends the chain; otherwise
        // it would point at the end of the output.
        if (TagsFileStruct::WriteExifIfds(second, out, w.offsets, unused) == 0) {
            out.Seek(w.nextField);
            out.WriteUInt32(0);
        }
    }
    return w;
}

// Reads at an absolute position with no bounds check, so callers must pass positions inside the
// array. The Qt functions accept unaligned addresses, so odd positions can be read too.
uint32_t U32At(const QByteArray& b, uint32_t at, bool big)
{
    return big ? qFromBigEndian<quint32>(b.constData() + at) : qFromLittleEndian<quint32>(b.constData() + at);
}
uint16_t U16At(const QByteArray& b, uint32_t at, bool big)
{
    return big ? qFromBigEndian<quint16>(b.constData() + at) : qFromLittleEndian<quint16>(b.constData() + at);
}

// One 12-byte directory entry as it stands in the file. fieldPos is the position of its last four
// bytes, which hold the value itself if it fits, or else the position of the value.
struct RawEntry
{
    uint16_t tag, type;
    uint32_t count;
    uint32_t fieldPos;
};

QList<RawEntry> EntriesAt(const QByteArray& b, uint32_t ifd, bool big)
{
    QList<RawEntry> list;
    const int n = U16At(b, ifd, big);
    for (int i = 0; i < n; ++i) {
        // Two count bytes come first, then 12 bytes per entry. With the directory at 8, entry 1
        // starts at 8 + 2 + 12 = 22 and its value field at 30.
        const uint32_t at = ifd + 2 + 12 * uint32_t(i);
        list.append({U16At(b, at, big), U16At(b, at + 2, big), U32At(b, at + 4, big), at + 8});
    }
    return list;
}

// The entry of a tag (directories are sorted by tag, so the container's
// order says nothing about where an entry lands).
RawEntry EntryOf(const QList<RawEntry>& entries, uint16_t tag)
{
    // The first match wins, so for a tag that occurs twice, as 330 does with two SubIFD children,
    // the entries have to be taken by index.
    for (const RawEntry& r : entries)
        if (r.tag == tag)
            return r;
    // A fatal assertion can't be used in a function that returns a value, so a missing tag is
    // recorded as a failure and the caller goes on with a zero entry, whose field position 0 lies
    // in the header.
    ADD_FAILURE() << "no entry " << tag;
    return RawEntry{0, 0, 0, 0};
}

ContainerNode::ptr_t Container(const QByteArray& name, const QList<DataNode::ptr_t>& nodes)
{
    auto c = ContainerNode::Create(name);
    for (const auto& n : nodes)
        c->AddData(n);
    return c;
}

// The node gets a name and values but no TIFF type; the writer picks the type by name. The same
// -1.5 becomes type 5 under ExposureTime and type 10 under ExposureBiasValue.
DataNode::ptr_t Node(const QByteArray& name, const QVariantList& values)
{
    auto n = DataNode::Create(name);
    n->values = values;
    return n;
}

// A written block as a TIFF file and as the APP1 segment of a small JPEG
// file (Qt's encoder makes the carrier); returns the two paths.
QStringList SaveAsTiffAndJpeg(const QTemporaryDir& dir, const QString& stem, const QByteArray& block)
{
    // Encoded once and shared by later calls, since the picture content plays no part in the
    // checks.
    static const QByteArray carrier = [] {
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        image.save(&b, "JPEG");
        return bytes;
    }();
    // If the encoder gave no JPEG stream, the empty list makes the callers' check for two paths
    // fail, instead of a broken file reaching exiftool.
    if (!carrier.startsWith("\xFF\xD8"))
        return {};
    const QString tiff = dir.filePath(stem + ".tif");
    const QString jpg = dir.filePath(stem + ".jpg");
    // The explicit length 6 keeps the two NULs; built from the plain literal, the array would end
    // after "Exif" and the block would not be found.
    const QByteArray app1 = QByteArray("Exif\0\0", 6) + block;
    // The segment goes directly behind the two-byte start marker. The block then begins at file
    // byte 2 + 2 + 2 + 6 = 12, while its inner positions still count from its own first byte.
    QByteArray withExif = carrier.left(2) + "\xFF\xE1";
    // The segment length is big-endian whatever order the block has, and it counts its own two
    // bytes: a payload of 300 bytes gives 302, written as 01 2E. Two bytes hold at most 65535, so
    // the block may have up to 65527 bytes.
    withExif.append(char((app1.size() + 2) >> 8)).append(char((app1.size() + 2) & 0xFF));
    withExif += app1 + carrier.mid(2);
    for (const auto& [path, bytes] : {std::pair{tiff, block}, std::pair{jpg, withExif}}) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
    }
    return {tiff, jpg};
}

// The warnings of exiftool's validation of a file, one per line.
QStringList ExiftoolWarnings(const QString& file, QString* error)
{
    // Without -a, exiftool would show one warning and hide further ones of the same name. A run
    // that prints nothing also ends in an empty list, so a caller has to check separately that the
    // tool worked.
    const QByteArray out = RunTool("exiftool", {"-validate", "-warning", "-a", "-s", file}, error);
    QStringList warnings;
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("Warning"))
            warnings << QString::fromUtf8(line);
    }
    return warnings;
}

} // namespace

TEST(IfdWriter, EntriesSortedByTagValuesInContainerOrder)
{
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        const QByteArray ascii30(30, 'x');
        auto ifd0 = Container("IFD0", {
                                          Node("DateTime", {QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9))}),
                                          Node("Make", {QByteArray("Abcd")}), Node("Orientation", {6}),
                                          Node("Model", {ascii30}), Node("BitsPerSample", {1, 2}),
                                          Node("SampleFormat", {1, 2, 3}), Node("NotInAnyTable", {1}),
                                          Node("JPEGInterchangeFormat", {1234u}), // read-side names are not written
                                      });
        const Written w = WriteAsTiff(ifd0, big);
        // Eight nodes go in and six entries come out: the name found in no table and the read-side
        // JPEGInterchangeFormat are dropped without an error.
        ASSERT_EQ(w.entries, 6);
        const auto e = EntriesAt(w.bytes, 8, big);
        ASSERT_EQ(e.size(), 6);
        const QList<uint16_t> tags = {e[0].tag, e[1].tag, e[2].tag, e[3].tag, e[4].tag, e[5].tag};
        EXPECT_EQ(tags, (QList<uint16_t>{258, 271, 272, 274, 306, 339})) << "entries in ascending tag order";
        // With six entries the link stands at 8 + 2 + 72 = 82 and the value area starts at 86. The
        // dropped nodes must not leave room for entries here.
        EXPECT_EQ(w.nextField, 8u + 2 + 12 * 6);
        EXPECT_EQ(U32At(w.bytes, w.nextField, big), 0u);
        const uint32_t valueArea = w.nextField + 4;

        // DateTime: ASCII, count 20, first in the value area, NUL-ended.
        EXPECT_EQ(EntryOf(e, 306).type, 2);
        EXPECT_EQ(EntryOf(e, 306).count, 20u);
        // The value area follows the container's order, not the tags' order: DateTime (306) was
        // added before Model (272), so its 20 bytes come first although its entry comes later.
        EXPECT_EQ(U32At(w.bytes, EntryOf(e, 306).fieldPos, big), valueArea);
        EXPECT_EQ(w.bytes.mid(int(valueArea), 20), QByteArray("2024:02:29 13:05:09\0", 20));
        // 4 ASCII bytes in place, no NUL added.
        EXPECT_EQ(EntryOf(e, 271).count, 4u);
        EXPECT_EQ(w.bytes.mid(int(EntryOf(e, 271).fieldPos), 4), QByteArray("Abcd"));
        // SHORT 6 in place, padded with zeros.
        EXPECT_EQ(U16At(w.bytes, EntryOf(e, 274).fieldPos, big), 6);
        EXPECT_EQ(U16At(w.bytes, EntryOf(e, 274).fieldPos + 2, big), 0);
        // 30 ASCII bytes right after the date, without a gap or NUL.
        EXPECT_EQ(EntryOf(e, 272).count, 30u);
        EXPECT_EQ(U32At(w.bytes, EntryOf(e, 272).fieldPos, big), valueArea + 20);
        EXPECT_EQ(w.bytes.mid(int(valueArea + 20), 30), ascii30);
        // Two SHORTs in place, three out of line.
        EXPECT_EQ(U16At(w.bytes, EntryOf(e, 258).fieldPos, big), 1);
        EXPECT_EQ(U16At(w.bytes, EntryOf(e, 258).fieldPos + 2, big), 2);
        // The 20 bytes of the date and the 30 of the model come before the three SHORTs, which
        // therefore start at 50 and end at 56. Their sizes are even, so no padding shows up in
        // these sums.
        EXPECT_EQ(U32At(w.bytes, EntryOf(e, 339).fieldPos, big), valueArea + 50);
        EXPECT_EQ(U16At(w.bytes, valueArea + 54, big), 3);
        EXPECT_EQ(w.bytes.size(), int(valueArea + 56));
        // Every out-of-line field is listed.
        EXPECT_EQ(w.offsets, (TagsFileStruct::OffsetList{EntryOf(e, 306).fieldPos, EntryOf(e, 272).fieldPos,
                                                         EntryOf(e, 339).fieldPos}));
    }
}

// Fixes the layout by numbers: three entries put the link at 8 + 2 + 36 = 46 and the value area at
// 50. Orientation and the two-letter Software fit in their fields, so the resolution's 72/1 fills
// bytes 50 to 57.
TEST(IfdWriter, JpegWriterLayout)
{
    auto ifd0 =
        Container("IFD0", {Node("XResolution", {72.0}), Node("Orientation", {1}), Node("Software", {QString("ab")})});
    const Written w = WriteAsTiff(ifd0, true);
    ASSERT_EQ(w.entries, 3);
    EXPECT_EQ(w.nextField, 46u);
    const auto e = EntriesAt(w.bytes, 8, true);
    EXPECT_EQ(U32At(w.bytes, EntryOf(e, 282).fieldPos, true), 50u) << "first value-area byte";
    EXPECT_EQ(U32At(w.bytes, 50, true), 72u);
    EXPECT_EQ(U32At(w.bytes, 54, true), 1u);
}

TEST(IfdWriter, RationalsByTypeAndSign)
{
    auto exif = Container("EXIF", {Node("ExposureTime", {-1.5}), Node("ExposureBiasValue", {-1.5}),
                                   Node("FNumber", {qQNaN()}), Node("ShutterSpeedValue", {0.4})});
    const Written w = WriteAsTiff(exif, false);
    ASSERT_EQ(w.entries, 4);
    const auto e = EntriesAt(w.bytes, 8, false);
    // Follows the entry's field to the eight bytes outside it, numerator first. Both halves are
    // read as signed so that a negative fraction shows as such; the unsigned values expected here
    // are small enough to read the same.
    auto fraction = [&](uint16_t tag) {
        const uint32_t at = U32At(w.bytes, EntryOf(e, tag).fieldPos, false);
        return std::make_pair(int32_t(U32At(w.bytes, at, false)), int32_t(U32At(w.bytes, at + 4, false)));
    };
    EXPECT_EQ(EntryOf(e, 33434).type, 5);
    EXPECT_EQ(fraction(33434), std::make_pair(0, 1)) << "RATIONAL clamps a negative value to 0";
    EXPECT_EQ(EntryOf(e, 37380).type, 10);
    EXPECT_EQ(fraction(37380), std::make_pair(-3, 2));
    // NaN has no fraction, so it is written as 0/1, a value with a valid denominator, rather than
    // failing the whole write.
    EXPECT_EQ(fraction(33437), std::make_pair(0, 1));
    EXPECT_EQ(fraction(37377), std::make_pair(2, 5));
}

TEST(IfdWriter, DoubleToRationalSteps)
{
    struct Case
    {
        double x;
        int32_t num, den;
    };
    // The expected fraction is the first simple one within a millionth of the value, not the exact
    // decimal. For pi, 333/106 is off by about 8e-5 and too coarse, while 355/113 is off by 2.7e-7
    // and passes. 51.5074 gives 13907/270, off by 7e-6 where 5e-5 is allowed. 1e-12 lies below the
    // smallest positive 32-bit fraction and becomes 0/1; 3e9 is clamped to the largest numerator.
    const Case cases[] = {
        {0.4, 2, 5},           {M_PI, 355, 113},       {2.8, 14, 5},   {0.333, 333, 1000},
        {51.5074, 13907, 270}, {0.000125, 1, 8000},    {-2.25, -9, 4}, {72.0, 72, 1},
        {0.0, 0, 1},           {1.0 / 3, 1, 3},        {-0.1, -1, 10}, {1e-12, 0, 1},
        {3e9, 2147483647, 1},  {-3e9, -2147483647, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const auto [n, d] = TagsFileStruct::DoubleToRational(c.x);
        EXPECT_EQ(n, c.num);
        EXPECT_EQ(d, c.den);
    }
    // Infinity is kept apart from large finite values: it becomes 1/0 with the sign in the
    // numerator, whereas 3e9 is clamped with denominator 1.
    EXPECT_EQ(TagsFileStruct::DoubleToRational(INFINITY), std::make_pair(1, 0));
    EXPECT_EQ(TagsFileStruct::DoubleToRational(-INFINITY), std::make_pair(-1, 0));
    EXPECT_EQ(TagsFileStruct::DoubleToRational(qQNaN()), std::make_pair(0, 1));
}

TEST(IfdWriter, DoubleToRationalMeetsItsToleranceInDoublePrecision)
{
    // Random magnitudes from 2^-20 to 2^30 and both signs: the fraction is
    // within a millionth of the value, in lowest terms, with a positive
    // denominator.
    QRandomGenerator rng(20261217);
    for (int i = 0; i < 20000; ++i) {
        // The mantissa is in [1, 2) and the upper bound 30 is exclusive, so magnitudes stay below
        // 2^30. That fits a signed 32-bit numerator, so clamping can't spoil the comparison.
        const double x = (rng.bounded(2) ? -1.0 : 1.0) * std::ldexp(1.0 + rng.generateDouble(), rng.bounded(-20, 30));
        const auto [n, d] = TagsFileStruct::DoubleToRational(x);
        // Must come before the division below. It is fatal, like the two checks after it, so a
        // broken conversion reports its first bad value and not thousands.
        ASSERT_GT(d, 0) << x;
        const double err = std::fabs(x - double(n) / double(d));
        ASSERT_LE(err, std::fabs(x) / 1e6) << x << " -> " << n << "/" << d;
        // Widened to 64 bits before taking the absolute value, because the lowest 32-bit integer
        // has no positive counterpart. Lowest terms means that 2/4 would fail here even though its
        // value is right.
        ASSERT_EQ(std::gcd(std::abs(int64_t(n)), int64_t(d)), 1) << x;
    }
}

TEST(IfdWriter, GpsVersionAndGpsEntries)
{
    struct Case
    {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"2.3.0.0", QByteArray("\x02\x03\x00\x00", 4)},
        {"2.2", QByteArray("\x02\x02\x00\x00", 4)},
        {"-1.0.0.0", QByteArray("\xFF\x00\x00\x00", 4)}, // what the reader makes of a byte 255
        {"2.10.0.0", QByteArray("\x02\x0A\x00\x00", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto gps = Container("GPS", {Node("GPSVersionID", {c.text})});
        const Written w = WriteAsTiff(gps, true);
        const auto e = EntriesAt(w.bytes, 8, true);
        ASSERT_EQ(e.size(), 1);
        EXPECT_EQ(e[0].tag, 0);
        EXPECT_EQ(e[0].type, 1);
        EXPECT_EQ(e[0].count, 4u);
        // Four BYTE values just fit in the entry, so the version is read from the field itself and
        // not through a position.
        EXPECT_EQ(w.bytes.mid(int(e[0].fieldPos), 4), c.bytes);
        // And back through the GPS reader's naming.
        QByteArray copy = w.bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        // The byte order is passed in because the header is not read here. The GPS reader is
        // called directly on position 8, since the block was written as the first directory, with
        // no pointer entry leading to it.
        TagsFileStruct s(&buffer, BaseReadWrite::BigEndian);
        auto root = ContainerNode::Create();
        TagsFileStruct::VisitedSet visited;
        ASSERT_TRUE(s.ReadGpsIfd(root, 8, visited));
        EXPECT_EQ(root->FindByPath("/GPS")->GetData("GPSVersionID")->ValueAt(0).toString(),
                  c.text.count('.') == 3 ? c.text : c.text + ".0.0");
    }
}

TEST(IfdWriter, ChildBlocksPointersAndDroppedContainers)
{
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        auto ifd0 = Container("IFD0", {Node("ImageWidth", {640u})});
        ifd0->AddContainer(Container("SubIFD0", {Node("ImageWidth", {320u}), Node("Software", {QString("sub zero")})}));
        ifd0->AddContainer(Container("SubIFD1", {Node("ImageWidth", {160u})}));
        auto exif =
            Container("EXIF", {Node("ExposureTime", {0.008}), Node("UserComment", {QByteArray("12345678comment")})});
        exif->AddContainer(Container("Interoperability", {Node("InteroperabilityIndex", {QByteArray("R98\0", 4)})}));
        ifd0->AddContainer(exif);
        ifd0->AddContainer(Container(
            "GPS", {Node("GPSLatitudeRef", {QByteArray("N\0", 2)}), Node("GPSLatitude", {51.0, 30.0, 26.64})}));
        ifd0->AddContainer(Container("ZORPA", {Node("ImageWidth", {1u})}));
        ifd0->AddContainer(Container("KodakDCRPrivateIFD", {Node("ImageWidth", {2u})}));
        ifd0->AddContainer(Container("SubIFD2", {Node("NotInAnyTable", {1})})); // nothing to write

        const Written w = WriteAsTiff(ifd0, big);
        // One entry for ImageWidth and four pointers, for SubIFD0, SubIFD1, EXIF and GPS. ZORPA
        // and KodakDCRPrivateIFD have no pointer tag here, and SubIFD2 gets none because its block
        // would be empty.
        ASSERT_EQ(w.entries, 1 + 4);
        const auto e = EntriesAt(w.bytes, 8, big);
        const QList<uint16_t> tags = {e[0].tag, e[1].tag, e[2].tag, e[3].tag, e[4].tag};
        // The two SubIFDs give two entries with tag 330 and count 1 each, not one entry with two
        // positions. Equal tags keep the container's order, so the first points at SubIFD0.
        EXPECT_EQ(tags, (QList<uint16_t>{256, 330, 330, 34665, 34853}));
        // SubIFD blocks one after the other in the value area.
        const uint32_t sub0 = U32At(w.bytes, e[1].fieldPos, big);
        const uint32_t sub1 = U32At(w.bytes, e[2].fieldPos, big);
        EXPECT_EQ(sub0, w.nextField + 4);
        EXPECT_EQ(e[1].count, 1u);
        // Count, two entries, link and text: 2 + 24 + 4 + 8 = 38 bytes. With five entries in the
        // parent, the first child starts at 74 and the second at 112.
        const uint32_t sub0Size = 2 + 12 * 2 + 4 + 8; // "sub zero" is 8 bytes: out of line
        EXPECT_EQ(sub1, sub0 + sub0Size);
        // The offset list holds exactly the fields that hold positions, in
        // every nested block, and each points inside the output.
        QSet<uint32_t> fields;
        // Collects independently of the writer which fields hold positions, by going through the
        // written bytes. It is a std::function because the lambda has to call itself for the child
        // directories.
        std::function<void(uint32_t)> walk = [&](uint32_t ifd) {
            for (const RawEntry& r : EntriesAt(w.bytes, ifd, big)) {
                // Bytes per value, indexed by TIFF type. The table covers types 0 to 13, so the
                // writer must not give a higher one in this tree.
                static const int sizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
                // Pointer entries hold one four-byte position, so the size rule alone would take
                // them for values kept in place. They have to be recognised by tag, as does 513,
                // the thumbnail's position.
                const bool pointer = r.tag == 330 || r.tag == 34665 || r.tag == 34853 || r.tag == 40965;
                if (pointer || r.tag == 513 || uint64_t(r.count) * sizes[r.type] > 4 || r.type == 5 || r.type == 10)
                    fields.insert(r.fieldPos);
                if (pointer)
                    walk(U32At(w.bytes, r.fieldPos, big));
            }
        };
        walk(8);
        const TagsFileStruct::OffsetList& listed = w.offsets;
        EXPECT_EQ(QSet<uint32_t>(listed.begin(), listed.end()), fields);
        // The comparison of sets hides duplicates; comparing the sizes shows a field listed twice,
        // which would be moved twice by code that adds a shift to each listed field.
        EXPECT_EQ(int(listed.size()), fields.size()) << "each field once";
        for (uint32_t at : w.offsets) {
            EXPECT_LT(at + 4, uint32_t(w.bytes.size()));
            EXPECT_LT(U32At(w.bytes, at, big), uint32_t(w.bytes.size())) << at;
        }

        bool ok = false;
        // The reader puts IFD0 under /TMP but EXIF and GPS at the root, so the paths below differ
        // from the nesting that was written.
        const auto root = ReadTree(w.bytes, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(root->FindByPath("/TMP/IFD0/SubIFD0")->GetData("Software")->ValueAt(0).toString(), "sub zero");
        EXPECT_EQ(root->FindByPath("/TMP/IFD0/SubIFD1")->GetData("ImageWidth")->ValueAt(0).toUInt(), 160u);
        EXPECT_TRUE(root->FindByPath("/TMP/IFD0/SubIFD2")->IsEmpty());
        EXPECT_DOUBLE_EQ(root->FindByPath("/EXIF")->GetData("ExposureTime")->ValueAt(0).toDouble(), 0.008);
        EXPECT_EQ(root->FindByPath("/EXIF/Interoperability")->GetData("InteroperabilityIndex")->ValueAt(0),
                  QVariant(QByteArray("R98\0", 4)));
        EXPECT_NEAR(root->FindByPath("/GPS")->GetData("GPSLatitude")->ValueAt(2).toDouble(), 26.64, 26.64e-6);
        // The two are SubIFD0 and SubIFD1. EXIF and GPS don't count because the reader hangs them
        // at the root.
        EXPECT_EQ(root->FindByPath("/TMP/IFD0")->ContainerCount(), 2) << "no ZORPA or Kodak directory";
    }
}

TEST(IfdWriter, ThumbnailOfAReadTreeIsWrittenAfresh)
{
    QFile f(ZorpaTest::SourceDir() + "/tests/fileformat/fuzz/seeds/ifd/valid-exif-ii.tif");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto root = ReadTree(f.readAll());
    const auto ifd1 = root->FindByPath("/TMP/IFD1");
    const QByteArray jpeg = ifd1->GetData("JPEGInterchangeFormatArray")->ValueAt(0).toByteArray();
    ASSERT_FALSE(jpeg.isEmpty());
    // Makes sure the tree that was read carries the old position as well as the image bytes.
    // Without it, the entry count below would not show that the old node is left out.
    ASSERT_FALSE(ifd1->GetData("JPEGInterchangeFormat")->IsEmpty());

    const Written w = WriteAsTiff(ifd1, true);
    const auto e = EntriesAt(w.bytes, 8, true);
    ASSERT_EQ(e.size(), 3); // Compression, 513, 514: the read 513/514 nodes are not written
    EXPECT_EQ(e[1].tag, 513);
    EXPECT_EQ(e[2].tag, 514);
    const uint32_t at = U32At(w.bytes, e[1].fieldPos, true);
    EXPECT_EQ(U32At(w.bytes, e[2].fieldPos, true), uint32_t(jpeg.size()));
    EXPECT_EQ(w.bytes.mid(int(at), jpeg.size()), jpeg);
    // Field 513 holds a position and is listed; 514 holds a length and must stay out, or a later
    // shift of the positions would change the thumbnail's size.
    EXPECT_EQ(w.offsets, TagsFileStruct::OffsetList{e[1].fieldPos});
}

TEST(IfdWriter, StripPositionsForTheTiffWriter)
{
    // One strip and three strips take different paths: a single LONG sits in the entry's own
    // field, while three lie in the value area. The reported position must lead to the first value
    // in both cases.
    for (const int strips : {1, 3}) {
        SCOPED_TRACE(strips);
        QVariantList zeros;
        for (int i = 0; i < strips; ++i)
            zeros.append(0u);
        // The zeros are placeholders that reserve one four-byte slot per strip. Their number fixes
        // the count, as the real values are patched in after the directory is written.
        auto ifd = Container("IFD0", {Node("ImageWidth", {8u}), Node("StripOffsets", zeros), Node("RowsPerStrip", {1u}),
                                      Node("StripByteCounts", zeros)});
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadWrite);
        TagsFileStruct out(&buffer, BaseReadWrite::LittleEndian);
        out.WriteUInt16(BaseReadWrite::LittleEndian);
        out.WriteUInt16(42);
        out.WriteUInt32(8);
        TagsFileStruct::OffsetList offsets;
        uint32_t next = 0, offsetsAt = 0, countsAt = 0;
        ASSERT_EQ(TagsFileStruct::WriteExifIfds(ifd, out, offsets, next, offsetsAt, countsAt), 4);
        // Both variables start at 0, which is inside the header and can't be a value's position,
        // so 0 here means that the writer did not report the place.
        ASSERT_NE(offsetsAt, 0u);
        ASSERT_NE(countsAt, 0u);
        for (int i = 0; i < strips; ++i) {
            // The slots are four bytes apart: strip 2 of three has its position at offsetsAt + 8
            // and receives 1002, and its size at countsAt + 8 receives 12.
            out.Seek(offsetsAt + 4 * i);
            out.WriteUInt32(1000 + i);
            out.Seek(countsAt + 4 * i);
            out.WriteUInt32(10 + i);
        }
        buffer.close();
        const auto c = ReadTree(bytes)->FindByPath("/TMP/IFD0");
        for (int i = 0; i < strips; ++i) {
            EXPECT_EQ(c->GetData("StripOffsets")->ValueAt(i).toUInt(), 1000u + i);
            EXPECT_EQ(c->GetData("StripByteCounts")->ValueAt(i).toUInt(), 10u + i);
        }
    }
}

TEST(IfdWriter, UserCommentTextGetsItsCharacterCodeBack)
{
    struct Case
    {
        QString text;
        bool big;
        QByteArray bytes;
    };
    // Plain ASCII text gets the ASCII code and one byte per character: 8 + 5 = 13. A single
    // character outside ASCII switches the whole text to UNICODE with two bytes per character, 8 +
    // 4 = 12, in the byte order of the file, which is why the same text appears twice.
    const Case cases[] = {
        {"hello", true, QByteArray("ASCII\0\0\0hello", 13)},
        {QString::fromUtf8("h\xC3\xA9"), true, QByteArray("UNICODE\0\0h\0\xE9", 12)},
        {QString::fromUtf8("h\xC3\xA9"), false, QByteArray("UNICODE\0h\0\xE9\0", 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto exif = Container("EXIF", {Node("UserComment", {c.text})});
        const Written w = WriteAsTiff(exif, c.big);
        const auto e = EntriesAt(w.bytes, 8, c.big);
        ASSERT_EQ(e.size(), 1);
        EXPECT_EQ(e[0].type, 7);
        // The count is in bytes and includes the eight-byte character code, with no terminating
        // NUL added.
        EXPECT_EQ(e[0].count, uint32_t(c.bytes.size()));
        EXPECT_EQ(w.bytes.mid(int(U32At(w.bytes, e[0].fieldPos, c.big)), c.bytes.size()), c.bytes);
        // Read back as EXIF: the same text.
        auto root = ContainerNode::Create();
        QByteArray copy = w.bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        TagsFileStruct s(&buffer);
        TagsFileStruct::VisitedSet visited;
        ASSERT_TRUE(s.ReadIfdTree(ContainerNode::Create())); // sets the byte order
        ASSERT_TRUE(s.ReadExifIfd(root, 8, visited));
        EXPECT_EQ(root->FindByPath("/EXIF")->GetData("UserComment")->ValueAt(0).toString(), c.text);
    }
}

TEST(IfdWriter, EmptyContainerWritesNothing)
{
    auto c = Container("IFD0", {Node("NotInAnyTable", {1})});
    c->AddContainer(Container("ZORPA", {Node("ImageWidth", {1u})}));
    // The old content and the 77 below are markers: a stray write would change "xyz", and a
    // touched output argument would no longer be 77. WriteAsTiff relies on a return value of 0
    // meaning that nothing was written.
    QByteArray bytes("xyz");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    TagsFileStruct out(&buffer);
    TagsFileStruct::OffsetList offsets;
    uint32_t next = 77;
    EXPECT_EQ(TagsFileStruct::WriteExifIfds(c, out, offsets, next), 0);
    EXPECT_EQ(next, 77u);
    EXPECT_TRUE(offsets.empty());
    EXPECT_EQ(bytes, QByteArray("xyz"));
}

TEST(IfdWriter, RefusingOutputIsAWriteError)
{
    auto c = Container("IFD0", {Node("ImageWidth", {1u})});
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly); // writes fail
    TagsFileStruct out(&buffer);
    TagsFileStruct::OffsetList offsets;
    uint32_t next = 0;
    // A try block is used instead of a throw assertion because the message is checked too.
    // Returning normally is the failure here: it would mean that a lost write went unnoticed.
    try {
        TagsFileStruct::WriteExifIfds(c, out, offsets, next);
        ADD_FAILURE() << "no error";
    } catch (const FileFormatError& e) {
        EXPECT_EQ(e.Message(), "Write error!");
    }
}

// Trees read from sample files, written back as a TIFF file and as the APP1
// segment of a JPEG file: exiftool reads what we wrote tag for tag like our
// reader does, and the values are those of the source within the rational
// tolerance.
TEST(IfdWriter, WrittenTreesReadBackWithExiftool)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sources[] = {
        ZorpaTest::SourceDir() + "/tests/fileformat/fuzz/seeds/ifd/valid-exif-mm.tif",
        ZorpaTest::CorpusDir() + "/pillow/images/flower.jpg",
        ZorpaTest::CorpusDir() + "/libtiff/custom_dir_EXIF_GPS.tiff",
    };
    // Numbers the output files across sources and byte orders, w0 to w5, so no pair overwrites an
    // earlier one in the shared directory.
    int n = 0;
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        if (bytes.startsWith("\xFF\xD8"))
            bytes = ExifPayloadOfJpeg(bytes);
        const auto original = ReadTree(bytes);
        // The writer's input: IFD0 with EXIF and GPS as its children, as the
        // document's metadata gives them to the JPEG writer.
        auto ifd0 = original->FindByPath("/TMP/IFD0");
        // Removes the child directories that were read, such as SubIFDs, so the tree holds just
        // what is added back below.
        ifd0->containers.clear();
        for (const char* name : {"EXIF", "GPS"}) {
            const auto c = original->GetContainer(name);
            if (!c->IsEmpty())
                ifd0->AddContainer(c);
        }
        for (const bool big : {false, true}) {
            SCOPED_TRACE(big ? "MM" : "II");
            const auto ifd1 = original->FindByPath("/TMP/IFD1");
            // A null pointer means no second directory. An empty IFD1 is mapped to it so that the
            // link after the first directory stays 0.
            const Written w = WriteAsTiff(ifd0, big, ifd1->IsEmpty() ? ContainerNode::ptr_t() : ifd1);
            ASSERT_GT(w.entries, 3);
            if (!ifd1->GetData("JPEGInterchangeFormatArray")->IsEmpty()) {
                EXPECT_FALSE(
                    ReadTree(w.bytes)->FindByPath("/TMP/IFD1")->GetData("JPEGInterchangeFormatArray")->IsEmpty());
            }
            const QStringList files = SaveAsTiffAndJpeg(dir, QString("w%1").arg(n++), w.bytes);
            ASSERT_EQ(files.size(), 2);
            for (const QString& file : files) {
                SCOPED_TRACE(file.toStdString());
                QSet<QByteArray> paths;
                // Asks for more than ten compared tags, so a file in which little or nothing was
                // recognised can't pass as a match.
                EXPECT_GT(CompareWithExiftool(file, &paths), 10);
                EXPECT_TRUE(paths.contains("/EXIF"));
            }
            // Our reader gives the source's values back: every node the
            // tables write, rationals within their tolerance.
            const auto back = ReadTree(w.bytes);
            for (const char* path : {"/TMP/IFD0", "/EXIF", "/GPS"}) {
                const auto src = QByteArray(path) == "/TMP/IFD0" ? ifd0 : original->FindByPath(path);
                const auto dst = back->FindByPath(path);
                for (const auto& node : src->data) {
                    const auto copy = dst->GetData(node->name);
                    if (copy->IsEmpty())
                        continue; // not in the directory's table
                    // Fatal, because the loop below reads both nodes by the same index and would
                    // compare values that have no counterpart.
                    ASSERT_EQ(copy->ValueCount(), node->ValueCount()) << path << " " << node->name.toStdString();
                    for (int i = 0; i < node->ValueCount(); ++i) {
                        const QVariant a = node->ValueAt(i);
                        const QVariant b = copy->ValueAt(i);
                        if (a.type() == QVariant::Double && std::isfinite(a.toDouble())) {
                            // A millionth of the value, but at least the smallest step of a 31-bit
                            // denominator, about 4.7e-10. The floor matters for values below
                            // roughly 4.7e-4; a tiny one such as 1e-12 comes back as 0 and still
                            // passes.
                            const double tol = std::max(std::fabs(a.toDouble()) / 1e6, 1.0 / 2147483647.0);
                            EXPECT_NEAR(b.toDouble(), a.toDouble(), tol) << node->name.toStdString();
                        } else if (a.type() == QVariant::Double) {
                            EXPECT_EQ(b.toDouble(), a.toDouble()) << node->name.toStdString();
                        } else {
                            // Text and raw bytes are both compared: bytes that are not valid UTF-8
                            // can turn into the same replacement characters as text and yet
                            // differ.
                            EXPECT_EQ(b.toString(), a.toString()) << node->name.toStdString();
                            EXPECT_EQ(b.toByteArray(), a.toByteArray()) << node->name.toStdString();
                        }
                    }
                }
            }
        }
    }
}

// Values outside their entries start on word boundaries, as TIFF asks:
// values of odd sizes one after the other, an odd-sized thumbnail, child
// blocks behind odd values and a second directory behind the first. Every
// offset the writer lists is even, our reader gets the values back, and
// exiftool's validation finds no odd offset and no entries out of order in
// the block as a TIFF file and as a JPEG APP1 segment; the sample trees are checked the same way.
TEST(IfdWriter, ValuesStartOnWordBoundaries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An odd-sized JPEG thumbnail: a real stream with one byte behind its end.
    QByteArray thumbnail;
    {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        QBuffer b(&thumbnail);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&b, "JPEG"));
    }
    // The encoder's size may be even or odd. A byte behind the end of the image makes it odd, and
    // it must come back with the rest when the thumbnail is read.
    if (thumbnail.size() % 2 == 0)
        thumbnail.append('\0');

    // The hand-made tree: values of odd sizes one after the other, children
    // behind them, an odd-sized thumbnail in the second directory.
    const QString handMade = "odd values, children and thumbnail";
    // Nine entries, children included, put the value area at 122. Make takes 5 bytes up to 127, so
    // Model has to start at 128 after one byte of padding. "odd" has 3 bytes and stays in its
    // entry, and the resolutions in between show whether numbers behind odd text are placed
    // correctly.
    auto ifd0 = Container("IFD0", {Node("Make", {QByteArray("Abcde")}), Node("Model", {QByteArray("Model-7")}),
                                   Node("XResolution", {72.0}), Node("Software", {QByteArray("odd")}),
                                   Node("YResolution", {300.0}), Node("Artist", {QByteArray("Someone")})});
    ifd0->AddContainer(Container("SubIFD0", {Node("ImageWidth", {32u}), Node("Software", {QByteArray("sub")})}));
    auto exif = Container("EXIF", {Node("UserComment", {QByteArray("ASCII\0\0\0odd", 11)}),
                                   Node("ExposureTime", {0.008}), Node("FNumber", {2.8})});
    exif->AddContainer(Container("Interoperability", {Node("InteroperabilityIndex", {QByteArray("R98\0", 4)})}));
    ifd0->AddContainer(exif);
    ifd0->AddContainer(
        Container("GPS", {Node("GPSLatitudeRef", {QByteArray("N\0", 2)}),
                          Node("GPSMapDatum", {QByteArray("WGS-84\0", 7)}), Node("GPSLatitude", {51.0, 30.0, 26.64})}));
    auto ifd1 = Container("IFD1", {Node("Compression", {6}), Node("Make", {QByteArray("three")}),
                                   Node("JPEGInterchangeFormatArray", {thumbnail}), Node("XResolution", {72.0})});
    // A label with the first and second directory; a null second means there is none. The label
    // also tells the hand-made tree, whose values are known, from the sample trees.
    std::vector<std::pair<QString, std::pair<ContainerNode::ptr_t, ContainerNode::ptr_t>>> trees;
    trees.push_back({handMade, {ifd0, ifd1}});
    // Trees of sample files, written as the JPEG writer gives them.
    for (const QString& source : {ZorpaTest::CorpusDir() + "/pillow/images/flower.jpg",
                                  ZorpaTest::CorpusDir() + "/libtiff/custom_dir_EXIF_GPS.tiff",
                                  ZorpaTest::CorpusDir() + "/image-tiff/libtiffpic/pc260001.tif"}) {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << source.toStdString();
        QByteArray bytes = f.readAll();
        if (bytes.startsWith("\xFF\xD8"))
            bytes = ExifPayloadOfJpeg(bytes);
        const auto original = ReadTree(bytes);
        auto first = original->FindByPath("/TMP/IFD0");
        first->containers.clear();
        for (const char* name : {"EXIF", "GPS"}) {
            const auto child = original->GetContainer(name);
            if (!child->IsEmpty())
                first->AddContainer(child);
        }
        const auto second = original->FindByPath("/TMP/IFD1");
        trees.push_back({source, {first, second->IsEmpty() ? ContainerNode::ptr_t() : second}});
    }

    int n = 0;
    for (const auto& [what, tree] : trees) {
        for (const bool big : {false, true}) {
            SCOPED_TRACE((what + (big ? " MM" : " II")).toStdString());
            const Written w = WriteAsTiff(tree.first, big, tree.second);
            ASSERT_GT(w.entries, 0);
            // An even total size is needed, not just tidy: WriteAsTiff starts the second directory
            // at the end of the first block, so an odd end would put it on an odd position.
            EXPECT_EQ(w.bytes.size() % 2, 0);
            // Every listed offset field, the JPEG thumbnail's included, holds
            // an even position; so does the second directory's.
            for (uint32_t at : w.offsets)
                EXPECT_EQ(U32At(w.bytes, at, big) % 2, 0u) << "field at " << at;
            EXPECT_EQ(U32At(w.bytes, w.nextField, big) % 2, 0u);

            const auto back = ReadTree(w.bytes);
            if (tree.second) {
                const QByteArray jpeg = tree.second->GetData("JPEGInterchangeFormatArray")->ValueAt(0).toByteArray();
                EXPECT_EQ(
                    back->FindByPath("/TMP/IFD1")->GetData("JPEGInterchangeFormatArray")->ValueAt(0).toByteArray(),
                    jpeg);
            }
            if (what == handMade) {
                // The padding byte behind an odd value must not be part of its count, or it would
                // show up at the end of this text.
                EXPECT_EQ(back->FindByPath("/TMP/IFD0")->GetData("Model")->ValueAt(0).toString(), "Model-7");
                EXPECT_EQ(back->FindByPath("/TMP/IFD0/SubIFD0")->GetData("Software")->ValueAt(0).toString(), "sub");
                EXPECT_DOUBLE_EQ(back->FindByPath("/EXIF")->GetData("FNumber")->ValueAt(0).toDouble(), 2.8);
                EXPECT_EQ(back->FindByPath("/GPS")->GetData("GPSMapDatum")->ValueAt(0).toString(), "WGS-84");
            }

            const QStringList files = SaveAsTiffAndJpeg(dir, QString("a%1").arg(n++), w.bytes);
            ASSERT_EQ(files.size(), 2);
            for (const QString& file : files) {
                SCOPED_TRACE(file.toStdString());
                QString error;
                const QStringList warnings = ExiftoolWarnings(file, &error);
                // An empty warning list also results when the tool can't run. Asking for the bare
                // validation value, which must not be empty, proves that exiftool really looked at
                // the file.
                ASSERT_FALSE(RunTool("exiftool", {"-validate", "-s3", file}, &error).isEmpty())
                    << "exiftool gave no validation: " << error.toStdString();
                // Other warnings are tolerated, as sample trees can bring their own; the two kinds
                // rejected here concern placement and order, which are the writer's work.
                for (const QString& warning : warnings) {
                    EXPECT_FALSE(warning.contains("odd", Qt::CaseInsensitive)) << warning.toStdString();
                    EXPECT_FALSE(warning.contains("out of order", Qt::CaseInsensitive)) << warning.toStdString();
                }
            }
        }
    }
}
