// Buffer transfers of pixel planes (plain and through a colour converter) and
// the tile-part helpers shared with the pyramid transfers.
#include "datastorage/PlaneTransfer.h"

#include "core/JobsPool.h"
#include "datastorage/ConvertMemory.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/RowPacking.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zorpa::DataStorage {

using RectI = Detail::RectT<int>;

namespace TransferParts {

void ReadTilePart(const DataChannel& ch, DataChannel::TileReadOnly& cursor, int tile, const RectI& T, uint8_t* dst,
                  int pixelSize, int stride, int entryType)
{
    // T is in image coordinates and must lie within the given tile; dst is the address of this
    // entry in T's first pixel. A type without an element size writes nothing.
    const int esz = ChannelElementSize(entryType);
    if (esz <= 0 || T.IsEmpty())
        return;
    // Opening the cursor settles the slot; the pinned tile's state then
    // tells a uniform tile (its data holds the value everywhere).
    cursor.switchTo(tile);
    // If the tile could not be opened, the destination bytes stay as they were.
    if (!cursor.isOpen())
        return;
    const int cesz = ch.elementSize();
    if (cursor.tile()->state() == ChannelTile::StateUniform) {
        // A uniform tile is never expanded: its one value is converted once
        // and written as a strided fill.
        alignas(8) uint8_t cv[256];
        const uint8_t* value = cursor.data();
        // value points straight into the tile when the types match, and at the converted copy
        // otherwise. A failed conversion writes nothing.
        if (ch.type() != entryType) {
            if (!convertMemory(cv, value, entryType, ch.type(), 1))
                return;
            value = cv;
        }
        FillStridedTyped(dst, value, esz, T.Width(), T.Height(), pixelSize, stride);
        return;
    }
    // Reads step one element per pixel and 64 elements per row, since a tile row is 64 wide
    // however narrow T is. Writes step a whole pixel and the caller's stride, leaving the bytes of
    // other entries alone.
    convertMemoryStrided(dst, cursor.element(T.x1 & 63, T.y1 & 63), entryType, ch.type(), T.Width(), T.Height(),
                         pixelSize, cesz, stride, 64 * cesz);
}

void FillOpaquePart(uint8_t* dst, int width, int height, int pixelSize, int stride, int entryType)
{
    const int esz = ChannelElementSize(entryType);
    if (esz <= 0 || entryType > 0)
        return; // a user element has no "opaque"
    const uint8_t full = 255;
    // Full opacity is stated once, as the 8-bit maximum, and converted to the entry's type. Eight
    // bytes are enough for the largest numeric element, a double.
    alignas(8) uint8_t v[8];
    if (!convertMemory(v, &full, entryType, -1, 1))
        return;
    FillStridedTyped(dst, v, esz, width, height, pixelSize, stride);
}

void WriteTilePart(DataChannel& ch, DataChannel::TileReadWrite& cursor, int tile, const RectI& T, const uint8_t* src,
                   int pixelSize, int stride, int entryType)
{
    if (T.IsEmpty())
        return;
    // Unlike reading there is no shortcut for uniform tiles, because the caller's pixels may
    // differ from one another.
    cursor.switchTo(tile);
    if (!cursor.isOpen())
        return;
    const int cesz = ch.elementSize();
    // The mirror image of ReadTilePart: the tile side steps by element and 64 elements per row,
    // the buffer side by pixelSize and stride.
    convertMemoryStrided(cursor.element(T.x1 & 63, T.y1 & 63), src, ch.type(), entryType, T.Width(), T.Height(), cesz,
                         pixelSize, 64 * cesz, stride);
}

} // namespace TransferParts

using namespace TransferParts;

namespace {

inline RectI TileRect(int tx, int ty) { return RectI(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64); }

// Byte address of pixel (x, y) of the caller's rectangle R.
inline size_t BufferOffset(const RectI& R, int x, int y, int64_t stride, int pixelSize)
{
    // Computed in 64 bits, as an int would overflow on large images: row 40000 with a stride of
    // 160000 is already 6.4 billion bytes. Offsets count from R, not from its clipped part, so
    // with R.x1 = -10 image column 0 sits ten pixels into the buffer row.
    return size_t(int64_t(y - R.y1) * stride + int64_t(x - R.x1) * pixelSize);
}

// Whether a call moves whole pixels through convertToPixels /
// convertFromPixels: every entry is a channel of the plane's size (or, when
// reading, a missing alpha, which reads as opaque), the channels share one
// numeric type and the entries another, and the entries follow one another
// without gaps. The channels' type comes back in channelType.
bool WholePixels(const DataChannel* const* chans, const PixelFormat& format, const PixelPlane& plane, bool opaqueAlpha,
                 int& channelType)
{
    const int n = format.Count();
    if (n < 1 || n > PixelFormat::kMaxChannels)
        return false;
    const int type = format.Type(0);
    const int esz = ChannelElementSize(type);
    // Entries must be one of the four numeric types and fill the pixel exactly. Three 8-bit
    // entries in a 4-byte pixel fail here, since the spare byte would break the even spacing.
    if (type > -1 || type < -4 || format.PixelSize() != n * esz)
        return false;
    channelType = 0;
    bool present = false;
    for (int i = 0; i < n; ++i) {
        if (format.Type(i) != type || format.Offset(i) != i * esz || format.Id(i) == 0)
            return false;
        if (!chans[i]) {
            // When writing, each entry needs a real channel. When reading, alpha alone may be
            // missing, because an opaque value can stand in for it.
            if (!opaqueAlpha || format.Id(i) != kChannelAlpha)
                return false;
            continue;
        }
        // Equal sizes mean that one tile index and one clipped rectangle fit all the channels. The
        // first channel found sets the type and later ones must match it.
        if (chans[i]->size() != plane.Size() || (present && chans[i]->type() != channelType))
            return false;
        channelType = chans[i]->type();
        present = true;
    }
    // At least one channel has to be present, or there would be no channel type to convert from.
    return present && channelType <= -1 && channelType >= -4;
}

// The opaque alpha of a channel type (its maximum), as that type's bytes.
void OpaqueValue(int type, uint8_t* out)
{
    const uint8_t u8 = 255;
    const uint16_t u16 = 65535;
    const float f = 1.0f;
    const double d = 1.0;
    // out needs room for 8 bytes. The last branch takes whatever is left, which is right because
    // WholePixels admits just the types -1 to -4.
    if (type == -1)
        std::memcpy(out, &u8, 1);
    else if (type == -2)
        std::memcpy(out, &u16, 2);
    else if (type == -3)
        std::memcpy(out, &f, 4);
    else
        std::memcpy(out, &d, 8);
}

} // namespace

void getPlaneData(const PixelPlane& plane, const RectI& R, void* buffer, unsigned stride, const PixelFormat& format)
{
    // Buffer pixels that correspond to places outside the plane are not written; the caller sees
    // there what was in the buffer before.
    const RectI C = R.Intersected(plane.Bounds());
    const int ps = format.PixelSize();
    if (C.IsEmpty() || !buffer || ps <= 0)
        return;
    // A stride of 0 means tightly packed rows. They are as wide as R, not as the clipped C, since
    // the buffer is laid out for the full request.
    const int64_t st = stride ? int64_t(stride) : int64_t(ps) * R.Width();
    const int n = format.Count();
    const DataChannel* chans[PixelFormat::kMaxChannels] = {};
    for (int i = 0; i < n; ++i)
        chans[i] = format.Id(i) != 0 ? plane.GetChannel(format.Id(i)) : nullptr;
    auto* base = static_cast<uint8_t*>(buffer);
    const int tx1 = C.x1 >> 6, tx2 = (C.x2 + 63) >> 6;
    // Whole pixels: each tile row of every channel in one pass (uniform
    // tiles and a missing alpha as repeated values). Decided once per call.
    int chType = 0;
    const bool pixels = WholePixels(chans, format, plane, true, chType);
    alignas(8) uint8_t opaque[8] = {};
    if (pixels)
        OpaqueValue(chType, opaque);
    // The work is split by rows of tiles. Different jobs write different rows of the buffer and
    // need no lock for it.
    JobsPool::ParallelFor(
        uint32_t(C.y1 >> 6), uint32_t((C.y2 + 63) >> 6),
        [&](uint32_t a, uint32_t b) {
            // Each job has its own cursors, because a cursor stands on one tile at a time and the
            // jobs are on different tiles.
            DataChannel::TileReadOnly cursors[PixelFormat::kMaxChannels];
            for (int i = 0; i < n; ++i)
                if (chans[i])
                    cursors[i] = DataChannel::TileReadOnly(chans[i], -1);
            for (int ty = int(a); ty < int(b); ++ty) {
                for (int tx = tx1; tx < tx2; ++tx) {
                    const RectI T = TileRect(tx, ty).Intersected(C);
                    if (T.IsEmpty())
                        continue;
                    uint8_t* at = base + BufferOffset(R, T.x1, T.y1, st, ps);
                    if (pixels) {
                        const uint8_t* s[PixelFormat::kMaxChannels];
                        int steps[PixelFormat::kMaxChannels];
                        bool open = true;
                        for (int i = 0; i < n; ++i) {
                            // The defaults describe a missing alpha: a step of 0 makes the
                            // conversion read the same opaque value for each pixel.
                            steps[i] = 0;
                            s[i] = opaque;
                            if (!chans[i])
                                continue;
                            cursors[i].switchTo(chans[i]->tileIndex(tx, ty));
                            open = open && cursors[i].isOpen();
                            if (!open)
                                break;
                            // A uniform tile keeps its step of 0 and so repeats its single value
                            // without being expanded.
                            if (cursors[i].tile()->state() == ChannelTile::StateUniform) {
                                s[i] = cursors[i].data();
                            } else {
                                s[i] = cursors[i].element(T.x1 & 63, T.y1 & 63);
                                steps[i] = chans[i]->elementSize();
                            }
                        }
                        // If a tile of some channel did not open, this tile falls through to the
                        // entry-by-entry path below, which can still deliver the others.
                        if (open) {
                            int rowSteps[PixelFormat::kMaxChannels];
                            // A tile row is 64 elements: a 2-byte channel steps 2 per pixel and
                            // 128 per row, while a step of 0 stays 0.
                            for (int i = 0; i < n; ++i)
                                rowSteps[i] = steps[i] * 64;
                            convertToPixels(at, format.Type(0), ps, int(st), reinterpret_cast<const void* const*>(s),
                                            steps, rowSteps, chType, n, T.Width(), T.Height());
                            continue;
                        }
                    }
                    for (int i = 0; i < n; ++i) {
                        const int id = format.Id(i);
                        if (id == 0)
                            continue;
                        if (chans[i]) {
                            // Clipped to the channel too: a channel smaller
                            // than its plane never hands out foreign tiles.
                            const RectI P = T.Intersected(chans[i]->bounds());
                            if (!P.IsEmpty())
                                ReadTilePart(*chans[i], cursors[i], chans[i]->tileIndex(tx, ty), P,
                                             base + BufferOffset(R, P.x1, P.y1, st, ps) + format.Offset(i), ps, int(st),
                                             format.Type(i));
                        } else if (id == kChannelAlpha) {
                            // Alpha that the plane lacks reads as fully opaque. The bytes of other
                            // missing channels are left as they were.
                            FillOpaquePart(at + format.Offset(i), T.Width(), T.Height(), ps, int(st), format.Type(i));
                        }
                    }
                }
            }
        },
        PixelGrain(uint64_t(C.Width()) * 64u), 0);
}

void setPlaneData(PixelPlane& plane, const RectI& R, const void* buffer, unsigned stride, const PixelFormat& format)
{
    // Caller pixels that fall outside the plane are ignored.
    const RectI C = R.Intersected(plane.Bounds());
    const int ps = format.PixelSize();
    if (C.IsEmpty() || !buffer || ps <= 0)
        return;
    const int64_t st = stride ? int64_t(stride) : int64_t(ps) * R.Width();
    const int n = format.Count();
    // Made private once, before the jobs start: every job then writes its own
    // tiles of the same private channels.
    DataChannel* chans[PixelFormat::kMaxChannels] = {};
    for (int i = 0; i < n; ++i)
        chans[i] = format.Id(i) != 0 ? plane.GetChannelForWrite(format.Id(i)) : nullptr;
    const auto* base = static_cast<const uint8_t*>(buffer);
    const int tx1 = C.x1 >> 6, tx2 = (C.x2 + 63) >> 6;
    // Whole pixels into every channel's tile rows in one pass. Decided once
    // per call.
    int chType = 0;
    // Passing false for opaqueAlpha means that an entry without a channel, alpha included, sends
    // the call down the entry-by-entry path, where such entries are skipped.
    const bool pixels = WholePixels(chans, format, plane, false, chType);
    JobsPool::ParallelFor(
        uint32_t(C.y1 >> 6), uint32_t((C.y2 + 63) >> 6),
        [&](uint32_t a, uint32_t b) {
            // One set of cursors per job. A tile belongs to one row of tiles and so to one job,
            // which keeps two jobs from writing the same tile.
            DataChannel::TileReadWrite cursors[PixelFormat::kMaxChannels];
            for (int i = 0; i < n; ++i)
                if (chans[i])
                    cursors[i] = DataChannel::TileReadWrite(chans[i], -1, 1);
            for (int ty = int(a); ty < int(b); ++ty) {
                for (int tx = tx1; tx < tx2; ++tx) {
                    const RectI T = TileRect(tx, ty).Intersected(C);
                    if (T.IsEmpty())
                        continue;
                    if (pixels) {
                        uint8_t* d[PixelFormat::kMaxChannels];
                        bool open = true;
                        // Stops at the first channel that gives no data, so d is complete only
                        // when open is still true.
                        for (int i = 0; i < n && open; ++i) {
                            cursors[i].switchTo(chans[i]->tileIndex(tx, ty));
                            d[i] = cursors[i].data() ? cursors[i].element(T.x1 & 63, T.y1 & 63) : nullptr;
                            open = d[i] != nullptr;
                        }
                        if (!open)
                            continue;
                        // A single row step serves all the channels: WholePixels has checked that
                        // they share one type, so the first one's element size holds for the rest.
                        convertFromPixels(reinterpret_cast<void* const*>(d), chType, chans[0]->elementSize() * 64,
                                          base + BufferOffset(R, T.x1, T.y1, st, ps), format.Type(0), ps, int(st), n,
                                          T.Width(), T.Height());
                        continue;
                    }
                    for (int i = 0; i < n; ++i) {
                        if (!chans[i])
                            continue;
                        // A channel may be smaller than the plane; its part is clipped on its own,
                        // and the buffer address follows the clipped corner.
                        const RectI P = T.Intersected(chans[i]->bounds());
                        if (!P.IsEmpty())
                            WriteTilePart(*chans[i], cursors[i], chans[i]->tileIndex(tx, ty), P,
                                          base + BufferOffset(R, P.x1, P.y1, st, ps) + format.Offset(i), ps, int(st),
                                          format.Type(i));
                    }
                }
            }
            // Each job lets go of its last tiles before it ends, including cursors that were never
            // opened.
            for (int i = 0; i < n; ++i)
                cursors[i].release();
        },
        PixelGrain(uint64_t(C.Width()) * 64u), 0);
}

void getPlaneDataConverted(const PixelPlane& plane, const RectI& R, void* buffer, unsigned stride,
                           const CMM::cProcessing& converter)
{
    const RectI C = R.Intersected(plane.Bounds());
    if (C.IsEmpty() || !buffer)
        return;
    // The buffer's pixel layout comes from the converter's destination format, so the caller must
    // have sized the buffer for that format.
    const int outPs = CMM::FormatPixelSize(converter.DestinationFormat());
    const int64_t st = stride ? int64_t(stride) : int64_t(outPs) * R.Width();
    const PixelFormat in = PixelFormatFromCMMFormat(converter.SourceFormat());
    if (in.Count() == 0 || outPs <= 0)
        return;
    const int n = in.Count();
    const DataChannel* chans[PixelFormat::kMaxChannels] = {};
    // This loop runs on the calling thread, so one set of cursors and one scratch row serve all
    // the tiles.
    DataChannel::TileReadOnly cursors[PixelFormat::kMaxChannels];
    for (int i = 0; i < n; ++i) {
        chans[i] = in.Id(i) != 0 ? plane.GetChannel(in.Id(i)) : nullptr;
        if (chans[i])
            cursors[i] = DataChannel::TileReadOnly(chans[i], -1);
    }
    // Callers pass converters made from the plane's own channels; a missing
    // input channel is skipped by the packing (a guard, not a feature).
    std::vector<uint8_t> scratch(size_t(64) * size_t(in.PixelSize()), 0);
    // Holds the single converted pixel of a uniform tile. The scratch row starts as zeros, so an
    // entry that the packing skips is passed to the converter as zero.
    std::vector<uint8_t> one(static_cast<size_t>(outPs));
    auto* base = static_cast<uint8_t*>(buffer);
    for (int ty = C.y1 >> 6; ty < (C.y2 + 63) >> 6; ++ty) {
        for (int tx = C.x1 >> 6; tx < (C.x2 + 63) >> 6; ++tx) {
            RectI T = TileRect(tx, ty).Intersected(C);
            bool allUniform = true;
            for (int i = 0; i < n; ++i) {
                if (!chans[i])
                    continue;
                // The area shrinks to what all the present inputs cover, because the converter
                // needs their values together for each pixel.
                T.Intersect(chans[i]->bounds());
                const int t = chans[i]->tileIndex(tx, ty);
                // Missing inputs are passed over above and do not stop a tile from counting as
                // uniform.
                allUniform = allUniform && chans[i]->isTileUniform(t);
                cursors[i].switchTo(t);
            }
            if (T.IsEmpty())
                continue;
            uint8_t* at = base + BufferOffset(R, T.x1, T.y1, st, outPs);
            // One pixel stands for the whole tile: it is packed from element 0, converted once and
            // repeated over T.
            if (allUniform) {
                packPixelRow(scratch.data(), cursors, in, 0, 1);
                converter.Process(scratch.data(), one.data(), 1);
                FillStrided(at, one.data(), outPs, T.Width(), T.Height(), int(st));
                continue;
            }
            for (int y = T.y1; y < T.y2; ++y) {
                // Goes row by row, as scratch holds 64 pixels, the most a tile row can have. Row
                // 70 from column 130 starts at element 6 * 64 + 2 = 386.
                packPixelRow(scratch.data(), cursors, in, (y & 63) * 64 + (T.x1 & 63), T.Width());
                // Converted straight into the caller's row. The row offset counts from T.y1
                // because at already points to T's corner.
                converter.Process(scratch.data(), at + size_t(int64_t(y - T.y1) * st), T.Width());
            }
        }
    }
}

void setPlaneDataConverted(PixelPlane& plane, const RectI& R, const void* buffer, unsigned stride,
                           const CMM::cProcessing& converter)
{
    const RectI C = R.Intersected(plane.Bounds());
    if (C.IsEmpty() || !buffer)
        return;
    const int inPs = CMM::FormatPixelSize(converter.SourceFormat());
    // Packed rows are measured in the converter's source format, which is the layout of the
    // caller's buffer here.
    const int64_t st = stride ? int64_t(stride) : int64_t(inPs) * R.Width();
    const PixelFormat out = PixelFormatFromCMMFormat(converter.DestinationFormat());
    if (out.Count() == 0 || inPs <= 0)
        return;
    const int n = out.Count();
    DataChannel* chans[PixelFormat::kMaxChannels] = {};
    DataChannel::TileReadWrite cursors[PixelFormat::kMaxChannels];
    for (int i = 0; i < n; ++i) {
        // Made private before the first tile is written. An output the plane does not have stays
        // null and its cursor stays closed.
        chans[i] = out.Id(i) != 0 ? plane.GetChannelForWrite(out.Id(i)) : nullptr;
        if (chans[i])
            cursors[i] = DataChannel::TileReadWrite(chans[i], -1, 1);
    }
    std::vector<uint8_t> scratch(size_t(64) * size_t(out.PixelSize()));
    const auto* base = static_cast<const uint8_t*>(buffer);
    for (int ty = C.y1 >> 6; ty < (C.y2 + 63) >> 6; ++ty) {
        for (int tx = C.x1 >> 6; tx < (C.x2 + 63) >> 6; ++tx) {
            RectI T = TileRect(tx, ty).Intersected(C);
            for (int i = 0; i < n; ++i) {
                if (!chans[i])
                    continue;
                // T is cut to the area that the present output channels have in common; pixels
                // beyond it are not written to any of them.
                T.Intersect(chans[i]->bounds());
                cursors[i].switchTo(chans[i]->tileIndex(tx, ty));
            }
            if (T.IsEmpty())
                continue;
            const uint8_t* at = base + BufferOffset(R, T.x1, T.y1, st, inPs);
            for (int y = T.y1; y < T.y2; ++y) {
                // Each row is converted into scratch as whole pixels and then spread over the
                // channels, since the converter writes its entries side by side while the plane
                // stores each channel in tiles of its own.
                converter.Process(at + size_t(int64_t(y - T.y1) * st), scratch.data(), T.Width());
                unpackPixelRow(cursors, scratch.data(), out, (y & 63) * 64 + (T.x1 & 63), T.Width());
            }
        }
    }
    // The last tiles written are still held by the cursors and are let go before returning.
    for (int i = 0; i < n; ++i)
        cursors[i].release();
}

CMM::cProcessing::ptr_t makePlaneProcessing(const PixelPlane& src, const PixelPlane& dst)
{
    // Both formats are reduced to the colour channels, so alpha and extra channels do not reach
    // the converter and callers must move them separately. The callers here test the result, as it
    // can be null.
    return CMM::CreateCMMProcessing(src.GetPixelFormat(kColorChannelsMask), src.Profile(),
                                    dst.GetPixelFormat(kColorChannelsMask), dst.Profile(), CMM::TransformOptions());
}

CMM::cProcessing::ptr_t makePlaneProcessing(const DataPyramidLevel& src, const PixelPlane& dst)
{
    // Built the same way as for a plane source, from the level's own format and profile.
    return CMM::CreateCMMProcessing(src.GetPixelFormat(kColorChannelsMask), src.Profile(),
                                    dst.GetPixelFormat(kColorChannelsMask), dst.Profile(), CMM::TransformOptions());
}

} // namespace Zorpa::DataStorage
