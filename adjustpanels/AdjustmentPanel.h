// The common edit cycle of the adjustment property panels.
//
// A panel is made by its adjustment's CreateUI for the adjustment layer that
// holds it (the owner), without a parent. The host calls start(workspace)
// once, lets the user edit, calls accept(ok) once and destroys the panel.
//
// start opens the workspace step "Adjustment Property", builds the form,
// copies the owner's settings into the panel's working settings, names the
// matching preset and fills the controls. Every control handler writes the
// working settings and emits DefferedUpdate, which runs OnLayerInvalidate at
// once: when the working settings differ from the live document's, the
// adjustment layer is taken for writing from the live document, its
// adjustment made private and given the working settings, and the scene
// graph recomposes the layer (the live preview). The owner's adjustment
// keeps the settings of start throughout.
//
// accept(true) after a preview whose settings differ from the owner's keeps
// the previewed document as one undo step and sends "SetAdjustLayerParams"
// with the live adjustment's settings (when command output is on); every
// other end (cancel, no preview, settings back to those of start) puts the
// document of start back.
//
// Trap: the live adjustment is taken for writing again at every preview.
// The scene graph keeps the document state it composites, so a layer or
// adjustment written once may be shared again at the next change; writing
// it in place would change what the work thread is reading.
#pragma once

#include "adjustpanels/presets/PresetsUI.h"
#include "core/MathHelpers.h"
#include "document/Adjustment.h"
#include "document/PropertyPanel.h"
#include "document/adjustments/AdjustmentKinds.h"

#include <QPointer>

#include <cmath>
#include <type_traits>

namespace Zorpa::Document {

// Colour model number of a channel mask (within 0x1FFE), tested in this
// order: 0 none; only RGB bits 2; only Lab bits 4; only CMYK bits 3; exactly
// grey 1; exactly indexed 5; anything else 0.
int ColourModelNumber(uint32_t mask);

class AdjustmentPanel : public BaseAutomationUI
{
    Q_OBJECT
public:
    AdjustmentPanel(AdjustLayer* owner, AdjustmentKind kind);
    ~AdjustmentPanel() override;

    AdjustLayer* Owner() const { return m_owner; }
    WorkSpace* Workspace() const;
    // The adjustment kind (0 Levels ... 15 Exposure).
    AdjustmentKind Kind() const { return m_kind; }
    // Between start and accept with the workspace's step open.
    bool Editing() const;
    // Whether a preview wrote the live document.
    bool HasPreviewed() const { return m_previewed; }
    // The owner's adjustment (the settings at start).
    const Adjustment* OwnerAdjustment() const;
    // The adjustment of the owner's layer in the live document (the owner's
    // own until the first preview); null when the layer is gone.
    const Adjustment* CurrentAdjustment() const;
    // The document's colour-format code; its colour channels (& 0x1FFE).
    uint32_t DocumentFormat() const;
    uint32_t DocumentChannels() const { return DocumentFormat() & DataStorage::kColorChannelsMask; }
    // The scene graph's working colour channels (WorkingColorFormat & 0x1FFE).
    uint32_t WorkingChannels() const;

signals:
    void DefferedUpdate();

public slots:
    void retranslate();
    void start(Zorpa::Document::WorkSpace* ws);
    void accept(bool ok);

protected slots:
    void OnLayerInvalidate();

protected:
    // Step 3 of start: the form, CreateDefaultsBox, the presets row, ranges
    // and connections.
    virtual void SetUpForm() = 0;
    // Step 4: the working settings become the adjustment's.
    virtual void LoadWorking(const Adjustment& adjustment) = 0;
    // After the working settings were loaded, before the preset is named.
    virtual void AfterLoad() {}
    // Step 6: the presets row names the working settings.
    virtual void NamePreset() {}
    // Step 7: every control from the working settings.
    virtual void ShowWorking() = 0;
    // Step 8.
    virtual void FinishStart() {}
    // The preview's change test, and the copy into the live adjustment.
    virtual bool WorkingEquals(const Adjustment& adjustment) const = 0;
    virtual void StoreWorking(Adjustment& live) = 0;
    // The change flags of a preview: the document's colour channels.
    virtual int PreviewChannels() const { return int(DocumentChannels()); }
    // First step of accept (both outcomes).
    virtual void BeforeAccept() {}
    // After the accepted step was kept: the command.
    virtual void SendAccepted(const Adjustment& live);
    // The form's texts.
    virtual void RetranslateTexts() = 0;

    void changeEvent(QEvent* event) override;

private:
    Adjustment* TakeLiveForWrite();

    AdjustLayer* m_owner = nullptr;
    uint32_t m_layerId = 0;
    AdjustmentKind m_kind = AdjustmentKind::Levels;
    // Guarded: the document may close while the panel is open. Held as a
    // QObject so that this header needs no workspace class.
    QPointer<QObject> m_workspace;
    WorkSpace* m_ws = nullptr;
    bool m_started = false;
    bool m_open = false;
    bool m_previewed = false;
};

// A panel with a preset store and a Defaults button.
class PresetPanel : public AdjustmentPanel
{
    Q_OBJECT
public:
    PresetPanel(AdjustLayer* owner, AdjustmentKind kind);
    ~PresetPanel() override;

    PresetsUI* PresetsRow() const { return m_presetsRow; }

public slots:
    virtual void OnRestoreDefaults();

protected slots:
    void SetCustomPreset();
    virtual void Preset_Activated(QString key);
    virtual void Preset_GetParams(Presets::Preset::ptr_t& preset);

protected:
    // The panel kind's process-wide store; null after its exit destruction.
    virtual Presets* Store() const = 0;
    // A new preset holding the working settings.
    virtual Presets::Preset::ptr_t MakePreset() const = 0;
    // The working settings from a stored preset.
    virtual void TakePreset(const Presets::Preset& preset) = 0;
    virtual bool WorkingIsDefault() const = 0;
    virtual void ResetWorking() = 0;

    // CreateDefaultsBox with OnRestoreDefaults and the presets row's Attach
    // (a validation for Levels and Curves).
    void FramePanel(PresetsUI* row, PresetsUI::ValidateHandler validate = {});
    // The same with the panel's own validation slot.
    template <class Panel>
    void FramePanel(PresetsUI* row, void (Panel::*validate)(bool, const Presets::Preset*, bool&))
    {
        auto* panel = static_cast<Panel*>(this);
        FramePanel(row, [panel, validate](bool silence, const Presets::Preset* preset, bool& valid) {
            (panel->*validate)(silence, preset, valid);
        });
    }
    // The validation of presets that record the colour model they were made
    // in (Levels, Curves): a preset of the panel's own type P made in the
    // working colour model fits; any other is refused, with a message
    // unless silence.
    template <class P>
    bool PresetFitsWorkingModel(const Presets::Preset* preset, bool silence)
    {
        const auto* p = dynamic_cast<const P*>(preset);
        const bool fits = p && ColourModelNumber(WorkingChannels()) == p->colorSpace;
        if (!fits && !silence)
            RefuseColourModel();
        return fits;
    }
    void RefuseColourModel();
    void NamePreset() override;
    void ShowPreset(const QString& key);

private:
    PresetsUI* m_presetsRow = nullptr;
    QPointer<Presets> m_store;
};

// A preset holding one record of a panel's working settings. Traits gives
// the record type, the store name, the defaults and the record's Write,
// Read and Equal (the panel's comparison).
template <class Traits>
struct RecordPreset : public Presets::Preset
{
    using Record = typename Traits::Record;
    static constexpr const char* kStoreName = Traits::kStoreName;
    RecordPreset() : record(Traits::Defaults()) {}
    explicit RecordPreset(const Record& r) : record(r) {}
    void Write(SettingsGroupRW& group) const override { Traits::Write(record, group); }
    void Read(const SettingsGroupRO& group) override { Traits::Read(record, group); }
    bool IsDefault() const override { return Traits::Equal(record, Traits::Defaults()); }
    bool IsEqual(const Presets::Preset& other) const override
    {
        const auto* o = dynamic_cast<const RecordPreset*>(&other);
        return o && Traits::Equal(record, o->record);
    }
    Record record;
};

// The process-wide store of presets of type P, named P::kStoreName: made on
// first use (the built-in file, then the user file), destroyed at exit;
// Instance() answers null afterwards.
template <class P>
class PanelPresetStore : public Presets
{
public:
    PanelPresetStore() : Presets(P::kStoreName) {}
    void CreatePreset(Preset::ptr_t& out) override { out = Preset::ptr_t(new P); }

    static Presets* Instance()
    {
        struct Holder
        {
            Holder() : store(new PanelPresetStore)
            {
                store->Load(true);
                store->Load(false);
            }
            ~Holder()
            {
                gone = true;
                if (store)
                    store->SaveIfModified();
                delete store;
                store = nullptr;
            }
            PanelPresetStore* store = nullptr;
        };
        if (gone)
            return nullptr;
        static Holder holder;
        return holder.store;
    }

private:
    static inline bool gone = false;
};

// A panel whose working settings are one record of its adjustment. Traits
// adds to RecordPreset's: the adjustment class A, Get(const A&) and Set(A&,
// record) (the copy into the live adjustment). Preset is the panel's preset
// type: RecordPreset<Traits> or a class derived from it that keeps more.
template <class Traits, class Preset = RecordPreset<Traits>>
class RecordPanel : public PresetPanel
{
public:
    using Record = typename Traits::Record;
    using A = typename Traits::Adjustment;
    using sPreset = Preset;
    using Store_t = PanelPresetStore<sPreset>;

    RecordPanel(AdjustLayer* owner, AdjustmentKind kind) : PresetPanel(owner, kind), m_working(Traits::Defaults()) {}
    const Record& Working() const { return m_working; }

protected:
    Presets* Store() const override { return Store_t::Instance(); }
    void LoadWorking(const Adjustment& a) override
    {
        if (const auto* x = dynamic_cast<const A*>(&a))
            m_working = Traits::Get(*x);
    }
    bool WorkingEquals(const Adjustment& a) const override
    {
        const auto* x = dynamic_cast<const A*>(&a);
        return x && Traits::Equal(m_working, Traits::Get(*x));
    }
    void StoreWorking(Adjustment& live) override
    {
        if (auto* x = dynamic_cast<A*>(&live))
            Traits::Set(*x, m_working);
    }
    Presets::Preset::ptr_t MakePreset() const override { return Presets::Preset::ptr_t(new sPreset(m_working)); }
    void TakePreset(const Presets::Preset& p) override
    {
        if (const auto* x = dynamic_cast<const sPreset*>(&p))
            m_working = x->record;
    }
    bool WorkingIsDefault() const override { return Traits::Equal(m_working, Traits::Defaults()); }
    void ResetWorking() override { m_working = Traits::Defaults(); }

    Record m_working;
};

} // namespace Zorpa::Document
