// Popup sliders: silent, limited setValue, the suffix's blank, the popup's
// slider moving the value and Escape restoring it, the popup cycle of both
// kinds; the scrolled row's offsets, moves and masks.
#include "gui/GeneralSlider.h"
#include "gui/PopupDialog.h"
#include "gui/PopupSlider.h"
#include "gui/ZorpaSpinBox.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Zorpa::GUI;

// The spies are counted cumulatively, so the order matters: each setValue on the control must stay
// silent for the single valueChanged expected after the popup slider moves to be the first one
// recorded.
TEST(PopupSlider, ValuesSuffixAndPopup)
{
    PopupSlider c;
    c.setMinimum(0);
    c.setMaximum(50);
    QSignalSpy changed(&c, &PopupSlider::valueChanged);
    // 80 lies above the maximum of 50, so the control stores 50. The zero count below shows that a
    // clamped value is as silent as one that fits.
    c.setValue(80);
    EXPECT_EQ(c.value(), 50) << "limited as the spin box limits it";
    EXPECT_EQ(changed.count(), 0);
    c.setSuffix("px");
    EXPECT_EQ(c.spinBox()->suffix(), " px");
    EXPECT_EQ(c.suffix(), "px");

    c.setValue(20);
    QSignalSpy begin(&c, &PopupSlider::beginPopup);
    QSignalSpy end(&c, &PopupSlider::endPopup);
    c.show();
    c.openPopup();
    ASSERT_EQ(begin.count(), 1);
    // The assertion stops the test here if there is no slider, because the next lines dereference
    // the pointer.
    ASSERT_TRUE(c.popupSlider());
    EXPECT_EQ(c.popupSlider()->value(), 20);
    // Setting the popup's slider from code takes the place of a drag: the new position has to
    // reach the control and be announced, unlike a setValue on the control itself.
    c.popupSlider()->setValue(35);
    EXPECT_EQ(c.value(), 35);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).toInt(), 35);
    c.popup()->reject();
    ASSERT_EQ(end.count(), 1);
    // endPopup carries whether the popup was accepted, so a rejection delivers false.
    EXPECT_FALSE(end.at(0).at(0).toBool());
    EXPECT_EQ(c.value(), 20) << "Escape restores the value of the opening";
    c.hide();
}

// With two decimals a step is 0.01, so 0..1 needs slider positions 0 to 100. The value 0.257 is
// rounded to 0.26 and therefore opens at position 26, and position 50 reads back as 0.5.
TEST(PopupSliderDbl, OneSliderPositionPerStep)
{
    PopupSliderDbl c;
    c.setDecimals(2);
    c.setMinimum(0.0);
    c.setMaximum(1.0);
    c.setValue(0.257);
    EXPECT_DOUBLE_EQ(c.value(), 0.26);
    c.show();
    c.openPopup();
    ASSERT_TRUE(c.popupSlider());
    EXPECT_EQ(c.popupSlider()->maximum(), 100);
    EXPECT_EQ(c.popupSlider()->value(), 26);
    QSignalSpy finalized(&c, &PopupSliderDbl::finalizedValue);
    c.popupSlider()->setValue(50);
    EXPECT_DOUBLE_EQ(c.value(), 0.5);
    c.popup()->accept();
    ASSERT_GE(finalized.count(), 1);
    EXPECT_DOUBLE_EQ(finalized.last().at(0).toDouble(), 0.5);
    c.hide();
}

// The two controls share their popup cycle: opened at the value's slider
// position, a slider move announced once, Escape back to the opening value
// (announced), Enter committing the moved value (finalizedValue).
template <class C>
struct PopupCase;
// The primary template has no definition, so adding a control to PopupKinds without its own
// specialization fails to compile. Here the range starts at 0 in whole steps, which makes position
// and value the same number.
template <>
struct PopupCase<PopupSlider>
{
    static void SetUp(PopupSlider& c)
    {
        c.setMinimum(0);
        c.setMaximum(50);
    }
    static constexpr int kStart = 20, kStartPosition = 20, kMovedPosition = 35;
    static constexpr double kMoved = 35;
};
// A range starting below zero separates position from value: 2.0 lies 70 tenths above -5, and
// position 35 gives -5 + 3.5 = -1.5.
template <>
struct PopupCase<PopupSliderDbl>
{
    static void SetUp(PopupSliderDbl& c)
    {
        c.setDecimals(1);
        c.setMinimum(-5.0);
        c.setMaximum(5.0);
    }
    static constexpr double kStart = 2.0, kMoved = -1.5;
    static constexpr int kStartPosition = 70, kMovedPosition = 35; // tenths from -5
};

// The fixture holds no state because the test body builds a new control for each outcome.
template <class C>
class PopupCycle : public testing::Test
{};
using PopupKinds = testing::Types<PopupSlider, PopupSliderDbl>;
TYPED_TEST_SUITE(PopupCycle, PopupKinds);

TYPED_TEST(PopupCycle, OpensAtTheValueAndEscapeOrEnterEndsIt)
{
    using Case = PopupCase<TypeParam>;
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "rejected");
        // A new control and new spies in each pass keep the signal counts of the rejected run out
        // of the accepted one.
        TypeParam c;
        Case::SetUp(c);
        c.setValue(Case::kStart);
        QSignalSpy changed(&c, &TypeParam::valueChanged);
        QSignalSpy finalized(&c, &TypeParam::finalizedValue);
        QSignalSpy end(&c, &TypeParam::endPopup);
        c.show();
        c.openPopup();
        ASSERT_TRUE(c.popupSlider());
        EXPECT_EQ(c.popupSlider()->value(), Case::kStartPosition);
        c.popupSlider()->setValue(Case::kMovedPosition);
        EXPECT_DOUBLE_EQ(double(c.value()), Case::kMoved);
        ASSERT_EQ(changed.count(), 1);
        if (accept)
            c.popup()->accept();
        else
            c.popup()->reject();
        ASSERT_EQ(end.count(), 1);
        EXPECT_EQ(end.at(0).at(0).toBool(), accept);
        if (accept) {
            EXPECT_DOUBLE_EQ(double(c.value()), Case::kMoved);
            ASSERT_EQ(finalized.count(), 1);
            EXPECT_DOUBLE_EQ(finalized.at(0).at(0).toDouble(), Case::kMoved);
            // Accepting adds no second valueChanged, since the slider move already announced that
            // value; only finalizedValue is new.
            EXPECT_EQ(changed.count(), 1);
        } else {
            EXPECT_DOUBLE_EQ(double(c.value()), double(Case::kStart));
            EXPECT_EQ(finalized.count(), 0);
            // Going back counts as a change of its own: the integer control announces 35 and then
            // 20, the other -1.5 and then 2.0.
            ASSERT_EQ(changed.count(), 2);
            EXPECT_DOUBLE_EQ(changed.at(1).at(0).toDouble(), double(Case::kStart));
        }
        c.hide();
    }
}

// Five labels of 40 pixels without spacing take 200 pixels in a row 100 wide, so 100 pixels are
// always out of view. The first offset counts those hidden on the left and the second those on the
// right, and the two add up to 100 after every click.
TEST(ScrolledHBoxLayout, ScrollsInStepsAndMasksWhatLeaves)
{
    QWidget host;
    auto* layout = new ScrolledHBoxLayout(&host);
    layout->setSpacing(0);
    std::vector<QLabel*> labels;
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(&host);
        // The fixed size keeps the layout from squeezing the labels into the host, which would
        // leave nothing to scroll.
        l->setFixedSize(40, 20);
        layout->addWidget(l);
        labels.push_back(l);
    }
    host.resize(100, 20);
    host.show();
    layout->setGeometry(QRect(0, 0, 100, 20));
    EXPECT_EQ(layout->secondOffset(), 100);
    EXPECT_EQ(layout->firstOffset(), 0);
    EXPECT_TRUE(layout->secondButton()->isVisibleTo(&host));
    EXPECT_FALSE(layout->firstButton()->isVisibleTo(&host));
    EXPECT_EQ(labels[4]->mask().boundingRect().width(), 0) << "wholly outside: hidden";
    // Label 2 spans 80 to 120 and crosses the edge at 100, while label 4 starts at 160.
    EXPECT_FALSE(labels[2]->mask().isEmpty()) << "partly outside: clipped";

    // Each click moves the row by 24 pixels, so four clicks give 96 and leave 4.
    for (int i = 0; i < 4; ++i) {
        layout->secondButton()->click();
    }
    EXPECT_EQ(layout->secondOffset(), 4);
    EXPECT_EQ(layout->firstOffset(), 96);
    EXPECT_EQ(labels[0]->x(), -96);
    layout->secondButton()->click(); // the last 4 pixels only
    EXPECT_EQ(layout->secondOffset(), 0);
    EXPECT_EQ(labels[0]->x(), -100);
    EXPECT_FALSE(layout->secondButton()->isVisibleTo(&host));
    EXPECT_TRUE(layout->firstButton()->isVisibleTo(&host));
    EXPECT_TRUE(labels[4]->mask().isEmpty()) << "wholly inside: no mask";
    // Scrolling back uses the full step again, from -100 to -76, even though the last step forward
    // was only 4 pixels.
    layout->firstButton()->click();
    EXPECT_EQ(labels[0]->x(), -76);
    EXPECT_EQ(layout->secondOffset(), 24);
    host.hide();
}
