// The oldest look: the platform style with skinned horizontal sliders.
#pragma once

#include <QPalette>
#include <QProxyStyle>

namespace Zorpa::Style {

// A QProxyStyle over Qt's default style (not a BaseStyle, not scaled). Only
// horizontal sliders are drawn from its own pictures (":/OldStyle/skin/").
class ZorpaOldStyle : public QProxyStyle
{
public:
    ZorpaOldStyle();
    ~ZorpaOldStyle() override;

    virtual bool LoadSkinPixmap(const char* name, QPixmap& pixmap) const;
    virtual QString ResourcePath() const;

    QPalette standardPalette() const override;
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

private:
    // The skin picture's size, loaded fresh on each call; 0 x 0 when missing.
    QSize SkinSize(const char* name) const;

    mutable bool paletteLoaded = false;
    mutable QPalette palette;
};

} // namespace Zorpa::Style
