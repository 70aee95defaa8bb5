/*
 * Edits the level count of a posterize record with a single value row. Changes from the row go
 * through OnParameterChanged, which stores them, marks the preset as custom and asks for an
 * update. That handler does not compare values, so code that sets the row blocks its signals
 * first.
 */
#include "adjustpanels/PosterizeUI.h"

#include "adjustpanels/PanelForms.h"
#include "gui/Param.h"

#include <QVBoxLayout>

namespace Zorpa::Document {

namespace {
constexpr const char* kForm = "Adj_PosterizeUIClass";
}

Adj_PosterizeUI::Adj_PosterizeUI(AdjustLayer* owner) : RecordPanel(owner, AdjustmentKind::Posterize) {}

Adj_PosterizeUI::~Adj_PosterizeUI() = default;

void Adj_PosterizeUI::SetUpForm()
{
    const PanelHead h = BuildPanelHead(this, kForm, QSize(200, 55), "verticalLayout", "verticalLayout_2", 2,
                                       QMargins(7, -1, 7, -1), "verticalLayout_3", 2, QMargins(7, 5, 7, -1));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowTitle(QStringLiteral("Posterize"));
    m_sample = new GUI::Param(this);
    m_sample->setObjectName(QStringLiteral("vSample"));
    h.body->addWidget(m_sample);
    RetranslateTexts();
    FramePanel(h.presets);
    {
        // The earlier blocking state is put back afterwards, so a block set by a caller survives.
        const bool was = m_sample->blockSignals(true);
        m_sample->setRange(2, 255);
        m_sample->blockSignals(was);
    }
    connect(m_sample, &GUI::Param::valueChanged, this, &Adj_PosterizeUI::OnParameterChanged);
}

void Adj_PosterizeUI::ShowWorking()
{
    // The handler marks "Custom" for every signal of the row: never let one
    // through from code.
    const bool was = m_sample->blockSignals(true);
    m_sample->setValue(m_working.levels);
    m_sample->blockSignals(was);
}

void Adj_PosterizeUI::RetranslateTexts()
{
    if (m_sample)
        m_sample->setLabel(FormText(kForm, "Levels"));
}

void Adj_PosterizeUI::OnParameterChanged(int v)
{
    // sender() is null in a direct call, which then leaves levels alone but still marks the preset
    // and signals.
    if (sender() == m_sample)
        m_working.levels = v;
    SetCustomPreset();
    emit DefferedUpdate();
}

void Adj_PosterizeUI::OnRestoreDefaults()
{
    // Must stay equal to the default of PosterizeRecord::levels. At 4 the preset row is not
    // touched and no update is sent.
    if (m_working.levels == 4)
        return;
    m_working = PosterizeRecord();
    // Runs with the row's signals blocked, so OnParameterChanged cannot mark the preset as custom;
    // the update is therefore sent explicitly below.
    ShowWorking();
    ShowPreset(QStringLiteral("Default"));
    emit DefferedUpdate();
}

} // namespace Zorpa::Document
