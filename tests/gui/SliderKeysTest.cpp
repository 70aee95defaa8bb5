// The sliders of the parameter rows from the keyboard, with the pointer
// resting on the slider as it does after the click that gave it the keys:
// every arrow key steps the value, and the keyboard stays on the slider
// instead of moving to the spin box after the first step. Touching the
// slider with the mouse still puts the keyboard on the spin box.
#include "common/WaitFor.h"
#include "gui/GeneralSlider.h"
#include "gui/Param.h"
#include "gui/ParamDbl.h"
#include "gui/ZorpaParam.h"
#include "gui/ZorpaSlider.h"
#include "gui/ZorpaSpinBox.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCursor>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Zorpa::GUI;

namespace {

// One kind of row, made shown and active, with its slider, the widget that
// takes the keys typed into its spin box, and its value as slider positions.
struct RowKind
{
    const char* name;
    std::function<QWidget*()> make;
    std::function<QAbstractSlider*(QWidget*)> slider;
    std::function<QWidget*(QWidget*)> box;
};

std::vector<RowKind> Kinds()
{
    return {
        {"Param",
         [] {
             auto* r = new Param;
             r->setRange(0, 100);
             r->setValue(40);
             return static_cast<QWidget*>(r);
         },
         [](QWidget* r) -> QAbstractSlider* { return r->findChild<GeneralSlider*>(QStringLiteral("slider")); },
         [](QWidget* r) -> QWidget* { return r->findChild<ZorpaSpinBox*>(QStringLiteral("spinBox"))->spinBox(); }},
        {"ParamDbl",
         [] {
             auto* r = new ParamDbl;
             r->setDecimals(1);
             r->setRange(0.0, 10.0);
             r->setValue(4.0);
             return static_cast<QWidget*>(r);
         },
         [](QWidget* r) -> QAbstractSlider* { return r->findChild<GeneralSlider*>(QStringLiteral("slider")); },
         [](QWidget* r) -> QWidget* { return r->findChild<ZorpaSpinBoxDbl*>(QStringLiteral("spinBox"))->spinBox(); }},
        {"ZorpaParam",
         [] {
             auto* r = new ZorpaParam;
             r->setRange(0, 100);
             r->setValue(40);
             return static_cast<QWidget*>(r);
         },
         [](QWidget* r) -> QAbstractSlider* { return static_cast<ZorpaParam*>(r)->slider(); },
         [](QWidget* r) -> QWidget* { return static_cast<ZorpaParam*>(r)->spinBox(); }},
        {"PowerParam",
         [] {
             auto* r = new PowerParam;
             r->setRange(0, 100, 100);
             r->setValue(40);
             return static_cast<QWidget*>(r);
         },
         [](QWidget* r) -> QAbstractSlider* { return static_cast<PowerParam*>(r)->slider(); },
         [](QWidget* r) -> QWidget* { return static_cast<PowerParam*>(r)->spinBox(); }},
    };
}

std::unique_ptr<QWidget> Shown(const RowKind& kind)
{
    std::unique_ptr<QWidget> row(kind.make());
    row->resize(300, 60);
    row->show();
    QApplication::setActiveWindow(row.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(row.get()));
    return row;
}

// True when the box or one of its children has the keyboard.
bool BoxHasFocus(QWidget* box)
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == box || box->isAncestorOf(f));
}

} // namespace

TEST(SliderKeys, ArrowsKeepSteppingTheSliderUnderThePointer)
{
    for (const RowKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<QWidget> row = Shown(kind);
        QAbstractSlider* slider = kind.slider(row.get());
        ASSERT_NE(slider, nullptr);
        // The pointer rests on the slider, as after the click that gave it
        // the keys.
        QCursor::setPos(slider->mapToGlobal(slider->rect().center()));
        QCoreApplication::processEvents();
        slider->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(slider->hasFocus());
        const int start = slider->value();
        const int step = slider->singleStep();
        ASSERT_GT(step, 0);
        for (int i = 1; i <= 4; ++i) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_Right);
            ZorpaTest::RunEventsFor(10); // a queued move of the keyboard would run here
            EXPECT_EQ(slider->value(), start + i * step) << "after Right number " << i;
            EXPECT_TRUE(slider->hasFocus()) << "the keyboard left the slider after Right number " << i;
        }
        QTest::keyClick(slider, Qt::Key_Left);
        QTest::qWait(10);
        EXPECT_EQ(slider->value(), start + 3 * step);
        EXPECT_FALSE(BoxHasFocus(kind.box(row.get())));
    }
}

TEST(SliderKeys, TouchingTheSliderStillReadiesTheBoxForTyping)
{
    for (const RowKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<QWidget> row = Shown(kind);
        QAbstractSlider* slider = kind.slider(row.get());
        ASSERT_NE(slider, nullptr);
        const QPoint at(slider->width() * 3 / 4, slider->height() / 2);
        QCursor::setPos(slider->mapToGlobal(at));
        QCoreApplication::processEvents();
        const int before = slider->value();
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(10);
        EXPECT_NE(slider->value(), before) << "the press moved nothing";
        EXPECT_TRUE(BoxHasFocus(kind.box(row.get()))) << "the touch left the box without the keyboard";
    }
}

// A row that goes while its spin box holds the keyboard: hiding it in
// QWidget's destructor ends the box's edit, which must not reach the row
// whose form is already gone.
TEST(SliderKeys, ARowClosedWhileItsBoxHasTheKeyboardGoesQuietly)
{
    for (const RowKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<QWidget> row = Shown(kind);
        QWidget* box = kind.box(row.get());
        box->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(BoxHasFocus(box));
        QTest::keyClick(box, Qt::Key_Up);
        row.reset();
        QCoreApplication::processEvents();
    }
}
