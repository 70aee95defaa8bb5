// Colour stroke (above the layer): a band of one colour along the edge of
// the layer's shape, inside it, centred on it or outside it, measured as the
// Euclidean distance to a sub-pixel estimate of the edge, with a one-pixel
// anti-aliased rim and optional softening. Its edge position decides in which
// compositing passes it is drawn (a centred stroke in two).
//
// Settings group "ColorStroke": "Disabled", the combiner's sub-group
// "Combiner", "OverlayColor", "Size", "Smooth", "Position".
#pragma once

#include "document/LayerEffects.h"
#include "document/layereffects/EffectRecords.h"

namespace Zorpa::Document {

class ColorStroke : public LayerEffect
{
    Q_OBJECT
public:
    ColorStroke();
    ColorStroke(const ColorStroke& other);
    ~ColorStroke() override;

    Scriptable* Clone() const override;
    BaseAutomationUI* CreateUI(const UIContext& context) const override;
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;

    int GetPlacement() const override { return kEffectAbove; }
    int GetEffectType() const override { return 7; }
    int GetEdgePosition() const override { return m_params.position; }
    bool IsEqual(const LayerEffect& other) const override;
    void Scale(double factor) override;
    void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                    DataStorage::UpdateRegion& region) const override;
    Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const override;
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
    LayerCombiner::ptr_t GetCombiner() const override { return m_params.combiner; }

    const StrokeParams& Params() const { return m_params; }
    StrokeParams& ParamsForWrite() { return m_params; }

private:
    StrokeParams m_params;
};

// The stroke's radii for a record already scaled to its level.
struct StrokeGeometry
{
    float s = 0;    // band width from the edge (half the size when centred)
    float R = 0;    // s + 0.5: the outer end of the rim
    int rad = 0;    // round(R) + 1: how far distances are spread from an edge
    int blur = 0;   // how far the softening reads (0 without)
    int margin = 0; // rad + 1 + blur: what one pixel of the result depends on
};
StrokeGeometry StrokeGeometryOf(const StrokeParams& scaled);

// The stroke drawn over region (within rect and the alpha's channel) into
// target; rect is grown by the margin and clipped to the channel.
void RenderStroke(const StrokeParams& scaled, const DataStorage::UpdateRegion& region,
                  const DataStorage::DataChannel& alpha, DataStorage::PixelPlane& target,
                  Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop, BlendPool& pool);

} // namespace Zorpa::Document
