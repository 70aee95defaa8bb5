// X-Trans demosaic: see RawDemosaic.h.
//
// Two complete candidate pictures are built, one from horizontal and one
// from vertical colour differences, and each pixel takes the candidate that
// is smoother in its 3 x 3 window (the horizontal one on a tie or a NaN).
// Stages, for one pixel with own sample s and colour K:
//   A  red/blue with green on both sides of an axis: D[G] = s - mean of them;
//   B  red/blue with green on one side only: D[G] = s - (2 G(near) + G(far)) / 3
//      where "far" is the green two steps the other way;
//   C  green between two pixels of one colour K1 (K2 the colour above):
//      D[K1] and D[K2] from those samples or from the neighbours' D[G];
//   D  green corners of the 2 x 2 green blocks: the non-green entries from a
//      weighted (1, 1/2, 1/4, 1/8) mean of four neighbours' D[G], / 1.875;
//   E  candidates: at green pixels (g - D[R], g, g - D[B]), chroma below 0
//      set to 0; at red/blue pixels the other chroma's difference is the mean
//      of the green neighbours' chroma differences, then (s, s - D[J], s - D[G]).
// The picture is worked in tiles of 256 x 64 with a halo of 10 pixels, more
// than the stages reach (7), on the job pool; outside the picture rows and
// columns repeat with the period 6 of the filter (column -1 is column 5,
// column W is column W - 6), so every position keeps its colour.
#include "fileformat/raw/RawDemosaic.h"
#include "fileformat/raw/RawDemosaicTiles.h"

#include "core/JobsPool.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/raw/RawPattern.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kTileW = 256;
constexpr int kTileH = 64;
constexpr int kHalo = 10;
constexpr int kGroupBands = 8;
constexpr int G = 1;

struct Scratch
{
    std::vector<float> s, dh, dv, ch, cv, rh, rv;
    std::vector<int> cmap, rmap;
};

class XTransKernel
{
public:
    XTransKernel(const std::vector<float>& mosaic, int w, int h, const PatternAccessor& pattern)
        : m(mosaic), W(w), H(h), pat(pattern)
    {}
    void Run(int tx0, int tx1, int ty0, int ty1, Scratch& sc, float* out, int bandY) const;

private:
    // Period-6 extension of a picture coordinate.
    static int Extend(int v, int n)
    {
        while (v < 0)
            v += 6;
        while (v >= n)
            v -= 6;
        return v;
    }
    int K(int y, int x) const { return pat.ColorAt6x6(uint32_t(Extend(x, W)), uint32_t(Extend(y, H))); }

    const std::vector<float>& m;
    int W, H;
    const PatternAccessor& pat;
};

void XTransKernel::Run(int tx0, int tx1, int ty0, int ty1, Scratch& sc, float* out, int bandY) const
{
    const int lx0 = tx0 - kHalo, lx1 = tx1 + kHalo, ly0 = ty0 - kHalo, ly1 = ty1 + kHalo;
    const int lw = lx1 - lx0, lh = ly1 - ly0;
    const size_t n = size_t(lw) * size_t(lh);
    sc.s.resize(n);
    sc.dh.assign(n * 3, 0.0f);
    sc.dv.assign(n * 3, 0.0f);
    sc.ch.assign(n * 3, 0.0f);
    sc.cv.assign(n * 3, 0.0f);
    sc.rh.assign(n, 0.0f);
    sc.rv.assign(n, 0.0f);
    // Local index of any coordinate: clamped into the tile region (the
    // halo absorbs what clamping gets wrong).
    sc.cmap.resize(size_t(lw) + 8);
    for (int x = lx0 - 4; x < lx1 + 4; ++x)
        sc.cmap[size_t(x - lx0 + 4)] = std::clamp(x, lx0, lx1 - 1) - lx0;
    sc.rmap.resize(size_t(lh) + 8);
    for (int y = ly0 - 4; y < ly1 + 4; ++y)
        sc.rmap[size_t(y - ly0 + 4)] = std::clamp(y, ly0, ly1 - 1) - ly0;
    const int* cm = sc.cmap.data() + 4 - lx0;
    const int* rm = sc.rmap.data() + 4 - ly0;
    auto at = [&](int y, int x) { return size_t(rm[y]) * size_t(lw) + size_t(cm[x]); };
    for (int y = ly0; y < ly1; ++y) {
        const float* src = m.data() + size_t(Extend(y, H)) * size_t(W);
        float* dst = sc.s.data() + size_t(y - ly0) * size_t(lw);
        for (int x = lx0; x < lx1; ++x)
            dst[x - lx0] = src[Extend(x, W)];
    }
    const float* S = sc.s.data();
    float* dh = sc.dh.data();
    float* dv = sc.dv.data();
    auto s = [&](int y, int x) { return S[at(y, x)]; };
    auto Dh = [&](int y, int x, int k) -> float& { return dh[at(y, x) * 3 + size_t(k)]; };
    auto Dv = [&](int y, int x, int k) -> float& { return dv[at(y, x) * 3 + size_t(k)]; };

    // Stages A and B: D[G] at red and blue pixels.
    for (int y = ly0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x) {
            if (K(y, x) == G)
                continue;
            const float v = s(y, x);
            const bool l = K(y, x - 1) == G, r = K(y, x + 1) == G;
            if (l && r)
                Dh(y, x, G) = v - (s(y, x - 1) + s(y, x + 1)) * 0.5f;
            else if (l)
                Dh(y, x, G) = v - (s(y, x - 1) * 2 + s(y, x + 2)) / 3;
            else if (r)
                Dh(y, x, G) = v - (s(y, x + 1) + s(y, x - 2) + s(y, x + 1)) / 3;
            const bool u = K(y - 1, x) == G, d = K(y + 1, x) == G;
            if (u && d)
                Dv(y, x, G) = v - (s(y - 1, x) + s(y + 1, x)) * 0.5f;
            else if (u)
                Dv(y, x, G) = v - (s(y - 1, x) * 2 + s(y + 2, x)) / 3;
            else if (d)
                Dv(y, x, G) = v - (s(y + 1, x) + s(y - 2, x) + s(y + 1, x)) / 3;
        }
    // Stages C and D: the chroma entries at green pixels.
    struct Tap
    {
        int dy, dx;
    };
    static const Tap kTop[2][4] = {{{0, -1}, {-1, 1}, {1, 2}, {2, 0}}, {{-1, 0}, {1, -1}, {2, 1}, {0, 2}}};
    static const Tap kBottom[2][4] = {{{0, -1}, {1, 1}, {-1, 2}, {-2, 0}}, {{1, 0}, {-1, -1}, {-2, 1}, {0, 2}}};
    for (int y = ly0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x) {
            if (K(y, x) != G)
                continue;
            const float g = s(y, x);
            const int kl = K(y, x - 1), kr = K(y, x + 1);
            if (kl == kr && kl != G) {
                const int k1 = kl, k2 = K(y - 1, x);
                Dh(y, x, k1) = g - (s(y, x - 1) + s(y, x + 1)) * 0.5f;
                Dv(y, x, k1) = -(Dv(y, x - 1, G) + Dv(y, x + 1, G)) * 0.5f;
                if (k2 != G) {
                    Dh(y, x, k2) = -(Dh(y - 1, x, G) + Dh(y + 1, x, G)) * 0.5f;
                    Dv(y, x, k2) = g - (s(y - 1, x) + s(y + 1, x)) * 0.5f;
                }
                continue;
            }
            const bool u = kl == G || K(y - 1, x) == G;
            const bool v = kr == G || K(y - 1, x) == G;
            const bool w = kl == G || K(y + 1, x) == G;
            const Tap(*form)[4];
            int mirror, kh, kv;
            if (!u) {
                form = kTop, mirror = 1, kh = kl, kv = K(y - 1, x);
            } else if (!v) {
                form = kTop, mirror = -1, kh = kr, kv = K(y - 1, x);
            } else if (!w) {
                form = kBottom, mirror = 1, kh = kl, kv = K(y + 1, x);
            } else {
                form = kBottom, mirror = -1, kh = kr, kv = K(y + 1, x);
            }
            if (kh == G || kv == G || kh == kv)
                continue; // not a corner of a green block
            const int entry[2] = {kh, kv};
            for (int e = 0; e < 2; ++e)
                for (int hv = 0; hv < 2; ++hv) {
                    float t[4];
                    for (int q = 0; q < 4; ++q) {
                        const Tap& tp = form[e][q];
                        t[q] = hv == 0 ? Dh(y + tp.dy, x + tp.dx * mirror, G) : Dv(y + tp.dy, x + tp.dx * mirror, G);
                    }
                    const float val = -((((t[3] * 0.5f) + t[2]) * 0.5f + t[1]) * 0.5f + t[0]) / 1.875f;
                    (hv == 0 ? Dh(y, x, entry[e]) : Dv(y, x, entry[e])) = val;
                }
        }
    // Stage E: candidates.
    float* ch = sc.ch.data();
    float* cv = sc.cv.data();
    for (int y = ly0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x) {
            const size_t i = at(y, x) * 3;
            const int f = K(y, x);
            const float v = s(y, x);
            if (f == G) {
                auto pos = [](float a) { return a < 0.0f ? 0.0f : a; };
                ch[i] = pos(v - dh[i]);
                ch[i + 1] = v;
                ch[i + 2] = pos(v - dh[i + 2]);
                cv[i] = pos(v - dv[i]);
                cv[i + 1] = v;
                cv[i + 2] = pos(v - dv[i + 2]);
                continue;
            }
            const int j = 2 - f;
            auto dH = [&](int yy, int xx) { return Dh(yy, xx, j) - Dh(yy, xx, f); };
            auto dV = [&](int yy, int xx) { return Dv(yy, xx, j) - Dv(yy, xx, f); };
            float hj, vj;
            if (K(y, x - 1) == K(y, x + 1))
                hj = (dH(y, x + 1) + dH(y, x - 1)) * 0.5f;
            else if (K(y, x - 1) == G)
                hj = ((dH(y - 1, x + 1) + dH(y + 1, x + 1)) * 0.5f + dH(y, x - 1)) * 0.5f;
            else
                hj = (dH(y, x + 1) + (dH(y - 1, x - 1) + dH(y + 1, x - 1)) * 0.5f) * 0.5f;
            if (K(y - 1, x) == K(y + 1, x))
                vj = (dV(y - 1, x) + dV(y + 1, x)) * 0.5f;
            else if (K(y - 1, x) == G)
                vj = (dV(y - 1, x) + (dV(y + 1, x - 1) + dV(y + 1, x + 1)) * 0.5f) * 0.5f;
            else
                vj = ((dV(y - 1, x - 1) + dV(y - 1, x + 1)) * 0.5f + dV(y + 1, x)) * 0.5f;
            ch[i + size_t(f)] = v;
            ch[i + size_t(j)] = v - hj;
            ch[i + 1] = v - dh[i + 1];
            cv[i + size_t(f)] = v;
            cv[i + size_t(j)] = v - vj;
            cv[i + 1] = v - dv[i + 1];
        }
    // Roughness and selection.
    for (int y = ly0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x) {
            const size_t r = at(y, x + 1) * 3, l = at(y, x - 1) * 3, d = at(y + 1, x) * 3, u = at(y - 1, x) * 3;
            float a = 0.0f, b = 0.0f;
            for (int k = 0; k < 3; ++k) {
                a += std::fabs(ch[r + size_t(k)] - ch[l + size_t(k)]);
                b += std::fabs(cv[d + size_t(k)] - cv[u + size_t(k)]);
            }
            sc.rh[at(y, x)] = a;
            sc.rv[at(y, x)] = b;
        }
    for (int y = ty0; y < ty1; ++y) {
        float* o = out + size_t(y - bandY) * size_t(W) * 3;
        for (int x = tx0; x < tx1; ++x) {
            float sh = 0.0f, sv = 0.0f;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    sh += sc.rh[at(y + dy, x + dx)];
                    sv += sc.rv[at(y + dy, x + dx)];
                }
            const float* c = (sh > sv ? cv : ch) + at(y, x) * 3;
            float* dst = o + size_t(x) * 3;
            dst[0] = c[0];
            dst[1] = c[1];
            dst[2] = c[2];
            dst[K(y, x)] = s(y, x); // own sample exactly
        }
    }
}

} // namespace

void DeMosaicXTransImage(PixelPlane& plane, const QByteArray& pattern, DataStorage::ProgressData* progress)
{
    const int w = plane.Width(), h = plane.Height();
    if (h < 8 || w < 6)
        return;
    if (pattern.size() < 36)
        throw FileFormatError(
            QCoreApplication::translate("FileFormat", "[RAW demosaic] the colour filter pattern is incomplete"));
    const PatternAccessor acc(pattern);
    for (uint32_t i = 0; i < 36; ++i)
        if (acc.ColorAt6x6(i % 6, i / 6) > 2)
            throw FileFormatError(
                QCoreApplication::translate("FileFormat", "[RAW demosaic] the colour filter holds an unknown colour"));
    const std::vector<float> mosaic =
        ReadMosaic(plane, kTileH * kGroupBands, [&acc](uint32_t x, uint32_t y) { return acc.ColorAt6x6(x, y); });
    const XTransKernel kernel(mosaic, w, h, acc);
    RunDemosaicTiles<Scratch>(
        plane, kTileW, kTileH, kGroupBands,
        [&kernel](int x0, int x1, int y0, int y1, Scratch& sc, float* out, int gy0) {
            kernel.Run(x0, x1, y0, y1, sc, out, gy0);
        },
        progress);
}

} // namespace Zorpa::Document::FileFormat
