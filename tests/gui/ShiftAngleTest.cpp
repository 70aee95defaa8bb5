// The shift pad and the angle dial: pixels to values (centre, clamping,
// wrapping, half turn), snapping with Shift and Ctrl, the 1e-12 rule, and
// the angle row's single settled announcement and wheel steps.
#include "gui/ZorpaShiftAngle.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::GUI;

// The pad measures from its centre, with the marker's size taken off the travel, so -1 lies at
// pixel 3 and not at pixel 0. The conversions are checked in both directions first, then the two
// signals: valueChanged for a changed point, finalizedValue for a finished click.
TEST(ZorpaShift, PixelsToPointsAndBack)
{
    ZorpaShift pad;
    pad.resize(85, 71); // W = 84, H = 70, centre (42, 35), marker 3
    EXPECT_EQ(pad.pointAtPixel(QPoint(42, 35)), QPointF(0, 0));
    // Pixels outside the pad are clamped on each axis by itself, and y is flipped: 500 lies below
    // the pad and gives -1.
    EXPECT_EQ(pad.pointAtPixel(QPoint(-50, 500)), QPointF(-1, -1));
    EXPECT_EQ(pad.pointAtPixel(QPoint(500, -50)), QPointF(1, 1));
    // Left half: (x - 42) / (42 - 3); up is positive.
    const QPointF p = pad.pointAtPixel(QPoint(3, 4));
    EXPECT_DOUBLE_EQ(p.x(), -1.0);
    // (35 - 4) / (35 - 3) = 31 / 32, one pixel short of the full value at y = 3.
    EXPECT_DOUBLE_EQ(p.y(), 31.0 / 32.0);
    EXPECT_EQ(pad.pixelOfPoint(QPointF(0, 0)), QPoint(42, 35));
    EXPECT_EQ(pad.pixelOfPoint(QPointF(-1, 1)), QPoint(3, 3));

    QSignalSpy shift(&pad, &ZorpaShift::valueChanged);
    QSignalSpy value(&pad, &ZorpaShift::finalizedValue);
    pad.setPoint(QPointF(0.5, 2.0));
    ASSERT_EQ(shift.count(), 1);
    EXPECT_EQ(pad.point(), QPointF(0.5, 1.0));
    pad.setPoint(QPointF(0.5 + 1e-13, 1.0));
    EXPECT_EQ(shift.count(), 1) << "changes within 1e-12 are none";
    QTest::mouseClick(&pad, Qt::LeftButton, Qt::NoModifier, QPoint(42, 35));
    EXPECT_EQ(pad.point(), QPointF(0, 0));
    // One in total, so the setPoint calls above settled nothing; the click did.
    EXPECT_EQ(value.count(), 1);
}

TEST(ZorpaAngle, WrappingHalfTurnAndSnapping)
{
    ZorpaAngle dial;
    dial.resize(42, 42); // centre (21, 21)
    // Whole turns are added or taken off until the angle lies in -180 to 180: 190 - 360 = -170,
    // and 100000 - 278 * 360 = -80. Both ends stay as they are, so -180 does not become 180.
    const struct
    {
        int in, out;
    } wraps[] = {{-180, -180}, {180, 180}, {190, -170}, {-200, 160}, {540, 180}, {100000, -80}};
    for (const auto& c : wraps)
        EXPECT_EQ(dial.wrap(c.in), c.out) << c.in;

    // Straight below the centre: 90 clockwise; half turn from 0 either way.
    const QPoint below(21, 40);
    EXPECT_EQ(dial.angleAt(below), 90);
    dial.clockwise = false;
    EXPECT_EQ(dial.angleAt(below), -90);
    dial.halfTurn = true;
    dial.minimum = 0;
    // With the range starting at 0, the counterclockwise -90 is folded to -90 + 180 = 90.
    EXPECT_EQ(dial.angleAt(below), 90);
    dial.clockwise = true;
    EXPECT_EQ(dial.angleAt(below), 90);

    ZorpaAngle snap;
    QSignalSpy shift(&snap, &ZorpaAngle::valueChanged);
    snap.setUserAngle(47, Qt::ShiftModifier);
    EXPECT_EQ(snap.value(), 45);
    // Ctrl cuts towards zero to a multiple of 10 instead of rounding: 47 gives 40, not 50, and -47
    // gives -40, not -50.
    snap.setUserAngle(47, Qt::ControlModifier);
    EXPECT_EQ(snap.value(), 40);
    snap.setUserAngle(-47, Qt::ControlModifier);
    EXPECT_EQ(snap.value(), -40);
    // The comparison comes after snapping: -47 becomes -40 again, which the dial already holds, so
    // the count stays at 3.
    snap.setUserAngle(-47, Qt::ControlModifier);
    EXPECT_EQ(shift.count(), 3) << "an unchanged angle is not announced";
    EXPECT_FALSE(snap.grab().isNull());
}

// The box and the dial show one value. A change in either is a step, sent as valueChanged, while
// finalizedValue waits for the end of the edit or gesture.
TEST(ZorpaAngleParam, TypedValueSettlesOnceAndWheelSteps)
{
    ZorpaAngleParam row;
    QSignalSpy settled(&row, &ZorpaAngleParam::finalizedValue);
    QSignalSpy steps(&row, &ZorpaAngleParam::valueChanged);
    QSpinBox* box = row.form().spinBox;
    // Typing 45 passes through 4, so both values reach the row. No events are processed in
    // between, so the settle timer cannot fire before the checks below.
    for (int v : {4, 45}) {
        box->setValue(v); // typing with keyboard tracking: each keystroke
        EXPECT_EQ(row.form().zorAngle->value(), v);
    }
    EXPECT_EQ(settled.count(), 0);
    ASSERT_EQ(steps.count(), 2) << "every keystroke is a step";
    EXPECT_EQ(steps.at(1).at(0).toInt(), 45);
    EXPECT_TRUE(row.settleTimerRunning());
    // The end of editing settles the pending value at once and stops the timer, which would
    // otherwise be left to announce the same edit again. A second end with nothing pending is
    // silent.
    emit box->editingFinished();
    ASSERT_EQ(settled.count(), 1);
    EXPECT_EQ(settled.at(0).at(0).toInt(), 45);
    EXPECT_FALSE(row.settleTimerRunning());
    emit box->editingFinished();
    EXPECT_EQ(settled.count(), 1);

    // Wheel over the box: 10 per notch with Ctrl, none below a notch.
    auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
        // The notch count comes from the vertical angle delta, where 120 is one notch; 119
        // therefore steps nothing.
        QWheelEvent e(QPointF(5, 5), box->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &e);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(box->value(), 55);
    wheel(119, Qt::ControlModifier);
    EXPECT_EQ(box->value(), 55);
    // Two notches down with Shift take off 10 in all, as much as a single notch with Ctrl.
    wheel(-240, Qt::ShiftModifier);
    EXPECT_EQ(box->value(), 45);

    // A dial gesture: steps while it moves, one settled value at its release.
    steps.clear();
    settled.clear();
    ZorpaAngle* dial = row.form().zorAngle;
    // This size puts the centre at (21, 21), so the press lies straight below it and the move ends
    // straight to its right, at angle 0.
    dial->resize(42, 42);
    QTest::mousePress(dial, Qt::LeftButton, Qt::NoModifier, QPoint(21, 40));
    QTest::mouseMove(dial, QPoint(40, 21));
    EXPECT_EQ(settled.count(), 0);
    QTest::mouseRelease(dial, Qt::LeftButton, Qt::NoModifier, QPoint(40, 21));
    // The press and the move are one step each. The release is at the pixel of the move, so it
    // settles 0 without a further step.
    EXPECT_EQ(steps.count(), 2);
    ASSERT_EQ(settled.count(), 1);
    EXPECT_EQ(settled.at(0).at(0).toInt(), 0);
    EXPECT_EQ(box->value(), 0);

    // Setting a value announces nothing; half turn keeps the value in range.
    steps.clear();
    settled.clear();
    row.setValue(-170);
    EXPECT_EQ(row.form().zorAngle->value(), -170);
    EXPECT_EQ(box->value(), -170);
    EXPECT_EQ(steps.count() + settled.count(), 0);
    row.setHalfTurn(true);
    EXPECT_EQ(box->minimum(), 0);
    // Half turn raises the minimum to 0, and -170 is folded to -170 + 180 = 10 instead of being
    // clamped to 0.
    EXPECT_EQ(row.form().zorAngle->value(), 10);
}

// The pad works in -1 to 1 and the boxes in the row's own range, so each value is divided by 50 on
// its way to the pad and multiplied by 50 on its way back.
TEST(ZorpaShiftParam, BoxesShowThePointScaled)
{
    ZorpaShiftParam row;
    row.setRange(50.0, 1);
    QSignalSpy spy(&row, &ZorpaShiftParam::finalizedValue);
    QSignalSpy steps(&row, &ZorpaShiftParam::valueChanged);
    row.setValue(QPointF(25, -10));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(steps.count(), 0);
    // 25 / 50 = 0.5 and -10 / 50 = -0.2.
    EXPECT_EQ(row.form().vintageShiftFrame->point(), QPointF(0.5, -0.2));
    row.form().vintageShiftFrame->setPoint(QPointF(-1, 1));
    EXPECT_EQ(row.values(), QPointF(-50, 50));
    EXPECT_EQ(spy.count(), 0) << "live pad changes fill the boxes, not settled";
    ASSERT_EQ(steps.count(), 1);
    EXPECT_EQ(steps.at(0).at(0).toPointF(), QPointF(-50, 50));
    row.form().vintageShift_X->setValue(10);
    // Unlike the angle row's box, this one settles with the change itself: a single setValue gives
    // both a step and a settled value.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(steps.count(), 2);
    EXPECT_DOUBLE_EQ(row.form().vintageShiftFrame->point().x(), 0.2);
    EXPECT_EQ(row.form().vintageShift_X->decimals(), 1);
}
