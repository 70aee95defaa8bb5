// The integer parameter row: see Param.h.
#include "gui/Param.h"

#include "core/MathHelpers.h"
#include "gui/GeneralSlider.h"
#include "gui/TrimCaption.h"
#include "gui/ZorpaSpinBox.h"
#include "gui/styles/UiScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Zorpa::GUI {

namespace {

// Custom pixel metric of the application's styles: the spin-box width of
// parameter rows.
constexpr QStyle::PixelMetric kParamSpinBoxWidth = QStyle::PixelMetric(QStyle::PM_CustomBase + 24);

// The hold-back's nesting counter of all integer rows.
int g_delayNesting = 0;

// Halves away from zero.
// Limited to int; NaN gives 0.
int ToInt(double x)
{
    if (std::isnan(x))
        return 0;
    return int(std::clamp(x, double(INT_MIN), double(INT_MAX)));
}

// max below min leaves min as the only value; a span an int slider cannot
// count (INT_MIN..INT_MAX) is cut at the top.
void NormaliseRange(int min, int& max)
{
    if (max < min)
        max = min;
    if (qint64(max) - min > qint64(INT_MAX) - 1)
        max = int(qint64(min) + INT_MAX - 1);
}

} // namespace

// ------------------------------------------------------------------ scales

int Param::DrawingScaleBase::toValue(int position) const
{
    // A single position (min == max) stands for the minimum; the formula
    // would divide zero by zero.
    if (positionCount == 1)
        return minValue;
    const double step = (double(valueCount) - 1) / (double(positionCount) - 1);
    return ToInt(minValue + RoundHalfAway(step * position));
}

int Param::DrawingScaleBase::toPosition(int value) const
{
    if (positionCount == 1)
        return 0;
    const double step = (double(valueCount) - 1) / (double(positionCount) - 1);
    if (step == 0)
        return 0;
    return ToInt(RoundHalfAway((double(value) - minValue) / step));
}

int NonLinear::toValue(int position) const
{
    if (positionCount <= 1 || valueCount <= 1 || !(exponent > 0))
        return minValue;
    const double c = double(position) / (double(positionCount) - 1);
    return ToInt(minValue + RoundHalfAway((double(valueCount) - 1) * ScaleCurve(c, exponent)));
}

int NonLinear::toPosition(int value) const
{
    if (positionCount <= 1 || valueCount <= 1 || !(exponent > 0))
        return 0;
    const double span = double(valueCount) - 1;
    const double w = std::max(double(value), double(minValue));
    const double f = std::min(span, w - minValue) / span;
    return ToInt(RoundHalfAway((double(positionCount) - 1) * ScaleCurveInverse(f, exponent)));
}

// ------------------------------------------------------------------ row

Param::Param(QWidget* parent)
    : QWidget(parent), scale(std::make_unique<DrawingScaleBase>()), ui(new ParamClass), hold(g_delayNesting)
{
    ui->setupUi(this);
    ui->labelSuffix->clear();
    Style::SetMinimumWidthFromMetric(ui->spinBox, this, kParamSpinBoxWidth);
    connect(ui->spinBox, &ZorpaSpinBox::valueChanged, this, &Param::OnSpinBoxChanged);
    connect(ui->spinBox, &ZorpaSpinBox::finalizedValue, this, &Param::OnSpinBoxFinalized);
    connect(ui->slider, &GeneralSlider::valueChanged, this, &Param::OnSliderChanged);
    connect(ui->slider, &GeneralSlider::finalizedValue, this, &Param::OnSliderFinalized);
}

// The form goes before QWidget's destructor hides the row, and a spin box
// that held the focus then finishes its edit: its signals must no longer
// reach this row.
Param::~Param()
{
    hold.stop(this);
    ui->spinBox->disconnect(this);
    ui->slider->disconnect(this);
}

int Param::value() const { return ui->spinBox->value(); }
int Param::minimum() const { return ui->spinBox->minimum(); }
int Param::maximum() const { return ui->spinBox->maximum(); }
int Param::singleStep() const { return ui->spinBox->singleStep(); }
QString Param::prefix() const { return ui->spinBox->prefix(); }
QString Param::suffix() const { return suffixText; }

void Param::setMinimum(int m) { setRange(m, maximum()); }
void Param::setMaximum(int m) { setRange(minimum(), m); }
void Param::setSingleStep(int s) { ui->spinBox->setSingleStep(s); }
void Param::setPrefix(const QString& p) { ui->spinBox->setPrefix(p); }

void Param::setSuffix(const QString& text)
{
    suffixText = text;
    // No unit, no trailing blank in the field.
    ui->spinBox->setSuffix(text.isEmpty() ? QString() : QLatin1Char(' ') + text);
    ui->labelSuffix->clear();
}

void Param::setLabel(const QString& text) { ui->label->setText(TrimCaption(text)); }

QHBoxLayout* Param::captionLayout() const { return ui->horizontalLayout; }

void Param::setSliderColors(const std::vector<QColor>& colors) { ui->slider->setColors(colors); }
void Param::setSliderColors(std::initializer_list<QColor> colors) { ui->slider->setDisplayColors(colors); }

void Param::setRange(int min, int max)
{
    NormaliseRange(min, max);
    const int span = max - min;
    applyScale(new DrawingScaleBase(span + 1, span + 1, min), span, min, max);
}

void Param::setNonLinear(int min, int max, int middle)
{
    NormaliseRange(min, max);
    // The slider's middle position is d; 2d must stay countable.
    const qint64 d = std::clamp<qint64>(qint64(middle) - min, 0, (qint64(INT_MAX) - 1) / 2);
    const int positions = int(2 * d + 1);
    const int values = max - min + 1;
    const double g = max > min ? ScaleCurveExponent(double(d) / (double(max) - min)) : 1.0;
    applyScale(new NonLinear(positions, values, min, g), int(2 * d), min, max);
}

// Replaces the scale and both ranges with the children's signals blocked,
// then places the slider from the spin box's value, so that the two never
// disagree (changing the slider's range first would let a clamped position
// travel through the old scale and leave the spin box on another value).
// A value moved by the new range is announced as a settled change.
void Param::applyScale(DrawingScaleBase* newScale, int sliderMaximum, int min, int max)
{
    const int before = value();
    {
        const QSignalBlocker blockSlider(ui->slider);
        const QSignalBlocker blockSpin(ui->spinBox);
        scale.reset(newScale);
        ui->slider->setRange(0, sliderMaximum);
        if (QSpinBox* inner = ui->spinBox->spinBox())
            inner->setRange(min, max);
        ui->spinBox->setValue(ui->spinBox->value()); // the box's own memory of its value
        ui->slider->setValue(scale->toPosition(ui->spinBox->value()));
    }
    const int after = value();
    if (after == before)
        return;
    hold.stop(this);
    currentValue = after;
    if (!signalsBlocked()) {
        emit valueChanged(after);
        emit finalizedValue(after);
    }
}

void Param::setValue(int v)
{
    const int old = currentValue;
    {
        const QSignalBlocker blockSpin(ui->spinBox);
        const QSignalBlocker blockSlider(ui->slider);
        ui->spinBox->setValue(v);
        ui->slider->setValue(scale->toPosition(ui->spinBox->value()));
    }
    // What the row shows is the announced value now: a later timer tick or
    // commit does not announce it again.
    currentValue = value();
    // A new value is announced (never a commit); callers that fill a panel
    // without echo block the row's signals.
    if (currentValue != old && !signalsBlocked())
        emit valueChanged(currentValue);
}

void Param::OnSliderChanged(int position)
{
    const int v = scale->toValue(position);
    {
        const bool rowWasBlocked = blockSignals(true);
        const QSignalBlocker blockSpin(ui->spinBox);
        const QSignalBlocker blockSlider(ui->slider);
        ui->spinBox->setValue(v);
        // The slider snaps to the position of the value it stands for.
        ui->slider->setValue(scale->toPosition(ui->spinBox->value()));
        blockSignals(rowWasBlocked);
    }
    const int g = value();
    if (signalsBlocked()) {
        currentValue = g;
    } else if (ui->slider->isPressed()) {
        hold.restart(this);
    } else {
        currentValue = g;
        emit valueChanged(g);
    }

    FocusSpinBoxFromSlider(this, ui->slider, ui->spinBox);

    if (finalizePending) {
        finalizePending = false;
        finalizeFromSlider();
    }
}

void Param::OnSliderFinalized(int)
{
    // A wheel step, key or programmatic change: the slider's finalizedValue
    // comes before its valueChanged reaches OnSliderChanged, while the spin
    // box still shows the old value. Committing now would commit the old
    // value; finish after the change instead.
    if (!ui->slider->isPressed() && ui->slider->value() != scale->toPosition(value())) {
        finalizePending = true;
        return;
    }
    finalizeFromSlider();
}

void Param::finalizeFromSlider()
{
    const int v = value();
    if (hold.timerId()) {
        hold.stop(this);
        if (v != currentValue) {
            currentValue = v;
            emit valueChanged(v);
        }
    }
    currentValue = v;
    emit finalizedValue(v);
}

void Param::OnSpinBoxChanged(int v)
{
    const int p = scale->toPosition(v);
    if (p == ui->slider->value())
        return;
    {
        const QSignalBlocker blockSlider(ui->slider);
        ui->slider->setValue(p);
    }
    if (ui->slider->isPressed())
        return;
    currentValue = v;
    if (!signalsBlocked())
        emit valueChanged(v);
}

void Param::OnSpinBoxFinalized(int)
{
    if (ui->slider->isPressed())
        return;
    hold.stop(this);
    const int v = value();
    if (v != currentValue) {
        currentValue = v;
        emit valueChanged(v);
    }
    currentValue = v;
    emit finalizedValue(v);
}

void Param::timerEvent(QTimerEvent* event)
{
    if (!hold.owns(event->timerId())) {
        QWidget::timerEvent(event);
        return;
    }
    hold.tick([this] {
        const int v = value();
        if (v != currentValue) {
            currentValue = v;
            emit valueChanged(v);
        }
    });
}

} // namespace Zorpa::GUI
