/*
 * Compares and copies the values that describe a vector layer's paint, and works out how far its
 * stroke spreads. The gradient comparisons decide whether the renderer may reuse its cached
 * gradient plane, so a setting left out of them would leave an outdated gradient on screen. The
 * stroke's reach feeds the placement and size of the layer plane.
 */
#include "document/textshapes/ShapeRecords.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

namespace {

// 1e-6 held in single precision, widened.
constexpr double kEpsilon = double(1e-6f);

bool Near(double a, double b) { return std::abs(a - b) <= kEpsilon; }

} // namespace

DataStorage::ColorExchange OpaqueBlack()
{
    DataStorage::ColorExchange c(2);
    c.values[3] = 1.0f;
    return c;
}

bool GradientParams::operator==(const GradientParams& o) const
{
    // Angles are compared as plain numbers, so 0 and 360 degrees count as different and cause a
    // redraw.
    return type == o.type && opacity == o.opacity && reverse == o.reverse && dither == o.dither &&
           Near(offsetX, o.offsetX) && Near(offsetY, o.offsetY) && angle == o.angle && scale == o.scale;
}

GradientFillParams GradientParams::ToFillParams() const
{
    GradientFillParams p;
    p.kind = type;
    // The percentage is passed on unscaled: 100 stays 100.
    p.panelA = opacity;
    p.reverse = reverse;
    p.dither = dither;
    p.offsetX = offsetX;
    p.offsetY = offsetY;
    p.angle = angle;
    p.scale = scale;
    return p;
}

bool GradientsEqual(const GradientData& a, const GradientData& b)
{
    // Equal counts must be established first, because the loop indexes both lists by the size of
    // a's.
    if (a.points.size() != b.points.size() || a.smooth != b.smooth)
        return false;
    for (size_t i = 0; i < a.points.size(); ++i) {
        const GradientData::Point &p = a.points[i], &q = b.points[i];
        if (std::abs(p.position - q.position) > 1e-6f || p.colorEnabled != q.colorEnabled ||
            p.opacityEnabled != q.opacityEnabled || p.opacity != q.opacity || !p.color.IsEqual(q.color, false))
            return false;
    }
    return true;
}

ShapeFill::ShapeFill() : color(OpaqueBlack()) {}

bool ShapeFill::operator==(const ShapeFill& o) const
{
    return mode == o.mode && color.IsEqual(o.color, false) && GradientsEqual(gradient, o.gradient) &&
           gradientParams == o.gradientParams && alignWithLayer == o.alignWithLayer;
}

ShapeStroke::ShapeStroke() : color(OpaqueBlack()) {}

bool ShapeStroke::Differs(const ShapeStroke& o) const
{
    return mode != o.mode || penStyle != o.penStyle || dashes != o.dashes || capStyle != o.capStyle ||
           joinStyle != o.joinStyle || width != o.width || !color.IsEqual(o.color, false) || opacity != o.opacity;
}

float ShapeStroke::Outset() const
{
    if (mode == 0 || width <= 0)
        return 0.0f;
    // A new pen's miter limit is 2 (in pen widths).
    const float outset = joinStyle == 0 ? float(width) * 2.0f : float(width) * 0.5f;
    // A width of 10 gives 20 with miter joins and 5 with round ones; a width of 1 with round joins
    // gives 0.5, raised to 1.
    return std::max(outset, 1.0f);
}

} // namespace Zorpa::Document
