// Vector forms of the 8-bit grid rows (XFormRows_avx2.cpp); the scalar rows
// in XFormRows.cpp are the reference, and each of these gives their bytes.
#pragma once

#include "cmm/XFormRows.h"

#include <cstdint>

namespace Zorpa::CMM::RowKernels {

// The first `count` rounded down to eight pixels of an 8-bit row of three
// inputs through the grid (nodes of three outputs each, as GridRow8<3>
// reads them), the outputs in the Lab encoding (LabWordTo8) or as plain
// words (WordTo8), each pixel's extra samples after its colours. Returns
// the pixels done.
int GridRow8x3Avx2(const sRowTables& T, const uint16_t* nodes, const uint8_t* src, uint8_t* dst, int count,
                   const sRowLayout& l, bool lab);

// The same 64 pixels at a time on AVX-512 (XFormRows_avx512.cpp), for
// layouts with l.wide usable and packed axes; lastNode is the index of the
// last node's first word. Returns the pixels done (the count rounded down
// to 64).
int GridRow8x3Avx512(const sRowTables& T, const uint16_t* nodes, int lastNode, const uint8_t* src, uint8_t* dst,
                     int count, const sRowLayout& l, bool lab);

} // namespace Zorpa::CMM::RowKernels
