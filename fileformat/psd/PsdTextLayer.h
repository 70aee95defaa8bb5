// Text layers of a PSD reader: the type-tool block of a record into an
// editable text layer (PsdTextLayerQt.cpp, reached through PsdLayerKinds).
#pragma once

#include "document/Layer.h"
#include "document/textshapes/TextLayer.h"
#include "fileformat/metadata/ContainerNode.h"

#include <QSize>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <cstdint>
#include <vector>

class QTextDocument;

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

// Writing (PsdTextWriteQt.cpp). A font of the font set: its PostScript name
// (empty when the face has none) and the style drawing must add (1 italic,
// 2 bold).
struct PsdFontSetEntry
{
    int index = 0;
    QString name;
    int synthetic = 0;
};

// A text document as the file's text engine keeps it, lengths in UTF-16
// units: the text with line separators as U+0003 and paragraph separators
// as carriage returns; paragraph runs cut after each separator, each with
// the format of its block; style runs of equal character formats over the
// whole text (block separators included, the last block's implicit one
// too), each with its font's entry in the font set.
struct PsdTextRuns
{
    QString text;
    std::vector<int32_t> paragraphLengths;
    std::vector<QTextBlockFormat> paragraphFormats;
    std::vector<int32_t> styleLengths;
    std::vector<QTextCharFormat> styleFormats;
    std::vector<int32_t> styleFonts;
    std::vector<PsdFontSetEntry> fontSet;
};
PsdTextRuns CollectTextRuns(const QTextDocument& document);

// The "EngineData" tree of the runs (for the "tdta" item): the engine
// dictionary (anti-aliasing, text, paragraph and style runs, grid, shape
// of point or box text sized w x h) and the resource dictionary (sheets,
// line-breaking sets, fonts).
ContainerNode::ptr_t BuildEngineData(const PsdTextRuns& runs, const TextLayer::sDataHolder& data, double w, double h);

// The type-tool tree of a text layer at layer position (x, y) into
// typeTool: "Transform", "Rectangle", "TxLr", "warp". False, adding
// nothing, for a text without characters.
bool BuildTypeToolData(const ContainerNode::ptr_t& typeTool, const TextLayer::sDataHolder& data, double x, double y);
// The same for a document layer; false for a layer that is no text layer.
bool PsdTypeToolOfLayer(const Layer& layer, double x, double y, const ContainerNode::ptr_t& typeTool);

// The line-breaking character sets of the resource dictionary.
QString KinsokuHardNoStart();
QString KinsokuHardNoEnd();
QString KinsokuSoftNoStart();
QString KinsokuSoftNoEnd();
QString KinsokuKeep();
QString KinsokuHanging();

} // namespace Zorpa::Document::FileFormat
