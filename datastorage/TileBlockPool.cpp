// Tile data blocks carved from large mappings, with bounded free lists.
//
// A decoded 6000 x 4000 picture touches some 24,000 fresh pages. The blocks
// of the four numeric element sizes come from 2 MiB slabs the pool maps
// itself, outside the size class's lock. A reader that knows its picture's
// size commits slabs ahead on the job pool (TileBlocksAhead), several side
// by side, while its decoder produces the rows that will fill them; a slab
// mapped on demand is not committed, so the writers that carve blocks from
// it fault in their own blocks' pages, each on its own thread (see MapSlab).
// A class maps one slab on demand at a time: writers that run out meanwhile
// wait for it instead of each mapping a slab of their own, which would
// stay reserved and uncarved once the writing ends.
// Freed blocks are kept for reuse up to kTileBlockPoolLimit (a few of them
// in small stacks of the thread that freed them, see ThreadBlocks), and for a
// while up to TileBlockReserveLimit(): a composite frees about as many blocks
// as the next one takes, and a block taken again with its pages costs no
// fault and no zeroing. A thread of the pool gives the reserve back once the
// pool has been idle for kTileBlockReserveIdleMs, and a size that needs
// fresh memory first gives back the other sizes' reserve, so resident
// memory stays within the live blocks and kTileBlockPoolLimit. Beyond the
// reserve, pages go back to the system at once while the pool keeps the
// addresses, so the address space a process reserves stays at its peak use.
// A slab may be backed by one large page where the kernel can take one
// without compacting memory and the host does not take free memory back
// (TileLargePages.h); the rules and why they are safe are in
// docs/tile-memory.md.
//
// Builds with AddressSanitizer take every block from the C++ heap, where
// the sanitizer can see overruns.
#include "datastorage/TileBlockPool.h"

#include "core/JobsPool.h"
#include "core/SpinLock.h"
#include "datastorage/TileLargePages.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>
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

#include <unistd.h>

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
// A writer that said what is due (ExpectTileBlocks) gets a fresh slab
// committed in whole parts of this size, as far as what is due reaches.
constexpr size_t kFirstCommit = size_t(64) << 10;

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

std::atomic<size_t> g_largeSlabs{0};

// Commits pages nobody else can reach yet: one store of zero per 4 KiB
// page (a fresh anonymous page reads as zero, so nothing changes). Unlike
// MADV_POPULATE_WRITE, page faults do not hold the process's address-space
// lock, so threads committing side by side run in parallel and the maps and
// unmaps of other threads (thread stacks, the C library's large blocks) do
// not wait behind a commit (docs/tile-memory.md has the figures).
void TouchPages(uint8_t* from, size_t bytes) noexcept
{
    for (size_t at = 0; at < bytes; at += 4096)
        static_cast<volatile uint8_t*>(from)[at] = 0;
}

// A 2 MiB-aligned run of kSlabBytes whose first commitBytes the calling
// thread commits at once (TouchPages); the rest faults in page by page as
// the blocks carved from it are written. With mayBeLarge the slab asks for
// one large page where the rules of TileLargePages.h grant it: the first
// store then takes the whole 2 MiB page. Throws std::bad_alloc.
uint8_t* MapSlab(size_t commitBytes, bool mayBeLarge)
{
    // Map twice the size and cut the ends so the slab starts on a 2 MiB
    // boundary, where one large page can back it.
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
    uint8_t* slab = reinterpret_cast<uint8_t*>(start);
    // On a busy machine, compacting memory to make a large page costs more
    // than the faults it saves, and where the host takes free memory back a
    // fresh large page is one the host must fault in again: GrantLargeSlab
    // says no there. The request is withdrawn once the first page is in, so
    // pages given back later are never gathered into a large page again
    // behind the pool's back; the page already there stays.
    // A system set to back all memory with large pages does so for a slab
    // that did not ask unless the slab says no before its first page.
    const bool large = mayBeLarge && GrantLargeSlab() && ::madvise(slab, kSlabBytes, MADV_HUGEPAGE) == 0;
    if (!large && SystemLargePagesUnasked())
        ::madvise(slab, kSlabBytes, MADV_NOHUGEPAGE);
    TouchPages(slab, large ? std::max(commitBytes, size_t(1)) : std::min(commitBytes, kSlabBytes));
    if (large) {
        ::madvise(slab, kSlabBytes, MADV_NOHUGEPAGE);
        g_largeSlabs.fetch_add(1, std::memory_order_relaxed);
    }
    return slab;
}

// A commit of `due` bytes in whole parts of the smallest size, at most a
// slab.
size_t RoundedCommit(size_t due) noexcept
{
    return std::min(kSlabBytes, (due + kFirstCommit - 1) / kFirstCommit * kFirstCommit);
}

// Commits a part of the slab being carved. Other threads may already write
// blocks there, so the pages cannot be touched: the call fills in only the
// pages that are missing. Used on the one writer's road that said what is
// due; kernels without the call fault page by page.
void CommitPages(uint8_t* from, uint8_t* to) noexcept
{
    if (to > from)
        ::madvise(from, size_t(to - from), MADV_POPULATE_WRITE);
}

void ReleasePages(void* block, size_t bytes) noexcept { ::madvise(block, bytes, MADV_DONTNEED); }

void UnmapSlab(uint8_t* slab) noexcept { ::munmap(slab, kSlabBytes); }

#endif

struct ThreadBlocks;

struct Pool
{
    struct Class
    {
        std::mutex mutex;
        std::vector<void*> blocks; // with their pages, counted in held
        // Bumped under the mutex on every visit of the list; with the held
        // bytes, what tells the reserve's thread that the pool is idle.
        std::atomic<uint64_t> traffic{0};
#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
        std::vector<void*> empty; // pages given back; addresses kept
        uint8_t* carve = nullptr;
        uint8_t* carveEnd = nullptr;
        uint8_t* committed = nullptr;   // end of the carve slab's committed part
        bool mappedOne = false;         // a slab was mapped on demand before
        std::vector<uint8_t*> ready;    // committed slabs not yet carved
        size_t committing = 0;          // slabs being committed ahead
        bool mapping = false;           // a writer maps a slab on demand
        std::condition_variable mapped; // ... and has done so
        size_t expected = 0;            // bytes a writer said it is about to take
#endif
    };
    Class classes[4]; // 4, 8, 16, 32 KiB
    // Bytes of the blocks in the class lists. Blocks in the threads' stacks
    // are counted by each stack (ThreadBlocks::bytes), so a block taken from
    // or freed to a thread's own stack writes no line that other threads
    // share; HeldBytes() adds both. On a line of its own: it changes once
    // per list visit, the fields below are read on every free.
    alignas(64) std::atomic<size_t> held{0};
    // Freed blocks are kept up to this (the reserve limit, or
    // kTileBlockPoolLimit where no thread can give a reserve back).
    alignas(64) std::atomic<size_t> holdLimit{TileBlockReserveLimit()};
    // Set while held bytes past kTileBlockPoolLimit wait to be given back.
    std::atomic<bool> reserveArmed{false};
    std::mutex reserveMutex;
    std::condition_variable reserveWake;
    bool reserveThread = false;
#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
    std::mutex threadsMutex; // the list of threads' stacks
    ThreadBlocks* threads = nullptr;
#endif
};

// Never destroyed: tiles freed by other static objects at exit still find
// it, and slab blocks must never reach the C++ heap.
Pool* Instance()
{
    static Pool* pool = new Pool;
    return pool;
}

// Bytes held in the class lists and in every thread's stacks.
size_t HeldBytes(Pool* pool) noexcept;

uint64_t Traffic(Pool* pool) noexcept
{
    uint64_t n = 0;
    for (const Pool::Class& c : pool->classes)
        n += c.traffic.load(std::memory_order_relaxed);
    return n;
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

// Drops blocks of one size the pool will not hold: their pages go back in
// one call per run of adjacent blocks (a composite's blocks lie side by side
// in their slabs), their addresses to the class's list of empty ones.
void ReleaseMany(Pool::Class& c, std::vector<void*>& blocks, size_t bytes) noexcept
{
#ifdef ZORPA_TILE_BLOCKS_FROM_HEAP
    (void)c;
    (void)bytes;
    for (void* b : blocks)
        ::operator delete(b, kAlign);
#else
    std::sort(blocks.begin(), blocks.end());
    for (size_t i = 0; i < blocks.size();) {
        size_t j = i + 1;
        while (j < blocks.size() && static_cast<uint8_t*>(blocks[j - 1]) + bytes == blocks[j])
            ++j;
        ReleasePages(blocks[i], (j - i) * bytes);
        i = j;
    }
    try {
        std::lock_guard<std::mutex> guard(c.mutex);
        c.empty.insert(c.empty.end(), blocks.begin(), blocks.end());
    } catch (...) {
        // The list could not grow: the address ranges stay unused, their
        // pages are already back with the system.
    }
#endif
    blocks.clear();
}

// Gives back blocks of the class lists (other than class `keep`'s) until
// the pool holds no more than kTileBlockPoolLimit or the lists are empty;
// the oldest go first. Blocks in threads' stacks stay.
void ReleaseExcess(Pool* pool, int keep) noexcept
{
    size_t held = HeldBytes(pool);
    for (int k = 3; k >= 0; --k) {
        if (k == keep)
            continue;
        if (held <= kTileBlockPoolLimit)
            return;
        const size_t bytes = size_t(4096) << k;
        Pool::Class& c = pool->classes[k];
        std::vector<void*> drop;
        try {
            std::lock_guard<std::mutex> guard(c.mutex);
            const size_t n = std::min(c.blocks.size(), (held - kTileBlockPoolLimit + bytes - 1) / bytes);
            drop.assign(c.blocks.begin(), c.blocks.begin() + std::ptrdiff_t(n));
            c.blocks.erase(c.blocks.begin(), c.blocks.begin() + std::ptrdiff_t(n));
            pool->held.fetch_sub(n * bytes, std::memory_order_relaxed);
            held -= n * bytes;
        } catch (...) {
            continue; // nothing taken
        }
        ReleaseMany(c, drop, bytes);
    }
}

// The reserve's thread: once armed, it waits until neither the held bytes
// nor the class lists' traffic moved for kTileBlockReserveIdleMs, then gives
// back what is past kTileBlockPoolLimit.
void ReserveThread(Pool* pool)
{
    std::unique_lock<std::mutex> lock(pool->reserveMutex);
    for (;;) {
        pool->reserveWake.wait(lock, [pool] { return pool->reserveArmed.load(std::memory_order_acquire); });
        for (;;) {
            const size_t held = pool->held.load(std::memory_order_relaxed);
            const uint64_t traffic = Traffic(pool);
            // The whole delay, whatever wakes the wait early.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTileBlockReserveIdleMs);
            while (pool->reserveWake.wait_until(lock, until) != std::cv_status::timeout) {}
            if (HeldBytes(pool) <= kTileBlockPoolLimit)
                break;
            if (pool->held.load(std::memory_order_relaxed) == held && Traffic(pool) == traffic) {
                lock.unlock();
                ReleaseExcess(pool, -1);
                lock.lock();
                break;
            }
        }
        pool->reserveArmed.store(false, std::memory_order_release);
        // Blocks freed past the limit while it was armed did not arm it.
        if (HeldBytes(pool) > kTileBlockPoolLimit)
            pool->reserveArmed.store(true, std::memory_order_release);
    }
}

// Called when the pool holds more than kTileBlockPoolLimit: has the
// reserve's thread give it back once the pool is idle. Where the thread
// cannot start, the pool keeps no reserve from then on.
void ArmReserve(Pool* pool) noexcept
{
    if (pool->reserveArmed.load(std::memory_order_relaxed) ||
        pool->reserveArmed.exchange(true, std::memory_order_acq_rel))
        return;
    std::lock_guard<std::mutex> guard(pool->reserveMutex);
    if (!pool->reserveThread) {
        try {
            std::thread(ReserveThread, pool).detach();
            pool->reserveThread = true;
        } catch (...) {
            pool->holdLimit.store(kTileBlockPoolLimit, std::memory_order_relaxed);
            pool->reserveArmed.store(false, std::memory_order_relaxed);
            return;
        }
    }
    pool->reserveWake.notify_all();
}

#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP

// Every thread that frees blocks keeps up to kThreadBlocks of each size
// class in a stack of its own, and its next allocations of that size take
// them from there without the class mutex: on 16 threads that compose side
// by side, the class mutex taken per tile made and dropped cost more than
// the blocks (the threads slept on it). A full stack moves its older half to
// the class's list; an empty one refills half way from that list, in one
// hold of the class mutex. Blocks in a stack are counted in the stack's
// `bytes`, not in the pool's `held` (which every thread would otherwise
// write for every block), and HeldBytes() adds them up. A free onto a
// stack checks the budget with `held` and its own stack's bytes only, so
// the pool can keep up to the other threads' stacks (at most
// kThreadBlocks blocks of each size a thread, under 2 MiB) past its
// limits. A stack's spin lock is taken by its thread and by
// TrimTileBlockPool, which empties every thread's; a thread that ends
// gives its blocks back to the lists.
constexpr int kThreadBlocks = 32;

struct alignas(64) ThreadBlocks
{
    Zorpa::SpinLock lock;
    int count[4] = {};
    // Bytes of the blocks in the stacks; written under the lock, read
    // without it by HeldBytes().
    std::atomic<size_t> bytes{0};
    void* blocks[4][kThreadBlocks];
    ThreadBlocks* prev = nullptr;
    ThreadBlocks* next = nullptr;
};

thread_local ThreadBlocks* t_blocks = nullptr;
thread_local bool t_blocksEnded = false;

// Blocks that left a thread's stack (counted nowhere) into the class's
// list, counted in `held`, or, where the list cannot grow, back to the
// system. `held` rises under the class mutex before the blocks can be taken
// from the list, so it never drops below what the lists hold.
void GiveToClass(Pool* pool, Pool::Class& c, void* const* blocks, int n, size_t bytes) noexcept
{
    int given = 0;
    try {
        std::lock_guard<std::mutex> guard(c.mutex);
        c.traffic.fetch_add(1, std::memory_order_relaxed);
        // Room first, so that no push below throws after `held` rose; grown
        // by at least the list's capacity, as push_back grows it, so a list
        // that keeps growing is not copied on every visit.
        if (c.blocks.capacity() - c.blocks.size() < size_t(n))
            c.blocks.reserve(std::max(c.blocks.size() + size_t(n), 2 * c.blocks.capacity()));
        pool->held.fetch_add(size_t(n) * bytes, std::memory_order_relaxed);
        for (; given < n; ++given)
            c.blocks.push_back(blocks[given]);
    } catch (...) {}
    for (int i = given; i < n; ++i)
        Release(c, blocks[i], bytes);
}

// Empties a thread's stacks into the class lists (trimmed: back to the system).
void DrainThreadBlocks(Pool* pool, ThreadBlocks& t, bool toSystem) noexcept
{
    for (int k = 0; k < 4; ++k) {
        void* taken[kThreadBlocks];
        int n = 0;
        {
            Zorpa::SpinGuard guard(t.lock);
            n = t.count[k];
            for (int i = 0; i < n; ++i)
                taken[i] = t.blocks[k][i];
            t.count[k] = 0;
            t.bytes.store(t.bytes.load(std::memory_order_relaxed) - (size_t(n) << (12 + k)), std::memory_order_relaxed);
        }
        const size_t bytes = size_t(4096) << k;
        if (!toSystem) {
            GiveToClass(pool, pool->classes[k], taken, n, bytes);
            continue;
        }
        for (int i = 0; i < n; ++i)
            Release(pool->classes[k], taken[i], bytes);
    }
}

struct ThreadBlocksEnd
{
    ~ThreadBlocksEnd()
    {
        ThreadBlocks* t = t_blocks;
        t_blocks = nullptr;
        t_blocksEnded = true;
        if (!t)
            return;
        Pool* pool = Instance();
        {
            std::lock_guard<std::mutex> guard(pool->threadsMutex);
            (t->prev ? t->prev->next : pool->threads) = t->next;
            if (t->next)
                t->next->prev = t->prev;
        }
        DrainThreadBlocks(pool, *t, false);
        delete t;
    }
};

// The calling thread's stacks, made on first use; null once the thread's
// thread-local objects are being destroyed, or when they cannot be made.
ThreadBlocks* LocalBlocks(Pool* pool) noexcept
{
    if (t_blocks || t_blocksEnded)
        return t_blocks;
    try {
        static thread_local ThreadBlocksEnd end;
        (void)end;
        auto* t = new ThreadBlocks;
        std::lock_guard<std::mutex> guard(pool->threadsMutex);
        t->next = pool->threads;
        if (t->next)
            t->next->prev = t;
        pool->threads = t;
        t_blocks = t;
    } catch (...) {
        return nullptr;
    }
    return t_blocks;
}

size_t HeldBytes(Pool* pool) noexcept
{
    size_t n = pool->held.load(std::memory_order_relaxed);
    std::lock_guard<std::mutex> guard(pool->threadsMutex);
    for (ThreadBlocks* t = pool->threads; t; t = t->next)
        n += t->bytes.load(std::memory_order_relaxed);
    return n;
}

#else

size_t HeldBytes(Pool* pool) noexcept { return pool->held.load(std::memory_order_relaxed); }

#endif

} // namespace

void* AllocTileBlock(size_t bytes)
{
    const int k = ClassOf(bytes);
    if (k < 0)
        return ::operator new(bytes ? bytes : 64, kAlign);
    Pool* pool = Instance();
    Pool::Class& c = pool->classes[k];
#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
    ThreadBlocks* local = LocalBlocks(pool);
    if (local) {
        Zorpa::SpinGuard g(local->lock);
        if (local->count[k] > 0) {
            local->bytes.store(local->bytes.load(std::memory_order_relaxed) - bytes, std::memory_order_relaxed);
            return local->blocks[k][--local->count[k]];
        }
    }
#endif
    std::unique_lock<std::mutex> guard(c.mutex);
    c.traffic.fetch_add(1, std::memory_order_relaxed);
#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
    // What a writer said is due, with this block.
    const size_t due = c.expected;
    c.expected -= std::min(due, bytes);
#endif
    const auto held = [&]() -> void* {
        if (c.blocks.empty())
            return nullptr;
        void* b = c.blocks.back();
        c.blocks.pop_back();
        pool->held.fetch_sub(bytes, std::memory_order_relaxed);
        return b;
    };
    if (void* b = held()) {
#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
        // The thread's stack takes up to half its room from the list (they
        // stay held), for its next allocations.
        if (local && !c.blocks.empty()) {
            void* more[kThreadBlocks / 2];
            int n = 0;
            while (n < kThreadBlocks / 2 && !c.blocks.empty()) {
                more[n++] = c.blocks.back();
                c.blocks.pop_back();
            }
            // From the list's count to the stack's: a reader may see them
            // in neither for a moment, never in both.
            pool->held.fetch_sub(size_t(n) * bytes, std::memory_order_relaxed);
            guard.unlock();
            Zorpa::SpinGuard g(local->lock);
            // Only this thread adds to its stack, and it was empty.
            for (int i = 0; i < n; ++i)
                local->blocks[k][local->count[k]++] = more[i];
            local->bytes.store(local->bytes.load(std::memory_order_relaxed) + size_t(n) * bytes,
                               std::memory_order_relaxed);
        }
#endif
        return b;
    }
#ifdef ZORPA_TILE_BLOCKS_FROM_HEAP
    guard.unlock();
    return ::operator new(bytes, kAlign);
#else
    // Committed memory first: the rest of the slab being carved, then a slab
    // committed ahead, then addresses whose pages went back (they fault page
    // by page), and only then a new slab. While another writer maps one,
    // wait for it and look again (blocks may have been freed meanwhile).
    // Before fresh pages, the other sizes' reserve goes back, once a call.
    bool released = false;
    for (;;) {
        if (c.carve == c.carveEnd && !c.ready.empty()) {
            c.carve = c.ready.back();
            c.carveEnd = c.carve + kSlabBytes;
            c.committed = c.carveEnd;
            c.ready.pop_back();
        }
        if (c.carve != c.carveEnd)
            break;
        // The lists' count alone (HeldBytes takes the threads' mutex, which
        // is never taken under a class mutex); ReleaseExcess counts all.
        if (!released && pool->held.load(std::memory_order_relaxed) > kTileBlockPoolLimit) {
            released = true;
            guard.unlock();
            ReleaseExcess(pool, k);
            guard.lock();
            if (void* b = held())
                return b;
            continue;
        }
        if (!c.empty.empty()) {
            void* b = c.empty.back();
            c.empty.pop_back();
            return b;
        }
        if (!c.mapping)
            break;
        c.mapped.wait(guard);
        if (void* b = held())
            return b;
    }
    if (c.carve == c.carveEnd) {
        // Other writers take freed blocks or slabs committed ahead
        // meanwhile, or wait for this one. A writer that said what is due
        // gets that much committed at once (its own thread fills it); else
        // nothing is committed, and every writer faults in the pages of the
        // blocks it carves. A class's first slab never asks for a large page
        // (a small picture's memory stays what it writes).
        const size_t first = due > 0 ? RoundedCommit(due) : 0;
        const bool mayBeLarge = due > 0 ? first == kSlabBytes : c.mappedOne;
        c.mappedOne = true;
        c.mapping = true;
        guard.unlock();
        uint8_t* slab = nullptr;
        try {
            slab = MapSlab(first, mayBeLarge);
        } catch (...) {
            guard.lock();
            c.mapping = false;
            c.mapped.notify_all();
            throw;
        }
        guard.lock();
        c.mapping = false;
        c.mapped.notify_all();
        if (c.carve == c.carveEnd) {
            c.carve = slab;
            c.carveEnd = slab + kSlabBytes;
            c.committed = due > 0 ? slab + first : c.carveEnd;
        } else {
            // A slab committed ahead was taken meanwhile. A part of this one
            // may be left uncommitted: its pages fault one by one when carved.
            try {
                c.ready.push_back(slab);
            } catch (...) {
                UnmapSlab(slab);
            }
        }
    }
    void* b = c.carve;
    c.carve += bytes;
    if (c.carve > c.committed) {
        // The block reaches past the committed part: while more is due, the
        // next part is committed outside the lock (other threads may carve
        // from it meanwhile; their pages fault in or are committed here,
        // alike); else the rest faults in as it is written.
        uint8_t* from = c.committed;
        if (due == 0) {
            c.committed = c.carveEnd;
        } else {
            uint8_t* to = std::min(c.carveEnd, std::max(c.carve, from + RoundedCommit(due)));
            c.committed = to;
            guard.unlock();
            CommitPages(from, to);
        }
    }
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
#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
    if (ThreadBlocks* local = LocalBlocks(pool)) {
        void* older[kThreadBlocks / 2];
        size_t total;
        bool over = false;
        {
            Zorpa::SpinGuard g(local->lock);
            const size_t mine = local->bytes.load(std::memory_order_relaxed);
            total = pool->held.load(std::memory_order_relaxed) + mine + bytes;
            int& n = local->count[k];
            if (total > pool->holdLimit.load(std::memory_order_relaxed)) {
                over = true;
            } else if (n < kThreadBlocks) {
                local->blocks[k][n++] = block;
                local->bytes.store(mine + bytes, std::memory_order_relaxed);
            } else {
                // Full: the older half goes to the list, this block on top.
                for (int i = 0; i < kThreadBlocks / 2; ++i)
                    older[i] = local->blocks[k][i];
                for (int i = kThreadBlocks / 2; i < kThreadBlocks; ++i)
                    local->blocks[k][i - kThreadBlocks / 2] = local->blocks[k][i];
                n = kThreadBlocks / 2;
                local->blocks[k][n++] = block;
                local->bytes.store(mine + bytes - (kThreadBlocks / 2) * bytes, std::memory_order_relaxed);
                block = nullptr;
            }
        }
        if (over) {
            Release(c, block, bytes);
            return;
        }
        if (!block)
            GiveToClass(pool, c, older, kThreadBlocks / 2, bytes);
        if (total > kTileBlockPoolLimit)
            ArmReserve(pool);
        return;
    }
#endif
    {
        // Reserve room in the budget first; give it back when over.
        const size_t held = pool->held.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        if (held <= pool->holdLimit.load(std::memory_order_relaxed)) {
            if (held > kTileBlockPoolLimit)
                ArmReserve(pool);
            try {
                std::lock_guard<std::mutex> guard(c.mutex);
                c.traffic.fetch_add(1, std::memory_order_relaxed);
                c.blocks.push_back(block);
                return;
            } catch (...) {
                // The list could not grow: release the block below.
            }
        }
        pool->held.fetch_sub(bytes, std::memory_order_relaxed);
    }
    Release(c, block, bytes);
}

size_t TileBlockPoolBytes() noexcept { return HeldBytes(Instance()); }

size_t TileBlockReserveLimit() noexcept
{
    static const size_t limit = [] {
        const long pages = ::sysconf(_SC_PHYS_PAGES), page = ::sysconf(_SC_PAGESIZE);
        if (pages <= 0 || page <= 0)
            return kTileBlockPoolLimit;
        const size_t memory = size_t(pages) * size_t(page);
        return std::max(kTileBlockPoolLimit, std::min(kTileBlockReserveLimit, memory / 8));
    }();
    return limit;
}

void ReleaseTileBlockReserve() noexcept { ReleaseExcess(Instance(), -1); }

void TrimTileBlockPool() noexcept
{
    Pool* pool = Instance();
#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
    {
        std::lock_guard<std::mutex> guard(pool->threadsMutex);
        for (ThreadBlocks* t = pool->threads; t; t = t->next)
            DrainThreadBlocks(pool, *t, true);
    }
#endif
    for (int k = 0; k < 4; ++k) {
        Pool::Class& c = pool->classes[k];
        std::vector<void*> drop;
#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
        std::vector<uint8_t*> slabs;
#endif
        {
            std::lock_guard<std::mutex> guard(c.mutex);
            drop.swap(c.blocks);
#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
            slabs.swap(c.ready);
#endif
        }
        const size_t bytes = size_t(4096) << k;
        pool->held.fetch_sub(drop.size() * bytes, std::memory_order_relaxed);
        ReleaseMany(c, drop, bytes);
#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
        for (uint8_t* slab : slabs)
            UnmapSlab(slab);
#endif
    }
}

bool TileBlocksFromSlabs() noexcept
{
#ifdef ZORPA_TILE_BLOCKS_FROM_HEAP
    return false;
#else
    return true;
#endif
}

size_t TileBlockSlabsLarge() noexcept
{
#ifdef ZORPA_TILE_BLOCKS_FROM_HEAP
    return 0;
#else
    return g_largeSlabs.load(std::memory_order_relaxed);
#endif
}

size_t TileBlocksExpected(size_t blockBytes) noexcept
{
#ifdef ZORPA_TILE_BLOCKS_FROM_HEAP
    (void)blockBytes;
    return 0;
#else
    const int k = ClassOf(blockBytes);
    if (k < 0)
        return 0;
    Pool::Class& c = Instance()->classes[k];
    std::lock_guard<std::mutex> guard(c.mutex);
    return c.expected;
#endif
}

size_t TileBlockSlabsAhead() noexcept
{
    size_t n = 0;
#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
    Pool* pool = Instance();
    for (Pool::Class& c : pool->classes) {
        std::lock_guard<std::mutex> guard(c.mutex);
        n += c.ready.size();
    }
#endif
    return n;
}

} // namespace Zorpa::DataStorage::Detail

namespace Zorpa::DataStorage {

using namespace Detail;

// ------------------------------------------------------------ committing ahead

struct TileBlocksAhead::State
{
    int k = -1;
    size_t started = 0; // slabs this object committed
    // Each call's commits run as one job; a slot is reused once its job
    // ended. Declared last: waited for before the rest goes.
    static constexpr int kSlots = 4;
    int next = 0;
    Zorpa::PendingJob jobs[kSlots];
};

TileBlocksAhead::TileBlocksAhead(size_t blockBytes) : m_state(new State) { m_state->k = ClassOf(blockBytes); }

void TileBlocksAhead::Wait() noexcept
{
    for (Zorpa::PendingJob& job : m_state->jobs) {
        try {
            job.Finish();
        } catch (...) {}
    }
}

TileBlocksAhead::~TileBlocksAhead()
{
    Wait();
#ifndef ZORPA_TILE_BLOCKS_FROM_HEAP
    State& s = *m_state;
    if (s.k < 0 || s.started == 0)
        return;
    Pool::Class& c = Instance()->classes[s.k];
    std::vector<uint8_t*> unused;
    {
        std::lock_guard<std::mutex> guard(c.mutex);
        const size_t n = std::min(s.started, c.ready.size());
        try {
            unused.assign(c.ready.end() - std::ptrdiff_t(n), c.ready.end());
            c.ready.resize(c.ready.size() - n);
        } catch (...) {
            return; // the slabs stay ready for the next writer
        }
    }
    for (uint8_t* slab : unused)
        UnmapSlab(slab);
#endif
}

void ExpectTileBlocks(size_t blockBytes, size_t bytes) noexcept
{
#ifdef ZORPA_TILE_BLOCKS_FROM_HEAP
    (void)blockBytes;
    (void)bytes;
#else
    const int k = ClassOf(blockBytes);
    if (k < 0)
        return;
    Pool::Class& c = Instance()->classes[k];
    std::lock_guard<std::mutex> guard(c.mutex);
    c.expected = bytes;
#endif
}

void TileBlocksAhead::Ensure(size_t bytes)
{
#ifdef ZORPA_TILE_BLOCKS_FROM_HEAP
    (void)bytes;
#else
    State& s = *m_state;
    if (s.k < 0)
        return;
    Pool* pool = Instance();
    Pool::Class& c = pool->classes[s.k];
    // Fresh memory: the other sizes' reserve goes back first.
    if (pool->held.load(std::memory_order_relaxed) > kTileBlockPoolLimit)
        ReleaseExcess(pool, s.k);
    const size_t wanted = std::min(bytes, kTileBlocksAheadLimit);
    size_t count = 0;
    {
        std::lock_guard<std::mutex> guard(c.mutex);
        // The rest of the slab being carved counts as committed, byte for
        // byte: a writer's last asks, which reach just past that rest, must
        // not commit a slab it never takes. So do the freed blocks the list
        // keeps with their pages, which the writer takes first: a picture
        // loaded after another in the same program finds the blocks of the
        // last one there, and fresh slabs would only go back unused.
        const size_t have = size_t(c.carveEnd - c.carve) + (c.ready.size() + c.committing) * kSlabBytes +
                            c.blocks.size() * (size_t(4096) << s.k);
        if (have >= wanted)
            return;
        count = (wanted - have + kSlabBytes - 1) / kSlabBytes;
        c.committing += count;
    }
    s.started += count;
    Zorpa::PendingJob& job = s.jobs[s.next];
    s.next = (s.next + 1) % State::kSlots;
    auto commit = [&c, count] {
        // One slab per chunk, side by side on the pool.
        std::atomic<size_t> done{0};
        try {
            Zorpa::JobsPool::ParallelFor(
                0, uint32_t(count),
                [&c, &done](uint32_t a, uint32_t b) {
                    for (uint32_t i = a; i < b; ++i) {
                        uint8_t* slab = nullptr;
                        try {
                            slab = MapSlab(kSlabBytes, true);
                        } catch (...) {}
                        std::lock_guard<std::mutex> guard(c.mutex);
                        --c.committing;
                        done.fetch_add(1, std::memory_order_relaxed);
                        if (!slab)
                            continue;
                        try {
                            c.ready.push_back(slab);
                        } catch (...) {
                            UnmapSlab(slab);
                        }
                    }
                },
                1, int(count));
        } catch (...) {
            // Chunks the pool could not run commit nothing.
            std::lock_guard<std::mutex> guard(c.mutex);
            c.committing -= count - done.load(std::memory_order_relaxed);
        }
    };
    try {
        job.Start(commit);
    } catch (...) {
        // The previous job of the slot failed, or the pool could not take
        // this one: the writer commits its own slabs.
        std::lock_guard<std::mutex> guard(c.mutex);
        c.committing -= count;
        s.started -= count;
    }
#endif
}

} // namespace Zorpa::DataStorage
