/*
 * Edits a gradient map given by colour points, keeping a gradient editor, a gradient library and a
 * smoothness slider in step with one record, m_working. An edit in one of them is stored there,
 * then passed on to the others with their signals blocked, so that it does not come back as a new
 * edit. Changed follows, marking the preset as custom and emitting DefferedUpdate. The library's
 * own contents are kept apart from presets, in the "Gradient" settings group, which AfterLoad
 * reads and SaveGradientGalleryState writes.
 */
#include "adjustpanels/GradientMapSolidUI.h"

#include "adjustpanels/PanelForms.h"
#include "adjustpanels/PanelSettings.h"
#include "gui/GradientEdit.h"
#include "gui/GradientLibrary.h"
#include "gui/Param.h"
#include "gui/styles/StyleInterface.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

namespace {
constexpr const char* kForm = "GradientMapSolid";
} // namespace

void GradientMapSolidTraits::Write(const Record& r, SettingsGroupRW& g)
{
    g.setValue(QStringLiteral("Smoothness"), r.smoothness);
    g.setValue(QStringLiteral("UseAlpha"), r.useAlpha);
    g.setValue(QStringLiteral("GradientSmooth"), r.gradient.smooth);
    WriteGradientMapPoints(g, r.gradient.points);
}

// A group without these keys gives smoothness 100, no alpha and a gradient smoothness of 100. The
// two smoothness values have separate keys, so both must be read.
void GradientMapSolidTraits::Read(Record& r, const SettingsGroupRO& g)
{
    r.smoothness = g.value(QStringLiteral("Smoothness"), 100.0f).toFloat();
    r.useAlpha = g.value(QStringLiteral("UseAlpha"), false).toBool();
    r.gradient.smooth = g.value(QStringLiteral("GradientSmooth"), 100).toInt();
    ReadGradientMapPoints(g, r.gradient.points);
}

GradientMapSolidUI::GradientMapSolidUI(AdjustLayer* owner) : RecordPanel(owner, AdjustmentKind::GradientMapSolid) {}

GradientMapSolidUI::~GradientMapSolidUI() = default;

void GradientMapSolidUI::SetUpForm()
{
    const PanelHead h = BuildPanelHead(this, kForm, QSize(303, 160), "verticalLayout_2", "verticalLayout", 2,
                                       QMargins(7, -1, 7, -1), "verticalLayout_4", 2, QMargins(7, 2, 7, 6));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* editRow = new QHBoxLayout;
    editRow->setObjectName(QStringLiteral("gradientEditHLayout"));
    h.layout->addLayout(editRow);
    auto* rows = new QVBoxLayout;
    rows->setObjectName(QStringLiteral("verticalLayout_3"));
    rows->setSpacing(2);
    rows->setContentsMargins(7, 0, 7, -1);
    m_smoothness = new GUI::Param(this);
    m_smoothness->setObjectName(QStringLiteral("vSmoothness"));
    m_useAlpha = new QCheckBox(this);
    m_useAlpha->setObjectName(QStringLiteral("cbUseAlpha"));
    m_useAlpha->setIconSize(QSize(0, 0));
    rows->addWidget(m_smoothness);
    rows->addWidget(m_useAlpha);
    h.layout->addLayout(rows);
    RetranslateTexts();
    FramePanel(h.presets);

    m_smoothness->setRange(0, 100);
    // The library, the reverse button and the editor are created without a parent; adding them to
    // the panel's layouts makes them its children, which also settles who deletes them.
    m_library = new GUI::GradientLibrary;
    m_library->setObjectName(QStringLiteral("GradientLibrary"));
    m_library->setMinimumSize(100, 100);
    h.body->addWidget(m_library, 0);
    m_reverse = new QToolButton;
    m_reverse->setObjectName(QStringLiteral("btnReverseGradient"));
    m_reverse->setMinimumSize(28, 28);
    m_reverse->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_reverse->setCheckable(false);
    m_reverse->setToolTip(FormText("Gradient", "Reverse Gradient"));
    Style::SetStyledIcon(m_reverse, QStringLiteral("DocumentFilters/Gradient/reverse_gradient"),
                         QStringLiteral("ToolButton"));
    m_editor = new GUI::GradientEdit;
    m_editor->setObjectName(QStringLiteral("GradientEdit"));
    m_editor->setMinimumSize(100, 29);
    m_editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    editRow->setContentsMargins(7, 0, 7, 6);
    editRow->setSpacing(4);
    editRow->addWidget(m_reverse);
    editRow->addWidget(m_editor);
    connect(m_smoothness, &GUI::Param::valueChanged, this, &GradientMapSolidUI::OnSmoothnessChanged);
    connect(m_useAlpha, &QCheckBox::clicked, this, &GradientMapSolidUI::OnAlphaBoxClicked);
    connect(m_editor, &GUI::GradientEdit::dataChanged, this, &GradientMapSolidUI::OnDataChanged);
    connect(m_library, &GUI::GradientLibrary::GradientSelected, this, &GradientMapSolidUI::OnLibraryItemChanged);
    connect(m_library, &GUI::GradientLibrary::LibraryChanged, this, &GradientMapSolidUI::SaveGradientGalleryState);
    connect(m_reverse, &QToolButton::clicked, this, &GradientMapSolidUI::OnInverseChanged);
}

void GradientMapSolidUI::AfterLoad()
{
    // The library's state is read after the connections, before the controls
    // are set.
    const SettingsGroupRW root(PanelSettingsStore(), QString());
    const SettingsGroupRO gradient(root, QStringLiteral("Gradient"));
    // Without the block, signals sent while loading could make SaveGradientGalleryState write the
    // state still being read, or put a library gradient into m_working.
    const QSignalBlocker block(m_library);
    m_library->LoadFromSettings(gradient);
}

void GradientMapSolidUI::SaveGradientGalleryState()
{
    if (!m_library)
        return;
    SettingsGroupRW root(PanelSettingsStore(), QString());
    // Must be the group AfterLoad reads, or the saved library would not be found at the next
    // start.
    SettingsGroupRW gradient(root, QStringLiteral("Gradient"));
    m_library->SaveToGroup(gradient);
}

void GradientMapSolidUI::TellLibrary()
{
    // Blocked because a GradientSelected sent from here would enter OnLibraryItemChanged and take
    // the gradient for a user's choice.
    const QSignalBlocker block(m_library);
    m_library->SetGradient(m_working.gradient);
}

void GradientMapSolidUI::ShowGradient()
{
    {
        const QSignalBlocker block(m_editor);
        m_editor->setGradient(m_working.gradient);
    }
    TellLibrary();
}

void GradientMapSolidUI::ShowWorking()
{
    {
        // The slider holds whole numbers. A stored 33.4 is shown as 33, and if that came back
        // through OnSmoothnessChanged it would overwrite the record and mark the preset as custom.
        const QSignalBlocker a(m_smoothness), b(m_useAlpha);
        m_smoothness->setValue(RoundHalfAwayToInt(m_working.smoothness));
        m_useAlpha->setChecked(m_working.useAlpha);
    }
    ShowGradient();
}

void GradientMapSolidUI::RetranslateTexts()
{
    if (!m_smoothness)
        return;
    m_smoothness->setLabel(FormText(kForm, "Smoothness"));
    m_useAlpha->setText(FormText(kForm, "Use alpha gradient"));
}

void GradientMapSolidUI::Changed()
{
    SetCustomPreset();
    emit DefferedUpdate();
}

void GradientMapSolidUI::OnSmoothnessChanged(int value)
{
    if (std::fabs(m_working.smoothness - float(value)) <= 0.000001f)
        return;
    m_working.smoothness = float(value);
    // Smoothness is held twice, as a float in the record and as an integer in the gradient; the
    // two are set together here and in OnLibraryItemChanged. The cast loses nothing, since the
    // value came from an int.
    m_working.gradient.smooth = int32_t(m_working.smoothness);
    TellLibrary();
    Changed();
}

void GradientMapSolidUI::OnAlphaBoxClicked(bool)
{
    const bool on = m_useAlpha->isChecked();
    if (on == m_working.useAlpha)
        return;
    m_working.useAlpha = on;
    Changed();
}

void GradientMapSolidUI::OnDataChanged()
{
    const GradientData& edited = m_editor->gradient();
    if (SameGradientMapPoints(edited, m_working.gradient))
        return;
    // OnSmoothnessChanged does not inform the editor, so its copy may carry an older smoothness;
    // taking the whole gradient could bring that back.
    m_working.gradient.points = edited.points; // the gradient's own smoothness stays
    TellLibrary();
    Changed();
}

void GradientMapSolidUI::OnLibraryItemChanged(int id)
{
    if (!m_library)
        return;
    const GradientData g = m_library->GetGradient(id);
    // Smoothness counts as well as the points: an entry with the same points but smoothness 60 in
    // place of 100 is a change.
    if (SameGradientMapPoints(g, m_working.gradient) && g.smooth == m_working.gradient.smooth &&
        m_working.smoothness == float(g.smooth))
        return;
    m_working.gradient = g;
    m_working.smoothness = float(g.smooth);
    {
        const QSignalBlocker block(m_editor);
        m_editor->setGradient(m_working.gradient);
    }
    ShowWorking();
    Changed();
}

void GradientMapSolidUI::OnInverseChanged(bool)
{
    auto& pts = m_working.gradient.points;
    // Mirroring the positions reverses their order, so the list is reversed too and ascending
    // points stay ascending: 0, 0.25, 1 becomes 0, 0.75, 1.
    std::reverse(pts.begin(), pts.end());
    for (auto& p : pts)
        p.position = 1.0f - p.position;
    ShowWorking();
    Changed();
}

void GradientMapSolidUI::OnRestoreDefaults()
{
    // Unlike the other panels: the controls, "Default" and the update follow
    // even when the settings are the defaults already.
    if (!WorkingIsDefault())
        ResetWorking();
    // The setters inside are blocked, so none of them marks the preset as custom before "Default"
    // is shown.
    ShowWorking();
    ShowPreset(QStringLiteral("Default"));
    emit DefferedUpdate();
}

} // namespace Zorpa::Document
