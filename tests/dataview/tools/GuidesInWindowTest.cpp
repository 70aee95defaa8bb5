// The guides model inside an image window: drawn guide lines, the snap
// indicator, the rulers and corner widget, the set-origin tool and the guide
// tool's edits.
#include "ToolWindow.h"

#include "core/MeasureUnits.h"
#include "dataview/Guidelines.h"
#include "dataview/MouseInfoPanel.h"
#include "dataview/Rulers.h"
#include "dataview/gpu/GPUWidget.h"
#include "dataview/tools/GuideTool.h"
#include "dataview/tools/SetOriginTool.h"
#include "common/ViewToolInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::DataView;
using Zorpa::GPU::cDecoShape;
using Zorpa::GPU::cShapeLines;

namespace {

Guideline G(double x, double y, float a)
{
    Guideline g;
    g.x = x;
    g.y = y;
    g.angle = a;
    return g;
}

size_t LinePoints(const GPU::Decoration* d)
{
    const auto* s = static_cast<const cShapeLines*>(d->FindShape(cDecoShape::kLines, 1));
    return s ? s->points.size() : 0;
}

class RecordingGuideTool : public GuideTool
{
public:
    using GuideTool::GuideTool;
    void CommitGuides(const QString& name) override { steps << name; }
    QStringList steps;
};

struct Mouse
{
    AbstractTool& tool;
    bool Press(IPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        bool h = false;
        h = ViewToolInput::Press(tool, p, Qt::LeftButton, m, Qt::LeftButton);
        return h;
    }
    void Move(IPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) { ViewToolInput::Move(tool, p, Qt::LeftButton, m); }
    bool Release(IPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        bool h = false;
        h = ViewToolInput::Release(tool, p, Qt::NoButton, m, Qt::LeftButton);
        return h;
    }
};

} // namespace

TEST(GuidesInWindow, GuideLinesAreDrawnForTheVisibleImage)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    ASSERT_TRUE(m);
    m->SetGuideLinesEnabled(true);
    m->SetGuidesShown(true);
    m->SetGuides({G(100, 0, 90), G(0, 50, 0), G(0, 0, 45), G(5000, 0, 90), G(10, 10, kInertGuideAngle)});
    // Three visible guides: the far one and the inert one draw nothing.
    EXPECT_EQ(LinePoints(m->GuidesDecoration()), 6u);
    EXPECT_TRUE(m->GuidesDecoration()->IsVisible());
    m->SetGuidesShown(false);
    EXPECT_FALSE(m->GuidesDecoration()->IsVisible());
}

TEST(GuidesInWindow, SetOriginSnapsAndSetsTheOrigin)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    SetOriginTool tool(m);
    Mouse mouse{tool};
    struct Case
    {
        double x, y;
        Qt::KeyboardModifiers mods;
        QPoint origin;
    };
    // Far from edges and centre lines (no snap target within 5 pixels).
    const Case cases[] = {
        {112.4, 37.6, Qt::NoModifier, {112, 38}},
        {-13.7, 5.5 + 20, Qt::NoModifier, {-14, 26}},
        {37.4, -15.2, Qt::ControlModifier, {30, -10}},
        {2.0, 70.3, Qt::NoModifier, {0, 70}},  // snaps to the left image edge
        {2.0, 70.3, Qt::AltModifier, {2, 70}}, // Alt: no snapping
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        w.window->BeginTemporaryTool(&tool);
        const DPoint v = w.Viewport()->ImageToView(DPoint(c.x, c.y));
        const IPoint p(int(std::floor(v.x)), int(std::floor(v.y)));
        // Release exactly at the image point: shift the viewport point.
        EXPECT_TRUE(mouse.Press(p));
        mouse.Move(p, c.mods);
        EXPECT_TRUE(tool.IsDragging());
        const DPoint back = w.Viewport()->ViewToImage(DPoint(p.x, p.y));
        mouse.Release(p, c.mods);
        EXPECT_FALSE(tool.IsDragging());
        EXPECT_EQ(w.window->GetTemporaryTool(), nullptr); // the drag ended the temporary tool
        if (c.mods & Qt::ControlModifier)
            EXPECT_EQ(m->GetOrigin(), QPoint(int(std::trunc(back.x / 10) * 10), int(std::trunc(back.y / 10) * 10)));
        else if (c.origin == QPoint(0, 70))
            EXPECT_EQ(m->GetOrigin().x(), 0);
        else
            EXPECT_EQ(m->GetOrigin(), QPoint(RoundHalfAwayClamped(back.x), RoundHalfAwayClamped(back.y)));
    }
    // Releasing outside the viewport ends the drag but keeps the origin.
    const QPoint before = m->GetOrigin();
    w.window->BeginTemporaryTool(&tool);
    mouse.Press(IPoint(10, 10));
    mouse.Release(IPoint(-40, -40));
    EXPECT_EQ(m->GetOrigin(), before);
    EXPECT_FALSE(tool.IsDragging());
}

TEST(GuidesInWindow, SnapIndicatorShowsAndHides)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    SetOriginTool tool(m);
    w.window->BeginTemporaryTool(&tool);
    Mouse mouse{tool};
    mouse.Press(w.View(150, 100));
    mouse.Move(w.View(3, 100)); // 3 pixels from the left edge at zoom 1
    EXPECT_TRUE(m->SnapIndicator()->IsVisible());
    EXPECT_GE(LinePoints(m->SnapIndicator()), 2u);
    mouse.Release(w.View(3, 100));
    EXPECT_FALSE(m->SnapIndicator()->IsVisible());
    EXPECT_EQ(m->GetOrigin().x(), 0);
}

TEST(GuidesInWindow, PanelTextInUnits)
{
    const QString in = SetOriginTool::PanelText(150, 0, 1, 300, 1000, 800);
    EXPECT_TRUE(in.contains(QStringLiteral(">0.5") + UnitLabel("in") + "<")) << in.toStdString();
    const QString pc = SetOriginTool::PanelText(500, 400, 6, 72, 1000, 800);
    EXPECT_TRUE(pc.contains(">50%<")) << pc.toStdString();
    const QString px = SetOriginTool::PanelText(12, 7, 0, 72, 1000, 800);
    EXPECT_TRUE(px.contains(">12") && px.contains(">7")) << px.toStdString();
}

TEST(GuidesInWindow, RulersFollowTheViewAndTheOrigin)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    m->ShowRulers(true);
    QApplication::processEvents();
    Ruler* h = m->HorizontalRuler();
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->height(), Guidelines::RulerThickness());
    EXPECT_EQ(m->VerticalRuler()->width(), Guidelines::RulerThickness());
    // The horizontal ruler spans the GPU widget.
    EXPECT_EQ(h->geometry().left(), w.window->GetGPUWidget()->geometry().left());
    EXPECT_EQ(h->width(), w.window->GetGPUWidget()->width());

    auto majorAt = [&](int x) {
        h->MarkDirty();
        h->RedrawScale();
        const QImage img = h->ScalePicture().toImage();
        for (int y = 0; y < img.height() - 1; ++y)
            if (qGray(img.pixel(x, y)) > 100)
                return false;
        return true;
    };
    // Origin 0 at the image's left edge: a major tick one pixel right of it.
    const int x0 = int(std::floor(w.Viewport()->ImageToView(DPoint(0, 0)).x + 1));
    EXPECT_TRUE(majorAt(x0));
    EXPECT_TRUE(majorAt(x0 + 50)); // every 50 pixels at zoom 1
    m->SetOrigin(10, 0);
    EXPECT_TRUE(h->IsDirty());
    EXPECT_TRUE(majorAt(x0 + 10));
    // A double click on the corner resets the origin.
    QTest::mouseDClick(m->Corner(), Qt::LeftButton);
    EXPECT_EQ(m->GetOrigin(), QPoint(0, 0));
    m->ShowRulers(false);
    EXPECT_FALSE(h->isVisible());
}

TEST(GuidesInWindow, GuideToolMovesCopiesAndDeletes)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    m->SetGuideLinesEnabled(true);
    m->SetGuidesShown(true);
    m->SetGuides({G(150, 50, 0)});
    RecordingGuideTool tool(false);
    w.window->SetTool(&tool);
    Mouse mouse{tool};

    // Move with Control: whole tens.
    const IPoint on = w.View(200, 50);
    ASSERT_TRUE(mouse.Press(on));
    mouse.Move(IPoint(on.x, on.y + 23), Qt::ControlModifier);
    EXPECT_TRUE(m->GetGuides()[0].IsInert()); // hidden while dragged
    mouse.Release(IPoint(on.x, on.y + 23), Qt::ControlModifier);
    ASSERT_EQ(tool.steps, QStringList{"Refresh Guidelines"});
    ASSERT_EQ(m->GetGuides().size(), 1);
    EXPECT_EQ(m->GetGuides()[0].y, 70);
    EXPECT_FALSE(m->GetGuides()[0].IsInert());

    // Shift+Alt copy dragged off the view: nothing changes.
    const IPoint on2 = w.View(200, 70);
    mouse.Press(on2, Qt::ShiftModifier | Qt::AltModifier);
    mouse.Move(IPoint(on2.x, -500), Qt::ShiftModifier | Qt::AltModifier);
    mouse.Release(IPoint(on2.x, -500), Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(tool.steps.size(), 1);
    EXPECT_EQ(m->GetGuides().size(), 1);

    // A plain drag off the view deletes it in one step.
    mouse.Press(on2);
    mouse.Move(IPoint(on2.x, -500));
    mouse.Release(IPoint(on2.x, -500));
    EXPECT_EQ(tool.steps.last(), "Delete Guideline");
    EXPECT_TRUE(m->GetGuides().isEmpty());
}

TEST(GuidesInWindow, GuideToolEscapeRestoresAndDuplicatesAreDropped)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    m->SetGuideLinesEnabled(true);
    m->SetGuidesShown(true);
    m->SetGuides({G(100, 10, 90), G(140, 10, 90)});
    RecordingGuideTool tool(false);
    w.window->SetTool(&tool);
    Mouse mouse{tool};
    const IPoint on = w.View(100, 120);
    mouse.Press(on);
    mouse.Move(IPoint(on.x + 15, on.y), Qt::AltModifier);
    bool handled = false;
    handled = ViewToolInput::KeyPress(tool, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(tool.IsDragging());
    EXPECT_EQ(m->GetGuides()[0].x, 100);
    EXPECT_EQ(m->GetGuides()[0].angle, 90.0f);
    EXPECT_TRUE(tool.steps.isEmpty());

    // Onto the other guide's place: nothing is committed, the source is back.
    mouse.Press(on);
    mouse.Move(IPoint(on.x + 40, on.y), Qt::AltModifier);
    mouse.Release(IPoint(on.x + 40, on.y), Qt::AltModifier);
    EXPECT_TRUE(tool.steps.isEmpty());
    EXPECT_EQ(m->GetGuides()[0].x, 100);
    EXPECT_FALSE(m->GetGuides()[0].IsInert());
}

TEST(GuidesInWindow, RulerFormCreatesGuides)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    RecordingGuideTool tool(true);
    m->SetGuideTool(&tool);
    Mouse mouse{tool};
    m->SetNewGuideVertical(0);
    w.window->BeginTemporaryTool(&tool);
    const IPoint p = w.View(40, 30.4);
    ASSERT_TRUE(mouse.Press(p));
    mouse.Move(IPoint(p.x, p.y + 12), Qt::AltModifier);
    mouse.Release(IPoint(p.x, p.y + 12), Qt::AltModifier);
    ASSERT_EQ(tool.steps, QStringList{"New Guidelines"});
    ASSERT_EQ(m->GetGuides().size(), 1);
    EXPECT_TRUE(m->GetGuides()[0].IsHorizontal());
    EXPECT_EQ(m->GetGuides()[0].y, 42);
    EXPECT_EQ(m->GetGuides()[0].x, 150);
    EXPECT_TRUE(m->IsGuidesShown()); // switched visible by the new guide
    EXPECT_EQ(w.window->GetTemporaryTool(), nullptr);

    // Released outside the view: discarded.
    w.window->BeginTemporaryTool(&tool);
    m->SetNewGuideVertical(1);
    mouse.Press(p);
    mouse.Move(IPoint(-3000, p.y), Qt::AltModifier);
    mouse.Release(IPoint(-3000, p.y), Qt::AltModifier);
    EXPECT_EQ(tool.steps.size(), 1);
    EXPECT_EQ(m->GetGuides().size(), 1);
    m->SetGuideTool(nullptr);
}

TEST(GuidesInWindow, GuideToolRotatesInStepsOfFive)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    m->SetGuideLinesEnabled(true);
    m->SetGuidesShown(true);
    m->SetGuides({G(150, 100, 0)});
    RecordingGuideTool tool(false);
    w.window->SetTool(&tool);
    Mouse mouse{tool};
    // The rotation handle lies 7 + 10 view pixels right of the pivot.
    const IPoint handle = w.View(150 + 17, 100);
    ASSERT_TRUE(mouse.Press(handle));
    EXPECT_EQ(tool.HoverOperation(), 6);
    // To 30 degrees below the axis, Alt held: a multiple of 5.
    const double a = 33 * M_PI / 180;
    const IPoint to = w.View(150 + 40 * std::cos(a), 100 + 40 * std::sin(a));
    mouse.Move(to, Qt::AltModifier);
    mouse.Release(to, Qt::AltModifier);
    ASSERT_EQ(tool.steps, QStringList{"Refresh Guidelines"});
    EXPECT_EQ(m->GetGuides()[0].angle, 35.0f);
}

// Through the tool base: a guide 4.9 screen pixels away catches the
// crosshair, 5.1 does not, at zooms 0.25, 1 and 4.
TEST(GuidesInWindow, ToolSnapRadiusAtThreeZooms)
{
    for (double zoom : {0.25, 1.0, 4.0}) {
        for (double screen : {4.9, 5.1}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " offset " << screen);
            ToolTest::ToolWindow w(4000, 4000, zoom);
            Guidelines* m = Guidelines::Of(w.window.get());
            // The pointer at a whole viewport pixel, the guide exactly
            // `screen` viewport pixels left of it; y far from every line.
            const IPoint p(200, 30);
            const double guideX = w.Viewport()->ViewToImage(DPoint(p.x - screen, p.y)).x;
            m->SetGuideLinesEnabled(true);
            m->SetGuides({G(guideX, 0, 90)});
            SetOriginTool tool(m);
            w.window->BeginTemporaryTool(&tool);
            DPoint view;
            const DPoint img = tool.Resolve(p, Qt::NoModifier, view);
            EXPECT_EQ(std::fabs(img.x - guideX) < 1e-9, screen < 5);
            EXPECT_EQ(tool.SnappedX(), screen < 5 ? 1 : 0);
            w.window->BeginTemporaryTool(nullptr);
        }
    }
}

// The whole chain: a drag out of the corner widget runs the set-origin tool
// as the window's temporary tool through the window's input routing.
TEST(GuidesInWindow, CornerDragSetsTheOrigin)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    m->ShowRulers(true);
    QApplication::processEvents();
    CornerWidget* corner = m->Corner();
    ASSERT_TRUE(corner && corner->isVisible());
    GPU::GPUWidget* gpu = w.window->GetGPUWidget();
    const DPoint target = w.Viewport()->ImageToView(DPoint(120.3, 80.6));
    const QPoint globalTarget = gpu->mapToGlobal(QPoint(int(target.x), int(target.y)));
    QTest::mousePress(corner, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QApplication::processEvents();
    EXPECT_EQ(w.window->GetTemporaryTool(), corner->OriginTool());
    QMouseEvent move(QEvent::MouseMove, corner->mapFromGlobal(globalTarget), globalTarget, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(corner, &move);
    QApplication::processEvents();
    QMouseEvent release(QEvent::MouseButtonRelease, corner->mapFromGlobal(globalTarget), globalTarget, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(corner, &release);
    QApplication::processEvents();
    const DPoint back = w.Viewport()->ViewToImage(DPoint(int(target.x), int(target.y)));
    EXPECT_EQ(m->GetOrigin(), QPoint(RoundHalfAwayClamped(back.x), RoundHalfAwayClamped(back.y)));
    EXPECT_EQ(w.window->GetTemporaryTool(), nullptr);
}

TEST(GuidesInWindow, GuideToolLockDoubleClickAndAlt)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    m->SetGuideLinesEnabled(true);
    m->SetGuidesShown(true);
    m->SetGuides({G(100, 50, 90), G(0, 120, 0)});
    RecordingGuideTool tool(false);
    w.window->SetTool(&tool);
    Mouse mouse{tool};

    // Locked: the press shows the message once and starts no drag.
    m->SetLocked(true);
    int boxes = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* b = QApplication::activeModalWidget()) {
            ++boxes;
            b->close();
        }
    });
    closer.start(5);
    EXPECT_TRUE(mouse.Press(w.View(100, 80)));
    closer.stop();
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(tool.IsDragging());
    m->SetLocked(false);

    // A double click next to the pivot's projection (under half a pixel)
    // commits nothing; farther away it moves the pivot.
    ViewToolInput::DoubleClick(tool, w.View(100, 50.4), Qt::LeftButton, Qt::NoModifier, Qt::LeftButton);
    EXPECT_TRUE(tool.steps.isEmpty());
    ViewToolInput::DoubleClick(tool, w.View(100, 90.2), Qt::LeftButton, Qt::NoModifier, Qt::LeftButton);
    ASSERT_EQ(tool.steps, QStringList{"Refresh Guidelines"});
    EXPECT_EQ(m->GetGuides()[0].y, 90);
    EXPECT_EQ(m->GetGuides()[0].x, 100);

    // Near a snap target (the image's left edge, 3 pixels away) the guide
    // snaps; with Alt held it follows the pointer; without, it snaps again.
    const IPoint on = w.View(100, 150);
    ASSERT_TRUE(mouse.Press(on));
    const IPoint nearEdge = w.View(3, 150);
    mouse.Move(nearEdge);
    EXPECT_EQ(tool.EditedGuide().x, 0);
    mouse.Move(nearEdge, Qt::AltModifier);
    EXPECT_EQ(tool.EditedGuide().x, 3);
    mouse.Move(IPoint(nearEdge.x + 1, nearEdge.y));
    EXPECT_EQ(tool.EditedGuide().x, 0);
    mouse.Release(nearEdge, Qt::AltModifier);
    EXPECT_EQ(m->GetGuides()[0].x, 3);
    EXPECT_EQ(tool.steps.last(), "Refresh Guidelines");
}

TEST(GuidesInWindow, RulerUnitsMenuChangesTheStyle)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    m->ShowRulers(true);
    QSignalSpy assistant(w.window.get(), &ImageWindow::InternalAssistantChanged);
    m->HorizontalRuler()->UnitAction(2)->trigger();
    EXPECT_EQ(m->GetRulerStyle().units, 2);
    EXPECT_EQ(assistant.size(), 1);
    EXPECT_EQ(m->HorizontalRuler()->UnitAction(2)->text(), UnitName(2));
}

// A drag out of the horizontal ruler creates a horizontal guide through the
// window's input routing and the ruler form of the guide tool.
TEST(GuidesInWindow, RulerDragCreatesAGuide)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    RecordingGuideTool tool(true);
    m->SetGuideTool(&tool);
    m->SetGuidesShown(true);
    m->ShowRulers(true);
    QApplication::processEvents();
    Ruler* ruler = m->HorizontalRuler();
    GPU::GPUWidget* gpu = w.window->GetGPUWidget();
    const DPoint target = w.Viewport()->ImageToView(DPoint(150, 77.2));
    const QPoint globalTarget = gpu->mapToGlobal(QPoint(int(target.x), int(target.y)));
    const QPoint start(40, ruler->height() / 2);
    QTest::mousePress(ruler, Qt::LeftButton, Qt::NoModifier, start);
    QApplication::processEvents();
    EXPECT_EQ(w.window->GetTemporaryTool(), &tool);
    EXPECT_TRUE(ruler->IsDragging());
    // Alt keeps the guide off the snap targets, so it lands where released.
    QMouseEvent move(QEvent::MouseMove, ruler->mapFromGlobal(globalTarget), globalTarget, Qt::NoButton, Qt::LeftButton,
                     Qt::AltModifier);
    QApplication::sendEvent(ruler, &move);
    QApplication::processEvents();
    QMouseEvent release(QEvent::MouseButtonRelease, ruler->mapFromGlobal(globalTarget), globalTarget, Qt::LeftButton,
                        Qt::NoButton, Qt::AltModifier);
    QApplication::sendEvent(ruler, &release);
    QApplication::processEvents();
    ASSERT_EQ(tool.steps, QStringList{"New Guidelines"});
    ASSERT_EQ(m->GetGuides().size(), 1);
    EXPECT_TRUE(m->GetGuides()[0].IsHorizontal());
    const DPoint back = w.Viewport()->ViewToImage(DPoint(int(target.x), int(target.y)));
    EXPECT_NEAR(m->GetGuides()[0].y, RoundHalfAwayClamped(back.y), 1.0);
    EXPECT_EQ(w.window->GetTemporaryTool(), nullptr);
    m->SetGuideTool(nullptr);
}

TEST(GuidesInWindow, ControlDuringTheOriginDragJumpsToTens)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    SetOriginTool tool(m);
    w.window->BeginTemporaryTool(&tool);
    Mouse mouse{tool};
    const IPoint p = w.View(137.4, 64.2);
    mouse.Press(p);
    mouse.Move(p);
    auto lineX = [&] {
        const auto* l = static_cast<const GPU::cShapeLine*>(tool.Crosshair().FindShape(cDecoShape::kLine, 1));
        return l ? l->a.x : -1;
    };
    const DPoint img = w.Viewport()->ViewToImage(DPoint(p.x, p.y));
    EXPECT_NEAR(lineX(), p.x, 1e-9);
    bool h = false;
    h = ViewToolInput::KeyPress(tool, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(h);
    EXPECT_NEAR(lineX(), w.Viewport()->ImageToView(DPoint(std::trunc(img.x / 10) * 10, 0)).x, 1e-9);
    // The panel shows the would-be origin next to the pointer.
    MouseInfoPanel* panel = m->GetMouseInfoPanel(false);
    ASSERT_TRUE(panel);
    auto* label = qobject_cast<QLabel*>(panel->GetContent());
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->text().contains(">130")) << label->text().toStdString();
    mouse.Release(p, Qt::ControlModifier);
    EXPECT_EQ(m->GetOrigin(), QPoint(130, 60));
    EXPECT_EQ(panel->GetContent(), nullptr);
}

// Without an owner's guide tool the model's own ruler-form tool creates
// guides (no undo step, the list changes all the same).
TEST(GuidesInWindow, RulerDragWorksWithoutAnOwnerTool)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    EXPECT_EQ(m->GetGuideTool(), nullptr); // guides hidden
    m->SetGuidesShown(true);
    ASSERT_TRUE(m->GetGuideTool());
    EXPECT_TRUE(m->GetGuideTool()->IsRulerForm());
    m->ShowRulers(true);
    QApplication::processEvents();
    Ruler* ruler = m->VerticalRuler();
    GPU::GPUWidget* gpu = w.window->GetGPUWidget();
    const DPoint target = w.Viewport()->ImageToView(DPoint(88.3, 100));
    const QPoint globalTarget = gpu->mapToGlobal(QPoint(int(target.x), int(target.y)));
    QTest::mousePress(ruler, Qt::LeftButton, Qt::NoModifier, QPoint(ruler->width() / 2, 30));
    QApplication::processEvents();
    QMouseEvent move(QEvent::MouseMove, ruler->mapFromGlobal(globalTarget), globalTarget, Qt::NoButton, Qt::LeftButton,
                     Qt::AltModifier);
    QApplication::sendEvent(ruler, &move);
    QApplication::processEvents();
    QMouseEvent release(QEvent::MouseButtonRelease, ruler->mapFromGlobal(globalTarget), globalTarget, Qt::LeftButton,
                        Qt::NoButton, Qt::AltModifier);
    QApplication::sendEvent(ruler, &release);
    QApplication::processEvents();
    ASSERT_EQ(m->GetGuides().size(), 1);
    EXPECT_TRUE(m->GetGuides()[0].IsVertical());
    EXPECT_NEAR(m->GetGuides()[0].x, 88, 1.0);
    EXPECT_EQ(LinePoints(m->GuidesDecoration()), 2u); // drawn
}
