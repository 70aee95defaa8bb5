// Loads and stores of two 16-byte blocks as the two lanes of one AVX2
// register, shared by the 8-bit and 16-bit band kernels
// (PlaneBands_avx2.cpp, PlaneBands16_avx2.cpp). Include it only from files
// compiled with AVX2: the functions have internal linkage, so no other file
// can end up with their AVX2 code.
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace Zorpa::Document::FileFormat::Detail {

namespace {

// The block at lo in the low lane, the block at hi in the high lane.
inline __m256i Load2(const uint8_t* lo, const uint8_t* hi)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lo))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi)), 1);
}

// The low lane to lo, the high lane to hi.
inline void Store2(uint8_t* lo, uint8_t* hi, __m256i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lo), _mm256_castsi256_si128(v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hi), _mm256_extracti128_si256(v, 1));
}

} // namespace

} // namespace Zorpa::Document::FileFormat::Detail
