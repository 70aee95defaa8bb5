// The outline of the active vector path drawn over the image, with square
// handles on its anchor points (selected anchors filled in the overlay
// colour, the others white with a black outline).
//
// The overlay keeps its drawing in two OverlayDecoration records: one path
// shape (id 1) for the outline and two rectangle shapes per anchor for the
// handles. The image view connects the records to a viewport and draws
// them; without a viewport they are plain state. Handle shapes are reused
// from refresh to refresh and only grow in number: surplus ones get the
// rectangle (0, 0, -1, -1), which draws nothing.
#pragma once

#include "core/ProjectiveMatrix.h"
#include "document/VPath.h"

#include <QColor>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Zorpa::Document {

// Selected points of a path set: path index to point indexes. A negative
// path index stands for every path, a negative point index for every point
// of its path. With noControlPoints set, control points may not be chosen.
struct PathSelection
{
    std::map<int32_t, std::set<int32_t>> points;
    bool noControlPoints = true;

    bool IsEmpty() const { return points.empty(); }
    bool operator==(const PathSelection& o) const { return points == o.points && noControlPoints == o.noControlPoints; }
    bool operator!=(const PathSelection& o) const { return !(*this == o); }
    bool IsValidFor(const DataStorage::VPaths* paths) const;
};

// Point indexes of the anchors of a path: move and line points and the end
// point of every cubic (its two control points skipped).
std::vector<int> AnchorIndexes(const DataStorage::VPath& path);

// A view decoration as plain state: shapes by id, visibility, transform.
struct OverlayShape
{
    enum Kind { kPath, kRect } kind = kRect;
    QColor color;
    // Rectangle corners, both inclusive as drawn (x2 < x1 draws nothing).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool filled = false;
    const void* source = nullptr; // kPath: the overlay that supplies the paths
};

class OverlayDecoration
{
public:
    void Reset(int kind, double width, bool antialias, int layer);
    void BeginUpdate() { ++updating; }
    void EndUpdate()
    {
        if (updating > 0)
            --updating;
    }
    bool Updating() const { return updating > 0; }

    void SetColor(const QColor& c) { color = c; }
    const QColor& Color() const { return color; }
    void SetShape(int id, const OverlayShape& shape) { shapes[id] = shape; }
    const OverlayShape* Shape(int id) const;
    const std::map<int, OverlayShape>& Shapes() const { return shapes; }

    void SetTransform(const ProjectiveMatrix& m) { transform = m; }
    const ProjectiveMatrix& Transform() const { return transform; }
    void SetVisible(bool on) { visible = on; }
    bool Visible() const { return visible; }
    // The image view marks a decoration it draws.
    void SetConnected(bool on) { connected = on; }
    bool Connected() const { return connected; }
    int RefreshCount() const { return refreshes; }
    void CountRefresh() { ++refreshes; }

    int kind = 0;
    double width = 1;
    bool antialias = false;
    int layer = 0;

private:
    std::map<int, OverlayShape> shapes;
    ProjectiveMatrix transform;
    QColor color;
    bool visible = false;
    bool connected = false;
    int updating = 0;
    int refreshes = 0;
};

class PathOverlay
{
public:
    PathOverlay();

    // Shows the path set with the selection's anchors; no paths hides it.
    // Another path-set object than before is always drawn anew.
    void Set(const DataStorage::VPaths::ptr_t& paths, const PathSelection& selection,
             const std::optional<ProjectiveMatrix>& transform, bool keepOutline);
    void SetTransform(const ProjectiveMatrix& transform, bool keepOutline);
    // Interface scale; handles are 7 x scale pixels.
    void Rescale(double scale);

    const DataStorage::VPaths::ptr_t& Paths() const { return paths; }
    const PathSelection& Selection() const { return selection; }
    OverlayDecoration& Outline() { return outline; }
    OverlayDecoration& Handles() { return handles; }
    const OverlayDecoration& Outline() const { return outline; }
    const OverlayDecoration& Handles() const { return handles; }
    double Scale() const { return scale; }
    uint32_t HandleCount() const { return handleCount; }
    void SetShowAnchors(bool on) { showAnchors = on; }

    static QColor OverlayColor() { return QColor(24, 132, 236, 255); }

private:
    void Refresh(const std::optional<ProjectiveMatrix>& transform, bool keepOutline);
    void AddAnchorHandles(const DataStorage::VPath& path, const std::set<int32_t>& points,
                          const ProjectiveMatrix& transform, double size, int& shapeId, uint32_t& count);

    DataStorage::VPaths::ptr_t paths;
    PathSelection selection;
    OverlayDecoration outline;
    OverlayDecoration handles;
    double scale = 0;
    bool showAnchors = true;
    uint32_t handleCount = 0;
};

} // namespace Zorpa::Document
