// The Exposure panel: the exposure row (CustomSlider, -20 to 20), offset
// (-0.5 to 0.5, four decimals) and gamma (0.01 to 9.99 with 1.0 in the
// middle of the slider), presets in the store "Exposure", and black, grey
// and white point eyedroppers that sample the composite of start.
//
// The eyedroppers' image is the composite taken on the GUI thread when the
// panel starts (as the Levels and Curves panels take theirs), so the tool
// never samples an image still being handed over.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "adjustpanels/ToneSupport.h"
#include "document/adjustments/PointAdjustments.h"

#include <cmath>

class QToolButton;

namespace Zorpa::GUI {
class CustomSlider;
class ParamDbl;
} // namespace Zorpa::GUI

namespace Zorpa::Document {

struct ExposureTraits
{
    using Adjustment = Adjustment_Exposure;
    using Record = ExposureParams;
    static constexpr const char* kStoreName = "Exposure";
    static Record Defaults() { return Record(); }
    // The floats within 1e-6, the colours exactly.
    static bool Equal(const Record& a, const Record& b)
    {
        return std::fabs(a.exposure - b.exposure) <= 1e-6f && std::fabs(a.offset - b.offset) <= 1e-6f &&
               std::fabs(a.gamma - b.gamma) <= 1e-6f && a.blackPoint == b.blackPoint && a.grayPoint == b.grayPoint &&
               a.whitePoint == b.whitePoint;
    }
    static const Record& Get(const Adjustment& x) { return x.params; }
    static void Set(Adjustment& x, const Record& r) { x.params = r; }
    // "exposition", "offset" and "gamma"; the colours are not saved.
    static void Write(const Record& r, SettingsGroupRW& g);
    static void Read(Record& r, const SettingsGroupRO& g);
};

class ExposureUI : public RecordPanel<ExposureTraits>
{
    Q_OBJECT
public:
    explicit ExposureUI(AdjustLayer* owner);
    ~ExposureUI() override;

    ToneTools& Tools() { return m_tools; }

    // The settings a sample at the active point gives (the working settings
    // changed; the sample stored as the point's colour). exposure is the
    // current exposure; exposed for tests.
    enum Point { BlackPoint = 0, GreyPoint = 1, WhitePoint = 2 };
    static void ApplySample(ExposureParams& p, Point point, const QColor& sample);

protected:
    void SetUpForm() override;
    void ShowWorking() override;
    void FinishStart() override;
    void BeforeAccept() override;
    void RetranslateTexts() override;

private slots:
    void OnExpChanged(double value);
    void OnOffsetChanged(double value);
    void OnGammaChanged(double value);
    void OnEyeDropperBtns();
    void OnGetColor(const Zorpa::DataStorage::ColorExchange& colour);

private:
    GUI::CustomSlider* m_exposure = nullptr;
    GUI::ParamDbl* m_offset = nullptr;
    GUI::ParamDbl* m_gamma = nullptr;
    QToolButton* m_black = nullptr;
    QToolButton* m_grey = nullptr;
    QToolButton* m_white = nullptr;
    ToneTools m_tools;
};

using Presets_ExposureUI = ExposureUI::Store_t;

} // namespace Zorpa::Document
