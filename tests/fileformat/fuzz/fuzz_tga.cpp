// Fuzz entry of the TGA reader: every query and load path of the format on
// the input bytes (header queries, full load with preview, thumbnail,
// metadata). Bad input must end in a false answer, never a crash, a hang or
// an unbounded allocation.
#include "document/MetaData.h"
#include "fileformat/tga/FileFormatTGA.h"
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
    FileFormatTGA format;
    FileFormatBase::ImageInfo info;
    format.GetImageInfo(&buffer, info);
    format.GetThumbnailSizes(&buffer);
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    format.LoadMetaInfo(&buffer, meta);
    Zorpa::DataStorage::PixelPlane plane;
    ProfilePtr profile;
    QImage preview;
    format.LoadPlane(&buffer, plane, profile, meta, &preview, nullptr);
    QImage thumb;
    format.LoadThumbnail(&buffer, thumb, 32, nullptr);
    return 0;
}
