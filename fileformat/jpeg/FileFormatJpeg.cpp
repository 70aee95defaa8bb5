// The JPEG format object, reading side: probing, image information,
// metadata, loading with preview, thumbnails and the save-options factory.
// See FileFormatJpeg.h.
#include "fileformat/jpeg/FileFormatJpeg.h"

#include "datastorage/PixelPlane.h"
#include "fileformat/jpeg/FileSaveOptionsJpeg.h"
#include "fileformat/io/PlaneRowsProgress.h"
#include "fileformat/jpeg/JpegFileStruct.h"
#include "fileformat/ReaderParts.h"
#include "fileformat/metadata/MetaDataTransfer.h"

#include <QCoreApplication>
#include <QIODevice>

#include <optional>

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

// The marker's name in a damaged-file message.
QString MarkerName(uint8_t marker)
{
    if (marker >= 0xE0 && marker <= 0xEF)
        return QStringLiteral("APP%1").arg(marker - 0xE0);
    switch (marker) {
    case 0xDB: return QStringLiteral("DQT");
    case 0xC4: return QStringLiteral("DHT");
    case 0xCC: return QStringLiteral("DAC");
    case 0xDD: return QStringLiteral("DRI");
    case 0xFE: return QStringLiteral("COM");
    default: return QStringLiteral("0xFF%1").arg(marker, 2, 16, QLatin1Char('0')).toUpper();
    }
}

// The error of a file that starts with the start-of-image marker and whose
// data ends before a frame header (SOF0-SOF15) among well-formed marker
// segments: "Damaged file! [Frame header] the file ends after N bytes,
// inside the APP1 segment before it". Nothing for any other file (another
// kind of data, a frame header present, a tables-only file that ends in its
// end-of-image marker, bytes that are no marker segments).
std::optional<FileFormatError> CutBeforeFrameHeader(QIODevice* device)
{
    if (!device || device->isSequential())
        return std::nullopt;
    const int64_t size = device->size();
    // The bytes are looked at one by one through a window of the file read
    // ahead, so fill bytes and small segments cost no read of their own.
    QByteArray window;
    int64_t windowAt = 0;
    const auto byteAt = [&](int64_t at) -> int {
        if (at < windowAt || at >= windowAt + window.size()) {
            windowAt = at;
            window = device->seek(at) ? device->read(64 * 1024) : QByteArray();
            if (window.isEmpty())
                return -1;
        }
        return uint8_t(window[int(at - windowAt)]);
    };
    if (byteAt(0) != 0xFF || byteAt(1) != 0xD8)
        return std::nullopt;
    QString segment; // the segment the data ends in, empty between segments
    int64_t pos = 2;
    while (pos < size) {
        if (byteAt(pos) != 0xFF)
            return std::nullopt;
        // Fill bytes (0xFF) may come before a marker.
        int code;
        do
            code = byteAt(++pos);
        while (code == 0xFF);
        if (code < 0)
            break;
        const uint8_t marker = uint8_t(code);
        ++pos;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame || marker == 0xD9 || marker == 0xDA || marker == 0xD8 || marker == 0x00)
            return std::nullopt;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        const int high = byteAt(pos);
        const int low = high < 0 ? -1 : byteAt(pos + 1);
        const int64_t n = low < 0 ? 0 : (int64_t(high) << 8) | low;
        if (low >= 0 && n < 2)
            return std::nullopt;
        if (low < 0 || pos + n > size) {
            segment = MarkerName(marker);
            break;
        }
        pos += n;
    }
    const QString what =
        segment.isEmpty()
            ? QCoreApplication::translate("FileFormat", "the file ends after %1 bytes, before it").arg(size)
            : QCoreApplication::translate("FileFormat", "the file ends after %1 bytes, inside the %2 segment before it")
                  .arg(size)
                  .arg(segment);
    return PartError(PartHeadline("Damaged file!"), QCoreApplication::translate("FileFormat", "Frame header"), what);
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

FormatFailure FileFormatJpeg::ErrorText(const FileFormatError& error) const
{
    return error.Message().contains(QLatin1String("Not a JPEG file")) ? NotOfFormatFailure() : FormatFailure(error);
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
            LastError = NotOfFormatFailure();
    } catch (const FileFormatError& e) {
        LastError = ErrorText(e);
    } catch (...) {
        LastError = FormatFailure(ErrorKind::Failed, TextUnknownException());
    }
    // A file that starts as a JPEG and ends before its frame header is a
    // cut JPEG, not data of another kind: libjpeg met the end of the data
    // (the source then gives an end-of-image marker) and said "tables
    // only" or stumbled over the made-up bytes.
    if (!ok)
        if (const std::optional<FileFormatError> cut = CutBeforeFrameHeader(device))
            LastError = FormatFailure(*cut);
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
            LastError = NotOfFormatFailure();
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
            LastError = NotOfFormatFailure();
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
