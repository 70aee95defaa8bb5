// The pictures behind the polar grid (the colour wheel and the cloud of an
// image's colours) and the mapping of one unit-disc point through the grid,
// which the view's cursor arrow shows.
#include "adjustpanels/lutedit/PolarLut.h"

#include "adjustpanels/PolarGeometry.h"
#include "datastorage/Progress.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zorpa::Document {

namespace {

constexpr float kTwoPi = 6.28318530717959f;
using PointF = Zorpa::Detail::PointT<float>;

// Rounds halves away from zero and clamps, which fromPolar's HSI results need because they can
// exceed 255.
int RoundByte(float v)
{
    const float r = v < 0 ? std::ceil(v - 0.5f) : std::floor(v + 0.5f);
    return int(std::clamp(r, 0.0f, 255.0f));
}

float Distance(const PointF& a, const PointF& b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

bool ColorSpaceConverter::renderWheel(int model, int radius, int margin, float discScale, QImage& out,
                                      DataStorage::ProgressData* progress) const
{
    const int half = radius + margin, n = 2 * half + 1;
    // Must be above 0, since the centre pixel would otherwise divide 0 by 0.
    const float d = float(radius) * discScale;
    QImage image(n, n, QImage::Format_RGB32);
    const float baseZ = model == 3 ? 0.6f : 0.4f;
    for (int i = 0; i < n; ++i) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(i));
        // Rows run downwards while angles turn anticlockwise, so y is counted up from the middle
        // row.
        const float y = float(half - i);
        for (int x = -half; x <= half; ++x) {
            const float r = std::min(std::sqrt(float(x) * float(x) + y * y) / d, 1.0f);
            float angle = std::atan2(y, float(x));
            if (angle < 0)
                angle += kTwoPi;
            const float z = model == 1 ? 0.4f + 0.4f * r : baseZ;
            float red, green, blue;
            fromPolar(model, angle, r, z, red, green, blue);
            row[x + half] = qRgb(RoundByte(red), RoundByte(green), RoundByte(blue));
        }
        if (DataStorage::ProgressData::IsCanceled(progress))
            return false;
        if (progress)
            progress->Step();
    }
    // out is assigned after the last row, so a cancelled run leaves the caller's image as it was;
    // renderScatter does the same.
    out = image;
    return true;
}

bool ColorSpaceConverter::renderScatter(int model, int radius, int margin, float discScale, QImage& out,
                                        const QImage& source, DataStorage::ProgressData* progress) const
{
    const int n = 2 * (radius + margin);
    const int side = n + 1;
    const float e = float(radius) * discScale;
    // The middle of the centre pixel; the splats below measure their distances from pixel middles
    // too.
    const float c = float(radius + margin) + 0.5f;
    // The splat grows with the disc: e = 400 keeps 2.5, e = 600 gives 4.5.
    const float u = std::max(2.5f, float(int(e / 150)) + 0.5f);
    const float u2 = u * u;
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    // Larger sources get less weight per pixel: 100 x 100 gives 4 / 200 = 0.02. A null source
    // skips the loop below and yields a fully transparent image.
    const float w = src.isNull() ? 0.0f : 4.0f / float(src.width() + src.height());
    std::vector<float> acc(size_t(side) * size_t(side), 0.0f);
    for (int y = 0; y < src.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            float angle, rho, z;
            toPolar(model, float(qRed(row[x])), float(qGreen(row[x])), float(qBlue(row[x])), angle, rho, z);
            const float px = c + std::cos(angle) * e * rho, py = c - std::sin(angle) * e * rho;
            // Clips the splat's box to the image; a splat wholly outside adds nothing.
            const int c0 = std::max(0, int(px - u)), c1 = std::min(n, int(px + u));
            const int r0 = std::max(0, int(py - u)), r1 = std::min(n, int(py + u));
            for (int rr = r0; rr <= r1; ++rr)
                for (int cc = c0; cc <= c1; ++cc) {
                    const float dx = float(cc) + 0.5f - px, dy = float(rr) + 0.5f - py;
                    const float D = dx * dx + dy * dy;
                    if (D < u2) {
                        float& a = acc[size_t(rr) * size_t(side) + size_t(cc)];
                        const float k = 1 - D / u2;
                        // Adds a share of what is still missing to full alpha, so dense areas
                        // level off. Two hits at a pixel's middle with w = 0.02 give 0.02, then
                        // 0.02 + 0.02 * 0.98 = 0.0396.
                        a += k * k * w * (1 - a);
                    }
                }
        }
        if (DataStorage::ProgressData::IsCanceled(progress))
            return false;
        if (progress)
            progress->Step();
    }
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            row[x] = qRgba(255, 255, 255, RoundByte(acc[size_t(y) * size_t(side) + size_t(x)] * 255));
    }
    out = image;
    return true;
}

PointF mapUnitPoint(const PointF& p, const PolarGrid& offs)
{
    const int S = offs.columns(), C = offs.rows();
    // Keeps the divisions by C - 1 and the remainders by S below defined.
    if (S < 1 || C < 2)
        return PointF(0, 0);
    // The cell search and weights follow warpPolar, so a change to either belongs in both, or the
    // arrow would disagree with the table. Differences are the missing 0.86 factor, the ignored z,
    // and positions computed on demand without a warp grid.
    auto off = [&](int c, int s) -> const PolarView::GridPoint& { return offs(c, s); };
    auto base = [&](int c, int s) {
        const float phi = float(s) * kTwoPi / float(S), t = float(c) / float(C - 1);
        return PointF(std::cos(phi) * t, -std::sin(phi) * t);
    };
    auto moved = [&](int c, int s) {
        const PointF b = base(c, s);
        return PointF(b.x + off(c, s).x, b.y + off(c, s).y);
    };
    float theta = std::atan2(-p.y, p.x);
    if (theta < 0)
        theta += kTwoPi;
    const float rho = std::sqrt(p.x * p.x + p.y * p.y);
    const int k = int(theta / kTwoPi * float(S));
    const int s0 = k % S, s1 = (k + 1) % S;
    int f = int(float(C - 1) * rho), g = f + 1;
    if (f == 0 && rho < 0.00001f)
        return PointF(off(0, 0).x, off(0, 0).y);
    bool outer = f >= C - 1;
    if (!outer) {
        const PointF A = base(g, s0), B = base(g, s1);
        // Not negative means on or beyond the chord of circle g, in which case the point belongs
        // to the next ring out.
        if ((A.y - B.y) * (p.x - A.x) - (p.y - A.y) * (A.x - B.x) >= 0) {
            if (g >= C - 1)
                outer = true;
            else
                f = g, g = g + 1;
        }
    }
    if (outer) {
        const PointF A = base(C - 1, s0), B = base(C - 1, s1);
        const PointF X = intersectLines(PointF(0, 0), p, A, B);
        const float t = Distance(A, X) / Distance(A, B);
        const PointF a = moved(C - 1, s0), b = moved(C - 1, s1);
        return PointF((1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y);
    }
    // z is left out here, unlike in warpPolar: a cell with lightness offsets alone does not move
    // the point.
    auto zero = [](const PolarView::GridPoint& q) { return q.x == 0 && q.y == 0; };
    if (zero(off(f, s0)) && zero(off(f, s1)) && zero(off(g, s0)) && zero(off(g, s1)))
        return PointF(0, 0);
    // The innermost ring has no inner chord, so distances there start at the centre.
    const PointF Q = f == 0 ? PointF(0, 0) : intersectLines(PointF(0, 0), p, base(f, s0), base(f, s1));
    const PointF X = intersectLines(PointF(0, 0), p, base(g, s0), base(g, s1));
    const float K = Distance(base(g, s0), X) / Distance(base(g, s0), base(g, s1));
    const float M = Distance(p, Q) / Distance(X, Q);
    const PointF n[4] = {moved(f, s0), moved(f, s1), moved(g, s0), moved(g, s1)};
    const float wt[4] = {(1 - K) * (1 - M), K * (1 - M), (1 - K) * M, K * M};
    PointF r(0, 0);
    for (int i = 0; i < 4; ++i) {
        r.x += wt[i] * n[i].x;
        r.y += wt[i] * n[i].y;
    }
    return r;
}

} // namespace Zorpa::Document
