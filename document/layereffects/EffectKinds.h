// The table of the ten layer-effect kinds: kind id, class and settings-group
// name, and the maker of a new effect with its class's defaults. Readers of
// documents create effects through it; the panels of the widget library
// register their maker here (document does not depend on the widgets).
#pragma once

#include "document/LayerEffects.h"

#include <QString>

namespace Zorpa::Document {

// One row per kind that has a class.
struct LayerEffectKindInfo
{
    int kind;
    const char* name; // class name without namespace, and settings group
    LayerEffect* (*make)();
};

// The rows in kind order (kinds 0 to 9).
const LayerEffectKindInfo* LayerEffectKinds();
constexpr int kLayerEffectKindCount = 10;

// The row of a kind, or null (also for the reserved kinds 10 and 11).
const LayerEffectKindInfo* FindLayerEffectKind(int kind);
// The kind whose name equals text exactly, or -1.
int LayerEffectKindFromName(const QString& text);
// A new effect of the kind with its class's defaults; null for a kind
// without a class.
LayerEffect::ptr_t CreateLayerEffect(int kind);

// The maker of the effects' property panels (installed by the widget
// library); without one CreateUI gives no panel.
using EffectPanelFactory = BaseAutomationUI* (*)(const LayerEffect& effect, const UIContext& context);
void SetEffectPanelFactory(EffectPanelFactory factory);
EffectPanelFactory GetEffectPanelFactory();
// The installed maker's panel for effect, or null.
BaseAutomationUI* MakeEffectPanel(const LayerEffect& effect, const UIContext& context);

} // namespace Zorpa::Document
