// The image window's divided mode (two viewports as windows of one view,
// with a divider between them), the divider's mouse handling, the zoom
// box's Control-drag stepping and the routing around popups, menu bars and
// the rulers' pointer marks.
//
// Oracle of the divided frames: single-view windows of the same size showing
// each picture at the same zoom and pivot. Every pixel of the first part
// must equal the first picture's single view at the same place, every pixel
// of the second part the second picture's single view: the divided mode
// only hides the divider's columns (or rows) of one continuous view.
#include "dataview/FastViewport.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/ImageWindowLayout.h"
#include "dataview/MultiViewport.h"
#include "dataview/Navigator.h"
#include "dataview/Decoration.h"
#include "dataview/Rulers.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "gui/DockPanels.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::DataView;
using GPU::FastViewport;

namespace {

struct RasterOnly
{
    RasterOnly()
    {
        static const GPU::Backend raster = GPU::Backend::Raster;
        GPU::GPUWidget::SetBackendOverride(&raster);
    }
    ~RasterOnly() { GPU::GPUWidget::SetBackendOverride(nullptr); }
};

// Opaque noise over ramps: any misplaced pixel shows.
std::unique_ptr<DataStorage::DataPyramid> noisePicture(int w, int h, unsigned seed)
{
    auto p =
        std::make_unique<DataStorage::DataPyramid>(DataStorage::PixelFormat(DataStorage::kMaskRGB, -1), QSize(w, h));
    std::vector<uint8_t> px(size_t(w) * h * 4);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &px[(size_t(y) * w + x) * 4];
            q[0] = uint8_t((x * 255) / std::max(1, w - 1));
            q[1] = uint8_t(rng() & 0xff);
            q[2] = uint8_t((y * 255) / std::max(1, h - 1));
            q[3] = 255;
        }
    p->SetData(IRect(0, 0, w, h), px.data(), w * 4, DataStorage::PixelFormat::Bgra8());
    return p;
}

bool anyPending(ImageWindow& w)
{
    MultiViewport* m = w.GetMultiViewport();
    for (FastViewport* v : {m->GetViewport(0), m->GetViewport(1), m->GetDivider()})
        if (v && v->IsShown() && (v->RepaintRequests() > 0 || v->FullRepaintPending()))
            return true;
    return false;
}

// Frames until no viewport asks for another; the last frame.
QImage settle(ImageWindow& w)
{
    GPU::GPUWidget* gpu = w.GetGPUWidget();
    for (int i = 0; i < 400; ++i) {
        gpu->UpdateGPU();
        QCoreApplication::processEvents();
        if (!anyPending(w))
            break;
    }
    gpu->UpdateGPU();
    return gpu->GrabFrame();
}

struct Window
{
    explicit Window(int w = 640, int h = 420)
    {
        window.resize(w, h);
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }
    ~Window()
    {
        window.SetSecondImage(nullptr);
        window.SetImage(nullptr);
    }
    ImageWindow window;
};

int countDiff(const QImage& a, const QImage& b, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

QRect toQRect(const IRect& r) { return QRect(r.x1, r.y1, r.Width(), r.Height()); }

} // namespace

// Where the parts and the divider go for a given area, direction, ratio and
// order; the ratio is the first part's share of the area without the
// divider's 3 pixels, rounded to whole pixels.
TEST(DividedViewGeometry, PartsAndDividerFollowDirectionRatioAndOrder)
{
    struct Case
    {
        int w, h, dir;
        double ratio;
        bool masterFirst;
        IRect v0, divider, v1;
    };
    const Case cases[] = {
        {603, 400, 0, 0.5, true, {0, 0, 300, 400}, {300, 0, 303, 400}, {303, 0, 603, 400}},
        {603, 400, 0, 0.25, true, {0, 0, 150, 400}, {150, 0, 153, 400}, {153, 0, 603, 400}},
        {603, 400, 0, 0.25, false, {153, 0, 603, 400}, {150, 0, 153, 400}, {0, 0, 150, 400}},
        {500, 303, 1, 0.5, true, {0, 0, 500, 150}, {0, 150, 500, 153}, {0, 153, 500, 303}},
        {500, 403, 1, 0.75, false, {0, 303, 500, 403}, {0, 300, 500, 303}, {0, 0, 500, 300}},
        {100, 80, 0, 0.9, true, {0, 0, 87, 80}, {87, 0, 90, 80}, {90, 0, 100, 80}},
    };
    for (const Case& c : cases) {
        MultiViewport m;
        m.SetViewport(0, new FastViewport());
        m.SetViewport(1, new FastViewport());
        m.SetSplitDirection(c.dir);
        m.SetMasterFirst(c.masterFirst);
        m.SetDividerRatio(c.ratio);
        m.SetSplitMode(2);
        m.PlaceViewports(IRect(0, 0, c.w, c.h));
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " dir " << c.dir << " ratio " << c.ratio);
        EXPECT_EQ(m.GetViewport(0)->GetViewportRect(), c.v0);
        EXPECT_EQ(m.GetViewport(1)->GetViewportRect(), c.v1);
        ASSERT_NE(m.GetDivider(), nullptr);
        EXPECT_EQ(m.GetDivider()->GetViewportRect(), c.divider);
        EXPECT_EQ(m.GetViewSize(), ISize(c.w, c.h));
        // Back to one view: both viewports take the whole area again.
        m.SetSplitMode(0);
        EXPECT_EQ(m.GetViewport(0)->GetViewportRect(), IRect(0, 0, c.w, c.h));
        EXPECT_EQ(m.GetViewport(1)->GetViewportRect(), IRect(0, 0, c.w, c.h));
    }
}

// The pixels of both parts against single views of each picture; zooms that
// sample points (exact) and views where the picture is smaller than the
// whole view (centred across the divider) or larger (clamped to its edges).
TEST(DividedViewFrames, PartsShowTheSingleViewsOfTheirPictures)
{
    RasterOnly raster;
    auto after = noisePicture(700, 500, 1);
    auto before = noisePicture(700, 500, 2);
    Window divided, soloAfter, soloBefore;
    divided.window.SetImage(after.get(), false);
    divided.window.SetSecondImage(before.get());
    soloAfter.window.SetImage(after.get(), false);
    soloBefore.window.SetImage(before.get(), false);
    divided.window.SetSplitMode(2);
    ASSERT_EQ(divided.window.GetSplitMode(), 2);
    struct Case
    {
        int dir;
        double ratio;
        bool masterFirst;
        double zoom;
        DPoint pivot;
    };
    const Case cases[] = {
        {0, 0.5, true, 1.0, {350, 250}}, {0, 0.3, true, 2.0, {123.5, 300.25}}, {0, 0.7, false, 0.5, {350, 250}},
        {1, 0.5, true, 1.0, {600, 100}}, {1, 0.25, false, 3.0, {20, 480}},     {0, 0.5, true, 0.25, {0, 0}},
        {1, 0.6, true, 0.5, {700, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dir " << c.dir << " ratio " << c.ratio << " zoom " << c.zoom);
        divided.window.SetSplitDirection(c.dir);
        divided.window.SetMasterFirst(c.masterFirst);
        divided.window.SetDividerRatio(c.ratio);
        for (ImageWindow* w : {&divided.window, &soloAfter.window, &soloBefore.window})
            w->SetImagePivotScale(c.pivot, DPoint(c.zoom, c.zoom), false);
        ASSERT_EQ(divided.window.GetGPUWidget()->size(), soloAfter.window.GetGPUWidget()->size());
        // One view: same zoom, and the second viewport follows the first.
        EXPECT_EQ(divided.window.GetSecondaryViewport()->GetImageScale(), DPoint(c.zoom, c.zoom));
        EXPECT_EQ(divided.window.GetImagePivot(), soloAfter.window.GetImagePivot());
        EXPECT_EQ(divided.window.ImageToView(DPoint(10, 20)), soloAfter.window.ImageToView(DPoint(10, 20)));
        EXPECT_EQ(divided.window.GetVisibleImageRect(true), soloAfter.window.GetVisibleImageRect(true));
        const QImage frame = settle(divided.window);
        const QImage a = settle(soloAfter.window);
        const QImage b = settle(soloBefore.window);
        ASSERT_FALSE(frame.isNull());
        ASSERT_EQ(frame.size(), a.size());
        ASSERT_EQ(frame.size(), b.size());
        const IRect r0 = divided.window.GetPrimaryViewport()->GetViewportRect();
        const IRect r1 = divided.window.GetSecondaryViewport()->GetViewportRect();
        const IRect rd = divided.window.GetMultiViewport()->GetDivider()->GetViewportRect();
        ASSERT_FALSE(r0.IsEmpty());
        ASSERT_FALSE(r1.IsEmpty());
        EXPECT_EQ(countDiff(frame, a, toQRect(r0)), 0);
        EXPECT_EQ(countDiff(frame, b, toQRect(r1)), 0);
        // The divider's own strip, in its colour.
        const QColor dc = divided.window.GetMultiViewport()->GetDivider()->GetBackgroundColor();
        EXPECT_EQ(QColor(frame.pixel(rd.x1 + 1, (rd.y1 + rd.y2) / 2)), dc);
        // The two pictures differ, so a part showing the wrong one fails.
        EXPECT_GT(countDiff(a, b, toQRect(r1)), 0);
    }
}

// The view across both parts: scroll bars over the whole area, points of the
// second part mapped through the whole view, the active viewport following
// the pointer, and the single mode afterwards like before.
TEST(DividedViewFrames, ScrollBarsAndMappingsSpanTheWholeView)
{
    RasterOnly raster;
    auto after = noisePicture(3000, 2000, 3);
    auto before = noisePicture(3000, 2000, 4);
    Window w;
    w.window.SetImage(after.get(), false);
    w.window.SetSecondImage(before.get());
    w.window.SetImagePivotScale(DPoint(1500, 1000), DPoint(1, 1), false);
    const DPoint singlePivot = w.window.GetImagePivot();
    const int hvalue = w.window.GetHorizontalScrollBar()->value();
    w.window.SetSplitMode(2);
    const ISize S = w.window.GetMultiViewport()->GetViewSize();
    EXPECT_EQ(S, ISize(w.window.GetGPUWidget()->width(), w.window.GetGPUWidget()->height()));
    EXPECT_EQ(w.window.GetImagePivot(), singlePivot);
    EXPECT_EQ(w.window.GetHorizontalScrollBar()->maximum(), 100 * 3000 - 100 * S.w);
    EXPECT_EQ(w.window.GetHorizontalScrollBar()->value(), hvalue);
    // A pixel of the second part: the whole-view mapping and the second
    // viewport's own mapping name one image point.
    FastViewport* v1 = w.window.GetSecondaryViewport();
    const IRect r1 = v1->GetViewportRect();
    const DPoint local(25, 40);
    const DPoint viaWhole = w.window.ViewToImage(DPoint(r1.x1 + local.x, r1.y1 + local.y));
    EXPECT_EQ(v1->ViewToImage(local), viaWhole);
    // Scrolling moves both parts.
    w.window.GetHorizontalScrollBar()->setValue(0);
    EXPECT_EQ(w.window.GetPrimaryViewport()->GetImageOffset().x, 0);
    EXPECT_EQ(v1->GetImageOffset().x, double(r1.x1));
    // The pointer over the second part makes it the active viewport.
    GPU::GPUWidget* gpu = w.window.GetGPUWidget();
    const QPoint inSecond(r1.x1 + 30, r1.y1 + 30);
    QMouseEvent move(QEvent::MouseMove, inSecond, gpu->mapToGlobal(inSecond), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(gpu, &move);
    EXPECT_EQ(w.window.GetActiveViewportIndex(), 1);
    // Back to one view: the first viewport fills the area at the same view.
    const DPoint pivot = w.window.GetImagePivot();
    w.window.SetSplitMode(0);
    EXPECT_EQ(w.window.GetPrimaryViewport()->GetViewportRect(), IRect(0, 0, S.w, S.h));
    EXPECT_EQ(w.window.GetImagePivot(), pivot);
    EXPECT_FALSE(w.window.GetSecondaryViewport()->IsShownFlag());
}

// The divider under the mouse: a split cursor while hovered, a left drag
// moves it by the pointer's travel (clamped at 0.1 and 0.9), a double click
// centres it, the wheel over it is swallowed, and a right press opens the
// ratio menu.
TEST(DividedViewDivider, DragDoubleClickWheelAndMenu)
{
    RasterOnly raster;
    auto after = noisePicture(1200, 900, 5);
    Window w;
    w.window.SetImage(after.get(), false);
    w.window.SetSecondImage(after.get());
    w.window.SetSplitMode(2);
    w.window.SetImagePivotScale(DPoint(600, 450), DPoint(1, 1), false);
    GPU::GPUWidget* gpu = w.window.GetGPUWidget();
    MultiViewport* m = w.window.GetMultiViewport();
    const int avail = m->GetArea().Width() - MultiViewport::kDividerThickness;
    auto dividerPoint = [&] {
        const IRect d = m->GetDivider()->GetViewportRect();
        return QPoint(d.x1 + 1, (d.y1 + d.y2) / 2);
    };
    auto send = [&](QEvent::Type type, const QPoint& p, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent e(type, p, gpu->mapToGlobal(p), b, bs, Qt::NoModifier);
        return QApplication::sendEvent(gpu, &e);
    };
    QPoint p = dividerPoint();
    send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(w.window.DividerHovered());
    EXPECT_EQ(gpu->cursor().shape(), Qt::SplitHCursor);
    const DPoint pivot = w.window.GetImagePivot();

    struct Drag
    {
        int dx;
        double ratio;
    };
    // From 0.5: the ratio moves by dx / avail, and stops at the limits.
    const Drag drags[] = {{40, 0.5 + 40.0 / avail}, {-40, 0.5}, {-1000, 0.1}, {5000, 0.9}};
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.dx);
        p = dividerPoint();
        send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(w.window.DividerHovered());
        send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        EXPECT_TRUE(w.window.GetLayout()->IsDividerDrag());
        send(QEvent::MouseMove, p + QPoint(d.dx / 2, 3), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, p + QPoint(d.dx, 7), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, p + QPoint(d.dx, 7), Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(w.window.GetLayout()->IsDividerDrag());
        EXPECT_NEAR(w.window.GetDividerRatio(), d.ratio, 1e-9);
        EXPECT_EQ(m->GetViewport(0)->GetViewportRect().x2, int(std::lround(d.ratio * avail)));
        // Moving the divider keeps the view where it was.
        EXPECT_EQ(w.window.GetImagePivot(), pivot);
    }
    // A double click on the divider centres it.
    p = dividerPoint();
    send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton));
    EXPECT_DOUBLE_EQ(w.window.GetDividerRatio(), 0.5);
    // The wheel over the divider changes nothing.
    p = dividerPoint();
    send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(w.window.DividerHovered());
    QWheelEvent wheel(QPointF(p), QPointF(gpu->mapToGlobal(p)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::AltModifier, Qt::NoScrollPhase, false);
    EXPECT_TRUE(QApplication::sendEvent(gpu, &wheel));
    EXPECT_EQ(w.window.GetImagePivot(), pivot);
    EXPECT_DOUBLE_EQ(w.window.GetImageZoomFactor(), 1.0);
    // Right press: the ratio menu; "75%" sets 0.75.
    QStringList titles;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            titles << a->text();
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("75%"))
                a->trigger();
        menu->close();
    });
    EXPECT_TRUE(send(QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton));
    EXPECT_EQ(titles, (QStringList{"25%", "33%", "50%", "66%", "75%"}));
    EXPECT_DOUBLE_EQ(w.window.GetDividerRatio(), 0.75);
    // Off the divider the cursor is given back.
    const IRect r0 = m->GetViewport(0)->GetViewportRect();
    send(QEvent::MouseMove, QPoint(r0.x1 + 5, r0.y1 + 5), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(w.window.DividerHovered());
    EXPECT_NE(gpu->cursor().shape(), Qt::SplitHCursor);
}

// Control-drag over the zoom box walks the zoom slider scale by one
// hundredth per pixel; expected zooms from the ladder by hand (slider 0..0.5
// holds 0.01..1 in nine equal steps, 0.5..1 holds 1..64 in fourteen), shown
// with one decimal in percent.
TEST(ImageWindowZoomBox, ControlDragStepsAlongTheSliderScale)
{
    RasterOnly raster;
    auto pic = noisePicture(800, 600, 6);
    Window w;
    w.window.SetImage(pic.get(), false);
    QDoubleSpinBox* box = w.window.GetZoomBox();
    QLineEdit* edit = box->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    struct Case
    {
        double start;
        int pixels;
        double zoom;
    };
    const Case cases[] = {{1, 5, 1.35},    {1, -5, 0.694},    {1, 50, 64},  {1, 100, 64},     {2, -1, 1.93},
                          {0.5, 3, 0.586}, {0.01, -10, 0.01}, {3, 7, 4.96}, {0.25, -2, 0.232}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " by " << c.pixels);
        w.window.SetImageZoom(c.start, true);
        ASSERT_DOUBLE_EQ(w.window.GetImageZoomFactor(), c.start);
        QTest::keyPress(box, Qt::Key_Control);
        const QPoint at(10, edit->height() / 2);
        QTest::mousePress(edit, Qt::LeftButton, Qt::ControlModifier, at);
        QMouseEvent move(QEvent::MouseMove, at + QPoint(c.pixels, 0), edit->mapToGlobal(at + QPoint(c.pixels, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(edit, &move);
        QTest::mouseRelease(edit, Qt::LeftButton, Qt::ControlModifier, at + QPoint(c.pixels, 0));
        QTest::keyRelease(box, Qt::Key_Control);
        EXPECT_NEAR(w.window.GetImageZoomFactor(), c.zoom, 1e-9);
        EXPECT_NEAR(box->value(), c.zoom * 100, 1e-6);
    }
}

namespace {

// A tool that takes every move: the routing must still hand the pointer to
// the rulers.
class GreedyTool : public AbstractTool
{
public:
    int GetViewportMask() const override { return 3; }
    void UpdateCursor(CursorState) override {}
    void OnMouseMove(ToolEvent& e) override
    {
        ++moves;
        e.handled = true;
    }
    void OnKeyRelease(ToolEvent& e) override
    {
        releases.push_back(e.key);
        e.handled = takeKeys;
    }
    int moves = 0;
    bool takeKeys = true;
    std::vector<int> releases;
};

// A popup that counts cursor changes.
class CursorCountingPopup : public QWidget
{
public:
    CursorCountingPopup() : QWidget(nullptr, Qt::Tool) {}
    int changes = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::CursorChange)
            ++changes;
        return QWidget::event(e);
    }
};

} // namespace

TEST(ImageWindowRouting, RulersFollowThePointerEvenWhenTheToolTakesTheMove)
{
    RasterOnly raster;
    auto pic = noisePicture(800, 600, 7);
    Window w;
    w.window.SetImage(pic.get(), false);
    GreedyTool tool;
    w.window.SetTool(&tool);
    Guidelines* g = Guidelines::Of(&w.window);
    ASSERT_NE(g, nullptr);
    GPU::GPUWidget* gpu = w.window.GetGPUWidget();
    const QPoint p(gpu->width() / 2, gpu->height() / 2);
    QMouseEvent move(QEvent::MouseMove, p, gpu->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(QApplication::sendEvent(gpu, &move));
    EXPECT_GE(tool.moves, 1);
    EXPECT_EQ(g->CursorPos(), gpu->mapToGlobal(p));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(gpu, &leave);
    EXPECT_EQ(g->CursorPos(), QPoint());
    w.window.SetTool(nullptr);
}

TEST(ImageWindowRouting, AltReleaseOnAFocusedMenuBarReachesTheTool)
{
    RasterOnly raster;
    auto pic = noisePicture(400, 300, 8);
    QWidget top;
    auto* lay = new QVBoxLayout(&top);
    auto* bar = new QMenuBar(&top);
    bar->addMenu(QStringLiteral("File"));
    auto* window = new ImageWindow(&top);
    lay->setMenuBar(bar);
    lay->addWidget(window);
    top.resize(500, 400);
    top.show();
    QApplication::setActiveWindow(&top);
    window->SetImage(pic.get(), false);
    GreedyTool tool;
    window->SetTool(&tool);
    struct Case
    {
        bool takes;
        bool gpuFocused;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        tool.takeKeys = c.takes;
        tool.releases.clear();
        bar->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), bar);
        QTest::keyRelease(bar, Qt::Key_Alt);
        EXPECT_EQ(tool.releases, std::vector<int>{Qt::Key_Alt});
        EXPECT_EQ(window->GetGPUWidget()->hasFocus(), c.gpuFocused);
    }
    // Other keys on the bar stay the bar's.
    tool.releases.clear();
    bar->setFocus(Qt::OtherFocusReason);
    QTest::keyRelease(bar, Qt::Key_F);
    EXPECT_TRUE(tool.releases.empty());
    window->SetTool(nullptr);
    window->SetImage(nullptr);
}

TEST(ImageWindowRouting, MovesOverPopupsRefreshTheirCursorOnce)
{
    RasterOnly raster;
    auto pic = noisePicture(400, 300, 9);
    Window w;
    w.window.SetImage(pic.get(), false);
    CursorCountingPopup popup;
    popup.setGeometry(w.window.geometry().right() + 50, 50, 120, 80);
    popup.setCursor(Qt::PointingHandCursor);
    popup.show();
    QCoreApplication::processEvents();
    popup.changes = 0;
    const QPoint at(10, 10);
    auto moveOnPopup = [&] {
        QMouseEvent move(QEvent::MouseMove, at, popup.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&popup, &move);
    };
    moveOnPopup();
    EXPECT_GE(popup.changes, 2); // a different cursor, then its own again
    EXPECT_EQ(popup.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(popup.testAttribute(Qt::WA_SetCursor));
    const int after = popup.changes;
    moveOnPopup(); // the same widget again: nothing
    EXPECT_EQ(popup.changes, after);
    // Shown again, the popup is refreshed again.
    popup.hide();
    popup.show();
    QCoreApplication::processEvents();
    const int before = popup.changes;
    moveOnPopup();
    EXPECT_GT(popup.changes, before);
}

// The navigator over a divided view marks the whole view's visible
// rectangle (both parts and the divider), and a click in it moves both.
TEST(DividedViewNavigator, FrameMarksTheWholeView)
{
    RasterOnly raster;
    ImageWindow window;
    window.resize(600, 400);
    window.show();
    Navigator nav;
    nav.resize(220, 200);
    nav.show();
    auto p = noisePicture(3000, 2000, 10);
    window.SetImage(p.get(), false);
    window.SetSecondImage(p.get());
    window.SetNavigator(&nav);
    window.SetSplitMode(2);
    for (double zoom : {0.25, 0.5, 1.0}) {
        SCOPED_TRACE(zoom);
        window.SetImagePivotScale(DPoint(1234.5, 876.25), DPoint(zoom, zoom), false);
        nav.UpdateFrame();
        // The whole view's rectangle from the two parts' own ones.
        DRect whole = window.GetPrimaryViewport()->GetVisibleImageRect(nullptr, true);
        whole.Unite(window.GetSecondaryViewport()->GetVisibleImageRect(nullptr, true));
        const DRect visible = window.GetVisibleImageRect(true);
        const double gap = MultiViewport::kDividerThickness / zoom;
        EXPECT_NEAR(visible.x1, whole.x1, 1e-9);
        EXPECT_NEAR(visible.x2, whole.x2, 1e-9);
        EXPECT_NEAR(visible.Width(), whole.Width(), gap + 1e-9);
        GPU::FastViewport* nv = nav.GetViewport();
        const DRect fb = nav.FrameDecoration()->GetViewBounds();
        const DRect expect = nv->ImageRectToView(visible);
        EXPECT_NEAR(fb.x1, expect.x1 - 1, 1.0);
        EXPECT_NEAR(fb.x2, expect.x2 + 1, 1.0);
        EXPECT_NEAR(fb.y1, expect.y1 - 1, 1.0);
        EXPECT_NEAR(fb.y2, expect.y2 + 1, 1.0);
    }
    // A click in the navigator moves the view; the second part follows.
    GPU::FastViewport* nv = nav.GetViewport();
    const DPoint target = nv->ImageToView(DPoint(2500, 300), nullptr);
    const IRect r = nv->GetViewportRect();
    QTest::mouseClick(nav.GetGPUWidget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(target.x) + r.x1, int(target.y) + r.y1));
    EXPECT_EQ(window.GetSecondaryViewport()->GetImagePivot(), window.GetPrimaryViewport()->GetImagePivot());
    EXPECT_TRUE(window.GetVisibleImageRect(false).Contains(DPoint(2500, 300)));
    window.SetNavigator(nullptr);
    window.SetSecondImage(nullptr);
    window.SetImage(nullptr);
}

// The pointer in the view's central area takes the keyboard focus back from
// a floating dock: the view's window is activated first.
TEST(ImageWindowRouting, PointerTakesFocusBackFromAFloatingDock)
{
    RasterOnly raster;
    auto pic = noisePicture(400, 300, 11);
    Window w;
    w.window.SetImage(pic.get(), false);
    GUI::FloatingDock dock;
    auto* edit = new QLineEdit(&dock);
    dock.setGeometry(w.window.geometry().right() + 40, 40, 200, 120);
    dock.show();
    QApplication::setActiveWindow(&dock);
    edit->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::activeWindow(), &dock);
    GPU::GPUWidget* gpu = w.window.GetGPUWidget();
    auto moveTo = [&](const QPoint& p) {
        QMouseEvent move(QEvent::MouseMove, p, gpu->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(gpu, &move);
    };
    // The outer tenth keeps the focus where it is.
    moveTo(QPoint(gpu->width() / 20, gpu->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &dock);
    EXPECT_FALSE(gpu->hasFocus());
    moveTo(QPoint(gpu->width() / 2, gpu->height() / 2));
    // Activation reaches the window through the event queue.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), w.window.window());
    EXPECT_TRUE(gpu->hasFocus());
}

// Alt+wheel over either part keeps the image point under the pointer (the
// mapping runs through the whole view); the plain wheel scrolls both parts.
TEST(DividedViewWheel, AltWheelKeepsThePointUnderThePointerInEitherPart)
{
    RasterOnly raster;
    auto pic = noisePicture(2000, 1500, 12);
    Window w;
    w.window.SetImage(pic.get(), false);
    w.window.SetSecondImage(pic.get());
    w.window.SetSplitMode(2);
    GPU::GPUWidget* gpu = w.window.GetGPUWidget();
    for (int part : {0, 1}) {
        SCOPED_TRACE(part);
        w.window.SetImagePivotScale(DPoint(1000, 750), DPoint(1, 1), false);
        FastViewport* v = part == 0 ? w.window.GetPrimaryViewport() : w.window.GetSecondaryViewport();
        const IRect r = v->GetViewportRect();
        const QPoint at(r.x1 + r.Width() / 3, r.y1 + r.Height() / 3);
        QMouseEvent move(QEvent::MouseMove, at, gpu->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(gpu, &move);
        ASSERT_EQ(w.window.GetActiveViewportIndex(), part);
        const DPoint under = v->ViewToImage(DPoint(at.x() - r.x1, at.y() - r.y1));
        QWheelEvent zoomIn(QPointF(at), QPointF(gpu->mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::AltModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(gpu, &zoomIn);
        EXPECT_DOUBLE_EQ(w.window.GetImageZoomFactor(), 1.25);
        EXPECT_EQ(w.window.GetSecondaryViewport()->GetImageScale(), w.window.GetPrimaryViewport()->GetImageScale());
        const DPoint now = v->ViewToImage(DPoint(at.x() - r.x1, at.y() - r.y1));
        // Offsets are whole screen pixels: within one screen pixel.
        EXPECT_NEAR(now.x, under.x, 1.0 / 1.25);
        EXPECT_NEAR(now.y, under.y, 1.0 / 1.25);
        // The plain wheel: 20 screen pixels down for both parts.
        const double y0 = w.window.GetPrimaryViewport()->GetImageOffset().y;
        QWheelEvent down(QPointF(at), QPointF(gpu->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(gpu, &down);
        EXPECT_NEAR(w.window.GetPrimaryViewport()->GetImageOffset().y, y0 + 20, 1.0);
        EXPECT_EQ(w.window.GetSecondaryViewport()->GetImageOffset().y,
                  w.window.GetPrimaryViewport()->GetImageOffset().y);
    }
}

// A second picture given (or replaced by one of another size) while the view
// is divided shows on the first part's view at once.
TEST(DividedViewFrames, SecondPictureGivenLaterFollowsTheView)
{
    RasterOnly raster;
    auto after = noisePicture(1600, 1200, 13);
    auto before = noisePicture(1600, 1200, 14);
    auto bigger = noisePicture(2400, 1800, 15);
    Window w;
    w.window.SetImage(after.get(), false);
    w.window.SetSplitMode(2);
    w.window.SetImagePivotScale(DPoint(400.5, 900.25), DPoint(0.75, 0.75), false);
    w.window.SetSecondImage(before.get());
    FastViewport* v0 = w.window.GetPrimaryViewport();
    FastViewport* v1 = w.window.GetSecondaryViewport();
    EXPECT_EQ(v1->GetImageScale(), v0->GetImageScale());
    EXPECT_EQ(v1->GetImagePivot(), v0->GetImagePivot());
    // The second pyramid takes a picture of another size (as the editor
    // does with a new source: new pixels, then a refresh of the view).
    before->Assign(*bigger);
    w.window.Refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(v1->GetBaseImageSize(), ISize(2400, 1800));
    EXPECT_EQ(v1->GetImageScale(), v0->GetImageScale());
    EXPECT_EQ(v1->GetImagePivot(), v0->GetImagePivot());
}

namespace {
// Columns of a horizontal ruler picture whose tick runs its full height.
std::set<int> majorTicks(const QImage& img)
{
    std::set<int> out;
    for (int x = 0; x < img.width(); ++x) {
        bool full = true;
        for (int y = 0; y < img.height() - 1; ++y)
            full = full && qGray(img.pixel(x, y)) < 100;
        if (full)
            out.insert(x);
    }
    return out;
}
} // namespace

// The horizontal ruler over a left/right divided view: each part's major
// ticks stand where the single view's ruler has them, the second part's
// after the divider's gap; a top/bottom division keeps one segment.
TEST(DividedViewRulers, TicksOfBothPartsFollowTheSingleView)
{
    RasterOnly raster;
    auto pic = noisePicture(3000, 2000, 16);
    Window divided, single;
    for (Window* w : {&divided, &single}) {
        w->window.SetImage(pic.get(), false);
        Guidelines::Of(&w->window)->ShowRulers(true);
    }
    divided.window.SetSecondImage(pic.get());
    divided.window.SetSplitMode(2);
    for (double zoom : {0.1, 0.5, 2.0}) {
        SCOPED_TRACE(zoom);
        for (Window* w : {&divided, &single})
            w->window.SetImagePivotScale(DPoint(1234.5, 800), DPoint(zoom, zoom), false);
        Ruler* rd = Guidelines::Of(&divided.window)->HorizontalRuler();
        Ruler* rs = Guidelines::Of(&single.window)->HorizontalRuler();
        ASSERT_TRUE(rd->isVisible());
        ASSERT_EQ(rd->size(), rs->size());
        rd->MarkDirty();
        rs->MarkDirty();
        const std::set<int> d = majorTicks(rd->grab().toImage());
        const std::set<int> s = majorTicks(rs->grab().toImage());
        ASSERT_FALSE(s.empty());
        // The ruler starts where the GPU widget does.
        const int w0 = divided.window.GetPrimaryViewport()->GetViewportRect().x2;
        auto part = [](const std::set<int>& t, int from, int to) {
            std::set<int> out;
            for (int x : t)
                if (x >= from && x < to)
                    out.insert(x);
            return out;
        };
        // One column of slack at each part's ends, where a segment starts.
        EXPECT_EQ(part(d, 1, w0 - 1), part(s, 1, w0 - 1));
        EXPECT_EQ(part(d, w0 + 4, rd->width() - 1), part(s, w0 + 4, rd->width() - 1));
        EXPECT_FALSE(part(s, 1, w0 - 1).empty());
        EXPECT_FALSE(part(s, w0 + 4, rd->width() - 1).empty());
    }
}
