// The editor window's image view in its modes: the frames of the real
// window's view against the probe tool's result and the decoded source, the
// Before/After buttons and the view's tabs choosing together, and the mask
// pen painting through the view in the divided mode.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "core/SettingsMap.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/ImageWindowLayout.h"
#include "dataview/MultiViewport.h"
#include "dataview/Navigator.h"
#include "dataview/Decoration.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/ImageHelpers.h"
#include "datastorage/PixelPlane.h"
#include "editor/PluginUI.h"
#include "editor/PluginUIView.h"
#include "editor/mask/MaskModel.h"
#include "effects/framework/filterBase.h"
#include "effects/packs/f26_Holes.h"
#include "effects/packs/f26_Holes_ui.h"
#include "fileformat/FileSaveOptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QMenu>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Zorpa::DPoint;
using Zorpa::IRect;
using Zorpa::GPU::FastViewport;

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

// Frames of the view until no viewport asks for another; the last frame.
QImage ViewFrame(Zorpa::DataView::ImageWindow& view)
{
    Zorpa::GPU::GPUWidget* gpu = view.GetGPUWidget();
    Zorpa::DataView::MultiViewport* m = view.GetMultiViewport();
    for (int i = 0; i < 400; ++i) {
        gpu->UpdateGPU();
        QCoreApplication::processEvents();
        bool pending = false;
        for (FastViewport* v : {m->GetViewport(0), m->GetViewport(1), m->GetDivider()})
            if (v && v->IsShown() && (v->RepaintRequests() > 0 || v->FullRepaintPending()))
                pending = true;
        if (!pending)
            break;
    }
    gpu->UpdateGPU();
    return gpu->GrabFrame();
}

QImage Decoded(const Zorpa::DataStorage::DataPyramid& p)
{
    QImage img;
    Zorpa::DataStorage::PlaneToQImage(img, Zorpa::CMM::cProfile::ptr_t(), Zorpa::DataStorage::PixelPlane(p), true);
    return img.convertToFormat(QImage::Format_RGB32);
}

// The effect's current values as probe-tool arguments.
QStringList ProbeArguments(filterBase* effect)
{
    QStringList names, pairs;
    QVariantList values;
    effect->GetParams(names, values);
    for (int i = 0; i < names.size(); ++i) {
        const QVariant& v = values[i];
        QString text = v.toString();
        if (v.userType() == QMetaType::QPointF)
            text = QString("%1;%2").arg(v.toPointF().x(), 0, 'g', 17).arg(v.toPointF().y(), 0, 'g', 17);
        else if (v.userType() == QMetaType::QColor)
            text = v.value<QColor>().name(QColor::HexArgb);
        else if (v.userType() == QMetaType::Double)
            text = QString::number(v.toDouble(), 'g', 17);
        else if (v.userType() == QMetaType::Bool)
            text = v.toBool() ? "true" : "false";
        pairs << names[i] + "=" + text;
    }
    return pairs;
}

// Pixels of rect in the frame that differ from the picture's pixel at the
// image point the view maps them to (whole-view coordinates of the window).
int Mismatches(const QImage& frame, const IRect& r, Zorpa::DataView::ImageWindow& view, const QImage& picture,
               int* compared)
{
    int bad = 0;
    for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x) {
            const DPoint ip = view.ViewToImage(DPoint(x + 0.5, y + 0.5));
            const int ix = int(std::floor(ip.x)), iy = int(std::floor(ip.y));
            if (ix < 0 || iy < 0 || ix >= picture.width() || iy >= picture.height())
                continue;
            ++*compared;
            if ((frame.pixel(x, y) & 0xffffff) != (picture.pixel(ix, iy) & 0xffffff))
                ++bad;
        }
    return bad;
}

class EditorViewTest : public EditorWindowSaveTest
{
protected:
    EditorViewTest() : EditorWindowSaveTest(QSize(1100, 760)) {}
    QAbstractButton* Button(const char* name) const { return w->findChild<QAbstractButton*>(name); }
};

} // namespace

// Side by side at 100 % and 200 %: every pixel of the first part is the
// probe tool's result for the same parameters, every pixel of the second
// part the decoded source; the one view shows the result likewise.
TEST_F(EditorViewTest, ViewFramesShowTheProbeResultAndTheSource)
{
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    ASSERT_TRUE(QFileInfo::exists(probe));
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(w->ApplyPreset("More Blue"));
    w->runFilter();
    Settle(*w);
    ASSERT_TRUE(w->ResultReady());
    const QString out = dir.filePath("probe.png");
    QProcess p;
    p.start(probe, QStringList{"effect", "Channel Mixer", Photo(), out} + ProbeArguments(w->CurrentEffect()));
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage result = QImage(out).convertToFormat(QImage::Format_RGB32);
    const QImage source = Decoded(w->Data().sourcePyramid);
    ASSERT_FALSE(result.isNull());
    ASSERT_EQ(result.size(), source.size());
    ASSERT_FALSE(result == source);

    Zorpa::DataView::ImageWindow* view = w->View();
    ASSERT_NE(view, nullptr);
    // The one view on "After".
    Button("btnAfter")->click();
    Settle(*w);
    view->SetImagePivotZoom(DPoint(64, 64), 2.0, true);
    {
        const QImage frame = ViewFrame(*view);
        ASSERT_FALSE(frame.isNull());
        int n = 0;
        EXPECT_EQ(Mismatches(frame, view->GetPrimaryViewport()->GetViewportRect(), *view, result, &n), 0);
        EXPECT_GT(n, 10000);
    }
    for (int mode : {PluginUIView::SideBySide, PluginUIView::AboveBelow}) {
        SCOPED_TRACE(mode);
        w->ViewModes()->SetMode(mode);
        Settle(*w);
        ASSERT_EQ(view->GetSplitMode(), 2);
        EXPECT_EQ(view->GetImage(), &w->Data().resultPyramid);
        EXPECT_EQ(view->GetSecondImage(), &w->Data().sourcePyramid);
        for (double zoom : {1.0, 2.0, 3.0}) {
            SCOPED_TRACE(zoom);
            view->SetImagePivotZoom(DPoint(70.5, 60.25), zoom, true);
            const QImage frame = ViewFrame(*view);
            ASSERT_FALSE(frame.isNull());
            int n0 = 0, n1 = 0;
            EXPECT_EQ(Mismatches(frame, view->GetPrimaryViewport()->GetViewportRect(), *view, result, &n0), 0);
            EXPECT_EQ(Mismatches(frame, view->GetSecondaryViewport()->GetViewportRect(), *view, source, &n1), 0);
            EXPECT_GT(n0, 1000);
            EXPECT_GT(n1, 1000);
        }
    }
    w->ViewModes()->SetMode(PluginUIView::OneView);
    EXPECT_EQ(view->GetSplitMode(), 0);
}

// Each run's result replaces the one shown: after runs with two different
// matrices (and a third equal to the first) the view shows, pixel for pixel,
// the last run's result plane, at 100 % and 200 %.
TEST_F(EditorViewTest, EachRunReplacesTheShownResult)
{
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    Zorpa::DataView::ImageWindow* view = w->View();
    ASSERT_NE(view, nullptr);
    QImage previous;
    for (const char* matrix : {"0.2;0.8;0;0", "1;0;0;0.3", "0.2;0.8;0;0"}) {
        SCOPED_TRACE(matrix);
        QString error;
        ASSERT_TRUE(w->SetParameter("matrix1", matrix, &error)) << error.toStdString();
        w->runFilter();
        Settle(*w);
        ASSERT_TRUE(w->ResultReady());
        const QImage result = Decoded(Zorpa::DataStorage::DataPyramid(w->Data().resultPlane));
        EXPECT_NE(result, previous);
        previous = result;
        for (double zoom : {1.0, 2.0}) {
            view->SetImagePivotZoom(DPoint(70.5, 60.25), zoom, true);
            const QImage frame = ViewFrame(*view);
            ASSERT_FALSE(frame.isNull());
            int n = 0;
            EXPECT_EQ(Mismatches(frame, view->GetPrimaryViewport()->GetViewportRect(), *view, result, &n), 0) << zoom;
            EXPECT_GT(n, 1000);
        }
    }
}

// Tabs: the editor's buttons and the view's tabs pick the same picture;
// divided: the buttons rest on "After" and are disabled; one view again:
// enabled, and "Before" shows the source in the one viewport.
TEST_F(EditorViewTest, BeforeAfterButtonsAndViewTabsChooseTogether)
{
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(w->ApplyPreset("More Blue"));
    w->runFilter();
    Settle(*w);
    Zorpa::DataView::ImageWindow* view = w->View();
    QAbstractButton* before = Button("btnBefore");
    QAbstractButton* after = Button("btnAfter");
    ASSERT_TRUE(before && after);
    QToolButton* modes = w->ViewModes()->ModeButton();
    ASSERT_NE(modes, nullptr);
    ASSERT_NE(modes->menu(), nullptr);
    QStringList titles;
    for (QAction* a : modes->menu()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"One view", "Tabs", "Side by side", "Above and below"}));
    QEvent language(QEvent::LanguageChange);
    QApplication::sendEvent(modes, &language);
    EXPECT_EQ(modes->menu()->actions().at(2)->text(), QString("Side by side"));

    // The menu's "Tabs".
    modes->menu()->actions().at(1)->trigger();
    Settle(*w);
    EXPECT_EQ(w->ViewModes()->GetMode(), PluginUIView::Tabs);
    EXPECT_TRUE(modes->menu()->actions().at(1)->isChecked());
    ASSERT_EQ(view->GetSplitMode(), 1);
    before->click();
    Settle(*w);
    EXPECT_EQ(view->GetActiveViewportIndex(), 1);
    EXPECT_EQ(view->GetActiveViewport()->GetBasePyramid(), &w->Data().sourcePyramid);
    EXPECT_EQ(w->Data().viewMode, 1);
    // The view's own "After" tab checks the editor's button.
    view->GetLayout()->TabGroup()->button(0)->click();
    Settle(*w);
    EXPECT_TRUE(after->isChecked());
    EXPECT_EQ(view->GetActiveViewport()->GetBasePyramid(), &w->Data().resultPyramid);
    EXPECT_EQ(w->Data().viewMode, 2);

    w->ViewModes()->SetMode(PluginUIView::SideBySide);
    Settle(*w);
    EXPECT_TRUE(after->isChecked());
    EXPECT_FALSE(before->isEnabled());
    EXPECT_FALSE(after->isEnabled());

    w->ViewModes()->SetMode(PluginUIView::OneView);
    Settle(*w);
    EXPECT_TRUE(before->isEnabled());
    before->click();
    Settle(*w);
    EXPECT_EQ(view->GetSplitMode(), 0);
    EXPECT_EQ(view->GetImage(), &w->Data().sourcePyramid);
    EXPECT_EQ(view->GetSecondImage(), nullptr);
    // The mode is kept for the next window.
    w->ViewModes()->SetMode(PluginUIView::AboveBelow);
    w.reset();
    w = std::make_unique<PluginUI>();
    w->show();
    Settle(*w);
    EXPECT_EQ(w->ViewModes()->GetMode(), PluginUIView::AboveBelow);
    EXPECT_EQ(w->View()->GetSplitMode(), 2);
    EXPECT_EQ(w->View()->GetSplitDirection(), 1);
}

// One row of tabs in the Tabs view (the editor's Before/After; the view's
// own tab row stays hidden), and side by side the Before/After header
// splits where the divider splits the view, following it when it moves.
TEST_F(EditorViewTest, OneTabRowAndAHeaderThatFollowsTheDivider)
{
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    Settle(*w);
    Zorpa::DataView::ImageWindow* view = w->View();
    QAbstractButton* before = Button("btnBefore");
    QAbstractButton* after = Button("btnAfter");
    ASSERT_TRUE(before && after);
    w->ViewModes()->SetMode(PluginUIView::Tabs);
    Settle(*w);
    ASSERT_EQ(view->GetSplitMode(), 1);
    EXPECT_TRUE(before->isVisible() && after->isVisible());
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(view->GetLayout()->TabButton(i)->isVisible()) << "a second row of tabs";

    w->ViewModes()->SetMode(PluginUIView::SideBySide);
    Settle(*w);
    // The x of the header's split and of the divider, in window coordinates.
    auto headerSplit = [&] { return after->mapTo(w.get(), QPoint(0, 0)).x(); };
    auto dividerAt = [&] {
        const QWidget* gpu = view->GetGPUWidget();
        const auto a = view->GetMultiViewport()->GetArea();
        const double r = view->GetDividerRatio();
        return gpu->mapTo(w.get(), QPoint(0, 0)).x() + a.x1 + int(r * (a.Width() - 3));
    };
    for (double ratio : {0.5, 0.3, 0.75}) {
        view->SetDividerRatio(ratio);
        Settle(*w);
        EXPECT_NEAR(headerSplit(), dividerAt(), 4) << "ratio " << ratio;
    }
    EXPECT_GT(before->width(), after->width()) << "at 0.75 the source (left) part is the wider";
    // Back in Tabs the header parts are even again and the view's tabs stay hidden.
    w->ViewModes()->SetMode(PluginUIView::Tabs);
    Settle(*w);
    EXPECT_NEAR(before->width(), after->width(), 2);
    EXPECT_FALSE(view->GetLayout()->TabButton(0)->isVisible());
}

// A photograph dropped on the frame-pack effect in any view is offered to
// the effect: outside the single view the window switches to it (where the
// frame and its photographs are drawn) and the photograph is placed there,
// as a drop in the single view places it.
TEST_F(EditorViewTest, PhotoDroppedOnAFrameInAnyViewIsPlacedInTheSingleView)
{
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Vova Dodivud Udazez"));
    Settle(*w);
    // The photographs the frame holds, and those placed in an opening.
    auto listed = [] { return f26_Holes::Page() ? int(f26_Holes::Page()->overlays.size()) : 0; };
    auto placed = [] {
        int n = 0;
        if (f26_Holes_ui* page = f26_Holes::Page())
            for (const OverlayImage& o : page->overlays)
                n += o.holeId > 0 ? 1 : 0;
        return n;
    };
    // A photograph of its own for every drop: the frame lists a file once.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int drops = 0;
    auto drop = [&] {
        const QString copy = dir.filePath(QStringLiteral("photo%1.jpg").arg(drops++));
        ASSERT_TRUE(QFile::copy(Photo(), copy));
        w->OpenDroppedFiles({copy});
        Settle(*w);
    };
    messages.texts.clear();
    drop();
    const int inOneView = placed();
    ASSERT_GT(inOneView, 0) << "the frame takes the photograph in the single view";
    for (int mode : {int(PluginUIView::Tabs), int(PluginUIView::SideBySide), int(PluginUIView::AboveBelow)}) {
        SCOPED_TRACE(mode);
        w->ViewModes()->SetMode(mode);
        Settle(*w);
        const int before = listed();
        drop();
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
        EXPECT_EQ(w->ViewModes()->GetMode(), int(PluginUIView::OneView));
        EXPECT_EQ(listed(), before + 1) << "the frame takes the photograph";
        EXPECT_EQ(placed(), inOneView) << "an opening holds it as in the single view";
    }
}

// The navigator after a trip through the divided view back to Tabs, on
// either tab: its frame marks what the shown tab shows, widened as in a view
// that never left Tabs, and its shade covers the picture outside the frame.
TEST_F(EditorViewTest, NavigatorShadeAfterTheDividedViewIsThatOfTabs)
{
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    Settle(*w);
    auto* nav = w->findChild<Zorpa::DataView::Navigator*>("mainNavigator");
    ASSERT_NE(nav, nullptr);
    Zorpa::DataView::ImageWindow* view = w->View();
    struct State
    {
        bool frameShown, shadeShown;
        Zorpa::DRect frame, marked, shade, picture;
    };
    // The frame as drawn, and the rectangle it should mark: the view's
    // visible part of the picture mapped into the navigator.
    auto state = [&] {
        Settle(*w);
        FastViewport* nv = nav->GetViewport();
        const DPoint r = nav->Ratio();
        const Zorpa::DRect v = view->GetVisibleImageRect(true);
        const Zorpa::ISize b = nv->GetBaseImageSize();
        return State{nav->FrameDecoration()->IsVisible(),
                     nav->ShadeDecoration()->IsVisible(),
                     nav->FrameDecoration()->GetViewBounds(),
                     nv->ImageRectToView(Zorpa::DRect(v.x1 / r.x, v.y1 / r.y, v.x2 / r.x, v.y2 / r.y)),
                     nav->ShadeDecoration()->GetViewBounds(),
                     nv->ImageRectToView(Zorpa::DRect(0, 0, b.w, b.h))};
    };
    auto margins = [](const State& s) {
        return std::vector<double>{s.marked.x1 - s.frame.x1, s.marked.y1 - s.frame.y1, s.frame.x2 - s.marked.x2,
                                   s.frame.y2 - s.marked.y2};
    };
    for (const char* tab : {"btnAfter", "btnBefore"}) {
        SCOPED_TRACE(tab);
        w->ViewModes()->SetMode(PluginUIView::Tabs);
        Settle(*w);
        Button(tab)->click();
        // A third of the picture across the view: the shade covers the rest.
        const Zorpa::ISize b = view->GetActiveViewport()->GetBaseImageSize();
        const QSize vs = view->GetGPUWidget()->size();
        const double z = 3.0 * std::max(double(vs.width()) / b.w, double(vs.height()) / b.h);
        view->SetImagePivotScale(DPoint(b.w * 0.3, b.h * 0.4), DPoint(z, z), false);
        const State tabs = state();
        ASSERT_TRUE(tabs.frameShown && tabs.shadeShown);
        const std::vector<double> widened = margins(tabs);
        for (int divided : {int(PluginUIView::SideBySide), int(PluginUIView::AboveBelow)}) {
            SCOPED_TRACE(divided);
            w->ViewModes()->SetMode(divided);
            Settle(*w);
            w->ViewModes()->SetMode(PluginUIView::Tabs);
            Settle(*w);
            Button(tab)->click();
            const State back = state();
            EXPECT_TRUE(back.frameShown);
            EXPECT_TRUE(back.shadeShown);
            const std::vector<double> m = margins(back);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(m[i], widened[i], 1.0) << "side " << i;
            // The shade's pieces together span the picture around the frame.
            EXPECT_NEAR(back.shade.x1, back.picture.x1, 1.0);
            EXPECT_NEAR(back.shade.y1, back.picture.y1, 1.0);
            EXPECT_NEAR(back.shade.x2, back.picture.x2, 1.0);
            EXPECT_NEAR(back.shade.y2, back.picture.y2, 1.0);
        }
    }
}

// The navigator shows the picture the view shows: on the source's tab the
// source, though the result (a framed picture, larger) is the view's own
// picture, and after the Tabs view again what the single view shows. Its
// frame then marks the part in view without any scaling between the two.
TEST_F(EditorViewTest, NavigatorShowsThePictureOfTheShownTab)
{
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    w->runFilter();
    Settle(*w);
    auto* nav = w->findChild<Zorpa::DataView::Navigator*>("mainNavigator");
    ASSERT_NE(nav, nullptr);
    Zorpa::DataView::ImageWindow* view = w->View();
    const Zorpa::ISize source(w->Data().sourcePyramid.Size().width(), w->Data().sourcePyramid.Size().height());
    const Zorpa::ISize result(w->Data().resultPyramid.Size().width(), w->Data().resultPyramid.Size().height());
    ASSERT_NE(source, result) << "the effect's result is larger than the photograph";
    struct Step
    {
        int mode;
        const char* tab;
        Zorpa::ISize shown;
    } steps[] = {{PluginUIView::Tabs, "btnAfter", result},     {PluginUIView::Tabs, "btnBefore", source},
                 {PluginUIView::OneView, "btnBefore", source}, {PluginUIView::Tabs, "btnBefore", source},
                 {PluginUIView::Tabs, "btnAfter", result},     {PluginUIView::Tabs, "btnBefore", source},
                 {PluginUIView::OneView, "btnAfter", result}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.mode == PluginUIView::Tabs ? "Tabs " : "One view ") + s.tab);
        w->ViewModes()->SetMode(s.mode);
        Settle(*w);
        Button(s.tab)->click();
        Settle(*w);
        ASSERT_EQ(view->GetMultiViewport()->GetBaseImageSize().w, s.shown.w);
        const Zorpa::ISize n = nav->GetViewport()->GetBaseImageSize();
        EXPECT_TRUE(n == s.shown) << "the navigator shows " << n.w << "x" << n.h << ", the view " << s.shown.w << "x"
                                  << s.shown.h;
        EXPECT_DOUBLE_EQ(nav->Ratio().x, 1.0);
        EXPECT_DOUBLE_EQ(nav->Ratio().y, 1.0);
    }
}

// The mask pen through the real view in the divided mode: a drag over the
// result's part paints the mask under the pointer; the same drag over the
// source's part (where the pen does not work) paints nothing.
TEST_F(EditorViewTest, PenPaintsTheMaskThroughTheDividedView)
{
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Glitch"));
    w->runFilter();
    Settle(*w);
    w->ViewModes()->SetMode(PluginUIView::SideBySide);
    Settle(*w);
    Zorpa::DataView::ImageWindow* view = w->View();
    view->SetImagePivotZoom(DPoint(64, 64), 2.0, true);
    QAbstractButton* red = Button("btnRedPen");
    ASSERT_NE(red, nullptr);
    red->setEnabled(true);
    red->click();
    Settle(*w);
    ASSERT_NE(view->GetTool(), nullptr);
    Zorpa::GPU::GPUWidget* gpu = view->GetGPUWidget();
    auto drag = [&](const QPoint& a, const QPoint& b) {
        QMouseEvent enter(QEvent::MouseMove, a, gpu->mapToGlobal(a), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(gpu, &enter);
        QMouseEvent press(QEvent::MouseButtonPress, a, gpu->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(gpu, &press);
        for (int i = 1; i <= 8; ++i) {
            const QPoint q = a + (b - a) * i / 8;
            QMouseEvent move(QEvent::MouseMove, q, gpu->mapToGlobal(q), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(gpu, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, b, gpu->mapToGlobal(b), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(gpu, &release);
        Settle(*w);
    };
    auto viewPoint = [&](double x, double y) {
        const DPoint v = view->ImageToView(DPoint(x, y));
        return QPoint(int(std::lround(v.x)), int(std::lround(v.y)));
    };
    // The source's part is the left one, as the header reads "Before | After".
    const IRect r0 = view->GetPrimaryViewport()->GetViewportRect();
    const IRect r1 = view->GetSecondaryViewport()->GetViewportRect();
    EXPECT_LT(r1.x1, r0.x1);
    // Over the source's part: nothing painted.
    const QPoint s0 = viewPoint(20, 50), s1 = viewPoint(30, 70);
    ASSERT_TRUE(r1.Contains(s0.x(), s0.y()) && r1.Contains(s1.x(), s1.y()));
    const int id0 = w->Mask().MaskStateId();
    drag(s0, s1);
    EXPECT_EQ(w->Mask().MaskStateId(), id0);
    EXPECT_EQ(w->Mask().At(25, 60), 0);
    // Over the result's part: the image point under the pointer is painted.
    const QPoint a = viewPoint(100, 50), b = viewPoint(110, 70);
    ASSERT_TRUE(r0.Contains(a.x(), a.y()) && r0.Contains(b.x(), b.y()));
    const DPoint mid = view->ViewToImage(DPoint((a.x() + b.x()) / 2.0, (a.y() + b.y()) / 2.0));
    drag(a, b);
    EXPECT_NE(w->Mask().MaskStateId(), id0);
    EXPECT_EQ(w->Mask().At(int(mid.x), int(mid.y)), 1);
}
