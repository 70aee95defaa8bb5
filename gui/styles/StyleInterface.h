// What the widgets ask of the application style beyond Qt's own requests:
// the numbers of the extended colour roles, the custom pixel metrics,
// sub-elements, primitives, control elements and complex controls, and the
// option records with which widgets request the custom elements. All own
// enums and option records of the style requests live in this header.
//
// Every own option record has a type value of its own (SO_CustomBase or
// SO_ComplexCustomBase plus a number) and a version; the styles read an
// option's own fields only when both match, so a plain Qt option handed
// with a custom element number is never read past its end.
#pragma once

#include "gui/styles/Palette.h"
#include "gui/styles/StyleIcons.h"
#include "gui/styles/UiScale.h"

#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QLayoutItem>
#include <QList>
#include <QMargins>
#include <QPen>
#include <QPolygon>
#include <QRectF>
#include <QStyle>
#include <QStyleOption>

namespace Zorpa::Style {

// Roles of the styles' extended palette ("Extended.palette"), numbered as
// the widgets ask for them.
enum StyleColorRole {
    ToolButtonHighlight = 1,
    MenuItemHighlight = 2,
    Button1 = 3,
    Button2 = 4,
    Splitter1 = 5,
    ChartPen = 6,
    ChartGrid = 7,
    Layers1 = 8,
    Layers2 = 9,
    Layers3 = 10,
    ColorComponent1 = 11,
    RangeGradientSlider1 = 12,
    RangeGradientSlider2 = 13,
    ColorWidget2Pen = 14,
    ColorPalette1 = 15,
    ColorPalette2 = 16,
    ColorPaletteDelimiter = 17,
    ColorPaletteInnerFrame = 18,
    ColorPaletteGradient0 = 19,
    ColorPaletteGradient1 = 20,
    ColorPaletteGradient2 = 21,
    ColorBasketDark = 22,
    ColorBasketLight = 23,
    ColorBasketSelected = 24,
    ColorBasketNormal = 25,
    ColorButton1 = 26,
    ColorButton2 = 27,
    ColorButton3 = 28,
    ColorButton4 = 29,
    ColorButton5 = 30,
    ComponentDark = 31,
    ComponentLight = 32,
    ViewportTilteScheme = 33,
    ZipViewUiBase = 34,
    ZipViewUiHighlight = 35,
    ZipViewUiText = 36,
    OverlayEdge = 37,
    OverlayTransparent = 38,
    SwatchesLine = 39,
    HintText = 40,
    HintBackground = 41,
    SepartingLines = 42,
    TabLineHighlight = 43,
    TabLineShadow = 44,
    TabShadow = 45,
    TabBorder = 46,
    WindowTitle = 47,
    WindowBorder = 48,
    RulersBackground = 49,
    RulersMarks = 50,
    RulersMouseMark = 51,
    NavigatorTicks = 52,
    RollupHeaderColor = 53,
    IndicatorArrowBase = 54,
    IndicatorArrowShadow = 55,
    IndicatorArrowHidhlight = 56,
    IndicatorArrowDisabled = 57,
    SliderFrame = 58,
    SliderArrow = 59,
    TopBarBackground = 60,
    ProgressBarBackground = 61,
    ProgressBarItem = 62,
    ShowCaseCheckedItem = 63,
    WindowBase = 64,
    WindowAlternateBase = 65,
    ViewportBackground = 66,
    DualSliderMiddleArea = 67,
    ViewportSplitterLine = 68,
    ViewportSplitterLineDisabled = 69,
    ActiveTabHeaderColor = 70,
    TabSelectedTextColor = 71,
    ButtonNormalColor = 72,
    ButtonHoveredColor = 73,
    ButtonClickedColor = 74,
    ButtonCheckedColor = 75,
    ButtonDisabledColor = 76,
    TooLButtonBorder = 77,
    RollupHeaderTextColor = 78,
    RollupTableInnerBorderColor = 79,
    DockingUnderTabTitleLineColor = 80,
    DockingWindowBorderColor = 81,
    DockingFilterFooterSeparatorColor = 82,
    SpinBoxBackgroundColor = 83,
    ScrollAreaDelimeter = 84,
    ShadowEffectColor = 85,
    ComboBoxFrameColor = 86,
    NavigatorImageFrameColor = 87,
    SliderHandleColor = 88,
    SliderLeftColor = 89,
    SpinBoxFrameColor = 90,
    RGBSliderHandleColor = 91,
    BrushPresetHoveredColor = 92,
    NewDockPresetClickedColor = 93,
    NewDockPresetHoveredColor = 94,
    NewDockPresetCheskedColor = 95,
    HistoryDefaultColor = 96,
    FileInfoDefaultColor = 97,
    FileInfoAlternativeColor = 98,
    BrushPresetUncheckedColor = 99,
    SliderHandleFrameColor = 100,
    ImageWindowCentralWidgetColor = 101,
    MenuAndComboboxSplittersColor = 102,
    FloatingDockFrameColor = 103,
    DoubleSliderHandsArea = 104,
    SliderDisableHandleFrameColor = 105,
    SliderDisableHandleColor = 106,
    PicturePresetComboBackSelectColor = 107,
    PicturePresetComboBackHoverColor = 108,
    PicturePresetComboFrameNormalColor = 109,
    PicturePresetComboFrameSelectColor = 110,
    NotificationsNewsItemBackgroundColor = 111,
    ProductModeHoveredColor = 112,
    ProductModeSelectedColor = 113,
    ProductModeActiveColor = 114,
    OnKeyBoardFocusColor = 115,
    HighLightDecorationColor = 116,
    ScrollSliderColor = 117,
    TabBackgroundColor = 118,
    TabRealBackgroundColor = 119,
    ToolBarBackground = 120,
    SpinBoxShadowColor = 121,
    ButtonHoveredFrame = 122,
    ButtonClickedFrame = 123,
    ToolButtonBG = 124,
    ComboboxNormalColor = 125,
    ComboboxHoveredColor = 126,
    ComboboxClickedColor = 127,
    SliderRightColor = 128,
};

// ---- Custom pixel metrics (PM_CustomBase + n); values before scaling are
// the styles' business, the numbers bind both sides.
constexpr QStyle::PixelMetric CustomMetric(int n) { return QStyle::PixelMetric(QStyle::PM_CustomBase + n); }
constexpr QStyle::PixelMetric PM_Custom01 = CustomMetric(1);
constexpr QStyle::PixelMetric PM_Custom02 = CustomMetric(2);
constexpr QStyle::PixelMetric PM_LineDockSpacing = CustomMetric(3);
constexpr QStyle::PixelMetric PM_LineDockMarginLeft = CustomMetric(4);
constexpr QStyle::PixelMetric PM_LineDockMarginTop = CustomMetric(5);
constexpr QStyle::PixelMetric PM_LineDockMarginRight = CustomMetric(6);
constexpr QStyle::PixelMetric PM_LineDockMarginBottom = CustomMetric(7);
constexpr QStyle::PixelMetric PM_FloatingDockMarginLeft = CustomMetric(8);
constexpr QStyle::PixelMetric PM_FloatingDockMarginTop = CustomMetric(9);
constexpr QStyle::PixelMetric PM_FloatingDockMarginRight = CustomMetric(10);
constexpr QStyle::PixelMetric PM_FloatingDockMarginBottom = CustomMetric(11);
constexpr QStyle::PixelMetric PM_Custom12 = CustomMetric(12);
constexpr QStyle::PixelMetric PM_Custom13 = CustomMetric(13);
constexpr QStyle::PixelMetric PM_Custom14 = CustomMetric(14);
constexpr QStyle::PixelMetric PM_Custom15 = CustomMetric(15);
constexpr QStyle::PixelMetric PM_NavigatorZoomSliderMaxWidth = CustomMetric(16);
constexpr QStyle::PixelMetric PM_Custom17 = CustomMetric(17);
constexpr QStyle::PixelMetric PM_Custom18 = CustomMetric(18);
constexpr QStyle::PixelMetric PM_EditorBarHeight = CustomMetric(19);
constexpr QStyle::PixelMetric PM_Custom20 = CustomMetric(20);
constexpr QStyle::PixelMetric PM_Custom21 = CustomMetric(21);
constexpr QStyle::PixelMetric PM_Custom22 = CustomMetric(22);
constexpr QStyle::PixelMetric PM_Custom23 = CustomMetric(23);
constexpr QStyle::PixelMetric PM_ParamEditMinWidth = CustomMetric(24);
constexpr QStyle::PixelMetric PM_ParamEditMinHeight = CustomMetric(25);
constexpr QStyle::PixelMetric PM_Custom26 = CustomMetric(26);
constexpr QStyle::PixelMetric PM_Custom27 = CustomMetric(27);
constexpr QStyle::PixelMetric PM_SliderGrooveThickness = CustomMetric(28);
constexpr int kCustomMetricCount = 28;

// ---- Custom sub-elements (SE_CustomBase + n): the parts of the two-swatch
// colour control.
constexpr QStyle::SubElement CustomSubElement(int n) { return QStyle::SubElement(QStyle::SE_CustomBase + n); }
constexpr QStyle::SubElement SE_ColorPairFront = CustomSubElement(1);
constexpr QStyle::SubElement SE_ColorPairBack = CustomSubElement(2);
constexpr QStyle::SubElement SE_ColorPairMarkBack = CustomSubElement(3);
constexpr QStyle::SubElement SE_ColorPairMarkFront = CustomSubElement(4);
constexpr QStyle::SubElement SE_ColorPairCorner = CustomSubElement(5);
constexpr QStyle::SubElement SE_ColorPairSmallFront = CustomSubElement(6);
constexpr QStyle::SubElement SE_ColorPairSmallBack = CustomSubElement(7);
constexpr QStyle::SubElement SE_ColorPairSmallMarkBack = CustomSubElement(8);
constexpr QStyle::SubElement SE_ColorPairSmallMarkFront = CustomSubElement(9);
constexpr QStyle::SubElement SE_ColorPairSmallCorner = CustomSubElement(10);
constexpr int kCustomSubElementCount = 10;
// The default-colour marks under the names the modern styles use.
constexpr QStyle::SubElement SE_ColorPairDefaultBlack = SE_ColorPairMarkBack;
constexpr QStyle::SubElement SE_ColorPairDefaultWhite = SE_ColorPairMarkFront;
constexpr QStyle::SubElement SE_ColorPairSmallDefaultBlack = SE_ColorPairSmallMarkBack;
constexpr QStyle::SubElement SE_ColorPairSmallDefaultWhite = SE_ColorPairSmallMarkFront;

// ---- Custom primitives (PE_CustomBase + n).
constexpr QStyle::PrimitiveElement CustomPrimitive(int n)
{
    return QStyle::PrimitiveElement(QStyle::PE_CustomBase + n);
}
constexpr QStyle::PrimitiveElement PE_ViewItemBaseFill = CustomPrimitive(1);
constexpr QStyle::PrimitiveElement PE_NewsItemBackground = CustomPrimitive(2);
constexpr QStyle::PrimitiveElement PE_ToolButtonOutline = CustomPrimitive(3);
constexpr QStyle::PrimitiveElement PE_ToolButtonHighlight = CustomPrimitive(4);
constexpr QStyle::PrimitiveElement PE_PolygonArrow = CustomPrimitive(5);
constexpr QStyle::PrimitiveElement PE_RoundedPanel = CustomPrimitive(6);
constexpr int kCustomPrimitiveCount = 6;
// Names the widgets use for the same numbers.
constexpr QStyle::PrimitiveElement PE_CustomItemBackground = PE_ViewItemBaseFill;
constexpr QStyle::PrimitiveElement PE_CustomToolButtonFrame = PE_ToolButtonOutline;
constexpr QStyle::PrimitiveElement PE_CustomToolButtonHighlight = PE_ToolButtonHighlight;
constexpr QStyle::PrimitiveElement PE_CustomToolButtonArrow = PE_PolygonArrow;
// With a plain option (type SO_Default) this number fills the option's
// rectangle with the window brush: the floating dock's background.
constexpr QStyle::PrimitiveElement PE_CustomWidgetPanel = PE_RoundedPanel;

// ---- Custom control elements (CE_CustomBase + n).
constexpr QStyle::ControlElement CustomControl(int n) { return QStyle::ControlElement(QStyle::CE_CustomBase + n); }
constexpr QStyle::ControlElement CE_HandlePanel = CustomControl(1);
constexpr QStyle::ControlElement CE_InfoPanelFrame = CustomControl(2);
constexpr QStyle::ControlElement CE_ColorButtonFace = CustomControl(3);
constexpr QStyle::ControlElement CE_PushButtonTab = CustomControl(4);
constexpr QStyle::ControlElement CE_ColorSwatch = CustomControl(5);
constexpr QStyle::ControlElement CE_SwatchMarker = CustomControl(6);
constexpr int kCustomControlCount = 6;
constexpr QStyle::ControlElement CE_ToolBarPanel = CE_HandlePanel;
constexpr QStyle::ControlElement CE_PopupPanel = CE_InfoPanelFrame;
constexpr QStyle::ControlElement CE_StyledTab = CE_PushButtonTab;

// ---- Custom complex controls (CC_CustomBase + n).
constexpr QStyle::ComplexControl CustomComplex(int n) { return QStyle::ComplexControl(QStyle::CC_CustomBase + n); }
constexpr QStyle::ComplexControl CC_IconButton = CustomComplex(2);
constexpr QStyle::ComplexControl CC_DockItemLines = CustomComplex(3);
constexpr QStyle::ComplexControl CC_LineDockFrame = CustomComplex(4);
constexpr QStyle::ComplexControl CC_InsetFrame = CustomComplex(5);
constexpr QStyle::ComplexControl CC_HeaderBar = CustomComplex(6);
constexpr QStyle::ComplexControl CC_ColorPairLarge = CustomComplex(7);
constexpr QStyle::ComplexControl CC_ColorPairSmall = CustomComplex(8);
constexpr QStyle::ComplexControl CC_ColorSlider = CustomComplex(9);
constexpr QStyle::ComplexControl CC_DualSlider = CustomComplex(10);
constexpr int kCustomComplexFirst = 2, kCustomComplexLast = 10;
constexpr QStyle::ComplexControl CC_MainWindowItemLines = CC_DockItemLines;
constexpr QStyle::ComplexControl CC_FloatingDockFrame = CC_InsetFrame;
constexpr QStyle::ComplexControl CC_DockPanelHeader = CC_HeaderBar;
constexpr QStyle::ComplexControl CC_ColorPair = CC_ColorPairLarge;

// ---- Type values of the own option records.
enum OwnOptionType {
    SO_DialogFrame = QStyleOption::SO_CustomBase + 1,
    SO_ColorButtonFace = QStyleOption::SO_CustomBase + 2,
    SO_ColorSwatch = QStyleOption::SO_CustomBase + 3,
    SO_SwatchMarker = QStyleOption::SO_CustomBase + 4,
    SO_PolygonArrow = QStyleOption::SO_CustomBase + 5,
    SO_HandlePanel = QStyleOption::SO_CustomBase + 6,
    SO_IconButton = QStyleOption::SO_ComplexCustomBase + 1,
    SO_LineDockFrame = QStyleOption::SO_ComplexCustomBase + 2,
    SO_ColorSlider = QStyleOption::SO_ComplexCustomBase + 3,
    SO_DualSlider = QStyleOption::SO_ComplexCustomBase + 4,
    SO_ColorPair = QStyleOption::SO_ComplexCustomBase + 5,
    SO_HeaderBar = QStyleOption::SO_ComplexCustomBase + 6,
    SO_DockItemLines = QStyleOption::SO_ComplexCustomBase + 7,
};

// The own record when option is one (exact type and at least the version),
// else null. Unlike qstyleoption_cast it never accepts a record of another
// type for a complex base.
template <typename Record>
const Record* OwnOption(const QStyleOption* option)
{
    if (option && option->type == int(Record::Type) && option->version >= int(Record::Version))
        return static_cast<const Record*>(option);
    return nullptr;
}

// The frame drawn around a frameless dialog by its shadow window.
struct StyleOptionDialogFrame : public QStyleOption
{
    enum { Type = SO_DialogFrame, Version = 1 };
    StyleOptionDialogFrame() : QStyleOption(Version, Type) {}
    QRectF dialogRect;
};

// A GeneralSlider's option: a slider option of version 2 that carries the
// groove brush after the standard fields.
struct StyleOptionGeneralSlider : public QStyleOptionSlider
{
    enum { Version = 2 };
    StyleOptionGeneralSlider() { version = Version; }
    QBrush grooveBrush{Qt::transparent};
};
using SliderGrooveBrushOption = StyleOptionGeneralSlider;

// A ColorSliderNew's option: groove brush, handle offset along the groove
// and half the handle's length, in pixels.
struct StyleOptionColorSlider : public QStyleOptionComplex
{
    enum { Type = SO_ColorSlider, Version = 1 };
    StyleOptionColorSlider() : QStyleOptionComplex(Version, Type) {}
    QBrush grooveBrush{Qt::transparent};
    int handleOffset = 0;
    int halfHandle = 0;
};

// The dual slider's option: groove and band brushes (transparent: the
// style's own colours), the handles' fill and edge brushes, the handle's
// extent before and after its centre, the handle centres along the groove,
// hover and press flags, the handle length and the interface scale.
struct StyleOptionDualSlider : public QStyleOptionComplex
{
    enum { Type = SO_DualSlider, Version = 1 };
    StyleOptionDualSlider() : QStyleOptionComplex(Version, Type) {}
    QBrush grooveBrush{Qt::transparent};
    QBrush bandBrush{Qt::transparent};
    int grooveHeight = 3;
    QBrush handleBrush;
    QBrush handleEdgeBrush;
    int handleBefore = 0;
    int handleAfter = 0;
    int verticalOffset = 0;
    int leftPos = 0;
    int rightPos = 0;
    bool anyHovered = false, anyPressed = false;
    bool rightHovered = false, rightPressed = false;
    bool leftHovered = false, leftPressed = false;
    int handleLength = 0;
    int scale = 1;
};

// The style push-tab: a push-button option of its own version carrying
// its flag byte, checked and enabled.
struct StyleOptionPushTab : public QStyleOptionButton
{
    enum { Type = SO_Button, Version = 0x5a01 };
    StyleOptionPushTab() { version = Version; }
    int tabFlags = 0;
    bool checked = false;
    bool enabled = true;
};

// A line dock's frame and margins: its dock area (0 outside one), its
// contents margins, the orientation of its layout and the two bands the
// layout leaves at its ends.
struct StyleOptionLineDock : public QStyleOptionComplex
{
    enum { Type = SO_LineDockFrame, Version = 1 };
    StyleOptionLineDock() : QStyleOptionComplex(Version, Type) {}
    int side = 0;
    QMargins margins;
    Qt::Orientation orientation = Qt::Horizontal;
    QRect leadingBand;
    QRect trailingBand;
};
using LineDockFrameOption = StyleOptionLineDock;

// The news button's icon, its attention blink and its pressed state.
struct NewsButtonOption : public QStyleOptionComplex
{
    enum { Type = SO_IconButton, Version = 1 };
    NewsButtonOption() : QStyleOptionComplex(Version, Type) {}
    QIcon icon;
    bool blink = false;
    bool down = false;
};

// Two overlapping colour squares (front over back).
struct ColorPairOption : public QStyleOptionComplex
{
    enum { Type = SO_ColorPair, Version = 1 };
    ColorPairOption() : QStyleOptionComplex(Version, Type) {}
    QColor front;
    QColor back;
};

// A panel header band with an optional title.
struct HeaderBarOption : public QStyleOptionComplex
{
    enum { Type = SO_HeaderBar, Version = 1 };
    HeaderBarOption() : QStyleOptionComplex(Version, Type) {}
    int headerHeight = 0;
    int titleMode = 0;
    bool wholeRect = false;
    bool ownColor = false;
    bool rounded = false;
    bool bottomLine = false;
    QString title;
    QColor color;
};
using DockPanelHeaderOption = HeaderBarOption;

// Lines between the items of the main window's docks.
struct DockItemLinesOption : public QStyleOptionComplex
{
    enum { Type = SO_DockItemLines, Version = 1 };
    DockItemLinesOption() : QStyleOptionComplex(Version, Type) {}
    QList<QLayoutItem*> first, second, third, fourth;
};

// The colour button's face.
struct ColorButtonFaceOption : public QStyleOptionToolButton
{
    enum { Type = SO_ColorButtonFace, Version = 1 };
    ColorButtonFaceOption()
    {
        type = Type;
        version = Version;
    }
    QRect contentRect;
    bool highlight = false;
    bool styled = true;
    QColor color;
    int alpha = 255;
    QPen highlightPen;
    double highlightPenWidth = 1.0;
};

// A colour swatch of the colour widgets.
struct ColorSwatchOption : public QStyleOption
{
    enum { Type = SO_ColorSwatch, Version = 1 };
    ColorSwatchOption() : QStyleOption(Version, Type) {}
    QColor color;
    bool enabled = true;
    QColor frameColor;
    int frameWidth = 1;
    int radius = 0;
    bool bevel = false;
    bool selectionRing = false;
};

// A rounded marker frame inset into its rectangle.
struct SwatchMarkerOption : public QStyleOption
{
    enum { Type = SO_SwatchMarker, Version = 1 };
    SwatchMarkerOption() : QStyleOption(Version, Type) {}
    int inset = 0;
    int radius = 0;
};

// A tool-button option that carries an arrow polygon in widget coordinates.
struct PolygonArrowOption : public QStyleOptionToolButton
{
    enum { Type = SO_PolygonArrow, Version = 1 };
    PolygonArrowOption()
    {
        type = Type;
        version = Version;
    }
    QPolygon arrow;
};

// A panel with an optional tool-bar handle at its start.
struct HandlePanelOption : public QStyleOption
{
    enum { Type = SO_HandlePanel, Version = 1 };
    HandlePanelOption() : QStyleOption(Version, Type) {}
    bool handle = false;
};

// The extended colour of the application style (see Palette.h).
using Zorpa::Style::StyleColor;

// Dynamic properties from which the style draws a control's icon: "zorpaIcon"
// (a style icon name such as "skin/top-icon-closew" or a resource path),
// "zorpaShape" and, only for a valid size, "zorpaIconSize"; a button gets
// iconByPrefix(iconName, size) as its icon.
void SetStyledIcon(QObject* object, const QString& iconName, const QString& shapeName = QStringLiteral("None"),
                   const QSize& iconSize = QSize(-1, -1));
// "zorpaShape" = shapeName; a button with an icon takes the icon's own size.
void SetStyledShape(QObject* object, const QString& shapeName);

// True for the shadowed modern family ("ModernDarkShadow",
// "ModernLightShadow", "ModernMidShadow") when the product uses the shadows.
bool IsModernDarkShadowStyle();

} // namespace Zorpa::Style
