// Glitch: the look of a corrupted digital picture. The colour channels are
// shifted sideways, blocks are cut out and shifted, shifted inverted or
// stretched at seeded places, grey noise and interlacing bands are laid over
// it. Areas painted with the editor's pen are kept out of the block
// operations. The processing itself is GlitchGenerate (GlitchGenerate.h);
// this class holds the table, the caches that let later runs on the same
// picture skip unchanged stages, and the run that converts the picture to
// 8-bit RGBA and back.
//
// The caches and the mask owner are class-wide like the table. The run holds
// the cache lock for its whole length; Activate, Deactivate and Invalidate
// only take the short state lock (mask owner and a pending "remake all"
// mark), so the GUI never waits for a run. Whoever paints the mask takes
// MaskLock() while it writes.
#pragma once

#include "effects/framework/filterBase.h"

#include <memory>
#include <mutex>

namespace Zorpa::Effects {
struct GlitchSettings;
}

class f32_Glitch : public filterBase
{
public:
    enum Param : int {
        kInverseImage,        // cbInverseImage: glitches run along columns
        kRedShift,            // apRed_shift
        kGreenShift,          // apGreen_shift
        kBlueShift,           // apBlue_shift
        kHeight,              // apHeight_Glitch: block height range, fractions of the height
        kWidth,               // apWidth_Glitch: block width range, multiples of the block height
        kCoefShifts,          // apCoefShifts: largest block shift
        kSeed,                // Seed_Glitch
        kShiftsDensity,       // apSimpleShifts_Density
        kStretchesDensity,    // apSimpleStretches_density
        kStretches,           // apStretches_Glitch: stretch factor range
        kInverseDensity,      // apInverseShifts_density
        kNoiseOpacity,        // apNoise_opacity
        kInterlacing,         // cbInterlacing: 0 Overlay, 1 Softlight
        kInterlacingStep,     // apInterlacing_step
        kInterlacingContrast, // apInterlacing_contrast
        kInterlacingOpacity,  // apInterlacing_opacity
        kCount
    };

    f32_Glitch();
    ~f32_Glitch() override;

    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;
    bool Activate(PluginUI* window, DataUtils* data, Zorpa::DataView::ImageWindow* view,
                  Zorpa::DataView::Navigator* navigator) override;
    bool Deactivate() override;
    bool Invalidate() override;

    static void FillTable(FilterParamTable& table);
    // The settings of a table's current values (range pairs ordered).
    static Zorpa::Effects::GlitchSettings Settings(const FilterParamTable& table);
    // Held while the editor paints into the mask of the mask owner.
    static std::unique_lock<std::mutex> MaskLock();

    struct Block;

private:
    std::shared_ptr<Block> m_block;
};
