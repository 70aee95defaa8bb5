// The Posterize panel: the number of levels, 2 to 255. The panel's record
// carries a second integer (2) beside the levels; presets and comparisons
// use the levels alone.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "document/adjustments/PointAdjustments.h"

namespace Zorpa::GUI {
class Param;
}

namespace Zorpa::Document {

// Get fills this by position, so the order of the fields matters.
struct PosterizeRecord
{
    int32_t levels = 4;
    // Neither Set nor Write passes this on, and Get puts 2 back, so another value lasts only as
    // long as the record itself.
    int32_t second = 2;
};

struct PosterizeTraits
{
    using Adjustment = Adjustment_Posterize;
    using Record = PosterizeRecord;
    static constexpr const char* kStoreName = "Posterize";
    static Record Defaults() { return Record(); }
    // The records {4, 2} and {4, 7} count as equal.
    static bool Equal(const Record& a, const Record& b) { return a.levels == b.levels; }
    // Returned by value, since the record is put together here and a reference would dangle.
    static Record Get(const Adjustment& x) { return Record{x.levels, 2}; }
    static void Set(Adjustment& x, const Record& r) { x.levels = r.levels; }
    static void Write(const Record& r, SettingsGroupRW& g) { SavePosterizeLevels(g, r.levels); }
    // Only levels is handed over; second keeps what r already held.
    static void Read(Record& r, const SettingsGroupRO& g) { LoadPosterizeLevels(g, r.levels); }
};

class Adj_PosterizeUI : public RecordPanel<PosterizeTraits>
{
    Q_OBJECT
public:
    explicit Adj_PosterizeUI(AdjustLayer* owner);
    ~Adj_PosterizeUI() override;

public slots:
    void OnRestoreDefaults() override;

protected:
    void SetUpForm() override;
    void ShowWorking() override;
    void RetranslateTexts() override;

private slots:
    void OnParameterChanged(int);

private:
    // Null until SetUpForm creates it with the panel as parent, which then owns it.
    GUI::Param* m_sample = nullptr;
};

using Presets_Adj_PosterizeUI = Adj_PosterizeUI::Store_t;

} // namespace Zorpa::Document
