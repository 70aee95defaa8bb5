// Level copies of the scene graph's nodes; see SceneGraphLevels.h.
#include "document/SceneGraphLevels.h"
#include "document/SceneGraphNodes.h"

#include "core/JobsPool.h"
#include "datastorage/LevelReduction.h"
#include "datastorage/TileDiff.h"

#include <algorithm>
#include <unordered_map>

namespace Zorpa::Document::Detail {

using DataStorage::DataChannel;
using DataStorage::kAlphaMask;
using DataStorage::kChannelAlpha;
using DataStorage::PixelPlane;
using DataStorage::RectList;
using Rect = RectList::Rect;

namespace {

// Each halving rounds up and stops at 1, so an odd last column or row keeps a pixel of its own:
// 101 wide gives 51, then 26. LevelRect rounds the far edge up in the same way, so a rectangle
// over the whole document still covers the whole level.
QSize LevelSize(QSize s, int level)
{
    for (int i = 0; i < level; ++i)
        s = QSize(std::max(1, (s.width() + 1) / 2), std::max(1, (s.height() + 1) / 2));
    return s;
}

Rect AlignOut(const Rect& r, const QSize& size)
{
    if (r.IsEmpty())
        return Rect();
    Rect a(r.x1 & ~63, r.y1 & ~63, (r.x2 + 63) & ~63, (r.y2 + 63) & ~63);
    a.Intersect(Rect(0, 0, size.width(), size.height()));
    return a.IsEmpty() ? Rect() : a;
}

bool HasActiveEffects(const NodeSG& n)
{
    // The switch wins over the state of the single effects.
    if (n.effectsOff)
        return false;
    for (const auto& list : n.effects)
        for (const EffectSG& e : list)
            if (e.Active())
                return true;
    return false;
}

// The node's own data that a level copy replaces.
bool HasLevelData(const NodeSG& n)
{
    // A raster whose extent is empty gets no reduction of its pixels, and a group has data here
    // only through its masks.
    return (n.kind == NodeKind::Raster && !n.extent.IsEmpty()) || n.useMask || n.useVMask;
}

// Makes room for level k and allocates what the node uses there, with the whole level pending, so
// nothing in it counts as valid until Refresh has run over it. A level already built is left as it
// is. The resize may move the levels, so take references to them only after this call.
void EnsureLevel(NodeLevels& s, const NodeSG& n, int k, const LevelContext& ctx)
{
    if (int(s.levels.size()) <= k)
        s.levels.resize(size_t(k) + 1);
    NodeLevels::Level& l = s.levels[size_t(k)];
    if (l.built)
        return;
    const QSize size = LevelSize(ctx.docSize, k);
    if (n.kind == NodeKind::Raster)
        l.pixels = PixelPlane(ctx.planeMask, ctx.type, size);
    if (n.useMask)
        l.mask = DataChannel(size, n.mask.type());
    if (n.useVMask)
        l.vmask = DataChannel(size, n.vmask.type());
    l.pending = RectList(Rect(0, 0, size.width(), size.height()));
    l.built = true;
}

// One channel to reduce. Neither pointer is owned: src may point at a local of Refresh, so the
// jobs must finish before that call returns.
struct ChannelJob
{
    DataChannel* dst;
    const DataChannel* src;
};

// Brings level k of the node's reductions up to date over q (level k
// coordinates, on its 64 grid). False when stopped.
bool Refresh(NodeSG& n, NodeLevels& s, int k, const RectList& q, const LevelContext& ctx)
{
    // Level k comes first: the calls for finer levels further down then find the list long enough
    // and do not move it.
    EnsureLevel(s, n, k, ctx);
    // Only the part of q that is still pending costs work; asking again for a region already
    // reduced returns at once.
    RectList need(q);
    need.IntersectList(s.levels[size_t(k)].pending);
    if (need.IsEmpty())
        return true;
    const QSize prev = LevelSize(ctx.docSize, k - 1);
    RectList src;
    for (const Rect& r : need) {
        // The source is the doubled rectangle, cut to the finer level where its size is odd: with
        // a finer level 199 wide, 64..100 here reads 128..199, not 128..200. As q lies on the 64
        // grid, src lies on it too, as the recursion requires.
        const Rect x(2 * r.x1, 2 * r.y1, std::min(2 * r.x2, prev.width()), std::min(2 * r.y2, prev.height()));
        if (!x.IsEmpty())
            src.Add(x);
    }
    // Sources: the layer placed on the document grid (level 0), or the
    // finer level.
    PixelPlane pixels;
    DataChannel mask, vmask;
    if (k == 1) {
        if (n.kind == NodeKind::Raster) {
            // The scratch plane is shared by every node refreshed with this ctx, so two refreshes
            // must not use it at once. It is allocated anew only if its size, channels or type do
            // not fit.
            PixelPlane& p = *ctx.scratch;
            if (p.Size() != ctx.docSize || p.GetChannelMask() != ctx.planeMask || p.GetCommonType() != ctx.type)
                p = PixelPlane(ctx.planeMask, ctx.type, ctx.docSize);
            // A refresh that was stopped returns before its closing fill, so tiles of another
            // layer may still be here. The fill also blanks the parts of src that the layer does
            // not cover.
            p.FillRegion(src, nullptr, p.GetPixelFormat(ctx.planeMask));
            const Rect layer(n.px, n.py, n.px + n.pixels.Width(), n.py + n.pixels.Height());
            RectList own(src);
            own.Intersect(layer);
            const uint32_t m = n.pixels.GetChannelMask(ctx.planeMask);
            p.CopyRegionAt(own, n.pixels, m, QPoint(n.px, n.py));
            if (!(m & kAlphaMask)) {
                // A layer without alpha is opaque over its rectangle.
                DataChannel* a = p.GetChannelForWrite(kChannelAlpha);
                for (const Rect& x : own)
                    DataStorage::fillRectMax(*a, x);
            }
            // Tiles are counted from each rectangle's size, rounded up, not from its place on the
            // grid: 71 by 64 pixels count as 2.
            if (ctx.tilesRead)
                for (const Rect& x : own)
                    *ctx.tilesRead += int64_t((x.Width() + 63) / 64) * ((x.Height() + 63) / 64);
            pixels = p;
        }
        // Puts a mask at its offset on a channel of document size, over src only. The plane is
        // just a carrier for the region copy; the id 14 has to be the same in all three calls.
        auto place = [&](const DataChannel& from, int x, int y) {
            PixelPlane tmp(DataChannel(ctx.docSize, from.type()), 14);
            RectList inside(src);
            inside.Intersect(Rect(x, y, x + from.width(), y + from.height()));
            tmp.CopyChannelRegionFrom(inside, from, 14, QPoint(x, y));
            return DataChannel(*tmp.GetChannel(14));
        };
        if (n.useMask)
            mask = place(n.mask, n.mx, n.my);
        // The vector mask carries no offset: it already lies on the document grid.
        if (n.useVMask)
            vmask = place(n.vmask, 0, 0);
    } else {
        // Recurses down to level 1, the one level made from the node's own data. Finer levels
        // finished before a stop keep their result, as each has already cleared its own pending
        // region.
        if (!Refresh(n, s, k - 1, src, ctx))
            return false;
        const NodeLevels::Level& f = s.levels[size_t(k) - 1];
        pixels = f.pixels;
        mask = f.mask;
        vmask = f.vmask;
    }
    // Leaving here keeps need in pending, so the next call does this region again.
    if (ctx.stop && ctx.stop->load(std::memory_order_relaxed))
        return false;
    NodeLevels::Level& l = s.levels[size_t(k)];
    std::vector<ChannelJob> jobs;
    // The writable channels are fetched on this thread, before the jobs start. A channel missing
    // on either side is skipped.
    if (n.kind == NodeKind::Raster)
        for (int id = 1; id <= 17; ++id)
            if ((ctx.planeMask & (1u << id)) && pixels.GetChannel(id) && l.pixels.GetChannel(id))
                jobs.push_back({l.pixels.GetChannelForWrite(id), pixels.GetChannel(id)});
    if (n.useMask)
        jobs.push_back({&l.mask, &mask});
    if (n.useVMask)
        jobs.push_back({&l.vmask, &vmask});
    // Each job writes one channel of its own, so the threads share no destination.
    auto run = [&](uint32_t first, uint32_t last) {
        for (uint32_t j = first; j < last; ++j)
            for (const Rect& x : src)
                DataStorage::reduceAverage(*jobs[j].dst, *jobs[j].src, DataStorage::HalvedRect(x), x);
    };
    JobsPool::ParallelFor(0, uint32_t(jobs.size()), run, 1, int(jobs.size()));
    if (k == 1 && n.kind == NodeKind::Raster) {
        // Back to blank: the scratch keeps no layer tiles alive.
        pixels = PixelPlane();
        ctx.scratch->FillRegion(src, nullptr, ctx.scratch->GetPixelFormat(ctx.planeMask));
    }
    // The reduction does not look at the stop flag, so need is complete by now and may leave
    // pending even if the call then reports a stop.
    l.pending.Subtract(need);
    return !(ctx.stop && ctx.stop->load(std::memory_order_relaxed));
}

// Builds a copy of the node as it looks at the level, with its children and base copied in turn;
// the original keeps its own data and gains only the cached reductions. The level must be at least
// 1, because Refresh ends its recursion there. After a stop the returned copy is only partly
// converted and must not be drawn.
std::shared_ptr<NodeSG> LevelCopy(const std::shared_ptr<NodeSG>& n, int level, const RectList& rects, bool wide,
                                  const LevelContext& ctx, bool& stopped)
{
    auto c = std::make_shared<NodeSG>(*n);
    const QSize size = LevelSize(ctx.docSize, level);
    const Rect bounds(0, 0, size.width(), size.height());
    auto scaled = [&](const Rect& r) {
        Rect x = LevelRect(r, level);
        x.Intersect(bounds);
        return x.IsEmpty() ? Rect() : x;
    };
    // The extents take the margin of MarkCoarseLevels: what effects reach
    // at the level's scale may pass the scaled level-0 reach by rounding.
    auto widened = [&](const Rect& r) {
        Rect x = LevelRect(r, level);
        if (x.IsEmpty())
            return Rect();
        x = Rect(x.x1 - kLevelMargin, x.y1 - kLevelMargin, x.x2 + kLevelMargin, x.y2 + kLevelMargin);
        x.Intersect(bounds);
        return x.IsEmpty() ? Rect() : x;
    };
    const bool fx = HasActiveEffects(*n);
    // Only nodes with active effects and groups, whose extent may include the effects of children,
    // take the margin.
    c->extent = fx || n->kind == NodeKind::Group ? widened(n->extent) : scaled(n->extent);
    c->ownExtent = scaled(n->ownExtent);
    // Once set, the flag passes down to all children and the base: below an active effect the
    // whole extent is refreshed, not just the rectangles asked for.
    const bool w = wide || HasActiveEffects(*n) || (n->base && HasActiveEffects(*n->base));
    if (HasLevelData(*n) && !c->extent.IsEmpty()) {
        RectList q;
        if (w) {
            q = RectList(AlignOut(c->extent, size));
        } else {
            // Cut to the extent first, aligned after: rects 0..20 and an extent of 10..70 give
            // 10..20, then the tile 0..64.
            RectList r(rects);
            r.Intersect(c->extent);
            q = AlignedAtLevel(r, size);
        }
        // The cache hangs on the original node, not on the copy, so the next copy of the same node
        // finds it.
        if (!n->levels)
            n->levels = std::make_shared<NodeLevels>();
        NodeLevels& s = *n->levels;
        if (!q.IsEmpty() && !Refresh(*n, s, level, q, ctx)) {
            stopped = true;
            return c;
        }
        // With an empty q no refresh has run, yet the copy still needs planes of the level's size.
        EnsureLevel(s, *n, level, ctx);
        const NodeLevels::Level& l = s.levels[size_t(level)];
        if (n->kind == NodeKind::Raster) {
            c->pixels = l.pixels;
            // The reduced plane covers the whole document at this level, so the layer's offset is
            // already in it; keeping px and py would shift it twice. The same goes for mx and my.
            c->px = c->py = 0;
        }
        if (n->useMask) {
            c->mask = l.mask;
            c->mx = c->my = 0;
        }
        if (n->useVMask)
            c->vmask = l.vmask;
    }
    for (auto& child : c->children) {
        child = LevelCopy(child, level, rects, w, ctx, stopped);
        if (stopped)
            return c;
    }
    if (c->base)
        c->base = LevelCopy(c->base, level, rects, w, ctx, stopped);
    return c;
}

// Lists each parent before its children. A clipping node is left out itself, but its base and
// children are taken. The pointers are valid only while the lists keep the nodes.
void Flatten(const std::vector<std::shared_ptr<NodeSG>>& list, std::vector<NodeSG*>& out)
{
    for (const auto& n : list) {
        if (n->kind != NodeKind::Clipping)
            out.push_back(n.get());
        if (n->base) {
            out.push_back(n->base.get());
            Flatten(n->base->children, out);
        }
        Flatten(n->children, out);
    }
}

bool SameChannelShape(const DataChannel& a, const DataChannel& b)
{
    return a.size() == b.size() && a.type() == b.type();
}

// Whether the new node's reductions can come from the old node's: the same
// placement, sizes and channel set, only tiles may differ.
bool Compatible(const NodeSG& o, const NodeSG& n)
{
    if (o.kind != n.kind || o.useMask != n.useMask || o.useVMask != n.useVMask)
        return false;
    if (n.kind == NodeKind::Raster &&
        (o.px != n.px || o.py != n.py || o.pixels.Size() != n.pixels.Size() ||
         o.pixels.GetChannelMask() != n.pixels.GetChannelMask() || o.extent.IsEmpty() != n.extent.IsEmpty()))
        return false;
    if (n.useMask && (o.mx != n.mx || o.my != n.my || !SameChannelShape(o.mask, n.mask)))
        return false;
    return !n.useVMask || SameChannelShape(o.vmask, n.vmask);
}

} // namespace

// Rounds outwards: 5..9 at level 2 becomes 1..3, since 5 >> 2 is 1 and (9 + 3) >> 2 is 3. Level 0
// returns r unchanged.
Rect LevelRect(const Rect& r, int level)
{
    if (r.IsEmpty() || level <= 0)
        return r;
    const int add = (1 << level) - 1;
    return Rect(r.x1 >> level, r.y1 >> level, (r.x2 + add) >> level, (r.y2 + add) >> level);
}

// The margin is in pixels of the level and is added before the alignment, so it can pull in a
// neighbouring tile: 130..200 at level 1 is 65..100, which marks 64..128, but with a margin of 2
// it is 63..102 and marks 0..128.
void AddLevelMarks(RectList& pending, const RectList& rects, int level, const QSize& size, int margin)
{
    for (const Rect& r : rects) {
        Rect x = LevelRect(r, level);
        if (x.IsEmpty())
            continue;
        x = AlignOut(Rect(x.x1 - margin, x.y1 - margin, x.x2 + margin, x.y2 + margin), size);
        if (!x.IsEmpty())
            pending.Add(x);
    }
}

// Takes rectangles already in level coordinates; unlike AddLevelMarks it does not scale them.
RectList AlignedAtLevel(const RectList& rects, const QSize& size)
{
    RectList out;
    for (const Rect& r : rects) {
        const Rect a = AlignOut(r, size);
        if (!a.IsEmpty())
            out.Add(a);
    }
    return out;
}

// The group's plane shares the Level record with the node's reductions but has its own built flag
// and pending list. Any change of size, channels or type starts a blank plane with everything
// pending. The reference holds only until the levels grow again.
NodeLevels::Level& NodeLevels::GroupLevel(int level, const QSize& size, uint32_t planeMask, int type)
{
    if (int(levels.size()) <= level)
        levels.resize(size_t(level) + 1);
    Level& l = levels[size_t(level)];
    if (!l.groupBuilt || l.group.Size() != size || l.group.GetChannelMask() != planeMask ||
        l.group.GetCommonType() != type) {
        l.group = PixelPlane(planeMask, type, size);
        l.groupPending = RectList(Rect(0, 0, size.width(), size.height()));
        l.groupBuilt = true;
    }
    return l;
}

void NodeLevels::MarkGroup(const RectList& rects)
{
    for (size_t k = 0; k < levels.size(); ++k) {
        Level& l = levels[k];
        if (!l.groupBuilt || rects.IsEmpty())
            continue;
        // Level 0 needs no margin, as nothing is rounded there.
        AddLevelMarks(l.groupPending, rects, int(k), l.group.Size(), k == 0 ? 0 : kLevelMargin);
    }
}

// Frees only the group planes; the node's own reductions in the same records stay valid.
void NodeLevels::DropGroup()
{
    for (Level& l : levels) {
        l.groupBuilt = false;
        l.group = PixelPlane();
        l.groupPending.Clear();
    }
}

void EffectCache::Prepare(int level, const QSize& size, uint32_t mask, int type)
{
    if (level < 0)
        return;
    if (int(levels.size()) <= level)
        levels.resize(size_t(level) + 1);
    Level& l = levels[size_t(level)];
    if (l.built && l.plane.Size() == size && l.plane.GetChannelMask() == mask && l.plane.GetCommonType() == type)
        return;
    l.plane = PixelPlane(mask, type, size);
    l.pending = RectList(Rect(0, 0, size.width(), size.height()));
    l.built = true;
}

// Unlike Prepare it never allocates: a level that does not match exactly gives null. A hit says
// nothing about valid content, so pending still has to be looked at.
EffectCache::Level* EffectCache::Find(int level, const QSize& size, uint32_t mask, int type)
{
    if (level < 0 || level >= int(levels.size()))
        return nullptr;
    Level& l = levels[size_t(level)];
    if (!l.built || l.plane.Size() != size || l.plane.GetChannelMask() != mask || l.plane.GetCommonType() != type)
        return nullptr;
    return &l;
}

namespace {
constexpr int kFxPendingRects = 64;
} // namespace

void EffectCache::Mark(const RectList& rects)
{
    if (rects.IsEmpty())
        return;
    for (size_t k = 0; k < levels.size(); ++k) {
        Level& l = levels[k];
        if (!l.built)
            continue;
        const QSize size = l.plane.Size();
        AddLevelMarks(l.pending, rects, int(k), size, k == 0 ? 0 : kFxLevelMargin);
        // Marks at a level that is not shown pile up from edit to edit: a
        // long list is snapped to a coarser grid (drawing more than changed
        // gives the same pixels) so that looking it up stays cheap.
        for (int step = 256; l.pending.Count() > kFxPendingRects && step <= 4096; step *= 2) {
            l.pending.AlignToGrid(step, false);
            // Snapping to the coarser grid can reach past the plane's edge.
            l.pending.Intersect(Rect(0, 0, size.width(), size.height()));
        }
    }
}

void MarkCoarseLevels(LevelPlaneCache& cache, const RectList& rects, uint32_t channelMask)
{
    if (rects.IsEmpty() || !channelMask)
        return;
    // Starts at 1: marking level 0 is left to the caller.
    for (int k = 1; k < cache.LevelCount(); ++k) {
        LevelPlaneCache::Level& l = cache.GetLevel(k);
        const Rect bounds = l.plane.Bounds();
        bool changed = false;
        for (const Rect& r : rects) {
            Rect x = LevelRect(r, k);
            if (x.IsEmpty())
                continue;
            x = Rect(x.x1 - kLevelMargin, x.y1 - kLevelMargin, x.x2 + kLevelMargin, x.y2 + kLevelMargin);
            x.Intersect(bounds);
            // The |= runs Add for every rectangle; a short-circuiting || would skip the rest after
            // the first change.
            if (!x.IsEmpty())
                changed |= l.pending.Add(channelMask, x);
        }
        if (changed)
            l.Coarsen();
    }
}

// Moves the reductions from the old nodes to the matching new ones, so that an edit reduces only
// the changed tiles again. The old nodes lose their caches. Group planes move along in the same
// object, and their pending lists are not touched here.
void TakeNodeLevels(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                    const std::vector<std::shared_ptr<NodeSG>>& newList)
{
    std::vector<NodeSG*> a, b;
    Flatten(oldList, a);
    std::unordered_map<uint64_t, NodeSG*> old;
    // The key joins id and kind, so a node that changed its kind finds no match. Of several old
    // nodes with one key, the first is kept.
    for (NodeSG* n : a)
        if (n->levels)
            old.emplace((uint64_t(n->id) << 8) | uint64_t(n->kind), n);
    if (old.empty())
        return;
    Flatten(newList, b);
    for (NodeSG* n : b) {
        auto it = old.find((uint64_t(n->id) << 8) | uint64_t(n->kind));
        if (it == old.end() || !Compatible(*it->second, *n))
            continue;
        NodeSG& o = *it->second;
        // The changed tiles, document coordinates.
        RectList changed;
        auto diff = [&](const DataChannel& x, const DataChannel& y, int dx, int dy) {
            RectList local;
            DataStorage::DifferingTileRects(x, y, local);
            local.Translate(dx, dy);
            changed.Unite(local);
        };
        if (n->kind == NodeKind::Raster) {
            for (int id = 1; id <= 30; ++id) {
                const DataChannel* x = o.pixels.GetChannel(id);
                const DataChannel* y = n->pixels.GetChannel(id);
                // The same channel object cannot differ. Compatible has already made sure that
                // both nodes have the same channel set.
                if (x && y && x != y)
                    diff(*x, *y, n->px, n->py);
            }
        }
        if (n->useMask)
            diff(o.mask, n->mask, n->mx, n->my);
        if (n->useVMask)
            diff(o.vmask, n->vmask, 0, 0);
        n->levels = std::move(o.levels);
        // Each cache goes to one new node at most.
        old.erase(it);
        if (changed.IsEmpty())
            continue;
        for (size_t k = 1; k < n->levels->levels.size(); ++k) {
            NodeLevels::Level& l = n->levels->levels[k];
            if (!l.built)
                continue;
            // A group has no pixels at this level, so the size comes from whichever mask it uses.
            const QSize size =
                l.pixels.Width() > 0 ? l.pixels.Size() : (l.mask.width() > 0 ? l.mask.size() : l.vmask.size());
            for (const Rect& r : changed) {
                // With a layer at x 10, the changed tile 64..128 is 74..138 in the document,
                // 37..69 at level 1, and marks 0..128. No margin is needed, as Refresh reads
                // exactly the doubled rectangle.
                const Rect x = AlignOut(LevelRect(r, int(k)), size);
                if (!x.IsEmpty())
                    l.pending.Add(x);
            }
        }
    }
}

std::vector<std::shared_ptr<NodeSG>> LevelNodes(const std::vector<std::shared_ptr<NodeSG>>& nodes, int level,
                                                const RectList& rects, const LevelContext& ctx)
{
    std::vector<std::shared_ptr<NodeSG>> out;
    out.reserve(nodes.size());
    bool stopped = false;
    for (const auto& n : nodes) {
        out.push_back(LevelCopy(n, level, rects, false, ctx, stopped));
        // Copies made so far are dropped, but the reductions finished for them stay cached on the
        // nodes. An empty result for a list that was not empty means stopped.
        if (stopped)
            return {};
    }
    return out;
}

} // namespace Zorpa::Document::Detail
