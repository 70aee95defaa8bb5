#include "effects/group2/HalftoneDots.h"

#include "core/JobsPool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

namespace Zorpa::Effects {

namespace {

std::atomic<size_t> g_bufferLimit{0};

inline int RoundHalfAway(float v) { return int(std::lround(v)); }

template <typename T>
std::unique_ptr<T[]> TryAllocate(size_t count)
{
    if (count > std::numeric_limits<size_t>::max() / sizeof(T))
        return nullptr;
    const size_t limit = g_bufferLimit.load();
    if (limit != 0 && count * sizeof(T) > limit)
        return nullptr;
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

constexpr int kBandRows = 32;

// One row of dots at height y, drawn only into the pixel rows [bandTop,
// bandBottom) of the target, which holds those rows alone. centres holds the
// colours (R, G, B) of the pixels under the row's dot centres, in order.
struct DotRows
{
    const HalftoneParams& prm;
    const std::vector<float>& spot;
    const uint8_t* rgba;
    int W, H, n;
    float l, p, k;

    // The dots of a row at firstX: m = 0, 1, ... while x <= xEnd.
    size_t DotsInRow(float firstX) const
    {
        const float xEnd = 0.5f * p + float(W);
        size_t m = 0;
        while (firstX + float(m) * p <= xEnd)
            ++m;
        return m;
    }

    void ReadCentres(float y, float firstX, uint8_t* centres) const
    {
        const int cy = std::clamp(RoundHalfAway(y), 0, H - 1);
        const float xEnd = 0.5f * p + float(W);
        for (int m = 0;; ++m) {
            const float x = firstX + float(m) * p;
            if (!(x <= xEnd))
                break;
            const int cx = std::clamp(RoundHalfAway(x), 0, W - 1);
            const uint8_t* c = rgba + (size_t(cy) * size_t(W) + size_t(cx)) * 4u;
            std::copy_n(c, 3, centres + size_t(m) * 3u);
        }
    }

    template <bool Coverage>
    void Row(float y, float firstX, const uint8_t* centres, int bandTop, int bandBottom, float* target) const
    {
        const int rowFirst = std::max({0, int(std::trunc(y - l)) + 1, bandTop});
        const int rowLast = std::min({H - 1, int(std::trunc(y + l)) - 1, bandBottom - 1});
        if (rowFirst > rowLast)
            return;
        const int stride = n + 1;
        const float xEnd = 0.5f * p + float(W);
        for (int m = 0;; ++m) {
            const float x = firstX + float(m) * p;
            if (!(x <= xEnd))
                break;
            const uint8_t* c = centres + size_t(m) * 3u;
            const float lambda = (0.587f * float(c[1]) + 0.299f * float(c[0]) + 0.114f * float(c[2])) / 255.0f;
            const int colFirst = std::max(0, int(std::trunc(x - l)) + 1);
            const int colLast = std::min(W - 1, int(std::trunc(x + l)) - 1);
            if (colFirst > colLast)
                continue;
            for (int r = rowFirst; r <= rowLast; ++r) {
                const float ty = float(r) - y + l;
                int iy = int(std::floor(ty));
                iy = std::clamp(iy, 0, n);
                const float fy = ty - float(iy);
                const float* T0 = spot.data() + size_t(iy) * size_t(stride);
                const float* T1 = iy < n ? T0 + stride : nullptr;
                const uint8_t* px = rgba + (size_t(r) * size_t(W)) * 4u;
                for (int col = colFirst; col <= colLast; ++col) {
                    if (px[size_t(col) * 4u + 3u] == 0)
                        continue;
                    const float tx = float(col) - x + l;
                    int ix = int(std::floor(tx));
                    ix = std::clamp(ix, 0, n);
                    const float fx = tx - float(ix);
                    float value = (1.0f - fx) * (1.0f - fy) * T0[ix];
                    if (ix < n)
                        value += fx * (1.0f - fy) * T0[ix + 1];
                    if (T1) {
                        value += (1.0f - fx) * fy * T1[ix];
                        if (ix < n)
                            value += fx * fy * T1[ix + 1];
                    }
                    float J = (value - lambda) * k;
                    const size_t at = size_t(r - bandTop) * size_t(W) + size_t(col);
                    if constexpr (Coverage) {
                        float& cov = target[at];
                        if (cov >= 0.999f)
                            continue;
                        J = std::min(1.0f, std::max(0.0f, J));
                        cov = (1.0f - cov) * J + cov;
                    } else {
                        if (J > 1.0f)
                            J = 1.0f;
                        if (!(J > 0.0f))
                            continue;
                        float* t = target + at * 3u;
                        t[0] += (float(c[0]) - t[0]) * J;
                        t[1] += (float(c[1]) - t[1]) * J;
                        t[2] += (float(c[2]) - t[2]) * J;
                    }
                }
            }
        }
    }
};

} // namespace

void SetHalftoneBufferLimit(size_t bytes) { g_bufferLimit.store(bytes); }

HalftoneGrid HalftoneGrid::Make(int grid, float s, int n)
{
    const float r3 = std::sqrt(3.0f);
    switch (grid) {
    case 1: return {s, s * r3, s * 0.5f * r3, 0.5f * s};
    case 2: return {0.1f * float(n), 2.0f * s, s, 0.0f};
    default: return {s, 2.0f * s, s, 0.0f};
    }
}

std::vector<float> HalftoneSpotTable(int sign, int n)
{
    if (n < 1)
        return std::vector<float>(1, 0.0f);
    std::vector<float> t(size_t(n + 1) * size_t(n + 1), 0.0f);
    for (int i = 0; i <= n; ++i) {
        const float u = float(2 * i - n) / float(n);
        for (int j = 0; j <= n; ++j) {
            const float v = float(2 * j - n) / float(n);
            float value = 0.0f;
            switch (sign) {
            case 0: value = std::max(0.0f, 1.0f - std::sqrt(u * u + v * v)); break;
            case 1: value = 1.0f - std::max(std::fabs(u), std::fabs(v)); break;
            case 2: value = std::max(0.0f, 1.0f - (std::fabs(u) + std::fabs(v))); break;
            case 3: value = std::fabs(u) < 0.4f ? (0.4f - std::fabs(u)) / 0.4f : 0.0f; break;
            case 4: value = std::fabs(v) < 0.4f ? (0.4f - std::fabs(v)) / 0.4f : 0.0f; break;
            default: break;
            }
            t[size_t(i) * size_t(n + 1) + size_t(j)] = value;
        }
    }
    return t;
}

void HalftoneLevels(uint8_t* rgba, size_t pixels, int c)
{
    if (c <= 0)
        return;
    c = std::min(c, 30); // 31 and above would divide by zero
    const float D = 255.0f / float(32 - c), K = 255.0f / float(31 - c);
    uint8_t lut[256];
    for (int x = 0; x < 256; ++x)
        lut[x] = uint8_t(std::clamp(RoundHalfAway(std::trunc(float(x) / D) * K), 0, 255));
    for (size_t i = 0; i < pixels; ++i) {
        uint8_t* px = rgba + i * 4u;
        px[0] = lut[px[0]];
        px[1] = lut[px[1]];
        px[2] = lut[px[2]];
    }
}

HalftoneResult HalftoneRender(const HalftoneParams& prm, uint8_t* rgba, int W, int H, const HalftoneProgress* progress)
{
    if (W < 1 || H < 1)
        return HalftoneResult::Done;
    const bool single = prm.singleColour;
    const auto cancelled = [progress] { return progress && progress->cancelled && progress->cancelled(); };

    // A step below the slider's least value (lists only) would put rows and
    // dots on top of each other without end.
    const float s = std::max(2.0f, prm.step);
    const int n = prm.size;
    const bool drawDots = n >= 1;
    const HalftoneGrid grid = HalftoneGrid::Make(prm.grid, s, std::max(n, 1));
    // The spot table of a dot size far beyond the slider (lists only) is
    // refused like any working buffer that does not fit.
    const uint64_t spotCount = drawDots ? (uint64_t(n) + 1u) * (uint64_t(n) + 1u) : 1u;
    const size_t limit = g_bufferLimit.load();
    if (spotCount > (uint64_t(1) << 28) || (limit != 0 && spotCount * sizeof(float) > limit))
        return HalftoneResult::NoMemory;
    const std::vector<float> spot = HalftoneSpotTable(prm.sign, n);
    const float k = std::isfinite(prm.brightness) ? prm.brightness : 0.0f;
    const DotRows rows{prm, spot, rgba, W, H, n, (float(n) + 1.0f) * 0.5f, grid.p, k};

    // The dot rows in drawing order: the first set, then the second, each
    // with its first dot's colour in centres.
    struct DotRow
    {
        float y, x;
        size_t centre;
    };
    std::vector<DotRow> order;
    size_t dots = 0;
    if (drawDots) {
        const float Y = 0.5f * grid.g + float(H);
        for (int m = 0;; ++m) {
            const float y = float(m) * grid.g;
            if (!(y < Y))
                break;
            order.push_back({y, 0.0f, dots});
            dots += rows.DotsInRow(0.0f);
        }
        for (int m = 0;; ++m) {
            const float y = grid.b + float(m) * grid.g;
            if (!(y < Y))
                break;
            order.push_back({y, grid.o, dots});
            dots += rows.DotsInRow(grid.o);
        }
    }

    // Every band of pixel rows is mixed in a buffer of its own and written
    // to the picture as soon as it is done; the dots read the picture's
    // colours under their centres, so those are taken first.
    const uint32_t bands = uint32_t((H + kBandRows - 1) / kBandRows);
    const uint32_t group = 64;
    const int groups = int((bands + group - 1) / group);
    const size_t bandFloats = size_t(W) * size_t(kBandRows) * (single ? 1u : 3u);
    const RangeSplit split = SplitRange(0, std::min(bands, group), 1, 0);
    const size_t scratchCount = std::max<uint32_t>(1, split.count);
    std::unique_ptr<uint8_t[]> centres = TryAllocate<uint8_t>(std::max<size_t>(1, dots) * 3u);
    std::unique_ptr<float[]> scratch;
    if (bandFloats <= std::numeric_limits<size_t>::max() / scratchCount)
        scratch = TryAllocate<float>(bandFloats * scratchCount);
    if (!centres || !scratch)
        return HalftoneResult::NoMemory;
    Zorpa::JobsPool::ParallelFor(0, uint32_t(order.size()), [&](uint32_t first, uint32_t last) {
        for (uint32_t i = first; i < last; ++i)
            rows.ReadCentres(order[i].y, order[i].x, centres.get() + order[i].centre * 3u);
    });
    if (progress && progress->setTotal)
        progress->setTotal(2 * groups);
    const float ink[3] = {float(prm.colour.red()), float(prm.colour.green()), float(prm.colour.blue())};

    for (uint32_t g0 = 0; g0 < bands; g0 += group) {
        const uint32_t g1 = std::min(bands, g0 + group);
        const RangeSplit cut = SplitRange(g0, g1, 1, 0);
        Zorpa::JobsPool::ParallelFor(g0, g1, [&](uint32_t first, uint32_t last) {
            const size_t piece = cut.size > 0 ? std::min<size_t>((first - g0) / cut.size, scratchCount - 1) : 0;
            float* buf = scratch.get() + piece * bandFloats;
            for (uint32_t band = first; band < last; ++band) {
                const int top = int(band) * kBandRows, bottom = std::min(H, top + kBandRows);
                const size_t count = size_t(bottom - top) * size_t(W);
                if (single)
                    std::fill(buf, buf + count, 0.0f);
                else
                    std::fill(buf, buf + count * 3u, 255.0f);
                const float l = rows.l;
                for (const DotRow& d : order) {
                    if (d.y + l <= float(top) || d.y - l >= float(bottom))
                        continue;
                    const uint8_t* c = centres.get() + d.centre * 3u;
                    if (single)
                        rows.Row<true>(d.y, d.x, c, top, bottom, buf);
                    else
                        rows.Row<false>(d.y, d.x, c, top, bottom, buf);
                }
                // The final colours of the band's pixels.
                uint8_t* px = rgba + size_t(top) * size_t(W) * 4u;
                for (size_t i = 0; i < count; ++i, px += 4) {
                    if (px[3] == 0)
                        continue;
                    if (single) {
                        const float cov = buf[i];
                        for (int c = 0; c < 3; ++c)
                            px[c] = uint8_t(std::clamp(RoundHalfAway(255.0f * (1.0f - cov) + ink[c] * cov), 0, 255));
                    } else {
                        const float* t = buf + i * 3u;
                        for (int c = 0; c < 3; ++c)
                            px[c] = uint8_t(std::clamp(RoundHalfAway(t[c]), 0, 255));
                    }
                }
            }
        });
        if (progress && progress->stepBy)
            progress->stepBy(2);
        if (cancelled())
            return HalftoneResult::Cancelled;
    }
    return HalftoneResult::Done;
}

} // namespace Zorpa::Effects
