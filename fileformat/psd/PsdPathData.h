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

// Subpaths come in path components: a component's first length record
// gives its combine operation (0 exclude, 1 combine, 2 subtract, 3
// intersect) and its fill rule (1 even-odd, 2 non-zero); the records of the
// component's further subpaths give the operation 0xFFFF ("part of the
// component above") and take its operation and rule.
struct PsdSubpath
{
    std::vector<PsdKnot> knots;
    // The component's combine operation (0 to 3).
    uint16_t operation = 0;
    // Non-zero: the component is filled by the non-zero winding rule (a
    // length record's rule 2, or, for a record that names none, a fill-rule
    // record's non-zero value before it); even-odd otherwise.
    uint16_t fillRule = 0;
    // A further subpath of the component of the subpath before it.
    bool continuesComponent = false;
    bool closed = false;
};

// The subpaths of size bytes of path records at data (whole records only;
// knots before the first length record are dropped).
std::vector<PsdSubpath> ParsePathRecords(const uint8_t* data, int64_t size);

} // namespace Zorpa::Document::FileFormat
