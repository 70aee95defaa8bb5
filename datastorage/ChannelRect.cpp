// Rectangle operations on data channels: buffer transfers, fills, copies
// between channels, differing tiles and uniformity of an area. All of them
// walk the rectangle tile by tile through the channel's cursors and
// single-tile operations, so whole tiles stay shared (or become the cached
// uniform tile) and only partly covered tiles are copied.
#include "datastorage/ConvertMemory.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DsLog.h"
#include "datastorage/RectList.h"

#include "core/JobsPool.h"

#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Zorpa::DataStorage {

namespace {

using Rect = Zorpa::Detail::RectT<int>;
using Tile = ChannelTile;
constexpr int kShift = DataChannel::kTileShift;
constexpr int kMask = DataChannel::kTileMask;
const uint8_t kZero[256] = {};

// Below this many tiles a transfer runs on the calling thread: waking the
// pool costs more than copying a few tiles.
constexpr uint32_t kSerialTiles = 8;

template <class Job>
void ForTiles(uint32_t count, Job&& job)
{
    if (count <= kSerialTiles)
        job(0u, count);
    else
        JobsPool::ParallelFor(0, count, std::forward<Job>(job), PixelGrain(4096), 0);
}

// Tile columns [x1 / 64, ceil(x2 / 64)) and rows alike, for a non-empty,
// non-negative rectangle.
struct TileRange
{
    int tx0, ty0, tx1, ty1;
    int across() const { return tx1 - tx0; }
    int count() const { return (tx1 - tx0) * (ty1 - ty0); }
};

TileRange RangeOf(const Rect& r)
{
    return TileRange{r.x1 >> kShift, r.y1 >> kShift, int((int64_t(r.x2) + kMask) >> kShift),
                     int((int64_t(r.y2) + kMask) >> kShift)};
}

Rect TileBox(int tx, int ty) { return Rect(tx << kShift, ty << kShift, (tx + 1) << kShift, (ty + 1) << kShift); }

Rect Clipped(const Rect& r, const Rect& to)
{
    if (r.IsEmpty())
        return Rect();
    Rect c = r;
    c.Intersect(to);
    return c.IsEmpty() ? Rect() : c;
}

// Whether every element of a piece (rows 64 elements apart) equals ref.
bool PieceEquals(const uint8_t* first, int w, int h, int es, const uint8_t* ref)
{
    auto typed = [&](auto tag) {
        using T = decltype(tag);
        T v;
        std::memcpy(&v, ref, sizeof(T));
        for (int y = 0; y < h; ++y) {
            const T* row = reinterpret_cast<const T*>(first) + size_t(y) * 64;
            for (int x = 0; x < w; ++x)
                if (row[x] != v)
                    return false;
        }
        return true;
    };
    switch (es) {
    case 1: return typed(uint8_t());
    case 2: return typed(uint16_t());
    case 4: return typed(uint32_t());
    case 8: return typed(uint64_t());
    default:
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = first + size_t(y) * 64 * size_t(es);
            for (int x = 0; x < w; ++x)
                if (std::memcmp(row + size_t(x) * size_t(es), ref, size_t(es)) != 0)
                    return false;
        }
        return true;
    }
}

// Copies rows of bytes. Whole tile rows (64 elements of 1, 2, 4 or 8
// bytes) get a fixed-size copy the compiler turns into a few vector moves
// instead of a library call per row.
template <size_t N>
void CopyFixed(uint8_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int rows)
{
    for (int y = 0; y < rows; ++y)
        std::memcpy(dst + size_t(y) * dstStride, src + size_t(y) * srcStride, N);
}

void CopyRows(uint8_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, size_t bytes, int rows)
{
    switch (bytes) {
    case 64: CopyFixed<64>(dst, dstStride, src, srcStride, rows); return;
    case 128: CopyFixed<128>(dst, dstStride, src, srcStride, rows); return;
    case 256: CopyFixed<256>(dst, dstStride, src, srcStride, rows); return;
    case 512: CopyFixed<512>(dst, dstStride, src, srcStride, rows); return;
    default:
        for (int y = 0; y < rows; ++y)
            std::memcpy(dst + size_t(y) * dstStride, src + size_t(y) * srcStride, bytes);
    }
}

// Reads whether tile i is uniform and, if so, its value, under the lock.
bool UniformValue(const DataChannel& ch, int i, uint8_t* value)
{
    DataChannel::SlotGuard guard(ch);
    Tile* t = ch.collapseLocked(i);
    if (t->state() != Tile::StateUniform)
        return false;
    t->value(value);
    return true;
}

// Whether every tile under rect (inside ch) is uniform with one value, and
// that value.
bool UniformOver(const DataChannel& ch, const Rect& rect, uint8_t* value)
{
    const TileRange tr = RangeOf(rect);
    uint8_t other[256];
    for (int ty = tr.ty0; ty < tr.ty1; ++ty)
        for (int tx = tr.tx0; tx < tr.tx1; ++tx) {
            const bool first = tx == tr.tx0 && ty == tr.ty0;
            if (!UniformValue(ch, ch.tileIndex(tx, ty), first ? value : other))
                return false;
            if (!first && std::memcmp(value, other, size_t(ch.elementSize())) != 0)
                return false;
        }
    return true;
}

} // namespace

// ---- buffers ---------------------------------------------------------------------

// The rectangle is clipped to the channel: a caller's rectangle that reaches
// outside would otherwise walk cursors onto tiles that do not exist. The
// buffer keeps the caller's layout; places outside the channel stay as they
// are.
void getData(const DataChannel& ch, const Rect& rect, void* buffer, unsigned stride)
{
    const Rect r = Clipped(rect, ch.bounds());
    if (r.IsEmpty() || !buffer)
        return;
    const int es = ch.elementSize();
    uint8_t* base =
        static_cast<uint8_t*>(buffer) + size_t(r.x1 - rect.x1) * size_t(es) + size_t(r.y1 - rect.y1) * size_t(stride);
    const TileRange tr = RangeOf(r);
    const int across = tr.across();
    ForTiles(uint32_t(tr.count()), [&](uint32_t first, uint32_t last) {
        DataChannel::TileReadOnly cur(&ch, -1);
        for (uint32_t k = first; k < last; ++k) {
            const int tx = tr.tx0 + int(k) % across, ty = tr.ty0 + int(k) / across;
            cur.switchTo(ch.tileIndex(tx, ty));
            if (!cur.isOpen())
                continue;
            const Rect p = Clipped(TileBox(tx, ty), r);
            const size_t bytes = size_t(p.x2 - p.x1) * size_t(es);
            CopyRows(base + size_t(p.y1 - r.y1) * stride + size_t(p.x1 - r.x1) * size_t(es), stride,
                     cur.element(p.x1 & kMask, p.y1 & kMask), size_t(es) * 64, bytes, p.y2 - p.y1);
        }
    });
}

void setData(DataChannel& ch, const Rect& rect, const void* buffer, unsigned stride)
{
    const Rect r = Clipped(rect, ch.bounds());
    if (r.IsEmpty() || !buffer)
        return;
    const int es = ch.elementSize();
    const uint8_t* base = static_cast<const uint8_t*>(buffer) + size_t(r.x1 - rect.x1) * size_t(es) +
                          size_t(r.y1 - rect.y1) * size_t(stride);
    const TileRange tr = RangeOf(r);
    const int across = tr.across();
    ForTiles(uint32_t(tr.count()), [&](uint32_t first, uint32_t last) {
        DataChannel::TileReadWrite whole(&ch, -1, 1 | DataChannel::TileReadWrite::kOverwrite);
        DataChannel::TileReadWrite part(&ch, -1, 1);
        for (uint32_t k = first; k < last; ++k) {
            const int tx = tr.tx0 + int(k) % across, ty = tr.ty0 + int(k) / across;
            const Rect box = TileBox(tx, ty);
            const Rect p = Clipped(box, r);
            // A tile written in full needs no copy of its old data.
            DataChannel::TileReadWrite& cur = p == box ? whole : part;
            cur.switchTo(ch.tileIndex(tx, ty));
            if (!cur.isOpen())
                continue;
            const size_t bytes = size_t(p.x2 - p.x1) * size_t(es);
            CopyRows(cur.element(p.x1 & kMask, p.y1 & kMask), size_t(es) * 64,
                     base + size_t(p.y1 - r.y1) * stride + size_t(p.x1 - r.x1) * size_t(es), stride, bytes,
                     p.y2 - p.y1);
            cur.release();
        }
    });
}

// ---- fills -------------------------------------------------------------------------

void fillRect(DataChannel& ch, const Rect& rect, const void* value)
{
    const Rect r = Clipped(rect, ch.bounds());
    if (r.IsEmpty())
        return;
    if (!value)
        value = kZero;
    const int es = ch.elementSize();
    const int w = ch.width(), h = ch.height();
    // A rectangle that reaches the right (bottom) edge owns the tiles of the
    // last column (row) up to the edge: the elements beyond belong to no
    // pixel, so those tiles can become uniform tiles too.
    const bool toRight = r.x2 >= w, toBottom = r.y2 >= h;
    const TileRange tr = RangeOf(r);
    uint8_t current[256];
    for (int ty = tr.ty0; ty < tr.ty1; ++ty) {
        // Whole tiles next to each other in the row take the uniform tile
        // in one step (one fetch from the cache, whose lock every thread
        // takes, instead of one per tile).
        int runStart = 0, runLength = 0;
        for (int tx = tr.tx0; tx <= tr.tx1; ++tx) {
            const int i = tx < tr.tx1 ? ch.tileIndex(tx, ty) : -1;
            Rect extent = TileBox(tx, ty);
            if (toRight && tx == ch.tilesX() - 1)
                extent.x2 = w;
            if (toBottom && ty == ch.tilesY() - 1)
                extent.y2 = h;
            const bool whole =
                i >= 0 && extent.x1 >= r.x1 && extent.y1 >= r.y1 && extent.x2 <= r.x2 && extent.y2 <= r.y2;
            if (whole) {
                if (runLength == 0)
                    runStart = i;
                ++runLength;
                continue;
            }
            if (runLength > 0) {
                ch.setTilesValue(runStart, runLength, value);
                runLength = 0;
            }
            if (i < 0)
                break;
            if (UniformValue(ch, i, current) && std::memcmp(current, value, size_t(es)) == 0)
                continue;
            const Rect p = Clipped(extent, r);
            DataChannel::TileReadWrite cur(&ch, i, 0);
            if (cur.isOpen())
                FillStrided(cur.element(p.x1 & kMask, p.y1 & kMask), value, es, p.x2 - p.x1, p.y2 - p.y1, es * 64);
            cur.release();
        }
    }
}

void fillRectMax(DataChannel& ch, const Rect& rect)
{
    switch (ch.type()) {
    case kChannelU8: {
        const uint8_t v = 255;
        fillRect(ch, rect, &v);
        return;
    }
    case kChannelU16: {
        const uint16_t v = 65535;
        fillRect(ch, rect, &v);
        return;
    }
    case kChannelFloat: {
        const float v = 1.0f;
        fillRect(ch, rect, &v);
        return;
    }
    case kChannelDouble: {
        const double v = 1.0;
        fillRect(ch, rect, &v);
        return;
    }
    default: throw std::logic_error("fillRectMax() for user channel type called");
    }
}

// ---- copies -------------------------------------------------------------------------

bool copyRect(DataChannel& dst, const DataChannel& src, const Rect& srcRect, const Zorpa::Detail::PointT<int>& dstPos)
{
    if (srcRect.IsEmpty())
        return true;
    // Refuse before writing: a half-converted destination is worse than none.
    if (!isConvertible(dst.type(), src.type())) {
        qCCritical(lcDs, "can't convert memory for src type: %d, dst type: %d\n", src.type(), dst.type());
        return false;
    }
    Rect s = Clipped(srcRect, src.bounds());
    if (s.IsEmpty())
        return true;
    const int dx = dstPos.x - srcRect.x1, dy = dstPos.y - srcRect.y1;
    const Rect d = Clipped(Rect(s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy), dst.bounds());
    if (d.IsEmpty())
        return true;
    s = Rect(d.x1 - dx, d.y1 - dy, d.x2 - dx, d.y2 - dy);

    const int ses = src.elementSize(), des = dst.elementSize();
    const bool sameType = src.type() == dst.type();
    // Destination-major: each destination tile is handled by one job, which
    // gathers its parts from the (up to four) source tiles under it, so jobs
    // never write the same tile. A whole destination tile taken from one
    // whole source tile (offsets multiple of 64) is shared, not copied.
    const TileRange dtr = RangeOf(d);
    const int across = dtr.across();
    // With offsets that are multiples of 64 between two channels, the whole
    // destination tiles are shared here, a tile row under one hold of both
    // channels' locks: handed out tile by tile, every thread of the pool
    // would queue for the same two locks. The jobs copy the partial tiles.
    const bool rowsShared = sameType && &src != &dst && (dx & kMask) == 0 && (dy & kMask) == 0;
    if (rowsShared) {
        const int fx0 = (d.x1 + kMask) >> kShift, fy0 = (d.y1 + kMask) >> kShift;
        const int fx1 = d.x2 >> kShift, fy1 = d.y2 >> kShift;
        for (int ty = fy0; ty < fy1 && fx1 > fx0; ++ty) {
            const Rect box = TileBox(fx0, ty);
            dst.shareTiles(dst.tileIndex(fx0, ty), src, src.tileIndex((box.x1 - dx) >> kShift, (box.y1 - dy) >> kShift),
                           fx1 - fx0);
        }
        if (((d.x1 | d.y1 | d.x2 | d.y2) & kMask) == 0)
            return true;
    }
    auto job = [&](uint32_t first, uint32_t last) {
        uint8_t value[256], converted[256];
        for (uint32_t k = first; k < last; ++k) {
            const int dtx = dtr.tx0 + int(k) % across, dty = dtr.ty0 + int(k) / across;
            const int di = dst.tileIndex(dtx, dty);
            const Rect box = TileBox(dtx, dty);
            const Rect dpart = Clipped(box, d);
            if (dpart.IsEmpty())
                continue;
            const Rect spart(dpart.x1 - dx, dpart.y1 - dy, dpart.x2 - dx, dpart.y2 - dy);
            if (sameType && dpart == box && (spart.x1 & kMask) == 0 && (spart.y1 & kMask) == 0) {
                if (!rowsShared)
                    dst.shareTile(di, src, src.tileIndex(spart.x1 >> kShift, spart.y1 >> kShift));
                continue;
            }
            // A whole destination tile over source tiles that are all uniform
            // with one value becomes the uniform tile of that value (no data
            // block is written to hold it).
            if (dpart == box && UniformOver(src, spart, value)) {
                const uint8_t* v = value;
                if (!sameType) {
                    convertMemory(converted, value, dst.type(), src.type(), 1);
                    v = converted;
                }
                dst.setTileValue(di, v);
                continue;
            }
            DataChannel::TileReadWrite out(&dst, di, 0);
            if (!out.isOpen())
                continue;
            DataChannel::TileReadOnly in(&src, -1);
            const TileRange str = RangeOf(spart);
            for (int sty = str.ty0; sty < str.ty1; ++sty) {
                for (int stx = str.tx0; stx < str.tx1; ++stx) {
                    const Rect sp = Clipped(TileBox(stx, sty), spart);
                    if (sp.IsEmpty())
                        continue;
                    const int si = src.tileIndex(stx, sty);
                    const int w = sp.x2 - sp.x1, h = sp.y2 - sp.y1;
                    uint8_t* o = out.element((sp.x1 + dx) & kMask, (sp.y1 + dy) & kMask);
                    if (UniformValue(src, si, value)) {
                        const uint8_t* v = value;
                        if (!sameType) {
                            convertMemory(converted, value, dst.type(), src.type(), 1);
                            v = converted;
                        }
                        FillStrided(o, v, des, w, h, des * 64);
                    } else {
                        in.switchTo(si);
                        if (in.isOpen())
                            convertMemoryStrided(o, in.element(sp.x1 & kMask, sp.y1 & kMask), dst.type(), src.type(), w,
                                                 h, des, ses, des * 64, ses * 64);
                    }
                }
            }
            out.release();
        }
    };
    const uint32_t count = uint32_t(dtr.count());
    // Within one channel a tile may hold both a source and a destination
    // part; keep such copies on one thread.
    if (&src == &dst || count < 4)
        job(0, count);
    else
        JobsPool::ParallelFor(0, count, job, PixelGrain(4096), 0);
    return true;
}

bool copyRegionPrivate(DataChannel& dst, const DataChannel& src, const RectList& region)
{
    if (&dst == &src || dst.type() != src.type() || dst.size() != src.size())
        return false;
    const int es = dst.elementSize();
    for (const Rect& rect : region.Rects()) {
        const Rect r = Clipped(rect, dst.bounds());
        if (r.IsEmpty())
            continue;
        const TileRange tr = RangeOf(r);
        const int across = tr.across();
        ForTiles(uint32_t(tr.count()), [&](uint32_t first, uint32_t last) {
            // Written as setData writes: the destination tile is its own.
            DataChannel::TileReadWrite whole(&dst, -1, 1 | DataChannel::TileReadWrite::kOverwrite);
            DataChannel::TileReadWrite part(&dst, -1, 1);
            DataChannel::TileReadOnly in(&src, -1);
            uint8_t value[256];
            for (uint32_t k = first; k < last; ++k) {
                const int tx = tr.tx0 + int(k) % across, ty = tr.ty0 + int(k) / across;
                const int i = dst.tileIndex(tx, ty);
                const Rect box = TileBox(tx, ty);
                const Rect p = Clipped(box, r);
                DataChannel::TileReadWrite& cur = p == box ? whole : part;
                cur.switchTo(i);
                if (!cur.isOpen())
                    continue;
                uint8_t* o = cur.element(p.x1 & kMask, p.y1 & kMask);
                if (UniformValue(src, i, value)) {
                    FillStrided(o, value, es, p.x2 - p.x1, p.y2 - p.y1, es * 64);
                } else {
                    in.switchTo(i);
                    if (in.isOpen())
                        CopyRows(o, size_t(es) * 64, in.element(p.x1 & kMask, p.y1 & kMask), size_t(es) * 64,
                                 size_t(p.x2 - p.x1) * size_t(es), p.y2 - p.y1);
                }
                cur.release();
            }
        });
    }
    return true;
}

bool copyRegion(DataChannel& dst, const DataChannel& src, const RectList& region,
                const Zorpa::Detail::PointT<int>& offset)
{
    bool ok = true;
    for (const Rect& r : region.Rects())
        ok = copyRect(dst, src, r, Zorpa::Detail::PointT<int>(r.x1 + offset.x, r.y1 + offset.y)) && ok;
    return ok;
}

void differingTiles(const DataChannel& a, const DataChannel& b, RectList& region)
{
    if (&a == &b)
        return;
    if (a.size() != b.size()) {
        region.Add(a.bounds());
        return;
    }
    if (region.Count() == 1 && region.BoundingRect() == a.bounds())
        return;
    std::vector<int> differing;
    differing.reserve(size_t(a.tileCount()));
    {
        DataChannel::SlotGuard ga(a);
        DataChannel::SlotGuard gb(b);
        for (int i = 0; i < a.tileCount(); ++i)
            if (a.collapseLocked(i) != b.collapseLocked(i))
                differing.push_back(i);
    }
    for (int i : differing)
        region.Add(a.tileRect(i));
    region.Intersect(a.bounds());
}

// ---- uniformity ----------------------------------------------------------------------

bool DataChannel::isUniformRect(const Rect& rect, void* value) const
{
    const Rect r = Clipped(rect, bounds());
    if (r.IsEmpty())
        return true;
    const int es = m_elemSize;
    uint8_t ref[256], v[256];
    bool have = false;
    const TileRange tr = RangeOf(r);
    for (int ty = tr.ty0; ty < tr.ty1; ++ty) {
        for (int tx = tr.tx0; tx < tr.tx1; ++tx) {
            const int i = tileIndex(tx, ty);
            if (UniformValue(*this, i, v)) {
                if (!have) {
                    std::memcpy(ref, v, size_t(es));
                    have = true;
                } else if (std::memcmp(ref, v, size_t(es)) != 0) {
                    return false;
                }
                continue;
            }
            const Rect box = TileBox(tx, ty);
            if (box.x1 >= r.x1 && box.y1 >= r.y1 && box.x2 <= r.x2 && box.y2 <= r.y2)
                return false;
            const Rect p = Clipped(box, r);
            TileReadOnly cur(this, i);
            if (!cur.isOpen())
                return false;
            const uint8_t* first = cur.element(p.x1 & kMask, p.y1 & kMask);
            if (!have) {
                std::memcpy(ref, first, size_t(es));
                have = true;
            }
            if (!PieceEquals(first, p.x2 - p.x1, p.y2 - p.y1, es, ref))
                return false;
        }
    }
    if (value)
        std::memcpy(value, ref, size_t(es));
    return true;
}

bool DataChannel::isUniform(void* value) const { return isUniformRect(bounds(), value); }

} // namespace Zorpa::DataStorage
