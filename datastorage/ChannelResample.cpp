// Bilinear (2 x 2 taps) and bicubic (4 x 4 taps, Keys a = -0.75) channel
// resampling, one destination tile at a time on the calling thread.
//
// Taps are read from the fetched source area (the tile's source region grown
// by the kernel margin, clipped to the source channel). Every tap index is
// clamped into that area: inside the channel this is exactly the edge
// repetition the kernels ask for, and a source rectangle reaching past the
// channel can never make a tap read outside the fetched buffer.
#include "datastorage/ChannelResample.h"

#include "datastorage/DataChannel.h"
#include "datastorage/Progress.h"
#include "datastorage/ResampleUtil.h"

#include <algorithm>

namespace Zorpa::DataStorage {

using namespace ResampleDetail;
using Rect = Detail::RectT<int>;

// Each destination sample centre is mapped back into the source as (d + 0.5) * scale - 0.5, then
// split into a left index k and a weight t for the neighbour k + 1. From 4 to 8 samples the scale
// is 0.5: d = 1 gives p = 0.25, so k = 0 and t = 0.25. Indices are relative to the source
// rectangle; the caller adds its origin. A size of zero or less gives an empty table.
std::vector<BilinearTap> makeBilinearTable(int srcSize, int dstSize)
{
    std::vector<BilinearTap> table;
    if (srcSize <= 0 || dstSize <= 0)
        return table;
    table.resize(size_t(dstSize));
    const float scale = float(srcSize) / float(dstSize);
    for (int d = 0; d < dstSize; ++d) {
        // The first samples of an enlargement land left of the first source centre (d = 0 gives
        // -0.25 at scale 0.5). Clamping to 0 makes them repeat the first source sample, and lets
        // the cast below round down.
        float p = (float(d) + 0.5f) * scale - 0.5f;
        if (p < 0.0f)
            p = 0.0f;
        BilinearTap& tap = table[size_t(d)];
        tap.k = int(p);
        tap.t = p - float(tap.k);
        // Set when the right neighbour k + 1 would lie past the source: from 4 to 8 samples, d = 7
        // gives p = 3.25, so k = 3 and there is no sample 4.
        tap.edge = tap.k < 0 || tap.k >= srcSize - 1;
    }
    return table;
}

namespace {

// A template argument, so the kernel is chosen by if constexpr and the pixel loops carry no test
// for it.
enum class Kernel { Bilinear, Bicubic };

// Returns false only when the progress object reports cancellation; tiles finished by then stay
// written. Empty rectangles, or ones that miss their channel, count as success with nothing done.
// T must be the element type of both channels, which the callers check.
template <typename T, Kernel K>
bool resampleChannel(DataChannel& dst, const DataChannel& src, const Rect& dstRect, const Rect& srcRect,
                     ProgressData* progress)
{
    // Kept in 64 bits because the region arithmetic below multiplies offsets by sizes: 50000 *
    // 50000 already exceeds a 32-bit int.
    const int64_t dstW = dstRect.Width(), dstH = dstRect.Height();
    const int64_t srcW = srcRect.Width(), srcH = srcRect.Height();
    // Also keeps dstW and dstH from being zero where they are divisors.
    if (dstW <= 0 || dstH <= 0 || srcW <= 0 || srcH <= 0)
        return true;
    // Only D and V are clipped. The tap tables and the scale keep using the full rectangles, so
    // cutting off a part outside a channel does not shift or stretch the rest.
    const Rect D = dstRect.Intersected(dst.bounds());
    const Rect V = srcRect.Intersected(src.bounds());
    if (D.IsEmpty() || !(D.x1 < D.x2 && D.y1 < D.y2) || V.IsEmpty() || !(V.x1 < V.x2 && V.y1 < V.y2))
        return true;

    std::vector<BilinearTap> bx, by;
    std::vector<BicubicTap> cx, cy;
    if constexpr (K == Kernel::Bilinear) {
        bx = makeBilinearTable(int(srcW), int(dstW));
        by = makeBilinearTable(int(srcH), int(dstH));
    } else {
        cx = makeBicubicTable(int(srcW), int(dstW));
        cy = makeBicubicTable(int(srcH), int(dstH));
    }
    // Bilinear taps reach sx + 1, bicubic ones from sx - 1 to sx + 2.
    constexpr int margin = K == Kernel::Bilinear ? 1 : 2;

    ProgressRangeGuard range(progress);
    setTotal(progress, D.Area());

    // Declared outside the loops so that its allocation is reused from tile to tile.
    std::vector<T> buf;
    // First tile rounded down, end tile rounded up: D from 70 to 200 covers tile columns 1, 2 and
    // 3.
    const int tx0 = D.x1 >> 6, tx1 = (D.x2 + 63) >> 6;
    const int ty0 = D.y1 >> 6, ty1 = (D.y2 + 63) >> 6;
    DataChannel::TileReadWrite w;
    for (int ty = ty0; ty < ty1; ++ty) {
        for (int tx = tx0; tx < tx1; ++tx) {
            const Rect Tt = Rect(tx << 6, ty << 6, (tx << 6) + 64, (ty << 6) + 64).Intersected(D);
            if (Tt.IsEmpty() || !(Tt.x1 < Tt.x2 && Tt.y1 < Tt.y2))
                continue;
            // Source region of the tile, in integer arithmetic.
            const Rect region(int(srcRect.x1 + (int64_t(Tt.x1) - dstRect.x1) * srcW / dstW),
                              int(srcRect.y1 + (int64_t(Tt.y1) - dstRect.y1) * srcH / dstH),
                              int(srcRect.x1 + ((int64_t(Tt.x2) - dstRect.x1) * srcW + dstW - 1) / dstW),
                              int(srcRect.y1 + ((int64_t(Tt.y2) - dstRect.y1) * srcH + dstH - 1) / dstH));
            // A tile whose source region lies wholly outside the channel is left as it is, but
            // still counts as progress below.
            const Rect inside = region.Intersected(src.bounds());
            if (!inside.IsEmpty() && inside.x1 < inside.x2 && inside.y1 < inside.y2) {
                T v{};
                // isUniformRect clips to the channel and would ignore a part outside it, hence the
                // Contains test first. A uniform region needs no fetch or taps, and fillRect can
                // store a whole tile as a uniform one.
                if (src.bounds().Contains(region) && src.isUniformRect(region, &v)) {
                    // The cursor may still hold the previous tile; let go of it before fillRect
                    // changes the channel by its own means.
                    w.release();
                    fillRect(dst, Tt, &v);
                } else {
                    // The margin is needed even when enlarging. From 100 to 200 samples,
                    // destination 64 to 128 has the region 32 to 64, yet x = 64 maps to 31.75 and
                    // x = 127 to 63.25, so bilinear taps read 31 to 64.
                    const Rect F = Rect(region.x1 - margin, region.y1 - margin, region.x2 + margin, region.y2 + margin)
                                       .Intersected(src.bounds());
                    const int fw = F.Width();
                    buf.resize(size_t(fw) * size_t(F.Height()));
                    getData(src, F, buf.data(), unsigned(size_t(fw) * sizeof(T)));
                    // Opened without kOverwrite, as setData does for partly covered tiles: Tt may
                    // be only a part of the tile, and the loops below can skip samples that must
                    // keep their old value.
                    w = DataChannel::TileReadWrite(&dst, dst.tileIndex(tx, ty), 1);
                    if (w.isOpen()) {
                        T* tile = w.dataAs<T>();
                        // Takes source channel coordinates and clamps them to F before indexing
                        // buf. Samples become float here, so the blending is done in float for
                        // double channels too.
                        auto at = [&](int x, int y) {
                            x = std::clamp(x, F.x1, F.x2 - 1);
                            y = std::clamp(y, F.y1, F.y2 - 1);
                            return float(buf[size_t(y - F.y1) * size_t(fw) + size_t(x - F.x1)]);
                        };
                        for (int y = Tt.y1; y < Tt.y2; ++y) {
                            T* out = tile + (y & 63) * 64;
                            if constexpr (K == Kernel::Bilinear) {
                                const BilinearTap& r = by[size_t(y - dstRect.y1)];
                                const int sy = r.k + srcRect.y1;
                                // Rows whose tap starts outside the clipped source leave the
                                // destination unchanged.
                                if (sy < V.y1 || sy >= V.y2)
                                    continue;
                                const float u = r.t;
                                for (int x = Tt.x1; x < Tt.x2; ++x) {
                                    const BilinearTap& c = bx[size_t(x - dstRect.x1)];
                                    const int sx = c.k + srcRect.x1;
                                    // A column with sx just left of V is still computed, because
                                    // its right tap sx + 1 lies inside.
                                    if (sx + 1 < V.x1 || sx >= V.x2)
                                        continue;
                                    const float t = c.t;
                                    // The four weights add up to 1: t = 0.25 and u = 0.5 give
                                    // 0.375, 0.125, 0.375 and 0.125.
                                    const float v = at(sx, sy) * (1 - t) * (1 - u) + at(sx + 1, sy) * t * (1 - u) +
                                                    at(sx, sy + 1) * (1 - t) * u + at(sx + 1, sy + 1) * t * u;
                                    out[x & 63] = storeSample<T>(v);
                                }
                            } else {
                                const BicubicTap& r = cy[size_t(y - dstRect.y1)];
                                const int sy = r.k + srcRect.y1;
                                if (sy < V.y1 || sy >= V.y2)
                                    continue;
                                const float wr[4] = {r.w0, r.w1, r.w2, r.w3};
                                for (int x = Tt.x1; x < Tt.x2; ++x) {
                                    const BicubicTap& c = cx[size_t(x - dstRect.x1)];
                                    const int sx = c.k + srcRect.x1;
                                    if (sx < V.x1 || sx >= V.x2)
                                        continue;
                                    // The kernel is separable: each of the four rows is blended
                                    // across with the column weights, then the row results are
                                    // blended down with wr. Some Keys weights are negative, so v
                                    // can overshoot the range of the samples it came from.
                                    float v = 0.0f;
                                    for (int i = 0; i < 4; ++i) {
                                        const int yy = sy - 1 + i;
                                        const float row = c.w0 * at(sx - 1, yy) + c.w1 * at(sx, yy) +
                                                          c.w2 * at(sx + 1, yy) + c.w3 * at(sx + 2, yy);
                                        v += wr[i] * row;
                                    }
                                    out[x & 63] = storeSample<T>(v);
                                }
                            }
                        }
                    }
                }
            }
            // Reached for tiles without source data as well, so the steps add up to the D.Area()
            // announced as the total. Cancellation is noticed once per tile.
            if (progress) {
                if (progress->IsCanceled())
                    return false;
                progress->StepBy(int(Tt.Area()));
            }
        }
    }
    return true;
}

// Turns the run-time channel type into the sample type of resampleChannel. Unlike copyRect,
// nothing is converted: differing types and user types are refused with false, the same result as
// a cancelled run.
template <Kernel K>
bool dispatch(DataChannel& dst, const DataChannel& src, const Rect& dstRect, const Rect& srcRect,
              ProgressData* progress)
{
    if (dst.type() != src.type())
        return false;
    switch (src.type()) {
    case kChannelU8: return resampleChannel<uint8_t, K>(dst, src, dstRect, srcRect, progress);
    case kChannelU16: return resampleChannel<uint16_t, K>(dst, src, dstRect, srcRect, progress);
    case kChannelFloat: return resampleChannel<float, K>(dst, src, dstRect, srcRect, progress);
    case kChannelDouble: return resampleChannel<double, K>(dst, src, dstRect, srcRect, progress);
    default: return false;
    }
}

} // namespace

// For callers that know the sample type at compile time. Both channels are checked against T
// because the tile memory is accessed as T; a mismatch returns false before anything is written.
template <typename T>
bool resampleBilinearT(DataChannel& dst, const DataChannel& src, const Rect& dstRect, const Rect& srcRect,
                       ProgressData* progress)
{
    if (dst.type() != SampleTraits<T>::type || src.type() != SampleTraits<T>::type)
        return false;
    return resampleChannel<T, Kernel::Bilinear>(dst, src, dstRect, srcRect, progress);
}

template <typename T>
bool resampleBicubicT(DataChannel& dst, const DataChannel& src, const Rect& dstRect, const Rect& srcRect,
                      ProgressData* progress)
{
    if (dst.type() != SampleTraits<T>::type || src.type() != SampleTraits<T>::type)
        return false;
    return resampleChannel<T, Kernel::Bicubic>(dst, src, dstRect, srcRect, progress);
}

bool resampleBilinear(DataChannel& dst, const DataChannel& src, const Rect& dstRect, const Rect& srcRect,
                      ProgressData* progress)
{
    return dispatch<Kernel::Bilinear>(dst, src, dstRect, srcRect, progress);
}

bool resampleBicubic(DataChannel& dst, const DataChannel& src, const Rect& dstRect, const Rect& srcRect,
                     ProgressData* progress)
{
    return dispatch<Kernel::Bicubic>(dst, src, dstRect, srcRect, progress);
}

// The template bodies live in this source file, so other files can link only to the instantiations
// listed here. Another sample type needs a line here and a case in dispatch.
#define ZORPA_RESAMPLE_TYPE(T)                                                                                         \
    template bool resampleBilinearT<T>(DataChannel&, const DataChannel&, const Rect&, const Rect&, ProgressData*);     \
    template bool resampleBicubicT<T>(DataChannel&, const DataChannel&, const Rect&, const Rect&, ProgressData*);
ZORPA_RESAMPLE_TYPE(uint8_t)
ZORPA_RESAMPLE_TYPE(uint16_t)
ZORPA_RESAMPLE_TYPE(float)
ZORPA_RESAMPLE_TYPE(double)
#undef ZORPA_RESAMPLE_TYPE

} // namespace Zorpa::DataStorage
