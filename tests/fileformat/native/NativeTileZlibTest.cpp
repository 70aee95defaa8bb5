// The tile coder of native documents on the job pool: tiles inflated whole
// give what zlib's stream gives for every stream, valid or not, read to the
// stream's end (its Adler-32 check), and coded tiles are zlib streams of
// the tile's bytes.
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/native/ZorpaCodecs.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <vector>

using namespace Zorpa::Document::FileFormat;
using Codecs::LossyKind;
using Codecs::TileZlib;

namespace {

constexpr int kTile = 4096;

std::vector<uint8_t> Compress(const std::vector<uint8_t>& raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(size);
    EXPECT_EQ(compress2(z.data(), &size, raw.data(), uLong(raw.size()), 6), Z_OK);
    z.resize(size);
    return z;
}

// What zlib's stream makes of `coded` for a tile of `room` bytes, read to
// the stream's end: the bytes delivered into `out` (fewer than `room` when
// the stream ends or is cut short inside the tile), or -1 when the data is
// damaged: zlib reports it (a failed Adler-32 check among others), the
// stream holds more than `room` bytes, or all of them come without the end.
int64_t ZlibDelivers(const std::vector<uint8_t>& coded, size_t room, std::vector<uint8_t>& out)
{
    out.assign(room + 1, 0);
    z_stream z{};
    inflateInit(&z);
    z.next_in = const_cast<Bytef*>(coded.data());
    z.avail_in = uInt(coded.size());
    z.next_out = out.data();
    z.avail_out = uInt(room + 1);
    const int rc = inflate(&z, Z_FINISH);
    const int64_t total = int64_t(z.total_out);
    inflateEnd(&z);
    out.resize(room);
    if (rc == Z_DATA_ERROR || total > int64_t(room) || (rc != Z_STREAM_END && total == int64_t(room)))
        return -1;
    return total;
}

TEST(NativeTileZlib, WholeInflateGivesWhatTheStreamGives)
{
    std::mt19937 rng(5);
    for (int size : {1, 2, 4}) {
        std::vector<uint8_t> tile(size_t(kTile) * size_t(size));
        for (size_t i = 0; i < tile.size(); ++i)
            tile[i] = uint8_t(i % 13 < 6 ? rng() : i / 64);
        const std::vector<uint8_t> z = Compress(tile);
        std::vector<uint8_t> cut(z.begin(), z.begin() + long(z.size() / 2));
        // All of the tile's data, without (some of) the check after it.
        std::vector<uint8_t> noCheck(z.begin(), z.end() - 2);
        std::vector<uint8_t> damaged = z;
        for (size_t i = z.size() / 3; i < z.size() / 3 + 6; ++i)
            damaged[i] ^= 0xA5;
        std::vector<uint8_t> badCheck = z;
        badCheck.back() ^= 0x10;
        std::vector<uint8_t> longer = tile;
        longer.insert(longer.end(), 333, 7);
        const std::vector<uint8_t> tooLong = Compress(longer);
        struct Case
        {
            const char* name;
            const std::vector<uint8_t>& coded;
            bool refused;
        };
        for (const Case& c : {Case{"valid", z, false}, Case{"cut", cut, false},
                              Case{"without its check", noCheck, true}, Case{"damaged", damaged, true},
                              Case{"check changed", badCheck, true}, Case{"more than a tile", tooLong, true}}) {
            SCOPED_TRACE(std::string(c.name) + " size " + std::to_string(size));
            std::vector<uint8_t> zlibBytes;
            const int64_t expected = ZlibDelivers(c.coded, tile.size(), zlibBytes);
            EXPECT_EQ(expected < 0, c.refused) << "the oracle";
            std::vector<uint8_t> elements(tile.size(), 0xEE);
            TileZlib coder;
            if (expected < 0) {
                EXPECT_THROW(coder.DecodeTile(1, c.coded.data(), c.coded.size(), size, LossyKind::U8, elements.data()),
                             FileFormatError);
                continue;
            }
            const int got = coder.DecodeTile(1, c.coded.data(), c.coded.size(), size, LossyKind::U8, elements.data());
            EXPECT_EQ(got, int(expected / size));
            EXPECT_TRUE(std::equal(elements.begin(), elements.begin() + expected, zlibBytes.begin()));
            if (c.coded == z) {
                EXPECT_EQ(elements, tile);
            }
        }
    }
}

// The codec classes read a tile the same way through the stream: a stream
// that goes on past the tile, or whose check fails, is refused, and a good
// one leaves the stream right after it.
TEST(NativeTileZlib, StreamCodecReadsEachStreamToItsEnd)
{
    std::vector<uint8_t> tile(static_cast<size_t>(kTile));
    for (size_t i = 0; i < tile.size(); ++i)
        tile[i] = uint8_t((i * 5) ^ (i >> 6));
    std::vector<uint8_t> prefixed(1, 0);
    prefixed.insert(prefixed.end(), tile.begin(), tile.end());
    const std::vector<uint8_t> z = Compress(prefixed);
    std::vector<uint8_t> longer = prefixed;
    longer.push_back(9);
    std::vector<uint8_t> badCheck = z;
    badCheck[badCheck.size() - 3] ^= 0x01;
    struct Case
    {
        const char* name;
        std::vector<uint8_t> coded;
        bool refused;
    };
    for (const Case& c : {Case{"valid", z, false}, Case{"one byte more than the tile", Compress(longer), true},
                          Case{"check changed", badCheck, true}}) {
        SCOPED_TRACE(c.name);
        QByteArray bytes(reinterpret_cast<const char*>(c.coded.data()), int(c.coded.size()));
        bytes.append("tail");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        BaseReadWrite stream(&buffer, BaseReadWrite::LittleEndian);
        stream.SetCodec(std::make_shared<Codecs::ZorpaZipPredCodec>(&stream));
        std::vector<uint8_t> out(tile.size());
        if (c.refused) {
            EXPECT_THROW(stream.ReadData(out.data(), kTile), FileFormatError);
            continue;
        }
        EXPECT_EQ(stream.ReadData(out.data(), kTile), kTile);
        EXPECT_EQ(out, tile);
        EXPECT_EQ(stream.Pos(), int64_t(c.coded.size()));
    }
}

TEST(NativeTileZlib, CodedTilesAreZlibStreamsOfTheTile)
{
    std::vector<uint8_t> tile(size_t(kTile) * 2);
    for (size_t i = 0; i < tile.size(); ++i)
        tile[i] = uint8_t((i * 7) ^ (i >> 5));
    TileZlib coder;
    for (int codec : {1, 2}) {
        SCOPED_TRACE(codec);
        std::vector<uint8_t> coded;
        coder.EncodeTile(codec, tile.data(), 2, LossyKind::U16, coded);
        std::vector<uint8_t> plain(tile.size() + 1);
        uLongf size = uLongf(plain.size());
        ASSERT_EQ(uncompress(plain.data(), &size, coded.data(), uLong(coded.size())), Z_OK);
        // Codec 2 puts a zero byte before the tile.
        const size_t skip = codec == 2 ? 1 : 0;
        ASSERT_EQ(size, tile.size() + skip);
        if (skip) {
            EXPECT_EQ(plain[0], 0);
        }
        EXPECT_TRUE(std::equal(tile.begin(), tile.end(), plain.begin() + long(skip)));
        std::vector<uint8_t> back(tile.size());
        EXPECT_EQ(coder.DecodeTile(codec, coded.data(), coded.size(), 2, LossyKind::U16, back.data()), kTile);
        EXPECT_EQ(back, tile);
    }
}

} // namespace
