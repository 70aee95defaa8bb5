// Default dispatch of LayerVisitor and the tree-query visitors.
#include "document/LayerVisitor.h"

#include "document/DocumentData.h"
#include "document/LayerGroup.h"

#include <algorithm>

namespace Zorpa::Document {

// Passes each kind-specific visit on to VisitLayer unless a visitor overrides it, and implements
// the visitors that gather ids, parents and locks. groupsOnEntry decides whether EnterGroup or
// LeaveGroup hands a group on, so VisitGroup runs once for a group that is both entered and left.
// The id collectors take groups on entry. The finders take them on leave, so once the target has
// raised stop, later VisitGroup calls report its enclosing groups.
void LayerVisitor::EnterGroup(LayerGroup* group)
{
    if (groupsOnEntry)
        VisitGroup(group);
}

void LayerVisitor::LeaveGroup(LayerGroup* group)
{
    if (!groupsOnEntry)
        VisitGroup(group);
}

void LayerVisitor::VisitGroup(LayerGroup* group) { VisitLayer(group); }

// Kinds whose classes live elsewhere reach these through Layer::AcceptAs,
// which has set current to the same object.
void LayerVisitor::VisitAdjustLayer(AdjustLayer*) { VisitLayer(current); }

void LayerVisitor::VisitShapesLayer(ShapesLayer*) { VisitLayer(current); }

void LayerVisitor::VisitTextLayer(TextLayer*) { VisitLayer(current); }

void LayerVisitor::VisitTextOnPathLayer(TextOnPathLayer*) { VisitLayer(current); }

void LayerVisitor::VisitRasterLayer(RasterLayer* layer) { VisitLayer(layer); }

void LayerVisitor::VisitSmartObjectLayer(SmartObjectLayer*) { VisitLayer(current); }

void LayerVisitor::VisitLayer(Layer*) {}

void FnMakeLayerId::VisitLayer(Layer* layer)
{
    if (layer && layer->Id() != 0)
        ids.push_back(layer->Id());
}

void LayersCountVisitor::VisitLayer(Layer* layer)
{
    if (!layer || layer->Id() == 0)
        return;
    // Walking the tree rather than the record gives tree order and drops ids that name no layer or
    // are repeated: a record of 9, 4, 9, 77 over layers 4 and 9 yields 4, 9.
    if (std::find(record.ids.begin(), record.ids.end(), layer->Id()) != record.ids.end())
        ids.push_back(layer->Id());
}

namespace Helpers {

void FindParentVisitor::VisitLayer(Layer* layer)
{
    if (layer && layer->Id() == targetId)
        stop = true;
}

void FindParentVisitor::VisitGroup(LayerGroup* group)
{
    if (stop) {
        // Groups arrive innermost first, so the first nonzero id must stay: for a target in group
        // 7 inside group 5, leaving 7 stores 7 and leaving 5 changes nothing.
        if (parentId == 0)
            parentId = group->Id();
    } else if (group->Id() == targetId) {
        stop = true;
    }
}

void GetParentsToLayerVisitor::VisitLayer(Layer* layer)
{
    if (layer && layer->Id() == targetId)
        stop = true;
}

void GetParentsToLayerVisitor::VisitGroup(LayerGroup* group)
{
    // A target group raises stop in the other branch and is not added itself, so it never counts
    // as its own parent.
    if (stop)
        groups.push_back(group);
    else if (group->Id() == targetId)
        stop = true;
}

void CalcTotalLocks::VisitLayer(Layer* layer)
{
    if (layer && layer->Id() == targetId) {
        ownLocks |= int32_t(layer->Locks());
        stop = true;
    }
}

void CalcTotalLocks::VisitGroup(LayerGroup* group)
{
    if (stop) {
        if (group->Id() != 0)
            inheritedLocks |= int32_t(group->Locks());
    } else if (group->Id() == targetId) {
        ownLocks |= int32_t(group->Locks());
        stop = true;
    }
}

} // namespace Helpers

} // namespace Zorpa::Document
