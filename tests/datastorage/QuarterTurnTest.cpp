// Quarter turns of channels and planes: element placement against the
// mapping written out independently, both ways for every sample type, round
// trips, uniform tiles kept uniform, tile grids of odd sizes, and refusals
// (mixed types, cancel) that leave the plane as it was.
#include "datastorage/QuarterTurn.h"

#include "PlaneTestUtil.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace Zorpa::DataStorage;
using PlaneTest::ReadAll;
using PlaneTest::WriteAll;

namespace {

// Element bytes of a channel, row by row, whatever the type.
std::vector<uint8_t> Bytes(const DataChannel& ch)
{
    std::vector<uint8_t> v(size_t(ch.width()) * size_t(ch.height()) * size_t(ch.elementSize()));
    if (!v.empty())
        getData(ch, ch.bounds(), v.data(), unsigned(ch.width() * ch.elementSize()));
    return v;
}

void SetBytes(DataChannel& ch, const std::vector<uint8_t>& v)
{
    setData(ch, ch.bounds(), v.data(), unsigned(ch.width() * ch.elementSize()));
}

// Source with a detailed part and a block of uniform tiles (two values).
std::vector<uint8_t> Pattern(int w, int h, int elem, uint32_t seed)
{
    std::vector<uint8_t> v = PlaneTest::RandomBytes(size_t(w) * size_t(h) * size_t(elem), seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x >= 64 && x < 192 && y < 128)
                std::memset(&v[(size_t(y) * w + x) * elem], y < 64 ? 0x11 : 0x22, size_t(elem));
    return v;
}

// result (x, y) of a W x H source, by the definition of the turn.
size_t SourceIndex(bool ccw, int W, int H, int x, int y)
{
    return ccw ? size_t(x) * size_t(W) + size_t(W - 1 - y) : size_t(H - 1 - x) * size_t(W) + size_t(y);
}

} // namespace

TEST(QuarterTurn, SmallPlaneCornersBothWays)
{
    // 3 x 2:  1 2 3 / 4 5 6
    PixelPlane plane(1u << kChannelGray, kChannelU8, QSize(3, 2));
    WriteAll<uint8_t>(*plane.GetChannelForWrite(kChannelGray), {1, 2, 3, 4, 5, 6});
    PixelPlane cw(plane), ccw(plane);
    ASSERT_TRUE(rotateStorage90(false, cw, nullptr));
    ASSERT_TRUE(rotateStorage90(true, ccw, nullptr));
    EXPECT_EQ(cw.Size(), QSize(2, 3));
    // Clockwise: the bottom-left element comes to the top-left.
    EXPECT_EQ(ReadAll<uint8_t>(*cw.GetChannel(kChannelGray)), (std::vector<uint8_t>{4, 1, 5, 2, 6, 3}));
    // Counter-clockwise: the top-right element comes to the top-left.
    EXPECT_EQ(ReadAll<uint8_t>(*ccw.GetChannel(kChannelGray)), (std::vector<uint8_t>{3, 6, 2, 5, 1, 4}));
    // The plane copied before the turn keeps its channels.
    EXPECT_EQ(ReadAll<uint8_t>(*plane.GetChannel(kChannelGray)), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(QuarterTurn, EveryTypeBothWaysMatchesTheMappingAndRoundTrips)
{
    struct Case
    {
        int type;
        int w, h;
    };
    const Case cases[] = {{kChannelU8, 200, 130}, {kChannelU16, 131, 67}, {-3, 65, 1}, {-4, 70, 129}};
    for (const Case& c : cases) {
        const int elem = PixelFormat::ElementSize(c.type);
        PixelPlane plane(kMaskRGB, c.type, QSize(c.w, c.h));
        std::vector<std::vector<uint8_t>> src;
        int seed = 1;
        for (int id : {2, 3, 4, 13}) {
            src.push_back(Pattern(c.w, c.h, elem, uint32_t(seed++ * 77 + c.type)));
            SetBytes(*plane.GetChannelForWrite(id), src.back());
        }
        for (bool ccw : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << (ccw ? " ccw" : " cw"));
            PixelPlane turned(plane);
            ASSERT_TRUE(rotateStorage90(ccw, turned, nullptr));
            ASSERT_EQ(turned.Size(), QSize(c.h, c.w));
            ASSERT_EQ(turned.GetChannelMask(), kMaskRGB);
            int k = 0;
            for (int id : {2, 3, 4, 13}) {
                const std::vector<uint8_t> out = Bytes(*turned.GetChannel(id));
                const std::vector<uint8_t>& in = src[size_t(k++)];
                for (int y = 0; y < c.w; ++y)
                    for (int x = 0; x < c.h; ++x)
                        ASSERT_EQ(0, std::memcmp(&out[(size_t(y) * c.h + x) * elem],
                                                 &in[SourceIndex(ccw, c.w, c.h, x, y) * elem], size_t(elem)))
                            << "id " << id << " at " << x << "," << y;
            }
            // And back the other way gives the start, element for element.
            ASSERT_TRUE(rotateStorage90(!ccw, turned, nullptr));
            k = 0;
            for (int id : {2, 3, 4, 13})
                EXPECT_EQ(Bytes(*turned.GetChannel(id)), src[size_t(k++)]) << "id " << id;
        }
    }
}

TEST(QuarterTurn, UniformAreasStayUniformTiles)
{
    // Whole channel uniform: every destination tile is the shared uniform tile.
    PixelPlane plane(1u << kChannelGray, kChannelU16, QSize(300, 100));
    const uint16_t v = 4321;
    plane.FillRect(plane.Bounds(), &v, PixelFormat(1u << kChannelGray, kChannelU16));
    ASSERT_TRUE(rotateStorage90(false, plane, nullptr));
    const DataChannel& ch = *plane.GetChannel(kChannelGray);
    EXPECT_EQ(ch.size(), QSize(100, 300));
    uint16_t got = 0;
    ASSERT_TRUE(ch.isUniform(&got));
    EXPECT_EQ(got, v);
    for (int i = 0; i < ch.tileCount(); ++i)
        EXPECT_TRUE(ch.isTileUniform(i)) << i;

    // A uniform block of whole tiles inside detail: the destination tiles
    // fed only by it are uniform, those fed by detail are not.
    PixelPlane mixed(1u << kChannelGray, kChannelU8, QSize(256, 128));
    SetBytes(*mixed.GetChannelForWrite(kChannelGray), Pattern(256, 128, 1, 9));
    ASSERT_TRUE(rotateStorage90(true, mixed, nullptr));
    const DataChannel& m = *mixed.GetChannel(kChannelGray);
    // Source tiles (1, 0), (2, 0) hold 0x11 and (1, 1), (2, 1) 0x22;
    // counter-clockwise source (x, y) lands at (y, W - 1 - x).
    EXPECT_TRUE(m.isTileUniform(m.tileIndex(0, 1)));
    EXPECT_TRUE(m.isTileUniform(m.tileIndex(1, 2)));
    EXPECT_FALSE(m.isTileUniform(m.tileIndex(0, 0)));
    EXPECT_FALSE(m.isTileUniform(m.tileIndex(1, 3)));
}

TEST(QuarterTurn, OddTileGrids)
{
    DataChannel src(QSize(65, 1), kChannelU8);
    std::vector<uint8_t> row(65);
    for (int i = 0; i < 65; ++i)
        row[size_t(i)] = uint8_t(i + 1);
    WriteAll(src, row);
    DataChannel dst(QSize(1, 65), kChannelU8);
    ASSERT_TRUE(rotateChannel90(false, src, dst, nullptr));
    EXPECT_EQ(dst.tileGrid(), QSize(1, 2));
    EXPECT_EQ(ReadAll<uint8_t>(dst), row); // clockwise: the row becomes the column, top down
    // A destination of the wrong size is refused.
    DataChannel wrong(QSize(65, 1), kChannelU8);
    EXPECT_FALSE(rotateChannel90(false, src, wrong, nullptr));
}

TEST(QuarterTurn, MixedTypesAndCancelLeaveThePlaneAsItWas)
{
    PixelPlane mixed(kMaskRGB & ~kAlphaMask, kChannelU8, QSize(70, 40));
    mixed.AddChannel(kChannelAlpha, kChannelU16);
    EXPECT_FALSE(rotateStorage90(false, mixed, nullptr));
    EXPECT_EQ(mixed.Size(), QSize(70, 40));
    EXPECT_TRUE(mixed.HasChannel(kChannelRed));

    PixelPlane plane(kMaskRGB, kChannelU8, QSize(130, 90));
    const std::vector<uint8_t> red = Pattern(130, 90, 1, 3);
    SetBytes(*plane.GetChannelForWrite(kChannelRed), red);
    ProgressData progress;
    progress.SetCanceled(true);
    EXPECT_FALSE(rotateStorage90(true, plane, &progress));
    EXPECT_EQ(plane.Size(), QSize(130, 90));
    EXPECT_EQ(Bytes(*plane.GetChannel(kChannelRed)), red);
}
