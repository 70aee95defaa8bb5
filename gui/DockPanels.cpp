#include "gui/DockPanels.h"

#include "core/Settings.h"
#include "gui/LineDockLayout.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Zorpa::GUI {

FloatingDock::FloatingDock(QWidget* parent, fDockArea area)
    : LineDock(area, parent, Qt::Window | Qt::FramelessWindowHint)
{
    connect(this, &FloatingDock::showDockZone, DockList::instance(), &DockList::updateDockZone);
    connect(this, &FloatingDock::takeMe, DockList::instance(), &DockList::comeToMe);
    if (LineDockLayout* l = lineLayout())
        connect(l, &LineDockLayout::FloatingDockAdjustSize, this, &FloatingDock::adjustSize, Qt::QueuedConnection);
}

void FloatingDock::adjustSize()
{
    LineDockLayout* l = lineLayout();
    if (!isVisible() || !l)
        return;
    const QMargins m = contentsMargins();
    const QSize extra(m.left() + m.right(), m.top() + m.bottom());
    const QSize minimum = (l->minimumSize() + extra).boundedTo(QSize(16777215, 16777215));
    const QSize maximum = (l->maximumSize() + extra).boundedTo(QSize(16777215, 16777215)).expandedTo(minimum);
    setMinimumSize(minimum);
    setMaximumSize(maximum);
    int height = l->sizeHint().height() + extra.height();
    if (QScreen* screen = QGuiApplication::screenAt(pos()))
        height = std::min(height, screen->availableGeometry().height() * 9 / 10);
    resize(QSize(width(), height).expandedTo(minimum).boundedTo(maximum));
}

void FloatingDock::onParentStateChanged(Qt::WindowStates state)
{
    if (state & Qt::WindowMinimized)
        hide();
    else
        setVisible(lineLayout() && lineLayout()->visibleCount() > 0);
}

DockPanel::DockPanel(QWidget* contentWidget, QObject* parent) : QObject(parent), content(contentWidget)
{
    toggleAction = new QAction(this);
    toggleAction->setCheckable(true);
}

void DockPanel::hide_by_close()
{
    setVisible(false);
    emit hidden_by_close();
}

void DockPanel::setVisible(bool show)
{
    const bool groupVisible = group && !group->isHidden();
    if (visible == show && (!group || groupVisible == show))
        return;
    visible = show;
    toggleAction->setChecked(show);
    if (!group)
        return;
    if (show) {
        if (content)
            group->showPanel(this);
    } else {
        group->hidePanel(this);
    }
}

DockPanelGroup::DockPanelGroup(QWidget* parent) : BaseDock(parent) {}

void DockPanelGroup::saveState(SettingsGroupRW& group)
{
    group.setValue(QStringLiteral("Panels"), int(panels.size()));
    group.setValue(QStringLiteral("Current"), current);
}

void DockPanelGroup::addPanel(DockPanel* panel)
{
    panel->group = this;
    panels.push_back(panel);
    if (panel->content)
        panel->content->setParent(this);
}

void DockPanelGroup::showPanel(DockPanel* panel)
{
    if (std::find(visiblePanels.begin(), visiblePanels.end(), panel) == visiblePanels.end()) {
        // Join the visible list at the panel's place among all panels.
        std::vector<DockPanel*> rebuilt;
        for (DockPanel* p : panels)
            if (p == panel || std::find(visiblePanels.begin(), visiblePanels.end(), p) != visiblePanels.end())
                rebuilt.push_back(p);
        const int at = int(std::find(rebuilt.begin(), rebuilt.end(), panel) - rebuilt.begin());
        if (current >= 0 && at <= current)
            ++current;
        visiblePanels.swap(rebuilt);
    }
    if (!visiblePanels.empty() && !isEmptyInLine())
        show();
    if (auto* dock = qobject_cast<LineDock*>(parentWidget()))
        dock->show();
}

void DockPanelGroup::hidePanel(DockPanel* panel)
{
    auto it = std::find(visiblePanels.begin(), visiblePanels.end(), panel);
    if (it == visiblePanels.end())
        return;
    const int at = int(it - visiblePanels.begin());
    visiblePanels.erase(it);
    if (at == current) {
        if (panel->content)
            panel->content->hide();
        current = -1;
    } else if (at < current) {
        --current;
    }
    if (visiblePanels.empty())
        hide();
}

bool DockPanelGroup::isFixed() const
{
    for (DockPanel* p : visiblePanels)
        if (p->pinned)
            return true;
    return false;
}

bool DockPanelGroup::isOnHeader(const QPoint& globalPos) const
{
    const QPoint p = mapFromGlobal(globalPos);
    return QRect(0, 0, width(), 20).contains(p);
}

bool DockPanelGroup::isEmptyInLine() const { return visiblePanels.empty(); }

bool ToolPalette::palettesMovable = true;

ToolPalette::ToolPalette(QWidget* parent) : QWidget(parent) {}

bool ToolPalette::isOnHandle(const QPoint& globalPos) const
{
    if (!movable || !palettesMovable)
        return false;
    const QPoint p = mapFromGlobal(globalPos);
    const QRect handle = orientation == Qt::Horizontal ? QRect(0, 0, 8, height()) : QRect(0, 0, width(), 8);
    return handle.contains(p);
}

void ToolPalette::saveState(SettingsGroupRW& group)
{
    group.setValue(QStringLiteral("Orientation"), int(orientation));
}

void ToolPalette::setIconSize(QSize size)
{
    if (size.width() < 0 || size.height() < 0 || size == iconSize)
        return;
    iconSize = size;
    emit iconSizeChanged(size);
    if (layout())
        layout()->invalidate();
}

int MainDockLayout::sideOf(const QWidget* dock) const
{
    // A child of a line dock is looked up by its line dock.
    const QWidget* d = dock;
    if (d && !qobject_cast<const LineDock*>(d) && qobject_cast<const LineDock*>(d->parentWidget()))
        d = d->parentWidget();
    static const int codes[4] = {DockLeft, DockRight, DockTop, DockBottom};
    for (int s = 0; s < 4; ++s)
        for (const QPointer<LineDock>& entry : sides[s])
            if (entry && entry.data() == d)
                return codes[s];
    return 0;
}

void MainDockLayout::removeDock(LineDock* dock)
{
    static const int partner[4] = {1, 0, 3, 2};
    for (int s = 0; s < 4; ++s) {
        for (size_t i = 0; i < sides[s].size(); ++i) {
            if (sides[s][i].data() != dock)
                continue;
            sides[s][i] = nullptr;
            std::vector<QPointer<LineDock>>& other = sides[partner[s]];
            if (i >= other.size() || !other[i]) {
                for (auto& list : sides)
                    if (i < list.size())
                        list.erase(list.begin() + long(i));
            }
            return;
        }
    }
}

ZorpaMainWindow::ZorpaMainWindow(QWidget* parent) : BaseDock(parent, Qt::Window), mainLayout(new MainDockLayout)
{
    mainLayout->setParent(this);
}

} // namespace Zorpa::GUI
