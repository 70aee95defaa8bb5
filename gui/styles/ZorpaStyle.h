// The classic style, the root of the application's drawn styles.
//
// ZorpaStyle holds the interface scale, its lazily read palettes and the
// busy-bar animation; it draws every element from its skin folder
// (":/Styles/<name>/", the "ResourcePath" property) and its palettes, and
// hands the rest to QCommonStyle. DarkStyle and MidStyle change only their
// name and folder; the modern styles (ModernStyles.h) replace parts of the
// drawing. A qobject_cast to ZorpaStyle is how the rest of the program finds
// the scale and the extended colours.
#pragma once

#include "gui/styles/BaseStyle.h"
#include "gui/styles/Palette.h"

#include <QElapsedTimer>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QStyleOption>
#include <memory>

class QProgressBar;

namespace Zorpa::Style {

class ZorpaStyle : public BaseStyle
{
    Q_OBJECT
public:
    ZorpaStyle();
    ~ZorpaStyle() override;

    int IsModern() const override { return 0; }

    // value x the style's scale.
    double Scaled(double value) const { return value * scale; }
    double Scale() const { return scale; }
    // Sets the scale field only; ApplyUiScale and SetScale do the rest.
    void SetScaleValue(double value) { scale = value; }

    // The style's extended colours, loaded from "Extended.palette" on first
    // use; never null, owned by the style.
    virtual ExtendedPalette* GetExtendedPalette() const;
    // The "ResourcePath" property: the style's folder, ending in "/".
    virtual QString ResourcePath() const;
    // A picture of the style folder by relative name at the interface scale,
    // through QPixmapCache; falls back to the dark and classic folders.
    virtual bool LoadSkinPixmap(const char* name, QPixmap& pixmap) const;
    // The grey and white checkerboard that stands for transparency.
    virtual QPixmap EmptyPatternPixmap(int cellSize) const;

    // Extended colour of this style (a convenience for tests and widgets).
    void SetExtendedColor(int role, const QColor& colour) { GetExtendedPalette()->SetColor(role, colour); }

    // Installs style as the application style with the interface scale
    // (0 or no finite positive number = automatic, at most MaxUiScale),
    // makes its palette the application palette, rescales every top-level
    // tree and tells the application object.
    static void SetScale(QStyle* style, double scale);

    // The busy animation's step (40 ms units since the first busy bar showed).
    int AnimationStep() const { return animationStep; }
    int AnimatedBarCount() const { return animatedBars.size(); }
    bool AnimationRunning() const { return animationTimer != 0; }

    // QStyle
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void polish(QApplication* app) override;
    void unpolish(QApplication* app) override;
    void polish(QPalette& palette) override { QCommonStyle::polish(palette); }
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    QPalette standardPalette() const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& pos,
                                     const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sc,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap sp, const QStyleOption* option = nullptr,
                           const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap sp, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2, Qt::Orientation orientation,
                      const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;

    // The text and icon rectangles of a tab.
    virtual void TabLayout(const QStyleOptionTab* option, const QWidget* widget, QRect* textRect,
                           QRect* iconRect) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    // Drawing of the classic look, split by element family.
    void DrawScrollBar(const QStyleOptionSlider* option, QPainter* painter, const QWidget* widget) const;
    void DrawSlider(const QStyleOptionSlider* option, QPainter* painter, const QWidget* widget) const;
    void DrawCustomComplex(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                           const QWidget* widget) const;
    void DrawCustomControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const;
    void DrawCustomPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const;
    // The halo behind the text of a hovered text-only "None" tool button,
    // reaching 5 x scale pixels past the button; raise lifts the text.
    void DrawTextGlow(const QStyleOptionToolButton* option, QPainter* painter, const QWidget* widget, int raise) const;
    void DrawArrow(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const;

private:
    void LoadStandardPalette() const;

    mutable std::unique_ptr<QPalette> standardPaletteCache;
    mutable std::unique_ptr<ExtendedPalette> extendedPaletteCache;
    double scale = 1.0;
    // The shown progress bars; guarded so a bar deleted without a Destroy
    // event reaching the filter is dropped instead of being repainted. Kept
    // as widgets: a bar's last events arrive while it is being destroyed,
    // when it is no longer a QProgressBar.
    QList<QPointer<QWidget>> animatedBars;
    int animationTimer = 0;
    QElapsedTimer animationStart;
    int animationStep = 0;
};

// The classic dark and mid-grey variants: name and folder only.
class DarkStyle : public ZorpaStyle
{
    Q_OBJECT
public:
    DarkStyle();
};

class MidStyle : public ZorpaStyle
{
    Q_OBJECT
public:
    MidStyle();
};

// Whether pixmap caching of the tool-bar handles is on: false for the rest of
// the process once a style was built with QT_STYLE_NO_PIXMAPCACHE set.
bool UsePixmapCache();

// Restores a painter's pen, brush and clip (light form) or its whole state
// (fullSave) when it ends.
class PainterStateGuard
{
public:
    PainterStateGuard(QPainter* painter, bool fullSave = false);
    ~PainterStateGuard();
    PainterStateGuard(const PainterStateGuard&) = delete;
    PainterStateGuard& operator=(const PainterStateGuard&) = delete;

private:
    QPainter* painter;
    QPen pen;
    QBrush brush;
    QRegion clip;
    bool hadClip = false;
    bool fullSave;
};
// The name the modern drawing code uses for the same guard.
using PainterStateSaver = PainterStateGuard;

// Draws a disabled control of a fake-disabled panel as enabled: adds
// State_Enabled and shows the Disabled colour group as Active for the
// duration of a drawing call, then puts both back into the caller's option.
class EnabledLookGuard
{
public:
    EnabledLookGuard(const QStyleOption* option, const QWidget* widget);
    ~EnabledLookGuard();
    EnabledLookGuard(const EnabledLookGuard&) = delete;
    EnabledLookGuard& operator=(const EnabledLookGuard&) = delete;
    // Whether the option is being drawn as enabled.
    bool Active() const { return option != nullptr; }

private:
    QStyleOption* option = nullptr;
    QStyle::State state;
    QPalette::ColorGroup group = QPalette::Active;
};

// A filled arrow of rows lines with the painter's pen; direction 0 left,
// 1 up, 2 right, 3 down; the tip at centre + offset along the direction.
void DrawLineArrow(QPainter* painter, const QPoint& centre, int rows, int offset, int direction);
// Per channel (first x percent + second x (100 - percent)) / 100, alpha of first.
QColor MixColors(const QColor& first, const QColor& second, int percent);
// The contrast ratio of two opaque colours, (L1 + 0.05) / (L2 + 0.05) with
// the relative luminances of sRGB (1 for equal colours, 21 for black on
// white).
double ContrastRatio(const QColor& a, const QColor& b);
// preferred when it reads on fill (a contrast ratio of 4.5 or more), else
// other when that reads, else black or white, whichever reads better.
QColor ReadableOn(const QColor& fill, const QColor& preferred, const QColor& other);
void DrawLineBetween(QPainter* painter, const QPoint& a, const QPoint& b);
QString StylePixmapCacheKey(const QString& name, const QStyleOption* option, const QSize& size);

// Draws one of the program's own complex controls (CustomComplex(n)) with
// `style` when that is one of the program's drawn styles (the classic,
// modern and shadow families), otherwise with a classic style kept for the
// purpose: Qt's styles, the old style's platform base and style-sheet styles
// know none of them and only log that the control is not handled.
void DrawOwnComplexControl(const QStyle* style, QStyle::ComplexControl control, const QStyleOptionComplex* option,
                           QPainter* painter, const QWidget* widget);

} // namespace Zorpa::Style
