/*
 * Builds a coverage mask of one byte per pixel from the stroke settings, then paints a colour or
 * removes alpha through it. FillTable declares the parameters that the other methods read, and
 * SyncUi keeps the page's colour controls in step with the transparency flag. Run settles the
 * cases that need no mask first, and writes the photo to the destination only when the mask is
 * complete.
 */
#include "effects/group1/f02_Stroke.h"

#include "datastorage/ColorExchange.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "effects/framework/FilterRun.h"
#include "effects/group1/StrokeMasks.h"
#include "effects/group1/TransparentFrameOption.h"
#include "effects/support/Painting.h"

#include <new>
#include <vector>

using namespace Zorpa::DataStorage;

f02_Stroke::f02_Stroke() { m_table = FilterParamTable::Shared<f02_Stroke>(&f02_Stroke::FillTable); }

f02_Stroke::~f02_Stroke() = default;

void f02_Stroke::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kColorFrame].InitColor("strokeColorFrame", QColor(255, 255, 255));
    t[kColorAlpha].InitBool("strokeColorAlpha", false);
    t[kWidthFrame].InitFloat("strokeWidthFrame", 0.7f, 0, 100, 0.0f, 1.0f, true);
    // Slider positions 1 to 10 stand for 0.01 to 0.1, so the default 0.03 sits at position 3.
    t[kWidthStroke].InitFloat("strokeWidthStroke", 0.03f, 1, 10, 0.01f, 0.1f, true);
    t[kNumStroke].InitInt("strokeNumStroke", 30, 1, 300, 1.0f, 300.0f, false);
    t[kLengthStroke].InitFloat("strokeLengthStroke", 0.5f, 1, 100, 0.01f, 1.0f, true);
    t[kSeed].InitInt("strokeSeed", 0, 0, 9999, 0.0f, 9999.0f, false);
}

void f02_Stroke::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    ApplyTransparencyLock(Params()[kColorAlpha], page, mode);
    // Read after the lock call, which is handed this parameter, so the controls follow the value
    // it leaves.
    const bool colour = !Params()[kColorAlpha].Bool();
    SetNamedWidgetEnabled(page, "strokeColorFrame", colour);
    SetNamedWidgetEnabled(page, "strokeColorFrame_label", colour);
}

bool f02_Stroke::UsesTransparency() { return Params()[kColorAlpha].Bool(); }

bool f02_Stroke::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                     const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.Size().width();
    const int H = source.Size().height();
    if (source.NumLevels() == 0 || W < 1 || H < 1)
        return false;
    const Zorpa::Effects::StrokeSizes z =
        Zorpa::Effects::ComputeStrokeSizes(W, H, run.P(kWidthFrame).Real(), run.P(kWidthStroke).Real(),
                                           run.P(kNumStroke).Int(), run.P(kLengthStroke).Real());
    const bool transparent = run.P(kColorAlpha).Bool();
    // Tested before the zero-frame exit, so transparent mode without an alpha channel fails even
    // when nothing would be painted.
    if (transparent && !source.GetLevel(0).HasChannel(kChannelAlpha))
        return run.Fail(FilterMessages::kNoAlpha);
    if (z.F == 0) {
        destination = source;
        return true;
    }
    // Four passes of N steps: N = 30 gives 120, and a negative N counts as 0.
    run.SetTotal(4 * std::max(z.N, 0));

    std::vector<uint8_t> mask;
    try {
        mask.assign(size_t(W) * size_t(H), 0);
    } catch (const std::bad_alloc&) {
        return run.Fail(FilterMessages::kNoMemory);
    }
    // A cancelled run ends here with the destination still unwritten.
    if (!Zorpa::Effects::BuildStrokesMask(mask.data(), W, H, z, uint32_t(run.P(kSeed).Int()),
                                          [&run] { return run.StepCancelled(); }))
        return false;

    // The photo has to be in place first, because painting changes only what the mask covers.
    destination = source;
    return FillColorByMask(mask.data(), transparent, z.s + z.F, destination,
                           ColorExchange::FromQColor(run.P(kColorFrame).Color()), IntRect(0, 0, W, H));
}
