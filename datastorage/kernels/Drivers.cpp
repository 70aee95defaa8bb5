// The tile walk shared by the drivers of every arity.
//
// One walk serves one to five sources: the arity only changes how many read
// cursors are kept and which ClassifyUniform / ProcessTile overload is
// called (CallClassify / CallProcess below). Allocation per call: the copy of
// the region and, for the fill step, a second copy; everything per tile and
// per piece lives on the stack.
//
// Traps:
//  - A source that is the destination channel itself may have been written by
//    an earlier piece of the same tile, so its uniform verdict is not reused
//    across pieces.
//  - A piece spanning the tile's whole width is passed as one row of 64 * rows
//    elements so that row kernels see long runs.
//  - Source cursors stay open from tile to tile (a run of slots sharing one
//    uniform tile is pinned once), except those on the destination: a
//    destination tile may be replaced or written in place by the tile
//    before, so each tile opens its own.
//  - When every source is aligned with the destination grid, a source's
//    tiles along a row of the region are settled and pinned a window at a
//    time (RowPins): every tile of that row is visited, in order, so the
//    source's slot lock is taken once a window instead of once a tile (the
//    threads of a composite walk the same sources side by side).
//  - A whole-tile piece of an operation that stores every element
//    (StoresWholePiece) opens a shared destination tile without copying it:
//    a source on the destination reads the old tile through its own cursor,
//    which keeps it alive.
#include "datastorage/kernels/Drivers.h"

#include "core/JobsPool.h"
#include "datastorage/ConvertMemory.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DsLog.h"
#include "datastorage/Progress.h"

#include <algorithm>
#include <cstring>

namespace Zorpa::DataStorage {

namespace {

using Rect = Zorpa::Detail::RectT<int>;
using Point = Zorpa::Detail::PointT<int>;

constexpr int kMaxSources = 5;
constexpr int kMaxPieces = (kMaxSources + 1) * (kMaxSources + 1);
constexpr int kMaxGroup = 4;
constexpr int kTile = DataChannel::kTileSize;

inline int FloorDiv64(int v) noexcept
{
    return v >> 6; // arithmetic shift: floor for negatives too
}
inline int Mod64(int v) noexcept { return v & 63; }
inline int CeilDiv64(int v) noexcept { return (v + 63) >> 6; }

bool ReportTypeMismatch(int index, int channelType, int opType)
{
    // A caller's breach of the contract; refused instead of ending the
    // process, since a wrong channel must not take the document down.
    qCCritical(lcDs(), "Different type of argument%d ( DataChannel: %d, Function: %d )\n", index, channelType, opType);
    return false;
}

int CallClassify(BaseDataProcessing& op, const void* const* u, int count)
{
    switch (count) {
    case 1: return op.ClassifyUniform(u[0]);
    case 2: return op.ClassifyUniform(u[0], u[1]);
    case 3: return op.ClassifyUniform(u[0], u[1], u[2]);
    case 4: return op.ClassifyUniform(u[0], u[1], u[2], u[3]);
    default: return op.ClassifyUniform(u[0], u[1], u[2], u[3], u[4]);
    }
}

void CallProcess(BaseDataProcessing& op, void* dst, const void* const* s, int count, PieceSize size, int tile)
{
    switch (count) {
    case 1: op.ProcessTile(dst, s[0], size, tile); break;
    case 2: op.ProcessTile(dst, s[0], s[1], size, tile); break;
    case 3: op.ProcessTile(dst, s[0], s[1], s[2], size, tile); break;
    case 4: op.ProcessTile(dst, s[0], s[1], s[2], s[3], size, tile); break;
    default: op.ProcessTile(dst, s[0], s[1], s[2], s[3], s[4], size, tile); break;
    }
}

void SplitRecursive(const Rect& r, Rect* pieces, int& n, int capacity, bool& fits, const Rect& clip,
                    const Rect* srcRects, const Point* toSource, int count)
{
    if (r.IsEmpty())
        return;
    Rect p = r;
    for (int i = 0; i < count; ++i) {
        const int a = (r.x1 + toSource[i].x) & ~63;
        const int b = (r.y1 + toSource[i].y) & ~63;
        Rect cell(a, b, a + kTile, b + kTile);
        cell.Intersect(srcRects[i]);
        cell = Rect(cell.x1 - toSource[i].x, cell.y1 - toSource[i].y, cell.x2 - toSource[i].x, cell.y2 - toSource[i].y);
        if (!p.IsEmpty())
            p.Intersect(cell);
    }
    if (!p.IsEmpty())
        p.Intersect(clip);
    if (n < capacity)
        pieces[n++] = p;
    else
        fits = false;
    // A piece that came out empty (the corner lies outside a source) cannot
    // make progress; the remainder then lies outside the sources as well.
    if (p.IsEmpty())
        return;
    Rect rest[4];
    const int m = r.Subtract(p, rest);
    for (int k = 0; k < m; ++k)
        SplitRecursive(rest[k], pieces, n, capacity, fits, clip, srcRects, toSource, count);
}

// Read pins of one source's tiles n, n + 1, ... taken ahead under one hold
// of its slot lock, handed to the source's cursor one by one; those left
// when the walk moves elsewhere or ends are dropped.
class RowPins
{
public:
    RowPins() = default;
    RowPins(const RowPins&) = delete;
    RowPins& operator=(const RowPins&) = delete;
    ~RowPins() { dropRest(); }

    // Moves cursor (on channel ch) onto tile n, from the window when n is
    // its next tile; otherwise the window restarts at n with up to `ahead`
    // tiles (n and those after it in its row that the walk visits next).
    void move(DataChannel::TileReadOnly& cursor, const DataChannel* ch, int n, int ahead)
    {
        if (m_next == m_count || m_first + m_next != n) {
            dropRest();
            const int k = std::max(1, std::min(ahead, kWindow));
            ch->pinForReading(n, k, m_tiles);
            m_first = n;
            m_count = k;
        }
        if (!cursor.channel())
            cursor = DataChannel::TileReadOnly(ch, -1);
        cursor.adoptPinned(n, m_tiles[m_next++]);
    }

private:
    static constexpr int kWindow = 32;
    void dropRest() noexcept
    {
        for (int k = m_next; k < m_count; ++k)
            m_tiles[k]->unlock(ChannelTile::ReadPin);
        m_first = m_count = m_next = 0;
    }
    ChannelTile* m_tiles[kWindow] = {};
    int m_first = 0;
    int m_count = 0;
    int m_next = 0;
};

struct SourceState
{
    const DataChannel* channel = nullptr;
    Point offset;
    int elemSize = 1;
    int type = 0;
    bool aligned = true;
    bool isDestination = false;
};

// A piece whose verdict is not kClassifyCompute, stored as SettlePiece
// settles it: kept, filled with one value, or taken from a source (a tile
// of the same type shared whole, else converted).
void StoreSettledPiece(BaseDataProcessing& op, DataChannel* dst, int dstTile, int verdict, const SourceState* src,
                       const int* srcTiles, ChannelTile* const* srcPinned, const bool* uniform, const void* const* data,
                       int count, bool full, int dstOffset, int w, int h)
{
    const int dstElem = dst->elementSize();
    const int dstType = dst->type();
    bool itself[kMaxSources];
    for (int k = 0; k < count; ++k)
        itself[k] = src[k].isDestination && srcTiles[k] == dstTile && src[k].offset.x == 0 && src[k].offset.y == 0;
    const PieceSettlement settled = SettlePiece(op, verdict, data, uniform, itself, count, dstTile);
    const auto fill = [&](const uint8_t* one) {
        if (full) {
            dst->setTileValue(dstTile, one);
        } else {
            DataChannel::TileReadWrite wr(dst, dstTile, 0);
            FillStrided(wr.data() + dstOffset, one, dstElem, w, h, kTile * dstElem);
        }
    };
    switch (settled.action) {
    case PieceSettlement::kCompute:
    case PieceSettlement::kKeep: return;
    case PieceSettlement::kFill: {
        const int k = settled.source;
        if (k < 0) {
            fill(settled.value);
            return;
        }
        alignas(16) uint8_t raw[16] = {};
        alignas(16) uint8_t one[16] = {};
        std::memcpy(raw, data[k], size_t(src[k].elemSize));
        if (src[k].type != dstType)
            convertMemory(one, raw, dstType, src[k].type, 1);
        else
            std::memcpy(one, raw, sizeof raw);
        fill(one);
        return;
    }
    case PieceSettlement::kTake: {
        const int k = settled.source;
        if (src[k].type == dstType && full) {
            // The source's cursor holds the slot's settled tile pinned:
            // another channel's tile is shared from the pin (no slot lock of
            // the source); the destination's own slots go through the
            // channel.
            if (!src[k].isDestination && srcPinned[k] && srcPinned[k]->state() == ChannelTile::StatePlain)
                dst->sharePinnedTile(dstTile, srcPinned[k]);
            else
                dst->shareTile(dstTile, *src[k].channel, srcTiles[k]);
        } else {
            DataChannel::TileReadWrite wr(dst, dstTile, 0);
            convertMemoryStrided(wr.data() + dstOffset, data[k], dstType, src[k].type, w, h, dstElem, src[k].elemSize,
                                 kTile * dstElem, kTile * src[k].elemSize);
        }
        return;
    }
    }
}
} // namespace

PieceSettlement SettlePiece(BaseDataProcessing& op, int verdict, const void* const* data, const bool* uniform,
                            const bool* itself, int count, int tileNumber)
{
    PieceSettlement s;
    if (verdict == kClassifyKeep) {
        s.action = PieceSettlement::kKeep;
    } else if (verdict == kClassifyOneValue) {
        s.action = PieceSettlement::kFill;
        CallProcess(op, s.value, data, count, PieceSize{1, 1}, tileNumber);
    } else if (verdict >= 1 && verdict <= count) {
        // The piece equals itself: the tile is left as it is (opened for
        // writing, a shared tile would be copied for nothing, and later
        // found uniform again).
        const int k = verdict - 1;
        s.source = k;
        s.action = itself[k] ? PieceSettlement::kKeep : uniform[k] ? PieceSettlement::kFill : PieceSettlement::kTake;
    }
    return s;
}

bool SplitToSourceTiles(const Rect& r, Rect* pieces, int& pieceCount, int capacity, const Rect& clip,
                        const Rect* srcRects, const Point* toSource, int count)
{
    bool fits = true;
    SplitRecursive(r, pieces, pieceCount, capacity, fits, clip, srcRects, toSource, count);
    return fits;
}

bool ProcessChannelsN(BaseDataProcessing& op, const ProcessingTarget& target, const ProcessingSource* sources,
                      int count, ProgressData* progress)
{
    if (ProgressData::IsCanceled(progress))
        return true;
    DataChannel* dst = target.channel;
    if (!dst || count < 1 || count > kMaxSources || !sources) {
        qCCritical(lcDs(), "pixel operation driver called without a channel\n");
        return false;
    }
    if (dst->type() != op.GetArgType(0))
        return ReportTypeMismatch(0, dst->type(), op.GetArgType(0));
    if (target.region.IsEmpty())
        return true;

    // Step 4: how far the region's bounds reach beyond the common extent.
    // Computed in 64 bits: hostile rectangles or offsets near the int range
    // must not overflow.
    const Rect bounds = target.region.BoundingRect();
    int64_t left = std::max<int64_t>(0, -int64_t(bounds.x1)), top = std::max<int64_t>(0, -int64_t(bounds.y1));
    int64_t right = std::max<int64_t>(0, int64_t(bounds.x2) - dst->width());
    int64_t bottom = std::max<int64_t>(0, int64_t(bounds.y2) - dst->height());
    SourceState src[kMaxSources];
    for (int i = 0; i < count; ++i) {
        const DataChannel* ch = sources[i].channel;
        if (!ch) {
            qCCritical(lcDs(), "pixel operation driver called without a channel\n");
            return false;
        }
        if (ch->type() != op.GetArgType(i + 1))
            return ReportTypeMismatch(i + 1, ch->type(), op.GetArgType(i + 1));
        const Point off = sources[i].offset;
        left = std::max(left, int64_t(off.x) - bounds.x1);
        top = std::max(top, int64_t(off.y) - bounds.y1);
        right = std::max(right, int64_t(bounds.x2) - (int64_t(off.x) + ch->width()));
        bottom = std::max(bottom, int64_t(bounds.y2) - (int64_t(off.y) + ch->height()));
        src[i].channel = ch;
        src[i].offset = off;
        src[i].elemSize = ch->elementSize();
        src[i].type = ch->type();
        src[i].isDestination = (ch == dst);
    }
    // Step 5: nothing left once shrunk (this also bounds the amounts by the
    // region's own extent, so they fit in int below).
    if (int64_t(bounds.x1) + left >= int64_t(bounds.x2) - right ||
        int64_t(bounds.y1) + top >= int64_t(bounds.y2) - bottom)
        return true;

    // Step 6: the clipped copy of the region.
    RectList region(target.region);
    const bool clipped = left || top || right || bottom;
    if (clipped)
        region.Adjust(int(left), int(top), -int(right), -int(bottom));
    const Rect b = region.BoundingRect();
    if (b.IsEmpty())
        return true;

    // Step 7: source rectangles and alignment with the destination grid.
    Rect srcRects[kMaxSources];
    Point toSource[kMaxSources];
    bool allAligned = true;
    for (int i = 0; i < count; ++i) {
        const Point off = src[i].offset;
        srcRects[i] = Rect(b.x1 - off.x, b.y1 - off.y, b.x2 - off.x, b.y2 - off.y);
        toSource[i] = Point(-off.x, -off.y);
        src[i].aligned = Mod64(b.x1) == Mod64(srcRects[i].x1) && Mod64(b.y1) == Mod64(srcRects[i].y1);
        allAligned = allAligned && src[i].aligned;
    }

    if (progress) {
        int64_t cells = 0;
        for (const Rect& r : region) {
            if (r.IsEmpty())
                continue;
            cells += int64_t(CeilDiv64(r.x2) - FloorDiv64(r.x1)) * (CeilDiv64(r.y2) - FloorDiv64(r.y1));
        }
        progress->SetTotal(int(std::min<int64_t>(cells, INT32_MAX)));
    }

    const bool noOp = op.IsNoOp();
    const bool wholePiece = op.StoresWholePiece();
    const int dstElem = dst->elementSize();
    const int dstType = dst->type();
    const int dstTilesX = dst->tilesX();

    // The cursors of sources other than the destination stay open from one
    // tile to the next (the traps above).
    // The pins are declared first so that they are dropped after the
    // cursors let go of theirs.
    RowPins pins[kMaxSources];
    DataChannel::TileReadOnly cursors[kMaxSources];
    bool uniform[kMaxSources] = {};
    for (const Rect& r : region) {
        if (r.IsEmpty())
            continue;
        const int rowEnd = CeilDiv64(r.x2);
        for (int ty = FloorDiv64(r.y1); ty < CeilDiv64(r.y2); ++ty) {
            for (int tx = FloorDiv64(r.x1); tx < rowEnd; ++tx) {
                const Rect tileRect(tx * kTile, ty * kTile, tx * kTile + kTile, ty * kTile + kTile);
                const int dstTile = ty * dstTilesX + tx;
                for (int i = 0; i < count; ++i)
                    if (src[i].isDestination)
                        cursors[i].switchTo(-1);

                Rect pieces[kMaxPieces];
                int pieceCount = 0;
                const Rect inB = tileRect.Intersected(b);
                if (allAligned) {
                    pieces[pieceCount++] = inB;
                } else {
                    SplitToSourceTiles(inB, pieces, pieceCount, kMaxPieces, b, srcRects, toSource, count);
                }

                for (int pi = 0; pi < pieceCount; ++pi) {
                    const Rect piece = pieces[pi].Intersected(r);
                    if (piece.IsEmpty())
                        continue;
                    const int w = piece.Width(), h = piece.Height();
                    const int x = piece.x1, y = piece.y1;

                    const void* data[kMaxSources] = {};
                    const void* values[kMaxSources] = {};
                    bool classify = noOp;
                    for (int i = 0; i < count; ++i) {
                        const int sx = x - src[i].offset.x, sy = y - src[i].offset.y;
                        const int n = FloorDiv64(sy) * src[i].channel->tilesX() + FloorDiv64(sx);
                        if (cursors[i].tileNumber() != n || !cursors[i].isOpen()) {
                            if (allAligned && !src[i].isDestination)
                                pins[i].move(cursors[i], src[i].channel, n, rowEnd - tx);
                            else if (!cursors[i].channel())
                                cursors[i] = DataChannel::TileReadOnly(src[i].channel, n);
                            else
                                cursors[i].switchTo(n);
                            const int verdict =
                                cursors[i].tile() ? cursors[i].tile()->checkUniform() : ChannelTile::VerdictPlain;
                            uniform[i] = ChannelTile::IsUniform(verdict);
                        } else if (src[i].isDestination) {
                            uniform[i] = false;
                        }
                        if (!cursors[i].isOpen()) {
                            // Cannot happen inside the common extent; refuse
                            // the piece rather than read through null.
                            data[i] = nullptr;
                            break;
                        }
                        data[i] = cursors[i].element(Mod64(sx), Mod64(sy));
                        values[i] = uniform[i] ? data[i] : nullptr;
                        classify = classify || uniform[i];
                    }
                    bool ready = true;
                    for (int i = 0; i < count; ++i)
                        ready = ready && data[i];
                    if (!ready)
                        continue;

                    const bool full = (w == kTile && h == kTile);
                    const int dstOffset = (Mod64(y) * kTile + Mod64(x)) * dstElem;
                    int verdict = kClassifyCompute;
                    if (classify)
                        verdict = CallClassify(op, values, count);

                    if (verdict == kClassifyKeep || verdict == kClassifyOneValue ||
                        (verdict >= 1 && verdict <= count)) {
                        int srcTiles[kMaxSources];
                        ChannelTile* srcPinned[kMaxSources];
                        for (int i = 0; i < count; ++i) {
                            srcTiles[i] = cursors[i].tileNumber();
                            srcPinned[i] = cursors[i].tile();
                        }
                        StoreSettledPiece(op, dst, dstTile, verdict, src, srcTiles, srcPinned, uniform, data, count,
                                          full, dstOffset, w, h);
                        continue;
                    }

                    // Per-pixel step.
                    const PieceSize size = (w == kTile) ? PieceSize{kTile * h, 1} : PieceSize{w, h};
                    DataChannel::TileReadWrite wr(dst, dstTile,
                                                  full && wholePiece ? DataChannel::TileReadWrite::kOverwrite : 0);
                    CallProcess(op, wr.data() + dstOffset, data, count, size, dstTile);
                }

                if (progress) {
                    progress->Step();
                    if (progress->IsCanceled())
                        return true;
                }
            }
        }
    }

    // Fill the part of the region that the clipping removed.
    if (clipped && target.fillOutside) {
        alignas(16) uint8_t value[16] = {};
        const uint8_t fill = target.fillValue;
        if (!convertMemory(value, &fill, dstType, kChannelU8, 1))
            return true;
        RectList rest(target.region);
        for (const Rect& r : region)
            rest.SubtractRect(r);
        for (const Rect& r : rest)
            fillRect(*dst, r, value);
    }
    return true;
}

namespace {

// The grouped walk of four sources (x3 null) or five: per channel x1, x2
// and x3, shared a1 and a2.
bool ProcessColourChannelsImpl(BaseDataProcessing& op, const RectList& region, DataChannel* const* dst,
                               const ProcessingSource* x1, const ProcessingSource& a1, const ProcessingSource* x2,
                               const ProcessingSource& a2, const ProcessingSource* x3, int channels)
{
    if (channels < 2 || channels > kMaxGroup || !dst || !x1 || !x2 || !a1.channel || !a2.channel)
        return false;
    const int count = x3 ? 5 : 4;
    // Every channel must walk the same pieces in the same tiles, and no
    // channel may read what another one writes: then running them piece by
    // piece side by side stores what channel after channel stores.
    for (int c = 0; c < channels; ++c) {
        if (!dst[c] || !x1[c].channel || !x2[c].channel || (x3 && !x3[c].channel))
            return false;
        if (x3 && (x3[c].channel->type() != op.GetArgType(5) || x3[c].channel->size() != x3[0].channel->size() ||
                   x3[c].offset != x3[0].offset))
            return false;
        if (dst[c]->type() != op.GetArgType(0) || x1[c].channel->type() != op.GetArgType(1) ||
            x2[c].channel->type() != op.GetArgType(3) || a1.channel->type() != op.GetArgType(2) ||
            a2.channel->type() != op.GetArgType(4))
            return false;
        if (dst[c]->size() != dst[0]->size() || x1[c].channel->size() != x1[0].channel->size() ||
            x2[c].channel->size() != x2[0].channel->size() || x1[c].offset != x1[0].offset ||
            x2[c].offset != x2[0].offset)
            return false;
        if (a1.channel == dst[c] || a2.channel == dst[c])
            return false;
        for (int d = 0; d < channels; ++d) {
            if (d != c && (dst[d] == dst[c] || x1[d].channel == dst[c] || x2[d].channel == dst[c] ||
                           (x3 && x3[d].channel == dst[c])))
                return false;
        }
    }
    if (region.IsEmpty())
        return true;

    // The geometry of ProcessChannelsN, from the first channel's sources.
    const ProcessingSource first[kMaxSources] = {x1[0], a1, x2[0], a2, x3 ? x3[0] : ProcessingSource()};
    const Rect bounds = region.BoundingRect();
    int64_t left = std::max<int64_t>(0, -int64_t(bounds.x1)), top = std::max<int64_t>(0, -int64_t(bounds.y1));
    int64_t right = std::max<int64_t>(0, int64_t(bounds.x2) - dst[0]->width());
    int64_t bottom = std::max<int64_t>(0, int64_t(bounds.y2) - dst[0]->height());
    for (int i = 0; i < count; ++i) {
        const ProcessingSource& f = first[i];
        left = std::max(left, int64_t(f.offset.x) - bounds.x1);
        top = std::max(top, int64_t(f.offset.y) - bounds.y1);
        right = std::max(right, int64_t(bounds.x2) - (int64_t(f.offset.x) + f.channel->width()));
        bottom = std::max(bottom, int64_t(bounds.y2) - (int64_t(f.offset.y) + f.channel->height()));
    }
    if (int64_t(bounds.x1) + left >= int64_t(bounds.x2) - right ||
        int64_t(bounds.y1) + top >= int64_t(bounds.y2) - bottom)
        return true;
    RectList clippedRegion(region);
    if (left || top || right || bottom)
        clippedRegion.Adjust(int(left), int(top), -int(right), -int(bottom));
    const Rect b = clippedRegion.BoundingRect();
    if (b.IsEmpty())
        return true;

    // Per channel its four sources; the alphas' entries are the same
    // channels in every row, read through one pair of cursors.
    SourceState src[kMaxGroup][kMaxSources];
    for (int c = 0; c < channels; ++c) {
        const ProcessingSource row[kMaxSources] = {x1[c], a1, x2[c], a2, x3 ? x3[c] : ProcessingSource()};
        for (int i = 0; i < count; ++i) {
            src[c][i].channel = row[i].channel;
            src[c][i].offset = row[i].offset;
            src[c][i].elemSize = row[i].channel->elementSize();
            src[c][i].type = row[i].channel->type();
            src[c][i].isDestination = row[i].channel == dst[c];
        }
    }
    Rect srcRects[kMaxSources];
    Point toSource[kMaxSources];
    bool allAligned = true;
    for (int i = 0; i < count; ++i) {
        const Point off = first[i].offset;
        srcRects[i] = Rect(b.x1 - off.x, b.y1 - off.y, b.x2 - off.x, b.y2 - off.y);
        toSource[i] = Point(-off.x, -off.y);
        allAligned = allAligned && Mod64(b.x1) == Mod64(srcRects[i].x1) && Mod64(b.y1) == Mod64(srcRects[i].y1);
    }

    const bool noOp = op.IsNoOp();
    const bool wholePiece = op.StoresWholePiece();
    const int dstElem = dst[0]->elementSize();
    const int dstTilesX = dst[0]->tilesX();
    // Cursor slots: 1 and 3 shared (the alphas), 0, 2 and 4 per channel.
    auto slot = [](int c, int i) { return (i == 1 || i == 3) ? i : 5 + 3 * c + i / 2; };

    // As in ProcessChannelsN, the cursors of sources other than a
    // destination stay open from one tile to the next.
    RowPins pins[5 + 3 * kMaxGroup];
    DataChannel::TileReadOnly cursors[5 + 3 * kMaxGroup];
    bool uniform[5 + 3 * kMaxGroup] = {};
    for (const Rect& r : clippedRegion) {
        if (r.IsEmpty())
            continue;
        const int rowEnd = CeilDiv64(r.x2);
        for (int ty = FloorDiv64(r.y1); ty < CeilDiv64(r.y2); ++ty) {
            for (int tx = FloorDiv64(r.x1); tx < rowEnd; ++tx) {
                const Rect tileRect(tx * kTile, ty * kTile, tx * kTile + kTile, ty * kTile + kTile);
                const int dstTile = ty * dstTilesX + tx;
                for (int c = 0; c < channels; ++c)
                    for (int i = 0; i < count; ++i)
                        if (src[c][i].isDestination)
                            cursors[slot(c, i)].switchTo(-1);

                Rect pieces[kMaxPieces];
                int pieceCount = 0;
                const Rect inB = tileRect.Intersected(b);
                if (allAligned)
                    pieces[pieceCount++] = inB;
                else
                    SplitToSourceTiles(inB, pieces, pieceCount, kMaxPieces, b, srcRects, toSource, count);

                for (int pi = 0; pi < pieceCount; ++pi) {
                    const Rect piece = pieces[pi].Intersected(r);
                    if (piece.IsEmpty())
                        continue;
                    const int w = piece.Width(), h = piece.Height();
                    const int x = piece.x1, y = piece.y1;

                    const void* data[kMaxGroup][kMaxSources] = {};
                    int verdicts[kMaxGroup] = {};
                    bool uniformOf[kMaxGroup][kMaxSources] = {};
                    int srcTiles[kMaxGroup][kMaxSources] = {};
                    ChannelTile* srcPinned[kMaxGroup][kMaxSources] = {};
                    bool ready = true;
                    bool allCompute = true;
                    bool sharedDone[kMaxSources] = {};
                    for (int c = 0; c < channels && ready; ++c) {
                        const void* values[kMaxSources] = {};
                        bool classify = noOp;
                        for (int i = 0; i < count; ++i) {
                            const SourceState& st = src[c][i];
                            const int k = slot(c, i);
                            const int sx = x - st.offset.x, sy = y - st.offset.y;
                            const int n = FloorDiv64(sy) * st.channel->tilesX() + FloorDiv64(sx);
                            const bool shared = i == 1 || i == 3;
                            if (!shared || !sharedDone[i]) {
                                if (cursors[k].tileNumber() != n || !cursors[k].isOpen()) {
                                    if (allAligned && !st.isDestination)
                                        pins[k].move(cursors[k], st.channel, n, rowEnd - tx);
                                    else if (!cursors[k].channel())
                                        cursors[k] = DataChannel::TileReadOnly(st.channel, n);
                                    else
                                        cursors[k].switchTo(n);
                                    const int verdict = cursors[k].tile() ? cursors[k].tile()->checkUniform()
                                                                          : ChannelTile::VerdictPlain;
                                    uniform[k] = ChannelTile::IsUniform(verdict);
                                } else if (st.isDestination) {
                                    uniform[k] = false;
                                }
                                if (shared)
                                    sharedDone[i] = true;
                            }
                            if (!cursors[k].isOpen()) {
                                ready = false;
                                break;
                            }
                            data[c][i] = cursors[k].element(Mod64(sx), Mod64(sy));
                            uniformOf[c][i] = uniform[k];
                            srcTiles[c][i] = cursors[k].tileNumber();
                            srcPinned[c][i] = cursors[k].tile();
                            values[i] = uniform[k] ? data[c][i] : nullptr;
                            classify = classify || uniform[k];
                        }
                        if (!ready)
                            break;
                        verdicts[c] = classify ? CallClassify(op, values, count) : kClassifyCompute;
                        allCompute = allCompute && verdicts[c] == kClassifyCompute;
                    }
                    if (!ready)
                        continue;

                    const bool full = (w == kTile && h == kTile);
                    const int dstOffset = (Mod64(y) * kTile + Mod64(x)) * dstElem;
                    const PieceSize size = (w == kTile) ? PieceSize{kTile * h, 1} : PieceSize{w, h};
                    const int mode = full && wholePiece ? DataChannel::TileReadWrite::kOverwrite : 0;
                    if (allCompute) {
                        DataChannel::TileReadWrite wr[kMaxGroup];
                        void* out[kMaxGroup] = {};
                        const void* bx[kMaxGroup] = {};
                        const void* lx[kMaxGroup] = {};
                        const void* fx[kMaxGroup] = {};
                        for (int c = 0; c < channels; ++c) {
                            wr[c] = DataChannel::TileReadWrite(dst[c], dstTile, mode);
                            out[c] = wr[c].data() + dstOffset;
                            bx[c] = data[c][0];
                            lx[c] = data[c][2];
                            fx[c] = data[c][4];
                        }
                        if (!op.ProcessTileChannels(out, bx, data[0][1], lx, data[0][3], x3 ? fx : nullptr, channels,
                                                    size, dstTile)) {
                            for (int c = 0; c < channels; ++c)
                                CallProcess(op, out[c], data[c], count, size, dstTile);
                        }
                        continue;
                    }
                    for (int c = 0; c < channels; ++c) {
                        const int verdict = verdicts[c];
                        if (verdict == kClassifyKeep || verdict == kClassifyOneValue ||
                            (verdict >= 1 && verdict <= count)) {
                            StoreSettledPiece(op, dst[c], dstTile, verdict, src[c], srcTiles[c], srcPinned[c],
                                              uniformOf[c], data[c], count, full, dstOffset, w, h);
                            continue;
                        }
                        DataChannel::TileReadWrite wr(dst[c], dstTile, mode);
                        CallProcess(op, wr.data() + dstOffset, data[c], count, size, dstTile);
                    }
                }
            }
        }
    }
    return true;
}

} // namespace

bool ProcessColourChannels5(BaseDataProcessing& op, const RectList& region, DataChannel* const* dst,
                            const ProcessingSource* x1, const ProcessingSource& a1, const ProcessingSource* x2,
                            const ProcessingSource& a2, int channels)
{
    return ProcessColourChannelsImpl(op, region, dst, x1, a1, x2, a2, nullptr, channels);
}

bool ProcessColourChannels6(BaseDataProcessing& op, const RectList& region, DataChannel* const* dst,
                            const ProcessingSource* x1, const ProcessingSource& a1, const ProcessingSource* x2,
                            const ProcessingSource& a2, const ProcessingSource* x3, int channels)
{
    return x3 && ProcessColourChannelsImpl(op, region, dst, x1, a1, x2, a2, x3, channels);
}

bool ProcessChannels3(BaseDataProcessing& op, const ProcessingTarget& target, const ProcessingSource& s1,
                      const ProcessingSource& s2, ProgressData* progress)
{
    const ProcessingSource s[] = {s1, s2};
    return ProcessChannelsN(op, target, s, 2, progress);
}

bool ProcessChannels4(BaseDataProcessing& op, const ProcessingTarget& target, const ProcessingSource& s1,
                      const ProcessingSource& s2, const ProcessingSource& s3, ProgressData* progress)
{
    const ProcessingSource s[] = {s1, s2, s3};
    return ProcessChannelsN(op, target, s, 3, progress);
}

bool ProcessChannels5(BaseDataProcessing& op, const ProcessingTarget& target, const ProcessingSource& s1,
                      const ProcessingSource& s2, const ProcessingSource& s3, const ProcessingSource& s4,
                      ProgressData* progress)
{
    const ProcessingSource s[] = {s1, s2, s3, s4};
    return ProcessChannelsN(op, target, s, 4, progress);
}

bool ProcessChannels6(BaseDataProcessing& op, const ProcessingTarget& target, const ProcessingSource& s1,
                      const ProcessingSource& s2, const ProcessingSource& s3, const ProcessingSource& s4,
                      const ProcessingSource& s5, ProgressData* progress)
{
    const ProcessingSource s[] = {s1, s2, s3, s4, s5};
    return ProcessChannelsN(op, target, s, 5, progress);
}

} // namespace Zorpa::DataStorage
