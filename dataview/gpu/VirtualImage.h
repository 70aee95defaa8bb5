// The image draw item: a data pyramid drawn as textured 128 x 128 tiles of
// the pyramid level that the view's zoom picks, in the image draw mode of
// its layer (0 is the base image over the transparency checkerboard).
#pragma once

#include "dataview/gpu/DrawItem.h"
#include "dataview/gpu/TextureGrid.h"

namespace Zorpa::GPU {

class VirtualImage : public DrawItemWO
{
public:
    VirtualImage(ViewportContext* viewport, DataStorage::DataPyramid* source, DPointT offset = DPointT(), int layer = 0,
                 float opacity = 1.0f);
    ~VirtualImage() override;

    bool Prepare(ViewportContext* viewport, RectList& region, const IRect& bounds, bool tick,
                 int* repaintRequests) override;
    bool HasContentIn(const RectList& region) const override;
    void Paint(ViewportContext* viewport, const RectList& region) override;
    bool HasTextures() const override { return grid_.HasTextures(); }
    void ReleaseTextures() override { grid_.ReleaseTextures(); }

    DataStorage::DataPyramid* GetSource() const override { return source_; }
    DPointT GetOffset() const override { return offset_; }
    void SetOffset(const DPointT& offset) override;
    int GetLayer() const override { return layer_; }
    void SetLayer(int layer) override;
    float GetOpacity() const override { return opacity_; }
    void SetOpacity(float opacity) override { opacity_ = opacity; }
    bool IsVisible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    int GetChannelMask() const override { return channelMask_; }
    void SetChannelMask(int mask) override;
    bool IsReady() const override { return grid_.IsReady(); }
    void SourceRecreated(int transaction) override { grid_.Invalidate(transaction); }
    void SourceUpdated(int transaction) override { grid_.OnSourceUpdated(transaction); }

    // What the last Prepare chose (tests, probes).
    int LastLevel() const { return lastLevel_; }
    double LastLeftOverZoom() const { return lastLeftOver_; }
    bool LastMinLinear() const { return lastMinLinear_; }
    bool LastMagLinear() const { return lastMagLinear_; }
    IRect DrawnRect() const { return drawn_; }
    cTextureGrid& Grid() { return grid_; }

private:
    void checkOffset();

    DataStorage::DataPyramid* source_;
    int channelMask_ = 0;
    DPointT offset_;
    int layer_;
    float opacity_;
    cTextureGrid grid_;
    bool visible_ = true;
    IRect drawn_;
    int lastLevel_ = -1;
    double lastLeftOver_ = 0.0;
    bool lastMinLinear_ = false;
    bool lastMagLinear_ = false;
};

// The bounding box of a rectangle mapped by the matrix, left and top rounded
// down, right and bottom up, at least one pixel each way.
IRect MapRectToPixels(const ProjectiveMatrix& m, const Detail::RectT<double>& r);

} // namespace Zorpa::GPU
