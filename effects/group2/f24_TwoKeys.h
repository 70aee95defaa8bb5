// Two Keys: the "black" key colour becomes black and the "white" key colour
// white, channel by channel, with a linear stretch in between. RGB images
// are stretched in place tile by tile at their own sample depth; other
// colour models go through an RGB copy and back.
#pragma once

#include "effects/framework/filterBase.h"

class f24_TwoKeys : public filterBase
{
public:
    enum Param : int {
        kBlack, // twoKeys_Black: the colour that becomes black
        kWhite, // twoKeys_White: the colour that becomes white
        kCount
    };

    f24_TwoKeys();
    ~f24_TwoKeys() override;

    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
