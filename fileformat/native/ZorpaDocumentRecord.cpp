// Document records, profile records and selection records of the native
// document.
#include "fileformat/native/ZorpaDocumentRecord.h"

#include "cmm/IccProfile.h"
#include "document/LayerGroup.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaCodecs.h"
#include "fileformat/native/ZorpaMetadataBlocks.h"
#include "fileformat/native/ZorpaPlanes.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cmath>

namespace Zorpa::Document::FileFormat {

using DataStorage::DataChannel;
using DataStorage::PixelPlane;

// --- selections ------------------------------------------------------------------------

int64_t WriteSelection(ZorpaFileStruct& out, const Selection* selection)
{
    // Zero bytes stand for no record: for a missing selection nothing is written, and the document
    // reader passes over selection entries of size 0.
    if (!selection)
        return 0;
    const Selection::IntRect b = selection->Bounds();
    // The cache marks are written as they stand after the bounds were
    // brought up to date, so that a loaded selection writes the same word.
    uint32_t state = selection->State() & ~uint32_t(Selection::kBoundsDirty | Selection::kNoContent);
    // kNoContent is worked out afresh, not copied from the selection: the mask above drops it, and
    // a missing channel or empty bounds set it again.
    if (!selection->Channel() || b.IsEmpty())
        state |= Selection::kNoContent;
    // ReadSelection takes these fields back in this order and counts its blocks from the byte
    // after the last one, so a field added here without its read there would shift the channel and
    // the extras.
    int64_t total = out.WriteUtf16String(selection->Name());
    total += out.WriteUInt32(state);
    // Rounding goes down, not towards zero, because the reader compares with floor as well: an
    // offset of -2.5 is stored as -3 and 2.75 as 2.
    total += out.WriteInt32(int32_t(std::floor(selection->Offset().x())));
    total += out.WriteInt32(int32_t(std::floor(selection->Offset().y())));
    total += out.WriteInt32(b.x1);
    total += out.WriteInt32(b.y1);
    total += out.WriteInt32(b.x2);
    total += out.WriteInt32(b.y2);
    DirList entries;
    if (const DataChannel::ptr_t& ch = selection->Channel())
        total += AddEntry(entries, NativeId::kChannel, out.WriteChannelTiles(*ch));
    // The exact position and the id, which the record's own fields do not
    // hold, for this program's reader.
    NativeExtras extras;
    // An axis with a whole offset gets no extra; the reader then falls back to the integer field,
    // which is already exact.
    if (selection->Offset().x() != std::floor(selection->Offset().x()))
        extras.Set("PositionX", selection->Offset().x());
    if (selection->Offset().y() != std::floor(selection->Offset().y()))
        extras.Set("PositionY", selection->Offset().y());
    extras.Set("Id", int(selection->Id()));
    total += AddEntry(entries, NativeId::kExtras, WriteExtrasBlock(out, extras));
    return total + out.WriteBlockDirectory(entries);
}

void ReadSelection(BlockFileStruct& in, ZorpaTileTable& tiles, Selection& selection,
                   const NativeLayerKinds::Services* kinds)
{
    // The directory is fetched first because it locates the blocks; the position then returns to
    // 0, where the fixed fields begin.
    const BlockDirectory dir = in.ReadBlockDirectory();
    in.MoveTo(0);
    selection.SetName(in.ReadUtf16String());
    const uint32_t state = in.ReadUInt32();
    const int32_t x = in.ReadInt32(), y = in.ReadInt32();
    Selection::IntRect bounds;
    bounds.x1 = in.ReadInt32();
    bounds.y1 = in.ReadInt32();
    bounds.x2 = in.ReadInt32();
    bounds.y2 = in.ReadInt32();
    const int64_t base = in.Pos();
    DataChannel::ptr_t channel;
    // The current channel form wins when a record has both; the old form is tried when no current
    // entry exists.
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kChannel)) {
        BlockFileStruct view(in, base, *e);
        channel = view.ReadChannelRecord(tiles, nullptr);
    } else if (const BlockEntry* old = FirstEntry(dir, NativeId::kChannelOld)) {
        BlockFileStruct view(in, base, *old);
        channel = view.ReadOldChannelRecord(tiles, nullptr);
    }
    // A channel with no area is not attached, so such a selection stays without a channel and gets
    // no thumbnail below.
    if (channel && channel->width() > 0 && channel->height() > 0)
        selection.SetChannel(channel);
    const NativeExtras extras = ReadExtrasBlock(in, base, dir);
    selection.SetId(extras.Value("Id").toInt());
    const double fx = extras.Double("PositionX", x), fy = extras.Double("PositionY", y);
    // The exact position counts only if it agrees with the integer fields on both axes. With x = 2
    // and y = 5, the extras 2.75 and 5 are taken; with x = 3 the 2.75 no longer fits, and both
    // axes use the integers. This also turns away NaN and infinities.
    if (std::isfinite(fx) && std::isfinite(fy) && std::floor(fx) == x && std::floor(fy) == y)
        selection.SetOffset(fx, fy);
    else
        selection.SetIntOffset(x, y);
    selection.SetBounds(bounds, true);
    // Just bit 0 comes from the file; the other bits stay as the setters above left them, so this
    // must follow them. A current state of 2 and a stored 5 give 3.
    selection.SetState((selection.State() & ~1u) | (state & 1u));
    // The thumbnail hook is optional and runs last, when channel, offset, bounds and state are all
    // in place.
    if (kinds && kinds->selectionThumbnail && selection.Channel())
        kinds->selectionThumbnail(selection);
}

// --- profiles ---------------------------------------------------------------------------

int64_t WriteProfileRecord(ZorpaFileStruct& out, const ProfilePtr& profile)
{
    if (!profile)
        return 0;
    const QByteArray icc = profile->IccBytes();
    if (icc.isEmpty())
        return 0;
    // The stream goes on to other blocks after the profile, so its codec is put back once the data
    // is written.
    const std::shared_ptr<Codecs::BaseCodec> saved = out.GetCodec();
    ZorpaFileStruct::SetTileCodec(out, kCodecZipPred);
    // The length stored is that of the plain ICC data, which the reader needs to size its buffer
    // before inflating; the return value counts what was written instead.
    int64_t total = out.WriteUInt32(uint32_t(icc.size()));
    total += out.WriteData(icc.constData(), int32_t(icc.size()));
    out.SetCodec(saved);
    return total;
}

// Returns whether a usable profile was loaded. The holder is left alone if the size is refused,
// zero, or not delivered in full; otherwise it takes whatever FromMemory gives, which may be null.
// The document readers ignore the result and go by the pointer.
bool ReadProfileRecord(BlockFileStruct& in, ProfilePtr& holder)
{
    const std::shared_ptr<Codecs::BaseCodec> saved = in.GetCodec();
    // This must match the codec of WriteProfileRecord: with it, data of exactly 4096 bytes carries
    // one extra leading byte that another codec would not drop.
    ZorpaFileStruct::SetTileCodec(in, kCodecZipPred);
    const uint32_t n = in.ReadUInt32();
    // A profile is never larger than the readers' limit; the deflated data
    // cannot hold more than about a thousand times its size either.
    if (int64_t(n) > ReaderLimits::Default().maxProfileBytes || int64_t(n) > in.Left() * 1032 + 64) {
        in.SetCodec(saved);
        return false;
    }
    QByteArray bytes(int(n), 0);
    const int32_t got = n ? in.ReadData(bytes.data(), int32_t(n)) : 0;
    in.SetCodec(saved);
    if (got != int32_t(n) || n == 0)
        return false;
    holder = CMM::cIccProfile::FromMemory(bytes.constData(), int32_t(n));
    return bool(holder);
}

// --- document records ---------------------------------------------------------------------

namespace {

// The document's creation date is its own: a document that has none yet (one
// made from images) is created by this save, and every later save keeps the
// date it was loaded with.
MetaDataPtr WithCreationDate(const MetaDataPtr& metadata)
{
    const MetaData::SectionPtr std = metadata ? metadata->GetSection("/STD") : MetaData::SectionPtr();
    if (std && std->GetValue("CreationDate").toDateTime().isValid())
        return metadata;
    MetaDataPtr stamped = metadata ? metadata : MetaDataPtr(new MetaData());
    // Detaching comes before the change, so that the date is set on this save's own copy and not
    // on metadata the document shares.
    stamped.Detach();
    stamped->MakeSection("/STD")->SetValue("CreationDate", QDateTime::currentDateTime());
    return stamped;
}

} // namespace

// Gathers from the live document what WriteDocumentRecord needs. The document must not be null,
// since it is dereferenced at once.
ZorpaDocumentRecord MakeDocumentRecord(const DocumentPtr& document, const QString& name)
{
    ZorpaDocumentRecord r;
    r.document = document;
    r.name = name;
    const DocumentData& doc = *document;
    // A negative size is cut to 0 before the cast; -1 would otherwise become 4294967295.
    r.width = uint32_t(std::max(0, doc.Size().width()));
    r.height = uint32_t(std::max(0, doc.Size().height()));
    r.channelMask = uint32_t(doc.ColorFormat());
    r.channelType = doc.ChannelType();
    r.metadata = doc.Meta();
    r.profile = doc.Profile();
    r.activeSelection = doc.Active().activeSelection;
    r.activePath = doc.Active().activePath;
    for (const auto& s : doc.Selections())
        if (s)
            r.selections.push_back(s);
    // Null paths are dropped here because WriteDocumentRecord asks each path for its id without a
    // test.
    for (const auto& p : doc.Paths())
        if (p)
            r.paths.push_back(p);
    ZorpaLayerVisitor visitor(&doc.Active().ids);
    // The visitor's mask always includes alpha, while the record's own mask stays as the document
    // gives it. Both visitor fields must be set before Accept starts the walk.
    visitor.documentMask = r.channelMask | DataStorage::kAlphaMask;
    visitor.documentType = r.channelType;
    if (LayerGroup* root = doc.Root())
        root->Accept(visitor);
    r.root = visitor.Root();
    // An empty group stands in for a missing root: the writer dereferences the root, and the
    // reader rejects a document that has no root entry.
    if (!r.root) {
        r.root = std::make_shared<ZorpaLayerStruct>();
        r.root->blockId = NativeId::kGroup;
        r.root->blendMode = 1;
    }
    return r;
}

// Wraps one plane as a document with a root group and a single selected raster layer. Name,
// selections and paths stay empty.
ZorpaDocumentRecord MakeFlatDocumentRecord(const PixelPlane& plane, const ProfilePtr& profile,
                                           const MetaDataPtr& metadata)
{
    ZorpaDocumentRecord r;
    r.width = uint32_t(std::max(0, plane.Width()));
    r.height = uint32_t(std::max(0, plane.Height()));
    // Alpha is taken out of the document's mask but kept in the layer's planeMask below, so the
    // transparency belongs to the layer.
    r.channelMask = plane.GetChannelMask(DataStorage::kAllChannelsMask) & ~DataStorage::kAlphaMask;
    r.channelType = plane.GetCommonType();
    r.profile = profile;
    r.metadata = metadata;
    r.root = std::make_shared<ZorpaLayerStruct>();
    r.root->blockId = NativeId::kGroup;
    r.root->blendMode = 1;
    auto layer = std::make_shared<ZorpaLayerStruct>();
    layer->id = 1;
    layer->blockId = NativeId::kRaster;
    layer->state = kStateDefault;
    layer->selected = true;
    // This is a bare address, not a copy: the plane must live until the record has been written.
    layer->plane = &plane;
    layer->planeMask = plane.GetChannelMask(DataStorage::kAllChannelsMask);
    layer->planeType = r.channelType;
    r.root->children.push_back(layer);
    return r;
}

// Writes the fixed fields in the order ReadHeader expects, then the blocks, then their directory.
// The return value is the sum of all the bytes written.
int64_t WriteDocumentRecord(ZorpaFileStruct& out, const ZorpaDocumentRecord& r, bool exif, bool profile)
{
    int64_t total = out.WriteUtf16String(r.name);
    total += out.WriteUInt32(r.width);
    total += out.WriteUInt32(r.height);
    total += out.WriteUInt32(r.channelMask & 0x7FFFFFFFu);
    // The type is signed and keeps its sign through the byte: -1 is written as 0xFF, and ReadInt8
    // gives -1 again.
    total += out.WriteByte(uint8_t(int8_t(r.channelType)));
    total += out.WriteUInt32(uint32_t(r.activeSelection));
    total += out.WriteUInt32(uint32_t(r.activePath));
    DirList entries;
    // The stamped metadata is a temporary that lives until the end of this whole statement, so the
    // raw pointer stays valid while the block is written.
    total += AddEntry(entries, NativeId::kDocumentMetadata,
                      WriteMetadataBlock(out, WithCreationDate(r.metadata).get(), exif));
    if (profile && r.profile)
        total += AddEntry(entries, NativeId::kProfile, WriteProfileRecord(out, r.profile));
    total += AddEntry(entries, NativeId::kRootGroup, WriteLayerBlock(out, *r.root));
    for (const auto& s : r.selections)
        total += AddEntry(entries, NativeId::kSelection, WriteSelection(out, s.get()));
    // The path with id 1 is marked by its entry kind, from which the reader restores the id; other
    // paths go under kPath.
    for (const auto& p : r.paths)
        total += AddEntry(entries, p->Id() == 1 ? NativeId::kPathOne : NativeId::kPath,
                          WriteDocPathRecord(out, p.get(), p->Id() != 1));
    return total + out.WriteBlockDirectory(entries);
}

namespace {

struct Header
{
    QString name;
    uint32_t width = 0, height = 0, mask = 0;
    int type = -1;
    int32_t activeSelection = 0, activePath = 0;
};

Header ReadHeader(BlockFileStruct& in, uint32_t blockId)
{
    Header h;
    h.name = in.ReadUtf16String();
    h.width = in.ReadUInt32();
    h.height = in.ReadUInt32();
    h.mask = in.ReadUInt32() & 0x7FFFFFFFu;
    h.type = in.ReadInt8();
    h.activeSelection = int32_t(in.ReadUInt32());
    // Old documents lack this field. Reading it anyway would take four bytes of the first block
    // and move the base that all the entries are counted from; activePath stays 0 instead.
    if (blockId != NativeId::kDocumentOld)
        h.activePath = int32_t(in.ReadUInt32());
    return h;
}

} // namespace

LoadedDocument ReadDocumentRecord(BlockFileStruct& block, uint32_t blockId, ZorpaTileTable& tiles,
                                  DataStorage::ProgressData* progress)
{
    const BlockDirectory dir = block.ReadBlockDirectory();
    block.MoveTo(0);
    const Header h = ReadHeader(block, blockId);
    // Sides above 1048576 are refused before anything is built from them, which also keeps the
    // casts to int below in range.
    if (h.type < -4 || h.type == 0 || h.width > (1u << 20) || h.height > (1u << 20))
        ThrowDamaged();
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(int32_t(h.mask & DataStorage::kPlaneChannelsMask));
    doc->SetChannelType(h.type);
    doc->SetSize(QSize(int(h.width), int(h.height)));
    const int64_t base = block.Pos();

    MetaDataPtr meta(new MetaData());
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kDocumentMetadata)) {
        BlockFileStruct view(block, base, *e);
        Within(QStringLiteral("metadata"), [&] { ReadMetadataBlock(view, &tiles, meta); });
    }
    doc->SetMetaData(meta);

    ProfilePtr profile;
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kProfile)) {
        BlockFileStruct view(block, base, *e);
        // An unusable profile is not fatal here: the pointer stays null and loading goes on, with
        // the colour model of the mask passed along for naming.
        Within(QStringLiteral("colour profile"), [&] { ReadProfileRecord(view, profile); });
    }
    FileFormatBase::AssignVirtualProfileName(profile, ColorModelOfMask(h.mask));
    doc->SetProfile(profile);

    const BlockEntry* root = FirstEntry(dir, NativeId::kRootGroup);
    if (!root)
        ThrowDamaged();
    std::vector<uint32_t> activeIds;
    // The context holds the document and activeIds by reference, so the format, type, size and
    // profile are set before the layers load, and the ids gathered on the way are applied at the
    // end.
    ZorpaLoadContext context{*doc, tiles, activeIds, progress, NativeLayerKinds::Get(), QString()};
    {
        BlockFileStruct view(block, base, *root);
        ReadGroupBlock(view, context, 0);
    }
    ResolveTextOnPathLinks(context);

    // Selections and paths keep the ids they were saved with (carried in
    // their extras); an id the document already holds, or none, gets a
    // fresh one.
    int32_t anchor = 0;
    int selectionCount = 0;
    for (const BlockEntry& e : dir) {
        if (e.id != NativeId::kSelection || e.size == 0)
            continue;
        BlockFileStruct view(block, base, e);
        Selection::ptr_t s(new Selection());
        Within(QStringLiteral("selection %1").arg(++selectionCount),
               [&] { ReadSelection(view, tiles, *s, context.kinds); });
        if (s->Id() <= 0 || doc->FindSelection(s->Id(), false))
            s->SetId(0);
        // The returned id becomes the anchor of the next call, which chains the selections in file
        // order; the first one has no anchor.
        anchor = doc->AddSelection(s, anchor, anchor ? 2 : 0);
    }
    // This waits until all selections are in. If the saved active id was not kept by any of them,
    // the document has no active selection.
    doc->SetActiveSelection(doc->FindSelection(h.activeSelection, false) ? h.activeSelection : 0);

    if (blockId != NativeId::kDocumentOld) {
        int32_t pathAnchor = 0;
        int pathCount = 0;
        for (const BlockEntry& e : dir) {
            if ((e.id != NativeId::kPath && e.id != NativeId::kPathOne) || e.size == 0)
                continue;
            BlockFileStruct view(block, base, e);
            DocPath::ptr_t path(new DocPath());
            Within(QStringLiteral("path %1").arg(++pathCount), [&] { ReadDocPathRecord(view, *path); });
            // The entry kind decides about id 1: kPathOne gets it whatever the record says, and a
            // kPath claiming 1 or less is reset to 0. A second kPathOne finds 1 taken and is reset
            // too.
            if (e.id == NativeId::kPathOne)
                path->SetId(1);
            else if (path->Id() <= 1)
                path->SetId(0);
            if (path->Id() != 0 && doc->FindPath(path->Id()))
                path->SetId(0);
            pathAnchor = doc->AddPath(path, e.id == NativeId::kPath, pathAnchor, pathAnchor ? 2 : 0);
        }
        doc->SetActivePath(doc->FindPath(h.activePath) ? h.activePath : 0);
    }
    if (!activeIds.empty()) {
        // The current active set is copied and just its layer ids replaced, so the active
        // selection and path chosen above survive.
        ActiveLayers active = doc->Active();
        active.ids = activeIds;
        doc->SetActiveLayers(active);
    }
    return LoadedDocument{doc, h.name};
}

// Reads size, profile and, if meta is given, metadata and names, without decoding layers. Unlike
// the full read it does not reject odd types or sizes.
QSize ReadDocumentHeader(BlockFileStruct& block, uint32_t blockId, ZorpaTileTable& tiles, ProfilePtr& profile,
                         MetaDataPtr* meta)
{
    const BlockDirectory dir = block.ReadBlockDirectory();
    block.MoveTo(0);
    const Header h = ReadHeader(block, blockId);
    const int64_t base = block.Pos();
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kProfile)) {
        BlockFileStruct view(block, base, *e);
        Within(QStringLiteral("colour profile"), [&] { ReadProfileRecord(view, profile); });
    }
    FileFormatBase::AssignVirtualProfileName(profile, ColorModelOfMask(h.mask));
    if (meta) {
        if (const BlockEntry* e = FirstEntry(dir, NativeId::kDocumentMetadata)) {
            BlockFileStruct view(block, base, *e);
            ReadMetadataBlock(view, &tiles, *meta);
        }
        // The names of the saved selections, which a read of the composite
        // alone leaves out (the load hint kSavedChannelsKey); a damaged
        // record is left to the full read to name.
        QStringList selections;
        for (const BlockEntry& e : dir)
            if (e.id == NativeId::kSelection && e.size > 0) {
                // The handler sits inside the loop, so a damaged record costs its own name and the
                // remaining ones are still listed.
                try {
                    BlockFileStruct view(block, base, e);
                    view.ReadBlockDirectory();
                    view.MoveTo(0);
                    selections << view.ReadUtf16String();
                } catch (const FileFormatError&) {}
            }
        if (!selections.isEmpty() && *meta) {
            meta->Detach();
            (*meta)->MakeSection("/TMP/FileHints")->SetValue(kSavedChannelsKey, selections);
        }
        // The names of the document paths, likewise (kDocPathsKey); a path
        // record begins with its name.
        QStringList paths;
        // Old documents are skipped, as in the full read, which loads no paths from them.
        if (blockId != NativeId::kDocumentOld)
            for (const BlockEntry& e : dir)
                if ((e.id == NativeId::kPath || e.id == NativeId::kPathOne) && e.size > 0) {
                    try {
                        BlockFileStruct view(block, base, e);
                        const QString name = view.ReadUtf16String();
                        paths << (name.isEmpty() ? TextWorkPath() : name);
                    } catch (const FileFormatError&) {}
                }
        if (!paths.isEmpty() && *meta) {
            meta->Detach();
            (*meta)->MakeSection("/TMP/FileHints")->SetValue(kDocPathsKey, paths);
        }
    }
    // Sizes are not checked here, so they are capped before the cast: 4000000000 becomes
    // 2147483647 and not a negative number.
    return QSize(int(std::min<uint32_t>(h.width, INT32_MAX)), int(std::min<uint32_t>(h.height, INT32_MAX)));
}

} // namespace Zorpa::Document::FileFormat
