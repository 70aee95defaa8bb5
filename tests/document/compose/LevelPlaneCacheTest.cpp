// Level plane cache: level counts and sizes, marking on every level,
// coarsening of long pending lists, level choice by view scale, owners after
// copies and swaps.
#include "datastorage/PixelPlane.h"
#include "document/LevelPlaneCache.h"

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using DataStorage::PixelFormat;
using DataStorage::RectList;
using DataStorage::UpdateRegion;
using Rect = LevelPlaneCache::Rect;

namespace {

// Exercises the cache by marking rectangles and reading back the pending lists of its levels. A
// new cache starts wholly pending, so the tests that look at single marks call ClearPending()
// first. Marks are given in level 0 coordinates, snapped outward to a grid and scaled down for the
// smaller levels, and a list that grows long moves to a coarser grid. The remaining tests cover
// the choice of a level for a view scale and the owner pointers that must follow copies,
// assignments and swaps.
const PixelFormat kGray = PixelFormat::FromMask(DataStorage::kMaskGray, -1);

TEST(LevelPlaneCache, LevelSizesFollowTheMinimumLevelSize)
{
    struct Case
    {
        QSize size;
        int minLevel;
        std::vector<QSize> levels;
    };
    // Sides halve, odd ones rounding up, until the width is no more than minLevel: 257 x 130 at 64
    // gives 129 x 65, 65 x 33 and 33 x 17. An empty size yields a single level of 64 x 64.
    const Case cases[] = {
        {{4000, 3000}, 512, {{4000, 3000}, {2000, 1500}, {1000, 750}, {500, 375}}},
        {{1000, 800}, 512, {{1000, 800}, {500, 400}}},
        {{512, 512}, 512, {{512, 512}}},
        {{300, 20}, 512, {{300, 20}}},
        {{8192, 8192}, 512, {{8192, 8192}, {4096, 4096}, {2048, 2048}, {1024, 1024}, {512, 512}}},
        {{0, 0}, 512, {{64, 64}}},
        // At 64 or below every level down to one tile.
        {{257, 130}, 64, {{257, 130}, {129, 65}, {65, 33}, {33, 17}}},
        {{1, 1}, 1, {{1, 1}}},
    };
    for (const Case& c : cases) {
        LevelPlaneCache cache(kGray, c.size, {}, c.minLevel);
        ASSERT_EQ(cache.LevelCount(), int(c.levels.size())) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(cache.MinLevelSize(), c.minLevel);
        for (int i = 0; i < cache.LevelCount(); ++i) {
            const LevelPlaneCache::Level& l = cache.GetLevel(i);
            EXPECT_EQ(l.plane.Size(), c.levels[size_t(i)]) << c.size.width() << " level " << i;
            EXPECT_EQ(l.index, i);
            EXPECT_EQ(l.owner, &cache);
            // Fresh levels are wholly pending for their channels.
            EXPECT_EQ(l.pending.Mask(), DataStorage::kMaskGray);
            EXPECT_EQ(l.pending.ColorRects().BoundingRect(), l.plane.Bounds());
            EXPECT_EQ(l.pending.ExtraRects(0).BoundingRect(), l.plane.Bounds());
        }
    }
    LevelPlaneCache empty;
    EXPECT_EQ(empty.LevelCount(), 0);
    EXPECT_EQ(empty.MinLevelSize(), -1);
}

TEST(LevelPlaneCache, MarkedRectanglesReachEveryLevelOnTheGrid)
{
    struct Case
    {
        Rect rect;
        std::vector<Rect> perLevel; // bounds of the colour list; empty: nothing
    };
    // 1000 x 800 with every level: 1000x800, 500x400, 250x200, 125x100, 63x50.
    const Case cases[] = {
        {{70, 10, 75, 20}, {{64, 0, 128, 64}, {32, 0, 64, 32}, {16, 0, 32, 16}, {8, 0, 16, 8}, {4, 0, 8, 4}}},
        // Clipped to level 0 before it is divided.
        {{990, 790, 1100, 900},
         {{960, 768, 1000, 800}, {480, 384, 500, 400}, {240, 192, 250, 200}, {120, 96, 125, 100}, {60, 48, 63, 50}}},
        {{1200, 0, 1300, 50}, {}},
        {{-100, -100, -1, -1}, {}},
        {{5, 5, 5, 50}, {}},
    };
    // The three ways of marking must agree, so each case runs through all of them on a new cache.
    for (const Case& c : cases) {
        for (int how = 0; how < 3; ++how) {
            LevelPlaneCache cache(kGray, QSize(1000, 800), {}, 64);
            ASSERT_EQ(cache.LevelCount(), 5);
            cache.ClearPending();
            if (how == 0)
                cache.MarkRect(c.rect, 0x2);
            else if (how == 1)
                cache.MarkRects(RectList(c.rect), 0x2);
            else
                cache.MarkRegion(UpdateRegion(0x2, RectList(c.rect)));
            for (int i = 0; i < cache.LevelCount(); ++i) {
                const LevelPlaneCache::Level& l = cache.GetLevel(i);
                if (c.perLevel.empty()) {
                    EXPECT_EQ(l.pending.Mask(), 0u) << "way " << how;
                    EXPECT_TRUE(l.pending.ColorRects().IsEmpty());
                    continue;
                }
                EXPECT_EQ(l.pending.Mask(), DataStorage::kColorsGray);
                // With a step of 64, the rectangle (70, 10, 75, 20) grows to (64, 0, 128, 64) on
                // level 0 and is halved from there, down to (4, 0, 8, 4) on level 4. Odd ends
                // round up, so a right edge of 1000 becomes 63 there.
                EXPECT_EQ(l.pending.ColorRects().BoundingRect(), c.perLevel[size_t(i)])
                    << "way " << how << " level " << i << " rect " << c.rect.x1 << "," << c.rect.y1;
                EXPECT_EQ(l.gridStep[0], 64);
            }
        }
    }
}

// Three separate areas are marked: colours, the layer mask in extra list 1, and bit 0x2000 in
// extra list 0. If the lists were shared, the bounding rectangles would run together.
TEST(LevelPlaneCache, ExtraChannelsKeepTheirOwnLists)
{
    LevelPlaneCache cache(PixelFormat::FromMask(DataStorage::kMaskRGB, -1), QSize(640, 480), {}, 64);
    cache.ClearPending();
    UpdateRegion r(0x1c, RectList(Rect(0, 0, 10, 10)));
    r.Add(DataStorage::kLayerMaskBit, Rect(300, 300, 310, 310));
    cache.MarkRegion(r);
    cache.MarkRect(Rect(600, 0, 610, 10), 0x2000);
    for (int i = 0; i < cache.LevelCount(); ++i) {
        const LevelPlaneCache::Level& l = cache.GetLevel(i);
        // The snapped edges are multiples of 64 and the divisor is at most 16, so the divisions
        // here are exact.
        const int d = 1 << i;
        EXPECT_EQ(l.pending.Mask(), 0x601cu);
        EXPECT_EQ(l.pending.ColorRects().BoundingRect(), Rect(0, 0, 64 / d, 64 / d)) << i;
        EXPECT_EQ(l.pending.ExtraRects(1).BoundingRect(), Rect(256 / d, 256 / d, 320 / d, 320 / d)) << i;
        EXPECT_EQ(l.pending.ExtraRects(0).BoundingRect(), Rect(576 / d, 0, 640 / d, 64 / d)) << i;
    }
    // Marking only the colour bits widens the colour list to the whole level and leaves the mask
    // list as it was.
    cache.MarkAll(0x1c);
    EXPECT_EQ(cache.GetLevel(1).pending.ColorRects().BoundingRect(), Rect(0, 0, 320, 240));
    EXPECT_EQ(cache.GetLevel(1).pending.ExtraRects(1).BoundingRect(), Rect(128, 128, 160, 160));
    // A change of profile makes every channel pending over the whole plane again.
    cache.SetProfile({});
    EXPECT_EQ(cache.GetLevel(2).pending.Mask(), DataStorage::kMaskRGB);
    EXPECT_EQ(cache.GetLevel(2).pending.ExtraRects(0).BoundingRect(), Rect(0, 0, 160, 120));
}

TEST(LevelPlaneCache, LongListsCoarsenWithoutLosingArea)
{
    // The huge minimum size keeps the cache to one level, so there is a single list to follow.
    LevelPlaneCache cache(kGray, QSize(2560, 2560), {}, 100000);
    ASSERT_EQ(cache.LevelCount(), 1);
    cache.ClearPending();
    LevelPlaneCache::Level& l = cache.GetLevel(0);
    std::vector<Rect> marked;
    for (int k = 0; k < 100; ++k) {
        // Marks lie 128 apart across and 384 apart down. On the 64 grid no two cells touch, so the
        // count rises by one each time; on the 128 grid the cells of a row meet and can merge.
        const Rect r((k % 20) * 128, (k / 20) * 128 * 3, (k % 20) * 128 + 10, (k / 20) * 128 * 3 + 10);
        cache.MarkRect(r, 0x2);
        marked.push_back(r);
        if (k < 99) {
            ASSERT_EQ(l.gridStep[0], 64) << k;
            ASSERT_EQ(l.pending.ColorRects().Count(), k + 1);
        }
    }
    // The hundredth rectangle: a grid of 128, rows merged.
    EXPECT_EQ(l.gridStep[0], 128);
    EXPECT_LT(l.pending.ColorRects().Count(), 100);
    // Coarsening may enlarge the pending area but never shrink it: what remains of each mark after
    // subtracting the list has to be empty.
    for (const Rect& r : marked) {
        RectList left(r);
        left.Subtract(l.pending.ColorRects());
        EXPECT_TRUE(left.IsEmpty()) << r.x1 << "," << r.y1;
    }
    // Short again: the grid halves back, the list unchanged.
    const int count = l.pending.ColorRects().Count();
    // A call on a short list halves the step from 128 to 64, and the next call shows that 64 is
    // the floor.
    l.Coarsen();
    EXPECT_EQ(l.gridStep[0], 64);
    EXPECT_EQ(l.pending.ColorRects().Count(), count);
    l.Coarsen();
    EXPECT_EQ(l.gridStep[0], 64);
    // The step stops at 6400.
    cache.ClearPending();
    l.gridStep[0] = 6400;
    // Added to the list directly, which bypasses the marking calls and leaves the step as set
    // above.
    for (int k = 0; k < 100; ++k)
        l.pending.Add(0x2, Rect((k % 20) * 128, (k / 20) * 256, (k % 20) * 128 + 64, (k / 20) * 256 + 64));
    l.Coarsen();
    EXPECT_EQ(l.gridStep[0], 6400);
    // Cells of 6400 would cover the whole 2560 x 2560 plane; bounds of 2496 x 1088 show that the
    // rectangles were not snapped again.
    EXPECT_EQ(l.pending.ColorRects().BoundingRect(), Rect(0, 0, 2496, 1088));
}

TEST(LevelPlaneCache, LevelForScale)
{
    LevelPlaneCache cache(kGray, QSize(4000, 3000), {}, 512);
    ASSERT_EQ(cache.LevelCount(), 4);
    struct Case
    {
        double scale;
        int level;
        double residual;
    };
    // The level is the deepest whose remaining scale stays at or below 1: 0.3 takes level 1 with
    // 0.6, since level 2 would need 1.2. At 0.05 the last level, 3, is the limit and leaves 0.4.
    // The last row shows a small tolerance, accepting 1.0000004 on level 2.
    const Case cases[] = {
        {0.25, 2, 1.0}, {0.3, 1, 0.6}, {2.0, 0, 2.0},
        {1.0, 0, 1.0},  {0.5, 1, 1.0}, {0.125, 3, 1.0},
        {0.05, 3, 0.4}, {0.7, 0, 0.7}, {0.2500001, 2, 1.0000004},
    };
    for (const Case& c : cases) {
        // The argument is both input and output: it goes in as the view scale and comes back as
        // the scale still to be applied to the chosen level.
        double s = c.scale;
        EXPECT_EQ(cache.LevelForScale(s), c.level) << c.scale;
        EXPECT_NEAR(s, c.residual, 1e-9) << c.scale;
    }
    LevelPlaneCache empty;
    double s = 0.25;
    // With no levels the answer is 0 and the scale comes back untouched.
    EXPECT_EQ(empty.LevelForScale(s), 0);
    EXPECT_EQ(s, 0.25);
}

// Each level points back to its cache, so a copy, a swap or an assignment that moved the levels
// alone would leave pointers to the other cache.
TEST(LevelPlaneCache, CopiesAndSwapsOwnTheirLevels)
{
    LevelPlaneCache a(kGray, QSize(1000, 800), {}, 512);
    LevelPlaneCache b(kGray, QSize(300, 200), {}, 64);
    a.ClearPending();
    a.MarkRect(Rect(0, 0, 1, 1), 0x2);
    LevelPlaneCache c(a);
    for (int i = 0; i < c.LevelCount(); ++i) {
        EXPECT_EQ(c.GetLevel(i).owner, &c);
        EXPECT_EQ(c.GetLevel(i).pending.ColorRects().BoundingRect(), a.GetLevel(i).pending.ColorRects().BoundingRect());
    }
    a.Swap(b);
    EXPECT_EQ(a.GetLevel(0).plane.Size(), QSize(300, 200));
    EXPECT_EQ(b.GetLevel(0).plane.Size(), QSize(1000, 800));
    // The planes have changed places, yet each level must name the cache that now holds it.
    for (LevelPlaneCache* x : {&a, &b})
        for (int i = 0; i < x->LevelCount(); ++i)
            EXPECT_EQ(x->GetLevel(i).owner, x);
    EXPECT_EQ(a.MinLevelSize(), 64);
    c = a;
    EXPECT_EQ(c.LevelCount(), a.LevelCount());
    for (int i = 0; i < c.LevelCount(); ++i)
        EXPECT_EQ(c.GetLevel(i).owner, &c);
    // Either a different size or a different format is enough to differ, and a cache without
    // levels differs even from a 1 x 1 request.
    EXPECT_FALSE(a.Differs(kGray, QSize(300, 200)));
    EXPECT_TRUE(a.Differs(kGray, QSize(300, 201)));
    EXPECT_TRUE(a.Differs(PixelFormat::FromMask(DataStorage::kMaskRGB, -1), QSize(300, 200)));
    EXPECT_TRUE(LevelPlaneCache().Differs(kGray, QSize(1, 1)));
    a.Clear();
    EXPECT_EQ(a.LevelCount(), 0);
}

} // namespace
