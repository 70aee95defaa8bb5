/*
 * Builds a two-row adjustment panel and keeps its rows in step with the working record. A user's
 * edit arrives in the row's change handler, which stores the value in m_working, marks the preset
 * as custom and emits the deferred update. ShowWorking goes the other way and writes the record
 * into the rows; the equality test in each handler keeps this path from counting as an edit.
 */
#include "adjustpanels/VibranceSaturationUI.h"

#include "adjustpanels/PanelForms.h"
#include "gui/ParamDbl.h"

#include <QVBoxLayout>

namespace Zorpa::Document {

namespace {
constexpr const char* kForm = "Adj_VibranceSaturationUIClass";
}

Adj_VibranceSaturationUI::Adj_VibranceSaturationUI(AdjustLayer* owner)
    : RecordPanel(owner, AdjustmentKind::VibranceSaturation)
{}

Adj_VibranceSaturationUI::~Adj_VibranceSaturationUI() = default;

void Adj_VibranceSaturationUI::SetUpForm()
{
    const PanelHead h = BuildPanelHead(this, kForm, QSize(200, 51), "verticalLayout", "verticalLayout_2", 2,
                                       QMargins(7, -1, 7, -1), "verticalLayout_3", 2, QMargins(7, 6, 7, -1));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_vibrance = new GUI::ParamDbl(this);
    m_vibrance->setObjectName(QStringLiteral("vVibrance"));
    m_saturation = new GUI::ParamDbl(this);
    m_saturation->setObjectName(QStringLiteral("vSaturation"));
    h.body->addWidget(m_vibrance);
    h.body->addWidget(m_saturation);
    RetranslateTexts();
    FramePanel(h.presets);
    for (GUI::ParamDbl* row : {m_vibrance, m_saturation}) {
        row->setDecimals(1);
        row->setRange(-100, 100);
    }
    // Connected last, so nothing the decimals or range set-up emits can reach the handlers and
    // turn the preset custom.
    connect(m_vibrance, &GUI::ParamDbl::valueChanged, this, &Adj_VibranceSaturationUI::OnVibranceChanged);
    connect(m_saturation, &GUI::ParamDbl::valueChanged, this, &Adj_VibranceSaturationUI::OnSaturationChanged);
}

void Adj_VibranceSaturationUI::ShowWorking()
{
    // The rows' change signals reach handlers that find the values equal.
    m_vibrance->setValue(m_working.vibrance);
    m_saturation->setValue(m_working.saturation);
}

void Adj_VibranceSaturationUI::RetranslateTexts()
{
    // Testing one row covers both, because SetUpForm creates the two before it calls this. Earlier
    // there is nothing to label.
    if (!m_vibrance)
        return;
    m_vibrance->setLabel(FormText(kForm, "Vibrance"));
    m_saturation->setLabel(FormText(kForm, "Saturation"));
}

void Adj_VibranceSaturationUI::OnVibranceChanged(double b)
{
    if (b == m_working.vibrance)
        return;
    m_working.vibrance = b;
    SetCustomPreset();
    emit DefferedUpdate();
}

void Adj_VibranceSaturationUI::OnSaturationChanged(double c)
{
    if (c == m_working.saturation)
        return;
    m_working.saturation = c;
    SetCustomPreset();
    emit DefferedUpdate();
}

} // namespace Zorpa::Document
