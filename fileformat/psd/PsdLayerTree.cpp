// Records to the document's layer tree.
//
// The records come bottom first. A bounding divider (section type 3) opens
// a group that takes the records after it until its folder record (type 1
// open, 2 closed), which closes the innermost open group and gives it its
// name, blend settings and masks; a folder record with no group open is
// "Damaged file! [Layer tree] ...". Every other record becomes a layer: an adjustment layer
// when it carries an adjustment block, otherwise (with the editable switches
// off, the default) a raster layer from its channels. Each new layer goes
// after the ones added to its parent before it: children stay bottom first,
// as groups keep them.
//
// Clipped layers, adjustment layers among them, stay where the file has
// them: the compositor's clipping groups confine each to its base, so the
// tree gets no groups the file does not have.
//
// State word bits set here: 0x400 clipped, 0x800 clipped layers blend as a
// group, 0x200 group closed, 0x1000 vector mask linked, 0x28 recompute
// (adjustment layers). Channel flags: the document's colour channels and
// alpha, kLayerMaskBit layer mask on, kVectorMaskOn vector mask on, without the channels
// the record leaves out of blending ("brst").
#include "fileformat/psd/PsdFileStruct.h"

#include "datastorage/PixelPlane.h"
#include "document/Adjustment.h"
#include "document/LayerGroup.h"
#include "fileformat/psd/PsdDescriptorValues.h"
#include "fileformat/psd/PsdLayerEffects.h"
#include "fileformat/psd/PsdLayerKinds.h"
#include "fileformat/psd/PsdShapesLayer.h"
#include "fileformat/psd/PsdTextLayer.h"

#include <QCoreApplication>

#include <cmath>
#include <map>

namespace Zorpa::Document::FileFormat {

namespace {

using DataStorage::DataChannel;
using DataStorage::PixelPlane;

class TreeBuilder
{
public:
    TreeBuilder(PsdFileStruct& s, DocumentData& doc, ActiveLayers& active) : m_s(s), m_doc(doc), m_active(active) {}

    void Build()
    {
        // Open groups, innermost last (their layer ids).
        std::vector<uint32_t> open;
        for (PsdLayerRecord& r : m_s.LayerRecords) {
            if (r.clipping)
                r.state |= kStateClipped;
            if (r.blendClipped)
                r.state |= kStateClippedAsGroup;
            const uint32_t parent = open.empty() ? 0 : open.back();
            switch (r.sectionType) {
            case kPsdSectionDivider: {
                Layer::ptr_t group(new LayerGroup());
                group->SetId(NextId());
                Insert(group, parent);
                open.push_back(group->Id());
                break;
            }
            case kPsdSectionOpenFolder:
            case kPsdSectionClosedFolder:
                if (open.empty())
                    m_s.Damaged(QCoreApplication::translate("FileFormat",
                                                            "the folder record %1 '%2' closes no group: no divider "
                                                            "record opened one below it")
                                    .arg(r.index)
                                    .arg(r.name));
                ApplyGroupRecord(r, open.back());
                open.pop_back();
                break;
            default:
                if (!AddAdjustmentLayer(r, parent) && !MakeShapesLayer(r, parent) && !MakeTextLayer(r, parent))
                    MakeRasterLayer(r, parent);
                break;
            }
        }
    }

private:
    uint32_t NextId() { return ++m_lastId; }

    // The layer's common settings: name, state, locks.
    static void Identity(Layer& layer, const PsdLayerRecord& r, uint32_t extraState)
    {
        layer.SetState(uint32_t(r.state) | extraState);
        layer.SetLocks(uint32_t(r.locks));
        layer.SetName(r.name);
    }

    // Vector mask, user mask and channel flags.
    void Masks(Layer& layer, const PsdLayerRecord& r, bool vectorMask)
    {
        uint32_t flags = uint32_t(m_s.DocumentColorFormat()) & ~DataStorage::kLayerMaskBit;
        if (vectorMask && r.vectorMask) {
            layer.SetVectorMask(r.vectorMask);
            if (!(r.vectorMaskFlags & kPsdVectorMaskUnlinked))
                layer.SetState(layer.State() | kStateVectorMaskLinked);
            if (!(r.vectorMaskFlags & kPsdVectorMaskDisabled))
                flags |= kVectorMaskOn;
        }
        if (const PsdChannelInfo* mask = r.FindChannel(DataStorage::kChannelMask)) {
            ApplyLayerMask(layer, *mask, r);
            if (!(r.maskFlags & kPsdMaskDisabled) && layer.Mask())
                flags |= DataStorage::kLayerMaskBit;
        }
        for (const PsdChannelInfo& c : r.channels)
            if (c.documentId != DataStorage::kChannelMask && c.documentId > 0 && c.documentId < 32 &&
                r.restrictedChannels.count(c.fileId))
                flags &= ~(1u << c.documentId);
        layer.SetBlendChannels(flags);
    }

    static void Blending(Layer& layer, const PsdLayerRecord& r, bool blendIf)
    {
        LayerCombiner::ptr_t c(new LayerCombiner());
        c->SetMode(r.blendMode);
        c->SetOpacity(r.opacity);
        c->SetFillOpacity(r.fillOpacity);
        layer.SetCombiner(c);
        if (blendIf && r.grayRange != kPsdDefaultBlendRange) {
            LayerCombinerFilter::ptr_t f(new LayerCombinerFilter());
            f->ThisLayer = {r.grayRange[0], r.grayRange[1], r.grayRange[2], r.grayRange[3]};
            f->UnderlyingLayer = {r.grayRange[4], r.grayRange[5], r.grayRange[6], r.grayRange[7]};
            layer.SetBlendIf(f);
        }
    }

    // The user mask as an 8-bit channel at the mask rectangle. A mask whose
    // colour outside its rectangle is white is widened over the layer's
    // rectangle, white where it had no data, so that it hides nothing it
    // does not cover.
    static void ApplyLayerMask(Layer& layer, const PsdChannelInfo& entry, const PsdLayerRecord& r)
    {
        if (!entry.channel)
            return;
        DataChannel::ptr_t mask = entry.channel;
        if (mask->type() != kType8)
            mask = DataChannel::ptr_t(new DataChannel(*entry.channel, kType8));
        int x = r.maskRect.x1, y = r.maskRect.y1;
        const auto span = [](int a, int b) { return int64_t(b) - int64_t(a); };
        const int64_t allW = span(std::min(r.maskRect.x1, r.rect.x1), std::max(r.maskRect.x2, r.rect.x2));
        const int64_t allH = span(std::min(r.maskRect.y1, r.rect.y1), std::max(r.maskRect.y2, r.rect.y2));
        if (r.maskDefaultColor != 0 && !r.rect.IsEmpty() && allW <= (1 << 20) && allH <= (1 << 20) &&
            allW * allH <= int64_t(1) << 28) {
            PsdLayerRecord::IntRect all = r.maskRect.United(r.rect);
            if (all != r.maskRect) {
                DataChannel::ptr_t wide(new DataChannel(QSize(all.Width(), all.Height()), kType8));
                const uint8_t value = r.maskDefaultColor;
                DataStorage::fillRect(*wide, wide->bounds(), &value);
                DataStorage::copyRect(*wide, *mask, mask->bounds(),
                                      Zorpa::Detail::PointT<int>(r.maskRect.x1 - all.x1, r.maskRect.y1 - all.y1));
                mask = wide;
                x = all.x1;
                y = all.y1;
            }
        }
        layer.SetMask(mask);
        layer.SetMaskOffset(x, y);
    }

    void Activate(const PsdLayerRecord& r, uint32_t id)
    {
        const bool select = m_s.SelectedLayerIds.empty() ? r.index == int32_t(m_s.TargetLayer)
                                                         : m_s.SelectedLayerIds.count(r.index) != 0;
        if (select && r.index >= 0)
            m_active.ids.push_back(id);
    }

    void MakeRasterLayer(const PsdLayerRecord& r, uint32_t parent)
    {
        RasterLayer::ptr_t layer(new RasterLayer());
        Identity(*layer, r, 0);
        const int w = r.rect.IsEmpty() ? 0 : r.rect.Width(), h = r.rect.IsEmpty() ? 0 : r.rect.Height();
        bool anyData = false;
        for (const PsdChannelInfo& c : r.channels)
            anyData = anyData || (c.channel && c.documentId != DataStorage::kChannelMask);
        if (anyData && w > 0 && h > 0) {
            RasterLayer::PlaneHolder plane(
                new PixelPlane(uint32_t(m_s.DocumentColorFormat()), m_s.ChannelType, QSize(w, h)));
            // Opaque unless the record has transparency.
            DataStorage::fillRectMax(*plane->GetChannelForOverwrite(DataStorage::kChannelAlpha), plane->Bounds());
            for (const PsdChannelInfo& c : r.channels)
                if (c.channel && c.documentId != DataStorage::kChannelMask && plane->HasChannel(c.documentId) &&
                    c.channel->size() == plane->Size())
                    plane->SetChannel(c.documentId, *c.channel);
            layer->SetData(plane);
            layer->SetIntPosition(r.x, r.y);
        } else if (r.IsShapeOrFill()) {
            // A fill or shape layer saved without its pixels: the pixels of
            // its fill and stroke, drawn here.
            PsdShapeFidelity fidelity = PsdShapeFidelity::kExact;
            const Layer::ptr_t shapes = ShapesLayerOf(r, fidelity);
            const PixelPlane* drawn = shapes ? &shapes->PixelData() : nullptr;
            if (drawn && drawn->Width() > 0 && drawn->Height() > 0) {
                layer->SetData(RasterLayer::PlaneHolder(new PixelPlane(*drawn)));
                layer->SetIntPosition(int(std::floor(shapes->Position().x())), int(std::floor(shapes->Position().y())));
            } else {
                layer->SetIntPosition(r.x, r.y);
            }
        } else {
            layer->SetIntPosition(r.x, r.y);
        }
        Masks(*layer, r, true);
        Blending(*layer, r, true);
        ApplyLayerEffects(m_s, *layer, r);
        Add(layer, r, parent);
    }

    bool AddAdjustmentLayer(const PsdLayerRecord& r, uint32_t parent)
    {
        if (!r.adjustment && r.adjustmentKey == 0)
            return false;
        AdjustLayer::ptr_t layer(new AdjustLayer());
        Identity(*layer, r, 0x28);
        Adjustment::ptr_t adjustment = r.adjustment;
        const PsdLayerKinds::Services* kinds = PsdLayerKinds::Get();
        if (!adjustment && kinds)
            adjustment = kinds->makeAdjustment(r.adjustmentKey, r.adjustmentData, m_s.ColorModel);
        if (adjustment)
            layer->SetAdjustment(adjustment);
        layer->SetIntPosition(r.x, r.y);
        Masks(*layer, r, true);
        Blending(*layer, r, true);
        Add(layer, r, parent);
        return true;
    }

    // With the text switch on, a record with a type-tool block becomes a
    // text layer. True when a visible one was added; an inexact one is
    // added hidden, its name marked, and false returned so that the
    // record's pixels are added as well.
    bool MakeTextLayer(const PsdLayerRecord& r, uint32_t parent)
    {
        const PsdLayerKinds::Services* kinds = PsdLayerKinds::Get();
        const ContainerNode::ptr_t& tree = r.Tree(kTreeTypeTool);
        if (!m_s.BuildTextLayers || !kinds || !kinds->makeTextLayer || !tree || tree->IsEmpty())
            return false;
        PsdTextContext context;
        context.left = r.rect.x1;
        context.top = r.rect.y1;
        context.resolutionX = m_s.XResolution;
        context.resolutionY = m_s.YResolution;
        context.colorFormat = uint32_t(m_s.DocumentColorFormat());
        context.channelType = m_s.ChannelType;
        context.documentSize = QSize(int(m_s.Width), int(m_s.Height));
        bool faithful = true;
        Layer::ptr_t layer = kinds->makeTextLayer(tree, context, faithful);
        return layer && AddKindLayer(layer, r, parent, true, faithful);
    }

    // A text or shapes layer made of r with r's identity, masks (the vector
    // mask too when withVectorMask), blending and effects. An exact one is
    // added and true returned; an inexact one is added hidden, its name
    // marked, and false returned so that the record's pixels are added too.
    bool AddKindLayer(Layer::ptr_t& layer, const PsdLayerRecord& r, uint32_t parent, bool withVectorMask, bool exact)
    {
        Identity(*layer, r, 0);
        Masks(*layer, r, withVectorMask);
        Blending(*layer, r, true);
        ApplyLayerEffects(m_s, *layer, r);
        if (exact) {
            Add(layer, r, parent);
            return true;
        }
        layer->SetName(QString(QChar(0x26A0)) + QLatin1Char(' ') + r.name);
        layer->SetVisible(false);
        layer->SetId(NextId());
        Insert(layer, parent);
        return false;
    }

    // The shapes layer of a shape or fill record, or null when the record
    // is none or the layer kinds are not there.
    Layer::ptr_t ShapesLayerOf(const PsdLayerRecord& r, PsdShapeFidelity& fidelity) const
    {
        const PsdLayerKinds::Services* kinds = PsdLayerKinds::Get();
        if (!kinds || !kinds->makeShapesLayer || !r.IsShapeOrFill())
            return Layer::ptr_t();
        PsdShapeContext context;
        context.solidColor = r.Tree(kTreeSolidColor);
        context.gradientFill = r.Tree(kTreeGradientFill);
        context.stroke = r.Tree(kTreeVectorStroke);
        context.fillKey = r.fillKey;
        context.vectorMask = r.vectorMask;
        context.fillEnabled = r.fillEnabled;
        context.strokeEnabled = r.strokeEnabled;
        context.resolution = m_s.XResolution;
        context.colorFormat = uint32_t(m_s.DocumentColorFormat());
        context.channelType = m_s.ChannelType;
        context.documentSize = QSize(int(m_s.Width), int(m_s.Height));
        return kinds->makeShapesLayer(context, fidelity);
    }

    // With the shapes switch on, a shape or fill record becomes a shapes
    // layer: its outline the vector mask (or the document for a fill layer
    // without one), which it takes in place of a vector mask. True when a
    // visible one was added; an inexact one is added hidden, its name
    // marked, and false returned so that the record's pixels are added too.
    bool MakeShapesLayer(const PsdLayerRecord& r, uint32_t parent)
    {
        if (!m_s.BuildShapesLayers)
            return false;
        PsdShapeFidelity fidelity = PsdShapeFidelity::kExact;
        Layer::ptr_t layer = ShapesLayerOf(r, fidelity);
        return layer && AddKindLayer(layer, r, parent, false, fidelity == PsdShapeFidelity::kExact);
    }

    void ApplyGroupRecord(const PsdLayerRecord& r, uint32_t groupId)
    {
        Layer::ptr_t& holder = m_doc.FindLayerForWrite(groupId);
        if (!holder)
            return;
        holder.Detach();
        Layer& group = *holder;
        Identity(group, r, r.sectionType == kPsdSectionClosedFolder ? uint32_t(kStateCollapsed) : 0u);
        Masks(group, r, true);
        Blending(group, r, false);
        Activate(r, groupId);
        ApplyLayerEffects(m_s, group, r);
    }

    template <class L>
    void Add(const L& layer, const PsdLayerRecord& r, uint32_t parent)
    {
        layer->SetId(NextId());
        const uint32_t id = Insert(Layer::ptr_t(layer.get()), parent);
        if (id != 0)
            Activate(r, id);
    }

    // Adds the layer above the parent's previous child.
    uint32_t Insert(const Layer::ptr_t& layer, uint32_t parent)
    {
        uint32_t& last = m_lastChild[parent];
        const uint32_t id = m_doc.AddLayer(layer, parent, last, last ? 2 : 0);
        if (id != 0)
            last = id;
        return id;
    }

    PsdFileStruct& m_s;
    DocumentData& m_doc;
    ActiveLayers& m_active;
    uint32_t m_lastId = 0;
    std::map<uint32_t, uint32_t> m_lastChild;
};

} // namespace

void PsdFileStruct::BuildLayerTree(DocumentData& document, ActiveLayers& active)
{
    InSection(QStringLiteral("Layer tree"), [&] { TreeBuilder(*this, document, active).Build(); });
}

} // namespace Zorpa::Document::FileFormat
