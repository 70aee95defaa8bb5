// AVX2 rows of the squared vignette: every lane does the per-pixel rule's
// single-precision operations in its order (the build never contracts them),
// with its choices made by selects; the rounding half away from zero of a
// value t >= 0 is trunc(t) + (t - trunc(t) >= 0.5), exact below 2^23.
#include "effects/group2/VintageRows.h"

#include <immintrin.h>

namespace Zorpa::Effects::VintageKernels {

// Computes a run of mask values eight columns at a time, from one row's constants and the table of
// column distances. Both band values and both shape tests are worked out for all lanes, then
// blended into one result. A is read at x - ax0 but row is written at x itself, so row must point
// at column 0.
int SquaredRowAvx2(const RowShape& s, int x0, int x1, uint16_t* row)
{
    const __m256 one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps(), half = _mm256_set1_ps(0.5f);
    const __m256 B = _mm256_set1_ps(s.B);
    const __m256 bOuter = _mm256_div_ps(B, _mm256_set1_ps(s.ryoP)), bInner = _mm256_div_ps(B, _mm256_set1_ps(s.ryiP));
    const __m256 kB = _mm256_mul_ps(_mm256_set1_ps(s.k), B);
    const __m256 absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    const __m256 bandX = _mm256_sub_ps(_mm256_set1_ps(s.rxo), _mm256_set1_ps(s.rxi));
    const __m256 bandY = _mm256_sub_ps(_mm256_set1_ps(s.ryo), _mm256_set1_ps(s.ryi));
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int x = x0;
    // Only full groups of eight are taken: columns 0 to 20 (end excluded) fill 0..15 and return
    // 16; fewer than eight return x0 with nothing written.
    for (; x + 8 <= x1; x += 8) {
        const __m256 A = _mm256_loadu_ps(s.A + (x - s.ax0));
        const __m256 outer =
            _mm256_cmp_ps(_mm256_add_ps(bOuter, _mm256_div_ps(A, _mm256_set1_ps(s.rxoP))), one, _CMP_GE_OQ);
        // Ordered compares are false on NaN, so a 0 / 0 from a zero inner radius doesn't count as
        // inside.
        const __m256 inner =
            _mm256_cmp_ps(_mm256_add_ps(bInner, _mm256_div_ps(A, _mm256_set1_ps(s.rxiP))), one, _CMP_LE_OQ);
        const __m256 fx = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x), lanes));
        const __m256 colSide = _mm256_mul_ps(
            _mm256_and_ps(_mm256_sub_ps(_mm256_add_ps(fx, half), _mm256_set1_ps(s.cx)), absMask), _mm256_set1_ps(s.ry));
        const __m256 alongX = _mm256_cmp_ps(colSide, _mm256_set1_ps(s.rowSide), _CMP_GE_OQ);
        // k brings B to the column scale here; vy divides A by k instead, to measure along the
        // other axis.
        const __m256 vx =
            _mm256_div_ps(_mm256_sub_ps(_mm256_sqrt_ps(_mm256_add_ps(kB, A)), _mm256_set1_ps(s.rxi)), bandX);
        const __m256 vy =
            _mm256_div_ps(_mm256_sub_ps(_mm256_sqrt_ps(_mm256_add_ps(_mm256_div_ps(A, _mm256_set1_ps(s.k)), B)),
                                        _mm256_set1_ps(s.ryi)),
                          bandY);
        __m256 v = _mm256_blendv_ps(vy, vx, alongX);
        // The operand order matters: max returns its second operand on NaN, so a 0 / 0 from an
        // empty band becomes 0.
        v = _mm256_min_ps(_mm256_max_ps(v, zero), one);
        const __m256 v3 = _mm256_mul_ps(_mm256_mul_ps(_mm256_set1_ps(3.0f), v), v);
        const __m256 v2 = _mm256_mul_ps(_mm256_mul_ps(_mm256_mul_ps(_mm256_set1_ps(2.0f), v), v), v);
        // For v = 0.25: 0.1875 - 0.03125 = 0.15625, t is about 10239.84, stored as 10240.
        const __m256 t = _mm256_mul_ps(_mm256_sub_ps(v3, v2), _mm256_set1_ps(65535.0f));
        const __m256 whole = _mm256_round_ps(t, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
        const __m256 up = _mm256_and_ps(_mm256_cmp_ps(_mm256_sub_ps(t, whole), half, _CMP_GE_OQ), one);
        __m256i value = _mm256_cvttps_epi32(_mm256_add_ps(whole, up));
        value = _mm256_blendv_epi8(value, _mm256_setzero_si256(), _mm256_castps_si256(inner));
        // Blended last, so outer wins where both tests hold.
        value = _mm256_blendv_epi8(value, _mm256_set1_epi32(65535), _mm256_castps_si256(outer));
        // Packing the two 128-bit halves keeps the columns in order; a 256-bit pack would
        // interleave them.
        const __m128i packed = _mm_packus_epi32(_mm256_castsi256_si128(value), _mm256_extracti128_si256(value, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), packed);
    }
    return x;
}

} // namespace Zorpa::Effects::VintageKernels
