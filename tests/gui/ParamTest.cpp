// The integer parameter row driven headless: setting values announces
// nothing, slider and spin box stay in step through ranges, clamping and the
// non-linear scale, and each user change (typing, dragging, wheel) is
// announced once, with the commit carrying the value the row shows.
#include "common/WaitFor.h"
#include "gui/GeneralSlider.h"
#include "gui/Param.h"
#include "gui/TrimCaption.h"
#include "gui/ZorpaSpinBox.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <utility>
#include <vector>

using Zorpa::GUI::GeneralSlider;
using Zorpa::GUI::Param;

namespace {

GeneralSlider* SliderOf(Param& row) { return row.findChild<GeneralSlider*>(QStringLiteral("slider")); }
ZorpaSpinBox* BoxOf(Param& row) { return row.findChild<ZorpaSpinBox*>(QStringLiteral("spinBox")); }
QSpinBox* SpinOf(Param& row) { return BoxOf(row)->spinBox(); }

// Every announcement of a row in order: ('v', value) for valueChanged,
// ('f', value) for finalizedValue.
struct Recorder
{
    explicit Recorder(Param& row)
    {
        QObject::connect(&row, &Param::valueChanged, [this](int v) { seen.emplace_back('v', v); });
        QObject::connect(&row, &Param::finalizedValue, [this](int v) { seen.emplace_back('f', v); });
    }
    std::vector<std::pair<char, int>> seen;
};

using Seen = std::vector<std::pair<char, int>>;

// A shown, active row wide enough to drag on.
struct ShownRow
{
    ShownRow()
    {
        row.resize(300, 48);
        row.show();
        QApplication::setActiveWindow(&row);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&row));
    }
    Param row;
};

// Runs the event loop until the 8 quiet ticks of 32 ms have passed and rec
// holds `count` entries: a loaded machine delivers the ticks late (a 32 ms
// timer fires once however many periods went by), so a fixed wait of 400 ms
// could end before the eighth tick. Waits at least 400 ms, so that an entry
// beyond `count` has had the time to arrive; at most 10 s.
void WaitForRest(const Recorder& rec, size_t count)
{
    ZorpaTest::RunEventsFor(400);
    ZorpaTest::WaitFor([&] { return rec.seen.size() >= count; }, 10000);
}

} // namespace

TEST(Param, FreshRowMapsPositionsToValuesOneToOne)
{
    Param row;
    for (int p : {0, 1, 7, 99})
        EXPECT_EQ(row.drawingScale().toValue(p), p);
    for (int v : {0, 3, 50, 99})
        EXPECT_EQ(row.drawingScale().toPosition(v), v);
}

TEST(Param, SetValueIsSilentAndKeepsBothControlsInStep)
{
    struct Case
    {
        int min, max, middle; // middle < 0: linear
        int set, shown, position;
    };
    const Case cases[] = {
        {10, 110, -1, 60, 60, 50}, {10, 110, -1, 500, 110, 100}, {10, 110, -1, -5, 10, 0},
        {0, 9, -1, 6, 6, 6},       {0, 3000, 50, 50, 50, 50},    {0, 3000, 50, 3000, 3000, 100},
        {0, 3000, 50, 20, 20, 20}, {0, 100, 25, 25, 25, 25},     {-50, 50, -1, 0, 0, 50},
    };
    for (const Case& c : cases) {
        Param row;
        if (c.middle < 0)
            row.setRange(c.min, c.max);
        else
            row.setNonLinear(c.min, c.max, c.middle);
        const int before = row.value();
        row.setValue(before); // a new row's first value always counts as a change
        Recorder rec(row);
        row.setValue(c.set);
        EXPECT_EQ(row.value(), c.shown) << c.set;
        EXPECT_EQ(SpinOf(row)->value(), c.shown) << c.set;
        EXPECT_EQ(SliderOf(row)->value(), c.position) << c.set;
        // A new value is announced once, never committed; the same value
        // again, or any value while the row's signals are blocked, is silent.
        const Seen announced = c.shown != before ? Seen{{'v', c.shown}} : Seen{};
        EXPECT_EQ(rec.seen, announced) << c.set;
        row.setValue(c.set);
        EXPECT_EQ(rec.seen, announced) << "the same value announced again: " << c.set;
        {
            const QSignalBlocker quiet(row);
            row.setValue(c.min + (c.max - c.min) / 3);
        }
        EXPECT_EQ(rec.seen, announced) << "a blocked row announced " << c.set;
    }
}

TEST(Param, RangeChangesKeepTheControlsInStep)
{
    Param row;
    row.setRange(0, 100);
    row.setValue(60);
    Recorder rec(row);

    // The value stays inside the new range: the slider moves to where 60
    // now stands, nothing is announced.
    row.setRange(50, 150);
    EXPECT_EQ(row.value(), 60);
    EXPECT_EQ(SliderOf(row)->value(), 10);
    EXPECT_EQ(row.drawingScale().toValue(SliderOf(row)->value()), 60);
    EXPECT_TRUE(rec.seen.empty());

    // The value is clamped: announced once as a settled change.
    row.setRange(0, 40);
    EXPECT_EQ(row.value(), 40);
    EXPECT_EQ(SliderOf(row)->value(), 40);
    EXPECT_EQ(rec.seen, (Seen{{'v', 40}, {'f', 40}}));

    row.setMaximum(20);
    EXPECT_EQ(row.value(), 20);
    EXPECT_EQ(row.maximum(), 20);
    row.setMinimum(5);
    EXPECT_EQ(row.minimum(), 5);
    EXPECT_EQ(SliderOf(row)->maximum(), 15);
    EXPECT_EQ(row.drawingScale().toValue(SliderOf(row)->value()), row.value());

    // A blocked row announces nothing but still keeps the controls in step.
    rec.seen.clear();
    row.blockSignals(true);
    row.setRange(0, 3);
    row.blockSignals(false);
    EXPECT_TRUE(rec.seen.empty());
    EXPECT_EQ(row.value(), 3);
    EXPECT_EQ(SliderOf(row)->value(), 3);
}

TEST(Param, DegenerateRangesDoNotFail)
{
    struct Case
    {
        int min, max, probe;
    };
    const Case cases[] = {
        {5, 5, 5}, {7, 1, 7}, {INT_MIN, INT_MAX, 0}, {INT_MIN, INT_MAX, INT_MAX - 5}, {-3, INT_MAX, 1}};
    for (const Case& c : cases) {
        for (bool nonLinear : {false, true}) {
            Param row;
            if (nonLinear)
                row.setNonLinear(c.min, c.max, c.probe);
            else
                row.setRange(c.min, c.max);
            row.setValue(c.probe);
            const int shown = row.value();
            EXPECT_GE(shown, row.minimum());
            EXPECT_LE(shown, row.maximum());
            // The slider stands where the shown value is (up to the scale's
            // resolution when the range has more values than positions).
            const int back = row.drawingScale().toValue(SliderOf(row)->value());
            EXPECT_GE(back, row.minimum()) << c.min << ".." << c.max << " " << nonLinear;
            EXPECT_LE(back, row.maximum()) << c.min << ".." << c.max << " " << nonLinear;
        }
    }
    Param single;
    single.setRange(5, 5);
    EXPECT_EQ(SliderOf(single)->maximum(), 0);
    EXPECT_EQ(single.drawingScale().toValue(0), 5);
}

TEST(Param, NonLinearScalePutsTheMiddleValueAtTheSliderMiddle)
{
    struct Case
    {
        int min, max, middle;
        int sliderMax;
        double exponent;
        int midValue; // shown at the slider's middle
    };
    // The exponent g is the one for which the slider's middle position shows
    // `middle`: g = min(2r, ln 0.5 / ln r) with r = (middle - min) / (max - min).
    const Case cases[] = {
        {0, 100, 50, 100, 1.0, 50},
        {0, 100, 25, 50, 0.5, 25},
        {0, 3000, 50, 100, 1.0 / 30, 50},
        {10, 1010, 110, 200, 0.2, 110},
        {10, 1010, 310, 600, std::log(0.5) / std::log(0.3), 310},
        {0, 100, 100, 200, 1.0, 50}, // r is capped at one half: linear
    };
    for (const Case& c : cases) {
        Param row;
        row.setNonLinear(c.min, c.max, c.middle);
        const auto* scale = dynamic_cast<const Zorpa::GUI::NonLinear*>(&row.drawingScale());
        ASSERT_TRUE(scale);
        EXPECT_NEAR(scale->exponent, c.exponent, 1e-12) << c.middle;
        EXPECT_EQ(SliderOf(row)->maximum(), c.sliderMax);
        EXPECT_EQ(row.minimum(), c.min);
        EXPECT_EQ(row.maximum(), c.max);
        const int mid = c.sliderMax / 2;
        EXPECT_EQ(scale->toValue(mid), c.midValue) << c.middle;
        EXPECT_EQ(scale->toPosition(c.midValue), mid) << c.middle;
        EXPECT_EQ(scale->toValue(0), c.min);
        EXPECT_EQ(scale->toValue(c.sliderMax), c.max);
        // Values never go down along the slider, and every position is
        // where its own value is shown.
        int last = INT_MIN;
        for (int p = 0; p <= c.sliderMax; ++p) {
            const int v = scale->toValue(p);
            EXPECT_GE(v, last) << p;
            last = v;
            EXPECT_EQ(scale->toValue(scale->toPosition(v)), v) << c.middle << " p=" << p;
        }
    }
    // The wide range keeps fine control at its low end: one value per
    // position up to about 89 % of the slider.
    Param wide;
    wide.setNonLinear(0, 3000, 50);
    for (int p : {1, 2, 30, 85})
        EXPECT_EQ(wide.drawingScale().toValue(p), p);
    EXPECT_GT(wide.drawingScale().toValue(95), 500);
}

TEST(Param, TypingIsAnnouncedOnceAfterTheValueRestsAndCommittedOnEnter)
{
    ShownRow shown;
    Param& row = shown.row;
    row.setRange(0, 200);
    row.setValue(5);
    Recorder rec(row);
    QSpinBox* spin = SpinOf(row);
    spin->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(spin->hasFocus());
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("150"));
    EXPECT_TRUE(rec.seen.empty()) << "announced while typing";
    WaitForRest(rec, 1);
    EXPECT_EQ(rec.seen, (Seen{{'v', 150}}));
    EXPECT_EQ(SliderOf(row)->value(), 150);
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(rec.seen, (Seen{{'v', 150}, {'f', 150}}));
    // Enter on an unchanged field announces nothing more.
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(rec.seen.size(), 2u);

    // Enter before the rest announces the change and its commit at once.
    rec.seen.clear();
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("42"));
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(rec.seen, (Seen{{'v', 42}, {'f', 42}}));
    WaitForRest(rec, 2);
    EXPECT_EQ(rec.seen.size(), 2u) << "announced twice";
}

TEST(Param, DraggingIsDebouncedAndTheReleaseCommits)
{
    ShownRow shown;
    Param& row = shown.row;
    row.setRange(0, 100);
    row.setValue(0);
    GeneralSlider* slider = SliderOf(row);
    const int y = slider->height() / 2;
    auto xOf = [slider](int value) {
        const int h = slider->halfHandleLength();
        return h + int(std::lround(value * (slider->width() - 1 - 2.0 * h) / 100.0));
    };

    // Activation gave the spin box focus; take it away to see the slider
    // give it back. The cursor is placed first: on this platform placing it
    // sends a move without buttons, which during a drag would end it.
    SpinOf(row)->clearFocus();
    ASSERT_FALSE(SpinOf(row)->hasFocus());
    QCursor::setPos(slider->mapToGlobal(QPoint(xOf(30), y)));
    QCoreApplication::processEvents();
    Recorder rec(row);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, QPoint(xOf(30), y));
    EXPECT_TRUE(slider->isPressed());
    EXPECT_EQ(row.value(), 30);
    EXPECT_TRUE(rec.seen.empty()) << "announced while the button is held";
    // Touching the slider put the keyboard on the spin box, text selected.
    EXPECT_TRUE(SpinOf(row)->hasFocus());
    EXPECT_EQ(SpinOf(row)->findChild<QLineEdit*>()->selectedText(), QStringLiteral("30"));

    QMouseEvent move(QEvent::MouseMove, QPointF(xOf(45), y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    EXPECT_EQ(row.value(), 45);
    EXPECT_EQ(SpinOf(row)->value(), 45);
    WaitForRest(rec, 1);
    EXPECT_EQ(rec.seen, (Seen{{'v', 45}}));

    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(xOf(70), y));
    EXPECT_FALSE(slider->isPressed());
    EXPECT_EQ(rec.seen, (Seen{{'v', 45}, {'v', 70}, {'f', 70}}));
    EXPECT_EQ(SpinOf(row)->value(), 70);

    // A click without moving commits on release, without a live change.
    rec.seen.clear();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, QPoint(xOf(70), y));
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(xOf(70), y));
    EXPECT_EQ(rec.seen, (Seen{{'f', 70}}));
}

TEST(Param, StepsWithoutTheMouseCommitTheNewValue)
{
    Param row;
    row.setRange(0, 100);
    row.setValue(10);
    Recorder rec(row);
    GeneralSlider* slider = SliderOf(row);
    slider->setSingleStep(5);

    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(rec.seen, (Seen{{'v', 15}, {'f', 15}}));

    rec.seen.clear();
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    ASSERT_EQ(rec.seen.size(), 2u);
    EXPECT_EQ(rec.seen[0].first, 'v');
    EXPECT_EQ(rec.seen[1], std::make_pair('f', rec.seen[0].second)) << "committed a stale value";
    EXPECT_EQ(rec.seen[0].second, row.value());
    EXPECT_NE(row.value(), 15);

    // A spin box value that the non-linear slider already shows moves only
    // the spin box; it is announced when the edit is committed.
    Param wide;
    wide.setNonLinear(0, 3000, 50);
    wide.setValue(2990);
    Recorder wideRec(wide);
    const int position = SliderOf(wide)->value();
    SpinOf(wide)->setValue(2995);
    ASSERT_EQ(wide.drawingScale().toPosition(2995), position);
    EXPECT_TRUE(wideRec.seen.empty());
    Q_EMIT SpinOf(wide)->editingFinished();
    EXPECT_EQ(wideRec.seen, (Seen{{'v', 2995}, {'f', 2995}}));
}

TEST(Param, CaptionAndUnit)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* caption;
    };
    const Case cases[] = {
        {u"Stretch, %", u"Stretch"}, {u"Size (px)", u"Size "},       {u"Plain", u"Plain"}, {u"A, b (c)", u"A, b "},
        {u"x (a, b)", u"x (a"},      {u"\u5E45\u3001px", u"\u5E45"}, {u"", u""},           {u"(all)", u""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(Zorpa::GUI::TrimCaption(text), QString::fromUtf16(c.caption)) << text.toStdString();
        Param row;
        row.setLabel(text);
        EXPECT_EQ(row.findChild<QLabel*>(QStringLiteral("label"))->text(), QString::fromUtf16(c.caption));
    }

    Param row;
    EXPECT_TRUE(row.findChild<QLabel*>(QStringLiteral("labelSuffix"))->text().isEmpty());
    row.setRange(0, 500);
    row.setSuffix(QStringLiteral("px"));
    row.setValue(12);
    EXPECT_EQ(row.suffix(), QStringLiteral("px"));
    EXPECT_EQ(SpinOf(row)->text(), QStringLiteral("12 px"));
    EXPECT_EQ(row.property("suffix").toString(), QStringLiteral("px"));
    EXPECT_EQ(row.property("value").toInt(), 12);
    // Owners may put widgets of their own into the caption line.
    EXPECT_EQ(row.captionLayout()->indexOf(BoxOf(row)), 2);
}

TEST(Param, SliderColoursBecomeTheGrooveGradient)
{
    Param row;
    row.resize(200, 48);
    GeneralSlider* slider = SliderOf(row);
    EXPECT_EQ(slider->grooveBrush().style(), Qt::SolidPattern);
    EXPECT_EQ(slider->grooveBrush().color().alpha(), 0);
    struct Case
    {
        std::vector<QColor> colors;
        QGradientStops stops;
    };
    const Case cases[] = {
        {{Qt::red}, {{0, Qt::red}, {1, Qt::red}}},
        {{Qt::black, Qt::white}, {{0, Qt::black}, {1, Qt::white}}},
        {{Qt::black, Qt::gray, Qt::white}, {{0, Qt::black}, {0.5, Qt::gray}, {1, Qt::white}}},
    };
    for (const Case& c : cases) {
        row.setSliderColors(c.colors);
        const QGradient* g = slider->grooveBrush().gradient();
        ASSERT_TRUE(g);
        EXPECT_EQ(g->stops(), c.stops);
    }
    row.setSliderColors({});
    EXPECT_EQ(slider->grooveBrush().gradient(), nullptr);
}
