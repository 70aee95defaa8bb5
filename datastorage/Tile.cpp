// Tile record counts, uniformity tests and the uniform tile cache.
#include "datastorage/Tile.h"

#include "datastorage/TileBlockPool.h"

#include "core/JobsPool.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

namespace Zorpa::DataStorage {

// ---- tile record ------------------------------------------------------------

namespace {

// The live record count in shards of a cache line each: a thread counts
// the tiles it makes and destroys in its own shard (threads take the shards
// in turn as they first count), so threads that make and drop tiles side by
// side do not all write one line. A tile made on one thread and destroyed
// on another adds to one shard and subtracts from the other; the count is
// the sum of all shards.
struct alignas(64) LiveShard
{
    std::atomic<int64_t> n{0};
};
constexpr int kLiveShards = 64;
LiveShard g_liveTiles[kLiveShards];
std::atomic<uint32_t> g_nextShard{0};
thread_local LiveShard* t_liveShard = nullptr;

std::atomic<int64_t>& LiveCount() noexcept
{
    if (!t_liveShard)
        t_liveShard = &g_liveTiles[g_nextShard.fetch_add(1, std::memory_order_relaxed) % kLiveShards];
    return t_liveShard->n;
}

} // namespace

int64_t ChannelTile::LiveTiles() noexcept
{
    int64_t n = 0;
    for (const LiveShard& s : g_liveTiles)
        n += s.n.load(std::memory_order_acquire);
    return n;
}

ChannelTile::ChannelTile(int elementSize) : m_elemSize(uint8_t(elementSize))
{
    // 64-byte alignment lets the vector kernels use aligned loads on whole
    // tiles and keeps a tile's rows off shared cache lines.
    const size_t bytes = size_t(uint8_t(elementSize)) << 12;
    m_data = static_cast<uint8_t*>(Detail::AllocTileBlock(bytes));
    LiveCount().fetch_add(1, std::memory_order_relaxed);
}

ChannelTile::~ChannelTile()
{
    freeData();
    LiveCount().fetch_sub(1, std::memory_order_acq_rel);
}

void ChannelTile::freeData() noexcept
{
    if (m_data) {
        Detail::FreeTileBlock(m_data, size_t(m_elemSize) << 12);
        m_data = nullptr;
    }
}

// The one place that destroys a tile: the decrement that takes the word of
// owners and pins to 0. A writer is uncounted before its pin goes, so when
// the word reaches 0 no count of any kind is left.
void ChannelTile::drop(uint64_t amount) noexcept
{
    if (m_counts.fetch_sub(amount, std::memory_order_acq_rel) == amount)
        delete this;
}

void ChannelTile::lock(int kind) noexcept
{
    if (m_kept)
        return;
    m_counts.fetch_add(kPin, std::memory_order_acq_rel);
    if (kind == WritePin)
        m_writers.fetch_add(1, std::memory_order_acq_rel);
}

void ChannelTile::unlock(int kind) noexcept
{
    if (m_kept)
        return;
    if (kind == WritePin)
        m_writers.fetch_sub(1, std::memory_order_acq_rel);
    drop(kPin);
}

void ChannelTile::addOwner() noexcept
{
    if (m_kept)
        return;
    m_counts.fetch_add(kOwner, std::memory_order_acq_rel);
}

void ChannelTile::releaseOwner() noexcept
{
    if (m_kept)
        return;
    drop(kOwner);
}

void ChannelTile::addOwners(int32_t n) noexcept
{
    if (m_kept)
        return;
    m_counts.fetch_add(uint64_t(uint32_t(n)) * kOwner, std::memory_order_acq_rel);
}

void ChannelTile::releaseOwners(int32_t n) noexcept
{
    if (m_kept)
        return;
    drop(uint64_t(uint32_t(n)) * kOwner);
}

void ChannelTile::assign(ChannelTile*& slot, ChannelTile* tile) noexcept
{
    if (tile)
        tile->addOwner();
    ChannelTile* old = slot;
    slot = tile;
    if (old)
        old->releaseOwner();
}

void ChannelTile::setState(int32_t state) noexcept
{
    if (state != StatePlain && m_elemSize <= 4) {
        uint32_t word;
        std::memcpy(&word, m_data, 4);
        m_value.store(word, std::memory_order_relaxed);
    }
    m_state.store(state, std::memory_order_release);
}

bool ChannelTile::allEqual(const uint8_t* data, int elementSize) noexcept
{
    const int s = elementSize;
    if (s == 1 || s == 2 || s == 4) {
        // The first word must hold one element repeated; then all 32-bit
        // words must equal it.
        uint32_t first;
        std::memcpy(&first, data, 4);
        if (s == 1 && !(data[0] == data[1] && data[0] == data[2] && data[0] == data[3]))
            return false;
        if (s == 2 && (first & 0xFFFFu) != (first >> 16))
            return false;
        // Blocks of 16 words folded by OR of their differences: the compiler
        // turns the inner loop into vector compares, and a tile that is not
        // uniform still stops at the first block that differs.
        const int words = s << 10;
        const uint32_t* w = reinterpret_cast<const uint32_t*>(data);
        for (int i = 0; i < words; i += 16) {
            uint32_t diff = 0;
            for (int k = 0; k < 16; ++k)
                diff |= w[i + k] ^ first;
            if (diff != 0)
                return false;
        }
        return true;
    }
    for (int i = 1; i < kTileElements; ++i)
        if (std::memcmp(data, data + size_t(i) * size_t(s), size_t(s)) != 0)
            return false;
    return true;
}

// Settles a pending tile by a full comparison. The verdict is stored by a
// compare-and-swap from state 2: a write cursor that opened the tile while
// we compared has reset the state to 0, and its writes may not be in what we
// read, so then the verdict is dropped.
bool ChannelTile::settlePending(int elementSize, int32_t& verdict) noexcept
{
    const bool uniform = allEqual(m_data, elementSize);
    if (uniform && elementSize <= 4) {
        uint32_t word;
        std::memcpy(&word, m_data, 4);
        m_value.store(word, std::memory_order_relaxed);
    }
    int32_t expected = StatePending;
    const int32_t target = uniform ? StateUniform : StatePlain;
    if (m_state.compare_exchange_strong(expected, target, std::memory_order_acq_rel)) {
        verdict = target;
        return true;
    }
    verdict = expected;
    return false;
}

int32_t ChannelTile::checkUniform() noexcept
{
    int32_t st = state();
    if (st != StatePending)
        return st;
    lock(ReadPin);
    st = state();
    if (st != StatePending) {
        unlock(ReadPin);
        return st;
    }
    int32_t verdict;
    const bool settled = settlePending(m_elemSize, verdict);
    unlock(ReadPin);
    if (!settled)
        return verdict;
    return verdict == StateUniform ? VerdictBecameUniform : VerdictPlain;
}

bool ChannelTile::isUniformData(int elementSize) noexcept
{
    const int32_t st = state();
    if (st == StateUniform)
        return true;
    if (st == StatePlain)
        return false;
    if (!allEqual(m_data, elementSize))
        return false; // stays in state 2
    int32_t verdict;
    (void)settlePending(elementSize, verdict);
    return verdict == StateUniform;
}

bool ChannelTile::isUniformPart(int elementSize, const Zorpa::Detail::RectT<int>& rect) const noexcept
{
    if (state() == StateUniform)
        return true;
    const int x0 = rect.x1 & kTileMask, y0 = rect.y1 & kTileMask;
    int w = rect.x2 - rect.x1, h = rect.y2 - rect.y1;
    // Keep within the tile whatever the caller passed.
    if (w > kTileSize - x0)
        w = kTileSize - x0;
    if (h > kTileSize - y0)
        h = kTileSize - y0;
    if (w <= 0 || h <= 0)
        return true;
    const size_t s = size_t(elementSize);
    const uint8_t* first = m_data + (size_t(y0) * kTileSize + size_t(x0)) * s;
    auto rows = [&](auto tag) {
        using T = decltype(tag);
        T v;
        std::memcpy(&v, first, sizeof(T));
        for (int y = 0; y < h; ++y) {
            const T* row = reinterpret_cast<const T*>(first + size_t(y) * kTileSize * sizeof(T));
            for (int x = 0; x < w; ++x)
                if (row[x] != v)
                    return false;
        }
        return true;
    };
    switch (elementSize) {
    case 1: return rows(uint8_t());
    case 2: return rows(uint16_t());
    case 4: return rows(uint32_t());
    default:
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = first + size_t(y) * kTileSize * s;
            for (int x = 0; x < w; ++x)
                if (std::memcmp(row + size_t(x) * s, first, s) != 0)
                    return false;
        }
        return true;
    }
}

void ChannelTile::value(void* out) noexcept
{
    const int s = m_elemSize;
    if (s <= 4) {
        const uint32_t v = inlineValue();
        std::memcpy(out, &v, size_t(s));
        return;
    }
    lock(ReadPin);
    std::memcpy(out, m_data, size_t(s));
    unlock(ReadPin);
}

// ---- uniform tile cache -------------------------------------------------------

namespace {
std::atomic<bool> g_cacheGone{false};
const uint8_t kZeroValue[256] = {};
} // namespace

UniformTileCache* UniformTileCache::Instance()
{
    static UniformTileCache cache;
    if (g_cacheGone.load(std::memory_order_acquire))
        return nullptr;
    return &cache;
}

UniformTileCache::~UniformTileCache()
{
    g_cacheGone.store(true, std::memory_order_release);
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    // Kept tiles ignore this and stay: channels destroyed later may still
    // hold them.
    for (auto& e : m_entries)
        e.second.tile->releaseOwner();
    m_entries.clear();
}

uint32_t UniformTileCache::Key(int elementSize, const void* value) noexcept
{
    const uint8_t* b = static_cast<const uint8_t*>(value);
    uint32_t word = 0;
    const int n = elementSize >= 4 ? 4 : elementSize;
    for (int i = 0; i < n; ++i)
        word |= uint32_t(b[i]) << (8 * i);
    return (word << 8) | uint32_t(elementSize & 0xFF);
}

bool UniformTileCache::findLocked(ChannelTile*& slot, uint32_t key, int elementSize, const void* value,
                                  ChannelTile*& old)
{
    auto range = m_entries.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        const Entry& e = it->second;
        bool match;
        if (elementSize == 1 || elementSize == 2) {
            match = true; // the key holds the whole value and the size
        } else if (elementSize == 4) {
            uint32_t v;
            std::memcpy(&v, value, 4);
            match = e.tile->inlineValue() == v;
        } else {
            // Cached tiles never change and the entry holds an owner, so
            // their data may be read under the cache mutex.
            match = e.elementSize == elementSize && std::memcmp(e.tile->data(), value, size_t(elementSize)) == 0;
        }
        if (match) {
            e.tile->addOwner();
            old = slot;
            slot = e.tile;
            return true;
        }
    }
    return false;
}

bool UniformTileCache::Find(ChannelTile*& slot, uint32_t& key, int elementSize, const void* value)
{
    ChannelTile* old = nullptr;
    bool found;
    {
        std::lock_guard<std::recursive_mutex> guard(m_mutex);
        key = Key(elementSize, value);
        found = findLocked(slot, key, elementSize, value, old);
    }
    ReleaseOutside(old);
    return found;
}

void UniformTileCache::Insert(uint32_t key, int elementSize, ChannelTile* tile)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    tile->addOwner();
    // multimap::insert places equal keys after the existing ones.
    m_entries.insert({key, Entry{elementSize, tile}});
}

int UniformTileCache::Purge()
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    int removed = 0;
    // A tile with one owner is held by the cache alone: no slot holds it, so
    // nobody can take it except through this (locked) cache.
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.tile->owners() == 1) {
            ChannelTile* t = it->second.tile;
            it = m_entries.erase(it);
            t->releaseOwner();
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

namespace {

// The kept tiles, reachable to the end (a leak checker at exit sees them
// here); a plain array, never destroyed. Entries are added under the cache
// mutex; past its room tiles are counted as any other.
ChannelTile* g_keptTiles[32] = {};
int g_keptCount = 0;

// The kept tiles of zero and of the full value for element sizes 1, 2, 4
// and 8 ([value][log2 size]; the full value of 8-byte elements is not
// kept), published once each is made and entered. Once a kept tile of a
// value exists it is the only entry of the cache that matches the value: it
// was made because none matched, is never purged, and a later lookup of the
// value finds it before anything of that value could be entered. So the
// lookup may answer it without the mutex, which every thread that stores a
// blank or opaque tile would otherwise take.
std::atomic<ChannelTile*> g_keptFast[2][4] = {};

// Where value's kept tile is published, or null when it is none of those.
std::atomic<ChannelTile*>* KeptFastEntry(int elementSize, const void* value) noexcept
{
    int size;
    switch (elementSize) {
    case 1: size = 0; break;
    case 2: size = 1; break;
    case 4: size = 2; break;
    case 8: size = 3; break;
    default: return nullptr;
    }
    uint64_t v = 0;
    std::memcpy(&v, value, size_t(elementSize));
    if (v == 0)
        return &g_keptFast[0][size];
    const float one = 1.0f;
    uint32_t oneBits;
    std::memcpy(&oneBits, &one, 4);
    if ((elementSize == 1 && v == 0xFF) || (elementSize == 2 && v == 0xFFFF) || (elementSize == 4 && v == oneBits))
        return &g_keptFast[1][size];
    return nullptr;
}

// Zero of any size, and the full value of 8-bit, 16-bit and float elements.
bool IsKeptValue(int elementSize, const void* value) noexcept
{
    const auto* b = static_cast<const uint8_t*>(value);
    bool zero = true;
    for (int i = 0; i < elementSize; ++i)
        zero = zero && b[i] == 0;
    if (zero)
        return true;
    const float one = 1.0f;
    return (elementSize == 1 && b[0] == 0xFF) || (elementSize == 2 && b[0] == 0xFF && b[1] == 0xFF) ||
           (elementSize == 4 && std::memcmp(b, &one, 4) == 0);
}

} // namespace

// Under the mutex, for a value no entry matches: the slot takes a new cached
// tile of value (its former tile handed back in old), kept when the value is
// one of the kept values and there is room.
void UniformTileCache::makeLocked(ChannelTile*& slot, uint32_t key, int elementSize, const void* value,
                                  ChannelTile*& old)
{
    ChannelTile* tile = new ChannelTile(elementSize);
    tile->addOwner();
    old = slot;
    slot = tile;
    tile->lock(ChannelTile::WritePin);
    FillRun(tile->data(), value, elementSize, ChannelTile::kTileElements);
    tile->setState(ChannelTile::StateUniform);
    tile->unlock(ChannelTile::WritePin);
    Insert(key, elementSize, tile);
    // From here on its counts stand still: the slot's owner and the cache's
    // keep it above one, and nothing destroys it.
    if (g_keptCount < int(std::size(g_keptTiles)) && IsKeptValue(elementSize, value)) {
        g_keptTiles[g_keptCount++] = tile;
        tile->m_kept = true;
        if (std::atomic<ChannelTile*>* fast = KeptFastEntry(elementSize, value))
            fast->store(tile, std::memory_order_release);
    }
}

// A tile that turned uniform with a kept value is not entered itself: the
// slot takes the kept tile of that value (made now when there is none yet),
// so the first entry of a kept value is always its kept tile (see
// g_keptFast).
void UniformTileCache::Intern(ChannelTile*& slot, int elementSize)
{
    ChannelTile* old = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(m_mutex);
        uint8_t value[256];
        slot->value(value);
        uint32_t key = Key(elementSize, value);
        if (!findLocked(slot, key, elementSize, value, old)) {
            if (g_keptCount < int(std::size(g_keptTiles)) && IsKeptValue(elementSize, value)) {
                makeLocked(slot, key, elementSize, value, old);
            } else {
                if (m_entries.size() > 100)
                    Purge();
                Insert(key, elementSize, slot);
            }
        }
    }
    ReleaseOutside(old);
}

void UniformTileCache::Get(ChannelTile*& slot, int elementSize, const void* value)
{
    if (!value)
        value = kZeroValue;
    ChannelTile* old = nullptr;
    if (std::atomic<ChannelTile*>* fast = KeptFastEntry(elementSize, value)) {
        // A kept tile's counts are not kept: taking it is the slot store.
        if (ChannelTile* tile = fast->load(std::memory_order_acquire)) {
            old = slot;
            slot = tile;
            ReleaseOutside(old);
            return;
        }
    }
    {
        std::lock_guard<std::recursive_mutex> guard(m_mutex);
        const uint32_t key = Key(elementSize, value);
        if (!findLocked(slot, key, elementSize, value, old))
            makeLocked(slot, key, elementSize, value, old);
    }
    ReleaseOutside(old);
}

size_t UniformTileCache::Size()
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    return m_entries.size();
}

void GetUniformTile(ChannelTile*& slot, int elementSize, const void* value)
{
    if (UniformTileCache* cache = UniformTileCache::Instance()) {
        cache->Get(slot, elementSize, value);
        return;
    }
    if (!value)
        value = kZeroValue;
    ChannelTile* tile = new ChannelTile(elementSize);
    ChannelTile::assign(slot, tile);
    FillRun(tile->data(), value, elementSize, ChannelTile::kTileElements);
    tile->setState(ChannelTile::StateUniform);
}

} // namespace Zorpa::DataStorage
