// The debounced integer spin box: see ZorpaSpinBox.h.
#include "gui/ZorpaSpinBox.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QResizeEvent>
#include <QTimer>
#include <QTimerEvent>

namespace {
constexpr int kTickMs = 32;
// 8 ticks of 32 ms make a pause of about 256 ms before a typed value is announced.
constexpr int kQuietTicks = 8;

// Nesting of delayed emissions, one counter per value type: a delayed
// valueChanged is not started while another one of the same type is being
// delivered (a slot may run a modal loop whose timer ticks would re-enter).
template <class T>
int& Nesting()
{
    // One counter per T, shared by all boxes of that value type and not held per box.
    static int nesting = 0;
    return nesting;
}
} // namespace

template <class SpinBox, class T>
tZorpaSpinBox<SpinBox, T>::tZorpaSpinBox(QWidget* parent) : QWidget(parent)
{
    inner = new SpinBox(this);
    setSizePolicy(inner->sizePolicy());
    setFocusPolicy(Qt::WheelFocus);
    // Focus given to the wrapper goes on to the inner box, so focus events arrive there. That is
    // why the event filter below, and not a handler of this class, keeps hasFocus_.
    setFocusProxy(inner);
    // Keyboard tracking stays Qt's default (on); the copy is forwarded only
    // when it changes.
    QObject::connect(inner.data(), QOverload<T>::of(&SpinBox::valueChanged), this,
                     [this](T v) { onInnerValueChanged(v); });
    QObject::connect(inner.data(), &SpinBox::editingFinished, this, [this] { onEditingFinished(); });
    inner->installEventFilter(this);
}

template <class SpinBox, class T>
tZorpaSpinBox<SpinBox, T>::~tZorpaSpinBox()
{
    stopTimer();
}

template <class SpinBox, class T>
void tZorpaSpinBox<SpinBox, T>::stopTimer()
{
    // An id of 0 means that no delay is running; the other methods test it the same way.
    if (delayTimerId) {
        killTimer(delayTimerId);
        delayTimerId = 0;
    }
}

template <class SpinBox, class T>
void tZorpaSpinBox<SpinBox, T>::setKeyboardTracking(bool on)
{
    if (on == keyboardTracking_)
        return;
    keyboardTracking_ = on;
    if (inner)
        inner->setKeyboardTracking(on);
}

// Decides when a change of the inner box is passed on. With keyboard tracking on and the focus in
// the box it waits for a pause in timerEvent or for onEditingFinished; otherwise it is announced
// at once.
template <class SpinBox, class T>
void tZorpaSpinBox<SpinBox, T>::onInnerValueChanged(T v)
{
    // Blocked: neither announced nor remembered, so the first Enter after
    // unblocking announces what is shown then.
    if (signalsBlocked() || v == currentValue)
        return;
    if (keyboardTracking_ && hasFocus_) {
        // Each further change only restarts the count; the running timer is kept. The value itself
        // is not stored, because it is read from the box again on delivery.
        quietTicks = 0;
        if (!delayTimerId)
            delayTimerId = startTimer(kTickMs, Qt::CoarseTimer);
        return;
    }
    stopTimer();
    // Stored before the signal, so a receiver that causes another change is compared with the new
    // value.
    currentValue = v;
    emit valueChanged(v);
}

// Delivers the delayed change once enough ticks have passed without a new one. The timer then
// keeps running until stopTimer is called, and later rounds announce something only if the box
// differs from currentValue by then.
template <class SpinBox, class T>
void tZorpaSpinBox<SpinBox, T>::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != delayTimerId || !delayTimerId) {
        QWidget::timerEvent(event);
        return;
    }
    if (++quietTicks < kQuietTicks)
        return;
    quietTicks = 0;
    int& nesting = Nesting<T>();
    // The tick count is already back at 0, so a delivery held up by another box of the same type
    // is tried again after a further 8 ticks.
    if (nesting != 0 || !inner)
        return;
    const T v = inner->value();
    // Typing 12 over a 5 and going back to 5 within the pause ends here without a signal.
    if (v != currentValue) {
        currentValue = v;
        ++nesting;
        emit valueChanged(v);
        --nesting;
    }
}

// Runs on Enter and on loss of focus. A change still waiting is sent first, so valueChanged comes
// before finalizedValue. If 5 is replaced by 12 and Enter follows at once, valueChanged(12) and
// then finalizedValue(12) are sent; a second Enter sends nothing, because committedValue is 12 by
// then.
template <class SpinBox, class T>
void tZorpaSpinBox<SpinBox, T>::onEditingFinished()
{
    if (!inner)
        return;
    const T v = inner->value();
    if (delayTimerId) {
        // Stopped before the signals, so no tick can deliver the same change while a receiver
        // runs.
        stopTimer();
        if (v != currentValue) {
            currentValue = v;
            emit valueChanged(v);
        }
    }
    if (v != committedValue) {
        committedValue = v;
        emit finalizedValue(v);
    }
}

// Sets a value from the program. Both remembered values are set before the box is touched, so the
// change it reports for v equals currentValue in onInnerValueChanged and is not announced as an
// edit; a later Enter does not finalize it either.
template <class SpinBox, class T>
void tZorpaSpinBox<SpinBox, T>::setValueImpl(T v)
{
    currentValue = v;
    committedValue = v;
    if (!inner)
        return;
    // For the length of the call the inner box takes over the wrapper's blocked state, whatever
    // its own was, and gets its own back afterwards.
    const bool wasBlocked = inner->blockSignals(signalsBlocked());
    inner->setValue(v);
    inner->blockSignals(wasBlocked);
}

// Watches the inner box itself, not its line edit. It sees an event before the box does, so
// hasFocus_ is already false when the box commits its text on FocusOut.
template <class SpinBox, class T>
bool tZorpaSpinBox<SpinBox, T>::eventFilter(QObject* watched, QEvent* event)
{
    if (!inner || watched != inner.data())
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // The click that gives focus leaves the whole number selected; later
        // clicks place the cursor as usual.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            // The selection is put off to the event loop because the press that follows the focus
            // change would place the cursor and clear it. The guarded pointer covers a box deleted
            // in between.
            QPointer<SpinBox> box = inner;
            QTimer::singleShot(0, this, [box] {
                if (box)
                    box->selectAll();
            });
        }
        hasFocus_ = true;
        break;
    case QEvent::FocusOut: hasFocus_ = false; break;
    case QEvent::MouseButtonPress:
        if (popupMode_) {
            // QAbstractSpinBox::initStyleOption is protected: fill the
            // option the way the box does for hit testing.
            QStyleOptionSpinBox option;
            option.initFrom(inner.data());
            option.buttonSymbols = inner->buttonSymbols();
            option.subControls = QStyle::SC_All;
            // Both steps are marked as enabled whatever the value is, so the option does not
            // depend on the box standing at its minimum or maximum.
            option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
            option.frame = inner->hasFrame();
            const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
            const QStyle::SubControl hit =
                inner->style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, pos, inner.data());
            if (hit == QStyle::SC_SpinBoxDown) {
                // The press is swallowed here, so the down button opens the popup and does not
                // also lower the value.
                emit showPopup();
                return true;
            }
        }
        break;
    case QEvent::MouseButtonDblClick:
        // The second press of a fast double click arrives as this event type; swallowing it keeps
        // the box from taking it as another step.
        if (popupMode_)
            return true;
        break;
    default: break;
    }
    return false;
}

template <class SpinBox, class T>
QSize tZorpaSpinBox<SpinBox, T>::sizeHint() const
{
    return inner ? inner->sizeHint() : QWidget::sizeHint();
}

template <class SpinBox, class T>
QSize tZorpaSpinBox<SpinBox, T>::minimumSizeHint() const
{
    return inner ? inner->minimumSizeHint() : QWidget::minimumSizeHint();
}

template <class SpinBox, class T>
void tZorpaSpinBox<SpinBox, T>::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (inner)
        inner->setGeometry(0, 0, width(), height());
}

// The template's methods are defined in this source file, so a further box or value type needs its
// own instantiation here to link.
template class tZorpaSpinBox<QSpinBox, int>;
template class tZorpaSpinBox<QDoubleSpinBox, double>;

// ------------------------------------------------------------------ ZorpaSpinBox

ZorpaSpinBox::ZorpaSpinBox(QWidget* parent) : tZorpaSpinBox<QSpinBox, int>(parent) {}
ZorpaSpinBox::~ZorpaSpinBox() = default;

// Every property reads and writes the inner box; a vanished box reads as
// Qt's defaults and ignores writes.
#define ZSB_GET(expr, fallback) (spinBox() ? spinBox()->expr : (fallback))
// The do/while turns the macro into a single statement, so it can stand before a semicolon and
// inside an if/else like a call.
#define ZSB_SET(expr)                                                                                                  \
    do {                                                                                                               \
        if (spinBox())                                                                                                 \
            spinBox()->expr;                                                                                           \
    } while (0)

QString ZorpaSpinBox::suffix() const { return ZSB_GET(suffix(), QString()); }
void ZorpaSpinBox::setSuffix(const QString& s) { ZSB_SET(setSuffix(s)); }
QString ZorpaSpinBox::prefix() const { return ZSB_GET(prefix(), QString()); }
void ZorpaSpinBox::setPrefix(const QString& p) { ZSB_SET(setPrefix(p)); }
QString ZorpaSpinBox::cleanText() const { return ZSB_GET(cleanText(), QString()); }
int ZorpaSpinBox::minimum() const { return ZSB_GET(minimum(), 0); }
// A limit that excludes the present value makes the box change it, and that takes the same way as
// an edit: a box at 5 without focus that gets a minimum of 10 announces valueChanged(10).
void ZorpaSpinBox::setMinimum(int m) { ZSB_SET(setMinimum(m)); }
int ZorpaSpinBox::maximum() const { return ZSB_GET(maximum(), 99); }
void ZorpaSpinBox::setMaximum(int m) { ZSB_SET(setMaximum(m)); }
int ZorpaSpinBox::singleStep() const { return ZSB_GET(singleStep(), 1); }
void ZorpaSpinBox::setSingleStep(int s) { ZSB_SET(setSingleStep(s)); }
// Read from the box and not from currentValue, so during typing it can be ahead of the last
// valueChanged.
int ZorpaSpinBox::value() const { return ZSB_GET(value(), 0); }
int ZorpaSpinBox::displayIntegerBase() const { return ZSB_GET(displayIntegerBase(), 10); }
void ZorpaSpinBox::setDisplayIntegerBase(int base) { ZSB_SET(setDisplayIntegerBase(base)); }
QAbstractSpinBox::ButtonSymbols ZorpaSpinBox::buttonSymbols() const
{
    return ZSB_GET(buttonSymbols(), QAbstractSpinBox::UpDownArrows);
}
void ZorpaSpinBox::setButtonSymbols(QAbstractSpinBox::ButtonSymbols b) { ZSB_SET(setButtonSymbols(b)); }
Qt::Alignment ZorpaSpinBox::alignment() const { return ZSB_GET(alignment(), Qt::Alignment(Qt::AlignLeft)); }
void ZorpaSpinBox::setAlignment(Qt::Alignment a) { ZSB_SET(setAlignment(a)); }

// ------------------------------------------------------------------ ZorpaSpinBoxDbl

ZorpaSpinBoxDbl::ZorpaSpinBoxDbl(QWidget* parent) : tZorpaSpinBox<QDoubleSpinBox, double>(parent) {}
ZorpaSpinBoxDbl::~ZorpaSpinBoxDbl() = default;

QString ZorpaSpinBoxDbl::prefix() const { return ZSB_GET(prefix(), QString()); }
void ZorpaSpinBoxDbl::setPrefix(const QString& p) { ZSB_SET(setPrefix(p)); }
QString ZorpaSpinBoxDbl::suffix() const { return ZSB_GET(suffix(), QString()); }
void ZorpaSpinBoxDbl::setSuffix(const QString& s) { ZSB_SET(setSuffix(s)); }
QString ZorpaSpinBoxDbl::cleanText() const { return ZSB_GET(cleanText(), QString()); }
int ZorpaSpinBoxDbl::decimals() const { return ZSB_GET(decimals(), 2); }
// Qt rounds the value to the new number of digits, so decimals have to be set before a value that
// needs them: 1.234 in a box with two decimals is kept as 1.23.
void ZorpaSpinBoxDbl::setDecimals(int d) { ZSB_SET(setDecimals(d)); }
double ZorpaSpinBoxDbl::minimum() const { return ZSB_GET(minimum(), 0.0); }
void ZorpaSpinBoxDbl::setMinimum(double m) { ZSB_SET(setMinimum(m)); }
double ZorpaSpinBoxDbl::maximum() const { return ZSB_GET(maximum(), 99.99); }
void ZorpaSpinBoxDbl::setMaximum(double m) { ZSB_SET(setMaximum(m)); }
double ZorpaSpinBoxDbl::singleStep() const { return ZSB_GET(singleStep(), 1.0); }
void ZorpaSpinBoxDbl::setSingleStep(double s) { ZSB_SET(setSingleStep(s)); }
double ZorpaSpinBoxDbl::value() const { return ZSB_GET(value(), 0.0); }
QAbstractSpinBox::ButtonSymbols ZorpaSpinBoxDbl::buttonSymbols() const
{
    return ZSB_GET(buttonSymbols(), QAbstractSpinBox::UpDownArrows);
}
void ZorpaSpinBoxDbl::setButtonSymbols(QAbstractSpinBox::ButtonSymbols b) { ZSB_SET(setButtonSymbols(b)); }

#undef ZSB_GET
#undef ZSB_SET

// ------------------------------------------------------------------ SpinBoxBuster

namespace {
// The scrub cursor, cached together with the style scale it was made for.
struct ScrubCursors
{
    QCursor scrub{Qt::ArrowCursor};
    bool made = false;
    double scale = 0;
};
ScrubCursors& Cursors()
{
    // Built on the first call and not at program start, because a QCursor needs the application
    // object to exist.
    static ScrubCursors cursors;
    return cursors;
}
// Returns watched if it is a line edit sitting directly in a spin box, otherwise null. The mouse
// cases of the event filter thereby skip events that reach the spin box itself.
QLineEdit* LineEditOfSpinBox(QObject* watched)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && qobject_cast<QAbstractSpinBox*>(edit->parent()))
        return edit;
    return nullptr;
}
} // namespace

SpinBoxBuster::SpinBoxBuster(QObject* parent) : QObject(parent) {}
SpinBoxBuster::~SpinBoxBuster() = default;

QCursor SpinBoxBuster::ScrubCursor()
{
    ScrubCursors& c = Cursors();
    const double scale = Zorpa::Style::CurrentStyleScale();
    // A changed scale makes a new cursor. A cursor without a pixmap is loaded again on each call
    // until one is there.
    if (!c.made || c.scale != scale || c.scrub.pixmap().isNull()) {
        c.scrub = Zorpa::Style::LoadStyleCursor(QStringLiteral("slider_cursor.svg"), 18, 6, -1);
        c.scale = scale;
        c.made = true;
    }
    return c.scrub;
}

// Filters both objects because the events are split: the line edit hands its focus to the spin
// box, so Ctrl is seen at the box, while presses and moves over the text arrive at the edit.
void SpinBoxBuster::attach(QAbstractSpinBox* spinBox, std::function<void(int)> step)
{
    if (!spinBox)
        return;
    spinBox->installEventFilter(this);
    if (QLineEdit* edit = spinBox->findChild<QLineEdit*>())
        edit->installEventFilter(this);
    // stepBy does not say which box was dragged, and each attach adds a receiver. With two boxes
    // on one buster, a drag in either would call both step functions, so each box needs a buster
    // of its own.
    connect(
        this, &SpinBoxBuster::stepBy, this,
        [step](int n) {
            if (step)
                step(n);
        },
        Qt::DirectConnection);
}

// Turns a horizontal drag with Ctrl held into steps. ctrlDown follows the key, leftDown the
// button, and scrubbing starts only if Ctrl is down at the press; it then lasts until the left
// button is released, even if Ctrl is let go earlier.
bool SpinBoxBuster::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool keyOrMouse = type == QEvent::KeyPress || type == QEvent::KeyRelease ||
                            type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                            type == QEvent::MouseMove;
    // The result is not used; the call brings the cached cursor up to date with the current scale.
    if (keyOrMouse)
        ScrubCursor();
    const QCursor text(Qt::IBeamCursor);

    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(event);
        auto* box = qobject_cast<QAbstractSpinBox*>(watched);
        // Repeats are skipped because a held key may send release and press pairs, which would
        // make the state and the cursor flip.
        if (!ke->isAutoRepeat() && ke->key() == Qt::Key_Control && box) {
            ctrlDown = type == QEvent::KeyPress;
            if (!scrubbing)
                if (QLineEdit* edit = box->findChild<QLineEdit*>())
                    edit->setCursor(ctrlDown ? ScrubCursor() : text);
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (LineEditOfSpinBox(watched) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            leftDown = true;
            if (ctrlDown) {
                scrubbing = true;
                // Start of the first step distance, in the line edit's coordinates like the
                // positions of the later moves.
                lastPos = static_cast<QMouseEvent*>(event)->pos();
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        if (QLineEdit* edit = LineEditOfSpinBox(watched)) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                leftDown = false;
                scrubbing = false;
                // With Ctrl still held the scrub cursor stays, ready for the next drag.
                if (!ctrlDown)
                    edit->setCursor(text);
            }
        }
        break;
    case QEvent::MouseMove:
        if (QLineEdit* edit = LineEditOfSpinBox(watched)) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (!leftDown) {
                // Key events reach only the box with the focus. Taking Ctrl from the move event
                // keeps state and cursor right while the mouse hovers over a box without it.
                const bool ctrl = me->modifiers() & Qt::ControlModifier;
                if (ctrl != ctrlDown) {
                    ctrlDown = ctrl;
                    edit->setCursor(ctrl ? ScrubCursor() : text);
                }
            } else if (scrubbing) {
                // Vertical movement never steps.
                if (me->pos().x() != lastPos.x()) {
                    // One step per pixel since the last move, with the sign giving the direction:
                    // from x = 40 to 43 sends 3, then back to 41 sends -2.
                    const int steps = me->pos().x() - lastPos.x();
                    lastPos = me->pos();
                    emit stepBy(steps);
                    // Swallowed, so the line edit does not select text during the drag.
                    return true;
                }
            }
        }
        break;
    case QEvent::Enter:
        if (QLineEdit* edit = LineEditOfSpinBox(watched)) {
            // An Enter event carries no modifiers, so they are asked from the application; Ctrl
            // may have been pressed while the mouse was elsewhere.
            if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
                ctrlDown = true;
                if (!scrubbing)
                    edit->setCursor(ScrubCursor());
            }
        }
        break;
    case QEvent::Leave:
        if (QLineEdit* edit = LineEditOfSpinBox(watched)) {
            if (ctrlDown) {
                // Forgotten on leaving, because the release of Ctrl may go to another widget. If
                // the key is still down on return, Enter or the next move sets it again.
                ctrlDown = false;
                if (!scrubbing)
                    edit->setCursor(text);
            }
        }
        break;
    default: break;
    }
    return false;
}
