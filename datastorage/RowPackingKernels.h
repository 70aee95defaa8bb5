// Vector forms of the row packing (RowPacking_sse41.cpp); the loops in
// RowPacking.cpp are the reference and do what these leave.
#pragma once

#include <cstdint>

namespace Zorpa::DataStorage::RowPackingKernels {

// Pixel j of dst gets s0[j], s1[j], s2[j] in its three bytes, for the first
// count rounded down to 16 pixels. Returns the pixels done.
int PackThreeSse41(uint8_t* dst, const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, int count);

} // namespace Zorpa::DataStorage::RowPackingKernels
