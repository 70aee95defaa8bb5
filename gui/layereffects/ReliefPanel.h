// The property panel of the relief effects (bevel, emboss and scarf): two
// blend settings and two colours (highlight and shadow), the light's
// direction as a pair of radio buttons, the size, smoothing, angle,
// altitude, depth and border rows, and a position row that is built but
// never shown. It works as the other effect panels do (EffectPanels.h); its
// defaults are those of the edited effect's class, captured when it is
// made, and its title follows the effect's kind.
#pragma once

#include "document/PropertyPanel.h"
#include "document/layereffects/EffectRecords.h"
#include "gui/layereffects/EffectPanelCommon.h"

#include <memory>

class QComboBox;
class QLabel;

namespace Zorpa::DataStorage {
struct ColorExchange;
}

namespace Zorpa::Document {

class BaseEmboss;
template <class E>
class FieldRows;

class EmbossUI : public BaseAutomationUI
{
    Q_OBJECT
public:
    // defaults: the class's default record (its combiners are shared).
    EmbossUI(const UIContext& place, const ReliefParams& defaults, QWidget* parent = nullptr);
    ~EmbossUI() override;

public slots:
    void start(Zorpa::Document::WorkSpace* ws);
    void accept(bool apply);

protected slots:
    void OnBlendModeChanged(int index);
    void OnShadowModeChanged(int index);
    void OnHlOpacityChanged(int value);
    void OnHlColorChanged(Zorpa::DataStorage::ColorExchange colour);
    void OnShOpacityChanged(int value);
    void OnShColorChanged(Zorpa::DataStorage::ColorExchange colour);
    void OnDefaultPressed();

private:
    void RefreshControls(const ReliefParams& p);

    EffectEditSession m_session;
    ReliefParams m_defaults;
    EffectPanelForm m_form;
    QLabel* m_highlightLabel = nullptr;
    QComboBox* m_highlightMode = nullptr;
    GUI::Param* m_highlightOpacity = nullptr;
    GUI::ColorWidget* m_highlightColour = nullptr;
    QLabel* m_shadowLabel = nullptr;
    QComboBox* m_shadowMode = nullptr;
    GUI::Param* m_shadowOpacity = nullptr;
    GUI::ColorWidget* m_shadowColour = nullptr;
    // The direction, the numbers and the position (EffectPanelRows.h).
    std::unique_ptr<FieldRows<BaseEmboss>> m_rows;
};

} // namespace Zorpa::Document
