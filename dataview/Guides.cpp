/*
 * Holds the geometry of guides: their text form, their clipping to the visible rectangle and the
 * search for the nearest snap target. UpdateVisibleRect gives each guide its visible segment, and
 * snapping passes over guides without one, so clipping must run before guides can attract
 * anything. A snap starts from the radius in image units; SnapToTargets offers each enabled target
 * to a Search, which narrows the remaining distance per axis as nearer lines turn up. The
 * resulting offset is what to add to the point, and IndicatorSegments turns the same outcome into
 * lines to draw.
 */
#include "dataview/Guides.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Zorpa::DataView {

namespace {

// The angle is a float, and floats near 90 lie about 0.0000076 apart, so in practice only exactly
// 90 or -90 passes as vertical.
constexpr double kAxisEps = 1e-6;

bool Near(double a, double b) { return std::fabs(a - b) <= kAxisEps; }

} // namespace

bool Guideline::IsVertical() const { return Near(std::fabs(double(angle)), 90.0); }

bool Guideline::IsHorizontal() const
{
    const double a = std::fabs(double(angle));
    return Near(a, 0.0) || Near(a, 180.0);
}

double WrapAngle180(double degrees)
{
    // One remainder instead of a loop of +-360 steps: a hostile 1e300 would
    // otherwise spin for ever (and lose every digit on the way).
    double r = std::fmod(degrees, 360.0);
    // 270 becomes -90 and -270 becomes 90, while 180 and -180 both stay as they are; IsHorizontal
    // therefore accepts either sign. An infinite input gives NaN, so callers test for finite
    // numbers first.
    if (r > 180.0)
        r -= 360.0;
    else if (r < -180.0)
        r += 360.0;
    return r;
}

bool ParseGuide(const QString& text, Guideline& g)
{
    // Three fields x:y:angle, as in "100:0:90" for a vertical guide at x 100. Empty fields are
    // dropped before the count.
    const QStringList parts = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return false;
    double v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v[i]))
            return false;
    }
    const double a = WrapAngle180(v[2]);
    // The angle is kept as a float: a finite double beyond the float range
    // would become infinite there.
    if (!std::isfinite(float(a)))
        return false;
    // Written only after all checks, so a refused text leaves g untouched.
    g.x = v[0];
    g.y = v[1];
    g.angle = float(a);
    return true;
}

// Same field order as ParseGuide reads. The segment is left out, since ClipGuide derives it from
// the view.
QString FormatGuide(const Guideline& g) { return QStringLiteral("%1:%2:%3").arg(g.x).arg(g.y).arg(double(g.angle)); }

GuideList ParseGuideList(const QString& text)
{
    GuideList out;
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        Guideline g;
        // A bad entry is skipped and the rest kept: "10:0:90;bad;0:20:0" gives two guides.
        if (ParseGuide(entry, g))
            out.append(g);
    }
    return out;
}

QString FormatGuideList(const GuideList& guides)
{
    QStringList entries;
    for (const Guideline& g : guides)
        entries << FormatGuide(g);
    return entries.join(QLatin1Char(';'));
}

void ClipGuide(Guideline& g, const GuideRect& r)
{
    // Cleared first, so each early return below leaves a guide that misses r without a segment.
    // Edges count as inside.
    g.x1 = g.y1 = g.x2 = g.y2 = 0;
    if (g.IsVertical()) {
        if (r.x1 <= g.x && g.x <= r.x2) {
            g.x1 = g.x2 = g.x;
            g.y1 = r.y1;
            g.y2 = r.y2;
        }
        return;
    }
    if (g.IsHorizontal()) {
        if (r.y1 <= g.y && g.y <= r.y2) {
            g.y1 = g.y2 = g.y;
            g.x1 = r.x1;
            g.x2 = r.x2;
        }
        return;
    }
    // A segment long enough to cross r wherever (x, y) lies: twice the
    // largest distance to a corner on both sides, clipped by Liang-Barsky.
    double c = 0;
    for (double cx : {r.x1, r.x2})
        for (double cy : {r.y1, r.y2})
            c = std::max(c, std::hypot(cx - g.x, cy - g.y));
    // Example: r from (0, 0) to (100, 100), guide through (50, 50) at 45 degrees. c is 70.7, so
    // the segment starts at (-50, -50) and runs 200 along each axis. The sides limit t to 0.25 and
    // 0.75, which gives (0, 0) to (100, 100).
    const double rad = double(g.angle) * M_PI / 180.0;
    const double ux = std::cos(rad), uy = std::sin(rad);
    const double x0 = g.x - 2 * c * ux, y0 = g.y - 2 * c * uy;
    const double dx = 4 * c * ux, dy = 4 * c * uy;
    double t0 = 0, t1 = 1;
    const double pv[4] = {-dx, dx, -dy, dy};
    const double qv[4] = {x0 - r.x1, r.x2 - x0, y0 - r.y1, r.y2 - y0};
    const double uv[4] = {ux, ux, uy, uy};
    for (int i = 0; i < 4; ++i) {
        // Nearly parallel to this pair of sides, where the division would blow up; 0.00001
        // degrees, for instance, is not horizontal by IsHorizontal but its sine is below the
        // limit. Such a line is either outside the side for its whole length or not limited by it.
        if (std::fabs(uv[i]) <= kAxisEps) {
            if (qv[i] < 0)
                return;
            continue;
        }
        const double t = qv[i] / pv[i];
        // Negative means the line enters through this side, which raises the start t0; positive
        // means it leaves, which lowers the end t1. Once they cross, the line misses r.
        if (pv[i] < 0) {
            if (t > t1)
                return;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return;
            t1 = std::min(t1, t);
        }
    }
    g.x1 = x0 + t0 * dx;
    g.y1 = y0 + t0 * dy;
    g.x2 = x0 + t1 * dx;
    g.y2 = y0 + t1 * dy;
}

// --- GuideSet

void GuideSet::SetGuides(const GuideList& guides)
{
    // The caller may pass the set's own list after editing it in place. There is nothing to copy
    // then, but the segments are still out of date, so the rectangle is dropped either way.
    if (&guides != &guides_)
        guides_ = guides;
    DropVisibleRect();
}

void GuideSet::SetGuideLinesEnabled(bool enabled)
{
    if (enabled == guideLinesEnabled_)
        return;
    guideLinesEnabled_ = enabled;
    DropVisibleRect();
}

bool GuideSet::UpdateVisibleRect(const GuideRect& r)
{
    // Same rectangle, same segments. Code that edits the guides in place must drop the rectangle
    // first, or this test returns early and the edits stay unclipped.
    if (visibleValid_ && r.x1 == visibleRect_.x1 && r.y1 == visibleRect_.y1 && r.x2 == visibleRect_.x2 &&
        r.y2 == visibleRect_.y2)
        return false;
    visibleRect_ = r;
    visibleValid_ = true;
    for (Guideline& g : guides_)
        ClipGuide(g, r);
    return true;
}

bool GuideSet::HasSnapTarget(int32_t mask, const SnapView& view) const
{
    // True only says that some allowed kind of target exists; distance and the visibility of
    // guides are not looked at.
    const int32_t m = mask & snapMask_;
    if (m == 0)
        return false;
    if ((m & kSnapImage) && view.imageWidth > 0 && view.imageHeight > 0)
        return true;
    if ((m & kSnapGuides) && guideLinesEnabled_ && !guides_.isEmpty())
        return true;
    if ((m & kSnapRects) && !snapRects_.isEmpty())
        return true;
    if ((m & kSnapPoints) && !snapPoints_.isEmpty())
        return true;
    if ((m & kSnapSelection) && view.selection.x1 < view.selection.x2 && view.selection.y1 < view.selection.y2)
        return true;
    return false;
}

namespace {

// The working state of one SnapToTargets run.
struct Search
{
    // p is the point to snap and s its snapped position, which starts at p so that an axis without
    // a hit gives offset 0. best, axes and res are references, so later runs for other points go
    // on from the same distances.
    GuidePoint p;
    GuidePoint s;
    int32_t mask;
    GuidePoint& best;
    int* axes;
    SnapResult& res;
    bool hitX = false;
    bool hitY = false;

    void Take(SnapEntry& e, double x1, double y1, double x2, double y2, int kind)
    {
        e.x1 = x1;
        e.y1 = y1;
        e.x2 = x2;
        e.y2 = y2;
        e.kind = kind;
        e.used = true;
    }

    // The vertical line x from ya to yb.
    void Vertical(double x, double ya, double yb)
    {
        if (mask & kSnapNoX)
            return;
        const double d = std::fabs(x - p.x);
        if (d > best.x)
            return;
        s.x = x;
        hitX = true;
        SnapEntry& e = res.vertical;
        if (!e.used || d < best.x) {
            if (!e.used)
                axes[0] = 1;
            best.x = d;
            Take(e, x, std::min(ya, yb), x, std::max(ya, yb), 1);
            e.d1 = d;
        } else {
            // A tie: the entry covers both lines; the indicator is drawn at
            // the smaller x, the candidate keeps the later line.
            e.x1 = std::min(e.x1, x);
            e.x2 = std::max(e.x2, x);
        }
    }

    void Horizontal(double y, double xa, double xb)
    {
        if (mask & kSnapNoY)
            return;
        // Mirror of Vertical for the other axis: distance in best.y and d2, flag in axes[1].
        const double d = std::fabs(y - p.y);
        if (d > best.y)
            return;
        s.y = y;
        hitY = true;
        SnapEntry& e = res.horizontal;
        if (!e.used || d < best.y) {
            if (!e.used)
                axes[1] = 1;
            best.y = d;
            Take(e, std::min(xa, xb), y, std::max(xa, xb), y, 0);
            e.d2 = d;
        } else {
            e.y1 = std::min(e.y1, y);
            e.y2 = std::max(e.y2, y);
        }
    }

    void RectTarget(double x0, double y0, double x1, double y1)
    {
        const bool centres = (mask & kSnapCentres) != 0;
        if (!(mask & kSnapNoX)) {
            Vertical(x0, y0, y1);
            Vertical(x1, y0, y1);
            if (centres)
                Vertical((x0 + x1) / 2, y0, y1);
        }
        if (!(mask & kSnapNoY)) {
            Horizontal(y0, x0, x1);
            Horizontal(y1, x0, x1);
            if (centres)
                Horizontal((y0 + y1) / 2, x0, x1);
        }
    }

    void Oblique(double ax, double ay, double bx, double by)
    {
        double ux = bx - ax, uy = by - ay;
        const double len = std::hypot(ux, uy);
        if (len > 0) {
            ux /= len;
            uy /= len;
        } else {
            ux = uy = 0;
        }
        // Foot of the perpendicular from p on the guide's line; t is not limited to the segment,
        // so the foot may lie beyond its ends.
        const double t = (p.x - ax) * ux + (p.y - ay) * uy;
        const double qx = ax + t * ux, qy = ay + t * uy;
        const double d = std::hypot(qx - p.x, qy - p.y);
        SnapEntry& o = res.oblique;
        // The full distance must not exceed the smaller of the two axis distances, so a slanted
        // guide wins only over lines in both axes.
        double limit = std::min(best.x, best.y);
        if (o.used)
            limit = std::min(limit, o.d1);
        if (res.horizontal.used)
            limit = std::min(limit, res.horizontal.d2);
        if (o.used)
            limit = std::min(limit, std::hypot(o.d1, o.d2));
        if (d > limit)
            return;
        s.x = qx;
        s.y = qy;
        if (!o.used) {
            axes[0] = std::fabs(ux) > kAxisEps ? 1 : 0;
            axes[1] = std::fabs(uy) > kAxisEps ? 1 : 0;
        } else if (d == limit) {
            return;
        }
        hitX = hitY = true;
        // For p (50, 50) and foot (52, 48) the distance is 2.83, and both axes go on with 2: a
        // later vertical line must be within 2 to replace it.
        best.x = std::fabs(qx - p.x);
        best.y = std::fabs(qy - p.y);
        Take(o, ax, ay, bx, by, 2);
        o.d1 = best.x;
        o.d2 = best.y;
    }
};

} // namespace

GuidePoint GuideSet::SnapToTargets(const GuidePoint& p, int32_t mask, const SnapView& view, GuidePoint& best,
                                   int axes[2], SnapResult& result, bool& hitX, bool& hitY) const
{
    Search s{p, p, mask, best, axes, result};
    if ((mask & kSnapImage) && view.imageWidth > 0 && view.imageHeight > 0)
        s.RectTarget(0, 0, view.imageWidth, view.imageHeight);
    if (mask & kSnapRects)
        for (const GuideRect& r : snapRects_)
            s.RectTarget(r.x1, r.y1, r.x2, r.y2);
    if ((mask & kSnapSelection) && !view.selection.IsEmpty())
        s.RectTarget(view.selection.x1, view.selection.y1, view.selection.x2, view.selection.y2);
    if (mask & kSnapPoints) {
        const auto& q = snapPoints_;
        // Four points in the order of a rectangle's corners, like (0,0), (10,0), (10,5), (0,5),
        // act as a rectangle and so offer their centre lines too. Otherwise each point offers a
        // line of no length per axis.
        if (q.size() == 4 && q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x) {
            s.RectTarget(q[0].x, q[0].y, q[2].x, q[2].y);
        } else {
            for (const GuidePoint& pt : q) {
                s.Vertical(pt.x, pt.y, pt.y);
                s.Horizontal(pt.y, pt.x, pt.x);
            }
        }
    }
    if ((mask & kSnapGuides) && guideLinesEnabled_) {
        for (const Guideline& g : guides_) {
            if (g.IsInert() || !g.HasVisibleSegment())
                continue;
            if (g.IsVertical())
                s.Vertical(g.x, g.y1, g.y2);
            else if (g.IsHorizontal())
                s.Horizontal(g.y, g.x1, g.x2);
            else if ((mask & (kSnapNoX | kSnapNoY)) != (kSnapNoX | kSnapNoY))
                s.Oblique(g.x1, g.y1, g.x2, g.y2);
        }
    }
    // Stretches the mark to the snapped point: an edge from y 0 to 100 with the point at y 130 is
    // marked from 0 to 130.
    if (axes[0] && result.vertical.used) {
        result.vertical.y1 = std::min(result.vertical.y1, s.s.y);
        result.vertical.y2 = std::max(result.vertical.y2, s.s.y);
    }
    if (axes[1] && result.horizontal.used) {
        result.horizontal.x1 = std::min(result.horizontal.x1, s.s.x);
        result.horizontal.x2 = std::max(result.horizontal.x2, s.s.x);
    }
    hitX = s.hitX;
    hitY = s.hitY;
    return GuidePoint(s.s.x - p.x, s.s.y - p.y);
}

namespace {

double Radius(const SnapView& view)
{
    const double z = view.zoom;
    // The radius is meant on screen: at zoom 2 it covers half as many image units. A zoom that is
    // zero, negative or not finite counts as 1.
    return (std::isfinite(z) && z > 0) ? kSnapRadius / z : kSnapRadius;
}

} // namespace

SnapOutcome GuideSet::SnapPoint(const GuidePoint& p, int32_t mask, const SnapView& view) const
{
    SnapOutcome out;
    out.best = GuidePoint(Radius(view), Radius(view));
    bool hx = false, hy = false;
    out.offset = SnapToTargets(p, mask, view, out.best, out.axes, out.result, hx, hy);
    return out;
}

SnapOutcome GuideSet::SnapPoints(const QVector<GuidePoint>& points, int32_t mask, const SnapView& view) const
{
    SnapOutcome out;
    out.best = GuidePoint(Radius(view), Radius(view));
    // All points share best, so they compete, and x and y may come from different points. One
    // without a hit returns 0 for that axis, which must not overwrite an earlier offset.
    for (const GuidePoint& c : points) {
        bool hx = false, hy = false;
        const GuidePoint o = SnapToTargets(c, mask, view, out.best, out.axes, out.result, hx, hy);
        // Distances only shrink (or tie) from corner to corner, so the last
        // corner that hit an axis is the nearest in it.
        if (hx)
            out.offset.x = o.x;
        if (hy)
            out.offset.y = o.y;
    }
    return out;
}

SnapOutcome GuideSet::SnapRect(const GuideRect& r, int32_t mask, const SnapView& view) const
{
    const QVector<GuidePoint> corners = {GuidePoint(r.x1, r.y1), GuidePoint(r.x2, r.y1), GuidePoint(r.x2, r.y2),
                                         GuidePoint(r.x1, r.y2)};
    return SnapPoints(corners, mask, view);
}

QVector<GuidePoint> GuideSet::IndicatorSegments(const SnapOutcome& out, double zoom)
{
    const double z = (std::isfinite(zoom) && zoom > 0) ? zoom : 1.0;
    const double shortLen = kSnapRadius / z, ext = 50.0 / z;
    QVector<GuidePoint> seg;
    const SnapResult& r = out.result;
    if (r.horizontal.used && Near(r.horizontal.d2, out.best.y)) {
        double a = r.horizontal.x1, b = r.horizontal.x2;
        // A mark too short to see, such as one from a single point, is extended by 50 screen units
        // on both sides, which is 25 image units at zoom 2.
        if (b - a < shortLen) {
            a -= ext;
            b += ext;
        }
        seg << GuidePoint(a, r.horizontal.y1) << GuidePoint(b, r.horizontal.y1);
    }
    if (r.vertical.used && Near(r.vertical.d1, out.best.x)) {
        double a = r.vertical.y1, b = r.vertical.y2;
        if (b - a < shortLen) {
            a -= ext;
            b += ext;
        }
        seg << GuidePoint(r.vertical.x1, a) << GuidePoint(r.vertical.x1, b);
    }
    if (r.oblique.used && Near(r.oblique.d1, out.best.x) && Near(r.oblique.d2, out.best.y))
        seg << GuidePoint(r.oblique.x1, r.oblique.y1) << GuidePoint(r.oblique.x2, r.oblique.y2);
    return seg;
}

} // namespace Zorpa::DataView
