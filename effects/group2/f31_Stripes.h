// Stripes: the picture cut into parallel bands at a chosen slope, optionally
// bent into concentric arcs. The start stripe keeps its colours; the stripes
// on either side are recoloured with a strength growing with their distance
// from it, each side with its own hue, saturation and luminance shifts or a
// colorize colour. Splitter lines (or one-pixel seams) separate the stripes.
// RandomizeParams draws random shapes or colours for the page's buttons.
#pragma once

#include "effects/framework/filterBase.h"

class SeededRandom;

class f31_Stripes : public filterBase
{
public:
    enum Param : int {
        kStripeCount,   // stripeStripeCount
        kStripeSlope,   // stripeStripeSlope: degrees, 0 vertical stripes
        kStripeBend,    // stripeStripeBend
        kStartAlign,    // stripeStartAlign: Center, Left, Right
        kStartFixed,    // stripeStartFixed
        kStartWidth,    // stripeStartWidth: percent of the span
        kFrameColor,    // stripeFrameColor: splitter colour
        kFrameWidth,    // stripeFrameWidth: splitter width in pixels, 0 a seam
        kLeftHueDelta,  // stripeLeftHueDelta
        kLeftSatDelta,  // stripeLeftSatDelta
        kLeftLumDelta,  // stripeLeftLumDelta
        kLeftColorize,  // stripeLeftColorize
        kLeftColor,     // stripeLeftColor
        kRightHueDelta, // stripeRightHueDelta
        kRightSatDelta, // stripeRightSatDelta
        kRightLumDelta, // stripeRightLumDelta
        kRightColorize, // stripeRightColorize
        kRightColor,    // stripeRightColor
        kCount
    };

    f31_Stripes();
    ~f31_Stripes() override;

    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    // Bit 1: a random shape; bit 2: random colours (shape draws first). Changes
    // current values only. The process-wide generator starts from the time in
    // seconds on first use; the second form draws from the given one.
    void RandomizeParams(int modeBits);
    void RandomizeParams(int modeBits, SeededRandom& generator);

    static void FillTable(FilterParamTable& table);
};
