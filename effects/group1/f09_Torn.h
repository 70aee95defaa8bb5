// Ragged: a torn-paper edge. A ragged band along the four sides, seeded
// noise smoothed by a majority filter, is filled with the frame colour or cut
// out to transparency; under it an optional soft tint in a second colour runs
// along the image edge.
#pragma once

#include "effects/framework/filterBase.h"

class f09_Torn : public filterBase
{
public:
    enum Param : int {
        kColorFill,   // breakup2ColorFill: colour of the torn band
        kWidthBorder, // breakup2WidthBorder: share of a quarter of the shorter side
        kRegMed,      // breakup2RegMed: radius of the majority filter (0: raw noise)
        kColorAlpha,  // breakup2ColorAlpha: cut the band to transparency
        kSeed,        // breakup2Seed
        kEdgeColor,   // breakup2EdgeColor: colour of the edge tint
        kEdgeApply,   // breakup2EdgeApply: tint strength in percent (0: none)
        kCount
    };

    f09_Torn();
    ~f09_Torn() override;

    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool UsesTransparency() override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
