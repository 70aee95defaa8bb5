// The multi-resolution image: a chain of levels, each half the size of the
// one before, down to a level that fits one 64 x 64 tile.
//
// One level is current: reads and writes through the pyramid go to it, and
// every other level is derived from it lazily, per tile and channel, when
// somebody reads it (coarser levels are reduced from their finer neighbour,
// finer levels enlarged from their coarser neighbour). Writes mark the area
// stale on the other levels and collect it, in level-0 coordinates, into the
// pending region, which listeners of Updated read during the emission.
//
// Locks: each level has a spin lock over its slots, dirty region and validity
// bits, held only for short steps. When two are held, the level being written
// or rebuilt comes first, then the level or plane read from. The pyramid-wide
// fields (pending region, current level, level vector, palette, profile) are
// changed by one thread at a time, the thread that owns the pyramid.
#pragma once

#include "datastorage/CMMInterface.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Rect.h"
#include "datastorage/RectList.h"
#include "datastorage/RefCounted.h"

#include <QObject>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <mutex>
#include <vector>

namespace Zorpa::DataStorage {

class DataPyramid;

// One level of a pyramid: up to 16 channels by id (slot 0 unused), a dirty
// region, per-tile validity bits per channel, a spin lock.
class DataPyramidLevel
{
public:
    using Rect = Zorpa::Detail::RectT<int>;
    using ChannelPtr = DataChannel::shared_ptr_t;
    static constexpr int kSlots = 17;

    DataPyramidLevel() = default;
    // Copies size, grid, number, dirty region and validity; every present
    // slot gets a new channel object sharing the source channel's tiles.
    DataPyramidLevel(const DataPyramidLevel& other);
    DataPyramidLevel(DataPyramidLevel&& other) noexcept;
    DataPyramidLevel& operator=(const DataPyramidLevel& other);
    DataPyramidLevel& operator=(DataPyramidLevel&& other) noexcept;
    ~DataPyramidLevel() = default;

    // --- channel access
    // Clips rect to the level, brings it up to date and returns the slot's
    // channel (borrowed; null when absent).
    DataChannel* GetChannel(const Rect& rect, int id) const;
    // As GetChannel, then marks the area changed and makes the channel private.
    DataChannel* GetChannelForWrite(const Rect& rect, int id);
    bool HasChannel(int id) const;
    uint32_t GetChannelMask(uint32_t filter = 0x1FFFE) const;
    int GetChannelType(int id) const;
    int ChannelCount() const;
    PixelFormat GetPixelFormat(uint32_t mask = 0x1FFFE) const;
    const DataPalette::ptr_t& Palette() const;
    const CMM::cProfile::ptr_t& Profile() const;

    // --- geometry
    QSize Size() const { return size_; }
    Rect Bounds() const { return Rect{0, 0, size_.width(), size_.height()}; }
    int TilesAcross() const { return tilesAcross_; }
    int TilesDown() const { return tilesDown_; }
    int Number() const { return number_; }
    DataPyramid* Owner() const { return owner_; }

    // --- state (read by tests and views)
    RectList DirtyRegion() const;
    // Validity bits of a tile (0 when the level keeps none, i.e. is current).
    int32_t TileValidity(int tile) const;
    bool HasValidity() const;

    // --- internal machinery
    void Init(DataPyramid* owner, int number, const QSize& size, const PixelFormat& format, bool createChannels);
    void MarkDirty(const Rect& rect, int id);
    // Rebuilds the stale tiles of rect for channel id from the neighbour
    // towards the current level. Logically const: it derives, never changes
    // the image.
    void Update(const Rect& rect, int id) const;

    // --- pixel transfers and copies on this level
    void CopyRegionFromPlane(const PixelPlane& plane, uint32_t mask, const RectList& region, const QPoint& offset);
    void GetData(const Rect& rect, void* buffer, int stride, const PixelFormat& format) const;
    void GetDataConverted(const Rect& rect, void* buffer, int stride, const CMM::cProcessing& converter) const;
    void GetPaletteData(const Rect& rect, uint32_t* buffer, int stride, const DataPalette& palette) const;

private:
    friend class DataPyramid;
    friend class PixelPlane;

    // Slot access under the lock, without bringing anything up to date.
    DataChannel* slot(int id) const;
    // Makes slot id private (a tile-sharing copy when shared); call under lock.
    DataChannel* detachSlot(int id);
    void setValidityCleared(bool keep);

    DataPyramid* owner_ = nullptr;
    QSize size_{0, 0};
    int tilesAcross_ = 0;
    int tilesDown_ = 0;
    int number_ = -1;
    ChannelPtr channels_[kSlots];
    mutable RectList dirty_;
    mutable std::vector<int32_t> validity_;
    mutable SpinLock lock_;
    // Held while tiles of this level are rebuilt (never across levels);
    // recursive because a thread waiting for its pool jobs runs queued tasks,
    // which may read this level again.
    mutable std::recursive_mutex buildMutex_;
};

class DataPyramid : public QObject
{
    Q_OBJECT
public:
    using Level = DataPyramidLevel;
    using Rect = Zorpa::Detail::RectT<int>;
    using ProfilePtr = CMM::cProfile::ptr_t;

    // Empty: no levels, smoothing flags 1.
    DataPyramid();
    // Levels copied (channels share tiles); the pending region is the whole
    // level-0 rectangle.
    DataPyramid(const DataPyramid& other);
    // Indexed: one channel 12 of type -1; smoothing flags 0.
    DataPyramid(const DataPalette::ptr_t& palette, const QSize& size, const ProfilePtr& profile);
    // One channel at id, sharing the given channel's tiles.
    DataPyramid(const DataChannel& channel, int id);
    // Blank channels of the format. A format the pyramid cannot hold
    // throws std::invalid_argument (nothing is built).
    DataPyramid(const PixelFormat& format, const QSize& size, const ProfilePtr& profile = ProfilePtr());
    // Level 0 holds the plane's own channel objects (ids 1..17).
    explicit DataPyramid(const PixelPlane& plane);
    DataPyramid(int channelMask, int channelType, const QSize& size, const ProfilePtr& profile = ProfilePtr());
    // One channel 13 (alpha) of the type.
    DataPyramid(int channelType, const QSize& size);
    ~DataPyramid() override;

    DataPyramid& operator=(const DataPyramid&) = delete;

    // --- structure
    static int LevelCount(const QSize& size);
    int NumLevels() const { return int(levels_.size()); }
    const Level& GetLevel(int i) const { return levels_[size_t(i)]; }
    Level& GetLevel(int i) { return levels_[size_t(i)]; }
    int CurrentLevel() const { return current_; }
    QSize Size() const { return levels_.empty() ? QSize(0, 0) : levels_[0].Size(); }
    const DataPalette::ptr_t& Palette() const { return palette_; }
    const ProfilePtr& Profile() const { return profile_; }
    int SmoothingFlags() const { return smoothing_; }
    const RectList& PendingRegion() const { return pending_; }

    void Swap(DataPyramid& other);
    void Resize(const QSize& size);
    void SetCurrentLevel(int level, bool rebuild);
    // The level to read for a scale, and (in scale) the scale left to apply.
    int LevelForScale(double& scale) const;
    int LevelForSize(int size) const;
    bool HasChannel(int id) const;
    DataChannel* GetChannel(int id) const;
    DataChannel* GetChannel(const Rect& rect, int id) const;
    DataChannel* GetChannelForWrite(int id);
    DataChannel* GetChannelForWrite(const Rect& rect, int id);
    void SetPalette(const DataPalette::ptr_t& palette);
    void SetProfile(const ProfilePtr& profile);
    void EmitUpdated();

    // The next process-wide transaction number (never 0).
    static int NextTransaction();

    // --- assignment, copies and fills into the current level
    DataPyramid& Assign(const DataPyramid& other);
    DataPyramid& Assign(const DataChannel& channel);
    DataPyramid& Assign(const PixelPlane& plane);
    void CopyChannel(const DataChannel& channel, int id, const Rect& source, const QPoint& destination);
    void CopyChannelRegion(const RectList& region, const DataChannel& channel, int id, const QPoint& offset);
    void CopyRect(const DataPyramid& other, uint32_t mask, const Rect& source, const QPoint& destination);
    void CopyFromPlane(const PixelPlane& plane, uint32_t mask, const Rect& source, const QPoint& destination);
    void FillRect(const Rect& rect, const void* pixel, const PixelFormat& format);
    void FillRegion(const RectList& region, const void* pixel, const PixelFormat& format);

    // --- buffer transfers on the current level
    void GetData(const Rect& rect, void* buffer, int stride, const PixelFormat& format) const;
    void SetData(const Rect& rect, const void* buffer, int stride, const PixelFormat& format);
    void GetDataConverted(const Rect& rect, void* buffer, int stride, const CMM::cProcessing& converter) const;
    void SetDataConverted(const Rect& rect, const void* buffer, int stride, const CMM::cProcessing& converter);

signals:
    void Recreated(int transaction);
    void Updated(int transaction);
    void PaletteChanged(int transaction);
    void ProfileChanged(int transaction);

private:
    friend class DataPyramidLevel;
    friend class PixelPlane;

    // Checks the format and builds the levels; throws std::invalid_argument
    // for a format the pyramid cannot hold, before anything changes.
    void Create(QSize size, const PixelFormat& format, const DataPalette::ptr_t& palette, const ProfilePtr& profile,
                bool skipLevel0Channels);
    void clearPending() { pending_ = RectList(); }
    Rect level0Rect() const;
    // Makes level 0 the current level without rebuilding anything.
    void makeLevel0Current();
    void paletteAndProfileRule(const DataPalette::ptr_t& palette, const ProfilePtr& profile);
    void AdoptPyramid(const DataPyramid& other, const RectList& region);
    void AdoptPlane(const PixelPlane& plane, const RectList& region);
    void AdoptChannel(int id, const DataChannel& channel, const RectList& region);
    // Copies one rectangle of a channel into the current level (clipped).
    void copyChannelRect(const DataChannel& src, int id, const Rect& source, const QPoint& destination);

    RectList pending_;
    int current_ = 0;
    std::vector<Level> levels_;
    DataPalette::ptr_t palette_;
    ProfilePtr profile_;
    int smoothing_ = 1;
};

} // namespace Zorpa::DataStorage
