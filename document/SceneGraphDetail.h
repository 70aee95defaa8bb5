// What the scene graph's source files share (SceneGraph.cpp and the
// SceneGraph*.cpp files beside it): the node-list helpers, the change and
// cache steps, the render context and the render entry. Internal to the
// document library.
#pragma once

#include "document/SceneGraph.h"
#include "document/SceneGraphLevels.h"
#include "document/SceneGraphNodes.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "document/Layer.h"

#include <QSize>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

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

Rect AlignOut(const Rect& r);

// The whole tiles of rects that meet an extent, clipped to the canvas. Work
// planes are reset over these so that every tile a pixel operation sees is
// in the same state in an incremental and a full composite (the operations
// settle uniform tiles by shortcuts whose rounding differs from the per-pixel
// path).
RectList TilesOf(const RectList& rects, const Rect& extent, const Rect& canvas);

RectList Clipped(const RectList& rects, const Rect& r);

struct BuildContext
{
    QSize size;
    uint32_t colourMask = 0;
    int type = -1;
    PixelFormat format;
};

// Without a summary: whether the node has an active effect at all. With
// one: fills it and answers whether any placement list has an active one.
bool SummarizeEffects(const NodeSG& n, EffectSummary* s);

// What the active effects reach from rects (document coordinates), with
// rects themselves, within the canvas.
RectList SpreadByEffects(const NodeSG& n, const RectList& rects, const Rect& canvas, uint32_t mask);

// The layer area the active effects read to draw rects (at the zoom).
RectList EffectSources(const NodeSG& n, const RectList& rects, double zoom);

// Children bottom first; a clipped layer joins the clipping node of the
// nearest unclipped layer below it. Clipped layers with nothing below them
// composite as plain layers.
std::vector<std::shared_ptr<NodeSG>> MakeList(const std::vector<Layer::ptr_t>& layers, const BuildContext& ctx,
                                              Rect& extent);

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
             int top = -1);

// The top-level index of the first node with the id, -1 for none.
int TopIndexOf(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t id);

// The Flatten index of the first node with the id, SIZE_MAX for none.
size_t FlatIndexOf(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t id);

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
std::vector<ListStep> WayTo(const std::vector<std::shared_ptr<NodeSG>>& list, size_t top, uint32_t id);

// The node index of a list's owner: the group, or the clipping node of a
// base (ownerKind 3); -1 when it is not there.
int OwnerIndexOf(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t owner, int ownerKind);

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

bool SameChannelObjects(const DataChannel& a, const DataChannel& b, RectList& diff, int dx, int dy);

void MarkChanges(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                 const std::vector<std::shared_ptr<NodeSG>>& newList, RectList& dirty, const Rect& canvas,
                 uint32_t planeMask, ChangeSummary* summary = nullptr);

// A change inside a group with effects changes the group's shape: its
// effects carry the change further (innermost groups first).
void SpreadThroughGroups(const std::vector<std::shared_ptr<NodeSG>>& list, RectList& dirty, const Rect& canvas,
                         uint32_t planeMask);

const NodeSG* FindNode(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t id);

// What changed among the descendants of a group between its old node `o`
// and its new node `n`: the tree comparison run on their children, the
// extents of the layers the change entries name, and the rectangles named
// for a layer, each widened by effects and through the groups inside.
RectList ChangesInsideGroup(const NodeSG& o, const NodeSG& n, const std::vector<uint32_t>& ids,
                            const std::vector<std::pair<uint32_t, RectList>>& idRects, const Rect& canvas,
                            uint32_t planeMask);

int Number(const std::vector<std::shared_ptr<NodeSG>>& list, int next);

void FlagCacheableGroups(const std::vector<std::shared_ptr<NodeSG>>& list, bool enabled);

// New groups that took an old group's caches (TakeNodeLevels) mark there
// what changed among their descendants; a group that did not keep a cache
// before or does not now drops it.
void TakeGroupCaches(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                     const std::vector<std::shared_ptr<NodeSG>>& newList, const std::vector<uint32_t>& ids,
                     const std::vector<std::pair<uint32_t, RectList>>& idRects, const Rect& canvas, uint32_t planeMask);

void PrepareGroupCaches(const std::vector<std::shared_ptr<NodeSG>>& list, int level, const QSize& size,
                        uint32_t planeMask, int type);

// Every effect of the nodes gets its cache level for a render at `level`
// (before the runs start: they only look levels up).
void PrepareEffectCaches(const std::vector<std::shared_ptr<NodeSG>>& list, int level, const QSize& size,
                         uint32_t planeMask, int type);

// An all-opaque channel of the size and type, kept in the pool under
// "ConstTyped"; the 8-bit one itself for 8-bit planes.
DataChannel* OpaqueOfType(BlendPool& pool, const QSize& size, int type, DataChannel* opaque8);

// Every adjustment node gets its scratch pools (one per render slot) and its
// processing format for a render of the canvas size (before the runs start:
// renders only read them). A format the adjustment keeps drops the working
// planes; another one keeps them while size, channels and type match (a new
// profile is only set on them) and makes them otherwise, counted in `made`.
// A request the compositor cannot serve (no colour channel, a sample type
// other than 8-bit, 16-bit or float, or another colour model the colour
// engine does not convert to and back) is processed in place.
void PrepareAdjustments(const std::vector<std::shared_ptr<NodeSG>>& list, const QSize& size, uint32_t planeMask,
                        int type, const PixelPlane::ProfilePtr& profile, int slotCount, std::atomic<int64_t>& made);

// The new adjustment nodes take the working planes and scratch pools of the
// old node of the same layer.
void TakeAdjustWork(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                    const std::vector<std::shared_ptr<NodeSG>>& newList);

// The new nodes' effects take the caches of the old node's same effects
// (matched by equality within each placement list), marked where the
// layer's changes reach through each effect; the others start without.
void TakeEffectCaches(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                      const std::vector<std::shared_ptr<NodeSG>>& newList, const std::vector<uint32_t>& ids,
                      const std::vector<std::pair<uint32_t, RectList>>& idRects, const Rect& canvas,
                      uint32_t planeMask);

// Copies the channels of mask over rects without sharing tiles: the
// composite's pixel operations write their target in place where they own
// its tiles and through a private copy where they share them, and some
// read what they just wrote, so a target must own its tiles as it does in
// a composite from scratch for the results to match it.
void CopyPrivate(PixelPlane& dst, const PixelPlane& src, const RectList& rects, uint32_t mask);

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

// src's tiles under tiles (whole tiles of planes of one size, clipped to
// them) shared into dst for the channels of mask. Unlike a copy, an edge
// tile stays as it was, uniform or not, so a pixel operation that reads it
// takes the path it takes on a freshly drawn plane.
void ShareTiles(PixelPlane& dst, const PixelPlane& src, const RectList& tiles, uint32_t mask);

// The channels of an effect's plane: the document's, and for a second
// part 17 + k per colour channel and 16 for its alpha.
uint32_t EffectPlaneMask(const EffectSG& e, uint32_t planeMask);

void Render(NodeSG& n, PixelPlane& target, const RectList& rects, RenderContext& rc,
            const LayerCombiner* overrideCombiner);

NodeSG* FindMutable(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t id);

// The group caches of list (and of its groups' lists) that the runs of a
// composite over rects at level may record into themselves: built for the
// level's size, with tiles pending inside rects. Their channels are made
// private here, before the runs write them side by side.
void DirectRecordCaches(const std::vector<std::shared_ptr<NodeSG>>& list, int level, const QSize& size,
                        const RectList& rects, uint32_t planeMask, std::vector<RenderContext::DirectCache>& out);

void TakeGroupRecords(std::vector<std::vector<RenderContext::GroupRender>>& logs, std::vector<WorkSlots>& work,
                      uint32_t planeMask, bool stopped);

} // namespace Zorpa::Document::Detail
