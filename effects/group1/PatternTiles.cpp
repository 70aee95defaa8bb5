/*
 * Draws table indices for a set of tiles, turns a four-byte-per-pixel tile inside a larger canvas,
 * and bends single byte values along a square-root curve. The three functions call none of each
 * other and keep no state between calls, so their order is free. The index choice depends only on
 * its arguments, the generator being created afresh from the seed. Callers own all pixel buffers.
 */
#include "effects/group1/PatternTiles.h"

#include "core/MathHelpers.h"
#include "effects/framework/SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::Effects {

std::vector<int> ChoosePatternRows(int n, int M, uint32_t seed)
{
    std::vector<int> P(size_t(std::max(n, 0)), -1);
    // With no rows to choose from, the result still has n entries, all -1; with n below 1 it is
    // empty.
    if (n < 1 || M < 1)
        return P;
    SeededRandom rng(seed);
    // Redraws until the value is new; this can end because fewer than M values are taken.
    if (n < M) {
        for (int k = 0; k < n; ++k) {
            int v;
            do {
                v = rng.Next() % M;
            } while (std::find(P.begin(), P.begin() + k, v) != P.begin() + k);
            P[size_t(k)] = v;
        }
    } else if (M == 2) {
        for (int k = 0; k < n; ++k)
            P[size_t(k)] = k % 2;
    } else {
        // n >= M here, so every row finds a free slot.
        for (int r = 0; r < M; ++r) {
            int s = rng.Next() % n;
            // A taken slot passes the row on to the next free one, wrapping at the end.
            while (P[size_t(s)] != -1)
                s = (s + 1) % n;
            P[size_t(s)] = r;
        }
        // Going left to right, the left neighbour is already filled for k > 0, so the other two
        // branches serve only k = 0. With M = 3, slots -1 2 -1 0 1 become 0 2 0 0 1.
        for (int k = 0; k < n; ++k) {
            if (P[size_t(k)] != -1)
                continue;
            int v;
            if (k > 0 && P[size_t(k - 1)] != -1)
                v = P[size_t(k - 1)] + 1;
            else if (k < n - 1 && P[size_t(k + 1)] != -1)
                v = P[size_t(k + 1)] + 1;
            else
                v = rng.Next();
            P[size_t(k)] = v % M;
        }
    }
    return P;
}

void RotateTile(const uint8_t* src, int w, int h, uint8_t* canvas, int cw, int ch, int angle)
{
    std::memset(canvas, 0, size_t(cw) * size_t(ch) * 4u);
    // Brings negative angles into 0..359: -90 becomes 270.
    const int a = ((angle % 360) + 360) % 360;
    const int ox = cw / 2, oy = ch / 2;
    // Pixels falling outside the canvas are dropped, so a small canvas crops the tile.
    auto put = [&](int cx, int cy, const uint8_t* p) {
        if (cx >= 0 && cy >= 0 && cx < cw && cy < ch)
            std::memcpy(canvas + (size_t(cy) * size_t(cw) + size_t(cx)) * 4u, p, 4);
    };
    if (a == 0 || a == 90 || a == 180 || a == 270) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = src + (size_t(y) * size_t(w) + size_t(x)) * 4u;
                switch (a) {
                case 0: put(ox - w / 2 + x, oy - h / 2 + y, p); break;
                case 90: // a quarter turn counter-clockwise
                    put(ox - h / 2 + y, oy - w / 2 + (w - 1 - x), p);
                    break;
                case 180: put(ox - w / 2 + (w - 1 - x), oy - h / 2 + (h - 1 - y), p); break;
                default: // 270
                    put(ox - h / 2 + (h - 1 - y), oy - w / 2 + x, p);
                    break;
                }
            }
        return;
    }
    // Half the diagonal bounds the loops: a 30 x 40 tile gives 25.
    const int r = int(std::floor(std::sqrt(float(w) * float(w) + float(h) * float(h)) * 0.5f + 0.5f));
    const float phi = -float(a) * kPiF / 180.f;
    const float c = std::cos(phi), s = std::sin(phi);
    const float hw = float(w) * 0.5f, hh = float(h) * 0.5f;
    for (int y = std::max(0, oy - r); y <= std::min(ch - 1, oy + r); ++y) {
        const float dy = float(y - oy);
        for (int x = std::max(0, ox - r); x <= std::min(cw - 1, ox + r); ++x) {
            const float dx = float(x - ox);
            const float sx = dx * c + dy * s + hw;
            const float sy = hh - dx * s + dy * c;
            // Tested before the cast, which would truncate -0.3 to column 0.
            if (!(sx >= 0.f) || !(sy >= 0.f))
                continue;
            const int J = int(sx), K = int(sy);
            if (J + 1 >= w || K + 1 >= h)
                continue;
            const float fx = sx - float(J), fy = sy - float(K);
            const float wts[4] = {(1.f - fx) * (1.f - fy), fx * (1.f - fy), (1.f - fx) * fy, fx * fy};
            const uint8_t* q[4] = {src + (size_t(K) * size_t(w) + size_t(J)) * 4u,
                                   src + (size_t(K) * size_t(w) + size_t(J + 1)) * 4u,
                                   src + (size_t(K + 1) * size_t(w) + size_t(J)) * 4u,
                                   src + (size_t(K + 1) * size_t(w) + size_t(J + 1)) * 4u};
            float A = 0.f, sum[3] = {0.f, 0.f, 0.f};
            for (int i = 0; i < 4; ++i) {
                const float wa = wts[i] * float(q[i][3]);
                A += wa;
                for (int k = 0; k < 3; ++k)
                    sum[k] += wa * float(q[i][k]);
            }
            uint8_t* o = canvas + (size_t(y) * size_t(cw) + size_t(x)) * 4u;
            // Dividing by the summed alpha keeps transparent neighbours from darkening the edge.
            // Below 0.5 the alpha rounds to 0 and the colour stays cleared, which also avoids
            // dividing by zero.
            if (A >= 0.5f)
                for (int k = 0; k < 3; ++k)
                    o[k] = uint8_t(std::clamp(std::floor(sum[k] / A + 0.5f), 0.f, 255.f));
            o[3] = uint8_t(std::clamp(std::floor(A + 0.5f), 0.f, 255.f));
        }
    }
}

uint8_t PatternBrightness(uint8_t c, float b)
{
    if (b == 1.f)
        return c;
    const float f = float(c) / 255.f;
    // The blend weight: c = 128 gives 102 at b = 0.5 and 154 at b = 1.5. Beyond a distance of 1 it
    // extrapolates, hence the clamp.
    const float t = std::fabs(b - 1.f);
    const float g = b < 1.f ? 255.f * (1.f - std::sqrt(1.f - f)) : 255.f * std::sqrt(f);
    const float v = std::floor(g * t + (1.f - t) * float(c) + 0.5f);
    return uint8_t(std::clamp(v, 0.f, 255.f));
}

} // namespace Zorpa::Effects
