/*
 * Reports freehand strokes as signals in image coordinates and draws the brush outline at the
 * pointer. A press emits key_pressed(true), moves emit mouse_moved segments that each start where
 * the last one ended, and the release emits key_pressed(false). The outline is a decoration in
 * view pixels, so it is reshaped when the zoom or brush size changes but only translated when the
 * pointer moves. It can show without an image, while a stroke needs one.
 */
#include "dataview/tools/PenTool.h"

#include "dataview/DvLog.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/tools/ToolRelease.h"
#include "dataview/gpu/GPUWidget.h"

#include <QCursor>

#include <algorithm>

namespace Zorpa::DataView {

namespace {

// A full turn as the outline's pies take it (2 pi in single precision).
constexpr double kFullTurn = 6.2831854820251465;

} // namespace

// Builds the three shapes once, around the origin: 1 is the cross, 2 the inner circle and 3 the
// outer. The radius of 20 is never seen, because UpdateBrushShape sets the real one before it
// shows a circle.
PenTool::PenTool(QObject* parent) : QObject(parent)
{
    const DAffineTransform kept = outline_.GetTransform();
    outline_.Reset(9, 1.0f, true, 4);
    const DPoint cross[6] = {DPoint(-4, 0), DPoint(0, 0), DPoint(1, 0), DPoint(5, 0), DPoint(0, -4), DPoint(0, 5)};
    outline_.AddLines(cross, 6, false, 1);
    outline_.AddPie(DPoint(0, 0), 20, 1, 0, kFullTurn, 0, false, 2);
    outline_.AddPie(DPoint(0, 0), 20, 1, 0, kFullTurn, 0, false, 3);
    outline_.EndBuild();
    outline_.SetTransform(kept);
    outline_.SetVisible(false);
}

PenTool::~PenTool() { ReleaseFromWindow(this); }

GPU::FastViewport* PenTool::toolViewport() const
{
    return window_ ? window_->GetViewportByIndex(viewportIndex_) : nullptr;
}

GPU::FastViewport* PenTool::imageViewport() const
{
    GPU::FastViewport* v = toolViewport();
    return (v && !v->GetBaseImageSize().IsEmpty()) ? v : nullptr;
}

int PenTool::SetSize(int size)
{
    size_ = std::clamp(size, kMinSize, kMaxSize);
    UpdateBrushShape();
    return size_;
}

void PenTool::UpdateBrushShape()
{
    if (!window_ || !toolViewport())
        return;
    const double z = window_->GetImageZoomFactor();
    const double d = z * size_;
    bool cross = true, outer = false, inner = false;
    outline_.BeginUpdate();
    // Below 10 view pixels only the cross is shown, whatever crossMode says: size 10 at zoom 0.5
    // gives 5. Size 40 at zoom 2 gives 80, so the outer radius is 40; an innerRatio of 0.5 then
    // gives min(76, 40) = 40, an inner radius of 20, and the cross shows in mode 0 since 40 is at
    // least 32.
    if (d >= 10) {
        outline_.SetPie(3, DPoint(0, 0), d / 2, 1, 0, kFullTurn, 0);
        outer = true;
        if (!innerCircle) {
            cross = crossMode == 1 || (crossMode == 0 && d >= 32);
        } else {
            const double i = std::min(d - 4, z * size_ * double(innerRatio));
            if (i < 10) {
                cross = true;
            } else {
                outline_.SetPie(2, DPoint(0, 0), i / 2, 1, 0, kFullTurn, 0);
                inner = true;
                cross = crossMode == 1 || (crossMode == 0 && i >= 32);
            }
        }
    }
    outline_.SetShapeVisible(1, cross);
    outline_.SetShapeVisible(2, inner);
    outline_.SetShapeVisible(3, outer);
    outline_.EndUpdate();
}

void PenTool::moveOutline(const IPoint& pos) { outline_.SetTransform(DAffineTransform::Translation(pos.x, pos.y)); }

void PenTool::Attach(ImageWindow* window)
{
    AbstractTool::Attach(window);
    UpdateBrushShape();
    if (GPU::FastViewport* v = toolViewport()) {
        if (!v->IsConnected(&outline_))
            v->ConnectDecoration(&outline_);
        const QPoint g = QCursor::pos();
        const IPoint p = v->ScreenToViewport(IPoint(g.x(), g.y()));
        if (v->GetLocalRect().contains(p.x, p.y)) {
            moveOutline(p);
            UpdateCursor(CursorState::Activated);
        } else {
            UpdateCursor(CursorState::Left);
        }
    }
    // Forgets the last stroke's end, so a Shift press here cannot draw a line from a point in an
    // earlier window.
    hasStrokeEnd_ = false;
    pressed_ = false;
}

void PenTool::Detach()
{
    UpdateCursor(CursorState::Left);
    if (window_) {
        if (GPU::FastViewport* v = toolViewport()) {
            if (v->IsConnected(&outline_))
                v->DisconnectDecoration(&outline_);
        }
        // An open stroke is closed at the last reported point, so listeners get an end for every
        // start.
        if (pressed_) {
            pressed_ = false;
            emit key_pressed(false, QPointF(lastImagePos_.x, lastImagePos_.y));
        }
    }
    AbstractTool::Detach();
}

void PenTool::UpdateCursor(CursorState state)
{
    if (state == CursorState::Entered && !IsPointerInside())
        return;
    GPU::GPUWidget* gpu = window_ ? window_->GetGPUWidget() : nullptr;
    if (!gpu)
        return;
    GPU::FastViewport* v = toolViewport();
    // During a stroke this test is skipped, so the outline stays on when the pointer is dragged
    // out of the viewport.
    if (v && state != CursorState::Left && !pressed_) {
        const QPoint g = QCursor::pos();
        const IPoint p = v->ScreenToViewport(IPoint(g.x(), g.y()));
        if (!v->GetLocalRect().contains(p.x, p.y))
            return;
    }
    if (state == CursorState::Left || !v) {
        outline_.SetVisible(false);
        gpu->RestoreCursor();
    } else if (state == CursorState::Activated) {
        gpu->SetBlankCursor();
        outline_.SetVisible(true);
    } else {
        UpdateBrushShape();
        gpu->SetBlankCursor();
        outline_.SetVisible(true);
    }
    qCDebug(lcDv, "UpdateCursor: leave\n");
}

void PenTool::OnImageZoomed(double) { UpdateBrushShape(); }

void PenTool::OnMousePress(ToolEvent& e)
{
    GPU::FastViewport* v = imageViewport();
    if (!v)
        return;
    if (e.button != Qt::LeftButton) {
        if (pressed_)
            e.handled = true;
        return;
    }
    pressed_ = true;
    e.handled = true;
    lastViewPos_ = e.pos;
    lastImagePos_ = v->ViewToImage(DPoint(e.pos.x, e.pos.y));
    const QPointF press(lastImagePos_.x, lastImagePos_.y);
    // Shift joins the strokes: the new one starts at the old end and at once draws a straight
    // segment to the press. With both points equal there is nothing to join.
    if ((e.modifiers & Qt::ShiftModifier) && hasStrokeEnd_ && strokeEnd_ != lastImagePos_) {
        const QPointF end(strokeEnd_.x, strokeEnd_.y);
        emit key_pressed(true, end);
        emit mouse_moved(end, press);
    } else {
        emit key_pressed(true, press);
    }
}

void PenTool::OnMouseDblClick(ToolEvent& e) { OnMousePress(e); }

void PenTool::OnMouseMove(ToolEvent& e)
{
    moveOutline(e.pos);
    GPU::FastViewport* v = imageViewport();
    if (!v || !pressed_)
        return;
    // Compares squared distances, in 64 bits to avoid overflow. With minMove 3, a move of (3, 0)
    // gives 9 and is dropped, while (3, 1) gives 10 and passes. Dropped moves leave lastViewPos_
    // alone, so slow motion adds up until it counts.
    const int64_t dx = int64_t(e.pos.x) - lastViewPos_.x, dy = int64_t(e.pos.y) - lastViewPos_.y;
    if (dx * dx + dy * dy <= int64_t(minMove) * minMove)
        return;
    e.handled = true;
    lastViewPos_ = e.pos;
    const DPoint img = v->ViewToImage(DPoint(e.pos.x, e.pos.y));
    emit mouse_moved(QPointF(lastImagePos_.x, lastImagePos_.y), QPointF(img.x, img.y));
    lastImagePos_ = img;
}

void PenTool::OnMouseRelease(ToolEvent& e)
{
    GPU::FastViewport* v = imageViewport();
    if (!v || !pressed_)
        return;
    e.handled = true;
    if (e.button != Qt::LeftButton)
        return;
    pressed_ = false;
    const DPoint img = v->ViewToImage(DPoint(e.pos.x, e.pos.y));
    hasStrokeEnd_ = true;
    strokeEnd_ = img;
    // The last segment ignores minMove, so the stroke ends exactly at the release point, and it
    // goes out before the closing signal.
    if (img != lastImagePos_)
        emit mouse_moved(QPointF(lastImagePos_.x, lastImagePos_.y), QPointF(img.x, img.y));
    lastImagePos_ = img;
    emit key_pressed(false, QPointF(img.x, img.y));
}

} // namespace Zorpa::DataView
