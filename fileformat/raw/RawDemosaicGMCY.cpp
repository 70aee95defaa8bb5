// Four-colour (green, cyan, magenta, yellow) demosaic: see RawDemosaic.h.
//
// Every row is completed in its own two colours (the other colour of a
// pixel from the neighbours' colour differences), each pixel borrows the
// two colours of the rows above and below (their mean), the four values
// become a luminance L = (G + C + M + Y) / 4 and two colour differences
// P = (C + M) - (G + Y) and Q = (Y + M) - (G + C); P and Q are smoothed by
// 3-tap means along the row (from row 1 on) and averaged over three rows,
// and the channels are rebuilt: G = L - p - q, C = L + p - q, M = L + p + q,
// Y = L - p + q with p, q the means divided by 4; values below 0 become 0.
// Columns mirror at the edges (-1 is 1, W is W - 2); row -1 is row 1, row
// H is row H - 2; a one-row picture borrows from a zero row.
#include "fileformat/raw/RawDemosaic.h"

#include "core/JobsPool.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/raw/RawPattern.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kBand = 64;

inline int MirrorCol(int x, int w)
{
    if (x < 0)
        x = -x;
    if (x >= w)
        x = 2 * (w - 1) - x;
    return std::clamp(x, 0, w - 1);
}

} // namespace

void DeMosaicGMCYImage(PixelPlane& plane, const QByteArray& pattern, DataStorage::ProgressData* progress)
{
    const int w = plane.Width(), h = plane.Height();
    if (w < 1 || h < 1)
        return;
    const PatternAccessor acc(pattern);
    bool valid = acc.Size() >= 16;
    if (valid) {
        // Every row pair of the 8 rows must hold the four positions once.
        for (uint32_t r = 0; r < 8 && valid; r += 2) {
            int seen = 0;
            for (uint32_t y = r; y < r + 2; ++y)
                for (uint32_t x = 0; x < 2; ++x) {
                    const uint8_t c = acc.ColorAt2x8(x, y);
                    valid = valid && c < 4;
                    seen |= valid ? 1 << c : 0;
                }
            valid = valid && seen == 15;
        }
    }
    if (!valid)
        throw FileFormatError(QCoreApplication::translate(
            "FileFormat", "[RAW demosaic] the colour filter is not a green, cyan, magenta and yellow cell"));

    const std::vector<int> ids{DataStorage::kChannelGreen, DataStorage::kChannelCyan, DataStorage::kChannelMagenta,
                               DataStorage::kChannelYellow};
    const PixelFormat format(ids, kTypeFloat);
    // Completed rows: all four positions, the row's own two filled.
    std::vector<float> done(size_t(w) * size_t(h) * 4, 0.0f);
    {
        std::vector<float> band(size_t(w) * kBand * 4);
        for (int y0 = 0; y0 < h; y0 += kBand) {
            const int y1 = std::min(h, y0 + kBand);
            DataStorage::getPlaneData(plane, Rect(0, y0, w, y1), band.data(), 0, format);
            JobsPool::ParallelFor(
                uint32_t(y0), uint32_t(y1),
                [&](uint32_t r0, uint32_t r1) {
                    std::vector<float> own(static_cast<size_t>(w)), d(static_cast<size_t>(w));
                    for (uint32_t y = r0; y < r1; ++y) {
                        const float* src = band.data() + size_t(y - uint32_t(y0)) * size_t(w) * 4;
                        float* out = done.data() + size_t(y) * size_t(w) * 4;
                        for (int x = 0; x < w; ++x)
                            own[size_t(x)] = src[size_t(x) * 4 + acc.ColorAt2x8(uint32_t(x), y)];
                        for (int x = 0; x < w; ++x)
                            d[size_t(x)] =
                                (own[size_t(MirrorCol(x - 1, w))] + own[size_t(MirrorCol(x + 1, w))]) * 0.5f -
                                own[size_t(x)];
                        for (int x = 0; x < w; ++x) {
                            const uint8_t c = acc.ColorAt2x8(uint32_t(x), y);
                            const uint8_t other = acc.ColorAt2x8(uint32_t(x + 1), y);
                            out[size_t(x) * 4 + c] = own[size_t(x)];
                            out[size_t(x) * 4 + other] =
                                own[size_t(x)] -
                                (d[size_t(MirrorCol(x - 1, w))] + d[size_t(MirrorCol(x + 1, w))]) * 0.5f;
                        }
                    }
                },
                16);
        }
    }
    // Signals of every row; row 0 unsmoothed, later rows smoothed along x.
    std::vector<float> L(size_t(w) * size_t(h)), P(L.size()), Q(L.size());
    const std::vector<float> zero(size_t(w) * 4, 0.0f);
    auto completed = [&](int y) -> const float* {
        if (y < 0)
            y = h > 1 ? 1 : -1;
        else if (y >= h)
            y = h >= 2 ? h - 2 : -1;
        return y < 0 ? zero.data() : done.data() + size_t(y) * size_t(w) * 4;
    };
    JobsPool::ParallelFor(
        0, uint32_t(h),
        [&](uint32_t r0, uint32_t r1) {
            std::vector<float> p(static_cast<size_t>(w)), q(static_cast<size_t>(w));
            for (uint32_t yy = r0; yy < r1; ++yy) {
                const int y = int(yy);
                const float* self = completed(y);
                const float* up = completed(y - 1);
                const float* down = completed(y + 1);
                const uint8_t a = acc.ColorAt2x8(0, uint32_t(y)), b = acc.ColorAt2x8(1, uint32_t(y));
                for (int x = 0; x < w; ++x) {
                    float v[4];
                    for (int c = 0; c < 4; ++c)
                        v[c] = (c == a || c == b)
                                   ? self[size_t(x) * 4 + size_t(c)]
                                   : (up[size_t(x) * 4 + size_t(c)] + down[size_t(x) * 4 + size_t(c)]) * 0.5f;
                    const size_t i = size_t(y) * size_t(w) + size_t(x);
                    L[i] = (v[0] + v[1] + v[2] + v[3]) * 0.25f;
                    p[size_t(x)] = (v[1] + v[2]) - (v[0] + v[3]);
                    q[size_t(x)] = (v[3] + v[2]) - (v[0] + v[1]);
                }
                for (int x = 0; x < w; ++x) {
                    const size_t i = size_t(y) * size_t(w) + size_t(x);
                    if (y == 0) {
                        P[i] = p[size_t(x)];
                        Q[i] = q[size_t(x)];
                    } else {
                        const size_t l = size_t(MirrorCol(x - 1, w)), r = size_t(MirrorCol(x + 1, w));
                        P[i] = (p[l] + p[r] + p[size_t(x)]) / 3.0f;
                        Q[i] = (q[l] + q[r] + q[size_t(x)]) / 3.0f;
                    }
                }
            }
        },
        8);
    auto signalRow = [&](int y) {
        if (y < 0)
            y = 0;
        else if (y >= h)
            y = std::max(0, h - 2);
        return size_t(y) * size_t(w);
    };
    DataStorage::ProgressRangeGuard range(progress);
    const int bands = (h + kBand - 1) / kBand;
    if (progress)
        progress->SetTotal(bands);
    std::vector<float> out(size_t(w) * kBand * 4);
    for (int b = 0; b < bands; ++b) {
        const int y0 = b * kBand, y1 = std::min(h, y0 + kBand);
        JobsPool::ParallelFor(
            uint32_t(y0), uint32_t(y1),
            [&](uint32_t r0, uint32_t r1) {
                for (uint32_t yy = r0; yy < r1; ++yy) {
                    const int y = int(yy);
                    const size_t u = signalRow(y - 1), c = signalRow(y), d = signalRow(y + 1);
                    float* o = out.data() + size_t(y - y0) * size_t(w) * 4;
                    for (int x = 0; x < w; ++x) {
                        const float p = (P[u + size_t(x)] + P[c + size_t(x)] + P[d + size_t(x)]) / 12.0f;
                        const float q = (Q[u + size_t(x)] + Q[c + size_t(x)] + Q[d + size_t(x)]) / 12.0f;
                        const float l = L[c + size_t(x)];
                        const float v[4] = {l - p - q, l + p - q, l + p + q, l - p + q};
                        for (int k = 0; k < 4; ++k)
                            o[size_t(x) * 4 + size_t(k)] = v[k] < 0.0f ? 0.0f : v[k];
                    }
                }
            },
            8);
        DataStorage::setPlaneData(plane, Rect(0, y0, w, y1), out.data(), 0, format);
        CheckCancelAndUpdate(progress);
    }
}

} // namespace Zorpa::Document::FileFormat
