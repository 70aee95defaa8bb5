// Colour overlay (above the layer): the layer's changed area filled with one
// colour, which the compositing lays over the layer inside its coverage. It
// reaches nothing beyond the layer and does not scale.
//
// Settings group "ColorOverlay": "Disabled", the combiner's sub-group
// "Combiner", "OverlayColor".
#pragma once

#include "document/layereffects/ColourEffect.h"

namespace Zorpa::Document {

class ColorOverlay : public ColourEffect<ColorOverlay, OverlayParams>
{
    Q_OBJECT
public:
    static constexpr int kKind = kEffectColorOverlay;
    static constexpr int kPlacement = kEffectAbove;
    static constexpr const char* kColourKey = "OverlayColor";
    // Nothing but the blend and the colour.
    static constexpr std::array<EffectField<OverlayParams>, 0> kFields{};

    // Every channel the region selects, alpha included, gets its value of the
    // colour (the colour's alpha in 13) over the region within rect.
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
};

} // namespace Zorpa::Document
