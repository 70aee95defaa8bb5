// The zoom ladder and the zoom slider mapping.
#include "core/Zoom.h"

#include <cmath>

namespace Zorpa {

const std::vector<double>& ZoomLadder()
{
    static const std::vector<double> ladder = {0.01, 0.05, 0.1, 0.15, 0.2, 0.25, 0.33, 0.5, 0.66, 1,  1.25, 1.5,
                                               1.75, 2,    3,   4,    5,   6,    8,    10,  12,   16, 32,   64};
    return ladder;
}

namespace {

constexpr double kTolerance = 0.001;

// Index of factor 1 in the ladder: the factors below it share the lower half
// of the slider, the intervals above it the upper half.
int IndexOfOne()
{
    const auto& l = ZoomLadder();
    for (int i = 0; i < int(l.size()); ++i) {
        if (l[i] == 1.0)
            return i;
    }
    return 0;
}

// Slider position of ladder factor k.
double PositionOf(int k)
{
    const int one = IndexOfOne();
    const int above = int(ZoomLadder().size()) - 1 - one;
    if (k <= one)
        return k * 0.5 / one;
    return 0.5 + (k - one) * 0.5 / above;
}

} // namespace

double ZoomStepUp(double zoom)
{
    for (double f : ZoomLadder()) {
        if (f > zoom + kTolerance)
            return f;
    }
    return ZoomMax();
}

double ZoomStepDown(double zoom)
{
    const auto& l = ZoomLadder();
    for (auto it = l.rbegin(); it != l.rend(); ++it) {
        if (*it < zoom - kTolerance)
            return *it;
    }
    return ZoomMin();
}

double ZoomToSlider(double zoom)
{
    const auto& l = ZoomLadder();
    if (!(zoom > l.front())) // also NaN
        return 0.0;
    if (zoom >= l.back())
        return 1.0;
    for (int k = 0; k + 1 < int(l.size()); ++k) {
        if (zoom <= l[k + 1]) {
            const double t = (zoom - l[k]) / (l[k + 1] - l[k]);
            return PositionOf(k) + t * (PositionOf(k + 1) - PositionOf(k));
        }
    }
    return 1.0;
}

double SliderToZoom(double position)
{
    const auto& l = ZoomLadder();
    if (!(position > 0.0)) // also NaN
        return l.front();
    if (position >= 1.0)
        return l.back();
    for (int k = 0; k + 1 < int(l.size()); ++k) {
        const double p1 = PositionOf(k + 1);
        if (position <= p1) {
            const double p0 = PositionOf(k);
            if (position == p1)
                return l[k + 1]; // exact factor at its own position (0.5 gives 1)
            const double t = (position - p0) / (p1 - p0);
            return l[k] + t * (l[k + 1] - l[k]);
        }
    }
    return l.back();
}

} // namespace Zorpa
