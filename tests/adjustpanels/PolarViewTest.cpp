// The polar view of the LUT editor: its node bookkeeping (key nodes,
// selection, interpolation along a sector, release), the signals of its
// operations, mouse drags, the eye dropper's node, and the pictures behind
// it (the wheel and the image cloud) with the cursor's point mapping.
#include "adjustpanels/lutedit/PolarLut.h"
#include "adjustpanels/lutedit/PolarView.h"
#include "common/WaitFor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::Document;
using PointF = Zorpa::Detail::PointT<float>;

namespace {

struct ViewFixture
{
    ViewFixture()
    {
        view.setFrameShape(QFrame::NoFrame);
        view.resize(400, 400);
        view.show();
        QCoreApplication::processEvents();
    }
    QPoint At(int node) const
    {
        const PolarView::GridPoint p = view.nodeScreen(node);
        return QPoint(int(p.x), int(p.y));
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(type, at, view.mapToGlobal(at), button, held, mods);
        QApplication::sendEvent(&view, &e);
    }
    void Drag(int node, QPoint by)
    {
        const QPoint a = At(node);
        Mouse(QEvent::MouseMove, a, Qt::NoButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, a + by, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, a + by, Qt::LeftButton, Qt::NoButton);
    }
    PolarView view;
};

using ZorpaTest::WaitFor;

// Distance of point p from the line through a and b.
double OffLine(const PolarView::GridPoint& p, const PolarView::GridPoint& a, const PolarView::GridPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs(dy * (p.x - a.x) - dx * (p.y - a.y)) / std::hypot(dx, dy);
}

} // namespace

TEST(PolarView, AFreshViewHasEightByEightCellsAndItsKeyNodes)
{
    ViewFixture f;
    EXPECT_EQ(f.view.sectors(), 8);
    EXPECT_EQ(f.view.circles(), 8);
    ASSERT_EQ(f.view.nodeCount(), 57);
    for (int k = 0; k < 57; ++k)
        EXPECT_EQ(f.view.isKey(k), k == 0 || k >= 49) << k;
    EXPECT_EQ(f.view.currentNode(), 0);
    EXPECT_TRUE(f.view.isSelected(0));
    EXPECT_FALSE(f.view.isSelected(1));
}

TEST(PolarView, GridSizeAndClearingSignalTheNodeNotTheValue)
{
    ViewFixture f;
    QSignalSpy values(&f.view, &PolarView::valueChanged);
    QSignalSpy nodes(&f.view, &PolarView::currNodeChanged);
    f.view.setGridSize(8, 8);
    EXPECT_EQ(nodes.count(), 0);
    f.view.setCurrZOff(0.5f, false);
    f.view.setGridSize(12, 12);
    EXPECT_EQ(nodes.count(), 1);
    EXPECT_EQ(values.count(), 0);
    EXPECT_EQ(f.view.nodeCount(), 12 * 11 + 1);
    for (size_t i = 0; i < f.view.offsets().count(); ++i)
        EXPECT_EQ(f.view.offsets().data()[i], PolarView::GridPoint{});
    f.view.clearOffsets(); // nothing to clear
    EXPECT_EQ(nodes.count(), 1);
}

TEST(PolarView, LightnessOffsetsAreClampedAndFollowTheSelection)
{
    ViewFixture f;
    f.view.setCurrZOff(2.0f, false);
    EXPECT_FLOAT_EQ(f.view.currZOff(), 1.0f);
    // The centre is one node: every column of row 0 holds it.
    for (int s = 0; s < 8; ++s)
        EXPECT_FLOAT_EQ(f.view.offsets()(0, s).z, 1.0f);
    // Interpolated between the centre (z 1) and the outer key (z 0).
    const float z3 = f.view.offsets()(3, 2).z;
    EXPECT_NEAR(z3, 1.0f - 3.0f / 7.0f, 1e-4);
    QSignalSpy values(&f.view, &PolarView::valueChanged);
    f.view.setCurrZOff(-0.25f, true);
    EXPECT_TRUE(WaitFor([&] { return values.count() == 1; }));
}

TEST(PolarView, DraggingAnInnerNodeBendsItsSectorAndARightClickStraightensIt)
{
    ViewFixture f;
    QSignalSpy values(&f.view, &PolarView::valueChanged);
    QSignalSpy nodes(&f.view, &PolarView::currNodeChanged);
    const int node = PolarView::nodeIndex(4, 0, 8); // circle 4, sector 0
    f.Drag(node, QPoint(0, -30));
    EXPECT_TRUE(f.view.isKey(node));
    EXPECT_EQ(f.view.currentNode(), node);
    EXPECT_EQ(values.count(), 1); // at once on release
    EXPECT_GE(nodes.count(), 1);
    EXPECT_NE(f.view.offsets()(4, 0), PolarView::GridPoint{});
    // Circles 1..3 lie on the segment centre - node, 5..6 on node - rim.
    const auto screen = [&](int c) { return f.view.nodeScreen(PolarView::nodeIndex(c, 0, 8)); };
    for (int c : {1, 2, 3})
        EXPECT_LT(OffLine(screen(c), f.view.nodeScreen(0), screen(4)), 0.75) << c;
    for (int c : {5, 6})
        EXPECT_LT(OffLine(screen(c), screen(4), screen(7)), 0.75) << c;
    EXPECT_GT(OffLine(screen(4), f.view.nodeScreen(0), screen(7)), 20);
    // Right click: the node is released and the sector is one straight line
    // again (its ends have no offset, so every node goes home).
    values.clear();
    nodes.clear();
    const QPoint at = f.At(node);
    f.Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    f.Mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    f.Mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(f.view.isKey(node));
    EXPECT_EQ(values.count(), 1);
    EXPECT_EQ(nodes.count(), 1);
    for (size_t i = 0; i < f.view.offsets().count(); ++i)
        EXPECT_EQ(f.view.offsets().data()[i], PolarView::GridPoint{});
}

TEST(PolarView, ClicksThatChangeNothingSignalNothing)
{
    ViewFixture f;
    QSignalSpy values(&f.view, &PolarView::valueChanged);
    const int outer = PolarView::nodeIndex(7, 3, 8);
    const QPoint at = f.At(outer);
    f.Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    f.Mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    f.Mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(values.count(), 0);
    // Ctrl + left toggles the selection without a drag; Shift does nothing.
    f.Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    f.Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_TRUE(f.view.isSelected(outer));
    EXPECT_EQ(f.view.currentNode(), 0);
    f.Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    f.Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_TRUE(f.view.isSelected(outer));
    EXPECT_EQ(values.count(), 0);
    f.view.doDeselect();
    EXPECT_FALSE(f.view.isSelected(outer));
    EXPECT_TRUE(f.view.isSelected(0));
}

TEST(PolarView, RestoredGridsFindTheirBends)
{
    ViewFixture f;
    PolarView::Grid grid(6, 8); // 6 circles, 8 sectors
    // Sector 2 straight but displaced: a uniform shift along the sector.
    for (int c = 1; c < 6; ++c)
        grid(c, 2) = PolarView::GridPoint{0.02f * c, 0, 0};
    // Sector 5 rises to circle 3 and falls back to the rim: one bend.
    for (int c = 1; c <= 3; ++c)
        grid(c, 5) = PolarView::GridPoint{0, 0.1f * c / 3, 0};
    grid(4, 5) = PolarView::GridPoint{0, 0.05f, 0};
    f.view.setOffsets(PolarView::Lab, grid);
    EXPECT_EQ(f.view.colorSpace(), int(PolarView::Lab));
    EXPECT_EQ(f.view.sectors(), 8);
    EXPECT_EQ(f.view.circles(), 6);
    for (int c = 1; c < 5; ++c) {
        EXPECT_FALSE(f.view.isKey(PolarView::nodeIndex(c, 2, 8))) << c;
        EXPECT_EQ(f.view.isKey(PolarView::nodeIndex(c, 5, 8)), c == 3) << c;
    }
}

TEST(PolarView, TheEyeDropperPicksTheNodeOfItsColour)
{
    ViewFixture f;
    f.view.setEyeDropColor(QColor(128, 128, 128), true);
    EXPECT_EQ(f.view.currentNode(), 0);
    EXPECT_FALSE(f.view.eyeDropPoint().isNull());
    // HSL red: hue 0 at 45 degrees, sector round(8 / 8) = 1, circle
    // round(0.86 * 7) = 6.
    f.view.setEyeDropColor(QColor(255, 0, 0), true);
    EXPECT_EQ(f.view.currentNode(), PolarView::nodeIndex(6, 1, 8));
    f.view.clearEyeDropPoint();
    EXPECT_TRUE(f.view.eyeDropPoint().isNull());
}

TEST(PolarView, ATinyViewPaintsOnlyItsFrame)
{
    PolarView view;
    view.setFrameShape(QFrame::Box);
    view.setLineWidth(3);
    view.resize(6, 6);
    QImage image(6, 6, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    view.render(p, QPoint(3, 3));
    p.end();
    EXPECT_EQ(image, [] {
        QImage blank(6, 6, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }());
    EXPECT_FALSE(view.wheelReady());
}

TEST(PolarView, TheWheelAppearsAfterTheFirstPaintAndTheCloudAfterTheSource)
{
    ViewFixture f;
    EXPECT_FALSE(f.view.wheelReady());
    f.view.repaint();
    ASSERT_TRUE(WaitFor([&] { return f.view.wheelReady(); }));
    DataStorage::PixelPlane plane(DataStorage::kColorsRGB, -1, QSize(40, 30));
    const uint8_t red[4] = {0, 0, 255, 255};
    plane.FillRect(plane.Bounds(), red, DataStorage::PixelFormat::Bgra8());
    f.view.setSourceImage(plane);
    EXPECT_TRUE(WaitFor([&] { return f.view.sourceReady() && f.view.scatterReady(); }));
    // Changing the model restarts the wheel and the cloud.
    f.view.setColorSpace(PolarView::YUV);
    EXPECT_TRUE(WaitFor([&] { return f.view.wheelReady() && f.view.scatterReady(); }));
}

TEST(PolarRender, WheelValuesRiseInHsvAndLabIsFlat)
{
    ColorSpaceConverter cv;
    QImage hsv, lab;
    ASSERT_TRUE(cv.renderWheel(1, 350, 10, 0.86f, hsv));
    ASSERT_EQ(hsv.size(), QSize(721, 721));
    // HSV: value 0.4 at the centre (a grey), 0.8 at the rim.
    const QRgb centre = hsv.pixel(360, 360);
    EXPECT_EQ(qRed(centre), 102);
    EXPECT_EQ(qGreen(centre), 102);
    EXPECT_EQ(qBlue(centre), 102);
    const QRgb rim = hsv.pixel(360 + 301, 360);
    EXPECT_EQ(std::max({qRed(rim), qGreen(rim), qBlue(rim)}), 204);
    ASSERT_TRUE(cv.renderWheel(3, 350, 10, 0.86f, lab));
    float a, r, z;
    const QRgb c = lab.pixel(360, 360);
    cv.toPolar(3, float(qRed(c)), float(qGreen(c)), float(qBlue(c)), a, r, z);
    EXPECT_NEAR(z, 0.6, 0.01);
    EXPECT_LT(r, 0.01);
    // Cancelled: false.
    DataStorage::ProgressData progress;
    progress.SetCanceled(true);
    QImage none;
    EXPECT_FALSE(cv.renderWheel(0, 350, 10, 0.86f, none, &progress));
}

TEST(PolarRender, OneColourMakesOneSoftSpot)
{
    ColorSpaceConverter cv;
    QImage source(200, 200, QImage::Format_RGB32);
    source.fill(qRgb(255, 0, 0));
    QImage cloud;
    ASSERT_TRUE(cv.renderScatter(0, 350, 10, 0.86f, cloud, source));
    ASSERT_EQ(cloud.size(), QSize(721, 721));
    float angle, radius, z;
    cv.toPolar(0, 255, 0, 0, angle, radius, z);
    const double x = 360.5 + std::cos(angle) * 301 * radius, y = 360.5 - std::sin(angle) * 301 * radius;
    int lit = 0, peak = 0;
    for (int j = 0; j < 721; ++j)
        for (int i = 0; i < 721; ++i) {
            const int alpha = qAlpha(cloud.pixel(i, j));
            if (alpha == 0)
                continue;
            ++lit;
            peak = std::max(peak, alpha);
            EXPECT_LT(std::hypot(i + 0.5 - x, j + 0.5 - y), 2.5) << i << "," << j;
            EXPECT_EQ(cloud.pixel(i, j) & 0xFFFFFFu, 0xFFFFFFu);
        }
    EXPECT_GE(lit, 9);
    EXPECT_LE(lit, 25);
    EXPECT_GT(peak, 250); // 40000 splats of weight 1/100
}

TEST(PolarRender, UnitPointsMoveOnlyWhereTheGridDoes)
{
    PolarView::Grid grid(8, 8);
    EXPECT_EQ(mapUnitPoint(PointF(0.3f, -0.2f), grid), PointF(0, 0));
    // Move the whole circle 7 outward by 0.1 along x: a point beyond the rim
    // maps onto the displaced outer chord.
    for (int s = 0; s < 8; ++s)
        grid(7, s) = PolarView::GridPoint{0.1f, 0, 0};
    const PointF outer = mapUnitPoint(PointF(1.2f, 0), grid);
    EXPECT_NEAR(outer.x, 1.1f, 1e-4);
    EXPECT_NEAR(outer.y, 0, 1e-4);
    // A point on circle 6, between untouched rings 5 and 6: no displacement.
    EXPECT_EQ(mapUnitPoint(PointF(5.5f / 7, 0.01f), grid), PointF(0, 0));
    // The centre's own offset.
    PolarView::Grid centre(8, 8);
    for (int s = 0; s < 8; ++s)
        centre(0, s) = PolarView::GridPoint{0.05f, -0.02f, 0};
    const PointF c = mapUnitPoint(PointF(0, 0), centre);
    EXPECT_FLOAT_EQ(c.x, 0.05f);
    EXPECT_FLOAT_EQ(c.y, -0.02f);
}
