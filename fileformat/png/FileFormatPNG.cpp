// The PNG format object: see FileFormatPNG.h. Each operation builds its own
// PngFileStruct on the device it is given; no state is kept between calls
// except the last error text.
#include "fileformat/png/FileFormatPNG.h"

#include "cmm/ProfileRegistry.h"
#include "datastorage/Progress.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/FormatPlaneOps.h"
#include "fileformat/metadata/MetaDataTransfer.h"
#include "fileformat/metadata/SaveExif.h"
#include "fileformat/metadata/TagsFileStruct.h"
#include "fileformat/png/FileSaveOptionsPNG.h"
#include "fileformat/png/PngFileStruct.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>

#include <cmath>
#include <cstring>
#include <utility>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

namespace {

// Loading, probing and saving of PNG images, with the chunk work left to a PngFileStruct made for
// the one call. The reading operations first call CheckSignature, then ReadChunkIndex, since the
// sizes, the colour model and the chunk positions used afterwards come from that index; profile,
// pixels and metadata follow. Save goes the other way: it fills the header fields from the plane
// and the options, then writes the chunks in file order, from the header through the ancillary
// chunks and the image data to the end chunk. The bodies that read or write chunks run inside
// Guarded.
void WriteMeta(PngFileStruct& s, MetaData& meta, bool withTime)
{
    // Within this function the local name std hides the namespace std.
    MetaData::SectionPtr& std = meta.MakeSection("/STD");
    // ReadResolution turns pixels per metre into pixels per inch, so a pHYs value of 2835 arrives
    // here as about 72.009.
    std->SetValue("XResolution", s.xResolution);
    std->SetValue("YResolution", s.yResolution);
    std->SetValue("ResolutionUnit", int(s.resolutionUnit));
    std->SetValue("Width", uint(s.width));
    std->SetValue("Height", uint(s.height));
    meta.MakeSection("/TMP/FileHints")->SetValue("FileFormat", QStringLiteral("PNG"));
    // ReadTime runs only on request because it seeks in the file and reads another chunk. When it
    // returns false, no DateTime is set here.
    if (withTime && s.ReadTime())
        meta.MakeSection("/TMP/IFD0")->SetValue("DateTime", s.fileDate);
}

// The XMP packet of the "iTXt" chunk into the metadata ("/XMP"
// "XMLPacket"), as the JPEG reader keeps it, so that a save writes it back.
void ReadXmpChunk(PngFileStruct& s, MetaDataPtr& meta)
{
    QByteArray packet;
    // False stands for no packet as well as for a damaged one; either way the metadata is left as
    // it was.
    if (!s.ReadXmp(packet))
        return;
    const ContainerNode::ptr_t root = ContainerNode::Create();
    const ContainerNode::ptr_t xmp = ContainerNode::Create("XMP");
    xmp->AddData(DataNode::Create("XMLPacket", packet));
    root->AddContainer(xmp);
    ImportContainer(meta, root);
}

// The "eXIf" chunk's directories into the metadata ("/TMP/IFD0", "/EXIF",
// "/GPS") with the texts the document states in "/STD", as the JPEG and
// TIFF readers give them. A chunk that does not read adds nothing.
void ReadExifChunk(PngFileStruct& s, MetaDataPtr& meta)
{
    QByteArray tiff;
    if (!s.ReadExif(tiff))
        return;
    // The buffer works on the bytes of tiff without a copy of its own, so tiff is declared first
    // and outlives both the buffer and the tag reader.
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::ReadOnly);
    TagsFileStruct tags(&buffer);
    const ContainerNode::ptr_t root = ContainerNode::Create();
    // The directories go into a tree of their own and reach the metadata only in the last step, so
    // a failure here leaves nothing half imported.
    if (!tags.ReadIfdTree(root))
        return;
    const ContainerNode::ptr_t ifd0 = root->FindByPath("/TMP/IFD0");
    ContainerNode::ptr_t std = ContainerNode::Create("STD");
    // Each pair is the EXIF tag and the key it gets in "/STD". Only Artist changes its name, to
    // Author.
    for (const auto& [tag, key] : {std::pair<const char*, const char*>{"Make", "Make"},
                                   {"Model", "Model"},
                                   {"Artist", "Author"},
                                   {"Copyright", "Copyright"}}) {
        // Trimming comes before the empty test, so a field filled with blanks counts as absent.
        const QString text = ifd0->GetData(tag)->ValueAt(0).toString().trimmed();
        if (!text.isEmpty())
            std->AddData(DataNode::Create(key, text));
    }
    // Without any text no "STD" container is added, so the import does not see an empty one.
    if (!std->IsEmpty())
        root->AddContainer(std);
    ImportContainer(meta, root);
}

// The mask must hold colour channels only: an alpha bit left in it matches neither set and gives
// 0. Save takes 0 as an image it can't write.
int ModelOfColours(uint32_t colours) { return colours == kSetGray ? kModelGray : colours == kSetRGB ? kModelRGB : 0; }

// Pixels per metre of a resolution, rounded half away from zero and kept
// inside the field.
uint32_t PerMetre(double v)
{
    // Written as a negated comparison so that NaN ends here too, along with zero and negative
    // values.
    if (!(v > 0))
        return 0;
    const double r = std::round(v);
    // The limit is tested on the double, because converting a value outside the range of uint32_t
    // is undefined. For example 72 / 0.0254 = 2834.65 gives 2835, and infinity gives 0xFFFFFFFF.
    return r >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(r);
}

} // namespace

FileFormatPNG::~FileFormatPNG() = default;

bool FileFormatPNG::CheckSignature(QIODevice* device)
{
    // The other operations hand their device to this check before they build a PngFileStruct on
    // it, so this is also their test for a null device.
    if (!device)
        return false;
    return CheckMagic(device, reinterpret_cast<const char*>(PngFileStruct::kSignature), 8);
}

bool FileFormatPNG::GetImageInfo(QIODevice* device, ImageInfo& info)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        PngFileStruct s(device);
        // Everything reported below comes from the header, the palette and the profile chunks; no
        // pixel is decoded.
        s.ReadChunkIndex();
        info.width = int(s.width);
        info.height = int(s.height);
        info.bitsPerSample = s.bitDepth;
        info.samplesPerPixel = s.samplesPerPixel;
        info.colorModel = s.colorModel;
        // The mask names an alpha channel even when the file has none, while samplesPerPixel
        // counts what the file stores: a plain RGB file reports 3 samples and kSetRGBAlpha.
        info.planeMask = s.colorModel == kModelGray ? uint32_t(kSetGrayAlpha) : uint32_t(kSetRGBAlpha);
        info.planeType = s.channelType;
        s.ReadColorProfile(info.profile);
        return true;
    });
}

QList<QSize> FileFormatPNG::GetThumbnailSizes(QIODevice* device)
{
    return Guarded(nullptr, [&]() -> QList<QSize> {
        if (!CheckSignature(device))
            return {};
        PngFileStruct s(device);
        s.ReadChunkIndex();
        // The only size offered is that of the image itself.
        return {QSize(int(s.width), int(s.height))};
    });
}

bool FileFormatPNG::LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device) || !metadata)
            return false;
        PngFileStruct s(device);
        s.ReadChunkIndex();
        ReadExifChunk(s, metadata);
        ReadXmpChunk(s, metadata);
        // Comes after the EXIF and XMP imports, so the values of the PNG header and of the pHYs
        // and tIME chunks are set last.
        WriteMeta(s, *metadata, true);
        return true;
    });
}

bool FileFormatPNG::LoadPlane(QIODevice* device, PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                              QImage* preview, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatPNG::LoadPlane()", [&]() -> bool {
        if (!CheckSignature(device))
            return false;
        PngFileStruct s(device);
        s.ReadChunkIndex();
        s.ReadColorProfile(profile);
        // Kept for later: the hint about the missing profile can be set only once the metadata is
        // filled below.
        const bool missing = AssignVirtualProfileName(profile, s.colorModel);
        if (preview) {
            PixelPlane small;
            s.ReadImageWithPreview(plane, small, 512, progress);
            // The small plane gets its profile before the conversion to an image. The full plane
            // gets none here; its profile goes back to the caller through the reference parameter.
            small.SetProfile(profile);
            PixelPlane::ToImage(*preview, small, 256);
        } else {
            s.ReadImage(plane, 1, progress);
        }
        // Metadata is optional here, whereas LoadMetaInfo fails without it. Reading it after the
        // pixels works because the chunk readers seek to their own positions.
        if (metadata) {
            ReadExifChunk(s, metadata);
            ReadXmpChunk(s, metadata);
            WriteMeta(s, *metadata, true);
            if (missing)
                metadata->MakeSection("/TMP/FileHints")->SetValue("MissingProfile", true);
        }
        ShareUniformTiles(plane);
        return true;
    });
}

bool FileFormatPNG::LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        PngFileStruct s(device);
        s.ReadChunkIndex();
        ProfilePtr profile;
        s.ReadColorProfile(profile);
        // The factor is chosen so that, where the image is large enough, at least one side of the
        // reduced plane is still no smaller than the requested side.
        const int f = PngFileStruct::ReductionFactor(s.width, s.height, side);
        PixelPlane plane;
        s.ReadImage(plane, f, progress);
        // The model is taken from the channels of the decoded plane, not from the header.
        AssignVirtualProfileName(profile, ModelOfColours(plane.GetChannelMask(DataStorage::kColorChannelsMask)));
        plane.SetProfile(profile);
        return PixelPlane::ToImage(image, plane, side);
    });
}

SaveOptionsPtr FileFormatPNG::CreateSaveOptions(int colorModel, int type, const QSize&, int used, int lost,
                                                const QString& groupName)
{
    // The last argument is the only difference between the two creators: false makes the options
    // without a panel. The image size is not used by either.
    return SaveOptionsPtr(new FileSaveOptionsPNG(this, colorModel, type, used, lost, groupName, false));
}

SaveOptionsPtr FileFormatPNG::CreateSaveOptionsWithPanel(int colorModel, int type, const QSize&, int used, int lost,
                                                         const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsPNG(this, colorModel, type, used, lost, groupName, true));
}

void FileFormatPNG::CheckDocumentFeatures(const PixelPlane& plane, const ProfilePtr& profile,
                                          const MetaDataPtr& metadata, int& used, int& lost)
{
    // The base fills used and lost first; the IPTC flag is then added with an OR, which keeps what
    // the base found.
    FileFormatBase::CheckDocumentFeatures(plane, profile, metadata, used, lost);
    // EXIF and XMP have chunks of their own; IPTC has none.
    if (HoldsIptc(metadata))
        lost |= kLostExif;
}

bool FileFormatPNG::Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatPNG::Save()", [&]() -> bool {
        // Options made for another format fail the cast and are refused with the same error as a
        // missing device. The checks from here to the size test all come before the first byte is
        // written, so a refused save leaves the device untouched.
        auto* opts = dynamic_cast<FileSaveOptionsPNG*>(options.get());
        if (!opts || !opts->OutputDevice)
            throw FileFormatError(QCoreApplication::translate("FileFormat", "Write error!"), ErrorKind::Failed);
        const PixelPlane& plane = opts->Plane;
        // Alpha must be both in use in the document and kept by the user; the plane must also hold
        // the channel, which withAlpha tests below.
        const bool alpha = (opts->Used & kFeatureAlpha) && (opts->Kept & kFeatureAlpha);
        const uint32_t mask =
            plane.GetChannelMask(alpha ? DataStorage::kPlaneChannelsMask : DataStorage::kColorChannelsMask);
        const uint32_t colours = mask & DataStorage::kColorChannelsMask;
        const int model = ModelOfColours(colours);
        if (!model)
            return false;
        if (plane.Width() < 1 || plane.Height() < 1)
            throw FileFormatError(QCoreApplication::translate("FileFormat", "Write error!"), ErrorKind::Failed);
        const bool withAlpha = alpha && (mask & kSetAlpha);

        PngFileStruct s(opts->OutputDevice);
        s.width = uint32_t(plane.Width());
        s.height = uint32_t(plane.Height());
        // Any depth other than 16 is written as 8 bits.
        s.bitDepth = uint8_t(opts->BitDepth == 16 ? 16 : 8);
        s.colorModel = model;
        // Bit 2 marks colour and bit 4 alpha: grey is 0, grey with alpha 4, RGB 2, RGB with alpha
        // 6. The sample count below must agree, here 1, 2, 3 and 4.
        s.colorType = uint8_t((model == kModelGray ? 0 : 2) | (withAlpha ? 4 : 0));
        s.compressionMethod = 0;
        s.filterMethod = 0;
        s.interlaceMethod = opts->Interlaced ? 1 : 0;
        s.samplesPerPixel = uint8_t((model == kModelGray ? 1 : 3) + (withAlpha ? 1 : 0));

        // The header is written straight from the fields, so they must all be set by now.
        s.WriteHeader();
        // The tIME chunk gets the moment of saving, not a date from the document's metadata.
        s.fileDate = QDateTime::currentDateTime();
        s.WriteTime();
        s.WriteSoftwareText();
        // The document's resolution, or the screen's in pixels per inch.
        const MetaData::SectionPtr noSection;
        const MetaData::SectionPtr& stdInfo = opts->Meta ? opts->Meta->GetSection("/STD") : noSection;
        const int screen = SettingsGroupRO(FileSaveOptionsBase::SettingsStore(), QStringLiteral("Units"))
                               .value(QStringLiteral("ScreenResolution"), 72)
                               .toInt();
        double xRes = screen, yRes = screen;
        int unit = 2;
        // The document's values are taken only when all three are there, so a number is never
        // paired with a unit it was not given for.
        if (stdInfo && stdInfo->HasValue("XResolution") && stdInfo->HasValue("YResolution") &&
            stdInfo->HasValue("ResolutionUnit")) {
            // Unit 2 is the inch; any other stored value is taken as 3, the centimetre.
            unit = stdInfo->GetValue("ResolutionUnit").toInt() == 2 ? 2 : 3;
            xRes = stdInfo->GetValue("XResolution").toDouble();
            yRes = stdInfo->GetValue("YResolution").toDouble();
        }
        // The option governs the pHYs chunk alone; xRes, yRes and unit still go into the EXIF data
        // below. 72 per inch and 28.35 per centimetre both come out as 2835 per metre.
        if (opts->Resolution) {
            const bool inch = unit == 2;
            s.WriteResolution(PerMetre(inch ? xRes / 0.0254 : xRes * 100.0),
                              PerMetre(inch ? yRes / 0.0254 : yRes * 100.0));
        }
        // A plane without a profile holds working-space pixels, so its iCCP
        // chunk is the working profile as well; a source that had no profile
        // gets none.
        ProfilePtr profile;
        if (opts->Embeds(kFeatureProfile))
            profile = plane.Profile();
        if (!profile)
            if (DataStorage::cManagerCMM_Profile* m = DataStorage::cManagerCMM_Profile::Instance())
                profile = m->FindProfile(m->GetWorkingProfile(model));
        // Tested last so that it overrides both the plane's profile and the working one.
        if (opts->ProfileIsPlaceholder())
            profile = ProfilePtr();
        s.WriteColorProfile(profile);
        // EXIF values of the document's own, as the JPEG and TIFF saves
        // write them (without a thumbnail), and the XMP packet, before the
        // image data.
        if (opts->Meta && opts->Embeds(kFeatureExif)) {
            // Without values to save no eXIf chunk is written at all.
            if (HasSaveExifValues(*opts->Meta, stdInfo.get()))
                s.WriteExif(ExifTiffBytes(MakeSaveIfd0(*opts->Meta, stdInfo.get(), xRes, yRes, unit, plane.Width(),
                                                       plane.Height(), model == kModelRGB, profile)));
            const MetaData::SectionPtr& xmp = opts->Meta->GetSection("/XMP");
            if (xmp && xmp->HasValue("XMLPacket"))
                s.WriteXmp(xmp->GetValue("XMLPacket").toString().toUtf8());
        }
        // The routine follows the depth already written in the header, so the samples match what
        // the header announces.
        if (s.bitDepth == 16)
            s.WriteImage16(plane, withAlpha, opts->Compression, progress);
        else
            s.WriteImage(plane, withAlpha, opts->Compression, progress);
        // WriteEnd does not write out buffered image bytes, so the image routine must have flushed
        // them before this point.
        s.WriteEnd();
        return true;
    });
}

} // namespace Zorpa::Document::FileFormat
