// The integer bounds of a transformed rectangle (the resampler's working
// area) with matrices whose mapped corners are not finite or far beyond int:
// every coordinate stays an int inside the limits, never a converted NaN or
// infinity.
#include "datastorage/PerspectiveMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Zorpa::DataStorage::PerspectiveMatrix;
using Rect = Zorpa::Detail::RectT<int>;

TEST(TransformedRectBounds, NonFiniteCornersStayInsideIntLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const PerspectiveMatrix cases[] = {
        PerspectiveMatrix(nan, 0, 0, 0, 1, 0, 0, 0, 1),       // NaN scale
        PerspectiveMatrix(inf, 0, 0, 0, 1, 0, 0, 0, 1),       // infinite scale
        PerspectiveMatrix(1e300, 0, 0, 0, 1e300, 0, 0, 0, 1), // far beyond int
        PerspectiveMatrix(1, 0, 0.1, 0, 1, 0, 0, 0, 0),       // w = 0 at the origin corner
        PerspectiveMatrix(1, 0, 0, 0, 1, 0, 0, 0, 1e-300),    // division by almost nothing
    };
    for (const PerspectiveMatrix& P : cases) {
        PerspectiveMatrix F = P;
        F.Invert(); // may fail; the forward matrix then stays as it is
        const Rect r = Zorpa::DataStorage::transformSourceRect(Rect(0, 0, 10, 10), Rect(0, 0, 100, 100), P, F);
        for (int v : {r.x1, r.y1, r.x2, r.y2}) {
            EXPECT_GE(v, -(1 << 30));
            EXPECT_LE(v, 1 << 30);
        }
    }
}
