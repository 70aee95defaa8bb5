// The BMP run-length and bit-field codecs on hand-made streams: the marker
// semantics (runs cut at the row, end of line, end of bitmap, delta into
// later rows, absolute runs with their padding), truncation, and the RLE8
// encoder's output bytes, which an independent decoder (ImageMagick) reads
// back in BmpFormatTest.
#include "fileformat/FileFormatError.h"
#include "fileformat/bmp/BmpCodecs.h"
#include "fileformat/io/BaseReadWrite.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <vector>

using namespace Zorpa::Document::FileFormat;

namespace {

using Bytes = std::vector<uint8_t>;

// A little-endian stream over a fixed byte string.
struct Stream
{
    explicit Stream(const Bytes& bytes)
        : data(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())), buffer(&data), rw(&buffer, 0x4949)
    {
        buffer.open(QIODevice::ReadWrite);
    }
    QByteArray data;
    QBuffer buffer;
    BaseReadWrite rw;
};

// Decodes `rows` requests of `n` bytes each.
template <class Codec>
std::vector<Bytes> Decode(const Bytes& stream, int n, int rows)
{
    Stream s(stream);
    Codec codec(&s.rw);
    std::vector<Bytes> out;
    for (int r = 0; r < rows; ++r) {
        Bytes row(size_t(n), 0xEE);
        EXPECT_EQ(codec.ReadBytes(row.data(), n), n);
        out.push_back(row);
    }
    return out;
}

struct RleCase
{
    const char* name;
    Bytes stream;
    int n;
    std::vector<Bytes> rows;
};

TEST(BmpRle8, DecodesMarkersAsRowsOfTheRequestSize)
{
    const RleCase cases[] = {
        {"run longer than the row is cut, next row starts at the next marker",
         {5, 7, 2, 9, 0, 0},
         3,
         {{7, 7, 7}, {9, 9, 0}}},
        {"end of line at the start of a request is skipped", {3, 1, 0, 0, 3, 2}, 3, {{1, 1, 1}, {2, 2, 2}}},
        {"end of line in the middle of a row zeroes the rest", {1, 4, 0, 0, 2, 5, 0, 0}, 3, {{4, 0, 0}, {5, 5, 0}}},
        {"delta (3, 1) after 8 of 12 bytes zeroes 4 + 11 bytes",
         {8, 1, 0, 2, 3, 1, 1, 9},
         12,
         {{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}}},
        {"end of bitmap zeroes the rest and every later row", {2, 6, 0, 1, 9, 9}, 4, {{6, 6, 0, 0}, {0, 0, 0, 0}}},
        {"absolute run of 3 consumes 4 bytes", {0, 3, 1, 2, 3, 0xAA, 1, 4}, 4, {{1, 2, 3, 4}}},
        {"absolute run longer than the row: rest of it is read and dropped",
         {0, 5, 1, 2, 3, 4, 5, 0xAA, 2, 8, 0, 0},
         3,
         {{1, 2, 3}, {8, 8, 0}}},
    };
    for (const RleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode<Codecs::RLE8>(c.stream, c.n, int(c.rows.size())), c.rows);
    }
}

TEST(BmpRle4, DecodesNibblesHighFirst)
{
    const RleCase cases[] = {
        {"run alternates the two nibbles", {5, 0x12, 0, 0}, 4, {{0x12, 0x12, 0x10, 0x00}}},
        {"absolute run of 5 pixels consumes 4 bytes",
         {0, 5, 0x12, 0x34, 0x50, 0xAA, 3, 0x77},
         4,
         {{0x12, 0x34, 0x57, 0x77}}},
        {"delta counts pixels: (1, 1) in 4-pixel rows",
         {2, 0x11, 0, 2, 1, 1, 1, 0x90},
         2,
         {{0x11, 0x00}, {0x00, 0x09}}},
        {"end of bitmap", {3, 0x45, 0, 1}, 2, {{0x45, 0x40}, {0, 0}}},
    };
    for (const RleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode<Codecs::RLE4>(c.stream, c.n, int(c.rows.size())), c.rows);
    }
}

TEST(BmpRle, TruncatedStreamIsAReadError)
{
    for (const Bytes& stream : {Bytes{}, Bytes{4}, Bytes{0, 5, 1, 2}, Bytes{0, 2, 3}}) {
        Stream s(stream);
        Codecs::RLE8 rle8(&s.rw);
        Bytes row(8);
        EXPECT_THROW(rle8.ReadBytes(row.data(), 8), FileFormatError);
    }
}

// A delta with a large dy only owes zeros; it never writes outside the
// request and never reads more.
TEST(BmpRle, HugeDeltaStaysInsideTheRequests)
{
    Stream s({0, 2, 255, 255});
    Codecs::RLE8 rle8(&s.rw);
    Bytes row(16, 0xEE);
    for (int r = 0; r < 200; ++r) {
        ASSERT_EQ(rle8.ReadBytes(row.data(), 16), 16);
        ASSERT_EQ(row, Bytes(16, 0));
    }
}

Bytes Encode(const Bytes& row)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    BaseReadWrite rw(&buffer, 0x4949);
    Codecs::RLE8 rle8(&rw);
    const int32_t written = rle8.WriteBytes(row.data(), int32_t(row.size()));
    EXPECT_EQ(written, out.size());
    return Bytes(out.begin(), out.end());
}

TEST(BmpRle8, EncodesRowsAsDocumented)
{
    const struct
    {
        Bytes row, expected;
    } cases[] = {
        {{5, 5, 9, 9, 9, 9, 1, 2}, {2, 5, 4, 9, 1, 1, 1, 2, 0, 0}},
        {{1, 2, 3, 9, 9, 9, 9, 9}, {0, 3, 1, 2, 3, 0, 5, 9, 0, 0}},
        {Bytes(300, 0), {255, 0, 45, 0, 0, 0}},
        {{7}, {1, 7, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encode(c.row), c.expected);
}

// Whatever the row, encoding then decoding gives it back (a literal reaching
// the end of the row, 255-byte limits, alternating bytes).
TEST(BmpRle8, EncodeDecodeRoundTrip)
{
    std::vector<Bytes> rows;
    Bytes alternating(601), ramp(520), mixed(77);
    for (size_t i = 0; i < alternating.size(); ++i)
        alternating[i] = uint8_t(i & 1);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = uint8_t(i * 7);
    for (size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = uint8_t((i / 5) % 3 == 0 ? 4 : i);
    rows = {alternating, ramp, mixed, {1, 2}, {1, 2, 3}, {1, 1, 1, 2}, {3, 4, 4, 4, 4}};
    for (const Bytes& row : rows) {
        const Bytes enc = Encode(row);
        const auto dec = Decode<Codecs::RLE8>(enc, int(row.size()), 1);
        EXPECT_EQ(dec[0], row) << "row of " << row.size();
    }
}

TEST(BmpBitFields, MasksExpandWithBitReplication)
{
    using M = Codecs::BitFieldsBase::Masks;
    const struct
    {
        const char* name;
        M masks;
        uint16_t pixel;
        Bytes bgra;
    } cases16[] = {
        {"5-6-5 pure green", {0xF800, 0x07E0, 0x001F, 0}, 0x07E0, {0, 255, 0, 255}},
        {"5-5-5 white, bit 15 ignored", {0x7C00, 0x03E0, 0x001F, 0}, 0xFFFF, {255, 255, 255, 255}},
        {"5-bit 10000 gives 132", {0x7C00, 0x03E0, 0x001F, 0}, 0x4000, {0, 0, 132, 255}},
        {"1-bit alpha", {0x7C00, 0x03E0, 0x001F, 0x8000}, 0x8000, {0, 0, 0, 255}},
        {"4-4-4-4", {0x0F00, 0x00F0, 0x000F, 0xF000}, 0x1234, {0x44, 0x33, 0x22, 0x11}},
    };
    for (const auto& c : cases16) {
        SCOPED_TRACE(c.name);
        Stream s({uint8_t(c.pixel), uint8_t(c.pixel >> 8)});
        Codecs::BitFields16 codec(&s.rw, c.masks);
        Bytes out(4);
        EXPECT_EQ(codec.ReadBytes(out.data(), 4), 4);
        EXPECT_EQ(out, c.bgra);
    }
    // 32 bits with whole-byte fields in any order (several pixels, so that a
    // shuffle that mixes pixels shows), with and without alpha; the bytes
    // of each stored pixel are 0x11 * (i + 1), 0x22 ..., so each output byte
    // names the stored byte it came from.
    const struct
    {
        const char* name;
        M masks;
        Bytes firstBgra; // of pixel 0
    } cases32[] = {
        {"B-G-R-A as stored", {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, {0x11, 0x22, 0x33, 0x44}},
        {"B-G-R without alpha", {0x00FF0000, 0x0000FF00, 0x000000FF, 0}, {0x11, 0x22, 0x33, 255}},
        {"R-G-B-A", {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, {0x33, 0x22, 0x11, 0x44}},
        {"A-B-G-R", {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF}, {0x22, 0x33, 0x44, 0x11}},
        {"X-R-G-B without alpha", {0x0000FF00, 0x00FF0000, 0xFF000000, 0}, {0x44, 0x33, 0x22, 255}},
        {"8-bit red, 10-bit green", {0x00FF0000, 0x0000FFC0, 0x0000003F, 0}, {}},
    };
    for (const auto& c : cases32) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> stored;
        for (int i = 0; i < 3; ++i)
            for (uint8_t b : {0x11, 0x22, 0x33, 0x44})
                stored.push_back(uint8_t(b + i));
        Stream s(stored);
        Codecs::BitFields32 codec(&s.rw, c.masks);
        Bytes out(12);
        EXPECT_EQ(codec.ReadBytes(out.data(), 12), 12);
        for (int i = 0; i < 3; ++i) {
            // Every pixel through the per-field reference.
            const uint32_t v = uint32_t(stored[size_t(4 * i)]) | uint32_t(stored[size_t(4 * i + 1)]) << 8 |
                               uint32_t(stored[size_t(4 * i + 2)]) << 16 | uint32_t(stored[size_t(4 * i + 3)]) << 24;
            const Bytes want = {Codecs::Detail::BitField(c.masks.blue).Extract(v),
                                Codecs::Detail::BitField(c.masks.green).Extract(v),
                                Codecs::Detail::BitField(c.masks.red).Extract(v),
                                c.masks.alpha ? Codecs::Detail::BitField(c.masks.alpha).Extract(v) : uint8_t(255)};
            EXPECT_EQ(Bytes(out.begin() + 4 * i, out.begin() + 4 * i + 4), want) << "pixel " << i;
        }
        if (!c.firstBgra.empty()) {
            EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), c.firstBgra);
        }
    }

    // 32 bits with 10-bit fields keep their top 8 bits; masks read from the stream.
    Stream s(
        {0x00, 0x00, 0xF0, 0x3F, 0x00, 0xFC, 0x0F, 0x00, 0xFF, 0x03, 0x00, 0x00, 0, 0, 0, 0, 0xFF, 0x03, 0x00, 0x00});
    Codecs::BitFields32 codec(&s.rw);
    EXPECT_EQ(codec.RedMask(), 0x3FF00000u);
    Bytes out(4);
    codec.ReadBytes(out.data(), 4);
    EXPECT_EQ(out, (Bytes{255, 0, 0, 255}));
}

} // namespace
