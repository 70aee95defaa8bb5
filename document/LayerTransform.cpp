// Matrices of layer and selection transforms.
#include "document/LayerTransform.h"

#include "document/DocumentData.h"

#include <cmath>

namespace Zorpa::Document {

namespace {
// A float literal widened to double, so it is not exactly 1e-6.
constexpr double kEps = static_cast<double>(1e-6f);
} // namespace

XFormUtils::Transform XFormUtils::Transform::FromRect(double x, double y, double w, double h)
{
    Transform t;
    TransformSetRect(t, x, y, w, h);
    return t;
}

XFormUtils::TransformParams XFormUtils::ParamsOf(const Transform& t) { return static_cast<const TransformParams&>(t); }

// Writes only the parameter block: the rectangle, translation and matrices keep their old values
// until TransformSetRect or TransformUpdate runs.
void XFormUtils::SetParams(Transform& t, const TransformParams& p) { static_cast<TransformParams&>(t) = p; }

XFormUtils::Transform& XFormUtils::TransformReset(Transform& t)
{
    t = Transform();
    return t;
}

namespace {

// The factors of a placement without its final translation, in the order
// they act on an item point: pivot to the origin, scale, shear,
// perspective, rotation.
ProjectiveMatrix PlacementFactors(const XFormUtils::Transform& t)
{
    // PreMultiply puts its factor on the left, where row vectors meet it first, so the code starts
    // with the last factor, the rotation, and ends with the pivot.
    ProjectiveMatrix m;
    if (std::fabs(double(t.angle)) > kEps)
        m.Rotation(t.angle);
    // The third column gives w = 1 + perspectiveX * x + perspectiveY * y, with x and y already
    // scaled and sheared around the pivot.
    if (std::fabs(t.perspectiveX) > kEps || std::fabs(t.perspectiveY) > kEps)
        m.PreMultiply(ProjectiveMatrix(1, 0, t.perspectiveX, 0, 1, t.perspectiveY, 0, 0, 1));
    // With shearX 0.5 and shearY 0 the point (0, 10) goes to (5, 10).
    if (std::fabs(t.shearX) > kEps || std::fabs(t.shearY) > kEps)
        m.PreMultiply(ProjectiveMatrix(1, t.shearY, 0, t.shearX, 1, 0, 0, 0, 1));
    if (std::fabs(t.scaleX - 1) > kEps || std::fabs(t.scaleY - 1) > kEps)
        m.PreMultiply(ProjectiveMatrix::Scaling(t.scaleX, t.scaleY));
    if (t.pivotX != 0 || t.pivotY != 0)
        m.PreMultiply(ProjectiveMatrix::Translation(-t.pivotX, -t.pivotY));
    return m;
}

} // namespace

void XFormUtils::TransformUpdate(Transform& t)
{
    ProjectiveMatrix m;
    if (t.translateX != 0 || t.translateY != 0)
        m = ProjectiveMatrix::Translation(t.translateX, t.translateY);
    // The translation is already in m, so the other factors act before it.
    m.PreMultiply(PlacementFactors(t));
    t.matrix = m;
    t.inverse = m;
    if (!t.inverse.Invert())
        t.inverse = ProjectiveMatrix();
}

QPointF XFormUtils::PlacementOffset(const Transform& t)
{
    // Written as negated comparisons so that a NaN size also counts as no size.
    if (!(t.width > 0) || !(t.height > 0))
        return QPointF(0, 0);
    if (IsNeutral(t))
        return QPointF(t.pivotX, t.pivotY);
    // For a 100 by 50 item with scale 2 the pivot (50, 25) goes to the origin and the rectangle
    // becomes (-100, -50) to (100, 50), so the offset is (100, 50).
    const RectD r = MapRect(PlacementFactors(t), RectD(0, 0, t.width, t.height));
    return QPointF(-r.x1, -r.y1);
}

void XFormUtils::TransformSetRect(Transform& t, double x, double y, double w, double h)
{
    t.originX = x, t.originY = y;
    t.width = w, t.height = h;
    t.pivotX = w / 2, t.pivotY = h / 2;
    // PlacementOffset reads the size and pivot, so both must be set before this call.
    const QPointF off = PlacementOffset(t);
    t.translateX = x + off.x();
    t.translateY = y + off.y();
    TransformUpdate(t);
}

void XFormUtils::TransformSetIntRect(Transform& t, int x, int y, int w, int h) { TransformSetRect(t, x, y, w, h); }

bool XFormUtils::IsNeutral(const TransformParams& p)
{
    // Uses the same threshold as PlacementFactors: when this holds, no factor but the pivot shift
    // is applied there.
    return std::fabs(double(p.angle)) <= kEps && std::fabs(p.scaleX - 1) <= kEps && std::fabs(p.scaleY - 1) <= kEps &&
           std::fabs(p.shearX) <= kEps && std::fabs(p.shearY) <= kEps && std::fabs(p.perspectiveX) <= kEps &&
           std::fabs(p.perspectiveY) <= kEps;
}

XFormUtils::TransformParams XFormUtils::TransformDelta(const TransformParams& from, const TransformParams& to)
{
    TransformParams d;
    d.angle = to.angle - from.angle;
    // A collapsed (zero) or non-finite reference scale has no ratio: the
    // target's own scale stands in, so the delta stays finite.
    auto ratio = [](double t, double f) {
        const double r = t / f;
        // From scale 2 to 3 gives 1.5; from 0 to 3 gives 3.
        return (f != 0.0 && std::isfinite(r)) ? r : t;
    };
    d.scaleX = ratio(to.scaleX, from.scaleX);
    d.scaleY = ratio(to.scaleY, from.scaleY);
    d.shearX = to.shearX - from.shearX;
    d.shearY = to.shearY - from.shearY;
    d.perspectiveX = to.perspectiveX - from.perspectiveX;
    d.perspectiveY = to.perspectiveY - from.perspectiveY;
    return d;
}

XFormUtils::TransformParams TransformedParams(const XFormUtils::TransformParams& current,
                                              const XFormUtils::Transform& transform, const ProjectiveMatrix& forward,
                                              double pivotX, double pivotY, bool direct)
{
    if (direct)
        return XFormUtils::ParamsOf(transform);
    auto near = [](double a, double b) { return std::fabs(a - b) <= kEps; };
    if (near(transform.scaleX, 1) && near(transform.scaleY, 1) && near(transform.shearX, 0) &&
        near(transform.shearY, 0) && near(transform.perspectiveX, 0) && near(transform.perspectiveY, 0)) {
        // The angle is added as it is, without wrapping, so 350 and 20 degrees give 370.
        XFormUtils::TransformParams p = current;
        p.angle = current.angle + transform.angle;
        return p;
    }
    XFormUtils::TransformParams p;
    TransformParts parts;
    // The shift acts first, so the origin of the combined matrix stands for the object's pivot and
    // the split parameters describe the change around that point.
    const ProjectiveMatrix pivoted = ProjectiveMatrix::Multiply(ProjectiveMatrix::Translation(pivotX, pivotY), forward);
    if (DocumentData::DecomposeTransform(pivoted, parts)) {
        p.angle = float(parts.angle);
        p.scaleX = parts.sx, p.scaleY = parts.sy;
        p.shearX = parts.k1, p.shearY = parts.k2;
        p.perspectiveX = parts.px, p.perspectiveY = parts.py;
    }
    return p;
}

bool DirectTransformRequested(BlendPool& pool)
{
    const int32_t* flag = pool.GetBuffer<int32_t>(QStringLiteral("DirectXForm"), 1, false);
    return flag && flag[0] != 0;
}

ProjectiveMatrix TransformForwardMatrix(const XFormUtils::Transform& placement, const XFormUtils::Transform& transform)
{
    const ProjectiveMatrix toOrigin = ProjectiveMatrix::Translation(-transform.originX, -transform.originY);
    // With a neutral placement at (10, 20) and a transform set over (10, 20, 100, 50) with scale
    // 2, pixel (100, 50) lands at (110, 70), moves to (100, 50) relative to the origin and ends at
    // (210, 120).
    return ProjectiveMatrix::Multiply(ProjectiveMatrix::Multiply(placement.matrix, toOrigin), transform.matrix);
}

bool TransformKernelMatrix(const ProjectiveMatrix& forward, const TransformDestination& dest, ProjectiveMatrix& out)
{
    ProjectiveMatrix inverse = forward;
    // Snapping comes before the inversion so that the kernel is the inverse of the snapped matrix;
    // the caller's forward matrix stays unsnapped.
    SnapTranslation(inverse);
    if (!inverse.Invert())
        return false;
    // Takes a pixel of the new data to the document: the one at dest.offset lands on the corner
    // (x1, y1) of dest.pixels. With x1 = 100 and an offset of 36, column 36 becomes 100 and column
    // 0 becomes 64.
    const ProjectiveMatrix shift =
        ProjectiveMatrix::Translation(dest.pixels.x1 - dest.offset.x(), dest.pixels.y1 - dest.offset.y());
    out = ProjectiveMatrix::Multiply(shift, inverse);
    return true;
}

} // namespace Zorpa::Document
