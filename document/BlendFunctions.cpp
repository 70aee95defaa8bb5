// Blend functions by mode: which pixel operations run on which channels.
// See BlendFunctions.h for the colour-model rules.
#include "document/BlendFunctions.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/RectList.h"
#include "datastorage/kernels/BlendMode.h"
#include "datastorage/kernels/ComponentBlend.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Processing.h"

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::kColorChannelsMask;
using DataStorage::kColorsCMYK;
using DataStorage::kColorsGray;
using DataStorage::kColorsLab;
using DataStorage::kColorsRGB;
using DataStorage::PixelPlane;
using DataStorage::ProcessingPtr;
using DataStorage::ProcessingSource;
using DataStorage::ProcessingTarget;
using DataStorage::RectList;

namespace {

using Factory = ProcessingPtr (*)(int, int, int, int, int);

// Model test of the separable modes: only "CMYK" changes anything.
bool BackdropIsCmyk(const PixelPlane& backdrop)
{
    const uint32_t h = backdrop.GetChannelMask(DataStorage::kAllChannelsMask) & kColorChannelsMask;
    if (h == 0 || !(h & ~kColorsRGB) || !(h & ~kColorsLab))
        return false;
    return !(h & ~kColorsCMYK);
}

enum class CmykRule { Same, Dual, Invert };

// The separable skeleton: one operation per call (a second one for Lab a and
// b when sumAb), run channel by channel, then the alpha step.
void SeparableBlend(Factory normal, Factory dual, CmykRule rule, bool sumAb, PixelPlane& dst, const RectList& rects,
                    const uint32_t* channelMask, const PixelPlane& backdrop, const DataChannel* backdropAlpha,
                    const PixelPlane& src, const DataChannel* srcAlpha, const BlendPoint* srcOffset,
                    const BlendPoint* alphaOffset, float opacity)
{
    if (!channelMask || !backdropAlpha || !srcAlpha)
        return;
    const BlendPoint sOff = srcOffset ? *srcOffset : BlendPoint(0, 0);
    const BlendPoint aOff = alphaOffset ? *alphaOffset : BlendPoint(0, 0);
    const bool cmyk = rule != CmykRule::Same && BackdropIsCmyk(backdrop);
    const Factory make = (cmyk && rule == CmykRule::Dual) ? dual : normal;
    const int types[5] = {dst.GetCommonType(), backdrop.GetCommonType(), backdropAlpha->type(), src.GetCommonType(),
                          srcAlpha->type()};
    ProcessingPtr op = make(types[0], types[1], types[2], types[3], types[4]);
    ProcessingPtr abOp;
    if (op) {
        op->SetOpacity(opacity);
        op->invertedValues = (cmyk && rule == CmykRule::Invert) ? 1 : 0;
        if (sumAb && (*channelMask & 0xc00u)) {
            abOp = DataStorage::MakeProcessing_plus_ab(types[0], types[1], types[2], types[3], types[4]);
            if (abOp)
                abOp->SetOpacity(opacity);
        }
        // The channels of the main operation go through the tiles together
        // (one walk, the alpha terms once per pixel); Lab a and b of the sum
        // and any set the grouped walk refuses go channel by channel.
        DataChannel* outs[4];
        ProcessingSource bs[4], ss[4];
        int grouped = 0;
        for (int id = 1; id <= 12; ++id) {
            if (!(*channelMask & (1u << id)) || !backdrop.HasChannel(id) || !src.HasChannel(id) || !dst.HasChannel(id))
                continue;
            DataStorage::BaseDataProcessing* use = ((id == 10 || id == 11) && abOp) ? abOp.get() : op.get();
            DataChannel* out = dst.GetChannelForWrite(id);
            const DataChannel* b = (&dst == &backdrop) ? out : backdrop.GetChannel(id);
            const DataChannel* s = (&src == &dst) ? out : src.GetChannel(id);
            if (use == op.get() && grouped < 4 && &src != &dst) {
                outs[grouped] = out;
                bs[grouped] = ProcessingSource(b, {0, 0});
                ss[grouped] = ProcessingSource(s, sOff);
                ++grouped;
                continue;
            }
            DataStorage::ProcessChannels5(*use, ProcessingTarget(out, rects), ProcessingSource(b, {0, 0}),
                                          ProcessingSource(backdropAlpha, {0, 0}), ProcessingSource(s, sOff),
                                          ProcessingSource(srcAlpha, aOff));
        }
        if (grouped > 0 &&
            (grouped == 1 || !DataStorage::ProcessColourChannels5(*op, rects, outs, bs, ProcessingSource(backdropAlpha),
                                                                  ss, ProcessingSource(srcAlpha, aOff), grouped))) {
            for (int k = 0; k < grouped; ++k)
                DataStorage::ProcessChannels5(*op, ProcessingTarget(outs[k], rects), bs[k],
                                              ProcessingSource(backdropAlpha, {0, 0}), ss[k],
                                              ProcessingSource(srcAlpha, aOff));
        }
    }
    CompositeAlpha(dst, rects, channelMask, backdropAlpha, srcAlpha, &aOff, opacity);
}

void CopyChannelToScratch(PixelPlane& scratch, const RectList& rects, const PixelPlane& from, int id,
                          const BlendPoint& offset)
{
    if (!from.HasChannel(id) || !scratch.HasChannel(id))
        return;
    DataChannel* out = scratch.GetChannelForWrite(id);
    DataStorage::copyChannelRegion(*out, rects, from, id, QPoint(offset.x, offset.y));
}

// Color and Luminosity over RGB without the scratch plane: all three colour
// channels composited (in the mask and present in all three planes), one
// sample type across the five channels, a layer of the backdrop's size
// unless it is shifted (the two passes leave the colour blank for an
// unshifted layer of another size, and that stays theirs), and the grouped
// walk willing. False, with nothing written, otherwise.
bool ComponentOnePass(int32_t mode, PixelPlane& dst, const RectList& rects, const uint32_t* channelMask,
                      const PixelPlane& backdrop, const DataChannel* backdropAlpha, const PixelPlane& src,
                      const DataChannel* srcAlpha, const BlendPoint& sOff, const BlendPoint& aOff, float opacity)
{
    if ((mode != 53 && mode != 54) || &src == &dst)
        return false;
    const int type = backdrop.GetCommonType();
    if (dst.GetCommonType() != type || src.GetCommonType() != type || backdropAlpha->type() != type ||
        srcAlpha->type() != type)
        return false;
    DataChannel* outs[3];
    ProcessingSource bs[3], ss[3];
    for (int k = 0; k < 3; ++k) {
        const int id = 2 + k;
        if (!(*channelMask & (1u << id)) || !backdrop.HasChannel(id) || !src.HasChannel(id) || !dst.HasChannel(id))
            return false;
        const DataChannel* s = src.GetChannel(id);
        const DataChannel* b = backdrop.GetChannel(id);
        if (s->type() != type || b->type() != type || (sOff == BlendPoint(0, 0) && s->size() != b->size()))
            return false;
    }
    ProcessingPtr op = MakeComponentOnePass(mode, type, opacity);
    if (!op)
        return false;
    for (int k = 0; k < 3; ++k) {
        const int id = 2 + k;
        DataChannel* out = dst.GetChannelForWrite(id);
        outs[k] = out;
        bs[k] = ProcessingSource((&dst == &backdrop) ? out : backdrop.GetChannel(id), {0, 0});
        ss[k] = ProcessingSource(src.GetChannel(id), sOff);
    }
    return DataStorage::ProcessColourChannels5(*op, rects, outs, bs, ProcessingSource(backdropAlpha), ss,
                                               ProcessingSource(srcAlpha, aOff), 3);
}

// The blended colour of every pixel into the scratch plane: the component
// drivers' (Lab's Luminosity and Color modes, 53 and 54, take their
// channels as they are), CMYK's black from the layer in modes 51 and up.
void FillComponentScratch(int32_t mode, uint32_t m, const RectList& rects, const PixelPlane& backdrop,
                          const PixelPlane& layer, const PixelPlane& src, const BlendPoint& sOff, PixelPlane& scratch)
{
    const int type = backdrop.GetCommonType();
    if (m == kColorsRGB) {
        ComponentTileDriver(mode, ComponentModel::RGB, type, rects, backdrop, layer, scratch);
    } else if (m == kColorsCMYK) {
        ComponentTileDriver(mode, ComponentModel::CMYK, type, rects, backdrop, layer, scratch);
        if (mode >= 51)
            CopyChannelToScratch(scratch, rects, src, 8, sOff);
    } else {
        if (mode == 53) {
            CopyChannelToScratch(scratch, rects, backdrop, 9, {0, 0});
            CopyChannelToScratch(scratch, rects, src, 10, sOff);
            CopyChannelToScratch(scratch, rects, src, 11, sOff);
        } else if (mode == 54) {
            CopyChannelToScratch(scratch, rects, src, 9, sOff);
            CopyChannelToScratch(scratch, rects, backdrop, 10, {0, 0});
            CopyChannelToScratch(scratch, rects, backdrop, 11, {0, 0});
        } else {
            ComponentTileDriver(mode, ComponentModel::Lab, type, rects, backdrop, layer, scratch);
        }
    }
}

// The scratch plane's colour blended into dst by the layer's alpha and
// opacity. The channels go through the tiles together (one walk, the
// alpha terms once per pixel) unless the grouped walk refuses the set.
void BlendThroughScratch(PixelPlane& dst, const RectList& rects, const uint32_t* channelMask,
                         const PixelPlane& backdrop, const DataChannel* backdropAlpha, const PixelPlane& src,
                         const DataChannel* srcAlpha, const BlendPoint& sOff, const BlendPoint& aOff, float opacity,
                         const PixelPlane& scratchPlane)
{
    const PixelPlane* scratch = &scratchPlane;
    ProcessingPtr op =
        DataStorage::MakeBlendProcessing(dst.GetCommonType(), backdrop.GetCommonType(), backdropAlpha->type(),
                                         src.GetCommonType(), srcAlpha->type(), -3);
    if (op) {
        op->SetOpacity(opacity);
        DataChannel* outs[4];
        ProcessingSource bs[4], ss[4], cs[4];
        int grouped = 0;
        for (int id = 1; id <= 12; ++id) {
            if (!(*channelMask & (1u << id)) || !backdrop.HasChannel(id) || !src.HasChannel(id) ||
                !dst.HasChannel(id) || !scratch->HasChannel(id))
                continue;
            DataChannel* out = dst.GetChannelForWrite(id);
            const DataChannel* b = (&dst == &backdrop) ? out : backdrop.GetChannel(id);
            const DataChannel* s = (&src == &dst) ? out : src.GetChannel(id);
            if (grouped < 4 && &src != &dst) {
                outs[grouped] = out;
                bs[grouped] = ProcessingSource(b, {0, 0});
                ss[grouped] = ProcessingSource(s, sOff);
                cs[grouped] = ProcessingSource(scratch->GetChannel(id));
                ++grouped;
                continue;
            }
            DataStorage::ProcessChannels6(*op, ProcessingTarget(out, rects), ProcessingSource(b, {0, 0}),
                                          ProcessingSource(backdropAlpha, {0, 0}), ProcessingSource(s, sOff),
                                          ProcessingSource(srcAlpha, aOff), ProcessingSource(scratch->GetChannel(id)));
        }
        if (grouped > 0 &&
            (grouped == 1 || !DataStorage::ProcessColourChannels6(*op, rects, outs, bs, ProcessingSource(backdropAlpha),
                                                                  ss, ProcessingSource(srcAlpha, aOff), cs, grouped))) {
            for (int k = 0; k < grouped; ++k)
                DataStorage::ProcessChannels6(*op, ProcessingTarget(outs[k], rects), bs[k],
                                              ProcessingSource(backdropAlpha, {0, 0}), ss[k],
                                              ProcessingSource(srcAlpha, aOff), cs[k]);
        }
    }
}

// The component skeleton; grayFallback runs for a gray backdrop.
void ComponentBlend(int32_t mode, BlendFunction grayFallback, PixelPlane& dst, const RectList& rects,
                    const uint32_t* channelMask, const PixelPlane& backdrop, const DataChannel* backdropAlpha,
                    const PixelPlane& src, const DataChannel* srcAlpha, const BlendPoint* srcOffset,
                    const BlendPoint* alphaOffset, float opacity, BlendPool& pool)
{
    if (!channelMask || !backdropAlpha || !srcAlpha)
        return;
    const uint32_t m = backdrop.GetChannelMask(kColorChannelsMask);
    if (m == kColorsGray) {
        grayFallback(dst, rects, channelMask, backdrop, backdropAlpha, src, srcAlpha, srcOffset, alphaOffset, opacity,
                     pool);
        return;
    }
    // Indexed and mixed channel sets have no blended colour: rather than mix
    // with whatever an earlier call left in the scratch plane, blend Normal.
    if (m != kColorsRGB && m != kColorsCMYK && m != kColorsLab) {
        BlendFn_Normal(dst, rects, channelMask, backdrop, backdropAlpha, src, srcAlpha, srcOffset, alphaOffset, opacity,
                       pool);
        return;
    }
    const BlendPoint sOff = srcOffset ? *srcOffset : BlendPoint(0, 0);
    const BlendPoint aOff = alphaOffset ? *alphaOffset : BlendPoint(0, 0);
    if (m == kColorsRGB &&
        ComponentOnePass(mode, dst, rects, channelMask, backdrop, backdropAlpha, src, srcAlpha, sOff, aOff, opacity)) {
        CompositeAlpha(dst, rects, channelMask, backdropAlpha, srcAlpha, &aOff, opacity);
        return;
    }
    PixelPlane* scratch = pool.GetPlane(QStringLiteral("CmbFn_HSL"), -3, backdrop.Size(), m, true);
    if (!scratch)
        return;
    // The drivers read the layer on the backdrop's grid: a shifted layer is
    // first brought onto it through a second scratch plane.
    const PixelPlane* layer = &src;
    PixelPlane* shifted = nullptr;
    if (sOff != BlendPoint(0, 0)) {
        shifted = pool.GetPlane(QStringLiteral("CmbFn_HSLsrc"), src.GetCommonType(), backdrop.Size(),
                                src.GetChannelMask(kColorChannelsMask), true);
        if (!shifted)
            return;
        shifted->CopyRegionAt(rects, src, src.GetChannelMask(kColorChannelsMask), QPoint(sOff.x, sOff.y));
        layer = shifted;
    }
    FillComponentScratch(mode, m, rects, backdrop, *layer, src, sOff, *scratch);
    BlendThroughScratch(dst, rects, channelMask, backdrop, backdropAlpha, src, srcAlpha, sOff, aOff, opacity, *scratch);
    // The scratch tiles are written in full before every read: blank, their
    // blocks go back to the tile pool for the next call, which reuses them
    // while they are still in cache. Kept, a full composite would hold float
    // tiles of the whole canvas and fault in fresh pages for all of them.
    scratch->FillRegion(rects, nullptr, scratch->GetPixelFormat());
    if (shifted)
        shifted->FillRegion(rects, nullptr, shifted->GetPixelFormat());
    CompositeAlpha(dst, rects, channelMask, backdropAlpha, srcAlpha, &aOff, opacity);
}

} // namespace

#define ZORPA_SEPARABLE(name, normal, dual, rule, sumAb)                                                               \
    void BlendFn_##name(PixelPlane& dst, const RectList& rects, const uint32_t* channelMask,                           \
                        const PixelPlane& backdrop, const DataChannel* backdropAlpha, const PixelPlane& src,           \
                        const DataChannel* srcAlpha, const BlendPoint* srcOffset, const BlendPoint* alphaOffset,       \
                        float opacity, BlendPool&)                                                                     \
    {                                                                                                                  \
        SeparableBlend(&DataStorage::MakeProcessing_##normal, dual, rule, sumAb, dst, rects, channelMask, backdrop,    \
                       backdropAlpha, src, srcAlpha, srcOffset, alphaOffset, opacity);                                 \
    }

ZORPA_SEPARABLE(Darken, darken, &DataStorage::MakeProcessing_lighten, CmykRule::Dual, true)
ZORPA_SEPARABLE(Multiply, multiply, &DataStorage::MakeProcessing_screen, CmykRule::Dual, true)
ZORPA_SEPARABLE(ColorBurn, color_burn, &DataStorage::MakeProcessing_color_dodge, CmykRule::Dual, true)
ZORPA_SEPARABLE(LinearBurn, linear_burn, nullptr, CmykRule::Invert, true)
ZORPA_SEPARABLE(Lighten, lighten, &DataStorage::MakeProcessing_darken, CmykRule::Dual, true)
ZORPA_SEPARABLE(Screen, screen, &DataStorage::MakeProcessing_multiply, CmykRule::Dual, true)
ZORPA_SEPARABLE(ColorDodge, color_dodge, &DataStorage::MakeProcessing_color_burn, CmykRule::Dual, true)
ZORPA_SEPARABLE(LinearDodge, plus, nullptr, CmykRule::Invert, true)
ZORPA_SEPARABLE(Overlay, overlay, nullptr, CmykRule::Same, false)
ZORPA_SEPARABLE(SoftLight, soft_light, nullptr, CmykRule::Same, false)
ZORPA_SEPARABLE(HardLight, hard_light, nullptr, CmykRule::Same, false)
ZORPA_SEPARABLE(LinearLight, linear_light, nullptr, CmykRule::Same, false)
ZORPA_SEPARABLE(VividLight, vivid_light, nullptr, CmykRule::Same, false)
ZORPA_SEPARABLE(PinLight, pin_light, nullptr, CmykRule::Same, false)
ZORPA_SEPARABLE(HardMix, hard_mix, nullptr, CmykRule::Same, false)
ZORPA_SEPARABLE(Difference, difference, nullptr, CmykRule::Invert, false)
ZORPA_SEPARABLE(Exclusion, exclusion, nullptr, CmykRule::Invert, false)
ZORPA_SEPARABLE(Subtract, subtract, nullptr, CmykRule::Invert, false)
ZORPA_SEPARABLE(Divide, divide, nullptr, CmykRule::Invert, false)
#undef ZORPA_SEPARABLE

#define ZORPA_COMPONENT(name, id, gray)                                                                                \
    void BlendFn_##name(PixelPlane& dst, const RectList& rects, const uint32_t* channelMask,                           \
                        const PixelPlane& backdrop, const DataChannel* backdropAlpha, const PixelPlane& src,           \
                        const DataChannel* srcAlpha, const BlendPoint* srcOffset, const BlendPoint* alphaOffset,       \
                        float opacity, BlendPool& pool)                                                                \
    {                                                                                                                  \
        ComponentBlend(id, &BlendFn_##gray, dst, rects, channelMask, backdrop, backdropAlpha, src, srcAlpha,           \
                       srcOffset, alphaOffset, opacity, pool);                                                         \
    }

ZORPA_COMPONENT(DarkerColor, 14, Darken)
ZORPA_COMPONENT(LighterColor, 24, Lighten)
ZORPA_COMPONENT(Hue, 51, Normal)
ZORPA_COMPONENT(Saturation, 52, Normal)
ZORPA_COMPONENT(Color, 53, Normal)
ZORPA_COMPONENT(Luminosity, 54, Normal)
#undef ZORPA_COMPONENT

// Dissolve: the source alpha reaching here is already hard (0 or full);
// wherever it is not 0 the destination takes the source colour unchanged.
void BlendFn_Dissolve(PixelPlane& dst, const RectList& rects, const uint32_t* channelMask, const PixelPlane& backdrop,
                      const DataChannel* backdropAlpha, const PixelPlane& src, const DataChannel* srcAlpha,
                      const BlendPoint* srcOffset, const BlendPoint* alphaOffset, float opacity, BlendPool&)
{
    if (!channelMask || !srcAlpha)
        return;
    const BlendPoint sOff = srcOffset ? *srcOffset : BlendPoint(0, 0);
    const BlendPoint aOff = alphaOffset ? *alphaOffset : BlendPoint(0, 0);
    ProcessingPtr op =
        DataStorage::MakeProcessing_copy_not_zero(dst.GetCommonType(), src.GetCommonType(), srcAlpha->type());
    if (op) {
        for (int id = 1; id <= 12; ++id) {
            if (!(*channelMask & (1u << id)) || !backdrop.HasChannel(id) || !src.HasChannel(id) || !dst.HasChannel(id))
                continue;
            DataChannel* out = dst.GetChannelForWrite(id);
            const DataChannel* s = (&src == &dst) ? out : src.GetChannel(id);
            DataStorage::ProcessChannels3(*op, ProcessingTarget(out, rects), ProcessingSource(s, sOff),
                                          ProcessingSource(srcAlpha, aOff));
        }
    }
    CompositeAlpha(dst, rects, channelMask, backdropAlpha, srcAlpha, &aOff, opacity);
}

} // namespace Zorpa::Document
