// Decorations: the flag and repaint protocol, shape bounds and geometry,
// hit tests and the dirty areas a moved decoration reports; clip items.
#include "dataview/ClipperItem.h"
#include "dataview/Decoration.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::GPU;

namespace {
// Turns the interleaved x, y floats into pairs so a whole outline compares exactly and in order.
// The tests here call Prepare first and read the vertices afterwards.
std::vector<std::pair<float, float>> vertices(const cDecoShape* s)
{
    std::vector<std::pair<float, float>> v;
    for (int i = 0; i < s->VertexCount(); ++i)
        v.emplace_back(s->Vertices()[2 * i], s->Vertices()[2 * i + 1]);
    return v;
}
// The right and bottom edges are exclusive: the last column is 399 and the last row 299.
const IRect kView(0, 0, 400, 300);
} // namespace

TEST(DecorationProtocol, RepaintOnlyWhenConnectedAndOutsideBatches)
{
    Decoration d;
    QSignalSpy spy(&d, &Decoration::Repaint);
    // The third argument leaves the decoration hidden, so the first SetVisible(true) below is a
    // real change.
    d.Reset(2, 1.0f, false, 3);
    d.AddArea(10, 10, 19, 19, false);
    d.EndBuild();
    EXPECT_EQ(spy.count(), 0); // EndBuild never announces
    EXPECT_FALSE(d.IsDrawable());
    // Connecting and showing together must give one signal, so the count below also proves that
    // SetConnected stays silent here.
    d.SetConnected(true);
    d.SetVisible(true);
    ASSERT_EQ(spy.count(), 1);
    // takeFirst also removes the signal from the spy, so the next count starts again from zero.
    EXPECT_TRUE(spy.takeFirst()[0].toBool()); // visibility: full
    d.SetVisible(true);                       // no change, nothing
    EXPECT_EQ(spy.count(), 0);
    d.BeginUpdate();
    d.SetTransform(DAffineTransform::Translation(5, 5));
    EXPECT_EQ(spy.count(), 0); // inside a batch
    d.EndUpdate();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.takeFirst()[0].toBool()); // never drawn yet: full
    RectList region;
    // Prepare counts as the drawing: after it, the next announcement carries false instead of
    // true.
    d.Prepare(nullptr, region, kView, false, nullptr);
    // Even a batch with no change in it announces once when it ends.
    d.BeginUpdate();
    d.EndUpdate();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.takeFirst()[0].toBool()); // drawn before: its areas
}

TEST(DecorationProtocol, MovedDecorationDirtiesOldAndNewAreas)
{
    Decoration d;
    d.Reset(2, 1.0f, true, 0);
    d.AddArea(10, 10, 19, 19, true);
    d.EndBuild();
    RectList r1;
    ASSERT_TRUE(d.Prepare(nullptr, r1, kView, false, nullptr));
    // [10, 20) widened by one and aligned to 8: [8, 24).
    EXPECT_EQ(r1.BoundingRect(), IRect(8, 8, 24, 24));
    // The square now covers [110, 120) in x, widened to [109, 121) and aligned to [104, 128). Both
    // this and the old [8, 24) must be reported, or the old picture would stay on screen.
    d.SetTransform(DAffineTransform::Translation(100, 0));
    RectList r2;
    ASSERT_TRUE(d.Prepare(nullptr, r2, kView, false, nullptr));
    EXPECT_TRUE(r2.Intersects(IRect(8, 8, 24, 24)));
    EXPECT_TRUE(r2.Intersects(IRect(108, 8, 124, 24)));
    // Hiding still needs one more repaint: the first Prepare returns true and reports the area
    // last drawn, the second has nothing left to clear and returns false.
    d.SetVisible(false);
    RectList r3, r4;
    EXPECT_TRUE(d.Prepare(nullptr, r3, kView, false, nullptr));
    EXPECT_EQ(r3.BoundingRect(), IRect(104, 8, 128, 24));
    EXPECT_FALSE(d.Prepare(nullptr, r4, kView, false, nullptr));
    EXPECT_TRUE(r4.IsEmpty());
}

TEST(DecorationShapes, AreaOutlineRunsAlongItsFirstAndLastPixels)
{
    // The corners are transformed with exclusive ends (10 and 20), then pulled back onto the last
    // pixels according to the edge directions. At 90 degrees (x, y) becomes (-y, x), so c2 at (20,
    // 20) lands on (-20, 20) and moves left to (-21, 20).
    struct Case
    {
        double angle;
        std::vector<std::pair<float, float>> v;
    } cases[] = {
        {0, {{10, 10}, {19, 10}, {19, 19}, {10, 19}, {10, 10}}},
        // Under a quarter turn the first edge points down (90 degrees): c0
        // moves up, c2 left, c3 left and up, c1 stays.
        {90, {{-10, 9}, {-10, 20}, {-21, 20}, {-21, 9}, {-10, 9}}},
    };
    for (const Case& c : cases) {
        Decoration d;
        d.Reset(2, 1.0f, true, 0);
        d.AddArea(10, 10, 19, 19, false);
        d.EndBuild();
        EXPECT_EQ(d.GetBounds(), DRect(10, 10, 20, 20));
        DAffineTransform t;
        t.Rotate(c.angle);
        d.SetTransform(t);
        RectList r;
        // The view reaches into negative coordinates because the quarter turn puts the square at x
        // -21 to -10, outside kView.
        d.Prepare(nullptr, r, IRect(-400, -400, 400, 400), false, nullptr);
        EXPECT_EQ(vertices(d.Shape(0)), c.v) << c.angle;
    }
}

TEST(DecorationShapes, PieResolutionAndClosing)
{
    // The segment count grows with the radius between limits: 0.1 still gets 6, while 600 and 6000
    // both get 250. Radius 150 gives 125 segments, hence 126 vertices.
    struct Case
    {
        double radius;
        int segments;
    } cases[] = {{0.1, 6}, {600, 250}, {6000, 250}, {150, 125}};
    for (const Case& c : cases) {
        Decoration d;
        d.Reset(2, 1.0f, true, 0);
        d.AddPie(DPoint(0, 0), c.radius, 1.0, 0, 2 * M_PI, 0);
        d.EndBuild();
        RectList r;
        // Wide enough to hold the largest pie, of radius 6000, completely.
        d.Prepare(nullptr, r, IRect(-7000, -7000, 7000, 7000), false, nullptr);
        // n segments: n + 1 rim points; a full circle ends on its start, so
        // no closing vertex is added.
        EXPECT_EQ(d.Shape(0)->VertexCount(), c.segments + 1) << c.radius;
    }
    Decoration half;
    half.Reset(2, 1.0f, true, 0);
    // Half a turn does not end on its starting point, so equal first and last vertices need an
    // added closing vertex.
    half.AddPie(DPoint(0, 0), 100, 1.0, 0, M_PI, 0);
    half.EndBuild();
    RectList r;
    half.Prepare(nullptr, r, IRect(-500, -500, 500, 500), false, nullptr);
    const auto v = vertices(half.Shape(0));
    EXPECT_EQ(v.back(), v.front()); // closed back to the start
}

TEST(DecorationShapes, DotsOutsideTheViewAreDropped)
{
    Decoration d;
    d.Reset(2, 1.0f, true, 0);
    // Dots are rounded to whole pixels before the view test: 399.4 becomes 399 and stays, 399.6
    // becomes 400 and drops out. Row 299 is the last one inside.
    const DPoint pts[] = {{5, 5}, {-3, 4}, {399.4, 10}, {399.6, 10}, {100, 299}};
    d.AddDots(pts, 5);
    d.EndBuild();
    RectList r;
    d.Prepare(nullptr, r, kView, false, nullptr);
    EXPECT_EQ(vertices(d.Shape(0)), (std::vector<std::pair<float, float>>{{5, 5}, {399, 10}, {100, 299}}));
}

TEST(DecorationHitTest, OnlyNegativeIdsAndByMode)
{
    Decoration d;
    d.Reset(2, 1.0f, true, 0);
    d.AddArea(10, 10, 109, 59, false, true, -1);
    d.AddLine(200, 200, 300, 200, true, 5); // positive id: never hit
    d.AddLine(200, 220, 300, 220, true, -2);
    d.EndBuild();
    struct Case
    {
        DPoint p;
        // Mode 0 accepts a point inside the area, mode 1 wants it near the outline. (50, 30) is 20
        // pixels from the nearest edge and misses in mode 1, (12, 30) is 2 pixels away and hits.
        int mode;
        std::vector<int> ids;
    } cases[] = {
        {{50, 30}, 0, {-1}},                        // inside, mode 0
        {{50, 30}, 1, {}},                          // inside but far from the outline
        {{12, 30}, 1, {-1}},                        // near the left edge
        {{250, 200}, 1, {}},                        // on the positive-id line
        {{250, 221}, 1, {-2}}, {{250, 222}, 1, {}}, // outside the line's bounds (half a width around it)
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.HitTest(c.p, c.mode), c.ids) << c.p.x << "," << c.p.y << " mode " << c.mode;
}

TEST(DecorationSetters, TypedSettersIgnoreOtherKinds)
{
    Decoration d;
    d.Reset(2, 1.0f, true, 0);
    const DPoint pts[] = {{1, 1}, {2, 2}};
    d.AddDots(pts, 2, true, 7);
    d.EndBuild();
    const DPoint other[] = {{50, 50}, {60, 60}};
    // Id 7 exists, but the setter must match the kind as well; otherwise it would write line
    // points into a dots shape.
    d.SetLinesPoints(7, other, 2); // a dots shape: nothing
    EXPECT_EQ(static_cast<cShapeDots*>(d.Shape(0))->points[0], DPoint(1, 1));
    // Id 0 marks a shape without an id and matches nothing, whereas the 0 in Shape(0) is an index.
    d.SetShapeColor(0, Qt::red); // id 0: nothing
    EXPECT_EQ(d.Shape(0)->color, QColor(Qt::black));
    EXPECT_EQ(d.FindShape(0, 0), nullptr);
    EXPECT_EQ(d.FindShape(cDecoShape::kLine, 7), nullptr);
    EXPECT_NE(d.FindShape(cDecoShape::kDots, 7), nullptr);
}

TEST(DecorationClipper, DestroyedClipperIsDetached)
{
    Decoration d;
    d.Reset(2, 1.0f, true, 0);
    d.EndBuild();
    // The clipper lives on the heap so that it can die before the decoration, which does not own
    // it. The decoration must then return null, not a dangling pointer.
    auto c = std::make_unique<ClipperItem>();
    d.SetClipper(c.get());
    EXPECT_EQ(d.GetClipper(), c.get());
    c.reset();
    EXPECT_EQ(d.GetClipper(), nullptr);
}

TEST(ClipItems, RegionsAndProjection)
{
    ClipperItem empty;
    IRect box(1, 2, 3, 4);
    // A clipper with no shapes leaves the region as it was.
    empty.ExtendRegion(box, IRect(0, 0, 50, 50));
    EXPECT_EQ(box, IRect(1, 2, 3, 4));

    ClipperItem aligned;
    aligned.Reset(true);
    aligned.AddRect(10, 20, 109, 219);
    aligned.AddRect(5, 5, 4, 4); // empty: skipped by Update
    // The spy starts after the rectangles are added, so the one signal counted comes from Update.
    QSignalSpy spy(&aligned, &ClipperItem::Invalidate);
    aligned.Update();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(aligned.GetBounds(), DRect(10, 20, 110, 220));
    IRect r;
    // An aligned clipper adds its own bounds, rounded outwards to multiples of 8: 10 to 8, 20 to
    // 16, 110 to 112 and 220 to 224. The rectangle passed in plays no part.
    aligned.ExtendRegion(r, IRect(0, 0, 1, 1));
    EXPECT_EQ(r, IRect(8, 16, 112, 224));

    ClipperItem plain;
    plain.Reset(false);
    plain.AddRect(10, 20, 109, 219);
    plain.Update();
    IRect grown(0, 0, 5, 5);
    // Without alignment the passed rectangle is united with the region instead of the clipper's
    // bounds, which would have reached down to 220.
    plain.ExtendRegion(grown, IRect(100, 100, 200, 150));
    EXPECT_EQ(grown, IRect(0, 0, 200, 150));

    ClipperItem moved;
    moved.Reset(false);
    moved.AddRect(0, 0, 9, 19);
    moved.Update();
    moved.SetTransform(DAffineTransform::Translation(5, 7));
    IRect any;
    // The points are read after this call and must already follow the transform, although Update
    // ran before it was set.
    moved.ExtendRegion(any, IRect(0, 0, 1, 1));
    const IPoint* p = static_cast<cClipShapeArea*>(moved.Shape(0))->Points();
    // Inclusive ends 9 and 19 become exclusive 10 and 20, then move by (5, 7) to 15 and 27. The
    // fifth point repeats the first to close the outline.
    const IPoint expect[5] = {{5, 7}, {15, 7}, {15, 27}, {5, 27}, {5, 7}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p[i], expect[i]) << i;
}
