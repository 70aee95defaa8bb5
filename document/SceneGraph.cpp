// Scene graph: the class itself (snapshots, kept areas, anchors, consumers,
// jobs and validation). The node tree, change marking, caches, rendering,
// group records and the composite job live in the SceneGraph*.cpp files
// beside it; SceneGraphDetail.h holds what they share. See SceneGraph.h
// for the model.
#include "document/SceneGraphDetail.h"

#include "core/JobsPool.h"
#include "datastorage/PointTransform.h"
#include "document/LayerGroup.h"

#include <QCoreApplication>
#include <QTimer>

#include <cmath>

namespace Zorpa::Document::Detail {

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
