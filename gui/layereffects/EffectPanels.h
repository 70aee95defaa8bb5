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
#include "document/layereffects/EffectRecords.h"
#include "gui/layereffects/EffectPanelCommon.h"

class QCheckBox;

namespace Zorpa::DataStorage {
struct ColorExchange;
}

namespace Zorpa::Document {

// Makes the effects' CreateUI build these panels and the relief panel.
void InstallEffectPanelFactory();

class DropShadowUI : public BaseAutomationUI
{
    Q_OBJECT
public:
    explicit DropShadowUI(const UIContext& place, QWidget* parent = nullptr);
    ~DropShadowUI() override;

public slots:
    void start(Zorpa::Document::WorkSpace* ws);
    void accept(bool apply);

protected slots:
    void OnBlendModeChanged(int index);
    void OnOpacityChanged(int value);
    void OnColorChanged(Zorpa::DataStorage::ColorExchange colour);
    void OnDistanceChanged(int value);
    void OnAngleChanged(int value);
    void OnSpreadChanged(int value);
    void OnSizeChanged(int value);
    void OnKnocksChanged(bool checked);
    void OnDefaultPressed();

private:
    void RefreshControls(const ShadowParams& p);

    EffectEditSession m_session;
    EffectPanelForm m_form;
    GUI::Param* m_opacity = nullptr;
    GUI::Param* m_distance = nullptr;
    GUI::ZorpaAngleParam* m_angle = nullptr;
    GUI::Param* m_spread = nullptr;
    GUI::Param* m_size = nullptr;
    QCheckBox* m_knocks = nullptr;
};

class InnerShadowUI : public BaseAutomationUI
{
    Q_OBJECT
public:
    explicit InnerShadowUI(const UIContext& place, QWidget* parent = nullptr);
    ~InnerShadowUI() override;

public slots:
    void start(Zorpa::Document::WorkSpace* ws);
    void accept(bool apply);

protected slots:
    void OnBlendModeChanged(int index);
    void OnOpacityChanged(int value);
    void OnColorChanged(Zorpa::DataStorage::ColorExchange colour);
    void OnDistanceChanged(int value);
    void OnAngleChanged(int value);
    void OnChokeChanged(int value);
    void OnSizeChanged(int value);
    void OnDefaultPressed();

private:
    void RefreshControls(const InnerShadowParams& p);

    EffectEditSession m_session;
    EffectPanelForm m_form;
    GUI::Param* m_opacity = nullptr;
    GUI::Param* m_distance = nullptr;
    GUI::ZorpaAngleParam* m_angle = nullptr;
    GUI::Param* m_choke = nullptr;
    GUI::Param* m_size = nullptr;
};

class SatinUI : public BaseAutomationUI
{
    Q_OBJECT
public:
    explicit SatinUI(const UIContext& place, QWidget* parent = nullptr);
    ~SatinUI() override;

public slots:
    void start(Zorpa::Document::WorkSpace* ws);
    void accept(bool apply);

protected slots:
    void OnBlendModeChanged(int index);
    void OnOpacityChanged(int value);
    void OnColorChanged(Zorpa::DataStorage::ColorExchange colour);
    void OnDistanceChanged(int value);
    void OnAngleChanged(int value);
    void OnSizeChanged(int value);
    void OnInvertChanged(int state);
    void OnDefaultPressed();

private:
    void RefreshControls(const SatinParams& p);

    EffectEditSession m_session;
    EffectPanelForm m_form;
    GUI::Param* m_opacity = nullptr;
    GUI::Param* m_distance = nullptr;
    GUI::ZorpaAngleParam* m_angle = nullptr;
    GUI::Param* m_size = nullptr;
    QCheckBox* m_invert = nullptr;
};

// The outer and the inner glow's panel: one form, whose second row is the
// spread ("slSpread", in percent) for the outer glow and the choke
// ("slChoke") for the inner glow; both edit the record's `spread`.
class GlowUI : public BaseAutomationUI
{
    Q_OBJECT
public:
    // inner: the inner glow's panel, otherwise the outer glow's.
    GlowUI(bool inner, const UIContext& place, QWidget* parent = nullptr);
    ~GlowUI() override;

public slots:
    void start(Zorpa::Document::WorkSpace* ws);
    void accept(bool apply);

private:
    // Connects the controls to the edits of effect class E.
    template <class E>
    void Connect();
    void RefreshControls(const GlowParams& p);

    EffectEditSession m_session;
    EffectPanelForm m_form;
    // The edited effect's record, or null.
    const GlowParams* (*m_record)(const EffectEditSession&) = nullptr;
    GUI::Param* m_opacity = nullptr;
    GUI::Param* m_spread = nullptr; // the spread or the choke
    GUI::Param* m_size = nullptr;
    GUI::Param* m_range = nullptr;
};

// Its handlers redraw the layer without processing the accumulated change
// notifications.
class ColorOverlayUI : public BaseAutomationUI
{
    Q_OBJECT
public:
    explicit ColorOverlayUI(const UIContext& place, QWidget* parent = nullptr);
    ~ColorOverlayUI() override;

public slots:
    void start(Zorpa::Document::WorkSpace* ws);
    void accept(bool apply);

protected slots:
    void OnBlendModeChanged(int index);
    void OnOpacityChanged(int value);
    void OnColorChanged(Zorpa::DataStorage::ColorExchange colour);
    void OnDefaultPressed();

private:
    void RefreshControls(const OverlayParams& p);

    EffectEditSession m_session;
    EffectPanelForm m_form;
    GUI::Param* m_opacity = nullptr;
};

class ColorStrokeUI : public BaseAutomationUI
{
    Q_OBJECT
public:
    explicit ColorStrokeUI(const UIContext& place, QWidget* parent = nullptr);
    ~ColorStrokeUI() override;

public slots:
    void start(Zorpa::Document::WorkSpace* ws);
    void accept(bool apply);

protected slots:
    void OnBlendModeChanged(int index);
    void OnOpacityChanged(int value);
    void OnColorChanged(Zorpa::DataStorage::ColorExchange colour);
    void OnSizeChanged(int value);
    void OnSmoothChanged(int value);
    void OnPositionChanged(int index);
    void OnDefaultPressed();

private:
    void RefreshControls(const StrokeParams& p);

    EffectEditSession m_session;
    EffectPanelForm m_form;
    GUI::Param* m_opacity = nullptr;
    GUI::Param* m_size = nullptr;
    GUI::Param* m_smooth = nullptr;
    QLabel* m_positionLabel = nullptr;
    QComboBox* m_position = nullptr;
};

} // namespace Zorpa::Document
