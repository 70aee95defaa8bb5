// Shapes drawn straight onto a canvas plane, one after another, as the
// composite would lay a shapes layer for each of them (Normal, at the
// layer's opacity, over what the shapes before left) without making the
// layers: the picture of a file of many shapes opened flat.
//
// Shapes are drawn side by side a batch at a time; a batch is laid tile by
// tile of the canvas, blocks of tiles side by side, each tile taking the
// batch's shapes that reach it in their order, so every pixel is laid as it
// would be one shape after another and the canvas equals the layered
// document's composite. Shapes of no gradient fill are painted straight
// into the tiles they reach (ShapePiecePainter); the others are rendered
// into a plane of their own first.
#pragma once

#include "document/LayerCombinerPool.h"
#include "document/textshapes/ShapesLayer.h"

#include <functional>
#include <memory>
#include <vector>

namespace Zorpa::DataStorage {
class PixelPlane;
class ProgressData;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document {

class DocumentData;

// One shape to lay: the holder (left as it is: the canvas lays a copy laid
// out for the document), its layer's opacity and visibility. A hidden
// shape or one of no opacity adds nothing.
struct CanvasShape
{
    ShapesLayer::DataPtr data;
    double opacity = 1.0;
    bool visible = true;
};

// Lays shapes onto canvas in their order, the canvas in the document's
// format (its colour channels and alpha). One progress step a shape; false
// when progress was cancelled (checked between batches: the canvas then
// holds the shapes laid so far), true otherwise.
bool DrawShapesOntoCanvas(const std::vector<CanvasShape>& shapes, DataStorage::PixelPlane& canvas,
                          const DocumentData& document, DataStorage::ProgressData* progress, BlendPool& pool);

// Whether a holder's drawing (with its stroke) is small enough to be drawn
// whole on one thread; larger ones are cut into tiles that Render draws
// side by side itself.
bool IsSmallShape(const ShapesLayer::sDataHolder& d, BlendPool& pool);

// Renders the holders into their planes: the large ones one after another
// on the calling thread (with pool), each cut into tiles drawn side by
// side, then the small ones side by side, perJob to a job, with a pool of
// caches for each job slot (pools, grown as needed: caches are not shared
// between threads). rendered, when set, is called with a holder's index
// once it is rendered, on the thread that rendered it.
void RenderShapeHolders(const std::vector<ShapesLayer::sDataHolder*>& holders, const QSize& documentSize,
                        BlendPool& pool, std::vector<std::unique_ptr<BlendPool>>& pools, size_t perJob,
                        const std::function<void(size_t)>& rendered = {});

} // namespace Zorpa::Document
