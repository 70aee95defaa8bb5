// Copying a rectangle of one channel into another at a point, optionally
// mirrored left to right, top to bottom or both (a half turn).
//
// The channel-level mirror primitive: an effect that builds one quarter of a
// symmetric mask mirrors it into the other half of the same channel, first
// left to right, then top to bottom. One job per destination tile, run on the
// job pool; the call returns when all are done.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/Rect.h"

#include <QFlags>

namespace Zorpa {

enum eFlipMode {
    FlipNone = 0,
    FlipHorizontal = 1, // the leftmost source column lands in the rightmost destination column
    FlipVertical = 2,   // the top source row lands in the bottom destination row
};
Q_DECLARE_FLAGS(FlipModes, eFlipMode)
Q_DECLARE_OPERATORS_FOR_FLAGS(FlipModes)

} // namespace Zorpa

namespace Zorpa::DataStorage {

// Copies srcRect (source coordinates) of src to the same-size area whose top
// left corner is dstPoint in dst; with FlipHorizontal / FlipVertical the area
// is mirrored. Both rectangles are clipped so that every surviving
// destination element keeps the source element it had before clipping.
// Elements are converted to dst's type when the types differ; a pair of types
// that cannot be converted is logged and nothing is written. Other
// destination elements, and the source, are unchanged. src and dst may be
// the same channel when the clipped source and destination areas do not
// overlap.
void flipCopy(DataChannel& dst, const DataChannel& src, Detail::RectT<int> srcRect, Detail::PointT<int> dstPoint,
              QFlags<eFlipMode> flags);

} // namespace Zorpa::DataStorage
