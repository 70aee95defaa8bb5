/*
 * Draws and edits a polar grid laid over a colour wheel, and keeps three views of it in step:
 * offsets in units of the grid radius, node positions in pixels, and hit rectangles. The offsets
 * hold the value, while positions and rectangles are derived from them for the current widget
 * size. Mouse and slider edits change the selected nodes, fix them as keys, and then lay the nodes
 * between keys on straight lines again. A short single-shot timer gathers the resulting
 * valueChanged signals. Background threads prepare the images that render() puts under the grid,
 * and stopJob() must run before a job's state is reused or destroyed.
 */
#include "adjustpanels/lutedit/PolarView.h"

#include "adjustpanels/lutedit/PolarLut.h"
#include "core/MathHelpers.h"
#include "datastorage/AlphaScale.h"
#include "datastorage/ImageHelpers.h"
#include "document/adjustments/LUT3D.h"
#include "gui/styles/UiScale.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kGridShare = 0.9722222; // grid radius / half of the wheel image
constexpr double kDisc = 0.86;           // colour radius 1 on the grid
// The radius and margin agree with kGridShare: 350 / (350 + 10) = 0.9722222. Changing one of them
// without the others shifts the grid against the wheel drawn under it.
constexpr int kWheelRadius = 350;
constexpr int kWheelMargin = 10;

// Exact comparison, so a node counts as unmoved only when its offset was reset, not when it was
// merely dragged back to nearly the same place.
bool IsZero(const PolarView::GridPoint& p) { return p.x == 0 && p.y == 0 && p.z == 0; }

} // namespace

PolarView::PolarView(QWidget* parent) : QFrame(parent), m_converter(std::make_unique<ColorSpaceConverter>())
{
    // Without tracking, move events arrive only while a button is held, and neither the hover
    // cursor nor the marker in render() could follow the mouse.
    setMouseTracking(true);
    m_offsets.Resize(m_circles, m_sectors);
    // Each start() restarts the 50 ms wait, so a burst of edits ends in a single valueChanged.
    m_notify.setSingleShot(true);
    m_notify.setInterval(50);
    connect(&m_notify, &QTimer::timeout, this, &PolarView::valueChanged);
    // Fills the key, selection and drag arrays as well; nodeCount() is the size of the key array
    // and stays 0 until this has succeeded once. The wheel thread is not started here but by the
    // first render().
    rebuildScreenGrid(true);
}

// The workers use this object and its converter. m_converter is declared after the jobs and so is
// destroyed before them, which is why the threads have to be joined here, while every member still
// exists. Destroying a std::thread that is still joinable would also end the program.
PolarView::~PolarView()
{
    stopJob(m_source);
    stopJob(m_scatter);
    stopJob(m_wheel);
}

void PolarView::setBackColor(const QColor& color)
{
    if (color == m_back)
        return;
    m_back = color;
    update();
}

// ---- geometry ------------------------------------------------------------------

PolarView::Geometry PolarView::geometry() const
{
    // Stays marked empty when the frame leaves no pixel inside; callers test that flag before they
    // divide by R.
    Geometry g;
    const int fw = frameWidth();
    const int w = width(), h = height();
    if (w - 1 - fw < fw || h - 1 - fw < fw)
        return g;
    g.empty = false;
    g.content = QRect(QPoint(fw, fw), QPoint(w - 1 - fw, h - 1 - fw));
    // The largest centred square inside the frame. For a frameless 400 x 300 widget, side is 300,
    // left 50 and top 0.
    g.side = std::min(w - 2 * fw, h - 2 * fw);
    g.left = fw + (w - 2 * fw - g.side) / 2;
    g.top = fw + (h - 2 * fw - g.side) / 2;
    // The halves are integer divisions, so the centre falls on the middle of a pixel: a width of
    // 400 gives 199 + 0.5 = 199.5.
    g.cx = (w - 1) / 2 + 0.5;
    g.cy = (h - 1) / 2 + 0.5;
    // side / 2 is an integer division too: a side of 400 gives floor(200 * 0.9722222) = 194.
    g.R = std::floor((g.side / 2) * kGridShare);
    return g;
}

// Position of a node without any offset. Angles run counterclockwise from the right, because the
// sine is subtracted from a y axis that points down. With 8 sectors and 8 circles, sector 2 points
// straight up and circle 7 lies at the full radius R.
PolarView::GridPoint PolarView::baseScreen(int c, int s, const Geometry& g) const
{
    const double phi = double(s) / double(m_sectors) * kTwoPi, t = double(c) / double(m_circles - 1);
    return GridPoint{float(g.cx + std::cos(phi) * t * g.R), float(g.cy - std::sin(phi) * t * g.R), 0.5f};
}

QRect PolarView::nodeRect(const GridPoint& p, bool key, bool large) const
{
    // Half the edge length: 2 for a plain node, 4 for a key and 8 for a large key, times the style
    // scale. QRect includes both corners, so a key at scale 1 covers 9 x 9 pixels.
    const int h = int(RoundHalfAway(Style::CurrentStyleScale() * (2 + 2 * int(key) + 4 * int(large))));
    return QRect(QPoint(int(p.x) - h, int(p.y) - h), QPoint(int(p.x) + h, int(p.y) + h));
}

PolarView::GridPoint PolarView::nodeScreen(int node) const
{
    if (node < 0 || node >= nodeCount())
        return GridPoint{};
    return m_screen(cellRow(node), cellColumn(node));
}

QRect PolarView::nodeHitRect(int node) const
{
    return node >= 0 && node < int(m_rects.size()) ? m_rects[size_t(node)] : QRect();
}

// Derives pixel positions from the offsets. With reset it also resizes the per-node arrays and
// returns keys, selection and current node to their defaults; without it they survive, as a resize
// needs. Nothing is touched while the widget has no usable area.
void PolarView::rebuildScreenGrid(bool reset)
{
    const Geometry g = geometry();
    if (g.empty)
        return;
    if (reset)
        m_screen.Resize(m_offsets.rows(), m_offsets.columns());
    else if (m_screen.rows() != m_offsets.rows() || m_screen.columns() != m_offsets.columns())
        return;
    for (int c = 0; c < m_circles; ++c)
        for (int s = 0; s < m_sectors; ++s) {
            // Offset y grows downwards like screen y, so it is added, whereas the sine of the base
            // position is negated.
            const GridPoint& o = m_offsets(c, s);
            const double phi = double(s) / double(m_sectors) * kTwoPi, t = double(c) / double(m_circles - 1);
            m_screen(c, s) = GridPoint{float(g.cx + (std::cos(phi) * t + o.x) * g.R),
                                       float(g.cy + (-std::sin(phi) * t + o.y) * g.R), (o.z + 1) / 2};
        }
    if (reset) {
        // The centre is one node although it fills a whole row of cells: 8 sectors and 8 circles
        // give 8 * 7 + 1 = 57 nodes.
        const size_t n = size_t(m_sectors) * size_t(m_circles - 1) + 1;
        m_rects.assign(n, QRect());
        m_keys.assign(n, false);
        m_selected.assign(n, false);
        m_dragStarts.assign(n, QPoint());
        // The centre and the outermost circle are keys from the start and no later edit clears
        // them, so each sector has a fixed node at both ends. For 57 nodes the outer ones are 49
        // to 56.
        m_keys[0] = true;
        for (size_t k = n - size_t(m_sectors); k < n; ++k)
            m_keys[k] = true;
        m_current = 0;
        m_selected[0] = true;
    }
    updateNodeRects();
}

void PolarView::updateNodeRects()
{
    for (int k = 0; k < nodeCount() && k < int(m_rects.size()); ++k)
        m_rects[size_t(k)] = nodeRect(nodeScreen(k), m_keys[size_t(k)], false);
}

// ---- node editing ----------------------------------------------------------------

bool PolarView::moveNode(int k, GridPoint p)
{
    const Geometry g = geometry();
    if (k < 0 || k >= nodeCount() || g.empty)
        return false;
    p.x = std::clamp(p.x, float(g.left + 0.5), float(g.left + g.side - 0.5));
    p.y = std::clamp(p.y, float(g.top + 0.5), float(g.top + g.side - 0.5));
    GridPoint& screen = screenAt(k);
    bool changed = false;
    if (!(p == screen)) {
        changed = true;
        const int c = cellRow(k), s = cellColumn(k);
        if (c > 0) {
            const double phi = double(s) / double(m_sectors) * kTwoPi, t = double(c) / double(m_circles - 1);
            screen = p;
            // The inverse of the formula in rebuildScreenGrid(): the base position is subtracted
            // after dividing by R. A z of 0.5 on the screen becomes offset 0.
            m_offsets(c, s) = GridPoint{float((p.x - g.cx) / g.R - std::cos(phi) * t),
                                        float((p.y - g.cy) / g.R + std::sin(phi) * t), (p.z - 0.5f) * 2};
        } else {
            const GridPoint o{float((p.x - g.cx) / g.R), float((p.y - g.cy) / g.R), (p.z - 0.5f) * 2};
            // Every column of row 0 stands for the same centre node, so all of them are written;
            // otherwise the sectors would start from different points.
            for (int col = 0; col < m_sectors; ++col) {
                m_offsets(0, col) = o;
                m_screen(0, col) = p;
            }
        }
    }
    m_rects[size_t(k)] = nodeRect(screenAt(k), m_keys[size_t(k)], false);
    return changed;
}

// Returns a node to its base position with lightness offset 0. The result is false when its offset
// was already zero, which releaseNode() uses to skip needless work.
bool PolarView::resetNode(int k)
{
    if (k < 0 || k >= nodeCount())
        return false;
    const int c = cellRow(k), s = cellColumn(k);
    if (IsZero(m_offsets(c, s)))
        return false;
    const Geometry g = geometry();
    if (c == 0) {
        for (int col = 0; col < m_sectors; ++col)
            m_offsets(0, col) = GridPoint{};
    } else {
        m_offsets(c, s) = GridPoint{};
    }
    if (g.empty)
        return false;
    if (c == 0) {
        for (int col = 0; col < m_sectors; ++col)
            m_screen(0, col) = GridPoint{float(g.cx), float(g.cy), 0.5f};
    } else {
        m_screen(c, s) = baseScreen(c, s, g);
    }
    m_rects[size_t(k)] = nodeRect(screenAt(k), m_keys[size_t(k)], false);
    return true;
}

// Puts the nodes strictly between circles a and b of one sector on the straight line joining the
// two. The order of a and b does not matter, and neighbouring circles have nothing between them.
void PolarView::interpolateSector(int a, int b, int s)
{
    const int lo = std::min(a, b), hi = std::max(a, b);
    if (hi - lo < 2)
        return;
    // With both ends unmoved the nodes between get exact zeros. Going through pixels and back
    // could leave tiny rounding remainders, and IsZero() would then take them for moved nodes.
    if (IsZero(m_offsets(lo, s)) && IsZero(m_offsets(hi, s))) {
        for (int i = lo + 1; i < hi; ++i)
            resetNode(nodeIndex(i, s, m_sectors));
        return;
    }
    const GridPoint p0 = m_screen(lo, s), p1 = m_screen(hi, s);
    for (int i = lo + 1; i < hi; ++i) {
        // Share of the way from lo to hi: between circles 2 and 5, circle 3 gets 1/3 and circle 4
        // gets 2/3. Lightness is interpolated along with the position.
        const float t = float(i - lo) / float(hi - lo);
        moveNode(nodeIndex(i, s, m_sectors),
                 GridPoint{p0.x + (p1.x - p0.x) * t, p0.y + (p1.y - p0.y) * t, p0.z + (p1.z - p0.z) * t});
    }
}

// Nearest key further out in the sector, or -1 when there is none.
int PolarView::keyCircleAbove(int c, int s) const
{
    for (int j = c + 1; j < m_circles; ++j)
        if (m_keys[size_t(nodeIndex(j, s, m_sectors))])
            return j;
    return -1;
}

// Nearest key further in; the search ends at the centre, which is returned as 0 without looking at
// its flag.
int PolarView::keyCircleBelow(int c, int s) const
{
    for (int j = c - 1; j > 0; --j)
        if (m_keys[size_t(nodeIndex(j, s, m_sectors))])
            return j;
    return 0;
}

// Lays the free nodes on both sides of node k on lines again, up to the next key in each
// direction. Those keys stay put, so selected nodes must be marked as keys before this runs for
// any of them.
void PolarView::reinterpolateAround(int k)
{
    if (k < 0 || k >= nodeCount())
        return;
    // The centre belongs to every sector, so a change there spreads outwards along each of them.
    if (k == 0) {
        for (int s = 0; s < m_sectors; ++s) {
            const int above = keyCircleAbove(0, s);
            if (above > 0)
                interpolateSector(0, above, s);
        }
        return;
    }
    const int c = cellRow(k), s = cellColumn(k);
    const int above = keyCircleAbove(c, s);
    if (above > 0 && above < m_circles)
        interpolateSector(c, above, s);
    interpolateSector(keyCircleBelow(c, s), c, s);
}

// Gives up a fixed node. One between the centre and the outer circle stops being a key and falls
// onto the line between its neighbouring keys; the centre and the outer circle remain keys and go
// back to zero offset instead. Returns false for an end node that was already at zero.
bool PolarView::releaseNode(int k)
{
    if (k < 0 || k >= nodeCount())
        return false;
    const int c = cellRow(k), s = cellColumn(k);
    if (k != 0 && c < m_circles - 1) {
        m_keys[size_t(k)] = false;
        const int above = keyCircleAbove(c, s);
        interpolateSector(keyCircleBelow(c, s), above > 0 ? above : m_circles - 1, s);
        m_rects[size_t(k)] = nodeRect(screenAt(k), false, false);
        return true;
    }
    if (resetNode(k)) {
        reinterpolateAround(k);
        return true;
    }
    return false;
}

// Makes k the current node and fixes it as a key at its present place. A node outside the
// selection becomes the only selected one; a node already selected leaves the selection alone, so
// a drag can carry the whole group.
void PolarView::setCurrNode(int k)
{
    if (k < 0 || k >= nodeCount())
        return;
    const GridPoint p = nodeScreen(k);
    if (!m_keys[size_t(k)]) {
        m_keys[size_t(k)] = true;
        m_rects[size_t(k)] = nodeRect(p, true, false);
        update(nodeRect(p, true, true));
    }
    if (!m_selected[size_t(k)]) {
        // Matches the largest selection frame that render() draws, so the repaint clears the old
        // frames.
        const int h = int(RoundHalfAway(8 * Style::CurrentStyleScale()));
        for (int i = 0; i < nodeCount(); ++i)
            if (m_selected[size_t(i)]) {
                m_selected[size_t(i)] = false;
                const GridPoint q = nodeScreen(i);
                update(QRect(int(q.x) - h, int(q.y) - h, 2 * h + 1, 2 * h + 1));
            }
        m_selected[size_t(k)] = true;
        update(nodeRect(p, true, true));
    }
    if (k != m_current) {
        m_current = k;
        emit currNodeChanged();
    }
}

// Sets only the lightness offset, in both grids, for the centre in all columns. The index is not
// checked here, so callers must pass a valid node.
void PolarView::setNodeZOff(int k, float z)
{
    const int c = cellRow(k), s = cellColumn(k);
    if (m_offsets(c, s).z == z)
        return;
    const float zs = (z + 1) / 2;
    if (c == 0) {
        for (int col = 0; col < m_sectors; ++col) {
            m_offsets(0, col).z = z;
            if (m_screen.rows() > 0)
                m_screen(0, col).z = zs;
        }
    } else {
        m_offsets(c, s).z = z;
        if (m_screen.rows() > 0)
            m_screen(c, s).z = zs;
    }
}

void PolarView::setCurrZOff(float zoff, bool do_emit)
{
    if (m_offsets.isEmpty() || m_current < 0 || m_current >= nodeCount())
        return;
    zoff = std::clamp(zoff, -1.0f, 1.0f);
    if (m_selected[size_t(m_current)]) {
        // Every selected node becomes a key before the first one is interpolated. Otherwise, with
        // circles 2 and 4 of a sector selected, handling circle 2 would drag circle 4 onto the
        // line towards the next key.
        for (int i = 0; i < nodeCount(); ++i)
            if (m_selected[size_t(i)])
                m_keys[size_t(i)] = true;
        for (int i = 0; i < nodeCount(); ++i)
            if (m_selected[size_t(i)]) {
                setNodeZOff(i, zoff);
                reinterpolateAround(i);
            }
    } else {
        setNodeZOff(m_current, zoff);
        m_keys[size_t(m_current)] = true;
        reinterpolateAround(m_current);
    }
    updateNodeRects();
    update();
    if (do_emit)
        m_notify.start();
}

void PolarView::doSelectAll()
{
    bool changed = false;
    for (size_t i = 0; i < m_selected.size(); ++i)
        if (!m_selected[i]) {
            m_selected[i] = true;
            changed = true;
        }
    if (changed)
        update();
}

// The current node stays selected, so that later edits still have a target.
void PolarView::doDeselect()
{
    bool changed = false;
    for (int i = 0; i < nodeCount(); ++i) {
        const bool want = i == m_current;
        if (m_selected[size_t(i)] != want) {
            m_selected[size_t(i)] = want;
            changed = true;
        }
    }
    if (changed)
        update();
}

void PolarView::setGridSize(int sectors, int circles)
{
    if (sectors == m_sectors && circles == m_circles)
        return;
    // At least two circles are needed, because base radii divide by m_circles - 1.
    if (sectors < 1 || circles < 2)
        return;
    m_sectors = sectors;
    m_circles = circles;
    m_offsets.Resize(circles, sectors);
    rebuildScreenGrid(true);
    update();
    emit currNodeChanged();
}

void PolarView::clearOffsets()
{
    bool any = false;
    for (size_t i = 0; i < m_offsets.count() && !any; ++i)
        any = !IsZero(m_offsets.data()[i]);
    if (!any)
        return;
    m_offsets.Resize(m_circles, m_sectors);
    rebuildScreenGrid(true);
    update();
    emit currNodeChanged();
}

void PolarView::setOffsets(int cs, const Grid& grid)
{
    if (grid.columns() < 1 || grid.rows() < 2)
        return;
    m_sectors = grid.columns();
    m_circles = grid.rows();
    m_offsets = grid;
    // Only the two ends of each sector are keys after this; the loop below finds the others, since
    // the grid itself does not store them.
    rebuildScreenGrid(true);
    if (!m_keys.empty()) {
        for (int s = 0; s < m_sectors; ++s) {
            int last = 0;
            // Tests whether node j - 1 lies on the line from the last key to node j. With x
            // offsets 0, 0.1, 0.2, 0.2, j = 2 predicts 0.1 and matches; j = 3 predicts 0.2 - 0.2 /
            // 3 = 0.133 against 0.2, so circle 2 becomes a key and the next line starts there.
            for (int j = 2; j < m_circles; ++j) {
                const GridPoint& oj = m_offsets(j, s);
                const GridPoint& ol = m_offsets(last, s);
                const GridPoint& prev = m_offsets(j - 1, s);
                const float d = float(j - last);
                const GridPoint predicted{oj.x - (oj.x - ol.x) / d, oj.y - (oj.y - ol.y) / d, oj.z - (oj.z - ol.z) / d};
                if (std::fabs(prev.x - predicted.x) > 0.001f || std::fabs(prev.y - predicted.y) > 0.001f ||
                    std::fabs(prev.z - predicted.z) > 0.001f) {
                    m_keys[size_t(nodeIndex(j - 1, s, m_sectors))] = true;
                    last = j - 1;
                }
            }
        }
        updateNodeRects();
    }
    // An id outside 1 to 7 leaves the colour model as it is, while the grid is still taken over.
    if (cs != m_colorSpace && cs >= 1 && cs <= 7) {
        m_colorSpace = cs;
        restartWheel();
        if (m_source.ready.load())
            restartScatter();
    }
    emit currNodeChanged();
    update();
}

// The fit goes into local variables first, so a failure leaves the view's grid and colour model
// untouched.
bool PolarView::makeOffsByLUT(const cLUT_1D3_3D& lut)
{
    int cs = 0;
    Grid grid;
    if (!fitOffsetsToLUT(*m_converter, lut, cs, grid))
        return false;
    setOffsets(cs, grid);
    return true;
}

void PolarView::setColorSpace(int cs)
{
    if (cs == m_colorSpace || cs < 1 || cs > 7)
        return;
    m_colorSpace = cs;
    restartWheel();
    if (m_source.ready.load())
        restartScatter();
}

std::pair<int, int> PolarView::currNodePos() const
{
    if (m_current <= 0)
        return {0, 0};
    return {cellColumn(m_current), cellRow(m_current)};
}

float PolarView::currZOff() const
{
    if (m_offsets.isEmpty() || m_current < 0 || m_current >= nodeCount())
        return 0;
    return m_offsets(cellRow(m_current), cellColumn(m_current)).z;
}

bool PolarView::makeLUTbyOffs(int cs, const Grid& offsets, std::vector<float>& table, int size) const
{
    return Document::makeLUTbyOffs(*m_converter, cs, offsets, table, size);
}

// ---- eye dropper -------------------------------------------------------------------

void PolarView::setEyeDropColor(const QColor& color, bool select)
{
    const Geometry g = geometry();
    if (g.empty)
        return;
    float angle, radius, z;
    // The converter counts models from 0, the ids of this class from 1.
    m_converter->toPolar(m_colorSpace - 1, float(color.red()), float(color.green()), float(color.blue()), angle, radius,
                         z);
    const QPoint p(int(g.cx + std::cos(angle) * radius * kDisc * g.R),
                   int(g.cy - std::sin(angle) * radius * kDisc * g.R));
    if (p != m_eyeDrop) {
        m_eyeDrop = p;
        update();
    }
    if (select) {
        // Nearest sector, wrapped into range from either side. With 8 sectors an angle of 6.0
        // rounds to 8 and becomes 0, while -0.8 rounds to -1 and becomes 7.
        const int sector = ((int(RoundHalfAway(m_sectors * angle / kTwoPi)) % m_sectors) + m_sectors) % m_sectors;
        // Uses the undisplaced grid: with 8 circles a colour radius of 1 gives 7 * 0.86 = 6.02,
        // hence circle 6. A result of 0 selects the centre, whatever the sector.
        const int circle = int(RoundHalfAway((m_circles - 1) * radius * kDisc));
        setCurrNode(circle > 0 ? nodeIndex(std::min(circle, m_circles - 1), sector, m_sectors) : 0);
    }
}

void PolarView::clearEyeDropPoint()
{
    if (m_eyeDrop.isNull())
        return;
    m_eyeDrop = QPoint();
    update();
}

// ---- mouse -------------------------------------------------------------------------

void PolarView::updateHover(const QPoint& pos, bool force)
{
    bool hovered = false;
    for (const QRect& r : m_rects)
        if (r.contains(pos)) {
            hovered = true;
            break;
        }
    if (hovered == m_hover && !force)
        return;
    m_hover = hovered;
    if (hovered)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void PolarView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->localPos().toPoint();
    m_pressed = true;
    if (!m_hover)
        updateHover(pos, false);
    if (!m_hover)
        return;
    int node = -1;
    // Where rectangles overlap, the first key that has been moved wins; without one, the last node
    // hit is taken.
    for (int k = 0; k < int(m_rects.size()); ++k)
        if (m_rects[size_t(k)].contains(pos)) {
            node = k;
            if (m_keys[size_t(k)] && !IsZero(m_offsets(cellRow(k), cellColumn(k))))
                break;
        }
    if (node < 0)
        return;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const Qt::MouseButtons buttons = event->buttons();
    // Control with the left button alone only toggles the selection; no drag starts, as m_dragged
    // is left unset.
    if (mods == Qt::ControlModifier && buttons == Qt::LeftButton) {
        updateHover(pos, true);
        m_selected[size_t(node)] = !m_selected[size_t(node)];
        update(nodeRect(nodeScreen(node), true, true));
        return;
    }
    if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    if (buttons == Qt::RightButton) {
        bool any = false;
        if (m_selected[size_t(node)]) {
            for (int k = 0; k < nodeCount(); ++k)
                if (m_selected[size_t(k)] && m_keys[size_t(k)])
                    any = releaseNode(k) || any;
        } else if (m_keys[size_t(node)]) {
            any = releaseNode(node);
        }
        if (any) {
            updateHover(pos, false);
            update();
            // The signal goes out at once, so a pending timer is stopped to avoid announcing the
            // change twice.
            m_notify.stop();
            emit valueChanged();
            emit currNodeChanged();
        }
        return;
    }
    if (buttons == Qt::LeftButton) {
        updateHover(pos, true);
        m_pressPos = pos;
        m_dragged = node;
        // Start positions are kept for the hit node as well as the selected ones, because
        // setCurrNode() below may make it the selection.
        for (int k = 0; k < nodeCount(); ++k)
            if (k == node || m_selected[size_t(k)]) {
                const GridPoint p = nodeScreen(k);
                m_dragStarts[size_t(k)] = QPoint(int(p.x), int(p.y));
            }
        setCurrNode(node);
    }
}

void PolarView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->localPos().toPoint();
    if (!m_pressed) {
        updateHover(pos, false);
        update();
        return;
    }
    if (m_dragged < 0)
        return;
    // The button can be up without a release event having reached the view, so the drag ends here
    // too.
    if (!(event->buttons() & Qt::LeftButton)) {
        m_notify.stop();
        m_dragged = -1;
        m_pressed = event->buttons() != Qt::NoButton;
        m_pressPos = QPoint();
        updateHover(pos, true);
        return;
    }
    // Measured from the press point rather than the previous event, so rounding does not add up,
    // and a node clamped at the edge picks up the cursor again when it returns.
    const QPoint d = pos - m_pressPos;
    for (int i = 0; i < nodeCount(); ++i)
        if (m_selected[size_t(i)]) {
            const QPoint& st = m_dragStarts[size_t(i)];
            moveNode(i, GridPoint{float(st.x() + d.x() + 0.5), float(st.y() + d.y() + 0.5), nodeScreen(i).z});
        }
    // The order of these passes matters: first all selected nodes move, then all become keys, and
    // only then are the free nodes between them interpolated against final positions.
    for (int i = 0; i < nodeCount(); ++i)
        if (m_selected[size_t(i)])
            m_keys[size_t(i)] = true;
    for (int i = 0; i < nodeCount(); ++i)
        if (m_selected[size_t(i)] && m_keys[size_t(i)])
            reinterpolateAround(i);
    // moveNode() sized the rectangles before the new keys were marked, and keys have larger ones.
    updateNodeRects();
    update();
    m_notify.start();
}

void PolarView::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = event->buttons() != Qt::NoButton;
    if (event->button() == Qt::LeftButton && m_dragged >= 0) {
        m_dragged = -1;
        m_pressPos = QPoint();
        updateHover(event->localPos().toPoint(), true);
        // A drag that ends within the timer's wait reports its final value immediately.
        if (m_notify.isActive()) {
            m_notify.stop();
            emit valueChanged();
        }
    }
}

void PolarView::leaveEvent(QEvent* event)
{
    m_eyeDrop = QPoint();
    update();
    QFrame::leaveEvent(event);
}

void PolarView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Without a matching grid the arrays are built from scratch. Otherwise offsets scale with R,
    // and keys and selection are kept.
    if (m_screen.rows() != m_offsets.rows() || m_screen.columns() != m_offsets.columns() || m_keys.empty())
        rebuildScreenGrid(true);
    else
        rebuildScreenGrid(false);
    update();
}

// ---- painting ------------------------------------------------------------------------

void PolarView::paintEvent(QPaintEvent* event)
{
    if (frameWidth() > 0)
        QFrame::paintEvent(event);
    if (geometry().empty)
        return;
    QPainter painter(this);
    render(painter, mapFromGlobal(QCursor::pos()));
}

// Paints from back to front: background, wheel and scatter image, dashed circle, grid, nodes,
// selection frames, then the cursor marker. cursorPos is in widget coordinates.
void PolarView::render(QPainter& painter, const QPoint& cursorPos)
{
    const Geometry g = geometry();
    if (g.empty)
        return;
    const double scale = Style::CurrentStyleScale();
    painter.fillRect(g.content, m_back.isValid() ? m_back : palette().window().color());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect square(g.left, g.top, g.side, g.side);
    if (m_wheel.ready.load()) {
        painter.drawImage(square, m_wheel.image);
        if (m_scatter.ready.load())
            painter.drawImage(square, m_scatter.image);
    } else if (!m_wheel.worker.joinable()) {
        restartWheel();
    }
    // The colour radius 1.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::yellow, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(0.4);
    painter.drawEllipse(QPointF(g.cx, g.cy), kDisc * g.R, kDisc * g.R);
    painter.setOpacity(1);
    if (m_screen.rows() != m_circles || m_screen.columns() != m_sectors)
        return;
    // Grid lines.
    painter.setPen(QPen(QColor(Qt::black)));
    painter.setRenderHint(QPainter::Antialiasing, false);
    std::vector<QLineF> lines;
    lines.reserve(size_t(2 * (m_circles - 1) * m_sectors));
    // Each node from circle 1 outwards adds one line inwards and one to the next sector; the
    // modulo closes the ring. An 8 x 8 grid gives 2 * 7 * 8 = 112 lines.
    for (int c = 1; c < m_circles; ++c)
        for (int s = 0; s < m_sectors; ++s) {
            const GridPoint a = m_screen(c - 1, s), b = m_screen(c, s), n = m_screen(c, (s + 1) % m_sectors);
            lines.emplace_back(a.x, a.y, b.x, b.y);
            lines.emplace_back(b.x, b.y, n.x, n.y);
        }
    painter.drawLines(lines.data(), int(lines.size()));
    // Nodes, grey by their lightness offset.
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (int k = 0; k < nodeCount(); ++k) {
        // An unchanged lightness has z = 0.5 and gives the middle grey 128; offsets -1 and 1 give
        // black and white.
        const int grey = std::clamp(int(RoundHalfAway(255 * nodeScreen(k).z)), 0, 255);
        painter.setBrush(QColor(grey, grey, grey));
        const QRect& r = m_rects[size_t(k)];
        // A one pixel pen makes drawRect() cover one pixel more than the rectangle's size, so the
        // corner is pulled in to keep the outline inside the hit area.
        painter.drawRect(QRect(r.topLeft(), QPoint(r.right() - 1, r.bottom() - 1)));
    }
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    for (int k = 0; k < nodeCount(); ++k)
        if (m_selected[size_t(k)]) {
            const GridPoint p = nodeScreen(k);
            const int h = int(RoundHalfAway(scale * (m_keys[size_t(k)] ? 8 : 6)));
            painter.drawRect(QRect(QPoint(int(p.x) - h, int(p.y) - h), QPoint(int(p.x) + h - 1, int(p.y) + h - 1)));
        }
    // The cursor marker: a cross and, where the grid moves the colour under
    // it, an arrow to where it goes.
    QPoint at = cursorPos;
    if (!g.content.contains(at) && !m_eyeDrop.isNull())
        at = m_eyeDrop;
    if (!g.content.contains(at))
        return;
    QPointF start, end;
    // During a drag the arrow runs from the node's undisplaced place to its present one, instead
    // of starting at the cursor.
    if (m_dragged >= 0) {
        const GridPoint b = baseScreen(cellRow(m_dragged), cellColumn(m_dragged), g);
        const GridPoint e = nodeScreen(m_dragged);
        start = QPointF(b.x, b.y);
        end = QPointF(e.x, e.y);
    } else {
        if (!QRect(g.left, g.top, g.side, g.side).contains(at))
            return;
        start = QPointF(at) + QPointF(0.5, 0.5);
        const Zorpa::Detail::PointT<float> unit(float((start.x() - g.cx) / g.R), float((start.y() - g.cy) / g.R));
        const Zorpa::Detail::PointT<float> m = mapUnitPoint(unit, m_offsets);
        // A mapped point of exactly (0, 0) is drawn as a cross without an arrow.
        end = m.x == 0 && m.y == 0 ? start : QPointF(g.cx + m.x * g.R, g.cy + m.y * g.R);
    }
    if (start.isNull())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double L = 5 * scale;
    std::vector<QLineF> marks{QLineF(start - QPointF(L, L), start + QPointF(L, L)),
                              QLineF(start + QPointF(L, -L), start + QPointF(-L, L))};
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLines(marks.data(), int(marks.size()));
    if (end != start) {
        const QPointF d = end - start;
        const double len = std::hypot(d.x(), d.y());
        // Unit vector along the arrow and its perpendicular. At scale 1 the head reaches 10 pixels
        // back and 5 to each side; end != start keeps len above zero.
        const QPointF u = d / len, nrm(u.y(), -u.x());
        marks.emplace_back(start, end);
        marks.emplace_back(end, end - 2 * L * u + L * nrm);
        marks.emplace_back(end, end - 2 * L * u - L * nrm);
    }
    painter.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLines(marks.data(), int(marks.size()));
}

// ---- background jobs ----------------------------------------------------------------

void PolarView::stopJob(sImageJob& job)
{
    if (job.worker.joinable()) {
        job.progress.SetCanceled(true);
        job.worker.join();
    }
    job.ready.store(false);
}

void PolarView::restartWheel()
{
    stopJob(m_wheel);
    // Must follow stopJob(): resetting earlier would withdraw the cancel request the old worker is
    // meant to see.
    m_wheel.progress.Reset();
    const int model = m_colorSpace - 1;
    const ColorSpaceConverter* cv = m_converter.get();
    // Model and converter pointer are captured by value, so a later change of m_colorSpace does
    // not reach a running worker.
    m_wheel.worker = std::thread([this, model, cv] {
        QImage image;
        if (!cv->renderWheel(model, kWheelRadius, kWheelMargin, float(kDisc), image, &m_wheel.progress) ||
            m_wheel.progress.IsCanceled())
            return;
        m_wheel.image = image;
        // Set after the image has been stored; a reader that sees the flag also sees the finished
        // image.
        m_wheel.ready.store(true);
        QMetaObject::invokeMethod(this, "update", Qt::QueuedConnection);
    });
}

void PolarView::restartScatter()
{
    stopJob(m_scatter);
    // The queued call may arrive after a newer source job has cleared the flag; that job will
    // queue its own call when it is done.
    if (!m_source.ready.load())
        return;
    m_scatter.progress.Reset();
    const int model = m_colorSpace - 1;
    const ColorSpaceConverter* cv = m_converter.get();
    // A deep copy, so the source job can later replace its image while this worker is still
    // reading.
    const QImage source = m_source.image.copy();
    m_scatter.worker = std::thread([this, model, cv, source] {
        QImage image;
        if (!cv->renderScatter(model, kWheelRadius, kWheelMargin, float(kDisc), image, source, &m_scatter.progress) ||
            m_scatter.progress.IsCanceled())
            return;
        m_scatter.image = image;
        m_scatter.ready.store(true);
        QMetaObject::invokeMethod(this, "update", Qt::QueuedConnection);
    });
}

void PolarView::setSourceImage(const DataStorage::PixelPlane& plane)
{
    stopJob(m_source);
    m_source.progress.Reset();
    const DataStorage::PixelPlane copy(plane);
    m_source.worker = std::thread([this, copy] {
        const int w = copy.Width(), h = copy.Height();
        if (w <= 0 || h <= 0)
            return;
        QImage image;
        // Up to 1572864 pixels are converted at full size. The product is formed in 64 bits, as
        // 50000 x 50000 would overflow an int.
        if (int64_t(w) * h < 1572865) {
            if (!DataStorage::PlaneToQImage(image, CMM::cProfile::ptr_t(), copy, true))
                return;
        } else {
            // Scales both sides by one factor to about 1048576 pixels: 4000 x 3000 gives f =
            // 0.2956 and 1182 x 887. The lower bound of 1 keeps a very thin image from losing a
            // side.
            const double f = std::sqrt(1048576.0 / (double(w) * double(h)));
            const int sw = std::max(1, int(RoundHalfAway(w * f))), sh = std::max(1, int(RoundHalfAway(h * f)));
            DataStorage::PixelPlane small(copy.GetPixelFormat(0x1FFFE), QSize(sw, sh), copy.Profile());
            if (!DataStorage::ScaleWithAlpha(small, small.Bounds(), copy, copy.Bounds(), true, &m_source.progress))
                return;
            if (!DataStorage::PlaneToQImage(image, CMM::cProfile::ptr_t(), small, true))
                return;
        }
        if (image.isNull() || m_source.progress.IsCanceled())
            return;
        m_source.image = image;
        m_source.ready.store(true);
        // restartScatter() joins and starts threads, so it is queued to run on the view's own
        // thread instead of being called from this worker.
        QMetaObject::invokeMethod(this, "restartScatter", Qt::QueuedConnection);
    });
}

} // namespace Zorpa::Document
