#include "document/layereffects/ColorStroke.h"

#include "datastorage/UpdateRegion.h"
#include "document/layereffects/EffectRender.h"

namespace Zorpa::Document {

using DataStorage::kAlphaMask;

using namespace EffectRender;

// A change of the alpha reaches the coverage one margin away, and the
// render reads one more margin around that (its blocks' borders).
void ColorStroke::CalcBounds(const Rect& clip, uint32_t channelMask, DataStorage::UpdateRegion& region) const
{
    const StrokeGeometry g = StrokeGeometryOf(m_params.Effective(1.0));
    RectList l = Grown(region.AllRects(), g.margin);
    l.Intersect(clip);
    if (l.IsEmpty())
        return;
    region.AddList(channelMask | kAlphaMask, l);
}

Rect ColorStroke::GetSourceRect(const Rect& rect, double zoom) const
{
    if (rect.IsEmpty())
        return rect;
    const int m = 2 * StrokeGeometryOf(m_params.Effective(zoom)).margin;
    return Rect(rect.x1 - m, rect.y1 - m, rect.x2 + m, rect.y2 + m);
}

void ColorStroke::Render(const DataStorage::UpdateRegion& region, const DataChannel& alpha, double zoom,
                         PixelPlane& target, Rect& rect, const std::atomic<int>* stop, BlendPool& pool) const
{
    if (rect.IsEmpty())
        return;
    RenderStroke(m_params.Effective(zoom), region, alpha, target, rect, stop, pool);
}

} // namespace Zorpa::Document
