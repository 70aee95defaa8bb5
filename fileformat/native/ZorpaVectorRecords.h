// The records of the vector layer kinds of the native document: shapes,
// text and text on a path (their kind headers and sub-blocks), with the
// value records only they use (gradient, gradient placement, font, fill,
// stroke, warp). The classes they store live in the painting library, so
// the layer tree reaches these functions through NativeLayerKinds.h; the
// records themselves are plain functions, testable on their own.
#pragma once

#include "document/Layer.h"
#include "document/analysis/GradientData.h"
#include "document/textshapes/ShapeRecords.h"
#include "document/textshapes/TextWarp.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include <QFont>

namespace Zorpa::Document {
class ShapesLayer;
class TextLayer;
class TextOnPathLayer;
} // namespace Zorpa::Document

namespace Zorpa::Document::FileFormat {

struct ZorpaLayerStruct;
struct ZorpaLoadContext;
struct NativeExtras;

// --- value records --------------------------------------------------------------------

// u32 smoothness, u32 count, count stops (f32 position, bool colour
// enabled, bool opacity enabled, u32 opacity, colour record). No stop or a
// single stop keeps the default black-to-white points; a single stop's
// colour and opacity then go to both ends (a one-colour gradient).
GradientData ReadGradientRecord(BlockFileStruct& in);
int64_t WriteGradientRecord(ZorpaFileStruct& out, const GradientData& gradient);

// 43 bytes: u32 opacity, u32 placement word (2), reverse, dither, kind,
// f64 x, y, angle, scale. A kind above 4 reads as linear.
void ReadGradientPlacement(BlockFileStruct& in, GradientParams& params);
int64_t WriteGradientPlacement(ZorpaFileStruct& out, const GradientParams& params);

// Family, f32 point size, u32 weight, capitalization byte, flag byte (bit 0
// italic, 1 underline, 2 strike-out, 3 antialiasing). The point size is
// kept with its fraction. A family the font system resolves to nothing
// gives the application's default font.
QFont ReadFontRecord(BlockFileStruct& in);
int64_t WriteFontRecord(ZorpaFileStruct& out, const QFont& font, bool antialias);

// Fill: mode, colour (alpha = opacity for modes 0 and 1), align-with-layer.
void ReadFillRecord(BlockFileStruct& in, ShapeFill& fill);
int64_t WriteFillRecord(ZorpaFileStruct& out, const ShapeFill& fill);
// Stroke: mode, cap, join, u32 width, colour, u32 opacity, dash style (6:
// u32 count and that many f32 values).
void ReadStrokeRecord(BlockFileStruct& in, ShapeStroke& stroke);
int64_t WriteStrokeRecord(ZorpaFileStruct& out, const ShapeStroke& stroke);
// A solid fill colour's own alpha (its record's alpha carries the opacity)
// goes to the layer's extras.
void CollectFillExtras(const ShapeFill& fill, NativeExtras& extras);
void ApplyFillExtras(ShapeFill& fill, const NativeExtras& extras);
// A gradient fill's sub-blocks, its gradient and its placement; nothing
// for another fill.
void AddGradientFillEntries(ZorpaFileStruct& out, const ShapeFill& fill, DirList& entries);
// The gradient and placement sub-blocks of a layer's block (at base), when
// it has them, into its fill.
void ReadGradientFillEntries(BlockFileStruct& block, int64_t base, const BlockDirectory& dir, ShapeFill& fill);

// 14 bytes: u32 bend, horizontal, vertical distortion, style byte (above 15
// reads as 0), vertical bool.
void ReadWarpRecord(BlockFileStruct& in, TextWarp& warp);
int64_t WriteWarpRecord(ZorpaFileStruct& out, const TextWarp& warp);

// --- the layer kinds (NativeLayerKinds::Services) ---------------------------------------

// Each kind's header after the common record, its sub-blocks, and the
// reader of its block (masks and effects read, laid out and rendered; the
// layer is not yet added to the document). record receives the common
// record.
int64_t WriteShapesHeader(ZorpaFileStruct& out, const ShapesLayer& layer, NativeExtras& extras);
void WriteShapesSubBlocks(ZorpaFileStruct& out, const ShapesLayer& layer, DirList& entries);
Layer::ptr_t ReadShapesLayer(BlockFileStruct& block, ZorpaLoadContext& context, ZorpaLayerStruct& record);
int64_t WriteTextHeader(ZorpaFileStruct& out, const TextLayer& layer, NativeExtras& extras);
void WriteTextSubBlocks(ZorpaFileStruct& out, const TextLayer& layer, DirList& entries);
Layer::ptr_t ReadTextLayer(BlockFileStruct& block, uint32_t blockId, ZorpaLoadContext& context,
                           ZorpaLayerStruct& record);
int64_t WriteTextOnPathHeader(ZorpaFileStruct& out, const TextOnPathLayer& layer, NativeExtras& extras);
void WriteTextOnPathSubBlocks(ZorpaFileStruct& out, const TextOnPathLayer& layer, DirList& entries);
Layer::ptr_t ReadTextOnPathLayer(BlockFileStruct& block, uint32_t blockId, ZorpaLoadContext& context,
                                 ZorpaLayerStruct& record);

// The kinds by block id, for the services table.

int64_t WriteVectorHeader(ZorpaFileStruct& out, const ZorpaLayerStruct& record, NativeExtras& extras);
int64_t WriteVectorSubBlocks(ZorpaFileStruct& out, const ZorpaLayerStruct& record, DirList& entries);
Layer::ptr_t ReadVectorLayer(BlockFileStruct& block, uint32_t blockId, ZorpaLoadContext& context,
                             ZorpaLayerStruct& record);
bool LinkTextOnPath(DocumentData& doc, Layer& textOnPath, Layer& shapes);

} // namespace Zorpa::Document::FileFormat
