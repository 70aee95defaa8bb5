// Geometry of the image view: points, sizes and half-open rectangles of the
// view code, and the 3 x 3 transform that places overlays over the image.
//
// DAffineTransform holds m00 m01 m02 / m10 m11 m12 / m20 m21 m22 row by row;
// points are row vectors, (x', y', w') = (x, y, 1) x M. So m20, m21 are the
// translation and m02, m12, m22 the projective column. "Affine" is tested on
// every mapping (no cached type flag): |m02|, |m12| and |m22 - 1| all within
// 1e-6 taken in single precision.
//
// Two places differ from a naive reading of the matrix algebra:
//  - Invert and Inverted report a singular matrix (determinant 0 or not
//    finite) instead of filling the matrix with infinities; the transform is
//    then left unchanged.
//  - Map gives no point where a projective transform sends the point to
//    infinity (w == 0) or yields a non-finite result.
#pragma once

#include "core/MathHelpers.h"
#include "datastorage/Rect.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace Zorpa {

using DPoint = Detail::PointT<double>;
using IPoint = Detail::PointT<int>;
using IRect = Detail::RectT<int>;
using DRect = Detail::RectT<double>;

struct ISize
{
    int w = 0;
    int h = 0;
    constexpr ISize() = default;
    constexpr ISize(int width, int height) : w(width), h(height) {}
    constexpr bool IsEmpty() const { return w <= 0 || h <= 0; }
    constexpr bool operator==(const ISize& o) const { return w == o.w && h == o.h; }
    constexpr bool operator!=(const ISize& o) const { return !(*this == o); }
};

// 1e-6 as a float, widened: the tolerance of the view code's comparisons.
constexpr double kViewEps = double(1e-6f);

class DAffineTransform
{
public:
    double m00 = 1, m01 = 0, m02 = 0;
    double m10 = 0, m11 = 1, m12 = 0;
    double m20 = 0, m21 = 0, m22 = 1;

    constexpr DAffineTransform() = default;
    constexpr DAffineTransform(double a, double b, double c, double d, double e, double f, double g, double h, double i)
        : m00(a), m01(b), m02(c), m10(d), m11(e), m12(f), m20(g), m21(h), m22(i)
    {}
    static DAffineTransform Translation(double dx, double dy) { return {1, 0, 0, 0, 1, 0, dx, dy, 1}; }
    static DAffineTransform Scaling(double sx, double sy) { return {sx, 0, 0, 0, sy, 0, 0, 0, 1}; }

    bool IsAffine() const;
    bool IsIdentity() const;

    // False (and out untouched) when the point has no finite image.
    bool Map(const DPoint& in, DPoint& out) const;
    std::optional<DPoint> Map(const DPoint& in) const;
    // Bounding box of the four mapped corners; the input is not tested for
    // emptiness. False (out untouched) when a corner has no finite image.
    bool MapRect(const DRect& in, DRect& out) const;
    bool MapRect(const IRect& in, DRect& out) const;

    // this = inverse; false (unchanged) for a singular transform.
    bool Invert();
    // The inverse, or nothing for a singular transform.
    std::optional<DAffineTransform> Inverted() const;
    double Determinant() const;

    // this = other x this: a point is mapped by other first.
    void Prepend(const DAffineTransform& other);
    // this = this x other: a point is mapped by other last.
    void Append(const DAffineTransform& other);
    // Prepends a rotation by degrees; positive turns (1, 0) towards (0, 1),
    // clockwise on screen where y points down.
    void Rotate(double degrees);
    // Distance between the images of (0, 0) and (1, 0); 0 when either has none.
    double ScaleX() const;

    bool operator==(const DAffineTransform& o) const;
    bool operator!=(const DAffineTransform& o) const { return !(*this == o); }
};

// Smallest and largest x and y of four points.
DRect BoundingRectOfQuad(const DPoint& a, const DPoint& b, const DPoint& c, const DPoint& d);
// The rectangle with the two corners as given; where the two coordinates of
// an axis are equal the far edge moves to the next representable double, so
// the rectangle holds the point.
DRect RectFromPoints(const DPoint& topLeft, const DPoint& bottomRight);
// other.x2 > x1, x2 > other.x1, likewise in y (no emptiness test).
bool RectsOverlap(const DRect& a, const DRect& b);
// Distance of p from the segment a-b (to the nearer end beyond either end).
double DistanceToSegment(const DPoint& a, const DPoint& b, const DPoint& p);
// The view rounds pixels with RoundHalfAwayClamped (core/MathHelpers.h).
// Each coordinate rounded half away from zero.
IRect RoundRect(const DRect& r);

// A guide line as stored by documents and files: "x:y:angle", each number
// in the 'g' form with 6 significant digits.
QString GuideLineToText(double x, double y, float angle);

// Colour model of a channel mask's bits 1 to 12: 1 gray (bit 1 alone), 2 RGB
// (bits 2-4), 3 CMYK (bits 5-8), 4 Lab (bits 9-11), 5 indexed (bit 12 alone),
// 0 anything else. Bits outside 1..12 (alpha, masks) are not looked at.
int ColorModelOfChannelMask(unsigned mask);

} // namespace Zorpa

Q_DECLARE_METATYPE(Zorpa::DPoint)
Q_DECLARE_METATYPE(Zorpa::ISize)
Q_DECLARE_METATYPE(Zorpa::IRect)
Q_DECLARE_METATYPE(Zorpa::DRect)
Q_DECLARE_METATYPE(Zorpa::DAffineTransform)
