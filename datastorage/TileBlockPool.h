// A bounded pool of tile data blocks.
//
// Copy-on-write and buffer writes make and drop tiles by the thousand: a
// 6000 x 4000 RGBA image is 23,688 tiles of 4 KiB. Handing freed blocks
// straight back to the C library lets it return the pages to the system,
// and the next image then pays a page fault for every block it touches.
// The pool keeps freed blocks of the four numeric element sizes (4, 8, 16
// and 32 KiB) for reuse, up to a fixed total, and gives the rest back.
#pragma once

#include <cstddef>

namespace Zorpa::DataStorage::Detail {

// A block of bytes, 64-byte aligned; throws std::bad_alloc.
void* AllocTileBlock(size_t bytes);
// Returns a block from AllocTileBlock of the same size.
void FreeTileBlock(void* block, size_t bytes) noexcept;

// Bytes held for reuse, and the most the pool keeps.
size_t TileBlockPoolBytes() noexcept;
constexpr size_t kTileBlockPoolLimit = size_t(256) << 20;
// Gives every held block back to the system.
void TrimTileBlockPool() noexcept;

} // namespace Zorpa::DataStorage::Detail
