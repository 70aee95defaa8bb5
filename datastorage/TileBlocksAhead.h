// Committing a new plane's tile memory ahead of the writer that fills it.
// The blocks come from the tile block pool (TileBlockPool.h).
#pragma once

#include <cstddef>
#include <memory>

namespace Zorpa::DataStorage {

constexpr size_t kTileBlocksAheadLimit = size_t(64) << 20;

// Commits fresh blocks of one size ahead of a writer that fills a new plane
// (a decoder moving its rows into tiles), so that the writer finds committed
// blocks instead of faulting in each block's pages on its own thread:
// Ensure hands the commits to the process's job pool, several slabs side by
// side (each pool thread touches its slab's pages), and returns at once.
// Readers call it as rows actually decode, asking for the next few bands
// only, so that a header claiming a huge picture in front of
// a short stream commits little. The destructor waits for the commits it
// started and gives back as many slabs as it committed that nobody took.
// Committing is best-effort: after a failure the writer's blocks fault in
// as they are written.
// Tells the tile block pool that the calling writer is about to take about
// `bytes` of fresh blocks of `blockBytes` on its own thread (a decoder
// filling a new plane it knows the size of, a few bands at a time, as rows
// decode). While that much is due, a fresh slab of that size is committed
// at once as far as it reaches, by the calling thread: a slab's worth
// whole (where it may take a large page), the last only as far as needed.
// With nothing due, a slab mapped on demand is not committed: its pages
// come in as its blocks are written. Each call replaces the last one's
// figure; blocks taken count it down. A hint only: blocks are handed out as
// before.
void ExpectTileBlocks(size_t blockBytes, size_t bytes) noexcept;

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
