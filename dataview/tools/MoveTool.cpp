/*
 * Turns presses, moves and modifier keys into changes of the window's image pivot and zoom. The
 * press records a starting state, and later moves or timer ticks compute the new pivot from that
 * state, not from the previous step, so rounding does not build up. In a zoom mode the press also
 * starts the hold timer, and the release decides whether it was a click or the end of a continuous
 * zoom. Keys choose the mode, which in turn chooses the cursor picture.
 */
#include "dataview/tools/MoveTool.h"

#include "core/Zoom.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/tools/ToolRelease.h"
#include "dataview/gpu/GPUWidget.h"
#include "dataview/tools/ViewCursors.h"

#include <cmath>

namespace Zorpa::DataView {

MoveTool::MoveTool(QObject* parent) : QObject(parent)
{
    // A tick every 40 ms is 25 steps a second; at 0.002 of the slider each, the continuous zoom
    // covers 0.05 of slider travel a second.
    repeat_.setInterval(40);
    repeat_.setTimerType(Qt::PreciseTimer);
    connect(&repeat_, &QTimer::timeout, this, &MoveTool::ZoomStep);
    hold_.setSingleShot(true);
    hold_.setInterval(500);
    connect(&hold_, &QTimer::timeout, this, [this] {
        if (pressed_ && zoomMode_ != 0)
            StartRepeat();
    });
}

MoveTool::~MoveTool() { ReleaseFromWindow(this); }

void MoveTool::StartRepeat()
{
    if (!repeat_.isActive())
        repeat_.start();
}

DPoint MoveTool::imagePoint(const IPoint& pos) const
{
    GPU::FastViewport* v = GetViewport();
    return v ? v->ViewToImage(DPoint(pos.x, pos.y)) : DPoint();
}

// Cuts the edges to whole image pixels, so a shift that crosses no whole pixel counts as no
// change.
IRect MoveTool::visibleRect() const
{
    const DRect r = window_ ? window_->GetVisibleImageRect(true) : DRect();
    return IRect(int(r.x1), int(r.y1), int(r.x2), int(r.y2));
}

void MoveTool::Attach(ImageWindow* window)
{
    AbstractTool::Attach(window);
    UpdateCursor(CursorState::Entered);
}

// Both timers stop here so that no tick acts on a window the tool has left.
void MoveTool::Detach()
{
    pressed_ = false;
    zoomMode_ = 0;
    repeat_.stop();
    hold_.stop();
    AbstractTool::Detach();
}

void MoveTool::setCursorPicture(const QString& name)
{
    GPU::GPUWidget* gpu = window_ ? window_->GetGPUWidget() : nullptr;
    if (!gpu)
        return;
    cursorName_ = name;
    if (name.startsWith(QLatin1String("Hand")))
        gpu->SetGPUCursor(ViewCursor(name));
    else
        gpu->SetGPUCursor(ViewCursor(name, 6, 6));
}

void MoveTool::UpdateCursor(CursorState state)
{
    if (state == CursorState::Entered && !IsPointerInside())
        return;
    GPU::GPUWidget* gpu = window_ ? window_->GetGPUWidget() : nullptr;
    if (!gpu)
        return;
    if (state == CursorState::Left) {
        cursorName_.clear();
        gpu->RestoreCursor();
        return;
    }
    const double z = window_->GetImageZoomFactor();
    if (zoomMode_ < 0)
        setCursorPicture(z > ZoomMin() ? QStringLiteral("ZoomOut.png") : QStringLiteral("ZoomNone.png"));
    else if (zoomMode_ > 0)
        setCursorPicture(z < ZoomMax() ? QStringLiteral("ZoomIn.png") : QStringLiteral("ZoomNone.png"));
    else
        setCursorPicture(pressed_ ? QStringLiteral("HandClose.png") : QStringLiteral("HandOpen.png"));
}

// The picture depends on the zoom as well as the mode: at a limit it changes to ZoomNone.png.
void MoveTool::OnImageZoomed(double)
{
    if (zoomMode_ != 0)
        UpdateCursor(CursorState::Entered);
}

void MoveTool::OnMousePress(ToolEvent& e)
{
    if (e.button != Qt::LeftButton || !window_ || !window_->HasImage())
        return;
    pressed_ = true;
    e.handled = true;
    lastPos_ = e.pos;
    if (zoomMode_ != 0) {
        zoom0_ = window_->GetImageZoomFactor();
        zoomPivot0_ = window_->GetImagePivot();
        zoomPoint_ = imagePoint(e.pos);
        hold_.start();
        return;
    }
    pressPos_ = e.pos;
    pressPivot_ = window_->GetImagePivot();
    pressVisible_ = visibleRect();
    hasPressVisible_ = true;
    UpdateCursor(CursorState::Entered);
}

void MoveTool::OnMouseDblClick(ToolEvent& e) { OnMousePress(e); }

// Shifts the pivot against the pointer so that the image follows it. At scale 2, with the press at
// 100 and the pivot at 50, a pointer at 120 gives 50 + (100 - 120) / 2 = 40. A zero scale would
// divide by zero and is skipped.
void MoveTool::handMove(const IPoint& pos)
{
    const DPoint s = window_->GetImageScale();
    if (s.x == 0 || s.y == 0)
        return;
    window_->SetImagePivot(
        DPoint(pressPivot_.x + (pressPos_.x - pos.x) / s.x, pressPivot_.y + (pressPos_.y - pos.y) / s.y), true);
    lastPos_ = pos;
}

void MoveTool::OnMouseMove(ToolEvent& e)
{
    if (!pressed_ || !window_ || zoomMode_ != 0 || e.pos == lastPos_)
        return;
    e.handled = true;
    handMove(e.pos);
}

void MoveTool::ZoomStep()
{
    if (!pressed_ || zoomMode_ == 0 || !window_)
        return;
    const double z = window_->GetImageZoomFactor();
    const double next = SliderToZoom(ZoomToSlider(z) + 0.002 * zoomMode_);
    if (next == z)
        return;
    // Keeps the pressed point still on screen by shrinking its distance to the pivot as the zoom
    // grows. With the point at 100, the pivot at 60 and zoom going from 1 to 2, the new pivot is
    // 100 + (60 - 100) * 1 / 2 = 80; the distance in view pixels stays 40.
    const DPoint& p = zoomPoint_;
    const DPoint pivot(p.x + (zoomPivot0_.x - p.x) * zoom0_ / next, p.y + (zoomPivot0_.y - p.y) * zoom0_ / next);
    window_->SetImagePivotZoom(pivot, next, true);
}

void MoveTool::OnMouseRelease(ToolEvent& e)
{
    if (e.button != Qt::LeftButton || !pressed_ || !window_)
        return;
    // The release may come at a position no move event reported, so the drag is finished here.
    if (zoomMode_ == 0 && !(e.pos == lastPos_))
        handMove(e.pos);
    pressed_ = false;
    hold_.stop();
    e.handled = true;
    if (zoomMode_ == 0) {
        repeat_.stop();
        if (hasPressVisible_ && visibleRect() != pressVisible_)
            window_->RestartDeferredUpdate(false);
        hasPressVisible_ = false;
    } else if (repeat_.isActive()) {
        repeat_.stop();
    } else {
        // The repeat never started, so this was a click: one ladder step about the released point,
        // using the current pivot.
        const double z = window_->GetImageZoomFactor();
        const double next = zoomMode_ < 0 ? ZoomStepDown(z) : ZoomStepUp(z);
        if (next != z) {
            const DPoint p = imagePoint(e.pos);
            const DPoint pivot = window_->GetImagePivot();
            window_->SetImagePivotZoom(DPoint(p.x + (pivot.x - p.x) * z / next, p.y + (pivot.y - p.y) * z / next), next,
                                       true);
            window_->RestartDeferredUpdate(false);
            UpdateCursor(CursorState::Entered);
        }
    }
    UpdateCursor(CursorState::Entered);
}

void MoveTool::OnWheel(ToolEvent& e)
{
    if (pressed_)
        e.handled = true;
}

void MoveTool::OnKeyPress(ToolEvent& e)
{
    if (e.autoRepeat)
        return;
    if (e.key == Qt::Key_Escape) {
        e.handled = true;
        zoomMode_ = 0;
        repeat_.stop();
        hold_.stop();
        pressed_ = false;
        UpdateCursor(CursorState::Entered);
        return;
    }
    if (e.key == Qt::Key_Control || e.key == Qt::Key_Alt) {
        // A hand drag cannot turn into a zoom midway, and the first zoom key held keeps its mode
        // when the other is pressed.
        if ((pressed_ && zoomMode_ == 0) || zoomMode_ != 0)
            return;
        e.handled = true;
        zoomMode_ = e.key == Qt::Key_Control ? 1 : -1;
        UpdateCursor(CursorState::Entered);
    }
}

void MoveTool::OnKeyRelease(ToolEvent& e)
{
    if (e.autoRepeat)
        return;
    if (e.key == Qt::Key_Escape) {
        e.handled = true;
        return;
    }
    if ((e.key == Qt::Key_Control || e.key == Qt::Key_Alt) && zoomMode_ != 0) {
        e.handled = true;
        zoomMode_ = 0;
        repeat_.stop();
        hold_.stop();
        UpdateCursor(CursorState::Entered);
    }
}

} // namespace Zorpa::DataView
