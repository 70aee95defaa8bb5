/*
 * Holds the record shared by the three relief effects and connects it to settings, area
 * calculation and rendering. Constructors seed the record with a kind's defaults, and loading then
 * replaces its values from the settings group. The area methods and the render each take a scaled
 * copy through Effective(), so the margins they use match the pixels the kernel reads.
 */
#include "document/layereffects/ReliefEffects.h"

#include "datastorage/UpdateRegion.h"
#include "document/layereffects/EffectRender.h"
#include "document/layereffects/EffectSettings.h"

namespace Zorpa::Document {

using namespace EffectRender;
namespace ES = EffectSettings;

BaseEmboss::BaseEmboss() { m_params.SetEmbossDefaults(); }

BaseEmboss::BaseEmboss(const BaseEmboss& other) : LayerEffect(other), m_params(other.m_params) {}

BaseEmboss::~BaseEmboss() = default;

Emboss::Emboss() = default;

// The base constructor has already set the emboss defaults; it cannot reach DefaultParams(), which
// is still pure virtual at that point, so each other kind overwrites them here.
Bevel::Bevel() { m_params.SetBevelDefaults(); }

Scarf::Scarf() { m_params.SetScarfDefaults(); }

BaseAutomationUI* BaseEmboss::CreateUI(const UIContext& context) const { return MakeEffectPanel(*this, context); }

// The shadow combiner keeps its keys in a sub-group of its own, so that
// both parts' modes and opacities come back.
void BaseEmboss::SaveParams(SettingsGroupRW& parent) const
{
    SettingsGroupRW g(parent, QString::fromLatin1(EffectName()));
    LayerEffect::SaveParams(g);
    ES::SaveCombiner(g, m_params.highlight);
    {
        SettingsGroupRW sh(g, QStringLiteral("Shadow"));
        ES::SaveCombiner(sh, m_params.shadow);
    }
    ES::SaveColour(g, "HighlightColor", m_params.highlightColour);
    ES::SaveColour(g, "ShadowColor", m_params.shadowColour);
    ES::SaveFields(g, m_params, kFields);
}

void BaseEmboss::LoadParams(const SettingsGroupRO& parent)
{
    SettingsGroupRO g(parent, QString::fromLatin1(EffectName()));
    LayerEffect::LoadParams(g);
    ES::LoadCombiner(g, m_params.highlight);
    const SettingsGroupRO sh(g, QStringLiteral("Shadow"));
    ES::LoadCombiner(sh.allKeys().isEmpty() ? g : sh, m_params.shadow);
    ReliefParams d;
    DefaultParams(d);
    ES::LoadColour(g, "HighlightColor", d.highlightColour, m_params.highlightColour);
    ES::LoadColour(g, "ShadowColor", d.shadowColour, m_params.shadowColour);
    // Runs after the combiners are loaded so that the override wins; a stored 75 becomes 0.75.
    // Detach() comes first because GetCombiner() hands out this same pointer.
    if (g.contains(QStringLiteral("HighlightOpacity"))) {
        m_params.highlight.Detach();
        m_params.highlight->SetOpacity(float(ES::ReadInt(g, "HighlightOpacity", 100)) / 100.0f);
    }
    if (g.contains(QStringLiteral("ShadowOpacity"))) {
        m_params.shadow.Detach();
        m_params.shadow->SetOpacity(float(ES::ReadInt(g, "ShadowOpacity", 100)) / 100.0f);
    }
    ES::LoadFields(g, d, m_params, kFields);
}

bool BaseEmboss::IsEqual(const LayerEffect& other) const
{
    // Another family of effect fails the cast and compares unequal. State held by LayerEffect
    // itself is not compared.
    const auto* o = qobject_cast<const BaseEmboss*>(&other);
    return o && m_params.IsEqual(o->m_params);
}

void BaseEmboss::Scale(double factor) { m_params.Scale(factor); }

void BaseEmboss::CalcBounds(const Rect& clip, uint32_t channelMask, DataStorage::UpdateRegion& region) const
{
    // Growth precedes clipping, so the result stays within clip: with a reach of 12, columns 100
    // to 200 become 88 to 212.
    RectList l = Grown(region.AllRects(), ReliefReach(m_params.Effective(1.0)));
    l.Intersect(clip);
    region.AddList(channelMask, l);
}

Rect BaseEmboss::GetSourceRect(const Rect& rect, double zoom) const
{
    // Growing an empty rectangle would make it non-empty: 10 to 10 with m = 5 would become 5 to
    // 15.
    if (rect.IsEmpty())
        return rect;
    const int m = ReliefReach(m_params.Effective(zoom));
    return Rect(rect.x1 - m, rect.y1 - m, rect.x2 + m, rect.y2 + m);
}

void BaseEmboss::Render(const DataStorage::UpdateRegion& region, const DataChannel& alpha, double zoom,
                        PixelPlane& target, Rect& rect, const std::atomic<int>* stop, BlendPool& pool) const
{
    if (rect.IsEmpty())
        return;
    // Checked before the call because RenderRelief() enlarges rect before it looks at the sample
    // type.
    const int type = alpha.type();
    if (type != DataStorage::kChannelU8 && type != DataStorage::kChannelU16 && type != DataStorage::kChannelFloat)
        return;
    RenderRelief(m_params.Effective(zoom), region, alpha, target, rect, stop, pool);
}

} // namespace Zorpa::Document
