// Plane geometry of the RAW import: see RawGeometry.h.
#include "fileformat/raw/RawGeometry.h"

#include "core/JobsPool.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Resamples whole planes to a new size, either bilinearly along both axes or by turning a diagonal
// lattice upright with four-tap cubic weights. Both entry points copy the source into a float
// buffer, prepare tap tables, let pool workers fill separate rows of a second buffer, and store
// that in a new plane. The workers share the source and the tables read-only. The caller's plane
// changes only in the final swap, so an early return or an exception leaves it as it was.
struct Tap
{
    int i0, i1;
    float t;
};

// Maps the centre of each output pixel back to a source position and stores its two neighbours
// with the weight of the second. With src = 4 and dst = 2, d = 0 lands on 0.5 and blends pixels 0
// and 1 equally.
std::vector<Tap> BilinearTaps(int src, int dst)
{
    std::vector<Tap> taps(size_t(std::max(dst, 0)));
    const double scale = double(src) / double(dst);
    for (int d = 0; d < dst; ++d) {
        double p = (d + 0.5) * scale - 0.5;
        // When enlarging, centres can fall outside the source: src = 2 and dst = 4 give -0.25 and
        // 1.25 at the ends. Clamping repeats the border pixel; at src - 1 both indices are equal
        // and t is 0.
        p = std::clamp(p, 0.0, double(src - 1));
        const int i0 = int(p);
        taps[size_t(d)] = {i0, std::min(i0 + 1, src - 1), float(p - i0)};
    }
    return taps;
}

// Four-tap cubic Lagrange weights at fraction f for taps -1, 0, 1, 2.
void Lagrange(float f, float w[4])
{
    // The weights sum to 1, so flat areas keep their value. f = 0 gives 0, 1, 0, 0; f = 0.5 gives
    // -0.0625, 0.5625, 0.5625, -0.0625, whose negative outer pair can overshoot beside edges.
    w[0] = -f * (1 - f) * (2 - f) / 6;
    w[1] = (1 + f) * (1 - f) * (2 - f) / 2;
    w[2] = (1 + f) * f * (2 - f) / 2;
    w[3] = -(1 + f) * f * (1 - f) / 6;
}

} // namespace

void ScalePlane(PixelPlane& plane, float horizontal, float vertical, DataStorage::ProgressData* progress)
{
    const int w = plane.Width(), h = plane.Height();
    const int nw = int(float(w) * horizontal + 0.5f);
    const int nh = int(float(h) * vertical + 0.5f);
    // A factor that rounds a side down to nothing leaves the plane unscaled, without an error.
    if (w < 1 || h < 1 || nw < 1 || nh < 1)
        return;
    const uint32_t mask = plane.GetChannelMask(DataStorage::kPlaneChannelsMask);
    std::vector<int> ids;
    for (int id = 1; id <= 17; ++id)
        if (mask & (1u << id))
            ids.push_back(id);
    if (ids.empty())
        return;
    PixelPlane out(mask, plane.GetCommonType(), QSize(nw, nh), plane.Profile());
    // The new plane starts with one common type, so a channel that differs is removed and added
    // again with its own.
    for (int id : ids)
        if (out.GetChannelType(id) != plane.GetChannelType(id)) {
            out.RemoveChannel(id);
            out.AddChannel(id, plane.GetChannelType(id));
        }
    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(int(ids.size()));
    const std::vector<Tap> tx = BilinearTaps(w, nw), ty = BilinearTaps(h, nh);
    std::vector<float> src(size_t(w) * size_t(h));
    std::vector<float> dst(size_t(nw) * size_t(nh));
    for (int id : ids) {
        const PixelFormat one(std::vector<int>{id}, kTypeFloat);
        DataStorage::getPlaneData(plane, Rect(0, 0, w, h), src.data(), 0, one);
        JobsPool::ParallelFor(
            0, uint32_t(nh),
            [&](uint32_t y0, uint32_t y1) {
                for (uint32_t y = y0; y < y1; ++y) {
                    const Tap& v = ty[y];
                    const float* a = src.data() + size_t(v.i0) * size_t(w);
                    const float* b = src.data() + size_t(v.i1) * size_t(w);
                    float* o = dst.data() + size_t(y) * size_t(nw);
                    for (int x = 0; x < nw; ++x) {
                        const Tap& u = tx[size_t(x)];
                        const float top = a[u.i0] + (a[u.i1] - a[u.i0]) * u.t;
                        const float bot = b[u.i0] + (b[u.i1] - b[u.i0]) * u.t;
                        o[x] = top + (bot - top) * v.t;
                    }
                }
            },
            16);
        DataStorage::setPlaneData(out, Rect(0, 0, nw, nh), dst.data(), 0, one);
        CheckCancelAndUpdate(progress);
    }
    plane.Swap(out);
}

void RebuildFujiLayout(PixelPlane& plane, DataStorage::ProgressData* progress)
{
    const int w = plane.Width(), h = plane.Height();
    if (h < 6 || w < 3)
        return;
    const float half = float(std::sqrt(2.0) * 0.5);
    const int m = int(float(w) * half + 0.5f);
    const int n = int(float(h) * float(std::sqrt(2.0)) + 0.5f);
    // m - 1 and n - 1 are divisors below, so both sizes must be at least 2.
    if (m < 2 || n < 2)
        return;
    const PixelFormat rgb(
        std::vector<int>{DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue}, kTypeFloat);
    std::vector<float> src(size_t(w) * size_t(h) * 3);
    DataStorage::getPlaneData(plane, Rect(0, 0, w, h), src.data(), 0, rgb);

    // Horizontal taps of the M output columns over the W intermediate
    // elements (the last column takes element W - 2 alone).
    struct HTap
    {
        int i[4];
        float w[4];
    };
    std::vector<HTap> htaps(static_cast<size_t>(m));
    for (int j = 0; j < m; ++j) {
        HTap& t = htaps[size_t(j)];
        if (j == m - 1) {
            t = {{w - 2, w - 2, w - 2, w - 2}, {0, 1, 0, 0}};
            continue;
        }
        const float s = float(j) * float(w - 2) / float(m - 1);
        const int b = int(s);
        Lagrange(s - float(b), t.w);
        for (int k = 0; k < 4; ++k)
            t.i[k] = std::clamp(b - 1 + k, 0, w - 1);
    }
    // The last output row starts at b = 2h - 2 and asks for intermediate rows up to 2h + 1, so k +
    // 1 reaches h + 1; the clamp keeps those reads inside the source.
    auto row = [&](int k) { return src.data() + size_t(std::min(k, h - 1)) * size_t(w) * 3; };
    // Intermediate row p resampled to M triples.
    auto intermediate = [&](int p, std::vector<float>& tmp, float* out) {
        const int k = p / 2;
        const float* a = row(k);
        const float* b = row(k + 1);
        for (int i = 0; i < w - 1; ++i)
            for (int c = 0; c < 3; ++c) {
                float v;
                // Example: p = 4 averages source rows 2 and 3 along diagonals that flip with the
                // column, so i = 0 takes row 2 column 1 with row 3 column 0, and i = 1 takes row 2
                // column 1 with row 3 column 2. p = 5 averages columns i and i + 1 of row 3.
                if (p % 2 == 0)
                    v = (i % 2 == 0) ? (a[(i + 1) * 3 + c] + b[i * 3 + c]) / 2
                                     : (a[i * 3 + c] + b[(i + 1) * 3 + c]) / 2;
                else
                    v = (b[i * 3 + c] + b[(i + 1) * 3 + c]) / 2;
                tmp[size_t(i) * 3 + size_t(c)] = v;
            }
        // Pairing columns yields only w - 1 elements; the last one is repeated because the clamped
        // taps may index w - 1.
        for (int c = 0; c < 3; ++c)
            tmp[size_t(w - 1) * 3 + size_t(c)] = tmp[size_t(w - 2) * 3 + size_t(c)];
        for (int j = 0; j < m; ++j) {
            const HTap& t = htaps[size_t(j)];
            for (int c = 0; c < 3; ++c) {
                float v = 0;
                for (int q = 0; q < 4; ++q)
                    v += t.w[q] * tmp[size_t(t.i[q]) * 3 + size_t(c)];
                out[size_t(j) * 3 + size_t(c)] = v;
            }
        }
    };

    PixelPlane out(uint32_t(kSetRGBAlpha), kTypeFloat, QSize(m, n));
    std::vector<float> dst(size_t(m) * size_t(n) * 3);
    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(n);
    const double rowScale = 2.0 * double(h - 1) / double(n - 1);
    JobsPool::ParallelFor(
        0, uint32_t(n),
        [&](uint32_t r0, uint32_t r1) {
            std::vector<float> tmp(size_t(w) * 3);
            std::vector<float> taps(size_t(m) * 3 * 4);
            for (uint32_t r = r0; r < r1; ++r) {
                const float t = float(double(r) * rowScale);
                const int b = int(t);
                float wt[4];
                Lagrange(t - float(b), wt);
                for (int q = 0; q < 4; ++q)
                    intermediate(b + q, tmp, taps.data() + size_t(q) * size_t(m) * 3);
                float* o = dst.data() + size_t(r) * size_t(m) * 3;
                for (size_t e = 0; e < size_t(m) * 3; ++e) {
                    float v = 0;
                    for (int q = 0; q < 4; ++q)
                        v += wt[q] * taps[size_t(q) * size_t(m) * 3 + e];
                    // The negative cubic weights can undershoot beside edges. Values above 1 are
                    // kept, and a NaN becomes 0 because the comparison fails.
                    o[e] = v > 0.0f ? v : 0.0f;
                }
            }
        },
        8);
    ThrowIfCanceled(progress);
    DataStorage::setPlaneData(out, Rect(0, 0, m, n), dst.data(), 0, rgb);
    if (progress)
        progress->StepBy(n);
    plane.Swap(out);
}

} // namespace Zorpa::Document::FileFormat
