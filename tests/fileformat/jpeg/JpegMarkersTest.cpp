// The metadata markers on reading: hand-made APP1, APP2, APP13 and COM
// segments spliced into a small JPEG, read through the marker processors,
// and what lands in the stores, the metadata tree, the profile and the
// resolution. The damaged cases check that a processor stays inside its
// marker (the image behind must still decode to djpeg's pixels).
#include "JpegTestSupport.h"

#include "common/TestPaths.h"
#include "fileformat/jpeg/JpegFileStruct.h"
#include "fileformat/metadata/TagsFileStruct.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;
using namespace JpegTest;

namespace {

// A JPEG straight from the writer: SOI, JFIF (with the given density),
// tables, frame, scan; no other marker.
QByteArray PlainJpeg(int width, int height, int densityUnit = 1, int xDensity = 72, int yDensity = 72)
{
    // PlanePixels gives packed RGB, three bytes per pixel and no row padding; the row arithmetic
    // in the scanline loop depends on that.
    const PixelPlane plane = PatternPlane(Zorpa::DataStorage::kColorsRGB, width, height, 1);
    const Image px = PlanePixels(plane, 0x1C);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    JpegFileStruct s(&buffer);
    jpeg_compress_struct& c = s.CompressInfo();
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The input description comes before the defaults and the densities after them: libjpeg
    // derives its defaults from in_color_space and sets the density fields itself, so densities
    // set earlier would be lost.
    s.SetDefaults();
    c.density_unit = UINT8(densityUnit);
    c.X_density = UINT16(xDensity);
    c.Y_density = UINT16(yDensity);
    s.SetQuality(80);
    s.StartCompress(true);
    for (int y = 0; y < height; ++y) {
        // libjpeg takes non-const row pointers although it only reads them when compressing, hence
        // the cast. At width 8, row 2 starts at byte 2 * 8 * 3 = 48.
        auto* row = const_cast<uint8_t*>(px.pixels.data() + size_t(y) * size_t(width) * 3);
        s.WriteScanlines(&row, 1);
    }
    // The end of the stream reaches the buffer only here, so bytes must not be returned before
    // this call.
    s.FinishCompress();
    return bytes;
}

// High byte first: 34665 (0x8769) becomes 87 69. Bits above the lower 16 are dropped. Building
// from single chars keeps zero bytes, which a C string would end at.
QByteArray Be16(int v) { return QByteArray(1, char(v >> 8)) + QByteArray(1, char(v & 0xFF)); }

QByteArray Be32(uint32_t v) { return Be16(int(v >> 16)) + Be16(int(v & 0xFFFF)); }

// A TIFF block with IFD0 from the container (big-endian), as an Exif APP1
// payload carries it after "Exif\0\0".
QByteArray Tiff(const ContainerNode::ptr_t& ifd0)
{
    // The tiny picture only gives JpegFileStruct something to open; none of its bytes reach the
    // returned block.
    QByteArray jpegBytes = PlainJpeg(8, 8);
    QBuffer in(&jpegBytes);
    in.open(QIODevice::ReadOnly);
    JpegFileStruct any(&in, 0); // only for its byte order and writer
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::ReadWrite);
    BaseReadWrite target(&buffer, BaseReadWrite::BigEndian);
    // The null second container means no IFD1, so the block carries no thumbnail.
    any.WriteExifTiff(ifd0, ContainerNode::ptr_t(), target);
    return out;
}

// The explicit length 6 keeps both zero bytes; without it the array would end after "Exif". An
// empty tiff gives a payload of exactly those six bytes.
QByteArray App1Exif(const QByteArray& tiff) { return Segment(0xE1, QByteArray("Exif\0\0", 6) + tiff); }

QByteArray IccSegment(int sequence, int count, const QByteArray& piece)
{
    // Length 12 includes the identifier's zero byte. Sequence and count take one byte each and go
    // in unchecked, so a case can pass 0 or a number above the count.
    return Segment(0xE2, QByteArray("ICC_PROFILE\0", 12) + char(sequence) + char(count) + piece);
}

// Builds one image resource: signature, id, length-prefixed name, 32-bit size, data. The name
// length is a single byte, so names must stay within 255 bytes.
QByteArray App13(int resourceId, const QByteArray& name, const QByteArray& block, bool pad = true)
{
    QByteArray p("Photoshop 3.0\0", 14);
    p += "8BIM" + Be16(resourceId);
    p += char(name.size()) + name;
    // The padding counts the length byte too: an empty name takes 1 + 1 bytes, a three-byte name
    // takes 4 and needs no pad.
    if ((name.size() + 1) & 1)
        p += '\0';
    p += Be32(uint32_t(block.size())) + block;
    // The size field holds the unpadded size: a block of 5 bytes declares 5 but takes up 6.
    if ((block.size() & 1) && pad)
        p += '\0';
    return Segment(0xED, p);
}

// Member order matters: buffer points at bytes and jpeg reads through buffer, so they must be
// destroyed in reverse order. Moving a Reading would leave the buffer pointing at the old bytes,
// which is why Read fills one in place.
struct Reading
{
    QByteArray bytes;
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<JpegFileStruct> jpeg;
    ContainerNode::ptr_t root = ContainerNode::Create();
    bool found = false;
    PixelPlane plane;
};

// Reads the markers, gathers the metadata and decodes the image.
void Read(const QByteArray& bytes, Reading& r)
{
    // The bytes are copied first because QBuffer keeps only a pointer, and callers pass
    // temporaries.
    r.bytes = bytes;
    r.buffer = std::make_unique<QBuffer>(&r.bytes);
    r.buffer->open(QIODevice::ReadOnly);
    r.jpeg = std::make_unique<JpegFileStruct>(r.buffer.get(), 0);
    // ASSERT needs a function returning void, and a failure leaves Read only, not the calling
    // test.
    ASSERT_EQ(r.jpeg->SaveMarkers(true, true), 1);
    // JFIF density is taken before the metadata, so that an EXIF resolution can replace it.
    // Decoding comes last and shows whether the stream still stands at the image data.
    r.jpeg->ReadDensity();
    r.found = r.jpeg->GatherMetadata(r.root);
    r.jpeg->ReadScanlines(r.plane, 1, false, 1, nullptr);
}

// Held without the terminating zero byte, so that one case can leave it out and another append it.
const QByteArray kXmpId("http://ns.adobe.com/xap/1.0/");

// The segments are built only when their case runs. The lambdas capture the test's locals by
// reference, so those must be declared before the table and outlive it.
struct MarkerCase
{
    const char* name;
    std::function<QByteArray()> segments;
    std::function<void(const Reading&)> check;
};

} // namespace

TEST(JpegMarkers, ProcessorsKeepWhatTheLayoutSays)
{
    const QByteArray profile = ReadFileBytes(ZorpaTest::CorpusDir() + "/icc/debian-colord/AdobeRGB1998.icc");
    // A missing file would read as empty and make the profile comparisons meaningless. The profile
    // must also fit one marker in the single-segment case: 65533 payload bytes less the 14-byte
    // ICC header leaves 65519.
    ASSERT_GT(profile.size(), 1000);
    ContainerNode::ptr_t ifdA = ContainerNode::Create("IFD0");
    ifdA->AddData(DataNode::Create("Make", QByteArray("First")));
    ContainerNode::ptr_t ifdB = ContainerNode::Create("IFD0");
    ifdB->AddData(DataNode::Create("Make", QByteArray("  Second maker  ")));
    ifdB->AddData(DataNode::Create("Orientation", 1));
    const QByteArray tiffB = Tiff(ifdB);

    const MarkerCase cases[] = {
        {"APP1 shorter than 6 bytes is skipped", [] { return Segment(0xE1, "Exif"); },
         [](const Reading& r) {
             EXPECT_TRUE(r.jpeg->Source()->exif.isEmpty());
             EXPECT_FALSE(r.found);
         }},
        {"Exif of exactly 6 bytes gives an empty store", [] { return App1Exif(QByteArray()); },
         [](const Reading& r) { EXPECT_TRUE(r.jpeg->Source()->exif.isEmpty()); }},
        {"a second Exif marker replaces the first", [&] { return App1Exif(Tiff(ifdA)) + App1Exif(tiffB); },
         [&](const Reading& r) {
             // The store holds the TIFF block alone, without the six identifier bytes.
             EXPECT_EQ(r.jpeg->Source()->exif, tiffB);
             EXPECT_EQ(r.jpeg->Make, QStringLiteral("Second maker")); // trimmed
         }},
        {"XMP identifier without its zero byte is skipped", [] { return Segment(0xE1, kXmpId); },
         [](const Reading& r) {
             EXPECT_TRUE(r.jpeg->Source()->xmp.isEmpty());
             EXPECT_TRUE(r.root->FindByPath("/XMP")->IsEmpty());
         }},
        {"XMP packet lands under /XMP XMLPacket",
         [] { return Segment(0xE1, kXmpId + '\0' + "<x:xmpmeta>packet</x:xmpmeta>"); },
         [](const Reading& r) {
             EXPECT_EQ(r.root->FindByPath("/XMP")->GetData("XMLPacket")->ValueAt(0).toByteArray(),
                       QByteArray("<x:xmpmeta>packet</x:xmpmeta>"));
             EXPECT_TRUE(r.found);
         }},
        {"ICC segments out of order are assembled by number",
         [&] {
             const int half = profile.size() / 2;
             // Segment 2 is written first, so joining in file order would give the halves swapped.
             // With an odd size the extra byte falls into the second half.
             return IccSegment(2, 2, profile.mid(half)) + IccSegment(1, 2, profile.left(half));
         },
         [&](const Reading& r) {
             ProfilePtr p;
             EXPECT_TRUE(r.jpeg->ProfileFromApp2(p));
             EXPECT_EQ(r.jpeg->ProfileBytes, profile);
             ASSERT_TRUE(p);
             EXPECT_TRUE(p->Description().contains(QLatin1String("Adobe"))) << p->Description().toStdString();
         }},
        {"ICC segments numbered 0 or above the count are dropped; the first count rules",
         [&] { return IccSegment(1, 1, profile) + IccSegment(0, 1, "zero") + IccSegment(2, 5, "beyond"); },
         [&](const Reading& r) {
             // The first segment sets the count to 1, so number 2 is out of range even though its
             // own count says 5. Sequence 1 lands in slot 0.
             ASSERT_EQ(r.jpeg->Source()->iccSegments.size(), 1u);
             EXPECT_EQ(r.jpeg->Source()->iccSegments[0], profile);
         }},
        {"a COM marker without bytes is an empty comment",
         [] { return Segment(0xFE, QByteArray()) + Segment(0xFE, "caf\xE9"); },
         [](const Reading& r) {
             const ContainerNode::ptr_t text = r.root->FindByPath("/TMP/TEXT");
             ASSERT_EQ(text->GetData("0")->ValueCount(), 1);
             EXPECT_EQ(text->GetData("0")->ValueAt(0).toString(), QString());
             // Comments are keyed by their order in the file, and the empty one still uses up "0".
             // The lone byte E9 is not valid UTF-8 and is expected to be read as Latin-1.
             EXPECT_EQ(text->GetData("1")->ValueAt(0).toString(), QString::fromUtf8("caf\xC3\xA9"));
             EXPECT_TRUE(r.found);
         }},
        {"APP13 whose first resource is not IPTC yields none",
         [] {
             // One marker: resource 0x03ED first, then a 0x0404 behind it.
             QByteArray p("Photoshop 3.0\0", 14);
             p += "8BIM" + Be16(0x03ED) + QByteArray(2, '\0') + Be32(4) + "abcd";
             // This resource is well formed, so only its place behind another one keeps it out of
             // the store.
             p += "8BIM" + Be16(0x0404) + QByteArray(2, '\0') + Be32(6) + QByteArray("\x1C\x02\x00\x00\x02\x00", 6);
             return Segment(0xED, p);
         },
         [](const Reading& r) { EXPECT_TRUE(r.jpeg->Source()->iptc.isEmpty()); }},
        {"APP13 with an odd IPTC size keeps its pad byte",
         [] { return App13(0x0404, QByteArray(), QByteArray("\x1C\x02\x00\x00\x00", 5)); },
         [](const Reading& r) { EXPECT_EQ(r.jpeg->Source()->iptc.size(), 6); }},
        {"APP13 name longer than its marker stops inside the marker",
         [] {
             QByteArray p("Photoshop 3.0\0", 14);
             // The name claims 200 bytes but 4 follow; trusting the length would run 196 bytes
             // past the marker, through the COM segment behind it.
             p += "8BIM" + Be16(0x0404) + char(200) + QByteArray(4, 'n');
             // Behind the marker: a COM that must still be read as one.
             return Segment(0xED, p) + Segment(0xFE, "after");
         },
         [](const Reading& r) {
             EXPECT_TRUE(r.jpeg->Source()->iptc.isEmpty());
             EXPECT_EQ(r.jpeg->Source()->comments, QStringList{QStringLiteral("after")});
         }},
        {"APP13 block size beyond the marker is cut to the marker",
         [] {
             QByteArray p("Photoshop 3.0\0", 14);
             // The claimed size is the largest signed 32-bit value, so adding an offset or pad to
             // it in an int would overflow. No pad byte follows the data, so 5 bytes are expected
             // here, not 6.
             p +=
                 "8BIM" + Be16(0x0404) + QByteArray(2, '\0') + Be32(0x7FFFFFFF) + QByteArray("\x1C\x02\x00\x00\x00", 5);
             return Segment(0xED, p) + Segment(0xFE, "after");
         },
         [](const Reading& r) {
             EXPECT_EQ(r.jpeg->Source()->iptc, QByteArray("\x1C\x02\x00\x00\x00", 5));
             EXPECT_EQ(r.jpeg->Source()->comments, QStringList{QStringLiteral("after")});
         }},
    };

    const QByteArray base = PlainJpeg(24, 16);
    QTemporaryDir dir;
    // djpeg decodes the file without extra segments once, and every case is compared with that
    // result.
    const Image expected = ReadPnm(RunTool("djpeg", {"-pnm", WriteFile(dir, "base.jpg", base)}).out);
    ASSERT_TRUE(expected.valid());
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reading r;
        Read(InsertAfterSoi(base, c.segments()), r);
        c.check(r);
        // The processors consumed exactly their markers: the image behind
        // decodes to the same pixels.
        EXPECT_EQ(MaxDifference(PlanePixels(r.plane, 0x1C), expected), 0);
    }
}

// Resolution: JFIF density first (dots per centimetre become unit 3), EXIF
// resolution over it when its unit is inch or centimetre, kept otherwise.
TEST(JpegMarkers, ResolutionFromJfifAndExif)
{
    struct
    {
        const char* name;
        int jfifUnit;
        int exifUnit; // 0: no EXIF
        double expectX;
        int expectUnit;
    } cases[] = {
        {"JFIF dots per cm", 2, 0, 300, 3},
        {"JFIF dots per inch", 1, 0, 300, 2},
        {"JFIF aspect only: screen resolution", 0, 0, 72, 2},
        {"EXIF inch wins over JFIF", 2, 2, 99, 2},
        {"EXIF unit 1 keeps JFIF", 2, 1, 300, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray segments;
        if (c.exifUnit) {
            ContainerNode::ptr_t ifd = ContainerNode::Create("IFD0");
            // 99 differs from both 300 and 72, so the result shows which source it came from.
            ifd->AddData(DataNode::Create("XResolution", 99.0));
            ifd->AddData(DataNode::Create("YResolution", 99.0));
            ifd->AddData(DataNode::Create("ResolutionUnit", c.exifUnit));
            segments = App1Exif(Tiff(ifd));
        }
        Reading r;
        Read(InsertAfterSoi(PlainJpeg(16, 16, c.jfifUnit, 300, 300), segments), r);
        EXPECT_DOUBLE_EQ(r.jpeg->XResolution, c.expectX);
        EXPECT_DOUBLE_EQ(r.jpeg->YResolution, c.expectX);
        EXPECT_EQ(r.jpeg->ResolutionUnit, c.expectUnit);
        r.jpeg->StoreStdInfo(r.root);
        EXPECT_DOUBLE_EQ(r.root->FindByPath("/STD")->GetData("XResolution")->ValueAt(0).toDouble(), c.expectX);
        EXPECT_EQ(r.root->FindByPath("/STD")->GetData("Width")->ValueAt(0).toUInt(), 16u);
    }
}

// An InterColorProfile in the EXIF sub-directory wins over APP2 segments.
TEST(JpegMarkers, ExifProfileWinsOverApp2)
{
    const QByteArray exifProfile = ReadFileBytes(ZorpaTest::CorpusDir() + "/icc/debian-colord/ProPhotoRGB.icc");
    const QByteArray app2Profile = ReadFileBytes(ZorpaTest::CorpusDir() + "/icc/debian-colord/AdobeRGB1998.icc");
    // By hand: the directory writer keeps InterColorProfile to IFD0, where
    // TIFF has it; cameras put it into the EXIF directory.
    // Header (8), IFD0 at 8 with one entry (18), EXIF IFD at 26 with one
    // entry (18), the profile at 44.
    QByteArray tiff = QByteArray("MM\0\x2A", 4) + Be32(8);
    tiff += Be16(1) + Be16(34665) + Be16(4) + Be32(1) + Be32(26) + Be32(0);
    // The profile is longer than the entry's four value bytes, so the entry holds its offset, 44,
    // instead of the data.
    tiff += Be16(1) + Be16(34675) + Be16(7) + Be32(uint32_t(exifProfile.size())) + Be32(44) + Be32(0);
    tiff += exifProfile;
    Reading r;
    Read(InsertAfterSoi(PlainJpeg(16, 16), App1Exif(tiff) + IccSegment(1, 1, app2Profile)), r);
    ProfilePtr p;
    // ProfileFromExif searches the tree that Read filled, so it must come after Read. The ASSERT
    // also guards the use of p below.
    ASSERT_TRUE(r.jpeg->ProfileFromExif(r.root, p));
    EXPECT_EQ(r.jpeg->ProfileBytes, exifProfile);
    EXPECT_TRUE(p->Description().contains(QLatin1String("ProPhoto"))) << p->Description().toStdString();
}
