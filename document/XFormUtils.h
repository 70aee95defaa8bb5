// Small helpers kept with the placement record (document/LayerTransform.h):
// the bounding box of a rectangle mapped through a record, and a point
// comparison with a tolerance.
#pragma once

#include "document/LayerTransform.h"

namespace Zorpa::Document::XFormUtils {

// Maps the rectangle with corners (in.x1, in.y1) and (in.x2, in.y2) through
// the record's forward matrix (perspective division included) and writes
// the bounding box of the result into `out`, in the same corner form.
// Returns `out`; `in` and `out` may be the same object.
RectD& MapPoint(const Transform& record, RectD& out, const RectD& in);

} // namespace Zorpa::Document::XFormUtils

namespace Zorpa::Document {

// A point of two floats, as the curve code of the adjustments keeps them.
struct PointF2
{
    float x = 0, y = 0;
};

// True when both coordinates differ by at most `tolerance`. A NaN
// coordinate is never near anything.
bool PointsNear(const PointF2& a, const PointF2& b, float tolerance);

} // namespace Zorpa::Document
