// Fuzz entry of the PNG reader: every query and load path of the format on
// the input bytes (header queries, metadata, full load with preview, full
// load without, thumbnails at two reductions). Bad input must end in a
// false answer, never a crash, a hang or an unbounded allocation.
#include "document/MetaData.h"
#include "fileformat/png/FileFormatPNG.h"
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
    FileFormatPNG format;
    FileFormatBase::ImageInfo info;
    format.GetImageInfo(&buffer, info);
    format.GetThumbnailSizes(&buffer);
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    format.LoadMetaInfo(&buffer, meta);
    Zorpa::DataStorage::PixelPlane plane;
    ProfilePtr profile;
    QImage preview;
    format.LoadPlane(&buffer, plane, profile, meta, &preview, nullptr);
    Zorpa::DataStorage::PixelPlane plain;
    ProfilePtr profile2;
    format.LoadPlane(&buffer, plain, profile2, meta, nullptr, nullptr);
    QImage thumb;
    format.LoadThumbnail(&buffer, thumb, 16, nullptr);
    format.LoadThumbnail(&buffer, thumb, 1, nullptr);
    return 0;
}
