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

// Brings a Levels map into the form the adjustment processes: a non-neutral
// composite entry gives every channel of mask an entry; otherwise the
// composite and every neutral entry go.
void NormalizeLevelsChannels(uint32_t mask, LevelsChannels& map);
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

class Adj_LevelsUI : public PresetPanel
{
    Q_OBJECT
public:
    struct sPreset : public Presets::Preset
    {
        static constexpr const char* kStoreName = "Levels";
        LevelsChannels map;
        int32_t colorSpace = 0;
        void Write(SettingsGroupRW& group) const override;
        void Read(const SettingsGroupRO& group) override;
        bool IsDefault() const override;
        bool IsEqual(const Presets::Preset& other) const override;
    };
    using Store_t = PanelPresetStore<sPreset>;

    explicit Adj_LevelsUI(AdjustLayer* owner);
    ~Adj_LevelsUI() override;

    const LevelsChannels& Working() const { return m_working; }
    int CurrentChannel() const { return m_channel; }
    ToneTools& Tools() { return m_tools; }

protected:
    void SetUpForm() override;
    void LoadWorking(const Adjustment& adjustment) override;
    void AfterLoad() override;
    void ShowWorking() override;
    void FinishStart() override;
    bool WorkingEquals(const Adjustment& adjustment) const override;
    void StoreWorking(Adjustment& live) override;
    void BeforeAccept() override;
    void SendAccepted(const Adjustment& live) override;
    void RetranslateTexts() override;
    Presets* Store() const override { return Store_t::Instance(); }
    Presets::Preset::ptr_t MakePreset() const override;
    void TakePreset(const Presets::Preset& preset) override;
    bool WorkingIsDefault() const override;
    void ResetWorking() override { m_working.clear(); }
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
    LevelsChannels m_working;
    ToneTools m_tools;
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
