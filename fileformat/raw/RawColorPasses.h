// The colour passes of the RAW development over the red, green and blue
// channels (ids 2, 3, 4): highlight compression in camera space, camera
// colour to linear ProPhoto, and ProPhoto to linear sRGB clipped to [0, 1].
// Four-colour sensors (ids 3, 5, 6, 7) get a 3 by 4 conversion into a new
// RGB plane. Matrices are built in double precision and applied as floats;
// the plane is walked in bands of 64 rows on the job pool.
#pragma once

#include "fileformat/raw/RawColorSpace.h"
#include "fileformat/raw/RawMatrix.h"

#include <cstddef>
#include <cstdint>

namespace Zorpa::DataStorage {
class PixelPlane;
class ProgressData;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document::FileFormat {

struct CameraSensor;

// ProPhoto FromPCS x CameraToPCS.
Zorpa::Matrix CameraToProPhotoMatrix(const CameraSensor& sensor);
// sRGB FromPCS x ProPhoto ToPCS.
Zorpa::Matrix ProPhotoToSRGBMatrix();

// s = R^2 + G^2 + B^2 above 1.5 pulls the pixel towards the camera-space
// grey axis: G grows by d / 1.5 (d = s - 1.5), the ProPhoto values q become
// 4 - (4 - q) k with k = 1 / (1 + d^2 / 2), and the result goes back to
// camera space. Planes with four colour channels are left alone.
void CompressHighlights(const CameraSensor& sensor, DataStorage::PixelPlane& plane,
                        DataStorage::ProgressData* progress);
void CameraToProPhoto(const CameraSensor& sensor, DataStorage::PixelPlane& plane, DataStorage::ProgressData* progress);
void ProPhotoToSRGB(DataStorage::PixelPlane& plane, DataStorage::ProgressData* progress);

// The stages from the removal of the white balance to the 16-bit encoding
// in one walk over a demosaiced three-colour float plane (no pixel-aspect
// scaling, no raw-data hand-off): RemoveWhiteBalance, CompressHighlights,
// CameraToProPhoto, the tone curve, ProPhotoToSRGB and the encoding, with
// the same float operations in the same order as the separate stages, so
// the result is identical; the plane becomes 16-bit red, green, blue and an
// opaque alpha. Orientation is a permutation of pixels and may come after.
void DevelopFused(const CameraSensor& sensor, DataStorage::PixelPlane& plane,
                  const DataStorage::raw_1d_function& encoding, DataStorage::ProgressData* progress);

// The per-pixel rule of DevelopFused, for walks that hold demosaiced pixels
// in their own buffers: n pixels of three floats in, n pixels of 16-bit red,
// green, blue and alpha (65535) out. The sensor's tone table is read, not
// copied: the sensor outlives the object. Throws Zorpa::MatrixError "Matrix
// operator* error" when the camera matrix is not 3 x 3.
class FusedDevelopment
{
public:
    FusedDevelopment(const CameraSensor& sensor, const DataStorage::raw_1d_function& encoding);
    void Develop(const float* in, size_t n, uint16_t* out) const;

private:
    float fwd_[9], inv_[9], toSrgb_[9];
    float unbalance_[3];
    const DataStorage::raw_1d_table* tone_;
    DataStorage::raw_1d_table gamma_;
};

} // namespace Zorpa::Document::FileFormat
