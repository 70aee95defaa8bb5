// The placement record of transformed items (layers, smart objects,
// selections, document paths) with the functions that derive its matrices
// from its parameters, and the matrix algebra of layer and selection
// transforms: the forward matrix from an object's placement through a
// transform, the kernel matrix that maps pixels of the new data back into
// the source, and the new placement parameters of a transformed object.
#pragma once

#include "core/ProjectiveMatrix.h"
#include "document/LayerCombinerPool.h"
#include "document/TransformKernels.h"

#include "datastorage/RefCounted.h"

#include <QPointF>
#include <QSize>

#include <cstdint>

namespace Zorpa::DataStorage {
class PixelPlane;
class ProgressData;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document {
class RasterLayer;
class SmartObjectLayer;
} // namespace Zorpa::Document

namespace Zorpa::Document::XFormUtils {

// The leading parameter block of a placement, as smart objects and document
// paths store it.
struct TransformParams
{
    float angle = 0; // degrees
    double scaleX = 1, scaleY = 1;
    double shearX = 0, shearY = 0; // x gains shearX * y; y gains shearY * x
    double perspectiveX = 0, perspectiveY = 0;
};

// A placement record: the parameters with the item's rectangle, and the
// matrices derived from them so that the transformed item's bounding box
// starts at the origin. A plain value.
struct Transform : TransformParams
{
    double originX = 0, originY = 0;       // top-left of the transformed bounding box
    double width = 0, height = 0;          // untransformed item size
    double pivotX = 0, pivotY = 0;         // half the size
    double translateX = 0, translateY = 0; // where the pivot lands
    // Forward matrix (row vectors): item coordinates to document; and back.
    ProjectiveMatrix matrix;
    ProjectiveMatrix inverse;

    // A neutral record placed over the rectangle (x, y, w, h): its matrix
    // moves item pixel (0, 0) to (x, y).
    static Transform FromRect(double x, double y, double w, double h);
};

TransformParams ParamsOf(const Transform& t);
void SetParams(Transform& t, const TransformParams& p);

// Neutral parameters, zero rectangle, identity matrices.
Transform& TransformReset(Transform& t);
// Origin and size; pivot = size / 2; translation = origin + PlacementOffset;
// then TransformUpdate. The parameters are set beforehand and kept.
void TransformSetRect(Transform& t, double x, double y, double w, double h);
void TransformSetIntRect(Transform& t, int x, int y, int w, int h);
// matrix = T(-pivot) . Scale . Shear . Perspective . Rotation . T(translation)
// (each factor only when it does something); inverse = its inverse (the
// identity when it has none, so a degenerate record maps nothing to
// infinity).
void TransformUpdate(Transform& t);
// What TransformSetRect adds to the origin so that the transformed bounding
// box starts there: (0, 0) without size, the pivot for neutral parameters,
// else minus the corner of the transformed rectangle (without translation).
QPointF PlacementOffset(const Transform& t);
// Every parameter within 1e-6 (single precision) of neutral.
bool IsNeutral(const TransformParams& p);
// Parameters of `to` relative to `from`: angle, shears and perspective as
// differences, scales as ratios (`to`'s own scale where `from`'s is zero, so
// the result stays finite).
TransformParams TransformDelta(const TransformParams& from, const TransformParams& to);

} // namespace Zorpa::Document::XFormUtils

namespace Zorpa::Document {

// The caller's request, through the int buffer "DirectXForm" of the buffer
// manager (first element non-zero), that a smart object or path take the
// given transform as its new placement instead of composing it with the
// current one. Reading never creates the buffer.
bool DirectTransformRequested(BlendPool& pool);

// The placement parameters of an object placed with `current` after it went
// through `transform`, whose full matrix (object pixels to document) is
// `forward`: with `direct` the transform's own parameters; for a transform
// without scale, shear or perspective (its angle is not tested) the angles
// add up and the rest stays; otherwise the parameters are split off
// T(pivot) . forward (neutral ones when that matrix cannot be split).
XFormUtils::TransformParams TransformedParams(const XFormUtils::TransformParams& current,
                                              const XFormUtils::Transform& transform, const ProjectiveMatrix& forward,
                                              double pivotX, double pivotY, bool direct);

// M = P . T(-origin) . X: a source pixel p lands at p . M in the document.
ProjectiveMatrix TransformForwardMatrix(const XFormUtils::Transform& placement, const XFormUtils::Transform& transform);

// K = T(R.x0 - offset) . inverse(snapped M): maps a pixel of the new data
// back into source pixel coordinates. False when M is singular.
bool TransformKernelMatrix(const ProjectiveMatrix& forward, const TransformDestination& dest, ProjectiveMatrix& out);

enum class TransformOutcome {
    Done,         // new data and origin to install
    PositionOnly, // the mapped rectangle is empty: only the origin changes
    Cancelled,    // nothing to install: the layer stays as it was
    Failed,       // the data cannot be resampled (mixed sample types): keep it
    Ignored,      // the transform has no size
};

// Resamples a layer's pixel data (placed by `placement`, content within
// `sourceRect`) through `transform` into a new plane on the 64-pixel grid.
// The source is only read; the result never shares storage that the
// source's holders see.
TransformOutcome TransformLayerData(const DataStorage::PixelPlane& source, const RectI& sourceRect,
                                    const XFormUtils::Transform& placement, const XFormUtils::Transform& transform,
                                    int flags, DataStorage::ProgressData* progress,
                                    SharedPtr<DataStorage::PixelPlane>& outPlane, QPointF& outOrigin);

// The transform of a raster layer: `layer` is the detached copy being
// written, `source` the unchanged layer (they may share pixel data).
// Cancelling or a failed resampling leaves the layer's data and position
// as they were.
TransformOutcome TransformRasterLayer(RasterLayer& layer, const RasterLayer& source,
                                      const XFormUtils::Transform& transform, int flags,
                                      DataStorage::ProgressData* progress);

// The transform of a smart object (SmartObjectLayer::Transform): the content
// is re-rendered through the new placement and the smart-filter masks
// follow. With the pool's "DirectXForm" request the transform is the new
// placement itself (its parameters are taken as they are) instead of being
// composed with the current one, and the masks move by the change of
// placement over the rectangle (0, 0, targetSize). A cancel leaves the
// layer's placement, rendered plane, data and position as they were (filter
// masks already done keep their new state).
TransformOutcome TransformSmartObjectLayer(SmartObjectLayer& layer, const SmartObjectLayer& source,
                                           const XFormUtils::Transform& transform, const QSize& targetSize,
                                           BlendPool& pool, int flags, DataStorage::ProgressData* progress);

} // namespace Zorpa::Document
