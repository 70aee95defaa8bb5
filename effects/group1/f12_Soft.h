// Artistic: a soft frame of one to ten parallel gradient bands along the
// four sides, its corners cut out as quarter circles, textured plain
// ("Smooth"), with seeded speckle ("Grain") or with blurred seeded blotches
// ("Spot"); the coverage is filled with the frame colour or cut out to
// transparency.
#pragma once

#include "effects/framework/filterBase.h"

class f12_Soft : public filterBase
{
public:
    enum Param : int {
        kColorFrame,  // softColorFrame: frame colour
        kWidthFrame,  // softWidthFrame: share of a quarter of the shorter side
        kType,        // softType: 0 Smooth, 1 Grain, 2 Spot
        kNum,         // softNum: bands across the frame
        kDirectAlpha, // softDirectAlpha: each band densest at its outer edge
        kColorAlpha,  // softColorAlpha: cut the frame to transparency
        kCircleSize,  // softCircleSize: corner radius, share of a quarter of the shorter side
        kCount
    };

    f12_Soft();
    ~f12_Soft() override;

    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool UsesTransparency() override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);

    // The generator's seed (softSeed). It has no widget, travels in no
    // parameter list and is never reset, so every run draws from 0; it is
    // class-wide like the table, which therefore leaves it out.
    static int Seed();
    static void SetSeed(int seed);
};
