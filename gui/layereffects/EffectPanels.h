// The property panels of seven layer effects: drop shadow, inner shadow,
// satin, outer glow, inner glow, colour overlay and colour stroke. A panel
// edits one effect of one layer: `start` opens the workspace step "Layer
// Effect Options", each change of a control is written at once into a copy
// of the layer and its effect taken for write and shown in the view, the
// "Default" button puts the class's default record back, and `accept` keeps
// a real change as one undo step (sending "SetLayerEffectParams" with the
// effect's settings group) or reverts. Controls that report the value the
// effect already has change nothing; refreshing the controls writes nothing
// back, so values outside a control's range stay until it is moved.
//
// The controls carry the object names of their form ("cbBlendMode",
// "slOpacity", "slDistance", ...): tests and the styles find them by name.
#pragma once

#include "document/PropertyPanel.h"
#include "gui/layereffects/EffectPanelCommon.h"

namespace Zorpa::Document {

// Makes the effects' CreateUI build these panels and the relief panel.
void InstallEffectPanelFactory();

// What the seven panels share; each kind's panel is a ColourEffectPanel
// built from the kind's row list (EffectPanels.cpp), the rows' ranges and
// units coming from the effect class's fields (EffectRecords.h).
class ColourEffectPanel : public BaseAutomationUI
{
    Q_OBJECT
public:
    ~ColourEffectPanel() override;

public slots:
    void start(Zorpa::Document::WorkSpace* ws);
    void accept(bool apply);

protected:
    explicit ColourEffectPanel(const UIContext& place);
    // Every control from the record of the effect edited, when there is one.
    virtual void ShowCurrent() = 0;

    EffectEditSession m_session;
    EffectPanelForm m_form;
    GUI::Param* m_opacity = nullptr;
};

} // namespace Zorpa::Document
