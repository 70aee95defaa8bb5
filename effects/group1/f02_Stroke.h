// Strokes: a frame of soft brush strokes along the four sides, brightest on
// their centre lines and fading towards ends and edges, placed by the seeded
// generator so that they thin out towards the inside; painted in one colour,
// or erasing the photo's alpha in transparent mode. Only the frame band is
// visited when painting; the rest of the photo stays as it was.
#pragma once

#include "effects/framework/filterBase.h"

class f02_Stroke : public filterBase
{
public:
    enum Param : int {
        kColorFrame,   // strokeColorFrame: stroke colour
        kColorAlpha,   // strokeColorAlpha: strokes erase alpha instead
        kWidthFrame,   // strokeWidthFrame: depth, share of a quarter of the shorter side
        kWidthStroke,  // strokeWidthStroke: half-width of a stroke, same scale
        kNumStroke,    // strokeNumStroke: strokes per side
        kLengthStroke, // strokeLengthStroke: scales the random length
        kSeed,         // strokeSeed
        kCount
    };

    f02_Stroke();
    ~f02_Stroke() override;

    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool UsesTransparency() override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
