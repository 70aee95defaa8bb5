// The preview codec of native documents: exact cases of the block transform
// (a flat block, the ends of the coefficient range, saturation instead of
// wrap-around), float and 16-bit tiles, the short-stream error, and the
// quality on the tiles of a photograph against a double-precision PSNR.
#include "fileformat/native/ZorpaCodecs.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include "common/TestPaths.h"
#include "fileformat/jpeg/FileFormatJpeg.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;
using Codecs::LossyKind;
using Codecs::ZorpaLossyCodec;

namespace {

std::vector<uint8_t> RoundTrip8(const std::vector<uint8_t>& tile, std::vector<uint8_t>* coefficients = nullptr)
{
    std::vector<uint8_t> c(4096), out(4096);
    ZorpaLossyCodec::Encode(tile.data(), LossyKind::U8, c.data());
    ZorpaLossyCodec::Decode(c.data(), LossyKind::U8, out.data());
    if (coefficients)
        *coefficients = c;
    return out;
}

TEST(NativeLossyCodec, FlatBlocksComeBackExactlyAndTheirDcFillsTheByteRange)
{
    for (int v : {0, 1, 77, 128, 200, 255}) {
        SCOPED_TRACE(v);
        std::vector<uint8_t> coefficients;
        const std::vector<uint8_t> out = RoundTrip8(std::vector<uint8_t>(4096, uint8_t(v)), &coefficients);
        for (int i = 0; i < 4096; ++i)
            ASSERT_EQ(out[size_t(i)], v) << "element " << i;
        // The first coefficient of each block is the DC one, v - 128 (the
        // orthonormal DC of a flat 16 x 16 block is 16 (v - 128), over the
        // quantiser 16); every other one is 0.
        for (int b = 0; b < 16; ++b)
            EXPECT_EQ(int8_t(coefficients[size_t(b) * 136]), std::clamp(v - 128, -128, 127)) << "block " << b;
        int nonZero = 0;
        for (uint8_t c : coefficients)
            nonZero += c != 0;
        EXPECT_EQ(nonZero, v == 128 ? 0 : 16);
    }
}

TEST(NativeLossyCodec, CoefficientsBeyondTheByteSaturate)
{
    // Float values far outside 0..1 give DC coefficients beyond the signed
    // byte: saturated they decode to the ends of the range, wrapped around
    // they would decode to 253/255 and 2/255.
    for (const float v : {3.0f, -2.0f}) {
        SCOPED_TRACE(v);
        std::vector<float> f(4096, v), out(4096);
        std::vector<uint8_t> c(4096);
        ZorpaLossyCodec::Encode(f.data(), LossyKind::Float, c.data());
        EXPECT_EQ(int8_t(c[0]), v > 0 ? 127 : -128);
        ZorpaLossyCodec::Decode(c.data(), LossyKind::Float, out.data());
        for (float o : out)
            ASSERT_EQ(o, v > 0 ? 1.0f : 0.0f);
    }
}

TEST(NativeLossyCodec, FloatTilesAreClippedAndSixteenBitTilesKeepTheEightBitScale)
{
    std::vector<float> f(4096), fo(4096);
    for (int i = 0; i < 4096; ++i)
        f[size_t(i)] = i < 2048 ? 1.5f : -0.25f;
    std::vector<uint8_t> c(4096);
    ZorpaLossyCodec::Encode(f.data(), LossyKind::Float, c.data());
    ZorpaLossyCodec::Decode(c.data(), LossyKind::Float, fo.data());
    for (float v : fo) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    std::vector<uint16_t> s(4096, 257 * 100), so(4096);
    ZorpaLossyCodec::Encode(s.data(), LossyKind::U16, c.data());
    ZorpaLossyCodec::Decode(c.data(), LossyKind::U16, so.data());
    for (uint16_t v : so)
        EXPECT_EQ(v, 257 * 100);
}

// Every coefficient, alone in an otherwise zero tile (the rows and blocks of
// zeros the decoder passes over), changes the decoded tile, and only inside
// one 16 x 16 block; two coefficients of different blocks add up.
TEST(NativeLossyCodec, EachCoefficientAloneShowsInItsOwnBlock)
{
    std::vector<uint8_t> c(4096, 0);
    std::vector<float> zero(4096), out(4096), pair(4096);
    ZorpaLossyCodec::Decode(c.data(), LossyKind::Float, zero.data());
    for (float v : zero)
        ASSERT_EQ(v, zero[0]) << "a flat tile";
    std::vector<int> blockOf(4096, -1);
    for (int i = 0; i < 4096; ++i) {
        SCOPED_TRACE(i);
        c[size_t(i)] = 2;
        ZorpaLossyCodec::Decode(c.data(), LossyKind::Float, out.data());
        c[size_t(i)] = 0;
        int block = -1, changed = 0;
        for (int k = 0; k < 4096; ++k) {
            if (std::fabs(out[size_t(k)] - zero[size_t(k)]) < 1e-6f)
                continue;
            ++changed;
            const int b = (k / 64 / 16) * 4 + (k % 64) / 16;
            ASSERT_TRUE(block < 0 || block == b) << "samples of blocks " << block << " and " << b;
            block = b;
        }
        ASSERT_GT(changed, 0);
        blockOf[size_t(i)] = block;
    }
    // Sixteen blocks of 256 coefficients each.
    for (int b = 0; b < 16; ++b)
        EXPECT_EQ(std::count(blockOf.begin(), blockOf.end(), b), 256) << "block " << b;
    // Two coefficients of two blocks: each block as with its own alone.
    const int first = int(std::find(blockOf.begin(), blockOf.end(), 3) - blockOf.begin());
    const int second = int(std::find(blockOf.begin(), blockOf.end(), 12) - blockOf.begin());
    c[size_t(first)] = 2;
    ZorpaLossyCodec::Decode(c.data(), LossyKind::Float, out.data());
    c[size_t(second)] = uint8_t(-3);
    ZorpaLossyCodec::Decode(c.data(), LossyKind::Float, pair.data());
    for (int k = 0; k < 4096; ++k) {
        const int b = (k / 64 / 16) * 4 + (k % 64) / 16;
        if (b != 12) {
            ASSERT_EQ(pair[size_t(k)], out[size_t(k)]) << k;
        }
    }
}

TEST(NativeLossyCodec, AShortStreamReadsNothing)
{
    std::vector<uint8_t> tile(4096);
    for (int i = 0; i < 4096; ++i)
        tile[size_t(i)] = uint8_t((i * 37) ^ (i >> 6));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ZorpaFileStruct out(&buffer);
        ZorpaFileStruct::SetTileCodec(out, kCodecLossy);
        out.WriteData(tile.data(), 4096);
    }
    for (int cut : {int(bytes.size()), int(bytes.size()) / 2}) {
        SCOPED_TRACE(cut);
        QByteArray part = bytes.left(cut);
        QBuffer buffer(&part);
        buffer.open(QIODevice::ReadOnly);
        BlockFileStruct in(&buffer, 0);
        ZorpaFileStruct::SetTileCodec(in, kCodecLossy);
        std::vector<uint8_t> read(4096);
        EXPECT_EQ(in.ReadData(read.data(), 4096), cut == bytes.size() ? 4096 : 0);
    }
}

// The tiles of a photograph through the codec: the PSNR of each channel
// over the whole picture, computed in double precision.
TEST(NativeLossyCodec, PhotographTilesKeepTheirQuality)
{
    QFile file(ZorpaTest::CorpusDir() + "/libvips/sample.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    FileFormatJpeg jpeg;
    DataStorage::PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    ASSERT_TRUE(jpeg.LoadPlane(&file, plane, profile, meta, nullptr, nullptr));
    ASSERT_EQ(plane.GetChannelType(2), -1);
    double worst = 1e9;
    for (int id : {2, 3, 4}) {
        const DataStorage::DataChannel& ch = *plane.GetChannel(id);
        double squared = 0;
        int64_t count = 0;
        // Whole tiles only: edge tiles hold padding beyond the picture.
        for (int ty = 0; ty < ch.height() / 64; ++ty)
            for (int tx = 0; tx < ch.width() / 64; ++tx) {
                std::vector<uint8_t> tile(4096);
                for (int r = 0; r < 64; ++r)
                    DataStorage::getData(ch,
                                         Zorpa::Detail::RectT<int>(tx * 64, ty * 64 + r, tx * 64 + 64, ty * 64 + r + 1),
                                         tile.data() + r * 64, 64);
                const std::vector<uint8_t> out = RoundTrip8(tile);
                for (int i = 0; i < 4096; ++i) {
                    const double d = double(out[size_t(i)]) - double(tile[size_t(i)]);
                    squared += d * d;
                }
                count += 4096;
            }
        ASSERT_GT(count, 0);
        const double psnr = 10.0 * std::log10(255.0 * 255.0 / (squared / double(count)));
        worst = std::min(worst, psnr);
    }
    // A preview of at most 256 pixels: about the quality of a JPEG at its
    // default setting.
    EXPECT_GT(worst, 30.0);
    RecordProperty("worst_channel_psnr_db", std::to_string(worst));
}

} // namespace
