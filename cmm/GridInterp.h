// Float grids of up to eight inputs with trilinear and tetrahedral
// interpolation of three-input grids, and the best fraction of a number with a
// bounded denominator. Used by the 3D lookup-table adjustment, the colour
// lookup tables of the adjustments and the writers of rational metadata.
#pragma once

#include <cstdint>
#include <vector>

namespace Zorpa::CMM {

struct sGridParams
{
    int32_t gridPoints = 0;
    int32_t outputs = 0;
    // strides[0] belongs to the last input (= outputs); strides[j] to the
    // input j places before the last.
    int32_t strides[8] = {};

    void Init(int32_t points, int32_t inputs, int32_t outs);
};

struct sGridTable
{
    sGridTable() = default;
    sGridTable(int32_t points, int32_t inputs, int32_t outputs);
    void Swap(sGridTable& other) noexcept;

    int32_t inputs = 0;
    sGridParams params;
    std::vector<float> nodes;
};

// Both read the three inputs before writing, so out may alias in. Inputs are
// clamped to [0, 1]: outside that range the node address would leave the table.
void InterpTrilinear3(const sGridParams& p, const float in[3], float* out, const float* nodes);
void InterpTetrahedral3(const sGridParams& p, const float in[3], float* out, const float* nodes);

// Continued-fraction approximation of x with a denominator below maxDen.
// NaN gives 0/1; magnitudes beyond the int64 range saturate.
void BestRational(double x, int64_t maxDen, int64_t& num, int64_t& den);

} // namespace Zorpa::CMM
