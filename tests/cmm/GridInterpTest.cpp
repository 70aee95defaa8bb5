// Float grid interpolation and best rational fractions.
#include "cmm/GridInterp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zorpa::CMM;

namespace {

// Fills a grid with an affine function of the inputs; both interpolations
// reproduce an affine function exactly, so it is its own oracle.
void FillAffine(sGridTable& t, int n)
{
    // n has to be at least 2, since the node coordinates divide by n - 1. With n = 5 the nodes lie
    // at 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k) {
                const float x = float(i) / (n - 1), y = float(j) / (n - 1), z = float(k) / (n - 1);
                // The first input has the largest stride and the third the smallest. With n = 5
                // and two outputs the strides are 2, 10 and 50, so node (1, 2, 3) starts at 50 +
                // 20 + 6 = 76.
                float* node =
                    &t.nodes[size_t(i * t.params.strides[2] + j * t.params.strides[1] + k * t.params.strides[0])];
                node[0] = 0.2f + 0.5f * x + 0.25f * y - 0.1f * z;
                // This channel runs from -1 to 3, so the test also fails if an interpolation
                // clamps its output to 0..1.
                node[1] = x - y + 2 * z;
            }
}

} // namespace

TEST(CmmGridInterp, ParamsAndTableSizes)
{
    sGridParams p;
    EXPECT_EQ(p.gridPoints, 0);
    p.Init(129, 3, 3);
    EXPECT_EQ(p.strides[0], 3);
    // A stride counts floats, not nodes: 3 outputs, then 3 x 129 = 387, then 387 x 129 = 49923.
    EXPECT_EQ(p.strides[1], 387);
    EXPECT_EQ(p.strides[2], 49923);
    const sGridTable t(17, 3, 3);
    // 17 x 17 x 17 nodes of 3 floats make 14739, and they have to start at zero.
    EXPECT_EQ(t.nodes.size(), 14739u);
    for (float v : t.nodes)
        ASSERT_EQ(v, 0.0f);
}

TEST(CmmGridInterp, BothInterpolationsReproduceAnAffineFunction)
{
    const int n = 5;
    sGridTable t(n, 3, 2);
    FillAffine(t, n);
    for (auto fn : {InterpTrilinear3, InterpTetrahedral3})
        for (float x = 0; x <= 1.0f; x += 0.0625f)
            for (float y = 0; y <= 1.0f; y += 0.125f)
                for (float z = 0; z <= 1.0f; z += 0.0625f) {
                    const float in[3] = {x, y, z};
                    float out[2];
                    fn(t.params, in, out, t.nodes.data());
                    ASSERT_NEAR(out[0], 0.2f + 0.5f * x + 0.25f * y - 0.1f * z, 1e-5);
                    ASSERT_NEAR(out[1], x - y + 2 * z, 1e-5);
                }
}

TEST(CmmGridInterp, NodesEdgesAndTetrahedralDiagonal)
{
    sGridTable t(2, 3, 1);
    // Corner values c(ijk) = 1 + i + 10 j + 100 k^2 style: not affine.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k)
                t.nodes[size_t(i * 4 + j * 2 + k)] = float(1 + 3 * i + 10 * j * k + 100 * i * j * k);
    // Strides are 1, 2 and 4 here, so entries 0, 4 and 7 are the corners 000, 100 and 111, with
    // the values 1, 4 and 114.
    const float c000 = t.nodes[0], c100 = t.nodes[4], c111 = t.nodes[7];
    for (auto fn : {InterpTrilinear3, InterpTetrahedral3}) {
        float out;
        const float corner[3] = {1, 1, 1};
        fn(t.params, corner, &out, t.nodes.data());
        EXPECT_EQ(out, c111);
        const float beyond[3] = {2.5f, 7, 1};
        fn(t.params, beyond, &out, t.nodes.data());
        EXPECT_EQ(out, c111);
        // On the edge between 000 and 100 both methods reduce to a linear blend: 1 + 3 x 0.5 =
        // 2.5.
        const float half[3] = {0.5f, 0, 0};
        fn(t.params, half, &out, t.nodes.data());
        EXPECT_FLOAT_EQ(out, c000 + (c100 - c000) * 0.5f);
        const float below[3] = {-3, NAN, -0.0f};
        fn(t.params, below, &out, t.nodes.data());
        EXPECT_EQ(out, c000);
    }
    // With equal inputs the tetrahedral method blends just the two ends of the diagonal: 1 + 113 x
    // 0.3 = 34.9. The trilinear method would give 5.5 here, so this check tells the two apart.
    float diag[3] = {0.3f, 0.3f, 0.3f};
    float out;
    InterpTetrahedral3(t.params, diag, &out, t.nodes.data());
    EXPECT_FLOAT_EQ(out, c000 + (c111 - c000) * 0.3f);
    // Output may alias the input.
    diag[0] = diag[1] = diag[2] = 1.0f;
    sGridTable t3(2, 3, 3);
    for (size_t i = 0; i < t3.nodes.size(); ++i)
        t3.nodes[i] = float(i);
    // Strides are 3, 6 and 12, so the last node starts at 21 and its channels hold 21, 22 and 23.
    InterpTrilinear3(t3.params, diag, diag, t3.nodes.data());
    EXPECT_EQ(diag[0], 21.0f);
    EXPECT_EQ(diag[2], 23.0f);
}

// Every float a caller may hand over lands on a node of the table: a grid of
// one point (no cell to interpolate in) with infinity once gave 0 * inf =
// NaN as the node index.
TEST(CmmGridInterp, AnyFloatStaysInsideTheTable)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float hostile[] = {inf,
                             -inf,
                             NAN,
                             -NAN,
                             1e30f,
                             -1e30f,
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min(),
                             1.0f,
                             0.0f};
    for (int n : {1, 2, 17}) {
        SCOPED_TRACE(n);
        sGridTable t(n, 3, 3);
        for (size_t i = 0; i < t.nodes.size(); ++i)
            t.nodes[i] = float(i);
        // Entries hold their own index, so an output shows which node was read. For n = 2 the last
        // node starts at 24 - 3 = 21; for n = 1 the first and last node are the same.
        const float last = float(t.nodes.size() - 3);
        for (auto fn : {InterpTrilinear3, InterpTetrahedral3})
            for (float x : hostile)
                for (float y : hostile)
                    for (float z : hostile) {
                        const float in[3] = {x, y, z};
                        float out[3];
                        fn(t.params, in, out, t.nodes.data());
                        // A NaN output fails both comparisons, so it is caught along with values
                        // outside the table.
                        for (float o : out)
                            ASSERT_TRUE(o >= 0.0f && o <= last + 2) << x << " " << y << " " << z << " -> " << o;
                    }
        // Beyond 1 is the last node, below 0 and NaN the first.
        float out[3];
        const float high[3] = {inf, inf, inf}, low[3] = {-inf, NAN, -1e30f};
        InterpTetrahedral3(t.params, high, out, t.nodes.data());
        EXPECT_EQ(out[0], last);
        InterpTrilinear3(t.params, low, out, t.nodes.data());
        EXPECT_EQ(out[0], 0.0f);
    }
}

TEST(CmmGridInterp, BestRationalKnownFractions)
{
    struct Case
    {
        double x;
        // The sign belongs to the numerator. 311/99 = (14 x 22 + 3) / (14 x 7 + 1) lies between
        // the convergents 22/7 and 333/106, so stopping at the last convergent below the limit
        // would give the poorer 22/7.
        int64_t maxDen, num, den;
    } cases[] = {
        {0.5, 10000, 1, 2},
        {0.333333, 10000, 1, 3},
        {0.1, 10000, 1, 10},
        {0.14159265358979312, 10000, 16, 113},
        {2.5, 1, 2, 1},
        {-0.25, 100, -1, 4},
        {3.14159265358979, 100, 311, 99},
        {1.0 / 3.0, 3, 1, 3},
        {0.4, 2, 1, 2},
        {0.0, 100, 0, 1},
        {72.0, 10000, 72, 1},
        {1.0 / 300.0, 10000, 1, 300},
    };
    for (const Case& c : cases) {
        int64_t n = 0, d = 0;
        BestRational(c.x, c.maxDen, n, d);
        EXPECT_EQ(n, c.num) << c.x;
        EXPECT_EQ(d, c.den) << c.x;
    }
}

TEST(CmmGridInterp, BestRationalEndsOnHostileValues)
{
    const double values[] = {NAN, INFINITY, -INFINITY, 1e300, -1e300, 5e-324, 1e-300, 9.1e18, 123456789.123456789};
    for (double x : values) {
        int64_t n = 0, d = 0;
        BestRational(x, 1000000, n, d);
        EXPECT_GE(d, 1) << x;
        // Infinities and huge values need just a positive denominator, because no int64 quotient
        // can stand for them. For 123456789.12 the relative term allows about 0.12.
        if (std::isfinite(x) && std::fabs(x) < 1e15) {
            EXPECT_NEAR(double(n) / double(d), x, std::max(1e-6, std::fabs(x) * 1e-9)) << x;
        }
    }
    int64_t n = 0, d = 0;
    BestRational(NAN, 100, n, d);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(d, 1);
    // The largest int64 as limit leaves no headroom for arithmetic on the limit itself. The
    // quotient is compared, not the pair, as 0.3 has no exact binary value.
    BestRational(0.3, std::numeric_limits<int64_t>::max(), n, d);
    EXPECT_NEAR(double(n) / double(d), 0.3, 1e-15);
}
