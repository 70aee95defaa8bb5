// Drop shadow (below the layer) and inner shadow (above it, inside the
// shape): the layer's coverage moved by a distance along an angle, spread or
// choked, blurred, and for the inner shadow inverted, as the alpha of one
// colour.
//
// Settings groups "DropShadow" ("OverlayColor", "Distance", "Angle",
// "Spread", "Size", "LayerKnocks") and "InnerShadow" ("OverlayColor",
// "Distance", "Angle", "Choke", "Size"), each after "Disabled" and the
// combiner's sub-group "Combiner". A group without a combiner reads as
// Normal at opacity 1, not as the effect's default blend.
#pragma once

#include "document/layereffects/ColourEffect.h"

namespace Zorpa::Document {

class DropShadow : public ColourEffect<DropShadow, ShadowParams>
{
    Q_OBJECT
public:
    static constexpr int kKind = kEffectDropShadow;
    static constexpr int kPlacement = kEffectBelow;
    static constexpr const char* kColourKey = "OverlayColor";
    static constexpr std::array kFields{
        NumberField("Distance", &ShadowParams::distance, 0, kMaxShadowDistance, EffectUnit::kLongPixels),
        AngleField(&ShadowParams::angle),
        NumberField("Spread", &ShadowParams::spread, 0, 100),
        NumberField("Size", &ShadowParams::size, 0, kMaxEffectSize, EffectUnit::kPixels),
        FlagField("LayerKnocks", &ShadowParams::knocksOut),
    };

    bool KnocksOut() const override { return m_params.knocksOut; }
    void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                    DataStorage::UpdateRegion& region) const override;
    Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const override;
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
};

class InnerShadow : public ColourEffect<InnerShadow, InnerShadowParams>
{
    Q_OBJECT
public:
    static constexpr int kKind = kEffectInnerShadow;
    static constexpr int kPlacement = kEffectAbove;
    static constexpr const char* kColourKey = "OverlayColor";
    static constexpr std::array kFields{
        NumberField("Distance", &InnerShadowParams::distance, 0, kMaxShadowDistance, EffectUnit::kLongPixels),
        AngleField(&InnerShadowParams::angle),
        NumberField("Choke", &InnerShadowParams::choke, 0, 100),
        NumberField("Size", &InnerShadowParams::size, 0, kMaxEffectSize, EffectUnit::kPixels),
    };

    void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                    DataStorage::UpdateRegion& region) const override;
    Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const override;
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
};

} // namespace Zorpa::Document
