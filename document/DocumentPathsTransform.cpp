// Transforming a document path from another one: new placement parameters
// (composed, copied or decomposed from the matrix), new position, new mask.
#include "document/DocumentData.h"
#include "document/DocumentPaths.h"

#include <cmath>

namespace Zorpa::Document {

// Only the placement comes from the source: this path keeps its own path set, id and name, and
// gets new parameters, a new position and a new mask.
void DocPath::TransformFrom(const DocPath& source, const XFormUtils::Transform& record, BlendPool& cache)
{
    if (!(record.width > 0) || !(record.height > 0))
        return;
    const sDataHolder& src = *source.Data();
    const XFormUtils::Transform placement = src.Bounds(cache);
    const RectD sourceRect(0, 0, placement.width, placement.height);
    m_data->maskStale = true;
    m_data.Detach();
    sDataHolder& d = *m_data;

    ProjectiveMatrix m =
        ProjectiveMatrix::Multiply(ProjectiveMatrix::Translation(-record.originX, -record.originY), record.matrix);
    const XFormUtils::TransformParams p =
        TransformedParams(src.Params(), record, m, placement.pivotX, placement.pivotY, DirectTransformRequested(cache));
    d.angle = p.angle;
    d.scaleX = p.scaleX, d.scaleY = p.scaleY;
    d.shearX = p.shearX, d.shearY = p.shearY;
    d.perspectiveX = p.perspectiveX, d.perspectiveY = p.perspectiveY;
    const RectD corner = MapRect(m, sourceRect);
    d.posX = corner.x1;
    d.posY = corner.y1;
    // Comes after the parameters and the position, because MaskMatrix reads both from the holder.
    d.Rasterize(cache, nullptr);
    // Rasterize can return early without setting the mark, for instance when the paths have no
    // area, so it is set here and the next MaskBounds scans the mask again.
    d.maskStale = true;
}

} // namespace Zorpa::Document
