// Geometry of the LUT editor's polar colour grid.
#pragma once

#include "datastorage/Rect.h"

namespace Zorpa::Document {

// The crossing of the line through a and b with the line through c and d
// (both unbounded), by the determinant form in single precision, every step
// rounded to float in this order: h = a x b, k = c x d, the four coordinate
// differences, m = p s - q r, then x = (r h - p k) / m and y = (s h - q k) / m
// (two divisions). Parallel lines (m = 0) give IEEE infinities or NaN; no
// tolerance is applied.
Zorpa::Detail::PointT<float> intersectLines(const Zorpa::Detail::PointT<float>& a,
                                            const Zorpa::Detail::PointT<float>& b,
                                            const Zorpa::Detail::PointT<float>& c,
                                            const Zorpa::Detail::PointT<float>& d);

} // namespace Zorpa::Document
