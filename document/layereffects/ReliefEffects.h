// The relief effects: the layer's coverage lit as a raised or sunken surface
// along its edge, giving a highlight and a shadow that the compositing
// blends with two blend settings. Bevel lays the band inside the edge,
// Emboss centres it on the edge, Scarf lays it outside; the three differ
// only in kind, name and defaults, and compare equal to one another when
// their records are equal.
//
// Settings group named by EffectName() ("Bevel", "Emboss", "Scarf"):
// "Disabled"; the highlight combiner's sub-group "Combiner"; the shadow
// combiner's own sub-group "Combiner" inside "Shadow"; "HighlightColor",
// "ShadowColor", "isUp", "Size", "Smooth", "Angle", "Altitude", "Depth",
// "Border", "Position", "Gradient". A group without "Shadow" (written before
// the two combiners were kept apart) gives both combiners the one
// "Combiner"; the optional integers "HighlightOpacity" and "ShadowOpacity"
// (percent) override the combiners' opacities when present.
//
// The render writes the highlight into the target's colour channels and
// alpha (13), the shadow into channels 18, 19, ... (one per colour channel
// of the model, in id order) and alpha 16.
#pragma once

#include "document/LayerEffects.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/EffectRecords.h"

namespace Zorpa::Document {

class BaseEmboss : public LayerEffect
{
    Q_OBJECT
public:
    BaseEmboss();
    BaseEmboss(const BaseEmboss& other);
    ~BaseEmboss() override;

    BaseAutomationUI* CreateUI(const UIContext& context) const override;
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;

    int GetPlacement() const override { return kEffectBoth; }
    int GetEdgePosition() const override { return m_params.position; }
    bool IsEqual(const LayerEffect& other) const override;
    void Scale(double factor) override;
    void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                    DataStorage::UpdateRegion& region) const override;
    Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const override;
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                BlendPool& pool) const override;
    LayerCombiner::ptr_t GetCombiner() const override { return m_params.highlight; }
    LayerCombiner::ptr_t GetSecondCombiner() const override { return m_params.shadow; }

    // The class's own defaults, and its name (also its settings group).
    virtual void DefaultParams(ReliefParams& params) const = 0;
    const char* EffectName() const { return FindLayerEffectKind(GetEffectType())->name; }

    // The numbers and switches after the two colours, in the order the
    // group is written; PSD files give neither the border, the position nor
    // the gradient, and the position is a list row.
    static constexpr std::array kFields{
        FlagField("isUp", &ReliefParams::isUp),
        NumberField("Size", &ReliefParams::size, 1, kMaxEffectSize, EffectUnit::kPixels),
        NumberField("Smooth", &ReliefParams::smooth, 0, kMaxEffectSmooth, EffectUnit::kPixels),
        AngleField(&ReliefParams::angle),
        NumberField("Altitude", &ReliefParams::altitude, 0, 90),
        NumberField("Depth", &ReliefParams::depth, 1, 150, EffectUnit::kPercent),
        NumberField("Border", &ReliefParams::border, 1, 99, EffectUnit::kNone, false),
        NumberField("Position", &ReliefParams::position, 0, 2, EffectUnit::kNone, false),
        NumberField("Gradient", &ReliefParams::gradient, 0, 0, EffectUnit::kNone, false), // no panel row
    };

    const ReliefParams& Params() const { return m_params; }
    ReliefParams& ParamsForWrite() { return m_params; }

protected:
    ReliefParams m_params;
};

class Emboss : public BaseEmboss
{
    Q_OBJECT
public:
    Emboss();
    Emboss(const Emboss& other) = default;
    Scriptable* Clone() const override { return new Emboss(*this); }
    int GetEffectType() const override { return kEffectEmboss; }
    void DefaultParams(ReliefParams& params) const override { params.SetEmbossDefaults(); }
};

class Bevel : public BaseEmboss
{
    Q_OBJECT
public:
    Bevel();
    Bevel(const Bevel& other) = default;
    Scriptable* Clone() const override { return new Bevel(*this); }
    int GetEffectType() const override { return kEffectBevel; }
    void DefaultParams(ReliefParams& params) const override { params.SetBevelDefaults(); }
};

class Scarf : public BaseEmboss
{
    Q_OBJECT
public:
    Scarf();
    Scarf(const Scarf& other) = default;
    Scriptable* Clone() const override { return new Scarf(*this); }
    int GetEffectType() const override { return kEffectScarf; }
    void DefaultParams(ReliefParams& params) const override { params.SetScarfDefaults(); }
};

// The relief drawn over region into both parts of target; rect is grown by
// the reach and clipped to the alpha's channel.
void RenderRelief(const ReliefParams& scaled, const DataStorage::UpdateRegion& region,
                  const DataStorage::DataChannel& alpha, DataStorage::PixelPlane& target,
                  Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop, BlendPool& pool);
// What one pixel of the relief depends on around it, for a scaled record.
int ReliefReach(const ReliefParams& scaled);

} // namespace Zorpa::Document
