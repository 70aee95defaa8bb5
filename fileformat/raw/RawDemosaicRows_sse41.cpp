// SSE4.1 row kernels of the Bayer direction choice: four pixels at a time,
// the same additions in the same order as the scalar forms (absolute values
// by clearing the sign bit), so the results are identical. See
// RawDemosaicRows.h.
#include "fileformat/raw/RawDemosaicRows.h"

#include <smmintrin.h>

#include <cmath>

namespace Zorpa::Document::FileFormat {

namespace {

// -0.0f has only its sign bit set, so and-not clears that bit in the four lanes and leaves the
// rest as it was.
inline __m128 Abs(__m128 v) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), v); }

void Roughness(const float* const h[3], const float* const up[3], const float* const down[3], int first, int count,
               float* rh, float* rv)
{
    int i = first;
    const int end = first + count;
    // A block runs only when all four pixels fit: first = 1 and count = 10 give blocks at 1 and 5,
    // and the scalar loop finishes 9 and 10.
    for (; i + 4 <= end; i += 4) {
        // The two loads lie two floats apart, so they cannot both be 16-byte aligned; the
        // unaligned form is required.
        __m128 a = Abs(_mm_sub_ps(_mm_loadu_ps(h[0] + i + 1), _mm_loadu_ps(h[0] + i - 1)));
        // Float addition is not associative, so adding the rows in another order could change the
        // last bits and differ from the scalar result.
        a = _mm_add_ps(a, Abs(_mm_sub_ps(_mm_loadu_ps(h[1] + i + 1), _mm_loadu_ps(h[1] + i - 1))));
        a = _mm_add_ps(a, Abs(_mm_sub_ps(_mm_loadu_ps(h[2] + i + 1), _mm_loadu_ps(h[2] + i - 1))));
        _mm_storeu_ps(rh + i, a);
        __m128 b = Abs(_mm_sub_ps(_mm_loadu_ps(down[0] + i), _mm_loadu_ps(up[0] + i)));
        b = _mm_add_ps(b, Abs(_mm_sub_ps(_mm_loadu_ps(down[1] + i), _mm_loadu_ps(up[1] + i))));
        b = _mm_add_ps(b, Abs(_mm_sub_ps(_mm_loadu_ps(down[2] + i), _mm_loadu_ps(up[2] + i))));
        _mm_storeu_ps(rv + i, b);
    }
    for (; i < end; ++i) {
        rh[i] = std::fabs(h[0][i + 1] - h[0][i - 1]) + std::fabs(h[1][i + 1] - h[1][i - 1]) +
                std::fabs(h[2][i + 1] - h[2][i - 1]);
        rv[i] = std::fabs(down[0][i] - up[0][i]) + std::fabs(down[1][i] - up[1][i]) + std::fabs(down[2][i] - up[2][i]);
    }
}

void Sums(const float* rh, const float* rv, int first, int count, float* sh, float* sv)
{
    int i = first;
    const int end = first + count;
    for (; i + 4 <= end; i += 4) {
        // sh must not share memory with rh: the next block reads rh at its i - 1, which is the
        // last position this block stores. The same holds for sv and rv.
        _mm_storeu_ps(sh + i,
                      _mm_add_ps(_mm_add_ps(_mm_loadu_ps(rh + i - 1), _mm_loadu_ps(rh + i)), _mm_loadu_ps(rh + i + 1)));
        _mm_storeu_ps(sv + i,
                      _mm_add_ps(_mm_add_ps(_mm_loadu_ps(rv + i - 1), _mm_loadu_ps(rv + i)), _mm_loadu_ps(rv + i + 1)));
    }
    for (; i < end; ++i) {
        sh[i] = rh[i - 1] + rh[i] + rh[i + 1];
        sv[i] = rv[i - 1] + rv[i] + rv[i + 1];
    }
}

void Direction(const float* shU, const float* shC, const float* shD, const float* svU, const float* svC,
               const float* svD, int count, uint8_t* dir)
{
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128 v = _mm_add_ps(_mm_add_ps(_mm_loadu_ps(svU + i), _mm_loadu_ps(svC + i)), _mm_loadu_ps(svD + i));
        const __m128 h = _mm_add_ps(_mm_add_ps(_mm_loadu_ps(shU + i), _mm_loadu_ps(shC + i)), _mm_loadu_ps(shD + i));
        // The mask holds one bit per lane, lowest pixel first: v above h in pixels 0 and 2 gives m
        // = 5, stored as 1, 0, 1, 0.
        const int m = _mm_movemask_ps(_mm_cmpgt_ps(v, h)); // NaN compares false: vertical
        dir[i] = uint8_t(m & 1);
        dir[i + 1] = uint8_t((m >> 1) & 1);
        dir[i + 2] = uint8_t((m >> 2) & 1);
        dir[i + 3] = uint8_t((m >> 3) & 1);
    }
    // Handles the last count % 4 pixels, or the whole row when count is below 4.
    for (; i < count; ++i) {
        const float v = svU[i] + svC[i] + svD[i];
        const float h = shU[i] + shC[i] + shD[i];
        dir[i] = v > h ? 1 : 0;
    }
}

} // namespace

const BayerRowKernels* Sse41RowKernels()
{
    static const BayerRowKernels k{&Roughness, &Sums, &Direction};
    return &k;
}

} // namespace Zorpa::Document::FileFormat
