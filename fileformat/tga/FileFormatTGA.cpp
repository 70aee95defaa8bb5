// The TGA format object: probe, header queries, loading with preview and
// thumbnails, save options and saving. See FileFormatTGA.h.
#include "fileformat/tga/FileFormatTGA.h"

#include "fileformat/FileSaveOptions.h"
#include "fileformat/FormatPlaneOps.h"
#include "fileformat/tga/FileSaveOptionsTGA.h"
#include "fileformat/tga/TgaFileStruct.h"

#include <QCoreApplication>
#include <QIODevice>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

} // namespace

FileFormatTGA::~FileFormatTGA() = default;

// Leaves the device at position 0 whether or not the header passes, so the callers here can go
// straight on to ReadHeader. The reason Validate gives in `why` is dropped, and the user sees only
// the general bad-format text.
bool FileFormatTGA::CheckSignature(QIODevice* device)
{
    if (!device || !EnsureReadable(device))
        return false;
    bool ok = false;
    QString why;
    if (device->seek(0)) {
        const QByteArray head = device->read(TgaFileStruct::kHeaderSize);
        // The size is tested first because Validate gets a bare pointer and reads fixed offsets up
        // to byte 16. A file shorter than a header must not reach it.
        ok = head.size() == TgaFileStruct::kHeaderSize &&
             TgaFileStruct::Validate(reinterpret_cast<const uint8_t*>(head.constData()), device->size(),
                                     ReaderLimits::Default(), &why);
    }
    device->seek(0);
    if (!ok)
        LastError = TextBadFileFormat();
    return ok;
}

bool FileFormatTGA::GetImageInfo(QIODevice* device, ImageInfo& info)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        TgaFileStruct s(device);
        s.ReadHeader();
        info.width = s.width;
        info.height = s.height;
        info.bitsPerSample = 8;
        info.samplesPerPixel = (s.pixelDepth + 7) / 8;
        info.colorModel = s.colorModel;
        // This is the same choice of mask that TgaFileStruct::ReadPlane makes, alpha included, so
        // the reported plane matches the one LoadPlane builds. Change both together.
        info.planeMask = s.colorModel == kModelGray ? uint32_t(kSetGrayAlpha) : uint32_t(kSetRGBAlpha);
        info.planeType = kType8;
        return true;
    });
}

// The one size reported is that of the full image. LoadThumbnail makes its picture by sampling the
// rows of that image.
QList<QSize> FileFormatTGA::GetThumbnailSizes(QIODevice* device)
{
    return Guarded(nullptr, [&]() -> QList<QSize> {
        if (!CheckSignature(device))
            return {};
        TgaFileStruct s(device);
        s.ReadHeader();
        return {QSize(s.width, s.height)};
    });
}

// ReadHeader has to run before the other reads, since it sets the colour model, the size and the
// start of the pixel data that they use.
bool FileFormatTGA::LoadPlane(QIODevice* device, PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                              QImage* preview, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatTGA::LoadPlane()", [&] {
        if (!CheckSignature(device))
            return false;
        TgaFileStruct s(device);
        s.ReadHeader();
        s.ReadFooter();
        const bool missing = AssignVirtualProfileName(profile, s.colorModel);
        if (preview) {
            PixelPlane small;
            // Both planes are filled in one pass over the rows. For 4000 x 3000 pixels and a
            // minimum side of 512, a factor of 8 gives 500 and 375, both too small, while 4 gives
            // 1000. The preview plane is therefore 1000 x 750 before ToImage gets it with a side
            // of 256.
            s.ReadPlaneWithPreview(plane, small, 512, progress);
            small.SetProfile(profile);
            PixelPlane::ToImage(*preview, small, 256);
        } else {
            s.ReadPlane(plane, 1, progress);
        }
        if (metadata && missing)
            metadata->MakeSection("/TMP/FileHints")->SetValue("MissingProfile", true);
        // DataEndedEarly is set while the rows are read, so this test only means something after
        // ReadPlane or ReadPlaneWithPreview.
        if (s.DataEndedEarly)
            NoteIncompleteData(metadata);
        ShareUniformTiles(plane);
        return true;
    });
}

bool FileFormatTGA::LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        TgaFileStruct s(device);
        s.ReadHeader();
        s.ReadFooter();
        PixelPlane plane;
        // Rows and columns are dropped during reading, so the full plane is never allocated when
        // the factor is above 1. With 1000 x 600 pixels and a side of 128 the factor is 4 (1000 /
        // 8 is only 125), which gives a plane of 250 x 150.
        s.ReadPlane(plane, TgaFileStruct::ReductionFactor(s.width, s.height, side), progress);
        ProfilePtr profile;
        AssignVirtualProfileName(profile, ColorModelOfPlane(plane));
        plane.SetProfile(profile);
        return PixelPlane::ToImage(image, plane, side);
    });
}

// The bit depth and the size are ignored. This differs from CreateSaveOptionsWithPanel only in the
// last argument, which decides whether the options build their panel.
SaveOptionsPtr FileFormatTGA::CreateSaveOptions(int colorModel, int, const QSize&, int used, int lost,
                                                const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsTGA(this, colorModel, used, lost, groupName, false));
}

SaveOptionsPtr FileFormatTGA::CreateSaveOptionsWithPanel(int colorModel, int, const QSize&, int used, int lost,
                                                         const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsTGA(this, colorModel, used, lost, groupName, true));
}

bool FileFormatTGA::Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatTGA::Save()", [&] {
        auto* opts = dynamic_cast<FileSaveOptionsTGA*>(options.get());
        // The cast gives null for an empty pointer as well as for the options of another format,
        // so one test covers both.
        if (!opts || !opts->OutputDevice)
            throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
        const PixelPlane& plane = opts->Plane;
        const int model = ColorModelOfPlane(plane);
        // The writer stores grey or RGB rows; a plane that was not prepared
        // to one of them (a palette, CMYK, Lab) is refused.
        if (model != kModelGray && model != kModelRGB) {
            LastError = Tr("Unsupported color space!");
            return false;
        }
        // Width and height are 16-bit fields in the header. A side of 65536 would be written as 0
        // by the cast in WriteHeader.
        if (plane.Width() <= 0 || plane.Height() <= 0 || plane.Width() > 0xFFFF || plane.Height() > 0xFFFF) {
            LastError = Tr("Unsupported image size!");
            return false;
        }
        TgaFileStruct s(opts->OutputDevice);
        s.width = plane.Width();
        s.height = plane.Height();
        s.colorModel = model;
        // Alpha is written only if the image uses it and the options keep it. The pixel depth and
        // the descriptor below both follow from this one flag and must agree.
        const bool alpha = (opts->Used & kFeatureAlpha) && (opts->Kept & kFeatureAlpha);
        // The low bits of the descriptor give the number of alpha bits per pixel.
        s.descriptor = alpha ? 8 : 0;
        s.topFirst = opts->Flipped;
        if (s.topFirst) {
            // Bit 0x20 marks rows stored from the top, and ReadHeader tests the same bit.
            // WritePixels goes by topFirst instead, so the flag and the bit must be set together.
            s.descriptor |= 0x20;
            s.yOrigin = s.height;
        }
        s.compressed = opts->Compress;
        if (model == kModelRGB) {
            // The run-length types are the plain ones plus 8: 2 becomes 10, and 3 below becomes
            // 11. ReadHeader relies on this when it takes types above 7 as compressed.
            s.imageType = s.compressed ? 10 : 2;
            // Alpha wins over Packed: with both set the pixels are written with 32 bits, because
            // the packed form written here has no room for alpha.
            s.pixelDepth = alpha ? 32 : (opts->Packed ? 16 : 24);
        } else {
            s.imageType = s.compressed ? 11 : 3;
            s.pixelDepth = alpha ? 16 : 8;
        }
        // The three parts are written one after the other at the device's current position, so
        // their order is the file layout. All fields must be set before this call.
        s.WriteHeader();
        s.WritePixels(plane, progress);
        s.WriteFooter();
        return true;
    });
}

} // namespace Zorpa::Document::FileFormat
