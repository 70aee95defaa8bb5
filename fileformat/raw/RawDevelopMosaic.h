// The Bayer development in one walk: the 16-bit mosaic plane of
// ReadBayerImage becomes 16-bit sRGB without the float planes of the staged
// development. The mosaic is read out band by band, linearised and white
// balanced into one float per pixel while the plane's tiles are released;
// the demosaic hands each finished tile straight to the fused colour rule
// (FusedDevelopment), which writes the 16-bit result. The float operations
// are those of LinearizePlane, ApplyWhiteBalance, DeMosaicBayerImage and
// DevelopFused in the same order, so the pixels are the same as theirs.
// Peak memory is the mosaic (one float a pixel) and the result, where the
// staged order holds two or three planes of three floats a pixel.
#pragma once

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {
class PixelPlane;
class ProgressData;
class raw_1d_function;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document::FileFormat {

struct CameraSensor;

struct LinearMosaic
{
    std::vector<float> samples; // row by row, width x height
    int width = 0, height = 0;
    uint8_t cell[2][2] = {{0, 0}, {0, 0}};
};

// Whether the plane (as ReadBayerImage left it) can take the one-walk
// development: a 2 x 2 Bayer sensor (not X-Trans, Fuji or four-colour), 16-bit
// red, green and blue, at least 2 x 8 pixels.
bool CanDevelopMosaicInOneWalk(const CameraSensor& sensor, const DataStorage::PixelPlane& plane);

// The linear, white-balanced own sample of every pixel; the plane is left
// empty of pixels (its tiles released band by band as they are read). Throws
// FileFormatError when the sensor's pattern is not a Bayer cell.
LinearMosaic TakeLinearMosaic(const CameraSensor& sensor, DataStorage::PixelPlane& plane);

// Demosaics and develops the mosaic into out (16-bit red, green, blue and
// opaque alpha, the mosaic's size); the mosaic's samples are released.
// Cancellation through progress throws "Canceled by user".
void DevelopLinearMosaic(const CameraSensor& sensor, LinearMosaic& mosaic, const DataStorage::raw_1d_function& encoding,
                         DataStorage::PixelPlane& out, DataStorage::ProgressData* progress);

} // namespace Zorpa::Document::FileFormat
