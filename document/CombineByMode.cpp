// Blending one plane onto another by a mode id, for code that holds planes
// rather than a layer's blend settings (shape rendering, the compositor's
// tests). Prepares the backdrop alpha (the destination's own, or an opaque
// substitute) and, for Dissolve, the dissolved layer alpha.
#include "document/BlendFunctions.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "datastorage/kernels/Driver2.h"
#include "datastorage/kernels/InvertDissolve.h"

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::kAlphaMask;
using DataStorage::kChannelAlpha;
using DataStorage::PixelPlane;
using DataStorage::RectList;

bool DissolveAlpha(DataChannel& target, const DataChannel& source, const RectList& rects, float opacity, int32_t seed)
{
    DataStorage::ProcessingPtr op = DataStorage::MakeProcessing_alpha_dissolve(target.type(), source.type(), seed);
    if (!op)
        return false;
    op->SetOpacity(opacity);
    return DataStorage::ProcessChannels2(*op, DataStorage::ProcessingTarget(&target, rects),
                                         DataStorage::ProcessingSource(&source, {0, 0}));
}

void CombineByMode(PixelPlane& dst, const RectList& rects, uint32_t channelMask, const PixelPlane& layer,
                   const DataChannel* layerAlpha, const QPoint& layerOffset, const QPoint& alphaOffset, int32_t mode,
                   bool combineAlpha, float opacity, BlendPool& pool, int32_t dissolveSeed)
{
    const BlendFunction fn = BlendFunctionForMode(mode);
    if (!fn || !layerAlpha)
        return;
    const DataChannel* backdropAlpha = nullptr;
    const uint32_t present = dst.GetChannelMask(DataStorage::kAllChannelsMask);
    if ((present & kAlphaMask) && (present & ~kAlphaMask)) {
        backdropAlpha = dst.GetChannel(kChannelAlpha);
    } else {
        PixelPlane* sub =
            pool.GetPlane(QStringLiteral("CmbFn_Alpha"), dst.GetCommonType(), dst.Size(), kAlphaMask, true);
        if (!sub)
            return;
        DataChannel* a = sub->GetChannelForWrite(kChannelAlpha);
        if (!a || (a->type() != -1 && a->type() != -2 && a->type() != -3))
            return;
        RectList::Rect box = RectList(rects).BoundingRect();
        if (!box.IsEmpty()) {
            box = RectList::Rect(box.x1 & ~63, box.y1 & ~63, (box.x2 + 63) & ~63, (box.y2 + 63) & ~63);
            box.Intersect(RectList::Rect(0, 0, dst.Width(), dst.Height()));
            if (!box.IsEmpty())
                DataStorage::fillRectMax(*a, box);
        }
        backdropAlpha = a;
    }
    uint32_t mask = channelMask;
    if (!combineAlpha)
        mask &= ~kAlphaMask;
    const BlendPoint sOff(layerOffset.x(), layerOffset.y());
    const BlendPoint aOff(alphaOffset.x(), alphaOffset.y());
    float o = opacity;
    const DataChannel* alpha = layerAlpha;
    if (mode == kModeDissolve) {
        PixelPlane* diss =
            pool.GetPlane(QStringLiteral("CmbFn_dissAlpha"), layerAlpha->type(), layerAlpha->size(), kAlphaMask, true);
        if (!diss)
            return;
        DataChannel* target = diss->GetChannelForWrite(kChannelAlpha);
        // The dissolve runs in the layer alpha's own coordinates: the
        // destination rectangles moved back by the alpha offset.
        RectList local(rects);
        local.Translate(-aOff.x, -aOff.y);
        local.Intersect(target->bounds());
        if (!DissolveAlpha(*target, *layerAlpha, local, opacity, dissolveSeed))
            return;
        alpha = target;
        // The opacity went into the dissolve: a kept pixel is fully present.
        o = 1.0f;
    }
    fn(dst, rects, &mask, dst, backdropAlpha, layer, alpha, &sOff, &aOff, o, pool);
}

} // namespace Zorpa::Document
