// The 3 x 3 point transform, source-rectangle bounding and stage weights used
// by the point-transform resampler and the alpha-weighted plane scaling.
#include "datastorage/PerspectiveMatrix.h"

#include "core/MapRectCorners.h"

#include <cmath>
#include <limits>
#include <vector>

namespace Zorpa::DataStorage {

namespace {

// Compared per coefficient, not against w: an m13 of 1e-6 counts as affine, although at x = 10000
// it would change w by 0.01.
constexpr double kProjectiveEps = 1e-6;
// Integer coordinates of a box edge; non-finite or huge values (a matrix
// that sends a corner to infinity) are pinned instead of overflowing.
int toIntFloor(double v)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is pinned here
    // too and never reaches the int conversion, undefined for such values.
    if (!(v > -1073741824.0))
        return -1073741824;
    if (!(v < 1073741824.0))
        return 1073741824;
    return int(std::floor(v));
}
int toIntCeil(double v)
{
    if (!(v > -1073741824.0))
        return -1073741824;
    if (!(v < 1073741824.0))
        return 1073741824;
    return int(std::ceil(v));
}

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

} // namespace

bool PerspectiveMatrix::IsProjective(const PerspectiveMatrix& m)
{
    return std::fabs(m.m13) > kProjectiveEps || std::fabs(m.m23) > kProjectiveEps ||
           std::fabs(m.m33 - 1.0) > kProjectiveEps;
}

void PerspectiveMatrix::Map(double x, double y, double& ox, double& oy) const
{
    // x and y are copies, so w below still uses the input point even if the caller passes the same
    // variables for the result.
    ox = x * m11 + y * m21 + m31;
    oy = x * m12 + y * m22 + m32;
    if (IsProjective(*this)) {
        const double w = x * m13 + y * m23 + m33;
        ox /= w;
        oy /= w;
    }
}

void PerspectiveMatrix::AxisScales(const PerspectiveMatrix& m, double& sx, double& sy)
{
    double x0, y0, x1, y1, x2, y2;
    // Subtracting the mapped origin cancels the translation: scales 2 and 3 with offset (5, 7) map
    // to (5, 7), (7, 7) and (5, 10), giving 2 and 3.
    m.Map(0, 0, x0, y0);
    m.Map(1, 0, x1, y1);
    m.Map(0, 1, x2, y2);
    sx = std::hypot(x1 - x0, y1 - y0);
    sy = std::hypot(x2 - x0, y2 - y0);
}

bool PerspectiveMatrix::Invert()
{
    ProjectiveMatrix p = ToProjective();
    if (!p.Invert())
        return false;
    *this = FromProjective(p);
    return true;
}

Detail::RectT<int> transformSourceRect(const Detail::RectT<int>& dst, const Detail::RectT<int>& srcBounds,
                                       const PerspectiveMatrix& P, const PerspectiveMatrix& F)
{
    // The corners go round the rectangle, so neighbours in c form its edges; the convexity test
    // depends on this order.
    const Detail::PointD c[4] = {P.Map(dst.x1, dst.y1), P.Map(dst.x2, dst.y1), P.Map(dst.x2, dst.y2),
                                 P.Map(dst.x1, dst.y2)};
    Detail::RectD box;
    bool convex = true;
    if (PerspectiveMatrix::IsProjective(P)) {
        for (int i = 0; i < 4 && convex; ++i) {
            const Detail::PointD& a = c[i];
            const Detail::PointD& b = c[(i + 1) & 3];
            const Detail::PointD& p = c[(i + 2) & 3];
            const Detail::PointD& q = c[(i + 3) & 3];
            // Both remaining corners must lie on the same side of edge a-b. For (0,0), (4,0),
            // (1,1), (0,4), the second edge gives -8 and 4, so the shape is not convex. A zero
            // never counts as a violation.
            const double s1 = cross(b.x - a.x, b.y - a.y, p.x - a.x, p.y - a.y);
            const double s2 = cross(b.x - a.x, b.y - a.y, q.x - a.x, q.y - a.y);
            if ((s1 < 0 && s2 > 0) || (s1 > 0 && s2 < 0))
                convex = false;
        }
    }
    if (!convex) {
        CornerRect out;
        MapRectCorners(
            P.ToProjective(), F.ToProjective(),
            CornerRect{double(dst.x1), double(dst.y1), double(dst.x2), double(dst.y2)},
            CornerRect{double(srcBounds.x1), double(srcBounds.y1), double(srcBounds.x2), double(srcBounds.y2)}, out);
        box = Detail::RectD(out.left, out.top, out.right, out.bottom);
        if (box.IsEmpty())
            return Detail::RectT<int>(0, 0, 0, 0);
    } else {
        // A convex shape has its extremes at its corners, so these four points bound it.
        for (const auto& p : c)
            box.Include(p.x, p.y);
    }
    return Detail::RectT<int>(toIntFloor(box.x1), toIntFloor(box.y1), toIntCeil(box.x2), toIntCeil(box.y2));
}

// A negative weight counts by its size: 3 and -1 give shares of 0.75 and 0.25.
void StageWeights::Add(const std::string& name, double weight)
{
    const double w = std::fabs(weight);
    weights_[name] = w;
    total_ += w;
}

double StageWeights::Share(const std::string& name) const
{
    const auto it = weights_.find(name);
    if (it == weights_.end())
        return 0.0;
    // Shares use the total so far, so they shrink if more weight is added later.
    return it->second / (total_ == 0.0 ? 1.0 : total_);
}

} // namespace Zorpa::DataStorage
