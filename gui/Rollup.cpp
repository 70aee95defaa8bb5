// Roll-up bar and roll-up box: see Rollup.h.
#include "gui/Rollup.h"

#include "gui/GuiLog.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QChildEvent>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolButton>

namespace Zorpa::GUI {

// ---------------------------------------------------------------- RollupBar

int RollupBar::hoverSkips = 0;

RollupBar::RollupBar(QWidget* parent, int a, QWidget* w) : QWidget(parent)
{
    // The pop-up is a window of its own yet still a child of the bar, so Qt deletes it with the
    // bar, along with any content parked in it at that moment.
    popup = new QWidget(this, Qt::Popup | Qt::FramelessWindowHint);
    auto* popupLayout = new QBoxLayout(QBoxLayout::LeftToRight, popup);
    popupLayout->setContentsMargins(0, 0, 0, 0);
    popupLayout->setSpacing(0);
    expandedBrush = collapsedBrush = QBrush(palette().brush(QPalette::Button));

    rollupButton = new QToolButton(this);
    rollupButton->setObjectName(QStringLiteral("rollupBtn"));
    rollupButton->setCheckable(false);
    rollupButton->setAutoRaise(true);
    rollupButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    rollupButton->setIconSize(QSize(16, 16));
    rollupButton->setProperty("zorpaShape", QStringLiteral("None"));
    rollupButton->setFocusPolicy(Qt::NoFocus);
    rollupButton->setVisible(buttonVisible && !(externalButtons && expanded));
    expandedBrush = collapsedBrush = rollupButton->palette().brush(QPalette::Window);
    connect(rollupButton, &QToolButton::clicked, this, &RollupBar::my_rollupBtn_clicked);
    Style::SetIgnoreScale(this, true, false);

    auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    layout->addWidget(rollupButton);
    popup->installEventFilter(this);

    // Both calls work on the layout and the button, so they must come after those exist. An area
    // of 0 equals the initial value, so setArea returns at once and the top-to-bottom layout
    // stays.
    setArea(a);
    setContent(w);

    // The two timers drive the hover pop-up: enterEvent starts this one and leaveEvent stops it,
    // so a pointer that crosses the bar in under 250 ms opens nothing. The 350 ms of hideTimer
    // give the pointer time to travel between bar and pop-up.
    showTimer.setSingleShot(true);
    showTimer.setInterval(250);
    connect(&showTimer, &QTimer::timeout, this, &RollupBar::showPopup);
    hideTimer.setSingleShot(true);
    hideTimer.setInterval(350);
    connect(&hideTimer, &QTimer::timeout, this, &RollupBar::hidePopup);
}

RollupBar::~RollupBar()
{
    // Timers, filter and button connections are cut first, so that nothing calls back into the bar
    // while its base class deletes the children. The external buttons belong to someone else and
    // lose just their connections to this bar; when both pointers name one button, the second
    // disconnect finds nothing to do.
    showTimer.stop();
    hideTimer.stop();
    showTimer.disconnect();
    hideTimer.disconnect();
    popup->removeEventFilter(this);
    for (QAbstractButton* b : {external1, external2})
        if (b)
            b->disconnect(this);
    qCDebug(lcGui, "~RollupBar() exec\n");
}

// The arrow shows where the content will move: a Left bar yields "png/expand_to_left" while
// expanded and "png/expand_to_right" while collapsed. An area that is none of the four enum values
// is treated as Left.
QString RollupBar::arrowIconName(bool forExpanded) const
{
    QString suffix;
    switch (area) {
    case Left: suffix = forExpanded ? "left" : "right"; break;
    case Right: suffix = forExpanded ? "right" : "left"; break;
    case Top: suffix = forExpanded ? "top" : "bottom"; break;
    case Bottom: suffix = forExpanded ? "bottom" : "top"; break;
    default: suffix = forExpanded ? "left" : "right"; break;
    }
    return QStringLiteral("png/expand_to_") + suffix;
}

void RollupBar::renewIcons()
{
    const QIcon icon = Style::iconByPrefix(arrowIconName(expanded));
    rollupButton->setIcon(icon);
    rollupButton->setProperty("zorpaIcon", arrowIconName(expanded));
    // A single external button serves both states, so its icon must follow the state as the bar's
    // own does. With two buttons each keeps the fixed icon given in setExternalButtons.
    if (externalButtons && external1 == external2 && external1)
        external1->setIcon(icon);
}

void RollupBar::renewBackground()
{
    QPalette pal = rollupButton->palette();
    QBrush brush;
    // A pixmap set for the state wins over its brush. The pixmaps are plain public fields, so a
    // new one shows up at the next setExpanded or setBackgroundBrushes, not on assignment.
    if (expanded)
        brush = expandedBackground.isNull() ? expandedBrush : QBrush(expandedBackground);
    else
        brush = collapsedBackground.isNull() ? collapsedBrush : QBrush(collapsedBackground);
    pal.setBrush(QPalette::All, QPalette::Window, brush);
    rollupButton->setPalette(pal);
    rollupButton->setAutoFillBackground(true);
}

void RollupBar::setArea(int a)
{
    if (a == area)
        return;
    area = a;
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    // The button is the layout's first item, so the direction decides which side it takes:
    // RightToLeft for a Right bar puts the button rightmost with the content to its left.
    switch (area) {
    case Right: layout->setDirection(QBoxLayout::RightToLeft); break;
    case Top: layout->setDirection(QBoxLayout::TopToBottom); break;
    case Bottom: layout->setDirection(QBoxLayout::BottomToTop); break;
    default: layout->setDirection(QBoxLayout::LeftToRight); break;
    }
    const bool side = area == Left || area == Right;
    const QSizePolicy policy = side ? QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding)
                                    : QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizePolicy(policy);
    rollupButton->setSizePolicy(policy);
    renewIcons();
}

// Takes ownership of w by making it a child, and deletes the content it replaces; a null w just
// empties the bar. While collapsed, the new content waits hidden in the bar's own layout until
// showPopup moves it.
void RollupBar::setContent(QWidget* w)
{
    if (w == content)
        return;
    if (content) {
        if (expanded)
            content->hide();
        // The old content may sit in the bar or in the pop-up, so it is taken out of the layout of
        // whichever is its parent now.
        if (content->parentWidget() && content->parentWidget()->layout())
            content->parentWidget()->layout()->removeWidget(content);
        content->deleteLater();
    }
    content = w;
    if (content) {
        content->setParent(this);
        layout()->addWidget(content);
        content->setVisible(expanded);
    }
}

void RollupBar::setExpanded(bool e)
{
    // Only collapsing is refused while locked; expanding must get through, because locking a
    // collapsed bar opens it by this very method.
    if (!e && !unlocked)
        return;
    if (content) {
        if (e) {
            // An earlier hover may have left the content in the pop-up, as hidePopup does not move
            // it back. It has to return to the bar before it is shown here.
            if (content->parentWidget() == popup) {
                popup->layout()->removeWidget(content);
                content->setParent(this);
                layout()->addWidget(content);
            }
            if (buttonVisible && externalButtons) {
                rollupButton->hide();
                // Of two external buttons, external1 is visible while expanded and external2 while
                // collapsed. A single one stays visible in both states.
                if (external1 != external2) {
                    external1->show();
                    external2->hide();
                }
            }
            content->show();
        } else {
            content->hide();
            if (buttonVisible && externalButtons) {
                rollupButton->show();
                if (external1 != external2) {
                    external1->hide();
                    external2->show();
                }
            }
            if (!externalButtons)
                hoverSkips = 1;
        }
        if (popup->isVisible())
            popup->hide();
    }
    expanded = e;
    renewIcons();
    renewBackground();
    // Emitted for each call that gets past the lock check, even when e equals the state the bar
    // already had, so receivers must cope with repeats.
    emit expandChanged(e);
}

void RollupBar::setButtonVisible(bool v)
{
    // Stored before anything else, because the setExpanded(true) at the end reads it: with false
    // there, it leaves the external buttons hidden instead of showing external1 again.
    buttonVisible = v;
    if (externalButtons) {
        rollupButton->setVisible(v && !expanded);
        if (external1 == external2) {
            external1->setVisible(v);
        } else {
            external1->setVisible(v && expanded);
            external2->setVisible(v && !expanded);
        }
    } else {
        rollupButton->setVisible(v);
    }
    // Without a button a collapsed bar's content would be out of reach.
    if (!v && !expanded)
        setExpanded(true);
}

void RollupBar::SetUnlocked(bool u)
{
    unlocked = u;
    if (!u) {
        // A hover already counting down must not open or close the pop-up once the bar is locked.
        // The call below then hides the buttons and expands a collapsed bar; unlocking shows the
        // buttons again but does not collapse anything.
        showTimer.stop();
        hideTimer.stop();
    }
    setButtonVisible(u);
}

void RollupBar::setExternalButtons(QAbstractButton* b1, QAbstractButton* b2)
{
    for (QAbstractButton* b : {external1, external2})
        if (b)
            disconnect(b, nullptr, this, nullptr);
    // One missing button is replaced by the other, so with b1 null and b2 set both pointers name
    // b2. With both null, externalButtons becomes false and the bar falls back on its own button.
    external1 = b1 ? b1 : b2;
    externalButtons = external1 != nullptr;
    external2 = b2 ? b2 : external1;
    for (QAbstractButton* b : {external1, external2}) {
        if (!b)
            continue;
        // When both pointers name one button this runs twice for it. Without UniqueConnection a
        // click would toggle the bar twice and leave it as it was.
        connect(b, &QAbstractButton::clicked, this, &RollupBar::my_rollupBtn_clicked, Qt::UniqueConnection);
        b->setProperty("zorpaShape", QStringLiteral("None"));
    }
    if (external1 && external1 != external2) {
        external1->setIcon(Style::iconByPrefix(arrowIconName(true)));
        external2->setIcon(Style::iconByPrefix(arrowIconName(false)));
    } else if (external1) {
        external1->setIcon(rollupButton->icon());
    }
}

void RollupBar::setBackgroundBrushes(const QBrush& e, const QBrush& c)
{
    expandedBrush = e;
    collapsedBrush = c;
    renewBackground();
}

void RollupBar::my_rollupBtn_clicked() { setExpanded(!expanded); }

bool RollupBar::pointerOverBarOrPopup() const
{
    const QPoint g = QCursor::pos();
    // The pop-up is a top-level window, so its geometry is already in screen coordinates, while
    // the bar's rect needs the global point mapped into the bar.
    return rect().contains(mapFromGlobal(g)) || (popup->isVisible() && popup->geometry().contains(g));
}

void RollupBar::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    if (expanded)
        return;
    // Coming back from the pop-up to the bar cancels a pending hide, so the pop-up stays open. A
    // new one is opened only for a collapsed bar in the active window.
    hideTimer.stop();
    if (!hoverPopup || popup->isVisible() || !window()->isActiveWindow())
        return;
    if (hoverSkips > 0)
        --hoverSkips;
    else
        showTimer.start();
}

void RollupBar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (expanded)
        return;
    showTimer.stop();
    // If a menu or drop-down list has opened on top of the pop-up, that one is the active pop-up
    // widget, and the hide timer is left alone so the pop-up does not vanish beneath it.
    if (popup->isVisible() && QApplication::activePopupWidget() == popup && !pointerOverBarOrPopup())
        hideTimer.start();
}

bool RollupBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == popup) {
        switch (event->type()) {
        case QEvent::Enter: hideTimer.stop(); break;
        case QEvent::Leave:
            if (popup->isVisible() && QApplication::activePopupWidget() == popup && !pointerOverBarOrPopup())
                hideTimer.start();
            break;
        case QEvent::ContextMenu:
        case QEvent::StatusTip:
            // Events do not propagate past a window to its parent, so these two kinds are handed
            // to the bar's parent by hand. Just those from the window system qualify; sendEvent
            // clears the spontaneous flag on the way.
            if (event->spontaneous() && parentWidget())
                QApplication::sendEvent(parentWidget(), event);
            break;
        default: break;
        }
    }
    return false;
}

void RollupBar::showPopup()
{
    if (expanded || popup->isVisible() || !content)
        return;
    // The content is moved, not copied, and stays in the pop-up after hiding. The next hover finds
    // it there already, and setExpanded(true) or setContent takes it out again.
    if (content->parentWidget() == this) {
        layout()->removeWidget(content);
        content->setParent(popup);
        popup->layout()->addWidget(content);
    }
    content->show();
    Style::RefreshWidgetGeometry(popup);
    QSize size = popup->sizeHint();
    // The pop-up matches the bar along its length and takes its own hint across it: a Left bar 20
    // wide and 400 high with a hint of 180 x 250 gives 180 x 400.
    if (area == Left || area == Right)
        size.setHeight(height());
    else
        size.setWidth(width());
    popup->setFixedSize(size);
    QPoint at;
    // Without external buttons the pop-up opens beside the bar. For a Left bar 20 wide it starts
    // at x = 19, overlapping by one pixel; for a Right bar with a 180 wide pop-up it starts at x =
    // -180. With external buttons it is laid over the bar itself instead, growing away from the
    // bar's side.
    if (!externalButtons) {
        switch (area) {
        case Left: at = QPoint(width() - 1, 0); break;
        case Right: at = QPoint(-size.width(), 0); break;
        case Top: at = QPoint(0, height() - 1); break;
        default: at = QPoint(0, -size.height()); break;
        }
    } else {
        switch (area) {
        case Right: at = QPoint(width() - 1 - size.width(), 0); break;
        case Bottom: at = QPoint(0, height() - 1 - size.height()); break;
        default: at = QPoint(0, 0); break;
        }
    }
    popup->move(mapToGlobal(at));
    popup->show();
}

void RollupBar::hidePopup() { popup->hide(); }

// ---------------------------------------------------------------- RollupBox

void cAnimationHelper::updateCurrentValue(const QVariant& value)
{
    // QVariantAnimation can also deliver a value when its start or end value is set while it is
    // stopped, as doExpand does before each start. Such values must not resize the box.
    if (state() != QAbstractAnimation::Running)
        return;
    if (auto* box = qobject_cast<RollupBox*>(parent()))
        box->setFixedHeight(value.toInt());
}

RollupHeaderWidget::RollupHeaderWidget(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(18);
    setAutoFillBackground(true);
    applyColors();
}

void RollupHeaderWidget::applyColors()
{
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::WindowText,
                 Style::StyleColor(Style::RollupHeaderTextColor, pal.color(QPalette::WindowText)));
    pal.setBrush(QPalette::All, QPalette::Window,
                 Style::StyleColor(Style::RollupHeaderColor, pal.color(QPalette::Window)));
    setPalette(pal);
}

void RollupHeaderWidget::changeEvent(QEvent* event)
{
    // Reacting to StyleChange alone avoids a loop: applyColors calls setPalette, which raises a
    // palette change and not another style change.
    if (event->type() == QEvent::StyleChange)
        applyColors();
    QWidget::changeEvent(event);
}

// The parent given here is kept for the exclusive search in userToggle and does not follow a later
// reparenting of the box.
RollupBox::RollupBox(QWidget* parent) : QWidget(parent), parentForSiblings(parent)
{
    busy = true;
    // Made before any event filter is installed, because eventFilter asks for the animation's
    // state on nearly every event it sees.
    animation = new cAnimationHelper(this);
    animation->setEasingCurve(QEasingCurve::InQuint);
    animation->setDuration(250);
    titleLabel = new QLabel(this);
    QFont bold = titleLabel->font();
    bold.setWeight(75);
    titleLabel->setFont(bold);
    menuButton = new QToolButton(this);
    menuButton->setFocusPolicy(Qt::NoFocus);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->hide();
    expandButton = new QToolButton(this);
    expandButton->setFocusPolicy(Qt::NoFocus);
    expandButton->setCheckable(true);
    expandButton->setChecked(expanded);
    header = new RollupHeaderWidget(this);
    header->setObjectName(QStringLiteral("__RollupHeader__"));
    header->installEventFilter(this);
    contentArea = new QWidget(this);
    contentArea->setContentsMargins(4, 4, 4, 4);
    contentArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    contentArea->setFocusPolicy(Qt::NoFocus);
    contentArea->installEventFilter(this);
    checkBox = new QCheckBox(this);
    checkBox->hide();
    checkBox->setChecked(true);
    Style::SetIgnoreScale(this, true, false);

    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(10, 0, 10, 0);
    headerLayout->setSpacing(10);
    headerLayout->addWidget(checkBox);
    headerLayout->addWidget(titleLabel);
    headerLayout->addStretch();
    headerLayout->addWidget(menuButton);
    headerLayout->addWidget(expandButton);
    Style::ScaleWidgetToStyle(header, false);
    Style::ScaleLayout(headerLayout, Style::CurrentStyleScale());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    if (Style::IsModernStyle()) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        line->setFixedHeight(1);
        layout->addWidget(line);
    }
    layout->addWidget(contentArea);
    setFixedHeight(expanded ? fullHeight() : headerHeight());
    Style::SetStyledIcon(expandButton, QStringLiteral("Docking/expander"), QStringLiteral("None"));
    Style::SetStyledIcon(menuButton, QStringLiteral("Docking/menu_c"), QStringLiteral("None"));
    connect(expandButton, &QToolButton::toggled, this, &RollupBox::OnExpandToggled);
    // Uses clicked, not toggled, so CheckClicked reports presses on the box and stays silent when
    // code calls setChecked.
    connect(checkBox, &QCheckBox::clicked, this, [this](bool c) {
        setChecked(c);
        emit CheckClicked(c);
    });
    busy = false;
}

RollupBox::~RollupBox() = default;

QWidget* RollupBox::headerWidget() const { return header; }

// setFixedHeight sets the minimum too, so this gives the header's intended height even before the
// box has been laid out.
int RollupBox::headerHeight() const { return header->minimumHeight(); }

QString RollupBox::text() const { return titleLabel->text(); }

void RollupBox::setText(const QString& t) { titleLabel->setText(t); }

int RollupBox::fullHeight() const
{
    int h = headerHeight();
    if (content) {
        // An explicit minimum height of the content takes precedence; the size hint counts only
        // when no minimum is set. With a header of 18, a content minimum of 100 and margins of 4
        // above and below, the full height is 126.
        int ch = content->minimumHeight();
        if (ch < 1)
            ch = content->sizeHint().height();
        const QMargins m = contentArea->contentsMargins();
        h += ch + m.top() + m.bottom();
    }
    return h;
}

void RollupBox::setChecked(bool c)
{
    checkBox->setChecked(c);
    // Only the content area is disabled; the header stays enabled, so an unchecked box can still
    // be folded and unfolded.
    contentArea->setEnabled(c);
}

void RollupBox::doExpand(bool e, bool animate)
{
    const bool previous = expanded;
    expanded = e;
    {
        // Blocking keeps the button's toggled signal from reaching OnExpandToggled, so a call from
        // code is not reported as a user's click. The former blocking state is put back, not
        // simply cleared.
        const bool was = expandButton->blockSignals(true);
        expandButton->setChecked(e);
        expandButton->blockSignals(was);
    }
    animation->stop();
    const int from = e ? headerHeight() : fullHeight();
    const int to = e ? fullHeight() : headerHeight();
    // Without a change of state there is nothing to animate, and the final height is set directly.
    // This also finishes a run that was stopped just above.
    if (e == previous)
        animate = false;
    if (animate) {
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->start();
    } else {
        setFixedHeight(to);
    }
    // Sent when the change begins, not when the animation ends, and also when the state was the
    // same. The second argument says whether an animation was really started.
    emit expandChanged(e, animate);
}

void RollupBox::userToggle(bool expand)
{
    emit expandClicked(expand);
    // The search goes through all depths below the parent and normally finds this box too. That is
    // harmless, as it is still collapsed, and the doExpand below then opens it with its animation.
    // Calls of doExpand from code skip this and leave the other boxes as they are.
    if (expand && exclusive && parentForSiblings) {
        for (RollupBox* box : parentForSiblings->findChildren<RollupBox*>())
            box->doExpand(false, box->animated);
    }
    doExpand(expand, animated);
}

void RollupBox::OnExpandToggled(bool checked)
{
    // On a press the button has already flipped while expanded still holds the old state, so a
    // difference marks a real request.
    if (checked == expanded)
        return;
    userToggle(checked);
}

bool RollupBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header && event->type() == QEvent::MouseButtonRelease && header->isEnabled() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        userToggle(!expanded);
        return true;
    }
    const bool animating =
        animation->state() == QAbstractAnimation::Running && animation->startValue() != animation->endValue();
    if (watched == contentArea && event->type() == QEvent::Resize && expanded) {
        // During a run the area's height changes at each step, so the content keeps its size and
        // is merely clipped. The busy flag stops the content's own resize event, sent from within
        // setGeometry, from setting the box's height again.
        if (!animating && content) {
            busy = true;
            content->setGeometry(contentArea->contentsRect());
            busy = false;
            return true;
        }
    }
    // Handles content that changes size by itself: the box is refitted to the height fullHeight
    // works out, which rests on the content's minimum or hint and not on its new size.
    if (content && watched == content.data() && event->type() == QEvent::Resize && expanded && !busy && !animating)
        setFixedHeight(fullHeight());
    return QWidget::eventFilter(watched, event);
}

void RollupBox::setContentWidget(QWidget* w, bool deleteOld)
{
    busy = true;
    if (content) {
        content->removeEventFilter(this);
        content->hide();
        // With deleteOld false the old widget is left hidden and without a parent, so the caller
        // must keep hold of it and delete it.
        content->setParent(nullptr);
        if (deleteOld)
            content->deleteLater();
    }
    content = w;
    if (w) {
        w->setParent(contentArea);
        w->show();
        w->installEventFilter(this);
        if (expanded) {
            // If the box already has exactly this fixed height, setting it again would cause no
            // resize, and the content would never be fitted by eventFilter. It is therefore placed
            // directly; otherwise the height change does it.
            if (fullHeight() == minimumHeight() && fullHeight() == maximumHeight())
                w->setGeometry(contentArea->contentsRect());
            else
                setFixedHeight(fullHeight());
        }
    }
    busy = false;
}

void RollupBox::childEvent(QChildEvent* event)
{
    if (event->type() == QEvent::ChildAdded && !busy && event->child()->isWidgetType()) {
        auto* w = static_cast<QWidget*>(event->child());
        // A widget made with the box as parent becomes its content; the
        // box's own parts are made while busy.
        QMetaObject::invokeMethod(
            this,
            [this, guard = QPointer<QWidget>(w)]() {
                if (guard && guard->parentWidget() == this)
                    setContentWidget(guard, true);
            },
            Qt::QueuedConnection);
        event->accept();
        return;
    }
    QWidget::childEvent(event);
}

void RollupBox::changeEvent(QEvent* event)
{
    // A style change can arrive while the constructor is still making the parts, when contentArea
    // is null.
    if (event->type() == QEvent::StyleChange && contentArea) {
        Style::RefreshWidgetGeometry(contentArea);
        setFixedHeight(expanded ? fullHeight() : headerHeight());
        if (content)
            content->update();
    }
    QWidget::changeEvent(event);
}

} // namespace Zorpa::GUI
