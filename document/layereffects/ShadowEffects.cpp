#include "document/layereffects/ShadowEffects.h"

#include "datastorage/UpdateRegion.h"
#include "document/layereffects/EffectRender.h"
#include "document/layereffects/ShadowMask.h"

namespace Zorpa::Document {

using namespace EffectRender;

namespace {

// The rectangle moved back by the offset and grown by the reach.
Rect SourceOf(const Rect& q, const EffectOffset& d, int reach)
{
    if (q.IsEmpty())
        return q;
    return Rect(q.x1 - d.dx - reach, q.y1 - d.dy - reach, q.x2 - d.dx + reach, q.y2 - d.dy + reach);
}

// What an edit of the layer over region changes through a shadow: the
// region moved by the offset and grown by the reach, within clip. The
// offset is the one the render draws with, so that the marks and the
// drawing agree to the pixel.
RectList Reached(const DataStorage::UpdateRegion& region, const Rect& clip, const EffectOffset& d, int reach)
{
    RectList l = Grown(Moved(region.AllRects(), d.dx, d.dy), reach);
    l.Intersect(clip);
    return l;
}

} // namespace

// ---- DropShadow -------------------------------------------------------------

void DropShadow::CalcBounds(const Rect& clip, uint32_t channelMask, DataStorage::UpdateRegion& region) const
{
    const ShadowParams p = m_params.Effective(1.0);
    const RectList l = Reached(region, clip, RoundedOffset(p.angle, p.distance), SoftMaskReach(p.size, p.spread));
    region.AddList(channelMask, l);
}

Rect DropShadow::GetSourceRect(const Rect& rect, double zoom) const
{
    const ShadowParams p = m_params.Effective(zoom);
    return SourceOf(rect, RoundedOffset(p.angle, p.distance), SoftMaskReach(p.size, p.spread));
}

// Draws over the region handed in (the area of the target to draw): the
// coverage it needs lies the offset back and the reach around it.
void DropShadow::Render(const DataStorage::UpdateRegion& region, const DataChannel& alpha, double zoom,
                        PixelPlane& target, Rect& rect, const std::atomic<int>* stop, BlendPool& pool) const
{
    if (rect.IsEmpty())
        return;
    const ShadowParams p = m_params.Effective(zoom);
    const EffectOffset d = RoundedOffset(p.angle, p.distance);
    const int reach = SoftMaskReach(p.size, p.spread);
    // What the shadow of rect covers, within the layer's channel, widens
    // rect for the caller.
    Rect footprint(rect.x1 + d.dx - reach, rect.y1 + d.dy - reach, rect.x2 + d.dx + reach, rect.y2 + d.dy + reach);
    footprint.Intersect(alpha.bounds());
    rect.Unite(footprint);
    if (region.Mask() == 0)
        return;
    const RectList L = Clipped(Clipped(region.AllRects(), rect), target.Bounds());
    if (L.IsEmpty())
        return;
    const RectList S = Grown(Moved(L, -d.dx, -d.dy), reach);
    const Rect B = S.BoundingRect();
    DataChannel& w = LoadCoverage(pool, alpha, S, B);
    if (Stopped(stop))
        return;
    const RectList H = Moved(L, -d.dx - B.x1, -d.dy - B.y1);
    if (!ShadowMask(p.size, p.spread, 0, H, w, stop))
        return;
    FillColour(target, p.colour, region.Mask(), L);
    if (Stopped(stop))
        return;
    CopyToAlpha(target, w, H, d.dx + B.x1, d.dy + B.y1);
}

// ---- InnerShadow ------------------------------------------------------------

void InnerShadow::CalcBounds(const Rect& clip, uint32_t channelMask, DataStorage::UpdateRegion& region) const
{
    const InnerShadowParams p = m_params.Effective(1.0);
    const RectList l = Reached(region, clip, RoundedOffset(p.angle, p.distance), SoftMaskReach(p.size, p.choke));
    // The inner shadow never changes the layer's coverage.
    region.AddList(channelMask & DataStorage::kColorChannelsMask, l);
}

Rect InnerShadow::GetSourceRect(const Rect& rect, double zoom) const
{
    const InnerShadowParams p = m_params.Effective(zoom);
    return SourceOf(rect, RoundedOffset(p.angle, p.distance), SoftMaskReach(p.size, p.choke));
}

void InnerShadow::Render(const DataStorage::UpdateRegion& region, const DataChannel& alpha, double zoom,
                         PixelPlane& target, Rect& rect, const std::atomic<int>* stop, BlendPool& pool) const
{
    if (rect.IsEmpty())
        return;
    const InnerShadowParams p = m_params.Effective(zoom);
    const RectList G = Clipped(Clipped(region.AllRects(), rect), target.Bounds());
    if (G.IsEmpty())
        return;
    const EffectOffset d = RoundedOffset(p.angle, p.distance);
    const int reach = SoftMaskReach(p.size, p.choke);
    const RectList S = Grown(Moved(G, -d.dx, -d.dy), reach);
    const Rect B = S.BoundingRect();
    DataChannel& w = LoadCoverage(pool, alpha, S, B);
    if (Stopped(stop))
        return;
    const RectList H = Moved(G, -d.dx - B.x1, -d.dy - B.y1);
    if (!ShadowMask(p.size, 0, p.choke, H, w, stop))
        return;
    Invert(w, H);
    if (Stopped(stop))
        return;
    FillColour(target, p.colour, region.Mask(), G);
    CopyToAlpha(target, w, H, d.dx + B.x1, d.dy + B.y1);
}

} // namespace Zorpa::Document
