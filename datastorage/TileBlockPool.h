// A pool of tile data blocks.
//
// Copy-on-write and buffer writes make and drop tiles by the thousand: a
// 6000 x 4000 RGBA image is 23,688 tiles of 4 KiB. Blocks of the four
// numeric element sizes (4, 8, 16 and 32 KiB) are carved from large
// mappings committed in one call, so a fresh picture does not pay a page
// fault per block; freed blocks are kept for reuse up to a fixed total and
// the pages of the rest go back to the system.
#pragma once

#include "datastorage/TileBlocksAhead.h"

#include <cstddef>

namespace Zorpa::DataStorage::Detail {

// A block of bytes, 64-byte aligned; throws std::bad_alloc.
void* AllocTileBlock(size_t bytes);
// Returns a block from AllocTileBlock of the same size.
void FreeTileBlock(void* block, size_t bytes) noexcept;

// Bytes held for reuse, and the most the pool keeps for good.
size_t TileBlockPoolBytes() noexcept;
constexpr size_t kTileBlockPoolLimit = size_t(256) << 20;
// Above kTileBlockPoolLimit the pool keeps freed blocks for a while, up to
// this much in all (a reserve: the next composite or effect run takes them
// again with their pages). A reserve is given back once the pool has seen
// no traffic for kTileBlockReserveIdleMs, and at once, in the other sizes,
// when a size needs fresh memory. On machines with less than 8 GiB of
// memory the reserve is an eighth of it (at least kTileBlockPoolLimit).
size_t TileBlockReserveLimit() noexcept;
constexpr size_t kTileBlockReserveLimit = size_t(1024) << 20;
constexpr int kTileBlockReserveIdleMs = 2000;
// Gives every held block, and every slab committed ahead and not yet
// carved, back to the system.
void TrimTileBlockPool() noexcept;
// Gives back held blocks past kTileBlockPoolLimit (what the pool does after
// an idle delay); the stacks of threads keep theirs.
void ReleaseTileBlockReserve() noexcept;

// Slabs committed ahead and not yet carved, over all block sizes (tests).
size_t TileBlockSlabsAhead() noexcept;
// Slabs so far committed with a request for a large page (tests).
size_t TileBlockSlabsLarge() noexcept;
// Bytes of blocks of this size a writer last said are due and not yet
// taken (ExpectTileBlocks; tests). 0 where blocks come from the C++ heap.
size_t TileBlocksExpected(size_t blockBytes) noexcept;
// False where blocks come from the C++ heap (AddressSanitizer builds, systems
// other than Linux): nothing is committed ahead there.
bool TileBlocksFromSlabs() noexcept;

} // namespace Zorpa::DataStorage::Detail
