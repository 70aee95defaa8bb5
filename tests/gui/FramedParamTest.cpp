// The skinned slider's real scale and gesture end, the framed parameter
// row's snapping and settle, and the power slider's segments against the
// worked positions (500 -> 50, 750 -> 100, 1000 -> 1000).
#include "gui/ZorpaParam.h"
#include "gui/ZorpaSlider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace Zorpa::GUI;

TEST(SkinnedSlider, RealScaleAndItsSignals)
{
    SkinnedSlider s;
    s.setRange(0, 100);
    QSignalSpy real(&s, &SkinnedSlider::valueDoubleChanged);
    s.setDoubleValue(0.5);
    EXPECT_EQ(s.value(), 0) << "no real scale: ignored";
    s.setValue(10);
    ASSERT_EQ(real.count(), 1);
    EXPECT_DOUBLE_EQ(real.at(0).at(0).toDouble(), 0.0);

    s.setRealRange(0.0, 1.0);
    real.clear();
    s.setDoubleValue(0.255);
    EXPECT_EQ(s.value(), 26);
    ASSERT_EQ(real.count(), 2) << "from the value change and from the slot";
    EXPECT_DOUBLE_EQ(real.at(0).at(0).toDouble(), 0.26);
    EXPECT_DOUBLE_EQ(real.at(1).at(0).toDouble(), 0.26);
    real.clear();
    s.setRange(0, 200); // value stays inside
    EXPECT_EQ(real.count(), 0);
    s.setSingleStep(5);
    EXPECT_EQ(real.count(), 1);
    EXPECT_EQ(s.realToPosition(0.5), 100);
}

TEST(ZorpaSlider, GestureEndsOnReleaseAndAfterWheelSteps)
{
    ZorpaSlider s;
    s.setOrientation(Qt::Horizontal);
    s.resize(200, 20);
    s.setRange(0, 100);
    QSignalSpy now(&s, &ZorpaSlider::calculateNowSignal);
    auto mouse = [&](QEvent::Type t, Qt::MouseButton b, Qt::MouseButtons bs, int x) {
        QMouseEvent e(t, QPointF(x, 10), s.mapToGlobal(QPoint(x, 10)), b, bs, Qt::NoModifier);
        QApplication::sendEvent(&s, &e);
    };
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 50);
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 80);
    EXPECT_EQ(now.count(), 0);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 80);
    EXPECT_EQ(now.count(), 1);
    mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 50);
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, 50);
    EXPECT_EQ(now.count(), 1);
    // A lost release: the next move without the button ends the gesture
    // (moves without buttons reach a slider that tracks the mouse).
    s.setMouseTracking(true);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 50);
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 60);
    EXPECT_EQ(now.count(), 2);
    EXPECT_FALSE(s.isLeftPressed());
    // Wheel steps restart one 500 ms timer; its end is the gesture's end.
    for (int i = 0; i < 3; ++i) {
        QWheelEvent w(QPointF(50, 10), s.mapToGlobal(QPoint(50, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&s, &w);
        EXPECT_TRUE(s.wheelEndTimer().isActive());
    }
    EXPECT_EQ(now.count(), 2);
    EXPECT_EQ(s.wheelEndTimer().interval(), 500);
    EXPECT_TRUE(s.wheelEndTimer().isSingleShot());
    s.wheelEndTimer().start(0); // let the pending end arrive on the next loop turn
    for (int i = 0; i < 100 && now.count() < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(now.count(), 3);
}

TEST(ZorpaParam, SnapsTheSettledValueToItsSteps)
{
    ZorpaParam row;
    row.setRange(0, 100);
    row.setSteps(5);
    QSignalSpy ints(&row, qOverload<int>(&ZorpaParam::finalizedValue));
    QSignalSpy reals(&row, qOverload<double>(&ZorpaParam::finalizedValue));
    QSignalSpy texts(&row, qOverload<const QString&>(&ZorpaParam::finalizedValue));
    QSignalSpy moves(&row, &ZorpaParam::valueChanged);
    row.spinBox()->setValue(7); // typing moves the slider on the same path
    EXPECT_EQ(moves.count(), 1);
    emit row.spinBox()->editingFinished();
    ASSERT_EQ(ints.count(), 1);
    EXPECT_EQ(ints.at(0).at(0).toInt(), 5);
    EXPECT_DOUBLE_EQ(reals.at(0).at(0).toDouble(), 0.0);
    EXPECT_EQ(texts.at(0).at(0).toString(), "5");
    EXPECT_EQ(row.spinBox()->value(), 5);
    EXPECT_EQ(row.value(), 5);
    emit row.spinBox()->editingFinished();
    EXPECT_EQ(ints.count(), 1) << "the same settled value is not announced twice";
    row.spinBox()->setValue(8);
    emit row.spinBox()->editingFinished();
    EXPECT_EQ(ints.last().at(0).toInt(), 10);

    // With a real scale the real signal carries the position's real value;
    // setRange makes the next settle count.
    row.setRange(0, 100, 0.0, 2.0);
    emit row.spinBox()->editingFinished();
    EXPECT_EQ(ints.count(), 3);
    EXPECT_DOUBLE_EQ(reals.last().at(0).toDouble(), 0.2);

    // Disabled: in step, silent.
    row.setEnabled(false);
    const int before = moves.count();
    row.spinBox()->setValue(40);
    emit row.spinBox()->editingFinished();
    EXPECT_EQ(moves.count(), before);
    EXPECT_EQ(ints.count(), 3);
    EXPECT_EQ(row.value(), 40);
    row.setValue(60);
    EXPECT_EQ(moves.count(), before + 1) << "setValue checks only blocked signals";
}

TEST(PowerParam, SegmentsOfTheWorkedExample)
{
    PowerParam row;
    row.setRange(0, 1000, 50);
    EXPECT_EQ(row.slider()->maximum(), 1000);
    const struct
    {
        int position, value;
    } cases[] = {{0, 0}, {14, 1}, {15, 2}, {500, 50}, {750, 100}, {875, 200}, {1000, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(row.valueAt(c.position), c.value) << c.position;
    for (int v : {0, 1, 50, 100, 200, 1000})
        EXPECT_EQ(row.valueAt(row.positionOf(v)), v) << v;
    // Moving the slider shows the value in the box.
    QSignalSpy moves(&row, &PowerParam::valueChanged);
    row.slider()->setValue(750);
    EXPECT_EQ(row.value(), 100);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.at(0).at(0).toInt(), 100);

    // 50 + 10 is not below 100 - 50: plain linear.
    PowerParam linear;
    linear.setRange(0, 100, 50);
    EXPECT_EQ(linear.slider()->maximum(), 100);
    EXPECT_EQ(linear.valueAt(37), 37);
    int lo, hi, end;
    linear.range(lo, hi, end);
    EXPECT_EQ(end, 0);

    // Settling: only a clamped value makes setRange count as a change.
    QSignalSpy settled(&linear, &PowerParam::finalizedValue);
    linear.setValue(80);
    emit linear.spinBox()->editingFinished();
    EXPECT_EQ(settled.count(), 0) << "setValue stored the value as settled";
    linear.setRange(0, 60, 0);
    emit linear.spinBox()->editingFinished();
    ASSERT_EQ(settled.count(), 1);
    EXPECT_EQ(settled.at(0).at(0).toInt(), 60);
}
