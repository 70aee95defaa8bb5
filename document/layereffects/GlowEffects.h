// Outer glow (below the layer, around its shape) and inner glow (above it,
// inside the shape along its edge): the layer's coverage spread or choked,
// blurred, for the inner glow inverted, and stretched by a range, as the
// alpha of one colour.
//
// Settings groups "OuterGlow" ("GlowColor", "Range", "Spread", "Size") and
// "InnerGlow" ("GlowColor", "Range", "Choke", "Size"), each after "Disabled"
// and the combiner's sub-group "Combiner". A loaded range outside 1..100
// becomes 100.
#pragma once

#include "document/layereffects/ColourEffect.h"

namespace Zorpa::Document {

class OuterGlow : public ColourEffect<OuterGlow, GlowParams>
{
    Q_OBJECT
public:
    static constexpr int kKind = kEffectOuterGlow;
    static constexpr int kPlacement = kEffectBelow;
    static constexpr const char* kColourKey = "GlowColor";
    static constexpr std::array kFields{
        NumberField("Range", &GlowParams::range, 1, 100, EffectUnit::kPercent),
        NumberField("Spread", &GlowParams::spread, 0, 100, EffectUnit::kPercent),
        NumberField("Size", &GlowParams::size, 0, kMaxEffectSize, EffectUnit::kPixels),
    };
    static void Loaded(GlowParams& p) { p.LimitRange(); }

    bool KnocksOut() const override { return true; }
    void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                    DataStorage::UpdateRegion& region) const override;
    Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const override;
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
};

// The glow record with spread read as the choke.
class InnerGlow : public ColourEffect<InnerGlow, GlowParams>
{
    Q_OBJECT
public:
    static constexpr int kKind = kEffectInnerGlow;
    static constexpr int kPlacement = kEffectAbove;
    static constexpr const char* kColourKey = "GlowColor";
    static constexpr std::array kFields{
        NumberField("Range", &GlowParams::range, 1, 100, EffectUnit::kPercent),
        NumberField("Choke", &GlowParams::spread, 0, 100),
        NumberField("Size", &GlowParams::size, 0, kMaxEffectSize, EffectUnit::kPixels),
    };
    static void Loaded(GlowParams& p) { p.LimitRange(); }

    void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                    DataStorage::UpdateRegion& region) const override;
    Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const override;
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
};

} // namespace Zorpa::Document
