// The relief kernel of bevel, emboss and scarf.
//
// The layer's alpha thresholded at Border percent is the shape (for a scarf
// its outside). Edge pixels (marked pixels with an unmarked 4-neighbour)
// place the edge by interpolating where the alpha crosses the threshold; the
// squared distance to that edge point is spread from every edge pixel within
// a window of J (the band's half-width), each scan stopping at the next edge
// pixel. The signed square root is a height field: +J deep inside the shape,
// -J far outside, a ramp across the edge (negated for a sunken relief). A
// Gaussian derivative of radius g of that field is the surface slope; with
// the light from (Angle, Altitude) its cosine splits into a highlight and a
// shadow weighted by how far the pixel lies inside the band, which become
// the two output alphas after an optional softening (the soft masks' blur,
// MaskBlur.h).
//
// Reach, from an output pixel back to the alpha it reads: the softening
// (the larger of Smooth and three box radii of its blur), the slope's taps
// n - 1 (the smoothing and the derivative together reach that far on each
// axis), the window J rounded, and one pixel for the neighbours that decide
// an edge pixel. Blocks are read with the last three as their margin, so a
// result does not depend on how the work is cut.
//
// Blocks of at most 1024 x 1024 pixels on the tile grid run in parallel,
// each with buffers of its own from the pool. The working channels 10
// (highlight) and 11 (shadow) are cleared before each render.
#include "core/MathHelpers.h"
#include "document/layereffects/ReliefEffects.h"

#include "cmm/ColorValue.h"
#include "core/JobsPool.h"
#include "datastorage/Blur.h"
#include "datastorage/UpdateRegion.h"
#include "document/layereffects/EffectRender.h"
#include "document/layereffects/EffectTiles.h"
#include "document/layereffects/MaskBlur.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace Zorpa::Document {

using DataStorage::kChannelAlpha;

using namespace EffectRender;

namespace {

constexpr int kHighlight = 10, kShadow = 11;
template <class T>
struct Sample;
template <>
struct Sample<uint8_t>
{
    static constexpr float max = 255.0f;
    static uint8_t Store(float v) { return uint8_t(std::clamp(int(v * 255.0f), 0, 255)); }
};
template <>
struct Sample<uint16_t>
{
    static constexpr float max = 65535.0f;
    static uint16_t Store(float v) { return uint16_t(std::clamp(int(v * 65535.0f), 0, 65535)); }
};
template <>
struct Sample<float>
{
    static constexpr float max = 1.0f;
    static float Store(float v) { return std::clamp(v, 0.0f, 1.0f); }
};

// The slope's taps for a smoothing radius g.
struct SlopeTaps
{
    int n = 0;
    float G[13] = {};
    float D[13] = {};
    float norm = 0;
};

SlopeTaps TapsFor(int g)
{
    SlopeTaps t;
    const float sigma = float(g) / 3.0f;
    const float q = 2.0f * sigma * sigma;
    t.n = 13;
    for (int k = 0; k < 13; ++k) {
        const float fk = float(k);
        const float gk = (std::exp(-fk * fk / q) + std::exp(-(fk + 0.5f) * (fk + 0.5f) / q) +
                          std::exp(-(fk - 0.5f) * (fk - 0.5f) / q)) /
                         3.0f;
        if (gk < 1e-5f) {
            t.n = k;
            break;
        }
        t.G[k] = gk;
        t.D[k] = -fk * std::exp(-fk * fk / q) / (sigma * sigma);
    }
    t.norm = t.G[0];
    for (int k = 1; k < t.n; ++k)
        t.norm += 2.0f * t.G[k];
    return t;
}

// Values of a render derived from its record.
struct ReliefSetup
{
    int position = 0;
    bool isUp = true;
    int g = 2;
    float J = 0, J2 = 0;
    int Rr = 0;
    float kd = 1;
    float thr = 0;
    float Lx = 0, Ly = 0, Lz = 1;
    SlopeTaps taps;
    int blur = 0;   // how far the softening reads
    int margin = 0; // block margin: taps - 1 + Rr + 1
    int reach = 0;  // blur + margin
};

ReliefSetup SetupOf(const ReliefParams& p, float sampleMax)
{
    ReliefSetup s;
    s.position = p.position;
    s.isUp = p.isUp;
    s.g = p.SmoothingRadius();
    s.J = p.position == 1 ? float(p.size + 1) * 0.5f : float(p.size);
    s.J2 = s.J * s.J;
    s.Rr = RoundHalfAwaySaturated(double(s.J));
    s.kd = 1.0f / (float(p.depth) * 0.1f);
    s.thr = float(p.border) * 0.01f * sampleMax;
    const float theta = float(double(p.angle) * kPi / 180.0);
    const float phi = float(double(90 - p.altitude) * kPi / 180.0);
    s.Lx = -std::cos(theta) * std::sin(phi);
    s.Ly = std::sin(theta) * std::sin(phi);
    s.Lz = std::cos(phi);
    s.taps = TapsFor(s.g);
    if (p.smooth > 0) {
        DataStorage::BoxBlurParams box;
        DataStorage::boxBlurSetup(float(p.smooth) / 3.0f, 3, box);
        s.blur = std::max(p.smooth, 3 * box.radius);
    }
    s.margin = (s.taps.n - 1) + s.Rr + 1;
    s.reach = s.blur + s.margin;
    return s;
}

struct SlotBuffers
{
    void* data = nullptr;  // the alpha, later the highlight
    void* data2 = nullptr; // the shadow
    uint8_t* mask = nullptr;
    float* f = nullptr;  // squared distance, later the height
    float* gx = nullptr; // slope
    float* gy = nullptr;
    float* vy = nullptr; // the height smoothed along y
    float* vx = nullptr; // along x
};

// One block: buffer of bw x bh pixels at (X, Y) in the channel.
struct ReliefBlock
{
    const ReliefSetup& s;
    int bw, bh;
    uint8_t* mask;
    float* F;

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < bw && y < bh; }
    // Beyond the buffer lies the outside of the shape.
    uint8_t MaskAt(int x, int y) const
    {
        if (!Inside(x, y))
            return s.position == 2 ? 1 : 0;
        return mask[size_t(y) * size_t(bw) + size_t(x)];
    }
    // A diagonal neighbour beyond the buffer counts as an edge pixel.
    uint8_t DiagonalAt(int x, int y) const { return Inside(x, y) ? mask[size_t(y) * size_t(bw) + size_t(x)] : 2; }

    float& At(int x, int y) const { return F[size_t(y) * size_t(bw) + size_t(x)]; }

    // Lowers the squared distances from (x0, y0) towards (xl, yl), measured
    // from the edge point (x0 + ox, y0 + oy). The distance is taken from the
    // whole-pixel steps and the point's offset from its own pixel: a float
    // position in the block buffer would round by the buffer's origin, which
    // follows the area drawn, and move a result between cuts.
    void Spread(int x0, int y0, float ox, float oy, int xl, int yl) const
    {
        const int sx = xl > x0 ? 1 : (xl < x0 ? -1 : 0);
        const int sy = yl > y0 ? 1 : (yl < y0 ? -1 : 0);
        auto lower = [&](int px, int py, float v) {
            float& f = At(px, py);
            if (v < f)
                f = v;
        };
        // The steps from (x0, y0) counted in floats (whole numbers, exact):
        // a = (x - x0) - ox and b = (y - y0) - oy.
        const float fx = float(sx), fy = float(sy);
        if (sx && sy) {
            int colLimit = xl, rowLimit = yl;
            int kc = 0;
            float dx = 0.0f;
            for (int x = x0 + sx; sx > 0 ? x <= colLimit : x >= colLimit; x += sx, ++kc) {
                dx += fx;
                const float a = dx - ox, aa = a * a;
                int kr = 0;
                float dy = 0.0f;
                for (int y = y0 + sy; sy > 0 ? y <= rowLimit : y >= rowLimit; y += sy, ++kr) {
                    if (mask[size_t(y) * size_t(bw) + size_t(x)] == 2) {
                        if (kc < kr)
                            rowLimit = y;
                        else if (kc > kr)
                            colLimit = x;
                        else
                            rowLimit = y, colLimit = x;
                    }
                    dy += fy;
                    const float b = dy - oy;
                    const float v = aa + b * b;
                    lower(x, y, v);
                    if (v > s.J2)
                        break;
                }
            }
            return;
        }
        const float a0 = 0.0f - ox, b0 = 0.0f - oy;
        if (sx) {
            const float bb = b0 * b0;
            float dx = 0.0f;
            for (int x = x0 + sx; sx > 0 ? x <= xl : x >= xl; x += sx) {
                if (mask[size_t(y0) * size_t(bw) + size_t(x)] == 2)
                    return;
                dx += fx;
                const float a = dx - ox;
                const float v = a * a + bb;
                lower(x, y0, v);
                if (v > s.J2)
                    return;
            }
            return;
        }
        if (sy) {
            const float aa = a0 * a0;
            float dy = 0.0f;
            for (int y = y0 + sy; sy > 0 ? y <= yl : y >= yl; y += sy) {
                if (mask[size_t(y) * size_t(bw) + size_t(x0)] == 2)
                    return;
                dy += fy;
                const float b = dy - oy;
                const float v = aa + b * b;
                lower(x0, y, v);
                if (v > s.J2)
                    return;
            }
            return;
        }
        lower(x0, y0, a0 * a0 + b0 * b0);
    }

    template <class T>
    bool Distances(const T* alpha, const std::atomic<int>* stop) const
    {
        const size_t count = size_t(bw) * size_t(bh);
        const bool outside = s.position == 2;
        const bool known = s.position >= 0 && s.position <= 2;
        for (size_t i = 0; i < count; ++i) {
            const float a = float(alpha[i]);
            mask[i] = known ? uint8_t(outside ? a < s.thr : a >= s.thr) : 0;
            F[i] = s.J2;
        }
        if (Stopped(stop))
            return false;
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                uint8_t& m = mask[size_t(y) * size_t(bw) + size_t(x)];
                if (m == 1 && (!MaskAt(x - 1, y) || !MaskAt(x + 1, y) || !MaskAt(x, y - 1) || !MaskAt(x, y + 1)))
                    m = 2;
            }
        for (int y = 0; y < bh; ++y) {
            if (Stopped(stop))
                return false;
            for (int x = 0; x < bw; ++x) {
                if (mask[size_t(y) * size_t(bw) + size_t(x)] != 2)
                    continue;
                auto alphaAt = [&](int px, int py) {
                    return Inside(px, py) ? float(alpha[size_t(py) * size_t(bw) + size_t(px)]) : 0.0f;
                };
                const float a = float(alpha[size_t(y) * size_t(bw) + size_t(x)]);
                const float delta = a - s.thr;
                const uint8_t mL = MaskAt(x - 1, y), mR = MaskAt(x + 1, y), mU = MaskAt(x, y - 1),
                              mD = MaskAt(x, y + 1);
                auto cross = [&](float sign, float other) {
                    const float den = a - other;
                    return den != 0.0f ? sign * delta / den : 0.0f;
                };
                float ox = 0, oy = 0;
                if (!mL && mR)
                    ox = cross(-1.0f, alphaAt(x - 1, y));
                else if (mL && !mR)
                    ox = cross(1.0f, alphaAt(x + 1, y));
                if (!mU && mD)
                    oy = cross(-1.0f, alphaAt(x, y - 1));
                else if (mU && !mD)
                    oy = cross(1.0f, alphaAt(x, y + 1));
                if (std::fabs(ox) > 1e-6f && std::fabs(oy) > 1e-6f) {
                    // The foot of the perpendicular on the line through the
                    // two crossings.
                    const float q = ox * ox + oy * oy;
                    const float nx = ox * oy * oy / q, ny = oy * ox * ox / q;
                    ox = nx;
                    oy = ny;
                }
                float& f = At(x, y);
                f = std::min(f, ox * ox + oy * oy);
                const int xl = std::max(x - s.Rr, 0), xr = std::min(x + s.Rr, bw - 1);
                const int yu = std::max(y - s.Rr, 0), yd = std::min(y + s.Rr, bh - 1);
                if (mU != 2 && mL != 2 && DiagonalAt(x - 1, y - 1) != 2)
                    Spread(x, y, ox, oy, xl, yu);
                if (mU != 2 && y > 0)
                    Spread(x, y, ox, oy, x, yu);
                if (mR != 2 && mU != 2 && DiagonalAt(x + 1, y - 1) != 2)
                    Spread(x, y, ox, oy, xr, yu);
                if (mL != 2 && x > 0)
                    Spread(x, y, ox, oy, xl, y);
                if (mR != 2 && x < bw - 1)
                    Spread(x, y, ox, oy, xr, y);
                if (mD != 2 && mL != 2 && DiagonalAt(x - 1, y + 1) != 2)
                    Spread(x, y, ox, oy, xl, yd);
                if (mD != 2 && y < bh - 1)
                    Spread(x, y, ox, oy, x, yd);
                if (mR != 2 && mD != 2 && DiagonalAt(x + 1, y + 1) != 2)
                    Spread(x, y, ox, oy, xr, yd);
            }
        }
        // The signed distance, + on the shape's side.
        for (size_t i = 0; i < count; ++i) {
            const bool shapeSide = outside ? mask[i] == 0 : mask[i] != 0;
            const float h = std::sqrt(F[i]);
            F[i] = (shapeSide == s.isUp) ? h : -h;
        }
        return !Stopped(stop);
    }
};

// The Gaussian-smoothed slope of F over t (buffer coordinates).
void Slope(const SlopeTaps& taps, int bw, int bh, const float* F, float* Gx, float* Gy, float* Vy, float* Vx,
           const Rect& t)
{
    // Vy is needed on the rows of t over its columns widened by the taps,
    // Vx on its columns over its rows widened by the taps. The taps run in
    // the outer loops and the pixels of a row in the inner ones (the same
    // sums in the same order as a tap loop per pixel); rows read beyond the
    // buffer repeat its edge rows, columns its edge columns (through a
    // padded copy of the row).
    const int m = taps.n - 1;
    const float inv = 1.0f / taps.norm;
    const int xa = std::max(0, t.x1 - m), xb = std::min(bw, t.x2 + m);
    const int ya = std::max(0, t.y1 - m), yb = std::min(bh, t.y2 + m);
    auto row = [bw, bh](const float* base, int y) { return base + size_t(std::clamp(y, 0, bh - 1)) * size_t(bw); };
    std::vector<float> padded(size_t(bw) + size_t(2 * m));
    // The row y of src with m edge samples repeated on either side; element
    // x of the buffer is at padded[m + x].
    auto pad = [&](const float* src) {
        std::copy(src, src + bw, padded.begin() + m);
        std::fill(padded.begin(), padded.begin() + m, src[0]);
        std::fill(padded.begin() + m + bw, padded.end(), src[bw - 1]);
        return padded.data() + m;
    };
    for (int y = t.y1; y < t.y2; ++y) {
        float* out = Vy + size_t(y) * size_t(bw);
        const float* c = row(F, y);
        for (int x = xa; x < xb; ++x)
            out[x] = taps.G[0] * c[x];
        for (int k = 1; k <= m; ++k) {
            const float g = taps.G[k];
            const float* up = row(F, y - k);
            const float* dn = row(F, y + k);
            for (int x = xa; x < xb; ++x)
                out[x] += g * (up[x] + dn[x]);
        }
        for (int x = xa; x < xb; ++x)
            out[x] *= inv;
    }
    for (int y = ya; y < yb; ++y) {
        float* out = Vx + size_t(y) * size_t(bw);
        const float* p = pad(row(F, y));
        for (int x = t.x1; x < t.x2; ++x)
            out[x] = taps.G[0] * p[x];
        for (int k = 1; k <= m; ++k) {
            const float g = taps.G[k];
            for (int x = t.x1; x < t.x2; ++x)
                out[x] += g * (p[x - k] + p[x + k]);
        }
        for (int x = t.x1; x < t.x2; ++x)
            out[x] *= inv;
    }
    for (int y = t.y1; y < t.y2; ++y) {
        float* gx = Gx + size_t(y) * size_t(bw);
        float* gy = Gy + size_t(y) * size_t(bw);
        // Vy was filled over [xa, xb): the padding repeats the buffer's
        // edge columns only where xa or xb is the buffer's edge.
        const float* v = Vy + size_t(y) * size_t(bw);
        std::copy(v + xa, v + xb, padded.begin() + m + xa);
        if (xa == 0)
            std::fill(padded.begin(), padded.begin() + m, v[0]);
        if (xb == bw)
            std::fill(padded.begin() + m + bw, padded.end(), v[bw - 1]);
        const float* p = padded.data() + m;
        for (int x = t.x1; x < t.x2; ++x)
            gx[x] = 0.0f, gy[x] = 0.0f;
        for (int k = 1; k <= m; ++k) {
            const float d = taps.D[k];
            const float* up = row(Vx, y - k);
            const float* dn = row(Vx, y + k);
            for (int x = t.x1; x < t.x2; ++x) {
                gx[x] += d * (p[x - k] - p[x + k]);
                gy[x] += d * (up[x] - dn[x]);
            }
        }
    }
}

// Highlight and shadow of the pixels of t (buffer coordinates).
template <class T>
void Shade(const ReliefSetup& s, int bw, const uint8_t* mask, const float* F, const float* Gx, const float* Gy, T* high,
           T* low, const Rect& t)
{
    using S = Sample<T>;
    const float invG = 1.0f / float(s.g);
    for (int y = t.y1; y < t.y2; ++y) {
        for (int x = t.x1; x < t.x2; ++x) {
            const size_t i = size_t(y) * size_t(bw) + size_t(x);
            const float d = std::fabs(F[i]);
            const bool marked = mask[i] != 0;
            float weight = 0.0f;
            const bool band = s.position == 1 ? d < s.J : (s.position == 0 || s.position == 2) && marked && d < s.J;
            if (band)
                weight = d > s.J - 1.0f ? std::max(0.0f, s.J - d) : 1.0f;
            else if ((s.position == 0 || s.position == 2) && !marked && d < 1.0f)
                weight = 1.0f - d;
            float h = 0.0f, sh = 0.0f;
            if (weight > 0.0f) {
                const float gx = Gx[i] * invG, gy = Gy[i] * invG;
                const float q = gx * gx + gy * gy;
                if (q <= 1.0f) {
                    const float nz = std::sqrt(1.0f - q) * s.kd;
                    const float c = (gx * s.Lx + gy * s.Ly + nz * s.Lz) / std::sqrt(q + nz * nz);
                    h = std::max(c, 0.0f) * weight;
                    sh = std::max(-c, 0.0f) * weight;
                }
            }
            high[i] = S::Store(h);
            low[i] = S::Store(sh);
        }
    }
}

std::vector<Rect> CutBlocks(const Rect& area)
{
    std::vector<Rect> out;
    const int gx = area.x1 & ~63, gy = area.y1 & ~63;
    auto side = [](int extent) {
        const int n = (extent + 1023) / 1024;
        return n ? ((extent + n - 1) / n + 63) & ~63 : 1024;
    };
    const int bw = side(area.x2 - gx), bh = side(area.y2 - gy);
    for (int y = gy; y < area.y2; y += bh)
        for (int x = gx; x < area.x2; x += bw) {
            const Rect b = Rect(x, y, x + bw, y + bh).Intersected(area);
            if (!b.IsEmpty())
                out.push_back(b);
        }
    return out;
}

template <class T>
bool ReliefBlocks(const ReliefSetup& s, const RectList& A2, const Rect& BB, const DataChannel& alpha, DataChannel& high,
                  DataChannel& low, const std::atomic<int>* stop, BlendPool& pool)
{
    const Rect bounds = alpha.bounds();
    struct Job
    {
        Rect buffer;
        RectList t;
    };
    std::vector<Job> jobs;
    uint64_t most = 0;
    for (const Rect& b : CutBlocks(BB)) {
        RectList t = Clipped(A2, b);
        if (t.IsEmpty())
            continue;
        const Rect tb = t.BoundingRect();
        const Rect buf =
            Rect(tb.x1 - s.margin, tb.y1 - s.margin, tb.x2 + s.margin, tb.y2 + s.margin).Intersected(bounds);
        most = std::max<uint64_t>(most, uint64_t(buf.Width()) * uint64_t(buf.Height()));
        jobs.push_back(Job{buf, std::move(t)});
    }
    if (jobs.empty())
        return true;
    int threads = JobsPool::ThreadCount();
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    const int workers = int(std::min<size_t>(jobs.size(), size_t(threads) + 1));
    std::vector<SlotBuffers> buffers(static_cast<size_t>(workers));
    for (int k = 0; k < workers; ++k) {
        const QString tag = k ? QStringLiteral("_") + QString::number(k) : QString();
        SlotBuffers& b = buffers[size_t(k)];
        b.data = pool.GetBuffer<T>(QStringLiteral("Data_buf") + tag, most, true);
        b.data2 = pool.GetBuffer<T>(QStringLiteral("Data_buf2") + tag, most, true);
        b.mask = pool.GetBuffer<uint8_t>(QStringLiteral("Mask_buf") + tag, most, true);
        b.f = pool.GetBuffer<float>(QStringLiteral("Float_buf") + tag, most, true);
        b.gx = pool.GetBuffer<float>(QStringLiteral("Float_buf2") + tag, most, true);
        b.gy = pool.GetBuffer<float>(QStringLiteral("Float_buf3") + tag, most, true);
        b.vy = pool.GetBuffer<float>(QStringLiteral("Float_buf4") + tag, most, true);
        b.vx = pool.GetBuffer<float>(QStringLiteral("Float_buf5") + tag, most, true);
        if (!b.data || !b.data2 || !b.mask || !b.f || !b.gx || !b.gy || !b.vy || !b.vx)
            return false; // no memory for the block buffers
    }
    auto run = [&](uint32_t first, uint32_t last) {
        JobsPool::SerialScope serial;
        for (uint32_t k = first; k < last; ++k) {
            const SlotBuffers& b = buffers[k];
            for (size_t i = k; i < jobs.size(); i += size_t(workers)) {
                if (Stopped(stop))
                    return;
                const Job& job = jobs[i];
                const Rect& buf = job.buffer;
                const int bw = buf.Width(), bh = buf.Height();
                T* data = static_cast<T*>(b.data);
                T* data2 = static_cast<T*>(b.data2);
                DataStorage::getData(alpha, buf, data, unsigned(size_t(bw) * sizeof(T)));
                const ReliefBlock block{s, bw, bh, b.mask, b.f};
                if (!block.Distances(data, stop))
                    return;
                for (const Rect& r : job.t) {
                    const Rect local(r.x1 - buf.x1, r.y1 - buf.y1, r.x2 - buf.x1, r.y2 - buf.y1);
                    Slope(s.taps, bw, bh, b.f, b.gx, b.gy, b.vy, b.vx, local);
                    Shade<T>(s, bw, b.mask, b.f, b.gx, b.gy, data, data2, local);
                }
                if (Stopped(stop))
                    return;
                for (const Rect& r : job.t) {
                    const size_t at = size_t(r.y1 - buf.y1) * size_t(bw) + size_t(r.x1 - buf.x1);
                    DataStorage::setData(high, r, data + at, unsigned(size_t(bw) * sizeof(T)));
                    DataStorage::setData(low, r, data2 + at, unsigned(size_t(bw) * sizeof(T)));
                }
            }
        }
    };
    if (workers <= 1)
        run(0, 1);
    else
        JobsPool::ParallelFor(0, uint32_t(workers), run, 1, workers);
    return !Stopped(stop);
}

// T's 13 = max(h - s, 0) and the shadow alpha = max(s - h, 0) over rects.
template <class T>
void SplitTiles(const DataChannel& H, const DataChannel& S, DataChannel& high, DataChannel& low, const RectList& rects)
{
    const int w = high.width(), h = high.height();
    EffectTiles::ForEachTile(rects, [&](int tx, int ty, const Rect& part) {
        const int ti = high.tileIndex(tx, ty);
        if (EffectTiles::CoversTile(part, tx, ty, w, h) && H.isTileUniform(ti) && S.isTileUniform(ti)) {
            T a{}, b{};
            H.tileValue(ti, &a);
            S.tileValue(ti, &b);
            const T zero{};
            const T up = a > b ? T(a - b) : zero, down = a > b ? zero : T(b - a);
            high.setTileValue(ti, &up);
            low.setTileValue(ti, &down);
            return;
        }
        DataChannel::TileReadOnly ih(&H, ti), is(&S, ti);
        DataChannel::TileReadWrite oh(&high, ti), os(&low, ti);
        const T* ph = ih.dataAs<T>();
        const T* ps = is.dataAs<T>();
        T* qh = oh.dataAs<T>();
        T* qs = os.dataAs<T>();
        for (int y = part.y1; y < part.y2; ++y) {
            const int row = (y & 63) << 6;
            for (int x = part.x1 & 63, x2 = x + part.Width(); x < x2; ++x) {
                const T a = ph[row + x], b = ps[row + x];
                qh[row + x] = a > b ? T(a - b) : T(0);
                qs[row + x] = a > b ? T(0) : T(b - a);
            }
        }
    });
}

float MaxOf(int type)
{
    return type == DataStorage::kChannelU8 ? 255.0f : (type == DataStorage::kChannelU16 ? 65535.0f : 1.0f);
}

} // namespace

int ReliefReach(const ReliefParams& p) { return SetupOf(p, 1.0f).reach; }

void RenderRelief(const ReliefParams& p, const DataStorage::UpdateRegion& region, const DataChannel& alpha,
                  PixelPlane& target, Rect& rect, const std::atomic<int>* stop, BlendPool& pool)
{
    const int type = alpha.type();
    const ReliefSetup s = SetupOf(p, MaxOf(type));
    const Rect bounds = alpha.bounds();
    rect = Rect(rect.x1 - s.reach, rect.y1 - s.reach, rect.x2 + s.reach, rect.y2 + s.reach);
    rect.Intersect(bounds);
    const RectList O = Clipped(Clipped(region.AllRects(), rect), target.Bounds());
    if (O.IsEmpty())
        return;
    const RectList A2 = Clipped(Grown(O, s.blur), bounds);
    const Rect BB = A2.BoundingRect();
    PixelPlane& plane =
        *pool.GetPlane(QStringLiteral("relief_pp"), type, alpha.size(), (1u << kHighlight) | (1u << kShadow), true);
    DataChannel& H = *plane.GetChannelForWrite(kHighlight);
    DataChannel& S = *plane.GetChannelForWrite(kShadow);
    // Nothing of an earlier render may be blurred into this one: all that
    // the final blur reads (within three box radii, so within s.blur)
    // starts at 0.
    const Rect cleared = Rect(BB.x1 - s.blur, BB.y1 - s.blur, BB.x2 + s.blur, BB.y2 + s.blur).Intersected(bounds);
    DataStorage::fillRect(H, cleared, nullptr);
    DataStorage::fillRect(S, cleared, nullptr);
    bool ok = false;
    switch (type) {
    case DataStorage::kChannelU8: ok = ReliefBlocks<uint8_t>(s, A2, BB, alpha, H, S, stop, pool); break;
    case DataStorage::kChannelU16: ok = ReliefBlocks<uint16_t>(s, A2, BB, alpha, H, S, stop, pool); break;
    case DataStorage::kChannelFloat: ok = ReliefBlocks<float>(s, A2, BB, alpha, H, S, stop, pool); break;
    default: return;
    }
    if (!ok)
        return;
    if (p.smooth > 0) {
        const float sigma = float(p.smooth) / 3.0f;
        if (!BlurMaskExact(H, BB, bounds, sigma, stop) || !BlurMaskExact(S, BB, bounds, sigma, stop))
            return;
    }
    // The shadow part under the ordinary ids: its channels moved into a
    // plane of their own for the fills and the split, and back afterwards.
    PixelPlane shadowView(0u, type, target.Size());
    shadowView.SetProfile(target.Profile());
    const uint32_t colours = target.GetChannelMask(DataStorage::kColorChannelsMask);
    std::vector<std::pair<int, int>> moved;
    int k = 1;
    for (int id = 1; id <= 12; ++id) {
        if (!(colours & (1u << id)))
            continue;
        const int other = 17 + k++;
        if (target.HasChannel(other)) {
            target.SwapChannels(other, shadowView, id);
            moved.emplace_back(other, id);
        }
    }
    const bool hasShadowAlpha = target.HasChannel(16);
    if (hasShadowAlpha) {
        target.SwapChannels(16, shadowView, 13);
        moved.emplace_back(16, 13);
    }
    FillColour(target, p.highlightColour, region.Mask(), O);
    FillColour(shadowView, p.shadowColour, region.Mask(), O);
    DataChannel* high = target.GetChannelForWrite(kChannelAlpha);
    DataChannel* low = shadowView.GetChannelForWrite(kChannelAlpha);
    if (high && low && !Stopped(stop)) {
        const DataChannel& h = *plane.GetChannel(kHighlight);
        const DataChannel& sh = *plane.GetChannel(kShadow);
        if (high->type() == type && low->type() == type) {
            switch (type) {
            case DataStorage::kChannelU8: SplitTiles<uint8_t>(h, sh, *high, *low, O); break;
            case DataStorage::kChannelU16: SplitTiles<uint16_t>(h, sh, *high, *low, O); break;
            default: SplitTiles<float>(h, sh, *high, *low, O); break;
            }
        }
    }
    for (const auto& m : moved)
        target.SwapChannels(m.first, shadowView, m.second);
}

} // namespace Zorpa::Document
