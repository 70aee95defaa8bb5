// Coverage of outlines along the rows and columns (RectilinearCoverage.h):
// the signed area each column edge leaves to its right, row by row, swept
// from left to right; rows that no edge's end crosses cover alike, so they
// are swept once.
#include "document/textshapes/RectilinearCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::Document {

namespace {

// x * a / 255 as the painter rounds it.
inline uint32_t MulByte(uint32_t x, uint32_t a)
{
    const uint32_t t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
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
        if (!m_runs.empty() && m_runs.back().x2 == x1 && m_runs.back().coverage == c)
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

void RectilinearCoverage::Lay(uint8_t* rows, size_t stride, uint8_t alpha, bool onto0)
{
    if (m_edges.empty() || alpha == 0)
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
    for (int y = y1; y < y2; ++y) {
        while (next < m_events.size() && m_events[next] <= y)
            ++next;
        const bool clean = next == m_events.size() || m_events[next] >= y + 1;
        if (!clean || made != next) {
            RowRuns(y);
            made = clean ? next : size_t(-1);
        }
        uint8_t* row = rows + size_t(y) * stride;
        for (const Run& r : m_runs) {
            const uint32_t a = MulByte(alpha, r.coverage);
            if (onto0) {
                std::memset(row + r.x1, int(a), size_t(r.x2 - r.x1));
                continue;
            }
            const uint32_t rest = 255 - a;
            for (int x = r.x1; x < r.x2; ++x)
                row[x] = uint8_t(a + MulByte(row[x], rest));
        }
    }
}

} // namespace Zorpa::Document
