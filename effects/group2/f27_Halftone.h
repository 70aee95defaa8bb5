// Halftone: the image redrawn as a printed screen, white paper covered with a
// regular grid of dots whose size follows the darkness under each dot. Dots
// take the image's colour at their centre or one ink colour; grid, dot shape,
// pitch, dot size and contrast are parameters, and the colours can first be
// reduced to a few levels. The drawing works on an 8-bit RGBA copy; other
// formats go through a converted working plane and back.
#pragma once

#include "effects/framework/filterBase.h"

class f27_Halftone : public filterBase
{
public:
    enum Param : int {
        kGrid,       // cbHalftoneGrid: Direct, Triangular, Line
        kSign,       // cbHalftoneSign: Circle, Square, Rhomb, Horizontal, Vertical
        kStep,       // halftoneStep: distance between dot rows in pixels
        kSize,       // halftoneSize: dot diameter in pixels
        kBrightness, // halftoneBrightness: contrast of the dot coverage
        kUseColor,   // ckHalftoneColor: dots of one ink colour
        kColor,      // halftoneColor: the ink colour
        kLevels,     // halftoneLevels: 0 off, c: 32 - c levels per channel
        kCount
    };

    f27_Halftone();
    ~f27_Halftone() override;

    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
