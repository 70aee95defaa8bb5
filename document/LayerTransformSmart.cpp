// Transforms of smart-object layers: new placement parameters (composed,
// copied in direct mode, or decomposed from the matrix), the content
// re-rendered into a fresh plane on whole pixels, and the smart-filter masks
// moved with it.
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "document/DocumentData.h"
#include "document/LayerTransform.h"
#include "document/SmartObjectLayer.h"

#include <cmath>

namespace Zorpa::Document {

namespace {
struct PixelPlaneRect
{
    int x = 0, y = 0, w = 0, h = 0;
};

// Smart-filter masks follow the content. In direct mode they move by the
// change of placement: old document position -> content -> new position.
// False when cancelled.
bool MoveFilterMasks(SmartObjectLayer& layer, const SmartObjectLayer& source, const XFormUtils::Transform& transform,
                     const XFormUtils::Transform& placement, const QSize& targetSize, bool direct, BlendPool& pool,
                     int flags, DataStorage::ProgressData* progress)
{
    size_t first = layer.filters.size();
    for (size_t i = 0; i < layer.filters.size(); ++i)
        if (layer.filters[i].mask) {
            first = i;
            break;
        }
    if (first >= layer.filters.size())
        return true;
    XFormUtils::Transform maskTransform = transform;
    if (direct) {
        ProjectiveMatrix back = placement.matrix;
        if (back.Invert()) {
            maskTransform = XFormUtils::Transform::FromRect(0, 0, targetSize.width(), targetSize.height());
            if (targetSize.isEmpty())
                maskTransform.width = transform.width, maskTransform.height = transform.height;
            maskTransform.matrix = ProjectiveMatrix::Multiply(back, transform.matrix);
        }
    }
    for (size_t i = first; i < layer.filters.size() && i < source.filters.size(); ++i) {
        if (!source.filters[i].mask || !layer.filters[i].mask)
            continue;
        // The mask a workspace shows is written where it shows it.
        DataStorage::RectList dirty;
        Selection* mask = layer.FilterMaskForMove(i, dirty);
        mask->Transform(*source.filters[i].mask, maskTransform, pool, flags, progress);
        layer.FilterMaskMoved(*mask, dirty);
        if (DataStorage::ProgressData::IsCanceled(progress))
            return false;
        layer.SetFiltersDue(true);
    }
    return true;
}

// The content plane through m into `rendered`, placed at `position` (both
// left as they are when the mapped content is empty or beyond 2^29, or m
// has no inverse once snapped). Cancelled or Failed (content of mixed
// sample types) keep the layer as it is.
TransformOutcome RenderContent(const SmartObjectLayer& layer, const ProjectiveMatrix& m, int flags,
                               DataStorage::ProgressData* progress, RasterLayer::PlaneHolder& rendered,
                               QPointF& position)
{
    const PixelPlaneRect content = layer.contentPlane
                                       ? PixelPlaneRect{0, 0, layer.contentPlane->Width(), layer.contentPlane->Height()}
                                       : PixelPlaneRect{};
    if (content.w > 0 && content.h > 0) {
        const RectD mapped = MapRect(m, RectD(0, 0, content.w, content.h));
        constexpr double kLimit = double(1 << 29);
        if (std::fabs(mapped.x1) < kLimit && std::fabs(mapped.y1) < kLimit && std::fabs(mapped.x2) < kLimit &&
            std::fabs(mapped.y2) < kLimit) {
            const RectI bounds(int(std::floor(mapped.x1)), int(std::floor(mapped.y1)), int(std::ceil(mapped.x2)),
                               int(std::ceil(mapped.y2)));
            if (!bounds.IsEmpty()) {
                position = QPointF(bounds.x1, bounds.y1);
                const DataStorage::PixelPlane& src = *layer.contentPlane;
                RasterLayer::PlaneHolder plane(
                    new DataStorage::PixelPlane(src.GetChannelMask(DataStorage::kAllChannelsMask), src.GetCommonType(),
                                                QSize(bounds.Width(), bounds.Height()), src.Profile()));
                ProjectiveMatrix snapped = m;
                SnapTranslation(snapped);
                if (snapped.Invert()) {
                    const ProjectiveMatrix k =
                        ProjectiveMatrix::Multiply(ProjectiveMatrix::Translation(bounds.x1, bounds.y1), snapped);
                    const bool done = TransformPlaneTo(src, *plane, RectI(0, 0, bounds.Width(), bounds.Height()), k,
                                                       InterpolationFromFlags(uint32_t(flags)), progress, nullptr);
                    if (!done) // cancelled, or content of mixed sample types: keep the layer
                        return DataStorage::ProgressData::IsCanceled(progress) ? TransformOutcome::Cancelled
                                                                               : TransformOutcome::Failed;
                    rendered = plane;
                }
            }
        }
    }
    return TransformOutcome::Done;
}

} // namespace

TransformOutcome TransformSmartObjectLayer(SmartObjectLayer& layer, const SmartObjectLayer& source,
                                           const XFormUtils::Transform& transform, const QSize& targetSize,
                                           BlendPool& pool, int flags, DataStorage::ProgressData* progress)
{
    if (!(transform.width > 0) || !(transform.height > 0))
        return TransformOutcome::Ignored;
    if (layer.cacheLink && layer.cacheLink->closed)
        layer.cacheLink.Reset();
    const bool direct = DirectTransformRequested(pool);
    const XFormUtils::Transform placement = source.Placement(&pool);

    if (!MoveFilterMasks(layer, source, transform, placement, targetSize, direct, pool, flags, progress))
        return TransformOutcome::Cancelled;

    layer.SetState(layer.State() | 0x100);
    // Direct: the transform's matrix alone places the content; otherwise it
    // composes with the source's placement.
    const ProjectiveMatrix m = direct ? transform.matrix : TransformForwardMatrix(placement, transform);
    XFormUtils::TransformParams current;
    current.angle = source.angle;
    current.scaleX = source.scaleX, current.scaleY = source.scaleY;
    current.shearX = source.shearX, current.shearY = source.shearY;
    current.perspectiveX = source.perspX, current.perspectiveY = source.perspY;
    const XFormUtils::TransformParams params =
        TransformedParams(current, transform, m, placement.pivotX, placement.pivotY, direct);

    // Render into locals first: a cancel must not leave half a placement.
    RasterLayer::PlaneHolder rendered = layer.contentPlane;
    QPointF position = layer.placementPosition;
    const TransformOutcome outcome = RenderContent(layer, m, flags, progress, rendered, position);
    if (outcome != TransformOutcome::Done)
        return outcome;
    layer.angle = params.angle;
    layer.scaleX = params.scaleX, layer.scaleY = params.scaleY;
    layer.shearX = params.shearX, layer.shearY = params.shearY;
    layer.perspX = params.perspectiveX, layer.perspY = params.perspectiveY;
    layer.placementPosition = position;
    layer.renderedPlane = rendered;
    layer.SetRenderedBoundsStale(true);
    if (layer.HasActiveFilters())
        layer.SetFiltersDue(true);
    layer.Commit();
    return TransformOutcome::Done;
}

void SmartObjectLayer::Transform(const Layer& source, const XFormUtils::Transform& transform, const QSize& targetSize,
                                 BlendPool& pool, int flags, DataStorage::ProgressData* progress)
{
    const auto* smart = qobject_cast<const SmartObjectLayer*>(&source);
    if (!smart)
        return;
    TransformSmartObjectLayer(*this, *smart, transform, targetSize, pool, flags, progress);
}

} // namespace Zorpa::Document
