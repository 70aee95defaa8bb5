// One SVG element after references and styles are resolved, and the layer
// record that elements become on reading and that layers become on writing.
//
// A node keeps four maps: its own plain attributes (geometry, links), the
// style declarations of names that are no properties (which outrank the
// attributes of the same name), its presentation attributes, and the style
// declarations of properties. Property questions go through Property(): a
// style declaration on the node or any ancestor first, then the nearest
// presentation attribute, then the table's default (SvgProperties.h).
#pragma once

#include "core/ProjectiveMatrix.h"
#include "datastorage/PixelPlane.h"
#include "document/textshapes/ShapesLayer.h"
#include "document/textshapes/TextLayer.h"
#include "document/textshapes/TextOnPathLayer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace Zorpa::Document::FileFormat {

class SvgNodeData;
using SvgNodePtr = std::shared_ptr<SvgNodeData>;

class SvgNodeData
{
public:
    explicit SvgNodeData(const QByteArray& elementName = QByteArray()) : name(elementName) {}
    // The copy of a definition: name, id, bounds, matrix, value, attributes,
    // presentation and style properties, children copied in turn; no
    // parent, no style attributes, no classes.
    SvgNodePtr DeepCopy() const;

    void AddChild(const SvgNodePtr& child);

    // styleAttributes[name] when valid, else attributes[name].
    QVariant Attribute(const QByteArray& attribute) const;
    // The cascade: style declarations up the ancestors, then presentation
    // attributes up the ancestors, then the default. Properties that SVG
    // does not inherit (opacity, stop-color, stop-opacity) are looked up on
    // the node alone.
    QVariant Property(const QByteArray& property) const;
    QVariant StyleProperty(const QByteArray& property) const;
    QVariant StyleAttribute(const QByteArray& attribute) const { return styleAttributes.value(attribute); }
    // The first child with the id, then the parent's children, and so on up.
    SvgNodePtr FindNearById(const QByteArray& wanted) const;
    // The node's own matrix followed by its ancestors' (the root's carries
    // the document's offset and scale).
    ProjectiveMatrix AccumulatedTransform() const;

    // Computed font values (the relative keywords applied to the parent's).
    QVariant FontSize() const;
    int FontWeight() const;
    int FontStyle() const;
    int FontStretch() const;

    void SetId(const QByteArray& value) { id = value; }
    void SetClasses(const QByteArray& text);
    void SetPresentationAttribute(const QByteArray& n, const QVariant& v) { presentation.insert(n, v); }
    void SetText(const QVariant& v) { value = v; }

    SvgNodeData* parent = nullptr;
    QByteArray name; // empty for a text-content node
    QByteArray id;
    double bounds[4] = {0, 0, 0, 0};
    ProjectiveMatrix matrix;
    QVariant value;
    std::vector<SvgNodePtr> children;
    QMap<QByteArray, QVariant> attributes;
    QMap<QByteArray, QVariant> styleAttributes;
    QMap<QByteArray, QVariant> presentation;
    QMap<QByteArray, QVariant> styleProperties;
    QList<QByteArray> classes;
    // Declarations marked important: they outrank every other declaration.
    QList<QByteArray> importantProperties;
    // Where the element starts in the file, for the place of an error.
    int64_t sourceOffset = -1;
};

// Property of a possibly null node (the default for null).
QVariant SvgNodeProperty(const SvgNodeData* node, const QByteArray& property);
QVariant SvgNodeFontSize(const SvgNodeData* node);

enum SvgLayerKind : int32_t {
    kSvgGroup = 0,
    kSvgDefinitions = 1,
    kSvgShapes = 2,
    kSvgRaster = 3,
    kSvgText = 4,
    kSvgTextOnPath = 5,
};

struct SVGLayerStruct;
using SvgLayerPtr = std::shared_ptr<SVGLayerStruct>;

struct SVGLayerStruct
{
    uint32_t id = 0;
    int32_t kind = kSvgGroup;
    QString name;
    int32_t position[2] = {0, 0};
    int32_t maskOffset[2] = {0, 0};
    int32_t bounds[4] = {0, 0, 0, 0};
    double opacity = 1.0;
    // The group's blend mode (LayerCombiner ids, 2 normal) from its
    // "mix-blend-mode"; other records blend normally.
    int32_t blendMode = 2;
    bool visible = true; // the layer is shown
    ProjectiveMatrix matrix;
    double pathLength = 0;
    ShapesLayer::DataPtr shapeData;
    TextLayer::DataPtr textData;
    TextOnPathLayer::DataPtr textOnPathData;
    SharedPtr<DataStorage::PixelPlane> plane;
    std::vector<SvgLayerPtr> children;

    // The layer placement of a text record from its element's transform:
    // the position of the anchored text box's corner and the rotation,
    // scales and shear of the matrix (alignment 1 left, 2 right, 4 centre).
    void PlaceText(const ProjectiveMatrix& m, int alignment);
    // The same for a text-on-path record: the resolution follows the
    // matrix's scales (the guide path is already in document pixels).
    void PlaceTextOnPath(const ProjectiveMatrix& m);
};

} // namespace Zorpa::Document::FileFormat
