// Placement-record helpers. See XFormUtils.h.
#include "document/XFormUtils.h"

#include <cmath>

namespace Zorpa::Document {

RectD& XFormUtils::MapPoint(const Transform& record, RectD& out, const RectD& in)
{
    out = MapRect(record.matrix, in);
    return out;
}

bool PointsNear(const PointF2& a, const PointF2& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

} // namespace Zorpa::Document
