// The frost walk's runs far from the frost, several at a time.
#pragma once

#include <cstdint>

namespace Zorpa::Effects::Frost {

// A walker between runs: the generator's state, its place in the walk area,
// the steps taken and how many more steps surely meet no frost.
struct FarWalk
{
    uint32_t state = 0;
    int p = 0;
    int q = 0;
    int steps = 0;
    int budget = 0;
};

// Takes runs, eight at a time, while each ends inside the area (across x
// down cells), within maxStep steps and within the budget, and stops before
// the first run that does not: that run is left to the stepping walk, with
// the state it starts from. The same runs and draws as one run at a time.
// Where the budget runs out the walk renews it from distance (the frost's
// distance in blocks of 16 x 16 cells, blocksAcross a row; a budget of
// (distance - 1) * 16 steps) and goes on while it covers a whole run.
// Call only when GetSimdLevel() reports AVX2.
void FarRunsAvx2(FarWalk& walk, int across, int down, int maxStep, const uint8_t* distance, int blocksAcross);

} // namespace Zorpa::Effects::Frost
