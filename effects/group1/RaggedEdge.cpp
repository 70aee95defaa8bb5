#include "effects/group1/RaggedEdge.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

namespace Zorpa::Effects::Ragged {

using Zorpa::DataStorage::ProgressData;

namespace {

bool RowDone(ProgressData* progress, int steps)
{
    if (!progress)
        return true;
    if (progress->IsCanceled())
        return false;
    progress->StepBy(steps);
    return true;
}

inline int SideDistance(int x, int y, int width, int height)
{
    return std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
}

// Calls fn(x) for the columns of row y whose distance to a side is below
// limit: the whole row near the top and bottom, the two side runs elsewhere.
template <typename Fn>
void ForBandColumns(int y, int width, int height, int limit, Fn&& fn)
{
    const int dy = std::min(y, height - 1 - y);
    if (dy < limit) {
        for (int x = 0; x < width; ++x)
            fn(x);
        return;
    }
    const int left = std::min(limit, width);
    for (int x = 0; x < left; ++x)
        fn(x);
    for (int x = std::max(left, width - limit); x < width; ++x)
        fn(x);
}

} // namespace

int BandWidth(int width, int height, float widthBorder)
{
    const float v = float(std::min(width, height)) * widthBorder * 0.25f;
    if (!(v > 0.0f))
        return 0;
    // Wider than any image can be: keeps the derived noise width in range.
    return int(std::lround(std::min(v, float(1 << 24))));
}

int NoiseWidth(int band, int radius)
{
    int s = std::max(band, 2);
    if (radius > 0)
        s = int((1.0f - 1.0f / float(radius + 1)) * float(s) + float(s));
    return s;
}

int64_t ProgressTotal(int height, int radius, bool tint)
{
    const int64_t side = 2 * int64_t(std::max(radius, 0)) + 1;
    return (side * side + 1) * height + (tint ? height : 0);
}

bool BuildTintMask(uint8_t* mask, int width, int height, int band, int strength, ProgressData* progress)
{
    const float t = float(strength) / 100.0f;
    int n = band;
    if (t > 0.5f)
        n = band - int(std::lround((t - 0.5f) * float(band)));
    // Below 50 % strength the peak is lowered; above it the full zone widens.
    const float peak = t < 0.5f ? (t + t) * 0.8f + 0.2f : 1.0f;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = mask + size_t(y) * width;
        const int dy = std::min(y, height - 1 - y);
        ForBandColumns(y, width, height, band, [&](int x) {
            const int dx = std::min(x, width - 1 - x);
            const int d = std::min(dx, dy);
            if (d >= band)
                return;
            float w = float(band - d);
            if (dx < band && dy < band) {
                const float ax = float(band - dx);
                const float ay = float(band - dy);
                w = std::sqrt(ax * ax + ay * ay);
            }
            // n reaches 0 at full strength on a 1-pixel band: J is then 1.
            float J = n > 0 ? std::min(1.0f, w / float(n)) : 1.0f;
            if (t < 0.5f)
                J *= peak;
            row[x] = uint8_t(std::lround((3.0f * J * J - 2.0f * J * J * J) * 255.0f));
        });
        if (!RowDone(progress, 1))
            return false;
    }
    return true;
}

bool BuildNoise(uint8_t* noise, int width, int height, int noiseWidth, SeededRandom& random, ProgressData* progress)
{
    const int s = noiseWidth;
    // One draw per band pixel in row order: row y makes draws(y) of them, so
    // a job of rows starts its own generator that many draws on and the
    // picture comes out as one generator row by row would make it.
    const int left = std::min(s, width);
    const int sides = left + (width - std::max(left, width - s));
    auto draws = [&](int y) { return std::min(y, height - 1 - y) < s ? width : sides; };
    const uint32_t start = random.State();
    std::atomic<bool> cancelled{false};
    Zorpa::JobsPool::ParallelFor(
        0, uint32_t(height),
        [&](uint32_t a, uint32_t b) {
            uint64_t before = 0;
            for (int y = 0; y < int(a); ++y)
                before += uint64_t(draws(y));
            SeededRandom rows(start);
            rows.Skip(before);
            for (int y = int(a); y < int(b) && !cancelled.load(std::memory_order_relaxed); ++y) {
                uint8_t* row = noise + size_t(y) * width;
                const int dy = std::min(y, height - 1 - y);
                ForBandColumns(y, width, height, s, [&](int x) {
                    const int d = std::min(std::min(x, width - 1 - x), dy);
                    row[x] = (rows.Next() % s) > d ? 1 : 0;
                });
                if (!RowDone(progress, 1))
                    cancelled = true;
            }
        },
        Zorpa::PixelGrain(uint64_t(std::max(sides, 1))));
    if (cancelled)
        return false;
    uint64_t total = 0;
    for (int y = 0; y < height; ++y)
        total += uint64_t(draws(y));
    random.Skip(total);
    return true;
}

bool ShapeEdge(const uint8_t* noise, uint8_t* mask, int width, int height, int noiseWidth, int radius,
               ProgressData* progress)
{
    const int s = noiseWidth;
    if (radius <= 0) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = noise + size_t(y) * width;
            uint8_t* out = mask + size_t(y) * width;
            for (int x = 0; x < width; ++x)
                out[x] = in[x] ? 255 : 0;
            if (!RowDone(progress, 1))
                return false;
        }
        return true;
    }
    const int r = radius;
    const int64_t side = 2 * int64_t(r) + 1;
    const int64_t area = side * side;
    const int64_t threshold = (2 * area) / 3;
    const int stepsPerRow = int(std::min<int64_t>(area, std::numeric_limits<int>::max()));
    auto clampX = [&](int64_t x) { return int(std::clamp<int64_t>(x, 0, width - 1)); };
    auto clampY = [&](int64_t y) { return int(std::clamp<int64_t>(y, 0, height - 1)); };
    std::atomic<bool> cancelled{false};

    // Rows y0 .. y1 - 1 of the mask. The clamped window sum is separable: a
    // row sum over clamped columns, then a column sum of those over clamped
    // rows. Both slide: moving the window by one drops the clamped index that
    // leaves and adds the one that enters, which keeps the multiset of
    // clamped indices exact, so rows cut into bands (each starting its
    // column sums afresh) give the same sums. 64-bit sums: a radius from a
    // preset may exceed what 32 bits can count.
    auto rows = [&](int y0, int y1) {
        std::vector<int64_t> rowSum(size_t(width), 0);
        std::vector<int64_t> columnSum(size_t(width), 0);
        auto horizontal = [&](int y) {
            const uint8_t* in = noise + size_t(y) * width;
            // Window at x = 0: r + 1 copies of the first value, the values
            // 1..r, and copies of the last value for window columns beyond
            // the row.
            const int64_t inside = std::min<int64_t>(r, width - 1);
            int64_t sum = (int64_t(r) + 1) * in[0];
            for (int64_t dx = 1; dx <= inside; ++dx)
                sum += in[dx];
            sum += (int64_t(r) - inside) * in[width - 1];
            rowSum[0] = sum;
            for (int x = 1; x < width; ++x) {
                sum += in[clampX(int64_t(x) + r)] - in[clampX(int64_t(x) - 1 - r)];
                rowSum[size_t(x)] = sum;
            }
        };
        auto addRow = [&](int y, int64_t times) {
            horizontal(y);
            for (int x = 0; x < width; ++x)
                columnSum[size_t(x)] += times * rowSum[size_t(x)];
        };
        // The window of row y0 covers rows y0 - r .. y0 + r clamped: the
        // first row as often as the window reaches it or above, the last as
        // often as it reaches it or below, the rows between once each (a
        // window wider than the image adds each distinct row once with its
        // multiplicity instead of once per window row).
        const int64_t lo = int64_t(y0) - r, hi = int64_t(y0) + r;
        const int64_t top = std::min<int64_t>(hi, 0) - lo + 1;
        if (top > 0)
            addRow(0, top);
        for (int64_t y = std::max<int64_t>(lo, 1); y <= std::min<int64_t>(hi, height - 2); ++y)
            addRow(int(y), 1);
        const int64_t bottom = hi - std::max<int64_t>(lo, std::max(height - 1, 1)) + 1;
        if (bottom > 0)
            addRow(height - 1, bottom);
        for (int y = y0; y < y1 && !cancelled.load(std::memory_order_relaxed); ++y) {
            if (y > y0) {
                const int leaving = clampY(int64_t(y) - 1 - r);
                const int entering = clampY(int64_t(y) + r);
                if (leaving != entering) {
                    addRow(leaving, -1);
                    addRow(entering, +1);
                }
            }
            uint8_t* out = mask + size_t(y) * width;
            ForBandColumns(y, width, height, s, [&](int x) { out[x] = columnSum[size_t(x)] > threshold ? 255 : 0; });
            if (!RowDone(progress, stepsPerRow))
                cancelled = true;
        }
    };
    // Each band starts with one row sum per window row (at most the
    // picture's height of them), so bands are at least eight windows tall:
    // the starts then cost at most an eighth more than one band would.
    const uint64_t windowRows = uint64_t(std::min<int64_t>(side, height));
    const uint64_t minRows = std::max<uint64_t>(8 * windowRows, Zorpa::PixelGrain(uint64_t(width)));
    Zorpa::JobsPool::ParallelFor(
        0, uint32_t(height), [&](uint32_t a, uint32_t b) { rows(int(a), int(b)); },
        uint32_t(std::min<uint64_t>(minRows, uint64_t(height))));
    return !cancelled;
}

} // namespace Zorpa::Effects::Ragged
