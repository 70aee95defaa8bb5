// A small pyramid of work planes, each level with the region still to be
// recomputed at it. Level 0 has the full size, every further level halves
// the previous one ((w + 1) / 2, at least 1), down to a minimum level size.
// Producers mark level-0 rectangles once (snapped out to the 64-pixel grid)
// and the cache spreads them to every level; consumers read a level's
// pending region, recompute it into the level's plane and clear what they
// did. A pending list that reaches 100 rectangles is snapped to a coarser
// grid (64, 128, ... 4096, 6400), which merges its rectangles; the grid
// shrinks back by halves once the list is short again.
//
// Pending regions route channel bits as UpdateRegion does: bits 1 to 12 to
// one colour list, 13 to 17 one list each.
#pragma once

#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "datastorage/UpdateRegion.h"

#include <QSize>

#include <vector>

namespace Zorpa::Document {

class LevelPlaneCache
{
public:
    using Rect = Zorpa::Detail::RectT<int>;
    using ProfilePtr = DataStorage::PixelPlane::ProfilePtr;

    static constexpr int kDefaultMinLevelSize = 512;
    static constexpr int kGridStart = 64;
    static constexpr int kGridMax = 6400;
    static constexpr int kCoarsenAt = 100;
    // The colour list and the lists of ids 13 to 17.
    static constexpr int kLists = 6;

    struct Level
    {
        LevelPlaneCache* owner = nullptr;
        int index = -1;
        DataStorage::PixelPlane plane;
        DataStorage::UpdateRegion pending;
        int gridStep[kLists] = {kGridStart, kGridStart, kGridStart, kGridStart, kGridStart, kGridStart};

        // Keeps the six pending lists short (see the header comment).
        void Coarsen();
    };

    // Empty: no levels, minimum level size -1.
    LevelPlaneCache() = default;
    LevelPlaneCache(const DataStorage::PixelFormat& format, const QSize& size, const ProfilePtr& profile,
                    int minLevelSize);
    LevelPlaneCache(uint32_t channelMask, int channelType, const QSize& size, const ProfilePtr& profile,
                    int minLevelSize);
    // Planes shared tile-wise, regions copied; the copy's levels point to it.
    LevelPlaneCache(const LevelPlaneCache& other);
    LevelPlaneCache& operator=(const LevelPlaneCache& other);

    // (Re)creates every level, each wholly pending for its channels.
    void Build(const QSize& size, const DataStorage::PixelFormat& format, const ProfilePtr& profile, int minLevelSize);
    // The level that serves a view scale; scale becomes the residual scale
    // left to apply to that level.
    int LevelForScale(double& scale) const;

    void MarkRect(const Rect& rect, uint32_t channelMask);
    void MarkRects(const DataStorage::RectList& rects, uint32_t channelMask);
    void MarkRegion(const DataStorage::UpdateRegion& region);
    void MarkAll(uint32_t channelMask);

    void Clear();
    void ClearPending();
    // New profile on every plane; every level wholly pending again.
    void SetProfile(const ProfilePtr& profile);
    void Swap(LevelPlaneCache& other);

    // Whether level 0 lacks this size or, for the channels within 0x3fffe,
    // this format (an empty cache differs from everything but an empty size).
    bool Differs(const DataStorage::PixelFormat& format, const QSize& size) const;
    DataStorage::PixelFormat Format() const;
    ProfilePtr Profile() const;

    int MinLevelSize() const { return m_minLevelSize; }
    int LevelCount() const { return int(m_levels.size()); }
    Level& GetLevel(int i) { return m_levels[size_t(i)]; }
    const Level& GetLevel(int i) const { return m_levels[size_t(i)]; }

private:
    void Adopt();

    int m_minLevelSize = -1;
    std::vector<Level> m_levels;
};

} // namespace Zorpa::Document
