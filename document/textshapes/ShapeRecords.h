// The fill, stroke and gradient-geometry records of shapes and text-on-path
// layers. The layers' holders keep them by value; the fill and stroke tabs
// of the layer panels edit a working copy in place and compare it with the
// layer's through the equality below.
#pragma once

#include "datastorage/ColorExchange.h"
#include "document/analysis/GradientData.h"
#include "document/analysis/GradientFill.h"

#include <cstdint>
#include <vector>

namespace Zorpa::Document {

// Geometry and opacity of a gradient fill, copied, cached and compared as
// one block.
struct GradientParams
{
    int32_t type = 0;      // 0 linear, 1 radial, 2 angle, 3 reflected, 4 diamond
    int32_t opacity = 100; // fill opacity in percent (solid and gradient fills)
    bool reverse = false;
    bool dither = true;
    double offsetX = 0; // centre shift, fraction of the reference width
    double offsetY = 0;
    double angle = 0; // degrees
    double scale = 1.0;

    // offsetX and offsetY within 1e-6, the rest exactly.
    bool operator==(const GradientParams& o) const;
    bool operator!=(const GradientParams& o) const { return !(*this == o); }
    // The renderer's settings for this geometry.
    GradientFillParams ToFillParams() const;
};

// Stops within 1e-6 of each other's positions with equal flags, opacities
// and colours (alpha included), and the same smoothness.
bool GradientsEqual(const GradientData& a, const GradientData& b);

struct ShapeFill
{
    enum Mode : int32_t { kNone = 0, kSolid = 1, kGradient = 2 };

    ShapeFill();

    int32_t mode = kSolid;
    DataStorage::ColorExchange color; // opaque black RGB
    GradientData gradient;
    GradientParams gradientParams;
    bool alignWithLayer = true; // the gradient spans the coverage (else the document)

    // Every field counts, whatever the mode.
    bool operator==(const ShapeFill& o) const;
    bool operator!=(const ShapeFill& o) const { return !(*this == o); }
};

struct ShapeStroke
{
    ShapeStroke();

    int32_t mode = 0;          // 0 none, 1 stroke in colour (2 is drawn like 1)
    int32_t penStyle = 1;      // Qt pen style: 1 solid ... 5 dash-dot-dot, 6 custom dashes
    std::vector<float> dashes; // custom pattern in pen widths; style 6 only
    int32_t capStyle = 0;      // 0x00 flat, 0x10 square, 0x20 round
    int32_t joinStyle = 0;     // 0x00 miter, 0x40 bevel, 0x80 round
    int32_t width = 1;         // pixels
    DataStorage::ColorExchange color;
    int32_t opacity = 100;

    // Differ when any field differs (the dashes exactly, whatever the style).
    bool Differs(const ShapeStroke& o) const;
    bool operator==(const ShapeStroke& o) const { return !Differs(o); }
    bool operator!=(const ShapeStroke& o) const { return Differs(o); }

    // How far the stroke can reach outside the path's bounds: 0 without a
    // stroke; half the width for bevel and round joins, the width times the
    // miter limit 2 for miter joins; never below 1 when there is a stroke.
    float Outset() const;
};

// Opaque black as the records' default colour: RGB, no profile.
DataStorage::ColorExchange OpaqueBlack();

} // namespace Zorpa::Document
