// The two-argument operations over (destination, source): invert and alpha
// dissolve. Both are run by ProcessChannels2 (Driver2.h).
//
// Invert writes the complement of the source in its own full scale (255 - v,
// 65535 - v, 1 - v), converted to the destination type by the element rules
// of ConvertMemory.h (float results are clamped into 8/16-bit destinations,
// never wrapped). Rows whose width is a multiple of 16 go to the SSE loops of
// InvertDissolve_sse41.cpp, which give the same values as the scalar loop.
//
// Alpha dissolve turns an alpha channel into a hard mask: every element
// becomes the type's maximum or 0, with a probability equal to alpha times
// the opacity. The decision compares the alpha (16-bit scale) with a
// threshold hashed from the pixel's place in its piece, the destination tile
// number and a seed, so the pattern is deterministic for equal tiles, seeds
// and piece shapes. The Dissolve blend mode runs it over the layer alpha
// before it composites normally.
#pragma once

#include "datastorage/kernels/Processing.h"

namespace Zorpa::DataStorage {

// Channel types (-1, -2, -3) of destination and source; null and the
// critical "( %d, %d ) unsupported parameters type" line for other types.
ProcessingPtr MakeProcessing_invert(int dstType, int srcType);
// As above; a seed other than 0 replaces the default seed 1. Callers set the
// opacity before running it (it starts at 0, which dissolves everything).
ProcessingPtr MakeProcessing_alpha_dissolve(int dstType, int srcType, int seed);

// The 16-bit dissolve threshold of column c, row r of a piece with H rows in
// destination tile `tile`, for a seed. A piece that spans the full tile width
// reaches the operation as one row of 64 x rows elements, so its columns run
// to 64 x rows - 1. All arithmetic wraps in 32 bits.
uint16_t DissolveThreshold(int tile, int seed, int rows, int r, int c) noexcept;

} // namespace Zorpa::DataStorage
