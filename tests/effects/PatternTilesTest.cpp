// Pattern helpers: the seeded choice of library rows (expected lists
// computed with the published generator sequence), exact quarter turns of a
// tile and the bilinear turn in between, and the brightness curve.
#include "effects/group1/PatternTiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Zorpa::Effects;

TEST(PatternTiles, ChoiceOfLibraryRows)
{
    struct Case
    {
        int n, M;
        uint32_t seed;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {11, 30, 7, {1, 22, 5, 20, 11, 6, 2, 4, 7, 18, 29}}, // distinct rows
        {11, 2, 7, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}},       // two textures alternate
        {11, 5, 7, {3, 4, 2, 3, 4, 0, 0, 1, 2, 1, 2}},       // every row once, gaps filled
        {4, 4, 1007, {1, 2, 3, 0}},
        {20, 3, 10006, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 0, 1, 2, 1, 2, 0}},
        {3, 7, 0, {3, 5, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoosePatternRows(c.n, c.M, c.seed), c.rows) << c.n << " of " << c.M << " seed " << c.seed;
    EXPECT_EQ(ChoosePatternRows(5, 1, 3), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(ChoosePatternRows(0, 4, 3).empty());
}

namespace {
std::vector<uint8_t> Numbered(int w, int h)
{
    std::vector<uint8_t> v(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &v[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t(x * 16 + y);
            p[3] = 255;
        }
    return v;
}
const uint8_t* At(const std::vector<uint8_t>& c, int cw, int x, int y) { return &c[(size_t(y) * cw + x) * 4]; }
} // namespace

TEST(PatternTiles, QuarterTurnsCopyExactly)
{
    const int w = 6, h = 4, L = 9;
    const std::vector<uint8_t> src = Numbered(w, h);
    std::vector<uint8_t> canvas(size_t(L) * L * 4);
    struct Turn
    {
        int angle;
        // canvas position of source pixel (x, y)
        int (*cx)(int x, int y);
        int (*cy)(int x, int y);
    };
    // Centre (w/2, h/2) = (3, 2) lands on (4, 4).
    const Turn turns[] = {
        {0, [](int x, int) { return 1 + x; }, [](int, int y) { return 2 + y; }},
        {90, [](int, int y) { return 2 + y; }, [](int x, int) { return 1 + (5 - x); }},
        {180, [](int x, int) { return 1 + (5 - x); }, [](int, int y) { return 2 + (3 - y); }},
        {270, [](int, int y) { return 2 + (3 - y); }, [](int x, int) { return 1 + x; }},
        {-90, [](int, int y) { return 2 + (3 - y); }, [](int x, int) { return 1 + x; }},
    };
    for (const Turn& t : turns) {
        RotateTile(src.data(), w, h, canvas.data(), L, L, t.angle);
        int covered = 0;
        for (int i = 0; i < L * L; ++i)
            covered += canvas[size_t(i) * 4 + 3] != 0;
        EXPECT_EQ(covered, w * h) << t.angle;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(0, std::memcmp(At(canvas, L, t.cx(x, y), t.cy(x, y)), &src[(size_t(y) * w + x) * 4], 4))
                    << "angle " << t.angle << " pixel " << x << "," << y;
    }
}

TEST(PatternTiles, InBetweenAnglesSampleBilinearly)
{
    // A uniform opaque tile turned by 45 degrees: inside the turned square
    // the colour stays exact and alpha is full; far corners stay empty.
    const int w = 20, h = 20, L = 29;
    std::vector<uint8_t> src(size_t(w) * h * 4);
    for (size_t i = 0; i < src.size(); i += 4) {
        src[i] = 10;
        src[i + 1] = 100;
        src[i + 2] = 200;
        src[i + 3] = 255;
    }
    std::vector<uint8_t> canvas(size_t(L) * L * 4);
    RotateTile(src.data(), w, h, canvas.data(), L, L, 45);
    EXPECT_EQ(0, std::memcmp(At(canvas, L, 14, 14), src.data(), 4));
    EXPECT_EQ(0, std::memcmp(At(canvas, L, 14, 3), src.data(), 4)) << "the diamond reaches up";
    EXPECT_EQ(At(canvas, L, 1, 1)[3], 0);
    EXPECT_EQ(At(canvas, L, 27, 27)[3], 0);

    // Transparent source pixels do not bleed their colour.
    std::vector<uint8_t> half = src;
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x) {
            uint8_t* p = &half[(size_t(y) * w + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = 0;
        }
    RotateTile(half.data(), w, h, canvas.data(), L, L, 30);
    for (int i = 0; i < L * L; ++i) {
        const uint8_t* p = &canvas[size_t(i) * 4];
        if (p[3] != 0) {
            ASSERT_EQ(p[0], 10);
            ASSERT_EQ(p[2], 200);
        }
    }
}

TEST(PatternTiles, BrightnessCurve)
{
    for (int c = 0; c < 256; ++c)
        ASSERT_EQ(PatternBrightness(uint8_t(c), 1.f), c);
    EXPECT_EQ(PatternBrightness(255, 0.f), 255);
    EXPECT_EQ(PatternBrightness(0, 0.f), 0);
    EXPECT_EQ(PatternBrightness(128, 0.f), 75);
    EXPECT_EQ(PatternBrightness(64, 2.f), 128);
    EXPECT_EQ(PatternBrightness(128, 0.5f), 102); // halfway to 75: round(101.5...) from float
}
