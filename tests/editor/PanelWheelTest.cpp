// The mouse wheel in the window's parameter column at 1280 x 800: over the
// rows of an effect and over the print panel's page tabs and spin boxes it
// scrolls the column and changes nothing, until the control under the
// pointer has the keyboard focus.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"
#include "common/WheelInput.h"

#include "editor/PluginUI.h"
#include "gui/ZorpaParam.h"
#include "gui/ZorpaSlider.h"
#include "gui/ZorpaSpinBox.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

class PanelWheel : public EditorWindowTest
{
protected:
    PanelWheel() : EditorWindowTest(QSize(1280, 800)) {}
    void SetUp() override
    {
        Zorpa::PrintSettingsGroup().remove(QString());
        EditorWindowTest::SetUp();
        QApplication::setActiveWindow(w.get());
        area = Find<QScrollArea>("scrollArea");
        ASSERT_NE(area, nullptr);
    }
    void TearDown() override
    {
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
        Zorpa::PrintSettingsGroup().remove(QString());
    }
    int Scroll() const { return area->verticalScrollBar()->value(); }

    // Narrows the column's view so that it scrolls whatever the fonts.
    void MakeItScroll()
    {
        area->setMaximumHeight(std::min(area->height(), area->widget()->height() / 2));
        Settle(*w);
        ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    }

    // Turns the wheel over control down one notch and up again, keeping it
    // in view: the column follows, value() stays. With the control focused
    // a notch of focusedSteps changes the value and the column stays.
    void Expect(QWidget* control, const std::function<int()>& value, const char* what, int focusedSteps = 1)
    {
        SCOPED_TRACE(what);
        ASSERT_NE(control, nullptr);
        area->ensureWidgetVisible(control, 0, area->viewport()->height() / 3);
        Settle(*w);
        ASSERT_TRUE(control->isVisible());
        const int before = value();
        int scroll = Scroll();
        const bool canDown = scroll < area->verticalScrollBar()->maximum();
        WheelInput::TurnOver(control, canDown ? -1 : 1);
        Settle(*w);
        EXPECT_NE(Scroll(), scroll) << "the column did not scroll";
        EXPECT_EQ(value(), before) << "the wheel changed the control";
        EXPECT_FALSE(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()))
            << "the wheel gave the control the focus";

        area->ensureWidgetVisible(control, 0, area->viewport()->height() / 3);
        Settle(*w);
        control->setFocus(Qt::TabFocusReason);
        scroll = Scroll();
        WheelInput::TurnOver(control, focusedSteps);
        Settle(*w);
        EXPECT_NE(value(), before) << "the focused control did not take the wheel";
        EXPECT_EQ(Scroll(), scroll);
        w->setFocus();
    }

    QScrollArea* area = nullptr;
};

} // namespace

TEST_F(PanelWheel, EffectRowsLetTheColumnScroll)
{
    ASSERT_TRUE(Loaded(Photo()));
    ASSERT_TRUE(w->SelectEffect("Black and White"));
    Settle(*w);
    MakeItScroll();
    Zorpa::GUI::ZorpaParam* row = nullptr;
    for (auto* r : area->widget()->findChildren<Zorpa::GUI::ZorpaParam*>())
        if (r->isVisible() && r->isEnabled()) {
            row = r;
            break;
        }
    ASSERT_NE(row, nullptr) << "no row of the effect in the column";
    // Room to step either way.
    row->spinBox()->setValue((row->spinBox()->minimum() + row->spinBox()->maximum()) / 2);
    Settle(*w);
    Expect(
        row->spinBox(), [row] { return row->value(); }, "spin box");
    // The slider takes no focus of its own: its row's box takes the keys
    // and the wheel.
    SCOPED_TRACE("slider");
    area->ensureWidgetVisible(row->slider(), 0, area->viewport()->height() / 3);
    Settle(*w);
    const int value = row->value();
    const int scroll = Scroll();
    WheelInput::TurnOver(row->slider(), scroll < area->verticalScrollBar()->maximum() ? -1 : 1);
    Settle(*w);
    EXPECT_NE(Scroll(), scroll);
    EXPECT_EQ(row->value(), value);
}

TEST_F(PanelWheel, PrintPanelTabsAndBoxesLetTheColumnScroll)
{
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(Loaded(Photo()));
    Find<QToolButton>("btnPrint")->click();
    Settle(*w);
    ASSERT_TRUE(w->InPrintMode());
    MakeItScroll();
    auto* form = w->PrintCore()->Form();
    QTabBar* tabs = form->tabPrintMode->tabBar();
    tabs->setCurrentIndex(0);
    // Down goes to the next tab.
    Expect(
        tabs, [tabs] { return tabs->currentIndex(); }, "page tabs", -1);
    form->tabPrintMode->setCurrentIndex(0);
    Settle(*w);
    QSpinBox* copies = form->spinCopies->spinBox();
    Expect(
        copies, [copies] { return copies->value(); }, "copies per page");
}
