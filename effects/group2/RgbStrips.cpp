#include "effects/group2/RgbStrips.h"

#include "core/JobsPool.h"
#include "datastorage/CMMInterface.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "effects/framework/FilterRun.h"

#include <algorithm>
#include <vector>

namespace Zorpa::Effects {

using namespace Zorpa::DataStorage;

bool RunRgbStrips(const DataPyramid& source, PixelPlane& destination, const FilterRun& run, const RgbRowOp& rowOp)
{
    const int W = source.Size().width(), H = source.Size().height();
    run.SetTotal(H);
    destination = source;

    const DataPyramidLevel& level0 = source.GetLevel(0);
    const uint32_t mask = level0.GetChannelMask(kPlaneChannelsMask) & ~(1u << kChannelAlpha);
    int firstId = 0;
    while (firstId < 32 && !(mask & (1u << firstId)))
        ++firstId;
    const PixelFormat image(mask, firstId < 32 ? level0.GetChannelType(firstId) : kChannelU8);
    const PixelFormat work((1u << kChannelRed) | (1u << kChannelGreen) | (1u << kChannelBlue), kChannelU8);
    const CMM::cProfile::ptr_t& profile = source.Profile();
    const CMM::cProcessing::ptr_t toWork = CMM::CreateCMMProcessing(image, profile, work, profile);
    const CMM::cProcessing::ptr_t fromWork = CMM::CreateCMMProcessing(work, profile, image, profile);

    // A part is one row of 64-row tiles across a run of whole 64-pixel tile
    // columns: each part is one thread's, read, processed and written back by
    // it, so parts run side by side and the bytes do not depend on the pool
    // size. The runs are cut so that there are about four parts a thread;
    // the threads take the parts as they are free (ForEachPart). A part
    // looks at the cancel flag first and is left unwritten once it is set.
    const int threads = int(JobsPool::PartSlots(uint32_t(MaxThreads())));
    const int strips = (H + 63) / 64, tileColumns = (W + 63) / 64;
    const int wanted = std::min(tileColumns, std::max(1, (4 * threads + strips - 1) / strips));
    const int runTiles = (tileColumns + wanted - 1) / wanted;
    const int runs = (tileColumns + runTiles - 1) / runTiles;
    const int parts = strips * runs;
    const int runWidth = std::min(W, runTiles * 64);
    // A row's result goes through one row of scratch back into the part,
    // which is written from there: a slot holds one part, not two.
    struct Scratch
    {
        std::vector<uint8_t> a, b;
    };
    std::vector<Scratch> scratch(JobsPool::PartSlots(uint32_t(parts)));
    JobsPool::ForEachPart(uint32_t(parts), [&](uint32_t p, uint32_t slot) {
        if (run.Cancelled())
            return;
        const JobsPool::SerialScope serial;
        std::vector<uint8_t>& a = scratch[slot].a;
        std::vector<uint8_t>& b = scratch[slot].b;
        a.resize(size_t(runWidth) * 3u * 64u);
        b.resize(size_t(runWidth) * 3u);
        const int y0 = int(p / uint32_t(runs)) * 64, rows = std::min(64, H - y0);
        const int x0 = int(p % uint32_t(runs)) * runTiles * 64, cols = std::min(runWidth, W - x0);
        const unsigned stride = unsigned(cols) * 3u;
        const Zorpa::Detail::RectT<int> rect(x0, y0, x0 + cols, y0 + rows);
        if (toWork)
            getPlaneDataConverted(destination, rect, a.data(), stride, *toWork);
        else
            getPlaneData(destination, rect, a.data(), stride, work);
        for (int r = 0; r < rows; ++r) {
            uint8_t* row = a.data() + size_t(r) * stride;
            rowOp(row, b.data(), cols);
            std::copy_n(b.data(), stride, row);
        }
        if (run.Cancelled())
            return;
        if (fromWork)
            setPlaneDataConverted(destination, rect, a.data(), stride, *fromWork);
        else
            setPlaneData(destination, rect, a.data(), stride, work);
    });
    run.StepBy(H);
    return !run.Cancelled();
}

} // namespace Zorpa::Effects
