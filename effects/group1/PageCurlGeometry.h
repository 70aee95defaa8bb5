// The curled-page model of the Page Curl effect and its per-pixel renderer.
//
// A straight fold line crosses the image; the page on the lifted side
// (K > 0) is gone and lies rolled up over the line, seen from above. With
// obliquity 50 the roll is a cylinder of radius R; otherwise a cone whose apex
// lies on the extension of the fold segment. For every turn of the roll a
// sample sees the lower half (the printed side: the image, shaded) and the
// upper half (the back of the paper: the side colour, shaded); the back is
// laid over the front.
//
// CurlGeometry is filled once per run by SetupCurlGeometry and only read by
// the renderer, which keeps no state: EvaluateCurlSample works out one sample,
// SupersampleCurlPixel averages 81 of them for a pixel on a boundary, and
// CompositePixelOver lays one pixel over another by their alphas. All of it is
// single precision; integer samples are normalised to 0..1 and stored rounded
// (add 0.5 and truncate, -0.5 for negatives), then clamped to the type's range.
//
// Code map, one byte per pixel: 2 untouched (initial), 1 removed (lifted side,
// nothing of the roll there), 16n + 3 the front of turn n was written last,
// 16n + 4 a back sample of turn n was written last. The passes test only the
// low four bits (4: the pixel has a back layer to lay over the front).
#pragma once

#include "datastorage/PixelFormat.h"
#include "datastorage/Rect.h"

#include <cstdint>

namespace Zorpa::DataStorage {
class DataPyramid;
}

namespace Zorpa::Effects {

constexpr uint8_t kCurlUntouched = 2;
constexpr uint8_t kCurlRemoved = 1;

struct CurlGeometry
{
    // Whole working image (source with alpha), interleaved in the working
    // format, stride W * pixelSize; null when the source pyramid is read.
    const uint8_t* image = nullptr;
    const DataStorage::DataPyramid* source = nullptr;
    // Without the buffer: whether the source's samples are of the working
    // format's type (then whole source tiles are read into a small cache of
    // each thread's, instead of a 2 x 2 block per sample), and the key that
    // tells this run's cached tiles from another's (SetupCurlGeometry sets
    // a fresh one).
    bool cacheTiles = false;
    uint64_t cacheKey = 0;
    DataStorage::PixelFormat format;
    int sampleType = 0; // -1 8-bit, -2 16-bit, -3 float
    int channels = 0;
    int pixelSize = 0;
    int alphaPos = 0;
    alignas(8) uint8_t side[32] = {};
    alignas(8) uint8_t black[32] = {};

    int W = 0;
    int H = 0;
    float R = 0.f;
    int L = 0;
    float N = 0.f;
    int E = 50;
    float g = 0.f;
    float cx = 0.f;
    float cy = 0.f;
    float cosL = 1.f;
    float sinL = 0.f;
    float x1 = -1.f;
    float y1 = -1.f;
    float x2 = -1.f;
    float y2 = -1.f;
    float len = 0.f;
    float X = 0.f;
    float ax = 0.f;
    float ay = 0.f;
    float Y = 0.f;
    // The fold line does not cross the image in two distinct points; the
    // roll is then rendered as a cylinder (see SetupCurlGeometry).
    bool degenerate = false;

    bool IsCylinder() const { return E == 50; }
};

// The geometric part of a run's set-up, from the image size and the
// parameters: radius share, slope (angle in degrees, distance as a fraction
// of half the diagonal), obliquity share and gradient. Returns false when a
// conical roll is too thick for its fold segment (cone ratio Y >= 1); the run
// then refuses. When the fold line misses the image or only touches it, the
// segment is degenerate: a cone cannot be placed along it, so the roll is a
// cylinder (whose rendering needs no segment) and no ratio is infinite.
bool SetupCurlGeometry(CurlGeometry& g, int W, int H, float radius, double slopeX, double slopeY, float obliquity,
                       float gradient);

// The pixel-format part: working format (one sample type, alpha included),
// side and black pixels already converted into it. False for a format
// without alpha, of mixed or unsupported type, or too wide.
bool SetCurlPixelFormat(CurlGeometry& g, const DataStorage::PixelFormat& format, const void* sidePixel,
                        const void* blackPixel);

// One sample at image coordinates (x, y) (a pixel centre is column + 0.5,
// row + 0.5): updates the front pixel, the back pixel and the code byte.
void EvaluateCurlSample(float x, float y, uint8_t* front, uint8_t* back, uint8_t& code, const CurlGeometry& g);

// The output pixel becomes the average of 81 evaluations inside pixel
// (column, row), each starting from the unprocessed source pixel.
void SupersampleCurlPixel(int column, int row, uint8_t* output, const uint8_t* sourcePixel, const CurlGeometry& g);

// Lays the source pixel over the destination pixel by their alphas.
void CompositePixelOver(uint8_t* destination, const uint8_t* source, int alphaPos, int channels, int sampleType);

// A tile wholly beyond the roll's reach: every pixel centre more than R + 1
// from the fold line, all on the kept side (the first pass changes nothing
// there) or all on the lifted side (every pixel is removed: code 1, alpha
// 0). Only a cylinder's reach is the same everywhere; a cone's tiles, and
// tiles near the line, are Mixed and go through the first pass.
enum class CurlTileClass { Mixed, Untouched, Removed };
CurlTileClass ClassifyCurlTile(const CurlGeometry& g, const Detail::RectT<int>& r);

// The run's passes over one tile rectangle r of the image. front and back
// hold r's pixels (stride r.Width() * pixelSize); codes is the whole image's
// code map (W bytes per row). First pass: evaluates every pixel centre and
// answers whether any code of r is not 2 (the tile must be written back).
bool CurlFirstPassTile(const CurlGeometry& g, const Detail::RectT<int>& r, uint8_t* front, uint8_t* back,
                       uint8_t* codes);
// Second pass: pixels whose 3 x 3 neighbourhood (clipped to the image) holds
// another code are supersampled from the unprocessed source pixels in src;
// otherwise a pixel with a back layer gets it laid over. Answers whether any
// pixel was written.
bool CurlSecondPassTile(const CurlGeometry& g, const Detail::RectT<int>& r, const uint8_t* src, uint8_t* front,
                        const uint8_t* back, const uint8_t* codes);

} // namespace Zorpa::Effects
