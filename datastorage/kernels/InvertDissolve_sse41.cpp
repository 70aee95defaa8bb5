// SSE loops of invert, 16 elements a step, one per type pair. Each loads 16
// source elements, complements them in the source's scale and converts them
// to the destination type with the scalar element rules:
//  - 16 -> 8: (c + 127) div 257 computed as min(c + 127, 65535) * 65281 >> 24
//    (the saturation is harmless: every c + 127 above 65535 gives 255 both
//    ways; exact for all 16-bit c, checked in the tests against the scalar
//    loop over every value);
//  - float -> 8/16: p = c * max + 0.5 clamped to [0, max] before the
//    truncating conversion, so out-of-range floats clamp like the scalar rule
//    and NaN gives 0 (maxps returns its second operand for NaN).
#include "datastorage/kernels/InvertDissolveSimd.h"

#include <smmintrin.h>

namespace Zorpa::DataStorage::Detail {

namespace {

// 16 source samples as four float vectors, complemented.
inline void LoadComplementF(const uint8_t* s, __m128 out[4]) noexcept
{
    const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), _mm_set1_epi8(-1));
    const __m128 k = _mm_set1_ps(kF255);
    out[0] = _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu8_epi32(v)), k);
    out[1] = _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_srli_si128(v, 4))), k);
    out[2] = _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_srli_si128(v, 8))), k);
    out[3] = _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_srli_si128(v, 12))), k);
}
inline void LoadComplementF(const uint16_t* s, __m128 out[4]) noexcept
{
    const __m128i ones = _mm_set1_epi16(-1);
    const __m128i a = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), ones);
    const __m128i b = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8)), ones);
    const __m128 k = _mm_set1_ps(kF65535);
    out[0] = _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu16_epi32(a)), k);
    out[1] = _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu16_epi32(_mm_srli_si128(a, 8))), k);
    out[2] = _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu16_epi32(b)), k);
    out[3] = _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu16_epi32(_mm_srli_si128(b, 8))), k);
}
inline void LoadComplementF(const float* s, __m128 out[4]) noexcept
{
    const __m128 one = _mm_set1_ps(1.0f);
    for (int i = 0; i < 4; ++i)
        out[i] = _mm_sub_ps(one, _mm_loadu_ps(s + 4 * i));
}

// Four float vectors to integers: trunc(clamp(v * max + 0.5, 0, max)).
inline void ToInt(const __m128 in[4], float maxValue, __m128i out[4]) noexcept
{
    const __m128 m = _mm_set1_ps(maxValue), half = _mm_set1_ps(0.5f), zero = _mm_setzero_ps();
    for (int i = 0; i < 4; ++i) {
        const __m128 p = _mm_add_ps(_mm_mul_ps(in[i], m), half);
        out[i] = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(p, zero), m));
    }
}

inline void Store16(const __m128 f[4], uint8_t* d) noexcept
{
    __m128i i[4];
    ToInt(f, 255.0f, i);
    const __m128i lo = _mm_packs_epi32(i[0], i[1]), hi = _mm_packs_epi32(i[2], i[3]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}
inline void Store16(const __m128 f[4], uint16_t* d) noexcept
{
    __m128i i[4];
    ToInt(f, 65535.0f, i);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi32(i[0], i[1]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_packus_epi32(i[2], i[3]));
}
inline void Store16(const __m128 f[4], float* d) noexcept
{
    for (int i = 0; i < 4; ++i)
        _mm_storeu_ps(d + 4 * i, f[i]);
}

// 16 complemented 16-bit samples to 8 bits: (c + 127) div 257.
inline __m128i Div257Round(__m128i c) noexcept
{
    const __m128i t = _mm_adds_epu16(c, _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_mulhi_epu16(t, _mm_set1_epi16(static_cast<short>(65281))), 8);
}

template <class D, class S>
inline void Block(D* d, const S* s) noexcept
{
    if constexpr (std::is_same<S, uint8_t>::value && std::is_same<D, uint8_t>::value) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_xor_si128(v, _mm_set1_epi8(-1)));
    } else if constexpr (std::is_same<S, uint8_t>::value && std::is_same<D, uint16_t>::value) {
        // c * 257 is c in both bytes.
        const __m128i c = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), _mm_set1_epi8(-1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(c, c));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(c, c));
    } else if constexpr (std::is_same<S, uint16_t>::value && std::is_same<D, uint16_t>::value) {
        const __m128i ones = _mm_set1_epi16(-1);
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_xor_si128(a, ones));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_xor_si128(b, ones));
    } else if constexpr (std::is_same<S, uint16_t>::value && std::is_same<D, uint8_t>::value) {
        const __m128i ones = _mm_set1_epi16(-1);
        const __m128i a = Div257Round(_mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), ones));
        const __m128i b = Div257Round(_mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8)), ones));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(a, b));
    } else {
        __m128 f[4];
        LoadComplementF(s, f);
        Store16(f, d);
    }
}

} // namespace

template <class D, class S>
void InvertRowsSse41(D* dst, const S* src, PieceSize size) noexcept
{
    for (int r = 0; r < size.rows; ++r) {
        D* d = dst + size_t(r) * 64;
        const S* s = src + size_t(r) * 64;
        for (int x = 0; x + 16 <= size.width; x += 16)
            Block(d + x, s + x);
    }
}

#define ZORPA_INVERT_SSE(D, S) template void InvertRowsSse41<D, S>(D*, const S*, PieceSize) noexcept;
ZORPA_INVERT_SSE(uint8_t, uint8_t)
ZORPA_INVERT_SSE(uint8_t, uint16_t)
ZORPA_INVERT_SSE(uint8_t, float)
ZORPA_INVERT_SSE(uint16_t, uint8_t)
ZORPA_INVERT_SSE(uint16_t, uint16_t)
ZORPA_INVERT_SSE(uint16_t, float)
ZORPA_INVERT_SSE(float, uint8_t)
ZORPA_INVERT_SSE(float, uint16_t)
ZORPA_INVERT_SSE(float, float)
#undef ZORPA_INVERT_SSE

} // namespace Zorpa::DataStorage::Detail
