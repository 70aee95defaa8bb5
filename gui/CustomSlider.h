// The exposure row of the Exposure panel: a caption, a spin box with two
// decimals and a slider, both editing the exposure from -20 to 20. The
// slider is not linear: its middle half covers -3 to 3 in fine steps, the
// outer quarters the coarse ranges beyond.
//
// The slider's 10000 positions map to values and back by one pair of
// mappings, so that a typed value puts the slider where reading it back
// gives the typed value (to the spin box's two decimals). Dragging the
// slider shows the value in the spin box and announces it on release, in
// full precision; typing announces at once; SetValue announces nothing.
#pragma once

#include <QWidget>

class QDoubleSpinBox;
class QSlider;

namespace Zorpa::GUI {

class CustomSlider : public QWidget
{
    Q_OBJECT
public:
    explicit CustomSlider(QWidget* parent = nullptr);
    ~CustomSlider() override;

    // Clamped to -20..20 (not a number: -20); no signal.
    void SetValue(double v);
    double Value() const { return m_value; }
    QSlider* Slider() const { return m_slider; }
    QDoubleSpinBox* SpinBox() const { return m_spinBox; }

    // Position 0..10000 to value: the outer quarters of the travel
    // (0..3750 below, 6250..10000 above) cover -20..-3 and 3..20, the inner
    // ones -3..0 and 0..3.
    static double PositionToValue(int position);
    // The nearest position of a value (its inverse).
    static int ValueToPosition(double value);

signals:
    void valueChanged(double value);

private slots:
    void onSliderValueCD(int sliderValue);
    void onSpinBoxValueCD(double spinBoxValue);
    void onReleaseSlider();

private:
    QSlider* m_slider = nullptr;
    QDoubleSpinBox* m_spinBox = nullptr;
    double m_value = 0.0;
};

} // namespace Zorpa::GUI
