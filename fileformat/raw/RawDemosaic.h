// Demosaic kernels of the RAW development: a mosaic (each pixel's own sample
// in the channel of its filter colour, 32-bit float, linear and
// white-balanced) becomes full colour in place. Each kernel keeps every
// pixel's own sample unchanged. Cancellation arrives through the progress
// object as FileFormatError "Canceled by user"; rows finished before it stay
// demosaiced, the rest keeps the mosaic.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <vector>

namespace Zorpa::DataStorage {
class PixelPlane;
class ProgressData;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document::FileFormat {

// Ordinary 2 x 2 Bayer cells (the 16-byte 2-column pattern): per pixel a
// horizontal or vertical hypothesis chosen by the roughness of the colour
// differences, then inverse-gradient weighted colour differences. Planes
// lower than 8 rows or narrower than 2 columns are left unchanged.
void DeMosaicBayerImage(DataStorage::PixelPlane& plane, const QByteArray& pattern, DataStorage::ProgressData* progress);

// The colours cell[row][col] of the Bayer cell a 16-byte 2-column pattern
// repeats; throws FileFormatError "[RAW demosaic] the colour filter is not a
// Bayer pattern" otherwise (as DeMosaicBayerImage does).
void BayerCellOf(const QByteArray& pattern, uint8_t cell[2][2]);

// Receives a finished demosaic tile: the rectangle x0..x1, y0..y1, its rows
// one after another (x1 - x0 pixels of three floats each).
using DemosaicTileSink = std::function<void(int x0, int x1, int y0, int y1, const float* tile)>;

// The Bayer kernel of DeMosaicBayerImage over a mosaic already read out (w x
// h samples, row by row; w >= 2, h >= 8), with the same results. Every tile
// goes to sink on the pool thread that computed it; tiles never overlap.
// Between groups of tiles, rowsRead(y) (when given) tells on the calling
// thread that mosaic rows above y are not read again.
void DeMosaicBayerMosaic(const std::vector<float>& mosaic, int w, int h, const uint8_t cell[2][2],
                         const DemosaicTileSink& sink, const std::function<void(int)>& rowsRead,
                         DataStorage::ProgressData* progress);

// 6 x 6 X-Trans cells (36-byte pattern).
void DeMosaicXTransImage(DataStorage::PixelPlane& plane, const QByteArray& pattern,
                         DataStorage::ProgressData* progress);

// The diagonal Fuji lattice (16-byte 4 x 4 pattern), before RebuildFujiLayout.
void DeMosaicRafImage(DataStorage::PixelPlane& plane, const QByteArray& pattern, DataStorage::ProgressData* progress);

// Green, cyan, magenta, yellow mosaics (channels 3, 5, 6, 7; 16-byte
// 2-column pattern of positions 0..3).
void DeMosaicGMCYImage(DataStorage::PixelPlane& plane, const QByteArray& pattern, DataStorage::ProgressData* progress);

} // namespace Zorpa::Document::FileFormat
