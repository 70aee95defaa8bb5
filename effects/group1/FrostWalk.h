// The frost walk's runs far from the frost, several at a time.
#pragma once

#include <cstdint>

namespace Zorpa::Effects::Frost {

// The side of the blocks the distance maps below are kept in: 1 <<
// kFarBlockShift cells.
constexpr int kFarBlockShift = 3;
constexpr int kFarBlock = 1 << kFarBlockShift;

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
// kFarBlock x kFarBlock cells, blocksAcross a row, as 2 d or 2 d - 1) is the
// block grown by d - 1 blocks on every side: no cell in it has a frozen
// neighbour. A run leaving an older box is looked at again from the box of
// the walker's block; the walk stops at a block at distance 1 or 0, and
// also before a first run that leaves the box of the walker's block (one
// from a block of 8 cells may leave a box grown by a block).
// Call only when GetSimdLevel() reports AVX2.
void FarRunsAvx2(FarWalk& walk, int across, int down, int maxStep, const uint8_t* distance, int blocksAcross);

// The same walk, sixteen runs at a time: the same runs, draws and result.
// Call only when GetSimdLevel() reports AVX-512.
void FarRunsAvx512(FarWalk& walk, int across, int down, int maxStep, const uint8_t* distance, int blocksAcross);

// Runs laid out ahead along the generator's sequence (AVX-512), for the far
// walk to read rather than draw: for the count runs (a multiple of 16) from
// state, ends[k] is the sum of the moves of runs 0 .. k - 1 as a (first,
// second) pair of wrapping 16-bit lanes, first low, and steps[k] their steps,
// wrapping at 2^16, k = 0 .. count.
// Call only when GetSimdLevel() reports AVX-512.
void FillRunsAvx512(uint32_t state, int count, uint32_t* ends, uint16_t* steps);

// FarRunsAvx512's walk over such a table, from run index on: the same
// clear boxes and stop, walk.state left as it was (the caller knows the
// runs taken from index). Stops also once index reaches own (ends and steps
// hold own + 16 runs), and before a run that would take the walk more than
// 60000 steps past walk.steps; index becomes the first run not taken.
// Call only when GetSimdLevel() reports AVX-512.
void FarRunsTableAvx512(FarWalk& walk, int& index, int own, const uint32_t* ends, const uint16_t* steps, int across,
                        int down, int maxStep, const uint8_t* distance, int blocksAcross);

// row[x] = min(row[x], ring[x]) for x < n (the block distances lowered
// around a block that got its first touched cell).
// Call only when GetSimdLevel() reports AVX2.
void LowerDistancesAvx2(uint8_t* row, const uint8_t* ring, int n);

} // namespace Zorpa::Effects::Frost
