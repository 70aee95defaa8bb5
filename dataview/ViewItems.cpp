#include "dataview/ViewItems.h"

#include "dataview/ClipperItem.h"
#include "dataview/Decoration.h"
#include "dataview/DvLog.h"
#include "dataview/FastViewport.h"
#include "dataview/gpu/VirtualImage.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"

#include <cmath>

namespace Zorpa::GPU {

DecorationProxyDI::DecorationProxyDI(Decoration* decoration, int layer)
    : decoration_(decoration), object_(decoration), layer_(layer)
{
}

bool DecorationProxyDI::Prepare(ViewportContext* viewport, RectList& region, const IRect& bounds, bool tick,
                                int* repaintRequests)
{
    return decoration_ && decoration_->Prepare(viewport, region, bounds, tick, repaintRequests);
}

bool DecorationProxyDI::HasContentIn(const RectList& region) const
{
    return decoration_ && decoration_->HasContentIn(region);
}

void DecorationProxyDI::Paint(ViewportContext* viewport, const RectList& region)
{
    if (decoration_)
        decoration_->Paint(viewport, region);
}

bool DecorationProxyDI::HasTextures() const
{
    return decoration_ && decoration_->HasTextures();
}

void DecorationProxyDI::ReleaseTextures()
{
    if (decoration_)
        decoration_->ReleaseTextures();
}

ClipperItem* DecorationProxyDI::GetClipper() const
{
    return decoration_ ? decoration_->GetClipper() : nullptr;
}

bool DecorationProxyDI::IsVisible() const
{
    return decoration_ && decoration_->IsDrawable();
}

namespace {

// The selection item's bookkeeping (source, offset, visibility, channels):
// it reports the area it covers as dirty when it changes. Its marching-ants
// outline is not drawn yet.
class PyramidItem : public DrawItemWO
{
public:
    PyramidItem(FastViewport* viewport, DataStorage::DataPyramid* pyramid, const DPoint& offset, int layer,
                float opacity)
        : viewport_(viewport), source_(pyramid), offset_(offset), layer_(layer), opacity_(opacity)
    {
        if (pyramid && pyramid->NumLevels() > 0)
            mask_ = int(pyramid->GetLevel(pyramid->CurrentLevel()).GetChannelMask() & 0x3FFFEu);
        enforceBaseOffset();
    }
    bool Prepare(ViewportContext* viewport, RectList& region, const IRect& bounds, bool, int*) override
    {
        drawn_ = IRect();
        if (!visible_ || !source_ || source_->NumLevels() == 0)
            return false;
        const DRect vis = viewport_->GetVisibleImageRect(source_, true);
        if (vis.IsEmpty())
            return false;
        (void)viewport;
        const QSize s = source_->Size();
        drawn_ = viewport_->ImageRectToView(IRect(0, 0, s.width(), s.height()), source_);
        drawn_.Intersect(bounds);
        if (stale_ && !drawn_.IsEmpty()) {
            region.Add(drawn_);
            stale_ = false;
        }
        return true;
    }
    bool HasContentIn(const RectList& region) const override { return visible_ && region.Intersects(drawn_); }
    void Paint(ViewportContext*, const RectList&) override {}
    bool HasTextures() const override { return false; }
    void ReleaseTextures() override { stale_ = true; }
    DataStorage::DataPyramid* GetSource() const override { return source_; }
    DPointT GetOffset() const override { return offset_; }
    void SetOffset(const DPointT& o) override
    {
        offset_ = o;
        enforceBaseOffset();
    }
    int GetLayer() const override { return layer_; }
    void SetLayer(int layer) override
    {
        layer_ = layer;
        enforceBaseOffset();
    }
    float GetOpacity() const override { return opacity_; }
    void SetOpacity(float o) override { opacity_ = o; }
    bool IsVisible() const override { return visible_; }
    void SetVisible(bool v) override { visible_ = v; }
    int GetChannelMask() const override { return mask_; }
    void SetChannelMask(int m) override { mask_ = m; }
    bool IsReady() const override { return !stale_; }
    void SourceRecreated(int) override { stale_ = true; }
    void SourceUpdated(int) override { stale_ = true; }

protected:
    void enforceBaseOffset()
    {
        if (layer_ == 0 && (std::fabs(offset_.x) > 0.000001 || std::fabs(offset_.y) > 0.000001)) {
            qCCritical(DataView::lcDv, "At base image, offset not allowed\n");
            offset_ = DPointT();
        }
    }

    FastViewport* viewport_;
    DataStorage::DataPyramid* source_;
    DPointT offset_;
    int layer_;
    float opacity_;
    bool visible_ = true;
    bool stale_ = true;
    int mask_ = 0;
    IRect drawn_;
};

class SelectionItem : public PyramidItem
{
public:
    SelectionItem(FastViewport* viewport, DataStorage::DataPyramid* pyramid, const DPoint& offset)
        : PyramidItem(viewport, pyramid, offset, 8, 1.0f)
    {
    }
    void SetLayer(int) override {}
    void SetOpacity(float) override {}
};

} // namespace

DrawItemWO* CreateImageItem(FastViewport* viewport, DataStorage::DataPyramid* pyramid, const DPoint& offset, int layer,
                            float opacity)
{
    return new VirtualImage(viewport, pyramid, offset, layer, opacity);
}

DrawItemWO* CreateSelectionItem(FastViewport* viewport, DataStorage::DataPyramid* pyramid, const DPoint& offset)
{
    return new SelectionItem(viewport, pyramid, offset);
}

DRect SelectionItemBounds(DrawItemWO* item)
{
    DataStorage::DataPyramid* p = item ? item->GetSource() : nullptr;
    if (!p || p->NumLevels() == 0)
        return DRect();
    return DRect(0, 0, p->Size().width(), p->Size().height());
}

DataStorage::PixelPlane CaptionPlaneFromImage(const QImage& image)
{
    using namespace DataStorage;
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    PixelPlane plane(PixelFormat(kMaskRGB, -1), img.size());
    if (img.isNull())
        return plane;
    setPlaneData(plane, IRect(0, 0, img.width(), img.height()), img.constBits(), unsigned(img.bytesPerLine()),
                 PixelFormat::Bgra8());
    return plane;
}

} // namespace Zorpa::GPU
