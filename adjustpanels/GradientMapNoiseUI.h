// The noise gradient map panel: the gradient's colour model (RGB, HSB,
// LAB), the range of each of its three channels in percent, the roughness,
// the seed (typed or drawn by "Random Seed"), dithering and transparency.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "document/adjustments/GradientMaps.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class ZorpaDualParam;
class ZorpaSpinBox;

namespace Zorpa::GUI {
class Param;
} // namespace Zorpa::GUI

namespace Zorpa::Document {

struct GradientMapNoiseTraits
{
    using Adjustment = Adjustment_GradientMapNoise;
    using Record = GradientMapNoiseParams;
    static constexpr const char* kStoreName = "GradientMapNoise";
    static Record Defaults() { return Record(); }
    static bool Equal(const Record& a, const Record& b) { return a.Equals(b); }
    static const Record& Get(const Adjustment& x) { return x.params; }
    static void Set(Adjustment& x, const Record& r) { x.params = r; }
    static void Write(const Record& r, SettingsGroupRW& g);
    static void Read(Record& r, const SettingsGroupRO& g) { r.Read(g); }
};

class GradientMapNoiseUI : public RecordPanel<GradientMapNoiseTraits>
{
    Q_OBJECT
public:
    explicit GradientMapNoiseUI(AdjustLayer* owner);
    ~GradientMapNoiseUI() override;

public slots:
    void OnRestoreDefaults() override;

protected:
    void SetUpForm() override;
    void AfterLoad() override;
    void ShowWorking() override;
    void RetranslateTexts() override;
    // The document's whole format code: alpha (0x2000) and the rest go with
    // the colour bits, since the map may make the layer transparent.
    int PreviewChannels() const override { return int(DocumentFormat()); }

private slots:
    void Preset_Activated(QString key) override;
    void OnColorModelTypeActivated(int index);
    void OnSeedChanged();
    void OnChannel1Changed(int val1, int val2);
    void OnChannel2Changed(int val1, int val2);
    void OnChannel3Changed(int val1, int val2);
    void OnRoughnessChanged(int val);
    void OnUseTransparencyChanged(bool use);
    void OnBtnRandomSeedClicked();
    void OnChDitheringChanged(bool dithering);

private:
    void ShowChannelControls(uint32_t model);
    void ChannelChanged(int c, int low, int high);
    void Changed();

    QLabel* m_modelLabel = nullptr;
    QComboBox* m_model = nullptr;
    ZorpaDualParam* m_channels[3] = {};
    GUI::Param* m_roughness = nullptr;
    QPushButton* m_randomSeed = nullptr;
    ZorpaSpinBox* m_seed = nullptr;
    QCheckBox* m_dithering = nullptr;
    QCheckBox* m_transparency = nullptr;
};

using Presets_GradientMapNoiseUI = GradientMapNoiseUI::Store_t;

} // namespace Zorpa::Document
