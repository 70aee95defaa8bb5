// The coverage of outlines whose lines all run along the rows or the
// columns (rectangles, and their strokes with mitred corners), placed by a
// transform that scales and moves them, laid onto rows of 8-bit alpha as a
// solid paint's source-over: what a shape of one colour paints, without a
// general rasteriser walking every row of the outline.
#pragma once

#include <QPainterPath>
#include <QTransform>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zorpa::Document {

class RectilinearCoverage
{
public:
    // An outline of more edges than this goes to the general rasteriser.
    static constexpr size_t kMaxEdges = 1024;

    // The edges of path (each subpath closed) mapped by m onto w x h
    // pixels; false, with nothing kept, for an outline this does not take:
    // a curve, a line along neither a row nor a column, a point that is not
    // finite, m turning or shearing, or more than kMaxEdges edges.
    bool Set(const QPainterPath& path, const QTransform& m, int w, int h);

    // Lays the outline's coverage under its fill rule onto the w x h bytes
    // at rows (stride apart) as a paint of alpha `alpha` over them: where
    // the coverage is c (0 to 255; a whole pixel 255, half of one 128) a
    // byte d becomes a + d (255 - a) / 255 with a = alpha c / 255, each
    // product rounded as the painter's source-over rounds it. onto0: the
    // bytes are all zero (they are then set, not read).
    void Lay(uint8_t* rows, size_t stride, uint8_t alpha, bool onto0);

private:
    struct Edge
    {
        double x, y1, y2; // y1 < y2
        int dir;          // +1 down, -1 up
    };
    struct Run
    {
        int x1, x2; // [x1, x2)
        uint8_t coverage;
    };

    // The runs of row y (its coverage where it is not zero) into m_runs.
    void RowRuns(int y);

    std::vector<Edge> m_edges;
    std::vector<double> m_events;
    std::vector<std::pair<double, double>> m_row; // x, signed height
    std::vector<Run> m_runs;
    int m_w = 0, m_h = 0;
    bool m_evenOdd = false;
};

} // namespace Zorpa::Document
