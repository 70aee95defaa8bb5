// Shapes layers of a PSD reader: shape and fill layer records (the outline
// of their vector mask, the solid colour or gradient fill of "SoCo" /
// "GdFl" or of "vscg", the stroke of "vstk") into shapes layers
// (PsdShapesLayerQt.cpp, reached through PsdLayerKinds).
#pragma once

#include "document/DocumentPaths.h"
#include "document/Layer.h"
#include "fileformat/metadata/ContainerNode.h"

#include <QSize>

#include <cstdint>

namespace Zorpa::Document {
struct ShapeFill;
struct ShapeStroke;
} // namespace Zorpa::Document

namespace Zorpa::Document::FileFormat {

// What the shapes layer takes from its record and the file.
struct PsdShapeContext
{
    ContainerNode::ptr_t solidColor;   // the "SoCo" tree
    ContainerNode::ptr_t gradientFill; // the "GdFl" tree
    ContainerNode::ptr_t stroke;       // the "vstk" tree
    // The key of the fill the record carries ("SoCo", "GdFl", "PtFl"), as a
    // block of its own or inside "vscg"; 0 when it names none.
    uint32_t fillKey = 0;
    // The outline, in document coordinates; null for a fill layer that
    // covers the document.
    DocPath::ptr_t vectorMask;
    // The record's fill and stroke switches ("fillEnabled", "strokeEnabled"
    // of the stroke style).
    bool fillEnabled = true;
    bool strokeEnabled = false;
    double resolution = 72;   // the document's, dots per inch
    uint32_t colorFormat = 0; // the document's channels
    int channelType = -1;
    QSize documentSize;
};

// How closely a shapes layer shows what the file draws.
enum class PsdShapeFidelity {
    kExact,
    // Parts the layer cannot hold: a stroke inside or outside the outline, a
    // stroke of a gradient or a pattern or in another blend mode. The layer
    // keeps the rest.
    kInexact,
};

// The shapes layer of a record, laid out and rendered, without the record's
// common settings (name, state, masks, blending, effects), which the caller
// gives it. Null when the record names no fill, or one the layer cannot
// hold (a pattern).
Layer::ptr_t MakePsdShapesLayer(const PsdShapeContext& ctx, PsdShapeFidelity& fidelity);

// The fill and stroke descriptors of shapes and fill layers:
// the colour of a "SoCo" tree ("null/Clr ") as a solid fill, when present;
void LoadPsdSolidFill(ShapeFill& fill, const ContainerNode::ptr_t& tree);
// a "GdFl" tree ("null": alignment, dither, reverse, angle, type, scale,
// offset and the "Grad" stops) as a gradient fill; nothing without "null";
void ReadGradientFillDescriptor(ShapeFill& fill, const ContainerNode::ptr_t& tree);
// a "vstk" tree ("strokeStyle") into the stroke; the switches are set when
// the tree names them. False when the tree holds no stroke style. exact is
// cleared for a stroke the layer cannot draw as the file does.
bool ReadStrokeStyle(ShapeStroke& stroke, const ContainerNode::ptr_t& tree, bool& strokeEnabled, bool& fillEnabled,
                     bool& exact);

} // namespace Zorpa::Document::FileFormat
