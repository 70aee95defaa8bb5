// Stroke and scratch coverage masks; see StrokeMasks.h.
#include "effects/group1/StrokeMasks.h"

#include "datastorage/Simd.h"
#include "effects/framework/SeededRandom.h"
#include "effects/group1/StrokeMasksAvx2.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Zorpa::Effects {

namespace {

// Halves away from zero in single precision, as an int. Parameter lists can
// carry any value: results beyond +-2^28 (far beyond any photo side) are held
// there, so that the sums and differences of a few sizes below never
// overflow an int.
inline int RoundToInt(float v)
{
    // Most calls round coverage values in 0..255: v + 0.5 is then not
    // negative, where truncation is the floor (and a sum of 2^23 or more is
    // a whole number already), so the quick form gives the same int.
    if (v >= 0.f && v < 268435456.f)
        return int(v + 0.5f);
    if (!(v == v))
        return 0;
    const float r = v < 0.f ? -std::floor(-v + 0.5f) : std::floor(v + 0.5f);
    return int(std::clamp(r, -268435456.f, 268435456.f));
}

// The side of a pass: along coordinate p runs over E, across coordinate q
// over X. Left and right: p is the row, q the column; top and bottom the
// reverse. Even sides (left, top) count their depth from 0, odd ones from
// the far edge.
struct Side
{
    int index;
    int E;
    int X;
    bool Vertical() const { return index < 2; }
    int Centre(int depth) const { return (index & 1) ? X - 1 - depth : depth; }
};

inline uint8_t& At(uint8_t* mask, int W, const Side& sd, int p, int q)
{
    return sd.Vertical() ? mask[size_t(p) * size_t(W) + size_t(q)] : mask[size_t(q) * size_t(W) + size_t(p)];
}

} // namespace

StrokeSizes ComputeStrokeSizes(int W, int H, float widthFrame, float widthStroke, int count, float length)
{
    StrokeSizes z;
    const float D = float(std::min(W, H));
    z.F = RoundToInt(D * widthFrame * 0.25f);
    z.s = RoundToInt(D * std::min(widthStroke, kMaxStrokeWidth) * 0.25f);
    if (z.s == 0)
        z.s = 1;
    z.N = std::min(count, kMaxStrokeCount);
    z.lambda = length;
    return z;
}

ScratchSizes ComputeScratchSizes(int W, int H, float widthFrame, float widthSpace, float widthStroke, int count,
                                 float length)
{
    ScratchSizes z;
    const float D = float(std::min(W, H));
    z.F = RoundToInt(D * widthFrame * 0.25f);
    z.S = RoundToInt(float(z.F) * widthSpace);
    z.s = RoundToInt(D * widthStroke * 0.25f);
    z.N = std::min(count, kMaxScratchCount);
    z.lambda = length;
    return z;
}

bool BuildStrokesMask(uint8_t* mask, int W, int H, const StrokeSizes& z, uint32_t seed, const StrokeStep& step)
{
    SeededRandom rng(seed);
    const int s = z.s;
    std::vector<float> fp, fq;
    const bool avx2 = Zorpa::DataStorage::GetSimdLevel() >= Zorpa::DataStorage::kSimdAvx2;
    for (int si = 0; si < 4; ++si) {
        const Side sd{si, si < 2 ? H : W, si < 2 ? W : H};
        for (int i = 0; i < z.N; ++i) {
            // Depth: stroke i lies less than F * i / N from its side.
            const int r = i >= 1 ? int(int64_t(rng.Next()) % (int64_t(10) * i)) : 0;
            const int d = int(int64_t(r) * z.F / (int64_t(10) * z.N));
            const int c = sd.Centre(d);
            int a = 0, b = 0;
            if (sd.E >= 1) {
                a = rng.Next() % sd.E;
                b = rng.Next() % sd.E;
            }
            const int L = RoundToInt(float(b) * z.lambda + float(s));
            const int p0 = std::clamp(int(std::clamp<int64_t>(int64_t(a) - L, INT32_MIN, INT32_MAX)), 0, sd.E - 1);
            const int p1 = std::clamp(int(std::clamp<int64_t>(int64_t(a) + L, INT32_MIN, INT32_MAX)), 0, sd.E - 1);
            const int q0 = std::max(c - s, 0);
            const int q1 = std::min(c + s, sd.X - 1);
            if (p1 > p0 && q1 >= q0) {
                // The factors along and across once per stroke; each pixel
                // of a stroke is met once, so the pixels are walked in
                // memory order (rows of the mask) whichever way the side
                // runs.
                const float mid = float(p0 + p1) * 0.5f;
                const float half = float(p1 - p0) * 0.5f;
                fp.resize(size_t(p1 - p0));
                fq.resize(size_t(q1 - q0 + 1));
                for (int p = p0; p < p1; ++p)
                    fp[size_t(p - p0)] = 1.f - std::fabs(float(p) - mid) / half;
                for (int q = q0; q <= q1; ++q)
                    fq[size_t(q - q0)] = 1.f - std::fabs(float(q - c)) / float(s);
                // One run of the mask: factors f along it, k for the run
                // (both in 0..1; the products commute, so (f * k) is the
                // scalar rule's across times along either way).
                auto cover = [avx2](uint8_t* row, const float* f, float k, int n) {
                    const int done = avx2 ? n & ~15 : 0;
                    if (done)
                        StrokeMasksAvx2::Cover(row, f, k, done);
                    for (int j = done; j < n; ++j) {
                        const int v = RoundToInt(f[j] * k * 255.f);
                        uint8_t& m = row[j];
                        m = uint8_t(v + m - (v * m) / 255);
                    }
                };
                if (sd.Vertical()) {
                    for (int p = p0; p < p1; ++p)
                        cover(&At(mask, W, sd, p, q0), fq.data(), fp[size_t(p - p0)], q1 - q0 + 1);
                } else {
                    // Row q of the mask holds p0 .. p1 - 1 of the stroke.
                    for (int q = q0; q <= q1; ++q)
                        cover(&At(mask, W, sd, p0, q), fp.data(), fq[size_t(q - q0)], p1 - p0);
                }
            }
            if (step && step())
                return false;
        }
    }
    return true;
}

bool BuildScratchesMask(uint8_t* mask, int W, int H, const ScratchSizes& z, uint32_t seed, const StrokeStep& step)
{
    const int F = z.F, S = z.S, s = z.s, B = z.B();
    // The frame band covered before scratching.
    for (int y = 0; y < H; ++y) {
        uint8_t* row = mask + size_t(y) * size_t(W);
        if (y < F || y >= H - F) {
            std::memset(row, 255, size_t(W));
            continue;
        }
        // Covered where x < F or x >= W - F; the two parts may overlap.
        const int edge = std::clamp(F, 0, W);
        std::memset(row, 0, size_t(W));
        std::memset(row, 255, size_t(edge));
        std::memset(row + (W - edge), 255, size_t(edge));
    }

    SeededRandom rng(seed);
    std::vector<float> fp, fq;
    const bool avx2 = Zorpa::DataStorage::GetSimdLevel() >= Zorpa::DataStorage::kSimdAvx2;
    for (int si = 0; si < 4; ++si) {
        const Side sd{si, si < 2 ? H : W, si < 2 ? W : H};
        for (int i = 0; i < z.N; ++i) {
            // Position: the first scratch at depth F, later ones spread
            // outwards down to depth S.
            const int r = i >= 1 ? rng.Next() % i : 0;
            const int t = RoundToInt((1.f - float(r) / float(z.N)) * float(B)) + S;
            const int c = sd.Centre(t);
            const int room = sd.E - 2 * F;
            const int a = room >= 1 ? rng.Next() % room : 0;
            const int b = sd.E >= 1 ? rng.Next() % sd.E : 0;
            const int L = RoundToInt(float(b) * z.lambda + float(s));
            // Along: clamped into S .. E - S - 1 (max before min, so an empty
            // clamp range gives an empty extent instead of undefined order).
            const int lo = S, hi = sd.E - S - 1;
            auto clampAlong = [&](int64_t v) { return int(std::min<int64_t>(std::max<int64_t>(v, lo), hi)); };
            // A negative depth or space (only from hand-made lists) must not
            // reach outside the mask: the extents also stay inside the photo.
            const int p0 = std::max(clampAlong(int64_t(a) + F - L), 0);
            const int p1 = std::min(clampAlong(int64_t(a) + F + L), sd.E);
            int q0, q1;
            if (!(si & 1)) {
                q0 = std::max(c - s, S);
                q1 = std::min(c + s, F - 1);
            } else {
                q0 = std::max(c - s, sd.X - F);
                q1 = std::min(c + s, sd.X - S - 1);
            }
            q0 = std::max(q0, 0);
            q1 = std::min(q1, sd.X - 1);
            if (p1 > p0 && q1 >= q0) {
                // As for strokes: the factors once per scratch, the pixels in
                // memory order.
                const float mid = float(p0 + p1) * 0.5f;
                const float half = float(p1 - p0) * 0.5f;
                fp.resize(size_t(p1 - p0));
                fq.resize(size_t(q1 - q0 + 1));
                for (int p = p0; p < p1; ++p)
                    fp[size_t(p - p0)] = std::fabs(float(p) - mid) / half;
                for (int q = q0; q <= q1; ++q)
                    fq[size_t(q - q0)] = s == 0 ? 0.f : std::fabs(float(q - c)) / float(s);
                // Half-width 0: the extent is the centre line, worn through
                // (0) without dividing by the width. Otherwise a run of the
                // mask as for strokes.
                auto wear = [s, avx2](uint8_t* row, const float* f, float k, int n) {
                    if (s == 0) {
                        std::fill_n(row, n, uint8_t(0));
                        return;
                    }
                    const int done = avx2 ? n & ~15 : 0;
                    if (done)
                        StrokeMasksAvx2::Wear(row, f, k, done);
                    for (int j = done; j < n; ++j)
                        row[j] = uint8_t(std::clamp(RoundToInt(f[j] * k * float(row[j])), 0, 255));
                };
                if (sd.Vertical()) {
                    for (int p = p0; p < p1; ++p)
                        wear(&At(mask, W, sd, p, q0), fq.data(), fp[size_t(p - p0)], q1 - q0 + 1);
                } else {
                    for (int q = q0; q <= q1; ++q)
                        wear(&At(mask, W, sd, p0, q), fp.data(), fq[size_t(q - q0)], p1 - p0);
                }
            }
            if (step && step())
                return false;
        }
    }
    return true;
}

} // namespace Zorpa::Effects
