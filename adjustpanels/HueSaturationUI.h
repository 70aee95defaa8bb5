// The Hue/Saturation panel: hue, saturation and lightness of the Master
// range and six colour ranges (chosen in the mode list; the range strip
// shows and moves a colour range's borders), or the colorize mode with its
// own three values. The strip under the spectrum shows how the Master
// settings turn the hues.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "document/LayerCombinerPool.h"
#include "document/adjustments/ColourAdjustments.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace Zorpa::GUI {
class HueSaturationSlider;
class Param;
} // namespace Zorpa::GUI

namespace Zorpa::Document {

struct HueSaturationTraits
{
    using Adjustment = Adjustment_HueSaturation;
    using Record = HueSaturationParams;
    static constexpr const char* kStoreName = "HueSaturation";
    static Record Defaults() { return Record(); }
    static bool Equal(const Record& a, const Record& b) { return a.Equals(b); }
    static const Record& Get(const Adjustment& x) { return x.params; }
    static void Set(Adjustment& x, const Record& r) { x.params = r; }
    static void Write(const Record& r, SettingsGroupRW& g) { r.Write(g); }
    static void Read(Record& r, const SettingsGroupRO& g) { r.Read(g); }
};

class Adj_HueSaturationUI : public RecordPanel<HueSaturationTraits>
{
    Q_OBJECT
public:
    explicit Adj_HueSaturationUI(AdjustLayer* owner);
    ~Adj_HueSaturationUI() override;

    int RangeIndex() const { return m_range; }
    // The first range whose shifts are not all zero (0 when none is).
    static int FirstModifiedRange(const HueSaturationParams& p);
    // The opaque colour of a hue in whole degrees (above 360: modulo 360).
    static QColor HueToColor(int h);

public slots:
    void OnRestoreDefaults() override;

protected:
    void SetUpForm() override;
    void AfterLoad() override;
    void ShowWorking() override;
    void RetranslateTexts() override;
    void StoreWorking(Adjustment& live) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void Preset_Activated(QString key) override;
    void OnParamChbColorizeChecked();
    void OnParamChbColorize();
    void OnParamChangedColorize(int);
    void OnParamChanged(int);
    void OnComboBoxChanged(int);
    void OnRangeChanged();

private:
    void SyncControls();
    void PaintResultColors();
    void StoreValue(float& field, float value);

    QComboBox* m_mode = nullptr;
    GUI::Param* m_hueColorize = nullptr;
    GUI::Param* m_saturationColorize = nullptr;
    GUI::Param* m_lightnessColorize = nullptr;
    GUI::Param* m_hue = nullptr;
    GUI::Param* m_saturation = nullptr;
    GUI::Param* m_lightness = nullptr;
    QCheckBox* m_colorize = nullptr;
    QLabel* m_origin = nullptr;
    GUI::HueSaturationSlider* m_rangeSelector = nullptr;
    QLabel* m_result = nullptr;
    int m_range = 0;
    RenderCache m_cache;
};

using Presets_Adj_HueSaturationUI = Adj_HueSaturationUI::Store_t;

} // namespace Zorpa::Document
