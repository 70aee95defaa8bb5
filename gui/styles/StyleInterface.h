// What the widgets ask of the application style beyond Qt's own requests:
// colours by role from the style's extended palette, styled icons and
// shapes as dynamic properties, the fake-disabled look, cursors and pixmaps
// drawn at the interface scale, and the numbers and option records of the
// custom elements the widgets draw through the style. All own enums and
// option records of the widget library's style requests live in this header.
//
// Until the styles draw their own skins, ZorpaStyle answers these requests
// plainly (gui/ZorpaStyle.cpp): no extended colours unless set, the Fusion
// look for the custom controls.
#pragma once

#include <QBrush>
#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComplex>

class QObject;
class QWidget;
class QFrame;
class QBoxLayout;

namespace Zorpa::Style {

// Roles of the styles' extended palette.
enum StyleColorRole
{
    ColorButtonBackground = 26,
    OverlayEdge = 37,
    OverlayTransparent = 38,
    TabBorder = 46,
    WindowTitle = 47,
    RulerBackground = 49,
    RulerTicks = 50,
    RulerMarker = 51,
    RollupHeaderColor = 53,
    WindowBase = 64,
    ViewportBackground = 66,
    RollupHeaderTextColor = 78,
    FloatingDockFrameColor = 103,
    TabBackgroundColor = 118,
    TabRealBackgroundColor = 119,
};

// Custom element numbers of the system's styles.
constexpr QStyle::PixelMetric CustomMetric(int n)
{
    return QStyle::PixelMetric(QStyle::PM_CustomBase + n);
}
constexpr QStyle::PixelMetric PM_LineDockBand = CustomMetric(3);
constexpr QStyle::PixelMetric PM_LineDockMarginLeft = CustomMetric(4);
constexpr QStyle::PixelMetric PM_LineDockMarginTop = CustomMetric(5);
constexpr QStyle::PixelMetric PM_LineDockMarginRight = CustomMetric(6);
constexpr QStyle::PixelMetric PM_LineDockMarginBottom = CustomMetric(7);
constexpr QStyle::PixelMetric PM_FloatingDockMarginLeft = CustomMetric(8);
constexpr QStyle::PixelMetric PM_FloatingDockMarginTop = CustomMetric(9);
constexpr QStyle::PixelMetric PM_FloatingDockMarginRight = CustomMetric(10);
constexpr QStyle::PixelMetric PM_FloatingDockMarginBottom = CustomMetric(11);
// The minimum width of a parameter row's spin box.
constexpr QStyle::PixelMetric PM_ParamSpinBoxWidth = CustomMetric(24);

constexpr QStyle::PrimitiveElement PE_InfoPanel = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 2);
constexpr QStyle::PrimitiveElement PE_FloatingDockBackground = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 5);
constexpr QStyle::PrimitiveElement PE_DialogFrame = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 6);

constexpr QStyle::ControlElement CE_PanelBackground = QStyle::ControlElement(QStyle::CE_CustomBase + 2);
constexpr QStyle::ControlElement CE_ColorButton = QStyle::ControlElement(QStyle::CE_CustomBase + 3);
constexpr QStyle::ControlElement CE_StyledPushTab = QStyle::ControlElement(QStyle::CE_CustomBase + 4);
constexpr QStyle::ControlElement CE_ColorSwatch = QStyle::ControlElement(QStyle::CE_CustomBase + 5);

constexpr QStyle::ComplexControl CC_LineDockBackground = QStyle::ComplexControl(QStyle::CC_CustomBase + 4);
constexpr QStyle::ComplexControl CC_ColorSlider = QStyle::ComplexControl(QStyle::CC_CustomBase + 9);
constexpr QStyle::ComplexControl CC_DualSlider = QStyle::ComplexControl(QStyle::CC_CustomBase + 10);

// The frame drawn around a frameless dialog by its shadow window.
struct StyleOptionDialogFrame : public QStyleOption
{
    StyleOptionDialogFrame() : QStyleOption(1, SO_Default) {}
    QRectF dialogRect;
};

// A GeneralSlider's option: the slider option, version 2, with the groove brush.
struct StyleOptionGeneralSlider : public QStyleOptionSlider
{
    StyleOptionGeneralSlider() { version = 2; }
    QBrush grooveBrush{Qt::transparent};
};

// A ColorSliderNew's option: groove brush, handle offset along the groove
// and half the handle's length, in pixels.
struct StyleOptionColorSlider : public QStyleOptionComplex
{
    StyleOptionColorSlider() : QStyleOptionComplex(1, SO_Complex) {}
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
    StyleOptionDualSlider() : QStyleOptionComplex(1, SO_Complex) {}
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

// The style push-tab: text, flag byte, checked and enabled.
struct StyleOptionPushTab : public QStyleOptionButton
{
    enum { Version = 0x5a01 };
    StyleOptionPushTab() { version = Version; }
    int tabFlags = 0;
    bool checked = false;
    bool enabled = true;
};

// The extended palette's colour for the role when the application style is
// one of ours and defines it; def otherwise.
QColor StyleColor(int role, const QColor& def = QColor());

// Dynamic properties from which the style draws a control's icon: "zorpaIcon"
// (a style icon name such as "skin/top-icon-closew" or a resource path),
// "zorpaShape" and, only for a valid size, "zorpaIconSize". Buttons also get
// a plainly drawn icon for the title-bar names while the styles draw none.
void SetStyledIcon(QObject* object, const QString& iconName, const QString& shapeName = QStringLiteral("None"),
                   const QSize& iconSize = QSize(-1, -1));
void SetStyledShape(QObject* object, const QString& shapeName);

// on = 1: "FakeDisabled" set and a palette whose disabled group copies the
// active one (a disabled widget looks enabled); on = -1: both removed.
// recursive extends it to every child widget.
void SetFakeDisabled(QWidget* widget, int on, bool recursive);

// "IgnoreScale" set (or removed) on the object and, when recursive, on every
// child widget and layout, depth first.
void SetIgnoreScale(QObject* object, bool on, bool recursive);

// The cursor from ":/cursors/" + name, rendered at size (its own size when
// -1) times the interface scale, hot spot (x, y) unscaled (-1, -1: centre);
// the arrow cursor when the image cannot be loaded.
QCursor LoadStyleCursor(const QString& name, int hotX = -1, int hotY = -1, int size = -1);

// Loads an image into pixmap: SVG rendered at size (own size times the
// interface scale when size is invalid) with antialiasing on transparency,
// other images scaled by the interface scale when no size is given.
bool LoadStylePixmap(QPixmap& pixmap, const QString& path, const QSize& size = QSize());

// The application's window icon at size (times the interface scale, rounded
// half away from zero, when scaled); empty when the application has none.
QPixmap ApplicationIconPixmap(int size, bool scaled);

// True for the shadowed modern family ("ModernDarkShadow",
// "ModernLightShadow", "ModernMidShadow") when the product uses the shadows.
bool IsModernDarkShadowStyle();

// Every child widget recomputes its geometry, then the widget's layout is
// invalidated and activated again.
void RelayoutTree(QWidget* widget);
// Multiplies the layout's margins and spacing by factor once (the unscaled
// values are kept in dynamic properties), unless it has "IgnoreScale".
void ScaleLayout(QBoxLayout* layout, double factor);
// With one of our styles, scales the widget's fixed and minimum sizes by the
// style's scale (once); otherwise nothing.
void ApplyStyleScaleToWidget(QWidget* widget, int flag = 0);
// The style icon for a name relative to the style's resource folder (or an
// absolute name as it is); a null icon when none exists.
QIcon ResolveStyleResourcePath(const QString& name, const QSize& size = QSize(-1, -1));

// The plain icons that stand in for the skin's title-bar icons.
QIcon PlainStyleIcon(const QString& name, const QSize& size);

} // namespace Zorpa::Style
