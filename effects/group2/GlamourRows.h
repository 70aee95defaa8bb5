// Vector row kernels of the Glamour smoothing (GlamourRows_avx2.cpp); the
// scalar rows in GlamourSmoothing.cpp are the reference. Each returns the
// first position it left to the caller's scalar loop.
#pragma once

#include "effects/group2/GlamourSmoothing.h"

#include <cstdint>

namespace Zorpa::Effects::GlamourKernels {

constexpr int kTaps = 2 * kGlamourRadius + 1;

// Horizontal results of positions x0 .. x1 - 1, whose windows lie wholly
// inside the row; wsr holds kTaps tables of 256 combined weights, the same
// for taps k and kTaps - 1 - k (the spatial weights are even), so the weight
// of a pair of positions serves both of them. planes, when not null, is
// BilateralWeights::combinedBytes: the pairs' weights are then looked up by
// AbsDiffWeightsAvx512 (the same values).
int HorizontalInteriorAvx2(const uint8_t* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr,
                           const uint8_t* planes);
int HorizontalInteriorAvx2(const uint16_t* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr,
                           const uint8_t* planes);
int HorizontalInteriorAvx2(const float* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr,
                           const uint8_t* planes);

// The window rows of one vertical result row, in ascending order: their
// levels, horizontal results and combined weight tables (all from the same
// column on), and the row's own levels.
struct VerticalWindow
{
    int taps = 0;
    const uint8_t* level[kTaps];
    const float* horiz[kTaps];
    const float* weights[kTaps];
    const uint8_t* centre = nullptr;
};

// Vertical results of columns 0 .. w - 1 of a window into o, converted to the
// sample type as the scalar row does, eight columns at a time with the sums
// held in registers.
int VerticalRowAvx2(const VerticalWindow& win, int w, uint8_t* o);
int VerticalRowAvx2(const VerticalWindow& win, int w, uint16_t* o);
int VerticalRowAvx2(const VerticalWindow& win, int w, float* o);

// The weights of the pairs of rows (j, j + m) over columns 0 .. w - 1:
// out[x] = wsrRow[|below[x] - above[x]|] with wsrRow = the combined table of
// tap R + m (the same as tap R - m), so one row serves row j's tap below and
// row j + m's tap above. Returns the first column left to the caller.
int PairWeightsAvx2(const uint8_t* above, const uint8_t* below, const float* wsrRow, int w, float* out);

// AVX-512 (kSimdAvx512): out[x] = table[|b[x] - a[x]|] for the first n
// columns rounded down to 64, the table of 256 floats given as its four byte
// planes (planes[256 p + d] = byte p of entry d's bits, as
// BilateralWeights::combinedBytes holds them). Returns the columns done.
int AbsDiffWeightsAvx512(const uint8_t* a, const uint8_t* b, const uint8_t* planes, int n, float* out);

// As VerticalRowAvx2 with every tap's weights read from a row of pair weights
// (weights[k] is then a row of w weights, not a table; the centre tap's
// weight is centreWeight).
struct PairWindow
{
    int taps = 0;
    int centre = 0; // the tap of the row itself
    float centreWeight = 1.0f;
    const float* horiz[kTaps];
    const float* weights[kTaps];
};
int VerticalPairsAvx2(const PairWindow& win, int w, uint8_t* o);
int VerticalPairsAvx2(const PairWindow& win, int w, uint16_t* o);
int VerticalPairsAvx2(const PairWindow& win, int w, float* o);

// The range levels of the first n samples rounded down to eight (RangeLevel
// of each). Returns the samples done.
int LevelRowAvx2(const uint16_t* row, int n, uint8_t* lv);
int LevelRowAvx2(const float* row, int n, uint8_t* lv);

// The key mask of a row of w 8-bit Lab pixels (3 bytes each, L a b) into out:
// out[x] = value[min over the keys of the squared distance], the keys as
// keyCount triples of whole numbers 0..255; value must be readable 3 bytes
// past its last index (3 * 255^2).
int KeyMaskRowAvx2(const uint8_t* lab, int w, const int32_t* keys, int keyCount, const uint8_t* value, uint8_t* out);

// The key mask of a row of w Lab pixels of 16-bit or float samples (3 a
// pixel, L a b) into out: KeyMaskValue(D, N) of the smallest squared
// distance D (from dMax down) to the keyCount keys (L, a, b in keys), in
// double precision with the scalar rule's operations in its order, for the
// first w rounded down to eight. Returns the pixels done.
int KeyMaskRowAvx2(const uint16_t* lab, int w, const double* keys, int keyCount, double N, double dMax, uint8_t* out);
int KeyMaskRowAvx2(const float* lab, int w, const double* keys, int keyCount, double N, double dMax, uint8_t* out);

} // namespace Zorpa::Effects::GlamourKernels
