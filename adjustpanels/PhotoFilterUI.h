// The Photo Filter panel: one of the 20 built-in filters or a colour of the
// user's, the strength ("Lightness Coefficient", 1 to 100) and whether the
// luminosity is kept.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "document/adjustments/ColourAdjustments.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QRadioButton;

namespace Zorpa::GUI {
class Param;
class colorButton;
} // namespace Zorpa::GUI

namespace Zorpa::Document {

struct PhotoFilterTraits
{
    using Adjustment = Adjustment_PhotoFilter;
    using Record = PhotoFilterParams;
    static constexpr const char* kStoreName = "PhotoFilter";
    static Record Defaults() { return Record(); }
    static bool Equal(const Record& a, const Record& b)
    {
        return a.strength == b.strength && a.color == b.color && a.isFilter == b.isFilter &&
               a.filterColor == b.filterColor && a.preserveLuminosity == b.preserveLuminosity;
    }
    static const Record& Get(const Adjustment& x) { return x.params; }
    static void Set(Adjustment& x, const Record& r) { x.params = r; }
    static void Write(const Record& r, SettingsGroupRW& g);
    static void Read(Record& r, const SettingsGroupRO& g);
};

class PhotoFilterUI : public RecordPanel<PhotoFilterTraits>
{
    Q_OBJECT
public:
    explicit PhotoFilterUI(AdjustLayer* owner);
    ~PhotoFilterUI() override;

    // The built-in filters' names (source texts of the context "PhotoFilter").
    static const char* const kFilterNames[20];

protected:
    void SetUpForm() override;
    void ShowWorking() override;
    void RetranslateTexts() override;

private slots:
    void OnCoefLightnessChanged(int);
    void OnrbFilterOrColorChanged(int btn, bool btnChecked);
    void OnColorChanged(int);
    void OnPositionChanged(int);
    void OnchbPerserveLuminocityChanged(int);

private:
    void Changed();

    QRadioButton* m_rbFilter = nullptr;
    QRadioButton* m_rbColor = nullptr;
    QComboBox* m_filter = nullptr;
    GUI::colorButton* m_color = nullptr;
    QButtonGroup* m_group = nullptr;
    GUI::Param* m_strength = nullptr;
    QCheckBox* m_preserve = nullptr;
};

using Presets_PhotoFilterUI = PhotoFilterUI::Store_t;

} // namespace Zorpa::Document
