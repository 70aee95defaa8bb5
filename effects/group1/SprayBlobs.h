// The sprayed edge of the Spray frame: soft noisy blobs scattered along the
// four sides into a byte coverage mask (or, in reverse, eating a solid band).
//
// One generator serves the whole run. Per blob the draws are: its depth
// share, its position along the side, its two half-sizes, then one per pixel
// of its clipped rectangle, pass after pass (left, right, top, bottom).
// PlaceBlobs paints the pixels on the job pool from the states those draws
// would see (docs/frame-masks.md); PaintBlob paints one blob in place.
#pragma once

#include "effects/framework/SeededRandom.h"

#include <cstdint>

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Effects::Spray {

struct Geometry
{
    int frame = 0;     // f: band width
    int maxHalfX = 0;  // sx: largest half-size across a side
    int maxHalfY = 0;  // sy: largest half-size along a side
    int blobsSide = 0; // nLR: blobs of the left and of the right pass
    int blobsTop = 0;  // nTB: blobs of the top and of the bottom pass
    float pull = 0;    // v: how far blobs are pulled outward, per unit of half-size

    int64_t ProgressTotal() const { return 2 * (int64_t(blobsTop) + blobsSide); }
};

// Most blobs a run places, five per count step (the slider's maximum count).
constexpr int kMaxBlobCount = 200;
// Largest blob half-size, as a share of an eighth of the shorter side.
constexpr float kMaxBlobSize = 1.0f;

Geometry ComputeGeometry(int width, int height, float widthFrame, float maxSizeX, float maxSizeY, int numStroke);

// A random integer below n: no draw for n < 1, one draw modulo n below 32767,
// else as many draws as base-32767 digits n needs (the first most significant),
// combined and reduced modulo n.
int64_t RandBelow(SeededRandom& random, int64_t n);

// One blob centred at (cx, cy) with half-sizes drawn below the limits.
void PaintBlob(int cx, int cy, int limitX, int limitY, uint8_t* mask, int width, int height, bool reverse,
               SeededRandom& random);

// The solid band a reverse run starts from: 255 inside, a linear ramp of
// (f + 2) / 4 pixels at its inner edge, 0 beyond.
void FillReverseBand(uint8_t* mask, int width, int height, int frame);

// The four passes of blobs. False when cancelled.
bool PlaceBlobs(const Geometry& g, bool reverse, SeededRandom& random, uint8_t* mask, int width, int height,
                Zorpa::DataStorage::ProgressData* progress);

} // namespace Zorpa::Effects::Spray
