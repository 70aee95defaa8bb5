// The floating-point parameter row: its two scales against values worked
// out by hand from the curve, scales that once divided by zero, and the
// order and count of its signals for set, drag (counted timer ticks), key
// steps and spin-box edits.
#include "gui/GeneralSlider.h"
#include "gui/ParamDbl.h"
#include "gui/ZorpaSpinBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <cmath>

using Zorpa::GUI::GeneralSlider;
using Zorpa::GUI::NonLinearDbl;
using Zorpa::GUI::ParamDbl;

namespace {

// The row's slider moved to a position as a program would (signals on).
void MoveSlider(ParamDbl& row, int position) { row.form().slider->setValue(position); }

// Events in order: 'v' valueChanged, 'f' finalizedValue.
struct Recorder
{
    explicit Recorder(ParamDbl& row)
    {
        QObject::connect(&row, &ParamDbl::valueChanged, [this](double v) { events.push_back({'v', v}); });
        QObject::connect(&row, &ParamDbl::finalizedValue, [this](double v) { events.push_back({'f', v}); });
    }
    std::string kinds() const
    {
        std::string s;
        for (const auto& e : events)
            s += e.first;
        return s;
    }
    std::vector<std::pair<char, double>> events;
};

void Tick(ParamDbl& row, int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        ASSERT_NE(row.throttleTimerId(), 0);
        QTimerEvent e(row.throttleTimerId());
        QApplication::sendEvent(&row, &e);
    }
}

void SliderMouse(GeneralSlider* s, QEvent::Type type, int x, Qt::MouseButtons buttons)
{
    const QPoint p(x, s->height() / 2);
    QMouseEvent e(type, QPointF(p), QPointF(s->mapToGlobal(p)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(s, &e);
}

} // namespace

TEST(ParamDbl, NonLinearScaleOfTheGammaRow)
{
    ParamDbl row;
    row.setDecimals(2);
    row.setNonLinear(0.01, 9.99, 1.0);
    EXPECT_EQ(row.form().slider->minimum(), 0);
    EXPECT_EQ(row.form().slider->maximum(), 198);
    EXPECT_TRUE(row.form().slider->invertedAppearance());
    // m = 0.99 / 9.98, p = ln 0.5 / ln m (2m is larger); the values below
    // follow from t = i / 198 and max(p t, t^(1/p)), rounded to 2 decimals.
    const struct
    {
        int position;
        double shown;
    } cases[] = {{99, 1.00}, {50, 0.51}, {150, 2.47}, {0, 0.01}, {198, 9.99}, {1, 0.02}};
    for (const auto& c : cases) {
        MoveSlider(row, c.position);
        EXPECT_DOUBLE_EQ(row.value(), c.shown) << c.position;
    }
    EXPECT_EQ(row.drawingScale().valueToPosition(5.0), 173);
    EXPECT_EQ(row.drawingScale().valueToPosition(1.0), 99);
    // Below the minimum and above the maximum the ends.
    EXPECT_EQ(row.drawingScale().valueToPosition(-3.0), 0);
    EXPECT_EQ(row.drawingScale().valueToPosition(100.0), 198);
}

TEST(ParamDbl, LinearScaleHasOnePositionPerStep)
{
    ParamDbl row;
    row.setDecimals(4);
    row.setRange(-0.5, 0.5);
    row.setValue(0.1);
    EXPECT_EQ(row.form().slider->maximum(), 10000);
    EXPECT_FALSE(row.form().slider->invertedAppearance());
    const struct
    {
        int position;
        double value;
    } cases[] = {{0, -0.5}, {5000, 0.0}, {10000, 0.5}, {1234, -0.3766}};
    for (const auto& c : cases) {
        MoveSlider(row, c.position);
        EXPECT_NEAR(row.value(), c.value, 1e-9) << c.position;
        EXPECT_EQ(row.drawingScale().valueToPosition(c.value), c.position);
    }
    // A middle at or above the range's midpoint is linear.
    NonLinearDbl half(201, 0.0, 10.0, 5.0), above(201, 0.0, 10.0, 8.0);
    EXPECT_DOUBLE_EQ(half.exponent, 1.0);
    EXPECT_DOUBLE_EQ(above.exponent, 1.0);
    EXPECT_DOUBLE_EQ(above.positionToValue(100), 5.0);
}

TEST(ParamDbl, DegenerateScalesGiveFiniteValuesInRange)
{
    // One position, no span, middles at or below the minimum: every mapping
    // stays finite and inside the range, positions inside the slider.
    const struct
    {
        double min, max, mid;
        bool nonLinear;
    } cases[] = {{3.0, 3.0, 0, false},    {2.0, 2.0, 2.0, true},   {0.0, 10.0, 0.0, true},
                 {0.0, 10.0, -5.0, true}, {1.0, 1.004, 1.0, true}, {5.0, 5.0, 9.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " mid " << c.mid);
        ParamDbl row;
        row.setDecimals(2);
        if (c.nonLinear)
            row.setNonLinear(c.min, c.max, c.mid);
        else
            row.setRange(c.min, c.max);
        GeneralSlider* s = row.form().slider;
        EXPECT_GE(s->maximum(), s->minimum());
        for (int p : {s->minimum(), (s->minimum() + s->maximum()) / 2, s->maximum()}) {
            const double v = row.drawingScale().positionToValue(p);
            ASSERT_TRUE(std::isfinite(v)) << p;
            EXPECT_GE(v, c.min - 1e-9);
            EXPECT_LE(v, c.max + 1e-9);
        }
        for (double v : {c.min, c.max, (c.min + c.max) / 2, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
            const int p = row.drawingScale().valueToPosition(v);
            EXPECT_GE(p, 0) << v;
            if (std::isfinite(v)) {
                EXPECT_LE(p, s->maximum()) << v;
            }
        }
        MoveSlider(row, s->maximum());
        EXPECT_TRUE(std::isfinite(row.value()));
    }
    // Decimals are clamped to 0..16.
    ParamDbl row;
    row.setDecimals(20);
    EXPECT_EQ(row.form().spinBox->decimals(), 16);
    row.setDecimals(-1);
    EXPECT_EQ(row.form().spinBox->decimals(), 0);
    EXPECT_DOUBLE_EQ(row.form().spinBox->singleStep(), 1.0);
}

TEST(ParamDbl, SetValueAnnouncesOnlyNewValues)
{
    ParamDbl row;
    row.setRange(0.0, 10.0);
    Recorder rec(row);
    row.setValue(0.0); // first value: the sentinel makes it a change
    row.setValue(0.0);
    row.setValue(2.5);
    EXPECT_EQ(rec.kinds(), "vv");
    EXPECT_DOUBLE_EQ(rec.events[1].second, 2.5);
    EXPECT_EQ(row.form().slider->value(), 250);
    row.blockSignals(true);
    row.setValue(4.0);
    row.blockSignals(false);
    EXPECT_EQ(rec.kinds(), "vv");
    EXPECT_DOUBLE_EQ(row.value(), 4.0);
    EXPECT_EQ(row.form().slider->value(), 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(rec.kinds(), "vv") << "no commit from setValue";
}

TEST(ParamDbl, DragAnnouncesAfterEightQuietTicksAndCommitsOnRelease)
{
    ParamDbl row;
    row.setRange(0.0, 1.0);
    row.setValue(0.0);
    row.resize(300, 48);
    row.show();
    GeneralSlider* s = row.form().slider;
    Recorder rec(row);

    SliderMouse(s, QEvent::MouseButtonPress, s->width() / 4, Qt::LeftButton);
    SliderMouse(s, QEvent::MouseMove, s->width() / 2, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(rec.kinds(), "") << "nothing while dragging";
    Tick(row, 7);
    EXPECT_EQ(rec.kinds(), "");
    SliderMouse(s, QEvent::MouseMove, s->width() / 2 + 5, Qt::LeftButton); // movement resets the count
    Tick(row, 7);
    EXPECT_EQ(rec.kinds(), "");
    Tick(row, 1);
    ASSERT_EQ(rec.kinds(), "v");
    EXPECT_DOUBLE_EQ(rec.events[0].second, row.value());
    Tick(row, 16); // resting: nothing new to announce
    EXPECT_EQ(rec.kinds(), "v");

    SliderMouse(s, QEvent::MouseMove, s->width() * 3 / 4, Qt::LeftButton);
    SliderMouse(s, QEvent::MouseButtonRelease, s->width() * 3 / 4, Qt::NoButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(rec.kinds(), "vvf");
    EXPECT_DOUBLE_EQ(rec.events[1].second, row.value());
    EXPECT_DOUBLE_EQ(rec.events[2].second, row.value());
    EXPECT_EQ(row.throttleTimerId(), 0);
    row.hide();
}

TEST(ParamDbl, KeyStepsAndSpinBoxEdits)
{
    ParamDbl row;
    row.setRange(0.0, 10.0);
    row.setValue(1.0);
    Recorder rec(row);
    // A step without the mouse: valueChanged at once, the commit from the
    // event loop, after the spin box shows the new value.
    row.form().slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCoreApplication::processEvents();
    ASSERT_EQ(rec.kinds(), "vf");
    EXPECT_DOUBLE_EQ(rec.events[0].second, 1.01);
    EXPECT_DOUBLE_EQ(rec.events[1].second, 1.01);

    // A spin-box change that moves the slider is announced; its commit
    // follows on editing's end.
    rec.events.clear();
    row.form().spinBox->spinBox()->setValue(2.0);
    EXPECT_EQ(rec.kinds(), "v");
    emit row.form().spinBox->spinBox()->editingFinished();
    EXPECT_EQ(rec.kinds(), "vf");
    EXPECT_EQ(row.form().slider->value(), 200);
}

TEST(ParamDbl, CompressedSpinBoxChangeWaitsForTheCommit)
{
    ParamDbl row;
    row.setDecimals(2);
    row.setNonLinear(0.01, 9.99, 1.0);
    row.setValue(9.0);
    Recorder rec(row);
    const int before = row.form().slider->value();
    ASSERT_EQ(row.drawingScale().valueToPosition(9.01), before) << "9.01 shares the slider position of 9.00";
    row.form().spinBox->spinBox()->setValue(9.01);
    EXPECT_EQ(rec.kinds(), "");
    emit row.form().spinBox->spinBox()->editingFinished();
    ASSERT_EQ(rec.kinds(), "vf");
    EXPECT_DOUBLE_EQ(rec.events[0].second, 9.01);
}
