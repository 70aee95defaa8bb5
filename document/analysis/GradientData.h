// The description of a colour gradient: points along an axis from 0 to 1,
// each a colour point, an opacity point or both, plus one smoothness value.
// Shapes layers, the gradient map, the gradient editors and library and the
// gradient fill all hold it by value.
//
// Points are kept in ascending position (equal positions keep their order);
// there are always at least two, the first at 0 and the last at 1. An inner
// point whose colour (or opacity) is not enabled takes a derived value from
// the nearest enabled points around it; UpdatePoints refreshes those after
// every change. The end points are never rewritten.
#pragma once

#include "datastorage/ColorExchange.h"

#include <cstdint>
#include <functional>
#include <vector>

class QDataStream;

namespace Zorpa {
class SettingsGroupRO;
}

namespace Zorpa::Document {

using DataStorage::ColorExchange;

// The colour at ratio t between a (t = 0) and b (t = 1), mixed in a's model
// and profile (b is converted first when it differs).
ColorExchange MixColors(const ColorExchange& a, const ColorExchange& b, float t);
// (3 - 2x) x x in single precision.
float SmoothStep(float x);

class GradientData
{
public:
    struct Point
    {
        Point();
        float position = 0.0f;
        bool colorEnabled = true;
        bool opacityEnabled = true;
        int32_t opacity = 100; // percent
        ColorExchange color;   // RGB black, alpha 1, no profile by default
    };

    // Black at 0, white at 1, smoothness 100.
    GradientData();

    // Appends p and sorts it into place; returns its final index.
    int AddPoint(const Point& p);
    // A new point at x with colour and opacity interpolated linearly between
    // its neighbours; returns its index, or -1 when x lies below the first
    // point or at or beyond the last (no neighbour on that side).
    int InsertPoint(float x);
    // Removes an inner point; the end points and indices outside the list
    // are ignored.
    void RemovePoint(int index);
    // Moves the point at index to its place by position (strict comparisons:
    // equal positions do not pass each other), refreshes the derived points
    // and returns the new index.
    int SortPoint(int index);
    void UpdatePoints();
    bool AllColorEnabled() const;
    bool AllOpacityEnabled() const;

    // Settings sub-group "GradientData": "Smooth", "Points" and one group
    // "Point_<i>" per point ("Position", "ColorEnabled", "OpacityEnabled",
    // "Opacity", "Color").
    void Save(SettingsGroupRO& group) const;
    // Reads what Save wrote. "Smooth" defaults to 100; fewer than two stored
    // points leave the points as they are. No sorting, no derivation.
    void Load(const SettingsGroupRO& group);

    // The native document record, in the stream's byte order: uint32
    // smooth, uint32 count, then per point float position, one byte each for
    // the two flags, uint32 opacity and the colour record, which the document
    // format writes and reads through the given functions.
    using ColorWriter = std::function<void(QDataStream&, const ColorExchange&)>;
    using ColorReader = std::function<ColorExchange(QDataStream&)>;
    void WriteRecord(QDataStream& out, const ColorWriter& writeColor) const;
    // Starts from the default gradient, takes the stored smoothness, and the
    // stored points when there are at least two. A record cut short (the
    // stream fails) keeps the default points; false then.
    bool ReadRecord(QDataStream& in, const ColorReader& readColor);

    std::vector<Point> points;
    int32_t smooth = 100;
};

} // namespace Zorpa::Document
