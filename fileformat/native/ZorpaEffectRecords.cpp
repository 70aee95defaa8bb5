// The layer-effect records of the native document (the records of sub-block
// 0x800010): the effects' entries of the painting-library table
// (NativeLayerKinds.h).
// Nothing calls into this file: programs link it by the name
// zorpa_native_effect_records (fileformat/CMakeLists.txt), and it installs
// its entries before main.
//
// Every record is the effect head (disabled byte, blend mode, opacity) or,
// for the relief kinds, the two combiners, then the layout of its id. What
// an effect holds beyond its layout follows the layout as value records
// (older readers stop at the layout's end): the drop shadow's
// "LayerKnocks" when it is off.
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaLayers.h"

#include "document/layereffects/ColorOverlay.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/GlowEffects.h"
#include "document/layereffects/ReliefEffects.h"
#include "document/layereffects/Satin.h"
#include "document/layereffects/ShadowEffects.h"

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {

// Record ids.
enum : uint32_t {
    kRecOverlay = 14,
    kRecStroke = 15,
    kRecDropShadow = 16,
    kRecOldBevel = 17,
    kRecOldEmboss = 18,
    kRecOldScarf = 19,
    kRecInnerGlow = 20,
    kRecInnerShadow = 21,
    kRecOuterGlow = 22,
    kRecSatin = 24,
    kRecBevel = 43,
    kRecEmboss = 44,
    kRecScarf = 45,
};

// The stroke's reserved word and the word the stroke layout keeps beside
// its settings (our stroke has no setting of it: its value is 1).
constexpr uint32_t kStrokeReserved = 100;
constexpr uint32_t kStrokeWord = 1;

const char* const kKeyLayerKnocks = "LayerKnocks";

LayerCombiner::ptr_t NewCombiner(uint32_t mode, float opacity)
{
    LayerCombiner::ptr_t c(new LayerCombiner());
    c->SetMode(int32_t(mode));
    c->SetOpacity(opacity);
    return c;
}

int64_t WriteHead(ZorpaFileStruct& out, const LayerEffect& e, const LayerCombiner::ptr_t& c)
{
    int64_t n = out.WriteBool(e.IsDisabled());
    n += out.WriteUInt32(uint32_t(c ? c->Mode() : 2));
    n += out.WriteFloat(c ? c->Opacity() : 1.0f);
    return n;
}

int64_t WriteU32s(ZorpaFileStruct& out, std::initializer_list<int32_t> values)
{
    int64_t n = 0;
    for (int32_t v : values)
        n += out.WriteUInt32(uint32_t(v));
    return n;
}

// Positions 0, 1, 2 as bytes 1, 2, 3.
int64_t WritePosition(ZorpaFileStruct& out, int32_t position)
{
    if (position < 0 || position > 2)
        return 0;
    return out.WriteByte(uint8_t(position + 1));
}

int64_t WriteEffect(ZorpaFileStruct& out, const LayerEffect& effect, uint32_t& recordId)
{
    recordId = 0;
    int64_t n = 0;
    switch (effect.GetEffectType()) {
    case kEffectColorOverlay: {
        const OverlayParams& p = static_cast<const ColorOverlay&>(effect).Params();
        recordId = kRecOverlay;
        n = WriteHead(out, effect, p.combiner);
        n += WriteColorRecord(out, p.colour);
        break;
    }
    case kEffectDropShadow: {
        const ShadowParams& p = static_cast<const DropShadow&>(effect).Params();
        recordId = kRecDropShadow;
        n = WriteHead(out, effect, p.combiner);
        n += WriteColorRecord(out, p.colour);
        n += WriteU32s(out, {p.distance, p.angle, p.spread, p.size});
        if (!p.knocksOut) {
            NativeExtras extras;
            extras.Set(kKeyLayerKnocks, false);
            n += WriteExtrasRecords(out, extras);
        }
        break;
    }
    case kEffectInnerShadow: {
        const InnerShadowParams& p = static_cast<const InnerShadow&>(effect).Params();
        recordId = kRecInnerShadow;
        n = WriteHead(out, effect, p.combiner);
        n += WriteColorRecord(out, p.colour);
        n += WriteU32s(out, {p.distance, p.angle, p.choke, p.size});
        break;
    }
    case kEffectOuterGlow:
    case kEffectInnerGlow: {
        const bool outer = effect.GetEffectType() == kEffectOuterGlow;
        const GlowParams& p =
            outer ? static_cast<const OuterGlow&>(effect).Params() : static_cast<const InnerGlow&>(effect).Params();
        recordId = outer ? kRecOuterGlow : kRecInnerGlow;
        n = WriteHead(out, effect, p.combiner);
        n += WriteColorRecord(out, p.colour);
        n += WriteU32s(out, {p.spread, p.range, p.size});
        break;
    }
    case kEffectSatin: {
        const SatinParams& p = static_cast<const Satin&>(effect).Params();
        recordId = kRecSatin;
        n = WriteHead(out, effect, p.combiner);
        n += WriteColorRecord(out, p.colour);
        n += WriteU32s(out, {p.distance, p.angle, p.size});
        n += out.WriteBool(p.invert);
        break;
    }
    case kEffectColorStroke: {
        const StrokeParams& p = static_cast<const ColorStroke&>(effect).Params();
        recordId = kRecStroke;
        n = WriteHead(out, effect, p.combiner);
        n += WriteColorRecord(out, p.colour);
        n += out.WriteUInt32(uint32_t(p.size));
        n += out.WriteUInt32(kStrokeReserved);
        n += out.WriteUInt32(uint32_t(p.smooth));
        n += out.WriteUInt32(kStrokeWord);
        n += WritePosition(out, p.position);
        break;
    }
    case kEffectEmboss:
    case kEffectBevel:
    case kEffectScarf: {
        const ReliefParams& p = static_cast<const BaseEmboss&>(effect).Params();
        const int kind = effect.GetEffectType();
        recordId = kind == kEffectEmboss ? kRecEmboss : kind == kEffectBevel ? kRecBevel : kRecScarf;
        n = WriteHead(out, effect, p.highlight);
        n += out.WriteUInt32(uint32_t(p.shadow ? p.shadow->Mode() : 2));
        n += out.WriteFloat(p.shadow ? p.shadow->Opacity() : 1.0f);
        n += WriteColorRecord(out, p.highlightColour);
        n += WriteColorRecord(out, p.shadowColour);
        n += WriteU32s(out, {p.size, p.smooth, p.angle, p.altitude, p.depth, p.border, p.gradient});
        n += out.WriteBool(p.isUp);
        n += WritePosition(out, p.position);
        break;
    }
    default: break;
    }
    return n;
}

int32_t ReadI32(BlockFileStruct& in) { return int32_t(in.ReadUInt32()); }

// Reads the head into the effect and answers its combiner.
LayerCombiner::ptr_t ReadHead(BlockFileStruct& in, LayerEffect& effect)
{
    effect.SetDisabled(in.ReadBool());
    const uint32_t mode = in.ReadUInt32();
    const float opacity = in.ReadFloat();
    return NewCombiner(mode, opacity);
}

int32_t ClampRange(int32_t range) { return std::clamp(range, 1, 100); }

int KindOfRecord(uint32_t id)
{
    switch (id) {
    case kRecOverlay: return kEffectColorOverlay;
    case kRecStroke: return kEffectColorStroke;
    case kRecDropShadow: return kEffectDropShadow;
    case kRecOldBevel:
    case kRecBevel: return kEffectBevel;
    case kRecOldEmboss:
    case kRecEmboss: return kEffectEmboss;
    case kRecOldScarf:
    case kRecScarf: return kEffectScarf;
    case kRecInnerGlow: return kEffectInnerGlow;
    case kRecInnerShadow: return kEffectInnerShadow;
    case kRecOuterGlow: return kEffectOuterGlow;
    case kRecSatin: return kEffectSatin;
    default: return -1;
    }
}

void ReadRelief(BlockFileStruct& in, uint32_t id, BaseEmboss& effect)
{
    ReliefParams& p = effect.ParamsForWrite();
    const bool old = id == kRecOldBevel || id == kRecOldEmboss || id == kRecOldScarf;
    p.highlight = ReadHead(in, effect);
    if (old) {
        p.shadow = LayerCombiner::ptr_t(new LayerCombiner());
    } else {
        const uint32_t mode = in.ReadUInt32();
        const float opacity = in.ReadFloat();
        p.shadow = NewCombiner(mode, opacity);
    }
    p.highlightColour = ReadColorRecord(in);
    p.shadowColour = ReadColorRecord(in);
    if (old) {
        p.highlight->SetOpacity(float(in.ReadUInt32()) / 100.0f);
        p.shadow->SetOpacity(float(in.ReadUInt32()) / 100.0f);
    }
    p.size = ReadI32(in);
    p.smooth = ReadI32(in);
    p.angle = ReadI32(in);
    p.altitude = ReadI32(in);
    p.depth = ReadI32(in);
    p.border = ReadI32(in);
    p.gradient = ReadI32(in);
    if (!old)
        p.isUp = in.ReadBool();
    const uint8_t position = in.ReadByte();
    if (position >= 1 && position <= 3)
        p.position = position - 1;
}

LayerEffect::ptr_t ReadEffect(BlockFileStruct& in, uint32_t recordId)
{
    const int kind = KindOfRecord(recordId);
    if (kind < 0)
        return LayerEffect::ptr_t();
    LayerEffect::ptr_t effect = CreateLayerEffect(kind);
    if (!effect)
        return effect;
    switch (kind) {
    case kEffectColorOverlay: {
        OverlayParams& p = static_cast<ColorOverlay&>(*effect).ParamsForWrite();
        p.combiner = ReadHead(in, *effect);
        p.colour = ReadColorRecord(in);
        break;
    }
    case kEffectDropShadow: {
        ShadowParams& p = static_cast<DropShadow&>(*effect).ParamsForWrite();
        p.combiner = ReadHead(in, *effect);
        p.colour = ReadColorRecord(in);
        p.distance = ReadI32(in);
        p.angle = ReadI32(in);
        p.spread = ReadI32(in);
        p.size = ReadI32(in);
        const NativeExtras extras = ReadTrailingExtras(in);
        if (extras.Has(kKeyLayerKnocks))
            p.knocksOut = extras.Value(kKeyLayerKnocks).toBool();
        break;
    }
    case kEffectInnerShadow: {
        InnerShadowParams& p = static_cast<InnerShadow&>(*effect).ParamsForWrite();
        p.combiner = ReadHead(in, *effect);
        p.colour = ReadColorRecord(in);
        p.distance = ReadI32(in);
        p.angle = ReadI32(in);
        p.choke = ReadI32(in);
        p.size = ReadI32(in);
        break;
    }
    case kEffectOuterGlow:
    case kEffectInnerGlow: {
        GlowParams& p = kind == kEffectOuterGlow ? static_cast<OuterGlow&>(*effect).ParamsForWrite()
                                                 : static_cast<InnerGlow&>(*effect).ParamsForWrite();
        p.combiner = ReadHead(in, *effect);
        p.colour = ReadColorRecord(in);
        p.spread = ReadI32(in);
        p.range = ClampRange(ReadI32(in));
        p.size = ReadI32(in);
        break;
    }
    case kEffectSatin: {
        SatinParams& p = static_cast<Satin&>(*effect).ParamsForWrite();
        p.combiner = ReadHead(in, *effect);
        p.colour = ReadColorRecord(in);
        p.distance = ReadI32(in);
        p.angle = ReadI32(in);
        p.size = ReadI32(in);
        p.invert = in.ReadBool();
        break;
    }
    case kEffectColorStroke: {
        StrokeParams& p = static_cast<ColorStroke&>(*effect).ParamsForWrite();
        p.combiner = ReadHead(in, *effect);
        p.colour = ReadColorRecord(in);
        p.size = ReadI32(in);
        in.ReadUInt32(); // reserved
        p.smooth = ReadI32(in);
        in.ReadUInt32(); // the stroke word
        const uint8_t position = in.ReadByte();
        p.position = position == 2 ? 1 : position == 3 ? 2 : 0;
        break;
    }
    case kEffectEmboss:
    case kEffectBevel:
    case kEffectScarf: ReadRelief(in, recordId, static_cast<BaseEmboss&>(*effect)); break;
    default: return LayerEffect::ptr_t();
    }
    return effect;
}

void Fill(NativeLayerKinds::Services& table)
{
    table.writeEffect = &WriteEffect;
    table.readEffect = &ReadEffect;
}

const bool g_installed = (NativeLayerKinds::InstallPart(&Fill), true);

} // namespace

} // namespace Zorpa::Document::FileFormat

// The name the link of every program except the file tools asks for.
extern "C" const int zorpa_native_effect_records = 1;
