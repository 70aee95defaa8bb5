/*
 * Lays a frame of colour, or of transparency, over the photo, with each pixel's coverage taken
 * from a mask that the scratches have worn down. Run derives the sizes, rejects a transparent
 * frame on a photo without alpha, builds the mask and paints through it last. The parameters come
 * from the table filled by FillTable; SyncUi uses the transparency flag to decide whether the
 * colour controls are enabled.
 */
#include "effects/group1/f03_RStroke.h"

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

f03_RStroke::f03_RStroke() { m_table = FilterParamTable::Shared<f03_RStroke>(&f03_RStroke::FillTable); }

f03_RStroke::~f03_RStroke() = default;

void f03_RStroke::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kColorFrame].InitColor("rstrokeColorFrame", QColor(255, 255, 255));
    t[kColorAlpha].InitBool("rstrokeColorAlpha", false);
    t[kWidthFrame].InitFloat("rstrokeWidthFrame", 1.0f, 0, 100, 0.0f, 1.0f, true);
    // The slider's full range ends at 0.5, so from the page the outer strip takes at most half of
    // the frame's depth.
    t[kWidthSpace].InitFloat("rstrokeWidthSpace", 0.1f, 0, 100, 0.0f, 0.5f, true);
    t[kWidthStroke].InitFloat("rstrokeWidthStroke", 0.03f, 1, 10, 0.01f, 0.1f, true);
    t[kNumStroke].InitInt("rstrokeNumStroke", 30, 1, 100, 1.0f, 100.0f, false);
    t[kLengthStroke].InitFloat("rstrokeLengthStroke", 0.5f, 0, 100, 0.0f, 1.0f, true);
    t[kSeed].InitInt("rstrokeSeed", 0, 0, 9999, 0.0f, 9999.0f, false);
}

void f03_RStroke::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    ApplyTransparencyLock(Params()[kColorAlpha], page, mode);
    // Taken after the lock call, so a flag changed there also decides the state of the colour
    // field and its label.
    const bool colour = !Params()[kColorAlpha].Bool();
    SetNamedWidgetEnabled(page, "rstrokeColorFrame", colour);
    SetNamedWidgetEnabled(page, "rstrokeColorFrame_label", colour);
}

bool f03_RStroke::UsesTransparency() { return Params()[kColorAlpha].Bool(); }

bool f03_RStroke::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                      const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.Size().width();
    const int H = source.Size().height();
    if (source.NumLevels() == 0 || W < 1 || H < 1)
        return false;
    const Zorpa::Effects::ScratchSizes z = Zorpa::Effects::ComputeScratchSizes(
        W, H, run.P(kWidthFrame).Real(), run.P(kWidthSpace).Real(), run.P(kWidthStroke).Real(), run.P(kNumStroke).Int(),
        run.P(kLengthStroke).Real());
    const bool transparent = run.P(kColorAlpha).Bool();
    if (transparent && !source.GetLevel(0).HasChannel(kChannelAlpha))
        return run.Fail(FilterMessages::kNoAlpha);
    // Set ahead of the empty-frame exit, so that path has a total too; N = 30 gives 4 * 30 = 120
    // steps.
    run.SetTotal(4 * std::max(z.N, 0));
    if (z.B() == 0) {
        destination = source;
        return true;
    }

    std::vector<uint8_t> mask;
    try {
        // Resizing the empty vector zero-fills it. Both factors are widened first because 50000 x
        // 50000 pixels would overflow a 32-bit int.
        mask.resize(size_t(W) * size_t(H));
    } catch (const std::bad_alloc&) {
        return run.Fail(FilterMessages::kNoMemory);
    }
    // The callback lets the builder stop midway; the half-made mask is then dropped and the
    // destination is left alone.
    if (!Zorpa::Effects::BuildScratchesMask(mask.data(), W, H, z, uint32_t(run.P(kSeed).Int()),
                                            [&run] { return run.StepCancelled(); }))
        return false;

    destination = source;
    return FillColorByMask(mask.data(), transparent, z.F, destination,
                           ColorExchange::FromQColor(run.P(kColorFrame).Color()), IntRect(0, 0, W, H));
}
