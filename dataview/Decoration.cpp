/*
 * Keeps a list of overlay shapes (dots, lines, areas, pies, paths, images) in decoration
 * coordinates and turns them into viewport vertices and textures for drawing. Reset, the Add
 * methods and EndBuild build the list; later edits go through the shape setters between
 * BeginUpdate and EndUpdate, which mark state stale in flags_. Prepare then refreshes the
 * projected bounds, rebuilds stale geometry and reports the old and new areas to repaint, and
 * Paint draws the visible shapes from what Prepare built. HitTest goes the other way, taking a
 * viewport point back into decoration coordinates and asking the shapes.
 */
#include "dataview/Decoration.h"

#include "dataview/ClipperItem.h"
#include "dataview/DvLog.h"
#include "dataview/FastViewport.h"
#include "datastorage/DataPyramid.h"
#include "dataview/gpu/SelectionDI.h"
#include "dataview/gpu/TextureGrid.h"

#include <cmath>
#include <limits>

namespace Zorpa::GPU {

using DataView::lcDv;

namespace {
double nextUp(double v) { return std::nextafter(v, std::numeric_limits<double>::infinity()); }

// Box of points: smallest x, y to largest + 1, raised where equal, widened by
// half the line width.
DRect pointsBounds(const std::vector<DPoint>& pts, double lineWidth)
{
    if (pts.empty())
        return DRect();
    double x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (const DPoint& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    x1 += 1;
    y1 += 1;
    // From 2^53 upwards adding 1 can round back to the same double, which would leave an empty box
    // and make the shape vanish.
    if (x0 == x1)
        x1 = nextUp(x1);
    if (y0 == y1)
        y1 = nextUp(y1);
    // A horizontal line from (10, 20) to (30, 20) with line width 2 gives (10, 20, 31, 21) and,
    // widened by 1, (9, 19, 32, 22).
    DRect r(x0, y0, x1, y1);
    if (!r.IsEmpty()) {
        const double h = lineWidth / 2;
        r = DRect(r.x1 - h, r.y1 - h, r.x2 + h, r.y2 + h);
    }
    return r;
}

// Whether the (double) box meets the viewport rectangle.
bool meets(const DRect& b, const IRect& v) { return b.x2 > v.x1 && v.x2 > b.x1 && v.y1 < b.y2 && v.y2 > b.y1; }

float roundedF(double v) { return float(RoundHalfAwayClamped(v)); }
} // namespace

// ---------------------------------------------------------------- shapes

cDecoShape::cDecoShape(Decoration* o, int shapeId, bool vis)
    : owner(o), id(shapeId), visible(vis), drawMode(o->drawMode_), opacity(o->opacity_), color(o->color_),
      stipple(o->stipple_), lineWidth(o->lineWidth_)
{}

// Combines the colour's own alpha with the shape's opacity: 0.5 and 0.5 give 0.25. The clamp keeps
// an opacity above 1 or below 0 from leaving the range setAlphaF accepts.
QColor cDecoShape::EffectiveColor() const
{
    QColor c = color;
    c.setAlphaF(std::min(1.0, std::max(0.0, c.alphaF() * double(opacity))));
    return c;
}

void cDecoShape::pushVertex(double x, double y)
{
    vertices_.push_back(float(x));
    vertices_.push_back(float(y));
}

void cDecoShape::pushRounded(const DPoint& p)
{
    vertices_.push_back(roundedF(p.x));
    vertices_.push_back(roundedF(p.y));
}

namespace {
bool mapOr(const DAffineTransform& t, const DPoint& in, DPoint& out) { return t.Map(in, out); }
bool mappedBounds(const DAffineTransform& t, const DRect& r, DRect& out) { return t.MapRect(r, out); }
} // namespace

// Dots
cShapeDots::cShapeDots(Decoration* o, const DPoint* pts, int count, bool vis, int shapeId) : cDecoShape(o, shapeId, vis)
{
    if (pts && count > 0)
        points.assign(pts, pts + count);
}

DRect cShapeDots::GetBounds() const { return visible ? pointsBounds(points, lineWidth) : DRect(); }

// Only shapes with a negative id can be hit, here and in the other shapes. p is in decoration
// coordinates, so the tolerance is in decoration units and not screen pixels. Mode 0 accepts the
// whole bounding box; other modes need a dot near p.
void cShapeDots::HitTest(const DPoint& p, int mode, std::vector<int>& ids) const
{
    if (!visible || id >= 0 || !GetBounds().Contains(p))
        return;
    if (mode == 0) {
        ids.push_back(id);
        return;
    }
    const double tol = lineWidth / 2 + 3.5;
    for (const DPoint& q : points)
        if (std::hypot(q.x - p.x, q.y - p.y) <= tol) {
            ids.push_back(id);
            return;
        }
}

// Clears the old vertices before any early return, so a shape that left the view keeps nothing to
// draw. Dots stand alone, so one that lies outside v or can't be mapped is dropped without harm to
// the others.
void cShapeDots::BuildGeometry(const IRect& v)
{
    vertices_.clear();
    const DRect b = GetBounds();
    if (b.IsEmpty())
        return;
    const DAffineTransform& t = owner->GetTransform();
    const bool identity = t.IsIdentity();
    DRect mb = b;
    if (!identity && !mappedBounds(t, b, mb))
        return;
    if (!meets(mb, v))
        return;
    for (const DPoint& p : points) {
        DPoint q = p;
        if (!identity && !mapOr(t, p, q))
            continue;
        const int x = RoundHalfAwayClamped(q.x), y = RoundHalfAwayClamped(q.y);
        if (v.Contains(x, y))
            pushVertex(x, y);
    }
}

// Line
cShapeLine::cShapeLine(Decoration* o, const DPoint& pa, const DPoint& pb, bool vis, int shapeId)
    : cDecoShape(o, shapeId, vis), a(pa), b(pb)
{}

DRect cShapeLine::GetBounds() const { return visible ? pointsBounds({a, b}, lineWidth) : DRect(); }

void cShapeLine::HitTest(const DPoint& p, int mode, std::vector<int>& ids) const
{
    if (!visible || id >= 0 || !GetBounds().Contains(p))
        return;
    // The reach is at least 3.5: line width 1 gives 2.25 and so 3.5, width 6 gives 4.75. The
    // bounds test above comes first, so the reach counts only inside that box.
    if (mode == 0 || DistanceToSegment(a, b, p) <= std::max(lineWidth / 2 + 1.75, 3.5))
        ids.push_back(id);
}

// Emits either both ends or nothing, as one end alone would not make a segment. The ends aren't
// clipped to v; only the bounding box decides whether the line is built at all.
void cShapeLine::BuildGeometry(const IRect& v)
{
    vertices_.clear();
    const DRect bb = GetBounds();
    if (bb.IsEmpty())
        return;
    const DAffineTransform& t = owner->GetTransform();
    if (t.IsIdentity()) {
        if (!meets(bb, v))
            return;
        pushRounded(a);
        pushRounded(b);
        return;
    }
    DRect mb;
    DPoint ma, mbp;
    if (!mappedBounds(t, bb, mb) || !meets(mb, v) || !t.Map(a, ma) || !t.Map(b, mbp))
        return;
    pushRounded(ma);
    pushRounded(mbp);
}

// Segment list
cShapeLines::cShapeLines(Decoration* o, const DPoint* pts, int count, bool vis, int shapeId)
    : cDecoShape(o, shapeId, vis)
{
    if (pts && count > 0)
        points.assign(pts, pts + count);
}

DRect cShapeLines::GetBounds() const { return visible ? pointsBounds(points, lineWidth) : DRect(); }

void cShapeLines::HitTest(const DPoint& p, int mode, std::vector<int>& ids) const
{
    if (!visible || id >= 0 || !GetBounds().Contains(p))
        return;
    if (mode == 0) {
        ids.push_back(id);
        return;
    }
    const double tol = std::max(lineWidth / 2 + 1.75, 3.5);
    // Points pair up as separate segments 0-1, 2-3 and so on; a trailing odd point is ignored.
    for (size_t i = 0; i + 1 < points.size(); i += 2)
        if (DistanceToSegment(points[i], points[i + 1], p) <= tol) {
            ids.push_back(id);
            return;
        }
}

void cShapeLines::BuildGeometry(const IRect& v)
{
    vertices_.clear();
    const DRect bb = GetBounds();
    if (bb.IsEmpty())
        return;
    const DAffineTransform& t = owner->GetTransform();
    const bool identity = t.IsIdentity();
    DRect mb = bb;
    if (!identity && !mappedBounds(t, bb, mb))
        return;
    if (!meets(mb, v))
        return;
    for (const DPoint& p : points) {
        DPoint q = p;
        if (!identity && !t.Map(p, q)) {
            // Dropping just this point would shift the pairing of all that follow and join the
            // wrong ends, so one unmappable point drops the whole list.
            vertices_.clear();
            return;
        }
        pushRounded(q);
    }
}

// Area
cShapeArea::cShapeArea(Decoration* o, const DRect& r, bool fill, bool vis, int shapeId)
    : cDecoShape(o, shapeId, vis), filled(fill), rect(r)
{}

void cShapeArea::HitTest(const DPoint& p, int mode, std::vector<int>& ids) const
{
    if (!visible || id >= 0 || !rect.Contains(p))
        return;
    if (mode == 0) {
        ids.push_back(id);
        return;
    }
    // rect is half-open, so the last pixel column and row are x2 - 1 and y2 - 1: (10, 10, 20, 20)
    // has its far corner at (19, 19).
    const DPoint c[4] = {
        {rect.x1, rect.y1}, {rect.x2 - 1, rect.y1}, {rect.x2 - 1, rect.y2 - 1}, {rect.x1, rect.y2 - 1}};
    for (int i = 0; i < 4; ++i)
        if (DistanceToSegment(c[i], c[(i + 1) % 4], p) <= 3.5) {
            ids.push_back(id);
            return;
        }
}

void cShapeArea::BuildGeometry(const IRect& v)
{
    vertices_.clear();
    if (!visible || rect.IsEmpty())
        return;
    const DAffineTransform& t = owner->GetTransform();
    DRect mb;
    if (!t.MapRect(rect, mb) || !meets(mb, v))
        return;
    const DPoint corners[4] = {{rect.x1, rect.y1}, {rect.x2, rect.y1}, {rect.x2, rect.y2}, {rect.x1, rect.y2}};
    int cx[4], cy[4];
    for (int i = 0; i < 4; ++i) {
        DPoint q;
        if (!t.Map(corners[i], q))
            return;
        cx[i] = RoundHalfAwayClamped(q.x);
        cy[i] = RoundHalfAwayClamped(q.y);
    }
    if (!filled) {
        // Move the corners one pixel inwards so that the outline runs along
        // the first and last pixel rows and columns of [x0, x1) x [y0, y1),
        // whatever direction the transform turned the first edge to.
        const int dx = cx[1] - cx[0], dy = cy[1] - cy[0];
        // Direction of the first edge in whole degrees, -180 to 180, taken from the rounded
        // corners; 57.29578 converts from radians. An edge whose two ends round to the same pixel
        // has no direction and counts as 0.
        const int d = (dx == 0 && dy == 0) ? 0 : RoundHalfAwayClamped(std::atan2(double(dy), double(dx)) * 57.29578);
        // Per corner: bit 0 x - 1, bit 1 y - 1.
        int adj[4];
        // Unrotated case: corners (10, 10), (20, 10), (20, 20), (10, 20) become (10, 10), (19,
        // 10), (19, 19), (10, 19).
        if (d >= 0 && d <= 89) {
            adj[0] = 0, adj[1] = 1, adj[2] = 3, adj[3] = 2;
        } else if (d >= 90 && d <= 179) {
            adj[0] = 2, adj[1] = 0, adj[2] = 1, adj[3] = 3;
        } else if (d >= -90 && d <= -1) {
            adj[0] = 1, adj[1] = 3, adj[2] = 2, adj[3] = 0;
        } else {
            adj[0] = 3, adj[1] = 2, adj[2] = 0, adj[3] = 1;
        }
        for (int i = 0; i < 4; ++i) {
            if (adj[i] & 1)
                cx[i] -= 1;
            if (adj[i] & 2)
                cy[i] -= 1;
        }
    }
    for (int i = 0; i < 4; ++i)
        pushVertex(cx[i], cy[i]);
    pushVertex(cx[0], cy[0]);
}

// Pie
cShapePie::cShapePie(Decoration* o, const DPoint& c, double r, double rat, double s, double e, int fill, bool vis,
                     int shapeId)
    : cDecoShape(o, shapeId, vis), filled(fill), centre(c), radius(r), ratio(rat), start(s), end(e)
{}

DRect cShapePie::GetBounds() const
{
    if (!visible || !(radius > 0))
        return DRect();
    DRect r(centre.x - radius, centre.y - radius * ratio, centre.x + radius, centre.y + radius * ratio);
    if (r.x1 == r.x2)
        r.x2 = nextUp(r.x2);
    if (r.y1 == r.y2)
        r.y2 = nextUp(r.y2);
    return r;
}

void cShapePie::HitTest(const DPoint& p, int mode, std::vector<int>& ids) const
{
    const DRect b = GetBounds();
    if (!visible || id >= 0 || b.IsEmpty() || !(start < end) || !b.Contains(p))
        return;
    // Dividing the vertical distance by ratio turns the ellipse back into a circle, so d can be
    // compared with radius directly. With radius 10 and ratio 0.5, a point 5 above the centre
    // gives d = 10 and lies on the edge.
    const double d = std::sqrt(std::pow((p.y - centre.y) / ratio, 2) + std::pow(p.x - centre.x, 2));
    if (mode == 0) {
        if (d > radius)
            return;
        // Below 2 pi - 0.05 the point must lie on the same side of the chord from start to end as
        // the middle of the arc. Radius 10, ratio 1, centre (0, 0), angles 0 to pi: the chord
        // joins (10, 0) and (-10, 0), and m = (0, -10) has side 200. The point (0, -5) gives 100
        // and hits; (0, 5) gives -100 and misses. Closer to a full turn the chord is too short to
        // tell sides apart.
        if (end - start < 6.233185307179586) {
            const DPoint s(centre.x + radius * std::cos(start), centre.y - radius * ratio * std::sin(start));
            const DPoint e(centre.x + radius * std::cos(end), centre.y - radius * ratio * std::sin(end));
            const double mid = (start + end) / 2;
            const DPoint m(centre.x + radius * std::cos(mid), centre.y - radius * ratio * std::sin(mid));
            auto side = [&](const DPoint& q) { return (e.x - s.x) * (q.y - s.y) - (e.y - s.y) * (q.x - s.x); };
            const double sm = side(m), sp = side(p);
            if ((sm >= 0) != (sp >= 0))
                return;
        }
        ids.push_back(id);
        return;
    }
    if (d >= radius - 3.5 && d <= radius + 3.5)
        ids.push_back(id);
}

void cShapePie::BuildGeometry(const IRect& v)
{
    vertices_.clear();
    const DRect b = GetBounds();
    if (b.IsEmpty() || !(start < end))
        return;
    const DAffineTransform& t = owner->GetTransform();
    const bool identity = t.IsIdentity();
    if (identity) {
        if (!RectsOverlap(b, DRect(v.x1, v.y1, v.x2, v.y2)))
            return;
    } else {
        DRect mb;
        if (!t.MapRect(b, mb) || !RectsOverlap(mb, DRect(v.x1, v.y1, v.x2, v.y2)))
            return;
    }
    // The number of chords grows with the square root of the scaled radius, from 6 up to 250: a
    // radius of 150 gives sqrt(0.25) * 250 = 125, and 600 or more gives the maximum.
    int n = RoundHalfAwayClamped(std::sqrt(std::fabs(t.ScaleX() * radius) / 600.0) * 250.0);
    n = std::max(6, std::min(250, n));
    for (int i = 0; i <= n; ++i) {
        const double a = start + i * (end - start) / n;
        DPoint q(centre.x + radius * std::cos(a), centre.y - radius * ratio * std::sin(a));
        if (!identity && !t.Map(q, q)) {
            vertices_.clear();
            return;
        }
        pushVertex(q.x, q.y);
    }
    // Closes the outline unless its ends already meet on the same pixel. A full turn ends where it
    // started and needs nothing; a half turn gets a closing chord back to its first vertex. n is
    // at least 6, so the list always has a last pair.
    const size_t last = vertices_.size() - 2;
    if (RoundHalfAwayClamped(vertices_[last]) != RoundHalfAwayClamped(vertices_[0]) ||
        RoundHalfAwayClamped(vertices_[last + 1]) != RoundHalfAwayClamped(vertices_[1]))
        pushVertex(vertices_[0], vertices_[1]);
    DPoint c = centre;
    if (!identity)
        t.Map(centre, c);
    centreVertex = IPoint(RoundHalfAwayClamped(c.x), RoundHalfAwayClamped(c.y));
}

// Path
cShapePath::cShapePath(Decoration* o, const DataStorage::VPaths::ptr_t& p, bool vis, int shapeId)
    : cDecoShape(o, shapeId, vis), paths(p)
{}

DRect cShapePath::GetBounds() const
{
    if (!visible || !paths)
        return DRect();
    DRect r;
    for (const auto& path : paths->Paths()) {
        if (!path)
            continue;
        const DataStorage::VRect b = path->Bounds();
        r.Unite(DRect(b.left, b.top, b.right, b.bottom));
    }
    if (!r.IsEmpty()) {
        const double h = lineWidth / 2;
        r = DRect(r.x1 - h, r.y1 - h, r.x2 + h, r.y2 + h);
    }
    return r;
}

// Unlike the other shapes this depends on the polylines from BuildGeometry: before the first
// build, or with the path outside the viewport, nothing is hit, in mode 2 as well. Mode 2 asks the
// paths whether they contain p; the other modes, 0 included, measure the distance to the outline.
void cShapePath::HitTest(const DPoint& p, int mode, std::vector<int>& ids) const
{
    if (!visible || id >= 0 || polylines.empty() || !GetBounds().Contains(p))
        return;
    if (mode == 2) {
        for (const auto& path : paths->Paths())
            if (path && path->Contains(QPointF(p.x, p.y))) {
                ids.push_back(id);
                return;
            }
        return;
    }
    // The polylines hold viewport pixels, so p goes forward through the transform first, and the
    // tolerance is in screen pixels here.
    DPoint q;
    if (!owner->GetTransform().Map(p, q))
        return;
    const float tol = float(std::max(lineWidth / 2 + 1.75, 3.5));
    for (const auto& poly : polylines)
        for (size_t i = 0; i + 3 < poly.size(); i += 2)
            if (float(DistanceToSegment(DPoint(poly[i], poly[i + 1]), DPoint(poly[i + 2], poly[i + 3]),
                                        DPoint(float(q.x), float(q.y)))) <= tol) {
                ids.push_back(id);
                return;
            }
}

void cShapePath::AddPolyline(const std::vector<DPoint>& pts, const IRect& v)
{
    if (pts.empty())
        return;
    std::vector<float> poly;
    poly.reserve(pts.size() * 2);
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const DPoint& p : pts) {
        const float x = roundedF(p.x), y = roundedF(p.y);
        poly.push_back(x);
        poly.push_back(y);
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    IRect box(int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)) + 1, int(std::ceil(y1)) + 1);
    if (!box.IsEmpty()) {
        // Half the line width, cut to whole pixels. Points (10, 10) and (20, 15) give the box (10,
        // 10, 21, 16), and width 3 widens it by 1 to (9, 9, 22, 17), so a thick line running just
        // outside v is still kept.
        const int w = int(lineWidth * 0.5);
        box = IRect(box.x1 - w, box.y1 - w, box.x2 + w, box.y2 + w);
    }
    if (box.Intersects(v))
        polylines.push_back(std::move(poly));
}

void cShapePath::BuildGeometry(const IRect& v)
{
    vertices_.clear();
    polylines.clear();
    const DRect b = GetBounds();
    if (b.IsEmpty())
        return;
    const DAffineTransform& t = owner->GetTransform();
    const bool identity = t.IsIdentity();
    DRect mb = b;
    if (!identity && !t.MapRect(b, mb))
        return;
    if (!meets(mb, v))
        return;
    for (const auto& path : paths->Paths()) {
        if (!path)
            continue;
        std::vector<QPolygonF> flat;
        // Flattening happens in path coordinates, before the transform, so the points don't depend
        // on the zoom.
        path->Flatten(flat, -1, 0.5);
        for (const QPolygonF& poly : flat) {
            std::vector<DPoint> pts;
            pts.reserve(size_t(poly.size()));
            bool ok = true;
            for (const QPointF& q : poly) {
                DPoint m(q.x(), q.y());
                if (!identity && !t.Map(m, m)) {
                    ok = false;
                    break;
                }
                pts.push_back(m);
            }
            if (ok)
                AddPolyline(pts, v);
        }
    }
    // A non-zero count marks the shape as having geometry for Draw.
    if (!polylines.empty())
        pushVertex(0, 0);
}

// Image
cShapeImage::cShapeImage(Decoration* o, bool vis, int shapeId)
    : cDecoShape(o, shapeId, vis), grid_(std::make_unique<cTextureGrid>()),
      outline_(std::make_unique<cSelectionOutline>())
{}
cShapeImage::~cShapeImage() = default;

bool cShapeImage::OnMonitorProfileChanged()
{
    // Draw mode 8 draws only an outline and keeps no texels, so a profile change doesn't touch it.
    // Otherwise the grid gets a new generation number; -1 is followed by 1, so 0 is skipped.
    if (drawMode == 8 || grid_->IsProfileIndependent())
        return false;
    generation = generation == -1 ? 1 : generation + 1;
    grid_->Invalidate(generation);
    return true;
}

bool cShapeImage::HasTextures() const { return grid_->HasTextures(); }

void cShapeImage::ReleaseGPU() { grid_->ReleaseTextures(); }

// Brings the grid's tiles, or the outline's pieces in draw mode 8, up to date for the part of the
// image inside v. True means that tiles are still stale and the caller must come back; the early
// exits return false, so nothing is retried for them.
bool cShapeImage::UpdateTextures(ViewportContext* viewport, const IRect& v, RectList* dirty)
{
    DataStorage::DataPyramid* p = Pyramid();
    if (!visible || !viewport || imageRect.IsEmpty())
        return false;
    if (drawMode == 8 ? outline_->ContourCount() == 0 : (!p || p->NumLevels() == 0))
        return false;
    busy_ = true;
    // Shape pixels -> viewport: first the origin, then the decoration's own.
    DAffineTransform t = DAffineTransform::Translation(-origin.x, -origin.y);
    t.Append(owner->GetTransform());
    const auto inv = t.Inverted();
    DRect area;
    if (!inv || !inv->MapRect(v, area)) {
        busy_ = false;
        return false;
    }
    area.Intersect(imageRect);
    if (drawMode == 8) {
        // The outline's pieces follow the view; areas they left are repainted.
        if (!area.IsEmpty()) {
            const IRect box(int(std::floor(area.x1)), int(std::floor(area.y1)), int(std::ceil(area.x2)),
                            int(std::ceil(area.y2)));
            outline_->BuildBatches(box,
                                   ProjectiveMatrix(t.m00, t.m01, t.m02, t.m10, t.m11, t.m12, t.m20, t.m21, t.m22));
        }
        // Runs even when no part of the image is in view, because the areas of pieces drawn
        // earlier still have to be repainted.
        if (dirty)
            outline_->CollectDirty(*dirty, v);
        busy_ = false;
        return false;
    }
    if (area.IsEmpty() || !grid_->SetSource(p, int(p->GetLevel(0).GetChannelMask() & DataStorage::kPlaneChannelsMask),
                                            viewport->MonitorProfile())) {
        busy_ = false;
        return false;
    }
    // Lengths rather than the diagonal entries, so that a rotation doesn't lower the scale: scale
    // 2 turned by 30 degrees still gives 2 on both axes.
    const double sx = std::hypot(t.m00, t.m01), sy = std::hypot(t.m10, t.m11);
    const double s = std::max(sx, sy);
    double left = s;
    const int L = p->LevelForScale(left);
    // One pixel of level L stands for step shape pixels in each direction: level 2 gives 4, and a
    // visible span from 100 to 330 becomes 25 to 83, rounded outwards.
    const int step = 1 << L;
    const QSize ls = p->GetLevel(L).Size();
    IRect lr(int(std::floor(area.x1 / step)), int(std::floor(area.y1 / step)), int(std::ceil(area.x2 / step)),
             int(std::ceil(area.y2 / step)));
    lr.Intersect(IRect(0, 0, ls.width(), ls.height()));
    if (lr.IsEmpty()) {
        busy_ = false;
        return false;
    }
    // From here t takes pixels of level L, not shape pixels: at level 2, level pixel 10 is scaled
    // to 40 first.
    if (L >= 1)
        t.Prepend(DAffineTransform::Scaling(step, step));
    // Tiles are 128 pixels wide and high. Level pixels 100 to 300 give tiles 0 up to but not
    // including 3, which together span 0 to 384.
    IRect range(lr.x1 >> 7, lr.y1 >> 7, (lr.x2 + 127) >> 7, (lr.y2 + 127) >> 7);
    range.x2 = std::max(range.x2, range.x1 + 1);
    range.y2 = std::max(range.y2, range.y1 + 1);
    const bool rotated = std::fabs(t.m01) > 1e-6 || std::fabs(t.m10) > 1e-6;
    const int minFilter = ((left < 1 || rotated) && p->SmoothingFlags() != 0) ? 1 : 0;
    const int magFilter = ((s > 1 && s < 2) || owner->IsSmooth() || (p->SmoothingFlags() & 2)) ? 1 : 0;
    const ProjectiveMatrix m(t.m00, t.m01, t.m02, t.m10, t.m11, t.m12, t.m20, t.m21, t.m22);
    const int stale = grid_->Update(range, L, sx * step, sy * step, m, minFilter, magFilter, false);
    busy_ = false;
    return stale > 0;
}

// A borrowed pyramid wins over the shape's own one. ref_ is a plain pointer, so the lender must
// keep the pyramid alive as long as the shape uses it.
DataStorage::DataPyramid* cShapeImage::Pyramid() const { return ref_ ? ref_ : own_.get(); }

DRect cShapeImage::GetBounds() const
{
    if (!visible || imageRect.IsEmpty())
        return DRect();
    if (drawMode == 8 && outline_->ContourCount() == 0)
        return DRect();
    // origin is the image pixel that sits at (0, 0) of the decoration: an image 100 wide with
    // origin x 20 spans -20 to 80.
    return imageRect.Translated(-origin.x, -origin.y);
}

void cShapeImage::HitTest(const DPoint& p, int, std::vector<int>& ids) const
{
    if (!visible || id >= 0)
        return;
    const DRect b = GetBounds();
    if (!b.IsEmpty() && b.Contains(p))
        ids.push_back(id);
}

namespace {
int nextGeneration()
{
    static int generation = 0;
    generation = generation == -1 ? 1 : generation + 1;
    if (generation == 0)
        generation = 1;
    return generation;
}
} // namespace

// Replaces the content from a plane. An empty rect means the whole plane; a rect that misses the
// plane leaves the shape without an image. A cropped part is copied out, so imageRect starts at
// (0, 0) again and origin counts from the crop's corner.
void cShapeImage::SetFromPlane(const DataStorage::PixelPlane& plane, const IRect& rect, const DPoint& org)
{
    ref_ = nullptr;
    origin = org;
    if (plane.Width() < 1 || plane.Height() < 1) {
        own_.reset();
        imageRect = DRect();
        generation = nextGeneration();
        grid_->Invalidate(generation);
        outline_->Invalidate();
        outline_->Rebuild(nullptr);
        return;
    }
    IRect r = rect.Intersected(IRect(0, 0, plane.Width(), plane.Height()));
    if (drawMode == 8) {
        // The mask's outline only: no texels are kept.
        own_.reset();
        outline_->Invalidate();
        if (rect.IsEmpty() || r == IRect(0, 0, plane.Width(), plane.Height())) {
            r = IRect(0, 0, plane.Width(), plane.Height());
            outline_->RebuildFromPlane(plane);
        } else if (!r.IsEmpty()) {
            DataStorage::PixelPlane copy(plane.GetPixelFormat(), QSize(r.Width(), r.Height()), plane.Profile());
            copy.CopyRect(plane, plane.GetChannelMask(), r, QPoint(0, 0));
            outline_->RebuildFromPlane(copy);
        } else {
            outline_->Rebuild(nullptr);
        }
        imageRect = r.IsEmpty() ? DRect() : DRect(0, 0, r.Width(), r.Height());
        return;
    }
    if (rect.IsEmpty() || r == IRect(0, 0, plane.Width(), plane.Height())) {
        own_ = std::make_unique<DataStorage::DataPyramid>(plane);
        r = IRect(0, 0, plane.Width(), plane.Height());
    } else if (r.IsEmpty()) {
        own_.reset();
        imageRect = DRect();
        generation = nextGeneration();
        return;
    } else {
        DataStorage::PixelPlane copy(plane.GetPixelFormat(), QSize(r.Width(), r.Height()), plane.Profile());
        if (plane.HasPalette())
            copy.SetPalette(plane.Palette());
        copy.CopyRect(plane, plane.GetChannelMask(), r, QPoint(0, 0));
        own_ = std::make_unique<DataStorage::DataPyramid>(copy);
    }
    imageRect = DRect(0, 0, r.Width(), r.Height());
    generation = nextGeneration();
    grid_->Invalidate(generation);
}

// Three ways to take over a pyramid: draw mode 8 only traces its outline, copy builds a pyramid of
// the shape's own from level 0, and otherwise the shape just borrows the caller's.
void cShapeImage::SetFromPyramid(DataStorage::DataPyramid* pyramid, const IRect& rect, const DPoint& org, bool copy)
{
    ref_ = nullptr;
    origin = org;
    if (!pyramid || pyramid->NumLevels() == 0)
        return;
    if (drawMode == 8) {
        // The outline of the caller's mask (or of the rectangle's part of it).
        const QSize full = pyramid->Size();
        const IRect r = rect.Intersected(IRect(0, 0, full.width(), full.height()));
        if (rect.IsEmpty() || r == IRect(0, 0, full.width(), full.height())) {
            own_.reset();
            outline_->Invalidate();
            outline_->RebuildFromPyramid(pyramid);
            imageRect = DRect(0, 0, full.width(), full.height());
        } else {
            SetFromPlane(DataStorage::PixelPlane(pyramid->GetLevel(0)), rect, org);
        }
        return;
    }
    if (!copy) {
        ref_ = pyramid;
        own_.reset();
        // A borrowed image keeps the pyramid's own coordinates, unlike a copy: rect (100, 100,
        // 200, 200) with origin (0, 0) lands at 100 to 200 here, but at 0 to 100 when copied.
        imageRect = DRect(rect.x1, rect.y1, rect.x2, rect.y2);
        if (rect.IsEmpty())
            imageRect = DRect(0, 0, pyramid->Size().width(), pyramid->Size().height());
        generation = nextGeneration();
        grid_->Invalidate(generation);
        return;
    }
    DataStorage::PixelPlane plane(pyramid->GetLevel(0));
    SetFromPlane(plane, rect, org);
}

// ------------------------------------------------------------ decoration

Decoration::Decoration(QObject* parent) : QObject(parent) {}

Decoration::~Decoration()
{
    if (clipper_)
        disconnect(clipper_, nullptr, this, nullptr);
}

// Starts a new list with default attributes. lastDrawn_ is kept, so the next Prepare still reports
// the area of the old shapes. A shape copies the attributes current when it is added, so set
// colour or line width before the Add call they are meant for.
void Decoration::Reset(int drawMode, float opacity, bool visible, int layer)
{
    shapes_.clear();
    bounds_ = DRect();
    viewBounds_ = DRect();
    layer_ = layer;
    drawMode_ = drawMode;
    opacity_ = opacity;
    color_ = Qt::black;
    stipple_ = 0x1FFFF;
    lineWidth_ = 1.0;
    transform_ = DAffineTransform();
    flags_ = 0x62 | (visible ? kVisible : 0);
}

void Decoration::recomputeDrawable()
{
    flags_ &= ~kDrawable;
    if (!(flags_ & kVisible))
        return;
    for (const auto& s : shapes_)
        if (s->visible) {
            flags_ |= kDrawable;
            return;
        }
}

// bounds_ stays in decoration coordinates, so it depends on the shapes and not on transform_; the
// projected box is only marked stale.
void Decoration::UpdateBounds()
{
    DRect b;
    for (const auto& s : shapes_) {
        const DRect r = s->GetBounds();
        if (!r.IsEmpty())
            b.Unite(r);
    }
    bounds_ = b;
    flags_ |= kViewStale;
}

// Completes the list after the last Add; before this the bounds don't include the new shapes.
// While kBuilding is set, clipper changes ask for no repaint, and this method asks for none
// either.
void Decoration::EndBuild()
{
    recomputeDrawable();
    UpdateBounds();
    flags_ &= ~kBuilding;
}

// A flag, not a counter: calls don't nest, and the first EndUpdate ends the batch.
void Decoration::BeginUpdate() { flags_ |= kBatch; }

// Makes edits from the shape setters take effect: recomputes the drawable bit and the bounds, then
// asks for one repaint. Call it before the next Prepare, because Prepare clears kViewStale while
// refreshing the view box, and the old bounds_ would then stay. The repaint is a full one when
// nothing was on screen before.
void Decoration::EndUpdate()
{
    flags_ &= ~(kBatch | kDrawable);
    recomputeDrawable();
    if (flags_ & kViewStale)
        UpdateBounds();
    if (flags_ & kConnected)
        emit Repaint(lastDrawn_.IsEmpty());
}

template <class S, class... A>
S* Decoration::add(A&&... args)
{
    auto s = std::make_unique<S>(this, std::forward<A>(args)...);
    S* raw = s.get();
    shapes_.push_back(std::move(s));
    return raw;
}

template <class S>
S* Decoration::find(int type, int id) const
{
    return static_cast<S*>(FindShape(type, id));
}

// Corners are inclusive while the stored rect is half-open: (0, 0) to (9, 9) is stored as (0, 0,
// 10, 10).
void Decoration::AddArea(double x0, double y0, double x1, double y1, bool filled, bool visible, int id)
{
    add<cShapeArea>(DRect(x0, y0, x1 + 1, y1 + 1), filled, visible, id);
}

void Decoration::AddDots(const DPoint* points, int count, bool visible, int id)
{
    add<cShapeDots>(points, count, visible, id);
}

void Decoration::AddLine(double x0, double y0, double x1, double y1, bool visible, int id)
{
    add<cShapeLine>(DPoint(x0, y0), DPoint(x1, y1), visible, id);
}

void Decoration::AddLines(const DPoint* points, int count, bool visible, int id)
{
    add<cShapeLines>(points, count, visible, id);
}

void Decoration::AddPath(const DataStorage::VPaths::ptr_t& paths, bool visible, int id)
{
    add<cShapePath>(paths, visible, id);
}

void Decoration::AddPie(const DPoint& centre, double radius, double ratio, double startAngle, double endAngle,
                        int filled, bool visible, int id)
{
    add<cShapePie>(centre, radius, ratio, startAngle, endAngle, filled, visible, id);
}

void Decoration::AddImage(const DataStorage::PixelPlane& plane, const IRect& rect, const DPoint& origin, bool visible,
                          int id)
{
    add<cShapeImage>(visible, id)->SetFromPlane(plane, rect, origin);
}

void Decoration::AddImageCopy(DataStorage::DataPyramid* pyramid, const IRect& rect, const DPoint& origin, bool visible,
                              int id)
{
    add<cShapeImage>(visible, id)->SetFromPyramid(pyramid, rect, origin, true);
}

void Decoration::AddImageRef(DataStorage::DataPyramid* pyramid, const IRect& rect, const DPoint& origin, bool visible,
                             int id)
{
    add<cShapeImage>(visible, id)->SetFromPyramid(pyramid, rect, origin, false);
}

// Id 0 means unnamed and is never found. Ids aren't checked for uniqueness, so the first shape
// added with a repeated id wins; type 0 matches every kind.
cDecoShape* Decoration::FindShape(int type, int id) const
{
    if (id == 0)
        return nullptr;
    for (const auto& s : shapes_)
        if (s->id == id && (type == 0 || s->GetType() == type))
            return s.get();
    return nullptr;
}

// Like the other shape setters, ignores an unknown id and only marks state stale; EndUpdate
// recomputes the bounds and asks for the repaint.
void Decoration::SetAreaRect(int id, double x0, double y0, double x1, double y1, bool filled)
{
    if (auto* s = find<cShapeArea>(cDecoShape::kArea, id)) {
        s->rect = DRect(x0, y0, x1 + 1, y1 + 1);
        s->filled = filled;
        flags_ |= kViewStale | kGeometryStale;
    }
}

void Decoration::SetLine(int id, double x0, double y0, double x1, double y1)
{
    if (auto* s = find<cShapeLine>(cDecoShape::kLine, id)) {
        s->a = DPoint(x0, y0);
        s->b = DPoint(x1, y1);
        flags_ |= kViewStale | kGeometryStale;
    }
}

void Decoration::SetLinesPoints(int id, const DPoint* points, int count)
{
    if (auto* s = find<cShapeLines>(cDecoShape::kLines, id)) {
        s->points.clear();
        if (points && count > 0)
            s->points.assign(points, points + count);
        flags_ |= kViewStale | kGeometryStale;
    }
}

void Decoration::SetPath(int id, const DataStorage::VPaths::ptr_t& paths)
{
    if (auto* s = find<cShapePath>(cDecoShape::kPath, id)) {
        s->paths = paths;
        // The old outline must go at once, or HitTest would still match it; until the next build
        // the path can't be hit.
        s->polylines.clear();
        flags_ |= kViewStale | kGeometryStale;
    }
}

void Decoration::SetPie(int id, const DPoint& centre, double radius, double ratio, double startAngle, double endAngle,
                        int filled)
{
    if (auto* s = find<cShapePie>(cDecoShape::kPie, id)) {
        s->centre = centre;
        s->radius = radius;
        s->ratio = ratio;
        s->start = startAngle;
        s->end = endAngle;
        s->filled = filled;
        flags_ |= kViewStale | kGeometryStale;
    }
}

void Decoration::SetImage(int id, const DataStorage::PixelPlane& plane, const IRect& rect, const DPoint& origin)
{
    if (auto* s = find<cShapeImage>(cDecoShape::kImage, id)) {
        s->SetFromPlane(plane, rect, origin);
        flags_ |= kViewStale | kGeometryStale;
    }
}

void Decoration::SetImageRef(int id, DataStorage::DataPyramid* pyramid, const IRect& rect, const DPoint& origin)
{
    if (auto* s = find<cShapeImage>(cDecoShape::kImage, id)) {
        s->SetFromPyramid(pyramid, rect, origin, false);
        flags_ |= kViewStale | kGeometryStale;
    }
}

void Decoration::SetShapeVisible(int id, bool visible)
{
    if (auto* s = FindShape(0, id); s && s->visible != visible) {
        s->visible = visible;
        flags_ |= kViewStale | kGeometryStale;
    }
}

// Colour, stipple and opacity don't change vertices or bounds, so no stale bit is set and no
// repaint is requested here.
void Decoration::SetShapeColor(int id, const QColor& color)
{
    if (auto* s = FindShape(0, id))
        s->color = color;
}

void Decoration::SetShapeStipple(int id, int stipple)
{
    if (auto* s = FindShape(0, id))
        s->stipple = stipple;
}

void Decoration::SetShapeOpacity(int id, float opacity)
{
    if (auto* s = FindShape(0, id))
        s->opacity = opacity;
}

DataStorage::DataPyramid* Decoration::GetImagePyramid(int id) const
{
    auto* s = find<cShapeImage>(cDecoShape::kImage, id);
    return s ? s->Pyramid() : nullptr;
}

// Quiet while not connected or inside a batch; EndUpdate sends one signal for the whole batch.
void Decoration::emitRepaintIfIdle(bool full)
{
    if ((flags_ & kConnected) && !(flags_ & kBatch))
        emit Repaint(full);
}

// bounds_ stays valid, but vertices are in viewport pixels and image tiles depend on the scale, so
// the geometry must be rebuilt.
void Decoration::SetTransform(const DAffineTransform& transform)
{
    transform_ = transform;
    flags_ |= kViewStale | kGeometryStale;
    if (flags_ & kDrawable)
        emitRepaintIfIdle(false);
}

// Hiding clears the drawable bit too, which makes the next Prepare report the area last drawn so
// that it is painted over.
void Decoration::SetVisible(bool visible)
{
    if (visible == bool(flags_ & kVisible))
        return;
    if (visible) {
        flags_ |= kVisible;
        recomputeDrawable();
    } else {
        flags_ &= ~(kVisible | kDrawable);
    }
    flags_ |= kViewStale;
    emitRepaintIfIdle(true);
}

void Decoration::SetConnected(bool connected)
{
    if (connected)
        flags_ |= kConnected;
    else
        flags_ &= ~kConnected;
}

// Links without taking ownership. The old clipper is disconnected first so that its signals no
// longer cause repaints here.
void Decoration::SetClipper(ClipperItem* clipper)
{
    if (clipper == clipper_)
        return;
    if (clipper_)
        disconnect(clipper_, nullptr, this, nullptr);
    clipper_ = clipper;
    if (clipper_) {
        connect(clipper_, &QObject::destroyed, this, &Decoration::ClipperDestroyed);
        connect(clipper_, &ClipperItem::Invalidate, this, &Decoration::ClipperItemUpdated);
    }
    if (!(flags_ & kBuilding))
        emitRepaintIfIdle(true);
}

void Decoration::ClipperItemUpdated()
{
    if (!(flags_ & kBuilding))
        emitRepaintIfIdle(true);
}

void Decoration::ClipperDestroyed(QObject* object)
{
    // destroyed is emitted from the QObject destructor, when the ClipperItem part is already gone,
    // so the pointer is only compared and no member of it is called.
    if (object != clipper_ || !object)
        return;
    // The owner should have detached it first; detach now and carry on.
    qCWarning(lcDv, "Clipper Item destroyed before disconnect from decoration\n");
    clipper_ = nullptr;
    flags_ |= kViewStale | kGeometryStale;
    emitRepaintIfIdle(true);
}

bool Decoration::OnMonitorProfileChanged()
{
    bool any = false;
    // The call stands before the || any, so every shape is told even after one has reported a
    // change.
    for (auto& s : shapes_)
        any = s->OnMonitorProfileChanged() || any;
    if (any)
        flags_ |= kViewStale | kGeometryStale;
    return any;
}

void Decoration::refreshViewBounds()
{
    if (!(flags_ & kViewStale))
        return;
    flags_ &= ~kViewStale;
    DRect r;
    if (bounds_.IsEmpty() || !transform_.MapRect(bounds_, r))
        r = DRect();
    viewBounds_ = r;
}

DRect Decoration::GetViewBounds()
{
    refreshViewBounds();
    return viewBounds_;
}

namespace {
IRect outerBox(const DRect& r)
{
    return IRect(int(std::floor(r.x1)) - 1, int(std::floor(r.y1)) - 1, int(std::ceil(r.x2)) + 1,
                 int(std::ceil(r.y2)) + 1);
}
} // namespace

// Runs before Paint and returns whether the decoration's old or new box touches v. While it can be
// drawn, each call reports its box again, changed or not. Geometry, in contrast, is kept from the
// v it was built for until kGeometryStale is set again.
bool Decoration::Prepare(ViewportContext* viewport, RectList& dirty, const IRect& v, bool, int* imageCounter)
{
    refreshViewBounds();
    if (!(flags_ & kDrawable) || viewBounds_.IsEmpty()) {
        if (!lastDrawn_.IsEmpty()) {
            IRect old = lastDrawn_.Intersected(v);
            lastDrawn_ = IRect();
            if (!old.IsEmpty()) {
                dirty.Add(old);
                return true;
            }
        }
        return false;
    }
    if (flags_ & kGeometryStale) {
        bool unfinished = false;
        for (auto& s : shapes_) {
            if (s->GetType() == cDecoShape::kImage)
                unfinished = static_cast<cShapeImage*>(s.get())->UpdateTextures(viewport, v, &dirty) || unfinished;
            else
                s->BuildGeometry(v);
        }
        // Tiles are still stale: ask for another round and keep kGeometryStale, so that the next
        // Prepare continues the work.
        if (unfinished && viewport)
            viewport->Repaint(1);
        if (!unfinished)
            flags_ &= ~kGeometryStale;
        refreshViewBounds();
    }
    IRect n = outerBox(viewBounds_);
    int images = 0;
    for (const auto& s : shapes_)
        if (s->GetType() == cDecoShape::kImage)
            ++images;
    if (n.Intersects(v)) {
        // Masking with -8 rounds down to a multiple of 8, for negative values too; adding 7 first
        // rounds up. 9 to 22 becomes 8 to 24.
        n = IRect(n.x1 & -8, n.y1 & -8, (n.x2 + 7) & -8, (n.y2 + 7) & -8);
        if (imageCounter)
            *imageCounter += images;
    } else {
        n = IRect();
    }
    bool any = false;
    // Old and new box are both reported, since a moved decoration uncovers the place it left.
    if (!lastDrawn_.IsEmpty()) {
        IRect old = lastDrawn_.Intersected(v);
        if (!old.IsEmpty()) {
            dirty.Add(old);
            any = true;
        }
    }
    if (!n.IsEmpty()) {
        dirty.Add(n.Intersected(v));
        any = true;
    }
    lastDrawn_ = n;
    return any;
}

bool Decoration::HasContentIn(const RectList& region) const
{
    if (!(flags_ & kDrawable) || region.IsEmpty())
        return false;
    DRect vb = viewBounds_;
    if (flags_ & kViewStale) {
        if (bounds_.IsEmpty() || !transform_.MapRect(bounds_, vb))
            vb = DRect();
    }
    if (vb.IsEmpty())
        return false;
    const IRect box = outerBox(vb);
    if (!region.BoundingRect().Intersects(box))
        return false;
    return region.Intersects(box);
}

// Draws in the order of adding, so later shapes lie over earlier ones. Needs a Prepare first,
// because the vertices and tiles come from there.
void Decoration::Paint(ViewportContext* viewport, const RectList& region)
{
    for (auto& s : shapes_)
        if (s->visible)
            s->Draw(viewport, region);
}

bool Decoration::HasTextures() const
{
    for (const auto& s : shapes_)
        if (s->HasTextures())
            return true;
    return false;
}

// With the textures gone, the geometry is marked for rebuilding. lastDrawn_ is emptied as well, so
// the next Prepare reports only the new box.
void Decoration::ReleaseTextures()
{
    for (auto& s : shapes_)
        s->ReleaseGPU();
    flags_ |= kViewStale | kGeometryStale;
    lastDrawn_ = IRect();
}

// Takes a viewport point and returns the ids of the shapes hit, in the order they were added, so
// the last one is the topmost. The list is empty when the decoration isn't drawable, the point
// misses its view box, or the transform has no inverse to trace the point back.
std::vector<int> Decoration::HitTest(const DPoint& p, int mode)
{
    std::vector<int> ids;
    if (!(flags_ & kDrawable))
        return ids;
    refreshViewBounds();
    DRect vb = viewBounds_;
    if (clipper_) {
        const DRect pb = clipper_->GetProjectedBounds();
        if (!pb.IsEmpty()) {
            if (clipper_->Flags() & ClipperItem::kAligned)
                vb.Intersect(pb);
            else if (pb.Contains(vb))
                return ids;
        }
    }
    if (!vb.Contains(p))
        return ids;
    const auto inv = transform_.Inverted();
    if (!inv)
        return ids;
    DPoint q;
    if (!inv->Map(p, q))
        return ids;
    for (const auto& s : shapes_)
        s->HitTest(q, mode, ids);
    return ids;
}

} // namespace Zorpa::GPU
