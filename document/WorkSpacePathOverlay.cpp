// The workspace's active-path overlay.
#include "core/ZorpaApplication.h"
#include "document/DocumentPaths.h"
#include "document/Layer.h"
#include "document/LayerTransform.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

namespace Zorpa::Document {

// Returns the paths to draw, or null for none. `placement` is reset first, so it is defined on
// every return; a document path then fills it from its bounds matrix, while a layer's path leaves
// it default-constructed.
DataStorage::VPaths::ptr_t WorkSpace::ActiveOverlayPaths(ProjectiveMatrix& placement) const
{
    placement = ProjectiveMatrix();
    if (!document)
        return DataStorage::VPaths::ptr_t();
    const EditPath edit = document->ResolveEditPath(activeLayers.activePath, activeLayers);
    if (!edit.path || !edit.path->Data())
        return DataStorage::VPaths::ptr_t();
    const bool documentPath = edit.layer == nullptr;
    // A layer's path shows only while the tool or the filter asks for it.
    if (!documentPath && !((tool && tool->ShowsPathOutline()) || (filter && filter->ShowsPathOutline())))
        return DataStorage::VPaths::ptr_t();
    if (documentPath) {
        BlendPool pool;
        placement = edit.path->Data()->Bounds(pool).matrix;
    }
    return edit.path->Data()->paths;
}

// With `onlyIfChanged`, the same path object with an equal selection is not set again. That test
// ignores the view transform, so a caller whose image or view matrix changed must pass false or
// use UpdatePathOverlayTransform.
void WorkSpace::UpdatePathOverlay(bool onlyIfChanged)
{
    if (suppressPathOverlay || !boundView || boundView->BaseImageSize().isEmpty())
        return;
    ProjectiveMatrix placement;
    const DataStorage::VPaths::ptr_t paths = ActiveOverlayPaths(placement);
    PathSelection selection{activeLayers.layerSets, activeLayers.flag};
    if (paths) {
        if (onlyIfChanged && pathOverlay.Paths().get() == paths.get() && pathOverlay.Selection() == selection)
            return;
        ProjectiveMatrix m = placement;
        m = ProjectiveMatrix::Multiply(placement, boundView->ImageToView());
        // A selection that does not fit the current paths is emptied both in the workspace and in
        // the local copy, so the overlay and the active layers agree.
        if (!selection.IsValidFor(paths.get())) {
            activeLayers.layerSets.clear();
            selection.points.clear();
        }
        pathOverlay.Set(paths, selection, m, false);
        boundView->PathOverlayChanged();
        return;
    }
    if (onlyIfChanged && !pathOverlay.Paths())
        return;
    // Reached when there is nothing to show. Setting null paths takes down the earlier outline;
    // with `onlyIfChanged` this is skipped if the overlay was already empty.
    pathOverlay.Set(DataStorage::VPaths::ptr_t(), PathSelection(), std::nullopt, false);
    boundView->PathOverlayChanged();
}

// Passes a new matrix to the existing overlay without replacing its paths or selection.
void WorkSpace::UpdatePathOverlayTransform()
{
    if (!boundView || boundView->BaseImageSize().isEmpty())
        return;
    ProjectiveMatrix placement;
    if (!ActiveOverlayPaths(placement))
        return;
    pathOverlay.SetTransform(ProjectiveMatrix::Multiply(placement, boundView->ImageToView()), true);
    boundView->PathOverlayChanged();
}

void WorkSpace::ImageWindowSetBaseImage()
{
    // Forced, because the image can change while path and selection stay equal. It makes its own
    // view check, so it can precede the one below.
    UpdatePathOverlay(false);
    if (!boundView)
        return;
    const QSize size = boundView->BaseImageSize();
    if (tool && tool->NeedsBaseImage())
        tool->SetBaseImageSize(size);
    if (filter)
        filter->SetBaseImageSize(size);
}

void WorkSpace::Rescale()
{
    // The scale stays 1.0 when the running application object is not a ZorpaApplication.
    double scale = 1.0;
    if (auto* app = qobject_cast<ZorpaApplication*>(QCoreApplication::instance()))
        scale = app->StyleScale();
    pathOverlay.Rescale(scale);
}

} // namespace Zorpa::Document
