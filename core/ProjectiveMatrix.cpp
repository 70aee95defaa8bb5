// Operations of the 3 x 3 point transform.
#include "core/ProjectiveMatrix.h"

#include <cmath>

namespace Zorpa {

namespace {
// The tolerance is kept in single precision, as the matrices' producers
// compare it.
const double kAffineTolerance = double(1e-6f);

// Members by (row, column); named members rather than an array keep the
// view's field names, so the index goes through this table.
double ProjectiveMatrix::*const kElements[9] = {
    &ProjectiveMatrix::m11, &ProjectiveMatrix::m12, &ProjectiveMatrix::m13,
    &ProjectiveMatrix::m21, &ProjectiveMatrix::m22, &ProjectiveMatrix::m23,
    &ProjectiveMatrix::dx,  &ProjectiveMatrix::dy,  &ProjectiveMatrix::m33,
};
} // namespace

double ProjectiveMatrix::at(int row, int column) const { return this->*kElements[row * 3 + column]; }

double& ProjectiveMatrix::at(int row, int column) { return this->*kElements[row * 3 + column]; }

bool ProjectiveMatrix::IsProjective() const
{
    return std::fabs(m13) > kAffineTolerance || std::fabs(m23) > kAffineTolerance ||
           std::fabs(m33 - 1.0) > kAffineTolerance;
}

void ProjectiveMatrix::Map(double x, double y, double& outX, double& outY) const
{
    double px = m11 * x + m21 * y + dx;
    double py = m12 * x + m22 * y + dy;
    if (IsProjective()) {
        const double w = m13 * x + m23 * y + m33;
        px /= w;
        py /= w;
    }
    outX = px;
    outY = py;
}

void ProjectiveMatrix::UnitScales(double& sx, double& sy) const
{
    double x0, y0, x1, y1, x2, y2;
    Map(0, 0, x0, y0);
    Map(1, 0, x1, y1);
    Map(0, 1, x2, y2);
    sx = std::hypot(x1 - x0, y1 - y0);
    sy = std::hypot(x2 - x0, y2 - y0);
}

ProjectiveMatrix ProjectiveMatrix::Multiply(const ProjectiveMatrix& a, const ProjectiveMatrix& b)
{
    ProjectiveMatrix r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k)
                s += a.at(i, k) * b.at(k, j);
            r.at(i, j) = s;
        }
    }
    return r;
}

void ProjectiveMatrix::PreMultiply(const ProjectiveMatrix& other) { *this = Multiply(other, *this); }

void ProjectiveMatrix::Rotation(double degrees)
{
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    PreMultiply(ProjectiveMatrix(c, s, 0, -s, c, 0, 0, 0, 1));
}

double ProjectiveMatrix::Determinant() const
{
    return m11 * (m22 * m33 - m23 * dy) - m12 * (m21 * m33 - m23 * dx) + m13 * (m21 * dy - m22 * dx);
}

bool ProjectiveMatrix::Invert()
{
    const double det = Determinant();
    if (det == 0.0 || !std::isfinite(det))
        return false;
    const double inv = 1.0 / det;
    ProjectiveMatrix r;
    r.m11 = (m22 * m33 - m23 * dy) * inv;
    r.m12 = (m13 * dy - m12 * m33) * inv;
    r.m13 = (m12 * m23 - m13 * m22) * inv;
    r.m21 = (m23 * dx - m21 * m33) * inv;
    r.m22 = (m11 * m33 - m13 * dx) * inv;
    r.m23 = (m13 * m21 - m11 * m23) * inv;
    r.dx = (m21 * dy - m22 * dx) * inv;
    r.dy = (m12 * dx - m11 * dy) * inv;
    r.m33 = (m11 * m22 - m12 * m21) * inv;
    *this = r;
    return true;
}

} // namespace Zorpa
