// Makers of the property panels of layer kinds whose panels are widgets
// (shapes, text-on-path and smart-object layers). The document cannot
// depend on the widget library, so the widget library installs one maker per
// layer type at start-up and a layer's CreateUI asks for it; without a maker
// a layer has no panel.
#pragma once

namespace Zorpa::Document {

class BaseAutomationUI;
class Layer;

using LayerPanelFactory = BaseAutomationUI* (*)(const Layer& layer);

// Installs (null removes) the maker of a layer type's panel.
void SetLayerPanelFactory(int layerType, LayerPanelFactory factory);
// The panel of a layer made by its type's maker; null without one.
BaseAutomationUI* MakeLayerPanel(int layerType, const Layer& layer);

} // namespace Zorpa::Document
