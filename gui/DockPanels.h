// The classes of a full docking main window that the line dock machinery
// recognises by type: floating dock windows, tabbed dock panel groups, tool
// palettes and the docking main window with its four side lists. The program
// builds none of them (its one dock window is the floating LUT window); they
// carry the operations the line dock, its layout and the dock list call.
#pragma once

#include "gui/LineDock.h"

#include <QColor>
#include <QLayout>
#include <QPointer>

#include <vector>

class QAction;
class QMenu;
class QVariantAnimation;

namespace Zorpa::GUI {

// A line dock in a window of its own that the user drags onto other docks.
class FloatingDock : public LineDock
{
    Q_OBJECT
public:
    explicit FloatingDock(QWidget* parent = nullptr, fDockArea area = DockLeft);

signals:
    void showDockZone(const QPoint& cursorPos, Zorpa::GUI::fDockType dockType, Zorpa::GUI::fDockArea areas);
    void takeMe();

public slots:
    void adjustSize();
    void onParentStateChanged(Qt::WindowStates state);
};

class DockPanelGroup;

class DockPanel : public QObject
{
    Q_OBJECT
public:
    explicit DockPanel(QWidget* content, QObject* parent = nullptr);
    QWidget* content = nullptr;
    QMenu* menu = nullptr;
    DockPanelGroup* group = nullptr;
    QAction* toggleAction = nullptr;
    bool visible = false;
    bool pinned = false;

signals:
    void hidden_by_close();

public slots:
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void hide_by_close();
    void setVisible(bool visible);
    void setPinned(bool pinned) { this->pinned = pinned; }
};

// A tabbed group of panels; here a plain stack without tabs drawn.
class DockPanelGroup : public BaseDock
{
    Q_OBJECT
public:
    explicit DockPanelGroup(QWidget* parent = nullptr);

    void takeDock(QWidget*, const PDockOptions&) override {}
    void saveState(SettingsGroupRW& group) override;

    void addPanel(DockPanel* panel);
    void showPanel(DockPanel* panel);
    void hidePanel(DockPanel* panel);
    // One of its panels is pinned and visible.
    bool isFixed() const;
    bool isOnHeader(const QPoint& globalPos) const;
    // The empty test of the group's line item: no visible panel.
    bool isEmptyInLine() const;
    void markUserSized(int direction) { userSized |= direction; }

    std::vector<DockPanel*> panels;
    std::vector<DockPanel*> visiblePanels;
    int current = -1;
    int userSized = 0;
    QColor blinkColor;

signals:
    void currentChanged(int index);
    void scrollGroup();
    void forcePushing();
};

// A small tool bar with a drag handle.
class ToolPalette : public QWidget
{
    Q_OBJECT
public:
    explicit ToolPalette(QWidget* parent = nullptr);
    bool isOnHandle(const QPoint& globalPos) const;
    void saveState(SettingsGroupRW& group);

    Qt::Orientation orientation = Qt::Horizontal;
    bool movable = true;
    QSize iconSize{16, 16};
    static bool palettesMovable;

signals:
    void iconSizeChanged(QSize iconSize);

public slots:
    void setIconSize(QSize iconSize);
};

// The docking main window's side lists (left 1, right 2, top 4, bottom 8).
class MainDockLayout : public QObject
{
    Q_OBJECT
public:
    std::vector<QPointer<LineDock>> sides[4];
    int sideOf(const QWidget* dock) const;
    void removeDock(LineDock* dock);

signals:
    void newTopLeft(QPoint);
    void newTopRight(QPoint);
};

class ZorpaMainWindow : public BaseDock
{
    Q_OBJECT
public:
    explicit ZorpaMainWindow(QWidget* parent = nullptr);
    void takeDock(QWidget*, const PDockOptions&) override {}
    MainDockLayout* dockLayout() const { return mainLayout; }

signals:
    void myStateChanged(Qt::WindowStates state);

private:
    MainDockLayout* mainLayout;
};

} // namespace Zorpa::GUI
