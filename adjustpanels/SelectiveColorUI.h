// The Selective Colour panel: one of nine colour ranges at a time ("Tone"),
// its cyan, magenta, yellow and black shifts as whole percentages from -100
// to 100, and the "Relative" switch for all ranges.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "document/adjustments/ColourAdjustments.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace Zorpa::GUI {
class Param;
}

namespace Zorpa::Document {

struct SelectiveColorTraits
{
    using Adjustment = Adjustment_SelectiveColor;
    using Record = SelectiveColorParams;
    static constexpr const char* kStoreName = "SelectiveColor";
    static Record Defaults() { return Record(); }
    static bool Equal(const Record& a, const Record& b) { return a == b; }
    static const Record& Get(const Adjustment& x) { return x.params; }
    static void Set(Adjustment& x, const Record& r) { x.params = r; }
    static void Write(const Record& r, SettingsGroupRW& g) { r.Save(g); }
    static void Read(Record& r, const SettingsGroupRO& g) { r.Load(g); }
};

class SelectiveColorUI : public RecordPanel<SelectiveColorTraits>
{
    Q_OBJECT
public:
    explicit SelectiveColorUI(AdjustLayer* owner);
    ~SelectiveColorUI() override;

    // The range the rows show (0 Reds ... 8 Blacks).
    int RangeIndex() const { return m_range; }
    // The row value of a stored shift: the nearest whole percentage, so that
    // a percentage typed and stored as a float reads back as typed.
    static int PercentOf(float shift);

protected:
    void SetUpForm() override;
    void ShowWorking() override;
    void RetranslateTexts() override;

private slots:
    void OnParameterChanged(int);
    void OnComboBoxChanged(int index);

private:
    QLabel* m_toneLabel = nullptr;
    QComboBox* m_tone = nullptr;
    GUI::Param* m_rows[4] = {};
    QCheckBox* m_relative = nullptr;
    QLabel* m_relativeLabel = nullptr;
    int m_range = 0;
};

using Presets_SelectiveColorUI = SelectiveColorUI::Store_t;

} // namespace Zorpa::Document
