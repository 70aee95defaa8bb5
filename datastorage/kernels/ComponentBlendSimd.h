// SSE rows of the component blend compositing (ComponentBlend_*_sse41.cpp),
// four pixels per step in single precision. The arithmetic repeats the
// scalar loop of ComponentBlendImpl.h operation for operation, in the same
// order and without fused multiply-adds, and the final conversion truncates
// p = r * max + 0.5 clamped to [0, max] as the scalar element rule does, so
// both paths store the same bits. Callers check UseSseRows first.
#pragma once

#include "datastorage/kernels/Processing.h"

namespace Zorpa::DataStorage::Detail {

struct HslRowArgs
{
    void* dst;
    const void* x1;
    const void* a1;
    const void* x2;
    const void* a2;
    const float* b;
    PieceSize size;
    float opacity; // clamped; 1 multiplies exactly
    bool inverted;
};

template <class D, class X1, class X2, class A2>
void HslRowsSse41(const HslRowArgs& args) noexcept;

} // namespace Zorpa::DataStorage::Detail
