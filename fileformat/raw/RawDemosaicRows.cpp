// Scalar row kernels of the Bayer direction choice: see RawDemosaicRows.h.
#include "fileformat/raw/RawDemosaicRows.h"

#include "datastorage/Simd.h"

#include <cmath>

namespace Zorpa::Document::FileFormat {

namespace {

// Reads h from first - 1 up to first + count, so those rows need one valid value beyond both ends
// of the range; up and down are read only inside it.
void Roughness(const float* const h[3], const float* const up[3], const float* const down[3], int first, int count,
               float* rh, float* rv)
{
    for (int i = first; i < first + count; ++i) {
        rh[i] = std::fabs(h[0][i + 1] - h[0][i - 1]) + std::fabs(h[1][i + 1] - h[1][i - 1]) +
                std::fabs(h[2][i + 1] - h[2][i - 1]);
        rv[i] = std::fabs(down[0][i] - up[0][i]) + std::fabs(down[1][i] - up[1][i]) + std::fabs(down[2][i] - up[2][i]);
    }
}

// The inputs need one value beyond both ends: if rh and rv are filled for 1 to 8, first = 2 with
// count = 6 is the widest range allowed.
void Sums(const float* rh, const float* rv, int first, int count, float* sh, float* sv)
{
    for (int i = first; i < first + count; ++i) {
        sh[i] = rh[i - 1] + rh[i] + rh[i + 1];
        sv[i] = rv[i - 1] + rv[i] + rv[i + 1];
    }
}

void Direction(const float* shU, const float* shC, const float* shD, const float* svU, const float* svC,
               const float* svD, int count, uint8_t* dir)
{
    for (int i = 0; i < count; ++i) {
        const float v = svU[i] + svC[i] + svD[i];
        const float h = shU[i] + shC[i] + shD[i];
        // The comparison is strict, so equal sums give 0; v = 0.5 against h = 0.25 gives 1.
        dir[i] = v > h ? 1 : 0;
    }
}

} // namespace

const BayerRowKernels& ScalarRowKernels()
{
    static const BayerRowKernels k{&Roughness, &Sums, &Direction};
    return k;
}

const BayerRowKernels& RowKernels()
{
    // The level is tested before the table is asked for, and a null table falls through to the
    // scalar one.
    if (DataStorage::GetSimdLevel() >= DataStorage::kSimdSse41)
        if (const BayerRowKernels* k = Sse41RowKernels())
            return *k;
    return ScalarRowKernels();
}

} // namespace Zorpa::Document::FileFormat
