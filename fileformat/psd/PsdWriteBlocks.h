// The keys of blend modes as a PSD writer stores them: the four-character
// code of layer records and "lsct" blocks, and the enumeration value of
// descriptors ("BlnM"). Both answer "norm" / "Nrml" for modes the file has
// no key for (Normal, Linear Height, Height and unknown ids).
#pragma once

#include "datastorage/ColorExchange.h"
#include "document/DocumentPaths.h"
#include "fileformat/metadata/ContainerNode.h"

#include <QByteArray>

#include <cstdint>

namespace Zorpa::Document {
class Layer;
}

namespace Zorpa::Document::FileFormat {

// The matrix that places a document path's held paths in the document.
ProjectiveMatrix PathPlacement(const DocPath::sDataHolder& data);

uint32_t LayerBlendKey(int32_t mode);
QByteArray BlendModeKey(int32_t mode);

// The colour as a descriptor object under key ("Grsc", "RGBC", "CMYC" or
// "LbCl"; no class for another model).
ContainerNode::ptr_t BuildColorDescriptor(const QByteArray& key, const DataStorage::ColorExchange& colour);

// The "lfx2" descriptor of the layer's effects into tree (left empty when
// the layer has none, or in programs without the layer kinds).
void BuildLayerEffectsDescriptor(const ContainerNode::ptr_t& tree, const Layer& layer);

} // namespace Zorpa::Document::FileFormat
