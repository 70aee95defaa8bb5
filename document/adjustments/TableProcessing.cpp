#include "document/adjustments/TableProcessing.h"

#include "core/JobsPool.h"
#include "datastorage/DataChannel.h"
#include "datastorage/kernels/Driver2.h"
#include "document/adjustments/PixelWalk.h"

#include <atomic>
#include <vector>

namespace Zorpa::Document::AdjustDetail {

using namespace Zorpa::DataStorage;

void RunChannelOp(BaseDataProcessing& op, DataChannel& out, const DataChannel& in, const RectList& rects,
                  ProgressData* progress)
{
    const int64_t total = rects.Area();
    if (total <= 0)
        return;
    std::vector<Rect> bands;
    for (const Rect& r : rects) {
        if (r.IsEmpty())
            continue;
        if (ProgressData::IsCanceled(progress))
            return;
        if (progress) {
            progress->BeginStage(double(r.Area()) / double(total));
            ProgressData::PushTileRange(progress, r);
        }
        bands.clear();
        for (int ty = r.y1 >> 6; ty < (r.y2 + 63) >> 6; ++ty)
            bands.push_back(Rect(r.x1, std::max(r.y1, ty * 64), r.x2, std::min(r.y2, ty * 64 + 64)));
        std::atomic<bool> stop{false};
        JobsPool::ParallelFor(0, uint32_t(bands.size()), [&](uint32_t first, uint32_t last) {
            for (uint32_t i = first; i < last && !stop.load(std::memory_order_relaxed); ++i) {
                ProcessChannels2(op, ProcessingTarget(&out, bands[i]), ProcessingSource(&in, {0, 0}), progress);
                if (ProgressData::IsCanceled(progress))
                    stop.store(true, std::memory_order_relaxed);
            }
        });
        if (progress)
            progress->PopRange();
    }
}

void RunChannelOps(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, ProgressData* progress,
                   const std::map<int, ProcessingPtr>& ops)
{
    uint32_t untouched = region.Mask();
    for (const auto& e : ops)
        untouched &= ~(1u << e.first);
    CopyChannels(src, dst, untouched, region);
    int count = 0;
    for (const auto& e : ops)
        count += (dst.HasChannel(e.first) && src.HasChannel(e.first)) ? 1 : 0;
    for (const auto& e : ops) {
        const int id = e.first;
        if (!dst.HasChannel(id) || !src.HasChannel(id))
            continue;
        const RectList rects = RectsOfChannel(region, id);
        DataChannel* out = dst.GetChannelForWrite(id);
        const DataChannel* in = &src == &dst ? out : src.GetChannel(id);
        if (progress) {
            progress->BeginStage(1.0 / count);
            progress->PushRange();
        }
        RunChannelOp(*e.second, *out, *in, rects, progress);
        if (progress)
            progress->PopRange();
        if (ProgressData::IsCanceled(progress))
            return;
    }
}

} // namespace Zorpa::Document::AdjustDetail
