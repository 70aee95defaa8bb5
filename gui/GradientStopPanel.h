// The panel that edits one gradient stop inside the gradient strip's popup:
// whether the stop carries a colour and which (palette, recent colours, a
// large swatch opening the colour dialog, component sliders), whether it
// carries an opacity and how much, and where it sits. Every change is written
// into the panel's copy of the stop and announced with ParamsChanged.
#pragma once

#include "document/analysis/GradientData.h"
#include "gui/ColorExchangeMetaType.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class ZorpaSpinBox;

namespace Zorpa::GUI {

class ColorPalette;
class ColorSpaceSliders;
class ColorWidget;
class RecentColors;

class GradientContextUI : public QWidget
{
    Q_OBJECT
public:
    explicit GradientContextUI(QWidget* parent = nullptr);

    void UpdateControls();

    Document::GradientData::Point stop;
    bool endStop = false;

    QCheckBox* colorCheck = nullptr;
    ColorPalette* palette = nullptr;
    ColorWidget* swatch = nullptr;
    RecentColors* recent = nullptr;
    QCheckBox* opacityCheck = nullptr;
    ZorpaSpinBox* opacityBox = nullptr;
    ZorpaSpinBox* positionBox = nullptr;
    QLabel* positionLabel = nullptr;
    ColorSpaceSliders* sliders = nullptr;

signals:
    void ParamsChanged();

protected slots:
    void OnParamsChanged();
    void OnColorSelected(Zorpa::DataStorage::ColorExchange color);
    void OnColorFinished(Zorpa::DataStorage::ColorExchange color);
    void OnColorChanged(Zorpa::DataStorage::ColorExchange color);
    void Retranslate();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetStopColor(const DataStorage::ColorExchange& color);
};

} // namespace Zorpa::GUI
