// Changed areas between two copy-on-write copies of one channel.
#pragma once

#include "datastorage/RectList.h"

namespace Zorpa::DataStorage {

class DataChannel;

// Adds to out every 64 x 64 tile rectangle (clipped to the channel) whose
// tile objects differ between a and b; uniform tiles compare by value.
// Nothing when a and b are the same object or out already is the single
// whole-channel rectangle; the whole rectangle when the sizes or types
// differ.
void DifferingTileRects(const DataChannel& a, const DataChannel& b, RectList& out);

} // namespace Zorpa::DataStorage
