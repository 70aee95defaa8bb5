// The byte layout shared by every block of the native document: colour
// records, block directories with their CRC, LEB128 tile indices, the record
// primitives, the zip codecs (a whole predicted tile checked with Python's
// zlib) and plane blocks with the tile store.
#include "fileformat/native/ZorpaCodecs.h"
#include "fileformat/native/ZorpaFileStruct.h"
#include "fileformat/native/ZorpaLayers.h"
#include "fileformat/native/ZorpaPlanes.h"

#include "common/ToolRun.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "fileformat/FileFormatError.h"

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;
using DataStorage::ColorExchange;
using DataStorage::DataChannel;
using DataStorage::PixelPlane;

namespace {

// Spaces and other non-hex characters are skipped by fromHex, so a mistyped digit shortens the
// expected bytes instead of raising an error.
QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

// Copies the float in the host's byte order, so the expected records below assume a little-endian
// machine: there 0.25f gives 00 00 80 3e.
QByteArray F32(float v)
{
    QByteArray b(4, 0);
    std::memcpy(b.data(), &v, 4);
    return b;
}

// Everything a writer produces on a fresh stream.
QByteArray Written(const std::function<void(ZorpaFileStruct&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The inner scope destroys the file struct while its buffer is still open; closing the buffer
    // first would leave the struct pointing at a closed device.
    buffer.open(QIODevice::ReadWrite);
    {
        ZorpaFileStruct out(&buffer);
        write(out);
    }
    buffer.close();
    return bytes;
}

// A view over the whole of bytes, handed to read; the message of the error
// it raised, or empty.
QString ReadError(const QByteArray& bytes, const std::function<void(BlockFileStruct&)>& read)
{
    // QBuffer wants a pointer to a mutable array, hence the copy of the const argument.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // Just FileFormatError is turned into a message. Another exception escapes and fails the
    // calling test, so an empty result means that read ran to its end, or that the error carried
    // no text.
    try {
        BlockFileStruct view(&buffer, 0);
        read(view);
    } catch (const FileFormatError& e) {
        return e.Message();
    }
    return QString();
}

// --- colour records --------------------------------------------------------------

struct ColourCase
{
    const char* name;
    int model;
    // Matters for model 0 alone, where it names the single channel the value belongs to; the other
    // models leave it at 0.
    int channelId;
    // The model 0 cases have no alpha and hold one value.
    std::vector<float> values; // components, then alpha
    QByteArray bytes;          // the whole record
};

std::vector<ColourCase> ColourCases()
{
    // The first byte is the length of the whole record, itself included, and the second is the
    // model. Opaque RGB is 2 + 3 * 4 = 14 = 0x0e; a stored alpha adds 4 and gives 0x12. Alpha is
    // left out when it is 1, so opaque CMYK is 0x12 too and the model byte tells them apart. Model
    // 0 has one more byte for the channel: 3 + 4 = 7, with 0d for channel 13.
    return {
        {"rgb opaque", 2, 0, {0.25f, 0.5f, 1.0f, 1.0f}, Hex("0e02") + F32(0.25f) + F32(0.5f) + F32(1.0f)},
        {"rgb half alpha",
         2,
         0,
         {0.25f, 0.5f, 1.0f, 0.5f},
         Hex("1202") + F32(0.25f) + F32(0.5f) + F32(1.0f) + F32(0.5f)},
        {"gray", 1, 0, {0.75f, 1.0f}, Hex("0601") + F32(0.75f)},
        {"gray alpha", 1, 0, {0.75f, 0.0f}, Hex("0a01") + F32(0.75f) + F32(0.0f)},
        {"cmyk", 3, 0, {0.1f, 0.2f, 0.3f, 0.4f, 1.0f}, Hex("1203") + F32(0.1f) + F32(0.2f) + F32(0.3f) + F32(0.4f)},
        {"cmyk alpha",
         3,
         0,
         {0.1f, 0.2f, 0.3f, 0.4f, 0.25f},
         Hex("1603") + F32(0.1f) + F32(0.2f) + F32(0.3f) + F32(0.4f) + F32(0.25f)},
        {"lab", 4, 0, {0.5f, 0.25f, 0.75f, 1.0f}, Hex("0e04") + F32(0.5f) + F32(0.25f) + F32(0.75f)},
        {"channel 13", 0, 13, {0.5f}, Hex("07000d") + F32(0.5f)},
        {"channel 16", 0, 16, {0.125f}, Hex("070010") + F32(0.125f)},
    };
}

TEST(NativeColourRecord, WritesAndReadsTheBytesOfEveryModel)
{
    for (const ColourCase& c : ColourCases()) {
        SCOPED_TRACE(c.name);
        ColorExchange colour(c.model);
        colour.channelId = c.channelId;
        for (size_t i = 0; i < c.values.size(); ++i)
            colour.values[i] = c.values[i];
        int64_t reported = 0;
        // The returned count is checked against the real size because callers can build block
        // sizes from it, and a wrong one would shift what follows.
        const QByteArray bytes = Written([&](ZorpaFileStruct& out) { reported = WriteColorRecord(out, colour); });
        EXPECT_EQ(bytes.toHex(), c.bytes.toHex());
        EXPECT_EQ(reported, c.bytes.size());

        // A field after the record starts where the length byte says.
        ColorExchange read;
        uint32_t after = 0;
        // The four extra bytes read as 0xDEADBEEF in little-endian order. A reader that consumed
        // one byte too many or too few would give another number or run off the end.
        const QString error = ReadError(bytes + Hex("efbeadde"), [&](BlockFileStruct& in) {
            read = ReadColorRecord(in);
            after = in.ReadUInt32();
        });
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(after, 0xDEADBEEFu);
        EXPECT_EQ(read.model, c.model);
        EXPECT_FALSE(read.profile);
        if (c.model == 0) {
            EXPECT_EQ(read.channelId, c.channelId);
        }
        // For the opaque cases the last value compared is an alpha that is not in the bytes, so
        // the reader has to fill in 1 by itself.
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(read.values[i], c.values[i]) << "component " << i;
    }
}

TEST(NativeColourRecord, RejectsBadModelsChannelsAndLengths)
{
    // Channels 12 and 17 lie just outside the 13 and 16 that the cases above accept, and model 5
    // is one past the highest model used there. In the last two cases the stated length exceeds
    // the bytes present: 0x12 promises 18 where 14 exist, and 0x0e promises 14 where 6 exist.
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"channel 12", Hex("07000c") + F32(0.5f), "Damaged file!"},
        {"channel 17", Hex("070011") + F32(0.5f), "Damaged file!"},
        {"model 5", Hex("0605") + F32(0.5f), "Damaged file!"},
        {"model 200", Hex("06c8") + F32(0.5f), "Damaged file!"},
        {"length past the block", Hex("1202") + F32(0.25f) + F32(0.5f) + F32(1.0f), "Read beyond of file!"},
        {"body cut short", Hex("0e02") + F32(0.25f), "Read beyond of file!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadError(c.bytes, [](BlockFileStruct& in) { ReadColorRecord(in); }), QString(c.error));
    }
}

TEST(NativeColourRecord, AnOpaqueNaNAlphaIsKeptAndANonOpaqueOneWritten)
{
    ColorExchange colour(1);
    colour.values[0] = 0.5f;
    colour.values[1] = std::nanf("");
    const QByteArray bytes = Written([&](ZorpaFileStruct& out) { WriteColorRecord(out, colour); });
    // Length, model, gray and alpha make 1 + 1 + 4 + 4 = 10 bytes; an opaque gray record would
    // stop at 6. So a NaN alpha must not be taken for 1 and dropped.
    ASSERT_EQ(bytes.size(), 10);
    ColorExchange read;
    ASSERT_TRUE(ReadError(bytes, [&](BlockFileStruct& in) { read = ReadColorRecord(in); }).isEmpty());
    // NaN is unequal to itself, so an equality check could not confirm it.
    EXPECT_TRUE(std::isnan(read.values[1]));
}

// --- block directories -------------------------------------------------------------

TEST(NativeDirectory, AnEmptyDirectoryIsEightBytesAndReadsEmpty)
{
    // With no entries what remains is the CRC, which is 0 over no bytes, and the length 4. That
    // length counts the entries and the CRC but not its own four bytes.
    const QByteArray bytes = Written([](ZorpaFileStruct& out) { EXPECT_EQ(out.WriteBlockDirectory({}), 8); });
    EXPECT_EQ(bytes.toHex(), QByteArray("0000000004000000"));
    BlockDirectory dir;
    ASSERT_TRUE(ReadError(bytes, [&](BlockFileStruct& in) { dir = in.ReadBlockDirectory(); }).isEmpty());
    EXPECT_TRUE(dir.empty());
}

// Two blocks (3 and 5 bytes) and their directory, as one container.
QByteArray TwoBlockContainer()
{
    // An entry stores an id and a size but no offset, so blocks must be written in the order the
    // directory lists them. The reader adds up the sizes: the first block starts at 0, the second
    // at 3.
    return Written([](ZorpaFileStruct& out) {
        out.WriteRawBytes("abc", 3);
        out.WriteRawBytes("defgh", 5);
        out.WriteBlockDirectory({{0x800001, 3}, {30, 5}});
    });
}

TEST(NativeDirectory, EntriesCarryIdsOffsetsAndTheStandardCrc)
{
    const QByteArray bytes = TwoBlockContainer();
    // Eight bytes of block data, two entries of 8 bytes, then the CRC and the length of 4 bytes
    // each.
    ASSERT_EQ(bytes.size(), 8 + 16 + 8);
    const QByteArray entries = bytes.mid(8, 16);
    EXPECT_EQ(entries.toHex(), QByteArray("01008000030000001e00000005000000"));
    // The CRC covers the entries alone, not the blocks' contents: damage inside a block passes
    // this check and has to be caught by whoever parses the block.
    uint32_t crc = 0;
    std::memcpy(&crc, bytes.constData() + 24, 4);
    EXPECT_EQ(crc, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(entries.constData()), 16)));
    // 0x14 is 20: 16 bytes of entries plus 4 of CRC.
    EXPECT_EQ(bytes.right(4).toHex(), QByteArray("14000000"));

    // The view starts at the blocks, not at the directory, so the reader has to locate the
    // directory from the end of the view by its length field.
    BlockDirectory dir;
    ASSERT_TRUE(ReadError(bytes, [&](BlockFileStruct& in) { dir = in.ReadBlockDirectory(); }).isEmpty());
    ASSERT_EQ(dir.size(), 2u);
    EXPECT_EQ(dir[0].id, 0x800001u);
    EXPECT_EQ(dir[0].offset, 0u);
    EXPECT_EQ(dir[0].size, 3u);
    EXPECT_EQ(dir[1].id, 30u);
    EXPECT_EQ(dir[1].offset, 3u);
    EXPECT_EQ(dir[1].size, 5u);
}

TEST(NativeDirectory, ABlockOfFourGigabytesTakesAWideSizeCoveredByTheCrc)
{
    // One more than a 32-bit size can hold, so this is the smallest block that needs the wide
    // form.
    const uint64_t big = uint64_t(1) << 32;
    const QByteArray bytes = Written([&](ZorpaFileStruct& out) { EXPECT_EQ(out.WriteBlockDirectory({{7, big}}), 20); });
    // The top bit of the id marks a 64-bit size: 7 is stored as 0x80000007, followed by eight
    // bytes of size. The entry grows from 8 to 12 bytes, so the directory takes 12 + 4 + 4 = 20
    // and its length field says 16. Reading must strip the bit again, which the id check below
    // covers.
    EXPECT_EQ(bytes.left(12).toHex(), QByteArray("070000800000000001000000"));
    uint32_t crc = 0;
    std::memcpy(&crc, bytes.constData() + 12, 4);
    EXPECT_EQ(crc, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), 12)));
    EXPECT_EQ(bytes.right(4).toHex(), QByteArray("10000000"));
    // The size runs past the view: the entry reads, its block cannot.
    BlockDirectory dir;
    ASSERT_TRUE(ReadError(bytes, [&](BlockFileStruct& in) { dir = in.ReadBlockDirectory(); }).isEmpty());
    ASSERT_EQ(dir.size(), 1u);
    EXPECT_EQ(dir[0].id, 7u);
    EXPECT_EQ(dir[0].size, big);
}

TEST(NativeDirectory, TamperingGivesACrcErrorOrAReadBeyond)
{
    // In the 32-byte container the entries take bytes 8 to 23, the CRC 24 to 27 and the length 28
    // to 31. Flipping bit 0 of byte 29 turns the length 0x14 into 0x114, or 276, more than the
    // container holds; this fails before a CRC could be computed. The other flips leave the length
    // intact and reach the CRC comparison.
    const struct
    {
        const char* name;
        int offset; // in the container
        uint8_t xorMask;
        const char* error;
    } cases[] = {
        {"id bit 0", 8, 0x01, "CRC error!"},    {"id bit 23", 10, 0x80, "CRC error!"},
        {"size bit", 12, 0x04, "CRC error!"},   {"second size", 20, 0x10, "CRC error!"},
        {"stored crc", 25, 0x01, "CRC error!"}, {"length beyond the container", 29, 0x01, "Read beyond of file!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = TwoBlockContainer();
        // Going through uint8_t keeps the xor free of sign extension where char is signed.
        bytes[c.offset] = char(uint8_t(bytes[c.offset]) ^ c.xorMask);
        EXPECT_EQ(ReadError(bytes, [](BlockFileStruct& in) { in.ReadBlockDirectory(); }), QString(c.error));
    }
}

TEST(NativeView, ReadsStopAtTheEndOfTheBlock)
{
    const QByteArray bytes = Hex("0102030405");
    EXPECT_EQ(ReadError(bytes,
                        [](BlockFileStruct& top) {
                            // The view covers 02 03 04. After one 16-bit read a single byte is
                            // left, so the second read must throw even though the parent still has
                            // 05 behind it.
                            BlockFileStruct view(top, 1, 3);
                            EXPECT_EQ(view.Size(), 3);
                            EXPECT_EQ(view.ReadUInt16(), 0x0302);
                            // A seek to exactly the length fails and stays.
                            EXPECT_FALSE(view.Seek(3));
                            EXPECT_EQ(view.Pos(), 2);
                            view.ReadUInt16();
                        }),
              QString("Read beyond of file!"));
    // Bulk reads are bounded too.
    EXPECT_EQ(ReadError(bytes,
                        [](BlockFileStruct& top) {
                            BlockFileStruct view(top, 1, 3);
                            char out[8];
                            // A raw read that hits the end returns the shorter count without an
                            // error, so its callers must check it; ReadExactly throws instead.
                            EXPECT_EQ(view.ReadRawBytes(out, 8), 3);
                            view.ReadExactly(1);
                        }),
              QString("Read beyond of file!"));
    // A view beyond its parent is clamped to the last byte; size 0 is refused.
    EXPECT_TRUE(ReadError(bytes, [](BlockFileStruct& top) {
                    BlockFileStruct view(top, 100, 10);
                    // The parent has 5 bytes, so start 100 becomes 4 and the 10 bytes asked for
                    // shrink to the one that is there.
                    EXPECT_EQ(view.Size(), 1);
                    EXPECT_EQ(view.ReadByte(), 5);
                }).isEmpty());
    EXPECT_EQ(ReadError(bytes, [](BlockFileStruct& top) { BlockFileStruct view(top, 1, 0); }),
              QString("Invalid block size!"));
    // Nested views add their starts.
    EXPECT_TRUE(ReadError(bytes, [](BlockFileStruct& top) {
                    BlockFileStruct outer(top, 1, 4);
                    BlockFileStruct inner(outer, 2, 2);
                    // Start() counts from the device, not from the parent: 1 + 2 = 3, where the
                    // bytes 04 05 stand.
                    EXPECT_EQ(inner.Start(), 3);
                    EXPECT_EQ(inner.ReadUInt16(), 0x0504);
                }).isEmpty());
}

// --- primitives --------------------------------------------------------------------

TEST(NativePrimitives, Leb128OfTileIndices)
{
    // Seven bits go into a byte, lowest group first, and the top bit says that more follow. 300 is
    // 2 * 128 + 44: 44 with the top bit set is ac, then 02. The pairs 127/128 and 16383/16384 sit
    // on either side of a length change, and the largest 32-bit value takes five bytes.
    const struct
    {
        uint64_t value;
        const char* hex;
    } cases[] = {
        {0, "00"},     {1, "01"},       {127, "7f"},       {128, "8001"},
        {300, "ac02"}, {16383, "ff7f"}, {16384, "808001"}, {0xFFFFFFFFull, "ffffffff0f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QByteArray bytes = Written([&](ZorpaFileStruct& out) { out.WriteLEB128(c.value); });
        EXPECT_EQ(bytes.toHex(), QByteArray(c.hex));
        uint64_t read = 0;
        ASSERT_TRUE(ReadError(bytes, [&](BlockFileStruct& in) { read = in.ReadLEB128(); }).isEmpty());
        EXPECT_EQ(read, c.value);
    }
    // A value that never ends is cut at the block, not read forever.
    EXPECT_EQ(ReadError(Hex("ffffff"), [](BlockFileStruct& in) { in.ReadLEB128(); }), QString("Read beyond of file!"));
}

TEST(NativePrimitives, StringsRoundTripAndStopAtTheirBlock)
{
    // The escapes spell UTF-8 bytes, so the test does not depend on the encoding of the source.
    // Both special characters take one UTF-16 unit, giving 9 units and, with the terminator, 20
    // bytes.
    const QString text = QString::fromUtf8("Ebene \xc3\xa4 \xe2\x82\xac");
    const QByteArray utf16 = Written([&](ZorpaFileStruct& out) { out.WriteUtf16String(text); });
    EXPECT_EQ(utf16.size(), 2 * (text.size() + 1));
    EXPECT_EQ(utf16.right(2).toHex(), QByteArray("0000"));
    QString read;
    ASSERT_TRUE(ReadError(utf16, [&](BlockFileStruct& in) { read = in.ReadUtf16String(); }).isEmpty());
    EXPECT_EQ(read, text);
    // Without the two terminating bytes the reader finds no end and must stop at the block's edge
    // with an error, not return the partial text.
    EXPECT_EQ(ReadError(utf16.left(utf16.size() - 2), [](BlockFileStruct& in) { in.ReadUtf16String(); }),
              QString("Read beyond of file!"));

    const QByteArray bytes = Written([](ZorpaFileStruct& out) { out.WriteByteString("key"); });
    EXPECT_EQ(bytes.toHex(), QByteArray("6b657900"));
    EXPECT_EQ(ReadError(Hex("6b6579"), [](BlockFileStruct& in) { in.ReadByteString(); }),
              QString("Read beyond of file!"));

    QString longText;
    for (int i = 0; i < 3000; ++i)
        longText += QString::number(i % 10);
    // A packed string starts with its uncompressed size in bytes, two for a unit, so 3000 digits
    // give 6000. The compressed text follows.
    const QByteArray packed = Written([&](ZorpaFileStruct& out) { out.WritePackedString(longText); });
    uint32_t n = 0;
    std::memcpy(&n, packed.constData(), 4);
    EXPECT_EQ(n, uint32_t(2 * longText.size()));
    EXPECT_LT(packed.size(), 2 * longText.size());
    ASSERT_TRUE(ReadError(packed, [&](BlockFileStruct& in) { read = in.ReadPackedString(); }).isEmpty());
    EXPECT_EQ(read, longText);
    // Fewer units than stated read as an empty text.
    QByteArray cut = packed;
    // Claims one unit more than the stream delivers. This is no error for the reader, and as read
    // still holds the long text from before, finding it empty shows that it was really
    // overwritten.
    const uint32_t more = n + 2;
    std::memcpy(cut.data(), &more, 4);
    ASSERT_TRUE(ReadError(cut, [&](BlockFileStruct& in) { read = in.ReadPackedString(); }).isEmpty());
    EXPECT_TRUE(read.isEmpty());
}

// --- the zip codecs --------------------------------------------------------------------

// Python's zlib inflating the file: its hex on standard output.
QByteArray PythonInflate(const QByteArray& stream)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("stream.z");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(stream);
    // Closing flushes the data to disk before the other process opens the file.
    f.close();
    // The result travels as hex because raw bytes on standard output could be altered by text
    // handling. A truncated stream makes Python exit with an error, which the check below reports.
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(
        "/usr/bin/python3",
        {"-c", "import sys, zlib; sys.stdout.write(zlib.decompress(open(sys.argv[1], 'rb').read()).hex())", path});
    EXPECT_TRUE(run.ok()) << run.err.toStdString();
    return QByteArray::fromHex(run.out.trimmed());
}

QByteArray TileBytes(int n)
{
    QByteArray tile(n, 0);
    // The i / 64 term shifts the pattern by one in each further run of 64 bytes: byte 64 is 448 +
    // 1 = 449, kept as 193. The content depends on n alone, so calls with the same n compare
    // equal.
    for (int i = 0; i < n; ++i)
        tile[i] = char((i * 7 + i / 64) & 0xFF);
    return tile;
}

TEST(NativeZipCodecs, AWholeTileGetsOnePrefixByteCheckedByPythonZlib)
{
    const QByteArray tile = TileBytes(4096);
    int32_t reported = 0;
    const QByteArray stream = Written([&](ZorpaFileStruct& out) {
        // The codec is set on the stream object, so each fresh stream has to choose it before its
        // first WriteData.
        ZorpaFileStruct::SetTileCodec(out, kCodecZipPred);
        reported = out.WriteData(tile.constData(), 4096);
    });
    EXPECT_EQ(reported, stream.size());
    const QByteArray inflated = PythonInflate(stream);
    // One zero byte, then the 4096 bytes unchanged.
    ASSERT_EQ(inflated.size(), 4097);
    EXPECT_EQ(inflated[0], char(0));
    EXPECT_EQ(inflated.mid(1), tile);

    // 4095 and 4097 elements are plain zlib streams; so is every count with
    // the plain zip codec.
    for (int n : {4095, 4097}) {
        // One less and one more than a whole tile: the prefix depends on the exact count 4096, not
        // on a minimum.
        SCOPED_TRACE(n);
        const QByteArray data = TileBytes(n);
        const QByteArray plain = Written([&](ZorpaFileStruct& out) {
            ZorpaFileStruct::SetTileCodec(out, kCodecZipPred);
            out.WriteData(data.constData(), n);
        });
        EXPECT_EQ(PythonInflate(plain), data);
    }
    const QByteArray zip = Written([&](ZorpaFileStruct& out) {
        ZorpaFileStruct::SetTileCodec(out, kCodecZip);
        out.WriteData(tile.constData(), 4096);
    });
    EXPECT_EQ(PythonInflate(zip), tile);
}

// A zlib stream of bytes, made by zlib directly.
QByteArray Deflated(const QByteArray& data)
{
    // compressBound gives the worst case for the buffer. compress then replaces size with the
    // bytes it really used, and the array is cut to that.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(int(size), 0);
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
             uLong(data.size()));
    out.resize(int(size));
    return out;
}

TEST(NativeZipCodecs, ReadingDropsAnyPrefixAndStopsAfterTheStream)
{
    const QByteArray tile = TileBytes(4096);
    // The prefix is 0x7F where the writer puts 0, which shows that the reader skips the byte
    // whatever its value. The a5 behind the stream must still be there for the next read, so input
    // fetched ahead by the inflater has to be given back.
    const QByteArray stream = Deflated(QByteArray(1, char(0x7F)) + tile) + Hex("a5");
    QByteArray read(4096, 0);
    int32_t count = 0;
    uint8_t after = 0;
    ASSERT_TRUE(ReadError(stream, [&](BlockFileStruct& in) {
                    ZorpaFileStruct::SetTileCodec(in, kCodecZipPred);
                    count = in.ReadData(read.data(), 4096);
                    after = in.ReadByte();
                }).isEmpty());
    EXPECT_EQ(count, 4096);
    EXPECT_EQ(read, tile);
    EXPECT_EQ(after, 0xA5);

    // A stream cut short yields fewer elements.
    const QByteArray whole = Deflated(QByteArray(1, 0) + TileBytes(4096));
    // Half a stream raises no error; the smaller count is the sole sign, so a caller that ignores
    // it would keep stale elements. count still holds 4096 from the read above and must be set
    // anew to pass.
    ASSERT_TRUE(ReadError(whole.left(whole.size() / 2), [&](BlockFileStruct& in) {
                    ZorpaFileStruct::SetTileCodec(in, kCodecZipPred);
                    count = in.ReadData(read.data(), 4096);
                }).isEmpty());
    EXPECT_LT(count, 4096);
}

// --- planes and the tile store ----------------------------------------------------------

// A file of the top-level form holding the planes as blocks 0x800001 and
// their tiles.
QByteArray PlaneFile(const std::vector<const PixelPlane*>& planes, size_t* queued = nullptr)
{
    // The order matters: WritePlane queues the tiles that need storing, WriteTileStore writes them
    // and adds its own entry to top, and the directory comes last because it must list that entry
    // too.
    return Written([&](ZorpaFileStruct& out) {
        out.WriteMagic();
        out.WriteUInt16(0);
        DirList top;
        for (const PixelPlane* p : planes)
            AddEntry(top, NativeId::kComposite, out.WritePlane(*p));
        // Taken after the last plane and before the store is written, so it is the total for all
        // the planes.
        if (queued)
            *queued = out.QueuedTiles();
        out.WriteTileStore(top, nullptr);
        out.WriteBlockDirectory(top);
    });
}

// The planes of a plane file, read through one tile table.
std::vector<PixelPlane> ReadPlanes(QByteArray bytes, BlockDirectory* dirOut = nullptr)
{
    std::vector<PixelPlane> planes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Starts behind the 8 bytes of magic, so positions in this view count from the 16-bit index.
    BlockFileStruct top(&buffer, 8);
    const BlockDirectory dir = top.ReadBlockDirectory();
    // Reading the directory moved the position to the end of the file. Going back and passing over
    // the index leaves Pos() at 2, where the first block starts; the directory's offsets count
    // from there.
    top.Seek(0);
    top.ReadUInt16();
    const int64_t base = top.Pos();
    ZorpaTileTable tiles(top);
    // The table must be built before a plane is read, as planes refer to their tiles by index.
    // Using one table for all of them lets equal indices give the same tile.
    tiles.Build(dir, base);
    for (const BlockEntry& e : dir) {
        if (e.id != NativeId::kComposite)
            continue;
        BlockFileStruct view(top, base, e);
        planes.emplace_back();
        view.ReadPlane(tiles, planes.back(), nullptr);
    }
    if (dirOut)
        *dirOut = dir;
    return planes;
}

// Fills whole tiles of 4096 elements, also the part beyond the image's edge. The tx and ty terms
// make the tiles differ: in a grid of 2 x 3 they add 0, 5, 3, 8, 6 and 11. No tile is uniform, so
// all of them need storing.
void FillPattern(PixelPlane& plane, int id, int seed)
{
    DataChannel* ch = plane.GetChannelForWrite(id);
    const int es = ch->elementSize();
    DataStorage::TileWriter w(*ch);
    for (int ty = 0; ty < ch->tilesY(); ++ty)
        for (int tx = 0; tx < ch->tilesX(); ++tx) {
            // MoveTo takes tile coordinates, not pixels, and the data pointer is fetched again
            // after each move.
            w.MoveTo(QPoint(tx, ty));
            uint8_t* d = w.Data();
            for (int i = 0; i < 4096 * es; ++i)
                d[i] = uint8_t((i * 13 + seed * 31 + tx * 5 + ty * 3 + (i >> 9)) & 0xFF);
        }
}

// Compares whole tiles, padding beyond the image included, so it is stricter than comparing
// visible pixels. Tile numbers run along rows: with 2 tiles across, number 5 is column 1, row 2.
bool SameChannel(const DataChannel& a, const DataChannel& b)
{
    if (a.size() != b.size() || a.type() != b.type())
        return false;
    const int es = a.elementSize();
    for (int i = 0; i < a.tileCount(); ++i) {
        std::vector<uint8_t> va(size_t(4096) * es), vb(size_t(4096) * es);
        DataStorage::TileReader ra(a), rb(b);
        const QPoint t(i % a.tilesX(), i / a.tilesX());
        ra.MoveTo(t);
        rb.MoveTo(t);
        if (std::memcmp(ra.Data(), rb.Data(), size_t(4096) * es) != 0)
            return false;
    }
    return true;
}

TEST(NativePlanes, PlanesOfEveryTypeRoundTripAndSharedTilesAreStoredOnce)
{
    for (int type : {-1, -2, -3, -4}) {
        SCOPED_TRACE(type);
        // 70 x 130: partial tiles in both directions; red patterned, green
        // uniform, blue patterned sharing its tiles with the second plane.
        PixelPlane plane(DataStorage::kColorsRGB, type, QSize(70, 130));
        FillPattern(plane, 2, 1);
        FillPattern(plane, 4, 2);
        const uint8_t half[8] = {0x40, 0x40, 0, 0x3f, 0, 0, 0, 0};
        DataChannel* green = plane.GetChannelForWrite(3);
        for (int i = 0; i < green->tileCount(); ++i)
            green->setTileValue(i, half);
        // Copied after the fills, so both planes share their tiles; the count of queued tiles
        // below rests on that.
        PixelPlane copy(plane);

        size_t queued = 0;
        const QByteArray file = PlaneFile({&plane, &copy}, &queued);
        // Two patterned channels of 2 x 3 tiles: the copy adds no tile.
        EXPECT_EQ(queued, 12u);
        BlockDirectory dir;
        std::vector<PixelPlane> read = ReadPlanes(file, &dir);
        ASSERT_EQ(read.size(), 2u);
        for (const PixelPlane& p : read) {
            EXPECT_EQ(p.GetChannelMask(), DataStorage::kColorsRGB);
            for (int id : {2, 3, 4})
                EXPECT_TRUE(SameChannel(*p.GetChannel(id), *plane.GetChannel(id))) << "channel " << id;
        }
        // The tiles read for the first plane are the tiles of the second.
        EXPECT_EQ(read[0].GetChannel(2)->tileAt(0), read[1].GetChannel(2)->tileAt(0));
        // Tile 5 is the last of the six, so sharing is checked at both ends of the table's range.
        EXPECT_EQ(read[0].GetChannel(4)->tileAt(5), read[1].GetChannel(4)->tileAt(5));
        int stores = 0;
        // The comparison adds 0 or 1, counting the store blocks in the directory.
        for (const BlockEntry& e : dir)
            stores += e.id == NativeId::kTileStore;
        EXPECT_EQ(stores, 1);
    }
}

TEST(NativePlanes, UniformAndEmptyPlanesQueueNoTile)
{
    PixelPlane flat(DataStorage::kMaskRGB, -1, QSize(200, 100));
    const uint8_t v[1] = {0x77};
    for (int id : {2, 3, 4, 13}) {
        DataChannel* ch = flat.GetChannelForWrite(id);
        for (int i = 0; i < ch->tileCount(); ++i)
            ch->setTileValue(i, v);
    }
    PixelPlane empty(DataStorage::kColorsRGB, -2, QSize(0, 0));
    // Starts at 1 so that the 0 expected below must come from the writer.
    size_t queued = 1;
    const QByteArray file = PlaneFile({&flat, &empty}, &queued);
    EXPECT_EQ(queued, 0u);
    BlockDirectory dir;
    const std::vector<PixelPlane> read = ReadPlanes(file, &dir);
    // With nothing queued no store block may appear, not even an empty one.
    for (const BlockEntry& e : dir)
        EXPECT_NE(e.id, uint32_t(NativeId::kTileStore));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(SameChannel(*read[0].GetChannel(13), *flat.GetChannel(13)));
    // A plane without pixels still keeps its channels and their type through the file.
    EXPECT_EQ(read[1].Size(), QSize(0, 0));
    EXPECT_EQ(read[1].GetChannelMask(), DataStorage::kColorsRGB);
    EXPECT_EQ(read[1].GetChannelType(2), -2);
}

TEST(NativePlanes, DamagedPlanesGiveClearErrors)
{
    PixelPlane plane(DataStorage::kColorsGray, -1, QSize(64, 64));
    FillPattern(plane, 1, 3);
    const QByteArray good = PlaneFile({&plane});
    auto message = [](QByteArray bytes) {
        try {
            ReadPlanes(bytes);
        } catch (const FileFormatError& e) {
            return e.Message();
        }
        return QString();
    };
    // The undamaged file has to load first; otherwise the errors below could have another cause.
    ASSERT_TRUE(message(good).isEmpty());

    // Layout: magic 8, index 2, plane block (mask 4, record 11, dir 16),
    // tile store (codec 1, record), top directory.
    const int planeStart = 10;
    // Offsets follow from that layout: the channel record starts at 10 + 4 = 14, its type is at 22
    // and its tile index at 24, the record's last byte. fb is -5 as a signed byte, ffffff7f sets
    // the 31 low bits of the mask, and index 5 exceeds a table with one tile. These bytes lie
    // outside the directories' CRCs, so the damage reaches the plane reader.
    const struct
    {
        const char* name;
        int offset;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"mask 0", planeStart, Hex("00000000"), "Damaged file!"},
        {"31 channels", planeStart, Hex("ffffff7f"), "Damaged file!"},
        // Damage inside a channel names the channel.
        {"type -5", planeStart + 4 + 8, Hex("fb"), "Damaged file! [channel 1]"},
        {"tile index beyond the table", planeStart + 4 + 10, Hex("05"), "Damaged file! [channel 1] Read error!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = good;
        // Replaces as many bytes as it inserts, so the sizes and offsets in the directories stay
        // right and the stated error is the first one met.
        bytes.replace(c.offset, c.bytes.size(), c.bytes);
        EXPECT_EQ(message(bytes), QString(c.error));
    }
}

} // namespace
