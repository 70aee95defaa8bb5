/*
 * Two numeric rows are kept in step with m_working, the record this panel edits. SetUpForm
 * creates, labels and limits the rows before it connects them. ShowWorking pushes the record into
 * the rows, and a row change comes back through its handler, which stores the value, marks the
 * preset as custom and requests an update.
 */
#include "adjustpanels/BrightnessContrastUI.h"

#include "adjustpanels/PanelForms.h"
#include "gui/ParamDbl.h"

#include <QVBoxLayout>

namespace Zorpa::Document {

namespace {
constexpr const char* kForm = "Adj_BrightnessContrastUIClass";
}

Adj_BrightnessContrastUI::Adj_BrightnessContrastUI(AdjustLayer* owner)
    : RecordPanel(owner, AdjustmentKind::BrightnessContrast)
{}

Adj_BrightnessContrastUI::~Adj_BrightnessContrastUI() = default;

void Adj_BrightnessContrastUI::SetUpForm()
{
    const PanelHead h = BuildPanelHead(this, kForm, QSize(200, 58), "verticalLayout", "verticalLayout_2", 2,
                                       QMargins(7, 0, 7, -1), "verticalLayout_3", 2, QMargins(7, 6, 7, 5));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_brightness = new GUI::ParamDbl(this);
    m_brightness->setObjectName(QStringLiteral("vBrightness"));
    m_contrast = new GUI::ParamDbl(this);
    m_contrast->setObjectName(QStringLiteral("vContrast"));
    h.body->addWidget(m_brightness);
    h.body->addWidget(m_contrast);
    RetranslateTexts();
    FramePanel(h.presets);
    // The ranges are set before the signals are connected, so a clamp made by setRange cannot
    // reach the handlers and write to the record.
    for (GUI::ParamDbl* row : {m_brightness, m_contrast}) {
        row->setDecimals(1);
        row->setRange(-200, 200);
    }
    connect(m_brightness, &GUI::ParamDbl::valueChanged, this, &Adj_BrightnessContrastUI::OnBrightnessChanged);
    connect(m_contrast, &GUI::ParamDbl::valueChanged, this, &Adj_BrightnessContrastUI::OnContrastChanged);
}

void Adj_BrightnessContrastUI::ShowWorking()
{
    // The rows' change signals reach handlers that find the values equal.
    m_brightness->setValue(m_working.brightness);
    m_contrast->setValue(m_working.contrast);
}

void Adj_BrightnessContrastUI::RetranslateTexts()
{
    // SetUpForm creates both rows before it calls here, so testing one covers both; an earlier
    // call finds null and leaves.
    if (!m_brightness)
        return;
    m_brightness->setLabel(FormText(kForm, "Brightness"));
    m_contrast->setLabel(FormText(kForm, "Contrast"));
}

void Adj_BrightnessContrastUI::OnBrightnessChanged(double b)
{
    // Without this test, showing a preset through ShowWorking would at once mark it as custom.
    if (b == m_working.brightness)
        return;
    m_working.brightness = b;
    SetCustomPreset();
    emit DefferedUpdate();
}

void Adj_BrightnessContrastUI::OnContrastChanged(double c)
{
    if (c == m_working.contrast)
        return;
    m_working.contrast = c;
    SetCustomPreset();
    emit DefferedUpdate();
}

} // namespace Zorpa::Document
