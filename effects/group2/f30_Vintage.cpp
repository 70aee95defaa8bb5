/*
 * Lays a vignette over a picture by building a 16-bit mask from the settings, then painting the
 * frame colour through it or, in transparent mode, working the mask into the alpha channel. Run
 * takes one of two routes: a coloured vignette whose mask mirrors is expanded from one quadrant
 * and painted in bands, while the rest goes through a mask of the whole picture. On both routes
 * the source is copied to the destination after the mask step, since the painting works in place.
 * Progress and cancellation reach the mask builders through hooks that call back into the
 * FilterRun.
 */
#include "effects/group2/f30_Vintage.h"

#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/kernels/Drivers.h"
#include "effects/framework/FilterRun.h"
#include "effects/group1/TransparentFrameOption.h"
#include "effects/group2/VintageMask.h"
#include "effects/support/Painting.h"

#include <algorithm>
#include <cmath>

using namespace Zorpa::DataStorage;
using namespace Zorpa::Effects;

f30_Vintage::f30_Vintage() { m_table = FilterParamTable::Shared<f30_Vintage>(&f30_Vintage::FillTable); }

f30_Vintage::~f30_Vintage() = default;

void f30_Vintage::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kFrameColor].InitColor("vintageFrameColor", QColor(0, 0, 0, 255));
    t[kColorAlpha].InitBool("vintageColorAlpha", false);
    t[kFrameWidth].InitIntStep("vintageFrameWidth", 50, 1, 100, 1, true);
    t[kAmount].InitIntStep("vintageAmount", 50, 1, 100, 1, true);
    t[kRndss].InitInt("vintageRndss", 0, -100, 100, -100.0f, 100.0f, false);
    t[kFeather].InitIntStep("vintageFeather", 35, 0, 100, 1, true);
    t[kShiftPt].InitPoint("vintageShiftPt", QPointF(0, 0));
}

void f30_Vintage::InitUi(QWidget* container)
{
    // Ranges for the four sliders; the colour, the check box and the shift
    // widget are only looked up.
    for (int i : {int(kFrameWidth), int(kAmount), int(kRndss), int(kFeather)})
        Params()[i].SetupWidget(container);
}

void f30_Vintage::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    FilterParamTable& t = Params();
    // The flag is read after this call, so the colour widgets follow the value the record holds
    // once the lock has been applied.
    ApplyTransparencyLock(t[kColorAlpha], page, mode);
    const bool coloured = !t[kColorAlpha].Bool();
    SetNamedWidgetEnabled(page, "vintageFrameColor", coloured);
    SetNamedWidgetEnabled(page, "vintageColorFrame_label", coloured);
}

bool f30_Vintage::UsesTransparency() { return Params()[kColorAlpha].Bool(); }

namespace {

// Works in place: alpha is both a source and the target. T has to match the sample type of the
// alpha channel, while the mask is read as 16-bit.
template <typename T>
bool FadeAlpha(DataChannel& alpha, const DataChannel& mask, int o, ProgressData* progress)
{
    DataProcessing_invert_mul<T, uint16_t> op(o);
    return ProcessChannels3(op, ProcessingTarget(&alpha, alpha.bounds()), ProcessingSource(&alpha),
                            ProcessingSource(&mask), progress);
}

} // namespace

bool f30_Vintage::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                      const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.Size().width(), H = source.Size().height();
    if (source.NumLevels() == 0 || W < 1 || H < 1)
        return false;

    QColor colour = run.P(kFrameColor).Color();
    const bool transparent = run.P(kColorAlpha).Bool();
    const int A = run.P(kAmount).Int();
    VintageSettings s;
    s.size = run.P(kFrameWidth).Int();
    s.rndss = run.P(kRndss).Int();
    s.feather = run.P(kFeather).Int();
    const QPointF shift = run.P(kShiftPt).Point();
    // Offsets beyond a million half sizes (lists only) put the centre far
    // off the picture either way; the bound keeps the rounding defined.
    const auto offset = [](double v) {
        // Turns a fraction into whole hundredths: 0.25 becomes 25 and -0.5 becomes -50. At the
        // bound the product is 1e8, which fits a 32-bit int. NaN would slip through the clamp, so
        // it and the infinities are caught first and mean no shift.
        return std::isfinite(v) ? int(std::lround(std::clamp(v, -1e6, 1e6) * 100.0)) : 0;
    };
    s.shiftX = offset(shift.x());
    s.shiftY = offset(shift.y());

    // Checked before any mask work, so a refusal leaves the destination untouched.
    if (transparent && !source.GetLevel(0).HasChannel(kChannelAlpha))
        return run.Fail(FilterMessages::kNoAlpha);

    if (!transparent && A > 0 && VintageMaskMirrors(s, W, H, true)) {
        // Only the mask's quadrant is held; each band of tile rows gets its
        // rows of the whole mask, mirrored from it, and is painted.
        DataChannel Q(QSize(W, H), kChannelU16);
        // beginStage stays unset here because Run itself splits the progress, 0.8 for the quadrant
        // and 0.2 for the painting. The whole-mask route below passes it on instead.
        VintageProgress hooks;
        hooks.setTotal = [&run](int n) { run.SetTotal(n); };
        hooks.stepBy = [&run](int n) { run.StepBy(n); };
        hooks.cancelled = [&run] { return run.Cancelled(); };
        run.BeginStage(0.8);
        if (!BuildVintageMaskQuadrant(Q, s, &hooks))
            return false;
        run.BeginStage(0.2);
        destination = source;
        // The amount replaces the alpha the colour came with: 50 gives an alpha of 0.5.
        colour.setAlphaF(double(A) / 100.0);
        constexpr int kBandRows = 1024;
        // Rounded up: 2500 rows make 3 bands, of 1024, 1024 and 452 rows.
        run.SetTotal((H + kBandRows - 1) / kBandRows);
        for (int y0 = 0; y0 < H; y0 += kBandRows) {
            const int rows = std::min(kBandRows, H - y0);
            DataChannel band(QSize(W, rows), kChannelU16);
            // Row 0 of the band holds row y0 of the mask, so the paint offset below must use the
            // same y0 or the bands land on the wrong rows.
            VintageMaskRows(Q, band, y0);
            if (!PaintThroughMask(destination, band, colour, IntRect(0, 0, W, rows), QPoint(0, y0)))
                return false;
            if (run.StepCancelled())
                return false;
        }
        return true;
    }

    DataChannel M(QSize(W, H), kChannelU16);
    if (A > 0) {
        VintageProgress hooks;
        hooks.beginStage = [&run](double w) { run.BeginStage(w); };
        hooks.setTotal = [&run](int n) { run.SetTotal(n); };
        hooks.stepBy = [&run](int n) { run.StepBy(n); };
        hooks.cancelled = [&run] { return run.Cancelled(); };
        if (!BuildVintageMask(M, s, true, &hooks))
            return false;
    } else if (run.Cancelled()) {
        return false;
    }

    destination = source;
    bool ok = true;
    if (!transparent) {
        colour.setAlphaF(double(A) / 100.0);
        ok = PaintThroughMask(destination, M, colour, IntRect(0, 0, W, H), QPoint(0, 0));
    } else {
        DataChannel* alpha = destination.GetChannelForWrite(kChannelAlpha);
        const int o = VintageOpacityByte(A);
        if (alpha) {
            // The template argument follows the channel's own sample type. Null goes in for
            // progress, so the fade reports no steps and cancellation is looked at once it has
            // finished.
            switch (alpha->type()) {
            case kChannelU8: ok = FadeAlpha<uint8_t>(*alpha, M, o, nullptr); break;
            case kChannelU16: ok = FadeAlpha<uint16_t>(*alpha, M, o, nullptr); break;
            case kChannelFloat: ok = FadeAlpha<float>(*alpha, M, o, nullptr); break;
            default: break;
            }
        }
    }
    return ok && !run.Cancelled();
}
