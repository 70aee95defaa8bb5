// Path data of PSD files: the 26-byte path records of the path resources
// (working path 1025, saved paths 2000 to 2998) and of the vector-mask blocks
// ("vmsk", "vsms"), read into subpaths and turned into vector paths.
#pragma once

#include <QPointF>

#include <cstdint>
#include <vector>

namespace Zorpa::Document::FileFormat {

// One knot: the control point before it, the anchor and the control point
// after it; coordinates as stored (fractions of the image width and height)
// until SubpathToVPath scales them to pixels.
struct PsdKnot
{
    QPointF before, anchor, after;
};

struct PsdSubpath
{
    std::vector<PsdKnot> knots;
    // The combine operation of the length record (0 to 3).
    uint16_t operation = 0;
    // The last fill-rule record's value before the subpath (0 to 3).
    uint16_t fillRule = 0;
    bool closed = false;
};

// The subpaths of size bytes of path records at data (whole records only;
// knots before the first length record are dropped).
std::vector<PsdSubpath> ParsePathRecords(const uint8_t* data, int64_t size);

} // namespace Zorpa::Document::FileFormat
