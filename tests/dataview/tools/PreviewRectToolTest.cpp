// The preview rectangle: dragging inside the image, centring by double
// click, what is announced and when, and the corner marks.
#include "ToolWindow.h"

#include "dataview/Navigator.h"
#include "dataview/tools/PreviewRectTool.h"
#include "common/ViewToolInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>

using namespace Zorpa;
using namespace Zorpa::DataView;
using Zorpa::GPU::cDecoShape;

namespace {

bool Press(PreviewRectTool& t, IPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    bool h = false;
    h = ViewToolInput::Press(t, p, b, Qt::NoModifier, b);
    return h;
}
void Move(PreviewRectTool& t, IPoint p) { ViewToolInput::Move(t, p, Qt::LeftButton, Qt::NoModifier); }
bool Release(PreviewRectTool& t, IPoint p)
{
    bool h = false;
    h = ViewToolInput::Release(t, p, Qt::NoButton, Qt::NoModifier, Qt::LeftButton);
    return h;
}
bool DblClick(PreviewRectTool& t, IPoint p)
{
    bool h = false;
    h = ViewToolInput::DoubleClick(t, p, Qt::LeftButton, Qt::NoModifier, Qt::LeftButton);
    return h;
}

} // namespace

TEST(PreviewRectTool, DragKeepsTheRectangleInsideTheImage)
{
    ToolTest::ToolWindow w(400, 300);
    PreviewRectTool tool;
    w.window->SetTool(&tool);
    tool.SetRect(IRect(10, 10, 110, 60));
    QSignalSpy spy(&tool, &PreviewRectTool::effectRectChanged);

    // Outside the rectangle: not handled, so the view may pan.
    EXPECT_FALSE(Press(tool, w.View(200.25, 200.25)));
    Release(tool, w.View(200.25, 200.25));

    // Less than the start-drag distance: nothing moves, nothing is said.
    const IPoint start = w.View(50.25, 30.25);
    EXPECT_TRUE(Press(tool, start));
    Move(tool, IPoint(start.x + 1, start.y));
    EXPECT_TRUE(Release(tool, IPoint(start.x + 1, start.y)));
    EXPECT_EQ(spy.size(), 0);
    EXPECT_EQ(tool.GetRect(), IRect(10, 10, 110, 60));

    // Dragging by (-30, 0) stops at the left edge.
    Press(tool, start);
    Move(tool, IPoint(start.x - 30, start.y));
    Release(tool, IPoint(start.x - 30, start.y));
    EXPECT_EQ(tool.GetRect(), IRect(0, 10, 100, 60));
    ASSERT_EQ(spy.size(), 1);
    const QRect announced = spy[0][0].toRect();
    EXPECT_EQ(announced.left(), 0);
    EXPECT_EQ(announced.right(), 99);
    EXPECT_EQ(announced.bottom(), 59);

    // Far to the right and down: stops at the right and bottom edges.
    const IPoint s2 = w.View(20.25, 20.25);
    Press(tool, s2);
    Move(tool, IPoint(s2.x + 1000, s2.y + 1000));
    Release(tool, IPoint(s2.x + 1000, s2.y + 1000));
    EXPECT_EQ(tool.GetRect(), IRect(300, 250, 400, 300));
    EXPECT_EQ(spy.size(), 2);
}

TEST(PreviewRectTool, DoubleClickCentresOutsideOnly)
{
    ToolTest::ToolWindow w(400, 300);
    PreviewRectTool tool;
    w.window->SetTool(&tool);
    tool.SetRect(IRect(0, 0, 100, 50));
    QSignalSpy spy(&tool, &PreviewRectTool::effectRectChanged);
    DblClick(tool, w.View(20.25, 20.25)); // inside: nothing
    EXPECT_EQ(tool.GetRect(), IRect(0, 0, 100, 50));
    EXPECT_EQ(spy.size(), 0);
    Release(tool, w.View(20.25, 20.25));
    EXPECT_TRUE(DblClick(tool, w.View(200.25, 100.25)));
    EXPECT_EQ(tool.GetRect(), IRect(150, 75, 250, 125));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toRect(), QRect(150, 75, 100, 50));
    Release(tool, w.View(200.25, 100.25));
    // Near a corner: the keep-inside shift applies.
    DblClick(tool, w.View(395.25, 5.25));
    EXPECT_EQ(tool.GetRect(), IRect(300, 0, 400, 50));
}

TEST(PreviewRectTool, SetRectShowsHidesAndNeverAnnounces)
{
    ToolTest::ToolWindow w(400, 300);
    PreviewRectTool tool;
    w.window->SetTool(&tool);
    QSignalSpy spy(&tool, &PreviewRectTool::effectRectChanged);
    tool.SetRect(IRect(5, 5, 100, 100));
    EXPECT_TRUE(tool.Frame().IsVisible());
    tool.SetRect(IRect());
    EXPECT_FALSE(tool.Frame().IsVisible());
    EXPECT_EQ(tool.GetRect(), IRect(5, 5, 100, 100)); // kept
    tool.SetEnabled(false);
    tool.SetRect(IRect(5, 5, 100, 100));
    EXPECT_FALSE(tool.Frame().IsVisible());
    // Disabled: handlers ignore the mouse.
    EXPECT_FALSE(Press(tool, w.View(50.25, 50.25)));
    tool.SetEnabled(true, true); // forgetting only applies on disabling
    EXPECT_EQ(spy.size(), 0);
}

TEST(PreviewRectTool, CornerMarksNeedRoom)
{
    ToolTest::ToolWindow w(400, 300);
    PreviewRectTool tool;
    w.window->SetTool(&tool);
    auto marks = [&] {
        const auto* s = tool.Frame().FindShape(cDecoShape::kLines, 3);
        return s ? static_cast<const Zorpa::GPU::cShapeLines*>(s)->points.size() : size_t(0);
    };
    tool.SetRect(IRect(0, 0, 60, 60)); // marks 9 pixels long at zoom 1
    EXPECT_EQ(marks(), 0u);
    tool.SetRect(IRect(0, 0, 100, 100)); // 15 pixels
    EXPECT_EQ(marks(), 16u);
    DPoint pts[16];
    PreviewRectTool::CornerMarks(100, 50, pts);
    EXPECT_EQ(pts[0].x, -2);
    EXPECT_EQ(pts[0].y, 7.5);
    EXPECT_EQ(pts[5].x, 101);
    EXPECT_EQ(pts[9].y, 51);
    EXPECT_EQ(pts[15].y, 42.5);
}

TEST(PreviewRectTool, NavigatorShowsTheFrameAtItsScale)
{
    ToolTest::ToolWindow w(400, 300);
    Navigator nav;
    nav.resize(220, 200);
    nav.show();
    QApplication::processEvents();
    w.window->SetNavigator(&nav);
    PreviewRectTool tool;
    w.window->SetTool(&tool);
    ASSERT_EQ(tool.GetNavigator(), &nav);
    GPU::FastViewport* nv = nav.GetViewport();
    ASSERT_TRUE(nv);
    EXPECT_TRUE(nv->IsConnected(&tool.NavFrame()));
    tool.SetRect(IRect(100, 50, 200, 150));
    // The frame's corner sits at the navigator's view of image (100, 50).
    const DPoint want = nv->ImageToView(DPoint(100, 50));
    DPoint got;
    ASSERT_TRUE(tool.NavFrame().GetTransform().Map(DPoint(0, 0), got));
    EXPECT_NEAR(got.x, want.x, 1e-6);
    EXPECT_NEAR(got.y, want.y, 1e-6);
    w.window->SetTool(nullptr);
    EXPECT_FALSE(nv->IsConnected(&tool.NavFrame()));
    w.window->SetNavigator(nullptr);
}
