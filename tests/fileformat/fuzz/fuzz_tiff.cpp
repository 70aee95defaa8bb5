// Fuzz entry of the whole TIFF reader: every query and load path of the
// format on the input bytes (header queries, thumbnail sizes, metadata, the
// full load with preview, a thumbnail, the transparency-mask page). Bad
// input must end in a false answer, never a crash, a hang or an unbounded
// allocation.
#include "document/MetaData.h"
#include "fileformat/tiff/FileFormatTiff.h"
#include "ReaderFuzzSetup.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZorpaFuzz::SetUpReader();
    using namespace Zorpa::Document::FileFormat;
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileFormatTiff format;
    FileFormatBase::ImageInfo info;
    format.GetImageInfo(&buffer, info);
    format.GetThumbnailSizes(&buffer);
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    format.LoadMetaInfo(&buffer, meta);
    Zorpa::DataStorage::PixelPlane plane;
    ProfilePtr profile;
    QImage preview;
    if (format.LoadPlane(&buffer, plane, profile, meta, &preview, nullptr)) {
        Zorpa::DataStorage::DataChannel::ptr_t mask(new Zorpa::DataStorage::DataChannel(plane.Size(), -1));
        format.LoadTransparencyMask(&buffer, mask);
    }
    QImage thumb;
    format.LoadThumbnail(&buffer, thumb, 32, nullptr);
    return 0;
}
