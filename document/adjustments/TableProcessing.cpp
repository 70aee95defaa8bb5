#include "document/adjustments/TableProcessing.h"

#include "core/JobsPool.h"
#include "datastorage/DataChannel.h"
#include "datastorage/kernels/Driver2.h"
#include "document/adjustments/PixelWalk.h"

#include <algorithm>
#include <atomic>

namespace Zorpa::Document::AdjustDetail {

using namespace Zorpa::DataStorage;

void RunChannelOps(const std::vector<ChannelOp>& ops, const RectList& rects, ProgressData* progress)
{
    const int64_t total = rects.Area();
    if (total <= 0 || ops.empty())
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
        const int tilesPerBand = int(((r.x2 + 63) >> 6) - (r.x1 >> 6));
        std::atomic<bool> stop{false};
        JobsPool::ParallelFor(0, uint32_t(bands.size()), [&](uint32_t first, uint32_t last) {
            for (uint32_t i = first; i < last && !stop.load(std::memory_order_relaxed); ++i) {
                for (const ChannelOp& c : ops)
                    ProcessChannels2(*c.op, ProcessingTarget(c.out, bands[i]), ProcessingSource(c.in, {0, 0}), nullptr);
                if (progress) {
                    progress->StepBy(tilesPerBand);
                    if (progress->IsCanceled())
                        stop.store(true, std::memory_order_relaxed);
                }
            }
        });
        if (progress)
            progress->PopRange();
    }
}

void RunChannelOp(BaseDataProcessing& op, DataChannel& out, const DataChannel& in, const RectList& rects,
                  ProgressData* progress)
{
    RunChannelOps({ChannelOp{&op, &out, &in}}, rects, progress);
}

void RunChannelOps(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, ProgressData* progress,
                   const std::map<int, ProcessingPtr>& ops)
{
    uint32_t untouched = region.Mask();
    for (const auto& e : ops)
        untouched &= ~(1u << e.first);
    CopyChannels(src, dst, untouched, region);
    std::vector<ChannelOp> colours;
    std::vector<std::pair<int, ChannelOp>> extras;
    for (const auto& e : ops) {
        const int id = e.first;
        if (!dst.HasChannel(id) || !src.HasChannel(id))
            continue;
        DataChannel* out = dst.GetChannelForWrite(id);
        const DataChannel* in = &src == &dst ? out : src.GetChannel(id);
        if (!out || !in)
            continue;
        if (id >= 1 && id <= 12)
            colours.push_back(ChannelOp{e.second.get(), out, in});
        else
            extras.emplace_back(id, ChannelOp{e.second.get(), out, in});
    }
    const int count = int(!colours.empty()) + int(extras.size());
    if (!colours.empty()) {
        if (progress) {
            progress->BeginStage(1.0 / count);
            progress->PushRange();
        }
        RunChannelOps(colours, region.ColorRects(), progress);
        if (progress)
            progress->PopRange();
    }
    for (const auto& e : extras) {
        if (ProgressData::IsCanceled(progress))
            return;
        if (progress) {
            progress->BeginStage(1.0 / count);
            progress->PushRange();
        }
        RunChannelOps({e.second}, RectsOfChannel(region, e.first), progress);
        if (progress)
            progress->PopRange();
    }
}

} // namespace Zorpa::Document::AdjustDetail
