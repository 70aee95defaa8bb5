// The Vibrance/Saturation panel: two rows from -100 to 100 with one
// decimal, presets in the store "VibranceSaturation".
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "document/adjustments/ColourAdjustments.h"

namespace Zorpa::GUI {
class ParamDbl;
}

namespace Zorpa::Document {

// What the RecordPanel template is given to handle this adjustment: the store name, the defaults,
// and ways to compare, fetch, assign and serialise a record without naming its fields.
struct VibranceSaturationTraits
{
    using Adjustment = Adjustment_VibranceSaturation;
    using Record = VibranceSaturationParams;
    static constexpr const char* kStoreName = "VibranceSaturation";
    static Record Defaults() { return Record(); }
    // Compares exactly, without a tolerance. A field added to the record has to be added here too,
    // or records that differ only in it count as equal.
    static bool Equal(const Record& a, const Record& b)
    {
        return a.vibrance == b.vibrance && a.saturation == b.saturation;
    }
    static const Record& Get(const Adjustment& x) { return x.params; }
    static void Set(Adjustment& x, const Record& r) { x.params = r; }
    static void Write(const Record& r, SettingsGroupRW& g) { r.Write(g); }
    static void Read(Record& r, const SettingsGroupRO& g) { r.Read(g); }
};

class Adj_VibranceSaturationUI : public RecordPanel<VibranceSaturationTraits>
{
    Q_OBJECT
public:
    explicit Adj_VibranceSaturationUI(AdjustLayer* owner);
    ~Adj_VibranceSaturationUI() override;

protected:
    void SetUpForm() override;
    void ShowWorking() override;
    void RetranslateTexts() override;

private slots:
    void OnVibranceChanged(double b);
    void OnSaturationChanged(double c);

private:
    // Both are null until SetUpForm creates them with the panel as parent, so Qt deletes them
    // together with the panel.
    GUI::ParamDbl* m_vibrance = nullptr;
    GUI::ParamDbl* m_saturation = nullptr;
};

using Presets_Adj_VibranceSaturationUI = Adj_VibranceSaturationUI::Store_t;

} // namespace Zorpa::Document
