/*
 * Implements two clickable colour swatches and the modal dialog they open by default. A click or
 * double click goes through a static provider pointer, the dialog is connected to the swatch that
 * asked for it, and the accepted colour returns through onColorSelected before the provider call
 * ends. Each swatch keeps the real colour apart from the display colour that it paints. In
 * ColorWidget the alpha of the display colour alone decides whether the swatch is empty, so the
 * real colour survives emptying.
 */
#include "gui/ColorSwatches.h"

#include "gui/ColorDisplay.h"
#include "gui/styles/StyleInterface.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace Zorpa::GUI {

using DataStorage::ColorExchange;

namespace {

QString SelectColorTitle() { return QCoreApplication::translate("ColorDialog", "Select Color"); }

// Qt's transparent (0, 0, 0, 0) as a colour value, alpha compared.
bool IsTransparentValue(const ColorExchange& c)
{
    return c.IsEqual(ColorExchange::FromQColor(QColor(Qt::transparent)), false);
}

// Registers the type under the fully qualified name that the signal signatures use, which queued
// connections need to find it. The colorButton constructor refers to the variable so that it
// counts as used.
const int g_metaType = qRegisterMetaType<Zorpa::DataStorage::ColorExchange>("Zorpa::DataStorage::ColorExchange");

} // namespace

// A receiver that is not a widget gives a null parent. The connection is made here, before the
// dialog runs, so that an accepted colour finds its slot.
DefaultColorDialog::DefaultColorDialog(const QColor& initial, QObject* receiver, const QString& title)
    : QColorDialog(initial, qobject_cast<QWidget*>(receiver))
{
    setOption(QColorDialog::DontUseNativeDialog, true);
    setWindowTitle(title);
    ConnectToSwatch(this, receiver);
}

DefaultColorDialog::~DefaultColorDialog() = default;

void DefaultColorDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        QColor c = currentColor();
        // An invalid colour is sent as transparent, a value that onColorSelected of both swatches
        // ignores.
        if (!c.isValid())
            c = QColor(Qt::transparent);
        // Emitted before the base class finishes the dialog, so the swatch has its colour by the
        // time exec returns.
        emit colorSelected(ColorExchange::FromQColor(c));
    }
    QColorDialog::done(result);
}

void ShowDefaultColorDialog(const ColorExchange& initial, QObject* receiver, const QString& title)
{
    DefaultColorDialog dialog(initial.ToQColor(), receiver, title);
    dialog.exec();
}

ColorDialogProvider colorButton::dialogProvider = &ShowDefaultColorDialog;
ColorDialogProvider ColorWidget::dialogProvider = &ShowDefaultColorDialog;

colorButton::colorButton(QWidget* parent)
    : QToolButton(parent), color_(Style::StyleColor(Style::ColorButton1, QColor(192, 220, 192)))
{
    (void)g_metaType;
    displayColor_ = ColorForDisplay(this, color_);
    // With the six phases of updateAnimate, a step every 100 ms moves the outline by one full dash
    // and gap (3 + 3) in 600 ms.
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &colorButton::updateAnimate);
    dashedPen_.setDashPattern({3, 3});
    // dialogMode_ starts at -1, so this call passes the equality test and makes the click
    // connection.
    setDialogEnabled(0);
}

colorButton::~colorButton() = default;

void colorButton::setColor(const QColor& c)
{
    if (c == color_)
        return;
    color_ = c;
    // A fully transparent colour leaves the old display colour in place; paintEvent looks at the
    // alpha of color_ and skips the fill.
    if (c.alpha() != 0)
        displayColor_ = ColorForDisplay(this, c);
    update();
    if (!signalsBlocked())
        emit valueChanged(int(c.rgba()));
}

// Unless alpha is allowed, the top byte is ignored: 0x00FF0000 becomes opaque red, not a
// transparent colour.
void colorButton::setColor(int rgba)
{
    const QRgb v = QRgb(uint32_t(rgba));
    setColor(QColor(qRed(v), qGreen(v), qBlue(v), alphaAllowed_ ? qAlpha(v) : 255));
}

void colorButton::onColorSelected(ColorExchange c)
{
    if (IsTransparentValue(c))
        return;
    setColor(c.ToQColor());
}

// Only mode 0 needs a connection, made on entering it and removed on leaving it. Mode 1 is checked
// in mouseDoubleClickEvent, so a change from 1 to 2 merely stores the number.
void colorButton::setDialogEnabled(int mode)
{
    if (mode == dialogMode_)
        return;
    if (mode == 0)
        connect(this, &QToolButton::clicked, this, &colorButton::showDialog);
    if (dialogMode_ == 0)
        disconnect(this, &QToolButton::clicked, this, &colorButton::showDialog);
    dialogMode_ = mode;
}

void colorButton::showDialog()
{
    if (!isEnabled() || !dialogProvider)
        return;
    dialogProvider(ColorExchange::FromQColor(color_), this, SelectColorTitle());
}

void colorButton::setAnimate(bool on)
{
    if (on == animate_)
        return;
    animate_ = on;
    if (on)
        timer_.start();
    else
        timer_.stop();
    update();
}

void colorButton::updateAnimate()
{
    phase_ = (phase_ + 1) % 6;
    update();
}

void colorButton::mousePressEvent(QMouseEvent* event)
{
    if (alphaAllowed_ && (event->button() == Qt::RightButton ||
                          (event->button() == Qt::LeftButton && (event->modifiers() & Qt::AltModifier))))
        setColor(QColor(0, 0, 0, 0));
    QToolButton::mousePressEvent(event);
}

// The base handler is not called: it would treat the second press as another button press, and its
// release would give a second clicked.
void colorButton::mouseDoubleClickEvent(QMouseEvent*)
{
    if (!signalsBlocked())
        emit mouseDblClickEvent();
    if (dialogMode_ == 1 && isEnabled())
        showDialog();
}

void colorButton::paintEvent(QPaintEvent*)
{
    // The plain look of the swatch button: the display colour inside a
    // frame, a dashed outline moving while the button animates.
    QPainter p(this);
    // The outline drawn on this rectangle reaches one pixel past its width, which leaves two free
    // pixels on each side: in a button 20 wide it covers columns 2 to 17.
    const QRect r = rect().adjusted(2, 2, -3, -3);
    p.fillRect(rect(), palette().button());
    if (color_.alpha() != 0)
        p.fillRect(r, displayColor_);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(r);
    if (timer_.isActive()) {
        QPen pen = dashedPen_;
        pen.setDashOffset(phase_);
        p.setPen(pen);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

IColorExchanger::~IColorExchanger() = default;

ColorWidget::ColorWidget(QWidget* parent) : QWidget(parent), color_(ColorExchange::FromQColor(QColor(Qt::transparent)))
{
    setMouseTracking(true);
    setAcceptDrops(true);
}

ColorWidget::~ColorWidget() = default;

// Stores and announces a colour only when it differs or the swatch is empty. The test for empty is
// needed because emptying keeps color_: setting the same colour again must still bring it back.
void ColorWidget::setColor(ColorExchange c)
{
    if (!c.IsEqual(color_, true) || isEmpty()) {
        color_ = c;
        displayColor_ = ColorForDisplay(this, c.ToQColor());
        emit colorChanged(c);
        // A negative id, the default, means the swatch has no number to report, so changed is left
        // out.
        if (id >= 0)
            emit changed(id);
    }
    update();
}

// Takes the dialog's choice. Unlike setColor it announces the colour even when it equals the
// present one, and colorSelected goes out before colorChanged.
void ColorWidget::onColorSelected(ColorExchange c)
{
    if (IsTransparentValue(c))
        return;
    color_ = c;
    displayColor_ = ColorForDisplay(this, c.ToQColor());
    update();
    emit colorSelected(c);
    emit colorChanged(c);
    if (id >= 0)
        emit changed(id);
}

void ColorWidget::callColorDlg()
{
    if (dialogProvider)
        dialogProvider(color_, this, SelectColorTitle());
}

void ColorWidget::empty()
{
    // Zero alpha is the whole mark of emptiness; color_ keeps the last colour, which callColorDlg
    // then offers as the initial one.
    displayColor_.setAlpha(0);
    update();
    emit colorDropped();
    if (id >= 0)
        emit changed(id);
}

void ColorWidget::clearColor()
{
    if (!isEmpty())
        empty();
}

void ColorWidget::setColorValue(const Frame& frame)
{
    frame_ = frame;
    // A transparent frame gets no width, so paintEvent neither draws it nor insets the fill for
    // it.
    if (frame_.color.alpha() == 0)
        frame_.width = 0;
    update();
}

// The position is ignored because one colour fills the swatch.
bool ColorWidget::colorAt(int, int, ColorExchange& color)
{
    color = color_;
    return true;
}

bool ColorWidget::event(QEvent* event)
{
    // On a clearable swatch the right button empties it, so the context menu event is consumed
    // here before QWidget applies its menu policy.
    if (event->type() == QEvent::ContextMenu && isEnabled() && clearable) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ColorWidget::mousePressEvent(QMouseEvent* event)
{
    if (isEnabled() && event->button() == Qt::LeftButton && clickMode != 0 && !isEmpty())
        emit colorSelected(color_);
    QWidget::mousePressEvent(event);
}

void ColorWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (isEnabled() && event->button() == Qt::LeftButton && clickMode == 1)
        QTimer::singleShot(0, this, &ColorWidget::callColorDlg);
    // QWidget's handler calls mousePressEvent, so a double click on a filled swatch emits
    // colorSelected for both presses.
    QWidget::mouseDoubleClickEvent(event);
}

void ColorWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (isEnabled()) {
        if (event->button() == Qt::LeftButton && clickMode == 0) {
            QTimer::singleShot(0, this, &ColorWidget::callColorDlg);
        } else if (event->button() == Qt::RightButton && clearable &&
                   QRect(0, 0, width(), height()).contains(event->pos()) && !isEmpty()) {
            empty();
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void ColorWidget::enterEvent(QEvent* event)
{
    if (isEnabled())
        emit colorHoverEnter(color_);
    QWidget::enterEvent(event);
}

void ColorWidget::leaveEvent(QEvent* event)
{
    if (isEnabled())
        emit colorHoverLeave();
    QWidget::leaveEvent(event);
}

void ColorWidget::paintEvent(QPaintEvent*)
{
    // The plain look of the swatch: the frame, an inner line in the window
    // colour, the display colour inside.
    QPainter p(this);
    QRect r = rect();
    if (frame_.width > 0) {
        p.setPen(QPen(frame_.color, frame_.width));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(frame_.width, frame_.width, -frame_.width, -frame_.width);
    }
    // The inner line takes a pixel from each side, so it is left out when no room for colour would
    // remain.
    if (frame_.innerLine && r.width() > 2 && r.height() > 2) {
        p.setPen(palette().color(QPalette::Window));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (!isEmpty())
        p.fillRect(r, isEnabled()
                          ? displayColor_
                          : QColor(qGray(displayColor_.rgb()), qGray(displayColor_.rgb()), qGray(displayColor_.rgb())));
}

// A drop is delivered only after the drag has been accepted here.
void ColorWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() &&
        event->mimeData()->hasFormat(QString::fromLatin1(DataStorage::DragAndDropColorExchange::kMimeType)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ColorWidget::dropEvent(QDropEvent* event)
{
    // The payload is read only through the carrier's own type (a foreign
    // drag claiming the format carries no colour and is ignored).
    if (const ColorExchange* c = DataStorage::DragAndDropColorExchange::FromMimeData(event->mimeData())) {
        ColorExchange checked = *c;
        // Models outside 0..5 are turned away before they reach the conversion to a display
        // colour, and the drop stays unaccepted.
        if (checked.model < 0 || checked.model > 5)
            return;
        setColor(checked);
        event->acceptProposedAction();
    }
}

} // namespace Zorpa::GUI
