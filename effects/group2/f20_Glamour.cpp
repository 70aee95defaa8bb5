/*
 * Builds a mask of the pixels near the active key colours and lets it steer an edge-preserving
 * blur of a copy of the source. Run reads the parameters through a FilterRun, returns early where
 * there is nothing to smooth, and then calls BuildKeyMask before BilateralFiltering, because the
 * second takes over the mask the first has filled. Both report into the same progress object,
 * under stages that share the run 0.6 to 0.4.
 */
#include "effects/group2/f20_Glamour.h"

#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "effects/framework/FilterRun.h"
#include "effects/group2/GlamourSmoothing.h"

#include <utility>
#include <vector>

using namespace Zorpa::DataStorage;
using namespace Zorpa::Effects;

f20_Glamour::f20_Glamour() { m_table = FilterParamTable::Shared<f20_Glamour>(&f20_Glamour::FillTable); }

f20_Glamour::~f20_Glamour() = default;

void f20_Glamour::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kColor1].InitColor("glamour_Color1", QColor(255, 212, 203));
    t[kColor2].InitColor("glamour_Color2", QColor(228, 171, 152));
    t[kColor3].InitColor("glamour_Color3", QColor(191, 115, 91));
    // Alpha 0 makes slots 4 to 6 empty by default, so only three keys reach BuildKeyMask until
    // more are set.
    t[kColor4].InitColor("glamour_Color4", QColor(0, 0, 0, 0));
    t[kColor5].InitColor("glamour_Color5", QColor(0, 0, 0, 0));
    t[kColor6].InitColor("glamour_Color6", QColor(0, 0, 0, 0));
    t[kThreshold].InitFloat("glamour_Threshold", 0.05f, 0, 20, 0.0f, 0.1f, false);
    t[kSigmaC].InitFloat("glamour_SigmaC", 12.0f, 1, 100, 0.4f, 40.0f, false);
}

bool f20_Glamour::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                      const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.Size().width(), H = source.Size().height();
    if (source.NumLevels() == 0 || W < 1 || H < 1)
        return false;

    std::vector<QRgb> keys;
    for (int k = kColor1; k <= kColor6; ++k) {
        const QColor c = run.P(k).Color();
        if (c.isValid() && c.alpha() > 0)
            keys.push_back(c.rgba());
    }
    if (keys.empty()) {
        destination = source;
        return true;
    }
    // Only 8-bit, 16-bit and float samples can be smoothed: anything else is
    // a failed run, not an unchanged success.
    const int type = source.GetLevel(0).GetPixelFormat(kPlaneChannelsMask).CommonType();
    if (type != kChannelU8 && type != kChannelU16 && type != kChannelFloat) {
        destination = source;
        return false;
    }

    DataChannel mask(QSize(W, H), kChannelU8);
    ProgressData* p = run.Progress();
    run.BeginStage(0.6);
    BuildKeyMask(mask, source, keys, run.P(kThreshold).Real(), p);
    // Stops before destination is assigned, so a run cancelled during the mask stage leaves the
    // caller's plane as it was.
    if (run.Cancelled())
        return false;
    // The smoothing works in place, so destination must hold the source pixels first. The mask is
    // moved away and must not be used afterwards.
    destination = source;
    run.BeginStage(0.4);
    BilateralFiltering(destination, std::move(mask), run.P(kSigmaC).Real(), p);
    return !run.Cancelled();
}
