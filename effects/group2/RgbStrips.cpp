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

    // Strips of 64 rows are whole rows of tiles: each strip is one job's,
    // read, processed and written back by it, so strips run side by side and
    // the bytes do not depend on the pool size. A job looks at the cancel
    // flag before each strip and leaves the rest unwritten once it is set.
    const unsigned stride = unsigned(W) * 3u;
    const uint32_t strips = uint32_t((H + 63) / 64);
    // A row's result goes through one row of scratch back into the strip,
    // which is written from there: a job holds one strip, not two.
    Zorpa::JobsPool::ParallelFor(0, strips, [&](uint32_t first, uint32_t last) {
        std::vector<uint8_t> a(size_t(stride) * 64u), b(stride);
        for (uint32_t sIndex = first; sIndex < last; ++sIndex) {
            if (run.Cancelled())
                return;
            const int y0 = int(sIndex) * 64, rows = std::min(64, H - y0);
            const Zorpa::Detail::RectT<int> rect(0, y0, W, y0 + rows);
            if (toWork)
                getPlaneDataConverted(destination, rect, a.data(), stride, *toWork);
            else
                getPlaneData(destination, rect, a.data(), stride, work);
            for (int r = 0; r < rows; ++r) {
                uint8_t* row = a.data() + size_t(r) * stride;
                rowOp(row, b.data(), W);
                std::copy_n(b.data(), stride, row);
            }
            if (run.Cancelled())
                return;
            if (fromWork)
                setPlaneDataConverted(destination, rect, a.data(), stride, *fromWork);
            else
                setPlaneData(destination, rect, a.data(), stride, work);
        }
    });
    run.StepBy(H);
    return !run.Cancelled();
}

} // namespace Zorpa::Effects
