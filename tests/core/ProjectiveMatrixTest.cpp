// The 3 x 3 point transform: mapping with and without the division by w,
// products, rotation, unit scales and inversion.
#include "core/ProjectiveMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Zorpa;

namespace {
// Homogeneous product (x, y, 1) * M written out in full.
void Reference(const ProjectiveMatrix& m, double x, double y, bool divide, double& ox, double& oy)
{
    // The point is a row vector on the left, so column c of the matrix yields component c, and the
    // translation sits in the bottom row.
    const double h[3] = {x, y, 1};
    double r[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k)
            r[c] += h[k] * m.at(k, c);
    // Without the division w is dropped, even if it is not quite 1. With it, w must not be 0,
    // which holds for the matrices and points used below.
    ox = divide ? r[0] / r[2] : r[0];
    oy = divide ? r[1] / r[2] : r[1];
}
} // namespace

TEST(ProjectiveMatrix, ElementOrder)
{
    // The constructor takes the elements row by row; nine different values make any swapped pair
    // show.
    const ProjectiveMatrix m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    double v = 1;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(m.at(r, c), v++);
    // dx and dy are the first two elements of the bottom row, at (2, 0) and (2, 1).
    EXPECT_EQ(m.dx, 7.0);
    EXPECT_EQ(m.dy, 8.0);
}

TEST(ProjectiveMatrix, MapDividesOnlyWhenProjective)
{
    struct Case
    {
        ProjectiveMatrix m;
        bool projective;
    };
    // The limit for a projective matrix lies between a deviation of 5e-7 and one of 2e-6 in the
    // third column. The last matrix has the same w for every point, yet w = 2 still calls for the
    // division: x = 3.5 maps to 1.75.
    const Case cases[] = {
        {ProjectiveMatrix(2, 0.5, 0, -1, 3, 0, 5, -3, 1), false},
        {ProjectiveMatrix(2, 0.5, 5e-7, -1, 3, -5e-7, 5, -3, 1 + 5e-7), false}, // within the tolerance
        {ProjectiveMatrix(2, 0.5, 0, -1, 3, 0, 5, -3, 1 + 2e-6), true},
        {ProjectiveMatrix(2, 0.5, 0.01, -1, 3, 0, 5, -3, 1), true},
        {ProjectiveMatrix(2, 0.5, 0, -1, 3, -0.02, 5, -3, 1), true},
        {ProjectiveMatrix(1, 0, 0, 0, 1, 0, 0, 0, 2), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.m.IsProjective(), c.projective);
        for (double x : {-7.0, 0.0, 3.5})
            for (double y : {-2.0, 0.0, 11.0}) {
                double ex, ey, gx, gy;
                // The reference gets the expected flag, not the answer of IsProjective(), so Map()
                // has to make the same choice by itself. In the second case a needless division
                // would shift results by about 5e-7 of their size, far more than EXPECT_DOUBLE_EQ
                // allows.
                Reference(c.m, x, y, c.projective, ex, ey);
                c.m.Map(x, y, gx, gy);
                EXPECT_DOUBLE_EQ(gx, ex);
                EXPECT_DOUBLE_EQ(gy, ey);
            }
    }
    double x, y;
    ProjectiveMatrix::Translation(5, -3).Map(1, 1, x, y);
    EXPECT_EQ(x, 6.0);
    EXPECT_EQ(y, -2.0);
}

TEST(ProjectiveMatrix, PreMultiplyAppliesTheOtherFirst)
{
    ProjectiveMatrix m(1, 0.2, 0.001, 0.3, 2, 0.002, 4, 5, 1);
    const ProjectiveMatrix other(0.5, 0, 0, 0, 0.5, 0, 10, 20, 1);
    ProjectiveMatrix combined = m;
    // With row vectors the argument becomes the left factor. (3, 7) first goes through other to
    // (11.5, 23.5), and that point then goes through m; the opposite order would give a different
    // point.
    combined.PreMultiply(other);
    double ax, ay, bx, by, cx, cy;
    other.Map(3, 7, ax, ay);
    m.Map(ax, ay, bx, by);
    combined.Map(3, 7, cx, cy);
    EXPECT_NEAR(cx, bx, 1e-12);
    EXPECT_NEAR(cy, by, 1e-12);
}

TEST(ProjectiveMatrix, RotationAndUnitScales)
{
    ProjectiveMatrix r;
    // The angle is in degrees and turns the x axis towards the y axis. The small tolerance is
    // needed because the cosine of 90 degrees does not come out as exactly 0 in floating point.
    r.Rotation(90);
    double x, y;
    r.Map(1, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_NEAR(y, 1, 1e-15);

    for (double deg : {0.0, 17.0, 90.0, 133.0, -60.0}) {
        ProjectiveMatrix m = ProjectiveMatrix::Scaling(2, 3);
        ProjectiveMatrix rot;
        rot.Rotation(deg);
        // scale first, then rotate: rot applied after m.
        ProjectiveMatrix scaledThenRotated = rot;
        // UnitScales() has to measure how long the mapped unit steps are. A rotation afterwards
        // keeps those lengths, so 2 and 3 come back at every angle, whereas the diagonal elements
        // would be about 0 at 90 degrees.
        scaledThenRotated.PreMultiply(m);
        double sx, sy;
        scaledThenRotated.UnitScales(sx, sy);
        EXPECT_NEAR(sx, 2, 1e-12) << deg;
        EXPECT_NEAR(sy, 3, 1e-12) << deg;
    }
    // A projective matrix divides the mapped points by w.
    const ProjectiveMatrix p(1, 0, 0, 0, 1, 0, 0, 0, 2);
    double sx, sy;
    p.UnitScales(sx, sy);
    EXPECT_DOUBLE_EQ(sx, 0.5);
    EXPECT_DOUBLE_EQ(sy, 0.5);
}

TEST(ProjectiveMatrix, InvertGivesTheInverse)
{
    // A fixed seed, so that a failing trial number can be run again with the same standard
    // library.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-2, 2);
    for (int trial = 0; trial < 50; ++trial) {
        // The third column is kept small so that w stays off the negative side for the point
        // mapped below: at worst 0.8 - 0.2 * 1.5 - 0.2 * 2.5 = 0.
        ProjectiveMatrix m(u(rng), u(rng), 0.1 * u(rng), u(rng), u(rng), 0.1 * u(rng), u(rng), u(rng),
                           1 + 0.1 * u(rng));
        // Rounding errors in the inverse grow as the determinant shrinks, so nearly singular
        // matrices would miss the tolerances below.
        if (std::fabs(m.Determinant()) < 1e-3)
            continue;
        // Invert() works in place, so the original is kept for the product and for the mapping.
        ProjectiveMatrix inv = m;
        ASSERT_TRUE(inv.Invert());
        const ProjectiveMatrix id = ProjectiveMatrix::Multiply(m, inv);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(id.at(r, c), r == c ? 1.0 : 0.0, 1e-9) << trial;
        // Mapping there and back returns the point.
        double x, y, bx, by;
        m.Map(1.5, -2.5, x, y);
        inv.Map(x, y, bx, by);
        EXPECT_NEAR(bx, 1.5, 1e-8);
        EXPECT_NEAR(by, -2.5, 1e-8);
    }
    // A singular matrix is left alone.
    ProjectiveMatrix singular(1, 2, 0, 2, 4, 0, 3, 3, 1);
    // The first two rows are multiples of each other: 1 * 4 - 2 * 2 = 0.
    const ProjectiveMatrix before = singular;
    EXPECT_FALSE(singular.Invert());
    EXPECT_EQ(singular, before);
    // Comparisons with NaN are false, so a plain "determinant too small" test would let this
    // matrix through; Invert() must refuse it too.
    ProjectiveMatrix nan(NAN, 0, 0, 0, 1, 0, 0, 0, 1);
    EXPECT_FALSE(nan.Invert());
}
