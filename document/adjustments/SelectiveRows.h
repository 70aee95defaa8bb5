// Selective Colour over 16-bit and float RGB and CMYK rows, four pixels at a
// time in double precision (AVX2).
//
// Each lane runs the steps of the scalar rule in ColourAdjustments.cpp in
// the same order (range sums, distances, each active range's change of each
// channel with its truncations and clamps, the sums in range order, the
// store), branches as selects of each branch's own result; a range is
// skipped for a group when none of its pixels lies in it. Call only when
// GetSimdLevel() reports AVX2.
#pragma once

#include <cstdint>

namespace Zorpa::Document::AdjustDetail {

struct SelectiveConstants
{
    double shift[9][4]; // per range: cyan, magenta, yellow, black
    bool active[9];
    bool relative;
};

// s and d the R, G, B rows (in place when they are the same).
void SelectiveRgbRow16Avx2(const SelectiveConstants& k, const uint16_t* const* s, uint16_t* const* d, int n);
// s and d the C, M, Y, K rows.
void SelectiveCmykRow16Avx2(const SelectiveConstants& k, const uint16_t* const* s, uint16_t* const* d, int n);
// The same over float samples (the rule without its truncations; samples
// as they stand, results clamped to 0 .. 1).
void SelectiveRgbRowFloatAvx2(const SelectiveConstants& k, const float* const* s, float* const* d, int n);
void SelectiveCmykRowFloatAvx2(const SelectiveConstants& k, const float* const* s, float* const* d, int n);

// 8-bit RGB rows through the tables of the active ranges, eight pixels at a
// time: table[k][c] the results of active range k (of count, in range
// order) for ink c at [n * 256 + x] (n < 255 the range's sum), each table
// readable 3 bytes past its end. A pixel adds each result's difference from
// its own sample for the ranges whose sum is below 255; the sum is clamped.
void SelectiveRgbRow8Avx2(const uint8_t* const (*table)[3], const int* range, int count, const uint8_t* const* s,
                          uint8_t* const* d, int n);

// 8-bit CMYK rows through the same tables, eight pixels at a time: rgbOf
// the RGB byte of an ink at [black * 256 + ink] (readable 3 bytes past its
// 65536 entries). Each range whose sum (of the pixel's RGB bytes) is below
// 255 replaces each ink's complement by its table's entry at that
// complement, in range order.
void SelectiveCmykRow8Avx2(const uint8_t* const (*table)[4], const int* range, int count, const uint8_t* rgbOf,
                           const uint8_t* const* s, uint8_t* const* d, int n);

} // namespace Zorpa::Document::AdjustDetail
