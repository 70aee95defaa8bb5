// The gradient range slider: ordering of handles, pairs that split with
// Ctrl, stacked handles at an edge, throttled reports counted in timer ticks,
// commits, and where the handles are painted.
#include "gui/RangeGradientSlider.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::GUI;

namespace {

// Feeds the slider synthetic mouse and timer events and reads back stop positions, signals and
// painted pixels. The fixture converts positions from 0 to 1 into pixels through the slider's own
// tip, margin and strip width, so the tests do not hard-code its layout. SetUp turns deferral off,
// and the throttling test turns it on again and delivers the ticks itself. Positions reached by
// dragging are compared with a tolerance because of pixel rounding, those fixed by a limit or left
// untouched mostly exactly.
class RangeSlider : public ::testing::Test
{
protected:
    void SetUp() override
    {
        slider.resize(200, 20);
        slider.setDeferred(false);
    }
    // Row 17 of a widget 20 high lies inside the handles: the paint test reads a handle's fill in
    // the same row, height() - 3.
    QPoint At(int index) const { return QPoint(slider.tipX(index), 17); }
    // Rounds to the nearest pixel, so the position read back after a drag can differ slightly from
    // p.
    QPoint AtPos(float p) const { return QPoint(slider.margin() + int(std::lround(slider.stripWidth() * p)), 17); }
    void Drag(int index, float to, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(&slider, Qt::LeftButton, mods, At(index));
        // Built by hand with the left button among the held buttons, which is what marks the move
        // as part of a drag and not a hover.
        QMouseEvent move(QEvent::MouseMove, AtPos(to), Qt::NoButton, Qt::LeftButton, mods);
        QCoreApplication::sendEvent(&slider, &move);
        QTest::mouseRelease(&slider, Qt::LeftButton, mods, AtPos(to));
    }
    void Tick()
    {
        // Carries the slider's current timer id, so throttling is counted in delivered events and
        // not in elapsed time. The timer must be running for the id to mean anything.
        QTimerEvent t(slider.timerIdForTest());
        QCoreApplication::sendEvent(&slider, &t);
    }
    RangeGradientSlider slider;
};

TEST_F(RangeSlider, HandlesKeepTheirOrderUnlessFree)
{
    slider.setStops({0.2f, 0.5f, 0.8f});
    // Handle 1 stops at its right neighbour, 0.8, although the pointer goes on to 1.0.
    Drag(1, 1.0f);
    EXPECT_FLOAT_EQ(slider.stopPosition(1), 0.8f);
    slider.setFreeOrder(true);
    Drag(1, 1.0f);
    EXPECT_FLOAT_EQ(slider.stopPosition(1), 1.0f);
    // Free order left the stops at 0.2, 1.0, 0.8. Going back sorts them into 0.2, 0.8, 1.0, so
    // index 1 now reads the value that index 2 had.
    slider.setFreeOrder(false);
    EXPECT_FLOAT_EQ(slider.stopPosition(1), 0.8f);
    EXPECT_FLOAT_EQ(slider.stopPosition(2), 1.0f);
}

TEST_F(RangeSlider, JoinedPairMovesTogetherCtrlSplitsIt)
{
    slider.setPaired(true);
    slider.setStops({0.2f, 0.2f});
    Drag(0, 0.5f);
    EXPECT_NEAR(slider.stopPosition(0), 0.5f, 0.01f);
    EXPECT_NEAR(slider.stopPosition(1), 0.5f, 0.01f);
    // With Ctrl the press takes one half; dragging right moves the end
    // handle alone.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::ControlModifier, At(1) + QPoint(2, 0));
    // Keeps the 2 pixel offset of the press, so the pointer travels from 0.5 to 0.7; the tolerance
    // of 0.02 leaves room for that offset.
    QMouseEvent move(QEvent::MouseMove, AtPos(0.7f) + QPoint(2, 0), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(&slider, &move);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::ControlModifier, AtPos(0.7f) + QPoint(2, 0));
    EXPECT_NEAR(slider.stopPosition(0), 0.5f, 0.01f);
    EXPECT_NEAR(slider.stopPosition(1), 0.7f, 0.02f);
}

TEST_F(RangeSlider, StackedHandlesAtTheLeftEdgePullTheStartHandle)
{
    slider.setPaired(true);
    // The first pair's start is absent (negative); its end handle at 0 lies
    // under the second pair's start handle.
    slider.setStops({-1.0f, 0.0f, 0.0f, 0.6f});
    QSignalSpy changed(&slider, &RangeGradientSlider::valueChanged);
    QTest::mousePress(&slider, Qt::LeftButton, {}, At(1) + QPoint(1, 0));
    // Indices 1 and 2 both stand at 0. The drag must take index 2, the start of the pair 0 to 0.6,
    // which has room to reach 0.3, and leave index 1 where it is.
    QMouseEvent move(QEvent::MouseMove, AtPos(0.3f), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&slider, &move);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, AtPos(0.3f));
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last()[0].toInt(), 2);
    EXPECT_NEAR(slider.stopPosition(2), 0.3f, 0.01f);
    EXPECT_FLOAT_EQ(slider.stopPosition(1), 0.0f);
}

TEST_F(RangeSlider, DragEndingWhereItBeganCommitsNothing)
{
    slider.setStops({0.3f, 0.6f});
    QSignalSpy commit(&slider, &RangeGradientSlider::valueCommit);
    // A press, move and release without a net change must stay silent; the spy is not cleared, so
    // the later count of 1 belongs to the second drag alone.
    Drag(0, 0.3f);
    EXPECT_EQ(commit.count(), 0);
    Drag(0, 0.4f);
    EXPECT_EQ(commit.count(), 1);
}

TEST_F(RangeSlider, DeferredReportsComeEveryEighthTickAndOnRelease)
{
    slider.setDeferred(true);
    slider.setStops({0.1f, 0.9f});
    QSignalSpy changed(&slider, &RangeGradientSlider::valueChanged);
    QSignalSpy deferred(&slider, &RangeGradientSlider::defferedValueChanged);
    QTest::mousePress(&slider, Qt::LeftButton, {}, At(0));
    // Moves to 0.2, 0.3 and 0.4, which must merge into a single report on the eighth tick.
    for (int step = 1; step <= 3; ++step) {
        QMouseEvent move(QEvent::MouseMove, AtPos(0.1f + 0.1f * step), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&slider, &move);
    }
    EXPECT_EQ(changed.count(), 0);
    ASSERT_NE(slider.timerIdForTest(), 0);
    for (int i = 0; i < 7; ++i)
        Tick();
    EXPECT_EQ(changed.count(), 0);
    Tick();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(deferred.count(), 1);
    for (int i = 0; i < 8; ++i)
        Tick(); // nothing new to report
    EXPECT_EQ(changed.count(), 1);
    QMouseEvent move(QEvent::MouseMove, AtPos(0.6f), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&slider, &move);
    // The move to 0.6 is still unreported; the release must send it without waiting for a tick and
    // stop the timer, whose id then reads 0.
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, AtPos(0.6f));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(deferred.count(), 2);
    EXPECT_NEAR(changed.last()[1].toFloat(), 0.6f, 0.01f);
    EXPECT_EQ(slider.timerIdForTest(), 0);
}

TEST_F(RangeSlider, HandleTipsArePaintedAtTheirPositions)
{
    slider.setStops({0.0f, 0.37f, 1.0f});
    // The two colours show in different pixels: blue, the second, at the tip, and red, the first,
    // one pixel to the left and three rows from the bottom.
    slider.setStopColors(1, Qt::red, Qt::blue);
    // With three stops the valid indices are 0 to 2. Calls with -1 and 3 must change nothing, so
    // the tips of the outer handles stay black.
    slider.setStopColors(-1, Qt::green, Qt::green);
    slider.setStopColors(3, Qt::green, Qt::green);
    const QImage img = slider.grab().toImage();
    const int top = slider.height() - slider.handleHeight();
    for (int i = 0; i < 3; ++i) {
        const QColor tip = img.pixelColor(slider.tipX(i), top);
        EXPECT_EQ(tip, i == 1 ? QColor(Qt::blue) : QColor(Qt::black)) << i;
    }
    // Inside the middle handle: its fill.
    EXPECT_EQ(img.pixelColor(slider.tipX(1), slider.height() - 2), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(slider.tipX(1) - 1, slider.height() - 3), QColor(Qt::red));
}

} // namespace
