/*
 * Hands out raw memory from one process-wide heap of four cached slots, with a set of temporary
 * blocks for requests that find every slot busy. Alloc marks a slot busy and Free only clears that
 * mark, so the block stays for the next request until Trim or the end of the process releases it.
 * A reused block may be larger than asked for and still holds its old bytes.
 */
#include "dataview/gpu/TextureHeap.h"

#include <QtGlobal>

#include <cstdlib>
#include <mutex>
#include <set>

namespace Zorpa::GPU {

namespace {

struct Slot
{
    size_t size = 0;
    void* block = nullptr;
    bool inUse = false;
};

struct Heap
{
    Slot slots[TextureHeap::kSlots];
    std::set<void*> temporary;
    ~Heap()
    {
        for (Slot& s : slots)
            std::free(s.block);
        for (void* p : temporary)
            std::free(p);
    }
};

Heap& heap()
{
    static Heap h;
    return h;
}

void* allocOrDie(size_t n)
{
    // malloc(0) may return null, so a zero-byte request asks for one byte instead of ending the
    // process.
    void* p = std::malloc(n ? n : 1);
    if (!p)
        qFatal("Heap is full\n");
    return p;
}

} // namespace

void* TextureHeap::Alloc(size_t n)
{
    Heap& h = heap();
    int chosen = -1;
    for (int i = 0; i < kSlots; ++i) {
        Slot& s = h.slots[i];
        if (s.inUse)
            continue;
        if (s.block && s.size >= n) {
            chosen = i;
            break;
        }
        if (!s.block) {
            chosen = i;
            break;
        }
        // Remembers the smallest free block in case none fits: with free blocks of 100 and 60
        // bytes and a request for 200, the 60-byte one is replaced and the larger stays cached.
        if (chosen < 0 || s.size < h.slots[chosen].size)
            chosen = i;
    }
    if (chosen < 0) {
        // Every slot is busy: a temporary block, released again by Free.
        void* p = allocOrDie(n);
        h.temporary.insert(p);
        return p;
    }
    Slot& s = h.slots[chosen];
    if (!s.block || s.size < n) {
        // Keep the smaller block cached in an empty slot when there is one.
        if (s.block) {
            for (Slot& e : h.slots) {
                if (!e.inUse && !e.block) {
                    std::swap(e.block, s.block);
                    std::swap(e.size, s.size);
                    break;
                }
            }
        }
        std::free(s.block);
        s.block = allocOrDie(n);
        s.size = n;
    }
    s.inUse = true;
    return s.block;
}

void TextureHeap::Free(void* p)
{
    if (!p)
        return;
    Heap& h = heap();
    for (Slot& s : h.slots) {
        // A slot matches only while it is in use, so giving the same block back twice ends in the
        // qFatal below.
        if (s.block == p && s.inUse) {
            s.inUse = false;
            return;
        }
    }
    auto it = h.temporary.find(p);
    if (it != h.temporary.end()) {
        std::free(p);
        h.temporary.erase(it);
        return;
    }
    qFatal("Invalid heap pointer\n");
}

size_t TextureHeap::SlotSize(int i) { return i >= 0 && i < kSlots ? heap().slots[i].size : 0; }

bool TextureHeap::SlotInUse(int i) { return i >= 0 && i < kSlots && heap().slots[i].inUse; }

int TextureHeap::TemporaryCount() { return int(heap().temporary.size()); }

void TextureHeap::Trim()
{
    for (Slot& s : heap().slots) {
        if (!s.inUse) {
            std::free(s.block);
            s.block = nullptr;
            s.size = 0;
        }
    }
}

} // namespace Zorpa::GPU
