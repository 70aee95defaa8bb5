// Geometry and mask maths of the Squares, Ragged, Spray and Artistic frames:
// the worked sizes, the seeded generator against its published sequence, and
// the fast mask passes against plain per-pixel forms of the same rules.
#include "effects/group1/ArtisticBands.h"
#include "effects/group1/RaggedEdge.h"
#include "effects/framework/SeededRandom.h"
#include "effects/group1/SprayBlobs.h"
#include "effects/group1/SquaresGrid.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Zorpa::Effects;

namespace {

int SideDistance(int x, int y, int w, int h) { return std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y)); }

} // namespace

TEST(SquaresGeometry, WorkedSizes)
{
    struct Case
    {
        int w, h;
        float frame, border;
        int quad, quadBord;
        int v, I, K, J, C, Rw;
        bool same, bad;
        int64_t total;
    };
    const Case cases[] = {
        // Defaults: both grids have the square size 20, the frame grid is the
        // border grid without its outer ring.
        {1000, 800, 0.3f, 0.1f, 3, 1, 60, 20, 50, 40, 48, 38, true, false, 3824},
        // No border band: the frame grid starts at u / 2. u is 20.000002 in
        // single precision, so 1000 / u truncates to 49.
        {1000, 800, 0.3f, 0.0f, 3, 1, 60, 0, 0, 0, 49, 39, false, false, 49 * 39},
        // Both bands off.
        {1000, 800, 0.0f, 0.0f, 3, 1, 0, 0, 0, 0, 0, 0, false, false, 0},
        // A negative square count from a preset: the band is on, its grid empty.
        {1000, 800, 0.3f, 0.1f, 3, -1, 60, 20, 0, 0, 47, 37, false, true, 0},
        {1000, 800, 0.3f, 0.1f, -2, 1, 60, 20, 50, 40, 0, 0, false, true, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " frame " << c.frame << " border " << c.border
                                        << " quad " << c.quad << "/" << c.quadBord);
        const auto g = Squares::ComputeGeometry(c.w, c.h, c.frame, c.border, c.quad, c.quadBord);
        EXPECT_EQ(g.frameBand, c.v);
        EXPECT_EQ(g.borderBand, c.I);
        EXPECT_EQ(g.borderCols, c.K);
        EXPECT_EQ(g.borderRows, c.J);
        EXPECT_EQ(g.frameCols, c.C);
        EXPECT_EQ(g.frameRows, c.Rw);
        EXPECT_EQ(g.sameSize, c.same);
        EXPECT_EQ(g.Bad(), c.bad);
        if (!c.bad) {
            EXPECT_EQ(g.ProgressTotal(), c.total);
        }
    }
}

TEST(SquaresStamp, MatchesThePerPixelFormula)
{
    // The stamp computes coverage per row and column; the rule is per pixel.
    struct Case
    {
        float x, y, s, softness;
        uint8_t start;
    };
    const Case cases[] = {{10.0f, 10.0f, 20.0f, 0.306f, 0},  {7.3f, 12.8f, 9.5f, 0.01f, 0},
                          {15.5f, 4.25f, 13.0f, 0.75f, 100}, {0.4f, 0.4f, 11.0f, 0.5f, 0},
                          {30.0f, 22.0f, 1.5f, 0.3f, 0},     {28.9f, 21.7f, 12.0f, 0.306f, 255}};
    const int W = 32, H = 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " s " << c.s << " softness " << c.softness);
        std::vector<uint8_t> mask(W * H, c.start), expected(W * H, c.start);
        const auto r = Squares::AddSquareToMask(c.x, c.y, c.s, c.softness, mask.data(), W, H);
        const float h = c.s * 0.5f;
        const int x0 = std::max(0, int(c.x - h)), x1 = std::min(W - 1, int(c.x + h - 0.1f));
        const int y0 = std::max(0, int(c.y - h)), y1 = std::min(H - 1, int(c.y + h - 0.1f));
        EXPECT_EQ(r.x1, x0);
        EXPECT_EQ(r.y1, y0);
        EXPECT_EQ(r.x2, x1 + 1);
        EXPECT_EQ(r.y2, y1 + 1);
        for (int j = y0; j <= y1; ++j) {
            for (int i = x0; i <= x1; ++i) {
                float rr = std::max(std::fabs(float(i) + 0.5f - c.x), std::fabs(float(j) + 0.5f - c.y));
                rr = std::min(1.0f, std::max(1.0f, rr) / h);
                float t = 1.0f - std::pow(c.softness, -std::log10(rr) / std::log10(2.0f));
                t = std::clamp(t, 0.0f, 1.0f);
                const float m = float(expected[j * W + i]) / 255.0f;
                expected[j * W + i] = uint8_t(int((t + m - t * m) * 255.0f + 0.5f));
            }
        }
        EXPECT_EQ(mask, expected);
    }
}

TEST(SquaresStamp, SoftnessZeroIsHardAndEdgesAreClear)
{
    const int W = 20, H = 20;
    std::vector<uint8_t> mask(W * H, 0);
    const auto r = Squares::AddSquareToMask(10.0f, 10.0f, 8.0f, 0.0f, mask.data(), W, H);
    EXPECT_EQ(r.x1, 6);
    EXPECT_EQ(r.x2, 14);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            EXPECT_EQ(mask[y * W + x], (x >= 6 && x < 14 && y >= 6 && y < 14) ? 255 : 0) << x << "," << y;
    // A soft square is 0 at its outer ring of pixels' edges and full near the centre.
    std::vector<uint8_t> soft(W * H, 0);
    Squares::AddSquareToMask(10.0f, 10.0f, 16.0f, 0.306f, soft.data(), W, H);
    EXPECT_GT(soft[10 * W + 10], 240);
    EXPECT_LT(soft[2 * W + 10], soft[6 * W + 10]);
}

TEST(SquaresBands, SameSeedSameMaskAndColours)
{
    const int W = 300, H = 200;
    const auto g = Squares::ComputeGeometry(W, H, 0.3f, 0.1f, 3, 1);
    ASSERT_FALSE(g.Bad());
    auto run = [&](uint32_t seed, std::vector<QRgb>& colours) {
        std::vector<uint8_t> mask(W * H, 0);
        SeededRandom r(seed);
        auto paint = [&](const Squares::MaskRect&, const QColor& c) { colours.push_back(c.rgba()); };
        EXPECT_TRUE(Squares::DrawBorderBand(g, 0.306f, r, mask.data(), W, H, nullptr, paint));
        EXPECT_TRUE(Squares::DrawFrameBand(g, 0.306f, r, mask.data(), W, H, nullptr, paint));
        return mask;
    };
    std::vector<QRgb> c1, c2, c3;
    const auto m1 = run(5, c1), m2 = run(5, c2), m3 = run(6, c3);
    EXPECT_EQ(m1, m2);
    EXPECT_EQ(c1, c2);
    EXPECT_NE(m1, m3);
    EXPECT_NE(c1, c3);
    // Every border square of the outer ring is drawn: the image edge is covered
    // near each square centre; the picture's middle is untouched.
    EXPECT_GT(m1[(H / 2) * W + 2], 0);
    EXPECT_EQ(m1[(H / 2) * W + W / 2], 0);
}

TEST(SquaresBands, CancelStopsTheGrid)
{
    const int W = 300, H = 200;
    const auto g = Squares::ComputeGeometry(W, H, 0.3f, 0.1f, 3, 1);
    std::vector<uint8_t> mask(W * H, 0);
    Zorpa::DataStorage::ProgressData progress;
    progress.SetCanceled(true);
    SeededRandom r(0);
    EXPECT_FALSE(Squares::DrawBorderBand(g, 0.3f, r, mask.data(), W, H, &progress, nullptr));
}

TEST(RaggedEdge, WidthsAndTotals)
{
    EXPECT_EQ(Ragged::BandWidth(1000, 800, 0.7f), 140);
    EXPECT_EQ(Ragged::BandWidth(1000, 800, 0.0f), 0);
    EXPECT_EQ(Ragged::BandWidth(5, 5, 0.7f), 1); // 0.875 rounds to 1
    EXPECT_EQ(Ragged::BandWidth(2, 5, 0.7f), 0); // 0.35 rounds to 0
    EXPECT_EQ(Ragged::BandWidth(3, 5, 1.0f), 1); // 0.75
    struct Case
    {
        int band, radius, width;
    };
    const Case cases[] = {{100, 2, 166}, {140, 2, 233}, {1, 0, 2}, {0, 0, 2}, {1, 2, 3}, {10, 8, 18}, {10, -1, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(Ragged::NoiseWidth(c.band, c.radius), c.width) << c.band << " r " << c.radius;
    EXPECT_EQ(Ragged::ProgressTotal(800, 2, false), 26 * 800);
    EXPECT_EQ(Ragged::ProgressTotal(800, 2, true), 27 * 800);
    EXPECT_EQ(Ragged::ProgressTotal(800, 0, false), 2 * 800);
}

TEST(RaggedEdge, TintFollowsTheSmoothStep)
{
    struct Case
    {
        int w, h, band, strength;
    };
    const Case cases[] = {{40, 30, 8, 100}, {40, 30, 8, 50}, {40, 30, 8, 20}, {40, 30, 1, 100}, {9, 7, 5, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " band " << c.band << " strength " << c.strength);
        std::vector<uint8_t> mask(c.w * c.h, 0);
        ASSERT_TRUE(Ragged::BuildTintMask(mask.data(), c.w, c.h, c.band, c.strength, nullptr));
        // A double-precision form of the rule; float rounding may move a byte by one.
        const double t = c.strength / 100.0;
        double n = c.band;
        if (t > 0.5)
            n = c.band - std::round((t - 0.5) * c.band);
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const int dx = std::min(x, c.w - 1 - x), dy = std::min(y, c.h - 1 - y);
                const int d = std::min(dx, dy);
                double expect = 0;
                if (d < c.band) {
                    double w = c.band - d;
                    if (dx < c.band && dy < c.band)
                        w = std::hypot(double(c.band - dx), double(c.band - dy));
                    double J = n > 0 ? std::min(1.0, w / n) : 1.0;
                    if (t < 0.5)
                        J *= 2 * t * 0.8 + 0.2;
                    expect = std::round((3 * J * J - 2 * J * J * J) * 255);
                }
                EXPECT_NEAR(mask[y * c.w + x], expect, 1.0) << x << "," << y;
            }
        }
    }
    // At full strength on a one-pixel band the outermost pixels take the full tint.
    std::vector<uint8_t> mask(6 * 5, 0);
    ASSERT_TRUE(Ragged::BuildTintMask(mask.data(), 6, 5, 1, 100, nullptr));
    EXPECT_EQ(mask[0], 255);
    EXPECT_EQ(mask[2 * 6 + 0], 255);
    EXPECT_EQ(mask[2 * 6 + 2], 0);
}

TEST(RaggedEdge, NoiseDrawsOnlyInsideTheBand)
{
    const int W = 23, H = 17, s = 4;
    std::vector<uint8_t> noise(W * H, 0);
    SeededRandom r(3), replay(3);
    ASSERT_TRUE(Ragged::BuildNoise(noise.data(), W, H, s, r, nullptr));
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const int d = SideDistance(x, y, W, H);
            if (d >= s) {
                EXPECT_EQ(noise[y * W + x], 0);
                continue;
            }
            EXPECT_EQ(noise[y * W + x], (replay.Next() % s) > d ? 1 : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(r.State(), replay.State()); // one draw per band pixel, none elsewhere
}

TEST(RaggedEdge, MajorityFilterMatchesTheClampedWindow)
{
    struct Case
    {
        int w, h, s, r;
        uint32_t seed;
    };
    // Includes windows wider than the image and a band covering it all.
    const Case cases[] = {{40, 30, 9, 2, 1}, {40, 30, 9, 1, 2}, {13, 11, 20, 8, 3},
                          {64, 9, 5, 3, 4},  {5, 3, 3, 6, 5},   {31, 47, 12, 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " s " << c.s << " r " << c.r);
        std::vector<uint8_t> noise(c.w * c.h, 0), mask(c.w * c.h, 0);
        SeededRandom rnd(c.seed);
        for (auto& v : noise)
            v = rnd.Next() & 1;
        ASSERT_TRUE(Ragged::ShapeEdge(noise.data(), mask.data(), c.w, c.h, c.s, c.r, nullptr));
        const int a = (2 * c.r + 1) * (2 * c.r + 1);
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                int expect = 0;
                if (c.r == 0) {
                    expect = noise[y * c.w + x] ? 255 : 0;
                } else if (SideDistance(x, y, c.w, c.h) < c.s) {
                    int sum = 0;
                    for (int dy = -c.r; dy <= c.r; ++dy)
                        for (int dx = -c.r; dx <= c.r; ++dx)
                            sum += noise[std::clamp(y + dy, 0, c.h - 1) * c.w + std::clamp(x + dx, 0, c.w - 1)];
                    expect = sum > (2 * a) / 3 ? 255 : 0;
                }
                ASSERT_EQ(mask[y * c.w + x], expect) << x << "," << y;
            }
        }
    }
}

TEST(RaggedEdge, MajorityFilterWithRadiiBeyondThePicture)
{
    // A window far wider than the picture counts the edge rows and columns
    // once per window position beyond them: weights r - x + 1 and
    // r - (W - 1 - x) + 1 at the two ends, 1 between.
    const int W = 6, H = 5;
    std::vector<uint8_t> noise(W * H);
    SeededRandom rnd(17);
    for (auto& v : noise)
        v = rnd.Next() & 1;
    for (int r : {40, 1000, 1 << 20}) {
        SCOPED_TRACE(r);
        std::vector<uint8_t> mask(W * H, 0);
        ASSERT_TRUE(Ragged::ShapeEdge(noise.data(), mask.data(), W, H, 10, r, nullptr));
        auto weight = [r](int n, int at, int i) -> int64_t {
            if (i == 0)
                return int64_t(r) - at + 1;
            if (i == n - 1)
                return int64_t(r) - (n - 1 - at) + 1;
            return 1;
        };
        const int64_t side = 2 * int64_t(r) + 1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                int64_t sum = 0;
                for (int j = 0; j < H; ++j)
                    for (int i = 0; i < W; ++i)
                        sum += weight(W, x, i) * weight(H, y, j) * noise[j * W + i];
                EXPECT_EQ(mask[y * W + x], sum > (2 * side * side) / 3 ? 255 : 0) << x << "," << y;
            }
    }
}

TEST(SprayBlobs, RandomBelowUsesBase32767Digits)
{
    struct Case
    {
        int64_t n;
        int draws;
    };
    const Case cases[] = {{0, 0},     {-5, 0},    {1, 1},          {32766, 1},
                          {32767, 1}, {32768, 2}, {1073676289, 2}, {1073676290, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        SeededRandom r(11), replay(11);
        const int64_t v = Spray::RandBelow(r, c.n);
        int64_t expect = 0;
        if (c.draws > 0) {
            int64_t digits = 0;
            for (int k = 0; k < c.draws; ++k)
                digits = digits * 32767 + replay.Next() % 32767;
            expect = c.n < 32767 ? (SeededRandom(11).Next() % c.n) : digits % c.n;
        }
        EXPECT_EQ(v, expect);
        EXPECT_EQ(r.State(), replay.State());
    }
}

TEST(SprayBlobs, ZeroSizeBlobTouchesOnlyItsCentre)
{
    const int W = 10, H = 8;
    std::vector<uint8_t> mask(W * H, 0);
    SeededRandom r(9);
    Spray::PaintBlob(4, 3, 0, 0, mask.data(), W, H, false, r);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (!(x == 4 && y == 3)) {
                EXPECT_EQ(mask[y * W + x], 0) << x << "," << y;
            }
    EXPECT_GE(mask[3 * W + 4], 191); // a is at most 0.25 at the centre
    // Four draws for the 2 x 2 rectangle, none for the zero limits.
    SeededRandom replay(9);
    for (int k = 0; k < 4; ++k)
        replay.Next();
    EXPECT_EQ(r.State(), replay.State());
}

TEST(SprayBlobs, GeometryAndReverseBand)
{
    const auto g = Spray::ComputeGeometry(1000, 500, 0.7f, 0.5f, 0.5f, 40);
    EXPECT_EQ(g.frame, 88);     // 87.5 rounds away from zero
    EXPECT_EQ(g.maxHalfX, 31);  // 31.25
    EXPECT_EQ(g.blobsTop, 200); // the long side gets 5 x 40
    EXPECT_EQ(g.blobsSide, 100);
    EXPECT_EQ(g.ProgressTotal(), 600);
    EXPECT_EQ(Spray::ComputeGeometry(100, 100, 0.7f, 0.5f, 0.5f, 0).ProgressTotal(), 0);

    const int W = 30, H = 20, f = 6; // ramp (6 + 2) / 4 = 2
    std::vector<uint8_t> mask(W * H, 7);
    Spray::FillReverseBand(mask.data(), W, H, f);
    EXPECT_EQ(mask[10 * W + 0], 255);
    EXPECT_EQ(mask[10 * W + 3], 255);
    EXPECT_EQ(mask[10 * W + 4], 255); // (6 - 4) / 2
    EXPECT_EQ(mask[10 * W + 5], 128); // round(0.5 x 255)
    EXPECT_EQ(mask[10 * W + 6], 0);
    EXPECT_EQ(mask[10 * W + 15], 0);
    std::vector<uint8_t> thin(W * H, 7);
    Spray::FillReverseBand(thin.data(), W, H, 1); // ramp 0: a plain 1-pixel band
    EXPECT_EQ(thin[10 * W + 0], 255);
    EXPECT_EQ(thin[10 * W + 1], 0);
}

TEST(SprayBlobs, SameSeedSameMask)
{
    const int W = 200, H = 120;
    const auto g = Spray::ComputeGeometry(W, H, 0.7f, 0.5f, 0.5f, 10);
    auto run = [&](uint32_t seed, bool reverse) {
        std::vector<uint8_t> mask(W * H, 0);
        if (reverse)
            Spray::FillReverseBand(mask.data(), W, H, g.frame);
        SeededRandom r(seed);
        EXPECT_TRUE(Spray::PlaceBlobs(g, reverse, r, mask.data(), W, H, nullptr));
        return mask;
    };
    EXPECT_EQ(run(1, false), run(1, false));
    EXPECT_NE(run(1, false), run(2, false));
    EXPECT_EQ(run(1, true), run(1, true));
    const auto m = run(1, false);
    EXPECT_EQ(m[(H / 2) * W + W / 2], 0);
}

namespace {
// The blobs placed and painted one after another on one generator, as a
// single walk does it.
void PlaceBlobsOneByOne(const Spray::Geometry& g, bool reverse, SeededRandom& random, uint8_t* mask, int width,
                        int height)
{
    const int counts[4] = {g.blobsSide, g.blobsSide, g.blobsTop, g.blobsTop};
    for (int side = 0; side < 4; ++side) {
        const bool vertical = side < 2;
        const int count = counts[side];
        const float offset = float(vertical ? g.maxHalfX : g.maxHalfY) * g.pull;
        const int64_t length = vertical ? height : width;
        for (int i = 0; i < count; ++i) {
            float p = float(Spray::RandBelow(random, i)) / float(count);
            if (reverse)
                p = 1.0f - p;
            const float depth = p * float(g.frame) - offset;
            const int64_t E = depth == depth ? std::lround(std::clamp(depth, -float(1 << 28), float(1 << 28))) : 0;
            const int64_t along = E + Spray::RandBelow(random, length - 2 * E);
            const int a = int(std::clamp<int64_t>(along, INT32_MIN / 2, INT32_MAX / 2));
            const int e = int(std::clamp<int64_t>(E, INT32_MIN / 2, INT32_MAX / 2));
            const int cx[4] = {e, width - e, a, a}, cy[4] = {a, a, e, height - e};
            const int lx = vertical ? g.maxHalfX : g.maxHalfY, ly = vertical ? g.maxHalfY : g.maxHalfX;
            Spray::PaintBlob(cx[side], cy[side], lx, ly, mask, width, height, reverse, random);
        }
    }
}
} // namespace

// The placing walk steps over each blob's pixel draws and the pixels are
// painted cell by cell on the pool: every mask and the generator's end state
// equal the one-by-one walk's, on pictures of several cells each way, with
// blobs across cell edges and off the picture, many blobs per group, in
// reverse, on the pool and on one thread.
TEST(SprayBlobs, CellsOnThePoolGiveTheOneByOneWalk)
{
    struct Case
    {
        int w, h;
        float width, maxX, maxY;
        int strokes;
        uint32_t seed;
        bool reverse;
    };
    const Case cases[] = {
        {700, 500, 0.7f, 0.5f, 0.5f, 40, 3, false},    {700, 500, 0.7f, 0.5f, 0.5f, 40, 3, true},
        {1300, 260, 0.9f, 1.0f, 0.2f, 200, 17, false}, {190, 1100, 0.4f, 0.3f, 1.0f, 120, 5, true},
        {129, 129, 1.0f, 1.0f, 1.0f, 200, 8, false},   {3, 200, 0.7f, 0.5f, 0.5f, 40, 1, false},
        {1, 1, 1.0f, 1.0f, 1.0f, 10, 2, false},        {400, 300, 0.05f, 0.0f, 0.0f, 30, 9, false},
    };
    for (const bool serial : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " strokes " << c.strokes << " reverse " << c.reverse
                                            << (serial ? " serial" : " pool"));
            const auto g = Spray::ComputeGeometry(c.w, c.h, c.width, c.maxX, c.maxY, c.strokes);
            std::vector<uint8_t> expect(size_t(c.w) * c.h, 0);
            if (c.reverse)
                Spray::FillReverseBand(expect.data(), c.w, c.h, g.frame);
            std::vector<uint8_t> mask = expect;
            SeededRandom walk(c.seed), random(c.seed);
            PlaceBlobsOneByOne(g, c.reverse, walk, expect.data(), c.w, c.h);
            Zorpa::JobsPool::SetSerial(serial);
            const bool done = Spray::PlaceBlobs(g, c.reverse, random, mask.data(), c.w, c.h, nullptr);
            Zorpa::JobsPool::SetSerial(false);
            ASSERT_TRUE(done);
            EXPECT_EQ(random.State(), walk.State());
            size_t differ = 0;
            for (size_t i = 0; i < mask.size(); ++i)
                differ += mask[i] != expect[i];
            EXPECT_EQ(differ, 0u);
        }
    }
}

TEST(ArtisticBands, WorkedSizesAndTotals)
{
    const auto g = Artistic::ComputeGeometry(1000, 800, 0.6f, 0.5f, 3);
    EXPECT_EQ(g.frame, 120);
    EXPECT_EQ(g.radius, 100);
    EXPECT_EQ(g.band, 40);
    EXPECT_EQ(g.drawn, 120);
    EXPECT_EQ(g.spots, 1000 * 800 / 30);
    EXPECT_EQ(g.ProgressTotal(Artistic::Texture::Smooth, 1000, 800), 3 * (80 + 140));
    EXPECT_EQ(g.ProgressTotal(Artistic::Texture::Spot, 1000, 800),
              3 * (80 + 140) + 1000 + 800 + 2 + (26666 + 99) / 100);
    // A band count below 1 (a preset) draws nothing instead of dividing by 0.
    EXPECT_EQ(Artistic::ComputeGeometry(1000, 800, 0.6f, 0.5f, 0).drawn, 0);
    EXPECT_EQ(Artistic::ComputeGeometry(1000, 800, 0.6f, 0.5f, -4).drawn, 0);
    // A shorter side so small that the band rounds to 0.
    EXPECT_EQ(Artistic::ComputeGeometry(5, 3, 0.6f, 0.5f, 3).drawn, 0);
}

TEST(ArtisticBands, BlurMatchesTheClampedKernel)
{
    const int W = 61, H = 45, margin = 6;
    std::vector<uint8_t> src(W * H, 0), tmp(W * H, 0);
    SeededRandom r(4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (SideDistance(x, y, W, H) < margin)
                src[y * W + x] = uint8_t(r.Next() & 255);
    const auto original = src;
    Artistic::BlurSpotMap(src.data(), tmp.data(), W, H, margin, nullptr);
    // Double-precision two-pass reference with the same per-pass rounding.
    std::vector<double> w(17);
    double sum = 0;
    for (int k = -8; k <= 8; ++k)
        sum += (w[k + 8] = std::exp(-k * k / 10.0));
    std::vector<int> rows(W * H), out(W * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double a = 0;
            for (int k = -8; k <= 8; ++k)
                a += w[k + 8] / sum * original[y * W + std::clamp(x + k, 0, W - 1)];
            rows[y * W + x] = int(std::lround(a));
        }
    int off = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double a = 0;
            for (int k = -8; k <= 8; ++k)
                a += w[k + 8] / sum * rows[std::clamp(y + k, 0, H - 1) * W + x];
            const int e = int(std::lround(a));
            if (std::abs(e - src[y * W + x]) > 1)
                ++off;
        }
    EXPECT_EQ(off, 0);
}

TEST(ArtisticBands, SpotMapSaturatesInsteadOfWrapping)
{
    // Strong overlapping spots push the sum past 255: it must stay at 255.
    const int W = 40, H = 40;
    const auto g = Artistic::ComputeGeometry(W, H, 1.0f, 0.0f, 1);
    std::vector<uint8_t> spots(W * H, 0), scratch(W * H, 0);
    // Many spots (a large image count forced in): the band saturates.
    auto dense = g;
    dense.spots = 20000;
    SeededRandom r(0);
    ASSERT_TRUE(Artistic::BuildSpotMap(spots.data(), scratch.data(), W, H, dense, r, nullptr));
    // Every band pixel sits under dozens of full-strength spots: a wrapped
    // byte would leave values near 0 after the blur; saturation keeps it high.
    int low = 0;
    for (int x = 0; x < W; ++x)
        if (spots[0 * W + x] < 128)
            ++low;
    EXPECT_EQ(low, 0);
    for (uint8_t v : scratch)
        ASSERT_EQ(v, 0);
}

TEST(ArtisticBands, SmoothBandsAndCornerNotch)
{
    const int W = 100, H = 80;
    const auto g = Artistic::ComputeGeometry(W, H, 0.6f, 0.5f, 3); // F 12, R 10, h 4, D 12
    ASSERT_EQ(g.band, 4);
    std::vector<uint8_t> mask(W * H, 0);
    SeededRandom r(0);
    ASSERT_TRUE(Artistic::DrawBands(mask.data(), nullptr, W, H, g, Artistic::Texture::Smooth, false, r, nullptr));
    // Off: each band is faint at its outer edge and full at its inner edge.
    EXPECT_EQ(mask[0 * W + 50], 64);  // k = 1 / 4
    EXPECT_EQ(mask[3 * W + 50], 255); // k = 1
    EXPECT_EQ(mask[4 * W + 50], 64);  // next band starts again
    EXPECT_EQ(mask[(H - 1) * W + 50], 64);
    EXPECT_EQ(mask[40 * W + 0], 64);
    EXPECT_EQ(mask[40 * W + 50], 0); // inside the frame
    EXPECT_EQ(mask[0 * W + 0], 0);   // the quarter-circle notch
    EXPECT_EQ(mask[2 * W + 2], 0);
    EXPECT_EQ(r.State(), 0u); // Smooth draws nothing
    std::vector<uint8_t> flipped(W * H, 0);
    ASSERT_TRUE(Artistic::DrawBands(flipped.data(), nullptr, W, H, g, Artistic::Texture::Smooth, true, r, nullptr));
    EXPECT_EQ(flipped[0 * W + 50], 191);
    EXPECT_EQ(flipped[3 * W + 50], 0);
}

TEST(ArtisticBands, GrainIsSymmetricAndRepeatable)
{
    const int W = 90, H = 70;
    const auto g = Artistic::ComputeGeometry(W, H, 0.6f, 0.0f, 2);
    std::vector<uint8_t> a(W * H, 0), b(W * H, 0);
    SeededRandom r1(0), r2(0);
    ASSERT_TRUE(Artistic::DrawBands(a.data(), nullptr, W, H, g, Artistic::Texture::Grain, true, r1, nullptr));
    ASSERT_TRUE(Artistic::DrawBands(b.data(), nullptr, W, H, g, Artistic::Texture::Grain, true, r2, nullptr));
    EXPECT_EQ(a, b);
    // Columns outside every side band belong to the top and bottom bands only.
    for (int y = 0; y < g.drawn; ++y)
        for (int x = g.drawn; x < W - g.drawn; ++x)
            if (SideDistance(x, y, W, H) == y) {
                EXPECT_EQ(a[y * W + x], a[(H - 1 - y) * W + x]) << x << "," << y;
            }
}

// Pictures tall enough for the noise and the majority filter to be cut into
// bands of rows on the pool: the noise equals one generator drawing band
// pixel after band pixel in row order (and leaves the caller's generator
// where that one ends), and the filter equals clamped window sums read from
// an integral image of the picture padded by clamping.
TEST(RaggedEdge, BandsOnThePoolMatchOneSequentialPass)
{
    struct Case
    {
        int w, h, s, r;
    };
    const Case cases[] = {{300, 1500, 60, 2}, {300, 1500, 60, 8}, {257, 2000, 400, 1}, {700, 640, 90, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " s " << c.s << " r " << c.r);
        std::vector<uint8_t> noise(size_t(c.w) * c.h, 0);
        SeededRandom random(77), replay(77);
        ASSERT_TRUE(Ragged::BuildNoise(noise.data(), c.w, c.h, c.s, random, nullptr));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int d = SideDistance(x, y, c.w, c.h);
                const int want = d < c.s ? ((replay.Next() % c.s) > d ? 1 : 0) : 0;
                ASSERT_EQ(noise[size_t(y) * c.w + x], want) << x << "," << y;
            }
        ASSERT_EQ(random.State(), replay.State());

        std::vector<uint8_t> mask(noise.size(), 0);
        ASSERT_TRUE(Ragged::ShapeEdge(noise.data(), mask.data(), c.w, c.h, c.s, c.r, nullptr));
        const int pw = c.w + 2 * c.r, ph = c.h + 2 * c.r;
        std::vector<int64_t> integral(size_t(pw + 1) * size_t(ph + 1), 0);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                const int v = noise[size_t(std::clamp(y - c.r, 0, c.h - 1)) * c.w + std::clamp(x - c.r, 0, c.w - 1)];
                integral[size_t(y + 1) * (pw + 1) + x + 1] = v + integral[size_t(y) * (pw + 1) + x + 1] +
                                                             integral[size_t(y + 1) * (pw + 1) + x] -
                                                             integral[size_t(y) * (pw + 1) + x];
            }
        const int side = 2 * c.r + 1;
        const int a = side * side;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                int want = 0;
                if (SideDistance(x, y, c.w, c.h) < c.s) {
                    auto at = [&](int px, int py) { return integral[size_t(py) * (pw + 1) + px]; };
                    const int64_t sum = at(x + side, y + side) - at(x, y + side) - at(x + side, y) + at(x, y);
                    want = sum > (2 * a) / 3 ? 255 : 0;
                }
                ASSERT_EQ(mask[size_t(y) * c.w + x], want) << x << "," << y;
            }
    }
}
