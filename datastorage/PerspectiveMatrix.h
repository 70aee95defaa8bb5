// The 3 x 3 point transform of the resampling code, the source rectangle a
// destination rectangle needs under it, and a table of named progress stages.
//
// PerspectiveMatrix uses the row-vector convention of the view's matrix:
//   x' = x m11 + y m21 + m31,  y' = x m12 + y m22 + m32,  w = x m13 + y m23 + m33
// and the mapped point is divided by w only when the matrix is projective
// (so an affine matrix whose m33 drifted a little is still applied exactly).
#pragma once

#include "core/ProjectiveMatrix.h"
#include "datastorage/Rect.h"

#include <map>
#include <string>

namespace Zorpa::DataStorage {

struct PerspectiveMatrix
{
    double m11 = 1, m12 = 0, m13 = 0;
    double m21 = 0, m22 = 1, m23 = 0;
    double m31 = 0, m32 = 0, m33 = 1;

    PerspectiveMatrix() = default;
    PerspectiveMatrix(double a11, double a12, double a13, double a21, double a22, double a23, double a31, double a32,
                      double a33)
        : m11(a11), m12(a12), m13(a13), m21(a21), m22(a22), m23(a23), m31(a31), m32(a32), m33(a33)
    {}

    // x' = sx x + tx, y' = sy y + ty.
    static PerspectiveMatrix ScaleTranslate(double sx, double sy, double tx, double ty)
    {
        return PerspectiveMatrix(sx, 0, 0, 0, sy, 0, tx, ty, 1);
    }

    // True when |m13| > 1e-6 or |m23| > 1e-6 or |m33 - 1| > 1e-6.
    static bool IsProjective(const PerspectiveMatrix& m);
    bool IsProjective() const { return IsProjective(*this); }

    // Lengths of the images of the unit vectors along x and y at the origin.
    // A degenerate matrix gives 0 or non-finite values.
    static void AxisScales(const PerspectiveMatrix& m, double& sx, double& sy);

    // The mapped point (divided by w when projective; no test for w = 0).
    void Map(double x, double y, double& ox, double& oy) const;
    Detail::PointD Map(double x, double y) const
    {
        Detail::PointD p;
        Map(x, y, p.x, p.y);
        return p;
    }

    // The same coefficients as the view's matrix type.
    ProjectiveMatrix ToProjective() const { return ProjectiveMatrix(m11, m12, m13, m21, m22, m23, m31, m32, m33); }
    static PerspectiveMatrix FromProjective(const ProjectiveMatrix& p)
    {
        return PerspectiveMatrix(p.m11, p.m12, p.m13, p.m21, p.m22, p.m23, p.dx, p.dy, p.m33);
    }

    // Replaces the matrix by its inverse; a singular matrix is left unchanged
    // and gives false.
    bool Invert();
    double Determinant() const { return ToProjective().Determinant(); }

    // a applied first, then b.
    static PerspectiveMatrix Multiply(const PerspectiveMatrix& a, const PerspectiveMatrix& b)
    {
        return FromProjective(ProjectiveMatrix::Multiply(a.ToProjective(), b.ToProjective()));
    }
};

// The source rectangle that destination rectangle dst needs when P maps
// destination to source (F = P's inverse). A projective P that folds the
// rectangle into a non-convex quadrilateral is bounded through the overlap of
// dst with the source bounds mapped by F instead. The box is returned as
// (floor(x1), floor(y1), ceil(x2), ceil(y2)).
Detail::RectT<int> transformSourceRect(const Detail::RectT<int>& dst, const Detail::RectT<int>& srcBounds,
                                       const PerspectiveMatrix& P, const PerspectiveMatrix& F);

// Named stages of a long operation with non-negative weights; Share(name) is
// the stage's weight over the total (a total of 0 counts as 1), 0 when absent.
class StageWeights
{
public:
    void Add(const std::string& name, double weight);
    double Share(const std::string& name) const;
    double Total() const { return total_; }

private:
    std::map<std::string, double> weights_;
    double total_ = 0;
};

} // namespace Zorpa::DataStorage
