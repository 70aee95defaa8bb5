// The mask pen: brush outline by size and zoom, and the stroke signals.
#include "ToolWindow.h"

#include "dataview/tools/PenTool.h"
#include "common/ViewToolInput.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Zorpa;
using namespace Zorpa::DataView;
using Zorpa::GPU::cDecoShape;
using Zorpa::GPU::cShapePie;

namespace {

struct Shape
{
    bool cross, inner, outer;
    double innerRadius, outerRadius;
};

Shape Outline(const PenTool& pen)
{
    const auto* cross = pen.Outline().FindShape(cDecoShape::kLines, 1);
    const auto* inner = static_cast<const cShapePie*>(pen.Outline().FindShape(cDecoShape::kPie, 2));
    const auto* outer = static_cast<const cShapePie*>(pen.Outline().FindShape(cDecoShape::kPie, 3));
    return {cross && cross->visible, inner && inner->visible, outer && outer->visible, inner ? inner->radius : 0,
            outer ? outer->radius : 0};
}

void Press(PenTool& t, IPoint p, Qt::KeyboardModifiers m = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
{
    ViewToolInput::Press(t, p, b, m, b);
}
void Move(PenTool& t, IPoint p) { ViewToolInput::Move(t, p, Qt::LeftButton, Qt::NoModifier); }
void Release(PenTool& t, IPoint p) { ViewToolInput::Release(t, p, Qt::NoButton, Qt::NoModifier, Qt::LeftButton); }

} // namespace

TEST(PenTool, SizeIsClamped)
{
    PenTool pen;
    EXPECT_EQ(pen.SetSize(0), 1);
    EXPECT_EQ(pen.SetSize(9000), 5000);
    EXPECT_EQ(pen.SetSize(-7), 1);
    EXPECT_EQ(pen.SetSize(120), 120);
    EXPECT_EQ(pen.GetSize(), 120);
}

TEST(PenTool, OutlineFollowsSizeAndZoom)
{
    struct Case
    {
        double zoom;
        int size;
        bool inner;
        float ratio;
        int crossMode;
        Shape want;
    };
    const Case cases[] = {
        {1, 8, false, 1, 0, {true, false, false, 0, 0}},      // below 10 screen pixels: cross only
        {1, 20, false, 1, 0, {false, false, true, 0, 10}},    // circle, no cross under 32
        {1, 40, false, 1, 0, {true, false, true, 0, 20}},     // circle and cross
        {1, 20, false, 1, 1, {true, false, true, 0, 10}},     // cross always
        {1, 40, false, 1, 2, {false, false, true, 0, 20}},    // cross never
        {1, 100, true, 0.5f, 0, {true, true, true, 25, 50}},  // inner min(96, 50)
        {1, 12, true, 1, 0, {true, false, true, 0, 6}},       // inner min(8, 12) < 10: hidden, cross
        {4, 5, false, 1, 0, {false, false, true, 0, 10}},     // 20 screen pixels at zoom 4
        {0.5, 30, false, 1, 0, {false, false, true, 0, 7.5}}, // 15 screen pixels: circle, no cross
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " size " << c.size);
        ToolTest::ToolWindow w(300, 200, c.zoom);
        PenTool pen;
        pen.innerCircle = c.inner;
        pen.innerRatio = c.ratio;
        pen.crossMode = c.crossMode;
        w.window->SetTool(&pen);
        pen.SetSize(c.size);
        const Shape s = Outline(pen);
        EXPECT_EQ(s.cross, c.want.cross);
        EXPECT_EQ(s.outer, c.want.outer);
        EXPECT_EQ(s.inner, c.want.inner);
        if (c.want.outer) {
            EXPECT_DOUBLE_EQ(s.outerRadius, c.want.outerRadius);
        }
        if (c.want.inner) {
            EXPECT_DOUBLE_EQ(s.innerRadius, c.want.innerRadius);
        }
    }
}

TEST(PenTool, StrokeSignals)
{
    ToolTest::ToolWindow w(300, 200);
    PenTool pen;
    w.window->SetTool(&pen);
    QSignalSpy keys(&pen, &PenTool::key_pressed);
    QSignalSpy moves(&pen, &PenTool::mouse_moved);

    const IPoint a = w.View(10, 10);
    Press(pen, a);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_TRUE(keys[0][0].toBool());
    EXPECT_EQ(keys[0][1].toPointF(), QPointF(10, 10));

    // Three pixels: not reported until the release, which reports it all.
    Move(pen, IPoint(a.x + 3, a.y));
    EXPECT_EQ(moves.size(), 0);
    Release(pen, IPoint(a.x + 3, a.y));
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0][0].toPointF(), QPointF(10, 10));
    EXPECT_EQ(moves[0][1].toPointF(), QPointF(13, 10));
    ASSERT_EQ(keys.size(), 2);
    EXPECT_FALSE(keys[1][0].toBool());
    EXPECT_EQ(keys[1][1].toPointF(), QPointF(13, 10));

    // A longer move is reported at once; a release at the same spot adds no
    // segment.
    moves.clear();
    keys.clear();
    Press(pen, w.View(50, 50));
    Move(pen, w.View(60, 50));
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0][1].toPointF(), QPointF(60, 50));
    Release(pen, w.View(60, 50));
    EXPECT_EQ(moves.size(), 1);
    EXPECT_EQ(keys.size(), 2);

    // Shift press after a finished stroke: starts at its end with a segment.
    moves.clear();
    keys.clear();
    Press(pen, w.View(100, 80), Qt::ShiftModifier);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0][1].toPointF(), QPointF(60, 50));
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0][0].toPointF(), QPointF(60, 50));
    EXPECT_EQ(moves[0][1].toPointF(), QPointF(100, 80));

    // Detaching mid-stroke ends it at the last reported position.
    Move(pen, w.View(120, 80));
    keys.clear();
    w.window->SetTool(nullptr);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_FALSE(keys[0][0].toBool());
    EXPECT_EQ(keys[0][1].toPointF(), QPointF(120, 80));
}

TEST(PenTool, OtherButtonsAndNoImage)
{
    ToolTest::ToolWindow w(300, 200);
    PenTool pen;
    w.window->SetTool(&pen);
    QSignalSpy keys(&pen, &PenTool::key_pressed);
    bool handled = false;
    handled = ViewToolInput::Press(pen, w.View(5, 5), Qt::RightButton, Qt::NoModifier, Qt::RightButton);
    EXPECT_FALSE(handled);
    EXPECT_EQ(keys.size(), 0);
    w.window->SetImage(nullptr, false);
    handled = ViewToolInput::Press(pen, w.View(5, 5), Qt::LeftButton, Qt::NoModifier, Qt::LeftButton);
    EXPECT_FALSE(handled);
    EXPECT_EQ(keys.size(), 0);
}

TEST(PenTool, DestroyedWhileAttachedLeavesNoLinkInTheWindow)
{
    ToolTest::ToolWindow w(300, 200);
    auto pen = std::make_unique<PenTool>();
    w.window->SetTool(pen.get());
    const size_t connected = w.Viewport()->Decorations().size();
    bool ended = false;
    QObject::connect(pen.get(), &PenTool::key_pressed, [&](bool pressed, QPointF) { ended = !pressed; });
    Press(*pen, w.View(10, 10));
    pen.reset();        // mid-stroke
    EXPECT_TRUE(ended); // the stroke was closed on the way out
    EXPECT_EQ(w.window->GetTool(), nullptr);
    EXPECT_EQ(w.Viewport()->Decorations().size(), connected - 1); // the outline left the viewport
}
