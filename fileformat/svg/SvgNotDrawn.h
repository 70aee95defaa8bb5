// What of an SVG file the reader leaves undrawn: clip paths, masks,
// filters, pattern paints, markers, dash patterns, the focal point of a
// radial gradient and the spread method of a gradient. A pass of its own
// over the file's XML finds them (in elements' presentation attributes,
// their "style" attributes and the file's style sheets), so that an open can
// say what the picture lacks against other programs' drawing.
#pragma once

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

// The kinds the SVG file of device holds, each once, in the order of the
// constants above; empty when it holds none. A file whose bytes name none
// of them is passed over at once; any other is read through the format's
// own XML reader from its start (the device's position is left where the
// reader left it), and a file the reader refuses gives an empty list (the
// load that follows says why).
QStringList SvgNotDrawnParts(QIODevice* device);

} // namespace Zorpa::Document::FileFormat
