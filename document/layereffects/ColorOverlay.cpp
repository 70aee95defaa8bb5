/*
 * Fills the part of the changed region that lies inside both rect and the target with one colour.
 * The colour is converted once to the target's pixel format and profile, and that single pixel is
 * then repeated over the area.
 */
#include "document/layereffects/ColorOverlay.h"

#include "cmm/ColorValue.h"
#include "datastorage/UpdateRegion.h"
#include "document/layereffects/EffectRender.h"

namespace Zorpa::Document {

using namespace EffectRender;

void ColorOverlay::Render(const DataStorage::UpdateRegion& region, const DataChannel&, double, PixelPlane& target,
                          Rect& rect, const std::atomic<int>*, BlendPool&) const
{
    if (rect.IsEmpty() || region.Mask() == 0)
        return;
    const RectList L = Clipped(Clipped(region.AllRects(), rect), target.Bounds());
    if (L.IsEmpty())
        return;
    const DataStorage::PixelFormat format = target.GetPixelFormat(DataStorage::kAllChannelsMask);
    if (format.IsEmpty())
        return;
    alignas(16) uint8_t pixel[256] = {};
    m_params.colour.ToPixel(format, target.Profile(), pixel, CMM::ColorValue::DefaultOptions());
    // The region's own mask is passed on with the clipped rectangles, so the fill stays limited to
    // the channels the caller selected.
    target.FillUpdateRegion(DataStorage::UpdateRegion(region.Mask(), L), pixel, format);
}

} // namespace Zorpa::Document
