// Shift pad, angle dial and their rows: see ZorpaShiftAngle.h.
#include "gui/ZorpaShiftAngle.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace Zorpa::GUI {

namespace {
// Half away from zero.
int RoundAway(double v) { return int(v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5)); }

// Restores the earlier state instead of simply unblocking, so guards can nest. The rows below use
// it to write one control from another without the change coming back as a signal.
struct Blocked
{
    explicit Blocked(QObject* o) : object(o), was(o->blockSignals(true)) {}
    ~Blocked() { object->blockSignals(was); }
    QObject* object;
    bool was;
};

// The steps a spin box allows, as QAbstractSpinBox::stepEnabled (protected)
// answers them: none when read-only, both when wrapping, else by the value.
QAbstractSpinBox::StepEnabled StepsOf(const QSpinBox* box)
{
    if (box->isReadOnly())
        return QAbstractSpinBox::StepNone;
    // The angle row's box wraps, so a step up remains possible when it already stands at its
    // maximum.
    if (box->wrapping())
        return QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    QAbstractSpinBox::StepEnabled steps = QAbstractSpinBox::StepNone;
    if (box->value() < box->maximum())
        steps |= QAbstractSpinBox::StepUpEnabled;
    if (box->value() > box->minimum())
        steps |= QAbstractSpinBox::StepDownEnabled;
    return steps;
}
} // namespace

// The width that drawing and hit testing both leave to the frame. They have to use the same
// number, or the marker would not appear under the pointer.
int PickerBorder(const QFrame* f)
{
    if (f->frameStyle() == 0)
        return 0;
    if (f->frameStyle() == 2)
        return f->lineWidth();
    return f->frameWidth();
}

// ---------------------------------------------------------------- pad

ZorpaShift::ZorpaShift(QWidget* parent) : QFrame(parent) { setCursor(Qt::PointingHandCursor); }

// At scale 1 this is 3, which makes the marker 2 * 3 + 1 = 7 pixels wide and the pad's size hint
// 84 by 70.
int ZorpaShift::markerHalf() const { return qRound(3 * Style::CurrentStyleScale()); }

QSize ZorpaShift::sizeHint() const
{
    const int c = 2 * markerHalf() + 1;
    return QSize(qRound(12.0 * c), qRound(10.0 * c));
}

// Turns a pixel into a point from -1 to 1 on both axes, with y growing upwards. The marker's half
// width is kept free at the edges, so the whole marker fits even at the extremes.
QPointF ZorpaShift::pointAtPixel(QPoint pos) const
{
    const int b = PickerBorder(this), o = b + markerHalf();
    const int W = width() - 1, H = height() - 1;
    const int fx = W - o, fy = H - o, cx = W / 2, cy = H / 2;
    // Each side of the centre has its own length, since an even width cannot be halved evenly: 100
    // pixels without a frame, at scale 1, give 46 to the left and 47 to the right. The lower limit
    // of 1 prevents a division by zero on a tiny pad.
    const int hx = std::max(1, pos.x() < cx ? cx - o : fx - cx);
    const int hy = std::max(1, pos.y() < cy ? cy - o : fy - cy);
    // A drag may leave the widget while the button is held; such positions stop at the edge.
    const double px = std::clamp(double(pos.x() - cx) / hx, -1.0, 1.0);
    const double py = std::clamp(-double(pos.y() - cy) / hy, -1.0, 1.0);
    return QPointF(px, py);
}

QPoint ZorpaShift::pixelOfPoint(QPointF pt) const
{
    const int b = PickerBorder(this), o = b + markerHalf();
    const int W = width() - 1, H = height() - 1;
    const int fx = W - o, fy = H - o, cx = W / 2, cy = H / 2;
    const double vx = std::clamp(pt.x(), -1.0, 1.0);
    // The sign is turned because pixels count downwards while the point's y counts upwards.
    const double vy = std::clamp(-pt.y(), -1.0, 1.0);
    const int hx = std::max(1, vx < 0.5 ? cx - o : fx - cx);
    const int hy = std::max(1, vy < 0.5 ? cy - o : fy - cy);
    // Rounding half away from zero treats offsets on both sides of the centre alike.
    return QPoint(cx + RoundAway(hx * vx), cy + RoundAway(hy * vy));
}

// The shared path of mouse and setPoint(). A point that has not really moved causes neither a
// signal nor a repaint. Since update() is a plain call, a pad whose signals are blocked still
// redraws.
void ZorpaShift::store(QPointF pt)
{
    if (std::fabs(pt.x() - pt_.x()) <= 1e-12 && std::fabs(pt.y() - pt_.y()) <= 1e-12)
        return;
    pt_ = pt;
    emit valueChanged(pt_);
    update();
}

// Clamps to the pad's range and, unlike releasing the mouse, never sends finalizedValue.
void ZorpaShift::setPoint(QPointF pt) { store(QPointF(std::clamp(pt.x(), -1.0, 1.0), std::clamp(pt.y(), -1.0, 1.0))); }

void ZorpaShift::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        store(pointAtPixel(e->localPos().toPoint()));
}

void ZorpaShift::mouseMoveEvent(QMouseEvent* e)
{
    // A move event carries no button of its own, so the set of held buttons is tested here, not
    // button() as in the press and release handlers.
    if (e->buttons() & Qt::LeftButton)
        store(pointAtPixel(e->localPos().toPoint()));
}

void ZorpaShift::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // The release position is stored first, so finalizedValue carries the last point. It is sent
    // even when the point did not change.
    store(pointAtPixel(e->localPos().toPoint()));
    emit finalizedValue(pt_);
}

void ZorpaShift::paintEvent(QPaintEvent* e)
{
    if (frameStyle() != 0)
        QFrame::paintEvent(e);
    QPainter p(this);
    p.setOpacity(isEnabled() ? 1.0 : 0.5);
    const int b = PickerBorder(this), m = markerHalf();
    const int W = width() - 1, H = height() - 1;
    const QRect field(QPoint(b, b), QPoint(W - b, H - b));
    // Without room for the marker there is nothing sensible to draw beyond the frame.
    if (field.width() < 2 * m + 1 || field.height() < 2 * m + 1)
        return;
    p.fillRect(field, Qt::darkGray);
    const QRect inner(QPoint(b + m, b + m), QPoint(W - b - m, H - b - m));
    p.setPen(Qt::lightGray);
    // drawRect() with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // hence the reduction by one.
    p.drawRect(inner.adjusted(0, 0, -1, -1));
    p.drawLine(inner.left(), inner.center().y(), inner.right(), inner.center().y());
    p.drawLine(inner.center().x(), inner.top(), inner.center().x(), inner.bottom());
    const QPoint c = pixelOfPoint(pt_);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // For the same reason a rectangle of 2 * m gives a marker of 2 * m + 1 pixels, centred on c.
    p.drawRect(QRect(c.x() - m, c.y() - m, 2 * m, 2 * m));
}

// ---------------------------------------------------------------- dial

ZorpaAngle::ZorpaAngle(QWidget* parent) : QFrame(parent) { setCursor(Qt::PointingHandCursor); }

QSize ZorpaAngle::sizeHint() const
{
    // At scale 1 the side is 41 pixels; an odd side has a middle pixel for the hub.
    const int side = 2 * qRound(20 * Style::CurrentStyleScale()) + 1;
    return QSize(side, side);
}

// Two pixels are left free inside the frame on each side, room for the outer disc that
// paintEvent() draws one pixel beyond the radius. radius() uses the same inset.
QPointF ZorpaAngle::centre() const
{
    const int b = PickerBorder(this);
    const double w = width() - 2 * b - 4, h = height() - 2 * b - 4;
    return QPointF(w / 2 + b + 2, h / 2 + b + 2);
}

double ZorpaAngle::radius() const
{
    const int b = PickerBorder(this);
    const double w = width() - 2 * b - 4, h = height() - 2 * b - 4;
    // A dial smaller than its border and inset gets radius 0, not a negative one.
    return std::max(std::min(w, h), 0.0) / 2;
}

// Brings an angle into minimum to minimum + period, both ends included. With -180 and a period of
// 360, 190 becomes -170, while -180 and 180 both stay as they are. The period has to be positive
// for the loops to end.
int ZorpaAngle::wrap(int a) const
{
    const int P = period();
    // Bounded loops: far-away values are brought near first.
    if (a < minimum - 4 * P || a > minimum + 5 * P)
        a = minimum + ((a - minimum) % P + P) % P;
    while (a < minimum)
        a += P;
    while (a > minimum + P)
        a -= P;
    return a;
}

int ZorpaAngle::angleAt(QPoint pos) const
{
    const QPointF c = centre();
    // The y difference is negated because pixels count downwards. Zero therefore points right and
    // 90 up, counter-clockwise; a clockwise dial turns the sign, so up becomes -90.
    int deg = RoundAway(std::atan2(-(pos.y() - c.y()), pos.x() - c.x()) * 180.0 / M_PI);
    if (clockwise)
        deg = -deg;
    return wrap(deg);
}

// Knows nothing of the clockwise setting: a caller has to turn the sign first, as paintEvent()
// does.
QPointF ZorpaAngle::pointAt(int angle) const
{
    const double a = angle * M_PI / 180.0;
    const QPointF c = centre();
    const double r = radius();
    return QPointF(std::cos(a) * r + c.x(), -std::sin(a) * r + c.y());
}

// Integer division cuts towards zero, so with Shift 47 becomes 45 and -47 becomes -45; with Ctrl
// 47 becomes 40. Shift wins when both are held.
void ZorpaAngle::setUserAngle(int a, Qt::KeyboardModifiers mods)
{
    if (mods & Qt::ShiftModifier)
        a = (a / 5) * 5;
    else if (mods & Qt::ControlModifier)
        a = (a / 10) * 10;
    a = wrap(a);
    if (a == value_)
        return;
    value_ = a;
    emit valueChanged(a);
    update();
}

// Takes an angle from code, wrapped but without the snapping that keys bring to the mouse. It
// emits valueChanged, so a caller that wants silence has to block the dial.
void ZorpaAngle::setValue(int v)
{
    v = wrap(v);
    if (v == value_)
        return;
    value_ = v;
    emit valueChanged(v);
    update();
}

void ZorpaAngle::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        setUserAngle(angleAt(e->localPos().toPoint()), e->modifiers());
}

void ZorpaAngle::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton)
        setUserAngle(angleAt(e->localPos().toPoint()), e->modifiers());
}

void ZorpaAngle::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // The keys held at the release count, so letting go of Shift just before the button can still
    // change the angle.
    setUserAngle(angleAt(e->localPos().toPoint()), e->modifiers());
    emit finalizedValue(value_);
}

void ZorpaAngle::paintEvent(QPaintEvent* e)
{
    if (frameStyle() != 0)
        QFrame::paintEvent(e);
    const int b = PickerBorder(this);
    const double W = width() - 2 * b - 4, H = height() - 2 * b - 4;
    // Also protects the division by W further down.
    if (W <= 0 || H <= 0)
        return;
    QPainter p(this);
    p.setOpacity(isEnabled() ? 1.0 : 0.5);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor C = palette().color(QPalette::Current, QPalette::WindowText);
    const QPointF c = centre();
    const double r = radius();
    if (Style::IsModernDarkShadowStyle()) {
        const QColor back = Style::StyleColor(Style::WindowBase, palette().color(QPalette::Base));
        p.setPen(palette().color(QPalette::Mid));
        p.setBrush(back);
        p.drawEllipse(c, r + 1, r + 1);
        const QString name = QApplication::style()->objectName();
        const double G = name == QLatin1String("ModernLightShadow") ? 0.08
                         : name == QLatin1String("ModernMidShadow") ? 0.1
                                                                    : 0.3;
        // The gradient is centred in the upper right corner and reaches W pixels. On a square dial
        // K is 0.5, so the shadow keeps its full strength up to half that distance, then weakens
        // at 0.6 and 0.9 and ends at 1.
        const double K = r / W, L = 1 - K;
        QRadialGradient g(QPointF(width() - b - 2, b + 3), W);
        auto black = [](double a) { return QColor(0, 0, 0, int(std::lround(255 * a))); };
        g.setColorAt(0, black(G));
        g.setColorAt(std::clamp(K, 0.0, 1.0), black(G));
        g.setColorAt(std::clamp(K + 0.2 * L, 0.0, 1.0), black(0.9 * G));
        g.setColorAt(std::clamp(K + 0.8 * L, 0.0, 1.0), black(0.1 * G));
        g.setColorAt(1, black(0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r + 1, r + 1);
        p.setBrush(back);
        // This smaller disc covers the middle of the gradient again, leaving the shadow only as a
        // ring three pixels wide along the rim.
        p.drawEllipse(c, r - 2, r - 2);
    } else {
        p.setPen(palette().color(QPalette::WindowText));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, r, r);
    }
    // pointAt() counts counter-clockwise, so a clockwise value is negated for drawing, the reverse
    // of what angleAt() did on input.
    const int d = clockwise ? -value_ : value_;
    p.setPen(QPen(C, 1.2));
    // In half-turn mode an angle and its opposite stand for the same line, so a whole diameter is
    // drawn instead of one hand.
    if (halfTurn)
        p.drawLine(pointAt(d), pointAt(d + 180));
    else
        p.drawLine(c, pointAt(d));
    const double dot = 2 * Style::CurrentStyleScale();
    p.setPen(Qt::NoPen);
    p.setBrush(C);
    p.drawEllipse(c, dot, dot);
}

// ---------------------------------------------------------------- shift row

void ZorpaShiftParamClass::setupUi(QFrame* row)
{
    if (row->objectName().isEmpty())
        row->setObjectName(QStringLiteral("ZorpaShiftParamClass"));
    row->resize(220, 100);
    horizontalLayout = new QHBoxLayout(row);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    vintageShiftFrame = new ZorpaShift(row);
    vintageShiftFrame->setObjectName(QStringLiteral("vintageShiftFrame"));
    vintageShiftFrame->setFrameShape(QFrame::Box);
    horizontalLayout->addWidget(vintageShiftFrame);
    frame = new QFrame(row);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    verticalLayout_8 = new QVBoxLayout(frame);
    verticalLayout_8->setObjectName(QStringLiteral("verticalLayout_8"));
    verticalLayout_8->setSpacing(2);
    verticalLayout_8->setContentsMargins(0, 5, 0, 0);
    // The stretching spacer above pushes both captions and boxes to the bottom of the column.
    verticalLayout_8->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    label = new QLabel(QStringLiteral("X:"), frame);
    label->setObjectName(QStringLiteral("label"));
    label->setMargin(3);
    verticalLayout_8->addWidget(label);
    vintageShift_X = new QDoubleSpinBox(frame);
    vintageShift_X->setObjectName(QStringLiteral("vintageShift_X"));
    verticalLayout_8->addWidget(vintageShift_X);
    label_2 = new QLabel(QStringLiteral("Y:"), frame);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setMargin(3);
    verticalLayout_8->addWidget(label_2);
    vintageShift_Y = new QDoubleSpinBox(frame);
    vintageShift_Y->setObjectName(QStringLiteral("vintageShift_Y"));
    verticalLayout_8->addWidget(vintageShift_Y);
    for (QDoubleSpinBox* box : {vintageShift_X, vintageShift_Y}) {
        box->setDecimals(3);
        box->setRange(-1, 1);
        box->setSingleStep(0.001);
    }
    horizontalLayout->addWidget(frame);
}

ZorpaShiftParam::ZorpaShiftParam(QWidget* parent) : QFrame(parent), ui(std::make_unique<ZorpaShiftParamClass>())
{
    ui->setupUi(this);
    // These settings replace the ones from setupUi(): the row starts with two decimals and a step
    // of 0.01.
    for (QDoubleSpinBox* box : {ui->vintageShift_X, ui->vintageShift_Y}) {
        box->setRange(-1, 1);
        box->setDecimals(2);
        box->setSingleStep(0.01);
    }
    connect(ui->vintageShift_X, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &ZorpaShiftParam::my_boxesChanged);
    connect(ui->vintageShift_Y, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &ZorpaShiftParam::my_boxesChanged);
    // While the pad is dragged its valueChanged keeps the boxes up to date, so by the time
    // finalizedValue arrives they already hold the final numbers.
    connect(ui->vintageShiftFrame, &ZorpaShift::finalizedValue, this, &ZorpaShiftParam::my_finalizedValue);
    connect(ui->vintageShiftFrame, &ZorpaShift::valueChanged, this, &ZorpaShiftParam::my_padMoved);
    if (Style::IsModernStyle()) {
        Style::SetMinimumWidthFromMetric(ui->frame, this, Style::PM_ParamEditMinWidth);
        ui->vintageShift_X->setAlignment(Qt::AlignCenter);
        ui->vintageShift_Y->setAlignment(Qt::AlignCenter);
    }
}

ZorpaShiftParam::~ZorpaShiftParam() = default;

// The factor between the pad's range of -1 to 1 and the units of the boxes. The X box can answer
// for both, because setRange() gives them the same limits.
double ZorpaShiftParam::scaleMax() const
{
    const double s = ui->vintageShift_X->maximum();
    // A zero maximum would make every point infinite: the pad then shows
    // the centre.
    return s != 0 ? s : 1.0;
}

QPointF ZorpaShiftParam::values() const { return QPointF(ui->vintageShift_X->value(), ui->vintageShift_Y->value()); }

void ZorpaShiftParam::my_boxesChanged()
{
    // With a maximum of 50, a 25 in the X box puts the pad at 0.5.
    const double s = scaleMax();
    {
        // A pad free to signal would come back through my_padMoved() and write the boxes again.
        Blocked b(ui->vintageShiftFrame);
        ui->vintageShiftFrame->setPoint(QPointF(ui->vintageShift_X->value() / s, ui->vintageShift_Y->value() / s));
    }
    emit valueChanged(values());
    // A change in a box counts as settled at once, so both signals go out for each step or
    // accepted number.
    emit finalizedValue(values());
}

void ZorpaShiftParam::my_padMoved(QPointF pt)
{
    const double s = scaleMax();
    Blocked bx(ui->vintageShift_X), by(ui->vintageShift_Y);
    ui->vintageShift_X->setValue(s * pt.x());
    ui->vintageShift_Y->setValue(s * pt.y());
    // The values are read back from the boxes, so listeners receive them rounded to the shown
    // decimals: 0.333 on the pad is reported as 0.33 with two decimals. The pad keeps its finer
    // point.
    emit valueChanged(values());
}

void ZorpaShiftParam::my_finalizedValue() { emit finalizedValue(values()); }

// Expects the units of the boxes, not of the pad. All three controls are blocked, so setting a
// value from code sends neither signal of the row.
void ZorpaShiftParam::setValue(QPointF pt)
{
    const double s = scaleMax();
    Blocked bx(ui->vintageShift_X), by(ui->vintageShift_Y), bp(ui->vintageShiftFrame);
    ui->vintageShift_X->setValue(pt.x());
    ui->vintageShift_Y->setValue(pt.y());
    ui->vintageShiftFrame->setPoint(pt / s);
}

void ZorpaShiftParam::setRange(double max, int decimals)
{
    // The sign is dropped and at most six decimals are kept: -3 gives 3 decimals with a step of
    // 0.001, and 9 gives 6.
    const int d = std::clamp(std::abs(decimals), 0, 6);
    for (QDoubleSpinBox* box : {ui->vintageShift_X, ui->vintageShift_Y}) {
        // The boxes are not blocked here, so a value cut off by a narrower range goes through
        // my_boxesChanged() and is reported as changed and settled.
        box->setRange(-max, max);
        box->setDecimals(d);
        box->setSingleStep(std::pow(10.0, -d));
    }
}

QSize ZorpaShiftParam::sizeHint() const
{
    const QSize pad = ui->vintageShiftFrame->sizeHint();
    return QSize(ui->vintageShift_X->sizeHint().width() + pad.width(), pad.height());
}

// ---------------------------------------------------------------- angle row

void ZorpaAngleParamClass::setupUi(QFrame* row)
{
    if (row->objectName().isEmpty())
        row->setObjectName(QStringLiteral("ZorpaAngleParamClass"));
    row->resize(201, 41);
    horizontalLayout = new QHBoxLayout(row);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    labelAngle = new QLabel(QStringLiteral("Angle"), row);
    labelAngle->setObjectName(QStringLiteral("labelAngle"));
    horizontalLayout_2->addWidget(labelAngle);
    label = new QLabel(QStringLiteral(", \u00B0"), row);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout_2->addWidget(label);
    // Takes the spare width, so the dial stays next to the box however short the caption is.
    horizontalLayout_2->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    zorAngle = new ZorpaAngle(row);
    zorAngle->setObjectName(QStringLiteral("zorAngle"));
    zorAngle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    zorAngle->setMinimumSize(39, 39);
    horizontalLayout_2->addWidget(zorAngle);
    horizontalLayout_2->addItem(new QSpacerItem(12, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout->addLayout(horizontalLayout_2);
    spinBox = new QSpinBox(row);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    // Stepping up from the maximum continues at the minimum, as befits an angle.
    spinBox->setWrapping(true);
    spinBox->setRange(-180, 180);
    horizontalLayout->addWidget(spinBox);
}

ZorpaAngleParam::ZorpaAngleParam(QWidget* parent) : QFrame(parent), ui(std::make_unique<ZorpaAngleParamClass>())
{
    ui->setupUi(this);
    settleTimer.setSingleShot(true);
    settleTimer.setInterval(500);
    connect(ui->spinBox, &QSpinBox::editingFinished, this, [this] { my_finalizedValue(ui->spinBox->value()); });
    // Box and dial share my_stepped(), which uses sender() to tell them apart and update the other
    // one. The settled value comes from the end of an edit, a release on the dial or the timer.
    connect(ui->spinBox, qOverload<int>(&QSpinBox::valueChanged), this, &ZorpaAngleParam::my_stepped);
    connect(ui->zorAngle, &ZorpaAngle::finalizedValue, this, [this](int v) { my_finalizedValue(v); });
    connect(ui->zorAngle, &ZorpaAngle::valueChanged, this, &ZorpaAngleParam::my_stepped);
    connect(&settleTimer, &QTimer::timeout, this, [this] { my_finalizedValue(); });
    // A filter on the application sees events before the box does, which lets eventFilter() take
    // over the wheel. It is also called for the other widgets' events, so it must sort them out
    // quickly.
    qApp->installEventFilter(this);
    ui->label->clear();
    ui->spinBox->setSuffix(QStringLiteral(" \u00B0"));
    Style::SetMinimumWidthFromMetric(ui->spinBox, this, Style::PM_ParamEditMinWidth);
    // The box takes its limits from the dial, so both accept the same angles.
    ui->spinBox->setRange(ui->zorAngle->minimum, ui->zorAngle->minimum + ui->zorAngle->period());
    ui->spinBox->setValue(ui->zorAngle->value());
    lastValue = ui->zorAngle->value();
}

// Taken off while the form that eventFilter() reads still exists.
ZorpaAngleParam::~ZorpaAngleParam() { qApp->removeEventFilter(this); }

QString ZorpaAngleParam::text() const { return ui->labelAngle->text(); }

void ZorpaAngleParam::setText(const QString& t) { ui->labelAngle->setText(t); }

// The target is blocked, since its valueChanged would otherwise enter my_stepped() again with the
// roles exchanged.
void ZorpaAngleParam::copyToOther(int val, bool fromBox)
{
    if (fromBox) {
        Blocked b(ui->zorAngle);
        ui->zorAngle->setValue(val);
    } else {
        Blocked b(ui->spinBox);
        ui->spinBox->setValue(val);
    }
}

void ZorpaAngleParam::my_stepped(int val)
{
    copyToOther(val, sender() == ui->spinBox);
    // Each step starts the wait afresh, so a run of steps is reported as settled once, 500 ms
    // after the last one.
    settleTimer.start();
    emit valueChanged(val);
}

void ZorpaAngleParam::my_finalizedValue(int val)
{
    // 9999 is a marker for no given angle: the box's value is used, and since each step has
    // already been copied across, nothing needs copying here.
    if (val == 9999)
        val = ui->spinBox->value();
    else
        copyToOther(val, sender() == ui->spinBox || sender() == nullptr);
    settleTimer.stop();
    // The end of an edit, a release and the timer can all follow one change. Only the first to
    // bring a new angle is reported.
    if (val != lastValue) {
        lastValue = val;
        emit finalizedValue(val);
    }
}

void ZorpaAngleParam::setValue(int val)
{
    {
        Blocked b(ui->zorAngle);
        // The dial goes first because it wraps, whereas setValue() on the box would clamp: over
        // -180 to 180, 190 becomes -170 on the dial, and the box then copies that.
        ui->zorAngle->setValue(val);
    }
    {
        Blocked b(ui->spinBox);
        ui->spinBox->setValue(ui->zorAngle->value());
    }
    // An angle set by the program counts as settled, so a timer still running from an earlier step
    // does not report it.
    lastValue = ui->zorAngle->value();
}

void ZorpaAngleParam::setMinimum(int m)
{
    // Read before the limits change, because the box clamps to its new range. With a period of
    // 360, moving the minimum from -180 to 0 clamps -90 to 0 in the box, but the kept -90 is
    // wrapped to 270 afterwards.
    const int kept = ui->spinBox->value();
    {
        Blocked b(ui->spinBox);
        ui->spinBox->setRange(m, m + ui->zorAngle->period());
    }
    ui->zorAngle->minimum = m;
    setValue(kept);
}

void ZorpaAngleParam::setHalfTurn(bool on)
{
    ui->zorAngle->halfTurn = on;
    // Kept for the same reason as in setMinimum(), and put back only after the dial has its new
    // minimum, which wrap() needs.
    const int kept = ui->spinBox->value();
    {
        Blocked b(ui->spinBox);
        ui->spinBox->setRange(on ? 0 : -180, on ? 180 : 180);
    }
    ui->zorAngle->minimum = on ? 0 : -180;
    setValue(kept);
}

void ZorpaAngleParam::setClockwise(bool on) { ui->zorAngle->clockwise = on; }

bool ZorpaAngleParam::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched == ui->spinBox) {
        auto* we = static_cast<QWheelEvent*>(event);
        // A usual wheel notch is 120 units, so 240 makes two steps; with Ctrl held they become 20,
        // with Shift 10.
        int steps = we->angleDelta().y() / 120;
        const auto enabled = StepsOf(ui->spinBox);
        // The box is asked first whether it may move in that direction, which also leaves a
        // read-only box unchanged.
        const bool can = steps < 1 ? bool(enabled & QAbstractSpinBox::StepDownEnabled)
                                   : bool(enabled & QAbstractSpinBox::StepUpEnabled);
        if (can) {
            if (we->modifiers() & Qt::ControlModifier)
                steps *= 10;
            else if (we->modifiers() & Qt::ShiftModifier)
                steps *= 5;
            ui->spinBox->stepBy(steps);
        }
        // The event is used up even when no step was possible. The box therefore does not step a
        // second time by itself, and the wheel does not pass on to a scrolling parent.
        event->accept();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace Zorpa::GUI
