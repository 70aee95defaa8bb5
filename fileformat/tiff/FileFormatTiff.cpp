// The TIFF format object: probe, header queries, loading with preview,
// metadata, thumbnails and the transparency-mask page, save options and
// the save entry. See FileFormatTiff.h.
#include "fileformat/tiff/FileFormatTiff.h"

#include "datastorage/PixelFormat.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/metadata/MetaDataTransfer.h"
#include "fileformat/tiff/FileSaveOptionsTiff.h"
#include "fileformat/tiff/TiffFileStruct.h"
#include "fileformat/tiff/TiffTagValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

int ModelOfPlane(const PixelPlane& plane)
{
    return ColorModelOfMask(plane.GetChannelMask(DataStorage::kColorChannelsMask));
}

} // namespace

FileFormatTiff::~FileFormatTiff() = default;

bool FileFormatTiff::CheckSignature(QIODevice* device)
{
    if (!device)
        return false;
    if (!EnsureReadable(device))
        return false;
    if (device->isSequential()) {
        LastError = TextFileIsSequential();
        return false;
    }
    // Only files named as TIFF: camera raw files have TIFF structure and
    // belong to another reader.
    if (auto* file = qobject_cast<QFile*>(device)) {
        const QString name = file->fileName();
        if (!name.endsWith(QLatin1String("tif"), Qt::CaseInsensitive) &&
            !name.endsWith(QLatin1String("tiff"), Qt::CaseInsensitive)) {
            LastError = TextBadFileFormat();
            return false;
        }
    }
    bool match = false;
    if (device->seek(0)) {
        const QByteArray head = device->peek(4);
        match = head.size() == 4 && (head == QByteArray("II*\0", 4) ||
                                     head == QByteArray("MM\0*", 4)
                                     // BigTIFF passes the probe so that its load names the reason.
                                     || head == QByteArray("II+\0", 4) || head == QByteArray("MM\0+", 4));
    }
    if (!match)
        LastError = TextBadFileFormat();
    return match;
}

int FileFormatTiff::MapColorModel(int model)
{
    switch (model) {
    case kModelGray: return kModelGray;
    case kModelCMYK: return kModelCMYK;
    case kModelLab: return kModelLab;
    default: return kModelRGB;
    }
}

int FileFormatTiff::MapBitDepth(int type)
{
    switch (type) {
    case kTypeDouble:
    case kTypeFloat: return kTypeFloat;
    case kType16: return kType16;
    default: return kType8;
    }
}

int FileFormatTiff::MapPixelFormat(int channelSet)
{
    switch (channelSet & DataStorage::kColorChannelsMask) {
    case kSetGray: return kSetGrayAlpha;
    case kSetCMYK: return kSetCMYKAlpha;
    case kSetLab: return kSetLabAlpha;
    default: return kSetRGBAlpha;
    }
}

bool FileFormatTiff::LoadPlane(QIODevice* device, PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                               QImage* preview, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatTiff::LoadPlane()", [&] {
        if (!CheckSignature(device))
            return false;
        TiffFileStruct s(device);
        const ContainerNode::ptr_t root = ContainerNode::Create();
        if (!s.ReadIfdTree(root))
            throw FileFormatError(s.Refusal.isEmpty() ? Tr("Damaged file!")
                                                      : Tr("Damaged file!") + QLatin1Char(' ') + s.Refusal);
        s.ReadIccProfile(root, profile);
        const bool missing = AssignVirtualProfileName(profile, s.GetColorModel());
        if (preview) {
            PixelPlane small;
            s.ReadPlaneWithPreview(plane, small, 512, progress);
            small.SetProfile(profile);
            PixelPlane::ToImage(*preview, small, 256);
        } else {
            s.ReadPlane(plane, progress);
        }
        if (metadata) {
            s.FillStdMetadata(root);
            ImportContainer(metadata, root);
            if (missing) {
                metadata.Detach();
                metadata->MakeSection("/TMP/FileHints")->SetValue("MissingProfile", true);
            }
            // A cut block of the picture, or a cut part besides it (a
            // transparency mask page the document is then made without,
            // LoadTransparencyMask, or a later page): the window says that
            // the data ends early, worded for a later part when the
            // picture itself is whole. Tags of the picture's directory cut
            // by the end of the file are data lost as well.
            if (s.DataEndsEarly || s.PictureTagsAreCut(root))
                NoteIncompleteData(metadata);
            else if (s.LaterPartIsCut(root))
                NoteIncompleteData(metadata, true);
        }
        return true;
    });
}

bool FileFormatTiff::GetImageInfo(QIODevice* device, ImageInfo& info)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        TiffFileStruct s(device);
        const ContainerNode::ptr_t root = ContainerNode::Create();
        if (!s.ReadIfdTree(root))
            return false;
        const bool turned = s.Orientation > 4;
        info.width = int(turned ? s.ImageLength : s.ImageWidth);
        info.height = int(turned ? s.ImageWidth : s.ImageLength);
        info.bitsPerSample = int(s.BitsPerSample);
        info.samplesPerPixel = int(s.SamplesPerPixel);
        info.colorModel = s.GetColorModel();
        s.PlaneFormat(info.planeMask, info.planeType);
        s.ReadIccProfile(root, info.profile);
        return info.width != 0 && info.height != 0;
    });
}

bool FileFormatTiff::LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device) || !metadata)
            return false;
        TiffFileStruct s(device);
        const ContainerNode::ptr_t root = ContainerNode::Create();
        if (!s.ReadIfdTree(root))
            return false;
        s.FillStdMetadata(root);
        ImportContainer(metadata, root);
        return true;
    });
}

QList<QSize> FileFormatTiff::GetThumbnailSizes(QIODevice* device)
{
    QList<QSize> sizes;
    Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        TiffFileStruct s(device);
        const ContainerNode::ptr_t root = ContainerNode::Create();
        if (!s.ReadIfdTree(root))
            return false;
        sizes = s.ListImageSizes(root, IfdImageReduced | IfdImagePage);
        return true;
    });
    return sizes;
}

bool FileFormatTiff::LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        TiffFileStruct s(device);
        const ContainerNode::ptr_t root = ContainerNode::Create();
        if (!s.ReadIfdTree(root))
            return false;
        PixelPlane plane;
        if (!s.LoadPreviewImage(root, plane, IfdImageReduced | IfdImagePage, side, progress))
            return false;
        ProfilePtr profile = plane.Profile();
        AssignVirtualProfileName(profile, ModelOfPlane(plane));
        plane.SetProfile(profile);
        return PixelPlane::ToImage(image, plane, side);
    });
}

bool FileFormatTiff::LoadTransparencyMask(QIODevice* device, DataStorage::DataChannel::ptr_t& mask)
{
    return Guarded(nullptr, [&] {
        if (!device || !mask)
            return false;
        TiffFileStruct s(device);
        const ContainerNode::ptr_t root = ContainerNode::Create();
        s.ReadIfdTree(root);
        const uint32_t width = uint32_t(mask->width());
        const uint32_t height = uint32_t(mask->height());
        for (const QByteArray& path : s.ListImagePaths(root, IfdImageMask)) {
            const ContainerNode::ptr_t ifd = root->FindByPath(path);
            if (TagUInt(ifd->GetData("PhotometricInterpretation")) != TiffFileStruct::kPhotoMask ||
                TagUInt(ifd->GetData("ImageWidth")) != width || TagUInt(ifd->GetData("ImageLength")) != height)
                continue;
            if (!s.ParseImageIfd(ifd, 1))
                continue;
            PixelPlane plane;
            s.ReadPlane(plane, nullptr);
            DataStorage::DataChannel* gray = plane.GetChannelForWrite(DataStorage::kChannelGray);
            if (!gray)
                return false;
            mask.Detach();
            mask->swap(*gray);
            return true;
        }
        return false;
    });
}

SaveOptionsPtr FileFormatTiff::CreateSaveOptions(int colorModel, int type, const QSize& size, int used, int lost,
                                                 const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsTiff(this, colorModel, type, size, used, lost, groupName, false));
}

SaveOptionsPtr FileFormatTiff::CreateSaveOptionsWithPanel(int colorModel, int type, const QSize& size, int used,
                                                          int lost, const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsTiff(this, colorModel, type, size, used, lost, groupName, true));
}

bool FileFormatTiff::Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatTiff::Save()", [&] {
        auto* o = dynamic_cast<FileSaveOptionsTiff*>(options.get());
        if (!o || !o->OutputDevice)
            throw FileFormatError(Tr("Can not create TiffFileStruct!"));
        TiffFileStruct s(o->OutputDevice,
                         o->ByteOrder == 0x4D4D ? BaseReadWrite::BigEndian : BaseReadWrite::LittleEndian);
        s.WriteTiff(*o, progress);
        return true;
    });
}

} // namespace Zorpa::Document::FileFormat
