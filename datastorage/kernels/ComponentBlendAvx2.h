// AVX2 rows of the component blend compositing (ComponentBlend_*_avx2.cpp):
// the four-pixel rows of ComponentBlendSimdImpl.h eight pixels a step, the
// same operations in the same order, so they store the same bits. This
// header includes nothing of the tree, and the kernel files nothing else
// but their template, so that no inline function shared with other
// translation units is compiled for AVX2.
#pragma once

#include <cstdint>

namespace Zorpa::DataStorage::Detail {

// Most steps of one call: a tile's 4096 pixels, eight a step.
constexpr int kHslAvx2Steps = 512;

// rows rows of width pixels (a multiple of 8), rows 64 samples apart;
// opacity clamped, inverted for ink planes. Pixels whose combined alpha is
// 0 keep the backdrop colour: when D is X1 they are stored from x1 as read
// (the blend may run in place); otherwise empty[row * width / 8 + c / 8]
// gets bit k for pixel c + k, the rest 0, for the caller to store x1
// converted, and the result says whether any bit is set. Call only when
// GetSimdLevel() reports AVX2, with width / 8 * rows <= kHslAvx2Steps.
template <class D, class X1, class X2, class A2>
bool HslRowsAvx2(void* dst, const void* x1, const void* a1, const void* x2, const void* a2, const float* b, int width,
                 int rows, float opacity, bool inverted, uint8_t* empty) noexcept;

// HslRowsAvx2 over `channels` colour channels of one sample type T (D, X1,
// X2 and A2 all T) that share the alphas a1 and a2: dst[k] from x1[k], a1,
// x2[k], a2 and b[k], the alpha terms of eight pixels computed once for all
// channels, every channel's bits those HslRowsAvx2 stores for it alone.
template <class T>
void HslChannelRowsAvx2(int channels, void* const* dst, const void* const* x1, const void* a1, const void* const* x2,
                        const void* a2, const void* const* b, int width, int rows, float opacity,
                        bool inverted) noexcept;

// HslChannelRowsAvx2 sixteen pixels a step (ComponentBlend_avx512.cpp),
// storing the same bits, width a multiple of 16; call only when
// GetSimdLevel() reports AVX-512.
template <class T>
void HslChannelRowsAvx512(int channels, void* const* dst, const void* const* x1, const void* a1, const void* const* x2,
                          const void* a2, const void* const* b, int width, int rows, float opacity,
                          bool inverted) noexcept;

} // namespace Zorpa::DataStorage::Detail
