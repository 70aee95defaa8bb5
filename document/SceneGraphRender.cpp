// Scene graph: the render recursion. A node draws over rectangles of its
// target: rasters with their masks, Blend-If and effects, groups and
// clipping nodes through their children (or their caches), adjustments
// over what lies beneath them.
#include "document/SceneGraphDetail.h"

#include "datastorage/UpdateRegion.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Processing.h"
#include "document/BlendFunctions.h"
#include "document/BlendIf.h"
#include "document/CrossFade.h"

namespace Zorpa::Document::Detail {

// ---- rendering --------------------------------------------------------------

void CopyPrivate(PixelPlane& dst, const PixelPlane& src, const RectList& rects, uint32_t mask)
{
    for (int id = 1; id <= 17; ++id) {
        if (!(mask & (1u << id)) || !src.GetChannel(id) || !dst.GetChannel(id))
            continue;
        DataStorage::copyRegionPrivate(*dst.GetChannelForWrite(id), *src.GetChannel(id), rects);
    }
}

namespace {

// alpha of work *= mask over rects; outside the mask channel the layer is
// hidden.
// Outside the mask channel's rectangle the alpha becomes 0, whatever the
// cut of rects (the pixel operations skip pieces that miss their source).
void MultiplyAlpha(PixelPlane& work, const RectList& rects, const DataChannel& mask, int mx, int my)
{
    DataChannel* alpha = work.GetChannelForWrite(kChannelAlpha);
    if (!alpha)
        return;
    const Rect maskRect(mx, my, mx + mask.width(), my + mask.height());
    RectList outside(rects);
    outside.SubtractRect(maskRect);
    for (const Rect& x : outside)
        DataStorage::fillRect(*alpha, x, nullptr);
    const RectList inside = Clipped(rects, maskRect);
    auto op = DataStorage::MakeProcessing_mul(alpha->type(), alpha->type(), mask.type());
    if (!op || inside.IsEmpty())
        return;
    // Pixel by pixel in place: the alpha is read where it is written.
    DataStorage::ProcessChannels3(*op, DataStorage::ProcessingTarget(alpha, inside, true, 0),
                                  DataStorage::ProcessingSource(alpha, {0, 0}),
                                  DataStorage::ProcessingSource(&mask, {mx, my}));
}

// alpha of work *= layer mask, then *= vector mask, over rects.
void ApplyMask(NodeSG& n, PixelPlane& work, const RectList& rects)
{
    if (rects.IsEmpty())
        return;
    if (n.useMask)
        MultiplyAlpha(work, rects, n.mask, n.mx, n.my);
    if (n.useVMask)
        MultiplyAlpha(work, rects, n.vmask, 0, 0);
}

void Dissolve(PixelPlane& work, const RectList& rects, float weight)
{
    DataChannel* alpha = work.GetChannelForWrite(kChannelAlpha);
    if (!alpha || rects.IsEmpty())
        return;
    DataChannel in(*alpha);
    DissolveAlpha(*alpha, in, rects, weight, 0);
}

void BlendIfStep(NodeSG& n, PixelPlane& work, const PixelPlane& target, const RectList& rects)
{
    if (!n.hasBlendIf || rects.IsEmpty())
        return;
    DataChannel* alpha = work.GetChannelForWrite(kChannelAlpha);
    if (!alpha)
        return;
    const QPoint zero(0, 0);
    ApplyBlendIf(n.blendIfRanges, *alpha, rects, work, &zero, target, &zero);
}

// Lays the node's work plane onto the target with a combiner. Pass Through
// (no blend function) blends as Normal: a clipping group on a pass-through
// base would otherwise vanish.
void CompositeStep(NodeSG& n, const PixelPlane& work, PixelPlane& target, const RectList& rects,
                   const LayerCombiner& combiner, float factor, RenderContext& rc)
{
    if (rects.IsEmpty() || !(factor > 0.0f))
        return;
    uint32_t m = n.blendChannels & rc.planeMask;
    if (!m)
        return;
    const DataChannel* alpha = work.GetChannel(kChannelAlpha);
    if (!alpha)
        return;
    if (combiner.Mode() == kModePassThrough) {
        const BlendPoint zero(0, 0);
        BlendFn_Normal(target, rects, &m, target, target.GetChannel(kChannelAlpha), work, alpha, &zero, &zero, factor,
                       rc.pool);
        return;
    }
    combiner.Apply(target, rects, &m, work, alpha, nullptr, false, rc.pool, factor, false);
}

// rects with the tiles of the layer area the node's effects read to draw
// them, within the canvas.
RectList WithEffectSources(const NodeSG& n, const RectList& rects, const Rect& canvas, double zoom)
{
    RectList out(rects);
    for (const Rect& x : EffectSources(n, Clipped(rects, n.extent), zoom)) {
        Rect a = AlignOut(x);
        a.Intersect(canvas);
        if (!a.IsEmpty())
            out.Add(a);
    }
    return out;
}

// Effect filters of RenderEffects.
enum EffectFilter : int {
    kFxAll = 0,
    kFxNotKnockingOut = 1,
    kFxKnockingOut = 2,
    kFxNoStrokes = 3,
    kFxStrokeUnder = 4,
    kFxStrokeOver = 5
};

bool PassesFilter(const EffectSG& e, int filter)
{
    switch (filter) {
    case kFxNotKnockingOut: return !e.knocks;
    case kFxKnockingOut: return e.knocks;
    case kFxNoStrokes: return !e.Stroke();
    case kFxStrokeUnder: return e.Stroke() && (e.position == 1 || e.position == 2);
    case kFxStrokeOver: return e.Stroke() && (e.position == 0 || e.position == 1);
    default: return true;
    }
}

// The channel ids of a colour model, ascending; empty for other masks.
uint32_t ExactModelColours(uint32_t mask)
{
    const uint32_t c = mask & kColorChannelsMask;
    return (c == kColorsGray || c == kColorsRGB || c == kColorsCMYK || c == kColorsLab || c == kMaskIndexed) ? c : 0u;
}

// State of one node's effect drawing: which effect planes are drawn for
// the rectangles in progress (a centred stroke is laid twice from one
// drawing).
struct EffectPass
{
    NodeSG& n;
    const RectList& rects;    // where the node draws (inside its extent)
    const DataChannel& shape; // the layer's alpha as the effects see it
    std::vector<int> drawn;
};

} // namespace

void ShareTiles(PixelPlane& dst, const PixelPlane& src, const RectList& tiles, uint32_t mask)
{
    for (int id = 1; id <= 31; ++id) {
        if (!(mask & (1u << id)) || !src.HasChannel(id) || !dst.HasChannel(id))
            continue;
        const DataChannel& from = *src.GetChannel(id);
        DataChannel& to = *dst.GetChannelForWrite(id);
        for (const Rect& r : tiles) {
            for (int ty = r.y1 >> 6; ty < (r.y2 + 63) >> 6 && ty < to.tilesY(); ++ty)
                for (int tx = r.x1 >> 6; tx < (r.x2 + 63) >> 6 && tx < to.tilesX(); ++tx)
                    to.shareTile(to.tileIndex(tx, ty), from, from.tileIndex(tx, ty));
        }
    }
}

uint32_t EffectPlaneMask(const EffectSG& e, uint32_t planeMask)
{
    uint32_t mask = planeMask;
    if (e.second) {
        mask |= 1u << kChannelExtra;
        const uint32_t colours = ExactModelColours(planeMask);
        int kk = 1;
        for (int id = 1; id <= 12; ++id)
            if (colours & (1u << id))
                mask |= 1u << (17 + kk++);
    }
    return mask;
}

namespace {

// The effect's plane over the tiles of the pass's rectangles. With a cache
// level, tiles whose part inside the extent the pass covers whole are
// cached tiles: those already drawn are shared in, the pending ones drawn
// and logged for the cache. Tiles the pass covers in part are drawn as
// they are asked for and not kept. Everything read comes from this run's
// planes and the cache, which no run writes: the layer's alpha is ready
// wherever the effect reads for the pass (WithEffectSources), so a tile
// drawn by any run is whole, even where the reach crosses a run's border.
void DrawEffect(EffectPass& fx, const EffectSG& e, PixelPlane& plane, uint32_t fxMask, RenderContext& rc)
{
    const Rect bounds = plane.Bounds();
    RectList tiles;
    for (const Rect& x : fx.rects) {
        Rect a = AlignOut(x);
        a.Intersect(bounds);
        tiles.Add(a);
    }
    EffectCache::Level* cache =
        rc.fxLog && e.cache ? e.cache->Find(rc.level, plane.Size(), fxMask, plane.GetCommonType()) : nullptr;
    RectList reuse, need;
    if (cache) {
        RectList partial = Clipped(tiles, fx.n.extent);
        partial.Subtract(fx.rects);
        RectList whole(tiles);
        for (const Rect& x : partial) {
            Rect a = AlignOut(x);
            a.Intersect(bounds);
            whole.SubtractRect(a);
        }
        need = whole;
        need.IntersectList(cache->pending);
        reuse = std::move(whole);
        reuse.Subtract(need);
    }
    RectList region(fx.rects);
    if (!reuse.IsEmpty()) {
        tiles.Subtract(reuse);
        region.Subtract(reuse);
    }
    plane.FillRegion(tiles, nullptr, plane.GetPixelFormat());
    if (!region.IsEmpty()) {
        Rect extent = fx.n.extent;
        e.effect->Render(DataStorage::UpdateRegion(fxMask, region), fx.shape, rc.zoom, plane, extent, rc.stop, rc.pool);
        if (rc.Stopped())
            return;
    }
    // After the drawing: an effect that drew past its region must not
    // change the cached tiles.
    if (!reuse.IsEmpty())
        ShareTiles(plane, cache->plane, reuse, fxMask);
    if (need.IsEmpty())
        return;
    // Kept in a slot of its own until the caches take it: a later run of
    // this slot redraws the work plane.
    const int stash = e.slot + rc.stashBase;
    ShareTiles(rc.Slot(stash, fxMask), plane, need, fxMask);
    rc.fxLog->push_back({cache, std::move(need), stash, fxMask});
}

// Draws the effects of list `k` that pass `filter` onto dst.
void RenderEffects(EffectPass& fx, int k, int filter, PixelPlane& dst, const PixelPlane& backdrop, RenderContext& rc)
{
    NodeSG& n = fx.n;
    if (n.effectsOff || fx.rects.IsEmpty())
        return;
    const BlendPoint zero(0, 0);
    for (EffectSG& e : n.effects[k]) {
        if (!e.Active() || !PassesFilter(e, filter))
            continue;
        if (rc.Stopped())
            return;
        const uint32_t fxMask = EffectPlaneMask(e, rc.planeMask);
        const uint32_t colours = ExactModelColours(rc.planeMask);
        PixelPlane& plane = rc.Slot(e.slot, fxMask);
        if (std::find(fx.drawn.begin(), fx.drawn.end(), e.slot) == fx.drawn.end()) {
            DrawEffect(fx, e, plane, fxMask, rc);
            fx.drawn.push_back(e.slot);
            if (rc.Stopped())
                return;
        }
        // Effects above a layer only recolour it; strokes and relief effects
        // away from the inside add coverage.
        uint32_t mc = n.blendChannels & rc.planeMask;
        if ((k == kEffectAbove && !e.Stroke()) || (k == kEffectBoth && e.position == 0))
            mc &= ~kAlphaMask;
        if (!mc)
            continue;
        if (e.combiner && (e.Stroke() || e.combiner->Opacity() > 0.0f)) {
            if (e.Stroke()) {
                // The stroke laid fully over the backdrop; where it lies the
                // destination becomes that, whatever the layer had there.
                PixelPlane over(backdrop.Width() > 0 ? backdrop : dst);
                e.combiner->Apply(over, fx.rects, &mc, plane, rc.opaque, &zero, false, rc.pool, 1.0f, true);
                if (rc.Stopped())
                    return;
                CrossFade(dst, dst, over, plane.GetChannel(kChannelAlpha), 1.0f, fx.rects, mc, rc.stop);
            } else {
                e.combiner->Apply(dst, fx.rects, &mc, plane, plane.GetChannel(kChannelAlpha), &zero, false, rc.pool,
                                  1.0f, true);
            }
        }
        if (e.second && e.second->Opacity() > 0.0f) {
            PixelPlane q(plane);
            int kk = 1;
            for (int id = 1; id <= 12; ++id) {
                if (!(colours & (1u << id)))
                    continue;
                const int other = 17 + kk++;
                if ((mc & (1u << id)) && q.HasChannel(other)) {
                    const DataChannel a(*q.GetChannel(id)), b(*q.GetChannel(other));
                    q.SetChannel(id, b);
                    q.SetChannel(other, a);
                }
            }
            if (q.HasChannel(16)) {
                const DataChannel a(*q.GetChannel(kChannelAlpha)), b(*q.GetChannel(kChannelExtra));
                q.SetChannel(kChannelAlpha, b);
                q.SetChannel(16, a);
            }
            e.second->Apply(dst, fx.rects, &mc, q, q.GetChannel(kChannelAlpha), &zero, false, rc.pool, 1.0f, true);
        }
    }
}

// The node's layer plane `layer` (alpha: its own coverage) with its effects
// onto the target at full opacity; fill opacity acts on the layer's own
// pixels only. Order: effects below that do not knock out, then those that
// do (after the backdrop is taken), stroke parts under the layer, the layer
// (blended against the backdrop and covered by the effects above it when
// there are effects below or above, then laid on by its alpha), relief
// effects on both sides.
// A pass's slots of the node (backdrop, opaque layer, its alpha), blank
// again over the pass's tiles when the pass ends.
struct PassSlots
{
    PixelPlane* planes[3];
    const RectList& tiles;
    ~PassSlots()
    {
        for (PixelPlane* p : planes)
            if (p)
                p->FillRegion(tiles, nullptr, p->GetPixelFormat());
    }
};

// A layer with effects above it: the layer made opaque and blended over the
// backdrop at fill opacity (its coverage comes in at the end), the effects
// above drawn on that, and the result faded into the target by the
// layer's alpha. Returns early when the render stops.
void BlendUnderEffectsAbove(EffectPass& fx, const EffectSummary& sum, PixelPlane& layer, PixelPlane& target,
                            const LayerCombiner& combiner, const PixelPlane& backdrop, PassSlots& blank, int fxSlot,
                            uint32_t m, RenderContext& rc)
{
    // The layer's tiles under the pass in a slot of the node's (a copy
    // of the plane would make each channel anew on its first write).
    PixelPlane* kept = blank.planes[0];
    const RectList& shared = blank.tiles;
    const RectList& r = fx.rects;
    const float f = combiner.FillOpacity();
    const BlendPoint zero(0, 0);
    PixelPlane whole;
    if (kept) {
        blank.planes[1] = &rc.Slot(fxSlot + 1, rc.planeMask);
        ShareTiles(*blank.planes[1], layer, shared, rc.planeMask);
    } else {
        whole = layer;
    }
    PixelPlane& copy = kept ? *blank.planes[1] : whole;
    if (f != 0.0f) {
        // The layer as if opaque, blended over the backdrop at fill
        // opacity; its coverage comes in at the end.
        DataChannel* a = copy.GetChannelForWrite(kChannelAlpha);
        for (const Rect& x : r)
            DataStorage::fillRectMax(*a, x);
        DataChannel own;
        if (kept) {
            blank.planes[2] = &rc.Slot(fxSlot + 2, kAlphaMask);
            ShareTiles(*blank.planes[2], copy, shared, kAlphaMask);
        } else {
            own = *a;
        }
        const DataChannel& opaque = kept ? *blank.planes[2]->GetChannel(kChannelAlpha) : own;
        BlendFunction fn = BlendFunctionForMode(combiner.Mode() == kModePassThrough ? kModeNormal : combiner.Mode());
        if (m)
            fn(copy, r, &m, backdrop, backdrop.GetChannel(kChannelAlpha), copy, &opaque, &zero, &zero, f, rc.pool);
    } else {
        copy.CopyRegionAt(r, backdrop, m, QPoint(0, 0));
    }
    if (rc.Stopped())
        return;
    if (sum.above)
        RenderEffects(fx, kEffectAbove, kFxNoStrokes, copy, backdrop, rc);
    if (sum.strokeOver && !rc.Stopped())
        RenderEffects(fx, kEffectAbove, kFxStrokeOver, copy, backdrop, rc);
    if (rc.Stopped())
        return;
    if (m)
        CrossFade(target, target, copy, layer.GetChannel(kChannelAlpha), 1.0f, r, m, rc.stop);
}

void RenderWithEffects(EffectPass& fx, PixelPlane& layer, PixelPlane& target, const LayerCombiner& combiner,
                       RenderContext& rc)
{
    NodeSG& n = fx.n;
    const RectList& r = fx.rects;
    EffectSummary sum;
    SummarizeEffects(n, &sum);
    const PixelPlane none;
    if (sum.below && sum.nonKnockout)
        RenderEffects(fx, kEffectBelow, kFxNotKnockingOut, target, none, rc);
    if (rc.Stopped())
        return;
    // The composite beneath the layer over the pass's tiles. A copy of the
    // target plane would share its channels, and the first blend into the
    // target would then make its channels anew (a reference per canvas
    // tile and channel): the node's backdrop slot takes the target's tiles
    // under the pass only (shared, so the target's tiles there are shared
    // as they would be with a copy) and is blank again afterwards.
    PixelPlane copied;
    RectList shared;
    PixelPlane* kept = nullptr;
    // The node's three slots: the backdrop, the layer made opaque and
    // blended (below), and that opaque alpha.
    const int fxSlot = rc.backdropBase + 3 * n.index;
    if (rc.backdropBase > 0) {
        kept = &rc.Slot(fxSlot, rc.planeMask);
        const Rect bounds = target.Bounds();
        for (const Rect& x : r) {
            Rect a = AlignOut(x);
            a.Intersect(bounds);
            shared.Add(a);
        }
        ShareTiles(*kept, target, shared, rc.planeMask);
    } else {
        copied = target;
    }
    PassSlots blank{{kept, nullptr, nullptr}, shared};
    const PixelPlane& backdrop = kept ? *kept : copied;
    if (sum.below)
        RenderEffects(fx, kEffectBelow, kFxKnockingOut, target, backdrop, rc);
    if (sum.strokeUnder && !rc.Stopped())
        RenderEffects(fx, kEffectAbove, kFxStrokeUnder, target, backdrop, rc);
    if (rc.Stopped())
        return;
    uint32_t m = n.blendChannels & rc.planeMask;
    const float f = combiner.FillOpacity();
    if (!(sum.below || sum.above)) {
        CompositeStep(n, layer, target, r, combiner, f, rc);
    } else {
        BlendUnderEffectsAbove(fx, sum, layer, target, combiner, backdrop, blank, fxSlot, m, rc);
    }
    if (rc.Stopped())
        return;
    if (sum.both)
        RenderEffects(fx, kEffectBoth, kFxNoStrokes, target, backdrop, rc);
}

// Lays a node's finished layer plane onto the target: Dissolve, Blend-If,
// then the blend (with the effects of `fxNode` when it has active ones,
// which then take the opacity as a fade toward the composite beneath).
// `shape` is the plane's alpha before Dissolve and Blend-If: what the
// effects are drawn from.
void LayNode(NodeSG& n, NodeSG* fxNode, PixelPlane& work, PixelPlane& target, const RectList& r,
             const LayerCombiner& combiner, RenderContext& rc, bool ownSteps)
{
    const bool dissolve = ownSteps && combiner.Mode() == kModeDissolve;
    const bool fx = fxNode && SummarizeEffects(*fxNode, nullptr);
    // The effects draw from the alpha before Dissolve and Blend-If: a copy
    // (a reference per canvas tile) only when one of them changes it.
    DataChannel shape;
    const bool ownShape = fx && ownSteps && (dissolve || n.hasBlendIf);
    if (ownShape)
        shape = *work.GetChannel(kChannelAlpha);
    if (ownSteps) {
        if (dissolve)
            Dissolve(work, r, combiner.Opacity());
        BlendIfStep(n, work, target, r);
    }
    if (rc.Stopped())
        return;
    if (!fx) {
        // Dissolve took the opacity already: each kept pixel is fully present.
        const float factor = dissolve ? combiner.FillOpacity() : combiner.FillOpacity() * combiner.Opacity();
        CompositeStep(n, work, target, r, combiner, factor, rc);
        return;
    }
    // The composite beneath, for the fade by the opacity (none at full
    // opacity).
    const float o = combiner.Opacity();
    const bool fade = !dissolve && o < 1.0f;
    const PixelPlane before = fade ? target : PixelPlane();
    EffectPass pass{*fxNode, r, ownShape ? shape : *work.GetChannel(kChannelAlpha), {}};
    RenderWithEffects(pass, work, target, combiner, rc);
    if (rc.Stopped())
        return;
    if (fade)
        CrossFade(target, target, before, rc.opaque, 1.0f - o, r, fxNode->blendChannels & rc.planeMask, rc.stop);
}

// Blanks a plane over rects when it goes (no plane: nothing), however the
// render that drew in it ends: a plane of the band's depths holds one
// node's tiles at a time, so a composite of thousands of layers holds no
// more than a few layers' tiles in its work planes.
struct BlankWhenDone
{
    PixelPlane* plane;
    const RectList& rects;
    uint32_t mask;
    BlankWhenDone(const BlankWhenDone&) = delete;
    BlankWhenDone& operator=(const BlankWhenDone&) = delete;
    ~BlankWhenDone()
    {
        if (plane)
            plane->FillRegion(rects, nullptr, plane->GetPixelFormat(mask));
    }
};

void RenderRaster(NodeSG& n, PixelPlane& target, const RectList& rects, RenderContext& rc,
                  const LayerCombiner& combiner, bool withEffects)
{
    // Most layers of a large document miss a run's tiles: seen without
    // making a list.
    if (!rects.Intersects(n.extent))
        return;
    RectList r = Clipped(rects, n.extent);
    if (r.IsEmpty())
        return;
    // With effects the layer is also needed where they read it.
    const bool fx = withEffects && SummarizeEffects(n, nullptr);
    // A layer plane of the canvas's size at the origin that holds every
    // channel of the composite in its type is blended from its own tiles
    // when nothing changes it first (no effects, masks, Dissolve or
    // Blend-If) and it is not a clipping base (the clipping group reads the
    // base's work plane afterwards): over r the work plane would hold the
    // same tiles, shared, and the blend reads nothing else. This saves, per
    // tile and channel, the share into the work plane and its release.
    if (withEffects && !fx && !n.useMask && !n.useVMask && !n.hasBlendIf && combiner.Mode() != kModeDissolve &&
        n.px == 0 && n.py == 0 && n.pixels.Size() == target.Size() && n.pixels.GetCommonType() == rc.type &&
        (rc.planeMask & kAlphaMask) && n.pixels.GetChannelMask(rc.planeMask) == rc.planeMask) {
        if (rc.Stopped())
            return;
        CompositeStep(n, n.pixels, target, r, combiner, combiner.FillOpacity() * combiner.Opacity(), rc);
        return;
    }
    const RectList all = fx ? WithEffectSources(n, rects, target.Bounds(), rc.zoom) : rects;
    const RectList own = Clipped(all, n.ownExtent);
    // The layer's pixels on the document grid. A layer laid with its own
    // settings draws in the band's plane of its depth; a clipping base
    // keeps a work plane of its own, which the clipping node reads
    // afterwards.
    PixelPlane& work = withEffects ? rc.Nested() : rc.Work(n);
    // (The effects may read beyond the extent: everything they read is reset.)
    const RectList reset = fx ? Clipped(all, target.Bounds()) : TilesOf(rects, n.extent, target.Bounds());
    work.FillRegion(reset, nullptr, work.GetPixelFormat(rc.planeMask));
    const BlankWhenDone blank{withEffects ? &work : nullptr, reset, rc.planeMask};
    const QPoint off(n.px, n.py);
    const uint32_t src = n.pixels.GetChannelMask(rc.planeMask);
    work.CopyRegionAt(own, n.pixels, src, off);
    if (!(src & kAlphaMask)) {
        // A layer without alpha is opaque over its rectangle.
        DataChannel* a = work.GetChannelForWrite(kChannelAlpha);
        for (const Rect& x : own)
            DataStorage::fillRectMax(*a, x);
    }
    if (rc.Stopped())
        return;
    ApplyMask(n, work, fx ? own : r);
    LayNode(n, fx ? &n : nullptr, work, target, r, combiner, rc, true);
}

void RenderChildren(std::vector<std::shared_ptr<NodeSG>>& children, PixelPlane& target, const RectList& rects,
                    RenderContext& rc, size_t from = 0)
{
    for (size_t i = from; i < children.size(); ++i) {
        if (rc.Stopped())
            return;
        Render(*children[i], target, rects, rc, nullptr);
    }
}

// The first k.at entries of a list over rects in target: copied from the
// kept composite where it is up to date; elsewhere `beneath` renders them
// and the result is saved for it (with the clipping base's alpha from
// baseWork). The copies share no tile (see CopyPrivate).
template <class Beneath>
void KeptOrRender(const RenderContext::KeptView& k, PixelPlane& target, const RectList& rects, RenderContext& rc,
                  PixelPlane* baseWork, Beneath&& beneath)
{
    RectList served(rects);
    served.IntersectList(*k.valid);
    RectList fresh(rects);
    fresh.Subtract(served);
    if (!fresh.IsEmpty()) {
        beneath(fresh);
        if (rc.Stopped())
            return;
        CopyPrivate(rc.Slot(k.slot, rc.planeMask), target, fresh, rc.planeMask);
        if (baseWork)
            CopyPrivate(rc.Slot(k.slot + 1, rc.planeMask), *baseWork, fresh, kAlphaMask);
        rc.keptLog->push_back({int(&k - rc.kept->data()), std::move(fresh)});
    }
    if (!served.IsEmpty()) {
        CopyPrivate(target, *k.plane, served, rc.planeMask);
        if (baseWork)
            CopyPrivate(*baseWork, *k.baseAlpha, served, kAlphaMask);
    }
}

// A group's children over rects in target, those beneath the working
// layer's way from the kept composite when the group keeps one.
void RenderList(NodeSG& n, PixelPlane& target, const RectList& rects, RenderContext& rc)
{
    const RenderContext::KeptView* k = rc.KeptFor(n);
    if (!k || k->at <= 0 || size_t(k->at) > n.children.size()) {
        RenderChildren(n.children, target, rects, rc);
        return;
    }
    KeptOrRender(*k, target, rects, rc, nullptr, [&](const RectList& fresh) {
        for (size_t i = 0; i < size_t(k->at) && !rc.Stopped(); ++i)
            Render(*n.children[i], target, fresh, rc, nullptr);
    });
    RenderChildren(n.children, target, rects, rc, size_t(k->at));
}

// The children's composite of a cached group over t (whole tiles) into
// work: the cached tiles are shared, the pending ones rendered and recorded
// for the cache. False when the group keeps no cache in this render.
bool RenderCachedChildren(NodeSG& n, PixelPlane& work, const RectList& t, RenderContext& rc)
{
    if (!n.cacheGroup || !rc.groupLog || !n.levels || int(n.levels->levels.size()) <= rc.level)
        return false;
    NodeLevels::Level& cache = n.levels->levels[size_t(rc.level)];
    if (!cache.groupBuilt || cache.group.Size() != work.Size())
        return false;
    RectList need(t);
    need.IntersectList(cache.groupPending);
    RectList reuse(t);
    reuse.Subtract(need);
    work.CopyRegionAt(reuse, cache.group, rc.planeMask, QPoint(0, 0));
    if (need.IsEmpty())
        return true;
    work.FillRegion(need, nullptr, work.GetPixelFormat(rc.planeMask));
    RenderList(n, work, need, rc);
    if (rc.childArea)
        rc.childArea->fetch_add(need.Area());
    if (rc.Stopped())
        return true;
    if (rc.direct && rc.runTiles) {
        const auto at = std::find_if(rc.direct->begin(), rc.direct->end(),
                                     [&](const RenderContext::DirectCache& d) { return d.cache == &cache; });
        RectList outside(need);
        if (at != rc.direct->end())
            outside.Subtract(*rc.runTiles);
        if (at != rc.direct->end() && outside.IsEmpty()) {
            for (int id = 0; id < PixelPlane::kSlots; ++id) {
                DataChannel* to = at->channels[id];
                const DataChannel* from = to ? work.GetChannel(id) : nullptr;
                if (!from)
                    continue;
                for (const Rect& x : need)
                    DataStorage::copyRect(*to, *from, x, {x.x1, x.y1});
            }
            rc.groupLog->push_back({&cache, std::move(need), -1});
            return true;
        }
    }
    // Masks, Dissolve and Blend-If change work next: the children's
    // composite waits in a slot of its own.
    const int slot = n.index + rc.stashBase;
    rc.Slot(slot, rc.planeMask).CopyRegionAt(need, work, rc.planeMask, QPoint(0, 0));
    rc.groupLog->push_back({&cache, std::move(need), slot});
    return true;
}

void RenderGroup(NodeSG& n, PixelPlane& target, const RectList& rects, RenderContext& rc, const LayerCombiner& combiner,
                 bool withEffects)
{
    if (n.children.empty())
        return;
    const bool pass = combiner.Mode() == kModePassThrough;
    const float o = combiner.FillOpacity() * combiner.Opacity();
    if (!pass) {
        if (!rects.Intersects(n.extent))
            return;
        RectList r = Clipped(rects, n.extent);
        if (r.IsEmpty())
            return;
        const bool fx = withEffects && SummarizeEffects(n, nullptr);
        const RectList all = fx ? WithEffectSources(n, rects, target.Bounds(), rc.zoom) : rects;
        const RectList t = fx ? Clipped(all, target.Bounds()) : TilesOf(rects, n.extent, target.Bounds());
        // Laid with its own settings, the group draws in the band's plane
        // of its depth (its children's composite, when it keeps one, is
        // in its cache and stash); a clipping base keeps its own.
        PixelPlane& work = withEffects ? rc.Nested() : rc.Work(n);
        const BlankWhenDone blank{withEffects ? &work : nullptr, t, rc.planeMask};
        if (fx || !RenderCachedChildren(n, work, t, rc)) {
            work.FillRegion(t, nullptr, work.GetPixelFormat(rc.planeMask));
            RenderList(n, work, t, rc);
            if (rc.childArea)
                rc.childArea->fetch_add(t.Area());
        }
        if (rc.Stopped())
            return;
        ApplyMask(n, work, fx ? t : r);
        LayNode(n, fx ? &n : nullptr, work, target, r, combiner, rc, true);
        return;
    }
    if (n.useMask || n.useVMask) {
        // The group starts from the composite beneath it; the result is
        // faded in through the mask.
        RectList r = Clipped(rects, n.extent);
        if (r.IsEmpty())
            return;
        const RectList t = TilesOf(rects, n.extent, target.Bounds());
        PixelPlane& work = rc.Work(n);
        // Blank again once faded in: a slot's plane would otherwise keep
        // the tiles of every run it drew, a copy of the canvas in the end.
        const BlankWhenDone blank{&work, t, rc.planeMask};
        work.CopyRegionAt(t, target, rc.planeMask, QPoint(0, 0));
        RenderList(n, work, t, rc);
        if (rc.Stopped())
            return;
        RectList inMask = r;
        if (n.useMask)
            inMask = Clipped(inMask, Rect(n.mx, n.my, n.mx + n.mask.width(), n.my + n.mask.height()));
        if (n.useVMask)
            inMask = Clipped(inMask, Rect(0, 0, n.vmask.width(), n.vmask.height()));
        if (inMask.IsEmpty())
            return;
        // The weight on the document's tile grid over the part faded only
        // (its origin a multiple of 64): the mask, times the vector mask.
        const DataChannel& first = n.useMask ? n.mask : n.vmask;
        Rect box = AlignOut(inMask.BoundingRect());
        box.Intersect(target.Bounds());
        const QPoint origin(box.x1, box.y1);
        RectList local = inMask;
        local.Translate(-box.x1, -box.y1);
        DataChannel weight(QSize(box.Width(), box.Height()), first.type());
        {
            PixelPlane tmp(weight, 13);
            tmp.CopyChannelRegionFrom(local, first, 13, (n.useMask ? QPoint(n.mx, n.my) : QPoint(0, 0)) - origin);
            if (n.useMask && n.useVMask)
                MultiplyAlpha(tmp, local, n.vmask, -box.x1, -box.y1);
            weight = *tmp.GetChannel(kChannelAlpha);
        }
        CrossFade(target, target, work, &weight, origin, o, inMask, n.blendChannels & rc.planeMask, rc.stop);
        return;
    }
    // The backdrop over the group's part of rects, in the group's own work
    // plane (a pass-through group without masks has no other use for it).
    // A small part is copied; a large one shares the target's tiles (a
    // copy of the plane costs a reference per canvas tile).
    // The copy is blanked again when the group is done, as above.
    const RectList r = Clipped(rects, n.extent);
    const int64_t canvas = int64_t(target.Width()) * target.Height();
    const bool share = r.Area() * 16 >= canvas;
    PixelPlane whole;
    if (share)
        whole = target;
    else
        rc.Work(n).CopyRegionAt(r, target, rc.planeMask, QPoint(0, 0));
    const BlankWhenDone blank{share ? nullptr : &rc.Work(n), r, rc.planeMask};
    const PixelPlane& backdrop = share ? whole : rc.Work(n);
    RenderList(n, target, rects, rc);
    if (rc.Stopped())
        return;
    // Only where the children can have drawn: elsewhere target and backdrop
    // are equal and the fade's rounding must not touch them.
    if (o < 1.0f)
        CrossFade(target, target, backdrop, rc.opaque, 1.0f - o, r, rc.planeMask, rc.stop);
    const uint32_t keep = rc.planeMask & ~n.blendChannels;
    if (keep) {
        for (const Rect& x : r)
            target.CopyRect(backdrop, keep, x, QPoint(x.x1, x.y1));
    }
}

void RenderClipping(NodeSG& n, PixelPlane& target, const RectList& rects, RenderContext& rc)
{
    NodeSG& base = *n.base;
    if (!base.shown)
        return;
    RectList r = Clipped(rects, base.extent);
    if (r.IsEmpty())
        return;
    // The base's effects belong to the whole clipping group: they are drawn
    // from the base's coverage around the group's plane.
    const bool fx = SummarizeEffects(base, nullptr);
    const RectList all = fx ? WithEffectSources(base, rects, target.Bounds(), rc.zoom) : rects;
    const RectList t = fx ? Clipped(all, target.Bounds()) : TilesOf(rects, base.extent, target.Bounds());
    PixelPlane& work = rc.Work(n);
    work.FillRegion(t, nullptr, work.GetPixelFormat(rc.planeMask));
    // The base renders into the clipping plane at full opacity and Normal,
    // without its effects; its own settings then blend the whole group.
    LayerCombiner normal;
    const RenderContext::KeptView* kept = rc.KeptFor(n);
    if (kept && kept->at > 0 && size_t(kept->at) <= n.children.size() + 1) {
        // The base and the clipped layers beneath the working one; the
        // base's alpha (what the group is cut back to) is kept with them.
        KeptOrRender(*kept, work, t, rc, &rc.Work(base), [&](const RectList& fresh) {
            Render(base, work, fresh, rc, &normal);
            for (size_t i = 0; i + 1 < size_t(kept->at) && !rc.Stopped(); ++i)
                Render(*n.children[i], work, fresh, rc, nullptr);
        });
        if (rc.Stopped())
            return;
        RenderChildren(n.children, work, t, rc, size_t(kept->at - 1));
    } else {
        Render(base, work, t, rc, &normal);
        if (rc.Stopped())
            return;
        RenderChildren(n.children, work, t, rc);
    }
    if (rc.Stopped())
        return;
    // Cut back to the base's coverage.
    DataChannel* k = work.GetChannelForWrite(kChannelAlpha);
    const DataChannel* kb = rc.Work(base).GetChannel(kChannelAlpha);
    if (k && kb) {
        if (fx) {
            // The effects read the coverage beyond the base's extent too,
            // where the clipped layers alone must not count.
            for (const Rect& x : t)
                DataStorage::fillRect(*k, x, nullptr);
            DataStorage::copyRegion(*k, *kb, TilesOf(t, base.extent, target.Bounds()), {0, 0});
        } else {
            DataStorage::copyRegion(*k, *kb, r, {0, 0});
        }
    }
    const LayerCombiner& bc = *base.combiner;
    // The base's blend settings; a pass-through base blends as Normal.
    // Nodes are shared by the render bands: nothing of them is written here.
    LayNode(base, fx ? &base : nullptr, work, target, r, bc, rc, false);
}

// The adjustment applied to the composite beneath, then mixed in at the
// layer's opacity (and masks) by its mode. Colours only for most
// adjustments: the target's alpha stays as it was (the backdrop counts as
// opaque for the mix). An adjustment that produces alpha
// (Adjustment::ProducesAlpha) blends like a raster layer whose pixels are
// its result: the alpha it wrote, times masks, Dissolve and Blend-If, is the
// source alpha, the target's own alpha the backdrop's, and the target's
// alpha is blended too.
void RenderAdjust(NodeSG& n, PixelPlane& target, const RectList& rects, RenderContext& rc,
                  const LayerCombiner& combiner)
{
    if (!n.adjustment || rects.IsEmpty())
        return;
    PixelPlane& work = rc.Work(n);
    work.CopyRegionAt(rects, target, rc.planeMask, QPoint(0, 0));
    // The adjustment (and the conversions into its processing format) see
    // the composite's profile.
    if (work.Profile().get() != rc.profile.get())
        work.SetProfile(rc.profile);
    const uint32_t colour = rc.planeMask & kColorChannelsMask;
    const bool ownAlpha =
        n.adjustment->ProducesAlpha() && (rc.planeMask & kAlphaMask) && work.HasChannel(kChannelAlpha);
    BlendPool& aux = rc.AuxPool(n);
    const LevelPlaneCache* levels = n.workLevels.get();
    if (levels && rc.level < levels->LevelCount() && levels->GetLevel(rc.level).plane.Size() == work.Size()) {
        // Another processing format: the composite beneath converted into
        // the working plane, adjusted there in place and converted back.
        // Channels the working format lacks keep the composite's values.
        PixelPlane& w = rc.Working(n, levels->GetLevel(rc.level).plane);
        w.CopyRegionConverted(work, rects, QPoint(0, 0));
        n.adjustment->Process(w, w, DataStorage::UpdateRegion(w.GetChannelMask() & kAllChannelsMask, rects), rc.level,
                              nullptr, aux);
        if (rc.Stopped())
            return;
        work.CopyRegionConverted(w, rects, QPoint(0, 0));
    } else {
        // The alpha beneath is the input of an adjustment that produces
        // alpha, and its result.
        n.adjustment->Process(work, work, DataStorage::UpdateRegion(colour | (ownAlpha ? kAlphaMask : 0u), rects),
                              rc.level, nullptr, aux);
    }
    if (rc.Stopped())
        return;
    // Of the planes' type: a blend refuses a backdrop alpha of another type
    // than the backdrop's colours, which left adjustments on 16-bit and
    // float documents without effect.
    DataChannel* full = rc.opaqueTyped ? rc.opaqueTyped : rc.opaque;
    const DataChannel* srcAlpha = ownAlpha ? work.GetChannel(kChannelAlpha) : full;
    const DataChannel* backdropAlpha = ownAlpha ? target.GetChannel(kChannelAlpha) : full;
    const bool dissolve = combiner.Mode() == kModeDissolve;
    if (n.useMask || n.useVMask || dissolve || n.hasBlendIf) {
        // The adjusted colours' coverage (the adjustment's own alpha, or
        // full): masks, Dissolve's kept pixels and Blend-If against the
        // composite beneath.
        DataChannel* a = work.GetChannelForWrite(kChannelAlpha);
        if (!ownAlpha) {
            for (const Rect& x : rects)
                DataStorage::fillRectMax(*a, x);
        }
        ApplyMask(n, work, rects);
        if (dissolve)
            Dissolve(work, rects, combiner.Opacity());
        BlendIfStep(n, work, target, rects);
        srcAlpha = work.GetChannel(kChannelAlpha);
    }
    BlendFunction fn = combiner.Function();
    if (!fn)
        fn = &BlendFn_Normal;
    uint32_t m = n.blendChannels & (ownAlpha ? rc.planeMask : colour);
    // Dissolve took the opacity already.
    const float o = dissolve ? combiner.FillOpacity() : combiner.FillOpacity() * combiner.Opacity();
    if (!m || !(o > 0.0f))
        return;
    const BlendPoint zero(0, 0);
    fn(target, rects, &m, target, backdropAlpha, work, srcAlpha, &zero, &zero, o, rc.pool);
}

} // namespace

void Render(NodeSG& n, PixelPlane& target, const RectList& rects, RenderContext& rc,
            const LayerCombiner* overrideCombiner)
{
    if (rc.Stopped())
        return;
    const bool last = rc.stopAt && n.id == rc.stopAt && n.kind != NodeKind::Clipping;
    if (last && rc.stopBefore) {
        rc.halted = true;
        return;
    }
    if (!n.shown) {
        rc.halted = last;
        return;
    }
    if (rc.nodeArea && n.kind != NodeKind::Clipping)
        (*rc.nodeArea)[size_t(n.index)] += rects.Area();
    // A clipping node has no combiner of its own: its base's draws it.
    const LayerCombiner* combiner = overrideCombiner ? overrideCombiner : n.combiner.get();
    // The nodes this one renders are one depth further (RenderContext::Nested).
    ++rc.depth;
    switch (n.kind) {
    case NodeKind::Raster: RenderRaster(n, target, rects, rc, *combiner, overrideCombiner == nullptr); break;
    case NodeKind::Group: RenderGroup(n, target, rects, rc, *combiner, overrideCombiner == nullptr); break;
    case NodeKind::Clipping: RenderClipping(n, target, rects, rc); break;
    case NodeKind::Adjust: RenderAdjust(n, target, rects, rc, *combiner); break;
    }
    --rc.depth;
    if (last)
        rc.halted = true;
}

NodeSG* FindMutable(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t id)
{
    return const_cast<NodeSG*>(FindNode(list, id));
}

} // namespace Zorpa::Document::Detail
