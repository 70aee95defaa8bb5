/*
 * Builds the halo in two passes: the text's alpha is first reduced to a map of ink pixels, then
 * each pixel without ink searches the square around it for the nearest ink and turns that squared
 * distance into an alpha value. No state is kept between calls, and the work per pixel grows with
 * the square of reach.
 */
#include "gui/styles/TextGlow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zorpa::Style {

QImage TextGlowHalo(const QImage& text, int reach, const QColor& colour)
{
    const QImage source = text.convertToFormat(QImage::Format_ARGB32);
    const int W = source.width(), H = source.height();
    QImage halo(W, H, QImage::Format_ARGB32);
    halo.fill(0);
    if (W <= 0 || H <= 0 || reach < 0)
        return halo;
    std::vector<unsigned char> ink(size_t(W) * size_t(H));
    for (int y = 0; y < H; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < W; ++x)
            ink[size_t(y) * W + x] = qAlpha(line[x]) > 20;
    }
    const int limit = (reach + 1) * (reach + 1);
    const QRgb rgb = colour.rgb() & 0x00ffffff;
    for (int y = 0; y < H; ++y) {
        auto* out = reinterpret_cast<QRgb*>(halo.scanLine(y));
        const int j0 = std::max(0, y - reach), j1 = std::min(H - 1, y + reach);
        for (int x = 0; x < W; ++x) {
            if (ink[size_t(y) * W + x])
                continue;
            const int i0 = std::max(0, x - reach), i1 = std::min(W - 1, x + reach);
            int best = 1000000;
            for (int j = j0; j <= j1; ++j) {
                const unsigned char* row = &ink[size_t(j) * W];
                const int dy2 = (j - y) * (j - y);
                // A row whose vertical distance alone is no better than the best so far can't
                // improve it.
                if (dy2 >= best)
                    continue;
                for (int i = i0; i <= i1; ++i)
                    if (row[i])
                        best = std::min(best, (i - x) * (i - x) + dy2);
            }
            if (best <= 0 || best >= limit)
                continue;
            // With reach 3 the limit is 16; ink 2 pixels away gives q = 0.5, v = 1 and the peak
            // alpha 128.
            const float q = std::sqrt(float(best) / float(limit));
            const float v = 1.0f - 2.0f * std::fabs(0.5f - q);
            const int alpha = qRound(v * v * 128.0f);
            out[x] = (QRgb(alpha) << 24) | rgb;
        }
    }
    return halo;
}

} // namespace Zorpa::Style
