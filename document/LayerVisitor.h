// Double dispatch over a document's layer tree. A visitor is handed to a
// layer's Accept(); each layer calls the visit operation of its own kind and
// a group walks its children between EnterGroup and LeaveGroup. Three flags
// choose the walk: groups visited on entry (before their children) or on
// leave (after), children in list order or backwards, and a stop flag that
// ends the walk. Overriding VisitLayer alone sees every layer of every kind,
// groups included, exactly once.
//
// Trap: with groups visited on leave, a stop raised inside a group still
// lets every enclosing group receive LeaveGroup, innermost first. The parent
// and lock finders below rely on that to collect the chain of enclosing
// groups after they found their target.
#pragma once

#include <cstdint>
#include <vector>

namespace Zorpa::Document {

class Layer;
class LayerGroup;
class AdjustLayer;
class RasterLayer;
class ShapesLayer;
class TextLayer;
class TextOnPathLayer;
class SmartObjectLayer;
struct ActiveLayers;

class LayerVisitor
{
public:
    LayerVisitor(bool groupsOnEntry, bool forward) : groupsOnEntry(groupsOnEntry), forward(forward) {}
    virtual ~LayerVisitor() = default;

    virtual void EnterGroup(LayerGroup* group);
    virtual void LeaveGroup(LayerGroup* group);
    virtual void VisitGroup(LayerGroup* group);
    virtual void VisitAdjustLayer(AdjustLayer* layer);
    virtual void VisitRasterLayer(RasterLayer* layer);
    virtual void VisitShapesLayer(ShapesLayer* layer);
    virtual void VisitTextLayer(TextLayer* layer);
    virtual void VisitTextOnPathLayer(TextOnPathLayer* layer);
    virtual void VisitSmartObjectLayer(SmartObjectLayer* layer);
    virtual void VisitLayer(Layer* layer);

    bool stop = false;
    bool groupsOnEntry;
    bool forward;

    // The layer whose Accept is running, as a Layer. Kinds declared outside
    // this folder dispatch through Layer::AcceptAs, which sets it, so the
    // default per-kind visits can forward to VisitLayer without knowing the
    // kind's class.
    Layer* current = nullptr;
};

// Ids of every layer and group except the root (id 0), in tree order.
class FnMakeLayerId : public LayerVisitor
{
public:
    FnMakeLayerId() : LayerVisitor(true, true) {}
    void VisitLayer(Layer* layer) override;

    std::vector<uint32_t> ids;
};

// Normalisation of an active record: keeps those of its ids that name a
// layer, in tree order.
class LayersCountVisitor : public LayerVisitor
{
public:
    explicit LayersCountVisitor(const ActiveLayers& record) : LayerVisitor(true, true), record(record) {}
    void VisitLayer(Layer* layer) override;

    const ActiveLayers& record;
    std::vector<uint32_t> ids;
};

namespace Helpers {

// After the walk: stop tells whether the target was found; parentId is the
// id of the innermost enclosing group (0 for the root).
class FindParentVisitor : public LayerVisitor
{
public:
    explicit FindParentVisitor(uint32_t target) : LayerVisitor(false, true), targetId(target) {}
    void VisitLayer(Layer* layer) override;
    void VisitGroup(LayerGroup* group) override;

    uint32_t targetId;
    uint32_t parentId = 0;
};

// After the walk: every enclosing group, innermost first, root last.
class GetParentsToLayerVisitor : public LayerVisitor
{
public:
    explicit GetParentsToLayerVisitor(uint32_t target) : LayerVisitor(false, true), targetId(target) {}
    void VisitLayer(Layer* layer) override;
    void VisitGroup(LayerGroup* group) override;

    uint32_t targetId;
    std::vector<LayerGroup*> groups;
};

// Lock bits of the target (own) and of its enclosing groups except the root
// (inherited). A group target contributes its own bits, not its children's.
class CalcTotalLocks : public LayerVisitor
{
public:
    explicit CalcTotalLocks(uint32_t target) : LayerVisitor(false, true), targetId(target) {}
    void VisitLayer(Layer* layer) override;
    void VisitGroup(LayerGroup* group) override;

    uint32_t targetId;
    int32_t inheritedLocks = 0;
    int32_t ownLocks = 0;
};

} // namespace Helpers

} // namespace Zorpa::Document
