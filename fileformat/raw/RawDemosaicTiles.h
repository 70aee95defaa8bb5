// The walk every tiled demosaic kernel shares: the mosaic read out of the
// plane's red, green and blue channels, then tiles (each with a scratch of
// its worker thread) computed a group of bands at a time on the job pool,
// each group written back into the plane (or each tile handed on) and
// counted as one progress step.
#pragma once

#include "core/JobsPool.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatBase.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Zorpa::Document::FileFormat {

// The float red, green, blue layout the kernels read and write.
inline DataStorage::PixelFormat DemosaicRgbFormat()
{
    return DataStorage::PixelFormat(
        std::vector<int>{DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue}, kTypeFloat);
}

// Each pixel's own sample (channel colourAt(x, y) of 0..2), read from the
// plane in bands of `rows` rows.
template <class ColourAt>
std::vector<float> ReadMosaic(const DataStorage::PixelPlane& plane, int rows, const ColourAt& colourAt)
{
    const int w = plane.Width(), h = plane.Height();
    std::vector<float> mosaic(size_t(w) * size_t(h));
    // No taller than the picture: a small one reserves only its own rows.
    std::vector<float> band(size_t(w) * size_t(std::min(rows, h)) * 3);
    const DataStorage::PixelFormat rgb = DemosaicRgbFormat();
    for (int y0 = 0; y0 < h; y0 += rows) {
        const int y1 = std::min(h, y0 + rows);
        DataStorage::getPlaneData(plane, Zorpa::Detail::RectT<int>(0, y0, w, y1), band.data(), 0, rgb);
        JobsPool::ParallelFor(
            uint32_t(y0), uint32_t(y1),
            [&](uint32_t r0, uint32_t r1) {
                for (uint32_t y = r0; y < r1; ++y)
                    for (int x = 0; x < w; ++x)
                        mosaic[size_t(y) * size_t(w) + size_t(x)] =
                            band[(size_t(y - uint32_t(y0)) * size_t(w) + size_t(x)) * 3 + colourAt(uint32_t(x), y)];
            },
            16);
    }
    return mosaic;
}

// Calls runTile(x0, x1, y0, y1, scratch, out, groupY0) for every tile of
// tileW x tileH; out holds the group's rows from groupY0 on, three floats a
// pixel, and goes into the plane when the group is done.
template <class Scratch, class RunTile>
void RunDemosaicTiles(DataStorage::PixelPlane& plane, int tileW, int tileH, int groupBands, const RunTile& runTile,
                      DataStorage::ProgressData* progress)
{
    const int w = plane.Width(), h = plane.Height();
    const DataStorage::PixelFormat rgb = DemosaicRgbFormat();
    DataStorage::ProgressRangeGuard range(progress);
    const int bands = (h + tileH - 1) / tileH;
    const int groups = (bands + groupBands - 1) / groupBands;
    if (progress)
        progress->SetTotal(groups);
    const int across = (w + tileW - 1) / tileW;
    // A group's rows, or the picture's when it is shorter than a group.
    std::vector<float> out(size_t(w) * size_t(std::min(int64_t(h), int64_t(tileH) * groupBands)) * 3);
    std::vector<Scratch> scratch(size_t(MaxThreads()) + 1);
    for (int g = 0; g < groups; ++g) {
        const int firstBand = g * groupBands, lastBand = std::min(bands, firstBand + groupBands);
        const int gy0 = firstBand * tileH, gy1 = std::min(h, lastBand * tileH);
        JobsPool::ParallelFor(0, uint32_t(across * (lastBand - firstBand)), [&](uint32_t t0, uint32_t t1) {
            const int worker = worker_index;
            Scratch& sc = scratch[size_t(worker < 0 || worker >= MaxThreads() ? MaxThreads() : worker)];
            for (uint32_t t = t0; t < t1; ++t) {
                const int band = firstBand + int(t) / across, col = int(t) % across;
                runTile(col * tileW, std::min(w, (col + 1) * tileW), band * tileH, std::min(h, (band + 1) * tileH), sc,
                        out.data(), gy0);
            }
        });
        DataStorage::setPlaneData(plane, Zorpa::Detail::RectT<int>(0, gy0, w, gy1), out.data(), 0, rgb);
        CheckCancelAndUpdate(progress);
    }
}

// The same walk over a w x h picture for kernels that hand tiles on instead
// of writing the plane: runTile(x0, x1, y0, y1, scratch, tile) fills a
// buffer of the worker thread with the tile's rows one after another (x1 -
// x0 pixels of three floats), then tileDone(x0, x1, y0, y1, tile) runs on
// the same thread. After each group of bands, groupDone(groupY1) runs on the
// calling thread and progress counts one step.
template <class Scratch, class RunTile, class TileDone, class GroupDone>
void RunDemosaicTilesInto(int w, int h, int tileW, int tileH, int groupBands, const RunTile& runTile,
                          const TileDone& tileDone, const GroupDone& groupDone, DataStorage::ProgressData* progress)
{
    DataStorage::ProgressRangeGuard range(progress);
    const int bands = (h + tileH - 1) / tileH;
    const int groups = (bands + groupBands - 1) / groupBands;
    if (progress)
        progress->SetTotal(groups);
    const int across = (w + tileW - 1) / tileW;
    std::vector<Scratch> scratch(size_t(MaxThreads()) + 1);
    std::vector<std::vector<float>> tiles(size_t(MaxThreads()) + 1);
    for (int g = 0; g < groups; ++g) {
        const int firstBand = g * groupBands, lastBand = std::min(bands, firstBand + groupBands);
        JobsPool::ParallelFor(0, uint32_t(across * (lastBand - firstBand)), [&](uint32_t t0, uint32_t t1) {
            const int worker = worker_index;
            const size_t slot = size_t(worker < 0 || worker >= MaxThreads() ? MaxThreads() : worker);
            Scratch& sc = scratch[slot];
            std::vector<float>& tile = tiles[slot];
            tile.resize(size_t(std::min(w, tileW)) * size_t(std::min(h, tileH)) * 3);
            for (uint32_t t = t0; t < t1; ++t) {
                const int band = firstBand + int(t) / across, col = int(t) % across;
                const int x0 = col * tileW, x1 = std::min(w, (col + 1) * tileW);
                const int y0 = band * tileH, y1 = std::min(h, (band + 1) * tileH);
                runTile(x0, x1, y0, y1, sc, tile.data());
                tileDone(x0, x1, y0, y1, static_cast<const float*>(tile.data()));
            }
        });
        groupDone(std::min(h, lastBand * tileH));
        CheckCancelAndUpdate(progress);
    }
}

} // namespace Zorpa::Document::FileFormat
