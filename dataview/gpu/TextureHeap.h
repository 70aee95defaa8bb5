// Reusable staging memory for texture uploads.
//
// Four cached blocks serve all locks: a request takes a free block that is
// large enough, else an empty slot, else the smallest free block grown to the
// request. The lock protocol holds only one or two blocks at a time; when all
// four are in use anyway, the request gets a temporary block that Free
// releases, so an unusual nesting never ends the process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorpa::GPU {

class TextureHeap
{
public:
    static constexpr int kSlots = 4;

    // A block of at least n bytes (never null for n > 0).
    static void* Alloc(size_t n);
    // Gives a block back. An unknown pointer is a programming error that ends
    // the process ("Invalid heap pointer").
    static void Free(void* p);

    // State for tests: size of slot i's block (0 when none), whether in use,
    // and the number of temporary blocks handed out and not yet freed.
    static size_t SlotSize(int i);
    static bool SlotInUse(int i);
    static int TemporaryCount();
    // Frees every cached block that is not in use (tests start clean).
    static void Trim();
};

} // namespace Zorpa::GPU
