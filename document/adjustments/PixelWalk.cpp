#include "document/adjustments/PixelWalk.h"

#include "core/JobsPool.h"
#include "datastorage/UpdateRegion.h"

#include <atomic>
#include <vector>

namespace Zorpa::Document::AdjustDetail {

using DataStorage::ProgressData;
using DataStorage::RectList;

void WalkTiles(const RectList& rects, ProgressData* progress, const std::function<void(const TileJob&)>& fn)
{
    const int64_t total = rects.Area();
    if (total <= 0)
        return;
    std::vector<TileJob> jobs;
    for (const Rect& r : rects) {
        if (r.IsEmpty())
            continue;
        if (ProgressData::IsCanceled(progress))
            return;
        if (progress) {
            progress->BeginStage(double(r.Area()) / double(total));
            ProgressData::PushTileRange(progress, r);
        }
        jobs.clear();
        for (int ty = r.y1 >> 6; ty < (r.y2 + 63) >> 6; ++ty) {
            for (int tx = r.x1 >> 6; tx < (r.x2 + 63) >> 6; ++tx) {
                TileJob j;
                j.tx = tx;
                j.ty = ty;
                j.part = Rect(std::max(r.x1, tx * 64), std::max(r.y1, ty * 64), std::min(r.x2, tx * 64 + 64),
                              std::min(r.y2, ty * 64 + 64));
                jobs.push_back(j);
            }
        }
        std::atomic<bool> stop{false};
        JobsPool::ParallelFor(0, uint32_t(jobs.size()), [&](uint32_t first, uint32_t last) {
            for (uint32_t i = first; i < last; ++i) {
                if (stop.load(std::memory_order_relaxed))
                    return;
                if (progress)
                    progress->Step();
                fn(jobs[i]);
                if (ProgressData::IsCanceled(progress))
                    stop.store(true, std::memory_order_relaxed);
            }
        });
        if (progress)
            progress->PopRange();
    }
}

RectList RectsOfChannel(const DataStorage::UpdateRegion& region, int id)
{
    if (id >= 1 && id <= 12)
        return region.ColorRects();
    if (id >= 13 && id <= 17)
        return region.ExtraRects(id - 13);
    return RectList();
}

void CopyChannels(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, uint32_t mask,
                  const DataStorage::UpdateRegion& region)
{
    if (&src == &dst)
        return;
    for (int id = 1; id <= 17; ++id) {
        if (!(mask & (1u << id)) || !src.HasChannel(id) || !dst.HasChannel(id))
            continue;
        const RectList rects = RectsOfChannel(region, id);
        if (rects.IsEmpty())
            continue;
        const DataStorage::DataChannel* in = src.GetChannel(id);
        DataStorage::DataChannel* out = dst.GetChannelForWrite(id);
        if (in && out)
            DataStorage::copyRegion(*out, *in, rects, {0, 0});
    }
}

} // namespace Zorpa::Document::AdjustDetail
