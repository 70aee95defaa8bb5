// The image view of the editors: a frame holding one or two GPU viewports
// over the same image (MultiViewport), their layout with scroll bars and
// zoom box, the guides model, a built-in hand tool, and a link to an
// optional navigator panel.
//
// Showing a picture: the caller keeps a DataStorage::DataPyramid and hands
// it to SetImage (or hands a PixelPlane to SetImagePlane, which keeps its own
// pyramid). After changing the pyramid's pixels, the pyramid's Updated
// signal (DataPyramid::EmitUpdated) repaints the changed area; Refresh()
// repaints everything. SetImage(nullptr) shows nothing.
//
// It is also the one place where mouse, wheel and key input on the viewports
// turns into calls of the view tools (AbstractTool): the window filters the
// application's events and routes those of its GPU widget to the current
// tool, runs the Space-key hand tool as a temporary tool, scrolls with the
// wheel and zooms with Alt+wheel about the point under the cursor.
//
// View changes are announced at once (ImageZoomed, ViewportMoved,
// ViewportSized) and once settled (DefferedUpdate) after a quiet time.
#pragma once

#include "dataview/AbstractTool.h"
#include "dataview/Geometry.h"

#include "datastorage/DataPyramid.h"

#include <QFrame>
#include <QPointer>

#include <memory>

class QAction;
class QDoubleSpinBox;
class QMouseEvent;
class QScrollBar;

namespace Zorpa::DataStorage {
class DataPyramid;
class PixelPlane;
} // namespace Zorpa::DataStorage

namespace Zorpa::GPU {
class FastViewport;
class GPUWidget;
} // namespace Zorpa::GPU

namespace Zorpa::DataView {

class GuideSet;
struct SnapOutcome;
struct SnapView;
class ImageWindowFilter;
class ImageWindowLayout;
class MultiViewport;
class Navigator;

class ImageWindow : public QFrame
{
    Q_OBJECT
public:
    explicit ImageWindow(QWidget* parent = nullptr);
    ~ImageWindow() override;

    // --- the shown picture
    // Shows the pyramid (not owned; disconnect with SetImage(nullptr) before
    // destroying it). fit: fit the view to the new picture.
    void SetImage(DataStorage::DataPyramid* pyramid, bool fit = true);
    // Shows a copy of the plane held by the window.
    void SetImagePlane(const DataStorage::PixelPlane& plane, bool fit = true);
    DataStorage::DataPyramid* GetImage() const { return image_.data(); }
    // The picture of the second viewport ("Before" in tabbed mode); not
    // owned, like SetImage's.
    void SetSecondImage(DataStorage::DataPyramid* pyramid);
    DataStorage::DataPyramid* GetSecondImage() const { return secondImage_.data(); }
    // 0 one viewport, 1 two viewports as tabs "After" (0) and "Before" (1),
    // 2 both at once on either side of a divider, as two windows of one view
    // (one zoom and pivot; the second picture shows on the second part).
    // Other modes are refused and logged.
    void SetSplitMode(int mode);
    // Divided mode: 0 left and right, 1 top and bottom.
    void SetSplitDirection(int dir);
    // Divided mode: viewport 0 ("After") on the left/top part, else right/bottom.
    void SetMasterFirst(bool first);
    // The first part's share, clamped to 0.1 .. 0.9.
    // Whether the tabbed mode shows the window's own tab buttons (on by
    // default; off where the owner's own buttons choose the tab).
    void SetOwnTabsShown(bool shown);
    double GetDividerRatio() const;
    void SetDividerRatio(double ratio);
    // The pointer is over the divider of the divided mode.
    bool DividerHovered() const;
    // Repaints every viewport in full.
    void Refresh();

    // --- queries
    GPU::FastViewport* GetViewport() const;
    int GetActiveViewportIndex() const;
    GPU::FastViewport* GetActiveViewport() const;
    GPU::FastViewport* GetPrimaryViewport() const;
    GPU::FastViewport* GetSecondaryViewport() const;
    GPU::FastViewport* GetViewportByIndex(int index) const;
    MultiViewport* GetMultiViewport() const { return multi_; }
    bool HasImage() const;
    ISize GetImageSize() const;
    IRect GetImageRect() const;
    DPoint GetImagePivot() const;
    DPoint GetImageScale() const;
    double GetImageZoomFactor() const;
    DRect GetVisibleImageRect(bool clipToImage = true) const;
    DPoint ImageToView(const DPoint& p) const;
    DPoint ViewToImage(const DPoint& p) const;
    bool IsImageLargerThanView() const;
    bool IsScaledImageLargerThanView() const;
    int GetSplitMode() const;
    int GetSplitDirection() const;
    bool IsMasterFirst() const;
    GPU::GPUWidget* GetGPUWidget() const { return gpu_; }
    QWidget* GetProgressWidget() const;
    QWidget* GetInfoBarWidget() const;
    QScrollBar* GetHorizontalScrollBar() const;
    QScrollBar* GetVerticalScrollBar() const;
    QDoubleSpinBox* GetZoomBox() const;
    ImageWindowLayout* GetLayout() const { return layout_; }
    // The panel below the viewport (null when none); hiding it gives its
    // height back to the viewport.
    QWidget* GetBottomWidget() const;
    IPoint CursorPosInView() const;
    bool ToolTakesActiveViewport() const;

    // --- guides and snapping
    // The guides model (its snap search serves every tool).
    GuideSet* GetGuideSet() const { return guides_.get(); }
    // Replaces the guides model (the window owns it).
    void SetGuideSet(std::unique_ptr<GuideSet> guides);
    // The view the snap search runs in: the first viewport's image, zoom and
    // selection.
    SnapView PrimarySnapView() const;
    void ShowSnapOutcome(const SnapOutcome& outcome);
    void HideSnapIndicator();

    // --- tools, filter, navigator
    void SetTool(AbstractTool* tool);
    AbstractTool* GetTool() const { return tool_; }
    // A tool that goes while attached: the window drops every link to it
    // without calling it (AbstractTool's destructor calls this).
    void ForgetTool(AbstractTool* tool);
    void SetFilter(ImageWindowFilter* filter);
    ImageWindowFilter* GetFilter() const { return filter_; }
    void SetNavigator(Navigator* navigator);
    Navigator* GetNavigator() const { return navigator_; }
    AbstractTool* GetHandTool() const { return handTool_.get(); }
    // Replaces the built-in hand tool (the window owns it).
    void SetHandTool(std::unique_ptr<AbstractTool> tool);
    AbstractTool* GetTemporaryTool() const { return tempTool_; }
    bool IsTemporaryActive() const { return tempActive_; }
    bool IsPointerInViewArea() const;
    bool IsToolInputSuspended() const { return cursorHoldA_ < 1 || cursorHoldB_ < 1; }
    void SetTemporaryTool(int n);
    void BeginTemporaryTool(AbstractTool* tool);
    void EnableToolCursor(bool enable, bool second);
    GPU::FastViewport* HoveredViewport() const { return hovered_; }
    // The tablet sample for a mouse event synthesised from a tablet event:
    // the fresh entry of its kind (press, release, move) within 150 ms (a
    // double click: the consumed press within 60 ms), else for a release of
    // a pen-pressed button the later of the move and press samples, else the
    // default sample while a pen is near, else null.
    const PenSample* MatchPenSample(QEvent* e, qint64 t, bool takePointerType);
    const PenSample& DefaultSample() const { return defaultSample_; }
    bool SetHoveredViewport(GPU::FastViewport* viewport, const QPoint& global);
    void LeaveHoveredViewport();

    void SetProgressWidget(QWidget* widget, int delayMs = 0);
    void SetInfoBarWidget(QWidget* widget);
    void ForEachViewportSetColor(const QColor& color);
    void RestartDeferredUpdate(bool slow);
    bool DeferredTimerActive() const { return deferredTimer_ != 0; }
    Qt::MouseButtons HeldButtons() const { return heldButtons_; }
    Qt::KeyboardModifiers HeldModifiers() const { return heldModifiers_; }
    Qt::MouseButtons SuppressedButtons() const { return suppressedButtons_; }
    Qt::KeyboardModifiers SuppressedModifiers() const { return suppressedModifiers_; }

signals:
    void DefferedUpdate();
    void InternalAssistantChanged();
    void SplitModeChanged(int mode);
    void SplitDirectionChanged(int dir);
    void SplitTabbedIndexChanged(int tabIndex);
    void SetBaseImage();
    void ImageZoomed(double imageZoom);
    void ViewportMoved(const Zorpa::DPoint& imagePivot);
    void ViewportSized(const Zorpa::ISize& viewportSize);
    void NavigatorSized(const Zorpa::ISize& viewportSize);
    void EffectSchemeChanged(int effect);
    // The divider of the divided mode moved: the share of the first part
    // (left or top).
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

    void onTabClicked(int index, bool emitSignal = true);

private slots:
    void Retranslate();
    void UpdateViewportX();
    void UpdateViewportY();
    void UpdateScrolls();
    void BeginDragScrolls();
    void EndDragScrolls();
    void NavigatorDestoryed(QObject* object);
    void ShowProgressWidget();
    void OnResizeGPU();
    void OnStyleChange();
    void OnSetBaseImage();
    void OnImageZoomed(double imageZoom);
    void OnViewportMoved(const Zorpa::DPoint& imagePivot);
    void OnViewportSized(const Zorpa::ISize& viewportSize);
    void OnNavigatorSized(const Zorpa::ISize& viewportSize);
    void OnZoomBoxChanged();
    void OnMenuSplitDivider(QAction* action);
    // The zoom box's Control-drag: steps pixels along the zoom slider scale.
    void OnZoomBoxStep(int steps);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    bool routeGpuEvent(QEvent* e, qint64 t);
    bool routeWheel(QEvent* e, qint64 t);
    bool routeKey(QEvent* e, bool press, qint64 t);
    AbstractTool* currentTool() const { return tempActive_ ? tempTool_ : tool_; }
    bool takesActive(const AbstractTool* tool) const;
    void giveCursor(CursorState state);
    void unlinkNavigator();
    void startTemporary(AbstractTool* tool);
    IPoint pointInViewport(const QPoint& global) const;
    QPoint gpuPoint(const QMouseEvent* m) const;
    void moveOverPopup(QMouseEvent* m, qint64 t);
    void showDividerMenu(const QPoint& global);
    // The widget whose cursor was last refreshed over popups (one for the
    // process: every window filters the application's events).
    static QPointer<QWidget>& cursorMemo();

    MultiViewport* multi_ = nullptr;
    ImageWindowLayout* layout_ = nullptr;
    GPU::GPUWidget* gpu_ = nullptr;
    Navigator* navigator_ = nullptr;
    AbstractTool* tool_ = nullptr;
    ImageWindowFilter* filter_ = nullptr;
    int popupCount_ = 0;
    GPU::FastViewport* hovered_ = nullptr;
    int cursorHoldA_ = 1;
    int cursorHoldB_ = 1;
    bool tempActive_ = false;
    AbstractTool* tempTool_ = nullptr;
    std::unique_ptr<AbstractTool> handTool_;
    std::unique_ptr<GuideSet> guides_;
    Qt::MouseButtons heldButtons_;
    Qt::KeyboardModifiers heldModifiers_;
    Qt::MouseButtons suppressedButtons_;
    Qt::KeyboardModifiers suppressedModifiers_;
    IPoint startPos_;
    int enterBalance_ = 0;
    int deferredTimer_ = 0;
    bool sliderDrag_ = false;
    bool ownTabs_ = true;
    DPoint lastScale_{-1, -1};
    DRect lastVisible_;
    GPU::FastViewport* lastView_ = nullptr;
    struct ClickEntry
    {
        qint64 timestamp = 0;
        int state = 0; // 0 empty, 1 pending, 2 consumed
        PenSample sample;
    };
    ClickEntry clicks_[3]; // 0 moves, 1 presses, 2 releases
    Qt::MouseButtons penButtons_;
    PenSample defaultSample_;
    // Cleared when the caller destroys the pyramid without taking it back.
    QPointer<DataStorage::DataPyramid> image_;
    QPointer<DataStorage::DataPyramid> secondImage_;
    std::unique_ptr<DataStorage::DataPyramid> ownImage_;
};

} // namespace Zorpa::DataView
