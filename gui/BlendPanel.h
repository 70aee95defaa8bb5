// The blend panel of a layer: blend mode, opacity, fill opacity, the blend
// channels and the two Blend-If ranges. Made for one layer; `start` opens
// the workspace step "Blend Property", every control change is applied at
// once to a private working copy of the layer inside that step (live
// preview), and `accept` records the change as "SetLayerBlendParams" and
// completes the step, or reverts to the undo position.
#pragma once

#include "document/LayerCombiner.h"
#include "document/LayerCombinerFilter.h"
#include "document/PropertyPanel.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace Zorpa::GUI {
class Param;
class RangeGradientSlider;
} // namespace Zorpa::GUI

namespace Zorpa::Document {

class Layer;
class WorkSpace;

class CombinerUI : public BaseAutomationUI
{
    Q_OBJECT
public:
    CombinerUI(Layer* layer, QWidget* parent);
    ~CombinerUI() override;

    // Makes LayerCombiner::CreateUI build this panel (without a parent).
    static void InstallPanelFactory();

    // Shows a range as "MinBeg / MinEnd" and "MaxBeg / MaxEnd", a pair of
    // equal numbers as one number.
    static void ShowRangeLabels(QLabel* minLabel, QLabel* maxLabel, const BlendIfRange& range);

    // The controls, for tests and for the code that lays the panel out.
    QComboBox* ModeCombo() const { return m_mode; }
    GUI::Param* OpacityParam() const { return m_opacity; }
    GUI::Param* FillParam() const { return m_fill; }
    QCheckBox* ChannelBox(int i) const { return m_channels[i]; }
    GUI::RangeGradientSlider* ThisLayerSlider() const { return m_thisLayer; }
    GUI::RangeGradientSlider* UnderlyingSlider() const { return m_underLayer; }
    QLabel* RangeLabel(bool underlying, bool max) const;

public slots:
    void start(Zorpa::Document::WorkSpace* ws);
    void accept(bool ok);
    void OnBlendModeChanged(int index);
    void OnOpacityChanged(int value);
    void OnFillChanged(int value);
    void OnChannelsChanged();
    void OnCombinerFilterChanged();

protected:
    // Texts come from the translation context "CombinerUIClass" and follow
    // a change of the interface language.
    void changeEvent(QEvent* event) override;

private:
    void RetranslateTexts();
    bool Editing() const;
    void EnsureWorkingLayer();
    void EnsureWorkingCombiner();
    void EnsureWorkingFilter();
    int32_t DefaultMode() const { return m_isGroup ? kModePassThrough : kModeNormal; }
    void Notify(int flags);

    QGroupBox* m_general = nullptr;
    QGroupBox* m_blendIf = nullptr;
    QLabel* m_modeLabel = nullptr;
    QLabel* m_channelsLabel = nullptr;
    QLabel* m_thisLabel = nullptr;
    QLabel* m_underLabel = nullptr;
    QComboBox* m_mode = nullptr;
    GUI::Param* m_opacity = nullptr;
    GUI::Param* m_fill = nullptr;
    QCheckBox* m_channels[4] = {};
    QLabel* m_thisMin = nullptr;
    QLabel* m_thisMax = nullptr;
    QLabel* m_underMin = nullptr;
    QLabel* m_underMax = nullptr;
    GUI::RangeGradientSlider* m_thisLayer = nullptr;
    GUI::RangeGradientSlider* m_underLayer = nullptr;

    // Guarded: the document may be closed while the panel's dialog is still
    // open; the panel then does nothing.
    QPointer<WorkSpace> m_workspace;
    Layer* m_baseLayer = nullptr;
    Layer* m_currentLayer = nullptr;
    Layer* m_workingLayer = nullptr;
    LayerCombiner* m_currentCombiner = nullptr;
    LayerCombiner* m_workingCombiner = nullptr;
    LayerCombinerFilter* m_currentFilter = nullptr;
    LayerCombinerFilter* m_workingFilter = nullptr;
    bool m_isGroup = false;
};

} // namespace Zorpa::Document
