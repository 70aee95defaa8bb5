// The object the document workspace attaches to an image window: it sees
// the key events the active tool does not consume and the view notifications.
#pragma once

#include "dataview/Geometry.h"
#include "dataview/ToolCursor.h"
#include "dataview/ToolEvent.h"

#include <Qt>

namespace Zorpa::DataView {

class ImageWindow;
class Navigator;

class ImageWindowFilter
{
public:
    virtual ~ImageWindowFilter() = default;
    virtual void Attach(ImageWindow* window) { window_ = window; }
    virtual void Detach() { window_ = nullptr; }
    virtual void AttachNavigator(Navigator* navigator) { navigator_ = navigator; }
    virtual void DetachNavigator() { navigator_ = nullptr; }
    virtual void UpdateCursor(CursorState state) { (void)state; }
    virtual void OnReserved() {}
    virtual void OnTabChanged(int index) { (void)index; }
    virtual void OnDeferredUpdate() {}
    virtual void OnImageZoomed(double zoom) { (void)zoom; }
    virtual void OnViewportMoved(const DPoint& pivot) { (void)pivot; }
    virtual void OnViewportSized(const ISize& size) { (void)size; }
    virtual void OnNavigatorSized(const ISize& size) { (void)size; }
    virtual void OnKeyPress(ToolEvent& e) { (void)e; }
    virtual void OnKeyRelease(ToolEvent& e) { (void)e; }

    Navigator* AttachedNavigator() const { return navigator_; }
    ImageWindow* AttachedWindow() const { return window_; }

protected:
    Navigator* navigator_ = nullptr;
    ImageWindow* window_ = nullptr;
};

} // namespace Zorpa::DataView
