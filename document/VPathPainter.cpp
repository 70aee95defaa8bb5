// Painter paths of vector paths and path sets, cached by stamp in a
// renderer's buffer manager, and the bounds of path sets whose subtracted or
// intersected paths need the combined outline.
#include "document/VPath.h"

#include <algorithm>

namespace Zorpa::DataStorage {

namespace {

QPointF Pt(const VPathPoint& p) { return QPointF(p.x, p.y); }

// A cubic record at index i is complete when its two followers are type 3.
bool IsCubicAt(const std::vector<VPathPoint>& pts, size_t i)
{
    return i > 0 && pts[i].type == 2 && i + 2 < pts.size() && pts[i + 1].type == 3 && pts[i + 2].type == 3;
}

} // namespace

const QPainterPath& VPath::CachedPath(tBufferMgr<PixelPlane>& cache)
{
    Private::sPathCache& entry = cache.PathEntry(QStringLiteral("Path_%1").arg(m_stamp, 0, 16));
    if (entry.stamp == m_stamp)
        return entry.path;
    m_flags &= ~uint32_t(kStampTaken);
    entry.stamp = m_stamp;
    QPainterPath pp;
    pp.setFillRule(NonZeroFill() ? Qt::WindingFill : Qt::OddEvenFill);
    for (size_t i = 0; i < m_points.size(); ++i) {
        const VPathPoint& p = m_points[i];
        if (IsCubicAt(m_points, i)) {
            pp.cubicTo(Pt(p), Pt(m_points[i + 1]), Pt(m_points[i + 2]));
            i += 2;
        } else if (p.type == 0) {
            pp.moveTo(p.x, p.y);
        } else {
            pp.lineTo(p.x, p.y);
        }
    }
    entry.path = pp;
    return entry.path;
}

VRect VPaths::Bounds(tBufferMgr<PixelPlane>& cache)
{
    if (m_paths.empty())
        return {};
    if (m_paths.size() == 1)
        return m_paths[0] ? m_paths[0]->Bounds() : VRect{};
    std::vector<VRect> boxes;
    bool combining = false;
    for (size_t i = 0; i < m_paths.size(); ++i) {
        if (!m_paths[i])
            continue;
        const VRect b = m_paths[i]->Bounds();
        if (b.HasArea())
            boxes.push_back(b);
        if (i > 0 && (m_paths[i]->Mode() == VPath::kSubtract || m_paths[i]->Mode() == VPath::kIntersect))
            combining = true;
    }
    if (combining) {
        const QRectF r = CachedPath(cache).boundingRect();
        return {r.left(), r.top(), r.right(), r.bottom()};
    }
    if (boxes.empty())
        return {};
    VRect u = boxes[0];
    for (const VRect& b : boxes) {
        u.left = std::min(u.left, b.left);
        u.top = std::min(u.top, b.top);
        u.right = std::max(u.right, b.right);
        u.bottom = std::max(u.bottom, b.bottom);
    }
    return u;
}

void VPaths::UpdateCache(tBufferMgr<PixelPlane>& cache)
{
    Private::sPathsCache& entry = cache.PathsEntry(QStringLiteral("Paths_%1").arg(m_name));
    std::vector<int32_t> stamps;
    stamps.reserve(m_paths.size());
    for (const VPath::ptr_t& p : m_paths)
        stamps.push_back(p ? p->Stamp() : 0);
    if (stamps == entry.stamps)
        return;
    entry.stamps = stamps;

    QPainterPath combined;
    for (const VPath::ptr_t& p : m_paths) {
        if (!p)
            continue;
        const QPainterPath& path = p->CachedPath(cache);
        if (p->IsEmpty())
            continue;
        if (combined.isEmpty()) {
            combined = QPainterPath();
            combined.setFillRule(path.fillRule());
            combined.addPath(path);
            continue;
        }
        const bool bothWinding = combined.fillRule() == Qt::WindingFill && path.fillRule() == Qt::WindingFill;
        const bool rectsMeet = combined.controlPointRect().intersects(path.controlPointRect());
        switch (p->Mode()) {
        case VPath::kSubtract:
            if (bothWinding && rectsMeet && combined.contains(path))
                combined.addPath(path); // under the winding rule it forms the hole
            else
                combined = combined.subtracted(path);
            break;
        case VPath::kIntersect: combined = combined.intersected(path); break;
        default:
            if (bothWinding)
                combined.addPath(path);
            else if (rectsMeet && combined.intersects(path))
                combined = combined.united(path);
            else
                combined.addPath(path);
            break;
        }
    }
    entry.path = combined;
}

const QPainterPath& VPaths::CachedPath(tBufferMgr<PixelPlane>& cache)
{
    UpdateCache(cache);
    return cache.PathsEntry(QStringLiteral("Paths_%1").arg(m_name)).path;
}

} // namespace Zorpa::DataStorage
