// The colour editor's slider-and-spin-box row: see SliderAndSpinBox.h.
#include "gui/SliderAndSpinBox.h"

#include "gui/GeneralSlider.h"
#include "gui/ZorpaSpinBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <climits>
#include <cmath>

namespace Zorpa::GUI {

namespace {
// Converting a double outside the int range is undefined, so the value is clamped first. NaN is
// caught before that, because std::clamp would hand it back unchanged. The cast drops the
// fraction: 3.9 gives 3.
int TruncToInt(double x)
{
    if (std::isnan(x))
        return 0;
    return int(std::clamp(x, double(INT_MIN), double(INT_MAX)));
}
} // namespace

SliderAndSpinBox::SliderAndSpinBox(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setMinimumSize(0, 0);

    label_ = new QLabel(QStringLiteral("Z"), this);
    label_->setFixedWidth(9);
    layout->addWidget(label_);

    auto* sliderRow = new QHBoxLayout();
    sliderRow->setContentsMargins(0, 7, 0, 0);
    slider_ = new ColorSliderNew(this);
    slider_->setOrientation(Qt::Horizontal);
    slider_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    slider_->setFixedHeight(16);
    slider_->setMouseTracking(true);
    // With tracking off, a drag reports its new value when the handle is released, not at each
    // step on the way.
    slider_->setTracking(false);
    sliderRow->addWidget(slider_);
    layout->addLayout(sliderRow);

    spinBox_ = new ZorpaSpinBox(this);
    spinBox_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    spinBox_->setFixedHeight(22);
    spinBox_->setFixedWidth(40);
    layout->addWidget(spinBox_);

    connect(spinBox_, &ZorpaSpinBox::valueChanged, this, &SliderAndSpinBox::OnSpinBoxChanged);
    connect(slider_, &QSlider::valueChanged, this, &SliderAndSpinBox::OnSliderChanged);
}

SliderAndSpinBox::~SliderAndSpinBox() = default;

double SliderAndSpinBox::factor() const
{
    const int positions = slider_->maximum() - slider_->minimum();
    // The slider's range never changes from 0..99; a range of one position
    // would divide by zero: every position is then the minimum.
    if (positions <= 0)
        return 0.0;
    // Values per slider position: for 0..255 over 99 steps this is 255 / 99 = 2.576. A range of
    // one value gives 0, which positionOf() tests before dividing.
    return (double(count) - 1) / positions;
}

// Rounds to the nearest position, so the round trip through valueOf() can shift a value. In
// 0..255, 128 gives 49.7 and so position 50, while position 50 gives 128.8 and so 129.
int SliderAndSpinBox::positionOf(int v) const
{
    const double f = factor();
    if (!(f > 0))
        return 0;
    return TruncToInt((double(v) - minimum) / f + 0.5);
}

int SliderAndSpinBox::valueOf(int position) const { return TruncToInt(position * factor() + 0.5) + minimum; }

void SliderAndSpinBox::setRange(int min, int max)
{
    minimum = min;
    // The subtraction is done in 64 bits, since max - min can overflow int. A max below min counts
    // as one value. The slider is not placed here; setValue(), a resize or a show does that.
    count = int(std::max<qint64>(1, qint64(max) - min + 1));
    if (QSpinBox* inner = spinBox_->spinBox())
        inner->setRange(min, max);
}

void SliderAndSpinBox::setText(const QString& text) { label_->setText(text); }

void SliderAndSpinBox::setValue(int v)
{
    // The spin box goes first, because placeSliderSilently() reads the value back from it.
    spinBox_->setValue(v);
    placeSliderSilently();
}

int SliderAndSpinBox::value() const { return spinBox_->value(); }

void SliderAndSpinBox::setGradient(const QColor& a, const QColor& b) { slider_->setDisplayColors({a, b}); }

void SliderAndSpinBox::setColors(const std::vector<QColor>& colors) { slider_->setColors(colors); }

void SliderAndSpinBox::placeSliderSilently()
{
    // Unblocked, the slider's signal would run OnSliderChanged(), which writes the rounded value
    // back and could turn a 128 in the spin box into 129.
    const QSignalBlocker block(slider_);
    slider_->setValue(positionOf(spinBox_->value()));
}

void SliderAndSpinBox::OnSliderChanged(int position)
{
    const int v = valueOf(position);
    // Blocked so that OnSpinBoxChanged() does not run as well and announce the same change a
    // second time.
    spinBox_->blockSignals(true);
    spinBox_->setValue(v);
    spinBox_->blockSignals(false);
    emit valueChanged(v);
}

void SliderAndSpinBox::OnSpinBoxChanged(int v)
{
    // With 100 slider positions over a wider range a spin-box step often
    // leaves the slider where it is; the change is still the user's and is
    // announced.
    const int p = positionOf(v);
    if (p != slider_->value()) {
        slider_->blockSignals(true);
        slider_->setValue(p);
        slider_->blockSignals(false);
    }
    // While the handle is held down, a spin box change still moves the slider but is not
    // announced.
    if (!slider_->isPressed())
        emit valueChanged(v);
}

void SliderAndSpinBox::resizeEvent(QResizeEvent* event)
{
    placeSliderSilently();
    QWidget::resizeEvent(event);
}

void SliderAndSpinBox::showEvent(QShowEvent* event)
{
    placeSliderSilently();
    QWidget::showEvent(event);
}

} // namespace Zorpa::GUI
