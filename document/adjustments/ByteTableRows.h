// Rows of 8-bit samples mapped through a 256-entry table.
//
// The AVX2 form looks 32 samples up at once with byte shuffles: each half
// of the table (inputs below 128 and from 128 on) is eight pieces of 16
// entries, and a lane with input x = 16 h + j (within its half) takes the
// XOR of shuffles of pieces 0 .. h at position j. So ByteTableLanes keeps
// piece k XOR-ed with piece k - 1 of the same half, which the running XOR
// turns back into piece h; the shuffle's index is x - 16 k, whose top bit
// is set (the shuffle then gives 0) exactly for the pieces above h. The
// half is then chosen by the input's top bit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorpa::Document::AdjustDetail {

struct ByteTableLanes
{
    alignas(16) uint8_t piece[16][16]; // 0 .. 7 the lower half, 8 .. 15 the upper
};

void PrepareByteTableLanes(const uint8_t* table, ByteTableLanes& out);

// d[i] = table[s[i]] for i < n; s and d are the same row or do not overlap.
void MapBytesScalar(const uint8_t* table, const uint8_t* s, uint8_t* d, size_t n);

// The same through the lanes of that table. Call only when GetSimdLevel()
// reports AVX2.
void MapBytesAvx2(const ByteTableLanes& lanes, const uint8_t* table, const uint8_t* s, uint8_t* d, size_t n);

} // namespace Zorpa::Document::AdjustDetail
