// Rectangles and rectangle lists: the documented splits and merges, and a
// randomised comparison of every region operation against a pixel bitmap.
#include "datastorage/RectList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using Zorpa::DataStorage::RectList;
using Rect = Zorpa::Detail::RectT<int>;
using Zorpa::RectD;

namespace {

// Tests rectangles and rectangle lists in two ways. The fixed examples compare the stored
// rectangles in order, so they pin down which piece keeps its slot, which ones are appended and
// when neighbours merge. The randomised test applies the same operation to a RectList and to a
// Bitmap painted from it, then lets CheckInvariants compare pixels, area and bounds without caring
// how the region is cut up. Rectangles are half-open throughout: x2 and y2 lie just outside, so
// rectangles that only touch share no pixel.
std::vector<Rect> RectsOf(const RectList& l) { return l.Rects(); }

} // namespace

namespace Zorpa::Detail {
// Readable failures for rectangles.
template <typename T>
void PrintTo(const RectT<T>& r, std::ostream* os)
{
    *os << "{" << r.x1 << ", " << r.y1 << ", " << r.x2 << ", " << r.y2 << "}";
}
} // namespace Zorpa::Detail

TEST(RectT, IntersectKeepsEmptyAndUniteSkipsEmpty)
{
    // Here x2 is less than x1. Intersect must leave such a rectangle exactly as it is instead of
    // clamping it into something else.
    Rect a(10, 10, 5, 20); // empty, non-normalised
    a.Intersect(Rect(0, 0, 100, 100));
    EXPECT_EQ(a, Rect(10, 10, 5, 20));

    Rect b(0, 0, 10, 10);
    b.Intersect(Rect(20, 20, 30, 30));
    EXPECT_TRUE(b.IsEmpty());

    Rect c(0, 0, 10, 10);
    // A rectangle of zero width covers nothing. Taking its corners into account would stretch c to
    // (0, 0, 50, 60).
    c.Unite(Rect(50, 50, 50, 60)); // empty other
    EXPECT_EQ(c, Rect(0, 0, 10, 10));
    // The mirror case: an empty rectangle takes the other one outright, so its own position at (7,
    // 7) leaves no trace. Bitmap::Bounds starts from an empty rectangle and depends on this.
    Rect d(7, 7, 7, 7);
    d.Unite(Rect(1, 2, 3, 4));
    EXPECT_EQ(d, Rect(1, 2, 3, 4));
    d.Unite(Rect(-5, 3, 0, 10));
    EXPECT_EQ(d, Rect(-5, 2, 3, 10));
}

// Pieces come in the order top, left, right, bottom. Top and bottom span the full width, while
// left and right cover just the rows of the cutter. RectList inherits this order when it splits
// its members.
TEST(RectT, SubtractPiecesInOrder)
{
    struct Case
    {
        Rect r, p;
        std::vector<Rect> expected;
    };
    // An empty cutter yields zero pieces, the same answer as full coverage, although it removes
    // nothing. A caller therefore has to rule out an empty cutter before reading zero as covered.
    const Case cases[] = {
        {{0, 0, 100, 100}, {25, 25, 75, 75}, {{0, 0, 100, 25}, {0, 25, 25, 75}, {75, 25, 100, 75}, {0, 75, 100, 100}}},
        {{0, 0, 10, 10}, {0, 0, 10, 10}, {}},                 // equal
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {{0, 0, 10, 10}}}, // disjoint
        {{0, 0, 10, 10}, {-5, -5, 20, 5}, {{0, 5, 10, 10}}},  // top cut away
        {{0, 0, 10, 10}, {5, -5, 20, 20}, {{0, 0, 5, 10}}},   // right cut away
        {{0, 0, 10, 10}, {-1, -1, 11, 11}, {}},               // covered
        {{0, 0, 10, 10}, {3, 3, 3, 9}, {}},                   // empty cutter: no pieces
        {{5, 5, 5, 9}, {0, 0, 10, 10}, {}},                   // empty source
    };
    for (const Case& c : cases) {
        // Four is the most a single cut can produce, one piece on each side, so the caller's array
        // needs no more room.
        Rect out[4];
        const int n = c.r.Subtract(c.p, out);
        EXPECT_EQ(std::vector<Rect>(out, out + n), c.expected);
    }
}

TEST(RectT, IncludeEndsJustAbovePoint)
{
    // A default rectangle is empty, so the first point defines it: (3, 4) becomes (3, 4, 4, 5),
    // the single pixel. The far edge has to lie beyond the point or Contains would reject it.
    Rect r;
    r.Include(3, 4);
    EXPECT_EQ(r, Rect(3, 4, 4, 5));
    r.Include(-2, 10);
    EXPECT_EQ(r, Rect(-2, 4, 4, 11));
    EXPECT_TRUE(r.Contains(-2, 10));

    // With doubles, adding 1 would cover far too much, so the far edge is the next representable
    // value above the point.
    RectD d;
    d.Include(1.5, 2.0);
    EXPECT_EQ(d.x1, 1.5);
    EXPECT_GT(d.x2, 1.5);
    EXPECT_EQ(d.x2, std::nextafter(1.5, 10.0));
    EXPECT_TRUE(d.Contains(1.5, 2.0));
    d.Include(-1.0, 5.0);
    EXPECT_EQ(d.x1, -1.0);
    EXPECT_EQ(d.y2, std::nextafter(5.0, 10.0));
    EXPECT_TRUE(d.Contains(-1.0, 5.0));
}

TEST(RectT, AreaIsSixtyFourBit)
{
    // 50000 * 50000 exceeds the 32-bit limit of 2147483647. In the next case the width alone,
    // 4000000000, already does, so the edges must be widened before they are subtracted. An
    // inverted rectangle counts as 0, not as a negative area.
    EXPECT_EQ(Rect(0, 0, 50000, 50000).Area(), int64_t(2500000000));
    EXPECT_EQ(Rect(-2000000000, 0, 2000000000, 2).Area(), int64_t(8000000000));
    EXPECT_EQ(Rect(0, 0, -5, 5).Area(), 0);
}

// ---- documented behaviour of the list -------------------------------------

TEST(RectList, AddMergesNeighboursAndSplitsOverlaps)
{
    // The two squares share a complete edge, so they fuse into one rectangle and the list stays
    // short.
    RectList a;
    EXPECT_TRUE(a.Add({0, 0, 64, 64}));
    EXPECT_TRUE(a.Add({64, 0, 128, 64}));
    EXPECT_EQ(RectsOf(a), (std::vector<Rect>{{0, 0, 128, 64}}));
    EXPECT_EQ(a.BoundingRect(), Rect(0, 0, 128, 64));

    // The existing rectangle stays whole and the new one is cut around it, which leaves its right
    // and bottom pieces. The area is 100 * 100 + 50 * 50 + 100 * 50 = 17500, with the overlap
    // counted once.
    RectList b;
    b.Add({0, 0, 100, 100});
    EXPECT_TRUE(b.Add({50, 50, 150, 150}));
    EXPECT_EQ(RectsOf(b), (std::vector<Rect>{{0, 0, 100, 100}, {100, 50, 150, 100}, {50, 100, 150, 150}}));
    EXPECT_EQ(b.Area(), 17500);
    EXPECT_EQ(b.BoundingRect(), Rect(0, 0, 150, 150));

    // Already covered: false and nothing changes.
    const std::vector<Rect> before = RectsOf(b);
    EXPECT_FALSE(b.Add({10, 10, 20, 20}));
    EXPECT_FALSE(b.Add({0, 0, 0, 10}));
    EXPECT_EQ(RectsOf(b), before);

    // A rectangle covering existing ones swallows them.
    RectList c;
    // Swallowed rectangles leave the list and the new one goes to the end, so the untouched
    // rectangle at x = 100 moves up to the front.
    c.Add({0, 0, 10, 10});
    c.Add({20, 20, 30, 30});
    c.Add({100, 0, 110, 10});
    EXPECT_TRUE(c.Add({-5, -5, 40, 40}));
    EXPECT_EQ(RectsOf(c), (std::vector<Rect>{{100, 0, 110, 10}, {-5, -5, 40, 40}}));
}

TEST(RectList, MergeRestartsScanSoChainsCollapse)
{
    // {0..10} and {20..30} are not neighbours; {10..20} joins both, and the
    // restart after the first merge must find the second.
    RectList l;
    l.Add({20, 0, 30, 10});
    l.Add({0, 0, 10, 10});
    l.Add({10, 0, 20, 10});
    EXPECT_EQ(RectsOf(l), (std::vector<Rect>{{0, 0, 30, 10}}));
}

TEST(RectList, SubtractRectSplitsInPlaceAndAppends)
{
    // The first piece of a split takes the slot of the original and the others go to the end. That
    // keeps the second rectangle at index 1, and the cached bounds are marked stale since a cut
    // may shrink them.
    RectList l(Rect(0, 0, 100, 100));
    l.Add({200, 0, 210, 10});
    EXPECT_TRUE(l.SubtractRect({25, 25, 75, 75}));
    EXPECT_EQ(
        RectsOf(l),
        (std::vector<Rect>{{0, 0, 100, 25}, {200, 0, 210, 10}, {0, 25, 25, 75}, {75, 25, 100, 75}, {0, 75, 100, 100}}));
    EXPECT_TRUE(l.BoundsStale());
    EXPECT_FALSE(l.SubtractRect({300, 300, 400, 400}));
    EXPECT_FALSE(l.SubtractRect({10, 10, 10, 10}));
    // This swallows the rectangle at x = 200 whole, so the bounds have to shrink back to the large
    // square instead of repeating the old extent.
    EXPECT_TRUE(l.SubtractRect({190, -10, 220, 20}));
    EXPECT_EQ(l.BoundingRect(), Rect(0, 0, 100, 100));
}

TEST(RectList, SubtractRectWalksFromTheEnd)
{
    // Three separate rectangles wholly covered: all go, none skipped.
    RectList gone;
    gone.Add({0, 0, 10, 10});
    gone.Add({0, 20, 10, 30});
    gone.Add({0, 40, 10, 50});
    EXPECT_TRUE(gone.SubtractRect({-1, -1, 11, 51}));
    EXPECT_TRUE(gone.IsEmpty());
    EXPECT_EQ(gone.Area(), 0);

    // The last rectangle is split first, so its extra pieces come before
    // those of earlier rectangles.
    RectList l;
    // The cut runs across both rectangles. Index 1 is handled first and appends its right and
    // bottom pieces; index 0 then appends its left and bottom pieces behind them, while each top
    // piece stays in place.
    l.Add({0, 0, 10, 10});
    l.Add({100, 0, 110, 10});
    EXPECT_TRUE(l.SubtractRect({5, 2, 105, 4}));
    EXPECT_EQ(RectsOf(l),
              (std::vector<Rect>{
                  {0, 0, 10, 2}, {100, 0, 110, 2}, {105, 2, 110, 4}, {100, 4, 110, 10}, {0, 2, 5, 4}, {0, 4, 10, 10}}));
}

TEST(RectList, IntersectWithEmptyResetsBounds)
{
    RectList l(Rect(5, 5, 50, 50));
    l.Add({60, 5, 70, 50});
    l.Intersect(Rect(10, 10, 10, 20));
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(l.BoundingRect(), Rect());
    EXPECT_FALSE(l.BoundsStale());
}

TEST(RectList, IntersectMergesPiecesThatNowTouch)
{
    // Two rows split differently become one column after clipping.
    RectList l;
    l.Add({0, 0, 10, 5});
    l.Add({0, 5, 20, 10});
    // Both pieces meet at y = 5 but have different widths, so they cannot merge yet. The clip
    // makes both 10 wide, and only a merge pass after clipping brings them together.
    ASSERT_EQ(l.Count(), 2);
    l.Intersect(Rect(0, 0, 10, 10));
    EXPECT_EQ(RectsOf(l), (std::vector<Rect>{{0, 0, 10, 10}}));
}

TEST(RectList, AdjustGrowsAndShrinks)
{
    RectList grow;
    grow.Add({0, 0, 10, 10});
    grow.Add({20, 0, 30, 10});
    RectList shrink = grow;

    // Growing moves the edges of each rectangle separately, so the gap narrows from 10 to 2 and
    // the two remain apart.
    grow.Adjust(-4, -4, 4, 4);
    EXPECT_EQ(RectsOf(grow), (std::vector<Rect>{{-4, -4, 14, 14}, {16, -4, 34, 14}}));
    EXPECT_EQ(grow.BoundingRect(), Rect(-4, -4, 34, 14));

    // Shrinking works on the bounds instead: (0, 0, 30, 10) becomes (4, 4, 26, 6) and clips the
    // members. The edges at x = 10 and x = 20, which face the gap, therefore do not move.
    shrink.Adjust(4, 4, -4, -4);
    EXPECT_EQ(RectsOf(shrink), (std::vector<Rect>{{4, 4, 10, 6}, {20, 4, 26, 6}}));

    // Growing neighbours overlap: the result stays disjoint.
    RectList touch;
    // The grown rectangles are 16 x 16 and 24 x 24 and overlap in the 4 x 4 square (9, 9, 13, 13).
    // Counting that once gives 256 + 576 - 16 = 816.
    touch.Add({0, 0, 10, 10});
    touch.Add({12, 12, 30, 30});
    touch.Adjust(-3, -3, 3, 3);
    EXPECT_EQ(touch.Area(), 16 * 16 + 24 * 24 - 4 * 4);

    // A single rectangle just moves, even into emptiness.
    RectList one(Rect(0, 0, 4, 4));
    one.Adjust(3, 3, -3, -3);
    ASSERT_EQ(one.Count(), 1);
    EXPECT_EQ(one[0], Rect(3, 3, 1, 1));
    EXPECT_EQ(one.Area(), 0);
}

TEST(RectList, AlignToGridSnapsOutward)
{
    RectList a(Rect(10, 10, 70, 20));
    a.AlignToGrid(64, false);
    EXPECT_EQ(RectsOf(a), (std::vector<Rect>{{0, 0, 128, 64}}));

    RectList b(Rect(10, 10, 70, 20));
    // With the second argument true, the snapped result is cut back to the bounds held before. For
    // a single rectangle that undoes the snapping completely.
    b.AlignToGrid(64, true);
    EXPECT_EQ(RectsOf(b), (std::vector<Rect>{{10, 10, 70, 20}}));

    RectList c;
    // Negative coordinates must round towards minus infinity: -70 goes to -128 and -1 to -64.
    // Division that truncates towards zero would give -64 and 0 and lose pixels.
    c.Add({-70, -1, -65, 1});
    c.Add({130, 5, 131, 6});
    c.AlignToGrid(64, false);
    EXPECT_EQ(RectsOf(c), (std::vector<Rect>{{-128, -64, -64, 64}, {128, 0, 192, 64}}));
}

TEST(RectList, UniteAndSubtractSpecialCases)
{
    RectList a(Rect(0, 0, 10, 10));
    a.Add({20, 0, 30, 10}); // stale bounds after this
    RectList empty;
    EXPECT_FALSE(a.Unite(empty));
    EXPECT_FALSE(a.Unite(a));
    // Uniting into an empty list takes over the other list as it stands, including its piece order
    // and whether its cached bounds are stale.
    EXPECT_TRUE(empty.Unite(a));
    EXPECT_EQ(RectsOf(empty), RectsOf(a));
    EXPECT_EQ(empty.BoundsStale(), a.BoundsStale());

    EXPECT_FALSE(a.Subtract(RectList()));
    EXPECT_FALSE(RectList().Subtract(a));
    // The argument is the list itself here, so Subtract must not walk over rectangles that it is
    // removing at the same time.
    RectList self = a;
    EXPECT_TRUE(self.Subtract(self));
    EXPECT_TRUE(self.IsEmpty());
    EXPECT_EQ(self.BoundingRect(), Rect());
}

TEST(RectList, TranslateMovesCachedBounds)
{
    // Moving a region moves its cached bounds along, so they remain valid and need no new pass
    // over the rectangles.
    RectList l(Rect(0, 0, 10, 10));
    l.Translate(5, -3);
    EXPECT_FALSE(l.BoundsStale());
    EXPECT_EQ(l.BoundingRect(), Rect(5, -3, 15, 7));
    l.Add({15, -3, 20, 7});
    l.Translate({1, 1});
    EXPECT_EQ(l.BoundingRect(), Rect(6, -2, 21, 8));
}

TEST(RectList, IntersectsAnswersPerPixel)
{
    RectList l;
    l.Add({0, 0, 10, 10});
    l.Add({20, 20, 30, 30});
    // The overlap is the single pixel (9, 9). The answer has to come from the rectangles
    // themselves, since the bounds also include the gap between them.
    EXPECT_TRUE(l.Intersects({9, 9, 11, 11}));
    EXPECT_FALSE(l.Intersects({10, 10, 20, 20})); // inside bounds, between the two
    EXPECT_FALSE(l.Intersects({10, 0, 20, 10}));  // touching edges only
    EXPECT_FALSE(l.Intersects({5, 5, 5, 9}));
    EXPECT_FALSE(RectList().Intersects({0, 0, 1, 1}));
}

TEST(RectList, AreaSumsInSixtyFourBits)
{
    RectList l(Rect(0, 0, 50000, 50000));
    EXPECT_EQ(l.Area(), int64_t(2500000000));
    // The gap from 50000 to 60000 keeps the rectangles separate, so the total of 5000000000 is
    // reached by summing and not by one product.
    l.Add({60000, 0, 110000, 50000});
    EXPECT_EQ(l.Area(), int64_t(5000000000));
}

TEST(RectList, RefillingAHeavilyCutRegion)
{
    // Thousands of unmerged pieces; adding the whole area back cuts the new
    // rectangle around each of them and must end disjoint and complete.
    RectList l(Rect(0, 0, 2000, 2000));
    // This punches 1000 single-pixel holes along the diagonal, at (0, 0), (2, 2) and so on up to
    // (1998, 1998).
    for (int i = 0; i < 2000; i += 2)
        l.SubtractRect({i, i, i + 1, i + 1});
    EXPECT_EQ(l.Area(), 2000 * 2000 - 1000);
    EXPECT_GT(l.Count(), 1000);
    // Half the area: the new rectangle is cut around every piece that
    // crosses its right edge. Holes at x >= 1000 stay.
    EXPECT_TRUE(l.Add({-1, -1, 1000, 2001}));
    // Of the 1000 holes, the 500 with x below 1000 are filled. New ground is the column x = -1
    // with 2002 pixels, plus 1000 pixels each in the rows y = -1 and y = 2000, which gives 4003502
    // in total.
    EXPECT_EQ(l.Area(), int64_t(2000) * 2000 - 500 + 2002 + 2 * 1000);
    EXPECT_EQ(l.BoundingRect(), Rect(-1, -1, 2000, 2001));
    EXPECT_TRUE(l.Add({-1, -1, 2001, 2001}));
    EXPECT_EQ(l.Area(), 2002 * 2002);
    std::vector<Rect> sorted = l.Rects();
    // Sorting by the left edge lets the inner loop stop at the first rectangle that starts beyond
    // the current one, so only pairs whose x ranges meet are compared.
    std::sort(sorted.begin(), sorted.end(), [](const Rect& a, const Rect& b) { return a.x1 < b.x1; });
    for (size_t i = 0; i < sorted.size(); ++i)
        for (size_t j = i + 1; j < sorted.size() && sorted[j].x1 < sorted[i].x2; ++j)
            ASSERT_FALSE(sorted[i].Intersects(sorted[j]));
}

TEST(RectList, ExtremeCoordinatesDoNotWrap)
{
    const int big = std::numeric_limits<int>::max();
    // The right edge already sits at the largest int. Growing by 100 must stop there, and snapping
    // has no multiple of 64 above it to go to; wrapping in either step would turn the rectangle
    // empty or negative.
    RectList l(Rect(big - 10, 0, big, 10));
    l.Adjust(0, 0, 100, 0);
    EXPECT_EQ(l[0].x2, big);
    l.AlignToGrid(64, false);
    ASSERT_EQ(l.Count(), 1);
    EXPECT_FALSE(l[0].IsEmpty());
    EXPECT_LE(l[0].x1, big - 10);
}

// ---- randomised comparison with a bitmap -----------------------------------

namespace {

// The generated rectangles lie within -8..72, and growing adds at most 3 on a side, so this window
// leaves a margin. A pixel outside it would be dropped by Set and show up as a wrong area.
constexpr int kLo = -32;
constexpr int kHi = 112;
constexpr int kSize = kHi - kLo;

// The pixel set a region covers, over [kLo, kHi)^2 (every operation below
// keeps regions inside it).
struct Bitmap
{
    std::vector<uint8_t> bits = std::vector<uint8_t>(kSize * kSize, 0);

    // Painting 1 adds pixels and painting 0 removes them. Empty or inverted rectangles run through
    // no loop iterations and change nothing, which the shrink case below depends on.
    void Set(const Rect& r, uint8_t v)
    {
        for (int y = std::max(r.y1, kLo); y < std::min(r.y2, kHi); ++y)
            for (int x = std::max(r.x1, kLo); x < std::min(r.x2, kHi); ++x)
                bits[(y - kLo) * kSize + (x - kLo)] = v;
    }
    bool At(int x, int y) const { return bits[(y - kLo) * kSize + (x - kLo)] != 0; }
    bool operator==(const Bitmap& o) const { return bits == o.bits; }
    // Counts bytes equal to 1, so Set may only be given 0 or 1; And keeps that true.
    int64_t Count() const { return std::count(bits.begin(), bits.end(), 1); }
    Rect Bounds() const
    {
        Rect b;
        for (int y = kLo; y < kHi; ++y)
            for (int x = kLo; x < kHi; ++x)
                if (At(x, y))
                    b.Unite(Rect(x, y, x + 1, y + 1));
        return b;
    }
    void And(const Bitmap& o)
    {
        for (size_t i = 0; i < bits.size(); ++i)
            bits[i] &= o.bits[i];
    }
};

// Overlapping rectangles would paint the same pixels and go unnoticed here, which is why
// CheckInvariants tests for disjointness separately.
Bitmap Paint(const RectList& l)
{
    Bitmap b;
    for (const Rect& r : l)
        b.Set(r, 1);
    return b;
}

Bitmap Paint(const Rect& r)
{
    Bitmap b;
    b.Set(r, 1);
    return b;
}

// Disjoint, non-empty, and the reported area and bounds match the pixels.
void CheckInvariants(RectList& l, const Bitmap& expected, const char* op)
{
    SCOPED_TRACE(op);
    int64_t sum = 0;
    for (int i = 0; i < l.Count(); ++i) {
        ASSERT_FALSE(l[i].IsEmpty()) << "rect " << i;
        for (int j = i + 1; j < l.Count(); ++j)
            ASSERT_FALSE(l[i].Intersects(l[j])) << "rects " << i << " and " << j << " overlap";
        sum += l[i].Area();
    }
    const Bitmap got = Paint(l);
    ASSERT_TRUE(got == expected);
    EXPECT_EQ(l.Area(), expected.Count());
    // Compares the plain sum of the members with the pixel count, independently of Area. Any
    // overlap would make the sum too large.
    EXPECT_EQ(sum, expected.Count());
    const Rect b = expected.Bounds();
    // Bounds are first asked for through a const reference, when the cache may still be stale, and
    // then through the mutable list. Both calls must give the same answer.
    const Rect cb = static_cast<const RectList&>(l).BoundingRect();
    EXPECT_EQ(l.BoundingRect(), b.IsEmpty() ? Rect() : b);
    EXPECT_EQ(cb, l.BoundingRect());
}

Rect RandomRect(std::mt19937& rng, int lo = 0, int hi = 64)
{
    std::uniform_int_distribution<int> c(lo, hi);
    std::uniform_int_distribution<int> s(0, 24);
    const int x = c(rng), y = c(rng);
    // Mostly small, sometimes empty, sometimes on an 8-pixel grid so that
    // shared edges (merges) are frequent.
    if (rng() % 3 == 0) {
        // Cutting to multiples of 8 turns 37 into 32, and the size is 0, 8, 16 or 24. The far
        // edges stop at hi, so a start at hi gives an empty rectangle.
        const int gx = x / 8 * 8, gy = y / 8 * 8;
        return Rect(gx, gy, std::min(gx + 8 * int(rng() % 4), hi), std::min(gy + 8 * int(rng() % 4), hi));
    }
    return Rect(x, y, std::min(x + s(rng), hi), std::min(y + s(rng), hi));
}

RectList RandomList(std::mt19937& rng, int n)
{
    RectList l;
    for (int i = 0; i < n; ++i)
        l.Add(RandomRect(rng));
    return l;
}

} // namespace

TEST(RectList, RandomOperationsMatchBitmap)
{
    // The seed is fixed, so a failing round comes up again on the next run of the same build.
    std::mt19937 rng(12345);
    for (int round = 0; round < 300; ++round) {
        RectList l = RandomList(rng, int(rng() % 6));
        Bitmap ref = Paint(l);
        CheckInvariants(l, ref, "start");
        for (int step = 0; step < 12; ++step) {
            // Nine outcomes with two of them for Add, so regions are refilled often enough to keep
            // the other operations busy.
            const int op = int(rng() % 9);
            if (op == 0 || op == 1) {
                const Rect r = RandomRect(rng);
                Bitmap next = ref;
                next.Set(r, 1);
                // A rectangle that exactly fills unmerged pieces replaces
                // them and reports true; growth must never report false.
                const bool changed = !(next == ref);
                const bool added = l.Add(r);
                if (changed) {
                    EXPECT_TRUE(added) << "Add";
                }
                if (r.IsEmpty()) {
                    EXPECT_FALSE(added);
                }
                ref = next;
                CheckInvariants(l, ref, "Add");
            } else if (op == 2) {
                const Rect r = RandomRect(rng);
                Bitmap next = ref;
                next.Set(r, 0);
                // Unlike Add, the result is checked in both directions: true exactly when at least
                // one pixel went away.
                EXPECT_EQ(l.SubtractRect(r), !(next == ref)) << "SubtractRect";
                ref = next;
                CheckInvariants(l, ref, "SubtractRect");
            } else if (op == 3) {
                const Rect r = RandomRect(rng, -8, 72);
                ref.And(Paint(r));
                l.Intersect(r);
                CheckInvariants(l, ref, "Intersect");
            } else if (op == 4) {
                const RectList o = RandomList(rng, int(rng() % 4));
                ref.And(Paint(o));
                l.IntersectList(o);
                CheckInvariants(l, ref, "IntersectList");
            } else if (op == 5) {
                const RectList o = RandomList(rng, int(rng() % 4));
                Bitmap next = ref;
                for (const Rect& r : o)
                    next.Set(r, 1);
                const bool grew = l.Unite(o);
                if (!(next == ref)) {
                    EXPECT_TRUE(grew) << "Unite";
                }
                ref = next;
                CheckInvariants(l, ref, "Unite");
            } else if (op == 6) {
                const RectList o = RandomList(rng, int(rng() % 4));
                Bitmap next = ref;
                for (const Rect& r : o)
                    next.Set(r, 0);
                EXPECT_EQ(l.Subtract(o), !(next == ref)) << "Subtract";
                ref = next;
                CheckInvariants(l, ref, "Subtract");
            } else if (op == 7) {
                // Grow by up to 3 on each side: the union of the moved
                // rectangles (each moved on its own).
                const int d1 = -int(rng() % 4), d2 = -int(rng() % 4), d3 = int(rng() % 4), d4 = int(rng() % 4);
                if (l.Count() < 2)
                    continue; // one rectangle just moves; covered above
                Bitmap next;
                // The expected pixels are painted from the rectangles as they are before Adjust,
                // so this loop has to come before the call.
                for (const Rect& r : l)
                    next.Set(Rect(r.x1 + d1, r.y1 + d2, r.x2 + d3, r.y2 + d4), 1);
                l.Adjust(d1, d2, d3, d4);
                ref = next;
                CheckInvariants(l, ref, "Adjust grow");
                // Repeated growth would eventually leave the bitmap window. Once the bounds pass
                // -8..72, list and bitmap are both clipped to the same square, and the next check
                // confirms that they still agree.
                if (l.BoundingRect().x1 < -8 || l.BoundingRect().x2 > 72 || l.BoundingRect().y1 < -8 ||
                    l.BoundingRect().y2 > 72) {
                    l.Intersect(Rect(0, 0, 64, 64));
                    ref.And(Paint(Rect(0, 0, 64, 64)));
                }
            } else {
                // Shrink: clip to the bounds moved inward.
                if (l.Count() < 2)
                    continue;
                const int d1 = int(rng() % 5), d2 = int(rng() % 5), d3 = -int(rng() % 5), d4 = -int(rng() % 5);
                const Rect b = l.BoundingRect();
                // Moving the bounds inward by up to 4 on each side can invert a thin region. Such
                // a rectangle paints nothing, so the expected result is then empty.
                ref.And(Paint(Rect(b.x1 + d1, b.y1 + d2, b.x2 + d3, b.y2 + d4)));
                l.Adjust(d1, d2, d3, d4);
                CheckInvariants(l, ref, "Adjust shrink");
            }
        }
        // Snap to an 8 grid, with and without clipping to the old bounds.
        const bool clip = rng() % 2 == 0;
        const Rect b = l.BoundingRect();
        Bitmap next;
        for (const Rect& r : l) {
            // Masking with -8 clears the low three bits and so rounds down for negative values
            // too: -5 becomes -8. Adding 7 first rounds up: 13 becomes 16, while 16 stays.
            Rect a(r.x1 & -8, r.y1 & -8, (r.x2 + 7) & -8, (r.y2 + 7) & -8);
            if (clip)
                a.Intersect(b);
            next.Set(a, 1);
        }
        l.AlignToGrid(8, clip);
        CheckInvariants(l, next, "AlignToGrid");
    }
}
