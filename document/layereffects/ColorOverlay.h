// Colour overlay (above the layer): the layer's changed area filled with one
// colour, which the compositing lays over the layer inside its coverage. It
// reaches nothing beyond the layer and does not scale.
//
// Settings group "ColorOverlay": "Disabled", the combiner's sub-group
// "Combiner", "OverlayColor".
#pragma once

#include "document/LayerEffects.h"
#include "document/layereffects/EffectRecords.h"

namespace Zorpa::Document {

class ColorOverlay : public LayerEffect
{
    Q_OBJECT
public:
    ColorOverlay();
    ColorOverlay(const ColorOverlay& other);
    ~ColorOverlay() override;

    Scriptable* Clone() const override;
    BaseAutomationUI* CreateUI(const UIContext& context) const override;
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;

    int GetPlacement() const override { return kEffectAbove; }
    int GetEffectType() const override { return 1; }
    bool IsEqual(const LayerEffect& other) const override;
    // Every channel the region selects, alpha included, gets its value of the
    // colour (the colour's alpha in 13) over the region within rect.
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
    LayerCombiner::ptr_t GetCombiner() const override { return m_params.combiner; }

    const OverlayParams& Params() const { return m_params; }
    OverlayParams& ParamsForWrite() { return m_params; }

private:
    OverlayParams m_params;
};

} // namespace Zorpa::Document
