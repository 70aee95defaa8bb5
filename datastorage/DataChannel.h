// One channel of an image: one element per pixel, all of one channel type,
// cut into 64 x 64 tiles that are shared between channels and copied on the
// first write (per tile), with every uniform tile replaced by the one
// process-wide tile of its value (UniformTileCache).
//
// Tile data is reached only through the cursors TileReadOnly and
// TileReadWrite: they pin one tile while in use, the write cursor makes the
// tile private first, and ending a write looks for a uniform result. The
// rectangle operations at the end of this header (getData, setData, fillRect,
// copyRect...) are built only from the cursors and single-tile operations, so
// they keep the sharing intact.
//
// Threads: the slot table is guarded by a spin lock held only for pointer
// work. Any number of readers may work at once, and writers on different
// tiles of one channel; reading and writing the same tile at once is not
// synchronised (callers split work by tiles).
#pragma once

#include "core/SpinLock.h"

#include "datastorage/Rect.h"
#include "datastorage/RefCounted.h"
#include "datastorage/Tile.h"

#include <QPoint>
#include <QSize>

#include <atomic>
#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {

class ProgressData;
class RectList;

// Channel types: -1 8-bit unsigned, -2 16-bit unsigned, -3 32-bit float,
// -4 64-bit float; n in 1..255 a user element of n opaque bytes; 0 invalid.
using ChannelType = int32_t;
enum : ChannelType {
    kChannelU8 = -1,
    kChannelU16 = -2,
    kChannelFloat = -3,
    kChannelDouble = -4,
};

// Element size in bytes of a channel type, 0 for a type no channel can have
// (0, below -4, above 255).
constexpr int ChannelElementSize(int type) noexcept
{
    return type < 0 ? (type >= -4 ? 1 << (-type - 1) : 0) : (type <= 255 ? type : 0);
}

class DataChannel : public RefCounted<MultiThreadedLocks>, public Tagged
{
public:
    using Tile = ChannelTile;
    using shared_ptr_t = SharedPtr<DataChannel, CloneViaCopyConstructor<DataChannel>>;
    using ptr_t = shared_ptr_t;
    using Rect = Zorpa::Detail::RectT<int>;
    using Point = Zorpa::Detail::PointT<int>;

    static constexpr int kTileSize = 64;
    static constexpr int kTileShift = 6;
    static constexpr int kTileMask = 63;
    static constexpr int kTileElements = 4096;

    // 0 x 0 of type -1: no tiles.
    DataChannel() noexcept;
    // A blank channel: every slot holds the one shared zero tile. A type that
    // gives no element size (0, below -4, above 255) throws
    // std::runtime_error "DataChannel with element size = 0"; a negative size
    // throws std::invalid_argument, a grid of more than INT_MAX tiles
    // std::length_error.
    DataChannel(QSize size, int type);
    // Same type, size and grid; every slot shares the other's tile.
    DataChannel(const DataChannel& other);
    // The other's values converted to type (uniform tiles map to the cached
    // tile of the converted value). A pair convertMemory cannot convert throws
    // std::invalid_argument before any tile is made.
    DataChannel(const DataChannel& other, int type);
    // Takes over everything; other is left as a default channel.
    DataChannel(DataChannel&& other) noexcept;
    DataChannel& operator=(const DataChannel& other);
    DataChannel& operator=(DataChannel&& other) noexcept;
    // Exchanges type, size, grid and tiles (counts and tags stay).
    void swap(DataChannel& other) noexcept;
    ~DataChannel() override;

    int type() const noexcept { return m_type; }
    int elementSize() const noexcept { return m_elemSize; }
    QSize size() const noexcept { return m_size; }
    int width() const noexcept { return m_size.width(); }
    int height() const noexcept { return m_size.height(); }
    Rect bounds() const noexcept { return Rect(0, 0, m_size.width(), m_size.height()); }
    QSize tileGrid() const noexcept { return QSize(m_tilesX, m_tilesY); }
    int tilesX() const noexcept { return m_tilesX; }
    int tilesY() const noexcept { return m_tilesY; }
    int tileCount() const noexcept { return int(m_tiles.size()); }
    int tileIndex(int x, int y) const noexcept { return x + y * m_tilesX; }
    // The full 64 x 64 rectangle of tile i (it may reach past the size).
    Rect tileRect(int i) const noexcept
    {
        const int tx = i % (m_tilesX > 0 ? m_tilesX : 1), ty = i / (m_tilesX > 0 ? m_tilesX : 1);
        return Rect(tx << kTileShift, ty << kTileShift, (tx + 1) << kTileShift, (ty + 1) << kTileShift);
    }

    // The tile of slot i as it is (no collapse); past the end throws
    // std::out_of_range "invalid vector subscript".
    Tile* tileAt(int i) const;
    // Under the lock: settles a pending check of slot i, then answers whether
    // its tile is uniform.
    bool isTileUniform(int i) const;
    // The uniform value of tile i (element size bytes); ask isTileUniform first.
    void tileValue(int i, void* out) const;
    // Slot i takes the cached uniform tile of value (null = zero).
    void setTileValue(int i, const void* value);
    // Slot i takes other's tile j (settled first); other may be this channel.
    void shareTile(int i, const DataChannel& other, int j);
    // Slot i takes tile, which the caller holds pinned through a read
    // cursor on another channel of this element size, opened (and so
    // settled) there and not written since: shareTile's result without
    // the other channel's slot lock, which the threads of a composite that
    // read one layer side by side would otherwise take for every tile they
    // share from it.
    void sharePinnedTile(int i, Tile* tile);
    // Slots i .. i + n - 1 take other's tiles j .. j + n - 1 (each settled
    // first) under one hold of both locks per 64 slots; other is another
    // channel.
    void shareTiles(int i, const DataChannel& other, int j, int n);
    // Slots i .. i + n - 1 take the cached uniform tile of value (null =
    // zero), except those that already hold a uniform tile of that value.
    // One fetch of the cached tile for all of them.
    void setTilesValue(int i, int n, const void* value);
    // New size; with keep the tiles of the overlapping tile rows and columns
    // are shared into the new grid, all others are blank.
    void resize(QSize size, bool keep);

    // Whether all elements of rect (clipped to the channel) are bitwise
    // equal; the common value goes to value when not null. An empty rect
    // answers true and leaves value alone.
    bool isUniformRect(const Rect& rect, void* value) const;
    bool isUniform(void* value) const;

    // Level reduction and nearest-neighbour enlargement into this channel,
    // from source (same type); see LevelReduction.cpp.
    bool reduceAverage(const DataChannel& source, const Rect& dstRect, const Rect& srcRect, ProgressData* progress);
    bool reduceDecimate(const DataChannel& source, const Rect& dstRect, const Rect& srcRect, ProgressData* progress);
    bool resampleNearest(const DataChannel& source, const Rect& dstRect, const Rect& srcRect, ProgressData* progress);

    // The slot spin lock, for operations built on the single-tile steps.
    // Not recursive; held only for pointer work.
    void lockSlots() const noexcept;
    void unlockSlots() const noexcept;
    class SlotGuard
    {
    public:
        explicit SlotGuard(const DataChannel& ch) noexcept : m_ch(ch) { m_ch.lockSlots(); }
        ~SlotGuard() { m_ch.unlockSlots(); }
        SlotGuard(const SlotGuard&) = delete;
        SlotGuard& operator=(const SlotGuard&) = delete;

    private:
        const DataChannel& m_ch;
    };
    // Under the slot lock: settles a pending check of slot i (interning a
    // tile that just turned uniform) and returns the slot's tile.
    Tile* collapseLocked(int i) const;
    // Settles slots first .. first + n - 1 and pins each one's tile as a
    // reader into out[0 .. n), as read cursors opening them would, under one
    // hold of the slot lock per 64 slots; TileReadOnly::adoptPinned
    // hands a pin to a cursor, Tile::unlock(ReadPin) drops one. The slots
    // must exist. When settling throws, nothing stays pinned.
    void pinForReading(int first, int n, Tile** out) const;

    // Read cursor: pins one tile of a channel as a reader.
    class TileReadOnly
    {
    public:
        TileReadOnly() noexcept = default;
        // Opens tile (settling it first); -1 opens nothing.
        TileReadOnly(const DataChannel* ch, int tile);
        TileReadOnly(const TileReadOnly& other) noexcept;
        TileReadOnly(TileReadOnly&& other) noexcept;
        TileReadOnly& operator=(const TileReadOnly& other) noexcept;
        TileReadOnly& operator=(TileReadOnly&& other) noexcept;
        ~TileReadOnly();
        void swap(TileReadOnly& other) noexcept;

        // Unpins the current tile and opens another; the same number does
        // nothing. A number at or past the tile count logs a debug line and
        // leaves the cursor on no tile.
        void switchTo(int tile);
        // The open tile's uniform value (element size bytes).
        void value(void* out) const;
        // Moves onto slot tile of the cursor's channel, whose tile the
        // caller pinned as a reader (pinForReading): the cursor takes that
        // pin over and drops the one it held.
        void adoptPinned(int tile, Tile* pinned) noexcept;

        const uint8_t* data() const noexcept { return m_data; }
        template <class T>
        const T* dataAs() const noexcept
        {
            return reinterpret_cast<const T*>(m_data);
        }
        // Element (x, y) of the tile, 0 <= x, y < 64.
        const uint8_t* element(int x, int y) const noexcept
        {
            return m_data + size_t((y << kTileShift) + x) * size_t(m_channel->m_elemSize);
        }
        int tileNumber() const noexcept { return m_tileNum; }
        const DataChannel* channel() const noexcept { return m_channel; }
        Tile* tile() const noexcept { return m_tile; }
        bool isOpen() const noexcept { return m_data != nullptr; }

    private:
        void close() noexcept;
        const DataChannel* m_channel = nullptr;
        int32_t m_tileNum = -1;
        const uint8_t* m_data = nullptr;
        Tile* m_tile = nullptr;
    };

    // Write cursor: pins one tile as a writer after making it private.
    // mode 0 defers the uniformity check to the next reader (a cheap sample
    // decides whether one is due); mode 1 checks in full at release.
    // OR kOverwrite into the mode when every element of the tile will be
    // written: a shared tile is then replaced without copying its data (the
    // new tile's content is undefined until written).
    class TileReadWrite
    {
    public:
        static constexpr int kOverwrite = 4;

        TileReadWrite() noexcept = default;
        TileReadWrite(DataChannel* ch, int tile, int mode = 0);
        TileReadWrite(const TileReadWrite& other) noexcept;
        TileReadWrite(TileReadWrite&& other) noexcept;
        TileReadWrite& operator=(const TileReadWrite& other);
        TileReadWrite& operator=(TileReadWrite&& other) noexcept;
        ~TileReadWrite();
        void swap(TileReadWrite& other) noexcept;

        // Releases the current tile and opens another; same number: nothing.
        void switchTo(int tile);
        // Ends the write on the current tile (uniformity detection); the
        // cursor is then on no tile.
        void release();
        void value(void* out) const;

        uint8_t* data() const noexcept { return m_data; }
        template <class T>
        T* dataAs() const noexcept
        {
            return reinterpret_cast<T*>(m_data);
        }
        uint8_t* element(int x, int y) const noexcept
        {
            return m_data + size_t((y << kTileShift) + x) * size_t(m_channel->m_elemSize);
        }
        int tileNumber() const noexcept { return m_tileNum; }
        DataChannel* channel() const noexcept { return m_channel; }
        Tile* tile() const noexcept { return m_tile; }
        int mode() const noexcept { return m_mode; }
        bool isOpen() const noexcept { return m_data != nullptr; }

    private:
        void open(int tile);
        DataChannel* m_channel = nullptr;
        int32_t m_tileNum = -1;
        uint8_t* m_data = nullptr;
        Tile* m_tile = nullptr;
        int32_t m_mode = 0;
    };

private:
    friend class TileReadOnly;
    friend class TileReadWrite;
    void makeBlank();
    void releaseTiles() noexcept;
    bool isEdgeTile(int i) const noexcept;

    int32_t m_type = kChannelU8;
    int32_t m_elemSize = 1;
    QSize m_size{0, 0};
    int32_t m_tilesX = 0;
    int32_t m_tilesY = 0;
    mutable std::vector<Tile*> m_tiles;
    // On a cache line of its own: every thread that walks this channel's
    // tiles takes the lock once a tile, and the members above, read on every
    // step, would otherwise move between the cores with it.
    alignas(64) mutable SpinLock m_lock;
};

// A read cursor moved by tile column and row.
class TileReader
{
public:
    explicit TileReader(const DataChannel* ch = nullptr) : m_cursor(ch, -1) {}
    explicit TileReader(const DataChannel& ch) : m_cursor(&ch, -1) {}
    // Tile column t.x, row t.y; outside the grid (or without a channel)
    // the cursor ends on no tile.
    void MoveTo(QPoint t) { m_cursor.switchTo(Index(m_cursor.channel(), t)); }
    void SetChannel(const DataChannel* ch) { m_cursor = DataChannel::TileReadOnly(ch, -1); }
    const uint8_t* Data() const noexcept { return m_cursor.data(); }
    DataChannel::TileReadOnly& Cursor() noexcept { return m_cursor; }
    const DataChannel::TileReadOnly& Cursor() const noexcept { return m_cursor; }

    // The tile number of column t.x, row t.y, or -1 outside the grid.
    static int Index(const DataChannel* ch, QPoint t) noexcept
    {
        if (!ch || t.x() < 0 || t.y() < 0 || t.x() >= ch->tilesX() || t.y() >= ch->tilesY())
            return -1;
        return ch->tileIndex(t.x(), t.y());
    }

private:
    DataChannel::TileReadOnly m_cursor;
};

// A write cursor (deferred check) moved by tile column and row.
class TileWriter
{
public:
    explicit TileWriter(DataChannel* ch = nullptr) : m_cursor(ch, -1, 0) {}
    explicit TileWriter(DataChannel& ch) : m_cursor(&ch, -1, 0) {}
    void MoveTo(QPoint t) { moveTo(t, 0); }
    // As MoveTo, for a caller that writes every element of the tile before
    // reading any: a shared tile is replaced without copying its data.
    void MoveToOverwrite(QPoint t) { moveTo(t, DataChannel::TileReadWrite::kOverwrite); }
    void SetChannel(DataChannel* ch) { m_cursor = DataChannel::TileReadWrite(ch, -1, 0); }
    void Release() { m_cursor.release(); }
    uint8_t* Data() const noexcept { return m_cursor.data(); }
    DataChannel::TileReadWrite& Cursor() noexcept { return m_cursor; }

private:
    void moveTo(QPoint t, int mode)
    {
        const int n = TileReader::Index(m_cursor.channel(), t);
        if (m_cursor.mode() == mode)
            m_cursor.switchTo(n);
        else if (n != m_cursor.tileNumber() || !m_cursor.isOpen())
            m_cursor = DataChannel::TileReadWrite(m_cursor.channel(), n, mode);
    }
    DataChannel::TileReadWrite m_cursor;
};

// Read cursors on a tile and its four neighbours (those that exist).
class TileNeighbourhood
{
public:
    explicit TileNeighbourhood(const DataChannel* ch = nullptr)
        : centre(ch, -1), above(ch, -1), left(ch, -1), right(ch, -1), below(ch, -1)
    {}
    void MoveTo(QPoint t);
    QPoint Position() const noexcept { return m_pos; }

    DataChannel::TileReadOnly centre, above, left, right, below;

private:
    QPoint m_pos{-1, -1};
};

// ---- Rectangle operations (ChannelRect.cpp) -----------------------------
//
// Rectangles are half-open. getData/setData copy elements as stored (no
// conversion); buffer element (x, y) lies at (x - rect.x1) * element size +
// (y - rect.y1) * stride. Both clip rect to the channel: buffer places
// outside the channel are left alone (getData) or ignored (setData).
void getData(const DataChannel& ch, const Zorpa::Detail::RectT<int>& rect, void* buffer, unsigned stride);
void setData(DataChannel& ch, const Zorpa::Detail::RectT<int>& rect, const void* buffer, unsigned stride);
// Sets every element of rect (clipped) to value (element size bytes; null =
// zero). Whole tiles become the cached uniform tile.
void fillRect(DataChannel& ch, const Zorpa::Detail::RectT<int>& rect, const void* value);
// fillRect with the type's maximum (255, 65535, 1.0f, 1.0). A user type
// throws std::logic_error "fillRectMax() for user channel type called".
void fillRectMax(DataChannel& ch, const Zorpa::Detail::RectT<int>& rect);
// Copies srcRect of src to the same-size rectangle at dstPos in dst (both
// clipped), converting types; aligned whole tiles are shared, and a whole
// destination tile over source tiles uniform with one value becomes the
// uniform tile of that value (converted). false, with
// nothing written, when the types cannot be converted. src and dst areas
// must not overlap within one channel.
bool copyRect(DataChannel& dst, const DataChannel& src, const Zorpa::Detail::RectT<int>& srcRect,
              const Zorpa::Detail::PointT<int>& dstPos);
// copyRect of every rectangle of region to its top-left + offset.
bool copyRegion(DataChannel& dst, const DataChannel& src, const RectList& region,
                const Zorpa::Detail::PointT<int>& offset);
// Copies the elements of region (clipped) from src to the same places in
// dst, of the same size and type, writing every destination tile through a
// write cursor: no tile is shared, so dst owns all it holds there and src's
// tiles gain no owner. false, with nothing written, for another size or
// type or the same channel.
bool copyRegionPrivate(DataChannel& dst, const DataChannel& src, const RectList& region);
// Adds to region the tiles in which a and b hold different tile objects
// (identity only), clipped to a; the whole of a when the sizes differ.
void differingTiles(const DataChannel& a, const DataChannel& b, RectList& region);

} // namespace Zorpa::DataStorage
