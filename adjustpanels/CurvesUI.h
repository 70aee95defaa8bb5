// The Curves panel: one tone curve per channel (the composite of RGB and
// CMYK first), each defined by points (spline mode) or drawn as a table
// (pen mode), shown together over the histogram of the channel edited, with
// the input range slider under them, four eyedroppers (black, grey and
// white point, add a point) and the automatic correction.
//
// The working settings are a map from channel id to CurveParams; a channel
// without an entry is neutral, and the empty map is the default.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "adjustpanels/LevelsUI.h"
#include "adjustpanels/ToneSupport.h"
#include "document/adjustments/ToneTables.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace Zorpa::GUI {
class CurvesWidget;
class GradientWidget;
class RangeGradientSlider;
} // namespace Zorpa::GUI

namespace Zorpa::Document {

// The Curves form of NormalizeLevelsChannels (the LUT editor's too).
inline void NormalizeCurvesChannels(uint32_t mask, CurvesChannels& map) { NormalizeToneChannels(mask, map); }

struct CurvesTraits : ToneTraits<Adjustment_Curves>
{
    static constexpr const char* kStoreName = "Curves";
    static void Write(const Record& r, SettingsGroupRW& g) { SaveCurvesChannels(r, g); }
    static void Read(Record& r, const SettingsGroupRO& g) { LoadCurvesChannels(r, g); }
    static uint32_t PresetChannels(uint32_t mask) { return mask; }
};

class Adj_CurvesUI : public TonePanel<CurvesTraits>
{
    Q_OBJECT
public:
    explicit Adj_CurvesUI(AdjustLayer* owner);
    ~Adj_CurvesUI() override;

    GUI::CurvesWidget* CurveBox() const { return m_curves; }
    // The curve of a channel id in the widget: 0 in a one-channel document;
    // else 0 for 0, 1, 9; 1 for 2, 5, 10; 2 for 3, 6, 11; 3 for 4, 7; 4 for
    // 8; -1 for any other id.
    int CurveIndexOfChannel(int id) const;
    static QColor CurveChannelColor(int id);

signals:
    void DefferedUpdateIfClipped();
    void ParamsToUICalled();

protected:
    void SetUpForm() override;
    void ShowWorking() override;
    void BeforeAccept() override;
    void RetranslateTexts() override;
    void ShowChannel() override { ShowBackground(); }
    void ApplyCorrection(const ACCOptions& options) override;

private slots:
    void OnChannelsChanged(int);
    void OnCurvesBoxMode();
    void OnCurveBoxChanged(int index);
    void OnCurveBoxUpdateBackground();
    void OnCurvesSliderChanged(int index, float x);
    void OnClickColor(const Zorpa::DataStorage::ColorExchange& colour, const QPoint& point);
    void OnSelectColor(const Zorpa::DataStorage::ColorExchange& colour, const QPoint& point);
    void OnReleaseColor();
    void Preset_Validate(bool silence, const Presets::Preset* preset, bool& valid);

private:
    // The channels the widget holds curves of (with bit 0 for a composite).
    uint32_t CurveChannels() const;
    void SetCurves();
    void SetModeControls();
    void ShowBackground();
    void SetRangeStops(const CurveParams& r);

    int m_pressY = 0;
    float m_addInput = 0.0f;
    float m_addOutput = 0.0f;
    QToolButton* m_splineMode = nullptr;
    QToolButton* m_penMode = nullptr;
    QPushButton* m_smooth = nullptr;
    GUI::GradientWidget* m_frame = nullptr;
    GUI::CurvesWidget* m_curves = nullptr;
    GUI::RangeGradientSlider* m_range = nullptr;
    QToolButton* m_addPoint = nullptr;
};

using Presets_Adj_CurvesUI = Adj_CurvesUI::Store_t;

} // namespace Zorpa::Document
