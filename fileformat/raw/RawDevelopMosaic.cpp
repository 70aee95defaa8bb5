// The Bayer development in one walk: see RawDevelopMosaic.h.
#include "fileformat/raw/RawDevelopMosaic.h"

#include "core/JobsPool.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/raw/CameraSensor.h"
#include "fileformat/raw/RawColorPasses.h"
#include "fileformat/raw/RawDemosaic.h"
#include "fileformat/raw/RawStages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Rows read out of the 16-bit plane at once: whole tile rows.
constexpr int kReadRows = 512;

const std::vector<int>& RgbIds()
{
    static const std::vector<int> ids{DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue};
    return ids;
}

// Every tile of the channels that lies in rows y0..y1 (whole tile rows, or
// up to the bottom) takes the shared zero tile.
void ReleaseRows(PixelPlane& plane, int y0, int y1)
{
    for (int id : RgbIds()) {
        DataStorage::DataChannel* ch = plane.GetChannelForWrite(id);
        if (!ch)
            continue;
        const int ty0 = y0 >> DataStorage::DataChannel::kTileShift;
        const int ty1 = std::min(ch->tilesY(), (y1 + DataStorage::DataChannel::kTileSize - 1) >>
                                                   DataStorage::DataChannel::kTileShift);
        for (int ty = ty0; ty < ty1; ++ty)
            for (int tx = 0; tx < ch->tilesX(); ++tx)
                ch->setTileValue(ch->tileIndex(tx, ty), nullptr);
    }
}

} // namespace

bool CanDevelopMosaicInOneWalk(const CameraSensor& s, const PixelPlane& plane)
{
    return s.BayerRGBG && !s.XTrans && !s.FullColor && !s.FujiRaf && !s.FourColorGMCY && !s.Monochrome &&
           s.FujiWidth <= 0 && plane.GetChannelMask(DataStorage::kAllChannelsMask) == uint32_t(kSetRGB) &&
           plane.GetCommonType() == kType16 && plane.Width() >= 2 && plane.Height() >= 8;
}

LinearMosaic TakeLinearMosaic(const CameraSensor& s, PixelPlane& plane)
{
    LinearMosaic m;
    BayerCellOf(s.Pattern, m.cell);
    const int w = plane.Width(), h = plane.Height();
    m.width = w;
    m.height = h;
    m.samples.resize(size_t(w) * size_t(h));
    // LinearizePlane's black levels and ApplyWhiteBalance's multipliers by
    // colour (red, green, blue).
    const float white = float(s.WhiteLevel > 0 ? s.WhiteLevel : 1);
    float black[3], balance[3];
    for (size_t c = 0; c < 3; ++c) {
        black[c] = c < s.BlackLevels.size() ? float(s.BlackLevels[c]) / white : 0.0f;
        balance[c] = s.WhiteBalance[c];
    }
    const float* table = s.LinearisationTable.data();
    const int last = int(s.LinearisationTable.size()) - 1;
    const PixelFormat format(RgbIds(), kType16);
    std::vector<uint16_t> band(size_t(w) * kReadRows * 3);
    for (int y0 = 0; y0 < h; y0 += kReadRows) {
        const int y1 = std::min(h, y0 + kReadRows);
        DataStorage::getPlaneData(plane, Rect(0, y0, w, y1), band.data(), 0, format);
        JobsPool::ParallelFor(
            uint32_t(y0), uint32_t(y1),
            [&](uint32_t r0, uint32_t r1) {
                for (int y = int(r0); y < int(r1); ++y) {
                    const uint16_t* src = band.data() + size_t(y - y0) * size_t(w) * 3;
                    float* dst = m.samples.data() + size_t(y) * size_t(w);
                    const uint8_t* line = m.cell[y & 1];
                    for (int x = 0; x < w; ++x) {
                        const uint8_t c = line[x & 1];
                        const int i = std::min(int(src[size_t(x) * 3 + c]), last);
                        const float l = table[i] - black[c];
                        dst[x] = (l > 0.0f ? l : 0.0f) * balance[c];
                    }
                }
            },
            16);
        ReleaseRows(plane, y0, y1);
    }
    return m;
}

void DevelopLinearMosaic(const CameraSensor& s, LinearMosaic& m, const DataStorage::raw_1d_function& encoding,
                         PixelPlane& out, DataStorage::ProgressData* progress)
{
    const FusedDevelopment develop(s, encoding);
    const int w = m.width;
    out = PixelPlane(uint32_t(kSetRGBAlpha), kType16, QSize(m.width, m.height));
    const std::vector<int> rgba{DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue,
                                DataStorage::kChannelAlpha};
    const PixelFormat outFormat(rgba, kType16);
    // Mosaic rows the demosaic has left behind give their memory back while
    // the result fills up (whole pages inside the vector; they are never
    // read again, and the vector is released at the end).
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096);
    const uintptr_t first = (reinterpret_cast<uintptr_t>(m.samples.data()) + page - 1) & ~(page - 1);
    uintptr_t released = first;
    const auto rowsRead = [&](int y) {
        const uintptr_t end = reinterpret_cast<uintptr_t>(m.samples.data() + size_t(y) * size_t(w)) & ~(page - 1);
        if (end > released) {
            madvise(reinterpret_cast<void*>(released), end - released, MADV_DONTNEED);
            released = end;
        }
    };
    DeMosaicBayerMosaic(
        m.samples, m.width, m.height, m.cell,
        [&](int x0, int x1, int y0, int y1, const float* tile) {
            // The tile is written from this thread: a nested parallel write
            // would let this thread run another tile meanwhile, which would
            // reuse the buffer.
            const JobsPool::SerialScope serial;
            thread_local std::vector<uint16_t> pixels;
            const size_t n = size_t(x1 - x0) * size_t(y1 - y0);
            pixels.resize(n * 4);
            develop.Develop(tile, n, pixels.data());
            DataStorage::setPlaneData(out, Rect(x0, y0, x1, y1), pixels.data(), 0, outFormat);
        },
        rowsRead, progress);
    m.samples = std::vector<float>();
}

} // namespace Zorpa::Document::FileFormat
