/*
 * Shows the rulers along an image window and the corner widget that sets their origin, and
 * forwards their mouse and key input to the window's GPU widget. A ruler paints its scale into a
 * cached pixmap, one segment per viewport it spans, and draws the cursor marker over it on each
 * paint. Pressing on a ruler or the corner starts a temporary tool in the window; moves and the
 * release are then posted to the view as if they had happened there. Units, colours, resolution
 * and origin come from the shared Guidelines model, and without a window or model most handlers do
 * nothing.
 */
#include "dataview/Rulers.h"

#include "core/ZorpaApplication.h"
#include "core/MeasureUnits.h"
#include "dataview/FastViewport.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "dataview/tools/GuideTool.h"
#include "dataview/tools/SetOriginTool.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace Zorpa::DataView {

// Maps the global position into the GPU widget's own coordinates, so a drag that began on a ruler
// continues at the right place in the view. The event is queued rather than handled at once, and
// Qt's event queue takes ownership of it. A null window or one without a GPU widget drops the
// event.
void PostMouseToView(ImageWindow* window, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    GPU::GPUWidget* gpu = window ? window->GetGPUWidget() : nullptr;
    if (!gpu)
        return;
    const QPoint local = gpu->mapFromGlobal(global);
    QCoreApplication::postEvent(gpu,
                                new QMouseEvent(type, QPointF(local), QPointF(global), button, buttons, modifiers));
}

void PostKeyToView(ImageWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
{
    GPU::GPUWidget* gpu = window ? window->GetGPUWidget() : nullptr;
    if (!gpu)
        return;
    // The copy carries no text and is never marked as auto-repeat, so the view gets just the key
    // and modifiers.
    QCoreApplication::postEvent(gpu, new QKeyEvent(type, key, modifiers, QString(), false, 1));
}

namespace {

// The viewport whose scale a ruler shows first, and the other one when a
// divided view splits across the ruler.
void RulerViewports(ImageWindow* w, int orientation, GPU::FastViewport*& first, GPU::FastViewport*& second)
{
    second = nullptr;
    // Outside split mode 2 one viewport supplies the whole scale: the active one, or the primary
    // one when none is active.
    if (w->GetSplitMode() != 2) {
        first = w->GetActiveViewport();
        if (!first)
            first = w->GetPrimaryViewport();
        return;
    }
    const bool masterFirst = w->IsMasterFirst();
    first = w->GetViewportByIndex(masterFirst ? 0 : 1);
    const int dir = w->GetSplitDirection();
    // Only a split that runs across this ruler puts two viewports along it; otherwise second stays
    // null and one segment is painted.
    if ((orientation == Ruler::Vertical && dir == 1) || (orientation == Ruler::Horizontal && dir == 0))
        second = w->GetViewportByIndex(masterFirst ? 1 : 0);
}

} // namespace

Ruler::Ruler(int orientation, Guidelines* model, QWidget* window)
    : QWidget(window), orientation_(orientation), model_(model)
{
    for (int i = 0; i < 7; ++i) {
        units_[i] = new QAction(this);
        units_[i]->setCheckable(true);
        // The index doubles as the unit code: UnitName, the context menu and the triggered handler
        // all rely on the same 0 to 6 order.
        units_[i]->setData(i);
        connect(units_[i], &QAction::triggered, this, &Ruler::OnActionUnits_triggered);
    }
    setAutoFillBackground(false);
    RetitleUnits();
    Rescale();
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &Ruler::showContextMenu);
    if (auto* app = qobject_cast<ZorpaApplication*>(QCoreApplication::instance()))
        connect(app, &ZorpaApplication::styleScaleChanged, this, &Ruler::Rescale);
}

Ruler::~Ruler() = default;

void Ruler::RetitleUnits()
{
    for (int i = 0; i < 7; ++i)
        units_[i]->setText(UnitName(i));
}

// Runs once from the constructor and again whenever the application's style scale changes, so the
// cursors are reloaded for the new scale.
void Ruler::Rescale()
{
    guideCursorV_ = Style::LoadStyleCursor(QStringLiteral("split_hor_cursor.svg"));
    guideCursorH_ = Style::LoadStyleCursor(QStringLiteral("split_ver_cursor.svg"));
}

void Ruler::showContextMenu(const QPoint& pos)
{
    QMenu menu(this);
    const int current = model_ ? model_->GetRulerStyle().units : 0;
    for (int i = 0; i < 7; ++i) {
        // The check marks are set from the model on each opening, since the actions are
        // independent and triggering one does not clear the others. The ruler owns the actions, so
        // they outlive this local menu.
        units_[i]->setChecked(i == current);
        menu.addAction(units_[i]);
    }
    menu.exec(mapToGlobal(pos));
}

void Ruler::OnActionUnits_triggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action || !model_)
        return;
    RulerStyle style = model_->GetRulerStyle();
    const int u = action->data().toInt();
    // Choosing the current unit again skips the style write, but the refresh and the signal below
    // still happen.
    if (u != style.units) {
        style.units = u;
        model_->SetRulerStyle(style);
    }
    model_->Refresh(true, false);
    if (window_)
        emit window_->InternalAssistantChanged();
}

// Rebuilds the cached scale only when it is marked dirty. Without a window or model it returns
// with the mark still set, so the work is done once both are there.
void Ruler::RedrawScale()
{
    if (!dirty_ || !window_ || !model_)
        return;
    const QSize sz = size();
    // A painter cannot work on an empty pixmap, so an empty ruler gets a single pixel.
    cache_ = QPixmap(sz.isEmpty() ? QSize(1, 1) : sz);
    cache_.fill(model_->GetRulerStyle().background);
    QPainter p(&cache_);
    p.setFont(font());
    GPU::FastViewport *first = nullptr, *second = nullptr;
    RulerViewports(window_, orientation_, first, second);
    const bool horizontal = orientation_ == Horizontal;
    const RulerStyle& style = model_->GetRulerStyle();
    const double s = Style::CurrentStyleScale();
    auto segment = [&](GPU::FastViewport* v, int offset) {
        if (!v)
            return;
        const ISize is = v->GetBaseImageSize();
        const bool image = !is.IsEmpty();
        // Without an image the scale runs at zoom 1 over the viewport's own rectangle, which puts
        // the image edge at 0 and makes 100 percent the viewport's length.
        const double z = image ? v->GetImageZoom() : 1.0;
        const ISize vs = v->GetViewportSize();
        DRect r(0, 0, vs.w, vs.h);
        if (image)
            r = v->ImageRectToView(DRect(0, 0, is.w, is.h));
        const double extent = horizontal ? r.x2 - r.x1 : r.y2 - r.y1;
        const double res = horizontal ? model_->GetResolution().x : model_->GetResolution().y;
        const RulerScale sc = ComputeRulerScale(style.units, z, res, extent, s);
        RulerSegment seg;
        seg.horizontal = horizontal;
        seg.thickness = horizontal ? sz.height() : sz.width();
        seg.rulerLength = horizontal ? sz.width() : sz.height();
        seg.offset = offset;
        seg.viewLength = horizontal ? vs.w : vs.h;
        // The model's origin is in image pixels, so it is scaled by the zoom and added to the
        // image's edge on screen. With the edge at 40, an origin of 100 and zoom 2, the ruler's
        // zero lies at 240.
        seg.origin = (horizontal ? r.x1 : r.y1) + (horizontal ? model_->GetOrigin().x() : model_->GetOrigin().y()) * z;
        seg.styleScale = s;
        seg.modernStyle = Style::IsModernStyle();
        seg.background = style.background;
        seg.ticks = style.ticks;
        PaintRulerSegment(p, seg, sc);
    };
    // The segment at offset 0 has to come first, because in the modern style it fills the whole
    // ruler.
    segment(first, 0);
    if (second && first) {
        const ISize fs = first->GetViewportSize();
        // Three pixels separate the two scales: after a first viewport 400 pixels long the second
        // starts at 403.
        segment(second, (horizontal ? fs.w : fs.h) + 3);
    }
    dirty_ = false;
}

void Ruler::paintEvent(QPaintEvent*)
{
    if (!window_ || !model_)
        return;
    // A resize invalidates the cache here, at the next paint.
    if (cache_.size() != size())
        dirty_ = true;
    RedrawScale();
    QPainter p(this);
    p.drawPixmap(0, 0, cache_);
    p.setPen(QPen(model_->GetRulerStyle().marker, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The marker is drawn on the widget and not into the cache, so moving it needs no new scale.
    // cursor_ is a global position, and a 0 on the ruler's axis means no marker is drawn.
    const QPoint c = mapFromGlobal(cursor_);
    if (orientation_ == Horizontal && cursor_.x() != 0)
        p.drawLine(c.x(), 0, c.x(), height());
    else if (orientation_ == Vertical && cursor_.y() != 0)
        p.drawLine(0, c.y(), width(), c.y());
}

// Starts pulling a new guide out of the ruler. All conditions are checked before drag_ is set, so
// a refused press leaves no half-begun drag and later moves are ignored.
void Ruler::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !window_ || !model_ || !model_->IsGuidesShown())
        return;
    GuideTool* tool = model_->GetGuideTool();
    GPU::FastViewport* v0 = window_->GetPrimaryViewport();
    if (!tool || !v0 || !v0->IsShown())
        return;
    drag_ = true;
    setCursor(orientation_ == Vertical ? guideCursorV_ : guideCursorH_);
    model_->SetNewGuideVertical(orientation_ == Vertical ? 1 : 0);
    window_->BeginTemporaryTool(nullptr);
    window_->BeginTemporaryTool(tool);
    // The press is only queued, so the guide's direction and the temporary tool are in place
    // before the view handles it.
    PostMouseToView(window_, QEvent::MouseButtonPress, e->globalPos(), e->button(), e->buttons(), e->modifiers());
}

void Ruler::mouseMoveEvent(QMouseEvent* e)
{
    if (drag_)
        PostMouseToView(window_, QEvent::MouseMove, e->globalPos(), Qt::NoButton, e->buttons(), e->modifiers());
}

// Shared by the release and leave handlers. Clearing drag_ means that a leave following the
// release does not post a second release.
void Ruler::endDrag(const QPoint& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    drag_ = false;
    setCursor(Qt::ArrowCursor);
    PostMouseToView(window_, QEvent::MouseButtonRelease, global, Qt::LeftButton, buttons, modifiers);
}

void Ruler::mouseReleaseEvent(QMouseEvent* e)
{
    if (drag_ && e->button() == Qt::LeftButton)
        endDrag(e->globalPos(), e->buttons(), e->modifiers());
}

void Ruler::leaveEvent(QEvent*)
{
    // A leave event carries no position or button state, so both are asked from Qt; the view still
    // gets the release that matches its press.
    if (drag_)
        endDrag(QCursor::pos(), QApplication::mouseButtons(), QApplication::keyboardModifiers());
}

void Ruler::keyPressEvent(QKeyEvent* e) { PostKeyToView(window_, QEvent::KeyPress, e->key(), e->modifiers()); }

void Ruler::keyReleaseEvent(QKeyEvent* e) { PostKeyToView(window_, QEvent::KeyRelease, e->key(), e->modifiers()); }

// --- corner

CornerWidget::CornerWidget(Guidelines* model, QWidget* window)
    : QWidget(window), model_(model), tool_(std::make_unique<SetOriginTool>(model))
{}

CornerWidget::~CornerWidget() = default;

void CornerWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), model_ ? model_->GetRulerStyle().background : QColor(Qt::white));
}

// Works like the ruler's press but with the corner's own origin tool. The window gets a plain
// pointer while the corner keeps ownership, so the tool lives only as long as this widget.
void CornerWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !window_)
        return;
    drag_ = true;
    setCursor(Qt::CrossCursor);
    window_->BeginTemporaryTool(nullptr);
    window_->BeginTemporaryTool(tool_.get());
    PostMouseToView(window_, QEvent::MouseButtonPress, e->globalPos(), e->button(), e->buttons(), e->modifiers());
}

void CornerWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (drag_)
        PostMouseToView(window_, QEvent::MouseMove, e->globalPos(), Qt::NoButton, e->buttons(), e->modifiers());
}

void CornerWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (!drag_ || e->button() != Qt::LeftButton)
        return;
    // Cleared before posting, so a leave that follows finds no drag to end.
    drag_ = false;
    setCursor(Qt::ArrowCursor);
    PostMouseToView(window_, QEvent::MouseButtonRelease, e->globalPos(), e->button(), e->buttons(), e->modifiers());
}

void CornerWidget::leaveEvent(QEvent*)
{
    if (!drag_)
        return;
    drag_ = false;
    setCursor(Qt::ArrowCursor);
    PostMouseToView(window_, QEvent::MouseButtonRelease, QCursor::pos(), Qt::LeftButton, QApplication::mouseButtons(),
                    QApplication::keyboardModifiers());
}

// Puts the origin back to the image's top left corner. Qt delivers this event in place of the
// second press, so no new drag starts and the release after it is ignored.
void CornerWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    if (model_)
        model_->SetOrigin(0, 0);
}

void CornerWidget::keyPressEvent(QKeyEvent* e) { PostKeyToView(window_, QEvent::KeyPress, e->key(), e->modifiers()); }

void CornerWidget::keyReleaseEvent(QKeyEvent* e)
{
    PostKeyToView(window_, QEvent::KeyRelease, e->key(), e->modifiers());
}

} // namespace Zorpa::DataView
