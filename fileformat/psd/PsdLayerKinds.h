// The layer kinds a PSD reader builds from the document model's richer
// classes: layer effects, adjustments, text and shapes layers. Their classes reach into the
// painting library, which the file tools do not load, so the reader reaches
// them through this table: PsdLayerKindsQt.cpp installs it before main, and
// every program links that file except the file tools (zorpa_file_tool in
// cmake/Zorpa.cmake). In a file tool Get() is null and the reader keeps
// effects and adjustment blocks in its records without building them.
#pragma once

#include "document/Adjustment.h"
#include "document/Layer.h"
#include "document/LayerEffects.h"
#include "fileformat/metadata/ContainerNode.h"

#include <QByteArray>

#include <cstdint>

namespace Zorpa::Document::FileFormat {
struct PsdEffectParams;
struct PsdTextContext;
struct PsdShapeContext;
enum class PsdShapeFidelity;
} // namespace Zorpa::Document::FileFormat

namespace Zorpa::Document::FileFormat::PsdLayerKinds {

struct Services
{
    // The effect object of the parameters; null for a kind without one.
    LayerEffect::ptr_t (*makeEffect)(const PsdEffectParams& params);
    // The adjustment of an adjustment block (its key and data) in a
    // document of the colour model; null for a block that gives none.
    Adjustment::ptr_t (*makeAdjustment)(uint32_t key, const QByteArray& data, int colorModel);
    // The editable text layer of a type-tool tree (PsdTextLayer.h).
    Layer::ptr_t (*makeTextLayer)(const ContainerNode::ptr_t& typeTool, const PsdTextContext& context, bool& faithful);
    // The shapes layer of a shape or fill record (PsdShapesLayer.h).
    Layer::ptr_t (*makeShapesLayer)(const PsdShapeContext& context, PsdShapeFidelity& fidelity);
    // The writer's way back: the parameters of an effect object (false for
    // a kind the file has no object for).
    bool (*effectParams)(const LayerEffect& effect, PsdEffectParams& params);
    // The block of an adjustment the file keeps ("hue2" for Hue/Saturation):
    // its data, key set; empty with key 0 for any other.
    QByteArray (*adjustmentBlock)(const Adjustment& adjustment, uint32_t& key);
    // The type-tool tree of a text layer at layer position (x, y) (false
    // for a layer that gives none).
    bool (*typeToolData)(const Layer& layer, double x, double y, const ContainerNode::ptr_t& typeTool);
};

// Called once, before main, by PsdLayerKindsQt.cpp.
void Install(const Services* services);
// Null without the layer kinds.
const Services* Get();

} // namespace Zorpa::Document::FileFormat::PsdLayerKinds
