// Scene graph: node snapshots, change marking and the compositing of dirty
// rectangles. See SceneGraph.h for the model.
#include "document/SceneGraph.h"

#include "datastorage/DataChannel.h"
#include "datastorage/TileDiff.h"
#include "datastorage/UpdateRegion.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Processing.h"
#include "document/BlendFunctions.h"
#include "document/BlendIf.h"
#include "document/CrossFade.h"
#include "document/Adjustment.h"
#include "document/Layer.h"
#include "document/LayerGroup.h"

#include "core/JobsPool.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document::Detail {

using DataStorage::DataChannel;
using DataStorage::PixelPlane;
using DataStorage::RectList;
using Rect = RectList::Rect;
using DataStorage::PixelFormat;

enum class NodeKind { Raster, Group, Clipping, Adjust };

// One node: the snapshot of a layer (or, for Clipping, of a base with the
// layers clipped to it).
struct NodeSG
{
    NodeKind kind = NodeKind::Raster;
    uint32_t id = 0;
    const void* layerObject = nullptr; // identity of the snapshotted layer
    bool shown = true;
    bool clipped = false;
    // Blend settings.
    int32_t mode = kModeNormal;
    float opacity = 1.0f;
    float fill = 1.0f;
    LayerCombiner::ptr_t combiner; // private copy, Normal when the layer has none
    bool hasBlendIf = false;
    LayerCombinerFilter blendIfRanges;
    uint32_t blendChannels = 0;
    // Pixels (raster) in layer coordinates and the layer's integer position.
    PixelPlane pixels;
    int px = 0, py = 0;
    // Layer mask in document coordinates at (mx, my).
    bool useMask = false;
    DataChannel mask;
    int mx = 0, my = 0;
    // Document-coordinate extent of what the node can touch (clipped to the
    // canvas); for groups the union of the descendants'.
    Rect extent;
    // Children (groups: bottom first; clipping: clipped layers, bottom first).
    std::vector<std::shared_ptr<NodeSG>> children;
    std::shared_ptr<NodeSG> base; // clipping: the base
    Adjustment::ptr_t adjustment; // adjustment layers
    // Number of the node in its graph (pre-order): its work plane is slot
    // `index` of the render band's planes.
    int index = 0;
};

namespace {

constexpr uint32_t kAlphaBit = 0x2000u;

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
    n.blendChannels = ((bc & 0x1ffeu) ? (bc & ctx.colourMask) : ctx.colourMask) | kAlphaBit;
    if (layer.Mask() && (bc == 0 || (bc & 0x4000u))) {
        n.useMask = true;
        n.mask = *layer.Mask();
        n.mx = int(std::floor(layer.MaskOffset().x()));
        n.my = int(std::floor(layer.MaskOffset().y()));
    }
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
        return n;
    }
    case 1:
    case 8: return MakeRaster(layer, ctx);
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
        // Kinds without pixels of their own (adjustments and the vector
        // kinds before their renderers exist) composite nothing.
        return nullptr;
    }
}

// ---- change marking ---------------------------------------------------------

struct FlatEntry
{
    const NodeSG* node;
    uint32_t parent;
    int clipped; // 0 plain, 1 clipped to the layer below, 2 base of a clipping group
};

void Flatten(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t parent, std::vector<FlatEntry>& out)
{
    for (const auto& n : list) {
        if (n->kind == NodeKind::Clipping) {
            out.push_back({n->base.get(), parent, 2});
            if (n->base->kind == NodeKind::Group)
                Flatten(n->base->children, n->base->id, out);
            for (const auto& c : n->children) {
                out.push_back({c.get(), parent, 1});
                if (c->kind == NodeKind::Group)
                    Flatten(c->children, c->id, out);
            }
            continue;
        }
        out.push_back({n.get(), parent, n->clipped ? 1 : 0});
        if (n->kind == NodeKind::Group)
            Flatten(n->children, n->id, out);
    }
}

bool SameSettings(const NodeSG& a, const NodeSG& b)
{
    return a.kind == b.kind && a.shown == b.shown && a.mode == b.mode && a.opacity == b.opacity && a.fill == b.fill &&
           a.hasBlendIf == b.hasBlendIf && (!a.hasBlendIf || a.blendIfRanges.IsEqual(b.blendIfRanges)) &&
           a.blendChannels == b.blendChannels && a.useMask == b.useMask && a.mx == b.mx && a.my == b.my;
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
void MarkNodeChange(const NodeSG& o, const NodeSG& n, RectList& dirty)
{
    // A changed extent changes where a group's opacity and masks act (the
    // cross-fades round even where nothing was drawn): both extents redo.
    if (!SameSettings(o, n) || !(o.extent == n.extent)) {
        dirty.Add(o.extent);
        dirty.Add(n.extent);
        return;
    }
    if (o.useMask) {
        if (o.mask.size() != n.mask.size()) {
            dirty.Add(o.extent);
            dirty.Add(n.extent);
        } else {
            SameChannelObjects(o.mask, n.mask, dirty, o.mx, o.my);
        }
    }
    if (o.kind == NodeKind::Adjust) {
        if (o.adjustment.get() != n.adjustment.get() &&
            (!o.adjustment || !n.adjustment || !o.adjustment->IsEqual(*n.adjustment))) {
            dirty.Add(o.extent);
            dirty.Add(n.extent);
        }
        return;
    }
    if (o.kind != NodeKind::Raster)
        return;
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
            SameChannelObjects(*a, *b, dirty, n.px, n.py);
    }
}

void MarkChanges(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                 const std::vector<std::shared_ptr<NodeSG>>& newList, RectList& dirty)
{
    std::vector<FlatEntry> a, b;
    Flatten(oldList, 0, a);
    Flatten(newList, 0, b);
    auto same = [](const FlatEntry& x, const FlatEntry& y) {
        return x.node->id == y.node->id && x.parent == y.parent && x.clipped == y.clipped &&
               x.node->kind == y.node->kind;
    };
    size_t head = 0;
    while (head < a.size() && head < b.size() && same(a[head], b[head]))
        ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && same(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
        ++tail;
    // Everything between the common head and tail moved, appeared or left.
    for (size_t i = head; i + tail < a.size(); ++i)
        dirty.Add(a[i].node->extent);
    for (size_t i = head; i + tail < b.size(); ++i)
        dirty.Add(b[i].node->extent);
    auto compare = [&](size_t i, size_t j) { MarkNodeChange(*a[i].node, *b[j].node, dirty); };
    for (size_t i = 0; i < head; ++i)
        compare(i, i);
    for (size_t k = 0; k < tail; ++k)
        compare(a.size() - 1 - k, b.size() - 1 - k);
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

int Number(const std::vector<std::shared_ptr<NodeSG>>& list, int next)
{
    for (const auto& n : list) {
        n->index = next++;
        if (n->base) {
            n->base->index = next++;
            next = Number(n->base->children, next);
        }
        next = Number(n->children, next);
    }
    return next;
}

// ---- rendering --------------------------------------------------------------

struct RenderContext
{
    BlendPool& pool;
    const std::atomic<int>* stop;
    uint32_t planeMask; // colour channels of the document with alpha
    int type;
    // The work planes of this render band, one per node (document size),
    // valid over the rectangles of the render in progress only.
    std::vector<PixelPlane>* work;
    PixelFormat format;
    QSize size;
    DataChannel* opaque; // 8-bit, every sample 255, the canvas size
    bool Stopped() const { return stop && stop->load(std::memory_order_relaxed) != 0; }
    PixelPlane& Work(const NodeSG& n)
    {
        PixelPlane& p = (*work)[size_t(n.index)];
        if (p.Size() != size || p.GetChannelMask() != planeMask || p.GetCommonType() != type)
            p = PixelPlane(format, size);
        return p;
    }
};

void Render(NodeSG& n, PixelPlane& target, const RectList& rects, RenderContext& rc,
            const LayerCombiner* overrideCombiner);

// alpha of work *= mask over rects; outside the mask channel the layer is
// hidden.
void ApplyMask(NodeSG& n, PixelPlane& work, const RectList& rects)
{
    if (!n.useMask || rects.IsEmpty())
        return;
    DataChannel* alpha = work.GetChannelForWrite(13);
    if (!alpha)
        return;
    auto op = DataStorage::MakeProcessing_mul(alpha->type(), alpha->type(), n.mask.type());
    if (!op)
        return;
    DataChannel alphaIn(*alpha);
    DataStorage::ProcessChannels3(*op, DataStorage::ProcessingTarget(alpha, rects, true, 0),
                                  DataStorage::ProcessingSource(&alphaIn, {0, 0}),
                                  DataStorage::ProcessingSource(&n.mask, {n.mx, n.my}));
}

void Dissolve(PixelPlane& work, const RectList& rects, float weight)
{
    DataChannel* alpha = work.GetChannelForWrite(13);
    if (!alpha || rects.IsEmpty())
        return;
    DataChannel in(*alpha);
    DissolveAlpha(*alpha, in, rects, weight, 0);
}

void BlendIfStep(NodeSG& n, PixelPlane& work, const PixelPlane& target, const RectList& rects)
{
    if (!n.hasBlendIf || rects.IsEmpty())
        return;
    DataChannel* alpha = work.GetChannelForWrite(13);
    if (!alpha)
        return;
    const QPoint zero(0, 0);
    ApplyBlendIf(n.blendIfRanges, *alpha, rects, work, &zero, target, &zero);
}

// Lays the node's work plane onto the target with a combiner. Pass Through
// (no blend function) blends as Normal: a clipping group on a pass-through
// base would otherwise vanish.
void CompositeStep(NodeSG& n, PixelPlane& work, PixelPlane& target, const RectList& rects,
                   const LayerCombiner& combiner, float factor, RenderContext& rc)
{
    if (rects.IsEmpty() || !(factor > 0.0f))
        return;
    uint32_t m = n.blendChannels & rc.planeMask;
    if (!m)
        return;
    const DataChannel* alpha = work.GetChannel(13);
    if (!alpha)
        return;
    if (combiner.Mode() == kModePassThrough) {
        const BlendPoint zero(0, 0);
        BlendFn_Normal(target, rects, &m, target, target.GetChannel(13), work, alpha, &zero, &zero, factor, rc.pool);
        return;
    }
    combiner.Apply(target, rects, &m, work, alpha, nullptr, false, rc.pool, factor, false);
}

void RenderRaster(NodeSG& n, PixelPlane& target, const RectList& rects, RenderContext& rc,
                  const LayerCombiner& combiner)
{
    RectList r = Clipped(rects, n.extent);
    if (r.IsEmpty())
        return;
    // The layer's pixels on the document grid.
    PixelPlane& work = rc.Work(n);
    work.FillRegion(TilesOf(rects, n.extent, target.Bounds()), nullptr, work.GetPixelFormat(rc.planeMask));
    const QPoint off(n.px, n.py);
    const uint32_t src = n.pixels.GetChannelMask(rc.planeMask);
    work.CopyRegionAt(r, n.pixels, src, off);
    if (!(src & kAlphaBit)) {
        // A layer without alpha is opaque over its rectangle.
        DataChannel* a = work.GetChannelForWrite(13);
        for (const Rect& x : r)
            DataStorage::fillRectMax(*a, x);
    }
    if (rc.Stopped())
        return;
    ApplyMask(n, work, r);
    const bool dissolve = combiner.Mode() == kModeDissolve;
    if (dissolve)
        Dissolve(work, r, combiner.Opacity());
    BlendIfStep(n, work, target, r);
    if (rc.Stopped())
        return;
    // Dissolve took the opacity already: each kept pixel is fully present.
    const float factor = dissolve ? combiner.FillOpacity() : combiner.FillOpacity() * combiner.Opacity();
    CompositeStep(n, work, target, r, combiner, factor, rc);
}

void RenderChildren(std::vector<std::shared_ptr<NodeSG>>& children, PixelPlane& target, const RectList& rects,
                    RenderContext& rc)
{
    for (auto& c : children) {
        if (rc.Stopped())
            return;
        Render(*c, target, rects, rc, nullptr);
    }
}

void RenderGroup(NodeSG& n, PixelPlane& target, const RectList& rects, RenderContext& rc, const LayerCombiner& combiner)
{
    if (n.children.empty())
        return;
    const bool pass = combiner.Mode() == kModePassThrough;
    const float o = combiner.FillOpacity() * combiner.Opacity();
    if (!pass) {
        RectList r = Clipped(rects, n.extent);
        if (r.IsEmpty())
            return;
        const RectList t = TilesOf(rects, n.extent, target.Bounds());
        PixelPlane& work = rc.Work(n);
        work.FillRegion(t, nullptr, work.GetPixelFormat(rc.planeMask));
        RenderChildren(n.children, work, t, rc);
        if (rc.Stopped())
            return;
        ApplyMask(n, work, r);
        if (combiner.Mode() == kModeDissolve)
            Dissolve(work, r, combiner.Opacity());
        BlendIfStep(n, work, target, r);
        const float factor = combiner.Mode() == kModeDissolve ? combiner.FillOpacity() : o;
        CompositeStep(n, work, target, r, combiner, factor, rc);
        return;
    }
    if (n.useMask) {
        // The group starts from the composite beneath it; the result is
        // faded in through the mask.
        RectList r = Clipped(rects, n.extent);
        if (r.IsEmpty())
            return;
        const RectList t = TilesOf(rects, n.extent, target.Bounds());
        PixelPlane& work = rc.Work(n);
        work.CopyRegionAt(t, target, rc.planeMask, QPoint(0, 0));
        RenderChildren(n.children, work, t, rc);
        if (rc.Stopped())
            return;
        RectList inMask = Clipped(r, Rect(n.mx, n.my, n.mx + n.mask.width(), n.my + n.mask.height()));
        if (inMask.IsEmpty())
            return;
        // The weight on the document grid: the mask moved to (0, 0).
        DataChannel weight(target.Size(), n.mask.type());
        weight.resize(target.Size(), false);
        {
            PixelPlane tmp(weight, 14);
            tmp.CopyChannelRegionFrom(inMask, n.mask, 14, QPoint(n.mx, n.my));
            weight = *tmp.GetChannel(14);
        }
        CrossFade(target, target, work, &weight, o, inMask, n.blendChannels & rc.planeMask, rc.stop);
        return;
    }
    PixelPlane backdrop(target);
    RenderChildren(n.children, target, rects, rc);
    if (rc.Stopped())
        return;
    // Only where the children can have drawn: elsewhere target and backdrop
    // are equal and the fade's rounding must not touch them.
    const RectList r = Clipped(rects, n.extent);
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
    const RectList t = TilesOf(rects, base.extent, target.Bounds());
    PixelPlane& work = rc.Work(n);
    work.FillRegion(t, nullptr, work.GetPixelFormat(rc.planeMask));
    // The base renders into the clipping plane at full opacity and Normal;
    // its own settings then blend the whole clipping group.
    LayerCombiner normal;
    Render(base, work, t, rc, &normal);
    if (rc.Stopped())
        return;
    RenderChildren(n.children, work, t, rc);
    if (rc.Stopped())
        return;
    // Cut back to the base's coverage.
    DataChannel* k = work.GetChannelForWrite(13);
    const DataChannel* kb = rc.Work(base).GetChannel(13);
    if (k && kb)
        DataStorage::copyRegion(*k, *kb, r, {0, 0});
    const LayerCombiner& bc = *base.combiner;
    // The base's blend settings; a pass-through base blends as Normal.
    const float factor = bc.FillOpacity() * bc.Opacity();
    // Nodes are shared by the render bands: nothing of them is written here.
    CompositeStep(base, work, target, r, bc, factor, rc);
}

// The adjustment applied to the composite beneath, then mixed in at the
// layer's opacity (and masks) by its mode, colours only: the target's alpha
// stays as it was (the backdrop counts as opaque for the mix).
void RenderAdjust(NodeSG& n, PixelPlane& target, const RectList& rects, RenderContext& rc,
                  const LayerCombiner& combiner)
{
    if (!n.adjustment || rects.IsEmpty())
        return;
    PixelPlane& work = rc.Work(n);
    work.CopyRegionAt(rects, target, rc.planeMask, QPoint(0, 0));
    const uint32_t colour = rc.planeMask & 0x1ffeu;
    n.adjustment->Process(work, work, DataStorage::UpdateRegion(colour, rects), 0, nullptr, rc.pool);
    if (rc.Stopped())
        return;
    const DataChannel* srcAlpha = rc.opaque;
    if (n.useMask) {
        DataChannel* a = work.GetChannelForWrite(13);
        for (const Rect& x : rects)
            DataStorage::fillRectMax(*a, x);
        ApplyMask(n, work, rects);
        srcAlpha = work.GetChannel(13);
    }
    BlendFunction fn = combiner.Function();
    if (!fn)
        fn = &BlendFn_Normal;
    uint32_t m = n.blendChannels & colour;
    const float o = combiner.FillOpacity() * combiner.Opacity();
    if (!m || !(o > 0.0f))
        return;
    const BlendPoint zero(0, 0);
    fn(target, rects, &m, target, rc.opaque, work, srcAlpha, &zero, &zero, o, rc.pool);
}

void Render(NodeSG& n, PixelPlane& target, const RectList& rects, RenderContext& rc,
            const LayerCombiner* overrideCombiner)
{
    if (!n.shown || rc.Stopped())
        return;
    const LayerCombiner& combiner = overrideCombiner ? *overrideCombiner : *n.combiner;
    switch (n.kind) {
    case NodeKind::Raster: RenderRaster(n, target, rects, rc, combiner); break;
    case NodeKind::Group: RenderGroup(n, target, rects, rc, combiner); break;
    case NodeKind::Clipping: RenderClipping(n, target, rects, rc); break;
    case NodeKind::Adjust: RenderAdjust(n, target, rects, rc, combiner); break;
    }
}

} // namespace

// ---- cSceneGraph --------------------------------------------------------------

cSceneGraph::cSceneGraph(int threadPriority, bool thumbnailsEnabled) : m_thumbnails(thumbnailsEnabled)
{
    connect(this, SIGNAL(DeferredValidate()), this, SLOT(Validate()), Qt::QueuedConnection);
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
    m_control.store(0);
    m_jobRunning = false;
}

void cSceneGraph::WaitForJob()
{
    while (m_jobRunning) {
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
    m_explicitRects.Clear();
    m_composite = PixelPlane();
    m_validatedDocTag = 0;
}

void cSceneGraph::MarkAll()
{
    m_pending.Clear();
    if (m_composite.Width() > 0 && m_composite.Height() > 0)
        m_pending.Add(m_composite.Bounds());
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
    ctx.colourMask = uint32_t(doc->ColorFormat()) & 0x1ffeu;
    ctx.type = doc->ChannelType();
    ctx.format = PixelFormat::FromMask(ctx.colourMask | kAlphaBit, ctx.type);
    const uint32_t planeMask = ctx.colourMask | kAlphaBit;
    const bool sameCanvas = m_doc && m_composite.Size() == ctx.size && m_workingMask == planeMask &&
                            m_composite.GetCommonType() == ctx.type;
    Rect canvasExtent;
    std::vector<std::shared_ptr<NodeSG>> nodes;
    if (doc->Root() && ctx.size.width() > 0 && ctx.size.height() > 0)
        nodes = MakeList(doc->Root()->Children(), ctx, canvasExtent);
    m_workingMask = planeMask;
    if (!sameCanvas) {
        m_composite = PixelPlane(ctx.format, ctx.size, doc->Profile());
        m_output.Assign(m_composite);
        MarkAll();
    } else {
        RectList dirty;
        MarkChanges(m_nodes, nodes, dirty);
        for (uint32_t id : m_explicit) {
            if (const NodeSG* o = FindNode(m_nodes, id))
                dirty.Add(o->extent);
            if (const NodeSG* n = FindNode(nodes, id))
                dirty.Add(n->extent);
        }
        dirty.Unite(m_explicitRects);
        for (const Rect& r : dirty) {
            Rect a = AlignOut(r);
            a.Intersect(m_composite.Bounds());
            if (!a.IsEmpty())
                m_pending.Add(a);
        }
    }
    m_explicit.clear();
    m_explicitRects.Clear();
    m_doc = doc;
    m_nodes = std::move(nodes);
    m_nodeCount = Number(m_nodes, 0);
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
    (void)id;
    m_explicitRects.Unite(rects);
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
    if (m_pending.IsEmpty() && m_state == 4)
        return;
    m_state = 3;
    m_deferredPosted = true;
    emit DeferredValidate();
}

void cSceneGraph::Composite(const RectList& rects, const std::vector<std::shared_ptr<NodeSG>>& nodes,
                            const std::atomic<int>* stop)
{
    if (rects.IsEmpty())
        return;
    // Bands of whole tile rows composite side by side on the job pool, each
    // with its own work planes, scratch pool and copy of the composite (the
    // copies share tiles; each band writes only its own). Every pixel meets
    // the same tile pieces whatever the banding.
    const int tilesDown = (m_composite.Height() + 63) / 64;
    const int bands = std::max(1, std::min({tilesDown, kMaxBands, MaxThreads()}));
    const int rowsPerBand = (tilesDown + bands - 1) / bands;
    if (int(m_work.size()) < bands)
        m_work.resize(size_t(bands));
    for (auto& w : m_work) {
        if (w.size() < size_t(m_nodeCount))
            w.resize(size_t(m_nodeCount));
    }
    while (int(m_pools.size()) < bands)
        m_pools.push_back(std::make_unique<BlendPool>());
    if (m_opaque.size() != m_composite.Size()) {
        m_opaque = DataChannel(m_composite.Size(), -1);
        DataStorage::fillRectMax(m_opaque, m_opaque.bounds());
    }
    std::vector<RectList> bandRects(static_cast<size_t>(bands));
    std::vector<PixelPlane> bandPlanes(static_cast<size_t>(bands));
    for (int b = 0; b < bands; ++b) {
        bandRects[size_t(b)] = Clipped(rects, Rect(0, b * rowsPerBand * 64, m_composite.Width(),
                                                   std::min(m_composite.Height(), (b + 1) * rowsPerBand * 64)));
        bandPlanes[size_t(b)] = m_composite;
    }
    auto runBand = [&](uint32_t first, uint32_t last) {
        for (uint32_t b = first; b < last; ++b) {
            const RectList& r = bandRects[b];
            if (r.IsEmpty())
                continue;
            PixelPlane& target = bandPlanes[b];
            RenderContext rc{*m_pools[b], stop,     m_workingMask, target.GetCommonType(),
                             &m_work[b],  m_format, target.Size(), &m_opaque};
            target.FillRegion(r, nullptr, target.GetPixelFormat(m_workingMask));
            for (const auto& n : nodes) {
                if (rc.Stopped())
                    return;
                Render(*n, target, r, rc, nullptr);
            }
        }
    };
    JobsPool::ParallelFor(0, uint32_t(bands), runBand, 1, bands);
    for (int b = 0; b < bands; ++b) {
        if (!bandRects[size_t(b)].IsEmpty())
            m_composite.CopyRegionAt(bandRects[size_t(b)], bandPlanes[size_t(b)], m_workingMask, QPoint(0, 0));
    }
}

void cSceneGraph::Finish(const RectList& done, const DocumentData::ptr_t& doc)
{
    m_pending.Subtract(done);
    if (!done.IsEmpty()) {
        if (m_output.Size() != m_composite.Size() || m_output.NumLevels() == 0) {
            m_output.Assign(m_composite);
        } else {
            m_output.SetCurrentLevel(0, false);
            m_output.GetLevel(0).CopyRegionFromPlane(m_composite, m_workingMask, done, QPoint(0, 0));
        }
    }
    if (m_pending.IsEmpty()) {
        m_state = 4;
        m_validatedDocTag = doc ? doc->Tag() : 0;
        emit Validated(doc.get());
    } else {
        m_state = 3;
    }
}

void cSceneGraph::Validate(int vmode)
{
    m_deferredPosted = false;
    if (m_state < 3)
        return;
    if (m_jobRunning) {
        if (vmode < kValidateSync)
            return; // the job's end validates again when something is left
        StopJob();
    }
    if (m_state == 4 && m_pending.IsEmpty())
        return;
    RectList rects = m_pending;
    const bool async = vmode < kValidateSync && m_viewport && Thread();
    if (!async) {
        Composite(rects, m_nodes, nullptr);
        Finish(rects, m_doc);
        return;
    }
    JobRecord job;
    job.rects = rects;
    job.nodes = m_nodes;
    job.doc = m_doc;
    job.valid = true;
    m_jobRunning = true;
    m_control.store(0);
    SetActive(true);
    RunJob(&job);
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
    Composite(m_current.rects, m_current.nodes, &m_control);
    const bool done = m_control.load() == 0;
    EmitSignalToGUI(done ? 1 : 0, &m_current);
}

void cSceneGraph::SignalFromWorkThread(int n, const void* userData)
{
    const auto* job = static_cast<const JobRecord*>(userData);
    m_jobRunning = false;
    if (n == 1 && job) {
        Finish(job->rects, job->doc);
        if (!m_pending.IsEmpty())
            RequestValidation();
    }
}

} // namespace Zorpa::Document::Detail
