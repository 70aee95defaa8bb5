// The layer records of a PSD or PSB save: a walk over the document's layer
// tree that turns every layer into one PsdLayerRecord and every group into
// two (a bounding divider before its children and the folder record after
// them), in the file's order, bottom layer first. Groups keep their
// children bottom first, so the walk goes in list order.
//
// The records hold copies of the pixels over each layer's content
// rectangle (shared copy-on-write tiles), so the document may change once
// the walk is done. Every record with pixels gets a transparency channel
// and the name source "layr"; no background record is written. A layer
// whose bounds were never computed (no compositor validated it yet) is
// written over what its transparency covers.
//
// Layer kinds the file cannot hold as such: text on a path and smart
// objects are written from their pixels, and their names collected in
// PixelOnlyLayers; adjustment layers other than Invert and Hue/Saturation
// (the latter through the layer kinds, PsdLayerKinds.h) keep their record
// without adjustment data, so the file holds an empty layer in their place
// that adjusts nothing; their names go into LayersWithoutSettings.
//
// The file holds one outer glow, inner glow, satin and relief effect a
// layer: the names of the later ones a layer has go into DroppedEffects
// with the layer's name.
//
// Text and shapes layers are written from their pixels; with Editable on
// (the format's editable-layers option) shapes layers also keep their
// outline as the vector mask and their fill and stroke as descriptors
// (name source "shap"), and text layers their type-tool data ("TySh").
#pragma once

#include "datastorage/Rect.h"
#include "document/LayerVisitor.h"
#include "fileformat/psd/PsdLayerRecord.h"

#include <QStringList>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace Zorpa::DataStorage {
class PixelPlane;
}

namespace Zorpa::Document::FileFormat {

class PsdLayerVisitor : public LayerVisitor
{
public:
    using IntRect = Zorpa::Detail::RectT<int>;

    // documentMask: the document's channel mask (transparency and mask
    // bits are dropped); channelType: -1, -2 or -3.
    PsdLayerVisitor(uint32_t documentMask, const QSize& documentSize, const std::vector<uint32_t>& selectedIds,
                    int channelType, bool editable = false);

    void EnterGroup(LayerGroup* group) override;
    void LeaveGroup(LayerGroup* group) override;
    void VisitGroup(LayerGroup*) override {}
    void VisitAdjustLayer(AdjustLayer* layer) override;
    void VisitRasterLayer(RasterLayer* layer) override;
    void VisitShapesLayer(ShapesLayer* layer) override;
    void VisitTextLayer(TextLayer* layer) override;
    void VisitTextOnPathLayer(TextOnPathLayer* layer) override;
    void VisitSmartObjectLayer(SmartObjectLayer* layer) override;
    void VisitLayer(Layer*) override {}

    // The common part of every record: index, name, rectangle and position,
    // selection, locks, state, flags, clipping, masks, blend settings and
    // Blend If, pixels and blending restrictions.
    void FillLayerRecord(PsdLayerRecord& record, Layer& layer);

    int32_t NextIndex = 1;
    uint32_t DocumentMask = 0;
    IntRect DocumentRect;
    std::vector<uint32_t> SelectedIds;
    int ChannelType = -1;
    // Text as type-tool data and shapes as vectors.
    bool Editable = false;

    std::vector<PsdLayerRecord> Records;
    std::set<int32_t> SelectedRecords;
    QStringList PixelOnlyLayers;
    QStringList LayersWithoutSettings;
    std::vector<std::pair<QString, QStringList>> DroppedEffects;

private:
    void VisitPixelLayer(Layer& layer);
    // The transparency and colour entries of the layer's pixels over cached
    // (layer pixels; the layer at px, py), the whole document when it
    // covers nothing; entries without data when it has no pixels.
    void FillPixelEntries(PsdLayerRecord& r, Layer& layer, const IntRect& cached, int px, int py);
};

// The record of a flattened image: "Layer 1" over the plane, or over the
// rectangle its transparency covers, with a copy of every channel.
void MakePsdDocumentRecord(PsdLayerRecord& record, const DataStorage::PixelPlane& plane);

// Whether the file keeps an adjustment of this type (Invert, and
// Hue/Saturation where the layer kinds are linked).
bool PsdWritesAdjustment(AdjustmentKind type);

} // namespace Zorpa::Document::FileFormat
