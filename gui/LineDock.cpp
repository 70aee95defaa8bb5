/*
 * Connects a dock widget to its LineDockLayout, which holds the contents, the splitters and the
 * drag state. When a floating dock is dropped, the position found by dockOptionsAt comes back to
 * takeDock, which moves the widgets over one by one. A splitter drag runs through press, move and
 * release, and hovering only switches the cursor. The layout is looked up anew on each call, and
 * the methods cope with its absence.
 */
#include "gui/LineDock.h"

#include "core/Settings.h"
#include "gui/DockPanels.h"
#include "gui/LineDockLayout.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/ZorpaStyle.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>

namespace Zorpa::GUI {

LineDock::LineDock(fDockArea area, QWidget* parent, Qt::WindowFlags flags) : BaseDock(parent, flags)
{
    setAutoFillBackground(false);
    // Qt sends hover events only to widgets with this attribute; event() needs them for the
    // splitter cursor.
    setAttribute(Qt::WA_Hover);
    setContentsMargins(0, 0, 0, 0);
    new LineDockLayout(area, this);
}

LineDock::~LineDock() = default;

// Null when there is no layout or one of another class, hence the checks in the callers.
LineDockLayout* LineDock::lineLayout() const { return qobject_cast<LineDockLayout*>(layout()); }

bool LineDock::acceptsArea(fDockArea areas) const { return lineLayout() && (areas & lineLayout()->area()); }

fDockType LineDock::dockType() const { return lineLayout() ? lineLayout()->dockType() : 0; }

// Looks for the drop zone under the point; an empty result means no drop here. Each visible widget
// has a 12-pixel zone at its start and one at its end that reaches 2 pixels past it. Between
// neighbours the two are joined: a widget ending at 99 and the next starting at 103 share 90..114.
PDockOptions LineDock::dockOptionsAt(const QPoint& globalPos) const
{
    LineDockLayout* l = lineLayout();
    const QPoint p = mapFromGlobal(globalPos);
    if (!l || !QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)).contains(p))
        return PDockOptions();
    const bool horizontal = l->horizontal();
    auto head = [horizontal](const QRect& g) {
        return horizontal ? QRect(QPoint(g.left(), g.top()), QPoint(g.left() + 11, g.bottom()))
                          : QRect(QPoint(g.left(), g.top()), QPoint(g.right(), g.top() + 11));
    };
    auto tail = [horizontal](const QRect& g) {
        return horizontal ? QRect(QPoint(g.right() - 9, g.top()), QPoint(g.right() + 2, g.bottom()))
                          : QRect(QPoint(g.left(), g.bottom() - 9), QPoint(g.right(), g.bottom() + 2));
    };
    // -2 means nothing found, -1 append at the end, and other values insert before that item.
    int index = -2;
    QRect zone;
    QRect previousTail;
    bool havePrevious = false;
    for (int i = 0; i < l->count(); ++i) {
        QWidget* w = l->itemAt(i)->widget();
        if (!w || !w->isVisible())
            continue;
        // Mapped through the parent, because a widget need not be a direct child of the dock.
        const QRect g(w->parentWidget() ? w->parentWidget()->mapTo(this, w->geometry().topLeft()) : w->pos(),
                      w->size());
        const QRect before = havePrevious ? previousTail.united(head(g)) : head(g);
        if (before.contains(p)) {
            // The loop goes on after a hit: a later zone wins where zones overlap, and the last
            // visible widget's tail is needed for the append zone below.
            index = i;
            zone = before;
        }
        previousTail = tail(g);
        havePrevious = true;
    }
    if (havePrevious && previousTail.contains(p)) {
        index = -1;
        zone = previousTail;
    }
    if (index == -2)
        return PDockOptions();
    auto options = std::make_shared<Options>();
    options->zone = zone;
    options->area = l->area();
    options->index = index;
    return options;
}

void LineDock::takeDock(QWidget* source, const PDockOptions& options)
{
    auto* floating = qobject_cast<FloatingDock*>(source);
    LineDockLayout* from = floating ? qobject_cast<LineDockLayout*>(floating->layout()) : nullptr;
    auto* lineOptions = dynamic_cast<Options*>(options.get());
    if (!from || !lineLayout())
        return;
    // Without options of this class the widgets are appended.
    int index = lineOptions ? lineOptions->index : -1;
    // Counted beforehand, since each takeAt(0) shortens the source layout.
    const int n = from->count();
    for (int k = 0; k < n; ++k) {
        QLayoutItem* item = from->takeAt(0);
        if (!item)
            break;
        QWidget* w = item->widget();
        if (w) {
            // The floating dock must stop filtering the widget's events once the widget belongs
            // here.
            w->removeEventFilter(floating);
            const int at = insertWidget(index, w, true, true);
            // Keeps the order: starting at 2, the first widget lands at 2 and the next goes to 3.
            // -1 stays -1, so each one follows the last.
            index = index < 0 ? -1 : at + 1;
        }
        delete item;
    }
}

void LineDock::saveState(SettingsGroupRW& group)
{
    SettingsArrayRW array(group, QStringLiteral("LineDock"), -1);
    // The size the dock asks for is saved, not the one it has now.
    const QSize hint = sizeHint();
    array.setValue(QStringLiteral("SavedWidth"), hint.width());
    array.setValue(QStringLiteral("SavedHeight"), hint.height());
    LineDockLayout* l = lineLayout();
    for (int i = 0; l && i < l->count(); ++i) {
        QWidget* w = l->itemAt(i)->widget();
        // This group hides the parameter of the same name. Entries are numbered by layout
        // position, so a widget of another class leaves a gap in the numbers.
        if (auto* group = qobject_cast<DockPanelGroup*>(w)) {
            array.setArrayIndex(i);
            group->saveState(array);
        } else if (auto* palette = qobject_cast<ToolPalette*>(w)) {
            array.setArrayIndex(i);
            palette->saveState(array);
        }
    }
}

void LineDock::addWidget(QWidget* widget)
{
    if (!widget || !lineLayout())
        return;
    // isHidden, unlike a test of isVisible, does not count a widget as hidden merely because its
    // parent is not shown yet.
    const bool show = !widget->isHidden();
    lineLayout()->insertWidget(-1, widget, show, false);
}

int LineDock::insertWidget(int index, QWidget* widget, bool show, bool scrollTo)
{
    LineDockLayout* l = lineLayout();
    if (!l)
        return -1;
    l->insertWidget(index, widget, show, scrollTo);
    // Asked from the layout, as the request may have been -1 for the end.
    return l->indexOf(widget);
}

void LineDock::removeWidget(QWidget* widget)
{
    LineDockLayout* l = lineLayout();
    if (!l)
        return;
    // A widget that is not in the layout gives -1 and is left alone. Going through takeWidgetAt
    // also retires the dock when its last widget leaves.
    const int index = l->indexOf(widget);
    if (index >= 0)
        takeWidgetAt(index); // the item is deleted, the widget stays the caller's
}

QWidget* LineDock::takeWidgetAt(int index)
{
    LineDockLayout* l = lineLayout();
    if (!l)
        return nullptr;
    QLayoutItem* item = l->takeAt(index);
    if (!item)
        return nullptr;
    QWidget* w = item->widget();
    delete item;
    // An empty dock leaves the main window's dock layout, if it has one, and hides. The object
    // itself stays alive.
    if (l->count() == 0) {
        if (auto* main = qobject_cast<ZorpaMainWindow*>(parentWidget()))
            main->dockLayout()->removeDock(this);
        hide();
    }
    return w;
}

void LineDock::updateSplitterCursor(QHoverEvent* event)
{
    LineDockLayout* l = lineLayout();
    if (!l)
        return;
    const QPoint global = mapToGlobal(event->pos());
    // The flag lets the cursor change only on entering or leaving a splitter, not at every move.
    if (l->splitterCursorShown) {
        if (!l->splitterAt(global)) {
            unsetCursor();
            l->splitterCursorShown = false;
        }
        return;
    }
    if (l->splitterAt(global)) {
        l->splitterCursorShown = true;
        setCursor(Style::LoadStyleCursor(l->horizontal() ? QStringLiteral("split_hor_cursor.svg")
                                                         : QStringLiteral("split_ver_cursor.svg")));
        event->accept();
        return;
    }
    event->ignore();
}

void LineDock::hoverEnter(QHoverEvent* event)
{
    // Events start out accepted, and event() hands only ignored ones to BaseDock.
    // updateSplitterCursor accepts again when it switches the cursor on.
    event->ignore();
    updateSplitterCursor(event);
}

void LineDock::hoverMove(QHoverEvent* event)
{
    event->ignore();
    updateSplitterCursor(event);
}

void LineDock::hoverLeave(QHoverEvent* event)
{
    event->ignore();
    if (LineDockLayout* l = lineLayout(); l && l->splitterCursorShown) {
        unsetCursor();
        l->splitterCursorShown = false;
    }
}

void LineDock::styleChanged()
{
    if (LineDockLayout* l = lineLayout())
        l->styleChanged();
}

bool LineDock::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: {
        auto* hover = static_cast<QHoverEvent*>(event);
        if (event->type() == QEvent::HoverEnter)
            hoverEnter(hover);
        else if (event->type() == QEvent::HoverLeave)
            hoverLeave(hover);
        else
            hoverMove(hover);
        if (hover->isAccepted())
            return true;
        break;
    }
    default: break;
    }
    return BaseDock::event(event);
}

void LineDock::mousePressEvent(QMouseEvent* event)
{
    LineDockLayout* l = lineLayout();
    if (event->button() != Qt::LeftButton || !l) {
        event->ignore();
        return;
    }
    // Stored before the splitter test, as the starting point in global coordinates.
    l->lastDragPos = event->globalPos();
    if (l->splitterAt(event->globalPos())) {
        l->splitterDragActive = true;
        activateWindow();
        event->accept();
        return;
    }
    event->ignore();
}

void LineDock::mouseMoveEvent(QMouseEvent* event)
{
    LineDockLayout* l = lineLayout();
    if (l && l->dragSplitter(event->globalPos()))
        event->accept();
    else
        event->ignore();
}

void LineDock::mouseReleaseEvent(QMouseEvent* event)
{
    LineDockLayout* l = lineLayout();
    if (l && event->button() == Qt::LeftButton && l->splitterDragActive) {
        // The drag state is cleared before the layout is computed again. A layout without a valid
        // geometry yet gets the whole dock area.
        l->splitterDragActive = false;
        l->draggedSplitter = -1;
        l->invalidate();
        l->setGeometry(l->geometry().isValid() ? l->geometry() : rect());
        l->activate();
    }
    // Ignored even after a splitter drag, so the release still travels on to the parent.
    event->ignore();
}

void LineDock::resizeEvent(QResizeEvent* event)
{
    if (event->size() != event->oldSize())
        if (LineDockLayout* l = lineLayout())
            l->invalidate();
    BaseDock::resizeEvent(event);
}

void LineDock::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        styleChanged();
    BaseDock::changeEvent(event);
}

void LineDock::paintEvent(QPaintEvent*)
{
    LineDockLayout* l = lineLayout();
    StyleOptionLineDock option;
    option.initFrom(this);
    // Under any other parent, side keeps the option's own default.
    if (auto* main = qobject_cast<ZorpaMainWindow*>(parentWidget()))
        option.side = main->dockLayout()->sideOf(this);
    option.margins = contentsMargins();
    // Without a layout the frame is drawn as vertical and the bands keep their defaults.
    option.orientation = l && l->horizontal() ? Qt::Horizontal : Qt::Vertical;
    if (l) {
        option.leadingBand = l->leadingBand();
        option.trailingBand = l->trailingBand();
    }
    QPainter painter(this);
    Style::DrawOwnComplexControl(style(), Style::CC_LineDockFrame, &option, &painter, this);
}

} // namespace Zorpa::GUI
