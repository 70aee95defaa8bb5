// Channel-to-channel kernels that derive one resolution of an image from
// another, tile by tile: 2 x 2 averaging, 2 x 2 decimation (one sample of each
// block, for palette indices) and nearest-neighbour resampling of any
// rectangle onto any rectangle.
//
// Each family is written once over the sample type and instantiated for the
// four numeric channel types behind a dispatcher on the source's type; the
// destination has the same type (callers guarantee it). Uniform source tiles
// and uniform source areas are written by filling, never sample by sample, so
// flat areas stay shared uniform tiles.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/Rect.h"

namespace Zorpa::DataStorage {

class ProgressData;

// dst rectangle must be (s.x1 / 2, s.y1 / 2, (s.x2 + 1) / 2, (s.y2 + 1) / 2)
// of the source rectangle s, else false and nothing written. False also for a
// source type other than -1..-4 and on cancel (tiles already written stay).
bool reduceAverage(DataChannel& dst, const DataChannel& src, const Detail::RectT<int>& dstRect,
                   const Detail::RectT<int>& srcRect, ProgressData* progress = nullptr);
bool reduceDecimate(DataChannel& dst, const DataChannel& src, const Detail::RectT<int>& dstRect,
                    const Detail::RectT<int>& srcRect, ProgressData* progress = nullptr);
// Any rectangle sizes; pixels whose source falls outside the source channel
// keep their value. False for a source type other than -1..-4 or on cancel.
bool resampleNearest(DataChannel& dst, const DataChannel& src, const Detail::RectT<int>& dstRect,
                     const Detail::RectT<int>& srcRect, ProgressData* progress = nullptr);

// The typed instances (T = uint8_t, uint16_t, float, double), callable
// directly by code that has settled the type already.
template <typename T>
bool resampleNearestT(DataChannel& dst, const DataChannel& src, const Detail::RectT<int>& dstRect,
                      const Detail::RectT<int>& srcRect, ProgressData* progress);
extern template bool resampleNearestT<uint8_t>(DataChannel&, const DataChannel&, const Detail::RectT<int>&,
                                               const Detail::RectT<int>&, ProgressData*);
extern template bool resampleNearestT<uint16_t>(DataChannel&, const DataChannel&, const Detail::RectT<int>&,
                                                const Detail::RectT<int>&, ProgressData*);
extern template bool resampleNearestT<float>(DataChannel&, const DataChannel&, const Detail::RectT<int>&,
                                             const Detail::RectT<int>&, ProgressData*);
extern template bool resampleNearestT<double>(DataChannel&, const DataChannel&, const Detail::RectT<int>&,
                                              const Detail::RectT<int>&, ProgressData*);

// The names the plane cache uses for the two halvings.
inline bool reduceHalf(DataChannel& dst, const DataChannel& src, const Detail::RectT<int>& dstRect,
                       const Detail::RectT<int>& srcRect, ProgressData* progress = nullptr)
{
    return reduceAverage(dst, src, dstRect, srcRect, progress);
}
inline bool reduceHalfPick(DataChannel& dst, const DataChannel& src, const Detail::RectT<int>& dstRect,
                           const Detail::RectT<int>& srcRect, ProgressData* progress = nullptr)
{
    return reduceDecimate(dst, src, dstRect, srcRect, progress);
}

// The halved rectangle of a source rectangle.
inline Detail::RectT<int> HalvedRect(const Detail::RectT<int>& s)
{
    return Detail::RectT<int>(s.x1 / 2, s.y1 / 2, (s.x2 + 1) / 2, (s.y2 + 1) / 2);
}

} // namespace Zorpa::DataStorage
