// The real-valued spin box's rounding and sentinel rules, popup mode, and
// Ctrl-drag scrubbing.
#include "gui/ZorpaSpinBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <gtest/gtest.h>

#include <cmath>

// The wrapper remembers the value it was given, while the inner box holds what its decimals allow.
// The two differ after rounding, and that difference is what the later commit reports.
TEST(ZorpaSpinBoxDbl, RoundedSetValueIsAnnouncedAndCommittedLater)
{
    ZorpaSpinBoxDbl box;
    box.spinBox()->setRange(0.0, 10.0);
    // The decimals are set before the spies exist and before any value, because the inner box
    // rounds to them.
    box.setDecimals(2);
    QSignalSpy changed(&box, &ZorpaSpinBoxDbl::valueChanged);
    QSignalSpy finalized(&box, &ZorpaSpinBoxDbl::finalizedValue);
    box.setValue(1.5);
    EXPECT_EQ(changed.count(), 0);
    // The inner box rounds 1.234 to 1.23: that change comes back at once
    // (no focus); 1.234 stays committed, so the end of editing commits 1.23.
    box.setValue(1.234);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 1.23);
    emit box.spinBox()->editingFinished();
    ASSERT_EQ(finalized.count(), 1);
    EXPECT_DOUBLE_EQ(finalized.at(0).at(0).toDouble(), 1.23);
    // Enter again on the unchanged field: nothing.
    emit box.spinBox()->editingFinished();
    EXPECT_EQ(finalized.count(), 1);
    EXPECT_EQ(box.property("decimals").toInt(), 2);
    // The property gives the rounded value on show, not the 1.234 passed in.
    EXPECT_DOUBLE_EQ(box.property("value").toDouble(), 1.23);
}

namespace {
// Returns the middle of the down arrow in the inner box's own coordinates, as the current style
// lays it out, so no pixel position is fixed in the test. The option is filled by hand because
// initStyleOption is protected; the button symbols and the frame both affect the layout. The box
// must already have its final size.
QPoint DownArrowCentre(QAbstractSpinBox* inner)
{
    QStyleOptionSpinBox option;
    option.initFrom(inner);
    option.buttonSymbols = inner->buttonSymbols();
    option.subControls = QStyle::SC_All;
    option.frame = inner->hasFrame();
    return inner->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, inner).center();
}
} // namespace

// The same click runs in both modes: ordinarily it steps 50 to 49, and in popup mode it leaves 50
// and sends one request for the press and release together.
TEST(ZorpaSpinBox, PopupModeTurnsTheDownArrowIntoARequest)
{
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        ZorpaSpinBox box;
        box.resize(80, 24);
        box.spinBox()->setRange(0, 100);
        box.setValue(50);
        box.setPopupMode(popup);
        box.show();
        QSignalSpy requests(&box, &ZorpaSpinBox::showPopup);
        // Asked for after show(), when the layout has given the inner box its size.
        const QPoint at = DownArrowCentre(box.spinBox());
        QMouseEvent press(QEvent::MouseButtonPress, at, box.spinBox()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(box.spinBox(), &press);
        // In the ordinary mode the press also starts the arrow's auto-repeat, which the release
        // stops.
        QMouseEvent release(QEvent::MouseButtonRelease, at, box.spinBox()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box.spinBox(), &release);
        EXPECT_EQ(requests.count(), popup ? 1 : 0);
        EXPECT_EQ(box.value(), popup ? 50 : 49);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, box.spinBox()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        // Qt delivers the second press of a fast pair as a double click, and by default a widget
        // handles that like a press. The filter must therefore consume it in popup mode, or the
        // value would step.
        EXPECT_EQ(box.eventFilter(box.spinBox(), &dbl), popup);
        box.hide();
    }
}

TEST(SpinBoxBuster, CtrlDragStepsByHorizontalPixels)
{
    QSpinBox spin;
    spin.resize(100, 24);
    spin.show();
    // Mouse events over the text go to the inner line edit and key events to the spin box, so the
    // test feeds the filter from both objects.
    QLineEdit* edit = spin.findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    SpinBoxBuster buster;
    std::vector<int> steps;
    buster.attach(&spin, [&](int n) { steps.push_back(n); });

    // Returns the filter's verdict: true means the event was swallowed and would not reach the
    // line edit.
    auto mouse = [&](QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons bs, Qt::KeyboardModifiers m) {
        QMouseEvent e(type, p, edit->mapToGlobal(p), b, bs, m);
        return buster.eventFilter(edit, &e);
    };
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    buster.eventFilter(&spin, &ctrl);
    // The press, made with Ctrl already down, starts the scrub and sets the reference at x = 20.
    mouse(QEvent::MouseButtonPress, QPoint(20, 10), Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(buster.isScrubbing());
    EXPECT_TRUE(mouse(QEvent::MouseMove, QPoint(27, 10), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier));
    // Each step counts from the previous position, not from the press: 27 - 20 = 7, then 24 - 27 =
    // -3. The steps add up to the net movement of 4.
    EXPECT_TRUE(mouse(QEvent::MouseMove, QPoint(24, 10), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier));
    // Vertical movement never steps.
    EXPECT_FALSE(mouse(QEvent::MouseMove, QPoint(24, 20), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier));
    EXPECT_EQ(steps, (std::vector<int>{7, -3}));
    // Releasing ends the scrub although Ctrl is still held.
    mouse(QEvent::MouseButtonRelease, QPoint(24, 20), Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_FALSE(buster.isScrubbing());
    EXPECT_FALSE(mouse(QEvent::MouseMove, QPoint(40, 20), Qt::NoButton, Qt::NoButton, Qt::ControlModifier));
    EXPECT_EQ(steps.size(), 2u);

    // Without Ctrl a press selects text: no scrub; Ctrl pressed after the
    // button went down does not start one either.
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    // Ctrl is released first, so that the state left from the first scrub does not carry over into
    // this press.
    buster.eventFilter(&spin, &ctrlUp);
    mouse(QEvent::MouseButtonPress, QPoint(20, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    buster.eventFilter(&spin, &ctrl);
    // The move has both the button and Ctrl, yet it passes through: whether to scrub is decided at
    // the press and not again during the drag.
    EXPECT_FALSE(mouse(QEvent::MouseMove, QPoint(30, 10), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier));
    EXPECT_EQ(steps.size(), 2u);
    spin.hide();
}
