// Plane cache: building the levels, invalidation and the recursive,
// tile-by-tile rebuild of coarser levels.
#include "datastorage/PlaneCache.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/LevelReduction.h"

#include <algorithm>

namespace Zorpa::DataStorage {

using RectI = Detail::RectT<int>;

namespace {
inline QSize HalfSize(const QSize& s)
{
    // Halves round up and stay at 1 or more: a width of 101 gives 51, and 1 stays 1. Rounding down
    // would lose the last column or row of an odd-sized level.
    return QSize(std::max(1, (s.width() + 1) / 2), std::max(1, (s.height() + 1) / 2));
}
// A level-0 rectangle on level i, rounded outward.
inline RectI ScaleOut(const RectI& r, int i)
{
    const int s = 1 << i;
    // The start is rounded down and the exclusive end up, so a coarse pixel that is touched only
    // in part is still covered. On level 2 a range of 5 to 70 becomes 1 to (70 + 3) >> 2 = 18.
    return RectI(r.x1 >> i, r.y1 >> i, (r.x2 + s - 1) >> i, (r.y2 + s - 1) >> i);
}
RectList AlignedClipped(const RectList& list, const RectI& bounds)
{
    // Works on a copy because the caller's list must stay as it is. The clip comes last, so the
    // result lies inside bounds whatever the snapping to 64 did.
    RectList copy = list;
    copy.AlignToGrid(64, false);
    copy.Intersect(bounds);
    return copy;
}
} // namespace

// ============================================================== building

PlaneCache::PlaneCache(const PixelFormat& format, const QSize& requested, const ProfilePtr& profile, int minSize)
{
    QSize size = requested;
    int n = DataPyramid::LevelCount(size);
    // A size without levels falls back to a single 64 by 64 level, so a cache built here has at
    // least level 0.
    if (n <= 0) {
        size = QSize(64, 64);
        n = 1;
    }
    if (minSize > 64) {
        const int c = DataPyramid::LevelCount(QSize(minSize, minSize));
        // A minSize above 64 drops the coarsest levels: with 6 levels for the image and 2 for a
        // minSize square, 6 + 1 - 2 = 5 remain. If the square has as many levels as the image or
        // more, just level 0 is kept.
        n = c < n ? n + 1 - c : 1;
    }
    minSize_ = minSize;
    entries_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        Entry& e = entries_[size_t(i)];
        e.owner_ = this;
        e.level_ = i;
        e.plane_ = PixelPlane(format, size, profile);
        // Nothing has been reduced yet, so each level starts out of date over its whole area for
        // the channels it has.
        e.dirty_.Set(e.plane_.GetChannelMask(kPlaneChannelsMask), e.plane_.Bounds());
        size = HalfSize(size);
    }
}

// The copied entries still name the other cache as owner; without repoint, finer() would read the
// other cache's levels.
PlaneCache::PlaneCache(const PlaneCache& other) : minSize_(other.minSize_), entries_(other.entries_) { repoint(); }

PlaneCache& PlaneCache::operator=(const PlaneCache& other)
{
    if (this != &other) {
        // Copying into a temporary first means that a copy that throws leaves this cache as it
        // was.
        PlaneCache tmp(other);
        Swap(tmp);
    }
    return *this;
}

void PlaneCache::repoint()
{
    for (auto& e : entries_)
        e.owner_ = this;
}

int PlaneCache::Reset(const PixelFormat& format, const QSize& size, const ProfilePtr& profile, int minSize)
{
    if (!entries_.empty() && entries_[0].plane_.Size() == size &&
        entries_[0].plane_.GetPixelFormat(kPlaneChannelsMask) == format) {
        // Profiles are compared by object, not by content, so an equal profile held in another
        // object counts as changed.
        if (entries_[0].plane_.Profile().get() == profile.get())
            return 0;
        SetProfile(profile);
        return -1;
    }
    // Built aside and swapped in: the old levels stay until the new ones exist, and are released
    // together with fresh.
    PlaneCache fresh(format, size, profile, minSize);
    Swap(fresh);
    return 1;
}

void PlaneCache::SetProfile(const ProfilePtr& profile)
{
    for (auto& e : entries_)
        e.plane_.SetProfile(profile);
}

void PlaneCache::Clear() { entries_.clear(); }

void PlaneCache::Swap(PlaneCache& other)
{
    std::swap(minSize_, other.minSize_);
    entries_.swap(other.entries_);
    // The entries changed hands but kept their old owner_, so both caches must be repointed.
    repoint();
    other.repoint();
}

// ============================================================== invalidation

void PlaneCache::Invalidate(const RectList& list, uint32_t mask)
{
    if (mask == 0 || list.IsEmpty() || entries_.empty())
        return;
    const RectList copy = AlignedClipped(list, entries_[0].plane_.Bounds());
    if (copy.IsEmpty())
        return;
    if (!entries_[0].dirty_.AddList(mask, copy))
        return; // nothing new on level 0: the coarser levels know already
    for (size_t i = 1; i < entries_.size(); ++i)
        for (const RectI& r : copy) {
            const RectI s = ScaleOut(r, int(i));
            if (!s.IsEmpty())
                entries_[i].dirty_.Add(mask, s);
        }
}

void PlaneCache::Invalidate(const UpdateRegion& region)
{
    const uint32_t mask = region.Mask();
    if (mask == 0 || entries_.empty())
        return;
    const RectI bounds = entries_[0].plane_.Bounds();
    const uint32_t colourBits = mask & kColorChannelsMask;
    RectList colour;
    if (colourBits)
        colour = AlignedClipped(region.ColorRects(), bounds);
    // Extra list k belongs to channel id 13 + k, so bit 15 of the mask selects list 2.
    RectList extra[UpdateRegion::kExtraCount];
    for (int k = 0; k < UpdateRegion::kExtraCount; ++k)
        if (mask & (1u << (13 + k)))
            extra[k] = AlignedClipped(region.ExtraRects(k), bounds);

    UpdateRegion& d0 = entries_[0].dirty_;
    bool grew = false;
    if (colourBits && !colour.IsEmpty())
        grew = d0.AddList(colourBits, colour) || grew;
    // The call stands to the left of || so that it runs even when grew is already true; the other
    // way round, later channels would not be recorded.
    for (int k = 0; k < UpdateRegion::kExtraCount; ++k)
        if (!extra[k].IsEmpty())
            grew = d0.AddList(1u << (13 + k), extra[k]) || grew;
    if (!grew)
        return;
    for (size_t i = 1; i < entries_.size(); ++i) {
        UpdateRegion& d = entries_[i].dirty_;
        if (colourBits)
            for (const RectI& r : colour) {
                const RectI s = ScaleOut(r, int(i));
                if (!s.IsEmpty())
                    d.Add(colourBits, s);
            }
        for (int k = 0; k < UpdateRegion::kExtraCount; ++k)
            for (const RectI& r : extra[k]) {
                const RectI s = ScaleOut(r, int(i));
                if (!s.IsEmpty())
                    d.Add(1u << (13 + k), s);
            }
    }
}

// ============================================================== updates

PlaneCache::Entry* PlaneCache::Entry::finer() const
{
    if (!owner_ || level_ <= 0)
        return nullptr;
    // Looked up through the owner on each call, since a stored pointer would still name the other
    // cache's entry after a copy.
    return &owner_->entries_[size_t(level_ - 1)];
}

void PlaneCache::Entry::updateChannel(const RectI& r, int id, bool removeAfter)
{
    Entry* F = finer();
    if (F && !r.IsEmpty()) {
        const RectList* list = dirty_.ChannelRects(id);
        // When no dirty rectangle touches r the pixels are current already, and just the clearing
        // at the end may still run.
        if (list && !list->IsEmpty() && list->Intersects(r)) {
            const RectI bounds = plane_.Bounds();
            const RectI fineBounds = F->plane_.Bounds();
            // With a palette the values are indexes, and mixing two neighbouring indexes would
            // name an unrelated entry, so such planes take the picking reduction.
            const bool pick = bool(plane_.Palette());
            for (int ty = r.y1 >> 6; ty < std::max((r.y1 >> 6) + 1, (r.y2 + 63) >> 6); ++ty) {
                for (int tx = r.x1 >> 6; tx < std::max((r.x1 >> 6) + 1, (r.x2 + 63) >> 6); ++tx) {
                    // Whole cells are rebuilt even if r covers just part of one: r from 70 to 130
                    // touches cells 1 and 2, so 64 to 192 is rebuilt, cut at the level's edge.
                    const RectI T = RectI(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64).Intersected(bounds);
                    if (T.IsEmpty())
                        continue;
                    // Clipped because an odd size rounds up when halved: a level 51 pixels wide
                    // doubles to 102 while the finer one has 101.
                    const RectI S = RectI(2 * T.x1, 2 * T.y1, 2 * T.x2, 2 * T.y2).Intersected(fineBounds);
                    // The finer level must be current before it is halved. The recursion ends on
                    // level 0, where finer() is null and there is nothing to rebuild.
                    F->updateChannel(S, id, removeAfter);
                    // Fetched after the recursion, which may have given the finer plane a private
                    // copy of this channel; an earlier pointer could be out of date.
                    const DataChannel* from = F->plane_.GetChannel(id);
                    DataChannel* to = plane_.GetChannelForWrite(id);
                    if (!from || !to)
                        continue;
                    if (pick)
                        reduceHalfPick(*to, *from, T, S);
                    else
                        reduceHalf(*to, *from, T, S);
                }
            }
        }
    }
    // Subtracts r and not the whole cells rebuilt above; the rest of a cell stays marked and is
    // rebuilt again when asked for.
    if (removeAfter && !r.IsEmpty() && (dirty_.Mask() & (1u << id)))
        dirty_.SubtractChannel(id, RectList(r));
}

void PlaneCache::Entry::updateChannelList(const RectList& list, int id)
{
    for (const RectI& r : list)
        updateChannel(r, id, false);
    if (dirty_.Mask() & (1u << id))
        dirty_.SubtractChannel(id, list);
}

PixelPlane& PlaneCache::Entry::Update(const RectI& rect, uint32_t mask)
{
    int highestColour = 0;
    for (int id = 1; id <= 12; ++id)
        if (mask & (1u << id))
            highestColour = id;
    // The colour ids share one dirty list: it may only lose the area once
    // every colour channel has been rebuilt from it.
    for (int id = 1; id <= 12; ++id)
        if (mask & (1u << id))
            updateChannel(rect, id, id == highestColour);
    // Each extra channel has a dirty list of its own, so it can be cleared as soon as that channel
    // is done.
    for (int id = 13; id <= 17; ++id)
        if (mask & (1u << id))
            updateChannel(rect, id, true);
    return plane_;
}

PixelPlane& PlaneCache::Entry::UpdateList(const RectList& list, uint32_t mask)
{
    int highestColour = 0;
    for (int id = 1; id <= 12; ++id)
        if (mask & (1u << id))
            highestColour = id;
    for (int id = 1; id <= 17; ++id) {
        if (!(mask & (1u << id)))
            continue;
        if (id <= 12 && id != highestColour) {
            for (const RectI& r : list)
                updateChannel(r, id, false);
            continue;
        }
        updateChannelList(list, id);
    }
    return plane_;
}

PixelPlane& PlaneCache::Entry::UpdateRegion(const DataStorage::UpdateRegion& region)
{
    // The region is in this level's pixels, not in those of level 0.
    const uint32_t mask = region.Mask();
    int highestColour = 0;
    for (int id = 1; id <= 12; ++id)
        if (mask & (1u << id))
            highestColour = id;
    for (int id = 1; id <= 17; ++id) {
        if (!(mask & (1u << id)))
            continue;
        const RectList* list = region.ChannelRects(id);
        if (!list)
            continue;
        if (id <= 12 && id != highestColour) {
            for (const RectI& r : *list)
                updateChannel(r, id, false);
            continue;
        }
        updateChannelList(*list, id);
    }
    return plane_;
}

PixelPlane& PlaneCache::LevelPlane(int level)
{
    // level must be below Count(); the index is not checked here, and a cleared cache has no valid
    // level.
    Entry& e = entries_[size_t(level)];
    return e.Update(e.plane_.Bounds(), e.plane_.GetChannelMask(kPlaneChannelsMask));
}

PixelPlane& PlaneCache::Refresh(int level, const RectI& rect, uint32_t mask)
{
    return entries_[size_t(level)].Update(rect, mask);
}

} // namespace Zorpa::DataStorage
