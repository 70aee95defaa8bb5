/*
 * Holds several tone curves, each as control points plus an integer table with one row number per
 * pixel column, and paints them over a grid. The setters that edit points share one path: they
 * change Curve::points, Recalc rebuilds the table for the present area, and Changed repaints and
 * emits. The flag followsPoints tells whether the table comes from the points or was supplied
 * directly, and Recalc and SetCurveMode branch on it. resizeEvent sets the area size that the
 * tables depend on and recalculates them before it emits Resized. GradientWidget stands apart and
 * fills itself with a brush built on resize.
 */
#include "gui/CurvesWidget.h"

#include "document/adjustments/ToneTables.h"

#include <QPainter>
#include <QPaintEvent>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace Zorpa::GUI {

namespace {

// Tolerance for treating two coordinates in the unit square as equal; it is far below one column,
// which is about 0.004 at a width of 256.
constexpr float kSame = 1e-6f;

bool Near(double a, double b) { return std::fabs(a - b) <= kSame; }

// Fewer than two points, or exactly the identity pair.
bool Trivial(const std::vector<QPointF>& p)
{
    // The comparison goes through Near, so an identity pair with a little rounding error still
    // counts. A single point counts too, wherever it lies.
    return p.size() < 2 ||
           (p.size() == 2 && Near(p[0].x(), 0) && Near(p[0].y(), 0) && Near(p[1].x(), 1) && Near(p[1].y(), 1));
}

} // namespace

// ---- tables --------------------------------------------------------------------

void CurvesWidget::Curve::CalcValues(const std::vector<QPointF>& points, std::vector<int>& out, int width, int height)
{
    // The table gets one entry per column even without points, in which case it stays all zero; a
    // negative width gives an empty table.
    out.assign(size_t(std::max(0, width)), 0);
    if (width <= 0 || points.empty())
        return;
    // Neighbours of equal x would make the spline divide by zero: of a run of
    // equal x only the last point counts.
    for (size_t k = 1; k < points.size(); ++k) {
        // Compared as floats because the spline's knots are floats: two doubles that differ only
        // beyond float precision would still collide there.
        if (float(points[k].x()) != float(points[k - 1].x()))
            continue;
        std::vector<QPointF> distinct;
        for (const QPointF& p : points) {
            if (!distinct.empty() && float(distinct.back().x()) == float(p.x()))
                distinct.back() = p;
            else
                distinct.push_back(p);
        }
        // The reduced list has no equal neighbours left, so this call gets past the loop and the
        // recursion is one level deep.
        CalcValues(distinct, out, width, height);
        return;
    }
    const QPointF& p0 = points.front();
    const QPointF& pl = points.back();
    // Positions truncate to whole columns and rows: at a width of 256, x = 0.5 gives 255 * 0.5 =
    // 127.5, so column 127.
    const int x0 = int(float(width - 1) * float(p0.x())), y0 = int(float(height - 1) * float(p0.y()));
    const int xl = int(float(width - 1) * float(pl.x())), yl = int(float(height - 1) * float(pl.y()));
    auto at = [&](int i) -> int& { return out[size_t(std::clamp(i, 0, width - 1))]; };
    // Outside the points the curve is flat: columns before the first point take its row, and
    // columns from the last point on take that point's row.
    for (int i = 0; i < x0 && i < width; ++i)
        at(i) = y0;
    for (int i = std::max(0, xl); i < width; ++i)
        at(i) = yl;
    if (points.size() == 2) {
        // The body runs only for x0 <= i < xl, so the divisor is at least 1 even when both points
        // share a column. Integer division truncates: from column 0, row 0 to column 4, row 10,
        // column 1 gets 10 / 4 = 2.
        for (int i = std::max(0, x0); i < xl && i < width; ++i)
            at(i) = y0 + ((i - x0) * (yl - y0)) / (xl - x0);
        return;
    }
    std::vector<Document::CurvePoint> knots(points.size());
    for (size_t k = 0; k < points.size(); ++k)
        knots[k] = Document::CurvePoint{float(points[k].x()), float(points[k].y())};
    Document::CurveSpline spline;
    spline.Build(knots);
    for (size_t k = 0; k + 1 < knots.size(); ++k) {
        // Segments are half open, so a knot's column belongs to the segment on its right, and the
        // last column was already filled by the flat run. Two knots in one column give an empty
        // range, and with a width of 1 the division by width - 1 is not reached.
        const int from = int(float(width - 1) * knots[k].x), to = int(float(width - 1) * knots[k + 1].x);
        for (int i = std::max(0, from); i < to && i < width; ++i) {
            const float u = float(i) / float(width - 1);
            const float v = spline.Value(k + 1, u) * float(height - 1);
            // A cubic can swing beyond the points it passes through, so the row is clamped to the
            // table's range.
            at(i) = std::clamp(int(std::lround(v)), 0, height - 1);
        }
    }
}

// Tries the cheapest description first: a flat table, then one straight line, then a spline that
// gains a point where it deviates most. out is written only on success, so a caller keeps its old
// list when the result is false.
bool CurvesWidget::FitPointsToValues(std::vector<QPointF>& out, const std::vector<int>& values, int height)
{
    const int n = int(values.size());
    if (n < 2 || height < 2)
        return false;
    const double xs = double(n - 1), ys = double(height - 1);
    auto point = [&](int i) { return QPointF(double(i) / xs, double(values[size_t(i)]) / ys); };
    // s becomes the last index of the flat run at the start and e the first index of the flat run
    // at the end: 0, 0, 0, 5, 9, 9 gives s = 2 and e = 4. They coincide only when the whole table
    // is flat.
    int s = n - 1;
    for (int i = 0; i + 1 < n; ++i)
        if (values[size_t(i)] != values[size_t(i + 1)]) {
            s = i;
            break;
        }
    int e = s;
    for (int i = n - 1; i > s; --i)
        if (values[size_t(i)] != values[size_t(i - 1)]) {
            e = i;
            break;
        }
    if (s == e) {
        const double level = double(values[0]) / ys;
        out = {QPointF(0, level), QPointF(1, level)};
        return true;
    }
    {
        // The straight line from s to e is accepted when no entry between them is more than two
        // rows off; CalcValues supplies the flat parts outside the two points.
        const double k = double(values[size_t(e)] - values[size_t(s)]) / double(e - s);
        int worst = 0;
        for (int j = 1; s + j < e; ++j)
            worst = std::max(worst, std::abs(int(double(values[size_t(s)]) + j * k) - values[size_t(s + j)]));
        if (worst <= 2) {
            out = {point(s), point(e)};
            return true;
        }
    }
    // A flat end counts as flat only when it is longer than q columns; otherwise the fit starts at
    // the table's edge. For a 256 x 256 table both q and the row tolerance T are 10.
    const int q = n / 25, T = height / 25;
    const int a = s > q ? s : 0, b = (n - 1 - e) > q ? e : n - 1;
    std::vector<QPointF> trial{point(a), point(b)}, best;
    int bestError = 1000;
    size_t bestCount = 2;
    std::vector<int> table;
    // Starts with two points and adds one per round, so the ninth and last trial has ten points.
    for (int iteration = 0;; ++iteration) {
        Curve::CalcValues(trial, table, n, height);
        int m = -1, v = a + 1;
        // Only columns strictly between a and b are searched, so a new point cannot replace one of
        // the ends. Of equal deviations the leftmost wins.
        for (int i = a + 1; i < b; ++i) {
            const int d = std::abs(values[size_t(i)] - table[size_t(i)]);
            if (d > m) {
                m = d;
                v = i;
            }
        }
        if (m < 0)
            m = 0;
        bool stop = false;
        if (m <= T) {
            // The first trial within T is kept, and the search ends there if the error is at most
            // T / 3. Otherwise a later trial must pay for its extra points: with error 9 at four
            // points, a five-point trial needs 2 * m < 9, so an error of 4 or less.
            if (best.empty()) {
                best = trial;
                bestCount = trial.size();
                bestError = m;
                stop = m <= T / 3;
            } else if (bestError > int(trial.size() - bestCount + 1) * m) {
                best = trial;
                stop = true;
            }
        }
        if (stop || iteration >= 8)
            break;
        trial.push_back(point(v));
        // CalcValues expects the points in x order, so the appended point has to be sorted in
        // before the next round.
        std::stable_sort(trial.begin(), trial.end(), [](const QPointF& l, const QPointF& r) { return l.x() < r.x(); });
    }
    if (best.empty())
        return false;
    out = best;
    return true;
}

// ---- the widget ------------------------------------------------------------------

CurvesWidget::CurvesWidget(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel);
    setMouseTracking(true);
}

CurvesWidget::~CurvesWidget() = default;

QSize CurvesWidget::sizeHint() const
{
    const int fw = frameWidth();
    return QSize(256 + 2 * fw, 256 + 2 * fw);
}

// Brings the points into the form the spline needs: at least two, sorted by x. A lone (0.5, 0.8)
// becomes (0, 0), (0.5, 0.8), (1, 1), while a lone point at x = 0 gets only (1, 1) added.
void CurvesWidget::Normalize(Curve& c)
{
    auto& p = c.points;
    if (p.empty()) {
        p = {QPointF(0, 0), QPointF(1, 1)};
    } else if (p.size() == 1) {
        const QPointF only = p[0];
        p.clear();
        if (!Near(only.x(), 0))
            p.push_back(QPointF(0, 0));
        p.push_back(only);
        if (!Near(only.x(), 1))
            p.push_back(QPointF(1, 1));
    } else {
        // The sort is stable so that points with equal x keep their order, because CalcValues lets
        // the last of them count.
        std::stable_sort(p.begin(), p.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    }
    c.followsPoints = true;
}

// In mode 0 the points rule and any table is rebuilt from them. In mode 1 the table is rebuilt
// only while it still follows the points; a drawn table is kept and merely rescaled when the
// height differs from the previous one.
void CurvesWidget::Recalc(Curve& c)
{
    if (c.mode == 0) {
        Normalize(c);
        Curve::CalcValues(c.points, c.values, m_areaW, m_areaH);
    } else if (c.followsPoints) {
        Curve::CalcValues(c.points, c.values, m_areaW, m_areaH);
    } else if (m_prevAreaH > 0 && m_prevAreaH != m_areaH && !c.values.empty()) {
        // A drawn table follows a new height once: resampled to the columns
        // and rescaled.
        const std::vector<int> old = c.values;
        const int n = int(old.size());
        c.values.assign(size_t(m_areaW), 0);
        for (int i = 0; i < m_areaW; ++i) {
            // Maps the first and last columns onto the first and last old entries; positions
            // between two old entries are interpolated linearly.
            const double s = m_areaW > 1 ? double(i) / double(m_areaW - 1) * double(n - 1) : 0.0;
            const int j = int(s);
            double v = old[size_t(std::min(j, n - 1))];
            if (double(j) != s && j + 1 < n)
                v += (old[size_t(j + 1)] - old[size_t(j)]) * (s - j);
            // Going from height 256 to 512, row 100 becomes 511 * 100 / 255, truncated to 200. The
            // previous height is at least 2 here because resizeEvent enforces that, so the divisor
            // is not zero.
            c.values[size_t(i)] = int(double(m_areaH - 1) * v / double(m_prevAreaH - 1));
        }
    }
}

// Called last, after points and table have been updated, so that a slot reading the curve back
// sees the new state.
void CurvesWidget::Changed(int index)
{
    update();
    emit ChangedByMouse(index);
}

int CurvesWidget::AddCurve(const QColor& colour, bool makeCurrent)
{
    auto c = std::make_unique<Curve>();
    c->pen = QPen(colour, 1, Qt::SolidLine);
    // The new curve has no points yet; Recalc in mode 0 fills in the identity pair and the table
    // before the curve joins the list. Nothing is emitted for it.
    Recalc(*c);
    m_curves.push_back(std::move(c));
    const int index = int(m_curves.size()) - 1;
    if (makeCurrent && index != m_current)
        SetCurrentCurve(index);
    return index;
}

// The index is not checked: it must be that of an existing curve, or -1 for none, which is the
// only case the users of m_current test for.
void CurvesWidget::SetCurrentCurve(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    update();
}

void CurvesWidget::GetValues(int index, std::vector<float>& out) const
{
    const Curve& c = *m_curves[size_t(index)];
    out.resize(c.values.size());
    const float scale = m_areaH > 1 ? 1.0f / float(m_areaH - 1) : 0.0f;
    for (size_t i = 0; i < c.values.size(); ++i)
        out[i] = float(c.values[i]) * scale;
}

void CurvesWidget::SetCurveMode(int index, int mode)
{
    Curve& c = *m_curves[size_t(index)];
    if (c.mode == mode)
        return;
    c.mode = mode;
    setCursor(mode == 1 ? Qt::CrossCursor : Qt::ArrowCursor);
    // A curve whose table follows its points needs no conversion in either direction. Only a table
    // set directly has to be turned into points.
    if (!c.followsPoints) {
        std::vector<QPointF> fitted;
        if (mode == 0 && FitPointsToValues(fitted, c.values, m_areaH)) {
            c.points = fitted;
            c.followsPoints = true;
            // Fitted points are already sorted and at least two, so the table can be computed
            // without Normalize.
            Curve::CalcValues(c.points, c.values, m_areaW, m_areaH);
        } else {
            // Eleven points: the old ends and nine samples of the table.
            std::vector<QPointF> p;
            p.push_back(c.points.empty() ? QPointF(0, 0) : c.points.front());
            for (int k = 1; k <= 9; ++k) {
                // At a width of 256 the samples sit at columns 25, 50, up to 225.
                const int ck = std::min(int(c.values.size()) - 1, k * (m_areaW / 10));
                p.push_back(QPointF(double(ck) / double(m_areaW - 1),
                                    double(c.values[size_t(std::max(0, ck))]) / double(m_areaH - 1)));
            }
            p.push_back(c.points.empty() ? QPointF(1, 1) : c.points.back());
            c.points = p;
            // In mode 0 this replaces the table by the spline through the eleven points; in mode 1
            // the table stays, since followsPoints is still false.
            Recalc(c);
        }
    }
    Changed(index);
}

void CurvesWidget::SetPoints(int index, const std::vector<QPointF>& points)
{
    Curve& c = *m_curves[size_t(index)];
    if (Trivial(points)) {
        if (c.mode == 0 ? Trivial(c.points) : c.values.empty())
            return;
        // In mode 0 Recalc turns the empty list back into the identity pair. A list with a single
        // point also ends up here and resets the curve.
        c.points.clear();
    } else {
        // An unchanged list returns without a signal, so writing back the points just read does
        // not trigger another round of updates.
        bool same = points.size() == c.points.size();
        for (size_t i = 0; same && i < points.size(); ++i)
            same = Near(points[i].x(), c.points[i].x()) && Near(points[i].y(), c.points[i].y());
        if (same)
            return;
        c.points = points;
    }
    Recalc(c);
    Changed(index);
}

void CurvesWidget::SetValues(int index, const std::vector<float>& table)
{
    Curve& c = *m_curves[size_t(index)];
    const int m = int(table.size()), n = int(c.values.size());
    if (m == 0 || n == 0)
        return;
    for (int i = 0; i < n; ++i) {
        // The curve keeps its number of columns and the table is stretched over them: with three
        // entries and five columns, column 1 reads position 2 * 1 / 4 = 0.5, halfway between
        // entries 0 and 1.
        const double s = n > 1 ? double(m - 1) * double(i) / double(n - 1) : 0.0;
        const int j = int(s);
        double v = table[size_t(std::min(j, m - 1))];
        if (double(j) != s && j + 1 < m)
            v += (table[size_t(j + 1)] - table[size_t(j)]) * (s - j);
        c.values[size_t(i)] = int(v * double(m_areaH - 1));
    }
    // Keeps Recalc from overwriting the table while in mode 1, and tells SetCurveMode that points
    // must be derived from it.
    c.followsPoints = false;
    Changed(index);
}

void CurvesWidget::SetCurveVisible(int index, bool visible)
{
    Curve& c = *m_curves[size_t(index)];
    if (c.visible == visible)
        return;
    c.visible = visible;
    update();
}

void CurvesWidget::SetBackground(const QPixmap& picture)
{
    m_background = picture;
    update();
}

float CurvesWidget::ValueAt(float x) const
{
    if (m_current < 0)
        return 0.0f;
    const Curve& c = *m_curves[size_t(m_current)];
    const int n = int(c.values.size());
    if (n == 0 || m_areaH < 2)
        return 0.0f;
    // Truncates to a column and clamps, so an x outside 0 .. 1 reads the nearest end.
    const int i = std::clamp(int(float(n - 1) * x), 0, n - 1);
    return float(c.values[size_t(i)]) / float(m_areaH - 1);
}

void CurvesWidget::SetPointAt(float x, float y)
{
    if (m_current < 0)
        return;
    Curve& c = *m_curves[size_t(m_current)];
    const double e = 1.0 / double(m_areaW);
    auto& p = c.points;
    size_t at = p.size();
    int match = -1;
    // Relies on the points being sorted by x: the first point to the right of x ends the search
    // and marks the place where a new one goes.
    for (size_t i = 0; i < p.size(); ++i) {
        if (std::fabs(p[i].x() - x) <= e) {
            match = int(i);
            break;
        }
        if (p[i].x() > x) {
            at = i;
            break;
        }
    }
    const bool outside = y < 0.0f || y > 1.0f;
    if (match >= 0) {
        if (std::fabs(p[size_t(match)].y() - y) <= e)
            return;
        if (outside)
            p.erase(p.begin() + match);
        else
            p[size_t(match)].setY(y);
    } else {
        if (outside)
            return;
        p.insert(p.begin() + long(at), QPointF(x, y));
    }
    // If a removal left a single point, Normalize completes the curve again in mode 0: removing
    // (0, 0) from the identity pair brings it straight back.
    Recalc(c);
    Changed(m_current);
}

float CurvesWidget::SetFirstPointX(float x)
{
    if (m_current < 0)
        return 0.0f;
    Curve& c = *m_curves[size_t(m_current)];
    if (c.points.size() < 2)
        return 0.0f;
    // With the second point at 0.5, a request for 0.7 becomes 0.49. The gap keeps the first point
    // first, so the sort in Recalc does not swap the two. The lower bound is applied last and
    // wins.
    x = std::max(std::min(x, float(c.points[1].x()) - 0.01f), 0.0f);
    if (std::fabs(x - float(c.points[0].x())) <= kSame)
        return x;
    c.points[0].setX(x);
    Recalc(c);
    Changed(m_current);
    return x;
}

float CurvesWidget::SetLastPointX(float x)
{
    if (m_current < 0)
        return 0.0f;
    Curve& c = *m_curves[size_t(m_current)];
    const size_t n = c.points.size();
    if (n < 2)
        return 0.0f;
    x = std::max(std::min(x, 1.0f), float(c.points[n - 2].x()) + 0.01f);
    if (std::fabs(x - float(c.points[n - 1].x())) <= kSame)
        return x;
    c.points[n - 1].setX(x);
    Recalc(c);
    Changed(m_current);
    return x;
}

void CurvesWidget::SmoothCurve(int index)
{
    Curve& c = *m_curves[size_t(index)];
    if (c.followsPoints)
        return;
    // The averages read from a copy; otherwise entries already smoothed would feed into their
    // right-hand neighbours. At the ends the window shrinks, so entry 0 averages entries 0 to 3.
    const std::vector<int> old = c.values;
    const int n = int(old.size());
    for (int i = 0; i < n; ++i) {
        int sum = 0, count = 0;
        for (int j = std::max(0, i - 3); j <= std::min(n - 1, i + 3); ++j, ++count)
            sum += old[size_t(j)];
        c.values[size_t(i)] = int(std::lround(float(sum) / float(count)));
    }
    if (c.visible)
        update();
    emit ChangedByMouse(index);
}

void CurvesWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int fw = frameWidth();
    // The old size must be saved before the new one is set, since Recalc compares the two heights.
    // The minimum of 2 keeps the divisions by W - 1 and H - 1 defined in a tiny widget.
    m_prevAreaW = m_areaW;
    m_prevAreaH = m_areaH;
    m_areaW = std::max(2, width() - 2 * fw);
    m_areaH = std::max(2, height() - 2 * fw);
    for (auto& c : m_curves)
        Recalc(*c);
    emit Resized();
}

void CurvesWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const int fw = frameWidth();
    QPainter p(this);
    p.setClipRect(QRect(fw, fw, m_areaW, m_areaH));
    // Drawn before the transform below, which would turn the picture upside down.
    if (!m_background.isNull())
        p.drawPixmap(fw, fw, m_background);
    // Curve coordinates: origin at the bottom-left of the area, y up.
    p.translate(fw, fw + m_areaH - 1);
    p.scale(1, -1);
    QColor grid = palette().color(QPalette::Mid);
    const QVariant styled = style() ? style()->property("ChartGrid") : QVariant();
    grid = styled.isValid() ? styled.value<QColor>() : QColor(0xBB, 0xBB, 0xBB);
    p.setPen(QPen(grid, 1));
    for (int k = 1; k < 4; ++k) {
        // At a width of 256 the vertical lines fall on columns 63, 127 and 191.
        const int x = (m_areaW - 1) * k / 4, y = (m_areaH - 1) * k / 4;
        p.drawLine(x, 0, x, m_areaH - 1);
        p.drawLine(0, y, m_areaW - 1, y);
    }
    auto drawCurve = [&](const Curve& c) {
        if (c.values.empty())
            return;
        p.setPen(c.pen);
        QPolygon line;
        for (size_t i = 0; i < c.values.size(); ++i)
            line << QPoint(int(i), c.values[i]);
        p.drawPolyline(line);
    };
    // The other curves go first so that the current one covers them where they cross.
    for (int i = 0; i < int(m_curves.size()); ++i)
        if (i != m_current && m_curves[size_t(i)]->visible)
            drawCurve(*m_curves[size_t(i)]);
    if (m_current >= 0 && m_curves[size_t(m_current)]->visible) {
        const Curve& c = *m_curves[size_t(m_current)];
        drawCurve(c);
        if (c.mode == 0) {
            p.setPen(QPen(palette().color(QPalette::WindowText), 1));
            p.setBrush(Qt::NoBrush);
            for (const QPointF& pt : c.points) {
                const QPointF at((m_areaW - 1) * pt.x(), (m_areaH - 1) * pt.y());
                if (m_pointStyle == 2) {
                    p.drawRect(QRectF(at.x() - 3, at.y() - 3, 6, 6));
                } else if (m_pointStyle == 3) {
                    p.drawLine(QPointF(at.x() - 3, at.y() - 3), QPointF(at.x() + 3, at.y() + 3));
                    p.drawLine(QPointF(at.x() - 3, at.y() + 3), QPointF(at.x() + 3, at.y() - 3));
                } else {
                    p.drawEllipse(at, 3, 3);
                }
            }
        }
    }
    (void)event;
}

// ---- GradientWidget ----------------------------------------------------------------

GradientWidget::GradientWidget(QWidget* parent) : QFrame(parent) {}

void GradientWidget::SetInverted(bool inverted) { m_inverted = inverted; }

void GradientWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    QColor a = Qt::black, b = Qt::white;
    QLinearGradient g;
    if (width() >= height()) {
        g = QLinearGradient(1, 0, width() - 2, 0);
    } else {
        // On an upright strip the colours are exchanged, so black is at the bottom and white at
        // the top unless inverted.
        g = QLinearGradient(0, 1, 0, height() - 2);
        std::swap(a, b);
    }
    if (m_inverted)
        std::swap(a, b);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    m_brush = QBrush(g);
}

void GradientWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.fillRect(contentsRect(), m_brush);
}

} // namespace Zorpa::GUI
