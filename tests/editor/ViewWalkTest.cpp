// The view through a walk in the window: switching from a framed result
// (larger than the photograph) to an effect that keeps the size fits again;
// the zoom list opens from its drawn arrow; a new effect's page opens at its
// top and the column ends at its last control; the divided view's header
// follows the divider it comes back with; the navigator shows the picture
// of the print panel and of the frame pack.
#include "ViewTestSupport.h"
#include "common/WaitFor.h"

#include "dataview/ImageWindow.h"
#include "dataview/MultiViewport.h"
#include "dataview/gpu/GPUWidget.h"
#include "editor/PluginUI.h"
#include "editor/PluginUIView.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

class ViewWalk : public ViewWindowTest
{
protected:
    // How much of the view the picture fills along its tighter side (1 when
    // fitted).
    double Fill() const
    {
        const Zorpa::ISize a = ViewArea(), b = PictureSize();
        return std::max(b.w * Zoom() / a.w, b.h * Zoom() / a.h);
    }
    void Run()
    {
        w->runFilter();
        Settle(*w);
    }
};

} // namespace

TEST_F(ViewWalk, AnEffectKeepingTheSizeAfterAFramedResultIsFitted)
{
    for (int mode : {PluginUIView::OneView, PluginUIView::Tabs, PluginUIView::SideBySide, PluginUIView::AboveBelow}) {
        SCOPED_TRACE(mode);
        w->ViewModes()->SetMode(mode);
        Settle(*w);
        const QString photo = Picture(QSize(6000, 4000));
        ASSERT_FALSE(photo.isEmpty());
        ASSERT_TRUE(Loaded(photo));
        ASSERT_TRUE(w->SelectEffect(QStringLiteral("Classic")));
        Settle(*w);
        ASSERT_TRUE(w->SetParameter(QStringLiteral("frameOuterPlace"), QStringLiteral("true"), nullptr));
        Run();
        ASSERT_TRUE(w->ResultReady());
        ASSERT_GT(w->View()->GetMultiViewport()->GetBaseImageSize().w, 6000) << Describe();
        EXPECT_NEAR(Fill(), 1.0, 0.03) << "framed: " << Describe();
        for (const char* effect : {"Black and White", "Glamour"}) {
            SCOPED_TRACE(effect);
            ASSERT_TRUE(w->SelectEffect(QString::fromLatin1(effect)));
            Settle(*w);
            Run();
            EXPECT_EQ(w->View()->GetMultiViewport()->GetBaseImageSize().w, 6000) << Describe();
            EXPECT_NEAR(Fill(), 1.0, 0.03) << Describe();
        }
    }
}

// The header's "Before" cell ends where the divider starts, also when the
// window opens in the divided view it was closed in.
TEST_F(ViewWalk, TheHeaderFollowsTheDividerAfterARestart)
{
    ASSERT_TRUE(Loaded(Picture(QSize(1600, 1000))));
    w->ViewModes()->SetMode(PluginUIView::SideBySide);
    Settle(*w);
    auto boundary = [this] {
        auto* before = Find<QAbstractButton>("btnBefore");
        Zorpa::DataView::ImageWindow* view = w->View();
        Zorpa::DataView::MultiViewport* multi = view->GetMultiViewport();
        const Zorpa::IRect area = multi->GetArea();
        const int avail = area.Width() - Zorpa::DataView::MultiViewport::kDividerThickness;
        const int split = area.x1 + int(std::lround(view->GetDividerRatio() * avail));
        const int divider = view->GetGPUWidget()->mapToGlobal(QPoint(split, 0)).x();
        const int cell = before->mapToGlobal(QPoint(before->width(), 0)).x();
        return std::make_pair(divider, cell);
    };
    auto [divider, cell] = boundary();
    EXPECT_NEAR(cell, divider, 2) << "before the restart";
    // The window closes in the divided view and opens again.
    w->Data().resultSaved_ = 1;
    w.reset();
    OpenWindow();
    ASSERT_EQ(w->ViewModes()->GetMode(), PluginUIView::SideBySide);
    ASSERT_TRUE(Loaded(Picture(QSize(1600, 1000))));
    std::tie(divider, cell) = boundary();
    EXPECT_NEAR(cell, divider, 2) << "after the restart";
}

// A click on the arrow the zoom list draws opens the list: the click lands
// on the box, not on its text field.
TEST_F(ViewWalk, TheZoomListOpensFromItsDrawnArrow)
{
    ASSERT_TRUE(Loaded(Picture(QSize(1600, 1000))));
    auto* box = Find<QComboBox>("ZoomEdit");
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->isVisible());
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = true;
    opt.subControls = QStyle::SC_All;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, box);
    ASSERT_TRUE(arrow.isValid());
    for (const QPoint at : {arrow.center(), QPoint(arrow.left() + 1, arrow.center().y())}) {
        SCOPED_TRACE(at.x());
        // As the windowing system delivers it: to the widget under the point.
        const QPoint global = box->mapToGlobal(at);
        QWidget* target = w->childAt(w->mapFromGlobal(global));
        ASSERT_TRUE(target);
        EXPECT_TRUE(target == box) << "the click goes to " << target->metaObject()->className();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFromGlobal(global));
        EXPECT_TRUE(ZorpaTest::WaitUntil([&] { return box->view()->isVisible(); }, "the list to open"));
        box->hidePopup();
        EXPECT_TRUE(ZorpaTest::WaitUntil([&] { return !box->view()->isVisible(); }, "the list to close"));
    }
}

namespace {

// The lowest edge of the shown controls in the column, in its viewport's
// coordinates.
int LowestControl(QWidget* page, QWidget* viewport)
{
    int lowest = INT_MIN;
    for (QWidget* c : page->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(page) || c->findChildren<QWidget*>().size() > 0 || c->height() <= 0)
            continue;
        lowest = std::max(lowest, c->mapTo(viewport->window(), QPoint(0, c->height())).y() -
                                      viewport->mapTo(viewport->window(), QPoint(0, 0)).y());
    }
    return lowest;
}

} // namespace

// A page opens at its top whatever the page before it was scrolled to, and
// the column scrolls no further than the page's last control.
TEST_F(ViewWalk, APageOpensAtItsTopAndTheColumnEndsWithIt)
{
    w->resize(1280, 640);
    Settle(*w);
    ASSERT_TRUE(Loaded(Picture(QSize(1600, 1000))));
    auto* area = Find<QScrollArea>("scrollArea");
    auto* stack = Find<QStackedWidget>("stackedWidget");
    ASSERT_TRUE(area && stack);
    QScrollBar* bar = area->verticalScrollBar();
    const char* effects[] = {"Black and White", "Classic", "Glamour", "Two Keys", "Artistic Crop", "Halftone"};
    for (const char* effect : effects) {
        SCOPED_TRACE(effect);
        // The page before is scrolled down as far as it goes.
        bar->setValue(bar->maximum());
        Settle(*w);
        ASSERT_TRUE(w->SelectEffect(QString::fromLatin1(effect)));
        Settle(*w);
        EXPECT_EQ(bar->value(), 0) << "the page opened scrolled down";
        bar->setValue(bar->maximum());
        Settle(*w);
        const int lowest = LowestControl(area->widget(), area->viewport());
        const int height = area->viewport()->height();
        EXPECT_LE(lowest, height + 1) << "the last control is out of view";
        if (bar->maximum() > 0) {
            EXPECT_GE(lowest, height - 40) << "the column scrolls on into empty space";
        }
    }
}
