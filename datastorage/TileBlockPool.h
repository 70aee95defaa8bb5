// A pool of tile data blocks.
//
// Copy-on-write and buffer writes make and drop tiles by the thousand: a
// 6000 x 4000 RGBA image is 23,688 tiles of 4 KiB. Blocks of the four
// numeric element sizes (4, 8, 16 and 32 KiB) are carved from large
// mappings committed in one call, so a fresh picture does not pay a page
// fault per block; freed blocks are kept for reuse up to a fixed total and
// the pages of the rest go back to the system.
#pragma once

#include <cstddef>
#include <memory>

namespace Zorpa::DataStorage::Detail {

// A block of bytes, 64-byte aligned; throws std::bad_alloc.
void* AllocTileBlock(size_t bytes);
// Returns a block from AllocTileBlock of the same size.
void FreeTileBlock(void* block, size_t bytes) noexcept;

// Bytes held for reuse, and the most the pool keeps.
size_t TileBlockPoolBytes() noexcept;
constexpr size_t kTileBlockPoolLimit = size_t(256) << 20;
// Gives every held block, and every slab committed ahead and not yet
// carved, back to the system.
void TrimTileBlockPool() noexcept;

// Slabs committed ahead and not yet carved, over all block sizes (tests).
size_t TileBlockSlabsAhead() noexcept;
// False where blocks come from the C++ heap (AddressSanitizer builds, systems
// other than Linux): nothing is committed ahead there.
bool TileBlocksFromSlabs() noexcept;

} // namespace Zorpa::DataStorage::Detail

namespace Zorpa::DataStorage {

constexpr size_t kTileBlocksAheadLimit = size_t(64) << 20;

// Commits fresh blocks of one size ahead of a writer that fills a new plane
// (a decoder moving its rows into tiles), so that the writer finds committed
// blocks instead of committing each slab on its own thread: Ensure hands the
// commits to the process's job pool, several slabs side by side, and
// returns at once. Readers call it as rows actually decode, asking for the
// next few bands only, so that a header claiming a huge picture in front of
// a short stream commits little. The destructor waits for the commits it
// started and gives back as many slabs as it committed that nobody took.
// Committing is best-effort: a failure leaves the writer to commit its own.
class TileBlocksAhead
{
public:
    explicit TileBlocksAhead(size_t blockBytes);
    TileBlocksAhead(const TileBlocksAhead&) = delete;
    TileBlocksAhead& operator=(const TileBlocksAhead&) = delete;
    ~TileBlocksAhead();

    // Starts commits until blocks of this size worth about `bytes` (at most
    // kTileBlocksAheadLimit) are committed, or being committed, and not yet
    // handed out.
    void Ensure(size_t bytes);
    // Waits for the commits started so far.
    void Wait() noexcept;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace Zorpa::DataStorage
