// Scratches: a solid frame of one colour (or, in transparent mode, a fully
// transparent frame) around the photo, worn through by scratches parallel
// to its sides so that the photo shows through: completely along each
// scratch's centre line and middle cross line, less towards the corners of
// its rectangle. An optional outer strip stays unscratched. The scheme is
// that of Strokes (seeded generator, four passes, painting through a
// coverage mask of the frame band).
#pragma once

#include "effects/framework/filterBase.h"

class f03_RStroke : public filterBase
{
public:
    enum Param : int {
        kColorFrame,   // rstrokeColorFrame
        kColorAlpha,   // rstrokeColorAlpha: transparent frame
        kWidthFrame,   // rstrokeWidthFrame: depth, share of a quarter of the shorter side
        kWidthSpace,   // rstrokeWidthSpace: unscratched outer strip, share of the depth
        kWidthStroke,  // rstrokeWidthStroke: half-width of a scratch
        kNumStroke,    // rstrokeNumStroke: scratches per side
        kLengthStroke, // rstrokeLengthStroke
        kSeed,         // rstrokeSeed
        kCount
    };

    f03_RStroke();
    ~f03_RStroke() override;

    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool UsesTransparency() override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
