// The normal blend's rows of 8-bit samples throughout, eight lanes to a
// vector: SseNormalBlendRows and SseNormalBlendConstRows (OpsRows.h) on
// AVX2, the same operations in the same order, so the same bits. Built for
// AVX2 in OpsRowsBlend_avx2.cpp: call them only at kSimdAvx2 or above,
// with width a positive multiple of 16 and rows 64 samples apart.
//
// This header includes nothing of the project: the kernels' file pulls in
// no inline function another translation unit shares.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorpa::DataStorage::Detail {

void Avx2NormalBlendRows8(int width, int rows, float c, uint8_t* dst, const uint8_t* x1, const uint8_t* a1,
                          const uint8_t* x2, const uint8_t* a2);
void Avx2NormalBlendConstRows8(int width, int rows, float ae, uint8_t* dst, const uint8_t* x1, const uint8_t* a1,
                               const uint8_t* x2);

// One colour laid over rows of 8-bit red, green, blue and alpha in place
// (rgba[0..3], rows 64 samples apart), its layer alpha the 8-bit rows at
// cover (coverStride apart), in one pass: each colour row as
// Avx2NormalBlendRows8 with c = colourC, x1 and dst that row, a1 the alpha
// row and x2 the colour's sample (colour: red, green, blue); then, with
// withAlpha, the alpha row as the alpha blend's union of itself and
// cover * alphaC. Any width from 1; the same bits as those kernels, lanes
// past the width left as they are. Each of the four rows' buffers holds
// sixteen bytes past the last row's end (read and written back as they
// are); the cover is read within the width alone.
void Avx2NormalBlendOneColourRows8(int width, int rows, float colourC, float alphaC, const uint8_t* colour,
                                   uint8_t* const* rgba, const uint8_t* cover, size_t coverStride, bool withAlpha);

// The same over an opaque backdrop (the alpha row full throughout), which
// the blend lays as an interpolation of each colour row toward the
// colour's sample by the weight MulW(o, cover) (the 8-bit opacity o) and
// leaves the alpha row as it is: d = LerpW(d, colour, MulW(o, cover)).
// Rows and width as above; the alpha row is not touched.
void Avx2LerpOneColourRows8(int width, int rows, uint8_t o, const uint8_t* colour, uint8_t* const* rgb,
                            const uint8_t* cover, size_t coverStride);

// The same two with the shape's own colour for each element: straight
// B, G, R, A pixels (pixelStride bytes between rows), the layer alpha
// their A, x2 their R, G and B; the pixels read within the width alone.
void Avx2NormalBlendPixelRows8(int width, int rows, float colourC, float alphaC, uint8_t* const* rgba,
                               const uint8_t* pixels, size_t pixelStride, bool withAlpha);
void Avx2LerpPixelRows8(int width, int rows, uint8_t o, uint8_t* const* rgb, const uint8_t* pixels, size_t pixelStride);

} // namespace Zorpa::DataStorage::Detail
