// The record's rectangle mapping and the tolerant point comparison. The
// mapped boxes are checked against corners mapped here from the matrix
// elements written out (row vectors, division by w).
#include "document/XFormUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

// The box of four mapped corners bounds the whole mapped rectangle only while w keeps one sign
// over it; w is not tested here, so a new case must keep it away from zero.
RectD CornerBox(const ProjectiveMatrix& m, const RectD& r)
{
    const double xs[4] = {r.x1, r.x2, r.x2, r.x1}, ys[4] = {r.y1, r.y1, r.y2, r.y2};
    // The bounds start inverted so that the first corner sets all four. Starting from zero would
    // keep x0 at 0 in the translation case, whose box begins at 10.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < 4; ++i) {
        const double w = xs[i] * m.at(0, 2) + ys[i] * m.at(1, 2) + m.at(2, 2);
        const double x = (xs[i] * m.at(0, 0) + ys[i] * m.at(1, 0) + m.at(2, 0)) / w;
        const double y = (xs[i] * m.at(0, 1) + ys[i] * m.at(1, 1) + m.at(2, 1)) / w;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    return RectD(x0, y0, x1, y1);
}

// One row sets the record's angle, scales, shears and perspective, then its rectangle; rows are
// filled by position, so a new field has to be added to each of them.
struct MapCase
{
    const char* name;
    float angle;
    double scaleX, scaleY, shearX, shearY, perspX, perspY;
    double x, y, w, h;
};

TEST(XFormHelpers, MapPointGivesTheBoundingBoxOfTheMappedCorners)
{
    const MapCase cases[] = {
        {"translation", 0, 1, 1, 0, 0, 0, 0, 10, 20, 100, 50},
        {"quarter turn", 90, 1, 1, 0, 0, 0, 0, 0, 0, 100, 50},
        {"scaled and sheared", 30, 2, 0.5, 0.3, -0.2, 0, 0, -7, 3, 64, 48},
        {"perspective", 12, 1, 1, 0, 0, 0.001, -0.0015, 5, 5, 200, 100},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        XFormUtils::Transform t;
        XFormUtils::TransformReset(t);
        t.angle = c.angle;
        t.scaleX = c.scaleX, t.scaleY = c.scaleY;
        t.shearX = c.shearX, t.shearY = c.shearY;
        t.perspectiveX = c.perspX, t.perspectiveY = c.perspY;
        XFormUtils::TransformSetRect(t, c.x, c.y, c.w, c.h);
        // The input starts at (0, 0) because the record's position is already part of the matrix:
        // the translation case maps (0, 0, 100, 50) to (10, 20, 110, 70).
        const RectD in(0, 0, c.w, c.h);
        RectD out;
        RectD& ret = XFormUtils::MapPoint(t, out, in);
        EXPECT_EQ(&ret, &out);
        const RectD want = CornerBox(t.matrix, in);
        EXPECT_NEAR(out.x1, want.x1, 1e-9);
        EXPECT_NEAR(out.y1, want.y1, 1e-9);
        EXPECT_NEAR(out.x2, want.x2, 1e-9);
        EXPECT_NEAR(out.y2, want.y2, 1e-9);
        // The transformed item's box starts at the record's origin.
        EXPECT_NEAR(out.x1, c.x, 1e-9);
        EXPECT_NEAR(out.y1, c.y, 1e-9);
        // The same object may be passed in and out.
        RectD inout = in;
        // An edge stored before all corners were read would change the corners still to be mapped,
        // so the result must match the one with separate objects.
        XFormUtils::MapPoint(t, inout, inout);
        EXPECT_NEAR(inout.x2, want.x2, 1e-9);
    }
    // A quarter turn of 100 x 50 at (0, 0) covers 50 x 100.
    XFormUtils::Transform q;
    XFormUtils::TransformReset(q);
    // Fixed numbers are compared here instead of CornerBox, which reads the same matrix and would
    // follow an error in it.
    q.angle = 90;
    XFormUtils::TransformSetRect(q, 0, 0, 100, 50);
    RectD box;
    XFormUtils::MapPoint(q, box, RectD(0, 0, 100, 50));
    EXPECT_NEAR(box.x2, 50, 1e-9);
    EXPECT_NEAR(box.y2, 100, 1e-9);
}

TEST(XFormHelpers, PointsNearTable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        // The tolerance is inclusive and applies to each axis by itself: (1, 1) and (0.5, 1.4)
        // differ by 0.5 and 0.4 and are near at 0.5, although their straight distance is about
        // 0.64. A NaN is near nothing, not even itself.
        PointF2 a, b;
        float tol;
        bool near;
    } cases[] = {
        {{0, 0}, {0, 0}, 0, true},
        {{0.25f, 0.5f}, {0.25f, 0.5f}, 0, true},
        {{0, 0}, {0.001f, 0}, 0.001f, true},
        {{0, 0}, {0, -0.001f}, 0.001f, true},
        {{0, 0}, {0.0011f, 0}, 0.001f, false},
        {{0, 0}, {0, 0.0011f}, 0.001f, false},
        {{1, 1}, {0.5f, 1.4f}, 0.5f, true},
        {{1, 1}, {0.5f, 1.6f}, 0.5f, false},
        {{nan, 0}, {nan, 0}, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointsNear(c.a, c.b, c.tol), c.near) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
        EXPECT_EQ(PointsNear(c.b, c.a, c.tol), c.near);
    }
}

} // namespace
