#include "effects/group2/GlitchGenerate.h"

#include "core/JobsPool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <new>

namespace Zorpa::Effects {

namespace {

constexpr float kTiny = 1e-5f;
constexpr double kPi = 3.14159265358979323846;

// Float to int for geometry that list values could blow up: NaN gives 0 and
// the magnitude stays far below int overflow.
int SafeInt(double v)
{
    if (!(v == v))
        return 0;
    return int(std::clamp(v, -1e9, 1e9));
}

int SafeRound(float v)
{
    if (!(v == v))
        return 0;
    return GlitchRound(std::clamp(v, -1e9f, 1e9f));
}

inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

inline float OverlayOf(float cb, float cs)
{
    return cb <= 0.5f ? 2.0f * cs * cb : cs + (2.0f * cb - 1.0f) - cs * (2.0f * cb - 1.0f);
}

inline float SoftLightOf(float cb, float cs)
{
    if (cs <= 0.5f)
        return cb - (1.0f - 2.0f * cs) * cb * (1.0f - cb);
    const float d = cb <= 0.25f ? ((16.0f * cb - 12.0f) * cb + 4.0f) * cb : std::sqrt(cb);
    return cb + (2.0f * cs - 1.0f) * (d - cb);
}

template <typename Mode>
inline void BlendPixel(float* b, const float* s, Mode mode)
{
    const float as = s[3];
    if (as < kTiny)
        return;
    const float ab = b[3];
    const float ao = as + ab - as * ab;
    for (int k = 0; k < 3; ++k) {
        const float cs = s[k] * as, cb = b[k] * ab;
        b[k] = ((1.0f - as) * cb + (1.0f - ab) * cs + as * ab * mode(b[k], s[k])) / ao;
    }
    b[3] = ao;
}

// Row ranges of the working layout, handed to the job pool (the last on the
// calling thread). The cut into ranges depends on the range count alone, not
// on which thread runs a range. job(first, last) answers false on cancel.
class RowRunner
{
public:
    RowRunner(int ranges, int H) : m_ranges(ranges), m_H(H) {}

    template <typename Job>
    bool Run(const Job& job) const
    {
        if (m_ranges <= 1)
            return job(0, m_H);
        const int per = m_H / m_ranges;
        std::atomic<bool> ok{true};
        // An exception (an allocation failure) of a range reaches the
        // caller through the pool.
        JobsPool::ParallelFor(
            0, uint32_t(m_ranges),
            [&](uint32_t k0, uint32_t k1) {
                for (uint32_t k = k0; k < k1; ++k) {
                    const int y0 = int(k) * per;
                    const int y1 = int(k) == m_ranges - 1 ? m_H : y0 + per;
                    if (!job(y0, y1))
                        ok = false;
                }
            },
            1, m_ranges);
        return ok;
    }

private:
    int m_ranges;
    int m_H;
};

// The noise values: one draw of E4 per working pixel in row-major order.
void FillNoise(float* v, size_t n, int32_t seed)
{
    GlitchRandom E4(uint32_t(seed) + 91u);
    for (size_t i = 0; i < n; ++i)
        v[i] = E4.Real();
}

struct Work
{
    const GlitchSettings& s;
    GlitchCache& cache;
    uint8_t* rgba;
    int W0, H0, W, H;
    const GlitchProgress* progress;
    RowRunner rows;
    std::vector<float> B;         // working picture, RGBA per pixel
    std::vector<uint8_t> M;       // protection in the working layout
    std::vector<MaskBox> regions; // areas of M
    bool allProtected = false;
    bool noiseMade = false; // the noise values were drawn beside the channel stage

    bool Cancelled() const { return progress && progress->cancelled && progress->cancelled(); }
    void Step(int n) const
    {
        if (progress && progress->stepBy)
            progress->stepBy(n);
    }
    size_t PictureIndex(int x, int y) const
    {
        return s.transpose ? size_t(x) * size_t(W0) + size_t(y) : size_t(y) * size_t(W0) + size_t(x);
    }
    float* Row(int y) { return B.data() + size_t(y) * size_t(W) * 4u; }

    bool ChannelShifts();
    void ReadMask(const GlitchMask* mask);
    bool Blocks();
    bool Noise();
    bool Interlacing();
    void Output();

    void SimpleShift(GlitchRandom& e, bool inverse, int hMin, int hMax, float wLo, float wHi, int sMax,
                     std::vector<float>& snap);
    void Stretch(GlitchRandom& e, int hMin, int hMax, float wLo, float wHi, float stLo, float stHi,
                 std::vector<float>& snap);
    // Columns [c0, c1] of rows [y0, y1] (clipped) that the mask protects.
    void Protected(int c0, int c1, int y0, int y1, std::vector<uint8_t>& out) const;
};

bool Work::ChannelShifts()
{
    const float shifts[3] = {s.redShift, s.greenShift, s.blueShift};
    int pixelShift[3];
    bool part[3];
    for (int c = 0; c < 3; ++c) {
        const float q = float(W) * 0.25f * shifts[c];
        part[c] = q != 0.0f && std::isfinite(q);
        pixelShift[c] = part[c] ? SafeInt(double(q)) : 0;
    }
    return rows.Run([&](int y0, int y1) {
        std::vector<float> a(size_t(W) * 4u);
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < W; ++x) {
                const uint8_t* p = rgba + PictureIndex(x, y) * 4u;
                for (int k = 0; k < 4; ++k)
                    a[size_t(x) * 4u + size_t(k)] = float(p[k]) / 255.0f;
            }
            float* b = Row(y);
            std::memcpy(b, a.data(), a.size() * sizeof(float));
            for (int c = 0; c < 3; ++c) {
                if (!part[c])
                    continue;
                for (int x = 0; x < W; ++x) {
                    const int64_t src64 = std::clamp<int64_t>(int64_t(x) + pixelShift[c], 0, W - 1);
                    const float* A = a.data() + size_t(src64) * 4u;
                    float* D = b + size_t(x) * 4u;
                    const float sa = A[3], da = D[3];
                    float ao;
                    float shifted = D[c];
                    if (sa >= kTiny) {
                        ao = (1.0f - da) * sa + da;
                        shifted = (D[c] * da * (1.0f - sa) + A[c] * sa) / ao;
                    } else {
                        ao = da;
                    }
                    for (int k = 0; k < 3; ++k) {
                        if (k == c)
                            D[k] = Clamp01(shifted);
                        else
                            D[k] = Clamp01(ao <= 0.001f ? 0.0f : da * D[k] / ao);
                    }
                    D[3] = Clamp01(ao);
                }
            }
            Step(3);
            if (Cancelled())
                return false;
        }
        return true;
    });
}

void Work::ReadMask(const GlitchMask* mask)
{
    if (!mask)
        return;
    if (mask->uniform || !mask->bytes) {
        allProtected = mask->uniform && mask->value != 0;
        return;
    }
    M.assign(size_t(W) * size_t(H), 0);
    bool any = false;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const uint8_t v = mask->bytes[PictureIndex(x, y)] != 0 ? 1 : 0;
            M[size_t(y) * size_t(W) + size_t(x)] = v;
            any |= v != 0;
        }
    if (any)
        regions = LabelMaskRegions(M.data(), W, H, 0, 0, W, H, 1);
}

void Work::Protected(int c0, int c1, int y0, int y1, std::vector<uint8_t>& out) const
{
    // Callers clip the columns to the picture first.
    out.assign(size_t(std::max(0, c1 - c0 + 1)), 0);
    if (regions.empty() || c1 < c0)
        return;
    bool overlap = false;
    for (const MaskBox& r : regions)
        if (r.x0 <= c1 && r.x1 >= c0 && r.y0 <= y1 && r.y1 >= y0) {
            overlap = true;
            break;
        }
    if (!overlap)
        return;
    const std::vector<MaskBox> found = LabelMaskRegions(M.data(), W, H, c0, y0, c1 + 1, y1 + 1, 1);
    for (const MaskBox& r : found)
        for (int x = std::max(r.x0, c0); x <= std::min(r.x1, c1); ++x)
            out[size_t(x - c0)] = 1;
}

void Work::SimpleShift(GlitchRandom& e, bool inverse, int hMin, int hMax, float wLo, float wHi, int sMax,
                       std::vector<float>& snap)
{
    const int y = e.Int(0, H);
    const int x = e.Int(0, W);
    const int h = e.Int(hMin, hMax);
    const float u = e.Real();
    const int w = SafeRound((u * (wHi - wLo) + wLo) * float(h));
    const int sh = e.Int(-sMax, sMax);
    if (w <= 0)
        return;
    // Source columns whose destination lies inside the picture.
    const int64_t lo = std::max<int64_t>({0, int64_t(x), -int64_t(sh)});
    const int64_t hi = std::min<int64_t>({int64_t(W) - 1, int64_t(x) + w - 1, int64_t(W) - 1 - sh});
    if (hi < lo)
        return;
    const int j0 = int(lo), j1 = int(hi);
    std::vector<uint8_t> guard;
    Protected(j0 + sh, j1 + sh, y, y + h - 1, guard);
    snap.resize(size_t(j1 - j0 + 1) * 4u);
    for (int row = y; row < std::min(H, y + h); ++row) {
        float* b = Row(row);
        std::memcpy(snap.data(), b + size_t(j0) * 4u, snap.size() * sizeof(float));
        for (int j = j0; j <= j1; ++j) {
            const int t = j + sh;
            if (guard[size_t(t - (j0 + sh))])
                continue;
            float src[4];
            std::memcpy(src, snap.data() + size_t(j - j0) * 4u, sizeof src);
            if (inverse)
                for (int k = 0; k < 3; ++k)
                    src[k] = 1.0f - src[k];
            SourceOverPixel(b + size_t(t) * 4u, src);
        }
    }
}

void Work::Stretch(GlitchRandom& e, int hMin, int hMax, float wLo, float wHi, float stLo, float stHi,
                   std::vector<float>& snap)
{
    const int y = e.Int(0, H);
    const int h = e.Int(hMin, hMax);
    const float u1 = e.Real();
    const int w = SafeInt(double((u1 * (wHi - wLo) + wLo) * float(h)));
    const int d = e.Int(0, 1);
    const float u2 = e.Real();
    const int sw = SafeRound((u2 * (stHi - stLo) + stLo) * float(w));
    const int x = d == 0 ? e.Int(0, W) : SafeInt(double(float(e.Int(0, W)) - float(w)));
    if (sw <= 0 || w <= 0)
        return;
    const float r = float(w) / float(sw);
    // Destination columns clipped to the picture: step n of the walk lands
    // on x + n (d = 0) or x + w - n (d = 1).
    const int64_t c0full = d == 0 ? int64_t(x) : int64_t(x) + w - sw + 1;
    const int64_t c1full = d == 0 ? int64_t(x) + sw - 1 : int64_t(x) + w;
    const int c0 = int(std::max<int64_t>(c0full, 0)), c1 = int(std::min<int64_t>(c1full, W - 1));
    if (c1 < c0)
        return;
    const int n0 = d == 0 ? int(c0 - int64_t(x)) : int(int64_t(x) + w - c1);
    const int n1 = d == 0 ? int(c1 - int64_t(x)) : int(int64_t(x) + w - c0);
    std::vector<uint8_t> guard;
    Protected(c0, c1, y, y + h - 1, guard);
    // Sources lie within [x - 1, x + w + 1].
    const int s0 = std::clamp(x - 1, 0, W - 1), s1 = std::clamp(x + w + 1, 0, W - 1);
    snap.resize(size_t(s1 - s0 + 1) * 4u);
    for (int row = y; row < std::min(H, y + h); ++row) {
        float* b = Row(row);
        std::memcpy(snap.data(), b + size_t(s0) * 4u, snap.size() * sizeof(float));
        auto C = [&](int j) { return snap.data() + size_t(std::clamp(j, s0, s1) - s0) * 4u; };
        for (int n = n0; n <= n1; ++n) {
            const int i = d == 0 ? x + n : x + w - n;
            if (i < 0 || i >= W || guard[size_t(i - c0)])
                continue;
            float P;
            if (d == 0)
                P = float(i - x) * r + float(x);
            else
                P = float(i - x - w) * r + float(x + w);
            int j = int(P);
            const float f = P - float(j);
            int nb;
            if (d == 0) {
                if (j < 0 || j >= W)
                    continue;
                nb = j + 1 < W ? j + 1 : j;
            } else {
                nb = j + 1;
                if (nb < 0 || nb >= W)
                    continue;
                if (j < 0 || j >= W)
                    j = nb;
            }
            const float* a = C(j);
            const float* c = C(nb);
            float src[4];
            for (int k = 0; k < 4; ++k)
                src[k] = (1.0f - f) * a[k] + f * c[k];
            SourceOverPixel(b + size_t(i) * 4u, src);
        }
    }
}

bool Work::Blocks()
{
    if (allProtected)
        return true;
    const double hLo = std::min(s.heightLo, s.heightHi), hHi = std::max(s.heightLo, s.heightHi);
    const int hMin = std::max(1, SafeRound(float(double(H) * hLo)));
    const int hMax = std::max(hMin, std::max(1, SafeRound(float(double(H) * hHi))));
    const float wLo = float(std::min(s.widthLo, s.widthHi)), wHi = float(std::max(s.widthLo, s.widthHi));
    const float stLo = float(std::min(s.stretchLo, s.stretchHi)), stHi = float(std::max(s.stretchLo, s.stretchHi));
    const int sMax = std::max(1, SafeInt(double(float(W) * s.coefShifts * 0.25f)));

    auto count = [&](int D) -> int64_t {
        D = std::clamp(D, 0, 100);
        if (D == 0)
            return 0;
        if (D <= 50)
            return D;
        const double hm = (double(hMin) + double(hMax)) / 2.0;
        const double denom = ((double(wLo) + double(wHi)) / 2.0) * hm * hm;
        double S = denom > 0.0 ? (double(W) * double(H)) / denom * (double(D) / 150.0) : 100.0;
        if (!std::isfinite(S))
            S = 100.0;
        const double n = ((100.0 - D) * D + (D - 50.0) * std::max(100.0, S)) / 50.0;
        // Never more operations than pixels (list values can ask for more).
        return int64_t(std::min(n, double(W) * double(H)));
    };
    const int64_t Ns = count(s.shiftDensity), Nt = count(s.stretchDensity), Ni = count(s.inverseDensity);
    const int64_t total = Ns + Nt + Ni;
    if (total <= 0)
        return true;
    const float p1 = float(Ns) / float(total);
    const float p12 = float(Ns + Nt) / float(total);
    const uint32_t seed = uint32_t(s.seed);
    GlitchRandom E0(seed + 1737u), E1(seed), E2(seed + 37u), E3(seed + 7u);
    std::vector<float> snap;
    int64_t ks = 0, kt = 0, ki = 0;
    int failures = 0;
    while ((ks < Ns || kt < Nt || ki < Ni) && failures < 1000) {
        if (Cancelled())
            return false;
        const float u = E0.Real();
        if (u <= p1 && ks < Ns) {
            ++ks;
            SimpleShift(E1, false, hMin, hMax, wLo, wHi, sMax, snap);
        } else if (u > p1 && u <= p12 && kt < Nt) {
            ++kt;
            Stretch(E2, hMin, hMax, wLo, wHi, stLo, stHi, snap);
        } else if (u > p12 && ki < Ni) {
            ++ki;
            SimpleShift(E3, true, hMin, hMax, wLo, wHi, sMax, snap);
        } else {
            ++failures;
        }
    }
    return !Cancelled();
}

bool Work::Noise()
{
    const float o = std::min(s.noiseOpacity, 1.0f);
    if (!(o > 0.0f)) {
        Step(H);
        return true;
    }
    const size_t n = size_t(W) * size_t(H);
    if (!noiseMade && (cache.noiseDirty || cache.noise.size() != n)) {
        cache.noiseDirty = true;
        cache.noise.resize(n);
        FillNoise(cache.noise.data(), n, s.seed);
    }
    const bool ok = rows.Run([&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            float* b = Row(y);
            const float* v = cache.noise.data() + size_t(y) * size_t(W);
            for (int x = 0; x < W; ++x) {
                float* p = b + size_t(x) * 4u;
                const float src[4] = {v[x], v[x], v[x], o};
                const float keep = p[3];
                BlendOverlayPixel(p, src);
                p[3] = keep;
            }
            Step(1);
            if (Cancelled())
                return false;
        }
        return true;
    });
    if (!ok)
        return false;
    cache.noiseDirty = false;
    cache.noiseOpacity = s.noiseOpacity;
    cache.seed = s.seed;
    return true;
}

bool Work::Interlacing()
{
    float p = s.bandStep;
    if (!(p >= 1e-3f) || !std::isfinite(p))
        p = p > 0.0f ? 1e6f : 1.0f; // list values: a defined half period
    if (H >= 2000)
        p = float(std::max(1, SafeRound(float(double(H) * double(p) / 2000.0))));
    const float q = std::min(s.bandOpacity, 1.0f);
    if (!(q > 0.0f)) {
        Step(H);
        return true;
    }
    if (cache.patternDirty || cache.pattern.size() != size_t(H)) {
        cache.patternDirty = true;
        cache.pattern.resize(size_t(H));
        for (int j = 0; j < H; ++j) {
            const float jp = float(j) / p;
            cache.pattern[size_t(j)] = float((double(std::sin(float(double(jp) * kPi + 5.0 * kPi / 4.0))) + 1.0) * 0.5);
        }
        StretchAndQuantize(cache.pattern.data(), size_t(H), s.bandContrast, 1.0f, uint64_t(W));
    }
    const bool soft = s.interlacing == 1;
    const bool ok = rows.Run([&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            float* b = Row(y);
            const float v = cache.pattern[size_t(y)];
            for (int x = 0; x < W; ++x) {
                float* px = b + size_t(x) * 4u;
                const float src[4] = {v, v, v, q * px[3]};
                if (soft)
                    BlendSoftLightPixel(px, src);
                else
                    BlendOverlayPixel(px, src);
            }
            Step(1);
            if (Cancelled())
                return false;
        }
        return true;
    });
    if (!ok)
        return false;
    cache.patternDirty = false;
    cache.step = s.bandStep;
    cache.contrast = s.bandContrast;
    cache.transpose = s.transpose;
    return true;
}

void Work::Output()
{
    rows.Run([&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const float* b = Row(y);
            for (int x = 0; x < W; ++x) {
                uint8_t* p = rgba + PictureIndex(x, y) * 4u;
                for (int k = 0; k < 4; ++k) {
                    const float v = b[size_t(x) * 4u + size_t(k)] * 255.0f;
                    p[k] = v == v ? uint8_t(GlitchRound(v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v))) : 0;
                }
            }
        }
        return true;
    });
}

int ThreadsFor(const GlitchSettings& s, int W0, int H0)
{
    int n = s.threads;
    if (n <= 0) {
        // The pool's size (ZORPA_OVERRIDE_THREADS included); serial pool: one.
        n = JobsPool::IsSerial() ? 1 : JobsPool::ThreadCount();
        if (n <= 0)
            n = MaxThreads();
    }
    if (n >= 2 && int64_t(W0) * int64_t(H0) >= 250000 && 10 * n < H0)
        return n;
    return 1;
}

} // namespace

void GlitchCache::Clear()
{
    std::vector<float>().swap(shift);
    std::vector<float>().swap(noise);
    std::vector<float>().swap(pattern);
    width = height = 0;
    MarkDirty();
}

float GlitchRandom::Real() { return float(m_engine()) / 4294967296.0f; }

int32_t GlitchRandom::Int(int32_t a, int32_t b)
{
    const uint32_t n = uint32_t(b) - uint32_t(a) + 1u;
    if (n == 1u)
        return a;
    uint32_t x = m_engine();
    if (n != 0u) {
        constexpr uint32_t kTop = 0xFFFFFFFFu;
        while (!(x / n < kTop / n || kTop % n == n - 1u))
            x = m_engine();
        x %= n;
    }
    return int32_t(uint32_t(a) + x);
}

void SourceOverPixel(float* d, const float* s)
{
    const float sa = s[3];
    if (sa < kTiny)
        return;
    const float da = d[3];
    const float ao = (1.0f - da) * sa + da;
    for (int k = 0; k < 3; ++k)
        d[k] = (d[k] * da * (1.0f - sa) + s[k] * sa) / ao;
    d[3] = ao;
}

void BlendOverlayPixel(float* backdrop, const float* source) { BlendPixel(backdrop, source, OverlayOf); }

void BlendSoftLightPixel(float* backdrop, const float* source) { BlendPixel(backdrop, source, SoftLightOf); }

void StretchAndQuantize(float* v, size_t N, float c, float T, uint64_t weight)
{
    if (N == 0)
        return;
    if (!(T > 0.0f)) {
        std::fill(v, v + N, 0.0f);
        return;
    }
    float mn = v[0], mx = v[0];
    for (size_t i = 1; i < N; ++i) {
        mn = std::min(mn, v[i]);
        mx = std::max(mx, v[i]);
    }
    const float range = mx - mn;
    if (!(range > 0.0f) || !std::isfinite(range)) {
        // Equal values have no spread to stretch: they keep their value.
        for (size_t i = 0; i < N; ++i)
            v[i] = std::clamp(v[i], 0.0f, T);
        return;
    }
    std::vector<uint64_t> hist(2000, 0);
    for (size_t i = 0; i < N; ++i) {
        int bin = int((v[i] - mn) / range * 2000.0f);
        bin = std::clamp(bin, 0, 1999);
        hist[size_t(bin)] += weight;
    }
    const float h = float(N * weight) * c;
    int lo = 0, hi = 2000;
    if (h > 0.0f) {
        uint64_t sum = 0;
        while (float(sum) < h && lo < 1999)
            sum += hist[size_t(lo++)];
        sum = 0;
        int k = 0;
        while (float(sum) < h && k < 1999)
            sum += hist[size_t(1999 - k++)];
        hi = 2000 - k;
    }
    while (lo >= hi) {
        if (lo <= 0)
            ++hi;
        else
            --lo;
    }
    const float low = mn + float(lo) * range / 2000.0f;
    const float high = mn + float(hi) * range / 2000.0f;
    const float span = high - low;
    const int L = std::clamp(GlitchRound(span / (T * 0.01f)), 1, 100);
    const float t = T / float(L);
    for (size_t i = 0; i < N; ++i) {
        const float x = std::clamp((v[i] - low) * T / span, 0.0f, T);
        v[i] = float(GlitchRound(x / t)) * t;
    }
}

std::vector<MaskBox> LabelMaskRegions(const uint8_t* mask, int W, int H, int x0, int y0, int x1, int y1, uint8_t value)
{
    std::vector<MaskBox> boxes;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, W);
    y1 = std::min(y1, H);
    if (!mask || x1 <= x0 || y1 <= y0)
        return boxes;
    const int rw = x1 - x0, rh = y1 - y0;
    std::vector<uint8_t> seen(size_t(rw) * size_t(rh), 0);
    std::vector<std::pair<int, int>> queue;
    auto inside = [&](int x, int y) {
        return x >= x0 && x < x1 && y >= y0 && y < y1 && mask[size_t(y) * size_t(W) + size_t(x)] == value &&
               !seen[size_t(y - y0) * size_t(rw) + size_t(x - x0)];
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!inside(x, y))
                continue;
            MaskBox box{x, y, x, y};
            queue.clear();
            queue.emplace_back(x, y);
            seen[size_t(y - y0) * size_t(rw) + size_t(x - x0)] = 1;
            for (size_t head = 0; head < queue.size(); ++head) {
                const auto [px, py] = queue[head];
                box.x0 = std::min(box.x0, px);
                box.x1 = std::max(box.x1, px);
                box.y0 = std::min(box.y0, py);
                box.y1 = std::max(box.y1, py);
                const int nx[4] = {px - 1, px + 1, px, px};
                const int ny[4] = {py, py, py - 1, py + 1};
                for (int k = 0; k < 4; ++k)
                    if (inside(nx[k], ny[k])) {
                        seen[size_t(ny[k] - y0) * size_t(rw) + size_t(nx[k] - x0)] = 1;
                        queue.emplace_back(nx[k], ny[k]);
                    }
            }
            boxes.push_back(box);
        }
    return boxes;
}

GlitchResult GlitchGenerate(const GlitchSettings& s, GlitchCache& cache, uint8_t* rgba, int W0, int H0,
                            const GlitchMask* mask, const GlitchProgress* progress)
{
    if (!rgba || W0 < 1 || H0 < 1)
        return GlitchResult::Cancelled;
    const int W = s.transpose ? H0 : W0;
    const int H = s.transpose ? W0 : H0;

    // Dirty flags from the keys of the previous run; caches of another
    // working size never fit.
    if (cache.width != W || cache.height != H)
        cache.MarkDirty();
    if (s.redShift != cache.red || s.greenShift != cache.green || s.blueShift != cache.blue ||
        s.transpose != cache.transpose)
        cache.shiftDirty = true;
    if (s.bandStep != cache.step || s.bandContrast != cache.contrast || s.transpose != cache.transpose)
        cache.patternDirty = true;
    if (s.noiseOpacity != cache.noiseOpacity || s.seed != cache.seed)
        cache.noiseDirty = true;

    Work w{s, cache, rgba, W0, H0, W, H, progress, RowRunner(ThreadsFor(s, W0, H0), H), {}, {}, {}, false};
    if (progress && progress->setTotal)
        progress->setTotal(5 * H + 3);
    try {
        const size_t n = size_t(W) * size_t(H);
        // The run holds a few whole-picture buffers of four bytes a pixel: a
        // picture whose buffers no address space holds is refused before
        // any allocation is tried.
        if (n > (size_t(1) << 40))
            throw std::bad_alloc();
        w.B.resize(n * 4u);
        // The noise values depend on the seed alone: they are drawn as one
        // job of the pool while the channels are shifted, from the one
        // generator in the one order, so the values are those of a serial
        // draw. The job is waited for on every way out.
        PendingJob noiseJob;
        if (std::min(s.noiseOpacity, 1.0f) > 0.0f && (cache.noiseDirty || cache.noise.size() != n)) {
            cache.noiseDirty = true;
            cache.noise.resize(n);
            float* noise = cache.noise.data();
            const int32_t seed = s.seed;
            noiseJob.Start([noise, n, seed] { FillNoise(noise, n, seed); });
            w.noiseMade = true;
        }
        if (cache.shiftDirty || cache.shift.size() != n * 4u) {
            cache.shiftDirty = true;
            if (!w.ChannelShifts())
                return GlitchResult::Cancelled;
            if (cache.keep)
                cache.shift = w.B;
            cache.shiftDirty = !cache.keep;
            cache.red = s.redShift;
            cache.green = s.greenShift;
            cache.blue = s.blueShift;
            cache.transpose = s.transpose;
            // The pattern key shares the transposition flag: a pattern made
            // for the other layout stays marked by its own flag.
        } else {
            std::memcpy(w.B.data(), cache.shift.data(), n * 4u * sizeof(float));
            w.Step(3 * H);
        }
        cache.width = W;
        cache.height = H;
        if (w.Cancelled())
            return GlitchResult::Cancelled;

        w.ReadMask(mask);
        w.Step(1);
        if (!w.Blocks())
            return GlitchResult::Cancelled;
        w.Step(1);
        noiseJob.Finish();
        if (!w.Noise())
            return GlitchResult::Cancelled;
        if (!w.Interlacing())
            return GlitchResult::Cancelled;
        w.Output();
        w.Step(1);
    } catch (const std::bad_alloc&) {
        return GlitchResult::NoMemory;
    } catch (const std::length_error&) {
        return GlitchResult::NoMemory;
    }
    return GlitchResult::Done;
}

} // namespace Zorpa::Effects
