// The normal blend's rows of 8-bit samples throughout, eight lanes to a
// vector: SseNormalBlendRows and SseNormalBlendConstRows (OpsRows.h) on
// AVX2, the same operations in the same order, so the same bits. Built for
// AVX2 in OpsRowsBlend_avx2.cpp: call them only at kSimdAvx2 or above,
// with width a positive multiple of 16 and rows 64 samples apart.
//
// This header includes nothing of the project: the kernels' file pulls in
// no inline function another translation unit shares.
#pragma once

#include <cstdint>

namespace Zorpa::DataStorage::Detail {

void Avx2NormalBlendRows8(int width, int rows, float c, uint8_t* dst, const uint8_t* x1, const uint8_t* a1,
                          const uint8_t* x2, const uint8_t* a2);
void Avx2NormalBlendConstRows8(int width, int rows, float ae, uint8_t* dst, const uint8_t* x1, const uint8_t* a1,
                               const uint8_t* x2);

} // namespace Zorpa::DataStorage::Detail
