// The Hue/Saturation normal and colorize modes on eight RGB pixels at a
// time (AVX2).
//
// HueSatRgbRowAvx2 runs, lane by lane, the operations of the scalar rule
// in ColourAdjustments.cpp in the same order (the project builds with
// -ffp-contract=off, so every lane gets the scalar rule's bits), from the
// samples' unit values to the rounded samples it stores (8 and 16 bits)
// or the clamped ones (float). The two steps that
// raise to a power (the saturation of a range's soft edge when that range
// adds saturation, and a lightness sum between -1 and 0) call the scalar
// rule's own power function for the lanes that reach them. Call only when
// GetSimdLevel() reports AVX2.
#pragma once

#include <cstdint>

namespace Zorpa::Document::AdjustDetail {

// The six colour ranges' corners on 0 .. 2 pi (reds' upper corners past
// 2 pi), their shifts, and the master shifts (hue in radians).
struct HueSatConstants
{
    float c[6][4];
    float hue[6], sat[6], light[6];
    float mHue, mSat, mLight;
    // The power function of the scalar rule.
    float (*pow)(float, float);
    // Over 8-bit rows, not 0: the run's id, under which each thread keeps
    // the results by the pixel's samples.
    uint64_t run = 0;
};

// One row of n pixels: s and d the R, G and B rows (C, M and Y when ink is
// set: the rule then runs on 1 - ink), in place when they are the same.
void HueSatRgbRowAvx2(const HueSatConstants& k, const uint8_t* const* s, uint8_t* const* d, int n, bool ink);
void HueSatRgbRowAvx2(const HueSatConstants& k, const uint16_t* const* s, uint16_t* const* d, int n, bool ink);
// Float samples as they stand (the rule clamps them first), results clamped
// to 0 .. 1.
void HueSatRgbRowAvx2(const HueSatConstants& k, const float* const* s, float* const* d, int n, bool ink);

// The colorize mode over one row of RGB pixels: hsl holds the colour's hue
// (degrees), saturation (0 .. 100) and the lightness change (-1 .. 1).
void ColorizeRgbRowAvx2(const float* hsl, const uint8_t* const* s, uint8_t* const* d, int n);
void ColorizeRgbRowAvx2(const float* hsl, const uint16_t* const* s, uint16_t* const* d, int n);
void ColorizeRgbRowAvx2(const float* hsl, const float* const* s, float* const* d, int n);
// The same over the C, M, Y, K rows of a CMYK plane.
void ColorizeCmykRowAvx2(const float* hsl, const uint8_t* const* s, uint8_t* const* d, int n);
void ColorizeCmykRowAvx2(const float* hsl, const uint16_t* const* s, uint16_t* const* d, int n);
void ColorizeCmykRowAvx2(const float* hsl, const float* const* s, float* const* d, int n);

// The normal mode over 16-bit Lab rows for the pixels whose ranges' weights
// a cell of the hue angle decides (ColourAdjustments.cpp): the angle's
// estimate in double lanes as LabHueAngleEstimate computes it, the cell's
// set of full ranges, then the rule's single-precision steps of the chroma
// and the lightness per lane in its order.
struct HueSatLabConstants
{
    // Per cell the set of full ranges, -1 where not decided; readable
    // 3 bytes past the last cell.
    const int8_t* cells;
    double cellsPerRadian, span; // cells cover 0 .. span
    // Per set: cos and sin of the hue sum, the lightness sum kept within
    // -1 .. 1, the saturation sum's factor.
    const float (*sets)[4];
    float cosM, sinM;
    float mSat, mSatFactor; // the master saturation, and its factor when above 0
    float mLight;
    // For the pixels of undecided cells whose angle the lanes find as the
    // rule's float: the ranges' corners and shifts as HueSatConstants holds
    // them, the set of ranges with shifts (bit k), cos and sin of a hue sum
    // of +0.
    const HueSatConstants* ranges;
    unsigned shifting;
    float cos0, sin0;
};

// Stores the decided pixels of a row of n, and those of undecided cells
// whose angle the lanes find as the rule's float (an accurate atan2 in double
// lanes, 1e-12 from any float's rounding boundary), with the rule's weights,
// sums and powers per lane; the others keep their samples
// (in place) or get the source's (into another plane), and their indices
// go to pending, whose count is returned.
int HueSatLabRow16Avx2(const HueSatLabConstants& k, const uint16_t* const* s, uint16_t* const* d, int n, int* pending);

// Tests: the lanes' accurate atan2 of n pairs (n a multiple of 4), which the
// row trusts to within 1e-12 of the library's.
void LabAtan2Avx2ForTesting(const double* y, const double* x, double* out, int n);

} // namespace Zorpa::Document::AdjustDetail
