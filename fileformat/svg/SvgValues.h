// Conversions of SVG attribute and style values: the property table with
// its defaults, the colour and length attribute names, lengths with units,
// stop offsets, transform lists, viewBox, colours, gradient vectors onto
// the document's gradient parameters, the path-data token reader and
// elliptical arcs as cubic curves; and on the writing side the number and
// colour text of values.
#pragma once

#include "core/ProjectiveMatrix.h"
#include "document/SvgPathData.h"
#include "fileformat/svg/SvgTypes.h"
#include "fileformat/svg/SvgXml.h"

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QPointF>
#include <QVariant>

#include <vector>

namespace Zorpa::Document::FileFormat {

class SvgNodeData;

// --- the property table -------------------------------------------------------

// The 40 names the reader treats as properties, with their defaults.
const QMap<QByteArray, QVariant>& SvgPropertyTable();
bool IsSvgProperty(const QByteArray& name);

// The layer blend mode (LayerCombiner ids) of a CSS "mix-blend-mode"
// keyword, 0 for a keyword without one; and the keyword of a blend mode,
// null for a mode CSS lacks (Normal is "normal").
int32_t SvgBlendModeOfKeyword(const QByteArray& keyword);
const char* SvgKeywordOfBlendMode(int32_t mode);
// The default of a property; invalid for other names.
QVariant SvgPropertyDefault(const QByteArray& name);
// "fill", "stroke", "stop-color", "flood-color", "lighting-color".
bool IsSvgColorAttribute(const QByteArray& name);
// The attributes read as lengths or lists of lengths.
bool IsSvgLengthAttribute(const QByteArray& name);

// --- lengths, offsets, transforms ----------------------------------------------

SVG::Length ParseSvgLength(const QByteArray& text, int defaultUnit);
// Invalid, one SVG::Length, or a QVariantList of them.
QVariant ParseSvgLengthList(const QByteArray& text);
// "50%" and "0.5" both give (percent, 50); (0, 0) for no number.
SVG::Length ParseStopOffset(const QByteArray& text);
// Applies the transforms of the text to matrix (the rightmost acts first
// on a point, before what the matrix held).
void ParseTransformList(ProjectiveMatrix& matrix, const QByteArray& text);
// x0, y0, x1, y1; false when four numbers are not there.
bool ParseViewBox(double rect[4], const QByteArray& text);

// --- colours -------------------------------------------------------------------

// The 147 colour keywords of SVG 1.1.
const QMap<QByteArray, QRgb>& SvgColorKeywords();
// A keyword, #rgb, #rrggbb or rgb(r, g, b) with integers or percentages;
// an invalid colour for anything else ("none" included).
QColor ParseSvgColor(const QByteArray& text);
// The writer's text of a colour: a keyword when one has its value, else
// #rgb or #rrggbb; "none" for an invalid colour.
QByteArray SvgColorText(const QColor& color);

// --- gradients -----------------------------------------------------------------

struct SvgGradientParams
{
    double scale = 1.0;
    double angle = 0;
    double centerX = 0, centerY = 0;
};
// The document's gradient parameters of an SVG gradient vector from p to q
// (linear: start and end; radial: centre and the point at the radius to its
// right) under the matrix, over the painted box (left, top, right, bottom).
// A degenerate vector, matrix or box gives finite neutral values.
void MapLinearGradient(SvgGradientParams& out, const ProjectiveMatrix& m, QPointF p, QPointF q, const int box[4]);
void MapRadialGradient(SvgGradientParams& out, const ProjectiveMatrix& m, QPointF p, QPointF q, const int box[4]);

// --- selectors ----------------------------------------------------------------------

bool SvgSelectorMatches(const SvgNodeData* node, const QByteArray& selector);
uint32_t SvgSelectorSpecificity(const QByteArray& selector);

// --- writing -----------------------------------------------------------------------

// %.6g with '.' whatever the locale.
QByteArray SvgNumberText(double value);
QByteArray CssFontWeightName(int weight);
// Rotation (degrees), scales and shear of a matrix; all finite (a collapsed
// x axis gives scale 0 and no rotation or shear).
void SvgDecomposeMatrix(const ProjectiveMatrix& m, double& rotation, double& scaleX, double& scaleY, double& shear,
                        double& fifth);

} // namespace Zorpa::Document::FileFormat
