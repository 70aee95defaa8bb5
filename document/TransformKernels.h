// Resampling kernels of layer and selection transforms, and the geometry
// that places transformed data on the 64-pixel tile grid.
//
// Every kernel takes M, the matrix that maps destination pixel coordinates
// back into source pixel coordinates (row vectors, as ProjectiveMatrix), and
// walks the 64 x 64 destination tiles that meet the destination rectangle,
// copying per tile only the source rectangle that the tile needs. Pixel
// (x, y) is sampled at its centre (x + 0.5, y + 0.5); source pixel (i, j)
// covers [i, i + 1) x [j, j + 1). Shrinking by 2 or more pre-reduces the
// copied source by block means so that the filter stays at 2 x 2 or 4 x 4
// taps. Kernels return false when the progress object's cancel flag stopped
// them after a tile; what was written so far stays.
#pragma once

#include "core/ProjectiveMatrix.h"
#include "datastorage/DataChannel.h"
#include "datastorage/Rect.h"

#include <QPointF>
#include <QSize>

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {
class ProgressData;
class PixelPlane;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document {

using RectI = Zorpa::Detail::RectT<int>;
using RectD = Zorpa::Detail::RectT<double>;

// Where transformed data goes: `pixels` is the mapped rectangle in document
// pixels; the new data has `size` and sits at `origin` (its left and top
// moved down to a multiple of 64, the fraction kept); `offset` is where the
// mapped rectangle starts inside the new data.
struct TransformDestination
{
    RectI pixels;
    QSize size;
    QPointF origin;
    QPoint offset;
    // The destination rectangle inside the new data.
    RectI DataRect() const
    {
        return RectI(offset.x(), offset.y(), offset.x() + pixels.Width(), offset.y() + pixels.Height());
    }
};

TransformDestination TransformDestinationRect(const RectI& sourceRect, const ProjectiveMatrix& m);

// Bounding box of a mapped rectangle (perspective division included).
RectD MapRect(const ProjectiveMatrix& m, const RectD& r);

// A pure translation (1, 0, 0 / 0, 1, 0 / tx, ty, 1) gets whole-pixel
// translations floor(tx), floor(ty); any other matrix is left alone.
void SnapTranslation(ProjectiveMatrix& m);

// True when the four corners, in order, form a convex quadrilateral.
bool IsConvexQuad(const QPointF corners[4]);

// The source rectangle that destination rectangle `dst` needs. `fallback`
// bounds the answer when a strong perspective folds the mapped outline.
RectI TransformSourceRect(const RectI& dst, const RectI& fallback, const ProjectiveMatrix& m,
                          const ProjectiveMatrix& forward);

// Shrinks a w x h buffer in place to ceil(w/cx) x ceil(h/cy) block means;
// integer types sum in 32 bits and truncate.
template <class T>
void boxReduceInPlace(int cx, int cy, int width, int height, T* buffer, std::vector<float>& scratch);

// Interpolation kinds of a transform's flags.
enum InterpolationKind : int { kNearest = 0, kBilinear = 1, kBicubic = 2 };
int InterpolationFromFlags(uint32_t flags);

// Single-channel kernels (selection masks). `fallback` is the source's
// content bounds; `outside` is the value of pixels no source pixel reaches.
template <class T>
bool transformChannelNearest(const DataStorage::DataChannel& source, DataStorage::DataChannel& dest,
                             const RectI& fallback, const RectI& dstRect, const ProjectiveMatrix& m,
                             DataStorage::ProgressData* progress, T outside);
template <class T>
bool transformChannelBilinear(const DataStorage::DataChannel& source, DataStorage::DataChannel& dest,
                              const RectI& fallback, const RectI& dstRect, const ProjectiveMatrix& m,
                              DataStorage::ProgressData* progress, T outside);
// `clamp` limits float results to [0, 1]; integer results always clamp.
template <class T>
bool transformChannelBicubic(const DataStorage::DataChannel& source, DataStorage::DataChannel& dest,
                             const RectI& fallback, const RectI& dstRect, const ProjectiveMatrix& m,
                             DataStorage::ProgressData* progress, T outside, bool clamp);

// Dispatch by the channel's element type (-1, -2, -3) and kind; false for
// any other type (nothing written).
bool TransformChannel(const DataStorage::DataChannel& source, DataStorage::DataChannel& dest, const RectI& fallback,
                      const RectI& dstRect, const ProjectiveMatrix& m, int kind, DataStorage::ProgressData* progress);

// Plane kernels (raster layers): colour channels 1 to 12 and alpha 13 of
// the source; `background` has one value per colour channel (null: the
// type's maximum) and matters only for a destination without alpha.
template <class T>
bool transformPlaneNearest(const DataStorage::PixelPlane& source, DataStorage::PixelPlane& dest, const RectI& dstRect,
                           const ProjectiveMatrix& m, DataStorage::ProgressData* progress, const T* background);
template <class T>
bool transformPlaneBilinear(const DataStorage::PixelPlane& source, DataStorage::PixelPlane& dest, const RectI& dstRect,
                            const ProjectiveMatrix& m, DataStorage::ProgressData* progress, const T* background);

// Dispatch by the source's common sample type (-1, -2, -3) and the kind
// (bicubic through the data-storage resampler). False for mixed types
// (nothing written) and when cancelled.
bool TransformPlaneTo(const DataStorage::PixelPlane& source, DataStorage::PixelPlane& dest, const RectI& dstRect,
                      const ProjectiveMatrix& m, int kind, DataStorage::ProgressData* progress, const void* background);

} // namespace Zorpa::Document
