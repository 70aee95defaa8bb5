// Level reduction kernels: 2 x 2 averaging and decimation against a plain
// per-pixel reference, their worked values, uniform-tile handling, the
// nearest-neighbour resample, refusals and cancel.
#include "PlaneTestUtil.h"

#include "datastorage/LevelReduction.h"
#include "datastorage/Progress.h"
#include "datastorage/Simd.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PlaneTest;

namespace {

// Reference 2 x 2 average of an 8-bit w x h image over the whole image: the
// block of destination (dx, dy) is the source samples of columns 2dx, 2dx+1
// and rows 2dy, 2dy+1 that exist.
std::vector<uint8_t> RefAverage8(const std::vector<uint8_t>& s, int w, int h)
{
    // Sizes round up, so an odd last column or row still gets a destination pixel: 3 becomes 2.
    const int dw = (w + 1) / 2, dh = (h + 1) / 2;
    std::vector<uint8_t> d(size_t(dw) * size_t(dh));
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // n is 4 inside the image, 2 along an odd right or bottom edge, and 1 in the corner
            // where both sizes are odd.
            unsigned sum = 0, n = 0;
            for (int yy = 2 * y; yy < std::min(h, 2 * y + 2); ++yy)
                for (int xx = 2 * x; xx < std::min(w, 2 * x + 2); ++xx) {
                    sum += s[size_t(yy) * size_t(w) + size_t(xx)];
                    ++n;
                }
            // Half of the divisor is added before the shift, so the mean rounds to nearest with
            // ties going up: a pair of 0 and 1 gives (1 + 1) >> 1 = 1. A lone sample is passed
            // through.
            d[size_t(y) * size_t(dw) + size_t(x)] = uint8_t(n == 4 ? (sum + 2) >> 2 : n == 2 ? (sum + 1) >> 1 : sum);
        }
    return d;
}

} // namespace

TEST(LevelReduction, AverageMatchesReferenceOnRandomImagesOfOddAndEvenSizes)
{
    // Both the vector row kernel and the scalar path.
    for (int level : {GetSimdLevel(), int(kSimdNone)}) {
        ScopedSimdLevel simd(level);
        // The sizes cover a full tile, images crossing tile borders, odd edges in one or both
        // directions, and a single pixel.
        const QSize sizes[] = {{64, 64}, {130, 67}, {5, 2}, {3, 3}, {200, 129}, {1, 1}, {97, 40}};
        uint32_t seed = 1;
        for (const QSize& sz : sizes) {
            DataChannel src(sz, -1);
            // The seed restarts for each SIMD level, so both levels reduce the same images, while
            // each size gets different data.
            const auto data = RandomBytes(size_t(sz.width()) * size_t(sz.height()), seed++);
            WriteAll(src, data);
            const QSize dsz((sz.width() + 1) / 2, (sz.height() + 1) / 2);
            DataChannel dst(dsz, -1);
            ASSERT_TRUE(reduceAverage(dst, src, dst.bounds(), src.bounds()));
            EXPECT_EQ(ReadAll<uint8_t>(dst), RefAverage8(data, sz.width(), sz.height()))
                << sz.width() << "x" << sz.height() << " simd " << level;
        }
    }
    // A piece starting on odd coordinates inside a larger channel.
    DataChannel src(QSize(150, 100), -1), a(QSize(75, 50), -1), b(QSize(75, 50), -1);
    WriteAll(src, RandomBytes(150 * 100, 99));
    // The rectangle is 112 x 86 and starts at odd coordinates, so the 2 x 2 blocks are counted
    // from its corner and not from even channel coordinates. Here the scalar result serves as the
    // reference for the default one.
    const Rect s(37, 11, 149, 97);
    {
        // The guard must end before the second call; otherwise both calls would take the scalar
        // path and the comparison would prove nothing.
        ScopedSimdLevel off(kSimdNone);
        reduceAverage(a, src, HalvedRect(s), s);
    }
    reduceAverage(b, src, HalvedRect(s), s);
    EXPECT_EQ(ReadAll<uint8_t>(a), ReadAll<uint8_t>(b));
}

TEST(LevelReduction, AverageWorkedValues)
{
    // With (sum + 2) >> 2 the rows work out as 5 >> 2 = 1, 3 >> 2 = 0, 1021 >> 2 = 255 and 102 >>
    // 2 = 25. The first two show where rounding starts to matter, the third that the sum is not
    // held in 8 bits.
    struct Case
    {
        uint8_t ul, ur, ll, lr, expected;
    } cases[] = {{0, 1, 1, 1, 1}, {0, 0, 0, 1, 0}, {255, 255, 255, 254, 255}, {10, 20, 30, 40, 25}};
    for (const auto& c : cases) {
        DataChannel src(QSize(2, 2), -1), dst(QSize(1, 1), -1);
        const uint8_t v[] = {c.ul, c.ur, c.ll, c.lr};
        setData(src, Rect(0, 0, 2, 2), v, 2);
        ASSERT_TRUE(reduceAverage(dst, src, Rect(0, 0, 1, 1), Rect(0, 0, 2, 2)));
        EXPECT_EQ(ReadAll<uint8_t>(dst)[0], c.expected) << int(c.ul) << "," << int(c.ur);
    }
    // 16-bit and float follow their own rules.
    DataChannel s16(QSize(2, 2), -2), d16(QSize(1, 1), -2);
    // The true mean is 65534.75, so a truncating average would give 65534, and a sum kept in 16
    // bits would wrap.
    const uint16_t w[] = {65535, 65535, 65535, 65534};
    setData(s16, Rect(0, 0, 2, 2), w, 4);
    reduceAverage(d16, s16, Rect(0, 0, 1, 1), Rect(0, 0, 2, 2));
    EXPECT_EQ(ReadAll<uint16_t>(d16)[0], 65535);
    // Three columns reduce to two: the first destination pixel averages a pair, the second has
    // only column 2 and takes it over unchanged.
    DataChannel sf(QSize(3, 1), -3), df(QSize(2, 1), -3);
    const float f[] = {0.1f, 0.3f, 0.7f};
    setData(sf, Rect(0, 0, 3, 1), f, 12);
    reduceAverage(df, sf, Rect(0, 0, 2, 1), Rect(0, 0, 3, 1));
    const auto fv = ReadAll<float>(df);
    EXPECT_FLOAT_EQ(fv[0], (0.3f + 0.1f) * 0.5f);
    EXPECT_FLOAT_EQ(fv[1], 0.7f);
}

TEST(LevelReduction, DecimateKeepsUpperRightForIntegersAndHashesFloats)
{
    // Odd columns 7, even columns 3.
    for (int w : {8, 9}) {
        DataChannel src(QSize(w, 4), -1), dst(QSize((w + 1) / 2, 2), -1);
        FillWith<uint8_t>(src, [](int x, int) { return uint8_t(x % 2 ? 7 : 3); });
        ASSERT_TRUE(reduceDecimate(dst, src, dst.bounds(), src.bounds()));
        const auto v = ReadAll<uint8_t>(dst);
        // Destination column x takes source column 2x + 1, which is odd and holds 7. For width 9
        // the last block has only column 8, so its left sample 3 is used instead.
        for (int x = 0; x < dst.width(); ++x)
            EXPECT_EQ(v[size_t(x)], (w % 2 && x == dst.width() - 1) ? 3 : 7) << w << " " << x;
    }
    struct Case
    {
        float ul, ur, ll, lr, expected;
    } cases[] = {{0.2f, 0.4f, 0.6f, 0.8f, 0.4f}, {-1.0f, 0, 0, 0, 0.0f}};
    for (const auto& c : cases) {
        DataChannel src(QSize(2, 2), -3), dst(QSize(1, 1), -3);
        const float v[] = {c.ul, c.ur, c.ll, c.lr};
        setData(src, Rect(0, 0, 2, 2), v, 8);
        ASSERT_TRUE(reduceDecimate(dst, src, Rect(0, 0, 1, 1), Rect(0, 0, 2, 2)));
        // Exact comparison is right for floats here, because decimation copies one of the four
        // samples and computes nothing from them.
        EXPECT_EQ(ReadAll<float>(dst)[0], c.expected);
    }
    // UL = -1 picks LL: make LL distinguishable.
    DataChannel src(QSize(2, 2), -3), dst(QSize(1, 1), -3);
    // All four values differ, so the result identifies the chosen sample; the -1 case in the table
    // above has three equal zeros and cannot do that.
    const float v[] = {-1.0f, 0.25f, 0.5f, 0.75f};
    setData(src, Rect(0, 0, 2, 2), v, 8);
    // t(-1) = 0xFFFFFFFF: (0xFFFFFFFF ^ 0x29E2C0) >> 16 = 0xFFD6 -> & 3 = 2 (LL).
    reduceDecimate(dst, src, Rect(0, 0, 1, 1), Rect(0, 0, 2, 2));
    EXPECT_EQ(ReadAll<float>(dst)[0], 0.5f);
}

TEST(LevelReduction, UniformSourceTilesFillWithoutReadingAndStayUniform)
{
    // The four 64 x 64 source tiles each supply one 32 x 32 quarter of the single destination
    // tile. That tile can only become uniform once the last quarter is in, since until then it
    // mixes 200 with the initial 0.
    DataChannel src(QSize(128, 128), -1), dst(QSize(64, 64), -1);
    const uint8_t v = 200;
    fillRect(src, src.bounds(), &v);
    ASSERT_TRUE(reduceAverage(dst, src, dst.bounds(), src.bounds()));
    // u starts at a value other than 200, so a tileValue call that stored nothing would be
    // noticed.
    uint8_t u = 0;
    EXPECT_TRUE(dst.isTileUniform(0));
    dst.tileValue(0, &u);
    EXPECT_EQ(u, 200);
    // The destination tile ends as the shared cached tile of 200.
    DataChannel other(QSize(64, 64), -1);
    fillRect(other, other.bounds(), &v);
    EXPECT_EQ(dst.tileAt(0), other.tileAt(0));
}

TEST(LevelReduction, RefusesWrongRectanglesAndUserTypes)
{
    DataChannel src(QSize(64, 64), -1), dst(QSize(64, 64), -1);
    const uint8_t v = 5;
    fillRect(src, src.bounds(), &v);
    // A 64 x 64 source needs exactly 32 x 32 at the destination. One call is wrong in width and
    // the other in height, and both must be refused before any pixel is written.
    EXPECT_FALSE(reduceAverage(dst, src, Rect(0, 0, 31, 32), Rect(0, 0, 64, 64)));
    EXPECT_FALSE(reduceDecimate(dst, src, Rect(0, 0, 32, 31), Rect(0, 0, 64, 64)));
    // Starting from 1 makes sure the 0 checked below was really stored by isUniform.
    uint8_t u = 1;
    EXPECT_TRUE(dst.isUniform(&u));
    EXPECT_EQ(u, 0) << "nothing written";
    // The rectangles fit here, so the refusal can only come from the element type.
    DataChannel us(QSize(8, 8), 3), ud(QSize(4, 4), 3);
    EXPECT_FALSE(reduceAverage(ud, us, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8)));
    EXPECT_FALSE(resampleNearest(ud, us, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8)));
}

TEST(LevelReduction, NearestEnlargesByBlocksAndShrinksByOddSamples)
{
    DataChannel src(QSize(4, 4), -1);
    FillWith<uint8_t>(src, [](int x, int y) { return uint8_t(10 * y + x); });
    DataChannel big(QSize(4, 4), -1);
    // Pixel centres are mapped: column x reads (x + 0.5) * 0.5 - 0.5, rounded. Columns 0 to 3 give
    // -0.25, 0.25, 0.75 and 1.25, hence 0, 0, 1, 1, and each source pixel becomes a 2 x 2 block.
    ASSERT_TRUE(resampleNearest(big, src, Rect(0, 0, 4, 4), Rect(0, 0, 2, 2)));
    const auto b = ReadAll<uint8_t>(big);
    const uint8_t expectBig[] = {0, 0, 1, 1, 0, 0, 1, 1, 10, 10, 11, 11, 10, 10, 11, 11};
    EXPECT_EQ(b, std::vector<uint8_t>(std::begin(expectBig), std::end(expectBig)));
    DataChannel small(QSize(2, 2), -1);
    // With a ratio of 2 the centres fall on 0.5 and 2.5, and halves round up to 1 and 3. This is
    // why the odd rows and columns survive.
    ASSERT_TRUE(resampleNearest(small, src, Rect(0, 0, 2, 2), Rect(0, 0, 4, 4)));
    const uint8_t expectSmall[] = {11, 13, 31, 33};
    EXPECT_EQ(ReadAll<uint8_t>(small), std::vector<uint8_t>(std::begin(expectSmall), std::end(expectSmall)));
}

TEST(LevelReduction, NearestKeepsPixelsWhoseSourceIsOutsideAndMatchesAReferenceAcrossTiles)
{
    DataChannel src(QSize(100, 90), -2);
    // Values past 65535 wrap, here and in the expectation below alike. The marker 7 used for the
    // destination occurs in the source only at (6, 0), outside the rectangle being read, so a 7 in
    // the result always means a pixel left untouched.
    FillWith<uint16_t>(src, [](int x, int y) { return uint16_t(1 + x + 1000 * y); });
    DataChannel dst(QSize(300, 200), -2);
    const uint16_t keep = 7;
    fillRect(dst, dst.bounds(), &keep);
    // Source rectangle reaches past the channel on the right and bottom.
    const Rect s(20, 30, 140, 110), d(5, 7, 245, 167);
    ASSERT_TRUE(resampleNearest(dst, src, d, s));
    const auto v = ReadAll<uint16_t>(dst);
    const float rx = 120.0f / 240.0f, ry = 80.0f / 160.0f;
    // Rounds halves away from zero. The cast to int truncates toward zero, so negative values need
    // their own branch: -0.25 gives 0 and -0.5 gives -1.
    auto r = [](float x) { return x < 0 ? int(x - 0.5f) : int(x + 0.5f); };
    int inside = 0, kept = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            uint16_t expected = keep;
            if (d.Contains(x, y)) {
                // For x = 5 the offset is 0.5 * 0.5 - 0.5 = -0.25, which rounds to 0 and reads
                // column 20. From x = 165 on the source column is 100 or more, outside the
                // channel, and the old destination value stays.
                const int sx = s.x1 + r((float(x - d.x1) + 0.5f) * rx - 0.5f);
                const int sy = s.y1 + r((float(y - d.y1) + 0.5f) * ry - 0.5f);
                if (sx >= 0 && sx < 100 && sy >= 0 && sy < 90)
                    expected = uint16_t(1 + sx + 1000 * sy);
            }
            (expected == keep ? kept : inside)++;
            ASSERT_EQ(v[size_t(y) * 300 + size_t(x)], expected) << x << "," << y;
        }
    // Guards the loop against passing on one kind of pixel only. The rectangles give 160 x 120 =
    // 19200 written pixels and 40800 kept ones.
    EXPECT_GT(inside, 1000);
    EXPECT_GT(kept, 1000);
}

// Strong reductions read many source tiles for one output tile (a
// thumbnail of a large picture): every output sample is the reference's
// nearest source sample, including where rows or columns of the source
// rectangle lie outside the channel, with a few source tiles left uniform.
TEST(LevelReduction, NearestShrinksAcrossManySourceTilesAsTheReference)
{
    // The destination sizes are given per case, so that d can also sit inside a larger channel,
    // whose pixels around it must stay as they were.
    const struct
    {
        Rect s, d;
        int dstW, dstH;
    } cases[] = {
        {Rect(0, 0, 1500, 1000), Rect(0, 0, 128, 85), 128, 85},     // whole channel, ratio 11.7
        {Rect(37, 11, 1423, 979), Rect(3, 70, 190, 141), 200, 150}, // offsets off the tile grid
        {Rect(-300, 700, 1200, 1400), Rect(0, 0, 97, 60), 97, 60},  // rows and columns outside
        {Rect(0, 0, 1500, 1000), Rect(0, 0, 1, 1), 1, 1},           // one sample
        {Rect(640, 64, 705, 960), Rect(0, 0, 9, 130), 9, 130},      // a narrow source strip
    };
    DataChannel src(QSize(1500, 1000), -1);
    // The expectation below repeats this formula instead of reading the source back, so the two
    // must be changed together. The product x * y is taken before the shift, and the sum is then
    // cut to its low 8 bits.
    FillWith<uint8_t>(src, [](int x, int y) {
        // Tiles of row 3 stay uniform, the others vary at every sample.
        return (y >> 6) == 3 ? uint8_t(77) : uint8_t((x * 31 + y * 17 + (x * y >> 5)) & 255);
    });
    auto r = [](float x) { return x < 0 ? int(x - 0.5f) : int(x + 0.5f); };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s.x1 << "," << c.s.y1 << " -> " << c.d.x1 << "," << c.d.y1);
        DataChannel dst(QSize(c.dstW, c.dstH), -1);
        const uint8_t keep = 5;
        fillRect(dst, dst.bounds(), &keep);
        ASSERT_TRUE(resampleNearest(dst, src, c.d, c.s));
        const auto v = ReadAll<uint8_t>(dst);
        // The ratios and the expression below are kept in float, because near a half a different
        // precision could pick the neighbouring sample. For the first case the ratio is 11.72, so
        // destination columns 0 and 1 read source columns 5 and 17; the one-sample case reads
        // (750, 500).
        const float rx = float(c.s.Width()) / float(c.d.Width()), ry = float(c.s.Height()) / float(c.d.Height());
        for (int y = 0; y < c.dstH; ++y)
            for (int x = 0; x < c.dstW; ++x) {
                uint8_t expected = keep;
                if (c.d.Contains(x, y)) {
                    const int sx = c.s.x1 + r((float(x - c.d.x1) + 0.5f) * rx - 0.5f);
                    const int sy = c.s.y1 + r((float(y - c.d.y1) + 0.5f) * ry - 0.5f);
                    if (sx >= 0 && sx < 1500 && sy >= 0 && sy < 1000)
                        expected = (sy >> 6) == 3 ? uint8_t(77) : uint8_t((sx * 31 + sy * 17 + (sx * sy >> 5)) & 255);
                }
                ASSERT_EQ(v[size_t(y) * size_t(c.dstW) + size_t(x)], expected) << x << "," << y;
            }
    }
}

TEST(LevelReduction, CancelStopsAfterTheCurrentTileWithFailure)
{
    DataChannel src(QSize(512, 512), -1), dst(QSize(256, 256), -1);
    FillWith<uint8_t>(src, [](int x, int y) { return uint8_t(x * 7 + y); });
    ProgressData progress;
    // Cancel is already set when the reduction starts, yet the first tile is still finished. The
    // flag therefore ends the work between tiles, and the destination holds a partial result when
    // the call returns false.
    progress.SetCanceled(true);
    EXPECT_FALSE(reduceAverage(dst, src, dst.bounds(), src.bounds(), &progress));
    EXPECT_EQ(progress.RangeDepth(), 0) << "the nested range is closed on the way out";
    const auto v = ReadAll<uint8_t>(dst);
    // The destination began as all zeros, so nonzero bytes count the written pixels. An average
    // can itself be 0, which is why only an upper bound is checked: one 64 x 64 source tile yields
    // at most 32 * 32 = 1024 pixels.
    int written = 0;
    for (uint8_t b : v)
        written += b != 0;
    EXPECT_GT(written, 0);
    EXPECT_LE(written, 32 * 32) << "only the first source tile's quarter";

    // A fresh progress object is needed, as the first one is still cancelled. A completed run has
    // to leave the fraction at exactly 1.
    ProgressData ok;
    EXPECT_TRUE(resampleNearest(dst, src, dst.bounds(), src.bounds(), &ok));
    EXPECT_DOUBLE_EQ(ok.Fraction(), 1.0);
}
