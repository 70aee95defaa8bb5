// Demosaic of the diagonal Fuji lattice: see RawDemosaic.h.
//
// These layouts share one kernel: green (the first channel of the layout)
// is the inverse-gradient weighted mean of the green samples of the 5 x 5
// window, the other colours are the window's mean colour difference to that
// green, added to the pixel's own green. Every window of these patterns holds
// every colour, so no value is invented from nothing; windows are mirrored
// at the picture edges. Rows are computed in parallel and written back in
// bands of 64 rows.
#include "fileformat/raw/RawDemosaic.h"

#include "core/JobsPool.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/raw/RawPattern.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kBand = 64;
constexpr int kRadius = 2;

int Mirror(int v, int n)
{
    if (v < 0)
        v = -v;
    if (v >= n)
        v = 2 * (n - 1) - v;
    return std::clamp(v, 0, n - 1);
}

// colorOf(x, y) gives the position 0..channels-1 of the pixel's colour
// (position 0 being the green-like reference channel), or a larger value
// for an unusable cell.
void DeMosaicWindowed(PixelPlane& plane, const std::vector<int>& ids, int green,
                      const std::function<int(int, int)>& colorOf, DataStorage::ProgressData* progress)
{
    const int w = plane.Width(), h = plane.Height();
    const int nch = int(ids.size());
    if (w < 1 || h < 1)
        return;
    const PixelFormat format(ids, kTypeFloat);
    std::vector<float> mosaic(size_t(w) * size_t(h));
    std::vector<uint8_t> colors(size_t(w) * size_t(h));
    {
        std::vector<float> band(size_t(w) * kBand * size_t(nch));
        for (int y0 = 0; y0 < h; y0 += kBand) {
            const int y1 = std::min(h, y0 + kBand);
            DataStorage::getPlaneData(plane, Rect(0, y0, w, y1), band.data(), 0, format);
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < w; ++x) {
                    const int c = colorOf(x, y);
                    const size_t i = size_t(y) * size_t(w) + size_t(x);
                    colors[i] = uint8_t(c < nch ? c : 255);
                    mosaic[i] = c < nch ? band[(size_t(y - y0) * size_t(w) + size_t(x)) * size_t(nch) + size_t(c)]
                                        : 0.0f;
                }
        }
    }
    // Green everywhere first (own sample at green sites).
    std::vector<float> greenPlane(mosaic.size());
    JobsPool::ParallelFor(0, uint32_t(h), [&](uint32_t r0, uint32_t r1) {
        for (int y = int(r0); y < int(r1); ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                if (colors[i] == green) {
                    greenPlane[i] = mosaic[i];
                    continue;
                }
                const float s = mosaic[i];
                float sum = 0.0f, wsum = 0.0f;
                for (int dy = -kRadius; dy <= kRadius; ++dy)
                    for (int dx = -kRadius; dx <= kRadius; ++dx) {
                        const size_t j = size_t(Mirror(y + dy, h)) * size_t(w) + size_t(Mirror(x + dx, w));
                        if (colors[j] != green)
                            continue;
                        const float wt = 1.0f / (1.0f + std::fabs(mosaic[j] - s) * 255.0f +
                                                 float(dx * dx + dy * dy) * 0.25f);
                        sum += wt * mosaic[j];
                        wsum += wt;
                    }
                greenPlane[i] = wsum > 0.0f ? sum / wsum : s;
            }
    }, 8);
    DataStorage::ProgressRangeGuard range(progress);
    const int bands = (h + kBand - 1) / kBand;
    if (progress)
        progress->SetTotal(bands);
    std::vector<float> out(size_t(w) * kBand * size_t(nch));
    for (int b = 0; b < bands; ++b) {
        const int y0 = b * kBand, y1 = std::min(h, y0 + kBand);
        JobsPool::ParallelFor(uint32_t(y0), uint32_t(y1), [&](uint32_t r0, uint32_t r1) {
            std::vector<float> sum(static_cast<size_t>(nch)), cnt(static_cast<size_t>(nch));
            for (int y = int(r0); y < int(r1); ++y)
                for (int x = 0; x < w; ++x) {
                    const size_t i = size_t(y) * size_t(w) + size_t(x);
                    float* o = out.data() + (size_t(y - y0) * size_t(w) + size_t(x)) * size_t(nch);
                    std::fill(sum.begin(), sum.end(), 0.0f);
                    std::fill(cnt.begin(), cnt.end(), 0.0f);
                    for (int dy = -kRadius; dy <= kRadius; ++dy)
                        for (int dx = -kRadius; dx <= kRadius; ++dx) {
                            const size_t j = size_t(Mirror(y + dy, h)) * size_t(w) + size_t(Mirror(x + dx, w));
                            const int c = colors[j];
                            if (c >= nch)
                                continue;
                            const float wt = 1.0f / (1.0f + float(dx * dx + dy * dy));
                            sum[size_t(c)] += wt * (mosaic[j] - greenPlane[j]);
                            cnt[size_t(c)] += wt;
                        }
                    const float g = greenPlane[i];
                    for (int c = 0; c < nch; ++c) {
                        float v;
                        if (c == colors[i])
                            v = mosaic[i];
                        else if (c == green)
                            v = g;
                        else
                            v = cnt[size_t(c)] > 0.0f ? g + sum[size_t(c)] / cnt[size_t(c)] : 0.0f;
                        o[c] = c == colors[i] ? v : (v > 0.0f ? v : 0.0f);
                    }
                }
        });
        DataStorage::setPlaneData(plane, Rect(0, y0, w, y1), out.data(), 0, format);
        CheckCancelAndUpdate(progress);
    }
}

void RequireSize(const QByteArray& pattern, int size)
{
    if (pattern.size() < size)
        throw FileFormatError(QCoreApplication::translate("FileFormat", "[RAW demosaic] the colour filter pattern is incomplete"));
}

const std::vector<int> kRgb{DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue};

} // namespace

void DeMosaicRafImage(PixelPlane& plane, const QByteArray& pattern, DataStorage::ProgressData* progress)
{
    RequireSize(pattern, 16);
    const PatternAccessor acc(pattern);
    DeMosaicWindowed(plane, kRgb, 1, [&](int x, int y) { return int(acc.ColorAt4x4(uint32_t(x), uint32_t(y))); },
                     progress);
}

} // namespace Zorpa::Document::FileFormat
