// CrossFade: moves a plane's pixels toward another plane's, per pixel by a
// weight channel times a factor, mixing colours by their alphas. Group
// opacity, pass-through masks and the opacity of layers whose result is made
// in place go through it.
//
//   k = K x min(1, weight)
//   colour = (T x Ta x k + F x Fa x (1 - k)) / (Ta x k + Fa x (1 - k))
//   alpha  = Fa + (Ta - Fa) x k
// (F where k is 0 or Ta is 0, T where k is 1 or Fa is 0). The alpha is
// rewritten whether or not the channel mask holds 13.
#pragma once

#include <QPoint>

#include <atomic>
#include <cstdint>

namespace Zorpa::DataStorage {
class DataChannel;
class PixelPlane;
class RectList;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document {

// dst and from are usually the same plane. weightChannel null: full weight
// everywhere (an opaque 8-bit channel of to's size is made; callers that fade
// often pass one they keep). stop (may be null) is tested between channels.
void CrossFade(DataStorage::PixelPlane& dst, const DataStorage::PixelPlane& from, const DataStorage::PixelPlane& to,
               const DataStorage::DataChannel* weightChannel, float weight, const DataStorage::RectList& rects,
               uint32_t channelMask, const std::atomic<int>* stop);
// The same with the weight channel's origin at weightAt in dst's coordinates
// (a channel covering only the part that is faded).
void CrossFade(DataStorage::PixelPlane& dst, const DataStorage::PixelPlane& from, const DataStorage::PixelPlane& to,
               const DataStorage::DataChannel* weightChannel, const QPoint& weightAt, float weight,
               const DataStorage::RectList& rects, uint32_t channelMask, const std::atomic<int>* stop);

} // namespace Zorpa::Document
