// Fuzz entry of the camera RAW format: identification, image information,
// thumbnail sizes and thumbnail, metadata, and the full development with a
// preview. Bad input must end in a false answer, never a crash, a hang or an
// unbounded allocation.
#include "document/MetaData.h"
#include "fileformat/raw/FileFormatLibRaw.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Zorpa::Document::FileFormat;
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileFormatLibRaw format;
    FileFormatBase::ImageInfo info;
    format.GetImageInfo(&buffer, info);
    format.GetThumbnailSizes(&buffer);
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    format.LoadMetaInfo(&buffer, meta);
    Zorpa::DataStorage::PixelPlane plane;
    ProfilePtr profile;
    QImage preview;
    format.OptionWord = 1;
    format.LoadPlane(&buffer, plane, profile, meta, &preview, nullptr);
    QImage thumb;
    format.LoadThumbnail(&buffer, thumb, 16, nullptr);
    return 0;
}
