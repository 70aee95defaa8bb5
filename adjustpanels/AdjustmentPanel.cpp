/*
 * Runs one revertible edit of an adjustment layer inside a workspace transaction, while derived
 * panels supply the form and the working settings. A change reaches the document through
 * DefferedUpdate and OnLayerInvalidate, which writes a live copy and leaves the owner's adjustment
 * as the reference for accept. Three flags steer the cycle: m_started blocks a second start,
 * m_open spans start to accept, and m_previewed switches CurrentAdjustment from the owner to the
 * live layer. Presets and the Defaults button only replace the working settings and then use the
 * same signal.
 */
#include "adjustpanels/AdjustmentPanel.h"

#include "adjustpanels/PanelForms.h"
#include "document/DocumentData.h"
#include "document/WorkSpace.h"

#include <QEvent>
#include <QMessageBox>

namespace Zorpa::Document {

namespace {
// NotifyChanges bits of a preview: a panel's change, taken by the scene
// graph now.
constexpr int kPanelChange = 0x40;
constexpr int kPreviewNow = 0x400000;
} // namespace

// A subset is enough for RGB, Lab and CMYK, so a single RGB bit gives 2, whereas grey and indexed
// must match the whole mask. The order decides for bits that two models share.
int ColourModelNumber(uint32_t mask)
{
    mask &= DataStorage::kColorChannelsMask;
    if (mask == 0)
        return 0;
    if (!(mask & ~DataStorage::kColorsRGB))
        return 2;
    if (!(mask & ~DataStorage::kColorsLab))
        return 4;
    if (!(mask & ~DataStorage::kColorsCMYK))
        return 3;
    if (mask == DataStorage::kColorsGray)
        return 1;
    if (mask == DataStorage::kMaskIndexed)
        return 5;
    return 0;
}

// ---- AdjustmentPanel ------------------------------------------------------------

AdjustmentPanel::AdjustmentPanel(AdjustLayer* owner, AdjustmentKind kind)
    : BaseAutomationUI(nullptr), m_owner(owner), m_layerId(owner ? owner->Id() : 0), m_kind(kind)
{}

// No second revert can follow accept, because accept clears m_open before it settles the step.
AdjustmentPanel::~AdjustmentPanel()
{
    // A host that drops the panel without accept: nothing it previewed stays.
    if (m_open && Workspace() && Workspace()->InTransaction())
        Workspace()->RevertToUndoPosition();
}

// m_ws is a plain pointer that would dangle once the workspace is destroyed; the guarded
// m_workspace turns null then. Code that may run after the document closed must ask here instead
// of using m_ws.
WorkSpace* AdjustmentPanel::Workspace() const { return m_workspace ? m_ws : nullptr; }

bool AdjustmentPanel::Editing() const { return m_open && Workspace() && Workspace()->InTransaction(); }

const Adjustment* AdjustmentPanel::OwnerAdjustment() const
{
    return m_owner ? m_owner->GetAdjustment().get() : nullptr;
}

const Adjustment* AdjustmentPanel::CurrentAdjustment() const
{
    WorkSpace* ws = Workspace();
    if (!m_previewed || !ws || !ws->Document())
        return OwnerAdjustment();
    // The layer is looked up by id because the live document may hold a different copy of it than
    // m_owner. The returned pointer is not owned and should not be kept across a later preview,
    // which can replace the adjustment.
    const auto* layer = qobject_cast<const AdjustLayer*>(ws->Document()->FindLayer(m_layerId).get());
    return layer ? layer->GetAdjustment().get() : nullptr;
}

uint32_t AdjustmentPanel::DocumentFormat() const
{
    WorkSpace* ws = Workspace();
    return (ws && ws->Document()) ? uint32_t(ws->Document()->ColorFormat()) : 0u;
}

uint32_t AdjustmentPanel::WorkingChannels() const
{
    return Workspace() ? uint32_t(Workspace()->WorkingColorFormat()) & DataStorage::kColorChannelsMask : 0u;
}

void AdjustmentPanel::retranslate()
{
    RetranslateDefaultsBox();
    RetranslateTexts();
}

void AdjustmentPanel::changeEvent(QEvent* event)
{
    // Before start there is no form to retranslate, so the event only goes to the base class.
    if (event->type() == QEvent::LanguageChange && m_started)
        retranslate();
    BaseAutomationUI::changeEvent(event);
}

void AdjustmentPanel::start(WorkSpace* ws)
{
    // A refused call leaves m_started false, so start can still succeed later, for instance once a
    // workspace is given.
    if (m_started || !ws || !m_owner || !OwnerAdjustment())
        return;
    m_started = true;
    m_workspace = ws;
    m_ws = ws;
    ws->Commit(QStringLiteral("Adjustment Property"), QString(), 18);
    m_open = true;
    SetUpForm();
    LoadWorking(*OwnerAdjustment());
    // From here on an emit runs the preview before it returns. Emits made while the controls are
    // being filled are dropped by the change test, provided the working settings still equal the
    // loaded ones.
    connect(this, &AdjustmentPanel::DefferedUpdate, this, &AdjustmentPanel::OnLayerInvalidate, Qt::UniqueConnection);
    AfterLoad();
    NamePreset();
    ShowWorking();
    FinishStart();
}

Adjustment* AdjustmentPanel::TakeLiveForWrite()
{
    WorkSpace::DocumentHolder& doc = m_ws->DocumentForWrite();
    WorkSpace::LayerHolder& layer = m_ws->AdjustLayerForWrite(doc, m_layerId, 2);
    if (!layer)
        return nullptr;
    // Detach may put a new object into the holder, so the raw pointers are fetched after it. One
    // taken earlier could still point to the shared object.
    layer.Detach();
    auto* adjustLayer = qobject_cast<AdjustLayer*>(layer.get());
    if (!adjustLayer || !adjustLayer->GetAdjustment())
        return nullptr;
    Adjustment::ptr_t& adjustment = adjustLayer->AdjustmentForWrite();
    adjustment.Detach();
    return adjustment.get();
}

void AdjustmentPanel::OnLayerInvalidate()
{
    if (!Editing())
        return;
    // The change test against the document's present settings: the owner's
    // until the first preview, the live copy's afterwards.
    const Adjustment* present = CurrentAdjustment();
    // Comparing with the live copy matters when a value goes back: started at 0, previewed at 10
    // and returned to 0, it differs from the live 10 and is written. A comparison with the owner
    // would leave 10 on screen.
    if (present && WorkingEquals(*present))
        return;
    Adjustment* live = TakeLiveForWrite();
    if (!live)
        return; // the layer is gone: nothing to preview into
    // Set only once the live adjustment is in hand, because CurrentAdjustment and accept then rely
    // on the live layer.
    m_previewed = true;
    StoreWorking(*live);
    m_ws->UpdateLayer(m_layerId, PreviewChannels(), true);
    m_ws->NotifyChanges(kPanelChange | kPreviewNow);
}

void AdjustmentPanel::SendAccepted(const Adjustment& live) { SendCommand(&live, "SetAdjustLayerParams", Workspace()); }

void AdjustmentPanel::accept(bool ok)
{
    if (!m_open)
        return;
    // Cleared before BeforeAccept, so a DefferedUpdate emitted from that hook finds Editing()
    // false and writes nothing.
    m_open = false;
    BeforeAccept();
    WorkSpace* ws = Workspace();
    if (!ws || !ws->InTransaction())
        return;
    const Adjustment* base = OwnerAdjustment();
    const Adjustment* live = m_previewed ? CurrentAdjustment() : nullptr;
    // Settings moved from 0 to 10 and back to 0 compare equal and fall through to the revert,
    // leaving no undo step. The type test comes before IsEqual, so adjustments of different kinds
    // are never compared.
    if (ok && base && live && live->AdjustmentType() == base->AdjustmentType() && !base->IsEqual(*live)) {
        // The step keeps the live document, which holds `live` on.
        ws->ApplyPending();
        SendAccepted(*live);
        return;
    }
    ws->RevertToUndoPosition();
}

// ---- PresetPanel ----------------------------------------------------------------

PresetPanel::PresetPanel(AdjustLayer* owner, AdjustmentKind kind) : AdjustmentPanel(owner, kind) {}

PresetPanel::~PresetPanel()
{
    // The store is gone after its destruction at exit (the pointer is
    // guarded).
    if (m_store)
        m_store->SaveIfModified();
}

void PresetPanel::FramePanel(PresetsUI* row, PresetsUI::ValidateHandler validate)
{
    // The lambda calls OnRestoreDefaults virtually, so a derived panel's override runs. The button
    // is made even when row is null; only the presets row is then left out.
    CreateDefaultsBox(Kind(), [this] { OnRestoreDefaults(); });
    m_presetsRow = row;
    m_store = Store();
    if (row)
        row->Attach(
            Store(), this, [this](const QString& key) { Preset_Activated(key); },
            [this](Presets::Preset::ptr_t& preset) { Preset_GetParams(preset); }, std::move(validate));
}

void PresetPanel::NamePreset()
{
    Presets* store = Store();
    if (!store || !m_presetsRow)
        return;
    // This temporary preset serves only as the search key: FindKey gets the working settings
    // wrapped in it.
    const Presets::Preset::ptr_t p = MakePreset();
    if (p)
        m_presetsRow->ActivatePreset(store->FindKey(*p));
}

void PresetPanel::ShowPreset(const QString& key)
{
    if (m_presetsRow)
        m_presetsRow->ActivatePreset(key);
}

void PresetPanel::SetCustomPreset() { ShowPreset(QStringLiteral("Custom")); }

void PresetPanel::RefuseColourModel()
{
    PanelMessage(this, QMessageBox::Critical, "Incompatible Color Space", QMessageBox::Ok);
}

void PresetPanel::OnRestoreDefaults()
{
    if (WorkingIsDefault())
        return;
    ResetWorking();
    ShowWorking();
    ShowPreset(QStringLiteral("Default"));
    // Emitted last, since the preview runs inside the emit and reads the working settings.
    emit DefferedUpdate();
}

void PresetPanel::Preset_Activated(QString key)
{
    Presets::Preset::ptr_t p;
    // "Default" is never looked up. It resets the settings, and so does a key the store cannot
    // find or a store that is already gone.
    if (key != QLatin1String("Default") && Store())
        p = Store()->Find(key);
    if (p)
        TakePreset(*p);
    else
        ResetWorking();
    ShowWorking();
    emit DefferedUpdate();
}

void PresetPanel::Preset_GetParams(Presets::Preset::ptr_t& preset) { preset = MakePreset(); }

} // namespace Zorpa::Document
