// Building and geometry of vector paths. Their painter paths (and the
// bounds of path sets that need them) are in VPathPainter.cpp, so that a
// program that only reads paths from files links none of the painting
// library.
//
// Trap: a path filled through Points() by a reader has stale bounds and an
// old stamp until MarkChanged() is called; every operation here that changes
// the points touches the path itself.
#include "document/VPath.h"

#include <QLineF>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace Zorpa::DataStorage {

namespace {

std::atomic<int32_t> g_pathStampCounter{0};

constexpr double kEps = kVPathEpsilon;

// Subdivision levels of one cubic while flattening (the whole segment is
// level 0, leaves at most level 16). Each level quarters the deviation from
// the chord, so 16 halvings meet any sane tolerance on any sane curve; the
// cap bounds a cubic to 65536 points when the tolerance is 0 or the
// coordinates are astronomically large.
constexpr int kFlattenDepth = 17;

bool Near(double a, double b) { return std::fabs(a - b) <= kEps; }
bool NearPt(double ax, double ay, double bx, double by) { return Near(ax, bx) && Near(ay, by); }
bool NearPt(const QPointF& a, const QPointF& b) { return NearPt(a.x(), a.y(), b.x(), b.y()); }
QPointF Pt(const VPathPoint& p) { return QPointF(p.x, p.y); }

struct Cubic
{
    QPointF p0, c1, c2, p3;
};

// de Casteljau at t = 0.5.
void SplitHalf(const Cubic& s, Cubic& first, Cubic& second)
{
    const QPointF a = (s.p0 + s.c1) * 0.5, b = (s.c1 + s.c2) * 0.5, c = (s.c2 + s.p3) * 0.5;
    const QPointF ab = (a + b) * 0.5, bc = (b + c) * 0.5;
    const QPointF mid = (ab + bc) * 0.5;
    first = {s.p0, a, ab, mid};
    second = {mid, bc, c, s.p3};
}

void Extend(VRect& r, double x, double y)
{
    r.left = std::min(r.left, x);
    r.top = std::min(r.top, y);
    r.right = std::max(r.right, x);
    r.bottom = std::max(r.bottom, y);
}

// A cubic record at index i is complete when its two followers are type 3.
bool IsCubicAt(const std::vector<VPathPoint>& pts, size_t i)
{
    return i > 0 && pts[i].type == 2 && i + 2 < pts.size() && pts[i + 1].type == 3 && pts[i + 2].type == 3;
}

} // namespace

// ---------------------------------------------------------------- VPath

// The copy starts without the "stamp taken" bit: otherwise a copy made
// before a cache rebuild would reuse the original's stamp for its own first
// change, and the cache, keyed by stamp, would hand one of them the other's
// outline.
VPath::VPath(const VPath& other)
    : RefCounted(other), Tagged(other), m_mode(other.m_mode), m_flags(other.m_flags & ~uint32_t(kStampTaken)),
      m_stamp(other.m_stamp), m_value(other.m_value), m_name(other.m_name), m_subpathStart(other.m_subpathStart),
      m_points(other.m_points), m_bounds(other.m_bounds)
{}

void VPath::takeStamp() { m_stamp = g_pathStampCounter.fetch_add(1, std::memory_order_relaxed) + 1; }

void VPath::touch()
{
    if (!(m_flags & kStampTaken))
        takeStamp();
    m_flags |= kBoundsStale | kStampTaken;
}

void VPath::MoveTo(double x, double y)
{
    if (m_points.empty() || m_points.back().type != 0)
        m_points.push_back({x, y, 0});
    else
        m_points.back() = {x, y, 0};
    m_subpathStart = int32_t(m_points.size() - 1);
    m_flags &= ~uint32_t(kPendingSubpath);
    touch();
}

void VPath::LineTo(double x, double y)
{
    BeginSubpathIfPending();
    if (!m_points.empty() && NearPt(m_points.back().x, m_points.back().y, x, y))
        return;
    m_points.push_back({x, y, 1});
    touch();
    setFlag(kClosed, m_points.size() == 4 && IsClosedLoop());
}

void VPath::CubicTo(const QPointF& c1, const QPointF& c2, const QPointF& p)
{
    if (!m_points.empty()) {
        const QPointF last = Pt(m_points.back());
        if (NearPt(last, c1) && NearPt(last, c2) && NearPt(last, p))
            return;
    }
    BeginSubpathIfPending();
    m_points.push_back({c1.x(), c1.y(), 2});
    m_points.push_back({c2.x(), c2.y(), 3});
    m_points.push_back({p.x(), p.y(), 3});
    touch();
}

void VPath::QuadTo(const QPointF& c, const QPointF& p)
{
    const QPointF p0 = m_points.empty() ? QPointF(0, 0) : Pt(m_points.back());
    if (NearPt(c, p0) && NearPt(p, c))
        return;
    CubicTo((2 * c + p0) / 3, (2 * c + p) / 3, p);
}

void VPath::BeginSubpathIfPending()
{
    if (!(m_flags & kPendingSubpath))
        return;
    const VPathPoint at = m_points.empty() ? VPathPoint{0, 0, 0} : VPathPoint{m_points.back().x, m_points.back().y, 0};
    m_points.push_back(at);
    m_subpathStart = int32_t(m_points.size() - 1);
    m_flags &= ~uint32_t(kPendingSubpath);
    touch();
}

void VPath::Clear()
{
    if (m_points.empty())
        return;
    m_points.clear();
    takeStamp();
    m_flags |= kBoundsStale | kStampTaken;
}

void VPath::SetMode(int32_t mode)
{
    m_mode = mode;
    if (!(m_flags & kStampTaken)) {
        m_flags |= kStampTaken;
        takeStamp();
    }
}

int32_t VPath::ModeFromPsdOperation(int operation)
{
    if (operation == 1)
        return kAdd;
    if (operation == 3)
        return kIntersect;
    return kSubtract;
}

bool VPath::IsClosedLoop() const
{
    if (m_points.size() < 2 || m_subpathStart < 0 || size_t(m_subpathStart) >= m_points.size())
        return false;
    const VPathPoint& s = m_points[size_t(m_subpathStart)];
    return NearPt(s.x, s.y, m_points.back().x, m_points.back().y);
}

void VPath::Transform(const ProjectiveMatrix& m, bool clearName)
{
    for (VPathPoint& p : m_points)
        m.Map(p.x, p.y, p.x, p.y);
    if (clearName && !m_name.isEmpty())
        m_name.clear();
    touch();
}

void VPath::TranslatePoints(double dx, double dy)
{
    if (m_points.empty())
        return;
    for (VPathPoint& p : m_points) {
        p.x += dx;
        p.y += dy;
    }
    touch();
}

QRectF CubicBounds(const QPointF& p0, const QPointF& c1, const QPointF& c2, const QPointF& p3)
{
    VRect r{std::min(p0.x(), p3.x()), std::min(p0.y(), p3.y()), std::max(p0.x(), p3.x()), std::max(p0.y(), p3.y())};
    auto at = [&](double t) {
        const double u = 1 - t;
        const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
        Extend(r, b0 * p0.x() + b1 * c1.x() + b2 * c2.x() + b3 * p3.x(),
               b0 * p0.y() + b1 * c1.y() + b2 * c2.y() + b3 * p3.y());
    };
    auto axis = [&](double q0, double q1, double q2, double q3) {
        const double a = 3 * (3 * q1 - q0 - 3 * q2 + q3);
        const double b = 6 * (q0 - 2 * q1 + q2);
        const double c = 3 * (q1 - q0);
        double roots[2];
        int n = 0;
        if (std::fabs(a) <= kEps) {
            if (std::fabs(b) > kEps)
                roots[n++] = -c / b;
        } else {
            const double disc = b * b - 4 * a * c;
            if (disc >= 0) {
                const double s = std::sqrt(disc);
                roots[n++] = (s - b) / (2 * a);
                roots[n++] = (-b - s) / (2 * a);
            }
        }
        for (int i = 0; i < n; ++i)
            if (roots[i] >= 0 && roots[i] <= 1)
                at(roots[i]);
    };
    axis(p0.x(), c1.x(), c2.x(), p3.x());
    axis(p0.y(), c1.y(), c2.y(), p3.y());
    return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

VRect VPath::Bounds() const
{
    if (!(m_flags & kBoundsStale))
        return m_bounds;
    const_cast<VPath*>(this)->m_flags &= ~uint32_t(kBoundsStale);
    VRect r;
    if (m_points.empty()) {
        m_bounds = r;
        return r;
    }
    r = {m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y};
    for (size_t i = 1; i < m_points.size(); ++i) {
        if (IsCubicAt(m_points, i)) {
            const QPointF p0 = Pt(m_points[i - 1]), c1 = Pt(m_points[i]), c2 = Pt(m_points[i + 1]),
                          p3 = Pt(m_points[i + 2]);
            if (NearPt(c1, p0) && NearPt(c2, p3)) {
                Extend(r, p3.x(), p3.y());
            } else {
                const QRectF b = CubicBounds(p0, c1, c2, p3);
                Extend(r, b.left(), b.top());
                Extend(r, b.left() + b.width(), b.top() + b.height());
            }
            i += 2;
        } else {
            // Line and move points; a broken cubic record counts as a point.
            Extend(r, m_points[i].x, m_points[i].y);
        }
    }
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (r.left == r.right)
        r.right = std::nextafter(r.right, inf);
    if (r.top == r.bottom)
        r.bottom = std::nextafter(r.bottom, inf);
    if (std::fabs(r.right - r.left) <= kEps && std::fabs(r.bottom - r.top) > kEps)
        r.right = r.left + kEps;
    if (std::fabs(r.bottom - r.top) <= kEps && std::fabs(r.right - r.left) > kEps)
        r.bottom = r.top + kEps;
    m_bounds = r;
    return r;
}

template <class MapFn>
void VPath::flattenWalk(std::vector<QPolygonF>& out, int maxPoints, double tolerance, MapFn map) const
{
    out.clear();
    if (m_points.empty())
        return;
    QPolygonF current;
    bool stop = false;
    auto full = [&] { return maxPoints > 1 && current.size() >= maxPoints; };
    // Each entry keeps its own subdivision depth: the stack position alone
    // is not one (a second half stays in place while its first half is
    // worked on), so a cap by position would let the tail split forever
    // when the tolerance is never met (0, or NaN coordinates).
    Cubic stack[kFlattenDepth + 1];
    int depth[kFlattenDepth + 1];
    QPointF prev = Pt(m_points[0]);
    for (size_t i = 0; i < m_points.size() && !stop; ++i) {
        const VPathPoint& p = m_points[i];
        if (IsCubicAt(m_points, i)) {
            const QPointF c1 = Pt(p), c2 = Pt(m_points[i + 1]), p3 = Pt(m_points[i + 2]);
            if (NearPt(c1, prev) && NearPt(c2, p3)) {
                current << map(p3);
                stop = full();
            } else {
                int sp = 0;
                stack[sp] = {map(prev), map(c1), map(c2), map(p3)};
                depth[sp++] = 0;
                while (sp > 0 && !stop) {
                    const Cubic s = stack[sp - 1];
                    const double ex = s.p3.x() - s.p0.x(), ey = s.p3.y() - s.p0.y();
                    double l = std::fabs(ex) + std::fabs(ey);
                    double d;
                    if (l > 1) {
                        d = std::fabs(ex * (s.p0.y() - s.c1.y()) - ey * (s.p0.x() - s.c1.x())) +
                            std::fabs(ex * (s.p0.y() - s.c2.y()) - ey * (s.p0.x() - s.c2.x()));
                    } else {
                        d = std::fabs(s.p0.x() - s.c1.x()) + std::fabs(s.p0.y() - s.c1.y()) +
                            std::fabs(s.p0.x() - s.c2.x()) + std::fabs(s.p0.y() - s.c2.y());
                        l = 1;
                    }
                    if (d < tolerance * l || depth[sp - 1] >= kFlattenDepth - 1) {
                        current << s.p3;
                        --sp;
                        stop = full();
                    } else {
                        Cubic a, b;
                        SplitHalf(s, a, b);
                        const int next = depth[sp - 1] + 1;
                        stack[sp - 1] = b;
                        depth[sp - 1] = next;
                        stack[sp] = a;
                        depth[sp++] = next;
                    }
                }
            }
            prev = p3;
            i += 2;
            continue;
        }
        if (p.type == 0) {
            if (current.size() >= 2)
                out.push_back(current);
            current.clear();
        }
        current << map(Pt(p));
        prev = Pt(p);
        stop = full();
    }
    if (current.size() >= 2)
        out.push_back(current);
}

void VPath::Flatten(std::vector<QPolygonF>& out, int maxPoints, double tolerance) const
{
    flattenWalk(out, maxPoints, tolerance, [](const QPointF& p) { return p; });
}

void VPath::FlattenTransformed(std::vector<QPolygonF>& out, const ProjectiveMatrix& m, int maxPoints,
                               double tolerance) const
{
    flattenWalk(out, maxPoints, tolerance, [&m](const QPointF& p) {
        double x, y;
        m.Map(p.x(), p.y(), x, y);
        return QPointF(x, y);
    });
}

double VPath::Length() const
{
    std::vector<QPolygonF> lines;
    Flatten(lines, 0, 0.5);
    if (lines.empty())
        return 0;
    double sum = 0;
    const QPolygonF& pl = lines.front();
    for (int i = 1; i < pl.size(); ++i)
        sum += QLineF(pl[i - 1], pl[i]).length();
    return sum;
}

namespace {

struct CrossingCounter
{
    QPointF q;
    int w = 0;

    void Line(const QPointF& a, const QPointF& b)
    {
        if (Near(a.y(), b.y()))
            return;
        const double ymin = std::min(a.y(), b.y()), ymax = std::max(a.y(), b.y());
        if (q.y() < ymin || q.y() >= ymax)
            return;
        const double x = a.x() + (q.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
        if (q.x() >= x)
            w += a.y() < b.y() ? 1 : -1;
    }

    void Curve(const Cubic& s, int depth)
    {
        const double top = std::min({s.p0.y(), s.c1.y(), s.c2.y(), s.p3.y()});
        const double bottom = std::max({s.p0.y(), s.c1.y(), s.c2.y(), s.p3.y()});
        if (q.y() < top || q.y() >= bottom)
            return;
        const double left = std::min({s.p0.x(), s.c1.x(), s.c2.x(), s.p3.x()});
        const double right = std::max({s.p0.x(), s.c1.x(), s.c2.x(), s.p3.x()});
        if (depth < 32 && (right - left >= 0.001 || bottom - top >= 0.001)) {
            Cubic a, b;
            SplitHalf(s, a, b);
            Curve(a, depth + 1);
            Curve(b, depth + 1);
        } else if (q.x() >= s.p0.x()) {
            w += s.p3.y() > s.p0.y() ? 1 : -1;
        }
    }
};

} // namespace

bool VPath::Contains(const QPointF& q) const
{
    if (m_points.empty())
        return false;
    const VRect b = Bounds();
    if (!(b.left <= q.x() && q.x() < b.right && b.top <= q.y() && q.y() < b.bottom))
        return false;
    CrossingCounter cc{q, 0};
    QPointF cur = Pt(m_points[0]), start = cur;
    for (size_t i = 0; i < m_points.size(); ++i) {
        const QPointF p = Pt(m_points[i]);
        if (IsCubicAt(m_points, i)) {
            const QPointF p3 = Pt(m_points[i + 2]);
            const Cubic seg{cur, p, Pt(m_points[i + 1]), p3};
            // A non-finite control point would keep every half "in range"
            // and the split would branch all the way down: no crossings.
            bool finite = true;
            for (const QPointF& c : {seg.p0, seg.c1, seg.c2, seg.p3})
                finite = finite && std::isfinite(c.x()) && std::isfinite(c.y());
            if (finite)
                cc.Curve(seg, 0);
            cur = p3;
            i += 2;
            continue;
        }
        if (NearPt(p, q))
            return true;
        if (m_points[i].type == 0) {
            if (i > 0)
                cc.Line(cur, start);
            cur = start = p;
        } else {
            cc.Line(cur, p);
            cur = p;
        }
    }
    if (cur != start)
        cc.Line(cur, start);
    return NonZeroFill() ? cc.w != 0 : (cc.w & 1) != 0;
}

bool VPath::IsValid(bool strict, bool singleSubpath) const
{
    const size_t n = m_points.size();
    if (n < 2)
        return true;
    if (IsClosedLoop()) {
        const auto corners =
            std::count_if(m_points.begin(), m_points.end(), [](const VPathPoint& p) { return p.type != 3; });
        if (corners < 3)
            return false;
    }
    if (!strict)
        return true;
    for (size_t i = 0; i < n; ++i) {
        const int32_t t = m_points[i].type;
        switch (t) {
        case 0:
            if (i > 0 && (singleSubpath || m_points[i - 1].type == 0))
                return false;
            break;
        case 1:
            if (i == 0 || NearPt(Pt(m_points[i]), Pt(m_points[i - 1])))
                return false;
            break;
        case 2:
            if (i == 0 || i + 2 >= n || m_points[i + 1].type != 3 || m_points[i + 2].type != 3)
                return false;
            break;
        case 3: {
            if (i == 0)
                return false;
            const bool secondControl = m_points[i - 1].type == 2;
            const bool endPoint = i >= 2 && m_points[i - 2].type == 2 && m_points[i - 1].type == 3;
            if (!secondControl && !endPoint)
                return false;
            break;
        }
        default: return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- VPaths

void VPaths::Translate(double dx, double dy)
{
    if (Near(dx, 0) && Near(dy, 0))
        return;
    for (VPath::ptr_t& p : m_paths) {
        if (!p)
            continue;
        p.Detach();
        p->TranslatePoints(dx, dy);
    }
}

} // namespace Zorpa::DataStorage
