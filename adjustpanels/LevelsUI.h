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

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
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

class Adj_LevelsUI : public RecordPanel<LevelsTraits, TonePreset<LevelsTraits>>
{
    Q_OBJECT
public:
    explicit Adj_LevelsUI(AdjustLayer* owner);
    ~Adj_LevelsUI() override;

    int CurrentChannel() const { return m_channel; }
    ToneTools& Tools() { return m_tools; }

protected:
    void SetUpForm() override;
    void AfterLoad() override;
    void ShowWorking() override;
    void FinishStart() override;
    // The working map normalised to the document's channels.
    void StoreWorking(Adjustment& live) override;
    void BeforeAccept() override;
    void SendAccepted(const Adjustment& live) override;
    void RetranslateTexts() override;
    // Normalised to the working channels, neutral entries dropped.
    Presets::Preset::ptr_t MakePreset() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnParameterChanged();
    void OnChannelsChanged(int);
    void OnSliderChanged(int index, float position);
    void OnEyeDropperBtns();
    void OnAutoBtns();
    void OnGetColor(const Zorpa::DataStorage::ColorExchange& colour);
    void OnGetAutoLevelsParams();
    void Preset_Activated(QString key) override;
    void Preset_Validate(bool silence, const Presets::Preset* preset, bool& valid);

private:
    LevelsParams& Entry(int id) { return m_working[id]; }
    LevelsParams Shown() const;
    void ShowHistogram();
    void RefreshSpinBoxes();
    void EndSample();

    int m_channel = 31;
    ToneTools m_tools;
    QLabel* m_inputLabel = nullptr;
    QLabel* m_channelLabel = nullptr;
    QLabel* m_outputLabel = nullptr;
    QComboBox* m_channels = nullptr;
    QLabel* m_histogram = nullptr;
    GUI::RangeGradientSlider* m_in = nullptr;
    GUI::RangeGradientSlider* m_out = nullptr;
    ZorpaSpinBox* m_srcDark = nullptr;
    ZorpaSpinBox* m_srcLight = nullptr;
    ZorpaSpinBoxDbl* m_gamma = nullptr;
    ZorpaSpinBox* m_dstDark = nullptr;
    ZorpaSpinBox* m_dstLight = nullptr;
    QToolButton* m_white = nullptr;
    QToolButton* m_grey = nullptr;
    QToolButton* m_black = nullptr;
    QPushButton* m_auto = nullptr;
    QPushButton* m_autoOptions = nullptr;
};

using Presets_Adj_LevelsUI = Adj_LevelsUI::Store_t;

} // namespace Zorpa::Document
