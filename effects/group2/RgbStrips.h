// The loop the per-pixel tone effects share: the destination becomes the
// source image, then parts of 64 rows across runs of whole 64-pixel tile
// columns are read as 8-bit R, G, B (through the colour engine when the
// image has another colour model or profile, else by the storage's sample
// conversion), each row is processed, and the part is written back the same
// way. Alpha and extra channels are never
// touched; the result lands in the source's own format at 8-bit precision.
#pragma once

#include <cstdint>
#include <functional>

namespace Zorpa::DataStorage {
class DataPyramid;
class PixelPlane;
} // namespace Zorpa::DataStorage

class FilterRun;

namespace Zorpa::Effects {

// in and out hold count pixels of R, G, B bytes, a run of one row (not
// always a whole row). Parts run on the job pool, so the operation must only
// read shared state and treat each pixel on its own.
using RgbRowOp = std::function<void(const uint8_t* in, uint8_t* out, int count)>;

// Sets the progress total to the image height and steps it when all strips
// are done; the cancel flag is read before and after each part (a
// cancelled part is not written back) and the answer is then false.
bool RunRgbStrips(const Zorpa::DataStorage::DataPyramid& source, Zorpa::DataStorage::PixelPlane& destination,
                  const FilterRun& run, const RgbRowOp& rowOp);

} // namespace Zorpa::Effects
