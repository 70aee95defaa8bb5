// Everything the styles hand to QCommonStyle answers as QCommonStyle does.
// The oracle is a bare QCommonStyle that takes from our style only the
// metrics and hints our styles define themselves (the lists below, written
// from the styles' tables, not from the code): every other pixel metric,
// style hint and sub-element rectangle, swept over all of Qt's values, must
// come out the same, including those QCommonStyle derives from the ones we
// define.
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"

#include <QCommonStyle>
#include <QMetaEnum>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace Zorpa::Style;

namespace {

using S = QStyle;

// The list is used twice: Oracle sends these metrics to our style, and the sweep skips them. A
// metric that a style starts to define has to be added here, or the sweep fails where it differs
// from QCommonStyle. One listed without need fails nothing and just goes unchecked.
const std::set<int> kClassicMetrics = {S::PM_ButtonMargin,
                                       S::PM_SliderControlThickness,
                                       S::PM_DockWidgetSeparatorExtent,
                                       S::PM_ButtonDefaultIndicator,
                                       S::PM_ButtonShiftHorizontal,
                                       S::PM_ButtonShiftVertical,
                                       S::PM_MenuHMargin,
                                       S::PM_MenuVMargin,
                                       S::PM_MenuBarHMargin,
                                       S::PM_TabBarTabShiftVertical,
                                       S::PM_ToolBarItemMargin,
                                       S::PM_MenuButtonIndicator,
                                       S::PM_TabBarIconSize,
                                       S::PM_DefaultFrameWidth,
                                       S::PM_SpinBoxFrameWidth,
                                       S::PM_SplitterWidth,
                                       S::PM_MenuBarPanelWidth,
                                       S::PM_ToolBarItemSpacing,
                                       S::PM_MaximumDragDistance,
                                       S::PM_LayoutHorizontalSpacing,
                                       S::PM_LayoutVerticalSpacing,
                                       S::PM_ScrollBarExtent,
                                       S::PM_ScrollBarSliderMin,
                                       S::PM_SliderThickness,
                                       S::PM_SliderLength,
                                       S::PM_SliderTickmarkOffset,
                                       S::PM_SliderSpaceAvailable,
                                       S::PM_DockWidgetHandleExtent,
                                       S::PM_DockWidgetFrameWidth,
                                       S::PM_TabBarTabOverlap,
                                       S::PM_TabBarTabHSpace,
                                       S::PM_TabBarTabVSpace,
                                       S::PM_TabBarBaseOverlap,
                                       S::PM_DockWidgetTitleMargin,
                                       S::PM_ProgressBarChunkWidth,
                                       S::PM_MenuPanelWidth,
                                       S::PM_MenuBarVMargin,
                                       S::PM_TitleBarHeight,
                                       S::PM_MenuBarItemSpacing,
                                       S::PM_HeaderMargin,
                                       S::PM_ToolBarSeparatorExtent,
                                       S::PM_IndicatorWidth,
                                       S::PM_IndicatorHeight,
                                       S::PM_ExclusiveIndicatorWidth,
                                       S::PM_ExclusiveIndicatorHeight,
                                       S::PM_MdiSubWindowFrameWidth,
                                       S::PM_TabBarScrollButtonWidth,
                                       S::PM_ToolBarFrameWidth,
                                       S::PM_ToolBarHandleExtent,
                                       S::PM_ToolBarExtensionExtent,
                                       S::PM_ToolBarIconSize,
                                       S::PM_SmallIconSize,
                                       S::PM_SizeGripSize,
                                       S::PM_MessageBoxIconSize,
                                       S::PM_LayoutLeftMargin,
                                       S::PM_LayoutTopMargin,
                                       S::PM_LayoutRightMargin,
                                       S::PM_LayoutBottomMargin};
// Allowed to the Modern styles alone; for the others these two stay in the sweep and must match
// QCommonStyle.
const std::set<int> kModernExtraMetrics = {S::PM_CheckBoxLabelSpacing, S::PM_TabBarTabShiftHorizontal};

// Used twice like the metric list. The Modern styles start from this list as well and add their
// extra hint to it.
const std::set<int> kClassicHints = {S::SH_ScrollBar_MiddleClickAbsolutePosition,
                                     S::SH_Slider_SnapToValue,
                                     S::SH_PrintDialog_RightAlignButtons,
                                     S::SH_FontDialog_SelectAssociatedText,
                                     S::SH_Menu_AllowActiveAndDisabled,
                                     S::SH_MenuBar_AltKeyNavigation,
                                     S::SH_ComboBox_ListMouseTracking,
                                     S::SH_Menu_MouseTracking,
                                     S::SH_MenuBar_MouseTracking,
                                     S::SH_ItemView_ChangeHighlightOnFocus,
                                     S::SH_TitleBar_NoBorder,
                                     S::SH_Slider_StopMouseOverSlider,
                                     S::SH_ToolBox_SelectedPageTitleBold,
                                     S::SH_TitleBar_AutoRaise,
                                     S::SH_ItemView_ShowDecorationSelected,
                                     S::SH_Slider_AbsoluteSetButtons,
                                     S::SH_Slider_PageSetButtons,
                                     S::SH_ItemView_ArrowKeysNavigateIntoChildren,
                                     S::SH_FormLayoutFieldGrowthPolicy,
                                     S::SH_MainWindow_SpaceBelowMenuBar,
                                     S::SH_DialogButtonBox_ButtonsHaveIcons,
                                     S::SH_FormLayoutWrapPolicy,
                                     S::SH_DialogButtonLayout,
                                     S::SH_FormLayoutLabelAlignment,
                                     S::SH_MessageBox_TextInteractionFlags,
                                     S::SH_FormLayoutFormAlignment,
                                     S::SH_ToolButton_PopupDelay,
                                     S::SH_ComboBox_Popup,
                                     S::SH_WindowFrame_Mask};
const std::set<int> kModernExtraHints = {S::SH_ScrollBar_LeftClickAbsolutePosition};

// A bare QCommonStyle that takes the defined metrics and hints from ours.
class Oracle : public QCommonStyle
{
public:
    // The sets are taken by value and moved in, so an oracle has its own copies. The style is a
    // plain pointer that is not owned and must outlive the oracle.
    Oracle(const QStyle* ours_, std::set<int> metrics_, std::set<int> hints_, std::set<int> elements_)
        : ours(ours_), metrics(std::move(metrics_)), hints(std::move(hints_)), elements(std::move(elements_))
    {}
    QRect subElementRect(SubElement e, const QStyleOption* o, const QWidget* w) const override
    {
        if (elements.count(e))
            return ours->subElementRect(e, o, w);
        // The call is qualified, but inside it QCommonStyle asks for metrics and hints through
        // virtual calls, which land in the overrides below. A rectangle it derives therefore uses
        // our metrics where they are listed, just as it does inside our style. Without that,
        // derived values would differ although nothing is wrong.
        return QCommonStyle::subElementRect(e, o, w);
    }
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override
    {
        // The custom range starts at 0xf0000000, which is negative as an int, so both sides are
        // compared as unsigned. QCommonStyle knows no metrics up there, so they go to our style
        // without being listed.
        if (metrics.count(m) || unsigned(m) >= unsigned(PM_CustomBase))
            return ours->pixelMetric(m, o, w);
        return QCommonStyle::pixelMetric(m, o, w);
    }
    // The return record is passed on in both branches, since some hints answer through it as well
    // as through the int; SH_WindowFrame_Mask, for one, delivers a region.
    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override
    {
        if (hints.count(h))
            return ours->styleHint(h, o, w, r);
        return QCommonStyle::styleHint(h, o, w, r);
    }

private:
    const QStyle* ours;
    std::set<int> metrics, hints, elements;
};

// Takes the values from Qt's meta-object data, so a value that a newer Qt adds joins the sweep by
// itself. Values from 0xf0000000 up are dropped, which removes the CustomBase entry. Names that
// share a number yield it more than once, which merely repeats a comparison.
template <typename E>
std::vector<int> Values()
{
    const QMetaEnum e = QMetaEnum::fromType<E>();
    std::vector<int> values;
    for (int i = 0; i < e.keyCount(); ++i)
        if (unsigned(e.value(i)) < 0xf0000000u)
            values.push_back(e.value(i));
    return values;
}

} // namespace

TEST(QtOracle, UndefinedMetricsHintsAndSubElementsAnswerAsQCommonStyle)
{
    for (const QString& name : KnownStyleNames()) {
        // Declared before the oracle, so it is destroyed after the object that points to it.
        std::unique_ptr<QStyle> ours(CreateStyle(name));
        const bool modern = name.startsWith("Modern");
        std::set<int> metrics = kClassicMetrics, hints = modern ? std::set<int>() : kClassicHints;
        if (modern) {
            // The Modern sets are the classic ones plus the extras, so a value in neither list is
            // compared for all styles.
            metrics.insert(kModernExtraMetrics.begin(), kModernExtraMetrics.end());
            hints = kClassicHints;
            hints.insert(kModernExtraHints.begin(), kModernExtraHints.end());
        }
        if (name.endsWith("Shadow"))
            metrics.insert(S::PM_MenuBarItemSpacing);
        // Sub-elements our styles do not define.
        const std::set<int> definedElements = {
            S::SE_RadioButtonIndicator, S::SE_ProgressBarGroove,   S::SE_ProgressBarContents,
            S::SE_ProgressBarLabel,     S::SE_HeaderLabel,         S::SE_TabWidgetTabContents,
            S::SE_GroupBoxLayoutItem,   S::SE_TabBarTabLeftButton, S::SE_TabBarTabRightButton,
            S::SE_TabBarTabText,        S::SE_ToolBarHandle};
        // Gets copies of the same sets that the loops below use for skipping, so a value swept
        // here is either forwarded or compared, not both.
        Oracle oracle(ours.get(), metrics, hints, definedElements);
        int compared = 0;
        for (int m : Values<QStyle::PixelMetric>()) {
            // For a listed metric the oracle would ask our style, and the check would hold our
            // answer against itself.
            if (metrics.count(m))
                continue;
            // Asked without option or widget, so this covers the answers that need neither.
            EXPECT_EQ(ours->pixelMetric(S::PixelMetric(m)), oracle.pixelMetric(S::PixelMetric(m), nullptr, nullptr))
                << name.toStdString() << " metric " << QMetaEnum::fromType<S::PixelMetric>().valueToKey(m);
            ++compared;
        }
        // Overgrown lists or an empty enumeration would leave little to compare, and the sweep
        // would pass without meaning much.
        EXPECT_GT(compared, 20);
        QStyleOption option;
        // Width and height differ, so a rectangle with swapped sides cannot match by chance. The
        // option is a plain QStyleOption, so elements that need a more specific record take the
        // path for a missing one, on both sides.
        option.rect = QRect(0, 0, 120, 40);
        for (int h : Values<QStyle::StyleHint>()) {
            if (hints.count(h))
                continue;
            // The oracle's override declares no default arguments, so the null widget and return
            // record are spelled out for it.
            EXPECT_EQ(ours->styleHint(S::StyleHint(h), &option),
                      oracle.styleHint(S::StyleHint(h), &option, nullptr, nullptr))
                << name.toStdString() << " hint " << QMetaEnum::fromType<S::StyleHint>().valueToKey(h);
        }
        for (int e : Values<QStyle::SubElement>()) {
            // Qt reads the widget of these two unconditionally.
            if (definedElements.count(e) || e == S::SE_TabBarScrollLeftButton || e == S::SE_TabBarScrollRightButton)
                continue;
            EXPECT_EQ(ours->subElementRect(S::SubElement(e), &option),
                      oracle.subElementRect(S::SubElement(e), &option, nullptr))
                << name.toStdString() << " element " << QMetaEnum::fromType<S::SubElement>().valueToKey(e);
        }
        // Standard pixmaps are QCommonStyle's, also through the oracle.
        for (int p : {S::SP_TitleBarCloseButton, S::SP_DirIcon, S::SP_DialogOkButton})
            EXPECT_EQ(ours->standardPixmap(S::StandardPixmap(p)).size(),
                      oracle.standardPixmap(S::StandardPixmap(p)).size());
    }
}

TEST(QtOracle, OwnMetricsNeedTheirOwnRecords)
{
    // The line dock's margins read the dock's orientation only from its own
    // record; a Qt option handed with these numbers is never read as one.
    std::unique_ptr<QStyle> classic(CreateStyle("ZorpaStyle"));
    // The reference for a refused option: our style then has to answer what QCommonStyle says to a
    // metric it does not know, not a margin of its own.
    QCommonStyle bare;
    QStyleOptionComplex plainComplex;
    QStyleOption plain;
    for (QStyle::PixelMetric m :
         {PM_LineDockMarginLeft, PM_LineDockMarginTop, PM_LineDockMarginRight, PM_LineDockMarginBottom}) {
        // Neither Qt option has an orientation field, so reading one would go past the end of the
        // object. The type number has to be checked before the cast, and a null option before
        // that.
        EXPECT_EQ(classic->pixelMetric(m, &plainComplex), bare.pixelMetric(m, &plainComplex));
        EXPECT_EQ(classic->pixelMetric(m, &plain), bare.pixelMetric(m, &plain));
        EXPECT_EQ(classic->pixelMetric(m, nullptr), bare.pixelMetric(m, nullptr));
    }
    // One record is used again with its orientation changed, so the margins must follow the field
    // at the time of the call: horizontal gives left 1 and top 0, vertical gives left 0 and bottom
    // 1.
    StyleOptionLineDock dock;
    dock.orientation = Qt::Horizontal;
    EXPECT_EQ(classic->pixelMetric(PM_LineDockMarginLeft, &dock), 1);
    EXPECT_EQ(classic->pixelMetric(PM_LineDockMarginTop, &dock), 0);
    dock.orientation = Qt::Vertical;
    EXPECT_EQ(classic->pixelMetric(PM_LineDockMarginLeft, &dock), 0);
    EXPECT_EQ(classic->pixelMetric(PM_LineDockMarginBottom, &dock), 1);
    // Every own record has a type of its own and is found only by it.
    const int types[] = {StyleOptionDialogFrame::Type, StyleOptionColorSlider::Type, StyleOptionDualSlider::Type,
                         StyleOptionLineDock::Type,    NewsButtonOption::Type,       ColorPairOption::Type,
                         HeaderBarOption::Type,        DockItemLinesOption::Type,    ColorButtonFaceOption::Type,
                         ColorSwatchOption::Type,      SwatchMarkerOption::Type,     PolygonArrowOption::Type,
                         HandlePanelOption::Type};
    // The set drops repeats, so equal sizes mean that no two records share a number. Two that did
    // would be accepted for each other, and fields would be read from the wrong layout.
    std::set<int> distinct(std::begin(types), std::end(types));
    EXPECT_EQ(distinct.size(), std::size(types));
    // Lower numbers belong to Qt's own options, and using one would let Qt's casts take our record
    // for a Qt option. SO_ComplexCustomBase is the larger of the two bases, so complex records
    // pass the same check.
    for (int t : types)
        EXPECT_TRUE(t >= QStyleOption::SO_CustomBase) << t;
    // Qt's cast takes a custom option for a complex one when its type is greater than
    // SO_ComplexCustomBase, so plus one is the first number that qualifies.
    EXPECT_EQ(NewsButtonOption::Type, QStyleOption::SO_ComplexCustomBase + 1);
    EXPECT_EQ(OwnOption<StyleOptionColorSlider>(&plainComplex), nullptr);
    StyleOptionDualSlider dual;
    // Both types lie in the custom range, so a range check would not be enough; the number has to
    // match exactly.
    EXPECT_EQ(OwnOption<StyleOptionColorSlider>(&dual), nullptr) << "another own record is not this one";
    StyleOptionColorSlider colour;
    // The same address comes back, so the caller's record is used in place and the result is valid
    // just as long as that record lives.
    EXPECT_EQ(OwnOption<StyleOptionColorSlider>(&colour), &colour);
}
