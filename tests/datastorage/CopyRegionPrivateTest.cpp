// Copying a region without sharing tiles: the pixels equal those a sharing
// copy gives, and no destination tile inside the region is a source tile.
#include "datastorage/DataChannel.h"
#include "datastorage/RectList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kW = 200, kH = 150;

DataChannel Pattern(int type, int seed)
{
    DataChannel ch(QSize(kW, kH), type);
    const int es = ch.elementSize();
    std::vector<uint8_t> row(size_t(kW) * size_t(es));
    for (int y = 0; y < kH; ++y) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = uint8_t((i * 5 + size_t(y) * 11 + size_t(seed)) & 0xff);
        setData(ch, Rect(0, y, kW, y + 1), row.data(), unsigned(row.size()));
    }
    const uint8_t v[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    fillRect(ch, Rect(64, 0, 128, 64), v); // one uniform tile
    return ch;
}

std::vector<uint8_t> Pixels(const DataChannel& ch)
{
    std::vector<uint8_t> out(size_t(kW) * size_t(kH) * size_t(ch.elementSize()));
    getData(ch, ch.bounds(), out.data(), unsigned(kW * ch.elementSize()));
    return out;
}

} // namespace

TEST(CopyRegionPrivate, MatchesASharingCopyWithoutSharingATile)
{
    const std::vector<RectList> regions = {
        RectList(Rect(0, 0, 128, 128)),     // whole aligned tiles
        RectList(Rect(10, 5, 70, 69)),      // parts of tiles
        RectList(Rect(128, 64, 200, 150)),  // edge tiles
        RectList(Rect(-20, -20, 300, 300)), // clipped to the channel
        RectList(Rect(64, 0, 128, 64)),     // the uniform source tile
    };
    for (int type : {int(kChannelU8), int(kChannelU16), int(kChannelFloat)}) {
        const DataChannel src = Pattern(type, 1);
        for (size_t k = 0; k < regions.size(); ++k) {
            SCOPED_TRACE("type " + std::to_string(type) + " region " + std::to_string(k));
            DataChannel shared = Pattern(type, 2), own = Pattern(type, 2);
            copyRegion(shared, src, regions[k], {0, 0});
            ASSERT_TRUE(copyRegionPrivate(own, src, regions[k]));
            EXPECT_EQ(Pixels(own), Pixels(shared));
            RectList inside = regions[k];
            inside.Intersect(own.bounds());
            for (int i = 0; i < own.tileCount(); ++i) {
                if (!inside.Intersects(own.tileRect(i)))
                    continue;
                // The cached uniform tiles are everyone's; data tiles are
                // the destination's own.
                if (own.isTileUniform(i))
                    continue;
                EXPECT_NE(own.tileAt(i), src.tileAt(i)) << "tile " << i;
            }
        }
    }
}

TEST(CopyRegionPrivate, RefusesOtherSizesTypesAndItself)
{
    DataChannel a = Pattern(kChannelU8, 1);
    const std::vector<uint8_t> before = Pixels(a);
    const RectList all(Rect(0, 0, kW, kH));
    EXPECT_FALSE(copyRegionPrivate(a, a, all));
    EXPECT_FALSE(copyRegionPrivate(a, DataChannel(QSize(kW, kH), kChannelU16), all));
    EXPECT_FALSE(copyRegionPrivate(a, DataChannel(QSize(kW + 1, kH), kChannelU8), all));
    EXPECT_EQ(Pixels(a), before);
}
