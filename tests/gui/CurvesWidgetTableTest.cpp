// The curve editor's output tables against a double-precision natural cubic
// spline written here from the published equations (tridiagonal system with
// zero end curvature), the freehand smoothing against a direct mean, and
// points of equal x (which would divide the spline by zero).
#include "gui/CurvesWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Zorpa::GUI::CurvesWidget;

namespace {

// The table of a point list through a natural cubic spline in double
// precision: ends flat outside the first and last point, values rounded and
// clamped to the height.
std::vector<double> ReferenceTable(const std::vector<QPointF>& p, int width, int height)
{
    const size_t n = p.size();
    std::vector<double> h(n, 0.0), c(n, 0.0);
    for (size_t i = 1; i < n; ++i)
        h[i] = p[i].x() - p[i - 1].x();
    // Thomas algorithm over the inner knots (c = 0 at both ends).
    std::vector<double> diag(n, 0.0), rhs(n, 0.0);
    for (size_t i = 1; i + 1 < n; ++i) {
        diag[i] = 2.0 * (h[i] + h[i + 1]);
        rhs[i] = 6.0 * ((p[i + 1].y() - p[i].y()) / h[i + 1] - (p[i].y() - p[i - 1].y()) / h[i]);
    }
    for (size_t i = 2; i + 1 < n; ++i) {
        const double m = h[i] / diag[i - 1];
        diag[i] -= m * h[i];
        rhs[i] -= m * rhs[i - 1];
    }
    for (size_t i = n - 2; i >= 1; --i)
        c[i] = (rhs[i] - (i + 2 < n ? h[i + 1] * c[i + 1] : 0.0)) / diag[i];
    std::vector<double> out(static_cast<size_t>(width));
    for (int col = 0; col < width; ++col) {
        const double x = double(col) / double(width - 1);
        double y;
        if (x <= p.front().x()) {
            y = p.front().y();
        } else if (x >= p.back().x()) {
            y = p.back().y();
        } else {
            size_t k = 1;
            while (x > p[k].x())
                ++k;
            // Hermite form of the segment k-1 .. k with second derivatives c.
            const double hk = h[k], a = (p[k].x() - x) / hk, b = (x - p[k - 1].x()) / hk;
            y = a * p[k - 1].y() + b * p[k].y() + ((a * a * a - a) * c[k - 1] + (b * b * b - b) * c[k]) * hk * hk / 6.0;
        }
        out[size_t(col)] = std::clamp(y * (height - 1), 0.0, double(height - 1));
    }
    return out;
}

} // namespace

TEST(CurvesWidgetTable, SplineTablesFollowTheDoubleReference)
{
    const std::vector<std::vector<QPointF>> cases = {
        {{0, 0}, {0.4, 0.6}, {1, 1}},
        {{0, 0.1}, {0.25, 0.5}, {0.5, 0.2}, {0.75, 0.9}, {1, 0.8}},
        {{0.1, 0}, {0.3, 0.8}, {0.31, 0.82}, {0.9, 1}}, // close knots, flat ends
        {{0, 1}, {0.5, 0}, {1, 1}},                     // overshoot clamped
    };
    for (size_t ci = 0; ci < cases.size(); ++ci) {
        for (int size : {256, 180}) {
            SCOPED_TRACE(testing::Message() << "case " << ci << " size " << size);
            std::vector<int> table;
            CurvesWidget::Curve::CalcValues(cases[ci], table, size, size);
            const std::vector<double> ref = ReferenceTable(cases[ci], size, size);
            ASSERT_EQ(table.size(), ref.size());
            for (int i = 0; i < size; ++i)
                ASSERT_LE(std::fabs(table[size_t(i)] - ref[size_t(i)]), 1.0) << "column " << i;
        }
    }
}

TEST(CurvesWidgetTable, TwoPointsAreAStraightIntegerLine)
{
    std::vector<int> table;
    CurvesWidget::Curve::CalcValues({{0.2, 0.1}, {0.8, 0.9}}, table, 256, 256);
    const int x0 = int(255.0f * 0.2f), y0 = int(255.0f * 0.1f), xl = int(255.0f * 0.8f), yl = int(255.0f * 0.9f);
    for (int i = 0; i < 256; ++i) {
        const int expected = i < x0 ? y0 : i >= xl ? yl : y0 + ((i - x0) * (yl - y0)) / (xl - x0);
        ASSERT_EQ(table[size_t(i)], expected) << i;
    }
}

TEST(CurvesWidgetTable, EqualXDividesByNothing)
{
    // Runs of equal x: the last point of each run counts, as if the others
    // were not there.
    struct Case
    {
        std::vector<QPointF> points, without;
    };
    const Case cases[] = {
        {{{0, 0}, {0.5, 0.2}, {0.5, 0.7}, {1, 1}}, {{0, 0}, {0.5, 0.7}, {1, 1}}},
        {{{0, 0}, {0, 0.3}, {0.6, 0.5}, {1, 1}}, {{0, 0.3}, {0.6, 0.5}, {1, 1}}},
        {{{0, 0}, {1, 0.5}, {1, 1}}, {{0, 0}, {1, 1}}},
        {{{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}}, {{0.5, 0.5}}},
    };
    for (const Case& c : cases) {
        std::vector<int> table, expected;
        CurvesWidget::Curve::CalcValues(c.points, table, 256, 256);
        CurvesWidget::Curve::CalcValues(c.without, expected, 256, 256);
        EXPECT_EQ(table, expected);
        for (int v : table)
            ASSERT_TRUE(v >= 0 && v <= 255);
    }
    // Through the widget's own point setting too.
    CurvesWidget w;
    const int k = w.AddCurve(Qt::black, true);
    w.SetPoints(k, {QPointF(0, 0), QPointF(0.3, 0.4), QPointF(0.3, 0.6), QPointF(1, 1)});
    for (int v : w.GetCurve(k).values)
        ASSERT_TRUE(v >= 0 && v < 256);
}

TEST(CurvesWidgetTable, SmoothingIsTheMeanOfSevenNeighbours)
{
    CurvesWidget w;
    const int k = w.AddCurve(Qt::black, true);
    w.SetCurveMode(k, 1);
    std::vector<float> drawn(256);
    for (int i = 0; i < 256; ++i)
        drawn[size_t(i)] = float((i * 37) % 97) / 96.0f;
    w.SetValues(k, drawn);
    const std::vector<int> before = w.GetCurve(k).values;
    w.SmoothCurve(k);
    const std::vector<int>& after = w.GetCurve(k).values;
    ASSERT_EQ(after.size(), before.size());
    const int n = int(before.size());
    for (int i = 0; i < n; ++i) {
        int sum = 0, count = 0;
        for (int j = std::max(0, i - 3); j <= std::min(n - 1, i + 3); ++j, ++count)
            sum += before[size_t(j)];
        ASSERT_EQ(after[size_t(i)], int(std::lround(double(sum) / count))) << i;
    }
}
