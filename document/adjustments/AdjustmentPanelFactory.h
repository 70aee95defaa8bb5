// Makers of the adjustments' property panels. The panels are widgets of a
// library above this one, so that library installs one maker per adjustment
// type at start-up and an adjustment's CreateUI asks for it; without a maker
// (or for Invert, which has no panel) an adjustment has none.
#pragma once

namespace Zorpa::Document {

class AdjustLayer;
class BaseAutomationUI;
enum class AdjustmentKind : int;

// Makes the panel of the adjustment held by owner; the panel has no parent.
using AdjustmentPanelFactory = BaseAutomationUI* (*)(AdjustLayer* owner);

// Installs (null removes) the maker of an adjustment type's panel.
void SetAdjustmentPanelFactory(AdjustmentKind adjustmentType, AdjustmentPanelFactory factory);
// The panel of owner's adjustment made by its type's maker; null for a layer
// without an adjustment or a type without a maker.
BaseAutomationUI* MakeAdjustmentPanel(AdjustLayer* owner);

} // namespace Zorpa::Document
