// The blur of the effects' soft masks (shadows, glows, the softened stroke):
// the three-box Gaussian of datastorage/Blur.h, with the same box widths and
// weights, whose running sums are kept in whole numbers.
//
// A float running sum rounds at every step, so the value it gives a sample
// depends on where the sum started: the edge of the rectangle blurred,
// which follows the area a compositor run draws. Here samples are taken as
// coverage in [0, 1] (NaN as 0) on a fixed-point grid of 2^-F, F = min(24,
// 30 - ceil(log2(2r + 1))) for the box radius r, so that no sum can pass
// 2^30; each box pass adds and subtracts whole numbers (exact) and rounds
// its weighted output back to the grid in double precision. A sample's
// result is then a function of the samples around it alone, whatever
// rectangle is asked for and wherever the sums begin: two runs that draw
// neighbouring parts of one mask agree with a run that draws the whole to
// the last bit. A uniform stretch comes out exactly as it went in (the
// weights are scaled to sum to 1 in double precision), and the grid is finer
// than a 16-bit step, so the results differ from the float blur's only in
// its own last bits.
#pragma once

#include "datastorage/Rect.h"

#include <atomic>

namespace Zorpa::DataStorage {
class DataChannel;
}

namespace Zorpa::Document {

// Blurs channel (8-bit, 16-bit or float) in place over rect with the
// Gaussian of sigma, reading nothing outside clip (its edge samples repeat
// beyond it); results are clamped to [0, 1]. Only rect (within clip) is
// written. false when the type is another or stop turned non-zero (rect may
// then be half written). The work memory of large blurs (two strips of 512
// rows, 4 bytes per column read, what each tile column carries from one
// strip into the next and 1.4 MB or less per job) is kept for the next
// call, at most 64 MiB in all.
bool BlurMaskExact(DataStorage::DataChannel& channel, const Zorpa::Detail::RectT<int>& rect,
                   const Zorpa::Detail::RectT<int>& clip, float sigma, const std::atomic<int>* stop);

// The fixed-point bits F of a box radius (above).
int MaskBlurFractionBits(int radius);

namespace Detail {
// BlurMaskExact with the vertical results held stripRows rows at a time and
// the horizontal passes worked out stepColumns columns a step (each rounded
// down to whole tiles, at least one): the results are the same for every
// cut. BlurMaskExact calls it with its own sizes.
bool BlurMaskExactCut(DataStorage::DataChannel& channel, const Zorpa::Detail::RectT<int>& rect,
                      const Zorpa::Detail::RectT<int>& clip, float sigma, const std::atomic<int>* stop, int stripRows,
                      int stepColumns);
} // namespace Detail

} // namespace Zorpa::Document
