/*
 * Implements dockable panels: tabbed panel groups, tool palettes, the floating dock window and the
 * layout that arranges line docks around a main window's central widget. A panel's show or hide
 * request goes from DockPanel::setVisible through its DockPanelGroup to DockPanelGroupLayout,
 * which edits its lists and tab bar and leaves it to the next layout pass to place and show the
 * current content. In that layout the visible list is a subsequence of the panel list, in the same
 * order, and the tabs mirror the visible list index by index. MainDockLayout keeps four parallel
 * side lists in which one index means the same slot on each side, so insertions and erasures go
 * through all four together. Size hints and geometry skip items that report themselves empty, such
 * as hidden widgets.
 */
#include "gui/DockPanels.h"

#include "core/Settings.h"
#include "gui/LineDockLayout.h"
#include "gui/ShadowBlur.h"
#include "gui/styles/StyleInterface.h"
#include "gui/TabBar.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Zorpa::GUI {

FloatingDock::FloatingDock(QWidget* parent, fDockArea area)
    : LineDock(area, parent, Qt::Window | Qt::FramelessWindowHint)
{
    // The list's slots learn which dock is dragged from their sender, so these signals have to
    // come from the floating dock itself.
    connect(this, &FloatingDock::showDockZone, DockList::instance(), &DockList::updateDockZone);
    connect(this, &FloatingDock::takeMe, DockList::instance(), &DockList::comeToMe);
    // Queued, so the window is resized after the layout code that emitted the signal has returned,
    // not in the middle of it.
    if (LineDockLayout* l = lineLayout())
        connect(l, &LineDockLayout::FloatingDockAdjustSize, this, &FloatingDock::adjustSize, Qt::QueuedConnection);
}

// Refits the window to its line layout: the limits are set first, then the height follows the
// layout's hint while the width stays as it is, unless the limits force another. A hidden dock is
// left alone.
void FloatingDock::adjustSize()
{
    LineDockLayout* l = lineLayout();
    if (!isVisible() || !l)
        return;
    // The layout's sizes leave out the window's own margins, so these are added to the minimum,
    // the maximum and the hint alike.
    const QMargins m = contentsMargins();
    const QSize extra(m.left() + m.right(), m.top() + m.bottom());
    const QSize minimum = (l->minimumSize() + extra).boundedTo(QSize(16777215, 16777215));
    // The maximum is raised to the minimum last, so the two limits can't contradict each other
    // even if the layout reports a maximum below its minimum.
    const QSize maximum = (l->maximumSize() + extra).boundedTo(QSize(16777215, 16777215)).expandedTo(minimum);
    setMinimumSize(minimum);
    setMaximumSize(maximum);
    int height = l->sizeHint().height() + extra.height();
    // On a screen with 1000 usable rows the height stops at 900. A layout minimum above that still
    // wins, because the resize expands to the minimum afterwards.
    if (QScreen* screen = QGuiApplication::screenAt(pos()))
        height = std::min(height, screen->availableGeometry().height() * 9 / 10);
    resize(QSize(width(), height).expandedTo(minimum).boundedTo(maximum));
}

// Any state other than minimized brings the dock back only if its layout has something visible, so
// an empty floating dock doesn't reappear with its parent.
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
    // The connection uses triggered, which setChecked() does not emit. setVisible can therefore
    // update the check mark without calling itself again.
    toggleAction->setCheckable(true);
    // The user's toggle (menu entry) shows or hides the panel.
    connect(toggleAction, &QAction::triggered, this, &DockPanel::setVisible);
}

// The signal tells a close by the user apart from other ways of hiding; it is emitted after the
// panel has been hidden.
void DockPanel::hide_by_close()
{
    setVisible(false);
    emit hidden_by_close();
}

// Records the wanted state, syncs the menu action and then passes the change to the group. Without
// a group only the flag and the check mark change; DockPanelGroupLayout::addPanel reads the flag
// later and shows the panel then.
void DockPanel::setVisible(bool show)
{
    // isHidden() tells whether the group itself was hidden, unlike !isVisible(), which is also
    // true when just an ancestor is hidden. If the panel counts as visible but its group is
    // hidden, the call goes on, so a repeated show brings the group back.
    const bool groupVisible = group && !group->isHidden();
    if (visible == show && (!group || groupVisible == show))
        return;
    // Set before the group is called, so code reached from showPanel or hidePanel already sees the
    // new state.
    visible = show;
    toggleAction->setChecked(show);
    if (!group)
        return;
    if (show) {
        if (content)
            group->showPanel(this);
    } else {
        group->endBlink();
        group->hidePanel(this);
    }
}

DockPanelGroup::DockPanelGroup(QWidget* parent) : BaseDock(parent)
{
    auto* l = new DockPanelGroupLayout(this);
    connect(l, &DockPanelGroupLayout::currentChanged, this, &DockPanelGroup::currentChanged);
}

DockPanelGroup::~DockPanelGroup()
{
    if (blink_)
        delete blink_.data();
}

// Null when no layout or a different kind of layout is installed; the callers here check for that.
DockPanelGroupLayout* DockPanelGroup::groupLayout() const { return qobject_cast<DockPanelGroupLayout*>(layout()); }

static QString PanelName(const DockPanel* p) { return p->content ? p->content->objectName() : QString(); }

// Panels are stored by the object name of their content, in panel order. The current panel is
// stored as an index among the visible panels, not among all panels, and -1 is written when there
// is no layout.
void DockPanelGroup::saveState(SettingsGroupRW& group)
{
    DockPanelGroupLayout* l = groupLayout();
    QStringList all, shown, pinned;
    if (l) {
        for (DockPanel* p : l->allPanels()) {
            all << PanelName(p);
            if (p->pinned)
                pinned << PanelName(p);
        }
        for (DockPanel* p : l->visiblePanels())
            shown << PanelName(p);
    }
    group.setValue(QStringLiteral("Panels"), all);
    group.setValue(QStringLiteral("Visible"), shown);
    group.setValue(QStringLiteral("Pinned"), pinned);
    group.setValue(QStringLiteral("Current"), l ? l->currentIndex() : -1);
}

// Restores in a fixed sequence: order, then pinned and visible flags, then the current tab. The
// saved tab index counts visible panels, so it means the right panel only once order and
// visibility are in place.
void DockPanelGroup::restoreState(const SettingsGroupRO& group)
{
    DockPanelGroupLayout* l = groupLayout();
    if (!l)
        return;
    const QStringList names = group.value(QStringLiteral("Panels")).toStringList();
    const QStringList shown = group.value(QStringLiteral("Visible")).toStringList();
    const QStringList pinned = group.value(QStringLiteral("Pinned")).toStringList();
    std::vector<DockPanel*> order;
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        // Each saved name takes the first panel of that name not yet taken, so two panels with
        // equal names are matched one after the other. With panels A, B, C and saved names B, X,
        // A, the order becomes B, A and, from the next loop, C.
        for (DockPanel* p : l->allPanels())
            if (PanelName(p) == name && std::find(order.begin(), order.end(), p) == order.end()) {
                order.push_back(p);
                break;
            }
    }
    // Panels the settings don't mention go to the end. setPanelOrder ignores a list that is not a
    // full permutation, so none may be left out.
    for (DockPanel* p : l->allPanels())
        if (std::find(order.begin(), order.end(), p) == order.end())
            order.push_back(p);
    l->setPanelOrder(order);
    for (DockPanel* p : order) {
        const QString name = PanelName(p);
        // A panel without a name or without a saved entry keeps its present pinned and visible
        // state.
        if (name.isEmpty() || !names.contains(name))
            continue;
        p->setPinned(pinned.contains(name));
        p->setVisible(shown.contains(name));
    }
    bool ok = false;
    const int current = group.value(QStringLiteral("Current")).toInt(&ok);
    // If the key is missing, toInt reports failure and the current panel stays. The range is
    // checked against the visible panels, as fewer may exist now than when the index was saved.
    if (ok && current >= 0 && current < int(l->visiblePanels().size()))
        l->currentTabChanged(current);
}

void DockPanelGroup::addPanel(DockPanel* panel)
{
    if (DockPanelGroupLayout* l = groupLayout())
        l->addPanel(panel);
}

void DockPanelGroup::showPanel(DockPanel* panel)
{
    if (DockPanelGroupLayout* l = groupLayout())
        l->showPanel(panel);
}

void DockPanelGroup::hidePanel(DockPanel* panel)
{
    if (DockPanelGroupLayout* l = groupLayout())
        l->hidePanel(panel);
}

// One pinned panel among the visible ones is enough to fix the whole group; pinned panels that are
// hidden don't count.
bool DockPanelGroup::isFixed() const
{
    if (DockPanelGroupLayout* l = groupLayout())
        for (DockPanel* p : l->visiblePanels())
            if (p->pinned)
                return true;
    return false;
}

// The strip runs over the full width of the group, so the area of the menu button counts as header
// too. With no visible panel the header height is 0 and no point hits.
bool DockPanelGroup::isOnHeader(const QPoint& globalPos) const
{
    DockPanelGroupLayout* l = groupLayout();
    if (!l)
        return false;
    const QRect strip(0, l->tabBar()->geometry().top(), width(), l->headerHeight());
    return strip.contains(mapFromGlobal(globalPos));
}

bool DockPanelGroup::isEmptyInLine() const
{
    DockPanelGroupLayout* l = groupLayout();
    const bool empty = !l || l->visiblePanels().empty();
    // The group's visibility follows the answer; changed after the layout
    // pass that asked, never inside it.
    if (empty != isHidden() && !visibilitySyncQueued_) {
        // The layout may ask many times in one pass; the flag keeps a single call pending until it
        // has run.
        visibilitySyncQueued_ = true;
        QPointer<DockPanelGroup> self(const_cast<DockPanelGroup*>(this));
        QMetaObject::invokeMethod(
            self.data(),
            [self]() {
                if (!self)
                    return;
                self->visibilitySyncQueued_ = false;
                DockPanelGroupLayout* gl = self->groupLayout();
                // Visibility is worked out afresh here, because panels may have been shown or
                // hidden since the call was queued.
                self->setVisible(gl && !gl->visiblePanels().empty());
            },
            Qt::QueuedConnection);
    }
    return empty;
}

void DockPanelGroup::markUserSized(int direction)
{
    if (DockPanelGroupLayout* l = groupLayout())
        l->setUserSized(direction);
}

// Fades the header from transparent to the colour and back, once per loop. With 3 blinks of 400 ms
// the colour peaks at 200, 600 and 1000 ms and the animation finishes at 1200 ms.
void DockPanelGroup::startBlink(const QColor& color, int blinks, int periodMs)
{
    endBlink();
    auto* animation = new ColorAnimation(this);
    // The end points use the same colour with alpha 0, so only the opacity changes and the fade
    // doesn't pass through another hue.
    QColor clear = color;
    clear.setAlpha(0);
    animation->setStartValue(clear);
    animation->setKeyValueAt(0.5, color);
    animation->setEndValue(clear);
    // At least one millisecond and one loop: Qt takes a negative loop count as endless, which
    // would leave the header blinking for good.
    animation->setDuration(std::max(1, periodMs));
    animation->setLoopCount(std::max(1, blinks));
    blink_ = animation;
    connect(animation, &ColorAnimation::valueChanged, this, &DockPanelGroup::On_BlickColorChanged);
    connect(animation, &QAbstractAnimation::finished, this, &DockPanelGroup::On_BlickColorFinished);
    animation->start();
}

// Leaves a one pixel border. QRect's corner points are inclusive, so a group 200 wide with a tab
// bar hint 24 high gives columns 1 to 198 and rows 1 to 22.
QRect DockPanelGroup::blinkRect() const
{
    DockPanelGroupLayout* l = groupLayout();
    if (!l)
        return rect();
    return QRect(QPoint(1, 1), QPoint(width() - 2, l->tabBar()->sizeHint().height() - 2));
}

void DockPanelGroup::On_BlickColorChanged(QColor value)
{
    if (!isVisible())
        return;
    blinkColor = value;
    update(blinkRect());
}

void DockPanelGroup::On_BlickColorFinished()
{
    if (!blink_)
        return;
    ColorAnimation* animation = blink_.data();
    // Disconnected before stop(), so that nothing the animation emits while stopping can enter
    // this method again.
    disconnect(animation, nullptr, this, nullptr);
    animation->stop();
    // This can run inside the animation's own finished signal, so the object must outlive the call
    // and is deleted later from the event loop.
    animation->deleteLater();
    blink_ = nullptr;
    // A blink cut short must not leave its colour on the header.
    blinkColor = QColor();
    if (sender() != animation)
        update();
}

// Paints from back to front: frame, header background, title, then the blink colour, which has to
// come last to tint what is below it. Without visible panels there is no header and just the frame
// is drawn.
void DockPanelGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawControl(Style::CE_InfoPanelFrame, &option, &painter, this);
    DockPanelGroupLayout* l = groupLayout();
    if (!l || l->visiblePanels().empty())
        return;
    const QRect header(0, 0, width(), l->headerHeight());
    painter.fillRect(header, Style::StyleColor(Style::TabBackgroundColor, palette().color(QPalette::Button)));
    if (l->tabBar()->isHidden()) {
        // One visible panel: its title stands in the header instead of a tab.
        if (DockPanel* p = l->visiblePanels().front(); p->content) {
            // Half the style's left margin plus 2, so a margin of 9 gives an indent of 6. On the
            // right a square of the header's height stays free for the menu button.
            const int m = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this) / 2 + 2;
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(header.adjusted(m, 0, -l->headerHeight(), 0), Qt::AlignVCenter | Qt::AlignLeft,
                             p->content->windowTitle());
        }
    }
    if (blinkColor.isValid() && blinkColor.alpha() > 0)
        painter.fillRect(blinkRect(), blinkColor);
}

// The tab bar and menu button are children of the group but not layout items: setGeometry places
// them by hand, and itemAt and takeAt deal in panel contents alone.
DockPanelGroupLayout::DockPanelGroupLayout(DockPanelGroup* group) : QLayout(group)
{
    setContentsMargins(0, 0, 0, 0);
    tabBar_ = new TabBar(group);
    tabBar_->setObjectName(QStringLiteral("DockPanelTabs"));
    tabBar_->setDocumentMode(true);
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    tabBar_->setDragableTabs(true);
    tabBar_->hide();
    menuButton_ = new QToolButton(group);
    menuButton_->setObjectName(QStringLiteral("DockPanelMenu"));
    menuButton_->setAutoRaise(true);
    Style::SetStyledIcon(menuButton_, QStringLiteral("skin/top-icon-menuw"));
    menuButton_->hide();
    // Switching tabs can fire both this signal and the click signal below; the second call finds
    // the same content current and returns at once.
    connect(tabBar_, &QTabBar::currentChanged, this, &DockPanelGroupLayout::currentTabChanged);
    // A click on the highlighted tab while no panel is current makes it current.
    connect(tabBar_, &QTabBar::tabBarClicked, this, &DockPanelGroupLayout::currentTabChanged);
    connect(tabBar_, &QTabBar::tabMoved, this, &DockPanelGroupLayout::tabMoved);
    connect(tabBar_, &QTabBar::tabCloseRequested, this, &DockPanelGroupLayout::onCloseTab);
    connect(tabBar_, &TabBar::tabCloseClicked, this, &DockPanelGroupLayout::onCloseTab);
    connect(menuButton_, &QToolButton::clicked, this, &DockPanelGroupLayout::buttonMenuClick);
}

// Frees the item wrappers only. The content widgets are children of the group and go with it.
DockPanelGroupLayout::~DockPanelGroupLayout()
{
    for (QLayoutItem* item : items_)
        delete item;
}

DockPanelGroup* DockPanelGroupLayout::group() const { return qobject_cast<DockPanelGroup*>(parentWidget()); }

void DockPanelGroupLayout::addItem(QLayoutItem* item)
{
    // Only panel contents are laid out; a widget added directly becomes a
    // panel of its own (titled by its window title).
    if (QWidget* w = item ? item->widget() : nullptr) {
        // Deleting a widget item does not delete its widget, and addPanel wraps the content in an
        // item of its own. Items without a widget, such as spacers, are dropped at the end of this
        // method.
        delete item;
        addPanel(new DockPanel(w, this));
        return;
    }
    delete item;
}

QLayoutItem* DockPanelGroupLayout::itemAt(int index) const
{
    return index >= 0 && size_t(index) < items_.size() ? items_[size_t(index)] : nullptr;
}

// Gives the item to the caller, who then owns it, and detaches the matching panel without deleting
// that panel object.
QLayoutItem* DockPanelGroupLayout::takeAt(int index)
{
    if (index < 0 || size_t(index) >= items_.size())
        return nullptr;
    QLayoutItem* item = items_[size_t(index)];
    items_.erase(items_.begin() + index);
    // The panel of a taken content leaves the group.
    for (size_t i = 0; i < panels_.size(); ++i) {
        // The panel is looked up by content because item and panel indices can differ: a panel
        // without content has no item.
        DockPanel* p = panels_[i];
        if (p->content != item->widget())
            continue;
        // Hidden while still in the lists, so that its tab, the current index and the group's
        // visibility are updated before the panel is forgotten.
        hidePanel(p);
        p->group = nullptr;
        panels_.erase(panels_.begin() + long(i));
        break;
    }
    invalidate();
    return item;
}

QLayoutItem* DockPanelGroupLayout::itemOf(const QWidget* content) const
{
    for (QLayoutItem* item : items_)
        if (item->widget() == content)
            return item;
    return nullptr;
}

// Stays above zero for a single panel, whose tab bar is hidden, because the title then needs the
// room. A font 16 high gives 22; with a tab bar hint of 24 the header is 24.
int DockPanelGroupLayout::headerHeight() const
{
    if (visible_.empty())
        return 0;
    const int text = QFontMetrics(tabBar_->font()).height() + 6;
    return std::max(tabBar_->count() > 0 ? tabBar_->sizeHint().height() : 0, text);
}

// Null when nothing is current, which also happens with panels still visible: hiding the current
// panel does not select another one.
DockPanel* DockPanelGroupLayout::currentPanel() const
{
    return current_ >= 0 && size_t(current_) < visible_.size() ? visible_[size_t(current_)] : nullptr;
}

// Sizes are taken from the content widgets themselves: all but the current
// one are hidden, and a hidden widget's layout item reports no size.
static QSize ContentMinimum(const QWidget* w)
{
    // An explicitly set minimum wins over the hint, separately for width and height. A set minimum
    // of 120 by 0 with a hint of 200 by 80 gives 120 by 80. Hints of -1, Qt's mark for none,
    // become 0.
    const QSize hint = w->minimumSizeHint();
    const QSize set = w->minimumSize();
    return QSize(set.width() > 0 ? set.width() : std::max(0, hint.width()),
                 set.height() > 0 ? set.height() : std::max(0, hint.height()));
}

static QSize ContentHint(const QWidget* w)
{
    // The maximum is applied last and so wins over both the hint and the minimum.
    return w->sizeHint().expandedTo(ContentMinimum(w)).boundedTo(w->maximumSize());
}

// Takes the largest hint over all visible panels, so switching tabs does not change the preferred
// size. Contents of 200 by 300 and 250 by 100 under a header of 24 give 250 by 324, if the tabs
// need no more width. The result is cached until it is reset to an invalid size.
QSize DockPanelGroupLayout::sizeHint() const
{
    if (remembered_.isValid())
        return remembered_;
    int w = 0;
    int h = 0;
    for (DockPanel* p : visible_) {
        if (p->content) {
            const QSize hint = ContentHint(p->content);
            w = std::max(w, hint.width());
            h = std::max(h, hint.height());
        }
    }
    const int hh = headerHeight();
    // Beside the tabs the menu button needs a square of the header's height.
    if (!tabBar_->isHidden())
        w = std::max(w, tabBar_->sizeHint().width() + hh);
    remembered_ = QSize(w, minimized_ ? hh : hh + h);
    return remembered_;
}

// Unlike the hint, this follows the current panel alone, so a large panel behind another tab
// doesn't stop the group from shrinking. The width never falls below the menu button's.
QSize DockPanelGroupLayout::minimumSize() const
{
    QSize m(0, 0);
    if (DockPanel* p = currentPanel(); p && p->content)
        m = ContentMinimum(p->content);
    const int hh = headerHeight();
    return QSize(std::max(m.width(), hh), minimized_ ? hh : hh + m.height());
}

// A minimized group is held at header height; otherwise the current content's maximum height plus
// the header limits it. The width is unlimited.
QSize DockPanelGroupLayout::maximumSize() const
{
    const int hh = headerHeight();
    if (minimized_ && !visible_.empty())
        return QSize(QWIDGETSIZE_MAX, hh);
    int h = QWIDGETSIZE_MAX;
    // A content with no maximum of its own already reports QWIDGETSIZE_MAX, so the sum with the
    // header has to be capped again.
    if (DockPanel* p = currentPanel(); p && p->content)
        h = int(std::min<qint64>(QWIDGETSIZE_MAX, qint64(hh) + p->content->maximumHeight()));
    return QSize(QWIDGETSIZE_MAX, h);
}

// Lays out the header with the menu button at its right end and gives the rest to the current
// content. This pass is also where a panel made current gets shown and the contents of all others
// get hidden.
void DockPanelGroupLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const int hh = headerHeight();
    menuButton_->setVisible(!visible_.empty());
    // The +1 makes up for the inclusive right(): in a rect at 0 with width 200 and header 24, the
    // button covers columns 176 to 199 and the tab bar 0 to 175.
    menuButton_->setGeometry(rect.right() - hh + 1, rect.top(), hh, hh);
    tabBar_->setGeometry(rect.left(), rect.top(), std::max(0, rect.width() - hh), hh);
    const QRect body(rect.left(), rect.top() + hh, rect.width(), std::max(0, rect.height() - hh));
    DockPanel* current = currentPanel();
    for (DockPanel* p : panels_) {
        if (!p->content)
            continue;
        if (p == current && !minimized_) {
            if (QLayoutItem* item = itemOf(p->content))
                item->setGeometry(body);
            p->content->show();
        } else {
            p->content->hide();
        }
    }
}

void DockPanelGroupLayout::invalidate()
{
    // The cached hint must go together with the base class's state, or the parent layout would ask
    // again and get the old size. The base call also requests a new layout pass.
    remembered_ = QSize();
    QLayout::invalidate();
}

void DockPanelGroupLayout::setUserSized(int marks)
{
    // Marks add up over calls. Only the cached hint is dropped; no layout pass is requested here.
    userSized_ |= marks;
    remembered_ = QSize();
}

// Enters a panel at the end of the list and creates the item for its content. Null and panels
// already listed are ignored.
void DockPanelGroupLayout::addPanel(DockPanel* panel)
{
    if (!panel || std::find(panels_.begin(), panels_.end(), panel) != panels_.end())
        return;
    panel->group = group();
    panels_.push_back(panel);
    if (panel->content) {
        addChildWidget(panel->content);
        // Content starts hidden; only the layout pass shows it, and only while its panel is
        // current.
        panel->content->hide();
        items_.push_back(new QWidgetItem(panel->content));
    }
    // The panel may have been asked to show before it had a group, which setVisible could only
    // record.
    if (panel->visible && panel->content)
        showPanel(panel);
}

// Reorders panels, tabs and items together. A list with a missing, extra or repeated panel is
// ignored as a whole.
void DockPanelGroupLayout::setPanelOrder(const std::vector<DockPanel*>& order)
{
    if (order.size() != panels_.size() ||
        !std::is_permutation(order.begin(), order.end(), panels_.begin(), panels_.end()))
        return;
    // Visible panels are taken off and put back in the new order, keeping the
    // current one.
    DockPanel* current = currentPanel();
    // A copy, since hidePanel changes the visible list during the loop.
    const std::vector<DockPanel*> shown = visible_;
    for (DockPanel* p : shown)
        hidePanel(p);
    panels_ = order;
    std::vector<QLayoutItem*> items;
    for (DockPanel* p : panels_)
        if (QLayoutItem* item = itemOf(p->content))
            items.push_back(item);
    // Items that belong to no panel are kept at the end, so the swap loses none of them.
    for (QLayoutItem* item : items_)
        if (std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(item);
    items_.swap(items);
    for (DockPanel* p : panels_)
        if (std::find(shown.begin(), shown.end(), p) != shown.end())
            showPanel(p);
    // Hiding had cleared the current panel, and the first one put back became current in its
    // place, so the earlier one is selected again by its new position.
    if (current)
        currentTabChanged(int(std::find(visible_.begin(), visible_.end(), current) - visible_.begin()));
}

void DockPanelGroupLayout::updateTabBarState()
{
    tabBar_->setAttribute(Qt::WA_TransparentForMouseEvents, visible_.size() == 1);
    tabBar_->setVisible(visible_.size() > 1);
}

// Adds the panel to the visible list, tabs and current index. Even for a panel already listed as
// visible, the last steps run and show the group and its line dock again.
void DockPanelGroupLayout::showPanel(DockPanel* panel)
{
    DockPanelGroup* g = group();
    if (std::find(panels_.begin(), panels_.end(), panel) == panels_.end())
        return;
    if (std::find(visible_.begin(), visible_.end(), panel) == visible_.end()) {
        // Join the visible list at the panel's place among all panels.
        std::vector<DockPanel*> rebuilt;
        // With panels A, B, C, D of which A and D are visible, showing C rebuilds the list as A,
        // C, D and puts the new tab at 1.
        for (DockPanel* p : panels_)
            if (p == panel || std::find(visible_.begin(), visible_.end(), p) != visible_.end())
                rebuilt.push_back(p);
        const int at = int(std::find(rebuilt.begin(), rebuilt.end(), panel) - rebuilt.begin());
        visible_.swap(rebuilt);
        {
            // Inserting a tab or setting the index makes the tab bar emit currentChanged, which
            // would call currentTabChanged while list and index don't agree yet.
            const QSignalBlocker blocker(tabBar_);
            tabBar_->insertTab(at, panel->icon, panel->content ? panel->content->windowTitle() : QString());
            // A tab inserted at or before the current one pushes it along: with D current at 1,
            // the insertion at 1 makes its index 2.
            if (current_ >= 0 && at <= current_)
                ++current_;
            if (current_ >= 0)
                tabBar_->setCurrentIndex(current_);
        }
        updateTabBarState();
        // A group without a current panel shows the one that appeared.
        if (current_ < 0)
            currentTabChanged(at);
    }
    // Asking isEmptyInLine also queues a visibility sync when the group is still hidden, besides
    // the show() here.
    if (g && !visible_.empty() && !g->isEmptyInLine())
        g->show();
    invalidate();
    // The group's line dock may have been hidden while it had nothing to show, so it must come up
    // with the panel.
    if (g)
        if (auto* dock = qobject_cast<LineDock*>(g->parentWidget()))
            dock->show();
}

// Takes the panel off the visible list and the tab bar; it stays among the panels and keeps its
// item, so showPanel can put it back in the same place.
void DockPanelGroupLayout::hidePanel(DockPanel* panel)
{
    auto it = std::find(visible_.begin(), visible_.end(), panel);
    if (it == visible_.end())
        return;
    const int at = int(it - visible_.begin());
    visible_.erase(it);
    {
        const QSignalBlocker blocker(tabBar_);
        tabBar_->removeTab(at);
        // Hiding the current panel leaves none current, even if the tab bar now highlights a
        // neighbour. Focus is cleared first, so that it doesn't stay with a content that
        // disappears.
        if (at == current_) {
            if (panel->content) {
                panel->content->clearFocus();
                panel->content->hide();
            }
            current_ = -1;
        } else if (at < current_) {
            // Keeps the index on the same panel: with A, C, D visible and D current at 2, hiding A
            // makes it 1.
            --current_;
        }
        if (current_ >= 0)
            tabBar_->setCurrentIndex(current_);
    }
    updateTabBarState();
    if (visible_.empty())
        if (DockPanelGroup* g = group())
            g->hide();
    invalidate();
}

// Makes a visible panel current, for the tab bar's signals as well as for direct calls. Indices
// out of range are ignored, among them the -1 the bar reports when it has no tabs.
void DockPanelGroupLayout::currentTabChanged(int visibleIndex)
{
    if (visibleIndex < 0 || size_t(visibleIndex) >= visible_.size())
        return;
    DockPanel* old = currentPanel();
    DockPanel* next = visible_[size_t(visibleIndex)];
    if (old && old->content == next->content)
        return;
    if (old && old->content) {
        old->content->clearFocus();
        old->content->hide();
    }
    current_ = visibleIndex;
    {
        // For direct calls the bar has yet to follow; its own signal would lead back here, so it
        // is blocked.
        const QSignalBlocker blocker(tabBar_);
        tabBar_->setCurrentIndex(visibleIndex);
    }
    // The new content is not shown here but in the layout pass this requests.
    invalidate();
    emit currentChanged(visibleIndex);
}

// The bar has already moved its tab; this brings panels, visible list and items into line. Hidden
// panels have no tab, so the move is expressed relative to the visible panel at the target index.
void DockPanelGroupLayout::tabMoved(int from, int to)
{
    const int n = int(visible_.size());
    if (from == to || from < 0 || to < 0 || from >= n || to >= n)
        return;
    DockPanel* moved = visible_[size_t(from)];
    DockPanel* target = visible_[size_t(to)];
    DockPanel* current = currentPanel();
    panels_.erase(std::find(panels_.begin(), panels_.end(), moved));
    // Looked up after the erase, which shifts positions and invalidates iterators. With panels A,
    // H, B, C and H hidden, moving tab 0 to 1 goes past B and gives H, B, A, C; a move to the left
    // inserts before the target instead.
    auto place = std::find(panels_.begin(), panels_.end(), target);
    if (from < to)
        ++place;
    panels_.insert(place, moved);
    std::vector<DockPanel*> rebuilt;
    std::vector<QLayoutItem*> items;
    for (DockPanel* p : panels_) {
        if (std::find(visible_.begin(), visible_.end(), p) != visible_.end())
            rebuilt.push_back(p);
        if (QLayoutItem* item = itemOf(p->content))
            items.push_back(item);
    }
    for (QLayoutItem* item : items_)
        if (std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(item);
    visible_.swap(rebuilt);
    items_.swap(items);
    // The current index follows the current panel, wherever the move put it.
    if (current)
        current_ = int(std::find(visible_.begin(), visible_.end(), current) - visible_.begin());
    invalidate();
}

// Goes through hide_by_close, not hidePanel, so that the panel's flag and menu action follow and
// hidden_by_close is emitted.
void DockPanelGroupLayout::onCloseTab(int visibleIndex)
{
    if (visibleIndex < 0 || size_t(visibleIndex) >= visible_.size())
        return;
    visible_[size_t(visibleIndex)]->hide_by_close();
}

void DockPanelGroupLayout::buttonCloseClick() { onCloseTab(current_); }

void DockPanelGroupLayout::buttonMinimizeClick(bool checked)
{
    if (visible_.empty())
        return;
    // Set before maximumSize() is asked below, which returns the header height while minimized and
    // the content's limit once restored.
    minimized_ = checked;
    invalidate();
    if (DockPanelGroup* g = group())
        g->setMaximumSize(maximumSize());
}

// Places the menu just under the button and shifts it to fit the available area. For columns 0 to
// 1919, a menu 200 wide and a button at 1800, the end would be 1999, so x becomes 1720. A menu
// larger than the area starts at its left or top edge.
QPoint DockPanelGroupLayout::MenuPlace(const QRect& button, const QSize& menu, const QRect& available)
{
    QPoint p = button.bottomLeft() + QPoint(0, 1);
    if (p.x() + menu.width() - 1 > available.right())
        p.setX(std::max(available.left(), available.right() - menu.width() + 1));
    if (p.y() + menu.height() - 1 > available.bottom())
        p.setY(std::max(available.top(), available.bottom() - menu.height() + 1));
    return p;
}

void DockPanelGroupLayout::buttonMenuClick()
{
    DockPanel* p = currentPanel();
    if (!p || !p->menu)
        return;
    const QRect button(menuButton_->mapToGlobal(QPoint(0, 0)), menuButton_->size());
    QScreen* screen = menuButton_->screen();
    // Without a screen a very large area stands in, so that the menu stays directly under the
    // button.
    const QRect available = screen ? screen->availableGeometry() : QRect(button.bottomLeft(), QSize(1 << 20, 1 << 20));
    p->menu->popup(MenuPlace(button, p->menu->sizeHint(), available));
}

void DockPanelGroupLayout::buttonPinnedClick(bool checked)
{
    if (DockPanel* p = currentPanel())
        p->pinned = checked;
    invalidate();
}

CornerHolder::CornerHolder(QWidget* held, QObject* parent) : QObject(parent), held_(held) {}

void CornerHolder::onNewTopLeft(QPoint topLeft)
{
    if (held_ && held_->pos() != topLeft)
        held_->move(topLeft);
}

// The point is the last column inside the area, as QRect::topRight gives it: for x 799 and a width
// of 100 the widget goes to 700.
void CornerHolder::onNewTopRight(QPoint topRight)
{
    if (!held_)
        return;
    // move() places the frame's top left; the frame is as wide as frameGeometry.
    const QPoint to(topRight.x() - held_->frameGeometry().width() + 1, topRight.y());
    if (held_->pos() != to)
        held_->move(to);
}

// Created as a sibling of the target, since it has to lie under it and reach beyond its edges. The
// event filter then keeps it in step. Negative margins count as 0.
ShadowWidget::ShadowWidget(QWidget* target, int above, int below)
    : QWidget(target ? target->parentWidget() : nullptr), target_(target), above_(std::max(0, above)),
      below_(std::max(0, below))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    if (target) {
        target->installEventFilter(this);
        follow();
    }
}

QRect ShadowWidget::shadowGeometry() const
{
    if (!target_)
        return QRect();
    // One margin serves the top and left, the other the bottom and right.
    return target_->geometry().adjusted(-above_, -above_, below_, below_);
}

QImage ShadowWidget::shadowImage() const
{
    const QRect g = shadowGeometry();
    if (g.isEmpty())
        return QImage();
    // The picture depends on the size alone, so moving the target reuses it and a resize builds a
    // new one.
    if (cache_.size() == g.size())
        return cache_;
    QImage alpha(g.size(), QImage::Format_Alpha8);
    // A new QImage holds undefined pixels, so it is cleared before the body is painted.
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        // The body sits a little lower and right than the target, as under a
        // light from the top left.
        const int shift = (below_ - above_) / 2;
        painter.fillRect(QRect(QPoint(above_ + shift, above_ + shift), target_->size()), QColor(0, 0, 0, 110));
    }
    blurAlpha8(alpha, std::max(1.0, (above_ + below_) / 4.0));
    cache_ = alpha;
    return cache_;
}

// Copies parent, place, visibility and stacking from the target; it runs at construction and after
// each filtered event.
void ShadowWidget::follow()
{
    if (!target_)
        return;
    // Comes first because setParent() hides a widget and stackUnder() works only among siblings;
    // visibility and stacking are therefore set afterwards.
    if (parentWidget() != target_->parentWidget())
        setParent(target_->parentWidget());
    setGeometry(shadowGeometry());
    setVisible(target_->isVisible());
    stackUnder(target_);
}

bool ShadowWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target_.data()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::ZOrderChange: follow(); break;
        default: break;
        }
    }
    // The target's events are watched, not consumed.
    return QWidget::eventFilter(watched, event);
}

void ShadowWidget::paintEvent(QPaintEvent*)
{
    const QImage image = shadowImage();
    if (image.isNull())
        return;
    QPainter painter(this);
    // Alpha8 draws as black with the stored coverage.
    painter.drawImage(0, 0, image);
}

// A switch for all palettes at once: a handle appears only if this and the palette's own movable
// flag are both set.
bool ToolPalette::palettesMovable = true;

ToolPalette::ToolPalette(QWidget* parent) : QWidget(parent) { new ToolPaletteLayout(this); }

ToolPaletteLayout* ToolPalette::paletteLayout() const { return qobject_cast<ToolPaletteLayout*>(layout()); }

// Gives a side only when the palette sits in a line dock whose parent is a main window; a palette
// in a floating dock or elsewhere gets 0.
int ToolPalette::mainWindowSide() const
{
    if (auto* dock = qobject_cast<LineDock*>(parentWidget()))
        if (auto* main = qobject_cast<ZorpaMainWindow*>(dock->parentWidget()))
            return main->dockLayout()->sideOf(dock);
    return 0;
}

QRect ToolPalette::handleRect() const
{
    StyleOptionToolPalette option;
    option.initFrom(this);
    option.rect = rect();
    if (orientation == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    else
        option.state &= ~QStyle::State_Horizontal;
    option.features = (movable && palettesMovable) ? QStyleOptionToolBar::Movable : QStyleOptionToolBar::None;
    option.spacing = layout() ? layout()->spacing() : 0;
    // The side codes 1, 2, 4 and 8 match Qt's left, right, top and bottom tool bar areas, and 0 is
    // its value for none, so the cast needs no table.
    option.toolBarArea = Qt::ToolBarArea(mainWindowSide());
    option.floating = qobject_cast<const FloatingDock*>(parentWidget()) != nullptr;
    // An immovable palette returns a null rectangle, which contains no point, so isOnHandle is
    // then false everywhere.
    if (!(option.features & QStyleOptionToolBar::Movable))
        return QRect();
    return style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this);
}

bool ToolPalette::isOnHandle(const QPoint& globalPos) const { return handleRect().contains(mapFromGlobal(globalPos)); }

void ToolPalette::saveState(SettingsGroupRW& group)
{
    group.setValue(QStringLiteral("Orientation"), int(orientation));
    group.setValue(QStringLiteral("IconSize"), iconSize);
    group.setValue(QStringLiteral("ToolButtonStyle"), int(toolButtonStyle_));
}

// A new button gets the palette's present icon size and style once and later changes through the
// signals. The palette owns the button as its parent.
ToolPaletteButton* ToolPalette::addAction(QAction* action)
{
    auto* button = new ToolPaletteButton(this);
    button->setDefaultAction(action);
    button->setIconSize(iconSize);
    button->setToolButtonStyle(toolButtonStyle_);
    connect(button, &QToolButton::triggered, this, &ToolPalette::actionTriggered);
    connect(this, &ToolPalette::iconSizeChanged, button, &QToolButton::setIconSize);
    connect(this, &ToolPalette::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    layout()->addWidget(button);
    return button;
}

ToolPaletteSeparator* ToolPalette::addSeparator()
{
    auto* separator = new ToolPaletteSeparator(this);
    connect(this, &ToolPalette::orientationChanged, separator, &ToolPaletteSeparator::setOrientation);
    layout()->addWidget(separator);
    return separator;
}

ToolPaletteSpacer* ToolPalette::addSpacer()
{
    auto* spacer = new ToolPaletteSpacer(this);
    connect(this, &ToolPalette::orientationChanged, spacer, &ToolPaletteSpacer::setOrientation);
    layout()->addWidget(spacer);
    return spacer;
}

void ToolPalette::setOrientation(Qt::Orientation o)
{
    if (o == orientation)
        return;
    orientation = o;
    // Emitted before the layout is invalidated, so separators and spacers have already turned when
    // sizes are measured again.
    emit orientationChanged(o);
    if (layout())
        layout()->invalidate();
}

void ToolPalette::setMovable(bool on)
{
    if (on == movable)
        return;
    movable = on;
    emit movableChanged(on);
    if (layout())
        layout()->invalidate();
}

void ToolPalette::setAllowedAreas(fDockArea areas)
{
    if (areas == allowedAreas_)
        return;
    allowedAreas_ = areas;
    emit allowedAreasChanged(areas);
}

void ToolPalette::setIconSize(QSize size)
{
    // Negative sizes are refused; a zero size is accepted.
    if (size.width() < 0 || size.height() < 0 || size == iconSize)
        return;
    iconSize = size;
    // The layout holds its own copy of the size, updated before listeners hear of the change.
    if (ToolPaletteLayout* l = paletteLayout())
        l->iconSize = size;
    emit iconSizeChanged(size);
    if (layout())
        layout()->invalidate();
}

void ToolPalette::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    if (style == toolButtonStyle_)
        return;
    toolButtonStyle_ = style;
    // An explicit minimum would keep the palette from shrinking when the new style makes its
    // buttons smaller.
    setMinimumSize(0, 0);
    emit toolButtonStyleChanged(style);
}

ToolPaletteLayout::ToolPaletteLayout(ToolPalette* palette) : QLayout(palette)
{
    setContentsMargins(1, 1, 1, 1);
    setSpacing(2);
}

ToolPaletteLayout::~ToolPaletteLayout()
{
    for (QLayoutItem* item : items_)
        delete item;
}

void ToolPaletteLayout::addItem(QLayoutItem* item) { items_.push_back(item); }

QLayoutItem* ToolPaletteLayout::itemAt(int index) const
{
    return index >= 0 && size_t(index) < items_.size() ? items_[size_t(index)] : nullptr;
}

QLayoutItem* ToolPaletteLayout::takeAt(int index)
{
    if (index < 0 || size_t(index) >= items_.size())
        return nullptr;
    QLayoutItem* item = items_[size_t(index)];
    items_.erase(items_.begin() + index);
    invalidate();
    return item;
}

// The handle takes room only where handleRect can show one, so both test the same two flags.
int ToolPaletteLayout::handleExtent() const
{
    const ToolPalette* p = palette();
    if (!p->movable || !ToolPalette::palettesMovable)
        return 0;
    return p->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, p);
}

// The palette asks for extra room only along its orientation, and only if a visible item, such as
// a spacer, can use it.
Qt::Orientations ToolPaletteLayout::expandingDirections() const
{
    for (QLayoutItem* item : items_)
        if (!item->isEmpty() && (item->expandingDirections() & palette()->orientation))
            return palette()->orientation;
    return {};
}

// Sums sizes along the orientation and takes the largest across it. With a handle of 8, three
// buttons of 24 by 24, spacing 2 and margins 1, a horizontal palette needs 8 + 72 + 4 + 2 = 86 by
// 26.
QSize ToolPaletteLayout::sizeHint() const
{
    const bool horizontal = palette()->orientation == Qt::Horizontal;
    int along = handleExtent();
    int across = 0;
    int shown = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        along += horizontal ? hint.width() : hint.height();
        across = std::max(across, horizontal ? hint.height() : hint.width());
        ++shown;
    }
    along += std::max(0, shown - 1) * spacing();
    const QMargins m = contentsMargins();
    return horizontal ? QSize(along + m.left() + m.right(), across + m.top() + m.bottom())
                      : QSize(across + m.left() + m.right(), along + m.top() + m.bottom());
}

// Works in two passes: the first finds the length the other items need, the second places the
// items in order. If there is too little room, spacers shrink to 0 and the other items keep their
// hinted length.
void ToolPaletteLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const bool horizontal = palette()->orientation == Qt::Horizontal;
    const QRect r = rect.marginsRemoved(contentsMargins());
    const int length = horizontal ? r.width() : r.height();
    // Spacers share what the other items leave over.
    int fixed = handleExtent();
    int spacers = 0;
    int shown = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        ++shown;
        if (qobject_cast<ToolPaletteSpacer*>(item->widget()))
            ++spacers;
        else
            fixed += horizontal ? item->sizeHint().width() : item->sizeHint().height();
    }
    fixed += std::max(0, shown - 1) * spacing();
    const int spare = std::max(0, length - fixed);
    int pos = (horizontal ? r.left() : r.top()) + handleExtent();
    int spacerIndex = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        int size = horizontal ? item->sizeHint().width() : item->sizeHint().height();
        if (qobject_cast<ToolPaletteSpacer*>(item->widget())) {
            // The remainder goes one pixel each to the first spacers: 10 spare pixels for 3
            // spacers give 4, 3 and 3. The divisor can't be 0, since the first pass counted this
            // spacer under the same conditions.
            size = spare / spacers + (spacerIndex < spare % spacers ? 1 : 0);
            ++spacerIndex;
        }
        item->setGeometry(horizontal ? QRect(pos, r.top(), size, r.height()) : QRect(r.left(), pos, r.width(), size));
        pos += size + spacing();
    }
}

ToolPaletteButton::ToolPaletteButton(ToolPalette* palette)
    : QToolButton(palette), palette_(palette), popupTimer_(new QTimer(this))
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    popupTimer_->setSingleShot(true);
    connect(popupTimer_, &QTimer::timeout, this, &ToolPaletteButton::showMenu);
    connect(this, &QToolButton::pressed, this, &ToolPaletteButton::onButtonPressed);
    // Releasing before the delay ends stops the timer, so a short click doesn't open the menu.
    connect(this, &QToolButton::released, popupTimer_, &QTimer::stop);
}

// Decides when a press opens the menu: after the style's delay in delayed mode, otherwise at once.
// In the mode with a separate arrow it does nothing, as QToolButton handles the arrow itself.
void ToolPaletteButton::onButtonPressed()
{
    if (!menu())
        return;
    if (popupMode() == QToolButton::MenuButtonPopup)
        return;
    if (popupMode() == QToolButton::DelayedPopup) {
        const int delay = style()->styleHint(QStyle::SH_ToolButton_PopupDelay, nullptr, this);
        if (delay > 0) {
            popupTimer_->start(delay);
            return;
        }
    }
    showMenu();
}

// Opens below a button of a horizontal palette and to the right of one in a vertical palette,
// turning to the opposite side if there is no room. With the last row at 1079, button rows 1037 to
// 1060 and a menu 300 high, the menu moves from 1061 to 737 and ends just above the button.
QPoint ToolPaletteButton::MenuPlace(const QRect& button, const QSize& menu, const QRect& available,
                                    Qt::Orientation orientation)
{
    QPoint p;
    if (orientation == Qt::Horizontal) {
        p = QPoint(button.left(), button.bottom() + 1);
        if (p.y() + menu.height() - 1 > available.bottom())
            p.setY(button.top() - menu.height());
    } else {
        p = QPoint(button.right() + 1, button.top());
        if (p.x() + menu.width() - 1 > available.right())
            p.setX(button.left() - menu.width());
    }
    if (p.x() + menu.width() - 1 > available.right())
        p.setX(available.right() - menu.width() + 1);
    // Checked after the right edge, so a menu wider than the area keeps its left side on screen.
    if (p.x() < available.left())
        p.setX(available.left());
    return p;
}

void ToolPaletteButton::showMenu()
{
    popupTimer_->stop();
    QMenu* m = menu();
    if (!m)
        return;
    const QRect button(mapToGlobal(QPoint(0, 0)), size());
    QScreen* s = screen();
    const QRect available = s ? s->availableGeometry() : QRect(button.topLeft(), QSize(1 << 20, 1 << 20));
    // Unique connections, because the same menu is opened again and again and a second connection
    // would run the slot twice.
    connect(m, &QMenu::aboutToHide, this, &ToolPaletteButton::onUpdateButtonDown, Qt::UniqueConnection);
    connect(m, &QMenu::triggered, this, &ToolPaletteButton::onMenuTriggered, Qt::UniqueConnection);
    // popup() returns at once, so the button is held down here and let go in onUpdateButtonDown
    // when the menu hides.
    setDown(true);
    m->popup(MenuPlace(button, m->sizeHint(), available, palette_->orientation));
}

// Sends the choice on as the button's own signal, which addAction has connected to the palette's
// actionTriggered.
void ToolPaletteButton::onMenuTriggered(QAction* action)
{
    if (action)
        emit triggered(action);
}

void ToolPaletteButton::onUpdateButtonDown()
{
    if (QMenu* m = menu())
        disconnect(m, &QMenu::aboutToHide, this, &ToolPaletteButton::onUpdateButtonDown);
    if (isDown())
        setDown(false);
}

ToolPaletteSeparator::ToolPaletteSeparator(ToolPalette* palette) : QFrame(palette)
{
    setOrientation(palette ? palette->orientation : Qt::Horizontal);
}

void ToolPaletteSeparator::setOrientation(Qt::Orientation o)
{
    orientation_ = o;
    // The line runs across the palette: a horizontal row of buttons is divided by a vertical line.
    setFrameShape(o == Qt::Horizontal ? QFrame::VLine : QFrame::HLine);
    setFrameShadow(QFrame::Plain);
}

ToolPaletteSpacer::ToolPaletteSpacer(ToolPalette* palette) : QWidget(palette)
{
    setOrientation(palette ? palette->orientation : Qt::Horizontal);
}

void ToolPaletteSpacer::setOrientation(Qt::Orientation o)
{
    orientation_ = o;
    // Expands along the palette only; across it the spacer never asks for more than its hint.
    if (o == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    else
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
}

MainDockLayout::MainDockLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

MainDockLayout::~MainDockLayout()
{
    for (QLayoutItem* item : items_)
        delete item;
}

// Returns the DockSide code, or 0 for a widget not listed. Null also gives 0, since empty slots
// are skipped before the comparison.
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

// Takes the dock off its side list only. Its layout item stays, unplaced, and addDock uses it
// again if the dock returns.
void MainDockLayout::removeDock(LineDock* dock)
{
    static const int partner[4] = {1, 0, 3, 2};
    for (int s = 0; s < 4; ++s) {
        for (size_t i = 0; i < sides[s].size(); ++i) {
            if (sides[s][i].data() != dock)
                continue;
            // The slot is emptied, not erased, to keep the indices of the four lists aligned. With
            // left L1, L2 and top empty, T, removing L1 drops index 0 everywhere, while removing
            // L2 leaves an empty slot beside T.
            sides[s][i] = nullptr;
            auto emptyAt = [i](const std::vector<QPointer<LineDock>>& list) { return i >= list.size() || !list[i]; };
            // The index goes from all four lists only when no dock of either
            // pair stands there: a dock of the other pair must stay listed.
            const int otherPair = s < 2 ? 2 : 0;
            if (emptyAt(sides[partner[s]]) && emptyAt(sides[otherPair]) && emptyAt(sides[otherPair + 1])) {
                for (auto& list : sides)
                    if (i < list.size())
                        list.erase(list.begin() + long(i));
            }
            invalidate();
            return;
        }
    }
}

static int SideListIndex(int side)
{
    switch (side) {
    case DockLeft: return 0;
    case DockRight: return 1;
    case DockTop: return 2;
    case DockBottom: return 3;
    default: return -1;
    }
}

// Puts a dock into a slot: a negative or too large index appends a new one, a free slot is filled,
// and a taken one moves up with everything after it. Null, an unknown side or a dock already
// placed changes nothing.
void MainDockLayout::addDock(LineDock* dock, int side, int index)
{
    const int s = SideListIndex(side);
    if (!dock || s < 0 || sideOf(dock))
        return;
    size_t length = 0;
    for (const auto& list : sides)
        length = std::max(length, list.size());
    // The lists are brought to one length first; otherwise an insertion at the index could lie
    // beyond the end of a shorter list.
    for (auto& list : sides)
        list.resize(length);
    if (index < 0 || size_t(index) >= length) {
        for (auto& list : sides)
            list.emplace_back();
        sides[s].back() = dock;
    } else if (!sides[s][size_t(index)]) {
        sides[s][size_t(index)] = dock;
    } else {
        // All four lists get the new slot, so docks on the other sides keep their place relative
        // to this one. Adding B at left index 0 before A gives B, A on the left and an empty slot
        // 0 on the other sides.
        for (auto& list : sides)
            list.insert(list.begin() + index, QPointer<LineDock>());
        sides[s][size_t(index)] = dock;
    }
    if (!itemOf(dock)) {
        addChildWidget(dock);
        items_.push_back(new QWidgetItem(dock));
    }
    invalidate();
}

// The former central widget loses its layout item but is neither deleted nor hidden.
void MainDockLayout::setCentralWidget(QWidget* widget)
{
    if (central_ == widget)
        return;
    if (QLayoutItem* old = itemOf(central_)) {
        items_.erase(std::find(items_.begin(), items_.end(), old));
        delete old;
    }
    central_ = widget;
    if (widget) {
        addChildWidget(widget);
        items_.push_back(new QWidgetItem(widget));
    }
    invalidate();
}

QLayoutItem* MainDockLayout::itemOf(const QWidget* w) const
{
    if (!w)
        return nullptr;
    for (QLayoutItem* item : items_)
        if (item->widget() == w)
            return item;
    return nullptr;
}

void MainDockLayout::addItem(QLayoutItem* item)
{
    // A widget added the plain way becomes the central widget.
    if (QWidget* w = item ? item->widget() : nullptr) {
        delete item;
        setCentralWidget(w);
        return;
    }
    delete item;
}

QLayoutItem* MainDockLayout::itemAt(int index) const
{
    return index >= 0 && size_t(index) < items_.size() ? items_[size_t(index)] : nullptr;
}

QLayoutItem* MainDockLayout::takeAt(int index)
{
    if (index < 0 || size_t(index) >= items_.size())
        return nullptr;
    QLayoutItem* item = items_[size_t(index)];
    items_.erase(items_.begin() + index);
    // Besides the item, the side slot or central pointer that refers to the widget must go, so
    // that no list names a widget the layout no longer holds.
    if (auto* dock = qobject_cast<LineDock*>(item->widget()))
        removeDock(dock);
    if (item->widget() == central_)
        central_ = nullptr;
    invalidate();
    return item;
}

// Mirrors the placement: left and right docks widen the middle row, then top and bottom docks add
// height above and below it. A centre of 400 by 300, a left dock of 100 by 200 and a top dock of
// 300 by 40 give 500 by 340.
QSize MainDockLayout::sizeHint() const
{
    int w = 0;
    int h = 0;
    if (QLayoutItem* c = itemOf(central_); c && !c->isEmpty()) {
        w = c->sizeHint().width();
        h = c->sizeHint().height();
    }
    for (int s = 0; s < 2; ++s)
        for (const auto& d : sides[s])
            if (QLayoutItem* item = itemOf(d); item && !item->isEmpty()) {
                w += item->sizeHint().width();
                h = std::max(h, item->sizeHint().height());
            }
    for (int s = 2; s < 4; ++s)
        for (const auto& d : sides[s])
            if (QLayoutItem* item = itemOf(d); item && !item->isEmpty()) {
                h += item->sizeHint().height();
                w = std::max(w, item->sizeHint().width());
            }
    return QSize(w, h);
}

// Adds up only what docks cut from the area: widths at the left and right, heights at the top and
// bottom.
QSize MainDockLayout::minimumSize() const
{
    int w = 0;
    int h = 0;
    for (int s = 0; s < 2; ++s)
        for (const auto& d : sides[s])
            if (QLayoutItem* item = itemOf(d); item && !item->isEmpty())
                w += item->minimumSize().width();
    for (int s = 2; s < 4; ++s)
        for (const auto& d : sides[s])
            if (QLayoutItem* item = itemOf(d); item && !item->isEmpty())
                h += item->minimumSize().height();
    return QSize(w, h);
}

void MainDockLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    // What is still free; each placed dock cuts its strip off one edge, so within a side the
    // lowest index lies outermost.
    QRect rest = rect;
    auto place = [&](int s, bool fromStart) {
        const bool vertical = s >= 2;
        for (const auto& d : sides[s]) {
            QLayoutItem* item = itemOf(d);
            if (!item || item->isEmpty())
                continue;
            const QSize hint = item->sizeHint();
            if (vertical) {
                // Limited to the remaining room, so late docks shrink, down to nothing, instead of
                // overlapping earlier ones.
                const int h = std::min(hint.height(), std::max(0, rest.height()));
                item->setGeometry(fromStart ? QRect(rest.left(), rest.top(), rest.width(), h)
                                            : QRect(rest.left(), rest.bottom() - h + 1, rest.width(), h));
                fromStart ? rest.setTop(rest.top() + h) : rest.setBottom(rest.bottom() - h);
            } else {
                const int w = std::min(hint.width(), std::max(0, rest.width()));
                item->setGeometry(fromStart ? QRect(rest.left(), rest.top(), w, rest.height())
                                            : QRect(rest.right() - w + 1, rest.top(), w, rest.height()));
                fromStart ? rest.setLeft(rest.left() + w) : rest.setRight(rest.right() - w);
            }
        }
    };
    // The order decides the corners: top and bottom docks span the full width, left and right ones
    // fit between them. In 1000 by 600, a top dock 40 high and a left dock 200 wide leave the
    // centre 800 by 560 at 200, 40.
    place(2, true);  // top
    place(3, false); // bottom
    place(0, true);  // left
    place(1, false); // right
    if (QLayoutItem* c = itemOf(central_))
        c->setGeometry(rest);
    // The corners are those of the whole area, docks included, and are announced only when they
    // have moved.
    if (rect.topLeft() != topLeft_) {
        topLeft_ = rect.topLeft();
        emit newTopLeft(topLeft_);
    }
    if (rect.topRight() != topRight_) {
        topRight_ = rect.topRight();
        emit newTopRight(topRight_);
    }
}

ZorpaMainWindow::ZorpaMainWindow(QWidget* parent) : BaseDock(parent, Qt::Window), mainLayout(new MainDockLayout(this))
{}

// Reports the new window state, which Qt has already updated when this event arrives, before the
// base class handles the event.
void ZorpaMainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange)
        emit myStateChanged(windowState());
    BaseDock::changeEvent(event);
}

} // namespace Zorpa::GUI
