// Point-transform resampling of planes (cubic convolution with box
// pre-reduction and edge coverage), and the two in-place box reductions it
// uses on interleaved buffers.
//
// Work is organised by destination tile: each tile fetches only the source
// region its mapped corners need (grown by twice the reduction factor), so the
// 4 x 4 kernel always reads a small neighbourhood. Tiles are independent and
// go to the job pool; each job owns its buffers and write cursors, and no two
// jobs touch the same destination tile.
//
// Per tile, in order: transparent or uniform source regions are settled
// without sampling (uniform tiles are shared); opaque tiles of at least 3 x 3
// pixels take the fast path (no per-pixel alpha, coverage or bounds tests;
// affine transforms step incrementally); everything else goes pixel by pixel
// with alpha weighting and border coverage.
#include "datastorage/PointTransform.h"

#include "core/JobsPool.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/ResampleUtil.h"
#include "datastorage/Rescale.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>

namespace Zorpa::DataStorage {

using namespace ResampleDetail;
using Rect = Detail::RectT<int>;

namespace {

// Remainder in [0, m) for positive m, unlike %, which keeps the sign of a. floorMod(-5, 4) is 3,
// since -5 % 4 gives -1 and m is added once; rounding up with -5 + (4 - 3) then lands on -4, a
// multiple of 4.
int floorMod(int a, int m)
{
    const int r = a % m;
    return r < 0 ? r + m : r;
}

// f is the fraction past the sample at floor; callers apply w[0] to w[3] to the samples at floor -
// 1 up to floor + 2.
inline void kernel4(float f, float w[4]) { cubicWeights(f, w); }

// P applied to (x, y); projective is decided once per call, not per pixel.
inline void mapPoint(const PerspectiveMatrix& P, bool projective, double x, double y, double& ox, double& oy)
{
    // Row-vector convention: m31 and m32 hold the translation, and the third column feeds the
    // perspective divisor.
    ox = x * P.m11 + y * P.m21 + P.m31;
    oy = x * P.m12 + y * P.m22 + P.m32;
    if (projective) {
        // w can reach zero on the horizon line, giving an infinity or NaN. The general path of
        // runTile rejects such points with its negated range tests.
        const double w = x * P.m13 + y * P.m23 + P.m33;
        ox /= w;
        oy /= w;
    }
}
} // namespace

// Averages blocks of fx by fy pixels and packs the results to the left of the first rows. Rows
// keep their original length of width * channels, so a reader must go on using the old stride, not
// one made from the reduced width.
template <typename T>
void reduceBoxedInPlace(int fx, int fy, int width, int height, T* buffer, std::vector<double>& scratch, int channels)
{
    // Bad factors, empty sizes or a null buffer leave the data as it was; callers get no signal.
    if (fx < 1 || fy < 1 || width <= 0 || height <= 0 || channels <= 0 || !buffer)
        return;
    // Rounded up, so a partial block at the right edge still gives a sample: width 10 with fx = 4
    // yields 3 blocks of 4, 4 and 2 pixels.
    const int bw = (width + fx - 1) / fx;
    const int bh = (height + fy - 1) / fy;
    const size_t stride = size_t(width) * size_t(channels);
    // One accumulator per block and channel, for a single block row. Summing in double keeps
    // integer samples exact, and holding the sums outside the buffer is what lets the result
    // overwrite its own input.
    scratch.assign(size_t(bw) * size_t(channels), 0.0);
    for (int by = 0; by < bh; ++by) {
        const int y0 = by * fy, y1 = std::min(y0 + fy, height);
        std::fill(scratch.begin(), scratch.end(), 0.0);
        for (int y = y0; y < y1; ++y) {
            const T* row = buffer + size_t(y) * stride;
            for (int bx = 0; bx < bw; ++bx) {
                const int x0 = bx * fx, x1 = std::min(x0 + fx, width);
                double* s = scratch.data() + size_t(bx) * size_t(channels);
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < channels; ++c)
                        s[c] += double(row[size_t(x) * size_t(channels) + size_t(c)]);
            }
        }
        // All rows of the block row are summed before row by is written, and
        // later block rows start below it.
        T* out = buffer + size_t(by) * stride;
        for (int bx = 0; bx < bw; ++bx) {
            // Counts the pixels really summed, so cut-off edge blocks are not darkened. With width
            // 10 and fx = 4 the last block has min(12, 10) - 8 = 2 columns.
            const int n = (std::min((bx + 1) * fx, width) - bx * fx) * (y1 - y0);
            const double* s = scratch.data() + size_t(bx) * size_t(channels);
            for (int c = 0; c < channels; ++c) {
                // Integer samples are truncated, not rounded: a sum of 7 over 4 pixels stores 1.
                if constexpr (std::is_integral_v<T>)
                    out[size_t(bx) * size_t(channels) + size_t(c)] = T(uint64_t(s[c]) / uint64_t(n));
                else
                    out[size_t(bx) * size_t(channels) + size_t(c)] = T(float(s[c]) / float(n));
            }
        }
    }
}

// Block average of colour weighted by alpha, so transparent pixels do not tint the result: a pixel
// of 200 at full alpha beside one of 100 at zero alpha gives 200, not 150. The alpha buffer holds
// one sample per pixel, is only read here, and must still be at full resolution.
template <typename T>
void reduceBoxedWeighted(int fx, int fy, int width, int height, T* colour, std::vector<double>& scratch, const T* alpha,
                         std::vector<double>& scratch2, int channels)
{
    if (fx < 1 || fy < 1 || width <= 0 || height <= 0 || channels <= 0 || !colour || !alpha)
        return;
    const int bw = (width + fx - 1) / fx;
    const int bh = (height + fy - 1) / fy;
    const size_t stride = size_t(width) * size_t(channels);
    const float full = SampleTraits<T>::full;
    scratch.assign(size_t(bw) * size_t(channels), 0.0);
    scratch2.assign(size_t(bw), 0.0);
    for (int by = 0; by < bh; ++by) {
        const int y0 = by * fy, y1 = std::min(y0 + fy, height);
        std::fill(scratch.begin(), scratch.end(), 0.0);
        std::fill(scratch2.begin(), scratch2.end(), 0.0);
        for (int y = y0; y < y1; ++y) {
            const T* row = colour + size_t(y) * stride;
            const T* arow = alpha + size_t(y) * size_t(width);
            for (int bx = 0; bx < bw; ++bx) {
                const int x0 = bx * fx, x1 = std::min(x0 + fx, width);
                double* s = scratch.data() + size_t(bx) * size_t(channels);
                for (int x = x0; x < x1; ++x) {
                    // Integer alpha is scaled to 0..1; float alpha is used as it stands.
                    const float a = std::is_same_v<T, float> ? float(arow[x]) : float(arow[x]) / full;
                    scratch2[size_t(bx)] += a;
                    for (int c = 0; c < channels; ++c)
                        s[c] += double(a * float(row[size_t(x) * size_t(channels) + size_t(c)]));
                }
            }
        }
        T* out = colour + size_t(by) * stride;
        for (int bx = 0; bx < bw; ++bx) {
            const double as = scratch2[size_t(bx)];
            // A block with almost no alpha divides by 1 instead, which gives a colour near zero
            // rather than a division by zero.
            const double div = as < 1e-5 ? 1.0 : as;
            const double* s = scratch.data() + size_t(bx) * size_t(channels);
            for (int c = 0; c < channels; ++c)
                out[size_t(bx) * size_t(channels) + size_t(c)] = storeSample<T>(float(s[c] / div), false);
        }
    }
}

namespace {

// Reads rect of one channel into every step-th element of an interleaved
// buffer of rect's width (the job's own cursor, no nested jobs: this runs
// inside a tile job already).
template <typename T>
void fetch(const DataChannel& ch, const Rect& rect, T* out, int step, DataChannel::TileReadOnly& cur)
{
    // The caller's cursor is reused for one channel after another, so it is bound to this channel
    // first and replaced by an empty one at the end.
    cur = DataChannel::TileReadOnly(&ch, -1);
    const int w = rect.Width();
    // The first tile is rounded down and the end rounded up: x from 60 to 130 visits tiles 0, 1
    // and 2, and the intersection below trims each to the wanted part.
    for (int ty = rect.y1 >> 6; ty < (rect.y2 + 63) >> 6; ++ty)
        for (int tx = rect.x1 >> 6; tx < (rect.x2 + 63) >> 6; ++tx) {
            const Rect p = Rect(tx << 6, ty << 6, (tx << 6) + 64, (ty << 6) + 64).Intersected(rect);
            if (p.IsEmpty())
                continue;
            cur.switchTo(ch.tileIndex(tx, ty));
            if (!cur.isOpen())
                continue;
            const T* t = cur.template dataAs<T>();
            // Tile rows are 64 samples long, so the low six bits of x and y address within the
            // tile, while the output is addressed relative to rect's corner and advances by step
            // to leave room for the other channels.
            for (int y = p.y1; y < p.y2; ++y) {
                const T* src = t + ((y & 63) << 6);
                T* o = out + (size_t(y - rect.y1) * size_t(w) + size_t(p.x1 - rect.x1)) * size_t(step);
                for (int x = p.x1; x < p.x2; ++x, o += step)
                    *o = src[x & 63];
            }
        }
    cur = DataChannel::TileReadOnly();
}

// State shared by all tile jobs. transformPlane fills it before the jobs start; after that runTile
// only reads the members, apart from the atomic flag, so no lock is needed. ids, dstColour,
// srcColour and bg run in parallel: index i means the same channel in each.
template <typename T>
struct TransformJob
{
    const PixelPlane& src;
    PixelPlane& dst;
    Rect rect;
    // P takes destination points to source points and is what sampling uses; F is its inverse,
    // used to find source regions and scale factors.
    PerspectiveMatrix P, F;
    ProgressData* progress;
    std::vector<int> ids{};                // colour channel ids, ascending
    std::vector<DataChannel*> dstColour{}; // private destination channels
    std::vector<const DataChannel*> srcColour{};
    DataChannel* dstAlphaCh = nullptr;
    const DataChannel* srcAlphaCh = nullptr;
    std::vector<float> bg{};
    // srcAlpha is true only if the source alpha has the right type and is not uniformly opaque.
    // shrink means at least one axis is reduced by 2 or more.
    bool srcAlpha = false, dstAlpha = false, projective = false, shrink = false;
    // Extent of one destination pixel in source pixels, used for border coverage; fx and fy below
    // are the whole-number reduction factors cut from it. All stay 1 for projective transforms.
    double fxf = 1, fyf = 1;
    int fx = 1, fy = 1;
    int srcW = 0, srcH = 0;
    // Set by the tile that notices a cancellation; the other jobs poll it before starting their
    // next tile.
    std::atomic<bool> stopped{false};

    // Per-job buffers.
    struct Scratch
    {
        std::vector<T> colour, alpha, values;
        std::vector<double> s1, s2;
        std::vector<float> acc;
        // One cursor per colour channel. The vector must be sized before runTile is called, as
        // runTile assigns to its elements without resizing it.
        std::vector<DataChannel::TileReadWrite> writers;
        DataChannel::TileReadOnly reader;
        DataChannel::TileReadWrite alphaWriter;
    };

    // Sets T_ to one value. A tile that sticks out of the target rectangle has to be filled by
    // area, since setting the whole tile would overwrite pixels the caller did not ask to change.
    // tile must be the index of the tile holding T_.
    void setOver(DataChannel& ch, const Rect& T_, const void* value, int tile, bool wholeTile)
    {
        if (wholeTile)
            ch.setTileValue(tile, value);
        else
            fillRect(ch, T_, value);
    }

    bool runTile(int tx, int ty, Scratch& s);
};

// Renders the part of one destination tile inside rect. Returns false only on cancellation; tiles
// with nothing to draw return true. Pixels it skips keep the state transformPlane gave them, so
// the initial fill has to come first.
template <typename T>
bool TransformJob<T>::runTile(int tx, int ty, Scratch& s)
{
    const float full = SampleTraits<T>::full;
    const int n = int(ids.size());
    const Rect tileRect(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64);
    const Rect Tt = tileRect.Intersected(rect);
    if (Tt.IsEmpty() || !(Tt.x1 < Tt.x2 && Tt.y1 < Tt.y2))
        return true;
    const bool wholeTile = Tt == tileRect;
    const int64_t area = Tt.Area();
    auto report = [&]() { stepBy(progress, int(area)); };
    const Rect srcBounds(0, 0, srcW, srcH);

    // 9. The source region.
    const Rect S = transformSourceRect(Tt, srcBounds, P, F);
    // Nothing of the source lands here, so the initial fill stands; the area is still reported to
    // keep the progress total right.
    if (S.Intersected(srcBounds).IsEmpty() || S.IsEmpty()) {
        report();
        return true;
    }
    // The kernel reaches one reduced sample before and two after the base sample, and each covers
    // fx by fy source pixels, hence a margin of two blocks. With fx = 3 that is 6 source pixels
    // per side.
    Rect R(S.x1 - 2 * fx, S.y1 - 2 * fy, S.x2 + 2 * fx, S.y2 + 2 * fy);
    if (shrink) {
        if (fx >= 2) {
            // Both edges snap outward to multiples of fx so that neighbouring tiles average the
            // same source blocks; otherwise the block grid would shift from tile to tile and show
            // seams. With fx = 4, x1 = 10 becomes 8 and x2 = 21 becomes 24. A start at or below 0
            // needs no snapping, because clipping to the source moves it to 0.
            if (R.x1 > 0 && R.x1 % fx > 0)
                R.x1 -= R.x1 % fx;
            const int rem = floorMod(R.x2, fx);
            if (rem)
                R.x2 += fx - rem;
        }
        if (fy >= 2) {
            if (R.y1 > 0 && R.y1 % fy > 0)
                R.y1 -= R.y1 % fy;
            const int rem = floorMod(R.y2, fy);
            if (rem)
                R.y2 += fy - rem;
        }
    }

    // 10. Shortcuts for regions wholly inside the source.
    bool opaque = false;
    // One index serves all destination channels, which relies on them numbering their tiles alike.
    // Alpha supplies it when there is no colour channel.
    const int tileNum =
        dstColour.empty() ? (dstAlphaCh ? dstAlphaCh->tileIndex(tx, ty) : 0) : dstColour[0]->tileIndex(tx, ty);
    // Outside this case the kernel may meet the source border, where coverage has to be worked out
    // per pixel, so even a uniform source would not give a uniform tile.
    if (R.x1 >= 0 && R.y1 >= 0 && R.x2 <= srcW && R.y2 <= srcH) {
        if (srcAlpha) {
            T v{};
            // Uniform alpha has three outcomes: zero leaves the initial fill, full makes the tile
            // opaque, and a value between them goes on to the general path, which writes alpha
            // again pixel by pixel.
            if (srcAlphaCh->isUniformRect(R, &v)) {
                if (float(v) == 0.0f) {
                    report();
                    return true;
                }
                opaque = float(v) == full;
                if (dstAlpha)
                    setOver(*dstAlphaCh, Tt, &v, tileNum, wholeTile);
            }
        } else {
            opaque = true;
            if (dstAlpha) {
                const T f = T(full);
                setOver(*dstAlphaCh, Tt, &f, tileNum, wholeTile);
            }
        }
        if (opaque) {
            std::vector<T>& values = s.values;
            values.resize(size_t(n));
            // Without colour channels the loop does not run and the flag stays true, so an opaque
            // alpha-only tile is finished here.
            bool all = true;
            for (int i = 0; i < n && all; ++i) {
                const DataChannel* c = src.GetChannel(ids[size_t(i)]);
                all = c && c->isUniformRect(R, &values[size_t(i)]);
            }
            if (all) {
                for (int i = 0; i < n; ++i)
                    setOver(*dstColour[size_t(i)], Tt, &values[size_t(i)], tileNum, wholeTile);
                report();
                return true;
            }
        }
    }

    // Polled once per tile, after the cheap shortcuts and before the costly fetch and sampling.
    if (canceled(progress)) {
        stopped.store(true);
        return false;
    }

    // 11. Fetch.
    const Rect Rc = R.Intersected(srcBounds);
    const int rw = Rc.Width(), rh = Rc.Height();
    // Per-pixel alpha is needed only if the source has some and this region was not found opaque.
    const bool weighted = srcAlpha && !opaque;
    // Channels are interleaved: channel i starts at offset i and advances by n, so one pixel's
    // values lie together for the kernel loops.
    s.colour.resize(size_t(rw) * size_t(rh) * size_t(n));
    for (int i = 0; i < n; ++i)
        fetch(*srcColour[size_t(i)], Rc, s.colour.data() + i, n, s.reader);
    if (weighted) {
        s.alpha.resize(size_t(rw) * size_t(rh));
        fetch(*srcAlphaCh, Rc, s.alpha.data(), 1, s.reader);
    }

    // 12. Reduce.
    int bw = rw, bh = rh;
    if (shrink) {
        bw = (rw + fx - 1) / fx;
        bh = (rh + fy - 1) / fy;
        // Colour goes first because it needs the full-resolution alpha as weights; reducing alpha
        // in place beforehand would overwrite them.
        if (weighted) {
            reduceBoxedWeighted<T>(fx, fy, rw, rh, s.colour.data(), s.s1, s.alpha.data(), s.s2, n);
            reduceBoxedInPlace<T>(fx, fy, rw, rh, s.alpha.data(), s.s1, 1);
        } else {
            reduceBoxedInPlace<T>(fx, fy, rw, rh, s.colour.data(), s.s1, n);
        }
    }
    // The strides use the unreduced width rw because the reductions shorten the rows without
    // moving them closer together.
    const size_t cstride = size_t(rw) * size_t(n); // row stride of the (reduced) colour buffer
    const size_t astride = size_t(rw);

    // 13. Destination tiles.
    for (int i = 0; i < n; ++i)
        s.writers[size_t(i)] = DataChannel::TileReadWrite(dstColour[size_t(i)], tileNum, 0);
    // For an opaque tile the shortcut above has already written alpha.
    const bool writeAlpha = dstAlpha && !opaque;
    if (writeAlpha)
        s.alphaWriter = DataChannel::TileReadWrite(dstAlphaCh, tileNum, 0);
    for (int i = 0; i < n; ++i)
        if (!s.writers[size_t(i)].isOpen())
            return true;
    if (writeAlpha && !s.alphaWriter.isOpen())
        return true;
    s.acc.resize(size_t(n));
    float* acc = s.acc.data();

    // Buffer coordinates: a reduced sample stands for its block's centre, so
    // source point sx lies at (sx - R.x1) / fx - 0.5 (for fx = 1 this is the
    // usual sx - 0.5 - R.x1). Placing it at the block's first pixel instead
    // would shift every shrinking transform by (fx - 1) / 2 source pixels.
    const float ifx = 1.0f / float(fx), ify = 1.0f / float(fy);
    const bool mapDivides = PerspectiveMatrix::IsProjective(P);
    const float alphaScale = std::is_same_v<T, float> ? 1.0f : 1.0f / full;
    // The buffer starts at the corner of the clipped rectangle. Where R began at -6, sample 0 is
    // source pixel 0, so offsets are taken from Rc.
    const float rx1 = float(Rc.x1), ry1 = float(Rc.y1);

    // 14. Fast path.
    if (opaque && Tt.Width() >= 3 && Tt.Height() >= 3) {
        const bool affine = !projective;
        double tlx = 0, tly = 0, cdx = 0, cdy = 0, rdx = 0, rdy = 0;
        if (affine) {
            double trx, try_, blx, bly;
            // Maps the centres of three corner pixels and derives the step per column and per row.
            // For a 64 wide tile and a factor of 2, centres 0.5 and 63.5 map to 1 and 127; less
            // 0.5 they are 0.5 and 126.5, and 126 / 63 gives a step of 2.
            P.Map(Tt.x1 + 0.5, Tt.y1 + 0.5, tlx, tly);
            P.Map(Tt.x2 - 0.5, Tt.y1 + 0.5, trx, try_);
            P.Map(Tt.x1 + 0.5, Tt.y2 - 0.5, blx, bly);
            tlx -= 0.5;
            tly -= 0.5;
            trx -= 0.5;
            try_ -= 0.5;
            blx -= 0.5;
            bly -= 0.5;
            cdx = (trx - tlx) / (Tt.Width() - 1);
            cdy = (try_ - tly) / (Tt.Width() - 1);
            rdx = (blx - tlx) / (Tt.Height() - 1);
            rdy = (bly - tly) / (Tt.Height() - 1);
        }
        for (int y = Tt.y1; y < Tt.y2; ++y) {
            // Each row starts from its index rather than from the previous row, so rounding errors
            // build up over at most 64 steps.
            double px = tlx + (y - Tt.y1) * rdx, py = tly + (y - Tt.y1) * rdy;
            for (int x = Tt.x1; x < Tt.x2; ++x, px += cdx, py += cdy) {
                double sx, sy;
                if (affine) {
                    sx = px;
                    sy = py;
                } else {
                    mapPoint(P, mapDivides, x + 0.5, y + 0.5, sx, sy);
                    sx -= 0.5;
                    sy -= 0.5;
                }
                // The half pixel taken off earlier is added back before scaling. With fx = 3 and a
                // buffer starting at 0, the source point 1.5 gives 1.5 / 3 - 0.5 = 0, the centre
                // of the first block.
                const float u = (float(sx) + 0.5f - rx1) * ifx - 0.5f;
                const float v = (float(sy) + 0.5f - ry1) * ify - 0.5f;
                // floor, not a plain cast, since u can be negative: -0.25 must give -1 with
                // fraction 0.75, while a cast would give 0 and a negative fraction.
                int iu = int(std::floor(u)), iv = int(std::floor(v));
                float wx[4], wy[4];
                kernel4(u - float(iu), wx);
                kernel4(v - float(iv), wy);
                // Taps lie inside the buffer by construction of R; clamping
                // only guards against rounding at the extremes.
                int cols[4], rows[4];
                for (int k = 0; k < 4; ++k) {
                    cols[k] = std::clamp(iu - 1 + k, 0, bw - 1);
                    rows[k] = std::clamp(iv - 1 + k, 0, bh - 1);
                }
                for (int c = 0; c < n; ++c)
                    acc[c] = 0.0f;
                for (int m = 0; m < 4; ++m) {
                    const T* row = s.colour.data() + size_t(rows[m]) * cstride;
                    for (int k = 0; k < 4; ++k) {
                        const float w = wy[m] * wx[k];
                        const T* p = row + size_t(cols[k]) * size_t(n);
                        for (int c = 0; c < n; ++c)
                            acc[c] += w * float(p[c]);
                    }
                }
                // Offset inside the 64 by 64 tile: x = 130, y = 65 gives 64 + 2 = 66.
                const int off = ((y & 63) << 6) + (x & 63);
                for (int c = 0; c < n; ++c)
                    s.writers[size_t(c)].template dataAs<T>()[off] = storeSample<T>(acc[c]);
            }
        }
        report();
        return true;
    }

    // 15. General path.
    const T* abuf = weighted ? s.alpha.data() : nullptr;
    for (int y = Tt.y1; y < Tt.y2; ++y) {
        for (int x = Tt.x1; x < Tt.x2; ++x) {
            double sx, sy;
            mapPoint(P, mapDivides, x + 0.5, y + 0.5, sx, sy);
            // Written as a negated test so that NaN fails it too. Points up to one reduction
            // factor outside the source pass, as their footprint can still overlap it.
            if (!(sx >= -fx && sx <= srcW + fx && sy >= -fy && sy <= srcH + fy))
                continue;
            const float u = (float(sx) - rx1) * ifx - 0.5f;
            const float v = (float(sy) - ry1) * ify - 0.5f;
            const float fu0 = std::floor(u), fv0 = std::floor(v);
            // Has to precede the int conversions below, which are undefined for values out of
            // int's range.
            if (!(fu0 >= -1.0f && fu0 <= float(bw) && fv0 >= -1.0f && fv0 <= float(bh)))
                continue;
            const int iu = int(fu0), iv = int(fv0);
            float wx[4], wy[4];
            kernel4(u - fu0, wx);
            kernel4(v - fv0, wy);
            // True exactly when at least one of the taps iu - 1 to iu + 2, or its vertical
            // counterpart, is clamped: with bw = 10, iu = 8 would read column 10. The buffer's
            // edge may lie inside the source; coverage then comes out as 1.
            const bool edge = iu < 1 || iu >= bw - 2 || iv < 1 || iv >= bh - 2;
            float total = 0.0f;
            float coverage = 1.0f;
            for (int c = 0; c < n; ++c)
                acc[c] = 0.0f;
            for (int m = 0; m < 4; ++m) {
                const int rr = std::clamp(iv - 1 + m, 0, bh - 1);
                const T* row = s.colour.data() + size_t(rr) * cstride;
                for (int k = 0; k < 4; ++k) {
                    const int cc = std::clamp(iu - 1 + k, 0, bw - 1);
                    float w = wy[m] * wx[k];
                    if (abuf) {
                        const T a = abuf[size_t(rr) * astride + size_t(cc)];
                        // Folding alpha into the weight keeps the colour of transparent pixels out
                        // of the sum, and makes total the interpolated alpha in 0..1.
                        w *= float(a) * alphaScale;
                    }
                    total += w;
                    const T* p = row + size_t(cc) * size_t(n);
                    for (int c = 0; c < n; ++c)
                        acc[c] += w * float(p[c]);
                }
            }
            if (!abuf)
                total = 1.0f; // the kernel's weights sum to one
            if (edge) {
                double fpx = fxf, fpy = fyf;
                // The scale of a projective transform varies, so the footprint is measured here as
                // the distance to the mapped right and lower neighbours, capped at one source
                // pixel.
                if (projective) {
                    double ax, ay, bx, by;
                    mapPoint(P, mapDivides, x + 1.5, y + 0.5, ax, ay);
                    mapPoint(P, mapDivides, x + 0.5, y + 1.5, bx, by);
                    fpx = std::min(1.0, std::hypot(ax - sx, ay - sy));
                    fpy = std::min(1.0, std::hypot(bx - sx, by - sy));
                }
                // Share of a footprint of width fp centred on p that lies within 0..size. For size
                // 100, p = 99.75 and fp = 1, the right end is 100.25, so 0.25 is lost and 0.75
                // remains.
                auto cover = [](double p, double fp, double size) {
                    double e = 0.0;
                    if (p - fp / 2 < 0)
                        e = (0 - (p - fp / 2)) / fp;
                    if (p + fp / 2 > size)
                        e = (p + fp / 2 - size) / fp;
                    return std::clamp(1.0 - e, 0.0, 1.0);
                };
                // The axes multiply: half covered in both directions leaves a quarter.
                coverage = float(cover(sx, fpx, srcW) * cover(sy, fpy, srcH));
                if (coverage == 0.0f)
                    continue;
            }
            // Avoids dividing by a vanishing weight. The negation drops NaN as well, and negative
            // sums, which the kernel's negative lobes can produce, fail the test too.
            if (!(total >= 1e-5f))
                continue;
            // Capped at 1 because the same lobes can push the interpolated alpha above full.
            const float a = coverage * std::min(1.0f, total);
            const int off = ((y & 63) << 6) + (x & 63);
            // Colour is stored undivided by coverage here, since the alpha channel carries it.
            // Without an alpha channel to write, the pixel is blended over the background: a =
            // 0.25, background 255 and colour 55 give 191.25 + 13.75 = 205.
            if (writeAlpha) {
                s.alphaWriter.template dataAs<T>()[off] = storeSample<T>(full * a);
                for (int c = 0; c < n; ++c)
                    s.writers[size_t(c)].template dataAs<T>()[off] = storeSample<T>(acc[c] / total);
            } else {
                for (int c = 0; c < n; ++c)
                    s.writers[size_t(c)].template dataAs<T>()[off] =
                        storeSample<T>((1.0f - a) * bg[size_t(c)] + a * (acc[c] / total));
            }
        }
    }
    report();
    return true;
}

} // namespace

// matrix maps destination points to source points. Returns false only if cancelled, in which case
// some tiles may already be drawn; true also covers calls that had nothing to do. background holds
// one value per colour channel in the order of ids, null meaning full scale, and is ignored if the
// destination has a usable alpha channel.
template <typename T>
bool transformPlane(const PixelPlane& source, PixelPlane& destination, const Rect& dstRect,
                    const PerspectiveMatrix& matrix, ProgressData* progress, const T* background)
{
    constexpr int kType = SampleTraits<T>::type;
    const float full = SampleTraits<T>::full;
    // 1. Clip.
    const Rect rect = dstRect.Intersected(destination.Bounds());
    if (rect.IsEmpty() || !(rect.x1 < rect.x2 && rect.y1 < rect.y2))
        return true;
    if (&source == &destination)
        return true; // same plane: a caller error that would read what it writes

    // 2. Inverse.
    PerspectiveMatrix F = matrix;
    if (!F.Invert())
        return true; // singular: nothing maps back

    // 3. Progress.
    ProgressRangeGuard range(progress);
    // Counted in destination pixels, the unit runTile reports in.
    setTotal(progress, rect.Area());

    TransformJob<T> job{source, destination, rect, matrix, F, progress};
    // 4. Channel roles.
    PixelFormat all = source.GetPixelFormat(kAllChannelsMask);
    // Alpha has its own buffers and rules, so it must not appear among the colour ids.
    all.RemoveChannel(kChannelAlpha);
    for (int i = 0; i < all.Count(); ++i) {
        const int id = all.Id(i);
        if (id == 0)
            continue;
        // One channel of another type ends the whole call. This happens before any destination
        // channel is requested for writing, so the destination is unchanged.
        if (all.Type(i) != kType || destination.GetChannelType(id) != kType)
            return true; // the destination cannot take this source's colour
        job.ids.push_back(id);
    }
    const DataChannel* sa = source.GetChannel(kChannelAlpha);
    // Alpha of a different type is ignored and the source then counts as opaque. So does uniformly
    // full alpha, which opens the fast path to it.
    if (sa && sa->type() == kType) {
        T v{};
        job.srcAlpha = !(sa->isUniform(&v) && float(v) == full);
        job.srcAlphaCh = sa;
    }
    job.dstAlpha = destination.HasChannel(kChannelAlpha) && destination.GetChannelType(kChannelAlpha) == kType;
    const int n = int(job.ids.size());
    if (n == 0 && !job.dstAlpha)
        return true;
    for (int id : job.ids) {
        // Requested here, before the jobs start, so that the jobs only open tiles on channels that
        // are already private.
        job.dstColour.push_back(destination.GetChannelForWrite(id));
        job.srcColour.push_back(source.GetChannel(id));
    }
    if (job.dstAlpha)
        job.dstAlphaCh = destination.GetChannelForWrite(kChannelAlpha);
    job.bg.resize(size_t(n));
    // Used for blending when no alpha is written; it matches the fill of step 5, so partly covered
    // border pixels fade into the same colour as the untouched ones.
    for (int i = 0; i < n; ++i)
        job.bg[size_t(i)] = job.dstAlpha ? 0.0f : (background ? float(background[i]) : full);
    job.srcW = source.Width();
    job.srcH = source.Height();

    // 5. Initial state of the rectangle.
    if (job.dstAlpha) {
        fillRect(*job.dstAlphaCh, rect, nullptr);
    } else {
        for (int i = 0; i < n; ++i) {
            const T b = background ? background[i] : T(full);
            fillRect(*job.dstColour[size_t(i)], rect, &b);
        }
    }

    // 6. Does the transform meet the source at all?
    const Rect srcBounds(0, 0, job.srcW, job.srcH);
    // Tested after the initial fill, so a transform that misses the source still leaves a cleared
    // rectangle.
    const Rect whole = transformSourceRect(rect, srcBounds, matrix, F).Intersected(srcBounds);
    if (whole.IsEmpty() || !(whole.x1 < whole.x2 && whole.y1 < whole.y2))
        return true;

    // 7. Footprint and reduction factors.
    if (std::fabs(matrix.m13) <= 1e-6 && std::fabs(matrix.m23) <= 1e-6) {
        double ax, ay;
        // The scales come from the source-to-destination matrix, so their reciprocals are source
        // pixels per destination pixel: shrinking to a quarter gives 4. A scale near zero falls
        // back to 1.
        PerspectiveMatrix::AxisScales(F, ax, ay);
        job.fxf = std::fabs(ax) > 1e-6 ? 1.0 / ax : 1.0;
        job.fyf = std::fabs(ay) > 1e-6 ? 1.0 / ay : 1.0;
    } else {
        job.projective = true;
    }
    // Truncates, so the box step never reduces further than the transform does: 3.9 gives 3 and
    // the kernel handles the rest. Anything below 2, enlargement included, gives 1. The cap keeps
    // the conversion to int in range.
    auto factor = [](double f) {
        const double a = std::fabs(f);
        return a >= 2.0 ? int(std::min(a, 1e6)) : 1;
    };
    job.fx = factor(job.fxf);
    job.fy = factor(job.fyf);
    job.shrink = job.fx >= 2 || job.fy >= 2;

    // 8. Tiles, in parallel.
    const int tx0 = rect.x1 >> 6, tx1 = (rect.x2 + 63) >> 6;
    const int ty0 = rect.y1 >> 6, ty1 = (rect.y2 + 63) >> 6;
    const int across = tx1 - tx0;
    const uint32_t count = uint32_t(across * (ty1 - ty0));
    // The pool cuts [0, count) into consecutive chunks; walking the tiles
    // with a stride coprime to count spreads every chunk over the whole
    // rectangle, so chunks get similar shares of the tiles that map onto
    // the source (a rotation leaves whole bands of tiles empty).
    uint64_t stride = count > 1 ? 7919 % count : 1;
    while (count > 1 && (stride == 0 || std::gcd(stride, uint64_t(count)) != 1))
        ++stride;
    JobsPool::ParallelFor(
        0, count,
        [&](uint32_t a, uint32_t b) {
            // Lives for a whole chunk, so its buffers keep their capacity from tile to tile.
            typename TransformJob<T>::Scratch s;
            s.writers.resize(size_t(n));
            for (uint32_t i = a; i < b; ++i) {
                // Relaxed order is enough, as the flag guards no other data. Tiles already past
                // their own cancellation check are finished.
                if (job.stopped.load(std::memory_order_relaxed))
                    break;
                const int t = int((uint64_t(i) * stride) % count);
                if (!job.runTile(tx0 + t % across, ty0 + t / across, s))
                    break;
            }
        },
        1, 0);
    // 16.
    return !job.stopped.load();
}

// The templates are defined in this source file, so other files can link only against the types
// instantiated here. A further sample type needs a line below as well as its SampleTraits.
#define ZORPA_TRANSFORM_TYPE(T)                                                                                        \
    template bool transformPlane<T>(const PixelPlane&, PixelPlane&, const Rect&, const PerspectiveMatrix&,             \
                                    ProgressData*, const T*);                                                          \
    template void reduceBoxedInPlace<T>(int, int, int, int, T*, std::vector<double>&, int);                            \
    template void reduceBoxedWeighted<T>(int, int, int, int, T*, std::vector<double>&, const T*, std::vector<double>&, \
                                         int);
ZORPA_TRANSFORM_TYPE(uint8_t)
ZORPA_TRANSFORM_TYPE(uint16_t)
ZORPA_TRANSFORM_TYPE(float)
#undef ZORPA_TRANSFORM_TYPE

} // namespace Zorpa::DataStorage
