// The painting operations: the rectangle region, coverage painting against
// double-precision compositing, alpha cut, the border band (untouched tiles
// stay shared), compositing of planes with and without alpha, painting
// through a mask, and colours of 8-bit, 16-bit and float RGB and CMYK planes
// as the colour engine converts them.
#include "EffectTestUtil.h"

#include "datastorage/ColorExchange.h"
#include "effects/support/Painting.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EffectTest;
using Zorpa::DataStorage::ColorExchange;
using Zorpa::DataStorage::DataChannel;

namespace {

std::vector<IntRect> Sorted(std::vector<IntRect> r)
{
    std::sort(r.begin(), r.end(), [](const IntRect& a, const IntRect& b) {
        return std::tie(a.y1, a.x1, a.y2, a.x2) < std::tie(b.y1, b.x1, b.y2, b.x2);
    });
    return r;
}

bool Eq(const IntRect& a, const IntRect& b) { return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2; }

uint8_t Cov(int x, int y) { return uint8_t((x * 37 + y * 11) % 256); }

} // namespace

TEST(RectRegion, AddCases)
{
    RectRegion r(IntRect(0, 0, 10, 10));
    EXPECT_FALSE(r.Add(IntRect(2, 2, 5, 5)));
    EXPECT_EQ(r.rects.size(), 1u);
    EXPECT_FALSE(r.Add(IntRect(3, 3, 3, 9))); // empty

    RectRegion side(IntRect(0, 0, 10, 10));
    EXPECT_TRUE(side.Add(IntRect(10, 0, 20, 10)));
    ASSERT_EQ(side.rects.size(), 1u);
    EXPECT_TRUE(Eq(side.rects[0], IntRect(0, 0, 20, 10)));

    RectRegion overlap(IntRect(0, 0, 10, 10));
    EXPECT_TRUE(overlap.Add(IntRect(5, 5, 15, 15)));
    const auto got = Sorted(overlap.rects);
    const std::vector<IntRect> want = Sorted({IntRect(0, 0, 10, 10), IntRect(10, 5, 15, 10), IntRect(5, 10, 15, 15)});
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(Eq(got[i], want[i])) << i;
    EXPECT_TRUE(overlap.complex);

    RectRegion cover(IntRect(2, 2, 4, 4));
    EXPECT_TRUE(cover.Add(IntRect(0, 0, 10, 10)));
    ASSERT_EQ(cover.rects.size(), 1u);
    EXPECT_TRUE(Eq(cover.rects[0], IntRect(0, 0, 10, 10)));

    // Random additions keep the rectangles disjoint and cover their union.
    RectRegion many;
    std::vector<uint8_t> truth(50 * 50, 0);
    uint32_t s = 9;
    for (int i = 0; i < 60; ++i) {
        s = s * 214013u + 2531011u;
        const int x = int((s >> 16) % 40), y = int((s >> 8) % 40), w = int(s % 12) + 1, h = int((s >> 24) % 12) + 1;
        many.Add(IntRect(x, y, x + w, y + h));
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                truth[size_t(yy) * 50 + size_t(xx)] = 1;
    }
    std::vector<uint8_t> covered(50 * 50, 0);
    for (const IntRect& r2 : many.rects)
        for (int yy = r2.y1; yy < r2.y2; ++yy)
            for (int xx = r2.x1; xx < r2.x2; ++xx)
                ASSERT_EQ(covered[size_t(yy) * 50 + size_t(xx)]++, 0) << "overlap at " << xx << "," << yy;
    EXPECT_EQ(covered, truth);
}

TEST(ChannelMaskIterator, VisitsSetBitsInOrder)
{
    std::vector<int> ids;
    for (ChannelMaskIterator it(Zorpa::DataStorage::kMaskRGB); !it.AtEnd(); it.Next())
        ids.push_back(it.index);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4, 13}));
    EXPECT_TRUE(ChannelMaskIterator(0).AtEnd());
}

// 8-bit RGBA and RGB planes painted through a coverage map, against normal
// compositing evaluated in double (the integer forms truncate: within 1).
TEST(PaintColorCoverage, EightBitAgainstDoubleCompositing)
{
    for (bool withAlpha : {true, false}) {
        const int w = 150, h = 90;
        PixelPlane plane = MakeRgb(w, h, withAlpha, [](int x, int y) {
            return Px{uint8_t(x), uint8_t(y * 2), uint8_t(x + y), uint8_t((x * 3 + y) % 256)};
        });
        const auto before = ReadBgra(plane);
        std::vector<uint8_t> map(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                map[size_t(y) * size_t(w) + size_t(x)] = Cov(x, y);
        const ColorExchange red = ColorExchange::FromQColor(QColor(250, 20, 5));
        ASSERT_TRUE(PaintColorCoverage(map.data(), false, 0, plane, red, plane.Bounds()));
        const auto after = ReadBgra(plane);
        const double K[3] = {5, 20, 250}; // B, G, R
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Px b = At(before, w, x, y), a = At(after, w, x, y);
                const double t = Cov(x, y) / 255.0;
                const double A0 = withAlpha ? b[3] / 255.0 : 1.0;
                const double A1 = A0 + t - A0 * t;
                // The 8-bit form truncates a m / 255 in its denominator (up to
                // one unit of a' * 255): at low alphas that moves the colour by
                // up to 255 / (a' * 255) levels besides the final truncation.
                const double tol = withAlpha ? 1.01 + 255.0 / std::max(1.0, A1 * 255.0) : 1.01;
                for (int c = 0; c < 3; ++c) {
                    const double expected =
                        withAlpha ? (A1 > 0 ? ((1 - t) * A0 * b[size_t(c)] + t * K[c]) / A1 : b[size_t(c)])
                                  : b[size_t(c)] + t * (K[c] - b[size_t(c)]);
                    ASSERT_NEAR(a[size_t(c)], expected, tol) << x << "," << y << " c" << c;
                }
                if (withAlpha) {
                    ASSERT_NEAR(a[3], A1 * 255.0, 1.01);
                }
            }
    }
}

// Maps that are zero but for a few pixels, as rims and edges are: each
// covered pixel is painted and every other one keeps its bytes, wherever it
// lies in the eight-byte words zero coverage is passed over by, at the tile
// edges (64, 128) and in rectangles off the word and tile grids, narrower
// than a word among them.
TEST(PaintColorCoverage, SparseCoveragePaintsTheCoveredPixelsOnly)
{
    struct Case
    {
        bool alpha;
        bool cut;
        IntRect rect;
    };
    const int w = 150, h = 90;
    const Case cases[] = {
        {false, false, IntRect(0, 0, w, h)},   {true, false, IntRect(0, 0, w, h)},
        {true, true, IntRect(0, 0, w, h)},     {false, false, IntRect(3, 5, 135, 70)},
        {true, false, IntRect(61, 1, 67, 89)}, {true, true, IntRect(125, 0, 150, 90)},
    };
    std::vector<uint8_t> map(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool dot = (x * 7 + y * 13) % 29 == 0;
            const bool edge = (x == 63 || x == 64 || x == 127 || x == 128 || x == w - 1 || x == 0) && y % 3 == 0;
            if (dot || edge)
                map[size_t(y) * size_t(w) + size_t(x)] = uint8_t(200 + (x + y) % 56);
        }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.alpha ? "RGBA" : "RGB") << (c.cut ? " cut" : "") << " rect " << c.rect.x1
                                        << "," << c.rect.y1 << "-" << c.rect.x2 << "," << c.rect.y2);
        PixelPlane plane = MakeRgb(w, h, c.alpha, [](int x, int y) {
            return Px{uint8_t(x), uint8_t(y * 2), uint8_t(x + y), uint8_t(60 + (x * 3 + y) % 190)};
        });
        const auto before = ReadBgra(plane);
        const ColorExchange colour = ColorExchange::FromQColor(QColor(250, 20, 5));
        ASSERT_TRUE(PaintColorCoverage(map.data(), c.cut, 0, plane, colour, c.rect));
        const auto after = ReadBgra(plane);
        const double K[3] = {5, 20, 250}; // B, G, R
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Px b = At(before, w, x, y), a = At(after, w, x, y);
                const int m = map[size_t(y) * size_t(w) + size_t(x)];
                const bool inside = x >= c.rect.x1 && x < c.rect.x2 && y >= c.rect.y1 && y < c.rect.y2;
                if (!inside || m == 0) {
                    ASSERT_EQ(a, b) << x << "," << y;
                    continue;
                }
                if (c.cut) {
                    ASSERT_EQ(a[3], b[3] * (255 - m) / 255) << x << "," << y;
                    continue;
                }
                const double t = m / 255.0;
                const double A0 = c.alpha ? b[3] / 255.0 : 1.0;
                const double A1 = A0 + t - A0 * t;
                // As above: the 8-bit form's truncations.
                const double tol = c.alpha ? 1.01 + 255.0 / (A1 * 255.0) : 1.01;
                for (int k = 0; k < 3; ++k) {
                    const double expected = c.alpha ? ((1 - t) * A0 * b[size_t(k)] + t * K[k]) / A1
                                                    : b[size_t(k)] + t * (K[k] - b[size_t(k)]);
                    ASSERT_NEAR(a[size_t(k)], expected, tol) << x << "," << y << " c" << k;
                }
                if (c.alpha) {
                    ASSERT_NEAR(a[3], A1 * 255.0, 1.01) << x << "," << y;
                }
            }
    }
}

// A one-level mask given as bits paints as the byte map holding that level
// where the bits are set: rows off the 64-bit words (150 pixels, three
// words a row with room to spare), pixels on both sides of each word edge,
// rectangles across a word edge and narrower than a word, the border band,
// and level 0, which paints nothing.
TEST(PaintColorCoverage, BitsPaintAsTheByteMapOfTheirLevel)
{
    struct Case
    {
        bool alpha;
        uint8_t level;
        int border;
        IntRect rect;
    };
    const int w = 150, h = 90;
    const Case cases[] = {
        {false, 200, 0, IntRect(0, 0, w, h)},  {true, 200, 0, IntRect(0, 0, w, h)},
        {true, 1, 0, IntRect(3, 5, 135, 70)},  {true, 255, 0, IntRect(60, 1, 70, 89)},
        {false, 77, 0, IntRect(65, 2, 71, 9)}, {true, 128, 20, IntRect(0, 0, w, h)},
        {true, 90, 0, IntRect(0, 0, 63, h)},   {true, 0, 0, IntRect(0, 0, w, h)},
    };
    const size_t words = 3;
    std::vector<uint64_t> bits(words * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool dot = (x * 7 + y * 13) % 17 == 0;
            const bool edge = (x == 0 || x == 63 || x == 64 || x == 127 || x == 128 || x == w - 1) && y % 2 == 0;
            if (dot || edge)
                bits[size_t(y) * words + size_t(x / 64)] |= uint64_t(1) << (x % 64);
        }
    const ColorExchange colour = ColorExchange::FromQColor(QColor(250, 20, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.alpha ? "RGBA" : "RGB") << " level " << int(c.level) << " border "
                                        << c.border << " rect " << c.rect.x1 << "," << c.rect.y1 << "-" << c.rect.x2
                                        << "," << c.rect.y2);
        std::vector<uint8_t> map(size_t(w) * size_t(h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((bits[size_t(y) * words + size_t(x / 64)] >> (x % 64)) & 1u)
                    map[size_t(y) * size_t(w) + size_t(x)] = c.level;
        auto make = [&] {
            return MakeRgb(w, h, c.alpha, [](int x, int y) {
                return Px{uint8_t(x), uint8_t(y * 2), uint8_t(x + y), uint8_t(60 + (x * 3 + y) % 190)};
            });
        };
        PixelPlane byMap = make(), byBits = make();
        const auto before = ReadBgra(byBits);
        ASSERT_TRUE(PaintColorCoverage(map.data(), false, c.border, byMap, colour, c.rect));
        ASSERT_TRUE(PaintColorBits(bits.data(), words, c.level, c.border, byBits, colour, c.rect));
        const auto expected = ReadBgra(byMap);
        EXPECT_EQ(ReadBgra(byBits), expected);
        if (c.level != 0) {
            EXPECT_NE(expected, before);
        }
    }
}

TEST(PaintColorCoverage, AlphaCutAndItsRefusal)
{
    PixelPlane rgb = MakeRgb(20, 20, false, [](int, int) { return Px{1, 2, 3, 255}; });
    std::vector<uint8_t> full(400, 255);
    const ColorExchange any = ColorExchange::FromQColor(Qt::black);
    EXPECT_FALSE(PaintColorCoverage(full.data(), true, 0, rgb, any, rgb.Bounds()));

    PixelPlane plane = MakeRgb(70, 70, true, [](int x, int y) { return Px{9, 9, 9, uint8_t(100 + (x + y) % 150)}; });
    const auto before = ReadBgra(plane);
    std::vector<uint8_t> map(70 * 70);
    for (int i = 0; i < 70 * 70; ++i)
        map[size_t(i)] = uint8_t(i % 256);
    ASSERT_TRUE(PaintColorCoverage(map.data(), true, 0, plane, any, plane.Bounds()));
    const auto after = ReadBgra(plane);
    for (int i = 0; i < 70 * 70; ++i) {
        const int m = i % 256;
        const int a = before[size_t(i) * 4 + 3];
        ASSERT_EQ(after[size_t(i) * 4 + 3], a * (255 - m) / 255) << i;
        ASSERT_EQ(after[size_t(i) * 4], 9); // colour untouched
    }
}

TEST(PaintColorCoverage, UniformColourWithoutMap)
{
    PixelPlane plane = MakeRgb(64, 64, true, [](int, int) { return Px{0, 0, 0, 0}; });
    const auto before = ReadBgra(plane);
    const ColorExchange clear = ColorExchange::FromQColor(QColor(255, 0, 0, 0));
    ASSERT_TRUE(PaintColorCoverage(nullptr, false, 0, plane, clear, plane.Bounds()));
    EXPECT_EQ(ReadBgra(plane), before);
    const ColorExchange opaque = ColorExchange::FromQColor(QColor(0, 0, 255));
    ASSERT_TRUE(PaintColorCoverage(nullptr, false, 0, plane, opaque, IntRect(10, 10, 20, 20)));
    const auto after = ReadBgra(plane);
    EXPECT_EQ(At(after, 64, 15, 15), (Px{255, 0, 0, 255}));
    EXPECT_EQ(At(after, 64, 9, 15), (Px{0, 0, 0, 0}));
}

// Painting over opaque alpha leaves it opaque, so uniform opaque alpha tiles
// are not opened for writing (they stay shared with a copy of the plane),
// while uniform tiles of any other alpha are united with the coverage, in
// 8-bit and 16-bit planes alike.
TEST(PaintColorCoverage, OpaqueUniformAlphaTilesStayShared)
{
    const int w = 200, h = 130;
    for (int type : {-1, -2})
        for (bool opaque : {true, false}) {
            PixelPlane plane(Zorpa::DataStorage::kMaskRGB, type, QSize(w, h));
            const uint8_t a8 = 255, t8 = 100;
            const uint16_t a16 = 65535, t16 = 25700;
            const void* value = type == -1 ? static_cast<const void*>(opaque ? &a8 : &t8)
                                           : static_cast<const void*>(opaque ? &a16 : &t16);
            DataChannel* alpha = plane.GetChannelForWrite(13);
            Zorpa::DataStorage::fillRect(*alpha, alpha->bounds(), value);
            const PixelPlane copy = plane;
            std::vector<uint8_t> map(size_t(w) * size_t(h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    map[size_t(y) * w + x] = Cov(x, y);
            const ColorExchange colour = ColorExchange::FromQColor(QColor(20, 200, 90, 150));
            ASSERT_TRUE(PaintColorCoverage(map.data(), false, 0, plane, colour, IntRect(3, 5, w - 1, h - 2)));
            const DataChannel* painted = plane.GetChannel(13);
            const DataChannel* original = copy.GetChannel(13);
            // The last row of tiles (rows 128 and 129) lies below the rectangle.
            for (int i = 0; i < painted->tileCount(); ++i)
                EXPECT_EQ(painted->tileAt(i) == original->tileAt(i), opaque || i >= 8)
                    << "type " << type << " tile " << i;
            const auto px = ReadBgra(plane);
            const auto before = ReadBgra(copy);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint8_t a = At(px, w, x, y)[3];
                    if (opaque) {
                        ASSERT_EQ(a, 255) << x << "," << y;
                    } else if (x >= 3 && y >= 5 && x < w - 1 && y < h - 2 && Cov(x, y) > 4) {
                        ASSERT_GT(a, At(before, w, x, y)[3]) << x << "," << y;
                    }
                }
            // The colour is painted either way.
            EXPECT_NE(At(px, w, 50, 50), At(before, w, 50, 50));
        }
}

// With a band, tiles away from the sides are not even opened for writing:
// they stay shared with a copy of the plane.
TEST(PaintColorCoverage, BorderBandLeavesCentreTilesShared)
{
    const int n = 640;
    PixelPlane plane = MakeRgb(n, n, true, [](int x, int y) { return Px{uint8_t(x), uint8_t(y), 0, 255}; });
    const PixelPlane copy = plane;
    std::vector<uint8_t> map(size_t(n) * size_t(n), 200);
    ASSERT_TRUE(PaintColorCoverage(map.data(), false, 10, plane, ColorExchange::FromQColor(Qt::white), plane.Bounds()));
    const DataChannel* painted = plane.GetChannel(2);
    const DataChannel* original = copy.GetChannel(2);
    for (int ty = 0; ty < 10; ++ty)
        for (int tx = 0; tx < 10; ++tx) {
            const int i = painted->tileIndex(tx, ty);
            const bool edge = tx == 0 || ty == 0 || tx == 9 || ty == 9;
            EXPECT_EQ(painted->tileAt(i) == original->tileAt(i), !edge) << tx << "," << ty;
        }
    // All pixels of an edge tile are painted, not only the band.
    const auto px = ReadBgra(plane);
    EXPECT_NE(At(px, n, 40, 40)[2], 0);
}

TEST(PaintColorCoverage, ColoursReachEveryPlaneTypeAsTheEngineConvertsThem)
{
    const QColor q(200, 100, 50);
    const ColorExchange colour = ColorExchange::FromQColor(q);
    for (int type : {-1, -2, -3}) {
        for (uint32_t model : {Zorpa::DataStorage::kMaskRGB, Zorpa::DataStorage::kMaskCMYK}) {
            PixelPlane plane(model, type, QSize(8, 8));
            const uint8_t none[16] = {};
            (void)none;
            ASSERT_TRUE(PaintColorCoverage(nullptr, false, 0, plane, colour, plane.Bounds()));
            // The engine's own pixel for the plane's format is the oracle.
            const PixelFormat format = plane.GetPixelFormat(Zorpa::DataStorage::kPlaneChannelsMask);
            std::vector<uint8_t> expected(size_t(format.PixelSize()));
            colour.ToPixel(format, plane.Profile(), expected.data(), Zorpa::CMM::TransformOptions{});
            std::vector<uint8_t> got(size_t(format.PixelSize()) * 64);
            Zorpa::DataStorage::getPlaneData(plane, plane.Bounds(), got.data(), 0, format);
            for (int i = 0; i < format.Count(); ++i) {
                // Painting over transparent black with full coverage gives the
                // colour itself (alpha: full).
                const int size = PixelFormat::ElementSize(format.Type(i));
                EXPECT_EQ(0, std::memcmp(got.data() + 9 * format.PixelSize() + format.Offset(i),
                                         expected.data() + format.Offset(i), size_t(size)))
                    << "type " << type << " model " << model << " entry " << i;
            }
        }
    }
}

TEST(ApplyMaskedTiles, RefusesSourcesWithoutAlpha)
{
    PixelPlane dst = MakeRgb(100, 70, true, [](int x, int y) {
        return Px{uint8_t(x), 50, uint8_t(y), uint8_t(x + y)};
    });
    const auto before = ReadBgra(dst);
    const PixelPlane noAlpha = MakeRgb(30, 30, false, [](int, int) { return Px{1, 1, 1, 255}; });
    EXPECT_FALSE(ApplyMaskedTiles(noAlpha, dst, noAlpha.Bounds(), QPoint(0, 0)));
    EXPECT_EQ(ReadBgra(dst), before);
}

// Every destination pixel the placed source rectangle covers is composited
// once (against a double-precision reference), every other one is left
// alone: small work in one piece, and larger work at offsets off the tile
// grid, in pieces on the job pool.
TEST(ApplyMaskedTiles, CompositesEachCoveredPixelOnce)
{
    struct Case
    {
        int dstW, dstH;
        bool dstAlpha;
        int srcW, srcH;
        IntRect rect;
        QPoint at;
    };
    const Case cases[] = {
        {100, 70, true, 80, 80, IntRect(10, 10, 80, 80), QPoint(50, 20)},        // clipped by dst
        {1300, 500, true, 1200, 420, IntRect(10, 7, 1190, 410), QPoint(37, 45)}, // clipped below
        {1300, 500, false, 1200, 420, IntRect(64, 64, 1100, 400), QPoint(0, 90)},
        {700, 300, true, 900, 300, IntRect(0, 0, 900, 300), QPoint(-131, 5)}, // starts left of dst
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dstW << "x" << c.dstH << " at " << c.at.x() << "," << c.at.y());
        PixelPlane dst = MakeRgb(c.dstW, c.dstH, c.dstAlpha, [](int x, int y) {
            return Px{uint8_t(x), 50, uint8_t(y), uint8_t(x + y)};
        });
        const auto before = ReadBgra(dst);
        const PixelPlane src = MakeRgb(c.srcW, c.srcH, true, [](int x, int y) {
            return Px{200, uint8_t(x * 3), 10, uint8_t((x * 7 + y * 5) % 256)};
        });
        ASSERT_TRUE(ApplyMaskedTiles(src, dst, c.rect, c.at));
        const auto after = ReadBgra(dst);
        const auto s = ReadBgra(src);
        for (int y = 0; y < c.dstH; ++y)
            for (int x = 0; x < c.dstW; ++x) {
                const Px b = At(before, c.dstW, x, y), a = At(after, c.dstW, x, y);
                const int sx = x - c.at.x() + c.rect.x1, sy = y - c.at.y() + c.rect.y1;
                if (sx < c.rect.x1 || sy < c.rect.y1 || sx >= c.rect.x2 || sy >= c.rect.y2) {
                    ASSERT_EQ(a, b) << x << "," << y;
                    continue;
                }
                const Px p = At(s, c.srcW, sx, sy);
                const double a2 = p[3] / 255.0, a1 = b[3] / 255.0, ao = a1 + a2 - a1 * a2;
                for (int k = 0; k < 3; ++k) {
                    // With alpha: normal compositing; without: interpolation
                    // towards the source by its alpha.
                    const double e = !c.dstAlpha ? b[size_t(k)] + (p[size_t(k)] - b[size_t(k)]) * a2
                                     : ao > 0    ? (b[size_t(k)] * a1 * (1 - a2) + p[size_t(k)] * a2) / ao
                                                 : b[size_t(k)];
                    ASSERT_NEAR(a[size_t(k)], e, 1.01) << x << "," << y;
                }
                ASSERT_NEAR(a[3], c.dstAlpha ? ao * 255 : 255.0, 1.01);
            }
    }
}

TEST(ApplyMaskedTiles, DestinationWithoutAlphaInterpolates)
{
    PixelPlane dst = MakeRgb(64, 64, false, [](int, int) { return Px{255, 255, 255, 255}; });
    const PixelPlane src = MakeRgb(64, 64, true, [](int x, int) { return Px{0, 0, 0, uint8_t(x * 4)}; });
    ASSERT_TRUE(ApplyMaskedTiles(src, dst, src.Bounds(), QPoint(0, 0)));
    EXPECT_FALSE(dst.HasChannel(13));
    const auto px = ReadBgra(dst);
    for (int x = 0; x < 64; ++x)
        EXPECT_NEAR(At(px, 64, x, 5)[0], 255.0 - x * 4, 1.01) << x;
}

TEST(ApplyColorThroughMask, OpacityFromTheColourAndClippedRectangle)
{
    PixelPlane plane = MakeRgb(50, 50, false, [](int, int) { return Px{0, 0, 0, 255}; });
    DataChannel mask(QSize(20, 20), -1);
    const uint8_t on = 255;
    Zorpa::DataStorage::fillRect(mask, IntRect(0, 0, 20, 20), &on);
    QColor c(0, 0, 255, 128);
    IntRect r(-5, 0, 30, 10); // reaches outside the mask: clipped in place
    ASSERT_TRUE(ApplyColorThroughMask(plane, mask, c, r, QPoint(10, 10)));
    EXPECT_EQ(c.alpha(), 255);
    EXPECT_TRUE(Eq(r, IntRect(0, 0, 20, 10)));
    const auto px = ReadBgra(plane);
    EXPECT_NEAR(At(px, 50, 15, 15)[0], 128.0, 1.01); // blue at 128 / 255
    EXPECT_EQ(At(px, 50, 15, 25)[0], 0);             // below the clipped rectangle
    EXPECT_EQ(At(px, 50, 9, 15)[0], 0);
}

TEST(CopyChannelsInRect, FillsKeepingAlphaWhenAsked)
{
    PixelPlane plane = MakeRgb(100, 100, true, [](int, int) { return Px{1, 2, 3, 4}; });
    ASSERT_TRUE(
        CopyChannelsInRect(plane, ColorExchange::FromQColor(QColor(10, 20, 30, 40)), IntRect(-10, 0, 70, 64), true));
    auto px = ReadBgra(plane);
    EXPECT_EQ(At(px, 100, 0, 0), (Px{30, 20, 10, 4}));
    EXPECT_EQ(At(px, 100, 70, 0), (Px{1, 2, 3, 4}));
    // Whole tiles became one shared uniform tile.
    EXPECT_TRUE(plane.GetChannel(2)->isTileUniform(0));
    ASSERT_TRUE(CopyChannelsInRect(plane, ColorExchange::FromQColor(QColor(10, 20, 30, 40)), plane.Bounds(), false));
    px = ReadBgra(plane);
    EXPECT_EQ(At(px, 100, 99, 99), (Px{30, 20, 10, 40}));
}
