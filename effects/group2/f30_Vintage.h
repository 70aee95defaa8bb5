// Vintage: a soft vignette. Inside an ellipse-like shape the picture stays as
// it is, outside it the frame colour covers it at the chosen opacity, with a
// smooth transition between; the shape can be moved off centre, made squarer
// or rounder and scaled. With the transparent option the vignette fades the
// alpha channel instead (the image must have one).
#pragma once

#include "effects/framework/filterBase.h"

class f30_Vintage : public filterBase
{
public:
    enum Param : int {
        kFrameColor, // vintageFrameColor: vignette colour
        kColorAlpha, // vintageColorAlpha: fade to transparency instead of colouring
        kFrameWidth, // vintageFrameWidth: size, 1..100 %
        kAmount,     // vintageAmount: opacity, 1..100 %
        kRndss,      // vintageRndss: squarer (< 0) or rounder (> 0), -100..100
        kFeather,    // vintageFeather: smoothness of the transition, 0..100 %
        kShiftPt,    // vintageShiftPt: centre offset as fractions of the half sizes, y up
        kCount
    };

    f30_Vintage();
    ~f30_Vintage() override;

    void InitUi(QWidget* container) override;
    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool UsesTransparency() override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
