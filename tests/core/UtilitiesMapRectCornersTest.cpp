// Bounds of the overlap of a rectangle with a transformed rectangle, checked
// against a brute-force reference that samples both figures densely.
#include "core/MapRectCorners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace Zorpa;

namespace {

struct P
{
    double x, y;
};

// Homogeneous row-vector product, written out independently of the code
// under test.
P Apply(const ProjectiveMatrix& m, P p)
{
    const double x = p.x * m.m11 + p.y * m.m21 + m.dx;
    const double y = p.x * m.m12 + p.y * m.m22 + m.dy;
    const double w = p.x * m.m13 + p.y * m.m23 + m.m33;
    return {x / w, y / w};
}

// Point in a convex polygon (either winding), with a small slack for points
// on the boundary.
bool InConvex(const std::vector<P>& poly, P p)
{
    int pos = 0, neg = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const P a = poly[i], b = poly[(i + 1) % poly.size()];
        const double c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (c > 1e-9 * len)
            ++pos;
        else if (c < -1e-9 * len)
            ++neg;
    }
    return pos == 0 || neg == 0;
}

struct Box
{
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    int n = 0;
    void Add(P p)
    {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
        ++n;
    }
};

// Samples A and B on fine grids; keeps A's samples inside Q = S(B) and B's
// samples whose image lies in A, and bounds their images under T.
Box Reference(const ProjectiveMatrix& T, const ProjectiveMatrix& S, const CornerRect& A, const CornerRect& B)
{
    const std::vector<P> rectA = {{A.left, A.top}, {A.right, A.top}, {A.right, A.bottom}, {A.left, A.bottom}};
    std::vector<P> q;
    for (P c : {P{B.left, B.top}, P{B.right, B.top}, P{B.right, B.bottom}, P{B.left, B.bottom}})
        q.push_back(Apply(S, c));
    Box box;
    const int N = 250;
    for (int i = 0; i <= N; ++i) {
        for (int j = 0; j <= N; ++j) {
            const P a = {A.left + (A.right - A.left) * i / N, A.top + (A.bottom - A.top) * j / N};
            if (InConvex(q, a))
                box.Add(Apply(T, a));
            const P b = Apply(S, {B.left + (B.right - B.left) * i / N, B.top + (B.bottom - B.top) * j / N});
            if (InConvex(rectA, b))
                box.Add(Apply(T, b));
        }
    }
    return box;
}

ProjectiveMatrix Affine(double a, double b, double c, double d, double tx, double ty)
{
    return ProjectiveMatrix(a, b, 0, c, d, 0, tx, ty, 1);
}

} // namespace

TEST(MapRectCorners, IdentityOverlapGivesTheMappedBox)
{
    const ProjectiveMatrix T = Affine(2, 0, 0, 3, 10, -5);
    CornerRect out;
    MapRectCorners(T, ProjectiveMatrix(), CornerRect{0, 0, 100, 100}, CornerRect{10, 20, 30, 60}, out);
    EXPECT_EQ(out.left, 30.0);
    EXPECT_EQ(out.top, 55.0);
    // Half-open: the right and bottom edges lie just above the last point.
    EXPECT_EQ(out.right, std::nextafter(70.0, INFINITY));
    EXPECT_EQ(out.bottom, std::nextafter(175.0, INFINITY));

    // B outside A: nothing overlaps.
    MapRectCorners(T, ProjectiveMatrix(), CornerRect{0, 0, 100, 100}, CornerRect{200, 200, 300, 300}, out);
    EXPECT_EQ(out, CornerRect());
    // Touching along one edge only: two points, all zeros.
    MapRectCorners(T, ProjectiveMatrix(), CornerRect{0, 0, 10, 10}, CornerRect{10, 20, 20, 30}, out);
    EXPECT_EQ(out, CornerRect());
}

TEST(MapRectCorners, MatchesSampledReference)
{
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> u(-1, 1);
    int overlapping = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const double angle = u(rng) * M_PI;
        const double s = 0.5 + 0.5 * (u(rng) + 1);
        const ProjectiveMatrix S = Affine(s * std::cos(angle), s * std::sin(angle), -s * std::sin(angle) * 1.3,
                                          s * std::cos(angle) * 1.3, 50 + 40 * u(rng), 50 + 40 * u(rng));
        // Half of the trials map the result through a mild perspective.
        ProjectiveMatrix T = Affine(1.5, 0.2, -0.1, 0.8, 3, 4);
        if (trial % 2) {
            T.m13 = 0.001 * u(rng);
            T.m23 = 0.001 * u(rng);
        }
        const CornerRect A{10, 20, 110, 90};
        const CornerRect B{-20 + 10 * u(rng), -30 + 10 * u(rng), 30 + 20 * u(rng), 25 + 20 * u(rng)};
        CornerRect out;
        MapRectCorners(T, S, A, B, out);
        const Box ref = Reference(T, S, A, B);
        if (ref.n < 50) {
            // No area in common (or a sliver): the exact routine may still
            // find a thin overlap, but the reference cannot judge it.
            continue;
        }
        ++overlapping;
        // The samples lie inside the true box, at most about one grid step
        // from its edges.
        const double tol = 1.5;
        EXPECT_LE(out.left, ref.l + 1e-9) << trial;
        EXPECT_LE(out.top, ref.t + 1e-9) << trial;
        EXPECT_GE(out.right, ref.r - 1e-9) << trial;
        EXPECT_GE(out.bottom, ref.b - 1e-9) << trial;
        EXPECT_NEAR(out.left, ref.l, tol) << trial;
        EXPECT_NEAR(out.top, ref.t, tol) << trial;
        EXPECT_NEAR(out.right, ref.r, tol) << trial;
        EXPECT_NEAR(out.bottom, ref.b, tol) << trial;
    }
    EXPECT_GE(overlapping, 20);
}

TEST(MapRectCorners, RectangleInsideTheTransformedOneGivesItsOwnCorners)
{
    // A lies wholly inside Q: A's four corners bound the overlap.
    const ProjectiveMatrix S = Affine(10, 0, 0, 10, -500, -500);
    CornerRect out;
    MapRectCorners(ProjectiveMatrix(), S, CornerRect{1, 2, 3, 4}, CornerRect{0, 0, 100, 100}, out);
    EXPECT_EQ(out.left, 1.0);
    EXPECT_EQ(out.top, 2.0);
    EXPECT_NEAR(out.right, 3.0, 1e-12);
    EXPECT_NEAR(out.bottom, 4.0, 1e-12);
}
