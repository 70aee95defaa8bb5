// Exact area averaging of a pyramid's full-size level into a smaller plane,
// one 64 x 64 destination tile per job.
//
// Each source pixel x covers [x m, (x + 1) m) in destination units (m <= 1)
// and so touches at most two destination pixels per axis; a job adds every
// source pixel of its tile's window into a one-tile float accumulator (the
// neighbouring tile's job adds the parts that fall outside) and writes the
// tile once. Channels that are uniform over the whole level are filled with
// their value instead, so the destination gets shared uniform tiles.
#include "datastorage/Rescale.h"

#include "core/JobsPool.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/ResampleUtil.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace Zorpa::DataStorage {

using namespace ResampleDetail;
using Rect = Detail::RectT<int>;

namespace {}

// Narrows the channel mask step by step, fills uniform channels directly, and averages the rest
// tile by tile. Channels dropped for a missing source or a differing type keep their destination
// content.
template <typename T, typename Pyramid, typename Plane>
void rescaleSumming(const Pyramid& source, Plane& destination, ProgressData* progress, bool clampToUnit)
{
    constexpr int kType = SampleTraits<T>::type;
    const float full = SampleTraits<T>::full;
    ProgressRangeGuard range(progress);
    if (source.NumLevels() == 0)
        return;
    uint32_t mask = source.GetLevel(0).GetChannelMask(kPlaneChannelsMask);
    if (mask == 0)
        return;
    const QSize S = source.GetLevel(0).Size();
    const QSize D = destination.Size();
    // Rules out empty sizes before the scale factors and the window bounds divide by them.
    if (S.width() <= 0 || S.height() <= 0 || D.width() <= 0 || D.height() <= 0)
        return;
    const Rect dBounds(0, 0, D.width(), D.height());

    // Ids the routine can work on: the same type on both sides.
    for (int id = 1; id <= 16; ++id) {
        if (!(mask & (1u << id)))
            continue;
        const DataChannel* s = source.GetChannel(id);
        if (!s || s->type() != kType || destination.GetChannelType(id) != kType)
            mask &= ~(1u << id);
    }

    // Uniform channels become one value.
    for (int id = 1; id <= 16; ++id) {
        if (!(mask & (1u << id)))
            continue;
        T v{};
        // The average of a constant is that constant, so the channel is filled and leaves the
        // mask. A uniform colour thus keeps its value even where alpha is zero.
        if (source.GetChannel(id)->isUniform(&v)) {
            DataChannel* d = destination.GetChannelForOverwrite(id);
            if (d)
                fillRect(*d, dBounds, &v);
            mask &= ~(1u << id);
        }
    }
    if (mask == 0)
        return;
    // Must follow the two loops above. A uniform alpha has left the mask by now, and rightly so: a
    // constant non-zero weight cancels in sum(v a) / sum(a), so colours can be averaged plainly.
    const bool weighted = (mask & kAlphaMask) != 0;

    const float mx = float(D.width()) / float(S.width());
    const float my = float(D.height()) / float(S.height());
    const float area = mx * my;
    // For each source position, idx is the first destination pixel it touches and w the share it
    // gives there; 1 - w goes to the next one. Reducing 5 to 2, position 2 has p = 0.8 and w = 0.2
    // / 0.4 = 0.5, so it is split evenly between pixels 0 and 1.
    auto table = [](int size, float m, int dsize, std::vector<int>& idx, std::vector<float>& w) {
        idx.resize(size_t(size));
        w.resize(size_t(size));
        for (int x = 0; x < size; ++x) {
            const float p = float(x) * m;
            int i = int(p);
            // Float rounding could carry p up to dsize; the index is held at the last pixel so
            // that later lookups stay inside the plane.
            if (i > dsize - 1)
                i = dsize - 1;
            idx[size_t(x)] = i;
            w[size_t(x)] = std::max(0.0f, std::min(1.0f, (float(i) + 1.0f - p) / m));
        }
    };
    std::vector<int> ix, iy;
    std::vector<float> wx, wy;
    table(S.width(), mx, D.width(), ix, wx);
    table(S.height(), my, D.height(), iy, wy);

    std::vector<int> ids;
    for (int id = 1; id <= 16; ++id)
        if (mask & (1u << id))
            ids.push_back(id);
    // The swap needs alpha to be present in ids, which weighted ensures as long as kAlphaMask is
    // the bit of kChannelAlpha.
    if (weighted) {
        auto it = std::find(ids.begin(), ids.end(), kChannelAlpha);
        std::iter_swap(ids.begin(), it); // alpha first: its coverage weights the others
    }
    const int tilesX = std::max(1, (D.width() + 63) / 64);
    const int tilesY = std::max(1, (D.height() + 63) / 64);
    // One step is reported per channel and tile, not per tile, so the total is the product of
    // both.
    setTotal(progress, int64_t(tilesX) * tilesY * int64_t(ids.size()));

    // Both lists run parallel to ids. The channels are fetched once here, before the jobs start,
    // and the jobs only share the pointers.
    std::vector<const DataChannel*> src;
    std::vector<DataChannel*> dst;
    for (int id : ids) {
        src.push_back(source.GetChannel(id));
        dst.push_back(destination.GetChannelForWrite(id));
    }
    const DataChannel* srcAlpha = weighted ? source.GetChannel(kChannelAlpha) : nullptr;
    std::atomic<bool> stop{false};

    // Each job owns its accumulators and tile accessors and handles whole destination tiles,
    // numbered row by row. No two jobs add to the same memory, so the sums need no locking.
    auto job = [&](uint32_t first, uint32_t last) {
        std::unique_ptr<float[]> sums(new float[4096]());
        std::unique_ptr<float[]> cover(new float[4096]());
        DataChannel::TileReadOnly ar(srcAlpha, -1);
        for (uint32_t t = first; t < last && !stop.load(std::memory_order_relaxed); ++t) {
            const int tx = int(t) % tilesX, ty = int(t) / tilesX;
            const Rect R = Rect(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64).Intersected(dBounds);
            if (R.IsEmpty())
                continue;
            // The products below are taken in 64 bits: a position of 50000 times a size of 50000
            // already exceeds a 32-bit int.
            const int64_t sw = S.width(), sh = S.height(), dw = D.width(), dh = D.height();
            // The source range of the tile, rounded outwards and widened by one pixel because the
            // float tables may place a pixel slightly differently from this integer arithmetic.
            // For 1000 to 250, tile columns 64 to 128 give 256 to 512, widened to 255 to 513.
            // Surplus pixels are dropped by the row and column tests.
            const Rect win = Rect(int(R.x1 * sw / dw) - 1, int(R.y1 * sh / dh) - 1, int((R.x2 * sw + dw - 1) / dw) + 1,
                                  int((R.y2 * sh + dh - 1) / dh) + 1)
                                 .Intersected(Rect(0, 0, S.width(), S.height()));
            for (size_t k = 0; k < ids.size(); ++k) {
                const int id = ids[k];
                const bool isAlpha = id == kChannelAlpha;
                // The buffer is reused for every channel, while cover must survive from the alpha
                // pass to the colour passes of the same tile.
                std::fill(sums.get(), sums.get() + 4096, 0.0f);
                DataChannel::TileReadOnly sr(src[k], -1);
                for (int sty = win.y1 >> 6; sty < (win.y2 + 63) >> 6; ++sty) {
                    for (int stx = win.x1 >> 6; stx < (win.x2 + 63) >> 6; ++stx) {
                        const Rect p = Rect(stx * 64, sty * 64, stx * 64 + 64, sty * 64 + 64).Intersected(win);
                        if (p.IsEmpty())
                            continue;
                        sr.switchTo(src[k]->tileIndex(stx, sty));
                        // A source tile that does not open adds nothing to the sums.
                        if (!sr.isOpen())
                            continue;
                        const T* data = sr.dataAs<T>();
                        const T* alpha = nullptr;
                        if (weighted && !isAlpha) {
                            ar.switchTo(srcAlpha->tileIndex(stx, sty));
                            alpha = ar.isOpen() ? ar.dataAs<T>() : nullptr;
                        }
                        for (int y = p.y1; y < p.y2; ++y) {
                            const int dy = iy[size_t(y)];
                            const float wy0 = wy[size_t(y)], wy1 = 1.0f - wy0;
                            const int row0 = dy - R.y1, row1 = dy + 1 - R.y1;
                            // Row and column indices are relative to this destination tile. A
                            // share that falls outside belongs to a neighbouring tile, whose own
                            // window includes the same source pixel.
                            const bool in0 = row0 >= 0 && row0 < R.Height();
                            const bool in1 = row1 >= 0 && row1 < R.Height() && wy1 > 0.0f;
                            if (!in0 && !in1)
                                continue;
                            // Tiles store 64 samples a row, so the offset is the row within the
                            // tile times 64: y = 70 is row 6 and starts at 384.
                            const int off = (y & 63) << 6;
                            for (int x = p.x1; x < p.x2; ++x) {
                                float v = float(data[off + (x & 63)]);
                                if (alpha) {
                                    const float a = float(alpha[off + (x & 63)]);
                                    // Float alpha already runs from 0 to 1; integer alpha is
                                    // divided by its full scale, so v keeps the units of its own
                                    // channel.
                                    v *= std::is_same_v<T, float> ? a : a / full;
                                }
                                const int dx = ix[size_t(x)];
                                const float wx0 = wx[size_t(x)], wx1 = 1.0f - wx0;
                                const int col0 = dx - R.x1, col1 = dx + 1 - R.x1;
                                const bool c0 = col0 >= 0 && col0 < R.Width();
                                const bool c1 = col1 >= 0 && col1 < R.Width() && wx1 > 0.0f;
                                // The four products of the shares add up to 1, so over all tiles
                                // each source pixel is counted exactly once.
                                if (in0) {
                                    if (c0)
                                        sums[size_t(row0 * 64 + col0)] += v * wx0 * wy0;
                                    if (c1)
                                        sums[size_t(row0 * 64 + col1)] += v * wx1 * wy0;
                                }
                                if (in1) {
                                    if (c0)
                                        sums[size_t(row1 * 64 + col0)] += v * wx0 * wy1;
                                    if (c1)
                                        sums[size_t(row1 * 64 + col1)] += v * wx1 * wy1;
                                }
                            }
                        }
                    }
                }
                DataChannel::TileReadWrite w(dst[k], dst[k]->tileIndex(tx, ty), 0);
                if (w.isOpen()) {
                    T* out = w.dataAs<T>();
                    for (int y = R.y1; y < R.y2; ++y)
                        for (int x = R.x1; x < R.x2; ++x) {
                            const size_t i = size_t((y - R.y1) * 64 + (x - R.x1));
                            // The sums count source pixels; area turns them into an average over
                            // one destination pixel.
                            const float s = sums[i] * area;
                            float value = s;
                            if (weighted && isAlpha) {
                                // Coverage is kept as a fraction from 0 to 1 before rounding, so
                                // colours are divided by the precise value and not by the stored
                                // alpha.
                                cover[i] = std::is_same_v<T, float> ? s : s / full;
                            } else if (weighted) {
                                const float c = cover[i];
                                // Both s and c carry the area factor, so it cancels. Averaging 200
                                // at full alpha with 50 at zero alpha gives s = 100 and c = 0.5,
                                // hence 200. Nearly uncovered pixels become 0.
                                value = c < 1e-6f ? 0.0f : s / c;
                            }
                            out[((y & 63) << 6) + (x & 63)] = storeSample<T>(value, clampToUnit);
                        }
                }
                step(progress);
                // Checked after each channel, so a cancelled tile can have some channels written
                // and others not. The flag keeps other jobs from starting further tiles.
                if (canceled(progress)) {
                    stop.store(true);
                    return;
                }
            }
        }
    };
    JobsPool::ParallelFor(0, uint32_t(tilesX * tilesY), job, 1, 0);
}

// Only these three sample types are available to other source files, since the template body lives
// here.
template void rescaleSumming<uint8_t, DataPyramid, PixelPlane>(const DataPyramid&, PixelPlane&, ProgressData*, bool);
template void rescaleSumming<uint16_t, DataPyramid, PixelPlane>(const DataPyramid&, PixelPlane&, ProgressData*, bool);
template void rescaleSumming<float, DataPyramid, PixelPlane>(const DataPyramid&, PixelPlane&, ProgressData*, bool);

// True means that the type was recognised and the matching routine was called. It is also returned
// when that routine stops early, on cancellation or an empty size.
bool rescaleSummingOfType(int32_t channelType, const DataPyramid& source, PixelPlane& destination,
                          ProgressData* progress, bool clampToUnit)
{
    switch (channelType) {
    case kChannelU8: rescaleSumming<uint8_t>(source, destination, progress, clampToUnit); return true;
    case kChannelU16: rescaleSumming<uint16_t>(source, destination, progress, clampToUnit); return true;
    case kChannelFloat: rescaleSumming<float>(source, destination, progress, clampToUnit); return true;
    default: return false;
    }
}

} // namespace Zorpa::DataStorage
