/*
 * Renders the outer and inner glow as one flat colour whose alpha is a softened copy of the
 * layer's coverage. CalcBounds and GetSourceRect report how far a change spreads and how much must
 * be read, using the same SoftMaskReach as Render. Render then loads coverage, softens it,
 * stretches it, fills the colour and copies the mask to alpha, checking for a stop between steps.
 */
#include "document/layereffects/GlowEffects.h"

#include "datastorage/UpdateRegion.h"
#include "document/layereffects/EffectRender.h"
#include "document/layereffects/ShadowMask.h"

namespace Zorpa::Document {

using namespace EffectRender;

namespace {

RectList Reached(const DataStorage::UpdateRegion& region, const Rect& clip, int reach)
{
    RectList l = Grown(region.AllRects(), reach);
    l.Intersect(clip);
    return l;
}

// An empty rectangle must stay empty: 5 to 5 grown by 3 would otherwise turn into 2 to 8.
Rect GrownRect(const Rect& q, int n) { return q.IsEmpty() ? q : Rect(q.x1 - n, q.y1 - n, q.x2 + n, q.y2 + n); }

} // namespace

// ---- OuterGlow --------------------------------------------------------------

void OuterGlow::CalcBounds(const Rect& clip, uint32_t channelMask, DataStorage::UpdateRegion& region) const
{
    const GlowParams p = m_params.Effective(1.0);
    // Reached works on its own list, so region can be both the input and the place the result is
    // added.
    region.AddList(channelMask, Reached(region, clip, SoftMaskReach(p.size, p.spread)));
}

Rect OuterGlow::GetSourceRect(const Rect& rect, double zoom) const
{
    const GlowParams p = m_params.Effective(zoom);
    return GrownRect(rect, SoftMaskReach(p.size, p.spread));
}

void OuterGlow::Render(const DataStorage::UpdateRegion& region, const DataChannel& alpha, double zoom,
                       PixelPlane& target, Rect& rect, const std::atomic<int>* stop, BlendPool& pool) const
{
    if (rect.IsEmpty())
        return;
    const GlowParams p = m_params.Effective(zoom);
    const int reach = SoftMaskReach(p.size, p.spread);
    // The glow spills past the shape, so the caller's rect is enlarged too, even when nothing is
    // drawn afterwards.
    rect = GrownRect(rect, reach);
    rect.Intersect(alpha.bounds());
    if (region.Mask() == 0 || rect.IsEmpty())
        return;
    const RectList L = Clipped(Clipped(region.AllRects(), rect), target.Bounds());
    if (L.IsEmpty())
        return;
    // L is drawn, S is read, and H is L within the plane. With L from 100 to 200 and a reach of
    // 10, S and B start at 90 and H runs from 10 to 110; adding B.x1 when copying leads back to
    // 100.
    const RectList S = Grown(L, reach);
    const Rect B = S.BoundingRect();
    DataChannel& w = LoadCoverage(pool, alpha, S, B);
    if (Stopped(stop))
        return;
    const RectList H = Moved(L, -B.x1, -B.y1);
    if (!ShadowMask(p.size, p.spread, 0, H, w, stop))
        return;
    StretchRange(w, H, p.range);
    if (Stopped(stop))
        return;
    // A stop after this fill leaves the target with the new colour but its former alpha.
    FillColour(target, p.colour, region.Mask(), L);
    if (Stopped(stop))
        return;
    CopyToAlpha(target, w, H, B.x1, B.y1);
}

// ---- InnerGlow --------------------------------------------------------------

void InnerGlow::CalcBounds(const Rect& clip, uint32_t channelMask, DataStorage::UpdateRegion& region) const
{
    const GlowParams p = m_params.Effective(1.0);
    // Unlike the outer glow, only colour channels are marked as changed.
    region.AddList(channelMask & DataStorage::kColorChannelsMask,
                   Reached(region, clip, SoftMaskReach(p.size, p.spread)));
}

Rect InnerGlow::GetSourceRect(const Rect& rect, double zoom) const
{
    const GlowParams p = m_params.Effective(zoom);
    return GrownRect(rect, SoftMaskReach(p.size, p.spread));
}

void InnerGlow::Render(const DataStorage::UpdateRegion& region, const DataChannel& alpha, double zoom,
                       PixelPlane& target, Rect& rect, const std::atomic<int>* stop, BlendPool& pool) const
{
    if (rect.IsEmpty())
        return;
    const GlowParams p = m_params.Effective(zoom);
    const RectList L = Clipped(Clipped(region.AllRects(), rect), target.Bounds());
    if (L.IsEmpty())
        return;
    const int reach = SoftMaskReach(p.size, p.spread);
    const RectList S = Grown(L, reach);
    const Rect B = S.BoundingRect();
    DataChannel& w = LoadCoverage(pool, alpha, S, B);
    if (Stopped(stop))
        return;
    const RectList H = Moved(L, -B.x1, -B.y1);
    ShadowMask(p.size, 0, p.spread, H, w, stop);
    // Inverting makes the glow fade inwards: coverage 1 deep inside gives 0, and 0.75 near the
    // edge gives 0.25. Coverage 0 outside becomes 1, so this mask alone does not confine the glow
    // to the shape. The range must be applied afterwards, since it scales glow strength, not
    // coverage.
    Invert(w, H);
    if (Stopped(stop))
        return;
    StretchRange(w, H, p.range);
    if (Stopped(stop))
        return;
    FillColour(target, p.colour, region.Mask(), L);
    if (Stopped(stop))
        return;
    CopyToAlpha(target, w, H, B.x1, B.y1);
}

} // namespace Zorpa::Document
