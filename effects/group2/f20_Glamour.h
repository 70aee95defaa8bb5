// Glamour: parts of a photo whose colour lies near one of up to six key
// colours (three skin tones by default) are smoothed by an edge-preserving
// filter; everything else stays sharp. The routines are in
// GlamourSmoothing.h.
#pragma once

#include "effects/framework/filterBase.h"

class f20_Glamour : public filterBase
{
public:
    enum Param : int {
        kColor1, // glamour_Color1 .. glamour_Color6: key colours; alpha 0 is an empty slot
        kColor2,
        kColor3,
        kColor4,
        kColor5,
        kColor6,
        kThreshold, // glamour_Threshold: colour tolerance, share of the largest squared Lab distance
        kSigmaC,    // glamour_SigmaC: range sigma of the smoothing in 8-bit levels
        kCount
    };

    f20_Glamour();
    ~f20_Glamour() override;

    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
