// Recursive Gaussian-shaped blur of 8-bit alpha images for drop shadows.
//
// Per line of n samples x (bytes), with p = B·x:
//   forward   y0 = p0, y1 = p1 + b1·y0, y2 = p2 + b1·y1 + b2·y0,
//             y_k = p_k + b1·y_{k-1} + b2·y_{k-2} + b3·y_{k-3}  (k >= 3),
//             stored q_k = B·y_k for every k;
//   backward  z_{n-1} = q_{n-1}, z_{n-2} = q_{n-2} + b1·z_{n-1},
//             z_{n-3} = q_{n-3} + b1·z_{n-2} + b2·z_{n-1},
//             z_k = q_k + b1·z_{k+1} + b2·z_{k+2} + b3·z_{k+3}.
// Terms before the start or past the end of a line are zero, so lines of one
// or two samples run the same formulas cut short and never read outside the
// line. Since B = 1 - b1 - b2 - b3 the forward pass has unit gain at DC and
// the backward pass (fed with B·y) too. Arithmetic is single precision.
//
// Trap: storing the first three forward values without the factor B feeds
// the backward pass up to 1/B times too much at the start of each line (at
// sigma 4 a uniform line of 100 came out as 152 in its first sample): every
// stored value carries B.
//
// Ringing can push z slightly below 0 or above 255: results are clamped in
// float before the conversion to an integer (a float outside int's range
// converted to int is undefined), then truncated toward zero.
#include "gui/ShadowBlur.h"

#include <QtGlobal>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <vector>

namespace Zorpa::GUI {

ShadowBlurCoefficients ShadowBlurCoefficientsFor(double s)
{
    ShadowBlurCoefficients c;
    // Below about 0.7 the fitted coefficients give an unstable recursion
    // (B < 0, poles outside the unit circle); beyond a few hundred B falls
    // under single precision's reach. Both leave the image unchanged.
    if (!std::isfinite(s) || s < 0.7 || s > 256.0)
        return c;
    const double s2 = s * s, s3 = s2 * s, s4 = s2 * s2;
    const double E = (1.1442707 * s3 + 0.0130625 * s2 - 0.750091 * s + 0.254673) / s4;
    const double F = (1.2397166 * s3 - 0.0001644 * s2 - 0.636358 * s - 0.0536068) / s4;
    const double G = (1.364287 * s3 + 0.0088755 * s2 - 0.325534 * s + 0.301621) / s4;
    const double h = std::exp(E), u = std::exp(F), cg = std::cos(G);
    c.b3 = 1.0 / (h * h * u);
    c.b1 = (2.0 * h * cg * u + h * h) * c.b3;
    c.b2 = -(2.0 * h * cg + u) * c.b3;
    c.B = 1.0 - c.b1 - c.b2 - c.b3;
    // Jury's test for z^3 - b1 z^2 - b2 z - b3: all poles inside the unit circle.
    const double a1 = -c.b1, a2 = -c.b2, a3 = -c.b3;
    const bool stable = (1 + a1 + a2 + a3) > 0 && (1 - a1 + a2 - a3) > 0 && std::fabs(a3) < 1 &&
                        std::fabs(a3 * a3 - 1) > std::fabs(a3 * a1 - a2);
    c.usable = std::isfinite(c.b1) && std::isfinite(c.b2) && std::isfinite(c.b3) && c.B > 0 && stable;
    return c;
}

namespace {

inline uchar ToByte(float z)
{
    if (!(z > 0.0f))
        return 0; // also NaN
    if (z >= 255.0f)
        return 255;
    return uchar(int(z));
}

} // namespace

void BlurAlpha8Line(uchar* data, int n, ptrdiff_t step, const ShadowBlurCoefficients& c, float* q)
{
    if (n <= 0)
        return;
    const float b1 = float(c.b1), b2 = float(c.b2), b3 = float(c.b3), B = float(c.B);
    const uchar* in = data;
    float ya = B * in[0];
    q[0] = B * ya;
    float yb = 0, yc = 0;
    if (n > 1) {
        yb = B * in[step] + b1 * ya;
        q[1] = B * yb;
    }
    if (n > 2) {
        yc = B * in[2 * step] + b1 * yb + b2 * ya;
        q[2] = B * yc;
    }
    for (int k = 3; k < n; ++k) {
        const float y = B * in[k * step] + b1 * yc + b2 * yb + b3 * ya;
        q[k] = B * y;
        ya = yb;
        yb = yc;
        yc = y;
    }

    // Backward; za = z_{k+3}, zb = z_{k+2}, zc = z_{k+1}.
    float za = 0, zb = 0, zc = 0;
    int k = n - 1;
    zc = q[k];
    data[k * step] = ToByte(zc);
    if (--k >= 0) {
        zb = zc;
        zc = q[k] + b1 * zb;
        data[k * step] = ToByte(zc);
    }
    if (--k >= 0) {
        za = zb;
        zb = zc;
        zc = q[k] + b1 * zb + b2 * za;
        data[k * step] = ToByte(zc);
    }
    for (--k; k >= 0; --k) {
        const float z = q[k] + b1 * zc + b2 * zb + b3 * za;
        data[k * step] = ToByte(z);
        za = zb;
        zb = zc;
        zc = z;
    }
}

namespace {

constexpr int kChunk = 256; // lines filtered side by side

// Filters n lines at once, each of len samples; sample k of line j is at
// base[offsets[j] + k * step]. The lines are independent, so the inner loop
// over j has no dependency chain (the recursion along one line would wait
// for the previous sample at every step) and reads memory in order: for
// columns, a row at a time; for rows, one cache line per row in turn.
// Zero start values reproduce the formulas above exactly. q holds len * n
// floats, state 6 * n.
void FilterLines(uchar* base, const ptrdiff_t* offsets, int n, int len, ptrdiff_t step, const ShadowBlurCoefficients& c,
                 float* q, float* state)
{
    const float b1 = float(c.b1), b2 = float(c.b2), b3 = float(c.b3), B = float(c.B);
    float* ya = state;
    float* yb = state + n;
    float* yc = state + 2 * n;
    std::fill(state, state + 3 * n, 0.0f);
    for (int k = 0; k < len; ++k) {
        const uchar* in = base + k * step;
        float* qk = q + ptrdiff_t(k) * n;
        for (int j = 0; j < n; ++j) {
            const float y = B * in[offsets[j]] + b3 * ya[j] + b2 * yb[j] + b1 * yc[j];
            qk[j] = B * y;
            ya[j] = yb[j];
            yb[j] = yc[j];
            yc[j] = y;
        }
    }
    float* za = state;
    float* zb = state + n;
    float* zc = state + 2 * n;
    std::fill(state, state + 3 * n, 0.0f);
    for (int k = len - 1; k >= 0; --k) {
        uchar* out = base + k * step;
        const float* qk = q + ptrdiff_t(k) * n;
        for (int j = 0; j < n; ++j) {
            const float z = qk[j] + b3 * za[j] + b2 * zb[j] + b1 * zc[j];
            out[offsets[j]] = ToByte(z);
            za[j] = zb[j];
            zb[j] = zc[j];
            zc[j] = z;
        }
    }
}

// The same for n adjacent columns starting at base (sample k of column j at
// base[j + k * step]): plain indexing and no aliasing let the inner loops
// run on vector registers.
#if defined(__GNUC__) && !defined(__clang__)
// The release build's -O2 does not vectorise loops of unknown length.
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void FilterAdjacentColumns(uchar* base, int n, int len, ptrdiff_t step, const ShadowBlurCoefficients& c,
                           float* __restrict q, float* __restrict state)
{
    const float b1 = float(c.b1), b2 = float(c.b2), b3 = float(c.b3), B = float(c.B);
    float* __restrict ya = state;
    float* __restrict yb = state + n;
    float* __restrict yc = state + 2 * n;
    std::fill(state, state + 3 * n, 0.0f);
    for (int k = 0; k < len; ++k) {
        const uchar* __restrict in = base + k * step;
        float* __restrict qk = q + ptrdiff_t(k) * n;
        for (int j = 0; j < n; ++j) {
            const float y = B * float(in[j]) + b3 * ya[j] + b2 * yb[j] + b1 * yc[j];
            qk[j] = B * y;
            ya[j] = yb[j];
            yb[j] = yc[j];
            yc[j] = y;
        }
    }
    std::fill(state, state + 3 * n, 0.0f);
    for (int k = len - 1; k >= 0; --k) {
        uchar* __restrict out = base + k * step;
        const float* __restrict qk = q + ptrdiff_t(k) * n;
        for (int j = 0; j < n; ++j) {
            const float z = qk[j] + b3 * ya[j] + b2 * yb[j] + b1 * yc[j];
            const float clamped = std::min(std::max(z, 0.0f), 255.0f);
            out[j] = uchar(int(clamped));
            ya[j] = yb[j];
            yb[j] = yc[j];
            yc[j] = z;
        }
    }
}

// Rows: up to kRowChunk rows at a time are copied side by side into a
// buffer (sample x of row j at x * n + j), filtered there as adjacent
// columns and copied back.
constexpr int kRowChunk = 64;
void FilterRows(uchar* base, const std::vector<ptrdiff_t>& offsets, int len, const ShadowBlurCoefficients& c)
{
    if (offsets.empty() || len <= 0)
        return;
    const int chunk = int(std::min<size_t>(offsets.size(), kRowChunk));
    std::vector<uchar> side(size_t(len) * size_t(chunk));
    std::vector<float> q(size_t(len) * size_t(chunk));
    std::vector<float> state(size_t(6) * size_t(chunk));
    for (size_t first = 0; first < offsets.size(); first += size_t(chunk)) {
        const int n = int(std::min(offsets.size() - first, size_t(chunk)));
        const ptrdiff_t* rows = offsets.data() + first;
        // Row by row: reads and writes of the image run in memory order; the
        // side buffer's scattered side stays small.
        for (int j = 0; j < n; ++j) {
            const uchar* src = base + rows[j];
            uchar* dst = side.data() + j;
            for (int x = 0; x < len; ++x)
                dst[ptrdiff_t(x) * n] = src[x];
        }
        FilterAdjacentColumns(side.data(), n, len, n, c, q.data(), state.data());
        for (int j = 0; j < n; ++j) {
            uchar* dst = base + rows[j];
            const uchar* src = side.data() + j;
            for (int x = 0; x < len; ++x)
                dst[x] = src[ptrdiff_t(x) * n];
        }
    }
}

// Filters the lines listed in offsets, kChunk at a time.
void FilterListed(uchar* base, const std::vector<ptrdiff_t>& offsets, int len, ptrdiff_t step,
                  const ShadowBlurCoefficients& c)
{
    if (offsets.empty() || len <= 0)
        return;
    const int chunk = int(std::min<size_t>(offsets.size(), kChunk));
    std::vector<float> q(size_t(len) * size_t(chunk));
    std::vector<float> state(size_t(6) * size_t(chunk));
    for (size_t first = 0; first < offsets.size();) {
        int n = int(std::min(offsets.size() - first, size_t(chunk)));
        // Adjacent columns (offsets one apart along a row) take the plain path.
        int adjacent = 1;
        if (step != 1)
            while (adjacent < n && offsets[first + size_t(adjacent)] == offsets[first] + adjacent)
                ++adjacent;
        if (step != 1 && adjacent >= 8) {
            FilterAdjacentColumns(base + offsets[first], adjacent, len, step, c, q.data(), state.data());
            first += size_t(adjacent);
            continue;
        }
        if (step != 1) {
            // Up to the next run of adjacent columns.
            int end = 1;
            int run = 1;
            while (end < n) {
                run = offsets[first + size_t(end)] == offsets[first + size_t(end) - 1] + 1 ? run + 1 : 1;
                if (run >= 8) {
                    end -= 7;
                    break;
                }
                ++end;
            }
            n = std::max(1, end);
        }
        FilterLines(base, offsets.data() + first, n, len, step, c, q.data(), state.data());
        first += size_t(n);
    }
}

} // namespace

void blurAlpha8(QImage& image, double sigma)
{
    if (image.isNull() || (image.format() != QImage::Format_Alpha8 && image.format() != QImage::Format_Grayscale8))
        return;
    const ShadowBlurCoefficients c = ShadowBlurCoefficientsFor(sigma);
    if (!c.usable)
        return;
    const int w = image.width(), h = image.height();
    const ptrdiff_t stride = image.bytesPerLine();
    uchar* base = image.bits(); // detaches a shared image

    // Rows: a row equal to the row before it (input bytes) takes that row's
    // result afterwards instead of being filtered.
    std::vector<char> sameRow(size_t(h), 0);
    std::vector<ptrdiff_t> offsets;
    offsets.reserve(size_t(std::max(w, h)));
    for (int y = 0; y < h; ++y) {
        if (y > 0 && std::memcmp(base + y * stride, base + (y - 1) * stride, size_t(w)) == 0)
            sameRow[size_t(y)] = 1;
        else
            offsets.push_back(y * stride);
    }
    FilterRows(base, offsets, w, c);
    for (int y = 1; y < h; ++y)
        if (sameRow[size_t(y)])
            std::memcpy(base + y * stride, base + (y - 1) * stride, size_t(w));

    // Columns: the same rule, equality found a row at a time.
    // Eight columns per step: XOR of the row with itself shifted by one,
    // ORed into the column flags (bytes, so a flag is any non-zero byte).
    // A row equal to the row before it (it still is after the row pass)
    // adds no column difference.
    std::vector<uchar> differs(size_t(w), 0);
    for (int y = 0; y < h; ++y) {
        if (sameRow[size_t(y)])
            continue;
        const uchar* row = base + y * stride;
        uchar* d = differs.data();
        int x = 1;
        for (; x + 8 <= w; x += 8) {
            quint64 a, b, f;
            std::memcpy(&a, row + x, 8);
            std::memcpy(&b, row + x - 1, 8);
            std::memcpy(&f, d + x, 8);
            f |= a ^ b;
            std::memcpy(d + x, &f, 8);
        }
        for (; x < w; ++x)
            d[x] |= uchar(row[x] ^ row[x - 1]);
    }
    differs[0] = 1;
    offsets.clear();
    // Runs [first, end) of columns equal to the column before the run.
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < w; ++x) {
        if (differs[size_t(x)]) {
            offsets.push_back(x);
        } else if (!runs.empty() && runs.back().second == x) {
            runs.back().second = x + 1;
        } else {
            runs.emplace_back(x, x + 1);
        }
    }
    FilterListed(base, offsets, h, stride, c);
    for (int y = 0; y < h; ++y) {
        uchar* row = base + y * stride;
        for (const auto& run : runs)
            std::memset(row + run.first, row[run.first - 1], size_t(run.second - run.first));
    }
}

} // namespace Zorpa::GUI
