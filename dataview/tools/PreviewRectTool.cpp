/*
 * Lets the user move a rectangle over the image and reports where it ended up. rect_ is the live
 * position that a drag changes at once; emittedRect_ is the last position announced or set from
 * outside, and announce() emits when the two differ. Both frames are built relative to the
 * rectangle's corner, so a move changes their transform and not their shapes. Mouse input runs
 * through dragMode_ (0 idle, 1 pressed inside the rectangle, 2 moving); the double click and the
 * auto-scroll timer reuse dragTo.
 */
#include "dataview/tools/PreviewRectTool.h"

#include "dataview/DvLog.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/tools/ToolRelease.h"
#include "dataview/Navigator.h"
#include "dataview/gpu/GPUWidget.h"
#include "dataview/tools/ViewCursors.h"

#include <QApplication>
#include <QCursor>
#include <QTimerEvent>

#include <cmath>

namespace Zorpa::DataView {

namespace {

IPoint PixelOf(GPU::FastViewport* v, const IPoint& p)
{
    // Floor, not truncation: a point left of or above the image must not
    // count as pixel 0.
    const DPoint d = v->ViewToImage(DPoint(p.x, p.y));
    return IPoint(int(std::floor(d.x)), int(std::floor(d.y)));
}

} // namespace

// The shapes are still empty here. The last argument of each Add call is the number by which
// setArea and announce address the shape later: 1 the area, 2 the image, 3 the corner lines.
PreviewRectTool::PreviewRectTool(QObject* parent) : QObject(parent)
{
    cursor_ = ViewCursor(QStringLiteral("move_select_16x16.png"), 1, 1);
    frame_.Reset(2, 1.0f, true, 2);
    frame_.SetColor(Qt::white);
    frame_.AddImage(DataStorage::PixelPlane(), IRect(), DPoint(), false, 2);
    frame_.SetDrawMode(8);
    frame_.AddArea(0, 0, 0, 0, false, true, 1);
    frame_.SetDrawMode(9);
    frame_.AddLines(nullptr, 0, true, 3);
    frame_.EndBuild();
    frame_.SetVisible(false);

    navFrame_.Reset(2, 1.0f, true, 2);
    navFrame_.SetColor(Qt::white);
    navFrame_.SetStipple(0x13333);
    navFrame_.AddArea(0, 0, 0, 0, false, true, 1);
    navFrame_.EndBuild();
    navFrame_.SetVisible(false);
}

// The viewports hold pointers to frame_ and navFrame_, so both are disconnected before the members
// die. It has to happen in this destructor: Detach is virtual, and from the base destructor it
// would no longer reach the override that disconnects frame_.
PreviewRectTool::~PreviewRectTool()
{
    stopScroll();
    ReleaseFromWindow(this);
    if (navigator_)
        ClearNavigator();
}

GPU::FastViewport* PreviewRectTool::toolViewport() const
{
    return window_ ? window_->GetViewportByIndex(viewportIndex_) : nullptr;
}

GPU::FastViewport* PreviewRectTool::navViewport() const { return GetNavigatorViewport(); }

GPU::FastViewport* PreviewRectTool::readyViewport() const
{
    if (!enabled_ || rect_.IsEmpty())
        return nullptr;
    GPU::FastViewport* v = toolViewport();
    return (v && !v->GetBaseImageSize().IsEmpty()) ? v : nullptr;
}

// The points form eight segments, two per corner, with arms of 15 % of the side. They run two
// pixels outside the pixels 0 to w - 1, hence -2 and w + 1. For 100 x 60 the first two segments
// are (-2, 9) to (-2, -2) and (-2, -2) to (15, -2).
void PreviewRectTool::CornerMarks(int w, int h, DPoint out[16])
{
    const double mx = 0.15 * w, my = 0.15 * h;
    const DPoint p[16] = {DPoint(-2, my),        DPoint(-2, -2),       DPoint(-2, -2),       DPoint(mx, -2),
                          DPoint(w - mx, -2),    DPoint(w + 1, -2),    DPoint(w + 1, -2),    DPoint(w + 1, my),
                          DPoint(w + 1, h - my), DPoint(w + 1, h + 1), DPoint(w + 1, h + 1), DPoint(w - mx, h + 1),
                          DPoint(mx, h + 1),     DPoint(-2, h + 1),    DPoint(-2, h + 1),    DPoint(-2, h - my)};
    for (int i = 0; i < 16; ++i)
        out[i] = p[i];
}

void PreviewRectTool::setArea(GPU::Decoration& d, bool marks)
{
    const int w = rect_.Width(), h = rect_.Height();
    d.BeginUpdate();
    // rect_ is half-open while the area takes its last pixel: a width of 100 gives 0 to 99.
    d.SetAreaRect(1, 0, 0, w - 1, h - 1, false);
    if (marks) {
        GPU::FastViewport* v = toolViewport();
        const double zoom = v ? v->GetImageZoom() : 1.0;
        if (std::min(0.15 * w, 0.15 * h) > 10 * zoom) {
            DPoint pts[16];
            CornerMarks(w, h, pts);
            d.SetLinesPoints(3, pts, 16);
        }
    }
    d.EndUpdate();
}

// Divides the navigator's image scale by its ratio: scale 1 and ratio 4 put a corner at x 200 in
// rect_ 50 view units from the image's origin. A zero ratio leaves the scale undivided.
DPoint PreviewRectTool::navScale() const
{
    GPU::FastViewport* nv = navViewport();
    if (!nv || !navigator_)
        return DPoint(1, 1);
    const DPoint s = nv->GetImageScale();
    const DPoint r = navigator_->Ratio();
    return DPoint(r.x != 0 ? s.x / r.x : s.x, r.y != 0 ? s.y / r.y : s.y);
}

void PreviewRectTool::PlaceDecoration(GPU::FastViewport* viewport, GPU::Decoration& decoration, const DPoint& scale)
{
    if (!viewport || viewport->GetBaseImageSize().IsEmpty() || rect_.IsEmpty())
        return;
    // The order matters: the corner offset is in image pixels and has to be scaled, the viewport's
    // image origin is already in view units and must not be. With x1 = 100, scale 2 and the origin
    // at view x 30, the left edge lands at 230.
    DAffineTransform t = DAffineTransform::Translation(rect_.x1, rect_.y1);
    t.Append(DAffineTransform::Scaling(scale.x, scale.y));
    const DPoint o = viewport->ImageToView(DPoint(0, 0));
    t.Append(DAffineTransform::Translation(o.x, o.y));
    decoration.SetTransform(t);
}

void PreviewRectTool::UpdatePlacement()
{
    GPU::FastViewport* v = toolViewport();
    if (enabled_ && v && v->IsShown())
        PlaceDecoration(v, frame_, v->GetImageScale());
}

// Writing both rect_ and emittedRect_ keeps a rectangle set from outside from being announced. An
// empty one leaves rect_ at its last value. During a drag the two can differ; then even a
// rectangle equal to rect_ is taken over and counts as announced.
void PreviewRectTool::SetRect(const IRect& r, bool)
{
    frame_.SetVisible(!r.IsEmpty() && enabled_);
    if (r.IsEmpty() || (r == rect_ && rect_ == emittedRect_))
        return;
    rect_ = emittedRect_ = r;
    setArea(frame_, true);
    if (GPU::FastViewport* v = toolViewport())
        PlaceDecoration(v, frame_, v->GetImageScale());
    setArea(navFrame_, false);
    if (navigator_)
        PlaceDecoration(navViewport(), navFrame_, navScale());
}

void PreviewRectTool::stopScroll() { SetTimerActive(this, false); }

void PreviewRectTool::SetEnabled(bool enabled, bool forget)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (!enabled) {
        pressed_ = false;
        dragMode_ = 0;
        stopScroll();
        // With rect_ empty the frames stay hidden until SetRect brings a rectangle. The former one
        // is accepted again too, because it no longer equals rect_.
        if (forget)
            rect_ = IRect();
    }
    UpdateCursor(CursorState::Entered);
    if (GPU::FastViewport* v = toolViewport()) {
        if (enabled) {
            if (!v->IsConnected(&frame_))
                v->ConnectDecoration(&frame_);
            PlaceDecoration(v, frame_, v->GetImageScale());
        }
        if (!frame_.GetBounds().IsEmpty())
            frame_.SetVisible(enabled_ && !rect_.IsEmpty());
    }
    if (GPU::FastViewport* nv = navViewport()) {
        if (enabled) {
            if (!nv->IsConnected(&navFrame_))
                nv->ConnectDecoration(&navFrame_);
            PlaceDecoration(nv, navFrame_, navScale());
        }
        if (!navFrame_.GetBounds().IsEmpty())
            navFrame_.SetVisible(enabled_ && !rect_.IsEmpty());
    }
}

void PreviewRectTool::Attach(ImageWindow* window)
{
    AbstractTool::Attach(window);
    frame_.SetVisible(false);
    GPU::FastViewport* v = toolViewport();
    if (!v)
        return;
    if (!v->IsConnected(&frame_))
        v->ConnectDecoration(&frame_);
    if (enabled_ && !v->GetBaseImageSize().IsEmpty()) {
        PlaceDecoration(v, frame_, v->GetImageScale());
        frame_.SetVisible(!rect_.IsEmpty());
        UpdateCursor(CursorState::Entered);
    }
}

void PreviewRectTool::Detach()
{
    stopScroll();
    pressed_ = false;
    dragMode_ = 0;
    if (GPU::FastViewport* v = toolViewport())
        if (v->IsConnected(&frame_))
            v->DisconnectDecoration(&frame_);
    AbstractTool::Detach();
}

void PreviewRectTool::SetNavigator(Navigator* navigator)
{
    AbstractTool::SetNavigator(navigator);
    GPU::FastViewport* nv = navViewport();
    if (!nv)
        return;
    QColor a, b;
    int cell = 0;
    nv->GetStripes(a, b, cell);
    nv->SetStripes(a, b, cell / 2);
    navFrame_.SetVisible(false);
    if (!nv->IsConnected(&navFrame_))
        nv->ConnectDecoration(&navFrame_);
    if (enabled_ && !nv->GetBaseImageSize().IsEmpty()) {
        PlaceDecoration(nv, navFrame_, navScale());
        navFrame_.SetVisible(!rect_.IsEmpty());
    }
}

void PreviewRectTool::ClearNavigator()
{
    if (GPU::FastViewport* nv = navViewport())
        if (nv->IsConnected(&navFrame_))
            nv->DisconnectDecoration(&navFrame_);
    AbstractTool::ClearNavigator();
}

void PreviewRectTool::UpdateCursor(CursorState state)
{
    if (state == CursorState::Entered && !IsPointerInside())
        return;
    GPU::GPUWidget* gpu = window_ ? window_->GetGPUWidget() : nullptr;
    if (!gpu)
        return;
    if (toolViewport() && enabled_ && state != CursorState::Left)
        gpu->SetGPUCursor(dragMode_ != 0 ? cursor_ : QCursor(Qt::ArrowCursor));
    else
        gpu->RestoreCursor();
}

void PreviewRectTool::OnActiveViewportChanged(int)
{
    stopScroll();
    pressed_ = false;
    UpdatePlacement();
}

void PreviewRectTool::OnNavigatorSized(const ISize&)
{
    GPU::FastViewport* nv = navViewport();
    if (enabled_ && nv && nv->IsShown())
        PlaceDecoration(nv, navFrame_, navScale());
}

void PreviewRectTool::OnMousePress(ToolEvent& e)
{
    GPU::FastViewport* v = readyViewport();
    if (!v)
        return;
    qCDebug(lcDv, "OnMousePress() enter\n");
    pressed_ = true;
    const IPoint px = PixelOf(v, e.pos);
    if (!rect_.Contains(px.x, px.y))
        return;
    e.handled = true;
    if (e.button != Qt::LeftButton)
        return;
    dragMode_ = 1;
    pressPos_ = e.pos;
    pressPixel_ = px;
    rectAtPress_ = rect_;
    UpdateCursor(CursorState::Entered);
}

// Computes the rectangle from its state at the press, not from the previous move, so rounding
// errors don't add up. With the press on pixel (50, 50) and the pointer now on (70, 45), a span
// from x 10 to 110 goes to 30 to 130. The size stays the same, which is why placing the frames is
// enough.
void PreviewRectTool::dragTo(const IPoint& p)
{
    GPU::FastViewport* v = toolViewport();
    if (!v)
        return;
    if (dragMode_ == 1) {
        if (std::abs(p.x - pressPos_.x) + std::abs(p.y - pressPos_.y) < QApplication::startDragDistance())
            return;
        dragMode_ = 2;
    }
    const IPoint px = PixelOf(v, p);
    const int dx = px.x - pressPixel_.x, dy = px.y - pressPixel_.y;
    IRect c(rectAtPress_.x1 + dx, rectAtPress_.y1 + dy, rectAtPress_.x2 + dx, rectAtPress_.y2 + dy);
    const ISize img = v->GetBaseImageSize();
    if (keepInside_ && !img.IsEmpty()) {
        // Moves the span a..b back inside 0..limit at constant length: with limit 800, -15..85
        // becomes 0..100 and 750..850 becomes 700..800. For a span longer than the limit the
        // second test wins: its end sits on the limit and its start is negative.
        auto shift = [](int& a, int& b, int limit) {
            if (a < 0) {
                b -= a;
                a = 0;
            }
            if (b > limit) {
                a -= b - limit;
                b = limit;
            }
        };
        shift(c.x1, c.x2, img.w);
        shift(c.y1, c.y2, img.h);
    }
    if (c == rect_)
        return;
    rect_ = c;
    PlaceDecoration(v, frame_, v->GetImageScale());
    if (navigator_)
        PlaceDecoration(navViewport(), navFrame_, navScale());
}

void PreviewRectTool::OnMouseMove(ToolEvent& e)
{
    if (!readyViewport() || dragMode_ == 0)
        return;
    e.handled = true;
    dragTo(e.pos);
    UpdateAutoScroll(this, window_, e.pos);
}

// emittedRect_ is updated before the signal, so a slot that hands the same rectangle back to
// SetRect causes no second rebuild of the frames.
void PreviewRectTool::announce()
{
    if (rect_ == emittedRect_)
        return;
    emittedRect_ = rect_;
    frame_.BeginUpdate();
    frame_.SetImage(2, DataStorage::PixelPlane(), IRect(), DPoint());
    frame_.EndUpdate();
    emit effectRectChanged(QRect(rect_.x1, rect_.y1, rect_.Width(), rect_.Height()));
}

void PreviewRectTool::OnMouseRelease(ToolEvent& e)
{
    if (!readyViewport())
        return;
    qCDebug(lcDv, "OnMouseRelease() enter\n");
    if (!pressed_)
        return;
    pressed_ = false;
    if (dragMode_ == 0)
        return;
    e.handled = true;
    stopScroll();
    // Must run before dragMode_ is cleared, because dragTo reads it. A click below the drag
    // distance leaves rect_ alone, and announce then stays silent.
    dragTo(e.pos);
    dragMode_ = 0;
    UpdateCursor(CursorState::Entered);
    announce();
}

void PreviewRectTool::OnMouseDblClick(ToolEvent& e)
{
    GPU::FastViewport* v = readyViewport();
    if (!v)
        return;
    qCDebug(lcDv, "OnMouseDblClick() enter\n");
    pressed_ = true;
    if (e.button != Qt::LeftButton || dragMode_ != 0)
        return;
    e.handled = true;
    const IPoint c = PixelOf(v, e.pos);
    const ISize img = v->GetBaseImageSize();
    if (c.x < 0 || c.y < 0 || c.x >= img.w || c.y >= img.h || rect_.Contains(c.x, c.y))
        return;
    const int w = rect_.Width(), h = rect_.Height();
    // Feeds dragTo a drag of zero length: the start rectangle is already centred on the clicked
    // pixel and mode 2 skips the drag distance, so dragTo just clamps and places it. A width of
    // 101 at pixel 300 gives 250 to 351, 50 pixels on either side.
    rectAtPress_ = IRect(c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h);
    pressPos_ = e.pos;
    pressPixel_ = c;
    dragMode_ = 2;
    dragTo(e.pos);
    dragMode_ = 0;
    announce();
}

void PreviewRectTool::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != AutoScrollTimerId() || !window_) {
        QObject::timerEvent(event);
        return;
    }
    const DPoint steps = AutoScrollSteps();
    if (std::fabs(steps.x) <= 1e-6 && std::fabs(steps.y) <= 1e-6) {
        stopScroll();
        return;
    }
    // The pointer may stand still while the image scrolls under it, so the callback reads the
    // cursor position itself. As pressPixel_ is an image pixel, the same view position now yields
    // another distance and the rectangle goes on moving.
    AutoScrollStep(this, window_, [](AbstractTool* tool) {
        auto* self = static_cast<PreviewRectTool*>(tool);
        if (GPU::FastViewport* v = self->toolViewport()) {
            const QPoint g = QCursor::pos();
            self->dragTo(v->ScreenToViewport(IPoint(g.x(), g.y())));
        }
    });
}

} // namespace Zorpa::DataView
