// Level plane cache: building, marking and coarsening. See LevelPlaneCache.h.
#include "document/LevelPlaneCache.h"

#include "datastorage/DataPyramid.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

using DataStorage::kColorChannelsMask;
using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using DataStorage::RectList;
using DataStorage::UpdateRegion;
using Rect = LevelPlaneCache::Rect;

namespace {

// Keeps a stack of ever smaller planes together with the areas of each that still have to be
// recomputed. Build creates the levels wholly pending; the Mark methods snap level-0 areas
// outward, clip them to level 0 and scale them to each level's pending region. Coarsen then runs
// after a change to keep the rectangle lists short. Levels point back to their cache, so copying
// and swapping must end in Adopt.
constexpr uint32_t kWorkBits = DataStorage::kPlaneChannelsMask;

// Integer division truncates towards zero, so negative values need their own branch to round down:
// -1 by 64 gives -1 here and 0 in CeilDiv, while 65 by 64 gives 1 and 2.
int FloorDiv(int v, int d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }
int CeilDiv(int v, int d) { return v >= 0 ? (v + d - 1) / d : -((-v) / d); }

// Snapped outward to multiples of step (any positive step).
Rect Snap(const Rect& r, int step)
{
    // Rounding outward never loses a marked pixel: with step 64, the span 10 to 70 becomes 0 to
    // 128.
    return Rect(FloorDiv(r.x1, step) * step, FloorDiv(r.y1, step) * step, CeilDiv(r.x2, step) * step,
                CeilDiv(r.y2, step) * step);
}

// Every rectangle snapped; with a non-empty clip the results are clipped to
// it. Overlaps merge as the list adds them.
RectList SnapList(const RectList& list, int step, const Rect& clip)
{
    RectList out;
    for (const Rect& r : list) {
        Rect s = Snap(r, step);
        if (!clip.IsEmpty())
            s.Intersect(clip);
        if (!s.IsEmpty())
            out.Add(s);
    }
    return out;
}

// A level-0 rectangle on level i: floor of the start, ceiling of the end.
Rect ToLevel(const Rect& r, int i)
{
    if (i <= 0)
        return r;
    // Rounding the end up matches Build, which also rounds level sizes up. A width of 100 has 13
    // pixels on level 3, and the span 0 to 100 maps to 0 to 13.
    const int d = 1 << i;
    return Rect(FloorDiv(r.x1, d), FloorDiv(r.y1, d), CeilDiv(r.x2, d), CeilDiv(r.y2, d));
}

// The channel bits whose list is list k of a region: 0 the colour list.
uint32_t ListBits(int k, uint32_t mask) { return k == 0 ? (mask & kColorChannelsMask) : (mask & (1u << (12 + k))); }

const RectList& ListOf(const UpdateRegion& r, int k) { return k == 0 ? r.ColorRects() : r.ExtraRects(k - 1); }

} // namespace

void LevelPlaneCache::Level::Coarsen()
{
    for (int k = 0; k < kLists; ++k) {
        const RectList& list = ListOf(pending, k);
        if (list.Count() >= kCoarsenAt) {
            // Doubling stops at the cap, so 4096 is followed by 6400. Halving from there gives
            // 3200, 1600, 800, 400, 200, 100 and then 64, which is why Snap must accept steps that
            // are not powers of two.
            gridStep[k] = gridStep[k] == 0 ? kGridStart : std::min(kGridMax, gridStep[k] * 2);
            const uint32_t bits = ListBits(k, pending.Mask());
            if (!bits)
                continue;
            const Rect bounds = list.BoundingRect();
            // Built before the clear below, because list refers into pending itself. Clipping to
            // the old bounds keeps the coarser grid from growing the area beyond what the list
            // already spanned.
            RectList snapped = SnapList(list, gridStep[k], bounds);
            pending.ClearChannel(k == 0 ? 1 : 12 + k);
            pending.AddList(bits, snapped);
        } else if (gridStep[k] > kGridStart) {
            gridStep[k] = std::max(kGridStart, gridStep[k] / 2);
        }
    }
}

LevelPlaneCache::LevelPlaneCache(const PixelFormat& format, const QSize& size, const ProfilePtr& profile,
                                 int minLevelSize)
{
    Build(size, format, profile, minLevelSize);
}

LevelPlaneCache::LevelPlaneCache(uint32_t channelMask, int channelType, const QSize& size, const ProfilePtr& profile,
                                 int minLevelSize)
{
    Build(size, PixelFormat::FromMask(channelMask, channelType), profile, minLevelSize);
}

LevelPlaneCache::LevelPlaneCache(const LevelPlaneCache& other)
    : m_minLevelSize(other.m_minLevelSize), m_levels(other.m_levels)
{
    // The copied levels still name the other cache as their owner until this call.
    Adopt();
}

LevelPlaneCache& LevelPlaneCache::operator=(const LevelPlaneCache& other)
{
    if (this != &other) {
        LevelPlaneCache copy(other);
        Swap(copy);
    }
    return *this;
}

void LevelPlaneCache::Adopt()
{
    for (Level& l : m_levels)
        l.owner = this;
}

void LevelPlaneCache::Build(const QSize& size, const PixelFormat& format, const ProfilePtr& profile, int minLevelSize)
{
    const int n = DataStorage::DataPyramid::LevelCount(size);
    int count = n;
    QSize s = size;
    // A size without levels still gets one 64 by 64 plane, so level 0 exists after every Build.
    if (n <= 0) {
        count = 1;
        s = QSize(64, 64);
    } else if (minLevelSize > 64) {
        // Drops the smallest levels: if the full size has 7 levels and the minimum size 4, then 7
        // + 1 - 4 = 4 remain. At least one level is kept, and a minimum of 64 or less, including
        // -1, drops none.
        const int c = std::max(1, DataStorage::DataPyramid::LevelCount(QSize(minLevelSize, minLevelSize)));
        count = c >= n ? 1 : n + 1 - c;
    }
    m_minLevelSize = minLevelSize;
    m_levels.clear();
    m_levels.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        Level& l = m_levels[size_t(i)];
        l.owner = this;
        l.index = i;
        l.plane = PixelPlane(format, s, profile);
        l.pending.Clear();
        l.pending.Set(l.plane.GetChannelMask(kWorkBits), l.plane.Bounds());
        std::fill(l.gridStep, l.gridStep + kLists, kGridStart);
        s = QSize(std::max(1, (s.width() + 1) / 2), std::max(1, (s.height() + 1) / 2));
    }
}

int LevelPlaneCache::LevelForScale(double& scale) const
{
    const int count = int(m_levels.size());
    if (count == 0)
        return 0;
    int i = 0;
    // Looks for the first level no larger than the requested scale. The negated test also lets a
    // zero or NaN scale run to the end, which selects the last level.
    while (i < count && !(scale + 1e-6 >= 1.0 / double(1 << i)))
        ++i;
    if (i == 0)
        return 0;
    // Steps back to the next larger level unless the scale matches, so the residual shrinks pixels
    // rather than enlarging them. Scale 0.3 stops at level 2 (0.25), returns level 1 and leaves
    // 0.6; with three levels, 0.1 returns level 2 and leaves 0.4.
    if (i == count || std::fabs(scale - 1.0 / double(1 << i)) > 1e-6)
        --i;
    scale *= double(1 << i);
    return i;
}

void LevelPlaneCache::MarkRect(const Rect& rect, uint32_t channelMask)
{
    if (!channelMask || rect.IsEmpty() || m_levels.empty())
        return;
    // Snapping comes before clipping, so a rectangle at the border may end off the grid but never
    // outside the plane.
    Rect r = Snap(rect, kGridStart);
    r.Intersect(m_levels[0].plane.Bounds());
    if (r.IsEmpty())
        return;
    // Each level is derived from the level-0 rectangle, not from the level above, so rounding does
    // not add up.
    for (Level& l : m_levels) {
        if (l.pending.Add(channelMask, ToLevel(r, l.index)))
            l.Coarsen();
    }
}

void LevelPlaneCache::MarkRects(const RectList& rects, uint32_t channelMask)
{
    if (!channelMask || rects.IsEmpty() || m_levels.empty())
        return;
    RectList list = SnapList(rects, kGridStart, Rect());
    list.Intersect(m_levels[0].plane.Bounds());
    if (list.IsEmpty())
        return;
    for (Level& l : m_levels) {
        bool changed = false;
        if (l.index == 0) {
            changed = l.pending.AddList(channelMask, list);
        } else {
            RectList scaled;
            for (const Rect& r : list) {
                const Rect s = ToLevel(r, l.index);
                if (!s.IsEmpty())
                    scaled.Add(s);
            }
            changed = l.pending.AddList(channelMask, scaled);
        }
        if (changed)
            l.Coarsen();
    }
}

void LevelPlaneCache::MarkRegion(const UpdateRegion& region)
{
    if (!region.Mask() || m_levels.empty())
        return;
    const Rect whole = m_levels[0].plane.Bounds();
    // The region snapped to the grid and clipped, list by list.
    UpdateRegion copy;
    // The snapped lists are kept beside the combined region: level 0 takes the region in one step,
    // while the further levels need each list separately for scaling.
    RectList lists[kLists];
    uint32_t bits[kLists];
    for (int k = 0; k < kLists; ++k) {
        bits[k] = ListBits(k, region.Mask());
        if (!bits[k] || ListOf(region, k).IsEmpty())
            continue;
        lists[k] = SnapList(ListOf(region, k), kGridStart, Rect());
        lists[k].Intersect(whole);
        copy.AddList(bits[k], lists[k]);
    }
    if (!copy.Mask())
        return;
    Level& first = m_levels[0];
    if (first.pending.Unite(copy))
        first.Coarsen();
    bool changed = false;
    for (size_t i = 1; i < m_levels.size(); ++i) {
        Level& l = m_levels[i];
        for (int k = 0; k < kLists; ++k) {
            if (lists[k].IsEmpty())
                continue;
            RectList scaled;
            for (const Rect& r : lists[k]) {
                const Rect s = ToLevel(r, l.index);
                if (!s.IsEmpty())
                    scaled.Add(s);
            }
            changed |= l.pending.AddList(bits[k], scaled);
        }
    }
    // One flag covers all further levels, so a level that gained nothing is coarsened too; where
    // its lists are short, this only halves a raised grid step.
    if (changed)
        for (size_t i = 1; i < m_levels.size(); ++i)
            m_levels[i].Coarsen();
}

void LevelPlaneCache::MarkAll(uint32_t channelMask)
{
    if (!channelMask)
        return;
    for (Level& l : m_levels) {
        l.pending.Set(channelMask, l.plane.Bounds());
        // The whole plane is a single rectangle, so a coarse grid is no longer needed. Lists
        // outside channelMask keep their step.
        if (channelMask & kColorChannelsMask)
            l.gridStep[0] = kGridStart;
        for (int k = 1; k < kLists; ++k)
            if (channelMask & (1u << (12 + k)))
                l.gridStep[k] = kGridStart;
    }
}

void LevelPlaneCache::Clear() { m_levels.clear(); }

void LevelPlaneCache::ClearPending()
{
    // Grid steps stay as they are; they come down in later Coarsen calls or when a whole level is
    // marked again.
    for (Level& l : m_levels)
        l.pending.Clear();
}

void LevelPlaneCache::SetProfile(const ProfilePtr& profile)
{
    for (Level& l : m_levels)
        l.plane.SetProfile(profile);
    if (m_levels.empty())
        return;
    // Build gives all levels the same format, so the mask of level 0 serves for each.
    const uint32_t mask = m_levels[0].plane.GetChannelMask(kWorkBits);
    for (Level& l : m_levels) {
        l.pending.Set(mask, l.plane.Bounds());
        std::fill(l.gridStep, l.gridStep + kLists, kGridStart);
    }
}

void LevelPlaneCache::Swap(LevelPlaneCache& other)
{
    std::swap(m_minLevelSize, other.m_minLevelSize);
    m_levels.swap(other.m_levels);
    // The swapped vectors carry their old owner pointers along, so both caches have to claim their
    // levels again.
    Adopt();
    other.Adopt();
}

bool LevelPlaneCache::Differs(const PixelFormat& format, const QSize& size) const
{
    if (m_levels.empty())
        return !size.isEmpty();
    const PixelPlane& p = m_levels[0].plane;
    // Profile and minimum level size are not compared; a caller that changes only those gets
    // false.
    return p.Size() != size || !(p.GetPixelFormat(kWorkBits) == format);
}

PixelFormat LevelPlaneCache::Format() const
{
    return m_levels.empty() ? PixelFormat() : m_levels[0].plane.GetPixelFormat(kWorkBits);
}

LevelPlaneCache::ProfilePtr LevelPlaneCache::Profile() const
{
    return m_levels.empty() ? ProfilePtr() : m_levels[0].plane.Profile();
}

} // namespace Zorpa::Document
