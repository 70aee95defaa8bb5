// Content bounds against a brute-force scan of the same pixels, over random
// sparse content, uniform tiles and clipped rectangles, for every numeric type.
#include "datastorage/ContentBounds.h"

#include <gtest/gtest.h>

#include <QSize>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

namespace Zorpa::Detail {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of
// RectT. With it a failed comparison shows the four edges in readable form.
template <typename T>
void PrintTo(const RectT<T>& r, std::ostream* os)
{
    *os << "{" << r.x1 << ", " << r.y1 << ", " << r.x2 << ", " << r.y2 << "}";
}
} // namespace Zorpa::Detail

namespace {

// T must match the channel's element type, since the row stride is computed from sizeof(T).
template <class T>
std::vector<T> Read(const DataChannel& ch)
{
    std::vector<T> v(size_t(ch.width()) * ch.height());
    getData(ch, ch.bounds(), v.data(), unsigned(ch.width() * sizeof(T)));
    return v;
}

// The oracle: every element of the clipped rectangle, one by one.
template <class T>
Rect BruteForce(const DataChannel& ch, Rect r)
{
    // There are two different empty answers. A rectangle that is empty, or doesn't meet the
    // channel, gives Rect(); one that meets it but covers only zeros gives the inverted rectangle
    // built below.
    if (r.IsEmpty())
        return Rect();
    const Rect R(std::max(r.x1, 0), std::max(r.y1, 0), std::min(r.x2, ch.width()), std::min(r.y2, ch.height()));
    if (R.IsEmpty())
        return Rect();
    const auto v = Read<T>(ch);
    // Starting inverted lets the first hit set all four edges through min and max. With no hit it
    // is returned as it stands, for example {200, 150, 0, 0} for a blank 200 x 150 channel.
    Rect b(R.x2, R.y2, R.x1, R.y1);
    // Content is whatever doesn't compare equal to zero, so NaN counts and -0.0 does not.
    for (int y = R.y1; y < R.y2; ++y)
        for (int x = R.x1; x < R.x2; ++x)
            if (!(v[size_t(y) * ch.width() + x] == T(0))) {
                b.x1 = std::min(b.x1, x);
                b.y1 = std::min(b.y1, y);
                // The right and bottom edges are exclusive, hence the + 1: a single hit at (77,
                // 130) gives {77, 130, 78, 131}.
                b.x2 = std::max(b.x2, x + 1);
                b.y2 = std::max(b.y2, y + 1);
            }
    return b;
}

// The kinds build on each other: 1 sets scattered points, 2 adds a tile, 3 adds a free rectangle
// and then clears some top rows. The channel must be new, because kind 0 returns without clearing
// it.
template <class T>
void RandomContent(DataChannel& ch, std::mt19937& rng, T one)
{
    const int w = ch.width(), h = ch.height();
    const int kind = int(rng() % 4);
    if (kind == 0)
        return; // all zero
    std::vector<T> v(size_t(w) * h, T(0));
    const int points = 1 + int(rng() % 6);
    for (int i = 0; i < points; ++i)
        v[size_t(rng() % uint32_t(h)) * w + rng() % uint32_t(w)] = one;
    setData(ch, ch.bounds(), v.data(), unsigned(w * sizeof(T)));
    if (kind >= 2) {
        // Uniform whole tiles and partial fills of a non-zero value.
        const int tx = int(rng() % uint32_t((w + 63) / 64)), ty = int(rng() % uint32_t((h + 63) / 64));
        // The tile counts round up, so a width of 130 has three tile columns, and a fill of the
        // last one spans 128..192, past the channel's edge.
        fillRect(ch, Rect(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64), &one);
    }
    if (kind == 3) {
        const int x = int(rng() % uint32_t(w)), y = int(rng() % uint32_t(h));
        fillRect(ch, Rect(x, y, x + 1 + int(rng() % 90), y + 1 + int(rng() % 90)), &one);
        const T zero(0);
        // This has to come last. It puts zeros back over tiles already written, so a tile that was
        // once filled need not hold content any more.
        fillRect(ch, Rect(0, 0, w, int(rng() % uint32_t(h))), &zero);
    }
}

// The fixed seed makes every run repeat the same 150 rounds, so the round number in a failure
// message is enough to find the case again.
template <class T>
void RunRandom(int type, T one, uint32_t seed)
{
    std::mt19937 rng(seed);
    for (int round = 0; round < 150; ++round) {
        // Sizes run from a single pixel up to five by five tiles, mostly with partly used tiles at
        // the right and bottom.
        const QSize size(1 + int(rng() % 300), 1 + int(rng() % 260));
        DataChannel ch(size, type);
        RandomContent<T>(ch, rng, one);
        Rect r;
        switch (rng() % 3) {
        case 0: r = ch.bounds(); break;
        case 1: r = Rect(-20, -20, size.width() + 20, size.height() + 20); break;
        default: {
            const int x = int(rng() % uint32_t(size.width())), y = int(rng() % uint32_t(size.height()));
            // Width or height can come out as 0, which covers the empty rectangle, and the far
            // edges can lie beyond the channel.
            r = Rect(x, y, x + int(rng() % 200), y + int(rng() % 200));
        }
        }
        // A failed ASSERT leaves only this function, so the calling test still goes on to the
        // other element types.
        ASSERT_EQ(contentBounds(ch, r), BruteForce<T>(ch, r))
            << "round " << round << " size " << size.width() << "x" << size.height();
    }
}

} // namespace

TEST(ContentBounds, RandomContentMatchesFullScan)
{
    RunRandom<uint8_t>(-1, 1, 1);
    RunRandom<uint16_t>(-2, 40000, 2);
    RunRandom<float>(-3, 0.25f, 3);
    // 1e-300 would become 0 if narrowed to float, so this also shows that doubles are examined at
    // full precision.
    RunRandom<double>(-4, 1e-300, 4);
}

TEST(ContentBounds, DocumentedCases)
{
    DataChannel zero(QSize(200, 150), -1);
    EXPECT_EQ(contentBounds(zero, zero.bounds()), Rect(200, 150, 0, 0));

    DataChannel one(QSize(200, 150), -1);
    const uint8_t v = 9;
    // The pixel sits inside tile column 1 and tile row 2, at offset (13, 2), away from the tile's
    // borders.
    fillRect(one, Rect(77, 130, 78, 131), &v);
    EXPECT_EQ(contentBounds(one, one.bounds()), Rect(77, 130, 78, 131));

    DataChannel corners(QSize(200, 150), -2);
    const uint16_t c = 1;
    // Each corner pixel touches two edges of the result, and those on the right and bottom lie in
    // tiles the channel only partly uses.
    for (const Rect& r : {Rect(0, 0, 1, 1), Rect(199, 0, 200, 1), Rect(0, 149, 1, 150), Rect(199, 149, 200, 150)})
        fillRect(corners, r, &c);
    EXPECT_EQ(contentBounds(corners, corners.bounds()), Rect(0, 0, 200, 150));

    DataChannel full(QSize(300, 200), -3);
    const float f = 0.5f;
    fillRect(full, full.bounds(), &f);
    // Everything is content here, so the answer is the clipped rectangle itself and not the bounds
    // of the whole channel.
    EXPECT_EQ(contentBounds(full, Rect(-5, 10, 250, 400)), Rect(0, 10, 250, 200));

    // Empty or wholly outside rectangles.
    EXPECT_EQ(contentBounds(full, Rect(10, 10, 10, 50)), Rect());
    EXPECT_EQ(contentBounds(full, Rect(400, 0, 500, 50)), Rect());

    // User element types are not inspected.
    DataChannel user(QSize(64, 64), 3);
    EXPECT_EQ(contentBounds(user, user.bounds()), Rect());

    // Content in one tile row only.
    DataChannel row(QSize(500, 300), -1);
    // Rows 70 to 74 all lie in tile row 1, while columns 100 to 419 run through six tiles, from
    // column 1 to column 6.
    fillRect(row, Rect(100, 70, 420, 75), &v);
    EXPECT_EQ(contentBounds(row, row.bounds()), Rect(100, 70, 420, 75));
}

TEST(ContentBounds, NanIsContentNegativeZeroIsNot)
{
    DataChannel ch(QSize(130, 130), -3);
    const float negZero = -0.0f;
    // Negative zero has its sign bit set, so a test for all-zero bytes would wrongly take it for
    // content.
    fillRect(ch, Rect(0, 0, 130, 130), &negZero);
    EXPECT_EQ(contentBounds(ch, ch.bounds()), Rect(130, 130, 0, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    fillRect(ch, Rect(70, 3, 71, 4), &nan);
    EXPECT_EQ(contentBounds(ch, ch.bounds()), Rect(70, 3, 71, 4));

    DataChannel d(QSize(64, 64), -4);
    const double dn = std::nan("");
    fillRect(d, d.bounds(), &dn); // a uniform NaN tile
    // The whole tile is content, yet the answer must stay within the small rectangle asked for.
    EXPECT_EQ(contentBounds(d, Rect(5, 6, 7, 8)), Rect(5, 6, 7, 8));
}
