// The interface of every tool that works on the image view: hand and zoom,
// preview rectangle, pen, set origin, guides, eyedroppers, transform.
//
// A concrete tool is a QObject with AbstractTool as a second base and
// implements at least UpdateCursor. The image window owns the current tool
// and a temporary hand tool only as links: it attaches and detaches them and
// turns the Qt events on its GPU widget into the virtual operations below.
// Each event comes as one ToolEvent (dataview/ToolEvent.h says what each
// kind fills); a tool that consumed it sets its handled flag.
//
// The base gives every tool snapping through the window's guides model (with
// a wheel nudge while one axis is snapped), automatic scrolling while a drag
// leaves the viewport, and access to the window's viewports and navigator.
// Every operation tolerates a missing window, navigator or viewport.
#pragma once

#include "dataview/Geometry.h"
#include "dataview/ToolCursor.h"
#include "dataview/ToolEvent.h"

#include <Qt>
#include <QVector>

class QObject;

namespace Zorpa::GPU {
class FastViewport;
}

namespace Zorpa::DataView {

class ImageWindow;
class Navigator;

class SnappingBase
{
public:
    SnappingBase() = default;
    virtual ~SnappingBase() = default;

    // Whether any snap target exists for GetSnapMask in the first viewport.
    virtual bool CanSnap() const;
    // Targets this tool snaps to (mask bits of the guides model).
    virtual int GetSnapMask() const { return 15; }

    void ResetSnap();
    // Offsets (image units) that the caller adds so the point, rectangle or
    // points snap; (0, 0) without a window.
    DPoint SnapPoint(const DPoint& p);
    DPoint SnapRect(const DRect& r);
    DPoint SnapPointList(const QVector<DPoint>& points);
    // The wheel moves a one-axis snap by delta / 120 image units (at most 5).
    void NudgeSnap(int delta);
    void HideSnapMarks();
    void SetSnapPointList(const QVector<DPoint>& points);

    int SnappedX() const { return snappedX_; }
    int SnappedY() const { return snappedY_; }
    DPoint Nudge() const { return DPoint(nudgeX_, nudgeY_); }

protected:
    ImageWindow* snapWindow_ = nullptr;
    int snappedX_ = 0;
    int snappedY_ = 0;
    double nudgeX_ = 0;
    double nudgeY_ = 0;

private:
    template <class F>
    DPoint snapWith(F&& run);
};

class AbstractTool : public SnappingBase
{
public:
    AbstractTool() = default;
    ~AbstractTool() override;
    AbstractTool(const AbstractTool&) = delete;
    AbstractTool& operator=(const AbstractTool&) = delete;

    virtual void Attach(ImageWindow* window);
    virtual void Detach();
    virtual void SetNavigator(Navigator* navigator) { navigator_ = navigator; }
    virtual void ClearNavigator() { navigator_ = nullptr; }
    // Bit 0 the first viewport, bit 1 the second (split view).
    virtual int GetViewportMask() const { return 1; }
    virtual bool IsBusy() const { return false; }
    // The cursor for the pointer over the view, the tool just activated
    // with the pointer inside, or the pointer gone or the tool inactive.
    virtual void UpdateCursor(CursorState state) = 0;
    // Reserved: the image window never calls it.
    virtual void OnViewNotification() {}
    virtual void OnActiveViewportChanged(int index);
    virtual void OnDeferredUpdate() {}
    virtual void OnImageZoomed(double zoom) { (void)zoom; }
    virtual void OnViewportMoved(const DPoint& pivot) { (void)pivot; }
    virtual void OnViewportSized(const ISize& size) { (void)size; }
    virtual void OnNavigatorSized(const ISize& size) { (void)size; }
    virtual void OnEnter(const IPoint& pos);
    virtual void OnLeave(const IPoint& pos);
    virtual void OnMousePress(ToolEvent& e);
    virtual void OnMouseRelease(ToolEvent& e);
    virtual void OnMouseDblClick(ToolEvent& e);
    virtual void OnMouseMove(ToolEvent& e);
    virtual void OnWheel(ToolEvent& e);
    virtual void OnKeyPress(ToolEvent& e);
    virtual void OnKeyRelease(ToolEvent& e);

    GPU::FastViewport* GetViewport() const;
    GPU::FastViewport* GetPrimaryViewport() const;
    GPU::FastViewport* GetNavigatorViewport() const;
    ImageWindow* GetWindow() const { return window_; }
    Navigator* GetNavigator() const { return navigator_; }
    bool IsPointerInside() const;

    // Automatic scrolling while a drag leaves the viewport. The receiver gets
    // the timer; its timerEvent forwards the auto-scroll timer id (see
    // AutoScrollTimerId) to AutoScrollStep, whose callback re-runs the drag.
    bool UpdateAutoScroll(QObject* receiver, ImageWindow* window, const IPoint& pos);
    void AutoScrollStep(QObject* receiver, ImageWindow* window, void (*callback)(AbstractTool*) = nullptr);
    void SetTimerActive(QObject* receiver, bool active);
    int AutoScrollTimerId() const { return scrollTimer_; }
    DPoint AutoScrollSteps() const { return DPoint(scrollStepX_, scrollStepY_); }
    void SetAutoScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    int AutoScrollInterval() const { return scrollInterval_; }

protected:
    Navigator* navigator_ = nullptr;
    ImageWindow* window_ = nullptr;

private:
    void stopScroll(QObject* receiver);

    int scrollTimer_ = 0;
    int scrollInterval_ = 25;
    double scrollStepX_ = 0;
    double scrollStepY_ = 0;
    bool scrollEnabled_ = true;
    QObject* scrollReceiver_ = nullptr;
};

} // namespace Zorpa::DataView
