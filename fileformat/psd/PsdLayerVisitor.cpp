// The layer records of a PSD save: see PsdLayerVisitor.h.
#include "fileformat/psd/PsdLayerVisitor.h"

#include "datastorage/ContentBounds.h"
#include "datastorage/PixelPlane.h"
#include "document/Adjustment.h"
#include "document/LayerGroup.h"
#include "document/SmartObjectLayer.h"
#include "document/textshapes/ShapesLayer.h"
#include "document/textshapes/TextLayer.h"
#include "document/textshapes/TextOnPathLayer.h"
#include "fileformat/psd/PsdLayerKinds.h"
#include "fileformat/psd/PsdWriteBlocks.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document::FileFormat {

using DataStorage::DataChannel;
using DataStorage::PixelPlane;

namespace {

// Entries without data: transparency, then one per channel of mask.
void EmptyEntries(PsdLayerRecord& r, uint32_t mask)
{
    // Transparency comes first and is not counted in the numbering below. The colour ids are the
    // ones the file uses, 0 upwards without gaps: a mask with bits 1, 2 and 3 gives file ids 0, 1,
    // 2, and one with only bits 2 and 5 gives 0 and 1.
    r.channels.push_back(PsdChannelInfo{kPsdFileTransparency, DataStorage::kChannelAlpha, 2, {}});
    int16_t file = 0;
    for (int id = 1; id <= 12; ++id)
        if (mask & (1u << id))
            r.channels.push_back(PsdChannelInfo{file++, id, 2, {}});
}

// A copy of channel over source, in a new channel of that size and type.
DataChannel::ptr_t CopyOver(const DataChannel& channel, const PsdLayerRecord::IntRect& source, int type)
{
    // The source rectangle is in the channel's own coordinates and lands at the new channel's
    // origin, so the caller has to keep the matching document rectangle in the record.
    DataChannel::ptr_t out(new DataChannel(QSize(source.Width(), source.Height()), type));
    DataStorage::copyRect(*out, channel, source, Zorpa::Detail::PointT<int>(0, 0));
    return out;
}

} // namespace

bool PsdWritesAdjustment(AdjustmentKind type)
{
    const PsdLayerKinds::Services* kinds = PsdLayerKinds::Get();
    // Invert counts as written even with no services linked, while Hue/Saturation needs the
    // adjustmentBlock service. VisitAdjustLayer uses this answer only to decide which names to
    // report.
    return type == AdjustmentKind::Invert || (type == AdjustmentKind::HueSaturation && kinds && kinds->adjustmentBlock);
}

// The transparency and mask bits go because those entries are added separately: EmptyEntries and
// FillPixelEntries push transparency themselves, and FillRecordMasks pushes the user mask.
PsdLayerVisitor::PsdLayerVisitor(uint32_t documentMask, const QSize& documentSize,
                                 const std::vector<uint32_t>& selectedIds, int channelType, bool editable)
    : LayerVisitor(true, true), DocumentMask(documentMask & ~(DataStorage::kAlphaMask | DataStorage::kLayerMaskBit)),
      DocumentRect(0, 0, documentSize.width(), documentSize.height()), SelectedIds(selectedIds),
      ChannelType(channelType), Editable(editable)
{}

void PsdLayerVisitor::EnterGroup(LayerGroup* group)
{
    // The group with id 0 gets no records. LeaveGroup makes the same test, and the two must agree
    // or a divider would be left without its folder record.
    if (!group || group->Id() == 0)
        return;
    // The divider does not go through FillLayerRecord, so it takes no number from NextIndex and
    // can never be in SelectedRecords.
    PsdLayerRecord r;
    r.name = QStringLiteral("</Layer group>");
    r.nameSource = PsdKey("lset");
    r.sectionType = kPsdSectionDivider;
    r.flags = kPsdFlagIrrelevantKnown | kPsdFlagPixelsIrrelevant;
    EmptyEntries(r, DocumentMask);
    Records.push_back(std::move(r));
}

void PsdLayerVisitor::LeaveGroup(LayerGroup* group)
{
    if (!group || group->Id() == 0)
        return;
    PsdLayerRecord r;
    r.nameSource = PsdKey("lset");
    r.sectionType = (group->State() & kStateCollapsed) ? kPsdSectionClosedFolder : kPsdSectionOpenFolder;
    r.flags = kPsdFlagIrrelevantKnown | kPsdFlagPixelsIrrelevant;
    // Set before FillLayerRecord, so it holds only for a group without a combiner;
    // FillRecordBlending replaces it with the combiner's mode otherwise.
    r.blendMode = 1;
    FillLayerRecord(r, *group);
    Records.push_back(std::move(r));
}

void PsdLayerVisitor::VisitAdjustLayer(AdjustLayer* layer)
{
    const Adjustment::ptr_t& adjustment = layer->GetAdjustment();
    // An adjustment without a block of its own keeps its record (name,
    // blend settings, masks, place in the tree): the file holds an empty
    // layer there, and the settings are lost.
    if (!adjustment || !PsdWritesAdjustment(adjustment->AdjustmentType()))
        LayersWithoutSettings << layer->Name();
    PsdLayerRecord r;
    r.nameSource = PsdKey("cont");
    // Flags are assigned before FillLayerRecord, which adds the hidden and protected bits with |=.
    // An assignment after that call would erase them.
    r.flags = kPsdFlagIrrelevantKnown | kPsdFlagPixelsIrrelevant;
    FillLayerRecord(r, *layer);
    r.adjustment = adjustment;
    // The service is asked about whatever adjustment is present, not just the kinds
    // PsdWritesAdjustment accepts. Without a service the record still carries the adjustment, but
    // no data.
    if (adjustment)
        if (const PsdLayerKinds::Services* kinds = PsdLayerKinds::Get())
            if (kinds->adjustmentBlock)
                r.adjustmentData = kinds->adjustmentBlock(*adjustment, r.adjustmentKey);
    Records.push_back(std::move(r));
}

void PsdLayerVisitor::VisitPixelLayer(Layer& layer)
{
    PsdLayerRecord r;
    // This name source survives only for a layer without pixels, as FillPixelEntries changes it to
    // "layr" once it has a plane to copy.
    r.nameSource = PsdKey("bgnd");
    r.flags = kPsdFlagIrrelevantKnown;
    FillLayerRecord(r, layer);
    Records.push_back(std::move(r));
}

void PsdLayerVisitor::VisitRasterLayer(RasterLayer* layer) { VisitPixelLayer(*layer); }

void PsdLayerVisitor::VisitShapesLayer(ShapesLayer* layer)
{
    // A shapes layer without data leaves no record and uses up no index, so the next layer takes
    // the number.
    const ShapesLayer::DataPtr& data = layer->Data();
    if (!data)
        return;
    // The outline goes into the vector mask, so a layer with a vector mask
    // of its own is written from its pixels only.
    if (!Editable || layer->VectorMask() || !data->paths || data->paths->Paths().empty()) {
        // Only an editable save reports the name, because there the layer's own vector mask is
        // what keeps the shape from being written as one. Layers with no paths fall back to pixels
        // unreported.
        if (Editable && layer->VectorMask())
            PixelOnlyLayers << layer->Name();
        VisitPixelLayer(*layer);
        return;
    }
    PsdLayerRecord r;
    r.flags = kPsdFlagIrrelevantKnown | kPsdFlagPixelsIrrelevant;
    FillLayerRecord(r, *layer);
    // Has to follow FillLayerRecord, which would otherwise overwrite it with "layr" for a layer
    // that has pixels.
    r.nameSource = PsdKey("shap");
    // Fill and stroke are copied into new objects, so the record does not hold on to the layer's
    // own.
    r.shapeFill = std::make_shared<ShapeFill>(data->fill);
    r.shapeStroke = std::make_shared<ShapeStroke>(data->stroke);
    // The paths at their placement: the origin is the document position of
    // their bounds.
    DocPath::ptr_t outline(new DocPath());
    DocPath::DataPtr& holder = outline->DataForWrite();
    holder.Detach();
    holder->paths = data->paths;
    holder->angle = data->params.angle;
    holder->scaleX = data->params.scaleX;
    holder->scaleY = data->params.scaleY;
    holder->shearX = data->params.shearX;
    holder->shearY = data->params.shearY;
    holder->perspectiveX = data->params.perspectiveX;
    holder->perspectiveY = data->params.perspectiveY;
    holder->posX = data->originX;
    holder->posY = data->originY;
    // Layers with a vector mask of their own returned above, so FillRecordMasks set neither a mask
    // nor vector mask flags and nothing is replaced here.
    r.vectorMask = outline;
    Records.push_back(std::move(r));
}

void PsdLayerVisitor::VisitTextLayer(TextLayer* layer)
{
    PsdLayerRecord r;
    r.nameSource = PsdKey("bgnd");
    r.flags = kPsdFlagIrrelevantKnown;
    FillLayerRecord(r, *layer);
    const PsdLayerKinds::Services* kinds = PsdLayerKinds::Get();
    // The rectangle is known only after FillLayerRecord. It stays empty for a text layer with
    // neither bounds nor pixels, which then gets no type data. The position is passed unrounded,
    // unlike the floored one in the record's rectangle.
    if (Editable && !r.rect.IsEmpty() && kinds && kinds->typeToolData)
        kinds->typeToolData(*layer, r.xf, r.yf, r.Tree(kTreeTypeTool));
    Records.push_back(std::move(r));
}

void PsdLayerVisitor::VisitTextOnPathLayer(TextOnPathLayer* layer)
{
    // Reported whether or not Editable is on, unlike a shapes layer.
    PixelOnlyLayers << layer->Name();
    VisitPixelLayer(*layer);
}

void PsdLayerVisitor::VisitSmartObjectLayer(SmartObjectLayer* layer)
{
    PixelOnlyLayers << layer->Name();
    VisitPixelLayer(*layer);
}

namespace {

// Locks, state and the flags and clipping they set.
void FillRecordState(PsdLayerRecord& r, Layer& layer)
{
    r.locks = int32_t(layer.Locks());
    r.state = int32_t(layer.State());
    if (!(layer.State() & kStateVisible))
        r.flags |= kPsdFlagHidden;
    // Any one of the three locks is enough to set the flag; the exact locks are kept in r.locks.
    if (layer.Locks() & (kLockAll | kLockTransparency | kLockPixels))
        r.flags |= kPsdFlagTransparencyProtected;
    r.clipping = (layer.State() & kStateClipped) ? 1 : 0;
    r.blendClipped = (layer.State() & kStateClippedAsGroup) ? 1 : 0;
}

// The user mask (an entry of channelType over its bounds) and the vector
// mask, with the flags blend and the state give them.
void FillRecordMasks(PsdLayerRecord& r, Layer& layer, uint32_t blend, int channelType)
{
    if (const Layer::ChannelPtr& mask = layer.Mask()) {
        const PsdLayerRecord::IntRect mb = layer.CachedMaskBounds();
        if (!mb.IsEmpty()) {
            const QPointF mo = layer.MaskOffset();
            // Floor rather than a cast, so negative offsets round the same way as positive ones:
            // -0.5 becomes -1, where a cast would give 0. The pixels are copied over mb, in mask
            // coordinates, and only maskRect is shifted.
            const int mx = int(std::floor(mo.x())), my = int(std::floor(mo.y()));
            r.maskRect = PsdLayerRecord::IntRect(mb.x1 + mx, mb.y1 + my, mb.x2 + mx, mb.y2 + my);
            r.channels.push_back(
                PsdChannelInfo{kPsdFileUserMask, DataStorage::kChannelMask, 0, CopyOver(*mask, mb, channelType)});
        }
        // The flags are set for an empty mask too, although it gets no channel entry and no
        // rectangle.
        if (!(layer.State() & kStateCarried))
            r.maskFlags |= kPsdMaskRelativeToLayer;
        if (!(blend & DataStorage::kLayerMaskBit))
            r.maskFlags |= kPsdMaskDisabled;
    }
    if (const Layer::VectorMaskPtr& vm = layer.VectorMask()) {
        r.vectorMask = vm;
        if (!(layer.State() & kStateVectorMaskLinked))
            r.vectorMaskFlags |= kPsdVectorMaskUnlinked;
        if (!(blend & kVectorMaskOn))
            r.vectorMaskFlags |= kPsdVectorMaskDisabled;
    }
}

// Blend mode, opacities and the Blend If ranges.
void FillRecordBlending(PsdLayerRecord& r, Layer& layer)
{
    // Without a combiner the record keeps the mode and opacities it already had.
    if (const LayerCombiner::ptr_t& c = layer.Combiner()) {
        r.blendMode = c->Mode();
        r.opacity = c->Opacity();
        r.fillOpacity = c->FillOpacity();
    }
    if (const LayerCombinerFilter::ptr_t& f = layer.BlendIf()) {
        const BlendIfRange& a = f->ThisLayer;
        const BlendIfRange& b = f->UnderlyingLayer;
        // Eight values in a fixed order: the four of this layer, then the four of the underlying
        // one, each from the low end of the range to the high.
        r.grayRange = {a.minBeg, a.minEnd, a.maxBeg, a.maxEnd, b.minBeg, b.minEnd, b.maxBeg, b.maxEnd};
    }
}

// The pixel entries from firstPixel on whose channel blend leaves out are
// restricted.
void RestrictChannels(PsdLayerRecord& r, size_t firstPixel, uint32_t blend)
{
    for (size_t i = firstPixel; i < r.channels.size(); ++i) {
        const PsdChannelInfo& c = r.channels[i];
        // Transparency is never restricted, and the upper limit on documentId keeps the shift
        // within 32 bits. With colour ids 1, 2, 3 and bit 2 missing from blend, the set receives
        // file id 1.
        if (c.fileId >= 0 && c.documentId > 0 && c.documentId < 32 && !(blend & (1u << c.documentId)))
            r.restrictedChannels.insert(c.fileId);
    }
}

} // namespace

void PsdLayerVisitor::FillPixelEntries(PsdLayerRecord& r, Layer& layer, const IntRect& cached, int px, int py)
{
    const PixelPlane& plane = layer.PixelData();
    if (plane.Width() <= 0 || plane.Height() <= 0) {
        EmptyEntries(r, DocumentMask);
        return;
    }
    IntRect source = cached;
    // A plane with no known content is written over the whole document. The source is that
    // rectangle in layer pixels: for a 100 by 80 document and a layer at (30, 20) it runs from
    // (-30, -20) to (70, 60), so the copies still match r.rect in size.
    if (r.rect.IsEmpty()) {
        r.rect = DocumentRect;
        source = IntRect(-px, -py, DocumentRect.x2 - px, DocumentRect.y2 - py);
    }
    r.nameSource = PsdKey("layr");
    DataChannel::ptr_t alpha;
    if (const DataChannel* a = plane.GetChannel(DataStorage::kChannelAlpha)) {
        alpha = CopyOver(*a, source, ChannelType);
    } else {
        alpha = DataChannel::ptr_t(new DataChannel(QSize(source.Width(), source.Height()), ChannelType));
        // A plane without an alpha channel gets a transparency entry at the maximum value
        // throughout.
        DataStorage::fillRectMax(*alpha, alpha->bounds());
    }
    r.channels.push_back(PsdChannelInfo{kPsdFileTransparency, DataStorage::kChannelAlpha, 0, alpha});
    const uint32_t colours = plane.GetChannelMask(DataStorage::kColorChannelsMask);
    int16_t file = 0;
    // GetChannel is dereferenced unchecked, which relies on the mask coming from this same plane;
    // DocumentMask could name channels it lacks.
    for (int id = 1; id <= 12; ++id)
        if (colours & (1u << id))
            r.channels.push_back(PsdChannelInfo{file++, id, 0, CopyOver(*plane.GetChannel(id), source, ChannelType)});
}

void PsdLayerVisitor::FillLayerRecord(PsdLayerRecord& r, Layer& layer)
{
    // Numbers follow the walk, so a folder comes after its children. They are not positions in
    // Records, since dividers take none: after a group of two layers (1, 2, folder 3), a layer
    // inside the next group is 4 but sits at Records[5].
    r.index = NextIndex++;
    r.name = layer.Name();
    r.layerId = int32_t(layer.Id());

    const QPointF pos = layer.Position();
    const int px = int(std::floor(pos.x())), py = int(std::floor(pos.y()));
    IntRect cached = layer.CachedBounds();
    // A layer no compositor has validated yet (a document saved as a reader
    // made it, text and shapes of a native file among them) has no cached
    // bounds: its transparency says what it covers.
    const PixelPlane& pixels = layer.PixelData();
    if (cached.IsEmpty() && pixels.Width() > 0 && pixels.Height() > 0)
        if (const DataChannel* a = pixels.GetChannel(DataStorage::kChannelAlpha))
            cached = DataStorage::contentBounds(*a, IntRect(0, 0, pixels.Width(), pixels.Height()));
    // Layer pixels become document coordinates: content from x 2 to 50 in a layer at 10.6 gives 12
    // to 60. An empty rectangle is left unshifted so that FillPixelEntries still sees it as empty.
    r.rect = cached.IsEmpty() ? IntRect() : IntRect(cached.x1 + px, cached.y1 + py, cached.x2 + px, cached.y2 + py);
    r.x = px;
    r.y = py;
    r.xf = pos.x();
    r.yf = pos.y();
    if (std::find(SelectedIds.begin(), SelectedIds.end(), layer.Id()) != SelectedIds.end())
        SelectedRecords.insert(r.index);

    FillRecordState(r, layer);
    QStringList dropped;
    BuildLayerEffectsDescriptor(r.Tree(kTreeEffects), layer, &dropped);
    if (!dropped.isEmpty())
        DroppedEffects.emplace_back(layer.Name(), dropped);

    // A layer that has not been validated yet blends every channel.
    uint32_t blend = layer.BlendChannels();
    // Done before the masks and restrictions are filled in. With no colour bits set, both masks
    // would be marked disabled and every colour channel restricted.
    if ((blend & DataStorage::kColorChannelsMask) == 0)
        blend |= DocumentMask | DataStorage::kLayerMaskBit | kVectorMaskOn;
    FillRecordMasks(r, layer, blend, ChannelType);
    FillRecordBlending(r, layer);

    // Taken after FillRecordMasks, which may already have pushed the user mask, so that
    // RestrictChannels looks at the pixel entries alone.
    const size_t firstPixel = r.channels.size();
    FillPixelEntries(r, layer, cached, px, py);
    RestrictChannels(r, firstPixel, blend);
}

void MakePsdDocumentRecord(PsdLayerRecord& r, const PixelPlane& plane)
{
    r.index = 1;
    r.name = QCoreApplication::translate("Document", "Layer %1").arg(1);
    r.rect = PsdLayerRecord::IntRect(0, 0, plane.Width(), plane.Height());
    r.nameSource = PsdKey("layr");
    r.flags = kPsdFlagIrrelevantKnown;
    const int type = plane.GetCommonType();
    if (const DataChannel* a = plane.GetChannel(DataStorage::kChannelAlpha)) {
        r.rect = DataStorage::contentBounds(*a, r.rect);
        // A fully transparent plane is written whole instead of as an empty record.
        if (r.rect.IsEmpty())
            r.rect = PsdLayerRecord::IntRect(0, 0, plane.Width(), plane.Height());
        r.channels.push_back(
            PsdChannelInfo{kPsdFileTransparency, DataStorage::kChannelAlpha, 0, CopyOver(*a, r.rect, type)});
    }
    // The colours are copied over the narrowed rectangle as well, so every entry has the size of
    // r.rect. A plane without alpha gets no transparency entry here, unlike in FillPixelEntries.
    const uint32_t colours = plane.GetChannelMask(DataStorage::kColorChannelsMask);
    int16_t file = 0;
    for (int id = 1; id <= 12; ++id)
        if (colours & (1u << id))
            r.channels.push_back(PsdChannelInfo{file++, id, 0, CopyOver(*plane.GetChannel(id), r.rect, type)});
}

} // namespace Zorpa::Document::FileFormat
