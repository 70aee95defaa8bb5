// The Normal blend function and the alpha step every blend function ends
// with. Colour channels run the normal-blend operation channel by channel;
// the alpha combines as ab + as*o - ab*as*o. The operations read and write
// one pixel at a time, so destination and backdrop may be the same plane.
#include "document/LayerCombiner.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Processing.h"

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::kAlphaMask;
using DataStorage::kChannelAlpha;
using DataStorage::PixelPlane;
using DataStorage::ProcessingSource;
using DataStorage::ProcessingTarget;

void CompositeAlpha(PixelPlane& dst, const DataStorage::RectList& rects, const uint32_t* channelMask,
                    const DataChannel* backdropAlpha, const DataChannel* srcAlpha, const BlendPoint* alphaOffset,
                    float opacity)
{
    if (!channelMask || !(*channelMask & kAlphaMask) || !backdropAlpha || !srcAlpha || !dst.HasChannel(kChannelAlpha))
        return;
    // Resolve the reading types before taking the alpha for writing: when dst
    // is the backdrop, the write access may replace the channel object.
    const int abType = backdropAlpha->type();
    const int asType = srcAlpha->type();
    const int dType = dst.GetChannelType(kChannelAlpha);
    auto op = DataStorage::MakeProcessing_alpha_blend(dType, abType, asType);
    if (!op)
        return;
    op->SetOpacity(opacity);
    const bool sameAsBackdrop = (backdropAlpha == dst.GetChannel(kChannelAlpha));
    DataChannel* out = dst.GetChannelForWrite(kChannelAlpha);
    const DataChannel* ab = sameAsBackdrop ? out : backdropAlpha;
    const BlendPoint off = alphaOffset ? *alphaOffset : BlendPoint(0, 0);
    DataStorage::ProcessChannels3(*op, ProcessingTarget(out, rects), ProcessingSource(ab, {0, 0}),
                                  ProcessingSource(srcAlpha, off));
}

void BlendFn_Normal(PixelPlane& dst, const DataStorage::RectList& rects, const uint32_t* channelMask,
                    const PixelPlane& backdrop, const DataChannel* backdropAlpha, const PixelPlane& src,
                    const DataChannel* srcAlpha, const BlendPoint* srcOffset, const BlendPoint* alphaOffset,
                    float opacity, BlendPool&)
{
    if (!channelMask || !backdropAlpha || !srcAlpha)
        return;
    const BlendPoint sOff = srcOffset ? *srcOffset : BlendPoint(0, 0);
    const BlendPoint aOff = alphaOffset ? *alphaOffset : BlendPoint(0, 0);
    // When dst is the backdrop plane, its alpha is the backdrop alpha; a
    // colour write never touches channel 13, so that pointer stays valid
    // until the alpha step.
    auto op = DataStorage::MakeProcessing_blend(dst.GetCommonType(), backdrop.GetCommonType(), backdropAlpha->type(),
                                                src.GetCommonType(), srcAlpha->type());
    if (op) {
        op->SetOpacity(opacity);
        for (int id = 1; id <= 12; ++id) {
            if (!(*channelMask & (1u << id)) || !backdrop.HasChannel(id) || !src.HasChannel(id) || !dst.HasChannel(id))
                continue;
            const bool sameAsBackdrop = (&dst == &backdrop);
            DataChannel* out = dst.GetChannelForWrite(id);
            const DataChannel* b = sameAsBackdrop ? out : backdrop.GetChannel(id);
            const DataChannel* s = (&src == &dst) ? out : src.GetChannel(id);
            DataStorage::ProcessChannels5(*op, ProcessingTarget(out, rects), ProcessingSource(b, {0, 0}),
                                          ProcessingSource(backdropAlpha, {0, 0}), ProcessingSource(s, sOff),
                                          ProcessingSource(srcAlpha, aOff));
        }
    }
    CompositeAlpha(dst, rects, channelMask, backdropAlpha, srcAlpha, &aOff, opacity);
}

} // namespace Zorpa::Document
