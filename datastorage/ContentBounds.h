// The smallest rectangle of a channel area that holds every non-zero element.
//
// Layer content bounds (from alpha or mask), selection bounds and the
// rectangles a file writer stores come from here. Uniform tiles are judged
// by their single value, and four directed passes over the tile grid look at
// as few elements as possible: a typical mask with background at its edges
// costs the empty tile rows above and below, the first and last content tile
// rows, and the side strips of the rows between.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/Rect.h"

namespace Zorpa::DataStorage {

// rect is clipped to the channel first (R). Results:
//  - R empty, or a channel type other than -1 to -4: {0, 0, 0, 0};
//  - some element of R is not zero: the exact bounding rectangle of those
//    elements ({minX, minY, maxX + 1, maxY + 1});
//  - otherwise the empty {R.x2, R.y2, R.x1, R.y1}.
// Zero is 0 in the element's own type: a float NaN is content, -0.0 is not.
Detail::RectT<int> contentBounds(const DataChannel& channel, Detail::RectT<int> rect);

} // namespace Zorpa::DataStorage
