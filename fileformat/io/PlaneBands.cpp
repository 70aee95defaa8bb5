// Bands of interleaved 8-bit rows into and out of plane tiles: see
// PlaneBands.h.
#include "fileformat/io/PlaneBands.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/RowPackingKernels.h"
#include "datastorage/Simd.h"
#include "datastorage/Tile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::DataChannel;
using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Moves bands of 8-bit pixels between interleaved rows and the tiles of a plane, from the left
// tile to the right. BandToPlane and PlaneToBand look up the channels, then ask FastBand whether
// the band fits the tile walk; if not, the whole band goes through setPlaneData or getPlaneData in
// the format FormatOf builds. In the walk, the component count, the SIMD level and the state of
// the tiles pick a kernel, and GatherN, ScatterN and FillN handle the remaining combinations one
// component at a time. BandOnTileRow and BandFormat take the sample type as an argument, so other
// depths can share them.
constexpr int kTile = 64;

// One component of a band's tile column into a tile (dst row stride 64).
template <int N>
void Gather(uint8_t* dst, const uint8_t* src, size_t stride, int width, int rows)
{
    // With N fixed at compile time the inner loop has a constant stride. The caller has already
    // advanced src to its component: with N = 4 and src at component 2, x = 0, 1, 2 read bytes 2,
    // 6, 10 of the pixel row.
    for (int r = 0; r < rows; ++r) {
        uint8_t* d = dst + r * kTile;
        const uint8_t* s = src + size_t(r) * stride;
        for (int x = 0; x < width; ++x)
            d[x] = s[x * N];
    }
}

// The inverse of Gather. A call writes one byte out of each N and leaves the others alone, so a
// pixel is complete once each component has had its Scatter or Fill.
template <int N>
void Scatter(uint8_t* dst, size_t stride, const uint8_t* src, int width, int rows)
{
    for (int r = 0; r < rows; ++r) {
        uint8_t* d = dst + size_t(r) * stride;
        const uint8_t* s = src + r * kTile;
        for (int x = 0; x < width; ++x)
            d[x * N] = s[x];
    }
}

// Takes the place of Scatter for a component that has a single value in the whole tile, so there
// is no source tile to read.
template <int N>
void Fill(uint8_t* dst, size_t stride, uint8_t value, int width, int rows)
{
    for (int r = 0; r < rows; ++r) {
        uint8_t* d = dst + size_t(r) * stride;
        for (int x = 0; x < width; ++x)
            d[x * N] = value;
    }
}

// Turns the run-time count into the template argument. Two components use the default label, so a
// count outside 1 to 5 would be walked as pairs; BandOnTileRow turns such counts away before the
// tile walk starts.
void GatherN(int n, uint8_t* dst, const uint8_t* src, size_t stride, int width, int rows)
{
    switch (n) {
    case 1: Gather<1>(dst, src, stride, width, rows); break;
    case 3: Gather<3>(dst, src, stride, width, rows); break;
    case 4: Gather<4>(dst, src, stride, width, rows); break;
    case 5: Gather<5>(dst, src, stride, width, rows); break;
    default: Gather<2>(dst, src, stride, width, rows); break;
    }
}

void ScatterN(int n, uint8_t* dst, size_t stride, const uint8_t* src, int width, int rows)
{
    switch (n) {
    case 1: Scatter<1>(dst, stride, src, width, rows); break;
    case 3: Scatter<3>(dst, stride, src, width, rows); break;
    case 4: Scatter<4>(dst, stride, src, width, rows); break;
    case 5: Scatter<5>(dst, stride, src, width, rows); break;
    default: Scatter<2>(dst, stride, src, width, rows); break;
    }
}

void FillN(int n, uint8_t* dst, size_t stride, uint8_t value, int width, int rows)
{
    switch (n) {
    case 1: Fill<1>(dst, stride, value, width, rows); break;
    case 3: Fill<3>(dst, stride, value, width, rows); break;
    case 4: Fill<4>(dst, stride, value, width, rows); break;
    case 5: Fill<5>(dst, stride, value, width, rows); break;
    default: Fill<2>(dst, stride, value, width, rows); break;
    }
}

// Fixes the sample type to 8 bits for both directions. Entries of ch may be null; missingAllowed
// decides whether that rules out the tile walk.
bool FastBand(const PixelPlane& plane, const DataChannel* const* ch, int components, int y0, int rows,
              bool missingAllowed)
{
    return Detail::BandOnTileRow(plane, ch, components, y0, rows, missingAllowed, DataStorage::kChannelU8);
}

PixelFormat FormatOf(const int* ids, int components)
{
    return Detail::BandFormat(ids, components, DataStorage::kChannelU8);
}

} // namespace

bool Detail::BandOnTileRow(const PixelPlane& plane, const DataChannel* const* ch, int components, int y0, int rows,
                           bool missingAllowed, int type)
{
    // The count is tested before ch is read: a count of 6 returns here, so the loop below stays
    // inside the callers' five-entry arrays. The last band may be short: with a height of 100, y0
    // = 64 and rows = 36 pass, while rows = 40 fails because 104 lies beyond the plane.
    if (components < 1 || components > kMaxBandComponents || (y0 & (kTile - 1)) != 0 || rows < 1 || rows > kTile ||
        y0 + rows > plane.Height())
        return false;
    for (int c = 0; c < components; ++c) {
        if (!ch[c]) {
            if (!missingAllowed)
                return false;
            continue;
        }
        // The size must match because the callers take the visible width from the plane, and
        // BandToPlane uses the tile count of ch[0] to index the tiles of the other channels as
        // well.
        if (ch[c]->type() != type || ch[c]->size() != plane.Size())
            return false;
    }
    return true;
}

PixelFormat Detail::BandFormat(const int* ids, int components, int type)
{
    return PixelFormat(std::vector<int>(ids, ids + components), type);
}

// band points at the row for y0, not at the top of the image, so offsets into it start from 0
// whatever y0 is.
void BandToPlane(PixelPlane& plane, const int* ids, int components, int y0, int rows, const uint8_t* band,
                 size_t stride)
{
    DataChannel* ch[Detail::kMaxBandComponents] = {};
    // The second limit keeps ch in bounds when there are more ids than it can hold. Such a band
    // fails FastBand, and the general transfer then receives the full list of ids.
    for (int c = 0; c < components && c < Detail::kMaxBandComponents; ++c)
        ch[c] = plane.GetChannelForWrite(ids[c]);
    // Passing false sends a band with a null channel to the general transfer, which is why ch[0]
    // can be dereferenced below without a test.
    if (!FastBand(plane, ch, components, y0, rows, false)) {
        DataStorage::setPlaneData(plane, Rect(0, y0, plane.Width(), y0 + rows), band, unsigned(stride),
                                  FormatOf(ids, components));
        return;
    }
    const int width = plane.Width();
    const int tilesX = ch[0]->tilesX();
    // The division is exact, since FastBand accepted y0 as a multiple of 64: y0 = 128 is tile row
    // 2.
    const int ty = y0 / kTile;
    for (int tx = 0; tx < tilesX; ++tx) {
        const int x0 = tx * kTile;
        // A plane 100 wide has two tiles here, with w = 64 and then w = 36.
        const int w = std::min(kTile, width - x0);
        // A tile whose every element is written skips the copy of its old
        // content; an edge tile keeps the elements beyond the image.
        const int mode = (w == kTile && rows == kTile) ? DataChannel::TileReadWrite::kOverwrite : 0;
        // Declared inside the loop, so the write cursors of one tile are destroyed before those of
        // the next tile are opened.
        DataChannel::TileReadWrite cursors[Detail::kMaxBandComponents];
        uint8_t* dst[Detail::kMaxBandComponents] = {};
        bool all = true;
        for (int c = 0; c < components; ++c) {
            // Tiles are numbered row by row: ty = 2, tilesX = 5 and tx = 3 give tile 13.
            cursors[c] = DataChannel::TileReadWrite(ch[c], ty * tilesX + tx, mode);
            dst[c] = cursors[c].data();
            // The kernels below write all components together and need each pointer. One tile that
            // fails to open clears the flag, and the loop at the end then skips just that
            // component.
            all = all && cursors[c].isOpen();
        }
        // With three components, tx = 1 starts 64 * 3 = 192 bytes into the row.
        const uint8_t* src = band + size_t(x0) * size_t(components);
        const int level = DataStorage::GetSimdLevel();
        const bool simd = level >= DataStorage::kSimdSse41;
        if (all && components == 3) {
            // The common case in one pass over the band: each source byte is
            // read once.
            if (level >= DataStorage::kSimdAvx2) {
                Detail::SplitRgbTileAvx2(src, stride, dst[0], dst[1], dst[2], w, rows);
                continue;
            }
            if (simd) {
                for (int r = 0; r < rows; ++r)
                    Detail::SplitRgbSse41(src + size_t(r) * stride, dst[0] + r * kTile, dst[1] + r * kTile,
                                          dst[2] + r * kTile, w);
                continue;
            }
            for (int r = 0; r < rows; ++r) {
                const uint8_t* s = src + size_t(r) * stride;
                uint8_t* d0 = dst[0] + r * kTile;
                uint8_t* d1 = dst[1] + r * kTile;
                uint8_t* d2 = dst[2] + r * kTile;
                for (int x = 0; x < w; ++x) {
                    d0[x] = s[3 * x];
                    d1[x] = s[3 * x + 1];
                    d2[x] = s[3 * x + 2];
                }
            }
            continue;
        }
        if (all && components == 1) {
            for (int r = 0; r < rows; ++r)
                std::memcpy(dst[0] + r * kTile, src + size_t(r) * stride, size_t(w));
            continue;
        }
        if (all && components == 2 && simd) {
            for (int r = 0; r < rows; ++r)
                Detail::SplitPairSse41(src + size_t(r) * stride, dst[0] + r * kTile, dst[1] + r * kTile, w);
            continue;
        }
        // This test has to come before the SSE4.1 one, because simd is also true at the AVX2
        // level.
        if (all && components == 4 && level >= DataStorage::kSimdAvx2) {
            Detail::SplitRgbaTileAvx2(src, stride, dst[0], dst[1], dst[2], dst[3], w, rows);
            continue;
        }
        if (all && components == 4 && simd) {
            for (int r = 0; r < rows; ++r)
                DataStorage::RowPackingKernels::SplitFourSse41(src + size_t(r) * stride, dst[0] + r * kTile,
                                                               dst[1] + r * kTile, dst[2] + r * kTile,
                                                               dst[3] + r * kTile, w);
            continue;
        }
        // Reached with five components, with two or four below SSE4.1, and with a tile that did
        // not open for one of the components. Adding c to src puts the first read on that
        // component's byte.
        for (int c = 0; c < components; ++c)
            if (cursors[c].isOpen())
                GatherN(components, dst[c], src + size_t(c), stride, w, rows);
    }
}

void PlaneToBand(const PixelPlane& plane, const int* ids, int components, int y0, int rows, uint8_t* band,
                 size_t stride)
{
    const DataChannel* ch[Detail::kMaxBandComponents] = {};
    for (int c = 0; c < components && c < Detail::kMaxBandComponents; ++c)
        ch[c] = plane.GetChannel(ids[c]);
    if (!FastBand(plane, ch, components, y0, rows, true)) {
        // Cleared before the transfer, so bytes that it does not write read as 0. Only the pixel
        // bytes are cleared; padding between the end of the pixels and stride keeps its content.
        for (int r = 0; r < rows; ++r)
            std::memset(band + size_t(r) * stride, 0, size_t(plane.Width()) * size_t(components));
        DataStorage::getPlaneData(plane, Rect(0, y0, plane.Width(), y0 + rows), band, unsigned(stride),
                                  FormatOf(ids, components));
        return;
    }
    const int width = plane.Width();
    const int ty = y0 / kTile;
    const bool simd = DataStorage::GetSimdLevel() >= DataStorage::kSimdSse41;
    const bool avx2 = DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2;
    // One read cursor per channel lives across the whole band and is moved with switchTo, unlike
    // the write cursors of BandToPlane.
    DataStorage::DataChannel::TileReadOnly cursors[Detail::kMaxBandComponents];
    for (int c = 0; c < components; ++c)
        cursors[c] = DataStorage::DataChannel::TileReadOnly(ch[c], -1);
    // Bounded by the plane's width rather than by a channel's tile count, since ch[0] may be null
    // here. A width of 130 gives three tiles, the last with w = 2.
    for (int tx = 0; tx * kTile < width; ++tx) {
        const int x0 = tx * kTile;
        const int w = std::min(kTile, width - x0);
        // The tile of each component: its data, or its one value when it is
        // uniform (or missing: 0).
        const uint8_t* data[Detail::kMaxBandComponents] = {};
        uint8_t value[Detail::kMaxBandComponents] = {};
        // Stays true only if each component has tile data of its own, which the three-component
        // joins need.
        bool plain = true;
        for (int c = 0; c < components; ++c) {
            // Skipped before the tile index is computed, because that reads the channel's tilesX.
            // The component keeps its value of 0.
            if (!ch[c]) {
                plain = false;
                continue;
            }
            cursors[c].switchTo(ty * ch[c]->tilesX() + tx);
            if (!cursors[c].isOpen()) {
                plain = false;
            } else if (cursors[c].tile()->state() == DataStorage::ChannelTile::StateUniform) {
                // One element stands for the whole tile. Leaving data[c] null is what tells the
                // branches below to use value[c].
                value[c] = cursors[c].data()[0];
                plain = false;
            } else {
                data[c] = cursors[c].data();
            }
        }
        uint8_t* out = band + size_t(x0) * size_t(components);
        if (plain && components == 3 && avx2) {
            Detail::JoinRgbTileAvx2(data[0], data[1], data[2], out, stride, w, rows);
            continue;
        }
        if (plain && components == 3) {
            for (int r = 0; r < rows; ++r) {
                const int o = r * kTile;
                uint8_t* d = out + size_t(r) * stride;
                if (simd) {
                    Detail::JoinRgbSse41(data[0] + o, data[1] + o, data[2] + o, d, w);
                } else {
                    for (int x = 0; x < w; ++x) {
                        d[3 * x] = data[0][o + x];
                        d[3 * x + 1] = data[1][o + x];
                        d[3 * x + 2] = data[2][o + x];
                    }
                }
            }
            continue;
        }
        // Needs no test of plain, as each row is either copied from the tile or filled with the
        // value.
        if (components == 1) {
            for (int r = 0; r < rows; ++r) {
                uint8_t* d = out + size_t(r) * stride;
                if (data[0])
                    std::memcpy(d, data[0] + r * kTile, size_t(w));
                else
                    std::memset(d, value[0], size_t(w));
            }
            continue;
        }
        // Takes two, four and five components, plain or not. Three components with a constant one
        // among them go to the loop at the end.
        if (components != 3 && simd) {
            // A uniform or missing component reads from a row of its value
            // (an opaque alpha, the common case).
            alignas(16) uint8_t same[Detail::kMaxBandComponents][kTile];
            // A step of 0 keeps the row pointer on the same 64 bytes for each r, while 64 walks
            // down the tile: at r = 2 the offset is 0 or 128.
            size_t step[Detail::kMaxBandComponents];
            const uint8_t* from[Detail::kMaxBandComponents];
            for (int c = 0; c < components; ++c) {
                if (data[c]) {
                    from[c] = data[c];
                    step[c] = kTile;
                } else {
                    std::memset(same[c], value[c], kTile);
                    from[c] = same[c];
                    step[c] = 0;
                }
            }
            if (components == 4 && avx2) {
                Detail::JoinRgbaTileAvx2(from, step, out, stride, w, rows);
                continue;
            }
            for (int r = 0; r < rows; ++r) {
                const uint8_t* row[Detail::kMaxBandComponents];
                for (int c = 0; c < components; ++c)
                    row[c] = from[c] + r * step[c];
                uint8_t* d = out + size_t(r) * stride;
                if (components == 2)
                    Detail::JoinPairSse41(row[0], row[1], d, w);
                else if (components == 4)
                    Detail::JoinRgbaSse41(row[0], row[1], row[2], row[3], d, w);
                else
                    Detail::JoinFiveSse41(row, d, w);
            }
            continue;
        }
        // Handles three components when one is uniform or missing, and two, four or five below
        // SSE4.1. Each pass fills one byte position of the pixels, so together the passes cover
        // the whole row.
        for (int c = 0; c < components; ++c) {
            if (data[c])
                ScatterN(components, out + size_t(c), stride, data[c], w, rows);
            else
                FillN(components, out + size_t(c), stride, value[c], w, rows);
        }
    }
}

} // namespace Zorpa::Document::FileFormat
