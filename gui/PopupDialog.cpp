// The popup panel's keys, deactivation chain and placement.
#include "gui/PopupDialog.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>

namespace Zorpa::GUI {

namespace {
// Carries a popup from showing to its result. The keys handled in event() and a lost activation
// both end in done(). For an activation change, TryDeactivate asks judge about the window now
// active; startDeactivation then closes at once or after a short timer, and deactivate takes
// parent popups along. The closing flag ties these paths together: done sets it, the next Show
// event clears it, and while it is set further keys and deactivations are dropped.
constexpr int kDeactivationDelayMs = 16;

QWidget* IgnoredWidget(const QWidget* popup)
{
    const QVariant v = popup->property("IgnoreWidget");
    if (!v.isValid())
        return nullptr;
    // A stored object that is no widget gives null, which judge treats like an unset property.
    return qobject_cast<QWidget*>(v.value<QObject*>());
}
} // namespace

PopupDialog::PopupDialog(QWidget* parent, int movableFlag)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), movable(movableFlag)
{
    if (Style::IsModernStyle()) {
        // With no background filled in, whatever paintEvent leaves unpainted shows the windows
        // behind the popup.
        setAttribute(Qt::WA_TranslucentBackground);
        setAutoFillBackground(false);
    }
}

PopupDialog::~PopupDialog() = default;

void PopupDialog::done(int r)
{
    // Set before hide(): hiding an active window costs it the activation, and the resulting
    // TryDeactivate would otherwise close the popup a second time.
    closing = true;
    result = r;
    // A popup closed by a key while its deactivation timer runs must not be closed again by the
    // late tick, perhaps after it was reshown.
    if (deactivateTimerId) {
        killTimer(deactivateTimerId);
        deactivateTimerId = 0;
    }
    hide();
    // finished goes out for every code and before the other two; a code other than 0 or 1 emits
    // finished alone.
    emit finished(r);
    if (r == 1)
        emit accepted();
    else if (r == 0)
        emit rejected();
}

void PopupDialog::Activate()
{
    raise();
    activateWindow();
}

void PopupDialog::ShowAt(const QPoint& position)
{
    move(position);
    show();
    raise();
    // The popup has to become active, since losing the activation is what later closes it.
    activateWindow();
}

QRect PopupDialog::PlaceOnScreen(const QPoint& p, QWidget* w)
{
    if (!w)
        return QRect();
    QScreen* screen = QGuiApplication::screenAt(p);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect S = screen ? screen->availableGeometry() : QRect(p, QSize(1, 1));
    // The maximum size is applied last, so it wins over a larger hint or minimum.
    QSize size = w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
    // Each axis is corrected at one end only, the left or top end being tested first. With an area
    // of x 0 to 1919, a 200 wide widget asked for at 1900 moves by 2100 - 1918 = 182 to 1718 and
    // covers 1718 to 1917.
    int x = p.x(), y = p.y();
    if (x < S.left() + 2)
        x += S.left() - x + 2;
    else if (x + size.width() > S.right() - 1)
        x -= x + size.width() - (S.right() - 1);
    if (y < S.top() + 2)
        y += S.top() - y + 2;
    else if (y + size.height() > S.bottom() - 1)
        y -= y + size.height() - (S.bottom() - 1);
    return QRect(QPoint(x, y), size);
}

int PopupDialog::judge(QWidget* active) const
{
    if (active == this)
        return 1;
    if (!active)
        return 0;
    // Tested before the parent chain, so an ignored window that is also a child of the popup gives
    // 2, not 1. The pointer resting over the visible ignored widget is enough, whichever window is
    // active.
    QWidget* ignored = IgnoredWidget(this);
    if (ignored && (ignored == active ||
                    (ignored->isVisible() && ignored->rect().contains(ignored->mapFromGlobal(QCursor::pos())))))
        return 2;
    // QWidget::isAncestorOf stops at window boundaries; a dialog opened from
    // the popup is a window of its own.
    for (QWidget* w = active->parentWidget(); w; w = w->parentWidget())
        if (w == this)
            return 1;
    return 0;
}

void PopupDialog::TryDeactivate()
{
    // IgnoreAll counts by being set at all: a value of false still keeps the popup open.
    if (closing || !isVisible() || property("IgnoreAll").isValid())
        return;
    const int verdict = judge(QApplication::activeWindow());
    if (verdict == 2) {
        // Queued, so that the activation is taken back after the current deactivation event has
        // been handled.
        QTimer::singleShot(0, this, &PopupDialog::Activate);
        return;
    }
    if (verdict == 1)
        return;
    startDeactivation();
}

void PopupDialog::startDeactivation()
{
    if (delayedDeactivation) {
        // Further calls while the timer runs do not restart it, so the delay counts from the first
        // loss of activation.
        if (!deactivateTimerId)
            deactivateTimerId = startTimer(kDeactivationDelayMs, Qt::CoarseTimer);
        return;
    }
    deactivate();
}

void PopupDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == deactivateTimerId && deactivateTimerId) {
        // Qt timers repeat; this one is stopped and its id cleared first, so NoDeactivationPending
        // is already true when the result signals go out.
        killTimer(deactivateTimerId);
        deactivateTimerId = 0;
        deactivate();
        return;
    }
    QWidget::timerEvent(event);
}

void PopupDialog::deactivate()
{
    if (closing)
        return;
    // The nearest popup up the parent chain goes too, unless it is active
    // or the window that took the activation belongs to it.
    PopupDialog* parentPopup = nullptr;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if ((parentPopup = qobject_cast<PopupDialog*>(w)))
            break;
    // Only the nearest popup is handled here; its own deactivate goes on up the chain. An
    // undelayed parent therefore finishes before this popup does. Clicking from a child popup back
    // into its parent gives verdict 1: the child closes and the parent stays.
    if (parentPopup && !parentPopup->closing && parentPopup->isVisible() &&
        !parentPopup->property("IgnoreAll").isValid()) {
        QWidget* active = QApplication::activeWindow();
        const int verdict = active ? parentPopup->judge(active) : 0;
        if (verdict == 2)
            QTimer::singleShot(0, parentPopup, &PopupDialog::Activate);
        else if (verdict == 0)
            parentPopup->startDeactivation();
    }
    accept();
}

bool PopupDialog::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (draggable && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            dragging = true;
            lastGlobalPos = static_cast<QMouseEvent*>(e)->globalPos();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (draggable && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            dragging = false;
        break;
    case QEvent::Hide:
        if (draggable)
            dragging = false;
        break;
    case QEvent::MouseMove:
        if (draggable && dragging) {
            const QPoint g = static_cast<QMouseEvent*>(e)->globalPos();
            // Global positions are used because local ones shift with the window as it moves.
            move(pos() + g - lastGlobalPos);
            lastGlobalPos = g;
        }
        break;
    case QEvent::KeyPress:
        // Keys not consumed here, or all of them while the keyboard is ignored, go on to
        // QWidget::event.
        if (!ignoreKeyboard && !closing) {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (ke->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
            if ((ke->key() == Qt::Key_Return && ke->modifiers() == Qt::NoModifier) ||
                (ke->key() == Qt::Key_Enter && (ke->modifiers() & Qt::KeypadModifier))) {
                accept();
                return true;
            }
        }
        break;
    case QEvent::Leave: emit leave(); break;
    case QEvent::Show: closing = false; break;
    case QEvent::WindowDeactivate: TryDeactivate(); break;
    default: break;
    }
    return QWidget::event(e);
}

void PopupDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawControl(Style::CE_InfoPanelFrame, &option, &p, this);
}

void PopupDialog::mousePressEvent(QMouseEvent* e)
{
    if (movable && e->button() == Qt::LeftButton) {
        pressPos = e->pos();
        setCursor(Qt::ArrowCursor);
    }
    QWidget::mousePressEvent(e);
}

void PopupDialog::mouseReleaseEvent(QMouseEvent* e)
{
    if (movable)
        setCursor(Qt::ArrowCursor);
    QWidget::mouseReleaseEvent(e);
}

void PopupDialog::mouseMoveEvent(QMouseEvent* e)
{
    // Moves the window until the pressed point is under the pointer again: pressed at x 10 and now
    // at x 14, it goes 4 to the right.
    if (movable && (e->buttons() & Qt::LeftButton))
        move(pos() + e->pos() - pressPos);
    QWidget::mouseMoveEvent(e);
}

} // namespace Zorpa::GUI
