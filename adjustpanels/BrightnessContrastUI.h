// The Brightness/Contrast panel: two rows from -200 to 200 with one
// decimal, presets in the store "BrightnessContrast".
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "document/adjustments/PointAdjustments.h"

namespace Zorpa::GUI {
class ParamDbl;
}

namespace Zorpa::Document {

// Static hooks through which the RecordPanel template reaches this adjustment's record, so the
// panel class itself needs just the rows and their handlers.
struct BrightnessContrastTraits
{
    using Adjustment = Adjustment_BrightnessContrast;
    using Record = BrightnessContrastParams;
    // Names the preset store; with another string the panel would look for its presets elsewhere.
    static constexpr const char* kStoreName = "BrightnessContrast";
    static Record Defaults() { return Record(); }
    // The comparison is exact: 10.0 and 10.1 are different records. A field added to the record
    // must be compared here too, or a change to it goes unnoticed.
    static bool Equal(const Record& a, const Record& b)
    {
        return a.brightness == b.brightness && a.contrast == b.contrast;
    }
    static const Record& Get(const Adjustment& x) { return x.params; }
    static void Set(Adjustment& x, const Record& r) { x.params = r; }
    static void Write(const Record& r, SettingsGroupRW& g) { r.Write(g); }
    static void Read(Record& r, const SettingsGroupRO& g) { r.Read(g); }
};

class Adj_BrightnessContrastUI : public RecordPanel<BrightnessContrastTraits>
{
    Q_OBJECT
public:
    explicit Adj_BrightnessContrastUI(AdjustLayer* owner);
    ~Adj_BrightnessContrastUI() override;

protected:
    void SetUpForm() override;
    void ShowWorking() override;
    void RetranslateTexts() override;

private slots:
    void OnBrightnessChanged(double b);
    void OnContrastChanged(double c);

private:
    // Null until SetUpForm creates the rows, so code that may run earlier must test for it.
    GUI::ParamDbl* m_brightness = nullptr;
    GUI::ParamDbl* m_contrast = nullptr;
};

using Presets_Adj_BrightnessContrastUI = Adj_BrightnessContrastUI::Store_t;

} // namespace Zorpa::Document
