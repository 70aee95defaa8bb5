#include "document/adjustments/AdjustmentKinds.h"

#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/GradientMaps.h"
#include "document/adjustments/LUT3D.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"

#include <QCoreApplication>

namespace Zorpa::Document {

const AdjustmentDescriptor AdjustmentDescriptors[kAdjustmentKindCount] = {
    {AdjustmentKind::Levels, QT_TRANSLATE_NOOP("Adjustments", "Levels"), 1, "Levels_HINT", "Levels", "Levels"},
    {AdjustmentKind::Curves, QT_TRANSLATE_NOOP("Adjustments", "Curves"), 1, "Curves_HINT", "Curves", "Curves"},
    {AdjustmentKind::BrightnessContrast, QT_TRANSLATE_NOOP("Adjustments", "Brightness/Contrast"), 1,
     "Brightness/Contrast_HINT", "BrightnessContrast", "BrightnessContrast"},
    {AdjustmentKind::VibranceSaturation, QT_TRANSLATE_NOOP("Adjustments", "Vibrance/Saturation"), 1,
     "Vibrance/Saturation_HINT", "VibranceSaturation", "VibranceSaturation"},
    {AdjustmentKind::HueSaturation, QT_TRANSLATE_NOOP("Adjustments", "HueSaturation"), 1, "HueSaturation_HINT",
     "HueSaturation", "HueSaturation"},
    {AdjustmentKind::ColorBalance, QT_TRANSLATE_NOOP("Adjustments", "ColorBalance"), 1, "ColorBalance_HINT",
     "ColorBalance", "ColorBalance"},
    {AdjustmentKind::Invert, QT_TRANSLATE_NOOP("Adjustments", "Invert"), 0, "Invert_HINT", "", "Invert"},
    {AdjustmentKind::Threshold, QT_TRANSLATE_NOOP("Adjustments", "Threshold"), 1, "Threshold_HINT", "Threshold",
     "Threshold"},
    {AdjustmentKind::Posterize, QT_TRANSLATE_NOOP("Adjustments", "Posterize"), 1, "Posterize_HINT", "Posterize",
     "Posterize"},
    {AdjustmentKind::BlackAndWhite, QT_TRANSLATE_NOOP("Adjustments", "Black && White"), 1, "Black&&White_HINT",
     "BlackAndWhite", "BlackAndWhite"},
    {AdjustmentKind::PhotoFilter, QT_TRANSLATE_NOOP("Adjustments", "PhotoFilter"), 1, "PhotoFilter_HINT", "PhotoFilter",
     "PhotoFilter"},
    {AdjustmentKind::GradientMapSolid, QT_TRANSLATE_NOOP("Adjustments", "GradientMapSolid"), 1, "GradientMapSolid_HINT",
     "GradientMapSolid", "GradientMapSolid"},
    {AdjustmentKind::GradientMapNoise, QT_TRANSLATE_NOOP("Adjustments", "GradientMapNoise"), 1, "GradientMapNoise_HINT",
     "GradientMapNoise", "GradientMapNoise"},
    {AdjustmentKind::SelectiveColor, QT_TRANSLATE_NOOP("Adjustments", "SelectiveColor"), 1, "SelectiveColor_HINT",
     "SelectiveColor", "SelectiveColor"},
    {AdjustmentKind::LUT3D, QT_TRANSLATE_NOOP("Adjustments", "3D LUT"), 1, "3DLUT_HINT", "LUT3D", "LUT3D"},
    {AdjustmentKind::Exposure, QT_TRANSLATE_NOOP("Adjustments", "Exposure"), 1, "Exposure_HINT", "Exposure",
     "Exposure"},
};

Adjustment* CreateAdjustment(AdjustmentKind type)
{
    switch (type) {
    case AdjustmentKind::Levels: return new Adjustment_Levels;
    case AdjustmentKind::Curves: return new Adjustment_Curves;
    case AdjustmentKind::BrightnessContrast: return new Adjustment_BrightnessContrast;
    case AdjustmentKind::VibranceSaturation: return new Adjustment_VibranceSaturation;
    case AdjustmentKind::HueSaturation: return new Adjustment_HueSaturation;
    case AdjustmentKind::ColorBalance: return new Adjustment_ColorBalance;
    case AdjustmentKind::Invert: return new Adjustment_Invert;
    case AdjustmentKind::Threshold: return new Adjustment_Threshold;
    case AdjustmentKind::Posterize: return new Adjustment_Posterize;
    case AdjustmentKind::BlackAndWhite: return new Adjustment_BlackAndWhite;
    case AdjustmentKind::PhotoFilter: return new Adjustment_PhotoFilter;
    case AdjustmentKind::GradientMapSolid: return new Adjustment_GradientMapSolid;
    case AdjustmentKind::GradientMapNoise: return new Adjustment_GradientMapNoise;
    case AdjustmentKind::SelectiveColor: return new Adjustment_SelectiveColor;
    case AdjustmentKind::LUT3D: return new Adjustment_LUT3D;
    case AdjustmentKind::Exposure: return new Adjustment_Exposure;
    default: return nullptr;
    }
}

std::optional<AdjustmentKind> AdjustmentTypeOfKind(const QString& kind)
{
    for (const AdjustmentDescriptor& d : AdjustmentDescriptors)
        if (kind == QLatin1String(d.kind))
            return d.id;
    return std::nullopt;
}

void ProcessInRGB(uint32_t& mask, DataStorage::PixelPlane::ProfilePtr& profile)
{
    mask = (mask & DataStorage::kAlphaMask) ? DataStorage::kMaskRGB : DataStorage::kColorsRGB;
    profile = DataStorage::PixelPlane::ProfilePtr();
}

} // namespace Zorpa::Document
