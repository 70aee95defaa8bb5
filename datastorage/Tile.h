// The 64 x 64 tile record of data channels and the process-wide cache of
// uniform tiles.
//
// A tile is shared by channel slots (and the cache) through its owner count
// and pinned by cursors through its pins (readers and writers). It must die
// exactly once, when owners and pins are both zero, even when the last owner
// and the last pin go away on two threads at the same moment. Owners and
// pins live in one 64-bit word (owners in the low half, pins in the high
// half), so taking or dropping an owner or a read pin is one atomic step and
// only the step that takes the whole word to 0 destroys the tile. Writers are
// counted once more on their own (the end of a write looks at them): a
// write pin raises the word before the writer count and lowers the writer
// count before the word.
//
// States: 0 plain (may vary), 1 uniform (all 4096 elements equal; the inline
// value holds the element for sizes up to 4), 2 written and not yet checked.
// A tile held by more than one owner is never written in place, so cached
// uniform tiles never change.
//
// Kept tiles: the cached uniform tiles of zero (every element size) and of
// the full value (255, 65535, 1.0f) that the cache makes itself are never
// destroyed, so their counts are not kept: pins and owners leave them alone,
// owners() answers kKeptOwners (always copied before a write, never purged).
// Blank slots and opaque alphas hold them, so every thread would otherwise
// bump the same few counters for nearly every tile it reads or writes.
//
// Lock order: a channel's spin lock may be held while the cache mutex is
// taken, never the other way round; the cache never takes a channel lock.
#pragma once

#include "datastorage/Rect.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace Zorpa::DataStorage {

class ChannelTile
{
public:
    static constexpr int kTileSize = 64;
    static constexpr int kTileShift = 6;
    static constexpr int kTileMask = 63;
    static constexpr int kTileElements = 4096;

    enum State : int32_t { StatePlain = 0, StateUniform = 1, StatePending = 2 };
    // Answers of checkUniform: the two settled states, and a pending tile
    // that this call found uniform (its slot is to be interned).
    enum Verdict : int32_t { VerdictPlain = StatePlain, VerdictUniform = StateUniform, VerdictBecameUniform = 3 };
    static constexpr bool IsUniform(int32_t verdict) noexcept
    {
        return verdict == VerdictUniform || verdict == VerdictBecameUniform;
    }
    // Pin kinds of lock/unlock: 1 writer, anything else reader.
    enum Kind : int { ReadPin = 0, WritePin = 1 };

    // Counts 0, state 0, data block of elementSize << 12 bytes (content not
    // initialised, 64-byte aligned). Throws std::bad_alloc.
    explicit ChannelTile(int elementSize);
    ChannelTile(const ChannelTile&) = delete;
    ChannelTile& operator=(const ChannelTile&) = delete;

    // Frees the data block; a missing block is allowed.
    void freeData() noexcept;

    // Pin counts. unlock() may destroy the tile (when it was the last count
    // of any kind): the caller must not touch it afterwards.
    void lock(int kind) noexcept;
    void unlock(int kind) noexcept;
    static void lock(ChannelTile* tile, int kind) noexcept { tile->lock(kind); }

    // Owner counts. releaseOwner() may destroy the tile.
    void addOwner() noexcept;
    void releaseOwner() noexcept;
    // n owners at once (n >= 1): one atomic step each way for a run of
    // slots that share the tile, such as a blank channel's.
    void addOwners(int32_t n) noexcept;
    void releaseOwners(int32_t n) noexcept;
    // Stores tile in slot: the new tile gains an owner before the old one
    // loses the slot's, so assigning a slot its own tile is harmless. A null
    // tile is allowed on either side.
    static void assign(ChannelTile*& slot, ChannelTile* tile) noexcept;

    // What owners() answers for a kept tile.
    static constexpr int32_t kKeptOwners = int32_t(1) << 30;
    int32_t owners() const noexcept
    {
        return m_kept ? kKeptOwners : int32_t(uint32_t(m_counts.load(std::memory_order_acquire)));
    }
    // Pins that are not writers; exact while no pin is taken or dropped at
    // the same moment (a write pin raises the pins before the writers).
    int32_t readers() const noexcept
    {
        return int32_t(m_counts.load(std::memory_order_acquire) >> 32) - m_writers.load(std::memory_order_acquire);
    }
    int32_t writers() const noexcept { return m_writers.load(std::memory_order_acquire); }
    // Made by the cache to live as long as the process (see above); fixed
    // before the tile is handed out.
    bool kept() const noexcept { return m_kept; }

    int32_t state() const noexcept { return m_state.load(std::memory_order_acquire); }
    // Sets the state; a state other than 0 with an element size up to 4 also
    // takes the first 32-bit word of the data as the inline value.
    void setState(int32_t state) noexcept;

    // VerdictPlain or VerdictUniform in those states without reading data.
    // A pending tile is pinned as a reader and compared in full:
    // VerdictPlain when some element differs, VerdictBecameUniform when it
    // just became uniform (state uniform and inline value set). The caller
    // then interns the slot (UniformTileCache::Intern).
    int32_t checkUniform() noexcept;

    // As checkUniform, without pinning (the caller holds the tile as its
    // writer): state 1 true, state 0 false; state 2 compares and on success
    // sets state 1 and answers true, else answers false and stays in 2.
    bool isUniformData(int elementSize) noexcept;

    // True in state 1; otherwise whether every element of the part rect (taken
    // modulo the tile, so it must lie within one tile) equals its first.
    bool isUniformPart(int elementSize, const Zorpa::Detail::RectT<int>& rect) const noexcept;

    // Writes the uniform value (element size bytes). Sizes up to 4 read the
    // inline value (meaningful in state 1); larger sizes copy the first
    // element while pinned as a reader. May destroy the tile when the pin was
    // its last count, like unlock().
    void value(void* out) noexcept;

    int elementSize() const noexcept { return m_elemSize; }
    uint32_t inlineValue() const noexcept { return m_value.load(std::memory_order_acquire); }
    uint8_t* data() noexcept { return m_data; }
    const uint8_t* data() const noexcept { return m_data; }
    int byteSize() const noexcept { return int(m_elemSize) << 12; }

    // Number of tile records alive in the process (leak and double-free
    // checks in tests; one relaxed atomic add per tile made or destroyed).
    static int64_t LiveTiles() noexcept;

    // Whether all 4096 elements equal element 0 (no state change).
    static bool allEqual(const uint8_t* data, int elementSize) noexcept;

private:
    friend class UniformTileCache;
    ~ChannelTile();
    bool settlePending(int elementSize, int32_t& verdict) noexcept;
    // One owner in the count word, and one pin.
    static constexpr uint64_t kOwner = 1;
    static constexpr uint64_t kPin = uint64_t(1) << 32;
    // Lowers the count word by amount; the step that takes it to 0 destroys
    // the tile.
    void drop(uint64_t amount) noexcept;

    std::atomic<uint64_t> m_counts{0}; // owners (low 32 bits) + pins << 32; decides destruction
    std::atomic<int32_t> m_writers{0};
    std::atomic<uint32_t> m_value{0};
    uint8_t* m_data = nullptr;
    std::atomic<int32_t> m_state{0};
    uint8_t m_elemSize = 0;
    bool m_kept = false;
};

// One shared tile per uniform value and element size, for the whole process.
// Every entry holds one owner of its tile, so a cached tile in a channel slot
// has at least two owners and is always copied before a write.
class UniformTileCache
{
public:
    // The cache, made empty on first use; null once it was destroyed at exit.
    static UniformTileCache* Instance();

    // The key of a value: its first bytes (1, 2 or a 32-bit word, read
    // little-endian; sizes 3 and above 4 read 3 or 4 bytes) shifted left by 8,
    // OR the element size. Keys of 1- and 2-byte values are exact.
    static uint32_t Key(int elementSize, const void* value) noexcept;

    // Looks the value up; on a match the slot takes the cached tile (one
    // owner more, the old tile loses one) and the answer is true. The key is
    // handed back either way.
    bool Find(ChannelTile*& slot, uint32_t& key, int elementSize, const void* value);
    // Enters tile after the entries of equal key; the tile gains an owner.
    void Insert(uint32_t key, int elementSize, ChannelTile* tile);
    // Drops every entry whose tile only the cache still holds; returns how many.
    int Purge();
    // For a slot whose tile just became uniform: the slot ends on the cached
    // tile of that value (the slot's own tile becomes it when there is none,
    // except for the kept values: zero, and the full value of 1-, 2- and
    // 4-byte elements, whose kept tile is made then).
    void Intern(ChannelTile*& slot, int elementSize);
    // The slot takes the cached tile of value (null means zero), created,
    // filled and entered when missing. Never purges.
    void Get(ChannelTile*& slot, int elementSize, const void* value);

    // Number of entries (for diagnostics and tests).
    size_t Size();

    std::recursive_mutex& Mutex() { return m_mutex; }

    ~UniformTileCache();

private:
    UniformTileCache() = default;
    // On a match the slot takes the cached tile and its former tile is
    // handed back in old, for the caller to release after the mutex: the
    // last owner frees the tile's block, which must not happen while every
    // thread that interns waits on this mutex.
    bool findLocked(ChannelTile*& slot, uint32_t key, int elementSize, const void* value, ChannelTile*& old);
    void makeLocked(ChannelTile*& slot, uint32_t key, int elementSize, const void* value, ChannelTile*& old);
    static void ReleaseOutside(ChannelTile* old) noexcept
    {
        if (old)
            old->releaseOwner();
    }

    struct Entry
    {
        int elementSize;
        ChannelTile* tile;
    };
    std::multimap<uint32_t, Entry> m_entries;
    std::recursive_mutex m_mutex;
};

// Gives slot the shared uniform tile of value (null means zero), through the
// cache when it exists; after the cache is gone (process exit) a fresh,
// private uniform tile is made instead.
void GetUniformTile(ChannelTile*& slot, int elementSize, const void* value);

} // namespace Zorpa::DataStorage
