// Mask outline tracing, contour linking and simplification.
//
// Tracing works on run lists: each image row becomes the list
//     [0, s1, e1, ..., sn, en, A.x2 + 1]
// whose pairs (1, 2), (3, 4)... are the inside runs [s, e) and whose pairs
// (0, 1), (2, 3)... the outside gaps around them. The top edges of a run are
// its overlaps with the gaps of the row above, the bottom edges those with
// the gaps of the row below. Vertical edges are collected in a column table:
// the first horizontal edge that ends on a column line opens it (remembering
// its y), the next one on that line closes it into a segment.
//
// Only one band of tile rows is kept (64 rows, plus the row above and the
// row two above it, plus an all-outside row below the last band: 67 lists);
// the lists are reused from band to band by swapping. The scan area is R
// grown by one pixel, so that the edges on R's border are real edges of the
// mask and not of the cut.
#include "datastorage/MaskOutline.h"

#include "datastorage/DsLog.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Zorpa::DataStorage {

namespace {

using Rect = Detail::RectT<int>;
constexpr int kTile = DataChannel::kTileSize;
constexpr int kShift = DataChannel::kTileShift;
constexpr int kRowLists = kTile + 3;

class Tracer
{
public:
    Tracer(const DataChannel& mask, const Rect& R, uint8_t threshold, std::vector<OutlineSegment>& out)
        : m_mask(mask), m_R(R), m_threshold(threshold), m_out(out)
    {}

    void Run()
    {
        m_A = Rect(std::max(m_R.x1 - 1, 0), std::max(m_R.y1 - 1, 0), std::min(m_R.x2 + 1, m_mask.width()),
                   std::min(m_R.y2 + 1, m_mask.height()));
        m_columns.assign(size_t(m_A.Width()) + 1, -1);
        const size_t reserve = size_t(std::max(3, m_A.Width() / 3));
        for (std::vector<int>& l : m_lists) {
            l.reserve(reserve);
            l.assign(1, 0);
        }
        std::fill(std::begin(m_inside), std::end(m_inside), false);
        m_lists[0].push_back(m_A.x2 + 1); // all outside above the first row
        int D = 1;

        const int firstTileRow = m_A.y1 >> kShift, lastTileRow = (m_A.y2 - 1) >> kShift;
        for (int ty = firstTileRow; ty <= lastTileRow; ++ty) {
            const int ry0 = std::max(ty << kShift, m_A.y1), ry1 = std::min((ty + 1) << kShift, m_A.y2);
            ScanBand(ty, ry0, ry1, D);
            const int rows = ry1 - ry0;
            for (int i = D; i < D + rows; ++i)
                CloseList(i);
            int K = D + rows;
            const bool last = ty == lastTileRow;
            if (last) {
                m_lists[size_t(K)].push_back(m_A.x2 + 1); // all outside below the last row
                ++K;
            }
            for (int i = 1; i <= K - 2; ++i)
                EmitRow(i, ry0 - D + i);
            if (!last) {
                std::swap(m_lists[0], m_lists[size_t(K - 2)]);
                std::swap(m_lists[1], m_lists[size_t(K - 1)]);
                for (int i = 2; i <= K - 1; ++i)
                    m_lists[size_t(i)].resize(1);
                D = 2;
            }
        }
    }

private:
    // Appends the transitions of the band's rows, tile by tile.
    void ScanBand(int ty, int ry0, int ry1, int D)
    {
        const int firstTileCol = m_A.x1 >> kShift, lastTileCol = (m_A.x2 - 1) >> kShift;
        for (int tx = firstTileCol; tx <= lastTileCol; ++tx) {
            const int cx0 = std::max(tx << kShift, m_A.x1), cx1 = std::min((tx + 1) << kShift, m_A.x2);
            const DataChannel::TileReadOnly cur(&m_mask, ty * m_mask.tilesX() + tx);
            if (!cur.isOpen())
                continue;
            if (cur.tile()->checkUniform() != ChannelTile::VerdictPlain) {
                uint8_t value = 0;
                cur.value(&value);
                const bool inside = value > m_threshold;
                for (int r = ry0; r < ry1; ++r)
                    Transition(D + r - ry0, inside, cx0);
                continue;
            }
            for (int r = ry0; r < ry1; ++r) {
                const uint8_t* row = cur.element(0, r & (kTile - 1));
                const int list = D + r - ry0;
                bool state = m_inside[list];
                for (int x = cx0; x < cx1; ++x) {
                    const bool inside = row[x & (kTile - 1)] > m_threshold;
                    if (inside != state) {
                        state = inside;
                        m_lists[size_t(list)].push_back(x);
                    }
                }
                m_inside[list] = state;
            }
        }
    }

    void Transition(int list, bool inside, int x)
    {
        if (m_inside[list] != inside) {
            m_inside[list] = inside;
            m_lists[size_t(list)].push_back(x);
        }
    }

    void CloseList(int i)
    {
        std::vector<int>& l = m_lists[size_t(i)];
        if (m_inside[i]) {
            l.push_back(m_A.x2);
            m_inside[i] = false;
        }
        l.push_back(m_A.x2 + 1);
    }

    void EmitRow(int i, int y)
    {
        const std::vector<int>& l = m_lists[size_t(i)];
        for (size_t k = 1; k + 1 < l.size(); k += 2) {
            const int a = l[k], b = l[k + 1];
            EmitRun(a, b, y, m_lists[size_t(i - 1)], 1);
            EmitRun(a, b, y + 1, m_lists[size_t(i + 1)], 0);
        }
    }

    // The edges of run [a, b) on line y against the gaps of neighbour list n.
    void EmitRun(int a, int b, int y, const std::vector<int>& n, int f)
    {
        for (size_t k = 0; k + 1 < n.size(); k += 2) {
            const int g0 = n[k], g1 = n[k + 1];
            if (g0 >= b)
                break; // gaps are in order
            const int s = std::max(a, g0), e = std::min(b, g1);
            if (s >= e)
                continue;
            Corner(s, y, f);
            Corner(e, y, f ^ 1);
            AddHorizontal(s, e, y, (f ^ 1) | kOutlineHorizontal);
        }
    }

    // A horizontal edge ends on column line x at y: open a vertical edge
    // there, or close the one that is open into a segment.
    void Corner(int x, int y, int flags)
    {
        int& open = m_columns[size_t(x - m_A.x1)];
        if (open == -1) {
            open = y;
            return;
        }
        AddVertical(x, open, y, flags);
        open = -1;
    }

    // Segments are kept only within R taken as a closed rectangle.
    void AddVertical(int x, int y0, int y1, int flags)
    {
        if (x < m_R.x1 || x > m_R.x2)
            return;
        y0 = std::max(y0, m_R.y1);
        y1 = std::min(y1, m_R.y2);
        if (y1 > y0)
            m_out.push_back({x, y0, x, y1, flags});
    }

    void AddHorizontal(int x0, int x1, int y, int flags)
    {
        if (y < m_R.y1 || y > m_R.y2)
            return;
        x0 = std::max(x0, m_R.x1);
        x1 = std::min(x1, m_R.x2);
        if (x1 > x0)
            m_out.push_back({x0, y, x1, y, flags});
    }

    const DataChannel& m_mask;
    const Rect m_R;
    Rect m_A;
    const uint8_t m_threshold;
    std::vector<OutlineSegment>& m_out;
    std::vector<int> m_lists[kRowLists];
    bool m_inside[kRowLists];
    std::vector<int> m_columns;
};

} // namespace

void traceMaskOutline(const DataChannel& mask, Detail::RectT<int> rect, uint8_t threshold,
                      std::vector<OutlineSegment>& segments)
{
    segments.clear();
    if (rect.IsEmpty())
        return;
    if (mask.type() != kChannelU8) {
        qCWarning(lcDs(), "traceMaskOutline: mask of channel type %d is not 8-bit", mask.type());
        return;
    }
    const Rect R(std::max(rect.x1, 0), std::max(rect.y1, 0), std::min(rect.x2, mask.width()),
                 std::min(rect.y2, mask.height()));
    if (R.IsEmpty())
        return;
    if (segments.capacity() < 1024)
        segments.reserve(1024);
    Tracer(mask, R, threshold, segments).Run();
}

// ---- linking ----------------------------------------------------------------

namespace {

struct EndPoint
{
    int32_t x;
    int32_t y;
    uint32_t segment;

    bool operator<(const EndPoint& o) const
    {
        if (y != o.y)
            return y < o.y;
        if (x != o.x)
            return x < o.x;
        return segment < o.segment;
    }
};

} // namespace

int linkOutline(std::vector<OutlineSegment>& segments, std::vector<OutlinePoint>& contours)
{
    contours.clear();
    if (segments.empty())
        return 0;
    contours.reserve(std::max<size_t>(3, segments.size() / 2));

    std::vector<EndPoint> ends;
    ends.reserve(segments.size() * 2);
    for (size_t i = 0; i < segments.size(); ++i) {
        OutlineSegment& s = segments[i];
        ends.push_back({s.x0, s.y0, uint32_t(i)});
        ends.push_back({s.x1, s.y1, uint32_t(i)});
        s.flags &= ~kOutlineVisited;
    }
    std::sort(ends.begin(), ends.end());

    auto pointFlags = [](const OutlineSegment& s) { return s.flags & ~kOutlineVisited; };

    int count = 0;
    for (size_t j = 0; j < segments.size(); ++j) {
        if (segments[j].flags & kOutlineVisited)
            continue;
        OutlineSegment& first = segments[j];
        first.flags |= kOutlineVisited;
        const size_t header = contours.size();
        contours.push_back({kOutlineHeaderX, kOutlineHeaderX, kOutlineHeaderFlags});
        ++count;
        contours.push_back({first.x0, first.y0, pointFlags(first)});
        int32_t cx = first.x1, cy = first.y1;
        int32_t lastFlags = pointFlags(first);

        for (;;) {
            const EndPoint key{cx, cy, 0};
            auto it = std::lower_bound(ends.begin(), ends.end(), key);
            OutlineSegment* next = nullptr;
            for (; it != ends.end() && it->x == cx && it->y == cy; ++it) {
                OutlineSegment& s = segments[it->segment];
                if (!(s.flags & kOutlineVisited)) {
                    next = &s;
                    break;
                }
            }
            if (!next) {
                contours.push_back({cx, cy, lastFlags});
                break;
            }
            next->flags |= kOutlineVisited;
            lastFlags = pointFlags(*next);
            contours.push_back({cx, cy, lastFlags});
            if (next->x0 == cx && next->y0 == cy) {
                cx = next->x1;
                cy = next->y1;
            } else {
                cx = next->x0;
                cy = next->y0;
            }
        }

        // Shift onto pixel positions: a bottom edge lies one row below its
        // pixels and a right edge one column right of them; each such segment
        // moves both of its end points (its own point and the next).
        const size_t end = contours.size() - 1; // the closing point is not moved by itself
        for (size_t k = header + 1; k < end; ++k) {
            const int32_t f = contours[k].flags;
            if (!(f & kOutlineInsideBefore))
                continue;
            if (f & kOutlineHorizontal) {
                contours[k].y -= 1;
                contours[k + 1].y -= 1;
            } else {
                contours[k].x -= 1;
                contours[k + 1].x -= 1;
            }
        }
        contours[header].y = int32_t(contours.size());
    }
    return count;
}

// ---- simplification ------------------------------------------------------------

namespace {

// Whether every point strictly between first and last lies within about one
// pixel of the chord (or, for a closed piece, within one pixel of its start).
bool IsStraight(const std::vector<OutlinePoint>& p, int first, int last)
{
    const OutlinePoint& B = p[size_t(first)];
    const OutlinePoint& A = p[size_t(last)];
    const int64_t dx = int64_t(A.x) - B.x, dy = int64_t(A.y) - B.y;
    if (dx == 0 && dy == 0) {
        for (int k = first + 1; k < last; ++k) {
            const int64_t qx = int64_t(p[size_t(k)].x) - B.x, qy = int64_t(p[size_t(k)].y) - B.y;
            if (qx * qx + qy * qy > 1)
                return false;
        }
        return true;
    }
    // Chord length rounded half up; the cross product is distance x length.
    const int64_t L = int64_t(std::floor(std::sqrt(double(dx * dx + dy * dy)) + 0.5));
    for (int k = first + 1; k < last; ++k) {
        const OutlinePoint& q = p[size_t(k)];
        const int64_t cross = dx * (int64_t(B.y) - q.y) - dy * (int64_t(B.x) - q.x);
        if ((cross < 0 ? -cross : cross) > L)
            return false;
    }
    return true;
}

// Appends the points at which [first, last] is cut, never point last.
void SimplifyRange(const std::vector<OutlinePoint>& p, int first, int last, std::vector<OutlinePoint>& out)
{
    while (last - first >= 2) {
        if (IsStraight(p, first, last))
            break;
        const int mid = (first + last) / 2;
        SimplifyRange(p, first, mid, out);
        first = mid;
    }
    out.push_back(p[size_t(first)]);
}

bool IsHeader(const OutlinePoint& p) { return p.x == kOutlineHeaderX && p.flags == kOutlineHeaderFlags; }

} // namespace

int simplifyOutline(const std::vector<OutlinePoint>& contours, int count, std::vector<OutlinePoint>& out)
{
    const int size = int(contours.size());
    if (count <= 0) {
        count = 0;
        for (int h = 0; h < size && IsHeader(contours[size_t(h)]);) {
            const int n = contours[size_t(h)].y;
            if (n <= h || n > size)
                break;
            ++count;
            h = n;
        }
    }
    out.reserve(out.size() + size_t(2 * size) / 3);

    int used = 0;
    int h = 0;
    for (; used < count; ++used) {
        // A header must point forward, within the list; anything else ends
        // the walk rather than reading outside it.
        if (h >= size || !IsHeader(contours[size_t(h)]))
            break;
        const int n = contours[size_t(h)].y;
        if (n <= h || n > size)
            break;
        const size_t newHeader = out.size();
        out.push_back({kOutlineHeaderX, kOutlineHeaderX, kOutlineHeaderFlags});
        if (n - h >= 2) {
            SimplifyRange(contours, h + 1, n - 1, out);
            if (n - 1 > h + 1)
                out.push_back(contours[size_t(n - 1)]);
        }
        out[newHeader].y = int32_t(out.size());
        h = n;
    }
    return used;
}

} // namespace Zorpa::DataStorage
