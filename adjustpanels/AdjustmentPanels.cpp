#include "adjustpanels/AdjustmentPanels.h"

#include "adjustpanels/BrightnessContrastUI.h"
#include "adjustpanels/PosterizeUI.h"
#include "adjustpanels/ThresholdUI.h"
#include "adjustpanels/VibranceSaturationUI.h"
#include "document/adjustments/AdjustmentPanelFactory.h"

namespace Zorpa::Document {

namespace {

template <class Panel>
BaseAutomationUI* Make(AdjustLayer* owner)
{
    return new Panel(owner);
}

struct PanelRow
{
    int type;
    AdjustmentPanelFactory make;
};

const PanelRow kPanels[] = {
    {2, &Make<Adj_BrightnessContrastUI>},
    {3, &Make<Adj_VibranceSaturationUI>},
    {7, &Make<Adj_ThresholdUI>},
    {8, &Make<Adj_PosterizeUI>},
};

} // namespace

void InstallAdjustmentPanels()
{
    for (const PanelRow& row : kPanels)
        SetAdjustmentPanelFactory(row.type, row.make);
}

} // namespace Zorpa::Document
