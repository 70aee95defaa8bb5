// Keys, hiding and deactivation of a context panel as one accept/decline.
#include "gui/ContextUiEvent.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace Zorpa::GUI {

ContextUiEvent::ContextUiEvent() : QObject(nullptr) {}

ContextUiEvent::~ContextUiEvent() = default;

// Returns true only for the keys it handles; other events are observed and still reach the panel.
// Where a notification is due, sent is set before accept is emitted: a slot that hides the panel
// causes a Hide event at once, which must find the flag set and stay silent.
bool ContextUiEvent::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (movable && me->button() == Qt::LeftButton) {
            dragging = true;
            lastPos = me->globalPos();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (movable && me->button() == Qt::LeftButton)
            dragging = false;
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (movable && dragging && widget) {
            // Screen coordinates are used because local ones shift as the panel moves. A step from
            // (500, 300) to (510, 305) moves a panel at (100, 100) to (110, 105).
            widget->move(widget->pos() + me->globalPos() - lastPos);
            lastPos = me->globalPos();
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = ke->modifiers();
        const bool plain = mods == Qt::NoModifier;
        // Enter on the keypad carries KeypadModifier and would fail the test for no modifiers.
        const bool keypadEnter = ke->key() == Qt::Key_Enter && (mods & Qt::KeypadModifier);
        if (plain || keypadEnter) {
            if (ke->key() == Qt::Key_Escape) {
                sent = true;
                emit accept(false);
                return true;
            }
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                sent = true;
                emit accept(true);
                return true;
            }
        }
        break;
    }
    case QEvent::Paint:
        if (widget) {
            // The frame is drawn first; the panel's own painting follows, as the event is passed
            // on.
            QPainter p(widget);
            QStyleOption option;
            option.initFrom(widget);
            QApplication::style()->drawPrimitive(QStyle::PE_FrameMenu, &option, &p, widget);
        }
        break;
    case QEvent::Hide:
        if (!sent) {
            sent = true;
            emit accept(true);
        }
        break;
    case QEvent::WindowDeactivate:
        if (widget && widget->isVisible()) {
            QWidget* popup = QApplication::activePopupWidget();
            // Opening a popup that belongs to the panel, such as a combo box list, does not count
            // as leaving it.
            const bool ownPopup = popup && popup->nativeParentWidget() == widget;
            if (!ownPopup) {
                sent = true;
                emit accept(true);
            }
        }
        break;
    default: break;
    }
    return false;
}

} // namespace Zorpa::GUI
