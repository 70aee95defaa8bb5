/*
 * Edits a colour as hue 0..359 with saturation and value 0..255, and lets whole colours be shown,
 * picked and dragged. ColorPicker turns a point of its field into hue and saturation and emits
 * newCol; ColorLuminancePicker keeps its own copy of both, adds the value and emits newHsv.
 * ColorLabel and ColorCell arm on a left press and call StartColorDrag once the pointer has moved
 * far enough. Display conversion touches only what is painted, so signals and drags carry
 * unconverted colours.
 */
#include "gui/ColorPickers.h"

#include "gui/ColorDisplay.h"
#include "gui/DisplayColors.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zorpa::GUI {

using DataStorage::ColorExchange;

namespace {

// Converts an RGB32 picture in place into the display profile of the widget.
// Rows equal to the row above are converted once and copied.
void ToDisplay(QImage& img, const QWidget* widget)
{
    const CMM::cProcessing::ptr_t converter = DisplayConverter(widget);
    if (!converter || img.isNull())
        return;
    const size_t bytes = size_t(img.width()) * 4;
    // Holds the unconverted pixels of the last converted row. The image itself cannot serve for
    // the comparison, because its row above has already been converted in place.
    std::vector<uchar> previous(bytes);
    for (int y = 0; y < img.height(); ++y) {
        uchar* line = img.scanLine(y);
        if (y > 0 && std::memcmp(line, previous.data(), bytes) == 0) {
            std::memcpy(line, img.constScanLine(y - 1), bytes);
            continue;
        }
        std::memcpy(previous.data(), line, bytes);
        converter->Process(line, line, size_t(img.width()));
    }
}

} // namespace

// ---- ColorPicker ----

ColorPicker::ColorPicker(QWidget* parent) : QFrame(parent)
{
    // Qt then does not erase the background first; paintEvent covers the contents with the picture
    // itself.
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ColorPicker::~ColorPicker() = default;

QSize ColorPicker::sizeHint() const { return QSize(220 + 2 * frameWidth(), 200 + 2 * frameWidth()); }

QImage ColorPicker::FieldPicture(int w, int h)
{
    // At least one pixel each way, so the image is valid even when the contents area is empty.
    QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    // A row depends on its saturation only (one of 256), and a pixel on its
    // hue (one of 360): each distinct row is built once from a table of the
    // hues and copied to the other rows of its saturation.
    std::vector<int> hueOfColumn(static_cast<size_t>(img.width()));
    // The last column would come out as hue 360, which the limit turns into 359: at width 220,
    // column 219 gives 219 * 360 / 219 = 360.
    for (int x = 0; x < img.width(); ++x)
        hueOfColumn[size_t(x)] = w > 1 ? std::min(x * 360 / (w - 1), 359) : 0;
    QRgb table[360];
    int lastSat = -1, lastRow = -1;
    for (int y = 0; y < img.height(); ++y) {
        // Saturation runs from 255 on the top row to 0 on the bottom one; at height 200, row 100
        // gives 255 - 128 = 127.
        const int s = h > 1 ? 255 - y * 255 / (h - 1) : 255;
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // Saturation never rises from one row to the next, so equal rows are neighbours and
        // remembering the last built row is enough.
        if (s == lastSat) {
            std::copy_n(reinterpret_cast<const QRgb*>(img.constScanLine(lastRow)), img.width(), line);
            continue;
        }
        for (int k = 0; k < 360; ++k)
            table[k] = QColor::fromHsv(k, s, 200).rgb();
        for (int x = 0; x < img.width(); ++x)
            line[x] = table[hueOfColumn[size_t(x)]];
        lastSat = s;
        lastRow = y;
    }
    return img;
}

QImage ColorPicker::DisplayFieldPicture(int w, int h, const QWidget* screenOf)
{
    QImage img = FieldPicture(w, h);
    ToDisplay(img, screenOf);
    return img;
}

void ColorPicker::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const QRect cr = contentsRect();
    // Building and converting happen once per resize; paintEvent only copies the pixmap and draws
    // the cross over it, so moving the cross costs no conversion.
    picture_ = QPixmap::fromImage(DisplayFieldPicture(cr.width(), cr.height(), this));
}

void ColorPicker::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect cr = contentsRect();
    p.drawPixmap(cr.topLeft(), picture_);
    // Maps hue and saturation back to a point, the reverse of Pick. With contents 220 wide, hue
    // 150 lies 219 * 150 / 360 = 91 pixels from the left.
    const int px = cr.left() + (cr.right() - cr.left()) * hue_ / 360;
    const int py = cr.top() + (255 - sat_) * (cr.bottom() - cr.top()) / 255;
    // Each bar is 20 pixels long and 2 thick, from 9 before the point to 10 after it; the square
    // that setColor repaints has to cover exactly this reach.
    p.fillRect(QRect(QPoint(px - 9, py), QPoint(px + 10, py + 1)), Qt::black);
    p.fillRect(QRect(QPoint(px, py - 9), QPoint(px + 1, py + 10)), Qt::black);
}

void ColorPicker::Pick(const QPoint& pos)
{
    const QRect cr = contentsRect();
    const int dx = cr.right() - cr.left(), dy = cr.bottom() - cr.top();
    // A contents area one pixel wide or high would make the divisions below divide by zero.
    if (dx <= 0 || dy <= 0)
        return;
    const int h = (pos.x() - cr.left()) * 360 / dx;
    const int s = (cr.top() - pos.y()) * 255 / dy + 255;
    // A drag can leave the field and give numbers out of range. setColor clamps them first, so the
    // signal carries the stored values; setColor itself emits nothing, so setting a colour from
    // outside does not come back as newCol.
    setColor(h, s);
    emit newCol(hue_, sat_);
}

void ColorPicker::mousePressEvent(QMouseEvent* event) { Pick(event->pos()); }
void ColorPicker::mouseMoveEvent(QMouseEvent* event) { Pick(event->pos()); }

void ColorPicker::setColor(int h, int s)
{
    h = std::clamp(h, 0, 359);
    s = std::clamp(s, 0, 255);
    if (h == hue_ && s == sat_)
        return;
    const QRect cr = contentsRect();
    // Must use the same formula as paintEvent, or parts of the old cross would stay on screen.
    auto square = [&cr](int hh, int ss) {
        const int px = cr.left() + (cr.right() - cr.left()) * hh / 360;
        const int py = cr.top() + (255 - ss) * (cr.bottom() - cr.top()) / 255;
        return QRect(px - 9, py - 9, 20, 20);
    };
    const QRect old = square(hue_, sat_);
    hue_ = h;
    sat_ = s;
    update(old.united(square(hue_, sat_)));
}

// ---- ColorLuminancePicker ----

ColorLuminancePicker::ColorLuminancePicker(QWidget* parent) : QWidget(parent) {}
ColorLuminancePicker::~ColorLuminancePicker() = default;

int ColorLuminancePicker::valueOfRow(int y) const
{
    // Rows 4 to height() - 5 cover 255 down to 0. At height 209, row 4 gives 255, row 104 gives
    // 128 and row 204 gives 0; rows beyond the ends give values out of range, which setValue
    // clamps.
    const int d = height() - 9;
    return d > 0 ? 255 - (y - 4) * 255 / d : 255;
}

// Reverses valueOfRow up to integer rounding: at height 209, value 128 gives row 103, though row
// 104 also reads as 128.
int ColorLuminancePicker::rowOfValue(int v) const { return 4 + (255 - v) * (height() - 9) / 255; }

void ColorLuminancePicker::setValue(int v)
{
    if (v == val_)
        return;
    val_ = std::clamp(v, 0, 255);
    strip_.reset();
    update();
    emit newHsv(hue_, sat_, val_);
}

// Keeps the value and emits, so a new hue and saturation goes on as a full colour. The overload
// with three arguments emits nothing.
void ColorLuminancePicker::setColor(int h, int s)
{
    hue_ = h;
    sat_ = s;
    strip_.reset();
    update();
    emit newHsv(h, s, val_);
}

void ColorLuminancePicker::setColor(int h, int s, int v)
{
    hue_ = h;
    sat_ = s;
    val_ = v;
    strip_.reset();
    update();
}

void ColorLuminancePicker::mousePressEvent(QMouseEvent* event) { setValue(valueOfRow(event->pos().y())); }
void ColorLuminancePicker::mouseMoveEvent(QMouseEvent* event) { setValue(valueOfRow(event->pos().y())); }

void ColorLuminancePicker::paintEvent(QPaintEvent*)
{
    const int w = width() - 5;
    const int d = height() - 9;
    const QSize want(w - 2, height() - 8);
    // The strip is rebuilt only after a colour change has dropped it or when the widget's size has
    // changed.
    if (!strip_ || strip_->size() != want) {
        QImage img(std::max(want.width(), 1), std::max(want.height(), 1), QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            // Strip row y is drawn at widget row y + 4, so this is the mapping of valueOfRow and
            // the pointer meets the colour it selects.
            const int v = d > 0 ? std::clamp(255 - y * 255 / d, 0, 255) : 255;
            // Hue and saturation are stored as given, and QColor uses hue -1 for greys, so both
            // are brought into the range fromHsv accepts.
            const QRgb c = QColor::fromHsv(std::clamp(hue_, 0, 359), std::clamp(sat_, 0, 255), v).rgb();
            std::fill_n(reinterpret_cast<QRgb*>(img.scanLine(y)), img.width(), c);
        }
        ToDisplay(img, this);
        strip_ = std::make_unique<QPixmap>(QPixmap::fromImage(img));
    }
    QPainter p(this);
    p.drawPixmap(1, 4, *strip_);
    const QRect panel(QPoint(0, 3), QPoint(w - 1, height() - 4));
    qDrawShadePanel(&p, panel, palette(), true, 1);
    const QColor text = palette().color(QPalette::WindowText);
    p.setPen(text);
    p.setBrush(text);
    const int r = rowOfValue(val_);
    // The triangle's tip touches the strip at the current value; it fills the five pixels kept
    // free on the right by w.
    p.drawPolygon(QPolygon({QPoint(w, r), QPoint(w + 5, r + 5), QPoint(w + 5, r - 5)}));
}

// ---- labels and cells ----

void StartColorDrag(QWidget* source, const ColorExchange& color)
{
    // Not deleted here: Qt disposes of the drag object after exec, and the drag owns its mime
    // data.
    auto* drag = new QDrag(source);
    drag->setMimeData(new DataStorage::DragAndDropColorExchange(color));
    QPixmap pic(16, 16);
    // Only the picture uses the display colour; the mime data carries the colour itself.
    pic.fill(ColorForDisplay(source, color));
    {
        // The inner scope ends painting before the pixmap is handed to the drag.
        QPainter p(&pic);
        p.drawRect(0, 0, 14, 14);
    }
    drag->setPixmap(pic);
    drag->setHotSpot(QPoint(7, 7));
    drag->exec(Qt::CopyAction);
}

ColorLabel::ColorLabel(QWidget* parent) : QFrame(parent), color(2) {}
ColorLabel::~ColorLabel() = default;

void ColorLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        armed_ = true;
        press_ = event->pos();
        event->accept();
    }
}

void ColorLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        armed_ = false;
}

void ColorLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit takeMyColor(color);
}

void ColorLabel::mouseMoveEvent(QMouseEvent* event)
{
    // Small movements still count as a click: with a drag distance of 10, a move of (6, 4) does
    // nothing and (6, 5) starts the drag.
    if (!armed_ || (event->pos() - press_).manhattanLength() <= QApplication::startDragDistance())
        return;
    // Disarmed first, because exec returns only when the drag is over and the release that ends it
    // belongs to the drag.
    armed_ = false;
    StartColorDrag(this, color);
}

void ColorLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.fillRect(contentsRect().intersected(event->rect()), ColorForDisplay(this, color));
}

ColorCell::ColorCell(QWidget* parent) : QFrame(parent), color(ColorExchange::FromQColor(QColor(Qt::white)))
{
    setAcceptDrops(true);
    setFixedSize(18, 18);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
}

ColorCell::~ColorCell() = default;

void ColorCell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        press_ = event->pos();
        event->accept();
        // The cell becomes active on the press, while its colour is sent on release. A right press
        // resets the cell to white without a signal.
        emit activeCell();
    } else if (event->button() == Qt::RightButton) {
        color = ColorExchange::FromQColor(QColor(Qt::white));
        update();
    }
}

void ColorCell::mouseReleaseEvent(QMouseEvent* event)
{
    // pressed_ is already false when the press turned into a drag, so a drag does not also select
    // the colour.
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        emit colorSelected(color);
    }
}

void ColorCell::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || (event->pos() - press_).manhattanLength() <= QApplication::startDragDistance())
        return;
    pressed_ = false;
    StartColorDrag(this, color);
}

void ColorCell::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.fillRect(contentsRect(), ColorForDisplay(this, color));
}

void ColorCell::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers no drop to a widget that has not accepted the drag on entry.
    if (event->mimeData() && event->mimeData()->hasFormat(DataStorage::DragAndDropColorExchange::kMimeType))
        event->acceptProposedAction();
}

void ColorCell::dropEvent(QDropEvent* event)
{
    const ColorExchange* c = DataStorage::DragAndDropColorExchange::FromMimeData(event->mimeData());
    // Data without a readable colour, or with a model outside 0..5, is refused before the cell's
    // colour is touched.
    if (!c || c->model < 0 || c->model > 5) {
        event->ignore();
        return;
    }
    color = *c;
    event->acceptProposedAction();
    update();
}

} // namespace Zorpa::GUI
