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

    const unsigned stride = unsigned(W) * 3u;
    std::vector<uint8_t> a(size_t(stride) * 64u), b(size_t(stride) * 64u);
    for (int y0 = 0; y0 < H; y0 += 64) {
        const int rows = std::min(64, H - y0);
        const Zorpa::Detail::RectT<int> rect(0, y0, W, y0 + rows);
        if (toWork)
            getPlaneDataConverted(destination, rect, a.data(), stride, *toWork);
        else
            getPlaneData(destination, rect, a.data(), stride, work);
        // Every row is one job's: the bytes do not depend on the pool size.
        Zorpa::JobsPool::ParallelFor(0, uint32_t(rows), [&](uint32_t first, uint32_t last) {
            for (uint32_t r = first; r < last; ++r)
                rowOp(a.data() + size_t(r) * stride, b.data() + size_t(r) * stride, W);
        });
        for (int r = 0; r < rows; ++r) {
            if (run.Cancelled())
                return false;
            run.Step();
        }
        if (fromWork)
            setPlaneDataConverted(destination, rect, b.data(), stride, *fromWork);
        else
            setPlaneData(destination, rect, b.data(), stride, work);
    }
    return true;
}

} // namespace Zorpa::Effects
