/*
 * Hands out 64 KiB blend result tables through two cache levels: a few slots per thread, read
 * without a lock, and a shared list guarded by a mutex. A request tries its own thread's slots,
 * then the shared list, and runs the rows to build a table only when both miss. Shared pointers
 * own the tables, so one dropped from the shared list lives on while a thread's slot holds it.
 * Find and the other uses of Shared() need SharedLock() held.
 */
#include "datastorage/kernels/BlendTables8.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace Zorpa::DataStorage::Simd {

namespace {

struct Key
{
    BlendRows8 rows = nullptr;
    uint32_t bits = 0;
    bool operator==(const Key& o) const { return rows == o.rows && bits == o.bits; }
};

using TablePtr = std::shared_ptr<const std::vector<uint8_t>>;

struct Entry
{
    Key key;
    TablePtr table;
};

constexpr size_t kShared = 16;
constexpr int kPerThread = 4;

std::mutex& SharedLock()
{
    static std::mutex m;
    return m;
}

// The shared tables, oldest first.
std::vector<Entry>& Shared()
{
    static std::vector<Entry> v;
    return v;
}

struct ThreadSlots
{
    Entry slot[kPerThread];
    int next = 0;
};

thread_local ThreadSlots tSlots;

TablePtr Find(const Key& key)
{
    for (const Entry& e : Shared())
        if (e.key == key)
            return e.table;
    return nullptr;
}

TablePtr Make(BlendRows8 rows, uint8_t alpha, float opacity)
{
    constexpr size_t kPairs = 65536;
    std::vector<uint8_t> x1(kPairs), x2(kPairs), a1(kPairs, 255), a2(kPairs, alpha);
    for (size_t i = 0; i < kPairs; ++i) {
        // Index 0x1234 pairs backdrop 0x12 with layer 0x34.
        x1[i] = uint8_t(i >> 8);
        x2[i] = uint8_t(i);
    }
    auto table = std::make_shared<std::vector<uint8_t>>(size_t(kBlendTable8Bytes), uint8_t(0));
    void* dst[1] = {table->data()};
    const void* b[1] = {x1.data()};
    const void* l[1] = {x2.data()};
    // 1024 rows of 64: the pairs in index order.
    rows(64, int(kPairs / 64), opacity, dst, b, a1.data(), l, a2.data());
    return table;
}

} // namespace

const uint8_t* blendTable8(BlendRows8 rows, uint8_t alpha, float opacity)
{
    // The rows' layer alpha term: the byte scaled by 1/255, times opacity.
    const float a2 = (float(alpha) * (1.0f / 255.0f)) * opacity;
    Key key;
    key.rows = rows;
    // Comparing bits keeps equality exact, and even a NaN term can hit again. Alpha 0 shares one
    // key at every positive opacity.
    std::memcpy(&key.bits, &a2, sizeof a2);

    ThreadSlots& mine = tSlots;
    for (const Entry& e : mine.slot)
        if (e.table && e.key == key)
            return e.table->data();

    TablePtr table;
    {
        std::lock_guard<std::mutex> hold(SharedLock());
        table = Find(key);
    }
    if (!table) {
        // Made outside the lock; when two threads make the same table at
        // once, the first one kept is the one both use.
        TablePtr made = Make(rows, alpha, opacity);
        std::lock_guard<std::mutex> hold(SharedLock());
        table = Find(key);
        if (!table) {
            std::vector<Entry>& shared = Shared();
            // Hits do not reorder the list, so the entry dropped is the oldest insertion, not the
            // least used.
            if (shared.size() >= kShared)
                shared.erase(shared.begin());
            shared.push_back(Entry{key, made});
            table = made;
        }
    }
    // Overwriting the slot may free the table this thread stored four misses ago.
    Entry& slot = mine.slot[mine.next];
    mine.next = (mine.next + 1) % kPerThread;
    slot.key = key;
    slot.table = std::move(table);
    return slot.table->data();
}

} // namespace Zorpa::DataStorage::Simd
