// AVX2 runs of the stroke and scratch masks (StrokeMasks_avx2.cpp); n a
// multiple of 16, factors f[j] and k in 0..1.
#pragma once

#include <cstdint>

namespace Zorpa::Effects::StrokeMasksAvx2 {

// mask[j] = v + m - v * m / 255 with v = round((f[j] * k) * 255), m = mask[j].
void Cover(uint8_t* mask, const float* f, float k, int n);
// mask[j] = round((f[j] * k) * mask[j]).
void Wear(uint8_t* mask, const float* f, float k, int n);

} // namespace Zorpa::Effects::StrokeMasksAvx2
