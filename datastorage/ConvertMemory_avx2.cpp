// AVX2 kernels of the element conversions between 8-bit, 16-bit and float,
// 32 elements per step. Callers pass a count that is a multiple of 32 and
// hand the rest to the SSE4.1 kernels and the scalar rules; alignment is not
// required. Every result equals the scalar rule's (see ConvertMemory.h and
// ConvertMemory_sse41.cpp for how each pair gets there).
#include <cstdint>
#include <immintrin.h>

namespace Zorpa::DataStorage::Detail {

namespace {

inline __m256i Load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
inline void Store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
inline __m128i Load128(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

// (v + 127) / 257 for sixteen 16-bit lanes (see the SSE kernel's Div257).
inline __m256i Div257(__m256i v)
{
    const __m256i x = _mm256_adds_epu16(v, _mm256_set1_epi16(127));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(65281))), 8);
}

// trunc(clamp(v * max + 0.5, 0, max)), the scalar rule lane by lane: the
// product and the sum round in single precision as the scalar code's do,
// MAXPS hands back its second operand for a NaN (so NaN becomes 0) and
// CVTTPS2DQ truncates.
inline __m256i Quantise(__m256 v, __m256 max)
{
    __m256 p = _mm256_add_ps(_mm256_mul_ps(v, max), _mm256_set1_ps(0.5f));
    p = _mm256_max_ps(p, _mm256_setzero_ps());
    p = _mm256_min_ps(p, max);
    return _mm256_cvttps_epi32(p);
}

} // namespace

void ConvertU8ToU16_Avx2(uint16_t* d, const uint8_t* s, int n)
{
    for (int i = 0; i < n; i += 32) {
        const __m256i a = _mm256_cvtepu8_epi16(Load128(s + i));
        const __m256i b = _mm256_cvtepu8_epi16(Load128(s + i + 16));
        Store(d + i, _mm256_or_si256(a, _mm256_slli_epi16(a, 8)));
        Store(d + i + 16, _mm256_or_si256(b, _mm256_slli_epi16(b, 8)));
    }
}

void ConvertU16ToU8_Avx2(uint8_t* d, const uint16_t* s, int n)
{
    for (int i = 0; i < n; i += 32) {
        const __m256i a = Div257(Load(s + i));
        const __m256i b = Div257(Load(s + i + 16));
        // The pack works per 128-bit half: put the quarters back in order.
        Store(d + i, _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8));
    }
}

void ConvertU8ToFloat_Avx2(float* d, const uint8_t* s, int n, float scale)
{
    const __m256 k = _mm256_set1_ps(scale);
    for (int i = 0; i < n; i += 32) {
        const __m128i lo = Load128(s + i), hi = Load128(s + i + 16);
        _mm256_storeu_ps(d + i, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(lo)), k));
        _mm256_storeu_ps(d + i + 8, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_srli_si128(lo, 8))), k));
        _mm256_storeu_ps(d + i + 16, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(hi)), k));
        _mm256_storeu_ps(d + i + 24, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_srli_si128(hi, 8))), k));
    }
}

void ConvertU16ToFloat_Avx2(float* d, const uint16_t* s, int n, float scale)
{
    const __m256 k = _mm256_set1_ps(scale);
    for (int i = 0; i < n; i += 16) {
        _mm256_storeu_ps(d + i, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(Load128(s + i))), k));
        _mm256_storeu_ps(d + i + 8, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(Load128(s + i + 8))), k));
    }
}

void ConvertFloatToU8_Avx2(uint8_t* d, const float* s, int n)
{
    const __m256 max = _mm256_set1_ps(255.0f);
    // packus works per 128-bit half; this gathers the 32-bit groups back
    // into element order after both packs.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    for (int i = 0; i < n; i += 32) {
        const __m256i a = Quantise(_mm256_loadu_ps(s + i), max);
        const __m256i b = Quantise(_mm256_loadu_ps(s + i + 8), max);
        const __m256i c = Quantise(_mm256_loadu_ps(s + i + 16), max);
        const __m256i e = Quantise(_mm256_loadu_ps(s + i + 24), max);
        const __m256i ab = _mm256_packus_epi32(a, b), ce = _mm256_packus_epi32(c, e);
        Store(d + i, _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, ce), order));
    }
}

void ConvertFloatToU16_Avx2(uint16_t* d, const float* s, int n)
{
    const __m256 max = _mm256_set1_ps(65535.0f);
    for (int i = 0; i < n; i += 32) {
        for (int j = 0; j < 32; j += 16) {
            const __m256i a = Quantise(_mm256_loadu_ps(s + i + j), max);
            const __m256i b = Quantise(_mm256_loadu_ps(s + i + j + 8), max);
            Store(d + i + j, _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8));
        }
    }
}

} // namespace Zorpa::DataStorage::Detail
