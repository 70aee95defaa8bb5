// The Threshold panel: the level in percent (0 to 100) over the histogram
// of the document's composite image, measured once when the panel starts.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/analysis/HistogramData.h"

#include <vector>

class QLabel;

namespace Zorpa::GUI {
class Param;
}

namespace Zorpa::Document {

struct ThresholdTraits
{
    using Adjustment = Adjustment_Threshold;
    using Record = int32_t;
    static constexpr const char* kStoreName = "Threshold";
    static Record Defaults() { return 50; }
    static bool Equal(Record a, Record b) { return a == b; }
    static Record Get(const Adjustment& x) { return x.level; }
    static void Set(Adjustment& x, Record r) { x.level = r; }
    static void Write(Record r, SettingsGroupRW& g) { SaveThresholdLevel(g, r); }
    static void Read(Record& r, const SettingsGroupRO& g) { LoadThresholdLevel(g, r); }
};

class Adj_ThresholdUI : public RecordPanel<ThresholdTraits>
{
    Q_OBJECT
public:
    explicit Adj_ThresholdUI(AdjustLayer* owner);
    ~Adj_ThresholdUI() override;

    // Measures image: the histograms of its colour channels (the combined
    // one for RGB and CMYK), shown as a 256 x 128 picture of the chosen
    // channel. An empty image clears the list and the picture.
    void UpdateHistogram(const DataStorage::PixelPlane& image);
    const std::vector<DataStorage::HistogramData::Histogram>& Histograms() const { return m_histograms; }
    // The channel id the picture shows (0 before the first measure).
    int ShownChannel() const { return m_shown; }
    QLabel* HistogramLabel() const { return m_image; }

protected:
    void SetUpForm() override;
    void ShowWorking() override;
    void FinishStart() override;
    void RetranslateTexts() override;

private slots:
    void OnThresholdChanged(int b);

private:
    GUI::Param* m_threshold = nullptr;
    QLabel* m_image = nullptr;
    std::vector<DataStorage::HistogramData::Histogram> m_histograms;
    int m_shown = 0;
};

using Presets_Adj_ThresholdUI = Adj_ThresholdUI::Store_t;

} // namespace Zorpa::Document
