// The torn edge of the Ragged frame: the band width, the soft edge tint, the
// seeded noise along the sides and its majority smoothing, each written into
// a byte mask of the image size.
//
// A pixel's distance d is min(x, W-1-x, y, H-1-y), its distance from the
// nearest image side; every pass touches only pixels within its band width.
#pragma once

#include "effects/framework/SeededRandom.h"

#include <cstdint>

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Effects::Ragged {

// Band width o: round(min(W, H) * widthBorder / 4), halves away from zero.
int BandWidth(int width, int height, float widthBorder);
// Width of the noisy zone: max(o, 2), widened by the smoothing radius r.
int NoiseWidth(int band, int radius);
// Steps of a run: (a + 1) H, plus H with the tint, a = (2r + 1)^2.
int64_t ProgressTotal(int height, int radius, bool tint);

// The tint coverage, full at the image side and fading out at distance o.
// strength is the percentage (1..100). False when cancelled.
bool BuildTintMask(uint8_t* mask, int width, int height, int band, int strength,
                   Zorpa::DataStorage::ProgressData* progress);

// One draw per pixel nearer than s to a side, rows top to bottom: 1 where the
// draw modulo s exceeds the pixel's distance. False when cancelled.
bool BuildNoise(uint8_t* noise, int width, int height, int noiseWidth, SeededRandom& random,
                Zorpa::DataStorage::ProgressData* progress);

// Majority filter of radius r over the noise (window clamped to the image),
// written as 0 / 255 into the mask for pixels nearer than s to a side; with
// r = 0 the mask is the noise itself. False when cancelled.
bool ShapeEdge(const uint8_t* noise, uint8_t* mask, int width, int height, int noiseWidth, int radius,
               Zorpa::DataStorage::ProgressData* progress);

} // namespace Zorpa::Effects::Ragged
