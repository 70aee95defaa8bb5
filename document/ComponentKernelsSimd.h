// SSE4.1, AVX2 and AVX-512 rows of the Color and Luminosity rules of the RGB first pass (see
// ComponentKernels.cpp): the same single-precision operations in the same
// order as the scalar rule, four pixels at a time, so every stored value is
// bit-identical to the scalar one.
#pragma once

#include <cstdint>

namespace Zorpa::Document::Detail {

// Pixels [i, i + n) of one tile row, n a multiple of 4: b and l the R, G, B
// samples of backdrop and layer, w the float scratch channels. luminosity
// selects the Luminosity rule (layer's Y, backdrop's chroma); otherwise
// Color (backdrop's Y, layer's chroma). Call only when GetSimdLevel()
// reports SSE4.1.
template <class T>
void YccRowSse41(bool luminosity, const T* const b[3], const T* const l[3], float* const w[3], int i, int n) noexcept;

// The same rows eight pixels a step (ComponentKernels_avx2.cpp), n a
// multiple of 8; call only when GetSimdLevel() reports AVX2. This header
// includes nothing else, so that the AVX2 file compiles no inline function
// of the tree for AVX2.
template <class T>
void YccRowAvx2(bool luminosity, const T* const b[3], const T* const l[3], float* const w[3], int i, int n) noexcept;

// The same rows sixteen pixels a step (ComponentKernels_avx512.cpp), n a
// multiple of 16; call only when GetSimdLevel() reports AVX-512.
template <class T>
void YccRowAvx512(bool luminosity, const T* const b[3], const T* const l[3], float* const w[3], int i, int n) noexcept;

} // namespace Zorpa::Document::Detail
