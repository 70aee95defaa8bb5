#include "document/layereffects/ShadowMask.h"

#include "datastorage/Blur.h"
#include "datastorage/DataChannel.h"
#include "document/analysis/MorphCircle.h"
#include "document/layereffects/EffectRecords.h"
#include "document/layereffects/EffectTiles.h"
#include "document/layereffects/MaskBlur.h"

#include <algorithm>

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::RectList;
using Rect = Zorpa::Detail::RectT<int>;

int ShadowMargin(int size) { return RoundHalfAwaySaturated(double(size) * 1.2 + 0.5); }

SoftMaskPlan PlanSoftMask(int size, int percent)
{
    SoftMaskPlan p;
    if (percent > 0)
        p.e = RoundHalfAwaySaturated(double(float(percent) / 100.0f * float(size)));
    p.rest = size - p.e;
    if (p.rest >= 1) {
        p.sigma = std::max(1.0f, float(p.rest) / 2.5f);
        DataStorage::BoxBlurParams box;
        DataStorage::boxBlurSetup(p.sigma, 3, box);
        p.blurReach = 3 * box.radius;
    }
    p.reach = std::max(ShadowMargin(size), std::max(p.e, 0) + p.blurReach);
    return p;
}

int SoftMaskReach(int size, int percent) { return PlanSoftMask(size, percent).reach; }

namespace {

bool Stopped(const std::atomic<int>* stop) { return stop && stop->load(std::memory_order_relaxed) != 0; }

RectList Grown(const RectList& list, int n, const Rect& clip)
{
    RectList out(list);
    if (n > 0)
        out.Adjust(-n, -n, n, n);
    out.Intersect(clip);
    return out;
}

// The hard mask of rects as 8 bits: 255 where the float mask is not 0 (NaN
// included), else 0. The morphology of a two-valued mask gives the same in
// 8 bits as in float, with a quarter of the memory traffic.
void MakeHard(const DataChannel& mask, DataChannel& hard, const RectList& rects)
{
    const int w = mask.width(), h = mask.height();
    EffectTiles::ForEachTile(rects, [&](int tx, int ty, const Rect& part) {
        const int ti = mask.tileIndex(tx, ty);
        if (mask.isTileUniform(ti)) {
            float v = 0.0f;
            mask.tileValue(ti, &v);
            const uint8_t b = v != 0.0f ? 255 : 0;
            if (EffectTiles::CoversTile(part, tx, ty, w, h)) {
                hard.setTileValue(ti, &b);
                return;
            }
        }
        DataChannel::TileReadOnly in(&mask, ti);
        DataChannel::TileReadWrite out(&hard, ti);
        const float* s = in.dataAs<float>();
        uint8_t* d = out.dataAs<uint8_t>();
        for (int y = part.y1; y < part.y2; ++y) {
            const int row = (y & 63) << 6;
            for (int x = part.x1 & 63, x2 = x + part.Width(); x < x2; ++x)
                d[row + x] = s[row + x] != 0.0f ? 255 : 0;
        }
    });
}

} // namespace

bool ShadowMask(int size, int spread, int choke, const RectList& rects, DataChannel& mask, const std::atomic<int>* stop)
{
    if (spread > 0 && choke > 0)
        return false;
    const bool grow = spread > 0;
    const SoftMaskPlan plan = PlanSoftMask(size, grow ? spread : choke);
    if (rects.IsEmpty())
        return !Stopped(stop);
    const Rect bounds = mask.bounds();
    if (plan.e >= 1) {
        // Everything the blur reads is spread or choked, and everything the
        // morphology reads is made hard first: the result over rects then
        // does not depend on how far rects reach. The work is done on an
        // 8-bit copy.
        const RectList morph = Grown(rects, plan.blurReach, bounds);
        DataChannel hard(mask.size(), DataStorage::kChannelU8);
        MakeHard(mask, hard, Grown(morph, plan.e, bounds));
        if (Stopped(stop))
            return false;
        if (grow)
            DataStorage::DilateCircle(plan.e, hard, hard, morph, nullptr);
        else
            DataStorage::ErodeCircle(plan.e, hard, hard, morph, nullptr);
        if (Stopped(stop))
            return false;
        // 255 reads back as exactly 1.
        DataStorage::copyRegion(mask, hard, morph, Zorpa::Detail::PointT<int>(0, 0));
    }
    if (plan.rest < 1)
        return true;
    return BlurMaskExact(mask, rects.BoundingRect(), bounds, plan.sigma, stop);
}

} // namespace Zorpa::Document
