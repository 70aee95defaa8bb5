// YCbCr rows of libjpeg's raw output into R, G and B tiles: see JpegYcc.h.
#include "fileformat/jpeg/JpegYcc.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/Simd.h"
#include "datastorage/Tile.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::DataChannel;

namespace {

constexpr int kTile = 64;

inline uint8_t Clamp(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

} // namespace

void Detail::YccRowScalar(YccSampling sampling, const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar,
                          const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int x0, int count, uint8_t* r,
                          uint8_t* g, uint8_t* b)
{
    const auto convert = [&](int k, int u, int v) {
        const int l = y[k];
        const int cb = u - 128;
        const int cr = v - 128;
        r[k] = Clamp(l + ((91881 * cr + 32768) >> 16));
        g[k] = Clamp(l + ((-22554 * cb - 46802 * cr + 32768) >> 16));
        b[k] = Clamp(l + ((116130 * cb + 32768) >> 16));
    };
    if (sampling == YccSampling::k444) {
        for (int k = 0; k < count; ++k)
            convert(k, cbNear[x0 + k], crNear[x0 + k]);
        return;
    }
    // 4:2:2 widens one row: its sums are 4 x (near = far) with the
    // additions 4 and 8 (see JpegYcc.h).
    if (sampling == YccSampling::k422) {
        cbFar = cbNear;
        crFar = crNear;
    }
    const int evenAdd = sampling == YccSampling::k420 ? 8 : 4;
    const int oddAdd = sampling == YccSampling::k420 ? 7 : 8;
    // Column sums of chroma columns c0 - 1 .. c0 + n (index + 1), the
    // columns beyond the row taken from its edges.
    const int c0 = x0 / 2;
    const int n = (count + 1) / 2;
    int sb[kTile / 2 + 2];
    int sr[kTile / 2 + 2];
    for (int i = 0; i < n + 2; ++i) {
        const int c = std::clamp(c0 - 1 + i, 0, chromaWidth - 1);
        sb[i] = 3 * cbNear[c] + cbFar[c];
        sr[i] = 3 * crNear[c] + crFar[c];
    }
    for (int k = 0; k < count; ++k) {
        const int i = (k >> 1) + 1;
        if (k & 1)
            convert(k, (3 * sb[i] + sb[i + 1] + oddAdd) >> 4, (3 * sr[i] + sr[i + 1] + oddAdd) >> 4);
        else
            convert(k, (3 * sb[i] + sb[i - 1] + evenAdd) >> 4, (3 * sr[i] + sr[i - 1] + evenAdd) >> 4);
    }
}

void Detail::YccRow(YccSampling sampling, const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar,
                    const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int x0, int count, uint8_t* r,
                    uint8_t* g, uint8_t* b)
{
    if (DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2)
        YccRowAvx2(sampling, y, cbNear, cbFar, crNear, crFar, chromaWidth, x0, count, r, g, b);
    else
        YccRowScalar(sampling, y, cbNear, cbFar, crNear, crFar, chromaWidth, x0, count, r, g, b);
}

void Detail::YccTilesRowScalar(YccSampling sampling, const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar,
                               const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int width, int tileFrom,
                               int tileEnd, uint8_t* const* tiles, int offset)
{
    for (int tx = tileFrom; tx < tileEnd; ++tx) {
        const int x0 = tx * kTile;
        uint8_t* const* d = tiles + size_t(tx - tileFrom) * 3;
        YccRowScalar(sampling, y + x0, cbNear, cbFar, crNear, crFar, chromaWidth, x0, std::min(kTile, width - x0),
                     d[0] + offset, d[1] + offset, d[2] + offset);
    }
}

void Detail::YccTilesRow(YccSampling sampling, const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar,
                         const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int width, int tileFrom,
                         int tileEnd, uint8_t* const* tiles, int offset)
{
    if (DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2)
        YccTilesRowAvx2(sampling, y, cbNear, cbFar, crNear, crFar, chromaWidth, width, tileFrom, tileEnd, tiles,
                        offset);
    else
        YccTilesRowScalar(sampling, y, cbNear, cbFar, crNear, crFar, chromaWidth, width, tileFrom, tileEnd, tiles,
                          offset);
}

void YccBandToPlane(DataStorage::PixelPlane& plane, int y0, int rows, const uint8_t* const* luma,
                    const uint8_t* const* cb, const uint8_t* const* cr, int chromaFirst, int chromaHeight,
                    int chromaWidth, YccSampling sampling, int tileFrom, int tileEnd)
{
    DataChannel* ch[3] = {plane.GetChannelForWrite(DataStorage::kChannelRed),
                          plane.GetChannelForWrite(DataStorage::kChannelGreen),
                          plane.GetChannelForWrite(DataStorage::kChannelBlue)};
    const int width = plane.Width();
    const int tilesX = ch[0]->tilesX();
    const int ty = y0 / kTile;
    // Every tile of the band is open at once and the rows are made in
    // order, each across the whole width: the luma and chroma rows are read
    // front to back (a tile column at a time, each row's 64 bytes lay a row
    // apart and most reads missed the cache).
    tileEnd = std::min(tileEnd, tilesX);
    if (tileFrom >= tileEnd)
        return;
    const int open = tileEnd - tileFrom;
    std::vector<DataChannel::TileReadWrite> cursors(size_t(3) * size_t(open));
    std::vector<uint8_t*> dst(cursors.size());
    std::unique_ptr<uint8_t[]> spare;
    for (int tx = tileFrom; tx < tileEnd; ++tx) {
        const int w = std::min(kTile, width - tx * kTile);
        // A tile whose every element is written skips the copy of its old
        // content; an edge tile keeps the elements beyond the image.
        const int mode = (w == kTile && rows == kTile) ? DataChannel::TileReadWrite::kOverwrite : 0;
        for (int c = 0; c < 3; ++c) {
            const size_t k = size_t(tx - tileFrom) * 3 + size_t(c);
            cursors[k] = DataChannel::TileReadWrite(ch[c], ty * tilesX + tx, mode);
            if (cursors[k].isOpen()) {
                dst[k] = cursors[k].data();
            } else {
                // A tile that cannot be opened is left as it is.
                if (!spare)
                    spare.reset(new uint8_t[kTile * kTile]);
                dst[k] = spare.get();
            }
        }
    }
    const auto row =
        DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2 ? Detail::YccTilesRowAvx2 : Detail::YccTilesRowScalar;
    for (int i = 0; i < rows; ++i) {
        const int yy = y0 + i;
        // (4:2:2 and 4:4:4 read the near rows only.)
        const bool halvedDown = sampling == YccSampling::k420;
        const int nearRow = halvedDown ? yy / 2 : yy;
        const int farRow = !halvedDown ? nearRow
                           : (yy & 1)  ? std::min(nearRow + 1, chromaHeight - 1)
                                       : std::max(nearRow - 1, 0);
        const int n = nearRow - chromaFirst;
        const int f = farRow - chromaFirst;
        row(sampling, luma[i], cb[n], cb[f], cr[n], cr[f], chromaWidth, width, tileFrom, tileEnd, dst.data(),
            i * kTile);
    }
}

} // namespace Zorpa::Document::FileFormat
