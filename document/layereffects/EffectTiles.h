// Tile walks of the effect renders: a per-tile operation over a region of one
// or more channels, spread over the job pool. The rectangles of a list are
// taken one after the other and the tiles of one rectangle in parallel, so
// no two jobs ever write the same tile (rectangles of a list are disjoint,
// but two may meet inside one tile).
#pragma once

#include "core/JobsPool.h"
#include "datastorage/DataChannel.h"
#include "datastorage/RectList.h"

#include <algorithm>
#include <cstdint>

namespace Zorpa::Document::EffectTiles {

using Rect = Zorpa::Detail::RectT<int>;

// Calls fn(tileX, tileY, part) for every 64 x 64 tile of the grid that part
// of r covers; part is r clipped to that tile, in channel coordinates. The
// tiles of one rectangle run in parallel (on the calling thread when they
// are few).
template <class Fn>
void ForEachTile(const Rect& r, Fn&& fn)
{
    if (r.IsEmpty())
        return;
    const int tx0 = r.x1 >> 6, ty0 = r.y1 >> 6;
    const int tx1 = (r.x2 + 63) >> 6, ty1 = (r.y2 + 63) >> 6;
    const int across = tx1 - tx0;
    const uint32_t count = uint32_t(across) * uint32_t(ty1 - ty0);
    auto job = [&](uint32_t a, uint32_t b) {
        for (uint32_t i = a; i < b; ++i) {
            const int tx = tx0 + int(i % uint32_t(across)), ty = ty0 + int(i / uint32_t(across));
            const Rect tile(tx << 6, ty << 6, (tx + 1) << 6, (ty + 1) << 6);
            const Rect part = r.Intersected(tile);
            if (!part.IsEmpty())
                fn(tx, ty, part);
        }
    };
    if (count <= 8)
        job(0, count);
    else
        JobsPool::ParallelFor(0, count, job, 1, 0);
}

template <class Fn>
void ForEachTile(const DataStorage::RectList& rects, Fn&& fn)
{
    for (const Rect& r : rects)
        ForEachTile(r, fn);
}

// Whether part covers its whole tile (clipped to a channel of size w x h).
inline bool CoversTile(const Rect& part, int tx, int ty, int w, int h)
{
    return part.x1 == (tx << 6) && part.y1 == (ty << 6) && part.x2 == std::min((tx + 1) << 6, w) &&
           part.y2 == std::min((ty + 1) << 6, h);
}

} // namespace Zorpa::Document::EffectTiles
