/*
 * Gives tools their snapping, cursor changes and the auto-scroll that runs while the pointer is
 * outside the view. Attach sets the window pointers that snapping and the viewport lookups depend
 * on, and Detach clears them. A snap call records which axes caught, and NudgeSnap then shifts the
 * offsets of later snap calls. For auto-scroll, UpdateAutoScroll turns a pointer position into a
 * step and starts a timer, and AutoScrollStep applies that step to the image pivot until an image
 * edge is reached.
 */
#include "dataview/AbstractTool.h"

#include "dataview/FastViewport.h"
#include "dataview/Guides.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "dataview/gpu/GPUWidget.h"

#include <QObject>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace Zorpa::DataView {

// ------------------------------------------------------------ snapping

bool SnappingBase::CanSnap() const
{
    if (!snapWindow_)
        return false;
    return snapWindow_->GetGuideSet()->HasSnapTarget(GetSnapMask(), snapWindow_->PrimarySnapView());
}

void SnappingBase::ResetSnap()
{
    snappedX_ = snappedY_ = 0;
    nudgeX_ = nudgeY_ = 0;
}

// Runs one snap query and stores which axes caught, for NudgeSnap to read later. Without a window
// it returns a zero offset and leaves the axis flags and nudges as they were.
template <class F>
DPoint SnappingBase::snapWith(F&& run)
{
    if (!snapWindow_)
        return DPoint();
    GuideSet* set = snapWindow_->GetGuideSet();
    // Bits 0x80, 0x100 and 0x200 (centre lines, no x, no y) are the tool's
    // alone; the other targets need both the model and the tool.
    const int mask = (set->GetSnapMask() | 0x380) & GetSnapMask();
    const SnapOutcome o = run(*set, mask, snapWindow_->PrimarySnapView());
    snappedX_ = o.axes[0];
    snappedY_ = o.axes[1];
    // A nudge lasts only while its axis stays snapped; once the axis lets go it drops to zero, so
    // the next catch starts unshifted.
    nudgeX_ = snappedX_ ? nudgeX_ : 0.0;
    nudgeY_ = snappedY_ ? nudgeY_ : 0.0;
    snapWindow_->ShowSnapOutcome(o);
    return DPoint(o.offset.x - nudgeX_, o.offset.y - nudgeY_);
}

DPoint SnappingBase::SnapPoint(const DPoint& p)
{
    return snapWith([&](GuideSet& s, int m, const SnapView& v) { return s.SnapPoint(p, m, v); });
}

DPoint SnappingBase::SnapRect(const DRect& r)
{
    return snapWith([&](GuideSet& s, int m, const SnapView& v) { return s.SnapRect(r, m, v); });
}

DPoint SnappingBase::SnapPointList(const QVector<DPoint>& points)
{
    return snapWith([&](GuideSet& s, int m, const SnapView& v) { return s.SnapPoints(points, m, v); });
}

// Acts only when exactly one axis is snapped, since a single delta cannot tell two axes apart. A
// delta of 120 adds 1 and the sum is held within -5 to 5, so 4.5 becomes 5. The change shows at
// the next snap call.
void SnappingBase::NudgeSnap(int delta)
{
    const bool x = snappedX_ != 0, y = snappedY_ != 0;
    if (x == y)
        return;
    double& n = x ? nudgeX_ : nudgeY_;
    n = std::min(5.0, std::max(-5.0, n + delta / 120.0));
}

void SnappingBase::HideSnapMarks()
{
    if (snapWindow_)
        snapWindow_->HideSnapIndicator();
}

void SnappingBase::SetSnapPointList(const QVector<DPoint>& points)
{
    if (snapWindow_)
        snapWindow_->GetGuideSet()->SetSnapPoints(points);
}

// ------------------------------------------------------------ tool

AbstractTool::~AbstractTool()
{
    // A timer id belongs to the object that started it, so that object must also kill it.
    if (scrollTimer_ && scrollReceiver_)
        scrollReceiver_->killTimer(scrollTimer_);
    // Owners should detach a tool first; one that goes while attached must
    // not stay behind in the window as a dangling link.
    if (window_)
        window_->ForgetTool(this);
}

void AbstractTool::Attach(ImageWindow* window)
{
    window_ = window;
    snapWindow_ = window;
    // Paired with PopCursor in Detach under the same mask test; the mask must answer alike in
    // both, or pushes and pops stop matching.
    if (window && (GetViewportMask() & 3))
        if (auto* w = window->GetGPUWidget())
            w->PushCursor();
}

void AbstractTool::Detach()
{
    // Must run before window_ is cleared, because the widget is reached through it.
    if (window_ && (GetViewportMask() & 3))
        if (auto* w = window_->GetGPUWidget())
            w->PopCursor();
    window_ = nullptr;
    snapWindow_ = nullptr;
}

void AbstractTool::OnActiveViewportChanged(int index)
{
    const int mask = GetViewportMask();
    // Mask 3 covers viewports 0 and 1, so switching between them changes nothing. With mask 1 and
    // index 1, (1 >> 1) & 1 is 0 and the cursor state becomes Left.
    if (mask == 3)
        return;
    UpdateCursor((mask >> index) & 1 ? CursorState::Activated : CursorState::Left);
}

void AbstractTool::OnEnter(const IPoint&) { UpdateCursor(CursorState::Entered); }

void AbstractTool::OnLeave(const IPoint&) { UpdateCursor(CursorState::Left); }

void AbstractTool::OnMousePress(ToolEvent&) {}

void AbstractTool::OnMouseRelease(ToolEvent&) {}

void AbstractTool::OnMouseDblClick(ToolEvent&) {}

void AbstractTool::OnMouseMove(ToolEvent&) {}

void AbstractTool::OnWheel(ToolEvent&) {}

void AbstractTool::OnKeyPress(ToolEvent&) {}

void AbstractTool::OnKeyRelease(ToolEvent&) {}

GPU::FastViewport* AbstractTool::GetViewport() const { return window_ ? window_->GetViewport() : nullptr; }

GPU::FastViewport* AbstractTool::GetPrimaryViewport() const
{
    return window_ ? window_->GetPrimaryViewport() : nullptr;
}

GPU::FastViewport* AbstractTool::GetNavigatorViewport() const
{
    return navigator_ ? navigator_->GetViewport() : nullptr;
}

bool AbstractTool::IsPointerInside() const
{
    if (!window_)
        return false;
    if (window_->GetTool() == this)
        return window_->IsPointerInViewArea() && !window_->IsToolInputSuspended();
    if (window_->GetTemporaryTool() == this)
        return window_->IsTemporaryActive() && window_->IsPointerInViewArea();
    return false;
}

// ------------------------------------------------------------ auto-scroll

void AbstractTool::SetTimerActive(QObject* receiver, bool active)
{
    if (!receiver)
        return;
    // Asking for the state already in force does nothing, so repeated calls during a drag do not
    // restart the interval.
    if (active && !scrollTimer_) {
        scrollTimer_ = receiver->startTimer(scrollInterval_);
        scrollReceiver_ = receiver;
    } else if (!active && scrollTimer_) {
        (scrollReceiver_ ? scrollReceiver_ : receiver)->killTimer(scrollTimer_);
        scrollTimer_ = 0;
        scrollReceiver_ = nullptr;
    }
}

void AbstractTool::stopScroll(QObject* receiver)
{
    scrollStepX_ = scrollStepY_ = 0;
    SetTimerActive(receiver, false);
}

bool AbstractTool::UpdateAutoScroll(QObject* receiver, ImageWindow* window, const IPoint& p)
{
    if (!scrollEnabled_ || !window || !window->IsScaledImageLargerThanView()) {
        stopScroll(receiver);
        return false;
    }
    GPU::FastViewport* v = window->GetViewport();
    if (!v) {
        stopScroll(receiver);
        return false;
    }
    const ISize s = v->GetViewportSize();
    const ISize b = v->GetBaseImageSize();
    const IRect R = v->ImageRectToView(IRect(0, 0, b.w, b.h));
    if (p.x >= 0 && p.x < s.w && p.y >= 0 && p.y < s.h) {
        stopScroll(receiver);
        return false;
    }
    double overX = 0, distX = 0, overY = 0, distY = 0;
    // A side scrolls only if the image, widened by a margin of 2, still extends past it. overX is
    // the signed distance left to reveal, distX how far out the pointer is.
    if (p.x < 0 && R.x1 - 2 < 0) {
        overX = R.x1 - 2;
        distX = -p.x;
    } else if (p.x > s.w && s.w < R.x2 + 2) {
        overX = R.x2 + 2 - s.w;
        distX = p.x - s.w;
    }
    if (p.y < 0 && R.y1 - 2 < 0) {
        overY = R.y1 - 2;
        distY = -p.y;
    } else if (p.y > s.h && s.h < R.y2 + 2) {
        overY = R.y2 + 2 - s.h;
        distY = p.y - s.h;
    }
    if (std::fabs(overX) >= 1 || std::fabs(overY) >= 1) {
        // The pointer's distance sets the speed and the remaining image caps it. With R.x1 = -100
        // and p.x = -20, overX is -102 and the speed 6, so the step is -6; with R.x1 = -1 it would
        // be -3.
        auto speed = [](double d) { return d < 10 ? 2.0 : d < 50 ? 6.0 : 18.0; };
        const double sx = speed(distX), sy = speed(distY);
        scrollStepX_ = std::min(sx, std::max(-sx, overX));
        scrollStepY_ = std::min(sy, std::max(-sy, overY));
        SetTimerActive(receiver, true);
        return true;
    }
    stopScroll(receiver);
    return false;
}

void AbstractTool::AutoScrollStep(QObject* receiver, ImageWindow* window, void (*callback)(AbstractTool*))
{
    if (std::fabs(scrollStepX_) <= double(1e-6f) && std::fabs(scrollStepY_) <= double(1e-6f)) {
        SetTimerActive(receiver, false);
        return;
    }
    if (!window)
        return;
    // Steps are in view units and the pivot in image units, hence the division: a step of 6 at
    // zoom 2 moves the pivot by 3.
    const double z = window->GetImageZoomFactor();
    const DPoint pv = window->GetImagePivot();
    window->SetImagePivot(DPoint(pv.x + scrollStepX_ / z, pv.y + scrollStepY_ / z), true);
    if (callback)
        callback(this);
    GPU::FastViewport* v = window->GetViewport();
    if (!v)
        return;
    // Measured again after the pivot has moved, so the test sees the new position. Reaching the
    // edge on one axis clears the steps of both.
    const ISize s = v->GetViewportSize();
    const ISize b = v->GetBaseImageSize();
    const IRect R = v->ImageRectToView(IRect(0, 0, b.w, b.h));
    if ((scrollStepX_ < 0 && R.x1 - 2 >= 0) || (scrollStepY_ < 0 && R.y1 - 2 >= 0) ||
        (scrollStepX_ > 0 && s.w >= R.x2 + 2) || (scrollStepY_ > 0 && s.h >= R.y2 + 2))
        stopScroll(receiver);
}

} // namespace Zorpa::DataView
