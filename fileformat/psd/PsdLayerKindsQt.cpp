// The layer kinds of the PSD reader from the document model's classes (see
// PsdLayerKinds.h). Nothing calls into this file: programs link it by the
// name of zorpa_psd_layer_kinds (fileformat/CMakeLists.txt), and it installs
// its answers before main.
//
// Effects: a new effect of the kind with its class's defaults, new blend
// settings in place of the default ones (Normal at full opacity unless the
// file says otherwise), and every parameter the file gave. Adjustments: the
// blocks of PsdAdjustmentBlocks.cpp.
#include "fileformat/psd/PsdAdjustmentBlocks.h"
#include "fileformat/psd/PsdLayerEffects.h"
#include "fileformat/psd/PsdLayerKinds.h"
#include "fileformat/psd/PsdShapesLayer.h"
#include "fileformat/psd/PsdTextLayer.h"

#include "document/layereffects/ColorOverlay.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/GlowEffects.h"
#include "document/layereffects/ReliefEffects.h"
#include "document/layereffects/Satin.h"
#include "document/layereffects/ShadowEffects.h"

namespace Zorpa::Document::FileFormat {

namespace {

LayerCombiner::ptr_t Combiner(int32_t mode, float opacity)
{
    LayerCombiner::ptr_t c(new LayerCombiner());
    c->SetMode(mode);
    c->SetOpacity(opacity);
    return c;
}

void Take(const PsdEffectParams& p, const char* name, int32_t& target)
{
    const auto it = p.ints.find(name);
    if (it != p.ints.end())
        target = it->second;
}

void Take(const PsdEffectParams& p, const char* name, bool& target)
{
    const auto it = p.bools.find(name);
    if (it != p.bools.end())
        target = it->second;
}

// The record's fields that PSD files carry, each the file gave.
template <class P, size_t N>
void TakeFields(const PsdEffectParams& p, const std::array<EffectField<P>, N>& fields, P& r)
{
    for (const EffectField<P>& f : fields) {
        if (!f.inPsd)
            continue;
        if (f.number)
            Take(p, f.key, r.*f.number);
        else
            Take(p, f.key, r.*f.flag);
    }
}

// The record's fields that PSD files carry, by name.
template <class P, size_t N>
void GiveFields(const P& r, const std::array<EffectField<P>, N>& fields, PsdEffectParams& p)
{
    for (const EffectField<P>& f : fields) {
        if (!f.inPsd)
            continue;
        if (f.number)
            p.ints[f.key] = r.*f.number;
        else
            p.bools[f.key] = r.*f.flag;
    }
}

// A one-colour effect of class E: new blend settings, the colour when the
// file gives one, and the fields.
template <class E>
void TakeColourEffect(const PsdEffectParams& p, LayerEffect& effect)
{
    auto& r = static_cast<E&>(effect).ParamsForWrite();
    r.combiner = Combiner(p.mode, p.opacity);
    if (p.hasColor)
        r.colour = p.color;
    TakeFields(p, E::kFields, r);
}

template <class E>
void GiveColourEffect(const LayerEffect& effect, PsdEffectParams& p)
{
    const auto& r = static_cast<const E&>(effect).Params();
    if (r.combiner) {
        p.mode = r.combiner->Mode();
        p.opacity = r.combiner->Opacity();
    }
    p.hasColor = true;
    p.color = r.colour;
    GiveFields(r, E::kFields, p);
}

LayerEffect::ptr_t MakeEffect(const PsdEffectParams& p)
{
    LayerEffect::ptr_t effect = CreateLayerEffect(p.kind);
    if (!effect)
        return effect;
    switch (p.kind) {
    case kEffectDropShadow: TakeColourEffect<DropShadow>(p, *effect); break;
    case kEffectInnerShadow: TakeColourEffect<InnerShadow>(p, *effect); break;
    case kEffectOuterGlow: TakeColourEffect<OuterGlow>(p, *effect); break;
    case kEffectInnerGlow: TakeColourEffect<InnerGlow>(p, *effect); break;
    case kEffectColorOverlay: TakeColourEffect<ColorOverlay>(p, *effect); break;
    case kEffectSatin: TakeColourEffect<Satin>(p, *effect); break;
    case kEffectColorStroke: TakeColourEffect<ColorStroke>(p, *effect); break;
    case kEffectEmboss:
    case kEffectBevel:
    case kEffectScarf: {
        ReliefParams& r = static_cast<BaseEmboss&>(*effect).ParamsForWrite();
        r.highlight = Combiner(p.mode, p.opacity);
        r.shadow = Combiner(p.mode2, p.opacity2);
        if (p.hasColor)
            r.highlightColour = p.color;
        if (p.hasColor2)
            r.shadowColour = p.color2;
        TakeFields(p, BaseEmboss::kFields, r);
        break;
    }
    default: return LayerEffect::ptr_t();
    }
    effect->SetDisabled(!p.enabled);
    return effect;
}

// The parameters of an effect object, the same names MakeEffect takes.
bool EffectParams(const LayerEffect& effect, PsdEffectParams& p)
{
    p = PsdEffectParams();
    p.kind = effect.GetEffectType();
    p.enabled = !effect.IsDisabled();
    switch (p.kind) {
    case kEffectDropShadow: GiveColourEffect<DropShadow>(effect, p); return true;
    case kEffectInnerShadow: GiveColourEffect<InnerShadow>(effect, p); return true;
    case kEffectOuterGlow: GiveColourEffect<OuterGlow>(effect, p); return true;
    case kEffectInnerGlow: GiveColourEffect<InnerGlow>(effect, p); return true;
    case kEffectColorOverlay: GiveColourEffect<ColorOverlay>(effect, p); return true;
    case kEffectSatin: GiveColourEffect<Satin>(effect, p); return true;
    case kEffectColorStroke: GiveColourEffect<ColorStroke>(effect, p); return true;
    case kEffectEmboss:
    case kEffectBevel:
    case kEffectScarf: {
        const ReliefParams& r = static_cast<const BaseEmboss&>(effect).Params();
        if (r.highlight) {
            p.mode = r.highlight->Mode();
            p.opacity = r.highlight->Opacity();
        }
        if (r.shadow) {
            p.mode2 = r.shadow->Mode();
            p.opacity2 = r.shadow->Opacity();
        }
        p.hasColor = p.hasColor2 = true;
        p.color = r.highlightColour;
        p.color2 = r.shadowColour;
        GiveFields(r, BaseEmboss::kFields, p);
        return true;
    }
    default: return false;
    }
}

const PsdLayerKinds::Services kServices = {&MakeEffect,
                                           &Zorpa::Document::FileFormat::MakeAdjustment,
                                           &Zorpa::Document::FileFormat::MakePsdTextLayer,
                                           &Zorpa::Document::FileFormat::MakePsdShapesLayer,
                                           &EffectParams,
                                           &Zorpa::Document::FileFormat::MakeAdjustmentBlock,
                                           &Zorpa::Document::FileFormat::PsdTypeToolOfLayer};

const bool g_installed = (PsdLayerKinds::Install(&kServices), true);

} // namespace

} // namespace Zorpa::Document::FileFormat

// The name the link of every program except the file tools asks for.
extern "C" const int zorpa_psd_layer_kinds = 1;
