// The layout of a line dock: its widgets in one row (top and bottom docks) or
// one column (left, right and window docks). The line's length is shared by
// the items' hints; one item absorbs changes of the line's length; splitters
// between items let the user resize them; fixed items (tool palettes, pinned
// panel groups) stay at the ends while the rest scrolls with the layout's own
// scroll bar; partly visible widgets are clipped with masks.
//
// Terms: the line direction is x for a horizontal line and y for a vertical
// one; length is the extent along the line, cross size the extent across it.
#pragma once

#include "gui/Dock.h"
#include "gui/styles/StyleInterface.h"

#include <QLayout>
#include <QMargins>
#include <QScrollBar>
#include <QStyleOptionComplex>
#include <QWidgetItem>

#include <map>
#include <memory>
#include <vector>

namespace Zorpa::GUI {

// Limits on the cross size of a side's docks (unscaled pixels, 0 = none)
// and whether the scroll bar shows whenever something scrolls.
struct DockSideData
{
    int maximumCross = 0;
    int minimumCross = 0;
    bool forceScrollBar = false;
};

// The line dock's option record lives with the other style requests.
using Style::StyleOptionLineDock;

class LineDockLayoutItem : public QWidgetItem
{
public:
    explicit LineDockLayoutItem(QWidget* widget);
    // The widget's current size (panel groups and tool palettes: their own
    // hint), so that a size set with a splitter stays the preference.
    QSize sizeHint() const override;
    bool isEmpty() const override;
    bool scrollRequest = false;
};

class LineDockScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    LineDockScrollBar(Qt::Orientation orientation, QWidget* dock);
signals:
    void showing();

protected:
    void showEvent(QShowEvent* event) override;
};

class LineDockLayout : public QLayout
{
    Q_OBJECT
public:
    LineDockLayout(fDockArea area, QWidget* dock);
    ~LineDockLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    void setGeometry(const QRect& r) override;
    void invalidate() override;
    Qt::Orientations expandingDirections() const override;

    // Adds a widget at index (-1 or beyond the end: appended).
    void insertWidget(int index, QWidget* widget, bool show, bool scrollTo);
    int visibleCount() const;
    bool splitterAt(const QPoint& globalPos);
    bool dragSplitter(const QPoint& globalPos);
    // Re-reads spacing and margins from the style.
    void styleChanged();

    fDockArea area() const { return area_; }
    fDockType dockType() const { return dockType_; }
    bool horizontal() const { return (area_ & 0x0C) != 0; }
    LineDockScrollBar* scrollBar() const { return scrollBar_; }
    const std::map<int, QRect>& splitters() const { return splitters_; }
    int overflow() const { return overflow_; }
    QRect leadingBand() const { return leadingBand_; }
    QRect trailingBand() const { return trailingBand_; }
    std::shared_ptr<DockSideData> sideData() const { return sideData_; }
    void setSideData(const std::shared_ptr<DockSideData>& data) { sideData_ = data; }

    bool splitterDragActive = false;
    int draggedSplitter = -1;
    QPoint lastDragPos;
    bool splitterCursorShown = false;

signals:
    void FloatingDockAdjustSize();
    void scrollToWidget(const QWidget* widget);

private slots:
    void onValueChanged(int value);
    void onShowScrollBar();
    void onScrollToWidget(const QWidget* widget);
    void onChildGroupTabChanged(int);
    void onScrollGroup();

private:
    struct Record
    {
        QSize hint{-1, -1}, maximum{-1, -1}, minimum{-1, -1};
        bool fixed = false;
        bool canGrow = false;
        bool canShrink = false;
        int item = -1; // index in items_
    };
    int Len(const QSize& s) const { return horizontal() ? s.width() : s.height(); }
    int Cross(const QSize& s) const { return horizontal() ? s.height() : s.width(); }
    QSize Make(int length, int cross) const { return horizontal() ? QSize(length, cross) : QSize(cross, length); }
    int Start(const QRect& r) const { return horizontal() ? r.x() : r.y(); }
    int Len(const QRect& r) const { return horizontal() ? r.width() : r.height(); }
    QWidget* dock() const { return parentWidget(); }
    bool floating() const;
    void recalculate() const;
    void connectGroup(QWidget* widget);
    void disconnectGroup(QWidget* widget);
    void scrollIntoView(const QWidget* widget);
    QStyleOptionComplex orientationOption() const;
    int scrollThickness() const;

    QList<QLayoutItem*> items_;
    std::map<int, QRect> splitters_;
    fDockArea area_;
    fDockType dockType_ = 6;
    LineDockScrollBar* scrollBar_ = nullptr;
    mutable bool dirty_ = true;
    int overflow_ = 0;
    int scrollOffset_ = 0;
    mutable std::vector<Record> records_;
    mutable QSize hint_{0, 0}, minimum_{0, 0}, maximum_{0, 0};
    bool inLayout_ = false;
    std::shared_ptr<DockSideData> sideData_ = std::make_shared<DockSideData>();
    QRect leadingBand_, trailingBand_;
};

} // namespace Zorpa::GUI
