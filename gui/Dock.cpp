/*
 * Finds the place where a dragged dock may land, highlights it and hands the dock over on drop.
 * BaseDock objects enter themselves in the single DockList when built and leave it when destroyed.
 * While a drag moves, updateDockZoneFor asks the docks in priority order and stores the first
 * match in zone_, whose dock then shows its overlay. DockDrop passes the dropped widget to that
 * dock and clears the zone, so a drop depends on the last update before it.
 */
#include "gui/Dock.h"

#include "core/Settings.h"
#include "gui/DockPanels.h"
#include "gui/LineDock.h"
#include "gui/styles/StyleInterface.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace Zorpa::GUI {

DockOptions::~DockOptions() = default;

// The zone starts with a negative size and so is invalid, which makes paintEvent draw nothing
// until DockList assigns a real one. Mouse events pass through the overlay to the widgets beneath
// it.
Overlay::Overlay(QWidget* dock) : QWidget(dock, Qt::FramelessWindowHint | Qt::MSWindowsOwnDC), zone(0, 0, -1, -1)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(QRect());
    hide();
}

void Overlay::paintEvent(QPaintEvent*)
{
    if (!zone.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(zone, Style::StyleColor(Style::OverlayTransparent, QColor(0, 160, 255, 100)));
    const QPen previous = painter.pen();
    painter.setPen(QPen(Style::StyleColor(Style::OverlayEdge, QColor(0, 160, 255)), 2));
    // The frame is pulled inwards so that the two-pixel pen stays within the filled zone.
    painter.drawRect(QRect(QPoint(zone.left() + 1, zone.top() + 1), QPoint(zone.right() - 2, zone.bottom() - 2)));
    painter.setPen(previous);
}

BaseDock::BaseDock(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    overlay_ = new Overlay(this);
    DockList::instance()->addDock(this);
}

BaseDock::~BaseDock()
{
    DockList* list = DockList::instance();
    // The current zone holds a plain pointer to its dock, so it has to be dropped while this dock
    // and its overlay still exist.
    if (list->currentZone() && list->currentZone()->first == this)
        list->hideDockZone();
    list->removeDock(this);
}

// With this default and the dock type 0 below, findDockZone passes over a plain BaseDock.
bool BaseDock::acceptsArea(fDockArea) const { return false; }

fDockType BaseDock::dockType() const { return 0; }

// Offers the whole dock as the zone, in the dock's own coordinates. A null result means that
// nothing can be dropped at this position.
PDockOptions BaseDock::dockOptionsAt(const QPoint& globalPos) const
{
    const QPoint p = mapFromGlobal(globalPos);
    const QRect r(QPoint(0, 0), QPoint(width() - 1, height() - 1));
    if (!isVisible() || !r.contains(p))
        return PDockOptions();
    auto options = std::make_shared<DockOptions>();
    options->zone = r;
    return options;
}

void BaseDock::saveState(SettingsGroupRW&) {}

bool BaseDock::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        // A dock outside the main window moves to the end of the list when activated, so
        // findDockZone asks it after the other docks of equal priority.
        if (!qobject_cast<ZorpaMainWindow*>(DockTopLevel(this)))
            DockList::instance()->moveToEnd(this);
    }
    return QWidget::event(event);
}

// Walks up from w, which may itself be the result, to the first widget whose window flags share a
// bit with the mask; null when there is none.
QWidget* DockTopLevel(const QWidget* w)
{
    QWidget* p = const_cast<QWidget*>(w);
    while (p) {
        if (int(p->windowFlags()) & 0x0B)
            return p;
        p = p->parentWidget();
    }
    return nullptr;
}

DockList* DockList::instance()
{
    // Never destroyed: docks may outlive static destruction order.
    static DockList* list = new DockList;
    return list;
}

void DockList::addDock(BaseDock* dock) { docks_.push_back(dock); }

void DockList::removeDock(BaseDock* dock) { docks_.remove(dock); }

void DockList::moveToEnd(BaseDock* dock)
{
    docks_.remove(dock);
    docks_.push_back(dock);
}

namespace {

// Lower numbers are asked first, so where docks overlap under the cursor a line dock wins over a
// panel group, and a group over the rest.
int Priority(const BaseDock* dock)
{
    if (qobject_cast<const LineDock*>(dock))
        return 1; // line docks and floating docks (a floating dock is a line dock)
    if (qobject_cast<const DockPanelGroup*>(dock))
        return 10;
    return 100;
}

// Whether dragged is the dock itself or one of its ancestors up to its window.
bool DraggedContains(const QWidget* dragged, const BaseDock* dock)
{
    if (!dragged)
        return false;
    const QWidget* top = DockTopLevel(dock);
    for (const QWidget* p = dock; p; p = p->parentWidget()) {
        if (p == dragged)
            return true;
        // The window itself has been compared by now; whatever owns that window does not contain
        // the dock in this sense.
        if (p == top)
            break;
    }
    return false;
}

} // namespace

std::shared_ptr<DockList::Zone> DockList::findDockZone(const QPoint& globalPos, const QWidget* dragged,
                                                       fDockType dockType, fDockArea areas) const
{
    std::vector<BaseDock*> sorted(docks_.begin(), docks_.end());
    // The stable sort keeps the order of docks_ among docks of equal priority, which is what
    // moveToEnd influences.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const BaseDock* a, const BaseDock* b) { return Priority(a) < Priority(b); });
    for (BaseDock* dock : sorted) {
        // Type and areas are bit masks, and one common type bit is enough. The last test keeps a
        // dragged window from being docked into itself.
        if (!dock->acceptsArea(areas) || !(dockType & dock->dockType()) ||
            (dock->windowState() & Qt::WindowMinimized) || DraggedContains(dragged, dock))
            continue;
        if (PDockOptions options = dock->dockOptionsAt(globalPos))
            return std::make_shared<Zone>(dock, options);
    }
    return nullptr;
}

void DockList::hideDockZone()
{
    if (zone_) {
        // The overlay is reached through zone_, so it must be hidden before the reset.
        Overlay* overlay = zone_->first->overlay();
        overlay->hide();
        overlay->setGeometry(QRect());
        overlay->update();
    }
    zone_.reset();
}

void DockList::updateDockZoneFor(const QWidget* dragged, const QPoint& cursorPos, fDockType dockType, fDockArea areas)
{
    // Each dock has its own overlay, so the old one is hidden first in case the new zone belongs
    // to another dock.
    hideDockZone();
    zone_ = findDockZone(cursorPos, dragged, dockType, areas);
    if (!zone_)
        return;
    Overlay* overlay = zone_->first->overlay();
    const QRect r = zone_->second->zone;
    overlay->setGeometry(r);
    // The geometry is in the dock's coordinates but the painted zone in the overlay's own: a zone
    // spanning x 200 to 299 is painted from 0 to 99.
    overlay->zone = QRect(QPoint(0, 0), QPoint(r.width() - 1, r.height() - 1));
    // An empty zone remains current and can still take a drop; it just shows no overlay.
    if (r.right() < r.left() || r.bottom() < r.top())
        return;
    overlay->show();
    overlay->raise();
    overlay->update();
}

void DockList::updateDockZone(const QPoint& cusorPos, fDockType dockType, fDockArea areas)
{
    // sender() is meaningful only while a signal is being delivered. If the sender is not a
    // FloatingDock the cast gives null, and no dock is excluded as the dragged one.
    updateDockZoneFor(qobject_cast<FloatingDock*>(sender()), cusorPos, dockType, areas);
}

void DockList::comeToMe() { DockDrop(qobject_cast<QWidget*>(sender())); }

void DockDragUpdate(QWidget* dragged, const QPoint& cursorPos, fDockType dockType, fDockArea areas)
{
    DockList::instance()->updateDockZoneFor(qobject_cast<FloatingDock*>(dragged), cursorPos, dockType, areas);
}

void DockDrop(QWidget* dropped)
{
    DockList* list = DockList::instance();
    if (list->zone_) {
        // The local copy keeps the zone and its options alive during takeDock even if zone_ is
        // reset meanwhile, as the destructor of that dock would do.
        const std::shared_ptr<DockList::Zone> zone = list->zone_;
        zone->first->takeDock(dropped, zone->second);
    }
    list->hideDockZone();
}

void takeMousePress(QWidget* dock)
{
    // From here the dock receives the mouse events wherever the cursor is, until the grab is
    // released.
    if (dock)
        dock->grabMouse();
}

} // namespace Zorpa::GUI
