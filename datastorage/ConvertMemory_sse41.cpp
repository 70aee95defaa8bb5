// SSE4.1 kernels of the element conversions between 8-bit, 16-bit and
// float, 16 elements per step. Callers pass a count that is a multiple of 16
// and handle the rest with the scalar rules; alignment is not required.
//
// Integer <-> integer and integer -> float give exactly the scalar results:
// 8 -> 16 duplicates the byte (v * 257 = v << 8 | v); 16 -> 8 divides by
// 257 with a 16-bit multiply (see Div257); integer -> float converts
// exactly and multiplies by the same single-precision factor as the scalar
// rule.
//
// Float -> integer follows the scalar rule step by step: p = v * max + 0.5
// in single precision, clamped to [0, max] (MAXPS hands back its second
// operand for a NaN, so NaN becomes 0), then truncated by CVTTPS2DQ. Exact
// halves therefore round up, as in the scalar rule, whatever the run's
// length or the element's place in it.
#include <cstdint>
#include <smmintrin.h>

namespace Zorpa::DataStorage::Detail {

void ConvertU8ToU16_Sse41(uint16_t* d, const uint8_t* s, int n)
{
    for (int i = 0; i < n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi8(v, v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), _mm_unpackhi_epi8(v, v));
    }
}

// (v + 127) / 257 with x = v + 127 saturated to 16 bits (the quotient of
// 65535 is the same 255 as of 65536..65662), then x / 257 as
// mulhi(x, 65281) >> 8, exact for every 16-bit x.
static inline __m128i Div257(__m128i v)
{
    const __m128i x = _mm_adds_epu16(v, _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(65281))), 8);
}

void ConvertU16ToU8_Sse41(uint8_t* d, const uint16_t* s, int n)
{
    for (int i = 0; i < n; i += 16) {
        const __m128i a = Div257(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
        const __m128i b = Div257(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(a, b));
    }
}

void ConvertU8ToFloat_Sse41(float* d, const uint8_t* s, int n, float scale)
{
    const __m128 k = _mm_set1_ps(scale);
    for (int i = 0; i < n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        _mm_storeu_ps(d + i, _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu8_epi32(v)), k));
        _mm_storeu_ps(d + i + 4, _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_srli_si128(v, 4))), k));
        _mm_storeu_ps(d + i + 8, _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_srli_si128(v, 8))), k));
        _mm_storeu_ps(d + i + 12, _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_srli_si128(v, 12))), k));
    }
}

void ConvertU16ToFloat_Sse41(float* d, const uint16_t* s, int n, float scale)
{
    const __m128 k = _mm_set1_ps(scale);
    for (int i = 0; i < n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        _mm_storeu_ps(d + i, _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu16_epi32(v)), k));
        _mm_storeu_ps(d + i + 4, _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu16_epi32(_mm_srli_si128(v, 8))), k));
    }
}

static inline __m128i Quantise(__m128 v, __m128 max)
{
    __m128 p = _mm_add_ps(_mm_mul_ps(v, max), _mm_set1_ps(0.5f));
    p = _mm_max_ps(p, _mm_setzero_ps()); // NaN -> 0
    p = _mm_min_ps(p, max);
    return _mm_cvttps_epi32(p);
}

void ConvertFloatToU8_Sse41(uint8_t* d, const float* s, int n)
{
    const __m128 max = _mm_set1_ps(255.0f);
    for (int i = 0; i < n; i += 16) {
        const __m128i a = Quantise(_mm_loadu_ps(s + i), max);
        const __m128i b = Quantise(_mm_loadu_ps(s + i + 4), max);
        const __m128i c = Quantise(_mm_loadu_ps(s + i + 8), max);
        const __m128i e = Quantise(_mm_loadu_ps(s + i + 12), max);
        const __m128i lo = _mm_packus_epi32(a, b), hi = _mm_packus_epi32(c, e);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
}

void ConvertFloatToU16_Sse41(uint16_t* d, const float* s, int n)
{
    const __m128 max = _mm_set1_ps(65535.0f);
    for (int i = 0; i < n; i += 8) {
        const __m128i a = Quantise(_mm_loadu_ps(s + i), max);
        const __m128i b = Quantise(_mm_loadu_ps(s + i + 4), max);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi32(a, b));
    }
}

} // namespace Zorpa::DataStorage::Detail
