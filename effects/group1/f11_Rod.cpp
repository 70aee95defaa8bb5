/*
 * Scatters blobs into a byte mask and fills or cuts a copy of the source through it. Geometry,
 * alpha test and zero-width shortcut come first, then the mask is prepared, the blobs are placed
 * and only then is a drawn result written to destination. In reverse the mask is given a solid
 * band before the blobs, which take coverage away instead of adding it.
 */
#include "effects/group1/f11_Rod.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "effects/framework/FilterRun.h"
#include "effects/group1/SprayBlobs.h"
#include "effects/group1/TransparentFrameOption.h"
#include "effects/support/Painting.h"

#include <QWidget>

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

using namespace Zorpa::DataStorage;
namespace Spray = Zorpa::Effects::Spray;

f11_Rod::f11_Rod() { m_table = FilterParamTable::Shared<f11_Rod>(&f11_Rod::FillTable); }

f11_Rod::~f11_Rod() = default;

void f11_Rod::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kColorFrame].InitColor("rodColorFrame", QColor(255, 255, 255, 255));
    t[kWidthFrame].InitFloat("rodWidthFrame", 0.7f, 0, 100, 0.0f, 1.0f, true);
    t[kMaxSizeX].InitFloat("rodMaxSizeX", 0.5f, 0, 100, 0.0f, 1.0f, true);
    t[kMaxSizeY].InitFloat("rodMaxSizeY", 0.5f, 0, 100, 0.0f, 1.0f, true);
    t[kNumStroke].InitInt("rodNumStroke", 40, 0, 200, 0.0f, 200.0f, false);
    t[kColorAlpha].InitBool("rodColorAlpha", false);
    t[kSeed].InitInt("rodSeed", 0, 0, 9999, 0.0f, 9999.0f, false);
    t[kReverse].InitBool("rodReverse", false);
}

void f11_Rod::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    FilterParamTable& t = Params();
    ApplyTransparencyLock(t[kColorAlpha], page, mode);
    SetNamedWidgetEnabled(page, "rodColorFrame", !t[kColorAlpha].Bool());
    SetNamedWidgetEnabled(page, "rodColorFrame_label", !t[kColorAlpha].Bool());
    if (page) {
        // findChild gives null when no descendant has this name, so a page without the widget is
        // left as it is.
        if (QWidget* hidden = page->findChild<QWidget*>(QStringLiteral("rodHideParams")))
            hidden->hide();
    }
}

bool f11_Rod::UsesTransparency() { return Params()[kColorAlpha].Bool(); }

bool f11_Rod::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                  const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.NumLevels() ? source.Size().width() : 0;
    const int H = source.NumLevels() ? source.Size().height() : 0;
    if (W < 1 || H < 1)
        return false;
    const Spray::Geometry g = Spray::ComputeGeometry(W, H, run.P(kWidthFrame).Real(), run.P(kMaxSizeX).Real(),
                                                     run.P(kMaxSizeY).Real(), run.P(kNumStroke).Int());
    const bool cut = run.P(kColorAlpha).Bool();
    if (cut && !(source.GetLevel(0).GetChannelMask(kAllChannelsMask) & (1u << kChannelAlpha)))
        return run.Fail(FilterMessages::kNoAlpha);
    if (g.frame == 0) {
        destination = source;
        return true;
    }
    run.SetTotal(int(std::min<int64_t>(g.ProgressTotal(), std::numeric_limits<int>::max())));

    std::vector<uint8_t> mask;
    try {
        // Both sides are widened before multiplying, since a 50000 x 50000 picture needs
        // 2,500,000,000 bytes, more than a 32-bit int holds.
        mask.assign(size_t(W) * size_t(H), 0);
    } catch (const std::bad_alloc&) {
        return run.Fail(FilterMessages::kNoMemory);
    }
    const bool reverse = run.P(kReverse).Bool();
    // The band goes in before any blob, since PlaceBlobs works on the same mask and, given the
    // same flag, erases from it. Without reverse the mask keeps its zeros and the blobs build the
    // coverage up.
    if (reverse)
        Spray::FillReverseBand(mask.data(), W, H, g.frame);
    // The cast wraps a negative seed modulo 2^32: -1 becomes 4294967295, still a repeatable start.
    SeededRandom random(uint32_t(run.P(kSeed).Int()));
    if (!Spray::PlaceBlobs(g, reverse, random, mask.data(), W, H, run.Progress()))
        return false;
    // Copied only after the blobs are done, so a run that stops there, or a failed allocation of
    // the mask, returns with destination untouched.
    destination = source;
    QColor colour = run.P(kColorFrame).Color();
    colour.setAlpha(255); // the mask decides the coverage
    return FillColorByMask(mask.data(), cut, g.frame, destination, ColorExchange::FromQColor(colour),
                           destination.Bounds());
}
