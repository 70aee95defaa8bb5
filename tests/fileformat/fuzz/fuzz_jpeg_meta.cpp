// Fuzz entry of the JPEG reader with its metadata markers: the marker
// processors (APP1 EXIF and XMP, APP2 ICC, APP13 IPTC, COM) and their
// interpretation, every entry point of the format (probe, image
// information, metadata, thumbnails, full load with preview), and a save of
// what was loaded, so that metadata read from a hostile file also goes
// through the writers. Bad input must end in a false answer: never a crash,
// a hang, an unbounded allocation or an exception through libjpeg.
#include "document/MetaData.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/jpeg/JpegFileStruct.h"
#include "ReaderFuzzSetup.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Zorpa::Document::FileFormat;
    if (!ZorpaFuzz::InCampaign()) {
        // Replays: small frames only. A header may claim 65535 x 65535, and
        // decoding that from a fake end of data is slow rather than wrong.
        ReaderLimits& limits = ReaderLimits::Current();
        limits.maxPixels = int64_t(1) << 22;
        limits.maxLibraryMemory = int64_t(256) << 20;
    }
    ZorpaFuzz::SetUpReader();
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);

    // The structure directly, with both marker sets.
    try {
        JpegFileStruct s(&buffer, 0);
        if (s.SaveMarkers(true, true) == 1) {
            const ContainerNode::ptr_t root = ContainerNode::Create();
            s.ReadDensity();
            s.GatherMetadata(root);
            s.StoreStdInfo(root);
            ProfilePtr profile;
            if (!s.ProfileFromExif(root, profile))
                s.ProfileFromApp2(profile);
            s.GetExifThumbnailSizes(root);
            Zorpa::DataStorage::PixelPlane thumb;
            s.LoadExifThumbnail(root, thumb, 1, nullptr);
            Zorpa::DataStorage::PixelPlane plane;
            s.ReadScanlines(plane, 8, true, s.Orientation, nullptr);
        }
    } catch (const FileFormatError&) {}

    FileFormatJpeg format;
    FileFormatBase::ImageInfo info;
    format.GetImageInfo(&buffer, info);
    format.GetThumbnailSizes(&buffer);
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    format.LoadMetaInfo(&buffer, meta);
    QImage thumb;
    format.LoadThumbnail(&buffer, thumb, 32, nullptr);

    Zorpa::DataStorage::PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr loaded(new Zorpa::Document::MetaData());
    QImage preview;
    if (format.LoadPlane(&buffer, plane, profile, loaded, &preview, nullptr) &&
        int64_t(plane.Width()) * plane.Height() <= 65536) {
        plane.SetProfile(profile);
        SaveOptionsPtr options = format.CreateSaveOptions(ColorModelOfPlane(plane), kType8, plane.Size(),
                                                          kFeatureProfile | kFeatureExif, 0, QStringLiteral("Fuzz"));
        options->Kept = kFeatureProfile | kFeatureExif;
        format.AttachDocument(options, plane, profile, loaded);
        format.PrepareSave(options);
        QByteArray out;
        QBuffer outBuffer(&out);
        outBuffer.open(QIODevice::WriteOnly);
        options->OutputDevice = &outBuffer;
        format.Save(options, nullptr);
    }
    return 0;
}
