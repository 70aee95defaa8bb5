// Bayer demosaic: see RawDemosaic.h.
//
// The picture is cut into tiles of 128 x 64 output pixels run on the job
// pool. Each tile computes every stage over its rectangle plus a halo of
// 8 pixels, which is more than the stages' reach (raw samples are needed up
// to 7 rows or columns away from an output pixel: one step per difference
// stage, roughness, 3-tap sums, direction, then green, diagonal chroma and
// green-pixel chroma), so tiles agree exactly with one pass over the whole
// picture. Groups of 8 bands of 64 rows run at once; then the finished rows
// are written back and progress and cancellation are checked.
//
// Outside the picture:
// - columns mirror with period 2 (-1 -> 1, -2 -> 0, W -> W-2, W+1 -> W-1)
//   for every stage, so a border column always holds its mirror's state;
// - rows above: the difference stages see raw rows -1, -3, -5 as raw row 1
//   and -2, -4 as raw row 0; the interpolation stages see row -1 as the
//   current state of row 1 and read only raw samples of row -2 (row 0);
// - rows below: row H + k is raw row H + k - 2 and passes through every
//   stage like a picture row (it is never written back).
// Both mirrors keep the colour of every position, since the Bayer cell has
// period 2 in both directions.
//
// Weights: w(a, b) = 1 / (((a + b) * 255) * 0.5 + 1), in float.
// Values written by the green, diagonal and green-pixel steps are stored as
// 0 when not greater than 0 (a NaN too), except the green of rows 0 and 1
// and the diagonal chroma of row 0.
#include "fileformat/raw/RawDemosaic.h"
#include "fileformat/raw/RawDemosaicTiles.h"

#include "core/JobsPool.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/raw/RawDemosaicRows.h"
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
constexpr int kTileH = 128;
// Bands demosaiced in one parallel run before they are written back.
constexpr int kGroupBands = 4;
constexpr int kHalo = 8;

inline float Weight(float a, float b) { return 1.0f / (((a + b) * 255.0f) * 0.5f + 1.0f); }
inline float Positive(float v) { return v > 0.0f ? v : 0.0f; }

// Per-thread working set of one tile, reused from tile to tile.
struct Scratch
{
    std::vector<float> s;      // raw samples, extended rows
    std::vector<float> dh, dv; // differences, 3 planes of n
    std::vector<float> rh, rv; // roughness
    std::vector<float> sh, sv; // 3-tap sums
    std::vector<uint8_t> dir;  // 1 horizontal, 0 vertical
    std::vector<float> rgb;    // interpolation state, 3 per pixel
    std::vector<int> cmap, rmap, smap;
};

struct Tile
{
    int x0, x1, y0, y1; // output rectangle
};

class BayerKernel
{
public:
    BayerKernel(const std::vector<float>& mosaic, int w, int h, const uint8_t cell[2][2]) : m(mosaic), W(w), H(h)
    {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                color[r][c] = cell[r][c];
    }

    // Demosaics one tile into out: pixel (x, y) at ((y - outY) * stride + x -
    // outX) * 3 (a band buffer of the picture's width, or the tile alone).
    void Run(const Tile& t, Scratch& sc, float* out, int outY, int outX, int stride) const;

private:
    int C(int y, int x) const { return color[y & 1][x & 1]; }
    // Raw picture row of an extended row.
    int RawRow(int y) const
    {
        if (y < 0)
            return (-y) & 1 ? 1 : 0;
        if (y >= H)
            return H - 2 + ((y - H) & 1);
        return y;
    }

    const std::vector<float>& m;
    int W, H;
    uint8_t color[2][2];
};

void BayerKernel::Run(const Tile& t, Scratch& sc, float* out, int outY, int outX, int stride) const
{
    const int lx0 = std::max(t.x0 - kHalo, 0), lx1 = std::min(t.x1 + kHalo, W);
    const int ly0 = std::max(t.y0 - kHalo, -5), ly1 = std::min(t.y1 + kHalo, H + 7);
    const int lw = lx1 - lx0, lh = ly1 - ly0;
    const size_t n = size_t(lw) * size_t(lh);
    sc.s.resize(n);
    // Every entry is written by the difference stages before it is read
    // (the green entry of green pixels by D2), so nothing is cleared here.
    sc.dh.resize(n * 3);
    sc.dv.resize(n * 3);
    sc.rh.resize(n);
    sc.rv.resize(n);
    sc.sh.resize(n);
    sc.sv.resize(n);
    sc.dir.resize(n);
    sc.rgb.resize(n * 3); // entries are written before they are read
    // Column map for x in [lx0 - 2, lx1 + 2): local index (mirrored at the
    // picture edges, clamped into the tile's halo elsewhere).
    sc.cmap.resize(size_t(lw) + 4);
    for (int x = lx0 - 2; x < lx1 + 2; ++x) {
        int mx = x;
        if (mx < 0)
            mx = (mx == -1) ? 1 : 0;
        else if (mx >= W)
            mx = (mx == W) ? W - 2 : W - 1;
        sc.cmap[size_t(x - lx0 + 2)] = std::clamp(mx, lx0, lx1 - 1) - lx0;
    }
    // Row map of the difference stages: rows of the extended region, clamped.
    sc.rmap.resize(size_t(lh) + 4);
    for (int y = ly0 - 2; y < ly1 + 2; ++y)
        sc.rmap[size_t(y - ly0 + 2)] = std::clamp(y, ly0, ly1 - 1) - ly0;
    // Row map of the interpolation state: row -1 is row 1, row -2 is row 0.
    sc.smap.resize(size_t(lh) + 4);
    for (int y = ly0 - 2; y < ly1 + 2; ++y) {
        int sy = y == -1 ? 1 : (y == -2 ? 0 : y);
        sc.smap[size_t(y - ly0 + 2)] = std::clamp(sy, ly0, ly1 - 1) - ly0;
    }
    const int* cm = sc.cmap.data() + 2 - lx0; // cm[x] for global x
    const int* rm = sc.rmap.data() + 2 - ly0; // rm[y] for global y
    const int* sm = sc.smap.data() + 2 - ly0; // sm[y] for global y
    auto at = [lw](int ly, int lx) { return size_t(ly) * size_t(lw) + size_t(lx); };

    // Raw samples of the extended rows.
    for (int y = ly0; y < ly1; ++y) {
        const float* src = m.data() + size_t(RawRow(y)) * size_t(W);
        std::copy(src + lx0, src + lx1, sc.s.begin() + std::ptrdiff_t(at(y - ly0, 0)));
    }
    const float* S = sc.s.data();
    auto raw = [&](int y, int x) { return S[at(rm[y], cm[x])]; };

    // Differences are planar: entry k of local pixel i is d[k * n + i].
    float* const dh = sc.dh.data();
    float* const dv = sc.dv.data();
    auto L = [&](int y, int x) { return at(rm[y], cm[x]); };
    // D1: green differences at red and blue pixels.
    for (int y = ly0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x) {
            if (C(y, x) == 1)
                continue;
            const float s = raw(y, x);
            const size_t i = at(y - ly0, x - lx0);
            dh[n + i] = s - (raw(y, x - 1) + raw(y, x + 1)) * 0.5f;
            dv[n + i] = s - (raw(y - 1, x) + raw(y + 1, x)) * 0.5f;
        }
    // D2: at green pixels, from the neighbours' D1.
    for (int y = ly0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x) {
            if (C(y, x) != 1)
                continue;
            const size_t p = size_t(C(y, x + 1)), q = 2 - p;
            const size_t i = at(y - ly0, x - lx0);
            dh[n + i] = dv[n + i] = 0.0f;
            for (float* d : {dh, dv}) {
                d[p * n + i] = -(d[n + L(y, x - 1)] + d[n + L(y, x + 1)]) * 0.5f;
                d[q * n + i] = -(d[n + L(y - 1, x)] + d[n + L(y + 1, x)]) * 0.5f;
            }
        }
    // D3: the other chroma at red and blue pixels, from the green neighbours.
    for (int y = ly0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x) {
            const size_t c = size_t(C(y, x));
            if (c == 1)
                continue;
            const size_t k = 2 - c;
            const size_t i = at(y - ly0, x - lx0);
            const size_t hr = L(y, x + 1), hl = L(y, x - 1), vd = L(y + 1, x), vu = L(y - 1, x);
            dh[c * n + i] = dv[c * n + i] = 0.0f;
            dh[k * n + i] = ((dh[k * n + hr] - dh[c * n + hr]) + (dh[k * n + hl] - dh[c * n + hl])) * 0.5f;
            dv[k * n + i] = ((dv[k * n + vd] - dv[c * n + vd]) + (dv[k * n + vu] - dv[c * n + vu])) * 0.5f;
        }
    // Roughness, 3-tap sums and direction, row by row: the inner columns
    // (whose neighbours lie in the tile without mirroring) through the row
    // kernels, the two edge columns here with the mirrored neighbours.
    const BayerRowKernels& rk = RowKernels();
    const int inner0 = lx0 + 1, inner1 = lx1 - 1;
    const int innerN = std::max(0, inner1 - inner0);
    for (int y = ly0; y < ly1; ++y) {
        const size_t row = at(y - ly0, 0), up = at(rm[y - 1], 0), down = at(rm[y + 1], 0);
        const float* h3[3] = {dh + row, dh + n + row, dh + 2 * n + row};
        const float* u3[3] = {dv + up, dv + n + up, dv + 2 * n + up};
        const float* d3[3] = {dv + down, dv + n + down, dv + 2 * n + down};
        if (innerN > 0)
            rk.roughness(h3, u3, d3, 1, innerN, sc.rh.data() + row, sc.rv.data() + row);
        for (int x : {lx0, lx1 - 1}) {
            const size_t hr = size_t(cm[x + 1]), hl = size_t(cm[x - 1]), c = size_t(x - lx0);
            float sh = 0.0f, sv = 0.0f;
            for (int k = 0; k < 3; ++k) {
                sh += std::fabs(h3[k][hr] - h3[k][hl]);
                sv += std::fabs(d3[k][c] - u3[k][c]);
            }
            sc.rh[row + c] = sh;
            sc.rv[row + c] = sv;
        }
    }
    for (int y = ly0; y < ly1; ++y) {
        const size_t row = at(y - ly0, 0);
        if (innerN > 0)
            rk.sums(sc.rh.data() + row, sc.rv.data() + row, 1, innerN, sc.sh.data() + row, sc.sv.data() + row);
        for (int x : {lx0, lx1 - 1}) {
            const size_t l = row + size_t(cm[x - 1]), c = row + size_t(x - lx0), r = row + size_t(cm[x + 1]);
            sc.sh[c] = sc.rh[l] + sc.rh[c] + sc.rh[r];
            sc.sv[c] = sc.rv[l] + sc.rv[c] + sc.rv[r];
        }
    }
    // Direction: horizontal when the vertical roughness is strictly larger.
    for (int y = ly0; y < ly1; ++y) {
        const size_t u = at(rm[y - 1], 0), c = at(y - ly0, 0), d = at(rm[y + 1], 0);
        rk.direction(sc.sh.data() + u, sc.sh.data() + c, sc.sh.data() + d, sc.sv.data() + u, sc.sv.data() + c,
                     sc.sv.data() + d, lw, sc.dir.data() + c);
    }

    // Interpolation state: rows from max(ly0, 0); own samples first.
    const int iy0 = std::max(ly0, 0);
    float* rgb = sc.rgb.data();
    for (int y = iy0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x)
            rgb[at(y - ly0, x - lx0) * 3 + size_t(C(y, x))] = raw(y, x);
    // Step 6: green at red and blue pixels along the chosen direction.
    for (int y = iy0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x) {
            if (C(y, x) == 1)
                continue;
            const float s = raw(y, x);
            float a, b, cmv, cpv;
            if (sc.dir[at(y - ly0, x - lx0)]) {
                a = raw(y, x - 1);
                b = raw(y, x + 1);
                cmv = raw(y, x - 2);
                cpv = raw(y, x + 2);
            } else {
                a = raw(y - 1, x);
                b = raw(y + 1, x);
                cmv = raw(y - 2, x);
                cpv = raw(y + 2, x);
            }
            const float d = std::fabs(a - b);
            const float wf = Weight(d, std::fabs(cpv - s));
            const float wb = Weight(d, std::fabs(cmv - s));
            const float g = (wf * (b - (s + cpv) * 0.5f) + wb * (a - (s + cmv) * 0.5f)) / (wf + wb) + s;
            rgb[at(y - ly0, x - lx0) * 3 + 1] = y >= 2 ? Positive(g) : g;
        }
    auto st = [&](int y, int x) { return &rgb[at(sm[y], cm[x]) * 3]; };
    // Step 7: the other chroma at red and blue pixels from the diagonals.
    for (int y = iy0; y < ly1; ++y)
        for (int x = lx0; x < lx1; ++x) {
            const int c = C(y, x);
            if (c == 1)
                continue;
            const int k = 2 - c;
            const float s = raw(y, x);
            const float* ne = st(y - 1, x + 1);
            const float* sw = st(y + 1, x - 1);
            const float* nw = st(y - 1, x - 1);
            const float* se = st(y + 1, x + 1);
            const float dA = std::fabs(sw[k] - ne[k]);
            const float dM = std::fabs(nw[k] - se[k]);
            const float wNE = Weight(dA, std::fabs(raw(y - 2, x + 2) - s));
            const float wSW = Weight(dA, std::fabs(raw(y + 2, x - 2) - s));
            const float wNW = Weight(dM, std::fabs(raw(y - 2, x - 2) - s));
            const float wSE = Weight(dM, std::fabs(raw(y + 2, x + 2) - s));
            float* self = &rgb[at(y - ly0, x - lx0) * 3];
            const float v =
                (wNE * (ne[k] - ne[1]) + wSW * (sw[k] - sw[1]) + wNW * (nw[k] - nw[1]) + wSE * (se[k] - se[1])) /
                    (wNE + wSW + wNW + wSE) +
                self[1];
            self[k] = y >= 1 ? Positive(v) : v;
        }
    // Step 8 on the output rows: both chroma at green pixels, written out.
    for (int y = t.y0; y < t.y1; ++y) {
        float* o = out + (size_t(y - outY) * size_t(stride)) * 3;
        for (int x = t.x0; x < t.x1; ++x) {
            const float* self = &rgb[at(y - ly0, x - lx0) * 3];
            float* dst = o + size_t(x - outX) * 3;
            if (C(y, x) != 1) {
                dst[0] = self[0];
                dst[1] = self[1];
                dst[2] = self[2];
                continue;
            }
            const float g = self[1];
            const int p = C(y, x + 1), q = 2 - p;
            const float *f, *b;
            float wf, wb;
            if (sc.dir[at(y - ly0, x - lx0)]) {
                f = st(y, x + 1);
                b = st(y, x - 1);
                const float d = std::fabs(b[p] - f[p]);
                wf = Weight(d, std::fabs(st(y, x + 2)[1] - g));
                wb = Weight(d, std::fabs(st(y, x - 2)[1] - g));
            } else {
                f = st(y + 1, x);
                b = st(y - 1, x);
                const float d = std::fabs(b[q] - f[q]);
                wf = Weight(d, std::fabs(st(y + 2, x)[1] - g));
                wb = Weight(d, std::fabs(st(y - 2, x)[1] - g));
            }
            dst[1] = g;
            for (int k : {p, q})
                dst[k] = Positive((wf * (f[k] - f[1]) + wb * (b[k] - b[1])) / (wf + wb) + g);
        }
    }
}

} // namespace

void BayerCellOf(const QByteArray& pattern, uint8_t cell[2][2])
{
    const PatternAccessor acc(pattern);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            cell[r][c] = 0;
    bool valid = acc.Size() >= 16;
    for (int r = 0; r < 2 && valid; ++r)
        for (int c = 0; c < 2; ++c)
            cell[r][c] = acc.ColorAt2x8(uint32_t(c), uint32_t(r));
    // A Bayer cell: greens on one diagonal, red and blue on the other, and
    // the same cell repeated through the 8 rows.
    if (valid) {
        const bool greenMain = cell[0][0] == 1 && cell[1][1] == 1 && cell[0][1] + cell[1][0] == 2 && cell[0][1] != 1;
        const bool greenAnti = cell[0][1] == 1 && cell[1][0] == 1 && cell[0][0] + cell[1][1] == 2 && cell[0][0] != 1;
        valid = greenMain || greenAnti;
        for (uint32_t r = 0; r < 8 && valid; ++r)
            for (uint32_t c = 0; c < 2; ++c)
                valid = valid && acc.ColorAt2x8(c, r) == cell[r & 1][c];
    }
    if (!valid)
        throw FileFormatError(
            QCoreApplication::translate("FileFormat", "[RAW demosaic] the colour filter is not a Bayer pattern"));
}

void DeMosaicBayerMosaic(const std::vector<float>& mosaic, int w, int h, const uint8_t cell[2][2],
                         const DemosaicTileSink& sink, const std::function<void(int)>& rowsRead,
                         DataStorage::ProgressData* progress)
{
    const BayerKernel kernel(mosaic, w, h, cell);
    RunDemosaicTilesInto<Scratch>(
        w, h, kTileW, kTileH, kGroupBands,
        [&kernel](int x0, int x1, int y0, int y1, Scratch& sc, float* tile) {
            kernel.Run(Tile{x0, x1, y0, y1}, sc, tile, y0, x0, x1 - x0);
        },
        sink,
        [&](int gy1) {
            // The next group reads raw rows from its first row less the halo
            // on; mirrored rows past the bottom lie within the halo of the
            // last group.
            if (rowsRead && gy1 < h)
                rowsRead(std::max(0, gy1 - 2 * kHalo));
        },
        progress);
}

void DeMosaicBayerImage(PixelPlane& plane, const QByteArray& pattern, DataStorage::ProgressData* progress)
{
    const int w = plane.Width(), h = plane.Height();
    if (h < 8 || w < 2)
        return;
    uint8_t cell[2][2];
    BayerCellOf(pattern, cell);

    const PixelFormat rgb = DemosaicRgbFormat();
    // The mosaic: each pixel's own sample.
    std::vector<float> mosaic(size_t(w) * size_t(h));
    {
        const int rows = kTileH * kGroupBands;
        std::vector<float> band(size_t(w) * size_t(std::min(rows, h)) * 3);
        for (int y0 = 0; y0 < h; y0 += rows) {
            const int y1 = std::min(h, y0 + rows);
            DataStorage::getPlaneData(plane, Rect(0, y0, w, y1), band.data(), 0, rgb);
            JobsPool::ParallelFor(
                uint32_t(y0), uint32_t(y1),
                [&](uint32_t r0, uint32_t r1) {
                    for (int y = int(r0); y < int(r1); ++y) {
                        const float* src = band.data() + size_t(y - y0) * size_t(w) * 3;
                        float* dst = mosaic.data() + size_t(y) * size_t(w);
                        const uint8_t c0 = cell[y & 1][0], c1 = cell[y & 1][1];
                        for (int x = 0; x + 1 < w; x += 2) {
                            dst[x] = src[size_t(x) * 3 + c0];
                            dst[x + 1] = src[size_t(x + 1) * 3 + c1];
                        }
                        if (w & 1)
                            dst[w - 1] = src[size_t(w - 1) * 3 + c0];
                    }
                },
                16);
        }
    }
    const BayerKernel kernel(mosaic, w, h, cell);
    RunDemosaicTiles<Scratch>(
        plane, kTileW, kTileH, kGroupBands,
        [&kernel, w](int x0, int x1, int y0, int y1, Scratch& sc, float* out, int gy0) {
            kernel.Run(Tile{x0, x1, y0, y1}, sc, out, gy0, 0, w);
        },
        progress);
}

} // namespace Zorpa::Document::FileFormat
