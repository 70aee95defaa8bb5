// Fuzz entry of the WebP metadata readers. The same input is read three
// ways: as an EXIF block (read, merged into document metadata, written back
// and read again), as an XMP packet, and as a whole WebP file through every
// reading operation of the format object (header, metadata, plane with
// preview, thumbnail) and, when it loads, saved again with its metadata.
// The block our own writer makes must be a well-formed little-endian block
// whatever it was made from: anything else is a fault of ours and aborts.
#include "core/SettingsMap.h"
#include "document/MetaData.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/metadata/MetaDataTransfer.h"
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

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

void CheckWrittenBlock(const std::vector<uint8_t>& block)
{
    static const uint8_t head[8] = {'I', 'I', 42, 0, 8, 0, 0, 0};
    if (block.size() < 32 || std::memcmp(block.data(), head, 8) != 0) {
        std::fprintf(stderr, "written EXIF block is malformed (%zu bytes)\n", block.size());
        std::abort();
    }
}

void ExifRoundTrip(const uint8_t* data, size_t size)
{
    MetaData::ptr_t meta(new MetaData());
    ImportContainer(meta, ReadExifBlock(data, size));
    std::vector<uint8_t> first;
    QString errors;
    WriteExifBlock(meta.get(), first, errors, kExifFromStd);
    CheckWrittenBlock(first);
    MetaData::ptr_t again(new MetaData());
    ImportContainer(again, ReadExifBlock(first.data(), first.size()));
    std::vector<uint8_t> second;
    WriteExifBlock(again.get(), second, errors, kExifFromStd | kExifFromXmp);
    CheckWrittenBlock(second);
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
    ExifRoundTrip(data, size);
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    auto root = ContainerNode::Create();
    ReadXmpPacket(bytes, root);
    WholeFile(bytes);
    return 0;
}
