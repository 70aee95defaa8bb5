#include "document/layereffects/ShadowMask.h"

#include "datastorage/Blur.h"
#include "datastorage/DataChannel.h"
#include "document/analysis/MorphCircle.h"
#include "document/layereffects/EffectRecords.h"
#include "document/layereffects/EffectTiles.h"

#include <algorithm>

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::RectList;
using Rect = Zorpa::Detail::RectT<int>;

int ShadowMargin(int size) { return RoundHalfAway(double(size) * 1.2 + 0.5); }

SoftMaskPlan PlanSoftMask(int size, int percent)
{
    SoftMaskPlan p;
    if (percent > 0)
        p.e = RoundHalfAway(double(float(percent) / 100.0f * float(size)));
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

// Every sample of rects becomes 1 when it is not 0 (NaN included), else 0.
void MakeHard(DataChannel& mask, const RectList& rects)
{
    const int w = mask.width(), h = mask.height();
    EffectTiles::ForEachTile(rects, [&](int tx, int ty, const Rect& part) {
        const int ti = mask.tileIndex(tx, ty);
        if (mask.isTileUniform(ti)) {
            float v = 0.0f;
            mask.tileValue(ti, &v);
            const float b = v != 0.0f ? 1.0f : 0.0f;
            if (b == v && !(v == 0.0f && std::signbit(v)))
                return;
            if (EffectTiles::CoversTile(part, tx, ty, w, h)) {
                mask.setTileValue(ti, &b);
                return;
            }
        }
        DataChannel::TileReadWrite out(&mask, ti);
        float* d = out.dataAs<float>();
        for (int y = part.y1; y < part.y2; ++y) {
            float* row = d + ((y & 63) << 6);
            for (int x = part.x1 & 63, x2 = x + part.Width(); x < x2; ++x)
                row[x] = row[x] != 0.0f ? 1.0f : 0.0f;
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
        // does not depend on how far rects reach.
        const RectList morph = Grown(rects, plan.blurReach, bounds);
        MakeHard(mask, Grown(morph, plan.e, bounds));
        if (Stopped(stop))
            return false;
        if (grow)
            DataStorage::DilateCircle(plan.e, mask, mask, morph, nullptr);
        else
            DataStorage::ErodeCircle(plan.e, mask, mask, morph, nullptr);
        if (Stopped(stop))
            return false;
    }
    if (plan.rest < 1)
        return true;
    const float sigma[2] = {plan.sigma, plan.sigma};
    DataStorage::gaussBlurChannel(mask, mask, sigma, rects.BoundingRect(), bounds, nullptr, true);
    return !Stopped(stop);
}

} // namespace Zorpa::Document
