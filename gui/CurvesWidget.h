// The square curve editor of the Curves panel and the LUT editor: several
// tone curves at once (one per colour channel), one of them current and
// drawn on top. A curve is defined by its control points (a natural cubic
// spline through them, mode 0) or drawn free-hand as a table (mode 1); every
// curve keeps an output table of one integer per pixel column of the curve
// area, which the callers read back (or the points).
//
// Curve space: the widget's rectangle less the frame on every side, W x H
// (256 x 256 until the first resize); column 0 at the left, row 0 at the
// bottom; the point (x, y) in [0, 1]^2 lies at column (W - 1) x, row
// (H - 1) y.
//
// The programmatic operations below emit ChangedByMouse(curve) after a
// change as a mouse edit does; Resized after the area's size changed (the
// callers rebuild their background picture). Editing the points and drawing
// the tables with the mouse come with the widget's interaction support.
//
// GradientWidget is the black-to-white strip that the Curves panel puts
// beside the curve area.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPen>
#include <QPixmap>
#include <QPointF>

#include <memory>
#include <vector>

namespace Zorpa::GUI {

class CurvesWidget : public QFrame
{
    Q_OBJECT
public:
    struct Curve
    {
        std::vector<QPointF> points; // control points in [0, 1]^2, sorted by x in mode 0
        std::vector<int> values;     // one entry per column, 0 .. H - 1
        int mode = 0;                // 0 points, 1 free-hand
        bool visible = true;
        bool followsPoints = true; // the table is computed from the points
        QPen pen;

        // The table of a point list for a width and a height (the spline rule).
        static void CalcValues(const std::vector<QPointF>& points, std::vector<int>& out, int width, int height);
    };

    explicit CurvesWidget(QWidget* parent = nullptr);
    ~CurvesWidget() override;

    // Appends a curve with the points (0, 0), (1, 1) and the straight table;
    // makes it current with the flag. Returns its index.
    int AddCurve(const QColor& colour, bool makeCurrent);
    int CurveCount() const { return int(m_curves.size()); }
    void SetCurrentCurve(int index);
    int CurrentCurve() const { return m_current; }
    int CurveMode(int index) const { return m_curves[size_t(index)]->mode; }
    const Curve& GetCurve(int index) const { return *m_curves[size_t(index)]; }
    // The table as fractions: entry i = values[i] / (H - 1).
    void GetValues(int index, std::vector<float>& out) const;
    // Switches a curve between points (0) and free-hand (1) mode, converting
    // a drawn table to points; emits ChangedByMouse when the mode changed.
    void SetCurveMode(int index, int mode);
    void SetPoints(int index, const std::vector<QPointF>& points);
    // A table of fractions resampled onto the curve's columns.
    void SetValues(int index, const std::vector<float>& table);
    void SetCurveVisible(int index, bool visible);
    // Marker of the current curve's points: 1 circle, 2 square, 3 cross.
    void SetPointStyle(int style) { m_pointStyle = style; }
    void SetBackground(const QPixmap& picture);
    const QPixmap& Background() const { return m_background; }
    // Output of the current curve at x in [0, 1] (no interpolation).
    float ValueAt(float x) const;
    // On the current curve: moves the point within one column of x to y
    // (removes it when y leaves 0 .. 1), or inserts (x, y).
    void SetPointAt(float x, float y);
    // Moves the current curve's first (last) point to x, kept 0.01 from its
    // neighbour and within 0 .. 1; returns the x used (0 without a current
    // curve).
    float SetFirstPointX(float x);
    float SetLastPointX(float x);
    // A drawn table's moving average over up to seven entries.
    void SmoothCurve(int index);
    // Points that reproduce a table within a tolerance; false when none fit.
    static bool FitPointsToValues(std::vector<QPointF>& out, const std::vector<int>& values, int height);

    int AreaWidth() const { return m_areaW; }
    int AreaHeight() const { return m_areaH; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w; }

signals:
    void MousePosChanged(QPoint newMousePos);
    void ChangedByMouse(int curve);
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Recalc(Curve& c);
    void Normalize(Curve& c);
    void Changed(int index);

    int m_areaW = 256;
    int m_areaH = 256;
    int m_prevAreaW = 0;
    int m_prevAreaH = 0;
    int m_pointStyle = 1;
    QPixmap m_background;
    int m_current = -1;
    std::vector<std::unique_ptr<Curve>> m_curves;
};

class GradientWidget : public QFrame
{
    Q_OBJECT
public:
    explicit GradientWidget(QWidget* parent = nullptr);
    // Swaps the two colours (taken at the next resize).
    void SetInverted(bool inverted);
    bool IsInverted() const { return m_inverted; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QBrush m_brush;
    bool m_inverted = false;
};

} // namespace Zorpa::GUI
