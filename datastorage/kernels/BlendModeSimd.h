// The SSE side of the separable blend modes, as the blend-mode template sees
// it: one tag per mode that has a vector row kernel, the VoidFn tag for the
// modes that have none, and the row kernel's declaration.
//
// The kernel bodies are compiled only in the BlendRows*_sse41.cpp files
// (built for SSE4.1), each of which instantiates blendRows for its mode and
// all 81 channel-type combinations. Nothing here needs the instruction set:
// callers may include it anywhere, and call blendRows only after
// UseSseRows() (Processing.h) said yes.
#pragma once

#include "datastorage/kernels/Processing.h"

#include <cstdint>

namespace Zorpa::DataStorage::Simd {

// Stands in for the row kernel of a mode that has none.
struct VoidFn
{
    static constexpr bool kHasRows = false;
};

#define ZORPA_BLEND_SIMD_TAG(Name)                                                                                     \
    struct Name                                                                                                        \
    {                                                                                                                  \
        static constexpr bool kHasRows = true;                                                                         \
    };

ZORPA_BLEND_SIMD_TAG(MultiplyFn)
ZORPA_BLEND_SIMD_TAG(DarkenFn)
ZORPA_BLEND_SIMD_TAG(ColorBurnFn)
ZORPA_BLEND_SIMD_TAG(ScreenFn)
ZORPA_BLEND_SIMD_TAG(LightenFn)
ZORPA_BLEND_SIMD_TAG(ColorDodgeFn)
ZORPA_BLEND_SIMD_TAG(PlusFn)
ZORPA_BLEND_SIMD_TAG(DifferenceFn)
ZORPA_BLEND_SIMD_TAG(ExclusionFn)
ZORPA_BLEND_SIMD_TAG(SubtractFn)
ZORPA_BLEND_SIMD_TAG(DivideFn)
ZORPA_BLEND_SIMD_TAG(OverlayFn)
ZORPA_BLEND_SIMD_TAG(HardLightFn)
ZORPA_BLEND_SIMD_TAG(SoftLightFn)

#undef ZORPA_BLEND_SIMD_TAG

// Composites size.rows rows of size.width pixels (a multiple of 16, at least
// 16), 16 pixels per step, into dst. The buffers hold their own sample types
// D (destination), X (backdrop colour and alpha), S (layer colour) and A
// (layer alpha), rows 64 samples apart. opacity is the clamped opacity,
// inverted nonzero for ink planes. block is the step the caller plans with;
// the kernels work in blocks of 16 whatever it says.
template <class Fn, class D, class X, class S, class A>
void blendRows(const PieceSize& size, int block, float opacity, uint8_t inverted, void* dst, const void* x1,
               const void* a1, const void* x2, const void* a2);

} // namespace Zorpa::DataStorage::Simd
