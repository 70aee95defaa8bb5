// What a viewport draws: draw items, and what they may ask of the viewport
// that shows them.
//
// Frame path (one frame of a GPU widget):
//  1. The widget makes its device current and opens a frame.
//  2. Test paint: every attached viewport collects, per item, Prepare(...)
//     into its dirty region (viewport pixels) and decides whether anything is
//     drawn and whether the picture changed (GPUWidget::TestPaintGPU).
//  3. Paint: the viewports set their device viewport, clear, and call, for
//     every collected item whose HasContentIn(region) holds, the clip mask
//     of its clipper and Paint(viewport, region) (GPUWidget::PaintGPU).
//  4. The widget ends the frame and shows it.
// Items draw only through viewport->Device() and only inside Paint (or
// inside a MakeCurrent/DoneCurrent bracket when they release textures).
#pragma once

#include "datastorage/CMMInterface.h"
#include "datastorage/Rect.h"
#include "datastorage/RectList.h"

#include <QColor>

#include <cstdint>

namespace Zorpa::DataStorage {
class DataPyramid;
}

namespace Zorpa::GPU {

class GPUDevice;
class GPUCaps;
class cTexture;
class ClipperItem;
class Decoration;

using RectList = DataStorage::RectList;
using IRect = Detail::RectT<int>;
using DRect = Detail::RectT<double>;
using DPointT = Detail::PointT<double>;

// The viewport as its draw items see it. The fast viewport implements it;
// tests and tools implement it with a fixed view.
class ViewportContext
{
public:
    virtual ~ViewportContext();

    // The device of the GPU widget, current while items draw; null without.
    virtual GPUDevice* Device() const = 0;
    // View pixels per image pixel, x and y (the zoom is the x scale).
    virtual DPointT GetImageScale() const = 0;
    virtual double GetImageZoom() const { return GetImageScale().x; }
    // Image point -> viewport pixel (the image origin's position plus the
    // scaled point).
    virtual DPointT ImageToView(const DPointT& image) const = 0;
    // The image rectangle the viewport shows (image pixels); clip: limited
    // to the base image (or to `size` when given non-empty).
    virtual DRect GetVisibleImageRect(bool clip) const = 0;
    // Requests another frame within about deferMS milliseconds.
    virtual void Repaint(int deferMS) = 0;
    // The monitor profile of the widget's screen (null: none known).
    virtual CMM::cProfile::ptr_t MonitorProfile() const { return CMM::cProfile::ptr_t(); }
    // The viewport's pattern textures and overlay colour (image draw modes
    // and ants).
    virtual cTexture* CheckerTexture() const = 0;
    virtual cTexture* OverlayPatternTexture() const = 0;
    virtual cTexture* AntsTexture() const = 0;
    virtual QColor OverlayColor() const { return QColor(255, 0, 0, 128); }
};

// The interface every draw item implements.
class DrawItemGPU
{
public:
    virtual ~DrawItemGPU();

    // Frame preparation: brings the item up to date for the view, adds the
    // viewport rectangles it must redraw (clipped to bounds) to region, and
    // may add to *repaintRequests to ask for another frame (animation,
    // uploads outstanding). tick: an animation tick passed since the last
    // frame. false: the item draws nothing this frame.
    virtual bool Prepare(ViewportContext* viewport, RectList& region, const IRect& bounds, bool tick,
                         int* repaintRequests) = 0;
    // Whether the item has something to draw in the region.
    virtual bool HasContentIn(const RectList& region) const = 0;
    // Draws the item's part in the region through viewport->Device().
    virtual void Paint(ViewportContext* viewport, const RectList& region) = 0;
    virtual bool HasTextures() const = 0;
    // Frees the item's device textures (device clean-up); they come back on
    // demand.
    virtual void ReleaseTextures() = 0;
    virtual Decoration* GetDecoration() const { return nullptr; }
    // The clip item limiting the item, null when none.
    virtual ClipperItem* GetClipper() const { return nullptr; }

    // Names used by the viewport's repaint cycle.
    bool CollectDirty(ViewportContext* viewport, RectList& region, const IRect& bounds, bool tick, int* repaintRequests)
    {
        return Prepare(viewport, region, bounds, tick, repaintRequests);
    }
    bool IntersectsRegion(const RectList& region) const { return HasContentIn(region); }
    void Draw(ViewportContext* viewport, const RectList& region) { Paint(viewport, region); }
};

// The base of the image, selection and decoration items: the item's source,
// placement and visibility.
class DrawItemWO : public DrawItemGPU
{
public:
    virtual DataStorage::DataPyramid* GetSource() const = 0;
    virtual DPointT GetOffset() const = 0;
    virtual void SetOffset(const DPointT& offset) = 0;
    virtual int GetLayer() const = 0;
    virtual void SetLayer(int layer) = 0;
    virtual float GetOpacity() const = 0;
    virtual void SetOpacity(float opacity) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual int GetChannelMask() const = 0;
    virtual void SetChannelMask(int mask) = 0;
    // Ready: nothing outstanding (all tiles uploaded).
    virtual bool IsReady() const = 0;
    virtual void SourceRecreated(int transaction) = 0;
    virtual void SourceUpdated(int transaction) = 0;
};

} // namespace Zorpa::GPU
