// The photo filter without luminosity over 8- and 16-bit RGB rows, eight
// pixels at a time (AVX2).
//
// Each lane runs the scalar rule's single-precision steps in its order (the
// linear values from the table, the matrix to XYZ, the clamp of the CMYK
// road, the factors, the matrix back, the encoding, the clamp and the
// truncation). The encoding's power v^(5/12) is computed in double
// precision from tables of the exponent and of 256 mantissa steps and a
// series; the C library's powf is within 1.5 units in the last place of
// the exact power (glibc documents 0.82), so its result lies among the
// five floats around the rounded estimate, and the stored sample is the
// same for all of them when it is for the lowest and the highest (every
// step after the power is monotonic). A lane where the two differ calls the
// rule's own power. Call only when GetSimdLevel() reports AVX2.
#pragma once

#include <cstdint>

namespace Zorpa::Document::AdjustDetail {

struct PhotoFilterLanes
{
    const float* linear = nullptr;        // the linear value of every sample
    float factor[3] = {1.0f, 1.0f, 1.0f}; // X, Y, Z: strength x filter + 1 - strength
    float scale = 255.0f;
    bool clampXyz = false; // X, Y, Z kept within 0 .. 100 (the CMYK road)
};

// s and d the R, G, B rows (in place when they are the same).
void PhotoFilterRowAvx2(const PhotoFilterLanes& k, const uint8_t* const* s, uint8_t* const* d, int n);
void PhotoFilterRowAvx2(const PhotoFilterLanes& k, const uint16_t* const* s, uint16_t* const* d, int n);

// The encoding of one linear value on the scale as the scalar rule does it
// (tests).
float PhotoFilterEncode(float v, float scale);

} // namespace Zorpa::Document::AdjustDetail
