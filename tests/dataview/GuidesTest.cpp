// Guide texts, clipping and the snap search of the guides model.
#include "dataview/Guides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace Zorpa::DataView;

namespace {

Guideline Guide(double x, double y, float angle)
{
    Guideline g;
    g.x = x;
    g.y = y;
    g.angle = angle;
    return g;
}

// Zoom is screen pixels per image unit, so a distance in image units is the screen distance
// divided by it. The selection keeps its default unless a test sets it.
SnapView View(double zoom, double w = 1000, double h = 800)
{
    SnapView v;
    v.imageWidth = w;
    v.imageHeight = h;
    v.zoom = zoom;
    return v;
}

// A set with guide lines enabled and clipped to the whole image.
GuideSet WithGuides(const GuideList& guides, double w = 1000, double h = 800)
{
    GuideSet s;
    s.SetGuideLinesEnabled(true);
    s.SetGuides(guides);
    // Guides are clipped to this rectangle, and one that has no segment inside it is not snapped
    // to. The guides must be set by then for the clip to cover them.
    s.UpdateVisibleRect(GuideRect(0, 0, w, h));
    return s;
}

} // namespace

TEST(GuideText, ParsesAndRefuses)
{
    struct Case
    {
        const char* text;
        bool ok;
        double x, y, angle;
    };
    // Angles are brought into -180 to 180 by whole turns: 370 - 360 = 10, -190 + 360 = 170, 540 -
    // 360 = 180. Both 180 and -180 are kept as typed. An empty field between colons is skipped, so
    // "10::20:30" still has three values. 1e400 is beyond the range of a double and is refused
    // like the infinities.
    const Case cases[] = {
        {"10:20:370", true, 10, 20, 10},
        {"10::20:30", true, 10, 20, 30},
        {"10:20:90", true, 10, 20, 90},
        {"-3.5:7.25:-190", true, -3.5, 7.25, 170},
        {"0:0:540", true, 0, 0, 180},
        {"0:0:-540", true, 0, 0, -180},
        {"0:0:180", true, 0, 0, 180},
        {"0:0:-180", true, 0, 0, -180},
        {"1:2:720.5", true, 1, 2, 0.5},
        {"10:20", false, 0, 0, 0},
        {"a:1:2", false, 0, 0, 0},
        {"1:2:3:4", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"nan:1:2", false, 0, 0, 0},
        {"1:inf:2", false, 0, 0, 0},
        {"1:2:-inf", false, 0, 0, 0},
        {"1:2:nan", false, 0, 0, 0},
        {"1e400:2:3", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from values that no refused text contains, so a partial write by a failed parse
        // would be noticed.
        Guideline g = Guide(-1, -1, 33);
        EXPECT_EQ(ParseGuide(QString::fromLatin1(c.text), g), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(g.x, c.x);
            EXPECT_DOUBLE_EQ(g.y, c.y);
            // The angle is stored as a float, hence a tolerance here where the double coordinates
            // are compared more tightly.
            EXPECT_NEAR(g.angle, c.angle, 1e-4);
        } else {
            EXPECT_EQ(g.x, -1); // untouched
            EXPECT_EQ(g.angle, 33.0f);
        }
    }
}

TEST(GuideText, HugeAngleWrapsAtOnce)
{
    // A loop of 360-degree steps would never end for this value; the result
    // must still lie in range.
    Guideline g;
    ASSERT_TRUE(ParseGuide(QStringLiteral("1:2:1e300"), g));
    EXPECT_LE(std::fabs(g.angle), 180.0f);
    // Doubles near 2^60 * 360 are 65536 apart, so adding 45 changes nothing and both sides are 0.
    // The check is that wrapping agrees with fmod on such a value, not that it gives 45.
    EXPECT_DOUBLE_EQ(WrapAngle180(std::ldexp(1.0, 60) * 360.0 + 45.0),
                     std::fmod(std::ldexp(1.0, 60) * 360.0 + 45.0, 360.0));
}

TEST(GuideText, ListRoundTripSkipsBadEntries)
{
    const GuideList l = ParseGuideList(QStringLiteral("10:20:90;bad;;5.5:6:0;1:2:45"));
    // Five entries go in; "bad" and the empty one between the two semicolons are dropped without
    // ending the parse.
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[0].IsVertical());
    EXPECT_TRUE(l[1].IsHorizontal());
    EXPECT_EQ(l[1].x, 5.5);
    const GuideList back = ParseGuideList(FormatGuideList(l));
    ASSERT_EQ(back.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Compared exactly: formatting must write enough digits for these values to be read back
        // unchanged.
        EXPECT_EQ(back[i].x, l[i].x);
        EXPECT_EQ(back[i].y, l[i].y);
        EXPECT_EQ(back[i].angle, l[i].angle);
    }
}

TEST(GuideClip, AxisAndSlantedGuides)
{
    const GuideRect r(0, 0, 100, 50);
    // Floats near 90 are about 0.0000076 apart, so this literal is stored as exactly 90. The y of
    // 999 lies outside the rectangle but has no bearing on a vertical guide.
    Guideline v = Guide(30, 999, 90.0000005f);
    ClipGuide(v, r);
    EXPECT_TRUE(v.IsVertical());
    EXPECT_EQ(v.x1, 30);
    EXPECT_EQ(v.y1, 0);
    EXPECT_EQ(v.y2, 50);

    // An angle of 180 is horizontal just as 0 is. The guide lies at y = 60 and the rectangle ends
    // at 50.
    Guideline h = Guide(0, 60, 180);
    ClipGuide(h, r); // below the rectangle
    EXPECT_FALSE(h.HasVisibleSegment());

    // 45 degrees through (10, 10): y = x inside, leaves through the bottom
    // edge at (50, 50) and enters at the origin.
    Guideline d = Guide(10, 10, 45);
    ClipGuide(d, r);
    EXPECT_NEAR(d.x1, 0, 1e-9);
    EXPECT_NEAR(d.y1, 0, 1e-9);
    EXPECT_NEAR(d.x2, 50, 1e-9);
    EXPECT_NEAR(d.y2, 50, 1e-9);

    // The same angle far outside the rectangle gives no segment.
    Guideline o = Guide(500, 0, 45);
    ClipGuide(o, r);
    EXPECT_FALSE(o.HasVisibleSegment());
}

// The snap radius is 5 screen pixels at any zoom: 4.9 snaps, 5.1 does not.
TEST(GuideSnap, RadiusIsFiveScreenPixels)
{
    enum Kind { VGuide, HGuide, ImageEdge, Point, Rect, Selection };
    const Kind kinds[] = {VGuide, HGuide, ImageEdge, Point, Rect, Selection};
    for (double zoom : {0.25, 1.0, 4.0}) {
        for (Kind k : kinds) {
            for (double screen : {4.9, 5.1, -4.9, -5.1}) {
                SCOPED_TRACE(testing::Message() << "zoom " << zoom << " kind " << k << " offset " << screen);
                GuideSet s;
                SnapView view = View(zoom);
                int32_t mask = 0;
                bool axisX = true;
                // The same target coordinate serves all six kinds, so one expected value covers
                // them; only the horizontal guide is tested along y.
                const double target = 300; // image units
                switch (k) {
                case VGuide:
                    s = WithGuides({Guide(target, 0, 90)});
                    mask = kSnapGuides;
                    break;
                case HGuide:
                    s = WithGuides({Guide(0, target, 0)});
                    mask = kSnapGuides;
                    axisX = false;
                    break;
                case ImageEdge:
                    // An image 300 wide puts its right edge on the target.
                    view.imageWidth = target;
                    mask = kSnapImage;
                    break;
                case Point:
                    s.SetSnapPoints({GuidePoint(target, 5000)});
                    mask = kSnapPoints;
                    break;
                case Rect:
                    s.SetSnapRects({GuideRect(target, 2000, target + 700, 2700)});
                    mask = kSnapRects;
                    break;
                case Selection:
                    // The left edge is the target. The right edge at 1000 and the y range up to
                    // 2700 are too far from the tested point to interfere.
                    view.selection = GuideRect(target, 2000, target + 700, 2700);
                    mask = kSnapSelection;
                    break;
                }
                // Converts the screen offset to image units. At zoom 0.25 the radius is 20 units,
                // so 4.9 pixels become 19.6 and snap while 5.1 become 20.4 and do not; at zoom 4
                // the radius is only 1.25 units.
                const double d = screen / zoom;
                // Far from every other line of the target in the other axis.
                const GuidePoint p = axisX ? GuidePoint(target + d, 3333) : GuidePoint(3333, target + d);
                const SnapOutcome o = s.SnapPoint(p, mask, view);
                const bool snaps = std::fabs(screen) < 5;
                const double moved = axisX ? o.offset.x : o.offset.y;
                EXPECT_EQ(axisX ? o.axes[0] : o.axes[1], snaps ? 1 : 0);
                // A snap returns the movement that undoes the displacement, hence -d. Without a
                // snap the offset is zero.
                EXPECT_NEAR(moved, snaps ? -d : 0.0, 1e-9);
                EXPECT_EQ(axisX ? o.offset.y : o.offset.x, 0.0);
            }
        }
    }
}

TEST(GuideSnap, TieGoesToTheLaterGuide)
{
    // Both guides are 2 away from x = 100, one on each side, so only their order in the list can
    // decide.
    const GuideSet s = WithGuides({Guide(98, 0, 90), Guide(102, 0, 90)});
    const SnapOutcome o = s.SnapPoint(GuidePoint(100, 40), kSnapGuides, View(1));
    EXPECT_EQ(o.axes[0], 1);
    // The positive sign shows that the second guide won: 100 + 2 = 102.
    EXPECT_DOUBLE_EQ(o.offset.x, 2.0);
    // The indicator marks the smaller x.
    const QVector<GuidePoint> seg = GuideSet::IndicatorSegments(o, 1);
    // One snapped axis gives one segment, that is two points.
    ASSERT_EQ(seg.size(), 2);
    EXPECT_EQ(seg[0].x, 98);
}

TEST(GuideSnap, NearestOfSeveralLinesMatchesBruteForce)
{
    // Independent check: random vertical and horizontal guides; the snapped
    // coordinate per axis is the nearest line within the radius, the later
    // one on a tie, or none.
    std::mt19937 rng(7);
    // The generator has a fixed seed, so a failing round can be repeated. Guide positions are
    // rounded below, which allows several guides to fall on the same line.
    std::uniform_real_distribution<double> pos(0, 200);
    for (int round = 0; round < 300; ++round) {
        GuideList guides;
        const int n = 1 + int(rng() % 6);
        for (int i = 0; i < n; ++i)
            guides << (rng() % 2 ? Guide(std::round(pos(rng)), 0, 90) : Guide(0, std::round(pos(rng)), 0));
        const GuideSet s = WithGuides(guides, 200, 200);
        const double zoom = (rng() % 2) ? 0.5 : 2.0;
        const GuidePoint p(pos(rng), pos(rng));
        const SnapOutcome o = s.SnapPoint(p, kSnapGuides, View(zoom, 200, 200));
        const double r = 5 / zoom;
        // The best distances start at the radius and the results at the point itself, so an axis
        // with no line in reach expects an offset of 0.
        double bx = r, by = r, sx = p.x, sy = p.y;
        for (const Guideline& g : guides) {
            // Using <= lets a later guide at the same distance replace the earlier one, matching
            // the tie rule, and also accepts a line exactly at the radius.
            if (g.IsVertical() && std::fabs(g.x - p.x) <= bx) {
                bx = std::fabs(g.x - p.x);
                sx = g.x;
            }
            if (g.IsHorizontal() && std::fabs(g.y - p.y) <= by) {
                by = std::fabs(g.y - p.y);
                sy = g.y;
            }
        }
        ASSERT_NEAR(o.offset.x, sx - p.x, 1e-12) << round;
        ASSERT_NEAR(o.offset.y, sy - p.y, 1e-12) << round;
    }
}

TEST(GuideSnap, MaskBitsAndInertGuides)
{
    GuideSet s = WithGuides({Guide(100, 0, 90), Guide(0, 100, 0)});
    // No x movement with 0x100, even on the vertical guide.
    SnapOutcome o = s.SnapPoint(GuidePoint(101, 101), kSnapGuides | kSnapNoX, View(1));
    // The point is 1 from both guides, so the blocked axis would have moved by -1 as well if its
    // bit were ignored.
    EXPECT_EQ(o.offset.x, 0);
    EXPECT_EQ(o.offset.y, -1);
    o = s.SnapPoint(GuidePoint(101, 101), kSnapGuides | kSnapNoY, View(1));
    EXPECT_EQ(o.offset.x, -1);
    EXPECT_EQ(o.offset.y, 0);

    // An inert guide is neither drawn nor snapped to.
    s.GetGuides()[0].angle = kInertGuideAngle;
    o = s.SnapPoint(GuidePoint(101, 300), kSnapGuides, View(1));
    EXPECT_EQ(o.axes[0], 0);
    EXPECT_EQ(o.offset.x, 0);

    // Centre lines only with 0x80.
    SnapView v = View(1, 1000, 800);
    // The vertical centre line is at 1000 / 2 = 500, 2 from the point, and the horizontal one at
    // 400 is 100 away. The edges are out of reach too, so nothing snaps without the centre bit.
    EXPECT_EQ(GuideSet().SnapPoint(GuidePoint(502, 300), kSnapImage, v).offset.x, 0);
    EXPECT_EQ(GuideSet().SnapPoint(GuidePoint(502, 300), kSnapImage | kSnapCentres, v).offset.x, -2);

    // Guides off: no target.
    GuideSet off = WithGuides({Guide(100, 0, 90)});
    off.SetGuideLinesEnabled(false);
    EXPECT_EQ(off.SnapPoint(GuidePoint(101, 0), kSnapGuides, View(1)).offset.x, 0);
}

TEST(GuideSnap, HasSnapTarget)
{
    SnapView empty = View(1, 0, 0);
    GuideSet s;
    s.SetGuideLinesEnabled(true);
    EXPECT_FALSE(s.HasSnapTarget(kSnapGuides, empty)); // enabled but no guides
    EXPECT_TRUE(s.HasSnapTarget(kSnapImage, View(1)));
    // An image with no size offers no edges to snap to.
    EXPECT_FALSE(s.HasSnapTarget(kSnapImage, empty));
    EXPECT_FALSE(s.HasSnapTarget(0x2, View(1))); // bit 2 names nothing
    s.SetGuides({Guide(1, 1, 90)});
    EXPECT_TRUE(s.HasSnapTarget(kSnapGuides, empty));
    // The call still asks for guides, so the answer depends on both masks: a target counts only if
    // the request and the model's own mask allow it.
    s.SetSnapMask(0xF7); // the model's mask drops the guides
    EXPECT_FALSE(s.HasSnapTarget(kSnapGuides, empty));
    SnapView sel = empty;
    sel.selection = GuideRect(1, 1, 2, 2);
    EXPECT_TRUE(s.HasSnapTarget(kSnapSelection, sel));
    // From x = 1 to x = 1 the selection has no width, and an empty selection is no target even
    // though it has height.
    sel.selection = GuideRect(1, 1, 1, 2);
    EXPECT_FALSE(s.HasSnapTarget(kSnapSelection, sel));
}

TEST(GuideSnap, IsolatedPointIndicatorIsHundredScreenPixels)
{
    for (double zoom : {0.25, 1.0, 4.0}) {
        GuideSet s;
        s.SetSnapPoints({GuidePoint(40, 60)});
        // The start point stays within 5 screen pixels at each zoom. At 0.25 it is (44, 57), which
        // is 1 and 0.75 pixels off; at 4 it is (40.25, 60.75), which is 1 and 3 pixels off.
        const SnapOutcome o = s.SnapPoint(GuidePoint(40 + 1 / zoom, 61 - 1 / zoom), kSnapPoints, View(zoom));
        const QVector<GuidePoint> seg = GuideSet::IndicatorSegments(o, zoom);
        ASSERT_EQ(seg.size(), 4) << zoom;
        // Horizontal line through the point first, then the vertical one.
        EXPECT_DOUBLE_EQ(seg[0].y, 60);
        // The length is fixed on screen, so in image units it varies with the zoom: 400 at 0.25
        // and 25 at 4.
        EXPECT_NEAR((seg[1].x - seg[0].x) * zoom, 100, 1e-9);
        EXPECT_DOUBLE_EQ(seg[2].x, 40);
        EXPECT_NEAR((seg[3].y - seg[2].y) * zoom, 100, 1e-9);
    }
}

TEST(GuideSnap, FourPointsFormingARectangleSnapAsOne)
{
    GuideSet s;
    s.SetSnapPoints({GuidePoint(10, 10), GuidePoint(90, 10), GuidePoint(90, 50), GuidePoint(10, 50)});
    // Far from every corner but on the rectangle's right edge line.
    const SnapOutcome o = s.SnapPoint(GuidePoint(92, 30), kSnapPoints, View(1));
    // The right edge is at x = 90, so 92 moves by -2. In y the top and bottom edges are each 20
    // away, beyond the radius of 5.
    EXPECT_EQ(o.offset.x, -2);
    EXPECT_EQ(o.offset.y, 0);
}

TEST(GuideSnap, SlantedGuideSnapsToTheProjection)
{
    const GuideSet s = WithGuides({Guide(0, 0, 45)}, 200, 200);
    // The guide is the line y = x, and the nearest point on it to (52, 50) has both coordinates
    // equal to (52 + 50) / 2 = 51. The distance is about 1.41, inside the radius.
    const SnapOutcome o = s.SnapPoint(GuidePoint(52, 50), kSnapGuides, View(1));
    // The move changes x and y together, so both axes count as snapped for a single guide.
    EXPECT_EQ(o.axes[0], 1);
    EXPECT_EQ(o.axes[1], 1);
    EXPECT_NEAR(o.offset.x, -1, 1e-9);
    EXPECT_NEAR(o.offset.y, 1, 1e-9);
    // With both axes off the slanted guide is no target.
    const SnapOutcome none = s.SnapPoint(GuidePoint(52, 50), kSnapGuides | kSnapNoX | kSnapNoY, View(1));
    EXPECT_EQ(none.offset.x, 0);
    EXPECT_EQ(none.offset.y, 0);
}

TEST(GuideSnap, RectangleMovesByItsNearestCorners)
{
    const GuideSet s = WithGuides({Guide(100, 0, 90), Guide(203, 0, 90), Guide(0, 52, 0)}, 1000, 1000);
    // Left edge 4 from 100, right edge 3 from 203: the right one wins; the
    // bottom edge is 2 from 52.
    const SnapOutcome o = s.SnapRect(GuideRect(104, 10, 200, 50), kSnapGuides, View(1));
    // One offset moves the whole rectangle and does not resize it. With +3 the right edge lands on
    // 203, while the left edge goes to 107 and not onto 100.
    EXPECT_DOUBLE_EQ(o.offset.x, 3);
    EXPECT_DOUBLE_EQ(o.offset.y, 2);
    EXPECT_EQ(o.axes[0], 1);
    EXPECT_EQ(o.axes[1], 1);
}

TEST(GuideSnap, GuidesOutsideTheVisibleRectTakeNoPart)
{
    GuideSet s;
    s.SetGuideLinesEnabled(true);
    s.SetGuides({Guide(100, 0, 90)});
    s.UpdateVisibleRect(GuideRect(0, 0, 50, 50)); // the guide lies outside
    EXPECT_EQ(s.SnapPoint(GuidePoint(101, 10), kSnapGuides, View(1)).offset.x, 0);
    // The same rectangle again changes nothing, and the return value says so.
    EXPECT_FALSE(s.UpdateVisibleRect(GuideRect(0, 0, 50, 50)));
    // The guide was left without a segment by the narrow clip but is still in the list, so the
    // wider rectangle brings it back without setting the guides again.
    EXPECT_TRUE(s.UpdateVisibleRect(GuideRect(0, 0, 150, 50)));
    EXPECT_EQ(s.SnapPoint(GuidePoint(101, 10), kSnapGuides, View(1)).offset.x, -1);
}
