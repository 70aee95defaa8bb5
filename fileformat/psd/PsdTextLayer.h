// Text layers of a PSD reader: the type-tool block of a record into an
// editable text layer (PsdTextLayerQt.cpp, reached through PsdLayerKinds).
#pragma once

#include "document/Layer.h"
#include "fileformat/metadata/ContainerNode.h"

#include <QSize>

#include <cstdint>

namespace Zorpa::Document::FileFormat {

// What the text layer takes from the file besides its type-tool tree.
struct PsdTextContext
{
    double left = 0, top = 0;                  // the record's rectangle
    double resolutionX = 72, resolutionY = 72; // the document's (dots per inch)
    uint32_t colorFormat = 0;                  // the document's channels
    int channelType = -1;
    QSize documentSize;
};

// The text layer of a type-tool tree ("Transform", "TxLr" with its
// EngineData, "warp"), positioned and rendered, without the record's common
// settings (name, state, masks, blending, effects), which the caller gives
// it. Null when the tree holds no text or a paragraph has no properties, or
// without a GUI application (fonts need one). faithful is cleared when the
// text can only be shown inexactly (vertical text, scaled characters,
// differing baseline shifts, missing placement, fonts or formats).
Layer::ptr_t MakePsdTextLayer(const ContainerNode::ptr_t& typeTool, const PsdTextContext& ctx, bool& faithful);

} // namespace Zorpa::Document::FileFormat
