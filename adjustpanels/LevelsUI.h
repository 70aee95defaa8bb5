// The Levels panel: per channel (the composite of RGB and CMYK first) the
// histogram, the input slider (black, midtone, white) and the output slider
// (black, white) with their spin boxes, three eyedroppers and the automatic
// correction ("Auto", "Options...").
//
// The working settings are a map from channel id to LevelsParams; a channel
// without an entry is neutral, and the empty map is the default.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "adjustpanels/ToneSupport.h"
#include "document/adjustments/ToneTables.h"

#include <QPushButton>

class QLabel;
class ZorpaSpinBox;
class ZorpaSpinBoxDbl;

namespace Zorpa::GUI {
class RangeGradientSlider;
}

namespace Zorpa::Document {

// Drops the neutral entries of a Levels or Curves map.
template <class Map>
void DropNeutralChannels(Map& map)
{
    for (auto it = map.begin(); it != map.end();)
        it = it->second.IsIdentity() ? map.erase(it) : std::next(it);
}
// Brings a Levels or Curves map into the form the adjustment processes: a
// non-neutral composite entry gives every channel of mask an entry;
// otherwise the composite and every neutral entry go. A zero mask changes
// nothing.
template <class Map>
void NormalizeToneChannels(uint32_t mask, Map& map)
{
    if (!mask)
        return;
    const auto composite = map.find(0);
    if (composite != map.end() && !composite->second.IsIdentity()) {
        for (int id = 1; id <= 12; ++id)
            if (mask & (1u << id))
                map.emplace(id, typename Map::mapped_type());
        return;
    }
    map.erase(0);
    DropNeutralChannels(map);
}
inline void NormalizeLevelsChannels(uint32_t mask, LevelsChannels& map) { NormalizeToneChannels(mask, map); }
// The first non-neutral key, else the first key, else 31.
int FirstModifiedChannel(const LevelsChannels& map);
int FirstModifiedChannel(const CurvesChannels& map);
// The channel a panel shows after a load or a preset: the first modified
// channel, or the current one when the map is empty.
template <class Map>
int ChannelToShow(const Map& map, int current)
{
    const int first = FirstModifiedChannel(map);
    return first != 31 ? first : current;
}

// The record binding of the Levels and Curves panels (RecordPanel): the
// working settings are the adjustment's channel map.
template <class A>
struct ToneTraits
{
    using Adjustment = A;
    using Record = decltype(A::channels);
    static Record Defaults() { return Record(); }
    static bool Equal(const Record& a, const Record& b) { return ChannelMapsEqual(a, b); }
    static const Record& Get(const A& x) { return x.channels; }
    static void Set(A& x, const Record& r) { x.channels = r; }
};

struct LevelsTraits : ToneTraits<Adjustment_Levels>
{
    static constexpr const char* kStoreName = "Levels";
    static void Write(const Record& r, SettingsGroupRW& g) { SaveLevelsChannels(r, g); }
    static void Read(Record& r, const SettingsGroupRO& g) { LoadLevelsChannels(r, g); }
    // The channels a preset's composite entry is spread to: a CMYK
    // document's without black.
    static uint32_t PresetChannels(uint32_t mask) { return mask == DataStorage::kColorsCMYK ? 0xE0u : mask; }
};

// A Levels or Curves preset: the map and "ColorSpace", the colour model it
// was made in (ColourModelNumber), which the panels check before they take
// it. A preset of colour model 0 holds the empty map. It is a default preset
// when every entry is neutral.
template <class Traits>
struct TonePreset : public RecordPreset<Traits>
{
    using RecordPreset<Traits>::RecordPreset;
    int32_t colorSpace = 0;
    void Write(SettingsGroupRW& group) const override
    {
        group.setValue(QStringLiteral("ColorSpace"), colorSpace);
        Traits::Write(this->record, group);
    }
    void Read(const SettingsGroupRO& group) override
    {
        colorSpace = group.value(QStringLiteral("ColorSpace"), 0).toInt();
        this->record.clear();
        if (colorSpace != 0)
            Traits::Read(this->record, group);
    }
    bool IsDefault() const override
    {
        for (const auto& e : this->record)
            if (!e.second.IsIdentity())
                return false;
        return true;
    }
};

// What the Levels and Curves panels share around their channel maps: the
// channel shown, the eyedroppers and the automatic correction (ToneTools),
// the map normalised to the document's channels for the preview and the
// command, presets normalised to the working channels and refused in
// another colour model, and the channel shown after a load or a preset.
template <class Traits>
class TonePanel : public RecordPanel<Traits, TonePreset<Traits>>
{
    using Base = RecordPanel<Traits, TonePreset<Traits>>;

public:
    using Entry_t = typename Traits::Record::mapped_type;
    using typename Base::sPreset;

    // toolSettings: the settings group of the correction options.
    TonePanel(AdjustLayer* owner, AdjustmentKind kind, const char* toolSettings)
        : Base(owner, kind), m_tools(this, toolSettings)
    {}
    int CurrentChannel() const { return m_channel; }
    ToneTools& Tools() { return m_tools; }

protected:
    void AfterLoad() override
    {
        m_tools.ResetOptions();
        m_channel = ChannelToShow(this->m_working, m_channel);
    }
    void StoreWorking(Adjustment& live) override
    {
        Base::StoreWorking(live);
        if (auto* a = dynamic_cast<typename Traits::Adjustment*>(&live))
            NormalizeToneChannels(this->DocumentChannels(), a->channels);
    }
    // The command only when the normalised map changes a channel.
    void SendAccepted(const Adjustment& live) override
    {
        if (!this->CommandOutputEnabled())
            return;
        typename Traits::Record map = this->m_working;
        NormalizeToneChannels(this->DocumentChannels(), map);
        DropNeutralChannels(map);
        if (!map.empty())
            this->SendCommand(&live, "SetAdjustLayerParams", this->Workspace());
    }
    // Normalised to the working channels, neutral entries dropped.
    Presets::Preset::ptr_t MakePreset() const override
    {
        auto* p = new sPreset;
        p->record = this->m_working;
        const uint32_t mask = this->WorkingChannels();
        NormalizeToneChannels(Traits::PresetChannels(mask), p->record);
        DropNeutralChannels(p->record);
        if (!p->record.empty())
            p->colorSpace = ColourModelNumber(mask);
        return Presets::Preset::ptr_t(p);
    }
    void Preset_Activated(QString key) override
    {
        Presets::Preset::ptr_t p;
        if (key != QLatin1String("Default") && this->Store())
            p = this->Store()->Find(key);
        if (p)
            this->TakePreset(*p);
        else
            this->m_working.clear();
        m_channel = ChannelToShow(this->m_working, m_channel);
        ShowChannel();
        this->ShowWorking();
        emit this->DefferedUpdate();
    }
    // What the panel shows of the current channel besides its entry (the
    // histogram, the curves' background).
    virtual void ShowChannel() = 0;
    // The histograms of the composite, measured at the end of start.
    void FinishStart() override
    {
        m_tools.BuildHistograms(this->Workspace(), this->WorkingChannels());
        ShowChannel();
    }

    // The eyedroppers lend the window the panel's tool (the grey one in RGB
    // and CMYK only; elsewhere it is left unconnected); "Auto" applies the
    // correction with the remembered options, "Options..." opens its dialog.
    void ConnectControls()
    {
        const int model = ColourModelNumber(this->WorkingChannels());
        for (QToolButton* b : {m_controls.white, m_controls.black, m_controls.grey})
            if (b != m_controls.grey || model == 2 || model == 3)
                ConnectEyedropper(b);
        this->connect(m_controls.autoButton, &QAbstractButton::clicked, this, [this] { RunCorrection(false); });
        this->connect(m_controls.autoOptions, &QAbstractButton::clicked, this, [this] { RunCorrection(true); });
    }
    void ConnectEyedropper(QToolButton* b)
    {
        this->connect(b, &QToolButton::clicked, this, [this, b] { m_tools.OnButton(b); });
    }
    // The correction with the remembered options, or from its dialog: each
    // change of the dialog applied, the working map put back when it is
    // cancelled.
    void RunCorrection(bool withDialog)
    {
        m_tools.LoadOptionsIfNeeded();
        if (!withDialog) {
            ApplyCorrection(m_tools.Options());
            return;
        }
        const typename Traits::Record backup = this->m_working;
        if (!m_tools.RunOptionsDialog(this, [this](const ACCOptions& options) { ApplyCorrection(options); })) {
            this->m_working = backup;
            this->ShowWorking();
        }
        emit this->DefferedUpdate();
    }
    // The automatic correction of the histograms measured at start with
    // options, into the working map; nothing without histograms.
    virtual void ApplyCorrection(const ACCOptions& options) = 0;

    Entry_t& Entry(int id) { return this->m_working[id]; }
    // The current channel's entry, neutral when it has none.
    Entry_t Shown() const
    {
        const auto it = this->m_working.find(m_channel);
        return it == this->m_working.end() ? Entry_t() : it->second;
    }

    int m_channel = 31;
    ToneTools m_tools;
    ToneControls m_controls;
};

class Adj_LevelsUI : public TonePanel<LevelsTraits>
{
    Q_OBJECT
public:
    explicit Adj_LevelsUI(AdjustLayer* owner);
    ~Adj_LevelsUI() override;

protected:
    void SetUpForm() override;
    void ShowWorking() override;
    void BeforeAccept() override;
    void RetranslateTexts() override;
    void ShowChannel() override { ShowHistogram(); }
    void ApplyCorrection(const ACCOptions& options) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnParameterChanged();
    void OnChannelsChanged(int);
    void OnSliderChanged(int index, float position);
    void OnGetColor(const Zorpa::DataStorage::ColorExchange& colour);
    void Preset_Validate(bool silence, const Presets::Preset* preset, bool& valid);

private:
    void ShowHistogram();
    void RefreshSpinBoxes();
    void EndSample();

    QLabel* m_inputLabel = nullptr;
    QLabel* m_outputLabel = nullptr;
    QLabel* m_histogram = nullptr;
    GUI::RangeGradientSlider* m_in = nullptr;
    GUI::RangeGradientSlider* m_out = nullptr;
    ZorpaSpinBox* m_srcDark = nullptr;
    ZorpaSpinBox* m_srcLight = nullptr;
    ZorpaSpinBoxDbl* m_gamma = nullptr;
    ZorpaSpinBox* m_dstDark = nullptr;
    ZorpaSpinBox* m_dstLight = nullptr;
};

using Presets_Adj_LevelsUI = Adj_LevelsUI::Store_t;

} // namespace Zorpa::Document
