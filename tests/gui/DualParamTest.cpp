// The two-handle slider and its row: conversions between the real and the
// user range, whole user steps while dragging, the minimum distance, the
// band drag at the end of the range, the order of the range signals, and
// the row's step and settled announcements.
#include "gui/ZorpaDualParam.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Builds one mouse event at x, halfway down the slider, and delivers it with sendEvent. The slider
// handles it before the call returns, so a test can check the result on its next line.
void Mouse(ZorpaDualSlider& s, QEvent::Type type, int x, Qt::MouseButtons buttons)
{
    const QPointF p(x, s.height() / 2);
    // A move event names no button as its cause; only the held buttons tell a drag from a hover.
    // Press and release both name the left button.
    QMouseEvent e(type, p, s.mapToGlobal(p.toPoint()), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(&s, &e);
}
void Hover(ZorpaDualSlider& s, int x) { Mouse(s, QEvent::MouseMove, x, Qt::NoButton); }
void Press(ZorpaDualSlider& s, int x) { Mouse(s, QEvent::MouseButtonPress, x, Qt::LeftButton); }
void Drag(ZorpaDualSlider& s, int x) { Mouse(s, QEvent::MouseMove, x, Qt::LeftButton); }
// Qt's held-button state in a release no longer contains the button just let go, hence NoButton
// here.
void Release(ZorpaDualSlider& s, int x) { Mouse(s, QEvent::MouseButtonRelease, x, Qt::NoButton); }
} // namespace

TEST(ZorpaDualSlider, ConversionsBetweenRanges)
{
    ZorpaDualSlider s;
    s.setUserRange(0, 100);
    s.setRealRange(0.0, 1.0);
    // Scaled by 100, 0.004 gives 0.4 and rounds to 0, 0.005 gives 0.5 and rounds up to 1, and
    // 0.999 gives 99.9 and rounds to 100. Reals outside the range, -1 and 7, land on the ends.
    const struct
    {
        double real;
        int user;
    } toUser[] = {{-1, 0}, {0, 0}, {0.004, 0}, {0.005, 1}, {0.5, 50}, {0.999, 100}, {1, 100}, {7, 100}};
    for (const auto& c : toUser)
        EXPECT_EQ(s.realToUser(c.real), c.user) << c.real;
    EXPECT_DOUBLE_EQ(s.userToReal(0), 0.0);
    EXPECT_DOUBLE_EQ(s.userToReal(-5), 0.0);
    EXPECT_DOUBLE_EQ(s.userToReal(37), 0.37);
    EXPECT_DOUBLE_EQ(s.userToReal(100), 1.0);
    EXPECT_DOUBLE_EQ(s.userToReal(400), 1.0);
    // An empty real range maps everything to the user minimum.
    ZorpaDualSlider flat;
    // Equal bounds leave no span to divide by. The user range stays at its default here, so the
    // expected 0 depends on that default as well.
    flat.setRealRange(5.0, 5.0);
    EXPECT_EQ(flat.realToUser(5.0), 0);
}

TEST(ZorpaDualSlider, DraggingMovesInWholeUserSteps)
{
    ZorpaDualSlider s;
    // A fixed width keeps the pixel positions independent of the default size. At 230 pixels for
    // 100 steps, a user step is about two pixels wide.
    s.resize(230, s.height());
    s.setUserRange(0, 100);
    s.setRealRange(0.0, 1.0);
    s.setMinRealDistance(0.05);
    s.setRealValues(0.2, 0.8);
    // The spies are attached after the setup, so they count only what the drag emits.
    QSignalSpy userSpy(&s, &ZorpaDualSlider::leftUserValueChanged);
    QSignalSpy realSpy(&s, &ZorpaDualSlider::leftRealValueChanged);
    const int start = s.leftPos();
    Hover(s, start);
    // The part numbers are 1 for the left handle, 2 for the right and 3 for the band between them.
    // A wrong part would make the drag below meaningless, so the test stops here.
    ASSERT_EQ(s.hoverPartNow(), 1);
    Press(s, start);
    for (int x = start + 1; x <= start + 40; ++x)
        Drag(s, x);
    ASSERT_GT(userSpy.count(), 5);
    EXPECT_EQ(userSpy.count(), realSpy.count()) << "one user signal per real change";
    for (int i = 0; i < realSpy.count(); ++i) {
        const double v = realSpy.at(i).at(0).toDouble();
        // A value on a step survives the trip to the user range and back. One between steps would
        // not: 0.237 becomes 24 and returns as 0.24.
        EXPECT_DOUBLE_EQ(v, s.userToReal(s.realToUser(v))) << "a whole user step";
        if (i > 0) {
            // Some one-pixel moves stay within the same step and must be silent, so neighbouring
            // signals never carry the same user value.
            EXPECT_NE(userSpy.at(i).at(0).toInt(), userSpy.at(i - 1).at(0).toInt());
        }
    }
    // Past the right handle: stops at rightReal - distance.
    for (int x = start + 41; x < s.width() + 20; x += 3)
        Drag(s, x);
    EXPECT_DOUBLE_EQ(s.leftReal, 0.8 - 0.05);
    QSignalSpy finished(&s, &ZorpaDualSlider::editingFinished);
    Release(s, s.width() - 1);
    EXPECT_EQ(finished.count(), 1);
}

TEST(ZorpaDualSlider, EqualValuesStayApartAndTheLeftWinsTheMiddle)
{
    ZorpaDualSlider s;
    s.resize(200, s.height());
    s.setUserRange(0, 100);
    s.setRealRange(0.0, 100.0);
    // With no minimum distance both values may be 40, which makes the overlap of the handles
    // testable.
    s.setMinRealDistance(0);
    s.setRealValues(40, 40);
    const int gap = s.rightPos() - s.leftPos();
    EXPECT_GT(gap, 0) << "the right handle runs on a shifted track";
    // The midpoint between two handles this close could belong to either one; the left must take
    // it.
    const int mid = (s.leftPos() + s.rightPos()) / 2;
    Hover(s, mid);
    EXPECT_EQ(s.hoverPartNow(), 1);
    Hover(s, s.rightPos() + 1);
    EXPECT_EQ(s.hoverPartNow(), 2);
}

TEST(ZorpaDualSlider, BandDragKeepsItsWidthAtTheEnd)
{
    ZorpaDualSlider s;
    s.resize(230, s.height());
    s.setUserRange(0, 100);
    s.setRealRange(0.0, 100.0);
    s.setMinRealDistance(0);
    s.setRealValues(30, 50);
    // With 30 and 50 the handles are far enough apart for the midpoint to hit neither, so the band
    // is grabbed.
    const int inside = (s.leftPos() + s.rightPos()) / 2;
    Hover(s, inside);
    ASSERT_EQ(s.hoverPartNow(), 3);
    Press(s, inside);
    QSignalSpy finished(&s, &ZorpaDualSlider::editingFinished);
    // The pointer runs past the widget's end. The band has to stop as a whole, with right at 100
    // and left at 80, instead of being squeezed.
    for (int x = inside + 5; x < s.width() + 50; x += 5)
        Drag(s, x);
    EXPECT_DOUBLE_EQ(s.rightReal, 100.0);
    EXPECT_NEAR(s.rightReal - s.leftReal, 20.0, 1e-9);
    Release(s, s.width() - 1);
    EXPECT_EQ(finished.count(), 1);
    // User and real range are both 0 to 100 here, so a user step is a whole real number and
    // std::round can test for it.
    EXPECT_DOUBLE_EQ(s.leftReal, std::round(s.leftReal)) << "snapped to a user step";
    // A drag that ends where it began: no editingFinished.
    Hover(s, (s.leftPos() + s.rightPos()) / 2);
    Press(s, (s.leftPos() + s.rightPos()) / 2);
    Release(s, (s.leftPos() + s.rightPos()) / 2);
    EXPECT_EQ(finished.count(), 1);
}

TEST(ZorpaDualSlider, RangeSignalsInOrder)
{
    ZorpaDualSlider s;
    // The values are set before anything is connected, so this call leaves no entry in the
    // recorded order.
    s.setRealValues(10, 20);
    std::vector<std::string> order;
    QObject::connect(&s, &ZorpaDualSlider::realRangeChanged, [&](double, double) { order.push_back("range"); });
    QObject::connect(&s, &ZorpaDualSlider::leftRealValueChanged, [&](double) { order.push_back("lr"); });
    QObject::connect(&s, &ZorpaDualSlider::leftUserValueChanged, [&](int) { order.push_back("lu"); });
    QObject::connect(&s, &ZorpaDualSlider::rightRealValueChanged, [&](double) { order.push_back("rr"); });
    QObject::connect(&s, &ZorpaDualSlider::rightUserValueChanged, [&](int) { order.push_back("ru"); });
    s.setRealRange(0.0, 100.0);
    EXPECT_TRUE(order.empty()) << "unchanged range";
    s.setRealRange(0.0, 50.0);
    // Both real values still fit into 0 to 50 and stay the same, yet their signals are sent. The
    // range comes first, then left before right, with real before user on each side.
    EXPECT_EQ(order, (std::vector<std::string>{"range", "lr", "lu", "rr", "ru"}));
    EXPECT_DOUBLE_EQ(s.leftReal, 10);
    EXPECT_DOUBLE_EQ(s.rightReal, 20);
}

TEST(ZorpaDualParam, StepsSettleOnceAndBoxesClamp)
{
    ZorpaDualParam row;
    row.setMinDistance(5);
    // The last two arguments are the real range. It is left empty because this part checks only
    // user values.
    row.setRange(0, 100, 0, 0);
    row.setValues(10, 60);
    QSignalSpy steps(&row, &ZorpaDualParam::valueChanged);
    QSignalSpy settled(&row, &ZorpaDualParam::finalizedValue);
    row.setValues(10, 60);
    EXPECT_EQ(steps.count(), 0) << "current values: nothing";
    row.setValues(20, 70);
    EXPECT_EQ(steps.count(), 1);
    EXPECT_EQ(settled.count(), 0) << "setValues never settles";

    // Typing a minimum above max - distance clamps the box.
    row.form().MinValue->setValue(90);
    // The maximum is 70 and the distance 5, so 90 is cut to 65. Box and slider must agree on the
    // clamped value.
    EXPECT_EQ(row.form().MinValue->value(), 65);
    EXPECT_EQ(row.form().MinMaxSlider->leftUser(), 65);
    // The typed change has started the timer but nothing is announced yet. The explicit
    // editingFinished below settles the pair without waiting for it and stops the timer.
    EXPECT_TRUE(row.settleTimerRunning());
    row.form().MaxValue->setValue(80);
    // The settle: once for the pair, whoever comes first.
    emit row.form().MaxValue->editingFinished();
    ASSERT_EQ(settled.count(), 1);
    EXPECT_EQ(settled.at(0).at(0).toInt(), 65);
    EXPECT_EQ(settled.at(0).at(1).toInt(), 80);
    EXPECT_FALSE(row.settleTimerRunning());
    // Calls the slot by name, as a late settle would. The pair (65, 80) has already been
    // announced, so the count stays at 1.
    QMetaObject::invokeMethod(&row, "emitFinalizedValue");
    EXPECT_EQ(settled.count(), 1) << "the same pair is not announced twice";

    // Real values in and out.
    ZorpaDualParam real;
    real.setRange(0, 100, 0.0, 1.0);
    real.setRealValues(0.25, 0.75);
    // With 0 to 1 mapped on 0 to 100, the real values 0.25 and 0.75 show as 25 and 75 in the
    // boxes.
    EXPECT_EQ(real.form().MinValue->value(), 25);
    EXPECT_EQ(real.form().MaxValue->value(), 75);
    EXPECT_DOUBLE_EQ(real.realValues().first, 0.25);
    real.setText("Noise");
    EXPECT_EQ(real.text(), "Noise");
}
