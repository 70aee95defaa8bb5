// The parameter row's two parts on their own: the spin box announces
// changes made without focus at once, debounces those made with focus,
// commits on Enter and treats setValue as silent; the slider jumps to the
// pressed point and commits on release, and ignores other buttons.
#include "gui/GeneralSlider.h"
#include "gui/ZorpaSpinBox.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using Zorpa::GUI::GeneralSlider;

TEST(ZorpaSpinBox, SetValueIsSilentButAClampedValueIsAnnounced)
{
    ZorpaSpinBox box;
    box.spinBox()->setRange(0, 100);
    QSignalSpy changed(&box, &ZorpaSpinBox::valueChanged);
    QSignalSpy finalized(&box, &ZorpaSpinBox::finalizedValue);
    box.setValue(5);
    EXPECT_EQ(changed.count(), 0);
    // The inner box clamps 500 to 100: that change is announced at once (no
    // focus), while 500 stays the committed value, so the next end of
    // editing commits 100.
    box.setValue(500);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 100);
    emit box.spinBox()->editingFinished();
    ASSERT_EQ(finalized.count(), 1);
    EXPECT_EQ(finalized.at(0).at(0).toInt(), 100);

    // Blocked: neither announced nor remembered; the first commit after
    // unblocking announces the value then shown.
    box.blockSignals(true);
    box.spinBox()->setValue(7);
    box.blockSignals(false);
    EXPECT_EQ(changed.count(), 1);
    emit box.spinBox()->editingFinished();
    EXPECT_EQ(finalized.count(), 2);
    EXPECT_EQ(finalized.last().at(0).toInt(), 7);
    EXPECT_EQ(box.property("value").toInt(), 7);
}

TEST(ZorpaSpinBox, ChangesWithFocusAreDebounced)
{
    ZorpaSpinBox box;
    box.spinBox()->setRange(0, 1000);
    box.setValue(0);
    box.show();
    QApplication::setActiveWindow(&box);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.setFocus(Qt::TabFocusReason); // reaches the inner box through the proxy
    ASSERT_TRUE(box.spinBox()->hasFocus());
    QSignalSpy changed(&box, &ZorpaSpinBox::valueChanged);
    QSignalSpy finalized(&box, &ZorpaSpinBox::finalizedValue);
    box.spinBox()->selectAll();
    QTest::keyClicks(box.spinBox(), QStringLiteral("150"));
    QTest::keyClick(box.spinBox(), Qt::Key_Up); // arrows are debounced too
    EXPECT_EQ(changed.count(), 0);
    QTest::qWait(400);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 151);
    EXPECT_EQ(finalized.count(), 0);
    // Leaving the field after an announced change only commits.
    box.clearFocus();
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(finalized.count(), 1);
    EXPECT_EQ(finalized.at(0).at(0).toInt(), 151);
}

TEST(GeneralSlider, PressJumpsReleaseCommitsOtherButtonsDoNothing)
{
    GeneralSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(221, 20);
    QSignalSpy changed(&slider, &QSlider::valueChanged);
    QSignalSpy finalized(&slider, &GeneralSlider::finalizedValue);
    const int h = slider.halfHandleLength();
    const int travel = slider.width() - 1 - 2 * h;
    ASSERT_GT(travel, 0);
    const int y = 10;

    QTest::mousePress(&slider, Qt::RightButton, Qt::NoModifier, QPoint(h + travel / 2, y));
    EXPECT_EQ(slider.value(), 0);
    EXPECT_FALSE(slider.isPressed());

    // Both ends of the handle's travel are the range's ends; beyond them the
    // value is limited.
    struct Case
    {
        int x, value;
    };
    const Case cases[] = {{h, 0},
                          {h + travel, 100},
                          {h + travel / 4, int(std::lround(25.0 * (travel / 4) * 4 / travel))},
                          {0, 0},
                          {slider.width() + 50, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(slider.valueAtPixel(QPoint(c.x, y)), c.value) << c.x;
    }

    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(h + travel / 2, y));
    EXPECT_EQ(slider.value(), 50);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(finalized.count(), 0);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(h + travel, y));
    EXPECT_EQ(slider.value(), 100);
    ASSERT_EQ(finalized.count(), 1);
    EXPECT_EQ(finalized.at(0).at(0).toInt(), 100);

    // A lost release ends the drag on the next move without buttons.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(h, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(h, y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    EXPECT_FALSE(slider.isPressed());
    EXPECT_EQ(finalized.last().at(0).toInt(), 0);

    // Inverted: the right end is the minimum.
    slider.setInvertedAppearance(true);
    EXPECT_EQ(slider.valueAtPixel(QPoint(slider.width() - 1 - h, y)), 0);
    EXPECT_EQ(slider.valueAtPixel(QPoint(h, y)), 100);

    // Keyboard steps commit at once.
    const int before = finalized.count();
    slider.setValue(10);
    slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(finalized.count(), before + 2);
    EXPECT_EQ(finalized.last().at(0).toInt(), 11);
}
