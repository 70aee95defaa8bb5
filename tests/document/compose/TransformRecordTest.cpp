// Placement records with collapsed scales stay finite: the inverse falls
// back to the identity and a delta against a zero scale keeps the target's.
#include "document/LayerTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::Document;

namespace {

// Collapses a placement's scales to zero and takes deltas between parameter sets, checking that
// nothing turns infinite or NaN; this helper visits all nine matrix entries, so a single bad one
// fails the check.
bool Finite(const Zorpa::ProjectiveMatrix& m)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(m.at(r, c)))
                return false;
    return true;
}

TEST(TransformRecord, ZeroScalesStayFinite)
{
    struct Case
    {
        double sx, sy;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{0, 0}, Case{-2, 0}}) {
        XFormUtils::Transform t;
        t.scaleX = c.sx;
        t.scaleY = c.sy;
        t.angle = 30;
        XFormUtils::TransformSetRect(t, 10, 20, 100, 50);
        EXPECT_TRUE(Finite(t.matrix)) << c.sx << "," << c.sy;
        EXPECT_TRUE(Finite(t.inverse)) << c.sx << "," << c.sy;
        EXPECT_TRUE(std::isfinite(t.originX) && std::isfinite(t.originY));
    }
}

TEST(TransformRecord, DeltaTable)
{
    XFormUtils::TransformParams a, b;
    a.angle = 10, a.scaleX = 2, a.scaleY = 0.5, a.shearX = 0.1;
    b.angle = 25, b.scaleX = 3, b.scaleY = 1, b.shearX = 0.3;
    // The delta leads from a to b: angle and shear are differences (25 - 10 = 15, 0.3 - 0.1 =
    // 0.2), while scales are ratios (3 / 2 = 1.5, 1 / 0.5 = 2).
    const auto d = XFormUtils::TransformDelta(a, b);
    EXPECT_FLOAT_EQ(d.angle, 15.0f);
    EXPECT_DOUBLE_EQ(d.scaleX, 1.5);
    EXPECT_DOUBLE_EQ(d.scaleY, 2.0);
    EXPECT_NEAR(d.shearX, 0.2, 1e-12);
    const auto self = XFormUtils::TransformDelta(a, a);
    EXPECT_TRUE(XFormUtils::IsNeutral(self));
    XFormUtils::TransformParams zero;
    zero.scaleX = 0;
    zero.scaleY = 0;
    // A ratio against zero would not be finite, so b's own scales, 3 and 1, are expected.
    const auto z = XFormUtils::TransformDelta(zero, b);
    EXPECT_TRUE(std::isfinite(z.scaleX) && std::isfinite(z.scaleY));
    EXPECT_DOUBLE_EQ(z.scaleX, 3.0);
    EXPECT_DOUBLE_EQ(z.scaleY, 1.0);
}

} // namespace
