// Artistic Crop rectangles; see ArtisticCropLayout.h.
#include "effects/group1/ArtisticCropLayout.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::Effects {

namespace {

// Halves away from zero. Lists can carry any share: results are held within
// +-2^28 (far beyond any photo side) so that the few sums and differences of
// sizes below never overflow an int.
int RoundToInt(float v)
{
    if (!(v == v))
        return 0;
    const float r = v < 0.f ? -std::floor(-v + 0.5f) : std::floor(v + 0.5f);
    return int(std::clamp(r, -268435456.f, 268435456.f));
}

// A strip of zero width or height still covers one column or row.
ArtisticCropLayout::Rect Strip(int x0, int y0, int x1, int y1)
{
    if (x1 == x0)
        x1 = x0 + 1;
    if (y1 == y0)
        y1 = y0 + 1;
    return ArtisticCropLayout::Rect(x0, y0, x1, y1);
}

} // namespace

ArtisticCropLayout ComputeArtisticCropLayout(int W, int H, int borderSize, float size, float offsetX, float offsetY,
                                             bool noScale, bool imageScale)
{
    ArtisticCropLayout a;
    a.W = W;
    a.H = H;
    a.G = RoundToInt(float(std::min(W, H)) * size * 0.5f);
    if (a.G < 1) {
        a.IW = W;
        a.IH = H;
    } else {
        const float A = float(W) / float(H);
        if (A <= 1.f) {
            a.IH = H - 2 * a.G;
            a.IW = RoundToInt(float(a.IH) * A);
            if ((W - a.IW) & 1)
                a.IW -= 1;
        } else {
            a.IW = W - 2 * a.G;
            a.IH = RoundToInt(float(a.IW) / A);
            if ((H - a.IH) & 1)
                a.IH -= 1;
        }
    }
    a.imageMode = imageScale && !noScale;
    if (a.imageMode) {
        a.L = (W - a.IW) / 2;
        a.K = (H - a.IH) / 2;
    } else {
        a.L = a.K = a.G;
    }
    a.Bw = std::min(a.G, std::max(borderSize, 0));
    a.t = std::max(a.L - a.Bw, 0);
    a.u = std::max(a.K - a.Bw, 0);
    a.dx = RoundToInt(float(a.t) * offsetX);
    a.dy = RoundToInt(float(a.u) * offsetY);

    const int t = a.t, u = a.u, dx = a.dx, dy = a.dy;
    a.window = ArtisticCropLayout::Rect(t + dx, u + dy, W - t + dx, H - u + dy);
    a.strips[0] = Strip(0, 0, t + dx, H);
    a.strips[1] = Strip(W - t + dx, 0, W, H);
    a.strips[2] = Strip(t + dx, 0, W - t + dx, u + dy);
    a.strips[3] = Strip(t + dx, H - u + dy, W - t + dx, H);

    const int L = a.L, K = a.K;
    a.border[0] = Strip(t, u, L, H - u).Translated(dx, dy);
    a.border[1] = Strip(L, u, W - L, K).Translated(dx, dy);
    a.border[2] = Strip(W - L, u, W - t, H - u).Translated(dx, dy);
    a.border[3] = Strip(L, H - K, W - L, H - u).Translated(dx, dy);

    a.placeX = L + dx;
    a.placeY = K + dy;
    if (a.imageMode) {
        a.scaledPart = ArtisticCropLayout::Rect(0, 0, a.IW, a.IH);
    } else {
        const int sx = a.G - (W - a.IW) / 2;
        const int sy = a.G - (H - a.IH) / 2;
        a.scaledPart = ArtisticCropLayout::Rect(sx, sy, sx + W - 2 * a.G, sy + H - 2 * a.G);
    }
    return a;
}

} // namespace Zorpa::Effects
