// Rescaling of a rectangle of one plane into a rectangle of another by
// nearest neighbour, optionally weighting colour by alpha: colour is turned
// into normalised floats and multiplied by alpha, rescaled together with
// alpha, and divided by the rescaled alpha, so transparent pixels do not
// bleed their colour into their neighbours.
#pragma once

#include "datastorage/Rect.h"

namespace Zorpa::DataStorage {

class DataChannel;
class PixelPlane;
class ProgressData;

// srcRect of source into dstRect of destination (only that rectangle is
// written). True on success and when there is nothing to do; false when the
// two rectangles overlap inside one plane, when the colour formats (ids 1..12)
// differ, when no channel id is common, when a channel type cannot be
// rescaled, or when cancelled (finished channels stay written).
bool ScaleWithAlpha(PixelPlane& destination, const Detail::RectT<int>& dstRect, const PixelPlane& source,
                    const Detail::RectT<int>& srcRect, bool alphaWeighting, ProgressData* progress = nullptr);

// output (float) = normalised colour (channel of type T) x alpha (float) over
// rect; a tile whose alpha is uniformly 0 becomes the shared zero tile. The
// dispatcher picks the member by channelType (-1..-4); another type does
// nothing and gives false. False also when cancelled.
bool colorMul(int channelType, const Detail::RectT<int>& rect, ProgressData* progress, const DataChannel& colour,
              const DataChannel& alpha, DataChannel& output);
// output (type T) = clamp(premultiplied colour / alpha, 0, 1) over rect where
// |alpha| > 1e-6; other pixels, and tiles whose alpha is uniformly 0, keep
// their value.
bool colorDiv(int channelType, const Detail::RectT<int>& rect, ProgressData* progress, const DataChannel& colour,
              const DataChannel& alpha, DataChannel& output);

template <typename T>
bool colorMulT(const Detail::RectT<int>& rect, ProgressData* progress, const DataChannel& colour,
               const DataChannel& alpha, DataChannel& output);
template <typename T>
bool colorDivT(const Detail::RectT<int>& rect, ProgressData* progress, const DataChannel& colour,
               const DataChannel& alpha, DataChannel& output);

} // namespace Zorpa::DataStorage
