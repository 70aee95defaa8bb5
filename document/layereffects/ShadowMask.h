// The soft mask of the shadows and glows: a float copy of the layer's
// coverage, optionally spread (dilated) or choked (eroded) by a share of the
// size, then blurred by what is left of the size.
//
// Let e = round(percent / 100 * size) (single precision) and rest = size -
// e. With e >= 1 the mask is first made hard (every non-zero sample becomes
// 1) and dilated or eroded with a disk of radius e; with rest >= 1 it is then
// blurred by a Gaussian of sigma max(1, rest / 2.5) (the three-box blur of
// datastorage/Blur.h with whole-number running sums, MaskBlur.h, so that a
// sample does not depend on the rectangle blurred). A spread or choke of 100
// percent leaves a hard edge.
//
// Reach: an output sample depends on the input within SoftMaskReach of it:
// the margin ShadowMargin(size) = round(1.2 size + 0.5) (what three box
// passes of that sigma reach), or, where the built blur's box radius reads
// further, e plus three box radii. Bounds, source rectangles and working
// planes of every effect that uses the mask are sized by this reach, so a
// mask drawn over any part of a layer is the same whatever the part.
#pragma once

#include "datastorage/RectList.h"

#include <atomic>

namespace Zorpa::DataStorage {
class DataChannel;
}

namespace Zorpa::Document {

int ShadowMargin(int size);

// The steps ShadowMask takes for a size and a spread or choke percentage.
struct SoftMaskPlan
{
    int e = 0;          // disk radius of the spread or choke (0: none)
    int rest = 0;       // size - e
    float sigma = 0.0f; // blur; 0 when rest < 1
    int blurReach = 0;  // three box radii of that blur, 0 without a blur
    int reach = 0;      // SoftMaskReach
};
SoftMaskPlan PlanSoftMask(int size, int percent);
int SoftMaskReach(int size, int percent);

// Rewrites the float mask over rects (its own coordinates): false when both
// spread and choke are positive (the mask is untouched) or when stop turned
// non-zero, true otherwise. Samples within the reach of rects are read and
// may be rewritten (made hard, spread or choked); the rest of the channel is
// left alone. Beyond the channel's edges the blur and the morphology repeat
// the edge samples: callers give the mask a zero margin of the reach where
// the coverage ends.
bool ShadowMask(int size, int spread, int choke, const DataStorage::RectList& rects, DataStorage::DataChannel& mask,
                const std::atomic<int>* stop);

} // namespace Zorpa::Document
