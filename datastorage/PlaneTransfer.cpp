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
    const int esz = ChannelElementSize(entryType);
    if (esz <= 0 || T.IsEmpty())
        return;
    // Opening the cursor settles the slot; the pinned tile's state then
    // tells a uniform tile (its data holds the value everywhere).
    cursor.switchTo(tile);
    if (!cursor.isOpen())
        return;
    const int cesz = ch.elementSize();
    if (cursor.tile()->state() == ChannelTile::StateUniform) {
        // A uniform tile is never expanded: its one value is converted once
        // and written as a strided fill.
        alignas(8) uint8_t cv[256];
        const uint8_t* value = cursor.data();
        if (ch.type() != entryType) {
            if (!convertMemory(cv, value, entryType, ch.type(), 1))
                return;
            value = cv;
        }
        FillStridedTyped(dst, value, esz, T.Width(), T.Height(), pixelSize, stride);
        return;
    }
    convertMemoryStrided(dst, cursor.element(T.x1 & 63, T.y1 & 63), entryType, ch.type(), T.Width(), T.Height(),
                         pixelSize, cesz, stride, 64 * cesz);
}

void FillOpaquePart(uint8_t* dst, int width, int height, int pixelSize, int stride, int entryType)
{
    const int esz = ChannelElementSize(entryType);
    if (esz <= 0 || entryType > 0)
        return; // a user element has no "opaque"
    const uint8_t full = 255;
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
    cursor.switchTo(tile);
    if (!cursor.isOpen())
        return;
    const int cesz = ch.elementSize();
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
    return size_t(int64_t(y - R.y1) * stride + int64_t(x - R.x1) * pixelSize);
}

} // namespace

void getPlaneData(const PixelPlane& plane, const RectI& R, void* buffer, unsigned stride, const PixelFormat& format)
{
    const RectI C = R.Intersected(plane.Bounds());
    const int ps = format.PixelSize();
    if (C.IsEmpty() || !buffer || ps <= 0)
        return;
    const int64_t st = stride ? int64_t(stride) : int64_t(ps) * R.Width();
    const int n = format.Count();
    const DataChannel* chans[PixelFormat::kMaxChannels] = {};
    for (int i = 0; i < n; ++i)
        chans[i] = format.Id(i) != 0 ? plane.GetChannel(format.Id(i)) : nullptr;
    auto* base = static_cast<uint8_t*>(buffer);
    const int tx1 = C.x1 >> 6, tx2 = (C.x2 + 63) >> 6;
    // Four 8-bit channels into four-byte pixels (BGRA, RGBA...): one pass
    // that builds 32-bit words, instead of four strided passes. Decided once
    // per call; uniform tiles still take the fill path below.
    bool four = n == 4 && ps == 4;
    for (int i = 0; four && i < 4; ++i)
        four = chans[i] && format.Type(i) == -1 && chans[i]->type() == -1 && chans[i]->size() == plane.Size();
    JobsPool::ParallelFor(
        uint32_t(C.y1 >> 6), uint32_t((C.y2 + 63) >> 6),
        [&](uint32_t a, uint32_t b) {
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
                    if (four) {
                        const uint8_t* s[4];
                        bool data = true;
                        for (int i = 0; i < 4; ++i) {
                            cursors[i].switchTo(chans[i]->tileIndex(tx, ty));
                            s[i] = cursors[i].data();
                            data = data && s[i] && cursors[i].tile()->state() != ChannelTile::StateUniform;
                        }
                        if (data) {
                            const size_t first = size_t(T.y1 & 63) * 64 + size_t(T.x1 & 63);
                            for (int y = 0; y < T.Height(); ++y) {
                                uint8_t* out = at + size_t(int64_t(y) * st);
                                const size_t o = first + size_t(y) * 64;
                                for (int x = 0; x < T.Width(); ++x) {
                                    const uint32_t w =
                                        uint32_t(s[0][o + size_t(x)]) | uint32_t(s[1][o + size_t(x)]) << 8 |
                                        uint32_t(s[2][o + size_t(x)]) << 16 | uint32_t(s[3][o + size_t(x)]) << 24;
                                    std::memcpy(out + 4 * x, &w, 4);
                                }
                            }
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
    // Four 8-bit samples per pixel into four 8-bit channels of the plane's
    // size (BGRA, RGBA...): one pass over each buffer row that splits 32-bit
    // words, instead of four strided passes. Decided once per call.
    bool four = n == 4 && ps == 4;
    for (int i = 0; four && i < 4; ++i)
        four = chans[i] && format.Type(i) == -1 && chans[i]->type() == -1 && chans[i]->size() == plane.Size();
    JobsPool::ParallelFor(
        uint32_t(C.y1 >> 6), uint32_t((C.y2 + 63) >> 6),
        [&](uint32_t a, uint32_t b) {
            DataChannel::TileReadWrite cursors[PixelFormat::kMaxChannels];
            for (int i = 0; i < n; ++i)
                if (chans[i])
                    cursors[i] = DataChannel::TileReadWrite(chans[i], -1, 1);
            for (int ty = int(a); ty < int(b); ++ty) {
                for (int tx = tx1; tx < tx2; ++tx) {
                    const RectI T = TileRect(tx, ty).Intersected(C);
                    if (T.IsEmpty())
                        continue;
                    if (four) {
                        uint8_t* d[4];
                        for (int i = 0; i < 4; ++i) {
                            cursors[i].switchTo(chans[i]->tileIndex(tx, ty));
                            d[i] = cursors[i].data();
                        }
                        if (!d[0] || !d[1] || !d[2] || !d[3])
                            continue;
                        const size_t first = size_t(T.y1 & 63) * 64 + size_t(T.x1 & 63);
                        for (int y = 0; y < T.Height(); ++y) {
                            const uint8_t* in = base + BufferOffset(R, T.x1, T.y1 + y, st, 4);
                            const size_t at = first + size_t(y) * 64;
                            for (int x = 0; x < T.Width(); ++x) {
                                uint32_t w;
                                std::memcpy(&w, in + 4 * x, 4);
                                d[0][at + size_t(x)] = uint8_t(w);
                                d[1][at + size_t(x)] = uint8_t(w >> 8);
                                d[2][at + size_t(x)] = uint8_t(w >> 16);
                                d[3][at + size_t(x)] = uint8_t(w >> 24);
                            }
                        }
                        continue;
                    }
                    for (int i = 0; i < n; ++i) {
                        if (!chans[i])
                            continue;
                        const RectI P = T.Intersected(chans[i]->bounds());
                        if (!P.IsEmpty())
                            WriteTilePart(*chans[i], cursors[i], chans[i]->tileIndex(tx, ty), P,
                                          base + BufferOffset(R, P.x1, P.y1, st, ps) + format.Offset(i), ps, int(st),
                                          format.Type(i));
                    }
                }
            }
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
    const int outPs = CMM::FormatPixelSize(converter.DestinationFormat());
    const int64_t st = stride ? int64_t(stride) : int64_t(outPs) * R.Width();
    const PixelFormat in = PixelFormatFromCMMFormat(converter.SourceFormat());
    if (in.Count() == 0 || outPs <= 0)
        return;
    const int n = in.Count();
    const DataChannel* chans[PixelFormat::kMaxChannels] = {};
    DataChannel::TileReadOnly cursors[PixelFormat::kMaxChannels];
    for (int i = 0; i < n; ++i) {
        chans[i] = in.Id(i) != 0 ? plane.GetChannel(in.Id(i)) : nullptr;
        if (chans[i])
            cursors[i] = DataChannel::TileReadOnly(chans[i], -1);
    }
    // Callers pass converters made from the plane's own channels; a missing
    // input channel is skipped by the packing (a guard, not a feature).
    std::vector<uint8_t> scratch(size_t(64) * size_t(in.PixelSize()), 0);
    std::vector<uint8_t> one(static_cast<size_t>(outPs));
    auto* base = static_cast<uint8_t*>(buffer);
    for (int ty = C.y1 >> 6; ty < (C.y2 + 63) >> 6; ++ty) {
        for (int tx = C.x1 >> 6; tx < (C.x2 + 63) >> 6; ++tx) {
            RectI T = TileRect(tx, ty).Intersected(C);
            bool allUniform = true;
            for (int i = 0; i < n; ++i) {
                if (!chans[i])
                    continue;
                T.Intersect(chans[i]->bounds());
                const int t = chans[i]->tileIndex(tx, ty);
                allUniform = allUniform && chans[i]->isTileUniform(t);
                cursors[i].switchTo(t);
            }
            if (T.IsEmpty())
                continue;
            uint8_t* at = base + BufferOffset(R, T.x1, T.y1, st, outPs);
            if (allUniform) {
                packPixelRow(scratch.data(), cursors, in, 0, 1);
                converter.Process(scratch.data(), one.data(), 1);
                FillStrided(at, one.data(), outPs, T.Width(), T.Height(), int(st));
                continue;
            }
            for (int y = T.y1; y < T.y2; ++y) {
                packPixelRow(scratch.data(), cursors, in, (y & 63) * 64 + (T.x1 & 63), T.Width());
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
    const int64_t st = stride ? int64_t(stride) : int64_t(inPs) * R.Width();
    const PixelFormat out = PixelFormatFromCMMFormat(converter.DestinationFormat());
    if (out.Count() == 0 || inPs <= 0)
        return;
    const int n = out.Count();
    DataChannel* chans[PixelFormat::kMaxChannels] = {};
    DataChannel::TileReadWrite cursors[PixelFormat::kMaxChannels];
    for (int i = 0; i < n; ++i) {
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
                T.Intersect(chans[i]->bounds());
                cursors[i].switchTo(chans[i]->tileIndex(tx, ty));
            }
            if (T.IsEmpty())
                continue;
            const uint8_t* at = base + BufferOffset(R, T.x1, T.y1, st, inPs);
            for (int y = T.y1; y < T.y2; ++y) {
                converter.Process(at + size_t(int64_t(y - T.y1) * st), scratch.data(), T.Width());
                unpackPixelRow(cursors, scratch.data(), out, (y & 63) * 64 + (T.x1 & 63), T.Width());
            }
        }
    }
    for (int i = 0; i < n; ++i)
        cursors[i].release();
}

CMM::cProcessing::ptr_t makePlaneProcessing(const PixelPlane& src, const PixelPlane& dst)
{
    return CMM::CreateCMMProcessing(src.GetPixelFormat(kColorChannelsMask), src.Profile(),
                                    dst.GetPixelFormat(kColorChannelsMask), dst.Profile(), CMM::TransformOptions());
}

CMM::cProcessing::ptr_t makePlaneProcessing(const DataPyramidLevel& src, const PixelPlane& dst)
{
    return CMM::CreateCMMProcessing(src.GetPixelFormat(kColorChannelsMask), src.Profile(),
                                    dst.GetPixelFormat(kColorChannelsMask), dst.Profile(), CMM::TransformOptions());
}

} // namespace Zorpa::DataStorage
