// The floating LUT editor window: a line dock in a frameless top-level window
// of its own, with a title strip drawn by the style, resizing by its edges
// and corners, and a soft drop shadow painted by a second top-level window
// behind it (RoundedWidget) that follows the dock and takes no input.
#pragma once

#include "gui/LineDock.h"

#include <QPixmap>
#include <QPointer>

#include <memory>

namespace Zorpa::GUI {

class FloatingLUT;

class RoundedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RoundedWidget(QWidget* parent);
    // Going with its owner window while it still holds the dock: the dock
    // is its child and goes with it, without moving back to the owner.
    ~RoundedWidget() override;
    QPointer<FloatingLUT> content;
    int blurRadius = 4;
    int shadowOffset = 3;
    QPixmap shadowCache;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
};

class FloatingLUT : public LineDock
{
    Q_OBJECT
public:
    // The sides the window may be docked to.
    struct AllowedAreas
    {
        fDockArea areas = 0x33;
    };

    explicit FloatingLUT(QWidget* parent);
    ~FloatingLUT() override;
    friend class RoundedWidget;

    void setTitle(const QString& title) { title_ = title; }
    QString title() const { return title_; }
    void setAllowedAreas(fDockArea areas);
    fDockArea allowedAreas() const;

    // area & the allowed areas (0x33 without options).
    bool acceptsArea(fDockArea areas) const override;
    // The array "FloatingDock" of group: "SavedWidth", "SavedHeight",
    // "Geometry", "Area", "Widgets" (the object names of the widgets in
    // order), and per panel group its own state in its element.
    void saveState(SettingsGroupRW& group) override;
    // Reads back what saveState wrote: the window geometry, the allowed areas
    // and the order of the widgets it holds (matched by object name).
    void restoreState(const SettingsGroupRO& group);
    void styleChanged() override;
    void hoverEnter(QHoverEvent* event) override;
    void hoverLeave(QHoverEvent* event) override;
    void hoverMove(QHoverEvent* event) override;

    // Edges under a local position: 1 left, 2 top, 4 right, 8 bottom.
    int edgesAt(const QPoint& pos) const;
    RoundedWidget* roundedWidget() const { return rounded_; }
    int cursorEdges() const { return cursorEdges_; }
    bool isMoving() const { return moving_; }

signals:
    void showDockZone(const QPoint& cursorPos, Zorpa::GUI::fDockType dockType, Zorpa::GUI::fDockArea areas);
    void takeMe();

public slots:
    void adjustSize();
    void onParentStateChanged(Qt::WindowStates state);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setEdgeCursor(int edges);
    void updateMask();
    void followGeometry();
    void startMove(const QPoint& global);

    RoundedWidget* rounded_ = nullptr;
    bool moving_ = false;
    QString title_;
    int edges_ = 0;
    int cursorEdges_ = 0;
    QRect titleRect_;
    QPoint lastGlobal_, pressGlobal_, startPos_;
    std::shared_ptr<AllowedAreas> dockOptions_;
};

} // namespace Zorpa::GUI
