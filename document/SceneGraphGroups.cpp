// Scene graph: the group records of a composite. What the runs rendered of
// groups' children goes into the groups' caches once every run is done.
#include "document/SceneGraphDetail.h"

#include "core/JobsPool.h"

namespace Zorpa::Document::Detail {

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

namespace {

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

} // namespace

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

} // namespace Zorpa::Document::Detail
