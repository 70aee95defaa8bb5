// The Black and White panel: the six-weight grey mixer and the tint's hue
// and saturation. The coloration value travels with the settings; its row
// stays hidden, so the panel never changes it.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "document/adjustments/ColourAdjustments.h"

namespace Zorpa::GUI {
class GrayMixer;
class HueSaturationWidget;
class Param;
} // namespace Zorpa::GUI

namespace Zorpa::Document {

struct BlackAndWhiteTraits
{
    using Adjustment = Adjustment_BlackAndWhite;
    using Record = BlackAndWhiteParams;
    static constexpr const char* kStoreName = "BlackAndWhite";
    static Record Defaults() { return Record(); }
    static bool Equal(const Record& a, const Record& b) { return a.Equals(b); }
    static const Record& Get(const Adjustment& x) { return x.params; }
    static void Set(Adjustment& x, const Record& r) { x.params = r; }
    static void Write(const Record& r, SettingsGroupRW& g) { r.Save(g); }
    static void Read(Record& r, const SettingsGroupRO& g) { r.Load(g); }
};

class Adj_BlackAndWhiteUI : public RecordPanel<BlackAndWhiteTraits>
{
    Q_OBJECT
public:
    explicit Adj_BlackAndWhiteUI(AdjustLayer* owner);
    ~Adj_BlackAndWhiteUI() override;

protected:
    void SetUpForm() override;
    void ShowWorking() override;
    void RetranslateTexts() override;

private slots:
    void OnParameterChanged();

private:
    GUI::GrayMixer* m_mixer = nullptr;
    GUI::HueSaturationWidget* m_hueSat = nullptr;
    GUI::Param* m_coloration = nullptr;
};

using Presets_Adj_BlackAndWhiteUI = Adj_BlackAndWhiteUI::Store_t;

} // namespace Zorpa::Document
