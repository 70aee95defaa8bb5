// Satin (above the layer): two copies of the layer's coverage moved apart
// along an angle and blurred; their absolute difference (or its complement)
// is the alpha of one colour. The blur is the soft masks' (MaskBlur.h), so a
// piece drawn alone equals the whole to the bit.
//
// Settings group "Satin": "Disabled", the combiner's sub-group "Combiner",
// "OverlayColor", "Distance", "Angle", "Size", "Invert".
#pragma once

#include "document/LayerEffects.h"
#include "document/layereffects/EffectRecords.h"

namespace Zorpa::Document {

class Satin : public LayerEffect
{
    Q_OBJECT
public:
    Satin();
    Satin(const Satin& other);
    ~Satin() override;

    Scriptable* Clone() const override;
    BaseAutomationUI* CreateUI(const UIContext& context) const override;
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;

    int GetPlacement() const override { return kEffectAbove; }
    int GetEffectType() const override { return 4; }
    bool IsEqual(const LayerEffect& other) const override;
    void Scale(double factor) override;
    void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                    DataStorage::UpdateRegion& region) const override;
    Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const override;
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
    LayerCombiner::ptr_t GetCombiner() const override { return m_params.combiner; }

    static void DefaultParams(SatinParams& params) { params.SetDefaults(); }
    const SatinParams& Params() const { return m_params; }
    SatinParams& ParamsForWrite() { return m_params; }

private:
    SatinParams m_params;
};

// How far the satin reads around a pixel for a size: the size, or three box
// radii of the blur of sigma size / 3 where those reach further.
int SatinReach(int size);

} // namespace Zorpa::Document
