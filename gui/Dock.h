// The base of the docking framework: the dock base class, the options that
// describe a dock zone, the one process-wide list of docks and the overlay
// that marks the zone under the cursor while a floating dock is dragged.
//
// A dragged floating dock reports the cursor, its content kind and the sides
// it may go to through DockList::updateDockZone; the list finds a dock that
// takes it (line docks first, then panel groups, then the rest, each in list
// order), remembers it as the current zone and shows that dock's overlay.
// DockList::comeToMe on the drop asks the target to take the dock's widgets.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <list>
#include <memory>
#include <utility>

namespace Zorpa {
class SettingsGroupRO;
class SettingsGroupRW;
} // namespace Zorpa

namespace Zorpa::GUI {

// Dock sides: 1 left, 2 right, 4 top, 8 bottom. Dragged docks may carry
// further bits in their allowed areas.
using fDockArea = int;
// Content kinds: 2 dock panel groups, 4 tool palettes.
using fDockType = int;

enum DockSide : int { DockLeft = 1, DockRight = 2, DockTop = 4, DockBottom = 8 };
enum DockContent : int { DockPanelGroups = 2, DockToolPalettes = 4 };

// A zone of a target dock, in the target's own coordinates.
class DockOptions
{
public:
    virtual ~DockOptions();
    QRect zone;
};
using PDockOptions = std::shared_ptr<DockOptions>;

// The translucent mark over a dock zone; a child of its dock.
class Overlay : public QWidget
{
    Q_OBJECT
public:
    explicit Overlay(QWidget* dock);
    QRect zone; // in the overlay's coordinates; null while no zone is shown

protected:
    void paintEvent(QPaintEvent* event) override;
};

class BaseDock : public QWidget
{
    Q_OBJECT
public:
    BaseDock(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~BaseDock() override;

    // Whether this dock takes a dragged dock allowed on `areas`.
    virtual bool acceptsArea(fDockArea areas) const;
    virtual fDockType dockType() const;
    // The zone under the global point, or empty.
    virtual PDockOptions dockOptionsAt(const QPoint& globalPos) const;
    // Takes the content of the dropped floating dock at the options' place.
    virtual void takeDock(QWidget* source, const PDockOptions& options) = 0;
    virtual void saveState(SettingsGroupRW& group);

    Overlay* overlay() const { return overlay_; }

protected:
    bool event(QEvent* event) override;

private:
    Overlay* overlay_ = nullptr;
};

// The first ancestor of w (w included) that is a window (window-type bits
// masked with 0x0B not all clear).
QWidget* DockTopLevel(const QWidget* w);

class DockList : public QObject
{
    Q_OBJECT
public:
    using Zone = std::pair<BaseDock*, PDockOptions>;

    static DockList* instance();

    void addDock(BaseDock* dock);
    void removeDock(BaseDock* dock);
    // Moves a dock to the end of the list.
    void moveToEnd(BaseDock* dock);
    const std::list<BaseDock*>& docks() const { return docks_; }
    // The current zone, or null.
    const std::shared_ptr<Zone>& currentZone() const { return zone_; }

    // The zone for a dock dragged to the global point: the first dock by
    // priority and list order that accepts it and has a zone there.
    std::shared_ptr<Zone> findDockZone(const QPoint& globalPos, const QWidget* dragged, fDockType dockType,
                                       fDockArea areas) const;
    void hideDockZone();

public slots:
    void updateDockZone(const QPoint& cusorPos, Zorpa::GUI::fDockType dockType, Zorpa::GUI::fDockArea areas);
    void comeToMe();

private:
    DockList() = default;
    // The same without a sender, for callers that name the dragged dock.
    void updateDockZoneFor(const QWidget* dragged, const QPoint& cursorPos, fDockType dockType, fDockArea areas);
    friend void DockDragUpdate(QWidget* dragged, const QPoint& cursorPos, fDockType dockType, fDockArea areas);
    friend void DockDrop(QWidget* dropped);

    std::list<BaseDock*> docks_;
    std::shared_ptr<Zone> zone_;
};

// The dock list's updateDockZone and comeToMe for a named dragged dock (what
// the slots do for their sender).
void DockDragUpdate(QWidget* dragged, const QPoint& cursorPos, fDockType dockType, fDockArea areas);
void DockDrop(QWidget* dropped);

// Makes the dock receive the moves and the release of the mouse press in
// progress (the pressed child gives up the mouse).
void takeMousePress(QWidget* dock);

} // namespace Zorpa::GUI
