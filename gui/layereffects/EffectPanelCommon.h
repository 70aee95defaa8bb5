// What the layer-effect panels share: the edit session (the workspace step
// "Layer Effect Options", the layer taken for write at the first change, the
// effect taken for write for each change, the live preview and the accept or
// revert at the end) and the builders of the common form (group box with the
// blend and colour rows, separator, "Default" button) and of its rows.
//
// A session reads the effect's present values from the current layer: the
// place's layer until the first change, then the copy taken for write. A
// change equal to the present value changes nothing (no copy, no redraw).
#pragma once

#include "document/LayerEffects.h"
#include "document/PropertyPanel.h"
#include "document/Scriptable.h"
#include "document/layereffects/EffectRecords.h"

#include <QPointer>
#include <QString>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace Zorpa::GUI {
class ColorWidget;
class Param;
class ZorpaAngleParam;
} // namespace Zorpa::GUI

namespace Zorpa::Document {

class Layer;
class WorkSpace;

class EffectEditSession
{
public:
    explicit EffectEditSession(const UIContext& place);

    // Remembers the workspace and opens the step.
    void Start(WorkSpace* ws);
    // Whether a step is open (handlers do nothing otherwise).
    bool Editing() const;
    WorkSpace* Workspace() const;

    // The effect at the place's index in the current layer, and in the
    // place's own layer; null when there is none.
    const LayerEffect* Current() const;
    const LayerEffect* Original() const;
    bool HasWritableLayer() const { return m_taken; }

    // The layer taken for write (once), then the effect at the index taken
    // for write; null when the effect is gone.
    LayerEffect* ForWrite();
    // The view redraws the layer's effect; with notify the accumulated
    // changes are processed at once.
    void Invalidate(bool notify);

    // One change: when the effect of class E in the current layer differs
    // from the new value (same(effect) false), the effect is taken for
    // write, set(effect) writes the value, and the layer is redrawn.
    template <class E, class Same, class Set>
    bool Change(Same same, Set set, bool notify)
    {
        if (!Editing())
            return false;
        const auto* now = qobject_cast<const E*>(Current());
        if (!now || same(*now))
            return false;
        auto* e = qobject_cast<E*>(ForWrite());
        if (!e)
            return false;
        set(*e);
        Invalidate(notify);
        return true;
    }

    // Ends the step: with apply and a real change the command
    // "SetLayerEffectParams" of the edited effect goes out through the panel
    // and the step is kept (one undo step); otherwise the document goes back
    // to the current undo position.
    void Accept(BaseAutomationUI& panel, bool apply);

private:
    void TakeLayerForWrite();
    // The place's layer until the first change, then the one the
    // workspace's document holds now (each effect taken for write may put
    // a new copy of the layer there, so no pointer to one is kept).
    const Layer* CurrentLayer() const;

    QPointer<WorkSpace> m_ws;
    Layer* m_place = nullptr;
    int m_index = -1;
    bool m_taken = false;
};

// The common form of an effect panel.
struct EffectPanelForm
{
    QVBoxLayout* layout = nullptr; // the panel's
    QGroupBox* group = nullptr;
    QVBoxLayout* rows = nullptr; // inside the group box
    QLabel* modeLabel = nullptr;
    QComboBox* mode = nullptr;
    QLabel* colourLabel = nullptr;
    GUI::ColorWidget* colour = nullptr;
    QFrame* line = nullptr;
    QPushButton* defaults = nullptr;
};

// Builds the form: object name formName (when the panel has none), the
// initial size and minimum width, the group box groupName (flat, minimum
// width 220), the blend row ("label", "cbBlendMode" filled with the effect
// panels' modes, Normal selected), the colour row ("label_Color", a
// stretch, the swatch colourName set up as every effect swatch), then the
// separator "line" and the button row with "btnDefault". withColourRow
// false leaves the colour row out (the relief panel has its own).
void BuildEffectForm(BaseAutomationUI* panel, EffectPanelForm& form, const char* formName, const char* groupName,
                     const char* colourName, int width, int height, int minimumWidth, bool withColourRow = true);
// A parameter row or an angle row appended to the group's rows.
GUI::Param* AddParamRow(EffectPanelForm& form, const char* objectName);
GUI::ZorpaAngleParam* AddAngleRow(EffectPanelForm& form, const char* objectName);
// The angle row's range: -180 to 180, lowest angle 0, no half circle.
void SetUpAngleRow(GUI::ZorpaAngleParam* row);
// A parameter row's range and unit as an effect field declares them.
void SetUpFieldRow(GUI::Param* row, int low, int high, EffectUnit unit);
// A swatch: a left click opens the colour dialog, a right click keeps the
// colour, the frame drawn in the style's spin-box frame colour.
void SetUpSwatch(GUI::ColorWidget* swatch);
// "px" as the unit label shows it.
QString PixelUnit();

// round(maximum x opacity), single precision, halves away from zero.
int OpacityPercent(float opacity, int maximum = 100);
// The combo's item carrying mode, or none (-1).
int IndexOfMode(QComboBox* combo, int mode);

} // namespace Zorpa::Document
