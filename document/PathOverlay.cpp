// The active-path overlay: outline and anchor handles.
#include "document/PathOverlay.h"

#include <cmath>

namespace Zorpa::Document {

using DataStorage::VPath;
using DataStorage::VPaths;

std::vector<int> AnchorIndexes(const VPath& path)
{
    std::vector<int> out;
    const auto& pts = path.Points();
    for (size_t i = 0; i < pts.size(); ++i) {
        const int t = pts[i].type;
        if (t == 0 || t == 1) {
            out.push_back(int(i));
        } else if (t == 2) {
            // A cubic: first control, second control, end.
            if (i + 2 < pts.size())
                out.push_back(int(i + 2));
            i += 2;
        }
    }
    return out;
}

bool PathSelection::IsValidFor(const VPaths* set) const
{
    if (points.empty())
        return true;
    const auto& first = *points.begin();
    if (first.first < 0)
        return first.second.empty() || *first.second.begin() < 0;
    if (!set || set->Paths().size() < points.size())
        return false;
    for (const auto& [pathIndex, pointSet] : points) {
        if (pathIndex < 0 || size_t(pathIndex) >= set->Paths().size() || !set->Paths()[size_t(pathIndex)])
            return false;
        const auto& pts = set->Paths()[size_t(pathIndex)]->Points();
        for (int32_t p : pointSet) {
            if (p < 0)
                continue;
            if (size_t(p) >= pts.size())
                return false;
            if (noControlPoints) {
                const int t = pts[size_t(p)].type;
                if (t == 2 || (t == 3 && p > 0 && pts[size_t(p) - 1].type == 2))
                    return false;
            }
        }
    }
    return true;
}

// ---- decoration -------------------------------------------------------------------

void OverlayDecoration::Reset(int k, double w, bool aa, int l)
{
    kind = k;
    width = w;
    antialias = aa;
    layer = l;
    shapes.clear();
}

const OverlayShape* OverlayDecoration::Shape(int id) const
{
    auto it = shapes.find(id);
    return it == shapes.end() ? nullptr : &it->second;
}

// ---- overlay ------------------------------------------------------------------------

PathOverlay::PathOverlay()
{
    outline.Reset(2, 1.0, false, 3);
    handles.Reset(2, 1.0, false, 3);
    outline.BeginUpdate();
    outline.SetColor(OverlayColor());
    OverlayShape shape;
    shape.kind = OverlayShape::kPath;
    shape.color = OverlayColor();
    shape.source = this;
    outline.SetShape(1, shape);
    outline.EndUpdate();
    handles.BeginUpdate();
    handles.EndUpdate();
}

void PathOverlay::Set(const VPaths::ptr_t& p, const PathSelection& sel,
                      const std::optional<ProjectiveMatrix>& transform, bool keepOutline)
{
    if (p.get() != paths.get()) {
        paths = p;
        keepOutline = false;
    }
    selection = sel;
    Refresh(transform, keepOutline);
}

void PathOverlay::SetTransform(const ProjectiveMatrix& transform, bool keepOutline)
{
    outline.SetTransform(transform);
    Refresh(transform, keepOutline);
}

void PathOverlay::Rescale(double s)
{
    if (std::fabs(s - scale) <= 1e-6)
        return;
    scale = s;
    if (handles.Connected())
        Refresh(outline.Transform(), true);
}

void PathOverlay::Refresh(const std::optional<ProjectiveMatrix>& transform, bool keepOutline)
{
    if (!paths) {
        if (outline.Connected()) {
            OverlayShape shape = outline.Shape(1) ? *outline.Shape(1) : OverlayShape();
            shape.kind = OverlayShape::kPath;
            shape.source = this;
            outline.SetShape(1, shape);
            outline.CountRefresh();
        }
        outline.SetVisible(false);
        handles.SetVisible(false);
        return;
    }
    if (!keepOutline) {
        outline.BeginUpdate();
        OverlayShape shape;
        shape.kind = OverlayShape::kPath;
        shape.color = OverlayColor();
        shape.source = this;
        outline.SetShape(1, shape);
        outline.CountRefresh();
        outline.EndUpdate();
        outline.SetVisible(true);
    }
    if (outline.Connected() && transform)
        outline.SetTransform(*transform);
    if (!showAnchors) {
        handles.SetVisible(false);
        return;
    }
    if (!transform) {
        handles.SetVisible(handleCount > 0);
        return;
    }
    handles.BeginUpdate();
    const double size = scale * 7.0;
    int shapeId = 1;
    uint32_t count = 0;
    if (!selection.points.empty() && !paths->Paths().empty()) {
        const auto& first = *selection.points.begin();
        if (first.first < 0) {
            for (const auto& path : paths->Paths())
                if (path)
                    AddAnchorHandles(*path, first.second, *transform, size, shapeId, count);
        } else {
            for (const auto& [index, pointSet] : selection.points) {
                if (index >= 0 && size_t(index) < paths->Paths().size() && paths->Paths()[size_t(index)])
                    AddAnchorHandles(*paths->Paths()[size_t(index)], pointSet, *transform, size, shapeId, count);
            }
        }
    }
    // Anchors drawn last time and not now: their shapes stay, drawing nothing.
    for (uint32_t n = count; n < handleCount; ++n) {
        for (int k = 0; k < 2; ++k) {
            OverlayShape shape = handles.Shape(shapeId) ? *handles.Shape(shapeId) : OverlayShape();
            shape.kind = OverlayShape::kRect;
            shape.x1 = 0;
            shape.y1 = 0;
            shape.x2 = -1;
            shape.y2 = -1;
            handles.SetShape(shapeId++, shape);
        }
    }
    handleCount = count;
    handles.EndUpdate();
    handles.SetVisible(showAnchors && handleCount > 0);
}

void PathOverlay::AddAnchorHandles(const VPath& path, const std::set<int32_t>& pointSet,
                                   const ProjectiveMatrix& transform, double size, int& shapeId, uint32_t& count)
{
    const bool all = !pointSet.empty() && *pointSet.begin() < 0;
    const auto& pts = path.Points();
    for (int index : AnchorIndexes(path)) {
        const bool selected = all || pointSet.count(index) != 0;
        const QColor inside = selected ? OverlayColor() : QColor(Qt::white);
        const QColor edge = selected ? OverlayColor() : QColor(Qt::black);
        double x = 0, y = 0;
        transform.Map(pts[size_t(index)].x, pts[size_t(index)].y, x, y);
        x -= size / 2;
        y -= size / 2;
        OverlayShape inner;
        inner.kind = OverlayShape::kRect;
        inner.color = inside;
        inner.filled = true;
        inner.x1 = x + 1;
        inner.y1 = y + 1;
        inner.x2 = x + size - 2;
        inner.y2 = y + size - 2;
        OverlayShape outer = inner;
        outer.color = edge;
        outer.filled = false;
        outer.x1 = x;
        outer.y1 = y;
        outer.x2 = x + size - 1;
        outer.y2 = y + size - 1;
        handles.SetShape(shapeId, inner);
        handles.SetShape(shapeId + 1, outer);
        shapeId += 2;
        ++count;
    }
}

} // namespace Zorpa::Document
