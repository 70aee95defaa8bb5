// Plane geometry of the RAW import: rescaling to square pixels and the
// upright image of a diagonal (45 degree) Fuji lattice. Turning a plane
// upright by its EXIF orientation is the shared ApplyOrientation of
// fileformat/jpeg/JpegOrientation.h. Both operations build a new plane and
// swap it into the caller's; on cancellation the caller's plane is left.
#pragma once

namespace Zorpa::DataStorage {
class PixelPlane;
class ProgressData;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document::FileFormat {

// New size trunc(W * h + 0.5) x trunc(H * v + 0.5) (single precision),
// bilinear with centred pixels; every channel 1..17 keeps its type and the
// values are not clamped (linear highlights above 1 survive).
void ScalePlane(DataStorage::PixelPlane& plane, float horizontal, float vertical, DataStorage::ProgressData* progress);

// W x H (H >= 6) becomes trunc(W * sqrt(2)/2 + 0.5) x trunc(H * sqrt(2) + 0.5),
// red, green, blue and a blank alpha, float. Intermediate rows alternate the
// diagonal mean of two source rows and the horizontal mean of one; both
// axes are resampled with four-tap cubic Lagrange weights; negative results
// become 0. Rows past the bottom repeat the last row.
void RebuildFujiLayout(DataStorage::PixelPlane& plane, DataStorage::ProgressData* progress);

} // namespace Zorpa::Document::FileFormat
