// Glitch's generator: its draws against std::mt19937 and a plain rejection
// walk, the band quantiser, the mask labelling, the blends against the W3C
// formulas worked by hand, the channel shifts, the caches and their keys, the
// pen mask, row ranges on the job pool, cancel and memory failure. It needs
// nothing but the core, so the ThreadSanitizer run builds it alone.
#include "effects/group2/GlitchGenerate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

using namespace Zorpa::Effects;

namespace {

std::vector<uint8_t> Photo(int W, int H, uint32_t seed = 7, bool opaque = true)
{
    std::vector<uint8_t> v(size_t(W) * size_t(H) * 4u);
    uint32_t s = seed;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            s = s * 1664525u + 1013904223u;
            uint8_t* p = v.data() + (size_t(y) * size_t(W) + size_t(x)) * 4u;
            p[0] = uint8_t((x * 5 + (s >> 28)) & 255);
            p[1] = uint8_t((y * 3 + x) & 255);
            p[2] = uint8_t((x ^ y) & 255);
            p[3] = opaque ? 255 : uint8_t(60 + ((s >> 20) % 196));
        }
    return v;
}

GlitchSettings Quiet()
{
    GlitchSettings s;
    s.redShift = 0.0f;
    s.shiftDensity = s.stretchDensity = s.inverseDensity = 0;
    s.noiseOpacity = 0.0f;
    s.bandOpacity = 0.0f;
    return s;
}

std::vector<uint8_t> Generate(const GlitchSettings& s, std::vector<uint8_t> bytes, int W, int H,
                              const GlitchMask* mask = nullptr, GlitchCache* cache = nullptr)
{
    GlitchCache own;
    EXPECT_EQ(GlitchGenerate(s, cache ? *cache : own, bytes.data(), W, H, mask, nullptr), GlitchResult::Done);
    return bytes;
}

} // namespace

TEST(GlitchRandom, DrawsFollowTheStandardTwister)
{
    GlitchRandom r(5489u);
    uint32_t x = 0;
    for (int i = 0; i < 10000; ++i)
        x = r.Raw();
    EXPECT_EQ(x, 4123659995u);

    // Reals: the output as the nearest float over 2^32.
    std::mt19937 ref(91u);
    GlitchRandom g(91u);
    for (int i = 0; i < 1000; ++i) {
        const float expect = float(ref()) / 4294967296.0f;
        EXPECT_EQ(g.Real(), expect);
    }
    GlitchRandom top(0u);
    (void)top;
}

TEST(GlitchRandom, IntegersByRejectionOfTheLastBlock)
{
    struct Case
    {
        int32_t a, b;
    } cases[] = {{0, 1}, {0, 400}, {-7, 7}, {3, 3}, {0, 1000}, {-100000, 2000000000}, {1, 0x7FFFFFFF}};
    for (const Case& c : cases) {
        for (uint32_t seed : {0u, 37u, 1737u}) {
            std::mt19937 ref(seed);
            GlitchRandom g(seed);
            for (int i = 0; i < 2000; ++i) {
                const uint64_t n = uint64_t(int64_t(c.b) - int64_t(c.a) + 1);
                int64_t expect = c.a;
                if (n != 1) {
                    // Accept x when it lies below the largest multiple of n
                    // that fits in 2^32 (or every x when 2^32 is one).
                    const uint64_t limit = (uint64_t(1) << 32) / n * n;
                    uint64_t x;
                    do
                        x = ref();
                    while (x >= limit);
                    expect = c.a + int64_t(x % n);
                }
                ASSERT_EQ(g.Int(c.a, c.b), expect) << c.a << ".." << c.b << " seed " << seed << " draw " << i;
            }
            // Both consumed the same outputs.
            EXPECT_EQ(g.Raw(), ref());
        }
    }
}

TEST(GlitchQuantize, FullRangeHundredLevelsAndClip)
{
    std::vector<float> v;
    for (int k = 0; k <= 400; ++k)
        v.push_back(0.3f + 0.5f * float(k) / 400.0f);
    std::vector<float> q = v;
    StretchAndQuantize(q.data(), q.size(), 0.0f, 1.0f);
    for (size_t i = 0; i < v.size(); ++i) {
        const double stretched = (double(v[i]) - 0.3) / 0.5;
        EXPECT_NEAR(q[i], std::round(stretched * 100.0) / 100.0, 0.0101) << i;
        EXPECT_NEAR(q[i] * 100.0f, std::round(q[i] * 100.0f), 1e-3) << "not on a level";
    }
    EXPECT_EQ(q.front(), 0.0f);
    EXPECT_FLOAT_EQ(q.back(), 1.0f);

    // Ten values, a fifth clipped: two values at each end saturate.
    std::vector<float> t;
    for (int k = 0; k < 10; ++k)
        t.push_back(float(k) / 9.0f);
    StretchAndQuantize(t.data(), t.size(), 0.2f, 1.0f);
    EXPECT_EQ(t[0], 0.0f);
    EXPECT_EQ(t[1], 0.0f);
    EXPECT_FLOAT_EQ(t[8], 1.0f);
    EXPECT_FLOAT_EQ(t[9], 1.0f);
    for (int k = 1; k < 10; ++k)
        EXPECT_LE(t[size_t(k - 1)], t[size_t(k)]);
    // low = 223/2000, high = 1777/2000, 78 levels.
    EXPECT_NEAR(t[2], std::round((2.0 / 9.0 - 0.1115) / 0.777 * 78.0) / 78.0, 1e-5);

    // A weight counts each value that many times.
    std::vector<float> a = {0.0f, 0.5f, 1.0f}, b;
    for (float x : a)
        for (int k = 0; k < 7; ++k)
            b.push_back(x);
    std::vector<float> aw = a;
    StretchAndQuantize(aw.data(), aw.size(), 0.3f, 1.0f, 7);
    StretchAndQuantize(b.data(), b.size(), 0.3f, 1.0f);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(aw[i], b[i * 7]);
}

TEST(GlitchQuantize, EqualValuesStayFinite)
{
    for (float value : {0.146f, 0.0f, 1.0f}) {
        for (float clip : {0.0f, 0.3f, 0.5f}) {
            std::vector<float> v(17, value);
            StretchAndQuantize(v.data(), v.size(), clip, 1.0f);
            for (float x : v) {
                EXPECT_TRUE(std::isfinite(x));
                EXPECT_EQ(x, value);
            }
        }
    }
    // A picture one row high has one band value: the run stays finite.
    GlitchSettings s;
    s.bandOpacity = 1.0f;
    const std::vector<uint8_t> in = Photo(37, 1);
    const std::vector<uint8_t> out = Generate(s, in, 37, 1);
    EXPECT_EQ(out.size(), in.size());
}

TEST(GlitchMaskRegions, FourConnectedBoxesInScanOrder)
{
    const char* rows[] = {
        "11..1.", ".1..1.", "...1..", "1.....", "11.111",
    };
    const int W = 6, H = 5;
    std::vector<uint8_t> m;
    for (const char* r : rows)
        for (int x = 0; x < W; ++x)
            m.push_back(r[x] == '1');
    struct Case
    {
        int x0, y0, x1, y1;
        std::vector<MaskBox> boxes;
    } cases[] = {
        {0, 0, W, H, {{0, 0, 1, 1}, {4, 0, 4, 1}, {3, 2, 3, 2}, {0, 3, 1, 4}, {3, 4, 5, 4}}},
        {1, 1, 5, 5, {{1, 1, 1, 1}, {4, 1, 4, 1}, {3, 2, 3, 2}, {1, 4, 1, 4}, {3, 4, 4, 4}}},
        {-3, -3, 2, 2, {{0, 0, 1, 1}}},
        {2, 0, 3, 2, {}},
        {4, 4, 2, 2, {}},
    };
    for (const Case& c : cases) {
        const auto got = LabelMaskRegions(m.data(), W, H, c.x0, c.y0, c.x1, c.y1, 1);
        ASSERT_EQ(got.size(), c.boxes.size()) << c.x0 << "," << c.y0;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x0, c.boxes[i].x0);
            EXPECT_EQ(got[i].y0, c.boxes[i].y0);
            EXPECT_EQ(got[i].x1, c.boxes[i].x1);
            EXPECT_EQ(got[i].y1, c.boxes[i].y1);
        }
    }
    // Value 0 labels the free areas.
    EXPECT_FALSE(LabelMaskRegions(m.data(), W, H, 0, 0, W, H, 0).empty());
}

TEST(GlitchBlend, OverlaySoftLightAndSourceOver)
{
    struct Case
    {
        float b[4], s[4];
        bool soft;
        float expect[4];
    } cases[] = {
        // Overlay: backdrop <= 0.5 multiplies, above screens.
        {{0.25f, 0.25f, 0.25f, 1}, {0.5f, 0.5f, 0.5f, 1}, false, {0.25f, 0.25f, 0.25f, 1}},
        {{0.75f, 0.75f, 0.75f, 1}, {0.25f, 0.25f, 0.25f, 1}, false, {0.625f, 0.625f, 0.625f, 1}},
        // Half a source: (0.5 * 0.2 + 0.5 * 0.4) / 1.
        {{0.2f, 0.2f, 0.2f, 1}, {1, 1, 1, 0.5f}, false, {0.3f, 0.3f, 0.3f, 1}},
        // Transparent backdrop: the source colour, alpha of the source.
        {{0.9f, 0.1f, 0.3f, 0}, {0.4f, 0.6f, 0.8f, 0.5f}, false, {0.4f, 0.6f, 0.8f, 0.5f}},
        // Soft light: Cs 0.5 keeps the backdrop; the dark branch of D.
        {{0.25f, 0.6f, 0.9f, 1}, {0.5f, 0.5f, 0.5f, 1}, true, {0.25f, 0.6f, 0.9f, 1}},
        {{0.16f, 0.16f, 0.16f, 1}, {0.75f, 0.75f, 0.75f, 1}, true, {0.279168f, 0.279168f, 0.279168f, 1}},
        {{0.64f, 0.64f, 0.64f, 1}, {1, 1, 1, 1}, true, {0.8f, 0.8f, 0.8f, 1}},
        {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, true, {0.25f, 0.25f, 0.25f, 1}},
        // Below 1e-5 of source alpha nothing changes.
        {{0.3f, 0.4f, 0.5f, 0.6f}, {1, 1, 1, 5e-6f}, false, {0.3f, 0.4f, 0.5f, 0.6f}},
    };
    for (const Case& c : cases) {
        float p[4] = {c.b[0], c.b[1], c.b[2], c.b[3]};
        if (c.soft)
            BlendSoftLightPixel(p, c.s);
        else
            BlendOverlayPixel(p, c.s);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(p[k], c.expect[k], 1e-5) << "case b=" << c.b[0] << " s=" << c.s[0] << " k=" << k;
    }
    float d[4] = {0.2f, 0.4f, 0.6f, 0.5f};
    const float s[4] = {1.0f, 0.0f, 0.5f, 0.5f};
    SourceOverPixel(d, s);
    // ao = 0.75; (Dc * 0.25 + Sc * 0.5) / 0.75
    EXPECT_NEAR(d[3], 0.75f, 1e-6);
    EXPECT_NEAR(d[0], (0.2f * 0.25f + 0.5f) / 0.75f, 1e-6);
    EXPECT_NEAR(d[1], (0.4f * 0.25f) / 0.75f, 1e-6);
    EXPECT_NEAR(d[2], (0.6f * 0.25f + 0.25f) / 0.75f, 1e-6);
}

TEST(GlitchGenerate, ChannelShiftsMoveTheirChannel)
{
    const int W = 400, H = 30;
    const std::vector<uint8_t> in = Photo(W, H);
    struct Case
    {
        float r, g, b;
        bool transpose;
        int dr, dg, db; // pixels along the working rows
    } cases[] = {
        {0.1f, 0.0f, 0.0f, false, 10, 0, 0},
        {0.0f, -0.2f, 0.05f, false, 0, -20, 5},
        {0.1f, 0.0f, 0.0f, true, 0, 0, 0}, // working width 30: trunc(0.75) = 0
        {0.0f, 0.0f, 0.8f, true, 0, 0, 6},
    };
    for (const Case& c : cases) {
        GlitchSettings s = Quiet();
        s.redShift = c.r;
        s.greenShift = c.g;
        s.blueShift = c.b;
        s.transpose = c.transpose;
        const std::vector<uint8_t> out = Generate(s, in, W, H);
        const int Wk = c.transpose ? H : W;
        const int d[3] = {c.dr, c.dg, c.db};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int along = c.transpose ? y : x;
                for (int k = 0; k < 3; ++k) {
                    const int src = std::clamp(along + d[k], 0, Wk - 1);
                    const int sx = c.transpose ? x : src, sy = c.transpose ? src : y;
                    ASSERT_EQ(out[(size_t(y) * W + x) * 4 + k], in[(size_t(sy) * W + sx) * 4 + k])
                        << "channel " << k << " at " << x << "," << y << " case " << c.r << c.g << c.b;
                }
                ASSERT_EQ(out[(size_t(y) * W + x) * 4 + 3], 255);
            }
    }
}

TEST(GlitchGenerate, SameBytesForAnyNumberOfThreads)
{
    // 600 x 500 is above a quarter megapixel and has more than ten rows per
    // thread for sixteen threads: the row ranges are in use.
    const int W = 600, H = 500;
    for (bool opaque : {true, false}) {
        for (bool transpose : {false, true}) {
            const std::vector<uint8_t> in = Photo(W, H, 3, opaque);
            GlitchSettings s;
            s.transpose = transpose;
            s.bandOpacity = 0.5f;
            s.bandContrast = 0.2f;
            s.interlacing = opaque ? 0 : 1;
            s.threads = 1;
            const std::vector<uint8_t> one = Generate(s, in, W, H);
            EXPECT_NE(one, in);
            for (int n : {2, 7, 16}) {
                s.threads = n;
                EXPECT_EQ(Generate(s, in, W, H), one) << n << " threads";
            }
        }
    }
}

TEST(GlitchGenerate, NoiseValuesFollowOneTwisterAcrossStrips)
{
    // Overlay noise alone on a flat grey picture: pixel i of the working
    // layout takes draw i of the twister seeded with seed + 91, whichever
    // strip and thread it falls to. 3 x 22000 working pixels keep a noise
    // state for many strips at once; 1100 x 200 one per strip.
    struct Case
    {
        int W, H;
        bool transpose;
        int threads;
    } cases[] = {{1100, 200, false, 16}, {200, 1100, true, 5}, {3, 22000, false, 16}, {22000, 3, true, 1}};
    for (const Case& c : cases) {
        GlitchSettings s = Quiet();
        s.noiseOpacity = 0.7f;
        s.seed = 23;
        s.transpose = c.transpose;
        s.threads = c.threads;
        std::vector<uint8_t> grey(size_t(c.W) * size_t(c.H) * 4u, 128);
        for (size_t i = 3; i < grey.size(); i += 4)
            grey[i] = 255;
        std::vector<uint8_t> expected(grey.size());
        std::mt19937 twister(23u + 91u);
        const int Wk = c.transpose ? c.H : c.W, Hk = c.transpose ? c.W : c.H;
        for (int y = 0; y < Hk; ++y)
            for (int x = 0; x < Wk; ++x) {
                const float v = float(twister()) / 4294967296.0f;
                float b[4] = {128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
                const float src[4] = {v, v, v, 0.7f};
                BlendOverlayPixel(b, src);
                b[3] = 1.0f;
                const size_t i =
                    c.transpose ? size_t(x) * size_t(c.W) + size_t(y) : size_t(y) * size_t(c.W) + size_t(x);
                for (int k = 0; k < 4; ++k)
                    expected[i * 4u + size_t(k)] = uint8_t(GlitchRound(std::clamp(b[k] * 255.0f, 0.0f, 255.0f)));
            }
        EXPECT_EQ(Generate(s, grey, c.W, c.H), expected) << c.W << "x" << c.H << " transpose " << c.transpose;
    }
}

TEST(GlitchGenerate, ABlockShiftsEveryRowItCovers)
{
    // One simple shift of 150 rows over rows that are all alike: the rows it
    // covers (across strips of 64) come out alike and shifted, one run of
    // them, and every other row stays as it was.
    const int W = 400, H = 300;
    std::vector<uint8_t> in(size_t(W) * H * 4u);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = in.data() + (size_t(y) * W + size_t(x)) * 4u;
            p[0] = uint8_t(x & 255);
            p[1] = uint8_t(x >> 8);
            p[2] = 7;
            p[3] = 255;
        }
    int blocks = 0;
    for (bool transpose : {false, true})
        for (int seed = 0; seed < 6; ++seed) {
            GlitchSettings s = Quiet();
            s.shiftDensity = 1;
            s.heightLo = s.heightHi = 0.5;
            s.widthLo = s.widthHi = 1.0;
            s.coefShifts = 1.0f;
            s.seed = seed;
            s.transpose = transpose;
            std::vector<uint8_t> picture = in;
            const int Wk = transpose ? H : W, Hk = transpose ? W : H;
            if (transpose) { // rows alike in the working layout: columns alike here
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        uint8_t* p = picture.data() + (size_t(y) * W + size_t(x)) * 4u;
                        p[0] = uint8_t(y & 255);
                        p[1] = uint8_t(y >> 8);
                        p[2] = 7;
                        p[3] = 255;
                    }
            }
            const std::vector<uint8_t> out = Generate(s, picture, W, H);
            auto workingRow = [&](const std::vector<uint8_t>& v, int r) {
                std::vector<uint8_t> row(size_t(Wk) * 4u);
                for (int x = 0; x < Wk; ++x) {
                    const size_t i = transpose ? size_t(x) * W + size_t(r) : size_t(r) * W + size_t(x);
                    std::copy_n(v.data() + i * 4u, 4, row.data() + size_t(x) * 4u);
                }
                return row;
            };
            const std::vector<uint8_t> plain = workingRow(picture, 0);
            int first = -1, last = -1;
            std::vector<uint8_t> shifted;
            for (int r = 0; r < Hk; ++r) {
                const std::vector<uint8_t> row = workingRow(out, r);
                if (row == plain)
                    continue;
                if (first < 0) {
                    first = r;
                    shifted = row;
                }
                if (last >= 0) {
                    ASSERT_EQ(last, r - 1) << "rows changed apart, seed " << seed;
                }
                ASSERT_EQ(row, shifted) << "row " << r << " seed " << seed << " transpose " << transpose;
                last = r;
            }
            if (first < 0)
                continue; // the block's shift was zero
            ++blocks;
            EXPECT_EQ(last - first + 1, std::min(Hk / 2, Hk - first)) << "seed " << seed;
        }
    EXPECT_GE(blocks, 6);
}

TEST(GlitchGenerate, OperationsTakenInRowWindowsGiveTheSameBytes)
{
    // Many small blocks: held a few dozen at a time, the rows are taken in
    // windows that draw every operation again; the bytes stay those of one
    // window, with and without a mask and in both layouts.
    const int W = 300, H = 400;
    const std::vector<uint8_t> in = Photo(W, H, 9, false);
    std::vector<uint8_t> m(size_t(W) * H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            m[size_t(y) * W + x] = ((x / 23 + y / 17) % 4 == 0) ? 1 : 0;
    GlitchMask spot;
    spot.uniform = false;
    spot.bytes = m.data();
    for (bool transpose : {false, true})
        for (const GlitchMask* mask :
             {static_cast<const GlitchMask*>(nullptr), static_cast<const GlitchMask*>(&spot)}) {
            GlitchSettings s;
            s.transpose = transpose;
            s.shiftDensity = s.stretchDensity = s.inverseDensity = 100;
            s.heightLo = 0.01;
            s.heightHi = 0.2;
            s.threads = 4;
            const std::vector<uint8_t> whole = Generate(s, in, W, H, mask);
            for (size_t held : {size_t(1), size_t(40), size_t(300)}) {
                s.maxHeldOps = held;
                EXPECT_EQ(Generate(s, in, W, H, mask), whole)
                    << held << " held, transpose " << transpose << " mask " << (mask != nullptr);
            }
        }
}

TEST(GlitchGenerate, CachesFollowTheirKeys)
{
    const int W = 320, H = 240;
    const std::vector<uint8_t> in = Photo(W, H, 11, false);
    GlitchSettings s;
    s.bandOpacity = 0.4f;
    s.bandStep = 7.0f; // enough levels for the contrast to matter
    s.blueShift = -0.05f;
    GlitchCache cache;
    const std::vector<uint8_t> first = Generate(s, in, W, H, nullptr, &cache);
    EXPECT_FALSE(cache.noiseDirty || cache.patternDirty);
    EXPECT_EQ(Generate(s, in, W, H, nullptr, &cache), first);

    // Every single change gives what a fresh cache gives.
    std::vector<GlitchSettings> changes;
    GlitchSettings c = s;
    c.seed = 5;
    changes.push_back(c);
    c = s;
    c.noiseOpacity = 0.6f;
    changes.push_back(c);
    c = s;
    c.redShift = 0.3f;
    changes.push_back(c);
    c = s;
    c.bandStep = 4.0f;
    changes.push_back(c);
    c = s;
    c.bandContrast = 0.3f;
    changes.push_back(c);
    c = s;
    c.interlacing = 1;
    changes.push_back(c);
    c = s;
    c.transpose = true;
    changes.push_back(c);
    for (const GlitchSettings& g : changes) {
        const std::vector<uint8_t> cached = Generate(g, in, W, H, nullptr, &cache);
        EXPECT_EQ(cached, Generate(g, in, W, H)) << "seed " << g.seed << " noise " << g.noiseOpacity;
        EXPECT_NE(cached, first) << "change " << (&g - changes.data());
    }

    // A picture of another size with clean flags: never the old caches.
    const std::vector<uint8_t> other = Photo(H, W, 12, true);
    EXPECT_EQ(Generate(s, other, H, W, nullptr, &cache), Generate(s, other, H, W));
    const std::vector<uint8_t> wide = Photo(W + 40, H - 40, 13, true);
    EXPECT_EQ(Generate(s, wide, W + 40, H - 40, nullptr, &cache), Generate(s, wide, W + 40, H - 40));
}

TEST(GlitchGenerate, SeedMovesBlocksButNotChannelShifts)
{
    const int W = 300, H = 200;
    const std::vector<uint8_t> in = Photo(W, H);
    GlitchSettings s = Quiet();
    s.redShift = 0.1f;
    const std::vector<uint8_t> shiftsOnly = Generate(s, in, W, H);
    s.shiftDensity = s.stretchDensity = s.inverseDensity = 45;
    s.seed = 0;
    const std::vector<uint8_t> a = Generate(s, in, W, H);
    s.seed = 1;
    const std::vector<uint8_t> b = Generate(s, in, W, H);
    EXPECT_NE(a, b);
    // Pixels no block touched in either run keep the shifted picture.
    size_t same = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        if (std::equal(a.begin() + long(i), a.begin() + long(i) + 4, shiftsOnly.begin() + long(i)) &&
            std::equal(b.begin() + long(i), b.begin() + long(i) + 4, shiftsOnly.begin() + long(i)))
            ++same;
    EXPECT_GT(same, a.size() / 4 / 2);
}

TEST(GlitchGenerate, MaskKeepsBlocksOut)
{
    const int W = 300, H = 200;
    const std::vector<uint8_t> in = Photo(W, H, 5);
    GlitchSettings s;
    s.shiftDensity = s.stretchDensity = s.inverseDensity = 100;
    s.heightLo = 0.05;
    s.heightHi = 0.2;
    GlitchSettings none = s;
    none.shiftDensity = none.stretchDensity = none.inverseDensity = 0;
    const std::vector<uint8_t> noBlocks = Generate(none, in, W, H);
    const std::vector<uint8_t> free = Generate(s, in, W, H);

    // Uniformly painted: no block operation at all.
    GlitchMask all;
    all.uniform = true;
    all.value = 1;
    EXPECT_EQ(Generate(s, in, W, H, &all), noBlocks);
    // Uniformly free: as without a mask.
    GlitchMask empty;
    EXPECT_EQ(Generate(s, in, W, H, &empty), free);

    // A painted disc and a bar: their pixels stay as without blocks, in both
    // layouts.
    std::vector<uint8_t> m(size_t(W) * H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if ((x - 100) * (x - 100) + (y - 90) * (y - 90) < 40 * 40 || (x >= 220 && x < 230))
                m[size_t(y) * W + x] = 1;
    GlitchMask spot;
    spot.uniform = false;
    spot.bytes = m.data();
    for (bool transpose : {false, true}) {
        s.transpose = none.transpose = transpose;
        const std::vector<uint8_t> ref = Generate(none, in, W, H);
        const std::vector<uint8_t> out = Generate(s, in, W, H, &spot);
        const std::vector<uint8_t> unmasked = Generate(s, in, W, H);
        size_t changedOutside = 0, differsFromUnmasked = 0;
        for (size_t i = 0; i < m.size(); ++i) {
            const bool same =
                std::equal(out.begin() + long(i * 4), out.begin() + long(i * 4 + 4), ref.begin() + long(i * 4));
            if (m[i])
                ASSERT_TRUE(same) << "protected pixel " << i % W << "," << i / W << " transpose " << transpose;
            else
                changedOutside += !same;
            if (m[i] && !std::equal(unmasked.begin() + long(i * 4), unmasked.begin() + long(i * 4 + 4),
                                    ref.begin() + long(i * 4)))
                ++differsFromUnmasked;
        }
        EXPECT_GT(changedOutside, 1000u);
        EXPECT_GT(differsFromUnmasked, 100u) << "the mask had nothing to protect";
    }
}

TEST(GlitchGenerate, BandPeriodOnTallPictures)
{
    struct Case
    {
        int H;
        float step;
        int period;
    } cases[] = {{2500, 1.0f, 2}, {2500, 10.0f, 26}, {300, 3.0f, 6}, {300, 1.0f, 2}};
    for (const Case& c : cases) {
        GlitchSettings s = Quiet();
        s.bandOpacity = 0.5f;
        s.bandStep = c.step;
        GlitchCache cache;
        std::vector<uint8_t> px(size_t(c.H) * 4u, 128);
        ASSERT_EQ(GlitchGenerate(s, cache, px.data(), 1, c.H, nullptr, nullptr), GlitchResult::Done);
        ASSERT_EQ(cache.pattern.size(), size_t(c.H));
        for (int j = 0; j + c.period < c.H; ++j)
            ASSERT_NEAR(cache.pattern[size_t(j)], cache.pattern[size_t(j + c.period)], 0.0101) << c.H << " row " << j;
        // Half a period away the band is at the other end of its swing.
        float spread = 0.0f;
        for (int j = 0; j < c.period; ++j)
            spread = std::max(spread, std::fabs(cache.pattern[size_t(j)] - cache.pattern[0]));
        EXPECT_GT(spread, 0.5f) << c.H << " step " << c.step;
    }
}

TEST(GlitchGenerate, CancelLeavesBytesAndMarksCaches)
{
    const int W = 200, H = 150;
    const std::vector<uint8_t> in = Photo(W, H);
    GlitchSettings s;
    GlitchCache cache;
    std::vector<uint8_t> bytes = in;
    int steps = 0;
    GlitchProgress p;
    p.stepBy = [&](int n) { steps += n; };
    p.cancelled = [&] { return steps > 3 * H + 20; }; // inside the noise stage
    EXPECT_EQ(GlitchGenerate(s, cache, bytes.data(), W, H, nullptr, &p), GlitchResult::Cancelled);
    EXPECT_EQ(bytes, in);
    EXPECT_TRUE(cache.noiseDirty);
    EXPECT_TRUE(cache.patternDirty);
    EXPECT_EQ(Generate(s, in, W, H, nullptr, &cache), Generate(s, in, W, H));
}

TEST(GlitchGenerate, NoMemoryLeavesBytes)
{
    // 2^24 x 2^24 pixels cannot be held: the run says so and touches nothing.
    std::vector<uint8_t> bytes(16, 77);
    GlitchCache cache;
    GlitchSettings s;
    EXPECT_EQ(GlitchGenerate(s, cache, bytes.data(), 1 << 24, 1 << 24, nullptr, nullptr), GlitchResult::NoMemory);
    EXPECT_EQ(bytes, std::vector<uint8_t>(16, 77));
}
