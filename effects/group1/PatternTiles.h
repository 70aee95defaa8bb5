// Helpers of the Pattern frame that need no planes: the seeded choice of
// texture-library rows, the rotation of a tile into its canvas, and the
// brightness curve of the tiles.
#pragma once

#include <cstdint>
#include <vector>

namespace Zorpa::Effects {

// n rows out of a folder of M (both >= 1), drawn with the seeded generator
// started at seed: distinct rows when n < M; alternating 0, 1 when M = 2;
// otherwise every row once in a drawn slot, the empty slots filled from
// their neighbours (or by further draws).
std::vector<int> ChoosePatternRows(int n, int M, uint32_t seed);

// Rotates a w x h image of 32-bit B, G, R, A pixels about its centre into a
// cw x ch canvas (cleared to 0 here) by angle degrees counter-clockwise,
// centre on centre (integer halves). Quarter turns copy pixels exactly;
// other angles sample bilinearly with alpha-weighted colour.
void RotateTile(const uint8_t* src, int w, int h, uint8_t* canvas, int cw, int ch, int angle);

// One 8-bit component through the brightness curve (1.0 unchanged; below 1
// towards 255 (1 - sqrt(1 - c)), above towards 255 sqrt(c), by |b - 1|).
uint8_t PatternBrightness(uint8_t c, float b);

} // namespace Zorpa::Effects
