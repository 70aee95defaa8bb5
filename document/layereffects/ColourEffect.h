// What the seven one-colour layer effects (drop and inner shadow, outer and
// inner glow, satin, colour overlay, colour stroke) share: one record with a
// combiner and a colour, kept as the effect's parameters, copied with it,
// compared, scaled, and saved and loaded in the settings group named by the
// kind table (EffectKinds.h).
//
// A class E derives from ColourEffect<E, P> and declares:
//   kKind       its LayerEffectKind;
//   kPlacement  below, above or both (LayerEffects.h);
//   kColourKey  the settings key of its colour;
//   kFields     its numbers and switches in the order the group is written
//               (EffectField, EffectRecords.h);
// and may declare a static Loaded(P&) that corrects a record just loaded.
// The record type P gives SetDefaults, IsEqual and Scale.
//
// Trap: E's Q_OBJECT is what makes qobject_cast<E*> work; this template adds
// no meta-object of its own, so qobject_cast to it is not possible.
#pragma once

#include "document/LayerEffects.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/EffectRecords.h"
#include "document/layereffects/EffectSettings.h"

namespace Zorpa::Document {

template <class E, class P>
class ColourEffect : public LayerEffect
{
public:
    using Record = P;

    ColourEffect() { m_params.SetDefaults(); }
    ColourEffect(const ColourEffect& other) : LayerEffect(other), m_params(other.m_params) {}

    Scriptable* Clone() const override { return new E(static_cast<const E&>(*this)); }
    BaseAutomationUI* CreateUI(const UIContext& context) const override { return MakeEffectPanel(*this, context); }

    void SaveParams(SettingsGroupRW& parent) const override
    {
        SettingsGroupRW g(parent, GroupName());
        LayerEffect::SaveParams(g);
        EffectSettings::SaveCombiner(g, m_params.combiner);
        EffectSettings::SaveColour(g, E::kColourKey, m_params.colour);
        EffectSettings::SaveFields(g, m_params, E::kFields);
    }

    void LoadParams(const SettingsGroupRO& parent) override
    {
        SettingsGroupRO g(parent, GroupName());
        LayerEffect::LoadParams(g);
        EffectSettings::LoadCombiner(g, m_params.combiner);
        P d;
        d.SetDefaults();
        EffectSettings::LoadColour(g, E::kColourKey, d.colour, m_params.colour);
        EffectSettings::LoadFields(g, d, m_params, E::kFields);
        E::Loaded(m_params);
    }

    int GetPlacement() const override { return E::kPlacement; }
    int GetEffectType() const override { return E::kKind; }
    bool IsEqual(const LayerEffect& other) const override
    {
        const auto* o = qobject_cast<const E*>(&other);
        return o && m_params.IsEqual(o->m_params);
    }
    void Scale(double factor) override { m_params.Scale(factor); }
    LayerCombiner::ptr_t GetCombiner() const override { return m_params.combiner; }

    const P& Params() const { return m_params; }
    // The record to change; its combiner is still shared (Detach it first).
    P& ParamsForWrite() { return m_params; }

    static void Loaded(P&) {}

protected:
    static QString GroupName() { return QString::fromLatin1(FindLayerEffectKind(E::kKind)->name); }

    P m_params;
};

} // namespace Zorpa::Document
