// The keys of blend modes as a PSD writer stores them: the four-character
// code of layer records and "lsct" blocks, and the enumeration value of
// descriptors ("BlnM"). Both answer "norm" / "Nrml" for modes the file has
// no key for (Normal, Linear Height, Height and unknown ids).
#pragma once

#include "datastorage/ColorExchange.h"
#include "document/DocumentPaths.h"
#include "fileformat/metadata/ContainerNode.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>

namespace Zorpa::Document {
class Layer;
struct ShapeFill;
struct ShapeStroke;
} // namespace Zorpa::Document

namespace Zorpa::Document::FileFormat {

// The matrix that places a document path's held paths in the document.
ProjectiveMatrix PathPlacement(const DocPath::sDataHolder& data);

uint32_t LayerBlendKey(int32_t mode);
QByteArray BlendModeKey(int32_t mode);

// Nodes of descriptor trees as the writer stores them (the attribute "Type"
// says how, see PsdWriteDescriptor.cpp): a data item, a container of a
// type, a unit double ("UntF": unit, value), an enumeration (type, value).
DataNode::ptr_t DescriptorItem(const QByteArray& key, const char (&type)[5], const QVariant& value);
ContainerNode::ptr_t DescriptorNode(const QByteArray& name, const char (&type)[5]);
ContainerNode::ptr_t DescriptorUnit(const QByteArray& key, const char* unit, double value);
ContainerNode::ptr_t DescriptorEnum(const QByteArray& key, const QByteArray& type, const QByteArray& value);

// The colour as a descriptor object under key ("Grsc", "RGBC", "CMYC" or
// "LbCl"; no class for another model).
ContainerNode::ptr_t BuildColorDescriptor(const QByteArray& key, const DataStorage::ColorExchange& colour);

// The descriptors of a shapes layer's blocks (PsdWriteShapes.cpp): "SoCo"
// of the colour, "GdFl" of a gradient fill, "vstk" of the stroke at the
// file's resolution (dots per inch). IsPlainStroke: the stroke a filled
// shape has without "vstk" (the default stroke, switched off).
ContainerNode::ptr_t BuildSolidFillDescriptor(const DataStorage::ColorExchange& colour);
ContainerNode::ptr_t BuildGradientFillDescriptor(const ShapeFill& fill);
ContainerNode::ptr_t BuildStrokeStyleDescriptor(const ShapeStroke& stroke, const ShapeFill& fill, double resolution);
bool IsPlainStroke(const ShapeStroke& stroke, const ShapeFill& fill);

// The "lfx2" descriptor of the layer's effects into tree (left empty when
// the layer has none, or in programs without the layer kinds). The file
// holds one outer glow, inner glow, satin and relief effect (bevel, emboss
// or scarf) a layer: the names of the later ones, which are not written,
// go into dropped in the layer's order.
void BuildLayerEffectsDescriptor(const ContainerNode::ptr_t& tree, const Layer& layer, QStringList* dropped = nullptr);

} // namespace Zorpa::Document::FileFormat
