// Pixel metrics, sizes and sub-control geometry of the classic, modern and
// shadow styles at the interface scales 1, 1.25, 1.5, 2 and 3: a design value
// n becomes int(n x scale), odd metrics get their lowest bit set after
// scaling, plain pixels stay as they are.
#include "gui/styles/ModernStyles.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <memory>

using namespace Zorpa::Style;

namespace {

// Scaled cuts the fraction off: 3 at 1.25 is 3.75 and gives 3. Odd does the same and then sets the
// lowest bit, so an even result grows by one and an odd one stays: 14 gives 15 at scale 1, but 17
// at 1.25, where 17.5 is cut to 17.
enum Kind { Scaled, Odd, Plain };

// One expected metric. A metric may appear in several rows, as long as each names another shape.
struct Row
{
    QStyle::PixelMetric metric;
    // The design value, in pixels at scale 1.
    int n;
    Kind kind;
    // Null means that the metric is asked for without a widget; otherwise the name goes into the
    // "zorpaShape" property of one.
    const char* shape = nullptr;
};

// Each of these factors is exact in binary, so a product with a whole number is exact too and
// cutting the fraction gives the same result on each platform. A factor such as 1.1 would lose
// that.
const double kScales[] = {1.0, 1.25, 1.5, 2.0, 3.0};

// Sentinel values must be Plain: a -1 that means "no value" would become -2 at scale 2 if it were
// scaled.
int Expected(const Row& r, double s)
{
    switch (r.kind) {
    case Scaled: return int(r.n * s);
    case Odd: return int(r.n * s) | 1;
    case Plain: return r.n;
    }
    // Not reached for the three kinds above; it gives the function a result on each path.
    return 0;
}

// The caller owns the style, and the name must be one for which CreateStyle gives a ZorpaStyle,
// since the result of the cast is used at once. In a call such as Make(...)->pixelMetric(...) the
// temporary style lives until the end of the full expression, so the result can be read but no
// pointer to the style may be kept.
std::unique_ptr<ZorpaStyle> Make(const char* name, double s)
{
    std::unique_ptr<ZorpaStyle> style(qobject_cast<ZorpaStyle*>(CreateStyle(name)));
    style->SetScaleValue(s);
    return style;
}

// Builds the style anew for each scale, so no value computed at one scale can leak into the next,
// and then compares each row with the value worked out by Expected.
void CheckTable(const char* styleName, const std::vector<Row>& rows)
{
    for (double s : kScales) {
        auto style = Make(styleName, s);
        for (const Row& r : rows) {
            // A new widget for each row keeps the shape of one row from reaching the next.
            QWidget widget;
            if (r.shape)
                widget.setProperty("zorpaShape", QString::fromLatin1(r.shape));
            // Rows without a shape pass a null widget, so the table also proves that the style
            // answers without one.
            const int got = style->pixelMetric(r.metric, nullptr, r.shape ? &widget : nullptr);
            EXPECT_EQ(got, Expected(r, s)) << styleName << " metric 0x" << std::hex << unsigned(r.metric) << std::dec
                                           << " shape " << (r.shape ? r.shape : "-") << " scale " << s;
        }
    }
}

// The design values shared by ZorpaStyle and DarkStyle. A change to a classic metric must hold for
// both, or the two styles need separate tables.
std::vector<Row> ClassicRows()
{
    using S = QStyle;
    std::vector<Row> rows = {
        {S::PM_ButtonMargin, 6, Scaled},
        {S::PM_SliderControlThickness, 6, Scaled},
        {S::PM_DockWidgetSeparatorExtent, 6, Scaled},
        {S::PM_ButtonDefaultIndicator, 0, Plain},
        {S::PM_ButtonShiftHorizontal, 0, Plain},
        {S::PM_MenuHMargin, 0, Plain},
        {S::PM_TabBarTabShiftVertical, 0, Plain},
        {S::PM_ToolBarItemMargin, 0, Plain},
        {S::PM_MenuButtonIndicator, 12, Scaled},
        {S::PM_TabBarIconSize, 12, Scaled},
        {S::PM_DefaultFrameWidth, 2, Scaled},
        {S::PM_SpinBoxFrameWidth, 1, Scaled},
        {S::PM_SplitterWidth, 1, Scaled},
        {S::PM_ToolBarItemSpacing, 1, Scaled},
        {S::PM_MaximumDragDistance, -1, Plain},
        {S::PM_LayoutHorizontalSpacing, -1, Plain},
        {S::PM_LayoutVerticalSpacing, -1, Plain},
        {S::PM_ScrollBarExtent, 14, Odd},
        {S::PM_ScrollBarExtent, 6, Odd, "ScrollMini"},
        {S::PM_ScrollBarExtent, 10, Odd, "ScrollMidi"},
        {S::PM_ScrollBarExtent, 14, Odd, "ScrollOver"},
        {S::PM_ScrollBarSliderMin, 18, Odd},
        {S::PM_SliderLength, 26, Scaled},
        {S::PM_DockWidgetHandleExtent, 20, Scaled},
        {S::PM_DockWidgetFrameWidth, 1, Plain},
        {S::PM_TabBarTabOverlap, 3, Scaled},
        {S::PM_TabBarTabHSpace, 24, Scaled},
        {S::PM_TabBarTabVSpace, 2, Scaled},
        {S::PM_TabBarBaseOverlap, 2, Plain},
        {S::PM_DockWidgetTitleMargin, 2, Plain},
        {S::PM_ProgressBarChunkWidth, 2, Scaled},
        {S::PM_MenuPanelWidth, 2, Scaled},
        {S::PM_TitleBarHeight, 30, Scaled},
        {S::PM_MenuBarItemSpacing, 3, Scaled},
        {S::PM_HeaderMargin, 3, Scaled},
        {S::PM_MdiSubWindowFrameWidth, 4, Scaled},
        {S::PM_TabBarScrollButtonWidth, 16, Scaled},
        {S::PM_ToolBarFrameWidth, 2, Scaled},
        {S::PM_ToolBarFrameWidth, 0, Plain, "TopBar"},
        {S::PM_ToolBarHandleExtent, 9, Scaled},
        {S::PM_ToolBarExtensionExtent, 11, Scaled},
        {S::PM_ToolBarIconSize, 29, Scaled},
        {S::PM_SmallIconSize, 16, Scaled},
        {S::PM_SmallIconSize, 29, Scaled, "ToolType"},
        {S::PM_SmallIconSize, 21, Scaled, "Other"},
        {S::PM_MessageBoxIconSize, 32, Scaled},
        {S::PM_LayoutLeftMargin, 9, Plain},
    };
    // Pairs of custom metric number and design value. 22 and 23 are not in the list because they
    // are scaled twice, which none of the kinds describes; the test of the classic table checks
    // them on their own.
    const int custom[][2] = {{1, 20},  {2, 0},   {3, 0},   {8, 2},    {9, 1},   {10, 2},  {11, 1},  {12, 65},
                             {13, 65}, {14, 35}, {15, 36}, {16, 133}, {17, 12}, {18, 16}, {19, 50}, {20, 71},
                             {21, 64}, {24, 54}, {25, 22}, {26, 20},  {27, 82}, {28, 0}};
    for (const auto& c : custom)
        rows.push_back({CustomMetric(c[0]), c[1], Scaled});
    return rows;
}

} // namespace

TEST(StyleMetrics, ClassicTableAtEveryScale)
{
    CheckTable("ZorpaStyle", ClassicRows());
    CheckTable("DarkStyle", ClassicRows());
    for (double s : kScales) {
        // These follow formulas of their own, so they cannot be rows of the table.
        auto style = Make("ZorpaStyle", s);
        // Derived and twice-scaled values.
        EXPECT_EQ(style->pixelMetric(QStyle::PM_SliderThickness), int(6 * s) + 2 * int(s)) << s;
        // The fraction is cut after each of the two steps. At 1.25, 71 becomes 88.75, cut to 88,
        // and then 110; a single scaling would stop at 88.
        EXPECT_EQ(style->pixelMetric(PM_Custom22), int(int(71 * s) * s)) << s;
        EXPECT_EQ(style->pixelMetric(PM_Custom23), int(int(64 * s) * s)) << s;
    }
    // Fixed numbers guard against a mistake that the formulas above might share with the style.
    // The slider thickness at 1.25 is int(7.5) + 2 x int(1.25) = 7 + 2 = 9: its two extra pixels
    // grow only with the whole part of the scale.
    EXPECT_EQ(Make("ZorpaStyle", 2)->pixelMetric(PM_Custom22), 284);
    EXPECT_EQ(Make("ZorpaStyle", 1.25)->pixelMetric(QStyle::PM_ScrollBarExtent), 17);
    EXPECT_EQ(Make("ZorpaStyle", 1.25)->pixelMetric(QStyle::PM_SliderThickness), 9);
}

// Many values that the classic style scales are fixed here. The title bar, for example, is 30 at
// scale 3, where the classic one is 90.
TEST(StyleMetrics, ModernTableAtEveryScale)
{
    using S = QStyle;
    std::vector<Row> rows = {
        {S::PM_SpinBoxFrameWidth, 2, Plain},
        {S::PM_TabBarBaseOverlap, 2, Plain},
        {S::PM_ScrollBarSliderMin, 25, Odd},
        {S::PM_SliderThickness, 15, Scaled},
        {S::PM_SliderControlThickness, 13, Scaled},
        {S::PM_SliderLength, 13, Scaled},
        {S::PM_SliderTickmarkOffset, 0, Plain},
        {S::PM_TabBarTabShiftVertical, 0, Plain},
        {S::PM_DockWidgetSeparatorExtent, 6, Plain},
        {S::PM_ToolBarHandleExtent, 6, Plain},
        {S::PM_DockWidgetHandleExtent, 20, Plain},
        {S::PM_DockWidgetFrameWidth, 1, Plain},
        {S::PM_SplitterWidth, 1, Plain},
        {S::PM_TabBarTabOverlap, 3, Plain},
        {S::PM_TabBarTabHSpace, 24, Plain},
        {S::PM_TabBarTabVSpace, -1, Plain},
        {S::PM_TitleBarHeight, 30, Plain},
        {S::PM_HeaderMargin, 3, Plain},
        {S::PM_TabBarTabShiftHorizontal, 12, Plain},
        {S::PM_TabBarIconSize, 12, Plain},
        {S::PM_ToolBarFrameWidth, 1, Plain},
        {S::PM_ToolBarFrameWidth, 0, Plain, "TopBar"},
        {S::PM_ToolBarExtensionExtent, 11, Plain},
        {S::PM_ToolBarIconSize, 29, Plain},
        {S::PM_CheckBoxLabelSpacing, 8, Plain},
        // Inherited from the classic style.
        {S::PM_DefaultFrameWidth, 2, Scaled},
        {S::PM_ButtonMargin, 6, Scaled},
    };
    // Unlike the classic list these stay the same at each scale, and 22 and 23 are ordinary
    // entries with the value 70.
    const int custom[][2] = {{1, 20},  {26, 20}, {2, 2},   {3, 2},   {4, 0},    {7, 0},   {8, 1},   {11, 1},
                             {12, 65}, {13, 65}, {14, 35}, {15, 36}, {16, 233}, {17, 14}, {18, 22}, {20, 64},
                             {21, 64}, {22, 70}, {23, 70}, {24, 62}, {25, 23},  {27, 82}, {28, 5}};
    for (const auto& c : custom)
        rows.push_back({CustomMetric(c[0]), c[1], Plain});
    // The one custom metric in this table that does scale: 40 gives 50 at 1.25.
    rows.push_back({PM_EditorBarHeight, 40, Scaled});
    CheckTable("ModernStyle", rows);
    CheckTable("ModernGray", rows);
    for (double s : kScales) {
        auto style = Make("ModernStyle", s);
        // The bar is its scaled core plus a fixed 4 pixels that do not scale, which no row kind
        // can express. The default core of 8 gives 12 at scale 1 and 16 at 1.5; the mini core of 6
        // at 1.25 is 7.5, cut to 7, and gives 11. Mini and midi bars are equally wide here, unlike
        // the classic ones.
        const struct
        {
            const char* shape;
            int c;
        } bars[] = {{nullptr, 8}, {"ScrollMini", 6}, {"ScrollMidi", 6}, {"ScrollBig", 10}};
        for (const auto& b : bars) {
            QWidget w;
            if (b.shape)
                w.setProperty("zorpaShape", b.shape);
            EXPECT_EQ(style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, b.shape ? &w : nullptr), int(b.c * s) + 4)
                << s;
        }
    }
    EXPECT_EQ(Make("ModernStyle", 1)->pixelMetric(QStyle::PM_ScrollBarExtent), 12);
    // 25 x 1.5 is 37.5, cut to 37, which is odd already and does not grow to 39 or 38.
    EXPECT_EQ(Make("ModernStyle", 1.5)->pixelMetric(QStyle::PM_ScrollBarSliderMin), 37);
}

// The three shadow styles must agree on these rows. Most of them replace a modern value, such as
// the splitter width, 0 instead of 1; the last two show that the modern value still comes through
// where a shadow style has none of its own.
TEST(StyleMetrics, ShadowTableAtEveryScale)
{
    using S = QStyle;
    std::vector<Row> rows = {
        {S::PM_SliderThickness, 15, Scaled},
        {S::PM_SplitterWidth, 0, Plain},
        {S::PM_TabBarTabShiftVertical, 0, Plain},
        {S::PM_ToolBarSeparatorExtent, 0, Plain},
        {S::PM_MenuBarItemSpacing, 8, Plain},
        {S::PM_TabBarTabShiftHorizontal, 11, Plain},
        {S::PM_ToolBarItemSpacing, 1, Plain},
        {S::PM_CheckBoxLabelSpacing, 7, Plain},
        // Inherited from the modern style.
        {S::PM_ScrollBarSliderMin, 25, Odd},
        {S::PM_SliderLength, 13, Scaled},
    };
    // These stay fixed like the modern ones but differ in places: number 1 is 22 instead of 20,
    // and number 24 is 80 instead of 62.
    const int custom[][2] = {{2, 0},  {3, 0},  {7, 0},   {11, 0},  {8, 1},   {9, 1},
                             {10, 1}, {1, 22}, {24, 80}, {26, 20}, {16, 233}};
    for (const auto& c : custom)
        rows.push_back({CustomMetric(c[0]), c[1], Plain});
    for (const char* name : {"ModernDarkShadow", "ModernLightShadow", "ModernMidShadow"})
        CheckTable(name, rows);
}

TEST(StyleMetrics, ContentSizes)
{
    QPushButton empty;
    QPushButton left;
    left.setProperty("zorpaShape", "PushLeft");
    QStyleOptionButton button;
    QStyleOptionComboBox combo;
    for (double s : kScales) {
        auto classic = Make("ZorpaStyle", s);
        // With no content the width is the larger of the two side paddings and the minimum width.
        // At scale 1 that is max(20, 50) = 50. The height is made odd: 18 gives 19 at scale 1, and
        // 22.5 gives 23 at 1.25.
        EXPECT_EQ(classic->sizeFromContents(QStyle::CT_PushButton, &button, QSize(0, 0), &empty),
                  QSize(std::max(2 * int(10 * s), int(50 * s)), int(18 * s) | 1))
            << s;
        // The left padding shrinks from 10 to 1 and the right one stays. At scale 1 the width is
        // 100 + 1 + 10 = 111, above the minimum. At scale 3 the sum is 133 and the minimum of 150
        // wins, so this one check covers both branches.
        EXPECT_EQ(classic->sizeFromContents(QStyle::CT_PushButton, &button, QSize(100, 0), &left).width(),
                  std::max(100 + int(1 * s) + int(10 * s), int(50 * s)))
            << "a left-joined button has a 1-pixel left padding; scale " << s;
        // The content height of 10 is smaller than the arrow height, which therefore decides: 19
        // at scale 1, and 23.75 cut to 23 at 1.25.
        EXPECT_EQ(classic->sizeFromContents(QStyle::CT_ComboBox, &combo, QSize(40, 10), nullptr).height(),
                  int(19 * s) | 1);
        auto modern = Make("ModernStyle", s);
        const QSize push = modern->sizeFromContents(QStyle::CT_PushButton, &button, QSize(0, 0), &empty);
        EXPECT_EQ(push, QSize(std::max(2 * int(10 * s), int(76 * s)), int(24 * s) | 1)) << s;
        auto shadow = Make("ModernDarkShadow", s);
        const QSize spush = shadow->sizeFromContents(QStyle::CT_PushButton, &button, QSize(0, 0), &empty);
        // Clearing the lowest bit rounds down, where the other styles round up to odd. At 1.25,
        // 27.5 is cut to 27 and becomes 26.
        EXPECT_EQ(spush.height(), int(22 * s) & ~1) << "always even; scale " << s;
        QStyleOptionSpinBox spin;
        // The spin box of the same style is odd, not even: at scale 1 it is 23 high beside a push
        // button of 22. Its width of 80 is used although the content is only 10 wide.
        EXPECT_EQ(shadow->sizeFromContents(QStyle::CT_SpinBox, &spin, QSize(10, 10), nullptr),
                  QSize(qRound(80 * s), int(22 * s) | 1))
            << s;
    }
    EXPECT_EQ(Make("ZorpaStyle", 1)->sizeFromContents(QStyle::CT_PushButton, &button, QSize(0, 0), &empty),
              QSize(50, 19));
    EXPECT_EQ(Make("ModernStyle", 1)->sizeFromContents(QStyle::CT_PushButton, &button, QSize(0, 0), &empty),
              QSize(76, 25));
    // Menu separators: 2 pixels classic, 3 modern.
    QStyleOptionMenuItem separator;
    // The type alone selects the separator height; the content height passed below is 0 and has no
    // part in it.
    separator.menuItemType = QStyleOptionMenuItem::Separator;
    EXPECT_EQ(Make("ZorpaStyle", 1)->sizeFromContents(QStyle::CT_MenuItem, &separator, QSize(10, 0), nullptr).height(),
              2);
    EXPECT_EQ(Make("ModernStyle", 1)->sizeFromContents(QStyle::CT_MenuItem, &separator, QSize(10, 0), nullptr).height(),
              3);
}

TEST(StyleMetrics, HintsAndLayoutSpacing)
{
    auto classic = Make("ZorpaStyle", 1);
    auto modern = Make("ModernStyle", 1);
    // The casts give both pointers one type, which the braced list needs for its element type to
    // be deduced.
    for (QStyle* s : {static_cast<QStyle*>(classic.get()), static_cast<QStyle*>(modern.get())}) {
        QStyleOptionComboBox combo;
        // The popup hint depends on the option: 1 for a list that cannot be edited, 0 for an
        // editable one. Without an option it must also answer 0, so the style has to check the
        // pointer before reading it.
        combo.editable = false;
        EXPECT_EQ(s->styleHint(QStyle::SH_ComboBox_Popup, &combo), 1);
        combo.editable = true;
        EXPECT_EQ(s->styleHint(QStyle::SH_ComboBox_Popup, &combo), 0);
        EXPECT_EQ(s->styleHint(QStyle::SH_ComboBox_Popup, nullptr), 0);
        EXPECT_EQ(s->styleHint(QStyle::SH_ToolButton_PopupDelay), 400);
        EXPECT_EQ(s->styleHint(QStyle::SH_FormLayoutFormAlignment), 33);
        EXPECT_EQ(s->styleHint(QStyle::SH_MessageBox_TextInteractionFlags), 5);
        EXPECT_EQ(s->styleHint(QStyle::SH_DialogButtonLayout), 2);
    }
    // The classic window mask leaves out the corner pixels.
    QStyleOption plain;
    // The window is 10 x 10, so (9, 9) is its last pixel. At the top left three pixels are
    // missing, (0, 0) and its two direct neighbours, while (1, 1) and (2, 0) belong to the window.
    plain.rect = QRect(0, 0, 10, 10);
    QStyleHintReturnMask mask;
    // The result comes back twice: the return value 1 says that a mask applies, and the region
    // itself is written into the mask object, which must therefore be passed in.
    EXPECT_EQ(classic->styleHint(QStyle::SH_WindowFrame_Mask, &plain, nullptr, &mask), 1);
    EXPECT_FALSE(mask.region.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.region.contains(QPoint(1, 0)));
    EXPECT_FALSE(mask.region.contains(QPoint(0, 1)));
    EXPECT_FALSE(mask.region.contains(QPoint(9, 9)));
    EXPECT_TRUE(mask.region.contains(QPoint(2, 0)));
    EXPECT_TRUE(mask.region.contains(QPoint(1, 1)));
    EXPECT_TRUE(mask.region.contains(QPoint(5, 5)));
    using CT = QSizePolicy;
    // The first control stands before the second in the layout. The orientation matters as well as
    // the pair: a push button and a label are 10 apart side by side but 9 apart one above the
    // other.
    const struct
    {
        CT::ControlType a, b;
        Qt::Orientation o;
        int spacing;
    } cases[] = {
        {CT::Label, CT::ButtonBox, Qt::Horizontal, 11},  {CT::PushButton, CT::Label, Qt::Horizontal, 10},
        {CT::PushButton, CT::Label, Qt::Vertical, 9},    {CT::Label, CT::LineEdit, Qt::Horizontal, 6},
        {CT::CheckBox, CT::CheckBox, Qt::Vertical, 2},   {CT::RadioButton, CT::RadioButton, Qt::Vertical, 1},
        {CT::LineEdit, CT::CheckBox, Qt::Horizontal, 8}, {CT::Frame, CT::LineEdit, Qt::Vertical, 11},
        {CT::LineEdit, CT::LineEdit, Qt::Vertical, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classic->layoutSpacing(c.a, c.b, c.o), c.spacing) << c.a << " " << c.b;
}

TEST(StyleGeometry, SpinComboAndScrollBarRectangles)
{
    for (double s : kScales) {
        auto classic = Make("ZorpaStyle", s);
        QStyleOptionSpinBox spin;
        spin.rect = QRect(0, 0, 100, 30);
        spin.frame = true;
        // The width of the button column, odd at each scale: 19 at scale 1 and 55 at scale 3,
        // which still leaves room for the edit field in the 100-pixel box.
        const int b = int(18 * s) | 1;
        EXPECT_EQ(classic->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp).width(), b) << s;
        // QRect::right() is the last column inside the rectangle, so a box of width 100 that
        // starts at 0 ends at 99.
        EXPECT_EQ(classic->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp).right(), 99);
        spin.direction = Qt::RightToLeft;
        EXPECT_EQ(classic->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxDown).left(), 0)
            << "the buttons are on the left of a right-to-left spin box";
        // The buttons fill columns 0 to b - 1 in this direction, so the edit field may start at b
        // at the earliest.
        EXPECT_GT(classic->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField).left(), b - 1);
        // The same option goes on being used, so the box is still right-to-left here. Without
        // buttons the rectangle is null, not merely moved.
        spin.buttonSymbols = QAbstractSpinBox::NoButtons;
        EXPECT_TRUE(classic->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp).isNull());
        QStyleOptionComboBox combo;
        combo.rect = QRect(0, 0, 100, 20);
        EXPECT_EQ(classic->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow).width(),
                  int(19 * s) | 1);
    }
    auto classic = Make("ZorpaStyle", 1);
    // One option serves all the scroll bar checks down to the end of this test. Each step changes
    // only a few fields and relies on the others, so the order of the steps matters.
    QStyleOptionSlider bar;
    bar.orientation = Qt::Horizontal;
    bar.rect = QRect(0, 0, 200, 15);
    bar.minimum = 0;
    bar.maximum = 1 << 30;
    bar.maximum += 10; // more than 2^30
    // In proportion to the range this page step would give a slider about a third of the groove
    // long, well above the minimum of 19, so the check can tell the two ways of finding the length
    // apart.
    bar.pageStep = 1 << 29;
    bar.state = QStyle::State_Enabled;
    bar.subControls = QStyle::SC_All;
    EXPECT_EQ(classic->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider).width(),
              classic->pixelMetric(QStyle::PM_ScrollBarSliderMin))
        << "a huge range takes the minimum slider length";
    bar.maximum = 100;
    bar.pageStep = 20;
    // Without State_Enabled the bar has no slider, and the two page areas must share the groove
    // without a gap or an overlap. They meet at 100, the middle of the 200-pixel bar.
    bar.state = QStyle::State_None;
    EXPECT_TRUE(classic->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider).isEmpty());
    const QRect sub = classic->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSubPage);
    const QRect add = classic->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ(sub.right() + 1, add.left()) << "disabled: the pages meet";
    EXPECT_EQ(add.left(), 100);
    // The slider is back from here on, so the page area below is measured on an ordinary enabled
    // bar.
    bar.state = QStyle::State_Enabled;
    QWidget over;
    over.setProperty("zorpaShape", "ScrollOver");
    const QRect plainAdd = classic->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddLine);
    const QRect overAdd = classic->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddLine, &over);
    // The extra pixel of the arrow button is taken from the page area next to it, so the two
    // together keep their length. Changing only one of these two rectangles would open a gap or
    // make them overlap.
    EXPECT_EQ(overAdd.width(), plainAdd.width() + 1);
    EXPECT_EQ(classic->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddPage, &over).width(),
              classic->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddPage).width() - 1);
    // Modern: no arrow buttons, a slider as long as the bar without range.
    auto modern = Make("ModernStyle", 1);
    EXPECT_TRUE(modern->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddLine).isNull());
    // With an empty range there is nothing to scroll, and without arrow buttons the groove is the
    // whole bar, so the slider takes all 200 pixels.
    bar.maximum = bar.minimum = 0;
    EXPECT_EQ(modern->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider).width(), 200);
}

TEST(StyleGeometry, ColourPairPartsAndHitTest)
{
    auto classic = Make("ZorpaStyle", 1);
    QStyleOptionComplex complex;
    // Fixed rectangles at scale 1, addressed by custom element number. The option has no rectangle
    // of its own set, so these positions do not depend on a widget size. Several of them overlap,
    // such as 1 and 2, so none can be derived from its neighbour.
    const struct
    {
        int offset;
        QRect rect;
    } cases[] = {{1, QRect(2, 3, 39, 39)},   {2, QRect(21, 23, 38, 38)}, {3, QRect(1, 48, 9, 9)},
                 {4, QRect(7, 53, 8, 8)},    {5, QRect(42, 1, 25, 22)},  {6, QRect(2, 2, 19, 19)},
                 {7, QRect(16, 16, 18, 18)}, {8, QRect(1, 24, 7, 7)},    {9, QRect(5, 28, 6, 6)},
                 {10, QRect(24, 0, 14, 14)}};
    for (const auto& c : cases)
        EXPECT_EQ(classic->subElementRect(CustomSubElement(c.offset), &complex), c.rect) << c.offset;
    QStyleOption plain;
    EXPECT_TRUE(classic->subElementRect(SE_ColorPairFront, &plain).isNull()) << "needs a complex option";
    // A point on the slider handle hits the handle even over the groove.
    QStyleOptionSlider slider;
    // Half of the range puts the handle well inside the groove, where both sub-controls contain
    // its centre and the hit test has to choose.
    slider.rect = QRect(0, 0, 200, 30);
    slider.orientation = Qt::Horizontal;
    slider.maximum = 100;
    slider.sliderPosition = 50;
    // The point comes from the rectangle that the style itself reports, so the check ties the hit
    // test to the geometry and keeps working when the handle size changes.
    const QRect handle = classic->subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle);
    EXPECT_EQ(classic->hitTestComplexControl(QStyle::CC_Slider, &slider, handle.center()), QStyle::SC_SliderHandle);
}
