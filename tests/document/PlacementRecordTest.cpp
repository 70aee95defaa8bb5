// The placement record: matrices from rotation, scale, shear and
// perspective about the pivot, the bounding box starting at the origin, and
// agreement with the matrix decomposition that transformed objects use to
// store their new parameters.
#include "document/DocumentData.h"
#include "document/LayerTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

RectD Mapped(const XFormUtils::Transform& t) { return MapRect(t.matrix, RectD(0, 0, t.width, t.height)); }

void ExpectMatrixNear(const ProjectiveMatrix& a, const ProjectiveMatrix& b, double tol)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a.at(r, c), b.at(r, c), tol) << r << "," << c;
}

} // namespace

TEST(PlacementRecord, NeutralRecordIsATranslationToTheOrigin)
{
    XFormUtils::Transform t;
    XFormUtils::TransformSetRect(XFormUtils::TransformReset(t), 10, 20, 100, 50);
    EXPECT_EQ(t.matrix, ProjectiveMatrix::Translation(10, 20));
    EXPECT_EQ(t.inverse, ProjectiveMatrix::Translation(-10, -20));
    EXPECT_EQ(t.pivotX, 50);
    EXPECT_EQ(t.pivotY, 25);
    EXPECT_EQ(t.translateX, 60); // the pivot lands at origin + pivot
    EXPECT_EQ(t.translateY, 45);

    // Without size there is no placement offset: the translation is the origin.
    XFormUtils::Transform flat;
    flat.angle = 30;
    XFormUtils::TransformSetRect(flat, 7, 9, 0, 40);
    EXPECT_EQ(flat.translateX, 7);
    EXPECT_EQ(flat.translateY, 9);
}

TEST(PlacementRecord, TransformedBoxStartsAtTheOrigin)
{
    struct Case
    {
        const char* what;
        XFormUtils::TransformParams p;
        double w, h;
        RectD box; // expected bounding box of the transformed item at origin (0, 0)
    };
    XFormUtils::TransformParams quarter;
    quarter.angle = 90;
    XFormUtils::TransformParams twice;
    twice.scaleX = 2;
    twice.scaleY = 0.5;
    XFormUtils::TransformParams sheared;
    sheared.shearX = 0.5; // x gains half of y
    const Case cases[] = {
        {"quarter turn", quarter, 100, 50, RectD(0, 0, 50, 100)},
        {"scale", twice, 100, 50, RectD(0, 0, 200, 25)},
        {"shear", sheared, 100, 50, RectD(0, 0, 125, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XFormUtils::Transform t;
        XFormUtils::SetParams(t, c.p);
        XFormUtils::TransformSetRect(t, 0, 0, c.w, c.h);
        const RectD r = Mapped(t);
        EXPECT_NEAR(r.x1, c.box.x1, 1e-9);
        EXPECT_NEAR(r.y1, c.box.y1, 1e-9);
        EXPECT_NEAR(r.x2, c.box.x2, 1e-9);
        EXPECT_NEAR(r.y2, c.box.y2, 1e-9);
        // Moved to another origin, the box moves along.
        XFormUtils::TransformSetRect(t, 13.5, -4, c.w, c.h);
        const RectD moved = Mapped(t);
        EXPECT_NEAR(moved.x1, 13.5, 1e-9);
        EXPECT_NEAR(moved.y1, -4, 1e-9);
        ProjectiveMatrix round = t.matrix;
        round.PreMultiply(t.inverse);
        ExpectMatrixNear(round, ProjectiveMatrix(), 1e-12);
    }
}

TEST(PlacementRecord, NeutralityAndDelta)
{
    XFormUtils::TransformParams p;
    p.angle = 0.0000005f;
    EXPECT_TRUE(XFormUtils::IsNeutral(p));
    p.angle = 0.00001f;
    EXPECT_FALSE(XFormUtils::IsNeutral(p));

    XFormUtils::TransformParams a;
    a.angle = 12, a.scaleX = 2, a.scaleY = 3, a.shearX = 0.1, a.perspectiveY = 0.001;
    const XFormUtils::TransformParams self = XFormUtils::TransformDelta(a, a);
    EXPECT_TRUE(XFormUtils::IsNeutral(self));
    XFormUtils::TransformParams b = a;
    b.angle = 20, b.scaleX = 3;
    const XFormUtils::TransformParams d = XFormUtils::TransformDelta(a, b);
    EXPECT_FLOAT_EQ(d.angle, 8);
    EXPECT_DOUBLE_EQ(d.scaleX, 1.5);
    EXPECT_DOUBLE_EQ(d.scaleY, 1);
}

// A transformed smart object or path stores parameters split off its new
// matrix and is later placed again from them: the record rebuilt from the
// split parameters must map exactly as the matrix did.
TEST(PlacementRecord, DecomposedParametersRebuildTheSameMatrix)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> angle(-170, 170), scale(0.3, 3), shear(-0.6, 0.6);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        XFormUtils::Transform t;
        t.angle = float(angle(rng));
        t.scaleX = scale(rng) * (i % 5 == 0 ? -1 : 1); // mirrored now and then
        t.scaleY = scale(rng);
        t.shearX = i % 2 ? shear(rng) : 0;
        XFormUtils::TransformSetRect(t, 31.25, -12, 80, 45);

        TransformParts parts;
        const ProjectiveMatrix pivoted =
            ProjectiveMatrix::Multiply(ProjectiveMatrix::Translation(t.pivotX, t.pivotY), t.matrix);
        ASSERT_TRUE(DocumentData::DecomposeTransform(pivoted, parts));
        XFormUtils::Transform again;
        again.angle = float(parts.angle);
        again.scaleX = parts.sx, again.scaleY = parts.sy;
        again.shearX = parts.k1, again.shearY = parts.k2;
        again.perspectiveX = parts.px, again.perspectiveY = parts.py;
        XFormUtils::TransformSetRect(again, 31.25, -12, 80, 45);
        // The angle is stored in single precision: allow for it.
        ExpectMatrixNear(again.matrix, t.matrix, 1e-5);
    }
}
