// Plane cache: level geometry, invalidation spreading, the recursive
// tile-by-tile rebuild (content against an independent 2 x 2 average, and
// which areas leave the dirty lists), palette decimation and Reset.
#include "PlaneTestUtil.h"

#include "datastorage/PlaneCache.h"

#include <gtest/gtest.h>

using namespace PlaneTest;

namespace {

// Reference for one level step: odd sizes round up, so 75 rows become 38, and a side never falls
// below 1.
std::vector<uint8_t> Halve(const std::vector<uint8_t>& s, int w, int h)
{
    const int dw = std::max(1, (w + 1) / 2), dh = std::max(1, (h + 1) / 2);
    std::vector<uint8_t> d(size_t(dw) * size_t(dh));
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // Blocks at an odd right or bottom edge hold 2 pixels, or 1 in the corner, and are
            // averaged over those alone.
            unsigned sum = 0, n = 0;
            for (int yy = 2 * y; yy < std::min(h, 2 * y + 2); ++yy)
                for (int xx = 2 * x; xx < std::min(w, 2 * x + 2); ++xx, ++n)
                    sum += s[size_t(yy) * size_t(w) + size_t(xx)];
            // Halves round up: 1, 1, 2, 2 sum to 6, and (6 + 2) >> 2 is 2. The count can only be
            // 4, 2 or 1, so a single pixel passes through unchanged.
            d[size_t(y) * size_t(dw) + size_t(x)] = uint8_t(n == 4 ? (sum + 2) >> 2 : n == 2 ? (sum + 1) >> 1 : sum);
        }
    return d;
}

// Whether the list covers every pixel of r.
bool Covers(const RectList& list, const Rect& r)
{
    // Subtracting works even when the area is covered by several pieces, none of which contains it
    // alone.
    RectList rest(r);
    rest.Subtract(list);
    return rest.IsEmpty();
}

// True on any overlap. Its negation shows that an area has been cleared completely, which a failed
// Covers would not.
bool Touches(const RectList& list, const Rect& r) { return list.Intersects(r); }

PlaneCache MakeRgb(QSize size, int minSize)
{
    return PlaneCache(PixelFormat(Zorpa::DataStorage::kColorsRGB, -1), size, PlaneCache::ProfilePtr(), minSize);
}

void SettleAll(PlaneCache& c)
{
    // Level 0 only has areas removed; the others are rebuilt.
    c.GetEntry(0).Update(c.GetEntry(0).Plane().Bounds(), 0x1C);
    // Asking for a level's plane brings the whole level up to date, which empties its dirty list.
    for (int i = 1; i < c.Count(); ++i)
        c.LevelPlane(i);
}

} // namespace

TEST(PlaneCache, LevelGeometry)
{
    // In these cases the last level is the first with both sides at most minSize: 125 x 75 is
    // still halved for 64, and 250 x 150 ends the chain for 256. An empty size is replaced by a
    // square of minSize.
    struct Case
    {
        QSize size;
        int minSize;
        std::vector<QSize> levels;
    } cases[] = {
        {{1000, 600}, 64, {{1000, 600}, {500, 300}, {250, 150}, {125, 75}, {63, 38}}},
        {{1000, 600}, 256, {{1000, 600}, {500, 300}, {250, 150}}},
        {{0, 0}, 64, {{64, 64}}},
    };
    for (const auto& c : cases) {
        PlaneCache cache = MakeRgb(c.size, c.minSize);
        ASSERT_EQ(cache.Count(), int(c.levels.size()));
        for (int i = 0; i < cache.Count(); ++i) {
            EXPECT_EQ(cache.GetEntry(i).Plane().Size(), c.levels[size_t(i)]);
            // A new cache starts with every level wholly dirty, as nothing has been built yet.
            EXPECT_EQ(cache.GetEntry(i).Dirty().Mask(), Zorpa::DataStorage::kColorsRGB);
            EXPECT_TRUE(Covers(cache.GetEntry(i).Dirty().ColorRects(), cache.GetEntry(i).Plane().Bounds()));
            // Entries point back at their cache, so the pointer must name this object and not a
            // temporary.
            EXPECT_EQ(cache.GetEntry(i).Owner(), &cache);
        }
    }
}

TEST(PlaneCache, InvalidateSpreadsScaledOutwardAndStopsWhenNothingGrew)
{
    PlaneCache cache = MakeRgb(QSize(1000, 600), 64);
    // Fresh cache: level 0 is wholly dirty already, nothing changes anywhere.
    const RectList before1 = cache.GetEntry(1).Dirty().ColorRects();
    cache.Invalidate(RectList(Rect(10, 10, 20, 20)), 0x4);
    EXPECT_EQ(cache.GetEntry(1).Dirty().ColorRects().Rects(), before1.Rects());

    // The lists have to be empty first, or the new area would vanish in what is already dirty.
    SettleAll(cache);
    for (int i = 0; i < cache.Count(); ++i)
        ASSERT_TRUE(cache.GetEntry(i).Dirty().ColorRects().IsEmpty()) << i;
    cache.Invalidate(RectList(Rect(10, 10, 20, 20)), 0x4);
    // At level 0 the area grows outward to its 64 x 64 tile, and each coarser level gets the half
    // of the one before. Coarser levels do not round up to their own tiles again, hence 32, 16, 8
    // and 4.
    const Rect expected[] = {{0, 0, 64, 64}, {0, 0, 32, 32}, {0, 0, 16, 16}, {0, 0, 8, 8}, {0, 0, 4, 4}};
    for (int i = 0; i < cache.Count(); ++i) {
        EXPECT_EQ(cache.GetEntry(i).Dirty().ColorRects().BoundingRect(), expected[i]) << i;
        EXPECT_EQ(cache.GetEntry(i).Dirty().Mask(), 0x4u);
    }
    // The same call again changes nothing.
    const RectList l2 = cache.GetEntry(2).Dirty().ColorRects();
    cache.Invalidate(RectList(Rect(10, 10, 20, 20)), 0x4);
    EXPECT_EQ(cache.GetEntry(2).Dirty().ColorRects().Rects(), l2.Rects());

    UpdateRegion region;
    region.Add(0x2000, Rect(500, 300, 501, 301)); // channel without a plane slot still routes
    cache.Invalidate(region);
    // Pixel (500, 300) lies in the tile (448, 256) to (512, 320), which halves to this rectangle.
    // Channel 13 is kept in an extra list, apart from the colour list.
    EXPECT_EQ(cache.GetEntry(1).Dirty().ExtraRects(0).BoundingRect(), Rect(224, 128, 256, 160));
}

TEST(PlaneCache, UpdateRebuildsFromTheFinerLevelsAndClearsOnlyWhatWasRebuilt)
{
    PlaneCache cache = MakeRgb(QSize(1000, 600), 64);
    PixelPlane& l0 = cache.GetEntry(0).Plane();
    // Both patterns change from pixel to pixel, so a wrong block or offset shows up in the
    // averages.
    FillWith<uint8_t>(*l0.GetChannelForWrite(2), [](int x, int y) { return uint8_t(x * 3 + y * 5); });
    FillWith<uint8_t>(*l0.GetChannelForWrite(3), [](int x, int y) { return uint8_t(x ^ y); });

    // 64 x 64 pixels at level 2 need 128 x 128 at level 1 and 256 x 256 at level 0. The request
    // works down to level 0 first, and each level may drop only its own part from its dirty list.
    cache.GetEntry(2).Update(Rect(0, 0, 64, 64), 0x4);
    const RectList& d0 = cache.GetEntry(0).Dirty().ColorRects();
    const RectList& d1 = cache.GetEntry(1).Dirty().ColorRects();
    const RectList& d2 = cache.GetEntry(2).Dirty().ColorRects();
    EXPECT_FALSE(Touches(d0, Rect(0, 0, 256, 256)));
    EXPECT_TRUE(Covers(d0, Rect(256, 0, 1000, 600)));
    EXPECT_FALSE(Touches(d1, Rect(0, 0, 128, 128)));
    EXPECT_TRUE(Covers(d1, Rect(128, 0, 500, 300)));
    EXPECT_FALSE(Touches(d2, Rect(0, 0, 64, 64)));

    const auto r0 = ReadAll<uint8_t>(*l0.GetChannel(2));
    const auto r1 = Halve(r0, 1000, 600);
    // Halved from the rounded level 1, as the cache does. Averaging 4 x 4 pixels at once can
    // differ: if two of the four blocks hold two ones each, the two steps give 1, while the direct
    // average of 0.25 gives 0.
    const auto r2 = Halve(r1, 500, 300);
    const auto got1 = ReadAll<uint8_t>(*cache.GetEntry(1).Plane().GetChannel(2));
    const auto got2 = ReadAll<uint8_t>(*cache.GetEntry(2).Plane().GetChannel(2));
    // Only the requested corner is compared, as the rest of the level is still unbuilt. The factor
    // 250 is the level's row length.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(got2[size_t(y) * 250 + size_t(x)], r2[size_t(y) * 250 + size_t(x)]) << x << "," << y;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(got1[size_t(y) * 500 + size_t(x)], r1[size_t(y) * 500 + size_t(x)]) << x << "," << y;
    EXPECT_EQ(got1[size_t(200) * 500 + 300], 0) << "outside the requested area nothing was built";
}

TEST(PlaneCache, SharedColourListWaitsForEveryColourChannel)
{
    PlaneCache cache = MakeRgb(QSize(300, 300), 64);
    PixelPlane& l0 = cache.GetEntry(0).Plane();
    for (int id : {2, 3, 4})
        FillWith<uint8_t>(*l0.GetChannelForWrite(id), [id](int x, int y) { return uint8_t(id * 40 + (x + y) % 7); });
    // 0x1C has bits 2, 3 and 4 set, all three colour channels, and the rectangle is the whole of
    // level 1.
    cache.GetEntry(1).Update(Rect(0, 0, 150, 150), 0x1C);
    for (int id : {2, 3, 4}) {
        const auto ref = Halve(ReadAll<uint8_t>(*l0.GetChannel(id)), 300, 300);
        EXPECT_EQ(ReadAll<uint8_t>(*cache.GetEntry(1).Plane().GetChannel(id)), ref) << id;
    }
    // With every channel rebuilt over the full level, no channel bit may remain.
    EXPECT_EQ(cache.GetEntry(1).Dirty().Mask(), 0u);
    EXPECT_TRUE(cache.GetEntry(0).Dirty().ColorRects().IsEmpty());

    // After an edit and Invalidate the levels follow again.
    const uint8_t v = 250;
    fillRect(*l0.GetChannelForWrite(3), Rect(100, 100, 140, 140), &v);
    // The rectangle is in level 0 pixels, and 0x8 is the bit of channel 3, the one just edited.
    cache.Invalidate(RectList(Rect(100, 100, 140, 140)), 0x8);
    // Level 1 is out of date as well, so it has to be rebuilt before level 2 can be averaged from
    // it.
    const PixelPlane& p2 = cache.LevelPlane(2);
    const auto ref1 = Halve(ReadAll<uint8_t>(*l0.GetChannel(3)), 300, 300);
    EXPECT_EQ(ReadAll<uint8_t>(*p2.GetChannel(3)), Halve(ref1, 150, 150));
}

TEST(PlaneCache, PaletteLevelsDecimate)
{
    const PixelFormat::Pair f[] = {{12, -1}, {-1, 0}};
    PlaneCache cache(PixelFormat(f), QSize(128, 128), PlaneCache::ProfilePtr(), 64);
    for (int i = 0; i < cache.Count(); ++i) {
        // Eight entries make both indexes used below, 3 and 7, valid.
        DataPalette::ptr_t pal(new DataPalette);
        pal->Resize(8);
        cache.GetEntry(i).Plane().SetPalette(pal);
    }
    // Columns alternate between 3 and 7, so each 2 x 2 block holds both. Their average, 5, would
    // name an unrelated palette entry.
    FillWith<uint8_t>(*cache.GetEntry(0).Plane().GetChannelForWrite(12),
                      [](int x, int) { return uint8_t(x % 2 ? 7 : 3); });
    const PixelPlane& p1 = cache.LevelPlane(1);
    uint8_t v = 0;
    // A uniform result also shows that the same position is picked in every block.
    EXPECT_TRUE(p1.GetChannel(12)->isUniform(&v));
    EXPECT_EQ(v, 7) << "one index kept per block, never an average (5)";
}

TEST(PlaneCache, ResetKeepsPixelsForAProfileChangeAndRebuildsOtherwise)
{
    PlaneCache cache = MakeRgb(QSize(200, 200), 64);
    const uint8_t v = 3;
    fillRect(*cache.GetEntry(0).Plane().GetChannelForWrite(2), Rect(0, 0, 200, 200), &v);
    // The result tells what happened: 0 for no change, -1 when only the profile was replaced, 1
    // when the levels were made anew.
    EXPECT_EQ(
        cache.Reset(PixelFormat(Zorpa::DataStorage::kColorsRGB, -1), QSize(200, 200), PlaneCache::ProfilePtr(), 64), 0);
    PlaneCache::ProfilePtr prof(new TestProfile(Zorpa::CMM::kSpaceRgb));
    EXPECT_EQ(cache.Reset(PixelFormat(Zorpa::DataStorage::kColorsRGB, -1), QSize(200, 200), prof, 64), -1);
    EXPECT_EQ(cache.GetEntry(1).Plane().Profile(), prof);
    uint8_t u = 0;
    EXPECT_TRUE(cache.GetEntry(0).Plane().GetChannel(2)->isUniform(&u));
    // The profile is swapped without converting pixels, so the 3 written before stays.
    EXPECT_EQ(u, 3);
    // A new size discards all content: level 0 is blank, and level 1, now 150 x 100, is wholly
    // dirty again.
    EXPECT_EQ(cache.Reset(PixelFormat(Zorpa::DataStorage::kColorsRGB, -1), QSize(300, 200), prof, 64), 1);
    EXPECT_TRUE(cache.GetEntry(0).Plane().GetChannel(2)->isUniform(&u));
    EXPECT_EQ(u, 0);
    EXPECT_TRUE(Covers(cache.GetEntry(1).Dirty().ColorRects(), Rect(0, 0, 150, 100)));

    // The copy shares the channels, but its entries must point at the copy; otherwise they would
    // still name the source cache as their owner.
    PlaneCache copy(cache);
    EXPECT_EQ(copy.GetEntry(1).Owner(), &copy);
    EXPECT_EQ(copy.GetEntry(0).Plane().GetChannel(2), cache.GetEntry(0).Plane().GetChannel(2));
    PlaneCache other;
    // Swapping has to redirect the owners too. The default-made cache has no levels, so copy ends
    // up with none.
    other.Swap(copy);
    EXPECT_EQ(other.GetEntry(0).Owner(), &other);
    EXPECT_EQ(copy.Count(), 0);
}

TEST(PlaneCache, ListAndRegionUpdatesRebuildEachChannelFromItsOwnArea)
{
    // This format includes channel 13, which has its own dirty list beside the shared colour list.
    const PixelFormat fmt(Zorpa::DataStorage::kMaskRGB, -1);
    PlaneCache cache(fmt, QSize(256, 256), PlaneCache::ProfilePtr(), 64);
    PixelPlane& l0 = cache.GetEntry(0).Plane();
    FillWith<uint8_t>(*l0.GetChannelForWrite(2), [](int x, int y) { return uint8_t(x + 2 * y); });
    FillWith<uint8_t>(*l0.GetChannelForWrite(13), [](int x, int) { return uint8_t(255 - x); });
    // Settles level 1, so that the mask checked later comes from the edits alone.
    cache.LevelPlane(1);
    ASSERT_EQ(cache.GetEntry(1).Dirty().Mask(), 0u);

    const uint8_t v = 40;
    // The two edits sit in opposite corners, so using one channel's area for the other would leave
    // a stale corner behind.
    fillRect(*l0.GetChannelForWrite(2), Rect(0, 0, 64, 64), &v);
    fillRect(*l0.GetChannelForWrite(13), Rect(192, 192, 256, 256), &v);
    UpdateRegion changed;
    changed.Add(0x4, Rect(0, 0, 64, 64));
    changed.Add(0x2000, Rect(192, 192, 256, 256));
    cache.Invalidate(changed);
    // 0x2004 is bit 2 plus bit 13, exactly the two edited channels.
    EXPECT_EQ(cache.GetEntry(1).Dirty().Mask(), 0x2004u);

    UpdateRegion want;
    // 128 x 128 is the whole of level 1, larger than either dirty area, so it covers both.
    want.Add(0x4, Rect(0, 0, 128, 128));
    want.Add(0x2000, Rect(0, 0, 128, 128));
    cache.GetEntry(1).UpdateRegion(want);
    EXPECT_EQ(cache.GetEntry(1).Dirty().Mask(), 0u);
    const auto red1 = ReadAll<uint8_t>(*cache.GetEntry(1).Plane().GetChannel(2));
    const auto alpha1 = ReadAll<uint8_t>(*cache.GetEntry(1).Plane().GetChannel(13));
    // Comparing whole channels also catches damage outside the edited corners.
    EXPECT_EQ(red1, Halve(ReadAll<uint8_t>(*l0.GetChannel(2)), 256, 256));
    EXPECT_EQ(alpha1, Halve(ReadAll<uint8_t>(*l0.GetChannel(13)), 256, 256));

    fillRect(*l0.GetChannelForWrite(2), Rect(64, 64, 128, 128), &v);
    cache.Invalidate(RectList(Rect(64, 64, 128, 128)), 0x4);
    // Level 2 has not been built until now, so the list names its full 64 x 64 area. Level 1 only
    // needs (32, 32) to (64, 64) again, and it must be refreshed before level 2 reads it.
    cache.GetEntry(2).UpdateList(RectList(Rect(0, 0, 64, 64)), 0x4);
    EXPECT_TRUE(cache.GetEntry(2).Dirty().ColorRects().IsEmpty());
    const auto red2 = ReadAll<uint8_t>(*cache.GetEntry(2).Plane().GetChannel(2));
    EXPECT_EQ(red2, Halve(Halve(ReadAll<uint8_t>(*l0.GetChannel(2)), 256, 256), 128, 128));
}
