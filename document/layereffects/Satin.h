// Satin (above the layer): two copies of the layer's coverage moved apart
// along an angle and blurred; their absolute difference (or its complement)
// is the alpha of one colour. The blur is the soft masks' (MaskBlur.h), so a
// piece drawn alone equals the whole to the bit.
//
// Settings group "Satin": "Disabled", the combiner's sub-group "Combiner",
// "OverlayColor", "Distance", "Angle", "Size", "Invert".
#pragma once

#include "document/layereffects/ColourEffect.h"

namespace Zorpa::Document {

class Satin : public ColourEffect<Satin, SatinParams>
{
    Q_OBJECT
public:
    static constexpr int kKind = kEffectSatin;
    static constexpr int kPlacement = kEffectAbove;
    static constexpr const char* kColourKey = "OverlayColor";
    static constexpr std::array kFields{
        NumberField("Distance", &SatinParams::distance, 0, kMaxSatinDistance, EffectUnit::kPixels),
        AngleField(&SatinParams::angle),
        NumberField("Size", &SatinParams::size, 0, kMaxEffectSize, EffectUnit::kPixels),
        FlagField("Invert", &SatinParams::invert),
    };

    void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                    DataStorage::UpdateRegion& region) const override;
    Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const override;
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
};

int SatinReach(int size);

} // namespace Zorpa::Document
