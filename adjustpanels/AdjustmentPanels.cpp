#include "adjustpanels/AdjustmentPanels.h"

#include "adjustpanels/BlackAndWhiteUI.h"
#include "adjustpanels/BrightnessContrastUI.h"
#include "adjustpanels/ColorBalanceUI.h"
#include "adjustpanels/CurvesUI.h"
#include "adjustpanels/ExposureUI.h"
#include "adjustpanels/GradientMapNoiseUI.h"
#include "adjustpanels/GradientMapSolidUI.h"
#include "adjustpanels/HueSaturationUI.h"
#include "adjustpanels/LUT3DUI.h"
#include "adjustpanels/lutedit/LutEditor.h"
#include "adjustpanels/LevelsUI.h"
#include "adjustpanels/PhotoFilterUI.h"
#include "adjustpanels/PosterizeUI.h"
#include "adjustpanels/SelectiveColorUI.h"
#include "adjustpanels/ThresholdUI.h"
#include "adjustpanels/VibranceSaturationUI.h"
#include "document/adjustments/AdjustmentPanelFactory.h"

#include <QtGlobal>

// Outside every namespace, as Q_INIT_RESOURCE needs.
static void RegisterAdjustmentPanelResources() { Q_INIT_RESOURCE(zorpa_adjustment_panels); }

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
    {0, &Make<Adj_LevelsUI>},
    {1, &Make<Adj_CurvesUI>},
    {2, &Make<Adj_BrightnessContrastUI>},
    {3, &Make<Adj_VibranceSaturationUI>},
    {4, &Make<Adj_HueSaturationUI>},
    {5, &Make<ColorBalanceUI>},
    {7, &Make<Adj_ThresholdUI>},
    {8, &Make<Adj_PosterizeUI>},
    {9, &Make<Adj_BlackAndWhiteUI>},
    {10, &Make<PhotoFilterUI>},
    {11, &Make<GradientMapSolidUI>},
    {12, &Make<GradientMapNoiseUI>},
    {13, &Make<SelectiveColorUI>},
    {14, &Make<Adj_LUT3D_UI>},
    {15, &Make<ExposureUI>},
};

} // namespace

void InstallAdjustmentPanels()
{
    RegisterAdjustmentPanelResources();
    for (const PanelRow& row : kPanels)
        SetAdjustmentPanelFactory(row.type, row.make);
    SetLUTEditorMaker(&MakeLUTEditor);
}

} // namespace Zorpa::Document
