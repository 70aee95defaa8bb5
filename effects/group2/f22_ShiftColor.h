// Shift Colors: the hues of a band (or of every colour) are rotated, with
// soft edges on both sides of the band, and saturation and lightness raised
// or lowered, through hue, saturation and lightness of 8-bit R, G, B.
#pragma once

#include "effects/framework/filterBase.h"

class f22_ShiftColor : public filterBase
{
public:
    enum Param : int {
        kShifter, // shifter: band and shift as text (ShifterValue)
        kPS,      // frame_pS: saturation change, -0.5..0.5
        kPL,      // frame_pL: lightness change, -0.5..0.5
        kCount
    };

    f22_ShiftColor();
    ~f22_ShiftColor() override;

    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
