// Demosaic kernels of the RAW development: a mosaic (each pixel's own sample
// in the channel of its filter colour, 32-bit float, linear and
// white-balanced) becomes full colour in place. Each kernel keeps every
// pixel's own sample unchanged. Cancellation arrives through the progress
// object as FileFormatError "Canceled by user"; rows finished before it stay
// demosaiced, the rest keeps the mosaic.
#pragma once

#include <QByteArray>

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

// 6 x 6 X-Trans cells (36-byte pattern).
void DeMosaicXTransImage(DataStorage::PixelPlane& plane, const QByteArray& pattern,
                         DataStorage::ProgressData* progress);

// The diagonal Fuji lattice (16-byte 4 x 4 pattern), before RebuildFujiLayout.
void DeMosaicRafImage(DataStorage::PixelPlane& plane, const QByteArray& pattern, DataStorage::ProgressData* progress);

// Green, cyan, magenta, yellow mosaics (channels 3, 5, 6, 7; 16-byte
// 2-column pattern of positions 0..3).
void DeMosaicGMCYImage(DataStorage::PixelPlane& plane, const QByteArray& pattern, DataStorage::ProgressData* progress);

} // namespace Zorpa::Document::FileFormat
