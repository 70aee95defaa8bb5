// The BMP format object: probe, header queries, loading with preview and
// thumbnails, save options and saving. See FileFormatBMP.h.
#include "fileformat/bmp/FileFormatBMP.h"

#include "cmm/IccProfile.h"
#include "cmm/ProfileRegistry.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/FormatPlaneOps.h"
#include "fileformat/bmp/BmpCodecs.h"
#include "fileformat/bmp/BmpFileStruct.h"
#include "fileformat/bmp/FileSaveOptionsBMP.h"
#include "fileformat/io/PlaneBands.h"

#include <QCoreApplication>
#include <QIODevice>

#include <cmath>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// The profile a file names: an embedded ICC block, or the working RGB
// profile for the sRGB colour-space type; anything else (or a block that
// does not parse) leaves the reference as it was.
void ReadProfile(BmpFileStruct& s, ProfilePtr& profile)
{
    if (s.headerSize < 124)
        return;
    try {
        if (s.colorSpaceType == BmpFileStruct::kSpaceEmbedded) {
            const QByteArray bytes = s.ReadEmbeddedProfile();
            if (!bytes.isEmpty())
                if (ProfilePtr p = CMM::cIccProfile::FromMemory(bytes.constData(), int32_t(bytes.size())))
                    profile = p;
        } else if (s.colorSpaceType == BmpFileStruct::kSpaceSRGB) {
            // The registry's shared object is taken as it is: its rendering
            // intent is not changed for one file.
            if (DataStorage::cManagerCMM_Profile* m = DataStorage::cManagerCMM_Profile::Instance())
                if (ProfilePtr p = m->FindProfile(m->GetWorkingProfile(kModelRGB)))
                    profile = p;
        }
    } catch (...) {}
}

void WriteMeta(const BmpFileStruct& s, MetaData& meta)
{
    double x = s.xPelsPerMeter / 100.0, y = s.yPelsPerMeter / 100.0;
    int unit = 3;
    // Whole pixels per centimetre, as the quotients are taken.
    if (s.xPelsPerMeter / 100 == 0 || s.yPelsPerMeter / 100 == 0) {
        x = y = 72.0;
        unit = 2;
    }
    MetaData::SectionPtr& std = meta.MakeSection("/STD");
    std->SetValue("XResolution", x);
    std->SetValue("YResolution", y);
    std->SetValue("ResolutionUnit", unit);
    std->SetValue("Width", uint(s.width));
    std->SetValue("Height", uint(s.AbsHeight()));
    meta.MakeSection("/TMP/FileHints")->SetValue("FileFormat", QStringLiteral("BMP"));
}

} // namespace

FileFormatBMP::~FileFormatBMP() = default;

bool FileFormatBMP::CheckSignature(QIODevice* device)
{
    if (!device)
        return false;
    return CheckMagic(device, "BM", 2);
}

bool FileFormatBMP::GetImageInfo(QIODevice* device, ImageInfo& info)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        BmpFileStruct s(device);
        s.ReadHeaders();
        info.width = s.width;
        info.height = int(s.AbsHeight());
        switch (s.bitCount) {
        case 1:
        case 4:
        case 8:
            info.bitsPerSample = s.bitCount;
            info.samplesPerPixel = 1;
            break;
        case 16:
            info.bitsPerSample = 4;
            info.samplesPerPixel = 4;
            break;
        case 24:
            info.bitsPerSample = 8;
            info.samplesPerPixel = 3;
            break;
        case 32:
            info.bitsPerSample = 8;
            info.samplesPerPixel = 4;
            break;
        default: break;
        }
        info.colorModel = s.colorType;
        info.planeMask = s.PlaneMask();
        info.planeType = info.planeMask ? kType8 : 0;
        return true;
    });
}

QList<QSize> FileFormatBMP::GetThumbnailSizes(QIODevice* device)
{
    return Guarded(nullptr, [&]() -> QList<QSize> {
        if (!CheckSignature(device))
            return {};
        BmpFileStruct s(device);
        s.ReadHeaders();
        return {QSize(s.width, int(s.AbsHeight()))};
    });
}

bool FileFormatBMP::LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata)
{
    if (!metadata)
        return false;
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        BmpFileStruct s(device);
        s.ReadHeaders();
        WriteMeta(s, *metadata);
        return true;
    });
}

bool FileFormatBMP::LoadPlane(QIODevice* device, PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                              QImage* preview, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatBMP::LoadPlane()", [&] {
        if (!CheckSignature(device))
            return false;
        BmpFileStruct s(device);
        s.ReadHeaders();
        ReadProfile(s, profile);
        const bool missing = AssignVirtualProfileName(profile, s.colorType);
        if (metadata) {
            WriteMeta(s, *metadata);
            if (missing)
                metadata->MakeSection("/TMP/FileHints")->SetValue("MissingProfile", true);
        }
        if (preview) {
            PixelPlane small;
            s.ReadWithPreview(plane, small, 512, progress);
            small.SetProfile(profile);
            PixelPlane::ToImage(*preview, small, 256);
        } else {
            s.ReadReduced(plane, 1, progress);
        }
        if (s.DataEndedEarly)
            NoteIncompleteData(metadata);
        ShareUniformTiles(plane);
        return true;
    });
}

bool FileFormatBMP::LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        BmpFileStruct s(device);
        s.ReadHeaders();
        const int p = BmpFileStruct::ReductionFactor(s.width, s.AbsHeight(), side);
        PixelPlane plane;
        s.ReadReduced(plane, p, progress);
        ProfilePtr profile;
        ReadProfile(s, profile);
        AssignVirtualProfileName(profile, ColorModelOfPlane(plane));
        plane.SetProfile(profile);
        return PixelPlane::ToImage(image, plane, side);
    });
}

SaveOptionsPtr FileFormatBMP::CreateSaveOptions(int colorModel, int, const QSize&, int used, int lost,
                                                const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsBMP(this, colorModel, used, lost, groupName, false));
}

SaveOptionsPtr FileFormatBMP::CreateSaveOptionsWithPanel(int colorModel, int, const QSize&, int used, int lost,
                                                         const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsBMP(this, colorModel, used, lost, groupName, true));
}

namespace {

// Resolution in pixels per metre (39.375 per inch, as stored by the
// application's earlier files): the document's, else the screen resolution
// of the settings.
void SetResolutionFields(BmpFileStruct& s, const MetaDataPtr& meta)
{
    const int screen = SettingsGroupRO(FileSaveOptionsBase::SettingsStore(), QStringLiteral("Units"))
                           .value(QStringLiteral("ScreenResolution"), 72.0)
                           .toInt();
    double rx = screen * 39.375, ry = screen * 39.375;
    if (meta) {
        const MetaData::SectionPtr& std = meta->GetSection("/STD");
        if (std && std->HasValue("XResolution") && std->HasValue("YResolution") && std->HasValue("ResolutionUnit")) {
            const double f = std->GetValue("ResolutionUnit").toInt() == 2 ? 39.375 : 100.0;
            rx = std->GetValue("XResolution").toDouble() * f;
            ry = std->GetValue("YResolution").toDouble() * f;
        }
    }
    auto toField = [](double v) { return !(v > 0) ? 0u : v >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(std::trunc(v)); };
    s.xPelsPerMeter = toField(rx);
    s.yPelsPerMeter = toField(ry);
}

// The 256 greys of an 8-bit grey bitmap.
void WriteGreyPalette(BmpFileStruct& s)
{
    std::vector<uint8_t> pal(1024);
    for (int i = 0; i < 256; ++i) {
        pal[i * 4] = pal[i * 4 + 1] = pal[i * 4 + 2] = uint8_t(i);
        pal[i * 4 + 3] = 0;
    }
    s.WriteRawBytes(pal.data(), 1024);
}

// The plane channels a row is made of, in the file's order.
std::vector<int> SavedChannelIds(int depth, bool greyExpand)
{
    if (depth == 8)
        return {DataStorage::kChannelGray};
    if (greyExpand)
        return {DataStorage::kChannelGray, DataStorage::kChannelAlpha};
    if (depth == 24)
        return {DataStorage::kChannelBlue, DataStorage::kChannelGreen, DataStorage::kChannelRed};
    return {DataStorage::kChannelBlue, DataStorage::kChannelGreen, DataStorage::kChannelRed,
            DataStorage::kChannelAlpha};
}

// A row of grey and alpha pairs as blue, green, red (and alpha when
// outBytes is 4).
void ExpandGreyRow(const uint8_t* data, uint8_t* row, int width, int outBytes)
{
    for (int x = 0; x < width; ++x) {
        uint8_t* d = row + size_t(x) * outBytes;
        d[0] = d[1] = d[2] = data[size_t(x) * 2];
        if (outBytes == 4)
            d[3] = data[size_t(x) * 2 + 1];
    }
}

} // namespace

bool FileFormatBMP::Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatBMP::Save()", [&] {
        auto* opts = dynamic_cast<FileSaveOptionsBMP*>(options.get());
        if (!opts || !opts->OutputDevice)
            throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
        const PixelPlane& plane = opts->Plane;
        const uint32_t colours = plane.GetChannelMask(DataStorage::kColorChannelsMask);
        const int W = plane.Width(), H = plane.Height();
        const int depth = opts->BitDepth & 0xFFFF;

        BmpFileStruct s(opts->OutputDevice);
        s.width = W;
        s.bitCount = uint16_t(depth);
        // RLE8 exists for 8-bit rows only, and compressed bitmaps are stored
        // bottom-up: other depths are written plain, and compression wins
        // over the top-down order.
        const bool compress = opts->Compress && depth == 8;
        const bool topDown = opts->Flipped && !compress;
        s.compression = compress ? BmpFileStruct::kCompressionRle8 : BmpFileStruct::kCompressionNone;
        s.height = topDown ? -H : H;

        SetResolutionFields(s, opts->Meta);

        const bool grey = colours == kSetGray, rgb = colours == kSetRGB;
        if (!grey && !rgb) {
            qCritical("FileFormatBMP::Save() : Unsupported color space\n");
            LastError = Tr("Unsupported color space!");
            return false;
        }
        // The grey palette belongs to 8-bit rows; a grey image with alpha is
        // written at 32 bits with its grey in blue, green and red (asking the
        // plane for blue, green, red would give zeros: it has no such channels).
        const bool withPalette = grey && depth == 8;
        s.dataOffset = withPalette ? 1078 : 54;
        if (depth != 8 && depth != 24 && depth != 32) {
            s.WriteHeaders();
            LastError = Tr("Unsupported bit depth!");
            return false;
        }
        if (depth == 8 && !grey) {
            LastError = Tr("Unsupported color space!");
            return false;
        }

        s.WriteHeaders();
        if (withPalette)
            WriteGreyPalette(s);
        if (compress)
            s.SetCodec(std::make_shared<Codecs::RLE8>(&s));

        const int64_t rowBytes = depth == 8    ? (int64_t(W) + 3) & ~3
                                 : depth == 24 ? (int64_t(W) * 3 + 3) & ~3
                                               : int64_t(W) * 4;
        if (rowBytes > INT32_MAX)
            throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
        // Grey written at 24 or 32 bits repeats its value in blue, green, red.
        const bool greyExpand = grey && depth != 8;
        const int outBytes = depth / 8;
        const std::vector<int> ids = SavedChannelIds(depth, greyExpand);
        const PixelFormat format(ids, DataStorage::kChannelU8);
        // The band road reads a missing channel as 0; the general transfer
        // reads a missing alpha as opaque, which is what the file wants.
        bool allPresent = true;
        for (int id : ids)
            allPresent = allPresent && plane.HasChannel(id);

        // A tile band of rows at a time in the plane's order (rows padded to
        // the stored length, the padding left zero), written row by row in
        // the file's order.
        constexpr int kBand = 64;
        const int64_t bandStride = greyExpand ? int64_t(W) * 2 : rowBytes;
        std::vector<uint8_t> band(size_t(bandStride) * size_t(std::min(H, kBand)), 0);
        std::vector<uint8_t> row(greyExpand ? size_t(rowBytes) : 0, 0);

        DataStorage::ProgressRangeGuard range(progress);
        if (progress)
            progress->SetTotal(H);
        int64_t sum = 0;
        const int bands = (H + kBand - 1) / kBand;
        for (int b = 0; b < bands; ++b) {
            const int y0 = (topDown ? b : bands - 1 - b) * kBand;
            const int rows = std::min(kBand, H - y0);
            if (allPresent)
                PlaneToBand(plane, ids.data(), int(ids.size()), y0, rows, band.data(), size_t(bandStride));
            else
                DataStorage::getPlaneData(plane, Rect(0, y0, W, y0 + rows), band.data(), unsigned(bandStride), format);
            for (int i = 0; i < rows; ++i) {
                const int r = topDown ? i : rows - 1 - i;
                const uint8_t* data = band.data() + size_t(r) * size_t(bandStride);
                if (greyExpand) {
                    ExpandGreyRow(data, row.data(), W, outBytes);
                    data = row.data();
                }
                sum += s.WriteData(data, int32_t(rowBytes));
                CheckCancelAndUpdate(progress);
            }
        }
        s.fileSize = uint32_t(std::min<int64_t>(sum + s.dataOffset, 0xFFFFFFFFll));
        if (!s.Seek(0))
            throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
        s.WriteHeaders();
        return true;
    });
}

} // namespace Zorpa::Document::FileFormat
