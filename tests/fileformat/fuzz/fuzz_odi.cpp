// Fuzz entry of the OpenDocument image reader: the archive, its content.xml
// walk and the embedded picture, through every query and load path. The
// format reads from a file device, so each input goes through a temporary
// file. Bad input must end in a false answer with a text, never a crash, a
// hang or an unbounded allocation.
#include "document/MetaData.h"
#include "fileformat/odi/FileFormatODI.h"
#include "ReaderFuzzSetup.h"

#include <QImage>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZorpaFuzz::SetUpReader();
    using namespace Zorpa::Document::FileFormat;
    QTemporaryFile file;
    if (!file.open() || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size) || !file.flush())
        return 0;
    file.seek(0);
    FileFormatODI format;
    FileFormatBase::ImageInfo info;
    format.GetImageInfo(&file, info);
    format.GetThumbnailSizes(&file);
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    format.LoadMetaInfo(&file, meta);
    Zorpa::DataStorage::PixelPlane plane;
    ProfilePtr profile;
    QImage preview;
    format.LoadPlane(&file, plane, profile, meta, &preview, nullptr);
    QImage thumb;
    format.LoadThumbnail(&file, thumb, 32, nullptr);
    return 0;
}
