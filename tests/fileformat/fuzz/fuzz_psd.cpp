// Fuzz entry of the whole PSD and PSB reader: every query and load path of
// the format on the input bytes (header information, thumbnail sizes,
// metadata, the composite with a preview, the layered document with the
// editable switches off and on, a thumbnail). Bad input must end in a false
// answer, never a crash, a hang or an allocation the input cannot justify.
// Limits and colour handling as ReaderFuzzSetup.h sets them.
#include "ReaderFuzzSetup.h"
#include "document/MetaData.h"
#include "fileformat/psd/FileFormatPSD.h"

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
    FileFormatPSD format;
    FileFormatBase::ImageInfo info;
    format.GetImageInfo(&buffer, info);
    format.GetThumbnailSizes(&buffer);
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    format.LoadMetaInfo(&buffer, meta);
    Zorpa::DataStorage::PixelPlane plane;
    ProfilePtr profile;
    QImage preview;
    format.LoadPlane(&buffer, plane, profile, meta, &preview, nullptr);
    for (int option : {0, FileFormatPSD::kOptionEditableLayers}) {
        format.OptionWord = option;
        LoadedDocumentList docs;
        format.LoadData(&buffer, docs, nullptr);
    }
    QImage thumb;
    format.LoadThumbnail(&buffer, thumb, 32, nullptr);
    return 0;
}
