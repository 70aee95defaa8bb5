/*
 * Connects each listed adjustment kind to the panel class that edits it. A constant table pairs a
 * kind with an instance of the Make template, and InstallAdjustmentPanels hands the pairs to the
 * factory registry, so panels are built only when a factory is called. The same call registers the
 * library's resources and the LUT editor's maker.
 */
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

// A constructor has no address to store in a table, so each panel class gets this plain function
// with the common factory signature. The new panel has no parent, and the caller takes charge of
// deleting it.
template <class Panel>
BaseAutomationUI* Make(AdjustLayer* owner)
{
    return new Panel(owner);
}

struct PanelRow
{
    AdjustmentKind type;
    AdjustmentPanelFactory make;
};

const PanelRow kPanels[] = {
    {AdjustmentKind::Levels, &Make<Adj_LevelsUI>},
    {AdjustmentKind::Curves, &Make<Adj_CurvesUI>},
    {AdjustmentKind::BrightnessContrast, &Make<Adj_BrightnessContrastUI>},
    {AdjustmentKind::VibranceSaturation, &Make<Adj_VibranceSaturationUI>},
    {AdjustmentKind::HueSaturation, &Make<Adj_HueSaturationUI>},
    {AdjustmentKind::ColorBalance, &Make<ColorBalanceUI>},
    {AdjustmentKind::Threshold, &Make<Adj_ThresholdUI>},
    {AdjustmentKind::Posterize, &Make<Adj_PosterizeUI>},
    {AdjustmentKind::BlackAndWhite, &Make<Adj_BlackAndWhiteUI>},
    {AdjustmentKind::PhotoFilter, &Make<PhotoFilterUI>},
    {AdjustmentKind::GradientMapSolid, &Make<GradientMapSolidUI>},
    {AdjustmentKind::GradientMapNoise, &Make<GradientMapNoiseUI>},
    {AdjustmentKind::SelectiveColor, &Make<SelectiveColorUI>},
    {AdjustmentKind::LUT3D, &Make<Adj_LUT3D_UI>},
    {AdjustmentKind::Exposure, &Make<ExposureUI>},
};

} // namespace

void InstallAdjustmentPanels()
{
    // Done before any factory is set, so a panel cannot be built without its resources. Qt
    // resources in a static library need this explicit call, as the linker may drop their
    // automatic registration.
    RegisterAdjustmentPanelResources();
    for (const PanelRow& row : kPanels)
        SetAdjustmentPanelFactory(row.type, row.make);
    SetLUTEditorMaker(&MakeLUTEditor);
}

} // namespace Zorpa::Document
