// The Colour Balance panel: three tabs (shadows, midtones, highlights) of
// three shifts from -100 to 100 and "Preserve Luminocity". In a Lab
// document the cyan-red rows are hidden and the other two read green-magenta
// and blue-yellow.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "document/adjustments/ColourAdjustments.h"

class QCheckBox;
class QTabWidget;

namespace Zorpa::GUI {
class Param;
}

namespace Zorpa::Document {

struct ColorBalanceTraits
{
    using Adjustment = Adjustment_ColorBalance;
    using Record = ColorBalanceParams;
    static constexpr const char* kStoreName = "ColorBalance";
    static Record Defaults() { return Record(); }
    static bool Equal(const Record& a, const Record& b);
    static const Record& Get(const Adjustment& x) { return x.params; }
    static void Set(Adjustment& x, const Record& r) { x.params = r; }
    static void Write(const Record& r, SettingsGroupRW& g);
    static void Read(Record& r, const SettingsGroupRO& g);
};

class ColorBalanceUI : public RecordPanel<ColorBalanceTraits>
{
    Q_OBJECT
public:
    explicit ColorBalanceUI(AdjustLayer* owner);
    ~ColorBalanceUI() override;

    // The rows in record order (shadows, midtones, highlights; each cyan-red,
    // magenta-green, yellow-blue).
    GUI::Param* Row(int i) const { return m_rows[i]; }

protected:
    void SetUpForm() override;
    void ShowWorking() override;
    void RetranslateTexts() override;

private slots:
    void OnColorChanged();
    void OnchbPerserveLuminocityChanged();

private:
    QTabWidget* m_tabs = nullptr;
    GUI::Param* m_rows[9] = {};
    QCheckBox* m_preserve = nullptr;
    bool m_lab = false;
};

using Presets_ColorBalanceUI = ColorBalanceUI::Store_t;

} // namespace Zorpa::Document
