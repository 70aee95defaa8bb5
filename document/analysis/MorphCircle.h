// Circular dilation and erosion of a channel.
//
// Each sample of the destination inside a region becomes the maximum
// (dilation) or minimum (erosion) of the source over a disk of the given
// radius centred on it; beyond the channel's edges the edge samples count as
// repeated outward. The disk is a convex lattice polygon of 8 to 24 sides
// applied as running-extremum line passes, so the cost per pixel hardly
// depends on the radius. 8-bit, 16-bit and float channels are served; other
// types are left alone.
//
// Source and destination may be the same channel: every output is computed
// from a snapshot taken at entry. Otherwise the destination must have the
// source's type (a call with another type is refused and logged). What is
// written per megatile (about 1024 x 1024 pixels) is the bounding rectangle
// of the region's part in it. A radius of 0 or less copies the region (nothing
// when the channels are the same); a radius above kMaxCircleRadius is refused
// and logged, leaving the destination as it was.
//
// Progress and cancel through the optional ProgressData: a cancelled call
// returns early, keeping the megatiles it had written.
#pragma once

namespace Zorpa::DataStorage {

class DataChannel;
class ProgressData;
class RectList;

void DilateCircle(int radius, const DataChannel& source, DataChannel& destination, const RectList& region,
                  ProgressData* progress);
void ErodeCircle(int radius, const DataChannel& source, DataChannel& destination, const RectList& region,
                 ProgressData* progress);

} // namespace Zorpa::DataStorage
