// The layer tree of the native document: records filled from a document's
// layers, layer blocks written from them, and the group, raster and
// adjustment-frame readers (see ZorpaLayers.h).
#include "fileformat/native/ZorpaLayers.h"

#include "document/LayerCombiner.h"
#include "document/LayerCombinerFilter.h"
#include "document/LayerGroup.h"
#include "fileformat/FfLog.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaArtisticLayers.h"
#include "fileformat/native/ZorpaMetadataBlocks.h"
#include "fileformat/native/ZorpaPlanes.h"
#include "fileformat/native/ZorpaSmartObjects.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::Document::FileFormat {

using DataStorage::DataChannel;
using DataStorage::PixelPlane;

namespace {

const uint8_t kDefaultBlendIf[8] = {0, 0, 255, 255, 0, 0, 255, 255};

// Extras keys of the common record.
const char* const kKeyX = "PositionX";
// The spellings are stored in the file: a renamed key would no longer be found in documents saved
// before.
const char* const kKeyY = "PositionY";
const char* const kKeyMaskX = "MaskX";
const char* const kKeyMaskY = "MaskY";
const char* const kKeyFill = "FillOpacity";
// The farthest a layer or its mask is placed from the document's corner,
// the bound the probe's composite takes too.
constexpr int32_t kMaxLayerPlace = 1000000000;

// Rounds toward minus infinity, so 10.25 gives 10 and -0.5 gives -1, where a plain cast would give
// 0. The writer and ApplyLayerExtras both use it, which is what lets the reader match an exact
// position with its stored integer.
int32_t Floor32(double v)
{
    // Only NaN differs from itself; it becomes 0.
    if (!(v == v))
        return 0;
    const double f = std::floor(v);
    // The range is tested before the cast because converting a double outside the int32_t range is
    // undefined in C++. Values beyond the ends saturate, infinities included.
    return f < -2147483648.0 ? INT32_MIN : f > 2147483647.0 ? INT32_MAX : int32_t(f);
}

} // namespace

// --- filling records ------------------------------------------------------------------

ZorpaLayerVisitor::ZorpaLayerVisitor(const std::vector<uint32_t>* activeIds)
    : LayerVisitor(true, false), m_active(activeIds)
{}

ZorpaLayerVisitor::~ZorpaLayerVisitor() = default;

// Takes over the fields common to the layer kinds; the Visit methods then add what their own kind
// needs. defaultMode (1 for groups, 2 for the other kinds) stays in the record just when the layer
// has no combiner.
ZorpaLayerStruct::ptr_t ZorpaLayerVisitor::Fill(Layer& layer, uint32_t blockId, int32_t defaultMode)
{
    auto record = std::make_shared<ZorpaLayerStruct>();
    record->blockId = blockId;
    record->blendMode = defaultMode;
    record->id = layer.Id();
    record->name = layer.Name();
    record->state = layer.State();
    record->locks = layer.Locks();
    record->exactX = layer.Position().x();
    record->exactY = layer.Position().y();
    record->exactMaskX = layer.MaskOffset().x();
    record->exactMaskY = layer.MaskOffset().y();
    // The record keeps both forms: the floored integers go into the fixed fields, and the exact
    // values serve CollectLayerExtras to find out what the integers lost.
    record->x = Floor32(record->exactX);
    record->y = Floor32(record->exactY);
    record->maskX = Floor32(record->exactMaskX);
    record->maskY = Floor32(record->exactMaskY);
    // Bit 31 is cleared here, in WriteLayerRecord and in ReadLayerRecord, so it is neither stored
    // nor taken from a file.
    record->blendChannels = layer.BlendChannels() & 0x7FFFFFFFu;
    if (const LayerCombiner::ptr_t& c = layer.Combiner()) {
        record->blendMode = c->Mode();
        record->opacity = c->Opacity();
        record->fillOpacity = c->FillOpacity();
    }
    if (const LayerCombinerFilter::ptr_t& f = layer.BlendIf()) {
        // The index 4 * i + k puts this layer's bounds at 0 to 3 and the underlying layer's at 4
        // to 7, the layout of kDefaultBlendIf that ApplyLayerRecord unpacks again.
        const BlendIfRange* ranges[2] = {&f->ThisLayer, &f->UnderlyingLayer};
        for (int i = 0; i < 2; ++i) {
            record->blendIf[4 * i + 0] = ranges[i]->minBeg;
            record->blendIf[4 * i + 1] = ranges[i]->minEnd;
            record->blendIf[4 * i + 2] = ranges[i]->maxBeg;
            record->blendIf[4 * i + 3] = ranges[i]->maxEnd;
        }
    }
    // Without a list of active ids no record is marked as selected.
    record->selected = m_active && std::find(m_active->begin(), m_active->end(), layer.Id()) != m_active->end();
    record->effects = layer.Effects();
    record->mask = layer.Mask();
    record->vectorMask = layer.VectorMask();
    return record;
}

// Adds the record to the children of the innermost group still open. With no group open the record
// is dropped.
void ZorpaLayerVisitor::Append(const ZorpaLayerStruct::ptr_t& record)
{
    if (!m_stack.empty() && m_stack.back())
        m_stack.back()->push_back(record);
}

// The group with id 0 is the document's root: it becomes m_root and is not appended to a parent.
// ReadGroupBlock recognizes the root by the same id.
void ZorpaLayerVisitor::EnterGroup(LayerGroup* group)
{
    ZorpaLayerStruct::ptr_t record = Fill(*group, NativeId::kGroup, 1);
    if (group->Id() == 0)
        m_root = record;
    else
        Append(record);
    // This has to follow Append, or the group would land in its own child list. The pointer stays
    // valid while siblings are added, because the parent's vector moves shared pointers and not
    // the records they own.
    m_stack.push_back(&record->children);
}

// Closes what EnterGroup opened, so that the layers visited next go to the parent again.
void ZorpaLayerVisitor::LeaveGroup(LayerGroup*)
{
    if (!m_stack.empty())
        m_stack.pop_back();
}

// No pixels are copied here; the record refers to the layer's own plane. documentMask and
// documentType are taken along for a layer without pixels, where WriteRasterPixels needs them, so
// they must be set before the visit.
void ZorpaLayerVisitor::VisitRasterLayer(RasterLayer* layer)
{
    ZorpaLayerStruct::ptr_t record = Fill(*layer, NativeId::kRaster, 2);
    record->plane = layer->Data() ? layer->Data().get() : nullptr;
    record->planeMask = documentMask;
    record->planeType = documentType;
    Append(record);
}

void ZorpaLayerVisitor::VisitAdjustLayer(AdjustLayer* layer)
{
    ZorpaLayerStruct::ptr_t record = Fill(*layer, NativeId::kAdjust, 2);
    record->adjustment = layer->GetAdjustment();
    record->layer = Layer::ptr_t(layer);
    Append(record);
}

// The common fields come from current and not from the parameter, so current must be the layer
// being visited at the time of the call. The same holds for the text, text-on-path and smart
// object methods below.
void ZorpaLayerVisitor::VisitShapesLayer(ShapesLayer* layer)
{
    ZorpaLayerStruct::ptr_t record = Fill(*current, NativeId::kShapes, 2);
    (void)layer;
    record->layer = Layer::ptr_t(current);
    Append(record);
}

void ZorpaLayerVisitor::VisitTextLayer(TextLayer* layer)
{
    // Text goes out under kText, whichever block version it was read from; ReadChildBlock still
    // accepts the V1 and V2 ids.
    ZorpaLayerStruct::ptr_t record = Fill(*current, NativeId::kText, 2);
    (void)layer;
    record->layer = Layer::ptr_t(current);
    Append(record);
}

void ZorpaLayerVisitor::VisitTextOnPathLayer(TextOnPathLayer* layer)
{
    ZorpaLayerStruct::ptr_t record = Fill(*current, NativeId::kTextOnPath, 2);
    (void)layer;
    record->layer = Layer::ptr_t(current);
    Append(record);
}

void ZorpaLayerVisitor::VisitSmartObjectLayer(SmartObjectLayer* layer)
{
    ZorpaLayerStruct::ptr_t record = Fill(*current, NativeId::kSmartObject, 2);
    (void)layer;
    record->layer = Layer::ptr_t(current);
    // As for raster layers, the document's channel mask and type travel with the record, since the
    // record itself has no access to the document.
    record->planeMask = documentMask;
    record->planeType = documentType;
    Append(record);
}

// --- writing -----------------------------------------------------------------------------

int64_t WriteLayerRecord(ZorpaFileStruct& out, const ZorpaLayerStruct& r)
{
    // The fields carry no tags or lengths of their own, so their order and widths must match
    // ReadLayerRecord exactly. Besides the name the record takes 49 bytes: nine 32-bit words, a
    // float, eight blend-if bytes and a bool. The block id is not among them; it stands in the
    // parent's directory entry.
    int64_t total = out.WriteUInt32(r.id);
    total += out.WriteUtf16String(r.name);
    total += out.WriteUInt32(r.state);
    total += out.WriteUInt32(r.locks);
    total += out.WriteInt32(r.x);
    total += out.WriteInt32(r.y);
    total += out.WriteInt32(r.maskX);
    total += out.WriteInt32(r.maskY);
    total += out.WriteUInt32(r.blendChannels & 0x7FFFFFFFu);
    total += out.WriteUInt32(uint32_t(r.blendMode));
    total += out.WriteFloat(r.opacity);
    total += out.WriteRawBytes(r.blendIf, 8);
    total += out.WriteBool(r.selected);
    return total;
}

// Stores just what the fixed fields cannot hold. A position of 12.5 is written as 12 in the record
// plus PositionX = 12.5 here, while 12.0 adds nothing. A reader that skips the extras still gets
// the floored place.
void CollectLayerExtras(const ZorpaLayerStruct& r, NativeExtras& extras)
{
    if (r.exactX != double(r.x))
        extras.Set(kKeyX, r.exactX);
    if (r.exactY != double(r.y))
        extras.Set(kKeyY, r.exactY);
    if (r.exactMaskX != double(r.maskX))
        extras.Set(kKeyMaskX, r.exactMaskX);
    if (r.exactMaskY != double(r.maskY))
        extras.Set(kKeyMaskY, r.exactMaskY);
    // The fixed record has a field for opacity but none for fill opacity; 1 is what a missing key
    // stands for.
    if (r.fillOpacity != 1.0f)
        extras.Set(kKeyFill, double(r.fillOpacity));
}

int64_t WriteLayerEffects(ZorpaFileStruct& out, const std::vector<LayerEffect::ptr_t>& effects,
                          const NativeLayerKinds::Services* kinds)
{
    // Returning 0 makes AddEntry in the caller leave the block out of the directory.
    if (effects.empty() || !kinds || !kinds->writeEffect)
        return 0;
    DirList entries;
    int64_t total = 0;
    for (const LayerEffect::ptr_t& e : effects) {
        if (!e)
            continue;
        // The service reports the id under which the effect is filed; ReadLayerEffects hands the
        // same id back to readEffect to choose the kind.
        uint32_t recordId = 0;
        const int64_t n = kinds->writeEffect(out, *e, recordId);
        total += AddEntry(entries, recordId, n);
    }
    // The records start at byte 0 of this block, with no header before them, which is why
    // ReadLayerEffects opens them with a base of 0.
    return total + out.WriteBlockDirectory(entries);
}

// Each block is written while AddEntry's argument is evaluated, so the directory order equals the
// order in the file. That must stay so: the directory has no offsets, and a reader finds a block
// by adding up the sizes before it. The sizes are not returned; WriteLayerBlock takes them from
// entries.
void WriteCommonSubBlocks(ZorpaFileStruct& out, const ZorpaLayerStruct& r, DirList& entries)
{
    if (r.mask)
        AddEntry(entries, NativeId::kMask, out.WriteChannelTiles(*r.mask));
    if (r.vectorMask)
        AddEntry(entries, NativeId::kVectorMask, WriteDocPathRecord(out, r.vectorMask.get(), false));
    if (!r.effects.empty())
        AddEntry(entries, NativeId::kEffects, WriteLayerEffects(out, r.effects, NativeLayerKinds::Get()));
}

namespace {

// The plane of a raster layer; one without pixels gets an empty plane of
// the document's format, so that its block stays readable.
int64_t WriteRasterPixels(ZorpaFileStruct& out, const ZorpaLayerStruct& r)
{
    if (r.plane && r.plane->GetChannelMask(DataStorage::kAllChannelsMask) != 0)
        return out.WritePlane(*r.plane);
    // WritePlane writes nothing for a plane without channels, and the kPixels entry would then be
    // missing, which ReadRasterLayerBlock reports as damage. The RGB fallback keeps the mask from
    // being 0.
    uint32_t mask = r.planeMask & DataStorage::kAllChannelsMask;
    if (mask == 0)
        mask = DataStorage::kMaskRGB;
    // Types from -4 to -1 are kept and others are replaced by -1: -3 stays -3, while 0 becomes -1.
    const PixelPlane empty(mask, r.planeType < 0 && r.planeType >= -4 ? r.planeType : -1, QSize(0, 0));
    return out.WritePlane(empty);
}

} // namespace

// Writes a layer and, by recursion, what lies below it: the common record, the header of the kind,
// the sub-blocks, the children, the extras and last the directory. The returned byte count becomes
// the size in the parent's directory, so an uncounted byte would shift the blocks that follow.
int64_t WriteLayerBlock(ZorpaFileStruct& out, const ZorpaLayerStruct& r)
{
    const NativeLayerKinds::Services* kinds = NativeLayerKinds::Get();
    NativeExtras extras;
    // The extras are gathered before the headers are written because the vector and smart object
    // headers get the same object and may add their own keys. The block itself follows near the
    // end.
    CollectLayerExtras(r, extras);
    int64_t total = WriteLayerRecord(out, r);
    switch (r.blockId) {
    case NativeId::kAdjust: {
        // Code 0 stands for no adjustment; ReadAdjustLayerBlock builds one just for codes 1 to 16.
        int code = 0;
        if (r.adjustment && kinds && kinds->adjustmentCode)
            code = kinds->adjustmentCode(*r.adjustment);
        total += out.WriteUInt32(uint32_t(code));
        break;
    }
    // What is written here lies between the common record and the first sub-block. Directory
    // offsets count from its end, so a reader must parse this header before it can open a
    // sub-block, or work back from the end as SubBlocksBase does.
    case NativeId::kShapes:
    case NativeId::kText:
    case NativeId::kTextOnPath:
        if (kinds && kinds->writeVectorHeader)
            total += kinds->writeVectorHeader(out, r, extras);
        break;
    case NativeId::kSmartObject: total += WriteSmartObjectHeader(out, r, extras); break;
    default: break;
    }
    DirList entries;
    WriteCommonSubBlocks(out, r, entries);
    switch (r.blockId) {
    case NativeId::kRaster: AddEntry(entries, NativeId::kPixels, WriteRasterPixels(out, r)); break;
    case NativeId::kAdjust: {
        int64_t n = 0;
        if (r.adjustment && kinds && kinds->writeAdjustment)
            n = kinds->writeAdjustment(out, *r.adjustment);
        // Entry 34 stands even when the parameters take no bytes.
        entries.push_back(DirEntry{NativeId::kAdjustmentParams, uint64_t(n)});
        // Counted here because the loop below passes over this id.
        total += n;
        break;
    }
    case NativeId::kShapes:
    case NativeId::kText:
    case NativeId::kTextOnPath:
        if (kinds && kinds->writeVectorSubBlocks)
            kinds->writeVectorSubBlocks(out, r, entries);
        break;
    case NativeId::kSmartObject: WriteSmartObjectSubBlocks(out, r, entries); break;
    default: break;
    }
    // Adds the sub-blocks whose writers reported their sizes through entries alone. With a mask of
    // 500 bytes and parameters of 20, the 20 are in total already and the loop adds 500. It must
    // run before the children are appended, since those are added to total as they are written.
    for (const DirEntry& e : entries)
        if (e.id != NativeId::kAdjustmentParams)
            total += int64_t(e.size);
    // Children last to first as the visitor met them.
    for (const ZorpaLayerStruct::ptr_t& child : r.children)
        if (child)
            total += AddEntry(entries, child->blockId, WriteLayerBlock(out, *child));
    total += AddEntry(entries, NativeId::kExtras, WriteExtrasBlock(out, extras));
    // The directory comes last because readers look for it from the end of the block.
    return total + out.WriteBlockDirectory(entries);
}

// --- reading -------------------------------------------------------------------------------

ZorpaLayerStruct::ptr_t ReadLayerRecord(BlockFileStruct& in)
{
    // Reads the fields in the order of WriteLayerRecord and leaves the view on the first byte
    // after them, which callers take as the start of the kind's header or of the sub-blocks.
    // Values are not judged here; ApplyLayerRecord checks the opacity and the places.
    auto r = std::make_shared<ZorpaLayerStruct>();
    r->id = in.ReadUInt32();
    r->name = in.ReadUtf16String();
    r->state = in.ReadUInt32();
    r->locks = in.ReadUInt32();
    r->x = in.ReadInt32();
    r->y = in.ReadInt32();
    r->maskX = in.ReadInt32();
    r->maskY = in.ReadInt32();
    // Until extras are applied, the exact places equal the stored integers.
    r->exactX = r->x;
    r->exactY = r->y;
    r->exactMaskX = r->maskX;
    r->exactMaskY = r->maskY;
    r->blendChannels = in.ReadUInt32() & 0x7FFFFFFFu;
    r->blendMode = int32_t(in.ReadUInt32());
    r->opacity = in.ReadFloat();
    for (uint8_t& b : r->blendIf)
        b = in.ReadByte();
    r->selected = in.ReadBool();
    return r;
}

// Moves a record that was read into a new layer. The checks come before the first setter, so a
// record that is refused leaves the layer as it was. Fractions of a position and the fill opacity
// are not part of the record; ApplyLayerExtras adds them afterwards.
void ApplyLayerRecord(Layer& layer, const ZorpaLayerStruct& r)
{
    // An opacity past 0..1 is clamped (by the combiner); one that is no
    // number at all says the record is damaged (the error gets the layer's
    // name in front where the layer's block is read).
    if (!std::isfinite(r.opacity))
        throw FileFormatError(QStringLiteral("its opacity is not a number (%1)").arg(double(r.opacity)));
    // Places past a billion pixels are no document's: a layer's bounds are
    // worked out in 32 bits, which such a place and the layer's size would
    // overrun.
    const auto far = [](int32_t v) { return v < -kMaxLayerPlace || v > kMaxLayerPlace; };
    // The limit itself is allowed: 1000000000 passes and 1000000001 throws.
    if (far(r.x) || far(r.y))
        throw FileFormatError(
            QStringLiteral("its position %1, %2 lies more than %3 pixels away").arg(r.x).arg(r.y).arg(kMaxLayerPlace));
    if (far(r.maskX) || far(r.maskY))
        throw FileFormatError(QStringLiteral("its mask's offset %1, %2 lies more than %3 pixels away")
                                  .arg(r.maskX)
                                  .arg(r.maskY)
                                  .arg(kMaxLayerPlace));
    layer.SetId(r.id);
    layer.SetName(r.name);
    layer.SetState(r.state);
    layer.SetLocks(r.locks);
    layer.SetIntPosition(r.x, r.y);
    layer.SetMaskOffset(r.maskX, r.maskY);
    layer.SetBlendChannels(r.blendChannels);
    // The layer gets a combiner even when mode and opacity are ordinary; ApplyLayerExtras needs
    // one to put the fill opacity into.
    LayerCombiner::ptr_t combiner(new LayerCombiner());
    combiner->SetMode(r.blendMode);
    combiner->SetOpacity(r.opacity);
    layer.SetCombiner(combiner);
    // A filter is attached just when some bound differs from the full range, so a layer with
    // default bounds goes without one.
    if (std::memcmp(r.blendIf, kDefaultBlendIf, 8) != 0) {
        LayerCombinerFilter::ptr_t filter(new LayerCombinerFilter());
        filter->ThisLayer = {r.blendIf[0], r.blendIf[1], r.blendIf[2], r.blendIf[3]};
        filter->UnderlyingLayer = {r.blendIf[4], r.blendIf[5], r.blendIf[6], r.blendIf[7]};
        layer.SetBlendIf(filter);
    }
    // The stored state holds the marks of a moved layer or changed mask
    // as they were: the setters above must not add their own.
    layer.SetState(r.state);
}

// Must run after ApplyLayerRecord, because it compares with the position and changes the combiner
// set there. Absent keys leave the layer's values alone.
void ApplyLayerExtras(Layer& layer, const NativeExtras& extras)
{
    // Kept for the end of the function, as SetPosition and SetCombiner may mark the layer as
    // changed.
    const uint32_t state = layer.State();
    if (extras.Has(kKeyX) || extras.Has(kKeyY)) {
        const QPointF p = layer.Position();
        // A key that is missing falls back to the current coordinate. With a stored x of 12, an
        // exact 12.75 is taken, while 13.0 floors to 13 and is ignored. Both axes must agree, or
        // neither is changed.
        const double x = extras.Double(kKeyX, p.x()), y = extras.Double(kKeyY, p.y());
        // Only values that floor to the stored integers are taken: the
        // record's own fields stay authoritative.
        if (std::isfinite(x) && std::isfinite(y) && Floor32(x) == Floor32(p.x()) && Floor32(y) == Floor32(p.y()))
            layer.SetPosition(x, y);
    }
    if (extras.Has(kKeyFill)) {
        const double fill = extras.Double(kKeyFill, 1.0);
        // Past 0..1 it is clamped, as the opacity is; no number at all says
        // the layer's extras are damaged.
        if (!std::isfinite(fill))
            throw FileFormatError(QStringLiteral("its fill opacity is not a number (%1)").arg(fill));
        if (layer.Combiner()) {
            LayerCombiner::ptr_t c = layer.Combiner();
            // Here c is a second handle on the layer's combiner. Detaching it first keeps the
            // change out of a shared object, and SetCombiner then has to hand the result back to
            // the layer.
            c.Detach();
            c->SetFillOpacity(float(std::clamp(fill, 0.0, 1.0)));
            layer.SetCombiner(c);
        }
    }
    layer.SetState(state);
}

// Gives the layer its mask, if the block has one that is not empty. The offset must already be set
// by ApplyLayerRecord. base is where the sub-blocks start, which differs by layer kind.
void ReadLayerMask(BlockFileStruct& block, Layer& layer, ZorpaLoadContext& context, const BlockDirectory& dir,
                   int64_t base, bool withProgress)
{
    (void)withProgress;
    DataChannel::ptr_t channel;
    // The current form wins; the old one is looked for just when there is no entry of the new id.
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kMask)) {
        BlockFileStruct view(block, base, *e);
        channel = view.ReadChannelRecord(context.tiles, nullptr);
    } else if (const BlockEntry* old = FirstEntry(dir, NativeId::kMaskOld)) {
        BlockFileStruct view(block, base, *old);
        channel = view.ReadOldChannelRecord(context.tiles, nullptr);
    }
    // A mask without area counts as no mask, and the layer is left unchanged.
    if (!channel || channel->width() <= 0 || channel->height() <= 0)
        return;
    const uint32_t state = layer.State();
    // The offset is saved before SetMask and set again after it, so that installing the channel
    // cannot displace what the record said. It holds whole numbers at this point, so the casts
    // lose nothing.
    const QPointF offset = layer.MaskOffset();
    layer.SetMask(Layer::ChannelPtr(channel.get()));
    layer.SetMaskOffset(int(offset.x()), int(offset.y()));
    layer.SetState(state);
    if (context.kinds && context.kinds->maskThumbnail)
        context.kinds->maskThumbnail(layer, *channel);
}

void ReadVectorMask(BlockFileStruct& block, Layer& layer, const BlockDirectory& dir, int64_t base,
                    const NativeLayerKinds::Services*)
{
    const BlockEntry* e = FirstEntry(dir, NativeId::kVectorMask);
    if (!e)
        return;
    BlockFileStruct view(block, base, *e);
    Layer::VectorMaskPtr path(new DocPath());
    // The path is read completely before the layer gets it, so an error while reading leaves no
    // half-filled mask behind.
    ReadDocPathRecord(view, *path);
    // The state is put back so that setting the mask does not count as an edit of the loaded
    // layer.
    const uint32_t state = layer.State();
    layer.SetVectorMask(path);
    layer.SetState(state);
}

void ReadLayerEffects(BlockFileStruct& block, Layer& layer, const BlockDirectory& dir, int64_t base,
                      const NativeLayerKinds::Services* kinds)
{
    const BlockEntry* e = FirstEntry(dir, NativeId::kEffects);
    if (!e || !kinds || !kinds->readEffect)
        return;
    BlockFileStruct list(block, base, *e);
    const BlockDirectory inner = list.ReadBlockDirectory();
    for (const BlockEntry& record : inner) {
        // A view of length 0 throws "Invalid block size!", so an empty entry is passed over
        // instead of failing the layer.
        if (record.size == 0)
            continue;
        BlockFileStruct view(list, 0, record);
        // A null result means that no effect was built for this id; it is skipped and the
        // remaining effects are still read, in file order.
        LayerEffect::ptr_t effect = kinds->readEffect(view, record.id);
        if (effect)
            layer.EffectsForWrite().push_back(effect);
    }
}

// Puts a finished layer into the document under parentId and returns the id it got, or 0 when it
// was not added.
uint32_t AddReadLayer(ZorpaLoadContext& context, const Layer::ptr_t& layer, const ZorpaLayerStruct& record,
                      uint32_t parentId)
{
    // An id the document already holds (a damaged or hand-made file) would
    // make two layers of one id: the layer gets a fresh one.
    if (layer->Id() == 0 || context.doc.FindLayer(layer->Id()))
        layer->SetId(0);
    const uint32_t id = context.doc.AddLayer(layer, parentId, 0, 0);
    // The id returned by AddLayer is used and not record.id, because the two differ when the layer
    // had to get a fresh one.
    if (id != 0 && record.selected)
        context.activeIds.push_back(id);
    return id;
}

namespace {

// The base of a layer block's sub-blocks: the record has just been read.
struct LayerBlock
{
    BlockDirectory dir;
    ZorpaLayerStruct::ptr_t record;
    // Directory offsets count from here. OpenLayerBlock sets it to the end of the common record; a
    // kind with a header of its own has to move it on before opening a sub-block.
    int64_t base = 0;
};

// Reading the directory moves the view to the end of the block, so it is set back to 0 for the
// record. Afterwards it stands right behind the record, where ReadAdjustLayerBlock goes on with
// the code word.
LayerBlock OpenLayerBlock(BlockFileStruct& block)
{
    LayerBlock b;
    b.dir = block.ReadBlockDirectory();
    block.MoveTo(0);
    b.record = ReadLayerRecord(block);
    b.base = block.Pos();
    return b;
}

void ReadRasterLayerBlock(BlockFileStruct& block, ZorpaLoadContext& context, uint32_t parentId)
{
    LayerBlock b = OpenLayerBlock(block);
    const BlockEntry* pixels = FirstEntry(b.dir, NativeId::kPixels);
    // WriteRasterPixels writes a plane even for a layer without pixels, so a raster block without
    // this entry is taken as damaged.
    if (!pixels)
        ThrowDamaged();
    RasterLayer::ptr_t layer(new RasterLayer());
    ApplyLayerRecord(*layer, *b.record);
    RasterLayer::PlaneHolder plane(new PixelPlane());
    {
        BlockFileStruct view(block, b.base, *pixels);
        view.ReadPlane(context.tiles, *plane, context.progress);
    }
    const uint32_t state = layer->State();
    // The 0 by 0 plane written for a layer without pixels ends here: the layer simply stays
    // without data.
    if (plane->Width() > 0 && plane->Height() > 0) {
        layer->SetData(plane);
        if (context.kinds && context.kinds->layerThumbnail)
            context.kinds->layerThumbnail(*layer, *plane, QPoint(b.record->x, b.record->y), context.doc.Size());
    }
    layer->SetState(state);
    ReadLayerMask(block, *layer, context, b.dir, b.base, true);
    ReadVectorMask(block, *layer, b.dir, b.base, context.kinds);
    ReadLayerEffects(block, *layer, b.dir, b.base, context.kinds);
    // The extras follow the record because they refine its values, and the layer joins the
    // document after that, so an error up to here adds no partly read layer.
    ApplyLayerExtras(*layer, ReadExtrasBlock(block, b.base, b.dir));
    AddReadLayer(context, Layer::ptr_t(layer.get()), *b.record, parentId);
}

void ReadAdjustLayerBlock(BlockFileStruct& block, ZorpaLoadContext& context, uint32_t parentId)
{
    LayerBlock b = OpenLayerBlock(block);
    const uint32_t code = block.ReadUInt32();
    // Some writers follow code 15 with a word 16.
    if (code == 15 && block.Left() >= 4) {
        // A word other than 16 already belongs to the first sub-block, so the view goes back.
        // Otherwise base would lie 4 bytes too far and the sub-blocks would be read shifted.
        const int64_t after = block.Pos();
        if (block.ReadUInt32() != 16)
            block.MoveTo(after);
    }
    // The sub-blocks start after the code, so the base from OpenLayerBlock no longer fits.
    b.base = block.Pos();
    AdjustLayer::ptr_t layer(new AdjustLayer());
    ApplyLayerRecord(*layer, *b.record);
    const NativeLayerKinds::Services* kinds = context.kinds;
    Adjustment::ptr_t adjustment;
    if (kinds && kinds->makeAdjustment && code >= 1 && code <= 16)
        adjustment = kinds->makeAdjustment(int(code));
    const BlockEntry* params = FirstEntry(b.dir, NativeId::kAdjustmentParams);
    // An adjustment exists just when kinds does, so kinds needs no test of its own here. The
    // writer may store this entry with size 0, and opening a view of it would throw.
    if (adjustment && params && params->size != 0 && kinds->readAdjustment) {
        BlockFileStruct view(block, b.base, *params);
        kinds->readAdjustment(view, *adjustment);
    }
    const uint32_t state = layer->State();
    // For an unknown code, or without the services, the layer is kept without an adjustment.
    if (adjustment)
        layer->SetAdjustment(adjustment);
    layer->SetState(state);
    ReadLayerMask(block, *layer, context, b.dir, b.base, false);
    ReadVectorMask(block, *layer, b.dir, b.base, kinds);
    // Effects of adjustment layers are kept (older readers pass over them).
    ReadLayerEffects(block, *layer, b.dir, b.base, kinds);
    ApplyLayerExtras(*layer, ReadExtrasBlock(block, b.base, b.dir));
    AddReadLayer(context, Layer::ptr_t(layer.get()), *b.record, parentId);
}

// Where the sub-blocks of a container start when its header is not parsed:
// they lie back to back just before the directory (a length word at the very
// end, the entries and their CRC before it). -1 when the sizes do not fit.
int64_t SubBlocksBase(BlockFileStruct& block, const BlockDirectory& dir)
{
    const int64_t z = block.Size();
    if (z < 4)
        return -1;
    // The last word holds the length of the directory before it. In a block of 1000 bytes with a
    // length of 32 the directory starts at 1000 - 4 - 32 = 964; entries adding up to 600 then put
    // the first sub-block at 364.
    block.MoveTo(z - 4);
    const int64_t length = int64_t(block.ReadUInt32());
    uint64_t sum = 0;
    for (const BlockEntry& e : dir)
        sum += e.size;
    const int64_t dirStart = z - 4 - length;
    // Tested before subtracting, so that the result cannot become negative.
    if (dirStart < 0 || sum > uint64_t(dirStart))
        return -1;
    return dirStart - int64_t(sum);
}

// A layer of a kind this program cannot build: an empty raster layer that
// keeps its place, name, blend settings, masks and effects. The loss is
// logged: a save of the document writes the raster layer.
void ReadPlaceholderLayer(BlockFileStruct& block, uint32_t blockId, ZorpaLoadContext& context, uint32_t parentId)
{
    LayerBlock b = OpenLayerBlock(block);
    RasterLayer::ptr_t layer(new RasterLayer());
    ApplyLayerRecord(*layer, *b.record);
    // b.base is just the end of the common record, and the header behind it is of unknown length.
    // The start of the sub-blocks is therefore worked out from the end of the block.
    const int64_t base = SubBlocksBase(block, b.dir);
    // A start inside the common record, or -1, shows that the sizes do not fit. The layer then
    // keeps the values of its record but gets no mask, effects or extras.
    if (base >= b.base) {
        ReadLayerMask(block, *layer, context, b.dir, base, false);
        ReadVectorMask(block, *layer, b.dir, base, context.kinds);
        ReadLayerEffects(block, *layer, b.dir, base, context.kinds);
        ApplyLayerExtras(*layer, ReadExtrasBlock(block, base, b.dir));
    }
    qCWarning(lcFf).noquote() << QStringLiteral("Native document: layer \"%1\" (block 0x%2) is read as an empty "
                                                "raster layer: this program cannot build its kind")
                                     .arg(b.record->name)
                                     .arg(blockId, 0, 16);
    AddReadLayer(context, Layer::ptr_t(layer.get()), *b.record, parentId);
}

void ReadVectorLayerBlock(BlockFileStruct& block, uint32_t blockId, ZorpaLoadContext& context, uint32_t parentId)
{
    // Without a reader for vector layers the placeholder takes over. It opens the block anew from
    // position 0, so in the later fallback it does not matter how far the service had read.
    if (!context.kinds || !context.kinds->readVectorLayer) {
        ReadPlaceholderLayer(block, blockId, context, parentId);
        return;
    }
    ZorpaLayerStruct record;
    Layer::ptr_t layer = context.kinds->readVectorLayer(block, blockId, context, record);
    // A kind the services cannot build here keeps its place as well.
    if (layer)
        AddReadLayer(context, layer, record, parentId);
    else
        ReadPlaceholderLayer(block, blockId, context, parentId);
}

// "layer "Sky"" (or "layer" when its record does not read) for the place of
// a read error in the layer block e.
QString LayerPlace(BlockFileStruct& parent, int64_t base, const BlockEntry& e)
{
    // Runs while another error is being reported, so a failure in here must not replace that
    // error; it just costs the name.
    try {
        BlockFileStruct view(parent, base, e);
        // The result is not needed. The call is made for its checksum test: when the directory is
        // damaged the plain word is used instead of a name.
        view.ReadBlockDirectory();
        view.MoveTo(0);
        const QString name = ReadLayerRecord(view)->name;
        // At most 64 units of the name are shown, since a stored string may be very long.
        return QStringLiteral("layer \"%1\"").arg(name.left(64));
    } catch (const FileFormatError&) {
        return QStringLiteral("layer");
    }
}

void ReadChildBlock(BlockFileStruct& block, int64_t base, const BlockEntry& e, ZorpaLoadContext& context,
                    uint32_t groupId)
{
    // A group's directory lists its own mask, effects and extras beside its children. Ids that are
    // no layer kind fall to default and are ignored here, which also lets unknown kinds pass.
    switch (e.id) {
    case NativeId::kGroup: {
        // Nested groups recurse through ReadGroupBlock, so the depth is checked before going down;
        // a file with endless nesting would otherwise use up the stack.
        if (context.depth >= kMaxGroupDepth)
            ThrowDamaged();
        BlockFileStruct view(block, base, e);
        ++context.depth;
        ReadGroupBlock(view, context, groupId);
        --context.depth;
        break;
    }
    case NativeId::kRaster: {
        BlockFileStruct view(block, base, e);
        ReadRasterLayerBlock(view, context, groupId);
        break;
    }
    case NativeId::kAdjust: {
        BlockFileStruct view(block, base, e);
        ReadAdjustLayerBlock(view, context, groupId);
        break;
    }
    case NativeId::kSmartObject: {
        BlockFileStruct view(block, base, e);
        ReadSmartObjectLayerBlock(view, context, groupId);
        break;
    }
    case NativeId::kArtistic: {
        BlockFileStruct view(block, base, e);
        ReadArtisticLayerBlock(view, context, groupId);
        break;
    }
    // The versions share one reader, which gets the id to tell their layouts apart.
    case NativeId::kShapes:
    case NativeId::kTextV1:
    case NativeId::kTextV2:
    case NativeId::kText:
    case NativeId::kTextOnPathV1:
    case NativeId::kTextOnPathV2:
    case NativeId::kTextOnPath: {
        BlockFileStruct view(block, base, e);
        ReadVectorLayerBlock(view, e.id, context, groupId);
        break;
    }
    default: break;
    }
}

} // namespace

// Reads a group and then its children. The group is added first because the children need its id
// as their parent. For the root no LayerGroup is made: groupId stays 0 and its children are added
// under 0.
void ReadGroupBlock(BlockFileStruct& block, ZorpaLoadContext& context, uint32_t parentId)
{
    LayerBlock b = OpenLayerBlock(block);
    b.record->blockId = NativeId::kGroup;
    uint32_t groupId = 0;
    if (b.record->id != 0) {
        LayerGroup::ptr_t group(new LayerGroup());
        ApplyLayerRecord(*group, *b.record);
        ReadLayerMask(block, *group, context, b.dir, b.base, false);
        ReadVectorMask(block, *group, b.dir, b.base, context.kinds);
        ReadLayerEffects(block, *group, b.dir, b.base, context.kinds);
        ApplyLayerExtras(*group, ReadExtrasBlock(block, b.base, b.dir));
        groupId = AddReadLayer(context, Layer::ptr_t(group.get()), *b.record, parentId);
        // A group that could not be added takes its children with it.
        if (groupId == 0)
            return;
    }
    for (const BlockEntry& e : b.dir) {
        if (e.size == 0)
            continue;
        try {
            ReadChildBlock(block, b.base, e, context, groupId);
        } catch (const FileFormatError& error) {
            // Each enclosing group adds its own place as the error passes up, so a fault in a
            // nested layer names the way to it from the outside in.
            ThrowWithin(LayerPlace(block, b.base, e), error);
        }
        // Tested between children, so a canceled load stops without reading the rest of the group.
        ThrowIfCanceled(context.progress);
    }
}

// Links text layers to the shapes they run along. It has to wait until the layers are read, since
// both ids of a pair are looked up in the document.
void ResolveTextOnPathLinks(ZorpaLoadContext& context)
{
    // The list has the form "12/7;15/9": text id, slash, shapes id. Empty items are skipped, so a
    // trailing semicolon does no harm.
    const QStringList items = context.pathLayerIds.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    context.pathLayerIds.clear();
    for (const QString& item : items) {
        const QStringList ids = item.split(QLatin1Char('/'));
        bool a = false, b = false;
        // With other than two parts the flags stay false, and the test below rejects the item, as
        // it does for text that is no number, an id of 0 or a layer paired with itself.
        const uint32_t textId = ids.size() == 2 ? ids[0].toUInt(&a) : 0;
        const uint32_t shapesId = ids.size() == 2 ? ids[1].toUInt(&b) : 0;
        if (!a || !b || textId == 0 || shapesId == 0 || textId == shapesId || !context.doc.FindLayer(textId) ||
            !context.doc.FindLayer(shapesId))
            ThrowDamaged();
        // Comes after the checks, so a bad link is reported even where no service exists to make
        // it.
        if (!context.kinds || !context.kinds->linkTextOnPath)
            continue;
        // Both are references to the document's own pointers. Detaching through them gives the
        // document the copy that linkTextOnPath then changes.
        Layer::ptr_t& text = context.doc.FindLayerForWrite(textId);
        text.Detach();
        Layer::ptr_t& shapes = context.doc.FindLayerForWrite(shapesId);
        shapes.Detach();
        if (!text || !shapes || !context.kinds->linkTextOnPath(context.doc, *text, *shapes))
            ThrowDamaged();
    }
}

} // namespace Zorpa::Document::FileFormat
