// Quarter turns of channels and planes, in place for a plane.
//
// For a W x H source the result is H x W. Clockwise, result (x, y) is source
// (y, H - 1 - x): the source's top-left corner becomes the result's top-right
// corner. Counter-clockwise, result (x, y) is source (W - 1 - y, x): the
// top-left corner becomes the bottom-left corner.
//
// The turn is built tile by tile in the destination. A destination tile
// whose source tiles are all uniform with one value becomes the shared
// uniform tile of that value, and uniform source tiles are filled in without
// reading elements, so uniform areas never expand into pixel data. The
// channels of a plane are turned as parallel jobs on the job pool.
#pragma once

#include "datastorage/DataChannel.h"

namespace Zorpa::DataStorage {

class PixelPlane;
class ProgressData;

// Fills destination, already sized H x W and of the source's type, with the
// turned source. Channel types -1 to -4 only; false for another type, for a
// destination of the wrong size or type, or when cancelled (the destination
// is then partly written).
bool rotateChannel90(bool counterClockwise, const DataChannel& source, DataChannel& destination,
                     ProgressData* progress);

// Turns every channel of the storage a quarter turn, in place. A plane
// whose channels do not share one type of -1 to -4, or a cancelled turn,
// gives false and leaves the plane as it was (copies made before the call
// are never touched: channels are shared copy-on-write).
template <class Storage>
bool rotateStorage90(bool counterClockwise, Storage& storage, ProgressData* progress);

template <>
bool rotateStorage90<PixelPlane>(bool counterClockwise, PixelPlane& plane, ProgressData* progress);

} // namespace Zorpa::DataStorage
