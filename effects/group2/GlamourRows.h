// Vector row kernels of the Glamour smoothing (GlamourRows_avx2.cpp); the
// scalar rows in GlamourSmoothing.cpp are the reference. Each returns the
// first position it left to the caller's scalar loop.
#pragma once

#include "effects/group2/GlamourSmoothing.h"

#include <cstdint>

namespace Zorpa::Effects::GlamourKernels {

constexpr int kTaps = 2 * kGlamourRadius + 1;

// Horizontal results of positions x0 .. x1 - 1, whose windows lie wholly
// inside the row; wsr holds kTaps tables of 256 combined weights.
int HorizontalInteriorAvx2(const uint8_t* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr);
int HorizontalInteriorAvx2(const uint16_t* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr);
int HorizontalInteriorAvx2(const float* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr);

// num[x] += w * hk[x], den[x] += w with w = wsrRow[|lk[x] - lc[x]|].
int VerticalAccumulateAvx2(float* num, float* den, const uint8_t* lk, const uint8_t* lc, const float* hk,
                           const float* wsrRow, int W);

} // namespace Zorpa::Effects::GlamourKernels
