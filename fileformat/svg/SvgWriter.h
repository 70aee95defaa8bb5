// The SVG writer's element builders: the layer records of a document
// (FileFormatSVG::AttachLayers) become elements of the output tree: groups
// as "g", shapes layers as the simplest element that draws their outline
// (rect, circle, ellipse, line, polyline, polygon, else path), raster
// layers as "image" with embedded PNG data, text layers as "text" with a
// "tspan" per run, text on a path as "text" holding a "textPath" to a path
// written in "defs".
#pragma once

#include "fileformat/svg/FileFormatSVG.h"
#include "fileformat/svg/SvgOutput.h"

#include <QPointF>
#include <QSet>

#include <initializer_list>
#include <utility>
#include <vector>

namespace Zorpa::Document::FileFormat {

// A valid XML id made from a layer's name: a letter or "_" first, then
// letters, digits, marks, "-", "." and "_", everything else as "_" (so it
// never holds the colons of the ids the writer makes itself).
QByteArray SvgElementId(const QString& name);

struct SvgPathElement
{
    double x = 0, y = 0;
    int32_t type = 0; // 0 move, 1 line, 2 first control, 3 second control or end
};

class SvgWriter
{
public:
    explicit SvgWriter(SvgTreeBuilder& builder) : m_builder(builder) {}

    void WriteDocument(const SvgWriteDocument& document);
    void WriteDocumentPaths(const SvgWriteDocument& document);
    void WriteLayer(const SVGLayerStruct& record, const SvgWriteDocument& document);
    void WriteGroupLayer(const SVGLayerStruct& record, const SvgWriteDocument& document);
    void WriteRasterLayer(const SVGLayerStruct& record);
    void WriteShapesLayer(const SVGLayerStruct& record);
    void WriteTextLayer(const SVGLayerStruct& record);
    void WriteTextOnPathLayer(const SVGLayerStruct& record, const SvgWriteDocument& document);

    // One element for a path set (paths already in document pixels), every
    // point moved by the offset; null for an empty set or a first point
    // that is no move.
    SVG::Node* AddShape(const DataStorage::VPaths& paths, QPointF offset);
    static bool CollectPathElements(const DataStorage::VPaths& paths, std::vector<SvgPathElement>& out);
    SVG::Node* TryRect(const std::vector<SvgPathElement>& e, QPointF offset);
    SVG::Node* TryCircleOrEllipse(const std::vector<SvgPathElement>& e, QPointF offset);
    SVG::Node* TryRoundedRect(const std::vector<SvgPathElement>& e, QPointF offset);
    SVG::Node* TryPolygon(const std::vector<SvgPathElement>& e, QPointF offset);
    SVG::Node* TryLineOrPolyline(const std::vector<SvgPathElement>& e, QPointF offset);

    SVG::Node* AddCircle(double cx, double cy, double r);
    SVG::Node* AddEllipse(double cx, double cy, double rx, double ry);
    SVG::Node* AddLine(double x1, double y1, double x2, double y2);
    SVG::Node* AddRect(double x, double y, double w, double h);
    SVG::Node* AddRoundedRect(double x, double y, double w, double h, double rx, double ry);
    SVG::Node* AddPolygon(const std::vector<QPointF>& points);
    SVG::Node* AddPolyline(const std::vector<QPointF>& points);
    SVG::Node* AddImage(const DataStorage::PixelPlane& plane);

private:
    // An element called name with its geometry attributes, in order.
    SVG::Node* AddGeometry(const char* name, std::initializer_list<std::pair<const char*, double>> attributes);
    // A hidden layer's element is hidden.
    static void MarkHidden(const SVGLayerStruct& record, SVG::Node* element);
    // The layer's element gets an id made from its name (SvgElementId), one
    // of its own in the file, and with label the name itself in
    // "aria-label" when the id differs from it.
    void NameElement(const SVGLayerStruct& record, SVG::Node* element, bool label = true);

    SvgTreeBuilder& m_builder;
    QSet<QByteArray> m_ids;
    BlendPool m_pool;
    QSize m_documentSize;
};

} // namespace Zorpa::Document::FileFormat
