// The application's own style family. BaseStyle is the common root that answers
// whether a style has the modern look; ZorpaStyle is the classic style and the
// holder of the interface scale. Until the family draws its own controls,
// ZorpaStyle hands every drawing, metric and hint to Qt's Fusion style (a
// QProxyStyle is a QCommonStyle, so casts and class tests by name already work
// as they will for the finished family).
#pragma once

#include <QColor>
#include <QHash>
#include <QProxyStyle>

namespace Zorpa::Style {

class BaseStyle : public QProxyStyle
{
public:
    explicit BaseStyle(QStyle* base = nullptr);
    ~BaseStyle() override;
    // 1 for the modern styles, 0 for the classic ones.
    virtual int IsModern() const = 0;

    // The extended palette: colours by role (StyleColorRole in
    // gui/styles/StyleInterface.h). Roles the style does not define are absent.
    bool ExtendedColor(int role, QColor* color) const;
    void SetExtendedColor(int role, const QColor& color);

    // The plain answers to the widget library's custom requests (the custom
    // slider options, the dialog frame, the popup panel background, the
    // styled push tab, the parameter spin-box width); everything else goes
    // to the base style.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    QHash<int, QColor> extended;
};

class ZorpaStyle : public BaseStyle
{
    Q_OBJECT
public:
    ZorpaStyle();
    ~ZorpaStyle() override;

    int IsModern() const override { return 0; }

    double Scale() const { return scale; }
    // The style's resource folder, always ending in "/".
    virtual QString ResourcePath() const;

    // Installs style as the application style with the interface scale
    // (0 = automatic, limited to MaxUiScale), makes its palette the
    // application palette and tells the application object the scale.
    static void SetScale(QStyle* style, double scale);

private:
    double scale = 1.0;
};

} // namespace Zorpa::Style
