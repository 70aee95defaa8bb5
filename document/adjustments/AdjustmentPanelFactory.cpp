#include "document/adjustments/AdjustmentPanelFactory.h"

#include "document/Adjustment.h"
#include "document/adjustments/AdjustmentKinds.h"

#include <atomic>

namespace Zorpa::Document {

namespace {

std::atomic<AdjustmentPanelFactory> g_factories[kAdjustmentKindCount];

} // namespace

void SetAdjustmentPanelFactory(AdjustmentKind adjustmentType, AdjustmentPanelFactory factory)
{
    if (IsAdjustmentKind(adjustmentType))
        g_factories[int(adjustmentType)].store(factory);
}

BaseAutomationUI* MakeAdjustmentPanel(AdjustLayer* owner)
{
    if (!owner || !owner->GetAdjustment())
        return nullptr;
    const AdjustmentKind type = owner->GetAdjustment()->AdjustmentType();
    if (!IsAdjustmentKind(type))
        return nullptr;
    const AdjustmentPanelFactory f = g_factories[int(type)].load();
    return f ? f(owner) : nullptr;
}

BaseAutomationUI* Adjustment::CreateUI(const UIContext& context) const
{
    // The panel edits the adjustment through its layer: without one there is
    // nothing to open it on.
    auto* owner = qobject_cast<AdjustLayer*>(context.layer);
    if (!owner || owner->GetAdjustment().get() != this)
        return nullptr;
    return MakeAdjustmentPanel(owner);
}

BaseAutomationUI* AdjustLayer::CreateUI(const UIContext&) const
{
    // The panel's owner is the layer as the document holds it; the panel
    // never writes to it (the live document works on private copies).
    return MakeAdjustmentPanel(const_cast<AdjustLayer*>(this));
}

} // namespace Zorpa::Document
