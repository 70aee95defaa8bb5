// SSE4.1, AVX2 and AVX-512 rows of the five-input interpolation (Interp5Impl.h) for the
// combinations the compositor's cross-fades use: colours, alphas and
// destination of one integer type T (8 or 16-bit), weights of TT (8 or
// 16-bit). Every value equals Ipol5Pixel's: the integer divisions by
// constants are exact multiply-shift forms over the ranges that occur, and
// the quotient num * 65535 / den is a float estimate corrected to the exact
// floor with integer products.
#pragma once

#include <cstdint>

namespace Zorpa::DataStorage::Detail {

// n pixels (a multiple of 4) from each pointer; o the opacity on the 16-bit
// scale. Call only when GetSimdLevel() reports SSE4.1.
template <class T, class TT>
void Ipol5RowSse41(T* d, const T* x1, const T* a1, const T* x2, const T* a2, const TT* t, uint32_t o, int n) noexcept;

// The same rows eight pixels a step (Interp5_avx2.cpp), n a multiple of 8.
// Call only when GetSimdLevel() reports AVX2. This header includes nothing
// else, so that the AVX2 file compiles no inline function of the tree.
template <class T, class TT>
void Ipol5RowAvx2(T* d, const T* x1, const T* a1, const T* x2, const T* a2, const TT* t, uint32_t o, int n) noexcept;

// The same rows sixteen pixels a step (Interp5_avx512.cpp), n a multiple of
// 16. Call only when GetSimdLevel() reports AVX-512.
template <class T, class TT>
void Ipol5RowAvx512(T* d, const T* x1, const T* a1, const T* x2, const T* a2, const TT* t, uint32_t o, int n) noexcept;

// Ipol5RowAvx2 over `channels` (2 to 4) colour channels that share the
// alphas a1, a2 and the weights t, eight pixels a step (n a multiple of 8):
// the shared terms once per pixel, each channel's values those of
// Ipol5RowAvx2 for it alone.
template <class T, class TT>
void Ipol5ChannelRowsAvx2(int channels, T* const* d, const T* const* x1, const T* a1, const T* const* x2, const T* a2,
                          const TT* t, uint32_t o, int n) noexcept;

// Ipol5RowAvx512 over `channels` (2 to 4) colour channels that share the
// alphas a1, a2 and the weights t: the shared terms once per pixel, each
// channel's values those of Ipol5RowAvx512 for it alone. For 8-bit colours
// fullAlphaTable (or null) is Ipol5FullAlphaTable8's table for the weight
// tableWeight: every 64 pixels whose alphas are all full and whose weights
// all equal tableWeight are looked up there, 64 bytes a step.
template <class T, class TT>
void Ipol5ChannelRowsAvx512(int channels, T* const* d, const T* const* x1, const T* a1, const T* const* x2, const T* a2,
                            const TT* t, uint32_t o, int n, const uint8_t* fullAlphaTable, TT tableWeight) noexcept;

// The 8-bit results over full alphas under one weight w (on the 16-bit
// scale, as the rows form it from the sample and the opacity): with both
// alphas full a result is x1 + q(x2 - x1), q depending on the difference
// alone; table[e] holds q(e) and table[256 + e] q(e - 256), modulo 256.
// table has room for 512 bytes. AVX-512 only.
void Ipol5FullAlphaTable8(uint32_t w, uint8_t* table) noexcept;

} // namespace Zorpa::DataStorage::Detail
