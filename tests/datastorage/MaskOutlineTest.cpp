// Mask outlines: the documented segment lists, contours and simplified
// copies, and for random masks an independent edge count (every unit edge
// between an inside and an outside pixel, with its side) and a contour count
// from connected components (4-connected inside regions plus holes).
#include "datastorage/MaskOutline.h"

#include <gtest/gtest.h>

#include <QSize>

#include <map>
#include <set>
#include <random>
#include <tuple>
#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;
using Segs = std::vector<OutlineSegment>;
using Pts = std::vector<OutlinePoint>;

void PrintTo(const OutlineSegment& s, std::ostream* os)
{
    *os << "{" << s.x0 << "," << s.y0 << "," << s.x1 << "," << s.y1 << " f" << s.flags << "}";
}
void PrintTo(const OutlinePoint& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << " f" << p.flags << ")"; }

namespace {

DataChannel MaskFrom(QSize size, const std::vector<uint8_t>& v)
{
    DataChannel ch(size, -1);
    setData(ch, ch.bounds(), v.data(), unsigned(size.width()));
    return ch;
}

DataChannel MaskWithRects(QSize size, std::initializer_list<Rect> rects, uint8_t value = 255)
{
    DataChannel ch(size, -1);
    for (const Rect& r : rects)
        fillRect(ch, r, &value);
    return ch;
}

Segs Trace(const DataChannel& ch, Rect r, uint8_t thr = 127)
{
    Segs s;
    traceMaskOutline(ch, r, thr, s);
    return s;
}

constexpr int32_t H = int32_t(0x80000000u);

} // namespace

TEST(MaskOutline, OnePixel)
{
    const DataChannel m = MaskWithRects(QSize(10, 10), {Rect(2, 3, 3, 4)});
    Segs s = Trace(m, m.bounds());
    EXPECT_EQ(s, (Segs{{2, 3, 3, 3, 2}, {2, 3, 2, 4, 0}, {3, 3, 3, 4, 1}, {2, 4, 3, 4, 3}}));

    Pts c;
    EXPECT_EQ(linkOutline(s, c), 1);
    EXPECT_EQ(c, (Pts{{-777, 6, H}, {2, 3, 2}, {2, 3, 1}, {2, 3, 3}, {2, 3, 0}, {2, 3, 0}}));
    for (const OutlineSegment& seg : s)
        EXPECT_TRUE(seg.flags & kOutlineVisited);

    Pts simple;
    EXPECT_EQ(simplifyOutline(c, 0, simple), 1);
    EXPECT_EQ(simple, (Pts{{-777, 3, H}, {2, 3, 2}, {2, 3, 0}}));
}

TEST(MaskOutline, Block)
{
    const DataChannel m = MaskWithRects(QSize(10, 10), {Rect(2, 3, 5, 6)});
    Segs s = Trace(m, m.bounds());
    EXPECT_EQ(s, (Segs{{2, 3, 5, 3, 2}, {2, 3, 2, 6, 0}, {5, 3, 5, 6, 1}, {2, 6, 5, 6, 3}}));
    Pts c;
    ASSERT_EQ(linkOutline(s, c), 1);
    EXPECT_EQ(c, (Pts{{-777, 6, H}, {2, 3, 2}, {4, 3, 1}, {4, 5, 3}, {2, 5, 0}, {2, 3, 0}}));
    Pts simple;
    simplifyOutline(c, 1, simple);
    EXPECT_EQ(simple, c); // nothing to drop on a square
}

TEST(MaskOutline, WholeChannelInsideGivesBorder)
{
    const DataChannel m = MaskWithRects(QSize(4, 3), {Rect(0, 0, 4, 3)});
    EXPECT_EQ(Trace(m, m.bounds()), (Segs{{0, 0, 4, 0, 2}, {0, 0, 0, 3, 0}, {4, 0, 4, 3, 1}, {0, 3, 4, 3, 3}}));
}

TEST(MaskOutline, EmptyAndClipped)
{
    const DataChannel zero(QSize(100, 100), -1);
    Segs s = Trace(zero, zero.bounds());
    EXPECT_TRUE(s.empty());
    Pts c{{1, 2, 3}};
    EXPECT_EQ(linkOutline(s, c), 0);
    EXPECT_TRUE(c.empty());

    const DataChannel full = MaskWithRects(QSize(100, 100), {Rect(0, 0, 100, 100)});
    EXPECT_TRUE(Trace(full, Rect(10, 10, 20, 20)).empty());  // wholly inside
    EXPECT_TRUE(Trace(full, Rect(10, 10, 10, 20)).empty());  // empty rectangle
    EXPECT_TRUE(Trace(full, Rect(200, 0, 300, 50)).empty()); // outside

    const DataChannel block = MaskWithRects(QSize(40, 40), {Rect(5, 5, 25, 25)});
    EXPECT_EQ(Trace(block, Rect(10, 0, 20, 40)), (Segs{{10, 5, 20, 5, 2}, {10, 25, 20, 25, 3}}));

    // A mask that is not 8-bit gives nothing.
    const DataChannel wide(QSize(10, 10), -2);
    EXPECT_TRUE(Trace(wide, wide.bounds()).empty());
}

TEST(MaskOutline, ThresholdIsExclusive)
{
    std::vector<uint8_t> v(16, 0);
    v[5] = 127;
    v[10] = 128;
    const DataChannel m = MaskFrom(QSize(4, 4), v);
    Segs s = Trace(m, m.bounds());
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], (OutlineSegment{2, 2, 3, 2, 2}));
    EXPECT_EQ(Trace(m, m.bounds(), 126).size(), 8u); // both pixels now, sharing only a corner
}

TEST(MaskOutline, HoleGivesTwoContoursOuterFirst)
{
    DataChannel m = MaskWithRects(QSize(10, 10), {Rect(2, 2, 7, 7)});
    const uint8_t zero = 0;
    fillRect(m, Rect(4, 4, 5, 5), &zero);
    Segs s = Trace(m, m.bounds());
    Pts c;
    ASSERT_EQ(linkOutline(s, c), 2);
    EXPECT_EQ(c[1].x, 2); // the outer contour starts at the block's corner
    EXPECT_EQ(c[1].y, 2);
    // The inner contour runs over the ring of pixels around the hole; its
    // first segment is the bottom edge of the pixel above the hole.
    const int second = c[0].y;
    EXPECT_EQ(c[size_t(second) + 1], (OutlinePoint{4, 3, 3}));
    EXPECT_EQ(c[size_t(second)].y, int(c.size()));
}

TEST(MaskOutline, DiagonalNeighboursStaySeparate)
{
    const DataChannel m = MaskWithRects(QSize(8, 8), {Rect(3, 2, 4, 3), Rect(2, 3, 3, 4)});
    Segs s = Trace(m, m.bounds());
    Pts c;
    ASSERT_EQ(linkOutline(s, c), 2);
    // Each contour collapses onto its own pixel.
    for (size_t h = 0; h < c.size(); h = size_t(c[h].y)) {
        const OutlinePoint p = c[h + 1];
        for (size_t k = h + 1; k < size_t(c[h].y); ++k) {
            EXPECT_EQ(c[k].x, p.x);
            EXPECT_EQ(c[k].y, p.y);
        }
    }
}

TEST(MaskOutline, SimplifyDropsPointsNearTheChord)
{
    // A long thin diagonal staircase: the simplified contour keeps far fewer
    // points, and every kept point is one of the originals in order.
    DataChannel m(QSize(200, 200), -1);
    const uint8_t v = 255;
    for (int i = 0; i < 150; ++i)
        fillRect(m, Rect(10 + i, 10 + i, 14 + i, 12 + i), &v);
    Segs s = Trace(m, m.bounds());
    Pts c;
    ASSERT_EQ(linkOutline(s, c), 1);
    Pts simple{{9, 9, 9}}; // appended to, not cleared
    EXPECT_EQ(simplifyOutline(c, 0, simple), 1);
    EXPECT_EQ(simple[0], (OutlinePoint{9, 9, 9}));
    EXPECT_EQ(simple[1].y, int(simple.size()));
    EXPECT_LT(simple.size(), c.size() / 4);
    size_t k = 1;
    for (size_t i = 2; i < simple.size(); ++i) {
        while (k < c.size() && !(c[k] == simple[i]))
            ++k;
        ASSERT_LT(k, c.size()) << "point " << i << " not from the input, or out of order";
    }
    EXPECT_EQ(simple.back(), c.back()); // the closing point is kept
}

TEST(MaskOutline, MalformedContourListsAreNotFollowed)
{
    Pts bad{{-777, 50, H}, {1, 1, 0}, {2, 2, 0}};
    Pts out;
    EXPECT_EQ(simplifyOutline(bad, 0, out), 0);
    EXPECT_EQ(simplifyOutline(bad, 3, out), 0);
    Pts backwards{{-777, 0, H}};
    EXPECT_EQ(simplifyOutline(backwards, 1, out), 0);
    EXPECT_TRUE(out.empty());
}

// ---- random masks against independent counts ---------------------------------

namespace {

using Edge = std::tuple<int, int, int, int, int>; // x0, y0, x1, y1, flags

// Every unit edge between an inside and an outside pixel (outside the channel
// counts as outside), kept when it lies in the closed rectangle R.
std::multiset<Edge> UnitEdges(const std::vector<uint8_t>& in, int w, int h, Rect R)
{
    auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && in[size_t(y) * w + x]; };
    std::multiset<Edge> e;
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y - 1) != at(x, y) && y >= R.y1 && y <= R.y2 && x >= R.x1 && x + 1 <= R.x2)
                e.insert({x, y, x + 1, y, at(x, y - 1) ? 3 : 2});
    for (int x = 0; x <= w; ++x)
        for (int y = 0; y < h; ++y)
            if (at(x - 1, y) != at(x, y) && x >= R.x1 && x <= R.x2 && y >= R.y1 && y + 1 <= R.y2)
                e.insert({x, y, x, y + 1, at(x - 1, y) ? 1 : 0});
    return e;
}

std::multiset<Edge> SplitSegments(const Segs& s)
{
    std::multiset<Edge> e;
    for (const OutlineSegment& g : s) {
        const int f = g.flags & ~kOutlineVisited;
        if (f & kOutlineHorizontal) {
            EXPECT_EQ(g.y0, g.y1);
            for (int x = g.x0; x < g.x1; ++x)
                e.insert({x, g.y0, x + 1, g.y0, f});
        } else {
            EXPECT_EQ(g.x0, g.x1);
            for (int y = g.y0; y < g.y1; ++y)
                e.insert({g.x0, y, g.x0, y + 1, f});
        }
    }
    return e;
}

// Contours of the whole mask: 4-connected inside components plus holes
// (8-connected outside components of the mask padded by one outside pixel,
// less the one around everything).
int ExpectedContours(const std::vector<uint8_t>& in, int w, int h)
{
    const int W = w + 2, Hh = h + 2;
    std::vector<uint8_t> pad(size_t(W) * Hh, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pad[size_t(y + 1) * W + x + 1] = in[size_t(y) * w + x];
    std::vector<int> label(pad.size(), 0);
    auto count = [&](uint8_t value, bool eight) {
        int n = 0;
        std::vector<int> stack;
        for (int i = 0; i < W * Hh; ++i) {
            if (pad[size_t(i)] != value || label[size_t(i)])
                continue;
            ++n;
            stack.push_back(i);
            label[size_t(i)] = 1;
            while (!stack.empty()) {
                const int p = stack.back();
                stack.pop_back();
                const int px = p % W, py = p / W;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0))
                            continue;
                        const int qx = px + dx, qy = py + dy;
                        if (qx < 0 || qy < 0 || qx >= W || qy >= Hh)
                            continue;
                        const int q = qy * W + qx;
                        if (pad[size_t(q)] == value && !label[size_t(q)]) {
                            label[size_t(q)] = 1;
                            stack.push_back(q);
                        }
                    }
            }
        }
        return n;
    };
    const int inside = count(1, false);
    const int outside = count(0, true);
    return inside + outside - 1;
}

// Whether some 2 x 2 block holds two inside pixels on one diagonal and two
// outside on the other: there the walk's choice decides how boundaries are
// cut into contours, so only masks without such corners have a fixed count.
bool HasSaddle(const std::vector<uint8_t>& in, int w, int h)
{
    for (int y = 1; y < h; ++y)
        for (int x = 1; x < w; ++x) {
            const bool a = in[size_t(y - 1) * w + x - 1], b = in[size_t(y - 1) * w + x], c = in[size_t(y) * w + x - 1],
                       d = in[size_t(y) * w + x];
            if (a == d && b == c && a != b)
                return true;
        }
    return false;
}

} // namespace

TEST(MaskOutline, RandomMasksMatchEdgeAndContourCounts)
{
    std::mt19937 rng(99);
    int countedRounds = 0;
    for (int round = 0; round < 200; ++round) {
        const int w = 1 + int(rng() % 150), h = 1 + int(rng() % 150);
        std::vector<uint8_t> inside(size_t(w) * h, 0), values(size_t(w) * h, 0);
        if (round % 2 == 0) {
            // Noise of some density.
            const int density = 5 + int(rng() % 90);
            for (size_t i = 0; i < inside.size(); ++i)
                inside[i] = int(rng() % 100) < density;
        } else {
            // A few rectangles, with and without holes cut into them.
            for (int k = int(rng() % 5); k >= 0; --k) {
                const int x = int(rng() % uint32_t(w)), y = int(rng() % uint32_t(h));
                const int x2 = std::min(w, x + 1 + int(rng() % 60)), y2 = std::min(h, y + 1 + int(rng() % 60));
                const uint8_t on = k % 3 != 2;
                for (int yy = y; yy < y2; ++yy)
                    for (int xx = x; xx < x2; ++xx)
                        inside[size_t(yy) * w + xx] = on;
            }
        }
        for (size_t i = 0; i < inside.size(); ++i)
            values[i] = inside[i] ? uint8_t(128 + rng() % 128) : uint8_t(rng() % 128);
        DataChannel m = MaskFrom(QSize(w, h), values);
        if (rng() % 2 && w > 64 && h > 64) {
            // A whole uniform tile, traced without reading its elements.
            const uint8_t one = 200;
            fillRect(m, Rect(0, 0, 64, 64), &one);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    inside[size_t(y) * w + x] = 1;
        }
        Rect R = m.bounds();
        if (rng() % 3 == 0) {
            const int x = int(rng() % uint32_t(w)), y = int(rng() % uint32_t(h));
            R = Rect(x - 5, y - 5, x + int(rng() % 100), y + int(rng() % 100));
        }
        SCOPED_TRACE(testing::Message() << "round " << round << " " << w << "x" << h);
        Segs s = Trace(m, R);
        const Rect clipped(std::max(R.x1, 0), std::max(R.y1, 0), std::min(R.x2, w), std::min(R.y2, h));
        ASSERT_EQ(SplitSegments(s), UnitEdges(inside, w, h, clipped));
        if (R == m.bounds()) {
            Pts c;
            const int n = linkOutline(s, c);
            if (!HasSaddle(inside, w, h)) {
                ASSERT_EQ(n, ExpectedContours(inside, w, h));
                ++countedRounds;
            }
            // Every segment is used once: each contour has its segments + 1
            // points after its header, and a closed rectilinear walk has at
            // least four segments.
            EXPECT_EQ(c.size(), s.size() + 2 * size_t(n));
            for (const OutlineSegment& g : s)
                ASSERT_TRUE(g.flags & kOutlineVisited);
            int walked = 0;
            for (size_t hd = 0; hd < c.size(); hd = size_t(c[hd].y), ++walked) {
                ASSERT_EQ(c[hd].x, -777);
                ASSERT_GE(c[hd].y, int(hd) + 6);
            }
            EXPECT_EQ(walked, n);
            Pts simple;
            EXPECT_EQ(simplifyOutline(c, 0, simple), n);
            EXPECT_LE(simple.size(), c.size());
        }
    }
    EXPECT_GT(countedRounds, 20);
}
