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
    std::vector<float> scratch(size_t(std::max(w, h)));
    std::vector<uchar> prevIn(size_t(std::max(w, h)));
    std::vector<uchar> line(size_t(std::max(w, h)));

    // Rows: compare each row's input with the previous row's input.
    for (int y = 0; y < h; ++y) {
        uchar* row = base + y * stride;
        if (y > 0 && std::memcmp(row, prevIn.data(), size_t(w)) == 0) {
            std::memcpy(row, row - stride, size_t(w));
            continue;
        }
        std::memcpy(prevIn.data(), row, size_t(w));
        BlurAlpha8Line(row, w, 1, c, scratch.data());
    }

    // Columns, gathered into a contiguous line so the filter reads memory in order.
    for (int x = 0; x < w; ++x) {
        uchar* col = base + x;
        for (int y = 0; y < h; ++y)
            line[size_t(y)] = col[y * stride];
        if (x > 0 && std::memcmp(line.data(), prevIn.data(), size_t(h)) == 0) {
            for (int y = 0; y < h; ++y)
                col[y * stride] = col[y * stride - 1];
            continue;
        }
        std::memcpy(prevIn.data(), line.data(), size_t(h));
        BlurAlpha8Line(line.data(), h, 1, c, scratch.data());
        for (int y = 0; y < h; ++y)
            col[y * stride] = line[size_t(y)];
    }
}

} // namespace Zorpa::GUI
