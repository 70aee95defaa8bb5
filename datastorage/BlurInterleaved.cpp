// Gaussian blur of interleaved 8-bit buffers: two stages per channel, each a
// walk over 64-wide strips of its source with the box passes of Blur.cpp.
//
// Stage geometry. A stage reads a source area S (in the first stage the work
// area of the image, in the second the whole transposed intermediate) and
// writes transposed: band row j of the strip starting at source column x
// lands at target (origin.x + j, origin.y + (x - S.x1) + c) for strip column
// c. The first stage's origin is (0, 0) in the intermediate (whose rows are
// work-area columns, row stride = work-area height); the second stage's is
// the work area's top-left in the image, so two transpositions bring the
// result back upright.
//
// Sample conversions: bytes load as their 0..255 value (times alpha / 255
// when premultiplying); the byte store divides by blurred alpha / 255 when
// that is above 1e-6, rounds half away from zero and saturates to 0..255.
#include "datastorage/BlurInterleaved.h"

#include "datastorage/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace Zorpa::DataStorage {

namespace {

using Rect = Detail::RectT<int>;
constexpr int kTile = 64;
constexpr float kInv255 = 1.0f / 255.0f;

// One 8-bit channel of an interleaved buffer: element (x, y) at
// base[(y * stride + x) * step].
struct ByteView
{
    const uint8_t* base;
    int stride;
    int step;
    uint8_t at(int x, int y) const { return base[(size_t(y) * size_t(stride) + size_t(x)) * size_t(step)]; }
};

struct FloatView
{
    const float* base;
    int stride;
    float at(int x, int y) const { return base[size_t(y) * size_t(stride) + size_t(x)]; }
};

// Strip loaders: columns [x, x + w) and rows [y, y + L) of the source into
// rows of 64 floats.
struct LoadBytes
{
    ByteView src;
    const ByteView* alpha; // premultiply by this alpha, or null
    void operator()(float* A, int x, int y, int w, int L) const
    {
        for (int j = 0; j < L; ++j) {
            float* row = A + size_t(j) * kTile;
            for (int c = 0; c < w; ++c) {
                const float v = float(src.at(x + c, y + j));
                row[c] = alpha ? v * float(alpha->at(x + c, y + j)) * kInv255 : v;
            }
        }
    }
};

struct LoadFloats
{
    FloatView src;
    void operator()(float* A, int x, int y, int w, int L) const
    {
        for (int j = 0; j < L; ++j)
            std::memcpy(A + size_t(j) * kTile, src.base + size_t(y + j) * size_t(src.stride) + size_t(x),
                        size_t(w) * sizeof(float));
    }
};

// Strip writers: B holds band column c at B[c * pad + j]; it lands at target
// (tx + j, ty + c) when that lies inside clip.
struct StoreBytes
{
    uint8_t* base;
    int stride;
    int step;
    const float* divide; // blurred alpha (row stride divideStride), or null
    int divideStride;
    Rect clip;
    void operator()(const float* B, int pad, int w, int L, int tx, int ty) const
    {
        const int j0 = std::max(0, clip.x1 - tx), j1 = std::min(L, clip.x2 - tx);
        for (int c = 0; c < w; ++c) {
            const int y = ty + c;
            if (y < clip.y1 || y >= clip.y2 || j0 >= j1)
                continue;
            const float* in = B + size_t(c) * size_t(pad);
            uint8_t* out = base + (size_t(y) * size_t(stride) + size_t(tx)) * size_t(step);
            const float* a = divide ? divide + size_t(y) * size_t(divideStride) + size_t(tx) : nullptr;
            for (int j = j0; j < j1; ++j) {
                float v = in[j];
                if (a) {
                    const float t = a[j] * kInv255;
                    if (std::fabs(t) > 1e-6f)
                        v /= t;
                }
                // Rounded half away from zero and saturated: a colour divided
                // by a small alpha can exceed 255.
                const float r = v >= 0.0f ? v + 0.5f : v - 0.5f;
                out[size_t(j) * size_t(step)] = uint8_t(std::clamp(r, 0.0f, 255.0f));
            }
        }
    }
};

struct StoreFloats
{
    float* base;
    int stride;
    Rect clip;
    void operator()(const float* B, int pad, int w, int L, int tx, int ty) const
    {
        const int j0 = std::max(0, clip.x1 - tx), j1 = std::min(L, clip.x2 - tx);
        for (int c = 0; c < w; ++c) {
            const int y = ty + c;
            if (y < clip.y1 || y >= clip.y2 || j0 >= j1)
                continue;
            std::memcpy(base + size_t(y) * size_t(stride) + size_t(tx + j0), B + size_t(c) * size_t(pad) + size_t(j0),
                        size_t(j1 - j0) * sizeof(float));
        }
    }
};

struct Stage
{
    const BoxBlurParams* params;
    BlurBandScratch* scratch;
    ProgressData* progress;
    bool sse;
};

// One stage over the source area S; false when cancelled.
template <class Loader, class Writer>
bool blurStrips(const Stage& st, const Loader& load, const Writer& write, const Rect& S, int ox, int oy)
{
    const BoxBlurParams& p = *st.params;
    const int L = S.Height();
    const int pad = (L + 3) & ~3;
    const int chunks = std::max(1, (L + kTile - 1) / kTile);
    const int strips = std::max(1, (S.Width() + kTile - 1) / kTile);
    if (st.progress)
        st.progress->SetTotal(strips * chunks * p.passes);
    float* A = st.scratch->a.data();
    float* B = st.scratch->b.data();
    float* sums = st.scratch->sums.data();
    auto band = [&]() {
        if (ProgressData::IsCanceled(st.progress))
            return false;
        if (st.progress)
            st.progress->Step();
        return true;
    };
    for (int x = S.x1; x < S.x2; x += kTile) {
        const int w = std::min(kTile, S.x2 - x);
        load(A, x, S.y1, w, L);
        const float* result = B;
        if (p.zeroSigma) {
            for (int k = 0; k < chunks; ++k) {
                transposeBand(A, B, k, L, w, kTile, pad);
                for (int q = 0; q < p.passes; ++q)
                    if (!band())
                        return false;
            }
        } else {
            float* in = A;
            float* out = B;
            for (int pass = 0; pass < p.passes; ++pass) {
                const bool last = pass == p.passes - 1;
                boxBlurInitialSums(in, sums, p, 0, L, w, kTile);
                for (int k = 0; k < chunks; ++k) {
                    if (st.sse)
                        boxBlurPassSse(in, out, sums, p, k, L, w, kTile, last ? pad : kTile, last);
                    else
                        boxBlurPass(in, out, sums, p, k, L, w, kTile, last ? pad : kTile, last);
                    if (!band())
                        return false;
                }
                result = out;
                std::swap(in, out);
            }
        }
        write(result, pad, w, L, ox, oy + (x - S.x1));
    }
    return true;
}

// The work area of a channel blur of rect: widened by passes x radius per
// axis, clipped to the bounds, then outward to whole tiles and clipped again.
Rect WorkArea(const Rect& rect, const Rect& bounds, const BoxBlurParams (&xy)[2])
{
    const int gx = xy[0].passes * xy[0].radius, gy = xy[1].passes * xy[1].radius;
    Rect r(rect.x1 - gx, rect.y1 - gy, rect.x2 + gx, rect.y2 + gy);
    r = Rect(std::max(r.x1, bounds.x1), std::max(r.y1, bounds.y1), std::min(r.x2, bounds.x2),
             std::min(r.y2, bounds.y2));
    auto down = [](int v) { return (v / kTile) * kTile; };
    auto up = [](int v) { return ((v + kTile - 1) / kTile) * kTile; };
    Rect t(down(r.x1), down(r.y1), up(r.x2), up(r.y2));
    if (t.x2 <= t.x1)
        t.x2 = t.x1 + kTile;
    if (t.y2 <= t.y1)
        t.y2 = t.y1 + kTile;
    return Rect(std::max(t.x1, bounds.x1), std::max(t.y1, bounds.y1), std::min(t.x2, bounds.x2),
                std::min(t.y2, bounds.y2));
}

struct ChannelJob
{
    const BoxBlurParams (*xy)[2];
    BlurBandScratch* scratch;
    float* intermediate;
    Rect bounds;
    bool sse;
};

// Both stages of one channel; the second stage's writer decides the target.
template <class Writer>
bool blurChannel(const ChannelJob& job, const LoadBytes& load, const Writer& write, const Rect& rect,
                 ProgressData* progress)
{
    ProgressRangeGuard range(progress);
    if (rect.IsEmpty())
        return true;
    const Rect wa = WorkArea(rect, job.bounds, *job.xy);
    if (wa.IsEmpty())
        return true;
    const int W = wa.Width(), H = wa.Height();
    const Stage vertical{&(*job.xy)[1], job.scratch, progress, job.sse};
    const Stage horizontal{&(*job.xy)[0], job.scratch, progress, job.sse};
    if (ProgressData::IsCanceled(progress))
        return false;
    range.SetStep(0.5);
    if (!blurStrips(vertical, load, StoreFloats{job.intermediate, H, Rect(0, 0, H, W)}, wa, 0, 0))
        return false;
    if (ProgressData::IsCanceled(progress))
        return false;
    range.SetStep(0.5);
    return blurStrips(horizontal, LoadFloats{FloatView{job.intermediate, H}}, write, Rect(0, 0, H, W), wa.x1, wa.y1);
}

} // namespace

void gaussBlurInterleaved(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int channels,
                          const uint8_t* channelMask, float* intermediate, BlurWorkspace<uint8_t>& workspace,
                          const float sigma[2], const Detail::RectT<int>& rect, const QSize& size,
                          ProgressData* progress, int alphaIndex)
{
    const int w = size.width(), h = size.height();
    if (w <= 0 || h <= 0 || channels <= 0 || !src || !dst)
        return;
    std::unique_ptr<float[]> ownIntermediate;
    if (!intermediate) {
        ownIntermediate.reset(new float[size_t(w) * size_t(h)]());
        intermediate = ownIntermediate.get();
    }
    const bool inPlace = src == dst;
    if (sigma[0] <= 0.0f && sigma[1] <= 0.0f) {
        if (!inPlace)
            for (int y = 0; y < h; ++y)
                std::memcpy(dst + size_t(y) * size_t(dstStride) * size_t(channels),
                            src + size_t(y) * size_t(srcStride) * size_t(channels), size_t(w) * size_t(channels));
        return;
    }
    ProgressRangeGuard range(progress);
    int count = 0;
    for (int c = 0; c < channels; ++c)
        count += channelMask[c] ? 1 : 0;
    const double share = count > 0 ? 1.0 / count : 1.0;

    BoxBlurParams xy[2];
    boxBlurSetupXY(xy, sigma[0], sigma[1], 3);
    const Rect bounds(0, 0, w, h);
    const Rect target = rect.Intersected(bounds);
    std::unique_ptr<BlurBandScratch> scratch = workspace.Acquire();
    struct Give
    {
        BlurWorkspace<uint8_t>& ws;
        std::unique_ptr<BlurBandScratch>& s;
        ~Give() { ws.Release(std::move(s)); }
    } give{workspace, scratch};
    const ChannelJob job{&xy, scratch.get(), intermediate, bounds, cpuHasSse()};

    const bool withAlpha = channels > 1 && alphaIndex >= 0 && alphaIndex < channels;
    std::vector<float> blurredAlpha;
    const ByteView srcAlpha{src + (withAlpha ? alphaIndex : 0), srcStride, channels};
    if (withAlpha) {
        blurredAlpha.assign(size_t(w) * size_t(h), 0.0f);
        if (channelMask[alphaIndex]) {
            range.SetStep(share);
            if (ProgressData::IsCanceled(progress))
                return;
            const LoadBytes load{srcAlpha, nullptr};
            if (!blurChannel(job, load, StoreFloats{blurredAlpha.data(), w, target}, target, progress))
                return;
        } else {
            const int gx = xy[0].passes * xy[0].radius, gy = xy[1].passes * xy[1].radius;
            const Rect r = Rect(target.x1 - gx, target.y1 - gy, target.x2 + gx, target.y2 + gy).Intersected(bounds);
            for (int y = r.y1; y < r.y2; ++y)
                for (int x = r.x1; x < r.x2; ++x)
                    blurredAlpha[size_t(y) * size_t(w) + size_t(x)] = float(srcAlpha.at(x, y));
        }
    }

    for (int c = 0; c < channels; ++c) {
        if (withAlpha && c == alphaIndex)
            continue;
        if (!channelMask[c]) {
            if (!inPlace)
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        dst[(size_t(y) * size_t(dstStride) + size_t(x)) * size_t(channels) + size_t(c)] =
                            src[(size_t(y) * size_t(srcStride) + size_t(x)) * size_t(channels) + size_t(c)];
            continue;
        }
        range.SetStep(share);
        if (ProgressData::IsCanceled(progress))
            return;
        const LoadBytes load{ByteView{src + c, srcStride, channels}, withAlpha ? &srcAlpha : nullptr};
        const StoreBytes store{dst + c, dstStride, channels, withAlpha ? blurredAlpha.data() : nullptr, w, target};
        if (!blurChannel(job, load, store, target, progress))
            return;
    }

    if (withAlpha && !target.IsEmpty()) {
        for (int y = target.y1; y < target.y2; ++y)
            for (int x = target.x1; x < target.x2; ++x) {
                const float v = blurredAlpha[size_t(y) * size_t(w) + size_t(x)];
                const float r = v >= 0.0f ? v + 0.5f : v - 0.5f;
                dst[(size_t(y) * size_t(dstStride) + size_t(x)) * size_t(channels) + size_t(alphaIndex)] =
                    uint8_t(std::clamp(r, 0.0f, 255.0f));
            }
    }
}

} // namespace Zorpa::DataStorage
