// Scene graph: building the node tree. A snapshot of the document's layers
// becomes nodes (rasters, groups, clipping nodes, adjustments) with their
// blend settings, masks, effects and extents. See SceneGraph.h for the
// model.
#include "document/SceneGraphDetail.h"

#include "datastorage/UpdateRegion.h"
#include "document/Adjustment.h"
#include "document/DocumentPaths.h"
#include "document/LayerEffects.h"
#include "document/LayerGroup.h"

#include <cmath>

namespace Zorpa::Document::Detail {

// Rounds a rectangle outward to the 64-pixel grid. The mask clears the low six bits, which rounds
// down for negative coordinates too, so (10, -5, 70, 64) becomes (0, -64, 128, 64). An edge
// already on the grid stays put, and an empty input gives the default rectangle instead of being
// widened to a tile.
Rect AlignOut(const Rect& r)
{
    if (r.IsEmpty())
        return Rect();
    return Rect(r.x1 & ~63, r.y1 & ~63, (r.x2 + 63) & ~63, (r.y2 + 63) & ~63);
}

// Keeps the parts of rects that lie in the tiles the extent touches. Only the extent is aligned,
// not rects, and the canvas cut comes after aligning, so at the right and bottom the limit can be
// a canvas edge that is off the grid.
RectList TilesOf(const RectList& rects, const Rect& extent, const Rect& canvas)
{
    Rect a = AlignOut(extent);
    a.Intersect(canvas);
    RectList out(rects);
    if (a.IsEmpty())
        return RectList();
    out.Intersect(a);
    return out;
}

RectList Clipped(const RectList& rects, const Rect& r)
{
    RectList out(rects);
    if (r.IsEmpty())
        return RectList();
    out.Intersect(r);
    return out;
}

namespace {

void UniteRect(Rect& a, const Rect& b);

std::shared_ptr<NodeSG> MakeNode(const Layer& layer, const BuildContext& ctx);

// Copies everything a node needs from the layer except its extent, which the callers work out
// afterwards because it depends on pixels, children or the canvas. A layer other than a group that
// has no combiner keeps the node's default mode and opacities.
void FillSettings(NodeSG& n, const Layer& layer, const BuildContext& ctx)
{
    n.id = layer.Id();
    n.layerObject = &layer;
    n.shown = layer.IsVisible();
    n.clipped = (layer.State() & kStateClipped) != 0;
    // The node gets its own combiner, so MakeNode can later change a group's mode without touching
    // the layer's.
    n.combiner = LayerCombiner::ptr_t(new LayerCombiner);
    if (const LayerCombiner* c = layer.Combiner().get()) {
        n.mode = c->Mode();
        n.opacity = c->Opacity();
        n.fill = c->FillOpacity();
    } else if (layer.LayerType() == 0) {
        n.mode = kModePassThrough; // a group without blend settings passes through
    }
    n.combiner->SetMode(n.mode);
    n.combiner->SetOpacity(n.opacity);
    n.combiner->SetFillOpacity(n.fill);
    if (const LayerCombinerFilter* f = layer.BlendIf().get()) {
        if (!f->IsDefault()) {
            n.hasBlendIf = true;
            n.blendIfRanges.ThisLayer = f->ThisLayer;
            n.blendIfRanges.UnderlyingLayer = f->UnderlyingLayer;
        }
    }
    const uint32_t bc = layer.BlendChannels();
    // Zero blend channels means no restriction. Otherwise the set is narrowed to the document's
    // colours, and alpha is added in either case.
    n.blendChannels = (bc ? (bc & ctx.colourMask) : ctx.colourMask) | kAlphaMask;
    if (layer.Mask() && (bc == 0 || (bc & DataStorage::kLayerMaskBit))) {
        n.useMask = true;
        n.mask = *layer.Mask();
        // Floor rather than a plain cast, which would round toward zero: an offset of -0.5 gives
        // -1, not 0.
        n.mx = int(std::floor(layer.MaskOffset().x()));
        n.my = int(std::floor(layer.MaskOffset().y()));
    }
    if (layer.VectorMask() && layer.VectorMask()->Data() && (bc == 0 || (bc & (1u << DataStorage::kChannelVMask)))) {
        const DocPath::sDataHolder& d = *layer.VectorMask()->Data();
        if (d.mask.width() > 0 && d.mask.height() > 0) {
            n.useVMask = true;
            n.vmask = d.mask;
        } else if (d.paths) {
            // Not rasterised yet: a private copy draws it.
            DocPath::sDataHolder copy(d);
            BlendPool pool;
            copy.Rasterize(pool, nullptr);
            n.useVMask = true;
            n.vmask = copy.mask;
        }
    }
    n.effectsOff = (layer.State() & kStateEffectsHidden) != 0;
    for (const LayerEffect::ptr_t& e : layer.Effects()) {
        if (!e)
            continue;
        EffectSG x;
        x.effect = e;
        // The blend settings are copied, while x.effect still refers to the layer's own effect
        // object.
        if (LayerCombiner::ptr_t c = e->GetCombiner())
            x.combiner = LayerCombiner::ptr_t(new LayerCombiner(*c));
        if (LayerCombiner::ptr_t c = e->GetSecondCombiner())
            x.second = LayerCombiner::ptr_t(new LayerCombiner(*c));
        x.type = e->GetEffectType();
        // The value indexes n.effects below, so it has to stay within 0 to 2; a placement of 5
        // lands in list 2.
        x.placement = std::clamp(e->GetPlacement(), 0, 2);
        x.position = e->GetEdgePosition();
        x.knocks = e->KnocksOut();
        x.hidden = e->IsDisabled();
        n.effects[x.placement].push_back(x);
    }
    for (auto& list : n.effects)
        std::stable_sort(list.begin(), list.end(), [](const EffectSG& a, const EffectSG& b) {
            return EffectStackRank(a.type) < EffectStackRank(b.type);
        });
}

} // namespace

// Answers two questions. With a null s it returns true at the first active effect; with a summary
// it visits them all and sets flags. Flags are only set, never cleared, so the caller passes a
// fresh summary. With the effects switched off it returns false and leaves s untouched.
bool SummarizeEffects(const NodeSG& n, EffectSummary* s)
{
    if (n.effectsOff)
        return false;
    for (const auto& list : n.effects) {
        for (const EffectSG& e : list) {
            if (!e.Active())
                continue;
            if (!s)
                return true;
            if (!e.knocks)
                s->nonKnockout = true;
            if (e.placement == kEffectBelow)
                s->below = true;
            else if (e.placement == kEffectAbove)
                s->above = true;
            else
                s->both = true;
            // Position 1 counts on both sides of the edge, so it sets strokeOver and strokeUnder;
            // 0 sets only the first and 2 only the second.
            if (e.Stroke()) {
                if (e.position == 0 || e.position == 1)
                    s->strokeOver = true;
                if (e.position == 1 || e.position == 2)
                    s->strokeUnder = true;
            }
        }
    }
    return s && (s->below || s->above || s->both);
}

// Adds to rects the area that each active effect can change when they change. The result is cut to
// the canvas, except on the early return, which hands rects back as they came.
RectList SpreadByEffects(const NodeSG& n, const RectList& rects, const Rect& canvas, uint32_t mask)
{
    RectList out(rects);
    if (rects.IsEmpty() || !SummarizeEffects(n, nullptr))
        return out;
    for (const auto& list : n.effects) {
        for (const EffectSG& e : list) {
            if (!e.Active())
                continue;
            // Each effect starts from the original rects, not from the union so far, so the reach
            // of one effect does not widen that of the next.
            DataStorage::UpdateRegion reg(mask, rects);
            e.effect->CalcBounds(canvas, mask, reg);
            out.Unite(reg.AllRects());
        }
    }
    out.Intersect(canvas);
    return out;
}

// The opposite direction to SpreadByEffects: what the active effects must read to draw rects. The
// rects themselves are not added, so without active effects the result is empty.
RectList EffectSources(const NodeSG& n, const RectList& rects, double zoom)
{
    RectList out;
    for (const auto& list : n.effects) {
        for (const EffectSG& e : list) {
            if (!e.Active())
                continue;
            for (const Rect& r : rects)
                out.Add(e.effect->GetSourceRect(r, zoom));
        }
    }
    return out;
}

namespace {

// The node's extent grows by its effects' reach. fxExtent is that extent
// with the effects on, also while the layer switches them off.
void AddEffectReach(NodeSG& n, const BuildContext& ctx)
{
    n.ownExtent = n.extent;
    n.fxExtent = n.extent;
    const bool off = n.effectsOff;
    // SummarizeEffects reports nothing while effectsOff is set, so the flag is cleared for the
    // measurement and put back before extent is chosen.
    n.effectsOff = false;
    if (!n.extent.IsEmpty() && SummarizeEffects(n, nullptr)) {
        const Rect canvas(0, 0, ctx.size.width(), ctx.size.height());
        const RectList spread = SpreadByEffects(n, RectList(n.extent), canvas, ctx.colourMask | kAlphaMask);
        UniteRect(n.fxExtent, spread.BoundingRect());
        n.fxExtent.Intersect(canvas);
    }
    n.effectsOff = off;
    if (!off)
        n.extent = n.fxExtent;
}

std::shared_ptr<NodeSG> MakeRaster(const Layer& layer, const BuildContext& ctx)
{
    auto n = std::make_shared<NodeSG>();
    n->kind = NodeKind::Raster;
    FillSettings(*n, layer, ctx);
    n->pixels = layer.PixelData();
    n->px = int(std::floor(layer.Position().x()));
    n->py = int(std::floor(layer.Position().y()));
    // With the canvas cut below, a 100 x 50 layer at (-10.5, 3) on a large canvas starts at x =
    // -11 and gets the extent (0, 3, 89, 53).
    Rect e(n->px, n->py, n->px + n->pixels.Width(), n->py + n->pixels.Height());
    e.Intersect(Rect(0, 0, ctx.size.width(), ctx.size.height()));
    n->extent = e.IsEmpty() ? Rect() : e;
    AddEffectReach(*n, ctx);
    return n;
}

void UniteRect(Rect& a, const Rect& b)
{
    // Empty rectangles are left out on either side; otherwise a default one would stretch the
    // union to its own corner.
    if (b.IsEmpty())
        return;
    if (a.IsEmpty()) {
        a = b;
        return;
    }
    a = Rect(std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2));
}

} // namespace

// Turns a layer list into nodes and folds clipped layers into the entry before them: A, clipped B,
// clipped C give one Clipping node with base A and children B and C. A clipped layer with no entry
// before it stays an ordinary node. The extent parameter is added to, not reset, so callers start
// with an empty one.
std::vector<std::shared_ptr<NodeSG>> MakeList(const std::vector<Layer::ptr_t>& layers, const BuildContext& ctx,
                                              Rect& extent)
{
    std::vector<std::shared_ptr<NodeSG>> out;
    for (const Layer::ptr_t& l : layers) {
        if (!l)
            continue;
        std::shared_ptr<NodeSG> n = MakeNode(*l, ctx);
        if (!n)
            continue;
        // Done before the clipping branch, so a clipped layer's extent counts in the list's total
        // although the Clipping node keeps only its base's.
        UniteRect(extent, n->extent);
        if (n->clipped && !out.empty()) {
            std::shared_ptr<NodeSG>& last = out.back();
            // Only the first clipped layer wraps the base; later ones find the Clipping node
            // already in place and join its children.
            if (last->kind != NodeKind::Clipping) {
                auto clip = std::make_shared<NodeSG>();
                clip->kind = NodeKind::Clipping;
                clip->id = last->id;
                clip->shown = last->shown;
                clip->base = last;
                clip->extent = last->extent;
                last = clip;
            }
            last->children.push_back(n);
            continue;
        }
        out.push_back(n);
    }
    return out;
}

namespace {

// Makes the node for one layer, recursing through MakeList for groups. A null result means the
// layer takes no place in the list, and MakeList skips it.
std::shared_ptr<NodeSG> MakeNode(const Layer& layer, const BuildContext& ctx)
{
    switch (layer.LayerType()) {
    case 0: {
        const auto& group = static_cast<const LayerGroup&>(layer);
        auto n = std::make_shared<NodeSG>();
        n->kind = NodeKind::Group;
        FillSettings(*n, layer, ctx);
        Rect e;
        n->children = MakeList(group.Children(), ctx, e);
        n->extent = e;
        // A pass-through group with active effects composites as an isolated
        // Normal group that draws them; without any it passes through.
        if (n->mode == kModePassThrough && SummarizeEffects(*n, nullptr)) {
            n->mode = kModeNormal;
            n->combiner->SetMode(kModeNormal);
        }
        // Must follow the children and the mode change: the reach is measured from the extent the
        // children give.
        AddEffectReach(*n, ctx);
        return n;
    }
    case 1:
    case 8:
    // Text, shapes and text on a path composite their rendered planes, which
    // their holders keep up to date, like raster pixels.
    case 3:
    case 5:
    case 7: return MakeRaster(layer, ctx);
    case 4: {
        // An adjustment acts on everything beneath it, so its extent is the
        // canvas. One whose model it does not serve makes no node.
        const auto& adj = static_cast<const AdjustLayer&>(layer);
        if (!adj.GetAdjustment() || !adj.GetAdjustment()->IsSupportedFormat(ExactColourModel(ctx.colourMask)))
            return nullptr;
        auto n = std::make_shared<NodeSG>();
        n->kind = NodeKind::Adjust;
        FillSettings(*n, layer, ctx);
        n->adjustment = adj.GetAdjustment();
        n->extent = Rect(0, 0, ctx.size.width(), ctx.size.height());
        return n;
    }
    default:
        // Kinds without pixels of their own composite nothing.
        return nullptr;
    }
}

} // namespace

} // namespace Zorpa::Document::Detail
