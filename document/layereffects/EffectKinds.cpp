/*
 * Ties each effect kind to its name and maker in one constant table, and holds the installed panel
 * maker in a process-wide pointer. Creation goes through the lookup by kind, so an id without a
 * row ends as a null effect.
 */
#include "document/layereffects/EffectKinds.h"

#include "document/layereffects/ColorOverlay.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/GlowEffects.h"
#include "document/layereffects/ReliefEffects.h"
#include "document/layereffects/Satin.h"
#include "document/layereffects/ShadowEffects.h"

#include <atomic>

namespace Zorpa::Document {

namespace {

// Gives every class a maker of the same function type, which the table can store.
template <class E>
LayerEffect* Make()
{
    return new E;
}

// Row i must hold kind i, because the lookup by kind indexes by position.
const LayerEffectKindInfo kKinds[kLayerEffectKindCount] = {
    {kEffectEmboss, "Emboss", &Make<Emboss>},
    {kEffectColorOverlay, "ColorOverlay", &Make<ColorOverlay>},
    {kEffectDropShadow, "DropShadow", &Make<DropShadow>},
    {kEffectInnerShadow, "InnerShadow", &Make<InnerShadow>},
    {kEffectSatin, "Satin", &Make<Satin>},
    {kEffectOuterGlow, "OuterGlow", &Make<OuterGlow>},
    {kEffectInnerGlow, "InnerGlow", &Make<InnerGlow>},
    {kEffectColorStroke, "ColorStroke", &Make<ColorStroke>},
    {kEffectBevel, "Bevel", &Make<Bevel>},
    {kEffectScarf, "Scarf", &Make<Scarf>},
};

// Atomic, so installing and reading the maker need no lock.
std::atomic<EffectPanelFactory> g_panels{nullptr};

} // namespace

const LayerEffectKindInfo* LayerEffectKinds() { return kKinds; }

const LayerEffectKindInfo* FindLayerEffectKind(int kind)
{
    // Kind 9 gives the last row; 10 and -1 give null.
    return kind >= 0 && kind < kLayerEffectKindCount ? &kKinds[kind] : nullptr;
}

int LayerEffectKindFromName(const QString& text)
{
    for (const LayerEffectKindInfo& k : kKinds)
        if (text == QLatin1String(k.name))
            return k.kind;
    return -1;
}

LayerEffect::ptr_t CreateLayerEffect(int kind)
{
    const LayerEffectKindInfo* k = FindLayerEffectKind(kind);
    return k ? LayerEffect::ptr_t(k->make()) : LayerEffect::ptr_t();
}

void SetEffectPanelFactory(EffectPanelFactory factory) { g_panels.store(factory); }

EffectPanelFactory GetEffectPanelFactory() { return g_panels.load(); }

BaseAutomationUI* MakeEffectPanel(const LayerEffect& effect, const UIContext& context)
{
    // Loaded once, so the test and the call use the same pointer even if another maker is
    // installed in between.
    const EffectPanelFactory f = g_panels.load();
    return f ? f(effect, context) : nullptr;
}

} // namespace Zorpa::Document
