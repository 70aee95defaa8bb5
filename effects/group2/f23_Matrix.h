// Channel Mixer: each of red, green and blue becomes a weighted sum of the
// input red, green and blue plus an offset (one MatrixRow per output
// channel), on 8-bit R, G, B strips.
#pragma once

#include "effects/framework/filterBase.h"

class f23_Matrix : public filterBase
{
public:
    enum Param : int {
        kMatrix1, // matrix1: the red row as text (MatrixRow)
        kMatrix2, // matrix2: the green row
        kMatrix3, // matrix3: the blue row
        kCount
    };

    f23_Matrix();
    ~f23_Matrix() override;

    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
