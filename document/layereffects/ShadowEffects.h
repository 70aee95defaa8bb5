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

#include "document/LayerEffects.h"
#include "document/layereffects/EffectRecords.h"

namespace Zorpa::Document {

class DropShadow : public LayerEffect
{
    Q_OBJECT
public:
    DropShadow();
    DropShadow(const DropShadow& other);
    ~DropShadow() override;

    Scriptable* Clone() const override;
    BaseAutomationUI* CreateUI(const UIContext& context) const override;
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;

    int GetPlacement() const override { return kEffectBelow; }
    int GetEffectType() const override { return 2; }
    bool IsEqual(const LayerEffect& other) const override;
    void Scale(double factor) override;
    bool KnocksOut() const override { return m_params.knocksOut; }
    void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                    DataStorage::UpdateRegion& region) const override;
    Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const override;
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
    LayerCombiner::ptr_t GetCombiner() const override { return m_params.combiner; }

    const ShadowParams& Params() const { return m_params; }
    // The record to change; its combiner is still shared (Detach it first).
    ShadowParams& ParamsForWrite() { return m_params; }

private:
    ShadowParams m_params;
};

class InnerShadow : public LayerEffect
{
    Q_OBJECT
public:
    InnerShadow();
    InnerShadow(const InnerShadow& other);
    ~InnerShadow() override;

    Scriptable* Clone() const override;
    BaseAutomationUI* CreateUI(const UIContext& context) const override;
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;

    int GetPlacement() const override { return kEffectAbove; }
    int GetEffectType() const override { return 3; }
    bool IsEqual(const LayerEffect& other) const override;
    void Scale(double factor) override;
    void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                    DataStorage::UpdateRegion& region) const override;
    Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const override;
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
    LayerCombiner::ptr_t GetCombiner() const override { return m_params.combiner; }

    static void DefaultParams(InnerShadowParams& params) { params.SetDefaults(); }
    const InnerShadowParams& Params() const { return m_params; }
    InnerShadowParams& ParamsForWrite() { return m_params; }

private:
    InnerShadowParams m_params;
};

} // namespace Zorpa::Document
