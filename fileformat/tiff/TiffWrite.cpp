// The TIFF save: header, IFD0 with the image-structure tags, resolution,
// maker and author data, ICC profile, EXIF, GPS, IPTC and XMP; the main
// image data; IFD1 with an 8-bit RGB thumbnail of at most 256 pixels in one
// Deflate strip. LZW and Deflate data of integer samples is written with the
// horizontal predictor.
//
// What the file states is what the plane holds: BitsPerSample and
// SampleFormat come from the plane's channel type, alpha is written as
// unassociated (ExtraSamples 2, the plane's straight values), and a JPEG
// choice that the image cannot take (deeper than 8 bits, or alpha kept)
// falls back to no compression.
#include "fileformat/tiff/TiffFileStruct.h"

#include "cmm/IccProfile.h"
#include "cmm/ProfileRegistry.h"
#include "core/JobsPool.h"
#include "datastorage/Pictures.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/metadata/Iptc.h"
#include "fileformat/metadata/MetaDataTransfer.h"
#include "fileformat/metadata/SaveExif.h"
#include "fileformat/tiff/FileSaveOptionsTiff.h"
#include "fileformat/tiff/codecs/TiffCodec.h"
#include "fileformat/tiff/codecs/TiffJpegCodec.h"
#include "fileformat/tiff/codecs/TiffLZWCodec.h"
#include "fileformat/tiff/codecs/TiffZipCodec.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QTextCodec>

#include <cmath>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using DataStorage::ProgressData;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

void Put(const ContainerNode::ptr_t& c, const char* name, const QVariant& value)
{
    c->AddData(DataNode::Create(name, value));
}

// ASCII entries end with a zero byte that the count includes.
void PutText(const ContainerNode::ptr_t& c, const char* name, const QByteArray& text)
{
    c->AddData(DataNode::Create(name, QByteArray(text).append('\0')));
}

void PutRepeated(const ContainerNode::ptr_t& c, const char* name, uint32_t value, int count)
{
    auto node = DataNode::Create(name);
    for (int i = 0; i < count; ++i)
        node->AddValue(value);
    c->AddData(node);
}

// Text in the local 8-bit encoding.
QByteArray Local8(const QVariant& v) { return v.toString().toLocal8Bit(); }

int ScreenResolution()
{
    const QString group = QStringLiteral("Units");
    const QString key = QStringLiteral("ScreenResolution");
    const QVariant v = SettingsGroupRO(FileSaveOptionsBase::SettingsStore(), group).value(key, 72.0);
    return int(std::trunc(v.toDouble()));
}

// The ICC bytes: the plane's profile when it is kept, else the working
// profile of the plane's colour model (the prepare step converted the plane
// into it). Empty when there is none, or when the source had none.
QByteArray ProfileBytes(const FileSaveOptionsBase& o, int model)
{
    // A source that had no profile gets none.
    if (o.ProfileIsPlaceholder())
        return {};
    const bool keep = (o.Used & kFeatureProfile) && (o.Kept & kFeatureProfile);
    if (keep && o.Plane.Profile())
        return o.Plane.Profile()->IccBytes();
    DataStorage::cManagerCMM_Profile* registry = DataStorage::cManagerCMM_Profile::Instance();
    if (!registry)
        return {};
    const QString name = registry->GetWorkingProfile(model);
    const ProfilePtr working = name.isEmpty() ? ProfilePtr() : registry->FindProfile(name);
    return working ? working->IccBytes() : QByteArray();
}

// 1 (sRGB) or 65535 (uncalibrated) for EXIF ColorSpace.
uint32_t ExifColorSpace(const PixelPlane& plane, int model)
{
    const ProfilePtr& p = plane.Profile();
    if (model != kModelRGB || !p)
        return 65535;
    if (p->ColorSpace() != 0x52474220u) // 'RGB '
        return 1;
    return p->Description().startsWith(QLatin1String("sRGB")) ? 1 : 65535;
}

// The thumbnail's rows as an 8-bit RGB (and alpha) plane.
PixelPlane ThumbnailPlane(const DataStorage::ThumbnailRows& rgba, bool alpha)
{
    const uint32_t thumbMask = alpha ? uint32_t(kSetRGBAlpha) : uint32_t(kSetRGB);
    PixelPlane thumb(thumbMask, kType8, QSize(rgba.width, rgba.height));
    const PixelFormat rgbFormat(thumbMask, kType8);
    const Zorpa::Detail::RectT<int> all{0, 0, rgba.width, rgba.height};
    DataStorage::setPlaneData(thumb, all, rgba.bytes.constData(), unsigned(rgba.width * (alpha ? 4 : 3)), rgbFormat);
    return thumb;
}

// The image fields of the thumbnail page (k samples a pixel), and its
// codec: one strip of Deflate with horizontal differences.
void SetThumbnailFields(TiffFileStruct& s, const PixelPlane& thumb, int k)
{
    s.ImageWidth = uint32_t(thumb.Width());
    s.ImageLength = uint32_t(thumb.Height());
    s.Compression = 8;
    s.Predictor = 2;
    s.SamplesPerPixel = uint32_t(k);
    s.BitsPerSample = 8;
    s.PlanarConfiguration = 1;
    s.Tiled = false;
    s.RowsPerStrip = s.ImageLength;
    s.PhotometricInterpretation = TiffFileStruct::kPhotoRGB;
    s.SetCodec(std::make_shared<Codecs::TiffZipCodec>(&s, Codecs::CodecSetupOf(s)));
}

} // namespace

void TiffFileStruct::WriteTiff(FileSaveOptionsTiff& options, ProgressData* progress)
{
    const PixelPlane& plane = options.Plane;
    const uint32_t colours = plane.GetChannelMask(DataStorage::kColorChannelsMask);
    const int model = ColorModelOfMask(colours);
    if (model == kModelOther || model == kModelIndexed || plane.Width() <= 0 || plane.Height() <= 0)
        throw FileFormatError(Tr("Unsupported color space!"));
    const int type = plane.GetCommonType();
    if (type != kType8 && type != kType16 && type != kTypeFloat)
        throw FileFormatError(Tr("Unsupported bit depth!"));
    const bool alpha = (options.Used & kFeatureAlpha) && (options.Kept & kFeatureAlpha) &&
                       plane.HasChannel(DataStorage::kChannelAlpha);
    const uint32_t mask = alpha ? DataStorage::kPlaneChannelsMask : DataStorage::kColorChannelsMask;
    const int n = plane.GetPixelFormat(mask).Count();
    const bool exif = (options.Used & kFeatureExif) && (options.Kept & kFeatureExif);
    const MetaDataPtr& meta = options.Meta;

    // Offsets are 32-bit: uncompressed data of 4 GiB or more cannot be
    // addressed, and is refused before anything is written.
    const int bytesPerSample = PixelFormat::ElementSize(type);
    uint16_t compression = options.Compression;
    if ((compression == 6 || compression == 7) && (type != kType8 || alpha))
        compression = 1;
    if (compression == 1 && int64_t(plane.Width()) * int64_t(plane.Height()) * n * bytesPerSample >= (int64_t(1) << 32))
        throw LimitError("Save", Tr("the file would exceed 4 GiB, the largest size TIFF offsets can address"));

    // Resolution: the screen's, replaced by the document's when it is sound.
    double xres = ScreenResolution(), yres = xres;
    int unit = 2;
    QByteArray description, make, model8, artist, copyright;
    QDateTime created;
    if (meta) {
        if (const MetaData::SectionPtr& ifd0 = meta->GetSection("/TMP/IFD0"))
            description = Local8(ifd0->GetValue("ImageDescription"));
        if (const MetaData::SectionPtr& std = meta->GetSection("/STD")) {
            if (std->HasValue("XResolution") && std->HasValue("YResolution") && std->HasValue("ResolutionUnit")) {
                const int u = std->GetValue("ResolutionUnit").toInt();
                const double x = std->GetValue("XResolution").toDouble();
                const double y = std->GetValue("YResolution").toDouble();
                if ((u == 2 || u == 3) && x > 0 && y > 0) {
                    xres = x;
                    yres = y;
                    unit = u;
                }
            }
            if (exif) {
                make = std->GetValue("Make").toString().toUtf8();
                model8 = std->GetValue("Model").toString().toUtf8();
                created = std->GetValue("CreationDate").toDateTime();
                artist = Local8(std->GetValue("Author"));
                copyright = Local8(std->GetValue("Copyright"));
            }
        }
    }

    // Header.
    WriteUInt16(ByteOrder());
    WriteUInt16(42);
    WriteUInt32(8);

    // Image description of the main image; the codec takes its geometry
    // from these fields.
    ImageWidth = uint32_t(plane.Width());
    ImageLength = uint32_t(plane.Height());
    Compression = compression;
    SamplesPerPixel = uint32_t(n);
    BitsPerSample = uint32_t(8 * bytesPerSample);
    PlanarConfiguration = compression == 7 ? 1 : (options.PlanarConfiguration == 2 ? 2 : 1);
    const int division = options.DivisionMode;
    Tiled = division == FileSaveOptionsTiff::kTiles;
    TileWidth = uint32_t(std::max(options.TileWidth, 1));
    TileLength = uint32_t(std::max(options.TileHeight, 1));
    RowsPerStrip = division == FileSaveOptionsTiff::kStrips ? uint32_t(std::max(options.RowsPerStrip, 1)) : ImageLength;
    const bool jpeg = compression == 7 || compression == 6;
    YCbCrSubSamplingH = YCbCrSubSamplingV = (jpeg && (model == kModelRGB || model == kModelCMYK)) ? 2 : 1;
    ColorModel = model;
    PhotometricInterpretation = model == kModelGray   ? kPhotoBlackIsZero
                                : model == kModelRGB  ? (jpeg ? kPhotoYCbCr : kPhotoRGB)
                                : model == kModelCMYK ? kPhotoSeparated
                                                      : kPhotoCIELab;
    FillOrder = 1;

    const ContainerNode::ptr_t ifd0 = ContainerNode::Create("IFD0");
    Put(ifd0, "NewSubfileType", 0u);
    Put(ifd0, "ImageWidth", ImageWidth);
    Put(ifd0, "ImageLength", ImageLength);
    PutRepeated(ifd0, "BitsPerSample", BitsPerSample, n);

    // The codec of the compression.
    Codecs::TiffCodecSetup setup = Codecs::CodecSetupOf(*this);
    std::shared_ptr<Codecs::TiffCodec> codec;
    switch (compression) {
    case 5: codec = std::make_shared<Codecs::TiffLZWCodec>(this, setup); break;
    case 6:
    case 7: {
        auto j = std::make_shared<Codecs::TiffJpegCodec>(this, setup, options.JpegQuality);
        JPEGTables = j->BuildJpegTables();
        codec = j;
        Compression = 7;
        break;
    }
    case 8:
    case 32946:
        codec = std::make_shared<Codecs::TiffZipCodec>(this, setup);
        Compression = 8;
        break;
    case 32773: codec = std::make_shared<Codecs::TiffPackBitsCodec>(this, setup); break;
    default:
        codec = std::make_shared<Codecs::TiffCodec>(this, setup);
        Compression = 1;
        break;
    }
    SetCodec(codec);
    // LZW and Deflate code photographs far smaller as horizontal
    // differences (integer samples; floats are written as they are).
    Predictor = (Compression == 5 || Compression == 8) && type != kTypeFloat ? 2 : 1;
    Put(ifd0, "Compression", Compression);
    if (Predictor == 2)
        Put(ifd0, "Predictor", 2u);
    Put(ifd0, "PhotometricInterpretation", PhotometricInterpretation);
    Put(ifd0, "Orientation", 1u);
    Put(ifd0, "SamplesPerPixel", SamplesPerPixel);
    if (division == FileSaveOptionsTiff::kStrips)
        Put(ifd0, "RowsPerStrip", RowsPerStrip);
    Put(ifd0, "PlanarConfiguration", PlanarConfiguration);
    if (Tiled) {
        Put(ifd0, "TileWidth", TileWidth);
        Put(ifd0, "TileLength", TileLength);
    }
    if (alpha)
        Put(ifd0, "ExtraSamples", 2u);
    if (type == kTypeFloat)
        PutRepeated(ifd0, "SampleFormat", 3, n);
    if (Compression == 7) {
        Put(ifd0, "JPEGTables", JPEGTables);
        auto sub = DataNode::Create("YCbCrSubSampling");
        sub->AddValue(uint32_t(YCbCrSubSamplingH));
        sub->AddValue(uint32_t(YCbCrSubSamplingV));
        ifd0->AddData(sub);
    }
    Put(ifd0, "XResolution", xres);
    Put(ifd0, "YResolution", yres);
    Put(ifd0, "ResolutionUnit", unit);
    if (exif) {
        PutText(ifd0, "Software", QByteArray(SoftwareNameText()));
        Put(ifd0, "DateTime", QDateTime::currentDateTime());
        if (!make.isEmpty())
            PutText(ifd0, "Make", make);
        if (!model8.isEmpty())
            PutText(ifd0, "Model", model8);
        if (!artist.isEmpty())
            PutText(ifd0, "Artist", artist);
        if (!copyright.isEmpty())
            PutText(ifd0, "Copyright", copyright);
        if (meta)
            AddCarriedIfd0Texts(ifd0, *meta);
        if (!description.isEmpty())
            PutText(ifd0, "ImageDescription", description);
    }
    const QByteArray icc = ProfileBytes(options, model);
    if (!icc.isEmpty())
        Put(ifd0, "InterColorProfile", icc);
    if (meta && exif) {
        const QByteArray iptc = BuildIptcData(meta);
        if (!iptc.isEmpty())
            Put(ifd0, "IPTCNAA", iptc);
        const ContainerNode::ptr_t exifDir = ContainerNode::Create("EXIF");
        if (const MetaData::SectionPtr& section = meta->GetSection("/EXIF"))
            ExportContainer(exifDir, section);
        if (created.isValid())
            Put(exifDir, "DateTimeOriginal", created);
        Put(exifDir, "ColorSpace", ExifColorSpace(plane, model));
        Put(exifDir, "PixelXDimension", ImageWidth);
        Put(exifDir, "PixelYDimension", ImageLength);
        FinishSaveExifDirectory(exifDir);
        ifd0->AddContainer(exifDir);
        if (const MetaData::SectionPtr& xmp = meta->GetSection("XMP")) {
            const QByteArray packet = xmp->GetValue("XMLPacket").toByteArray();
            if (!packet.isEmpty())
                Put(ifd0, "XMLPacket", packet);
        }
        if (const MetaData::SectionPtr& gps = meta->GetSection("GPS")) {
            const ContainerNode::ptr_t gpsDir = ContainerNode::Create("GPS");
            ExportContainer(gpsDir, gps);
            ifd0->AddContainer(gpsDir);
        }
    }

    // The thumbnail only reads the plane: it is drawn on the pool while the
    // image data is written, and its strip is coded there into memory (a
    // failure there leaves the coding to the end of the save).
    PixelPlane thumb;
    bool thumbnail = false;
    CodedStrips thumbStrip;
    bool thumbCoded = false;
    const uint16_t byteOrder = ByteOrder();
    PendingJob drawing; // after what it fills
    drawing.Start([&] {
        DataStorage::ThumbnailRows rgba;
        thumbnail = DataStorage::ThumbnailPixels(plane, 256, alpha, rgba);
        if (!thumbnail)
            return;
        thumb = ThumbnailPlane(rgba, alpha);
        try {
            QBuffer memory(&thumbStrip.bytes);
            memory.open(QIODevice::WriteOnly);
            TiffFileStruct coder(&memory, byteOrder);
            SetThumbnailFields(coder, thumb, thumb.GetPixelFormat(mask).Count());
            coder.CodeStrips(thumb, alpha, 1, coder.ImageLength, thumbStrip);
            thumbCoded = true;
        } catch (...) {
            thumbStrip = CodedStrips();
        }
    });

    uint32_t nextIfd = 0;
    if (Tiled)
        WriteTileImage(ifd0, plane, alpha, int(PlanarConfiguration), TileWidth, TileLength, nextIfd, progress);
    else
        WriteStripImage(ifd0, plane, alpha, int(PlanarConfiguration), RowsPerStrip, nextIfd, progress);

    int64_t end = Size();
    if (end & 1) {
        Seek(end);
        WriteByte(0);
        ++end;
    }
    if (end > int64_t(0xFFFFFFFF))
        throw LimitError("Save", Tr("the file would exceed 4 GiB, the largest size TIFF offsets can address"));
    Seek(nextIfd);
    WriteUInt32(uint32_t(end));
    Seek(end);

    // Thumbnail: 8-bit RGB (and alpha) of at most 256 pixels, one Deflate strip.
    drawing.Finish();
    if (!thumbnail)
        return;
    const int k = thumb.GetPixelFormat(mask).Count();
    const ContainerNode::ptr_t ifd1 = ContainerNode::Create("IFD1");
    Put(ifd1, "NewSubfileType", 1u);
    Put(ifd1, "ImageWidth", uint32_t(thumb.Width()));
    Put(ifd1, "ImageLength", uint32_t(thumb.Height()));
    PutRepeated(ifd1, "BitsPerSample", 8, k);
    Put(ifd1, "Compression", 8u);
    Put(ifd1, "Predictor", 2u);
    Put(ifd1, "PhotometricInterpretation", 2u);
    Put(ifd1, "Orientation", 1u);
    Put(ifd1, "SamplesPerPixel", uint32_t(k));
    Put(ifd1, "XResolution", 72.0);
    Put(ifd1, "YResolution", 72.0);
    Put(ifd1, "PlanarConfiguration", 1u);
    Put(ifd1, "ResolutionUnit", 2u);
    if (alpha)
        Put(ifd1, "ExtraSamples", 2u);

    SetThumbnailFields(*this, thumb, k);
    uint32_t last = 0;
    WriteStripImage(ifd1, thumb, alpha, 1, ImageLength, last, nullptr, thumbCoded ? &thumbStrip : nullptr);
}

} // namespace Zorpa::Document::FileFormat
