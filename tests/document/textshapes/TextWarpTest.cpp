// Warp geometry of text layers: every style and orientation against a
// double-precision reference written separately in Python
// (warp_reference.py), the identity at bend 0, the fixed points the styles
// promise, the path warp's subdivision and the inverse search.
#include "document/textshapes/TextWarp.h"

#include "common/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Zorpa::Document;

namespace {

struct Case
{
    TextWarp warp;
    QRectF rect;
    QPointF p;
};

std::vector<QPointF> Reference(const std::vector<Case>& cases)
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in.txt"), out = dir.filePath("out.txt");
    {
        QFile f(in);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream s(&f);
        s.setRealNumberPrecision(17);
        for (const Case& c : cases)
            s << c.warp.style << ' ' << c.warp.orientation << ' ' << c.warp.bend << ' ' << c.warp.horizontalDistortion
              << ' ' << c.warp.verticalDistortion << ' ' << c.rect.left() << ' ' << c.rect.top() << ' '
              << c.rect.right() << ' ' << c.rect.bottom() << ' ' << c.p.x() << ' ' << c.p.y() << '\n';
    }
    QProcess py;
    py.start("/usr/bin/python3", {ZorpaTest::SourceDir() + "/tests/document/textshapes/warp_reference.py", in, out});
    if (!py.waitForFinished(120000) || py.exitCode() != 0) {
        ADD_FAILURE() << "reference failed: " << py.readAllStandardError().toStdString();
        return {};
    }
    QFile f(out);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<QPointF> r;
    QTextStream s(&f);
    while (!s.atEnd()) {
        const QStringList v = s.readLine().split(' ', Qt::SkipEmptyParts);
        if (v.size() == 2)
            r.emplace_back(v[0].toDouble(), v[1].toDouble());
    }
    return r;
}

TextWarp Warp(int style, int orientation, int bend, int hd = 0, int vd = 0)
{
    TextWarp w;
    w.style = style;
    w.orientation = orientation;
    w.bend = bend;
    w.horizontalDistortion = hd;
    w.verticalDistortion = vd;
    return w;
}

// The corners, edge midpoints, centre and the two centre lines of the box.
std::vector<QPointF> Probes(const QRectF& r)
{
    std::vector<QPointF> p;
    for (int i = 0; i <= 4; ++i) {
        const double fx = i / 4.0;
        for (int j = 0; j <= 4; ++j) {
            const double fy = j / 4.0;
            if (i == 0 || i == 4 || j == 0 || j == 4 || i == 2 || j == 2)
                p.emplace_back(r.left() + fx * r.width(), r.top() + fy * r.height());
        }
    }
    return p;
}

} // namespace

// Every style in both orientations, with and without both distortions, at
// bends of both signs: the corners and centre lines land where the double-
// precision reference puts them, within single-precision rounding of the
// box's size.
TEST(TextWarp, EveryStyleMatchesTheDoublePrecisionReference)
{
    const QRectF rect(0, 0, 200, 100);
    std::vector<Case> cases;
    const int bends[] = {-100, -35, 60, 100};
    const int distortions[][2] = {{0, 0}, {40, 0}, {0, -30}, {-25, 55}};
    for (int style = 1; style <= 15; ++style)
        for (int orientation = 0; orientation <= 1; ++orientation)
            for (int bend : bends)
                for (const auto& d : distortions)
                    for (const QPointF& p : Probes(rect))
                        cases.push_back({Warp(style, orientation, bend, d[0], d[1]), rect, p});
    const std::vector<QPointF> ref = Reference(cases);
    ASSERT_EQ(ref.size(), cases.size());
    int bad = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const QPointF got = WarpPoint(cases[i].p, cases[i].warp, cases[i].rect);
        const double err = std::hypot(got.x() - ref[i].x(), got.y() - ref[i].y());
        // Single-precision arithmetic over magnitudes of a few hundred
        // pixels (shell and rise styles reach several box sizes away).
        const double tol = 2e-3 + 2e-5 * std::hypot(ref[i].x(), ref[i].y());
        if (!(err <= tol) && bad++ < 10)
            ADD_FAILURE() << "style " << cases[i].warp.style << " orientation " << cases[i].warp.orientation << " bend "
                          << cases[i].warp.bend << " distortions " << cases[i].warp.horizontalDistortion << "/"
                          << cases[i].warp.verticalDistortion << " at (" << cases[i].p.x() << ", " << cases[i].p.y()
                          << "): got (" << got.x() << ", " << got.y() << "), want (" << ref[i].x() << ", " << ref[i].y()
                          << ")";
    }
    EXPECT_EQ(bad, 0);
}

TEST(TextWarp, BendZeroWithoutDistortionIsTheIdentityForEveryStyle)
{
    const QRectF rect(10, 20, 300, 80);
    for (int style = 0; style <= 16; ++style) {
        for (int orientation = 0; orientation <= 1; ++orientation) {
            const TextWarp w = Warp(style, orientation, 0);
            for (const QPointF& p : Probes(rect)) {
                const QPointF q = WarpPoint(p, w, rect);
                EXPECT_NEAR(q.x(), p.x(), 1e-4) << style;
                EXPECT_NEAR(q.y(), p.y(), 1e-4) << style;
            }
            QPainterPath path;
            path.addRect(rect);
            const QPainterPath before = path;
            WarpPath(path, w, rect);
            EXPECT_EQ(path.elementCount(), before.elementCount()) << style;
        }
    }
}

TEST(TextWarp, FixedPointsOfTheStyles)
{
    const QRectF rect(0, 0, 200, 100);
    struct Expect
    {
        TextWarp warp;
        QPointF p, want;
    };
    const Expect cases[] = {
        {Warp(8, 0, 100), {50, 50}, {50, -10}},      {Warp(8, 0, 100), {0, 50}, {0, 50}},
        {Warp(8, 0, 100), {200, 50}, {200, 50}},     {Warp(1, 0, 0, 50), {150, 50}, {150, 50}},
        {Warp(1, 0, 0, 50), {150, 0}, {150, -12.5}}, {Warp(1, 0, 0, 50), {150, 100}, {150, 112.5}},
        {Warp(15, 0, 80), {100, 50}, {100, 50}},     {Warp(15, 0, -60), {0, 0}, {0, 0}},
        {Warp(15, 1, 100), {200, 100}, {200, 100}},  {Warp(12, 0, 70), {100, 50}, {100, 50}},
        {Warp(12, 1, -70), {100, 50}, {100, 50}},
    };
    for (const Expect& c : cases) {
        const QPointF q = WarpPoint(c.p, c.warp, rect);
        EXPECT_NEAR(q.x(), c.want.x(), 1e-3) << c.warp.style;
        EXPECT_NEAR(q.y(), c.want.y(), 1e-3) << c.warp.style;
    }
}

TEST(TextWarp, OrientationOnlyFlipsSqueezeAmongTheSymmetricStyles)
{
    const QRectF rect(0, 0, 200, 100);
    for (int style : {12, 13, 15}) {
        for (const QPointF& p : Probes(rect)) {
            const QPointF h = WarpPoint(p, Warp(style, 0, 45), rect);
            const QPointF v = WarpPoint(p, Warp(style, 1, 45), rect);
            EXPECT_NEAR(h.x(), v.x(), 1e-4) << style;
            EXPECT_NEAR(h.y(), v.y(), 1e-4) << style;
        }
    }
    for (const QPointF& p : Probes(rect)) {
        const QPointF h = WarpPoint(p, Warp(14, 0, 45), rect);
        const QPointF v = WarpPoint(p, Warp(14, 1, -45), rect);
        EXPECT_NEAR(h.x(), v.x(), 1e-4);
        EXPECT_NEAR(h.y(), v.y(), 1e-4);
    }
}

TEST(TextWarp, PathSubdivisionFollowsTheWarpWithinHalfAPixel)
{
    const QRectF rect(0, 0, 400, 100);
    const TextWarp w = Warp(1, 0, 70);
    // A long straight edge that the arc bends: cut into many pieces, each
    // vertex of the result on the exact image of the edge.
    const std::vector<QPointF> v = WarpSubdivideLine(QPointF(0, 0), QPointF(400, 0), w, rect);
    EXPECT_GT(v.size(), 8u);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(400, 0);
    WarpPath(path, w, rect);
    ASSERT_EQ(path.elementCount(), int(v.size()));
    for (int i = 1; i < path.elementCount(); ++i) {
        // Between two vertices the chord stays within the tolerance of the
        // warped edge: its midpoint against the image of the source midpoint.
        const QPointF a = path.elementAt(i - 1), b = path.elementAt(i);
        const QPointF srcMid = (v[size_t(i - 1)] + v[size_t(i)]) / 2;
        const QPointF exact = WarpPoint(srcMid, w, rect);
        EXPECT_LT(std::hypot((a + b).x() / 2 - exact.x(), (a + b).y() / 2 - exact.y()), 0.6);
    }
    // A segment of at most half a pixel stays one segment.
    QPainterPath tiny;
    tiny.moveTo(100, 40);
    tiny.lineTo(100.4, 40.2);
    WarpPath(tiny, w, rect);
    EXPECT_EQ(tiny.elementCount(), 2);
    // Styles outside 1..15 leave a path alone.
    QPainterPath same;
    same.addEllipse(rect);
    const QPainterPath copy = same;
    WarpPath(same, Warp(16, 0, 100), rect);
    EXPECT_EQ(same, copy);
}

TEST(TextWarp, CurvesAreSplitUntilTheirSamplesAgree)
{
    const QRectF rect(0, 0, 300, 120);
    const TextWarp w = Warp(9, 0, 90, 20, -20);
    QPainterPath path;
    path.moveTo(0, 60);
    path.cubicTo(100, -40, 200, 160, 300, 60);
    WarpPath(path, w, rect);
    // Walk the result: every cubic piece's midpoint lies within the
    // tolerance of the warped source curve (found by dense sampling).
    std::vector<QPointF> exact;
    QPainterPath src;
    src.moveTo(0, 60);
    src.cubicTo(100, -40, 200, 160, 300, 60);
    for (int i = 0; i <= 4000; ++i)
        exact.push_back(WarpPoint(src.pointAtPercent(i / 4000.0), w, rect));
    EXPECT_GT(path.elementCount(), 4);
    for (int i = 1; i + 2 < path.elementCount(); i += 3) {
        const QPointF p0 = path.elementAt(i - 1), c1 = path.elementAt(i), c2 = path.elementAt(i + 1),
                      p3 = path.elementAt(i + 2);
        const QPointF m = (p0 + 3 * c1 + 3 * c2 + p3) / 8;
        double best = 1e9;
        for (const QPointF& e : exact)
            best = std::min(best, std::hypot(e.x() - m.x(), e.y() - m.y()));
        EXPECT_LT(best, 0.6);
    }
}

TEST(TextWarp, InverseFindsTheSourceOrSaysOutside)
{
    const QRectF rect(0, 0, 200, 100);
    for (const TextWarp& w : {Warp(1, 0, 50), Warp(5, 0, -40), Warp(15, 0, 70), Warp(13, 1, 60, 20, 10)}) {
        for (const QPointF& src : {QPointF(50, 30), QPointF(120, 70), QPointF(190, 10)}) {
            const QPointF img = WarpPoint(src, w, rect);
            const QPointF back = UnwarpPoint(img, w, rect);
            EXPECT_NEAR(back.x(), src.x(), 1.0) << w.style;
            EXPECT_NEAR(back.y(), src.y(), 1.0) << w.style;
        }
        EXPECT_EQ(UnwarpPoint(QPointF(5000, -3000), w, rect), QPointF(-1, -1));
    }
    EXPECT_EQ(UnwarpPoint(QPointF(12.25, 7.5), Warp(0, 0, 50), rect), QPointF(12.25, 7.5));
}

// A warp over a rectangle without area, with NaN sides, or with amounts far
// outside their range maps points to themselves or to finite points.
TEST(TextWarp, DegenerateInputNeverDividesByZero)
{
    for (const QRectF& r : {QRectF(0, 0, 0, 50), QRectF(0, 0, 100, 0), QRectF(0, 0, qQNaN(), 10)}) {
        for (int style = 1; style <= 15; ++style) {
            const QPointF q = WarpPoint(QPointF(3, 4), Warp(style, 0, 100, 50, 50), r);
            EXPECT_EQ(q, QPointF(3, 4)) << style;
            QPainterPath p;
            p.addRect(QRectF(0, 0, 10, 10));
            WarpPath(p, Warp(style, 0, 100), r);
            EXPECT_EQ(p.elementCount(), 5);
        }
    }
    const QRectF rect(0, 0, 200, 100);
    for (int style = 1; style <= 15; ++style) {
        const QPointF huge = WarpPoint(QPointF(40, 40), Warp(style, 0, 100000, -700, 9000), rect);
        const QPointF clamped = WarpPoint(QPointF(40, 40), Warp(style, 0, 100, -100, 100), rect);
        EXPECT_TRUE(std::isfinite(huge.x()) && std::isfinite(huge.y())) << style;
        EXPECT_EQ(huge, clamped) << style;
    }
}

TEST(TextWarp, KeywordsRoundTrip)
{
    for (int s = 0; s < kWarpStyleCount; ++s)
        EXPECT_EQ(WarpStyleFromKeyword(WarpStyleKeyword(s)), s);
    EXPECT_STREQ(WarpStyleKeyword(9), "warpWave");
    EXPECT_EQ(WarpStyleFromKeyword("warpBogus"), 0);
    EXPECT_STREQ(WarpStyleKeyword(16), "");
}
