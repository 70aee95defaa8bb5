// Wheel over controls inside scrolling panels: see PanelWheelFilter.h.
#include "gui/PanelWheelFilter.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>

namespace Zorpa::GUI {

namespace {

bool IsValueControl(const QWidget* w)
{
    if (qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QTabBar*>(w))
        return true;
    // A scroll bar is how the panel itself scrolls.
    return qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w);
}

bool IsViewportOfArea(const QWidget* w)
{
    const auto* area = w ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

bool HoldsFocus(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (control->hasFocus() || control->isAncestorOf(focus));
}

} // namespace

PanelWheelFilter::PanelWheelFilter(QObject* parent) : QObject(parent) {}

PanelWheelFilter* PanelWheelFilter::Install()
{
    static QPointer<PanelWheelFilter> installed;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    if (!installed) {
        installed = new PanelWheelFilter(app);
        app->installEventFilter(installed);
    }
    // The widgets there now, on every call: a form polishes its controls
    // before it puts their content into its scroll area.
    for (QWidget* w : QApplication::allWidgets())
        DropWheelFocus(w);
    return installed;
}

QWidget* PanelWheelFilter::ControlOf(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (IsValueControl(w))
            return w;
        // The viewport of a list or of the panel itself ends the search:
        // what lies above it is no control the pointer is over.
        if (w->isWindow() || IsViewportOfArea(w))
            return nullptr;
    }
    return nullptr;
}

QScrollArea* PanelWheelFilter::PanelOf(QWidget* w)
{
    if (!w)
        return nullptr;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p))
            if (area->widget() && area->widget()->isAncestorOf(w))
                return area;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

void PanelWheelFilter::DropWheelFocus(QWidget* w)
{
    // A wrapper that hands its focus to a control (the value boxes of the
    // print panel) would give the control the focus by the wheel as well.
    const bool control = w && (IsValueControl(w) || (w->focusProxy() && IsValueControl(w->focusProxy())));
    if (!control || (w->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus || !PanelOf(w))
        return;
    // The wheel bit alone: tab and click focus stay as they were.
    w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~(Qt::WheelFocus & ~Qt::StrongFocus)));
}

bool PanelWheelFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Enter: DropWheelFocus(w); return false;
    case QEvent::ParentChange:
        // A panel built and polished on its own and then put into the
        // scrolling column brings its controls along.
        DropWheelFocus(w);
        for (QWidget* child : w->findChildren<QWidget*>())
            DropWheelFocus(child);
        return false;
    case QEvent::Wheel:
        // The user's wheel only: a wheel event the program sends on (as
        // this filter does to the panel) goes where it is sent.
        if (!event->spontaneous())
            return false;
        break;
    default: return false;
    }
    QWidget* control = ControlOf(w);
    QScrollArea* panel = control ? PanelOf(control) : nullptr;
    if (!panel)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (HoldsFocus(control)) {
        // The focused control has the wheel to itself: sent on by the
        // program, the event is not passed up to the panel when the control
        // leaves it (a tab bar does, and a box at the end of its range).
        const QPointF local = control->mapFromGlobal(wheel->globalPosition().toPoint());
        QWheelEvent own(local, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                        wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(control, &own);
        event->accept();
        return true;
    }
    QWidget* viewport = panel->viewport();
    const QPointF at = viewport->mapFromGlobal(wheel->globalPosition().toPoint());
    QWheelEvent scroll(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                       wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
    QCoreApplication::sendEvent(viewport, &scroll);
    // Taken: the control and the widgets above it do not see it.
    event->accept();
    return true;
}

} // namespace Zorpa::GUI
