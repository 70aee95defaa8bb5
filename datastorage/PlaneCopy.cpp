// Pixel plane copies (plain, from pyramids, with colour conversion) and fills.
//
// Copies only touch channels present on both sides and never create one;
// destination channels are always fetched with GetChannelForWrite, so shared
// channels stay untouched in their other holders. Only colour channels pass
// through a colour converter; alpha, masks and other extra channels are
// copied as values (converted between sample types where those differ).
#include "datastorage/ConvertMemory.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/RectList.h"
#include "datastorage/RowPacking.h"
#include "datastorage/UpdateRegion.h"

#include <algorithm>
#include <vector>

namespace Zorpa::DataStorage {

using RectI = Detail::RectT<int>;
using PointI = Detail::PointT<int>;
using namespace TransferParts;

namespace {

inline PointI ToPoint(const QPoint& p) { return PointI(p.x(), p.y()); }
inline RectI Moved(const RectI& r, int dx, int dy) { return r.Translated(dx, dy); }

// Source and landing rectangles of a copy of S to P: the source clipped to
// its bounds, the landing clipped to the destination, the source shrunk to
// match. Both empty when nothing lands.
bool ClipCopy(const RectI& S, const QPoint& P, const RectI& srcBounds, const RectI& dstBounds, RectI& src, RectI& dst)
{
    // The shift is taken from the unclipped corners. Taken after clipping, a source cut on its
    // left would land too far left.
    const int dx = P.x() - S.x1, dy = P.y() - S.y1;
    src = S.Intersected(srcBounds);
    if (src.IsEmpty())
        return false;
    // For S from -10 to 50 going to x = 100, a source 200 wide and a destination 120 wide, dx is
    // 110: the source is cut to 0 to 50, which lands on 110 to 160 and is cut to 110 to 120.
    dst = Moved(src, dx, dy).Intersected(dstBounds);
    if (dst.IsEmpty())
        return false;
    // Moving the clipped landing back makes both rectangles the same size; in the example above
    // the source shrinks to 0 to 10.
    src = Moved(dst, -dx, -dy);
    return true;
}

// The list of an update region that holds id (colour list, extra list or none).
const RectList* ListOf(const UpdateRegion& region, int id)
{
    // Ids 1 to 12 share the colour list, so a caller that needs to know whether one particular
    // colour channel is included must look at the region's mask as well.
    if (id >= 1 && id <= 12)
        return &region.ColorRects();
    if (id >= 13 && id <= 17)
        return &region.ExtraRects(id - 13);
    return nullptr;
}

// One element of `type` taken from the pixel at entry i (null pixel: zero),
// converted to the channel's type. False when the types cannot be converted.
bool EntryValue(const void* pixel, const PixelFormat& format, int i, int channelType, uint8_t* out)
{
    // out must have room for one element of the channel's type, whatever the type of the format's
    // entry.
    const int esz = ChannelElementSize(channelType);
    if (!pixel) {
        std::fill(out, out + esz, uint8_t(0));
        return true;
    }
    const uint8_t* v = static_cast<const uint8_t*>(pixel) + format.Offset(i);
    // Equal types are copied byte for byte, so this case does not depend on a conversion between
    // the types existing.
    if (format.Type(i) == channelType) {
        std::copy(v, v + esz, out);
        return true;
    }
    return convertMemory(out, v, channelType, format.Type(i), 1);
}

// Converting copy of S (already clipped) of the source onto the destination
// at S + delta. getSrc(id, part) returns the source channel for a part.
template <typename GetSrc>
void ConvertCopy(PixelPlane& dst, GetSrc getSrc, const CMM::cProcessing& converter, const RectI& S, int dx, int dy)
{
    const PixelFormat in = PixelFormatFromCMMFormat(converter.SourceFormat());
    const PixelFormat out = PixelFormatFromCMMFormat(converter.DestinationFormat());
    // A converter format that yields no entries on either side leaves the destination untouched.
    if (in.Count() == 0 || out.Count() == 0)
        return;
    const int nIn = in.Count(), nOut = out.Count();
    // Per-thread scratch rows of a whole tile's pixels on each side.
    uint8_t* sin = threadScratchBuffer1(uint64_t(4096) * uint64_t(in.PixelSize()));
    // 4096 is the 64 by 64 pixels of a tile, the largest run converted at once below. The two
    // buffers must be distinct, as Process reads one while it writes the other.
    uint8_t* sout = threadScratchBuffer2(uint64_t(4096) * uint64_t(out.PixelSize()));

    DataChannel* outCh[PixelFormat::kMaxChannels] = {};
    // Fetched for writing once, ahead of the tile loop. An entry without an id, or whose channel
    // the destination lacks, stays null and its converted values are dropped.
    for (int i = 0; i < nOut; ++i)
        outCh[i] = out.Id(i) ? dst.GetChannelForWrite(out.Id(i)) : nullptr;
    DataChannel::TileReadOnly rd[PixelFormat::kMaxChannels];
    DataChannel::TileReadWrite wr[PixelFormat::kMaxChannels];

    // The loops run over source tiles, with the end rounded up: S from 100 to 200 covers tiles 1
    // to 3, since (200 + 63) >> 6 is 4 and exclusive.
    for (int ty = S.y1 >> 6; ty < (S.y2 + 63) >> 6; ++ty) {
        for (int tx = S.x1 >> 6; tx < (S.x2 + 63) >> 6; ++tx) {
            const RectI part = RectI(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64).Intersected(S);
            if (part.IsEmpty())
                continue;
            bool allUniform = true;
            for (int i = 0; i < nIn; ++i) {
                // Asked for again on each tile, because a pyramid level is handed the part about
                // to be read and so need not prepare more than that.
                const DataChannel* ch = in.Id(i) ? getSrc(in.Id(i), part) : nullptr;
                if (!ch) {
                    // An empty cursor marks a missing input. It does not count against allUniform,
                    // so the remaining channels alone decide which path is taken.
                    rd[i] = DataChannel::TileReadOnly();
                    continue;
                }
                // The cursor is kept from tile to tile and reopened only when getSrc returns
                // another channel object than before.
                if (rd[i].channel() != ch)
                    rd[i] = DataChannel::TileReadOnly(ch, -1);
                const int t = ch->tileIndex(tx, ty);
                allUniform = allUniform && ch->isTileUniform(t);
                // The cursor moves even when the tile is uniform, since the one-pixel path below
                // still reads its value through it.
                rd[i].switchTo(t);
            }
            const RectI D = part.Translated(dx, dy);
            // A shift that is not a multiple of 64 spreads one source tile over several
            // destination tiles: with dx = 10, source columns 0 to 64 land on 10 to 74, in tiles 0
            // and 1. Hence the second pair of loops, over destination tiles.
            for (int uy = D.y1 >> 6; uy < (D.y2 + 63) >> 6; ++uy) {
                for (int ux = D.x1 >> 6; ux < (D.x2 + 63) >> 6; ++ux) {
                    const RectI sub = RectI(ux * 64, uy * 64, ux * 64 + 64, uy * 64 + 64).Intersected(D);
                    if (sub.IsEmpty())
                        continue;
                    // When each input present has one value throughout the tile, a single pixel is
                    // converted and filled over the area, in place of up to 4096 conversions.
                    if (allUniform) {
                        packPixelRow(sin, rd, in, 0, 1);
                        converter.Process(sin, sout, 1);
                        for (int i = 0; i < nOut; ++i) {
                            if (!outCh[i])
                                continue;
                            // The write cursor may still hold a tile from an earlier step. It lets
                            // go first, because fillRect works on the channel directly and not
                            // through the cursor.
                            wr[i].release();
                            fillRect(*outCh[i], sub, sout + out.Offset(i));
                        }
                        continue;
                    }
                    for (int i = 0; i < nOut; ++i) {
                        if (!outCh[i])
                            continue;
                        if (wr[i].channel() != outCh[i])
                            wr[i] = DataChannel::TileReadWrite(outCh[i], -1, 0);
                        wr[i].switchTo(outCh[i]->tileIndex(ux, uy));
                    }
                    // Source position of the sub-rectangle's corner, found by undoing the shift.
                    // Its low six bits give the place inside the source tile.
                    const int sx = sub.x1 - dx, sy = sub.y1 - dy;
                    const int w = sub.Width();
                    // A sub-rectangle 64 wide fills the destination tile's width; if the source
                    // starts on a tile edge too, the rows follow each other without gaps on both
                    // sides and go through as one run. Rows 8 to 64 with no shift start at element
                    // 512 and make 3584 pixels.
                    if (w == 64 && (sx & 63) == 0) {
                        const int count = 64 * sub.Height();
                        packPixelRow(sin, rd, in, (sy & 63) * 64, count);
                        converter.Process(sin, sout, count);
                        unpackPixelRow(wr, sout, out, (sub.y1 & 63) * 64, count);
                    } else {
                        for (int r = 0; r < sub.Height(); ++r) {
                            // Otherwise the rows are not contiguous in at least one of the tiles
                            // and are converted singly. The index is row times 64 plus column:
                            // source pixel (70, 3) is element 3 * 64 + 6 = 198 of its tile.
                            packPixelRow(sin, rd, in, ((sy + r) & 63) * 64 + (sx & 63), w);
                            converter.Process(sin, sout, w);
                            unpackPixelRow(wr, sout, out, ((sub.y1 + r) & 63) * 64 + (sub.x1 & 63), w);
                        }
                    }
                }
            }
        }
    }
    // The last tile of each output is still held here. Entries without a channel have cursors that
    // were never opened, and release is called on those as well.
    for (int i = 0; i < nOut; ++i)
        wr[i].release();
}

} // namespace

// ---------------------------------------------------------------- sharing

bool PixelPlane::TryShareAll(const PixelPlane& src, uint32_t mask, const RectI& srcRect, const QPoint& dstPos)
{
    if (&src == this)
        return false;
    // Sharing replaces the whole plane, so it is possible only if the copy covers the full source,
    // lands at the origin and both sizes agree.
    if (srcRect != src.Bounds() || dstPos != QPoint(0, 0) || size_ != src.size_)
        return false;
    const int t = src.GetChannelType(0);
    if (t == 0 || t != GetChannelType(0) || profile_.get() != src.profile_.get() ||
        bool(palette_) != bool(src.palette_))
        return false;
    // The mask must name exactly the channels that each side has. Otherwise the swap would
    // overwrite a channel nobody asked for, or bring in one this plane did not have.
    if (mask != src.GetChannelMask(kAllChannelsMask) || mask != GetChannelMask(kAllChannelsMask))
        return false;
    // The copy takes the source's channels and the swap puts them here; this plane's former
    // contents go away with the temporary. Later writes go through GetChannelForWrite, which keeps
    // the source unchanged.
    PixelPlane copy(src);
    Swap(copy);
    return true;
}

bool PixelPlane::TryShareAll(const DataPyramidLevel& level, uint32_t mask, const RectI& srcRect, const QPoint& dstPos)
{
    if (srcRect != level.Bounds() || dstPos != QPoint(0, 0) || size_ != level.Size())
        return false;
    const int t = level.GetChannelType(0);
    if (t == 0 || t != GetChannelType(0) || profile_.get() != level.Profile().get() ||
        bool(palette_) != bool(level.Palette()))
        return false;
    // The plane is measured with kAllChannelsMask: should it hold a channel that the level's mask
    // leaves out, sharing is refused and that channel is kept.
    if (mask != level.GetChannelMask(kPlaneChannelsMask) || mask != GetChannelMask(kAllChannelsMask))
        return false;
    PixelPlane copy(level);
    Swap(copy);
    return true;
}

// ---------------------------------------------------------------- plain copies

void PixelPlane::CopyRect(const PixelPlane& src, uint32_t mask, const RectI& srcRect, const QPoint& dstPos)
{
    // Tried before clipping, as it needs the rectangle and position exactly as the caller gave
    // them.
    if (TryShareAll(src, mask, srcRect, dstPos))
        return;
    RectI s, d;
    if (!ClipCopy(srcRect, dstPos, src.Bounds(), Bounds(), s, d))
        return;
    for (int id = 0; id < kSlots; ++id) {
        if (!(mask & (1u << id)))
            continue;
        const DataChannel* from = src.GetChannel(id);
        // Both sides are checked before the destination is fetched for writing, so a channel with
        // nothing to copy is not made private.
        if (!from || !HasChannel(id))
            continue;
        if (DataChannel* to = GetChannelForWrite(id))
            copyRect(*to, *from, s, PointI(d.x1, d.y1));
    }
}

void PixelPlane::CopyRegion(const PixelPlane& src, uint32_t mask, const RectList& region, const QPoint& offset)
{
    if (region.IsEmpty())
        return;
    // region is in source pixels and each rectangle lands at its own position plus offset. Sharing
    // is tried for a single rectangle; several that together cover the plane are copied one by
    // one.
    if (region.Count() == 1 && offset == QPoint(0, 0) &&
        TryShareAll(src, mask, region[0], QPoint(region[0].x1, region[0].y1)))
        return;
    RectI b = region.BoundingRect();
    // Leaves before any channel is fetched for writing, which could otherwise duplicate shared
    // channels for a copy that reads nothing.
    if (b.Intersected(src.Bounds()).IsEmpty())
        return;
    for (int id = 0; id < kSlots; ++id) {
        if (!(mask & (1u << id)))
            continue;
        const DataChannel* from = src.GetChannel(id);
        if (!from || !HasChannel(id))
            continue;
        DataChannel* to = GetChannelForWrite(id);
        for (const RectI& r : region)
            copyRect(*to, *from, r, PointI(r.x1 + offset.x(), r.y1 + offset.y()));
    }
}

void PixelPlane::CopyRegionAt(const RectList& region, const PixelPlane& src, uint32_t mask, const QPoint& offset)
{
    if (region.IsEmpty())
        return;
    // Here region is in destination pixels and the source is read at the position minus offset:
    // with an offset of 10, columns 30 to 50 are taken from 20 to 40. With a zero offset both
    // readings agree, so sharing can be tried as it is.
    if (region.Count() == 1 && offset == QPoint(0, 0) &&
        TryShareAll(src, mask, region[0], QPoint(region[0].x1, region[0].y1)))
        return;
    // The early exit tests this plane's bounds, because the rectangles are destination areas.
    if (region.BoundingRect().Intersected(Bounds()).IsEmpty())
        return;
    for (int id = 0; id < kSlots; ++id) {
        if (!(mask & (1u << id)))
            continue;
        const DataChannel* from = src.GetChannel(id);
        if (!from || !HasChannel(id))
            continue;
        DataChannel* to = GetChannelForWrite(id);
        for (const RectI& r : region)
            copyRect(*to, *from, r.Translated(-offset.x(), -offset.y()), PointI(r.x1, r.y1));
    }
}

void PixelPlane::CopyUpdateRegion(const UpdateRegion& region, const PixelPlane& src, const QPoint& offset)
{
    const uint32_t mask = region.Mask();
    for (int id = 1; id < kSlots; ++id) {
        // The mask bit is tested along with the list, since the colour channels share one: a
        // region that records channel 1 must not also copy channel 2. Rectangles are destination
        // areas, read from the source at minus offset.
        const RectList* list = (mask & (1u << id)) ? ListOf(region, id) : nullptr;
        if (!list || list->IsEmpty())
            continue;
        const DataChannel* from = src.GetChannel(id);
        if (!from || !HasChannel(id))
            continue;
        DataChannel* to = GetChannelForWrite(id);
        for (const RectI& r : *list)
            copyRect(*to, *from, r.Translated(-offset.x(), -offset.y()), PointI(r.x1, r.y1));
    }
}

void PixelPlane::CopyUpdateRegionFrom(const PixelPlane& src, const UpdateRegion& region, const QPoint& offset)
{
    const uint32_t mask = region.Mask();
    for (int id = 1; id < kSlots; ++id) {
        // Same selection as in CopyUpdateRegion, but the rectangles are source areas and land at
        // plus offset.
        const RectList* list = (mask & (1u << id)) ? ListOf(region, id) : nullptr;
        if (!list || list->IsEmpty())
            continue;
        const DataChannel* from = src.GetChannel(id);
        if (!from || !HasChannel(id))
            continue;
        DataChannel* to = GetChannelForWrite(id);
        for (const RectI& r : *list)
            copyRect(*to, *from, r, PointI(r.x1 + offset.x(), r.y1 + offset.y()));
    }
}

void PixelPlane::CopyChannelRegionFrom(const RectList& region, const DataChannel& src, int id, const QPoint& offset)
{
    if (region.IsEmpty() || !HasChannel(id))
        return;
    DataChannel* to = GetChannelForWrite(id);
    // src is compared with the channel that will really be written, after the fetch. Copying a
    // channel onto itself with a shift could read pixels already overwritten.
    if (!to || to == &src)
        return;
    for (const RectI& r : region)
        copyRect(*to, src, r.Translated(-offset.x(), -offset.y()), PointI(r.x1, r.y1));
}

void copyChannelRegion(DataChannel& dst, const RectList& region, const PixelPlane& src, int id, const QPoint& offset)
{
    // dst is written directly, without GetChannelForWrite, so it must already be the caller's own
    // to change.
    const DataChannel* from = src.GetChannel(id);
    if (!from || from == &dst)
        return;
    for (const RectI& r : region)
        copyRect(dst, *from, r.Translated(-offset.x(), -offset.y()), PointI(r.x1, r.y1));
}

// Plain copy of a level's channels (bringing the source part up to date).
static void CopyFromLevelPlain(PixelPlane& dst, const DataPyramidLevel& level, uint32_t mask, const RectI& srcRect,
                               const QPoint& dstPos)
{
    RectI s, d;
    // Clipping comes first so that the level is asked only for the pixels that will land.
    if (!ClipCopy(srcRect, dstPos, level.Bounds(), dst.Bounds(), s, d))
        return;
    for (int id = 1; id < DataPyramidLevel::kSlots; ++id) {
        // Presence is checked before level.GetChannel, so no work goes into updating a channel the
        // destination cannot take.
        if (!(mask & (1u << id)) || !level.HasChannel(id) || !dst.HasChannel(id))
            continue;
        const DataChannel* from = level.GetChannel(s, id);
        DataChannel* to = dst.GetChannelForWrite(id);
        if (from && to)
            copyRect(*to, *from, s, PointI(d.x1, d.y1));
    }
}

void PixelPlane::CopyChannelsFromPyramid(const DataPyramid& pyramid, uint32_t mask, const RectI& srcRect,
                                         const QPoint& dstPos)
{
    if (pyramid.NumLevels() == 0)
        return;
    // Takes level 0 and copies values without any colour conversion. It does not try to share
    // channels, and an empty pyramid leaves this plane as it was.
    CopyFromLevelPlain(*this, pyramid.GetLevel(0), mask, srcRect, dstPos);
}

// ---------------------------------------------------------------- converted copies

void PixelPlane::ConvertRect(const PixelPlane& src, const CMM::cProcessing& converter, const RectI& srcRect,
                             const QPoint& dstPos)
{
    RectI s, d;
    if (!ClipCopy(srcRect, dstPos, src.Bounds(), Bounds(), s, d))
        return;
    // Writes just the channels named by the converter's destination format; alpha and extra
    // channels outside it are left to the caller.
    ConvertCopy(
        *this, [&src](int id, const RectI&) -> const DataChannel* { return src.GetChannel(id); }, converter, s,
        d.x1 - s.x1, d.y1 - s.y1);
}

void PixelPlane::ConvertRegion(const PixelPlane& src, const CMM::cProcessing& converter, const RectList& region,
                               const QPoint& offset)
{
    for (const RectI& r : region)
        ConvertRect(src, converter, r, QPoint(r.x1 + offset.x(), r.y1 + offset.y()));
}

void PixelPlane::ConvertRectFromLevel(const DataPyramidLevel& level, const CMM::cProcessing& converter,
                                      const RectI& srcRect, const QPoint& dstPos)
{
    RectI s, d;
    if (!ClipCopy(srcRect, dstPos, level.Bounds(), Bounds(), s, d))
        return;
    // Passing part on lets the level prepare one tile's area at a time while the conversion
    // advances.
    ConvertCopy(
        *this, [&level](int id, const RectI& part) -> const DataChannel* { return level.GetChannel(part, id); },
        converter, s, d.x1 - s.x1, d.y1 - s.y1);
}

void PixelPlane::CopyRectConverted(const PixelPlane& src, const RectI& srcRect, const QPoint& dstPos)
{
    const CMM::cProcessing::ptr_t conv = makePlaneProcessing(src, *this);
    if (conv) {
        // Colours go through the converter, and the mask of the plain copy leaves them out;
        // otherwise raw source colours would replace the converted ones.
        ConvertRect(src, *conv, srcRect, dstPos);
        CopyRect(src, src.GetChannelMask(kAllChannelsMask & ~kColorChannelsMask), srcRect, dstPos);
    } else {
        // Without a converter the colours are copied as values, and with the full mask CopyRect
        // may share the channels instead of copying.
        CopyRect(src, src.GetChannelMask(kAllChannelsMask), srcRect, dstPos);
    }
}

void PixelPlane::CopyRegionConverted(const PixelPlane& src, const RectList& region, const QPoint& offset)
{
    const CMM::cProcessing::ptr_t conv = makePlaneProcessing(src, *this);
    if (conv) {
        // region is in source pixels for both calls, so the converted colours and the plain
        // channels land on the same pixels.
        ConvertRegion(src, *conv, region, offset);
        CopyRegion(src, src.GetChannelMask(kAllChannelsMask & ~kColorChannelsMask), region, offset);
    } else {
        CopyRegion(src, src.GetChannelMask(kAllChannelsMask), region, offset);
    }
}

void PixelPlane::CopyFromLevel(const DataPyramidLevel& level, const RectI& srcRect, const QPoint& dstPos)
{
    const CMM::cProcessing::ptr_t conv = makePlaneProcessing(level, *this);
    if (conv) {
        ConvertRectFromLevel(level, *conv, srcRect, dstPos);
        CopyFromLevelPlain(*this, level, level.GetChannelMask(kPlaneChannelsMask & ~kColorChannelsMask), srcRect,
                           dstPos);
        return;
    }
    const uint32_t mask = level.GetChannelMask(kPlaneChannelsMask);
    // Sharing is tried here because CopyFromLevelPlain does not do it, and only on the path
    // without a converter, as shared channels carry the source's values unchanged.
    if (TryShareAll(level, mask, srcRect, dstPos))
        return;
    CopyFromLevelPlain(*this, level, mask, srcRect, dstPos);
}

void PixelPlane::CopyFromPyramid(const DataPyramid& pyramid, const RectI& srcRect, const QPoint& dstPos)
{
    if (pyramid.NumLevels() > 0)
        CopyFromLevel(pyramid.GetLevel(0), srcRect, dstPos);
}

// ---------------------------------------------------------------- fills

void PixelPlane::FillRect(const RectI& rect, const void* pixel, const PixelFormat& format)
{
    if (rect.IsEmpty())
        return;
    for (int i = 0; i < format.Count(); ++i) {
        const int id = format.Id(i);
        // Entries without an id, and ids this plane does not hold, are skipped; a fill does not
        // create channels.
        if (id == 0 || !HasChannel(id))
            continue;
        DataChannel* ch = GetChannelForWrite(id);
        alignas(8) uint8_t v[256];
        // A null pixel clears to zero each channel that format names. A channel whose type the
        // entry cannot be converted to keeps its pixels.
        if (ch && EntryValue(pixel, format, i, ch->type(), v))
            fillRect(*ch, rect, v);
    }
}

void PixelPlane::FillRegion(const RectList& region, const void* pixel, const PixelFormat& format)
{
    if (region.IsEmpty())
        return;
    for (int i = 0; i < format.Count(); ++i) {
        const int id = format.Id(i);
        if (id == 0 || !HasChannel(id))
            continue;
        DataChannel* ch = GetChannelForWrite(id);
        alignas(8) uint8_t v[256];
        // The value is converted once per channel and reused for each rectangle.
        if (!ch || !EntryValue(pixel, format, i, ch->type(), v))
            continue;
        for (const RectI& r : region) {
            // Rectangles may reach past the plane; the part outside is cut off, and one that lies
            // wholly outside is skipped.
            const RectI c = r.Intersected(Bounds());
            if (!c.IsEmpty())
                fillRect(*ch, c, v);
        }
    }
}

void PixelPlane::FillUpdateRegion(const UpdateRegion& region, const void* pixel, const PixelFormat& format)
{
    if (region.Mask() == 0)
        return;
    for (int i = 0; i < format.Count(); ++i) {
        const int id = format.Id(i);
        const RectList* list = id ? ListOf(region, id) : nullptr;
        if (!list || list->IsEmpty() || !HasChannel(id))
            continue;
        DataChannel* ch = GetChannelForWrite(id);
        alignas(8) uint8_t v[256];
        if (!ch || !EntryValue(pixel, format, i, ch->type(), v))
            continue;
        // The rectangles come from the list that belongs to this entry's channel, so colours and
        // extra channels can be filled over different areas. Each is cut to the plane.
        for (const RectI& r : *list) {
            const RectI c = r.Intersected(Bounds());
            if (!c.IsEmpty())
                fillRect(*ch, c, v);
        }
    }
}

} // namespace Zorpa::DataStorage
