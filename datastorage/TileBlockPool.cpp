// Bounded free lists of tile data blocks, one per numeric element size.
#include "datastorage/TileBlockPool.h"

#include <atomic>
#include <mutex>
#include <new>
#include <vector>

namespace Zorpa::DataStorage::Detail {

namespace {

constexpr std::align_val_t kAlign{64};

struct Pool
{
    struct Class
    {
        std::mutex mutex;
        std::vector<void*> blocks;
    };
    Class classes[4]; // 4, 8, 16, 32 KiB
    std::atomic<size_t> held{0};

    ~Pool()
    {
        g_gone.store(true, std::memory_order_release);
        for (Class& c : classes) {
            std::lock_guard<std::mutex> guard(c.mutex);
            for (void* b : c.blocks)
                ::operator delete(b, kAlign);
            c.blocks.clear();
        }
    }
    static std::atomic<bool> g_gone;
};
std::atomic<bool> Pool::g_gone{false};

Pool* Instance()
{
    static Pool pool;
    return Pool::g_gone.load(std::memory_order_acquire) ? nullptr : &pool;
}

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

} // namespace

void* AllocTileBlock(size_t bytes)
{
    const int k = ClassOf(bytes);
    if (k >= 0) {
        if (Pool* pool = Instance()) {
            Pool::Class& c = pool->classes[k];
            std::lock_guard<std::mutex> guard(c.mutex);
            if (!c.blocks.empty()) {
                void* b = c.blocks.back();
                c.blocks.pop_back();
                pool->held.fetch_sub(bytes, std::memory_order_relaxed);
                return b;
            }
        }
    }
    return ::operator new(bytes ? bytes : 64, kAlign);
}

void FreeTileBlock(void* block, size_t bytes) noexcept
{
    if (!block)
        return;
    const int k = ClassOf(bytes);
    if (k >= 0) {
        if (Pool* pool = Instance()) {
            // Reserve room in the budget first; give it back when over.
            if (pool->held.fetch_add(bytes, std::memory_order_relaxed) + bytes <= kTileBlockPoolLimit) {
                Pool::Class& c = pool->classes[k];
                try {
                    std::lock_guard<std::mutex> guard(c.mutex);
                    c.blocks.push_back(block);
                    return;
                } catch (...) {
                    // The list could not grow: free the block below.
                }
            }
            pool->held.fetch_sub(bytes, std::memory_order_relaxed);
        }
    }
    ::operator delete(block, kAlign);
}

size_t TileBlockPoolBytes() noexcept
{
    Pool* pool = Instance();
    return pool ? pool->held.load(std::memory_order_relaxed) : 0;
}

void TrimTileBlockPool() noexcept
{
    Pool* pool = Instance();
    if (!pool)
        return;
    for (int k = 0; k < 4; ++k) {
        Pool::Class& c = pool->classes[k];
        std::vector<void*> drop;
        {
            std::lock_guard<std::mutex> guard(c.mutex);
            drop.swap(c.blocks);
        }
        pool->held.fetch_sub(drop.size() * (size_t(4096) << k), std::memory_order_relaxed);
        for (void* b : drop)
            ::operator delete(b, kAlign);
    }
}

} // namespace Zorpa::DataStorage::Detail
