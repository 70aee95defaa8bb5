// The active-path overlay: anchors, handle rectangles, reuse of handle
// shapes, selection validity, and the workspace driving it.
#include "FakeView.h"
#include "document/DocumentPaths.h"
#include "document/PathOverlay.h"
#include "document/compose/ComposeTestUtil.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using Zorpa::DataStorage::VPath;
using Zorpa::DataStorage::VPaths;

namespace {

// Builds paths of a few known points and checks the overlay against positions worked out by hand.
// Points are numbered with control points included, so the path made here has points 0 to 3, of
// which 0 and 3 are anchors. Most tests drive a PathOverlay directly, setting the scale and then
// the paths, selection and matrix. The last one goes through a WorkSpace bound to a FakeView,
// where the paths come from the document.
VPath::ptr_t MoveAndCubic()
{
    VPath::ptr_t p(new VPath);
    p->MoveTo(10, 20);
    p->CubicTo(QPointF(15, 20), QPointF(20, 25), QPointF(30, 40));
    return p;
}

// Makes n points, the i-th at (x0 + 10i, 5i): three points from 100 are (100, 0), (110, 5) and
// (120, 10).
VPath::ptr_t Polyline(int n, double x0 = 0)
{
    VPath::ptr_t p(new VPath);
    p->MoveTo(x0, 0);
    for (int i = 1; i < n; ++i)
        p->LineTo(x0 + i * 10, i * 5);
    return p;
}

VPaths::ptr_t SetOf(std::initializer_list<VPath::ptr_t> paths)
{
    VPaths::ptr_t s(new VPaths);
    for (const auto& p : paths)
        s->Paths().push_back(p);
    return s;
}

// Keys are path indexes and values are point indexes; -1 stands for all on either side. With
// noControl set, naming a control point makes the selection invalid.
PathSelection Sel(std::map<int32_t, std::set<int32_t>> points, bool noControl = true)
{
    PathSelection s;
    s.points = std::move(points);
    s.noControlPoints = noControl;
    return s;
}

TEST(PathOverlay, AnchorsSkipControlPoints)
{
    EXPECT_EQ(AnchorIndexes(*MoveAndCubic()), (std::vector<int>{0, 3}));
    EXPECT_EQ(AnchorIndexes(*Polyline(3)), (std::vector<int>{0, 1, 2}));
    VPath mixed;
    mixed.MoveTo(0, 0);
    mixed.LineTo(1, 1);
    mixed.CubicTo(QPointF(2, 2), QPointF(3, 3), QPointF(4, 4));
    mixed.LineTo(5, 5);
    // The cubic takes indexes 2, 3 and 4; 2 and 3 are its control points, so only its end, 4, is
    // listed.
    EXPECT_EQ(AnchorIndexes(mixed), (std::vector<int>{0, 1, 4, 5}));
}

TEST(PathOverlay, SelectionValidityTable)
{
    // Two paths of four points each: valid path indexes are 0 and 1, valid points 0 to 3, and in
    // path 1 the points 1 and 2 are controls.
    const VPaths::ptr_t set = SetOf({Polyline(4), MoveAndCubic()});
    struct Case
    {
        PathSelection sel;
        bool valid;
        const char* what;
    };
    // With path -1 only an empty set or -1 is accepted, because a named point needs a named path.
    // The last row has three entries for two paths.
    const Case cases[] = {
        {Sel({}), true, "empty"},
        {Sel({{-1, {-1}}}), true, "every point of every path"},
        {Sel({{-1, {}}}), true, "every path, empty set"},
        {Sel({{-1, {2}}}), false, "every path with a named point"},
        {Sel({{0, {0, 3}}}), true, "points inside"},
        {Sel({{0, {5}}}), false, "point 5 of four"},
        {Sel({{0, {4}}}), false, "point 4 of four"},
        {Sel({{0, {-1}}}), true, "every point of one path"},
        {Sel({{2, {0}}}), false, "path index past the set"},
        {Sel({{1, {1}}}), false, "first control point"},
        {Sel({{1, {2}}}), false, "second control point"},
        {Sel({{1, {3}}}), true, "cubic end"},
        {Sel({{1, {1, 2}}}, false), true, "control points allowed"},
        {Sel({{0, {0}}, {1, {0}}, {5, {0}}}), false, "more entries than paths"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sel.IsValidFor(set.get()), c.valid) << c.what;
}

TEST(PathOverlay, HandleRectanglesFollowScaleAndTransform)
{
    PathOverlay o;
    o.Rescale(1.5);
    // The offset sits in the last row of the matrix, so a point is scaled first and then moved.
    const ProjectiveMatrix m(2, 0, 0, 0, 2, 0, 5, 7, 1); // scale 2, move (5, 7)
    o.Set(SetOf({MoveAndCubic()}), Sel({{0, {3}}}), m, false);
    EXPECT_TRUE(o.Outline().Visible());
    EXPECT_TRUE(o.Handles().Visible());
    ASSERT_EQ(o.HandleCount(), 2u);
    // A handle measures 7 at scale 1, so 7 * 1.5 here.
    const double size = 10.5;
    // Anchor 0 (10, 20) -> (25, 47), not selected: white inside, black edge.
    const OverlayShape* in0 = o.Handles().Shape(1);
    const OverlayShape* out0 = o.Handles().Shape(2);
    ASSERT_TRUE(in0 && out0);
    // The handle is centred on its anchor: 25 - 5.25 = 19.75 and 47 - 5.25 = 41.75.
    const double x = 25 - size / 2, y = 47 - size / 2;
    EXPECT_DOUBLE_EQ(in0->x1, x + 1);
    EXPECT_DOUBLE_EQ(in0->y1, y + 1);
    // The inside begins one unit in and is 3 smaller than the handle, 20.75 to 28.25. The edge is
    // 1 smaller, 19.75 to 29.25, leaving one unit around the inside.
    EXPECT_DOUBLE_EQ(in0->x2 - in0->x1, 7.5);
    EXPECT_DOUBLE_EQ(out0->x1, x);
    EXPECT_DOUBLE_EQ(out0->x2 - out0->x1, 9.5);
    EXPECT_DOUBLE_EQ(out0->y2 - out0->y1, 9.5);
    EXPECT_TRUE(in0->filled);
    EXPECT_FALSE(out0->filled);
    EXPECT_EQ(in0->color, QColor(Qt::white));
    EXPECT_EQ(out0->color, QColor(Qt::black));
    // Anchor 3 (30, 40) -> (65, 87), selected: overlay colour.
    const OverlayShape* in1 = o.Handles().Shape(3);
    ASSERT_TRUE(in1);
    EXPECT_EQ(in1->color, PathOverlay::OverlayColor());
    EXPECT_EQ(o.Handles().Shape(4)->color, PathOverlay::OverlayColor());
    EXPECT_DOUBLE_EQ(in1->x1, 65 - size / 2 + 1);
    EXPECT_DOUBLE_EQ(in1->y1, 87 - size / 2 + 1);
}

TEST(PathOverlay, FewerAnchorsLeaveSurplusShapesDrawingNothing)
{
    PathOverlay o;
    o.Rescale(1);
    const VPaths::ptr_t set = SetOf({Polyline(5), Polyline(3, 100)});
    o.Set(set, Sel({{-1, {-1}}}), ProjectiveMatrix(), false);
    // Five and three anchors make 8 handles, and two shapes for each make 16.
    EXPECT_EQ(o.HandleCount(), 8u);
    EXPECT_EQ(o.Handles().Shapes().size(), 16u);
    for (const auto& [id, s] : o.Handles().Shapes())
        EXPECT_EQ(s.color, PathOverlay::OverlayColor()) << id; // -1: every anchor selected
    // An entry for path 1 alone limits the handles to that path, and its empty set selects none of
    // its points.
    o.Set(set, Sel({{1, {}}}), ProjectiveMatrix(), false);
    EXPECT_EQ(o.HandleCount(), 3u);
    ASSERT_EQ(o.Handles().Shapes().size(), 16u);
    // Three handles use ids 1 to 6. The other ten shapes stay in the list, with x2 and y2 below x1
    // and y1 so that the rectangle is empty.
    for (int id = 7; id <= 16; ++id) {
        const OverlayShape* s = o.Handles().Shape(id);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->x1, 0);
        EXPECT_EQ(s->y1, 0);
        EXPECT_EQ(s->x2, -1);
        EXPECT_EQ(s->y2, -1);
    }
    EXPECT_EQ(o.Handles().Shape(1)->color, QColor(Qt::white)); // empty set selects nothing
    // No paths: both hidden.
    o.Set(VPaths::ptr_t(), PathSelection(), std::nullopt, false);
    EXPECT_FALSE(o.Outline().Visible());
    EXPECT_FALSE(o.Handles().Visible());
}

TEST(PathOverlay, RescaleBelowTheToleranceDoesNothing)
{
    PathOverlay o;
    o.Handles().SetConnected(true);
    o.Rescale(1.0);
    o.Set(SetOf({Polyline(2)}), Sel({{0, {0}}}), ProjectiveMatrix(), false);
    const double w = o.Handles().Shape(2)->x2 - o.Handles().Shape(2)->x1;
    o.Rescale(1.0 + 1e-7);
    // Exact equality is meant: the tiny change must not be stored, or many small ones could add up
    // unnoticed.
    EXPECT_EQ(o.Scale(), 1.0);
    o.Rescale(2.0);
    EXPECT_EQ(o.Scale(), 2.0);
    // Rescale alone resizes the handles that exist, without another Set: the edge goes from 7 - 1
    // = 6 to 14 - 1 = 13.
    EXPECT_DOUBLE_EQ(o.Handles().Shape(2)->x2 - o.Handles().Shape(2)->x1, 2 * 7.0 - 1);
    EXPECT_DOUBLE_EQ(w, 6.0);
}

TEST(PathOverlay, WorkSpaceShowsTheActiveDocumentPathAndEmptiesBadSelections)
{
    DocumentData::ptr_t doc = ComposeTest::NewDocument(64, 64);
    DocPath::ptr_t path(new DocPath);
    path->DataForWrite()->paths = SetOf({Polyline(4)});
    const int32_t id = doc->AddPath(DocumentData::PathPtr(path.get()), false, 0, 0);
    ASSERT_GT(id, 0);
    WorkSpaceTest::FakeView view; // outlives the workspace bound to it
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.BindView(&view);
    ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    ActiveLayers a = ws.Active();
    a.activePath = id;
    a.layerSets = {{0, {9}}}; // point 9 of four: emptied
    ws.SetActiveLayers(a);
    ws.UpdatePathOverlay(false);
    ASSERT_TRUE(ws.Overlay().Paths());
    // Compares addresses: the overlay must use the document's own path set, not a copy with equal
    // points.
    EXPECT_EQ(ws.Overlay().Paths().get(), ws.Document()->FindPath(id)->Data()->paths.get());
    // The invalid selection is cleared in the workspace itself, while the path stays active and
    // its outline visible.
    EXPECT_TRUE(ws.Active().layerSets.empty());
    EXPECT_TRUE(ws.Overlay().Outline().Visible());
    // No active path: the overlay empties.
    a.activePath = 0;
    a.layerSets.clear();
    ws.SetActiveLayers(a);
    ws.UpdatePathOverlay(true);
    EXPECT_FALSE(ws.Overlay().Paths());
    EXPECT_FALSE(ws.Overlay().Outline().Visible());
    // Without a base image nothing is touched.
    a.activePath = id;
    // The path is active again and its selection valid, so only the missing image size can keep
    // the overlay empty. It was emptied in the step before, which is why Paths must still be null.
    ws.SetActiveLayers(a);
    view.baseSize = QSize();
    ws.UpdatePathOverlay(false);
    EXPECT_FALSE(ws.Overlay().Paths());
}

} // namespace
