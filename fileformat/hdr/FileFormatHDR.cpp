// The Radiance format object: probe, header queries, loading with preview,
// thumbnails and metadata, save options and saving. See FileFormatHDR.h.
#include "fileformat/hdr/FileFormatHDR.h"

#include "cmm/ProfileRegistry.h"
#include "datastorage/CMMInterface.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/FormatPlaneOps.h"
#include "fileformat/hdr/FileSaveOptionsHDR.h"
#include "fileformat/hdr/HdrFileStruct.h"
#include "fileformat/metadata/MetaDataTransfer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// Eleven characters with the line feed. CheckSignature() compares whole byte arrays, so
// HdrFileStruct::kMagicSize must be 11 too or no file would match.
const char kMagic[] = "#?RADIANCE\n";

// Finds or creates a named child. The result of GetContainer() is judged by its name, not by a
// null test, so this relies on getting a node back even when the name is not there; a node with
// another name counts as not found.
ContainerNode::ptr_t ChildOf(const ContainerNode::ptr_t& parent, const QByteArray& name)
{
    ContainerNode::ptr_t c = parent->GetContainer(name);
    if (c->name != name) {
        c = ContainerNode::Create(name);
        parent->AddContainer(c);
    }
    return c;
}

// Call this after ReadHeader() and ReadResolutionString(), since it copies their results out of s.
// The entries are hung under the root that ReadHeader() was given, so the single import at the end
// carries both into the document.
void AddFileMetadata(const ContainerNode::ptr_t& root, const HdrFileStruct& s, MetaDataPtr& metadata)
{
    ChildOf(ChildOf(root, "TMP"), "FileHints")->AddData(DataNode::Create("FileFormat", QStringLiteral("HDR")));
    const ContainerNode::ptr_t std = ChildOf(root, "STD");
    std->AddData(DataNode::Create("XResolution", s.XResolution));
    std->AddData(DataNode::Create("YResolution", s.YResolution));
    std->AddData(DataNode::Create("ResolutionUnit", s.ResolutionUnit));
    std->AddData(DataNode::Create("Width", s.XSize));
    std->AddData(DataNode::Create("Height", s.YSize));
    ImportContainer(metadata, root);
}

// A load maps the radiance values into 0..1 for display and editing. So
// that opening a picture and saving it unchanged keeps its radiance values,
// the load keeps the file's bytes with the document; a save whose plane is
// still exactly what loading those bytes gives writes their radiance
// values instead of the mapped ones. Pictures larger than this are not kept.
constexpr qint64 kMaxKeptSource = qint64(512) << 20;
const char kRadianceSourceKey[] = "HdrRadianceSource";

// Keeping the bytes is optional: each early return leaves the load successful, and a later save
// then writes the plane itself. The document holds the whole file in memory for as long as the
// entry lives.
void KeepRadianceSource(QIODevice* device, MetaDataPtr& metadata)
{
    // The size test is inclusive: a file of exactly 536870912 bytes is still kept.
    if (!device || device->isSequential() || device->size() > kMaxKeptSource)
        return;
    const qint64 at = device->pos();
    if (!device->seek(0))
        return;
    const QByteArray bytes = device->read(device->size());
    device->seek(at);
    // A short read is dropped, because incomplete bytes could not stand for the picture that was
    // loaded.
    if (bytes.size() == device->size())
        metadata->MakeSection("/TMP/FileHints")->SetValue(kRadianceSourceKey, bytes);
}

// The plane the kept bytes decode to, mapped as a load maps it or not.
bool DecodeSource(const QByteArray& bytes, bool toneMap, PixelPlane& out)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    HdrFileStruct s(&buffer);
    s.ToneMap = toneMap;
    // The header entries go into a throwaway node, but the header still has to be read to reach
    // the resolution line behind it.
    s.ReadHeader(ContainerNode::Create());
    if (!s.ReadResolutionString())
        return false;
    s.SelectCodec();
    s.ReadPlane(out, 1, nullptr);
    return true;
}

// Whether the colour of a and b is the same, value for value.
bool SameColours(const PixelPlane& a, const PixelPlane& b)
{
    // Unequal sizes end the test here, so one band rectangle and one stride serve both planes
    // below.
    if (a.Size() != b.Size() || a.Width() <= 0)
        return false;
    // Only red, green and blue are fetched, so a change to alpha alone still counts as unchanged.
    const DataStorage::PixelFormat rgb(uint32_t(kSetRGB), DataStorage::kChannelFloat);
    constexpr int kBand = 64;
    std::vector<float> ra(size_t(a.Width()) * 3 * kBand), rb(ra.size());
    for (int y = 0; y < a.Height(); y += kBand) {
        // The last band may be shorter: at height 100 the bands are rows 0 to 63 and 64 to 99, and
        // the second compares 36 rows, not the stale rest of the buffers.
        const Zorpa::Detail::RectT<int> band(0, y, a.Width(), std::min(a.Height(), y + kBand));
        const unsigned stride = unsigned(a.Width()) * 3 * sizeof(float);
        DataStorage::getPlaneData(a, band, ra.data(), stride, rgb);
        DataStorage::getPlaneData(b, band, rb.data(), stride, rgb);
        const size_t n = size_t(a.Width()) * 3 * size_t(band.Height());
        // The comparison is bitwise, so 0.0 and -0.0 differ. A needless mismatch only means that
        // the mapped plane is written.
        if (std::memcmp(ra.data(), rb.data(), n * sizeof(float)) != 0)
            return false;
    }
    return true;
}

// The radiance plane to write in place of the plane to save, when that plane
// is unchanged since it was loaded from the kept bytes.
bool UnchangedRadiance(const FileSaveOptionsBase& o, PixelPlane& radiance)
{
    if (!o.Meta)
        return false;
    const MetaData::SectionPtr& hints = o.Meta->GetSection("/TMP/FileHints");
    const QByteArray bytes = hints ? hints->GetValue(kRadianceSourceKey).toByteArray() : QByteArray();
    if (bytes.isEmpty())
        return false;
    try {
        PixelPlane mapped;
        // The first decode is mapped, as the plane to save holds mapped values; only on a match
        // are the bytes decoded again unmapped. An unchanged picture thus costs two full decodes
        // before writing starts.
        if (!DecodeSource(bytes, true, mapped) || !SameColours(mapped, o.Plane))
            return false;
        return DecodeSource(bytes, false, radiance);
    } catch (const FileFormatError&) {
        // A source that no longer decodes is no reason to fail the save. The radiance plane may be
        // partly filled by then, so callers must use it only when the result is true.
        return false;
    }
}

} // namespace

FileSaveOptionsHDR::~FileSaveOptionsHDR() = default;

FileFormatHDR::~FileFormatHDR() = default;

QString FileFormatHDR::TextBadResolution() { return Tr("[HDR resolution] the resolution line is not recognised"); }

// On success the device stands at position 0 with the magic unread, because peek() does not
// advance; HdrFileStruct then starts from the beginning of the file.
bool FileFormatHDR::CheckSignature(QIODevice* device)
{
    if (!device)
        return false;
    if (!EnsureReadable(device))
        return false;
    if (device->isSequential()) {
        LastError = TextFileIsSequential();
        return false;
    }
    if (!device->seek(0)) {
        LastError = TextBadFileFormat();
        return false;
    }
    const QByteArray head = device->peek(HdrFileStruct::kMagicSize);
    // A file shorter than the magic yields fewer bytes and fails here as well.
    if (head != QByteArray(kMagic)) {
        LastError = TextBadFileFormat();
        return false;
    }
    return true;
}

bool FileFormatHDR::GetImageInfo(QIODevice* device, ImageInfo& info)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        HdrFileStruct s(device);
        s.ReadHeader(ContainerNode::Create());
        if (!s.ReadResolutionString()) {
            LastError = TextBadResolution();
            return false;
        }
        // Two descriptions are given: four 8-bit samples are what the file stores per pixel (three
        // mantissas and a shared exponent), while the mask and type below describe the float plane
        // that loading produces.
        info.width = s.XSize;
        info.height = s.YSize;
        info.bitsPerSample = 8;
        info.samplesPerPixel = 4;
        info.colorModel = kModelRGB;
        info.planeMask = kSetRGBAlpha;
        info.planeType = kTypeFloat;
        return true;
    });
}

QList<QSize> FileFormatHDR::GetThumbnailSizes(QIODevice* device)
{
    return Guarded(nullptr, [&]() -> QList<QSize> {
        if (!CheckSignature(device))
            return {};
        HdrFileStruct s(device);
        s.ReadHeader(ContainerNode::Create());
        if (!s.ReadResolutionString()) {
            LastError = TextBadResolution();
            return {};
        }
        // The full picture size is the only entry; a failure gives an empty list.
        return {QSize(s.XSize, s.YSize)};
    });
}

bool FileFormatHDR::LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device) || !metadata)
            return false;
        HdrFileStruct s(device);
        const ContainerNode::ptr_t root = ContainerNode::Create();
        s.ReadHeader(root);
        if (!s.ReadResolutionString()) {
            LastError = TextBadResolution();
            return false;
        }
        AddFileMetadata(root, s, metadata);
        return true;
    });
}

bool FileFormatHDR::LoadPlane(QIODevice* device, PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                              QImage* preview, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatHDR::LoadPlane()", [&] {
        if (!CheckSignature(device))
            return false;
        HdrFileStruct s(device);
        const ContainerNode::ptr_t root = ContainerNode::Create();
        s.ReadHeader(root);
        // The working RGB profile is set first and MakeProfile() then receives the same reference.
        // Without a registry or a matching profile, the caller's own value is what it receives.
        if (DataStorage::cManagerCMM_Profile* m = DataStorage::cManagerCMM_Profile::Instance())
            if (ProfilePtr p = m->FindProfile(m->GetWorkingProfile(kModelRGB)))
                profile = p;
        s.MakeProfile(profile);
        if (!s.ReadResolutionString()) {
            LastError = TextBadResolution();
            return false;
        }
        // Readers keep this order: header, resolution line, codec, pixels.
        s.SelectCodec();
        if (preview) {
            PixelPlane small;
            s.ReadPlaneWithPreview(plane, small, 512, progress);
            // The profile must be on the small plane before ToImage() turns it into the preview.
            small.SetProfile(profile);
            PixelPlane::ToImage(*preview, small, 256);
        } else {
            s.ReadPlane(plane, 1, progress);
        }
        if (metadata) {
            // Metadata is touched only after the pixels were read, so an exception while reading
            // them leaves it as it was.
            AddFileMetadata(root, s, metadata);
            KeepRadianceSource(device, metadata);
        }
        ShareUniformTiles(plane);
        return true;
    });
}

bool FileFormatHDR::LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        HdrFileStruct s(device);
        s.ReadHeader(ContainerNode::Create());
        if (!s.ReadResolutionString()) {
            LastError = TextBadResolution();
            return false;
        }
        s.SelectCodec();
        PixelPlane plane;
        // The reduction is worked out from the requested side, so the plane need not be read at
        // full size; ToImage() gets the same side for the final image.
        s.ReadPlane(plane, HdrFileStruct::ReductionFactor(s.XSize, s.YSize, side), progress);
        ProfilePtr profile;
        // The reference starts out empty here, unlike in LoadPlane(), which first tries the
        // working RGB profile.
        s.MakeProfile(profile);
        plane.SetProfile(profile);
        return PixelPlane::ToImage(image, plane, side);
    });
}

SaveOptionsPtr FileFormatHDR::CreateSaveOptions(int, int, const QSize&, int used, int lost, const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsHDR(this, used, lost, groupName));
}

SaveOptionsPtr FileFormatHDR::CreateSaveOptionsWithPanel(int, int, const QSize&, int used, int lost,
                                                         const QString& groupName)
{
    // The same construction as in CreateSaveOptions(): colour model, type and size are ignored,
    // and no panel choice is passed on.
    return SaveOptionsPtr(new FileSaveOptionsHDR(this, used, lost, groupName));
}

bool FileFormatHDR::Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatHDR::Save()", [&] {
        FileSaveOptionsBase* opts = options.get();
        if (!opts || !opts->OutputDevice)
            throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
        const PixelPlane& plane = opts->Plane;
        // The colour channels must be exactly red, green and blue, so a grey plane is refused
        // rather than expanded. This and the size test come before HdrFileStruct is given the
        // device, so a refused save writes nothing.
        if (plane.GetChannelMask(DataStorage::kColorChannelsMask) != kSetRGB) {
            LastError = Tr("Unsupported color space!");
            return false;
        }
        if (plane.Width() <= 0 || plane.Height() <= 0 || plane.Width() > GetMaxSide() ||
            plane.Height() > GetMaxSide()) {
            LastError = Tr("Unsupported image size!");
            return false;
        }
        PixelPlane radiance;
        const bool unchanged = UnchangedRadiance(*opts, radiance);
        HdrFileStruct s(opts->OutputDevice);
        s.WriteHeader(plane.Width(), plane.Height());
        // The header written from the plane's size also fits the radiance plane: it is decoded
        // from the same bytes whose mapped form was just found equal in size.
        s.WritePixels(unchanged ? radiance : plane, progress);
        return true;
    });
}

} // namespace Zorpa::Document::FileFormat
