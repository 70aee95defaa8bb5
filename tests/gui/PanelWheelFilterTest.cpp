// The wheel over a spin box, combo box, slider or tab bar inside a scrolling
// panel scrolls the panel and leaves the control as it was, unless the
// control has the keyboard focus; the wheel does not give it the focus.
// Outside a panel the controls keep Qt's own handling.
#include "common/WheelInput.h"
#include "gui/PanelWheelFilter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using Zorpa::GUI::PanelWheelFilter;

namespace {

struct Panel
{
    QWidget window;
    QScrollArea* area = nullptr;
    QSpinBox* spin = nullptr;
    QComboBox* combo = nullptr;
    QSlider* slider = nullptr;
    QTabBar* tabs = nullptr;
    QSpinBox* outside = nullptr;

    Panel()
    {
        auto* top = new QVBoxLayout(&window);
        area = new QScrollArea;
        area->setFixedSize(220, 160);
        area->setWidgetResizable(true);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->addSpacing(60);
        spin = new QSpinBox;
        spin->setRange(0, 100);
        spin->setValue(50);
        combo = new QComboBox;
        combo->addItems({"one", "two", "three"});
        combo->setCurrentIndex(1);
        slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, 100);
        slider->setValue(50);
        tabs = new QTabBar;
        for (const char* t : {"Page", "Poster", "Third"})
            tabs->addTab(QString::fromLatin1(t));
        tabs->setCurrentIndex(1);
        for (QWidget* c : std::initializer_list<QWidget*>{spin, combo, slider, tabs})
            column->addWidget(c);
        column->addSpacing(900);
        area->setWidget(content);
        top->addWidget(area);
        outside = new QSpinBox;
        outside->setRange(0, 100);
        outside->setValue(50);
        top->addWidget(outside);
        PanelWheelFilter::Install();
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Scrolls the panel so that c sits in the middle of the view, with room
    // to scroll either way.
    void Centre(QWidget* c)
    {
        area->ensureWidgetVisible(c, 0, 60);
        QCoreApplication::processEvents();
    }
    int Scroll() const { return area->verticalScrollBar()->value(); }
};

struct ControlCase
{
    const char* name;
    std::function<QWidget*(Panel&)> control;
    std::function<int(Panel&)> value;
};

const ControlCase kControls[] = {
    {"spin box", [](Panel& p) { return p.spin; }, [](Panel& p) { return p.spin->value(); }},
    {"combo box", [](Panel& p) { return p.combo; }, [](Panel& p) { return p.combo->currentIndex(); }},
    {"slider", [](Panel& p) { return p.slider; }, [](Panel& p) { return p.slider->value(); }},
    {"tab bar", [](Panel& p) { return p.tabs; }, [](Panel& p) { return p.tabs->currentIndex(); }},
};

} // namespace

TEST(PanelWheelFilter, WheelOverAnUnfocusedControlScrollsThePanel)
{
    Panel p;
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.name);
        QWidget* control = c.control(p);
        p.outside->setFocus();
        p.Centre(control);
        const int value = c.value(p);
        const int scroll = p.Scroll();
        // Down, then up again: the panel follows, the control stays.
        WheelInput::TurnOver(control, -1);
        EXPECT_GT(p.Scroll(), scroll);
        EXPECT_EQ(c.value(p), value);
        EXPECT_FALSE(control->hasFocus()) << "the wheel gave the control the focus";
        p.Centre(control);
        const int centred = p.Scroll();
        WheelInput::TurnOver(control, 1);
        EXPECT_LT(p.Scroll(), centred);
        EXPECT_EQ(c.value(p), value);
        EXPECT_TRUE(p.outside->hasFocus());
    }
}

TEST(PanelWheelFilter, AFocusedControlTakesTheWheel)
{
    Panel p;
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.name);
        QWidget* control = c.control(p);
        if (control->focusPolicy() == Qt::NoFocus || control->focusPolicy() == Qt::TabFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        control->setFocus();
        ASSERT_TRUE(control->hasFocus());
        p.Centre(control);
        const int value = c.value(p);
        const int scroll = p.Scroll();
        WheelInput::TurnOver(control, 1);
        EXPECT_NE(c.value(p), value);
        EXPECT_EQ(p.Scroll(), scroll);
    }
}

TEST(PanelWheelFilter, ControlsOutsidePanelsKeepTheirWheel)
{
    Panel p;
    p.spin->setFocus();
    WheelInput::TurnOver(p.outside, 1);
    EXPECT_EQ(p.outside->value(), 51);
    // Qt's own policy there: the wheel gives the box the focus.
    EXPECT_TRUE(p.outside->hasFocus());
}

TEST(PanelWheelFilter, ControlOfClimbsFromInnerPartsAndStopsAtViewports)
{
    Panel p;
    // The spin box's line edit and the editable combo's belong to their box.
    QWidget* edit = p.spin->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(PanelWheelFilter::ControlOf(edit), p.spin);
    p.combo->setEditable(true);
    EXPECT_EQ(PanelWheelFilter::ControlOf(p.combo->lineEdit()), p.combo);
    // The panel's own scroll bar and viewport are no controls.
    EXPECT_EQ(PanelWheelFilter::ControlOf(p.area->verticalScrollBar()), nullptr);
    EXPECT_EQ(PanelWheelFilter::ControlOf(p.area->viewport()), nullptr);
    EXPECT_EQ(PanelWheelFilter::PanelOf(p.slider), p.area);
    EXPECT_EQ(PanelWheelFilter::PanelOf(p.outside), nullptr);
}
