// The PSD and PSB format objects: signature, feature check and the reading
// operations. Each operation reads the sections it needs in file order
// through one PsdFileStruct: header, colour mode data, image resources,
// layer and mask information, composite image.
#include "fileformat/psd/FileFormatPSD.h"

#include "cmm/IccProfile.h"
#include "datastorage/PixelPlane.h"
#include "document/DocumentPaths.h"
#include "document/LayerGroup.h"
#include "document/Selection.h"
#include "fileformat/FfLog.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/FormatPictures.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/metadata/MetaDataTransfer.h"
#include "fileformat/psd/PsdFileStruct.h"

#include <QCoreApplication>
#include <QIODevice>

#include <cstring>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

namespace {

// The container name below parent, created and added when missing.
ContainerNode::ptr_t Child(const ContainerNode::ptr_t& parent, const QByteArray& name)
{
    ContainerNode::ptr_t c = parent->GetContainer(name);
    if (c->name != name) {
        c = ContainerNode::Create(name);
        parent->AddContainer(c);
    }
    return c;
}

ProfilePtr ProfileOf(const PsdFileStruct& s)
{
    if (s.IccProfile.isEmpty())
        return ProfilePtr();
    try {
        return CMM::cIccProfile::FromMemory(s.IccProfile.constData(), int32_t(s.IccProfile.size()));
    } catch (...) {
        return ProfilePtr();
    }
}

// The metadata of a read: the file hint, "/STD", the resources' sections.
MetaDataPtr MakeMetadata(const PsdFileStruct& s, const ContainerNode::ptr_t& root, bool missingProfile)
{
    Child(Child(root, "TMP"), "FileHints")->AddData(DataNode::Create("FileFormat", QStringLiteral("PSD")));
    s.StoreStdMetadata(root);
    MetaDataPtr meta(new MetaData());
    ImportContainer(meta, root);
    if (missingProfile) {
        meta.Detach();
        meta->MakeSection("/TMP/FileHints")->SetValue("MissingProfile", true);
    }
    return meta;
}

// Header, colour mode data, image resources and the layer section.
void ReadSections(PsdFileStruct& s, const ContainerNode::ptr_t& root)
{
    s.ReadHeader();
    s.ReadColorModeData(26);
    s.ReadImageResources(s.ResourcesOffset, root);
    s.ReadLayerAndMaskInfo(s.LayerSectionOffset);
}

int32_t PathKindOf(int16_t id) { return id == 1025 ? 0 : 1; }

QStringList SavedChannelNames(const PsdFileStruct& s, int first, int count)
{
    QStringList names;
    for (int i = first; i < first + count; ++i)
        names << s.SavedChannelName(i);
    return names;
}

QString Quoted(const QStringList& names)
{
    QStringList quoted;
    for (const QString& n : names)
        quoted << QLatin1Char('\'') + n + QLatin1Char('\'');
    return quoted.join(QStringLiteral(", "));
}

// The composite's saved channels (saved selections) as the document's
// selections, named as in the file. Those beyond the memory the reader
// allows are named in the log.
void KeepSavedChannels(PsdFileStruct& s, DocumentData& doc)
{
    int skipped = 0;
    const std::vector<DataStorage::DataChannel::ptr_t> channels =
        s.ReadSavedChannels(ReaderLimits::Default().maxPlaneBytes, skipped);
    int32_t anchor = 0;
    for (size_t i = 0; i < channels.size(); ++i) {
        Selection::ptr_t selection(new Selection());
        selection->SetName(s.SavedChannelName(int(i)));
        selection->SetChannel(channels[i]);
        selection->SetIntOffset(0, 0);
        anchor = doc.AddSelection(selection, anchor, anchor ? 2 : 0);
    }
    if (skipped > 0)
        qCInfo(lcFf).noquote() << "PSD: saved selections not read (damaged, or beyond the memory limit):"
                               << Quoted(SavedChannelNames(s, int(channels.size()), skipped));
}

// A read whose data ended early somewhere (a cut file) says so in the load
// hints: the window then tells that part of the picture is made up.
void NoteIncomplete(const PsdFileStruct& s, MetaDataPtr& meta)
{
    if (!s.DataEndedEarly || !meta)
        return;
    meta.Detach();
    meta->MakeSection("/TMP/FileHints")->SetValue(kIncompleteDataKey, true);
}

// A flat read keeps the composite only: its saved channels are named in
// the log and in the load hint kSavedChannelsKey, which the window shows.
void NoteSavedChannels(const PsdFileStruct& s, MetaDataPtr& meta)
{
    const int count = s.SavedChannelCount();
    if (count == 0 || !meta)
        return;
    const QStringList names = SavedChannelNames(s, 0, count);
    qCInfo(lcFf).noquote() << "PSD: the picture is read without the file's saved selections:" << Quoted(names);
    meta.Detach();
    meta->MakeSection("/TMP/FileHints")->SetValue(kSavedChannelsKey, names);
}

// A flat read keeps the composite only: its document paths are named in
// the load hint kDocPathsKey, which the window shows. A path resource
// without subpaths holds nothing to lose (a save writes none).
void NoteDocPaths(const PsdFileStruct& s, MetaDataPtr& meta)
{
    if (!meta)
        return;
    QStringList names;
    for (const PsdPathRecord& r : s.PathRecords)
        if (r.paths && !r.paths->Paths().empty())
            names << (r.name.isEmpty() ? TextWorkPath() : r.name);
    if (names.isEmpty())
        return;
    qCInfo(lcFf).noquote() << "PSD: the picture is read without the file's paths:" << Quoted(names);
    meta.Detach();
    meta->MakeSection("/TMP/FileHints")->SetValue(kDocPathsKey, names);
}

} // namespace

FileFormatPSD::~FileFormatPSD() = default;

bool FileFormatPSD::CheckSignature(QIODevice* device)
{
    if (!device)
        return false;
    if (!EnsureReadable(device))
        return false;
    bool match = false;
    if (device->seek(0)) {
        const QByteArray head = device->peek(12);
        static const char v1[12] = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0};
        static const char v2[12] = {'8', 'B', 'P', 'S', 0, 2, 0, 0, 0, 0, 0, 0};
        match = head.size() == 12 &&
                (std::memcmp(head.constData(), v1, 12) == 0 || std::memcmp(head.constData(), v2, 12) == 0);
    }
    device->seek(0);
    if (!match)
        LastError = TextBadFileFormat();
    return match;
}

int FileFormatPSD::MapColorModel(int model)
{
    switch (model) {
    case kModelGray: return kModelGray;
    case kModelCMYK: return kModelCMYK;
    case kModelLab: return kModelLab;
    default: return kModelRGB;
    }
}

int FileFormatPSD::MapBitDepth(int type)
{
    switch (type) {
    case kTypeDouble:
    case kTypeFloat: return kTypeFloat;
    case kType16: return kType16;
    default: return kType8;
    }
}

int FileFormatPSD::MapPixelFormat(int channelSet)
{
    switch (channelSet & DataStorage::kColorChannelsMask) {
    case kSetGray: return kSetGrayAlpha;
    case kSetCMYK: return kSetCMYKAlpha;
    case kSetLab: return kSetLabAlpha;
    default: return kSetRGBAlpha;
    }
}

void FileFormatPSD::CheckDocumentFeatures(const PixelPlane& plane, const ProfilePtr& profile,
                                          const MetaDataPtr& metadata, int& used, int& lost)
{
    FileFormatBase::CheckDocumentFeatures(plane, profile, metadata, used, lost);
    if (!metadata || !metadata->Root())
        return;
    const MetaDataSection& root = *metadata->Root();
    if (root.Entries().empty() && root.Subsections().empty())
        return;
    bool left = false;
    for (const auto& sub : root.Subsections()) {
        if (!sub)
            continue;
        const QByteArray& name = sub->Name();
        if (name == "EXIF" || name == "IPTC" || name == "XMP" || name == "GPS" || name == "STD" || name == "TMP")
            continue;
        if (name == "ZORPA" && sub->Subsections().empty() &&
            std::all_of(sub->Entries().begin(), sub->Entries().end(),
                        [](const MetaDataSection::Entry& e) { return e.key == "Guidelines"; }))
            continue;
        left = true;
    }
    used &= ~kFeatureOwnInfo;
    lost &= ~kLostOwnInfo;
    if (left) {
        used |= kFeatureOwnInfo;
        lost |= kLostOwnInfo;
    }
}

bool FileFormatPSD::LoadData(QIODevice* device, LoadedDocumentList& out, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatPSD::LoadData()", [&] {
        if (!CheckSignature(device))
            return false;
        PsdFileStruct s(device, 1);
        s.BuildTextLayers = s.BuildShapesLayers = (OptionWord & kOptionEditableLayers) != 0;
        s.SetProgress(progress);
        const ContainerNode::ptr_t root = ContainerNode::Create();
        ReadSections(s, root);

        ProfilePtr profile = ProfileOf(s);
        const bool missingProfile = AssignVirtualProfileName(profile, s.ColorModel);

        // The thumbnail: the file's JPEG when the composite is opaque.
        const FormatPictures::Services* pictures = FormatPictures::Get();
        FormatPictures::PicturePtr thumbnail =
            pictures ? pictures->newPicture() : FormatPictures::PicturePtr(nullptr, nullptr);
        bool haveThumbnail = false;
        if (thumbnail && !s.CompositeHasTransparency()) {
            PixelPlane small;
            if (s.ReadThumbnail(small, 160))
                haveThumbnail = PixelPlane::ToImage(*thumbnail, small, 160);
        }

        DocumentPtr doc(new DocumentData());
        doc->SetColorFormat(s.DocumentColorFormat());
        doc->SetChannelType(s.ChannelType);
        doc->SetSize(QSize(int(s.Width), int(s.Height)));
        doc->SetProfile(profile);
        MetaDataPtr meta = MakeMetadata(s, root, missingProfile);
        doc->SetMetaData(meta);

        // Document paths in the order of their resources.
        int32_t previous = 0;
        for (PsdPathRecord& r : s.PathRecords) {
            DocPath::ptr_t path(new DocPath());
            path->SetName(r.name);
            DocPath::DataPtr& data = path->DataForWrite();
            data.Detach();
            data->paths = r.paths;
            data->posX = r.originX;
            data->posY = r.originY;
            previous = doc->AddPath(path, PathKindOf(r.id) != 0, previous, previous ? 2 : 0);
        }

        ActiveLayers active;
        if (!s.LayerRecords.empty()) {
            s.BuildLayerTree(*doc, active);
            if (thumbnail && pictures)
                pictures->setPreview(*doc, 0, *thumbnail);
        } else {
            // A flat file: its composite is the one layer.
            RasterLayer::PlaneHolder plane(new PixelPlane());
            if (thumbnail && !haveThumbnail) {
                PixelPlane preview;
                s.ReadComposite(*plane, preview, 512);
                preview.SetProfile(profile);
                PixelPlane::ToImage(*thumbnail, preview, 256);
            } else {
                s.ReadCompositeScaled(*plane, 1);
            }
            RasterLayer::ptr_t layer(new RasterLayer());
            layer->SetName(QCoreApplication::translate("Document", "Background"));
            layer->SetBlendChannels(uint32_t(doc->ColorFormat()));
            layer->SetData(plane);
            layer->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner()));
            const uint32_t id = doc->AddLayer(Layer::ptr_t(layer), 0, 0, 0);
            active.Select(id);
            if (thumbnail && pictures)
                pictures->setPreview(*doc, int32_t(id), *thumbnail);
        }
        doc->SetActiveLayers(active);
        KeepSavedChannels(s, *doc);
        if (s.DataEndedEarly) {
            meta = doc->Meta();
            NoteIncomplete(s, meta);
            doc->SetMetaData(meta);
        }
        out.push_back(LoadedDocument{doc, QString()});
        return true;
    });
}

bool FileFormatPSD::LoadPlane(QIODevice* device, PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                              QImage* preview, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatPSD::LoadPlane()", [&] {
        if (!CheckSignature(device))
            return false;
        PsdFileStruct s(device, 1);
        s.SetProgress(progress);
        s.DecodeLayerChannels = false; // only the composite is taken
        const ContainerNode::ptr_t root = ContainerNode::Create();
        ReadSections(s, root);
        if (!s.IccProfile.isEmpty())
            profile = ProfileOf(s);
        const bool missing = AssignVirtualProfileName(profile, s.ColorModel);
        if (preview) {
            PixelPlane small;
            if (!s.CompositeHasTransparency() && s.ReadThumbnail(small, 256)) {
                PixelPlane::ToImage(*preview, small, 256);
                s.ReadCompositeScaled(plane, 1);
            } else {
                s.ReadComposite(plane, small, 512);
                small.SetProfile(profile);
                PixelPlane::ToImage(*preview, small, 256);
            }
        } else {
            s.ReadCompositeScaled(plane, 1);
        }
        if (metadata) {
            MetaDataPtr read = MakeMetadata(s, root, missing);
            NoteSavedChannels(s, read);
            NoteDocPaths(s, read);
            NoteIncomplete(s, read);
            metadata = read;
        }
        return true;
    });
}

bool FileFormatPSD::LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device) || !metadata)
            return false;
        PsdFileStruct s(device, 1);
        s.DecodeLayerChannels = false; // the layer section is checked, not used
        const ContainerNode::ptr_t root = ContainerNode::Create();
        ReadSections(s, root);
        metadata = MakeMetadata(s, root, false);
        return true;
    });
}

bool FileFormatPSD::GetImageInfo(QIODevice* device, ImageInfo& info)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        PsdFileStruct s(device, 1);
        s.ReadHeader();
        info.width = int(s.Width);
        info.height = int(s.Height);
        info.bitsPerSample = s.Depth;
        info.samplesPerPixel = s.Channels;
        info.colorModel = s.ColorModel;
        return true;
    });
}

QList<QSize> FileFormatPSD::GetThumbnailSizes(QIODevice* device)
{
    QList<QSize> sizes;
    const bool read = Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        PsdFileStruct s(device, 1);
        s.ReadHeader();
        sizes.append(QSize(int(s.Width), int(s.Height)));
        s.ReadColorModeData(26);
        s.ReadThumbnailResources(s.ResourcesOffset);
        if (s.Thumbnail.width >= 1 && s.Thumbnail.width <= 160 && s.Thumbnail.height >= 1 && s.Thumbnail.height <= 160)
            sizes.append(QSize(int(s.Thumbnail.width), int(s.Thumbnail.height)));
        return true;
    });
    if (!read)
        sizes.clear();
    return sizes;
}

bool FileFormatPSD::LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress)
{
    (void)progress;
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        PsdFileStruct s(device, 1);
        s.ReadHeader();
        s.ReadColorModeData(26);
        s.ReadThumbnailResources(s.ResourcesOffset);
        PixelPlane plane;
        if (!s.CompositeHasTransparency() && s.ReadThumbnail(plane, side))
            return PixelPlane::ToImage(image, plane, side);
        // The composite at the smallest factor that still fills the side;
        // the layer section is passed by its length.
        s.SeekTo(int64_t(s.LayerSectionOffset));
        const uint64_t length = s.ReadLength();
        s.ImageDataOffset = s.LayerSectionOffset + length + (s.IsPsb() ? 8 : 4);
        s.ReadCompositeScaled(plane, s.PreviewFactor(side));
        ProfilePtr profile = ProfileOf(s);
        AssignVirtualProfileName(profile, s.ColorModel);
        plane.SetProfile(profile);
        return PixelPlane::ToImage(image, plane, side);
    });
}

} // namespace Zorpa::Document::FileFormat
