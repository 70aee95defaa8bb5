// The native format object: probing, the load and save sequences over the
// block layout, and its save options.
#include "fileformat/native/FileFormatZorpa.h"

#include "core/Settings.h"
#include "datastorage/Pictures.h"
#include "document/LayerGroup.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaFileStruct.h"
#include "fileformat/native/ZorpaMetadataBlocks.h"
#include "fileformat/native/ZorpaPlanes.h"

#include <QCoreApplication>
#include <QIODevice>

#include <cstring>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

namespace {

// Names both the settings group that LoadSettings and SaveSettings open and the options panel, so
// a changed value would lose the stored choices.
const char* const kKey = "Zorpa";

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// Width and Height are overwritten on every call, while the three resolution values are written
// only when the caller asks, so a stored resolution can survive.
void SetStdValues(MetaData& meta, QSize size, bool resolution)
{
    // The local name does not get in the way of std::max below: a name before :: is looked up only
    // among namespaces, types and templates.
    MetaData::SectionPtr& std = meta.MakeSection("/STD");
    if (resolution) {
        std->SetValue("XResolution", 72.0);
        std->SetValue("YResolution", 72.0);
        std->SetValue("ResolutionUnit", 2);
    }
    // A default QSize is -1 x -1; without the clamp the cast to uint would turn that into
    // 4294967295.
    std->SetValue("Width", uint(std::max(0, size.width())));
    std->SetValue("Height", uint(std::max(0, size.height())));
}

// Guides of older files ("GuidelinesHorz", "GuidelinesVert": positions
// separated by ";") as "x:y:angle;" items under "Guidelines".
void ConvertOldGuides(MetaData& meta, QSize size)
{
    // In a 200 x 100 image a "GuidelinesHorz" of "30" becomes "100:30:0;" and a "GuidelinesVert"
    // of "50" becomes "50:50:90;". The old form has one coordinate, so the other is set to the
    // middle of the image.
    MetaData::SectionPtr& own = meta.MakeSection("/ZORPA");
    QString guides;
    const struct
    {
        const char* key;
        bool horizontal;
    } kinds[] = {{"GuidelinesHorz", true}, {"GuidelinesVert", false}};
    for (const auto& k : kinds) {
        const QVariant v = own->GetValue(k.key);
        if (!v.isValid())
            continue;
        for (const QString& part : v.toString().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            bool ok = false;
            const double p = part.toDouble(&ok);
            // A piece that is not a number is dropped by itself; the rest of the list is still
            // converted.
            if (!ok)
                continue;
            const double x = k.horizontal ? size.width() * 0.5 : p, y = k.horizontal ? p : size.height() * 0.5;
            guides += QStringLiteral("%1:%2:%3;")
                          .arg(x, 0, 'g', 6)
                          .arg(y, 0, 'g', 6)
                          .arg(k.horizontal ? 0.0 : 90.0, 0, 'g', 6);
        }
        // The old key goes even if none of its pieces could be converted. LoadData tests for these
        // keys, so leaving one would have the list converted again on a later load.
        own->RemoveValue(k.key);
    }
    // With nothing converted, a "Guidelines" value already present stays; otherwise the new list
    // replaces it.
    if (!guides.isEmpty())
        own->SetValue("Guidelines", guides);
}

void SetFileHint(MetaData& meta)
{
    meta.MakeSection("/TMP/FileHints")->SetValue("FileFormat", QStringLiteral("Zorpa"));
}

// One open file: the top-level container with its directory and tiles.
struct OpenFile
{
    explicit OpenFile(QIODevice* device) : file(device), top(TopBlock(file, device)), tiles(top)
    {
        // The directory is read first and moves the position, so the container is rewound before
        // the header. The 16-bit index of the current document comes first there, and base is the
        // position just after it, from which the block views are made.
        dir = Within(QStringLiteral("block directory"), [&] { return top.ReadBlockDirectory(); });
        top.MoveTo(0);
        current = Within(QStringLiteral("file header"), [&] { return top.ReadUInt16(); });
        base = top.Pos();
    }
    // The container after the magic ("Invalid block size!" in the file
    // header's place when nothing follows it).
    static BlockFileStruct TopBlock(ZorpaFileStruct& file, QIODevice* device)
    {
        // The magic is checked before the container is made, so a foreign file fails here and not
        // on a senseless directory. The 8 skips the magic bytes.
        return Within(QStringLiteral("file header"), [&] {
            file.CheckMagic();
            return BlockFileStruct(device, 8);
        });
    }
    // Kept out of the constructor because GetImageInfo and GetThumbnailSizes read plain header
    // fields and need no tiles. It has to run before a plane is read through the table.
    void BuildTiles()
    {
        Within(QStringLiteral("tile store"), [&] { tiles.Build(dir, base); });
    }
    // The document blocks: the current form, else the old one.
    std::vector<const BlockEntry*> Documents(uint32_t* kind) const
    {
        // The result holds blocks of one kind only, in directory order, and entries of size 0 do
        // not count. When there are none, *kind is left as the caller set it.
        std::vector<const BlockEntry*> docs;
        for (uint32_t id : {uint32_t(NativeId::kDocumentOld), uint32_t(NativeId::kDocument)}) {
            docs.clear();
            for (const BlockEntry& e : dir)
                if (e.id == id && e.size != 0)
                    docs.push_back(&e);
            if (!docs.empty()) {
                *kind = id;
                return docs;
            }
        }
        return docs;
    }
    // The document blocks of a file that must hold one, the tile store
    // built.
    std::vector<const BlockEntry*> RequireDocuments(uint32_t* kind)
    {
        // Throws rather than returning an empty list, so LoadPlane and LoadData can index the
        // result without a check. The test comes before the tile store is built, which spares that
        // work for a file without documents.
        std::vector<const BlockEntry*> docs = Documents(kind);
        if (docs.empty())
            ThrowWithin(QStringLiteral("block directory"), FileFormatError(Tr("the file holds no document block")));
        BuildTiles();
        return docs;
    }
    // The current one of the document blocks, else the first.
    const BlockEntry& CurrentDocument(const std::vector<const BlockEntry*>& docs) const
    {
        // The list must not be empty: CurrentIndex gives 0 for an empty one, and that element
        // would not exist.
        return *docs[CurrentIndex(docs)];
    }
    size_t CurrentIndex(const std::vector<const BlockEntry*>& docs) const
    {
        // With two documents a stored index of 1 is used as it is, while 5 falls back to 0.
        return current < docs.size() ? current : 0;
    }
    // "document 2": the place of the current document in an error.
    QString CurrentPlace(const std::vector<const BlockEntry*>& docs) const
    {
        return QStringLiteral("document %1").arg(CurrentIndex(docs) + 1);
    }

    // Members are constructed in the order of declaration: top is made from file, and tiles from
    // top. Moving one would hand an unconstructed object to another's constructor.
    ZorpaFileStruct file;
    BlockFileStruct top;
    ZorpaTileTable tiles;
    BlockDirectory dir;
    uint16_t current = 0;
    int64_t base = 0;
};

// The preview block drawn into image (when given; a file tool, which has no
// pictures, only reads the block), or without one the legacy JPEG preview at
// most jpegSide pixels; false without either.
bool RenderPreview(OpenFile& f, QImage* image, int side, int jpegSide)
{
    // The tile table must have been built by now, since the plane is read through it. The result
    // says that the file has a preview block, not that image was drawn: with a null image it is
    // still true.
    if (const BlockEntry* e = FirstEntry(f.dir, NativeId::kPreview)) {
        PixelPlane plane;
        BlockFileStruct view(f.top, f.base, *e);
        Within(QStringLiteral("preview"), [&] { view.ReadPlane(f.tiles, plane, nullptr); });
        // A plane that was read but cannot be turned into a picture counts as damage to the file,
        // not as a missing preview, so the JPEG block is not tried instead.
        if (image && DataStorage::Pictures::Available() && !PixelPlane::ToImage(*image, plane, side))
            ThrowDamaged();
        return true;
    }
    if (const BlockEntry* e = FirstEntry(f.dir, NativeId::kJpegPreview)) {
        // Unlike the plane preview, the JPEG block is not read at all when there is no image to
        // draw into.
        if (image && DataStorage::Pictures::Available()) {
            BlockFileStruct view(f.top, f.base, *e);
            ReadJpegPreview(view, *image, jpegSide);
        }
        return true;
    }
    return false;
}

// An 8-bit RGBA plane of the picture of a plane (at most side pixels).
bool PreviewPlane(const PixelPlane& source, int side, PixelPlane& out)
{
    // The thumbnail comes as packed rows of four bytes per pixel, which are split into one channel
    // at a time. On failure out keeps its old content, as it is swapped only at the end.
    DataStorage::ThumbnailRows rows;
    if (!DataStorage::ThumbnailPixels(source, side, true, rows) || rows.width <= 0 || rows.height <= 0)
        return false;
    PixelPlane plane(DataStorage::kMaskRGB, -1, QSize(rows.width, rows.height));
    // Byte c of each pixel goes to the channel ids[c], so the order here must match the byte order
    // of the thumbnail rows.
    const int ids[4] = {2, 3, 4, 13};
    for (int c = 0; c < 4; ++c) {
        DataStorage::DataChannel* ch = plane.GetChannelForWrite(ids[c]);
        std::vector<uint8_t> row(size_t(rows.width));
        for (int y = 0; y < rows.height; ++y) {
            // Rows follow each other without padding, at width * 4 bytes each. For c = 2 the pixel
            // at x = 5 is taken from byte 4 * 5 + 2 = 22. The size_t cast comes first so that the
            // product is not computed in int.
            const uint8_t* src = reinterpret_cast<const uint8_t*>(rows.bytes.constData()) + size_t(y) * rows.width * 4;
            for (int x = 0; x < rows.width; ++x)
                row[size_t(x)] = src[4 * x + c];
            // The rectangle covers the single row y, its lower edge y + 1 being exclusive.
            DataStorage::setData(*ch, Zorpa::Detail::RectT<int>(0, y, rows.width, y + 1), row.data(), rows.width);
        }
    }
    out.Swap(plane);
    return true;
}

// Kinds this build can write: a save that would drop one refuses.
void CheckWritable(const ZorpaLayerStruct& r, const NativeLayerKinds::Services* kinds)
{
    // Captures this call's own record, so in the recursion the message names the layer that fails
    // and not the group around it.
    const auto refuse = [&r]() {
        throw FileFormatError(Tr("The layer \"%1\" cannot be stored in this format yet.").arg(r.name));
    };
    // Effects are checked apart from the switch because a layer of any kind can carry them.
    if (!r.effects.empty() && !(kinds && kinds->writeEffect))
        refuse();
    switch (r.blockId) {
    case NativeId::kAdjust:
        // An adjustment layer without an adjustment object passes, as there is nothing to hand to
        // the missing writers.
        if (r.adjustment && !(kinds && kinds->writeAdjustment && kinds->adjustmentCode))
            refuse();
        break;
    case NativeId::kShapes:
    case NativeId::kText:
    case NativeId::kTextOnPath:
        if (!(kinds && kinds->writeVectorHeader && kinds->writeVectorSubBlocks))
            refuse();
        break;
    // Other kinds need no function from the table, so they pass even when kinds is null.
    default: break;
    }
    // Descends through the whole tree: one layer that cannot be written, however deep, refuses the
    // entire save.
    for (const ZorpaLayerStruct::ptr_t& child : r.children)
        if (child)
            CheckWritable(*child, kinds);
}

} // namespace

// --- save options -----------------------------------------------------------------------

FileSaveOptionsZorpa::FileSaveOptionsZorpa(FileFormatBase* format, int colorModel, int type, int used, int lost,
                                           const QString& groupName, bool withPanel)
    : FileSaveOptionsBase(format, used, lost, groupName), ColorModel(colorModel),
      BitsPerChannel(8 * (type < 0 ? (type >= -4 ? 1 << (-type - 1) : 1) : type))
{
    // The stored choices are loaded before the panel is made. BitsPerChannel above comes from
    // type: -3 gives 1 << 2 = 4 bytes and so 32 bits, a value below -4 falls back to 8 bits, and a
    // type of 0 or more is itself the number of bytes.
    LoadSettings();
    if (withPanel)
        MakePanel(QLatin1String(kKey));
}

// The choices are stored whenever the options object goes away, whether or not a save was made
// with it.
FileSaveOptionsZorpa::~FileSaveOptionsZorpa() { SaveSettings(); }

void FileSaveOptionsZorpa::LoadSettings()
{
    // Both values default to true, so a first run without settings keeps the profile and the Exif
    // data.
    const SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    SetUsedProfile(group.value(QStringLiteral("UsedProfile"), true).toBool());
    SetUsedExif(group.value(QStringLiteral("UsedExif"), true).toBool());
    // These features have no stored setting, so they are switched on again at each load.
    SetUsedLayers(true);
    SetUsedOwnInfo(true);
    SetUsedAlpha(true);
    SetUsedDocPaths(true);
    SetUsedSelections(true);
}

void FileSaveOptionsZorpa::SaveSettings()
{
    SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    // Takes the bit from Kept alone, without the mask by Used that Save applies, so the stored
    // choice does not depend on what the current document contains.
    group.setValue(QStringLiteral("UsedProfile"), bool(Kept & kFeatureProfile));
    group.setValue(QStringLiteral("UsedExif"), bool(Kept & kFeatureExif));
}

// --- the format ---------------------------------------------------------------------------

FileFormatZorpa::~FileFormatZorpa() = default;

bool FileFormatZorpa::CheckSignature(QIODevice* device)
{
    if (!device)
        return false;
    // A null or unreadable device returns before the "Bad File Format" text is set, since its
    // content was never looked at.
    if (!EnsureReadable(device))
        return false;
    // The test starts at the beginning wherever the device stood, and leaves it after the magic.
    // The loaders call it before making an OpenFile, so a foreign file gives a plain false with an
    // error text.
    device->seek(0);
    char magic[8];
    // The length is compared first: a file shorter than 8 bytes fails without its partly filled
    // buffer being compared.
    if (device->read(magic, 8) == 8 && std::memcmp(magic, ZorpaFileStruct::kMagic, 8) == 0)
        return true;
    SetLastError(Tr("Bad File Format"));
    return false;
}

bool FileFormatZorpa::GetImageInfo(QIODevice* device, ImageInfo& info)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        OpenFile f(device);
        uint32_t kind = 0;
        const std::vector<const BlockEntry*> docs = f.Documents(&kind);
        // Also covers a file without documents, because no index is below a size of 0. There is no
        // fallback to another document here.
        if (f.current >= docs.size())
            return false;
        BlockFileStruct view(f.top, f.base, *docs[f.current]);
        view.MoveTo(0);
        // Read only to get past it: the string has no fixed length, and the size, mask and type
        // follow it.
        view.ReadUtf16String();
        const uint32_t w = view.ReadUInt32(), h = view.ReadUInt32();
        // The top bit is cleared because it must not count as a channel in the sample count and
        // colour model below.
        const uint32_t mask = view.ReadUInt32() & 0x7FFFFFFFu;
        const int type = view.ReadInt8();
        // Also keeps the shift below within range: the largest size is 1 << 3 = 8 bytes.
        if (type < -4)
            return false;
        const int size = type < 0 ? 1 << (-type - 1) : type;
        // The file stores unsigned sizes; a value above INT32_MAX is capped, as it would turn
        // negative in an int.
        info.width = int(std::min<uint32_t>(w, INT32_MAX));
        info.height = int(std::min<uint32_t>(h, INT32_MAX));
        // One bit per channel, so a mask of 0x1C, with three bits set, gives 3 samples per pixel.
        info.samplesPerPixel = __builtin_popcount(mask);
        info.colorModel = ColorModelOfMask(mask);
        info.bitsPerSample = 8 * size;
        info.planeMask = mask;
        info.planeType = type;
        return true;
    });
}

QList<QSize> FileFormatZorpa::GetThumbnailSizes(QIODevice* device)
{
    return Guarded(nullptr, [&] {
        QList<QSize> sizes;
        if (!CheckSignature(device))
            return sizes;
        OpenFile f(device);
        bool preview = false;
        // The preview has to stay last in this list: each block found overwrites the flag, which
        // must end up true exactly when a preview block exists.
        for (uint32_t id : {uint32_t(NativeId::kComposite), uint32_t(NativeId::kPreview)}) {
            if (const BlockEntry* e = FirstEntry(f.dir, id)) {
                BlockFileStruct view(f.top, f.base, *e);
                // The width and height of a plane block are at offset 4, so the size is known
                // without decoding tiles.
                view.MoveTo(4);
                const uint32_t w = view.ReadUInt32(), h = view.ReadUInt32();
                sizes.append(QSize(int(std::min<uint32_t>(w, INT32_MAX)), int(std::min<uint32_t>(h, INT32_MAX))));
                preview = id == NativeId::kPreview;
            }
        }
        // The JPEG preview is listed only without a plane preview, the same preference that
        // RenderPreview has when drawing.
        if (!preview)
            if (const BlockEntry* e = FirstEntry(f.dir, NativeId::kJpegPreview)) {
                BlockFileStruct view(f.top, f.base, *e);
                sizes.append(JpegPreviewSize(view));
            }
        return sizes;
    });
}

bool FileFormatZorpa::LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData*)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        if (!DataStorage::Pictures::Available())
            return false;
        OpenFile f(device);
        f.BuildTiles();
        // Save draws the preview at most 256 pixels large, so a bigger request goes to the
        // composite image instead of enlarging it.
        if (side <= 256 && RenderPreview(f, &image, side, side))
            return true;
        const BlockEntry* composite = FirstEntry(f.dir, NativeId::kComposite);
        uint32_t kind = 0;
        const std::vector<const BlockEntry*> docs = f.Documents(&kind);
        if (!composite || docs.empty())
            return false;
        ProfilePtr profile;
        {
            // The document is opened only for its profile; the composite plane receives it before
            // the conversion to an image.
            BlockFileStruct view(f.top, f.base, f.CurrentDocument(docs));
            ReadDocumentHeader(view, kind, f.tiles, profile, nullptr);
        }
        PixelPlane plane;
        BlockFileStruct view(f.top, f.base, *composite);
        view.ReadPlane(f.tiles, plane, nullptr);
        if (profile)
            plane.SetProfile(profile);
        return PixelPlane::ToImage(image, plane, side);
    });
}

bool FileFormatZorpa::LoadPlane(QIODevice* device, PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                                QImage* preview, DataStorage::ProgressData*)
{
    return Guarded("FileFormatZorpa::LoadPlane()", [&] {
        if (!CheckSignature(device))
            return false;
        OpenFile f(device);
        uint32_t kind = 0;
        const std::vector<const BlockEntry*> docs = f.RequireDocuments(&kind);
        // The result is ignored on purpose: a file without a preview still loads, and the image
        // then stays as the caller passed it.
        if (preview)
            RenderPreview(f, preview, 256, 160);
        const BlockEntry* composite = FirstEntry(f.dir, NativeId::kComposite);
        if (!composite)
            ThrowWithin(QStringLiteral("block directory"), FileFormatError(Tr("the file holds no composite image")));
        {
            BlockFileStruct view(f.top, f.base, *composite);
            Within(QStringLiteral("composite image"), [&] { view.ReadPlane(f.tiles, plane, nullptr); });
        }
        Within(f.CurrentPlace(docs), [&] {
            BlockFileStruct view(f.top, f.base, f.CurrentDocument(docs));
            // The caller may pass a null pointer. The object has to exist before the header reader
            // fills it and before the standard values are set further down.
            if (!metadata)
                metadata = MetaDataPtr(new MetaData());
            metadata.Detach();
            ReadDocumentHeader(view, kind, f.tiles, profile, &metadata);
        });
        if (profile)
            plane.SetProfile(profile);
        // A resolution the document stored is kept; only a missing one
        // becomes 72 dpi.
        const MetaData::SectionPtr& std = metadata->GetSection("/STD");
        // Both directions must be present. If a document stored only XResolution = 300, both
        // values become 72, so the pair stays consistent.
        SetStdValues(*metadata, plane.Size(), !(std && std->HasValue("XResolution") && std->HasValue("YResolution")));
        SetFileHint(*metadata);
        return true;
    });
}

bool FileFormatZorpa::LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata)
{
    return Guarded(nullptr, [&] {
        if (!metadata)
            return false;
        if (!CheckSignature(device))
            return false;
        OpenFile f(device);
        metadata.Detach();
        const bool hadStd = metadata->HasSection("/STD");
        // Stands only for a file without document blocks; otherwise the size from the document
        // header replaces it.
        QSize size(f.file.width, f.file.height);
        uint32_t kind = 0;
        const std::vector<const BlockEntry*> docs = f.Documents(&kind);
        if (!docs.empty()) {
            f.BuildTiles();
            ProfilePtr profile;
            size = Within(f.CurrentPlace(docs), [&] {
                BlockFileStruct view(f.top, f.base, f.CurrentDocument(docs));
                return ReadDocumentHeader(view, kind, f.tiles, profile, &metadata);
            });
        }
        // Merged after the document's own metadata has been read, and limited to the "/ZORPA"
        // section; other sections of the collection are not taken over.
        if (const BlockEntry* e = FirstEntry(f.dir, NativeId::kCollectionMetadata)) {
            MetaDataPtr collection;
            BlockFileStruct view(f.top, f.base, *e);
            if (ReadMetadataBlock(view, &f.tiles, collection) && collection)
                if (const MetaData::SectionPtr& own = collection->GetSection("/ZORPA"))
                    MergeMetaSection(*metadata->MakeSection("/ZORPA"), *own);
        }
        SetStdValues(*metadata, size, !hadStd);
        SetFileHint(*metadata);
        return true;
    });
}

bool FileFormatZorpa::LoadData(QIODevice* device, LoadedDocumentList& out, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatZorpa::LoadData()", [&] {
        if (!CheckSignature(device))
            return false;
        OpenFile f(device);
        uint32_t kind = 0;
        const std::vector<const BlockEntry*> docs = f.RequireDocuments(&kind);
        // The document's thumbnail is drawn from the preview where the
        // pictures are linked.
        const NativeLayerKinds::Services* kinds = NativeLayerKinds::Get();
        // Stays null when the table lacks either function. The documents then load in the same
        // way, only without a thumbnail.
        QImage* preview = kinds && kinds->newImage && kinds->documentThumbnail ? kinds->newImage() : nullptr;
        // Frees the image on every way out of the lambda, including an exception from a damaged
        // document.
        struct Drop
        {
            const NativeLayerKinds::Services* kinds;
            QImage* image;
            ~Drop()
            {
                if (image)
                    kinds->deleteImage(image);
            }
        } drop{kinds, preview};
        const bool hasPreview = RenderPreview(f, preview, 256, 160);
        // The list may already hold documents from the caller; new ones are appended, and the
        // index of the current document counts from here.
        const size_t first = out.size();
        int number = 0;
        for (const BlockEntry& e : f.dir) {
            // The same test as in Documents, so the n-th document appended is the n-th one listed
            // there.
            if (e.id != kind || e.size == 0)
                continue;
            BlockFileStruct view(f.top, f.base, e);
            out.push_back(Within(QStringLiteral("document %1").arg(++number),
                                 [&] { return ReadDocumentRecord(view, kind, f.tiles, progress); }));
        }
        // At least 1, because RequireDocuments has thrown for a file without documents; the index
        // below therefore exists. The reference into out stays valid as nothing is appended after
        // it.
        const size_t count = out.size() - first;
        LoadedDocument& current = out[first + (f.current < count ? f.current : count - 1)];
        if (current.document) {
            DocumentData& d = *current.document;
            MetaDataPtr meta = d.Meta() ? d.Meta() : MetaDataPtr(new MetaData());
            meta.Detach();
            // Has to be asked before SetStdValues, which creates the section and would make the
            // answer true in any case.
            const bool hadStd = meta->HasSection("/STD");
            SetStdValues(*meta, d.Size(), !hadStd);
            if (const MetaData::SectionPtr& own = meta->GetSection("/ZORPA"))
                if (own->HasValue("GuidelinesHorz") || own->HasValue("GuidelinesVert"))
                    ConvertOldGuides(*meta, d.Size());
            SetFileHint(*meta);
            d.SetMetaData(meta);
            // Needs both: hasPreview is also true when the block was read without an image.
            if (preview && hasPreview)
                kinds->documentThumbnail(d, *preview);
        }
        return true;
    });
}

// --- saving ----------------------------------------------------------------------------------

SaveOptionsPtr FileFormatZorpa::CreateSaveOptions(int colorModel, int type, const QSize&, int used, int lost,
                                                  const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsZorpa(this, colorModel, type, used, lost, groupName, false));
}

SaveOptionsPtr FileFormatZorpa::CreateSaveOptionsWithPanel(int colorModel, int type, const QSize&, int used, int lost,
                                                           const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsZorpa(this, colorModel, type, used, lost, groupName, true));
}

void FileFormatZorpa::AttachDocument(const SaveOptionsPtr& options, const PixelPlane& plane, const ProfilePtr& profile,
                                     const MetaDataPtr& metadata)
{
    // Options that belong to another format are silently left alone.
    auto* o = dynamic_cast<FileSaveOptionsZorpa*>(options.get());
    if (!o)
        return;
    o->Plane = plane;
    o->Meta = metadata;
    // Replaces whatever was attached before, so one options object can be used for several saves.
    o->Documents.clear();
    o->Documents.push_back(MakeFlatDocumentRecord(o->Plane, profile, metadata));
    o->CurrentDocument = 0;
}

void FileFormatZorpa::AttachLayers(const SaveOptionsPtr& options, const DocumentStateList& states,
                                   const PixelPlane& plane)
{
    auto* o = dynamic_cast<FileSaveOptionsZorpa*>(options.get());
    if (!o)
        return;
    o->Documents.clear();
    for (const DocumentStateEntry& e : states.entries)
        if (e.document)
            o->Documents.push_back(MakeDocumentRecord(e.document, QString()));
    o->Plane = plane;
    const int count = int(o->Documents.size());
    // An index outside the list selects the last document: with 3 records both -1 and 3 give 2,
    // and with none max(0, -1) gives 0.
    o->CurrentDocument = states.current < 0 || states.current >= count ? std::max(0, count - 1) : states.current;
    const DocumentPtr current = states.Current();
    o->Meta = current ? current->Meta() : MetaDataPtr();
}

void FileFormatZorpa::PrepareSave(const SaveOptionsPtr&) {}

bool FileFormatZorpa::Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatZorpa::Save()", [&] {
        auto* o = dynamic_cast<FileSaveOptionsZorpa*>(options.get());
        if (!o || !o->OutputDevice)
            throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
        const NativeLayerKinds::Services* kinds = NativeLayerKinds::Get();
        // All documents are checked before the first byte is written, so a refusal leaves the
        // output device untouched by this save.
        for (const ZorpaDocumentRecord& d : o->Documents)
            if (d.root)
                CheckWritable(*d.root, kinds);
        ZorpaFileStruct out(o->OutputDevice);
        out.width = o->Plane.Width();
        out.height = o->Plane.Height();
        out.WriteMagic();
        // Must directly follow the magic: OpenFile reads the index there and takes the position
        // after it as the base of the blocks.
        out.WriteUInt16(uint16_t(o->CurrentDocument));
        DirList top;
        if (o->WritePreview) {
            // The lossy codec is meant for the preview alone. It stays set on the stream until the
            // call after this block, which must come before the composite is written.
            ZorpaFileStruct::SetTileCodec(out, kCodecLossy);
            PixelPlane preview;
            // A preview that cannot be made is left out, and the save goes on without one.
            if (PreviewPlane(o->Plane, 256, preview))
                AddEntry(top, NativeId::kPreview, out.WritePlane(preview));
        }
        ZorpaFileStruct::SetTileCodec(out, o->TileCodec);
        AddEntry(top, NativeId::kComposite, out.WritePlane(o->Plane));
        AddEntry(top, NativeId::kCollectionMetadata, WriteMetadataBlock(out, o->CollectionMeta.get(), false));
        // A feature is written only if it is both chosen and in use; either mask can switch it
        // off.
        const int kept = o->Kept & o->Used;
        for (const ZorpaDocumentRecord& d : o->Documents)
            AddEntry(top, NativeId::kDocument,
                     WriteDocumentRecord(out, d, (kept & kFeatureExif) != 0, (kept & kFeatureProfile) != 0));
        // Comes after the planes and documents, because writing them queues the tiles. It is given
        // the directory list as well, so it must run before that list is written.
        if (out.QueuedTiles() > 0)
            out.WriteTileStore(top, progress);
        // Last, when the list has an entry for each block written above.
        out.WriteBlockDirectory(top);
        return true;
    });
}

} // namespace Zorpa::Document::FileFormat
