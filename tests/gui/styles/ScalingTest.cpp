// The interface scale: limits and automatic scale, stored values, and the
// rescaling of widget trees from their design values.
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zorpa::Style;

// Both functions are checked from tables. The desktop limits run from 1.0 to 3.0. The automatic
// scales are dpi / 96 taken to the nearest quarter: 110 / 96 = 1.146 gives 1.25, while 100 / 96 =
// 1.04 gives 1.0.
TEST(UiScale, DesktopAndDpiExamples)
{
    const struct
    {
        int w, h;
        double max;
    } desktops[] = {{1920, 1080, 2.0}, {1680, 1050, 1.75}, {1366, 768, 1.5}, {2560, 1440, 3.0},
                    {3840, 2160, 3.0}, {800, 480, 1.0},    {1280, 720, 1.5}, {800, 600, 1.0}};
    for (const auto& d : desktops)
        EXPECT_DOUBLE_EQ(MaxUiScaleForDesktop(QSize(d.w, d.h)), d.max) << d.w << "x" << d.h;
    // The max column caps the result, and 1.0 is its floor: 288 DPI alone would give 3.0 but is
    // held at 2.0, and 72 DPI would give 0.75 but stays at 1.0.
    const struct
    {
        double dpi, max, scale;
    } dpis[] = {{96, 3, 1.0},   {120, 3, 1.25}, {144, 3, 1.5},   {168, 3, 1.75}, {192, 3, 2.0},
                {110, 3, 1.25}, {100, 3, 1.0},  {288, 2.0, 2.0}, {72, 3, 1.0},   {144.9, 3, 1.5}};
    for (const auto& d : dpis)
        EXPECT_DOUBLE_EQ(AutomaticUiScale(d.dpi, d.max), d.scale) << d.dpi;
}

TEST(UiScale, StoredValuesThatAreNoScaleMeanAutomatic)
{
    // 0.0 stands for automatic, so negative, NaN and infinite values must all come out as 0.0. A
    // positive finite value passes unchanged however small it is, as 1e-9 shows; there is no lower
    // limit at this step.
    const struct
    {
        double stored, expected;
    } cases[] = {{1.5, 1.5},
                 {0.0, 0.0},
                 {-2.0, 0.0},
                 {std::nan(""), 0.0},
                 {std::numeric_limits<double>::infinity(), 0.0},
                 {-std::numeric_limits<double>::infinity(), 0.0},
                 {1e-9, 1e-9}};
    for (const auto& c : cases)
        EXPECT_EQ(SanitizeUiScale(c.stored), c.expected) << c.stored;
}

TEST(UiScale, ScaleChoicesFollowTheLimit)
{
    QComboBox combo;
    FillScaleChoices(&combo);
    // Offscreen is a small screen: "Auto", the separator and 100%.
    ASSERT_GE(combo.count(), 3);
    // Auto carries 0.0, the same number SanitizeUiScale gives for automatic. The separator takes
    // index 1, so the first real scale sits at index 2.
    EXPECT_EQ(combo.itemData(0).toDouble(), 0.0);
    EXPECT_EQ(combo.itemText(2), "100%");
    EXPECT_EQ(combo.count() - 2, MaxUiScale() <= 1.0 ? 1 : combo.count() - 2);
    EXPECT_EQ(combo.currentIndex(), 0) << "no stored scale selects Auto";
    // A null combo must be accepted without a crash.
    FillScaleChoices(nullptr);
}

namespace {

// Builds the unparented widget that several tests scale. The four margins differ, so a swapped
// side would show, and only the height has a maximum. The widget owns its layout and child; the
// caller owns the widget and has to delete it.
QWidget* Dialog(QBoxLayout** layoutOut = nullptr)
{
    auto* w = new QWidget;
    w->setMinimumSize(100, 50);
    w->setMaximumSize(QWIDGETSIZE_MAX, 100);
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(4, 6, 8, 10);
    layout->setSpacing(5);
    auto* child = new QWidget(w);
    child->setMinimumSize(20, 30);
    layout->addWidget(child);
    if (layoutOut)
        *layoutOut = layout;
    return w;
}

} // namespace

// A minimum width taken from a scaled pixel metric (the parameter rows' spin
// boxes) is at the style's scale already: a later scaling pass gives the
// metric at the pass's scale, never the metric scaled a second time. The
// classic style's edit width is designed at 54 pixels.
TEST(UiScale, MetricWidthsAreNotScaledTwice)
{
    struct Case
    {
        double built, passes[3];
    } cases[] = {{2.0, {2.0, 1.0, 1.5}}, {1.0, {2.0, 1.0, 1.25}}, {1.5, {1.5, 2.0, 1.0}}};
    for (const Case& c : cases) {
        auto* style = new ZorpaStyle;
        // The application takes ownership and deletes the style it replaces, so each case starts
        // with a fresh style and nothing is deleted here.
        QApplication::setStyle(style);
        style->SetScaleValue(c.built);
        QWidget row;
        QWidget* box = new QWidget(&row);
        // The style's scale has to be set before this call, because the width is read from the
        // metric at once. Built at 2.0 the box gets 108; a pass that took 108 for a design width
        // would make it 216.
        SetMinimumWidthFromMetric(box, &row, PM_ParamEditMinWidth);
        EXPECT_EQ(box->minimumWidth(), int(54 * c.built)) << "built at " << c.built;
        for (double pass : c.passes) {
            // The style gets the new scale before the tree does, so a metric read during the pass
            // is already at that scale. A row built at 1.5 is 81 wide, and its passes give 81, 108
            // and 54.
            style->SetScaleValue(pass);
            ScaleWidget(&row, pass, true);
            EXPECT_EQ(box->minimumWidth(), int(54 * pass)) << "built at " << c.built << ", pass at " << pass;
        }
    }
    // Put Fusion back so that the scaled style does not leak into the tests that follow.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

TEST(UiScale, ScalingStartsFromDesignValuesAndNeverCompounds)
{
    QBoxLayout* layout = nullptr;
    std::unique_ptr<QWidget> w(Dialog(&layout));
    QWidget* child = w->findChild<QWidget*>();
    ScaleWidget(w.get(), 1.5, true);
    EXPECT_EQ(w->minimumSize(), QSize(150, 75));
    EXPECT_EQ(w->maximumSize(), QSize(QWIDGETSIZE_MAX, 150)) << "an unlimited side stays unlimited";
    EXPECT_EQ(child->minimumSize(), QSize(30, 45));
    EXPECT_EQ(layout->contentsMargins(), QMargins(6, 9, 12, 15));
    // 5 x 1.5 = 7.5 is cut to 7, not rounded up.
    EXPECT_EQ(layout->spacing(), 7);
    ScaleWidget(w.get(), 1.5, true);
    EXPECT_EQ(w->minimumSize(), QSize(150, 75)) << "twice is the same as once";
    EXPECT_EQ(layout->contentsMargins(), QMargins(6, 9, 12, 15));
    // The way back needs the remembered design values: dividing the current spacing of 7 by 1.5
    // gives 4.67, which the same cut to whole pixels would turn into 4 instead of 5.
    ScaleWidget(w.get(), 1.0, true);
    EXPECT_EQ(w->minimumSize(), QSize(100, 50)) << "back to the design sizes";
    EXPECT_EQ(layout->contentsMargins(), QMargins(4, 6, 8, 10));
    EXPECT_EQ(layout->spacing(), 5);
    // Without recursion the children keep their sizes, the layouts still scale.
    ScaleWidget(w.get(), 2.0, false);
    EXPECT_EQ(child->minimumSize(), QSize(20, 30));
    EXPECT_EQ(layout->spacing(), 10);
}

TEST(UiScale, WhatStaysUnscaled)
{
    // Scale 1 on a fresh widget stores nothing.
    std::unique_ptr<QWidget> fresh(Dialog());
    ScaleWidget(fresh.get(), 1.0, true);
    // Design values are kept as dynamic properties on the widget and on the layout, so an absent
    // property means that nothing was remembered.
    EXPECT_FALSE(fresh->property("MinSizeScaled").isValid());
    EXPECT_FALSE(fresh->layout()->property("MarginsScaled").isValid());
    // An unlimited widget keeps its maximum.
    QWidget unlimited;
    unlimited.setMinimumSize(10, 10);
    ScaleWidget(&unlimited, 2.0, false);
    EXPECT_EQ(unlimited.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_FALSE(unlimited.property("MaxSizeScaled").isValid());
    // A layout that fixes both sizes keeps them, but scales its margins.
    std::unique_ptr<QWidget> fixed(Dialog());
    // With this constraint the layout sets the widget's minimum and maximum itself. The reference
    // size is therefore read after the constraint is set.
    fixed->layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
    const QSize before = fixed->minimumSize();
    ScaleWidget(fixed.get(), 2.0, false);
    EXPECT_EQ(fixed->minimumSize(), before);
    EXPECT_EQ(fixed->layout()->contentsMargins(), QMargins(8, 12, 16, 20));
    // "IgnoreScale" on the parent: its own size stays, children and layout scale.
    std::unique_ptr<QWidget> ignored(Dialog());
    ignored->setProperty("IgnoreScale", false); // any value counts as set
    ScaleWidget(ignored.get(), 2.0, true);
    EXPECT_EQ(ignored->minimumSize(), QSize(100, 50));
    EXPECT_EQ(ignored->findChild<QWidget*>()->minimumSize(), QSize(40, 60));
    EXPECT_EQ(ignored->layout()->spacing(), 10);
    // Clearing must remove the property rather than store false, because a stored false still
    // counts as set.
    SetIgnoreScale(ignored.get(), false, false);
    EXPECT_FALSE(ignored->property("IgnoreScale").isValid());
    // A box layout with spacing 0 is never scaled or remembered.
    QWidget zero;
    auto* box = new QHBoxLayout(&zero);
    box->setSpacing(0);
    ScaleWidget(&zero, 2.0, false);
    EXPECT_EQ(box->spacing(), 0);
    // 0 x 2 is 0 in any case, so only the absent property shows that the spacing was skipped.
    EXPECT_FALSE(box->property("SpacingScaled").isValid());
}

TEST(UiScale, GridAndFormLayouts)
{
    QWidget w;
    auto* grid = new QGridLayout(&w);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);
    grid->addWidget(new QWidget(&w), 0, 0);
    grid->addWidget(new QWidget(&w), 1, 1);
    grid->setRowMinimumHeight(0, 10);
    grid->setRowMinimumHeight(1, 20);
    grid->setColumnMinimumWidth(1, 30);
    ScaleLayout(grid, 1.5);
    EXPECT_EQ(grid->horizontalSpacing(), 6);
    EXPECT_EQ(grid->verticalSpacing(), 9);
    EXPECT_EQ(grid->rowMinimumHeight(1), 30);
    EXPECT_EQ(grid->columnMinimumWidth(1), 45);
    // The design heights of the rows are kept together as one comma-separated string, in row
    // order.
    EXPECT_EQ(grid->property("MinRowScaled").toString(), "10,20");
    ScaleLayout(grid, 2.0);
    // Row 0 is computed from the stored 10; starting from its current 15 would give 30.
    EXPECT_EQ(grid->rowMinimumHeight(0), 20);
    // A stored list that no longer fits the rows is ignored.
    grid->addWidget(new QWidget(&w), 2, 0);
    grid->setRowMinimumHeight(2, 7);
    ScaleLayout(grid, 3.0);
    EXPECT_EQ(grid->rowMinimumHeight(2), 7);
    EXPECT_EQ(grid->rowMinimumHeight(0), 20) << "rows unchanged when the counts differ";
    QWidget f;
    auto* form = new QFormLayout(&f);
    form->setHorizontalSpacing(3);
    form->setVerticalSpacing(5);
    ScaleLayout(form, 2.0);
    EXPECT_EQ(form->horizontalSpacing(), 6);
    EXPECT_EQ(form->verticalSpacing(), 10);
    ScaleLayout(nullptr, 2.0);
}

TEST(UiScale, ApplyUiScaleChangesTheInstalledStyleInPlace)
{
    auto* style = CreateStyle("ModernDarkShadow");
    ZorpaStyle::SetScale(style, 1.0);
    QWidget w;
    w.setMinimumSize(40, 20);
    w.show();
    ApplyUiScale(MaxUiScale());
    EXPECT_EQ(QApplication::style(), style) << "the style object stays";
    EXPECT_DOUBLE_EQ(CurrentStyleScale(), MaxUiScale());
    // NaN must not reach the style as a scale; the default takes its place.
    ApplyUiScale(std::nan(""));
    EXPECT_DOUBLE_EQ(CurrentStyleScale(), DefaultUiScale()) << "no scale at all means automatic";
    // RoundedWindowMask: corners cut by 8 x scale, empty for an invalid rectangle.
    const QRegion mask = RoundedWindowMask(QRect(0, 0, 40, 30));
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_TRUE(mask.contains(QPoint(20, 15)));
    EXPECT_TRUE(mask.contains(QPoint(20, 0)));
    // These corner points give a width and height of 2 - 5 + 1 = -2, which makes the rectangle
    // invalid.
    EXPECT_TRUE(RoundedWindowMask(QRect(QPoint(5, 5), QPoint(2, 2))).isEmpty());
    QFrame line;
    line.setFrameShape(QFrame::HLine);
    line.setFrameShadow(QFrame::Sunken);
    ApplyFrameShape(&line, true);
    EXPECT_EQ(line.frameShadow(), QFrame::Plain);
    EXPECT_EQ(line.maximumHeight(), 1);
    // The mark keeps the line's 1-pixel height out of later scaling passes, which would otherwise
    // thicken it.
    EXPECT_TRUE(line.property("IgnoreScale").isValid());
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}
