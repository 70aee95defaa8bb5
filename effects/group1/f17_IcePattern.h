// Frost: frost grows inward from the image edges by aggregation of random
// walkers (FrostGrowth.h); every frozen pixel is painted as a small soft
// square of jittered frost colour fading with its distance from the edge,
// the painted layer is composited over the photo, and an optional dark rim
// is laid along the upper-left edges of the painted shapes.
#pragma once

#include "effects/framework/filterBase.h"

class f17_IcePattern : public filterBase
{
public:
    enum Param : int {
        kAsymmetric, // iceAsymmetric: grow one strip and lay it onto all four sides
        kColorFill,  // iceColorFill: base colour of the frost
        kWidth,      // iceWidth: frost depth = shorter side / this
        kFragment,   // iceFragment: 1..10, larger painted squares when higher
        kFade,       // icekAlpha: how fast the frost fades with the distance
        kDensity,    // icep: particles per pixel of the growth area
        kJitter,     // icepc: amplitude of the brightness jitter
        kShadow,     // iceshadow: 1 - strength of the dark rim (1: none)
        kSeed,       // iceSeed
        kCount
    };

    f17_IcePattern();
    ~f17_IcePattern() override;

    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);

    // The step limit of a walking particle (iceMaxStep, 5000). It has no
    // widget, travels in no parameter list and is never reset; it is
    // class-wide like the table, which therefore leaves it out.
    static int MaxStep();
    static void SetMaxStep(int steps);
};
