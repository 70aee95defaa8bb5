// A region of an image: a list of pairwise disjoint half-open rectangles with
// a cached bounding rectangle.
//
// Channel copies and fills, the pixel-operation drivers, the pyramid's pending
// updates and the compositing graph describe areas with it. Insertion keeps
// the rectangles disjoint and merges neighbours that share a whole edge, so
// tile-aligned regions stay short. The rectangles keep their insertion order
// except where an operation says otherwise; callers walk them in order.
//
// Not thread-safe for writers; the const queries never touch the cache, so
// several threads may read one list at once.
#pragma once

#include "datastorage/Rect.h"

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {

class RectList
{
public:
    using Rect = Detail::RectT<int>;
    using Point = Detail::PointT<int>;

    RectList() = default;
    // One rectangle with bounds = r; an empty r gives an empty list.
    explicit RectList(const Rect& r);

    RectList(const RectList&) = default;
    RectList(RectList&&) noexcept = default;
    RectList& operator=(const RectList&) = default;
    RectList& operator=(RectList&&) noexcept = default;
    void Swap(RectList& other) noexcept;

    // Adds the part of r not yet covered. false when r is empty or already
    // wholly covered.
    bool Add(const Rect& r);
    // Adds every rectangle of other. false when other is empty or is this
    // list, or nothing grew; into an empty list other is copied as it is.
    bool Unite(const RectList& other);
    // The list becomes r alone (empty r: the empty list).
    void SetRect(const Rect& r);

    // Bounding rectangle, {0, 0, 0, 0} for an empty list. The non-const form
    // refreshes the cache; the const form computes without storing.
    Rect BoundingRect();
    Rect BoundingRect() const;

    // Sum of the rectangles' areas, in 64 bits.
    int64_t Area() const;
    // true when some rectangle shares at least one pixel with r.
    bool Intersects(const Rect& r) const;

    // Clips the region to c; an empty c empties the list.
    void Intersect(const Rect& c);
    // Keeps the area that lies in both lists.
    void IntersectList(const RectList& other);
    // Removes r's area; partly covered rectangles are split into up to four
    // pieces (the first in place, the rest appended). true when changed.
    bool SubtractRect(const Rect& r);
    // Removes other's area (the same list: empties it). true when changed.
    bool Subtract(const RectList& other);

    // Moves the region's left, top, right and bottom edges: positive dx1/dy1
    // and negative dx2/dy2 shrink, the opposite signs grow. A single
    // rectangle is moved as it is and stays in the list even when it becomes
    // empty.
    void Adjust(int dx1, int dy1, int dx2, int dy2);
    // Snaps every rectangle outward to multiples of step (a power of two);
    // with clip the snapped rectangles are clipped to the former bounds.
    void AlignToGrid(int step, bool clip);
    void Translate(int dx, int dy);
    void Translate(Point d) { Translate(d.x, d.y); }

    // Reading.
    const std::vector<Rect>& Rects() const { return m_rects; }
    int Count() const { return static_cast<int>(m_rects.size()); }
    bool IsEmpty() const { return m_rects.empty(); }
    const Rect& operator[](int i) const { return m_rects[static_cast<size_t>(i)]; }
    std::vector<Rect>::const_iterator begin() const { return m_rects.begin(); }
    std::vector<Rect>::const_iterator end() const { return m_rects.end(); }
    bool BoundsStale() const { return m_boundsStale; }

    // Drops every rectangle; bounds {0, 0, 0, 0}, flag clear.
    void Clear();

private:
    void Remove(size_t i);
    Rect ComputeBounds() const;

    std::vector<Rect> m_rects;
    Rect m_bounds;
    bool m_boundsStale = false;
};

inline void swap(RectList& a, RectList& b) noexcept { a.Swap(b); }

} // namespace Zorpa::DataStorage
