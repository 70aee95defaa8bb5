// The view-tool interface through a real image window: cursor hand-over
// between viewports, snapping with the wheel nudge, automatic scrolling at
// the viewport edge, and the window's input routing (Space hand tool, wheel
// scrolling, Alt+wheel zoom about the pointer).
#include "core/Zoom.h"
#include "dataview/AbstractTool.h"
#include "dataview/FastViewport.h"
#include "dataview/Guides.h"
#include "dataview/ImageWindow.h"
#include "dataview/MultiViewport.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"

#include <QApplication>
#include <QTest>
#include <QTabletEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::DataView;

namespace {

// Drives tools through a shown image window and checks what reaches them and what the window does
// in return. RecordingTool notes the calls it receives, and Window sets up an image window on the
// raster backend with an image centred at zoom 1. Input tests send Qt events to the GPU widget,
// from where the window routes them to the active or the temporary tool, or scrolls and zooms
// itself. Snapping and auto-scroll tests call the tool directly, but SetTool must come first,
// since a detached tool does neither. Results are read back from the recorded lists and the image
// pivot.
struct RecordingTool : AbstractTool
{
    std::vector<CursorState> cursor;
    std::vector<float> pressures; // -1: no sample
    std::vector<std::string> calls;
    // Bit n stands for viewport n: 1 covers viewport 0 alone, 3 covers viewports 0 and 1.
    int mask = 1;
    // Copied into the event's handled flag on a press, so a test can decide whether the tool
    // claims it.
    bool consume = false;
    void UpdateCursor(CursorState state) override { cursor.push_back(state); }
    int GetViewportMask() const override { return mask; }
    void OnMousePress(ToolEvent& e) override
    {
        calls.push_back("press");
        e.handled = consume;
        // One entry per press, with or without a pen, so the list lines up with the sequence of
        // presses.
        pressures.push_back(e.tablet ? e.tablet->pressure : -1.0f);
    }
    void OnMouseMove(ToolEvent&) override { calls.push_back("move"); }
    void OnKeyPress(ToolEvent& e) override { calls.push_back("key" + std::to_string(e.key)); }
};

struct Window
{
    explicit Window(int iw = 1000, int ih = 1000)
    {
        // Static because the override is handed over as a pointer and must still point to a live
        // value after this constructor returns.
        static const GPU::Backend raster = GPU::Backend::Raster;
        // Set before the window exists, so that the GPU widget it brings along starts on the
        // raster backend.
        GPU::GPUWidget::SetBackendOverride(&raster);
        window = std::make_unique<ImageWindow>();
        window->resize(440, 440);
        window->show();
        QApplication::setActiveWindow(window.get());
        image = std::make_unique<DataStorage::DataPyramid>(DataStorage::PixelFormat(DataStorage::kMaskRGB, -1),
                                                           QSize(iw, ih));
        // The window gets a plain pointer; the image stays owned by this fixture.
        window->SetImage(image.get(), false);
        window->SetImagePivotScale(DPoint(iw / 2.0, ih / 2.0), DPoint(1, 1), false);
    }
    // Members are destroyed in reverse order, which would free the image before the window. The
    // body therefore detaches the tool and the image and destroys the window first, and lifts the
    // backend override once no widget is left to use it.
    ~Window()
    {
        window->SetTool(nullptr);
        window->SetImage(nullptr);
        window.reset();
        GPU::GPUWidget::SetBackendOverride(nullptr);
    }
    GPU::FastViewport* viewport() const { return window->GetPrimaryViewport(); }
    // Tests send their events to this widget, not to the window, as it is the one that lies under
    // the pointer.
    QWidget* gpu() const { return window->GetGPUWidget(); }
    std::unique_ptr<ImageWindow> window;
    std::unique_ptr<DataStorage::DataPyramid> image;
};

} // namespace

TEST(ViewToolInterface, DetachedToolNeitherSnapsNorScrolls)
{
    RecordingTool t;
    EXPECT_FALSE(t.CanSnap());
    // The result is an offset to add to the point, not the snapped point, so (0, 0) means no
    // snapping.
    EXPECT_EQ(t.SnapPoint(DPoint(3, 4)), DPoint(0, 0));
    EXPECT_EQ(t.GetViewport(), nullptr);
    EXPECT_FALSE(t.UpdateAutoScroll(nullptr, nullptr, IPoint(-10, 0)));
}

TEST(ViewToolInterface, ActiveViewportChangeMovesTheCursor)
{
    RecordingTool one;
    // With mask 1 the tool serves viewport 0, so activating viewport 1 takes the cursor away and
    // returning to 0 restores it. With mask 3, below, both viewports belong to the tool and no
    // cursor update is due.
    one.OnActiveViewportChanged(1);
    one.OnActiveViewportChanged(0);
    EXPECT_EQ(one.cursor, (std::vector<CursorState>{CursorState::Left, CursorState::Activated}));
    RecordingTool both;
    both.mask = 3;
    both.OnActiveViewportChanged(1);
    both.OnActiveViewportChanged(0);
    EXPECT_TRUE(both.cursor.empty());
}

TEST(ViewToolSnapping, SnapRadiusIsFiveScreenPixelsAtEveryZoom)
{
    Window w;
    RecordingTool t;
    w.window->SetTool(&t);
    GuideList guides;
    Guideline g;
    g.x = 300;
    g.y = 0;
    // An angle of 90 makes the guide vertical, so it can snap x and leaves y alone.
    g.angle = 90;
    guides.push_back(g);
    w.window->GetGuideSet()->SetGuides(guides);
    w.window->GetGuideSet()->SetGuideLinesEnabled(true);
    for (double zoom : {0.25, 1.0, 4.0}) {
        w.window->SetImagePivotScale(DPoint(300, 500), DPoint(zoom, zoom), false);
        // The distances below are worked out from this zoom, so the window must have taken it
        // unchanged.
        ASSERT_DOUBLE_EQ(w.window->GetImageZoomFactor(), zoom);
        for (double screen : {4.9, 5.1}) {
            // Turns a screen distance into image pixels. At zoom 0.25, 4.9 on screen is 19.6 in
            // the image and must snap, while 5.1 is 20.4 and must not; at zoom 4 the same pair is
            // 1.225 and 1.275.
            const DPoint p(300 + screen / zoom, 500.37);
            const DPoint off = t.SnapPoint(p);
            if (screen < 5) {
                EXPECT_EQ(t.SnappedX(), 1) << zoom << " " << screen;
                EXPECT_NEAR(p.x + off.x, 300, 1e-9);
            } else {
                EXPECT_EQ(t.SnappedX(), 0) << zoom << " " << screen;
                EXPECT_DOUBLE_EQ(off.x, 0);
            }
            EXPECT_EQ(t.SnappedY(), 0);
        }
    }
}

TEST(ViewToolSnapping, WheelNudgesAOneAxisSnapUpToFive)
{
    Window w;
    RecordingTool t;
    w.window->SetTool(&t);
    // Near the image's left edge only: x snaps, y does not.
    t.SnapPoint(DPoint(2, 500.5));
    // The nudge applies to a snap on a single axis, so this state has to hold before the wheel is
    // turned.
    ASSERT_EQ(t.SnappedX(), 1);
    ASSERT_EQ(t.SnappedY(), 0);
    for (int i = 0; i < 4; ++i)
        t.NudgeSnap(120);
    // A wheel delta of 120, one notch, adds one. The two further notches below would make 6, but
    // the nudge stops at 5.
    EXPECT_DOUBLE_EQ(t.Nudge().x, 4);
    t.NudgeSnap(120);
    t.NudgeSnap(120);
    EXPECT_DOUBLE_EQ(t.Nudge().x, 5);
    const DPoint off = t.SnapPoint(DPoint(2, 500.5));
    EXPECT_DOUBLE_EQ(off.x, -2 - 5);   // snap to 0, then the nudge
    // Losing the snap on the axis also drops its nudge, so it does not carry over to the next
    // snap.
    t.SnapPoint(DPoint(400.5, 500.5)); // no longer snapped in x
    EXPECT_DOUBLE_EQ(t.Nudge().x, 0);
}

TEST(ViewToolAutoScroll, SpeedGrowsWithTheDistanceOutside)
{
    Window w;
    RecordingTool t;
    w.window->SetTool(&t);
    // Stands in as the object that owns the auto-scroll timer. No event loop runs here, so the
    // steps are made by hand further down.
    QObject receiver;
    // Image 1000 wide at zoom 1 in a narrower viewport, centred: it overhangs
    // both edges by far more than 2 pixels.
    const ISize vs = w.viewport()->GetViewportSize();
    ASSERT_GT(vs.w, 100);
    struct Case
    {
        // Viewport coordinates: negative lies left of the viewport, and values from vs.w on lie
        // right of it. The sign of the step follows the side, and its size grows in stages, 2 at 5
        // pixels outside, 6 at 30 and 18 at 60.
        int x;
        double step;
    } cases[] = {{-5, -2}, {-30, -6}, {-60, -18}, {vs.w + 5, 2}, {vs.w + 70, 18}};
    for (const Case& c : cases) {
        EXPECT_TRUE(t.UpdateAutoScroll(&receiver, w.window.get(), IPoint(c.x, vs.h / 2))) << c.x;
        EXPECT_DOUBLE_EQ(t.AutoScrollSteps().x, c.step) << c.x;
        EXPECT_NE(t.AutoScrollTimerId(), 0);
    }
    // Back inside the viewport the call returns false and also stops the timer.
    EXPECT_FALSE(t.UpdateAutoScroll(&receiver, w.window.get(), IPoint(vs.w / 2, vs.h / 2)));
    EXPECT_EQ(t.AutoScrollTimerId(), 0);
    // Steps move the pivot by the step over the zoom until the view reaches
    // the image's edge, where the viewport holds it.
    ASSERT_TRUE(t.UpdateAutoScroll(&receiver, w.window.get(), IPoint(-60, vs.h / 2)));
    const double before = w.window->GetImagePivot().x;
    t.AutoScrollStep(&receiver, w.window.get());
    // At zoom 1 a step of 18 screen pixels is 18 image pixels.
    EXPECT_DOUBLE_EQ(w.window->GetImagePivot().x, before - 18);
    // Up to 100 * 18 = 1800 pixels, more than the whole image width, so the edge is certain to be
    // reached.
    for (int i = 0; i < 100; ++i)
        t.AutoScrollStep(&receiver, w.window.get());
    EXPECT_EQ(w.viewport()->ImageRectToView(IRect(0, 0, 1000, 1000)).x1, 0);
    // Stops the timer while its receiver still exists.
    t.SetTimerActive(&receiver, false);
}

TEST(ImageWindowInput, SpaceRunsTheHandToolAndGivesTheCursorBack)
{
    Window w;
    RecordingTool t;
    w.window->SetTool(&t);
    QWidget* gpu = w.gpu();
    QTest::keyPress(gpu, Qt::Key_Space);
    ASSERT_TRUE(w.window->IsTemporaryActive());
    EXPECT_EQ(w.window->GetTemporaryTool(), w.window->GetHandTool());
    EXPECT_EQ(t.cursor.back(), CursorState::Left); // the active tool gave the cursor up
    // Auto-repeats neither restart nor end it; keys meanwhile go to the hand tool.
    QTest::keyEvent(QTest::Press, gpu, Qt::Key_Space, Qt::NoModifier, -1);
    // Built by hand because QTest::keyRelease cannot set the auto-repeat flag, the last argument
    // here. Taken for a real release, this event would end the hand tool while Space is still
    // down.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QString(" "), true);
    QApplication::sendEvent(gpu, &repeatRelease);
    EXPECT_TRUE(w.window->IsTemporaryActive());
    // A drag with the hand moves the view with the pointer.
    const QPoint c = gpu->rect().center();
    const DPoint before = w.window->GetImagePivot();
    QTest::mousePress(gpu, Qt::LeftButton, Qt::NoModifier, c);
    // Names no changed button but reports the left one as held, which is how Qt describes a move
    // during a drag.
    QMouseEvent move(QEvent::MouseMove, c + QPoint(-40, -25), gpu->mapToGlobal(c + QPoint(-40, -25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(gpu, &move);
    QTest::mouseRelease(gpu, Qt::LeftButton, Qt::NoModifier, c + QPoint(-40, -25));
    // The image follows the pointer 40 pixels left, so the image point at the view's centre lies
    // 40 further right. Zoom 1 makes screen and image pixels equal.
    EXPECT_DOUBLE_EQ(w.window->GetImagePivot().x, before.x + 40);
    EXPECT_DOUBLE_EQ(w.window->GetImagePivot().y, before.y + 25);
    EXPECT_TRUE(std::find(t.calls.begin(), t.calls.end(), "press") == t.calls.end());
    QTest::keyRelease(gpu, Qt::Key_Space);
    EXPECT_FALSE(w.window->IsTemporaryActive());
    EXPECT_EQ(t.cursor.back(), CursorState::Activated);
    // The active tool has the input again.
    QTest::mousePress(gpu, Qt::LeftButton, Qt::NoModifier, c);
    EXPECT_EQ(t.calls.back(), "press");
    QTest::mouseRelease(gpu, Qt::LeftButton, Qt::NoModifier, c);
}

TEST(ImageWindowInput, SpaceIsRefusedWhileAnotherTemporaryToolRuns)
{
    Window w;
    RecordingTool t, other;
    w.window->SetTool(&t);
    w.window->BeginTemporaryTool(&other);
    QTest::keyPress(w.gpu(), Qt::Key_Space);
    EXPECT_EQ(w.window->GetTemporaryTool(), &other);
    w.window->BeginTemporaryTool(nullptr);
    EXPECT_FALSE(w.window->IsTemporaryActive());
    // Replacing the tool ends a running temporary tool.
    QTest::keyPress(w.gpu(), Qt::Key_Space);
    ASSERT_TRUE(w.window->IsTemporaryActive());
    // Setting the tool that is already active counts as well.
    w.window->SetTool(&t);
    EXPECT_FALSE(w.window->IsTemporaryActive());
}

namespace {
// The delta is put on the y axis whatever the modifiers, so sideways scrolling in the tests comes
// from the window's handling of Ctrl and not from the event.
void sendWheel(QWidget* gpu, const QPoint& local, int delta, Qt::KeyboardModifiers mods)
{
    QWheelEvent e(QPointF(local), QPointF(gpu->mapToGlobal(local)), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(gpu, &e);
}
} // namespace

TEST(ImageWindowInput, AltWheelKeepsThePointUnderTheCursor)
{
    // Large enough that the view never reaches an edge of the image, where
    // the viewport would hold the image in place instead.
    Window w(6000, 4000);
    QWidget* gpu = w.gpu();
    w.window->SetImagePivotScale(DPoint(3000, 2000), DPoint(0.5, 0.5), false);
    // Off centre on purpose: at the exact centre, zooming about the middle of the view would pass
    // too.
    const QPoint at = gpu->rect().center() + QPoint(37, -23);
    // The detour through screen coordinates is needed because widget and viewport may have
    // different origins.
    const IPoint vp = w.viewport()->ScreenToViewport(IPoint(gpu->mapToGlobal(at).x(), gpu->mapToGlobal(at).y()));
    for (int delta : {120, 120, -120, -120, -120}) {
        const double z = w.window->GetImageZoomFactor();
        const DPoint a = w.viewport()->ViewToImage(DPoint(vp.x, vp.y), nullptr);
        sendWheel(gpu, at, delta, Qt::AltModifier);
        const double z2 = w.window->GetImageZoomFactor();
        EXPECT_NE(z2, z);
        EXPECT_EQ(z2, delta > 0 ? ZoomStepUp(z) : ZoomStepDown(z));
        const DPoint b = w.viewport()->ViewToImage(DPoint(vp.x, vp.y), nullptr);
        // Within one screen pixel: the view offset is whole pixels.
        EXPECT_NEAR(b.x, a.x, 1.0 / z2) << z << " -> " << z2;
        EXPECT_NEAR(b.y, a.y, 1.0 / z2);
    }
}

TEST(ImageWindowInput, WheelScrollsTwentyScreenPixels)
{
    Window w(3000, 3000);
    QWidget* gpu = w.gpu();
    w.window->SetImagePivotScale(DPoint(1500, 1500), DPoint(2, 2), false);
    struct Case
    {
        int delta;
        Qt::KeyboardModifiers mods;
        double dx, dy;
    } cases[] = {{-120, Qt::NoModifier, 0, 10},
                 {120, Qt::NoModifier, 0, -10},
                 {-120, Qt::ControlModifier, 10, 0},
                 {120, Qt::ControlModifier, -10, 0}};
    for (const Case& c : cases) {
        // Read anew in each round, because the earlier scrolls have already moved the pivot.
        const DPoint p = w.window->GetImagePivot();
        sendWheel(gpu, QPoint(50, 50), c.delta, c.mods);
        // Twenty screen pixels at zoom 2 are 10 image pixels. Turning the wheel down, a negative
        // delta, raises the pivot.
        EXPECT_DOUBLE_EQ(w.window->GetImagePivot().x - p.x, c.dx);
        EXPECT_DOUBLE_EQ(w.window->GetImagePivot().y - p.y, c.dy);
    }
}

TEST(ImageWindowInput, MousePressCarriesTheTabletSampleItCameFrom)
{
    Window w;
    RecordingTool t;
    w.window->SetTool(&t);
    QWidget* gpu = w.gpu();
    const QPoint c = gpu->rect().center();
    // Without a pen near: no sample.
    QTest::mousePress(gpu, Qt::LeftButton, Qt::NoModifier, c);
    QTest::mouseRelease(gpu, Qt::LeftButton, Qt::NoModifier, c);
    // A tablet press followed by its synthesised mouse press: the sample.
    QTabletEvent tp(QEvent::TabletPress, QPointF(c), QPointF(gpu->mapToGlobal(c)), QTabletEvent::Stylus,
                    QTabletEvent::Pen, 0.375, 10, -5, 0.0, 45.0, 0, Qt::NoModifier, 1, Qt::LeftButton, Qt::LeftButton);
    QApplication::sendEvent(gpu, &tp);
    QTest::mousePress(gpu, Qt::LeftButton, Qt::NoModifier, c);
    QTest::mouseRelease(gpu, Qt::LeftButton, Qt::NoModifier, c);
    // The entry was consumed: the next plain press has none again.
    QTest::mousePress(gpu, Qt::LeftButton, Qt::NoModifier, c);
    QTest::mouseRelease(gpu, Qt::LeftButton, Qt::NoModifier, c);
    // 0.375 is 3/8 and exact in binary, so it survives the conversion to float and can be compared
    // for equality.
    EXPECT_EQ(t.pressures, (std::vector<float>{-1.0f, 0.375f, -1.0f}));
}
