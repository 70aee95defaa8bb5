// Region algebra on lists of disjoint rectangles.
//
// Invariant kept by every operation except Adjust on a single rectangle: the
// rectangles are non-empty and pairwise disjoint. Add keeps it by cutting the
// new rectangle around each one it overlaps (the cut pieces go through Add
// again) and merges rectangles that share a whole edge, since their union is
// then again a rectangle. Bounds are cached; operations that move or split
// rectangles only mark the cache stale.
#include "datastorage/RectList.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Zorpa::DataStorage {

namespace {

using Rect = RectList::Rect;

// Saturating int arithmetic: moving an edge beyond the int range pins it
// instead of wrapping around to the other side.
int SatAdd(int a, int b)
{
    const int64_t v = int64_t(a) + int64_t(b);
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Rect Overlap(const Rect& a, const Rect& b)
{
    return Rect(std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2));
}

Rect Bounding(const Rect& a, const Rect& b)
{
    return Rect(std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2));
}

bool ShareWholeEdge(const Rect& a, const Rect& b)
{
    if (a.y1 == b.y1 && a.y2 == b.y2 && (a.x1 == b.x2 || a.x2 == b.x1))
        return true;
    return a.x1 == b.x1 && a.x2 == b.x2 && (a.y1 == b.y2 || a.y2 == b.y1);
}

// floor(v / step) * step and ceil(v / step) * step for step > 0, pinned to
// the int range.
int AlignDown(int v, int step)
{
    int64_t q = int64_t(v) / step;
    if (int64_t(v) % step < 0)
        --q;
    return static_cast<int>(std::max<int64_t>(q * step, std::numeric_limits<int>::min()));
}
int AlignUp(int v, int step)
{
    int64_t q = int64_t(v) / step;
    if (int64_t(v) % step > 0)
        ++q;
    return static_cast<int>(std::min<int64_t>(q * step, std::numeric_limits<int>::max()));
}

} // namespace

RectList::RectList(const Rect& r) { SetRect(r); }

void RectList::Swap(RectList& other) noexcept
{
    m_rects.swap(other.m_rects);
    std::swap(m_bounds, other.m_bounds);
    std::swap(m_boundsStale, other.m_boundsStale);
}

void RectList::Clear()
{
    m_rects.clear();
    m_bounds = Rect();
    m_boundsStale = false;
}

void RectList::Remove(size_t i) { m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(i)); }

bool RectList::Add(const Rect& in)
{
    if (in.IsEmpty())
        return false;
    if (m_rects.empty()) {
        m_rects.push_back(in);
        m_bounds = in;
        m_boundsStale = false;
        return true;
    }
    m_boundsStale = true;
    // Pieces cut around an item are each added as if by a call of their own,
    // in order, depth first; an explicit stack (pushed in reverse) keeps that
    // order without recursion, so long fragmented lists cannot exhaust the
    // stack of a worker thread. It is only filled when a cut happens.
    std::vector<Rect> pending;
    bool added = false;
    Rect r = in;
    for (;;) {
        bool placed = true;
        size_t i = 0;
        while (i < m_rects.size()) {
            const Rect item = m_rects[i];
            const Rect ov = Overlap(r, item);
            if (!ov.IsEmpty()) {
                const Rect both = Bounding(r, item);
                if (both == item) {
                    placed = false; // already covered: this piece adds nothing
                    break;
                }
                if (both == r) {
                    Remove(i); // swallowed: the scan goes on at the same index
                    continue;
                }
                // Cut r around the item, parts in the order top, left, right,
                // bottom; r itself is not added.
                const Rect parts[4] = {Rect(r.x1, r.y1, r.x2, ov.y1), Rect(r.x1, ov.y1, ov.x1, ov.y2),
                                       Rect(ov.x2, ov.y1, r.x2, ov.y2), Rect(r.x1, ov.y2, r.x2, r.y2)};
                for (int k = 3; k >= 0; --k) {
                    if (!parts[k].IsEmpty())
                        pending.push_back(parts[k]);
                }
                placed = false;
                break;
            }
            if (ShareWholeEdge(r, item)) {
                r = Bounding(r, item);
                Remove(i);
                i = 0; // the grown rectangle may now meet earlier items
                continue;
            }
            ++i;
        }
        if (placed) {
            m_rects.push_back(r);
            added = true;
        }
        if (pending.empty())
            return added;
        r = pending.back();
        pending.pop_back();
    }
}

bool RectList::Unite(const RectList& other)
{
    if (other.m_rects.empty() || &other == this)
        return false;
    if (m_rects.empty()) {
        *this = other;
        return true;
    }
    bool grew = false;
    for (const Rect& r : other.m_rects)
        grew = Add(r) || grew;
    return grew;
}

void RectList::SetRect(const Rect& r)
{
    m_rects.clear();
    if (r.IsEmpty()) {
        m_bounds = Rect();
    } else {
        m_rects.push_back(r);
        m_bounds = r;
    }
    m_boundsStale = false;
}

RectList::Rect RectList::ComputeBounds() const
{
    if (m_rects.empty())
        return Rect();
    Rect b = m_rects.front();
    for (size_t i = 1; i < m_rects.size(); ++i)
        b.Unite(m_rects[i]);
    return b;
}

RectList::Rect RectList::BoundingRect()
{
    if (m_boundsStale) {
        m_bounds = ComputeBounds();
        m_boundsStale = false;
    }
    return m_bounds;
}

RectList::Rect RectList::BoundingRect() const { return m_boundsStale ? ComputeBounds() : m_bounds; }

int64_t RectList::Area() const
{
    if (m_rects.empty())
        return 0;
    int64_t sum = 0;
    for (const Rect& r : m_rects)
        sum += r.Area(); // 0 for an empty one
    return sum;
}

bool RectList::Intersects(const Rect& r) const
{
    if (m_rects.empty() || r.IsEmpty())
        return false;
    if (!r.Intersects(BoundingRect()))
        return false;
    for (const Rect& item : m_rects) {
        if (item.Intersects(r))
            return true;
    }
    return false;
}

void RectList::Intersect(const Rect& c)
{
    if (m_rects.empty())
        return;
    if (c.IsEmpty()) {
        Clear();
        return;
    }
    RectList out;
    for (const Rect& r : m_rects) {
        const Rect clipped = Overlap(r, c);
        if (!clipped.IsEmpty())
            out.Add(clipped); // merges pieces that now share an edge
    }
    Swap(out);
}

void RectList::IntersectList(const RectList& other)
{
    if (m_rects.empty())
        return;
    if (other.m_rects.empty()) {
        Clear();
        return;
    }
    if (other.m_rects.size() == 1) {
        Intersect(other.m_rects.front());
        return;
    }
    if (m_rects.size() == 1) {
        const Rect r = m_rects.front();
        *this = other;
        Intersect(r);
        return;
    }
    RectList result;
    for (const Rect& o : other.m_rects) {
        RectList part = *this;
        part.Intersect(o);
        if (result.IsEmpty()) {
            result = std::move(part);
        } else {
            for (const Rect& r : part.m_rects)
                result.Add(r);
        }
    }
    Swap(result);
}

bool RectList::SubtractRect(const Rect& p)
{
    if (m_rects.empty() || p.IsEmpty())
        return false;
    bool changed = false;
    // Backwards, so that pieces appended at the end are not visited again and
    // removals do not disturb the indices still to come.
    for (size_t k = m_rects.size(); k-- > 0;) {
        const Rect r = m_rects[k];
        const Rect ov = Overlap(r, p);
        if (ov.IsEmpty())
            continue;
        changed = true;
        if (ov == r) {
            Remove(k);
            continue;
        }
        const Rect parts[4] = {Rect(r.x1, r.y1, r.x2, ov.y1), Rect(r.x1, ov.y1, ov.x1, ov.y2),
                               Rect(ov.x2, ov.y1, r.x2, ov.y2), Rect(r.x1, ov.y2, r.x2, r.y2)};
        bool first = true;
        for (const Rect& part : parts) {
            if (part.IsEmpty())
                continue;
            if (first) {
                m_rects[k] = part;
                first = false;
            } else {
                m_rects.push_back(part);
            }
        }
    }
    if (changed)
        m_boundsStale = true;
    return changed;
}

bool RectList::Subtract(const RectList& other)
{
    if (m_rects.empty() || other.m_rects.empty())
        return false;
    if (&other == this) {
        Clear();
        return true;
    }
    bool changed = false;
    for (const Rect& r : other.m_rects)
        changed = SubtractRect(r) || changed;
    return changed;
}

void RectList::Adjust(int dx1, int dy1, int dx2, int dy2)
{
    if (m_rects.empty())
        return;
    if (m_rects.size() == 1) {
        Rect& r = m_rects.front();
        r = Rect(SatAdd(r.x1, dx1), SatAdd(r.y1, dy1), SatAdd(r.x2, dx2), SatAdd(r.y2, dy2));
        m_bounds = r;
        m_boundsStale = false;
        return;
    }
    if (dx1 > 0 || dy1 > 0 || dx2 < 0 || dy2 < 0) {
        const Rect b = BoundingRect();
        Intersect(Rect(SatAdd(b.x1, dx1), SatAdd(b.y1, dy1), SatAdd(b.x2, dx2), SatAdd(b.y2, dy2)));
        dx1 = std::min(dx1, 0);
        dy1 = std::min(dy1, 0);
        dx2 = std::max(dx2, 0);
        dy2 = std::max(dy2, 0);
    }
    if (m_rects.empty() || !(dx1 < 0 || dy1 < 0 || dx2 > 0 || dy2 > 0))
        return;
    RectList out;
    for (const Rect& r : m_rects) {
        const Rect moved(SatAdd(r.x1, dx1), SatAdd(r.y1, dy1), SatAdd(r.x2, dx2), SatAdd(r.y2, dy2));
        if (!moved.IsEmpty())
            out.Add(moved); // grown neighbours overlap: Add cuts and merges
    }
    m_rects.swap(out.m_rects);
    m_bounds = out.m_bounds;
    m_boundsStale = true;
}

void RectList::AlignToGrid(int step, bool clip)
{
    if (m_rects.empty())
        return;
    // The tile grid is the only caller's step; anything below 1 means no grid.
    if (step < 1)
        step = 1;
    const Rect b = BoundingRect();
    std::vector<Rect> old;
    old.swap(m_rects);
    Clear();
    for (const Rect& r : old) {
        Rect a(AlignDown(r.x1, step), AlignDown(r.y1, step), AlignUp(r.x2, step), AlignUp(r.y2, step));
        if (clip) {
            if (a.IsEmpty())
                continue;
            a = Overlap(a, b);
        }
        if (!a.IsEmpty())
            Add(a);
    }
}

void RectList::Translate(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (Rect& r : m_rects)
        r = Rect(SatAdd(r.x1, dx), SatAdd(r.y1, dy), SatAdd(r.x2, dx), SatAdd(r.y2, dy));
    if (!m_boundsStale)
        m_bounds =
            Rect(SatAdd(m_bounds.x1, dx), SatAdd(m_bounds.y1, dy), SatAdd(m_bounds.x2, dx), SatAdd(m_bounds.y2, dy));
}

} // namespace Zorpa::DataStorage
