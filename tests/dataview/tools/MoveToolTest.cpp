// The hand and zoom tool: ladder steps about the clicked point, the ends of
// the ladder, hand drags, continuous zoom and the key rules.
#include "ToolWindow.h"

#include "core/Zoom.h"
#include "dataview/tools/MoveTool.h"
#include "common/ViewToolInput.h"

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::DataView;

namespace {

// Puts the tool into a window with a 2000 by 2000 image and feeds events straight to it through
// ViewToolInput. The bool helpers hand back whether the tool took the event.
struct Fixture
{
    ToolTest::ToolWindow w;
    MoveTool tool;
    explicit Fixture(double zoom = 1.0) : w(2000, 2000, zoom) { w.window->SetTool(&tool); }
    // The destructor body runs before the members are destroyed, and tool, declared after w, goes
    // first. Detaching it here keeps the window from holding a pointer to a destroyed tool.
    ~Fixture() { w.window->SetTool(nullptr); }
    bool Key(int key, bool press)
    {
        bool h = false;
        // Control and Alt are sent with no modifier flags, so the tool has to recognise them by
        // key code.
        if (press)
            h = ViewToolInput::KeyPress(tool, key, Qt::NoModifier);
        else
            h = ViewToolInput::KeyRelease(tool, key, Qt::NoModifier);
        return h;
    }
    bool Press(IPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        bool h = false;
        h = ViewToolInput::Press(tool, p, b, Qt::NoModifier, b);
        return h;
    }
    void Move(IPoint p) { ViewToolInput::Move(tool, p, Qt::LeftButton, Qt::NoModifier); }
    void Release(IPoint p) { ViewToolInput::Release(tool, p, Qt::NoButton, Qt::NoModifier, Qt::LeftButton); }
    double Zoom() const { return w.window->GetImageZoomFactor(); }
};

} // namespace

TEST(MoveTool, ClicksStepTheLadderAboutThePoint)
{
    struct Case
    {
        double zoom;
        int key;
        double expected;
        const char* cursor;
    };
    // The rows at 64 and 0.01 sit at the ends of the ladder: the click is still handled, but the
    // zoom stays and the cursor turns to ZoomNone.png.
    const Case cases[] = {
        {1.0, Qt::Key_Control, 1.25, "ZoomIn.png"},    {1.0, Qt::Key_Alt, 0.66, "ZoomOut.png"},
        {64.0, Qt::Key_Control, 64.0, "ZoomNone.png"}, {0.01, Qt::Key_Alt, 0.01, "ZoomNone.png"},
        {3.0, Qt::Key_Control, 4.0, "ZoomIn.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " key " << c.key);
        Fixture f(c.zoom);
        ASSERT_DOUBLE_EQ(f.Zoom(), c.zoom);
        EXPECT_TRUE(f.Key(c.key, true));
        const IPoint click(180, 140);
        // Taken before the press, because the zoom step changes the mapping between view and
        // image.
        const DPoint under = f.w.Viewport()->ViewToImage(DPoint(click.x, click.y));
        EXPECT_TRUE(f.Press(click));
        f.Release(click);
        EXPECT_DOUBLE_EQ(f.Zoom(), c.expected);
        // The key has not been released, so the zoom mode is still on and the cursor reflects the
        // zoom reached after the click.
        f.tool.UpdateCursor(CursorState::Activated);
        EXPECT_EQ(f.tool.CursorName(), c.cursor);
        if (c.expected != c.zoom && c.zoom >= 1) {
            // The clicked image point stays under the pointer.
            const DPoint back = f.w.Viewport()->ImageToView(under);
            EXPECT_NEAR(back.x, click.x, 0.5);
            EXPECT_NEAR(back.y, click.y, 0.5);
        }
    }
}

TEST(MoveTool, HandDragMovesThePivot)
{
    Fixture f(2.0);
    const DPoint p0 = f.w.window->GetImagePivot();
    EXPECT_TRUE(f.Press(IPoint(100, 100)));
    f.tool.UpdateCursor(CursorState::Activated);
    EXPECT_EQ(f.tool.CursorName(), "HandClose.png");
    // Control during a hand drag is ignored.
    EXPECT_FALSE(f.Key(Qt::Key_Control, true));
    EXPECT_EQ(f.tool.ZoomMode(), 0);
    f.Move(IPoint(200, 150));
    f.Release(IPoint(200, 150));
    const DPoint p1 = f.w.window->GetImagePivot();
    // The drag goes 100 right and 50 down in view pixels. At zoom 2 that is 50 and 25 image
    // pixels, and the pivot moves the opposite way.
    EXPECT_NEAR(p1.x - p0.x, -50, 1e-6);
    EXPECT_NEAR(p1.y - p0.y, -25, 1e-6);
    EXPECT_TRUE(f.w.window->DeferredTimerActive());
    f.tool.UpdateCursor(CursorState::Activated);
    EXPECT_EQ(f.tool.CursorName(), "HandOpen.png");
}

TEST(MoveTool, KeyRules)
{
    Fixture f;
    EXPECT_TRUE(f.Key(Qt::Key_Control, true));
    EXPECT_EQ(f.tool.ZoomMode(), 1);
    EXPECT_FALSE(f.Key(Qt::Key_Alt, true)); // a zoom mode is on
    EXPECT_EQ(f.tool.ZoomMode(), 1);
    EXPECT_TRUE(f.Key(Qt::Key_Alt, false)); // either key ends either mode
    EXPECT_EQ(f.tool.ZoomMode(), 0);
    EXPECT_TRUE(f.Key(Qt::Key_Alt, true));
    // Escape also leaves a zoom mode, here the one Alt has just started.
    EXPECT_TRUE(f.Key(Qt::Key_Escape, true));
    EXPECT_EQ(f.tool.ZoomMode(), 0);
    EXPECT_FALSE(f.Press(IPoint(10, 10), Qt::RightButton));
}

TEST(MoveTool, ContinuousZoomAddsNoLadderStep)
{
    Fixture f;
    f.Key(Qt::Key_Control, true);
    const IPoint at(200, 150);
    const DPoint under = f.w.Viewport()->ViewToImage(DPoint(at.x, at.y));
    f.Press(at);
    // Repeating is started and stepped by hand, so the number of steps is exactly 37 and does not
    // depend on timing.
    f.tool.StartRepeat();
    double z = 1.0;
    for (int i = 0; i < 37; ++i) {
        f.tool.ZoomStep();
        EXPECT_GT(f.Zoom(), z);
        z = f.Zoom();
    }
    // About 37 x 0.002 of the slider above 1.
    EXPECT_NEAR(ZoomToSlider(z), 0.5 + 37 * 0.002, 0.002);
    const DPoint back = f.w.Viewport()->ImageToView(under);
    EXPECT_NEAR(back.x, at.x, 1.0);
    EXPECT_NEAR(back.y, at.y, 1.0);
    f.Release(at);
    EXPECT_FALSE(f.tool.IsRepeating());
    // A plain click at zoom 1 would have stepped to 1.25, so an unchanged zoom shows that the
    // release after repeating skips that step.
    EXPECT_DOUBLE_EQ(f.Zoom(), z); // no table step on the release
}

TEST(MoveTool, NoImageNoPress)
{
    Fixture f;
    f.w.window->SetImage(nullptr, false);
    EXPECT_FALSE(f.Press(IPoint(10, 10)));
}
