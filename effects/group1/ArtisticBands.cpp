#include "effects/group1/ArtisticBands.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

namespace Zorpa::Effects::Artistic {

using Zorpa::DataStorage::ProgressData;

namespace {

int RoundWidth(float v)
{
    if (!(v > 0.0f))
        return 0;
    return int(std::lround(std::min(v, float(1 << 24))));
}

inline int SideDistance(int x, int y, int width, int height)
{
    return std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
}

bool Step(ProgressData* progress)
{
    if (!progress)
        return true;
    if (progress->IsCanceled())
        return false;
    progress->Step();
    return true;
}

constexpr int kTaps = 8; // the kernel reaches 8 pixels either side

std::array<float, 2 * kTaps + 1> BlurWeights()
{
    std::array<float, 2 * kTaps + 1> w{};
    float sum = 0;
    for (int k = -kTaps; k <= kTaps; ++k) {
        w[size_t(k + kTaps)] = std::exp(-float(k * k) / 10.0f);
        sum += w[size_t(k + kTaps)];
    }
    for (float& v : w)
        v /= sum;
    return w;
}

// One blurred sample of a line (stride apart, clamped to [0, n)).
inline uint8_t BlurAt(const uint8_t* line, ptrdiff_t stride, int n, int i, const float* w)
{
    float acc = 0;
    if (i >= kTaps && i + kTaps < n) {
        const uint8_t* p = line + (i - kTaps) * stride;
        for (int k = 0; k <= 2 * kTaps; ++k, p += stride)
            acc += w[k] * float(*p);
    } else {
        for (int k = -kTaps; k <= kTaps; ++k)
            acc += w[k + kTaps] * float(line[std::clamp(i + k, 0, n - 1) * stride]);
    }
    return uint8_t(std::min(255L, std::lround(acc)));
}

} // namespace

int64_t Geometry::ProgressTotal(Texture texture, int width, int height) const
{
    int64_t perBand = 2 * int64_t(band);
    if (radius >= 1)
        perBand += int64_t(radius) + band;
    int64_t total = perBand * bands;
    if (texture == Texture::Spot)
        total += int64_t(width) + height + 2 + (spots + 99) / 100;
    return total;
}

Geometry ComputeGeometry(int width, int height, float widthFrame, float circleSize, int bands)
{
    Geometry g;
    const float s = float(std::min(width, height));
    g.frame = RoundWidth(s * widthFrame * 0.25f);
    g.radius = RoundWidth(s * circleSize * 0.25f);
    g.bands = std::max(bands, 0);
    if (g.bands >= 1) {
        g.band = RoundWidth(float(g.frame) / float(g.bands));
        const int64_t drawn = int64_t(g.band) * g.bands;
        g.drawn = int(std::min<int64_t>(drawn, 1 << 24));
    }
    g.spots = int64_t(width) * height / 30;
    return g;
}

void BlurSpotMap(uint8_t* src, uint8_t* tmp, int width, int height, int margin, ProgressData* progress)
{
    static const auto weights = BlurWeights();
    const float* w = weights.data();
    // Outside the margin the map is 0, so a sample farther than the kernel's
    // reach from every non-zero pixel stays 0: rows far from the top and
    // bottom only need their two side runs, and the same holds for columns.
    const int reach = margin + kTaps;
    auto runs = [&](int along, int across, int j, auto&& fn) {
        const int dj = std::min(j, across - 1 - j);
        if (dj < reach) {
            for (int i = 0; i < along; ++i)
                fn(i);
            return;
        }
        const int first = std::min(reach, along);
        for (int i = 0; i < first; ++i)
            fn(i);
        for (int i = std::max(first, along - reach); i < along; ++i)
            fn(i);
    };
    std::atomic<bool> stop{false};
    auto stepChunk = [&](uint32_t count) {
        if (!progress)
            return;
        if (progress->IsCanceled())
            stop.store(true, std::memory_order_relaxed);
        progress->StepBy(int(count));
    };
    Zorpa::JobsPool::ParallelFor(
        0, uint32_t(height),
        [&](uint32_t first, uint32_t last) {
            for (uint32_t y = first; y < last && !stop.load(std::memory_order_relaxed); ++y) {
                const uint8_t* line = src + size_t(y) * width;
                uint8_t* out = tmp + size_t(y) * width;
                runs(width, height, int(y), [&](int x) { out[x] = BlurAt(line, 1, width, x, w); });
            }
            stepChunk(last - first);
        },
        16);
    if (stop.load())
        return;
    Zorpa::JobsPool::ParallelFor(
        0, uint32_t(width),
        [&](uint32_t first, uint32_t last) {
            for (uint32_t x = first; x < last && !stop.load(std::memory_order_relaxed); ++x) {
                const uint8_t* line = tmp + x;
                runs(height, width, int(x),
                     [&](int y) { src[size_t(y) * width + x] = BlurAt(line, width, height, y, w); });
            }
            stepChunk(last - first);
        },
        16);
}

bool BuildSpotMap(uint8_t* spots, uint8_t* scratch, int width, int height, const Geometry& g, SeededRandom& random,
                  ProgressData* progress)
{
    if (!Step(progress))
        return false;
    const int64_t zone = int64_t(g.drawn) + g.radius; // spots lie nearer than this to a side
    for (int64_t n = 0; n < g.spots; ++n) {
        int x, y;
        uint32_t tries = 0;
        do {
            x = width >= 1 ? random.Next() % width : 0;
            y = height >= 1 ? random.Next() % height : 0;
            // A narrow band on a large image may take many tries per spot.
            if ((++tries & 0xFFFFu) == 0 && ProgressData::IsCanceled(progress))
                return false;
        } while (SideDistance(x, y, width, height) >= zone);
        const int half = random.Next() & 3;
        const float c = float(random.Next() % 1025) / 1024.0f;
        const int y0 = std::max(0, y - half), y1 = std::min(height - 1, y + half);
        const int x0 = std::max(0, x - half), x1 = std::min(width - 1, x + half);
        for (int yy = y0; yy <= y1; ++yy) {
            uint8_t* row = spots + size_t(yy) * width;
            for (int xx = x0; xx <= x1; ++xx) {
                if (SideDistance(xx, yy, width, height) >= zone)
                    continue;
                const int noise = random.Next() & 63;
                const long v =
                    std::lround((float(row[xx]) * (1.0f - c) / 255.0f + c + float(noise) / 1024.0f) * 255.0f);
                // The sum reaches 270 at most: it saturates (a wrap would turn
                // the densest spots into dark specks).
                row[xx] = uint8_t(std::min(v, 255L));
            }
        }
        if (n % 100 == 0 && !Step(progress))
            return false;
    }
    BlurSpotMap(spots, scratch, width, height, int(std::min<int64_t>(zone, 1 << 24)), progress);
    if (ProgressData::IsCanceled(progress))
        return false;
    std::memset(scratch, 0, size_t(width) * size_t(height));
    return Step(progress);
}

bool DrawBands(uint8_t* mask, const uint8_t* spots, int width, int height, const Geometry& g, Texture texture,
               bool flip, SeededRandom& random, ProgressData* progress)
{
    const int h = g.band;
    const int R = g.radius;
    if (h < 1)
        return true;
    const float hf = float(h);
    auto toByte = [flip](float v) { return uint8_t(int((flip ? 1.0f - v : v) * 255.0f + 0.5f)); };
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; };
    auto at = [&](int x, int y) -> uint8_t& { return mask[size_t(y) * width + x]; };
    // Grain: one draw for a group of mirrored pixels.
    auto grain = [&](float k) {
        const float v = k * (float(random.Next() % 1025) / 1024.0f + 0.5f);
        return std::clamp(v, 0.0f, 1.0f);
    };
    auto spotValue = [&](float k, int x, int y) {
        return std::clamp(k + float(spots[size_t(y) * width + x]) / 255.0f - 0.5f, 0.0f, 1.0f);
    };
    // Writes one group of mirrored positions with one base value k.
    auto writeGroup = [&](float k, std::initializer_list<std::pair<int, int>> points, bool clampSmooth) {
        switch (texture) {
        case Texture::Smooth: {
            const uint8_t b = toByte(clampSmooth ? std::clamp(k, 0.0f, 1.0f) : k);
            for (auto [x, y] : points)
                if (inside(x, y))
                    at(x, y) = b;
            break;
        }
        case Texture::Grain: {
            const uint8_t b = toByte(grain(k));
            for (auto [x, y] : points)
                if (inside(x, y))
                    at(x, y) = b;
            break;
        }
        case Texture::Spot:
            for (auto [x, y] : points)
                if (inside(x, y))
                    at(x, y) = toByte(spotValue(k, x, y));
            break;
        }
    };

    // Rows and columns of a band that lie beyond the picture (bands wider
    // than the picture come only from presets) write nothing: they are
    // skipped but still counted, so the step total holds.
    auto skip = [&](int64_t steps) {
        if (progress && steps > 0)
            progress->StepBy(int(std::min<int64_t>(steps, 1 << 30)));
    };
    for (int b = 0; b < g.bands; ++b) {
        const int o = b * h;
        const int rows = int(std::clamp<int64_t>(int64_t(height) - o, 0, h));
        for (int r = 0; r < rows; ++r) {
            const int y = o + r;
            for (int x = o + R; x <= width - o - R - 1; ++x) {
                const float k = float(std::min(r, std::min(x - o, width - 1 - o - x)) + 1) / hf;
                writeGroup(k, {{x, y}, {x, height - 1 - y}}, false);
            }
            if (!Step(progress))
                return false;
        }
        skip(h - rows);
        const int cols = int(std::clamp<int64_t>(int64_t(width) - o, 0, h));
        for (int c = 0; c < cols; ++c) {
            const int x = o + c;
            for (int y = o + R; y <= height - o - R - 1; ++y) {
                const float k = float(std::min(c, std::min(y - o, height - 1 - o - y)) + 1) / hf;
                writeGroup(k, {{x, y}, {width - 1 - x, y}}, false);
            }
            if (!Step(progress))
                return false;
        }
        skip(h - cols);
        if (R < 1)
            continue;
        // Corner pixels at (o + j, o + i) and their mirrors: beyond the
        // picture on both sides once o + i or o + j passes its far edge.
        const int64_t span = int64_t(h) + R;
        const int iEnd = int(std::clamp<int64_t>(int64_t(height) - o, 0, span));
        const int jEnd = int(std::clamp<int64_t>(int64_t(width) - o, 0, span));
        for (int i = 0; i < iEnd; ++i) {
            for (int j = 0; j < jEnd; ++j) {
                const float d = std::sqrt(float(i * i + j * j));
                const int N = int(d);
                if (N < R || N > R + h)
                    continue;
                const float k = float(std::min(N - R, std::min(i, j)) + 1) / hf;
                const std::pair<int, int> pts[4] = {{o + j, o + i},
                                                    {width - 1 - o - j, o + i},
                                                    {o + j, height - 1 - o - i},
                                                    {width - 1 - o - j, height - 1 - o - i}};
                writeGroup(k, {pts[0], pts[1], pts[2], pts[3]}, true);
                // Anti-alias the ring's edges by the fraction of the pixel inside.
                float f = -1;
                if (N == R)
                    f = d - float(N);
                else if (N == R + h && i > h && j > h)
                    f = 1.0f - (d - float(N));
                if (f >= 0) {
                    for (auto [x, y] : pts)
                        if (inside(x, y))
                            at(x, y) = uint8_t(int(float(at(x, y)) * f + 0.5f));
                }
            }
            if (!Step(progress))
                return false;
        }
        skip(span - iEnd);
    }
    return true;
}

} // namespace Zorpa::Effects::Artistic
