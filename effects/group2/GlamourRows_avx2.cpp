// AVX2 row kernels of the Glamour smoothing: eight pixels at a time, the
// weights gathered from the combined table ws(k) * wr(d) (11 x 256 floats).
// Every lane does the scalar loop's operations in the scalar loop's order
// (multiply, then add; the build never contracts them), so the results are
// bit-identical to GlamourSmoothing.cpp's scalar rows.
#include "effects/group2/GlamourRows.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdlib>
#include <type_traits>

namespace Zorpa::Effects::GlamourKernels {

namespace {

inline __m256 Load8(const uint8_t* p)
{
    return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
}
inline __m256 Load8(const uint16_t* p)
{
    return _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
}
inline __m256 Load8(const float* p) { return _mm256_loadu_ps(p); }

inline __m256i Levels8(const uint8_t* p)
{
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

// The weights of the pairs (j, j + m) of a stretch of the row, one gather
// per eight pairs; a pair's weight is the same seen from either end.
constexpr int kStretch = 256;

template <typename T>
int HorizontalAvx2(const T* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr, const uint8_t* planes)
{
    constexpr int R = kGlamourRadius;
    // pairs[m - 1][j - base]: the weight of positions j and j + m.
    float pairs[R][kStretch + R];
    float values[kStretch + 2 * R];
    const __m256 centre = _mm256_set1_ps(wsr[R * 256]);
    const int end = x0 + (x1 - x0) / 8 * 8;
    int x = x0;
    while (x < end) {
        const int xb = std::min(end, x + kStretch);
        // Pairs from x - R up to the last position's right neighbours; the
        // window of every position lies inside the row, so do they.
        const int base = x - R, n = xb - base;
        for (int m = 1; m <= R; ++m) {
            const float* tab = wsr + (R + m) * 256;
            float* p = pairs[m - 1];
            const uint8_t* a = lv + base;
            int j = planes ? AbsDiffWeightsAvx512(a, a + m, planes + size_t(R + m) * 1024u, n, p) : 0;
            for (; j + 8 <= n; j += 8) {
                const __m256i d = _mm256_abs_epi32(_mm256_sub_epi32(Levels8(a + j + m), Levels8(a + j)));
                _mm256_storeu_ps(p + j, _mm256_i32gather_ps(tab, d, 4));
            }
            for (; j < n; ++j)
                p[j] = tab[std::abs(int(a[j + m]) - int(a[j]))];
        }
        // The stretch's values as floats, converted once for the 2R + 1
        // positions that read each (the same floats).
        // (v[i] is position base + i.)
        const float* v = values;
        if constexpr (std::is_same_v<T, float>)
            v = row + base;
        else {
            const int nv = n + R;
            int j = 0;
            for (; j + 8 <= nv; j += 8)
                _mm256_storeu_ps(values + j, Load8(row + base + j));
            for (; j < nv; ++j)
                values[j] = float(row[base + j]);
        }
        // Taps in ascending order: left neighbours, the pixel, right ones;
        // sixteen positions a step in two independent sums.
        for (; x + 16 <= xb; x += 16) {
            const int i = x - base;
            __m256 s0 = _mm256_setzero_ps(), sw0 = _mm256_setzero_ps();
            __m256 s1 = _mm256_setzero_ps(), sw1 = _mm256_setzero_ps();
            for (int m = R; m >= 1; --m) {
                const __m256 w0 = _mm256_loadu_ps(pairs[m - 1] + i - m), w1 = _mm256_loadu_ps(pairs[m - 1] + i - m + 8);
                s0 = _mm256_add_ps(s0, _mm256_mul_ps(w0, _mm256_loadu_ps(v + i - m)));
                s1 = _mm256_add_ps(s1, _mm256_mul_ps(w1, _mm256_loadu_ps(v + i - m + 8)));
                sw0 = _mm256_add_ps(sw0, w0);
                sw1 = _mm256_add_ps(sw1, w1);
            }
            s0 = _mm256_add_ps(s0, _mm256_mul_ps(centre, _mm256_loadu_ps(v + i)));
            s1 = _mm256_add_ps(s1, _mm256_mul_ps(centre, _mm256_loadu_ps(v + i + 8)));
            sw0 = _mm256_add_ps(sw0, centre);
            sw1 = _mm256_add_ps(sw1, centre);
            for (int m = 1; m <= R; ++m) {
                const __m256 w0 = _mm256_loadu_ps(pairs[m - 1] + i), w1 = _mm256_loadu_ps(pairs[m - 1] + i + 8);
                s0 = _mm256_add_ps(s0, _mm256_mul_ps(w0, _mm256_loadu_ps(v + i + m)));
                s1 = _mm256_add_ps(s1, _mm256_mul_ps(w1, _mm256_loadu_ps(v + i + m + 8)));
                sw0 = _mm256_add_ps(sw0, w0);
                sw1 = _mm256_add_ps(sw1, w1);
            }
            _mm256_storeu_ps(out + x, _mm256_div_ps(s0, sw0));
            _mm256_storeu_ps(out + x + 8, _mm256_div_ps(s1, sw1));
        }
        for (; x < xb; x += 8) {
            const int i = x - base;
            __m256 s = _mm256_setzero_ps(), sw = _mm256_setzero_ps();
            for (int m = R; m >= 1; --m) {
                const __m256 w = _mm256_loadu_ps(pairs[m - 1] + i - m);
                s = _mm256_add_ps(s, _mm256_mul_ps(w, _mm256_loadu_ps(v + i - m)));
                sw = _mm256_add_ps(sw, w);
            }
            s = _mm256_add_ps(s, _mm256_mul_ps(centre, _mm256_loadu_ps(v + i)));
            sw = _mm256_add_ps(sw, centre);
            for (int m = 1; m <= R; ++m) {
                const __m256 w = _mm256_loadu_ps(pairs[m - 1] + i);
                s = _mm256_add_ps(s, _mm256_mul_ps(w, _mm256_loadu_ps(v + i + m)));
                sw = _mm256_add_ps(sw, w);
            }
            _mm256_storeu_ps(out + x, _mm256_div_ps(s, sw));
        }
    }
    return x;
}

// The scalar row's conversions of eight results.
inline void Store8(uint8_t* o, __m256 v)
{
    __m256i i = _mm256_cvttps_epi32(_mm256_add_ps(v, _mm256_set1_ps(0.5f)));
    i = _mm256_min_epi32(_mm256_max_epi32(i, _mm256_setzero_si256()), _mm256_set1_epi32(255));
    const __m128i w = _mm_packus_epi32(_mm256_castsi256_si128(i), _mm256_extracti128_si256(i, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(w, w));
}
inline void Store8(uint16_t* o, __m256 v)
{
    __m256i i = _mm256_cvttps_epi32(_mm256_add_ps(v, _mm256_set1_ps(0.5f)));
    i = _mm256_min_epi32(_mm256_max_epi32(i, _mm256_setzero_si256()), _mm256_set1_epi32(65535));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                     _mm_packus_epi32(_mm256_castsi256_si128(i), _mm256_extracti128_si256(i, 1)));
}
inline void Store8(float* o, __m256 v)
{
    // Above 1 gives 1, below 0 gives 0, anything else (NaN too) stays.
    const __m256 one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    __m256 r = _mm256_blendv_ps(v, one, _mm256_cmp_ps(v, one, _CMP_GT_OQ));
    r = _mm256_blendv_ps(r, zero, _mm256_cmp_ps(v, zero, _CMP_LT_OQ));
    _mm256_storeu_ps(o, r);
}

template <typename T>
int VerticalAvx2(const VerticalWindow& win, int w, T* o)
{
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i c = Levels8(win.centre + x);
        __m256 num = _mm256_setzero_ps(), den = _mm256_setzero_ps();
        for (int k = 0; k < win.taps; ++k) {
            const __m256i d = _mm256_abs_epi32(_mm256_sub_epi32(Levels8(win.level[k] + x), c));
            const __m256 wt = _mm256_i32gather_ps(win.weights[k], d, 4);
            num = _mm256_add_ps(num, _mm256_mul_ps(wt, _mm256_loadu_ps(win.horiz[k] + x)));
            den = _mm256_add_ps(den, wt);
        }
        Store8(o + x, _mm256_div_ps(num, den));
    }
    return x;
}

// A whole window (every tap inside the picture, the row's own in the
// middle): the taps unrolled with their rows in registers, sixteen columns
// a step in two independent sums.
template <typename T>
int VerticalPairsWhole(const PairWindow& win, int w, T* o)
{
    constexpr int R = kGlamourRadius;
    const __m256 centre = _mm256_set1_ps(win.centreWeight);
    const float* horiz[kTaps];
    const float* weights[kTaps];
    for (int k = 0; k < kTaps; ++k) {
        horiz[k] = win.horiz[k];
        weights[k] = win.weights[k];
    }
    int x = 0;
    for (; x + 16 <= w; x += 16) {
        __m256 num0 = _mm256_setzero_ps(), den0 = _mm256_setzero_ps();
        __m256 num1 = _mm256_setzero_ps(), den1 = _mm256_setzero_ps();
#pragma GCC unroll 11
        for (int k = 0; k < kTaps; ++k) {
            const __m256 w0 = k == R ? centre : _mm256_loadu_ps(weights[k] + x);
            const __m256 w1 = k == R ? centre : _mm256_loadu_ps(weights[k] + x + 8);
            num0 = _mm256_add_ps(num0, _mm256_mul_ps(w0, _mm256_loadu_ps(horiz[k] + x)));
            num1 = _mm256_add_ps(num1, _mm256_mul_ps(w1, _mm256_loadu_ps(horiz[k] + x + 8)));
            den0 = _mm256_add_ps(den0, w0);
            den1 = _mm256_add_ps(den1, w1);
        }
        Store8(o + x, _mm256_div_ps(num0, den0));
        Store8(o + x + 8, _mm256_div_ps(num1, den1));
    }
    return x;
}

template <typename T>
int VerticalPairs(const PairWindow& win, int w, T* o)
{
    const __m256 centre = _mm256_set1_ps(win.centreWeight);
    int x = 0;
    if (win.taps == kTaps && win.centre == kGlamourRadius)
        x = VerticalPairsWhole(win, w, o);
    for (; x + 8 <= w; x += 8) {
        __m256 num = _mm256_setzero_ps(), den = _mm256_setzero_ps();
        for (int k = 0; k < win.taps; ++k) {
            const __m256 wt = k == win.centre ? centre : _mm256_loadu_ps(win.weights[k] + x);
            num = _mm256_add_ps(num, _mm256_mul_ps(wt, _mm256_loadu_ps(win.horiz[k] + x)));
            den = _mm256_add_ps(den, wt);
        }
        Store8(o + x, _mm256_div_ps(num, den));
    }
    return x;
}

} // namespace

int PairWeightsAvx2(const uint8_t* above, const uint8_t* below, const float* wsrRow, int w, float* out)
{
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i d = _mm256_abs_epi32(_mm256_sub_epi32(Levels8(below + x), Levels8(above + x)));
        _mm256_storeu_ps(out + x, _mm256_i32gather_ps(wsrRow, d, 4));
    }
    return x;
}

namespace {

// Eight levels (0..255 in 32-bit lanes) to bytes.
inline void StoreLevels(uint8_t* lv, __m256i v)
{
    const __m128i w = _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(lv), _mm_packus_epi16(w, w));
}

} // namespace

int LevelRowAvx2(const uint16_t* row, int n, uint8_t* lv)
{
    // v * 255 / 65535 as (x + 1 + (x >> 16)) >> 16 with x = v * 255, exact
    // for every 16-bit v (x < 2^24).
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i v = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)));
        const __m256i p = _mm256_mullo_epi32(v, _mm256_set1_epi32(255));
        const __m256i q = _mm256_srli_epi32(
            _mm256_add_epi32(_mm256_add_epi32(p, _mm256_set1_epi32(1)), _mm256_srli_epi32(p, 16)), 16);
        StoreLevels(lv + x, q);
    }
    return x;
}

int LevelRowAvx2(const float* row, int n, uint8_t* lv)
{
    // 0 unless above 0 (NaN too), 255 from 1 on, else int(255 * v).
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), scale = _mm256_set1_ps(255.0f);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256 v = _mm256_loadu_ps(row + x);
        const __m256 above = _mm256_cmp_ps(v, zero, _CMP_GT_OQ), top = _mm256_cmp_ps(v, one, _CMP_GE_OQ);
        __m256i q = _mm256_cvttps_epi32(_mm256_mul_ps(scale, v));
        q = _mm256_blendv_epi8(q, _mm256_set1_epi32(255), _mm256_castps_si256(top));
        q = _mm256_and_si256(q, _mm256_castps_si256(above));
        StoreLevels(lv + x, q);
    }
    return x;
}

namespace {

// The L, a and b samples of eight pixels as two halves of four doubles:
// 16-bit pixels from two 32-bit reads each (words 0-1 and 1-2, so nothing
// past the pixel is read), float pixels from one read per sample.
inline void LabSamples(const uint16_t* p, __m256d l[2], __m256d a[2], __m256d b[2])
{
    const __m256i at = _mm256_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21);
    const int* words = reinterpret_cast<const int*>(p);
    const __m256i la = _mm256_i32gather_epi32(words, at, 2);
    const __m256i ab = _mm256_i32gather_epi32(words, _mm256_add_epi32(at, _mm256_set1_epi32(1)), 2);
    const __m256i L = _mm256_and_si256(la, _mm256_set1_epi32(0xFFFF)), A = _mm256_srli_epi32(la, 16),
                  B = _mm256_srli_epi32(ab, 16);
    l[0] = _mm256_cvtepi32_pd(_mm256_castsi256_si128(L));
    l[1] = _mm256_cvtepi32_pd(_mm256_extracti128_si256(L, 1));
    a[0] = _mm256_cvtepi32_pd(_mm256_castsi256_si128(A));
    a[1] = _mm256_cvtepi32_pd(_mm256_extracti128_si256(A, 1));
    b[0] = _mm256_cvtepi32_pd(_mm256_castsi256_si128(B));
    b[1] = _mm256_cvtepi32_pd(_mm256_extracti128_si256(B, 1));
}
inline void LabSamples(const float* p, __m256d l[2], __m256d a[2], __m256d b[2])
{
    const __m256i at = _mm256_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21), one = _mm256_set1_epi32(1);
    const __m256 L = _mm256_i32gather_ps(p, at, 4), A = _mm256_i32gather_ps(p, _mm256_add_epi32(at, one), 4),
                 B = _mm256_i32gather_ps(p, _mm256_add_epi32(at, _mm256_add_epi32(one, one)), 4);
    l[0] = _mm256_cvtps_pd(_mm256_castps256_ps128(L));
    l[1] = _mm256_cvtps_pd(_mm256_extractf128_ps(L, 1));
    a[0] = _mm256_cvtps_pd(_mm256_castps256_ps128(A));
    a[1] = _mm256_cvtps_pd(_mm256_extractf128_ps(A, 1));
    b[0] = _mm256_cvtps_pd(_mm256_castps256_ps128(B));
    b[1] = _mm256_cvtps_pd(_mm256_extractf128_ps(B, 1));
}

// KeyMaskValue of four distances: 0 unless D <= N, else the rounded
// ((2r - 3) r r + 1) 255 of r = D / N, clamped to 0..255 (N > 0).
inline __m128i MaskValues(__m256d D, __m256d N)
{
    const __m256d r = _mm256_div_pd(D, N);
    __m256d v = _mm256_sub_pd(_mm256_mul_pd(_mm256_set1_pd(2.0), r), _mm256_set1_pd(3.0));
    v = _mm256_mul_pd(_mm256_mul_pd(v, r), r);
    v = _mm256_mul_pd(_mm256_add_pd(v, _mm256_set1_pd(1.0)), _mm256_set1_pd(255.0));
    __m128i i = _mm256_cvttpd_epi32(_mm256_add_pd(v, _mm256_set1_pd(0.5)));
    i = _mm_min_epi32(_mm_max_epi32(i, _mm_setzero_si128()), _mm_set1_epi32(255));
    // The low words of the four 64-bit compare masks.
    const __m256i inside = _mm256_permutevar8x32_epi32(_mm256_castpd_si256(_mm256_cmp_pd(D, N, _CMP_LE_OQ)),
                                                       _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6));
    return _mm_and_si128(i, _mm256_castsi256_si128(inside));
}

template <typename T>
int KeyMaskWide(const T* lab, int w, const double* keys, int keyCount, double N, double dMax, uint8_t* out)
{
    if (!(N > 0.0)) { // no pixel is selected
        std::fill(out, out + w / 8 * 8, uint8_t(0));
        return w / 8 * 8;
    }
    const __m256d vN = _mm256_set1_pd(N);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        __m256d l[2], a[2], b[2];
        LabSamples(lab + size_t(x) * 3u, l, a, b);
        __m128i v[2];
        for (int h = 0; h < 2; ++h) {
            __m256d D = _mm256_set1_pd(dMax);
            for (int k = 0; k < keyCount; ++k) {
                const __m256d dl = _mm256_sub_pd(l[h], _mm256_set1_pd(keys[3 * k]));
                const __m256d da = _mm256_sub_pd(a[h], _mm256_set1_pd(keys[3 * k + 1]));
                const __m256d db = _mm256_sub_pd(b[h], _mm256_set1_pd(keys[3 * k + 2]));
                const __m256d d =
                    _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(dl, dl), _mm256_mul_pd(da, da)), _mm256_mul_pd(db, db));
                D = _mm256_min_pd(d, D); // std::min(D, d): D unless d < D
            }
            v[h] = MaskValues(D, vN);
        }
        const __m128i w16 = _mm_packus_epi32(v[0], v[1]);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(w16, w16));
    }
    return x;
}

} // namespace

int KeyMaskRowAvx2(const uint16_t* lab, int w, const double* keys, int keyCount, double N, double dMax, uint8_t* out)
{
    return KeyMaskWide(lab, w, keys, keyCount, N, dMax, out);
}
int KeyMaskRowAvx2(const float* lab, int w, const double* keys, int keyCount, double N, double dMax, uint8_t* out)
{
    return KeyMaskWide(lab, w, keys, keyCount, N, dMax, out);
}

int KeyMaskRowAvx2(const uint8_t* lab, int w, const int32_t* keys, int keyCount, const uint8_t* value, uint8_t* out)
{
    // Pixels 0-3 from the first 16 bytes, 4-7 from the 16 bytes at 8: only
    // the 24 bytes of the eight pixels are read.
    const __m128i toL = _mm_setr_epi8(0, -1, -1, -1, 3, -1, -1, -1, 6, -1, -1, -1, 9, -1, -1, -1);
    const __m128i toA = _mm_setr_epi8(1, -1, -1, -1, 4, -1, -1, -1, 7, -1, -1, -1, 10, -1, -1, -1);
    const __m128i toB = _mm_setr_epi8(2, -1, -1, -1, 5, -1, -1, -1, 8, -1, -1, -1, 11, -1, -1, -1);
    const __m128i hiL = _mm_setr_epi8(4, -1, -1, -1, 7, -1, -1, -1, 10, -1, -1, -1, 13, -1, -1, -1);
    const __m128i hiA = _mm_setr_epi8(5, -1, -1, -1, 8, -1, -1, -1, 11, -1, -1, -1, 14, -1, -1, -1);
    const __m128i hiB = _mm_setr_epi8(6, -1, -1, -1, 9, -1, -1, -1, 12, -1, -1, -1, 15, -1, -1, -1);
    const __m256i byte = _mm256_set1_epi32(0xFF);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const uint8_t* p = lab + size_t(x) * 3u;
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
        const __m256i l = _mm256_set_m128i(_mm_shuffle_epi8(hi, hiL), _mm_shuffle_epi8(lo, toL));
        const __m256i a = _mm256_set_m128i(_mm_shuffle_epi8(hi, hiA), _mm_shuffle_epi8(lo, toA));
        const __m256i b = _mm256_set_m128i(_mm_shuffle_epi8(hi, hiB), _mm_shuffle_epi8(lo, toB));
        __m256i D = _mm256_set1_epi32(3 * 255 * 255);
        for (int k = 0; k < keyCount; ++k) {
            const __m256i dl = _mm256_sub_epi32(l, _mm256_set1_epi32(keys[3 * k]));
            const __m256i da = _mm256_sub_epi32(a, _mm256_set1_epi32(keys[3 * k + 1]));
            const __m256i db = _mm256_sub_epi32(b, _mm256_set1_epi32(keys[3 * k + 2]));
            const __m256i d = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(dl, dl), _mm256_mullo_epi32(da, da)),
                                               _mm256_mullo_epi32(db, db));
            D = _mm256_min_epi32(D, d);
        }
        // Four bytes read from each value (the table's padding covers the
        // last), the first kept.
        const __m256i v = _mm256_and_si256(_mm256_i32gather_epi32(reinterpret_cast<const int*>(value), D, 1), byte);
        const __m128i v16 = _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(v16, v16));
    }
    return x;
}

int VerticalPairsAvx2(const PairWindow& win, int w, uint8_t* o) { return VerticalPairs(win, w, o); }
int VerticalPairsAvx2(const PairWindow& win, int w, uint16_t* o) { return VerticalPairs(win, w, o); }
int VerticalPairsAvx2(const PairWindow& win, int w, float* o) { return VerticalPairs(win, w, o); }

int HorizontalInteriorAvx2(const uint8_t* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr,
                           const uint8_t* planes)
{
    return HorizontalAvx2(row, lv, out, x0, x1, wsr, planes);
}
int HorizontalInteriorAvx2(const uint16_t* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr,
                           const uint8_t* planes)
{
    return HorizontalAvx2(row, lv, out, x0, x1, wsr, planes);
}
int HorizontalInteriorAvx2(const float* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr,
                           const uint8_t* planes)
{
    return HorizontalAvx2(row, lv, out, x0, x1, wsr, planes);
}

int VerticalRowAvx2(const VerticalWindow& win, int w, uint8_t* o) { return VerticalAvx2(win, w, o); }
int VerticalRowAvx2(const VerticalWindow& win, int w, uint16_t* o) { return VerticalAvx2(win, w, o); }
int VerticalRowAvx2(const VerticalWindow& win, int w, float* o) { return VerticalAvx2(win, w, o); }

} // namespace Zorpa::Effects::GlamourKernels
