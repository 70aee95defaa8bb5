// Squares: a frame of squares. The border band along the four sides is the
// outer rings of a regular grid of squares over the whole image, all drawn;
// the frame band inside it is a second grid of which squares are drawn at
// random, densely at the border band and ever more rarely towards the photo.
// Each square goes into a byte coverage mask with a soft or hard edge; the
// mask is painted in one colour per band, in a random colour per square, or
// cut out to transparency. The seed makes the choices repeatable.
#pragma once

#include "effects/framework/filterBase.h"

class f07_Square : public filterBase
{
public:
    enum Param : int {
        kColorFill,    // squareColorFill: colour of the frame band
        kColorRandom,  // squareColorRandom: a random colour per frame square
        kSizeQuad,     // squareSizeQuad: frame square size = band width / this
        kWidthFrame,   // squareWidthFrame: frame band, share of a quarter of the shorter side
        kWidthBorder,  // squareWidthBorder: border band, the same
        kLevelAlpha,   // squareLevelALpha: softness of the square edges
        kColorAlpha,   // squareColorAlpha: cut both bands to transparency
        kSeed,         // squareSeed
        kColorBord,    // squareColorBord: colour of the border band
        kSizeQuadBord, // squareSizeQuadBord: squares across the border band
        kBordRandom,   // squareBordRandom: a random colour per border square
        kCount
    };

    f07_Square();
    ~f07_Square() override;

    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool UsesTransparency() override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
