// Walks of the workspace over its document's layer tree: the largest number
// used in default layer or group names, preparing a freshly loaded document,
// the rectangles of the layers to snap to, and whether a linked smart object
// is present.
#pragma once

#include "document/DocumentData.h"
#include "document/LayerVisitor.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace Zorpa::Document {

namespace Detail {
class cSceneGraph;
}

// Largest N of names ending in " N" (a trailing " copy..." suffix cut off
// first), over layers or over groups.
class FindMaxLayerNameId : public LayerVisitor
{
public:
    explicit FindMaxLayerNameId(bool countLayers);
    void VisitGroup(LayerGroup* group) override;
    void VisitLayer(Layer* layer) override;

    int largest = 0;
    QString copySuffix;
    int suffixLength = 0;
    bool countLayers = true;

private:
    void Count(const QString& name);
};

// Prepares a loaded document: validates every selection and path (layers
// arrive validated by whoever built them), collects the unnamed layers,
// notes a linked smart object and queues the missing thumbnails in the
// scene graph (when one is given).
class InitValidations : public LayerVisitor
{
public:
    InitValidations(DocumentData* doc, Detail::cSceneGraph* sceneGraph);
    void VisitSmartObjectLayer(SmartObjectLayer* layer) override;
    void VisitLayer(Layer* layer) override;

    std::vector<Layer*> unnamed;
    bool linkedFound = false;
    DocumentData* document;
    Detail::cSceneGraph* sceneGraph;
};

// Rectangles of the visible layers (document coordinates) outside an
// excluded selection; a hidden or excluded group hides its children too.
class LayersBounds : public LayerVisitor
{
public:
    LayersBounds(bool exactPixels, bool limitToMasks, const ActiveLayers& exclude);
    void LeaveGroup(LayerGroup* group) override;
    void VisitGroup(LayerGroup* group) override;
    void VisitLayer(Layer* layer) override;

    std::vector<QRectF> rects;
    bool exactPixels;
    bool limitToMasks;
    ActiveLayers excluded;

private:
    bool Excluded(uint32_t id) const;
    void Measure(Layer* layer);
};

// Finds the first linked smart object and stops there.
class HasLinkedSO : public LayerVisitor
{
public:
    HasLinkedSO() : LayerVisitor(true, true) {}
    void VisitSmartObjectLayer(SmartObjectLayer* layer) override;

    bool found = false;
    int visited = 0;
};

} // namespace Zorpa::Document
