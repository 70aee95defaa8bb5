// Black and White: every pixel's grey level is built from its colour with
// one weight per hue direction (red, yellow, green, cyan, blue, magenta),
// then optionally tinted with one hue and saturation, and a share of the
// source colour can be kept. The work is done on 8-bit R, G, B strips
// (RgbStrips.h); per-pixel rules are in ToneMath.h.
#pragma once

#include "effects/framework/filterBase.h"

class f21_BlackAndWhite : public filterBase
{
public:
    enum Param : int {
        kGrayMixer, // grayMixer: six weights as text (GrayMixerWeights)
        kHsCtrl,    // hsCtrl: tint hue and saturation as text (HueSaturationValue)
        kBwParam,   // bwParam: share of the source colour kept, 0..0.8
        kCount
    };

    f21_BlackAndWhite();
    ~f21_BlackAndWhite() override;

    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
