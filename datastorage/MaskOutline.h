// Outlines of 8-bit masks for the view's selection and mask overlays.
//
// traceMaskOutline finds the boundary between the pixels above a threshold
// (inside) and the rest as axis-parallel segments on the pixel-corner grid;
// linkOutline joins them into closed contours of points; simplifyOutline
// thins contours for drawing at small zoom factors.
//
// Grid: the horizontal line y lies between pixel rows y - 1 and y, the
// vertical line x between pixel columns x - 1 and x.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/Rect.h"

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {

// Segment flags.
constexpr int32_t kOutlineInsideBefore =
    1; // horizontal: inside above (bottom edge); vertical: inside left (right edge)
constexpr int32_t kOutlineHorizontal = 2;
constexpr int32_t kOutlineVisited = 0x40000000; // set by linkOutline on the segments it used

// Contour lists: each contour is a header point followed by its points. The
// header is {kOutlineHeaderX, index of the next header (the list's size after
// the last contour), kOutlineHeaderFlags}.
constexpr int32_t kOutlineHeaderX = -777;
constexpr int32_t kOutlineHeaderFlags = int32_t(0x80000000u);

// A horizontal segment runs (x0, y) to (x1, y) with x0 < x1; a vertical one
// (x, y0) to (x, y1) with y0 < y1.
struct OutlineSegment
{
    int32_t x0;
    int32_t y0;
    int32_t x1;
    int32_t y1;
    int32_t flags;

    bool operator==(const OutlineSegment& o) const
    {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1 && flags == o.flags;
    }
};

// A point carries the flags of the segment that starts at it (the last point
// of a contour those of the contour's last segment).
struct OutlinePoint
{
    int32_t x;
    int32_t y;
    int32_t flags;

    bool operator==(const OutlinePoint& o) const { return x == o.x && y == o.y && flags == o.flags; }
};

// Clears segments, then appends the outline of the pixels of mask whose value
// is above threshold, within rect taken as a closed rectangle (its border
// lines included). rect is clipped to the channel; an empty rect, or a mask
// that is not 8-bit, gives no segments. Order: band by band of tile rows,
// then row by row; per inside run its top edges, then its bottom edges, each
// vertical edge when its lower end is reached.
void traceMaskOutline(const DataChannel& mask, Detail::RectT<int> rect, uint8_t threshold,
                      std::vector<OutlineSegment>& segments);

// Clears contours, links the segments into closed contours (the walk takes,
// at each corner, the lowest-numbered unvisited segment) and shifts the
// points onto pixel positions. Returns the number of contours (0 for no
// segments). Marks the used segments with kOutlineVisited.
int linkOutline(std::vector<OutlineSegment>& segments, std::vector<OutlinePoint>& contours);

// Appends a simplified copy of count contours of the list to out (count <= 0:
// every contour, found by following the headers from index 0); points within
// about one pixel of a chord are dropped, cutting at middle indices. Returns
// the number of contours copied. A malformed list ends the walk.
int simplifyOutline(const std::vector<OutlinePoint>& contours, int count, std::vector<OutlinePoint>& out);

} // namespace Zorpa::DataStorage
