// The WebP EXIF block: reading blocks of both byte orders (built here entry
// by entry) into the tree, the decoded flash and ISO containers, the GPS and
// interoperability branches, damaged blocks that must keep what came before
// the damage, and the writer's layout, number packing and value search,
// with exiftool reading the written blocks as the independent oracle.
#include "WebpTestUtil.h"

#include "fileformat/metadata/MetaDataTransfer.h"
#include "fileformat/webp/WebpExif.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

// One directory entry as a test states it. The count is in units of the type, not bytes (one
// rational is 8 bytes), and nothing ties it to the value's length, so a test can give a count that
// does not match the data.
struct Entry
{
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    QByteArray value; // in the block's byte order
};

// Builds blocks in the byte order given to the constructor. Numbers inside an Entry must come from
// U16 and U32 of the same object, because Block copies the value bytes as they are and converts
// only the tag, type, count and offsets.
class Bytes
{
public:
    explicit Bytes(bool big) : big_(big) {}
    // The cast to char keeps the low 8 bits. 0x0112 becomes 01 12 in a big-endian block and 12 01
    // in a little-endian one.
    QByteArray U16(std::initializer_list<uint16_t> v) const
    {
        QByteArray b;
        for (uint16_t x : v) {
            if (big_) {
                b.append(char(x >> 8));
                b.append(char(x));
            } else {
                b.append(char(x));
                b.append(char(x >> 8));
            }
        }
        return b;
    }
    QByteArray U32(std::initializer_list<uint32_t> v) const
    {
        QByteArray b;
        for (uint32_t x : v)
            for (int i = 0; i < 4; ++i)
                b.append(char(big_ ? (x >> (24 - 8 * i)) : (x >> (8 * i))));
        return b;
    }

    // Bytes between the header and IFD0 (writers may leave room there).
    int gap = 0;

    // A whole block: IFD0 at 8 + gap, then the EXIF, GPS and interoperability
    // directories (each only when given), each followed by its values. The
    // pointer entries are added to IFD0 (EXIF, GPS) and to the EXIF
    // directory (interoperability).
    QByteArray Block(std::vector<Entry> ifd0, std::vector<Entry> exif = {}, std::vector<Entry> gps = {},
                     std::vector<Entry> interop = {}) const
    {
        QByteArray out = big_ ? QByteArray("MM") : QByteArray("II");
        out += U16({42});
        // The header is 8 bytes: two for the byte order, two for 42 and four for this offset. All
        // offsets in the block count from the first of them.
        out += U32({uint32_t(8 + gap)});
        out += QByteArray(gap, '\0');
        // The interoperability pointer is stored in the EXIF directory, so giving only
        // interoperability entries still creates an EXIF directory to hold it.
        const bool hasExif = !exif.empty() || !interop.empty();
        // The pointers go in as 0 and are filled in later, since a directory's place is known only
        // once everything before it has been written. They must be added before writeDir, as each
        // further entry moves the values by 12 bytes.
        if (hasExif)
            ifd0.push_back({0x8769, 4, 1, U32({0})});
        if (!gps.empty())
            ifd0.push_back({0x8825, 4, 1, U32({0})});
        if (!interop.empty())
            exif.push_back({0xA005, 4, 1, U32({0})});
        std::vector<int> at0, atExif;
        writeDir(out, ifd0, &at0);
        const int exifAt = out.size();
        if (hasExif)
            writeDir(out, exif, &atExif);
        const int gpsAt = out.size();
        if (!gps.empty())
            writeDir(out, gps, nullptr);
        const int interopAt = out.size();
        if (!interop.empty())
            writeDir(out, interop, nullptr);
        // The value field starts 8 bytes into an entry, after tag (2), type (2) and count (4).
        // Four bytes replace four bytes, so the offsets already written stay right.
        auto patch = [&](int entryAt, uint32_t value) { out.replace(entryAt + 8, 4, U32({value})); };
        for (size_t i = 0; i < ifd0.size(); ++i) {
            // The second condition leaves a pointer entry supplied by the test itself untouched
            // when no such directory was built. The damaged-block test uses this to plant an
            // offset far outside the block.
            if (ifd0[i].tag == 0x8769 && hasExif)
                patch(at0[i], uint32_t(exifAt));
            if (ifd0[i].tag == 0x8825 && !gps.empty())
                patch(at0[i], uint32_t(gpsAt));
        }
        for (size_t i = 0; i < exif.size(); ++i)
            if (exif[i].tag == 0xA005 && !interop.empty())
                patch(atExif[i], uint32_t(interopAt));
        return out;
    }

private:
    // Appends one directory: a 2-byte count, 12 bytes for each entry, a 4-byte link to the next
    // directory, then the values too long for their entries. When asked, it records where each
    // entry begins so that Block can patch it.
    void writeDir(QByteArray& out, const std::vector<Entry>& entries, std::vector<int>* at) const
    {
        const int start = out.size();
        out += U16({uint16_t(entries.size())});
        // Where the long values will begin. For a directory at 8 with two entries this is 8 + 2 +
        // 24 + 4 = 38. It is an offset into the whole block because out already holds the header.
        int valueAt = start + 2 + 12 * int(entries.size()) + 4;
        QByteArray values;
        for (const Entry& e : entries) {
            if (at)
                at->push_back(out.size());
            out += U16({e.tag, e.type});
            out += U32({e.count});
            // Up to 4 bytes are stored in the entry itself, at the left and filled up with zeros.
            // Longer values leave an offset here and are collected in values, one after another
            // with no alignment, so an offset can be odd.
            if (e.value.size() <= 4) {
                out += e.value;
                out += QByteArray(4 - e.value.size(), '\0');
            } else {
                out += U32({uint32_t(valueAt + values.size())});
                values += e.value;
            }
        }
        // A link of 0 ends the chain: no further directory follows this one.
        out += U32({0});
        out += values;
    }
    bool big_;
};

ContainerNode::ptr_t Read(const QByteArray& b)
{
    return ReadExifBlock(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
}

// The calls are chained without null checks, so the tree must answer a missing path or key with
// something that can be dereferenced. The damaged blocks that read as nothing depend on that.
QVariant Value(const ContainerNode::ptr_t& root, const char* path, const char* key)
{
    return root->FindByPath(path)->GetData(key)->ValueAt(0);
}

// A block with one of everything, in either byte order.
QByteArray Sample(bool big)
{
    const Bytes b(big);
    // A literal converted straight to QByteArray ends at its first 0, so "Cam\0" is stored as 3
    // bytes and the entry's zero filling supplies the terminator that count 4 includes.
    // Out-of-line values get no filling, which is why ModelXYZ passes its length of 9.
    return b.Block(
        {
            {0x010F, 2, 4, "Cam\0"},                     // Make, fits in the entry
            {0x0110, 2, 9, QByteArray("ModelXYZ\0", 9)}, // Model, out of line
            {0x0131, 2, 6, "Tool 1"},                    // Software without its 0
            {0x011A, 5, 1, b.U32({300, 1})},             // XResolution
            {0x0128, 3, 1, b.U16({2}) + b.U16({0})},     // ResolutionUnit
            {0x0112, 3, 1, b.U16({6}) + b.U16({0})},     // Orientation
            {0xC4A5, 7, 3, "abc"},                       // unknown tag
        },
        {
            {0x829A, 5, 1, b.U32({1, 250})},                          // ExposureTime
            {0x9204, 10, 1, b.U32({uint32_t(-5), 4})},                // ExposureBiasValue
            {0x8827, 3, 2, b.U16({100, 200})},                        // ISO
            {0x9209, 3, 1, b.U16({0x59}) + b.U16({0})},               // Flash
            {0x9003, 2, 20, QByteArray("2020:01:02 03:04:05\0", 20)}, // DateTimeOriginal
            {0x9214, 3, 4, b.U16({1, 2, 3, 4})},                      // SubjectArea (list)
            {0x0131, 2, 7, QByteArray("Second\0", 7)},                // Software again
            {0x920A, 5, 1, b.U32({7, 0})},                            // FocalLength n/0
            {0x9202, 5, 1, b.U32({0, 0})},                            // ApertureValue 0/0
        },
        {
            {0x0001, 2, 2, "N\0"},
            {0x0002, 5, 3, b.U32({52, 1, 30, 1, 0, 1})},
        },
        {
            {0x0001, 2, 4, "R98\0"},
        });
}

} // namespace

TEST(WebpExifRead, BothByteOrdersGiveTheSameTree)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        const ContainerNode::ptr_t root = Read(Sample(big));
        EXPECT_EQ(root->name, QByteArray("/"));
        EXPECT_EQ(Value(root, "EXIF", "Make").toString(), "Cam");
        EXPECT_EQ(Value(root, "STD", "Make").toString(), "Cam");
        EXPECT_EQ(Value(root, "STD", "Model").toString(), "ModelXYZ");
        EXPECT_EQ(Value(root, "EXIF", "Software").toString(), "Second") << "a later entry replaces in EXIF";
        EXPECT_EQ(Value(root, "STD", "Software").toString(), "Tool 1") << "the first one stays in STD";
        EXPECT_EQ(Value(root, "STD", "XResolution").toDouble(), 300.0);
        EXPECT_EQ(Value(root, "STD", "ResolutionUnit").toInt(), 2);
        EXPECT_EQ(Value(root, "EXIF", "Orientation").toInt(), 6);
        EXPECT_TRUE(root->GetContainer("STD")->GetData("Orientation")->IsEmpty());
        EXPECT_EQ(Value(root, "EXIF", "tag:c4a5").toByteArray(), QByteArray("abc"));
        // 1/250 = 0.004. In the next line the signed rational stores -5 as a 32-bit pattern over
        // 4, which has to be read as signed to give -1.25.
        EXPECT_DOUBLE_EQ(Value(root, "EXIF", "ExposureTime").toDouble(), 0.004);
        EXPECT_DOUBLE_EQ(Value(root, "EXIF", "ExposureBiasValue").toDouble(), -1.25);
        EXPECT_EQ(Value(root, "STD", "CreationDate").toString(), "2020:01:02 03:04:05");
        EXPECT_EQ(Value(root, "EXIF", "SubjectArea").toList(), QVariantList({1, 2, 3, 4}));
        // A zero denominator is not an error: 7/0 reads as infinity and 0/0 as not-a-number.
        EXPECT_TRUE(std::isinf(Value(root, "EXIF", "FocalLength").toDouble()));
        EXPECT_TRUE(std::isnan(Value(root, "EXIF", "ApertureValue").toDouble()));
        // ISO and flash only in their decoded containers.
        EXPECT_TRUE(root->GetContainer("EXIF")->GetData("PhotographicSensitivity")->IsEmpty());
        EXPECT_EQ(Value(root, "EXIF/PhotographicSensitivity", "ISO Speed").toInt(), 100);
        EXPECT_EQ(Value(root, "EXIF/PhotographicSensitivity", "ISO Latitude").toInt(), 200);
        EXPECT_TRUE(root->GetContainer("EXIF")->GetData("Flash")->IsEmpty());
        // 0x59 is 0101 1001 in binary. Bit 0 is set (fired), bits 1-2 are 0 (return), bits 3-4 are
        // 3 (auto mode), bit 5 is clear (function) and bit 6 is set (red-eye). The keys include
        // the colon and the space after it.
        const std::vector<std::pair<const char*, const char*>> flash = {{"Fired: ", "True"},
                                                                        {"Return: ", "0"},
                                                                        {"Mode: ", "Auto"},
                                                                        {"Function: ", "False"},
                                                                        {"RedEyeMode: ", "True"}};
        for (const auto& f : flash)
            EXPECT_EQ(Value(root, "EXIF/Flash", f.first).toString(), QString::fromLatin1(f.second)) << f.first;
        EXPECT_EQ(Value(root, "GPS", "GPSLatitudeRef").toString(), "N");
        // The three rationals stay a list of degrees, minutes and seconds and are not merged into
        // one number.
        EXPECT_EQ(Value(root, "GPS", "GPSLatitude").toList(), QVariantList({52.0, 30.0, 0.0}));
        EXPECT_EQ(Value(root, "EXIF/Interoperability", "InteroperabilityIndex").toString(), "R98");
    }
}

TEST(WebpExifRead, LeadingMarkerIsPassedOver)
{
    const QByteArray plain = Sample(false);
    // Offsets count from the byte-order mark and not from the start of the buffer. Model lies
    // outside its entry and GPS is reached by a pointer, so both would be misread if the 6 or 2
    // bytes in front were counted in.
    for (const QByteArray& prefix : {QByteArray("Exif\0\0", 6), QByteArray("xx")}) {
        const ContainerNode::ptr_t root = Read(prefix + plain);
        EXPECT_EQ(Value(root, "STD", "Model").toString(), "ModelXYZ");
        EXPECT_EQ(Value(root, "GPS", "GPSLatitudeRef").toString(), "N");
    }
}

// IFD0 is read where the header says, not only right after it (exiftool
// leaves 8 bytes there).
TEST(WebpExifRead, TheFirstDirectoryIsWhereTheHeaderPutsIt)
{
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        Bytes b(big);
        b.gap = 8;
        const QByteArray block =
            b.Block({{0x010F, 2, 4, "Cam\0"}, {0x0110, 2, 9, QByteArray("ModelXYZ\0", 9)}},
                    {{0x8827, 3, 1, b.U16({400})}, {0x9003, 2, 20, QByteArray("2026:07:14 18:45:12\0", 20)}});
        // Checks the builder first: 8 + gap = 16. With an offset of 8 the rest would pass without
        // testing the jump.
        ASSERT_EQ(block.mid(4, 4), b.U32({16}));
        const ContainerNode::ptr_t root = Read(block);
        EXPECT_EQ(Value(root, "STD", "Make").toString(), "Cam");
        EXPECT_EQ(Value(root, "EXIF", "Model").toString(), "ModelXYZ");
        EXPECT_EQ(Value(root, "STD", "CreationDate").toString(), "2026:07:14 18:45:12");
        EXPECT_EQ(root->FindByPath("EXIF/PhotographicSensitivity")->GetData("ISO Speed")->ValueAt(0).toInt(), 400);
    }
}

TEST(WebpExifRead, AsciiValues)
{
    const Bytes b(false);
    const ContainerNode::ptr_t root = Read(b.Block({
        {0x010E, 2, 0, ""},                            // ImageDescription, count 0
        {0x010F, 2, 3, "ab\0"},                        // in the entry
        {0x0110, 2, 8, QByteArray("xy\0zw\0\0\0", 8)}, // up to the first 0
        {0x8298, 2, 5, "(c)Me"},                       // no 0 at the end: all bytes
        {0x013B, 2, 3, QByteArray("\xe9t\xe9", 3)},    // Latin-1
    }));
    EXPECT_EQ(Value(root, "EXIF", "ImageDescription").toString(), "");
    EXPECT_EQ(Value(root, "EXIF", "Make").toString(), "ab");
    EXPECT_EQ(Value(root, "EXIF", "Model").toString(), "xy");
    EXPECT_EQ(Value(root, "EXIF", "Copyright").toString(), "(c)Me");
    // Byte E9 is é in Latin-1 and C3 A9 in UTF-8. Read as UTF-8, the stored bytes would not be
    // valid text.
    EXPECT_EQ(Value(root, "STD", "Author").toString(), QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
}

TEST(WebpExifRead, TagNames)
{
    EXPECT_EQ(ExifTagName(0xC4A5), QByteArray("tag:c4a5"));
    // The number is filled up to four hex digits. Tag 1 has names in the GPS and interoperability
    // directories, as the sample block shows, but this lookup does not use them.
    EXPECT_EQ(ExifTagName(0x1), QByteArray("tag:0001"));
    int count = 0;
    const ExifTagRow* rows = WebpExifTagTable(count);
    // Adding or removing a table row means changing this number too.
    EXPECT_EQ(count, 116);
    // Strictly less rules out a tag listed twice as well as a wrong order.
    for (int i = 1; i < count; ++i)
        EXPECT_LT(rows[i - 1].tag, rows[i].tag) << rows[i].name;
    EXPECT_STREQ(GpsTagTableName(30), "GPSDifferential");
    EXPECT_EQ(GpsTagTableName(31), nullptr);
}

// Damaged blocks: what comes before the damage stays, nothing is read
// outside the block, and no count makes a large allocation.
TEST(WebpExifRead, DamagedBlocksKeepWhatCameBefore)
{
    const Bytes b(false);
    const QByteArray good = Sample(false);
    struct Case
    {
        const char* name;
        QByteArray block;
        const char* keptMake; // "" when the block reads as nothing
        bool keptExposure;
    };
    QByteArray exifPastEnd = b.Block({{0x010F, 2, 4, "Cam\0"}, {0x8769, 4, 1, b.U32({0x7FFFFFF0})}});
    // The builder writes a correct offset for the value, so only the count is wrong: it claims
    // almost 4 GiB of text where 8 bytes follow.
    QByteArray valuePastEnd = b.Block({{0x010F, 2, 4, "Cam\0"}, {0x0110, 2, 0xFFFFFFF0u, "ModelXYZ\0"}});
    // 0x40000000 values of 4 bytes are exactly 2^32 bytes, which becomes 0 in 32-bit arithmetic. A
    // length check done in 32 bits would let this entry through.
    QByteArray hugeList = b.Block({{0x010F, 2, 4, "Cam\0"}, {0x0111, 4, 0x40000000u, b.U32({0, 0})}});
    // These values are really in the block, 70000 * 2 = 140000 bytes, so unlike the two rows above
    // this one does not point past the end.
    QByteArray manyShorts = b.Block({{0x010F, 2, 4, "Cam\0"}, {0x0111, 3, 70000, QByteArray(140000, '\1')}});
    QByteArray countTooBig = good;
    // Byte 8 is the low byte of IFD0's count in this byte order. The sample has 9 entries there,
    // so the count becomes 255, and 255 * 12 = 3060 bytes is far more than the block holds.
    countTooBig[8] = char(0xFF); // IFD0 claims 255 + 256 * n entries
    QByteArray exifCountTooBig = Sample(false);
    // Finds the EXIF directory through its pointer. Entries start at 10, the pointer is the eighth
    // after the sample's seven own ones, and its value is 8 bytes in. Two bytes of the offset are
    // enough for so small a block. Adding an IFD0 entry to Sample means changing the 7.
    const int exifAt =
        int(uint8_t(exifCountTooBig[10 + 12 * 7 + 8])) | (int(uint8_t(exifCountTooBig[10 + 12 * 7 + 9])) << 8);
    // Sets the high byte of the count, turning 10 entries (0x000A) into 0x7F0A = 32522.
    exifCountTooBig[exifAt + 1] = char(0x7F);
    // A directory has to fit as a whole: the block cut to 40 bytes still contains the complete
    // Make entry, yet nothing is read from it. A single bad value or a bad branch costs only
    // itself, so Make survives those rows.
    const std::vector<Case> cases = {
        {"empty", QByteArray(), "", false},
        {"one byte", QByteArray("I"), "", false},
        {"no byte order", QByteArray(40, 'x'), "", false},
        {"header only", QByteArray("II*\0\x08\0\0\0", 8), "", false},
        {"not 42", QByteArray("II+\0\x08\0\0\0\0\0\0\0", 12), "", false},
        {"IFD0 inside the header", QByteArray("II*\0\x04\0\0\0\0\0\0\0\0\0", 14), "", false},
        {"IFD0 count past end", countTooBig, "", false},
        {"truncated in IFD0", good.left(40), "", false},
        {"EXIF directory past end", exifPastEnd, "Cam", false},
        {"EXIF count past end", exifCountTooBig, "Cam", false},
        {"value past end", valuePastEnd, "Cam", false},
        {"huge list", hugeList, "Cam", false},
        {"more than 65536 shorts", manyShorts, "Cam", false},
        {"cut before the GPS values", good.left(good.size() - 20), "Cam", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContainerNode::ptr_t root = Read(c.block);
        ASSERT_TRUE(root);
        EXPECT_EQ(Value(root, "STD", "Make").toString(), QString::fromLatin1(c.keptMake));
        EXPECT_EQ(!root->FindByPath("EXIF")->GetData("ExposureTime")->IsEmpty(), c.keptExposure);
        // Both branches exist with their names even when the block gave nothing to put in them.
        EXPECT_FALSE(root->GetContainer("STD")->name.isEmpty());
        EXPECT_FALSE(root->GetContainer("EXIF")->name.isEmpty());
        if (QByteArray(c.name) == "value past end" || QByteArray(c.name) == "huge list") {
            // The damaged entry is left out altogether, not kept with part of its value. The first
            // letter of the case name tells which tag was damaged.
            EXPECT_TRUE(root->FindByPath("EXIF")->GetData(c.name[0] == 'v' ? "Model" : "StripOffsets")->IsEmpty());
        }
    }
}
