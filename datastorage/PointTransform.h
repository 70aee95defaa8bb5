// Resampling of a pixel plane through a 3 x 3 point transform.
//
// Every destination pixel is mapped back into the source (the matrix maps
// destination to source) and filtered with a 4 x 4 cubic convolution kernel
// (Keys, a = -0.75). A transform that shrinks by two or more along a source
// axis first box-reduces the fetched source by that integer factor (colour
// weighted by alpha when the source has a non-opaque alpha). Pixels near the
// mapped border get fractional coverage: it goes into the destination alpha,
// or blends the result over per-channel background values.
#pragma once

#include "datastorage/PerspectiveMatrix.h"
#include "datastorage/Rect.h"

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {

class PixelPlane;
class ProgressData;

// Renders dstRect (clipped to destination) of destination from source through
// matrix (destination -> source, invertible). The colour channels are the
// source's channels other than alpha (13), ascending; the destination holds
// each of them with sample type T (uint8_t, uint16_t or float) and must be
// another plane. background: one value per colour channel (null: full value),
// used only when the destination has no alpha. False only when cancelled.
template <typename T>
bool transformPlane(const PixelPlane& source, PixelPlane& destination, const Detail::RectT<int>& dstRect,
                    const PerspectiveMatrix& matrix, ProgressData* progress = nullptr, const T* background = nullptr);

// Box reduction in place of an interleaved buffer of width x height pixels of
// channels samples by fx x fy blocks (partial blocks at the right and bottom
// average what they hold; integer results truncate). Reduced pixel (u, v) is
// written where pixel (u, v) was: the row stride stays width x channels.
template <typename T>
void reduceBoxedInPlace(int fx, int fy, int width, int height, T* buffer, std::vector<double>& scratch, int channels);

// The same for colour weighted by the alpha of each pixel (alpha buffer of
// one sample per pixel, row stride width; read, not changed). A block whose
// alpha sum is below 1e-5 divides by 1. Integer results are rounded half away
// from zero.
template <typename T>
void reduceBoxedWeighted(int fx, int fy, int width, int height, T* colour, std::vector<double>& scratch, const T* alpha,
                         std::vector<double>& scratch2, int channels);

} // namespace Zorpa::DataStorage
