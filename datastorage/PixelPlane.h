// The one-resolution image: up to 31 channels indexed by channel id, all of
// one size, with an optional palette and an optional colour profile.
//
// Planes share their channels: copying a plane takes references on the same
// DataChannel objects, and a writer asks for GetChannelForWrite, which gives
// this plane a private (tile-sharing) copy of a channel that others still
// hold. Writing through GetChannel would change every holder; every writing
// operation of this class goes through GetChannelForWrite.
//
// The slot table and the scalar fields are guarded by a small spin lock held
// only for pointer work (Resize holds it while it builds the new tables). The
// lock is not recursive; SetProfile and the destructor take none.
#pragma once

#include "datastorage/CMMInterface.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/Rect.h"
#include "datastorage/RefCounted.h"

#include <QPoint>
#include <QSize>

#include "core/SpinLock.h"

#include <atomic>
#include <cstdint>

class QImage;

namespace Zorpa::DataStorage {

class DataPyramid;
class DataPyramidLevel;
class RectList;
class UpdateRegion;

class PixelPlane : public Zorpa::RefCounted<Zorpa::MultiThreadedLocks>, public Zorpa::Tagged
{
public:
    using ptr_t = Zorpa::SharedPtr<PixelPlane, Zorpa::CloneViaCopyConstructor<PixelPlane>>;
    using ChannelPtr = DataChannel::shared_ptr_t;
    using PalettePtr = DataPalette::ptr_t;
    using ProfilePtr = CMM::cProfile::ptr_t;
    using Rect = Zorpa::Detail::RectT<int>;

    static constexpr int kSlots = 31;

    // An empty plane: size 0 x 0, no channels, common type 0.
    PixelPlane();
    // Shares the other's channels, palette and profile.
    PixelPlane(const PixelPlane& other);
    // Takes the other's content; the other is left empty.
    PixelPlane(PixelPlane&& other) noexcept;
    // Blank channels for every entry of the format whose id is not 0.
    PixelPlane(const PixelFormat& format, const QSize& size, const ProfilePtr& profile = ProfilePtr());
    // Blank channels of one type for every set bit of the mask (ascending).
    // Type 0 with a non-empty mask throws the channel's error.
    PixelPlane(uint32_t mask, int type, const QSize& size, const ProfilePtr& profile = ProfilePtr());
    // One channel (its tiles shared) at the given id.
    PixelPlane(const DataChannel& channel, int id);
    // Level 0 of a pyramid, or one of its levels: the plane holds the level's
    // channel objects themselves after bringing them up to date.
    explicit PixelPlane(const DataPyramid& pyramid);
    explicit PixelPlane(const DataPyramidLevel& level);
    ~PixelPlane() override;

    PixelPlane& operator=(const PixelPlane& other);
    PixelPlane& operator=(PixelPlane&& other) noexcept;
    PixelPlane& operator=(const DataPyramid& pyramid);
    PixelPlane& operator=(const DataPyramidLevel& level);

    // --- geometry and metadata
    QSize Size() const { return size_; }
    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    Rect Bounds() const { return Rect{0, 0, size_.width(), size_.height()}; }
    int TilesAcross() const { return tilesAcross_; }
    int TilesDown() const { return tilesDown_; }
    int ChannelCount() const { return channelCount_; }
    const PalettePtr& Palette() const { return palette_; }
    bool HasPalette() const { return palette_.get() != nullptr; }
    void SetPalette(const PalettePtr& palette) { palette_ = palette; }
    const ProfilePtr& Profile() const { return profile_; }
    // Replaces the profile reference; nothing for the same object. No lock.
    void SetProfile(const ProfilePtr& profile);

    // --- channel access (ids 0..30; other ids give null / false / 0)
    DataChannel* GetChannel(int id) const;
    DataChannel* GetChannel(const Rect&, int id) const { return GetChannel(id); }
    // The channel made private to this plane first (a tile-sharing copy when
    // others hold it). Null for an empty slot.
    DataChannel* GetChannelForWrite(int id);
    DataChannel* GetChannelForWrite(const Rect&, int id) { return GetChannelForWrite(id); }
    // For a caller that overwrites the whole channel: a shared channel is
    // replaced by a blank one of the same size and type instead of a copy.
    DataChannel* GetChannelForOverwrite(int id);
    // A new channel sharing the given one's tiles goes into the slot.
    void SetChannel(int id, const DataChannel& channel);
    // Makes sure the slot holds a channel of the type (blank, or converted).
    void AddChannel(int id, int type);
    void RemoveChannel(int id);
    bool HasChannel(int id) const;
    uint32_t GetChannelMask(uint32_t filter = kAllChannelsMask) const;
    // id 0: the stored common type; otherwise the slot's type or 0.
    int GetChannelType(int id) const;
    // The stored common type, or the type all colour channels share, or 0.
    int GetCommonType() const;
    // Entries (id, type) of the present channels selected by the filter, in
    // ascending id order, at most 16 (the lowest ids).
    PixelFormat GetPixelFormat(uint32_t filter = kAllChannelsMask) const;

    // Gives every channel the new size, sharing the overlapping tiles when
    // keepContent is set; other holders of the old channels are unaffected.
    void Resize(const QSize& size, bool keepContent);
    void Swap(PixelPlane& other);
    // Exchanges slot id of this plane with slot otherId of other (may be this).
    void SwapChannels(int id, PixelPlane& other, int otherId);

    // --- copies between planes (only channels present on both sides)
    void CopyRect(const PixelPlane& src, uint32_t mask, const Rect& srcRect, const QPoint& dstPos);
    // Rectangles in source coordinates, landing at position + offset.
    void CopyRegion(const PixelPlane& src, uint32_t mask, const RectList& region, const QPoint& offset);
    // Rectangles in destination coordinates; source = rectangle - offset.
    void CopyRegionAt(const RectList& region, const PixelPlane& src, uint32_t mask, const QPoint& offset);
    void CopyUpdateRegion(const UpdateRegion& region, const PixelPlane& src, const QPoint& offset);
    void CopyUpdateRegionFrom(const PixelPlane& src, const UpdateRegion& region, const QPoint& offset);
    void CopyChannelRegionFrom(const RectList& region, const DataChannel& src, int id, const QPoint& offset);
    void CopyChannelsFromPyramid(const DataPyramid& pyramid, uint32_t mask, const Rect& srcRect, const QPoint& dstPos);

    // --- copies with colour conversion
    void CopyRectConverted(const PixelPlane& src, const Rect& srcRect, const QPoint& dstPos);
    void CopyRegionConverted(const PixelPlane& src, const RectList& region, const QPoint& offset);
    void CopyFromPyramid(const DataPyramid& pyramid, const Rect& srcRect, const QPoint& dstPos);
    void CopyFromLevel(const DataPyramidLevel& level, const Rect& srcRect, const QPoint& dstPos);
    void ConvertRect(const PixelPlane& src, const CMM::cProcessing& converter, const Rect& srcRect,
                     const QPoint& dstPos);
    void ConvertRegion(const PixelPlane& src, const CMM::cProcessing& converter, const RectList& region,
                       const QPoint& offset);
    void ConvertRectFromLevel(const DataPyramidLevel& level, const CMM::cProcessing& converter, const Rect& srcRect,
                              const QPoint& dstPos);
    // Whether the profile's colour space suits the plane's colour channels.
    bool IsProfileCompatible(const ProfilePtr& profile) const;

    // --- fills: pixel laid out by the format, or null for zero everywhere
    void FillRect(const Rect& rect, const void* pixel, const PixelFormat& format);
    void FillRegion(const RectList& region, const void* pixel, const PixelFormat& format);
    void FillUpdateRegion(const UpdateRegion& region, const void* pixel, const PixelFormat& format);

    // A thumbnail of the plane no larger than side (see ImageHelpers.h).
    static bool ToImage(QImage& out, const PixelPlane& plane, int side);

    // Makes this plane a channel-sharing copy of src when the two match
    // exactly (whole rectangle, no offset, same size, type, profile, palette
    // presence and channel set equal to mask); true when it did.
    bool TryShareAll(const PixelPlane& src, uint32_t mask, const Rect& srcRect, const QPoint& dstPos);
    bool TryShareAll(const DataPyramidLevel& level, uint32_t mask, const Rect& srcRect, const QPoint& dstPos);

private:
    void setTileGrid(const QSize& size);
    void noteChannelAdded(int type); // common-type rule of SetChannel/AddChannel

    QSize size_;
    int tilesAcross_ = 0;
    int tilesDown_ = 0;
    int channelCount_ = 0;
    int commonType_ = 0;
    ChannelPtr channels_[kSlots];
    PalettePtr palette_;
    ProfilePtr profile_;
    mutable SpinLock lock_;

    friend class DataPyramid;
    friend class DataPyramidLevel;
};

// Colour model of the plane's colour channels (ColorModelOfMask).
inline int ColorModelOfFormat(const PixelPlane& plane) { return ColorModelOfMask(plane.GetChannelMask()); }

} // namespace Zorpa::DataStorage
