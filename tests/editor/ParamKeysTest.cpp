// Tuning a parameter row from the keyboard in the window: after a click on
// the row's box or its slider, every arrow key, Page Up/Down and (on the
// slider) Home/End steps the value, the row keeps the focus through the run
// each step starts, and the result is made again.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"
#include "common/WaitFor.h"

#include "effects/support/CalcThread.h"
#include "dataview/ImageWindow.h"
#include "editor/PluginUI.h"
#include "gui/ZorpaParam.h"
#include "gui/ZorpaSlider.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

class ParamKeys : public EditorWindowTest
{
protected:
    ParamKeys() : EditorWindowTest(QSize(1280, 800)) {}
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(Loaded(Photo()));
        ASSERT_TRUE(w->SelectEffect("Black and White"));
        Settle(*w);
        row = Find<Zorpa::GUI::ZorpaParam>("bwParam");
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->isVisible());
        QObject::connect(w->Thread(), &QThread::finished, w.get(), [this] { ++runs; });
    }
    void TearDown() override
    {
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
    }

    // A key as the windowing system gives it: to the widget with the focus.
    void Press(int key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
        QTest::keyClick(focus, Qt::Key(key));
    }

    struct KeyCase
    {
        const char* name;
        int key;
        std::function<int(int value, const Zorpa::GUI::ZorpaParam& row)> expected;
    };

    // Each key in turn: the value moves as expected, the focus stays in the
    // row and each change is run.
    void Check(const std::vector<KeyCase>& keys, QWidget* focused)
    {
        for (const KeyCase& k : keys) {
            SCOPED_TRACE(k.name);
            const int before = row->value();
            const int want = k.expected(before, *row);
            const int runsBefore = runs;
            Press(k.key);
            // The row settles a step after a short pause, then the run
            // starts: a step that changes the value is waited for until
            // its run has ended.
            if (want != before) {
                EXPECT_TRUE(ZorpaTest::WaitUntil(
                    [&] { return runs > runsBefore && !w->RunInProgress() && !w->IsRunning(); }, "the run of the step"))
                    << "the result was not made again";
            }
            Settle(*w);
            EXPECT_EQ(row->value(), want);
            EXPECT_EQ(row->spinBox()->value(), want) << "box and slider differ";
            EXPECT_TRUE(focused->hasFocus()) << "the row lost the focus";
            if (want != before) {
                EXPECT_TRUE(w->ResultReady());
            }
        }
    }

    // The box at value, clicked: it has the keyboard focus.
    void ClickTheBoxAt(int value)
    {
        row->spinBox()->setValue(value);
        Settle(*w);
        QLineEdit* edit = row->spinBox()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
        Settle(*w);
        ASSERT_TRUE(row->spinBox()->hasFocus());
    }

    Zorpa::GUI::ZorpaParam* row = nullptr;
    int runs = 0;
};

int Plus(int v, int d, const Zorpa::GUI::ZorpaParam& r)
{
    return std::clamp(v + d, r.spinBox()->minimum(), r.spinBox()->maximum());
}

} // namespace

TEST_F(ParamKeys, TheBoxStepsOnEveryKeyAndKeepsTheFocus)
{
    ClickTheBoxAt(40);
    if (HasFatalFailure())
        return;
    const int page = 10;
    Check({{"Up", Qt::Key_Up, [](int v, auto& r) { return Plus(v, 1, r); }},
           {"Up again", Qt::Key_Up, [](int v, auto& r) { return Plus(v, 1, r); }},
           {"Up a third time", Qt::Key_Up, [](int v, auto& r) { return Plus(v, 1, r); }},
           {"Down", Qt::Key_Down, [](int v, auto& r) { return Plus(v, -1, r); }},
           {"Page Up", Qt::Key_PageUp, [page](int v, auto& r) { return Plus(v, page, r); }},
           {"Page Down", Qt::Key_PageDown, [page](int v, auto& r) { return Plus(v, -page, r); }}},
          row->spinBox());
}

// A run long enough to show the progress strip over the view: the strip
// (a window of its own) may take the window's activation as it shows; once
// it goes the box has the keys again and the next step runs.
TEST_F(ParamKeys, AStepWhoseRunShowsTheProgressStripKeepsTheKeys)
{
    ClickTheBoxAt(40);
    if (HasFatalFailure())
        return;
    // The strip shows as the run starts, as after the view's delay.
    bool shown = false;
    const QMetaObject::Connection c = QObject::connect(
        w->Thread(), &QThread::started, w.get(),
        [this, &shown] {
            shown = QMetaObject::invokeMethod(w->View(), "ShowProgressWidget") && w->View()->GetProgressWidget() &&
                    w->View()->GetProgressWidget()->isVisible();
        },
        Qt::QueuedConnection);
    Check({{"Up", Qt::Key_Up, [](int v, auto& r) { return Plus(v, 1, r); }}}, row->spinBox());
    QObject::disconnect(c);
    EXPECT_TRUE(shown) << "the progress strip did not show during the run";
    EXPECT_EQ(QApplication::activeWindow(), w.get()) << "the window is not the active window after the run";
    Check({{"Up again", Qt::Key_Up, [](int v, auto& r) { return Plus(v, 1, r); }},
           {"Page Down", Qt::Key_PageDown, [](int v, auto& r) { return Plus(v, -10, r); }}},
          row->spinBox());
}

TEST_F(ParamKeys, AClickedSliderTakesTheArrowsPagesAndEnds)
{
    Zorpa::GUI::ZorpaSlider* slider = row->slider();
    // A click in the first third of the groove.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() / 3, slider->height() / 2));
    Settle(*w);
    ASSERT_TRUE(slider->hasFocus()) << "the click gave the slider no focus";
    const int page = slider->pageStep();
    ASSERT_GT(page, 1);
    Check({{"Up", Qt::Key_Up, [](int v, auto& r) { return Plus(v, 1, r); }},
           {"Up again", Qt::Key_Up, [](int v, auto& r) { return Plus(v, 1, r); }},
           {"Right", Qt::Key_Right, [](int v, auto& r) { return Plus(v, 1, r); }},
           {"Left", Qt::Key_Left, [](int v, auto& r) { return Plus(v, -1, r); }},
           {"Down", Qt::Key_Down, [](int v, auto& r) { return Plus(v, -1, r); }},
           {"Page Up", Qt::Key_PageUp, [page](int v, auto& r) { return Plus(v, page, r); }},
           {"Page Down", Qt::Key_PageDown, [page](int v, auto& r) { return Plus(v, -page, r); }},
           {"End", Qt::Key_End, [](int, auto& r) { return r.spinBox()->maximum(); }},
           {"Home", Qt::Key_Home, [](int, auto& r) { return r.spinBox()->minimum(); }}},
          slider);
}

TEST_F(ParamKeys, TheSliderUnderThePointerKeepsTheKeysStepAfterStep)
{
    // A click on the handle leaves the value and gives the slider the keys;
    // the pointer then rests on the slider, as a hand leaves it.
    Zorpa::GUI::ZorpaSlider* slider = row->slider();
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = opt.sliderValue = slider->value();
    opt.subControls = QStyle::SC_SliderHandle;
    const QPoint handle =
        slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider).center();
    QCursor::setPos(slider->mapToGlobal(handle));
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, handle);
    Settle(*w);
    ASSERT_TRUE(slider->hasFocus()) << "the click gave the slider no focus";
    Check({{"Right", Qt::Key_Right, [](int v, auto& r) { return Plus(v, 1, r); }},
           {"Right again", Qt::Key_Right, [](int v, auto& r) { return Plus(v, 1, r); }},
           {"Right a third time", Qt::Key_Right, [](int v, auto& r) { return Plus(v, 1, r); }},
           {"Left", Qt::Key_Left, [](int v, auto& r) { return Plus(v, -1, r); }}},
          slider);
}
