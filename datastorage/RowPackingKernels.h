// Vector forms of the row packing (RowPacking_sse41.cpp); the loops in
// RowPacking.cpp are the reference and do what these leave.
#pragma once

#include <cstdint>

namespace Zorpa::DataStorage::RowPackingKernels {

// Pixel j of dst gets s0[j], s1[j], s2[j] in its three bytes, for the first
// count rounded down to 16 pixels. Returns the pixels done.
int PackThreeSse41(uint8_t* dst, const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, int count);

// Byte k of each of width 4-byte pixels at src into dk (the four channel
// runs of RGBA, BGRA or CMYK rows), all of them.
void SplitFourSse41(const uint8_t* src, uint8_t* d0, uint8_t* d1, uint8_t* d2, uint8_t* d3, int width);

} // namespace Zorpa::DataStorage::RowPackingKernels
