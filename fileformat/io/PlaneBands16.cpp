// Bands of interleaved 16-bit rows into and out of plane tiles: see
// PlaneBands16.h.
#include "fileformat/io/PlaneBands16.h"

#include "fileformat/io/PlaneBands.h"
#include "fileformat/io/PlaneBands16Tables.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Simd.h"
#include "datastorage/Tile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zorpa::Document::FileFormat {

// Builds the byte shuffle tables of the vector kernels and moves bands of interleaved 16-bit
// pixels between rows and plane tiles. BandToPlane16 and PlaneToBand16 use the tile walk when
// FastBand accepts the band, and the general transfer otherwise. In the walk a tile goes whole to
// an AVX2 kernel, or row by row to an SSE4.1 kernel or to SplitWords and JoinWords. Tiles that did
// not open or hold one value need no path of their own: their pointer leads to a spare row, which
// is reused for each row of the tile.
Detail::Words16Tables::Words16Tables()
{
    for (int n = 1; n <= 4; ++n) {
        // Marks all lanes as empty first, including those of components and blocks that a smaller
        // n never uses; the loops below then overwrite just the lanes that carry a byte.
        for (int k = 0; k < 4; ++k)
            for (int o = 0; o < 4; ++o)
                for (int lane = 0; lane < 16; ++lane) {
                    split[n - 1][k][o][lane] = int8_t(0x80);
                    join[n - 1][0][o][k][lane] = int8_t(0x80);
                    join[n - 1][1][o][k][lane] = int8_t(0x80);
                }
        for (int p = 0; p < 8; ++p)
            for (int k = 0; k < n; ++k)
                for (int b = 0; b < 2; ++b) {
                    // For n = 3, p = 2, k = 1, b = 0 this is 2 * 7 = 14, in block 0: split lane 4
                    // takes byte 14, join lane 14 takes byte 4, or byte 5 when swapped. For p = 3,
                    // k = 0 it is 18, which is lane 2 of block 1. Values start on even bytes, so
                    // the two bytes of one value share a block.
                    const int byte = 2 * (n * p + k) + b;
                    split[n - 1][k][byte / 16][2 * p + b] = int8_t(byte % 16);
                    join[n - 1][0][byte / 16][k][byte % 16] = int8_t(2 * p + b);
                    join[n - 1][1][byte / 16][k][byte % 16] = int8_t(2 * p + 1 - b);
                }
    }
}

const Detail::Words16Tables& Detail::Words16Shuffles()
{
    // Built on the first call; the language makes concurrent first calls wait for the one
    // construction to finish.
    static const Words16Tables tables;
    return tables;
}

using DataStorage::DataChannel;
using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kTile = 64;
// 128 bytes: the distance between rows of a 16-bit tile, and the size of a spare row.
constexpr size_t kTileRowBytes = 2 * kTile;

// 0x1234 becomes 0x3412; the cast drops the bits that the left shift moves above 16.
inline uint16_t Swapped(uint16_t v) { return uint16_t((v >> 8) | (v << 8)); }

// Copies through memcpy because a byte pointer into the band need not be aligned for uint16_t.
// With n = 3, pixel 2 of component 1 comes from byte 2 * (3 * 2 + 1) = 14 and goes to byte 4 of
// dst[1].
void SplitWords(int n, const uint8_t* src, uint8_t* const* dst, int width)
{
    for (int x = 0; x < width; ++x)
        for (int k = 0; k < n; ++k)
            std::memcpy(dst[k] + 2 * x, src + 2 * (size_t(n) * size_t(x) + size_t(k)), 2);
}

void JoinWords(int n, const uint8_t* const* src, uint8_t* dst, int width, bool swap)
{
    for (int x = 0; x < width; ++x)
        for (int k = 0; k < n; ++k) {
            uint16_t v;
            std::memcpy(&v, src[k] + 2 * x, 2);
            if (swap)
                v = Swapped(v);
            std::memcpy(dst + 2 * (size_t(n) * size_t(x) + size_t(k)), &v, 2);
        }
}

// The limit of four is tested first, as BandOnTileRow would accept five and read past the callers'
// four-entry arrays.
bool FastBand(const PixelPlane& plane, const DataChannel* const* ch, int components, int y0, int rows,
              bool missingAllowed)
{
    return components <= 4 &&
           Detail::BandOnTileRow(plane, ch, components, y0, rows, missingAllowed, DataStorage::kChannelU16);
}

PixelFormat FormatOf(const int* ids, int components)
{
    return Detail::BandFormat(ids, components, DataStorage::kChannelU16);
}

bool Simd() { return DataStorage::GetSimdLevel() >= DataStorage::kSimdSse41; }
bool Avx2() { return DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2; }

} // namespace

void BandToPlane16(PixelPlane& plane, const int* ids, int components, int y0, int rows, const uint8_t* band,
                   size_t stride)
{
    DataChannel* ch[4] = {};
    for (int c = 0; c < components && c < 4; ++c)
        ch[c] = plane.GetChannelForWrite(ids[c]);
    // A null channel fails here too, so the walk can read ch[0] without a test.
    if (!FastBand(plane, ch, components, y0, rows, false)) {
        DataStorage::setPlaneData(plane, Rect(0, y0, plane.Width(), y0 + rows), band, unsigned(stride),
                                  FormatOf(ids, components));
        return;
    }
    const int width = plane.Width();
    const int tilesX = ch[0]->tilesX();
    const int ty = y0 / kTile;
    const bool simd = Simd();
    const bool avx2 = Avx2();
    for (int tx = 0; tx < tilesX; ++tx) {
        const int x0 = tx * kTile;
        const int w = std::min(kTile, width - x0);
        // A tile whose every element is written skips the copy of its old
        // content; an edge tile keeps the elements beyond the image.
        const int mode = (w == kTile && rows == kTile) ? DataChannel::TileReadWrite::kOverwrite : 0;
        DataChannel::TileReadWrite cursors[4];
        uint8_t* dst[4] = {};
        for (int c = 0; c < components; ++c) {
            cursors[c] = DataChannel::TileReadWrite(ch[c], ty * tilesX + tx, mode);
            // A null pointer here stands for a tile that did not open, and the code below swaps in
            // scratch for it. The kernels therefore receive a writable pointer for each component.
            dst[c] = cursors[c].data();
        }
        // A tile that could not be opened keeps its content: its rows go
        // to a scratch row.
        alignas(16) uint8_t scratch[kTileRowBytes];
        // Two bytes per value: with four components, tx = 1 starts at byte 2 * 64 * 4 = 512 of the
        // row.
        const uint8_t* src = band + 2 * size_t(x0) * size_t(components);
        if (avx2) {
            uint8_t* first[4] = {};
            size_t step[4] = {};
            for (int c = 0; c < components; ++c) {
                first[c] = dst[c] ? dst[c] : scratch;
                // With a step of 0 each row lands on the same 128 bytes of scratch, which is
                // enough because w is at most 64. Several components may share scratch, since its
                // content is never read.
                step[c] = dst[c] ? kTileRowBytes : 0;
            }
            Detail::SplitWordsTileAvx2(components, src, stride, first, step, w, rows);
            continue;
        }
        for (int r = 0; r < rows; ++r) {
            uint8_t* out[4] = {};
            for (int c = 0; c < components; ++c)
                out[c] = dst[c] ? dst[c] + size_t(r) * kTileRowBytes : scratch;
            if (simd)
                Detail::SplitWordsSse41(components, src + size_t(r) * stride, out, w);
            else
                SplitWords(components, src + size_t(r) * stride, out, w);
        }
    }
}

void PlaneToBand16(const PixelPlane& plane, const int* ids, int components, int y0, int rows, uint8_t* band,
                   size_t stride, bool bigEndian)
{
    const DataChannel* ch[4] = {};
    for (int c = 0; c < components && c < 4; ++c)
        ch[c] = plane.GetChannel(ids[c]);
    const int width = plane.Width();
    if (!FastBand(plane, ch, components, y0, rows, true)) {
        const size_t rowBytes = 2 * size_t(width) * size_t(components);
        for (int r = 0; r < rows; ++r)
            std::memset(band + size_t(r) * stride, 0, rowBytes);
        DataStorage::getPlaneData(plane, Rect(0, y0, width, y0 + rows), band, unsigned(stride),
                                  FormatOf(ids, components));
        // The tile walk swaps while joining; here the swap needs a pass of its own after the
        // transfer. rowBytes is even, so row[i + 1] stays within the pixels.
        if (bigEndian)
            for (int r = 0; r < rows; ++r) {
                uint8_t* row = band + size_t(r) * stride;
                for (size_t i = 0; i < rowBytes; i += 2)
                    std::swap(row[i], row[i + 1]);
            }
        return;
    }
    const int ty = y0 / kTile;
    const bool simd = Simd();
    const bool avx2 = Avx2();
    DataChannel::TileReadOnly cursors[4];
    for (int c = 0; c < components; ++c)
        cursors[c] = DataChannel::TileReadOnly(ch[c], -1);
    // A uniform or missing component reads from a row of its value (an RGB
    // picture's opaque alpha, the common case).
    alignas(16) uint8_t same[4][kTileRowBytes];
    // Counts tiles from the plane's width, because any of the channels may be missing.
    for (int tx = 0; tx * kTile < width; ++tx) {
        const int x0 = tx * kTile;
        const int w = std::min(kTile, width - x0);
        const uint8_t* from[4] = {};
        size_t step[4] = {};
        for (int c = 0; c < components; ++c) {
            // Remains 0 for a missing channel and for a tile that does not open.
            uint8_t value[2] = {0, 0};
            if (ch[c]) {
                cursors[c].switchTo(ty * ch[c]->tilesX() + tx);
                // isOpen is tested before tile() is used. A tile that is open and not uniform is
                // read in place, without a copy.
                if (cursors[c].isOpen() && cursors[c].tile()->state() != DataStorage::ChannelTile::StateUniform) {
                    from[c] = cursors[c].data();
                    step[c] = kTileRowBytes;
                    continue;
                }
                if (cursors[c].isOpen())
                    std::memcpy(value, cursors[c].data(), 2);
            }
            // Fills all 64 values even when w is smaller. The row is written again for each tile
            // that needs it, so from[c] is good for the current tile only.
            for (int i = 0; i < kTile; ++i)
                std::memcpy(same[c] + 2 * i, value, 2);
            from[c] = same[c];
            step[c] = 0;
        }
        uint8_t* out = band + 2 * size_t(x0) * size_t(components);
        if (avx2) {
            Detail::JoinWordsTileAvx2(components, from, step, out, stride, w, rows, bigEndian);
            continue;
        }
        // Below AVX2 the kernels join one row at a time, so the step is applied here: with a step
        // of 0, in[c] is the same row for each r.
        for (int r = 0; r < rows; ++r) {
            const uint8_t* in[4] = {};
            for (int c = 0; c < components; ++c)
                in[c] = from[c] + size_t(r) * step[c];
            if (simd)
                Detail::JoinWordsSse41(components, in, out + size_t(r) * stride, w, bigEndian);
            else
                JoinWords(components, in, out + size_t(r) * stride, w, bigEndian);
        }
    }
}

} // namespace Zorpa::Document::FileFormat
