// The application's own style family. BaseStyle is the common root that answers
// whether a style has the modern look; ZorpaStyle is the classic style and the
// holder of the interface scale. Until the family draws its own controls,
// ZorpaStyle hands every drawing, metric and hint to Qt's Fusion style (a
// QProxyStyle is a QCommonStyle, so casts and class tests by name already work
// as they will for the finished family).
#pragma once

#include <QProxyStyle>

namespace Zorpa::Style {

class BaseStyle : public QProxyStyle
{
public:
    explicit BaseStyle(QStyle* base = nullptr);
    ~BaseStyle() override;
    // 1 for the modern styles, 0 for the classic ones.
    virtual int IsModern() const = 0;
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
