/*
 * Shows the black and white settings in a grey mixer and a hue and saturation control, and copies
 * user changes back into m_working. ShowWorking fills the widgets with their signals blocked;
 * OnParameterChanged goes the other way, marks the preset as custom and starts the preview.
 * Loading, comparing and storing the settings come from RecordPanel through BlackAndWhiteTraits.
 */
#include "adjustpanels/BlackAndWhiteUI.h"

#include "adjustpanels/PanelForms.h"
#include "gui/ColorMixers.h"
#include "gui/Param.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>

namespace Zorpa::Document {

namespace {
constexpr const char* kForm = "Adj_BlackAndWhiteUIClass";
}

Adj_BlackAndWhiteUI::Adj_BlackAndWhiteUI(AdjustLayer* owner) : RecordPanel(owner, AdjustmentKind::BlackAndWhite) {}

Adj_BlackAndWhiteUI::~Adj_BlackAndWhiteUI() = default;

void Adj_BlackAndWhiteUI::SetUpForm()
{
    const PanelHead h = BuildPanelHead(this, kForm, QSize(478, 161), "verticalLayout", "verticalLayout_3", 2,
                                       QMargins(7, 0, 7, -1), "verticalLayout_5", 2, QMargins(7, -1, 7, -1));
    setMinimumSize(270, 0);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(0);
    row->setContentsMargins(-1, 5, -1, -1);
    m_mixer = new GUI::GrayMixer(this);
    m_mixer->setObjectName(QStringLiteral("vGrayMixer"));
    m_mixer->setMinimumHeight(115);
    row->addWidget(m_mixer);
    auto* tint = new QVBoxLayout;
    tint->setObjectName(QStringLiteral("verticalLayout_2"));
    tint->setSpacing(0);
    tint->setContentsMargins(5, 1, 5, 1);
    m_hueSat = new GUI::HueSaturationWidget(this);
    m_hueSat->setObjectName(QStringLiteral("vHueSat"));
    m_hueSat->setMinimumHeight(50);
    tint->addWidget(m_hueSat);
    row->addLayout(tint);
    h.body->addLayout(row);
    auto* colorationBox = new QVBoxLayout;
    colorationBox->setObjectName(QStringLiteral("verticalLayout_6"));
    colorationBox->setSpacing(2);
    m_coloration = new GUI::Param(this);
    m_coloration->setObjectName(QStringLiteral("paramColoration"));
    m_coloration->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    colorationBox->addWidget(m_coloration);
    h.body->addLayout(colorationBox);
    // Needed here because the base class retranslates only on a language change, not during start.
    RetranslateTexts();
    FramePanel(h.presets);
    connect(m_mixer, &GUI::GrayMixer::changed, this, &Adj_BlackAndWhiteUI::OnParameterChanged);
    connect(m_hueSat, &GUI::HueSaturationWidget::changed, this, &Adj_BlackAndWhiteUI::OnParameterChanged);
    m_coloration->setRange(0, 80);
    m_coloration->hide();
}

void Adj_BlackAndWhiteUI::ShowWorking()
{
    // Without the blockers a setter that emits changed would enter OnParameterChanged, which would
    // rename the preset to "Custom" while a stored one is being shown.
    const QSignalBlocker a(m_mixer), b(m_hueSat), c(m_coloration);
    std::array<float, 6> w;
    // The copy checks no bounds, so weights must have exactly the six elements of w.
    std::copy(std::begin(m_working.weights), std::end(m_working.weights), w.begin());
    m_mixer->setValues(w);
    m_hueSat->setValues(m_working.hue, m_working.saturation);
    // The cast affects only the hidden control. Nothing reads it back, so m_working.coloration
    // keeps its exact value.
    m_coloration->setValue(int(m_working.coloration));
}

void Adj_BlackAndWhiteUI::RetranslateTexts()
{
    if (m_coloration)
        m_coloration->setLabel(FormText(kForm, "Coloration"));
}

void Adj_BlackAndWhiteUI::OnParameterChanged()
{
    // Only the widget that sent the signal is read, so adjusting a weight leaves the stored hue
    // and saturation untouched by any rounding in their control. m_working must be complete before
    // the emit below, which runs the preview at once.
    if (sender() == m_mixer) {
        const std::array<float, 6> w = m_mixer->values();
        std::copy(w.begin(), w.end(), std::begin(m_working.weights));
    } else if (sender() == m_hueSat) {
        const auto hs = m_hueSat->values();
        m_working.hue = hs.first;
        m_working.saturation = hs.second;
    }
    SetCustomPreset();
    emit DefferedUpdate();
}

} // namespace Zorpa::Document
