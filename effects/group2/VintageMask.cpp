/*
 * Builds a 16-bit vignette mask that is 0 inside an inner superellipse, 65535 outside an outer one
 * and a smooth ramp between. VintageShape::Make turns the settings into centre, radii and
 * exponent; MaskTables precomputes the powers for a rectangle; ComputeTile then fills or skips
 * whole tiles where it can and evaluates the others pixel by pixel. The channel must hold 65535
 * beforehand, because outside tiles are not written. A centred shape may be computed for one
 * quadrant and mirrored, either in place or later in bands of rows.
 */
#include "effects/group2/VintageMask.h"

#include "core/JobsPool.h"
#include "core/MathHelpers.h"
#include "datastorage/FlipCopy.h"
#include "datastorage/Simd.h"
#include "effects/group2/VintageRows.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Zorpa::DataStorage;

namespace Zorpa::Effects {

namespace {

using IRect = Zorpa::Detail::RectT<int>;

// Halves away from zero, as every rounding of the vignette.
inline float PowP(float v, float p) { return p == 2.0f ? v * v : std::pow(v, p); }

// Powers of the distance to the centre, one table per axis, taken at pixel centres, so a pixel
// test needs two lookups instead of two pow calls. Lookups are valid just inside the rectangle
// given to the constructor, and the shape is held by reference, so it must outlive the tables.
struct MaskTables
{
    const VintageShape& s;
    std::vector<float> X, Y; // indexed from the rectangle's x0, y0
    int x0, y0;
    int cxi, cyi;
    float rxiP, ryiP, rxoP, ryoP, k, invP;

    MaskTables(const VintageShape& shape, const IRect& r) : s(shape), x0(r.x1), y0(r.y1)
    {
        X.resize(size_t(r.x2 - r.x1));
        Y.resize(size_t(r.y2 - r.y1));
        for (int x = r.x1; x < r.x2; ++x)
            X[size_t(x - x0)] = PowP(std::fabs(float(x) + 0.5f - s.cx), s.p);
        for (int y = r.y1; y < r.y2; ++y)
            Y[size_t(y - y0)] = PowP(std::fabs(float(y) + 0.5f - s.cy), s.p);
        cxi = int(std::floor(s.cx));
        cyi = int(std::floor(s.cy));
        rxiP = PowP(s.rxi, s.p);
        ryiP = PowP(s.ryi, s.p);
        rxoP = PowP(s.rxo, s.p);
        ryoP = PowP(s.ryo, s.p);
        // Scales a vertical power into horizontal units: k * B + A, raised to invP, is the
        // horizontal radius of the similar curve through the pixel.
        k = PowP(s.rx / s.ry, s.p);
        invP = 1.0f / s.p;
        squaredRows = s.p == 2.0f && Zorpa::DataStorage::GetSimdLevel() >= Zorpa::DataStorage::kSimdAvx2;
    }

    // Squared shapes have vector rows that give Pixel's values.
    bool squaredRows = false;
    VintageKernels::RowShape Row(int y) const
    {
        VintageKernels::RowShape r;
        r.A = X.data();
        r.ax0 = x0;
        r.B = Yb(y);
        // The right-hand side of Pixel's branch test, constant along a row.
        r.rowSide = std::fabs(float(y) + 0.5f - s.cy) * s.rx;
        r.cx = s.cx;
        r.rx = s.rx;
        r.ry = s.ry;
        r.rxi = s.rxi;
        r.ryi = s.ryi;
        r.rxo = s.rxo;
        r.ryo = s.ryo;
        r.rxiP = rxiP;
        r.ryiP = ryiP;
        r.rxoP = rxoP;
        r.ryoP = ryoP;
        r.k = k;
        return r;
    }

    float Xa(int x) const { return X[size_t(x - x0)]; }
    float Yb(int y) const { return Y[size_t(y - y0)]; }
    bool Inner(float a, float b) const { return a / rxiP + b / ryiP <= 1.0f; }
    bool Outer(float a, float b) const { return a / rxoP + b / ryoP <= 1.0f; }

    uint16_t Pixel(int x, int y) const
    {
        const float A = Xa(x), B = Yb(y);
        if (B / ryoP + A / rxoP >= 1.0f)
            return 65535;
        if (B / ryiP + A / rxiP <= 1.0f)
            return 0;
        float v;
        // The branch is chosen by the distances from the true centre, so that
        // the mask is mirror-symmetric about a centre between pixels and the
        // mirrored quadrant equals the direct computation.
        if (std::fabs(float(x) + 0.5f - s.cx) * s.ry >= std::fabs(float(y) + 0.5f - s.cy) * s.rx) {
            const float e = s.p == 2.0f ? std::sqrt(k * B + A) : std::pow(k * B + A, invP);
            // With rxi 50, rxo 150 and e 75, v is 0.25; the smoothstep below gives 0.15625, stored
            // as 10240.
            v = (e - s.rxi) / (s.rxo - s.rxi);
        } else {
            const float e = s.p == 2.0f ? std::sqrt(A / k + B) : std::pow(A / k + B, invP);
            v = (e - s.ryi) / (s.ryo - s.ryi);
        }
        // The inner and outer curves need not have the proportions of rx to ry, since Make can
        // move their radii by a fixed pixel, so v can fall slightly outside 0..1.
        v = std::min(1.0f, std::max(0.0f, v));
        return uint16_t(RoundHalfAwayToInt((3.0f * v * v - 2.0f * v * v * v) * 65535.0f));
    }
};

// Classifies the clipped tile by its four corner pixels before touching its data. Both curves are
// convex, so four corners inside the inner one put the whole tile inside it. Different tiles can
// be computed concurrently, as each call writes to its own tile.
void ComputeTile(DataChannel& M, const IRect& rect, const MaskTables& t, int tile)
{
    IRect tr = M.tileRect(tile);
    const IRect full = tr;
    tr.Intersect(rect);
    if (tr.IsEmpty())
        return;
    const int l = tr.x1, r = tr.x2 - 1, top = tr.y1, bot = tr.y2 - 1;
    const float xl = t.Xa(l), xr = t.Xa(r), yt = t.Yb(top), yb = t.Yb(bot);
    const bool allInner = t.Inner(xl, yt) && t.Inner(xr, yt) && t.Inner(xl, yb) && t.Inner(xr, yb);
    // setTileValue sets the entire tile, so the clip must not have cut off pixels that belong to
    // the channel; a tile that merely runs past the channel's edge still counts as whole.
    const bool wholeTile = tr.x1 == full.x1 && tr.y1 == full.y1 && (tr.x2 == full.x2 || tr.x2 == M.width()) &&
                           (tr.y2 == full.y2 || tr.y2 == M.height());
    if (allInner && wholeTile) {
        const uint16_t zero = 0;
        M.setTileValue(tile, &zero);
        return;
    }
    const bool anyOuter = t.Outer(xl, yt) || t.Outer(xr, yt) || t.Outer(xl, yb) || t.Outer(xr, yb);
    // Away from the centre's row and column the pixel nearest the centre is a corner, so four
    // outside corners prove the tile is outside. A tile crossing either line may have the curve
    // bulge in between two corners and must be computed.
    const bool centreLine = (t.cxi >= tr.x1 && t.cxi < tr.x2) || (t.cyi >= tr.y1 && t.cyi < tr.y2);
    if (!allInner && !anyOuter && !centreLine)
        return; // stays at 65535
    DataChannel::TileReadWrite cursor(&M, tile, 0);
    uint16_t* data = cursor.dataAs<uint16_t>();
    for (int y = tr.y1; y < tr.y2; ++y) {
        // Shifted back by the tile's left edge so that row can be indexed with the channel's x.
        uint16_t* row = data + (size_t(y - full.y1) << DataChannel::kTileShift) - full.x1;
        if (allInner) {
            std::fill(row + tr.x1, row + tr.x2, uint16_t(0));
            continue;
        }
        int x = tr.x1;
        if (t.squaredRows)
            x = VintageKernels::SquaredRowAvx2(t.Row(y), tr.x1, tr.x2, row);
        // Finishes the columns the vector row left, or the whole row without it.
        for (; x < tr.x2; ++x)
            row[x] = t.Pixel(x, y);
    }
}

} // namespace

VintageShape VintageShape::Make(const VintageSettings& set, int W, int H)
{
    VintageShape s;
    const float t = float(set.size) / 100.0f, r = float(set.rndss) / 100.0f, f = float(set.feather) / 100.0f;
    const float hx = float(W) * 0.5f, hy = float(H) * 0.5f;
    // A shift of 100 moves the centre by half the size, onto the edge; a positive shiftY moves it
    // towards row 0.
    s.cx = float(W) * 0.5f + float(set.shiftX) / 100.0f * hx;
    s.cy = float(H) * 0.5f - float(set.shiftY) / 100.0f * hy;
    s.rx = hx;
    s.ry = hy;
    s.p = 2.0f;
    if (r < 0.0f) {
        // Negative roundness makes the shape more rectangular: -50 gives exponent 6, -100 gives
        // 10.
        s.p = 2.0f - 8.0f * r;
    } else if (r > 0.0f) {
        // Positive roundness draws the radii together: 300 and 200 at 100 both become 250, a
        // circle.
        const float d = (s.rx - s.ry) * 0.5f * r;
        s.rx -= d;
        s.ry += d;
    }
    if (t != 0.5f) {
        // Size 50 is neutral; 0 enlarges the radii by 1.25 and 100 shrinks them to 0.75.
        const float m = (0.5f - t) * 0.5f + 1.0f;
        s.rx *= m;
        s.ry *= m;
    }
    // The ramp reaches at least one pixel to each side of the radius, so feather 0 still gives a
    // narrow soft edge and Pixel's divisors stay above zero.
    s.rxi = std::min(s.rx - 1.0f, (1.0f - f) * s.rx);
    s.ryi = std::min(s.ry - 1.0f, (1.0f - f) * s.ry);
    s.rxo = std::max(s.rx + 1.0f, (1.0f + f) * s.rx);
    s.ryo = std::max(s.ry + 1.0f, (1.0f + f) * s.ry);
    return s;
}

// Expects the rectangle to be filled with 65535 already. Returns false on cancellation, which is
// looked at after each batch, the last included; the tiles of finished batches stay written.
bool ComputeVintageMaskRect(DataChannel& M, const IRect& rectIn, const VintageShape& shape,
                            const VintageProgress* progress)
{
    IRect rect = rectIn;
    rect.Intersect(M.bounds());
    if (rect.IsEmpty())
        return true;
    const MaskTables tables(shape, rect);
    const int tx0 = rect.x1 >> DataChannel::kTileShift, tx1 = (rect.x2 - 1) >> DataChannel::kTileShift;
    const int ty0 = rect.y1 >> DataChannel::kTileShift, ty1 = (rect.y2 - 1) >> DataChannel::kTileShift;
    const int across = tx1 - tx0 + 1;
    if (progress && progress->setTotal)
        progress->setTotal(across * (ty1 - ty0 + 1));
    // Eight rows of tiles between two looks at the cancel flag, cut into
    // pieces of whole tiles by their size.
    constexpr int kRows = 8;
    for (int ty = ty0; ty <= ty1; ty += kRows) {
        const int rows = std::min(kRows, ty1 + 1 - ty);
        Zorpa::JobsPool::ParallelFor(
            0, uint32_t(across * rows),
            [&](uint32_t first, uint32_t last) {
                // Index i runs row by row over the batch: with across 5, i 12 is the third tile of
                // the third row.
                for (uint32_t i = first; i < last; ++i)
                    ComputeTile(M, rect, tables, M.tileIndex(tx0 + int(i) % across, ty + int(i) / across));
            },
            Zorpa::PixelGrain(uint64_t(DataChannel::kTileElements)));
        if (progress && progress->stepBy)
            progress->stepBy(across * rows);
        if (progress && progress->cancelled && progress->cancelled())
            return false;
    }
    return true;
}

// Mirroring is valid just for a shape centred on the image, hence the zero shifts.
bool VintageMaskMirrors(const VintageSettings& settings, int W, int H, bool allowMirror)
{
    return allowMirror && W > 128 && H > 128 && settings.shiftX == 0 && settings.shiftY == 0;
}

// M has the full mask size, but only its upper left quarter is computed, including the middle
// column and row of odd sizes. The shifts are not checked here; the caller needs
// VintageMaskMirrors to hold before expanding the result.
bool BuildVintageMaskQuadrant(DataChannel& M, const VintageSettings& settings, const VintageProgress* progress)
{
    const int W = M.width(), H = M.height();
    fillRectMax(M, M.bounds());
    const VintageShape shape = VintageShape::Make(settings, W, H);
    return ComputeVintageMaskRect(M, IRect(0, 0, (W + 1) / 2, (H + 1) / 2), shape, progress);
}

namespace {

void MaskRows(const DataChannel& quadrant, DataChannel& rows, int y0, int y1, int rowsTop)
{
    const int W = quadrant.width(), H = quadrant.height();
    const int hw = (W + 1) / 2, hh = (H + 1) / 2;
    // The upper half: the quadrant and its mirror to the right.
    const int a = y0, b = std::min(y1, hh);
    if (a < b) {
        copyRect(rows, quadrant, IRect(0, a, hw, b), Zorpa::Detail::PointT<int>(0, a - rowsTop));
        // For odd W the middle column is already copied: with W 5, columns 0 and 1 land mirrored
        // on 4 and 3.
        flipCopy(rows, quadrant, IRect(0, a, W / 2, b), Zorpa::Detail::PointT<int>(hw, a - rowsTop),
                 Zorpa::FlipHorizontal);
    }
    // The lower half: row y is the upper half's row H - 1 - y.
    const int c = std::max(y0, hh), d = y1;
    if (c < d) {
        // With H 100, target rows 60 to 69 come from source rows 30 to 39, reversed.
        flipCopy(rows, quadrant, IRect(0, H - d, hw, H - c), Zorpa::Detail::PointT<int>(0, c - rowsTop),
                 Zorpa::FlipVertical);
        flipCopy(rows, quadrant, IRect(0, H - d, W / 2, H - c), Zorpa::Detail::PointT<int>(hw, c - rowsTop),
                 Zorpa::FlipHorizontal | Zorpa::FlipVertical);
    }
}

} // namespace

// Row 0 of rows receives mask row y0; rows beyond the mask's height are left untouched. Bands are
// counted from y0, so they start at multiples of 64 in rows.
void VintageMaskRows(const DataChannel& quadrant, DataChannel& rows, int y0)
{
    // Each row of tiles of rows on its own, side by side on the pool.
    const int y1 = std::min(quadrant.height(), y0 + rows.height());
    if (y1 <= y0)
        return;
    const uint32_t tileRows = uint32_t((y1 - y0 + 63) / 64);
    Zorpa::JobsPool::ParallelFor(
        0, tileRows,
        [&](uint32_t first, uint32_t last) {
            MaskRows(quadrant, rows, y0 + int(first) * 64, std::min(y1, y0 + int(last) * 64), y0);
        },
        Zorpa::PixelGrain(uint64_t(quadrant.width()) * 64u));
}

bool BuildVintageMask(DataChannel& M, const VintageSettings& settings, bool allowMirror,
                      const VintageProgress* progress)
{
    const int W = M.width(), H = M.height();
    fillRectMax(M, M.bounds());
    const VintageShape shape = VintageShape::Make(settings, W, H);
    const auto cancelled = [progress] { return progress && progress->cancelled && progress->cancelled(); };
    if (VintageMaskMirrors(settings, W, H, allowMirror)) {
        if (progress && progress->beginStage)
            progress->beginStage(0.8);
        if (!ComputeVintageMaskRect(M, IRect(0, 0, (W + 1) / 2, (H + 1) / 2), shape, progress))
            return false;
        if (progress && progress->beginStage)
            progress->beginStage(0.2);
        if (progress && progress->setTotal)
            progress->setTotal(2);
        flipCopy(M, M, IRect(0, 0, W / 2, (H + 1) / 2), Zorpa::Detail::PointT<int>((W + 1) / 2, 0),
                 Zorpa::FlipHorizontal);
        if (progress && progress->stepBy)
            progress->stepBy(1);
        if (cancelled())
            return false;
        // Must follow the horizontal flip, because it copies the full width of the upper half. H /
        // 2 leaves out the middle row of an odd height.
        flipCopy(M, M, IRect(0, 0, W, H / 2), Zorpa::Detail::PointT<int>(0, (H + 1) / 2), Zorpa::FlipVertical);
        if (progress && progress->stepBy)
            progress->stepBy(1);
        return !cancelled();
    }
    return ComputeVintageMaskRect(M, M.bounds(), shape, progress);
}

// Maps percent to a byte: 50 gives 127.5, rounded to 128.
int VintageOpacityByte(int amount) { return RoundHalfAwayToInt(float(amount) / 100.0f * 255.0f); }

} // namespace Zorpa::Effects
