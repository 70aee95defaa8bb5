/*
 * Runs a frameless dock window together with the translucent window behind it that paints its
 * shadow. The constructor inserts the shadow window between the dock and its owner, so the dock is
 * the shadow's child, and each holds a pointer to the other until one is destroyed. Moving,
 * resizing or showing the dock passes its geometry on through followGeometry, and a size change
 * there discards the cached shadow image. A press, received directly or filtered from a child,
 * sets moving_ or edges_; mouseMoveEvent acts on them and a left release clears both.
 */
#include "gui/FloatingLUT.h"

#include "core/Settings.h"
#include "gui/DockPanels.h"
#include "gui/LineDockLayout.h"
#include "gui/ShadowBlur.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/WindowSystem.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace Zorpa::GUI {

namespace {

constexpr int kMax = 16777215;
// Mask given to the base dock, and the one acceptsArea uses until setAllowedAreas creates the
// options.
constexpr fDockArea kLutArea = 0x33;

double Scale() { return Style::CurrentStyleScale(); }

} // namespace

RoundedWidget::RoundedWidget(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    // With a blur of 4 and an offset of 3 the margins are 4 at left and top, 10 at right and
    // bottom. The shadow lies 3 pixels right of and below the dock, which leaves 7 pixels (blur
    // plus 3) around it on every side. The margins are computed once, so changing either field
    // later does not update them.
    setContentsMargins(blurRadius + 3 - shadowOffset, blurRadius + 3 - shadowOffset, blurRadius + 3 + shadowOffset,
                       blurRadius + 3 + shadowOffset);
}

RoundedWidget::~RoundedWidget()
{
    // Runs before QWidget deletes the children, so ~FloatingLUT finds rounded_ null and does not
    // reparent itself out of a window already being destroyed.
    if (content)
        content->rounded_ = nullptr;
}

void RoundedWidget::paintEvent(QPaintEvent*)
{
    if (!content)
        return;
    QPainter painter(this);
    if (shadowCache.isNull()) {
        QRegion shape = content->mask();
        if (shape.isEmpty()) {
            // visibleRegion can leave out parts covered by child widgets, so the rectangles of the
            // visible children are added back.
            shape = content->visibleRegion();
            for (QWidget* child : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (child->isVisible())
                    shape += child->geometry();
        }
        // Rounds the width up to a multiple of 4, for example 101 to 104. QImage aligns rows to 32
        // bits, so at one byte per pixel the rows then carry no padding.
        QImage alpha((width() + 3) / 4 * 4, height(), QImage::Format_Alpha8);
        alpha.fill(0);
        {
            // The inner scope ends this painter before the blur works on the image's pixels.
            QPainter p(&alpha);
            const QMargins m = contentsMargins();
            for (const QRect& r : shape)
                p.fillRect(r.translated(m.left() + shadowOffset, m.top() + shadowOffset), QColor(0, 0, 0, 96));
        }
        blurAlpha8(alpha, blurRadius);
        shadowCache = QPixmap::fromImage(alpha);
    }
    painter.drawPixmap(0, 0, shadowCache);
    QStyleOption option;
    option.initFrom(this);
    option.palette = content->palette();
    option.rect = QRect(0, 0, content->width(), content->height());
    style()->drawPrimitive(Style::PE_RoundedPanel, &option, &painter, this);
}

void RoundedWidget::resizeEvent(QResizeEvent* event)
{
    // A move alone keeps the cached image, so dragging the dock does not run the blur again.
    shadowCache = QPixmap();
    QWidget::resizeEvent(event);
}

void RoundedWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        shadowCache = QPixmap();
    QWidget::changeEvent(event);
}

FloatingLUT::FloatingLUT(QWidget* parent)
    : LineDock(kLutArea, nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    rounded_ = new RoundedWidget(parent);
    rounded_->content = this;
    // Passing the flags keeps the dock a top-level window; setParent without them would turn it
    // into an embedded child of the shadow window.
    setParent(rounded_, windowFlags());
    setWindowModality(Qt::ApplicationModal);
    setWindowOpacity(1.0);
    setProperty("LUT", true);
    setAttribute(Qt::WA_Hover);
    setAutoFillBackground(false);
    styleChanged();
    if (layout())
        layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
    // Queued, so the resize runs from the event loop after the layout code that emitted the signal
    // has returned, not in the middle of it.
    if (LineDockLayout* l = lineLayout())
        connect(l, &LineDockLayout::FloatingDockAdjustSize, this, &FloatingLUT::adjustSize, Qt::QueuedConnection);
    connect(this, &FloatingLUT::showDockZone, DockList::instance(), &DockList::updateDockZone);
    connect(this, &FloatingLUT::takeMe, DockList::instance(), &DockList::comeToMe);
}

FloatingLUT::~FloatingLUT()
{
    // Null when the shadow window is being destroyed first. Otherwise both links are cut before
    // setParent, so events it triggers here no longer reach the shadow window. The dock must leave
    // that window before it is deleted, because a parent deletes its children.
    if (rounded_) {
        rounded_->content = nullptr;
        QWidget* outer = rounded_->parentWidget();
        RoundedWidget* rounded = rounded_;
        rounded_ = nullptr;
        setParent(outer, windowFlags());
        rounded->setParent(nullptr);
        rounded->deleteLater();
    }
}

void FloatingLUT::setAllowedAreas(fDockArea areas)
{
    if (!dockOptions_)
        dockOptions_ = std::make_shared<AllowedAreas>();
    dockOptions_->areas = areas;
}

fDockArea FloatingLUT::allowedAreas() const { return dockOptions_ ? dockOptions_->areas : 0; }

bool FloatingLUT::acceptsArea(fDockArea areas) const
{
    // Any shared bit is enough: without options 0x01 passes against 0x33, while 0x04 does not.
    return (areas & (dockOptions_ ? dockOptions_->areas : kLutArea)) != 0;
}

void FloatingLUT::saveState(SettingsGroupRW& group)
{
    SettingsArrayRW array(group, QStringLiteral("FloatingDock"), -1);
    const QSize hint = sizeHint();
    array.setValue(QStringLiteral("SavedWidth"), hint.width());
    array.setValue(QStringLiteral("SavedHeight"), hint.height());
    array.setValue(QStringLiteral("Geometry"), saveGeometry());
    array.setValue(QStringLiteral("Area"), allowedAreas());
    QStringList names;
    LineDockLayout* l = lineLayout();
    for (int i = 0; l && i < l->count(); ++i) {
        QWidget* w = l->itemAt(i)->widget();
        // An item without a widget adds an empty name, so positions in this list match the layout
        // positions used as array indexes below.
        names << (w ? w->objectName() : QString());
    }
    array.setValue(QStringLiteral("Widgets"), names);
    for (int i = 0; l && i < l->count(); ++i) {
        QWidget* w = l->itemAt(i)->widget();
        if (auto* g = qobject_cast<DockPanelGroup*>(w)) {
            array.setArrayIndex(i);
            g->saveState(array);
        } else if (qobject_cast<ToolPalette*>(w)) {
            array.setArrayIndex(i);
        }
    }
}

void FloatingLUT::restoreState(const SettingsGroupRO& group)
{
    const SettingsGroupRO saved(group, QStringLiteral("FloatingDock"));
    const QByteArray geometry = saved.value(QStringLiteral("Geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    if (saved.contains(QStringLiteral("Area")))
        setAllowedAreas(saved.value(QStringLiteral("Area")).toInt());
    const QStringList names = saved.value(QStringLiteral("Widgets")).toStringList();
    LineDockLayout* l = lineLayout();
    if (!l)
        return;
    // Widgets named in the saved order move to the front in that order;
    // unnamed or unknown ones keep their relative order behind them.
    int next = 0;
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        // Starts behind the widgets already placed, so none is matched twice. With A, B, C, D in
        // the layout and C, A saved, C moves from 2 to 0, A is then found at 1 and stays, and the
        // result is C, A, B, D.
        for (int i = next; i < l->count(); ++i) {
            QWidget* w = l->itemAt(i)->widget();
            if (w && w->objectName() == name) {
                if (i != next) {
                    // isHidden reports only an explicit hide; isVisible would be false for every
                    // widget while the window itself is not shown.
                    const bool shown = !w->isHidden();
                    QLayoutItem* item = l->takeAt(i);
                    // takeAt hands the layout item to the caller. Deleting it leaves the widget
                    // alive to be inserted again.
                    delete item;
                    l->insertWidget(next, w, shown, false);
                }
                ++next;
                break;
            }
        }
    }
}

void FloatingLUT::styleChanged()
{
    LineDock::styleChanged();
    QStyle* s = style();
    setContentsMargins(s->pixelMetric(Style::PM_FloatingDockMarginLeft, nullptr, this),
                       s->pixelMetric(Style::PM_FloatingDockMarginTop, nullptr, this),
                       s->pixelMetric(Style::PM_FloatingDockMarginRight, nullptr, this),
                       s->pixelMetric(Style::PM_FloatingDockMarginBottom, nullptr, this));
    // updateMask only sets a mask and never removes one, so the old style's mask must go first in
    // case the new style supplies none.
    clearMask();
    updateMask();
}

void FloatingLUT::updateMask()
{
    QStyleHintReturnMask mask;
    QStyleOption option(1, QStyleOption::SO_CustomBase);
    option.initFrom(this);
    option.rect = QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1));
    if (style()->styleHint(QStyle::SH_WindowFrame_Mask, &option, this, &mask) && !mask.region.isEmpty() &&
        WindowMasksSupported())
        setMask(mask.region);
}

void FloatingLUT::adjustSize()
{
    LineDockLayout* l = lineLayout();
    if (!isVisible() || !l)
        return;
    const QMargins m = contentsMargins();
    const QSize extra(m.left() + m.right(), m.top() + m.bottom());
    const QSize minimum = (l->minimumSize() + extra).boundedTo(QSize(kMax, kMax));
    // Keeps the maximum at or above the minimum, which std::clamp in mouseMoveEvent requires.
    const QSize maximum = (l->maximumSize() + extra).boundedTo(QSize(kMax, kMax)).expandedTo(minimum);
    setMinimumSize(minimum);
    setMaximumSize(maximum);
    int height = l->sizeHint().height() + extra.height();
    // Caps the preferred height at nine tenths of the screen's available height, 972 of 1080. A
    // position on no screen gives null and no cap. The minimum is applied afterwards and wins over
    // the cap; the width stays as it is unless it breaks a limit.
    if (QScreen* screen = QGuiApplication::screenAt(pos()))
        height = std::min(height, screen->availableGeometry().height() * 9 / 10);
    resize(QSize(width(), height).expandedTo(minimum).boundedTo(maximum));
}

void FloatingLUT::onParentStateChanged(Qt::WindowStates state) { setVisible(!(state & Qt::WindowMinimized)); }

int FloatingLUT::edgesAt(const QPoint& pos) const
{
    if (moving_ || !rect().contains(pos))
        return 0;
    const int w = width(), h = height(), x = pos.x(), y = pos.y();
    const bool wide = minimumWidth() < w || maximumWidth() > w;
    const bool tall = minimumHeight() < h || maximumHeight() > h;
    const int dr = (w - 1) - x, db = (h - 1) - y;
    // Corners come first and need both directions resizable. Each is a triangle where the
    // distances to its two sides add up to at most 10: x 4, y 6 is the top left corner, x 5, y 6
    // is not. The results combine the side bits, such as 3 for left and top.
    if (wide && tall) {
        if (x + y <= 10)
            return 3;
        if (y + dr <= 10)
            return 6;
        if (x + db <= 10)
            return 9;
        if (dr + db <= 10)
            return 12;
    }
    const QMargins m = contentsMargins();
    const int extra = int(3 * Scale());
    int edges = 0;
    if (wide) {
        // The left, top and bottom zones reach past the content margin by 3 scaled pixels: a
        // margin of 2 at scale 1 covers x 0 to 5. The right zone is just the last two columns.
        if (m.left() + extra >= x)
            edges |= 1;
        if (dr <= 1)
            edges |= 4;
    }
    if (tall) {
        if (m.top() + extra >= y)
            edges |= 2;
        if (m.bottom() + extra >= db)
            edges |= 8;
    }
    return edges;
}

void FloatingLUT::setEdgeCursor(int edges)
{
    if (edges == cursorEdges_)
        return;
    cursorEdges_ = edges;
    if (edges == 0) {
        unsetCursor();
        return;
    }
    const bool l = edges & 1, t = edges & 2, r = edges & 4, b = edges & 8;
    if ((l && t) || (r && b))
        setCursor(Qt::SizeFDiagCursor);
    else if ((r && t) || (l && b))
        setCursor(Qt::SizeBDiagCursor);
    else if (t || b)
        setCursor(Qt::SizeVerCursor);
    else
        setCursor(Qt::SizeHorCursor);
}

void FloatingLUT::hoverEnter(QHoverEvent* event) { hoverMove(event); }

void FloatingLUT::hoverMove(QHoverEvent* event)
{
    const int edges = edgesAt(event->pos());
    setEdgeCursor(edges);
    if (edges) {
        event->accept();
        return;
    }
    LineDock::hoverMove(event);
}

void FloatingLUT::hoverLeave(QHoverEvent* event)
{
    setEdgeCursor(0);
    LineDock::hoverLeave(event);
}

void FloatingLUT::leaveEvent(QEvent* event)
{
    // The pointer can leave the window during a drag, and the resize cursor must last until the
    // drag ends.
    if (!moving_ && edges_ == 0)
        setEdgeCursor(0);
    LineDock::leaveEvent(event);
}

void FloatingLUT::startMove(const QPoint& global)
{
    moving_ = true;
    pressGlobal_ = lastGlobal_ = global;
    startPos_ = pos();
    setWindowOpacity(0.75);
    takeMousePress(this);
}

bool FloatingLUT::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            lastGlobal_ = me->globalPos();
            if (auto* group = qobject_cast<DockPanelGroup*>(watched)) {
                group->blinkColor = QColor();
                // Children cover the window's edges, so the edge test runs here before the header
                // test. Returning true keeps the press from the child, and lastGlobal_, set above,
                // is the starting point for the resize.
                edges_ = edgesAt(mapFromGlobal(me->globalPos()));
                if (edges_) {
                    pressGlobal_ = me->globalPos();
                    takeMousePress(this);
                    return true;
                }
                if (group->isOnHeader(me->globalPos())) {
                    startMove(me->globalPos());
                    return true;
                }
            } else if (auto* palette = qobject_cast<ToolPalette*>(watched)) {
                if (palette->isOnHandle(me->globalPos())) {
                    startMove(me->globalPos());
                    return true;
                }
            }
        }
    }
    return LineDock::eventFilter(watched, event);
}

void FloatingLUT::mousePressEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPos();
    // titleRect_ comes from the last paintEvent; before the first paint it is empty and matches
    // nothing.
    if (titleRect_.contains(event->pos())) {
        moving_ = true;
        if (event->button() == Qt::LeftButton) {
            setWindowOpacity(1.0);
            pressGlobal_ = lastGlobal_ = global;
            startPos_ = pos();
        }
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // Must be cleared before edgesAt, which returns 0 while moving_ is set.
        moving_ = false;
        pressGlobal_ = lastGlobal_ = global;
        startPos_ = pos();
        edges_ = edgesAt(event->pos());
        if (edges_) {
            activateWindow();
            event->accept();
            return;
        }
    }
    LineDock::mousePressEvent(event);
}

void FloatingLUT::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPos();
    if (moving_) {
        // Uses the total distance since the press, so rounding or skipped events cannot build up
        // an error.
        move(startPos_ + (global - pressGlobal_));
        event->accept();
        return;
    }
    if (edges_) {
        const QPoint d = global - lastGlobal_;
        QRect g = geometry();
        QPoint back(0, 0);
        if (edges_ & 1) {
            const int w = std::clamp(g.width() - d.x(), minimumWidth(), maximumWidth());
            // The part of the motion the size limits refused. At width 300, minimum 280 and a drag
            // of 30 to the right, w is 280 and back is -10, so the pointer is put back to where
            // the edge stopped.
            back.rx() = g.width() - w - d.x();
            // Keeps the right edge fixed. QRect's right is left plus width minus 1, hence the 1:
            // right 399 and width 280 give left 120.
            g.setLeft(g.right() - w + 1);
        } else if (edges_ & 4) {
            const int w = std::clamp(g.width() + d.x(), minimumWidth(), maximumWidth());
            back.rx() = w - g.width() - d.x();
            g.setWidth(w);
        }
        if (edges_ & 2) {
            const int h = std::clamp(g.height() - d.y(), minimumHeight(), maximumHeight());
            back.ry() = g.height() - h - d.y();
            g.setTop(g.bottom() - h + 1);
        } else if (edges_ & 8) {
            const int h = std::clamp(g.height() + d.y(), minimumHeight(), maximumHeight());
            back.ry() = h - g.height() - d.y();
            g.setHeight(h);
        }
        QPoint corrected = global;
        if (!back.isNull()) {
            corrected += back;
            if (PointerWarpSupported())
                QCursor::setPos(corrected);
        }
        setGeometry(g);
        // Stores the corrected point even when the pointer could not be moved. The next delta then
        // still contains the refused part, and the edge stays put until the pointer comes back to
        // it.
        lastGlobal_ = corrected;
        event->accept();
        return;
    }
    LineDock::mouseMoveEvent(event);
}

void FloatingLUT::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        edges_ = 0;
        if (moving_) {
            setWindowOpacity(1.0);
            moving_ = false;
        }
        if (mouseGrabber() == this)
            releaseMouse();
    }
    LineDock::mouseReleaseEvent(event);
}

void FloatingLUT::followGeometry()
{
    if (!rounded_)
        return;
    const QMargins m = rounded_->contentsMargins();
    const QRect g = geometry();
    // This constructor takes inclusive corners, hence the minus 1. A 200 by 300 dock at (100, 50)
    // with margins 4, 4, 10, 10 gives (96, 46) to (309, 359), a window of 214 by 314.
    rounded_->setGeometry(QRect(QPoint(g.x() - m.left(), g.y() - m.top()),
                                QPoint(g.x() + g.width() - 1 + m.right(), g.y() + g.height() - 1 + m.bottom())));
}

void FloatingLUT::moveEvent(QMoveEvent* event)
{
    followGeometry();
    LineDock::moveEvent(event);
}

void FloatingLUT::resizeEvent(QResizeEvent* event)
{
    followGeometry();
    // The mask is built for one size, so the old one would clip a grown window.
    updateMask();
    LineDock::resizeEvent(event);
}

void FloatingLUT::showEvent(QShowEvent* event)
{
    if (rounded_) {
        followGeometry();
        rounded_->show();
        // Showing the shadow window can place it on top, so the dock is raised after it.
        raise();
    }
    LineDock::showEvent(event);
}

void FloatingLUT::hideEvent(QHideEvent* event)
{
    // The shadow is the dock's parent, so hiding the dock would not hide it.
    if (rounded_)
        rounded_->hide();
    LineDock::hideEvent(event);
}

bool FloatingLUT::event(QEvent* event)
{
    if ((event->type() == QEvent::ContextMenu || event->type() == QEvent::StatusTip) && parentWidget()) {
        // Sent on to the window's owner, which knows the menus and the
        // status bar.
        QWidget* target = rounded_ && rounded_->parentWidget() ? rounded_->parentWidget() : parentWidget();
        if (target) {
            // Cleared so that the return value tells whether the target accepted the event.
            event->setAccepted(false);
            QCoreApplication::sendEvent(target, event);
            return event->isAccepted();
        }
    }
    return LineDock::event(event);
}

void FloatingLUT::paintEvent(QPaintEvent*)
{
    QStyleOption option(1, QStyleOption::SO_CustomBase);
    option.initFrom(this);
    const double s = Scale();
    // Stored for the hit test in mousePressEvent; at scale 1.5 the strip is 42 pixels high.
    titleRect_ = QRect(QPoint(0, 0), QPoint(option.rect.width() - 1, int(28 * s) - 1));
    QPainter painter(this);
    style()->drawPrimitive(Style::PE_PolygonArrow, &option, &painter, this);
    QFont font = QApplication::font();
    font.setWeight(75);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    // The point is the start of the text's baseline, not its top left corner.
    painter.drawText(QPoint(option.rect.x() + int(11 * s), int(option.rect.y() + 17 * s)), title_);
}

} // namespace Zorpa::GUI
