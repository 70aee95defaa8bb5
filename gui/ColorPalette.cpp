/*
 * Works out a hue/value spectrum in two ways: one point at a time for the mouse, and as whole
 * pictures for painting. Both go through HueFractions and ValueOfRow, so the colour reported for a
 * point is the one drawn there before display conversion. The pictures are built in paintEvent and
 * reused until pictureRect_ stops matching the widget; resizing and style changes reset it. Mouse
 * handlers turn a position into a colour with colorAt, and current_ carries the last selection
 * over to the release signal.
 */
#include "gui/ColorPalette.h"

#include "gui/DisplayColors.h"
#include "gui/GuiImages.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <vector>

namespace Zorpa::GUI {

using DataStorage::ColorExchange;

namespace {

// The three channel fractions of a hue at full saturation and value (h in
// 0..1 over the circle): the colour at value v is v times each fraction.
// q = v (1 - f) and t = v f of the usual HSV conversion are the products of
// v with these fractions, so the picture needs one multiplication per channel.
void HueFractions(float h, float out[3])
{
    // Hue 1 is the same red as hue 0. Without the wrap it would give sector 6 with f = 0, and the
    // default case would return magenta (1, 0, 1). A hue of 0.25 gives h6 = 1.5, so sector 1 with
    // f = 0.5 and the fractions (0.5, 1, 0).
    const float h6 = (h >= 1.0f ? 0.0f : h) * 6.0f;
    const int sector = int(h6);
    const float f = h6 - float(sector);
    const float q = 1.0f - f, t = f;
    switch (sector) {
    case 0: out[0] = 1, out[1] = t, out[2] = 0; break;
    case 1: out[0] = q, out[1] = 1, out[2] = 0; break;
    case 2: out[0] = 0, out[1] = 1, out[2] = t; break;
    case 3: out[0] = 0, out[1] = q, out[2] = 1; break;
    case 4: out[0] = t, out[1] = 0, out[2] = 1; break;
    default: out[0] = 1, out[1] = 0, out[2] = q; break;
    }
}

// A channel fraction times 255, rounded half up (fractions lie in 0..1).
inline int Byte(float c) { return int(c * 255.0f + 0.5f); }

QRgb HueValue(float h, float v)
{
    float f[3];
    HueFractions(h, f);
    return qRgba(Byte(v * f[0]), Byte(v * f[1]), Byte(v * f[2]), 255);
}

float ValueOfRow(int y, int h, float margin)
{
    // Dividing by h - 1 puts value 1 on the first row and exactly 0 on the last; a picture one row
    // high gets full value instead of a division by zero.
    float v = h > 1 ? 1.0f - float(y) / float(h - 1) : 1.0f;
    // Squeezes the range to margin..1 - margin: with 0.1 the top row becomes 0.9 and the bottom
    // row 0.1.
    if (margin > 0.0f)
        v = v * (1.0f - 2.0f * margin) + margin;
    return v;
}

} // namespace

ColorPalette::ColorPalette(QWidget* parent) : QWidget(parent), current_(2)
{
    // Without tracking, moves would arrive only while a button is held and hovering could not be
    // reported.
    setMouseTracking(true);
    eyedropper_ = EyedropperCursor();
    UpdateLayout();
}

void ColorPalette::UpdateLayout()
{
    double s = Style::CurrentStyleScale();
    if (s == 0.0)
        s = Style::DefaultUiScale();
    cellSize_ = qRound(11.0 * s);
    setMinimumHeight(cellSize_);
    // An empty rectangle differs from that of a widget with any area, so the next paint rebuilds
    // both pictures.
    pictureRect_ = QRect();
    update();
}

bool ColorPalette::SpectrumColorAt(int x, int y, int w, int h, float valueMargin, QColor& color)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return false;
    const float hue = w > 1 ? float(x) / float(w - 1) : 0.0f;
    color = QColor::fromRgba(HueValue(hue, ValueOfRow(y, h, valueMargin)));
    return true;
}

void ColorPalette::BuildPictures(QImage& colour, QImage& grey, int w, int h, float valueMargin, const QWidget* screenOf)
{
    // A widget narrower or lower than its two insets passes a negative size here; it becomes 0,
    // the image is null and nothing is filled.
    colour = QImage(std::max(w, 0), std::max(h, 0), QImage::Format_ARGB32);
    grey = QImage(colour.size(), QImage::Format_ARGB32);
    if (colour.isNull())
        return;
    const CMM::cProcessing::ptr_t converter = DisplayConverter(screenOf);
    std::vector<float> fractions(static_cast<size_t>(w) * 3);
    // Hue depends on the column alone, so it is converted once per column and each row only scales
    // these fractions by its value.
    for (int x = 0; x < w; ++x)
        HueFractions(w > 1 ? float(x) / float(w - 1) : 0.0f, &fractions[size_t(x) * 3]);
    for (int y = 0; y < h; ++y) {
        const float v = ValueOfRow(y, h, valueMargin);
        QRgb* line = reinterpret_cast<QRgb*>(colour.scanLine(y));
        const float* f = fractions.data();
        for (int x = 0; x < w; ++x, f += 3)
            line[x] = qRgba(Byte(v * f[0]), Byte(v * f[1]), Byte(v * f[2]), 255);
    }
    if (converter) {
        // 8-bit blue-green-red-alpha in place, whole picture at once when the
        // lines are packed.
        if (colour.bytesPerLine() == w * 4)
            converter->Process(colour.bits(), colour.bits(), size_t(w) * size_t(h));
        else
            for (int y = 0; y < h; ++y)
                converter->Process(colour.scanLine(y), colour.scanLine(y), size_t(w));
    }
    // Grey is computed from the already converted colours, so it needs no conversion of its own.
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(colour.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const uint32_t p = in[x];
            // The weights 11, 16 and 5 add up to 32, so the shift by 5 keeps white at 255; pure
            // red gives 2805 >> 5 = 87. Multiplying by 0x010101 copies the result into all three
            // channels.
            const uint32_t k = (((p >> 16) & 0xFF) * 11 + ((p >> 8) & 0xFF) * 16 + (p & 0xFF) * 5) >> 5;
            out[x] = (p & 0xFF000000u) | k * 0x010101u;
        }
    }
}

bool ColorPalette::colorAt(const QPoint& widgetPos, ColorExchange& color) const
{
    QColor c;
    // Uses the same inset and size as paintEvent; a position on the two-pixel border falls outside
    // the picture and gives false.
    if (!SpectrumColorAt(widgetPos.x() - kInset, widgetPos.y() - kInset, width() - 2 * kInset, height() - 2 * kInset,
                         valueMargin_, c))
        return false;
    color = ColorExchange::FromQColor(c);
    return true;
}

void ColorPalette::paintEvent(QPaintEvent*)
{
    const QRect now(0, 0, width(), height());
    if (pictureRect_ != now) {
        BuildPictures(colour_, grey_, width() - 2 * kInset, height() - 2 * kInset, valueMargin_, this);
        pictureRect_ = now;
    }
    QPainter p(this);
    QPen frame(frameColor_, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(frame);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so a
    // corner at width() - 2 puts the frame on the widget's last column and row.
    p.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
    p.setPen(palette().color(QPalette::Window));
    p.drawRect(QRect(QPoint(1, 1), QPoint(width() - 3, height() - 3)));
    p.drawImage(kInset, kInset, isEnabled() ? colour_ : grey_);
}

void ColorPalette::resizeEvent(QResizeEvent* event)
{
    pictureRect_ = QRect();
    QWidget::resizeEvent(event);
}

void ColorPalette::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        UpdateLayout();
    QWidget::changeEvent(event);
}

void ColorPalette::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    ColorExchange c;
    if (colorAt(event->pos(), c)) {
        current_ = c;
        emit colorSelected(c);
    }
}

void ColorPalette::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (!isEnabled())
        return;
    ColorExchange c;
    if (!colorAt(event->pos(), c))
        return;
    // Hover is reported during a drag too, ahead of the selection.
    emit colorHoverEnter(c);
    if (event->buttons() & Qt::LeftButton) {
        current_ = c;
        emit colorSelected(c);
    }
}

void ColorPalette::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Sends the stored colour, not the one under the cursor, so a drag released outside the
    // spectrum finishes with the last colour selected inside it.
    if (isEnabled() && event->button() == Qt::LeftButton)
        emit colorFinished(current_);
}

void ColorPalette::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    if (isEnabled())
        setCursor(eyedropper_);
}

void ColorPalette::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!isEnabled())
        return;
    unsetCursor();
    emit colorHoverLeave();
}

} // namespace Zorpa::GUI
