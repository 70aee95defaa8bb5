// The JPEG format object, reading side: probing, image information,
// metadata, loading with preview, thumbnails and the save-options factory.
// See FileFormatJpeg.h.
#include "fileformat/jpeg/FileFormatJpeg.h"

#include "datastorage/PixelPlane.h"
#include "fileformat/jpeg/FileSaveOptionsJpeg.h"
#include "fileformat/io/PlaneRowsProgress.h"
#include "fileformat/jpeg/JpegFileStruct.h"
#include "fileformat/metadata/MetaDataTransfer.h"

#include <QIODevice>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

namespace {

// The file hint every JPEG load leaves: "/TMP/FileHints" "FileFormat".
void AddFileHint(const ContainerNode::ptr_t& root)
{
    ContainerNode::ptr_t tmp = root->GetContainer("TMP");
    if (tmp->name != "TMP") {
        tmp = ContainerNode::Create("TMP");
        root->AddContainer(tmp);
    }
    ContainerNode::ptr_t hints = tmp->GetContainer("FileHints");
    if (hints->name != "FileHints") {
        hints = ContainerNode::Create("FileHints");
        tmp->AddContainer(hints);
    }
    hints->AddData(DataNode::Create("FileFormat", QStringLiteral("JPEG")));
}

} // namespace

FileFormatJpeg::~FileFormatJpeg() = default;

int FileFormatJpeg::MapColorModel(int model) { return model == kModelGray || model == kModelCMYK ? model : kModelRGB; }

int FileFormatJpeg::MapPixelFormat(int channelSet)
{
    switch (channelSet & int(DataStorage::kColorChannelsMask)) {
    case kSetGray: return kSetGray;
    case kSetCMYK: return kSetCMYK;
    default: return kSetRGB;
    }
}

int FileFormatJpeg::ReductionFor(uint32_t width, uint32_t height, int limit)
{
    int d = 8;
    while (d > 1 && int64_t(width / unsigned(d)) < limit && int64_t(height / unsigned(d)) < limit)
        d /= 2;
    return d;
}

QString FileFormatJpeg::ErrorText(const QString& text) const
{
    return text.contains(QLatin1String("Not a JPEG file")) ? TextBadFileFormat() : text;
}

bool FileFormatJpeg::CheckSignature(QIODevice* device)
{
    if (!device)
        return false;
    if (!device->isOpen() || !device->isReadable()) {
        if (device->isOpen())
            device->close();
        if (!device->open(QIODevice::ReadOnly))
            return false;
    }
    bool ok = false;
    try {
        JpegFileStruct s(device, 0);
        ok = s.ReadHeader(false) == JPEG_HEADER_OK;
        if (!ok)
            LastError = TextBadFileFormat();
    } catch (const FileFormatError& e) {
        LastError = ErrorText(e.Message());
    } catch (...) {
        LastError = TextUnknownException();
    }
    device->seek(0);
    return ok;
}

bool FileFormatJpeg::GetImageInfo(QIODevice* device, ImageInfo& info)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        JpegFileStruct s(device, 0);
        if (s.SaveMarkers(true, true) != JPEG_HEADER_OK) {
            LastError = TextBadFileFormat();
            return false;
        }
        const ContainerNode::ptr_t root = ContainerNode::Create();
        s.GatherMetadata(root);
        if (!s.ProfileFromExif(root, info.profile))
            s.ProfileFromApp2(info.profile);
        const bool turned = s.Orientation > 4;
        info.width = int(turned ? s.GetHeight() : s.GetWidth());
        info.height = int(turned ? s.GetWidth() : s.GetHeight());
        info.bitsPerSample = 8;
        info.samplesPerPixel = s.NumComponents();
        info.colorModel = s.OutputColorModel();
        // The load adds an alpha channel to the colour channels.
        const int model = info.colorModel;
        info.planeMask = uint32_t(model == kModelGray   ? kSetGrayAlpha
                                  : model == kModelRGB  ? kSetRGBAlpha
                                  : model == kModelCMYK ? kSetCMYKAlpha
                                                        : 0);
        info.planeType = info.planeMask ? kType8 : 0;
        return info.width != 0 && info.height != 0;
    });
}

bool FileFormatJpeg::LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device) || !metadata)
            return false;
        JpegFileStruct s(device, 0);
        if (s.SaveMarkers(true, true) != JPEG_HEADER_OK)
            return false;
        const ContainerNode::ptr_t root = ContainerNode::Create();
        if (!s.GatherMetadata(root))
            return false;
        AddFileHint(root);
        s.StoreStdInfo(root);
        ImportContainer(metadata, root);
        return true;
    });
}

bool FileFormatJpeg::LoadPlane(QIODevice* device, PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                               QImage* preview, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatJpeg::LoadPlane()", [&] {
        if (!CheckSignature(device))
            return false;
        JpegFileStruct s(device, 0);
        if (s.SaveMarkers(true, true) != JPEG_HEADER_OK)
            return false;
        const ContainerNode::ptr_t root = ContainerNode::Create();
        s.ReadDensity();
        s.GatherMetadata(root); // EXIF resolution wins over the JFIF density
        // A caller that takes rows as they are decoded hears of them.
        s.ReadScanlines(plane, 1, true, s.Orientation, progress, dynamic_cast<PlaneRowsProgress*>(progress));

        profile = ProfilePtr();
        if (!s.ProfileFromExif(root, profile))
            s.ProfileFromApp2(profile);
        const ProfilePtr fromFile = profile;
        const bool missing = AssignVirtualProfileName(profile, s.OutputColorModel());

        if (metadata) {
            AddFileHint(root);
            s.StoreStdInfo(root);
            ImportContainer(metadata, root);
            MetaData::SectionPtr& hints = metadata->MakeSection("/TMP/FileHints");
            if (missing)
                hints->SetValue("MissingProfile", true);
            if (s.DataEndedEarly())
                hints->SetValue(kIncompleteDataKey, true);
            // The profile object writes its own serialisation; a save that
            // keeps the profile derived from these bytes embeds them instead
            // (see FileFormatJpegSave.cpp).
            if (fromFile)
                hints->SetValue(kEmbeddedProfileKey, s.ProfileBytes);
        }

        if (preview) {
            PixelPlane small;
            if (!s.LoadExifThumbnail(root, small, 256, nullptr)) {
                // The EXIF thumbnail is missing or too small: libjpeg decodes
                // the image again at a reduced scale, from its first byte.
                s.SaveMarkers(true, false);
                const int d = ReductionFor(s.GetWidth(), s.GetHeight(), 512);
                s.ReadScanlines(small, d, false, s.Orientation, nullptr);
                small.SetProfile(profile);
            }
            PixelPlane::ToImage(*preview, small, 256);
        }
        return true;
    });
}

QList<QSize> FileFormatJpeg::GetThumbnailSizes(QIODevice* device)
{
    return Guarded(nullptr, [&]() -> QList<QSize> {
        if (!CheckSignature(device))
            return {};
        JpegFileStruct s(device, 0);
        if (s.SaveMarkers(true, true) != JPEG_HEADER_OK) {
            LastError = TextBadFileFormat();
            return {};
        }
        const ContainerNode::ptr_t root = ContainerNode::Create();
        if (s.GatherMetadata(root))
            return s.GetExifThumbnailSizes(root);
        return {QSize(int(s.GetWidth()), int(s.GetHeight()))};
    });
}

bool FileFormatJpeg::LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        JpegFileStruct s(device, 0);
        if (s.SaveMarkers(true, true) != JPEG_HEADER_OK)
            return false;
        const ContainerNode::ptr_t root = ContainerNode::Create();
        PixelPlane plane;
        if (s.GatherMetadata(root) && s.LoadExifThumbnail(root, plane, side, progress))
            return PixelPlane::ToImage(image, plane, side);
        const int d = ReductionFor(s.GetWidth(), s.GetHeight(), side);
        s.ReadScanlines(plane, d, false, s.Orientation, progress);
        ProfilePtr profile;
        if (!s.ProfileFromExif(root, profile))
            s.ProfileFromApp2(profile);
        AssignVirtualProfileName(profile, s.OutputColorModel());
        plane.SetProfile(profile);
        return PixelPlane::ToImage(image, plane, side);
    });
}

SaveOptionsPtr FileFormatJpeg::CreateSaveOptions(int colorModel, int, const QSize&, int used, int lost,
                                                 const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsJpeg(this, colorModel, used, lost, groupName, false));
}

SaveOptionsPtr FileFormatJpeg::CreateSaveOptionsWithPanel(int colorModel, int, const QSize&, int used, int lost,
                                                          const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsJpeg(this, colorModel, used, lost, groupName, true));
}

} // namespace Zorpa::Document::FileFormat
