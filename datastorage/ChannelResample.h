// Bilinear and bicubic rescaling of a rectangle of one channel into a
// rectangle of another (same channel type), completing the nearest-neighbour
// resample of the level-reduction kernels.
//
// Tap tables are built once per axis; the work runs per destination tile,
// fetching only the source area that tile needs plus the kernel margin; a
// source area of one value becomes a single fill (shared uniform tiles).
// Integer results are rounded half away from zero and clamped; float results
// are clamped to 0..1.
#pragma once

#include "datastorage/Rect.h"
#include "datastorage/Rescale.h"

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {

class DataChannel;
class ProgressData;

// One destination position of a bilinear axis: fraction t of the way from
// source tap k (relative to the source rectangle) to k + 1; edge when k + 1
// can fall outside the source rectangle.
struct BilinearTap
{
    float t = 0;
    int32_t k = 0;
    bool edge = false;
};

std::vector<BilinearTap> makeBilinearTable(int srcSize, int dstSize);

// srcRect of src scaled into dstRect of dst (the sizes of the two rectangles
// give the scale per axis). Only dstRect clipped to dst is written; pixels
// whose source position lies outside srcRect clipped to src keep their
// value. False for a source type other than -1..-4, for channels of
// different types, or when cancelled (finished tiles stay written).
bool resampleBilinear(DataChannel& dst, const DataChannel& src, const Detail::RectT<int>& dstRect,
                      const Detail::RectT<int>& srcRect, ProgressData* progress = nullptr);
bool resampleBicubic(DataChannel& dst, const DataChannel& src, const Detail::RectT<int>& dstRect,
                     const Detail::RectT<int>& srcRect, ProgressData* progress = nullptr);

// The typed members (T = uint8_t, uint16_t, float, double).
template <typename T>
bool resampleBilinearT(DataChannel& dst, const DataChannel& src, const Detail::RectT<int>& dstRect,
                       const Detail::RectT<int>& srcRect, ProgressData* progress);
template <typename T>
bool resampleBicubicT(DataChannel& dst, const DataChannel& src, const Detail::RectT<int>& dstRect,
                      const Detail::RectT<int>& srcRect, ProgressData* progress);

} // namespace Zorpa::DataStorage
