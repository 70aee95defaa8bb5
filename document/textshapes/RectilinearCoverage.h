// The coverage of outlines whose lines all run along the rows or the
// columns (rectangles, and their strokes with mitred corners), placed by a
// transform that scales and moves them, and the 8-bit alpha a solid paint
// of one outline and another over it lay: what a shape of one colour
// paints, without a general rasteriser walking every row of the outline.
#pragma once

#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Zorpa::Document {

class RectilinearCoverage
{
public:
    // An outline of more edges than this goes to the general rasteriser.
    static constexpr size_t kMaxEdges = 1024;

    // Columns [x1, x2) of a row alike: their coverage (0 to 255; a whole
    // pixel 255, half of one 128), or the alpha laid there.
    struct Run
    {
        int x1, x2;
        uint8_t value;
    };
    // Row y's runs are all[rows[y].first, rows[y].second).
    using RowRange = std::pair<uint32_t, uint32_t>;

    // The edges of path (each subpath closed) mapped by m onto w x h
    // pixels; false, with nothing kept, for an outline this does not take:
    // a curve, a line along neither a row nor a column, a point that is not
    // finite, m turning or shearing, or more than kMaxEdges edges.
    bool Set(const QPainterPath& path, const QTransform& m, int w, int h);

    // The coverage of each of the h rows under the fill rule, as the runs
    // where it is not zero, left to right, into all and rows (rows alike
    // share their runs).
    void Runs(std::vector<Run>& all, std::vector<RowRange>& rows);

private:
    struct Edge
    {
        double x, y1, y2; // y1 < y2
        int dir;          // +1 down, -1 up
    };

    // The runs of row y into m_runs.
    void RowRuns(int y);

    std::vector<Edge> m_edges;
    std::vector<double> m_events;
    std::vector<std::pair<double, double>> m_row; // x, signed height
    std::vector<Run> m_runs;
    int m_w = 0, m_h = 0;
    bool m_evenOdd = false;
};

// The alpha of a paint of one outline onto zero and of another over it
// (a shape's fill and its stroke), w x h pixels kept as runs row by row:
// any window of it is laid, or its box looked for, without the rest.
class RectilinearAlpha
{
public:
    // The paint of under at underAlpha, then over at overAlpha over it,
    // where each outline's coverage is c a byte d becomes a + d (255 - a) /
    // 255 with a = alpha c / 255, each product rounded as the painter's
    // source-over rounds it (either outline null: no such paint). False,
    // nothing kept, when an outline is refused (RectilinearCoverage::Set).
    bool Set(const QPainterPath* under, uint8_t underAlpha, const QPainterPath* over, uint8_t overAlpha,
             const QTransform& m, int w, int h);
    void Clear();
    // No byte of it is above zero.
    bool Empty() const { return m_runs.empty(); }

    // Columns [x1, x2) of rows [y1, y2) (within w x h) into rows, stride
    // apart, the window's top left first: every byte of the window set.
    void Lay(uint8_t* rows, size_t stride, int x1, int y1, int x2, int y2) const;
    // The box of the window's bytes above zero as x1, y1, x2, y2; x1 == x2
    // when there are none.
    struct Box
    {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    Box BoxOf(int x1, int y1, int x2, int y2) const;
    uint8_t At(int x, int y) const;

private:
    using Run = RectilinearCoverage::Run;
    using RowRange = RectilinearCoverage::RowRange;

    // f(from, to, value) for each run of row range r within columns
    // [x1, x2), left to right, cut to them.
    template <class F>
    void RunsWithin(const RowRange& r, int x1, int x2, const F& f) const
    {
        for (uint32_t i = r.first; i < r.second; ++i) {
            const Run& run = m_runs[i];
            if (run.x2 <= x1)
                continue;
            if (run.x1 >= x2)
                break;
            f(std::max(run.x1, x1), std::min(run.x2, x2), run.value);
        }
    }

    RectilinearCoverage m_cover;
    std::vector<Run> m_under, m_over, m_runs;
    std::vector<RowRange> m_underRows, m_overRows, m_rows;
    // For each row the row after the last one alike it (of the same runs).
    std::vector<int> m_alikeTo;
    int m_h = 0;
};

inline RectilinearAlpha::Box RectilinearAlpha::BoxOf(int x1, int y1, int x2, int y2) const
{
    Box box;
    int left = x2, right = x1, top = -1, bottom = -1;
    const int last = std::min(y2, m_h);
    for (int y = std::max(0, y1); y < last;) {
        // The rows alike from y on have the same columns.
        const int end = std::min(last, m_alikeTo[size_t(y)]);
        const RowRange r = m_rows[size_t(y)];
        bool any = false;
        RunsWithin(r, x1, x2, [&](int from, int to, uint8_t) {
            left = std::min(left, from);
            right = std::max(right, to);
            any = true;
        });
        if (any) {
            if (top < 0)
                top = y;
            bottom = end;
        }
        y = end;
    }
    if (top >= 0)
        box = Box{left, top, right, bottom};
    return box;
}

} // namespace Zorpa::Document
