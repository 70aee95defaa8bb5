// CrossFade over the interpolation operations of the kernels: ipol5 for the
// colours (alpha weighted), ipol3 for the alpha.
#include "document/CrossFade.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Interp5.h"
#include "datastorage/kernels/Processing.h"

#include <algorithm>

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::kChannelAlpha;
using DataStorage::PixelPlane;
using DataStorage::ProcessingSource;
using DataStorage::ProcessingTarget;

namespace {

using Rect = Zorpa::Detail::RectT<int>;

// The tiles of src under b (64-aligned left and top, clipped to src) as a
// channel of b's size holding src's own tile objects: a read-only snapshot
// that costs one reference per tile of b, not per tile of src. Its tiles
// have the extents of the tiles they share, so the drivers cut and settle
// every piece as they would on src.
DataChannel TileView(const DataChannel& src, const Rect& b)
{
    DataChannel v(QSize(b.x2 - b.x1, b.y2 - b.y1), src.type());
    const int tx0 = b.x1 / 64, ty0 = b.y1 / 64;
    for (int ty = 0; ty < v.tilesY(); ++ty)
        for (int tx = 0; tx < v.tilesX(); ++tx)
            v.shareTile(v.tileIndex(tx, ty), src, src.tileIndex(tx0 + tx, ty0 + ty));
    return v;
}

// What every channel of a cross-fade reads besides its own: from's alpha,
// to's alpha snapshot and the weights.
struct FadeSources
{
    const DataStorage::RectList& rects;
    const Rect b;
    const Zorpa::Detail::PointT<int> at;
    const bool inPlace;
    const ProcessingSource fromAlpha;
    const DataChannel& taView;
    const DataChannel* weightChannel;
    const Zorpa::Detail::PointT<int> weightAt;
    const std::atomic<int>* stop;

    bool Stopped() const { return stop && stop->load(std::memory_order_relaxed); }
};

// The colour channels (ids 1 to 12 of the mask that all three planes
// have). Up to four go through the tiles together (the pixels' weights and
// alphas once for all of them) unless the grouped walk refuses the set;
// further channels, and a refused set, go channel by channel. Each channel
// stores the same either way. False when stopped.
template <class Op>
bool FadeColours(Op& op, PixelPlane& dst, const PixelPlane& from, const PixelPlane& to, uint32_t channelMask,
                 const FadeSources& in)
{
    const Rect& b = in.b;
    const auto at = in.at;
    const DataStorage::RectList& rects = in.rects;
    DataChannel fViews[4], tViews[4];
    DataChannel* outs[4];
    ProcessingSource fs[4], ts[4], ws[4];
    int grouped = 0;
    for (int id = 1; id <= 12; ++id) {
        if (!(channelMask & (1u << id)) || !dst.HasChannel(id) || !from.HasChannel(id) || !to.HasChannel(id))
            continue;
        if (grouped < 4) {
            const int k = grouped++;
            if (!in.inPlace)
                fViews[k] = TileView(*from.GetChannel(id), b);
            tViews[k] = TileView(*to.GetChannel(id), b);
            outs[k] = dst.GetChannelForWrite(id);
            fs[k] = in.inPlace ? ProcessingSource(outs[k], {0, 0}) : ProcessingSource(&fViews[k], at);
            ts[k] = ProcessingSource(&tViews[k], at);
            ws[k] = ProcessingSource(in.weightChannel, in.weightAt);
            continue;
        }
        const DataChannel fView = in.inPlace ? DataChannel() : TileView(*from.GetChannel(id), b);
        const DataChannel tView = TileView(*to.GetChannel(id), b);
        DataChannel* out = dst.GetChannelForWrite(id);
        const ProcessingSource fromColour = in.inPlace ? ProcessingSource(out, {0, 0}) : ProcessingSource(&fView, at);
        DataStorage::ProcessChannels6(op, ProcessingTarget(out, rects), fromColour, in.fromAlpha,
                                      ProcessingSource(&tView, at), ProcessingSource(&in.taView, at),
                                      ProcessingSource(in.weightChannel, in.weightAt));
        if (in.Stopped())
            return false;
    }
    if (grouped > 1 && DataStorage::ProcessColourChannels6(op, rects, outs, fs, in.fromAlpha, ts,
                                                           ProcessingSource(&in.taView, at), ws, grouped)) {
        grouped = 0;
        if (in.Stopped())
            return false;
    }
    for (int k = 0; k < grouped; ++k) {
        DataStorage::ProcessChannels6(op, ProcessingTarget(outs[k], rects), fs[k], in.fromAlpha, ts[k],
                                      ProcessingSource(&in.taView, at), ws[k]);
        if (in.Stopped())
            return false;
    }
    return true;
}

} // namespace

void CrossFade(PixelPlane& dst, const PixelPlane& from, const PixelPlane& to, const DataChannel* weightChannel,
               float weight, const DataStorage::RectList& rects, uint32_t channelMask, const std::atomic<int>* stop)
{
    CrossFade(dst, from, to, weightChannel, QPoint(0, 0), weight, rects, channelMask, stop);
}

void CrossFade(PixelPlane& dst, const PixelPlane& from, const PixelPlane& to, const DataChannel* weightChannel,
               const QPoint& weightOrigin, float weight, const DataStorage::RectList& rects, uint32_t channelMask,
               const std::atomic<int>* stop)
{
    if (!(weight > 0.0f) || rects.IsEmpty() || channelMask == 0)
        return;
    const float w = weight > 1.0f ? 1.0f : weight;
    const DataChannel* fa = from.GetChannel(kChannelAlpha);
    const DataChannel* ta = to.GetChannel(kChannelAlpha);
    if (!fa || !ta || !dst.HasChannel(kChannelAlpha))
        return;
    // The sources are read through snapshots of the tiles under the
    // rectangles (dst is usually from itself, and its alpha is rewritten
    // last): the work stays proportional to the area.
    Rect b = rects.BoundingRect();
    b = Rect(b.x1 & ~63, b.y1 & ~63, (b.x2 + 63) & ~63, (b.y2 + 63) & ~63);
    b.Intersect(Rect(0, 0, std::min(from.Width(), to.Width()), std::min(from.Height(), to.Height())));
    if (b.IsEmpty())
        return;
    const Zorpa::Detail::PointT<int> at{b.x1, b.y1};
    // Without a weight channel an opaque one stands in; all its tiles share
    // one uniform tile.
    DataChannel full;
    Zorpa::Detail::PointT<int> weightAt{weightOrigin.x(), weightOrigin.y()};
    if (!weightChannel) {
        full = DataChannel(QSize(b.x2 - b.x1, b.y2 - b.y1), -1);
        DataStorage::fillRectMax(full, full.bounds());
        weightChannel = &full;
        weightAt = at;
    }
    // When dst is from (every caller's case), from's channels are read in
    // place: the operations read each pixel before they store it, and the
    // rectangles do not overlap, so no pixel is read after its store. A
    // snapshot of them would hold a second owner of every tile, and each
    // store would then copy its tile and drop the old one. The alpha is
    // rewritten last, after the colours have read it.
    const bool inPlace = &from == &dst && &to != &dst;
    const int fromAlphaType = fa->type();
    const DataChannel faView = inPlace ? DataChannel() : TileView(*fa, b);
    const DataChannel taView = TileView(*ta, b);
    DataChannel* outA = inPlace ? dst.GetChannelForWrite(kChannelAlpha) : nullptr;
    const ProcessingSource fromAlpha = inPlace ? ProcessingSource(outA, {0, 0}) : ProcessingSource(&faView, at);
    auto op = DataStorage::MakeProcessing_ipol5(dst.GetCommonType(), from.GetCommonType(), to.GetCommonType(),
                                                weightChannel->type());
    if (op) {
        op->SetOpacity(w);
        const FadeSources in{rects, b, at, inPlace, fromAlpha, taView, weightChannel, weightAt, stop};
        if (!FadeColours(*op, dst, from, to, channelMask, in))
            return;
    }
    auto aop = DataStorage::MakeProcessing_ipol3(dst.GetChannelType(kChannelAlpha), fromAlphaType, taView.type(),
                                                 weightChannel->type());
    if (!aop)
        return;
    aop->SetOpacity(w);
    if (!outA)
        outA = dst.GetChannelForWrite(kChannelAlpha);
    DataStorage::ProcessChannels4(*aop, ProcessingTarget(outA, rects), fromAlpha, ProcessingSource(&taView, at),
                                  ProcessingSource(weightChannel, weightAt));
}

} // namespace Zorpa::Document
