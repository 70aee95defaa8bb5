// The colour editor's slider-and-spin-box row and the sliders under it: the
// position and value conversions of the 0..99 slider, one announcement per
// user change (also when a spin-box step leaves the slider where it is),
// the groove gradient's ends, and the colour slider's handle offset.
#include "gui/GeneralSlider.h"
#include "gui/SliderAndSpinBox.h"
#include "gui/ZorpaSpinBox.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleFactory>

#include <gtest/gtest.h>

using Zorpa::GUI::ColorSliderNew;
using Zorpa::GUI::GeneralSlider;
using Zorpa::GUI::SliderAndSpinBox;

TEST(SliderAndSpinBox, PositionsAndValuesOfAWideRange)
{
    SliderAndSpinBox row;
    row.setRange(0, 255);
    // f = 255 / 99; value(p) = trunc(p f + 0.5), position(v) = trunc(v / f + 0.5).
    const struct
    {
        int position, value;
    } fromSlider[] = {{99, 255}, {50, 129}, {0, 0}, {1, 3}, {98, 252}};
    for (const auto& c : fromSlider)
        EXPECT_EQ(row.valueOf(c.position), c.value) << c.position;
    const struct
    {
        int value, position;
    } toSlider[] = {{10, 4}, {11, 4}, {255, 99}, {128, 50}, {0, 0}};
    for (const auto& c : toSlider)
        EXPECT_EQ(row.positionOf(c.value), c.position) << c.value;

    // An offset range: the minimum is added back.
    row.setRange(-100, 100);
    EXPECT_EQ(row.valueOf(0), -100);
    EXPECT_EQ(row.valueOf(99), 100);
    EXPECT_EQ(row.positionOf(0), 50);
    // One value only: every position is that value, no division by zero.
    row.setRange(7, 7);
    EXPECT_EQ(row.valueOf(99), 7);
    EXPECT_EQ(row.positionOf(7), 0);
}

TEST(SliderAndSpinBox, EveryUserChangeIsAnnouncedOnce)
{
    SliderAndSpinBox row;
    row.setRange(0, 255);
    row.setValue(10);
    EXPECT_EQ(row.slider()->value(), 4);
    QSignalSpy spy(&row, &SliderAndSpinBox::valueChanged);
    ASSERT_EQ(spy.count(), 0) << "setValue is silent";

    // A spin-box step from 10 to 11 leaves the slider at 4 and still counts.
    row.spinBox()->spinBox()->setValue(11);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 11);
    EXPECT_EQ(row.slider()->value(), 4);
    // One that moves the slider moves it silently and is announced once.
    row.spinBox()->spinBox()->setValue(200);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(row.slider()->value(), 78);

    // Slider moves: the spin box follows silently, the row announces each.
    QSignalSpy spinSpy(row.spinBox(), &ZorpaSpinBox::valueChanged);
    for (int p : {20, 21, 22}) {
        row.slider()->setValue(p);
        EXPECT_EQ(row.value(), row.valueOf(p));
    }
    EXPECT_EQ(spy.count(), 5);
    EXPECT_EQ(spinSpy.count(), 0);
    EXPECT_EQ(spy.at(4).at(0).toInt(), row.valueOf(22));
}

TEST(SliderAndSpinBox, HiddenRowPlacesItsSliderWhenShown)
{
    SliderAndSpinBox row;
    row.setValue(10);
    row.setRange(0, 999);
    row.spinBox()->setValue(700);
    EXPECT_NE(row.slider()->value(), row.positionOf(700));
    row.show();
    EXPECT_EQ(row.slider()->value(), row.positionOf(700));
    row.hide();
    EXPECT_EQ(row.label()->text(), "Z");
    row.setText("R");
    EXPECT_EQ(row.label()->text(), "R");
}

TEST(GeneralSlider, GrooveGradientEnds)
{
    GeneralSlider s;
    s.setOrientation(Qt::Horizontal);
    s.resize(200, 20);
    const int h = s.halfHandleLength();

    s.setColors({});
    EXPECT_EQ(s.grooveBrush().style(), Qt::SolidPattern);
    EXPECT_EQ(s.grooveBrush().color(), QColor(Qt::transparent));

    s.setColors({Qt::red});
    const auto* one = static_cast<const QLinearGradient*>(s.grooveBrush().gradient());
    ASSERT_TRUE(one);
    ASSERT_EQ(one->stops().size(), 2);
    EXPECT_EQ(one->stops()[0].second, QColor(Qt::red));
    EXPECT_EQ(one->stops()[1].second, QColor(Qt::red));

    s.setColors({Qt::red, Qt::green, Qt::blue});
    const auto* three = static_cast<const QLinearGradient*>(s.grooveBrush().gradient());
    ASSERT_TRUE(three);
    EXPECT_EQ(three->start(), QPointF(h, 0));
    EXPECT_EQ(three->finalStop(), QPointF(200 - h, 0));
    ASSERT_EQ(three->stops().size(), 3);
    EXPECT_DOUBLE_EQ(three->stops()[1].first, 0.5);

    // Inverted: the first colour at the right end.
    s.setInvertedAppearance(true);
    s.setColors({Qt::red, Qt::blue});
    const auto* inv = static_cast<const QLinearGradient*>(s.grooveBrush().gradient());
    EXPECT_EQ(inv->start(), QPointF(200 - h, 0));
    EXPECT_EQ(inv->finalStop(), QPointF(h, 0));
    // An inverted horizontal slider maps its right end to the minimum.
    s.setRange(0, 100);
    EXPECT_EQ(s.valueAtPixel(QPoint(199, 10)), 0);
    EXPECT_EQ(s.valueAtPixel(QPoint(0, 10)), 100);

    // Vertical: first colour at the bottom.
    GeneralSlider v;
    v.setOrientation(Qt::Vertical);
    v.resize(20, 100);
    v.setColors({Qt::red, Qt::blue});
    const auto* vert = static_cast<const QLinearGradient*>(v.grooveBrush().gradient());
    EXPECT_EQ(vert->start(), QPointF(0, 100 - v.halfHandleLength()));
}

TEST(GeneralSlider, PaintsItsGrooveWithTheBrush)
{
    auto* style = new Zorpa::Style::ZorpaStyle();
    Zorpa::Style::ZorpaStyle::SetScale(style, 1.0);
    GeneralSlider s;
    s.setOrientation(Qt::Horizontal);
    s.resize(200, 24);
    s.setRange(0, 100);
    s.setValue(100); // handle at the right end, out of the way
    s.setColors({QColor(255, 0, 0)});
    const QImage img = s.grab().toImage();
    int red = 0;
    for (int x = 0; x < 150; ++x)
        for (int y = 0; y < 24; ++y)
            red += img.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 100) << "the groove is filled with the single colour";
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

TEST(ColorSliderNew, HandleOffsetAlongTheGroove)
{
    ColorSliderNew s;
    s.setOrientation(Qt::Horizontal);
    EXPECT_EQ(s.halfHandleLength(), 5);
    s.setRange(0, 99);
    const struct
    {
        int width, value, offset;
    } cases[] = {
        // L = width - 1 - 10; offset = qRound(value * L / 99).
        {100, 0, 0}, {100, 99, 89}, {100, 50, 45}, {100, 10, 9}, {11, 99, 0}, {8, 99, 0},
    };
    for (const auto& c : cases) {
        s.resize(c.width, 16);
        s.setValue(c.value);
        EXPECT_EQ(s.handleOffset(), c.offset) << c.width << " " << c.value;
    }
    s.resize(100, 16);
    s.setRange(5, 5);
    EXPECT_EQ(s.handleOffset(), 0);
}

TEST(GeneralSlider, ClickJumpsAndReleaseCommits)
{
    GeneralSlider s;
    s.setOrientation(Qt::Horizontal);
    s.resize(201, 20);
    s.setRange(0, 100);
    std::string order;
    QObject::connect(&s, &QSlider::valueChanged, [&](int) { order += 'v'; });
    QObject::connect(&s, &GeneralSlider::finalizedValue, [&](int) { order += 'f'; });
    const int h = s.halfHandleLength();
    const QPoint mid(h + (200 - 2 * h) / 2, 10);
    QMouseEvent press(QEvent::MouseButtonPress, mid, s.mapToGlobal(mid), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&s, &press);
    EXPECT_EQ(s.value(), 50);
    EXPECT_EQ(order, "v");
    QMouseEvent release(QEvent::MouseButtonRelease, mid, s.mapToGlobal(mid), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&s, &release);
    EXPECT_EQ(order, "vf");
    // Keyboard step: finalizedValue comes with the change, from the
    // slider's own connection made first.
    order.clear();
    s.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(order, "fv");
    // A right press changes nothing.
    order.clear();
    QMouseEvent right(QEvent::MouseButtonPress, QPoint(2, 10), s.mapToGlobal(QPoint(2, 10)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&s, &right);
    EXPECT_EQ(order, "");
    EXPECT_FALSE(s.isPressed());
}

TEST(GeneralSlider, DisplayColoursPassThroughTheDisplayProfile)
{
    // Offscreen there is no screen profile: the display is the working sRGB
    // profile, so the conversion keeps every colour within rounding.
    GeneralSlider s;
    s.resize(100, 20);
    const std::vector<QColor> in = {QColor(255, 0, 0), QColor(10, 200, 30), QColor(128, 128, 128, 77)};
    s.setDisplayColors(in);
    ASSERT_EQ(s.colors().size(), in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        EXPECT_NEAR(s.colors()[i].red(), in[i].red(), 1) << i;
        EXPECT_NEAR(s.colors()[i].green(), in[i].green(), 1) << i;
        EXPECT_NEAR(s.colors()[i].blue(), in[i].blue(), 1) << i;
        EXPECT_EQ(s.colors()[i].alpha(), in[i].alpha()) << i;
    }
    // The row hands its two ends to the slider the same way.
    SliderAndSpinBox row;
    row.setGradient(QColor(0, 0, 0), QColor(255, 255, 255));
    ASSERT_EQ(row.slider()->colors().size(), 2u);
    EXPECT_NEAR(row.slider()->colors()[1].red(), 255, 1);
}
