// The byte shuffle tables of the 16-bit band kernels (PlaneBands16_sse41.cpp,
// PlaneBands16_avx2.cpp): for N components (1 to 4), eight pixels, 16 N
// interleaved bytes in N blocks of 16.
//
// The interleaved value g = N p + k is component k of pixel p, its bytes
// 2 g and 2 g + 1. Splitting component k takes, from each input block o,
// the bytes that fall in it to lanes 2 p and 2 p + 1; joining does the
// reverse for each output block, taking the two bytes of a value in the
// other order when they are swapped. Lanes that take nothing from a block
// hold 0x80, which a byte shuffle turns into 0, so the partial results
// combine with OR.
#pragma once

#include <cstdint>

namespace Zorpa::Document::FileFormat::Detail {

struct Words16Tables
{
    // [components - 1][component][block][lane]
    alignas(16) int8_t split[4][4][4][16];
    // [components - 1][swapped][output block][component][lane]
    alignas(16) int8_t join[4][2][4][4][16];

    Words16Tables();
};

// The tables, built once (PlaneBands16.cpp: compiled without the vector
// kernels' instruction sets, so that their build is safe on any processor).
const Words16Tables& Words16Shuffles();

} // namespace Zorpa::Document::FileFormat::Detail
