// The LUT editor's polar view: the colour wheel of a colour model, a white
// cloud of the edited image's colours over it, and a polar grid of S
// sectors by C circles whose nodes the user drags (hue and saturation) and
// gives lightness offsets. Nodes between two fixed ("key") nodes of a sector
// follow on a straight line. The offsets are what the editor turns into its
// 3D table (makeLUTbyOffs); the view only says that the grid or its current
// node changed.
//
// Nodes: node 0 is the centre, node k >= 1 circle (k - 1) / S + 1, sector
// (k - 1) mod S. Cell (c, s) of a grid is row c, column s; row 0 (the
// centre) holds one value in every column.
//
// The wheel, the image cloud and the reduced source image are made by three
// worker threads, one per job; each job has an atomic ready flag (its image
// is written only while clear and read only while set) and a cancel flag,
// and every restart or stop cancels and joins the worker first, on the GUI
// thread. Workers ask the GUI thread for repaints by queued calls.
#pragma once

#include "core/Matrix.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace Zorpa::Document {

class ColorSpaceConverter;
class cLUT_1D3_3D;

class PolarView : public QFrame
{
    Q_OBJECT
public:
    // A node's offset (x, y in unit-disc units, z lightness offset in
    // [-1, 1]), or in the screen grid its position in pixels and
    // z' = (z + 1) / 2.
    struct GridPoint
    {
        float x = 0;
        float y = 0;
        float z = 0;
        bool operator==(const GridPoint& o) const { return x == o.x && y == o.y && z == o.z; }
        bool operator!=(const GridPoint& o) const { return !(*this == o); }
    };
    enum eColorSpace { HSL = 1, HSV = 2, HSI = 3, Lab = 4, YUV = 5, AHSL = 6, HCY = 7 };
    using Grid = MatrixDynamic<GridPoint>;

    // "HSL" ... "HCY"; empty for an id without a name.
    static QString ColorSpaceName(int id);

    explicit PolarView(QWidget* parent = nullptr);
    ~PolarView() override;

    void setBackColor(const QColor& color);
    int colorSpace() const { return m_colorSpace; }
    int sectors() const { return m_sectors; }
    int circles() const { return m_circles; }
    const Grid& offsets() const { return m_offsets; }

    void setColorSpace(int cs);
    void setGridSize(int sectors, int circles);
    // Restores a stored grid (its width the sectors, its height the circles)
    // and finds its key nodes: a node where a sector bends by more than
    // 0.001 is fixed.
    void setOffsets(int cs, const Grid& grid);
    // Fits a grid to the table's 3D part; false, nothing changed, when none
    // fits.
    bool makeOffsByLUT(const cLUT_1D3_3D& lut);
    void clearOffsets();

    // Sector and circle of the current node ((0, 0) for the centre).
    std::pair<int, int> currNodePos() const;
    float currZOff() const;
    int currentNode() const { return m_current; }
    int nodeCount() const { return int(m_keys.size()); }
    bool isKey(int node) const { return node >= 0 && node < nodeCount() && m_keys[size_t(node)]; }
    bool isSelected(int node) const { return node >= 0 && node < nodeCount() && m_selected[size_t(node)]; }
    // Screen position (x, y) and z' of a node; the hit rectangle.
    GridPoint nodeScreen(int node) const;
    QRect nodeHitRect(int node) const;
    static int nodeIndex(int circle, int sector, int sectors)
    {
        return circle > 0 ? (circle - 1) * sectors + sector + 1 : 0;
    }

    void setSourceImage(const DataStorage::PixelPlane& plane);
    void setEyeDropColor(const QColor& color, bool select);
    void clearEyeDropPoint();
    QPoint eyeDropPoint() const { return m_eyeDrop; }

    // The table of a grid in the colour model (see makeLUTbyOffs in
    // PolarLut.h); true when some offset displaces something.
    bool makeLUTbyOffs(int cs, const Grid& offsets, std::vector<float>& table, int size) const;
    const ColorSpaceConverter& converter() const { return *m_converter; }

    // The background jobs' state (tests wait for them).
    bool wheelReady() const { return m_wheel.ready.load(); }
    bool scatterReady() const { return m_scatter.ready.load(); }
    bool sourceReady() const { return m_source.ready.load(); }
    // Draws the view as the paint event does into a painter of the view's
    // size (the redraw benchmark and tests use it).
    void render(QPainter& painter, const QPoint& cursor);

signals:
    void valueChanged();
    void currNodeChanged();

public slots:
    void setCurrZOff(float zoff, bool do_emit = true);
    void doSelectAll();
    void doDeselect();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct sImageJob
    {
        QImage image;
        std::atomic<bool> ready{false};
        DataStorage::ProgressData progress;
        std::thread worker;
    };
    struct Geometry
    {
        bool empty = true;
        QRect content;
        int side = 0, left = 0, top = 0;
        double cx = 0, cy = 0;
        double R = 0;
    };
    Geometry geometry() const;
    GridPoint baseScreen(int circle, int sector, const Geometry& g) const;
    QRect nodeRect(const GridPoint& p, bool key, bool large) const;
    int cellRow(int node) const { return node > 0 ? (node - 1) / m_sectors + 1 : 0; }
    int cellColumn(int node) const { return node > 0 ? (node - 1) % m_sectors : 0; }
    GridPoint& screenAt(int node) { return m_screen(cellRow(node), cellColumn(node)); }
    GridPoint& offsetAt(int node) { return m_offsets(cellRow(node), cellColumn(node)); }

    void rebuildScreenGrid(bool reset);
    void updateNodeRects();
    bool moveNode(int k, GridPoint p);
    bool resetNode(int k);
    void interpolateSector(int a, int b, int s);
    void reinterpolateAround(int k);
    bool releaseNode(int k);
    void setCurrNode(int k);
    void setNodeZOff(int k, float z);
    void updateHover(const QPoint& pos, bool force);
    int keyCircleAbove(int c, int s) const;
    int keyCircleBelow(int c, int s) const;

    void stopJob(sImageJob& job);
    void restartWheel();
    // Also called by the source job's worker through a queued call.
    Q_INVOKABLE void restartScatter();

    int m_colorSpace = HSL;
    int m_sectors = 8;
    int m_circles = 8;
    Grid m_offsets;
    QTimer m_notify;
    sImageJob m_wheel, m_scatter, m_source;
    std::unique_ptr<ColorSpaceConverter> m_converter;
    QColor m_back;
    Grid m_screen;
    std::vector<QRect> m_rects;
    std::vector<bool> m_keys;
    std::vector<bool> m_selected;
    int m_current = 0;
    bool m_hover = false;
    bool m_pressed = false;
    int m_dragged = -1;
    QPoint m_pressPos;
    std::vector<QPoint> m_dragStarts;
    QPoint m_eyeDrop;
};

} // namespace Zorpa::Document
