// The directory reader on hand-built blocks: value decoding of every field
// type in both byte orders, where each directory lands in the tree, the
// tags that are handled rather than stored, chains, loops and damage that
// stops one directory but not the tree.
#include "IfdTestSupport.h"

#include "fileformat/FileFormatError.h"

#include <QDateTime>

#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

using namespace IfdTest;

TEST(IfdReader, DecodesEveryFieldTypeInBothByteOrders)
{
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        Builder b(big);
        const QByteArray floatBits = b.U32(0x40490FDB); // 3.14159274f
        QByteArray doubleBits(8, '\0');
        const double dv = -2.5e-300;
        quint64 raw;
        std::memcpy(&raw, &dv, 8);
        if (big)
            qToBigEndian(raw, doubleBits.data());
        else
            qToLittleEndian(raw, doubleBits.data());
        const uint32_t ifd = b.AddIfd({
            b.Short(256, {640}),                                             // SHORT 1 in place
            b.Short(258, {8, 16}),                                           // SHORT 2 in place
            b.Short(320, {1, 2, 65535}),                                     // SHORT 3 out of line
            {33001, 8, 3, b.Shorts({uint16_t(-5), 7, 0x8000})},              // SSHORT
            b.Long(273, {123456}),                                           // LONG 1: value and Offset
            b.Long(279, {1, 4000000000u}),                                   // LONG 2 out of line
            {33002, 9, 2, b.Longs({uint32_t(-7), 9})},                       // SLONG
            b.Rational(282, {{300, 1}, {0, 0}, {5, 0}}),                     // RATIONAL, 0/0 and 5/0
            {33003, 10, 2, b.Longs({uint32_t(-3), 2, 3, uint32_t(-4)})},     // SRATIONAL
            {33004, 11, 1, floatBits},                                       // FLOAT in place
            {33005, 11, 2, floatBits + floatBits},                           // FLOAT out of line
            {33006, 12, 1, doubleBits},                                      // DOUBLE
            Builder::Bytes(33007, 1, QByteArray("\x01\x02\x03", 3)),         // BYTE in place
            Builder::Bytes(33008, 6, QByteArray("\xFF\x80\x7F\x00\x01", 5)), // SBYTE out of line
            Builder::Bytes(33009, 7, QByteArray("0220", 4)),                 // UNDEFINED in place
            Builder::Bytes(33010, 7, QByteArray("abcdefgh", 8)),             // UNDEFINED out of line
            Builder::Bytes(271, 2, QByteArray("Hello\0", 6)),                // ASCII with its NUL
            {33011, 0, 1, b.U32(0xDEADBEEF)},                                // type 0
            Builder::Bytes(33012, 1, QByteArray()),                          // count 0 counts as 1
        });
        b.SetFirst(ifd);
        bool ok = false;
        const auto root = ReadTree(b.Bytes(), &ok);
        ASSERT_TRUE(ok);
        const auto c = root->FindByPath("/TMP/IFD0");
        ASSERT_FALSE(c->IsEmpty());
        EXPECT_EQ(c->GetAttribute("IFD").toUInt(), ifd);
        auto byId = [&](int id) { return c->FindDataByAttribute("Id", id); };

        EXPECT_EQ(byId(256)->values, QVariantList({640}));
        EXPECT_EQ(byId(256)->name, "ImageWidth");
        EXPECT_EQ(byId(258)->values, QVariantList({8, 16}));
        EXPECT_EQ(byId(320)->values, QVariantList({1, 2, 65535}));
        EXPECT_EQ(byId(33001)->values, QVariantList({-5, 7, -32768}));
        EXPECT_EQ(byId(273)->values, QVariantList({123456u}));
        EXPECT_EQ(byId(273)->GetAttribute("Offset").toUInt(), 123456u);
        EXPECT_EQ(byId(279)->values, QVariantList({1u, 4000000000u}));
        EXPECT_FALSE(byId(279)->GetAttribute("Offset").isValid());
        EXPECT_EQ(byId(33002)->values, QVariantList({-7, 9}));
        const auto rat = byId(282)->values;
        ASSERT_EQ(rat.size(), 3);
        EXPECT_EQ(rat[0].toDouble(), 300.0);
        EXPECT_EQ(rat[1].toDouble(), 0.0);
        EXPECT_TRUE(std::isinf(rat[2].toDouble()) && rat[2].toDouble() > 0);
        const auto srat = byId(33003)->values;
        ASSERT_EQ(srat.size(), 2);
        EXPECT_EQ(srat[0].toDouble(), -1.5);
        EXPECT_EQ(srat[1].toDouble(), -0.75);
        EXPECT_FLOAT_EQ(byId(33004)->ValueAt(0).toFloat(), 3.14159274f);
        EXPECT_EQ(byId(33005)->ValueCount(), 2);
        EXPECT_FLOAT_EQ(byId(33005)->ValueAt(1).toFloat(), 3.14159274f);
        EXPECT_EQ(byId(33006)->ValueAt(0).toDouble(), dv);
        EXPECT_EQ(byId(33007)->values, QVariantList({QByteArray("\x01\x02\x03", 3)}));
        EXPECT_EQ(byId(33008)->values, QVariantList({QByteArray("\xFF\x80\x7F\x00\x01", 5)}));
        EXPECT_FALSE(byId(33008)->GetAttribute("Offset").isValid()) << "SBYTE gets no Offset";
        EXPECT_EQ(byId(33009)->values, QVariantList({QByteArray("0220")}));
        EXPECT_FALSE(byId(33009)->GetAttribute("Offset").isValid());
        EXPECT_EQ(byId(33010)->values, QVariantList({QByteArray("abcdefgh")}));
        EXPECT_TRUE(byId(33010)->GetAttribute("Offset").isValid());
        EXPECT_EQ(byId(271)->values, QVariantList({QByteArray("Hello\0", 6)}));
        EXPECT_EQ(byId(271)->GetAttribute("Length").toUInt(), 6u);
        EXPECT_EQ(byId(33011)->values, QVariantList({0xDEADBEEFu}));
        EXPECT_EQ(byId(33012)->GetAttribute("Length").toUInt(), 1u);
        EXPECT_EQ(byId(33012)->ValueAt(0).toByteArray().size(), 1);
        EXPECT_EQ(byId(33012)->name, "Unknown (33012)");
        // Every stored attribute set: Id, Type, Length.
        EXPECT_EQ(byId(33001)->GetAttribute("Type").toInt(), 8);
        EXPECT_EQ(byId(33001)->GetAttribute("Length").toUInt(), 3u);
    }
}

TEST(IfdReader, HeaderWordAndMagic)
{
    struct Case
    {
        const char* what;
        QByteArray order;
        uint16_t magic;
        bool big;
    };
    const Case cases[] = {
        {"II 42", "II", 42, false},
        {"MM 42", "MM", 42, true},
        {"II 43 reads the same", "II", 43, false},
        {"MM 0xBEEF", "MM", 0xBEEF, true},
        {"any other word is big-endian", "XY", 42, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Builder b(c.big, c.magic);
        b.SetFirst(b.AddIfd({b.Long(256, {70000}), b.Short(257, {300})}));
        QByteArray bytes = b.Bytes();
        bytes.replace(0, 2, c.order);
        bool ok = false;
        const auto root = ReadTree(bytes, &ok);
        ASSERT_TRUE(ok);
        const auto ifd0 = root->FindByPath("/TMP/IFD0");
        EXPECT_EQ(ifd0->GetData("ImageWidth")->ValueAt(0).toUInt(), 70000u);
        EXPECT_EQ(ifd0->GetData("ImageLength")->ValueAt(0).toInt(), 300);
    }
}

TEST(IfdReader, ShortStreams)
{
    bool ok = true;
    auto root = ReadTree(QByteArray("II*\0\x08\0", 6), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(root->ContainerCount(), 1) << "TMP is made before the first offset fails";
    EXPECT_EQ(root->ContainerAt(0)->name, "TMP");
    EXPECT_TRUE(root->ContainerAt(0)->IsEmpty());

    ok = true;
    root = ReadTree(QByteArray("II*", 3), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(root->ContainerCount(), 0);

    ok = false;
    root = ReadTree(QByteArray("II*\0\x00\x10\0\0", 8), &ok); // IFD beyond the end
    EXPECT_TRUE(ok);
    EXPECT_TRUE(root->GetContainer("TMP")->IsEmpty());
}

TEST(IfdReader, MainChainNumberingLoopsAndEmptyDirectories)
{
    Builder b;
    const uint32_t ifd0 = b.AddIfd({b.Long(256, {10})});
    const uint32_t empty = b.AddIfd({});
    const uint32_t ifd1 = b.AddIfd({b.Long(256, {20})});
    b.SetFirst(ifd0);
    b.Patch32(Builder::NextField(ifd0, 1), empty);
    b.Patch32(Builder::NextField(empty, 0), ifd1);
    b.Patch32(Builder::NextField(ifd1, 1), ifd0); // back to IFD0
    bool ok = false;
    const auto root = ReadTree(b.Bytes(), &ok);
    ASSERT_TRUE(ok);
    const auto tmp = root->GetContainer("TMP");
    ASSERT_EQ(tmp->ContainerCount(), 2) << "the empty IFD takes no number, the loop ends";
    EXPECT_EQ(tmp->ContainerAt(0)->name, "IFD0");
    EXPECT_EQ(tmp->ContainerAt(1)->name, "IFD1");
    EXPECT_EQ(tmp->ContainerAt(1)->GetAttribute("IFD").toUInt(), ifd1);
    EXPECT_EQ(tmp->ContainerAt(1)->GetData("ImageWidth")->ValueAt(0).toUInt(), 20u);
}

TEST(IfdReader, SubDirectoriesLandWhereTheyBelong)
{
    Builder b(true);
    const uint32_t subA = b.AddIfd({b.Long(256, {1})});
    const uint32_t subB = b.AddIfd({b.Long(256, {2})});
    const uint32_t subC = b.AddIfd({b.Long(256, {3})});
    const uint32_t interop = b.AddIfd({Builder::Bytes(1, 2, QByteArray("R98\0", 4))});
    const uint32_t exifNext = b.AddIfd({b.Long(256, {99})}); // behind EXIF: never read
    const uint32_t exif = b.AddIfd({b.Rational(33434, {{1, 125}}), b.Long(40965, {interop}),
                                    Builder::Raw(37500, 7, 40, 12345), b.Long(330, {subA})},
                                   exifNext);
    const uint32_t gps2 = b.AddIfd({Builder::Bytes(1, 2, QByteArray("N\0", 2))});
    const uint32_t gps = b.AddIfd(
        {Builder::Bytes(0, 1, QByteArray("\x02\x03\x00\x00", 4)), b.Rational(2, {{51, 1}, {30, 1}, {2664, 100}})},
        gps2);
    const uint32_t kodak = b.AddIfd({b.Short(1000, {7})});
    const uint32_t priv = b.AddIfd({b.Short(0xF001, {1})});
    const QByteArray xmp = "<x:xmpmeta>packet</x:xmpmeta>";
    const QByteArray iptc("\x1C\x02\x19\x00\x03HvK", 8);
    const uint32_t ifd1 = b.AddIfd({b.Long(330, {subC}), b.Long(256, {5})});
    const uint32_t ifd0 = b.AddIfd({b.Long(256, {4}), b.Long(330, {subA, subB}), b.Long(34665, {exif}),
                                    b.Long(34853, {gps}), Builder::Bytes(700, 1, xmp), Builder::Bytes(33723, 7, iptc),
                                    b.Long(33424, {kodak}), b.Long(51071, {priv}), b.Ifd(33050, {subC}),
                                    Builder::Raw(37500, 7, 16, 777), b.Long(34310, {0}), b.Long(50740, {0})},
                                   ifd1);
    b.SetFirst(ifd0);
    bool ok = false;
    const auto root = ReadTree(b.Bytes(), &ok);
    ASSERT_TRUE(ok);

    const auto c0 = root->FindByPath("/TMP/IFD0");
    const auto c1 = root->FindByPath("/TMP/IFD1");
    // Sub-IFDs: numbered in order across the main chain; subA read first
    // under IFD0 is not read again from EXIF; subC read from IFD0's type-13
    // entry is skipped in IFD1.
    ASSERT_EQ(c0->GetContainer("SubIFD0")->GetAttribute("IFD").toUInt(), subA);
    EXPECT_EQ(c0->GetContainer("SubIFD1")->GetAttribute("IFD").toUInt(), subB);
    EXPECT_EQ(c0->GetContainer("SubIFD2")->GetAttribute("IFD").toUInt(), subC) << "a type-13 entry is a sub-IFD";
    EXPECT_TRUE(c1->GetContainer("SubIFD3")->IsEmpty());
    EXPECT_EQ(c1->ContainerCount(), 0);
    EXPECT_EQ(c0->GetContainer("KodakDCRPrivateIFD")->GetAttribute("IFD").toUInt(), kodak);
    const auto zorpa = c0->GetContainer("ZORPA");
    ASSERT_FALSE(zorpa->IsEmpty());
    EXPECT_TRUE(zorpa->attributes.isEmpty());
    EXPECT_FALSE(zorpa->GetContainer("SubIFD0")->FindDataByAttribute("Id", 0xF001)->IsEmpty());

    // Handled tags leave no node; the MakerNote of IFD0 stays as a position.
    for (int id : {330, 34665, 34853, 700, 33723, 33424, 51071, 33050, 34310, 50740})
        EXPECT_TRUE(c0->FindDataByAttribute("Id", id)->IsEmpty()) << id;
    const auto maker = c0->GetData("MakerNote");
    EXPECT_EQ(maker->values, QVariantList({777u}));
    EXPECT_EQ(maker->GetAttribute("Offset").toUInt(), 777u);
    EXPECT_EQ(maker->GetAttribute("Type").toInt(), 7);
    EXPECT_EQ(maker->GetAttribute("Length").toUInt(), 16u);

    // EXIF in root without attribute; its next IFD not read; MakerNote and
    // the pointers not stored; Interoperability inside with attribute.
    const auto ex = root->GetContainer("EXIF");
    EXPECT_TRUE(ex->attributes.isEmpty());
    EXPECT_DOUBLE_EQ(ex->GetData("ExposureTime")->ValueAt(0).toDouble(), 1.0 / 125);
    EXPECT_TRUE(ex->GetData("MakerNote")->IsEmpty());
    EXPECT_TRUE(ex->FindDataByAttribute("Id", 330)->IsEmpty());
    EXPECT_TRUE(ex->GetContainer("SubIFD0")->IsEmpty()) << "subA was read already";
    EXPECT_TRUE(ex->FindDataByAttribute("Id", 256)->IsEmpty()) << "the IFD after EXIF is not read";
    EXPECT_EQ(ex->GetContainer("Interoperability")->GetAttribute("IFD").toUInt(), interop);
    EXPECT_EQ(ex->GetContainer("Interoperability")->GetData("InteroperabilityIndex")->ValueAt(0).toByteArray(),
              QByteArray("R98\0", 4));

    // GPS: the whole chain, GPS names, version as text, no attribute.
    const auto g = root->GetContainer("GPS");
    EXPECT_TRUE(g->attributes.isEmpty());
    EXPECT_EQ(g->GetData("GPSVersionID")->ValueAt(0).toString(), "2.3.0.0");
    EXPECT_EQ(g->GetData("GPSLatitude")->ValueCount(), 3);
    EXPECT_DOUBLE_EQ(g->GetData("GPSLatitude")->ValueAt(2).toDouble(), 26.64);
    EXPECT_EQ(g->GetData("GPSLatitudeRef")->ValueAt(0).toByteArray(), QByteArray("N\0", 2));

    EXPECT_EQ(root->FindByPath("/XMP")->GetData("XMLPacket")->ValueAt(0).toByteArray(), xmp);
    EXPECT_EQ(root->FindByPath("/IPTC")->DataCount(), 1);
}

TEST(IfdReader, DamageStopsOneDirectoryOnly)
{
    Builder b;
    const uint32_t ifd1 = b.AddIfd({b.Long(256, {2})});
    const uint32_t ifd0 = b.AddIfd({b.Long(256, {1}), Builder::Raw(257, 14, 1, 0), b.Long(258, {3})}, ifd1);
    b.SetFirst(ifd0);
    bool ok = false;
    const auto root = ReadTree(b.Bytes(), &ok);
    EXPECT_TRUE(ok);
    const auto c0 = root->FindByPath("/TMP/IFD0");
    EXPECT_FALSE(c0->GetData("ImageWidth")->IsEmpty());
    EXPECT_TRUE(c0->GetData("ImageLength")->IsEmpty());
    EXPECT_TRUE(c0->GetData("BitsPerSample")->IsEmpty());
    EXPECT_TRUE(root->FindByPath("/TMP/IFD1")->IsEmpty());

    // The same damage inside EXIF leaves IFD0's later entries alone.
    Builder e;
    const uint32_t exif = e.AddIfd({e.Short(34850, {2}), Builder::Raw(34855, 200, 1, 0)});
    const uint32_t first = e.AddIfd({e.Long(34665, {exif}), e.Long(256, {9})});
    e.SetFirst(first);
    const auto root2 = ReadTree(e.Bytes(), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(root2->FindByPath("/EXIF")->DataCount(), 1);
    EXPECT_EQ(root2->FindByPath("/TMP/IFD0")->GetData("ImageWidth")->ValueAt(0).toUInt(), 9u);
}

TEST(IfdReader, ThumbnailBytesOnlyWhenInsideTheStream)
{
    const QByteArray jpeg("\xFF\xD8\xFF\xD9", 4);
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "runs past the end" : "inside");
        Builder b;
        const uint32_t at = b.Append(jpeg);
        b.SetFirst(b.AddIfd({b.Long(513, {at}), b.Long(514, {cut ? 400u : 4u})}));
        const auto c = ReadTree(b.Bytes())->FindByPath("/TMP/IFD0");
        EXPECT_EQ(c->GetData("JPEGInterchangeFormat")->GetAttribute("Offset").toUInt(), at);
        EXPECT_FALSE(c->GetData("JPEGInterchangeFormatLength")->IsEmpty());
        const auto array = c->GetData("JPEGInterchangeFormatArray");
        if (cut) {
            EXPECT_TRUE(array->IsEmpty());
        } else {
            EXPECT_EQ(array->ValueAt(0).toByteArray(), jpeg);
            EXPECT_EQ(array->GetAttribute("Type").toInt(), 0);
        }
    }
}

TEST(IfdReader, IptcStoredAsLongsIsReadAsBytes)
{
    Builder b(true);
    // Three LONGs: 12 bytes of one dataset 2:25 with 7 bytes of text.
    const QByteArray iptc("\x1C\x02\x19\x00\x07Keyword", 12);
    b.SetFirst(b.AddIfd({{33723, 4, 3, iptc}}));
    const auto root = ReadTree(b.Bytes());
    EXPECT_TRUE(root->FindByPath("/TMP/IFD0")->FindDataByAttribute("Id", 33723)->IsEmpty());
    const auto keywords = root->FindByPath("/IPTC")->FindDataByAttribute("Id", 2 * 65536 + 25);
    ASSERT_FALSE(keywords->IsEmpty());
    EXPECT_EQ(keywords->ValueAt(0).toString(), "Keyword");
}

TEST(IfdReader, EntryPositionAndRestoredPositions)
{
    Builder b;
    const uint32_t ifd = b.AddIfd({b.Short(320, {1, 2, 3}), b.Long(256, {5})});
    b.SetFirst(ifd);
    QByteArray bytes = b.Bytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TagsFileStruct s(&buffer, BaseReadWrite::LittleEndian);
    s.Seek(ifd + 2);
    auto node = DataNode::Create();
    s.ReadIfdEntry(node);
    EXPECT_EQ(s.Pos(), ifd + 2 + 12) << "an out-of-line value leaves the position after the entry";
    EXPECT_EQ(node->ValueCount(), 3);

    s.Seek(3);
    auto root = ContainerNode::Create();
    TagsFileStruct::VisitedSet visited;
    EXPECT_TRUE(s.ReadIfdChain(root, root, ifd, "IFD", visited));
    EXPECT_EQ(s.Pos(), 3);
    EXPECT_FALSE(s.ReadIfdChain(root, root, uint32_t(bytes.size() - 1), "IFD", visited)); // count cut short
    EXPECT_EQ(s.Pos(), 3);
    EXPECT_TRUE(s.ReadExifIfd(root, ifd, visited)) << "a visited offset is a normal end";
    EXPECT_EQ(s.Pos(), 3);
}

TEST(IfdReader, ByteValuesBeyondTheStreamAreBadTags)
{
    struct Case
    {
        const char* what;
        Entry entry;
        const char* error;
    };
    const Case cases[] = {
        {"bytes past the end", Builder::Raw(270, 2, 100, 8), "Bad TIFF tag!"},
        {"bytes at an offset past the end", Builder::Raw(270, 7, 10, 0x7FFFFFF0), "Bad TIFF tag!"},
        {"4 GiB of bytes", Builder::Raw(270, 1, 0xFFFFFFFF, 8), "Bad TIFF tag!"},
        {"shorts past the end", Builder::Raw(258, 3, 0x40000000, 8), "Read error!"},
        {"rationals past the end", Builder::Raw(282, 5, 0x20000000, 8), "Read error!"},
        {"doubles at an offset past the end", Builder::Raw(33006, 12, 2, 0xFFFFFFF0), "Read error!"},
        {"field type 14", Builder::Raw(256, 14, 1, 0), "Bad TIFF tag!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Builder b;
        const uint32_t ifd = b.AddIfd({c.entry});
        QByteArray bytes = b.Bytes();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TagsFileStruct s(&buffer, BaseReadWrite::LittleEndian);
        s.Seek(ifd + 2);
        try {
            s.ReadIfdEntry(DataNode::Create());
            ADD_FAILURE() << "no error";
        } catch (const FileFormatError& e) {
            EXPECT_EQ(e.Message(), QString(c.error));
        }
    }
}

// The hooks a derived file structure (the TIFF format's) overrides get the
// maker note, LeafPKTS and DNG private data positions.
TEST(IfdReader, HooksReceivePrivateDataPositions)
{
    struct Recorder : TagsFileStruct
    {
        using TagsFileStruct::TagsFileStruct;
        void ReadMakerData(const ContainerNode::ptr_t&, int64_t position, int64_t length, VisitedSet&) override
        {
            maker.append({position, length});
        }
        void ReadDngPrivateData(const ContainerNode::ptr_t& container, uint32_t first) override
        {
            dng.append({container->name, first});
        }
        QList<QPair<int64_t, int64_t>> maker;
        QList<QPair<QByteArray, uint32_t>> dng;
    };
    Builder b(true);
    const QByteArray note(40, 'n');
    const uint32_t at = b.Append(note);
    const uint32_t exif = b.AddIfd({Builder::Raw(37500, 7, 40, at)});
    b.SetFirst(b.AddIfd(
        {b.Long(34665, {exif}), Builder::Bytes(34310, 7, QByteArray(12, 'k')), Builder::Raw(50740, 1, 300, 4321)}));
    QByteArray bytes = b.Bytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Recorder r(&buffer);
    ASSERT_TRUE(r.ReadIfdTree(ContainerNode::Create()));
    ASSERT_EQ(r.maker.size(), 2);
    EXPECT_EQ(r.maker[0], qMakePair(int64_t(at), int64_t(40))) << "the EXIF maker note";
    EXPECT_EQ(r.maker[1].second, 12) << "LeafPKTS with its stored count";
    ASSERT_EQ(r.dng.size(), 1);
    EXPECT_EQ(r.dng[0], qMakePair(QByteArray("IFD0"), 4321u)) << "read as one LONG whatever its type";
}
