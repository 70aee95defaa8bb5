// The two basic layer kinds: groups, which hold an ordered list of child
// layers and answer the tree look-ups, and raster layers, which hold one
// shared copy-on-write pixel plane whose alpha channel is their content.
#pragma once

#include "document/Layer.h"

#include <vector>

namespace Zorpa::Document {

class LayerGroup : public Layer
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<LayerGroup>;

    LayerGroup();
    // Base copy and a new child vector holding the same (shared) layers.
    LayerGroup(const LayerGroup& other);
    ~LayerGroup() override;

    Scriptable* Clone() const override;
    int LayerType() const override { return 0; }
    void ContentFlags(uint32_t& flags) const override { flags = 0; }
    // Visible, blends, and at least one child does.
    bool IsEffectivelyVisible() const override;
    // A group has no content of its own: empty bounds, clean.
    void UpdateBounds(const IntRect* hint) override;
    // Look-up by id below this group; 0 never matches (the root's own id).
    const Layer::ptr_t& FindLayer(uint32_t id) const override;
    // The same walk, detaching every group between this one and the layer.
    // Groups that do not contain the layer stay shared; the returned holder
    // itself is not detached.
    Layer::ptr_t& FindLayerForWrite(uint32_t id) override;
    void Accept(LayerVisitor& visitor) override;

    // Inserts at index 0 when siblingId is 0 or unknown, else at the
    // sibling's index, one further with mode 2.
    void InsertChild(const Layer::ptr_t& layer, uint32_t siblingId, int mode);

    const std::vector<Layer::ptr_t>& Children() const { return m_children; }
    std::vector<Layer::ptr_t>& ChildrenForWrite() { return m_children; }

private:
    std::vector<Layer::ptr_t> m_children;
};

class RasterLayer : public Layer
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<RasterLayer>;
    using PlaneHolder = SharedPtr<DataStorage::PixelPlane>;

    RasterLayer();
    // Base copy; the pixel data is shared.
    RasterLayer(const RasterLayer& other);
    ~RasterLayer() override;

    Scriptable* Clone() const override;
    int LayerType() const override { return 1; }
    void ContentFlags(uint32_t& flags) const override { flags = 0xB; }
    void Translate(double dx, double dy) override;
    // Resamples through the transform; a cancelled or failed resampling
    // leaves data and position as they were. source must be a raster layer.
    void Transform(const Layer& source, const XFormUtils::Transform& transform, const QSize& targetSize,
                   BlendPool& pool, int flags, DataStorage::ProgressData* progress) override;
    void UpdateBounds(const IntRect* hint) override;
    const DataStorage::PixelPlane& PixelData() const override;
    // Base validation, then the pixel data gets the document's profile (on a
    // private plane), is converted to the document's format and refitted to
    // cover the document on the 64-pixel grid.
    void Validate(const DocumentData& doc, int flags) override;
    // Multiplies the alpha by the layer mask (the mask stays).
    void ApplyMask() override;
    void Accept(LayerVisitor& visitor) override;

    // Marks the layer moved; a plane without area is dropped.
    void SetData(const PlaneHolder& plane);
    // Marks the layer moved and hands out the holder: Detach() it before
    // writing into the plane.
    PlaneHolder& DataForWrite();
    const PlaneHolder& Data() const { return m_data; }

protected:
    // Refit and conversion of the pixel data (also used by smart objects).
    // force: make the new plane even when neither refit nor format differ.
    void RefitData(const DocumentData& doc, bool fit, bool force, bool compareFormat);

    PlaneHolder m_data;
};

} // namespace Zorpa::Document
