// The overlay transform tool: hit zones and grab offsets, moving, rotating
// in five-degree steps, scaling with mirroring, and what it reports.
#include "ToolWindow.h"

#include "dataview/Guides.h"
#include "dataview/tools/TransformTool.h"
#include "common/ViewToolInput.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::DataView;

namespace {

struct Fixture
{
    ToolTest::ToolWindow w{400, 300, 1.0};
    GPU::Decoration overlay;
    TransformTool tool;
    QSignalSpy changed{&tool, &TransformTool::transformChanged};
    QSignalSpy keys{&tool, &TransformTool::mouseKeyPressed};

    Fixture(int ow = 12, int oh = 30)
    {
        overlay.Reset(2, 1.0f, true, 3);
        overlay.AddArea(0, 0, ow - 1, oh - 1, true, true, 1);
        overlay.EndBuild();
        w.Viewport()->ConnectDecoration(&overlay);
        w.window->SetTool(&tool);
        tool.SetTarget(&overlay, ISize(ow, oh), DPoint(100, 100), 0, DPoint(1, 1));
        tool.SetActive(true);
    }
    ~Fixture()
    {
        w.window->SetTool(nullptr);
        w.Viewport()->DisconnectDecoration(&overlay);
    }
    // The viewport point of an overlay point under the current placement.
    DPoint View(double x, double y) const
    {
        DPoint out;
        tool.PlacementFor(w.Viewport()).Map(DPoint(x, y), out);
        return out;
    }
    IPoint IView(double x, double y) const
    {
        const DPoint p = View(x, y);
        return IPoint(RoundHalfAwayClamped(p.x), RoundHalfAwayClamped(p.y));
    }
    void Drag(IPoint a, IPoint b, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ViewToolInput::Press(tool, a, Qt::LeftButton, m, Qt::LeftButton);
        ViewToolInput::Move(tool, b, Qt::LeftButton, m);
        ViewToolInput::Release(tool, b, Qt::NoButton, m, Qt::LeftButton);
    }
};

} // namespace

TEST(TransformTool, HitZonesOfASmallOverlay)
{
    Fixture f; // 12 x 30 at zoom 1: t = 4
    struct Case
    {
        double x, y;
        int zone;
    };
    const Case cases[] = {
        {6, 20, TransformTool::kMove},
        {6, 15, 0xE3},        // the middle right handle's box reaches 8 before it
        {12 + 3.9, 15, 0xE3}, // middle right handle reaches 4 after it
        {-7.9, 15, 0xD3},     // and 8 before it
        {-9, 15, 0xD3},       // beyond the handle box: the left edge band... see below
        {6, 2, 0x73},         // top edge band
        {50, 15, TransformTool::kRotate},
        {-0.5, -0.5, 0x53}, // top left handle
        {12.5, 30.5, 0xA3}, // bottom right handle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        f.tool.HitTest(DPoint(-1000, -1000)); // reset to rotate
        f.tool.HitTest(f.View(c.x, c.y));
        if (c.x == -9) {
            // 9 before the handle and outside the 5-pixel band: rotate.
            EXPECT_EQ(f.tool.GetZone(), TransformTool::kRotate);
            continue;
        }
        EXPECT_EQ(f.tool.GetZone(), c.zone);
    }
    // The grab offset leads to the nearest border point.
    f.tool.HitTest(f.View(15, 15));
    EXPECT_NEAR(f.tool.GrabOffset().x, -3, 1e-9);
    EXPECT_NEAR(f.tool.GrabOffset().y, 0, 1e-9);
}

TEST(TransformTool, MoveAndNothingChangedReportsOnlyTheKeys)
{
    Fixture f;
    const IPoint a = f.IView(6, 20);
    f.Drag(a, a);
    EXPECT_EQ(f.changed.size(), 0);
    ASSERT_EQ(f.keys.size(), 2);
    EXPECT_FALSE(f.keys[1][1].toBool());
    f.Drag(a, IPoint(a.x + 20, a.y - 7));
    ASSERT_EQ(f.changed.size(), 1);
    const QPointF off = f.changed[0][1].toPointF();
    EXPECT_NEAR(off.x(), 120, 1e-9);
    EXPECT_NEAR(off.y(), 93, 1e-9);
    EXPECT_EQ(f.tool.GetPivot(), DPoint(6, 15));
}

TEST(TransformTool, RotationSnapsWithAltAndWraps)
{
    Fixture f(40, 40);
    const DPoint c = f.View(20, 20);
    // Start on the right, far outside the overlay: rotate zone.
    const IPoint start(RoundHalfAwayClamped(c.x + 60), RoundHalfAwayClamped(c.y));
    auto at = [&](double deg) {
        const double r = deg * M_PI / 180;
        return IPoint(RoundHalfAwayClamped(c.x + 60 * std::cos(r)), RoundHalfAwayClamped(c.y + 60 * std::sin(r)));
    };
    f.Drag(start, at(33), Qt::AltModifier);
    EXPECT_DOUBLE_EQ(f.tool.GetAngle(), 35);
    // A further drag of 190 degrees ends at -170 + 35.
    const DPoint c2 = f.View(20, 20);
    (void)c2;
    f.Drag(at(33), at(33 + 190), Qt::AltModifier);
    EXPECT_DOUBLE_EQ(f.tool.GetAngle(), WrapAngle180(35 + 190));
}

TEST(TransformTool, CornerPastThePivotMirrorsBothAxes)
{
    Fixture f(40, 20);
    const IPoint corner = f.IView(40, 20); // bottom right handle
    f.tool.HitTest(DPoint(corner.x, corner.y));
    EXPECT_EQ(f.tool.GetZone(), 0xA3);
    // Past the centre to the upper left: both zooms turn negative.
    const IPoint past = f.IView(-20, -10);
    f.Drag(corner, past);
    EXPECT_LT(f.tool.GetZoom().x, 0);
    EXPECT_LT(f.tool.GetZoom().y, 0);
    EXPECT_NEAR(f.tool.GetZoom().x, f.tool.GetZoom().y, 1e-9); // proportions kept
    // The resize cursor of the bottom right handle follows the mirroring:
    // both mirrored, 45 + 180 degrees, the same diagonal.
    EXPECT_EQ(f.tool.HandleCursor(7), Qt::SizeFDiagCursor);
}

TEST(TransformTool, SideHandleScalesOneAxisWithoutAJump)
{
    Fixture f(40, 20);
    // 3 pixels right of the right edge at mid height: x-only scale.
    const DPoint edge = f.View(40, 10);
    const IPoint press(RoundHalfAwayClamped(edge.x + 3), RoundHalfAwayClamped(edge.y));
    ViewToolInput::Press(f.tool, press, Qt::LeftButton, Qt::NoModifier, Qt::LeftButton);
    EXPECT_EQ(f.tool.GetZone(), 0xE3);
    ViewToolInput::Move(f.tool, press, Qt::LeftButton, Qt::NoModifier);
    EXPECT_NEAR(f.tool.GetZoom().x, 1, 1e-9); // no jump on the first move
    ViewToolInput::Move(f.tool, IPoint(press.x + 20, press.y), Qt::LeftButton, Qt::NoModifier);
    EXPECT_NEAR(f.tool.GetZoom().x, 2, 1e-9); // about the centre: 20 from it becomes 40
    EXPECT_NEAR(f.tool.GetZoom().y, 2, 1e-9); // y follows |fx|
    ViewToolInput::Release(f.tool, IPoint(press.x + 20, press.y), Qt::NoButton, Qt::NoModifier, Qt::LeftButton);
    EXPECT_EQ(f.changed.size(), 1);
}

TEST(TransformTool, InactiveToolTakesNoEvents)
{
    Fixture f;
    f.tool.SetActive(false);
    bool h = false;
    h = ViewToolInput::Press(f.tool, f.IView(6, 20), Qt::LeftButton, Qt::NoModifier, Qt::LeftButton);
    EXPECT_FALSE(h);
    EXPECT_EQ(f.keys.size(), 1); // the key is still reported on the image
    EXPECT_FALSE(f.tool.Frame().IsVisible());
}

TEST(TransformTool, DragPastTheRightEdgeScrollsAndFollows)
{
    ToolTest::ToolWindow w(3000, 400, 1.0);
    GPU::Decoration overlay;
    overlay.Reset(2, 1.0f, true, 3);
    overlay.AddArea(0, 0, 39, 39, true, true, 1);
    overlay.EndBuild();
    w.Viewport()->ConnectDecoration(&overlay);
    TransformTool tool;
    w.window->SetTool(&tool);
    const DPoint pivot = w.window->GetImagePivot();
    tool.SetTarget(&overlay, ISize(40, 40), pivot, 0, DPoint(1, 1));
    tool.SetActive(true);
    DPoint c;
    tool.PlacementFor(w.Viewport()).Map(DPoint(20, 20), c);
    const IPoint press(RoundHalfAwayClamped(c.x), RoundHalfAwayClamped(c.y));
    ViewToolInput::Press(tool, press, Qt::LeftButton, Qt::NoModifier, Qt::LeftButton);
    ASSERT_EQ(tool.GetZone(), TransformTool::kMove);
    const int width = w.Viewport()->GetViewportWidth();
    const IPoint outside(width + 20, press.y);
    ViewToolInput::Move(tool, outside, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(tool.ScrollStep().x, 6); // round(6 / zoom 1)
    EXPECT_EQ(tool.ScrollStep().y, 0);
    const DPoint offsetBefore = tool.GetOffset();
    const DPoint pivotBefore = w.window->GetImagePivot();
    tool.checkBorder();
    EXPECT_NEAR(w.window->GetImagePivot().x - pivotBefore.x, 6, 1e-6);
    // The overlay follows the pointer while the image scrolls beneath it.
    EXPECT_NEAR(tool.GetOffset().x - offsetBefore.x, 6, 1e-6);
    ViewToolInput::Release(tool, outside, Qt::NoButton, Qt::NoModifier, Qt::LeftButton);
    EXPECT_EQ(tool.ScrollStep().x, 6); // kept, but the timer is stopped
    w.window->SetTool(nullptr);
    w.Viewport()->DisconnectDecoration(&overlay);
}
