/*
 * Maps points and rectangles through a 3 x 3 transform and supplies the small rectangle, distance
 * and text helpers of the view code. The Map that fills an out argument does the arithmetic; the
 * optional Map, MapRect and ScaleX go through it and inherit its refusal of points without a
 * finite image. Invert relies on Inverted, which starts from Determinant, while Prepend, Append
 * and Rotate end in one Multiply and differ in the order of its operands. Failing calls leave
 * their target as it was, because results are built in locals and stored last.
 */
#include "dataview/Geometry.h"

#include "datastorage/PixelFormat.h"

#include <cmath>
#include <limits>

namespace Zorpa {

namespace {
// The constructor of the constant below runs during static initialisation and gives Qt's meta-type
// system these types by name, which queued signal arguments need.
struct RegisterGeometryTypes
{
    RegisterGeometryTypes()
    {
        qRegisterMetaType<DPoint>("DPoint");
        qRegisterMetaType<ISize>("ISize");
        qRegisterMetaType<IRect>("IRect");
        qRegisterMetaType<DRect>("DRect");
        qRegisterMetaType<DAffineTransform>("DAffineTransform");
    }
};
const RegisterGeometryTypes registerGeometryTypes;
} // namespace

bool DAffineTransform::IsAffine() const
{
    // Written as <= so that a NaN in the projective column fails the test and Map takes the
    // dividing path.
    return std::fabs(m02) <= kViewEps && std::fabs(m12) <= kViewEps && std::fabs(m22 - 1.0) <= kViewEps;
}

bool DAffineTransform::IsIdentity() const
{
    // Exact, unlike IsAffine: with m22 = 1 + 1e-9 a matrix counts as affine but not as the
    // identity.
    return m00 == 1 && m01 == 0 && m02 == 0 && m10 == 0 && m11 == 1 && m12 == 0 && m20 == 0 && m21 == 0 && m22 == 1;
}

bool DAffineTransform::Map(const DPoint& in, DPoint& out) const
{
    double x = in.x * m00 + in.y * m10 + m20;
    double y = in.x * m01 + in.y * m11 + m21;
    // Within the tolerance w is taken as exactly 1 and the division is skipped. All reads of in
    // come before out is written, so both may be the same point.
    if (!IsAffine()) {
        const double w = in.x * m02 + in.y * m12 + m22;
        if (w == 0.0)
            return false;
        x /= w;
        y /= w;
    }
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    out = DPoint(x, y);
    return true;
}

std::optional<DPoint> DAffineTransform::Map(const DPoint& in) const
{
    DPoint out;
    if (!Map(in, out))
        return std::nullopt;
    return out;
}

bool DAffineTransform::MapRect(const DRect& in, DRect& out) const
{
    DPoint c[4];
    const DPoint corners[4] = {{in.x1, in.y1}, {in.x2, in.y1}, {in.x2, in.y2}, {in.x1, in.y2}};
    // Corners go into c first; out is written only once all four have mapped. Under rotation the
    // box is larger than the shape: a unit square turned by 45 degrees gets sides of about 1.414.
    for (int i = 0; i < 4; ++i)
        if (!Map(corners[i], c[i]))
            return false;
    out = BoundingRectOfQuad(c[0], c[1], c[2], c[3]);
    return true;
}

bool DAffineTransform::MapRect(const IRect& in, DRect& out) const
{
    return MapRect(DRect(in.x1, in.y1, in.x2, in.y2), out);
}

double DAffineTransform::Determinant() const
{
    // Expanded along the first column, with a..i the elements in reading order.
    const double a = m00, b = m01, c = m02, d = m10, e = m11, f = m12, g = m20, h = m21, i = m22;
    return a * (e * i - f * h) - d * (b * i - c * h) + g * (b * f - c * e);
}

std::optional<DAffineTransform> DAffineTransform::Inverted() const
{
    const double det = Determinant();
    // Only an exact 0 or a non-finite value stops here; a tiny determinant goes on to the element
    // check below.
    if (det == 0.0 || !std::isfinite(det))
        return std::nullopt;
    const double a = m00, b = m01, c = m02, d = m10, e = m11, f = m12, g = m20, h = m21, i = m22;
    const double r = 1.0 / det;
    // The transposed cofactors times 1 / det. Scaling(2, 4) has det 8, so m00 becomes 4 / 8 = 0.5
    // and m11 becomes 2 / 8 = 0.25.
    DAffineTransform t((e * i - f * h) * r, (c * h - b * i) * r, (b * f - c * e) * r, //
                       (f * g - d * i) * r, (a * i - c * g) * r, (c * d - a * f) * r, //
                       (d * h - e * g) * r, (b * g - a * h) * r, (a * e - b * d) * r);
    // A tiny determinant can still overflow: for 1e-310 the reciprocal is already infinite.
    for (double v : {t.m00, t.m01, t.m02, t.m10, t.m11, t.m12, t.m20, t.m21, t.m22})
        if (!std::isfinite(v))
            return std::nullopt;
    return t;
}

bool DAffineTransform::Invert()
{
    const auto t = Inverted();
    if (!t)
        return false;
    *this = *t;
    return true;
}

namespace {
// r = a x b with row-vector convention (a applied first).
DAffineTransform Multiply(const DAffineTransform& a, const DAffineTransform& b)
{
    const double A[3][3] = {{a.m00, a.m01, a.m02}, {a.m10, a.m11, a.m12}, {a.m20, a.m21, a.m22}};
    const double B[3][3] = {{b.m00, b.m01, b.m02}, {b.m10, b.m11, b.m12}, {b.m20, b.m21, b.m22}};
    double R[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            R[r][c] = A[r][0] * B[0][c] + A[r][1] * B[1][c] + A[r][2] * B[2][c];
    return DAffineTransform(R[0][0], R[0][1], R[0][2], R[1][0], R[1][1], R[1][2], R[2][0], R[2][1], R[2][2]);
}
} // namespace

// Order matters: Scaling(2, 2) with Translation(1, 0) prepended sends (0, 0) to (2, 0), with it
// appended to (1, 0).
void DAffineTransform::Prepend(const DAffineTransform& other) { *this = Multiply(other, *this); }

void DAffineTransform::Append(const DAffineTransform& other) { *this = Multiply(*this, other); }

void DAffineTransform::Rotate(double degrees)
{
    const double rad = degrees * 0.017453292519943295;
    const double c = std::cos(rad), s = std::sin(rad);
    Prepend(DAffineTransform(c, s, 0, -s, c, 0, 0, 0, 1));
}

double DAffineTransform::ScaleX() const
{
    // The difference of the two images cancels the translation. For an affine matrix the result is
    // hypot(m00, m01), so 3 and 4 give 5.
    DPoint p0, p1;
    if (!Map(DPoint(0, 0), p0) || !Map(DPoint(1, 0), p1))
        return 0.0;
    return std::hypot(p1.x - p0.x, p1.y - p0.y);
}

bool DAffineTransform::operator==(const DAffineTransform& o) const
{
    return m00 == o.m00 && m01 == o.m01 && m02 == o.m02 && m10 == o.m10 && m11 == o.m11 && m12 == o.m12 &&
           m20 == o.m20 && m21 == o.m21 && m22 == o.m22;
}

DRect BoundingRectOfQuad(const DPoint& a, const DPoint& b, const DPoint& c, const DPoint& d)
{
    return DRect(std::min(std::min(a.x, b.x), std::min(c.x, d.x)), std::min(std::min(a.y, b.y), std::min(c.y, d.y)),
                 std::max(std::max(a.x, b.x), std::max(c.x, d.x)), std::max(std::max(a.y, b.y), std::max(c.y, d.y)));
}

DRect RectFromPoints(const DPoint& tl, const DPoint& br)
{
    DRect r(tl.x, tl.y, br.x, br.y);
    // Corners in reversed order are kept as they are; only equal coordinates are widened.
    if (r.x1 == r.x2)
        r.x2 = std::nextafter(r.x2, std::numeric_limits<double>::infinity());
    if (r.y1 == r.y2)
        r.y2 = std::nextafter(r.y2, std::numeric_limits<double>::infinity());
    return r;
}

// Strict comparisons fit half-open rectangles: 0..10 and 10..20 share an edge but do not overlap.
bool RectsOverlap(const DRect& a, const DRect& b) { return b.x2 > a.x1 && a.x2 > b.x1 && b.y2 > a.y1 && a.y2 > b.y1; }

double DistanceToSegment(const DPoint& a, const DPoint& b, const DPoint& p)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0.0)
        return std::hypot(p.x - a.x, p.y - a.y);
    // t is the foot of the perpendicular as a fraction of a-b. For a (0, 0), b (10, 0) and p (3,
    // 4) it is 30 / 100 = 0.3, the foot is (3, 0) and the distance 4. The test of len2 above keeps
    // a zero-length segment out of this division.
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    if (t < 0)
        return std::hypot(p.x - a.x, p.y - a.y);
    if (t > 1)
        return std::hypot(p.x - b.x, p.y - b.y);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

IRect RoundRect(const DRect& r)
{
    // Edges are rounded one by one, so the width can change: 0.4..0.6 becomes 0..1, while 0.1..0.3
    // becomes the empty 0..0.
    return IRect(RoundHalfAwayClamped(r.x1), RoundHalfAwayClamped(r.y1), RoundHalfAwayClamped(r.x2),
                 RoundHalfAwayClamped(r.y2));
}

QString GuideLineToText(double x, double y, float angle)
{
    // Six digits hide the noise of widening a float, so 0.1f gives 0.1; large values lose digits,
    // and 1234567 is written as 1.23457e+06.
    return QStringLiteral("%1:%2:%3").arg(x).arg(y).arg(double(angle));
}

int ColorModelOfChannelMask(unsigned mask) { return DataStorage::ColorModelOfMask(mask); }

} // namespace Zorpa
