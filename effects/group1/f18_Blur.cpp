#include "effects/group1/f18_Blur.h"

#include "datastorage/Blur.h"
#include "datastorage/ColorExchange.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/Rescale.h"
#include "effects/framework/FilterRun.h"
#include "effects/group1/ArtisticCropLayout.h"
#include "effects/support/Painting.h"

#include <vector>

using namespace Zorpa::DataStorage;
using Zorpa::Effects::ArtisticCropLayout;

namespace {

// The blur of the whole photo, written only into the strips: the blur's
// running sums start where its region starts, so blurring each strip on its
// own could differ from the whole-image blur by a level here and there.
template <typename T>
bool BlurIntoStrips(const DataPyramid& source, PixelPlane& destination, const std::vector<IntRect>& strips, float sigma,
                    ProgressData* progress)
{
    const float s[2] = {sigma, sigma};
    const IntRect all(0, 0, destination.Width(), destination.Height());
    const uint32_t mask = source.GetLevel(0).GetChannelMask(kPlaneChannelsMask);
    return blurPyramidToPlaneParts<T>(source, destination, s, all, strips, mask, all, progress, true, true);
}

} // namespace

f18_Blur::f18_Blur() { m_table = FilterParamTable::Shared<f18_Blur>(&f18_Blur::FillTable); }

f18_Blur::~f18_Blur() = default;

void f18_Blur::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kBorderColor].InitColor("blurBorderColor", QColor(230, 230, 255));
    t[kBorderSize].InitIntStep("blurBorderSize", 2, 0, 100, 1, false);
    t[kSize].InitFloat("blurSize", 0.25f, 0, 100, 0.0f, 0.95f, true);
    t[kRadius].InitIntStep("blurRadius", 9, 0, 60, 1, false);
    t[kOffsetX].InitFloat("blurOffsetX", 0.0f, -100, 100, -1.0f, 1.0f, true);
    t[kOffsetY].InitFloat("blurOffsetY", 0.0f, -100, 100, 1.0f, -1.0f, true);
    t[kColorOpacity].InitFloat("blurColorOpacity", 0.1f, 0, 100, 0.0f, 0.65f, true);
    t[kFrameColor].InitColor("blurFrameColor", QColor(0, 0, 0));
    t[kRadioNoScale].InitBool("blurRadioNoScale", true);
    t[kRadioImage].InitBool("blurRadioImage", false);
    t[kRadioBorder].InitBool("blurRadioBorder", false);
}

bool f18_Blur::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                   const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.Size().width();
    const int H = source.Size().height();
    if (source.NumLevels() == 0 || W < 1 || H < 1)
        return false;
    const DataPyramidLevel& level0 = source.GetLevel(0);
    const int type = level0.GetChannelType(0);

    QColor tint = run.P(kFrameColor).Color();
    tint.setAlphaF(std::clamp(double(run.P(kColorOpacity).Real()), 0.0, 1.0));
    const bool noScale = run.P(kRadioNoScale).Bool();
    const ArtisticCropLayout a = Zorpa::Effects::ComputeArtisticCropLayout(
        W, H, run.P(kBorderSize).Int(), run.P(kSize).Real(), run.P(kOffsetX).Real(), run.P(kOffsetY).Real(), noScale,
        run.P(kRadioImage).Bool());
    const int radius = run.P(kRadius).Int();

    const double wScale = noScale ? 0.0 : 0.6, wPlace = noScale ? 0.0 : 0.1;
    const double wBlur = radius >= 1 ? 0.3 : 0.0, wCopy = radius >= 1 ? 0.1 : 0.0, wTint = 0.2;
    const double sum = wScale + wPlace + wBlur + wCopy + wTint;

    destination = source;

    // The photo scaled into the window. A frame so wide that nothing is left
    // inside (only lists beyond the slider can ask for it) scales nothing.
    bool placed = false;
    if (!noScale && a.IW >= 1 && a.IH >= 1) {
        placed = true;
        run.BeginStage(wScale / sum);
        PixelPlane scaled(level0.GetPixelFormat(kPlaneChannelsMask), QSize(a.IW, a.IH));
        if (!rescaleSummingOfType(type, source, scaled, run.Progress(), false))
            return false;
        if (run.Cancelled())
            return false;
        run.BeginStage(wPlace / sum);
        destination.CopyRect(scaled, kAllChannelsMask, a.scaledPart, QPoint(a.placeX, a.placeY));
        if (run.Cancelled())
            return false;
    }

    if (radius >= 1) {
        // The strips take the source's samples first (the channels the blur
        // leaves alone keep them), then the blurred ones. Where no scaled
        // photo was placed the destination still holds the source's samples
        // everywhere, and the copy is left out.
        run.BeginStage(wCopy / sum);
        run.SetTotal(4);
        std::vector<IntRect> strips;
        for (const IntRect& strip : a.strips) {
            const IntRect r = strip.Intersected(IntRect(0, 0, W, H));
            if (!strip.IsEmpty() && !r.IsEmpty()) {
                if (placed)
                    destination.CopyChannelsFromPyramid(source, kAllChannelsMask, r, QPoint(r.x1, r.y1));
                strips.push_back(r);
            }
            if (run.StepCancelled())
                return false;
        }
        run.BeginStage(wBlur / sum);
        const float sigma = float(radius) * 0.5f;
        bool ok = false;
        switch (type) {
        case kChannelU8: ok = BlurIntoStrips<uint8_t>(source, destination, strips, sigma, run.Progress()); break;
        case kChannelU16: ok = BlurIntoStrips<uint16_t>(source, destination, strips, sigma, run.Progress()); break;
        case kChannelFloat: ok = BlurIntoStrips<float>(source, destination, strips, sigma, run.Progress()); break;
        default: return false;
        }
        if (!ok || run.Cancelled())
            return false;
    }

    run.BeginStage(wTint / sum);
    run.SetTotal(4);
    const ColorExchange tintColour = ColorExchange::FromQColor(tint);
    for (const IntRect& strip : a.strips) {
        const IntRect r = strip.Intersected(IntRect(0, 0, W, H));
        if (!r.IsEmpty())
            FillColorByMask(nullptr, false, 0, destination, tintColour, r);
        if (run.StepCancelled())
            return false;
    }

    if (a.Bw > 0) {
        const ColorExchange border = ColorExchange::FromQColor(run.P(kBorderColor).Color());
        for (const IntRect& r : a.border)
            if (!r.IsEmpty())
                FillPlaneColor(destination, border, r, false);
    }
    return !run.Cancelled();
}
