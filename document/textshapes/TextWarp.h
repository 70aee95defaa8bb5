// The warp of a text layer: fifteen styles that bend the text's layout
// rectangle, each with a signed bend and a horizontal and a vertical
// distortion, in horizontal or vertical orientation.
//
// WarpPoint maps one point: the style's own mapping first, then a
// vertical-distortion layer and a horizontal-distortion layer around it
// (each skipped while its distortion is 0). WarpPath maps a painter path,
// subdividing its lines and curves until, at three samples per piece, the
// mapped piece lies within half a pixel of the exact image. UnwarpPoint
// finds the source of a point by halving a search box.
//
// Everything here is geometry on floats; nothing keeps state. A rectangle
// without area, a style outside 1..15 and a bend of 0 (with no distortion)
// map every point to itself, so nothing here divides by zero.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <vector>

namespace Zorpa::Document {

enum class WarpStyle : int32_t {
    None = 0,
    Arc = 1,
    ArcLower = 2,
    ArcUpper = 3,
    Arch = 4,
    Bulge = 5,
    ShellLower = 6,
    ShellUpper = 7,
    Flag = 8,
    Wave = 9,
    Fish = 10,
    Rise = 11,
    Fisheye = 12,
    Inflate = 13,
    Squeeze = 14,
    Twist = 15,
};

constexpr int kWarpStyleCount = 16;

// The file keyword of a style ("warpNone" ... "warpTwist"); an empty string
// outside 0..15.
const char* WarpStyleKeyword(int style);
// The style of a keyword; 0 for an unknown one.
int WarpStyleFromKeyword(const char* keyword);

struct TextWarp
{
    int32_t style = 0;
    int32_t orientation = 0; // 0 horizontal, 1 vertical
    int32_t bend = 50;       // percent
    int32_t horizontalDistortion = 0;
    int32_t verticalDistortion = 0;

    // A style of 1..15 with any non-zero amount.
    bool IsActive() const
    {
        return style > 0 && style < kWarpStyleCount &&
               (bend != 0 || horizontalDistortion != 0 || verticalDistortion != 0);
    }
    bool operator==(const TextWarp& o) const
    {
        return style == o.style && orientation == o.orientation && bend == o.bend &&
               horizontalDistortion == o.horizontalDistortion && verticalDistortion == o.verticalDistortion;
    }
    bool operator!=(const TextWarp& o) const { return !(*this == o); }
};

// The image of one point under the warp over the rectangle (left, top,
// right, bottom). Amounts outside -100..100 percent are clamped first.
QPointF WarpPoint(const QPointF& point, const TextWarp& warp, const QRectF& rect);

// Replaces the path by its warped copy (nothing for an inactive style).
void WarpPath(QPainterPath& path, const TextWarp& warp, const QRectF& rect);

// The source of a point, or exactly (-1, -1) when the point lies outside the
// warped rectangle; the point itself for style 0 or a style outside 1..15.
QPointF UnwarpPoint(const QPointF& point, const TextWarp& warp, const QRectF& rect);

// Pieces of the subdivision, for tests: the vertices a line from p0 to p1
// is cut into (p0 first, p1 last) under the warp.
std::vector<QPointF> WarpSubdivideLine(const QPointF& p0, const QPointF& p1, const TextWarp& warp, const QRectF& rect);

} // namespace Zorpa::Document
