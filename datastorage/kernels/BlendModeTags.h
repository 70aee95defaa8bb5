// One tag type per separable blend mode that has vector row kernels, and
// VoidFn for the modes that have none. The tags carry no code, so the kernel
// files built for other instruction sets may include this alone.
#pragma once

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

} // namespace Zorpa::DataStorage::Simd
