// Layer-tree walks of the workspace, and the workspace operations built on
// them: default layer names and the snapping rectangles.
#include "document/WorkSpaceVisitors.h"

#include "document/DocumentPaths.h"
#include "document/Layer.h"
#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/Selection.h"
#include "document/SmartObjectLayer.h"
#include "document/WorkSpace.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

namespace {
// Rounds towards minus infinity, so -0.5 becomes -1; a plain int conversion would give 0 and shift
// layers lying left of or above the origin.
int FloorInt(double v) { return int(std::floor(v)); }

// Built from two corners, so the width is x2 - x1: 10 and 30 give 20, without the extra one of an
// integer QRect.
QRectF ToRectF(const IntRect& r) { return QRectF(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2)); }
} // namespace

// ---- FindMaxLayerNameId ------------------------------------------------------------

FindMaxLayerNameId::FindMaxLayerNameId(bool layers)
    : LayerVisitor(true, true), copySuffix(QLatin1Char(' ') + QCoreApplication::translate("Document", "copy")),
      suffixLength(copySuffix.size()), countLayers(layers)
{}

void FindMaxLayerNameId::VisitGroup(LayerGroup* group)
{
    // The group with id 0 is the tree's root, not a group the user named, so its name doesn't
    // count.
    if (!countLayers && group && group->Id() != 0)
        Count(group->Name());
}

void FindMaxLayerNameId::VisitLayer(Layer* layer)
{
    if (countLayers && layer)
        Count(layer->Name());
}

// "Layer 7 copy 2" is cut to "Layer 7" and counts as 7. The words before the number don't matter:
// "Sky 40" counts as 40. A name with no blank left after trimming is ignored.
void FindMaxLayerNameId::Count(const QString& full)
{
    QString name = full;
    const int cut = name.lastIndexOf(copySuffix);
    if (cut >= 0)
        name.truncate(cut);
    const QString trimmed = name.trimmed();
    const int blank = trimmed.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return;
    bool ok = false;
    const int n = trimmed.mid(blank + 1).toInt(&ok, 10);
    // A last word that is no number, or too large for an int, leaves ok false. As largest starts
    // at 0, negative numbers never count.
    if (ok && n > largest)
        largest = n;
}

// Kind 0 numbers groups, any other kind layers, each from its own names only. Numbers of deleted
// layers below the largest aren't reused: 1 and 5 give 6. With no document or no numbered name the
// result ends in 1.
QString WorkSpace::NewLayerName(int kind) const
{
    FindMaxLayerNameId finder(kind != 0);
    if (document && document->Root())
        document->Root()->Accept(finder);
    const char* text = kind != 0 ? "Layer %1" : "Group %1";
    return QCoreApplication::translate("Document", text).arg(finder.largest + 1);
}

// ---- InitValidations ------------------------------------------------------------------

InitValidations::InitValidations(DocumentData* doc, Detail::cSceneGraph* sg)
    : LayerVisitor(true, true), document(doc), sceneGraph(sg)
{}

void InitValidations::VisitSmartObjectLayer(SmartObjectLayer* layer)
{
    if (layer && !layer->linkPath.isEmpty())
        linkedFound = true;
    // Smart objects need the same name and thumbnail checks as other layers, which this override
    // would otherwise bypass.
    VisitLayer(layer);
}

void InitValidations::VisitLayer(Layer* layer)
{
    if (!layer || !document)
        return;
    const bool thumbnails = sceneGraph && sceneGraph->ThumbnailsEnabled();
    if (layer->Id() != 0) {
        // Layers arrive validated by whoever built them (readers, panels);
        // validating again here would refit their masks to the content.
        if (layer->Name().isEmpty())
            unnamed.push_back(layer);
        if (thumbnails) {
            // One request carries all missing thumbnails of the layer: type 0 without its own (2)
            // and with a non-empty, undrawn mask (8) gives 10. Empty masks ask for nothing.
            int flags = 0;
            if (layer->Thumbnails(false).empty())
                flags |= layer->LayerType() == 0 ? 2 : 4;
            if (layer->Mask() && !layer->CachedMaskBounds().IsEmpty() && layer->Thumbnails(true).empty())
                flags |= 8;
            if (layer->VectorMask() && !layer->VectorMask()->MaskBounds().IsEmpty() &&
                layer->VectorMask()->Thumbnails().empty())
                flags |= 0x10;
            if (flags)
                sceneGraph->QueueThumbnails(document, int(layer->Id()), flags);
        }
        // Selections and paths belong to the document, so only the visit to id 0 goes on to them;
        // otherwise they would be validated again for each layer.
        return;
    }
    // The root stands for the document: its composite, masks and paths.
    if (thumbnails) {
        if (layer->Thumbnails(false).empty())
            sceneGraph->QueueThumbnails(document, 0, 2);
    }
    for (auto& sel : document->SelectionsForWrite()) {
        if (!sel)
            continue;
        // Validated whether or not thumbnails are on; only the queueing below depends on that.
        sel->Validate(*document, 0);
        if (thumbnails && sel->Thumbnails().empty())
            sceneGraph->QueueThumbnail(3, document, sel->Id());
    }
    for (auto& path : document->PathsForWrite()) {
        if (!path)
            continue;
        path->Validate(*document, false);
        // Looked up after Validate, and a path without any subpath gets no thumbnail request.
        const bool hasData = path->Data() && path->Data()->paths && !path->Data()->paths->Paths().empty();
        if (thumbnails && hasData && path->Thumbnails().empty())
            sceneGraph->QueueThumbnail(4, document, path->Id());
    }
}

// ---- LayersBounds ----------------------------------------------------------------------

LayersBounds::LayersBounds(bool exact, bool masks, const ActiveLayers& exclude)
    : LayerVisitor(true, true), exactPixels(exact), limitToMasks(masks), excluded(exclude)
{}

bool LayersBounds::Excluded(uint32_t id) const
{
    return std::find(excluded.ids.begin(), excluded.ids.end(), id) != excluded.ids.end();
}

void LayersBounds::VisitGroup(LayerGroup* group)
{
    if (!group || group->Id() == 0)
        return;
    // A visible group adds a rectangle of its own besides those of its children.
    if (group->IsVisible() && !Excluded(group->Id()))
        Measure(group);
    else
        stop = true; // the group's children are skipped; LeaveGroup resumes
}

void LayersBounds::LeaveGroup(LayerGroup* group)
{
    // Clears the flag for any group but the root, whichever group set it. This relies on the walk
    // not entering a stopped group: leaving a nested one would resume too early.
    if (group && group->Id() != 0)
        stop = false;
}

void LayersBounds::VisitLayer(Layer* layer)
{
    if (!layer || !layer->IsVisible() || Excluded(layer->Id()))
        return;
    Measure(layer);
}

// Adds at most one rectangle, in whole document pixels. Exact mode takes the size of the pixel
// plane and ignores masks; the other takes the layer's bounds, cut to its masks on request.
void LayersBounds::Measure(Layer* layer)
{
    const int px = FloorInt(layer->Position().x()), py = FloorInt(layer->Position().y());
    IntRect r;
    if (exactPixels) {
        const auto& plane = layer->PixelData();
        if (plane.Width() <= 0 || plane.Height() <= 0)
            return;
        r = IntRect::FromSize(px, py, plane.Width(), plane.Height());
    } else {
        const IntRect b = layer->Bounds();
        if (b.IsEmpty())
            return;
        // Bounds are relative to the layer: a position of (10.7, -0.5) moves 0..100 by 0..50 to
        // 10..110 by -1..49.
        r = IntRect(b.x1 + px, b.y1 + py, b.x2 + px, b.y2 + py);
        if (limitToMasks) {
            // Collects the area of both masks in document coordinates. The raster mask is shifted
            // by its own offset, not the layer's position; the vector mask's bounds are used
            // unshifted. If it stays empty, the layer isn't limited.
            IntRect m;
            if (layer->Mask()) {
                const IntRect mb = layer->MaskBounds();
                if (!mb.IsEmpty()) {
                    const int mx = FloorInt(layer->MaskOffset().x()), my = FloorInt(layer->MaskOffset().y());
                    m = IntRect(mb.x1 + mx, mb.y1 + my, mb.x2 + mx, mb.y2 + my);
                }
            }
            if (layer->VectorMask()) {
                const IntRect vb = layer->VectorMask()->MaskBounds();
                if (!vb.IsEmpty())
                    m = m.IsEmpty() ? vb : m.United(vb);
            }
            if (!m.IsEmpty()) {
                // A layer spanning x 10..110 with a mask over 50..200 keeps 50..110; one whose
                // masks miss it entirely adds no rectangle.
                r = r.Intersected(m);
                if (r.IsEmpty())
                    return;
            }
        }
    }
    if (!r.IsEmpty())
        rects.push_back(ToRectF(r));
}

void WorkSpace::UpdateLayersBounds(const ActiveLayers& exclude)
{
    if (!boundView)
        return;
    LayersBounds walk(false, true, exclude);
    if (document && document->Root())
        document->Root()->Accept(walk);
    if (document) {
        const QRectF canvas(0, 0, document->Size().width(), document->Size().height());
        // Drops layers that cover the canvas exactly, as their edges are just the canvas edges. On
        // an 800 by 600 canvas a layer of 801 by 600 stays.
        walk.rects.erase(std::remove(walk.rects.begin(), walk.rects.end(), canvas), walk.rects.end());
    }
    // An empty list is still passed on if the view holds rectangles, or the old ones would remain
    // after the last layer was hidden or excluded.
    if (!walk.rects.empty() || boundView->HasSnapRectangles())
        boundView->SetSnapRectangles(walk.rects);
}

// ---- HasLinkedSO ------------------------------------------------------------------------

void HasLinkedSO::VisitSmartObjectLayer(SmartObjectLayer* layer)
{
    // Counts the smart objects met so far, linked or not, including the one that ends the search.
    ++visited;
    if (layer && !layer->linkPath.isEmpty()) {
        found = true;
        stop = true;
    }
}

} // namespace Zorpa::Document
