// Box and Gaussian blur: box parameters, the scalar running-sum pass, the
// band walk of one direction with its uniform-tile shortcut, and the public
// two-direction blurs of a channel and of a pyramid into a plane.
//
// Band geometry. A direction works on a processed region of its source
// channel, cut into bands of 64 columns starting at the region's left edge;
// every band covers the region's full height, cut into chunks of 64 rows
// starting at the region's top. The band data are float in the sample's own
// scale (0..255 for 8-bit), premultiplied by alpha / full scale when asked.
// The last pass writes the band transposed, so the output row of a band is a
// source column.
//
// Uniform shortcut. When the region starts on the source's tile grid, chunk k
// of band a is exactly one source tile. Tiles that are uniform (and whose
// premultiplying alpha is uniform) form runs of one value; a tile at least
// marginAll tiles inside a run ("stable") keeps the value through every pass
// and is stored as a uniform tile, and a stable tile more than one pass reach
// away from computed tiles ("deep") is never even read. Running sums carry
// over skipped runs unchanged, exactly as a full computation would (inside a
// run every increment is exactly zero).
#include "datastorage/Blur.h"
#include "datastorage/ConvertMemory.h"

#include "core/JobsPool.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/ResampleUtil.h"
#include "datastorage/Simd.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace Zorpa::DataStorage {

using namespace ResampleDetail;
using Rect = Detail::RectT<int>;

namespace {
constexpr int kTile = 64;

int floorTile(int v) { return v >= 0 ? (v / kTile) * kTile : -(((-v) + kTile - 1) / kTile) * kTile; }
int ceilTile(int v) { return v >= 0 ? ((v + kTile - 1) / kTile) * kTile : -(((-v) / kTile) * kTile); }
} // namespace

// ---------------------------------------------------------------------------
// Parameters

void boxBlurSetup(float sigma, int passes, BoxBlurParams& out)
{
    if (passes < 1)
        passes = 1;
    if (!(sigma == sigma))
        sigma = 0.0f; // NaN
    float s = std::fabs(sigma);
    if (s > 100000.0f)
        s = 100000.0f; // keeps radius x passes well inside int
    // Squared ideal box width; the narrow box is the largest odd width not
    // above its root, and the mix of narrow and wide matches sigma^2 / passes.
    const float b = 12.0f * s * s / float(passes) + 1.0f;
    const float c = std::sqrt(b);
    const int k = int(c);
    const int wL = (k & 1) ? k : k - 1;
    const int wU = wL + 2;
    const float wL2 = float(wL) * float(wL);
    const float wU2 = float(wU) * float(wU);
    const float g = (wU2 - b) / (wU2 - wL2);
    out.radius = (wU - 1) / 2;
    out.passes = passes;
    out.narrowWeight = g / float(wL);
    out.wideWeight = (1.0f - g) / float(wU);
    out.innerWeight = out.narrowWeight + out.wideWeight;
    out.marginOne = out.radius / kTile + 1;
    out.marginAll = int((int64_t(out.radius) * passes) / kTile) + 1;
    out.zeroSigma = std::fabs(sigma) <= 1e-6f;
}

void boxBlurSetupXY(BoxBlurParams (&xy)[2], float sigmaX, float sigmaY, int passes)
{
    boxBlurSetup(sigmaX, passes, xy[0]);
    boxBlurSetup(sigmaY, passes, xy[1]);
}

// ---------------------------------------------------------------------------
// Scalar pass

void boxBlurPass(const float* source, float* destination, float* sums, const BoxBlurParams& params, int chunk,
                 int length, int columns, int sourceStride, int destinationStep, bool transposed)
{
    const int r = params.radius;
    const float ww = params.wideWeight;
    const float nw = params.narrowWeight;
    const int j0 = chunk * kTile;
    const int j1 = std::min(j0 + kTile, length);
    const int last = length - 1;
    for (int j = j0; j < j1; ++j) {
        int ia = j + r, ib = j - r - 1, ic = j + r - 1, id = j - r;
        if (j < r + 1 || j >= length - r) {
            ia = std::clamp(ia, 0, last);
            ib = std::clamp(ib, 0, last);
            ic = std::clamp(ic, 0, last);
            id = std::clamp(id, 0, last);
        }
        const float* xa = source + size_t(ia) * size_t(sourceStride);
        const float* xb = source + size_t(ib) * size_t(sourceStride);
        const float* xc = source + size_t(ic) * size_t(sourceStride);
        const float* xd = source + size_t(id) * size_t(sourceStride);
        if (transposed) {
            for (int c = 0; c < columns; ++c) {
                const float y = sums[c] + ww * (xa[c] - xb[c]) + nw * (xc[c] - xd[c]);
                sums[c] = y;
                destination[size_t(c) * size_t(destinationStep) + size_t(j)] = y;
            }
        } else {
            float* out = destination + size_t(j) * size_t(destinationStep);
            for (int c = 0; c < columns; ++c) {
                const float y = sums[c] + ww * (xa[c] - xb[c]) + nw * (xc[c] - xd[c]);
                sums[c] = y;
                out[c] = y;
            }
        }
    }
}

void boxBlurInitialSums(const float* source, float* sums, const BoxBlurParams& params, int firstRow, int length,
                        int columns, int sourceStride)
{
    const int r = params.radius;
    const int last = length - 1;
    const float lead = float(r) * params.innerWeight + params.wideWeight;
    const float* x0 = source + size_t(std::clamp(firstRow, 0, last)) * size_t(sourceStride);
    const float* xw = source + size_t(std::clamp(firstRow + r - 1, 0, last)) * size_t(sourceStride);
    for (int c = 0; c < columns; ++c) {
        float inner = 0.0f;
        for (int i = 0; i <= r - 2; ++i)
            inner += source[size_t(std::clamp(firstRow + i, 0, last)) * size_t(sourceStride) + size_t(c)];
        sums[c] = lead * x0[c] + params.innerWeight * inner + params.wideWeight * xw[c];
    }
}

void transposeBand(const float* source, float* destination, int chunk, int length, int columns, int sourceStride,
                   int destinationStep)
{
    const int j0 = chunk * kTile;
    const int j1 = std::min(j0 + kTile, length);
    for (int j = j0; j < j1; ++j) {
        const float* row = source + size_t(j) * size_t(sourceStride);
        for (int c = 0; c < columns; ++c)
            destination[size_t(c) * size_t(destinationStep) + size_t(j)] = row[c];
    }
}

bool cpuHasSse()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    return (d & (1u << 25)) != 0;
#else
    return false;
#endif
}

void erodeRuns(std::vector<uint8_t>& out, const std::vector<uint8_t>& in, int count, int n)
{
    out.assign(in.begin(), in.begin() + std::min<size_t>(in.size(), size_t(std::max(count, 0))));
    out.resize(size_t(std::max(count, 0)), 0);
    for (int i = 0; i < count; ++i) {
        if (in[size_t(i)])
            continue;
        const int lo = std::max(0, i - n);
        const int hi = std::min(count - 1, i + n);
        for (int k = lo; k <= hi; ++k)
            out[size_t(k)] = 0;
    }
}

// ---------------------------------------------------------------------------
// Workspace

BlurScratchPool::BlurScratchPool(int maxLength)
    : m_length(std::max(1, maxLength)), m_padded((std::max(1, maxLength) + 3) & ~3),
      m_tiles((std::max(1, maxLength) + kTile - 1) / kTile)
{}

std::unique_ptr<BlurBandScratch> BlurScratchPool::Acquire()
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_free.empty()) {
            auto s = std::move(m_free.back());
            m_free.pop_back();
            return s;
        }
    }
    auto s = std::make_unique<BlurBandScratch>();
    // Zeroed once so padding lanes never hold garbage (or denormals).
    s->a.assign(size_t(kTile) * size_t(m_padded), 0.0f);
    s->b.assign(size_t(kTile) * size_t(m_padded), 0.0f);
    s->sums.assign(kTile, 0.0f);
    s->uniform.assign(size_t(m_tiles), 0);
    s->stable.assign(size_t(m_tiles), 0);
    s->deep.assign(size_t(m_tiles), 0);
    s->uniformValue.assign(size_t(m_tiles), 0.0f);
    s->alphaRow.assign(kTile, 0.0f);
    return s;
}

void BlurScratchPool::Release(std::unique_ptr<BlurBandScratch> s)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_free.push_back(std::move(s));
}

namespace {

// ---------------------------------------------------------------------------
// Loading and storing

template <typename S>
inline float premul(S v, S a)
{
    if constexpr (std::is_same_v<S, float>)
        return v * a;
    else
        return float(v) * float(a) / SampleTraits<S>::full;
}

// Reads rect of ch (inside the channel) into buf at (rect.x1 - ox, rect.y1 -
// oy), rows stride floats apart, multiplied by alpha when given.
template <typename S>
void loadRect(const DataChannel& ch, const DataChannel* alpha, const Rect& rect, float* buf, int stride, int ox, int oy)
{
    DataChannel::TileReadOnly cur(&ch, -1);
    DataChannel::TileReadOnly acur(alpha, -1);
    const int tx0 = rect.x1 / kTile, tx1 = (rect.x2 + kTile - 1) / kTile;
    const int ty0 = rect.y1 / kTile, ty1 = (rect.y2 + kTile - 1) / kTile;
    for (int ty = ty0; ty < ty1; ++ty) {
        for (int tx = tx0; tx < tx1; ++tx) {
            const Rect piece = Rect(tx * kTile, ty * kTile, tx * kTile + kTile, ty * kTile + kTile).Intersected(rect);
            if (piece.IsEmpty())
                continue;
            cur.switchTo(ch.tileIndex(tx, ty));
            if (!cur.isOpen())
                continue;
            const S* t = cur.dataAs<S>();
            const S* at = nullptr;
            if (alpha) {
                acur.switchTo(alpha->tileIndex(tx, ty));
                if (!acur.isOpen())
                    continue;
                at = acur.dataAs<S>();
            }
            const int pw = piece.Width();
            for (int y = piece.y1; y < piece.y2; ++y) {
                const int off = (y & 63) * kTile + (piece.x1 & 63);
                float* out = buf + size_t(y - oy) * size_t(stride) + size_t(piece.x1 - ox);
                const S* src = t + off;
                if (at) {
                    const S* as = at + off;
                    for (int i = 0; i < pw; ++i)
                        out[i] = premul<S>(src[i], as[i]);
                } else {
                    for (int i = 0; i < pw; ++i)
                        out[i] = float(src[i]);
                }
            }
        }
    }
}

template <typename D>
inline D storeValue(float v, bool clampToUnit)
{
    // Integer results are always clamped (never wrapped); floats only when
    // asked.
    if constexpr (std::is_same_v<D, float>)
        return clampToUnit ? storeSample<float>(v, true) : v;
    else
        return storeSample<D>(v);
}

// The band result seen from the destination: value(x, y) gives the results
// of row y from column x on (consecutive in the transposed band), or null
// when every pixel takes the constant.
struct BandValues
{
    const float* result = nullptr; // null: constant
    size_t pad = 0;
    int dx0 = 0, dy0 = 0;
    float constant = 0.0f;
    const float* operator()(int x, int y) const
    {
        return result ? result + size_t(y - dy0) * pad + size_t(x - dx0) : nullptr;
    }
};

// Writes the transposed band result into dst over rect (destination
// coordinates, inside dst); unpremul divides it by the blurred alpha where
// |alpha| > 1e-6.
template <typename D>
void storeRect(DataChannel& dst, const DataChannel* unpremul, const Rect& rect, bool clampToUnit,
               const BandValues& value)
{
    const int tx0 = rect.x1 / kTile, tx1 = (rect.x2 + kTile - 1) / kTile;
    const int ty0 = rect.y1 / kTile, ty1 = (rect.y2 + kTile - 1) / kTile;
    DataChannel::TileReadOnly acur(unpremul, -1);
    for (int ty = ty0; ty < ty1; ++ty) {
        for (int tx = tx0; tx < tx1; ++tx) {
            const Rect piece = Rect(tx * kTile, ty * kTile, tx * kTile + kTile, ty * kTile + kTile).Intersected(rect);
            if (piece.IsEmpty())
                continue;
            DataChannel::TileReadWrite w(&dst, dst.tileIndex(tx, ty), 1);
            if (!w.isOpen())
                continue;
            D* t = w.dataAs<D>();
            const float* at = nullptr;
            if (unpremul) {
                acur.switchTo(unpremul->tileIndex(tx, ty));
                at = acur.isOpen() ? acur.dataAs<float>() : nullptr;
            }
            const int pw = piece.Width();
            for (int y = piece.y1; y < piece.y2; ++y) {
                D* out = t + (y & 63) * kTile + (piece.x1 & 63);
                const float* arow = at ? at + (y & 63) * kTile + (piece.x1 & 63) : nullptr;
                const float* vrow = value(piece.x1, y); // pw consecutive results, or null for a constant
                if (vrow && !arow) {
                    // The common case, kept free of branches so it vectorises.
                    for (int i = 0; i < pw; ++i)
                        out[i] = storeValue<D>(vrow[i], clampToUnit);
                    continue;
                }
                const float constant = vrow ? 0.0f : value.constant;
                for (int i = 0; i < pw; ++i) {
                    float v = vrow ? vrow[i] : constant;
                    if (arow) {
                        const float a = arow[i];
                        if (std::fabs(a) > 1e-6f)
                            v /= a;
                    }
                    out[i] = storeValue<D>(v, clampToUnit);
                }
            }
        }
    }
}

template <typename S>
float tileSample(const DataChannel& ch, int tile)
{
    S v{};
    ch.tileValue(tile, &v);
    return float(v);
}

// ---------------------------------------------------------------------------
// One direction

template <typename S, typename D>
struct Direction
{
    const DataChannel& src;
    DataChannel& dst;
    const DataChannel* pre;
    const DataChannel* unpre;
    const BoxBlurParams& p;
    BlurScratchPool& pool;
    Rect region;
    Rect writeRect;
    Detail::PointT<int> placement;
    ProgressData* progress;
    bool clampToUnit;
    bool sse;
    bool shortcut;
    int length = 0;
    int padded = 0;
    int chunks = 0;
    // When set, every band's result goes into each of these rectangles
    // (inside writeRect) in place of writeRect.
    const std::vector<Rect>* parts = nullptr;
    std::atomic<bool> stopped{false};

    bool runBand(int band, BlurBandScratch& s);
    // Whether any rectangle the band's result goes to covers one of its
    // destination rows.
    bool bandWrites(int band) const;

    int bandX0(int band) const { return region.x1 + band * kTile; }
    int bandWidth(int band) const { return std::min(bandX0(band) + kTile, region.x2) - bandX0(band); }
    Rect chunkRect(int band, int k) const
    {
        const int bx0 = bandX0(band);
        return Rect(bx0, region.y1 + k * kTile, bx0 + bandWidth(band),
                    std::min(region.y1 + k * kTile + kTile, region.y2));
    }
    // Whether chunk k of band's source tile (and its premultiplying alpha)
    // is uniform, and the value it loads as.
    void sourceCandidate(int band, int k, bool& candidate, float& v) const;
    // 1. The uniform, stable and deep chunks of the band (s.uniform, ...);
    // candidate(k, bool&, float&) tells whether chunk k could be uniform.
    // Returns whether any chunk is uniform.
    template <typename Candidate>
    bool classify(BlurBandScratch& s, Candidate candidate) const;
    bool stepChunk()
    {
        if (canceled(progress)) {
            stopped.store(true, std::memory_order_relaxed);
            return false;
        }
        step(progress);
        return true;
    }
    // 2. The passes over the loaded band A (B the other buffer); result is
    // the transposed band.
    bool passes(int band, BlurBandScratch& s, float* A, float* B, float*& result);
    // 3. The transposed band result into dst inside write.
    void store(int band, const BlurBandScratch& s, const float* result, const Rect& write);
    // Chunk k of it: the result of band column c, band row j read from
    // result[c * pad + (j - j0)], where j0 is the first row result holds.
    void storeChunk(int band, const BlurBandScratch& s, int k, const float* result, size_t pad, int j0,
                    const Rect& write);
};

template <typename S, typename D>
void Direction<S, D>::sourceCandidate(int band, int k, bool& candidate, float& v) const
{
    const int tx = bandX0(band) / kTile;
    const int ty = region.y1 / kTile + k;
    const int tile = src.tileIndex(tx, ty);
    float f = SampleTraits<S>::full;
    bool alphaKnown = true;
    if (pre) {
        if (pre->isTileUniform(tile))
            f = tileSample<S>(*pre, tile);
        else
            alphaKnown = false;
    }
    candidate = false;
    v = 0.0f;
    if (alphaKnown) {
        if (f == 0.0f) {
            candidate = true;
        } else if (src.isTileUniform(tile)) {
            candidate = true;
            const float sample = tileSample<S>(src, tile);
            v = pre ? (std::is_same_v<S, float> ? sample * f : sample * f / SampleTraits<S>::full) : sample;
        }
    }
}

template <typename S, typename D>
template <typename Candidate>
bool Direction<S, D>::classify(BlurBandScratch& s, Candidate candidateOf) const
{
    auto& uniform = s.uniform;
    auto& stable = s.stable;
    auto& deep = s.deep;
    auto& uval = s.uniformValue;
    // assign keeps the capacity the pool gave them: no allocation per band.
    uniform.assign(size_t(chunks), 0);
    stable.assign(size_t(chunks), 0);
    deep.assign(size_t(chunks), 0);
    uval.assign(size_t(chunks), 0.0f);
    // Only when chunks are whole source tiles.
    bool anyUniform = false;
    if (shortcut) {
        bool prevUniform = false;
        float prevValue = 0.0f;
        for (int k = 0; k < chunks; ++k) {
            bool candidate = false;
            float v = 0.0f;
            candidateOf(k, candidate, v);
            if (candidate && prevUniform && std::fabs(v - prevValue) > 1e-6f)
                candidate = false; // a change of value splits a run
            uniform[size_t(k)] = candidate ? 1 : 0;
            uval[size_t(k)] = v;
            prevUniform = candidate;
            prevValue = v;
            anyUniform = anyUniform || candidate;
        }
    }
    if (anyUniform) {
        erodeRuns(stable, uniform, chunks, p.marginAll);
        erodeRuns(deep, stable, chunks, p.marginOne);
    }
    return anyUniform;
}

template <typename S, typename D>
bool Direction<S, D>::runBand(int band, BlurBandScratch& s)
{
    const int bx0 = bandX0(band);
    const int bx1 = bx0 + bandWidth(band);
    const int w = bx1 - bx0;
    float* A = s.a.data();
    const bool anyUniform =
        classify(s, [&](int k, bool& candidate, float& v) { sourceCandidate(band, k, candidate, v); });
    if (anyUniform) {
        for (int k = 0; k < chunks; ++k) {
            const Rect cr = chunkRect(band, k);
            if (!s.uniform[size_t(k)]) {
                loadRect<S>(src, pre, cr, A, kTile, bx0, region.y1);
            } else if (!s.deep[size_t(k)]) {
                const float v = s.uniformValue[size_t(k)];
                for (int y = cr.y1; y < cr.y2; ++y)
                    std::fill_n(A + size_t(y - region.y1) * kTile, w, v);
            }
        }
    } else {
        loadRect<S>(src, pre, Rect(bx0, region.y1, bx1, region.y2), A, kTile, bx0, region.y1);
    }
    float* result = nullptr;
    if (!passes(band, s, A, s.b.data(), result))
        return false;
    if (parts) {
        for (const Rect& part : *parts)
            store(band, s, result, part);
    } else {
        store(band, s, result, writeRect);
    }
    return true;
}

template <typename S, typename D>
bool Direction<S, D>::bandWrites(int band) const
{
    const int dy0 = placement.y + (bandX0(band) - region.x1);
    const int dy1 = dy0 + bandWidth(band);
    if (!parts)
        return writeRect.y1 < dy1 && dy0 < writeRect.y2;
    for (const Rect& part : *parts)
        if (part.y1 < dy1 && dy0 < part.y2)
            return true;
    return false;
}

template <typename S, typename D>
bool Direction<S, D>::passes(int band, BlurBandScratch& s, float* A, float* B, float*& result)
{
    // Passes, alternating between the two buffers; the last one writes
    // transposed (rows of the result are source columns).
    const int w = bandWidth(band);
    const int L = length;
    const auto& stable = s.stable;
    const auto& deep = s.deep;
    const auto& uval = s.uniformValue;
    if (p.zeroSigma) {
        for (int k = 0; k < chunks; ++k) {
            if (!stable[size_t(k)])
                transposeBand(A, B, k, L, w, kTile, padded);
            for (int q = 0; q < p.passes; ++q)
                if (!stepChunk())
                    return false;
        }
        result = B;
        return true;
    }
    float* in = A;
    float* out = B;
    for (int pass = 0; pass < p.passes; ++pass) {
        const bool last = pass == p.passes - 1;
        bool started = false;
        for (int k = 0; k < chunks; ++k) {
            if (stable[size_t(k)]) {
                if (!last && !deep[size_t(k)]) {
                    const Rect cr = chunkRect(band, k);
                    const float v = uval[size_t(k)];
                    for (int y = cr.y1; y < cr.y2; ++y)
                        std::fill_n(out + size_t(y - region.y1) * kTile, w, v);
                }
            } else {
                if (!started) {
                    boxBlurInitialSums(in, s.sums.data(), p, k * kTile, L, w, kTile);
                    started = true;
                }
                if (sse)
                    boxBlurPassSse(in, out, s.sums.data(), p, k, L, w, kTile, last ? padded : kTile, last);
                else
                    boxBlurPass(in, out, s.sums.data(), p, k, L, w, kTile, last ? padded : kTile, last);
            }
            if (!stepChunk())
                return false;
        }
        result = out;
        std::swap(in, out);
    }
    return true;
}

template <typename S, typename D>
void Direction<S, D>::store(int band, const BlurBandScratch& s, const float* result, const Rect& write)
{
    for (int k = 0; k < chunks; ++k)
        storeChunk(band, s, k, result, size_t(padded), 0, write);
}

template <typename S, typename D>
void Direction<S, D>::storeChunk(int band, const BlurBandScratch& s, int k, const float* result, size_t pad, int j0,
                                 const Rect& write)
{
    // Band column c lands on destination row placement.y + (bx0 -
    // region.x1) + c, band row j on column placement.x + j.
    const int w = bandWidth(band);
    const int L = length;
    const int dy0 = placement.y + (bandX0(band) - region.x1);
    const int dx0 = placement.x;
    const int c0 = k * kTile;
    const int c1 = std::min(c0 + kTile, L);
    const Rect dr = Rect(dx0 + c0, dy0, dx0 + c1, dy0 + w).Intersected(write);
    if (dr.IsEmpty() || !(dr.x1 < dr.x2 && dr.y1 < dr.y2))
        return;
    if (s.stable[size_t(k)]) {
        float v = s.uniformValue[size_t(k)];
        bool perPixel = false;
        if (unpre) {
            float q = 0.0f;
            if (unpre->isUniformRect(dr, &q)) {
                if (std::fabs(q) > 1e-6f)
                    v /= q;
            } else {
                perPixel = true;
            }
        }
        if (perPixel) {
            BandValues c;
            c.constant = v;
            storeRect<D>(dst, unpre, dr, clampToUnit, c);
        } else {
            const D dv = storeValue<D>(v, clampToUnit);
            fillRect(dst, dr, &dv);
        }
    } else {
        BandValues bv;
        bv.result = result;
        bv.pad = pad;
        bv.dx0 = dx0 + j0;
        bv.dy0 = dy0;
        storeRect<D>(dst, unpre, dr, clampToUnit, bv);
    }
}

} // namespace

namespace {

// boxBlurBands, with parts (each inside writeRect): every band whose result
// reaches one of them runs once and writes into all of them; the others do
// not run. A band's result does not depend on which rectangles take it.
template <typename S, typename D>
bool runBoxBlurBands(const DataChannel& source, DataChannel& destination, const DataChannel* premultiplyAlpha,
                     const DataChannel* unpremultiplyAlpha, const BoxBlurParams& params, BlurScratchPool& workspace,
                     const Rect& region, const Rect& writeRect, const std::vector<Rect>* parts, const Rect& clip,
                     const Detail::PointT<int>& placement, ProgressData* progress, bool clampToUnit)
{
    ProgressRangeGuard range(progress);
    Rect reg = region.Intersected(clip).Intersected(source.bounds());
    if (reg.IsEmpty() || !(reg.x1 < reg.x2 && reg.y1 < reg.y2))
        return true;
    if (premultiplyAlpha && premultiplyAlpha->size() != source.size())
        premultiplyAlpha = nullptr;
    const Rect write = writeRect.Intersected(destination.bounds());
    if (write.IsEmpty())
        return true;
    std::vector<Rect> writes;
    if (parts) {
        for (const Rect& part : *parts) {
            const Rect w = part.Intersected(write);
            if (!w.IsEmpty() && w.x1 < w.x2 && w.y1 < w.y2)
                writes.push_back(w);
        }
        if (writes.empty())
            return true;
    }
    if (canceled(progress))
        return false;

    Direction<S, D> dir{source, destination, premultiplyAlpha, unpremultiplyAlpha, params, workspace, reg,
                        write,  placement,   progress,         clampToUnit,        false,  false};
    dir.length = reg.Height();
    if (dir.length > workspace.Length())
        return false; // the workspace was made for a smaller region
    dir.padded = workspace.PaddedLength();
    dir.chunks = (dir.length + kTile - 1) / kTile;
    dir.sse = cpuHasSse() && GetSimdLevel() >= kSimdSse2;
    dir.shortcut = (reg.x1 % kTile) == 0 && (reg.y1 % kTile) == 0;
    const int bands = (reg.Width() + kTile - 1) / kTile;
    std::vector<int> run;
    run.reserve(size_t(bands));
    if (parts)
        dir.parts = &writes;
    for (int band = 0; band < bands; ++band)
        if (!parts || dir.bandWrites(band))
            run.push_back(band);
    setTotal(progress, int64_t(run.size()) * dir.chunks * params.passes);

    // Bands write disjoint destination tiles when their output rows start on
    // the destination's tile grid; otherwise neighbouring bands share tiles
    // and run one after the other.
    const bool parallel = (placement.y % kTile) == 0 && run.size() > 1;
    auto job = [&](uint32_t a, uint32_t b) {
        std::unique_ptr<BlurBandScratch> s = workspace.Acquire();
        for (uint32_t i = a; i < b; ++i) {
            if (dir.stopped.load(std::memory_order_relaxed) || !dir.runBand(run[i], *s))
                break;
        }
        workspace.Release(std::move(s));
    };
    JobsPool::ParallelFor(0, uint32_t(run.size()), job, 1, parallel ? 0 : 1);
    return !dir.stopped.load() && !canceled(progress);
}

} // namespace

template <typename S, typename D>
bool boxBlurBands(const DataChannel& source, DataChannel& destination, const DataChannel* premultiplyAlpha,
                  const DataChannel* unpremultiplyAlpha, const BoxBlurParams& params, BlurScratchPool& workspace,
                  const Rect& region, const Rect& writeRect, const Rect& clip, const Detail::PointT<int>& placement,
                  ProgressData* progress, bool clampToUnit)
{
    return runBoxBlurBands<S, D>(source, destination, premultiplyAlpha, unpremultiplyAlpha, params, workspace, region,
                                 writeRect, nullptr, clip, placement, progress, clampToUnit);
}

Rect blurProcessedRegion(const Rect& rect, const Rect& clip, const BoxBlurParams (&xy)[2])
{
    const int64_t gx = int64_t(xy[0].passes) * xy[0].radius;
    const int64_t gy = int64_t(xy[1].passes) * xy[1].radius;
    auto sat = [](int64_t v) { return int(std::clamp<int64_t>(v, -1073741824, 1073741824)); };
    Rect r(sat(rect.x1 - gx), sat(rect.y1 - gy), sat(int64_t(rect.x2) + gx), sat(int64_t(rect.y2) + gy));
    r = r.Intersected(clip);
    if (r.IsEmpty() || !(r.x1 < r.x2 && r.y1 < r.y2))
        return Rect();
    r.x1 = std::max(floorTile(r.x1), clip.x1);
    r.y1 = std::max(floorTile(r.y1), clip.y1);
    r.x2 = std::min(ceilTile(r.x2), clip.x2);
    r.y2 = std::min(ceilTile(r.y2), clip.y2);
    return r;
}

namespace {

std::atomic<int> g_walk{int(BlurWalk::Chosen)};
bool noStreaming() { return g_walk.load(std::memory_order_relaxed) == int(BlurWalk::TwoChannel); }

// The rows of one stage of a streamed band: a ring of `held` chunks of 64
// rows of 64 floats; row j sits in chunk slot (j / 64) % held.
struct RingRows
{
    float* data = nullptr;
    int held = 1;
    float* row(int j) const
    {
        return data + (size_t((j / kTile) % held) * size_t(kTile) + size_t(j % kTile)) * size_t(kTile);
    }
};

// boxBlurInitialSums over ring rows (64 columns): the same sums in the same
// order.
void ringInitialSums(const RingRows& in, float* sums, const BoxBlurParams& p, int firstRow, int length)
{
    const int r = p.radius;
    const int last = length - 1;
    const float lead = float(r) * p.innerWeight + p.wideWeight;
    const float* x0 = in.row(std::clamp(firstRow, 0, last));
    const float* xw = in.row(std::clamp(firstRow + r - 1, 0, last));
    for (int c = 0; c < kTile; ++c) {
        float inner = 0.0f;
        for (int i = 0; i <= r - 2; ++i)
            inner += in.row(std::clamp(firstRow + i, 0, last))[c];
        sums[c] = lead * x0[c] + p.innerWeight * inner + p.wideWeight * xw[c];
    }
}

// boxBlurPass over ring rows: each output value is the scalar pass's
// expression on the same inputs. The output goes to the rows of out, or,
// when out is null, transposed to t[c * 64 + (j - 64 chunk)] for the first
// columns columns.
void ringPass(const RingRows& in, const RingRows* out, float* t, int columns, float* sums, const BoxBlurParams& p,
              int chunk, int length, bool sse)
{
    if (sse) {
        boxBlurRingPassSse(in.data, in.held, out ? out->data : nullptr, out ? out->held : 1, t, columns, sums, p, chunk,
                           length);
        return;
    }
    const int r = p.radius;
    const float ww = p.wideWeight;
    const float nw = p.narrowWeight;
    const int j0 = chunk * kTile;
    const int j1 = std::min(j0 + kTile, length);
    const int last = length - 1;
    alignas(16) float row[kTile];
    for (int j = j0; j < j1; ++j) {
        int ia = j + r, ib = j - r - 1, ic = j + r - 1, id = j - r;
        if (j < r + 1 || j >= length - r) {
            ia = std::clamp(ia, 0, last);
            ib = std::clamp(ib, 0, last);
            ic = std::clamp(ic, 0, last);
            id = std::clamp(id, 0, last);
        }
        const float* xa = in.row(ia);
        const float* xb = in.row(ib);
        const float* xc = in.row(ic);
        const float* xd = in.row(id);
        float* o = out ? out->row(j) : row;
        for (int c = 0; c < kTile; ++c) {
            const float y = sums[c] + ww * (xa[c] - xb[c]) + nw * (xc[c] - xd[c]);
            sums[c] = y;
            o[c] = y;
        }
        if (!out)
            for (int c = 0; c < columns; ++c)
                t[size_t(c) * kTile + size_t(j - j0)] = row[c];
    }
}

// The two directions of blurChannelTwoPass with writes, without the
// transposed channel of the whole region. The first direction's bands all
// walk down together, a chunk of 64 rows at a time, each stage of a band
// holding only the rows the next stage still reads (RingRows); every 64
// rows of its result are a band of the second direction, which runs as soon
// as a group of them is done. Every value is computed by the same
// operations on the same inputs as in the two-channel walk, and the
// second direction's uniform chunks are those the transposed channel's
// tiles would be (a tile whose values are all bitwise equal is uniform), so
// the results are the same bits. Returns false with nothing written when
// streaming would not save memory (the caller takes the two-channel walk).
//
// With asUnitCopy (8- and 16-bit sources S, float results D), the source is
// read as a float copy of its *asUnitCopy made into a fresh channel would
// hold it: every sample scaled to 0..1 as the converting copy scales it,
// zero outside, and its tiles uniform where that copy's would be (a tile
// whose part inside the channel holds one value), without that copy.
template <typename S, typename D>
bool streamedTwoPass(const DataChannel& source, DataChannel& destination, const DataChannel* premultiplyAlpha,
                     const DataChannel* unpremultiplyAlpha, DataChannel& transposed, const BoxBlurParams (&xy)[2],
                     BlurScratchPool& workspace, const Rect& region, const Rect& write, const std::vector<Rect>& writes,
                     ProgressData* progress, bool clampToUnit, bool& ok, const Rect* asUnitCopy = nullptr)
{
    using T = S;
    ok = false;
    if (asUnitCopy && (std::is_same_v<S, float> || premultiplyAlpha || region.Intersected(*asUnitCopy) != region))
        return false;
    const BoxBlurParams& p1 = xy[1];
    const BoxBlurParams& p2 = xy[0];
    if (p1.zeroSigma || p2.zeroSigma)
        return false;
    const int L1 = region.Height(), L2 = region.Width();
    const int chunks1 = (L1 + kTile - 1) / kTile;
    const int P = p1.passes;
    const int m = (kTile - 1 + p1.radius) / kTile;
    const int held = std::min(chunks1, m + (p1.radius + kTile) / kTile + 1);
    if (int64_t(P) * held * kTile >= L1 || L1 > workspace.Length() || L2 > workspace.Length())
        return false;
    const Rect tBounds(0, 0, L1, L2);
    const int padded = workspace.PaddedLength();
    const bool sse = cpuHasSse() && GetSimdLevel() >= kSimdSse2;
    if (premultiplyAlpha && premultiplyAlpha->size() != source.size())
        premultiplyAlpha = nullptr;

    // The second direction's bands the parts need, and each part's write.
    struct Part
    {
        Rect write;
        int band0, band1;
    };
    std::vector<Part> parts;
    int lastBand = -1;
    for (const Rect& part : writes) {
        const Rect w = part.Intersected(write).Intersected(destination.bounds());
        if (w.IsEmpty() || !(w.x1 < w.x2 && w.y1 < w.y2))
            continue;
        const int t0 = floorTile(w.y1 - region.y1);
        const int t1 = std::min(ceilTile(w.y2 - region.y1), tBounds.x2);
        if (t0 >= t1)
            continue;
        parts.push_back({w, t0 / kTile, (t1 + kTile - 1) / kTile});
        lastBand = std::max(lastBand, parts.back().band1 - 1);
    }
    ok = true;
    if (parts.empty())
        return true;

    Direction<T, float> d1{source,  transposed, premultiplyAlpha, nullptr, p1,    workspace, region,
                           tBounds, {0, 0},     progress,         false,   false, false};
    d1.length = L1;
    d1.padded = padded;
    d1.chunks = chunks1;
    d1.sse = sse;
    d1.shortcut = (region.x1 % kTile) == 0 && (region.y1 % kTile) == 0;
    Direction<float, D> d2{transposed,  destination, nullptr, unpremultiplyAlpha,     p2,
                           workspace,   tBounds,     write,   {region.x1, region.y1}, progress,
                           clampToUnit, false,       false};
    d2.length = L2;
    d2.padded = padded;
    d2.chunks = (L2 + kTile - 1) / kTile;
    d2.sse = sse;
    d2.shortcut = true;

    const int bands1 = (L2 + kTile - 1) / kTile;
    int needed = 0;
    for (int k = 0; k <= lastBand; ++k)
        for (const Part& part : parts)
            if (k >= part.band0 && k < part.band1) {
                ++needed;
                break;
            }
    const int group = std::max(1, std::min(16, MaxThreads()));
    const int64_t tileBytes = int64_t(kTile) * kTile * int64_t(sizeof(float));
    if (!asUnitCopy && g_walk.load(std::memory_order_relaxed) != int(BlurWalk::Streamed)) {
        // This walk's rings and group of input bands take the place of the
        // transposed channel, which holds a float tile for every chunk its
        // first direction computes (stable chunks are shared uniform tiles)
        // and gives them back to the tile pool for the tiles made after the
        // blur. Mostly uniform sources (masks) take that walk; the results
        // are the same bits.
        int64_t computed = 0;
        BlurBandScratch probe;
        for (int b = 0; b < bands1; ++b) {
            if (!d1.classify(probe,
                             [&](int k, bool& candidate, float& v) { d1.sourceCandidate(b, k, candidate, v); })) {
                computed += chunks1;
                continue;
            }
            for (int k = 0; k < chunks1; ++k)
                computed += probe.stable[size_t(k)] ? 0 : 1;
        }
        const int64_t streamBytes =
            int64_t(group) * kTile * L2 * int64_t(sizeof(float)) + int64_t(bands1) * P * held * tileBytes;
        if (streamBytes >= computed * tileBytes)
            return false;
    }
    setTotal(progress, int64_t(bands1) * (lastBand + 1) * P + int64_t(needed) * d2.chunks * p2.passes);

    // First direction: the state of every band.
    struct Band
    {
        BlurBandScratch s;
        bool anyUniform = false;
        std::vector<float> rings; // P stages x held chunks x 64 x 64
        std::vector<float> sums;  // P x 64
        std::vector<int> done;    // last chunk of each stage: load, then every pass
        std::vector<uint8_t> started;
    };
    const size_t ringFloats = size_t(held) * kTile * kTile;
    std::vector<Band> state;
    state.resize(size_t(bands1));
    // The scale of the converting copy (ConvertMemory.h).
    const float unit = std::is_same_v<S, uint16_t> ? kF65535 : kF255;
    const auto copyCandidate = [&](int b, int k, bool& candidate, float& v) {
        const int tile = source.tileIndex(d1.bandX0(b) / kTile, region.y1 / kTile + k);
        const Rect part = source.tileRect(tile).Intersected(source.bounds());
        const Rect copied = part.Intersected(*asUnitCopy);
        S value{};
        candidate = !copied.IsEmpty() && source.isUniformRect(copied, &value) && (copied == part || value == S(0));
        v = candidate ? float(value) * unit : 0.0f;
    };
    // Each band is set up by the job that first walks it, in the first
    // group: before anything is written, so an in-place blur classifies its
    // source's tiles as they were.
    const auto prepare = [&](int b) {
        Band& band = state[size_t(b)];
        band.anyUniform = d1.classify(band.s, [&](int k, bool& candidate, float& v) {
            if (asUnitCopy)
                copyCandidate(b, k, candidate, v);
            else
                d1.sourceCandidate(b, k, candidate, v);
        });
        band.rings.assign(size_t(P) * ringFloats, 0.0f);
        band.sums.assign(size_t(P) * kTile, 0.0f);
        band.done.assign(size_t(P) + 1, -1);
        band.started.assign(size_t(P), 0);
    };
    const auto ring = [&](Band& band, int stage) {
        return RingRows{band.rings.data() + size_t(stage) * ringFloats, held};
    };

    // Chunk c of stage q of band b (q = 0 loads, q = pass + 1 is that
    // pass's output; the last pass writes into t transposed).
    std::function<bool(int, Band&, int, int, float*)> compute;
    const auto ensure = [&](int b, Band& band, int q, int upTo, float* t) {
        while (band.done[size_t(q)] < upTo) {
            if (!compute(b, band, q, band.done[size_t(q)] + 1, t))
                return false;
            ++band.done[size_t(q)];
        }
        return true;
    };
    compute = [&](int b, Band& band, int q, int k, float* t) -> bool {
        const BlurBandScratch& s = band.s;
        const Rect cr = d1.chunkRect(b, k);
        const int w = cr.Width();
        if (q == 0) {
            float* rows = ring(band, 0).row(k * kTile);
            if (!band.anyUniform || !s.uniform[size_t(k)]) {
                loadRect<T>(source, premultiplyAlpha, cr, rows, kTile, cr.x1, cr.y1);
                if (asUnitCopy)
                    for (int y = cr.y1; y < cr.y2; ++y) {
                        float* row = rows + size_t(y - cr.y1) * kTile;
                        for (int i = 0; i < w; ++i)
                            row[i] *= unit;
                    }
            } else if (!s.deep[size_t(k)]) {
                for (int y = cr.y1; y < cr.y2; ++y)
                    std::fill_n(rows + size_t(y - cr.y1) * kTile, w, s.uniformValue[size_t(k)]);
            }
            return true;
        }
        const int pass = q - 1;
        const bool last = pass == P - 1;
        if (!ensure(b, band, q - 1, std::min(k + m, chunks1 - 1), nullptr))
            return false;
        if (s.stable[size_t(k)]) {
            const float v = s.uniformValue[size_t(k)];
            if (last) {
                for (int col = 0; col < w; ++col)
                    std::fill_n(t + size_t(col) * kTile, cr.Height(), v);
            } else if (!s.deep[size_t(k)]) {
                float* rows = ring(band, q).row(k * kTile);
                for (int y = cr.y1; y < cr.y2; ++y)
                    std::fill_n(rows + size_t(y - cr.y1) * kTile, w, v);
            }
        } else {
            const RingRows in = ring(band, q - 1);
            float* sums = band.sums.data() + size_t(pass) * kTile;
            if (!band.started[size_t(pass)]) {
                ringInitialSums(in, sums, p1, k * kTile, L1);
                band.started[size_t(pass)] = 1;
            }
            if (last) {
                ringPass(in, nullptr, t, w, sums, p1, k, L1, sse);
            } else {
                const RingRows out = ring(band, q);
                ringPass(in, &out, nullptr, w, sums, p1, k, L1, sse);
            }
        }
        return d1.stepChunk();
    };

    // Second direction: groups of bands, each band's input the first
    // direction's 64 rows in the layout a band buffer has (row j of band k
    // at inputs[j * 64 + c]), its passes on rings as in the first direction
    // and each chunk of its result stored as soon as it is done.
    const size_t bandFloats = size_t(kTile) * size_t(L2);
    // Not cleared: every value a pass stores is written by the first
    // direction; only the rows past a short last band are cleared below.
    const std::unique_ptr<float[]> inputs(new float[size_t(group) * bandFloats]);
    const bool parallel2 = (region.y1 % kTile) == 0;
    const int chunks2 = d2.chunks;
    const int m2 = (kTile - 1 + p2.radius) / kTile;
    const int held2 = std::min(chunks2, m2 + (p2.radius + kTile) / kTile + 1);
    const size_t ring2Floats = size_t(held2) * kTile * kTile;
    // The scratch of one second-direction job: the uniform bits of its band,
    // the rings of the passes but the last, the last pass's transposed
    // chunk and the running sums.
    struct Band2
    {
        BlurBandScratch s;
        std::vector<float> rings, block, sums;
        std::vector<int> done;
        std::vector<uint8_t> started;
    };
    const auto runBand2 = [&](Band2& job, int k, const float* A) -> bool {
        BlurBandScratch& s = job.s;
        const int rows = d2.bandWidth(k);
        // A tile of the transposed channel is uniform when all its values
        // are bitwise equal.
        d2.classify(s, [&](int chunk, bool& candidate, float& v) {
            const int col0 = chunk * kTile, col1 = std::min(col0 + kTile, L2);
            uint32_t first = 0;
            std::memcpy(&first, A + size_t(col0) * kTile, 4);
            candidate = true;
            for (int col = col0; col < col1 && candidate; ++col)
                for (int j = 0; j < rows; ++j) {
                    uint32_t bits = 0;
                    std::memcpy(&bits, A + size_t(col) * kTile + size_t(j), 4);
                    if (bits != first) {
                        candidate = false;
                        break;
                    }
                }
            std::memcpy(&v, &first, 4);
            if (!candidate)
                v = 0.0f;
        });
        const int P2 = p2.passes;
        std::fill(job.done.begin(), job.done.end(), -1);
        std::fill(job.started.begin(), job.started.end(), uint8_t(0));
        // Stage 0 is the whole input; stage q (1 <= q < P2) is pass q - 1's
        // output on its ring; the last pass writes job.block.
        const auto stageRows = [&](int q) {
            return q == 0 ? RingRows{const_cast<float*>(A), chunks2}
                          : RingRows{job.rings.data() + size_t(q - 1) * ring2Floats, held2};
        };
        std::function<bool(int, int)> stage;
        stage = [&](int q, int c) -> bool {
            const int pass = q - 1;
            const bool last = pass == P2 - 1;
            if (q > 1) {
                const int upTo = std::min(c + m2, chunks2 - 1);
                while (job.done[size_t(q - 1)] < upTo) {
                    if (!stage(q - 1, job.done[size_t(q - 1)] + 1))
                        return false;
                    ++job.done[size_t(q - 1)];
                }
            }
            if (s.stable[size_t(c)]) {
                if (!last && !s.deep[size_t(c)]) {
                    const RingRows out = stageRows(q);
                    for (int j = c * kTile, j1 = std::min(j + kTile, L2); j < j1; ++j)
                        std::fill_n(out.row(j), rows, s.uniformValue[size_t(c)]);
                }
            } else {
                const RingRows in = stageRows(q - 1);
                float* sums = job.sums.data() + size_t(pass) * kTile;
                if (!job.started[size_t(pass)]) {
                    ringInitialSums(in, sums, p2, c * kTile, L2);
                    job.started[size_t(pass)] = 1;
                }
                if (last) {
                    ringPass(in, nullptr, job.block.data(), rows, sums, p2, c, L2, sse);
                } else {
                    const RingRows out = stageRows(q);
                    ringPass(in, &out, nullptr, rows, sums, p2, c, L2, sse);
                }
            }
            return d2.stepChunk();
        };
        for (int c = 0; c < chunks2; ++c) {
            if (!stage(P2, c))
                return false;
            for (const Part& part : parts)
                if (k >= part.band0 && k < part.band1)
                    d2.storeChunk(k, s, c, job.block.data(), kTile, c * kTile, part.write);
        }
        return true;
    };
    for (int g0 = 0; g0 <= lastBand; g0 += group) {
        const int g1 = std::min(lastBand + 1, g0 + group);
        if (canceled(progress))
            return false;
        if (g1 == chunks1 && L1 % kTile != 0)
            std::fill_n(inputs.get() + size_t(g1 - 1 - g0) * bandFloats, bandFloats, 0.0f);
        JobsPool::ParallelFor(0, uint32_t(bands1), [&](uint32_t a, uint32_t e) {
            for (uint32_t b = a; b < e && !d1.stopped.load(std::memory_order_relaxed); ++b) {
                if (g0 == 0)
                    prepare(int(b));
                for (int k = g0; k < g1; ++k) {
                    float* t = inputs.get() + size_t(k - g0) * bandFloats + size_t(b) * kTile * kTile;
                    if (!ensure(int(b), state[size_t(b)], P, k, t))
                        break;
                }
            }
        });
        if (d1.stopped.load() || canceled(progress))
            return false;
        JobsPool::ParallelFor(
            uint32_t(g0), uint32_t(g1),
            [&](uint32_t a, uint32_t e) {
                Band2 job;
                job.rings.assign(size_t(std::max(0, p2.passes - 1)) * ring2Floats, 0.0f);
                job.block.assign(size_t(kTile) * kTile, 0.0f);
                job.sums.assign(size_t(p2.passes) * kTile, 0.0f);
                job.done.assign(size_t(p2.passes) + 1, -1);
                job.started.assign(size_t(p2.passes), 0);
                for (uint32_t k = a; k < e && !d2.stopped.load(std::memory_order_relaxed); ++k) {
                    bool wanted = false;
                    for (const Part& part : parts)
                        wanted = wanted || (int(k) >= part.band0 && int(k) < part.band1);
                    if (!wanted)
                        continue;
                    if (!runBand2(job, int(k), inputs.get() + size_t(int(k) - g0) * bandFloats))
                        break;
                }
            },
            1, parallel2 ? 0 : 1);
        if (d2.stopped.load() || canceled(progress))
            return false;
    }
    return true;
}

} // namespace

BlurWalk SetBlurWalkForTesting(BlurWalk walk) { return BlurWalk(g_walk.exchange(int(walk))); }

bool SetBlurStreamingForTesting(bool on)
{
    return SetBlurWalkForTesting(on ? BlurWalk::Chosen : BlurWalk::TwoChannel) != BlurWalk::TwoChannel;
}

template <typename T>
bool blurChannelTwoPass(const DataChannel& source, DataChannel& destination, const DataChannel* premultiplyAlpha,
                        const DataChannel* unpremultiplyAlpha, DataChannel& transposed, const BoxBlurParams (&xy)[2],
                        BlurWorkspace<T>& workspace, const Rect& rect, const Rect& clip, ProgressData* progress,
                        bool clampToUnit, const std::vector<Rect>* writes)
{
    ProgressRangeGuard range(progress);
    const Rect c = clip.Intersected(source.bounds());
    const Rect region = blurProcessedRegion(rect, c, xy);
    if (region.IsEmpty())
        return true;
    const Rect tBounds(0, 0, region.Height(), region.Width());
    if (transposed.width() < tBounds.x2 || transposed.height() < tBounds.y2)
        return false;
    if (canceled(progress))
        return false;
    if (!noStreaming()) {
        // Without writes, the one part is the whole written rectangle.
        const std::vector<Rect> whole{rect.Intersected(c)};
        bool ok = false;
        if (streamedTwoPass<T, T>(source, destination, premultiplyAlpha, unpremultiplyAlpha, transposed, xy, workspace,
                                  region, rect.Intersected(c), writes ? *writes : whole, progress, clampToUnit, ok))
            return ok && !canceled(progress);
    }
    beginStage(progress, 0.5);
    if (!boxBlurBands<T, float>(source, transposed, premultiplyAlpha, nullptr, xy[1], workspace, region, tBounds, c,
                                Detail::PointT<int>(0, 0), progress, false))
        return false;
    if (canceled(progress))
        return false;
    beginStage(progress, 0.5);
    const Rect write = rect.Intersected(c);
    if (!writes)
        return boxBlurBands<float, T>(transposed, destination, nullptr, unpremultiplyAlpha, xy[0], workspace, tBounds,
                                      write, tBounds, Detail::PointT<int>(region.x1, region.y1), progress, clampToUnit);
    // The second direction walks the transposed columns (the rows of the
    // picture) in bands of 64 from the region's first row, each band on its
    // own: the bands covering a rectangle's rows, cut on that same grid,
    // give the values the whole walk gives, and their output lands on the
    // same tile grid. A band that covers rows of several rectangles (the
    // left and right strips of a frame share every band) runs once for all.
    int t0 = tBounds.x2, t1 = 0;
    for (const Rect& part : *writes) {
        const Rect w = part.Intersected(write);
        if (w.IsEmpty() || !(w.x1 < w.x2 && w.y1 < w.y2))
            continue;
        t0 = std::min(t0, floorTile(w.y1 - region.y1));
        t1 = std::max(t1, std::min(ceilTile(w.y2 - region.y1), tBounds.x2));
    }
    if (t0 >= t1)
        return !canceled(progress);
    const Rect columns(t0, tBounds.y1, t1, tBounds.y2);
    if (!runBoxBlurBands<float, T>(transposed, destination, nullptr, unpremultiplyAlpha, xy[0], workspace, columns,
                                   write, writes, tBounds, Detail::PointT<int>(region.x1, region.y1 + t0), progress,
                                   clampToUnit))
        return false;
    return !canceled(progress);
}

bool gaussBlurChannel(const DataChannel& source, DataChannel& destination, const float sigma[2], const Rect& rect,
                      const Rect& clip, ProgressData* progress, bool clampToUnit)
{
    if (source.type() != kChannelFloat || destination.type() != kChannelFloat)
        return false;
    if (!(sigma[0] > 0.0f) && !(sigma[1] > 0.0f)) {
        if (&source != &destination)
            copyRect(destination, source, rect, rect.TopLeft());
        return true;
    }
    const Rect c = clip.Intersected(source.bounds());
    const Rect r = rect.Intersected(c);
    if (r.IsEmpty() || !(r.x1 < r.x2 && r.y1 < r.y2))
        return true;
    BoxBlurParams xy[2];
    boxBlurSetupXY(xy, sigma[0], sigma[1], 3);
    const Rect region = blurProcessedRegion(rect, c, xy);
    if (region.IsEmpty())
        return true;
    DataChannel transposed(QSize(region.Height(), region.Width()), kChannelFloat);
    BlurWorkspace<float> ws(std::max(region.Width(), region.Height()));
    return blurChannelTwoPass<float>(source, destination, nullptr, nullptr, transposed, xy, ws, rect, c, progress,
                                     clampToUnit);
}

namespace {

// The tiles of the parts inside R: where the blurred alpha is read (to
// divide the colours by and to be copied).
std::vector<Rect> AlphaSpans(const std::vector<Rect>& writes, const Rect& R)
{
    std::vector<Rect> spans;
    for (const Rect& part : writes) {
        const Rect w = part.Intersected(R);
        if (!w.IsEmpty() && w.x1 < w.x2 && w.y1 < w.y2)
            spans.push_back(Rect(floorTile(w.x1), floorTile(w.y1), ceilTile(w.x2), ceilTile(w.y2)).Intersected(R));
    }
    return spans;
}

template <typename T>
bool BlurPyramidToPlaneImpl(const DataPyramid& source, PixelPlane& destination, const float sigma[2], const Rect& rect,
                            const std::vector<Rect>* writes, uint32_t mask, const Rect& clip, ProgressData* progress,
                            bool clampToUnit, bool alphaAware)
{
    constexpr int kType = SampleTraits<T>::type;
    ProgressRangeGuard range(progress);
    if (source.NumLevels() == 0)
        return true;
    const QSize size = source.Size();
    const Rect bounds(0, 0, size.width(), size.height());
    if (!(sigma[0] > 0.0f) && !(sigma[1] > 0.0f)) {
        if (!writes) {
            destination.CopyChannelsFromPyramid(source, mask, rect, QPoint(rect.x1, rect.y1));
            return true;
        }
        for (const Rect& part : *writes) {
            const Rect w = part.Intersected(rect);
            if (!w.IsEmpty())
                destination.CopyChannelsFromPyramid(source, mask, w, QPoint(w.x1, w.y1));
        }
        return true;
    }
    const Rect c = clip.Intersected(bounds).Intersected(destination.Bounds());
    const Rect R = rect.Intersected(c);
    if (R.IsEmpty() || !(R.x1 < R.x2 && R.y1 < R.y2))
        return true;
    BoxBlurParams xy[2];
    boxBlurSetupXY(xy, sigma[0], sigma[1], 3);
    const Rect region = blurProcessedRegion(rect, c, xy);
    if (region.IsEmpty())
        return true;
    DataChannel transposed(QSize(region.Height(), region.Width()), kChannelFloat);

    auto usable = [&](int id) {
        if (!source.HasChannel(id) || !destination.HasChannel(id))
            return false;
        const DataChannel* s = source.GetChannel(id);
        return s && s->type() == kType && destination.GetChannelType(id) == kType;
    };

    uint32_t work = mask & 0x1FFFE;
    bool premultiply = false;
    const DataChannel* srcAlpha = nullptr;
    bool alphaUniform = false;
    if (usable(kChannelAlpha) && (mask & kAlphaMask) && mask != kAlphaMask && alphaAware) {
        srcAlpha = source.GetChannel(region, kChannelAlpha);
        if (srcAlpha && srcAlpha->isUniformRect(region, nullptr)) {
            work &= ~kAlphaMask;
            alphaUniform = true;
        } else if (srcAlpha) {
            premultiply = true;
        }
    }
    int M = 0;
    for (int id = 1; id <= 16; ++id)
        if (work & (1u << id))
            ++M;
    if (premultiply)
        ++M;
    if (M == 0)
        M = 1;

    DataChannel blurredAlpha;
    if (premultiply) {
        beginStage(progress, 1.0 / M);
        if (canceled(progress))
            return false;
        blurredAlpha = DataChannel(size, kChannelFloat);
        bool streamed = false;
        if (writes && !std::is_same_v<T, float> && !noStreaming()) {
            // 8- and 16-bit alpha: the blur of the float copy below, read
            // straight from the alpha and written over the parts' tiles
            // only, so the float alpha is never whole.
            const std::vector<Rect> spans = AlphaSpans(*writes, R);
            const Rect alphaRegion = blurProcessedRegion(R, c, xy);
            DataChannel alphaTransposed(QSize(alphaRegion.Height(), alphaRegion.Width()), kChannelFloat);
            BlurScratchPool alphaWorkspace(std::max(alphaRegion.Width(), alphaRegion.Height()));
            bool ok = false;
            {
                ProgressRangeGuard alphaRange(progress);
                if (canceled(progress))
                    return false;
                streamed = !alphaRegion.IsEmpty() &&
                           streamedTwoPass<T, float>(*srcAlpha, blurredAlpha, nullptr, nullptr, alphaTransposed, xy,
                                                     alphaWorkspace, alphaRegion, R, spans, progress, clampToUnit, ok,
                                                     &region);
            }
            if (streamed && (!ok || canceled(progress)))
                return false;
        }
        if (!streamed)
            copyRect(blurredAlpha, *srcAlpha, region, region.TopLeft());
        if (streamed) {
        } else if (writes) {
            // The blurred alpha is read only over the tiles the parts cover
            // (to divide by and to copy): the blur gaussBlurChannel makes,
            // written there alone, in place (the walk without the transposed
            // channel has read every row before it writes it).
            const std::vector<Rect> spans = AlphaSpans(*writes, R);
            DataChannel alphaTransposed(QSize(region.Height(), region.Width()), kChannelFloat);
            BlurWorkspace<float> alphaWorkspace(std::max(region.Width(), region.Height()));
            if (!blurChannelTwoPass<float>(blurredAlpha, blurredAlpha, nullptr, nullptr, alphaTransposed, xy,
                                           alphaWorkspace, R, c, progress, clampToUnit, &spans))
                return false;
        } else if (!gaussBlurChannel(blurredAlpha, blurredAlpha, sigma, R, c, progress, clampToUnit)) {
            return false;
        }
    }

    BlurWorkspace<T> ws(std::max(region.Width(), region.Height()));
    for (int id = 1; id <= 16; ++id) {
        if (!(work & (1u << id)))
            continue;
        beginStage(progress, 1.0 / M);
        if (canceled(progress))
            return false;
        if (!usable(id))
            continue;
        const DataChannel* s = source.GetChannel(region, id);
        DataChannel* d = destination.GetChannelForWrite(id);
        if (!s || !d)
            continue;
        if (!blurChannelTwoPass<T>(*s, *d, premultiply ? srcAlpha : nullptr, premultiply ? &blurredAlpha : nullptr,
                                   transposed, xy, ws, rect, c, progress, clampToUnit, writes))
            return false;
    }
    if (premultiply || alphaUniform) {
        DataChannel* d = destination.GetChannelForWrite(kChannelAlpha);
        if (d && !writes)
            copyRect(*d, premultiply ? blurredAlpha : *srcAlpha, R, R.TopLeft());
        if (d && writes) {
            // Converting copies round a run of 16 and more samples in SSE and
            // shorter ones one by one, so every tile of a part is converted
            // over its whole span in R, as the copy of R converts it, into a
            // scratch channel of the alpha's type, and copied from there.
            DataChannel scratch(d->size(), d->type());
            for (const Rect& part : *writes) {
                const Rect w = part.Intersected(R);
                if (w.IsEmpty() || !(w.x1 < w.x2 && w.y1 < w.y2))
                    continue;
                const Rect spans =
                    Rect(floorTile(w.x1), floorTile(w.y1), ceilTile(w.x2), ceilTile(w.y2)).Intersected(R);
                copyRect(scratch, premultiply ? blurredAlpha : *srcAlpha, spans, spans.TopLeft());
                copyRect(*d, scratch, w, w.TopLeft());
            }
        }
    }
    return !canceled(progress);
}

} // namespace

template <typename T>
bool blurPyramidToPlane(const DataPyramid& source, PixelPlane& destination, const float sigma[2], const Rect& rect,
                        uint32_t mask, const Rect& clip, ProgressData* progress, bool clampToUnit, bool alphaAware)
{
    return BlurPyramidToPlaneImpl<T>(source, destination, sigma, rect, nullptr, mask, clip, progress, clampToUnit,
                                     alphaAware);
}

template <typename T>
bool blurPyramidToPlaneParts(const DataPyramid& source, PixelPlane& destination, const float sigma[2], const Rect& rect,
                             const std::vector<Rect>& writes, uint32_t mask, const Rect& clip, ProgressData* progress,
                             bool clampToUnit, bool alphaAware)
{
    return BlurPyramidToPlaneImpl<T>(source, destination, sigma, rect, &writes, mask, clip, progress, clampToUnit,
                                     alphaAware);
}

#define ZORPA_BLUR_BANDS(S, D)                                                                                         \
    template bool boxBlurBands<S, D>(const DataChannel&, DataChannel&, const DataChannel*, const DataChannel*,         \
                                     const BoxBlurParams&, BlurScratchPool&, const Rect&, const Rect&, const Rect&,    \
                                     const Detail::PointT<int>&, ProgressData*, bool);
ZORPA_BLUR_BANDS(uint8_t, float)
ZORPA_BLUR_BANDS(uint16_t, float)
ZORPA_BLUR_BANDS(float, uint8_t)
ZORPA_BLUR_BANDS(float, uint16_t)
ZORPA_BLUR_BANDS(float, float)
#undef ZORPA_BLUR_BANDS

#define ZORPA_BLUR_TYPE(T)                                                                                             \
    template bool blurChannelTwoPass<T>(const DataChannel&, DataChannel&, const DataChannel*, const DataChannel*,      \
                                        DataChannel&, const BoxBlurParams(&)[2], BlurWorkspace<T>&, const Rect&,       \
                                        const Rect&, ProgressData*, bool, const std::vector<Rect>*);                   \
    template bool blurPyramidToPlane<T>(const DataPyramid&, PixelPlane&, const float[2], const Rect&, uint32_t,        \
                                        const Rect&, ProgressData*, bool, bool);                                       \
    template bool blurPyramidToPlaneParts<T>(const DataPyramid&, PixelPlane&, const float[2], const Rect&,             \
                                             const std::vector<Rect>&, uint32_t, const Rect&, ProgressData*, bool,     \
                                             bool);
ZORPA_BLUR_TYPE(uint8_t)
ZORPA_BLUR_TYPE(uint16_t)
ZORPA_BLUR_TYPE(float)
#undef ZORPA_BLUR_TYPE

} // namespace Zorpa::DataStorage
