// One rectangular view onto image data inside a GPU widget.
//
// A viewport shows image pyramids (as draw items in layer order) and
// decorations at one zoom and pivot. A base-image point (x, y) is shown at
// viewport pixel (x * sx - ox, y * sy - oy), measured from the viewport
// rectangle's top-left corner; items of a non-zero layer may carry an offset
// in image units added before scaling. Zoom is uniform (sx == sy).
//
// The viewport is not a widget: it draws when its GPU widget runs a frame
// (OnTestPaintGPU collects what would change, OnPaintGPU draws it). Changes
// only ask for a repaint with a delay (Repaint); requests are merged.
//
// Ownership: items are owned by the viewport; sources (pyramids) and
// decorations by whoever made them. A source or decoration destroyed while
// still connected is a caller fault: it is disconnected and logged, and the
// viewport carries on.
#pragma once

#include "dataview/gpu/DrawItem.h"
#include "dataview/gpu/Texture.h"
#include "dataview/ClipperItem.h"
#include "dataview/Geometry.h"
#include "datastorage/RectList.h"
#include "cmm/ProfileRegistry.h"

#include <QBasicTimer>
#include <QColor>
#include <QCursor>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <memory>
#include <vector>

namespace Zorpa::DataStorage {
class DataPyramid;
}

namespace Zorpa::GPU {

class Decoration;
class GPUWidget;
class ClipperItem;

// Group of a layer in the item order: 3 for layers 3..6, else the layer.
inline int LayerGroup(int layer) { return (layer >= 3 && layer <= 6) ? 3 : layer; }

class FastViewport : public QObject, public ViewportContext
{
    Q_OBJECT
public:
    using DataPyramid = DataStorage::DataPyramid;
    using ProfilePtr = CMM::cProfile::ptr_t;

    explicit FastViewport(QObject* parent = nullptr);
    ~FastViewport() override;

    // --- attachment
    void SetGPUWidget(GPUWidget* widget);
    GPUWidget* GetGPUWidget() const { return widget_; }
    // Draws into the given device instead of a widget's (offscreen frames of
    // tools, tests and benchmarks); the viewport then counts as on screen
    // while it is shown. Null goes back to the widget.
    void SetOffscreenDevice(GPUDevice* device);
    bool IsShown() const;
    bool IsShownFlag() const { return shown_; }
    void SetViewportRect(const IRect& rect);
    IRect GetViewportRect() const { return rect_; }

    // --- sources and decorations
    bool ConnectSource(DataPyramid* pyramid, const DPoint& offset = DPoint(), int layer = 0, float opacity = 1.0f,
                       int position = 1, QObject* reference = nullptr);
    bool DisconnectSource(DataPyramid* pyramid);
    bool ConnectDecoration(Decoration* decoration, int position = 1, Decoration* reference = nullptr);
    bool ConnectDecorationProxy(Decoration* decoration, int layer, QObject* reference = nullptr, int position = 1);
    bool DisconnectDecoration(Decoration* decoration);
    void DisconnectAll();
    bool IsConnected(const DataPyramid* pyramid) const;
    bool IsConnected(const Decoration* decoration) const;
    void SetItemVisible(QObject* source, bool visible, bool repaint = true);
    void SetItemLayer(QObject* source, int layer, bool repaint = true);
    void SetItemOpacity(QObject* source, float opacity, bool repaint = true);
    // The channels an image item shows (its pyramid's ids masked).
    void SetChannelMask(DataPyramid* pyramid, int mask, bool repaint = true);
    DrawItemWO* GetBaseItem() const;
    DrawItemWO* FindItem(const QObject* source) const;
    DataPyramid* GetBasePyramid() const;
    ISize GetBaseImageSize() const;
    bool HasBaseImage() const;
    DRect GetSelectionBounds() const;
    // Items in draw order and the connected decorations (read-only views).
    int ItemCount() const { return int(items_.size()); }
    DrawItemWO* Item(int i) const { return items_[size_t(i)].get(); }
    const std::vector<Decoration*>& Decorations() const { return decorations_; }

    // --- geometry and conversions
    ISize GetViewportSize() const { return ISize(rect_.Width(), rect_.Height()); }
    int GetViewportWidth() const { return rect_.Width(); }
    int GetViewportHeight() const { return rect_.Height(); }
    QRect GetLocalRect() const { return QRect(0, 0, rect_.Width(), rect_.Height()); }
    IPoint ScreenToViewport(const IPoint& global) const;
    DPoint ImageToView(const DPoint& p) const override { return ImageToView(p, nullptr); }
    DPoint ImageToView(const DPoint& p, const QObject* source) const;
    DRect ImageRectToView(const DRect& r, const QObject* source = nullptr) const;
    IRect ImageRectToView(const IRect& r, const QObject* source = nullptr) const;
    DRect ImageRectToViewExact(const DRect& r, const QObject* source = nullptr) const;
    DPoint ViewToImage(const DPoint& p, const QObject* source = nullptr) const;
    IPoint ViewToImage(const IPoint& p, const QObject* source = nullptr) const;
    DRect ViewRectToImage(const DRect& r, const QObject* source = nullptr) const;
    DPoint ViewSizeToImage(const DPoint& size) const;
    DPoint GetImageSizeInView() const;
    DAffineTransform GetTransform(const QObject* source = nullptr) const;
    DPoint GetImageScale() const override { return scale_; }
    double GetImageZoom() const override { return scale_.x; }
    DPoint GetImageOffset() const { return offset_; }
    DPoint GetImagePivot() const { return pivot_; }
    DRect GetVisibleImageRect(bool clip) const override { return GetVisibleImageRect(nullptr, clip); }
    DRect GetVisibleImageRect(const DataPyramid* pyramid, bool clip) const;

    // --- zoom and pivot
    void SetImagePivot(const DPoint& pivot, bool test = true);
    void SetImagePivotScale(const DPoint& pivot, const DPoint& scale, bool testRange = false);
    void FitImage(bool testRange = false);
    void ResetView();
    void ApplyPivot();
    void UpdateBaseImage();
    void StorePivot(const DPoint& pivot);
    void StorePivotScale(const DPoint& pivot, const DPoint& scale);
    // Makes the viewport one window of a larger view (a divided view): the
    // pivot is that view's centre, centring and clamping follow its size,
    // and the viewport shows the part at position inside it. An empty size
    // goes back to the viewport's own rectangle. Takes effect at the next
    // pivot change.
    void SetViewFrame(const IPoint& position, const ISize& size);
    IPoint GetViewFramePosition() const { return framePos_; }
    bool IsViewChanged() const;
    DPoint GetStoredPivot() const { return storedPivot_; }
    DPoint GetRequestedScale() const { return requestedScale_; }
    // Zoom quantisation: truncation to 6 decimals, or with testRange a clamp
    // to the zoom limits and rounding to 3 decimals.
    static double QuantiseZoom(double z, bool testRange);

    // --- colours and patterns
    void SetBackgroundColor(const QColor& c);
    QColor GetBackgroundColor() const { return background_; }
    void SetCheckerboard(const QColor& a, const QColor& b, int cell);
    void GetCheckerboard(QColor& a, QColor& b, int& cell) const;
    void SetOverlayChecker(const QColor& a, const QColor& b, int cell);
    void GetOverlayChecker(QColor& a, QColor& b, int& cell) const;
    void SetMaskColor(const QColor& c);
    QColor GetMaskColor() const { return maskColor_; }
    void SetStripes(const QColor& a, const QColor& b, int cell);
    void GetStripes(QColor& a, QColor& b, int& cell) const;
    ProfilePtr GetMonitorProfile() const { return monitorProfile_; }
    ProfilePtr MonitorProfile() const override { return monitorProfile_; }
    cTexture* CheckerTexture() const override { return &checkerboard_.texture; }
    cTexture* OverlayPatternTexture() const override { return &overlayChecker_.texture; }
    cTexture* AntsTexture() const override { return &stripes_.texture; }
    QColor OverlayColor() const override { return maskColor_; }

    // --- caption and cursor
    void SetCaption(const QString& text);
    QString GetCaption() const { return captionText_; }
    Decoration* GetCaptionDecoration() const { return caption_.get(); }
    // The caption's halo: the alpha of the rendered text softened by a
    // Gaussian of 1.5 pixels per axis, as 8-bit values row by row.
    static std::vector<uint8_t> CaptionHalo(const QImage& text);
    void SetCursor(const QCursor& cursor);
    void HideCursor();

    // --- repaint cycle state (read by tests and the paint slot)
    int RepaintRequests() const { return repaintRequests_; }
    int RepaintInterval() const { return repaintInterval_; }
    bool RepaintTimerActive() const { return timer_.isActive(); }
    qint64 TickCount() const { return tickCount_; }
    bool FullRepaintPending() const { return fullRepaint_; }
    int Ready() const { return ready_; }
    const RectList& DirtyRegion() const { return dirty_; }
    IRect ImageRectInView() const { return imageRect_; }
    bool PaintsBackground() const { return paintBackground_; }
    bool FullRedraw() const { return fullRedraw_; }
    bool DrawsImage() const { return drawImage_; }
    bool ImageSmaller() const { return imageSmaller_; }
    int ItemRecordCount() const { return int(itemRecords_.size()); }
    int DecorationRecordCount() const { return int(decorationRecords_.size()); }

    // --- device access for items and clip shapes
    // The GPU widget's device (current while a frame is drawn), or the
    // device PaintFrame was given; null without either.
    GPUDevice* Device() const override;
    GPUDevice* GetDeviceContext() const { return Device(); }
    GPUCaps* GetGPUCaps() const;
    void FillClipQuad(const IPoint* points);
    void FillClipRects(const RectList& rects);

    // The clip item of a partial frame: its rectangles are the frame's dirty
    // region; it leaves every box unchanged and fills its own rectangles.
    class sPartialDrawMask : public ClipperItem
    {
    public:
        sPartialDrawMask() { flags_ = kAligned | kPartialMask; }
        void SetRegion(const RectList& region);
        void ExtendRegion(IRect&, const IRect&) override {}
        void DrawShapes(FastViewport* viewport, const RectList&) override { viewport->FillClipRects(region_); }
        const RectList& Region() const { return region_; }

    private:
        RectList region_;
    };

signals:
    void SetBaseImage();
    void ImageZoomed(double imageZoom);
    void ViewportMoved(const DPoint& imagePivot);
    void ViewportSized(const ISize& viewportSize);
    void EffectSchemeChanged(int effect);

public slots:
    void Repaint(int deferMS = 1) override;
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void OnScreenChanged();
    void OnVisibleChanged(bool visible);
    void OnCleanupGPU(bool onlyVRAM_Objects);
    void OnTestPaintGPU(bool forceRepaint, int* paints, int* present);
    void OnPaintGPU();
    void DecorationDestroyed(QObject* object);
    void SourceDestroyed(QObject* object);
    void SourceRecreated(int transaction);
    void SourceUpdated(int transaction);
    void SourceFullRepaint(int transaction);
    void MonitorProfileChanged(Zorpa::CMM::cProfile::ptr_t newProfile, Zorpa::CMM::cProfile::ptr_t oldProfile);
    void DecorationUpdated(bool fullRepaint);

protected:
    void timerEvent(QTimerEvent* event) override;

public:
    struct DrawRecord
    {
        DrawItemGPU* item = nullptr;
        ClipperItem* clipper = nullptr;
        IRect clip;
    };
    void CollectDrawItem(std::vector<DrawRecord>& records, DrawItemGPU* item, RectList& dirty, const IRect& clip);
    void DrawCollected(std::vector<DrawRecord>& records, const RectList& dirty, ClipperItem*& current);
    void ScheduleAnimation();
    // Draws one frame through device: the paint slot's work with an explicit
    // device (the GPU widget's, or an offscreen one in tools and tests).
    void PaintFrame(GPUDevice* device);

private:
    struct Pattern
    {
        QColor a, b;
        int cell = 4;
        bool built = false;
        mutable cTexture texture;
    };
    using ItemPtr = std::unique_ptr<DrawItemWO>;
    static QObject* sourceOf(const DrawItemWO* item);

    int findItem(const QObject* source) const;
    size_t insertPlace(int layer, const QObject* reference, int position) const;
    size_t insertDecorationPlace(const Decoration* d, const Decoration* reference, int position) const;
    void showFirstOtherBase(const DrawItemWO* except);
    DrawItemWO* makeItem(DataPyramid* pyramid, const DPoint& offset, int layer, float opacity);
    void connectPyramid(DataPyramid* pyramid);
    void disconnectSourceSignals(QObject* source);
    void releaseItemGPU(DrawItemGPU* item);
    void releaseAllGPU();
    DataPyramid* senderPyramid(const char* what, int* index);
    void placeCaption();
    void renderCaption();
    void setSchemeChanged(int code);
    // A pattern's colours and cell size; a change rebuilds its texture and
    // announces scheme change code.
    void setPattern(Pattern& pattern, const QColor& a, const QColor& b, int cell, int code);
    static void getPattern(const Pattern& pattern, QColor& a, QColor& b, int& cell);
    void applyDeferred(int deferMS);
    DPoint itemOffset(const QObject* source) const;
    bool deviceUsable() const;
    void startRepaintTimer(int ms);

    GPUWidget* widget_ = nullptr;
    IRect rect_;
    bool shown_ = false;
    bool fullRepaint_ = false;
    int ready_ = 0;

    int repaintRequests_ = 0;
    int repaintInterval_ = 32;
    QBasicTimer timer_;
    QElapsedTimer tickClock_;
    qint64 tickClockOrigin_ = 0;
    qint64 tickCount_ = 0;
    bool tickFlag_ = false;

    QColor background_;
    int captionAlign_;
    int captionMarginX_ = 10, captionMarginY_ = 2;
    QColor captionColor_;
    QString captionText_;
    std::unique_ptr<Decoration> caption_;
    bool captionShown_ = false;
    Pattern stripes_, overlayChecker_, checkerboard_;
    void buildPatterns();
    void releasePatterns();
    QColor maskColor_{255, 0, 0, 128};
    ProfilePtr monitorProfile_;

    DPoint pivot_;
    DPoint lastEmittedPivot_{-1, -1};
    DPoint storedPivot_;
    DPoint requestedScale_{1, 1};
    ISize rememberedBase_{-666, -666};
    DPoint scale_{1, 1};
    DPoint offset_;
    IPoint framePos_;
    ISize frameSize_;

    std::vector<ItemPtr> items_;
    std::vector<Decoration*> decorations_;

    // Test-paint state.
    IRect localRect_;
    IRect imageRect_;
    RectList dirty_;
    bool paintBackground_ = false, fullRedraw_ = false, drawImage_ = false, imageSmaller_ = false;
    std::vector<DrawRecord> itemRecords_, decorationRecords_;
    std::unique_ptr<sPartialDrawMask> itemMask_, decorationMask_;
    GPUDevice* frameDevice_ = nullptr;
    GPUDevice* offscreen_ = nullptr;
};

} // namespace Zorpa::GPU
