#include "effects/group1/RaggedEdge.h"

#include "datastorage/Progress.h"

#include <algorithm>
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
    for (int y = 0; y < height; ++y) {
        uint8_t* row = noise + size_t(y) * width;
        const int dy = std::min(y, height - 1 - y);
        ForBandColumns(y, width, height, s, [&](int x) {
            const int d = std::min(std::min(x, width - 1 - x), dy);
            row[x] = (random.Next() % s) > d ? 1 : 0;
        });
        if (!RowDone(progress, 1))
            return false;
    }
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

    // The clamped window sum is separable: a row sum over clamped columns,
    // then a column sum of those over clamped rows. Both slide: moving the
    // window by one drops the clamped index that leaves and adds the one
    // that enters, which keeps the multiset of clamped indices exact.
    // 64-bit sums: a radius from a preset may exceed what 32 bits can count.
    std::vector<int64_t> rowSum(size_t(width), 0);
    std::vector<int64_t> columnSum(size_t(width), 0);
    auto clampX = [&](int64_t x) { return int(std::clamp<int64_t>(x, 0, width - 1)); };
    auto clampY = [&](int64_t y) { return int(std::clamp<int64_t>(y, 0, height - 1)); };
    auto horizontal = [&](int y) {
        const uint8_t* in = noise + size_t(y) * width;
        // Window at x = 0: r + 1 copies of the first value, the values 1..r,
        // and copies of the last value for window columns beyond the row.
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
    auto addRow = [&](int y, int sign) {
        horizontal(y);
        for (int x = 0; x < width; ++x)
            columnSum[size_t(x)] += sign * rowSum[size_t(x)];
    };
    // A window wider than the image repeats edge rows many times: add each
    // distinct row once with its multiplicity instead of once per window row.
    {
        // How often each row appears in the clamped window of row 0.
        std::vector<int64_t> count(size_t(height), 0);
        const int64_t inside = std::min<int64_t>(r, height - 1);
        count[0] += int64_t(r) + 1;
        for (int64_t dy = 1; dy <= inside; ++dy)
            ++count[size_t(dy)];
        count[size_t(height - 1)] += int64_t(r) - inside;
        for (int y = 0; y < height; ++y) {
            if (count[size_t(y)] == 0)
                continue;
            horizontal(y);
            for (int x = 0; x < width; ++x)
                columnSum[size_t(x)] += count[size_t(y)] * rowSum[size_t(x)];
        }
    }
    for (int y = 0; y < height; ++y) {
        if (y > 0) {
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
            return false;
    }
    return true;
}

} // namespace Zorpa::Effects::Ragged
