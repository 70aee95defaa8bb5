// The vector side of the separable blend modes, as the blend-mode template
// sees it: the mode tags (BlendModeTags.h) and the row kernels' declarations.
//
// The kernel bodies are compiled only in the BlendRows*_sse41.cpp files
// (built for SSE4.1) and BlendRows*_avx2.cpp (built for AVX2), each of which
// instantiates its kernel for one mode and all 81 channel-type combinations,
// and in BlendChannelRows_avx512.cpp (built for AVX-512: the grouped rows of
// one sample type for every mode).
// Nothing here needs the instruction sets: callers may include it anywhere,
// and call blendRows only after UseSseRows() (Processing.h) said yes,
// blendRowsAvx2 only when GetSimdLevel() is kSimdAvx2 besides.
#pragma once

#include "datastorage/kernels/BlendModeTags.h"
#include "datastorage/kernels/Processing.h"

#include <cstdint>

namespace Zorpa::DataStorage::Simd {

// Composites size.rows rows of size.width pixels (a multiple of 16, at least
// 16), 16 pixels per step, into dst. The buffers hold their own sample types
// D (destination), X (backdrop colour and alpha), S (layer colour) and A
// (layer alpha), rows 64 samples apart. opacity is the clamped opacity,
// inverted nonzero for ink planes. block is the step the caller plans with;
// the kernels work in blocks of 16 whatever it says.
template <class Fn, class D, class X, class S, class A>
void blendRows(const PieceSize& size, int block, float opacity, uint8_t inverted, void* dst, const void* x1,
               const void* a1, const void* x2, const void* a2);

// The same kernel eight lanes wide, storing the same bits as blendRows
// (BlendRows_avx2.h): width pixels (a multiple of 16) per row, rows rows.
template <class Fn, class D, class X, class S, class A>
void blendRowsAvx2(int width, int rows, float opacity, uint8_t inverted, void* dst, const void* x1, const void* a1,
                   const void* x2, const void* a2);

// blendRowsAvx2 over `channels` (2 to 4) colour channels of one sample type
// T that share the alphas a1 and a2: dst[k] from x1[k], a1, x2[k], a2, each
// channel's bits those blendRowsAvx2 stores for it.
template <class Fn, class T>
void blendChannelRowsAvx2(int channels, int width, int rows, float opacity, uint8_t inverted, void* const* dst,
                          const void* const* x1, const void* a1, const void* const* x2, const void* a2);

// blendChannelRowsAvx2 sixteen lanes wide (BlendRows_avx512.h), storing the
// same bits; call it only when GetSimdLevel() is kSimdAvx512.
template <class Fn, class T>
void blendChannelRowsAvx512(int channels, int width, int rows, float opacity, uint8_t inverted, void* const* dst,
                            const void* const* x1, const void* a1, const void* const* x2, const void* a2);

} // namespace Zorpa::DataStorage::Simd
