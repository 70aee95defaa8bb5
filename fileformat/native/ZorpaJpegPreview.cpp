// The legacy JPEG preview block of native documents (see ZorpaPlanes.h).
// The stream is read through the block's view, so it never reaches past the
// block; the JPEG reader's own limits bound what its header may announce.
#include "fileformat/native/ZorpaPlanes.h"

#include "datastorage/PixelPlane.h"
#include "fileformat/jpeg/JpegFileStruct.h"

#include <QImage>
#include <QSize>

#include <algorithm>
#include <climits>

namespace Zorpa::Document::FileFormat {

QSize JpegPreviewSize(BlockFileStruct& block)
{
    block.MoveTo(0);
    JpegFileStruct jpeg(&block, 0);
    jpeg.SaveMarkers(false, false);
    return QSize(int(std::min<uint32_t>(jpeg.GetWidth(), INT_MAX)), int(std::min<uint32_t>(jpeg.GetHeight(), INT_MAX)));
}

void ReadJpegPreview(BlockFileStruct& block, QImage& image, int side)
{
    block.MoveTo(0);
    JpegFileStruct jpeg(&block, 0);
    jpeg.SaveMarkers(true, false);
    DataStorage::PixelPlane plane;
    jpeg.ReadScanlines(plane, 1, false, 1, nullptr);
    if (!DataStorage::PixelPlane::ToImage(image, plane, side))
        ThrowDamaged();
}

} // namespace Zorpa::Document::FileFormat
