#include "effects/group2/HalftoneDots.h"

#include "core/JobsPool.h"
#include "datastorage/Simd.h"
#include "effects/group2/HalftoneRows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

namespace Zorpa::Effects {

namespace {

std::atomic<size_t> g_bufferLimit{0};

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

// Rows of a piece of work (a row of tiles), of a strip read and written at
// once, and of a band mixed at once.
constexpr int kPieceRows = 64;
constexpr int kStripRows = 32;
constexpr int kBandRows = 8;

// One row of dots at height y, drawn only into the pixel rows [bandTop,
// bandBottom) of the target, which holds those rows alone. centres holds the
// colours (R, G, B) of the pixels under the row's dot centres, in order.
struct DotRows
{
    const HalftoneParams& prm;
    const std::vector<float>& spot;
    int W, H, n;
    float l, p, k;
    bool avx2; // eight columns of a dot's row at a time (HalftoneRows.h)

    // The dots of a row at firstX: m = 0, 1, ... while x <= xEnd.
    size_t DotsInRow(float firstX) const
    {
        const float xEnd = 0.5f * p + float(W);
        size_t m = 0;
        while (firstX + float(m) * p <= xEnd)
            ++m;
        return m;
    }

    static int CentreRow(float y, int H) { return std::clamp(HalftoneRound(y), 0, H - 1); }

    // strip holds the picture's rows from top on, the row under the centres among them.
    void ReadCentres(float y, float firstX, const uint8_t* strip, int top, uint8_t* centres) const
    {
        const int cy = CentreRow(y, H) - top;
        const float xEnd = 0.5f * p + float(W);
        for (int m = 0;; ++m) {
            const float x = firstX + float(m) * p;
            if (!(x <= xEnd))
                break;
            const int cx = std::clamp(HalftoneRound(x), 0, W - 1);
            const uint8_t* c = strip + (size_t(cy) * size_t(W) + size_t(cx)) * 4u;
            std::copy_n(c, 3, centres + size_t(m) * 3u);
        }
    }

    // strip holds the picture's rows from top on, the band's rows among them.
    template <bool Coverage>
    void Row(float y, float firstX, const uint8_t* centres, int bandTop, int bandBottom, const uint8_t* strip, int top,
             float* target) const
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
                const uint8_t* px = strip + (size_t(r - top) * size_t(W)) * 4u;
                int col = colFirst;
                if (avx2) {
                    HalftoneRows::DotSpan span;
                    span.x = x;
                    span.l = l;
                    span.fy = fy;
                    span.lambda = lambda;
                    span.k = k;
                    span.n = n;
                    span.T0 = T0;
                    span.T1 = T1;
                    span.pixels = px;
                    span.width = W;
                    const size_t rowAt = size_t(r - bandTop) * size_t(W);
                    if constexpr (Coverage)
                        col = HalftoneRows::CoverageAvx2(span, target + rowAt, colFirst, colLast + 1);
                    else
                        col = HalftoneRows::ColourAvx2(span, c, target + rowAt * 3u, colFirst, colLast + 1);
                }
                for (; col <= colLast; ++col) {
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
        lut[x] = uint8_t(std::clamp(HalftoneRound(std::trunc(float(x) / D) * K), 0, 255));
    for (size_t i = 0; i < pixels; ++i) {
        uint8_t* px = rgba + i * 4u;
        px[0] = lut[px[0]];
        px[1] = lut[px[1]];
        px[2] = lut[px[2]];
    }
}

HalftoneResult HalftoneRenderStrips(const HalftoneParams& prm, int W, int H, HalftoneStrips& io,
                                    const HalftoneProgress* progress)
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
    const DotRows rows{prm,    spot, W,
                       H,      n,    (float(n) + 1.0f) * 0.5f,
                       grid.p, k,    Zorpa::DataStorage::GetSimdLevel() >= Zorpa::DataStorage::kSimdAvx2};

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

    // The picture is read and written a strip of kStripRows rows at a time.
    // Its bands of kBandRows rows are mixed in a buffer of their own; the
    // dots read the picture's colours under their centres, so those are
    // taken, strip by strip, first.
    const uint32_t strips = uint32_t((H + kStripRows - 1) / kStripRows);
    const uint32_t group = 32;
    const int groups = int((uint32_t((H + kPieceRows - 1) / kPieceRows) + group - 1) / group);
    const size_t stripBytes = size_t(W) * size_t(kStripRows) * 4u;
    const size_t bandFloats = size_t(W) * size_t(kBandRows) * (single ? 1u : 3u);
    const size_t scratchCount = std::max<uint32_t>(1, Zorpa::JobsPool::PartSlots(strips));
    std::unique_ptr<uint8_t[]> centres = TryAllocate<uint8_t>(std::max<size_t>(1, dots) * 3u);
    std::unique_ptr<float[]> scratch;
    std::unique_ptr<uint8_t[]> stripScratch;
    if (bandFloats <= std::numeric_limits<size_t>::max() / scratchCount)
        scratch = TryAllocate<float>(bandFloats * scratchCount);
    if (stripBytes <= std::numeric_limits<size_t>::max() / scratchCount)
        stripScratch = TryAllocate<uint8_t>(stripBytes * scratchCount);
    if (!centres || !scratch || !stripScratch)
        return HalftoneResult::NoMemory;
    const auto stripTop = [](uint32_t k) { return int(k) * kStripRows; };
    const auto stripBottom = [H](uint32_t k) { return std::min(H, int(k) * kStripRows + kStripRows); };
    // The parts of ForEachPart pick their buffers by the slot taking them
    // (never more slots than strips, so scratchCount is enough).

    // The dot rows by the strip holding their centres' pixel row.
    std::vector<uint32_t> byStrip(order.size());
    std::vector<uint32_t> stripStart(size_t(strips) + 1u, 0);
    for (const DotRow& d : order)
        ++stripStart[size_t(DotRows::CentreRow(d.y, H) / kStripRows) + 1u];
    for (uint32_t k = 0; k < strips; ++k)
        stripStart[k + 1u] += stripStart[k];
    {
        std::vector<uint32_t> fill(stripStart.begin(), stripStart.end() - 1);
        for (uint32_t i = 0; i < uint32_t(order.size()); ++i)
            byStrip[fill[size_t(DotRows::CentreRow(order[i].y, H) / kStripRows)]++] = i;
    }
    std::vector<uint32_t> centreStrips;
    for (uint32_t k = 0; k < strips; ++k)
        if (stripStart[k + 1u] > stripStart[k])
            centreStrips.push_back(k);
    Zorpa::JobsPool::ForEachPart(uint32_t(centreStrips.size()), [&](uint32_t i, uint32_t slot) {
        uint8_t* strip = stripScratch.get() + std::min<size_t>(slot, scratchCount - 1) * stripBytes;
        const uint32_t k = centreStrips[i];
        io.Read(stripTop(k), stripBottom(k), strip);
        for (uint32_t j = stripStart[k]; j < stripStart[k + 1u]; ++j) {
            const DotRow& d = order[byStrip[j]];
            rows.ReadCentres(d.y, d.x, strip, stripTop(k), centres.get() + d.centre * 3u);
        }
    });
    if (cancelled())
        return HalftoneResult::Cancelled;
    if (progress && progress->setTotal)
        progress->setTotal(2 * groups);
    const float ink[3] = {float(prm.colour.red()), float(prm.colour.green()), float(prm.colour.blue())};

    // Both strips of a row of tiles are drawn by one piece, one after the
    // other, so no two threads write into one tile.
    const uint32_t pieces = uint32_t((H + kPieceRows - 1) / kPieceRows);
    for (uint32_t g0 = 0; g0 < pieces; g0 += group) {
        const uint32_t g1 = std::min(pieces, g0 + group);
        Zorpa::JobsPool::ForEachPart(g1 - g0, [&](uint32_t part, uint32_t slot) {
            const size_t piece = std::min<size_t>(slot, scratchCount - 1);
            float* buf = scratch.get() + piece * bandFloats;
            uint8_t* strip = stripScratch.get() + piece * stripBytes;
            const uint32_t first = g0 + part, last = first + 1;
            for (uint32_t sk = first * (kPieceRows / kStripRows);
                 sk < std::min(strips, last * (kPieceRows / kStripRows)); ++sk) {
                const int sTop = stripTop(sk), sBottom = stripBottom(sk);
                io.Read(sTop, sBottom, strip);
                for (int top = sTop; top < sBottom; top += kBandRows) {
                    const int bottom = std::min(sBottom, top + kBandRows);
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
                            rows.Row<true>(d.y, d.x, c, top, bottom, strip, sTop, buf);
                        else
                            rows.Row<false>(d.y, d.x, c, top, bottom, strip, sTop, buf);
                    }
                    // The final colours of the band's pixels.
                    uint8_t* px = strip + size_t(top - sTop) * size_t(W) * 4u;
                    for (size_t i = 0; i < count; ++i, px += 4) {
                        if (px[3] == 0)
                            continue;
                        if (single) {
                            const float cov = buf[i];
                            for (int c = 0; c < 3; ++c)
                                px[c] =
                                    uint8_t(std::clamp(HalftoneRound(255.0f * (1.0f - cov) + ink[c] * cov), 0, 255));
                        } else {
                            const float* t = buf + i * 3u;
                            for (int c = 0; c < 3; ++c)
                                px[c] = uint8_t(std::clamp(HalftoneRound(t[c]), 0, 255));
                        }
                    }
                }
                io.Write(sTop, sBottom, strip);
            }
        });
        if (progress && progress->stepBy)
            progress->stepBy(2);
        if (cancelled())
            return HalftoneResult::Cancelled;
    }
    return HalftoneResult::Done;
}

HalftoneResult HalftoneRender(const HalftoneParams& prm, uint8_t* rgba, int W, int H, const HalftoneProgress* progress)
{
    // Strips of the buffer itself: every strip is read before it is
    // written, and the centres are read before any strip is written.
    struct Buffer : HalftoneStrips
    {
        uint8_t* rgba;
        size_t rowBytes;
        void Read(int y0, int y1, uint8_t* strip) override
        {
            std::copy_n(rgba + size_t(y0) * rowBytes, size_t(y1 - y0) * rowBytes, strip);
        }
        void Write(int y0, int y1, const uint8_t* strip) override
        {
            std::copy_n(strip, size_t(y1 - y0) * rowBytes, rgba + size_t(y0) * rowBytes);
        }
    } io;
    io.rgba = rgba;
    io.rowBytes = size_t(std::max(W, 0)) * 4u;
    return HalftoneRenderStrips(prm, W, H, io, progress);
}

} // namespace Zorpa::Effects
