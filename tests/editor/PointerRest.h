// Rests the pointer on a widget as a user does: the widget is brought into
// view (its tab made current, its scroll areas scrolled), the pointer is
// moved to a point of it through the platform (QCursor::setPos: a warp of the
// X pointer under xcb, a motion event on the offscreen platform), and the
// call waits until Qt has delivered the move, so that the enter events, and
// the status tips they send, have reached their widgets.
#pragma once

#include "common/WaitFor.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace ZorpaTest {

namespace detail {

inline bool IsOrInside(const QWidget* w, const QWidget* ancestor)
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

} // namespace detail

// Makes every tab on the way from the window down to w current and scrolls
// every scroll area around w to it. Other stacks are left alone: their page
// is the window's state (the current effect's page), not a view of it.
inline void BringIntoView(QWidget* w)
{
    for (QWidget *child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()))
            if (qobject_cast<QStackedWidget*>(p) && tabs->indexOf(child) >= 0 && tabs->currentWidget() != child)
                tabs->setCurrentWidget(child);
    QCoreApplication::processEvents();
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(w, 0, 0);
    QCoreApplication::processEvents();
}

// A point outside window's frame: a corner of its screen when one lies
// outside, else a point beyond the frame (which the offscreen platform takes
// as it is).
inline QPoint PointAway(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QScreen* screen = window->screen();
    const QRect all = screen ? screen->geometry() : QRect();
    if (all.isValid())
        for (const QPoint& p : {all.bottomRight(), all.topRight(), all.bottomLeft(), all.topLeft()})
            if (!frame.contains(p))
                return p;
    return frame.bottomRight() + QPoint(20, 20);
}

// Rests the pointer on w. First it leaves for a point of the screen outside
// w's window, so that resting on the widget the pointer is already over
// enters it again. Empty on success, else what stood in the way.
inline QString RestPointerOn(QWidget* w, int deadlineMs = 10000)
{
    if (!w)
        return QStringLiteral("no such control");
    BringIntoView(w);
    if (!w->isVisible())
        return QStringLiteral("%1 is not shown").arg(w->objectName());
    // The centre of the part of w that is not clipped by its parents.
    const QRect shown = w->visibleRegion().boundingRect();
    if (shown.isEmpty())
        return QStringLiteral("%1 is out of view").arg(w->objectName());
    const QPoint target = w->mapToGlobal(shown.center());
    QWidget* window = w->window();
    // The window's own lookup: the offscreen platform's screen may be smaller
    // than the window, and the screen-based one finds nothing beyond it.
    const QWidget* over = window->childAt(window->mapFromGlobal(target));
    if (!detail::IsOrInside(over, w)) {
        return QStringLiteral("%1 is covered by %2")
            .arg(w->objectName(), over ? over->objectName() : QStringLiteral("nothing"));
    }

    QElapsedTimer t;
    t.start();
    const QPoint away = PointAway(window);
    QCursor::setPos(away);
    // A server that keeps the pointer on its screen may leave it inside the
    // window; then the window is not left.
    if (QCursor::pos() == away)
        WaitFor([window] { return !window->underMouse(); }, deadlineMs);
    QCursor::setPos(target);
    WaitFor(
        [w, target] {
            if (w->underMouse())
                return true;
            // A pointer that a window manager or the server placed elsewhere
            // gets the move again.
            if (QCursor::pos() != target)
                QCursor::setPos(target);
            return false;
        },
        std::max(0, deadlineMs - int(t.elapsed())));
    QCoreApplication::processEvents();
    return w->underMouse() ? QString() : QStringLiteral("the pointer does not reach %1").arg(w->objectName());
}

} // namespace ZorpaTest
