// Black & White over 8- and 16-bit RGB rows, eight pixels at a time (AVX2).
//
// Each lane runs the scalar rule's single-precision steps in its order: the
// hue sector of the pixel, the grey mixed from the two weights around it,
// then the stored grey or, with a tint, the tint's three channels from the
// grey's lightness (each channel's branch of the HSL curve is decided once
// per row, the tint's hue being a setting). Call only when GetSimdLevel()
// reports AVX2.
#pragma once

#include <cstdint>

namespace Zorpa::Document::AdjustDetail {

struct BlackWhiteLanes
{
    float table[8] = {}; // the weights by sector 0 .. 6 (red again at 6), then 0
    bool tint = false;
    float saturation = 0.0f;
    float targets[3] = {}; // each channel's hue, within 0 .. 1
};

// s and d the R, G, B rows (in place when they are the same).
void BlackWhiteRowAvx2(const BlackWhiteLanes& k, const uint8_t* const* s, uint8_t* const* d, int n);
void BlackWhiteRowAvx2(const BlackWhiteLanes& k, const uint16_t* const* s, uint16_t* const* d, int n);

} // namespace Zorpa::Document::AdjustDetail
