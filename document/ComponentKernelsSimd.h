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

// Both passes of the Color (or Luminosity) rule over n 8-bit pixels of one
// row, n a multiple of 16, sixteen a step: b, l the backdrop's and the
// layer's R, G, B, a1 and a2 their alphas, d the destination channels (may
// be b itself), opacity the mix's clamped opacity. Steps whose backdrop
// alphas are all full are mixed here as the mix rows of the component
// blend mix them (ComponentBlend_avx512.cpp) and stored; every other step
// leaves its first pass's colour in w and deferred[step] set, for those
// rows to mix (deferred[step] is 0 for the steps mixed here). Answers the
// number of deferred steps. Call only when GetSimdLevel() reports AVX-512.
int YccMixRowAvx512(bool luminosity, const uint8_t* const b[3], const uint8_t* const l[3], const uint8_t* a1,
                    const uint8_t* a2, uint8_t* const d[3], float opacity, float* const w[3], int n,
                    uint8_t* deferred) noexcept;

} // namespace Zorpa::Document::Detail
