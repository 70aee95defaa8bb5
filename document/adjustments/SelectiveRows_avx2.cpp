// AVX2 lanes of Selective Colour on 16-bit and float samples (see
// SelectiveRows.h).
#include "document/adjustments/SelectiveRows.h"

#include "document/adjustments/AdjustLanes_avx2.h"

#include <immintrin.h>

#include <type_traits>

namespace Zorpa::Document::AdjustDetail {

namespace {

using D = __m256d;

// The sample scale: 65535 for 16-bit samples, 1 for float ones.
template <class T>
constexpr double Scale()
{
    return std::is_integral<T>::value ? 65535.0 : 1.0;
}

inline D Set(double v) { return _mm256_set1_pd(v); }
inline D Add(D a, D b) { return _mm256_add_pd(a, b); }
inline D Sub(D a, D b) { return _mm256_sub_pd(a, b); }
inline D Mul(D a, D b) { return _mm256_mul_pd(a, b); }
inline D Div(D a, D b) { return _mm256_div_pd(a, b); }
// The comparisons are ordered: a lane holding NaN compares false, so Sel keeps its first argument
// there.
inline D Lt(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
inline D Gt(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
inline D Ge(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
// mask ? b : a
inline D Sel(D mask, D a, D b) { return _mm256_blendv_pd(a, b, mask); }
inline bool Any(D mask) { return _mm256_movemask_pd(mask) != 0; }
// Rounds toward zero like a cast to an integer, so -3.7 becomes -3 and not -4.
inline D Trunc(D v) { return _mm256_round_pd(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
// The rule's truncation: integer samples only.
template <class T>
inline D Tr(D v)
{
    if constexpr (std::is_integral<T>::value)
        return Trunc(v);
    else
        return v;
}
// std::min and std::max: the first argument unless the comparison holds.
inline D Min(D a, D b) { return Sel(Lt(b, a), a, b); }
inline D Max(D a, D b) { return Sel(Lt(a, b), a, b); }
// v < 0 ? 0 : (v > S ? S : v)
template <class T>
inline D Clamp(D v)
{
    constexpr double S = Scale<T>();
    return Sel(Lt(v, _mm256_setzero_pd()), Sel(Gt(v, Set(S)), v, Set(S)), _mm256_setzero_pd());
}

// The nine range distances of R, G, B (RangeSums, then each divided by S and
// kept within 0 .. 1).
template <class T>
inline void Distances(D R, D G, D B, D* d)
{
    // Each sum falls below S only for pixels inside its range. d[0] needs R above both G and B,
    // d[1] needs B below both R and G, d[6] needs the smallest channel above S / 2 and d[8] the
    // largest below S / 2. The further inside, the smaller the distance.
    const D S = Set(Scale<T>()), two = Set(2.0);
    const D mn = Min(R, Min(G, B)), mx = Max(R, Max(G, B));
    d[0] = Add(Sub(S, R), Max(G, B));
    d[1] = Add(B, Sub(S, Min(R, G)));
    d[2] = Add(Sub(S, G), Max(R, B));
    d[3] = Add(R, Sub(S, Min(G, B)));
    d[4] = Add(Sub(S, B), Max(R, G));
    d[5] = Add(G, Sub(S, Min(R, B)));
    d[6] = Mul(two, Sub(S, mn));
    d[7] = Add(Sub(S, mn), Sub(S, mx));
    d[8] = Mul(two, mx);
    // A sum of S or more ends as exactly 1, the value the row loops test for as outside the range.
    for (int i = 0; i < 9; ++i)
        d[i] = Min(Set(1.0), Max(_mm256_setzero_pd(), Div(d[i], S)));
}

// RangeChange of the rule for channel values x at distances d.
template <class T>
inline D Change(D x, D d, double s, double K, bool relative)
{
    // The change is bounded by lo and hi, which both close in on x as d nears 1, so a pixel at the
    // edge of a range hardly moves. A positive s or K lowers the value, since more ink means less
    // light. Float example: x = 0.5 and d = 0.2 give lo = 0.1, r = 0.8 and hi = 0.9.
    const D S = Set(Scale<T>()), one = Set(1.0);
    const D lo = Clamp<T>(Tr<T>(Mul(d, x)));
    const D u = Div(x, S);
    const D r = Tr<T>(Mul(Sub(one, d), S));
    // Without the truncations this is x + (1 - d) * (S - x), the share 1 - d of the room left
    // above x.
    const D hiUp = Clamp<T>(Tr<T>(Add(Div(Mul(Sub(x, lo), Sub(one, u)), u), x)));
    const D hiZero = Clamp<T>(r);
    // At x = 0 the division by u yields no usable number, but both branches are computed for every
    // lane. The select drops that result and takes r, which is the limit of the formula there.
    const D hi = Sel(Gt(u, _mm256_setzero_pd()), hiZero, hiUp);
    D result;
    // The absolute form scales the shift by r alone. Continuing the example with s = 0.1 and K =
    // 0: b = 0.5 - 0.8 * 0.1 = 0.42, within lo and hi, so the change is -0.08.
    if (!relative) {
        const D b = Tr<T>(Sub(x, Mul(r, Set(s))));
        const D f = Tr<T>(Mul(Set(s + 1.0), r));
        const D t = Tr<T>(Sub(b, Mul(f, Set(K))));
        result = Sel(Gt(t, hi), Max(t, lo), hi);
    } else {
        // The relative form also limits the step to the room up to hi. In the same example m =
        // min(0.8, 0.4) = 0.4 and b = 0.46, so the change is only -0.04.
        const D m = Min(r, Tr<T>(Sub(hi, x)));
        const D b = Tr<T>(Sub(x, Mul(m, Set(s))));
        const D f = Min(r, Sub(hi, b));
        const D lo2 = Clamp<T>(Max(Sub(b, f), lo));
        const D t = Tr<T>(Sub(b, Mul(f, Set(K))));
        result = Sel(Gt(t, hi), Max(t, lo2), hi);
    }
    // A difference and not the new value, so that a caller can add up the changes of several
    // ranges.
    return Sub(result, x);
}

inline D Load(const uint16_t* p)
{
    // Reads exactly 8 bytes, four samples, and every 16-bit value is exact in a double.
    return _mm256_cvtepi32_pd(_mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
}

inline D Load(const float* p) { return _mm256_cvtps_pd(_mm_loadu_ps(p)); }

inline void Store(uint16_t* p, D v)
{
    // The row functions clamp to 0 .. 65535 before storing, so the conversion fits and the pack
    // does not saturate. Packing i with itself only fills the upper half, of which nothing is
    // written.
    const __m128i i = _mm256_cvttpd_epi32(v);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi32(i, i));
}

inline void Store(float* p, D v) { _mm_storeu_ps(p, _mm256_cvtpd_ps(v)); }

// Groups of four pixels of N channel rows; the last group of a row shorter
// than four goes through a copy.
template <int N, class T, class Fn>
void Groups(const T* const* s, T* const* d, int n, Fn fn)
{
    // The overloads of Load and Store for T do the conversion; fn gets one D per channel and
    // changes them in place.
    Avx2::LaneGroups<N, 4, D>(
        s, d, n, [](const T* p) { return Load(p); }, [](T* p, D v) { Store(p, v); }, fn);
}

template <class T>
void RgbRow(const SelectiveConstants& k, const T* const* s, T* const* d, int n)
{
    Groups<3>(s, d, n, [&k](D* v) {
        D dist[9];
        Distances<T>(v[0], v[1], v[2], dist);
        // The sums build up in w while Change keeps reading the source v, so no range sees what an
        // earlier one did.
        D w[3] = {v[0], v[1], v[2]};
        for (int r = 0; r < 9; ++r) {
            if (!k.active[r])
                continue;
            // At distance 1 the factor 1 - d is zero, so the upper bound is excluded.
            const D in = _mm256_and_pd(Lt(dist[r], Set(1.0)), Ge(dist[r], _mm256_setzero_pd()));
            if (!Any(in))
                continue;
            for (int c = 0; c < 3; ++c)
                w[c] = Sel(in, w[c], Add(w[c], Change<T>(v[c], dist[r], k.shift[r][c], k.shift[r][3], k.relative)));
        }
        // Clamped only after the last range, so a later change can bring back an overshoot: 0.9 +
        // 0.2 - 0.15 gives 0.95, where clamping at each step would give 0.85.
        for (int c = 0; c < 3; ++c)
            v[c] = Clamp<T>(w[c]);
    });
}

template <class T>
void CmykRow(const SelectiveConstants& k, const T* const* s, T* const* d, int n)
{
    Groups<4>(s, d, n, [&k](D* v) {
        const D S = Set(Scale<T>()), one = Set(1.0);
        // The ranges are chosen from an RGB equivalent, (1 - ink) * (1 - black) per channel. Ink
        // 0.5 with black 0.2 gives 0.4, and full black gives 0 in all three.
        const D black = Div(v[3], S);
        D rgb[3];
        for (int c = 0; c < 3; ++c) {
            const D ink = Add(Mul(Div(v[c], S), Sub(one, black)), black);
            rgb[c] = Tr<T>(Mul(Sub(one, ink), S));
        }
        D dist[9];
        Distances<T>(rgb[0], rgb[1], rgb[2], dist);
        // Change works on light, not ink, so the channels are held as complements until the store.
        D w[4];
        for (int c = 0; c < 4; ++c)
            w[c] = Sub(S, v[c]);
        for (int r = 0; r < 9; ++r) {
            if (!k.active[r])
                continue;
            const D in = _mm256_and_pd(Lt(dist[r], Set(1.0)), Ge(dist[r], _mm256_setzero_pd()));
            if (!Any(in))
                continue;
            // Unlike RgbRow, this feeds the running w into Change, so each range builds on the
            // result of the ones before it and their order matters. The distances stay those of
            // the source pixel.
            D delta[4];
            for (int c = 0; c < 4; ++c)
                delta[c] = Change<T>(w[c], dist[r], k.shift[r][c], k.shift[r][3], k.relative);
            for (int c = 0; c < 4; ++c)
                w[c] = Sel(in, w[c], Add(w[c], delta[c]));
        }
        // Clamping the complement first keeps the ink S - w within 0 .. S.
        for (int c = 0; c < 4; ++c)
            v[c] = Sub(S, Tr<T>(Clamp<T>(w[c])));
    });
}

} // namespace

void SelectiveRgbRow16Avx2(const SelectiveConstants& k, const uint16_t* const* s, uint16_t* const* d, int n)
{
    RgbRow(k, s, d, n);
}

void SelectiveCmykRow16Avx2(const SelectiveConstants& k, const uint16_t* const* s, uint16_t* const* d, int n)
{
    CmykRow(k, s, d, n);
}

void SelectiveRgbRowFloatAvx2(const SelectiveConstants& k, const float* const* s, float* const* d, int n)
{
    RgbRow(k, s, d, n);
}

void SelectiveCmykRowFloatAvx2(const SelectiveConstants& k, const float* const* s, float* const* d, int n)
{
    CmykRow(k, s, d, n);
}

namespace {

using I = __m256i;

// Eight bytes of a row as 32-bit lanes; a row's last group shorter than
// eight through a copy.
inline I LoadBytes(const uint8_t* from, int left)
{
    // With n = 19 the last group starts at 16 and has 3 pixels; the copy avoids reading past the
    // row, and the spare lanes hold 0.
    alignas(8) uint8_t in[8] = {};
    if (left < 8) {
        for (int j = 0; j < left; ++j)
            in[j] = from[j];
        from = in;
    }
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)));
}

// Lanes within 0 .. 255 as eight bytes of a row (left of them when fewer).
inline void StoreBytes(uint8_t* to, I x, int left)
{
    alignas(8) uint8_t out[8];
    // The halves are packed as two 128-bit operands because the 256-bit pack works within each
    // half and would leave the pixels out of order.
    const __m128i h = _mm_packus_epi32(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(left < 8 ? out : to), _mm_packus_epi16(h, h));
    // Bytes past the end of the row stay untouched.
    if (left < 8)
        for (int j = 0; j < left; ++j)
            to[j] = out[j];
}

// The range sums of RangeSums on the scale 255.
inline void RangeSums8(I R, I G, I B, I* sum)
{
    // Sums run from 0 to 510, and below 255 means inside the range. R, G, B = 200, 100, 50 gives
    // sum[0] = 55 + 100 = 155 and sum[1] = 50 + 155 = 205, both inside; the other seven are 260 or
    // more.
    const I full = _mm256_set1_epi32(255);
    const I mn = _mm256_min_epi32(R, _mm256_min_epi32(G, B)), mx = _mm256_max_epi32(R, _mm256_max_epi32(G, B));
    sum[0] = _mm256_add_epi32(_mm256_sub_epi32(full, R), _mm256_max_epi32(G, B));
    sum[1] = _mm256_add_epi32(B, _mm256_sub_epi32(full, _mm256_min_epi32(R, G)));
    sum[2] = _mm256_add_epi32(_mm256_sub_epi32(full, G), _mm256_max_epi32(R, B));
    sum[3] = _mm256_add_epi32(R, _mm256_sub_epi32(full, _mm256_min_epi32(G, B)));
    sum[4] = _mm256_add_epi32(_mm256_sub_epi32(full, B), _mm256_max_epi32(R, G));
    sum[5] = _mm256_add_epi32(G, _mm256_sub_epi32(full, _mm256_min_epi32(R, B)));
    sum[6] = _mm256_slli_epi32(_mm256_sub_epi32(full, mn), 1);
    sum[7] = _mm256_add_epi32(_mm256_sub_epi32(full, mn), _mm256_sub_epi32(full, mx));
    sum[8] = _mm256_slli_epi32(mx, 1);
}

// The byte at table[at] of each lane where on is set, else 0 (the table
// readable 3 bytes past at).
inline I GatherBytes(const uint8_t* table, I at, I on)
{
    // Each gather reads four bytes at a byte offset, hence the readable tail and the mask for the
    // lowest byte. Lanes with on clear are not read at all, which matters because a sum of 255 or
    // more would index past a range's table.
    return _mm256_and_si256(
        _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(table), at, on, 1),
        _mm256_set1_epi32(0xFF));
}

} // namespace

void SelectiveRgbRow8Avx2(const uint8_t* const (*table)[3], const int* range, int count, const uint8_t* const* s,
                          uint8_t* const* d, int n)
{
    const I full = _mm256_set1_epi32(255);
    for (int i = 0; i < n; i += 8) {
        const int left = n - i;
        I v[3];
        for (int c = 0; c < 3; ++c)
            v[c] = LoadBytes(s[c] + i, left);
        I sum[9];
        RangeSums8(v[0], v[1], v[2], sum);
        I w[3] = {v[0], v[1], v[2]};
        // k picks the table and range[k] the sum, as the tables hold active ranges only.
        for (int k = 0; k < count; ++k) {
            const I at = sum[range[k]];
            const I on = _mm256_cmpgt_epi32(full, at);
            if (_mm256_movemask_epi8(on) == 0)
                continue;
            const I base = _mm256_slli_epi32(at, 8);
            for (int c = 0; c < 3; ++c) {
                // Indexed by the source sample, not by w. A sum of 155 and a sample of 200 read
                // entry 155 * 256 + 200 = 39880.
                const I got = GatherBytes(table[k][c], _mm256_add_epi32(base, v[c]), on);
                w[c] = _mm256_add_epi32(w[c], _mm256_and_si256(_mm256_sub_epi32(got, v[c]), on));
            }
        }
        // Added differences can leave 0 .. 255 in either direction, and StoreBytes expects lanes
        // within it. All channels of the group were loaded before this first store, so s and d may
        // be the same rows.
        for (int c = 0; c < 3; ++c)
            StoreBytes(d[c] + i, _mm256_min_epi32(_mm256_max_epi32(w[c], _mm256_setzero_si256()), full), left);
    }
}

void SelectiveCmykRow8Avx2(const uint8_t* const (*table)[4], const int* range, int count, const uint8_t* rgbOf,
                           const uint8_t* const* s, uint8_t* const* d, int n)
{
    const I full = _mm256_set1_epi32(255), all = _mm256_set1_epi32(-1);
    for (int i = 0; i < n; i += 8) {
        const int left = n - i;
        I v[4];
        for (int c = 0; c < 4; ++c)
            v[c] = LoadBytes(s[c] + i, left);
        const I row = _mm256_slli_epi32(v[3], 8);
        I rgb[3];
        // Black and ink are both bytes, so the index is at most 65535 and every lane can be
        // gathered.
        for (int c = 0; c < 3; ++c)
            rgb[c] = GatherBytes(rgbOf, _mm256_add_epi32(row, v[c]), all);
        I sum[9];
        RangeSums8(rgb[0], rgb[1], rgb[2], sum);
        I w[4];
        for (int c = 0; c < 4; ++c)
            w[c] = _mm256_sub_epi32(full, v[c]);
        for (int k = 0; k < count; ++k) {
            const I at = sum[range[k]];
            const I on = _mm256_cmpgt_epi32(full, at);
            if (_mm256_movemask_epi8(on) == 0)
                continue;
            const I base = _mm256_slli_epi32(at, 8);
            // The running w is the index here, so ranges chain as in CmykRow. It starts within 0
            // .. 255 and is only replaced by table bytes, so it remains a valid index. Ink 55 has
            // the complement 200; if the entry there is 180, the ink becomes 75.
            for (int c = 0; c < 4; ++c)
                w[c] = _mm256_blendv_epi8(w[c], GatherBytes(table[k][c], _mm256_add_epi32(base, w[c]), on), on);
        }
        // No clamp is needed, since 255 minus a byte is again a byte.
        for (int c = 0; c < 4; ++c)
            StoreBytes(d[c] + i, _mm256_sub_epi32(full, w[c]), left);
    }
}

} // namespace Zorpa::Document::AdjustDetail
