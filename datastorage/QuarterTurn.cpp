// Quarter turns: one destination tile at a time per channel, the channels of
// a plane as parallel jobs.
//
// Mapping of a destination tile T (clipped to the W' x H' = H x W
// destination) back to its source rectangle A:
//   clockwise         A = [T.y1, T.y2) x [H - T.x2, H - T.x1)
//   counter-clockwise A = [W - T.y2, W - T.y1) x [T.x1, T.x2)
// and of a piece Q of one source tile forward to its destination block:
//   clockwise         [H - Q.y2, H - Q.y1) x [Q.x1, Q.x2)
//   counter-clockwise [Q.y1, Q.y2) x [W - Q.x2, W - Q.x1)
// Along a destination row the source is walked down a column: upward for a
// clockwise turn (one tile row back per element), downward otherwise.
#include "datastorage/QuarterTurn.h"

#include "core/JobsPool.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace Zorpa::DataStorage {

namespace {

using Rect = Detail::RectT<int>;
constexpr int kTile = DataChannel::kTileSize;
constexpr int kShift = DataChannel::kTileShift;
constexpr int kMask = kTile - 1;

// dst: the block's top-left in the destination tile (rows kTile elements
// apart); src: the source element that lands there. A step to the right in
// the destination moves colStep bytes in the source, a step down rowStep.
template <int N>
void CopyTurned(uint8_t* dst, const uint8_t* src, int w, int h, std::ptrdiff_t colStep, std::ptrdiff_t rowStep)
{
    for (int j = 0; j < h; ++j, dst += kTile * N, src += rowStep) {
        const uint8_t* s = src;
        uint8_t* d = dst;
        for (int i = 0; i < w; ++i, d += N, s += colStep)
            std::memcpy(d, s, N);
    }
}

void CopyTurnedAny(uint8_t* dst, const uint8_t* src, int w, int h, std::ptrdiff_t colStep, std::ptrdiff_t rowStep,
                   int n)
{
    switch (n) {
    case 1: CopyTurned<1>(dst, src, w, h, colStep, rowStep); break;
    case 2: CopyTurned<2>(dst, src, w, h, colStep, rowStep); break;
    case 4: CopyTurned<4>(dst, src, w, h, colStep, rowStep); break;
    case 8: CopyTurned<8>(dst, src, w, h, colStep, rowStep); break;
    default: break;
    }
}

struct TurnJob
{
    const DataChannel* src;
    DataChannel* dst;
    bool ccw;
    int W, H; // source size
    int elem;
};

// Source tile numbers touched by A (A non-empty, inside the source).
void SourceTiles(const TurnJob& job, const Rect& A, std::vector<int>& out)
{
    out.clear();
    const int tx = job.src->tilesX();
    for (int sty = A.y1 >> kShift; sty <= (A.y2 - 1) >> kShift; ++sty)
        for (int stx = A.x1 >> kShift; stx <= (A.x2 - 1) >> kShift; ++stx)
            out.push_back(sty * tx + stx);
}

void TurnTile(const TurnJob& job, int dtx, int dty, std::vector<int>& tiles)
{
    const Rect bounds = job.dst->bounds();
    const Rect T = Rect(dtx << kShift, dty << kShift, (dtx + 1) << kShift, (dty + 1) << kShift).Intersected(bounds);
    if (T.IsEmpty())
        return;
    const Rect A =
        job.ccw ? Rect(job.W - T.y2, T.x1, job.W - T.y1, T.x2) : Rect(T.y1, job.H - T.x2, T.y2, job.H - T.x1);
    SourceTiles(job, A, tiles);
    const int dstTile = job.dst->tileIndex(dtx, dty);

    alignas(8) uint8_t first[8] = {};
    alignas(8) uint8_t value[8] = {};
    bool allUniform = true;
    for (size_t k = 0; k < tiles.size() && allUniform; ++k) {
        if (!job.src->isTileUniform(tiles[k])) {
            allUniform = false;
            break;
        }
        job.src->tileValue(tiles[k], k == 0 ? first : value);
        if (k > 0 && std::memcmp(first, value, size_t(job.elem)) != 0)
            allUniform = false;
    }
    if (allUniform) {
        job.dst->setTileValue(dstTile, first);
        return;
    }

    DataChannel::TileReadWrite out(job.dst, dstTile, 0);
    if (!out.isOpen())
        return;
    const int srcTilesX = job.src->tilesX();
    for (int tile : tiles) {
        const int stx = tile % srcTilesX, sty = tile / srcTilesX;
        const Rect Q = Rect(stx << kShift, sty << kShift, (stx + 1) << kShift, (sty + 1) << kShift).Intersected(A);
        if (Q.IsEmpty())
            continue;
        // The piece's block in the destination.
        const Rect D =
            job.ccw ? Rect(Q.y1, job.W - Q.x2, Q.y2, job.W - Q.x1) : Rect(job.H - Q.y2, Q.x1, job.H - Q.y1, Q.x2);
        uint8_t* dstOrigin = out.element(D.x1 & kMask, D.y1 & kMask);
        const int w = D.Width(), h = D.Height();
        DataChannel::TileReadOnly in(job.src, tile);
        if (!in.isOpen())
            continue;
        if (in.tile()->checkUniform() != ChannelTile::VerdictPlain) {
            alignas(8) uint8_t v[8];
            in.value(v);
            FillStrided(dstOrigin, v, job.elem, w, h, kTile * job.elem);
            continue;
        }
        // Clockwise, dest (x, y) <- source (y, H - 1 - x): right is one
        // row up in the source, down one element right. Counter-clockwise,
        // dest (x, y) <- source (W - 1 - y, x): right is one row down, down
        // one element left.
        const std::ptrdiff_t row = std::ptrdiff_t(kTile) * job.elem;
        if (job.ccw)
            CopyTurnedAny(dstOrigin, in.element((job.W - 1 - D.y1) & kMask, D.x1 & kMask), w, h, row, -job.elem,
                          job.elem);
        else
            CopyTurnedAny(dstOrigin, in.element(D.y1 & kMask, (job.H - 1 - D.x1) & kMask), w, h, -row, job.elem,
                          job.elem);
    }
}

} // namespace

bool rotateChannel90(bool counterClockwise, const DataChannel& source, DataChannel& destination, ProgressData* progress)
{
    ProgressRangeGuard range(progress);
    const int type = source.type();
    if (type > -1 || type < -4 || destination.type() != type || destination.width() != source.height() ||
        destination.height() != source.width())
        return false;
    alignas(8) uint8_t value[8] = {};
    if (source.isUniform(value)) {
        if (progress)
            progress->SetTotal(1);
        for (int i = 0; i < destination.tileCount(); ++i)
            destination.setTileValue(i, value);
        if (progress)
            progress->Step();
        return true;
    }
    TurnJob job{&source, &destination, counterClockwise, source.width(), source.height(), source.elementSize()};
    const int X = std::max(1, destination.tilesX()), Y = std::max(1, destination.tilesY());
    if (progress)
        progress->SetTotal(X * Y);
    std::vector<int> tiles;
    for (int ty = 0; ty < Y; ++ty) {
        for (int tx = 0; tx < X; ++tx) {
            TurnTile(job, tx, ty, tiles);
            if (ProgressData::IsCanceled(progress))
                return false;
            if (progress)
                progress->Step();
        }
    }
    return true;
}

template <>
bool rotateStorage90<PixelPlane>(bool counterClockwise, PixelPlane& plane, ProgressData* progress)
{
    ProgressRangeGuard range(progress);
    const int type = plane.GetCommonType();
    std::vector<int> ids;
    for (int id = 1; id <= kChannelMaxId; ++id)
        if (plane.HasChannel(id)) {
            if (plane.GetChannelType(id) != type)
                return false; // mixed types
            ids.push_back(id);
        }
    if (ids.empty())
        return true;
    if (type > -1 || type < -4)
        return false;

    PixelPlane turned(plane);
    turned.Resize(QSize(plane.Height(), plane.Width()), false);
    if (progress)
        progress->SetTotal(int(ids.size()));
    // Slots are taken for writing here, before the jobs, so that the jobs
    // touch only their own channels.
    std::vector<const DataChannel*> sources(ids.size());
    std::vector<DataChannel*> targets(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        sources[i] = plane.GetChannel(ids[i]);
        targets[i] = turned.GetChannelForWrite(ids[i]);
        if (!sources[i] || !targets[i])
            return false;
    }
    std::atomic<bool> failed{false};
    JobsPool::ParallelFor(
        0, uint32_t(ids.size()),
        [&](uint32_t a, uint32_t b) {
            for (uint32_t i = a; i < b; ++i) {
                if (failed.load(std::memory_order_relaxed) || ProgressData::IsCanceled(progress)) {
                    failed.store(true, std::memory_order_relaxed);
                    return;
                }
                if (!rotateChannel90(counterClockwise, *sources[i], *targets[i], nullptr)) {
                    failed.store(true, std::memory_order_relaxed);
                    return;
                }
                if (progress)
                    progress->Step();
            }
        },
        1);
    if (failed.load() || ProgressData::IsCanceled(progress))
        return false;
    plane.Swap(turned);
    return true;
}

} // namespace Zorpa::DataStorage
