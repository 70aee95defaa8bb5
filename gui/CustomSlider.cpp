/*
 * Couples a slider and a spin box to one exposure value, m_value, which is kept in full precision.
 * Each control's handler stores the value and updates the other control with its signals blocked,
 * which stops the two from answering each other. PositionToValue and ValueToPosition translate
 * between the slider's even steps and the uneven value scale.
 */
#include "gui/CustomSlider.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Zorpa::GUI {

double CustomSlider::PositionToValue(int position)
{
    // Four straight pieces meet at positions 3750, 5000 and 6250, which give -3, 0 and 3. Position
    // 8125 gives q = 0.625 and 0.375 * 17 / 0.75 + 3 = 11.5.
    const double p = double(position) / 10000.0;
    if (p < 0.5) {
        const double q = 2 * p;
        return q < 0.75 ? -3 - (1 - q / 0.75) * 17 : (q - 0.75) * 4 * 3 - 3;
    }
    const double q = (p - 0.5) * 2;
    return q < 0.25 ? q * 4 * 3 + 0 : (q - 0.25) * 17 / 0.75 + 3;
}

int CustomSlider::ValueToPosition(double v)
{
    // The inverse of PositionToValue, taken to the nearest position.
    double p;
    // Each branch undoes one piece: 1.5 gives 0.5 + 0.125 / 2 = 0.5625, so position 5625. The
    // clamp at the end catches values beyond the range.
    if (v < -3)
        p = 0.75 * (1 - (-3 - v) / 17) / 2;
    else if (v < 0)
        p = ((v + 3) / 12 + 0.75) / 2;
    else if (v < 3)
        p = 0.5 + (v / 12) / 2;
    else
        p = 0.5 + ((v - 3) * 0.75 / 17 + 0.25) / 2;
    return std::clamp(int(std::lround(p * 10000.0)), 0, 10000);
}

CustomSlider::CustomSlider(QWidget* parent) : QWidget(parent)
{
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, 10000);
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* caption = new QLabel(QCoreApplication::translate("Exposure", "Exposure"), this);
    caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spinBox = new QDoubleSpinBox(this);
    m_spinBox->setRange(-20, 20);
    m_spinBox->setDecimals(2);
    m_spinBox->setSingleStep(0.01);
    m_spinBox->setMinimumSize(53, 20);
    m_spinBox->setMinimumWidth(80);
    m_spinBox->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_spinBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(caption);
    row->addWidget(m_spinBox);
    column->addLayout(row);
    column->addWidget(m_slider);
    connect(m_slider, &QSlider::valueChanged, this, &CustomSlider::onSliderValueCD);
    connect(m_slider, &QSlider::sliderReleased, this, &CustomSlider::onReleaseSlider);
    connect(m_spinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &CustomSlider::onSpinBoxValueCD);
    // The connections exist by now, so moving to the middle position runs onSliderValueCD.
    m_slider->setValue(5000);
    onSliderValueCD(5000);
    m_spinBox->setValue(0);
}

CustomSlider::~CustomSlider() = default;

void CustomSlider::onSliderValueCD(int sliderValue)
{
    m_value = PositionToValue(sliderValue);
    // Without the block the spin box would report its two-decimal value, and onSpinBoxValueCD
    // would overwrite m_value with it and emit during the drag.
    const QSignalBlocker block(m_spinBox);
    m_spinBox->setValue(m_value);
}

void CustomSlider::onReleaseSlider() { emit valueChanged(m_value); }

void CustomSlider::onSpinBoxValueCD(double spinBoxValue)
{
    m_value = spinBoxValue;
    {
        // Without the block the slider would replace the typed value by that of its nearest
        // position: 10 goes to position 7794, which reads back as about 9.9995.
        const QSignalBlocker block(m_slider);
        m_slider->setValue(ValueToPosition(spinBoxValue));
    }
    emit valueChanged(spinBoxValue);
}

void CustomSlider::SetValue(double v)
{
    // Written as a negation because comparisons with a NaN are false, so a NaN takes this branch
    // too.
    if (!(v > -20))
        v = -20;
    else if (v > 20)
        v = 20;
    m_value = v;
    m_slider->blockSignals(true);
    m_slider->setValue(ValueToPosition(v));
    m_slider->blockSignals(false);
    m_spinBox->blockSignals(true);
    m_spinBox->setValue(v);
    m_spinBox->blockSignals(false);
}

} // namespace Zorpa::GUI
