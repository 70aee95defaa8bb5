// Turns the mouse wheel over a point of a shown window as the windowing
// system does: the event goes, marked spontaneous, through notify to the deepest widget
// under the point, so Qt's own handling runs (focus by the wheel, passing
// the event up to the parents, the application's event filters).
#pragma once

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace WheelInput {

// One notch (120) per step; positive steps turn away from the user (up).
// Returns false when no widget of the window lies under the point.
inline bool Turn(QWidget* over, QPoint local, int steps, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint global = over->mapToGlobal(local);
    QWidget* top = over->window();
    QWidget* target = top->childAt(top->mapFromGlobal(global));
    if (!target)
        target = top;
    QWheelEvent e(QPointF(target->mapFromGlobal(global)), QPointF(global), QPoint(), QPoint(0, 120 * steps),
                  Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    // sendEvent would clear the spontaneous mark; the windowing system's
    // delivery calls notify.
    qApp->notify(target, &e);
    return true;
}

// The same over the middle of a widget.
inline bool TurnOver(QWidget* over, int steps) { return Turn(over, over->rect().center(), steps); }

} // namespace WheelInput
