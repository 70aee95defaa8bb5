// Smart object layer blocks (0x800019). Header after the common record: the
// embedded file (u8 1, u64 size, bytes) or the link (u8 0, path, u64 link
// value, i64 time in ms since 1970 UTC), the angle, the eight placement
// values, the exact position and the filters-off byte. Sub-blocks after the
// common ones: 0x800020 the content plane, 0x800021 the rendered plane and
// 0x800002 the shown pixels (each only when it is another plane than the one
// before), 0x800022 the smart filters (one 0x800023 record each, with the
// filter's mask as a selection record 0x80000E).
//
// Extras (sub-block 46) keep what the header has no field for: the flag bits
// other than filters-off ("SmartObjectFlags"), the link's reserved word
// ("LinkReserved") and a link without a time ("LinkTimeUnset").
#include "fileformat/native/ZorpaSmartObjects.h"

#include "document/LayerCombiner.h"
#include "document/SmartObjectLayer.h"
#include "fileformat/native/ZorpaLayers.h"
#include "fileformat/native/ZorpaPlanes.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

namespace {

// These names are stored in the file. If one is changed, the value kept under the old name is no
// longer found on reading.
const char* const kKeyFlags = "SmartObjectFlags";
const char* const kKeyReserved = "LinkReserved";
const char* const kKeyNoTime = "LinkTimeUnset";

// Flag bits the header's filters-off byte does not carry.
constexpr uint32_t kExtraFlagBits =
    SmartObjectLayer::kRenderedBoundsStale | SmartObjectLayer::kFiltersDue | SmartObjectLayer::kTreatedAsRaster;

// Gives null when the record holds no smart object layer. The header writer then uses a default
// layer, and the sub-block writer writes nothing.
const SmartObjectLayer* SmartObjectOf(const ZorpaLayerStruct& r)
{
    return dynamic_cast<const SmartObjectLayer*>(r.layer.get());
}

// A plane block; a plane without channels is written empty in the
// document's format, so that the block stays readable.
int64_t WritePlaneOrEmpty(ZorpaFileStruct& out, const PixelPlane* plane, const ZorpaLayerStruct& r)
{
    if (plane && plane->GetChannelMask(DataStorage::kAllChannelsMask) != 0)
        return out.WritePlane(*plane);
    // Without any colour channel in the record's mask, RGB is used. The type is kept only from -4
    // to -1, so -3 stays and 0 becomes -1.
    uint32_t mask = r.planeMask & DataStorage::kAllChannelsMask;
    if (mask == 0)
        mask = DataStorage::kMaskRGB;
    const PixelPlane empty(mask, r.planeType < 0 && r.planeType >= -4 ? r.planeType : -1, QSize(0, 0));
    return out.WritePlane(empty);
}

// Writes one filter as a small block of its own: fields, then mask and extras, then a directory of
// these two. The returned size includes the directory, because the reader starts from it.
int64_t WriteSmartFilter(ZorpaFileStruct& out, const SmartFilter& f)
{
    int64_t total = out.WriteBool(f.disabled);
    total += out.WriteUtf16String(f.filterId);
    total += out.WriteUtf16String(f.title);
    total += out.WriteUInt64(uint64_t(f.parameters.size()));
    total += out.WriteRawBytes(f.parameters.constData(), f.parameters.size());
    // A filter without blend settings is written with mode 2 and opacity 1. ReadOneFilter makes a
    // combiner in every case, so such a filter has one after loading.
    total += out.WriteUInt32(uint32_t(f.blend ? f.blend->Mode() : 2));
    total += out.WriteFloat(f.blend ? f.blend->Opacity() : 1.0f);
    DirList entries;
    if (f.mask)
        total += AddEntry(entries, NativeId::kSelection, WriteSelection(out, f.mask.get()));
    NativeExtras extras;
    // Only a fill opacity other than 1 is stored. Without the key the reader leaves the combiner's
    // own starting value.
    if (f.blend && f.blend->FillOpacity() != 1.0f)
        extras.Set("FillOpacity", double(f.blend->FillOpacity()));
    total += AddEntry(entries, NativeId::kExtras, WriteExtrasBlock(out, extras));
    return total + out.WriteBlockDirectory(entries);
}

void ReadOneFilter(BlockFileStruct& in, ZorpaLoadContext& context, SmartFilter& f)
{
    const BlockDirectory dir = in.ReadBlockDirectory();
    in.MoveTo(0);
    f.disabled = in.ReadByte() != 0;
    f.filterId = in.ReadUtf16String();
    f.title = in.ReadUtf16String();
    const uint64_t size = in.ReadUInt64();
    // The size is compared as an unsigned number before it is cast. A size of 2^64 - 1 would turn
    // into -1 in the cast and pass a signed comparison.
    if (size > uint64_t(in.Left()))
        ThrowReadBeyond();
    f.parameters = in.ReadExactly(int64_t(size));
    LayerCombiner::ptr_t blend(new LayerCombiner());
    blend->SetMode(int32_t(in.ReadUInt32()));
    const float opacity = in.ReadFloat();
    // Opacity is limited to 0..1, so 1.7 becomes 1; a value that is not finite also becomes 1.
    blend->SetOpacity(std::isfinite(opacity) ? std::clamp(opacity, 0.0f, 1.0f) : 1.0f);
    // Taken right after the last header field, since the positions of the extras and the mask
    // count from here.
    const int64_t base = in.Pos();
    const NativeExtras extras = ReadExtrasBlock(in, base, dir);
    if (extras.Has("FillOpacity")) {
        const double fill = extras.Double("FillOpacity", 1.0);
        if (std::isfinite(fill))
            blend->SetFillOpacity(float(std::clamp(fill, 0.0, 1.0)));
    }
    f.blend = blend;
    f.serial = 0;
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kSelection)) {
        BlockFileStruct view(in, base, *e);
        Selection::ptr_t mask(new Selection());
        ReadSelection(view, context.tiles, *mask, context.kinds);
        f.mask = mask;
    }
}

} // namespace

int64_t WriteSmartObjectHeader(ZorpaFileStruct& out, const ZorpaLayerStruct& r, NativeExtras& extras)
{
    const SmartObjectLayer* so = SmartObjectOf(r);
    // Stands in for a layer of another kind, so that the header has all its fields even then.
    static const SmartObjectLayer none;
    const SmartObjectLayer& s = so ? *so : none;
    int64_t total = 0;
    // The first byte tells the reader which of the two forms follows. An embedded file goes first:
    // when there is one, the link path, size and time are not written.
    if (!s.embeddedFile.isEmpty()) {
        total += out.WriteByte(1);
        total += out.WriteUInt64(uint64_t(s.embeddedFile.size()));
        total += out.WriteRawBytes(s.embeddedFile.constData(), s.embeddedFile.size());
    } else {
        total += out.WriteByte(0);
        total += out.WriteUtf16String(s.linkPath);
        total += out.WriteUInt64(uint64_t(s.linkSize));
        // A link without a time is written as 0, which is also the valid moment 1970-01-01 UTC.
        // The extras key set below tells the two apart.
        total += out.WriteUInt64(uint64_t(s.linkTime.isValid() ? s.linkTime.toMSecsSinceEpoch() : 0));
        if (!s.linkTime.isValid())
            extras.Set(kKeyNoTime, true);
    }
    total += out.WriteFloat(s.angle);
    // The order of these eight values is the order of v[0] to v[7] in ReadSmartObjectLayerBlock,
    // so both lists must change together.
    for (double v :
         {s.scaleX, s.scaleY, s.shearX, s.shearY, s.perspX, s.perspY, s.placementPosition.x(), s.placementPosition.y()})
        total += out.WriteDouble(v);
    total += out.WriteDouble(r.exactX);
    total += out.WriteDouble(r.exactY);
    total += out.WriteBool((s.Flags() & SmartObjectLayer::kFiltersOff) != 0);
    if (s.Flags() & kExtraFlagBits)
        extras.Set(kKeyFlags, uint(s.Flags() & kExtraFlagBits));
    if (s.reserved != 0)
        extras.Set(kKeyReserved, int(s.reserved));
    return total;
}

void WriteSmartObjectSubBlocks(ZorpaFileStruct& out, const ZorpaLayerStruct& r, DirList& entries)
{
    const SmartObjectLayer* s = SmartObjectOf(r);
    if (!s)
        return;
    const PixelPlane* content = s->contentPlane.get();
    const PixelPlane* rendered = s->renderedPlane.get();
    const PixelPlane* shown = s->Data().get();
    // The content plane is written even when the layer has none, as an empty plane, because the
    // reader treats a block without this entry as damaged.
    AddEntry(entries, NativeId::kSourcePlane, WritePlaneOrEmpty(out, content, r));
    if (rendered && rendered != content)
        AddEntry(entries, NativeId::kWorkingPlane, out.WritePlane(*rendered));
    // Planes are compared by address, not by their pixels. With content A, rendered B and shown B,
    // two planes are written; with shown C, three. If the shown plane is A again while B is
    // rendered, A is written a second time, as the reader would otherwise show B.
    const PixelPlane* before = rendered ? rendered : content;
    if (shown && shown != before)
        AddEntry(entries, NativeId::kPixels, out.WritePlane(*shown));
    if (!s->filters.empty()) {
        DirList records;
        // The list has its own directory behind its records. The total counts both, as it becomes
        // the size of the whole list in the layer's directory.
        int64_t total = 0;
        for (const SmartFilter& f : s->filters)
            total += AddEntry(records, NativeId::kSmartFilter, WriteSmartFilter(out, f));
        total += out.WriteBlockDirectory(records);
        AddEntry(entries, NativeId::kSmartFilters, total);
    }
}

std::vector<SmartFilter> ReadSmartFilters(BlockFileStruct& in, ZorpaLoadContext& context)
{
    std::vector<SmartFilter> filters;
    const BlockDirectory dir = in.ReadBlockDirectory();
    in.MoveTo(0);
    for (const BlockEntry& e : dir) {
        if (e.id != NativeId::kSmartFilter || e.size == 0)
            continue;
        // The list has no header before its records, so their positions count from 0, unlike those
        // of a layer block.
        BlockFileStruct view(in, 0, e);
        SmartFilter f;
        ReadOneFilter(view, context, f);
        filters.push_back(f);
    }
    return filters;
}

void ReadSmartObjectLayerBlock(BlockFileStruct& block, ZorpaLoadContext& context, uint32_t parentId)
{
    const BlockDirectory dir = block.ReadBlockDirectory();
    block.MoveTo(0);
    const ZorpaLayerStruct::ptr_t record = ReadLayerRecord(block);
    SmartObjectLayer::ptr_t layer(new SmartObjectLayer());
    ApplyLayerRecord(*layer, *record);
    const uint32_t state = layer->State();

    const bool embedded = block.ReadByte() != 0;
    if (embedded) {
        const uint64_t size = block.ReadUInt64();
        if (size > uint64_t(block.Left()))
            ThrowReadBeyond();
        layer->embeddedFile = block.ReadExactly(int64_t(size));
    } else {
        layer->linkPath = block.ReadUtf16String();
        layer->linkSize = qint64(block.ReadUInt64());
        layer->linkTime = QDateTime::fromMSecsSinceEpoch(qint64(block.ReadUInt64()), Qt::UTC);
    }
    layer->angle = block.ReadFloat();
    double v[8];
    for (double& x : v)
        x = block.ReadDouble();
    layer->scaleX = v[0];
    layer->scaleY = v[1];
    layer->shearX = v[2];
    layer->shearY = v[3];
    layer->perspX = v[4];
    layer->perspY = v[5];
    layer->placementPosition = QPointF(v[6], v[7]);
    // Kept aside until the pixels are set, because the position is applied after SetData.
    const double px = block.ReadDouble(), py = block.ReadDouble();
    const bool filtersOff = block.ReadByte() != 0;
    const int64_t base = block.Pos();
    const NativeExtras extras = ReadExtrasBlock(block, base, dir);

    ReadLayerMask(block, *layer, context, dir, base, true);
    ReadVectorMask(block, *layer, dir, base, context.kinds);
    ReadLayerEffects(block, *layer, dir, base, context.kinds);

    // The content plane is the one sub-block that must be present; the others may be missing.
    const BlockEntry* source = FirstEntry(dir, NativeId::kSourcePlane);
    if (!source)
        ThrowDamaged();
    RasterLayer::PlaneHolder content(new PixelPlane());
    {
        BlockFileStruct view(block, base, *source);
        view.ReadPlane(context.tiles, *content, context.progress);
    }
    layer->contentPlane = content;
    // Until a rendered plane is found, the rendered and shown planes are the content plane itself.
    // This brings back the sharing that the writer expressed by leaving blocks out.
    layer->renderedPlane = content;
    RasterLayer::PlaneHolder shown = content;
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kWorkingPlane)) {
        RasterLayer::PlaneHolder rendered(new PixelPlane());
        BlockFileStruct view(block, base, *e);
        view.ReadPlane(context.tiles, *rendered, context.progress);
        layer->renderedPlane = rendered;
        // The shown pixels follow the rendered plane unless a pixel block comes after it, so the
        // planes have to be read in this order.
        shown = rendered;
    }
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kPixels)) {
        RasterLayer::PlaneHolder pixels(new PixelPlane());
        BlockFileStruct view(block, base, *e);
        view.ReadPlane(context.tiles, *pixels, context.progress);
        shown = pixels;
    }
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kSmartFilters)) {
        BlockFileStruct view(block, base, *e);
        layer->filters = ReadSmartFilters(view, context);
    }

    // The shown pixels at the stored position, the bounds of the rendered
    // plane recomputed.
    layer->SetData(shown);
    layer->SetRenderedBoundsStale(true);
    // Called for the bounds it works out, not for its result. Marking them stale first makes it
    // calculate them anew from the plane set above.
    layer->RenderedBounds();
    if (std::isfinite(px) && std::isfinite(py))
        layer->SetPosition(px, py);
    layer->SetFiltersSwitchedOff(filtersOff);
    if (extras.Has(kKeyFlags)) {
        // Bits other than the three known ones are dropped. This must stay below the
        // recalculation, which needs the stale flag set, whereas here the flag gets its final
        // value: the stored one, or off without the key.
        const uint32_t bits = extras.Value(kKeyFlags).toUInt() & kExtraFlagBits;
        layer->SetRenderedBoundsStale((bits & SmartObjectLayer::kRenderedBoundsStale) != 0);
        layer->SetFiltersDue((bits & SmartObjectLayer::kFiltersDue) != 0);
        layer->SetTreatedAsRaster((bits & SmartObjectLayer::kTreatedAsRaster) != 0);
    } else {
        layer->SetRenderedBoundsStale(false);
    }
    if (extras.Has(kKeyReserved))
        layer->reserved = extras.Value(kKeyReserved).toInt();
    // Replaces the 0 time read from the header by an unset one. It is done only for a link, as an
    // embedded file has no time field.
    if (!embedded && extras.Has(kKeyNoTime) && extras.Value(kKeyNoTime).toBool())
        layer->linkTime = QDateTime();
    ApplyLayerExtras(*layer, extras);
    // Puts back the state taken right after the layer record was applied, so it has to follow all
    // the setters.
    layer->SetState(state);
    AddReadLayer(context, Layer::ptr_t(layer.get()), *record, parentId);
}

} // namespace Zorpa::Document::FileFormat
