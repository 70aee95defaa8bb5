// The RAW format object: identification, image information, thumbnails,
// metadata-only loads and the plane type registration. The development of
// the image (LoadPlane) is in FileFormatLibRawLoad.cpp.
#include "fileformat/raw/FileFormatLibRaw.h"

#include "datastorage/Progress.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/FormatPictures.h"
#include "fileformat/metadata/MetaDataTransfer.h"
#include "fileformat/raw/CameraSensor.h"
#include "fileformat/raw/LibRawLibrary.h"
#include "fileformat/raw/RawLibRawSupport.h"
#include "fileformat/raw/RawMetadata.h"
#include "fileformat/raw/RawParameters.h"
#include "fileformat/raw/RawStages.h"
#include "fileformat/raw/RawTiffCheck.h"

#include <libraw/libraw.h>

#include <QCoreApplication>
#include <QIODevice>
#include <QMetaType>

#include <cmath>
#include <cstring>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

FileFormatLibRaw::~FileFormatLibRaw() = default;

SaveOptionsPtr FileFormatLibRaw::CreateSaveOptions(int, int, const QSize&, int, int, const QString&) { return {}; }

SaveOptionsPtr FileFormatLibRaw::CreateSaveOptionsWithPanel(int, int, const QSize&, int, int, const QString&)
{
    return {};
}

const char* FileFormatLibRaw::GetFilter()
{
    return "RAW Images(*.3fr *.arq *.arw *.cr2 *.cr3 *.crw *.dcr *.dng *.erf *.fff *.iiq *.kdc *.mdc *.mef *.mos "
           "*.mrw *.nef *.nrw *.orf *.ori *.pef *.raf *.raw *.rw2 *.rwl *.sr2 *.srf *.srw *.x3f)";
}

// Probes a file by opening it with a throwaway processor, after the checks that cost less. Every
// loader here calls it first, so a null device is refused at this point and the code after the
// call may use the device freely.
bool FileFormatLibRaw::CheckSignature(QIODevice* device)
{
    if (!device)
        return false;
    if (!EnsureReadable(device))
        return false;
    // A load that follows the probe reads the same bytes again, so the device must be able to go
    // back to its start, which a pipe or socket cannot do.
    if (device->isSequential()) {
        LastError = TextFileIsSequential();
        return false;
    }
    RawFileBytes bytes(device);
    // LibRaw sees the file only once its directories have passed our own
    // check: its parser can crash on damaged ones.
    QString why;
    if (!CheckRawTiffStructure(static_cast<const uint8_t*>(bytes.Data()), bytes.Size(), &why)) {
        LastError = QCoreApplication::translate("FileFormat", "Damaged file!") + QLatin1Char(' ') + why;
        return false;
    }
    // An empty file that gets past the structure check skips LibRaw and ends in the bad-format
    // text below.
    if (bytes.Size() > 0) {
        ProcessorPtr processor = NewProcessor();
        if (!processor)
            return FailWithoutProcessor(*this, "CheckSignature: no LibRaw processor");
        // Opening only identifies the file; no pixel is unpacked, which keeps the probe cheap.
        if (LibRawLibrary::OpenBuffer(*processor, bytes.Data(), bytes.Size()) == LIBRAW_SUCCESS) {
            device->seek(0);
            return true;
        }
    }
    LastError = TextBadFileFormat();
    return false;
}

bool FileFormatLibRaw::GetImageInfo(QIODevice* device, ImageInfo& info)
{
    // The struct is written only after every step has succeeded, so a failure leaves the caller's
    // values as they were.
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        // Declared before the processor so that it is destroyed after it: LibRaw keeps reading
        // from this buffer in place until it is closed. The same order matters in each method
        // below.
        RawFileBytes bytes(device);
        if (bytes.Size() == 0)
            return Fail(*this, "GetImageInfo: Bad buffer size");
        ProcessorPtr p = NewProcessor();
        if (!p)
            return FailWithoutProcessor(*this, "GetImageInfo: no LibRaw processor");
        const int code = LibRawLibrary::OpenBuffer(*p, bytes.Data(), bytes.Size());
        if (code != LIBRAW_SUCCESS)
            return Fail(*this, "GetImageInfo: rawProcessor->open_buffer: ", code);
        // Asked between opening and unpacking, because the frame's dimensions are known once the
        // file is open and unpacking is what allocates memory for them.
        if (!RawFrameFits(*this, "GetImageInfo", *p))
            return false;
        // The Fuji layout (fuji_width) is known only after unpacking.
        const int unpacked = LibRawLibrary::Unpack(*p);
        if (unpacked != LIBRAW_SUCCESS)
            return FailUnpack(*this, "GetImageInfo: rawProcessor->unpack: ", unpacked);
        CameraSensor sensor;
        FillCameraSensor(sensor, *p);
        // The size has the orientation applied: a 6000 by 4000 frame that needs a quarter turn is
        // reported as 4000 by 6000.
        const QSize size = DevelopedSize(sensor, *p);
        if (size.isEmpty())
            return Fail(*this, "GetImageInfo: no image in the file");
        info.width = size.width();
        info.height = size.height();
        info.bitsPerSample = 16;
        info.samplesPerPixel = 4;
        info.colorModel = kModelRGB;
        return true;
    });
}

// The verdict of the guarded body is dropped, so a failure shows only as an empty list, with the
// reason left in the last error. Opening already fills the thumbnail records, so nothing is
// unpacked.
QList<QSize> FileFormatLibRaw::GetThumbnailSizes(QIODevice* device)
{
    QList<QSize> sizes;
    Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        RawFileBytes bytes(device);
        if (bytes.Size() == 0)
            return Fail(*this, "GetThumbnailSizes: Bad buffer size");
        ProcessorPtr p = NewProcessor();
        if (!p)
            return FailWithoutProcessor(*this, "GetThumbnailSizes: no LibRaw processor");
        const int code = LibRawLibrary::OpenBuffer(*p, bytes.Data(), bytes.Size());
        if (code != LIBRAW_SUCCESS)
            return Fail(*this, "GetThumbnailSizes: rawProcessor->open_buffer: ", code);
#if LIBRAW_COMPILE_CHECK_VERSION_NOTLESS(0, 21)
        const libraw_thumbnail_list_t& list = p->imgdata.thumbs_list;
        // Once there is one thumbnail, the whole fixed array is copied, so a position in the list
        // equals LibRaw's thumbnail index. With thumbcount 2 the list still has
        // LIBRAW_THUMBNAIL_MAXCOUNT entries, and callers must expect those past the second to
        // describe no picture.
        if (list.thumbcount >= 1)
            for (int i = 0; i < LIBRAW_THUMBNAIL_MAXCOUNT; ++i)
                sizes << QSize(list.thumblist[i].twidth, list.thumblist[i].theight);
#else
        const libraw_thumbnail_t& t = p->imgdata.thumbnail;
        // A record without a width or height means no preview, and the list stays empty.
        if (t.twidth > 0 && t.theight > 0)
            sizes << QSize(t.twidth, t.theight);
#endif
        return true;
    });
    return sizes;
}

bool FileFormatLibRaw::LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        DataStorage::ProgressRangeGuard range(progress);
        // One step for each of the three CheckCancelAndUpdate calls below; a further stage needs a
        // higher total.
        if (progress)
            progress->SetTotal(3);
        RawFileBytes bytes(device);
        CheckCancelAndUpdate(progress);
        if (bytes.Size() == 0)
            return Fail(*this, "LoadThumbnail: Bad buffer size");
        ProcessorPtr p = NewProcessor();
        if (!p)
            return FailWithoutProcessor(*this, "LoadThumbnail: no LibRaw processor");
        const int code = LibRawLibrary::OpenBuffer(*p, bytes.Data(), bytes.Size());
        CheckCancelAndUpdate(progress);
        if (code != LIBRAW_SUCCESS)
            return Fail(*this, "LoadThumbnail: rawProcessor->open_buffer: ", code);
        // LibRaw's thumbnail code writes past its buffers on some damaged
        // previews: it sees only those our check finds sound. Without one the
        // answer is true with a null image, as for a file without a preview.
        // The null image comes from the painting library (the file tools
        // load none, and make no pictures).
        QString why;
        if (!CheckRawPreviews(static_cast<const uint8_t*>(bytes.Data()), bytes.Size(), &why)) {
            qCWarning(lcFf).noquote() << "LoadThumbnail: the camera preview is not read:" << why;
            if (const FormatPictures::Services* pictures = FormatPictures::Get())
                image.swap(*pictures->newPicture());
        } else if (const FormatPictures::Services* pictures = FormatPictures::Get()) {
            // Flip 0 is none of the turning codes, so the preview comes as the camera stored it,
            // not turned upright. Its failure is not an error here: the image is then null and the
            // answer still true.
            pictures->rawThumbnail(*p, side, 0, image);
        }
        CheckCancelAndUpdate(progress);
        return true;
    });
}

// Gathers the same kinds of metadata as LoadPlane but develops no image. The file is still
// unpacked, since FillCameraSensor reads fields that are settled only then.
bool FileFormatLibRaw::LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata)
{
    return Guarded(nullptr, [&] {
        // The metadata pointer is tested first, so a null one costs no probe and sets no error
        // text.
        if (!metadata || !CheckSignature(device))
            return false;
        RawFileBytes bytes(device);
        if (bytes.Size() == 0)
            return Fail(*this, "LoadMetaInfo: Bad buffer size");
        ProcessorPtr p = NewProcessor();
        if (!p)
            return FailWithoutProcessor(*this, "LoadMetaInfo: no LibRaw processor");
        int code = LibRawLibrary::OpenBuffer(*p, bytes.Data(), bytes.Size());
        if (code != LIBRAW_SUCCESS)
            return Fail(*this, "LoadMetaInfo: rawProcessor->open_buffer: ", code);
        if (!RawFrameFits(*this, "LoadMetaInfo", *p))
            return false;
        code = LibRawLibrary::Unpack(*p);
        if (code != LIBRAW_SUCCESS)
            return FailUnpack(*this, "LoadMetaInfo: rawProcessor->unpack: ", code);
        // Everything is collected in this private tree and handed over in one go at the end, so a
        // failure on the way leaves the caller's metadata unchanged.
        const ContainerNode::ptr_t root = ContainerNode::Create();
        ImportRawMetadata(root, *p);
        ImportCameraDirectories(root, bytes.Data(), bytes.Size());
        CameraSensor sensor;
        FillCameraSensor(sensor, *p);
        FillCameraSensorWithExtendedData(sensor, *p);
        FillToneTable(sensor);
        const libraw_image_sizes_t& sz = p->imgdata.rawdata.sizes;
        // In a full load the sensor reader sets the output size; no reader runs here, so it comes
        // from LibRaw's sizes. A Fuji layout takes the whole raw frame, other sensors the visible
        // area: with 6048 raw and 6000 visible columns the width is 6048 for the first and 6000
        // for the second. It must be set before WriteRawParameters reads the record.
        sensor.OutputWidth = sensor.FujiWidth > 0 ? sz.raw_width : sz.width;
        sensor.OutputHeight = sensor.FujiWidth > 0 ? sz.raw_height : sz.height;
        // LoadPlane passes whether the linear plane was really stored; no plane exists here, so
        // the option bit that asks for it is passed instead.
        WriteRawParameters(sensor, root, (OptionWord & 1) != 0);
        ImportContainer(metadata, root);
        return true;
    });
}

// Lets a QVariant own a PixelPlane, which is how DevelopStaged puts the linear plane into the
// metadata as "rawData".
int PixelPlaneMetaType()
{
    // The static local makes registration happen once, even when threads race for the first call.
    // Qt takes this name as already normalised, so it must be spelled without extra spaces. The
    // type is not flagged as movable, so Qt will not relocate planes by copying their bytes.
    static const int id = QMetaType::registerNormalizedType(
        QByteArray("Zorpa::DataStorage::PixelPlane"),
        static_cast<QMetaType::Destructor>([](void* p) { static_cast<PixelPlane*>(p)->~PixelPlane(); }),
        static_cast<QMetaType::Constructor>([](void* where, const void* copy) -> void* {
            // Qt passes null for a default value and a source object for a copy; both are built in
            // storage that Qt owns, hence placement new here and the bare destructor call above.
            return copy ? new (where) PixelPlane(*static_cast<const PixelPlane*>(copy)) : new (where) PixelPlane();
        }),
        int(sizeof(PixelPlane)),
        QMetaType::TypeFlags(QMetaType::NeedsConstruction | QMetaType::NeedsDestruction |
                             QMetaType::WasDeclaredAsMetaType),
        nullptr);
    return id;
}

} // namespace Zorpa::Document::FileFormat
