// Artistic Crop: a sharp window of the photo inside a frame made of the
// blurred photo tinted with a colour, with an optional thin border around
// the window. The window can be moved by two offsets, and the photo kept as
// it is, scaled whole into the window, or scaled to fill it (cropped). The
// editor computes the same window (ArtisticCropLayout) after a run and keeps
// it as the crop rectangle of the result.
#pragma once

#include "effects/framework/filterBase.h"

class f18_Blur : public filterBase
{
public:
    enum Param : int {
        kBorderColor,  // blurBorderColor
        kBorderSize,   // blurBorderSize: pixels
        kSize,         // blurSize: frame width, share of half the shorter side
        kRadius,       // blurRadius: Gaussian radius times 2; 0 no blur
        kOffsetX,      // blurOffsetX: share of the room the frame leaves
        kOffsetY,      // blurOffsetY
        kColorOpacity, // blurColorOpacity: tint opacity
        kFrameColor,   // blurFrameColor: tint colour
        kRadioNoScale, // blurRadioNoScale: photo unscaled
        kRadioImage,   // blurRadioImage: whole photo scaled into the window
        kRadioBorder,  // blurRadioBorder: photo scaled to fill the window
        kCount
    };

    f18_Blur();
    ~f18_Blur() override;

    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
