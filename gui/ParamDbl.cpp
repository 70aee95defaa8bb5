// The floating-point parameter row: see ParamDbl.h.
#include "gui/ParamDbl.h"

#include "gui/GeneralSlider.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/StyleSelection.h"
#include "gui/ZorpaSpinBox.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Zorpa::GUI {

namespace {

// The hold-back's nesting counter of all double rows.
int g_reentry = 0;

// Truncation toward zero, limited to int; NaN gives 0 (a float outside int's
// range converted to int is undefined).
int TruncToInt(double x)
{
    if (std::isnan(x))
        return 0;
    return int(std::clamp(x, double(INT_MIN), double(INT_MAX)));
}

// qRound: nearest, halves upward; limited to int.
int RoundToInt(double x) { return TruncToInt(std::floor(x + 0.5)); }

// Exact comparison; NaN on either side differs.
bool Differs(double a, double b) { return !(a == b); }

} // namespace

// ------------------------------------------------------------------ scales

double ParamDbl::DrawingScaleBase::positionToValue(int position) const
{
    // One position (or none) is the minimum: the step s / (N - 1) would
    // divide by zero.
    if (positionCount <= 1)
        return minValue;
    return span / (double(positionCount) - 1) * position + minValue;
}

int ParamDbl::DrawingScaleBase::valueToPosition(double value) const
{
    if (positionCount <= 1 || !(span != 0))
        return 0;
    return TruncToInt((value - minValue) / (span / (double(positionCount) - 1)) + 0.5);
}

NonLinearDbl::NonLinearDbl(int positions, double minimum, double maximum, double mid)
    : DrawingScaleBase(positions, maximum - minimum, minimum), middle(mid)
{
    // An empty span has no middle to place: p stays 1 (and the mappings
    // below return the ends without dividing).
    if (span > 0)
        exponent = ScaleCurveExponent((mid - minimum) / span);
}

double NonLinearDbl::positionToValue(int position) const
{
    if (positionCount <= 1 || !(span > 0))
        return minValue;
    const double t = double(position) / (double(positionCount) - 1);
    return minValue + span * ScaleCurve(t, exponent);
}

int NonLinearDbl::valueToPosition(double value) const
{
    if (positionCount <= 1 || !(span > 0))
        return 0;
    double u = std::max(value, minValue) - minValue;
    u = std::min(u, span) / span;
    if (std::isnan(u))
        return 0;
    return TruncToInt((double(positionCount) - 1) * ScaleCurveInverse(u, exponent) + 0.5);
}

// ------------------------------------------------------------------ row

ParamDbl::ParamDbl(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<ParamDblClass>()), hold(g_reentry),
      scale(std::make_unique<DrawingScaleBase>())
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    ui->labelSuffix->clear();
    Style::SetMinimumWidthFromMetric(ui->spinBox, this, Style::PM_ParamEditMinWidth);
    connect(ui->spinBox, &ZorpaSpinBoxDbl::valueChanged, this, &ParamDbl::OnSpinBoxChanged);
    connect(ui->spinBox, &ZorpaSpinBoxDbl::finalizedValue, this, &ParamDbl::OnSpinBoxFinalized);
    connect(ui->slider, &GeneralSlider::valueChanged, this, &ParamDbl::OnSliderChanged);
    // Queued: the slider announces the end of a non-drag change before its
    // valueChanged reaches this row; the queued slot runs after both.
    connect(ui->slider, &GeneralSlider::finalizedValue, this, &ParamDbl::OnSliderFinalized, Qt::QueuedConnection);
}

// The form goes before QWidget's destructor hides the row, and a spin box
// that held the focus then finishes its edit: its signals must no longer
// reach this row.
ParamDbl::~ParamDbl()
{
    hold.stop(this);
    ui->spinBox->disconnect(this);
    ui->slider->disconnect(this);
}

double ParamDbl::value() const { return ui->spinBox->value(); }
double ParamDbl::minimum() const { return ui->spinBox->minimum(); }
double ParamDbl::maximum() const { return ui->spinBox->maximum(); }
int ParamDbl::singleStep() const { return TruncToInt(ui->spinBox->singleStep()); }
void ParamDbl::setSingleStep(int step) { ui->spinBox->setSingleStep(step); }
QString ParamDbl::prefix() const { return ui->spinBox->prefix(); }
void ParamDbl::setPrefix(const QString& text) { ui->spinBox->setPrefix(text); }

QString ParamDbl::suffix() const
{
    if (Style::ProductUsesDarkStyle())
        return ui->spinBox->suffix().mid(1);
    return ui->labelSuffix->text().mid(2);
}

void ParamDbl::setSuffix(const QString& text)
{
    if (Style::ProductUsesDarkStyle()) {
        ui->spinBox->setSuffix(QLatin1Char(' ') + text);
        if (!ui->labelSuffix->text().isEmpty())
            ui->labelSuffix->clear();
    } else {
        ui->labelSuffix->setText(text.isEmpty() ? QString() : QStringLiteral(", ") + text);
    }
}

void ParamDbl::setMinimum(double min) { setRange(min, maximum()); }
void ParamDbl::setMaximum(double max) { setRange(minimum(), max); }

void ParamDbl::replaceScale(DrawingScaleBase* s) { scale.reset(s); }

void ParamDbl::setRange(double min, double max)
{
    const int d = ui->spinBox->decimals();
    {
        const QSignalBlocker block(ui->slider);
        ui->slider->setRange(0, std::max(0, RoundToInt((max - min) * std::pow(10.0, d))));
    }
    const int n = ui->slider->maximum() - ui->slider->minimum() + 1;
    replaceScale(new DrawingScaleBase(n, max - min, min));
    ui->spinBox->spinBox()->setRange(min, max);
}

void ParamDbl::setNonLinear(double min, double max, double mid)
{
    const int d = ui->spinBox->decimals();
    const double steps = std::pow(10.0, d);
    int sliderMax = RoundToInt(2 * (mid - min) * steps);
    // A middle at or below the minimum leaves no lower half: one position
    // per smallest step over the whole range instead of an empty slider.
    if (sliderMax < 1)
        sliderMax = std::max(0, RoundToInt((max - min) * steps));
    {
        const QSignalBlocker block(ui->slider);
        ui->slider->setRange(0, sliderMax);
        ui->slider->setInvertedAppearance(true);
    }
    const int n = ui->slider->maximum() - ui->slider->minimum() + 1;
    replaceScale(new NonLinearDbl(n, min, max, mid));
    ui->spinBox->spinBox()->setRange(min, max);
}

void ParamDbl::setDecimals(int n)
{
    n = std::clamp(n, 0, 16);
    ui->spinBox->setDecimals(n);
    ui->spinBox->setSingleStep(std::pow(10.0, -n));
}

void ParamDbl::setSpinBoxMinimumWidth(int width) { ui->spinBox->setMinimumWidth(width); }

void ParamDbl::setLabel(const QString& text) { ui->label->setText(text); }

void ParamDbl::setValue(double v)
{
    const bool changed = Differs(v, lastValue);
    lastValue = v;
    {
        const bool spinWas = ui->spinBox->blockSignals(true);
        ui->spinBox->setValue(v);
        ui->spinBox->blockSignals(spinWas);
        const bool sliderWas = ui->slider->blockSignals(true);
        ui->slider->setValue(scale->valueToPosition(v));
        ui->slider->blockSignals(sliderWas);
    }
    if (changed && !signalsBlocked())
        emit valueChanged(v);
}

void ParamDbl::OnSliderChanged(int position)
{
    const double remembered = lastValue;
    const bool was = blockSignals(true);
    setValue(scale->positionToValue(position));
    blockSignals(was);
    lastValue = remembered;

    const double v = value();
    if (signalsBlocked()) {
        lastValue = v;
    } else if (deferWhileDragging && ui->slider->isPressed()) {
        hold.restart(this);
    } else {
        lastValue = v;
        emit valueChanged(v);
    }

    FocusSpinBoxFromSlider(this, ui->slider, ui->spinBox);
}

void ParamDbl::timerEvent(QTimerEvent* event)
{
    if (!hold.owns(event->timerId())) {
        QWidget::timerEvent(event);
        return;
    }
    hold.tick([this] {
        const double v = value();
        if (Differs(v, lastValue)) {
            lastValue = v;
            emit valueChanged(v);
        }
    });
}

void ParamDbl::OnSliderFinalized(int)
{
    const double v = value();
    if (hold.timerId()) {
        hold.stop(this);
        if (Differs(v, lastValue))
            emit valueChanged(v);
    }
    lastValue = v;
    emit finalizedValue(v);
}

void ParamDbl::OnSpinBoxChanged(double x)
{
    const int pos = scale->valueToPosition(x);
    if (pos == ui->slider->value())
        return;
    {
        const QSignalBlocker block(ui->slider);
        ui->slider->setValue(pos);
    }
    if (ui->slider->isPressed())
        return;
    lastValue = x;
    emit valueChanged(x);
}

void ParamDbl::OnSpinBoxFinalized(double)
{
    if (ui->slider->isPressed())
        return;
    hold.stop(this);
    const double v = value();
    if (Differs(v, lastValue)) {
        lastValue = v;
        emit valueChanged(v);
    }
    emit finalizedValue(v);
}

} // namespace Zorpa::GUI
