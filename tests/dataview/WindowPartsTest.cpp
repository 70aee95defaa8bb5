// The image window's parts: the multi viewport's fits, the layout's
// placement, the scroll bars and the navigator's frame against the view.
#include "dataview/Decoration.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/ImageWindowLayout.h"
#include "dataview/MultiViewport.h"
#include "dataview/Navigator.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::DataView;

namespace {

// The pyramid gets a size and a format, but no pixels are written to it, since these tests check
// geometry and zoom. Viewports and windows receive it as a raw pointer while the caller keeps
// ownership, so each test detaches it before the owner goes out of scope.
std::unique_ptr<DataStorage::DataPyramid> picture(int w, int h)
{
    return std::make_unique<DataStorage::DataPyramid>(DataStorage::PixelFormat(DataStorage::kMaskRGB, -1), QSize(w, h));
}

// Declared first in a test, it is destroyed last, so the override is in force before the first GPU
// widget is built and stays until the widgets declared after it are gone. The destructor also runs
// when a failed ASSERT leaves the test early.
struct RasterOnly
{
    RasterOnly()
    {
        // The override is passed as a pointer; static storage keeps the value alive after the
        // constructor returns.
        static const GPU::Backend raster = GPU::Backend::Raster;
        GPU::GPUWidget::SetBackendOverride(&raster);
    }
    ~RasterOnly() { GPU::GPUWidget::SetBackendOverride(nullptr); }
};

} // namespace

TEST(MultiViewportFits, ZoomsOfTheFitOperations)
{
    RasterOnly raster;
    // Worked out: 4000 x 3000 in 800 x 500 takes the smaller of 0.2 and 0.16666..., cut to six
    // decimals, not rounded. 100000 in 500 would be 0.005, which the range test lifts to 0.01.
    // Filling 800 x 600 with 4000 x 1000 takes the larger of 0.2 and 0.6; the width and height
    // fits use one ratio each.
    struct Case
    {
        int iw, ih, vw, vh;
        int op; // 0 fit, 1 fit range-tested, 2 filled, 3 width, 4 height
        double zoom;
    } cases[] = {
        {4000, 3000, 800, 500, 0, 0.166666}, {100000, 100000, 500, 500, 1, 0.01}, {4000, 1000, 800, 600, 2, 0.6},
        {4000, 1000, 800, 600, 3, 0.2},      {4000, 1000, 800, 600, 4, 0.6},
    };
    for (const Case& c : cases) {
        GPU::GPUWidget w;
        w.resize(c.vw, c.vh);
        w.show();
        MultiViewport m;
        m.SetGPUWidget(&w);
        auto* v = new GPU::FastViewport();
        m.SetViewport(0, v);
        v->SetViewportRect(IRect(0, 0, c.vw, c.vh));
        v->show();
        auto p = picture(c.iw, c.ih);
        v->ConnectSource(p.get());
        switch (c.op) {
        case 0: m.Fit2Viewport(); break;
        case 1: m.Fit2Viewport(true); break;
        case 2: m.FitFilled2Viewport(); break;
        case 3: m.FitWidth2Viewport(); break;
        case 4: m.FitHeight2Viewport(); break;
        }
        EXPECT_DOUBLE_EQ(m.GetImageZoom(), c.zoom) << c.op;
        // A zoom of 100 lies above the upper limit and comes back as 64, whichever fit ran before.
        m.SetImageZoom(100.0, true);
        EXPECT_DOUBLE_EQ(m.GetImageZoom(), 64);
        // p is the last object declared in the loop body and so the first destroyed; the viewport
        // has to let go of it while it still exists.
        v->DisconnectSource(p.get());
    }
}

TEST(MultiViewportFits, ChangesFromTheViewsOwnSignalsAreIgnored)
{
    RasterOnly raster;
    GPU::GPUWidget w;
    w.resize(300, 300);
    w.show();
    MultiViewport m;
    m.SetGPUWidget(&w);
    auto* v = new GPU::FastViewport();
    m.SetViewport(0, v);
    v->SetViewportRect(IRect(0, 0, 300, 300));
    v->show();
    auto p = picture(2000, 2000);
    v->ConnectSource(p.get());
    int reentered = 0;
    // The slot answers the move with another pivot, as a careless listener would. If the nested
    // call were honoured, the pivot would end at (10, 10) and the signal would come again; the
    // count of 1 and the kept (900, 800) rule out both.
    QObject::connect(&m, &MultiViewport::ViewportMoved, [&](const DPoint&) {
        ++reentered;
        m.SetImagePivot(DPoint(10, 10), true);
    });
    m.SetImagePivot(DPoint(900, 800), false);
    EXPECT_EQ(reentered, 1);
    EXPECT_EQ(m.GetImagePivot(), DPoint(900, 800));
    v->DisconnectSource(p.get());
}

TEST(ImageWindowLayoutGeometry, ClassicPlacement)
{
    RasterOnly raster;
    ImageWindow window;
    ImageWindowLayout* l = window.GetLayout();
    const int c = l->HorizontalScrollBar()->sizeHint().height();
    const int d = l->VerticalScrollBar()->sizeHint().width();
    // The window is not shown, so the layout is run by hand over an 800 x 600 area. With d = c =
    // 16 the vertical bar starts at x = 783 and ends where the joint begins, at y = 583. The GPU
    // widget covers x 1 to 781, which leaves one free pixel column before the bar.
    l->setGeometry(QRect(0, 0, 800, 600));
    EXPECT_EQ(l->VerticalScrollBar()->geometry(), QRect(799 - d, 1, d, 598 - c));
    EXPECT_EQ(l->Joint()->geometry(), QRect(799 - d, 599 - c, d, c));
    EXPECT_EQ(window.GetGPUWidget()->geometry(), QRect(1, 1, 799 - d - 2, 599 - c - 2));
    // The viewport rectangle is in the GPU widget's own coordinates, so it starts at 0 although
    // the widget sits at (1, 1).
    EXPECT_EQ(window.GetPrimaryViewport()->GetViewportRect(), IRect(0, 0, 799 - d - 2, 599 - c - 2));
}

TEST(ImageWindowScrolls, RangesFollowTheScaledImage)
{
    RasterOnly raster;
    ImageWindow window;
    window.resize(500, 400);
    window.show();
    auto p = picture(3000, 2000);
    window.SetImage(p.get(), false);
    window.SetImagePivotScale(DPoint(1500, 1000), DPoint(1, 1), false);
    const ISize S = window.GetPrimaryViewport()->GetViewportSize();
    QScrollBar* h = window.GetHorizontalScrollBar();
    QScrollBar* v = window.GetVerticalScrollBar();
    // The bars count in hundredths of a view pixel. At zoom 1 a viewport 480 pixels wide would
    // give 100 * (3000 - 480) = 252000, and the value is the image offset times 100, cut to an
    // integer.
    EXPECT_EQ(h->maximum(), 100 * 3000 - 100 * S.w);
    EXPECT_EQ(v->maximum(), 100 * 2000 - 100 * S.h);
    EXPECT_EQ(h->value(), int(window.GetPrimaryViewport()->GetImageOffset().x * 100));
    // Moving the bar moves the view.
    h->setValue(0);
    EXPECT_EQ(window.GetPrimaryViewport()->GetImageOffset().x, 0);
    // A fitting image leaves no room to scroll.
    window.Fit2Viewport();
    // Zero or less is accepted, because the same formula gives a negative number once the scaled
    // image is narrower than the viewport.
    EXPECT_LE(h->maximum(), 0);
    window.SetImage(nullptr);
}

TEST(NavigatorFrame, MarksTheVisibleRectangleOfTheView)
{
    RasterOnly raster;
    ImageWindow window;
    window.resize(500, 400);
    window.show();
    Navigator nav;
    nav.resize(220, 200);
    nav.show();
    auto p = picture(3000, 2000);
    window.SetImage(p.get(), false);
    window.SetNavigator(&nav);
    // The frame has to shrink as the zoom grows: a view 480 pixels wide shows 1920 image pixels at
    // 0.25 but 480 at 1.0. The fractional pivot makes the edges fall between pixels, hence the
    // tolerance of one pixel below.
    for (double zoom : {0.25, 0.5, 1.0}) {
        window.SetImagePivotScale(DPoint(1234.5, 876.25), DPoint(zoom, zoom), false);
        nav.UpdateFrame();
        const DRect visible = window.GetVisibleImageRect(true);
        GPU::FastViewport* nv = nav.GetViewport();
        ASSERT_TRUE(nv->HasBaseImage());
        // The frame's area is the visible rectangle mapped into the
        // navigator's picture, one pixel wider all round.
        GPU::Decoration* f = nav.FrameDecoration();
        ASSERT_TRUE(f->IsVisible());
        const DRect fb = f->GetViewBounds();
        const DRect expect = nv->ImageRectToView(visible);
        EXPECT_NEAR(fb.x1, expect.x1 - 1, 1.0) << zoom;
        EXPECT_NEAR(fb.y1, expect.y1 - 1, 1.0);
        EXPECT_NEAR(fb.x2, expect.x2 + 1, 1.0);
        EXPECT_NEAR(fb.y2, expect.y2 + 1, 1.0);
    }
    // A click outside the frame centres the view on the clicked point.
    GPU::FastViewport* nv = nav.GetViewport();
    // The loop ended at zoom 1 around (1234.5, 876.25), so this point near the top right corner
    // lies outside the frame. ImageToView counts from the viewport's corner while the click needs
    // widget coordinates, so the viewport's origin is added.
    const DPoint target = nv->ImageToView(DPoint(2800, 200), nullptr);
    const IRect r = nv->GetViewportRect();
    QTest::mouseClick(nav.GetGPUWidget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(target.x) + r.x1, int(target.y) + r.y1));
    const DRect after = window.GetVisibleImageRect(false);
    // The point is close to the right edge, where the view may stop at the image border instead of
    // centring; reaching that border counts as well.
    EXPECT_TRUE(after.Contains(DPoint(2800, 200)) || after.x2 >= 2999);
    // The navigator and the picture are both destroyed before the window, so the window gives them
    // up here.
    window.SetNavigator(nullptr);
    window.SetImage(nullptr);
}

TEST(NavigatorZoomBox, TypedZoomsAndRefusals)
{
    RasterOnly raster;
    ImageWindow window;
    window.resize(500, 400);
    window.show();
    Navigator nav;
    nav.show();
    auto p = picture(3000, 2000);
    window.SetImage(p.get(), false);
    window.SetNavigator(&nav);
    window.SetImageZoom(1.0, true);
    // The cases run in order on one window, and a refused text keeps the zoom of the case before
    // it: "abc" still reads 2.5 after "250". The percent sign is optional. "nan" and "inf%" are
    // refused although they can name floating-point values, and 12.34 % is rounded to a tenth of a
    // percent, 0.123.
    struct Case
    {
        const char* text;
        double zoom;
    } cases[] = {{"250", 2.5}, {"abc", 2.5}, {"50%", 0.5}, {"nan", 0.5}, {"inf%", 0.5}, {"12.34%", 0.123}};
    for (const Case& c : cases) {
        // Setting the text does not by itself stand for a finished entry, so the handler is called
        // directly.
        nav.ZoomBox()->setEditText(QString::fromLatin1(c.text));
        nav.OnZoomEdit();
        EXPECT_DOUBLE_EQ(window.GetImageZoomFactor(), c.zoom) << c.text;
    }
    window.SetNavigator(nullptr);
    window.SetImage(nullptr);
}

TEST(ImageWindowDeferredUpdate, SettledViewIsAnnouncedOnce)
{
    RasterOnly raster;
    ImageWindow window;
    window.resize(500, 400);
    window.show();
    auto p = picture(3000, 2000);
    window.SetImage(p.get(), false);
    QSignalSpy settled(&window, &ImageWindow::DefferedUpdate);
    // Several changes in a row restart one timer: one announcement.
    window.SetImageZoom(1.0, true);
    window.SetImagePivot(DPoint(1000, 900));
    window.SetImagePivot(DPoint(1100, 950));
    ASSERT_TRUE(settled.wait(5000));
    EXPECT_EQ(settled.count(), 1);
    // The zoom box shows percent, so a factor of 1.0 reads 100.
    EXPECT_DOUBLE_EQ(window.GetZoomBox()->value(), 100.0);
    // The timer running out over an unchanged view announces nothing.
    settled.clear();
    window.RestartDeferredUpdate(false);
    // The wait has to time out. The check after it shows that the timer did run out within these
    // 300 ms, so the silence is not just a timer still pending.
    EXPECT_FALSE(settled.wait(300));
    EXPECT_FALSE(window.DeferredTimerActive());
    window.SetImage(nullptr);
}

TEST(ImageWindowTabs, BeforeTabShowsTheSecondPictureOnTheSameView)
{
    RasterOnly raster;
    ImageWindow window;
    window.resize(500, 400);
    window.show();
    auto after = picture(3000, 2000);
    auto before = picture(3000, 2000);
    window.SetImage(after.get(), false);
    window.SetSecondImage(before.get());
    window.SetSplitMode(3); // no such mode
    EXPECT_EQ(window.GetSplitMode(), 0);
    // The spy is created after the refused mode, so its count covers the change to mode 1 alone.
    QSignalSpy mode(&window, &ImageWindow::SplitModeChanged);
    window.SetSplitMode(1);
    ASSERT_EQ(mode.count(), 1);
    window.SetImagePivotScale(DPoint(700.5, 800.5), DPoint(0.5, 0.5), false);
    const DPoint pivot = window.GetImagePivot();
    QSignalSpy tab(&window, &ImageWindow::SplitTabbedIndexChanged);
    // Button ids are the viewport indices: 0 is the first picture, 1 the second. A click goes
    // through the same path as the user's, and the view set on the first tab has to carry over to
    // the second.
    window.GetLayout()->TabGroup()->button(1)->click();
    ASSERT_EQ(tab.count(), 1);
    EXPECT_EQ(tab[0][0].toInt(), 1);
    EXPECT_EQ(window.GetActiveViewportIndex(), 1);
    EXPECT_EQ(window.GetActiveViewport(), window.GetSecondaryViewport());
    EXPECT_TRUE(window.GetSecondaryViewport()->IsShownFlag());
    EXPECT_FALSE(window.GetPrimaryViewport()->IsShownFlag());
    EXPECT_EQ(window.GetSecondaryViewport()->GetBasePyramid(), before.get());
    EXPECT_DOUBLE_EQ(window.GetImageZoomFactor(), 0.5);
    EXPECT_NEAR(window.GetImagePivot().x, pivot.x, 1e-9);
    EXPECT_NEAR(window.GetImagePivot().y, pivot.y, 1e-9);
    // Back to one viewport: the first tab again.
    window.SetSplitMode(0);
    EXPECT_EQ(window.GetActiveViewportIndex(), 0);
    EXPECT_TRUE(window.GetPrimaryViewport()->IsShownFlag());
    window.SetSecondImage(nullptr);
    window.SetImage(nullptr);
}
