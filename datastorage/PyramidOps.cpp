// Pyramid assignment, copies, fills and buffer transfers, and planes made
// from pyramid levels.
//
// The assignments are built for the common case in which the source already
// has the pyramid's layout: whole channel objects are then adopted (shared)
// and only the area that can differ (the dirty region plus the tiles whose
// tile objects differ) is announced, so a view repaints as little as
// possible. Otherwise a new pyramid is built and swapped in (Recreated).
#include "datastorage/PyramidOps.h"

#include "core/JobsPool.h"
#include "datastorage/ConvertMemory.h"
#include "datastorage/DsLog.h"
#include "datastorage/RowPacking.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zorpa::DataStorage {

using RectI = Detail::RectT<int>;
using PointI = Detail::PointT<int>;
using namespace TransferParts;

namespace {
// A size with no area counts as one 64 x 64 tile, so the layout tests below can match an empty
// source against a one-tile level: 0 x 10 becomes 64 x 64, not 64 x 10.
inline QSize NormalSize(const QSize& s) { return (s.width() <= 0 || s.height() <= 0) ? QSize(64, 64) : s; }
// Half-open pixel rectangle of a tile: tile (1, 2) covers x 64..128 and y 128..192. Border tiles
// can reach past the level, so callers intersect the result with their clipped area.
inline RectI TileRect(int tx, int ty) { return RectI(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64); }
// Byte offset of pixel (x, y) in a buffer whose first pixel is the top-left corner of R. With R
// starting at (10, 20), a stride of 400 and 4 bytes a pixel, pixel (12, 21) lies at 400 + 8 = 408.
// The point must not lie above or left of R, since a negative sum would wrap in size_t; callers
// pass corners of areas clipped to R.
inline size_t BufferOffset(const RectI& R, int x, int y, int64_t stride, int pixelSize)
{
    // Widened to 64 bits before multiplying, because rows x stride can pass the int range for a
    // large buffer.
    return size_t(int64_t(y - R.y1) * stride + int64_t(x - R.x1) * pixelSize);
}
} // namespace

// ================================================= planes made from levels

PixelPlane::PixelPlane(const DataPyramidLevel& level) : size_(0, 0)
{
    setTileGrid(level.Size());
    channelCount_ = level.ChannelCount();
    commonType_ = level.GetChannelType(0);
    palette_ = level.Palette();
    profile_ = level.Profile();
    for (int id = 0; id < DataPyramidLevel::kSlots; ++id) {
        if (!level.HasChannel(id))
            continue;
        // The update must come before the pointer is taken, or the plane would share a channel
        // that still has stale tiles. It runs outside the lock, which is held only while the
        // pointer is copied. Plane and level then refer to the same channel object; no pixels are
        // copied here.
        level.GetChannel(level.Bounds(), id); // brings the whole level up to date
        SpinGuard g(level.lock_);
        channels_[id] = level.channels_[id];
    }
}

PixelPlane::PixelPlane(const DataPyramid& pyramid) : size_(0, 0)
{
    // A pyramid without levels gives the 0 x 0 plane set up by the initialiser.
    if (pyramid.NumLevels() == 0)
        return;
    // Level 0 is taken whatever level is current, so the plane has the pyramid's full size.
    PixelPlane tmp(pyramid.GetLevel(0));
    Swap(tmp);
}

// Builds the new content in a temporary first, so an exception while building leaves this plane as
// it was. The old content goes away with the temporary.
PixelPlane& PixelPlane::operator=(const DataPyramid& pyramid)
{
    PixelPlane tmp(pyramid);
    Swap(tmp);
    return *this;
}

// Same build-then-swap order as for a whole pyramid, but takes the given level at its own size.
PixelPlane& PixelPlane::operator=(const DataPyramidLevel& level)
{
    PixelPlane tmp(level);
    Swap(tmp);
    return *this;
}

// ================================================= adoption

void DataPyramid::paletteAndProfileRule(const DataPalette::ptr_t& palette, const ProfilePtr& profile)
{
    // Sends at most one signal per call, the strongest that applies: profile, then palette, then a
    // plain update. Profiles are compared by identity, so an equal profile in another object
    // counts as a change. The palette is taken over together with a new profile, even when it is
    // null.
    if (profile_.get() != profile.get()) {
        profile_ = profile;
        palette_ = palette;
        emit ProfileChanged(NextTransaction());
        clearPending();
    } else if (palette_ && palette_.get() != palette.get() && (!palette || *palette_ != *palette)) {
        // Reached only if this pyramid has a palette and the other one is null or differs in
        // content. A different object with equal entries is no change: the old object stays and
        // the test falls through to the pending region.
        palette_ = palette;
        emit PaletteChanged(NextTransaction());
        clearPending();
    } else if (!pending_.IsEmpty()) {
        // With profile and palette unchanged, listeners hear of the call only if some area is
        // pending. As in the other branches, the pending region is cleared after the signal, not
        // before it.
        emit Updated(NextTransaction());
        clearPending();
    }
}

// Shares the channel objects of other's level that has the same number as the current level here.
// The caller must have checked that both layouts match. The region has to cover everything that
// may differ, because the channels are replaced whole while only this region is updated in the
// source and marked dirty here.
void DataPyramid::AdoptPyramid(const DataPyramid& other, const RectList& region)
{
    if (levels_.empty() || current_ >= other.NumLevels())
        return;
    Level& mine = levels_[size_t(current_)];
    const Level& theirs = other.levels_[size_t(current_)];
    // 0x1FFFE has bits 1 to 16 set, the channel ids the loops in this part walk through; bit 0 is
    // left out.
    const uint32_t mask = levels_[0].GetChannelMask(0x1FFFE);
    bool first = true;
    for (int id = 1; id <= 16; ++id) {
        if (!(mask & (1u << id)))
            continue;
        // Rebuilds the source's stale tiles in the region before its channel is shared; afterwards
        // both pyramids would see the stale tiles. Done before the two locks are taken.
        for (const RectI& r : region)
            theirs.Update(r, id);
        {
            SpinGuard g1(mine.lock_);
            SpinGuard g2(theirs.lock_);
            mine.channels_[id] = theirs.channels_[id];
        }
        // A level keeps one dirty region for all its channels, so the rectangles are marked
        // through the first adopted channel and not repeated for the others.
        if (first) {
            for (const RectI& r : region)
                mine.MarkDirty(r, id);
            first = false;
        }
    }
    // Comes last, so that a slot called by the signal finds the new channels already in place.
    paletteAndProfileRule(other.palette_, other.profile_);
}

// Plane counterpart of AdoptPyramid, with the same demand on the region. The mask comes from this
// pyramid: a channel in it that the plane lacks would leave an empty slot, which is why the
// callers compare the channel masks first.
void DataPyramid::AdoptPlane(const PixelPlane& plane, const RectList& region)
{
    if (levels_.empty())
        return;
    Level& mine = levels_[size_t(current_)];
    const uint32_t mask = levels_[0].GetChannelMask(0x1FFFE);
    {
        // Both locks are held across the whole loop, so code that takes this level's lock finds
        // either all the old channels or all the new ones, never a mixture.
        SpinGuard g1(mine.lock_);
        SpinGuard g2(plane.lock_);
        for (int id = 1; id <= 16; ++id)
            if (mask & (1u << id))
                mine.channels_[id] = plane.channels_[id];
    }
    // Marks the region through the lowest channel present and stops there, as one pass is enough
    // for the level's dirty region.
    for (int id = 1; id <= 16; ++id) {
        if (!(mask & (1u << id)))
            continue;
        for (const RectI& r : region)
            mine.MarkDirty(r, id);
        break;
    }
    paletteAndProfileRule(plane.Palette(), plane.Profile());
}

// Replaces one channel of the current level by a new channel object copied from the argument, so
// the caller's object itself is not shared. An id outside 1..16 is ignored.
void DataPyramid::AdoptChannel(int id, const DataChannel& channel, const RectList& region)
{
    if (levels_.empty() || id < 1 || id > 16)
        return;
    Level& mine = levels_[size_t(current_)];
    // Constructed before the lock is taken, which keeps the allocation out of the spin-locked
    // section.
    DataChannel::shared_ptr_t fresh(new DataChannel(channel));
    {
        SpinGuard g(mine.lock_);
        mine.channels_[id] = std::move(fresh);
    }
    for (const RectI& r : region)
        mine.MarkDirty(r, id);
    // A single channel brings no palette or profile, so the rule for those is not needed and a
    // plain update is the only signal possible here.
    if (!pending_.IsEmpty()) {
        emit Updated(NextTransaction());
        clearPending();
    }
}

// ================================================= assignment

DataPyramid& DataPyramid::Assign(const DataPyramid& other)
{
    if (&other == this)
        return *this;
    // Adoption needs equal level 0 size, level count, common type and set of channels. If one of
    // these differs, the channel objects of the two pyramids cannot stand in for each other and
    // the full copy below is used.
    const bool layout = !levels_.empty() && !other.levels_.empty() &&
                        levels_[0].Size() == NormalSize(other.levels_[0].Size()) && NumLevels() == other.NumLevels() &&
                        levels_[0].GetChannelType(0) == other.levels_[0].GetChannelType(0) &&
                        levels_[0].GetChannelMask(0x1FFFE) == other.levels_[0].GetChannelMask(0x1FFFE);
    // A source whose current level is not 0 takes the full copy: its level 0
    // may be stale, and a copy is always correct.
    if (layout && bool(palette_) == bool(other.palette_) && other.current_ == 0) {
        RectList region;
        // With the same profile and smoothing, only tiles that differ need announcing. If either
        // has changed, the whole of level 0 is announced, even where the tile objects are shared.
        if (profile_.get() == other.profile_.get() && smoothing_ == other.smoothing_) {
            Level& a = levels_[0];
            const Level& b = other.levels_[0];
            SpinGuard g1(a.lock_);
            SpinGuard g2(b.lock_);
            // Starts from the area already dirty here, so that it stays part of the announcement;
            // differingTiles then adds to it for each channel present on both sides.
            region = a.dirty_;
            for (int id = 1; id <= 16; ++id)
                if (a.channels_[id] && b.channels_[id])
                    differingTiles(*a.channels_[id], *b.channels_[id], region);
        } else {
            region = RectList(level0Rect());
        }
        // The pending region has to be complete before AdoptPyramid, whose last step emits the
        // signal and clears it.
        pending_.Unite(region);
        // The region is in level 0 coordinates while AdoptPyramid works on the current level. With
        // level 2 current, the rectangles would be applied at the wrong scale and to the wrong
        // channels.
        makeLevel0Current();
        smoothing_ = other.smoothing_;
        AdoptPyramid(other, region);
        return *this;
    }
    // The copy is finished before the swap, so a failure while copying leaves this pyramid
    // unchanged.
    DataPyramid copy(other);
    Swap(copy);
    return *this;
}

DataPyramid& DataPyramid::Assign(const DataChannel& channel)
{
    const uint32_t mask = levels_.empty() ? 0 : levels_[0].GetChannelMask(0x1FFFE);
    // True for exactly one channel, since clearing the lowest set bit leaves nothing: 0x1000 &
    // 0x0FFF is 0, whereas 0x2002 & 0x2001 leaves 0x2000. The test against 0 also matters for the
    // loop below, which would find no bit to stop at.
    if (mask != 0 && (mask & (mask - 1)) == 0) {
        int n = 0;
        while (!(mask & (1u << n)))
            ++n;
        Level& l0 = levels_[0];
        // Same size and type: the channel goes into the existing pyramid, which keeps its palette
        // and profile.
        if (NormalSize(channel.size()) == l0.Size() && channel.type() == l0.GetChannelType(0)) {
            RectList region;
            {
                SpinGuard g(l0.lock_);
                region = l0.dirty_;
                differingTiles(*l0.channels_[n], channel, region);
            }
            pending_.Unite(region);
            makeLevel0Current();
            AdoptChannel(n, channel, region);
            return *this;
        }
        // Channel 12 holds the palette indices (see GetPaletteData). The new pyramid is therefore
        // built with the present palette and profile, which the general case below does not pass
        // on, and its slot 12 then gets a copy of the channel.
        if (n == 12 && palette_) {
            DataPyramid fresh(palette_, channel.size(), profile_);
            {
                SpinGuard g(fresh.levels_[0].lock_);
                fresh.levels_[0].channels_[12] = DataChannel::shared_ptr_t(new DataChannel(channel));
            }
            fresh.smoothing_ = 0;
            Swap(fresh);
            return *this;
        }
        // Size or type differs: a new pyramid is built that keeps the channel id n.
        DataPyramid fresh(channel, n);
        Swap(fresh);
        return *this;
    }
    // With no channel or several, nothing tells which one is meant, so the result is a pyramid
    // whose single channel is 13, the alpha.
    DataPyramid fresh(channel, 13);
    Swap(fresh);
    return *this;
}

DataPyramid& DataPyramid::Assign(const PixelPlane& plane)
{
    // A plane has neither levels nor smoothing, so the conditions are those of the pyramid form
    // without these two. Both sides must also agree on having a palette; its content may differ
    // and is settled by AdoptPlane.
    const bool layout = !levels_.empty() && levels_[0].Size() == NormalSize(plane.Size()) &&
                        levels_[0].GetChannelType(0) == plane.GetCommonType() &&
                        levels_[0].GetChannelMask(0x1FFFE) == plane.GetChannelMask(kAllChannelsMask) &&
                        bool(palette_) == bool(plane.Palette());
    if (layout) {
        RectList region;
        if (profile_.get() == plane.Profile().get()) {
            Level& l0 = levels_[0];
            SpinGuard g1(l0.lock_);
            SpinGuard g2(plane.lock_);
            region = l0.dirty_;
            for (int id = 1; id <= 16; ++id)
                if (l0.channels_[id] && plane.channels_[id])
                    differingTiles(*l0.channels_[id], *plane.channels_[id], region);
        } else {
            region = RectList(level0Rect());
        }
        // Same order as for a pyramid source: collect the pending area, go to level 0, then adopt,
        // which sends the signal.
        pending_.Unite(region);
        makeLevel0Current();
        AdoptPlane(plane, region);
        return *this;
    }
    DataPyramid fresh(plane);
    Swap(fresh);
    return *this;
}

// ================================================= copies into the current level

void DataPyramid::copyChannelRect(const DataChannel& src, int id, const RectI& source, const QPoint& destination)
{
    if (levels_.empty())
        return;
    Level& cur = levels_[size_t(current_)];
    // The shift is taken from the unclipped source corner, so clipping does not move the pixels. A
    // source starting at x = -10 with destination 0 gives dx = 10, and source pixel 0 lands at x =
    // 10.
    const int dx = destination.x() - source.x1, dy = destination.y() - source.y1;
    RectI s = source.Intersected(src.bounds());
    if (s.IsEmpty())
        return;
    const RectI d = s.Translated(dx, dy).Intersected(cur.Bounds());
    if (d.IsEmpty())
        return;
    // Shifts the clipped destination back, so that both rectangles have the same size. For source
    // x 0..100, destination 50 and a level 120 wide, d is 50..120 and s becomes 0..70.
    s = d.Translated(-dx, -dy);
    // Asks for write access to the clipped area only, so no more than the copied pixels is marked
    // as changed.
    DataChannel* to = cur.GetChannelForWrite(d, id);
    if (to && to != &src)
        copyRect(*to, src, s, PointI(d.x1, d.y1));
}

void DataPyramid::CopyChannel(const DataChannel& channel, int id, const RectI& source, const QPoint& destination)
{
    if (levels_.empty())
        return;
    const Level& cur = levels_[size_t(current_)];
    const int t0 = levels_[0].GetChannelType(0);
    // An unshifted channel of the same size and type is adopted instead of copied. The channel is
    // then replaced as a whole, and source limits only the area that is announced. A common type
    // of 0 rules the shortcut out, even when both sides have it.
    if (channel.size() == cur.Size() && destination == QPoint(source.x1, source.y1) && t0 != 0 &&
        t0 == channel.type() && HasChannel(id)) {
        AdoptChannel(id, channel, RectList(source.Intersected(cur.Bounds())));
        return;
    }
    // A channel the pyramid does not have is not created; the call does nothing.
    if (!HasChannel(id))
        return;
    copyChannelRect(channel, id, source, destination);
}

// The region is given in coordinates of the current level, and offset is where the channel's pixel
// (0, 0) lands there. CopyChannel differs in taking its rectangle in source coordinates.
void DataPyramid::CopyChannelRegion(const RectList& region, const DataChannel& channel, int id, const QPoint& offset)
{
    if (levels_.empty() || region.IsEmpty())
        return;
    const Level& cur = levels_[size_t(current_)];
    const int t0 = levels_[0].GetChannelType(0);
    if (channel.size() == cur.Size() && offset == QPoint(0, 0) && t0 != 0 && t0 == channel.type() && HasChannel(id)) {
        RectList clipped = region;
        clipped.Intersect(cur.Bounds());
        AdoptChannel(id, channel, clipped);
        return;
    }
    if (!HasChannel(id))
        return;
    for (const RectI& r : region) {
        // Goes back from the level to the channel: a rectangle at x 100..200 with offset 30 reads
        // x 70..170, and adding the offset again puts it at 100. Parts outside the channel are
        // dropped.
        const RectI s = r.Translated(-offset.x(), -offset.y()).Intersected(channel.bounds());
        if (!s.IsEmpty())
            copyChannelRect(channel, id, s, QPoint(s.x1 + offset.x(), s.y1 + offset.y()));
    }
}

void DataPyramid::CopyRect(const DataPyramid& other, uint32_t mask, const RectI& source, const QPoint& destination)
{
    if (levels_.empty() || other.levels_.empty() || &other == this)
        return;
    const Level& mine = levels_[size_t(current_)];
    const Level& theirs = other.levels_[size_t(other.current_)];
    const int t0 = levels_[0].GetChannelType(0);
    // Whole-level copies between matching pyramids are adopted. The current level numbers must be
    // equal too, because AdoptPyramid picks the other pyramid's level by the number that is
    // current here. The mask must name exactly the channels present, as adoption replaces them
    // all.
    if (source == theirs.Bounds() && source == mine.Bounds() && destination == QPoint(0, 0) && t0 != 0 &&
        t0 == other.levels_[0].GetChannelType(0) && profile_.get() == other.profile_.get() &&
        bool(palette_) == bool(other.palette_) && mask == levels_[0].GetChannelMask(0x1FFFE) &&
        mask == other.levels_[0].GetChannelMask(0x1FFFE) && current_ == other.current_) {
        AdoptPyramid(other, RectList(source));
        return;
    }
    // General case: a channel is copied if the mask names it and both pyramids have it; the others
    // keep their pixels.
    for (int id = 1; id <= 16; ++id) {
        if (!(mask & (1u << id)) || !HasChannel(id) || !other.HasChannel(id))
            continue;
        // Fetched through GetChannel for the source rectangle, so that stale tiles of the other
        // pyramid are rebuilt before they are read.
        const DataChannel* from = theirs.GetChannel(source, id);
        if (from)
            copyChannelRect(*from, id, source, destination);
    }
}

void DataPyramid::CopyFromPlane(const PixelPlane& plane, uint32_t mask, const RectI& source, const QPoint& destination)
{
    if (levels_.empty())
        return;
    const Level& cur = levels_[size_t(current_)];
    const int t0 = levels_[0].GetChannelType(0);
    // Adoption needs a copy of the full plane onto a current level of the same bounds, with equal
    // type, profile and channels. Anything less goes channel by channel through copyChannelRect,
    // which converts no colours between profiles.
    if (source == plane.Bounds() && source == cur.Bounds() && destination == QPoint(0, 0) && t0 != 0 &&
        t0 == plane.GetCommonType() && profile_.get() == plane.Profile().get() &&
        bool(palette_) == bool(plane.Palette()) && mask == plane.GetChannelMask(kAllChannelsMask) &&
        mask == levels_[0].GetChannelMask(0x1FFFE)) {
        AdoptPlane(plane, RectList(source));
        return;
    }
    for (int id = 1; id <= 16; ++id) {
        if (!(mask & (1u << id)) || !HasChannel(id))
            continue;
        const DataChannel* from = plane.GetChannel(id);
        if (from)
            copyChannelRect(*from, id, source, destination);
    }
}

// The region is in plane coordinates and the offset is added to reach the level, the reverse of
// CopyChannelRegion, whose region is already in level coordinates.
void DataPyramidLevel::CopyRegionFromPlane(const PixelPlane& plane, uint32_t mask, const RectList& region,
                                           const QPoint& offset)
{
    // On the current level, marking an area written reads no pixels (no
    // level is derived from another there), so every channel's area is
    // marked here first, on the calling thread (the dirty regions, the other
    // levels' validity and the pyramid's pending region have one writer),
    // and a large area's copies then run a channel a job on the pool: each
    // job writes its own channel only. Elsewhere each rectangle is marked
    // (which may rebuild its stale tiles) just before it is copied.
    const bool current = owner_ && owner_->current_ == number_;
    // One copy put off until all areas are marked: source is in plane coordinates, at is the
    // target corner in the level. The channel pointers are not owned.
    struct Copy
    {
        DataChannel* to;
        const DataChannel* from;
        RectI source;
        PointI at;
    };
    std::vector<std::vector<Copy>> channels;
    int64_t area = 0;
    for (int id = 1; id < kSlots; ++id) {
        if (!(mask & (1u << id)) || !HasChannel(id))
            continue;
        const DataChannel* from = plane.GetChannel(id);
        if (!from)
            continue;
        std::vector<Copy> copies;
        for (const RectI& r : region) {
            const RectI d = r.Translated(offset.x(), offset.y()).Intersected(Bounds());
            if (d.IsEmpty())
                continue;
            const RectI s = d.Translated(-offset.x(), -offset.y());
            DataChannel* to = GetChannelForWrite(d, id);
            if (!to || to == from)
                continue;
            // On a level other than the current one the copy is made at once and not queued, so
            // channels stays empty and the code after the loop has nothing left to do.
            if (!current) {
                copyRect(*to, *from, s, PointI(d.x1, d.y1));
                continue;
            }
            copies.push_back({to, from, s, PointI(d.x1, d.y1)});
            // Sums pixels over all channels. The limit below is 256 x 4096 = 1048576: two channels
            // of 640 x 640 give 819200 and stay on this thread, two of 768 x 768 give 1179648 and
            // go to the pool.
            area += d.Area();
        }
        if (!copies.empty())
            channels.push_back(std::move(copies));
    }
    auto copyChannel = [&](uint32_t k, uint32_t) {
        for (const Copy& c : channels[k])
            copyRect(*c.to, *c.from, c.source, c.at);
    };
    // Below about 256 tiles (an update after an edit) handing the channels
    // to the pool costs more than their copies.
    if (channels.size() < 2 || area < (int64_t(256) << 12)) {
        for (uint32_t k = 0; k < channels.size(); ++k)
            copyChannel(k, 0);
        return;
    }
    JobsPool::ForEachPart(uint32_t(channels.size()), [&](uint32_t k, uint32_t slot) {
        // A channel's copy is mostly tile sharing under its slot lock; its
        // few partial tiles stay on this thread too.
        JobsPool::SerialScope serial;
        copyChannel(k, slot);
    });
}

// ================================================= fills

void DataPyramid::FillRect(const RectI& rect, const void* pixel, const PixelFormat& format)
{
    if (levels_.empty())
        return;
    RectList one(rect);
    FillRegion(one, pixel, format);
}

// Fills channel by channel: the pixel's value is converted once to the channel's type, then
// written to each clipped rectangle. Channels the pyramid lacks and format entries with id 0 are
// skipped.
void DataPyramid::FillRegion(const RectList& region, const void* pixel, const PixelFormat& format)
{
    if (levels_.empty() || region.IsEmpty())
        return;
    Level& cur = levels_[size_t(current_)];
    for (int i = 0; i < format.Count(); ++i) {
        const int id = format.Id(i);
        if (id == 0 || !HasChannel(id))
            continue;
        const int type = levels_[0].GetChannelType(id);
        const int esz = ChannelElementSize(type);
        // Holds one element in the channel's own type. It starts as zeros, so a null pixel fills
        // the channels named by the format with 0.
        alignas(8) uint8_t v[256] = {};
        if (pixel) {
            const uint8_t* p = static_cast<const uint8_t*>(pixel) + format.Offset(i);
            // Equal types are copied byte for byte. If a conversion is needed and fails, only this
            // channel is left as it was and the loop goes on with the next one.
            if (format.Type(i) == type)
                std::copy(p, p + esz, v);
            else if (!convertMemory(v, p, type, format.Type(i), 1))
                continue;
        }
        for (const RectI& r : region) {
            const RectI c = r.Intersected(cur.Bounds());
            if (c.IsEmpty())
                continue;
            if (DataChannel* ch = cur.GetChannelForWrite(c, id))
                fillRect(*ch, c, v);
        }
    }
}

// ================================================= buffer transfers

void DataPyramidLevel::GetData(const RectI& R, void* buffer, int stride, const PixelFormat& format) const
{
    // Only the part of R inside the level is written, but buffer addresses still count from R's
    // corner. Bytes for pixels of R outside the level are left untouched, so the caller must
    // preset them if they matter.
    const RectI C = R.Intersected(Bounds());
    const int ps = format.PixelSize();
    if (C.IsEmpty() || !buffer || ps <= 0)
        return;
    // A stride of 0 or less means tightly packed rows of the full, unclipped width: R 100 pixels
    // wide at 4 bytes gives 400.
    const int64_t st = stride > 0 ? int64_t(stride) : int64_t(ps) * R.Width();
    const int n = format.Count();
    const DataPyramid* owner = owner_;
    // Each channel is brought up to date over the whole rectangle once (the
    // stale tiles are rebuilt together), then read tile by tile.
    const DataChannel* chans[PixelFormat::kMaxChannels] = {};
    bool opaque[PixelFormat::kMaxChannels] = {};
    DataChannel::TileReadOnly cursors[PixelFormat::kMaxChannels];
    for (int i = 0; i < n; ++i) {
        const int id = format.Id(i);
        if (id == 0)
            continue;
        // A level in a pyramid asks its owner which channels exist. A missing alpha is written as
        // opaque; for any other missing channel, and for id 0, the bytes in the buffer stay as
        // they are.
        if (owner ? owner->HasChannel(id) : HasChannel(id)) {
            chans[i] = GetChannel(C, id);
            if (chans[i])
                cursors[i] = DataChannel::TileReadOnly(chans[i], -1);
        } else {
            opaque[i] = id == kChannelAlpha;
        }
    }
    auto* base = static_cast<uint8_t*>(buffer);
    // Tile range by rounding the start down and the end up: y 70..130 gives 70 >> 6 = 1 and 193 >>
    // 6 = 3, so rows 1 and 2 are visited.
    for (int ty = C.y1 >> 6; ty < (C.y2 + 63) >> 6; ++ty) {
        for (int tx = C.x1 >> 6; tx < (C.x2 + 63) >> 6; ++tx) {
            const RectI P = TileRect(tx, ty).Intersected(C);
            if (P.IsEmpty())
                continue;
            uint8_t* at = base + BufferOffset(R, P.x1, P.y1, st, ps);
            for (int i = 0; i < n; ++i) {
                if (chans[i]) {
                    // Clipped once more to the channel's own bounds, and the buffer address is
                    // computed from Q so that it follows this clipping.
                    const RectI Q = P.Intersected(chans[i]->bounds());
                    if (!Q.IsEmpty())
                        ReadTilePart(*chans[i], cursors[i], chans[i]->tileIndex(tx, ty), Q,
                                     base + BufferOffset(R, Q.x1, Q.y1, st, ps) + format.Offset(i), ps, int(st),
                                     format.Type(i));
                } else if (opaque[i]) {
                    FillOpaquePart(at + format.Offset(i), P.Width(), P.Height(), ps, int(st), format.Type(i));
                }
            }
        }
    }
}

void DataPyramid::GetData(const RectI& rect, void* buffer, int stride, const PixelFormat& format) const
{
    if (!levels_.empty())
        levels_[size_t(current_)].GetData(rect, buffer, stride, format);
}

// Mirror of GetData for the current level: the same clipping, stride rule and tile walk, with R's
// corner at the start of the buffer. Format entries whose channel is missing here are ignored, so
// no channel is added.
void DataPyramid::SetData(const RectI& R, const void* buffer, int stride, const PixelFormat& format)
{
    if (levels_.empty())
        return;
    Level& cur = levels_[size_t(current_)];
    const RectI C = R.Intersected(cur.Bounds());
    const int ps = format.PixelSize();
    if (C.IsEmpty() || !buffer || ps <= 0)
        return;
    const int64_t st = stride > 0 ? int64_t(stride) : int64_t(ps) * R.Width();
    const int n = format.Count();
    // One write request per channel over the whole rectangle: it is brought
    // up to date, marked changed (pending) and made private once.
    DataChannel* chans[PixelFormat::kMaxChannels] = {};
    DataChannel::TileReadWrite cursors[PixelFormat::kMaxChannels];
    for (int i = 0; i < n; ++i) {
        const int id = format.Id(i);
        if (id == 0 || !HasChannel(id))
            continue;
        chans[i] = cur.GetChannelForWrite(C, id);
        if (chans[i])
            cursors[i] = DataChannel::TileReadWrite(chans[i], -1, 1);
    }
    const auto* base = static_cast<const uint8_t*>(buffer);
    for (int ty = C.y1 >> 6; ty < (C.y2 + 63) >> 6; ++ty) {
        for (int tx = C.x1 >> 6; tx < (C.x2 + 63) >> 6; ++tx) {
            const RectI P = TileRect(tx, ty).Intersected(C);
            if (P.IsEmpty())
                continue;
            for (int i = 0; i < n; ++i) {
                if (!chans[i])
                    continue;
                const RectI Q = P.Intersected(chans[i]->bounds());
                if (!Q.IsEmpty())
                    WriteTilePart(*chans[i], cursors[i], chans[i]->tileIndex(tx, ty), Q,
                                  base + BufferOffset(R, Q.x1, Q.y1, st, ps) + format.Offset(i), ps, int(st),
                                  format.Type(i));
            }
        }
    }
    // Runs over the whole array, including the default-constructed cursors of skipped channels.
    for (auto& c : cursors)
        c.release();
}

// The converter's source format decides which channels are read. They are packed into runs of at
// most one tile width, and each run is converted straight into the caller's buffer. Nothing is
// written if that format maps to no channels.
void DataPyramidLevel::GetDataConverted(const RectI& R, void* buffer, int stride,
                                        const CMM::cProcessing& converter) const
{
    const RectI C = R.Intersected(Bounds());
    if (C.IsEmpty() || !buffer)
        return;
    const PixelFormat in = PixelFormatFromCMMFormat(converter.SourceFormat());
    const int outPs = CMM::FormatPixelSize(converter.DestinationFormat());
    if (in.Count() == 0 || outPs <= 0)
        return;
    const int64_t st = stride > 0 ? int64_t(stride) : int64_t(outPs) * R.Width();
    const int n = in.Count();
    // Room for one row of a tile; P is never wider than 64 pixels.
    std::vector<uint8_t> scratch(size_t(64) * size_t(in.PixelSize()), 0);
    std::vector<uint8_t> one(static_cast<size_t>(outPs));
    const DataChannel* chans[PixelFormat::kMaxChannels] = {};
    DataChannel::TileReadOnly cursors[PixelFormat::kMaxChannels];
    for (int i = 0; i < n; ++i) {
        chans[i] = in.Id(i) ? GetChannel(C, in.Id(i)) : nullptr;
        if (chans[i])
            cursors[i] = DataChannel::TileReadOnly(chans[i], -1);
    }
    auto* base = static_cast<uint8_t*>(buffer);
    for (int ty = C.y1 >> 6; ty < (C.y2 + 63) >> 6; ++ty) {
        for (int tx = C.x1 >> 6; tx < (C.x2 + 63) >> 6; ++tx) {
            RectI P = TileRect(tx, ty).Intersected(C);
            bool allUniform = true;
            for (int i = 0; i < n; ++i) {
                if (!chans[i])
                    continue;
                // P shrinks to the area that all channels found have in common, since one packed
                // pixel needs a sample from each of them.
                P.Intersect(chans[i]->bounds());
                const int t = chans[i]->tileIndex(tx, ty);
                // The tile counts as uniform only if it is so in every channel found; absent
                // channels do not affect the result.
                allUniform = allUniform && chans[i]->isTileUniform(t);
                cursors[i].switchTo(t);
            }
            if (P.IsEmpty())
                continue;
            uint8_t* at = base + BufferOffset(R, P.x1, P.y1, st, outPs);
            // All pixels are equal here, so one is converted and repeated, instead of up to 4096
            // conversions.
            if (allUniform) {
                packPixelRow(scratch.data(), cursors, in, 0, 1);
                converter.Process(scratch.data(), one.data(), 1);
                FillStrided(at, one.data(), outPs, P.Width(), P.Height(), int(st));
                continue;
            }
            for (int y = P.y1; y < P.y2; ++y) {
                // The start index counts elements within the 64 x 64 tile: pixel (130, 70) lies at
                // 6 x 64 + 2 = 386.
                packPixelRow(scratch.data(), cursors, in, (y & 63) * 64 + (P.x1 & 63), P.Width());
                converter.Process(scratch.data(), at + size_t(int64_t(y - P.y1) * st), P.Width());
            }
        }
    }
}

void DataPyramid::GetDataConverted(const RectI& rect, void* buffer, int stride, const CMM::cProcessing& converter) const
{
    if (!levels_.empty())
        levels_[size_t(current_)].GetDataConverted(rect, buffer, stride, converter);
}

// Reverse of GetDataConverted: the buffer is in the converter's source format, and the destination
// format decides which channels of the current level are written.
void DataPyramid::SetDataConverted(const RectI& R, const void* buffer, int stride, const CMM::cProcessing& converter)
{
    if (levels_.empty())
        return;
    Level& cur = levels_[size_t(current_)];
    const RectI C = R.Intersected(cur.Bounds());
    if (C.IsEmpty() || !buffer)
        return;
    const int inPs = CMM::FormatPixelSize(converter.SourceFormat());
    const PixelFormat out = PixelFormatFromCMMFormat(converter.DestinationFormat());
    if (out.Count() == 0 || inPs <= 0)
        return;
    const int64_t st = stride > 0 ? int64_t(stride) : int64_t(inPs) * R.Width();
    const int n = out.Count();
    // Takes one converted tile row, so its pixel size is that of the destination format, while the
    // stride and buffer offsets use that of the source format.
    std::vector<uint8_t> scratch(size_t(64) * size_t(out.PixelSize()));
    DataChannel* chans[PixelFormat::kMaxChannels] = {};
    DataChannel::TileReadWrite cursors[PixelFormat::kMaxChannels];
    for (int i = 0; i < n; ++i) {
        chans[i] = out.Id(i) && HasChannel(out.Id(i)) ? cur.GetChannelForWrite(C, out.Id(i)) : nullptr;
        if (chans[i])
            cursors[i] = DataChannel::TileReadWrite(chans[i], -1, 1);
    }
    const auto* base = static_cast<const uint8_t*>(buffer);
    for (int ty = C.y1 >> 6; ty < (C.y2 + 63) >> 6; ++ty) {
        for (int tx = C.x1 >> 6; tx < (C.x2 + 63) >> 6; ++tx) {
            RectI P = TileRect(tx, ty).Intersected(C);
            // All cursors must stand on this tile before the rows start, because unpackPixelRow
            // spreads each converted pixel over the channels in one go.
            for (int i = 0; i < n; ++i) {
                if (!chans[i])
                    continue;
                P.Intersect(chans[i]->bounds());
                cursors[i].switchTo(chans[i]->tileIndex(tx, ty));
            }
            if (P.IsEmpty())
                continue;
            const uint8_t* at = base + BufferOffset(R, P.x1, P.y1, st, inPs);
            for (int y = P.y1; y < P.y2; ++y) {
                converter.Process(at + size_t(int64_t(y - P.y1) * st), scratch.data(), P.Width());
                unpackPixelRow(cursors, scratch.data(), out, (y & 63) * 64 + (P.x1 & 63), P.Width());
            }
        }
    }
    for (auto& c : cursors)
        c.release();
}

// Turns palette indices into 32-bit colours with the palette passed in, which need not be the
// level's own. Without a channel 12 of type -1 the buffer is left untouched.
void DataPyramidLevel::GetPaletteData(const RectI& R, uint32_t* buffer, int stride, const DataPalette& palette) const
{
    const RectI C = R.Intersected(Bounds());
    if (C.IsEmpty() || !buffer)
        return;
    const int64_t st = stride > 0 ? int64_t(stride) : int64_t(4) * R.Width();
    auto* base = reinterpret_cast<uint8_t*>(buffer);
    // Indices at or past the palette's count read as 0 (transparent black):
    // entries beyond the count are not defined.
    uint32_t table[256];
    const int count = std::min(256, palette.Size());
    // The table has an entry for all 256 values of a byte, so the lookups need no range check.
    // With 16 palette entries, index 200 yields 0.
    for (int i = 0; i < 256; ++i)
        table[i] = i < count ? palette[i] : 0u;
    const DataChannel* ch = GetChannel(C, 12);
    if (!ch || ch->type() != -1)
        return;
    DataChannel::TileReadOnly cursor(ch, -1);
    for (int ty = C.y1 >> 6; ty < (C.y2 + 63) >> 6; ++ty) {
        for (int tx = C.x1 >> 6; tx < (C.x2 + 63) >> 6; ++tx) {
            const RectI P = TileRect(tx, ty).Intersected(C).Intersected(ch->bounds());
            if (P.IsEmpty())
                continue;
            const int t = ch->tileIndex(tx, ty);
            uint8_t* at = base + BufferOffset(R, P.x1, P.y1, st, 4);
            // One lookup serves the whole tile, and the cursor need not be moved to it.
            if (ch->isTileUniform(t)) {
                uint8_t idx = 0;
                ch->tileValue(t, &idx);
                FillStrided(at, &table[idx], 4, P.Width(), P.Height(), int(st));
                continue;
            }
            cursor.switchTo(t);
            // A tile that could not be opened is skipped and its part of the buffer stays
            // unwritten.
            if (!cursor.isOpen())
                continue;
            for (int y = P.y1; y < P.y2; ++y) {
                const uint8_t* in = cursor.element(P.x1 & 63, y & 63);
                uint8_t* out = at + size_t(int64_t(y - P.y1) * st);
                // Copied with memcpy because the caller's stride need not be a multiple of 4, so a
                // row may start at an address not aligned for uint32_t.
                for (int x = 0; x < P.Width(); ++x)
                    std::memcpy(out + 4 * x, &table[in[x]], 4);
            }
        }
    }
}

} // namespace Zorpa::DataStorage
