// The seamless texture generator: the block sizes the Texture effect picks,
// the FFT coarse search against an exhaustive sum-of-squared-differences
// search, and whole textures against a plain reference written from the
// algorithm's description (exhaustive search at the coarsest level, 3 x 3
// refinement, cross-faded laying).
#include "core/JobsPool.h"
#include "datastorage/Progress.h"
#include "effects/group2/TextureGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace Zorpa::Effects;

namespace {

TEST(TextureGenerator, BlockSizesForTheScaledSample)
{
    struct Case
    {
        int m, block, overlap, levels;
    };
    const Case cases[] = {
        {40, 40, 10, 2},  {200, 64, 16, 2}, {1024, 256, 64, 4}, {1, 1, 0, 2},         {4, 4, 1, 2},
        {100, 64, 16, 2}, {300, 75, 19, 2}, {520, 130, 33, 3},  {4000, 1000, 250, 6},
    };
    for (const Case& c : cases) {
        const TextureBlockSizes s = TextureSizesForSample(c.m);
        EXPECT_EQ(s.block, c.block) << c.m;
        EXPECT_EQ(s.overlap, c.overlap) << c.m;
        EXPECT_EQ(s.levels, c.levels) << c.m;
        // What the generator requires of its caller.
        EXPECT_LE(s.block, c.m);
        EXPECT_LT(s.overlap, s.block);
    }
}

double Ssd(const std::vector<float>& s, int sw, const std::vector<float>& t, int bw, int bh, int ox, int oy, bool left,
           bool up, int x, int y)
{
    double sum = 0;
    for (int i = 0; i < bh; ++i)
        for (int j = 0; j < bw; ++j)
            if ((left && j < ox) || (up && i < oy)) {
                const double d =
                    double(s[size_t(y + i) * size_t(sw) + size_t(x + j)]) - t[size_t(i) * size_t(bw) + size_t(j)];
                sum += d * d;
            }
    return sum;
}

TEST(TextureGenerator, FftSearchFindsTheLeastSquaredDifference)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> value(0.0f, 255.0f);
    int checked = 0;
    for (int trial = 0; trial < 60; ++trial) {
        const int sw = 5 + int(rng() % 36), sh = 5 + int(rng() % 36);
        const int bw = 2 + int(rng() % uint32_t(std::min(sw, 12) - 1)),
                  bh = 2 + int(rng() % uint32_t(std::min(sh, 12) - 1));
        const int ox = 1 + int(rng() % uint32_t(bw - 1)), oy = 1 + int(rng() % uint32_t(bh - 1));
        const bool left = trial % 3 != 1, up = trial % 3 != 0;
        std::vector<float> s(size_t(sw) * size_t(sh)), t(size_t(bw) * size_t(bh));
        for (float& v : s)
            v = value(rng);
        for (float& v : t)
            v = value(rng);
        // Every other case plants the template's overlap in the sample.
        if (trial % 2 == 0) {
            const int px = int(rng() % uint32_t(sw - bw + 1)), py = int(rng() % uint32_t(sh - bh + 1));
            for (int i = 0; i < bh; ++i)
                for (int j = 0; j < bw; ++j)
                    t[size_t(i) * size_t(bw) + size_t(j)] = s[size_t(py + i) * size_t(sw) + size_t(px + j)];
        }
        double best = 1e300;
        int bx = -1, by = -1;
        for (int y = 0; y + bh <= sh; ++y)
            for (int x = 0; x + bw <= sw; ++x) {
                const double c = Ssd(s, sw, t, bw, bh, ox, oy, left, up, x, y);
                if (c < best - 1e-6 * (1.0 + best)) {
                    best = c;
                    bx = x;
                    by = y;
                }
            }
        const TexturePos p = TextureCoarseSearch(s.data(), sw, sh, t.data(), bw, bh, ox, oy, left, up);
        ASSERT_GE(p.x, 0);
        ASSERT_GE(p.y, 0);
        ASSERT_LE(p.x, sw - bw);
        ASSERT_LE(p.y, sh - bh);
        const double found = Ssd(s, sw, t, bw, bh, ox, oy, left, up, p.x, p.y);
        EXPECT_NEAR(found, best, 1e-3 * (1.0 + best)) << "trial " << trial;
        EXPECT_EQ(p.x, bx) << "trial " << trial;
        EXPECT_EQ(p.y, by) << "trial " << trial;
        ++checked;
    }
    EXPECT_EQ(checked, 60);
}

// ---- Reference generator: direct loops, exhaustive coarse search ----

struct RefLevel
{
    int w = 0, h = 0;
    std::vector<double> v;
};

std::vector<RefLevel> RefPyramid(const std::vector<double>& base, int w, int h, int L)
{
    std::vector<RefLevel> p(size_t(L) + 1);
    p[0] = {w, h, base};
    for (int k = 1; k <= L; ++k) {
        const RefLevel& a = p[size_t(k - 1)];
        RefLevel& b = p[size_t(k)];
        b.w = a.w / 2;
        b.h = a.h / 2;
        b.v.assign(size_t(b.w) * size_t(b.h), 0.0);
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x) {
                // The same float arithmetic as the generator's pyramid.
                const float s = (float(a.v[size_t(2 * y) * size_t(a.w) + size_t(2 * x)]) +
                                 float(a.v[size_t(2 * y) * size_t(a.w) + size_t(2 * x + 1)]) +
                                 float(a.v[size_t(2 * y + 1) * size_t(a.w) + size_t(2 * x)]) +
                                 float(a.v[size_t(2 * y + 1) * size_t(a.w) + size_t(2 * x + 1)])) *
                                0.25f;
                b.v[size_t(y) * size_t(b.w) + size_t(x)] = s;
            }
    }
    return p;
}

std::vector<uint8_t> Reference(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh, int n, int o, int L)
{
    std::vector<uint8_t> dst(size_t(dw) * size_t(dh), 0);
    std::vector<double> base(src.begin(), src.end());
    const std::vector<RefLevel> sp = RefPyramid(base, sw, sh, L);
    const int step = n - o;
    for (int r = 0; r <= dh / step; ++r)
        for (int c = 0; c <= dw / step; ++c) {
            int px = 0, py = 0;
            const bool left = c > 0, up = r > 0;
            if (left || up) {
                std::vector<double> nb(size_t(n) * size_t(n));
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j)
                        nb[size_t(i) * size_t(n) + size_t(j)] =
                            dst[size_t(std::min(r * step + i, dh - 1)) * size_t(dw) +
                                size_t(std::min(c * step + j, dw - 1))];
                const std::vector<RefLevel> bp = RefPyramid(nb, n, n, L);
                auto cost = [&](int k, int x, int y) {
                    const RefLevel& s = sp[size_t(k)];
                    const RefLevel& b = bp[size_t(k)];
                    const int ok = o >> k;
                    double sum = 0;
                    for (int i = 0; i < b.h; ++i)
                        for (int j = 0; j < b.w; ++j)
                            if ((left && j < ok) || (up && i < ok)) {
                                const double d = s.v[size_t(y + i) * size_t(s.w) + size_t(x + j)] -
                                                 b.v[size_t(i) * size_t(b.w) + size_t(j)];
                                sum += d * d;
                            }
                    return sum;
                };
                double best = 2e8;
                int x0 = 0, y0 = 0;
                for (int y = 0; y + bp[size_t(L)].h <= sp[size_t(L)].h; ++y)
                    for (int x = 0; x + bp[size_t(L)].w <= sp[size_t(L)].w; ++x) {
                        const double cst = cost(L, x, y);
                        if (cst < best) {
                            best = cst;
                            x0 = x;
                            y0 = y;
                        }
                    }
                for (int k = L - 1; k >= 0; --k) {
                    double b = 2e8;
                    int nx = x0, ny = y0;
                    bool found = false;
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy) {
                            const int x = std::clamp(2 * x0 + dx, 0, sp[size_t(k)].w - bp[size_t(k)].w);
                            const int y = std::clamp(2 * y0 + dy, 0, sp[size_t(k)].h - bp[size_t(k)].h);
                            const double cst = cost(k, x, y);
                            if (cst < b) {
                                b = cst;
                                nx = x;
                                ny = y;
                                found = true;
                            }
                        }
                    if (found) {
                        x0 = nx;
                        y0 = ny;
                    }
                }
                px = x0;
                py = y0;
            }
            for (int i = 0; i < n && r * step + i < dh; ++i)
                for (int j = 0; j < n && c * step + j < dw; ++j) {
                    const float wy = (up && i < o) ? (float(i) + 0.5f) / float(o) : 1.0f;
                    const float wx = (left && j < o) ? (float(j) + 0.5f) / float(o) : 1.0f;
                    const float w = std::min(wx, wy);
                    uint8_t& d = dst[size_t(r * step + i) * size_t(dw) + size_t(c * step + j)];
                    const uint8_t s = src[size_t(py + i) * size_t(sw) + size_t(px + j)];
                    d = w < 1.0f ? uint8_t(std::lround((1.0f - w) * float(d) + w * float(s))) : s;
                }
        }
    return dst;
}

std::vector<uint8_t> Sample(int w, int h, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> s(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s[size_t(y) * size_t(w) + size_t(x)] = uint8_t(
                std::clamp(128.0 + 70.0 * std::sin(x * 0.4 + y * 0.15) + double(rng() % 41) - 20.0, 0.0, 255.0));
    return s;
}

TEST(TextureGenerator, MatchesTheReferenceSynthesis)
{
    struct Case
    {
        int sw, sh, dw, dh, n, o, L;
    };
    const Case cases[] = {
        {24, 20, 61, 47, 12, 3, 2}, // rows and columns of blocks end inside the target
        {32, 32, 84, 56, 16, 4, 2}, // target sizes that are multiples of the step: extra blocks off the edge
        {40, 28, 90, 70, 10, 3, 1}, {48, 40, 100, 64, 16, 5, 3},
        {20, 30, 33, 95, 8, 2, 2}, // narrower than the sample in x, taller in y
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> src = Sample(c.sw, c.sh, uint32_t(c.sw * 131 + c.dh));
        std::vector<uint8_t> dst(size_t(c.dw) * size_t(c.dh), 77);
        ASSERT_TRUE(GenerateTexture(nullptr, c.sw, c.sh, c.dw, c.dh, c.n, c.n, c.o, c.o, c.L, src.data(), dst.data()));
        const std::vector<uint8_t> ref = Reference(src, c.sw, c.sh, c.dw, c.dh, c.n, c.o, c.L);
        size_t differ = 0;
        for (size_t i = 0; i < dst.size(); ++i)
            differ += dst[i] != ref[i];
        EXPECT_EQ(differ, 0u) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
        // The first block is the sample's top-left corner, untouched.
        for (int i = 0; i < c.n - c.o; ++i)
            for (int j = 0; j < c.n - c.o; ++j)
                ASSERT_EQ(dst[size_t(i) * size_t(c.dw) + size_t(j)], src[size_t(i) * size_t(c.sw) + size_t(j)]);
        // The prior content of the target does not matter.
        std::vector<uint8_t> again(dst.size(), 200);
        ASSERT_TRUE(
            GenerateTexture(nullptr, c.sw, c.sh, c.dw, c.dh, c.n, c.n, c.o, c.o, c.L, src.data(), again.data()));
        EXPECT_EQ(again, dst);
    }
}

// Rows of blocks are laid on the pool side by side: every block must still
// see what the blocks before it laid, and lay before the blocks after it.
// A block that waited for too little (the row above one block short, or
// only the block to its left) reads an overlap strip half laid and picks
// another place, so the target differs from the one-thread walk.
TEST(TextureGenerator, RowsOnThePoolLayTheBytesOfOneThread)
{
    struct Case
    {
        int sw, sh, dw, dh, n, o, L;
        int oy = -1; // the overlap down, where it differs from o
    };
    const Case cases[] = {
        {64, 64, 700, 500, 16, 4, 2}, // 42 rows of 59 blocks
        {48, 48, 384, 396, 16, 4, 2}, // multiples of the step: rows and columns of blocks off the edge
        {40, 40, 90, 900, 12, 3, 2},  // tall and narrow: few blocks a row
        {40, 40, 900, 45, 10, 2, 1},  // wide and short
        {64, 64, 640, 480, 32, 8, 3}, // wide overlaps
        // Overlaps past half a block (the function takes up to block - 1):
        // a block then also overlaps the block two to its right in the row
        // above, and the block two to its left in the row below.
        {40, 40, 600, 300, 12, 9, 1},
        {40, 40, 400, 400, 16, 11, 2},
        {40, 40, 500, 300, 16, 8, 2}, // overlaps of half a block
        // An overlap down past half a block (rows reach three block rows
        // up) with a narrow one across: still on the pool.
        {40, 40, 400, 400, 16, 4, 2, 11},
    };
    for (const Case& c : cases) {
        const int oy = c.oy < 0 ? c.o : c.oy;
        const std::vector<uint8_t> src = Sample(c.sw, c.sh, uint32_t(c.dw + c.dh));
        std::vector<uint8_t> serial(size_t(c.dw) * size_t(c.dh), 1);
        Zorpa::JobsPool::SetSerial(true);
        const bool serialDone =
            GenerateTexture(nullptr, c.sw, c.sh, c.dw, c.dh, c.n, c.n, c.o, oy, c.L, src.data(), serial.data());
        Zorpa::JobsPool::SetSerial(false);
        ASSERT_TRUE(serialDone);
        for (int round = 0; round < 3; ++round) {
            std::vector<uint8_t> pooled(serial.size(), uint8_t(round * 90));
            ASSERT_TRUE(
                GenerateTexture(nullptr, c.sw, c.sh, c.dw, c.dh, c.n, c.n, c.o, oy, c.L, src.data(), pooled.data()));
            size_t differ = 0;
            for (size_t i = 0; i < pooled.size(); ++i)
                differ += pooled[i] != serial[i];
            EXPECT_EQ(differ, 0u) << c.dw << "x" << c.dh << " block " << c.n << " round " << round;
        }
    }
}

TEST(TextureGenerator, LargeSampleGivesTheCentreCut)
{
    const std::vector<uint8_t> src = Sample(31, 22, 3);
    const struct
    {
        int dw, dh;
    } cases[] = {{31, 22}, {10, 7}, {30, 1}, {1, 22}};
    for (const auto& c : cases) {
        std::vector<uint8_t> dst(size_t(c.dw) * size_t(c.dh));
        ASSERT_TRUE(GenerateTexture(nullptr, 31, 22, c.dw, c.dh, 8, 8, 2, 2, 2, src.data(), dst.data()));
        const int top = (22 - c.dh) / 2, left = (31 - c.dw) / 2;
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x)
                ASSERT_EQ(dst[size_t(y) * size_t(c.dw) + size_t(x)], src[size_t(y + top) * 31 + size_t(x + left)]);
    }
}

TEST(TextureGenerator, BlocksSmallerThanTheCoarsestLevelStayInsideTheArrays)
{
    // Blocks of 1..3 pixels with up to six levels, and samples of one pixel:
    // every target pixel comes from the sample.
    const struct
    {
        int sw, sh, n, o, L;
    } cases[] = {{6, 5, 1, 0, 4}, {6, 5, 2, 1, 6}, {9, 9, 3, 1, 5}, {1, 1, 1, 0, 3}, {1, 7, 1, 0, 2}, {5, 2, 2, 0, 3}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> src = Sample(c.sw, c.sh, 11);
        const int dw = 23, dh = 17;
        std::vector<uint8_t> dst(size_t(dw) * size_t(dh), 0);
        ASSERT_TRUE(GenerateTexture(nullptr, c.sw, c.sh, dw, dh, c.n, c.n, c.o, c.o, c.L, src.data(), dst.data()));
        if (c.o == 0) {
            for (uint8_t v : dst)
                ASSERT_NE(std::find(src.begin(), src.end(), v), src.end());
        }
    }
}

class CancelAfter : public Zorpa::DataStorage::ProgressData
{
public:
    explicit CancelAfter(int rows) : m_rows(rows) {}
    void StepBy(int n) override
    {
        ProgressData::StepBy(n);
        m_seen += n;
        if (m_seen >= m_rows)
            SetCanceled();
    }
    int m_seen = 0;

private:
    int m_rows;
};

TEST(TextureGenerator, CancellationStopsAfterABlockRow)
{
    const std::vector<uint8_t> src = Sample(24, 24, 5);
    std::vector<uint8_t> dst(size_t(70) * 70);
    CancelAfter progress(1);
    EXPECT_FALSE(GenerateTexture(&progress, 24, 24, 70, 70, 12, 12, 3, 3, 2, src.data(), dst.data()));
    EXPECT_EQ(progress.m_seen, 12); // one block row of 12 target rows
    // Rows laid side by side count in row order: a cancel after the third
    // row stops the rows below, which do not count.
    std::vector<uint8_t> big(size_t(600) * 600);
    CancelAfter third(3 * 12);
    EXPECT_FALSE(GenerateTexture(&third, 24, 24, 600, 600, 12, 12, 3, 3, 2, src.data(), big.data()));
    EXPECT_EQ(third.m_seen, 3 * 12);
    CancelAfter never(1 << 30);
    EXPECT_TRUE(GenerateTexture(&never, 24, 24, 70, 70, 12, 12, 3, 3, 2, src.data(), dst.data()));
    // Each block row counts the target rows its blocks cover (overlaps twice):
    // seven rows of 12 and a last one of 7.
    EXPECT_EQ(never.m_seen, 7 * 12 + 7);
}

} // namespace
