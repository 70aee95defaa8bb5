// Outlines along the rows and columns laid without the painter, against
// QPainter's antialiased fill of the same outline onto an 8-bit alpha image
// (the painter is the oracle the shapes were painted with before): edges on
// quarter pixels give the painter's bytes exactly, other edges within four
// levels (the painter rounds points to 1/64 pixel), under both fill
// rules, with overlapping and opposite subpaths, scaled and flipped, far
// past the tile, at part alpha and one paint over another; windows of the
// alpha and their boxes as those of the whole. Curves, slanted lines,
// turns and points that are not finite are refused.
#include "document/textshapes/RectilinearCoverage.h"
#include "document/textshapes/ShapesLayer.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using Zorpa::Document::RectilinearAlpha;
using Zorpa::Document::RectilinearCoverage;

namespace {

constexpr int kW = 40, kH = 30;

QPainterPath Rect(double x, double y, double w, double h, Qt::FillRule rule = Qt::WindingFill)
{
    QPainterPath p;
    p.setFillRule(rule);
    p.addRect(x, y, w, h);
    return p;
}

QPainterPath Stroked(const QPainterPath& outline, double width)
{
    QPen pen(Qt::black);
    pen.setWidthF(width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    QPainterPathStroker stroker(pen);
    stroker.setCurveThreshold(0.01);
    QPainterPath p = stroker.createStroke(outline);
    p.setFillRule(Qt::WindingFill);
    return p;
}

struct Paint
{
    QPainterPath path;
    int alpha;
};

// The painter's bytes: each paint filled in turn, source-over, onto a
// cleared alpha image.
QImage Painted(const std::vector<Paint>& paints, const QTransform& m)
{
    QImage image(kW, kH, QImage::Format_Alpha8);
    image.fill(0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(m);
    for (const Paint& paint : paints)
        p.fillPath(paint.path, QColor(0, 0, 0, paint.alpha));
    p.end();
    return image;
}

// Ours (at most two paints, the second over the first): false when an
// outline is refused.
bool Laid(const std::vector<Paint>& paints, const QTransform& m, QImage& out, RectilinearAlpha& alpha)
{
    out = QImage(kW, kH, QImage::Format_Alpha8);
    out.fill(0x5a); // every byte is set
    const Paint* under = paints.size() > 0 ? &paints[0] : nullptr;
    const Paint* over = paints.size() > 1 ? &paints[1] : nullptr;
    if (!alpha.Set(under ? &under->path : nullptr, uint8_t(under ? under->alpha : 0), over ? &over->path : nullptr,
                   uint8_t(over ? over->alpha : 0), m, kW, kH))
        return false;
    alpha.Lay(out.bits(), size_t(out.bytesPerLine()), 0, 0, kW, kH);
    return true;
}

int MostApart(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            most = std::max(most, std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x])));
    return most;
}

} // namespace

TEST(RectilinearCoverage, GivesThePaintersCoverage)
{
    QPainterPath frame = Rect(3, 4, 30, 20);
    frame.addRect(8.5, 9.25, 20, 10); // the same direction: winding 2 inside
    QPainterPath hole = Rect(3, 4, 30, 20);
    hole.addPath(Rect(8, 9, 20, 10).toReversed());
    QPainterPath evenOdd = frame;
    evenOdd.setFillRule(Qt::OddEvenFill);
    QPainterPath crossing = Rect(5.25, 2.5, 10, 20);
    crossing.addRect(2.5, 6.75, 30, 5);
    struct Case
    {
        const char* name;
        std::vector<Paint> paints;
        QTransform m;
        int tolerance;
    };
    const std::vector<Case> cases = {
        {"a rectangle on whole pixels", {{Rect(3, 4, 20, 10), 255}}, QTransform(), 0},
        {"a rectangle on half and quarter pixels", {{Rect(3.5, 4.25, 20.25, 10.5), 255}}, QTransform(), 0},
        {"a mitred stroke of a rectangle", {{Stroked(Rect(1.5, 1, 30, 25), 1), 255}}, QTransform(), 0},
        {"a mitred stroke 2.5 pixels wide", {{Stroked(Rect(4.25, 3.5, 28, 20), 2.5), 255}}, QTransform(), 0},
        {"overlapping subpaths, winding", {{frame, 255}}, QTransform(), 0},
        {"a hole of the opposite direction", {{hole, 255}}, QTransform(), 0},
        {"overlapping subpaths, even-odd", {{evenOdd, 255}}, QTransform(), 0},
        {"crossing rectangles", {{crossing, 255}}, QTransform(), 0},
        {"a faint fill under a stroke",
         {{Rect(2, 2, 30, 20), 5}, {Stroked(Rect(2, 2, 30, 20), 1), 255}},
         QTransform(),
         0},
        {"part alpha over part alpha", {{Rect(2.5, 2.5, 20, 20), 128}, {Rect(10.25, 8, 20, 15), 77}}, QTransform(), 0},
        {"edges between the painter's points", {{Rect(3.1, 4.37, 20.29, 10.61), 255}}, QTransform(), 4},
        {"scaled and moved",
         {{Rect(1, 1, 10, 8), 255}},
         QTransform::fromScale(2.5, 1.75) * QTransform::fromTranslate(0.5, 1.25),
         0},
        {"flipped",
         {{Rect(1, 1, 10, 8), 200}},
         QTransform::fromScale(-2, -1.5) * QTransform::fromTranslate(30.5, 25),
         0},
        {"far past the tile", {{Rect(-5000.5, -7000.25, 5020, 7015), 255}}, QTransform(), 0},
        {"ends past the whole numbers", {{Rect(-1e15, 10.5, 1e15 + 20.25, 1e15), 255}}, QTransform(), 0},
        {"thinner than a pixel", {{Rect(4.25, 3, 0.5, 20), 255}, {Rect(2, 10.5, 30, 0.25), 255}}, QTransform(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage ours;
        RectilinearAlpha alpha;
        ASSERT_TRUE(Laid(c.paints, c.m, ours, alpha));
        const QImage theirs = Painted(c.paints, c.m);
        EXPECT_LE(MostApart(ours, theirs), c.tolerance);
        // Something was laid, and not everywhere.
        int covered = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                covered += ours.constScanLine(y)[x] != 0;
        EXPECT_GT(covered, 0);
        EXPECT_FALSE(alpha.Empty());
    }
}

// Any window of the alpha is laid as that part of the whole, and its box
// is the box of the whole's bytes above zero there.
TEST(RectilinearCoverage, WindowsAndBoxesAreThoseOfTheWhole)
{
    QPainterPath frame = Rect(3, 4, 30, 20);
    frame.addRect(8.5, 9.25, 20, 10);
    frame.setFillRule(Qt::OddEvenFill);
    const std::vector<std::vector<Paint>> drawings = {
        {{Rect(2, 2, 30, 20), 5}, {Stroked(Rect(2, 2, 30, 20), 1), 255}},
        {{frame, 200}},
        {{Rect(2.5, 2.5, 20, 20), 128}, {Rect(10.25, 8, 20, 15), 77}},
        // Paints so faint that some of their coverage lays nothing.
        {{Rect(3.1, 4.37, 20.29, 10.61), 1}, {Stroked(Rect(4.25, 3.5, 28, 20), 2.5), 2}},
    };
    const int sides[] = {1, 3, 8, 16};
    for (size_t d = 0; d < drawings.size(); ++d) {
        SCOPED_TRACE(d);
        QImage whole;
        RectilinearAlpha alpha;
        ASSERT_TRUE(Laid(drawings[d], QTransform(), whole, alpha));
        for (int side : sides)
            for (int y1 = 0; y1 < kH; y1 += side)
                for (int x1 = 0; x1 < kW; x1 += side) {
                    const int x2 = std::min(kW, x1 + side), y2 = std::min(kH, y1 + side + 1);
                    SCOPED_TRACE(std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(side));
                    const int w = x2 - x1;
                    std::vector<uint8_t> part(size_t(w) * size_t(y2 - y1), 0x5a);
                    alpha.Lay(part.data(), size_t(w), x1, y1, x2, y2);
                    int left = x2, right = x1, top = y2, bottom = y1, wrong = 0;
                    for (int y = y1; y < y2; ++y)
                        for (int x = x1; x < x2; ++x) {
                            const uint8_t v = whole.constScanLine(y)[x];
                            wrong += part[size_t(y - y1) * size_t(w) + size_t(x - x1)] != v;
                            EXPECT_EQ(alpha.At(x, y), v);
                            if (v) {
                                left = std::min(left, x);
                                right = std::max(right, x + 1);
                                top = std::min(top, y);
                                bottom = std::max(bottom, y + 1);
                            }
                        }
                    EXPECT_EQ(wrong, 0);
                    const RectilinearAlpha::Box box = alpha.BoxOf(x1, y1, x2, y2);
                    if (left >= right) {
                        EXPECT_EQ(box.x1, box.x2);
                        continue;
                    }
                    EXPECT_EQ(box.x1, left);
                    EXPECT_EQ(box.x2, right);
                    EXPECT_EQ(box.y1, top);
                    EXPECT_EQ(box.y2, bottom);
                }
    }
}

TEST(RectilinearCoverage, RefusesWhatItDoesNotDraw)
{
    QPainterPath curve;
    curve.addEllipse(2, 2, 20, 10);
    QPainterPath slanted;
    slanted.moveTo(2, 2);
    slanted.lineTo(20, 3);
    slanted.lineTo(20, 20);
    QPainterPath many;
    for (size_t i = 0; i <= RectilinearCoverage::kMaxEdges; ++i)
        many.addRect(double(i % 30), double(i % 20), 1, 1);
    struct Case
    {
        const char* name;
        QPainterPath path;
        QTransform m;
    };
    const std::vector<Case> cases = {
        {"a curve", curve, QTransform()},
        {"a slanted line (the implicit close is one too)", slanted, QTransform()},
        {"a point placed past the largest double", Rect(1e127, 2, 1e126, 10), QTransform::fromScale(1e300, 1)},
        {"a turn", Rect(2, 2, 10, 10), QTransform().rotate(10)},
        {"a shear", Rect(2, 2, 10, 10), QTransform().shear(0.2, 0)},
        {"more edges than it takes", many, QTransform()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectilinearCoverage cover;
        EXPECT_FALSE(cover.Set(c.path, c.m, kW, kH));
        // Refused under or over a paint it takes, it keeps nothing.
        RectilinearAlpha alpha;
        const QPainterPath taken = Rect(2, 2, 10, 10);
        EXPECT_FALSE(alpha.Set(&c.path, 255, nullptr, 0, c.m, kW, kH));
        EXPECT_TRUE(alpha.Empty());
        EXPECT_FALSE(alpha.Set(&taken, 255, &c.path, 255, c.m, kW, kH));
        EXPECT_TRUE(alpha.Empty());
        EXPECT_EQ(alpha.At(5, 5), 0);
    }
}

namespace {

// The area of [x1, x2) x [y1, y2) within pixel (x, y).
double PixelArea(double x1, double y1, double x2, double y2, int x, int y)
{
    const double w = std::max(0.0, std::min(x2, x + 1.0) - std::max(x1, double(x)));
    const double h = std::max(0.0, std::min(y2, y + 1.0) - std::max(y1, double(y)));
    return w * h;
}

} // namespace

// A rectangle's mitred stroke outlines the ring between the rectangle grown
// and shrunk by half the pen's width: laid from its exact coverage each
// pixel holds the ring's area there (a double-precision reference), also
// at the inner corners, which the stroker's joins loop through (they were
// covered up to a quarter more). Other pens and paths keep the stroker's
// outline.
TEST(RectilinearCoverage, RectangleStrokesAreTheirRing)
{
    struct Case
    {
        double x, y, w, h, pen;
        bool reversed;
    };
    const Case cases[] = {
        {5, 5.25, 20, 18, 1, false}, {4.5, 3, 22.25, 19.5, 2, false}, {6.25, 4.75, 17, 15.5, 2.5, true},
        {3, 3, 30, 20, 3, true},     {10.5, 8.25, 4.5, 5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " pen " + std::to_string(c.pen));
        QPainterPath path;
        path.addRect(c.x, c.y, c.w, c.h);
        if (c.reversed)
            path = path.toReversed();
        QPen pen(Qt::black);
        pen.setWidthF(c.pen);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(2);
        const QPainterPath outline = Zorpa::Document::StrokeOutline(path, pen);
        RectilinearAlpha alpha;
        ASSERT_TRUE(alpha.Set(nullptr, 0, &outline, 255, QTransform(), kW, kH));
        std::vector<uint8_t> laid(size_t(kW) * kH);
        alpha.Lay(laid.data(), kW, 0, 0, kW, kH);
        const double half = c.pen / 2;
        int most = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const double area = PixelArea(c.x - half, c.y - half, c.x + c.w + half, c.y + c.h + half, x, y) -
                                    PixelArea(c.x + half, c.y + half, c.x + c.w - half, c.y + c.h - half, x, y);
                const int want = int(std::min(255.0, std::floor(area * 256 + 1e-7)));
                most = std::max(most, std::abs(int(laid[size_t(y) * kW + size_t(x)]) - want));
            }
        EXPECT_EQ(most, 0);
    }
    // A dashed or rounded pen, a rectangle thinner than the pen and an open
    // path go to the stroker.
    QPainterPath rect;
    rect.addRect(5, 5, 20, 10);
    QPainterPath open;
    open.moveTo(5, 5);
    open.lineTo(25, 5);
    open.lineTo(25, 15);
    open.lineTo(5, 15);
    QPen dashed(Qt::black, 1, Qt::DashLine), round(Qt::black, 1), wide(Qt::black, 12);
    round.setJoinStyle(Qt::RoundJoin);
    wide.setJoinStyle(Qt::MiterJoin);
    QPen mitred(Qt::black, 1);
    mitred.setJoinStyle(Qt::MiterJoin);
    for (const auto& [path, pen] :
         {std::pair<QPainterPath, QPen>{rect, dashed}, {rect, round}, {rect, wide}, {open, mitred}}) {
        QPainterPathStroker stroker(pen);
        stroker.setCurveThreshold(0.01);
        EXPECT_EQ(Zorpa::Document::StrokeOutline(path, pen).elementCount(), stroker.createStroke(path).elementCount());
    }
}
