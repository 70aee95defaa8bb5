// The line dock: a dock whose widgets stand in one row or column
// (LineDockLayout). It offers insertion zones between its widgets to dragged
// floating docks, takes their widgets on a drop, resizes neighbours with
// splitters (with a splitter cursor on hover) and saves its size.
#pragma once

#include "gui/Dock.h"

class QHoverEvent;

namespace Zorpa::GUI {

class LineDockLayout;

class LineDock : public BaseDock
{
    Q_OBJECT
public:
    class Options : public DockOptions
    {
    public:
        fDockArea area = 0;
        int index = -1; // the item before which dropped widgets go; -1 after the last
    };

    LineDock(fDockArea area, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~LineDock() override;

    bool acceptsArea(fDockArea areas) const override;
    fDockType dockType() const override;
    PDockOptions dockOptionsAt(const QPoint& globalPos) const override;
    void takeDock(QWidget* source, const PDockOptions& options) override;
    void saveState(SettingsGroupRW& group) override;
    virtual void addWidget(QWidget* widget);
    virtual int insertWidget(int index, QWidget* widget, bool show, bool scrollTo);
    virtual void removeWidget(QWidget* widget);
    virtual QWidget* takeWidgetAt(int index);
    virtual void hoverEnter(QHoverEvent* event);
    virtual void hoverLeave(QHoverEvent* event);
    virtual void hoverMove(QHoverEvent* event);
    virtual void styleChanged();

    LineDockLayout* lineLayout() const;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateSplitterCursor(QHoverEvent* event);
};

} // namespace Zorpa::GUI
