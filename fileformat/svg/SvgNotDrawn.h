// What of an SVG file the reader leaves undrawn: clip paths, masks,
// filters, pattern paints, markers, dash patterns, the focal point of a
// radial gradient and the spread method of a gradient. A pass of its own
// over the file's XML finds them (in elements' presentation attributes,
// their "style" attributes and the file's style sheets), so that an open can
// say what the picture lacks against other programs' drawing.
#pragma once

#include "document/MetaData.h"

#include <QStringList>

class QIODevice;

namespace Zorpa::Document::FileFormat {

// A key of the load hints ("/TMP/FileHints"): the kinds of parts of an SVG
// file that its picture and layers lack because the reader does not draw
// them (a string list of the names below), set by the SVG format's loads;
// the window names them when the file opens.
constexpr char kSvgNotDrawnKey[] = "SvgNotDrawn";

// The kinds, as the load hint lists them.
constexpr char kSvgClipPaths[] = "clip-path";
constexpr char kSvgMasks[] = "mask";
constexpr char kSvgFilters[] = "filter";
constexpr char kSvgPatterns[] = "pattern";
constexpr char kSvgMarkers[] = "marker";
constexpr char kSvgDashArrays[] = "stroke-dasharray";
constexpr char kSvgFocalPoints[] = "focal-point";
constexpr char kSvgSpreadMethods[] = "spreadMethod";

// Kinds the reader draws otherwise than the file says, found while it
// builds the layers (SvgFileStruct::drawnOtherwise), since the document's
// layers hold them that way: a radial gradient the element's box or its
// transform stretches into an ellipse (drawn as a circle), a gradient
// stroke (drawn in its first stop's colour), a gradient's focal radius
// "fr" as large as its radius (taken as 0; a smaller one is drawn), a
// "mix-blend-mode"
// (drawn normal), text flowed into a shape by "shape-inside" (drawn on one
// line from its position), the
// gradient fill of a text block (drawn in its first stop's colour) and a
// stroke width that is no whole number of pixels (shapes hold whole widths:
// drawn rounded).
constexpr char kSvgEllipticGradients[] = "elliptic-gradient";
constexpr char kSvgGradientStrokes[] = "gradient-stroke";
constexpr char kSvgFocalRadii[] = "fr";
constexpr char kSvgBlendModes[] = "mix-blend-mode";
constexpr char kSvgFlowedText[] = "shape-inside";
constexpr char kSvgGradientText[] = "gradient-text";
constexpr char kSvgStrokeWidths[] = "stroke-width";

// A key of the load hints: the kinds of parts of an SVG file that its
// layers hold as the file says and that only an SVG save keeps (a string
// list of the names below), set by the SVG format's layered loads; the
// warning before a save into another format names them. The outline
// (stroke) of a text block: other formats keep a text layer's fill alone.
constexpr char kSvgSvgOnlyKey[] = "SvgSvgOnly";
constexpr char kSvgTextOutlines[] = "text-outline";

// A key of the load hints: the links of the SVG's "image" elements that
// were not read (an absolute path, a file outside the SVG's folder, a
// network address, a pipe or device, a file that is missing or no PNG or
// JPEG picture), as a string list: each link once in the file's order, the
// first 20 of them, then "\u2026" when there are more.
constexpr char kSvgSkippedPicturesKey[] = "SvgSkippedPictures";

// The sentence that starts the reader's refusal of a valid file larger
// than its limits (too many layers or elements, too much memory for its
// trees): the rest of the refusal names the limit. The window says such a
// file is not damaged.
QString SvgBeyondLimitsText();

// The kinds of both lists, each once, in the order of the constants above.
QStringList MergeSvgNotDrawn(const QStringList& a, const QStringList& b);

// The name of a kind of the kinds drawn otherwise as a user reads it (translated;
// a kind it does not know as it stands).
QString SvgDrawnOtherwiseName(const QString& kind);

// The line of a save's warning for a document read from an SVG file whose
// load hints (meta) name kinds the reader draws otherwise: the layers the
// save writes hold them as drawn. A save into another format than SVG
// (format "svg", a format's short name) names the kinds of kSvgSvgOnlyKey
// too, which it loses. Empty when there are none.
QString SvgDrawnOtherwiseSaveText(const MetaData::ptr_t& meta, const QString& format);

// The kinds the SVG file of device holds, each once, in the order of the
// constants above; empty when it holds none. A file whose bytes name none
// of them is passed over at once; any other is read through the format's
// own XML reader from its start (the device's position is left where the
// reader left it), and a file the reader refuses gives an empty list (the
// load that follows says why).
QStringList SvgNotDrawnParts(QIODevice* device);

} // namespace Zorpa::Document::FileFormat
