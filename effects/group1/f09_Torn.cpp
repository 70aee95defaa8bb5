/*
 * Tears the picture's edge, with an optional tint beneath. Run paints the tint first and the torn
 * band after it, so the band covers the tint where they meet. One mask serves both fills in turn;
 * the seeded noise is built in a buffer of its own and ShapeEdge turns it into the mask, so
 * BuildNoise has to come first.
 */
#include "effects/group1/f09_Torn.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "effects/framework/FilterRun.h"
#include "effects/group1/RaggedEdge.h"
#include "effects/group1/TransparentFrameOption.h"
#include "effects/support/Painting.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

using namespace Zorpa::DataStorage;
namespace Ragged = Zorpa::Effects::Ragged;

namespace {
// The mask decides the coverage; the colour's own alpha plays no part.
ColorExchange Opaque(QColor c)
{
    // c is a copy, so the caller's colour keeps its alpha; a colour of alpha 128 is painted as
    // 255.
    c.setAlpha(255);
    return ColorExchange::FromQColor(c);
}
} // namespace

f09_Torn::f09_Torn() { m_table = FilterParamTable::Shared<f09_Torn>(&f09_Torn::FillTable); }

f09_Torn::~f09_Torn() = default;

void f09_Torn::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kColorFill].InitColor("breakup2ColorFill", QColor(255, 255, 255, 255));
    t[kWidthBorder].InitFloat("breakup2WidthBorder", 0.7f, 0, 100, 0.0f, 1.0f, true);
    t[kRegMed].InitInt("breakup2RegMed", 2, 0, 8, 0.0f, 8.0f, false);
    t[kColorAlpha].InitBool("breakup2ColorAlpha", false);
    t[kSeed].InitInt("breakup2Seed", 0, 0, 9999, 0.0f, 9999.0f, false);
    t[kEdgeColor].InitColor("breakup2EdgeColor", QColor(255, 170, 0, 255));
    t[kEdgeApply].InitInt("breakup2EdgeApply", 0, 0, 100, 0.0f, 100.0f, false);
}

void f09_Torn::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    FilterParamTable& t = Params();
    ApplyTransparencyLock(t[kColorAlpha], page, mode);
    // Only the fill colour is greyed: the edge tint is painted even when the band is cut out, so
    // its colour is left alone here.
    SetNamedWidgetEnabled(page, "breakup2ColorFill", !t[kColorAlpha].Bool());
    SetNamedWidgetEnabled(page, "breakup2ColorFill_label", !t[kColorAlpha].Bool());
}

bool f09_Torn::UsesTransparency() { return Params()[kColorAlpha].Bool(); }

bool f09_Torn::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                   const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.NumLevels() ? source.Size().width() : 0;
    const int H = source.NumLevels() ? source.Size().height() : 0;
    if (W < 1 || H < 1)
        return false;
    const int o = Ragged::BandWidth(W, H, run.P(kWidthBorder).Real());
    const bool cut = run.P(kColorAlpha).Bool();
    if (cut && !(source.GetLevel(0).GetChannelMask(kAllChannelsMask) & (1u << kChannelAlpha)))
        return run.Fail(FilterMessages::kNoAlpha);
    destination = source;
    // A zero-width band skips the tint too, whatever its strength. The alpha test has run by then,
    // so cutting a picture without alpha fails even at zero width.
    if (o == 0)
        return true;

    // A negative radius (from a preset) smooths nothing, like 0; radii beyond
    // any picture are held at 2^20 so the window sums stay in 64 bits.
    const int r = std::clamp(run.P(kRegMed).Int(), 0, 1 << 20);
    const int strength = run.P(kEdgeApply).Int();
    const bool tint = strength >= 1;
    run.SetTotal(int(std::min<int64_t>(Ragged::ProgressTotal(H, r, tint), std::numeric_limits<int>::max())));

    std::vector<uint8_t> mask, noise;
    try {
        mask.assign(size_t(W) * size_t(H), 0);
        noise.assign(size_t(W) * size_t(H), 0);
    } catch (const std::bad_alloc&) {
        return run.Fail(FilterMessages::kNoMemory);
    }
    const IntRect whole = destination.Bounds();
    if (tint) {
        if (!Ragged::BuildTintMask(mask.data(), W, H, o, strength, run.Progress()))
            return false;
        // The tint is painted even in a run that cuts the band, hence the fixed false; its depth
        // is o, while the torn band below uses s.
        FillColorByMask(mask.data(), false, o, destination, Opaque(run.P(kEdgeColor).Color()), whole);
        // ShapeEdge gets this same buffer, so it has to start from zeros just as in a run without
        // tint.
        std::fill(mask.begin(), mask.end(), uint8_t(0));
    }
    const int s = Ragged::NoiseWidth(o, r);
    // BuildTintMask takes no generator, so switching the tint on or off leaves the torn outline of
    // a seed unchanged.
    SeededRandom random(uint32_t(run.P(kSeed).Int()));
    if (!Ragged::BuildNoise(noise.data(), W, H, s, random, run.Progress()))
        return false;
    if (!Ragged::ShapeEdge(noise.data(), mask.data(), W, H, s, r, run.Progress()))
        return false;
    // The fill's own result ends the run, so a failure in this last step is reported as well.
    return FillColorByMask(mask.data(), cut, s, destination, Opaque(run.P(kColorFill).Color()), whole);
}
