// The classes of a full docking main window that the line dock machinery
// recognises by type: floating dock windows, tabbed dock panel groups, tool
// palettes and the docking main window with its four side lists. The program
// builds none of them (its one dock window is the floating LUT window); they
// carry the operations the line dock, its layout and the dock list call.
#pragma once

#include "gui/LineDock.h"
#include "gui/TabBar.h"

#include <QColor>
#include <QFrame>
#include <QStyleOptionToolBar>
#include <QToolButton>
#include <QIcon>
#include <QImage>
#include <QLayout>
#include <QPointer>

#include <vector>

class QAction;
class QMenu;
class QTimer;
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
    // Panels are named by their content widgets' object names: "Panels" (tab
    // order), "Visible", "Pinned", "Current" (index among the visible ones).
    void saveState(SettingsGroupRW& group) override;
    // Puts saved panels back in their order (panels not named keep theirs,
    // after the named ones), shows and pins them as saved; unknown names and
    // a current index out of range are ignored.
    void restoreState(const SettingsGroupRO& group);

    // The group's layout; null when another layout was set on the group.
    DockPanelGroupLayout* groupLayout() const;
    void addPanel(DockPanel* panel);
    void showPanel(DockPanel* panel);
    void hidePanel(DockPanel* panel);
    // One of its panels is pinned and visible.
    bool isFixed() const;
    // The point lies in the header strip (tab bar's place, the group's width).
    bool isOnHeader(const QPoint& globalPos) const;
    // The empty test of the group's line item: no visible panel. When the
    // answer differs from the group's visibility, the group is shown or
    // hidden to match once control returns to the event loop.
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
    mutable bool visibilitySyncQueued_ = false;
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
    // Reorders all panels (a permutation of allPanels()); tabs follow.
    void setPanelOrder(const std::vector<DockPanel*>& order);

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

class ToolPaletteLayout;

// The style option of a tool palette's handle: a tool bar option (its area
// holds the main-window side code) with the layout's spacing and whether the
// palette sits in a floating dock.
struct StyleOptionToolPalette : public QStyleOptionToolBar
{
    int spacing = 0;
    bool floating = false;
};

// A small tool bar with a drag handle at its start (when movable). Buttons,
// separators and spacers sit in a row or a column by its orientation.
class ToolPalette : public QWidget
{
    Q_OBJECT
public:
    explicit ToolPalette(QWidget* parent = nullptr);
    // The point lies on the style's handle rectangle for the palette.
    bool isOnHandle(const QPoint& globalPos) const;
    // The handle rectangle (palette coordinates); empty when not movable.
    QRect handleRect() const;
    void saveState(SettingsGroupRW& group);
    ToolPaletteLayout* paletteLayout() const;

    // Adds a button for the action (triggering emits actionTriggered).
    class ToolPaletteButton* addAction(QAction* action);
    class ToolPaletteSeparator* addSeparator();
    class ToolPaletteSpacer* addSpacer();

    void setOrientation(Qt::Orientation orientation);
    void setMovable(bool movable);
    void setAllowedAreas(fDockArea areas);
    fDockArea allowedAreas() const { return allowedAreas_; }
    Qt::ToolButtonStyle toolButtonStyle() const { return toolButtonStyle_; }
    // The side code of the main-window side list holding the palette's line
    // dock, 0 when none.
    int mainWindowSide() const;

    Qt::Orientation orientation = Qt::Horizontal;
    bool movable = true;
    QSize iconSize{16, 16};
    // Enables the handles of all palettes.
    static bool palettesMovable;

signals:
    void actionTriggered(QAction* action);
    void orientationChanged(Qt::Orientation orientation);
    void allowedAreasChanged(Zorpa::GUI::fDockArea allowedAreas);
    void iconSizeChanged(QSize iconSize);
    void movableChanged(bool movable);
    void toolButtonStyleChanged(Qt::ToolButtonStyle toolButtonStyle);

public slots:
    void setVisible(bool visible) override { QWidget::setVisible(visible); }
    void setIconSize(QSize iconSize);
    void setToolButtonStyle(Qt::ToolButtonStyle toolButtonStyle);

private:
    Qt::ToolButtonStyle toolButtonStyle_ = Qt::ToolButtonIconOnly;
    fDockArea allowedAreas_ = DockLeft | DockRight | DockTop | DockBottom;
};

// Lays the palette's children out along its orientation after the handle,
// `spacing()` apart, each at its size hint across the full thickness.
class ToolPaletteLayout : public QLayout
{
    Q_OBJECT
public:
    explicit ToolPaletteLayout(ToolPalette* palette);
    ~ToolPaletteLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override { return sizeHint(); }
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override;

    QSize iconSize{16, 16};

private:
    ToolPalette* palette() const { return static_cast<ToolPalette*>(parentWidget()); }
    int handleExtent() const;
    std::vector<QLayoutItem*> items_;
};

class ToolPaletteButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ToolPaletteButton(ToolPalette* palette);
    // Where the menu of size `menu` opens for a button at `button` (global):
    // below it on a horizontal palette (above when the screen ends first), to
    // its right on a vertical one (left when it does not fit), always kept
    // inside `available` horizontally.
    static QPoint MenuPlace(const QRect& button, const QSize& menu, const QRect& available,
                            Qt::Orientation orientation);
    QTimer* popupTimer() const { return popupTimer_; }

public slots:
    void onButtonPressed();
    void showMenu();
    void onMenuTriggered(QAction* action);
    void onUpdateButtonDown();
    void setDefaultAction(QAction* action) { QToolButton::setDefaultAction(action); }

private:
    ToolPalette* palette_;
    QTimer* popupTimer_;
};

class ToolPaletteSeparator : public QFrame
{
    Q_OBJECT
public:
    explicit ToolPaletteSeparator(ToolPalette* palette);
    Qt::Orientation orientation() const { return orientation_; }

public slots:
    void setOrientation(Qt::Orientation orientation);

private:
    Qt::Orientation orientation_ = Qt::Horizontal;
};

class ToolPaletteSpacer : public QWidget
{
    Q_OBJECT
public:
    explicit ToolPaletteSpacer(ToolPalette* palette);
    Qt::Orientation orientation() const { return orientation_; }

public slots:
    void setOrientation(Qt::Orientation orientation);

private:
    Qt::Orientation orientation_ = Qt::Horizontal;
};

// The docking main window's layout: line docks in four side lists (left 1,
// right 2, top 4, bottom 8) kept parallel, entries may be empty. Top docks
// stack downwards from the top, bottom docks upwards from the bottom, each
// across the full width; left and right docks stand side by side in the band
// between; the central widget takes what is left.
class MainDockLayout : public QLayout
{
    Q_OBJECT
public:
    explicit MainDockLayout(QWidget* parent = nullptr);
    ~MainDockLayout() override;

    std::vector<QPointer<LineDock>> sides[4];
    int sideOf(const QWidget* dock) const;
    void removeDock(LineDock* dock);
    // Puts the dock into the list of the side code at index (appended at the
    // end of all lists for -1 or beyond); an occupied place makes room in
    // all four lists.
    void addDock(LineDock* dock, int side, int index = -1);
    void setCentralWidget(QWidget* widget);
    QWidget* centralWidget() const { return central_.data(); }

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

signals:
    void newTopLeft(QPoint);
    void newTopRight(QPoint);

private:
    QLayoutItem* itemOf(const QWidget* w) const;
    std::vector<QLayoutItem*> items_;
    QPointer<QWidget> central_;
    QPoint topLeft_{-1, -1};
    QPoint topRight_{-1, -1};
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

protected:
    void changeEvent(QEvent* event) override;

private:
    MainDockLayout* mainLayout;
};

} // namespace Zorpa::GUI
