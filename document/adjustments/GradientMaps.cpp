// The gradient maps' settings and kernels.
//
// Pixel access: the colour channels and alpha of the plane, over the
// bounding rectangle of the region. The grey value of a pixel is the Rec.
// 601 luma of RGB, the grey or L sample, or for CMYK luma(1 - C, 1 - M,
// 1 - Y) x (1 - K). A plane without alpha is mapped in its colours only.
#include "document/adjustments/GradientMaps.h"

#include "core/Settings.h"
#include "datastorage/CMMInterface.h"
#include "datastorage/Simd.h"
#include "document/adjustments/GradientMapRows.h"
#include "document/adjustments/PixelWalk.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

using namespace Zorpa::DataStorage;
using AdjustDetail::FullScale;
using AdjustDetail::MapPixels;
using Rect = AdjustDetail::Rect;

namespace {

inline float Clamp01(float v) { return v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f); }
inline float Luma(float a, float b, float c) { return 0.299f * a + 0.587f * b + 0.114f * c; }

// The first N channel ids of ids.
template <size_t N>
std::array<int, N> FirstIds(const std::vector<int>& ids)
{
    std::array<int, N> a{};
    for (size_t i = 0; i < N; ++i)
        a[i] = ids[i];
    return a;
}

// Calls run(std::integral_constant<size_t, n>()) for a count of 1 to 5
// channels (the model's colours and alpha); other counts run nothing.
template <class Run>
void WithChannelCount(size_t n, Run run)
{
    switch (n) {
    case 1: run(std::integral_constant<size_t, 1>()); break;
    case 2: run(std::integral_constant<size_t, 2>()); break;
    case 3: run(std::integral_constant<size_t, 3>()); break;
    case 4: run(std::integral_constant<size_t, 4>()); break;
    case 5: run(std::integral_constant<size_t, 5>()); break;
    default: break;
    }
}

// Runs fn(float* unit values, int count) over the model's channels (and
// alpha last when present) of every pixel of rect; results are stored by
// `store` (truncating or rounding).
template <class T, bool Round, class Fn>
void MapUnitPixels(const PixelPlane& src, PixelPlane& dst, const std::vector<int>& ids, const Rect& rect,
                   ProgressData* progress, Fn fn)
{
    constexpr float S = FullScale<T>();
    const RectList rects(rect);
    auto run = [&](auto n) {
        constexpr size_t N = decltype(n)::value;
        const std::array<int, N> a = FirstIds<N>(ids);
        MapPixels<T, N>(src, dst, a, rects, progress, [&](T* v) {
            float u[N];
            for (size_t i = 0; i < N; ++i)
                u[i] = float(v[i]) / S;
            fn(u, int(N));
            for (size_t i = 0; i < N; ++i) {
                if constexpr (std::is_integral<T>::value)
                    v[i] = Round ? AdjustDetail::StoreRounded<T>(u[i] * S) : AdjustDetail::StoreTruncated<T>(u[i] * S);
                else
                    v[i] = T(Clamp01(u[i]));
            }
        });
    };
    WithChannelCount(ids.size(), run);
}

// Runs fn(source rows, destination rows, width) over every row piece of
// rect, the rows of ids in their order.
template <class T, class Fn>
void RunRows(const PixelPlane& src, PixelPlane& dst, const std::vector<int>& ids, const Rect& rect,
             ProgressData* progress, Fn fn)
{
    const RectList rects(rect);
    auto run = [&](auto n) {
        constexpr size_t N = decltype(n)::value;
        const std::array<int, N> a = FirstIds<N>(ids);
        AdjustDetail::MapPixelRows<T, N>(
            src, dst, a, rects, progress,
            [&fn](const std::array<const T*, N>& s, const std::array<T*, N>& d, int w) { fn(s.data(), d.data(), w); });
    };
    WithChannelCount(ids.size(), run);
}

// The channels a map reads and writes: the model's colours, then alpha.
std::vector<int> MapChannels(const PixelPlane& src, const PixelPlane& dst, int model, bool& alpha)
{
    std::vector<int> ids;
    switch (model) {
    case 1: ids = {1}; break;
    case 2: ids = {2, 3, 4}; break;
    case 3: ids = {5, 6, 7, 8}; break;
    case 4: ids = {9, 10, 11}; break;
    default: return {};
    }
    alpha = src.HasChannel(13) && dst.HasChannel(13);
    if (alpha)
        ids.push_back(13);
    for (int id : ids)
        if (!dst.HasChannel(id))
            return {};
    return ids;
}

float GreyOf(int model, const float* u)
{
    switch (model) {
    case 2: return Luma(u[0], u[1], u[2]);
    case 3: return Clamp01(Luma(1.0f - u[0], 1.0f - u[1], 1.0f - u[2]) * (1.0f - u[3]));
    default: return u[0];
    }
}

// Colour conversion of one float pixel with alpha between two masks of the
// working profiles; false without a colour engine.
bool ConvertUnit(uint32_t fromMask, uint32_t toMask, const float* in, float* out)
{
    const PixelFormat f = PixelFormat::FromMask(fromMask, -3), t = PixelFormat::FromMask(toMask, -3);
    CMM::cProcessing::ptr_t x = CMM::CreateCMMProcessing(f, CMM::cProfile::ptr_t(), t, CMM::cProfile::ptr_t());
    if (!x)
        return false;
    x->Process(in, out, 1);
    return true;
}

// A table of colours (3 per entry, RGB) converted to the plane's model with
// one transform for all entries: K values per entry.
void ConvertTable(const std::vector<float>& rgb, int count, int model, std::vector<float>& out, int& K)
{
    uint32_t target = kMaskRGB;
    K = 3;
    if (model == 1)
        target = kMaskGray;
    else if (model == 4)
        target = kMaskLab;
    else if (model == 3)
        target = kMaskCMYK, K = 4;
    out.assign(size_t(count) * size_t(K), 0.0f);
    if (model == 2) {
        out = rgb;
        return;
    }
    const PixelFormat f = PixelFormat::FromMask(kMaskRGB, -3), t = PixelFormat::FromMask(target, -3);
    CMM::cProcessing::ptr_t x = CMM::CreateCMMProcessing(f, CMM::cProfile::ptr_t(), t, CMM::cProfile::ptr_t());
    for (int i = 0; i < count; ++i) {
        const float in[4] = {rgb[size_t(i) * 3], rgb[size_t(i) * 3 + 1], rgb[size_t(i) * 3 + 2], 1.0f};
        float res[5] = {0, 0, 0, 0, 0};
        if (x) {
            x->Process(in, res, 1);
        } else if (model == 1) {
            res[0] = Luma(in[0], in[1], in[2]);
        } else if (model == 3) {
            // No engine: naive complements.
            const float k = 1.0f - std::max(in[0], std::max(in[1], in[2]));
            for (int c = 0; c < 3; ++c)
                res[c] = k < 1.0f ? (1.0f - in[c] - k) / (1.0f - k) : 0.0f;
            res[3] = k;
        } else {
            res[0] = Luma(in[0], in[1], in[2]);
            res[1] = res[2] = 0.5f;
        }
        if (model == 1) {
            for (int c = 0; c < 3; ++c)
                out[size_t(i) * 3 + size_t(c)] = res[0];
        } else {
            for (int c = 0; c < K; ++c)
                out[size_t(i) * size_t(K) + size_t(c)] = res[c];
        }
    }
}

// ---- solid gradient ----------------------------------------------------

struct Stops
{
    int K = 3;
    std::vector<float> rows; // K per stop
    std::vector<float> pos;
    std::vector<float> mid; // mid[k]: segment ending at stop k (mid[0] unused)
    int Count() const { return int(pos.size()); }
};

Stops MergeGradientStops(const Stops& in)
{
    Stops out;
    out.K = in.K;
    const size_t K = size_t(in.K);
    for (int k = 0; k < in.Count(); ++k) {
        const float* row = &in.rows[size_t(k) * K];
        if (k == 0 || std::fabs(in.pos[size_t(k)] - out.pos.back()) > 0.001f) {
            out.rows.insert(out.rows.end(), row, row + K);
            out.pos.push_back(in.pos[size_t(k)]);
            out.mid.push_back(k == 0 ? 0.33f : in.mid[size_t(k)]);
        } else {
            std::copy(row, row + K, out.rows.end() - std::ptrdiff_t(K));
            out.pos.back() = in.pos[size_t(k)];
            if (out.Count() >= 2)
                out.mid.back() = in.mid[size_t(k)];
        }
    }
    return out;
}

void SampleGradient(float x, const Stops& st, float s, float* out)
{
    const int n = st.Count();
    const size_t K = size_t(st.K);
    auto copyRow = [&](int i) { std::copy_n(&st.rows[size_t(i) * K], K, out); };
    if (n == 1 || x <= st.pos[0] || std::isnan(x))
        return copyRow(0);
    if (x >= st.pos[size_t(n - 1)])
        return copyRow(n - 1);
    int e = 1;
    while (e < n - 1 && !(x <= st.pos[size_t(e)]))
        ++e;
    const int k = e - 1;
    const float a = st.pos[size_t(k)], b = st.pos[size_t(e)], m = st.mid[size_t(e)];
    float f = std::fabs(b - a) > 0.001f ? (x - a) / (b - a) : 1.0f;
    float t = f <= m ? (f / m) * 0.5f : ((f - m) / (1.0f - m)) * 0.5f + 0.5f;
    t = Clamp01(t);
    const float smooth = 3.0f * t * t - 2.0f * t * t * t;
    const float tp = (k % 2 == 0) ? s * smooth + (1.0f - s) * t : s * (2.0f * t - smooth) + (1.0f - s) * t;
    for (size_t c = 0; c < K; ++c)
        out[c] = (1.0f - tp) * st.rows[size_t(k) * K + c] + tp * st.rows[size_t(e) * K + c];
}

template <class T>
void SolidPlane(const PixelPlane& src, PixelPlane& dst, const Rect& rect, int model, const GradientMapSolidParams& p,
                ProgressData* progress)
{
    bool alpha = false;
    const std::vector<int> ids = MapChannels(src, dst, model, alpha);
    if (ids.empty())
        return;
    // Stops in position order (a stable sort keeps equal positions' order);
    // a gradient without any stop maps with the default one.
    std::vector<GradientData::Point> pts = p.gradient.points;
    if (pts.empty())
        pts = GradientData().points;
    std::stable_sort(pts.begin(), pts.end(), [](const GradientData::Point& a, const GradientData::Point& b) {
        return a.position < b.position;
    });
    std::vector<float> rgb;
    Stops colour, opacity;
    for (const auto& pt : pts) {
        const QColor q = pt.color.ToQColor().toRgb();
        rgb.push_back(float(q.redF()));
        rgb.push_back(float(q.greenF()));
        rgb.push_back(float(q.blueF()));
        colour.pos.push_back(pt.position);
        colour.mid.push_back(0.33f);
        if (pt.opacityEnabled) {
            opacity.rows.push_back(float(pt.opacity) * 0.01f);
            opacity.pos.push_back(pt.position);
            opacity.mid.push_back(0.33f);
        }
    }
    if (opacity.Count() == 0) {
        opacity.rows = {1.0f, 1.0f};
        opacity.pos = {0.0f, 1.0f};
        opacity.mid = {0.33f, 0.33f};
    }
    opacity.K = 1;
    ConvertTable(rgb, colour.Count(), model, colour.rows, colour.K);
    const Stops cs = MergeGradientStops(colour), os = MergeGradientStops(opacity);
    const float s = p.smoothness / 200.0f;
    const bool useAlpha = p.useAlpha && alpha;
    if constexpr (sizeof(T) <= 2 || std::is_same<T, float>::value) {
        AdjustDetail::SolidGradientLanes k;
        k.model = model;
        k.colours = int(ids.size()) - (alpha ? 1 : 0);
        k.alpha = alpha;
        k.useAlpha = useAlpha;
        k.smoothness = s;
        k.colour = {cs.Count(), cs.K, cs.rows.data(), cs.pos.data(), cs.mid.data()};
        k.opacity = {os.Count(), os.K, os.rows.data(), os.pos.data(), os.mid.data()};
        if (GetSimdLevel() >= kSimdAvx2 && AdjustDetail::GradientLanesCanSearch(k.colour) &&
            AdjustDetail::GradientLanesCanSearch(k.opacity)) {
            RunRows<T>(src, dst, ids, rect, progress, [&k](const T* const* sr, T* const* dr, int n) {
                AdjustDetail::SolidGradientRowAvx2(k, sr, dr, n);
            });
            return;
        }
    }
    MapUnitPixels<T, false>(src, dst, ids, rect, progress, [&](float* u, int n) {
        const float g = GreyOf(model, u);
        float c[4];
        SampleGradient(g, cs, s, c);
        const int colours = alpha ? n - 1 : n;
        for (int i = 0; i < colours; ++i)
            u[i] = Clamp01(c[i]);
        if (useAlpha) {
            float o;
            SampleGradient(g, os, s, &o);
            u[n - 1] *= o;
        }
    });
}

// ---- noise gradient ----------------------------------------------------

struct NoiseRandom
{
    uint32_t state = 0;
    int Draw()
    {
        state = state * 214013u + 2531011u;
        return int((state >> 16) & 0x7FFFu);
    }
};

struct PerlinNoise
{
    float gradients[256][3];
    int perm[512];
    float persistence = 2.0f, lacunarity = 2.0f;
    int octaves = 1;
    NoiseRandom rng;

    void Seed(int32_t seed)
    {
        rng.state = uint32_t(seed);
        for (int i = 0; i < 256; ++i) {
            perm[i] = i;
            const int gx = rng.Draw() % 513 - 256, gy = rng.Draw() % 513 - 256, gz = rng.Draw() % 513 - 256;
            double len = std::sqrt(double(gx) * gx + double(gy) * gy + double(gz) * gz);
            if (len == 0.0)
                len = 1.0;
            gradients[i][0] = float(gx / len);
            gradients[i][1] = float(gy / len);
            gradients[i][2] = float(gz / len);
        }
        for (int i = 0; i < 256; ++i)
            std::swap(perm[i], perm[rng.Draw() % 256]);
        for (int i = 0; i < 256; ++i)
            perm[256 + i] = perm[i];
    }

    float Noise3(float x, float y, float z) const
    {
        const int ix = int(x), iy = int(y), iz = int(z);
        const float fx = x - float(ix), fy = y - float(iy), fz = z - float(iz);
        const int x0 = ix & 255, x1 = (ix + 1) & 255, y0 = iy & 255, y1 = (iy + 1) & 255;
        const int z0 = iz & 255, z1 = (iz + 1) & 255;
        const int i = perm[x0], j = perm[x1];
        const int b00 = perm[i + y0], b10 = perm[j + y0], b01 = perm[i + y1], b11 = perm[j + y1];
        auto corner = [&](int b, int dx, int dy, int dz) {
            const float* g = gradients[perm[b + (dz ? z1 : z0)]];
            return g[1] * (fy - float(dy)) + g[0] * (fx - float(dx)) + g[2] * (fz - float(dz));
        };
        auto lerp = [](float t, float u, float v) { return (v - u) * t + u; };
        const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy),
                    sz = fz * fz * (3.0f - 2.0f * fz);
        const float nearV = lerp(sy, lerp(sx, corner(b00, 0, 0, 0), corner(b10, 1, 0, 0)),
                                 lerp(sx, corner(b01, 0, 1, 0), corner(b11, 1, 1, 0)));
        const float farV = lerp(sy, lerp(sx, corner(b00, 0, 0, 1), corner(b10, 1, 0, 1)),
                                lerp(sx, corner(b01, 0, 1, 1), corner(b11, 1, 1, 1)));
        return lerp(sz, nearV, farV);
    }

    float Fractal(float x, float y, float z) const
    {
        float sum = Noise3(x, y, z);
        if (octaves > 1) {
            float w = persistence;
            for (int o = 1; o < octaves; ++o) {
                x *= lacunarity;
                y *= lacunarity;
                z *= lacunarity;
                sum += Noise3(x, y, z) / w;
                w *= persistence;
            }
        }
        return sum;
    }
};

void NormalizeToRange(std::vector<float>& v, float lo, float hi)
{
    const auto mm = std::minmax_element(v.begin(), v.end());
    const float mn = *mm.first, range = *mm.second - *mm.first;
    for (float& x : v)
        x = range <= 0.0f ? (lo + hi) * 0.5f : (x - mn) * (hi - lo) / range + lo;
}

// State of the generator after n draws from `state` (jump ahead).
uint32_t SkipDraws(uint32_t state, uint64_t n)
{
    uint32_t mul = 214013u, add = 2531011u, accMul = 1u, accAdd = 0u;
    while (n) {
        if (n & 1u) {
            accMul *= mul;
            accAdd = accAdd * mul + add;
        }
        add = (mul + 1u) * add;
        mul *= mul;
        n >>= 1u;
    }
    return accMul * state + accAdd;
}

void HsbToRgb255(float H, float S, float B, float* rgb)
{
    const float s = S / 100.0f, v = B / 100.0f;
    float r = v, g = v, b = v;
    if (S != 0.0f) {
        float h = H / 60.0f;
        if (!(h < 6.0f && h > -6.0f)) // 360 and beyond; NaN and huge values of stored limits
            h = 0.0f;
        const int i = int(h);
        const float f = h - float(i), p = v * (1.0f - s), q = v * (1.0f - f * s), t = v * (1.0f - (1.0f - f) * s);
        switch (i) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
        }
    }
    const float c[3] = {r, g, b};
    for (int k = 0; k < 3; ++k) {
        const float x = c[k] * 255.0f;
        rgb[k] = std::min(255.0f, std::max(0.0f, std::floor(x + 0.5f)));
    }
}

// The noise gradient's table in RGB: from HSB (colour model 1) or Lab
// (2, unless the plane is Lab), else as it is.
std::vector<float> NoiseTableInRgb(const std::vector<float>& table, int colorModel, int model)
{
    std::vector<float> rgb(table.size());
    if (colorModel == 1) {
        for (size_t i = 0; i < 1024; ++i) {
            float c[3];
            HsbToRgb255(table[i * 3] * 360.0f, table[i * 3 + 1] * 100.0f, table[i * 3 + 2] * 100.0f, c);
            for (size_t k = 0; k < 3; ++k)
                rgb[i * 3 + k] = c[k] / 255.0f;
        }
    } else if (colorModel == 2 && model != 4) {
        for (size_t i = 0; i < 1024; ++i) {
            const float in[4] = {table[i * 3], table[i * 3 + 1], table[i * 3 + 2], 1.0f};
            float out[4] = {in[0], in[0], in[0], 1.0f};
            ConvertUnit(kMaskLab, kMaskRGB, in, out);
            for (size_t k = 0; k < 3; ++k)
                rgb[i * 3 + k] = out[k];
        }
    } else {
        rgb = table;
    }
    return rgb;
}

// The entries in the plane's model, K values each.
std::vector<float> NoiseEntries(const std::vector<float>& rgb, int colorModel, int model, int& K)
{
    std::vector<float> entries;
    K = 3;
    const bool asIs = colorModel > 2 || (colorModel == 2 && model == 4);
    if (model == 3 && colorModel > 2) {
        entries.assign(1024 * 4, 0.0f);
        K = 4;
    } else if (asIs || model == 2) {
        entries = rgb;
    } else {
        ConvertTable(rgb, 1024, model, entries, K);
    }
    return entries;
}

// The scalar rule of a pixel: its grey (with the dither's draw) picks one
// of the 1024 entries, alpha scaled by the entry's transparency.
struct NoiseMapping
{
    int model;
    size_t N;
    int K;
    bool alpha;
    const GradientMapNoiseParams& p;
    const std::vector<float>& entries;
    const std::vector<float>& alphas;

    template <class T>
    void Row(const T* const* s, T* const* d, int y, int x1, int x2, NoiseRandom& rng) const
    {
        constexpr float S = FullScale<T>();
        for (int x = x1; x < x2; ++x) {
            const int i = (y & 63) * 64 + (x & 63);
            float u[5];
            for (size_t c = 0; c < N; ++c)
                u[c] = float(s[c][i]) / S;
            const float g = GreyOf(model, u);
            float delta = 0.0f;
            if (p.dithering)
                delta = (float(rng.Draw() % 11 - 5) / 5.0f) * 0.0031372549f;
            const float fi = (g + delta) * 1023.0f;
            int idx = std::isnan(fi) ? 0 : int(std::floor(std::min(2048.0f, std::max(-1.0f, fi)) + 0.5f));
            idx = std::min(1023, std::max(0, idx));
            const float* e = &entries[size_t(idx) * size_t(K)];
            if (model == 1) {
                u[0] = Clamp01((e[1] + e[0] + e[2]) / 3.0f);
            } else {
                for (int c = 0; c < K; ++c)
                    u[c] = model == 2 ? e[c] : Clamp01(e[c]);
            }
            if (alpha) {
                if (p.useTransparency)
                    u[N - 1] *= alphas[size_t(idx)];
                u[N - 1] = Clamp01(u[N - 1]);
            }
            for (size_t c = 0; c < N; ++c) {
                if constexpr (std::is_integral<T>::value)
                    d[c][i] = AdjustDetail::StoreRounded<T>(u[c] * S);
                else
                    d[c][i] = T(Clamp01(u[c]));
            }
        }
    }
};

template <class T>
void NoisePlane(const PixelPlane& src, PixelPlane& dst, const Rect& rect, int model, const GradientMapNoiseParams& p,
                ProgressData* progress)
{
    bool alpha = false;
    const std::vector<int> ids = MapChannels(src, dst, model, alpha);
    if (ids.empty())
        return;
    std::vector<float> table, alphas;
    BuildNoiseGradient(1024, p.seed, std::max(0.0f, p.roughness) / 100.0f, p.min, p.max, 3, p.useTransparency, table,
                       alphas);
    int K = 3;
    const std::vector<float> entries =
        NoiseEntries(NoiseTableInRgb(table, p.colorModel, model), p.colorModel, model, K);
    // The dither draws continue the seeded sequence, one per pixel of the
    // rectangle in row order: each row starts at its own jump.
    NoiseRandom seeded;
    {
        PerlinNoise tmp;
        tmp.Seed(p.seed);
        seeded = tmp.rng;
    }
    const uint64_t width = uint64_t(rect.Width());
    const RectList rects(rect);
    const size_t N = ids.size();
    std::vector<const DataChannel*> in(N);
    std::vector<DataChannel*> out(N);
    const bool inPlace = &src == &dst;
    for (size_t c = 0; c < N; ++c) {
        out[c] = dst.GetChannelForWrite(ids[c]);
        in[c] = inPlace ? out[c] : src.GetChannel(ids[c]);
    }
    constexpr bool laneType = sizeof(T) <= 2 || std::is_same<T, float>::value;
    AdjustDetail::NoiseGradientLanes lanes;
    lanes.model = model;
    lanes.colours = int(N) - (alpha ? 1 : 0);
    lanes.K = K;
    lanes.alpha = alpha;
    lanes.useTransparency = p.useTransparency;
    lanes.dithering = p.dithering;
    lanes.entries = entries.data();
    lanes.alphas = alphas.data();
    const bool useLanes = laneType && GetSimdLevel() >= kSimdAvx2 && K >= (model == 1 ? 3 : lanes.colours) &&
                          entries.size() == size_t(1024) * size_t(K);
    const NoiseMapping mapping{model, N, K, alpha, p, entries, alphas};
    AdjustDetail::WalkTiles(rects, progress, [&](const AdjustDetail::TileJob& job) {
        const QPoint t(job.tx, job.ty);
        TileReader readers[5];
        TileWriter writers[5];
        const T* s[5] = {};
        T* d[5] = {};
        for (size_t c = 0; c < N; ++c) {
            writers[c].SetChannel(out[c]);
            writers[c].MoveTo(t);
            d[c] = reinterpret_cast<T*>(writers[c].Data());
            if (inPlace) {
                s[c] = d[c];
            } else {
                readers[c].SetChannel(in[c]);
                readers[c].MoveTo(t);
                s[c] = reinterpret_cast<const T*>(readers[c].Data());
            }
            if (!s[c] || !d[c])
                return;
        }
        for (int y = job.part.y1; y < job.part.y2; ++y) {
            NoiseRandom rng;
            if (p.dithering)
                rng.state = SkipDraws(seeded.state, uint64_t(y - rect.y1) * width + uint64_t(job.part.x1 - rect.x1));
            if constexpr (laneType) {
                if (useLanes) {
                    const int i0 = (y & 63) * 64 + (job.part.x1 & 63);
                    const T* rs[5] = {};
                    T* rd[5] = {};
                    for (size_t c = 0; c < N; ++c) {
                        rs[c] = s[c] + i0;
                        rd[c] = d[c] + i0;
                    }
                    AdjustDetail::NoiseGradientRowAvx2(lanes, rs, rd, job.part.Width(), rng.state);
                    continue;
                }
            }
            mapping.Row<T>(s, d, y, job.part.x1, job.part.x2, rng);
        }
    });
}

} // namespace

void BuildNoiseGradient(int n, int32_t seed, float r, const float* mins, const float* maxs, int channels,
                        bool useTransparency, std::vector<float>& colours, std::vector<float>& alphas)
{
    alphas.assign(size_t(n), 1.0f);
    colours.assign(size_t(n) * size_t(channels), 0.0f);
    const int m = n <= 100 ? n : 100;
    const float d = 1.0f / (float(n / m) * 500.0f);
    const float f = 10.0f - 9.0f * std::sqrt(std::max(0.0f, r));
    PerlinNoise noise;
    noise.Seed(seed);
    noise.octaves = 7;
    noise.persistence = f;
    noise.lacunarity = 4.2f;
    std::vector<float> v(static_cast<size_t>(n));
    for (int c = 0; c <= channels; ++c) {
        if (c == channels && !useTransparency)
            break;
        const float z = 1007.0f * float(c + 1) + 0.5f;
        for (int k = 0; k < n; ++k)
            v[size_t(k)] = (noise.Fractal(float(k) * d, 0.0f, z) + 1.0f) * 0.5f;
        NormalizeToRange(v, 0.0f, 1.0f);
        for (int k = 0; k < n; ++k) {
            if (c == channels)
                alphas[size_t(k)] = Clamp01(v[size_t(k)]);
            else
                colours[size_t(k) * size_t(channels) + size_t(c)] =
                    Clamp01(mins[c] + (maxs[c] - mins[c]) * v[size_t(k)]);
        }
    }
}

void ProcessGradientMapSolid(const PixelPlane& src, PixelPlane& dst, const RectList& rects,
                             GradientMapSolidParams params, ProgressData* progress)
{
    const Rect rect = rects.BoundingRect();
    if (rect.IsEmpty())
        return;
    const int model = ColourModelOfMask(src.GetChannelMask() & kColorChannelsMask);
    if (model == 5 || model == 0)
        return; // indexed planes pass unchanged
    DispatchSampleType(src.GetCommonType(), [&](auto tag) {
        SolidPlane<typename decltype(tag)::type>(src, dst, rect, model, params, progress);
        return 0;
    });
}

void ProcessGradientMapNoise(const PixelPlane& src, PixelPlane& dst, const RectList& rects,
                             const GradientMapNoiseParams& params, ProgressData* progress)
{
    const Rect rect = rects.BoundingRect();
    if (rect.IsEmpty())
        return;
    const int model = ColourModelOfMask(src.GetChannelMask() & kColorChannelsMask);
    if (model == 5 || model == 0)
        return;
    DispatchSampleType(src.GetCommonType(), [&](auto tag) {
        NoisePlane<typename decltype(tag)::type>(src, dst, rect, model, params, progress);
        return 0;
    });
}

// ---- settings --------------------------------------------------------------

void WriteGradientMapPoints(SettingsGroupRW& group, const std::vector<GradientData::Point>& pts)
{
    SettingsArrayRW a(group, QStringLiteral("gradientsPoints"), int(pts.size()));
    for (size_t i = 0; i < pts.size(); ++i) {
        a.setArrayIndex(int(i));
        a.setValue(QStringLiteral("color"), SettingsGroupRO::WriteColor(pts[i].color.ToQColor()));
        a.setValue(QStringLiteral("opacity"), pts[i].opacity);
        a.setValue(QStringLiteral("position"), pts[i].position);
        a.setValue(QStringLiteral("colorEnabled"), pts[i].colorEnabled);
        a.setValue(QStringLiteral("opacityEnabled"), pts[i].opacityEnabled);
    }
}

void ReadGradientMapPoints(const SettingsGroupRO& group, std::vector<GradientData::Point>& pts)
{
    pts.clear();
    SettingsArrayRO a(group, QStringLiteral("gradientsPoints"));
    for (int i = 0; i < a.size(); ++i) {
        a.setArrayIndex(i);
        GradientData::Point pt;
        const QString text = a.value(QStringLiteral("color"), QString()).toString();
        pt.color = ColorExchange::FromQColor(text.isEmpty() ? QColor(Qt::black) : SettingsGroupRO::ReadColor(text));
        pt.opacity = a.value(QStringLiteral("opacity"), 0).toInt();
        pt.position = a.value(QStringLiteral("position"), 0.0f).toFloat();
        pt.colorEnabled = a.value(QStringLiteral("colorEnabled"), false).toBool();
        pt.opacityEnabled = a.value(QStringLiteral("opacityEnabled"), false).toBool();
        pts.push_back(pt);
    }
}

bool SameGradientMapPoints(const GradientData& a, const GradientData& b)
{
    if (a.points.size() != b.points.size())
        return false;
    for (size_t i = 0; i < a.points.size(); ++i) {
        const auto &p = a.points[i], &q = b.points[i];
        if (!(std::fabs(p.position - q.position) <= 1e-6f) || p.colorEnabled != q.colorEnabled ||
            p.opacityEnabled != q.opacityEnabled || p.opacity != q.opacity || !p.color.IsEqual(q.color))
            return false;
    }
    return true;
}

bool GradientMapSolidParams::Equals(const GradientMapSolidParams& o) const
{
    return smoothness == o.smoothness && useAlpha == o.useAlpha && gradient.smooth == o.gradient.smooth &&
           SameGradientMapPoints(gradient, o.gradient);
}

bool GradientMapNoiseParams::Equals(const GradientMapNoiseParams& o) const
{
    for (int c = 0; c < 3; ++c)
        if (!(min[c] == o.min[c]) || !(max[c] == o.max[c]))
            return false;
    return colorModel == o.colorModel && seed == o.seed && roughness == o.roughness &&
           useTransparency == o.useTransparency && dithering == o.dithering;
}

void GradientMapNoiseParams::Read(const SettingsGroupRO& g)
{
    const GradientMapNoiseParams d;
    colorModel = g.value(QStringLiteral("ColorModelType"), d.colorModel).toUInt();
    seed = g.value(QStringLiteral("Seed"), d.seed).toInt();
    for (int c = 0; c < 3; ++c) {
        min[c] = g.value(QStringLiteral("Channel%1Min").arg(c + 1), d.min[c]).toFloat();
        max[c] = g.value(QStringLiteral("Channel%1Max").arg(c + 1), d.max[c]).toFloat();
    }
    roughness = g.value(QStringLiteral("Roughness"), d.roughness).toFloat();
    useTransparency = g.value(QStringLiteral("UseTransparency"), d.useTransparency).toBool();
    dithering = g.value(QStringLiteral("Dithering"), d.dithering).toBool();
}

void Adjustment_GradientMapSolid::SaveParams(SettingsGroupRW& group) const
{
    {
        SettingsGroupRW g(group, QStringLiteral("GradientMapSolid"));
        g.setValue(QStringLiteral("UseAlpha"), params.useAlpha);
        g.setValue(QStringLiteral("Smoothness"), params.smoothness);
        g.setValue(QStringLiteral("GradientSmooth"), params.gradient.smooth);
    }
    WriteGradientMapPoints(group, params.gradient.points);
}

void Adjustment_GradientMapSolid::LoadParams(const SettingsGroupRO& group)
{
    const SettingsGroupRO g(group, QStringLiteral("GradientMapSolid"));
    params.useAlpha = g.value(QStringLiteral("UseAlpha"), false).toBool();
    params.smoothness = g.value(QStringLiteral("Smoothness"), 100.0f).toFloat();
    params.gradient.smooth = g.value(QStringLiteral("GradientSmooth"), 100).toInt();
    ReadGradientMapPoints(group, params.gradient.points);
}

bool Adjustment_GradientMapSolid::IsEqual(const Adjustment& other) const
{
    return params.Equals(static_cast<const Adjustment_GradientMapSolid&>(other).params);
}

void Adjustment_GradientMapSolid::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                          ProgressData* progress, BlendPool&) const
{
    ProcessGradientMapSolid(src, dst, region.ColorRects(), params, progress);
}

void Adjustment_GradientMapNoise::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("GradientMapNoise"));
    for (int c = 0; c < 3; ++c) {
        g.setValue(QStringLiteral("Channel%1Max").arg(c + 1), params.max[c]);
        g.setValue(QStringLiteral("Channel%1Min").arg(c + 1), params.min[c]);
    }
    g.setValue(QStringLiteral("ColorModelType"), params.colorModel);
    g.setValue(QStringLiteral("Roughness"), params.roughness);
    g.setValue(QStringLiteral("Seed"), params.seed);
    g.setValue(QStringLiteral("UseTransparency"), params.useTransparency);
    g.setValue(QStringLiteral("Dithering"), params.dithering);
}

void Adjustment_GradientMapNoise::LoadParams(const SettingsGroupRO& group)
{
    params.Read(SettingsGroupRO(group, QStringLiteral("GradientMapNoise")));
}

bool Adjustment_GradientMapNoise::IsEqual(const Adjustment& other) const
{
    return params.Equals(static_cast<const Adjustment_GradientMapNoise&>(other).params);
}

void Adjustment_GradientMapNoise::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                          ProgressData* progress, BlendPool&) const
{
    ProcessGradientMapNoise(src, dst, region.ColorRects(), params, progress);
}

} // namespace Zorpa::Document
