// Page curl model and renderer; see PageCurlGeometry.h for the model.
#include "effects/group1/PageCurlGeometry.h"

#include "core/MathHelpers.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <atomic>
#include <vector>

namespace Zorpa::Effects {

namespace {

using DataStorage::PixelFormat;
using Rect = Detail::RectT<int>;

// Halves away from zero, in single precision.
inline float RoundAway(float v) { return v < 0.f ? -std::floor(-v + 0.5f) : std::floor(v + 0.5f); }

// Declared without a body, so a sample type with no specialisation below fails to compile instead
// of being converted by some default rule.
template <typename T>
struct Sample;

template <>
struct Sample<uint8_t>
{
    static constexpr float kFull = 255.f;
    static constexpr int kFullInt = 255;
    using Sum = int32_t;
    static float ToF(uint8_t v) { return float(v) * (1.f / 255.f); }
    // Rounded as the model says (+0.5 and truncate; -0.5 below zero), then
    // kept in range: shading never leaves it, but a stored byte must not wrap.
    static uint8_t FromF(float f)
    {
        // 0.5 gives 127.5, which becomes 128 after the added half. The clamp comes after rounding,
        // so 1.2 (306) is stored as 255 and -0.1 (-25.5, rounded to -26) as 0.
        const float s = f * 255.f;
        const int i = int(s < 0.f ? s - 0.5f : s + 0.5f);
        return uint8_t(std::clamp(i, 0, 255));
    }
};

// Sum must be 64-bit here: one colour times alpha product in SupersampleRoll can reach 65535 *
// 65535 = 4294836225, past int32_t. For bytes the largest value there is 81 * 255 * 255 = 5267025,
// so 32 bits do.
template <>
struct Sample<uint16_t>
{
    static constexpr float kFull = 65535.f;
    static constexpr int kFullInt = 65535;
    using Sum = int64_t;
    static float ToF(uint16_t v) { return float(v) * (1.f / 65535.f); }
    static uint16_t FromF(float f)
    {
        const float s = f * 65535.f;
        const int i = int(s < 0.f ? s - 0.5f : s + 0.5f);
        return uint16_t(std::clamp(i, 0, 65535));
    }
};

template <>
struct Sample<float>
{
    static constexpr float kFull = 1.f;
    using Sum = float;
    // Floats pass through both ways without rounding or clamping, so values outside 0..1 survive
    // until some caller clamps them.
    static float ToF(float v) { return v; }
    static float FromF(float f) { return f; }
};

// Integer types count "a rounded is not 0"; floats a > 0.
template <typename T>
inline bool AlphaVisible(float a)
{
    // The test follows what would be stored: for bytes an alpha of 0.0019 rounds to 0 and is not
    // visible, while 0.002 rounds to 1 and is.
    if constexpr (std::is_same_v<T, float>)
        return a > 0.f;
    else
        return Sample<T>::FromF(a) != 0;
}

// kC > 0: the pixel has kC channels, alpha last (any other layout passes 0
// and its own channels and alpha position).
template <typename T, int kC = 0>
void CompositeOverT(T* d, const T* s, int alphaPos, int channels)
{
    // The template argument overrides both parameters, which turns the position and the loop bound
    // into constants for the compiler.
    if constexpr (kC > 0) {
        alphaPos = kC - 1;
        channels = kC;
    }
    const float a = Sample<T>::ToF(s[alphaPos]);
    // Both alphas are taken as floats before the combined one is stored over d's, because the
    // colour formula below still needs the old value.
    const float b = Sample<T>::ToF(d[alphaPos]);
    const float c = a + b - a * b;
    d[alphaPos] = Sample<T>::FromF(c);
    // Both pixels are fully transparent: the colours stay as they were, and the division by c
    // below is avoided.
    if (c == 0.f)
        return;
#pragma GCC unroll 4
    for (int k = 0; k < channels; ++k) {
        if (k == alphaPos)
            continue;
        const float dv = Sample<T>::ToF(d[k]);
        const float sv = Sample<T>::ToF(s[k]);
        // Colours are stored unmultiplied, so each is weighted by its share of the result and
        // divided by the combined alpha. With b = 1 and a = 0.5, c is 1 and the result is half of
        // each; with b = 0 it is the source colour alone.
        d[k] = Sample<T>::FromF((dv * b * (1.f - a) + sv * a) / c);
    }
}

// Source tiles in the working format, the last few a thread has read: the
// source's own samples interleaved (the working format has their type), so
// a pixel of a cached tile is what a 2 x 2 read of the source gives it.
// The least recently used of eight entries makes room, so the up to four
// tiles of one 2 x 2 block stay while its pixels are used.
struct SourceTileCache
{
    static constexpr int kEntries = 8;
    // The source pointer and key together say whose tiles these are. The key differs for each
    // geometry set up, so a new source that happens to get an old one's address does not meet its
    // tiles.
    const DataStorage::DataPyramid* source = nullptr;
    uint64_t key = 0;
    // Tile number held by each entry, row by row over the image; -1 marks an entry with nothing
    // usable.
    int tile[kEntries] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // Pixels per row of the stored tile. Tiles at the right border are cut to the image and their
    // rows are packed, so this can be less than 64.
    int width[kEntries] = {};
    // Clock value of each entry's latest read; the smallest is replaced first.
    uint64_t used[kEntries] = {};
    std::vector<uint8_t> data[kEntries];
    uint64_t clock = 0;
    // Entry of the latest read. It is tried first by the next lookup, and FindNeighbours uses it
    // to learn the row length of the tile it was just given.
    int last = 0;
};
thread_local SourceTileCache t_sourceTiles;
// Counted up before use in SetupCurlGeometry, so the first key handed out is 1 and differs from
// the 0 a new cache starts with. Atomic because the setups may run on several threads.
std::atomic<uint64_t> g_curlCacheKeys{0};

// Returns a pointer into the calling thread's cache, good until that entry is refilled or the
// thread turns to another geometry. The pixel must lie inside the image. With W = 130 there are 3
// tiles a row; pixel (129, 70) is in tile 1 * 3 + 2 = 5, which is 2 pixels wide, at offset 6 * 2 +
// 1 = 13 pixels.
const uint8_t* CachedSourcePixel(const CurlGeometry& g, int x, int y)
{
    SourceTileCache& c = t_sourceTiles;
    if (c.source != g.source || c.key != g.cacheKey) {
        c.source = g.source;
        c.key = g.cacheKey;
        // Marking the entries empty is enough: their buffers are kept for reuse, and the old clock
        // values still give a valid order of replacement.
        std::fill(std::begin(c.tile), std::end(c.tile), -1);
    }
    const int tilesX = (g.W + 63) / 64;
    const int tx = x / 64, ty = y / 64;
    const int id = ty * tilesX + tx;
    int e = c.last;
    if (c.tile[e] != id) {
        e = -1;
        int oldest = 0;
        // One scan looks for the tile and for the oldest entry. If it stops early, oldest may be
        // incomplete, but it is used just after a full scan without a hit.
        for (int i = 0; i < SourceTileCache::kEntries; ++i) {
            if (c.tile[i] == id) {
                e = i;
                break;
            }
            if (c.used[i] < c.used[oldest])
                oldest = i;
        }
        if (e < 0) {
            e = oldest;
            const Rect r = Rect(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64).Intersected(Rect(0, 0, g.W, g.H));
            // The buffer is sized for the clipped tile and zeroed, so whatever the read leaves
            // unwritten is transparent rather than data of the tile held before.
            c.data[e].assign(size_t(r.Width()) * size_t(r.Height()) * size_t(g.pixelSize), 0);
            g.source->GetData(r, c.data[e].data(), r.Width() * g.pixelSize, g.format);
            c.tile[e] = id;
            c.width[e] = r.Width();
        }
        c.last = e;
    }
    c.used[e] = ++c.clock;
    return c.data[e].data() + (size_t(y - ty * 64) * size_t(c.width[e]) + size_t(x - tx * 64)) * size_t(g.pixelSize);
}

// The four bilinear neighbours of source point (Gx, Gy): their pixels (null
// outside the image) and weights. Without a whole-image buffer the 2 x 2
// block is read from the pyramid into scratch (outside pixels stay zero;
// a source without alpha reads as opaque).
struct Neighbours
{
    // These can point into scratch below or into the thread's tile cache. A copied Neighbours
    // would therefore still refer to the first one's scratch, and the pointers should not be kept
    // past the next lookup.
    const uint8_t* px[4];
    float w[4];
    alignas(16) uint8_t scratch[4 * 64];
};

inline void FindNeighbours(const CurlGeometry& g, float Gx, float Gy, Neighbours& nb)
{
    // Pixel centres lie at half coordinates, so the half is taken off first. For Gx = 0.2, fx is
    // -0.3, gx is -1 and the weights are 0.3 for the column outside and 0.7 for column 0. The
    // share of outside pixels is lost from the alpha, which softens the page's border.
    const float fx = Gx - 0.5f;
    const float fy = Gy - 0.5f;
    // Truncation equals floor from 0 up. Below 0 the callers' points reach -0.5 at the lowest,
    // since sourceOf accepts nothing under 0, so -1 is the floor there.
    const int gx = fx < 0.f ? -1 : int(fx);
    const int gy = fy < 0.f ? -1 : int(fy);
    const float wx0 = float(gx + 1) - fx;
    const float wy0 = float(gy + 1) - fy;
    const float wx1 = 1.f - wx0;
    const float wy1 = 1.f - wy0;
    nb.w[0] = wx0 * wy0;
    nb.w[1] = wx1 * wy0;
    nb.w[2] = wx0 * wy1;
    nb.w[3] = wx1 * wy1;
    const int xs[4] = {gx, gx + 1, gx, gx + 1};
    const int ys[4] = {gy, gy, gy + 1, gy + 1};
    if (g.image) {
        for (int i = 0; i < 4; ++i) {
            const bool in = xs[i] >= 0 && ys[i] >= 0 && xs[i] < g.W && ys[i] < g.H;
            nb.px[i] = in ? g.image + (size_t(ys[i]) * size_t(g.W) + size_t(xs[i])) * size_t(g.pixelSize) : nullptr;
        }
        return;
    }
    // The last column or row of a tile is left out: at gx = 63 the right neighbour, 64, belongs to
    // the next tile and is not beside it in memory.
    if (g.cacheTiles && g.source) {
        // A block inside one source tile (the common case) takes the tile
        // once: its four pixels are neighbours in the tile's rows.
        if (gx >= 0 && gy >= 0 && gx + 1 < g.W && gy + 1 < g.H && (gx & 63) != 63 && (gy & 63) != 63) {
            const uint8_t* p = CachedSourcePixel(g, gx, gy);
            const size_t ps = size_t(g.pixelSize);
            // Has to follow the lookup above, which sets last to the entry that holds p.
            const size_t row = size_t(t_sourceTiles.width[t_sourceTiles.last]) * ps;
            nb.px[0] = p;
            nb.px[1] = p + ps;
            nb.px[2] = p + row;
            nb.px[3] = p + row + ps;
            return;
        }
        // The four pixels may come from four tiles. Each lookup makes its entry the newest, so
        // with eight entries a later miss cannot evict a tile an earlier pointer refers to.
        for (int i = 0; i < 4; ++i) {
            const bool in = xs[i] >= 0 && ys[i] >= 0 && xs[i] < g.W && ys[i] < g.H;
            nb.px[i] = in ? CachedSourcePixel(g, xs[i], ys[i]) : nullptr;
        }
        return;
    }
    std::memset(nb.scratch, 0, size_t(4 * g.pixelSize));
    if (g.source)
        g.source->GetData(Rect(gx, gy, gx + 2, gy + 2), nb.scratch, 2 * g.pixelSize, g.format);
    for (int i = 0; i < 4; ++i) {
        const bool in = xs[i] >= 0 && ys[i] >= 0 && xs[i] < g.W && ys[i] < g.H;
        nb.px[i] = in ? nb.scratch + size_t(i) * size_t(g.pixelSize) : nullptr;
    }
}

// kCylinder is g.IsCylinder(): an instance per roll kind, so a cylinder's
// samples carry none of the cone's branches and its source mapping is inline.
// kC > 0 is a pixel of kC channels with alpha last (the channel loops then
// unroll with their sums in registers); 0 reads the layout from g.
template <typename T, bool kCylinder, int kC>
void EvaluateRoll(float x, float y, T* front, T* back, uint8_t& code, const CurlGeometry& g)
{
    const int C = kC > 0 ? kC : g.channels;
    const int ap = kC > 0 ? kC - 1 : g.alphaPos;
    // 1. Signed distance from the fold line; K > 0 is the lifted side.
    // The two products are kept: the source mapping of a cylinder's turns
    // takes them again (byte stores below may alias g, so its fields would
    // be read anew).
    const float xCos = (x - g.cx) * g.cosL;
    // Fields of g are read into locals here for the same aliasing reason.
    const float ySin = (y - g.cy) * g.sinL;
    const float foldN = g.N;
    const float K = xCos - ySin - foldN;
    // 2. Foot point on the fold line and its distance from the apex. A
    // degenerate segment has no direction: the foot is the sample itself
    // (only a cylinder is drawn then, which does not use it).
    const float dxs = g.x2 - g.x1;
    const float dys = g.y2 - g.y1;
    const float len2 = g.len * g.len;
    // t is the position of the foot along the fold segment, 0 at (x1, y1) and 1 at (x2, y2);
    // outside that range the foot lies on the line's extension. Step 6 compares it with the apex
    // position X in the same units.
    const float t = len2 > 0.f ? ((x - g.x1) * dxs + (y - g.y1) * dys) / len2 : 0.f;
    const float Fx = g.x1 + dxs * t;
    const float Fy = g.y1 + dys * t;
    constexpr bool cylinder = kCylinder;
    // For a cylinder the apex is infinitely far: u is infinite, A / u is 0, and the half-turn
    // limits in both passes never reject a turn.
    const float u = cylinder ? FLT_MAX * 2.f : std::sqrt((Fx - g.ax) * (Fx - g.ax) + (Fy - g.ay) * (Fy - g.ay));
    // 3. Roll radius here.
    const float v = cylinder ? g.R : g.Y * u / std::sqrt(1.f - g.Y * g.Y);
    // 4. Lifted side: the page is gone (colour kept, alpha 0).
    if (K > 0.f) {
        // Set before the reach tests, so a sample on the lifted side that the roll does not cover
        // returns with this code and an empty front. Where the roll does cover it, the passes
        // below draw over the emptied pixel and replace the code.
        code = kCurlRemoved;
        front[ap] = T(0);
    }
    // 5. Out of the roll's reach.
    if (!(std::fabs(K) < v))
        return;
    // 6. Beyond the apex of the cone.
    if ((t < g.X && g.X <= 0.f) || (t > g.X && g.X >= 1.f))
        return;
    // 7. Shade: 1 over the fold line, 1 - g at the silhouette.
    const float s = 1.f - K * K * g.g / (v * v);
    // 8. Arc length of the first turn and the radius of this sample's turns.
    float w;
    float H0;
    if constexpr (kCylinder) {
        w = g.R;
        // The reach test ensures |K| < R, so asin has a valid argument. With R = 100 and K = 50
        // the arc is 100 * asin(0.5) = 52.36; the range is a quarter turn either side of the fold
        // line.
        H0 = w * std::asin(K / w);
    } else {
        const float Yu = g.Y * u;
        // The smaller root of a quadratic. The reach test also keeps the square root real: |K| < v
        // means (1 - Y * Y) * K * K < Yu * Yu.
        const float q = Yu - std::sqrt(Yu * Yu - (1.f - g.Y * g.Y) * K * K);
        w = (g.Y * q + u) * g.Y / std::sqrt(1.f + g.Y * g.Y);
        const float c = std::sqrt(q * q * (1.f + g.Y * g.Y) + K * K);
        const float sigma = K >= 0.f ? 1.f : -1.f;
        // Arc length from a chord c of a circle with radius w, 2 * w * asin(c / (2 * w)), given
        // the sign of K.
        H0 = 2.f * sigma * w * std::asin(c / (2.f * w));
    }
    const double turn = 2.0 * kPi * double(w);
    const float piw = float(kPi) * w;
    // Which way the page turns about the apex. SetupCurlGeometry mirrors E to 100 - P for L >=
    // 180, so both halves of this test amount to the rounded obliquity P being above 50.
    const bool rot1 = (g.E > 50 && g.L < 180) || (g.E < 50 && g.L >= 180);

    // 9. The page point that arc length A carries to this sample.
    auto sourceOf = [&](float A, float& Gx, float& Gy) {
        if constexpr (kCylinder) {
            // D equals A - K, so moving along the fold's normal puts the source point at signed
            // distance A: the arc laid out flat. With L = 0, K = 50 and A = 52.36 the source is
            // 2.36 pixels to the right of the sample.
            const float D = ySin + A + foldN - xCos;
            Gx = x + g.cosL * D;
            Gy = y - g.sinL * D;
        } else {
            // On a cone the page turns about the apex: an arc of length A at distance u is an
            // angle of A / u, and the foot point is rotated by it.
            const float phi = A / u;
            const float cp = std::cos(phi);
            const float sp = std::sin(phi);
            if (rot1) {
                Gx = g.ax + (Fx - g.ax) * cp - (Fy - g.ay) * sp;
                Gy = g.ay + (Fy - g.ay) * cp + (Fx - g.ax) * sp;
            } else {
                Gx = g.ax + (Fx - g.ax) * cp + (Fy - g.ay) * sp;
                Gy = g.ay + (Fy - g.ay) * cp - (Fx - g.ax) * sp;
            }
        }
        // The far borders count as inside, since a point on them still has neighbours within the
        // image; FindNeighbours drops the others.
        return Gx >= 0.f && Gy >= 0.f && Gx <= float(g.W) && Gy <= float(g.H);
    };

    const T* sideP = reinterpret_cast<const T*>(g.side);
    const T* blackP = reinterpret_cast<const T*>(g.black);
    Neighbours nb;
    float acc[DataStorage::PixelFormat::kMaxChannels];
    T pix[DataStorage::PixelFormat::kMaxChannels];

    // 11. Front pass: lower halves of the turns.
    int k = 10;
    // k is where the back pass will begin. If turn n finds no page, the back pass starts at n + 1;
    // if the loop never breaks it starts at 10, giving a highest code of 16 * 10 + 4 = 164, which
    // fits a byte.
    for (int n = 0; n < 10; ++n) {
        const float A = float(double(H0) + double(n) * turn);
        // On the flat side K is negative and so is turn 0's arc. That turn is skipped, not ended,
        // because the page may come round again in turn 1.
        if (A < 0.f || A / u > float(kPi))
            continue;
        float Gx, Gy;
        const bool inWindow = A >= float(2 * n - 0.5) * piw && A <= float(2 * n + 0.5) * piw;
        // Gx and Gy are set by sourceOf, so it must run before they are used. Running off the page
        // ends the pass, unlike the skips around it.
        if (!inWindow || !sourceOf(A, Gx, Gy)) {
            k = n + 1;
            break;
        }
        FindNeighbours(g, Gx, Gy, nb);
        float Q = 0.f;
#pragma GCC unroll 4
        for (int c = 0; c < C; ++c)
            acc[c] = 0.f;
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            if (!nb.px[i])
                continue;
            const T* p = reinterpret_cast<const T*>(nb.px[i]);
            // Colours are summed weighted by alpha, so transparent or missing neighbours do not
            // tint the result. Q ends as the interpolated alpha.
            const float wa = nb.w[i] * Sample<T>::ToF(p[ap]);
            Q += wa;
#pragma GCC unroll 4
            for (int c = 0; c < C; ++c)
                if (c != ap)
                    acc[c] += wa * Sample<T>::ToF(p[c]);
        }
        // Nothing but transparent pixels here; skipping also prevents the division by Q below from
        // being 0 / 0.
        if (!(Q > 0.f))
            continue;
        // The low four bits tell the side (3 front, 4 back) and the high ones the turn: turn 2's
        // front is 35. SecondPassT compares whole codes, so a change of turn counts as an edge
        // too.
        code = uint8_t(16 * n + 3);
        // Each further turn is 5 % darker: the factor is 1 for turn 0 and 0.55 for turn 9, before
        // the shading s.
        const float lambda = (1.f - 0.05f * float(n)) * s;
#pragma GCC unroll 4
        for (int c = 0; c < C; ++c) {
            if (c == ap)
                continue;
            pix[c] = Sample<T>::FromF(acc[c] * lambda / Q + (1.f - lambda) * Sample<T>::ToF(blackP[c]));
        }
        pix[ap] = Sample<T>::FromF(Q);
        // Turn 0 is the page itself lifted here, so it replaces the flat page or the emptied pixel
        // in front. Later turns are laid over what is there.
        if (n == 0) {
#pragma GCC unroll 4
            for (int c = 0; c < C; ++c)
                front[c] = pix[c];
        } else {
            CompositeOverT<T, kC>(front, pix, ap, C);
        }
    }

    // 12. Back pass: upper halves, innermost turn first.
    for (int n = k; n >= 0; --n) {
        // The upper half mirrors the lower one: with w = 100 and K = 50 on a cylinder, turn 0 has
        // 314.16 - 52.36 = 261.8, inside its window of 157.08 to 471.24.
        const float A = float(double(piw) - double(H0) + double(n) * turn);
        if (A / u > float(kPi))
            continue;
        if (A < float(2 * n + 0.5) * piw || A > float(2 * n + 1.5) * piw)
            continue;
        float Gx, Gy;
        if (!sourceOf(A, Gx, Gy))
            continue;
        FindNeighbours(g, Gx, Gy, nb);
        float a = 0.f;
#pragma GCC unroll 4
        // The source gives just the alpha; the colour of the page's back is the side pixel, shaded
        // below.
        for (int i = 0; i < 4; ++i)
            if (nb.px[i])
                a += nb.w[i] * Sample<T>::ToF(reinterpret_cast<const T*>(nb.px[i])[ap]);
        if (!AlphaVisible<T>(a))
            continue;
        // Replaces any front code. As the loop counts down, the lowest visible turn sets the final
        // one, and its low bits tell the caller to lay back over front.
        code = uint8_t(16 * n + 4);
        const float r = std::fabs(K) / v;
        // Translucent pages look denser towards the silhouette: with a = 0.5, r = 0.5 gives 0.5625
        // and r near 1 gives nearly 1.
        const float b = std::clamp((r * r * r + 1.f) * a, 0.f, 1.f);
        const float mu = std::clamp((1.f - 0.05f * float(n)) * s, 0.f, 1.f);
#pragma GCC unroll 4
        for (int c = 0; c < C; ++c) {
            if (c == ap)
                continue;
            pix[c] = Sample<T>::FromF(Sample<T>::ToF(sideP[c]) * mu + Sample<T>::ToF(blackP[c]) * (1.f - mu));
        }
        pix[ap] = Sample<T>::FromF(b);
        // Turns are collected in back from the inside out, so turn 0 ends on top. Front is not
        // touched: the callers join the two.
        CompositeOverT<T, kC>(back, pix, ap, C);
    }
}

// Colour and alpha, alpha last: the layout of most working formats.
inline bool FourChannelsAlphaLast(const CurlGeometry& g) { return g.channels == 4 && g.alphaPos == 3; }

template <typename T>
inline void EvaluateT(float x, float y, T* front, T* back, uint8_t& code, const CurlGeometry& g)
{
    const bool four = FourChannelsAlphaLast(g);
    if (g.IsCylinder())
        four ? EvaluateRoll<T, true, 4>(x, y, front, back, code, g)
             : EvaluateRoll<T, true, 0>(x, y, front, back, code, g);
    else
        four ? EvaluateRoll<T, false, 4>(x, y, front, back, code, g)
             : EvaluateRoll<T, false, 0>(x, y, front, back, code, g);
}

// Averages 81 samples of the pixel, each evaluated from a fresh copy of the source pixel with an
// empty back, as if it were a pixel of its own. out is written after the last sample.
template <typename T, bool kCylinder, int kC>
void SupersampleRoll(int column, int row, T* out, const T* srcPixel, const CurlGeometry& g)
{
    using Sum = typename Sample<T>::Sum;
    const int C = kC > 0 ? kC : g.channels;
    const int ap = kC > 0 ? kC - 1 : g.alphaPos;
    const size_t ps = kC > 0 ? size_t(kC) * sizeof(T) : size_t(g.pixelSize);
    Sum SA = 0;
    Sum sums[DataStorage::PixelFormat::kMaxChannels] = {};
    T front[DataStorage::PixelFormat::kMaxChannels];
    T back[DataStorage::PixelFormat::kMaxChannels];
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            std::memcpy(front, srcPixel, ps);
            std::fill(back, back + C, T(0));
            uint8_t code = kCurlUntouched;
            // The offsets run from 0.056 to 0.944 in steps of a ninth, and c = 4 falls exactly on
            // the pixel's centre.
            const float x = float(column) + (float(c) + 0.5f) / 9.f;
            const float y = float(row) + (float(r) + 0.5f) / 9.f;
            EvaluateRoll<T, kCylinder, kC>(x, y, front, back, code, g);
            if ((code & 15) == 4)
                CompositeOverT<T, kC>(front, back, ap, C);
            const Sum a = Sum(front[ap]);
            SA += a;
#pragma GCC unroll 4
            for (int k = 0; k < C; ++k) {
                if (k == ap)
                    continue;
                // Colours are weighted by alpha, so samples where the page is gone add nothing.
                // Dividing integers at once keeps the running sums within 81 times full scale.
                if constexpr (std::is_same_v<T, float>)
                    sums[k] += front[k] * a;
                else
                    sums[k] += Sum(front[k]) * a / Sum(Sample<T>::kFullInt);
            }
        }
    }
    if constexpr (std::is_same_v<T, float>) {
        out[ap] = SA / 81.f;
        if (out[ap] > 0.f)
            for (int k = 0; k < C; ++k)
                if (k != ap)
                    out[k] = std::clamp(sums[k] / SA, 0.f, 1.f);
    } else {
        // The average is truncated. With 40 opaque byte samples of colour 200 and 41 empty ones,
        // SA is 10200 and alpha 125; the colour is 8000 * 255 / 10200 = 200, not darkened by the
        // empty samples. If alpha comes out as 0, out keeps its old colours.
        const Sum alpha = SA / 81;
        out[ap] = T(alpha);
        if (alpha != 0)
            for (int k = 0; k < C; ++k)
                if (k != ap)
                    out[k] = T(std::clamp<Sum>(sums[k] * Sum(Sample<T>::kFullInt) / SA, 0, Sum(Sample<T>::kFullInt)));
    }
}

template <typename T>
void SupersampleT(int column, int row, T* out, const T* srcPixel, const CurlGeometry& g)
{
    // The layout and the roll kind are chosen once a pixel here, not for each of the 81 samples.
    const bool four = FourChannelsAlphaLast(g);
    if (g.IsCylinder())
        four ? SupersampleRoll<T, true, 4>(column, row, out, srcPixel, g)
             : SupersampleRoll<T, true, 0>(column, row, out, srcPixel, g);
    else
        four ? SupersampleRoll<T, false, 4>(column, row, out, srcPixel, g)
             : SupersampleRoll<T, false, 0>(column, row, out, srcPixel, g);
}

// codes covers the whole image and is indexed by image position, while front and back hold just
// this tile, packed without gaps. Tiles that do not overlap therefore write separate parts of
// codes.
template <typename T>
bool FirstPassT(const CurlGeometry& g, const Rect& r, uint8_t* front, uint8_t* back, uint8_t* codes)
{
    const int rw = r.Width();
    const size_t ps = size_t(g.pixelSize);
    bool touched = false;
    for (int yy = r.y1; yy < r.y2; ++yy) {
        uint8_t* codeRow = codes + size_t(yy) * size_t(g.W);
        uint8_t* f = front + size_t(yy - r.y1) * size_t(rw) * ps;
        uint8_t* b = back + size_t(yy - r.y1) * size_t(rw) * ps;
        for (int xx = r.x1; xx < r.x2; ++xx) {
            const size_t o = size_t(xx - r.x1) * ps;
            uint8_t& code = codeRow[xx];
            // EvaluateRoll writes just where the curl changes something, so the buffers need their
            // starting values beforehand, as SupersampleRoll sets them: source pixels in front,
            // zeros in back, kCurlUntouched in the codes.
            EvaluateT<T>(float(xx) + 0.5f, float(yy) + 0.5f, reinterpret_cast<T*>(f + o), reinterpret_cast<T*>(b + o),
                         code, g);
            touched |= code != kCurlUntouched;
        }
    }
    return touched;
}

// Reads the codes up to one pixel outside the tile, so the first pass must be done for the
// adjoining tiles as well. It leaves the codes alone, so second passes do not disturb each other.
template <typename T>
bool SecondPassT(const CurlGeometry& g, const Rect& r, const uint8_t* src, uint8_t* front, const uint8_t* back,
                 const uint8_t* codes)
{
    const int rw = r.Width();
    const size_t ps = size_t(g.pixelSize);
    bool written = false;
    for (int yy = r.y1; yy < r.y2; ++yy) {
        // At the image border the 3 x 3 neighbourhood is cut, so the border itself does not count
        // as an edge.
        const int ya = std::max(yy - 1, 0);
        const int yb = std::min(yy + 1, g.H - 1);
        for (int xx = r.x1; xx < r.x2; ++xx) {
            const uint8_t c = codes[size_t(yy) * size_t(g.W) + size_t(xx)];
            const int xa = std::max(xx - 1, 0);
            const int xb = std::min(xx + 1, g.W - 1);
            bool edge = false;
            for (int ny = ya; ny <= yb && !edge; ++ny) {
                const uint8_t* row = codes + size_t(ny) * size_t(g.W);
                for (int nx = xa; nx <= xb; ++nx)
                    if (row[nx] != c) {
                        edge = true;
                        break;
                    }
            }
            const size_t o = (size_t(yy - r.y1) * size_t(rw) + size_t(xx - r.x1)) * ps;
            if (edge) {
                // Starts again from the source pixel, because front already has the first pass's
                // single sample drawn into it.
                SupersampleT<T>(xx, yy, reinterpret_cast<T*>(front + o), reinterpret_cast<const T*>(src + o), g);
                written = true;
            } else if ((c & 15) == 4) {
                CompositeOverT<T>(reinterpret_cast<T*>(front + o), reinterpret_cast<const T*>(back + o), g.alphaPos,
                                  g.channels);
                written = true;
            }
        }
    }
    return written;
}

} // namespace

// Fills everything that depends on size and parameters; the pixel layout comes from
// SetCurlPixelFormat. Returns false when no cone fits, with the apex then left unset.
bool SetupCurlGeometry(CurlGeometry& g, int W, int H, float radius, double slopeX, double slopeY, float obliquity,
                       float gradient)
{
    g.W = W;
    g.H = H;
    g.cacheKey = ++g_curlCacheKeys;
    // A whole number of pixels: 800 x 600 with radius 0.5 gives 600 * 0.5 * 0.25 = 75.
    g.R = RoundAway(float(std::min(W, H)) * radius * 0.25f);
    // lround: halves away from zero. Taking the remainder first keeps any
    // value a list may carry in range; it changes no whole-degree result.
    g.L = int(std::lround(std::isfinite(slopeX) ? std::fmod(slopeX, 360.0) : 0.0)) % 360;
    const float diag = std::sqrt(float(int64_t(W) * W + int64_t(H) * H));
    // Fold offset from the centre along its normal. At 800 x 600 the diagonal is 1000, so a slopeY
    // of 0.5 moves the fold by 250.
    g.N = float(double(diag) * slopeY * 0.5);
    const float pct = obliquity * 100.f;
    // Clamped before the conversion so that huge values still fit an int; a value that is not
    // finite becomes 50, the cylinder.
    const int P = std::isfinite(pct) ? int(RoundAway(std::clamp(pct, -1e6f, 1e6f))) : 50;
    g.E = g.L >= 180 ? 100 - P : P;
    g.g = gradient;
    g.cx = float(W) * 0.5f;
    g.cy = float(H) * 0.5f;
    const float angle = float(double(g.L) * kPi / 180.0);
    g.sinL = std::sin(angle);
    g.cosL = std::cos(angle);

    // -1 means not found yet. Crossings with the image have no negative coordinate, so comparing
    // with -0.5 tells the two apart.
    float x1 = -1.f, y1 = -1.f, x2 = -1.f, y2 = -1.f;
    const float fw = float(W), fh = float(H);
    // At whole quarter turns the fold is parallel to two borders, and the general case would
    // divide by a sine or cosine of about 0.
    if (g.L == 0 || g.L == 180) {
        const float x = g.L == 0 ? g.cx + g.N : g.cx - g.N;
        x1 = x, y1 = 0.f, x2 = x, y2 = fh;
    } else if (g.L == 90 || g.L == 270) {
        const float y = g.L == 90 ? g.cy - g.N : g.cy + g.N;
        x1 = 0.f, y1 = y, x2 = fw, y2 = y;
    } else {
        const float s = g.sinL, c = g.cosL;
        auto set1 = [&] { return x1 > -0.5f; };
        auto set2 = [&] { return x2 > -0.5f; };
        // Solves K = 0 for y at x = 0. The three crossings below do the same for the right, top
        // and bottom borders, and the first two different slots filled become the segment's ends.
        const float y0 = (s * g.cy - c * g.cx - g.N) / s;
        if (y0 >= 0.f && y0 <= fh)
            x1 = 0.f, y1 = y0;
        const float yW = (c * fw - c * g.cx + s * g.cy - g.N) / s;
        if (yW >= 0.f && yW <= fh) {
            if (set1())
                x2 = fw, y2 = yW;
            else
                x1 = fw, y1 = yW;
        }
        const float x0 = (c * g.cx - s * g.cy + g.N) / c;
        if (x0 >= 0.f && x0 <= fw) {
            // The order of these two tests matters: the other way round, one crossing would fill
            // the first end and then the second with the same point.
            if (set1() && !set2())
                x2 = x0, y2 = 0.f;
            if (!set1())
                x1 = x0, y1 = 0.f;
        }
        const float xH = (fh * s + c * g.cx - s * g.cy + g.N) / c;
        if (!set2() && xH >= 0.f && xH <= fw)
            x2 = xH, y2 = fh;
        // Ordered from left to right, so that t and X grow the same way whatever the angle.
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
    }
    g.x1 = x1, g.y1 = y1, g.x2 = x2, g.y2 = y2;
    g.len = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    // A fold line that misses the image (or touches it in one point) leaves
    // a point unset: no segment to place a cone along.
    g.degenerate = !(x1 > -0.5f) || !(x2 > -0.5f) || !(g.len > 0.f);
    // A length of 0 makes EvaluateRoll use t = 0, and E = 50 selects the cylinder, which needs no
    // segment.
    if (g.degenerate) {
        g.len = 0.f;
        g.E = 50;
    }

    if (g.E == 50) {
        // With X this large neither apex test in step 6 can hold for a cylinder.
        g.X = FLT_MAX;
        g.Y = 0.f;
        if (x1 == x2)
            g.ax = x1, g.ay = FLT_MAX;
        else if (y1 == y2)
            g.ax = FLT_MAX, g.ay = y1;
        else
            g.ax = FLT_MAX, g.ay = FLT_MAX;
        return true;
    }
    // Apex position in units of t: E = 75 gives 1.5, E = 25 gives -0.5, and the limits 100 and 0
    // give the segment's ends 1 and 0. Near 50 it moves far out (51 gives 25.5), so the cone
    // approaches a cylinder.
    g.X = 25.f / float(g.E - 50) + 0.5f;
    // Chosen so that Y * u is R at the middle of the segment. With R = 75, X = 1.5 and a length of
    // 600, Y is 0.125.
    g.Y = g.R / (std::fabs(g.X - 0.5f) * g.len);
    // From 1 up, sqrt(1 - Y * Y) in EvaluateRoll would be zero or not a number. The negated test
    // also turns away a Y that is not a number.
    if (!(g.Y < 1.f))
        return false;
    g.ax = x1 + (x2 - x1) * g.X;
    g.ay = y1 + (y2 - y1) * g.X;
    return true;
}

// All checks come before the first write, so a refused format leaves g as it was. Both pixels must
// already be in this format, as their bytes are copied unconverted.
bool SetCurlPixelFormat(CurlGeometry& g, const PixelFormat& format, const void* sidePixel, const void* blackPixel)
{
    const int type = format.CommonType();
    if (type != DataStorage::kChannelU8 && type != DataStorage::kChannelU16 && type != DataStorage::kChannelFloat)
        return false;
    if (format.Position(DataStorage::kChannelAlpha) < 0 || format.PixelSize() > int(sizeof(g.side)))
        return false;
    g.format = format;
    g.sampleType = type;
    g.channels = format.Count();
    g.pixelSize = format.PixelSize();
    g.alphaPos = format.Position(DataStorage::kChannelAlpha);
    std::memcpy(g.side, sidePixel, size_t(g.pixelSize));
    std::memcpy(g.black, blackPixel, size_t(g.pixelSize));
    return true;
}

// Needs a geometry that went through SetupCurlGeometry and SetCurlPixelFormat. Another sample type
// leaves the pixels and the code unchanged.
void EvaluateCurlSample(float x, float y, uint8_t* front, uint8_t* back, uint8_t& code, const CurlGeometry& g)
{
    switch (g.sampleType) {
    case DataStorage::kChannelU8: EvaluateT<uint8_t>(x, y, front, back, code, g); break;
    case DataStorage::kChannelU16:
        EvaluateT<uint16_t>(x, y, reinterpret_cast<uint16_t*>(front), reinterpret_cast<uint16_t*>(back), code, g);
        break;
    case DataStorage::kChannelFloat:
        EvaluateT<float>(x, y, reinterpret_cast<float*>(front), reinterpret_cast<float*>(back), code, g);
        break;
    default: break;
    }
}

void SupersampleCurlPixel(int column, int row, uint8_t* output, const uint8_t* sourcePixel, const CurlGeometry& g)
{
    switch (g.sampleType) {
    case DataStorage::kChannelU8: SupersampleT<uint8_t>(column, row, output, sourcePixel, g); break;
    case DataStorage::kChannelU16:
        SupersampleT<uint16_t>(column, row, reinterpret_cast<uint16_t*>(output),
                               reinterpret_cast<const uint16_t*>(sourcePixel), g);
        break;
    case DataStorage::kChannelFloat:
        SupersampleT<float>(column, row, reinterpret_cast<float*>(output), reinterpret_cast<const float*>(sourcePixel),
                            g);
        break;
    default: break;
    }
}

void CompositePixelOver(uint8_t* destination, const uint8_t* source, int alphaPos, int channels, int sampleType)
{
    switch (sampleType) {
    case DataStorage::kChannelU8: CompositeOverT<uint8_t>(destination, source, alphaPos, channels); break;
    case DataStorage::kChannelU16:
        CompositeOverT<uint16_t>(reinterpret_cast<uint16_t*>(destination), reinterpret_cast<const uint16_t*>(source),
                                 alphaPos, channels);
        break;
    case DataStorage::kChannelFloat:
        CompositeOverT<float>(reinterpret_cast<float*>(destination), reinterpret_cast<const float*>(source), alphaPos,
                              channels);
        break;
    default: break;
    }
}

// Lets a caller recognise tiles that the roll cannot reach without evaluating a pixel. Mixed is
// the answer whenever that is not certain.
CurlTileClass ClassifyCurlTile(const CurlGeometry& g, const Rect& r)
{
    // A cone's radius changes along the fold, so the fixed bound R used below holds for a cylinder
    // alone.
    if (!g.IsCylinder() || r.IsEmpty())
        return CurlTileClass::Mixed;
    // K is linear in x and y: its extremes over the pixel centres lie at the
    // corner pixels. The margin of one pixel covers single-precision
    // rounding of K at the pixels themselves.
    float lo = 0.f, hi = 0.f;
    const float xs[2] = {float(r.x1) + 0.5f, float(r.x2) - 0.5f};
    const float ys[2] = {float(r.y1) + 0.5f, float(r.y2) - 0.5f};
    for (int i = 0; i < 4; ++i) {
        const float K = (xs[i & 1] - g.cx) * g.cosL - (ys[i >> 1] - g.cy) * g.sinL - g.N;
        lo = i ? std::min(lo, K) : K;
        hi = i ? std::max(hi, K) : K;
    }
    // A value that is not a number fails to equal itself; such a tile is evaluated pixel by pixel.
    if (!(lo == lo) || !(hi == hi))
        return CurlTileClass::Mixed;
    // With R = 75, a highest K of -76.5 is Untouched but -75.5 is still Mixed. The margin also
    // covers the supersamples, whose K differs from the centre's by at most 0.63.
    if (hi < -(g.R + 1.f))
        return CurlTileClass::Untouched;
    if (lo > g.R + 1.f)
        return CurlTileClass::Removed;
    return CurlTileClass::Mixed;
}

bool CurlFirstPassTile(const CurlGeometry& g, const Rect& r, uint8_t* front, uint8_t* back, uint8_t* codes)
{
    switch (g.sampleType) {
    case DataStorage::kChannelU8: return FirstPassT<uint8_t>(g, r, front, back, codes);
    case DataStorage::kChannelU16: return FirstPassT<uint16_t>(g, r, front, back, codes);
    case DataStorage::kChannelFloat: return FirstPassT<float>(g, r, front, back, codes);
    default: return false;
    }
}

// Returns whether any pixel of front was written, so false means front is still as the first pass
// left it.
bool CurlSecondPassTile(const CurlGeometry& g, const Rect& r, const uint8_t* src, uint8_t* front, const uint8_t* back,
                        const uint8_t* codes)
{
    switch (g.sampleType) {
    case DataStorage::kChannelU8: return SecondPassT<uint8_t>(g, r, src, front, back, codes);
    case DataStorage::kChannelU16: return SecondPassT<uint16_t>(g, r, src, front, back, codes);
    case DataStorage::kChannelFloat: return SecondPassT<float>(g, r, src, front, back, codes);
    default: return false;
    }
}

} // namespace Zorpa::Effects
