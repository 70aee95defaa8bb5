// The view's transform and rectangle helpers against hand-computed values
// and a double-precision reference of the matrix algebra.
#include "dataview/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zorpa;

namespace {

// Row-vector reference: (x, y, 1) x M, divided by w.
DPoint refMap(const double m[9], const DPoint& p)
{
    // Each result takes one column of the matrix, so the translation sits in m[6] and m[7] and the
    // projective terms in m[2], m[5] and m[8].
    const double x = p.x * m[0] + p.y * m[3] + m[6];
    const double y = p.x * m[1] + p.y * m[4] + m[7];
    const double w = p.x * m[2] + p.y * m[5] + m[8];
    // w is not checked for zero; the matrices and points used with this function keep it at 1 or
    // more.
    return DPoint(x / w, y / w);
}

} // namespace

TEST(AffineTransform, ProjectiveColumnWithinTolerancePassesForAffine)
{
    // In the first row a division would use w = 100 * 0.0000005 + 1.0000005 = 1.0000505 and give
    // about 209.989, so an exact 210 shows that the tiny projective part was ignored. In the
    // second row w is 1.001 and the division must happen.
    struct Case
    {
        double m02, m22;
        bool divides;
    } cases[] = {
        {0.0000005, 1.0000005, false},
        {0.00001, 1.0, true},
        {0.0, 1.0, false},
    };
    for (const Case& c : cases) {
        DAffineTransform t(2, 0, c.m02, 0, 2, 0, 10, 20, c.m22);
        const DPoint p = *t.Map(DPoint(100, 50));
        if (c.divides) {
            const double w = 100 * c.m02 + c.m22;
            EXPECT_DOUBLE_EQ(p.x, 210 / w);
        } else {
            EXPECT_DOUBLE_EQ(p.x, 210);
            EXPECT_DOUBLE_EQ(p.y, 120);
        }
    }
}

TEST(AffineTransform, MapAgreesWithReferenceForProjectiveMatrices)
{
    // The identity, a matrix with real projective terms, and a quarter turn with a shift, which
    // sends (300, 200) to (-200 + 100, 300) = (-100, 300).
    const double ms[][9] = {
        {1, 0, 0, 0, 1, 0, 0, 0, 1},
        {0.5, 0.25, 0.001, -0.3, 2, 0.002, 7, -3, 1.2},
        {0, 1, 0, -1, 0, 0, 100, 0, 1},
    };
    for (const auto& m : ms) {
        DAffineTransform t(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
        for (DPoint p : {DPoint(0, 0), DPoint(13.5, -7.25), DPoint(300, 200)}) {
            const DPoint r = refMap(m, p);
            const DPoint q = *t.Map(p);
            EXPECT_NEAR(q.x, r.x, 1e-9);
            EXPECT_NEAR(q.y, r.y, 1e-9);
        }
    }
}

TEST(AffineTransform, InverseUndoesTheMapping)
{
    DAffineTransform t(0.5, 0.25, 0.001, -0.3, 2, 0.002, 7, -3, 1.2);
    const auto inv = t.Inverted();
    // The result is optional and is dereferenced in the loop, so the test has to stop here if it
    // is empty.
    ASSERT_TRUE(inv.has_value());
    for (DPoint p : {DPoint(1, 2), DPoint(-40, 77.5), DPoint(250, 125)}) {
        const DPoint q = *inv->Map(*t.Map(p));
        EXPECT_NEAR(q.x, p.x, 1e-9);
        EXPECT_NEAR(q.y, p.y, 1e-9);
    }
}

TEST(AffineTransform, SingularTransformsReportFailure)
{
    DAffineTransform zero(0, 0, 0, 0, 0, 0, 0, 0, 1);
    // The second row is twice the first, so the determinant is 1 * 4 - 2 * 2 = 0 although the
    // entries are not zero.
    DAffineTransform collinear(1, 2, 0, 2, 4, 0, 0, 0, 1);
    for (DAffineTransform t : {zero, collinear}) {
        // Kept for comparison: a failed Invert must leave the transform as it was, not half
        // overwritten.
        const DAffineTransform before = t;
        EXPECT_FALSE(t.Invert());
        EXPECT_EQ(t, before);
        EXPECT_FALSE(t.Inverted().has_value());
    }
}

TEST(AffineTransform, PointSentToInfinityHasNoImage)
{
    // w = x * m02 + m22 is zero at x = 100.
    DAffineTransform t(1, 0, 0.01, 0, 1, 0, 0, 0, -1);
    EXPECT_FALSE(t.Map(DPoint(100, 5)).has_value());
    // Here w is 50 * 0.01 - 1 = -0.5. A negative w is still a valid divisor; only zero leaves the
    // point without an image.
    EXPECT_TRUE(t.Map(DPoint(50, 5)).has_value());
    DRect out(1, 2, 3, 4);
    // The right-hand corners lie at x = 100, where w is zero, so the whole call fails and out must
    // keep its old contents.
    EXPECT_FALSE(t.MapRect(DRect(0, 0, 100, 10), out));
    EXPECT_EQ(out, DRect(1, 2, 3, 4));
}

TEST(AffineTransform, RotationMapsRectToRotatedBox)
{
    DAffineTransform t;
    t.Rotate(90);
    DRect r;
    // x becomes -y, so 20..60 turns into -60..-20 and the edges have to be sorted again; y takes
    // the old x range, 10..30.
    ASSERT_TRUE(t.MapRect(DRect(10, 20, 30, 60), r));
    // (x, y) -> (-y, x) for a 90 degree turn with points as row vectors.
    EXPECT_NEAR(r.x1, -60, 1e-9);
    EXPECT_NEAR(r.y1, 10, 1e-9);
    EXPECT_NEAR(r.x2, -20, 1e-9);
    EXPECT_NEAR(r.y2, 30, 1e-9);
    // A positive angle turns (1, 0) towards (0, 1).
    const DPoint p = *t.Map(DPoint(1, 0));
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
}

TEST(AffineTransform, PrependAppliesOtherFirst)
{
    DAffineTransform t = DAffineTransform::Scaling(2, 3);
    // The order shows in the result: scaling first would give (1 * 2 + 5, 1 * 3 + 7) = (7, 10).
    t.Prepend(DAffineTransform::Translation(5, 7));
    const DPoint p = *t.Map(DPoint(1, 1));
    EXPECT_DOUBLE_EQ(p.x, 12); // (1 + 5) * 2
    EXPECT_DOUBLE_EQ(p.y, 24); // (1 + 7) * 3
}

TEST(AffineTransform, IdentityIsExactAndScaleXMeasuresLength)
{
    DAffineTransform t;
    EXPECT_TRUE(t.IsIdentity());
    // IsIdentity allows no tolerance, so a deviation of 1e-12 is enough to fail it.
    t.m00 = 1 + 1e-12;
    EXPECT_FALSE(t.IsIdentity());
    EXPECT_TRUE(t.IsAffine());
    DAffineTransform r = DAffineTransform::Scaling(3, 3);
    r.Rotate(30);
    // After the turn m00 alone is 3 * cos 30 = 2.598; the length also takes in the sine part:
    // sqrt(6.75 + 2.25) = 3.
    EXPECT_NEAR(r.ScaleX(), 3.0, 1e-12);
}

TEST(ViewRects, FromPointsAndOverlap)
{
    // Two equal points must still give a rectangle that is not empty and contains the point.
    const DRect r = RectFromPoints(DPoint(5, 5), DPoint(5, 5));
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_TRUE(r.Contains(DPoint(5, 5)));
    EXPECT_TRUE(RectsOverlap(DRect(0, 0, 10, 10), DRect(9, 9, 20, 20)));
    // Rectangles that only share the edge x = 10 do not overlap.
    EXPECT_FALSE(RectsOverlap(DRect(0, 0, 10, 10), DRect(10, 0, 20, 10)));
}

TEST(ViewRects, DistanceToSegmentEnds)
{
    // Beyond either end the distance is measured to the end point, a 3-4-5 triangle in the first
    // two rows; between the ends it is the perpendicular distance.
    const DPoint a(0, 0), b(10, 0);
    struct Case
    {
        DPoint p;
        double d;
    } cases[] = {{{-3, 4}, 5}, {{13, 4}, 5}, {{5, 2}, 2}, {{5, -7}, 7}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(DistanceToSegment(a, b, c.p), c.d);
    // A segment of zero length counts as a point, so the projection must not divide by its length.
    EXPECT_DOUBLE_EQ(DistanceToSegment(a, a, DPoint(3, 4)), 5);
}

TEST(ViewRects, RoundingIsHalfAwayFromZero)
{
    EXPECT_EQ(RoundHalfAwayClamped(2.5), 3);
    EXPECT_EQ(RoundHalfAwayClamped(-2.5), -3);
    EXPECT_EQ(RoundHalfAwayClamped(-2.49), -2);
    // Converting a double outside the int range is undefined in C++, so the value has to be
    // clamped before the cast.
    EXPECT_EQ(RoundHalfAwayClamped(1e300), std::numeric_limits<int>::max());
}

TEST(GuideText, DefaultNumberForm)
{
    EXPECT_EQ(GuideLineToText(120.5, 0, 90.f), QStringLiteral("120.5:0:90"));
    // Numbers keep six significant digits and switch to exponent form when large, so 1234567 loses
    // its last digit in the text.
    EXPECT_EQ(GuideLineToText(1234567, 2, -45.f), QStringLiteral("1.23457e+06:2:-45"));
}

TEST(ChannelMasks, ColourModel)
{
    // A model is reported only when its bits are complete and no other model's bits are mixed in.
    // 0x1C gives 2, but 0x0C lacks one bit and gives 0, as does 0x1002, which joins the masks of
    // models 5 and 1. The extra bit 13 does not change the answer.
    struct Case
    {
        unsigned mask;
        int model;
    } cases[] = {
        {0x2, 1}, {0x1C, 2}, {0x1C | (1u << 13), 2}, {0x0C, 0}, {0x1E0, 3}, {0xE00, 4}, {0x1000, 5}, {0x1002, 0},
        {0, 0},   {0x3E, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorModelOfChannelMask(c.mask), c.model) << std::hex << c.mask;
}
