// Mirrored rectangle copy between channels, one job per destination tile.
//
// Mapping, with S the clipped source and D the clipped destination area of
// equal size w x h: for 0 <= i < w, 0 <= j < h
//     dst(D.x1 + i, D.y1 + j) = src(H ? S.x2 - 1 - i : S.x1 + i,
//                                   V ? S.y2 - 1 - j : S.y1 + j).
// Clipping one side cuts the other at the matching end: without a flip the
// same end, with a flip the opposite one.
#include "datastorage/FlipCopy.h"

#include "core/JobsPool.h"
#include "datastorage/ConvertMemory.h"
#include "datastorage/DsLog.h"

#include <algorithm>
#include <cstring>

namespace Zorpa::DataStorage {

namespace {

using Rect = Detail::RectT<int>;
constexpr int kTile = DataChannel::kTileSize;
constexpr int kShift = DataChannel::kTileShift;

// The record every tile job reads (built once per call).
struct FlipJob
{
    DataChannel* dst;
    const DataChannel* src;
    int columns;
    int firstColumn;
    int firstRow;
    Rect D; // clipped destination area
    Rect S; // clipped source rectangle
    bool flipH;
    bool flipV;
    bool sameType;
    int dstElem;
    int srcElem;
};

// Copies one row of n elements of size N from src to dst; reversed, src
// points at the first element read and the walk goes left.
template <int N>
void CopyRowFixed(uint8_t* dst, const uint8_t* src, int n, bool reverse)
{
    if (!reverse) {
        std::memcpy(dst, src, size_t(n) * N);
        return;
    }
    for (int i = 0; i < n; ++i, dst += N, src -= N)
        std::memcpy(dst, src, N);
}

void CopyRowAny(uint8_t* dst, const uint8_t* src, int n, bool reverse, int elem)
{
    if (!reverse) {
        std::memcpy(dst, src, size_t(n) * size_t(elem));
        return;
    }
    for (int i = 0; i < n; ++i, dst += elem, src -= elem)
        std::memcpy(dst, src, size_t(elem));
}

// Bytes reversed through a plain indexed loop, which the compiler turns into
// vector shuffles.
void CopyRowBytes(uint8_t* dst, const uint8_t* src, int n, bool reverse)
{
    if (!reverse) {
        std::memcpy(dst, src, size_t(n));
        return;
    }
    for (int i = 0; i < n; ++i)
        dst[i] = src[-i];
}

void CopyRow(uint8_t* dst, const uint8_t* src, int n, bool reverse, int elem)
{
    switch (elem) {
    case 1: CopyRowBytes(dst, src, n, reverse); break;
    case 2: CopyRowFixed<2>(dst, src, n, reverse); break;
    case 4: CopyRowFixed<4>(dst, src, n, reverse); break;
    case 8: CopyRowFixed<8>(dst, src, n, reverse); break;
    default: CopyRowAny(dst, src, n, reverse, elem); break;
    }
}

// Copies the piece Q of one source tile to (x, y) in the open destination
// tile.
void CopyPiece(const FlipJob& job, DataChannel::TileReadWrite& out, int srcTile, const Rect& Q, int x, int y)
{
    const int w = Q.Width(), h = Q.Height();
    uint8_t* dstOrigin = out.element(x & (kTile - 1), y & (kTile - 1));
    const int dstRow = kTile * job.dstElem;

    // One read cursor answers both questions: opening it settles the tile
    // (a tile that became uniform collapses), so its state then says whether
    // it is uniform. Asking the channel separately would take the slot lock
    // once more per piece, and that lock is what parallel jobs contend on.
    DataChannel::TileReadOnly in(job.src, srcTile);
    if (!in.isOpen())
        return;
    if (in.tile()->checkUniform() != ChannelTile::VerdictPlain) {
        // A uniform source tile is one value: fill without reading elements.
        alignas(8) uint8_t value[256];
        alignas(8) uint8_t converted[16];
        in.value(value);
        const uint8_t* v = value;
        if (!job.sameType) {
            convertMemory(converted, value, job.dst->type(), job.src->type(), 1);
            v = converted;
        }
        FillStrided(dstOrigin, v, job.dstElem, w, h, dstRow);
        return;
    }

    // First source element read: the piece's top-left, moved to the last
    // column and / or the bottom row when mirrored.
    const int sx = (job.flipH ? Q.x2 - 1 : Q.x1) & (kTile - 1);
    const int sy = (job.flipV ? Q.y2 - 1 : Q.y1) & (kTile - 1);
    const uint8_t* srcRowPtr = in.element(sx, sy);
    const std::ptrdiff_t srcRowStep = (job.flipV ? -1 : 1) * std::ptrdiff_t(kTile) * job.srcElem;

    if (job.sameType) {
        for (int j = 0; j < h; ++j, dstOrigin += dstRow, srcRowPtr += srcRowStep)
            CopyRow(dstOrigin, srcRowPtr, w, job.flipH, job.dstElem);
        return;
    }
    // Other types: gather the row in destination order, then convert the run
    // (at most 64 elements of at most 8 bytes).
    alignas(8) uint8_t gathered[kTile * 8];
    for (int j = 0; j < h; ++j, dstOrigin += dstRow, srcRowPtr += srcRowStep) {
        const uint8_t* s = srcRowPtr;
        if (job.flipH) {
            CopyRow(gathered, s, w, true, job.srcElem);
            s = gathered;
        }
        convertMemory(dstOrigin, s, job.dst->type(), job.src->type(), w);
    }
}

void RunTile(const FlipJob& job, uint32_t k)
{
    const int tc = job.firstColumn + int(k % uint32_t(job.columns));
    const int tr = job.firstRow + int(k / uint32_t(job.columns));
    const Rect tile(tc << kShift, tr << kShift, (tc + 1) << kShift, (tr + 1) << kShift);
    const Rect T = tile.Intersected(job.D);
    if (T.IsEmpty())
        return;

    DataChannel::TileReadWrite out(job.dst, tr * job.dst->tilesX() + tc, 0);
    if (!out.isOpen())
        return;

    // The source area of T.
    Rect A;
    A.x1 = job.S.x1 + (job.flipH ? job.D.x2 - T.x2 : T.x1 - job.D.x1);
    A.y1 = job.S.y1 + (job.flipV ? job.D.y2 - T.y2 : T.y1 - job.D.y1);
    A.x2 = A.x1 + T.Width();
    A.y2 = A.y1 + T.Height();

    const int srcTilesX = job.src->tilesX();
    for (int sty = A.y1 >> kShift; sty <= (A.y2 - 1) >> kShift; ++sty) {
        for (int stx = A.x1 >> kShift; stx <= (A.x2 - 1) >> kShift; ++stx) {
            const Rect srcTile(stx << kShift, sty << kShift, (stx + 1) << kShift, (sty + 1) << kShift);
            const Rect Q = srcTile.Intersected(A);
            if (Q.IsEmpty())
                continue;
            const int x = T.x1 + (job.flipH ? A.x2 - Q.x2 : Q.x1 - A.x1);
            const int y = T.y1 + (job.flipV ? A.y2 - Q.y2 : Q.y1 - A.y1);
            CopyPiece(job, out, sty * srcTilesX + stx, Q, x, y);
        }
    }
    // Closing the cursor ends the write; a tile that became uniform collapses.
}

} // namespace

void flipCopy(DataChannel& dst, const DataChannel& src, Detail::RectT<int> srcRect, Detail::PointT<int> dstPoint,
              QFlags<eFlipMode> flags)
{
    const bool flipH = flags.testFlag(FlipHorizontal);
    const bool flipV = flags.testFlag(FlipVertical);

    // Clip in 64 bits: a far-away point or a huge rectangle must not wrap.
    int64_t sx1 = srcRect.x1, sy1 = srcRect.y1, sx2 = srcRect.x2, sy2 = srcRect.y2;
    if (sx2 <= sx1 || sy2 <= sy1)
        return;
    int64_t dx1 = dstPoint.x, dy1 = dstPoint.y;
    int64_t dx2 = dx1 + (sx2 - sx1), dy2 = dy1 + (sy2 - sy1);
    const int64_t sw = src.width(), sh = src.height(), dw = dst.width(), dh = dst.height();

    // Cutting d from one end of one side cuts it from the matching end of the
    // other: the same end without a flip, the opposite end with one.
    // sameEnd is the end of the other side that corresponds to the cut end
    // when nothing is mirrored; low says whether the cut end is the low one.
    auto cut = [](int64_t d, bool flip, int64_t& sameEnd, int64_t& otherEnd, bool low) {
        if (flip) {
            if (low)
                otherEnd -= d;
            else
                otherEnd += d;
        } else {
            if (low)
                sameEnd += d;
            else
                sameEnd -= d;
        }
    };
    if (sx1 < 0) {
        const int64_t d = -sx1;
        sx1 = 0;
        cut(d, flipH, dx1, dx2, true);
    }
    if (sx2 > sw) {
        const int64_t d = sx2 - sw;
        sx2 = sw;
        cut(d, flipH, dx2, dx1, false);
    }
    if (sy1 < 0) {
        const int64_t d = -sy1;
        sy1 = 0;
        cut(d, flipV, dy1, dy2, true);
    }
    if (sy2 > sh) {
        const int64_t d = sy2 - sh;
        sy2 = sh;
        cut(d, flipV, dy2, dy1, false);
    }
    if (dx1 < 0) {
        const int64_t d = -dx1;
        dx1 = 0;
        cut(d, flipH, sx1, sx2, true);
    }
    if (dx2 > dw) {
        const int64_t d = dx2 - dw;
        dx2 = dw;
        cut(d, flipH, sx2, sx1, false);
    }
    if (dy1 < 0) {
        const int64_t d = -dy1;
        dy1 = 0;
        cut(d, flipV, sy1, sy2, true);
    }
    if (dy2 > dh) {
        const int64_t d = dy2 - dh;
        dy2 = dh;
        cut(d, flipV, sy2, sy1, false);
    }
    if (sx2 <= sx1 || sy2 <= sy1 || dx2 <= dx1 || dy2 <= dy1)
        return;

    const bool sameType = dst.type() == src.type();
    if (!sameType && !isConvertible(dst.type(), src.type())) {
        qCCritical(lcDs(), "flipCopy: can't convert channel type %d to %d", src.type(), dst.type());
        return;
    }

    FlipJob job;
    job.dst = &dst;
    job.src = &src;
    job.D = Rect(int(dx1), int(dy1), int(dx2), int(dy2));
    job.S = Rect(int(sx1), int(sy1), int(sx2), int(sy2));
    job.flipH = flipH;
    job.flipV = flipV;
    job.sameType = sameType;
    job.dstElem = dst.elementSize();
    job.srcElem = src.elementSize();
    job.firstColumn = job.D.x1 >> kShift;
    job.firstRow = job.D.y1 >> kShift;
    job.columns = ((job.D.x2 + kTile - 1) >> kShift) - job.firstColumn;
    const int rows = ((job.D.y2 + kTile - 1) >> kShift) - job.firstRow;
    const uint32_t jobs = uint32_t(job.columns) * uint32_t(rows);

    JobsPool::ParallelFor(
        0, jobs,
        [&job](uint32_t a, uint32_t b) {
            for (uint32_t k = a; k < b; ++k)
                RunTile(job, k);
        },
        PixelGrain(4096), MaxThreads());
}

} // namespace Zorpa::DataStorage
