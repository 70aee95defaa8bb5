// Colour stroke (above the layer): a band of one colour along the edge of
// the layer's shape, inside it, centred on it or outside it, measured as the
// Euclidean distance to a sub-pixel estimate of the edge, with a one-pixel
// anti-aliased rim and optional softening. Its edge position decides in which
// compositing passes it is drawn (a centred stroke in two).
//
// Settings group "ColorStroke": "Disabled", the combiner's sub-group
// "Combiner", "OverlayColor", "Size", "Smooth", "Position".
#pragma once

#include "document/layereffects/ColourEffect.h"

namespace Zorpa::Document {

class ColorStroke : public ColourEffect<ColorStroke, StrokeParams>
{
    Q_OBJECT
public:
    static constexpr int kKind = kEffectColorStroke;
    static constexpr int kPlacement = kEffectAbove;
    static constexpr const char* kColourKey = "OverlayColor";
    // PSD files give no smoothing.
    static constexpr std::array kFields{
        NumberField("Size", &StrokeParams::size, 1, kMaxEffectSize, EffectUnit::kPixels),
        NumberField("Smooth", &StrokeParams::smooth, 0, kMaxEffectSmooth, EffectUnit::kPixels, false),
        NumberField("Position", &StrokeParams::position, 0, 2),
    };

    int GetEdgePosition() const override { return m_params.position; }
    void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                    DataStorage::UpdateRegion& region) const override;
    Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const override;
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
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
