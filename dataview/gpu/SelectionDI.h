// The selection draw item: the outline of a selection held in a data
// pyramid, drawn as marching ants. The outline is traced once per selection
// content (threshold 127), placed in the view in at most 50 batches, and put
// into every frame's repaint region so that the ants keep moving.
#pragma once

#include "core/ProjectiveMatrix.h"
#include "datastorage/MaskOutline.h"
#include "dataview/gpu/DrawItem.h"

#include <vector>

namespace Zorpa::DataStorage {
class DataChannel;
class PixelPlane;
} // namespace Zorpa::DataStorage

namespace Zorpa::GPU {

class cSelectionOutline
{
public:
    struct Batch
    {
        int state = 0; // bit 0 has points, bit 1 drawn
        IRect bounds;  // viewport pixels
        std::vector<float> listPoints;
        std::vector<float> stripPoints;
    };
    struct Contour
    {
        int first;
        int count;
        IRect bounds; // image pixels
    };

    // The channel traced from a pyramid (its current level) or plane: gray,
    // else the only channel, else with fewer than two extra channels the
    // lowest channel, else the lowest extra channel.
    bool RebuildFromPyramid(DataStorage::DataPyramid* pyramid);
    bool RebuildFromPlane(const DataStorage::PixelPlane& plane);
    bool Rebuild(const DataStorage::DataChannel* channel);
    void Invalidate();
    // Places the outline for the visible image rectangle and the image-to-
    // viewport matrix; keeps the batches when nothing moved.
    void BuildBatches(const IRect& visible, const ProjectiveMatrix& matrix);
    bool CollectDirty(RectList& region, const IRect& clip);
    bool FlushDirty(RectList& region, const IRect& clip);
    DRect GetBounds() const;

    std::vector<Batch>& Batches() { return batches_; }
    bool NeedsRebuild() const { return needsRebuild_; }
    bool Coarse() const { return coarse_; }
    int ContourCount() const { return int(index_.size()); }

    // Channel choice of a mask of present channel ids (tests).
    static int ChooseChannel(uint32_t present);

private:
    void resetBatches();
    void buildIndex(const std::vector<DataStorage::OutlinePoint>& points);

    bool needsRebuild_ = true;
    IRect keyVisible_;
    double keyScale_[2] = {-1, -1};
    int keyTranslation_[2] = {0, 0};
    std::vector<Contour> index_;
    std::vector<Batch> batches_;
    RectList dirty_;
    bool coarse_ = false;
    int fullCount_ = 0;
    int coarseCount_ = 0;
    std::vector<DataStorage::OutlinePoint> points_;
    std::vector<DataStorage::OutlinePoint> simplified_;
};

class SelectionDI : public DrawItemWO
{
public:
    SelectionDI(ViewportContext* viewport, DataStorage::DataPyramid* source, DPointT offset = DPointT());
    ~SelectionDI() override;

    bool Prepare(ViewportContext* viewport, RectList& region, const IRect& bounds, bool tick,
                 int* repaintRequests) override;
    bool HasContentIn(const RectList& region) const override;
    void Paint(ViewportContext* viewport, const RectList& region) override;
    bool HasTextures() const override { return false; }
    void ReleaseTextures() override {}

    DataStorage::DataPyramid* GetSource() const override { return source_; }
    DPointT GetOffset() const override { return offset_; }
    void SetOffset(const DPointT& offset) override { offset_ = offset; }
    int GetLayer() const override { return 8; }
    void SetLayer(int) override {}
    float GetOpacity() const override { return 1.0f; }
    void SetOpacity(float) override {}
    bool IsVisible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    int GetChannelMask() const override { return channelMask_; }
    void SetChannelMask(int mask) override { channelMask_ = mask; }
    bool IsReady() const override { return true; }
    void SourceRecreated(int) override { outline_.Invalidate(); }
    void SourceUpdated(int) override { outline_.Invalidate(); }

    // Image pixels; empty while the outline is to be traced.
    DRect GetBounds() const { return outline_.GetBounds(); }
    cSelectionOutline& Outline() { return outline_; }

private:
    DataStorage::DataPyramid* source_;
    int channelMask_ = 0;
    DPointT offset_;
    bool visible_ = true;
    bool pending_ = true;
    cSelectionOutline outline_;
};

} // namespace Zorpa::GPU
