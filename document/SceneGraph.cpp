// Scene graph: node snapshots, change marking and the compositing of dirty
// rectangles. See SceneGraph.h for the model.
#include "document/SceneGraph.h"
#include "document/SceneGraphLevels.h"
#include "document/SceneGraphNodes.h"

#include "datastorage/DataChannel.h"
#include "datastorage/LevelReduction.h"
#include "datastorage/PointTransform.h"
#include "datastorage/TileDiff.h"
#include "datastorage/UpdateRegion.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Processing.h"
#include "document/BlendFunctions.h"
#include "document/BlendIf.h"
#include "document/CompositeRuns.h"
#include "document/CrossFade.h"
#include "document/Adjustment.h"
#include "document/Layer.h"
#include "document/LayerEffects.h"
#include "document/LayerGroup.h"
#include "document/DocumentPaths.h"

#include "core/JobsPool.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Zorpa::Document::Detail {

using DataStorage::DataChannel;
using DataStorage::PixelPlane;
using DataStorage::RectList;
using Rect = RectList::Rect;
using DataStorage::kAllChannelsMask;
using DataStorage::kAlphaMask;
using DataStorage::kChannelAlpha;
using DataStorage::kChannelExtra;
using DataStorage::kColorChannelsMask;
using DataStorage::kColorsCMYK;
using DataStorage::kColorsGray;
using DataStorage::kColorsLab;
using DataStorage::kColorsRGB;
using DataStorage::kMaskIndexed;
using DataStorage::PixelFormat;

namespace {

Rect AlignOut(const Rect& r)
{
    if (r.IsEmpty())
        return Rect();
    return Rect(r.x1 & ~63, r.y1 & ~63, (r.x2 + 63) & ~63, (r.y2 + 63) & ~63);
}

// The whole tiles of rects that meet an extent, clipped to the canvas. Work
// planes are reset over these so that every tile a pixel operation sees is
// in the same state in an incremental and a full composite (the operations
// settle uniform tiles by shortcuts whose rounding differs from the per-pixel
// path).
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

void UniteRect(Rect& a, const Rect& b);

struct BuildContext
{
    QSize size;
    uint32_t colourMask = 0;
    int type = -1;
    PixelFormat format;
};

std::shared_ptr<NodeSG> MakeNode(const Layer& layer, const BuildContext& ctx);

void FillSettings(NodeSG& n, const Layer& layer, const BuildContext& ctx)
{
    n.id = layer.Id();
    n.layerObject = &layer;
    n.shown = layer.IsVisible();
    n.clipped = (layer.State() & kStateClipped) != 0;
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
    n.blendChannels = (bc ? (bc & ctx.colourMask) : ctx.colourMask) | kAlphaMask;
    if (layer.Mask() && (bc == 0 || (bc & DataStorage::kLayerMaskBit))) {
        n.useMask = true;
        n.mask = *layer.Mask();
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
        if (LayerCombiner::ptr_t c = e->GetCombiner())
            x.combiner = LayerCombiner::ptr_t(new LayerCombiner(*c));
        if (LayerCombiner::ptr_t c = e->GetSecondCombiner())
            x.second = LayerCombiner::ptr_t(new LayerCombiner(*c));
        x.type = e->GetEffectType();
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

// Without a summary: whether the node has an active effect at all. With
// one: fills it and answers whether any placement list has an active one.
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

// What the active effects reach from rects (document coordinates), with
// rects themselves, within the canvas.
RectList SpreadByEffects(const NodeSG& n, const RectList& rects, const Rect& canvas, uint32_t mask)
{
    RectList out(rects);
    if (rects.IsEmpty() || !SummarizeEffects(n, nullptr))
        return out;
    for (const auto& list : n.effects) {
        for (const EffectSG& e : list) {
            if (!e.Active())
                continue;
            DataStorage::UpdateRegion reg(mask, rects);
            e.effect->CalcBounds(canvas, mask, reg);
            out.Unite(reg.AllRects());
        }
    }
    out.Intersect(canvas);
    return out;
}

// The layer area the active effects read to draw rects (at the zoom).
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

// The node's extent grows by its effects' reach. fxExtent is that extent
// with the effects on, also while the layer switches them off.
void AddEffectReach(NodeSG& n, const BuildContext& ctx)
{
    n.ownExtent = n.extent;
    n.fxExtent = n.extent;
    const bool off = n.effectsOff;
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
    Rect e(n->px, n->py, n->px + n->pixels.Width(), n->py + n->pixels.Height());
    e.Intersect(Rect(0, 0, ctx.size.width(), ctx.size.height()));
    n->extent = e.IsEmpty() ? Rect() : e;
    AddEffectReach(*n, ctx);
    return n;
}

void UniteRect(Rect& a, const Rect& b)
{
    if (b.IsEmpty())
        return;
    if (a.IsEmpty()) {
        a = b;
        return;
    }
    a = Rect(std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2));
}

// Children bottom first; a clipped layer joins the clipping node of the
// nearest unclipped layer below it. Clipped layers with nothing below them
// composite as plain layers.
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
        UniteRect(extent, n->extent);
        if (n->clipped && !out.empty()) {
            std::shared_ptr<NodeSG>& last = out.back();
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

// ---- change marking ---------------------------------------------------------

struct FlatEntry
{
    const NodeSG* node;
    uint32_t parent;
    int clipped;       // 0 plain, 1 clipped to the layer below, 2 base of a clipping group
    uint32_t base = 0; // clipped layers: the id of the base they are clipped to
    int top = 0;       // index of the top-level node it belongs to
};

// top < 0: list is the top level, each node its own top-level index.
void Flatten(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t parent, std::vector<FlatEntry>& out,
             int top = -1)
{
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& n = list[i];
        const int t = top < 0 ? int(i) : top;
        if (n->kind == NodeKind::Clipping) {
            out.push_back({n->base.get(), parent, 2, 0, t});
            if (n->base->kind == NodeKind::Group)
                Flatten(n->base->children, n->base->id, out, t);
            for (const auto& c : n->children) {
                out.push_back({c.get(), parent, 1, n->base->id, t});
                if (c->kind == NodeKind::Group)
                    Flatten(c->children, c->id, out, t);
            }
            continue;
        }
        out.push_back({n.get(), parent, n->clipped ? 1 : 0, 0, t});
        if (n->kind == NodeKind::Group)
            Flatten(n->children, n->id, out, t);
    }
}

// The top-level index of the first node with the id, -1 for none.
int TopIndexOf(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t id)
{
    std::vector<FlatEntry> flat;
    Flatten(list, 0, flat);
    for (const FlatEntry& e : flat) {
        if (e.node->id == id)
            return e.top;
    }
    return -1;
}

// The Flatten index of the first node with the id, SIZE_MAX for none.
size_t FlatIndexOf(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t id)
{
    std::vector<FlatEntry> flat;
    Flatten(list, 0, flat);
    for (size_t i = 0; i < flat.size(); ++i) {
        if (flat[i].node->id == id)
            return i;
    }
    return SIZE_MAX;
}

bool Holds(const NodeSG& n, uint32_t id)
{
    if (n.kind != NodeKind::Clipping && n.id == id)
        return true;
    if (n.base && Holds(*n.base, id))
        return true;
    for (const auto& c : n.children)
        if (Holds(*c, id))
            return true;
    return false;
}

// One list on the way from the top level to a layer: its owner, what kind
// of list it is (1 an isolated group's children, 2 a pass-through group's,
// 3 a clipping node's base and clipped layers), how many of its entries lie
// beneath the one on the way, that entry, and the Flatten range of the
// nodes whose composite the entries beneath make (for a pass-through group
// from the start of the list that holds it, since its children composite
// over what lies beneath it there).
struct ListStep
{
    const NodeSG* owner;
    int kind;
    int at;
    const NodeSG* child;
    size_t lo, hi;
};

// The lists on the way to layer id inside top-level node `top`, outermost
// first; lists with nothing beneath the way are left out.
std::vector<ListStep> WayTo(const std::vector<std::shared_ptr<NodeSG>>& list, size_t top, uint32_t id)
{
    std::vector<FlatEntry> flat;
    Flatten(list, 0, flat);
    std::unordered_map<const NodeSG*, size_t> where;
    for (size_t i = 0; i < flat.size(); ++i)
        where.emplace(flat[i].node, i);
    // A clipping node has no entry of its own: its base comes first.
    auto start = [&](const NodeSG& n) { return where[n.kind == NodeKind::Clipping ? n.base.get() : &n]; };
    std::vector<ListStep> steps;
    size_t context = 0; // where the list holding the current node starts
    const NodeSG* n = list[top].get();
    while (n && !(n->kind != NodeKind::Clipping && n->id == id)) {
        const NodeSG* next = nullptr;
        if (n->kind == NodeKind::Clipping) {
            if (Holds(*n->base, id)) {
                // The base renders isolated, at Normal.
                next = n->base.get();
                context = where[next];
                if (next->kind == NodeKind::Group && Holds(*next, id)) {
                    const NodeSG* g = next;
                    for (size_t i = 0; i < g->children.size(); ++i) {
                        if (!Holds(*g->children[i], id))
                            continue;
                        if (i > 0)
                            steps.push_back({g, 1, int(i), g->children[i].get(), where[g] + 1, start(*g->children[i])});
                        context = where[g] + 1;
                        next = g->children[i].get();
                        break;
                    }
                    if (next == g)
                        return steps;
                } else {
                    return steps;
                }
            } else {
                for (size_t i = 0; i < n->children.size(); ++i) {
                    if (!Holds(*n->children[i], id))
                        continue;
                    const size_t lo = where[n->base.get()];
                    steps.push_back({n, 3, int(i) + 1, n->children[i].get(), lo, start(*n->children[i])});
                    context = lo;
                    next = n->children[i].get();
                    break;
                }
            }
        } else if (n->kind == NodeKind::Group) {
            const bool pass = n->combiner && n->combiner->Mode() == kModePassThrough;
            for (size_t i = 0; i < n->children.size(); ++i) {
                if (!Holds(*n->children[i], id))
                    continue;
                const size_t lo = pass ? context : where[n] + 1;
                if (i > 0)
                    steps.push_back({n, pass ? 2 : 1, int(i), n->children[i].get(), lo, start(*n->children[i])});
                if (!pass)
                    context = lo;
                next = n->children[i].get();
                break;
            }
        }
        n = next;
    }
    return steps;
}

// The node index of a list's owner: the group, or the clipping node of a
// base (ownerKind 3); -1 when it is not there.
int OwnerIndexOf(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t owner, int ownerKind)
{
    for (const auto& n : list) {
        if (n->kind == NodeKind::Clipping) {
            if (ownerKind == 3 && n->id == owner)
                return n->index;
            const int b = OwnerIndexOf({n->base}, owner, ownerKind);
            if (b >= 0)
                return b;
        } else if (ownerKind != 3 && n->kind == NodeKind::Group && n->id == owner) {
            return n->index;
        }
        const int c = OwnerIndexOf(n->children, owner, ownerKind);
        if (c >= 0)
            return c;
    }
    return -1;
}

// What a rebuild changed, seen from the composite kept beneath top-level
// node `below` (the nodes 0 .. below - 1).
struct ChangeSummary
{
    int below = 0;
    int lowestTop = INT_MAX; // lowest top-level index (new list) with a change
    bool belowMoved = false; // nodes beneath were added, removed or moved
    RectList belowDirty;     // where the composite of the nodes beneath changed
    // In the new list's Flatten order: the entries [movedFrom, movedTo)
    // moved, appeared or took the place of entries that left (moved set),
    // and the dirty rectangles of each changed entry.
    bool moved = false;
    size_t movedFrom = 0, movedTo = 0;
    std::vector<std::pair<size_t, RectList>> entries;
    void Note(int top, const RectList& dirty, size_t flat = SIZE_MAX)
    {
        if (dirty.IsEmpty())
            return;
        lowestTop = std::min(lowestTop, top);
        if (top < below)
            belowDirty.Unite(dirty);
        if (flat != SIZE_MAX)
            entries.emplace_back(flat, dirty);
    }
};

bool SameCombiner(const LayerCombiner::ptr_t& a, const LayerCombiner::ptr_t& b)
{
    return (!a && !b) || (a && b && a->IsEqual(*b));
}

bool SameEffects(const NodeSG& a, const NodeSG& b)
{
    if (a.effectsOff != b.effectsOff)
        return false;
    for (int k = 0; k < 3; ++k) {
        if (a.effects[k].size() != b.effects[k].size())
            return false;
        for (size_t i = 0; i < a.effects[k].size(); ++i) {
            const EffectSG& x = a.effects[k][i];
            const EffectSG& y = b.effects[k][i];
            if (x.hidden != y.hidden || x.type != y.type || !SameCombiner(x.combiner, y.combiner) ||
                !SameCombiner(x.second, y.second))
                return false;
            if (x.effect.get() != y.effect.get() && !x.effect->IsEqual(*y.effect))
                return false;
        }
    }
    return true;
}

bool SameSettings(const NodeSG& a, const NodeSG& b)
{
    return a.kind == b.kind && a.shown == b.shown && a.mode == b.mode && a.opacity == b.opacity && a.fill == b.fill &&
           a.hasBlendIf == b.hasBlendIf && (!a.hasBlendIf || a.blendIfRanges.IsEqual(b.blendIfRanges)) &&
           a.blendChannels == b.blendChannels && a.useMask == b.useMask && a.mx == b.mx && a.my == b.my &&
           a.useVMask == b.useVMask && SameEffects(a, b);
}

bool SameChannelObjects(const DataChannel& a, const DataChannel& b, RectList& diff, int dx, int dy)
{
    RectList local;
    DataStorage::DifferingTileRects(a, b, local);
    local.Translate(dx, dy);
    diff.Unite(local);
    return local.IsEmpty();
}

// Dirty rectangles between an old and a new snapshot of the same layer.
void MarkNodeChange(const NodeSG& o, const NodeSG& n, RectList& dirty, const Rect& canvas, uint32_t planeMask)
{
    // A changed extent changes where a group's opacity and masks act (the
    // cross-fades round even where nothing was drawn): both extents redo.
    if (!SameSettings(o, n) || !(o.extent == n.extent)) {
        dirty.Add(o.extent);
        dirty.Add(n.extent);
        return;
    }
    // Changed tiles of pixels and masks; the effects carry them further.
    RectList local;
    if (o.useMask) {
        if (o.mask.size() != n.mask.size()) {
            dirty.Add(o.extent);
            dirty.Add(n.extent);
        } else {
            SameChannelObjects(o.mask, n.mask, local, o.mx, o.my);
        }
    }
    if (o.useVMask) {
        if (o.vmask.size() != n.vmask.size()) {
            dirty.Add(o.extent);
            dirty.Add(n.extent);
        } else {
            SameChannelObjects(o.vmask, n.vmask, local, 0, 0);
        }
    }
    if (o.kind == NodeKind::Adjust) {
        dirty.Unite(local);
        if (o.adjustment.get() != n.adjustment.get() &&
            (!o.adjustment || !n.adjustment || !o.adjustment->IsEqual(*n.adjustment))) {
            dirty.Add(o.extent);
            dirty.Add(n.extent);
        }
        return;
    }
    if (o.kind == NodeKind::Raster) {
        if (o.px != n.px || o.py != n.py || o.pixels.Size() != n.pixels.Size() ||
            o.pixels.GetChannelMask() != n.pixels.GetChannelMask()) {
            dirty.Add(o.extent);
            dirty.Add(n.extent);
            return;
        }
        const uint32_t mask = n.pixels.GetChannelMask();
        for (int id = 1; id <= 30; ++id) {
            if (!(mask & (1u << id)))
                continue;
            const DataChannel* a = o.pixels.GetChannel(id);
            const DataChannel* b = n.pixels.GetChannel(id);
            if (a && b && a != b)
                SameChannelObjects(*a, *b, local, n.px, n.py);
        }
    }
    dirty.Unite(SpreadByEffects(n, local, canvas, planeMask));
}

void MarkChanges(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                 const std::vector<std::shared_ptr<NodeSG>>& newList, RectList& dirty, const Rect& canvas,
                 uint32_t planeMask, ChangeSummary* summary = nullptr)
{
    std::vector<FlatEntry> a, b;
    Flatten(oldList, 0, a);
    Flatten(newList, 0, b);
    auto same = [](const FlatEntry& x, const FlatEntry& y) {
        return x.node->id == y.node->id && x.parent == y.parent && x.clipped == y.clipped && x.base == y.base &&
               x.node->kind == y.node->kind;
    };
    size_t head = 0;
    while (head < a.size() && head < b.size() && same(a[head], b[head]))
        ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && same(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
        ++tail;
    // Everything between the common head and tail moved, appeared or left.
    // The common head holds the same top-level nodes on both sides, so the
    // first differing entry has the same top-level index in both lists.
    RectList moved;
    int movedTop = INT_MAX;
    for (size_t i = head; i + tail < a.size(); ++i) {
        moved.Add(a[i].node->extent);
        movedTop = std::min(movedTop, a[i].top);
    }
    for (size_t i = head; i + tail < b.size(); ++i) {
        moved.Add(b[i].node->extent);
        movedTop = std::min(movedTop, b[i].top);
    }
    if (movedTop != INT_MAX) {
        if (summary) {
            summary->lowestTop = std::min(summary->lowestTop, movedTop);
            summary->belowMoved = summary->belowMoved || movedTop < summary->below;
            summary->moved = true;
            summary->movedFrom = head;
            summary->movedTo = b.size() - tail;
        }
        dirty.Unite(moved);
    }
    auto compare = [&](size_t i, size_t j) {
        RectList d;
        MarkNodeChange(*a[i].node, *b[j].node, d, canvas, planeMask);
        if (summary)
            summary->Note(b[j].top, d, j);
        dirty.Unite(d);
    };
    for (size_t i = 0; i < head; ++i)
        compare(i, i);
    for (size_t k = 0; k < tail; ++k)
        compare(a.size() - 1 - k, b.size() - 1 - k);
}

// A change inside a group with effects changes the group's shape: its
// effects carry the change further (innermost groups first).
void SpreadThroughGroups(const std::vector<std::shared_ptr<NodeSG>>& list, RectList& dirty, const Rect& canvas,
                         uint32_t planeMask)
{
    std::vector<FlatEntry> flat;
    Flatten(list, 0, flat);
    for (size_t i = flat.size(); i-- > 0;) {
        const NodeSG& g = *flat[i].node;
        if (g.kind != NodeKind::Group || g.ownExtent.IsEmpty() || !SummarizeEffects(g, nullptr))
            continue;
        RectList inside = Clipped(dirty, g.ownExtent);
        if (!inside.IsEmpty())
            dirty.Unite(SpreadByEffects(g, inside, canvas, planeMask));
    }
}

const NodeSG* FindNode(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t id)
{
    std::vector<FlatEntry> flat;
    Flatten(list, 0, flat);
    for (const FlatEntry& e : flat) {
        if (e.node->id == id)
            return e.node;
    }
    return nullptr;
}

// What changed among the descendants of a group between its old node `o`
// and its new node `n`: the tree comparison run on their children, the
// extents of the layers the change entries name, and the rectangles named
// for a layer, each widened by effects and through the groups inside.
RectList ChangesInsideGroup(const NodeSG& o, const NodeSG& n, const std::vector<uint32_t>& ids,
                            const std::vector<std::pair<uint32_t, RectList>>& idRects, const Rect& canvas,
                            uint32_t planeMask)
{
    RectList inside;
    MarkChanges(o.children, n.children, inside, canvas, planeMask);
    for (uint32_t id : ids) {
        if (const NodeSG* x = FindNode(o.children, id))
            inside.Add(x->extent);
        if (const NodeSG* y = FindNode(n.children, id))
            inside.Add(y->extent);
    }
    for (const auto& r : idRects)
        if (const NodeSG* y = FindNode(n.children, r.first))
            inside.Unite(SpreadByEffects(*y, r.second, canvas, planeMask));
    SpreadThroughGroups(n.children, inside, canvas, planeMask);
    return inside;
}

int NumberEffects(NodeSG& n, int next)
{
    for (auto& list : n.effects)
        for (EffectSG& e : list)
            e.slot = next++;
    return next;
}

int Number(const std::vector<std::shared_ptr<NodeSG>>& list, int next)
{
    for (const auto& n : list) {
        n->index = next++;
        next = NumberEffects(*n, next);
        if (n->base) {
            n->base->index = next++;
            next = NumberEffects(*n->base, next);
            next = Number(n->base->children, next);
        }
        next = Number(n->children, next);
    }
    return next;
}

// ---- group caches -------------------------------------------------------------

// Which groups keep their children's composite: those rendered isolated
// without effects drawn around them (a clipping base renders so whatever
// its own mode and effects), none when the graph keeps no group caches.
void FlagGroup(NodeSG& n, bool clippingBase, bool enabled)
{
    const int mode = n.combiner ? n.combiner->Mode() : n.mode;
    n.cacheGroup = enabled && n.kind == NodeKind::Group && !n.children.empty() &&
                   (clippingBase || (mode != kModePassThrough && !SummarizeEffects(n, nullptr)));
}

void FlagCacheableGroups(const std::vector<std::shared_ptr<NodeSG>>& list, bool enabled)
{
    for (const auto& n : list) {
        if (n->base) {
            FlagGroup(*n->base, true, enabled);
            FlagCacheableGroups(n->base->children, enabled);
        }
        FlagGroup(*n, false, enabled);
        FlagCacheableGroups(n->children, enabled);
    }
}

// New groups that took an old group's caches (TakeNodeLevels) mark there
// what changed among their descendants; a group that did not keep a cache
// before or does not now drops it.
void TakeGroupCaches(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                     const std::vector<std::shared_ptr<NodeSG>>& newList, const std::vector<uint32_t>& ids,
                     const std::vector<std::pair<uint32_t, RectList>>& idRects, const Rect& canvas, uint32_t planeMask)
{
    std::vector<FlatEntry> a, b;
    Flatten(oldList, 0, a);
    Flatten(newList, 0, b);
    std::vector<const NodeSG*> oldGroups;
    for (const FlatEntry& e : a)
        if (e.node->kind == NodeKind::Group)
            oldGroups.push_back(e.node);
    for (const FlatEntry& e : b) {
        NodeSG& n = const_cast<NodeSG&>(*e.node);
        if (n.kind != NodeKind::Group || !n.levels)
            continue;
        auto it = std::find_if(oldGroups.begin(), oldGroups.end(), [&](const NodeSG* o) { return o->id == n.id; });
        if (!n.cacheGroup || it == oldGroups.end() || !(*it)->cacheGroup) {
            n.levels->DropGroup();
            continue;
        }
        n.levels->MarkGroup(ChangesInsideGroup(**it, n, ids, idRects, canvas, planeMask));
    }
}

void PrepareGroupCaches(const std::vector<std::shared_ptr<NodeSG>>& list, int level, const QSize& size,
                        uint32_t planeMask, int type)
{
    for (const auto& n : list) {
        for (NodeSG* x : {n.get(), n->base.get()}) {
            if (!x || !x->cacheGroup)
                continue;
            if (!x->levels)
                x->levels = std::make_shared<NodeLevels>();
            x->levels->GroupLevel(level, size, planeMask, type);
        }
        if (n->base)
            PrepareGroupCaches(n->base->children, level, size, planeMask, type);
        PrepareGroupCaches(n->children, level, size, planeMask, type);
    }
}

// ---- effect caches ------------------------------------------------------------

uint32_t EffectPlaneMask(const EffectSG& e, uint32_t planeMask);

// Every effect of the nodes gets its cache level for a render at `level`
// (before the runs start: they only look levels up).
void PrepareEffectCaches(const std::vector<std::shared_ptr<NodeSG>>& list, int level, const QSize& size,
                         uint32_t planeMask, int type)
{
    for (const auto& n : list) {
        for (NodeSG* x : {n.get(), n->base.get()}) {
            if (!x)
                continue;
            for (auto& effects : x->effects) {
                for (EffectSG& e : effects) {
                    if (!e.effect)
                        continue;
                    if (!e.cache) {
                        e.cache = std::make_shared<EffectCache>();
                        e.cache->extent = x->fxExtent;
                    }
                    e.cache->Prepare(level, size, EffectPlaneMask(e, planeMask), type);
                }
            }
        }
        if (n->base)
            PrepareEffectCaches(n->base->children, level, size, planeMask, type);
        PrepareEffectCaches(n->children, level, size, planeMask, type);
    }
}

// ---- adjustment formats ------------------------------------------------------

// An all-opaque channel of the size and type, kept in the pool under
// "ConstTyped"; the 8-bit one itself for 8-bit planes.
DataChannel* OpaqueOfType(BlendPool& pool, const QSize& size, int type, DataChannel* opaque8)
{
    return type == -1 ? opaque8 : cSceneGraph::ConstChannel(pool, size, type, QStringLiteral("ConstTyped"));
}

// Whether the colour engine converts between the two colour channel sets
// (with the profiles) both ways. Without a converter the planes' copies
// move only the channels both sides have, which would leave the working
// plane's colours unset.
bool ConvertsBothWays(uint32_t a, int aType, const PixelPlane::ProfilePtr& aProfile, uint32_t b, int bType,
                      const PixelPlane::ProfilePtr& bProfile)
{
    const PixelFormat fa = PixelFormat::FromMask(a & kColorChannelsMask, aType);
    const PixelFormat fb = PixelFormat::FromMask(b & kColorChannelsMask, bType);
    return CMM::CreateCMMProcessing(fa, aProfile, fb, bProfile) && CMM::CreateCMMProcessing(fb, bProfile, fa, aProfile);
}

// Every adjustment node gets its scratch pools (one per render slot) and its
// processing format for a render of the canvas size (before the runs start:
// renders only read them). A format the adjustment keeps drops the working
// planes; another one keeps them while size, channels and type match (a new
// profile is only set on them) and makes them otherwise, counted in `made`.
// A request the compositor cannot serve (no colour channel, a sample type
// other than 8-bit, 16-bit or float, or another colour model the colour
// engine does not convert to and back) is processed in place.
void PrepareAdjustments(const std::vector<std::shared_ptr<NodeSG>>& list, const QSize& size, uint32_t planeMask,
                        int type, const PixelPlane::ProfilePtr& profile, int slotCount, std::atomic<int64_t>& made)
{
    for (const auto& n : list) {
        for (NodeSG* x : {n.get(), n->base.get()}) {
            if (!x || x->kind != NodeKind::Adjust || !x->adjustment)
                continue;
            if (!x->auxCache)
                x->auxCache = std::make_shared<NodeSG::AuxPools>();
            while (x->auxCache->pools.size() < size_t(slotCount))
                x->auxCache->pools.push_back(std::make_unique<BlendPool>());
            uint32_t f = planeMask;
            int t = type;
            PixelPlane::ProfilePtr p = profile;
            x->adjustment->AdjustProcessingFormat(f, t, p);
            f &= DataStorage::kPlaneChannelsMask & ~(1u << kChannelExtra);
            const bool usable = (f & kColorChannelsMask) && (t == -1 || t == -2 || t == -3) &&
                                (CMM::ModelFromChannelMask(f) == CMM::ModelFromChannelMask(planeMask) ||
                                 ConvertsBothWays(planeMask, type, profile, f, t, p));
            if (!usable || (f == planeMask && t == type && p.get() == profile.get())) {
                x->workLevels.reset();
                continue;
            }
            LevelPlaneCache* w = x->workLevels.get();
            if (w && !w->Differs(PixelFormat::FromMask(f, t), size)) {
                if (w->Profile().get() != p.get())
                    w->SetProfile(p);
                continue;
            }
            x->workLevels = std::make_shared<LevelPlaneCache>(f, t, size, p, LevelPlaneCache::kDefaultMinLevelSize);
            made.fetch_add(1);
        }
        if (n->base)
            PrepareAdjustments(n->base->children, size, planeMask, type, profile, slotCount, made);
        PrepareAdjustments(n->children, size, planeMask, type, profile, slotCount, made);
    }
}

// The new adjustment nodes take the working planes and scratch pools of the
// old node of the same layer.
void TakeAdjustWork(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                    const std::vector<std::shared_ptr<NodeSG>>& newList)
{
    std::vector<FlatEntry> a, b;
    Flatten(oldList, 0, a);
    Flatten(newList, 0, b);
    for (const FlatEntry& e : b) {
        NodeSG& n = const_cast<NodeSG&>(*e.node);
        if (n.kind != NodeKind::Adjust)
            continue;
        auto it = std::find_if(a.begin(), a.end(), [&](const FlatEntry& o) {
            return o.node->kind == NodeKind::Adjust && o.node->id == n.id;
        });
        if (it == a.end())
            continue;
        n.workLevels = it->node->workLevels;
        n.auxCache = it->node->auxCache;
    }
}

// Whether an effect's planes drawn for the old node hold for the new one
// once the layer's changes are marked: the same node in the same role and
// the same placement and shapes of what makes the layer's alpha. Blend-If
// counts, since a clipping base's alpha is taken after it. The extent with
// the effects on may differ (an effect switched off or on changes it): the
// tiles it changes are marked by TakeEffectCaches.
bool SameEffectShape(const FlatEntry& a, const FlatEntry& b)
{
    const NodeSG& o = *a.node;
    const NodeSG& n = *b.node;
    if (o.kind != n.kind || a.clipped != b.clipped || a.parent != b.parent || !(o.ownExtent == n.ownExtent))
        return false;
    if (o.hasBlendIf != n.hasBlendIf || (n.hasBlendIf && !o.blendIfRanges.IsEqual(n.blendIfRanges)))
        return false;
    if (o.useMask != n.useMask || (n.useMask && (o.mx != n.mx || o.my != n.my || o.mask.size() != n.mask.size())))
        return false;
    if (o.useVMask != n.useVMask || (n.useVMask && o.vmask.size() != n.vmask.size()))
        return false;
    return n.kind != NodeKind::Raster || (o.px == n.px && o.py == n.py && o.pixels.Size() == n.pixels.Size() &&
                                          o.pixels.GetChannelMask() == n.pixels.GetChannelMask());
}

// The same effect with the same settings; its disabled flag may differ (a
// hidden effect keeps what it drew for when it is shown again). Effects
// may count the flag in IsEqual: the other one is compared through a copy
// that takes this one's flag.
bool SameEffect(const EffectSG& x, const EffectSG& y)
{
    if (x.type != y.type || !x.effect || !y.effect)
        return false;
    if (x.effect.get() == y.effect.get())
        return true;
    if (x.effect->IsDisabled() == y.effect->IsDisabled())
        return x.effect->IsEqual(*y.effect);
    LayerEffect::ptr_t probe(static_cast<LayerEffect*>(y.effect->Clone()));
    probe->SetDisabled(x.effect->IsDisabled());
    return x.effect->IsEqual(*probe);
}

// The tiles where clipping to extent a differs from clipping to extent b:
// those touching one rectangle and not the other.
RectList ExtentChange(const Rect& a, const Rect& b)
{
    RectList out;
    if (a == b)
        return out;
    out.Add(a);
    out.Add(b);
    if (!a.IsEmpty() && !b.IsEmpty()) {
        Rect both = a;
        both.Intersect(b);
        if (!both.IsEmpty())
            out.SubtractRect(both);
    }
    return out;
}

// Where the layer's alpha (what its effects are drawn from) may have
// changed between two snapshots of one node: changed tiles of its pixels
// and masks, for a group what changed among its descendants, and what the
// change entries named.
RectList ShapeChanges(const NodeSG& o, const NodeSG& n, const std::vector<uint32_t>& ids,
                      const std::vector<std::pair<uint32_t, RectList>>& idRects, const Rect& canvas, uint32_t planeMask)
{
    RectList out;
    if (n.useMask)
        SameChannelObjects(o.mask, n.mask, out, n.mx, n.my);
    if (n.useVMask)
        SameChannelObjects(o.vmask, n.vmask, out, 0, 0);
    if (n.kind == NodeKind::Raster) {
        for (int id = 1; id <= 30; ++id) {
            const DataChannel* a = o.pixels.GetChannel(id);
            const DataChannel* b = n.pixels.GetChannel(id);
            if (a && b && a != b)
                SameChannelObjects(*a, *b, out, n.px, n.py);
        }
    }
    if (n.kind == NodeKind::Group)
        out.Unite(ChangesInsideGroup(o, n, ids, idRects, canvas, planeMask));
    if (std::find(ids.begin(), ids.end(), n.id) != ids.end())
        out.Add(n.extent);
    for (const auto& r : idRects)
        if (r.first == n.id)
            out.Unite(r.second);
    return out;
}

// The new nodes' effects take the caches of the old node's same effects
// (matched by equality within each placement list), marked where the
// layer's changes reach through each effect; the others start without.
void TakeEffectCaches(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                      const std::vector<std::shared_ptr<NodeSG>>& newList, const std::vector<uint32_t>& ids,
                      const std::vector<std::pair<uint32_t, RectList>>& idRects, const Rect& canvas, uint32_t planeMask)
{
    std::vector<FlatEntry> a, b;
    Flatten(oldList, 0, a);
    Flatten(newList, 0, b);
    auto hasCaches = [](const NodeSG& n) {
        for (const auto& list : n.effects)
            for (const EffectSG& e : list)
                if (e.cache)
                    return true;
        return false;
    };
    std::vector<const FlatEntry*> old;
    for (const FlatEntry& e : a)
        if (hasCaches(*e.node))
            old.push_back(&e);
    if (old.empty())
        return;
    for (const FlatEntry& e : b) {
        NodeSG& n = const_cast<NodeSG&>(*e.node);
        if (n.effects[0].empty() && n.effects[1].empty() && n.effects[2].empty())
            continue;
        auto it = std::find_if(old.begin(), old.end(), [&](const FlatEntry* x) { return x->node->id == n.id; });
        if (it == old.end())
            continue;
        NodeSG& o = const_cast<NodeSG&>(*(*it)->node);
        const bool same = SameEffectShape(**it, e);
        old.erase(it);
        if (!same)
            continue;
        const RectList changed = ShapeChanges(o, n, ids, idRects, canvas, planeMask);
        for (int k = 0; k < 3; ++k) {
            for (EffectSG& y : n.effects[k]) {
                for (EffectSG& x : o.effects[size_t(k)]) {
                    if (!x.cache || !SameEffect(x, y))
                        continue;
                    y.cache = std::move(x.cache);
                    if (!changed.IsEmpty()) {
                        DataStorage::UpdateRegion reach(planeMask, changed);
                        y.effect->CalcBounds(canvas, planeMask, reach);
                        y.cache->Mark(reach.AllRects());
                    }
                    // Tiles are drawn clipped to the extent: where it moved
                    // they are drawn again, once the effect draws at all.
                    if (!y.hidden && !(y.cache->extent == n.fxExtent)) {
                        y.cache->Mark(ExtentChange(y.cache->extent, n.fxExtent));
                        y.cache->extent = n.fxExtent;
                    }
                    break;
                }
            }
        }
    }
}

// ---- rendering --------------------------------------------------------------

// Copies the channels of mask over rects without sharing tiles: the
// composite's pixel operations write their target in place where they own
// its tiles and through a private copy where they share them, and some
// read what they just wrote, so a target must own its tiles as it does in
// a composite from scratch for the results to match it.
void CopyPrivate(PixelPlane& dst, const PixelPlane& src, const RectList& rects, uint32_t mask)
{
    for (int id = 1; id <= 17; ++id) {
        if (!(mask & (1u << id)) || !src.GetChannel(id) || !dst.GetChannel(id))
            continue;
        DataStorage::copyRegionPrivate(*dst.GetChannelForWrite(id), *src.GetChannel(id), rects);
    }
}

struct RenderContext
{
    BlendPool& pool;
    const std::atomic<int>* stop;
    uint32_t planeMask; // colour channels of the document with alpha
    int type;
    // The work planes of this render band, one per node (document size),
    // valid over the rectangles of the render in progress only.
    WorkSlots* work;
    PixelFormat format;
    QSize size;
    DataChannel* opaque; // 8-bit, every sample 255, the canvas size
    // Anchor renders end at a layer: before it (stopBefore) or after it.
    uint32_t stopAt = 0;
    bool stopBefore = false;
    bool halted = false;
    // Cache level rendered and its scale (1 / 2^level).
    int level = 0;
    double zoom = 1.0;
    // Group caches: where this run records the children's composites it
    // made (taken into the caches once every run is done), the work-plane
    // slots that hold them (index + stashBase), and the area rendered for
    // groups' children (tests).
    struct GroupRender
    {
        NodeLevels::Level* cache;
        RectList done;
        int slot;
    };
    std::vector<GroupRender>* groupLog = nullptr;
    int stashBase = 0;
    // Group caches that the runs write their records into themselves, with
    // the cache's channels by id (made private before the runs): a record
    // inside the tiles of the run in progress (runTiles, whole tiles) goes
    // straight in, since no other run writes those tiles, and is logged
    // with slot -1. Other records wait in the stash slot.
    struct DirectCache
    {
        const NodeLevels::Level* cache;
        DataChannel* channels[PixelPlane::kSlots];
    };
    const std::vector<DirectCache>* direct = nullptr;
    const RectList* runTiles = nullptr;
    // Effect caches: the tiles this run drew into an effect's work plane
    // (slot), taken into the cache level once every run is done. Without
    // a log the effects are drawn afresh and no cache is read.
    struct EffectRender
    {
        EffectCache::Level* cache;
        RectList done;
        int slot;
        uint32_t mask;
    };
    std::vector<EffectRender>* fxLog = nullptr;
    std::atomic<int64_t>* childArea = nullptr;
    // The render slot: which of an adjustment's own scratch pools is this
    // run's.
    int band = 0;
    // Every sample at the maximum of the planes' type, the canvas size (the
    // blends take a backdrop alpha of the backdrop's type); and the
    // composite's profile, the one the planes are in.
    DataChannel* opaqueTyped = nullptr;
    PixelPlane::ProfilePtr profile{};
    // Area each node rendered over in this run, by node index (tests).
    std::vector<int64_t>* nodeArea = nullptr;
    // Kept composites inside lists on the way to the working layer: the
    // list of node `owner` (a group, or a clipping node with its base
    // counted first) has its first `at` entries composited in `plane`
    // where `valid` says (a clipping node also keeps its base's alpha).
    // What a run renders of them elsewhere goes to its work-plane slots
    // `slot` (and `slot + 1` for the base's alpha) and is logged; it is
    // taken in once every run is done.
    struct KeptView
    {
        int owner = -1;
        int at = 0;
        const PixelPlane* plane = nullptr;
        const PixelPlane* baseAlpha = nullptr;
        const RectList* valid = nullptr;
        int slot = 0;
    };
    struct KeptSave
    {
        int scope;
        RectList done;
    };
    const std::vector<KeptView>* kept = nullptr;
    std::vector<KeptSave>* keptLog = nullptr;
    // Where the slots of the nodes drawn with effects start among the
    // work-plane slots (three from backdropBase + 3 x node index, kept blank
    // between renders); 0: none, a render with effects takes copies of the
    // target and the layer plane.
    int backdropBase = 0;
    const KeptView* KeptFor(const NodeSG& n) const
    {
        if (kept)
            for (const KeptView& k : *kept)
                if (k.owner == n.index)
                    return &k;
        return nullptr;
    }
    bool Stopped() const { return halted || (stop && stop->load(std::memory_order_relaxed) != 0); }
    PixelPlane& Work(const NodeSG& n) { return Slot(n.index, planeMask); }
    PixelPlane& Slot(int index, uint32_t mask) { return Fitted((*work)[size_t(index)], mask); }
    // Depth of the node being rendered (Render counts it) and the band's
    // plane of that depth (WorkSlots::nested): blank wherever no node of
    // that depth is being drawn.
    int depth = 0;
    PixelPlane& Nested()
    {
        if (work->nested.size() <= size_t(depth))
            work->nested.resize(size_t(depth) + 1);
        return Fitted(work->nested[size_t(depth)], planeMask);
    }
    PixelPlane& Fitted(PixelPlane& p, uint32_t mask)
    {
        if (p.Size() != size || p.GetChannelMask() != mask || p.GetCommonType() != type)
            p = PixelPlane(PixelFormat::FromMask(mask, type), size);
        return p;
    }
    // An adjustment's working plane in its processing format (slot index +
    // stashBase, which adjustment nodes leave free): while it matches the
    // node's plane of the level in size, channels and type it is kept (a
    // new profile is set on it), otherwise it starts as a copy of that
    // blank plane.
    PixelPlane& Working(const NodeSG& n, const PixelPlane& level)
    {
        PixelPlane& p = (*work)[size_t(n.index + stashBase)];
        if (p.Size() != level.Size() || p.GetChannelMask() != level.GetChannelMask() ||
            p.GetCommonType() != level.GetCommonType())
            p = level;
        else if (p.Profile().get() != level.Profile().get())
            p.SetProfile(level.Profile());
        return p;
    }
    BlendPool& AuxPool(const NodeSG& n)
    {
        if (n.auxCache && size_t(band) < n.auxCache->pools.size())
            return *n.auxCache->pools[size_t(band)];
        return pool;
    }
};

void Render(NodeSG& n, PixelPlane& target, const RectList& rects, RenderContext& rc,
            const LayerCombiner* overrideCombiner);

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

// src's tiles under tiles (whole tiles of planes of one size, clipped to
// them) shared into dst for the channels of mask. Unlike a copy, an edge
// tile stays as it was, uniform or not, so a pixel operation that reads it
// takes the path it takes on a freshly drawn plane.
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

// The channels of an effect's plane: the document's, and for a second
// part 17 + k per colour channel and 16 for its alpha.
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

// The group caches of list (and of its groups' lists) that the runs of a
// composite over rects at level may record into themselves: built for the
// level's size, with tiles pending inside rects. Their channels are made
// private here, before the runs write them side by side.
void DirectRecordCaches(const std::vector<std::shared_ptr<NodeSG>>& list, int level, const QSize& size,
                        const RectList& rects, uint32_t planeMask, std::vector<RenderContext::DirectCache>& out)
{
    for (const auto& n : list) {
        for (NodeSG* x : {n.get(), n->base.get()}) {
            if (!x || !x->cacheGroup || !x->levels || int(x->levels->levels.size()) <= level)
                continue;
            NodeLevels::Level& c = x->levels->levels[size_t(level)];
            if (!c.groupBuilt || c.group.Size() != size)
                continue;
            if (std::any_of(out.begin(), out.end(), [&](const RenderContext::DirectCache& d) { return d.cache == &c; }))
                continue;
            RectList meet(c.groupPending);
            meet.IntersectList(rects);
            if (meet.IsEmpty())
                continue;
            RenderContext::DirectCache d{&c, {}};
            for (int id = 0; id < PixelPlane::kSlots; ++id)
                if ((planeMask & (1u << id)) && c.group.HasChannel(id))
                    d.channels[id] = c.group.GetChannelForWrite(id);
            out.push_back(d);
        }
        if (n->base)
            DirectRecordCaches(n->base->children, level, size, rects, planeMask, out);
        DirectRecordCaches(n->children, level, size, rects, planeMask, out);
    }
}

// The groups' records of a composite's runs: their tiles go into the
// groups' caches (unless stopped), then the stashes they came from go back
// to blank over the same regions. One job per cache and channel, on the
// pool, cut into bands of tile rows: every tile is written by one part only
// (a cache's and its stashes' channel of one id, within its rows), and each
// part takes every record of its cache before it blanks any of them (runs
// of one slot may have rendered overlapping parts into the same stash). The channels are made writable
// here, before the jobs. The same tiles end in the same slots as plane by
// plane, so only the time changes; a record over a whole plane (which the
// plane copy shares as a whole) takes the plane by plane way for all.
constexpr int64_t kPooledRecordArea = int64_t(256) << 12; // 256 tiles

// A group's new tiles and the stash of the slot that drew them, per cache.
struct GroupRecord
{
    const RenderContext::GroupRender* render;
    PixelPlane* stash;
};
using GroupRecordCaches = std::vector<std::pair<NodeLevels::Level*, std::vector<GroupRecord>>>;

// What one job writes and reads per record: the stash channel it blanks
// (null: not blanked), the one it copies from and the cache channel it
// copies into (null: not copied).
struct GroupRecordStep
{
    const RectList* done;
    DataChannel* blank;
    const DataChannel* from;
    DataChannel* to;
    Rect bounds;
};
using GroupRecordJob = std::vector<GroupRecordStep>;

// The logs' records by cache (those already in their cache left out);
// wholePlane when one covers its whole stash.
GroupRecordCaches CollectGroupRecords(std::vector<std::vector<RenderContext::GroupRender>>& logs,
                                      std::vector<WorkSlots>& work, bool& wholePlane)
{
    GroupRecordCaches caches;
    wholePlane = false;
    for (size_t b = 0; b < logs.size(); ++b) {
        for (const RenderContext::GroupRender& g : logs[b]) {
            if (g.slot < 0)
                continue; // already in its cache
            PixelPlane& stash = work[b][size_t(g.slot)];
            if (g.done.Count() == 1 && g.done[0] == stash.Bounds())
                wholePlane = true;
            auto at = std::find_if(caches.begin(), caches.end(), [&](const auto& c) { return c.first == g.cache; });
            if (at == caches.end()) {
                caches.push_back({g.cache, {}});
                at = caches.end() - 1;
            }
            at->second.push_back({&g, &stash});
        }
    }
    return caches;
}

// A job per cache and channel: each record's copy into the cache (unless
// stopped) and the blanking of its stash.
std::vector<GroupRecordJob> GroupRecordJobs(const GroupRecordCaches& caches, uint32_t planeMask, bool stopped)
{
    std::vector<GroupRecordJob> jobs;
    for (const auto& c : caches) {
        for (int id = 0; id < PixelPlane::kSlots; ++id) {
            if (!(planeMask & (1u << id)))
                continue;
            GroupRecordJob job;
            for (const GroupRecord& r : c.second) {
                if (r.render->done.IsEmpty())
                    continue;
                GroupRecordStep st{&r.render->done, nullptr, nullptr, nullptr, Rect()};
                const PixelFormat format = r.stash->GetPixelFormat(planeMask);
                bool filled = false;
                for (int i = 0; i < format.Count(); ++i)
                    filled = filled || format.Id(i) == id;
                if (filled && id != 0 && r.stash->HasChannel(id)) {
                    st.blank = r.stash->GetChannelForWrite(id);
                    st.bounds = r.stash->Bounds();
                }
                PixelPlane& cache = c.first->group;
                if (!stopped && !r.render->done.BoundingRect().Intersected(cache.Bounds()).IsEmpty()) {
                    st.from = r.stash->GetChannel(id);
                    if (st.from && cache.HasChannel(id))
                        st.to = cache.GetChannelForWrite(id);
                }
                job.push_back(st);
            }
            if (!job.empty())
                jobs.push_back(std::move(job));
        }
    }
    return jobs;
}

// The steps of a job within tile rows [y0, y1): the copies, then the
// blanking.
void RunGroupRecordRows(const GroupRecordJob& job, int y0, int y1)
{
    auto inRows = [&](const Rect& x) { return Rect(x.x1, std::max(x.y1, y0), x.x2, std::min(x.y2, y1)); };
    for (const GroupRecordStep& st : job) {
        if (!st.to)
            continue;
        for (const Rect& x : *st.done) {
            const Rect r = inRows(x);
            if (!r.IsEmpty())
                DataStorage::copyRect(*st.to, *st.from, r, {r.x1, r.y1});
        }
    }
    alignas(8) const uint8_t zero[256] = {};
    for (const GroupRecordStep& st : job) {
        if (!st.blank)
            continue;
        for (const Rect& x : *st.done) {
            const Rect clipped = inRows(x).Intersected(st.bounds);
            if (!clipped.IsEmpty())
                DataStorage::fillRect(*st.blank, clipped, zero);
        }
    }
}

void TakeGroupRecords(std::vector<std::vector<RenderContext::GroupRender>>& logs, std::vector<WorkSlots>& work,
                      uint32_t planeMask, bool stopped)
{
    bool wholePlane = false;
    const GroupRecordCaches caches = CollectGroupRecords(logs, work, wholePlane);
    if (caches.empty())
        return;
    // Small regions (an update after an edit) stay on this thread: waking
    // the workers would cost more than their few tiles.
    int64_t area = 0;
    for (const auto& c : caches)
        for (const GroupRecord& r : c.second)
            area += r.render->done.Area();
    if (wholePlane || area < kPooledRecordArea || caches.size() * size_t(__builtin_popcount(planeMask)) < 2) {
        if (!stopped) {
            for (const auto& c : caches)
                for (const GroupRecord& r : c.second)
                    c.first->group.CopyRegionAt(r.render->done, *r.stash, planeMask, QPoint(0, 0));
        }
        for (const auto& c : caches)
            for (const GroupRecord& r : c.second)
                r.stash->FillRegion(r.render->done, nullptr, r.stash->GetPixelFormat(planeMask));
        return;
    }
    const std::vector<GroupRecordJob> jobs = GroupRecordJobs(caches, planeMask, stopped);
    // Each job is cut into bands of whole tile rows (a tile's steps all in
    // one part, in their order), about four parts a thread; parts go to
    // whichever thread is free, so a descheduled worker holds up one part,
    // not the caller's wait for a fixed share.
    if (jobs.empty())
        return;
    int height = 0;
    for (const auto& c : caches)
        for (const GroupRecord& r : c.second)
            height = std::max(height, r.stash->Height());
    const int tileRows = std::max(1, (height + 63) >> 6);
    const int perJob = std::clamp(4 * MaxThreads() / int(jobs.size()), 1, tileRows);
    const int rowsPerPart = (tileRows + perJob - 1) / perJob;
    const int partsPerJob = (tileRows + rowsPerPart - 1) / rowsPerPart;
    JobsPool::ForEachPart(uint32_t(jobs.size()) * uint32_t(partsPerJob), [&](uint32_t part, uint32_t) {
        // The copies and fills below stay on this thread.
        JobsPool::SerialScope serial;
        const int y0 = int(part % uint32_t(partsPerJob)) * rowsPerPart * 64;
        RunGroupRecordRows(jobs[part / uint32_t(partsPerJob)], y0, y0 + rowsPerPart * 64);
    });
}

} // namespace

// ---- cSceneGraph --------------------------------------------------------------

cSceneGraph::cSceneGraph(int threadPriority, bool thumbnailsEnabled) : m_thumbnails(thumbnailsEnabled)
{
    connect(this, &cSceneGraph::DeferredValidate, this, QOverload<>::of(&cSceneGraph::Validate), Qt::QueuedConnection);
    StartThread(this, "1SignalFromWorkThread( int, const void* )", false, QThread::Priority(threadPriority));
}

cSceneGraph::~cSceneGraph()
{
    StopThread();
    disconnect(this, nullptr, this, nullptr);
}

void cSceneGraph::StopJob()
{
    if (!m_jobRunning)
        return;
    m_control.store(1);
    SetActive(false);
    // The job may still be blocked on reporting; let it deliver.
    WaitWhileBusy(QEventLoop::ExcludeUserInputEvents);
    // A request the thread had not taken yet would be taken when the thread
    // is next woken, before the next job's request replaces it, and would
    // composite its old nodes over rectangles validated meanwhile: dropped.
    if (std::mutex* m = ThreadMutex()) {
        std::lock_guard<std::mutex> lock(*m);
        m_request = JobRecord();
    }
    m_control.store(0);
    m_jobRunning = false;
}

void cSceneGraph::WaitForJob()
{
    while (m_jobRunning) {
        // A stopped thread takes no further job and reports nothing more:
        // a job it never took stays undone (its region stays pending).
        if (!Thread() || !Thread()->isRunning()) {
            m_jobRunning = false;
            break;
        }
        QThread::msleep(2);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void cSceneGraph::Reset()
{
    StopJob();
    m_state = 0;
    m_doc = DocumentData::ptr_t();
    m_nodes.clear();
    m_pending.Clear();
    m_explicit.clear();
    m_explicitRects.clear();
    m_composite = PixelPlane();
    m_bandPlanes.clear();
    DropBelow();
    m_inside.clear();
    m_cache.Clear();
    m_requestedLevel = -1;
    m_deferredCount = 0;
    m_validatedDocTag = 0;
}

void cSceneGraph::MarkAll()
{
    m_pending.Clear();
    if (m_composite.Width() > 0 && m_composite.Height() > 0)
        m_pending.Add(m_composite.Bounds());
    if (m_cache.LevelCount() > 0) {
        m_cache.MarkAll(m_planeMask);
        m_cache.GetLevel(0).pending.Clear();
    }
}

void cSceneGraph::DropBelow()
{
    m_belowIndex = 0;
    m_belowLevels.clear();
}

const RectList& cSceneGraph::KeptBelowArea(int level) const
{
    static const RectList kNone;
    return level >= 0 && level < int(m_belowLevels.size()) ? m_belowLevels[size_t(level)].valid : kNone;
}

const RectList& cSceneGraph::KeptInsideArea(int k, int level) const
{
    static const RectList kNone;
    if (k < 0 || k >= int(m_inside.size()) || level < 0 || level >= int(m_inside[size_t(k)].levels.size()))
        return kNone;
    return m_inside[size_t(k)].levels[size_t(level)].valid;
}

int64_t cSceneGraph::NodeRenderAreaOf(uint32_t layerId) const
{
    const auto it = m_renderAreaById.find(layerId);
    return it == m_renderAreaById.end() ? 0 : it->second;
}

void cSceneGraph::KeepBelow(const std::vector<std::shared_ptr<NodeSG>>& nodes, int lowestTop, bool moved,
                            RectList& belowDirty, const Rect& canvas)
{
    // The nodes beneath the working layer's top-level node, else beneath
    // the lowest one that changed: the next edits are likely there again.
    int below = m_belowIndex;
    const int working = m_workingLayerId ? TopIndexOf(nodes, m_workingLayerId) : -1;
    if (working >= 0)
        below = working;
    else if (lowestTop != INT_MAX)
        below = lowestTop;
    if (below <= 0 || below >= int(nodes.size())) {
        DropBelow();
        return;
    }
    if (below != m_belowIndex || moved) {
        DropBelow();
        m_belowIndex = below;
        return;
    }
    // Changes beneath: their effects reach through groups as in the
    // composite, and whole tiles are redone.
    const std::vector<std::shared_ptr<NodeSG>> beneath(nodes.begin(), nodes.begin() + below);
    SpreadThroughGroups(beneath, belowDirty, canvas, m_planeMask);
    RectList stale;
    for (const Rect& r : belowDirty) {
        Rect a = AlignOut(r);
        a.Intersect(canvas);
        if (!a.IsEmpty())
            stale.Add(a);
    }
    if (!m_belowLevels.empty())
        m_belowLevels[0].valid.Subtract(stale);
    // Coarse levels lose what the level marks of the same changes cover.
    for (size_t k = 1; k < m_belowLevels.size(); ++k) {
        KeptLevel& l = m_belowLevels[k];
        if (l.valid.IsEmpty())
            continue;
        RectList marks;
        AddLevelMarks(marks, belowDirty, int(k), l.plane.Size(), kLevelMargin);
        l.valid.Subtract(marks);
    }
}

void cSceneGraph::KeepInside(const std::vector<std::shared_ptr<NodeSG>>& nodes, bool moved, size_t movedFrom,
                             size_t movedTo, const std::vector<std::pair<size_t, RectList>>& changed,
                             const Rect& canvas)
{
    // The lists on the way to the working layer; nothing without one.
    const int top = m_workingLayerId ? TopIndexOf(nodes, m_workingLayerId) : -1;
    if (top < 0) {
        m_inside.clear();
        return;
    }
    const std::vector<ListStep> way = WayTo(nodes, size_t(top), m_workingLayerId);
    std::vector<FlatEntry> flat;
    Flatten(nodes, 0, flat);
    std::vector<KeptScope> next;
    bool same = true; // every list further out kept its place
    for (size_t d = 0; d < way.size(); ++d) {
        const ListStep& w = way[d];
        KeptScope k;
        k.owner = w.owner->id;
        k.ownerKind = w.kind;
        k.child = w.child->kind == NodeKind::Clipping ? w.child->base->id : w.child->id;
        k.at = w.at;
        k.clipping = w.kind == 3;
        k.lo = w.lo;
        k.hi = w.hi;
        same = same && d < m_inside.size() && m_inside[d].SameAs(k);
        // Nodes it depends on added, removed or moved: it starts empty.
        // Entries that only left lie between movedFrom - 1 and movedFrom.
        const bool touched =
            moved && (movedTo > movedFrom ? movedFrom < k.hi && movedTo > k.lo : movedFrom > k.lo && movedFrom <= k.hi);
        if (!same || touched) {
            next.push_back(std::move(k));
            continue;
        }
        k.levels = std::move(m_inside[d].levels);
        // What changed among those nodes, carried on by the effects of the
        // groups among them (innermost first), as in the composite.
        RectList dirty;
        for (const auto& e : changed)
            if (e.first >= k.lo && e.first < k.hi)
                dirty.Unite(e.second);
        for (size_t i = k.hi; i-- > k.lo && !dirty.IsEmpty();) {
            const NodeSG& g = *flat[i].node;
            if (g.kind != NodeKind::Group || g.ownExtent.IsEmpty() || !SummarizeEffects(g, nullptr))
                continue;
            RectList in = Clipped(dirty, g.ownExtent);
            if (!in.IsEmpty())
                dirty.Unite(SpreadByEffects(g, in, canvas, m_planeMask));
        }
        if (!dirty.IsEmpty()) {
            for (size_t l = 0; l < k.levels.size(); ++l) {
                KeptScope::Level& level = k.levels[l];
                if (level.valid.IsEmpty())
                    continue;
                RectList marks;
                if (l == 0) {
                    for (const Rect& r : dirty) {
                        Rect a = AlignOut(r);
                        a.Intersect(canvas);
                        if (!a.IsEmpty())
                            marks.Add(a);
                    }
                } else {
                    AddLevelMarks(marks, dirty, int(l), level.plane.Size(), kLevelMargin);
                }
                level.valid.Subtract(marks);
            }
        }
        next.push_back(std::move(k));
    }
    m_inside = std::move(next);
}

int cSceneGraph::Rebuild(const DocumentData::ptr_t& doc)
{
    StopJob();
    if (!doc) {
        Reset();
        return 0;
    }
    BuildContext ctx;
    ctx.size = doc->Size();
    ctx.colourMask = uint32_t(doc->ColorFormat()) & kColorChannelsMask;
    ctx.type = doc->ChannelType();
    ctx.format = PixelFormat::FromMask(ctx.colourMask | kAlphaMask, ctx.type);
    const uint32_t planeMask = ctx.colourMask | kAlphaMask;
    const bool sameCanvas =
        m_doc && m_composite.Size() == ctx.size && m_planeMask == planeMask && m_composite.GetCommonType() == ctx.type;
    Rect canvasExtent;
    std::vector<std::shared_ptr<NodeSG>> nodes;
    if (doc->Root() && ctx.size.width() > 0 && ctx.size.height() > 0)
        nodes = MakeList(doc->Root()->Children(), ctx, canvasExtent);
    m_planeMask = planeMask;
    if (!sameCanvas) {
        m_composite = PixelPlane(ctx.format, ctx.size, doc->Profile());
        // The composite plane serves as level 0 (the cache's own level-0
        // plane stays blank; its size bounds the marks).
        if (ctx.size.isEmpty())
            m_cache.Clear();
        else
            m_cache.Build(ctx.size, ctx.format, doc->Profile(), LevelPlaneCache::kDefaultMinLevelSize);
        m_requestedLevel = -1;
        m_output.Assign(m_composite);
        m_planeMask = planeMask;
        MarkAll();
        DropBelow();
        m_inside.clear();
        if (m_workingMode == 1)
            m_workingMask = planeMask;
        ResetViewsForCanvas();
    } else {
        RectList dirty;
        const Rect canvas(0, 0, ctx.size.width(), ctx.size.height());
        ChangeSummary changes;
        changes.below = m_belowIndex;
        MarkChanges(m_nodes, nodes, dirty, canvas, planeMask, &changes);
        FlagCacheableGroups(nodes, m_groupCaches);
        TakeNodeLevels(m_nodes, nodes);
        TakeGroupCaches(m_nodes, nodes, m_explicit, m_explicitRects, canvas, planeMask);
        TakeEffectCaches(m_nodes, nodes, m_explicit, m_explicitRects, canvas, planeMask);
        TakeAdjustWork(m_nodes, nodes);
        for (uint32_t id : m_explicit) {
            const size_t flat = FlatIndexOf(nodes, id);
            if (const NodeSG* o = FindNode(m_nodes, id)) {
                dirty.Add(o->extent);
                changes.Note(TopIndexOf(m_nodes, id), RectList(o->extent), flat);
            }
            if (const NodeSG* n = FindNode(nodes, id)) {
                dirty.Add(n->extent);
                changes.Note(TopIndexOf(nodes, id), RectList(n->extent), flat);
            }
        }
        // Rectangles named for a layer: as far as its effects reach.
        for (const auto& e : m_explicitRects) {
            const NodeSG* n = FindNode(nodes, e.first);
            const RectList spread = n ? SpreadByEffects(*n, e.second, canvas, planeMask) : e.second;
            dirty.Unite(spread);
            const int top = n ? TopIndexOf(nodes, e.first) : TopIndexOf(m_nodes, e.first);
            if (top >= 0)
                changes.Note(top, spread, FlatIndexOf(nodes, e.first));
        }
        SpreadThroughGroups(nodes, dirty, canvas, planeMask);
        MarkDirty(dirty);
        KeepBelow(nodes, changes.lowestTop, changes.belowMoved, changes.belowDirty, canvas);
        KeepInside(nodes, changes.moved, changes.movedFrom, changes.movedTo, changes.entries, canvas);
    }
    FlagCacheableGroups(nodes, m_groupCaches);
    m_explicit.clear();
    m_explicitRects.clear();
    m_doc = doc;
    m_nodes = std::move(nodes);
    m_nodeCount = Number(m_nodes, 0);
    for (KeptScope& k : m_inside)
        k.ownerIndex = OwnerIndexOf(m_nodes, k.owner, k.ownerKind);
    m_format = ctx.format;
    m_state = (m_nodes.empty() && m_pending.IsEmpty() && ctx.size.isEmpty()) ? 1 : 3;
    if (m_pending.IsEmpty() && m_state == 3 && m_validatedDocTag == doc->Tag())
        m_state = 4;
    RequestValidation();
    return 0;
}

void cSceneGraph::LayerChanged(uint32_t id, uint32_t channelMask)
{
    if (m_state <= 2 || !channelMask)
        return;
    m_explicit.push_back(id);
}

void cSceneGraph::LayerRegionChanged(uint32_t id, uint32_t channelMask, const RectList& rects)
{
    if (m_state <= 2 || !channelMask)
        return;
    m_explicitRects.emplace_back(id, rects);
}

void cSceneGraph::InvalidateLayer(uint32_t id, int, uint32_t changeFlags)
{
    if (m_state <= 2 || !changeFlags)
        return;
    m_explicit.push_back(id);
}

void cSceneGraph::RequestValidation()
{
    if (m_deferredPosted || m_state <= 2)
        return;
    if (m_pending.IsEmpty() && m_selDirty.IsEmpty() && m_modeDirty.IsEmpty() && m_workingMode != 2 && m_state == 4)
        return;
    m_state = 3;
    m_deferredPosted = true;
    emit DeferredValidate();
}

// One call of Composite, in steps. The dirty tiles, in rows, are cut into
// runs that up to 16 slots composite side by side on the job pool, each
// slot with its own work planes, scratch pool and target plane (each slot
// writes only its own runs). Slots take the next run left as they finish
// one, so a thread the system holds back does not hold up the rest. Every
// pixel meets the same tile pieces however the tiles are grouped, so
// results do not depend on the cut. A region of one tile stays on the
// calling thread. Cells of one tile go to one run, so each slot copies its
// own tiles into out, side by side with the others.
struct cSceneGraph::CompositeJob
{
    using Nodes = std::vector<std::shared_ptr<NodeSG>>;

    CompositeJob(cSceneGraph& graph, const RectList& rects, const Nodes& nodes, const std::atomic<int>* stop,
                 PixelPlane& out, int level, int below)
        : sg(graph), rects(rects), nodes(nodes), stop(stop), out(out), level(level),
          below(below >= int(nodes.size()) ? 0 : below)
    {}

    void Run()
    {
        CutCells();
        PrepareSlots();
        CutRuns();
        PrepareKeptBelow();
        PrepareKeptInside();
        // The slots write out's channels side by side (distinct tiles):
        // each is made its own object here, not by the first slot that
        // writes it.
        for (int id = 1; id <= 17; ++id)
            if (sg.m_planeMask & (1u << id))
                out.GetChannelForWrite(id);
        DirectRecordCaches(nodes, level, out.Size(), rects, sg.m_planeMask, direct);
        groupLogs.resize(size_t(bands));
        fxLogs.resize(size_t(bands));
        JobsPool::ParallelFor(
            0, uint32_t(bands),
            [this](uint32_t first, uint32_t last) {
                // Every slot is a thread of its own already: the tile loops
                // inside stay on it. A single slot has a few tiles only, for
                // which waking the workers costs more than the work.
                JobsPool::SerialScope serial;
                for (uint32_t b = first; b < last; ++b)
                    Slot(b);
            },
            1, bands);
        TakeRecords();
        CountRenderAreas();
    }

    static std::pair<int, int> TileOf(const Rect& c) { return std::make_pair(c.y1 >> 6, c.x1 >> 6); }

    // The rectangles cut at the 64-pixel tiles, in tile order and rows
    // within a tile.
    void CutCells()
    {
        for (const Rect& r : rects) {
            for (int y = r.y1 & ~63; y < r.y2; y += 64)
                for (int x = r.x1 & ~63; x < r.x2; x += 64) {
                    Rect c(std::max(x, r.x1), std::max(y, r.y1), std::min(x + 64, r.x2), std::min(y + 64, r.y2));
                    if (!c.IsEmpty())
                        cells.push_back(c);
                }
        }
        std::sort(cells.begin(), cells.end(), [&](const Rect& a, const Rect& b) {
            if (TileOf(a) != TileOf(b))
                return TileOf(a) < TileOf(b);
            return a.y1 != b.y1 ? a.y1 < b.y1 : a.x1 < b.x1;
        });
    }

    // The slots' work planes, pools and area counts, and the all-opaque
    // channels they share.
    void PrepareSlots()
    {
        // Each run costs a reference per canvas tile for its copy of the
        // composite (and for the backdrops it takes): small regions get few
        // runs.
        bands = std::max(1, std::min({int(cells.size()) / kCellsPerRun, kMaxBands, MaxThreads()}));
        if (int(sg.m_work.size()) < bands)
            sg.m_work.resize(size_t(bands));
        // Slot index is a node's work plane, slot index + m_nodeCount a
        // cached group's new children composite, the two slots from 2 *
        // m_nodeCount + 2 * s what the runs saved for kept composite s
        // inside a list, and the three slots from 2 * m_nodeCount + 2 *
        // m_inside.size() + 3 * index what a node drawn with effects uses.
        while (int(sg.m_pools.size()) < bands)
            sg.m_pools.push_back(std::make_unique<BlendPool>());
        if (sg.m_nodeAreas.size() < size_t(bands))
            sg.m_nodeAreas.resize(size_t(bands));
        for (auto& a : sg.m_nodeAreas)
            if (a.size() < size_t(sg.m_nodeCount))
                a.resize(size_t(sg.m_nodeCount));
        // One all-opaque channel of the canvas size, shared by every band's
        // pool under "Const".
        opaque = ConstChannel(*sg.m_pools[0], out.Size(), -1);
        opaqueTyped = OpaqueOfType(*sg.m_pools[0], out.Size(), out.GetCommonType(), opaque);
        for (int b = 1; b < bands; ++b)
            sg.m_pools[size_t(b)]->GetShared(QStringLiteral("Const")) =
                sg.m_pools[0]->GetShared(QStringLiteral("Const"));
    }

    // Runs shrink towards the end (CompositeRuns.h), none smaller than a
    // run of an even cut into kRunsPerSlot * kLastRunShare runs per slot,
    // nor than kCellsPerRun cells. The last runs set how far apart the
    // slots finish: a full 24 MP composite ends on runs of about five
    // tiles. Within a run, neighbours in a row are joined.
    void CutRuns()
    {
        auto sameTile = [&](size_t i) { return TileOf(cells[i]) == TileOf(cells[i - 1]); };
        const std::vector<size_t> starts = CompositeRunStarts(
            cells.size(), bands,
            std::max(size_t(kCellsPerRun), cells.size() / (size_t(bands) * kRunsPerSlot * kLastRunShare)), sameTile);
        runs = int(starts.size()) - 1;
        bandRects.resize(static_cast<size_t>(runs));
        for (int b = 0; b < runs; ++b) {
            RectList& list = bandRects[size_t(b)];
            Rect run;
            for (size_t i = starts[size_t(b)]; i < starts[size_t(b) + 1]; ++i) {
                const Rect& c = cells[i];
                if (!run.IsEmpty() && run.y1 == c.y1 && run.y2 == c.y2 && run.x2 == c.x1) {
                    run.x2 = c.x2;
                    continue;
                }
                if (!run.IsEmpty())
                    list.Add(run);
                run = c;
            }
            if (!run.IsEmpty())
                list.Add(run);
        }
        // Each slot composites into a plane of its own, kept from one
        // validation to the next and blank outside the run in progress:
        // making one per validation (or copying the composite) costs a
        // reference per canvas tile and channel, which dominated small
        // updates. One that is missing or does not fit (a new workspace's
        // first composite: a slot table per canvas tile and channel) is
        // made by its slot as it takes its first run, side by side with the
        // other slots' runs.
        if (sg.m_bandPlanes.size() < size_t(bands))
            sg.m_bandPlanes.resize(size_t(bands));
    }

    bool Fits(const PixelPlane& p) const
    {
        return p.Size() == out.Size() && p.GetChannelMask() == sg.m_planeMask &&
               p.GetCommonType() == out.GetCommonType();
    }

    // The kept composite beneath node `below`, and each slot's plane for
    // the parts it saves into it (kept blank between jobs, like the slots'
    // targets).
    void PrepareKeptBelow()
    {
        if (below > 0) {
            if (sg.m_belowLevels.size() <= size_t(level))
                sg.m_belowLevels.resize(size_t(level) + 1);
            kept = &sg.m_belowLevels[size_t(level)];
            if (!Fits(kept->plane)) {
                kept->plane = PixelPlane(sg.m_format, out.Size());
                kept->valid.Clear();
            }
            if (kept->saves.size() < size_t(bands))
                kept->saves.resize(size_t(bands));
            for (int b = 0; b < bands; ++b)
                if (!Fits(kept->saves[size_t(b)]))
                    kept->saves[size_t(b)] = PixelPlane(sg.m_format, out.Size());
        }
        slotSaved.resize(below > 0 ? size_t(bands) : 0);
    }

    // The kept composites inside lists at this level (made for the level's
    // size; a new plane starts with nothing up to date).
    void PrepareKeptInside()
    {
        for (size_t k = 0; k < sg.m_inside.size(); ++k) {
            KeptScope& scope = sg.m_inside[k];
            if (scope.levels.size() <= size_t(level))
                scope.levels.resize(size_t(level) + 1);
            KeptScope::Level& l = scope.levels[size_t(level)];
            if (!Fits(l.plane)) {
                l.plane = PixelPlane(sg.m_format, out.Size());
                l.baseAlpha = scope.clipping ? PixelPlane(sg.m_format, out.Size()) : PixelPlane();
                l.valid.Clear();
            }
            RenderContext::KeptView v;
            v.owner = scope.ownerIndex;
            v.at = scope.at;
            v.plane = &l.plane;
            v.baseAlpha = &l.baseAlpha;
            v.valid = &l.valid;
            v.slot = int(2 * size_t(sg.m_nodeCount) + 2 * k);
            inside.push_back(v);
        }
        keptLogs.resize(static_cast<size_t>(bands));
    }

    // Slot b takes runs until none is left or the render stops.
    void Slot(uint32_t b)
    {
        int k = nextRun.fetch_add(1);
        if (k >= runs)
            return;
        PixelPlane& target = sg.m_bandPlanes[b];
        if (!Fits(target))
            target = PixelPlane(sg.m_format, out.Size());
        RenderContext rc{*sg.m_pools[b], stop,        sg.m_planeMask, target.GetCommonType(),
                         &sg.m_work[b],  sg.m_format, target.Size(),  opaque};
        rc.level = level;
        rc.zoom = std::ldexp(1.0, -level);
        rc.groupLog = &groupLogs[b];
        rc.fxLog = &fxLogs[b];
        rc.stashBase = sg.m_nodeCount;
        rc.childArea = &sg.m_groupChildArea;
        rc.band = int(b);
        rc.opaqueTyped = opaqueTyped;
        rc.profile = out.Profile();
        rc.nodeArea = &sg.m_nodeAreas[b];
        rc.backdropBase = int(2 * size_t(sg.m_nodeCount) + 2 * sg.m_inside.size());
        if (!inside.empty()) {
            rc.kept = &inside;
            rc.keptLog = &keptLogs[b];
        }
        if (!direct.empty())
            rc.direct = &direct;
        RectList runTiles;
        rc.runTiles = &runTiles;
        // Each run's tiles go into out as the run ends (or stops), channel
        // by channel (tiles shared): only out's tiles change, never the
        // plane object that other threads read (a plane copy of the whole
        // canvas would swap it wholesale). The slots' copies spread over
        // the runs instead of meeting on out's channels at the end, and a
        // slot's last copy is one run's.
        RectList unsent;
        for (; k < runs && !rc.Stopped(); k = nextRun.fetch_add(1)) {
            const RectList& r = bandRects[size_t(k)];
            if (r.IsEmpty())
                continue;
            unsent = r;
            runTiles.Clear();
            for (const Rect& x : r)
                runTiles.Unite(RectList(AlignOut(x).Intersected(target.Bounds())));
            if (!RenderRun(r, b, target, rc))
                break;
            SendOut(target, unsent);
        }
        if (!unsent.IsEmpty())
            SendOut(target, unsent);
    }

    // The nodes over run r into slot b's target; false when the render
    // stopped before the nodes beneath `below` were saved.
    bool RenderRun(const RectList& r, uint32_t b, PixelPlane& target, RenderContext& rc)
    {
        const uint32_t planeMask = sg.m_planeMask;
        size_t start = 0;
        int64_t area = r.Area() * int64_t(nodes.size());
        if (below > 0) {
            // Where the kept composite is up to date it is copied in;
            // elsewhere the nodes beneath are rendered and their result
            // saved for the next time.
            RectList served(r);
            served.IntersectList(kept->valid);
            RectList fresh(r);
            fresh.Subtract(served);
            if (!fresh.IsEmpty()) {
                target.FillRegion(fresh, nullptr, target.GetPixelFormat(planeMask));
                for (int i = 0; i < below && !rc.Stopped(); ++i)
                    Render(*nodes[size_t(i)], target, fresh, rc, nullptr);
                if (rc.Stopped())
                    return false;
                CopyPrivate(kept->saves[b], target, fresh, planeMask);
                slotSaved[b].Unite(fresh);
            }
            if (!served.IsEmpty())
                CopyPrivate(target, kept->plane, served, planeMask);
            start = size_t(below);
            area = fresh.Area() * below + r.Area() * int64_t(nodes.size() - start);
        } else {
            target.FillRegion(r, nullptr, target.GetPixelFormat(planeMask));
        }
        sg.m_nodeRenderArea.fetch_add(area);
        for (size_t i = start; i < nodes.size(); ++i) {
            if (rc.Stopped())
                break;
            Render(*nodes[i], target, r, rc, nullptr);
        }
        return true;
    }

    // The unsent part of the target into out, the target blank there again
    // (so the plane holds no tiles of old composites).
    void SendOut(PixelPlane& target, RectList& unsent)
    {
        for (int id = 1; id <= 17; ++id) {
            const DataChannel* from = (sg.m_planeMask & (1u << id)) ? target.GetChannel(id) : nullptr;
            DataChannel* to = from ? out.GetChannelForWrite(id) : nullptr;
            if (!to)
                continue;
            for (const Rect& x : unsent)
                DataStorage::copyRect(*to, *from, x, {x.x1, x.y1});
        }
        target.FillRegion(unsent, nullptr, target.GetPixelFormat(sg.m_planeMask));
        unsent.Clear();
    }

    // The groups' new tiles go into their caches (a stopped render leaves
    // them pending), a job per cache and channel (TakeGroupRecords): whole
    // canvases of them after a full composite. What follows moves whole
    // tiles between planes, mostly by sharing them: a reference per tile,
    // far less than handing tiles to the pool costs. Each run's rectangles
    // would otherwise wake the workers for a few tiles, once per rectangle
    // and channel, while the calling thread waits.
    void TakeRecords()
    {
        const bool stopped = stop && stop->load();
        TakeGroupRecords(groupLogs, sg.m_work, sg.m_planeMask, stopped);
        if (!stopped)
            for (int b = 0; b < bands; ++b)
                for (RenderContext::GroupRender& g : groupLogs[size_t(b)])
                    g.cache->groupPending.Subtract(g.done);
        JobsPool::SerialScope serial;
        TakeEffectRecords(stopped);
        TakeKeptBelow(stopped);
        TakeKeptInside(stopped);
    }

    // The effects' drawn tiles go into their caches the same way. Runs draw
    // whole tiles only, so every record of a tile holds the same pixels.
    void TakeEffectRecords(bool stopped)
    {
        if (!stopped) {
            for (int b = 0; b < bands; ++b) {
                for (RenderContext::EffectRender& e : fxLogs[size_t(b)]) {
                    ShareTiles(e.cache->plane, sg.m_work[size_t(b)][size_t(e.slot)], e.done, e.mask);
                    e.cache->pending.Subtract(e.done);
                }
            }
        }
        for (int b = 0; b < bands; ++b) {
            for (RenderContext::EffectRender& e : fxLogs[size_t(b)]) {
                PixelPlane& stash = sg.m_work[size_t(b)][size_t(e.slot)];
                stash.FillRegion(e.done, nullptr, stash.GetPixelFormat());
            }
        }
    }

    // Saved parts were rendered whole (a stop before the save skips it); a
    // stopped job saves nothing.
    void TakeKeptBelow(bool stopped)
    {
        for (size_t b = 0; b < slotSaved.size(); ++b) {
            const RectList& r = slotSaved[b];
            if (r.IsEmpty())
                continue;
            PixelPlane& p = kept->saves[b];
            if (!stopped) {
                kept->plane.CopyRegionAt(r, p, sg.m_planeMask, QPoint(0, 0));
                kept->valid.Unite(r);
            }
            p.FillRegion(r, nullptr, p.GetPixelFormat(sg.m_planeMask));
        }
    }

    // What the runs saved of the kept composites inside lists: whole tiles,
    // the same pixels whichever run rendered them.
    void TakeKeptInside(bool stopped)
    {
        for (int b = 0; b < bands; ++b) {
            for (const RenderContext::KeptSave& k : keptLogs[size_t(b)]) {
                const RenderContext::KeptView& v = inside[size_t(k.scope)];
                PixelPlane& saved = sg.m_work[size_t(b)][size_t(v.slot)];
                PixelPlane& savedBase = sg.m_work[size_t(b)][size_t(v.slot + 1)];
                KeptScope::Level& l = sg.m_inside[size_t(k.scope)].levels[size_t(level)];
                if (!stopped) {
                    l.plane.CopyRegionAt(k.done, saved, sg.m_planeMask, QPoint(0, 0));
                    if (sg.m_inside[size_t(k.scope)].clipping)
                        l.baseAlpha.CopyRegionAt(k.done, savedBase, kAlphaMask, QPoint(0, 0));
                    l.valid.Unite(k.done);
                }
            }
        }
        for (int b = 0; b < bands; ++b) {
            for (const RenderContext::KeptSave& k : keptLogs[size_t(b)]) {
                const RenderContext::KeptView& v = inside[size_t(k.scope)];
                for (int slot : {v.slot, v.slot + 1}) {
                    PixelPlane& p = sg.m_work[size_t(b)][size_t(slot)];
                    if (p.Size() == out.Size())
                        p.FillRegion(k.done, nullptr, p.GetPixelFormat());
                }
            }
        }
    }

    // The runs' render areas by layer id.
    void CountRenderAreas()
    {
        std::vector<FlatEntry> flat;
        Flatten(nodes, 0, flat);
        for (const FlatEntry& e : flat) {
            if (e.node->kind == NodeKind::Clipping)
                continue;
            int64_t sum = 0;
            for (int b = 0; b < bands; ++b) {
                int64_t& a = sg.m_nodeAreas[size_t(b)][size_t(e.node->index)];
                sum += a;
                a = 0;
            }
            if (sum)
                sg.m_renderAreaById[e.node->id] += sum;
        }
    }

    cSceneGraph& sg;
    const RectList& rects;
    const Nodes& nodes;
    const std::atomic<int>* const stop;
    PixelPlane& out;
    const int level;
    const int below;
    std::vector<Rect> cells;
    int bands = 1;
    DataChannel* opaque = nullptr;
    DataChannel* opaqueTyped = nullptr;
    int runs = 0;
    std::vector<RectList> bandRects;
    KeptLevel* kept = nullptr;
    std::vector<RectList> slotSaved;
    std::vector<RenderContext::KeptView> inside;
    std::vector<std::vector<RenderContext::KeptSave>> keptLogs;
    std::vector<RenderContext::DirectCache> direct;
    std::atomic<int> nextRun{0};
    std::vector<std::vector<RenderContext::GroupRender>> groupLogs;
    std::vector<std::vector<RenderContext::EffectRender>> fxLogs;
};

void cSceneGraph::Composite(const RectList& rects, const std::vector<std::shared_ptr<NodeSG>>& nodes,
                            const std::atomic<int>* stop, PixelPlane& out, int level, int below)
{
    if (rects.IsEmpty())
        return;
    CompositeJob(*this, rects, nodes, stop, out, level, below).Run();
}

void cSceneGraph::SetAnchor(int slot, int kind, uint32_t layerId)
{
    if (slot < 0 || slot >= kAnchorSlots)
        return;
    m_anchors[slot].kind = kind;
    m_anchors[slot].layerId = layerId;
}

const PixelPlane& cSceneGraph::AnchorPlane(uint32_t layerId, int kind, int vmode)
{
    static const PixelPlane kEmpty;
    if (layerId == 0)
        return kEmpty;
    bool named = false;
    for (const AnchorSlot& a : m_anchors)
        named |= a.layerId == layerId && a.kind == kind;
    if (!named)
        return kEmpty;
    // A zoomed-out view leaves the full-size composite pending.
    if (m_state != 4 || !m_pending.IsEmpty())
        Validate(std::max(vmode, int(kValidateSync)));
    if (kind == 0)
        return m_composite;
    if (!FindNode(m_nodes, layerId) || m_composite.Width() <= 0)
        return kEmpty;
    RenderAnchor(kind, layerId, m_anchorPlane);
    return m_anchorPlane.Width() > 0 ? m_anchorPlane : kEmpty;
}

// Renders on the calling thread with the first band's planes; no job runs
// (validation above stopped or finished it). The effects come from their
// level-0 caches where those are up to date, and what is drawn goes into
// them, as a job's single run would: no other thread touches the caches
// now. A clipping base rendered alone draws its effects from its own
// alpha, not from the coverage the composite draws them from (taken after
// its Blend-If): it neither reads nor fills the caches.
void cSceneGraph::RenderAnchor(int kind, uint32_t layerId, PixelPlane& out)
{
    StopJob();
    if (m_work.empty())
        m_work.resize(1);
    // Slots index + m_nodeCount hold what the effects drew for the caches
    // (and adjustments' working planes).
    if (m_pools.empty())
        m_pools.push_back(std::make_unique<BlendPool>());
    PrepareAdjustments(m_nodes, m_composite.Size(), m_planeMask, m_composite.GetCommonType(), m_composite.Profile(),
                       kMaxBands, m_adjustWorkMade);
    DataChannel* opaque = ConstChannel(*m_pools[0], m_composite.Size(), -1);
    out = PixelPlane(m_format, m_composite.Size(), m_composite.Profile());
    const RectList whole(out.Bounds());
    RenderContext rc{*m_pools[0], nullptr, m_planeMask, out.GetCommonType(), &m_work[0], m_format, out.Size(), opaque};
    std::vector<RenderContext::EffectRender> fxLog;
    rc.stashBase = m_nodeCount;
    rc.opaqueTyped = OpaqueOfType(*m_pools[0], out.Size(), out.GetCommonType(), opaque);
    rc.profile = out.Profile();
    NodeSG* node = FindMutable(m_nodes, layerId);
    bool cached = true;
    if (kind == 1) {
        std::vector<FlatEntry> flat;
        Flatten(m_nodes, 0, flat);
        for (const FlatEntry& e : flat)
            if (e.node == node && e.clipped == 2)
                cached = false;
    }
    if (cached) {
        PrepareEffectCaches(m_nodes, 0, out.Size(), m_planeMask, out.GetCommonType());
        rc.fxLog = &fxLog;
    }
    if (kind == 1) {
        if (!node || !node->shown) {
            out = PixelPlane();
            return;
        }
        Render(*node, out, whole, rc, nullptr);
    } else {
        rc.stopAt = layerId;
        rc.stopBefore = kind == 2;
        for (const auto& n : m_nodes) {
            if (rc.Stopped())
                break;
            Render(*n, out, whole, rc, nullptr);
        }
    }
    // Every drawing logged was finished (the render halts only between
    // nodes). All are taken before a stash goes back to blank.
    JobsPool::SerialScope serial;
    for (RenderContext::EffectRender& e : fxLog) {
        ShareTiles(e.cache->plane, m_work[0][size_t(e.slot)], e.done, e.mask);
        e.cache->pending.Subtract(e.done);
    }
    for (RenderContext::EffectRender& e : fxLog) {
        PixelPlane& stash = m_work[0][size_t(e.slot)];
        stash.FillRegion(e.done, nullptr, stash.GetPixelFormat());
    }
}

DataChannel* cSceneGraph::ConstChannel(BlendPool& pool, const QSize& size, int type, const QString& key)
{
    BlendPool::ChannelPtr& entry = pool.GetShared(key);
    if (!entry || entry->size() != size || entry->type() != type) {
        entry = BlendPool::ChannelPtr(new DataChannel(size, type));
        if (!size.isEmpty())
            DataStorage::fillRectMax(*entry, entry->bounds());
    }
    return entry.get();
}

bool cSceneGraph::WorkingSource(bool layerMask, DataChannel& channel, QPoint& at, Rect& bounds) const
{
    const NodeSG* n = m_workingLayerId ? FindNode(m_nodes, m_workingLayerId) : nullptr;
    if (!n)
        return false;
    if (layerMask) {
        if (!n->useMask || n->mask.size().isEmpty())
            return false;
        channel = n->mask;
        at = QPoint(n->mx, n->my);
    } else {
        const DataChannel* a = n->kind == NodeKind::Raster ? n->pixels.GetChannel(kChannelAlpha) : nullptr;
        if (!a || a->size().isEmpty())
            return false;
        channel = *a;
        at = QPoint(n->px, n->py);
    }
    bounds = Rect(at.x(), at.y(), at.x() + channel.size().width(), at.y() + channel.size().height());
    return true;
}

void cSceneGraph::AddConsumer(ConsumerFn fn, const Rect& rect)
{
    m_consumers.push_back({std::move(fn), rect});
    if (m_state == 4 && m_pending.IsEmpty())
        DeliverToConsumers(m_composite);
}

void cSceneGraph::SetConsumerTransform(double scaleX, double scaleY, float angleDegrees, int centreX, int centreY,
                                       const QSize& size)
{
    m_consumerScaleX = scaleX;
    m_consumerScaleY = scaleY;
    m_consumerAngle = angleDegrees;
    m_consumerCentreX = centreX;
    m_consumerCentreY = centreY;
    m_consumerPlane = PixelPlane();
    if (!size.isEmpty())
        m_consumerPlane = PixelPlane(m_format, size);
    // A new transform: every part is stale.
    m_consumerDirty.Clear();
    if (!size.isEmpty())
        m_consumerDirty.Add(Rect(0, 0, size.width(), size.height()));
}

void cSceneGraph::DeliverToConsumers(const PixelPlane& plane)
{
    if (m_consumers.empty())
        return;
    const bool identity = std::fabs(m_consumerScaleX - 1.0) <= 1e-6 && std::fabs(m_consumerScaleY - 1.0) <= 1e-6 &&
                          std::fabs(double(m_consumerAngle)) <= 1e-6;
    const PixelPlane* result = &plane;
    if (!identity && m_consumerPlane.Width() > 0 && std::fabs(m_consumerScaleX) > 1e-12 &&
        std::fabs(m_consumerScaleY) > 1e-12) {
        RectList wanted;
        for (const Consumer& c : m_consumers)
            wanted.Add(c.rect);
        wanted.IntersectList(m_consumerDirty);
        const double a = double(m_consumerAngle) * 0.017453292519943295;
        const double co = std::cos(a), si = std::sin(a);
        const double sx = m_consumerScaleX, sy = m_consumerScaleY;
        const double cx = m_consumerCentreX, cy = m_consumerCentreY;
        // Consumer point -> composite point (row vectors: x' = x m11 + y m21 + m31).
        const DataStorage::PerspectiveMatrix m(co / sx, -si / sy, 0, si / sx, co / sy, 0, cx - (co * cx + si * cy) / sx,
                                               cy - (-si * cx + co * cy) / sy, 1);
        for (const Rect& r : wanted) {
            m_consumerDirty.SubtractRect(r);
            switch (plane.GetCommonType()) {
            case DataStorage::kChannelU16: DataStorage::transformPlane<uint16_t>(plane, m_consumerPlane, r, m); break;
            case DataStorage::kChannelFloat: DataStorage::transformPlane<float>(plane, m_consumerPlane, r, m); break;
            default: DataStorage::transformPlane<uint8_t>(plane, m_consumerPlane, r, m); break;
            }
        }
        result = &m_consumerPlane;
    }
    std::vector<Consumer> waiting;
    waiting.swap(m_consumers);
    for (Consumer& c : waiting)
        c.fn(*result);
}

void cSceneGraph::MarkDirty(const RectList& rects)
{
    // Level 0's pixels are the composite plane and its pending area
    // m_pending; the cache keeps the coarser levels.
    for (const Rect& r : rects) {
        Rect a = AlignOut(r);
        a.Intersect(m_composite.Bounds());
        if (!a.IsEmpty())
            m_pending.Add(a);
    }
    if (m_cache.LevelCount() > 1) {
        MarkCoarseLevels(m_cache, rects, m_planeMask);
        m_cache.GetLevel(0).pending.Clear();
    }
}

cSceneGraph::JobRecord cSceneGraph::MakeJob(int level, bool withPriority)
{
    JobRecord job;
    job.level = std::clamp(level, 0, std::max(0, m_cache.LevelCount() - 1));
    job.pending.resize(size_t(job.level) + 1);
    job.pending[0] = m_pending;
    for (int i = 1; i <= job.level; ++i)
        job.pending[size_t(i)] = m_cache.GetLevel(i).pending.AllRects();
    job.passes = job.pending[size_t(job.level)].IsEmpty() ? 0 : 1;
    if (withPriority && job.passes && m_viewportLink) {
        // Less than half visible: the visible part first, on a grid that
        // stays whole on every level down to the job's.
        const QRectF v =
            m_viewportLink->GetVisibleImageRect().intersected(QRectF(0, 0, m_composite.Width(), m_composite.Height()));
        if (!v.isEmpty() && v.width() * v.height() <= 0.5 * double(m_composite.Width()) * m_composite.Height()) {
            const int step = 64 << job.level;
            Rect r(int(std::floor(v.left())) / step * step, int(std::floor(v.top())) / step * step,
                   (int(std::ceil(v.right())) + step - 1) / step * step,
                   (int(std::ceil(v.bottom())) + step - 1) / step * step);
            r.Intersect(Rect(0, 0, (m_composite.Width() + step - 1) / step * step,
                             (m_composite.Height() + step - 1) / step * step));
            RectList first = job.pending[size_t(job.level)];
            first.Intersect(Rect(r.x1 >> job.level, r.y1 >> job.level, r.x2 >> job.level, r.y2 >> job.level));
            if (!first.IsEmpty() && !r.IsEmpty()) {
                job.priority = r;
                job.passes = 2;
            }
        }
    }
    job.nodes = m_nodes;
    job.below = m_belowIndex;
    job.doc = m_doc;
    job.valid = true;
    return job;
}

void cSceneGraph::RunPass(JobRecord& job, int pass, PassResult& out, const std::atomic<int>* stop)
{
    const int i = job.level;
    out.level = i;
    out.done.assign(size_t(i) + 1, RectList());
    RectList r = job.pending[size_t(i)];
    if (pass == 0 && job.passes == 2 && !job.priority.IsEmpty()) {
        const Rect p(job.priority.x1 >> i, job.priority.y1 >> i, job.priority.x2 >> i, job.priority.y2 >> i);
        r.Intersect(p);
    }
    const QSize levelSize = i == 0 ? m_composite.Size() : m_cache.GetLevel(i).plane.Size();
    PrepareGroupCaches(job.nodes, i, levelSize, m_planeMask, m_composite.GetCommonType());
    PrepareEffectCaches(job.nodes, i, levelSize, m_planeMask, m_composite.GetCommonType());
    PrepareAdjustments(job.nodes, m_composite.Size(), m_planeMask, m_composite.GetCommonType(), m_composite.Profile(),
                       kMaxBands, m_adjustWorkMade);
    if (i == 0) {
        Composite(r, job.nodes, stop, m_composite, 0, job.below);
    } else {
        // A coarse level is composited at its own scale from the layers'
        // reductions, on its own 64-pixel grid (so that an update and a
        // whole composite cut every tile alike); finer levels stay pending.
        PixelPlane& plane = m_cache.GetLevel(i).plane;
        r = AlignedAtLevel(r, plane.Size());
        int64_t read = 0;
        LevelContext ctx;
        ctx.docSize = m_composite.Size();
        ctx.planeMask = m_planeMask;
        ctx.type = m_composite.GetCommonType();
        ctx.stop = stop;
        ctx.scratch = &m_levelScratch;
        ctx.tilesRead = &read;
        const std::vector<std::shared_ptr<NodeSG>> nodes = LevelNodes(job.nodes, i, r, ctx);
        m_levelTilesRead.fetch_add(read);
        if (stop && stop->load())
            return;
        Composite(r, nodes, stop, plane, i, job.below);
    }
    if (stop && stop->load())
        return;
    m_compositedArea[std::min(i, kCountedLevels - 1)].fetch_add(r.Area());
    job.pending[size_t(i)].Subtract(r);
    out.done[size_t(i)] = std::move(r);
}

void cSceneGraph::TakePass(const PassResult& pass)
{
    // Retire what the pass composited.
    if (!pass.done.empty()) {
        m_pending.Subtract(pass.done[0]);
        m_consumerDirty.Unite(pass.done[0]);
    }
    for (int i = 1; i < int(pass.done.size()) && i < m_cache.LevelCount(); ++i)
        m_cache.GetLevel(i).pending.SubtractList(DataStorage::kPlaneChannelsMask, pass.done[size_t(i)]);
    // The output's shown level takes the cache level's channels (shared
    // tiles).
    const int level = pass.level;
    const PixelPlane& plane = level == 0 ? m_composite : m_cache.GetLevel(level).plane;
    if (m_output.NumLevels() == 0 || OutputDiffersFromCache()) {
        m_output.Assign(m_composite);
        return;
    }
    if (level >= m_output.NumLevels())
        return;
    const RectList& done = pass.done[size_t(level)];
    if (m_output.CurrentLevel() != level) {
        m_output.SetCurrentLevel(level, false);
        m_output.GetLevel(level).CopyRegionFromPlane(plane, m_planeMask, RectList(plane.Bounds()), QPoint(0, 0));
    } else if (!done.IsEmpty()) {
        m_output.GetLevel(level).CopyRegionFromPlane(plane, m_planeMask, done, QPoint(0, 0));
    }
    m_output.EmitUpdated();
}

void cSceneGraph::EndJob(int completed, const DocumentData::ptr_t& doc, int level)
{
    m_jobRunning = false;
    if (completed < 0)
        return; // cancelled: what is left stays pending
    if (completed == 0 && m_output.NumLevels() > level && !OutputDiffersFromCache() &&
        m_output.CurrentLevel() != level) {
        // Nothing to composite at this level: show it as it is.
        const PixelPlane& plane = level == 0 ? m_composite : m_cache.GetLevel(level).plane;
        m_output.SetCurrentLevel(level, false);
        m_output.GetLevel(level).CopyRegionFromPlane(plane, m_planeMask, RectList(plane.Bounds()), QPoint(0, 0));
        m_output.EmitUpdated();
    }
    // Requests that arrived meanwhile are served by a new validation when
    // something is left for it (a restarted job, a zoom, a change).
    const bool left = !m_pending.IsEmpty() || m_requestedLevel >= 0 || !m_selDirty.IsEmpty() || !m_modeDirty.IsEmpty();
    if ((m_deferredCount > 0 && left) || (level == 0 && !m_pending.IsEmpty())) {
        m_deferredCount = 0;
        m_state = 3;
        m_deferredPosted = true;
        emit DeferredValidate();
        return;
    }
    m_deferredCount = 0;
    m_state = 4;
    m_validatedDocTag = doc ? doc->Tag() : 0;
    if (m_pending.IsEmpty())
        DeliverToConsumers(m_composite);
    emit Validated(doc.get());
}

void cSceneGraph::Validate(int vmode)
{
    m_deferredPosted = false;
    if (m_state < 3 || m_abandoned)
        return;
    const bool mismatch = OutputDiffersFromCache();
    const bool async = vmode < kValidateSync && ViewportAttached() && !mismatch && Thread();
    if (m_state == 4) {
        // A synchronous request for the composite finds it up to date even
        // after a validation that only refreshed a channel shown alone.
        const bool stale = vmode >= kValidateSync && !m_pending.IsEmpty();
        if (!stale && m_deferredCount == 0 &&
            ((async && m_consumers.empty()) || m_output.CurrentLevel() == 0 || m_output.NumLevels() == 0))
            return;
        m_state = 3;
    }
    if (m_jobRunning) {
        if (async) {
            // The job's end validates again.
            if (m_interruptible.load())
                m_control.fetch_or(2);
            ++m_deferredCount;
            return;
        }
        StopJob();
        m_deferredCount = 0;
    }
    m_asyncMode = async;
    if (UpdateViews() && vmode < kValidateSync) {
        // The channel is shown alone: the view needs no composite (callers
        // that ask for the composite itself validate synchronously).
        m_deferredCount = 0;
        m_state = 4;
        m_validatedDocTag = m_doc ? m_doc->Tag() : 0;
        emit Validated(m_doc.get());
        return;
    }
    auto zoomLevel = [&] {
        double scale = m_viewportLink ? m_viewportLink->GetImageZoom() : 1.0;
        return m_cache.LevelForScale(scale);
    };
    if (!async) {
        int level = 0;
        if (vmode != kValidateAsync && vmode != kValidateSync && !mismatch && m_viewportLink && m_consumers.empty())
            level = zoomLevel();
        m_requestedLevel = -1;
        m_control.store(0);
        JobRecord job = MakeJob(level, false);
        RunJobHere(job);
        return;
    }
    int level = m_requestedLevel >= 0 ? m_requestedLevel : (vmode == kValidateAsync ? 0 : zoomLevel());
    if (!m_consumers.empty())
        level = 0;
    m_requestedLevel = -1;
    JobRecord job = MakeJob(level, true);
    m_jobRunning = true;
    m_control.store(0);
    SetActive(true);
    if (RunJob(&job))
        return;
    // The work thread refuses jobs once its stop has begun: the request is
    // served here.
    m_jobRunning = false;
    m_asyncMode = false;
    RunJobHere(job);
}

void cSceneGraph::RunJobHere(JobRecord& job)
{
    int done = 0;
    for (int pass = 0; pass < job.passes; ++pass) {
        PassResult r;
        RunPass(job, pass, r, nullptr);
        TakePass(r);
        ++done;
    }
    EndJob(done, m_doc, job.level);
}

bool cSceneGraph::OutputDiffersFromCache() const
{
    if (m_composite.Size().isEmpty() || m_output.NumLevels() == 0)
        return m_composite.Size() != m_output.Size();
    const PixelPlane& p = m_composite;
    return m_output.Size() != p.Size() ||
           !(m_output.GetLevel(0).GetPixelFormat(DataStorage::kPlaneChannelsMask) ==
             p.GetPixelFormat(DataStorage::kPlaneChannelsMask)) ||
           m_output.Profile() != p.Profile();
}

void cSceneGraph::ViewportZoomed(double imageZoom)
{
    if ((m_state < 3 && m_cache.LevelCount() < 2) || OutputDiffersFromCache())
        return;
    double scale = imageZoom;
    int level = m_cache.LevelForScale(scale);
    if (level >= m_output.CurrentLevel())
        return; // zooming out keeps showing the finer level
    if (!m_consumers.empty())
        level = 0;
    if (m_requestedLevel >= 0 && level >= m_requestedLevel)
        return;
    m_requestedLevel = level;
    if (m_asyncMode && m_jobRunning) {
        if (m_interruptible.load())
            m_control.fetch_or(2);
        ++m_deferredCount;
        return;
    }
    m_asyncMode = true;
    if (m_state == 4)
        m_state = 3;
    Validate(kValidateAsyncZoom);
}

void cSceneGraph::ViewportPanned()
{
    if (!m_interruptible.load() || !m_asyncMode || !m_jobRunning || !m_viewportLink)
        return;
    const QRectF v = m_viewportLink->GetVisibleImageRect();
    if (v.isEmpty())
        return;
    Rect r(int(std::floor(v.left())) & ~63, int(std::floor(v.top())) & ~63, (int(std::ceil(v.right())) + 63) & ~63,
           (int(std::ceil(v.bottom())) + 63) & ~63);
    RectList pending = m_pending;
    pending.Intersect(r);
    if (pending.IsEmpty())
        return;
    m_control.fetch_or(2);
    ++m_deferredCount;
}

void cSceneGraph::DoFillJobData(const void* userData)
{
    const auto* job = static_cast<const JobRecord*>(userData);
    m_request = *job;
}

bool cSceneGraph::PrepareJobData()
{
    if (!m_request.valid)
        return false;
    m_current = std::move(m_request);
    m_request = JobRecord();
    return true;
}

void cSceneGraph::EvalJob()
{
    int done = 0;
    for (int pass = 0; pass < m_current.passes; ++pass) {
        if (m_control.load())
            break;
        PassResult r;
        RunPass(m_current, pass, r, &m_control);
        if (m_control.load() & 1)
            break;
        EmitSignalToGUI(pass + 1, &r);
        ++done;
        if (m_control.load())
            break;
        m_interruptible.store(m_current.passes > 1);
    }
    m_interruptible.store(false);
    const int end = (m_control.load() & 1) ? -1 : done;
    m_current.pending.clear();
    EmitSignalToGUI(end, nullptr);
}

void cSceneGraph::SignalFromWorkThread(int n, const void* userData)
{
    // A receiver may close the owner meanwhile: the graph is then abandoned
    // and stays alive until this report has returned.
    ++m_inReport;
    if (userData)
        TakePass(*static_cast<const PassResult*>(userData));
    else
        EndJob(n, m_current.doc, m_current.level);
    --m_inReport;
}

void cSceneGraph::Abandon(std::unique_ptr<cSceneGraph> graph)
{
    if (!graph)
        return;
    cSceneGraph* g = graph.release();
    g->m_abandoned = true;
    QObject::disconnect(g, nullptr, nullptr, nullptr);
    WorkThread* t = g->Thread();
    if (!t || !t->isRunning() || !QCoreApplication::instance()) {
        g->deleteLater();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(t->mutex);
        t->stop.exchange(true);
        t->active.exchange(false);
        t->wake.notify_all();
    }
    // The thread leaves once the report it waits in has returned; polled
    // like the other waits.
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [g, t, poll] {
        if (t->isRunning() || g->m_inReport > 0)
            return;
        poll->stop();
        poll->deleteLater();
        delete g;
    });
    poll->start();
}

} // namespace Zorpa::Document::Detail
