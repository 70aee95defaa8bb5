// The vector forms of the soft masks' blur (MaskBlur_avx2.cpp,
// MaskBlur_avx512.cpp): the scalar operations in their order, eight or
// sixteen lanes a step, so every value is the scalar path's to the bit. This
// header includes nothing of the tree, so that the vector files compile no
// inline function of it for their instruction sets.
#pragma once

#include <cstdint>

namespace Zorpa::Document::Detail {

// Output rows [o1, o2) from rows [s1, s2) of the previous pass (rows of 64
// lanes, s pointing at row s1, d at row o1; taps beyond [s1, s2) read its
// nearest row): y = a * N + b *
// (outer taps), N the sum of the 2r - 1 inner taps, rounded to a whole
// number. Call only when GetSimdLevel() reports AVX2.
void BoxPassAvx2(const int32_t* s, int32_t* d, int o1, int o2, int s1, int s2, int r, double a, double b) noexcept;
// The same, sixteen lanes a step (MaskBlur_avx512.cpp). Call only when
// GetSimdLevel() reports AVX-512.
void BoxPassAvx512(const int32_t* s, int32_t* d, int o1, int o2, int s1, int s2, int r, double a, double b) noexcept;

// d[i] = round(clamp(s[i], 0, 1) * scale) for i < n (NaN as 0), scale a
// power of two up to 2^24, so the product is exact and rounds to the
// nearest whole number, ties to even, as the scalar rule does.
void FloatsToFixedAvx2(const float* s, int32_t* d, int n, float scale) noexcept;

// Blocks of rows of 64 lanes turned over: d[c * 64 + r] = s[r * 64 + c]
// for r < rows, c < cols (rows, cols <= 64), the integer results as they are
// or as the samples of a channel (k * unscale clamped to [0, 1], then to 8
// or 16 bits by trunc(v * 255 + 0.5) and trunc(v * 65535 + 0.5) in single
// precision, the one float-to-integer rule). Call only when GetSimdLevel()
// reports AVX2.
void TransposeLanesAvx2(const int32_t* s, int32_t* d, int rows, int cols) noexcept;
void TransposeToFloatAvx2(const int32_t* s, float* d, int rows, int cols, float unscale) noexcept;
void TransposeToU16Avx2(const int32_t* s, uint16_t* d, int rows, int cols, float unscale) noexcept;
void TransposeToU8Avx2(const int32_t* s, uint8_t* d, int rows, int cols, float unscale) noexcept;

} // namespace Zorpa::Document::Detail
