// Data channel: construction, sharing, single-tile operations and the tile
// cursors with their copy-on-write and uniformity steps.
#include "datastorage/DataChannel.h"

#include "datastorage/ConvertMemory.h"
#include "datastorage/DsLog.h"

#include "core/JobsPool.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

namespace Zorpa::DataStorage {

namespace {

using Tile = ChannelTile;

void InternSlot(Tile*& slot, int elementSize)
{
    if (UniformTileCache* cache = UniformTileCache::Instance())
        cache->Intern(slot, elementSize);
}

int64_t TilesFor(int pixels) { return (int64_t(pixels) + 63) >> 6; }

// Slots replaced under one hold of a slot lock: their former tiles are
// released after it.
constexpr int kSlotBatch = 64;

// Drops one owner of each of tiles[0 .. n), neighbours that are the same
// tile (the zero tile of blank slots, most often) in one step: that tile's
// counter is one that every thread touches.
void ReleaseInRuns(Tile* const* tiles, int n) noexcept
{
    for (int k = 0; k < n;) {
        int run = 1;
        while (k + run < n && tiles[k + run] == tiles[k])
            ++run;
        tiles[k]->releaseOwners(int32_t(run));
        k += run;
    }
}

} // namespace

// ---- spin lock ----------------------------------------------------------------

void DataChannel::lockSlots() const noexcept { m_lock.lock(); }

void DataChannel::unlockSlots() const noexcept { m_lock.unlock(); }

DataChannel::Tile* DataChannel::collapseLocked(int i) const
{
    Tile*& slot = m_tiles[size_t(i)];
    if (slot->checkUniform() == ChannelTile::VerdictBecameUniform)
        InternSlot(slot, m_elemSize);
    return slot;
}

void DataChannel::pinForReading(int first, int n, Tile** out) const
{
    int pinned = 0;
    try {
        while (pinned < n) {
            const int m = std::min(kSlotBatch, n - pinned);
            SlotGuard guard(*this);
            // The records of a layer's tiles are cold when a composite
            // reaches them (last touched by another thread, one composite
            // ago), and every thread that reads this channel waits on the
            // lock meanwhile: asking for all of the batch's records at once
            // lets their misses overlap instead of queueing one by one
            // behind the settling and pinning below, which read the state
            // and write the counts of each. A read prefetch, once per run
            // of slots holding one tile: the kept tiles (a blank channel's,
            // an opaque alpha's) are read by every thread and never
            // written, and a prefetch for writing would take their line
            // away from all the others' caches.
            const Tile* last = nullptr;
            for (int k = 0; k < m; ++k) {
                const Tile* t = m_tiles[size_t(first + pinned + k)];
                if (t != last)
                    __builtin_prefetch(t, 0, 3);
                last = t;
            }
            for (int k = 0; k < m; ++k) {
                Tile* t = collapseLocked(first + pinned);
                t->lock(Tile::ReadPin);
                out[pinned++] = t;
            }
        }
    } catch (...) {
        for (int k = 0; k < pinned; ++k)
            out[k]->unlock(Tile::ReadPin);
        throw;
    }
}

// ---- construction -------------------------------------------------------------

DataChannel::DataChannel() noexcept = default;

DataChannel::DataChannel(QSize size, int type)
{
    const int es = ChannelElementSize(type);
    if (es == 0)
        throw std::runtime_error("DataChannel with element size = 0");
    if (size.width() < 0 || size.height() < 0)
        throw std::invalid_argument("DataChannel with a negative size");
    m_type = type;
    m_elemSize = es;
    m_size = size;
    const int64_t tx = TilesFor(size.width()), ty = TilesFor(size.height());
    // Tile numbers are int: a grid beyond that could not be addressed.
    if (tx * ty > int64_t(INT32_MAX))
        throw std::length_error("DataChannel: too many tiles");
    m_tilesX = int32_t(tx);
    m_tilesY = int32_t(ty);
    makeBlank();
}

void DataChannel::makeBlank()
{
    const size_t n = size_t(int64_t(m_tilesX) * int64_t(m_tilesY));
    m_tiles.assign(n, nullptr);
    if (n == 0)
        return;
    try {
        GetUniformTile(m_tiles[0], m_elemSize, nullptr);
    } catch (...) {
        m_tiles.clear();
        throw;
    }
    // Every slot holds the shared blank tile: its owners are added at once,
    // since channels made on many threads at a time would all contend for
    // the one counter, slot by slot.
    Tile* zero = m_tiles[0];
    if (n > 1)
        zero->addOwners(int32_t(n - 1));
    for (size_t k = 1; k < n; ++k)
        m_tiles[k] = zero;
}

DataChannel::DataChannel(const DataChannel& other)
    : RefCounted(), Tagged(), m_type(other.m_type), m_elemSize(other.m_elemSize), m_size(other.m_size),
      m_tilesX(other.m_tilesX), m_tilesY(other.m_tilesY)
{
    m_tiles.assign(other.m_tiles.size(), nullptr);
    SlotGuard guard(other);
    for (size_t k = 0; k < m_tiles.size(); ++k)
        Tile::assign(m_tiles[k], other.collapseLocked(int(k)));
}

DataChannel::DataChannel(const DataChannel& other, int type) : DataChannel()
{
    const int es = ChannelElementSize(type);
    if (es == 0)
        throw std::runtime_error("DataChannel with element size = 0");
    if (type == other.m_type) {
        DataChannel copy(other);
        swap(copy);
        return;
    }
    // Refuse before anything is made: a channel whose tiles were never
    // written would hand out uninitialised memory.
    if (!isConvertible(type, other.m_type)) {
        qCCritical(lcDs, "can't convert memory for src type: %d, dst type: %d\n", other.m_type, type);
        throw std::invalid_argument("DataChannel: channel types cannot be converted");
    }
    DataChannel result;
    result.m_type = type;
    result.m_elemSize = es;
    result.m_size = other.m_size;
    result.m_tilesX = other.m_tilesX;
    result.m_tilesY = other.m_tilesY;
    result.m_tiles.assign(other.m_tiles.size(), nullptr);
    // Each tile on its own: uniform tiles map to the cached tile of the
    // converted value, data tiles are converted into new private tiles.
    auto job = [&](uint32_t first, uint32_t last) {
        for (uint32_t k = first; k < last; ++k) {
            uint8_t srcValue[256];
            bool uniform;
            {
                SlotGuard guard(other);
                Tile* t = other.collapseLocked(int(k));
                uniform = t->state() == Tile::StateUniform;
                if (uniform)
                    t->value(srcValue);
            }
            if (uniform) {
                uint8_t dstValue[256];
                convertMemory(dstValue, srcValue, type, other.m_type, 1);
                Tile* tmp = nullptr;
                GetUniformTile(tmp, es, dstValue);
                {
                    SlotGuard guard(result);
                    Tile::assign(result.m_tiles[k], tmp);
                }
                tmp->releaseOwner();
            } else {
                Tile* fresh = new Tile(es);
                {
                    SlotGuard guard(result);
                    Tile::assign(result.m_tiles[k], fresh);
                }
                TileReadOnly src(&other, int(k));
                TileReadWrite dst(&result, int(k), 0);
                if (src.isOpen() && dst.isOpen())
                    convertMemory(dst.data(), src.data(), type, other.m_type, kTileElements);
                dst.release();
            }
        }
    };
    const uint32_t count = uint32_t(result.m_tiles.size());
    if (count < 8)
        job(0, count);
    else
        JobsPool::ParallelFor(0, count, job, PixelGrain(4096), 0);
    swap(result);
}

DataChannel::DataChannel(DataChannel&& other) noexcept
    : RefCounted(), Tagged(), m_type(other.m_type), m_elemSize(other.m_elemSize), m_size(other.m_size),
      m_tilesX(other.m_tilesX), m_tilesY(other.m_tilesY), m_tiles(std::move(other.m_tiles))
{
    other.m_tiles.clear();
    other.m_type = kChannelU8;
    other.m_elemSize = 1;
    other.m_size = QSize(0, 0);
    other.m_tilesX = other.m_tilesY = 0;
}

DataChannel& DataChannel::operator=(const DataChannel& other)
{
    if (this != &other) {
        DataChannel copy(other);
        swap(copy);
    }
    return *this;
}

DataChannel& DataChannel::operator=(DataChannel&& other) noexcept
{
    swap(other);
    return *this;
}

void DataChannel::swap(DataChannel& other) noexcept
{
    if (this == &other)
        return;
    lockSlots();
    other.lockSlots();
    std::swap(m_type, other.m_type);
    std::swap(m_elemSize, other.m_elemSize);
    std::swap(m_size, other.m_size);
    std::swap(m_tilesX, other.m_tilesX);
    std::swap(m_tilesY, other.m_tilesY);
    m_tiles.swap(other.m_tiles);
    other.unlockSlots();
    unlockSlots();
}

DataChannel::~DataChannel() { releaseTiles(); }

void DataChannel::releaseTiles() noexcept
{
    // Neighbouring slots that share a tile give up their owners at once.
    for (size_t k = 0; k < m_tiles.size();) {
        Tile* t = m_tiles[k];
        size_t run = 1;
        while (k + run < m_tiles.size() && m_tiles[k + run] == t && run < 0x40000000u)
            ++run;
        if (t)
            t->releaseOwners(int32_t(run));
        for (size_t i = k; i < k + run; ++i)
            m_tiles[i] = nullptr;
        k += run;
    }
    m_tiles.clear();
}

// ---- single-tile operations -----------------------------------------------------

namespace {
void CheckTileIndex(int i, size_t count)
{
    if (i < 0 || size_t(i) >= count)
        throw std::out_of_range("invalid vector subscript");
}
} // namespace

DataChannel::Tile* DataChannel::tileAt(int i) const
{
    SlotGuard guard(*this);
    CheckTileIndex(i, m_tiles.size());
    return m_tiles[size_t(i)];
}

bool DataChannel::isTileUniform(int i) const
{
    CheckTileIndex(i, m_tiles.size());
    SlotGuard guard(*this);
    return collapseLocked(i)->state() == Tile::StateUniform;
}

void DataChannel::tileValue(int i, void* out) const
{
    CheckTileIndex(i, m_tiles.size());
    SlotGuard guard(*this);
    Tile* t = collapseLocked(i);
    if (t->state() == Tile::StateUniform) {
        t->value(out);
    } else {
        // Not uniform: the first element, which is what a caller that did
        // not ask first gets from a cursor too.
        t->lock(Tile::ReadPin);
        std::memcpy(out, t->data(), size_t(m_elemSize));
        t->unlock(Tile::ReadPin);
    }
}

void DataChannel::setTileValue(int i, const void* value)
{
    CheckTileIndex(i, m_tiles.size());
    // Fetch (or make) the cached tile outside the spin lock; only the slot
    // assignment happens under it.
    Tile* tmp = nullptr;
    GetUniformTile(tmp, m_elemSize, value);
    {
        SlotGuard guard(*this);
        Tile::assign(m_tiles[size_t(i)], tmp);
    }
    tmp->releaseOwner();
}

void DataChannel::shareTile(int i, const DataChannel& other, int j)
{
    CheckTileIndex(i, m_tiles.size());
    CheckTileIndex(j, other.m_tiles.size());
    if (other.m_elemSize != m_elemSize)
        throw std::invalid_argument("DataChannel::shareTile between different element sizes");
    lockSlots();
    if (&other != this)
        other.lockSlots();
    Tile* t = other.collapseLocked(j);
    Tile::assign(m_tiles[size_t(i)], t);
    if (&other != this)
        other.unlockSlots();
    unlockSlots();
}

void DataChannel::sharePinnedTile(int i, Tile* tile)
{
    CheckTileIndex(i, m_tiles.size());
    if (tile->elementSize() != m_elemSize)
        throw std::invalid_argument("DataChannel::sharePinnedTile between different element sizes");
    SlotGuard guard(*this);
    Tile::assign(m_tiles[size_t(i)], tile);
}

void DataChannel::shareTiles(int i, const DataChannel& other, int j, int n)
{
    if (n <= 0)
        return;
    if (&other == this)
        throw std::invalid_argument("DataChannel::shareTiles within one channel");
    CheckTileIndex(i, m_tiles.size());
    CheckTileIndex(i + n - 1, m_tiles.size());
    CheckTileIndex(j, other.m_tiles.size());
    CheckTileIndex(j + n - 1, other.m_tiles.size());
    if (other.m_elemSize != m_elemSize)
        throw std::invalid_argument("DataChannel::shareTiles between different element sizes");
    // Each new tile gains its owners (a run of slots that take one tile in
    // one step) before any former tile loses one, so a slot that takes the
    // tile it holds is harmless.
    // The batch's source tiles are all settled before any slot changes, so
    // a settling that throws (the cache's insertion) leaves the batch as it
    // was and every count exact.
    Tile* olds[kSlotBatch];
    Tile* news[kSlotBatch];
    for (int at = 0; at < n; at += kSlotBatch) {
        const int m = std::min(kSlotBatch, n - at);
        {
            SlotGuard mine(*this);
            SlotGuard theirs(other);
            for (int k = 0; k < m; ++k)
                news[k] = other.collapseLocked(j + at + k);
            for (int k = 0; k < m;) {
                int run = 1;
                while (k + run < m && news[k + run] == news[k])
                    ++run;
                news[k]->addOwners(int32_t(run));
                k += run;
            }
            for (int k = 0; k < m; ++k) {
                Tile*& slot = m_tiles[size_t(i + at + k)];
                olds[k] = slot;
                slot = news[k];
            }
        }
        ReleaseInRuns(olds, m);
    }
}

void DataChannel::setTilesValue(int i, int n, const void* value)
{
    if (n <= 0)
        return;
    CheckTileIndex(i, m_tiles.size());
    CheckTileIndex(i + n - 1, m_tiles.size());
    static const uint8_t kZeroValue[256] = {};
    if (!value)
        value = kZeroValue;
    // One owner of ours, and one for every slot up front; those not used
    // go back at the end.
    Tile* tile = nullptr;
    GetUniformTile(tile, m_elemSize, value);
    tile->addOwners(n);
    int used = 0;
    Tile* olds[kSlotBatch];
    Tile* settled[kSlotBatch];
    uint8_t current[256];
    try {
        for (int at = 0; at < n; at += kSlotBatch) {
            const int m = std::min(kSlotBatch, n - at);
            int replaced = 0;
            {
                SlotGuard guard(*this);
                // Settled first: a settling that throws leaves the batch as it was.
                for (int k = 0; k < m; ++k)
                    settled[k] = collapseLocked(i + at + k);
                for (int k = 0; k < m; ++k) {
                    Tile* t = settled[k];
                    if (t == tile)
                        continue;
                    if (t->state() == Tile::StateUniform) {
                        t->value(current);
                        if (std::memcmp(current, value, size_t(m_elemSize)) == 0)
                            continue;
                    }
                    olds[replaced++] = t;
                    m_tiles[size_t(i + at + k)] = tile;
                }
            }
            used += replaced;
            ReleaseInRuns(olds, replaced);
        }
    } catch (...) {
        tile->releaseOwners(int32_t(n + 1 - used));
        throw;
    }
    tile->releaseOwners(int32_t(n + 1 - used));
}

void DataChannel::resize(QSize size, bool keep)
{
    DataChannel fresh(size, m_type);
    if (keep) {
        SlotGuard guard(*this);
        const int rows = std::min(m_tilesY, fresh.m_tilesY);
        const int cols = std::min(m_tilesX, fresh.m_tilesX);
        for (int ty = 0; ty < rows; ++ty)
            for (int tx = 0; tx < cols; ++tx)
                Tile::assign(fresh.m_tiles[size_t(fresh.tileIndex(tx, ty))], collapseLocked(tileIndex(tx, ty)));
    }
    swap(fresh);
}

bool DataChannel::isEdgeTile(int i) const noexcept
{
    const int tx = i % m_tilesX, ty = i / m_tilesX;
    return (tx == m_tilesX - 1 && (m_size.width() & kTileMask) != 0) ||
           (ty == m_tilesY - 1 && (m_size.height() & kTileMask) != 0);
}

// ---- read cursor -------------------------------------------------------------------

DataChannel::TileReadOnly::TileReadOnly(const DataChannel* ch, int tile) : m_channel(ch) { switchTo(tile); }

DataChannel::TileReadOnly::TileReadOnly(const TileReadOnly& other) noexcept
    : m_channel(other.m_channel), m_tileNum(other.m_tileNum), m_data(other.m_data), m_tile(other.m_tile)
{
    if (m_tile)
        m_tile->lock(Tile::ReadPin);
}

DataChannel::TileReadOnly::TileReadOnly(TileReadOnly&& other) noexcept
    : m_channel(other.m_channel), m_tileNum(other.m_tileNum), m_data(other.m_data), m_tile(other.m_tile)
{
    other.m_tileNum = -1;
    other.m_data = nullptr;
    other.m_tile = nullptr;
}

DataChannel::TileReadOnly& DataChannel::TileReadOnly::operator=(const TileReadOnly& other) noexcept
{
    if (other.m_tile)
        other.m_tile->lock(Tile::ReadPin); // pin the new tile before the old goes
    close();
    m_channel = other.m_channel;
    m_tileNum = other.m_tileNum;
    m_data = other.m_data;
    m_tile = other.m_tile;
    return *this;
}

DataChannel::TileReadOnly& DataChannel::TileReadOnly::operator=(TileReadOnly&& other) noexcept
{
    if (this != &other) {
        close();
        m_channel = other.m_channel;
        m_tileNum = other.m_tileNum;
        m_data = other.m_data;
        m_tile = other.m_tile;
        other.m_tileNum = -1;
        other.m_data = nullptr;
        other.m_tile = nullptr;
    }
    return *this;
}

DataChannel::TileReadOnly::~TileReadOnly() { close(); }

void DataChannel::TileReadOnly::swap(TileReadOnly& other) noexcept
{
    std::swap(m_channel, other.m_channel);
    std::swap(m_tileNum, other.m_tileNum);
    std::swap(m_data, other.m_data);
    std::swap(m_tile, other.m_tile);
}

void DataChannel::TileReadOnly::close() noexcept
{
    if (m_tile) {
        Tile* t = m_tile;
        m_tile = nullptr;
        m_data = nullptr;
        t->unlock(Tile::ReadPin);
    }
}

void DataChannel::TileReadOnly::switchTo(int tile)
{
    if (tile == m_tileNum)
        return;
    if (m_channel && tile != -1 && size_t(unsigned(tile)) >= m_channel->m_tiles.size()) {
        qCDebug(lcDs, "DataChannel::TileReadOnly::switchTo() -- tNum_ = %d, tileNum = %d, size = %ld\n", m_tileNum,
                tile, long(m_channel->m_tiles.size()));
        tile = -1;
    }
    // A slot that holds the tile already pinned (a run of slots sharing one
    // uniform tile) keeps the pin: the counts of such a tile are touched by
    // every thread that reads it, so a walk along a blank row pins it once.
    Tile* old = m_tile;
    m_tile = nullptr;
    m_data = nullptr;
    m_tileNum = tile;
    if (m_channel && tile >= 0) {
        Tile* t = nullptr;
        try {
            SlotGuard guard(*m_channel);
            t = m_channel->collapseLocked(tile);
            if (t != old)
                t->lock(Tile::ReadPin);
        } catch (...) {
            m_tileNum = -1;
            if (old)
                old->unlock(Tile::ReadPin);
            throw;
        }
        m_tile = t;
        m_data = t->data();
        if (t == old)
            return;
    }
    if (old)
        old->unlock(Tile::ReadPin);
}

void DataChannel::TileReadOnly::adoptPinned(int tile, Tile* pinned) noexcept
{
    Tile* old = m_tile;
    m_tile = pinned;
    m_data = pinned->data();
    m_tileNum = tile;
    if (old)
        old->unlock(Tile::ReadPin);
}

void DataChannel::TileReadOnly::value(void* out) const
{
    if (m_tile)
        std::memcpy(out, m_data, size_t(m_channel->m_elemSize));
}

// ---- write cursor --------------------------------------------------------------------

DataChannel::TileReadWrite::TileReadWrite(DataChannel* ch, int tile, int mode) : m_channel(ch), m_mode(mode)
{
    switchTo(tile);
}

DataChannel::TileReadWrite::TileReadWrite(const TileReadWrite& other) noexcept
    : m_channel(other.m_channel), m_tileNum(other.m_tileNum), m_data(other.m_data), m_tile(other.m_tile),
      m_mode(other.m_mode)
{
    if (m_tile)
        m_tile->lock(Tile::WritePin);
}

DataChannel::TileReadWrite::TileReadWrite(TileReadWrite&& other) noexcept
    : m_channel(other.m_channel), m_tileNum(other.m_tileNum), m_data(other.m_data), m_tile(other.m_tile),
      m_mode(other.m_mode)
{
    other.m_tileNum = -1;
    other.m_data = nullptr;
    other.m_tile = nullptr;
}

DataChannel::TileReadWrite& DataChannel::TileReadWrite::operator=(const TileReadWrite& other)
{
    if (this == &other)
        return *this;
    if (other.m_tile)
        other.m_tile->lock(Tile::WritePin);
    release();
    m_channel = other.m_channel;
    m_tileNum = other.m_tileNum;
    m_data = other.m_data;
    m_tile = other.m_tile;
    m_mode = other.m_mode;
    return *this;
}

DataChannel::TileReadWrite& DataChannel::TileReadWrite::operator=(TileReadWrite&& other) noexcept
{
    if (this != &other) {
        try {
            release();
        } catch (...) {}
        m_channel = other.m_channel;
        m_tileNum = other.m_tileNum;
        m_data = other.m_data;
        m_tile = other.m_tile;
        m_mode = other.m_mode;
        other.m_tileNum = -1;
        other.m_data = nullptr;
        other.m_tile = nullptr;
    }
    return *this;
}

DataChannel::TileReadWrite::~TileReadWrite()
{
    try {
        release();
    } catch (...) {
        // Only an allocation of the cache can throw here; the tile then
        // simply stays a private data tile.
    }
}

void DataChannel::TileReadWrite::swap(TileReadWrite& other) noexcept
{
    std::swap(m_channel, other.m_channel);
    std::swap(m_tileNum, other.m_tileNum);
    std::swap(m_data, other.m_data);
    std::swap(m_tile, other.m_tile);
    std::swap(m_mode, other.m_mode);
}

void DataChannel::TileReadWrite::value(void* out) const
{
    if (m_tile)
        std::memcpy(out, m_data, size_t(m_channel->m_elemSize));
}

void DataChannel::TileReadWrite::switchTo(int tile)
{
    if (tile == m_tileNum && (m_tile || tile < 0))
        return;
    release();
    if (m_channel && tile != -1 && size_t(unsigned(tile)) >= m_channel->m_tiles.size()) {
        qCDebug(lcDs, "DataChannel::TileReadWrite::switchTo() -- tNum_ = %d, tileNum = %d, size = %ld\n", m_tileNum,
                tile, long(m_channel->m_tiles.size()));
        tile = -1;
    }
    m_tileNum = tile;
    if (m_channel && tile >= 0)
        open(tile);
}

// Copy-on-write. The copy of a shared tile is made outside the spin lock so
// that writers of different tiles of one channel do not queue behind each
// other's allocation and copy: the old tile cannot change meanwhile (it has
// more than one owner, and a shared tile is never written in place), and
// when the slot was replaced while we copied (another writer of the same
// tile got there first) the copy is dropped and the step starts again.
// Under the lock only pointer work and the counts that decide happen; the
// owner drops of the old tile (often the one zero tile every blank channel
// shares, whose counts all threads touch) wait until the lock is free.
void DataChannel::TileReadWrite::open(int tile)
{
    DataChannel& ch = *m_channel;
    const int es = ch.m_elemSize;
    for (;;) {
        Tile* old;
        {
            SlotGuard guard(ch);
            old = ch.m_tiles[size_t(tile)];
            if (old->owners() <= 1) {
                old->lock(Tile::WritePin);
                old->setState(Tile::StatePlain);
                m_tile = old;
                m_data = old->data();
                return;
            }
            // Kept alive while we copy; a tile that is overwritten whole is
            // not read, so only its pointer is compared below (this saves two
            // steps on the counter of a shared tile, often the zero tile
            // every blank channel holds).
            if (!(m_mode & kOverwrite))
                old->addOwner();
        }
        Tile* fresh = nullptr;
        try {
            fresh = new Tile(es);
        } catch (...) {
            if (!(m_mode & kOverwrite))
                old->releaseOwner();
            m_tileNum = -1;
            throw;
        }
        if (!(m_mode & kOverwrite))
            std::memcpy(fresh->data(), old->data(), size_t(es) << 12);
        fresh->addOwner(); // the slot's, if it takes it
        fresh->lock(Tile::WritePin);
        bool installed = false;
        {
            SlotGuard guard(ch);
            Tile*& slot = ch.m_tiles[size_t(tile)];
            if (slot == old) {
                slot = fresh; // the slot's owner of old is dropped below
                installed = true;
            }
        }
        if (!(m_mode & kOverwrite))
            old->releaseOwner(); // our temporary owner
        if (installed) {
            old->releaseOwner(); // the slot's former owner
            m_tile = fresh;
            m_data = fresh->data();
            return;
        }
        // Never installed: dropping our pin and owner destroys it.
        fresh->unlock(Tile::WritePin);
        fresh->releaseOwner();
    }
}

void DataChannel::TileReadWrite::release()
{
    if (!m_tile) {
        m_tileNum = -1;
        return;
    }
    Tile* t = m_tile;
    DataChannel& ch = *m_channel;
    const int i = m_tileNum;
    const int es = ch.m_elemSize;
    m_tile = nullptr;
    m_data = nullptr;
    m_tileNum = -1;

    // The cursors that test the tile at once (edge tiles, mode 1) mark it
    // pending under the slot lock, where open() pins a writer and resets the
    // state: a writer that came before the mark is counted here, one that
    // comes after it resets the mark. Marked outside the lock, the mark could
    // hide the reset of a writer that opened just after the count, and a
    // test made before that writer's writes would stand.
    const bool testsNow = ch.isEdgeTile(i) || (m_mode & 3) == 1;
    bool last;
    if (testsNow) {
        SlotGuard guard(ch);
        last = t->writers() == 1;
        if (last)
            t->setState(Tile::StatePending);
    } else {
        last = t->writers() <= 1;
    }
    if (!last) {
        t->unlock(Tile::WritePin); // the last writer finishes the tile
        return;
    }

    // A writer that opens this tile while we test it (possible only when
    // several cursors write one tile) resets the state to 0 under the slot
    // lock; and one that came and went meanwhile left its writes in the
    // data we may have tested too early. So the verdict stands only if the
    // state we set before testing is still there when we take the lock to
    // replace the slot.
    if (ch.isEdgeTile(i)) {
        // Only the part inside the channel counts; when it holds one value
        // the whole slot becomes the cached tile of that value.
        Rect part = ch.tileRect(i);
        part.Intersect(ch.bounds());
        if (t->isUniformPart(es, part)) {
            uint8_t v[256];
            std::memcpy(v, t->data(), size_t(es));
            Tile* tmp = nullptr;
            try {
                GetUniformTile(tmp, es, v);
            } catch (...) {
                t->setState(Tile::StatePlain);
                t->unlock(Tile::WritePin);
                throw;
            }
            {
                SlotGuard guard(ch);
                if (ch.m_tiles[size_t(i)] == t && t->writers() == 1 && t->state() == Tile::StatePending)
                    Tile::assign(ch.m_tiles[size_t(i)], tmp);
                else
                    t->setState(Tile::StatePlain);
            }
            t->unlock(Tile::WritePin);
            tmp->releaseOwner();
        } else {
            t->setState(Tile::StatePlain);
            t->unlock(Tile::WritePin);
        }
        return;
    }

    if ((m_mode & 3) == 1) {
        if (t->isUniformData(es)) {
            SlotGuard guard(ch);
            Tile*& slot = ch.m_tiles[size_t(i)];
            if (slot == t && t->writers() == 1 && t->state() == Tile::StateUniform) {
                t->unlock(Tile::WritePin);
                InternSlot(slot, es);
            } else {
                t->setState(Tile::StatePlain);
                t->unlock(Tile::WritePin);
            }
        } else {
            t->unlock(Tile::WritePin);
        }
        return;
    }

    // Deferred check: a cheap sample of both ends of the block decides
    // whether the next reader should run the full test.
    const int n = std::max(64 / es, 3);
    const uint8_t* d = t->data();
    const uint8_t* ref = d + size_t(kTileElements - n) * size_t(es);
    // Elements of 1, 2 and 4 bytes: both ends are 64 bytes of whole
    // elements, compared eight bytes at a time with the first element of
    // the last end repeated (a call per byte of an 8-bit tile cost more
    // than the writes it follows, a compare per byte still 700
    // instructions a tile).
    bool candidate = true;
    if (es == 1 || es == 2 || es == 4) {
        // The element spread over a 64-bit word by a multiplication (the
        // word of little-endian lanes a copy per element would build). The
        // element is read by a load of its own size: copies of a variable
        // size are calls that store it byte by byte, and the load of the
        // word they stored then stalls on those stores.
        uint32_t e;
        if (es == 1) {
            e = ref[0];
        } else if (es == 2) {
            uint16_t h;
            std::memcpy(&h, ref, 2);
            e = h;
        } else {
            std::memcpy(&e, ref, 4);
        }
        const uint64_t spread = es == 1   ? 0x0101010101010101ull
                                : es == 2 ? 0x0001000100010001ull
                                          : 0x0000000100000001ull;
        const uint64_t v = uint64_t(e) * spread;
        uint64_t a, b;
        uint64_t diff = 0;
        for (int k = 0; k < 64; k += 8) {
            std::memcpy(&a, d + k, 8);
            std::memcpy(&b, ref + k, 8);
            diff |= (a ^ v) | (b ^ v);
        }
        candidate = diff == 0;
    } else {
        for (int k = 0; k < n && candidate; ++k)
            candidate = std::memcmp(d + size_t(k) * size_t(es), ref, size_t(es)) == 0 &&
                        std::memcmp(ref + size_t(k) * size_t(es), ref, size_t(es)) == 0;
    }
    if (candidate)
        t->setState(Tile::StatePending);
    t->unlock(Tile::WritePin);
}

// ---- neighbourhood -----------------------------------------------------------------------

void TileNeighbourhood::MoveTo(QPoint t)
{
    const DataChannel* ch = centre.channel();
    const int tx = t.x(), ty = t.y();
    const int nx = ch ? ch->tilesX() : 0, ny = ch ? ch->tilesY() : 0;
    auto idx = [&](bool ok, int x, int y) { return ok ? y * nx + x : -1; };
    centre.switchTo(idx(tx >= 0 && ty >= 0 && tx < nx && ty < ny, tx, ty));
    above.switchTo(idx(tx >= 0 && tx < nx && ty > 0 && ty <= ny, tx, ty - 1));
    left.switchTo(idx(tx > 0 && tx <= nx && ty >= 0 && ty < ny, tx - 1, ty));
    right.switchTo(idx(tx >= -1 && tx + 1 < nx && ty >= 0 && ty < ny, tx + 1, ty));
    below.switchTo(idx(tx >= 0 && tx < nx && ty >= -1 && ty + 1 < ny, tx, ty + 1));
    m_pos = t;
}

} // namespace Zorpa::DataStorage
