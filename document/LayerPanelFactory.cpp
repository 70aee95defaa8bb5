/*
 * Keeps one panel maker per layer type in a fixed table of atomic slots; a type outside the table
 * is ignored when installing and gets no panel when asked.
 */
#include "document/LayerPanelFactory.h"

#include <atomic>

namespace Zorpa::Document {

namespace {

constexpr int kTypes = 16;
std::atomic<LayerPanelFactory> g_factories[kTypes];

} // namespace

void SetLayerPanelFactory(int layerType, LayerPanelFactory factory)
{
    if (layerType >= 0 && layerType < kTypes)
        g_factories[layerType].store(factory);
}

BaseAutomationUI* MakeLayerPanel(int layerType, const Layer& layer)
{
    if (layerType < 0 || layerType >= kTypes)
        return nullptr;
    // Loaded once, so the tested pointer is the one called.
    const LayerPanelFactory f = g_factories[layerType].load();
    return f ? f(layer) : nullptr;
}

} // namespace Zorpa::Document
