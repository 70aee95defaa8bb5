#include "adjustpanels/PolarGeometry.h"

namespace Zorpa::Document {

Zorpa::Detail::PointT<float> intersectLines(const Zorpa::Detail::PointT<float>& a,
                                            const Zorpa::Detail::PointT<float>& b,
                                            const Zorpa::Detail::PointT<float>& c,
                                            const Zorpa::Detail::PointT<float>& d)
{
    // volatile-free but strictly ordered: the library builds without
    // contraction (-ffp-contract=off), so each product and difference is
    // rounded to float before the next step.
    const float h = a.x * b.y - b.x * a.y;
    const float k = c.x * d.y - c.y * d.x;
    const float p = a.x - b.x;
    const float q = a.y - b.y;
    const float r = c.x - d.x;
    const float s = c.y - d.y;
    const float m = p * s - q * r;
    const float x = (r * h - p * k) / m;
    const float y = (s * h - q * k) / m;
    return Zorpa::Detail::PointT<float>(x, y);
}

} // namespace Zorpa::Document
