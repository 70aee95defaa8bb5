// The two routines of the Glamour effect: the soft key-colour mask and the
// separable edge-preserving (bilateral) smoothing mixed in through it.
//
// Smoothing of one channel, radius 5 and spatial sigma 2: a horizontal pass
// H(x, y) = sum ws(x' - x) wr(d) v(x', y) / sum ws wr over the neighbours of
// the row inside the image, then a vertical pass over H with the range term
// again taken from the unsmoothed values. Range differences d are taken in
// 8-bit levels: 16-bit samples as floor(255 v / 65535), float samples as
// trunc(255 v) after clamping to 0..1, so that every difference indexes the
// 256-entry range table.
#pragma once

#include <QRgb>

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {
class DataChannel;
class DataPyramid;
class PixelPlane;
class ProgressData;
} // namespace Zorpa::DataStorage

namespace Zorpa::Effects {

constexpr int kGlamourRadius = 5;
constexpr float kGlamourSpatialSigma = 2.0f;

// The weight tables of a run.
struct BilateralWeights
{
    float spatial[2 * kGlamourRadius + 1];
    float range[256];
    explicit BilateralWeights(float sigmaRange);
};

// The 8-bit level of a sample for the range term.
inline int RangeLevel(uint8_t v) { return v; }
inline int RangeLevel(uint16_t v) { return int(uint32_t(v) * 255u / 65535u); }
inline int RangeLevel(float v)
{
    // Out-of-range and NaN samples are clamped, never read past the table.
    if (!(v > 0.0f))
        return 0;
    if (v >= 1.0f)
        return 255;
    return int(255.0f * v);
}

// Smooths one channel of W x H samples in place (row stride W). Rows are
// spread over the job pool; every output sample is written by one job, so
// the result does not depend on the pool size. progress (may be null) gets
// a total of W + H and the cancel flag is read between bands of rows; a
// cancelled smoothing answers false and leaves the data partly smoothed.
template <typename T>
bool BilateralSmooth(T* data, int W, int H, const BilateralWeights& weights,
                     Zorpa::DataStorage::ProgressData* progress);

// The key mask (8-bit, the source's size): 255 at an exact key colour,
// falling smoothly to 0 at the limit t * 3 * M^2 of squared Lab distance
// (M the largest sample value of the type). False when cancelled or for
// sample types other than 8-bit, 16-bit and float.
bool BuildKeyMask(Zorpa::DataStorage::DataChannel& mask, const Zorpa::DataStorage::DataPyramid& source,
                  const std::vector<QRgb>& keys, float t, Zorpa::DataStorage::ProgressData* progress);

// The mask value of a squared distance D under limit N (N <= 0 selects
// nothing).
uint8_t KeyMaskValue(double D, double N);

// Smooths a copy of every non-alpha channel of plane and mixes it into
// plane through mask. False when cancelled or for unsupported sample types
// (then the plane is unchanged).
bool BilateralFiltering(Zorpa::DataStorage::PixelPlane& plane, const Zorpa::DataStorage::DataChannel& mask,
                        float sigmaRange, Zorpa::DataStorage::ProgressData* progress);

} // namespace Zorpa::Effects
