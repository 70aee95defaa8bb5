// The modern styles: flat fills, thin rounded frames, round slider handles,
// scroll bars reduced to a handle and a coloured keyboard-focus frame.
//
// ModernStyle and its grey variant refine the classic style; the shadow
// family (ModernDarkShadow with its light and mid variants) refines the
// modern style with soft shadows and coloured sliders. The drawing tells the
// variants apart by the application style's object name.
#pragma once

#include "gui/styles/ZorpaStyle.h"

namespace Zorpa::Style {

class ModernStyle : public ZorpaStyle
{
    Q_OBJECT
public:
    ModernStyle();
    int IsModern() const override { return 1; }

    void polish(QApplication* app) override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using ZorpaStyle::polish;
    using ZorpaStyle::unpolish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sc,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void TabLayout(const QStyleOptionTab* option, const QWidget* widget, QRect* textRect,
                   QRect* iconRect) const override;

    // The keyboard-focus frame (only with State_HasFocus).
    void DrawFocusFrame(const QStyleOption* option, QPainter* painter) const;

protected:
    // The fill the style paints behind a selected tab's label (the bar's
    // "ActiveTabColor" when it has one); the label takes a colour that
    // reads on it.
    virtual QColor SelectedTabFill(const QWidget* widget, const QPalette& palette) const;
    // The groove split at the handle's centre and the round handle; the
    // shadow form rounds both groove parts and outlines them.
    void DrawModernSlider(const QStyleOptionSlider* option, QPainter* painter, const QWidget* widget,
                          bool shadow) const;
    // Tab-bar scroll arrows, shaped buttons ("zorpaShape" None, ToolType,
    // ToolButton, AboutButton) and the rest through QCommonStyle.
    void DrawModernToolButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget,
                              bool shadowForm = false) const;
    // The halo behind the text of a hovered text-only "None" button.
    void DrawToolButtonGlow(const QStyleOptionToolButton* option, QPainter* painter, const QWidget* widget) const;
};

class ModernGray : public ModernStyle
{
    Q_OBJECT
public:
    ModernGray();
};

class ModernDarkShadow : public ModernStyle
{
    Q_OBJECT
public:
    ModernDarkShadow();

    void polish(QApplication* app) override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using ModernStyle::polish;
    using ModernStyle::unpolish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sc,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // The drop shadow's alpha for the current application style's name.
    static double ShadowStrength();

protected:
    QColor SelectedTabFill(const QWidget* widget, const QPalette& palette) const override;
    // A tab of the document-like bar: header strip, outlines of the other
    // tabs and the selected tab joined to its page.
    void DrawDocumentTab(const QStyleOptionTab* tab, QPainter* painter, const QWidget* widget) const;
};

class ModernLightShadow : public ModernDarkShadow
{
    Q_OBJECT
public:
    ModernLightShadow();
};

class ModernMidShadow : public ModernDarkShadow
{
    Q_OBJECT
public:
    ModernMidShadow();
};

// Draws a resource picture centred on a point with every pixel made lighter
// by factor (100 leaves it unchanged); loads it into the pixmap cache first.
void DrawTintedPixmap(QPainter* painter, const QString& path, const QPointF& centre, int factor);
bool CacheStylePixmap(const QString& path);

// A frame of lineWidth around rect: with radius 0 Qt's plain or shaded
// panel; otherwise rounded by radius, plain in Midlight or shaded from the
// Light and Dark colours (raised or sunken shadow), filled when fill is set.
void qDrawStylePanel(QPainter* painter, const QRect& rect, const QPalette& palette, int shadow, int lineWidth,
                     double radius, const QBrush* fill = nullptr);

// The dual slider's handle: the left or right half of the ellipse in rect,
// filled with SliderHandleColor and outlined with SliderHandleFrameColor of
// the application style. Leaves anti-aliasing off.
void DrawHalfDiscHandle(QPainter* painter, const QRect& rect, bool left);

// Calls QPainter::restore once for every save counted with Save().
class PainterRestoreGuard
{
public:
    explicit PainterRestoreGuard(QPainter* painter) : painter(painter) {}
    ~PainterRestoreGuard()
    {
        while (saves-- > 0)
            painter->restore();
    }
    PainterRestoreGuard(const PainterRestoreGuard&) = delete;
    PainterRestoreGuard& operator=(const PainterRestoreGuard&) = delete;
    void Save()
    {
        painter->save();
        ++saves;
    }
    int Saves() const { return saves; }

private:
    QPainter* painter;
    int saves = 0;
};

} // namespace Zorpa::Style
