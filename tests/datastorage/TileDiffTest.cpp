// Changed tiles between two copy-on-write copies of a channel: a table of
// edits against the tiles a per-pixel comparison of the two channels finds
// (an edit that rewrites a tile with the same pixels still counts, as the
// tile becomes a new object).
#include "datastorage/DataChannel.h"
#include "datastorage/RectList.h"
#include "datastorage/TileDiff.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// 200 x 150: 4 x 3 tiles, the last column 8 wide and the last row 22 high.
constexpr int kW = 200, kH = 150;

DataChannel Gradient(int type)
{
    DataChannel ch(QSize(kW, kH), type);
    const int es = ch.elementSize();
    std::vector<uint8_t> row(size_t(kW) * size_t(es));
    for (int y = 0; y < kH; ++y) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = uint8_t((i * 7 + size_t(y) * 13) & 0xff);
        setData(ch, Rect(0, y, kW, y + 1), row.data(), unsigned(row.size()));
    }
    // Tile (1, 1) uniform.
    const uint8_t v[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    fillRect(ch, Rect(64, 64, 128, 128), v);
    return ch;
}

// The tiles (as tile rectangles clipped to the channel) where the pixels
// differ.
std::set<std::pair<int, int>> PixelDiff(const DataChannel& a, const DataChannel& b)
{
    const int es = a.elementSize();
    std::vector<uint8_t> pa(size_t(kW) * size_t(kH) * size_t(es)), pb(pa.size());
    getData(a, a.bounds(), pa.data(), unsigned(kW * es));
    getData(b, b.bounds(), pb.data(), unsigned(kW * es));
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW * es; ++x)
            if (pa[size_t(y) * size_t(kW * es) + size_t(x)] != pb[size_t(y) * size_t(kW * es) + size_t(x)])
                out.insert({x / es / 64, y / 64});
    return out;
}

std::set<std::pair<int, int>> Tiles(const RectList& list)
{
    std::set<std::pair<int, int>> out;
    for (const Rect& r : list)
        for (int y = r.y1; y < r.y2; ++y)
            for (int x = r.x1; x < r.x2; ++x)
                out.insert({x / 64, y / 64});
    return out;
}

struct Case
{
    const char* name;
    std::function<void(DataChannel&)> edit;
    // Tiles rewritten with their old pixels: reported although the pixels
    // are equal.
    std::set<std::pair<int, int>> sameValue;
};

} // namespace

TEST(TileDiff, ReportsExactlyTheTilesAnEditReplaced)
{
    const uint8_t nine[8] = {9, 9, 9, 9, 9, 9, 9, 9}, five[8] = {5, 5, 5, 5, 5, 5, 5, 5};
    const std::vector<Case> cases = {
        {"no edit", [](DataChannel&) {}, {}},
        {"one pixel", [](DataChannel& c) { fillRect(c, Rect(70, 10, 71, 11), nullptr); }, {}},
        {"across four tiles", [](DataChannel& c) { fillRect(c, Rect(60, 60, 70, 70), nullptr); }, {}},
        {"edge tiles", [&](DataChannel& c) { fillRect(c, Rect(190, 140, 200, 150), five); }, {}},
        // A uniform tile filled again with its value stays the cached tile.
        {"uniform tile refilled", [&](DataChannel& c) { fillRect(c, Rect(64, 64, 128, 128), nine); }, {}},
        {"uniform tile changed", [&](DataChannel& c) { fillRect(c, Rect(64, 64, 128, 128), five); }, {}},
        // A data tile rewritten in place with its own pixels is a new object.
        {"rewritten in place",
         [](DataChannel& c) {
             std::vector<uint8_t> buf(size_t(64) * 64 * size_t(c.elementSize()));
             getData(c, Rect(0, 0, 64, 64), buf.data(), unsigned(64 * c.elementSize()));
             setData(c, Rect(0, 0, 64, 64), buf.data(), unsigned(64 * c.elementSize()));
         },
         {{0, 0}}},
        // A data tile made uniform by writes turns into the cached uniform
        // tile of that value: equal to another uniform tile of the value.
        {"whole channel", [&](DataChannel& c) { fillRect(c, c.bounds(), five); }, {}},
    };
    for (int type : {int(kChannelU8), int(kChannelU16)}) {
        const DataChannel base = Gradient(type);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (type == kChannelU8 ? " 8-bit" : " 16-bit"));
            DataChannel edited(base);
            c.edit(edited);
            std::set<std::pair<int, int>> want = PixelDiff(base, edited);
            want.insert(c.sameValue.begin(), c.sameValue.end());
            RectList out;
            DifferingTileRects(base, edited, out);
            EXPECT_EQ(Tiles(out), want);
            // Rectangles stay inside the channel.
            for (const Rect& r : out)
                EXPECT_TRUE(r.x1 >= 0 && r.y1 >= 0 && r.x2 <= kW && r.y2 <= kH);
            // Symmetric.
            RectList back;
            DifferingTileRects(edited, base, back);
            EXPECT_EQ(Tiles(back), want);
        }
    }
}

TEST(TileDiff, SameObjectSizeChangeAndWholeChannelShortcuts)
{
    const DataChannel a = Gradient(kChannelU8);
    RectList out;
    DifferingTileRects(a, a, out);
    EXPECT_TRUE(out.IsEmpty());

    // Uniform tiles of equal value in two channels made apart compare equal.
    DataChannel x(QSize(kW, kH), kChannelU8), y(QSize(kW, kH), kChannelU8);
    DifferingTileRects(x, y, out);
    EXPECT_TRUE(out.IsEmpty());

    const DataChannel other(QSize(kW + 1, kH), kChannelU8);
    DifferingTileRects(a, other, out);
    EXPECT_EQ(out.BoundingRect(), Rect(0, 0, kW + 1, kH));

    const DataChannel wide(QSize(kW, kH), kChannelU16);
    RectList types;
    DifferingTileRects(x, wide, types);
    EXPECT_EQ(types.BoundingRect(), Rect(0, 0, kW, kH));

    // Already the whole channel: left as it is.
    RectList whole(a.bounds());
    DataChannel edited(a);
    fillRect(edited, Rect(0, 0, 1, 1), nullptr);
    DifferingTileRects(a, edited, whole);
    EXPECT_EQ(whole.Count(), 1);
    EXPECT_EQ(whole[0], a.bounds());
}
