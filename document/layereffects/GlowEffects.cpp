#include "document/layereffects/GlowEffects.h"

#include "datastorage/UpdateRegion.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/EffectRender.h"
#include "document/layereffects/EffectSettings.h"
#include "document/layereffects/ShadowMask.h"

namespace Zorpa::Document {

using namespace EffectRender;
namespace ES = EffectSettings;

namespace {

void SaveGlow(SettingsGroupRW& parent, const QString& name, const LayerEffect& effect, const GlowParams& p,
              const char* spreadKey)
{
    SettingsGroupRW g(parent, name);
    effect.LayerEffect::SaveParams(g);
    ES::SaveCombiner(g, p.combiner);
    ES::SaveColour(g, "GlowColor", p.colour);
    g.setValue(QStringLiteral("Range"), p.range);
    g.setValue(QString::fromLatin1(spreadKey), p.spread);
    g.setValue(QStringLiteral("Size"), p.size);
}

void LoadGlow(const SettingsGroupRO& parent, const QString& name, LayerEffect& effect, GlowParams& p,
              const char* spreadKey)
{
    SettingsGroupRO g(parent, name);
    effect.LayerEffect::LoadParams(g);
    ES::LoadCombiner(g, p.combiner);
    GlowParams d;
    d.SetDefaults();
    ES::LoadColour(g, "GlowColor", d.colour, p.colour);
    p.range = ES::ReadInt(g, "Range", d.range);
    p.spread = ES::ReadInt(g, spreadKey, d.spread);
    p.size = ES::ReadInt(g, "Size", d.size);
    if (p.range < 1 || p.range > 100)
        p.range = 100;
}

RectList Reached(const DataStorage::UpdateRegion& region, const Rect& clip, int reach)
{
    RectList l = Grown(region.AllRects(), reach);
    l.Intersect(clip);
    return l;
}

Rect GrownRect(const Rect& q, int n) { return q.IsEmpty() ? q : Rect(q.x1 - n, q.y1 - n, q.x2 + n, q.y2 + n); }

} // namespace

// ---- OuterGlow --------------------------------------------------------------

OuterGlow::OuterGlow() { m_params.SetDefaults(); }

OuterGlow::OuterGlow(const OuterGlow& other) : LayerEffect(other), m_params(other.m_params) {}

OuterGlow::~OuterGlow() = default;

Scriptable* OuterGlow::Clone() const { return new OuterGlow(*this); }

BaseAutomationUI* OuterGlow::CreateUI(const UIContext& context) const { return MakeEffectPanel(*this, context); }

void OuterGlow::SaveParams(SettingsGroupRW& group) const
{
    SaveGlow(group, QStringLiteral("OuterGlow"), *this, m_params, "Spread");
}

void OuterGlow::LoadParams(const SettingsGroupRO& group)
{
    LoadGlow(group, QStringLiteral("OuterGlow"), *this, m_params, "Spread");
}

bool OuterGlow::IsEqual(const LayerEffect& other) const
{
    const auto* o = qobject_cast<const OuterGlow*>(&other);
    return o && m_params.IsEqual(o->m_params);
}

void OuterGlow::Scale(double factor) { m_params.Scale(factor); }

void OuterGlow::CalcBounds(const Rect& clip, uint32_t channelMask, DataStorage::UpdateRegion& region) const
{
    const GlowParams p = m_params.Effective(1.0);
    region.AddList(channelMask, Reached(region, clip, SoftMaskReach(p.size, p.spread)));
}

Rect OuterGlow::GetSourceRect(const Rect& rect, double zoom) const
{
    const GlowParams p = m_params.Effective(zoom);
    return GrownRect(rect, SoftMaskReach(p.size, p.spread));
}

void OuterGlow::Render(const DataStorage::UpdateRegion& region, const DataChannel& alpha, double zoom,
                       PixelPlane& target, Rect& rect, const std::atomic<int>* stop, BlendPool& pool) const
{
    if (rect.IsEmpty())
        return;
    const GlowParams p = m_params.Effective(zoom);
    const int reach = SoftMaskReach(p.size, p.spread);
    rect = GrownRect(rect, reach);
    rect.Intersect(alpha.bounds());
    if (region.Mask() == 0 || rect.IsEmpty())
        return;
    const RectList L = Clipped(Clipped(region.AllRects(), rect), target.Bounds());
    if (L.IsEmpty())
        return;
    const RectList S = Grown(L, reach);
    const Rect B = S.BoundingRect();
    DataChannel& w = LoadCoverage(pool, alpha, S, B);
    if (Stopped(stop))
        return;
    const RectList H = Moved(L, -B.x1, -B.y1);
    if (!ShadowMask(p.size, p.spread, 0, H, w, stop))
        return;
    StretchRange(w, H, p.range);
    if (Stopped(stop))
        return;
    FillColour(target, p.colour, region.Mask(), L);
    if (Stopped(stop))
        return;
    CopyToAlpha(target, w, H, B.x1, B.y1);
}

// ---- InnerGlow --------------------------------------------------------------

InnerGlow::InnerGlow() { m_params.SetDefaults(); }

InnerGlow::InnerGlow(const InnerGlow& other) : LayerEffect(other), m_params(other.m_params) {}

InnerGlow::~InnerGlow() = default;

Scriptable* InnerGlow::Clone() const { return new InnerGlow(*this); }

BaseAutomationUI* InnerGlow::CreateUI(const UIContext& context) const { return MakeEffectPanel(*this, context); }

void InnerGlow::SaveParams(SettingsGroupRW& group) const
{
    SaveGlow(group, QStringLiteral("InnerGlow"), *this, m_params, "Choke");
}

void InnerGlow::LoadParams(const SettingsGroupRO& group)
{
    LoadGlow(group, QStringLiteral("InnerGlow"), *this, m_params, "Choke");
}

bool InnerGlow::IsEqual(const LayerEffect& other) const
{
    const auto* o = qobject_cast<const InnerGlow*>(&other);
    return o && m_params.IsEqual(o->m_params);
}

void InnerGlow::Scale(double factor) { m_params.Scale(factor); }

void InnerGlow::CalcBounds(const Rect& clip, uint32_t channelMask, DataStorage::UpdateRegion& region) const
{
    const GlowParams p = m_params.Effective(1.0);
    region.AddList(channelMask & DataStorage::kColorChannelsMask,
                   Reached(region, clip, SoftMaskReach(p.size, p.spread)));
}

Rect InnerGlow::GetSourceRect(const Rect& rect, double zoom) const
{
    const GlowParams p = m_params.Effective(zoom);
    return GrownRect(rect, SoftMaskReach(p.size, p.spread));
}

void InnerGlow::Render(const DataStorage::UpdateRegion& region, const DataChannel& alpha, double zoom,
                       PixelPlane& target, Rect& rect, const std::atomic<int>* stop, BlendPool& pool) const
{
    if (rect.IsEmpty())
        return;
    const GlowParams p = m_params.Effective(zoom);
    const RectList L = Clipped(Clipped(region.AllRects(), rect), target.Bounds());
    if (L.IsEmpty())
        return;
    const int reach = SoftMaskReach(p.size, p.spread);
    const RectList S = Grown(L, reach);
    const Rect B = S.BoundingRect();
    DataChannel& w = LoadCoverage(pool, alpha, S, B);
    if (Stopped(stop))
        return;
    const RectList H = Moved(L, -B.x1, -B.y1);
    ShadowMask(p.size, 0, p.spread, H, w, stop);
    Invert(w, H);
    if (Stopped(stop))
        return;
    StretchRange(w, H, p.range);
    if (Stopped(stop))
        return;
    FillColour(target, p.colour, region.Mask(), L);
    if (Stopped(stop))
        return;
    CopyToAlpha(target, w, H, B.x1, B.y1);
}

} // namespace Zorpa::Document
