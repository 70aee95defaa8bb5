// Transforms of raster layer data: destination on the tile grid, a new
// plane resampled through the kernel matrix, and installation only when the
// resampling finished.
//
// The new data always goes into a fresh plane (its tiles start as shared
// zero tiles, so this costs little): resampling into the layer's own plane
// would leave a half-transformed layer behind on cancel.
#include "datastorage/ContentBounds.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "document/DocLog.h"
#include "document/LayerGroup.h"
#include "document/LayerTransform.h"

namespace Zorpa::Document {

using DataStorage::kAllChannelsMask;
using DataStorage::kChannelAlpha;
using DataStorage::PixelPlane;

TransformOutcome TransformLayerData(const PixelPlane& source, const RectI& sourceRect,
                                    const XFormUtils::Transform& placement, const XFormUtils::Transform& transform,
                                    int flags, DataStorage::ProgressData* progress, SharedPtr<PixelPlane>& outPlane,
                                    QPointF& outOrigin)
{
    if (!(transform.width > 0) || !(transform.height > 0))
        return TransformOutcome::Ignored;
    const ProjectiveMatrix forward = TransformForwardMatrix(placement, transform);
    const TransformDestination dest = TransformDestinationRect(sourceRect, forward);
    outOrigin = dest.origin;
    if (dest.size.isEmpty())
        return TransformOutcome::PositionOnly;
    ProjectiveMatrix kernel;
    if (!TransformKernelMatrix(forward, dest, kernel))
        return TransformOutcome::PositionOnly;
    const int type = source.GetCommonType();
    bool uniformTypes = true;
    for (int id = 1; id <= 13; ++id)
        uniformTypes = uniformTypes && (!source.HasChannel(id) || source.GetChannelType(id) == type);
    if (!uniformTypes ||
        (type != DataStorage::kChannelU8 && type != DataStorage::kChannelU16 && type != DataStorage::kChannelFloat)) {
        qCWarning(lcDoc()) << "layer transform: pixel data of mixed sample types is not resampled";
        return TransformOutcome::Failed;
    }
    SharedPtr<PixelPlane> plane(
        new PixelPlane(source.GetChannelMask(kAllChannelsMask), type, dest.size, source.Profile()));
    if (!TransformPlaneTo(source, *plane, dest.DataRect(), kernel, InterpolationFromFlags(uint32_t(flags)), progress,
                          nullptr))
        return DataStorage::ProgressData::IsCanceled(progress) ? TransformOutcome::Cancelled : TransformOutcome::Failed;
    outPlane = plane;
    return TransformOutcome::Done;
}

TransformOutcome TransformRasterLayer(RasterLayer& layer, const RasterLayer& source,
                                      const XFormUtils::Transform& transform, int flags,
                                      DataStorage::ProgressData* progress)
{
    if (!(transform.width > 0) || !(transform.height > 0))
        return TransformOutcome::Ignored;
    layer.SetState(layer.State() | 0x100);
    static const PixelPlane kEmpty;
    const PixelPlane& data = source.Data() ? *source.Data() : kEmpty;
    // Content bounds straight from the alpha: the source is shared and is
    // only read here, so its bounds cache is not touched.
    const RectI whole(0, 0, data.Width(), data.Height());
    const DataStorage::DataChannel* alpha = data.GetChannel(kChannelAlpha);
    const RectI rect = alpha ? DataStorage::contentBounds(*alpha, whole) : whole;
    const QPointF pos = source.Position();
    const XFormUtils::Transform placement =
        XFormUtils::Transform::FromRect(pos.x(), pos.y(), data.Width(), data.Height());

    SharedPtr<PixelPlane> plane;
    QPointF origin;
    const TransformOutcome r = TransformLayerData(data, rect, placement, transform, flags, progress, plane, origin);
    switch (r) {
    case TransformOutcome::PositionOnly: layer.SetPosition(origin.x(), origin.y()); break;
    case TransformOutcome::Done:
        layer.MarkMoved();
        layer.SetData(plane);
        layer.SetPosition(origin.x(), origin.y());
        break;
    case TransformOutcome::Cancelled: layer.MarkMoved(); break;
    default: break;
    }
    return r;
}

} // namespace Zorpa::Document
