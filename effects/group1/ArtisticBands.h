// The soft bands of the Artistic frame: n parallel gradient bands along the
// four sides with quarter-circle corner cuts, textured plain ("Smooth"), with
// seeded speckle ("Grain") or with blurred seeded blotches ("Spot"), written
// into a byte coverage mask.
#pragma once

#include "effects/framework/SeededRandom.h"

#include <cstdint>

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Effects::Artistic {

enum class Texture : int { Smooth = 0, Grain = 1, Spot = 2 };

struct Geometry
{
    int frame = 0;     // F: frame width asked for
    int radius = 0;    // R: corner radius
    int band = 0;      // h: width of one band
    int drawn = 0;     // D = h n: frame width actually drawn
    int bands = 0;     // n
    int64_t spots = 0; // S = W H / 30

    int64_t ProgressTotal(Texture texture, int width, int height) const;
};

// A band count below 1 (only from a preset) draws no band: D = 0.
Geometry ComputeGeometry(int width, int height, float widthFrame, float circleSize, int bands);

// The spot map P: S seeded spots within D + R of a side, each a small square
// added with saturation at 255, then a 17-tap Gaussian blur (rows into the
// scratch, columns back into P, edges clamped). scratch is left all 0.
// False when cancelled.
bool BuildSpotMap(uint8_t* spots, uint8_t* scratch, int width, int height, const Geometry& g, SeededRandom& random,
                  Zorpa::DataStorage::ProgressData* progress);

// The blur of the spot map alone (rows of src into tmp, columns of tmp back
// into src), exact over the whole image provided src is 0 wherever the
// distance to a side is margin or more; tmp must be 0 on entry.
void BlurSpotMap(uint8_t* src, uint8_t* tmp, int width, int height, int margin,
                 Zorpa::DataStorage::ProgressData* progress);

// The bands, outermost first, into the mask. spots is read in Spot mode only.
// flip: each band densest at its outer edge. False when cancelled.
bool DrawBands(uint8_t* mask, const uint8_t* spots, int width, int height, const Geometry& g, Texture texture,
               bool flip, SeededRandom& random, Zorpa::DataStorage::ProgressData* progress);

} // namespace Zorpa::Effects::Artistic
