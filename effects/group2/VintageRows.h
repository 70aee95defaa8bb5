// Vector rows of the vignette mask (VintageRows_avx2.cpp) for the squared
// shapes (exponent 2); VintageMask.cpp's per-pixel rule is the reference and
// these give its values.
#pragma once

#include <cstdint>

namespace Zorpa::Effects::VintageKernels {

// What a row needs of the shape and its tables.
struct RowShape
{
    const float* A = nullptr; // powered column distances, indexed by x - ax0
    int ax0 = 0;
    float B = 0;       // the row's powered distance
    float rowSide = 0; // |y + 0.5 - cy| * rx
    float cx = 0, rx = 0, ry = 0, rxi = 0, ryi = 0, rxo = 0, ryo = 0;
    float rxiP = 0, ryiP = 0, rxoP = 0, ryoP = 0, k = 0;
};

// Values of columns x0 .. up to x1 - 1 into row[x], eight at a time; returns
// the first column left to the scalar rule.
int SquaredRowAvx2(const RowShape& s, int x0, int x1, uint16_t* row);

} // namespace Zorpa::Effects::VintageKernels
