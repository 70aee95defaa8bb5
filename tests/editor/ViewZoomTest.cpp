// The zoom of the window's view: a picture larger than the view is fitted
// whole and one that fits at 100 % is shown at 100 %, also when the window
// is resized; leaving the print panel fits the picture into the view it gets
// back; the navigator's zoom list shows its entries unshortened.
#include "ViewTestSupport.h"

#include "dataview/ImageWindow.h"
#include "dataview/MultiViewport.h"
#include "editor/PluginUI.h"
#include "gui/styles/StyleSelection.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ViewZoom : public ViewWindowTest
{
protected:
    // The zoom that shows the whole picture in the view as it is now.
    double Fit() const
    {
        const Zorpa::ISize a = ViewArea(), b = PictureSize();
        return std::min(double(a.w) / b.w, double(a.h) / b.h);
    }
    bool Whole() const
    {
        const Zorpa::ISize a = ViewArea(), b = PictureSize();
        return b.w * Zoom() <= a.w + 1e-6 && b.h * Zoom() <= a.h + 1e-6;
    }
};

} // namespace

TEST_F(ViewZoom, APictureFitsAtMostAt100Percent)
{
    struct Case
    {
        const char* what;
        QSize size;
        bool larger;
    } cases[] = {
        {"larger than the view", QSize(3000, 2000), true}, {"smaller than the view", QSize(240, 160), false},
        {"a narrow strip", QSize(60, 500), false},         {"wider than the view only", QSize(2600, 120), true},
        {"a tall one", QSize(3100, 9000), true},           {"a wide one", QSize(9000, 3700), true}};
    // Each picture is loaded over the one before, whose zoom may be far from
    // 100 %: the new one is judged by its own size.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Loaded(Picture(c.size)));
        if (c.larger) {
            EXPECT_NEAR(Zoom(), Fit(), 0.002) << Describe();
        } else {
            EXPECT_DOUBLE_EQ(Zoom(), 1.0) << Describe();
        }
        EXPECT_TRUE(Whole()) << Describe();
    }
}

TEST_F(ViewZoom, ResizingTheWindowRefitsBothWays)
{
    // 600 x 400 fits the view of the 1280 x 800 window at 100 % but not that
    // of the smallest window.
    ASSERT_TRUE(Loaded(Picture(QSize(600, 400))));
    ASSERT_DOUBLE_EQ(Zoom(), 1.0) << Describe();
    const QSize large = w->size();
    w->resize(w->minimumSize());
    Settle(*w);
    auto* multi = w->View()->GetMultiViewport();
    ASSERT_TRUE(w->View()->IsImageLargerThanView()) << Describe();
    EXPECT_LT(Zoom(), 1.0) << Describe();
    EXPECT_NEAR(Zoom(), Fit(), 0.002) << Describe();
    EXPECT_TRUE(Whole()) << Describe();
    w->resize(large);
    Settle(*w);
    ASSERT_LE(multi->GetBaseImageSize().w, multi->GetViewportAreaSize().w);
    EXPECT_DOUBLE_EQ(Zoom(), 1.0) << "not enlarged past 100 %: " << Describe();
}

TEST_F(ViewZoom, LeavingThePrintPanelFitsThePictureAgain)
{
    // The frame effect shows a strip of frames under the view again when the
    // panel closes: the view the picture is fitted into is the one after it.
    // A zoom chosen on the page does not outlive the panel.
    for (const char* effect : {"Channel Mixer", "Vova Dodivud Udazez"}) {
        SCOPED_TRACE(effect);
        ASSERT_TRUE(Loaded(Picture(QSize(3000, 2000))));
        ASSERT_TRUE(w->SelectEffect(effect));
        Settle(*w);
        ASSERT_NEAR(Zoom(), Fit(), 0.002) << Describe();
        QTest::mouseClick(Find<QToolButton>("btnPrint"), Qt::LeftButton);
        Settle(*w);
        ASSERT_TRUE(w->InPrintMode());
        // A look closer at the page before leaving.
        const double printed = Zoom();
        QTest::mouseClick(Find<QToolButton>("ZoomButtonIn"), Qt::LeftButton);
        Settle(*w);
        ASSERT_GT(Zoom(), printed + 0.01);
        QPushButton* cancel = w->PrintCore()->Form()->btnCancel;
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        Settle(*w);
        ASSERT_FALSE(w->InPrintMode());
        EXPECT_NEAR(Zoom(), Fit(), 0.002) << Describe();
        EXPECT_TRUE(Whole()) << Describe();
        w->Data().resultSaved_ = 1;
    }
}

TEST_F(ViewZoom, TheNavigatorsZoomListShowsItsEntriesWhole)
{
    // The box itself is narrow (80 pixels); its list must not be. The modern
    // styles list more entries (a scroll bar) in a bold font.
    const QString old = QApplication::style()->objectName();
    for (const char* style : {"", "ModernDarkShadow", "ModernMidShadow", "ModernLightShadow", "ModernGray"}) {
        SCOPED_TRACE(style);
        if (*style) {
            ASSERT_TRUE(Zorpa::Style::KnownStyleNames().contains(style));
            QApplication::setStyle(Zorpa::Style::CreateStyle(style));
            Settle(*w);
        }
        auto* box = Find<QComboBox>("ZoomEdit");
        ASSERT_NE(box, nullptr);
        ASSERT_GT(box->count(), 0);
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible());
        // What the list's own delegate asks for its widest entry.
        EXPECT_LE(list->sizeHintForColumn(0), list->viewport()->width());
        for (int i = 0; i < box->count(); ++i) {
            SCOPED_TRACE(box->itemText(i).toStdString());
            const QRect r = list->visualRect(box->model()->index(i, 0));
            EXPECT_GE(r.width(), list->fontMetrics().horizontalAdvance(box->itemText(i)) + 4);
        }
        box->hidePopup();
    }
    QApplication::setStyle(Zorpa::Style::CreateStyle(old));
}

TEST_F(ViewZoom, ControlZeroFitsAndControlOneShowsEveryPixel)
{
    // The keys reach the window through whatever control has the focus.
    struct Case
    {
        const char* what;
        QSize size;
    } cases[] = {{"larger than the view", QSize(3000, 2000)}, {"smaller than the view", QSize(240, 160)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Loaded(Picture(c.size)));
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        QTest::mouseClick(Find<QToolButton>("ZoomButtonIn"), Qt::LeftButton);
        QTest::mouseClick(Find<QToolButton>("ZoomButtonIn"), Qt::LeftButton);
        Settle(*w);
        ASSERT_GT(Zoom(), std::min(1.0, Fit()) + 0.01) << Describe();
        QTest::keyClick(target, Qt::Key_1, Qt::ControlModifier);
        Settle(*w);
        EXPECT_DOUBLE_EQ(Zoom(), 1.0) << "Ctrl+1: " << Describe();
        QTest::keyClick(target, Qt::Key_0, Qt::ControlModifier);
        Settle(*w);
        EXPECT_NEAR(Zoom(), std::min(1.0, Fit()), 0.002) << "Ctrl+0: " << Describe();
        EXPECT_TRUE(Whole()) << Describe();
    }
}
