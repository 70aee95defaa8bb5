// Splitting a projective matrix into the placement parameters of
// transformed layers, paths and smart objects.
#include "document/DocumentData.h"

#include <cmath>

namespace Zorpa::Document {

namespace {
// The tolerance is the single-precision 1e-6; a value counts as zero when
// its magnitude is at most this.
constexpr double kEps = 9.999999974752427e-07;
constexpr double kDegrees = 57.29577951308232;
} // namespace

bool DocumentData::DecomposeTransform(const ProjectiveMatrix& matrix, TransformParts& out)
{
    ProjectiveMatrix m = matrix;
    // NaN or infinite entries would pass every "near zero" test the wrong
    // way and fill the placement with garbage: refuse them.
    for (double v : {m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.dx, m.dy, m.m33})
        if (!std::isfinite(v))
            return false;
    if (std::fabs(m.m33) <= kEps)
        return false;
    if (std::fabs(m.m33 - 1.0) > kEps) {
        const double w = m.m33;
        m.m11 /= w, m.m12 /= w, m.m13 /= w;
        m.m21 /= w, m.m22 /= w, m.m23 /= w;
        m.dx /= w, m.dy /= w, m.m33 = 1.0;
    } else {
        m.dx /= m.m33;
        m.dy /= m.m33;
    }
    out.tx = m.dx;
    out.ty = m.dy;
    out.px = m.m13;
    out.py = m.m23;

    // Take the translation's share out of the perspective row first.
    const double a = m.m11 - out.tx * m.m13;
    const double b = m.m12 - out.ty * m.m13;
    const double c = m.m21 - out.tx * m.m23;
    const double d = m.m22 - out.ty * m.m23;
    const double det = a * d - b * c;
    if (std::fabs(det) <= kEps)
        return false;

    double sx, sy, k1, k2, angle;
    if (std::fabs(c) > kEps && std::fabs(d) > kEps) {
        // Shear along x; the rotation comes from the first row.
        k2 = 0;
        sx = std::sqrt(a * a + b * b);
        double an = a / sx, bn = b / sx;
        k1 = (d * bn + c * an) / (d * an - c * bn);
        sy = d / (k1 * bn + an);
        if (det < 0) {
            sx = -sx, sy = -sy, an = -an, bn = -bn;
        }
        angle = std::atan2(bn, an);
    } else {
        // c or d vanishes: shear along y; the rotation comes from the second
        // row.
        k1 = 0;
        sy = std::sqrt(c * c + d * d);
        double cn = c / sy, dn = d / sy;
        k2 = (a * cn + b * dn) / (a * dn - b * cn);
        sx = a / (k2 * cn + dn);
        if (det < 0) {
            sx = -sx, sy = -sy, cn = -cn, dn = -dn;
        }
        angle = std::atan2(-cn, dn);
    }
    out.angle = angle * kDegrees;
    out.sx = sx;
    out.sy = sy;
    out.k1 = k1;
    out.k2 = k2;
    const double u = out.px / sx, v = out.py / sy, w = 1.0 - k1 * k2;
    out.px = (u - v * k2) / w;
    out.py = (v - u * k1) / w;
    return true;
}

} // namespace Zorpa::Document
