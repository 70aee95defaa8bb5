// The two-argument driver: runs an operation over (destination, source), such
// as invert, alpha dissolve and the adjustments' tone operations, over a
// region of the destination channel.
//
// It is the one-source member of the driver family of Drivers.h and walks the
// tiles with the same code (ProcessChannelsN): type checks, clipping to the
// channels, pieces inside one source tile, the uniform-tile shortcuts (a
// piece that equals the source shares its tile or takes its uniform value, a
// one-value answer becomes a shared uniform tile), progress, cancel between
// tiles and the fill of the region outside the channels. Source and
// destination may be the same channel (in place).
#pragma once

#include "datastorage/kernels/Drivers.h"

namespace Zorpa::DataStorage {

// false, after a critical line in "lib.ds", when a channel is missing or its
// type differs from the operation's type for its argument
// ("Different type of argument%d ( DataChannel: %d, Function: %d )");
// true otherwise, also when cancelled or when there is nothing to do.
bool ProcessChannels2(BaseDataProcessing& op, const ProcessingTarget& target, const ProcessingSource& source,
                      ProgressData* progress = nullptr);

// Cuts the destination rectangle a into pieces that each lie inside one tile
// of the source, where the source point of a destination point p is p +
// delta, clipped to clip (destination coordinates) and to srcRect (source
// coordinates). Pieces are appended to out (count grows, up to capacity),
// the piece holding a's top-left corner first, then recursively the bands of
// the rest above, left, right and below it. An empty first piece is appended
// too and ends the split (nothing of a then lies in the source). false when
// capacity was too small (the rest is dropped). A rectangle inside one
// destination tile gives at most four pieces.
bool SplitAtSourceTiles(const Zorpa::Detail::RectT<int>& a, Zorpa::Detail::RectT<int>* out, int& count, int capacity,
                        const Zorpa::Detail::RectT<int>& clip, const Zorpa::Detail::RectT<int>& srcRect,
                        Zorpa::Detail::PointT<int> delta);

} // namespace Zorpa::DataStorage
