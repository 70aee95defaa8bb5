// Vector paths: building rules, bounds, hit tests, flattening and the
// stamp-driven painter-path cache.
#include "document/VPath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::DataStorage;

namespace {

// Builds a closed rectangle of five points, since the last line returns to the start. With reverse
// the corners are visited the other way round, which turns the winding direction and matters for
// the non-zero fill rule.
VPath::ptr_t Rect(double x0, double y0, double x1, double y1, bool reverse = false)
{
    VPath::ptr_t p(new VPath);
    p->MoveTo(x0, y0);
    if (!reverse) {
        p->LineTo(x1, y0);
        p->LineTo(x1, y1);
        p->LineTo(x0, y1);
    } else {
        p->LineTo(x0, y1);
        p->LineTo(x1, y1);
        p->LineTo(x1, y0);
    }
    p->LineTo(x0, y0);
    return p;
}

} // namespace

// A move directly after a move replaces the point, so (1, 2) is gone and no empty subpath is left
// behind.
TEST(VPathBuild, MoveToTwiceKeepsOneMovePoint)
{
    VPath p;
    p.MoveTo(1, 2);
    p.MoveTo(3, 4);
    ASSERT_EQ(p.Points().size(), 1u);
    EXPECT_EQ(p.Points()[0].x, 3);
    EXPECT_EQ(p.Points()[0].y, 4);
    EXPECT_EQ(p.SubpathStart(), 0);
}

TEST(VPathBuild, LineToDuplicatesAndClosedBit)
{
    VPath p;
    p.MoveTo(0, 0);
    // Too short to count as a line, so the path keeps its single point.
    p.LineTo(5e-7, 0); // within 1e-6 of the last point
    EXPECT_EQ(p.Points().size(), 1u);
    p.LineTo(10, 0);
    p.LineTo(10, 10);
    EXPECT_FALSE(p.Flags() & VPath::kClosed);
    // Returning to the start of the subpath sets the closed bit. The next line, to (3, 3), leaves
    // the start again and clears it.
    p.LineTo(0, 0);
    EXPECT_TRUE(p.Flags() & VPath::kClosed);
    EXPECT_TRUE(p.IsClosedLoop());
    p.LineTo(3, 3);
    EXPECT_FALSE(p.Flags() & VPath::kClosed);
}

TEST(VPathBuild, DegenerateCubicAndQuad)
{
    VPath p;
    p.MoveTo(2, 2);
    // The control points and the end all lie within the tolerance of the current point, so the
    // whole curve is dropped and not just part of it.
    p.CubicTo({2, 2}, {2, 2 + 1e-7}, {2, 2});
    EXPECT_EQ(p.Points().size(), 1u);

    VPath q;
    q.MoveTo(0, 0);
    // A quadratic curve is stored as a cubic. Its control points lie two thirds of the way from
    // each end towards the quadratic one: 0 + 2/3 * (0 - 0) = 0 and 3 + 2/3 * (0 - 3) = 1. In the
    // point types, 2 is the first control point, while the second one and the end point are both
    // 3.
    q.QuadTo({0, 0}, {3, 0});
    ASSERT_EQ(q.Points().size(), 4u);
    EXPECT_EQ(q.Points()[1].type, 2);
    EXPECT_DOUBLE_EQ(q.Points()[1].x, 0);
    EXPECT_DOUBLE_EQ(q.Points()[2].x, 1);
    EXPECT_EQ(q.Points()[2].type, 3);
    EXPECT_DOUBLE_EQ(q.Points()[3].x, 3);
    EXPECT_EQ(q.Points()[3].type, 3);
}

TEST(VPathBuild, PendingSubpathStartsAtLastPoint)
{
    VPath p;
    p.MoveTo(1, 1);
    p.LineTo(4, 1);
    // Nothing is added yet. The next line first repeats the last point (4, 1) as a move point at
    // index 2, then adds its own end, which makes four points, and the flag is used up.
    p.SetNewSubpath(true);
    p.LineTo(4, 5);
    ASSERT_EQ(p.Points().size(), 4u);
    EXPECT_EQ(p.Points()[2].type, 0);
    EXPECT_EQ(p.Points()[2].x, 4);
    EXPECT_EQ(p.SubpathStart(), 2);
    EXPECT_FALSE(p.Flags() & VPath::kPendingSubpath);
}

// A stamp names one state of the geometry for the cache. As long as no cache was built from it,
// further changes may share it; once CachedPath has used it, the next change must take a new one.
TEST(VPathStamps, ChangesReuseStampUntilCacheRebuild)
{
    tBufferMgr<PixelPlane> cache;
    VPath::ptr_t p(new VPath);
    p->MoveTo(0, 0);
    const int32_t s1 = p->Stamp();
    p->LineTo(1, 1);
    EXPECT_EQ(p->Stamp(), s1);
    p->CachedPath(cache);
    EXPECT_FALSE(p->Flags() & VPath::kStampTaken);
    // Draws a new stamp and sets the stamp-taken bit again. Clear below therefore meets the case
    // in which a line would have reused the stamp.
    p->LineTo(2, 0);
    EXPECT_NE(p->Stamp(), s1);
    // Clear takes a new stamp even when one was taken.
    const int32_t s2 = p->Stamp();
    p->Clear();
    EXPECT_NE(p->Stamp(), s2);
}

// The copy starts with the same stamp as the original and with the bit that allows reuse. If b
// then changed under that stamp, two different outlines would share one stamp and the cache could
// hand out the wrong one.
TEST(VPathStamps, CopyChangedAfterRebuildNeverReusesOriginalStamp)
{
    tBufferMgr<PixelPlane> cache;
    VPaths set("S");
    VPath::ptr_t a = Rect(0, 0, 10, 10);
    VPath::ptr_t b(new VPath(*a)); // copied while the stamp-taken bit is set
    set.Paths().push_back(a);
    set.CachedPath(cache);
    // A sixth point for b, while a keeps its five. The element counts below tell the two painter
    // paths apart.
    b->LineTo(20, 20);
    EXPECT_NE(b->Stamp(), a->Stamp());
    // Each path's painter path shows its own geometry.
    EXPECT_EQ(b->CachedPath(cache).elementCount(), 6);
    EXPECT_EQ(a->CachedPath(cache).elementCount(), 5);
}

TEST(VPathGeometry, BoundsTable)
{
    struct Case
    {
        const char* name;
        VPath::ptr_t path;
        VRect want;
    };
    // This path has no height and the next one no width. Their boxes are widened on the flat side
    // by about 1e-6, and the single point by one step of double in both directions, so right stays
    // above left and bottom above top.
    VPath::ptr_t horiz(new VPath);
    horiz->MoveTo(0, 5);
    horiz->LineTo(10, 5);
    VPath::ptr_t vert(new VPath);
    vert->MoveTo(3, 0);
    vert->LineTo(3, 8);
    VPath::ptr_t dot(new VPath);
    dot->MoveTo(2, 2);
    // A symmetric arch: y(t) = 3 t (1 - t) * 40 peaks at t = 0.5 with 30.
    VPath::ptr_t arch(new VPath);
    arch->MoveTo(0, 0);
    arch->CubicTo({0, 40}, {10, 40}, {10, 0});
    // The arch shows that the box follows the curve and not its control points: they reach y = 40,
    // the box ends at 30. An empty path gives a zero rectangle that is not widened.
    const Case cases[] = {
        {"empty", VPath::ptr_t(new VPath), {0, 0, 0, 0}},
        {"horizontal", horiz, {0, 5, 10, 5 + 9.999999974752427e-7}},
        {"vertical", vert, {3, 0, 3 + 9.999999974752427e-7, 8}},
        {"point", dot, {2, 2, std::nextafter(2.0, 3.0), std::nextafter(2.0, 3.0)}},
        {"arch", arch, {0, 0, 10, 30}},
        {"rect", Rect(1, 2, 7, 9), {1, 2, 7, 9}},
    };
    for (const Case& c : cases) {
        // Adds the case name to failure messages, which would otherwise show just the line inside
        // the loop.
        SCOPED_TRACE(c.name);
        const VRect r = c.path->Bounds();
        EXPECT_DOUBLE_EQ(r.left, c.want.left);
        EXPECT_DOUBLE_EQ(r.top, c.want.top);
        EXPECT_DOUBLE_EQ(r.right, c.want.right);
        EXPECT_DOUBLE_EQ(r.bottom, c.want.bottom);
    }
}

TEST(VPathGeometry, CubicBoundsFindsExtremaAgainstDenseSampling)
{
    // The control points lie well outside the box of the two ends, so the limits in x and y are
    // reached inside the curve and not at its ends.
    const QPointF p0(0, 0), c1(-30, 50), c2(60, -40), p3(20, 10);
    const QRectF r = CubicBounds(p0, c1, c2, p3);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    // Near an extremum the curve is flat, so the nearest sample misses it by about half the second
    // derivative times the squared distance. With at most 840 and 5e-6 this is about 1e-8, well
    // below the tolerance of 1e-6 used for the comparison.
    for (int i = 0; i <= 100000; ++i) {
        const double t = i / 100000.0, u = 1 - t;
        const double x = u * u * u * p0.x() + 3 * u * u * t * c1.x() + 3 * u * t * t * c2.x() + t * t * t * p3.x();
        const double y = u * u * u * p0.y() + 3 * u * u * t * c1.y() + 3 * u * t * t * c2.y() + t * t * t * p3.y();
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    EXPECT_NEAR(r.left(), minX, 1e-6);
    EXPECT_NEAR(r.right(), maxX, 1e-6);
    EXPECT_NEAR(r.top(), minY, 1e-6);
    EXPECT_NEAR(r.bottom(), maxY, 1e-6);
}

TEST(VPathGeometry, ContainsTable)
{
    VPath::ptr_t sq = Rect(0, 0, 10, 10);
    // Two nested squares in the same direction: even-odd has a hole, non-zero none.
    VPath::ptr_t nested = Rect(0, 0, 10, 10);
    // The inner square runs in the same direction as the outer one. A line from (5, 5) to the
    // right crosses x = 7 and x = 10: two crossings are even, so even-odd says outside, while the
    // windings add up to 2, so non-zero says inside.
    nested->MoveTo(3, 3);
    nested->LineTo(7, 3);
    nested->LineTo(7, 7);
    nested->LineTo(3, 7);
    VPath::ptr_t nestedNZ(new VPath(*nested));
    // The option bit switches the path from even-odd to the non-zero rule.
    nestedNZ->SetOptionBit(true);
    VPath::ptr_t circle(new VPath); // four cubics around (50, 50), radius 20
    // The usual control distance for a quarter circle made of one cubic, about 11.05 for radius
    // 20.
    const double k = 20 * 0.5522847498;
    circle->MoveTo(70, 50);
    circle->CubicTo({70, 50 + k}, {50 + k, 70}, {50, 70});
    circle->CubicTo({50 - k, 70}, {30, 50 + k}, {30, 50});
    circle->CubicTo({30, 50 - k}, {50 - k, 30}, {50, 30});
    circle->CubicTo({50 + k, 30}, {70, 50 - k}, {70, 50});
    struct Case
    {
        const char* name;
        VPath* path;
        QPointF q;
        bool want;
    };
    // Edges are half open: a point on the left edge is inside, one on the right edge is not, so
    // squares side by side do not both claim it. Vertices count as hits whatever the fill. For the
    // circle, (32, 32) is in the bounding box but about 25.5 from the centre, so outside; (50,
    // 69.5) is 19.5 away, so inside.
    const Case cases[] = {
        {"inside", sq.get(), {5, 5}, true},
        {"outside", sq.get(), {15, 5}, false},
        {"right edge is outside", sq.get(), {10, 5}, false},
        {"left edge is inside", sq.get(), {0, 5}, true},
        {"vertex", sq.get(), {0, 0}, true},
        {"even-odd hole", nested.get(), {5, 5}, false},
        {"even-odd frame", nested.get(), {1, 5}, true},
        {"non-zero no hole", nestedNZ.get(), {5, 5}, true},
        {"circle centre", circle.get(), {50, 50}, true},
        {"circle corner of box", circle.get(), {32, 32}, false},
        {"circle near rim", circle.get(), {50, 69.5}, true},
        {"vertex outside fill", nested.get(), {3, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.path->Contains(c.q), c.want);
    }
    // A path without points contains nothing, not even the origin.
    EXPECT_FALSE(VPath().Contains({0, 0}));
}

TEST(VPathGeometry, FlattenAndLengthOfCircleMatchGeometry)
{
    VPath circle;
    const double r = 100, k = r * 0.5522847498;
    circle.MoveTo(r, 0);
    circle.CubicTo({r, k}, {k, r}, {0, r});
    circle.CubicTo({-k, r}, {-r, k}, {-r, 0});
    circle.CubicTo({-r, -k}, {-k, -r}, {0, -r});
    circle.CubicTo({k, -r}, {r, -k}, {r, 0});
    std::vector<QPolygonF> lines;
    // A point limit of 0 means no limit; 0.5 is the tolerance.
    circle.Flatten(lines, 0, 0.5);
    ASSERT_EQ(lines.size(), 1u);
    // The flattened points lie on the cubics, and these leave the true circle by about 0.03 at
    // radius 100, so 0.1 is enough room.
    for (const QPointF& p : lines[0])
        EXPECT_NEAR(std::hypot(p.x(), p.y()), r, 0.1);
    EXPECT_NEAR(circle.Length(), 2 * M_PI * r, 0.5);

    // The point limit stops the walk.
    circle.Flatten(lines, 5, 0.5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 5);

    // Transformed flattening equals flattening of the transformed path for a
    // scale, and each subpath is its own polyline.
    VPath two;
    two.MoveTo(0, 0);
    two.LineTo(1, 0);
    two.MoveTo(5, 5);
    two.LineTo(5, 6);
    two.LineTo(6, 6);
    // The matrix is applied to the points on the way out: (6, 6) becomes (12, 18), and the path
    // itself stays as it was, which the length check below relies on.
    two.FlattenTransformed(lines, ProjectiveMatrix::Scaling(2, 3), 0, 0.5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].size(), 3);
    EXPECT_EQ(lines[1][2], QPointF(12, 18));
    EXPECT_DOUBLE_EQ(two.Length(), 1.0); // first polyline only
}

// Subdivision that ends only when a piece is flat enough may never end for such input, so the
// number of points has to be bounded as well.
TEST(VPathGeometry, FlattenStaysBoundedForHostileInput)
{
    struct Case
    {
        const char* name;
        double scale, tolerance;
    };
    // No curved piece meets a tolerance of 0, squares of 1e300 overflow to infinity, and
    // comparisons with NaN are false.
    const Case cases[] = {{"zero tolerance", 10, 0}, {"huge coordinates", 1e300, 0.5}, {"nan", NAN, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VPath p;
        p.MoveTo(0, 0);
        p.CubicTo({0, c.scale}, {c.scale, c.scale}, {c.scale, 0});
        std::vector<QPolygonF> lines;
        p.Flatten(lines, 0, c.tolerance);
        ASSERT_EQ(lines.size(), 1u);
        // 65537 points make 65536 segments at most. More than two points shows that the curve was
        // not simply replaced by its chord.
        EXPECT_LE(lines[0].size(), 65537);
        EXPECT_GT(lines[0].size(), 2);
        (void)p.Contains({1, 1});
        (void)p.Length();
    }
}

TEST(VPathGeometry, ContainsWithNonFiniteControlPointsTerminates)
{
    VPath p;
    p.MoveTo(0, 0);
    p.LineTo(10, 0);
    // Comparisons with NaN are false, so a search that stops on a comparison could run on forever
    // here.
    p.CubicTo({NAN, 5}, {5, NAN}, {10, 10});
    p.LineTo(0, 10);
    (void)p.Contains({5, 5});        // must return; the answer is unspecified
    EXPECT_TRUE(p.Contains({0, 0})); // a vertex
}

TEST(VPathGeometry, TransformProjectiveDividesAndClearsName)
{
    VPath p;
    p.SetName("n");
    p.MoveTo(2, 4);
    ProjectiveMatrix m;
    // Every point gets the divisor 2, so (2, 4) ends up at (1, 2). Without the division the point
    // would stay where it is.
    m.m33 = 2;
    p.Transform(m, true);
    EXPECT_DOUBLE_EQ(p.Points()[0].x, 1);
    EXPECT_DOUBLE_EQ(p.Points()[0].y, 2);
    EXPECT_TRUE(p.Name().isEmpty());
}

TEST(VPathGeometry, IsValidTable)
{
    // Writes the points directly, because MoveTo and LineTo would not build some of these
    // sequences: they merge double moves and skip repeated points. MarkChanged then tells the path
    // about the edit.
    auto make = [](std::vector<VPathPoint> pts) {
        VPath::ptr_t p(new VPath);
        p->Points() = pts;
        p->MarkChanged();
        return p;
    };
    struct Case
    {
        const char* name;
        VPath::ptr_t path;
        // strict asks for a proper structure, such as a move point first. single also refuses a
        // second subpath.
        bool strict, single, want;
    };
    // Points are x, y and type: 0 move, 1 line, 2 and 3 the parts of a cubic. The same points can
    // pass or fail with the flags: a path that starts with a line is valid only when not strict,
    // and two subpaths only when not single. A closed loop of two points fails even when not
    // strict.
    const Case cases[] = {
        {"one point", make({{0, 0, 0}}), true, true, true},
        {"line", make({{0, 0, 0}, {1, 0, 1}}), true, true, true},
        {"line first", make({{0, 0, 1}, {1, 0, 1}}), true, false, false},
        {"line first lenient", make({{0, 0, 1}, {1, 0, 1}}), false, false, true},
        {"repeated line point", make({{0, 0, 0}, {1, 0, 1}, {1, 0, 1}}), true, false, false},
        {"cubic", make({{0, 0, 0}, {1, 0, 2}, {2, 1, 3}, {3, 3, 3}}), true, true, true},
        {"truncated cubic", make({{0, 0, 0}, {1, 0, 2}, {2, 1, 3}}), true, false, false},
        {"two subpaths", make({{0, 0, 0}, {1, 0, 1}, {5, 5, 0}, {6, 5, 1}}), true, false, true},
        {"two subpaths single", make({{0, 0, 0}, {1, 0, 1}, {5, 5, 0}, {6, 5, 1}}), true, true, false},
        {"double move", make({{0, 0, 0}, {5, 5, 0}, {6, 5, 1}}), true, false, false},
        {"closed loop with two corners", make({{0, 0, 0}, {0, 0, 1}}), false, false, false},
        {"unknown type", make({{0, 0, 0}, {1, 1, 7}}), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.path->IsValid(c.strict, c.single), c.want);
    }
}

// The path a has two holders, this test and the set. Translate must move the set's path without
// moving the one held here.
TEST(VPathsSet, TranslateDetachesSharedPathsAndIgnoresTinyMoves)
{
    VPaths set("S");
    VPath::ptr_t a = Rect(0, 0, 4, 4);
    set.Paths().push_back(a);
    const int32_t stamp = a->Stamp();
    // A shift this small is ignored completely: no copy is made and no new stamp is taken, so
    // caches stay valid.
    set.Translate(1e-7, 0);
    EXPECT_EQ(set.Paths()[0].get(), a.get());
    EXPECT_EQ(a->Stamp(), stamp);

    // The set replaces its shared path with a copy of its own and moves that, so a still starts at
    // x = 0.
    set.Translate(2, 3);
    EXPECT_NE(set.Paths()[0].get(), a.get()); // the other holder keeps its path
    EXPECT_EQ(a->Points()[0].x, 0);
    EXPECT_EQ(set.Paths()[0]->Points()[0].x, 2);
    EXPECT_EQ(set.Paths()[0]->Points()[0].y, 3);

    // Copying a set shares the paths and draws a new tag.
    VPaths copy(set);
    EXPECT_EQ(copy.Paths()[0].get(), set.Paths()[0].get());
    EXPECT_NE(copy.Tag(), set.Tag());
}

TEST(VPathsSet, CombinationModes)
{
    // Even-odd square minus an inner square: a frame.
    {
        tBufferMgr<PixelPlane> cache;
        VPaths set("frame");
        set.Paths().push_back(Rect(0, 0, 10, 10));
        VPath::ptr_t inner = Rect(3, 3, 7, 7);
        // The mode belongs to the path being added and says how it combines with the paths before
        // it.
        inner->SetMode(VPath::kSubtract);
        set.Paths().push_back(inner);
        const QPainterPath& pp = set.CachedPath(cache);
        EXPECT_TRUE(pp.contains(QPointF(1, 1)));
        EXPECT_FALSE(pp.contains(QPointF(5, 5)));
        // Cutting a hole into the middle does not shrink the box.
        const VRect b = set.Bounds(cache);
        EXPECT_DOUBLE_EQ(b.right, 10);
    }
    // Both winding and the inner contained: appended as is (a reversed inner
    // outline then is the hole).
    {
        tBufferMgr<PixelPlane> cache;
        VPaths set("wind");
        VPath::ptr_t outer = Rect(0, 0, 10, 10);
        outer->SetOptionBit(true);
        VPath::ptr_t inner = Rect(3, 3, 7, 7, true);
        inner->SetOptionBit(true);
        inner->SetMode(VPath::kSubtract);
        set.Paths().push_back(outer);
        set.Paths().push_back(inner);
        const QPainterPath& pp = set.CachedPath(cache);
        // Five elements from each rectangle: the outlines were joined as they are, without
        // computing a new shape.
        EXPECT_EQ(pp.elementCount(), 10);
        // The opposite directions cancel out, 1 - 1 = 0, so the non-zero rule leaves a hole here.
        // At (1, 5) only the outer outline counts.
        EXPECT_FALSE(pp.contains(QPointF(5, 5)));
        EXPECT_TRUE(pp.contains(QPointF(1, 5)));
    }
    // Intersection leaves the overlap; the bounds come from the combined path.
    {
        tBufferMgr<PixelPlane> cache;
        VPaths set("cut");
        set.Paths().push_back(Rect(0, 0, 10, 10));
        VPath::ptr_t second = Rect(5, 5, 20, 20);
        second->SetMode(VPath::kIntersect);
        set.Paths().push_back(second);
        // The separate boxes together would reach from 0 to 20. The combined path covers only 5 to
        // 10.
        const VRect b = set.Bounds(cache);
        EXPECT_DOUBLE_EQ(b.left, 5);
        EXPECT_DOUBLE_EQ(b.top, 5);
        EXPECT_DOUBLE_EQ(b.right, 10);
        EXPECT_DOUBLE_EQ(b.bottom, 10);
    }
    // Add mode only: the union of the boxes.
    {
        tBufferMgr<PixelPlane> cache;
        VPaths set("add");
        set.Paths().push_back(Rect(0, 0, 2, 2));
        set.Paths().push_back(Rect(8, 9, 10, 12));
        // The right and bottom limits both come from the second rectangle, so a result taken from
        // the first path alone, 2 and 2, would fail.
        const VRect b = set.Bounds(cache);
        EXPECT_DOUBLE_EQ(b.right, 10);
        EXPECT_DOUBLE_EQ(b.bottom, 12);
    }
}

TEST(VPathsSet, CacheRebuildsOnlyWhenStampsChange)
{
    tBufferMgr<PixelPlane> cache;
    VPaths set("S");
    set.Paths().push_back(Rect(0, 0, 10, 10));
    // Kept as a copy and not as a reference, so that a later rebuild in the cache cannot change
    // the value it is compared with.
    const QPainterPath first = set.CachedPath(cache);
    const int entries = cache.PathCacheCount();
    EXPECT_EQ(set.CachedPath(cache), first);
    // The second request must find the existing entry and not add another one.
    EXPECT_EQ(cache.PathCacheCount(), entries);
    // The path is changed directly and the set is not told. The rebuild depends on the set
    // noticing the path's new stamp.
    set.Paths()[0]->LineTo(20, 20);
    EXPECT_NE(set.CachedPath(cache), first);
}
