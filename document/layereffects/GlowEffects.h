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

#include "document/LayerEffects.h"
#include "document/layereffects/EffectRecords.h"

namespace Zorpa::Document {

class OuterGlow : public LayerEffect
{
    Q_OBJECT
public:
    OuterGlow();
    OuterGlow(const OuterGlow& other);
    ~OuterGlow() override;

    Scriptable* Clone() const override;
    BaseAutomationUI* CreateUI(const UIContext& context) const override;
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;

    int GetPlacement() const override { return kEffectBelow; }
    int GetEffectType() const override { return 5; }
    bool IsEqual(const LayerEffect& other) const override;
    void Scale(double factor) override;
    bool KnocksOut() const override { return true; }
    void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                    DataStorage::UpdateRegion& region) const override;
    Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const override;
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
    LayerCombiner::ptr_t GetCombiner() const override { return m_params.combiner; }

    const GlowParams& Params() const { return m_params; }
    GlowParams& ParamsForWrite() { return m_params; }

private:
    GlowParams m_params;
};

// The glow record with spread read as the choke.
class InnerGlow : public LayerEffect
{
    Q_OBJECT
public:
    InnerGlow();
    InnerGlow(const InnerGlow& other);
    ~InnerGlow() override;

    Scriptable* Clone() const override;
    BaseAutomationUI* CreateUI(const UIContext& context) const override;
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;

    int GetPlacement() const override { return kEffectAbove; }
    int GetEffectType() const override { return 6; }
    bool IsEqual(const LayerEffect& other) const override;
    void Scale(double factor) override;
    void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                    DataStorage::UpdateRegion& region) const override;
    Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const override;
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
    LayerCombiner::ptr_t GetCombiner() const override { return m_params.combiner; }

    const GlowParams& Params() const { return m_params; }
    GlowParams& ParamsForWrite() { return m_params; }

private:
    GlowParams m_params;
};

} // namespace Zorpa::Document
