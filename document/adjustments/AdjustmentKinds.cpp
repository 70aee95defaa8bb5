#include "document/adjustments/AdjustmentKinds.h"

#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/GradientMaps.h"
#include "document/adjustments/LUT3D.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"

#include <QCoreApplication>

namespace Zorpa::Document {

const AdjustmentDescriptor AdjustmentDescriptors[kAdjustmentKindCount] = {
    {0, QT_TRANSLATE_NOOP("Adjustments", "Levels"), 1, "Levels_HINT", "Levels", "Levels"},
    {1, QT_TRANSLATE_NOOP("Adjustments", "Curves"), 1, "Curves_HINT", "Curves", "Curves"},
    {2, QT_TRANSLATE_NOOP("Adjustments", "Brightness/Contrast"), 1, "Brightness/Contrast_HINT", "BrightnessContrast",
     "BrightnessContrast"},
    {3, QT_TRANSLATE_NOOP("Adjustments", "Vibrance/Saturation"), 1, "Vibrance/Saturation_HINT", "VibranceSaturation",
     "VibranceSaturation"},
    {4, QT_TRANSLATE_NOOP("Adjustments", "HueSaturation"), 1, "HueSaturation_HINT", "HueSaturation", "HueSaturation"},
    {5, QT_TRANSLATE_NOOP("Adjustments", "ColorBalance"), 1, "ColorBalance_HINT", "ColorBalance", "ColorBalance"},
    {6, QT_TRANSLATE_NOOP("Adjustments", "Invert"), 0, "Invert_HINT", "", "Invert"},
    {7, QT_TRANSLATE_NOOP("Adjustments", "Threshold"), 1, "Threshold_HINT", "Threshold", "Threshold"},
    {8, QT_TRANSLATE_NOOP("Adjustments", "Posterize"), 1, "Posterize_HINT", "Posterize", "Posterize"},
    {9, QT_TRANSLATE_NOOP("Adjustments", "Black && White"), 1, "Black&&White_HINT", "BlackAndWhite", "BlackAndWhite"},
    {10, QT_TRANSLATE_NOOP("Adjustments", "PhotoFilter"), 1, "PhotoFilter_HINT", "PhotoFilter", "PhotoFilter"},
    {11, QT_TRANSLATE_NOOP("Adjustments", "GradientMapSolid"), 1, "GradientMapSolid_HINT", "GradientMapSolid",
     "GradientMapSolid"},
    {12, QT_TRANSLATE_NOOP("Adjustments", "GradientMapNoise"), 1, "GradientMapNoise_HINT", "GradientMapNoise",
     "GradientMapNoise"},
    {13, QT_TRANSLATE_NOOP("Adjustments", "SelectiveColor"), 1, "SelectiveColor_HINT", "SelectiveColor",
     "SelectiveColor"},
    {14, QT_TRANSLATE_NOOP("Adjustments", "3D LUT"), 1, "3DLUT_HINT", "LUT3D", "LUT3D"},
    {15, QT_TRANSLATE_NOOP("Adjustments", "Exposure"), 1, "Exposure_HINT", "Exposure", "Exposure"},
};

Adjustment* CreateAdjustment(int type)
{
    switch (type) {
    case 0: return new Adjustment_Levels;
    case 1: return new Adjustment_Curves;
    case 2: return new Adjustment_BrightnessContrast;
    case 3: return new Adjustment_VibranceSaturation;
    case 4: return new Adjustment_HueSaturation;
    case 5: return new Adjustment_ColorBalance;
    case 6: return new Adjustment_Invert;
    case 7: return new Adjustment_Threshold;
    case 8: return new Adjustment_Posterize;
    case 9: return new Adjustment_BlackAndWhite;
    case 10: return new Adjustment_PhotoFilter;
    case 11: return new Adjustment_GradientMapSolid;
    case 12: return new Adjustment_GradientMapNoise;
    case 13: return new Adjustment_SelectiveColor;
    case 14: return new Adjustment_LUT3D;
    case 15: return new Adjustment_Exposure;
    default: return nullptr;
    }
}

int AdjustmentTypeOfKind(const QString& kind)
{
    for (const AdjustmentDescriptor& d : AdjustmentDescriptors)
        if (kind == QLatin1String(d.kind))
            return d.id;
    return -1;
}

void ProcessInRGB(uint32_t& mask, DataStorage::PixelPlane::ProfilePtr& profile)
{
    mask = (mask & 0x2000u) ? 0x201Cu : 0x1Cu;
    profile = DataStorage::PixelPlane::ProfilePtr();
}

} // namespace Zorpa::Document
