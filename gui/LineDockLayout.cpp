/*
 * Lays out a dock's widgets along one line. recalculate() turns the sizes of the non-empty items
 * into cached records and totals, and setGeometry() works on a copy of those records to share out
 * the length, place the scroll bar and clip the widgets. Changes to items, scroll offset or
 * splitters end in invalidate(), which drops the cache so that the next size query or layout pass
 * rebuilds it. While setGeometry() places things, inLayout_ turns invalidate() into a no-op,
 * because moving the scroll bar calls back into the layout. A splitter drag relies on splitterAt()
 * having picked the item and on splitterDragActive and lastDragPos being set before
 * dragSplitter().
 */
#include "gui/LineDockLayout.h"

#include "gui/DockPanels.h"
#include "gui/LineDock.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/WindowSystem.h"

#include <QCursor>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Zorpa::GUI {

namespace {

// Ceiling for summed lengths: two items that each allow 16777215 still give a line maximum of
// 16777215.
constexpr int kMaxLength = 16777215;

int Capped(long long v) { return int(std::min<long long>(v, kMaxLength)); }

} // namespace

LineDockLayoutItem::LineDockLayoutItem(QWidget* widget) : QWidgetItem(widget) {}

QSize LineDockLayoutItem::sizeHint() const
{
    // The cast only serves to read the pointer, since widget() is not const in every Qt version.
    QWidget* w = const_cast<LineDockLayoutItem*>(this)->widget();
    if (!w)
        return QSize();
    if (qobject_cast<DockPanelGroup*>(w) || qobject_cast<ToolPalette*>(w))
        return QWidgetItem::sizeHint();
    return w->size();
}

// A panel group decides for itself whether it counts as empty; other widgets follow QWidgetItem,
// which treats hidden ones as empty. Empty items get no record, so they take neither length nor
// spacing.
bool LineDockLayoutItem::isEmpty() const
{
    QWidget* w = const_cast<LineDockLayoutItem*>(this)->widget();
    if (!w)
        return true;
    if (auto* group = qobject_cast<DockPanelGroup*>(w))
        return group->isEmptyInLine();
    return QWidgetItem::isEmpty();
}

LineDockScrollBar::LineDockScrollBar(Qt::Orientation orientation, QWidget* dock) : QScrollBar(orientation, dock)
{
    setSingleStep(20);
    setProperty("LineDockScrollBar", true);
    // Hidden explicitly, because the layout reads isHidden() as "the bar is not in use", and a
    // child that was not hidden would appear together with the dock.
    hide();
}

void LineDockScrollBar::showEvent(QShowEvent* event)
{
    QScrollBar::showEvent(event);
    emit showing();
}

LineDockLayout::LineDockLayout(fDockArea area, QWidget* dock) : QLayout(dock), area_(area)
{
    setSizeConstraint(QLayout::SetMaximumSize);
    scrollBar_ = new LineDockScrollBar(horizontal() ? Qt::Horizontal : Qt::Vertical, dock);
    styleChanged();
    connect(scrollBar_, &QScrollBar::valueChanged, this, &LineDockLayout::onValueChanged);
    connect(scrollBar_, &LineDockScrollBar::showing, this, &LineDockLayout::onShowScrollBar);
    // Queued, so that the scrolling runs from the event loop after insertWidget() has returned and
    // not in the middle of the insertion.
    connect(this, &LineDockLayout::scrollToWidget, this, &LineDockLayout::onScrollToWidget, Qt::QueuedConnection);
}

// Deletes the layout items only; a QWidgetItem does not own its widget, so the widgets stay with
// their parent.
LineDockLayout::~LineDockLayout()
{
    for (QLayoutItem* item : items_)
        delete item;
    items_.clear();
}

QStyleOptionComplex LineDockLayout::orientationOption() const
{
    StyleOptionLineDock option;
    option.orientation = horizontal() ? Qt::Horizontal : Qt::Vertical;
    return option;
}

void LineDockLayout::styleChanged()
{
    QWidget* d = dock();
    QStyle* style = d->style();
    // Spacing equals the splitter width, so the space between two items can hold a splitter.
    setSpacing(style->pixelMetric(QStyle::PM_SplitterWidth, nullptr, d));
    StyleOptionLineDock option;
    option.initFrom(d);
    option.orientation = horizontal() ? Qt::Horizontal : Qt::Vertical;
    setContentsMargins(style->pixelMetric(Style::PM_LineDockMarginLeft, &option, d),
                       style->pixelMetric(Style::PM_LineDockMarginTop, &option, d),
                       style->pixelMetric(Style::PM_LineDockMarginRight, &option, d),
                       style->pixelMetric(Style::PM_LineDockMarginBottom, &option, d));
}

bool LineDockLayout::floating() const { return qobject_cast<FloatingDock*>(dock()) != nullptr; }

// Only panel groups send these signals; other widgets pass through without effect. Both
// connections are queued, so the slots scroll after the group has finished its own change.
void LineDockLayout::connectGroup(QWidget* widget)
{
    if (auto* group = qobject_cast<DockPanelGroup*>(widget)) {
        connect(group, &DockPanelGroup::currentChanged, this, &LineDockLayout::onChildGroupTabChanged,
                Qt::QueuedConnection);
        connect(group, &DockPanelGroup::scrollGroup, this, &LineDockLayout::onScrollGroup, Qt::QueuedConnection);
    }
}

// Must mirror connectGroup(), otherwise a group that has left the line would still scroll it.
void LineDockLayout::disconnectGroup(QWidget* widget)
{
    if (auto* group = qobject_cast<DockPanelGroup*>(widget)) {
        disconnect(group, &DockPanelGroup::currentChanged, this, &LineDockLayout::onChildGroupTabChanged);
        disconnect(group, &DockPanelGroup::scrollGroup, this, &LineDockLayout::onScrollGroup);
    }
}

// Takes ownership of the item.
void LineDockLayout::addItem(QLayoutItem* item)
{
    if (!item)
        return;
    items_.append(item);
    if (QWidget* w = item->widget()) {
        connectGroup(w);
        // Reparenting hides a widget, so it has to come before show().
        if (w->parentWidget() != dock())
            w->setParent(dock());
        w->show();
    }
    invalidate();
}

int LineDockLayout::count() const { return items_.size(); }

QLayoutItem* LineDockLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

// Hands the item to the caller, who must delete it, and leaves its widget without a parent. An
// index out of range gives null and changes nothing.
QLayoutItem* LineDockLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    if (QWidget* w = item->widget()) {
        disconnectGroup(w);
        w->setParent(nullptr);
    }
    if (items_.isEmpty()) {
        QWidget* d = dock();
        // Taking the last item also ends the dock. The deletion waits for the event loop because
        // the caller may still be working inside the dock; with the dock as context the timer is
        // dropped if the dock goes first.
        QTimer::singleShot(0, d, [d]() { d->deleteLater(); });
    }
    invalidate();
    return item;
}

// Takes ownership of a new item for the widget. The dock type follows the latest palette or panel
// group inserted, and any other widget leaves it as it is.
void LineDockLayout::insertWidget(int index, QWidget* widget, bool show, bool scrollTo)
{
    if (!widget)
        return;
    if (qobject_cast<ToolPalette*>(widget))
        dockType_ = DockToolPalettes;
    else if (qobject_cast<DockPanelGroup*>(widget))
        dockType_ = DockPanelGroups;
    connectGroup(widget);
    widget->setParent(dock());
    // setParent() has hidden the widget, so without this call it stays hidden, and a plain widget
    // then counts as empty and gets no place.
    if (show)
        widget->show();
    auto* item = new LineDockLayoutItem(widget);
    if (index < 0 || index > items_.size())
        items_.append(item);
    else
        items_.insert(index, item);
    invalidate();
    if (scrollTo)
        emit scrollToWidget(widget);
}

int LineDockLayout::visibleCount() const
{
    int n = 0;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty())
            ++n;
    return n;
}

void LineDockLayout::invalidate()
{
    // Showing the bar or changing its value during setGeometry() ends up here. Clearing the
    // splitters at that point would lose rectangles the running pass has just stored.
    if (inLayout_)
        return;
    splitters_.clear();
    records_.clear();
    dirty_ = true;
    // Only the hint is reset; the old minimum and maximum stay until recalculate() replaces them,
    // which dirty_ forces before they are read.
    hint_ = QSize(-1, -1);
    leadingBand_ = QRect();
    trailingBand_ = QRect();
    QLayout::invalidate();
}

Qt::Orientations LineDockLayout::expandingDirections() const { return Qt::Horizontal | Qt::Vertical; }

int LineDockLayout::scrollThickness() const { return Cross(scrollBar_->sizeHint()); }

// Fills the cache behind the size queries and setGeometry(). It is const, hence the mutable
// members, yet it can also hide the dock and move event filters.
void LineDockLayout::recalculate() const
{
    std::vector<Record> records;
    for (int i = 0; i < items_.size(); ++i)
        if (!items_.at(i)->isEmpty())
            records.push_back(Record{});
    if (records.empty()) {
        // With nothing to show the dock hides. The layout stays dirty and without records, which
        // makes setGeometry() return early.
        dock()->hide();
        return;
    }
    records.clear();
    const int gap = dock()->style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, dock());
    const int space = spacing();
    long long sumMax = 0, sumMin = 0, sumHint = 0;
    const Qt::Orientation along = horizontal() ? Qt::Horizontal : Qt::Vertical;
    for (int i = 0; i < items_.size(); ++i) {
        QLayoutItem* item = items_.at(i);
        if (item->isEmpty())
            continue;
        Record r;
        r.item = i;
        r.maximum = item->maximumSize();
        r.minimum = item->minimumSize();
        r.hint = item->sizeHint();
        // Summed in long long and capped at each step, as several unlimited maxima would overflow
        // an int.
        sumMax = std::min<long long>(sumMax + Len(r.maximum), kMaxLength);
        sumMin += Len(r.minimum);
        sumHint += Len(r.hint);
        const bool expands = item->expandingDirections() & along;
        r.canGrow = expands && Len(r.hint) < Len(r.maximum);
        r.canShrink = expands && Len(r.minimum) < Len(r.hint);
        QWidget* w = item->widget();
        if (qobject_cast<ToolPalette*>(w))
            r.fixed = true;
        else if (auto* group = qobject_cast<DockPanelGroup*>(w))
            r.fixed = group->isFixed();
        records.push_back(r);
    }
    for (size_t k = 0; k + 1 < records.size(); ++k) {
        // An item that may still grow gets at least the splitter width after it, others just the
        // spacing. The gap after the last record is not counted.
        const int g = Len(records[k].hint) < Len(records[k].maximum) ? std::max(gap, space) : space;
        sumMax = std::min<long long>(sumMax + g, kMaxLength);
        sumMin += g;
        sumHint += g;
    }
    // One record only absorbs changes of the line's length.
    int keeper = -1;
    // A horizontal line always picks its last record, even one that cannot change size; a vertical
    // line picks the last record that can grow or shrink, if there is one.
    if (horizontal()) {
        keeper = int(records.size()) - 1;
    } else {
        for (int k = int(records.size()) - 1; k >= 0; --k)
            if (records[size_t(k)].canGrow || records[size_t(k)].canShrink) {
                keeper = k;
                break;
            }
    }
    for (int k = 0; k < int(records.size()); ++k)
        if (k != keeper)
            records[size_t(k)].canGrow = records[size_t(k)].canShrink = false;
    // Fixed only at the ends of the line.
    int firstFree = -1, lastFree = -1;
    for (int k = 0; k < int(records.size()); ++k)
        if (!records[size_t(k)].fixed) {
            if (firstFree < 0)
                firstFree = k;
            lastFree = k;
        }
    // A fixed item between two free ones has to scroll with them. In the order fixed, free, fixed,
    // free, fixed only the first and the last stay fixed. If no item is free the loop does not run
    // and all stay fixed.
    for (int k = firstFree + 1; k < lastFree; ++k)
        records[size_t(k)].fixed = false;
    // Starting from the present cross size keeps a dock that was made wider: at 240 with item
    // hints of 180 and 200 the hint stays 240, as far as the limits below allow.
    int minCross = 0, maxCross = kMaxLength, hintCross = Cross(geometry().size());
    for (const Record& r : records) {
        minCross = std::max(minCross, Cross(r.minimum));
        maxCross = std::max(std::min(maxCross, Cross(r.maximum)), minCross);
        hintCross = std::max(hintCross, Cross(r.hint));
    }
    minimum_ = Make(Capped(sumMin), minCross);
    // The maximum is raised to the minimum where needed, since std::clamp requires ordered bounds.
    maximum_ = Make(Capped(std::max(sumMax, sumMin)), std::max(maxCross, minCross));
    const int hintLen = std::clamp<long long>(sumHint, Len(minimum_), Len(maximum_));
    hint_ = Make(hintLen, std::clamp(std::min(hintCross, kMaxLength), Cross(minimum_), Cross(maximum_)));
    records_ = records;
    dirty_ = false;
    // In a floating dock the dock filters the events of its first widget. Items may have changed
    // places since the last run, so the filter is also removed from all the others.
    if (floating()) {
        bool first = true;
        for (const Record& r : records) {
            QWidget* w = items_.at(r.item)->widget();
            if (!w)
                continue;
            if (first)
                w->installEventFilter(dock());
            else
                w->removeEventFilter(dock());
            first = false;
        }
    }
}

QSize LineDockLayout::sizeHint() const
{
    if (dirty_)
        recalculate();
    QSize s = hint_;
    int cross = Cross(s);
    // Room for the bar is added to the minimum, not to the hint: with a minimum of 100 and a bar
    // of 12, a hint of 105 becomes 112 while a hint of 200 stays.
    if (!scrollBar_->isHidden() && dockType_ != DockToolPalettes)
        cross = std::max(cross, Cross(minimum_) + scrollThickness());
    if (dockType_ == DockPanelGroups) {
        const double scale = Style::CurrentStyleScale();
        // Side limits are unscaled: 150 at a scale of 1.5 gives 225. The maximum is applied last
        // and wins if the two conflict.
        if (sideData_->minimumCross)
            cross = std::max(cross, int(sideData_->minimumCross * scale));
        if (sideData_->maximumCross)
            cross = std::min(cross, int(sideData_->maximumCross * scale));
    }
    return Make(Len(s), cross);
}

QSize LineDockLayout::minimumSize() const
{
    if (dirty_)
        recalculate();
    int len = Len(minimum_), cross = Cross(minimum_);
    if (!scrollBar_->isHidden() && dockType_ != DockToolPalettes) {
        cross += scrollThickness();
        // While the bar is in use the line may be shorter by what is scrolled away: a minimum of
        // 600 with an overflow of 150 becomes 450.
        len -= std::max(overflow_, 0);
        len = std::max(len, 0);
    }
    if (dockType_ == DockPanelGroups && sideData_->minimumCross)
        cross = int(sideData_->minimumCross * Style::CurrentStyleScale());
    return Make(len, cross);
}

QSize LineDockLayout::maximumSize() const
{
    if (dirty_)
        recalculate();
    int cross = Cross(maximum_);
    if (!scrollBar_->isHidden() && dockType_ != DockToolPalettes)
        cross = std::min(std::max(cross, Cross(minimum_) + scrollThickness()), kMaxLength);
    if (dockType_ == DockPanelGroups && sideData_->maximumCross)
        cross = int(sideData_->maximumCross * Style::CurrentStyleScale());
    return Make(Len(maximum_), cross);
}

void LineDockLayout::setGeometry(const QRect& r)
{
    if (!dirty_ && r == geometry())
        return;
    const bool isFloating = floating();
    // Must be read before QLayout::setGeometry() stores the new rectangle. Items shrink only if
    // the line itself changed length while no bar was in use; when content was added to a line of
    // the same length, the excess scrolls instead.
    const bool lengthChanged = scrollBar_->isHidden() && geometry().isValid() && Len(r) != Len(geometry());
    if (dirty_)
        recalculate();
    // A copy, because sizes and flags are changed below for this pass only and the cached records
    // must keep the items' own hints.
    std::vector<Record> recs = records_;
    if (recs.empty())
        return;
    inLayout_ = true;
    QLayout::setGeometry(r);
    QWidget* d = dock();
    QStyle* style = d->style();
    const int space = spacing();
    const int gap = std::max(space, style->pixelMetric(QStyle::PM_SplitterWidth, nullptr, d));
    const int band = style->pixelMetric(Style::PM_LineDockSpacing, nullptr, d);
    // True when the limits leave the item no play at this size, as with minimum, maximum and hint
    // all 120. Such an item gets plain spacing after it and no splitter.
    auto fixedSize = [this](const Record& rec, int size) {
        return Len(rec.maximum) <= size && size <= Len(rec.minimum);
    };
    const int count = int(recs.size());
    long long needed = 0;
    bool anyFree = false;
    for (int k = 0; k < count; ++k) {
        const Record& rec = recs[size_t(k)];
        needed += Len(rec.hint);
        if (k + 1 < count)
            needed += fixedSize(rec, Len(rec.hint)) ? space : gap;
        anyFree = anyFree || !rec.fixed;
    }
    // A band separates fixed items from scrolling ones, so it needs length only if both kinds
    // exist.
    if (anyFree) {
        if (recs.front().fixed)
            needed += band;
        if (recs.back().fixed)
            needed += band;
    }
    // Positive when the items are longer than the line, negative when length is left over.
    int overflow = int(std::min<long long>(needed - Len(r), kMaxLength));

    int n = 0, extra = 0;
    if (!isFloating) {
        // During a drag the items up to the splitter keep their sizes; otherwise the spare length
        // could flow straight back into the item being resized.
        if (splitterDragActive)
            for (Record& rec : recs)
                if (rec.item <= draggedSplitter)
                    rec.canGrow = rec.canShrink = false;
        if (overflow < 0) {
            long long room = 0;
            for (const Record& rec : recs)
                if (rec.canGrow) {
                    ++n;
                    room += Len(rec.maximum) - Len(rec.hint);
                }
            // Needing 700 in a line of 900 gives an overflow of -200. If the item can grow by 150,
            // extra is 150 and 50 stay unused.
            extra = int(std::min<long long>(room, -overflow));
        } else if (overflow > 0 && lengthChanged) {
            long long room = 0;
            for (const Record& rec : recs)
                if (rec.canShrink) {
                    ++n;
                    room += Len(rec.minimum) - Len(rec.hint);
                }
            // Shrinking works with negative numbers: an overflow of 100 and a room of -60 give an
            // extra of -60, and the remaining 40 have to scroll.
            extra = int(std::max<long long>(room, -overflow));
        }
        overflow += extra;
    }

    // First pass: sizes, and which items stay fixed at the ends.
    long long flexibleSum = 0;
    int leadingFixed = 0, trailingFixed = 0;
    bool atStart = true, tooLong = false;
    const int scrollLen = Len(scrollBar_->sizeHint());
    for (int k = 0; k < count; ++k) {
        Record& rec = recs[size_t(k)];
        auto* lineItem = dynamic_cast<LineDockLayoutItem*>(items_.at(rec.item));
        if (lineItem && lineItem->scrollRequest) {
            // flexibleSum is still the length of the scrolling items before this one, so this
            // offset brings the item to the start of the region. It is limited below if the
            // content ends sooner.
            scrollOffset_ = -int(flexibleSum);
            lineItem->scrollRequest = false;
        }
        int size = Len(rec.hint);
        if (n > 0 && (rec.canGrow || rec.canShrink)) {
            int share = extra / n;
            share =
                std::clamp(share, Len(rec.minimum) - size, std::max(Len(rec.minimum) - size, Len(rec.maximum) - size));
            size += share;
            rec.hint = Make(size, Cross(rec.hint));
            extra -= share;
            --n;
        }
        if (k + 1 < count)
            size += fixedSize(rec, Len(rec.hint)) ? space : gap;
        if (!rec.fixed) {
            // Checks that the line can hold the fixed items met so far plus this item, or at least
            // a scroll bar. With a line of 300, leading items of 120 and an item of 200, it cannot
            // (320), and the fixed items that follow join the scrolling ones.
            if (Len(r) < std::max(scrollLen, size) + leadingFixed + trailingFixed)
                tooLong = true;
            flexibleSum += size;
            atStart = false;
        } else if (tooLong) {
            rec.fixed = false;
            flexibleSum += size;
            atStart = false;
        } else if (atStart) {
            leadingFixed += size;
        } else {
            trailingFixed += size;
        }
    }
    overflow_ = overflow;

    bool showBar = !isFloating && overflow > 0;
    // Keeps the content from scrolling past its end: an offset of -500 with an overflow of 300
    // becomes -300.
    if (showBar)
        scrollOffset_ = std::max(scrollOffset_, -overflow);
    if (sideData_->forceScrollBar)
        showBar = !isFloating && flexibleSum > 0;
    if (overflow <= 0)
        scrollOffset_ = 0;

    // The scroll region between the fixed ends.
    QRect region = r;
    const int regionStart = Start(r) + (leadingFixed > 0 ? leadingFixed + band : 0);
    // Leftover length goes behind the trailing items, not before them. In a line of 900 with 600
    // of scrolling content, trailing items of 200 and a band of 10, the overflow is -90 and the
    // region ends after 600.
    const int endShift = std::min(overflow, 0) - (trailingFixed > 0 ? trailingFixed + band : 0);
    if (horizontal()) {
        region.setLeft(regionStart);
        region.setRight(r.right() + endShift);
    } else {
        region.setTop(regionStart);
        region.setBottom(r.bottom() + endShift);
    }
    if (showBar) {
        const int thick = scrollThickness();
        QRect bar;
        if (horizontal()) {
            // The bar lies along the outer edge of a top dock and along the lower edge otherwise;
            // the region gives up the space it covers.
            const int y = area_ == DockTop ? r.top() : r.bottom() - thick + 1;
            bar = QRect(region.left(), y, region.width(), thick);
            if (area_ == DockTop)
                region.setTop(region.top() + thick - 1);
            else
                region.setBottom(region.bottom() - thick + 1);
        } else {
            const int x = area_ == DockLeft ? r.left() : r.right() - thick + 1;
            bar = QRect(x, region.top(), thick, region.height() + 1);
            if (area_ == DockLeft)
                region.setLeft(region.left() + thick - 1);
            else
                region.setRight(region.right() - thick + 1);
        }
        scrollBar_->setGeometry(bar);
        scrollBar_->setPageStep(Len(region));
        // The bar's value is the distance scrolled, so its range is the overflow. The range is set
        // before the value because setValue() clamps to it.
        scrollBar_->setRange(0, std::max(overflow, 0));
        scrollBar_->setValue(-scrollOffset_);
        if (scrollBar_->isHidden())
            scrollBar_->show();
        scrollBar_->raise();
    } else if (!scrollBar_->isHidden()) {
        scrollBar_->hide();
    }

    // Second pass: places.
    enum { StateStart, StateAfterLeading, StateScrolled, StateTrailing } state = StateStart;
    // pos walks through the scrolling content and may start before the region; fixedPos walks
    // through the fixed items and jumps behind the region once scrolling items have passed.
    int pos = Start(region) + (overflow > 0 ? scrollOffset_ : 0);
    int fixedPos = Start(r);
    std::vector<QRect> rects(static_cast<size_t>(count));
    auto across = [this](const QRect& extent, int from, int to) {
        return horizontal() ? QRect(QPoint(from, extent.top()), QPoint(to, extent.bottom()))
                            : QRect(QPoint(extent.left(), from), QPoint(extent.right(), to));
    };
    // At least one pixel, so that a splitter exists even if the style asks for no gap.
    const int splitterThick = std::max(gap, 1);
    for (int k = 0; k < count; ++k) {
        const Record& rec = recs[size_t(k)];
        const int size = Len(rec.hint);
        const bool sized = fixedSize(rec, size);
        if (!rec.fixed) {
            if (state == StateAfterLeading) {
                leadingBand_ = across(r, fixedPos, fixedPos + band - 1);
                fixedPos += band;
            }
            state = StateScrolled;
            rects[size_t(k)] = across(region, pos, pos + size - 1);
            if (!sized) {
                // An item of 200 at position 0 with a gap of 4 covers 0 to 199, its splitter 200
                // to 203, and the next item starts at 204. The part scrolled out of the region is
                // cut off so that it cannot be grabbed.
                const QRect split = across(region, pos + size, pos + size + splitterThick - 1).intersected(region);
                if (!split.isEmpty())
                    splitters_[rec.item] = split;
                pos += size + gap;
            } else {
                pos += size + space;
            }
        } else {
            if (state == StateStart) {
                state = StateAfterLeading;
            } else if (state == StateScrolled) {
                state = StateTrailing;
                const int after = (horizontal() ? region.right() : region.bottom()) + 1;
                trailingBand_ = across(r, after, after + band - 1);
                fixedPos = after + band;
            }
            rects[size_t(k)] = across(r, fixedPos, fixedPos + size - 1);
            if (!sized) {
                const QRect split = across(r, fixedPos + size, fixedPos + size + splitterThick - 1);
                if (!split.isEmpty())
                    splitters_[rec.item] = split;
                fixedPos += size + gap;
            } else {
                fixedPos += size + space;
            }
        }
    }

    // Third pass: masks and geometry.
    const QRect contents = contentsRect();
    const QRect visible = region.intersected(contents);
    for (int k = 0; k < count; ++k) {
        const Record& rec = recs[size_t(k)];
        QWidget* w = items_.at(rec.item)->widget();
        const QRect rect = rects[size_t(k)];
        if (w) {
            if (!rec.fixed) {
                const QRect part = rect.intersected(visible);
                // One pixel outside the widget hides it completely; an empty region would instead
                // remove the mask.
                if (part.isEmpty())
                    w->setMask(QRegion(-1, -1, 1, 1));
                else if (part == rect)
                    w->clearMask();
                else
                    w->setMask(part.translated(-rect.topLeft()));
                w->lower();
            } else if (contents.contains(rect)) {
                w->clearMask();
                w->raise();
            } else {
                const QRect part = rect.intersected(contents);
                w->setMask(part.isEmpty() ? QRegion(-1, -1, 1, 1) : QRegion(part.translated(-rect.topLeft())));
                w->lower();
            }
        }
        items_.at(rec.item)->setGeometry(rect);
    }
    // Raised again, since the fixed widgets raised in the loop may now lie above it.
    if (showBar)
        scrollBar_->raise();
    // A floating dock neither stretches its items nor shows the bar, so a height that differs from
    // the hint is reported for the window to be adjusted.
    if (isFloating && r.isValid() && r.height() != hint_.height())
        emit FloatingDockAdjustSize();
    inLayout_ = false;
}

// A hit is also stored in draggedSplitter, which dragSplitter() uses later. During a drag the
// answer is always true and the stored item stays, even if the pointer has left the splitter.
bool LineDockLayout::splitterAt(const QPoint& globalPos)
{
    if (splitterDragActive)
        return true;
    const QPoint p = dock()->mapFromGlobal(globalPos);
    const int s = int(Style::CurrentStyleScale());
    for (const auto& [index, rect] : splitters_) {
        const QRect wide = horizontal() ? rect.adjusted(-s, 0, s, 0) : rect.adjusted(0, -s, 0, 0);
        if (wide.contains(p)) {
            draggedSplitter = index;
            return true;
        }
    }
    return false;
}

// Resizes the item before the splitter and returns true only if its length changed.
bool LineDockLayout::dragSplitter(const QPoint& globalPos)
{
    if (!splitterDragActive)
        return false;
    const int delta = horizontal() ? globalPos.x() - lastDragPos.x() : globalPos.y() - lastDragPos.y();
    // lastDragPos is not moved here, so small steps add up: after two moves of 3 pixels the second
    // call sees 6 and acts.
    if (globalPos == lastDragPos || std::abs(delta) < 4)
        return false;
    QLayoutItem* item = itemAt(draggedSplitter);
    if (!item || item->isEmpty())
        return false;
    const QRect g = item->geometry();
    const int current = Len(g);
    const int wanted = current + delta;
    const int length =
        std::clamp(wanted, Len(item->minimumSize()), std::max(Len(item->minimumSize()), Len(item->maximumSize())));
    // The part of the move beyond the item's limits. From 200 with a move of 50 and a maximum of
    // 230, 20 are swallowed and the pointer goes back by 20 to stay on the splitter.
    const int swallowed = wanted - length;
    if (swallowed != 0 && PointerWarpSupported()) {
        const QPoint back = horizontal() ? QPoint(-swallowed, 0) : QPoint(0, -swallowed);
        QCursor::setPos(globalPos + back);
    }
    if (length == current)
        return false;
    if (auto* group = qobject_cast<DockPanelGroup*>(item->widget()))
        group->markUserSized(horizontal() ? 1 : 2);
    QRect ng = g;
    if (horizontal())
        ng.setWidth(length);
    else
        ng.setHeight(length);
    // The new size takes effect at once, and for a plain widget it is also the hint that the next
    // recalculation reads.
    item->setGeometry(ng);
    // Leaves out the swallowed part, so the next move is measured from where the splitter stopped,
    // whether or not the pointer could be moved.
    lastDragPos = globalPos - (horizontal() ? QPoint(swallowed, 0) : QPoint(0, swallowed));
    invalidate();
    return true;
}

void LineDockLayout::onValueChanged(int value)
{
    // The offset is the negative of the bar's value, as it shifts the content towards the start.
    // When setGeometry() itself sets the value, only this assignment takes effect.
    scrollOffset_ = -value;
    invalidate();
}

void LineDockLayout::onShowScrollBar() { invalidate(); }

// Scrolls no further than needed to show the widget; one that is longer than the page is aligned
// at its start.
void LineDockLayout::scrollIntoView(const QWidget* widget)
{
    if (!widget)
        return;
    const int value = scrollBar_->value();
    const int page = scrollBar_->pageStep();
    // The bar begins where the scrolling region begins, so this gives the widget's place within
    // the whole content. With a value of 100, a page of 300 and a widget of 120 at 350 behind the
    // bar's start, it spans 450 to 570 and the value becomes 270.
    const int start = (horizontal() ? widget->x() - scrollBar_->x() : widget->y() - scrollBar_->y()) + value;
    const int length = horizontal() ? widget->width() : widget->height();
    const int end = start + length;
    if (start >= value && end <= value + page)
        return;
    if (length <= page)
        scrollBar_->setValue(start < value ? start : end - page);
    else
        scrollBar_->setValue(start);
}

void LineDockLayout::onScrollToWidget(const QWidget* widget) { scrollIntoView(widget); }

void LineDockLayout::onChildGroupTabChanged(int)
{
    if (auto* w = qobject_cast<QWidget*>(sender()))
        scrollIntoView(w);
}

// Unlike scrollIntoView(), this brings the group to the start of the region. It only marks the
// item, and the next setGeometry() works out the offset from the sizes valid then.
void LineDockLayout::onScrollGroup()
{
    auto* group = qobject_cast<DockPanelGroup*>(sender());
    if (scrollBar_->isHidden() || !group)
        return;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty() || item->widget() != group)
            continue;
        // addItem() accepts other kinds of layout items, which have no such flag.
        if (auto* lineItem = dynamic_cast<LineDockLayoutItem*>(item))
            lineItem->scrollRequest = true;
        break;
    }
    invalidate();
}

} // namespace Zorpa::GUI
