// Fuzz entry of the whole native document reader: every query and load path
// of the format on the input bytes (header information, thumbnail sizes,
// metadata, the composite with a preview, the layered documents, a
// thumbnail of each size class). Bad input must end in a false answer,
// never a crash, a hang or an allocation the input cannot justify. Limits
// and colour handling as ReaderFuzzSetup.h sets them.
#include "ReaderFuzzSetup.h"
#include "document/MetaData.h"
#include "fileformat/native/FileFormatZorpa.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Zorpa::Document::FileFormat;
    ZorpaFuzz::SetUpLayeredReader();
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileFormatZorpa format;
    FileFormatBase::ImageInfo info;
    format.GetImageInfo(&buffer, info);
    format.GetThumbnailSizes(&buffer);
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    format.LoadMetaInfo(&buffer, meta);
    Zorpa::DataStorage::PixelPlane plane;
    ProfilePtr profile;
    QImage preview;
    format.LoadPlane(&buffer, plane, profile, meta, &preview, nullptr);
    LoadedDocumentList docs;
    format.LoadData(&buffer, docs, nullptr);
    for (int side : {32, 300}) {
        QImage thumb;
        format.LoadThumbnail(&buffer, thumb, side, nullptr);
    }
    return 0;
}
