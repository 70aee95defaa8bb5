// Moving smart-object layers together with the masks of their smart
// filters, so that the filters keep acting on the same content.
#include "document/LayerTransform.h"
#include "document/SmartObjectLayer.h"

namespace Zorpa::Document {

void TranslateSmartObjectLayer(SmartObjectLayer& layer, double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return;
    layer.placementPosition += QPointF(dx, dy);
    const QPointF pos = layer.Position();
    layer.SetPosition(pos.x() + dx, pos.y() + dy);
    if (layer.cacheLink && layer.cacheLink->closed)
        layer.cacheLink.Reset();
    if (layer.cacheLink && !layer.filters.empty())
        layer.SetFiltersDue(true);
    for (SmartFilter& filter : layer.filters) {
        if (!filter.mask)
            continue;
        // Other holders (the undo history, the source layer) keep their mask.
        filter.mask.Detach();
        const QPointF off = filter.mask->Offset();
        filter.mask->SetOffset(off.x() + dx, off.y() + dy);
        filter.mask->SetState(filter.mask->State() | Selection::kChanged);
    }
    layer.SetState(layer.State() | 0x100);
}

} // namespace Zorpa::Document
