// Demosaic of the diagonal Fuji lattice (before RebuildFujiLayout): see
// RawDemosaic.h.
//
// Green stands on every other column of every row; a pixel's four nearest
// sensor neighbours are its left and right neighbours and two diagonal ones
// (in the row above for even columns, below for odd columns). They form two
// lines A and B through the pixel, whose two neighbours share a colour:
//   even column: A = (y, x+1), (y-1, x-1)   B = (y, x-1), (y-1, x+1)
//   odd column:  A = (y, x-1), (y+1, x+1)   B = (y, x+1), (y+1, x-1)
// As in the Bayer kernel, colour differences are estimated under each line
// hypothesis (D1 green at red/blue, D2 chroma at green, D3 the other chroma
// at red/blue); the roughness of each hypothesis along its line is summed
// over the pixel's neighbourhood and the smoother one (A on a tie or a NaN)
// gives every channel as s - D[k], values below 0 set to 0.
// Border columns copy the nearest inner column of the same colour (green
// from two columns in, red or blue from four); rows outside the picture
// repeat with the pattern's period 4, so every position keeps its colour.
// Tiles of 256 x 64 with a halo of 8 (the stages reach 5) run on the job pool.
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
constexpr int kHalo = 8;
constexpr int kGroupBands = 8;
constexpr int G = 1;

struct Scratch
{
    std::vector<float> s, da, db, ra, rb;
    std::vector<int> cmap, rmap;
};

class FujiKernel
{
public:
    FujiKernel(const std::vector<float>& mosaic, int w, int h, const PatternAccessor& p, bool evenPhase)
        : m(mosaic), W(w), H(h), pat(p), even(evenPhase)
    {}
    void Run(int tx0, int tx1, int ty0, int ty1, Scratch& sc, float* out, int bandY) const;

private:
    int Row(int y) const
    {
        while (y < 0)
            y += 4;
        while (y >= H)
            y -= 4;
        return y;
    }
    // Border columns: the nearest inner column of the same colour.
    int Col(int x) const
    {
        if (x >= 0 && x < W)
            return x;
        if (even) {
            if (x == -1)
                return 1;
            if (x == -2)
                return 2;
            if (x == W)
                return W - 4;
            if (x == W + 1)
                return W - 1;
        } else {
            if (x == -2)
                return 0;
            if (x == -1)
                return 3;
            if (x == W)
                return W - 2;
            if (x == W + 1)
                return W - 3;
        }
        return std::clamp(x, 0, W - 1);
    }
    int K(int y, int x) const { return pat.ColorAt4x4(uint32_t(Col(x)), uint32_t(Row(y))); }

    const std::vector<float>& m;
    int W, H;
    const PatternAccessor& pat;
    bool even;
};

void FujiKernel::Run(int tx0, int tx1, int ty0, int ty1, Scratch& sc, float* out, int bandY) const
{
    // The local region holds picture rows [ly0, ly1) (extended periodically)
    // and columns [lx0, lx1) of the picture plus the two border columns.
    const int lx0 = std::max(tx0 - kHalo, -2), lx1 = std::min(tx1 + kHalo, W + 2);
    const int ly0 = ty0 - kHalo, ly1 = ty1 + kHalo;
    const int lw = lx1 - lx0, lh = ly1 - ly0;
    const size_t n = size_t(lw) * size_t(lh);
    sc.s.resize(n);
    sc.da.assign(n * 3, 0.0f);
    sc.db.assign(n * 3, 0.0f);
    sc.ra.assign(n, 0.0f);
    sc.rb.assign(n, 0.0f);
    sc.cmap.resize(size_t(lw) + 8);
    for (int x = lx0 - 4; x < lx1 + 4; ++x) {
        // Picture border columns read their inner twin; elsewhere clamp into
        // the halo.
        int c = x;
        if (x < 0 || x >= W)
            c = Col(x);
        sc.cmap[size_t(x - lx0 + 4)] = std::clamp(c, lx0, lx1 - 1) - lx0;
    }
    sc.rmap.resize(size_t(lh) + 8);
    for (int y = ly0 - 4; y < ly1 + 4; ++y)
        sc.rmap[size_t(y - ly0 + 4)] = std::clamp(y, ly0, ly1 - 1) - ly0;
    const int* cm = sc.cmap.data() + 4 - lx0;
    const int* rm = sc.rmap.data() + 4 - ly0;
    auto at = [&](int y, int x) { return size_t(rm[y]) * size_t(lw) + size_t(cm[x]); };
    for (int y = ly0; y < ly1; ++y) {
        const float* src = m.data() + size_t(Row(y)) * size_t(W);
        for (int x = lx0; x < lx1; ++x)
            sc.s[size_t(y - ly0) * size_t(lw) + size_t(x - lx0)] = src[Col(x)];
    }
    auto s = [&](int y, int x) { return sc.s[at(y, x)]; };
    // The two neighbours of line A (l = 0) or B (l = 1).
    auto nb = [&](int y, int x, int l, int q, int& ny, int& nx) {
        const bool odd = ((x % 2) + 2) % 2 == 1;
        static const int kEven[2][2][2] = {{{0, 1}, {-1, -1}}, {{0, -1}, {-1, 1}}};
        static const int kOdd[2][2][2] = {{{0, -1}, {1, 1}}, {{0, 1}, {1, -1}}};
        const int* d = odd ? kOdd[l][q] : kEven[l][q];
        ny = y + d[0];
        nx = x + d[1];
    };
    float* D[2] = {sc.da.data(), sc.db.data()};
    // D1: green differences at red and blue pixels.
    for (int y = ly0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x) {
            if (K(y, x) == G)
                continue;
            for (int l = 0; l < 2; ++l) {
                int y1, x1, y2, x2;
                nb(y, x, l, 0, y1, x1);
                nb(y, x, l, 1, y2, x2);
                D[l][at(y, x) * 3 + G] = s(y, x) - (s(y1, x1) + s(y2, x2)) * 0.5f;
            }
        }
    // D2: chroma at green pixels from the neighbours' D1.
    for (int y = ly0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x) {
            if (K(y, x) != G)
                continue;
            int ya1, xa1, ya2, xa2, yb1, xb1, yb2, xb2;
            nb(y, x, 0, 0, ya1, xa1);
            nb(y, x, 0, 1, ya2, xa2);
            nb(y, x, 1, 0, yb1, xb1);
            nb(y, x, 1, 1, yb2, xb2);
            const int cA = K(ya1, xa1), cB = K(yb1, xb1);
            if (cA == G || cB == G || cA == cB)
                continue;
            for (int l = 0; l < 2; ++l) {
                float* d = D[l];
                d[at(y, x) * 3 + size_t(cA)] = -(d[at(ya1, xa1) * 3 + G] + d[at(ya2, xa2) * 3 + G]) * 0.5f;
                d[at(y, x) * 3 + size_t(cB)] = -(d[at(yb1, xb1) * 3 + G] + d[at(yb2, xb2) * 3 + G]) * 0.5f;
            }
        }
    // D3: the other chroma at red and blue pixels along each line.
    for (int y = ly0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x) {
            const int c = K(y, x);
            if (c == G)
                continue;
            const int k = 2 - c;
            for (int l = 0; l < 2; ++l) {
                int y1, x1, y2, x2;
                nb(y, x, l, 0, y1, x1);
                nb(y, x, l, 1, y2, x2);
                float* d = D[l];
                const size_t i = at(y, x) * 3, a = at(y1, x1) * 3, b = at(y2, x2) * 3;
                d[i + size_t(c)] = 0.0f;
                d[i + size_t(k)] =
                    ((d[a + size_t(k)] - d[a + size_t(c)]) + (d[b + size_t(k)] - d[b + size_t(c)])) * 0.5f;
            }
        }
    // Roughness along each line.
    for (int y = ly0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x)
            for (int l = 0; l < 2; ++l) {
                int y1, x1, y2, x2;
                nb(y, x, l, 0, y1, x1);
                nb(y, x, l, 1, y2, x2);
                const size_t a = at(y1, x1) * 3, b = at(y2, x2) * 3;
                float r = 0.0f;
                for (int k = 0; k < 3; ++k)
                    r += std::fabs(D[l][a + size_t(k)] - D[l][b + size_t(k)]);
                (l == 0 ? sc.ra : sc.rb)[at(y, x)] = r;
            }
    // Decision and output.
    for (int y = ty0; y < ty1; ++y) {
        float* o = out + size_t(y - bandY) * size_t(W) * 3;
        for (int x = tx0; x < tx1; ++x) {
            const int yd = ((x % 2) + 2) % 2 == 1 ? y + 1 : y - 1;
            float sum[2];
            for (int l = 0; l < 2; ++l) {
                const std::vector<float>& r = l == 0 ? sc.ra : sc.rb;
                sum[l] = r[at(y + 1, x)] + r[at(y - 1, x)] + r[at(y, x - 2)] + r[at(y, x - 1)] + r[at(y, x)] +
                         r[at(y, x + 1)] + r[at(y, x + 2)] + r[at(yd, x - 1)] + r[at(yd, x + 1)];
            }
            const float* d = D[sum[0] > sum[1] ? 1 : 0] + at(y, x) * 3;
            const float v = s(y, x);
            for (int k = 0; k < 3; ++k) {
                const float c = v - d[k];
                o[size_t(x) * 3 + size_t(k)] = c < 0.0f ? 0.0f : c;
            }
        }
    }
}

} // namespace

void DeMosaicRafImage(PixelPlane& plane, const QByteArray& pattern, DataStorage::ProgressData* progress)
{
    const int w = plane.Width(), h = plane.Height();
    if (h < 6 || w < 6)
        return;
    const PatternAccessor acc(pattern);
    bool valid = acc.Size() >= 16;
    const bool even = valid && acc.ColorAt4x4(0, 0) != G;
    // Green on every other column of every row, with one parity.
    for (uint32_t y = 0; y < 4 && valid; ++y)
        for (uint32_t x = 0; x < 4; ++x) {
            const uint8_t c = acc.ColorAt4x4(x, y);
            const bool greenColumn = (x % 2 == 1) == even;
            valid = valid && c <= 2 && ((c == G) == greenColumn);
        }
    if (!valid)
        throw FileFormatError(
            QCoreApplication::translate("FileFormat", "[RAW demosaic] the colour filter is not a diagonal lattice"));
    const std::vector<float> mosaic =
        ReadMosaic(plane, kTileH * kGroupBands, [&acc](uint32_t x, uint32_t y) { return acc.ColorAt4x4(x, y); });
    const FujiKernel kernel(mosaic, w, h, acc, even);
    RunDemosaicTiles<Scratch>(
        plane, kTileW, kTileH, kGroupBands,
        [&kernel](int x0, int x1, int y0, int y1, Scratch& sc, float* out, int gy0) {
            kernel.Run(x0, x1, y0, y1, sc, out, gy0);
        },
        progress);
}

} // namespace Zorpa::Document::FileFormat
