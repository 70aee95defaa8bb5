/*
 * Paints four mouse-driven colour controls and turns mouse positions into their float values.
 * Painting and picking use inverse formulas, so a change to one side of such a pair has to be made
 * in the other as well. The values travel as text too: valueText joins them with semicolons, and
 * setValueText reads them back through ReadParts, which fills gaps with defaults. Setters emit
 * changed when something differs, while a drag repaints as it goes and emits changed on release.
 * GrayMixer and HueSaturationWidget hold the signal back with pressed_ and pendingChange_;
 * ColorShifter and MatrixMixer write their fields directly during a drag.
 */
#include "gui/ColorMixers.h"

#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace Zorpa::GUI {

namespace {

double Scale() { return Style::CurrentStyleScale(); }
// Nearest integer, halves up.
int Round(double v) { return int(std::floor(v + 0.5)); }

// Drops whole turns, so 1.25 gives 0.25 and -0.25 gives 0.75; a full turn of 1 comes back as 0,
// and infinities and NaN become 0.
float Wrap(float v)
{
    if (!std::isfinite(v))
        return 0.0f;
    v = v - std::floor(v);
    return v;
}

// The parts of a value text as numbers: parts beyond the text's end and
// parts that are not finite numbers keep the given defaults; text that is
// no number at all reads as 0.
template <size_t N>
std::array<double, N> ReadParts(const QString& text, const std::array<double, N>& defaults)
{
    // With the ColorShifter defaults, "1;abc;;nan" reads as 1, 0, 0.45, 0.55, 0.65, 0: the word
    // becomes 0, while the empty part, the nan and the two missing parts keep their defaults.
    std::array<double, N> out = defaults;
    const QStringList parts = text.split(QLatin1Char(';'));
    for (size_t i = 0; i < N && int(i) < parts.size(); ++i) {
        const QString p = parts[int(i)].trimmed();
        if (p.isEmpty())
            continue;
        bool ok = false;
        const double v = p.toDouble(&ok);
        if (ok && std::isfinite(v))
            out[i] = v;
        else if (!ok && !p.contains(QLatin1String("inf"), Qt::CaseInsensitive) &&
                 !p.contains(QLatin1String("nan"), Qt::CaseInsensitive))
            out[i] = 0.0;
    }
    return out;
}

// Six significant digits: 0.12345678 is written as 0.123457. Reading a widget's own text back can
// therefore differ slightly from the stored float and count as a change in the setters, which
// compare exactly.
QString G6(double v) { return QString::number(v, 'g', 6); }

// One channel of the HSL conversion, with p the lowest and q the highest channel level and t the
// hue in turns, shifted by a third for red and blue. Only one turn is corrected in either
// direction, enough for a wrapped hue plus or minus a third. With p = 0, q = 1 and t = 1/12 the
// rising ramp gives 0.5.
double HueToRgb(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

} // namespace

// Hue is in turns and may lie outside 0..1, as it is wrapped below. Hue 0, saturation 1, lightness
// 0.5 give q = 1 and p = 0, hence pure red. Lightness has to be within 0..1, because the gray
// branch passes its level on without clamping.
QColor HslColor(double hue, double saturation, double lightness)
{
    if (saturation <= 0) {
        const int g = Round(255.0 * lightness);
        return QColor(g, g, g);
    }
    saturation = std::min(saturation, 1.0);
    hue = Wrap(float(hue));
    const double q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double p = 2 * lightness - q;
    auto c = [](double v) { return std::clamp(Round(v * 255.0), 0, 255); };
    return QColor(c(HueToRgb(p, q, hue + 1.0 / 3)), c(HueToRgb(p, q, hue)), c(HueToRgb(p, q, hue - 1.0 / 3)));
}

// ---- ColorShifter ----

ColorShifter::ColorShifter(QWidget* parent) : QWidget(parent) { Layout(); }

// Measures the other three borders as distances from lb round the hue circle, so a range may cross
// 0: 0.9, 0.0, 0.1, 0.2 become 0.1, 0.2, 0.3 and pass. Neighbours must be more than 0.02 apart;
// the gap from rb round to lb has no minimum.
bool ColorShifter::bordersInOrder(float lb, float lm, float rm, float rb)
{
    const float g = Wrap(lm - lb), k = Wrap(rm - lb), l = Wrap(rb - lb);
    return g > 0.02f && k > g + 0.02f && l > k + 0.02f;
}

QString ColorShifter::valueText() const
{
    return QStringLiteral("%1;%2;%3;%4;%5;%6")
        .arg(allColors_ ? 1 : 0)
        .arg(G6(lb_), G6(lm_), G6(rm_), G6(rb_), G6(hueDelta_));
}

// The borders are stored as read, without the bordersInOrder test, so resultColor can meet a zero
// distance between lb_ and lm_. The first part is cut to an integer, which makes 0.5 read as off.
void ColorShifter::setValueText(const QString& text)
{
    const auto v = ReadParts<6>(text, {0.0, 0.35, 0.45, 0.55, 0.65, 0.0});
    const bool all = int(v[0]) != 0;
    const float lb = float(v[1]), lm = float(v[2]), rm = float(v[3]), rb = float(v[4]), d = float(v[5]);
    if (all == allColors_ && lb == lb_ && lm == lm_ && rm == rm_ && rb == rb_ && d == hueDelta_)
        return;
    allColors_ = all;
    lb_ = lb, lm_ = lm, rm_ = rm, rb_ = rb, hueDelta_ = d;
    update();
    emit changed();
}

void ColorShifter::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
    emit textChanged(text);
}

QSize ColorShifter::sizeHint() const
{
    // Adds up the rows that Layout hands out. pixelSize() is -1 for a font set in points, and the
    // minimum of 10 covers that case; at scale 1 with a 10 pixel font the height is 10 + 2 + 33 +
    // 6 + 2 = 53.
    const double s = Scale();
    const int p = font().pixelSize();
    return QSize(QWidget::sizeHint().width(),
                 std::max(p, 10) + Round(2 * s) + 3 * Round(11 * s) + Round(6 * s) + Round(2 * s));
}

void ColorShifter::setAllColors(bool on)
{
    if (on == allColors_)
        return;
    allColors_ = on;
    update();
    emit changed();
}

void ColorShifter::setHueDelta(float v)
{
    if (v == hueDelta_)
        return;
    hueDelta_ = v;
    update();
    emit changed();
}

// Takes over the four borders together or not at all. False means unchanged as well as out of
// order, so the four border setters emit changed just for a range that was really stored.
bool ColorShifter::SetRange(float lb, float lm, float rm, float rb)
{
    if ((lb == lb_ && lm == lm_ && rm == rm_ && rb == rb_) || !bordersInOrder(lb, lm, rm, rb))
        return false;
    lb_ = lb, lm_ = lm, rm_ = rm, rb_ = rb;
    update();
    return true;
}

void ColorShifter::setLeftBorder(float v)
{
    if (SetRange(v, lm_, rm_, rb_))
        emit changed();
}
void ColorShifter::setLeftMiddle(float v)
{
    if (SetRange(lb_, v, rm_, rb_))
        emit changed();
}
void ColorShifter::setRightMiddle(float v)
{
    if (SetRange(lb_, lm_, v, rb_))
        emit changed();
}
void ColorShifter::setRightBorder(float v)
{
    if (SetRange(lb_, lm_, rm_, v))
        emit changed();
}

// Splits the height into the rows that painting and hit testing share. At scale 1, with a 10 pixel
// font and height 53, the header is 0..11, the shifted bar 12..22, the reference bar 24..34, the
// band 34..41 and the result bar 41..51. The band overlaps one row of the bar on either side, and
// it takes up whatever height is left over.
void ColorShifter::Layout()
{
    const double s = Scale();
    const int w = width(), h = height();
    const int T = std::max(font().pixelSize(), 10) - 1 + Round(2 * s);
    const int H = Round(11 * s), G = Round(2 * s);
    // A QRect built from two points includes both of them, hence w - 1 as the right end.
    auto rows = [w](int y1, int y2) { return QRect(QPoint(0, y1), QPoint(w - 1, y2)); };
    header_ = rows(0, T);
    shiftedBar_ = rows(T + 1, T + H);
    referenceBar_ = rows(T + H + G, T + 2 * H + G - 1);
    band_ = rows(T + 2 * H + G - 1, h - 1 - H);
    resultBar_ = rows(h - 1 - H, h - 2);
}

void ColorShifter::resizeEvent(QResizeEvent* event)
{
    Layout();
    QWidget::resizeEvent(event);
}

int ColorShifter::X(float hue) const { return band_.left() + Round(double(band_.right() - band_.left()) * hue); }

// The inverse of X. In a band from 0 to 100, pixel 50 gives 0.5, while the right end gives 1,
// which wraps to 0; a band without width gives 0.
float ColorShifter::hueAt(int x) const
{
    const int W = band_.right() - band_.left();
    return W > 0 ? Wrap(float(x - band_.left()) / float(W)) : 0.0f;
}

// The shift for column i of w: it rises from 0 at lb_ to hueDelta_ at lm_, holds until rm_ and
// falls back to 0 at rb_; hues outside stay as they are. With borders 0.2, 0.3, 0.5, 0.7 and a
// delta of 0.2, hue 0.25 is halfway up the rise and becomes 0.35, and hue 0.6 is halfway down and
// becomes 0.7.
QColor ColorShifter::resultColor(int i, int w) const
{
    const float e = float(i) / float(w);
    const float f = Wrap(e - lb_), g = Wrap(lm_ - lb_), k = Wrap(rm_ - lb_), l = Wrap(rb_ - lb_);
    float m = 0.0f;
    if (f <= l) {
        // Dividing by l - k is possible here because f lies above k and not above l, so the two
        // differ.
        if (f > k)
            m = hueDelta_ * (l - f) / (l - k);
        else if (f <= g)
            m = g > 0 ? hueDelta_ * f / g : 0.0f;
        else
            m = hueDelta_;
    }
    return HslColor(Wrap(e + m), 1.0, 0.5);
}

void ColorShifter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    const QColor text = pal.color(QPalette::WindowText);
    const int b = Round(2 * Scale());
    const QRect box(QPoint(header_.left(), header_.top()),
                    QPoint(header_.left() + (header_.bottom() - b - header_.top()) + 1, header_.bottom() - b));
    if (Style::IsModernStyle()) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = header_;
        option.state |= allColors_ ? QStyle::State_On : QStyle::State_Off;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p, this);
    } else {
        p.setPen(text);
        // drawRect with a one pixel pen reaches one pixel past the rectangle's width and height,
        // so outlines are shrunk by one on the right and bottom; the bars below do the same.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        if (allColors_) {
            p.setPen(pal.color(QPalette::Window));
            p.setBrush(text);
            p.drawRect(box.adjusted(1, 1, -2, -2));
            p.setBrush(Qt::NoBrush);
        }
    }
    p.setPen(text);
    p.drawText(QRect(QPoint(box.right() + 1 + 2 * b, header_.top()), header_.bottomRight()),
               Qt::AlignLeft | Qt::AlignVCenter, text_);

    // Computes the colours once in an image one pixel high and as wide as the bar, then stretches
    // it downwards, so the colour function runs once per column instead of once per pixel.
    auto bar = [&p, &text](const QRect& r, const std::function<QColor(int, int)>& colourOf) {
        const int w = r.width();
        if (w <= 0 || r.height() <= 0)
            return;
        QImage row(w, 1, QImage::Format_RGB32);
        for (int i = 0; i < w; ++i)
            row.setPixel(i, 0, colourOf(i, w).rgb());
        p.drawImage(r, row);
        p.setPen(text);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    };
    const float delta = hueDelta_;
    auto shifted = [delta](int i, int w) { return HslColor(Wrap(float(i) / float(w) + delta), 1.0, 0.5); };
    auto reference = [](int i, int w) { return HslColor(float(i) / float(w), 1.0, 0.5); };
    // When the shift applies to the whole circle the borders have no effect, so the band and the
    // result bar are drawn as disabled and the shifted bar alone shows the outcome.
    if (allColors_) {
        p.fillRect(band_, pal.brush(QPalette::Disabled, QPalette::Window));
        p.setPen(pal.color(QPalette::Disabled, QPalette::WindowText));
        p.fillRect(resultBar_, pal.brush(QPalette::Disabled, QPalette::Window));
        p.drawRect(resultBar_.adjusted(0, 0, -1, -1));
        bar(shiftedBar_, shifted);
        bar(referenceBar_, reference);
        return;
    }
    p.fillRect(band_, pal.brush(QPalette::Window));
    bar(shiftedBar_, shifted);
    bar(referenceBar_, reference);
    bar(resultBar_, [this](int i, int w) { return resultColor(i, w); });

    const int y1 = band_.top(), y2 = band_.bottom() - 1;
    // A range whose start lies right of its end crosses hue 0 and is drawn in two pieces: 0.9 to
    // 0.1 fills the band from its left end to X(0.1) and from X(0.9) to its right end.
    auto range = [&](float from, float to, int startOff, int endOff, const QColor& fill) {
        p.setBrush(fill);
        if (from <= to) {
            p.drawRect(QRect(QPoint(X(from) + startOff, y1), QPoint(X(to) + endOff, y2)));
        } else {
            p.drawRect(QRect(QPoint(band_.left(), y1), QPoint(X(to) + endOff, y2)));
            p.drawRect(QRect(QPoint(X(from) + startOff, y1), QPoint(band_.right(), y2)));
        }
    };
    p.setPen(text);
    range(lb_, lm_, 1, -1, Qt::lightGray);
    range(rm_, rb_, 1, -2, Qt::lightGray);
    range(lm_, rm_, 1, -2, Qt::gray);
    // The handles come after the three ranges so that they cover the range edges. The white brush
    // set here also fills the two border triangles further down.
    for (float v : {lm_, rm_}) {
        const int x = X(v);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(QRect(QPoint(x - 2, y1), QPoint(x, y2)));
        p.setPen(Qt::gray);
        p.drawLine(QPoint(x, y1 + 2), QPoint(x, y2));
    }
    // Both legs of a border triangle are hgt - 1 long, which gives a 45 degree slope at any band
    // height; the triangles point away from the range.
    const int hgt = band_.bottom() + 1 - band_.top();
    int x = X(lb_);
    p.setPen(Qt::black);
    p.drawPolygon(
        QPolygon({QPoint(x + 1, band_.top()), QPoint(x + 1, band_.bottom()), QPoint(x - hgt + 2, band_.bottom())}));
    p.setPen(Qt::gray);
    p.drawPolyline(
        QPolygon({QPoint(x, band_.top() + 3), QPoint(x, band_.bottom() - 1), QPoint(x - hgt + 4, band_.bottom() - 1)}));
    x = X(rb_);
    p.setPen(Qt::black);
    p.drawPolygon(
        QPolygon({QPoint(x - 1, band_.top()), QPoint(x - 1, band_.bottom()), QPoint(x + hgt - 2, band_.bottom())}));
    p.setPen(Qt::gray);
    p.drawPolyline(QPolygon(
        {QPoint(x + 1, band_.top() + 3), QPoint(x + hgt - 4, band_.bottom() - 1), QPoint(x + 1, band_.bottom() - 1)}));
}

void ColorShifter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int x = event->pos().x(), y = event->pos().y();
    // A click in the header switches the mode and emits at once, without starting a drag.
    if (y < header_.bottom()) {
        allColors_ = !allColors_;
        update();
        emit changed();
        return;
    }
    lastHue_ = hueAt(x);
    auto inside = [this, x](float from, float to) {
        if (from <= to)
            return X(from) < x && x < X(to);
        return (band_.left() < x && x < X(to)) || (X(from) < x && x < band_.right());
    };
    // The modes run from left to right over the band: odd numbers are the borders, even numbers
    // the ranges between them, and 8 is the pair of bars above. Borders are tested before ranges,
    // since a narrow range would otherwise be hard to resize. Below the bars x alone decides, so
    // the result bar reacts like the band.
    if (y < referenceBar_.bottom())
        dragMode_ = 8;
    else if (std::abs(x - X(lb_) - 2) <= 4)
        dragMode_ = 1;
    else if (std::abs(x - X(rb_) + 2) <= 4)
        dragMode_ = 7;
    else if (std::abs(x - X(lm_)) <= 2)
        dragMode_ = 3;
    else if (std::abs(x - X(rm_)) <= 2)
        dragMode_ = 5;
    else if (inside(lb_, lm_))
        dragMode_ = 2;
    else if (inside(lm_, rm_))
        dragMode_ = 4;
    else if (inside(rm_, rb_))
        dragMode_ = 6;
    else
        dragMode_ = 0;
}

void ColorShifter::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || dragMode_ == 0)
        return;
    const float hue = hueAt(event->pos().x());
    moved_ = true;
    // Near the ends of the band the hue jumps, for instance from 0.99 to 0.01, and delta becomes
    // -0.98. Wrapping the sum cancels the jump: a border at 0.30 moves to 0.32.
    const float delta = hue - lastHue_;
    lastHue_ = hue;
    // Drops a step that would break the order. Modes 1, 3, 5 and 7 set the border to the mouse
    // position and catch up later; modes 2 and 6 add differences, so a dropped step is not made
    // up.
    auto tryRange = [this](float lb, float lm, float rm, float rb) {
        if (bordersInOrder(lb, lm, rm, rb))
            lb_ = lb, lm_ = lm, rm_ = rm, rb_ = rb;
    };
    switch (dragMode_) {
    case 1: tryRange(hue, lm_, rm_, rb_); break;
    case 3: tryRange(lb_, hue, rm_, rb_); break;
    case 5: tryRange(lb_, lm_, hue, rb_); break;
    case 7: tryRange(lb_, lm_, rm_, hue); break;
    case 2: tryRange(Wrap(lb_ + delta), Wrap(lm_ + delta), rm_, rb_); break;
    case 6: tryRange(lb_, lm_, Wrap(rm_ + delta), Wrap(rb_ + delta)); break;
    // Moving the four borders by the same amount keeps their distances, so no order test is
    // needed.
    case 4: lb_ = Wrap(lb_ + delta), lm_ = Wrap(lm_ + delta), rm_ = Wrap(rm_ + delta), rb_ = Wrap(rb_ + delta); break;
    // Subtracting makes the colours follow the mouse: with a shift of 0.1 the colour 0.6 sits at
    // 0.5, and after a drag of 0.05 to the right the shift is 0.05 and that colour sits at 0.55.
    case 8: hueDelta_ = Wrap(hueDelta_ - delta); break;
    default: break;
    }
    update();
}

void ColorShifter::mouseReleaseEvent(QMouseEvent*)
{
    dragMode_ = 0;
    // moved_ separates a drag from a plain click, which changes no value and emits nothing here.
    if (moved_) {
        moved_ = false;
        emit changed();
    }
}

// ---- GrayMixer ----

namespace {

// Start angles in degrees for painting, where y grows downwards and positive angles run clockwise.
// The index is the one used by w_, kInner and kOuter, so the tables must keep the same order, and
// kSectorOfSlice in sectorAt has to match them.
constexpr int kSectorStart[6] = {-60, 60, -180, 120, -120, 0};
const QColor kInner[6] = {QColor(0xFF0000), QColor(0x00FF00), QColor(0x0000FF),
                          QColor(0x00FFFF), QColor(0xFF00FF), QColor(0xFFFF00)};
const QColor kOuter[6] = {QColor(0xC86464), QColor(0x64C864), QColor(0x6464C8),
                          QColor(0x64C8C8), QColor(0xC864C8), QColor(0xC8C864)};

// The corners start at the right and go round by way of the top, so corner k is opposite corner k
// + 3, which paintEvent relies on for the diagonals. The ratio is about 0.866, the sine of 60
// degrees; R = 64 gives e = 55.
QPolygon Hexagon(int cx, int cy, int R)
{
    const int e = int(std::trunc(double(R) * 14189.0 / 16384.0));
    return QPolygon({QPoint(cx + R, cy), QPoint(cx + R / 2, cy - e), QPoint(cx - R / 2, cy - e), QPoint(cx - R, cy),
                     QPoint(cx - R / 2, cy + e), QPoint(cx + R / 2, cy + e)});
}

} // namespace

GrayMixer::GrayMixer(QWidget* parent) : QWidget(parent) {}

void GrayMixer::setValues(const std::array<float, 6>& values)
{
    if (values == w_)
        return;
    w_ = values;
    update();
    // While the button is held, the new values are shown at once and the signal waits for
    // mouseReleaseEvent.
    if (pressed_)
        pendingChange_ = true;
    else
        emit changed();
}

QString GrayMixer::valueText() const
{
    QStringList parts;
    for (float v : w_)
        parts << G6(v);
    return parts.join(QLatin1Char(';'));
}

void GrayMixer::setValueText(const QString& text)
{
    const auto v = ReadParts<6>(text, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
    std::array<float, 6> f;
    for (size_t i = 0; i < 6; ++i)
        f[i] = float(v[i]);
    setValues(f);
}

QSize GrayMixer::sizeHint() const
{
    const double s = Scale();
    return QSize(int(std::trunc(64 * s)), int(std::trunc(64 * s * 0.866)));
}

// Finds the sector under a point and the value that paintEvent would draw there. The slice k
// counts counter-clockwise from the right, hence the negated vy, and the table maps it to the
// index of w_.
std::pair<int, float> GrayMixer::sectorAt(const QPoint& pos) const
{
    static const int kSectorOfSlice[6] = {0, 4, 2, 3, 1, 5};
    const double s = Scale();
    const int cx = (width() - 1) / 2, cy = (height() - 1) / 2;
    const double vx = pos.x() - cx, vy = pos.y() - cy;
    double a = std::atan2(-vy, vx);
    if (a < 0)
        a += 2 * M_PI;
    // The upper limit catches an angle that rounding has brought up to a full turn, which would
    // index past the table.
    const int k = std::min(int(std::trunc(a / (M_PI / 3))), 5);
    // Projects the point onto the middle line of its slice and scales it to the distance along a
    // spoke, so points on a line parallel to the hexagon's edge share one value, just as the
    // sector edges are painted. At scale 1 a distance of 15 gives -2 and 64 gives (64 - 15) * 5 /
    // 49 - 2 = 3.
    const double rho = std::hypot(vx, vy) * std::cos(a - (k * M_PI / 3 + M_PI / 6)) / std::cos(M_PI / 6);
    double value = (Round(rho) - 15 * s) * 5 / (49 * s) - 2;
    value = std::clamp(value, -2.0, 3.0);
    return {kSectorOfSlice[k], float(value)};
}

void GrayMixer::paintEvent(QPaintEvent*)
{
    const double s = Scale();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int cx = (width() - 1) / 2, cy = (height() - 1) / 2;
    auto P = [cx, cy](double rho, double deg) {
        const double a = deg * M_PI / 180.0;
        return QPointF(cx + rho * std::cos(a), cy + rho * std::sin(a));
    };
    const double inner = 15 * s, outer = 64 * s;
    for (int i = 0; i < 6; ++i) {
        const double t = kSectorStart[i];
        // The inverse of the formula in sectorAt: at scale 1 the value 0.5 gives 2.5 / 5 * 49 + 15
        // = 39.5, rounded to 40. The pure colour fills the sector up to this radius and the pale
        // one the rest.
        const double rad = Round(((w_[size_t(i)] + 2.0) / 5.0 * 49.0 + 15.0) * s);
        p.setPen(Qt::NoPen);
        p.setBrush(kInner[i]);
        p.drawPolygon(QPolygonF({P(inner, t), P(inner, t + 60), P(rad, t + 60), P(rad, t)}));
        p.setBrush(kOuter[i]);
        p.drawPolygon(QPolygonF({P(rad, t + 60), P(rad, t), P(outer, t), P(outer, t + 60)}));
        const QLine line(P(rad, t + 60).toPoint(), P(rad, t).toPoint());
        p.setPen(QPen(palette().color(QPalette::Dark), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(line);
        p.setPen(QPen(palette().color(QPalette::Light), 1));
        p.drawLine(line);
    }
    const QPolygon hex = Hexagon(cx, cy, int(std::trunc(64 * s)));
    for (int k = 0; k < 3; ++k) {
        p.setPen(QPen(palette().color(QPalette::Midlight), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(hex[k], hex[k + 3]);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(hex[k], hex[k + 3]);
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::darkGray);
    p.drawPolygon(Hexagon(cx, cy, int(std::trunc(15 * s))));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(hex);
}

void GrayMixer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    const auto [sector, value] = sectorAt(event->pos());
    activeSector_ = sector;
    bool change = false;
    // Pressing on the middle hexagon, where the value is clamped to -2, resets the six values to
    // 0.5. A single sector can still reach -2 by dragging inwards from further out.
    if (value <= -2.0f) {
        const std::array<float, 6> half{{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}};
        if (w_ != half) {
            w_ = half;
            change = true;
        }
    } else if (w_[size_t(sector)] != value) {
        w_[size_t(sector)] = value;
        change = true;
    }
    if (change) {
        update();
        pendingChange_ = true;
    }
    event->accept();
}

void GrayMixer::mouseMoveEvent(QMouseEvent* event)
{
    if (activeSector_ < 0)
        return;
    const auto [sector, value] = sectorAt(event->pos());
    // A drag stays with the sector it began in; positions over other sectors are ignored.
    if (sector != activeSector_ || w_[size_t(sector)] == value)
        return;
    w_[size_t(sector)] = value;
    update();
    if (pressed_)
        pendingChange_ = true;
    else
        emit changed();
}

void GrayMixer::mouseReleaseEvent(QMouseEvent* event)
{
    // pressed_ and pendingChange_ are cleared before the signal, so a directly connected slot that
    // calls setValues gets its own changed instead of leaving one pending.
    pressed_ = false;
    if (pendingChange_) {
        pendingChange_ = false;
        emit changed();
        event->accept();
    }
    activeSector_ = -1;
}

// ---- HueSaturationWidget ----

HueSaturationWidget::HueSaturationWidget(QWidget* parent) : QWidget(parent) {}

void HueSaturationWidget::setValues(float hue, float saturation)
{
    if (hue == hue_ && saturation == saturation_)
        return;
    hue_ = hue;
    saturation_ = saturation;
    update();
    if (pressed_)
        pendingChange_ = true;
    else
        emit changed();
}

QString HueSaturationWidget::valueText() const { return QStringLiteral("%1;%2").arg(G6(hue_), G6(saturation_)); }

void HueSaturationWidget::setValueText(const QString& text)
{
    const auto v = ReadParts<2>(text, {0.0, 0.0});
    setValues(float(v[0]), float(v[1]));
}

namespace {

// atan2 by a minimax polynomial for atan on [-1, 1] (error below 1e-5
// radians, a thousandth of a colour level on the wheel), folded into the
// octants by the signs and the larger of |x| and |y|.
double FastAtan2(double y, double x)
{
    const double ax = std::fabs(x), ay = std::fabs(y);
    // Both coordinates zero would make the quotient 0/0. For y = -2 and x = -1 the steps below
    // give atan(0.5) = 0.464, then 1.107 after the swap, 2.034 for the negative x and finally
    // -2.034.
    if (ax == 0.0 && ay == 0.0)
        return 0.0;
    const bool swap = ay > ax;
    const double z = swap ? ax / ay : ay / ax;
    const double z2 = z * z;
    double a = z * (0.99997726 +
                    z2 * (-0.33262347 + z2 * (0.19354346 + z2 * (-0.11643287 + z2 * (0.05265332 - z2 * 0.01172120)))));
    if (swap)
        a = M_PI / 2 - a;
    if (x < 0)
        a = M_PI - a;
    return y < 0 ? -a : a;
}

// The channel fractions of a fully saturated hue (turns, 0..1).
void PureHueFractions(double h, double f[3])
{
    // A hue of exactly 1 counts as 0, which keeps the sector within 0..5; a tiny negative hue plus
    // 1 can round to that. Hue 0.25 gives h6 = 1.5, sector 1 and the fractions 0.5, 1, 0.
    const double h6 = (h >= 1.0 ? 0.0 : h) * 6.0;
    const int sector = int(h6);
    const double t = h6 - sector, q = 1.0 - t;
    switch (sector) {
    case 0: f[0] = 1, f[1] = t, f[2] = 0; break;
    case 1: f[0] = q, f[1] = 1, f[2] = 0; break;
    case 2: f[0] = 0, f[1] = 1, f[2] = t; break;
    case 3: f[0] = 0, f[1] = q, f[2] = 1; break;
    case 4: f[0] = t, f[1] = 0, f[2] = 1; break;
    default: f[0] = 1, f[1] = 0, f[2] = q; break;
    }
}

} // namespace

// Renders an n by n wheel with hue as the angle and saturation as the radius. Rows count
// downwards, so hue grows clockwise, as it does in paintEvent's marker and in Pick. Pixels outside
// the circle keep the transparent fill.
QImage HueSaturationWidget::Wheel(int n)
{
    QImage img(std::max(n, 0), std::max(n, 0), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const double f = n / 2.0;
    // At lightness 0.5 a colour of saturation q is 0.5 + q (c - 0.5) per
    // channel, c being the channel of the fully saturated hue.
    std::vector<double> column(static_cast<size_t>(std::max(n, 0)));
    for (int j = 0; j < n; ++j)
        column[size_t(j)] = std::trunc(j - f);
    const double inv2pi = 1.0 / (2 * M_PI);
    for (int i = 0; i < n; ++i) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(i));
        const double gy = std::trunc(i - f);
        for (int j = 0; j < n; ++j) {
            const double gx = column[size_t(j)];
            const double r = std::sqrt(gx * gx + gy * gy) / f;
            if (r > 1.0)
                continue;
            // The inner tenth of the radius is plain gray, saturation 0; the remaining nine tenths
            // spread over 0..1. Pick and the marker in paintEvent use the same split.
            if (r < 0.1) {
                line[j] = 0xFF808080u;
                continue;
            }
            const double q = std::min((r - 0.1) / 0.9, 1.0);
            double hue = FastAtan2(gy, gx) * inv2pi;
            if (hue < 0)
                hue += 1;
            double c[3];
            PureHueFractions(hue, c);
            // For q = 0.5 a full channel gives 63.75 + 127.5 = 191.25, stored as 191, and an empty
            // one 63.75, stored as 64; adding 0.5 before the cut rounds to nearest.
            const double base = 127.5 - q * 127.5, k = q * 255.0;
            line[j] = 0xFF000000u | uint32_t(int(base + k * c[0] + 0.5)) << 16 |
                      uint32_t(int(base + k * c[1] + 0.5)) << 8 | uint32_t(int(base + k * c[2] + 0.5));
        }
    }
    return img;
}

void HueSaturationWidget::paintEvent(QPaintEvent*)
{
    const int n = std::min(width(), height()) - 1;
    if (n <= 0)
        return;
    // The wheel is costly to compute and depends on its size alone, so it is kept until the size
    // changes.
    if (wheel_.size() != QSize(n, n))
        wheel_ = Wheel(n);
    QPainter p(this);
    const int x0 = (width() - n) / 2, y0 = (height() - n) / 2;
    p.drawImage(x0, y0, wheel_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawEllipse(QRectF(x0 + 0.5, y0 + 0.5, n, n));
    const double f = n / 2.0;
    const double cx = (width() - 1) / 2, cy = (height() - 1) / 2;
    p.setPen(QPen(Qt::black, 0.5));
    p.drawEllipse(QPointF(cx, cy), 0.05 * n, 0.05 * n);
    // Undoes the mapping in Pick: saturation 0.5 lies at 0.55 of the radius, and saturation 0 at
    // the centre rather than on the rim of the gray disc.
    const double rho = (saturation_ > 0 ? 0.9 * saturation_ + 0.1 : saturation_) * f;
    const double d = 5 * Scale();
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(cx + rho * std::cos(2 * M_PI * hue_), cy + rho * std::sin(2 * M_PI * hue_)), d / 2, d / 2);
}

void HueSaturationWidget::Pick(const QPoint& pos)
{
    const int dx = pos.x() - (width() - 1) / 2, dy = pos.y() - (height() - 1) / 2;
    double hue = std::atan2(double(dy), double(dx)) / (2 * M_PI);
    if (hue < 0)
        hue += 1;
    const double r = std::hypot(double(dx), double(dy));
    const double R = std::min(width() - 1, height() - 1) / 2;
    // Outside the wheel the saturation stays at 1, so a drag past the rim still turns the hue.
    // Inside, 0.55 of the radius gives (0.55 - 0.1) / 0.9 = 0.5.
    double sat = 1.0;
    if (R > 0 && r / R < 1)
        sat = r / R < 0.1 ? 0.0 : (r / R - 0.1) / 0.9;
    setValues(float(hue), float(sat));
}

void HueSaturationWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    Pick(event->pos());
}

void HueSaturationWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        Pick(event->pos());
}

void HueSaturationWidget::mouseReleaseEvent(QMouseEvent*)
{
    pressed_ = false;
    if (pendingChange_) {
        pendingChange_ = false;
        emit changed();
    }
}

// ---- MatrixMixer ----

MatrixMixer::MatrixMixer(QWidget* parent) : QLabel(parent) { resize(sizeHint()); }

QSize MatrixMixer::sizeHint() const
{
    const int A = Round(40 * Scale());
    QSize s = QLabel::sizeHint();
    s.setHeight(A + A / 2 + 2);
    return s;
}

QString MatrixMixer::valueText() const
{
    return QStringLiteral("%1;%2;%3;%4").arg(G6(a_), G6(b_), G6(c_), G6(offset_));
}

void MatrixMixer::setValueText(const QString& text)
{
    const auto v = ReadParts<4>(text, {0.5, 0.5, 0.5, 0.0});
    const float a = float(v[0]), b = float(v[1]), c = float(v[2]), o = float(v[3]);
    if (a == a_ && b == b_ && c == c_ && o == offset_)
        return;
    a_ = a, b_ = b, c_ = c, offset_ = o;
    // Layout limits the new values, a negative weight to 0 and the offset to -2..2, and it has to
    // run before the signal so that receivers read the limited ones.
    Layout();
    update();
    emit changed();
}

// Derives the triangle from the weights and the offset: its size shows the sum, its horizontal
// place the offset, and the point inside it the shares. It limits offset_ and the weights in
// place, so it changes values as well as geometry; the limit on total_ leaves the weights as they
// are.
void MatrixMixer::Layout()
{
    const double s = Scale();
    const int A1 = Round(s), L = Round(69 * s);
    // The side margins hold half of the widest triangle: at scale 1 the base is at most 34 * 2 =
    // 68, and its half of 34 fits into the margin of 36.
    r_ = QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)).adjusted(A1 + 1 + L / 2, A1, -(A1 + 1 + L / 2), -A1);
    offset_ = std::clamp(offset_, -2.0f, 2.0f);
    a_ = std::max(a_, 0.0f), b_ = std::max(b_, 0.0f), c_ = std::max(c_, 0.0f);
    total_ = std::clamp(a_ + b_ + c_, 0.05f, 2.0f);
    side_ = float(L / 2) * total_;
    h_ = Round(side_ * std::sqrt(0.75));
    const int h0 = Round((L / 2) * std::sqrt(0.75));
    // Offsets -2, 0 and 2 land on the left end, the middle and the right end. In a very narrow
    // widget right lies below left, and the max keeps the bounds of clamp in order, as clamp
    // requires.
    x0_ = std::clamp(r_.left() + Round((r_.right() - r_.left()) * (offset_ + 2) * 0.25), r_.left(),
                     std::max(r_.left(), r_.right()));
    t_ = (r_.bottom() - h_ - r_.top() + 1) / 2;
    // Two thirds of the height below the apex is the centroid. The reference triangle is placed
    // round the same centre, and a size drag measures its distance from here.
    cy_ = t_ + (2 * h_) / 3;
    apex_ = QPoint(x0_, t_);
    baseLeft_ = QPoint(int(std::trunc(x0_ - side_ / 2)), t_ + h_);
    baseRight_ = QPoint(int(std::trunc(baseLeft_.x() + side_)), t_ + h_);
    refApex_ = QPoint(x0_, cy_ - (2 * h0) / 3);
    refLeft_ = QPoint(x0_ - Round(L / 4.0), cy_ - (2 * h0) / 3 + h0);
    refRight_ = QPoint(refLeft_.x() + Round(L / 2.0), refLeft_.y());
    // Weight a_ pulls towards the right base corner, b_ towards the left one and c_ towards the
    // apex; equal weights put the point on the centroid.
    point_ = QPoint(x0_ + Round((a_ - b_) / total_ * side_ * 0.5), t_ + h_ - Round(h_ * c_ / total_));
}

void MatrixMixer::paintEvent(QPaintEvent*)
{
    // Recomputed on each paint, because the drag handlers change just the weights and the offset
    // and leave the geometry to this call.
    Layout();
    const double s = Scale();
    QPainter p(this);
    p.setPen(QPen(Qt::gray, Round(s)));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const int th = Round(16 * s);
    const int A1 = Round(s), L = Round(69 * s);
    QRect track(0, (height() - 1) / 2 - (th - 1) / 2, width(), th);
    track.adjust(A1 + 1 + L / 2, A1, -(A1 + 1 + L / 2), -A1);
    // pixelSize() is negative when the font was set in points, and the text is drawn in that case
    // alone.
    if (font().pixelSize() < 0) {
        QRect tr = p.fontMetrics().boundingRect(rect(), Qt::AlignLeft | Qt::AlignTop, text());
        tr.moveBottom(track.top() - 2);
        tr.moveLeft(track.left());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(tr, Qt::AlignLeft | Qt::AlignTop, text());
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(track.adjusted(0, 0, -1, -1));
    QLinearGradient g(track.left(), track.top(), track.right(), track.top());
    g.setColorAt(0, Qt::black);
    g.setColorAt(0.95, Qt::white);
    p.setPen(Qt::white);
    p.setBrush(g);
    p.drawRect(track.adjusted(1, 1, -2, -2));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // The area of each part is the share of the weight whose corner lies opposite: red for a_,
    // green for b_, blue for c_.
    p.setBrush(Qt::red);
    p.drawPolygon(QPolygon({apex_, baseLeft_, point_}));
    p.setBrush(Qt::green);
    p.drawPolygon(QPolygon({apex_, baseRight_, point_}));
    p.setBrush(Qt::blue);
    p.drawPolygon(QPolygon({baseLeft_, baseRight_, point_}));
    if (std::fabs(total_ - 1.0f) > 0.01f) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygon({refApex_, refLeft_, refRight_, refApex_}));
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(point_), 2.5 * s, 2.5 * s);
}

void MatrixMixer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || dragMode_ != 0)
        return;
    Layout();
    const int lim = Round(5 * Scale());
    auto near = [lim](const QPoint& a, const QPoint& b) {
        return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()) < lim;
    };
    const QPoint pos = event->pos();
    // The point is tested before the corners: when one weight holds the whole total the point lies
    // on a corner, and it must still be possible to drag it away.
    if (near(pos, point_)) {
        dragMode_ = 1;
        setCursor(Qt::CrossCursor);
        return;
    }
    bool vertex = false;
    if (near(pos, apex_)) {
        vertex = true;
        setCursor(Qt::SizeVerCursor);
    }
    if (near(pos, baseLeft_)) {
        vertex = true;
        setCursor(Qt::SizeBDiagCursor);
    }
    if (near(pos, baseRight_)) {
        vertex = true;
        setCursor(Qt::SizeFDiagCursor);
    }
    if (vertex) {
        dragMode_ = 2;
        return;
    }
    // Anywhere else starts an offset drag; the offset itself changes with the first move.
    dragMode_ = 3;
    setCursor(Qt::PointingHandCursor);
}

void MatrixMixer::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->pos();
    if (dragMode_ == 1) {
        const int px = std::clamp(pos.x(), baseLeft_.x(), std::max(baseLeft_.x(), baseRight_.x()));
        int py = pos.y();
        const int dxl = x0_ - baseLeft_.x();
        // The y of the slanted side at px, the highest place allowed there: t_ at the middle and
        // t_ + h_ at a base corner. It keeps the point inside the triangle.
        const int lowest = t_ + (dxl != 0 ? std::abs(Round(double(h_) * (x0_ - px) / dxl)) : 0);
        py = std::min(std::max(py, lowest), t_ + h_);
        point_ = QPoint(px, py);
        if (h_ > 0 && side_ > 0) {
            // Reads the shares back from the point: q is the height above the base, pp the part
            // towards the right corner and m the rest. The middle of the base gives q = 0 and pp =
            // m = 0.5, so a_ and b_ take half of total_ each and c_ becomes 0.
            const float q = std::max(0.0f, float(t_ + h_ - py) / float(h_));
            const float pp = std::max(0.0f, float(px - x0_) / side_ + (1.0f - q) / 2.0f);
            const float m = std::max(0.0f, 1.0f - q - pp);
            if (pp + m + q > 0) {
                const float k = total_ / (pp + m + q);
                b_ = m * k;
                a_ = pp * k;
                // Taken as the remainder so that the three weights add up to total_; the max
                // removes a tiny negative left by rounding.
                c_ = std::max(0.0f, total_ - (a_ + b_));
            }
        }
        update();
    } else if (dragMode_ == 2) {
        const double d = std::hypot(pos.x() - x0_, pos.y() - cy_);
        // At scale 1 a distance of 20 from the centroid gives a total of 1, about where the
        // corners of that triangle lie, so the corner roughly follows the mouse.
        ScaleWeights(float(2.0 * d / Round(40 * Scale())));
        update();
    } else if (dragMode_ == 3) {
        const int xr = std::clamp(pos.x(), r_.left(), std::max(r_.left(), r_.right()));
        const int span = r_.right() - r_.left();
        // The inverse of x0_ in Layout; a track without length keeps the old offset.
        offset_ = span > 0 ? std::clamp(float(xr - r_.left()) * 4.0f / float(span) - 2.0f, -2.0f, 2.0f) : offset_;
        update();
    }
}

void MatrixMixer::ScaleWeights(float total)
{
    total = std::clamp(total, 0.05f, 2.0f);
    const float sum = a_ + b_ + c_;
    if (sum > 0) {
        const float k = total / sum;
        a_ *= k, b_ *= k, c_ *= k;
    } else {
        // All three at zero (possible only through a value text): the
        // scaled triangle gets the total in equal shares.
        a_ = b_ = c_ = total / 3.0f;
    }
    total_ = total;
}

void MatrixMixer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || dragMode_ == 0)
        return;
    dragMode_ = 0;
    setCursor(Qt::ArrowCursor);
    // Follows any press that began a drag, even when the mouse did not move.
    emit changed();
}

} // namespace Zorpa::GUI
