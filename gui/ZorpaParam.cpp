// The framed parameter rows: see ZorpaParam.h.
#include "gui/ZorpaParam.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/TrimCaption.h"
#include "gui/WrappedLabelHeight.h"
#include "gui/ZorpaSlider.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Zorpa::GUI {

namespace {
// Saving the earlier state rather than switching signals back on lets one guard sit inside
// another, or inside a caller's own blockSignals(), without ending the outer silence. The object
// must outlive the guard, which touches it again in its destructor.
struct Blocked
{
    explicit Blocked(QObject* o) : object(o), was(o->blockSignals(true)) {}
    ~Blocked() { object->blockSignals(was); }
    QObject* object;
    bool was;
};
// A shortest delay for the settling timer. A shorter interval given to setDelay() keeps
// restartTimer() from starting it, so the settled value then comes only from the end of an edit or
// from the slider's calculateNowSignal.
constexpr int kMinTimerMs = 90;
} // namespace

// Builds the caption line above the slider. The widgets belong to the row as Qt children, and the
// form merely keeps plain pointers to them, so deleting the form deletes no widget.
void FramedParamForm::setupUi(QFrame* row, const char* rowName, const char* layoutName)
{
    // A name the row already has is kept, since style sheets and lookups may use it.
    if (row->objectName().isEmpty())
        row->setObjectName(QString::fromLatin1(rowName));
    row->resize(248, 50);
    outerLayout = new QVBoxLayout(row);
    outerLayout->setObjectName(QString::fromLatin1(layoutName));
    outerLayout->setSpacing(4);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    hboxLayout = new QHBoxLayout();
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(0);
    label = new QLabel(QStringLiteral("TextLabel"), row);
    label->setObjectName(QStringLiteral("label"));
    // The caption takes no more than its hint while the suffix label after it expands. The spare
    // width therefore falls between them and the spin box, which stays at the right edge.
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // A caption longer than the room beside the value (next to a picture or
    // a light ball, or in a longer language) takes a second line.
    label->setWordWrap(true);
    KeepWrappedLabelHeight(label);
    hboxLayout->addWidget(label);
    labelSuffix = new QLabel(QString(), row);
    labelSuffix->setObjectName(QStringLiteral("labelSuffix"));
    labelSuffix->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    hboxLayout->addWidget(labelSuffix);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    // Just the left margin is replaced, to hold the box four pixels off the caption. The other
    // three stay as the layout gave them.
    QMargins m = horizontalLayout->contentsMargins();
    m.setLeft(4);
    horizontalLayout->setContentsMargins(m);
    ParamBox = new QSpinBox(row);
    ParamBox->setObjectName(QStringLiteral("ParamBox"));
    Style::SetMinimumWidthFromMetric(ParamBox, row, Style::PM_ParamEditMinWidth);
    horizontalLayout->addWidget(ParamBox);
    hboxLayout->addLayout(horizontalLayout);
    outerLayout->addLayout(hboxLayout);
    ParamSlider = new ZorpaSlider(row);
    ParamSlider->setObjectName(QStringLiteral("ParamSlider"));
    ParamSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A click gives the slider the keys (arrows, pages, Home and End); Tab
    // goes to the box beside the caption alone.
    ParamSlider->setFocusPolicy(Qt::ClickFocus);
    ParamSlider->setOrientation(Qt::Horizontal);
    outerLayout->addWidget(ParamSlider);
    // With a buddy set, a mnemonic in the caption moves the focus to the box, so this line has to
    // follow the creation of both.
    label->setBuddy(ParamBox);
}

// ---------------------------------------------------------------- ZorpaParam

ZorpaParam::ZorpaParam(QWidget* parent) : QFrame(parent), ui(std::make_unique<FramedParamForm>())
{
    ui->setupUi(this, "ZorpaParamClass", "zorpaParamLayout");
    // Both start from the slider's own defaults, so an edit that ends before any change finds the
    // value equal to currentValue and reports nothing.
    steps = ui->ParamSlider->singleStep();
    currentValue = ui->ParamSlider->value();
    endEditTimer.setInterval(250);
    endEditTimer.setSingleShot(true);
    // The box does not report to the row directly. It moves the slider, whose valueChanged then
    // reaches sliderValueChanged(), so typing and dragging share one path.
    connect(ui->ParamBox, qOverload<int>(&QSpinBox::valueChanged), ui->ParamSlider, &ZorpaSlider::setValue);
    connect(ui->ParamBox, &QSpinBox::editingFinished, this, &ZorpaParam::ParamBoxEndEditing);
    connect(ui->ParamSlider, &ZorpaSlider::calculateNowSignal, this, &ZorpaParam::ParamBoxEndEditing);
    connect(ui->ParamSlider, &QSlider::valueChanged, this, &ZorpaParam::sliderValueChanged);
    connect(&endEditTimer, &QTimer::timeout, this, &ZorpaParam::ParamBoxEndEditing);
}

// The form goes before QWidget's destructor hides the row, and a spin box
// that held the focus then finishes its edit: its signals must no longer
// reach this row.
ZorpaParam::~ZorpaParam()
{
    ui->ParamBox->disconnect(this);
    ui->ParamSlider->disconnect(this);
}

int ZorpaParam::value() const { return ui->ParamSlider->value(); }
double ZorpaParam::realValue() const { return ui->ParamSlider->realValue(); }
QSpinBox* ZorpaParam::spinBox() const { return ui->ParamBox; }
ZorpaSlider* ZorpaParam::slider() const { return ui->ParamSlider; }
void ZorpaParam::setText(const QString& caption)
{
    // The height is fitted after the text is in place, because a new caption may wrap onto a
    // different number of lines.
    ui->label->setText(TrimCaption(caption));
    FitWrappedLabelHeight(ui->label);
}
QString ZorpaParam::text() const { return ui->label->text(); }

void ZorpaParam::setSuffix(const QString& unit)
{
    // The unit is shown inside the box after a space, so the label that could hold it beside the
    // caption is emptied.
    ui->ParamBox->setSuffix(QLatin1Char(' ') + unit);
    ui->labelSuffix->clear();
}

void ZorpaParam::restartTimer()
{
    // Starting a running timer begins its interval again, so a steady drag keeps postponing the
    // settled value until the slider rests.
    if (endEditTimer.interval() >= kMinTimerMs)
        endEditTimer.start();
}

void ZorpaParam::setSpinBoxFocus()
{
    ui->ParamBox->setFocus(Qt::OtherFocusReason);
    // Selecting the whole number lets the next typed digit replace it.
    ui->ParamBox->selectAll();
}

void ZorpaParam::sliderValueChanged(int v)
{
    {
        // Unblocked, the box would answer this write with its own valueChanged and drive the
        // slider a second time.
        Blocked b(ui->ParamBox);
        ui->ParamBox->setValue(v);
    }
    // A disabled or silenced row still keeps box and slider equal, but starts no timer and reports
    // nothing.
    if (!isEnabled() || signalsBlocked())
        return;
    // A key step of the slider is no touch: the slider keeps the keys.
    if (isVisible() && !ui->ParamBox->hasFocus() && !ui->ParamSlider->isKeyStep() &&
        ui->ParamSlider->rect().contains(ui->ParamSlider->mapFromGlobal(QCursor::pos())))
        QTimer::singleShot(0, this, &ZorpaParam::setSpinBoxFocus);
    // sender() is the slider only while its signal is being delivered. A direct call of this slot
    // leaves the timer alone.
    if (sender() == ui->ParamSlider)
        restartTimer();
    emit valueChanged(v);
}

void ZorpaParam::emitSettled()
{
    const int v = ui->ParamSlider->value();
    // The argument's type picks the overload: listeners for a real number are served first, then
    // those for int and for text. Without a real scale the first gets 0.0, not the position.
    emit finalizedValue(ui->ParamSlider->hasRealScale() ? ui->ParamSlider->positionToReal(v) : 0.0);
    emit finalizedValue(v);
    emit finalizedValue(QString::number(v));
}

void ZorpaParam::ParamBoxEndEditing()
{
    int a = ui->ParamBox->value();
    // Several triggers can end the same edit, such as the timer and then the loss of focus. The
    // comparison lets the first one report and the rest fall through.
    if (a == currentValue)
        return;
    // Rounds to the nearest multiple of the step, counted from zero: with step 5, 13 gives 2.6,
    // then 3, then 15, while 12 goes to 10. A step of zero or less switches the snapping off and
    // also avoids a division by zero.
    if (steps > 0)
        a = qRound(float(a) / float(steps)) * steps;
    currentValue = a;
    {
        // The snapped number is written back silently, so it does not count as a new movement and
        // restart the timer.
        Blocked bs(ui->ParamSlider), bb(ui->ParamBox);
        ui->ParamSlider->setValue(a);
        ui->ParamBox->setValue(a);
    }
    endEditTimer.stop();
    // currentValue is already updated here, so a value that settles while the row is disabled is
    // not reported later either.
    if (!isEnabled() || signalsBlocked())
        return;
    emitSettled();
}

void ZorpaParam::calculateNowSignal()
{
    endEditTimer.stop();
    if (!isEnabled() || signalsBlocked())
        return;
    emitSettled();
}

void ZorpaParam::setValue(int a)
{
    // Clamping comes before the comparison, so a request beyond the end at which the slider
    // already stands changes and reports nothing.
    a = std::clamp(a, ui->ParamBox->minimum(), ui->ParamBox->maximum());
    if (a == ui->ParamSlider->value())
        return;
    {
        Blocked bs(ui->ParamSlider), bb(ui->ParamBox);
        ui->ParamBox->setValue(a);
        ui->ParamSlider->setValue(a);
    }
    // A value set by the program counts as settled at once: valueChanged is emitted, but a later
    // end of editing finds no difference and sends no finalizedValue.
    currentValue = a;
    if (!signalsBlocked())
        emit valueChanged(a);
}

void ZorpaParam::setValue(double v) { setValue(ui->ParamSlider->realToPosition(v)); }

void ZorpaParam::setRange(int min, int max, double realMin, double realMax)
{
    const int d = ui->ParamSlider->value();
    {
        Blocked bs(ui->ParamSlider), bb(ui->ParamBox);
        ui->ParamBox->setRange(min, max);
        ui->ParamSlider->setRange(min, max);
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    setValue(std::clamp(d, min, std::max(min, max)));
    // One below the minimum is a number the box cannot hold, so the next end of editing reports
    // even an unchanged value. It has to follow setValue(), which may store the real value in
    // currentValue.
    currentValue = ui->ParamSlider->minimum() - 1;
    if (realMin != 0 || realMax != 0) {
        Blocked bs(ui->ParamSlider);
        ui->ParamSlider->setRealRange(realMin, realMax);
        currentValue = ui->ParamSlider->minimum() - 1;
    }
}

void ZorpaParam::setSteps(int s)
{
    // The step also drives the snapping in ParamBoxEndEditing(). The present value is not rounded
    // here, only when an edit next ends.
    steps = s;
    Blocked bs(ui->ParamSlider), bb(ui->ParamBox);
    ui->ParamBox->setSingleStep(s);
    ui->ParamSlider->setSingleStep(s);
}

// ---------------------------------------------------------------- PowerParam

PowerParam::PowerParam(QWidget* parent) : QFrame(parent), ui(std::make_unique<FramedParamForm>())
{
    ui->setupUi(this, "PowerParamClass", "vboxLayout");
    // A span of zero or less means a plain scale, one slider position per value, until setRange()
    // chooses another. It must be set before positionOf() is used below.
    linearSpan = -1;
    sliderMaximum = ui->ParamBox->maximum() - ui->ParamBox->minimum();
    currentValue = ui->ParamBox->value();
    {
        Blocked bs(ui->ParamSlider);
        ui->ParamSlider->setRange(0, sliderMaximum);
        ui->ParamSlider->setValue(positionOf(ui->ParamBox->value()));
    }
    endEditTimer.setInterval(250);
    endEditTimer.setSingleShot(true);
    // Here box and slider hold different numbers, a value and a position, so each has its own slot
    // that converts for the other.
    connect(ui->ParamBox, qOverload<int>(&QSpinBox::valueChanged), this, &PowerParam::sboxChanged);
    connect(ui->ParamSlider, &QSlider::valueChanged, this, &PowerParam::lineChanged);
    connect(ui->ParamBox, &QSpinBox::editingFinished, this, &PowerParam::ParamBoxEndEditing);
    connect(ui->ParamSlider, &ZorpaSlider::calculateNowSignal, this, &PowerParam::ParamBoxEndEditing);
    connect(&endEditTimer, &QTimer::timeout, this, &PowerParam::ParamBoxEndEditing);
}

// As in ZorpaParam, a box that finishes its edit during teardown must no longer reach this row.
PowerParam::~PowerParam()
{
    ui->ParamBox->disconnect(this);
    ui->ParamSlider->disconnect(this);
}

int PowerParam::value() const { return ui->ParamBox->value(); }
QSpinBox* PowerParam::spinBox() const { return ui->ParamBox; }
ZorpaSlider* PowerParam::slider() const { return ui->ParamSlider; }
void PowerParam::setText(const QString& caption)
{
    ui->label->setText(TrimCaption(caption));
    FitWrappedLabelHeight(ui->label);
}
QString PowerParam::text() const { return ui->label->text(); }

void PowerParam::setSuffix(const QString& unit)
{
    ui->ParamBox->setSuffix(QLatin1Char(' ') + unit);
    ui->labelSuffix->clear();
}

void PowerParam::range(int& min, int& max, int& linearEnd) const
{
    min = ui->ParamBox->minimum();
    max = ui->ParamBox->maximum();
    linearEnd = min + linearSpan;
}

// Maps a value to a slider position. With range 0 to 160 and a linear part of 20, value 20 lies at
// 200, value 30 at 250 and value 160 at 400.
int PowerParam::positionOf(int value) const
{
    const int lo = ui->ParamBox->minimum();
    const float span = float(ui->ParamBox->maximum() - lo);
    const int a = value - lo;
    const int K = linearSpan;
    if (K <= 0)
        return a;
    if (a <= K)
        return 10 * a;
    // f is the value at the end of the segment, g its end on the scale in tenths of positions, and
    // s its length there. For 30 with K = 20, one pass gives f = 40, s = 10, g = 30.
    float s = float(K), f = float(K), g = float(K);
    while (f < float(a)) {
        s = s / 2;
        f = 2 * f;
        g = g + s;
    }
    const float h = f / 2;
    const float start = g - s;
    // The last segment is cut at the maximum and stretched to 2 * K, so that the maximum lands
    // exactly on the slider's end at 20 * K.
    if (f >= span) {
        f = span;
        g = 2.0f * float(K);
    }
    // A value far above the range can leave the cut segment without length. This keeps the
    // division below from a zero or negative divisor.
    if (!(f > h))
        return qRound(g * 10);
    return qRound(((float(a) - h) * (g - start) / (f - h) + start) * 10);
}

// The inverse of positionOf(), walking the same segments by position. Position 250 with K = 20 and
// maximum 160 gives t = 25, the segment from 20 to 30, and so value 30.
int PowerParam::valueAt(int p) const
{
    const int lo = ui->ParamBox->minimum();
    const float span = float(ui->ParamBox->maximum() - lo);
    const int K = linearSpan;
    if (K <= 0)
        return lo + p;
    // Ten positions share one value here, rounded to the nearest: 14 gives 1 and 15 gives 2 above
    // the minimum.
    if (p <= 10 * K)
        return lo + (p + 5) / 10;
    const float t = float(p) / 10;
    float e = float(K), m = float(K), o = float(K);
    while (o < t && e < span) {
        m = m / 2;
        e = 2 * e;
        o = o + m;
    }
    float r, valueEnd;
    if (span <= e) {
        r = 2.0f * float(K);
        valueEnd = span;
    } else {
        r = o;
        valueEnd = e;
    }
    const float segStart = o - m;
    if (!(r > segStart))
        return lo + qRound(valueEnd);
    return lo + qRound((valueEnd - e / 2) * (t - segStart) / (r - segStart) + e / 2);
}

void PowerParam::setRange(int lo, int hi, int linearEnd)
{
    int K = linearEnd - lo;
    // The halving segments K/2, K/4 and so on add up to at most another K, hence 20 * K positions
    // in all. A short linear part, or too little range beyond it, falls back to one position per
    // value.
    if (K > 10 && K + 10 < hi - linearEnd) {
        sliderMaximum = 20 * K;
    } else {
        K = 0;
        sliderMaximum = hi - lo;
    }
    linearSpan = K;
    const int old = ui->ParamBox->value();
    {
        Blocked bb(ui->ParamBox), bs(ui->ParamSlider);
        ui->ParamBox->setRange(lo, hi);
        ui->ParamSlider->setRange(0, sliderMaximum);
    }
    const int v = std::clamp(old, lo, std::max(lo, hi));
    if (v == old)
        return;
    {
        Blocked bb(ui->ParamBox), bs(ui->ParamSlider);
        ui->ParamBox->setValue(v);
        ui->ParamSlider->setValue(positionOf(v));
    }
    currentValue = lo - 1;
}

void PowerParam::restartTimer()
{
    if (endEditTimer.interval() >= kMinTimerMs)
        endEditTimer.start();
}

void PowerParam::setSpinBoxFocus()
{
    ui->ParamBox->setFocus(Qt::OtherFocusReason);
    ui->ParamBox->selectAll();
}

void PowerParam::lineChanged(int p)
{
    {
        // Were the box free to signal, sboxChanged() would move the slider to the exact position
        // of the value, so a drag to 14 on a power scale would jump back to 10.
        Blocked b(ui->ParamBox);
        ui->ParamBox->setValue(valueAt(p));
    }
    if (!isEnabled() || signalsBlocked())
        return;
    // A key step of the slider is no touch: the slider keeps the keys.
    if (isVisible() && !ui->ParamBox->hasFocus() && !ui->ParamSlider->isKeyStep() &&
        ui->ParamSlider->rect().contains(ui->ParamSlider->mapFromGlobal(QCursor::pos())))
        QTimer::singleShot(0, this, &PowerParam::setSpinBoxFocus);
    restartTimer();
    emit valueChanged(ui->ParamBox->value());
}

void PowerParam::sboxChanged(int v)
{
    {
        Blocked b(ui->ParamSlider);
        ui->ParamSlider->setValue(positionOf(v));
    }
    if (!isEnabled() || signalsBlocked())
        return;
    restartTimer();
    emit valueChanged(ui->ParamBox->value());
}

void PowerParam::ParamBoxEndEditing()
{
    const int a = ui->ParamBox->value();
    if (a == currentValue)
        return;
    // Recorded before the check below, so a value that ends its edit while the row is disabled is
    // not reported afterwards.
    currentValue = a;
    if (!isEnabled() || signalsBlocked())
        return;
    endEditTimer.stop();
    emit finalizedValue(a);
}

void PowerParam::setValue(int a)
{
    a = std::clamp(a, ui->ParamBox->minimum(), ui->ParamBox->maximum());
    if (a == ui->ParamBox->value())
        return;
    {
        Blocked bb(ui->ParamBox), bs(ui->ParamSlider);
        ui->ParamBox->setValue(a);
        ui->ParamSlider->setValue(positionOf(a));
    }
    currentValue = a;
    // Unlike ZorpaParam::setValue(), this one stays silent while the row is disabled, though the
    // new value is shown and stored.
    if (isEnabled() && !signalsBlocked())
        emit valueChanged(a);
}

} // namespace Zorpa::GUI
