// What the adjustments' AVX2 rows share: eight float lanes with their
// arithmetic and compares, loads of eight samples, the rounded and truncating stores of such lanes
// as 8- or 16-bit samples, and the walks of a row of three (or N) channels
// eight (or W) pixels at a time.
// Included only by files compiled for AVX2.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace Zorpa::Document::AdjustDetail::Avx2 {

using F = __m256;

inline F Set(float v) { return _mm256_set1_ps(v); }
inline F Add(F a, F b) { return _mm256_add_ps(a, b); }
inline F Sub(F a, F b) { return _mm256_sub_ps(a, b); }
inline F Mul(F a, F b) { return _mm256_mul_ps(a, b); }
inline F Div(F a, F b) { return _mm256_div_ps(a, b); }
inline F Lt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
inline F Le(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LE_OQ); }
inline F Gt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
inline F Ge(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GE_OQ); }
inline F Eq(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }
// mask ? b : a
inline F Sel(F mask, F a, F b) { return _mm256_blendv_ps(a, b, mask); }

// Eight 8- or 16-bit samples widened to 32-bit integer lanes.
inline __m256i LoadInts(const uint8_t* p)
{
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}
inline __m256i LoadInts(const uint16_t* p)
{
    return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// Eight samples as float lanes: integer samples by their value, floats as
// they are stored.
inline F Load(const uint8_t* p) { return _mm256_cvtepi32_ps(LoadInts(p)); }
inline F Load(const uint16_t* p) { return _mm256_cvtepi32_ps(LoadInts(p)); }
inline F Load(const float* p) { return _mm256_loadu_ps(p); }

namespace LanesDetail {

// Stores r, the integral value of x, as samples: 0 unless x is above 0 (NaN
// included), the top where x is the top or more.
template <class T>
inline void StoreLimited(T* p, __m256 x, __m256 r)
{
    static_assert(sizeof(T) == 1 || sizeof(T) == 2, "8- or 16-bit samples");
    const __m256 top = _mm256_set1_ps(sizeof(T) == 1 ? 255.0f : 65535.0f);
    r = _mm256_blendv_ps(r, top, _mm256_cmp_ps(x, top, _CMP_GE_OQ));
    r = _mm256_blendv_ps(_mm256_setzero_ps(), r, _mm256_cmp_ps(x, _mm256_setzero_ps(), _CMP_GT_OQ));
    const __m256i n = _mm256_cvttps_epi32(r);
    const __m128i w = _mm_packus_epi32(_mm256_castsi256_si128(n), _mm256_extracti128_si256(n, 1));
    if constexpr (sizeof(T) == 1)
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(w, w));
    else
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), w);
}

} // namespace LanesDetail

// 0 unless above 0 (NaN included), the top from the top up, else truncated
// after adding one half: the scalar rows' rounding of a sample.
template <class T>
inline void StoreRounded(T* p, __m256 x)
{
    LanesDetail::StoreLimited(p, x, _mm256_cvtepi32_ps(_mm256_cvttps_epi32(_mm256_add_ps(x, _mm256_set1_ps(0.5f)))));
}

// 0 unless above 0 (NaN included), the top from the top up, else truncated
// toward zero: the scalar walks' truncating store of a sample.
template <class T>
inline void StoreTruncated(T* p, __m256 x)
{
    LanesDetail::StoreLimited(p, x, _mm256_cvtepi32_ps(_mm256_cvttps_epi32(x)));
}

// Runs eight(source rows, destination rows) over n pixels of three channels:
// whole groups of eight in place, the rest through a group padded with
// zeros, of which only the pixels of the row are written back.
template <class T, class Eight>
inline void ThreeChannelRow(const T* const* s, T* const* d, int n, Eight eight)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const T* si[3] = {s[0] + i, s[1] + i, s[2] + i};
        T* di[3] = {d[0] + i, d[1] + i, d[2] + i};
        eight(si, di);
    }
    if (i < n) {
        T in[3][8] = {}, out[3][8];
        const int rest = n - i;
        for (int c = 0; c < 3; ++c)
            std::memcpy(in[c], s[c] + i, sizeof(T) * size_t(rest));
        const T* si[3] = {in[0], in[1], in[2]};
        T* di[3] = {out[0], out[1], out[2]};
        eight(si, di);
        for (int c = 0; c < 3; ++c)
            std::memcpy(d[c] + i, out[c], sizeof(T) * size_t(rest));
    }
}

// Rows of N channels W pixels at a time, V the vector of one channel's W
// lanes: load(p) reads W samples, fn(v) maps the N vectors in place and
// store(p, v) writes W samples back. The last group of a row shorter than
// W goes through a copy padded with zeros, of which only the row's pixels
// are written back.
template <int N, int W, class V, class T, class Load, class Store, class Fn>
inline void LaneGroups(const T* const* s, T* const* d, int n, Load load, Store store, Fn fn)
{
    for (int i = 0; i < n; i += W) {
        alignas(32) T in[N][W] = {};
        alignas(32) T out[N][W];
        const bool part = n - i < W;
        V v[N];
        for (int c = 0; c < N; ++c) {
            const T* from = s[c] + i;
            if (part) {
                for (int j = 0; j < n - i; ++j)
                    in[c][j] = from[j];
                from = in[c];
            }
            v[c] = load(from);
        }
        fn(v);
        for (int c = 0; c < N; ++c) {
            T* to = part ? out[c] : d[c] + i;
            store(to, v[c]);
            if (part)
                for (int j = 0; j < n - i; ++j)
                    d[c][i + j] = out[c][j];
        }
    }
}

} // namespace Zorpa::Document::AdjustDetail::Avx2
