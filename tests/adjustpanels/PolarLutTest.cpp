// The polar grid's colour mathematics: each model's conversion to the
// polar triple and back, the table of a neutral grid, a grid that moves
// only the centre's lightness, the cells a displacement leaves alone, and
// the same table inline and through the job pool.
#include "adjustpanels/lutedit/PolarLut.h"
#include "core/JobsPool.h"
#include "document/adjustments/LUT3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

size_t Node(int size, int i, int j, int k)
{
    return ((size_t(i) * size_t(size) + size_t(j)) * size_t(size) + size_t(k)) * 3;
}

} // namespace

TEST(PolarLut, ModelsConvertToPolarAndBack)
{
    const ColorSpaceConverter cv;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> channel(0, 255);
    // Model index, tolerance in levels (Lab goes through its 1024-entry tables).
    for (auto [model, tolerance] : {std::pair{0, 0.6f}, std::pair{1, 1.0f}, std::pair{2, 0.6f}, std::pair{3, 2.0f},
                                    std::pair{4, 0.6f}, std::pair{6, 0.6f}}) {
        SCOPED_TRACE(model);
        for (int n = 0; n < 2000; ++n) {
            const float rgb[3] = {float(channel(rng)), float(channel(rng)), float(channel(rng))};
            float a, r, z, back[3];
            cv.toPolar(model, rgb[0], rgb[1], rgb[2], a, r, z);
            ASSERT_TRUE(a >= 0 && a < 6.2831855f) << a;
            cv.fromPolar(model, a, r, z, back[0], back[1], back[2]);
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(back[c], rgb[c], tolerance) << rgb[0] << "," << rgb[1] << "," << rgb[2];
        }
    }
    // HSI of a grey: the angle of "no hue" and radius 0; of black radius 1.
    float a, r, z;
    cv.toPolar(2, 100, 100, 100, a, r, z);
    EXPECT_NEAR(a, -2.0f + 0.7853982f + 6.2831855f, 1e-5f);
    EXPECT_NEAR(r, 0.0f, 1e-6f);
    cv.toPolar(2, 0, 0, 0, a, r, z);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(z, 0.0f);
    // An unknown model: (pi / 4, 0, 0) and black.
    cv.toPolar(9, 10, 20, 30, a, r, z);
    EXPECT_NEAR(a, 0.7853982f, 1e-7f);
    float rgb[3];
    cv.fromPolar(-1, 1, 1, 1, rgb[0], rgb[1], rgb[2]);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0.0f);
}

TEST(PolarLut, ANeutralGridBuildsTheIdentity)
{
    const ColorSpaceConverter cv;
    for (int cs = 1; cs <= 7; ++cs) {
        const int size = 17;
        std::vector<float> table(size_t(size * size * size * 3), -1.0f);
        EXPECT_FALSE(makeLUTbyOffs(cv, cs, PolarGrid(12, 16), table, size));
        for (int i = 0; i < size; ++i)
            for (int j = 0; j < size; ++j)
                for (int k = 0; k < size; ++k) {
                    const float* v = &table[Node(size, i, j, k)];
                    ASSERT_NEAR(v[0], float(i) / 16, 1.0f / 4096);
                    ASSERT_NEAR(v[1], float(j) / 16, 1.0f / 4096);
                    ASSERT_NEAR(v[2], float(k) / 16, 1.0f / 4096);
                }
    }
}

TEST(PolarLut, TheCentreLightnessCurvesGreysAndLeavesOuterColours)
{
    const ColorSpaceConverter cv;
    const int S = 8, C = 8;
    PolarGrid g(C, S);
    for (int s = 0; s < S; ++s)
        g.data()[size_t(s)].z = -0.25f; // the centre darker: v = 0.375, e = 2
    const WarpGrid warp = MakeWarpGrid(g);
    // A grey takes the centre case: z^e.
    const WarpResult grey = warpPolar(1.0f, 0.0f, 0.6f, g, warp);
    ASSERT_TRUE(grey.changed);
    EXPECT_NEAR(grey.z, std::pow(0.6f, 2.0f), 1e-6f);
    EXPECT_NEAR(grey.radius, 0.0f, 1e-6f);
    // A saturated colour beyond circle 1's chords: no cell of it moves.
    EXPECT_FALSE(warpPolar(1.0f, 0.9f, 0.5f, g, warp).changed);
    // In the table: greys are darker, saturated primaries unchanged.
    const int size = 9;
    std::vector<float> table(size_t(size * size * size * 3));
    ASSERT_TRUE(makeLUTbyOffs(cv, 1, g, table, size));
    const float* mid = &table[Node(size, 4, 4, 4)];
    EXPECT_LT(mid[0], 0.5f - 0.1f);
    EXPECT_NEAR(mid[0], mid[1], 2e-3f);
    EXPECT_NEAR(mid[1], mid[2], 2e-3f);
    const float* red = &table[Node(size, 8, 0, 0)];
    EXPECT_EQ(red[0], 1.0f);
    EXPECT_EQ(red[1], 0.0f);
    EXPECT_EQ(red[2], 0.0f);
}

TEST(PolarLut, InlineAndPoolTablesAreIdentical)
{
    const ColorSpaceConverter cv;
    PolarGrid g(12, 16);
    for (size_t i = 16; i < g.count(); ++i)
        g.data()[i] = PolarView::GridPoint{0.03f * float(i % 3) - 0.03f, 0.02f * float(i % 2), 0.1f};
    for (int cs : {1, 4, 7}) {
        const int size = 71;
        std::vector<float> pooled(size_t(size * size * size * 3)), serial(pooled.size());
        ASSERT_TRUE(makeLUTbyOffs(cv, cs, g, pooled, size));
        JobsPool::SetSerial(true);
        makeLUTbyOffs(cv, cs, g, serial, size);
        JobsPool::SetSerial(false);
        EXPECT_EQ(pooled, serial) << cs;
        for (float v : pooled)
            ASSERT_FALSE(std::isnan(v));
    }
}

TEST(PolarLut, FittingAGridToATable)
{
    const ColorSpaceConverter cv;
    int space = -1;
    PolarGrid grid(4, 4);
    // The identity changes nothing: no fit, outputs untouched.
    cLUT_1D3_3D identity;
    identity.Set3DSize(17);
    identity.has3D = true;
    EXPECT_FALSE(fitOffsetsToLUT(cv, identity, space, grid));
    cLUT_1D3_3D broken = identity;
    broken.grid.nodes.pop_back();
    EXPECT_FALSE(fitOffsetsToLUT(cv, broken, space, grid));
    EXPECT_EQ(space, -1);
    EXPECT_EQ(grid.columns(), 4);

    // A table built from a grid that turns the reds: a fit is found, its
    // centre is one node and some node is displaced.
    PolarGrid source(8, 8);
    for (int c = 1; c < 8; ++c)
        source.data()[size_t(c) * 8 + 1] = PolarView::GridPoint{0.0f, -0.08f, 0.0f};
    cLUT_1D3_3D turned;
    turned.Set3DSize(17);
    turned.has3D = true;
    ASSERT_TRUE(makeLUTbyOffs(cv, PolarView::Lab, source, turned.grid.nodes, 17));
    ASSERT_TRUE(fitOffsetsToLUT(cv, turned, space, grid));
    EXPECT_TRUE(space == PolarView::Lab || space == PolarView::YUV || space == PolarView::HSL) << space;
    ASSERT_GE(grid.columns(), 6);
    EXPECT_EQ(grid.rows(), std::min(grid.columns(), 12));
    float largest = 0;
    for (int s = 0; s < grid.columns(); ++s) {
        EXPECT_EQ(grid.data()[size_t(s)], grid.data()[0]);
        for (int c = 0; c < grid.rows(); ++c) {
            const PolarView::GridPoint& p = grid.data()[size_t(c) * size_t(grid.columns()) + size_t(s)];
            EXPECT_EQ(p.z, 0.0f);
            largest = std::max(largest, p.x * p.x + p.y * p.y);
        }
    }
    EXPECT_GT(largest, 0.0f);
}
