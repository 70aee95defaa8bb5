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

// The common record head: combiner and colour.
template <class Record>
void Head(const PsdEffectParams& p, Record& r)
{
    r.combiner = Combiner(p.mode, p.opacity);
    if (p.hasColor)
        r.colour = p.color;
}

LayerEffect::ptr_t MakeEffect(const PsdEffectParams& p)
{
    LayerEffect::ptr_t effect = CreateLayerEffect(p.kind);
    if (!effect)
        return effect;
    switch (p.kind) {
    case kEffectDropShadow: {
        ShadowParams& r = static_cast<DropShadow&>(*effect).ParamsForWrite();
        Head(p, r);
        Take(p, "Distance", r.distance);
        Take(p, "Angle", r.angle);
        Take(p, "Spread", r.spread);
        Take(p, "Size", r.size);
        Take(p, "LayerKnocks", r.knocksOut);
        break;
    }
    case kEffectInnerShadow: {
        InnerShadowParams& r = static_cast<InnerShadow&>(*effect).ParamsForWrite();
        Head(p, r);
        Take(p, "Distance", r.distance);
        Take(p, "Angle", r.angle);
        Take(p, "Choke", r.choke);
        Take(p, "Size", r.size);
        break;
    }
    case kEffectOuterGlow:
    case kEffectInnerGlow: {
        GlowParams& r = p.kind == kEffectOuterGlow ? static_cast<OuterGlow&>(*effect).ParamsForWrite()
                                                   : static_cast<InnerGlow&>(*effect).ParamsForWrite();
        Head(p, r);
        Take(p, p.kind == kEffectOuterGlow ? "Spread" : "Choke", r.spread);
        Take(p, "Range", r.range);
        Take(p, "Size", r.size);
        break;
    }
    case kEffectColorOverlay: Head(p, static_cast<ColorOverlay&>(*effect).ParamsForWrite()); break;
    case kEffectSatin: {
        SatinParams& r = static_cast<Satin&>(*effect).ParamsForWrite();
        Head(p, r);
        Take(p, "Distance", r.distance);
        Take(p, "Angle", r.angle);
        Take(p, "Size", r.size);
        Take(p, "Invert", r.invert);
        break;
    }
    case kEffectColorStroke: {
        StrokeParams& r = static_cast<ColorStroke&>(*effect).ParamsForWrite();
        Head(p, r);
        Take(p, "Size", r.size);
        Take(p, "Position", r.position);
        break;
    }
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
        Take(p, "Angle", r.angle);
        Take(p, "Altitude", r.altitude);
        Take(p, "isUp", r.isUp);
        Take(p, "Size", r.size);
        Take(p, "Smooth", r.smooth);
        Take(p, "Depth", r.depth);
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
    auto head = [&p](const auto& r) {
        if (r.combiner) {
            p.mode = r.combiner->Mode();
            p.opacity = r.combiner->Opacity();
        }
        p.hasColor = true;
        p.color = r.colour;
    };
    switch (p.kind) {
    case kEffectDropShadow: {
        const ShadowParams& r = static_cast<const DropShadow&>(effect).Params();
        head(r);
        p.ints = {{"Distance", r.distance}, {"Angle", r.angle}, {"Spread", r.spread}, {"Size", r.size}};
        p.bools = {{"LayerKnocks", r.knocksOut}};
        return true;
    }
    case kEffectInnerShadow: {
        const InnerShadowParams& r = static_cast<const InnerShadow&>(effect).Params();
        head(r);
        p.ints = {{"Distance", r.distance}, {"Angle", r.angle}, {"Choke", r.choke}, {"Size", r.size}};
        return true;
    }
    case kEffectOuterGlow:
    case kEffectInnerGlow: {
        const GlowParams& r = p.kind == kEffectOuterGlow ? static_cast<const OuterGlow&>(effect).Params()
                                                         : static_cast<const InnerGlow&>(effect).Params();
        head(r);
        p.ints = {{p.kind == kEffectOuterGlow ? "Spread" : "Choke", r.spread}, {"Range", r.range}, {"Size", r.size}};
        return true;
    }
    case kEffectColorOverlay: head(static_cast<const ColorOverlay&>(effect).Params()); return true;
    case kEffectSatin: {
        const SatinParams& r = static_cast<const Satin&>(effect).Params();
        head(r);
        p.ints = {{"Distance", r.distance}, {"Angle", r.angle}, {"Size", r.size}};
        p.bools = {{"Invert", r.invert}};
        return true;
    }
    case kEffectColorStroke: {
        const StrokeParams& r = static_cast<const ColorStroke&>(effect).Params();
        head(r);
        p.ints = {{"Size", r.size}, {"Position", r.position}};
        return true;
    }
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
        p.ints = {
            {"Angle", r.angle}, {"Altitude", r.altitude}, {"Size", r.size}, {"Smooth", r.smooth}, {"Depth", r.depth}};
        p.bools = {{"isUp", r.isUp}};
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
