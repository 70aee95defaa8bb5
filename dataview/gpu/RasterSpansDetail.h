// Vector forms of RasterSpans kernels built with extra instruction sets.
#pragma once

#include <cstdint>

namespace Zorpa::GPU::RasterSpans::Detail {

// Blends texels 0..count-1 of rows r0 and r1 (weights wy0 + wy1 = 256) into
// four halved 16-bit channels per texel; returns how many texels it did (a
// multiple of four), the caller finishes the rest.
int VerticalBlendAvx2(const uint32_t* r0, const uint32_t* r1, int count, uint32_t wy0, uint32_t wy1, uint16_t* v);

// OverSpan for the first pixels, eight at a time; returns how many it did.
int OverSpanAvx2(const uint32_t* s, const uint32_t* under, uint32_t* out, int n);

} // namespace Zorpa::GPU::RasterSpans::Detail
