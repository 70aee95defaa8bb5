// The 3 x 3 point transform of the view, the effects and the resampling code.
//
// Row-vector convention: a point (x, y) is the row (x, y, 1) times the
// matrix, so
//   x' = m11 x + m21 y + dx,  y' = m12 x + m22 y + dy,  w = m13 x + m23 y + m33.
// The third column (m13, m23, m33) is (0, 0, 1) for an affine transform; only
// a matrix whose third column differs from that by more than 1e-6 divides by
// w, so an affine matrix whose m33 drifted a little is still applied exactly.
#pragma once

namespace Zorpa {

struct ProjectiveMatrix
{
    // Row by row: m00 m01 m02 / m10 m11 m12 / m20 m21 m22 in the other
    // common naming.
    double m11 = 1, m12 = 0, m13 = 0;
    double m21 = 0, m22 = 1, m23 = 0;
    double dx = 0, dy = 0, m33 = 1;

    ProjectiveMatrix() = default;
    ProjectiveMatrix(double a11, double a12, double a13, double a21, double a22, double a23, double adx, double ady,
                     double a33)
        : m11(a11), m12(a12), m13(a13), m21(a21), m22(a22), m23(a23), dx(adx), dy(ady), m33(a33)
    {}

    static ProjectiveMatrix Identity() { return ProjectiveMatrix(); }
    static ProjectiveMatrix Translation(double tx, double ty) { return ProjectiveMatrix(1, 0, 0, 0, 1, 0, tx, ty, 1); }
    static ProjectiveMatrix Scaling(double sx, double sy) { return ProjectiveMatrix(sx, 0, 0, 0, sy, 0, 0, 0, 1); }

    // Element (row, column), both 0 to 2.
    double at(int row, int column) const;
    double& at(int row, int column);

    // True when the third column differs from (0, 0, 1) by more than 1e-6
    // (the tolerance held in single precision) in any element.
    bool IsProjective() const;

    // The mapped point; divided by w only when the matrix is projective.
    // There is no test for w = 0 (the result is then infinite or NaN).
    void Map(double x, double y, double& outX, double& outY) const;

    // Lengths of the images of the unit steps from the origin along x and y.
    void UnitScales(double& sx, double& sy) const;

    // this := other x this: `other` is applied to a point first.
    void PreMultiply(const ProjectiveMatrix& other);
    // The product a x b (a applied first).
    static ProjectiveMatrix Multiply(const ProjectiveMatrix& a, const ProjectiveMatrix& b);

    // Pre-multiplies the rotation whose rows are (cos, sin) and (-sin, cos).
    void Rotation(double degrees);

    double Determinant() const;
    // Replaces the matrix by its inverse (adjugate over determinant). A
    // singular matrix (determinant 0 or not finite) is left unchanged and
    // gives false, instead of filling the matrix with infinities.
    bool Invert();

    bool operator==(const ProjectiveMatrix& o) const
    {
        return m11 == o.m11 && m12 == o.m12 && m13 == o.m13 && m21 == o.m21 && m22 == o.m22 && m23 == o.m23 &&
               dx == o.dx && dy == o.dy && m33 == o.m33;
    }
    bool operator!=(const ProjectiveMatrix& o) const { return !(*this == o); }
};

} // namespace Zorpa
