// Tile data blocks carved from large mappings, with bounded free lists.
//
// A decoded 6000 x 4000 picture touches some 24,000 fresh pages. Taken one
// by one from the C library, every page costs a fault; the blocks of the
// four numeric element sizes therefore come from 2 MiB slabs the pool maps
// itself and commits in one call.
// Freed blocks are kept for reuse up to kTileBlockPoolLimit; beyond that
// their pages go back to the system while the pool keeps the addresses, so
// the address space a process reserves stays at its peak use.
//
// Builds with AddressSanitizer take every block from the C++ heap, where
// the sanitizer can see overruns.
#include "datastorage/TileBlockPool.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORPA_TILE_BLOCKS_FROM_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZORPA_TILE_BLOCKS_FROM_HEAP 1
#endif
#if !defined(__linux__)
#define ZORPA_TILE_BLOCKS_FROM_HEAP 1
#endif

#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
#include <sys/mman.h>
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
#endif

namespace Zorpa::DataStorage::Detail {

namespace {

constexpr std::align_val_t kAlign{64};
constexpr size_t kSlabBytes = size_t(2) << 20;

int ClassOf(size_t bytes)
{
    switch (bytes) {
    case 4096: return 0;
    case 8192: return 1;
    case 16384: return 2;
    case 32768: return 3;
    default: return -1;
    }
}

#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP

// A 2 MiB-aligned run of kSlabBytes, committed at once. Throws
// std::bad_alloc.
uint8_t* MapSlab()
{
    // Map twice the size and cut the ends so the slab starts on a 2 MiB
    // boundary, where the kernel may back it with a large page of its own
    // accord.
    const size_t span = 2 * kSlabBytes;
    void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const uintptr_t base = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t start = (base + kSlabBytes - 1) & ~uintptr_t(kSlabBytes - 1);
    if (start > base)
        ::munmap(raw, start - base);
    const uintptr_t end = start + kSlabBytes;
    if (base + span > end)
        ::munmap(reinterpret_cast<void*>(end), base + span - end);
    void* slab = reinterpret_cast<void*>(start);
    // One call commits the whole slab instead of a fault per page; kernels
    // without the call fault page by page. Large pages are not asked for:
    // on a busy machine the kernel compacts memory to make them, which
    // costs more than the faults it saves.
    ::madvise(slab, kSlabBytes, MADV_POPULATE_WRITE);
    return static_cast<uint8_t*>(slab);
}

void ReleasePages(void* block, size_t bytes) noexcept { ::madvise(block, bytes, MADV_DONTNEED); }

#endif

struct Pool
{
    struct Class
    {
        std::mutex mutex;
        std::vector<void*> blocks; // with their pages, counted in held
#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
        std::vector<void*> empty; // pages given back; addresses kept
        uint8_t* carve = nullptr;
        uint8_t* carveEnd = nullptr;
#endif
    };
    Class classes[4]; // 4, 8, 16, 32 KiB
    std::atomic<size_t> held{0};
};

// Never destroyed: tiles freed by other static objects at exit still find
// it, and slab blocks must never reach the C++ heap.
Pool* Instance()
{
    static Pool* pool = new Pool;
    return pool;
}

// Drops a block the pool will not hold.
void Release(Pool::Class& c, void* block, size_t bytes) noexcept
{
#ifdef ZORPA_TILE_BLOCKS_FROM_HEAP
    (void)c;
    (void)bytes;
    ::operator delete(block, kAlign);
#else
    ReleasePages(block, bytes);
    try {
        std::lock_guard<std::mutex> guard(c.mutex);
        c.empty.push_back(block);
    } catch (...) {
        // The list could not grow: the address range stays unused, its
        // pages are already back with the system.
    }
#endif
}

} // namespace

void* AllocTileBlock(size_t bytes)
{
    const int k = ClassOf(bytes);
    if (k < 0)
        return ::operator new(bytes ? bytes : 64, kAlign);
    Pool* pool = Instance();
    Pool::Class& c = pool->classes[k];
    std::lock_guard<std::mutex> guard(c.mutex);
    if (!c.blocks.empty()) {
        void* b = c.blocks.back();
        c.blocks.pop_back();
        pool->held.fetch_sub(bytes, std::memory_order_relaxed);
        return b;
    }
#ifdef ZORPA_TILE_BLOCKS_FROM_HEAP
    return ::operator new(bytes, kAlign);
#else
    if (!c.empty.empty()) {
        void* b = c.empty.back();
        c.empty.pop_back();
        return b;
    }
    if (c.carve == c.carveEnd) {
        c.carve = MapSlab();
        c.carveEnd = c.carve + kSlabBytes;
    }
    void* b = c.carve;
    c.carve += bytes;
    return b;
#endif
}

void FreeTileBlock(void* block, size_t bytes) noexcept
{
    if (!block)
        return;
    const int k = ClassOf(bytes);
    if (k < 0) {
        ::operator delete(block, kAlign);
        return;
    }
    Pool* pool = Instance();
    Pool::Class& c = pool->classes[k];
    // Reserve room in the budget first; give it back when over.
    if (pool->held.fetch_add(bytes, std::memory_order_relaxed) + bytes <= kTileBlockPoolLimit) {
        try {
            std::lock_guard<std::mutex> guard(c.mutex);
            c.blocks.push_back(block);
            return;
        } catch (...) {
            // The list could not grow: release the block below.
        }
    }
    pool->held.fetch_sub(bytes, std::memory_order_relaxed);
    Release(c, block, bytes);
}

size_t TileBlockPoolBytes() noexcept { return Instance()->held.load(std::memory_order_relaxed); }

void TrimTileBlockPool() noexcept
{
    Pool* pool = Instance();
    for (int k = 0; k < 4; ++k) {
        Pool::Class& c = pool->classes[k];
        std::vector<void*> drop;
        {
            std::lock_guard<std::mutex> guard(c.mutex);
            drop.swap(c.blocks);
        }
        const size_t bytes = size_t(4096) << k;
        pool->held.fetch_sub(drop.size() * bytes, std::memory_order_relaxed);
        for (void* b : drop)
            Release(c, b, bytes);
    }
}

} // namespace Zorpa::DataStorage::Detail
