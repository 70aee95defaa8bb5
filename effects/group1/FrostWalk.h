// The frost walk's runs far from the frost, several at a time.
#pragma once

#include <cstdint>

namespace Zorpa::Effects::Frost {

// A walker between runs: the generator's state, its place in the walk area
// and the steps taken.
struct FarWalk
{
    uint32_t state = 0;
    int p = 0;
    int q = 0;
    int steps = 0;
};

// Takes runs, eight at a time, while each ends inside the area (across x
// down cells), within maxStep steps and inside the clear box of the block
// the walker stood in when the box was taken, and stops before the first run
// that does not: that run is left to the stepping walk, with the state it
// starts from. The same runs and draws as one run at a time. The clear box
// of a block at distance d from the frost (distance holds it in blocks of
// 16 x 16 cells, blocksAcross a row, as 2 d or 2 d - 1) is the block grown by
// d - 1 blocks on every side: no cell in it has a frozen neighbour. A run
// leaving an older box is looked at again from the box of the walker's
// block; the walk stops at a block at distance 1 or 0.
// Call only when GetSimdLevel() reports AVX2.
void FarRunsAvx2(FarWalk& walk, int across, int down, int maxStep, const uint8_t* distance, int blocksAcross);

// The same walk, sixteen runs at a time: the same runs, draws and result.
// Call only when GetSimdLevel() reports AVX-512.
void FarRunsAvx512(FarWalk& walk, int across, int down, int maxStep, const uint8_t* distance, int blocksAcross);

// row[x] = min(row[x], ring[x]) for x < n (the block distances lowered
// around a block that got its first touched cell).
// Call only when GetSimdLevel() reports AVX2.
void LowerDistancesAvx2(uint8_t* row, const uint8_t* ring, int n);

} // namespace Zorpa::Effects::Frost
