// One image kept at several resolutions (full size and each halving) as pixel
// planes, with per-level, per-channel records of what is out of date.
//
// The owner writes level 0 and reports what it changed (Invalidate); coarser
// levels are rebuilt only where and when somebody asks for them, by halving
// the next finer level tile by tile, recursively. The cache has no lock of
// its own: its owner (a compositing node) uses it on one thread at a time.
#pragma once

#include "datastorage/CMMInterface.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Rect.h"
#include "datastorage/RectList.h"
#include "datastorage/UpdateRegion.h"

#include <QSize>

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {

class PlaneCache
{
public:
    using Rect = Zorpa::Detail::RectT<int>;
    using ProfilePtr = CMM::cProfile::ptr_t;

    class Entry
    {
    public:
        Entry() = default;

        // Brings rect of this level up to date for the channels of mask and
        // returns the level's plane.
        PixelPlane& Update(const Rect& rect, uint32_t mask);
        PixelPlane& UpdateList(const RectList& list, uint32_t mask);
        PixelPlane& UpdateRegion(const DataStorage::UpdateRegion& region);

        PixelPlane& Plane() { return plane_; }
        const PixelPlane& Plane() const { return plane_; }
        const DataStorage::UpdateRegion& Dirty() const { return dirty_; }
        int Level() const { return level_; }
        PlaneCache* Owner() const { return owner_; }

    private:
        friend class PlaneCache;
        // Rebuilds the tile cells of rect for one channel from the finer
        // level (recursively) and, with removeAfter, marks rect up to date.
        void updateChannel(const Rect& rect, int id, bool removeAfter);
        void updateChannelList(const RectList& list, int id);
        Entry* finer() const;

        PlaneCache* owner_ = nullptr;
        int level_ = -1;
        PixelPlane plane_;
        DataStorage::UpdateRegion dirty_;
    };

    PlaneCache() = default;
    PlaneCache(const PixelFormat& format, const QSize& size, const ProfilePtr& profile, int minSize);
    PlaneCache(const PlaneCache& other);
    PlaneCache& operator=(const PlaneCache& other);

    // 0: same format and size and the same profile, nothing to do; -1: only
    // the profile changed (set on every level, pixels kept); 1: rebuilt.
    int Reset(const PixelFormat& format, const QSize& size, const ProfilePtr& profile, int minSize);
    void SetProfile(const ProfilePtr& profile);
    void Clear();
    void Swap(PlaneCache& other);

    // Marks a changed area of level 0 for the channels of mask, and the
    // matching areas of every coarser level.
    void Invalidate(const RectList& list, uint32_t mask);
    void Invalidate(const DataStorage::UpdateRegion& region);

    // The whole of a level brought up to date for all its channels.
    PixelPlane& LevelPlane(int level);
    PixelPlane& RefreshedPlane(int level) { return LevelPlane(level); }
    // Entry `level` brought up to date over rect for mask.
    PixelPlane& Refresh(int level, const Rect& rect, uint32_t mask);

    int Count() const { return int(entries_.size()); }
    int MinSize() const { return minSize_; }
    Entry& GetEntry(int i) { return entries_[size_t(i)]; }
    const Entry& GetEntry(int i) const { return entries_[size_t(i)]; }

private:
    void repoint();

    int minSize_ = 0;
    std::vector<Entry> entries_;
};

} // namespace Zorpa::DataStorage
