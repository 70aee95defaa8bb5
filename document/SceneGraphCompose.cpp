// Scene graph: the composite job, one call of cSceneGraph::Composite cut
// into runs that slots composite side by side on the job pool.
#include "document/SceneGraphDetail.h"

#include "core/JobsPool.h"
#include "document/CompositeRuns.h"

namespace Zorpa::Document::Detail {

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

} // namespace Zorpa::Document::Detail
