// Row kernels of the Bayer demosaic's direction choice: roughness of the
// colour differences, their 3-tap sums and the per-pixel direction. The
// scalar forms are the reference; the SSE4.1 forms (RawDemosaicRows_sse41.cpp)
// add and compare in the same order, so they give identical bits. The
// choice follows the process-wide SIMD level (ZORPA_DISABLE_SIMD=1 forces
// the scalar forms).
#pragma once

#include <cstdint>

namespace Zorpa::Document::FileFormat {

struct BayerRowKernels
{
    // For i in [first, first + count): rh[i] = sum over k of |h[k][i+1] -
    // h[k][i-1]|, rv[i] = sum over k of |down[k][i] - up[k][i]|, summed
    // k = 0, 1, 2 in that order.
    void (*roughness)(const float* const h[3], const float* const up[3], const float* const down[3], int first,
                      int count, float* rh, float* rv);
    // sh[i] = (rh[i-1] + rh[i]) + rh[i+1], sv likewise.
    void (*sums)(const float* rh, const float* rv, int first, int count, float* sh, float* sv);
    // dir[i] = 1 when (svU + svC) + svD > (shU + shC) + shD, else 0, for i in [0, count).
    void (*direction)(const float* shU, const float* shC, const float* shD, const float* svU, const float* svC,
                      const float* svD, int count, uint8_t* dir);
};

// The kernels for the current SIMD level.
const BayerRowKernels& RowKernels();
// The scalar reference, and the SSE4.1 forms (null when not compiled).
const BayerRowKernels& ScalarRowKernels();
const BayerRowKernels* Sse41RowKernels();

} // namespace Zorpa::Document::FileFormat
