// The 3 x 3 point transform, source-rectangle bounding and stage weights used
// by the point-transform resampler and the alpha-weighted plane scaling.
#include "datastorage/PerspectiveMatrix.h"

#include <cmath>
#include <limits>
#include <vector>

namespace Zorpa::DataStorage {

namespace {

constexpr double kProjectiveEps = 1e-6;
// The single-precision 1e-6 of the overlap test.
constexpr double kParallelEps = double(1e-6f);

double nextUp(double v) { return std::nextafter(v, std::numeric_limits<double>::infinity()); }

// Integer coordinates of a box edge; non-finite or huge values (a matrix
// that sends a corner to infinity) are pinned instead of overflowing.
int toIntFloor(double v)
{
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

// Point p inside the convex quadrilateral q (4 corners in order): the signs
// of the cross products against the four edges agree, zero counting as
// positive.
bool insideQuad(const Detail::PointD q[4], const Detail::PointD& p)
{
    int pos = 0, neg = 0;
    for (int i = 0; i < 4; ++i) {
        const Detail::PointD& a = q[i];
        const Detail::PointD& b = q[(i + 1) & 3];
        const double c = cross(b.x - a.x, b.y - a.y, p.x - a.x, p.y - a.y);
        if (c < 0)
            ++neg;
        else
            ++pos;
    }
    return pos == 4 || neg == 4;
}

} // namespace

bool PerspectiveMatrix::IsProjective(const PerspectiveMatrix& m)
{
    return std::fabs(m.m13) > kProjectiveEps || std::fabs(m.m23) > kProjectiveEps ||
           std::fabs(m.m33 - 1.0) > kProjectiveEps;
}

void PerspectiveMatrix::Map(double x, double y, double& ox, double& oy) const
{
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
    m.Map(0, 0, x0, y0);
    m.Map(1, 0, x1, y1);
    m.Map(0, 1, x2, y2);
    sx = std::hypot(x1 - x0, y1 - y0);
    sy = std::hypot(x2 - x0, y2 - y0);
}

double PerspectiveMatrix::Determinant() const
{
    return m11 * (m22 * m33 - m23 * m32) - m12 * (m21 * m33 - m23 * m31) + m13 * (m21 * m32 - m22 * m31);
}

PerspectiveMatrix PerspectiveMatrix::Inverted() const
{
    const double det = Determinant();
    const double inv = 1.0 / det;
    PerspectiveMatrix r;
    r.m11 = (m22 * m33 - m23 * m32) * inv;
    r.m12 = (m13 * m32 - m12 * m33) * inv;
    r.m13 = (m12 * m23 - m13 * m22) * inv;
    r.m21 = (m23 * m31 - m21 * m33) * inv;
    r.m22 = (m11 * m33 - m13 * m31) * inv;
    r.m23 = (m13 * m21 - m11 * m23) * inv;
    r.m31 = (m21 * m32 - m22 * m31) * inv;
    r.m32 = (m12 * m31 - m11 * m32) * inv;
    r.m33 = (m11 * m22 - m12 * m21) * inv;
    return r;
}

PerspectiveMatrix PerspectiveMatrix::Multiply(const PerspectiveMatrix& a, const PerspectiveMatrix& b)
{
    PerspectiveMatrix r;
    r.m11 = a.m11 * b.m11 + a.m12 * b.m21 + a.m13 * b.m31;
    r.m12 = a.m11 * b.m12 + a.m12 * b.m22 + a.m13 * b.m32;
    r.m13 = a.m11 * b.m13 + a.m12 * b.m23 + a.m13 * b.m33;
    r.m21 = a.m21 * b.m11 + a.m22 * b.m21 + a.m23 * b.m31;
    r.m22 = a.m21 * b.m12 + a.m22 * b.m22 + a.m23 * b.m32;
    r.m23 = a.m21 * b.m13 + a.m22 * b.m23 + a.m23 * b.m33;
    r.m31 = a.m31 * b.m11 + a.m32 * b.m21 + a.m33 * b.m31;
    r.m32 = a.m31 * b.m12 + a.m32 * b.m22 + a.m33 * b.m32;
    r.m33 = a.m31 * b.m13 + a.m32 * b.m23 + a.m33 * b.m33;
    return r;
}

Detail::RectD mapRectCorners(const PerspectiveMatrix& T, const PerspectiveMatrix& S, const Detail::RectD& A,
                             const Detail::RectD& B)
{
    Detail::PointD q[4] = {S.Map(B.x1, B.y1), S.Map(B.x2, B.y1), S.Map(B.x2, B.y2), S.Map(B.x1, B.y2)};
    const Detail::PointD a[4] = {{A.x1, A.y1}, {A.x2, A.y1}, {A.x2, A.y2}, {A.x1, A.y2}};

    std::vector<Detail::PointD> pts;
    pts.reserve(24);
    for (const auto& p : q)
        if (insideQuad(a, p))
            pts.push_back(p);
    for (const auto& p : a)
        if (insideQuad(q, p))
            pts.push_back(p);
    for (int i = 0; i < 4; ++i) {
        const Detail::PointD& p0 = a[i];
        const Detail::PointD& p1 = a[(i + 1) & 3];
        const double dx = p1.x - p0.x, dy = p1.y - p0.y;
        for (int j = 0; j < 4; ++j) {
            const Detail::PointD& q0 = q[j];
            const Detail::PointD& q1 = q[(j + 1) & 3];
            const double ex = q1.x - q0.x, ey = q1.y - q0.y;
            const double det = cross(dx, dy, ex, ey);
            if (std::fabs(det) <= kParallelEps)
                continue;
            const double fx = q0.x - p0.x, fy = q0.y - p0.y;
            const double t = cross(fx, fy, ex, ey) / det;
            const double u = cross(fx, fy, dx, dy) / det;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
                pts.push_back({p0.x + t * dx, p0.y + t * dy});
        }
    }
    if (pts.size() <= 2)
        return Detail::RectD(0, 0, 0, 0);

    for (auto& p : pts)
        p = T.Map(p.x, p.y);

    Detail::RectD r(std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y), std::max(pts[0].x, pts[1].x),
                    std::max(pts[0].y, pts[1].y));
    if (r.x2 == r.x1)
        r.x2 = nextUp(r.x2);
    if (r.y2 == r.y1)
        r.y2 = nextUp(r.y2);
    for (size_t i = 2; i < pts.size(); ++i) {
        r.x1 = std::min(r.x1, pts[i].x);
        r.y1 = std::min(r.y1, pts[i].y);
        r.x2 = std::max(r.x2, nextUp(pts[i].x));
        r.y2 = std::max(r.y2, nextUp(pts[i].y));
    }
    return r;
}

Detail::RectT<int> transformSourceRect(const Detail::RectT<int>& dst, const Detail::RectT<int>& srcBounds,
                                       const PerspectiveMatrix& P, const PerspectiveMatrix& F)
{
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
            const double s1 = cross(b.x - a.x, b.y - a.y, p.x - a.x, p.y - a.y);
            const double s2 = cross(b.x - a.x, b.y - a.y, q.x - a.x, q.y - a.y);
            if ((s1 < 0 && s2 > 0) || (s1 > 0 && s2 < 0))
                convex = false;
        }
    }
    if (!convex) {
        box = mapRectCorners(P, F, Detail::RectD(dst.x1, dst.y1, dst.x2, dst.y2),
                             Detail::RectD(srcBounds.x1, srcBounds.y1, srcBounds.x2, srcBounds.y2));
        if (box.IsEmpty())
            return Detail::RectT<int>(0, 0, 0, 0);
    } else {
        for (const auto& p : c)
            box.Include(p.x, p.y);
    }
    return Detail::RectT<int>(toIntFloor(box.x1), toIntFloor(box.y1), toIntCeil(box.x2), toIntCeil(box.y2));
}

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
    return it->second / (total_ == 0.0 ? 1.0 : total_);
}

} // namespace Zorpa::DataStorage
