// Whether a tile slab may be backed by one large (2 MiB) page. The tile
// block pool (TileBlockPool.cpp) asks before each slab that may take one
// (see MapSlab there); docs/tile-memory.md says why each rule is there.
//
// A large page saves the 511 further page faults of a slab and, at exit,
// the freeing of 512 small pages. Its risk is the kernel compacting memory
// to make one: on a busy machine whose free memory is in small pieces, the
// compaction stalls the committing thread for longer than the faults it
// saves. So a slab asks for a large page only when the kernel can take one
// from its free lists: where the system's setting never compacts for the
// request, or while its free lists hold 2 MiB blocks to spare; and never
// on a guest that hands its free memory back to the host, where a fresh
// large page is one the host must fault in again.
#pragma once

#include <cstddef>
#include <string_view>

namespace Zorpa::DataStorage::Detail {

enum class LargePages {
    Off,     // the system gives none to a slab that asks
    Free,    // given when one is free, never compacted for
    Compact, // a fault that finds none free compacts memory for one
};

// The mode from the system's transparent large page settings: the words of
// "enabled" and "defrag" and of the setting for the 2 MiB size alone
// ("hugepages-2048kB/enabled"; empty where the kernel has none), each with
// its chosen value in brackets, e.g. "always [madvise] never".
LargePages LargePagesFromSettings(std::string_view enabled, std::string_view sizeEnabled,
                                  std::string_view defrag) noexcept;

// True if the settings (as for LargePagesFromSettings) back anonymous
// memory with large pages where nobody asked ("always" for the 2 MiB size,
// or inherited from "enabled"): a slab that is not to take one must then
// say so to the kernel.
bool LargePagesUnasked(std::string_view enabled, std::string_view sizeEnabled) noexcept;

// True if a virtio memory balloon's negotiated features (the text of its
// "features" file in sysfs: one '0' or '1' per feature bit, from bit 0)
// include free page reporting (bit 5): the guest then hands every free
// block of 2^page_reporting_order pages (2 MiB on x86-64) back to its host,
// and a fresh large page is one the host must fault in again, at a cost
// that swings with the host's state.
bool BalloonReportsFreePages(std::string_view features) noexcept;

// Free blocks of at least 2^order pages in the text of /proc/buddyinfo,
// counted in blocks of 2^order pages, over the zones an ordinary user
// allocation may come from (all but DMA).
size_t FreeLargeBlocks(std::string_view buddyinfo, int order) noexcept;

// Free 2 MiB blocks the pool leaves to the rest of the system, and the most
// slabs one look at the free lists lets ask, before the lists are read
// again.
constexpr size_t kLargeBlocksLeftFree = 16;
constexpr size_t kLargeSlabsPerLook = 8;
// Slabs of a look that may ask, given the free 2 MiB blocks found: half of
// those over the reserve, at most kLargeSlabsPerLook.
size_t LargeSlabsGranted(size_t freeBlocks) noexcept;

// True if the next slab that may take a large page asks for one (the
// mode is read once; in Compact mode the free lists are read every
// kLargeSlabsPerLook slabs, and after a second). Thread-safe.
bool GrantLargeSlab() noexcept;
// The mode this process found (read on first use): Off where a memory
// balloon reports free pages to the host, else from the system's settings.
LargePages SystemLargePages() noexcept;
// LargePagesUnasked for this system's settings (read on first use; false
// where the large page is not 2 MiB over 4 KiB pages).
bool SystemLargePagesUnasked() noexcept;

} // namespace Zorpa::DataStorage::Detail
