// AVX2 rows of the interpolation with a scaled weight, d = lerp(x1, x2,
// o * t), for one integer sample type throughout (OpsRowsLerp_avx2.cpp):
// the exact integer steps of the SSE rows (OpsRowsSse.h) eight 32-bit lanes
// at a time (8-bit samples: sixteen 16-bit lanes, which hold every
// intermediate of theirs), so both store the scalar loop's values. This header includes
// nothing else, so that the AVX2 file compiles no inline function of the
// tree.
#pragma once

#include <cstdint>

namespace Zorpa::DataStorage::Detail {

// rows rows of width elements (a multiple of 16), rows 64 elements apart;
// dst may be x1. Call only when GetSimdLevel() reports AVX2.
template <class W>
void LerpScaledRowsAvx2(int width, int rows, W o, W* dst, const W* x1, const W* x2, const W* t) noexcept;

// The same rows on AVX-512 (OpsRowsLerp_avx512.cpp): 8-bit samples 32 a
// step, 16-bit samples 16. Call only when GetSimdLevel() reports AVX-512.
template <class W>
void LerpScaledRowsAvx512(int width, int rows, W o, W* dst, const W* x1, const W* x2, const W* t) noexcept;

// 16-bit samples scaled by a constant k, d = (k * x2 + 32767) div 65535
// (the scalar loop's product): rows rows of width elements (a multiple of
// 16), rows 64 elements apart. ScaleRows16Avx2 only when GetSimdLevel()
// reports AVX2, ScaleRows16Avx512 (OpsRowsLerp_avx512.cpp) only for
// AVX-512.
void ScaleRows16Avx2(int width, int rows, uint16_t k, uint16_t* dst, const uint16_t* x2) noexcept;
void ScaleRows16Avx512(int width, int rows, uint16_t k, uint16_t* dst, const uint16_t* x2) noexcept;

// 8-bit samples scaled by a constant k, d = (k * x2 + 127) / 255 (the scalar
// loop's product), from a table of the 256 products, 64 samples a step:
// rows as above. Only when GetSimdLevel() reports AVX-512.
void ScaleRows8Avx512(int width, int rows, uint8_t k, uint8_t* dst, const uint8_t* x2) noexcept;

} // namespace Zorpa::DataStorage::Detail
