// The dual slider and the dual parameter row: see ZorpaDualParam.h.
#include "gui/ZorpaDualParam.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"
#include "gui/WrappedLabelHeight.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Blocks a widget's signals for a scope and restores the previous state.
struct Blocked
{
    explicit Blocked(QObject* o) : object(o), was(o->blockSignals(true)) {}
    ~Blocked() { object->blockSignals(was); }
    QObject* object;
    bool was;
};
} // namespace

// ---------------------------------------------------------------- slider

ZorpaDualSlider::ZorpaDualSlider(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    Zorpa::Style::SetIgnoreScale(this, true, false);
    loadMetrics();
}

ZorpaDualSlider::~ZorpaDualSlider() = default;

// The gap equals one handle length, so the handles of two equal values stand side by side instead
// of on top of each other.
void ZorpaDualSlider::loadMetrics()
{
    handleLength = style()->pixelMetric(QStyle::PM_SliderLength, nullptr, this);
    handleThickness = style()->pixelMetric(QStyle::PM_SliderThickness, nullptr, this);
    pixelGap = handleLength;
    setFixedHeight(handleThickness);
}

QSize ZorpaDualSlider::sizeHint() const { return QSize(100, handleThickness); }

QSize ZorpaDualSlider::minimumSizeHint() const { return QSize(pixelGap + 2 * handleLength, handleThickness); }

// Maps linearly and rounds to the nearest user step. Values outside the real range give the nearer
// end, and an empty real range gives userMin before the division can hit zero. With a user range
// of 0 to 100 over 0 to 1, 0.256 becomes 26.
int ZorpaDualSlider::realToUser(double x) const
{
    if (realMax <= realMin || x <= realMin)
        return userMin;
    if (x >= realMax)
        return userMax;
    return userMin + qRound((userMax - userMin) * (x - realMin) / (realMax - realMin));
}

double ZorpaDualSlider::userToReal(int u) const
{
    if (!(userMin < userMax && userMin < u))
        return realMin;
    if (u >= userMax)
        return realMax;
    return realMin + double(u - userMin) * (realMax - realMin) / double(userMax - userMin);
}

void ZorpaDualSlider::emitLeft()
{
    emit leftRealValueChanged(leftReal);
    emit leftUserValueChanged(realToUser(leftReal));
}

void ZorpaDualSlider::emitRight()
{
    emit rightRealValueChanged(rightReal);
    emit rightUserValueChanged(realToUser(rightReal));
}

// Clamps against the other handle first and realMin last, so the lower end takes precedence over
// the distance. With 50 on the right and a distance of 3, a request for 49 stores 47.
void ZorpaDualSlider::setLeftRealValue(double v)
{
    v = std::max(realMin, std::min(v, rightReal - minRealDistance));
    if (v == leftReal)
        return;
    leftReal = v;
    emitLeft();
    update();
}

void ZorpaDualSlider::setRightRealValue(double v)
{
    v = std::max(std::min(v, realMax), leftReal + minRealDistance);
    if (v == rightReal)
        return;
    rightReal = v;
    emitRight();
    update();
}

// Compares in user steps, so a box echoing the rounded value does not overwrite a finer real one:
// with equal ranges a stored 25.4 shows as 25, and setting 25 leaves it at 25.4.
void ZorpaDualSlider::setLeftUserValue(int u)
{
    if (u == realToUser(leftReal))
        return;
    setLeftRealValue(userToReal(u));
}

void ZorpaDualSlider::setRightUserValue(int u)
{
    if (u == realToUser(rightReal))
        return;
    setRightRealValue(userToReal(u));
}

// Settles the left value first, then pushes the right one at least the distance above it. In a
// range of 0 to 100 with a distance of 3, 99 and 99 become 97 and 100.
void ZorpaDualSlider::setRealValues(double a, double b)
{
    const double l = std::max(std::min(a, realMax - minRealDistance), realMin);
    double r = std::min(b, realMax);
    if (!(r > realMin + minRealDistance))
        r = realMin + minRealDistance;
    r = std::max(r, l + minRealDistance);
    const bool leftChanged = l != leftReal;
    const bool rightChanged = r != rightReal;
    // Both fields are set before either signal goes out, so a slot that reads the slider sees the
    // finished pair.
    leftReal = l;
    rightReal = r;
    if (!leftChanged && !rightChanged)
        return;
    update();
    if (leftChanged)
        emitLeft();
    if (rightChanged)
        emitRight();
}

void ZorpaDualSlider::setUserValues(int a, int b) { setRealValues(userToReal(a), userToReal(b)); }

// Moves the right handle up first; the left one gives way only where realMax held the right one
// back. With 98 and 99 in a range of 0 to 100, a distance of 5 gives 95 and 100.
void ZorpaDualSlider::setMinRealDistance(double d)
{
    minRealDistance = d;
    bool leftChanged = false, rightChanged = false;
    if (rightReal < leftReal + d) {
        const double r = std::max(std::min(leftReal + d, realMax), realMin);
        rightChanged = r != rightReal;
        rightReal = r;
    }
    if (leftReal > rightReal - d) {
        const double l = std::max(std::min(rightReal - d, realMax), realMin);
        leftChanged = l != leftReal;
        leftReal = l;
    }
    if (!leftChanged && !rightChanged)
        return;
    update();
    if (leftChanged)
        emitLeft();
    if (rightChanged)
        emitRight();
}

void ZorpaDualSlider::setRealRange(double min, double max)
{
    if (min == realMin && max == realMax)
        return;
    realMin = min;
    realMax = max;
    emit realRangeChanged(min, max);
    const double oldLeft = leftReal, oldRight = rightReal;
    // Placeholders outside the new range: the old right value no longer limits the left one, and
    // setLeftRealValue sees a change and emits even if the value stays the same. Slots run by that
    // signal still read the placeholder on the right.
    leftReal = min - 1;
    rightReal = max + 1;
    setLeftRealValue(std::clamp(oldLeft, std::min(min, max), std::max(min, max)));
    setRightRealValue(std::clamp(oldRight, std::min(min, max), std::max(min, max)));
    update();
}

void ZorpaDualSlider::setUserRange(int min, int max)
{
    if (min == userMin && max == userMax)
        return;
    userMin = min;
    userMax = max;
    emit userRangeChanged(min, max);
    emit leftUserValueChanged(realToUser(leftReal));
    emit rightUserValueChanged(realToUser(rightReal));
    update();
}

// Pixels a handle centre can travel: half a handle stays free at each end and the gap is taken off
// once. A width of 101 with handle and gap of 10 gives 100 - 10 - 10 = 80.
int ZorpaDualSlider::span() const { return (width() - 1) - 2 * (handleLength / 2) - pixelGap; }

// Centre of the left handle. In that 101 pixel example it runs from 5 to 85, and the right one,
// shifted by the gap, from 15 to 95.
int ZorpaDualSlider::leftPos() const
{
    const int h2 = handleLength / 2;
    if (!(realMax > realMin))
        return h2;
    return h2 + int(std::trunc((leftReal - realMin) * span() / (realMax - realMin)));
}

int ZorpaDualSlider::rightPos() const
{
    const int h2 = handleLength / 2;
    if (!(realMax > realMin))
        return h2 + pixelGap;
    return h2 + pixelGap + int(std::trunc((rightReal - realMin) * span() / (realMax - realMin)));
}

bool ZorpaDualSlider::event(QEvent* e)
{
    if (e->type() == QEvent::StyleChange)
        loadMetrics();
    return QWidget::event(e);
}

// Takes the part found by the last hover move: 1 is the left handle, 2 the right one, 3 the band
// between them; with 0 the press is ignored.
void ZorpaDualSlider::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || hoverPart == 0)
        return;
    dragging = true;
    pressedPart = hoverPart;
    update();
    // Lets the release tell whether the drag changed anything: a handle brought back to its
    // pressed value gives the same sum and no editingFinished.
    sumAtPress = leftReal + rightReal;
    lastX = qRound(e->localPos().x());
}

void ZorpaDualSlider::mouseMoveEvent(QMouseEvent* e)
{
    const int h2 = handleLength / 2;
    const int L = leftPos(), R = rightPos();
    int x = qRound(e->localPos().x());
    if (!(e->buttons() & Qt::LeftButton) && !dragging) {
        const int tol = std::max(5, h2);
        int part = 0;
        if (handleLength < R - L) {
            if (std::abs(x - L) < tol)
                part = 1;
            else if (std::abs(x - R) < tol)
                part = 2;
            else if (L < x && x < R)
                part = 3;
        } else {
            // Handles this close leave no band to grab, so the midpoint divides the zone. With
            // centres at 40 and 50 and a tolerance of 5, x from 35 to 45 takes the left handle, 46
            // to 55 the right.
            const int mid = (L + R) / 2;
            if (L - tol <= x && x <= mid)
                part = 1;
            else if (mid <= x && x <= R + tol)
                part = 2;
        }
        if (part != hoverPart) {
            hoverPart = part;
            update();
        }
    } else if ((e->buttons() & Qt::LeftButton) && dragging) {
        const int lo = h2, hi = (width() - 1) - h2;
        // lastX holds the clamped position, so once a drag has reached an end, movement beyond it
        // is skipped until the cursor returns to the track. A band drag gathers no offset out
        // there.
        const bool ignore = (x < lo && lastX <= lo) || (x > hi && lastX >= hi);
        if (!ignore) {
            x = std::clamp(x, lo, std::max(lo, hi));
            const int s = span();
            const double range = realMax - realMin;
            if (s > 0) {
                if (pressedPart == 1) {
                    // Undoes leftPos; the branch for the right handle also takes off the gap. On
                    // the 101 pixel slider with real values 0 to 100, x = 45 gives (45 - 5) * 100
                    // / 80 = 50 here, and x = 55 gives 50 there.
                    const double v = double(x - h2) * range / s + realMin;
                    // Moves inside the same user step are dropped, and the value is taken back
                    // from the step, so a dragged handle rests on values the boxes can show.
                    if (realToUser(v) != realToUser(leftReal))
                        setLeftRealValue(userToReal(realToUser(v)));
                } else if (pressedPart == 2) {
                    const double v = double(x - pixelGap - h2) * range / s + realMin;
                    if (realToUser(v) != realToUser(rightReal))
                        setRightRealValue(userToReal(realToUser(v)));
                } else if (pressedPart == 3) {
                    // The band moves by unrounded amounts, because rounding each small mouse step
                    // could lose it or change the band's width. mouseReleaseEvent rounds once at
                    // the end.
                    const double d = double(x - lastX) * range / s;
                    const double bandWidth = rightReal - leftReal;
                    if (x < lastX) {
                        // The leading handle goes first and stops at the end of the range, then
                        // the other follows at the old width: 5 and 25 moved by -10 become 0 and
                        // 20. The trailing handle, if moved first, would be held by the minimum
                        // distance in a narrow band.
                        setLeftRealValue(leftReal + d);
                        setRightRealValue(leftReal + bandWidth);
                    } else {
                        setRightRealValue(rightReal + d);
                        setLeftRealValue(rightReal - bandWidth);
                    }
                }
            }
            lastX = x;
        }
    }
    // A move without the button during a drag means the release did not arrive here, so one is
    // made up to end the drag.
    if (!(e->buttons() & Qt::LeftButton) && dragging) {
        QMouseEvent release(QEvent::MouseButtonRelease, e->localPos(), e->windowPos(), e->screenPos(), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        mouseReleaseEvent(&release);
    }
}

void ZorpaDualSlider::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !dragging)
        return;
    dragging = false;
    if (pressedPart == 0)
        return;
    // Rounds a moved band to user steps while pressedPart is still 3, because
    // ZorpaDualParam::setMinValue reads it to choose the focus. With equal ranges, 20.3 and 40.3
    // become 20 and 40.
    if (pressedPart == 3)
        setUserValues(realToUser(leftReal), realToUser(rightReal));
    pressedPart = 0;
    update();
    if (leftReal + rightReal != sumAtPress) {
        sumAtPress = leftReal + rightReal;
        emit editingFinished();
    }
}

void ZorpaDualSlider::leaveEvent(QEvent* e)
{
    if (hoverPart != 0) {
        hoverPart = 0;
        update();
    }
    QWidget::leaveEvent(e);
}

QBrush ZorpaDualSlider::gradientBrush(int factor, const QRect& r) const
{
    // A single colour would make the stop position below divide by zero; three colours get stops
    // at 0, 0.5 and 1.
    if (colors.size() < 2)
        return QBrush(Qt::transparent);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    const size_t n = colors.size();
    for (size_t i = 0; i < n; ++i)
        g.setColorAt(double(i) / double(n - 1), colors[i].darker(factor));
    return QBrush(g);
}

void ZorpaDualSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Zorpa::Style::StyleOptionDualSlider o;
    o.initFrom(this);
    const int h2 = handleLength / 2;
    o.grooveBrush = gradientBrush(150, o.rect);
    o.bandBrush = gradientBrush(100, o.rect);
    o.grooveHeight = 3;
    o.handleBrush = palette().brush(QPalette::Current, QPalette::Button);
    o.handleEdgeBrush = QBrush(palette().color(QPalette::Current, QPalette::Midlight));
    o.handleBefore = h2;
    o.handleAfter = handleLength - h2;
    o.verticalOffset = 0;
    o.leftPos = leftPos();
    o.rightPos = rightPos();
    o.anyHovered = hoverPart != 0;
    o.anyPressed = pressedPart != 0;
    o.rightHovered = hoverPart == 2;
    o.rightPressed = pressedPart == 2;
    o.leftHovered = hoverPart == 1;
    o.leftPressed = pressedPart == 1;
    o.handleLength = handleLength;
    o.scale = int(Zorpa::Style::CurrentStyleScale());
    Zorpa::Style::DrawOwnComplexControl(style(), Zorpa::Style::CC_DualSlider, &o, &p, this);
}

// ---------------------------------------------------------------- row

void ZorpaDualParamClass::setupUi(QWidget* row)
{
    if (row->objectName().isEmpty())
        row->setObjectName(QStringLiteral("ZorpaDualParamClass"));
    row->resize(275, 51);
    verticalLayout = new QVBoxLayout(row);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    topTextes = new QWidget(row);
    topTextes->setObjectName(QStringLiteral("topTextes"));
    horizontalLayout = new QHBoxLayout(topTextes);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(4);
    horizontalLayout->setContentsMargins(0, 0, 0, 2);
    MinValueText = new QLabel(QStringLiteral("Text1"), topTextes);
    MinValueText->setObjectName(QStringLiteral("MinValueText"));
    horizontalLayout->addWidget(MinValueText);
    MaxValueText = new QLabel(QStringLiteral("Text2"), topTextes);
    MaxValueText->setObjectName(QStringLiteral("MaxValueText"));
    MaxValueText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout->addWidget(MaxValueText);
    verticalLayout->addWidget(topTextes);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("_2"));
    horizontalLayout_2->setSpacing(4);
    QMargins m = horizontalLayout_2->contentsMargins();
    m.setBottom(4);
    horizontalLayout_2->setContentsMargins(m);
    MinValue = new QSpinBox(row);
    MinValue->setObjectName(QStringLiteral("MinValue"));
    horizontalLayout_2->addWidget(MinValue);
    NameText = new QLabel(QStringLiteral("Name"), row);
    NameText->setObjectName(QStringLiteral("NameText"));
    NameText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    NameText->setAlignment(Qt::AlignCenter);
    NameText->setWordWrap(true); // between the two values: a long name takes two lines
    Zorpa::GUI::KeepWrappedLabelHeight(NameText);
    horizontalLayout_2->addWidget(NameText);
    MaxValue = new QSpinBox(row);
    MaxValue->setObjectName(QStringLiteral("MaxValue"));
    horizontalLayout_2->addWidget(MaxValue);
    verticalLayout->addLayout(horizontalLayout_2);
    MinMaxSlider = new ZorpaDualSlider(row);
    MinMaxSlider->setObjectName(QStringLiteral("MinMaxSlider"));
    verticalLayout->addWidget(MinMaxSlider);
}

ZorpaDualParam::ZorpaDualParam(QWidget* parent) : QWidget(parent), ui(std::make_unique<ZorpaDualParamClass>())
{
    ui->setupUi(this);
    ZorpaDualSlider* s = ui->MinMaxSlider;
    // Replaces the slider's default distance of 3, so the two values may be equal until
    // setMinDistance says otherwise.
    s->setMinRealDistance(0);
    s->setUserRange(ui->MinValue->minimum(), ui->MaxValue->maximum());
    s->setRealRange(ui->MinValue->minimum(), ui->MaxValue->maximum());
    // Boxes and slider drive each other. The circle ends because the box slots block the slider
    // while they set it, and the slider's slots return when the box already shows the value.
    connect(ui->MinValue, qOverload<int>(&QSpinBox::valueChanged), this, &ZorpaDualParam::MinValueChanged);
    connect(ui->MaxValue, qOverload<int>(&QSpinBox::valueChanged), this, &ZorpaDualParam::MaxValueChanged);
    connect(s, &ZorpaDualSlider::leftUserValueChanged, this, &ZorpaDualParam::setMinValue);
    connect(s, &ZorpaDualSlider::rightUserValueChanged, this, &ZorpaDualParam::setMaxValue);
    connect(ui->MinValue, &QSpinBox::editingFinished, this, &ZorpaDualParam::emitFinalizedValue);
    connect(ui->MaxValue, &QSpinBox::editingFinished, this, &ZorpaDualParam::emitFinalizedValue);
    connect(s, &ZorpaDualSlider::editingFinished, this, &ZorpaDualParam::emitFinalizedValue);
    connect(&emitTimer, &QTimer::timeout, this, &ZorpaDualParam::emitFinalizedValue);
    // With tracking on, each typed digit would count as a step: on the way to 50 the upper box
    // would report 5, and MaxValueChanged could raise that to its bound in mid-typing.
    ui->MinValue->setKeyboardTracking(false);
    ui->MaxValue->setKeyboardTracking(false);
    fitBoxWidths();
    lastMin = s->leftUser();
    lastMax = s->rightUser();
    emitTimer.setSingleShot(true);
    emitTimer.setInterval(250);
}

ZorpaDualParam::~ZorpaDualParam() = default;

void ZorpaDualParam::fitBoxWidths()
{
    if (!Zorpa::Style::IsModernStyle())
        return;
    // The longer of the two range ends, minus sign included, sets both widths: 0 and 255 give
    // three characters and 8 * 3 + 4 = 28.
    const int n =
        std::max(QString::number(ui->MinValue->minimum()).size(), QString::number(ui->MaxValue->maximum()).size());
    ui->MinValue->setMinimumWidth(8 * n + 4);
    ui->MaxValue->setMinimumWidth(8 * n + 4);
}

// A value too close to the right one is put back to the bound: with 50 on the right and a distance
// of 5, 48 becomes 45. Box and slider are blocked while they are set, so neither reports the
// correction as a new step.
void ZorpaDualParam::MinValueChanged(int v)
{
    ZorpaDualSlider* s = ui->MinMaxSlider;
    const int bound = s->rightUser() - minDistance;
    if (v > bound) {
        Blocked b(ui->MinValue);
        ui->MinValue->setValue(bound);
        v = bound;
    }
    {
        Blocked b(s);
        s->setLeftUserValue(v);
    }
    if (!signalsBlocked()) {
        emitTimer.start();
        emit valueChanged(s->leftUser(), s->rightUser());
    }
}

void ZorpaDualParam::MaxValueChanged(int v)
{
    ZorpaDualSlider* s = ui->MinMaxSlider;
    const int bound = s->leftUser() + minDistance;
    if (v < bound) {
        Blocked b(ui->MaxValue);
        ui->MaxValue->setValue(bound);
        v = bound;
    }
    {
        Blocked b(s);
        s->setRightUserValue(v);
    }
    if (!signalsBlocked()) {
        emitTimer.start();
        emit valueChanged(s->leftUser(), s->rightUser());
    }
}

void ZorpaDualParam::setMinValue(int v)
{
    if (v == ui->MinValue->value())
        return;
    ui->MinValue->setValue(v);
    if (!signalsBlocked()) {
        emitTimer.start();
        emit valueChanged(ui->MinMaxSlider->leftUser(), ui->MinMaxSlider->rightUser());
    }
    // The part is 0 outside a mouse press, so changes made by code do not take the keyboard focus.
    // For a dragged band the lower box gets it unless the upper one already has it.
    const int part = ui->MinMaxSlider->pressedPartNow();
    if (isVisible() && isEnabled() && !ui->MinValue->hasFocus() &&
        (part == 1 || (part == 3 && !ui->MaxValue->hasFocus()))) {
        ui->MinValue->setFocus(Qt::OtherFocusReason);
        ui->MinValue->selectAll();
    }
}

void ZorpaDualParam::setMaxValue(int v)
{
    if (v == ui->MaxValue->value())
        return;
    ui->MaxValue->setValue(v);
    if (!signalsBlocked()) {
        emitTimer.start();
        emit valueChanged(ui->MinMaxSlider->leftUser(), ui->MinMaxSlider->rightUser());
    }
    if (isVisible() && isEnabled() && !ui->MaxValue->hasFocus() && ui->MinMaxSlider->pressedPartNow() == 2) {
        ui->MaxValue->setFocus(Qt::OtherFocusReason);
        ui->MaxValue->selectAll();
    }
}

// The timer, both boxes and the slider end up here, so stopping the timer and comparing with the
// last pair keep one change from being announced twice. While the row is blocked the last pair
// stays as it was, and a later call can still announce the change.
void ZorpaDualParam::emitFinalizedValue()
{
    if (signalsBlocked())
        return;
    emitTimer.stop();
    const int a = ui->MinMaxSlider->leftUser(), b = ui->MinMaxSlider->rightUser();
    if (a == lastMin && b == lastMax)
        return;
    lastMin = a;
    lastMax = b;
    emit finalizedValue(a, b);
}

void ZorpaDualParam::setValues(int a, int b)
{
    ZorpaDualSlider* s = ui->MinMaxSlider;
    if (a == s->leftUser() && b == s->rightUser())
        return;
    {
        Blocked b1(ui->MinValue), b2(ui->MaxValue), b3(s);
        ui->MinValue->setValue(a);
        ui->MaxValue->setValue(b);
        s->setUserValues(a, b);
    }
    // Recorded as settled: for a pair within the ranges, a timer still running from an earlier
    // step finds nothing new to announce.
    lastMin = a;
    lastMax = b;
    if (!signalsBlocked())
        emit valueChanged(s->leftUser(), s->rightUser());
}

// Compares in user steps, so a pair that would show the same numbers is not stored: with 0 to 100
// over 0 to 1, 0.254 and 0.251 are both step 25. Otherwise the slider gets the unrounded values,
// which realValues returns.
void ZorpaDualParam::setRealValues(double left, double right)
{
    ZorpaDualSlider* s = ui->MinMaxSlider;
    const int a = s->realToUser(left), b = s->realToUser(right);
    if (a == s->leftUser() && b == s->rightUser())
        return;
    {
        Blocked b1(ui->MinValue), b2(ui->MaxValue), b3(s);
        ui->MinValue->setValue(a);
        ui->MaxValue->setValue(b);
        s->setRealValues(left, right);
    }
    lastMin = a;
    lastMax = b;
    if (!signalsBlocked())
        emit valueChanged(s->leftUser(), s->rightUser());
}

std::pair<double, double> ZorpaDualParam::realValues() const
{
    return {ui->MinMaxSlider->leftReal, ui->MinMaxSlider->rightReal};
}

void ZorpaDualParam::setColors(const std::vector<QColor>& colors) { ui->MinMaxSlider->colors = colors; }

// A difference of two mapped points, so an offset in realMin cancels out: 5 steps of a 0 to 100
// range over real values 10 to 20 give 10.5 - 10 = 0.5.
double ZorpaDualParam::realDistanceFor(int d) const
{
    if (d < 1)
        return 0.0;
    const int min = ui->MinValue->minimum();
    return ui->MinMaxSlider->userToReal(min + d) - ui->MinMaxSlider->userToReal(min);
}

void ZorpaDualParam::setRange(int min, int max, double realMin, double realMax)
{
    ZorpaDualSlider* s = ui->MinMaxSlider;
    {
        Blocked b1(ui->MinValue), b2(ui->MaxValue), b3(s);
        // Each box leaves room for the other: 0 to 100 with a distance of 5 allows 0 to 95 here
        // and 5 to 100 in the upper box.
        ui->MinValue->setRange(min, max - minDistance);
        ui->MaxValue->setRange(min + minDistance, max);
        s->setUserRange(min, max);
    }
    fitBoxWidths();
    {
        Blocked b3(s);
        // Two zeros ask for real values equal to the user values.
        if (realMin == 0 && realMax == 0)
            s->setRealRange(min, max);
        else
            s->setRealRange(realMin, realMax);
        // Both new ranges must be in place by now, as userToReal depends on them and the same
        // steps can mean another real distance.
        s->setMinRealDistance(minDistance == 0 ? 0.0 : s->userToReal(min + minDistance) - s->userToReal(min));
    }
    {
        // The boxes show what the slider holds under the new ranges.
        Blocked b1(ui->MinValue), b2(ui->MaxValue);
        ui->MinValue->setValue(s->leftUser());
        ui->MaxValue->setValue(s->rightUser());
    }
    // A pair that differs from the current one, so the next emitFinalizedValue announces the
    // values even if they did not change.
    lastMin = s->leftUser() - 1;
    lastMax = s->rightUser() + 1;
}

void ZorpaDualParam::setMinDistance(int d)
{
    if (d == minDistance || d >= ui->MaxValue->maximum() - ui->MinValue->minimum())
        return;
    minDistance = d;
    // The slider is not blocked here: if the handles have to move apart, its signals carry the new
    // values to the boxes and out of the row.
    ui->MinMaxSlider->setMinRealDistance(realDistanceFor(d));
}

void ZorpaDualParam::setSuffix(const QString& suffix)
{
    ui->MinValue->setSuffix(suffix);
    ui->MaxValue->setSuffix(suffix);
}

QString ZorpaDualParam::text() const { return ui->NameText->text(); }

void ZorpaDualParam::setText(const QString& s)
{
    ui->topTextes->hide();
    ui->MinValueText->clear();
    ui->MaxValueText->clear();
    ui->NameText->setText(s);
    Zorpa::GUI::FitWrappedLabelHeight(ui->NameText);
}
