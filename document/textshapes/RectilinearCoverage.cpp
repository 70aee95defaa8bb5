// Coverage of outlines along the rows and columns (RectilinearCoverage.h):
// the signed area each column edge leaves to its right, row by row, swept
// from left to right; rows that no edge's end crosses cover alike, so they
// are swept once. The alpha of two paints is merged run by run.
#include "document/textshapes/RectilinearCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Zorpa::Document {

namespace {

// x * a / 255 as the painter rounds it.
inline uint32_t MulByte(uint32_t x, uint32_t a)
{
    const uint32_t t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

// n bytes at to set to value: mostly a few, which a loop sets sooner
// than a call.
inline void Fill(uint8_t* to, uint8_t value, size_t n)
{
    if (n >= 32) {
        std::memset(to, value, n);
        return;
    }
    for (size_t i = 0; i < n; ++i)
        to[i] = value;
}
// The w bytes at from into count rows from to on, stride apart: a narrow
// row (a stroke down the rows) in a move or two.
template <size_t kW>
void CopyRowsOf(uint8_t* to, size_t stride, const uint8_t* from, int count)
{
    for (int i = 0; i < count; ++i)
        std::memcpy(to + size_t(i) * stride, from, kW);
}
void CopyRows(uint8_t* to, size_t stride, const uint8_t* from, size_t w, int count)
{
    switch (w) {
    case 0: return;
    case 1: return CopyRowsOf<1>(to, stride, from, count);
    case 2: return CopyRowsOf<2>(to, stride, from, count);
    case 3: return CopyRowsOf<3>(to, stride, from, count);
    case 4: return CopyRowsOf<4>(to, stride, from, count);
    case 5: return CopyRowsOf<5>(to, stride, from, count);
    case 6: return CopyRowsOf<6>(to, stride, from, count);
    case 7: return CopyRowsOf<7>(to, stride, from, count);
    case 8: return CopyRowsOf<8>(to, stride, from, count);
    default:
        for (int i = 0; i < count; ++i)
            std::memcpy(to + size_t(i) * stride, from, w);
    }
}

// A line this close to a row or a column (in pixels, over its length) runs
// along it: the strokes of rectangles end their sides a rounding error
// apart.
constexpr double kAlong = 1e-9;

} // namespace

bool RectilinearCoverage::Set(const QPainterPath& path, const QTransform& m, int w, int h)
{
    m_edges.clear();
    m_w = std::max(0, w);
    m_h = std::max(0, h);
    m_evenOdd = path.fillRule() == Qt::OddEvenFill;
    if (m.type() > QTransform::TxScale)
        return false;
    const double sx = m.m11(), sy = m.m22(), tx = m.dx(), ty = m.dy();
    bool ok = true;
    const auto line = [&](double x1, double y1, double x2, double y2) {
        const double dx = x2 - x1, dy = y2 - y1;
        const double along = kAlong * std::max(1.0, std::max(std::abs(dx), std::abs(dy)));
        if (std::abs(dy) <= along)
            return; // along a row: it adds no area
        if (std::abs(dx) > along) {
            ok = false;
            return;
        }
        if (m_edges.size() >= kMaxEdges) {
            ok = false;
            return;
        }
        m_edges.push_back(Edge{(x1 + x2) / 2, std::min(y1, y2), std::max(y1, y2), dy > 0 ? 1 : -1});
    };
    const int n = path.elementCount();
    double startX = 0, startY = 0, lastX = 0, lastY = 0;
    bool open = false;
    for (int i = 0; i < n && ok; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const double x = sx * e.x + tx, y = sy * e.y + ty;
        if (!std::isfinite(x) || !std::isfinite(y))
            return m_edges.clear(), false;
        if (e.isMoveTo()) {
            if (open)
                line(lastX, lastY, startX, startY);
            startX = lastX = x;
            startY = lastY = y;
            open = true;
        } else if (e.isLineTo()) {
            line(lastX, lastY, x, y);
            lastX = x;
            lastY = y;
        } else {
            ok = false; // a curve
        }
    }
    if (ok && open)
        line(lastX, lastY, startX, startY);
    if (!ok) {
        m_edges.clear();
        return false;
    }
    // The rows where some edge begins or ends inside a row.
    m_events.clear();
    for (const Edge& e : m_edges) {
        m_events.push_back(e.y1);
        m_events.push_back(e.y2);
    }
    std::sort(m_events.begin(), m_events.end());
    m_events.erase(std::unique(m_events.begin(), m_events.end()), m_events.end());
    return true;
}

void RectilinearCoverage::RowRuns(int y)
{
    m_runs.clear();
    m_row.clear();
    const double top = y, bottom = y + 1.0;
    for (const Edge& e : m_edges) {
        const double h = std::min(e.y2, bottom) - std::max(e.y1, top);
        if (h > 0 && e.x < m_w)
            m_row.emplace_back(std::max(0.0, e.x), e.dir * h);
    }
    std::sort(m_row.begin(), m_row.end());
    const auto coverageOf = [&](double v) {
        double a = std::abs(v);
        if (m_evenOdd) {
            a = std::fmod(a, 2.0);
            if (a > 1)
                a = 2 - a;
        }
        // (A whole pixel is 255; the sums of exact halves stay exact.)
        return uint8_t(std::min(255.0, std::floor(std::min(a, 1.0) * 256 + 1e-7)));
    };
    const auto add = [&](int x1, int x2, uint8_t c) {
        if (x1 >= x2 || c == 0)
            return;
        if (!m_runs.empty() && m_runs.back().x2 == x1 && m_runs.back().value == c)
            m_runs.back().x2 = x2;
        else
            m_runs.push_back(Run{x1, x2, c});
    };
    double sum = 0; // the full height of the edges left of the pixel
    int next = 0;   // the first pixel not yet given
    for (size_t i = 0; i < m_row.size();) {
        const int px = std::min(m_w - 1, int(std::floor(m_row[i].first)));
        add(next, px, coverageOf(sum));
        double pixel = sum, whole = 0;
        for (; i < m_row.size() && int(std::floor(m_row[i].first)) <= px; ++i) {
            pixel += m_row[i].second * (px + 1 - m_row[i].first);
            whole += m_row[i].second;
        }
        add(px, px + 1, coverageOf(pixel));
        sum += whole;
        next = px + 1;
    }
    add(next, m_w, coverageOf(sum));
}

void RectilinearCoverage::Runs(std::vector<Run>& all, std::vector<RowRange>& rows)
{
    all.clear();
    rows.assign(size_t(m_h), RowRange(0, 0));
    if (m_edges.empty())
        return;
    double minY = m_edges[0].y1, maxY = m_edges[0].y2;
    for (const Edge& e : m_edges) {
        minY = std::min(minY, e.y1);
        maxY = std::max(maxY, e.y2);
    }
    // (Clamped before they become whole numbers: the ends may lie far out.)
    const int y1 = int(std::clamp(std::floor(minY), 0.0, double(m_h)));
    const int y2 = int(std::clamp(std::ceil(maxY), 0.0, double(m_h)));
    // Rows with no edge's end inside them, between the same two ends,
    // cover alike: their runs are made once.
    size_t next = 0; // the first end past the row's top
    size_t made = size_t(-1);
    RowRange range(0, 0);
    for (int y = y1; y < y2; ++y) {
        while (next < m_events.size() && m_events[next] <= y)
            ++next;
        const bool clean = next == m_events.size() || m_events[next] >= y + 1;
        if (!clean || made != next) {
            RowRuns(y);
            range.first = uint32_t(all.size());
            all.insert(all.end(), m_runs.begin(), m_runs.end());
            range.second = uint32_t(all.size());
            made = clean ? next : size_t(-1);
        }
        rows[size_t(y)] = range;
    }
}

bool RectilinearAlpha::Set(const QPainterPath* under, uint8_t underAlpha, const QPainterPath* over, uint8_t overAlpha,
                           const QTransform& m, int w, int h)
{
    Clear();
    m_h = std::max(0, h);
    // Each paint's coverage runs; a paint of no alpha leaves the bytes as
    // they are.
    const auto runsOf = [&](const QPainterPath* path, uint8_t alpha, std::vector<Run>& runs,
                            std::vector<RowRange>& rows) {
        if (!path || alpha == 0) {
            rows.assign(size_t(m_h), RowRange(0, 0));
            return true;
        }
        if (!m_cover.Set(*path, m, std::max(0, w), m_h))
            return false;
        m_cover.Runs(runs, rows);
        return true;
    };
    if (!runsOf(under, underAlpha, m_under, m_underRows) || !runsOf(over, overAlpha, m_over, m_overRows))
        return Clear(), false;
    m_rows.assign(size_t(m_h), RowRange(0, 0));
    if (m_under.empty() && m_over.empty()) {
        m_alikeTo.assign(size_t(m_h), m_h);
        return true;
    }
    constexpr int kPast = std::numeric_limits<int>::max();
    for (int y = 0; y < m_h; ++y) {
        const RowRange u = m_underRows[size_t(y)], o = m_overRows[size_t(y)];
        if (y > 0 && u == m_underRows[size_t(y) - 1] && o == m_overRows[size_t(y) - 1]) {
            m_rows[size_t(y)] = m_rows[size_t(y) - 1];
            continue;
        }
        const uint32_t first = uint32_t(m_runs.size());
        uint32_t i = u.first, j = o.first;
        int x = 0;
        while (i < u.second || j < o.second) {
            const Run* a = i < u.second ? &m_under[i] : nullptr;
            const Run* b = j < o.second ? &m_over[j] : nullptr;
            x = std::max(x, std::min(a ? a->x1 : kPast, b ? b->x1 : kPast));
            const bool inA = a && a->x1 <= x, inB = b && b->x1 <= x;
            const int end = std::min(a ? (inA ? a->x2 : a->x1) : kPast, b ? (inB ? b->x2 : b->x1) : kPast);
            const uint32_t f = inA ? MulByte(underAlpha, a->value) : 0;
            const uint32_t s = inB ? MulByte(overAlpha, b->value) : 0;
            const uint8_t v = uint8_t(s + MulByte(f, 255 - s));
            if (v != 0) {
                if (m_runs.size() > first && m_runs.back().x2 == x && m_runs.back().value == v)
                    m_runs.back().x2 = end;
                else
                    m_runs.push_back(Run{x, end, v});
            }
            x = end;
            if (a && x >= a->x2)
                ++i;
            if (b && x >= b->x2)
                ++j;
        }
        m_rows[size_t(y)] = RowRange(first, uint32_t(m_runs.size()));
    }
    // Where each row's alike rows end.
    m_alikeTo.resize(size_t(m_h));
    for (int y = m_h - 1; y >= 0; --y)
        m_alikeTo[size_t(y)] =
            y + 1 < m_h && m_rows[size_t(y) + 1] == m_rows[size_t(y)] ? m_alikeTo[size_t(y) + 1] : y + 1;
    return true;
}

void RectilinearAlpha::Clear()
{
    m_under.clear();
    m_over.clear();
    m_runs.clear();
    m_rows.clear();
    m_alikeTo.clear();
    m_h = 0;
}

void RectilinearAlpha::Lay(uint8_t* rows, size_t stride, int x1, int y1, int x2, int y2) const
{
    const size_t w = size_t(std::max(0, x2 - x1));
    for (int y = y1; y < y2;) {
        uint8_t* const out = rows + size_t(y - y1) * stride;
        RowRange r(0, 0);
        int end = y2; // the rows alike row y end there
        if (y < 0)
            end = std::min(y2, 0);
        else if (y < m_h) {
            r = m_rows[size_t(y)];
            end = std::min(y2, m_alikeTo[size_t(y)]);
        }
        uint8_t* const row = out - x1;
        int at = x1;
        RunsWithin(r, x1, x2, [&](int from, int to, uint8_t value) {
            Fill(row + at, 0, size_t(from - at));
            Fill(row + from, value, size_t(to - from));
            at = to;
        });
        Fill(row + at, 0, size_t(x2 - at));
        // The rows alike copied from this one (not each from the one just
        // written: each copy would wait on the one before).
        CopyRows(out + stride, stride, out, w, end - y - 1);
        y = end;
    }
}

uint8_t RectilinearAlpha::At(int x, int y) const
{
    if (y < 0 || y >= m_h)
        return 0;
    const RowRange r = m_rows[size_t(y)];
    for (uint32_t i = r.first; i < r.second; ++i)
        if (m_runs[i].x1 <= x && x < m_runs[i].x2)
            return m_runs[i].value;
    return 0;
}

} // namespace Zorpa::Document
