// AVX2 runs of the stroke and scratch masks (StrokeMasks.cpp): sixteen mask
// bytes a step, n a multiple of 16. Callers pass factors in 0..1 (so every
// product below lies in 0..255, where rounding by halves away from zero is
// truncating v + 0.5); products keep the scalar order, (f * k) * x.
#include "effects/group1/StrokeMasksAvx2.h"

#include <immintrin.h>

namespace Zorpa::Effects::StrokeMasksAvx2 {

namespace {

// Sixteen int32 lanes (two registers, elements in order) as sixteen 16-bit
// lanes in order.
inline __m256i Narrow(__m256i lo, __m256i hi) { return _mm256_permute4x64_epi64(_mm256_packus_epi32(lo, hi), 0xD8); }

// Sixteen 16-bit lanes (each 0..255) stored as bytes.
inline void StoreBytes(uint8_t* p, __m256i v)
{
    const __m256i b = _mm256_permute4x64_epi64(_mm256_packus_epi16(v, v), 0xD8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(b));
}

inline __m256i Round(__m256 v) { return _mm256_cvttps_epi32(_mm256_add_ps(v, _mm256_set1_ps(0.5f))); }

} // namespace

void Cover(uint8_t* mask, const float* f, float k, int n)
{
    const __m256 kk = _mm256_set1_ps(k), full = _mm256_set1_ps(255.f);
    for (int j = 0; j < n; j += 16) {
        const __m256i lo = Round(_mm256_mul_ps(_mm256_mul_ps(_mm256_loadu_ps(f + j), kk), full));
        const __m256i hi = Round(_mm256_mul_ps(_mm256_mul_ps(_mm256_loadu_ps(f + j + 8), kk), full));
        const __m256i v = Narrow(lo, hi);
        const __m256i m = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + j)));
        // (v * m) / 255 for products up to 65025 as ((x + 1) * 257) >> 16.
        const __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(v, m), _mm256_set1_epi16(1));
        const __m256i q = _mm256_mulhi_epu16(x, _mm256_set1_epi16(257));
        StoreBytes(mask + j, _mm256_sub_epi16(_mm256_add_epi16(v, m), q));
    }
}

void Wear(uint8_t* mask, const float* f, float k, int n)
{
    const __m256 kk = _mm256_set1_ps(k);
    for (int j = 0; j < n; j += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + j));
        const __m256 mlo = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(bytes));
        const __m256 mhi = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_srli_si128(bytes, 8)));
        const __m256i lo = Round(_mm256_mul_ps(_mm256_mul_ps(_mm256_loadu_ps(f + j), kk), mlo));
        const __m256i hi = Round(_mm256_mul_ps(_mm256_mul_ps(_mm256_loadu_ps(f + j + 8), kk), mhi));
        StoreBytes(mask + j, Narrow(lo, hi));
    }
}

} // namespace Zorpa::Effects::StrokeMasksAvx2
