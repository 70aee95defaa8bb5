// Spray: a sprayed edge. Many small soft noisy blobs are scattered along the
// four sides into a coverage mask, densest at the image edge, which is filled
// with the frame colour or cut out to transparency. In reverse the sides
// start as a solid band and the blobs eat it away.
#pragma once

#include "effects/framework/filterBase.h"

class f11_Rod : public filterBase
{
public:
    enum Param : int {
        kColorFrame, // rodColorFrame: frame colour
        kWidthFrame, // rodWidthFrame: share of a quarter of the shorter side
        kMaxSizeX,   // rodMaxSizeX: largest half-size across a side, share of an eighth
        kMaxSizeY,   // rodMaxSizeY: largest half-size along a side, the same
        kNumStroke,  // rodNumStroke: the longer side gets 5 x this many blobs
        kColorAlpha, // rodColorAlpha: cut the frame to transparency
        kSeed,       // rodSeed
        kReverse,    // rodReverse: start from a solid band and erase it
        kCount
    };

    f11_Rod();
    ~f11_Rod() override;

    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool UsesTransparency() override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
