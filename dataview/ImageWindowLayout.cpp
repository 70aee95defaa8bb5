/*
 * Builds and places the controls around an image view. The constructor creates the scroll bars,
 * zoom box, tab buttons and joint once; setGeometry then cuts the window's rectangle into bottom
 * panel, bars, info row and rulers, and gives what is left to the GPU widget and the viewport
 * controller. Setters such as SetRulerThickness only store a value and invalidate, so their effect
 * comes with the next layout pass. The progress strip is a window of its own and is positioned in
 * screen coordinates. A divider drag runs Begin, Move, End and ends in a ratio kept by the
 * controller, not here.
 */
#include "dataview/ImageWindowLayout.h"

#include "dataview/DvLog.h"
#include "dataview/FastViewport.h"
#include "dataview/MultiViewport.h"
#include "dataview/gpu/GPUWidget.h"
#include "core/Zoom.h"
#include "gui/styles/Palette.h"
#include "gui/styles/StyleSelection.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QToolButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <cmath>

namespace Zorpa::DataView {

void ScrollBarsJoint::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (Style::IsModernStyle()) {
        // All but the leftmost column in the style's joint colour.
        p.fillRect(QRect(1, 0, width() - 1, height()), Style::StyleColor(101));
        return;
    }
    p.setPen(palette().color(QPalette::Midlight));
    p.setBrush(palette().window());
    // With a one-pixel pen the outline covers one pixel more than the size given, so a joint 16
    // wide is painted in columns 0 to 14 and its last column and row stay bare.
    p.drawRect(0, 0, width() - 2, height() - 2);
}

ImageWindowLayout::ImageWindowLayout(QWidget* window, MultiViewport* controller)
    : QLayout(window), window_(window), controller_(controller)
{
    vbar_ = new QScrollBar(Qt::Vertical, window);
    vbar_->setObjectName(QStringLiteral("VertScroll"));
    vbar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    vbar_->setProperty("noScrollRightBorder", true);
    vbar_->setProperty("zorpaShape", QStringLiteral("ScrollBig"));
    hbar_ = new QScrollBar(Qt::Horizontal, window);
    hbar_->setObjectName(QStringLiteral("HorzScroll"));
    hbar_->setProperty("noDownBorder", true);
    // Ignored lets the bar take whatever width the tabs and the fixed-width zoom box leave in the
    // info row.
    hbar_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hbar_->setProperty("zorpaShape", QStringLiteral("ScrollBig"));
    zoom_ = new QDoubleSpinBox(window);
    zoom_->setObjectName(QStringLiteral("ZoomBox"));
    // The box works in percent and the zoom limits are factors, hence the 100: a factor of 1.0
    // reads 100%.
    zoom_->setRange(ZoomMin() * 100, ZoomMax() * 100);
    zoom_->setDecimals(1);
    zoom_->setSuffix(QStringLiteral("%"));
    zoom_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    zoom_->setProperty("boxBorder", true);
    zoom_->setProperty("unBoldFont", true);
    zoom_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    zoom_->setFixedWidth(60);
    zoom_->setValue(100);
    // Made without a parent and never added to this layout, so the destructor has to delete it.
    // The widgets in it belong to the window and outlive that delete.
    info_ = new QHBoxLayout();
    info_->setObjectName(QStringLiteral("InfoBarLayout"));
    info_->setSpacing(0);
    info_->setContentsMargins(0, 0, 0, 0);
    tabGroup_ = new QButtonGroup(this);
    tabGroup_->setExclusive(true);
    for (int i = 0; i < 2; ++i) {
        tabs_[i] = new QToolButton(window);
        tabs_[i]->setCheckable(true);
        tabs_[i]->setAutoRaise(true);
        tabs_[i]->setObjectName(i == 0 ? QStringLiteral("TabAfter") : QStringLiteral("TabBefore"));
        tabs_[i]->hide();
        info_->addWidget(tabs_[i], 0);
    }
    // Ids as the window expects them: the second button first.
    tabGroup_->addButton(tabs_[1], 1);
    tabGroup_->addButton(tabs_[0], 0);
    RetitleTabs();
    CheckTab(0);
    info_->addWidget(zoom_, 0);
    info_->addWidget(hbar_, 0);
    joint_ = new ScrollBarsJoint(window);
    joint_->setObjectName(QStringLiteral("ScrollBarsJoint"));
}

ImageWindowLayout::~ImageWindowLayout() { delete info_; }

void ImageWindowLayout::SetRulerThickness(int t)
{
    rulerThickness_ = std::max(0, t);
    invalidate();
}

void ImageWindowLayout::setGeometry(const QRect& rect)
{
    // An empty rectangle has its right edge left of its left edge; the previous placement is then
    // kept.
    if (rect.right() < rect.left() || rect.bottom() < rect.top())
        return;
    QLayout::setGeometry(rect);
    int x0 = rect.left(), y0 = rect.top(), x1 = rect.right() + 1, y1 = rect.bottom() + 1;
    // The modern styles draw no frame on the right and bottom and let the
    // scroll bars reach one pixel further.
    const bool modern = Style::IsModernStyle();
    const int M = modern ? 1 : 0;
    const int T = rulerThickness_;
    const bool modernRulers = modern && T > 0;
    // isHidden() is false for a panel that merely waits for its window to be shown, so the space
    // is reserved before the first show.
    if (bottom_ && !bottom_->isHidden()) {
        const int b = bottomHeight(bottom_->sizeHint().height());
        bottom_->setGeometry(QRect(x0, y1 - b, x1 - x0, b));
        y1 -= b;
    }
    x0 += 1;
    y0 += 1;
    if (!modern) {
        x1 -= 1;
        y1 -= 1;
    }
    int c = hbar_->sizeHint().height();
    int d = vbar_->sizeHint().width();
    // Top of the horizontal bar. Classic style, 800 x 600 window, 16-pixel bars, no rulers: y1 is
    // 599, e is 583, the vertical bar spans 1 to 582 and the GPU widget becomes 781 x 581 at (1,
    // 1).
    const int e = y1 + M - c;
    const int barTop = y0 - M + (modern ? T : 0);
    vbar_->setGeometry(QRect(x1 - d, barTop, d, std::max(0, e - barTop)));
    if (!modern || Style::IsModernDarkShadowStyle())
        joint_->setGeometry(QRect(x1 - d, e, d, std::max(0, y1 - e)));
    else
        joint_->setGeometry(QRect(x1 - d, e - 1, d + 1, std::max(0, y1 - e + 1)));
    // Without modern rulers the bar's width leaves x1 here and d becomes 0, so the later
    // subtraction of d doesn't count it twice. With them x1 stays whole for the info row and d is
    // taken off at the end; c and y1 follow the same pattern.
    if (!modernRulers) {
        x1 -= d;
        d = 0;
    }
    // No parent layout passes invalidations on to this row, and a box layout given an unchanged
    // rectangle does nothing unless marked dirty; without this, showing the tabs could leave the
    // old arrangement.
    info_->invalidate();
    const int infoLeft = x0 - M + (modern ? T : 0);
    const int infoRight = x1 + M - (modernRulers ? c : 0);
    info_->setGeometry(QRect(infoLeft, y1 - c, std::max(0, infoRight - infoLeft), c));
    if (!modernRulers) {
        y1 -= c;
        c = 0;
    }
    x0 += T;
    y0 += T;
    x1 = x1 - d - 1;
    y1 = y1 - c - 1;
    if (GPU::GPUWidget* gpu = controller_ ? controller_->GetGPUWidget() : nullptr) {
        gpu->setGeometry(QRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)));
        // Tabs share the whole area; the divided mode splits it.
        controller_->PlaceViewports(IRect(0, 0, std::max(0, x1 - x0), std::max(0, y1 - y0)));
    }
    if (progress_ && progress_->isVisible())
        RefreshProgressGeometry();
}

// The upper limit is raised to at least the minimum because std::clamp needs ordered bounds. A
// hint of -1 with a minimum of 40 gives 40.
int ImageWindowLayout::bottomHeight(int hint) const
{
    // A widget without a layout has no size hint (-1): its own limits hold.
    return std::clamp(hint, bottom_->minimumHeight(), std::max(bottom_->minimumHeight(), bottom_->maximumHeight()));
}

QRect ImageWindowLayout::InfoBarGeometry() const { return info_->geometry(); }

QSize ImageWindowLayout::sizeHint() const
{
    const int b = bottom_ && !bottom_->isHidden() ? bottomHeight(bottom_->sizeHint().height()) : 0;
    return QSize(vbar_->sizeHint().width() + rulerThickness_ + 131,
                 b + info_->sizeHint().height() + rulerThickness_ + 131);
}

QSize ImageWindowLayout::minimumSize() const
{
    const int b = bottom_ && !bottom_->isHidden() ? bottomHeight(bottom_->minimumSizeHint().height()) : 0;
    return QSize(vbar_->minimumSizeHint().width() + rulerThickness_ + 131,
                 b + info_->minimumSize().height() + rulerThickness_ + 131);
}

void ImageWindowLayout::RetitleTabs()
{
    tabs_[0]->setText(QCoreApplication::translate("ImageWindow", "After"));
    tabs_[1]->setText(QCoreApplication::translate("ImageWindow", "Before"));
}

void ImageWindowLayout::ShowTabs(bool shown)
{
    for (QToolButton* b : tabs_)
        b->setVisible(shown);
    invalidate();
}

void ImageWindowLayout::CheckTab(int index)
{
    currentTab_ = index & 1;
    for (int i = 0; i < 2; ++i) {
        QFont f = tabs_[i]->font();
        f.setWeight(i == currentTab_ ? 75 : 50);
        tabs_[i]->setFont(f);
        // The group refuses to uncheck its checked button, so when going from tab 0 to 1 the first
        // pass changes nothing and checking tab 1 releases tab 0.
        tabs_[i]->setChecked(i == currentTab_);
    }
}

void ImageWindowLayout::SetBottomWidget(QWidget* widget)
{
    // The old panel is only hidden and remains a child of its parent; it isn't deleted.
    if (bottom_)
        bottom_->hide();
    bottom_ = widget;
    if (widget) {
        if (widget->parentWidget() != window_)
            widget->setParent(window_);
        widget->show();
    }
    invalidate();
}

bool ImageWindowLayout::SetProgressWidget(QWidget* widget)
{
    if (progress_ && progress_ != widget) {
        progress_->setProperty("ReshowProgress", QVariant());
        if (!progress_->isHidden()) {
            // Where the system made the strip the active window when it
            // showed, the window takes the activation back as the strip
            // goes, or the keys tuning a control there would reach nothing.
            const bool active = QApplication::activeWindow() == progress_;
            progress_->hide();
            QWidget* top = window_ ? window_->window() : nullptr;
            if (active && top && !top->isActiveWindow())
                top->activateWindow();
        }
        progress_ = nullptr;
    }
    if (!widget)
        return true;
    // A widget managed by another layout is refused, as that layout would also set its geometry. A
    // different earlier strip has already been let go by now, so false leaves none in its place.
    if (QWidget* p = widget->parentWidget(); p && p->layout() && p->layout()->indexOf(widget) >= 0) {
        qCDebug(lcDv, "ProgressWidget has parent layout\n");
        return false;
    }
    progress_ = widget;
    widget->hide();
    const Qt::WindowFlags f = Qt::Tool | Qt::FramelessWindowHint;
    // Qt::Tool consists of several bits, some shared with ordinary windows, so the test compares
    // the whole mask rather than looking for any bit.
    if ((widget->windowFlags() & f) != f)
        widget->setWindowFlags(f);
    // Shown over the view while a run goes on: the window keeps the
    // activation and its control the keys.
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    return true;
}

void ImageWindowLayout::ShowProgress()
{
    if (!progress_ || !progress_->isHidden())
        return;
    if (window_->isVisible()) {
        progress_->setProperty("ReshowProgress", QVariant());
        progress_->setProperty("RefreshGeomety", true);
        progress_->show();
        if (progress_->layout())
            progress_->layout()->activate();
        // Comes after the strip's own layout was activated, so the size hint used for its height
        // is current.
        RefreshProgressGeometry();
        progress_->raise();
    } else {
        // With the window not visible the strip stays hidden and only the wish to show it is
        // recorded on the widget.
        progress_->setProperty("ReshowProgress", true);
    }
}

// Returns true only if the strip really moved or changed size. It lies along the top edge of the
// GPU widget, at least 24 high: a hint of 18 gives 24, one of 40 stays 40.
bool ImageWindowLayout::RefreshProgressGeometry()
{
    if (!progress_)
        return false;
    progress_->setProperty("RefreshGeomety", QVariant());
    GPU::GPUWidget* gpu = controller_ ? controller_->GetGPUWidget() : nullptr;
    if (!gpu)
        return false;
    const QRect r(gpu->mapToGlobal(QPoint(0, 0)), QSize(gpu->width(), std::max(24, progress_->sizeHint().height())));
    if (progress_->geometry() == r)
        return false;
    progress_->setGeometry(r);
    return true;
}

void ImageWindowLayout::SetInfoBarWidget(QWidget* widget)
{
    if (infoWidget_ == widget)
        return;
    // Unlike the bottom panel, the replaced widget is deleted, so callers must not use it
    // afterwards.
    delete infoWidget_.data();
    infoWidget_ = widget;
    if (widget) {
        if (widget->parentWidget() != window_)
            widget->setParent(window_);
        widget->show();
    }
    invalidate();
}

void ImageWindowLayout::PaintWindowBackground(QPaintEvent* e)
{
    QPainter p(window_);
    p.setClipRegion(e->region());
    p.fillRect(QRect(0, 0, window_->width() - 1, window_->height() - 1), window_->palette().window());
}

// ------------------------------------------------------------ divider

bool ImageWindowLayout::IsDivided() const { return controller_ && controller_->GetSplitMode() == 2; }

void ImageWindowLayout::BeginDividerDrag(const QPoint& point)
{
    if (!IsDivided())
        return;
    dividerDrag_ = true;
    dragStart_ = point;
    dragRatio_ = controller_->GetDividerRatio();
}

void ImageWindowLayout::MoveDividerTo(const QPoint& point)
{
    if (!dividerDrag_ || !controller_)
        return;
    const IRect a = controller_->GetArea();
    const bool across = controller_->GetSplitDirection() == 0;
    const int avail = (across ? a.Width() : a.Height()) - MultiViewport::kDividerThickness;
    if (avail <= 0)
        return;
    const int moved = across ? point.x() - dragStart_.x() : point.y() - dragStart_.y();
    // Computed from the ratio at the start of the drag, not the last one, so rounding and clamping
    // don't add up. With 800 pixels available, a start of 0.5 and 80 pixels of travel give 0.6.
    SetDividerRatio(dragRatio_ + double(moved) / avail);
}

void ImageWindowLayout::EndDividerDrag(const QPoint& point)
{
    if (!dividerDrag_)
        return;
    // The last move must come before the flag is cleared, since MoveDividerTo ignores calls
    // outside a drag.
    MoveDividerTo(point);
    dividerDrag_ = false;
}

void ImageWindowLayout::SetDividerRatio(double ratio)
{
    // NaN would pass through the min/max clamp below unchanged, so it is rejected first.
    if (!controller_ || !std::isfinite(ratio))
        return;
    ratio = std::min(std::max(ratio, 0.1), 0.9);
    // Compared after clamping, so dragging on beyond a limit, say 0.95 and then 0.97, sets 0.9
    // once and is then ignored.
    if (std::fabs(ratio - controller_->GetDividerRatio()) <= 1e-6)
        return;
    controller_->SetDividerRatio(ratio);
}

} // namespace Zorpa::DataView
