// The classes of a full docking main window that the line dock machinery
// recognises by type: floating dock windows, tabbed dock panel groups, tool
// palettes and the docking main window with its four side lists. The program
// builds none of them (its one dock window is the floating LUT window); they
// carry the operations the line dock, its layout and the dock list call.
#pragma once

#include "gui/LineDock.h"
#include "gui/TabBar.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QLayout>
#include <QPointer>

#include <vector>

class QAction;
class QMenu;
class QToolButton;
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
class DockPanelGroupLayout;

class DockPanel : public QObject
{
    Q_OBJECT
public:
    explicit DockPanel(QWidget* content, QObject* parent = nullptr);
    QWidget* content = nullptr;
    QMenu* menu = nullptr;
    QIcon icon;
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

// A tabbed group of panels laid out by a DockPanelGroupLayout: a header strip
// (tab bar and menu button) above the current panel's content. The header can
// blink to draw the eye to the group.
class DockPanelGroup : public BaseDock
{
    Q_OBJECT
public:
    explicit DockPanelGroup(QWidget* parent = nullptr);
    ~DockPanelGroup() override;

    void takeDock(QWidget*, const PDockOptions&) override {}
    void saveState(SettingsGroupRW& group) override;

    // The group's layout; null when another layout was set on the group.
    DockPanelGroupLayout* groupLayout() const;
    void addPanel(DockPanel* panel);
    void showPanel(DockPanel* panel);
    void hidePanel(DockPanel* panel);
    // One of its panels is pinned and visible.
    bool isFixed() const;
    // The point lies in the header strip (tab bar's place, the group's width).
    bool isOnHeader(const QPoint& globalPos) const;
    // The empty test of the group's line item: no visible panel.
    bool isEmptyInLine() const;
    void markUserSized(int direction);

    // Blinks the header between transparent and `color`, `blinks` times of
    // periodMs each; a running blink ends first.
    void startBlink(const QColor& color, int blinks = 3, int periodMs = 500);
    // Ends a running blink at once.
    void endBlink() { On_BlickColorFinished(); }
    ColorAnimation* blinkAnimation() const { return blink_.data(); }
    // The header strip repainted by a blink step (group coordinates).
    QRect blinkRect() const;

    QColor blinkColor;

signals:
    void currentChanged(int index);
    void scrollGroup();
    void forcePushing();

public slots:
    void On_BlickColorChanged(QColor value);
    void On_BlickColorFinished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<ColorAnimation> blink_;
};

// Lays a panel group out: the header (tab bar, menu button at its right end)
// on top, the current visible panel's content below it. Holds one item per
// panel content, in tab order of all panels.
class DockPanelGroupLayout : public QLayout
{
    Q_OBJECT
public:
    explicit DockPanelGroupLayout(DockPanelGroup* group);
    ~DockPanelGroupLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

    void addPanel(DockPanel* panel);
    void showPanel(DockPanel* panel);
    void hidePanel(DockPanel* panel);

    const std::vector<DockPanel*>& allPanels() const { return panels_; }
    const std::vector<DockPanel*>& visiblePanels() const { return visible_; }
    int currentIndex() const { return current_; }
    DockPanel* currentPanel() const;
    TabBar* tabBar() const { return tabBar_; }
    QToolButton* menuButton() const { return menuButton_; }
    // Height of the header strip; 0 without visible panels.
    int headerHeight() const;
    // 1 width, 2 height: sizes the user set by dragging.
    int userSized() const { return userSized_; }
    void setUserSized(int marks);
    bool isMinimized() const { return minimized_; }

    // Where a menu of size `menu` pops up under a button at `button`
    // (global): below its bottom-left corner, moved left and up as far as
    // needed to stay inside `available`.
    static QPoint MenuPlace(const QRect& button, const QSize& menu, const QRect& available);

signals:
    void currentChanged(int index);

public slots:
    void currentTabChanged(int visibleIndex);
    void tabMoved(int from, int to);
    void onCloseTab(int visibleIndex);
    void buttonCloseClick();
    void buttonMinimizeClick(bool checked);
    void buttonMenuClick();
    void buttonPinnedClick(bool checked);

private:
    DockPanelGroup* group() const;
    QLayoutItem* itemOf(const QWidget* content) const;
    void updateTabBarState();

    std::vector<QLayoutItem*> items_;
    std::vector<DockPanel*> panels_;
    std::vector<DockPanel*> visible_;
    TabBar* tabBar_ = nullptr;
    QToolButton* menuButton_ = nullptr;
    int current_ = -1;
    int userSized_ = 0;
    bool minimized_ = false;
    mutable QSize remembered_;
};

// Keeps a widget at a corner of the main window's dock layout.
class CornerHolder : public QObject
{
    Q_OBJECT
public:
    explicit CornerHolder(QWidget* held, QObject* parent = nullptr);
    QWidget* widget() const { return held_.data(); }

public slots:
    void onNewTopLeft(QPoint topLeft);
    void onNewTopRight(QPoint topRight);

private:
    QPointer<QWidget> held_;
};

// A soft drop shadow under another widget: a sibling stacked below it that
// follows its moves, resizes and visibility, reaching `above` pixels above and
// left of it and `below` pixels below and right. Input passes through.
class ShadowWidget : public QWidget
{
public:
    explicit ShadowWidget(QWidget* target, int above = 4, int below = 10);
    QWidget* target() const { return target_.data(); }
    // The shadow's geometry for the target's current one.
    QRect shadowGeometry() const;
    // The picture painted: the target's rectangle in black, blurred.
    QImage shadowImage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QPointer<QWidget> target_;
    int above_;
    int below_;
    mutable QImage cache_;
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
