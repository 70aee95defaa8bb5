// Tables of results of the 8-bit blend rows over an opaque backdrop with one
// layer alpha term (internal: used by the AVX-512 row kernels).
//
// Over an opaque backdrop (A1 = 1 in every pixel) and with one layer alpha
// term A2 = alpha x opacity for a whole tile, the byte a separable mode's
// rows store for a channel depends on the backdrop byte and the layer byte
// alone, so 65,536 bytes hold every result. A table is made by running the
// rows themselves over all 65,536 pairs, so each entry is the byte those
// rows store (their rounding and out-of-range rules included).
//
// This file is built without AVX-512: the caches' locks and shared pointers
// must not be compiled for it (the linker may keep any copy of an inline
// function), so the AVX-512 kernels only call blendTable8.
#pragma once

#include <cstdint>

namespace Zorpa::DataStorage::Simd {

// Rows of one 8-bit channel: width pixels (a multiple of 16) in each of rows
// rows 64 samples apart, dst[0] from backdrop x1[0] and alpha a1 and layer
// x2[0] and alpha a2 at opacity.
using BlendRows8 = void (*)(int width, int rows, float opacity, void* const* dst, const void* const* x1, const void* a1,
                            const void* const* x2, const void* a2);

// Bytes of a table: entry (x1 << 8) | x2 for every pair, and three more so
// that a 32-bit load at any entry stays inside.
constexpr int kBlendTable8Bytes = 65536 + 4;

// The table of rows over an opaque backdrop (alpha byte 255) and a layer
// whose every alpha byte is alpha, at opacity. Tables are kept by rows and
// the bits of the layer alpha term (alpha / 255) x opacity, shared by all
// threads and made once per key while they stay cached (at most 16 kept
// shared and 4 held by each thread, 64 KiB each). The pointer stays valid
// until the same thread calls blendTable8 again.
const uint8_t* blendTable8(BlendRows8 rows, uint8_t alpha, float opacity);

} // namespace Zorpa::DataStorage::Simd
