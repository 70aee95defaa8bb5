// Fuzz entry of the WebP metadata readers. The same input is read three
// ways: as an EXIF block (read by the WebP reader and merged into document
// metadata, and read by the shared directory reader), as an XMP packet,
// and as a whole WebP file through every reading operation of the format object (header, metadata, plane with
// preview, thumbnail) and, when it loads, saved again with its metadata.
#include "core/SettingsMap.h"
#include "document/MetaData.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/metadata/MetaDataTransfer.h"
#include "fileformat/metadata/TagsFileStruct.h"
#include "fileformat/webp/FileFormatWebp.h"
#include "fileformat/webp/FileSaveOptionsWebp.h"
#include "fileformat/webp/WebpExif.h"
#include "fileformat/webp/WebpXmp.h"
#include "ReaderFuzzSetup.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

// The block read as the WebP load reads it (with the record of where IFD0
// is cut) and, the same bytes, by the directory reader the JPEG and TIFF
// formats read theirs with.
void ExifBlock(const uint8_t* data, size_t size)
{
    MetaData::ptr_t meta(new MetaData());
    std::optional<IfdStop> stop;
    ImportContainer(meta, ReadExifBlock(data, size, &stop));
    QByteArray copy(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TagsFileStruct reader(&buffer);
    auto root = ContainerNode::Create();
    reader.ReadIfdTree(root);
    reader.StopOf(root->FindByPath("TMP/IFD0"));
}

void WholeFile(const QByteArray& bytes)
{
    FileFormatWebp format;
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    FileFormatBase::ImageInfo info;
    const bool known = format.GetImageInfo(&buffer, info);
    format.GetThumbnailSizes(&buffer);
    MetaData::ptr_t meta(new MetaData());
    format.LoadMetaInfo(&buffer, meta);
    // The decoder makes its output buffer from the header's size before it
    // reads the pixels: keep the replay's memory small.
    if (!known || int64_t(info.width) * info.height > (int64_t(1) << 22))
        return;
    DataStorage::PixelPlane plane;
    ProfilePtr profile;
    QImage preview, thumb;
    MetaData::ptr_t loaded(new MetaData());
    const bool ok = format.LoadPlane(&buffer, plane, profile, loaded, &preview, nullptr);
    format.LoadThumbnail(&buffer, thumb, 64, nullptr);
    if (!ok || int64_t(plane.Width()) * plane.Height() > 4096)
        return;
    // Small images go round once more, with whatever metadata they gave.
    SettingsMap store;
    FileSaveOptionsBase::SetFallbackSettingsStore(&store);
    {
        SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, plane.Size(), 0x1C, 0, QString());
        auto* o = static_cast<FileSaveOptionsWebp*>(options.get());
        o->Lossless = true;
        o->Plane = plane;
        o->Meta = loaded;
        QByteArray out;
        QBuffer target(&out);
        target.open(QIODevice::WriteOnly);
        o->OutputDevice = &target;
        if (!format.Save(options, nullptr)) {
            std::fprintf(stderr, "saving a loaded image failed: %s\n", qPrintable(format.GetLastError()));
            std::abort();
        }
    }
    FileSaveOptionsBase::SetFallbackSettingsStore(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZorpaFuzz::SetUpReader();
    if (size > size_t(INT_MAX) / 2)
        return 0;
    ExifBlock(data, size);
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    auto root = ContainerNode::Create();
    ReadXmpPacket(bytes, root);
    WholeFile(bytes);
    return 0;
}
