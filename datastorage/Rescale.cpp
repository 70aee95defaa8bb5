// Rescaling of interleaved 4-channel 8-bit buffers: exact area averaging,
// integer box reduction and the bicubic rescale (Keys, a = -0.75), plus the
// bicubic tap tables shared with the channel resampler.
//
// The bicubic pass is computed separably: each needed source row is filtered
// horizontally once into a small per-job ring of float rows, and every
// destination row combines four of them. The 16-tap sum of the direct form
// and the two 4-tap sums differ only by float reassociation (well below half
// a level), and the separable form reads each source pixel a few times
// instead of sixteen.
#include "datastorage/Rescale.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"
#include "datastorage/ResampleUtil.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

namespace Zorpa::DataStorage {

using namespace ResampleDetail;

// The two cubic pieces join at zero: both give 0 at |x| = 1, and the outer one gives 0 again at 2,
// so a tap enters and leaves a sum without a jump. Between 1 and 2 the kernel is negative, for
// example K(1.5) = -0.09375, so filtered sums can overshoot the 0 to 255 range and the row passes
// must clamp before storing.
float bicubicKernel(float x)
{
    x = std::fabs(x);
    if (x <= 1.0f)
        return 1.25f * x * x * x - 2.25f * x * x + 1.0f;
    if (x < 2.0f)
        return -0.75f * x * x * x + 3.75f * x * x - 6.0f * x + 3.0f;
    return 0.0f;
}

// A non-positive size gives an empty table. Otherwise entry i serves destination position i and k
// never decreases with i, which lets bicubicRows reuse filtered source rows as it moves down.
std::vector<BicubicTap> makeBicubicTable(int srcSize, int dstSize)
{
    std::vector<BicubicTap> table;
    if (dstSize <= 0 || srcSize <= 0)
        return table;
    table.resize(size_t(dstSize));
    const float s = float(srcSize);
    const float d = float(dstSize);
    for (int i = 0; i < dstSize; ++i) {
        // Maps centre to centre. Doubling 4 pixels to 8, position 3 gives 3.5 * 4 / 8 - 0.5 =
        // 1.25, so k = 1 and t = 0.25, while position 0 gives -0.25 and is raised to 0.
        float p = (float(i) + 0.5f) * s / d - 0.5f;
        if (p < 0.0f)
            p = 0.0f;
        // Truncation equals floor here only because p is already at least 0; that keeps t in [0,
        // 1), as the weights require.
        const int k = int(p);
        const float t = p - float(k);
        BicubicTap& tap = table[size_t(i)];
        // The four weights sum to 1 up to float rounding, so no pass divides by their sum. At t =
        // 0.5 they are -0.09375, 0.59375, 0.59375 and -0.09375.
        tap.w0 = bicubicKernel(1.0f + t);
        tap.w1 = bicubicKernel(t);
        tap.w2 = bicubicKernel(1.0f - t);
        tap.w3 = bicubicKernel(2.0f - t);
        tap.k = k;
        // Tap k - 1 is inside the source from k = 1 on, and tap k + 2 as long as k < srcSize - 2.
        // Only flagged entries pay for index clamping; with a source of 3 pixels or fewer every
        // entry is flagged.
        tap.edge = k < 1 || k >= srcSize - 2;
    }
    return table;
}

namespace {

// ---------------------------------------------------------------------------
// Area-average axis tables of the buffer form.
//
// Source pixel x covers [x e, (x + 1) e) in destination units (e <= 1), so it
// touches destination index[x] with the share weight[x] and index[x] + 1 with
// the rest. For each destination position the contributing source positions
// with their weights are flattened into one list: the first is the tail of the
// previous run (when it spills over), then the positions of its own run.
struct AxisContrib
{
    std::vector<int> start; // dst + 1 entries into pos/weight
    std::vector<int> pos;
    std::vector<double> weight;
};

// The first pass finds each source position's share and, in end[j], one past the last position
// that starts in destination j; the second flattens this into lists. Reducing 5 to 2 gives shares
// 1, 1, 0.5, 1, 1 and end[0] = 3, so destination 0 takes positions 0, 1, 2 with 1, 1, 0.5 and
// destination 1 takes 2, 3, 4 with 0.5, 1, 1. Each list sums to 2.5 = 1 / e, which is why callers
// multiply by the area afterwards.
AxisContrib buildAreaAxis(int srcSize, int dstSize)
{
    const double e = double(dstSize) / double(srcSize);
    // The extra last entry lets the second pass read w[srcSize] when a run ends at the end of the
    // source.
    std::vector<double> w(size_t(srcSize) + 1, 0.0);
    std::vector<int> end(size_t(dstSize) + 1, srcSize);
    int d = 0;
    for (int x = 0; x < srcSize; ++x) {
        const float p = float(double(x) * e);
        int idx = int(p);
        if (idx > dstSize - 1)
            idx = dstSize - 1; // float rounding at huge ratios only
        // The distance from p to the right edge of destination idx, divided by the pixel's width
        // e, is the share that stays in idx. For position 2 of 5 to 2 this is (1 - 0.8) / 0.4 =
        // 0.5; a pixel that ends before the edge would exceed 1 and is cut to 1.
        w[size_t(x)] = std::max(0.0, std::min(1.0, (double(idx) + 1.0 - double(p)) / e));
        // Reaching a new destination index closes the runs before it. The loop after this one
        // closes those still open at the end of the source, the last destination among them.
        while (idx > d && d < dstSize) {
            end[size_t(d)] = x;
            ++d;
        }
    }
    for (; d <= dstSize; ++d)
        end[size_t(d)] = srcSize;
    w[size_t(srcSize)] = 0.0;

    AxisContrib a;
    a.start.resize(size_t(dstSize) + 1);
    a.pos.reserve(size_t(srcSize) + size_t(dstSize));
    a.weight.reserve(size_t(srcSize) + size_t(dstSize));
    for (int j = 0; j < dstSize; ++j) {
        a.start[size_t(j)] = int(a.pos.size());
        int r0;
        double w0;
        if (j == 0) {
            r0 = 0;
            w0 = 1.0;
        } else {
            // Only the last position of the previous run can straddle the boundary, because a
            // source pixel is no wider than a destination pixel. What it did not give to j - 1
            // belongs to j.
            r0 = end[size_t(j) - 1] - 1;
            w0 = 1.0 - w[size_t(r0)];
            // Nothing spills over when the boundary falls between two source pixels: in 4 to 2,
            // position 1 has share 1, so destination 1 starts with its own position 2.
            if (!(w0 > 0.0)) {
                r0 = end[size_t(j) - 1];
                w0 = w[size_t(r0)];
            }
        }
        if (r0 < srcSize) {
            a.pos.push_back(r0);
            a.weight.push_back(w0);
        }
        for (int r = r0 + 1; r < end[size_t(j)] && r < srcSize; ++r) {
            a.pos.push_back(r);
            a.weight.push_back(w[size_t(r)]);
        }
    }
    a.start[size_t(dstSize)] = int(a.pos.size());
    return a;
}

// Accumulates rows a to b - 1 completely, then converts them in a second loop. Weights are in
// units of source pixels, so a plain channel is scaled by area at the end, while colour under
// alpha is divided by its summed coverage and needs no area factor.
template <int N>
void areaAverageRows(uint8_t* dst, int dw, const uint8_t* src, int sw, const AxisContrib& xs, const AxisContrib& ys,
                     double area, int alphaIndex, int a, int b, ProgressData* progress)
{
    const bool alpha = alphaIndex >= 0 && alphaIndex < N;
    const size_t rowLen = size_t(dw) * N;
    // One double per channel for every row of the job, zeroed because the loops only add. A job
    // over the whole height therefore holds a full destination image of doubles.
    std::unique_ptr<double[]> acc(new double[size_t(b - a) * rowLen]());
    for (int j = a; j < b; ++j) {
        double* accRow = acc.get() + size_t(j - a) * rowLen;
        for (int ri = ys.start[size_t(j)]; ri < ys.start[size_t(j) + 1]; ++ri) {
            const uint8_t* srow = src + size_t(ys.pos[size_t(ri)]) * size_t(sw) * N;
            const double wr = ys.weight[size_t(ri)];
            for (int l = 0; l < dw; ++l) {
                double s[N] = {};
                for (int ci = xs.start[size_t(l)]; ci < xs.start[size_t(l) + 1]; ++ci) {
                    const uint8_t* px = srow + size_t(xs.pos[size_t(ci)]) * N;
                    const double wc = xs.weight[size_t(ci)];
                    if (alpha) {
                        // Colour counts in proportion to its alpha, so fully transparent pixels
                        // leave no tint. Averaging colour 200 at alpha 255 with colour 50 at alpha
                        // 0 gives colour 200 / 1 = 200 and alpha 255 * 0.5 = 127.5, stored as 128.
                        const double f = double(px[alphaIndex]) / 255.0;
                        for (int c = 0; c < N; ++c)
                            s[c] += (c == alphaIndex ? double(px[c]) : double(px[c]) * f) * wc;
                    } else {
                        for (int c = 0; c < N; ++c)
                            s[c] += double(px[c]) * wc;
                    }
                }
                double* o = accRow + size_t(l) * N;
                for (int c = 0; c < N; ++c)
                    o[c] += s[c] * wr;
            }
        }
        step(progress);
        if (canceled(progress))
            return; // this job's rows stay unwritten
    }
    // The sums are complete for every row of the job: only now is it safe to
    // write (dst may be src).
    const float minCover = float(1e-6 / area);
    for (int j = a; j < b; ++j) {
        const double* accRow = acc.get() + size_t(j - a) * rowLen;
        uint8_t* drow = dst + size_t(j) * rowLen;
        for (int l = 0; l < dw; ++l) {
            const double* s = accRow + size_t(l) * N;
            uint8_t* o = drow + size_t(l) * N;
            if (alpha) {
                const float c = float(s[alphaIndex] / 255.0);
                for (int ch = 0; ch < N; ++ch) {
                    if (ch == alphaIndex)
                        o[ch] = uint8_t(roundClamp(s[ch] * area, 255));
                    else
                        o[ch] = c >= minCover ? uint8_t(roundClamp(s[ch] / double(c), 255)) : 0;
                }
            } else {
                for (int ch = 0; ch < N; ++ch)
                    o[ch] = uint8_t(roundClamp(s[ch] * area, 255));
            }
        }
    }
}

// Averages blocks of fx by fy source pixels in integers. The caller must limit rows and cols to
// blocks that hold at least one source pixel, since the block's pixel count is the divisor;
// destination columns from cols on are left untouched.
template <int N>
void boxRows(uint8_t* dst, int dw, const uint8_t* src, int sw, int sh, int fx, int fy, int cols, int a, int b,
             ProgressData* progress)
{
    for (int i = a; i < b; ++i) {
        const int r0 = i * fy;
        // Blocks on the bottom and right edges may be partial and are averaged over the pixels
        // they have: with 5 columns and fx = 2, the third block is one column wide.
        const int r1 = std::min(r0 + fy, sh);
        uint8_t* drow = dst + size_t(i) * size_t(dw) * N;
        for (int j = 0; j < cols; ++j) {
            const int c0 = j * fx;
            const int c1 = std::min(c0 + fx, sw);
            uint32_t s[N] = {};
            for (int r = r0; r < r1; ++r) {
                const uint8_t* px = src + (size_t(r) * size_t(sw) + size_t(c0)) * N;
                for (int c = c0; c < c1; ++c, px += N)
                    for (int ch = 0; ch < N; ++ch)
                        s[ch] += px[ch];
            }
            // Adding n / 2 before dividing rounds to nearest: a sum of 10 over 4 pixels gives (10
            // + 2) / 4 = 3. The 32-bit sums hold blocks of up to about 16.8 million pixels.
            const uint32_t n = uint32_t(r1 - r0) * uint32_t(c1 - c0);
            for (int ch = 0; ch < N; ++ch)
                drow[size_t(j) * N + ch] = uint8_t((s[ch] + n / 2) / n);
        }
        if (canceled(progress))
            return;
        step(progress);
    }
}

// Horizontal 4-tap pass of one source row into dw float pixels. With alpha,
// the alpha slot holds the weighted alpha and the others colour x alpha.
template <int N, bool Alpha>
void bicubicRowH(float* out, const uint8_t* srow, int sw, const BicubicTap* tx, int dw, int alphaIndex)
{
    // Each output pixel reads its four taps straight from the source row. Near the borders the
    // indices are clamped, which repeats the edge pixel: at k = 0 the taps are 0, 0, 1, 2.
    for (int x = 0; x < dw; ++x) {
        const BicubicTap& t = tx[x];
        int c[4] = {t.k - 1, t.k, t.k + 1, t.k + 2};
        if (t.edge)
            for (int& v : c)
                v = std::clamp(v, 0, sw - 1);
        const float w[4] = {t.w0, t.w1, t.w2, t.w3};
        float s[N] = {};
        for (int n = 0; n < 4; ++n) {
            const uint8_t* px = srow + size_t(c[n]) * N;
            if constexpr (Alpha) {
                // Alpha stays on its 0 to 255 scale here, so colour sums reach about 255 * 255.
                // The later division by the filtered alpha brings colour back to 0 to 255 without
                // a separate factor.
                const float wa = w[n] * float(px[alphaIndex]);
                for (int ch = 0; ch < N; ++ch)
                    s[ch] += ch == alphaIndex ? wa : wa * float(px[ch]);
            } else {
                for (int ch = 0; ch < N; ++ch)
                    s[ch] += w[n] * float(px[ch]);
            }
        }
        float* o = out + size_t(x) * N;
        for (int ch = 0; ch < N; ++ch)
            o[ch] = s[ch];
    }
}

// Produces rows a to b - 1 from horizontally filtered source rows kept in a ring that belongs to
// this call alone, so parallel jobs share only the source and the tables. Source rows needed by
// two jobs are filtered once in each.
template <int N, bool Alpha>
void bicubicRows(uint8_t* dst, int dw, const uint8_t* src, int sw, int sh, const std::vector<BicubicTap>& tx,
                 const std::vector<BicubicTap>& ty, int alphaIndex, int a, int b, ProgressData* progress)
{
    const size_t rowLen = size_t(dw) * N;
    // Four slots for filtered rows and a fifth for the vertical sum. They need no initial values,
    // because slotRow marks every slot as empty with -1.
    std::unique_ptr<float[]> ring(new float[rowLen * 5]);
    float* sum = ring.get() + rowLen * 4;
    int slotRow[4] = {-1, -1, -1, -1};
    for (int y = a; y < b; ++y) {
        const BicubicTap& t = ty[size_t(y)];
        const float* rows[4];
        for (int m = 0; m < 4; ++m) {
            const int r = std::clamp(t.k - 1 + m, 0, sh - 1);
            // The taps span at most four consecutive rows, so r & 3 gives different rows different
            // slots and none is overwritten while this output row needs it. Moving from rows 3, 4,
            // 5, 6 to 4, 5, 6, 7 refilters only row 7, into slot 3. Clamped duplicates find their
            // row already present.
            float* slot = ring.get() + size_t(r & 3) * rowLen;
            if (slotRow[r & 3] != r) {
                bicubicRowH<N, Alpha>(slot, src + size_t(r) * size_t(sw) * N, sw, tx.data(), dw, alphaIndex);
                slotRow[r & 3] = r;
            }
            rows[m] = slot;
        }
        const float w0 = t.w0, w1 = t.w1, w2 = t.w2, w3 = t.w3;
        const float* r0 = rows[0];
        const float* r1 = rows[1];
        const float* r2 = rows[2];
        const float* r3 = rows[3];
        for (size_t i = 0; i < rowLen; ++i)
            sum[i] = w0 * r0[i] + w1 * r1[i] + w2 * r2[i] + w3 * r3[i];
        uint8_t* drow = dst + size_t(y) * rowLen;
        if constexpr (Alpha) {
            for (int x = 0; x < dw; ++x) {
                const float* s = sum + size_t(x) * N;
                uint8_t* o = drow + size_t(x) * N;
                // Negative kernel weights can push the filtered alpha below zero. It is raised to
                // 0, and colour is divided by it only above 1e-5; otherwise colour becomes 0.
                const float u = std::max(0.0f, s[alphaIndex]);
                const bool covered = u > 1e-5f;
                for (int ch = 0; ch < N; ++ch) {
                    if (ch == alphaIndex)
                        o[ch] = uint8_t(roundClamp(u, 255));
                    else
                        o[ch] = covered ? uint8_t(roundClamp(s[ch] / u, 255)) : 0;
                }
            }
        } else {
            for (size_t i = 0; i < rowLen; ++i)
                drow[i] = uint8_t(roundClamp(sum[i], 255));
        }
        if (canceled(progress))
            return;
        step(progress);
    }
}

} // namespace

// Builds one contribution list per axis and shares them read-only between the jobs. The lists
// assume that neither axis grows: a source pixel wider than a destination pixel would touch more
// than two of them.
template <typename T, int N>
void rescaleSumming(T* dst, int dstWidth, int dstHeight, const T* src, int srcWidth, int srcHeight,
                    ProgressData* progress, bool /*clampToUnit*/, int alphaIndex)
{
    static_assert(std::is_same_v<T, uint8_t>, "buffer rescaling is defined for 8-bit samples");
    ProgressRangeGuard range(progress);
    if (!dst || !src || dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return;
    const AxisContrib xs = buildAreaAxis(srcWidth, dstWidth);
    const AxisContrib ys = buildAreaAxis(srcHeight, dstHeight);
    const double area = (double(dstWidth) / srcWidth) * (double(dstHeight) / srcHeight);
    setTotal(progress, dstHeight);
    auto job = [&](uint32_t a, uint32_t b) {
        areaAverageRows<N>(dst, dstWidth, src, srcWidth, xs, ys, area, alphaIndex, int(a), int(b), progress);
    };
    // Only an identical start address counts as in place. The single job then covers the full
    // height, because a second job could still be reading source rows that the first had
    // overwritten.
    if (static_cast<const void*>(dst) == static_cast<const void*>(src))
        job(0, uint32_t(dstHeight)); // in place: every sum is taken before any row is written
    else
        JobsPool::ParallelFor(0, uint32_t(dstHeight), job, 1, 0);
}

// Rounding up makes a partial last block count: 5 columns at factor 2 give 3. If dst has more rows
// or columns than the source fills, the excess is not written.
template <typename T, int N>
void reduceBoxed(T* dst, int dstWidth, int dstHeight, const T* src, int srcWidth, int srcHeight, int factorX,
                 int factorY, ProgressData* progress)
{
    static_assert(std::is_same_v<T, uint8_t>, "buffer rescaling is defined for 8-bit samples");
    ProgressRangeGuard range(progress);
    if (!dst || !src || dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0 || factorX <= 0 ||
        factorY <= 0)
        return;
    // Blocks past the source would be empty (a division by zero): only the
    // blocks the source covers are written.
    const int cols = std::min(dstWidth, (srcWidth + factorX - 1) / factorX);
    const int rows = std::min(dstHeight, (srcHeight + factorY - 1) / factorY);
    setTotal(progress, dstHeight);
    auto job = [&](uint32_t a, uint32_t b) {
        boxRows<N>(dst, dstWidth, src, srcWidth, srcHeight, factorX, factorY, cols, int(a), int(b), progress);
    };
    // A block is read before its pixel is stored, and that pixel lies at or before the block in
    // memory. In 4 x 4 to 2 x 2, the second output row lands on source pixels 2 and 3 of row 0,
    // which are used up by then. Parallel jobs would lose this order.
    if (static_cast<const void*>(dst) == static_cast<const void*>(src))
        job(0, uint32_t(rows)); // in order: no byte is written ahead of one still to be read
    else
        JobsPool::ParallelFor(0, uint32_t(rows), job, 1, 0);
}

// Uses the bicubic pass directly when both axes stay above half size, since four taps per axis
// would skip source pixels in a larger reduction. Otherwise it tries an exact box reduction, then
// the area average, and combines area and bicubic only if one axis grows.
template <typename T, int N>
void rescaleBicubic(T* dst, int dstWidth, int dstHeight, const T* src, int srcWidth, int srcHeight,
                    ProgressData* progress, bool clampToUnit, int alphaIndex)
{
    static_assert(std::is_same_v<T, uint8_t>, "buffer rescaling is defined for 8-bit samples");
    ProgressRangeGuard range(progress);
    if (!dst || !src || dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return;
    const double preShare = (dstWidth < srcWidth / 2 || dstHeight < srcHeight / 2) ? 0.25 : 0.0;
    const uint8_t* source = src;
    int sw = srcWidth, sh = srcHeight;
    std::unique_ptr<uint8_t[]> reduced;

    if (!(dstWidth > srcWidth / 2 && dstHeight > srcHeight / 2)) {
        // From 1000 x 800, a target of 250 x 200 gives factors 4 and 4 and matches exactly, so the
        // box reduction runs. A target of 300 x 240 gives factors 3 and 3 but 334 x 267, so the
        // area average runs. A growing axis divides to 0 and is raised to factor 1.
        const int fx = std::max(1, srcWidth / dstWidth);
        const int fy = std::max(1, srcHeight / dstHeight);
        const int w1 = (srcWidth + fx - 1) / fx;
        const int h1 = (srcHeight + fy - 1) / fy;
        if (w1 == dstWidth && h1 == dstHeight) {
            reduceBoxed<T, N>(dst, dstWidth, dstHeight, src, srcWidth, srcHeight, fx, fy, progress);
            return;
        }
        if (dstWidth <= srcWidth && dstHeight <= srcHeight) {
            rescaleSumming<T, N>(dst, dstWidth, dstHeight, src, srcWidth, srcHeight, progress, clampToUnit, alphaIndex);
            return;
        }
        // One axis grows while the other shrinks to half or less: reduce that
        // axis by area first, then let the bicubic pass do the rest.
        reduced.reset(new uint8_t[size_t(w1) * size_t(h1) * N]());
        beginStage(progress, preShare);
        rescaleSumming<T, N>(reduced.get(), w1, h1, src, srcWidth, srcHeight, progress, clampToUnit, alphaIndex);
        // A cancelled reduction may leave rows of the intermediate unfilled, so they must not be
        // fed to the bicubic pass.
        if (canceled(progress))
            return;
        source = reduced.get();
        sw = w1;
        sh = h1;
    }

    beginStage(progress, 1.0 - preShare);
    setTotal(progress, dstHeight);
    // Tables are built from the size of the intermediate, not of the original. An axis that
    // already has its final size gets t = 0 and weights 0, 1, 0, 0, which copy it.
    const std::vector<BicubicTap> tx = makeBicubicTable(sw, dstWidth);
    const std::vector<BicubicTap> ty = makeBicubicTable(sh, dstHeight);
    const bool alpha = alphaIndex >= 0 && alphaIndex < N;
    auto job = [&](uint32_t a, uint32_t b) {
        // Choosing the instantiation here keeps the alpha test out of the per-tap loops.
        if (alpha)
            bicubicRows<N, true>(dst, dstWidth, source, sw, sh, tx, ty, alphaIndex, int(a), int(b), progress);
        else
            bicubicRows<N, false>(dst, dstWidth, source, sw, sh, tx, ty, alphaIndex, int(a), int(b), progress);
    };
    JobsPool::ParallelFor(0, uint32_t(dstHeight), job, 1, 0);
}

// The templates are defined in this source file, so other files can link only against the pixel
// sizes instantiated here, 4 and 1.
template void rescaleSumming<uint8_t, 4>(uint8_t*, int, int, const uint8_t*, int, int, ProgressData*, bool, int);
template void reduceBoxed<uint8_t, 4>(uint8_t*, int, int, const uint8_t*, int, int, int, int, ProgressData*);
template void rescaleBicubic<uint8_t, 4>(uint8_t*, int, int, const uint8_t*, int, int, ProgressData*, bool, int);
template void rescaleSumming<uint8_t, 1>(uint8_t*, int, int, const uint8_t*, int, int, ProgressData*, bool, int);
template void reduceBoxed<uint8_t, 1>(uint8_t*, int, int, const uint8_t*, int, int, int, int, ProgressData*);
template void rescaleBicubic<uint8_t, 1>(uint8_t*, int, int, const uint8_t*, int, int, ProgressData*, bool, int);

// Despite its name this runs the same kernel as rescaleBicubic; alpha index -1 selects the
// unweighted path.
template <>
void rescaleBSpline<uint8_t, 1>(uint8_t* dst, int dstWidth, int dstHeight, const uint8_t* src, int srcWidth,
                                int srcHeight, ProgressData* progress, bool)
{
    rescaleBicubic<uint8_t, 1>(dst, dstWidth, dstHeight, src, srcWidth, srcHeight, progress, false, -1);
}

} // namespace Zorpa::DataStorage
