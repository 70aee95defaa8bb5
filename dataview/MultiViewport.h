// The controller through which the image window changes and reads its view.
//
// It owns the window's viewports (index 0 the master viewport, 1 a second
// viewport of a split view; index 2 means none), binds them to the window's
// GPU widget, and offers every view operation in one place: fits, pivot,
// zoom and scale, reset to 100 %, repaint and the deferred-update request.
// Every operation acts on the shown viewport (the active one in tabbed
// mode, else the master viewport). A change made from a slot that reacts
// to the viewport's own signals during a change is ignored (busy guard).
//
// Divided mode (2) shows both viewports at once, left and right (or top and
// bottom) of a divider kDividerThickness pixels wide, as two windows of one
// view: one zoom, one pivot at the centre of the whole area, and view
// coordinates that run across both viewports and the divider. The divider
// is a viewport of its own (no index) drawn in the divider colour; the
// ratio is the share of the first (left or top) part in the area without
// the divider, 0.1 to 0.9.
#pragma once

#include "dataview/Geometry.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

namespace Zorpa::GPU {
class FastViewport;
class GPUWidget;
} // namespace Zorpa::GPU

namespace Zorpa::DataView {

class MultiViewport : public QObject
{
    Q_OBJECT
public:
    MultiViewport();
    ~MultiViewport() override;

    void SetGPUWidget(GPU::GPUWidget* widget);
    GPU::GPUWidget* GetGPUWidget() const { return widget_; }
    // Installs (and owns) the viewport of slot 0 or 1.
    void SetViewport(int index, GPU::FastViewport* viewport);
    GPU::FastViewport* GetViewport(int index) const;
    GPU::FastViewport* GetActiveViewport() const { return GetViewport(active_); }
    int IndexOf(const GPU::FastViewport* viewport) const;
    int IndexOfViewport(const GPU::FastViewport* viewport) const { return IndexOf(viewport); }
    int GetActiveIndex() const { return active_; }
    void SetActiveIndex(int index) { active_ = (index == 0 || index == 1) ? index : 2; }
    int GetShownIndex() const { return splitMode_ == 1 ? active_ : 0; }
    GPU::FastViewport* GetShownViewport() const;

    // Split: 0 single, 1 tabbed, 2 divided; direction 0 left/right, 1 top/bottom.
    int GetSplitMode() const { return splitMode_; }
    // Switches the mode; entering or leaving the divided mode places the
    // viewports again (both are shown in the divided mode).
    void SetSplitMode(int mode);
    int GetSplitDirection() const { return splitDirection_; }
    void SetSplitDirection(int dir);
    bool IsMasterFirst() const { return masterFirst_; }
    void SetMasterFirst(bool first);
    double GetDividerRatio() const { return dividerRatio_; }
    // Stores the ratio as given (the window's layout clamps it).
    void SetDividerRatio(double r);
    static constexpr int kDividerThickness = 3;
    // The divider's viewport (null until the divided mode was first used).
    GPU::FastViewport* GetDivider() const { return divider_; }
    bool IsDivider(const GPU::FastViewport* v) const { return v && v == divider_; }
    // Gives the viewports their rectangles in the GPU widget's area: the
    // whole area to each in the single and tabbed modes, the two parts and
    // the divider in the divided mode.
    void PlaceViewports(const IRect& area);
    IRect GetArea() const { return area_; }
    // Rectangles of the first (left/top) part, the divider and the second
    // part for the current area, direction and ratio.
    void DividedRects(IRect& first, IRect& divider, IRect& second) const;
    // Where a viewport's pixel (0, 0) lies in the whole view (0, 0 outside
    // the divided mode).
    IPoint ViewOrigin(const GPU::FastViewport* v) const;

    bool HasImage() const;
    ISize GetBaseImageSize() const;
    IRect GetImageRect() const;
    DPoint GetImagePivot() const;
    DPoint GetImageScale() const;
    double GetImageZoom() const;
    DPoint GetScaledImageSize() const;
    ISize GetViewportAreaSize() const;
    ISize GetViewSize() const { return GetViewportAreaSize(); }
    bool IsDivided() const { return splitMode_ == 2; }
    DRect GetVisibleImageRect(bool clip) const;
    DPoint ImageToView(const DPoint& p, bool local = false) const;
    DPoint ViewToImage(const DPoint& p, bool local = false) const;
    DPoint ImageToWidget(const DPoint& p) const { return ImageToView(p); }
    DPoint WidgetToImage(const DPoint& p) const { return ViewToImage(p); }
    // The shown viewport under a global point (none without a GPU widget or
    // when another top-level widget lies there).
    GPU::FastViewport* ViewportAt(const QPoint& global, bool withDivider = true) const;
    void SetMouseTracking(bool on);

    // The zoom of a computed fit: clamped to the zoom limits and rounded to 3
    // decimals with the range test, else truncated to 6 decimals.
    static double CheckZoomRange(double zoom, bool testZoomRange);

    // The object whose deferred-update timer EmitDefferedUpdate restarts.
    void SetDeferredReceiver(QObject* window) { deferredReceiver_ = window; }

signals:
    void SetBaseImage();
    void ImageZoomed(double imageZoom);
    void ViewportMoved(const Zorpa::DPoint& imagePivot);
    void ViewportSized(const Zorpa::ISize& viewportSize);
    void EffectSchemeChanged(int effect);
    // The divider of the divided mode moved (the share of the first part).
    void DividerRatioChanged(double ratio);

public slots:
    void Reset();
    void FitRect2Viewport(const Zorpa::IRect& imageRect, bool testZoomRange = true);
    void Fit2Viewport(bool testZoomRange = false);
    void FitWidth2Viewport(bool testZoomRange = false);
    void FitHeight2Viewport(bool testZoomRange = false);
    void FitFilled2Viewport(bool testZoomRange = false);
    void SetImagePivot(const Zorpa::DPoint& imagePivot, bool testPivotChange = true);
    void SetImageZoom(double imageZoom, bool testZoomRange = true);
    void SetImagePivotZoom(const Zorpa::DPoint& imagePivot, double imageZoom, bool testZoomRange = true);
    void SetImageScale(const Zorpa::DPoint& imageScale, bool testZoomRange = true);
    void SetImagePivotScale(const Zorpa::DPoint& imagePivot, const Zorpa::DPoint& imageScale,
                            bool testZoomRange = true);
    void EmitDefferedUpdate(bool clickOperation);
    void Repaint(int deferMS = 0);
    void OnResizeGPU(int, int) {}
    void OnDestroyedGPU();

protected slots:
    void OnSetBaseImage();
    void OnImageZoomed(double imageZoom);
    void OnViewportMoved(const Zorpa::DPoint& imagePivot);
    void OnViewportSized(const Zorpa::ISize& viewportSize);
    void OnEffectSchemeChanged(int effect);

private:
    bool relayAllowed() const;
    void fitTo(const DPoint& pivot, double zoom);
    // Divided mode: the second viewport takes the first one's pivot and
    // scale (both are windows of one view).
    void syncSecond();
    void ensureDivider();

    GPU::FastViewport* viewports_[2] = {nullptr, nullptr};
    GPU::GPUWidget* widget_ = nullptr;
    int active_ = 0;
    int busy_ = 2;
    int splitMode_ = 0;
    int splitDirection_ = 0;
    bool masterFirst_ = true;
    double dividerRatio_ = 0.5;
    IRect area_;
    GPU::FastViewport* divider_ = nullptr;
    QPointer<QObject> deferredReceiver_;
};

} // namespace Zorpa::DataView
