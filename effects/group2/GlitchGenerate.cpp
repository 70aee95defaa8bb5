/*
 * Renders a glitch picture strip by strip: every working row goes through channel shifts, block
 * shifts and stretches, a noise overlay and a band pattern before it returns to bytes. The block
 * operations are drawn first from seeded generators into a list, which is then indexed by strip,
 * so the pixel work only reads shared data. A working row depends on no other row of pixels, which
 * lets strips run in parallel and in different orders with the same result. When transposing,
 * working rows are picture columns, and only the access to strip and mask bytes knows the
 * difference. The cache carries noise states and band pattern from run to run, and its dirty flags
 * are cleared only after a run has completed.
 */
#include "effects/group2/GlitchGenerate.h"

#include "core/JobsPool.h"
#include "core/MathHelpers.h"
#include "datastorage/Simd.h"
#include "effects/group2/GlitchRows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

namespace Zorpa::Effects {

namespace {

// Source alphas below this count as absent. Returning early on them also keeps the compositing
// divisions away from zero, because the resulting alpha is never smaller than the source alpha.
constexpr float kTiny = 1e-5f;
// Float to int for geometry that list values could blow up: NaN gives 0 and
// the magnitude stays far below int overflow.
int SafeInt(double v)
{
    // Only NaN differs from itself. std::clamp would let it through, and converting NaN to int is
    // undefined.
    if (!(v == v))
        return 0;
    return int(std::clamp(v, -1e9, 1e9));
}

int SafeRound(float v)
{
    if (!(v == v))
        return 0;
    return GlitchRound(std::clamp(v, -1e9f, 1e9f));
}

inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// cb is the backdrop and cs the source: it multiplies up to a backdrop of 0.5 and screens above. A
// source of 0.5 changes nothing: cb = 0.75 gives 0.5 + 0.5 - 0.25 = 0.75.
inline float OverlayOf(float cb, float cs)
{
    return cb <= 0.5f ? 2.0f * cs * cb : cs + (2.0f * cb - 1.0f) - cs * (2.0f * cb - 1.0f);
}

// A source of 0.5 is neutral here too. The two forms of d meet at cb = 0.25, where both give 0.5,
// so there is no jump in tone.
inline float SoftLightOf(float cb, float cs)
{
    if (cs <= 0.5f)
        return cb - (1.0f - 2.0f * cs) * cb * (1.0f - cb);
    const float d = cb <= 0.25f ? ((16.0f * cb - 12.0f) * cb + 4.0f) * cb : std::sqrt(cb);
    return cb + (2.0f * cs - 1.0f) * (d - cb);
}

// Composites s over b with the given blend mode. Colours are stored without alpha multiplied in:
// cs and cb are the multiplied forms, mode sees the plain ones, and the division by ao returns to
// plain colour. The alpha of b grows as well, so a caller that wants it unchanged must restore it.
template <typename Mode>
inline void BlendPixel(float* b, const float* s, Mode mode)
{
    const float as = s[3];
    if (as < kTiny)
        return;
    const float ab = b[3];
    const float ao = as + ab - as * ab;
    for (int k = 0; k < 3; ++k) {
        const float cs = s[k] * as, cb = b[k] * ab;
        b[k] = ((1.0f - as) * cb + (1.0f - ab) * cs + as * ab * mode(b[k], s[k])) / ao;
    }
    b[3] = ao;
}

// One block operation as drawn: the rows it covers and what it does to each.
struct BlockOp
{
    enum Kind : uint8_t { Shift, InverseShift, Stretch };
    Kind kind = Shift;
    // The row range is half open, while the column and step ranges below include both ends; loops
    // and sizes over them therefore add one.
    int y0 = 0, y1 = 0; // working rows [y0, y1)
    // Shifts: source columns [j0, j1] land sh further on.
    int j0 = 0, j1 = 0, sh = 0;
    // Stretches: the walk n0 .. n1 over a block of width w at x, direction
    // d, ratio r; sources read from the snapshot of columns [s0, s1].
    int x = 0, w = 0, d = 0, n0 = 0, n1 = 0, c0 = 0, s0 = 0, s1 = 0;
    float r = 0.0f;
    // First byte of the operation's protected columns in Work::guards, -1
    // when none is protected.
    int64_t guard = -1;
};

// Scratch of one strip job.
struct StripScratch
{
    std::vector<uint8_t> pixels; // the strip in picture layout
    std::vector<float> a, b;     // one working row: as read, and being worked
    std::vector<float> snap;     // the columns an operation reads, as they were
    std::vector<float> noise;    // the noise values of one row
};

// State shared by one run. The operations, guards, strip index and cache tables are complete
// before Strips starts and its jobs only read them, so they need no lock; what a job writes lives
// in its own StripScratch.
struct Work
{
    Work(const GlitchSettings& settings, GlitchCache& c, int w0, int h0, int w, int h, const GlitchProgress* p, int n)
        : s(settings), cache(c), W0(w0), H0(h0), W(w), H(h), progress(p), threads(n),
          avx2(Zorpa::DataStorage::GetSimdLevel() >= Zorpa::DataStorage::kSimdAvx2)
    {}

    const GlitchSettings& s;
    GlitchCache& cache;
    // Picture size, then working size. With transpose W equals H0 and H equals W0.
    int W0, H0, W, H;
    const GlitchProgress* progress;
    int threads;
    bool avx2;                    // the per-pixel stages of a row take their vector forms (GlitchRows.h) first
    std::vector<uint8_t> M;       // protection in the working layout
    std::vector<MaskBox> regions; // areas of M
    // Set by a uniform nonzero mask. It stops the block operations only; channel shifts, noise and
    // bands do not consult the mask.
    bool allProtected = false;
    std::vector<BlockOp> ops;
    int keepFrom = 0, keepTo = 0; // the rows DrawBlocks keeps operations for
    // One byte per destination column for each guarded operation. Operations hold offsets rather
    // than pointers, because the vector moves as it grows.
    std::vector<uint8_t> guards;
    // The operations of each strip, in drawing order: stripOps[stripFirst[k]
    // .. stripFirst[k + 1]).
    std::vector<uint32_t> stripFirst, stripOps;
    // Channel shifts.
    int pixelShift[3] = {0, 0, 0};
    bool part[3] = {false, false, false};
    float noiseOpacity = 0.0f, bandOpacity = 0.0f;

    // Both callbacks are optional. The strip jobs call them too, so they can be entered from
    // several threads at once.
    bool Cancelled() const { return progress && progress->cancelled && progress->cancelled(); }
    void Step(int n) const
    {
        if (progress && progress->stepBy)
            progress->stepBy(n);
    }

    void PrepareChannelShifts();
    void ReadMask(const GlitchMask* mask);
    // Draws every operation and keeps those that meet working rows [Y0,
    // keepTo). keepTo starts at H; when more are kept than s.maxHeldOps (only
    // list values far beyond the sliders ask for so many) it moves
    // up (to a strip boundary, at least one strip past Y0) and the ones past
    // it are dropped.
    bool DrawBlocks(int Y0);
    void Keep(BlockOp& op, int c0, int c1, int top, int bottom);
    void IndexStrips();
    void MakePattern();
    // Strips [firstStrip, endStrip) through every pixel stage.
    bool Strips(const GlitchStrips& io, int firstStrip, int endStrip);

    void DrawShift(GlitchRandom& e, bool inverse, int hMin, int hMax, float wLo, float wHi, int sMax);
    void DrawStretch(GlitchRandom& e, int hMin, int hMax, float wLo, float wHi, float stLo, float stHi);
    // Columns [c0, c1] of rows [y0, y1] (clipped) that the mask protects, as
    // a guard of the operation (left at -1 when none is).
    void Protected(int c0, int c1, int y0, int y1, BlockOp& op);

    void ShiftChannels(const uint8_t* in, size_t step, StripScratch& t) const;
    void ApplyShift(const BlockOp& op, float* b, std::vector<float>& snap) const;
    void ApplyStretch(const BlockOp& op, float* b, std::vector<float>& snap) const;
};

// A setting of 1 means a quarter of the working width: W = 1000 and 0.1 give 25 pixels, with
// fractions cut towards zero.
void Work::PrepareChannelShifts()
{
    const float shifts[3] = {s.redShift, s.greenShift, s.blueShift};
    for (int c = 0; c < 3; ++c) {
        const float q = float(W) * 0.25f * shifts[c];
        // This flag is kept apart from the pixel count: q = 0.5 yields a shift of 0 pixels, yet
        // the channel is still composited over itself, which raises the alpha of partly
        // transparent pixels. Infinite and NaN values switch the shift off.
        part[c] = q != 0.0f && std::isfinite(q);
        pixelShift[c] = part[c] ? SafeInt(double(q)) : 0;
    }
}

// One working row: in points at its first pixel, step bytes between pixels.
// Each shifted channel is composited over the row from its shifted column of
// the row as read.
void Work::ShiftChannels(const uint8_t* in, size_t step, StripScratch& t) const
{
    float* a = t.a.data();
    for (int x = 0; x < W; ++x) {
        const uint8_t* p = in + size_t(x) * step;
        for (int k = 0; k < 4; ++k)
            a[size_t(x) * 4u + size_t(k)] = float(p[k]) / 255.0f;
    }
    float* b = t.b.data();
    // a stays as read while b is worked on, so a second shifted channel takes its colour and
    // source alpha from the original row and not from the first channel's result.
    std::memcpy(b, a, size_t(W) * 4u * sizeof(float));
    for (int c = 0; c < 3; ++c) {
        if (!part[c])
            continue;
        // Columns whose source column lies inside the row: [lo, hi).
        const int64_t lo = std::clamp<int64_t>(-int64_t(pixelShift[c]), 0, W);
        // With W = 100 and a shift of 30, [lo, hi) is [0, 70) and columns 70 to 99 repeat source
        // column 99. With a shift of -30 it is [30, 100) and columns 0 to 29 repeat column 0.
        // Shifts beyond the width leave the range empty.
        const int64_t hi = std::clamp<int64_t>(int64_t(W) - pixelShift[c], lo, W);
        const int vectorFrom = avx2 ? int(lo) : W;
        const int vectorEnd = avx2 ? GlitchRows::ShiftChannelAvx2(a, b, W, c, pixelShift[c], int(lo), int(hi)) : W;
        for (int x = 0; x < W; ++x) {
            // The scalar loop takes the columns on both sides of the part the vector form has
            // done. The jump can land on W, hence the second bounds check before any pixel is
            // touched.
            if (x == vectorFrom)
                x = vectorEnd;
            if (x >= W)
                break;
            const int64_t src64 = std::clamp<int64_t>(int64_t(x) + pixelShift[c], 0, W - 1);
            const float* A = a + size_t(src64) * 4u;
            float* D = b + size_t(x) * 4u;
            const float sa = A[3], da = D[3];
            float ao;
            float shifted = D[c];
            if (sa >= kTiny) {
                ao = (1.0f - da) * sa + da;
                shifted = (D[c] * da * (1.0f - sa) + A[c] * sa) / ao;
            } else {
                ao = da;
            }
            // The shifted pixel brings only channel c. The other channels keep their amount of
            // colour and are spread over the new alpha: da = 0.5 and sa = 0.5 give ao = 0.75, so
            // they drop to two thirds. On an opaque row they stay as they are.
            for (int k = 0; k < 3; ++k) {
                if (k == c)
                    D[k] = Clamp01(shifted);
                else
                    D[k] = Clamp01(ao <= 0.001f ? 0.0f : da * D[k] / ao);
            }
            D[3] = Clamp01(ao);
        }
    }
}

// Without a mask, or with one that has neither bytes nor the uniform flag, nothing is protected.
void Work::ReadMask(const GlitchMask* mask)
{
    if (!mask)
        return;
    if (mask->uniform || !mask->bytes) {
        allProtected = mask->uniform && mask->value != 0;
        return;
    }
    M.assign(size_t(W) * size_t(H), 0);
    bool any = false;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // A transposed working pixel (x, y) is picture column y of row x. With W0 = 4, working
            // pixel (2, 1) reads byte 2 * 4 + 1 = 9.
            const size_t i = s.transpose ? size_t(x) * size_t(W0) + size_t(y) : size_t(y) * size_t(W0) + size_t(x);
            const uint8_t v = mask->bytes[i] != 0 ? 1 : 0;
            M[size_t(y) * size_t(W) + size_t(x)] = v;
            any |= v != 0;
        }
    // With no protected pixel the region list stays empty, and Protected then returns at once for
    // each operation.
    if (any)
        regions = LabelMaskRegions(M.data(), W, H, 0, 0, W, H, 1);
}

// Finds the destination columns an operation must leave alone. A single protected pixel blocks its
// column for all rows of the operation. Connected pixels span columns without gaps, so marking the
// width of each region's box marks exactly the columns that hold a protected pixel.
void Work::Protected(int c0, int c1, int y0, int y1, BlockOp& op)
{
    // Callers clip the columns to the picture first.
    op.guard = -1;
    if (regions.empty() || c1 < c0)
        return;
    bool overlap = false;
    // A cheap test against the boxes of the whole mask spares most of the labelling below. Box
    // bounds include both ends.
    for (const MaskBox& r : regions)
        if (r.x0 <= c1 && r.x1 >= c0 && r.y0 <= y1 && r.y1 >= y0) {
            overlap = true;
            break;
        }
    if (!overlap)
        return;
    // Labels again inside the operation's rectangle, since a large region may touch it with only a
    // small part. The end bounds are exclusive, and rows past H are clipped by the callee.
    const std::vector<MaskBox> found = LabelMaskRegions(M.data(), W, H, c0, y0, c1 + 1, y1 + 1, 1);
    if (found.empty())
        return;
    op.guard = int64_t(guards.size());
    guards.resize(guards.size() + size_t(c1 - c0 + 1), 0);
    uint8_t* out = guards.data() + op.guard;
    // With c0 = 10 and a region part over columns 12 to 14, bytes 2, 3 and 4 of this guard are
    // set.
    for (const MaskBox& r : found)
        for (int x = std::max(r.x0, c0); x <= std::min(r.x1, c1); ++x)
            out[size_t(x - c0)] = 1;
}

// Draws one block move. The random values are taken in a fixed order and all before any early
// return, so a rejected block still advances the generator; moving a return above a draw would
// change every later block of this kind.
void Work::DrawShift(GlitchRandom& e, bool inverse, int hMin, int hMax, float wLo, float wHi, int sMax)
{
    const int y = e.Int(0, H);
    const int x = e.Int(0, W);
    const int h = e.Int(hMin, hMax);
    const float u = e.Real();
    const int w = SafeRound((u * (wHi - wLo) + wLo) * float(h));
    const int sh = e.Int(-sMax, sMax);
    // Int includes its upper bound, so y can equal H, which is no row.
    if (w <= 0 || y >= H)
        return;
    // Source columns whose destination lies inside the picture.
    const int64_t lo = std::max<int64_t>({0, int64_t(x), -int64_t(sh)});
    // With W = 100, x = 80, w = 30 and sh = 15, lo is 80 and hi is min(99, 109, 84) = 84, so the
    // block lands on columns 95 to 99. The sums are 64-bit because x + w could pass the int range.
    const int64_t hi = std::min<int64_t>({int64_t(W) - 1, int64_t(x) + w - 1, int64_t(W) - 1 - sh});
    if (hi < lo)
        return;
    BlockOp op;
    op.kind = inverse ? BlockOp::InverseShift : BlockOp::Shift;
    op.y0 = y;
    op.y1 = std::min(H, y + h);
    op.j0 = int(lo);
    op.j1 = int(hi);
    op.sh = sh;
    // Protection concerns where pixels land, so the destination columns are handed over, not the
    // source ones.
    Keep(op, op.j0 + sh, op.j1 + sh, y, y + h - 1);
}

// Draws one stretch of a block to sw columns, anchored at its left edge (d = 0) or right edge (d =
// 1). As with shifts, the draws come in a fixed order before any return.
void Work::DrawStretch(GlitchRandom& e, int hMin, int hMax, float wLo, float wHi, float stLo, float stHi)
{
    const int y = e.Int(0, H);
    const int h = e.Int(hMin, hMax);
    const float u1 = e.Real();
    const int w = SafeInt(double((u1 * (wHi - wLo) + wLo) * float(h)));
    const int d = e.Int(0, 1);
    const float u2 = e.Real();
    const int sw = SafeRound((u2 * (stHi - stLo) + stLo) * float(w));
    // Both branches take exactly one draw, so the direction does not disturb the sequence.
    const int x = d == 0 ? e.Int(0, W) : SafeInt(double(float(e.Int(0, W)) - float(w)));
    if (sw <= 0 || w <= 0 || y >= H)
        return;
    BlockOp op;
    op.kind = BlockOp::Stretch;
    // Source columns per destination column: w = 100 stretched to sw = 200 gives 0.5, so
    // neighbouring destinations read half a column apart.
    op.r = float(w) / float(sw);
    // Destination columns clipped to the picture: step n of the walk lands
    // on x + n (d = 0) or x + w - n (d = 1).
    const int64_t c0full = d == 0 ? int64_t(x) : int64_t(x) + w - sw + 1;
    // With x = 10, w = 20 and sw = 30, direction 0 covers columns 10 to 39 and direction 1 covers
    // 1 to 30.
    const int64_t c1full = d == 0 ? int64_t(x) + sw - 1 : int64_t(x) + w;
    const int c0 = int(std::max<int64_t>(c0full, 0)), c1 = int(std::min<int64_t>(c1full, W - 1));
    if (c1 < c0)
        return;
    op.y0 = y;
    op.y1 = std::min(H, y + h);
    op.x = x;
    op.w = w;
    op.d = d;
    // The first destination column is kept because the guard bytes of a stretch are counted from
    // it.
    op.c0 = c0;
    // Clipping moves the ends of the walk, not its origin, so the visible part samples the same
    // sources as an unclipped stretch would. For direction 1 the walk runs leftwards, so the right
    // end c1 gives the first step.
    op.n0 = d == 0 ? int(c0 - int64_t(x)) : int(int64_t(x) + w - c1);
    op.n1 = d == 0 ? int(c1 - int64_t(x)) : int(int64_t(x) + w - c0);
    // Sources lie within [x - 1, x + w + 1].
    op.s0 = std::clamp(x - 1, 0, W - 1);
    op.s1 = std::clamp(x + w + 1, 0, W - 1);
    Keep(op, c0, c1, y, y + h - 1);
}

// Each operation reads the row as it was before it (a snapshot of the
// columns it reads) and composites over it.
void Work::ApplyShift(const BlockOp& op, float* b, std::vector<float>& snap) const
{
    const uint8_t* guard = op.guard >= 0 ? guards.data() + op.guard : nullptr;
    // Source and destination columns can overlap: with sh = 1, writing column j + 1 in place would
    // destroy the next source before it is read.
    snap.resize(size_t(op.j1 - op.j0 + 1) * 4u);
    std::memcpy(snap.data(), b + size_t(op.j0) * 4u, snap.size() * sizeof(float));
    const bool inverse = op.kind == BlockOp::InverseShift;
    for (int j = op.j0; j <= op.j1; ++j) {
        const int t = j + op.sh;
        // Guards are indexed by destination column, counted from the first one, j0 + sh.
        if (guard && guard[size_t(t - (op.j0 + op.sh))])
            continue;
        float src[4];
        std::memcpy(src, snap.data() + size_t(j - op.j0) * 4u, sizeof src);
        if (inverse)
            for (int k = 0; k < 3; ++k)
                src[k] = 1.0f - src[k];
        SourceOverPixel(b + size_t(t) * 4u, src);
    }
}

void Work::ApplyStretch(const BlockOp& op, float* b, std::vector<float>& snap) const
{
    const uint8_t* guard = op.guard >= 0 ? guards.data() + op.guard : nullptr;
    const int x = op.x, w = op.w, d = op.d, s0 = op.s0, s1 = op.s1;
    const float r = op.r;
    snap.resize(size_t(s1 - s0 + 1) * 4u);
    std::memcpy(snap.data(), b + size_t(s0) * 4u, snap.size() * sizeof(float));
    // Column lookup in the snapshot, clamped so that an index outside [s0, s1] takes the nearest
    // saved column.
    auto C = [&](int j) { return snap.data() + size_t(std::clamp(j, s0, s1) - s0) * 4u; };
    for (int n = op.n0; n <= op.n1; ++n) {
        const int i = d == 0 ? x + n : x + w - n;
        if (i < 0 || i >= W || (guard && guard[size_t(i - op.c0)]))
            continue;
        // P is the source position of column i. With x = 10, w = 20, r = 0.5 and d = 1, column 27
        // gives -3 * 0.5 + 30 = 28.5, an even mix of columns 28 and 29.
        float P;
        if (d == 0)
            P = float(i - x) * r + float(x);
        else
            P = float(i - x - w) * r + float(x + w);
        int j = int(P);
        const float f = P - float(j);
        int nb;
        // The two directions treat the picture edge differently. From the left, the source column
        // must exist and the last one stands in for its missing neighbour. From the right, the
        // neighbour must exist: column W - 1 has none and is skipped, while j = -1 uses column 0
        // for both.
        if (d == 0) {
            if (j < 0 || j >= W)
                continue;
            nb = j + 1 < W ? j + 1 : j;
        } else {
            nb = j + 1;
            if (nb < 0 || nb >= W)
                continue;
            if (j < 0 || j >= W)
                j = nb;
        }
        const float* a = C(j);
        const float* c = C(nb);
        float src[4];
        for (int k = 0; k < 4; ++k)
            src[k] = (1.0f - f) * a[k] + f * c[k];
        SourceOverPixel(b + size_t(i) * 4u, src);
    }
}

// Stores an operation if it meets the kept rows, and shrinks those rows when too many are held.
// Appending and the order-preserving removal keep ops in drawing order, which matters because
// later blocks composite over earlier ones.
void Work::Keep(BlockOp& op, int c0, int c1, int top, int bottom)
{
    // Tested before Protected, so operations of other passes cost no guard bytes.
    if (op.y1 <= keepFrom || op.y0 >= keepTo)
        return;
    Protected(c0, c1, top, bottom, op);
    ops.push_back(op);
    // Once a single strip is left the limit no longer applies, since the work cannot be split
    // below a strip.
    if (ops.size() <= std::max<size_t>(1, s.maxHeldOps) || keepTo - keepFrom <= kGlitchStripRows)
        return;
    // Half the kept rows, rounded up to whole strips. If a strip had 64 rows, 1000 kept rows would
    // become (500 + 63) / 64 * 64 = 512. Operations that begin above the new end and reach past it
    // stay.
    const int half = ((keepTo - keepFrom) / 2 + kGlitchStripRows - 1) / kGlitchStripRows * kGlitchStripRows;
    keepTo = keepFrom + std::max(kGlitchStripRows, half);
    ops.erase(std::remove_if(ops.begin(), ops.end(), [&](const BlockOp& o) { return o.y0 >= keepTo; }), ops.end());
}

// Always draws the complete sequence from freshly seeded generators, whatever Y0 is. A block that
// crosses the border between two passes therefore comes out the same in both, and each pass
// renders its own rows of it.
bool Work::DrawBlocks(int Y0)
{
    ops.clear();
    guards.clear();
    keepFrom = Y0;
    keepTo = H;
    if (allProtected)
        return true;
    // The limits are sorted, so settings given the wrong way round describe the same range.
    const double hLo = std::min(s.heightLo, s.heightHi), hHi = std::max(s.heightLo, s.heightHi);
    const int hMin = std::max(1, SafeRound(float(double(H) * hLo)));
    const int hMax = std::max(hMin, std::max(1, SafeRound(float(double(H) * hHi))));
    const float wLo = float(std::min(s.widthLo, s.widthHi)), wHi = float(std::max(s.widthLo, s.widthHi));
    const float stLo = float(std::min(s.stretchLo, s.stretchHi)), stHi = float(std::max(s.stretchLo, s.stretchHi));
    const int sMax = std::max(1, SafeInt(double(float(W) * s.coefShifts * 0.25f)));

    // Turns a density of 0 to 100 into a number of operations: equal to D up to 50, then moving
    // towards max(100, S) at 100. S relates the picture area to the mean block area. With W =
    // 1000, H = 500, mean height 20, mean width factor 1 and D = 75, S is 1250 * 0.5 = 625 and n
    // is (1875 + 25 * 625) / 50 = 350.
    auto count = [&](int D) -> int64_t {
        D = std::clamp(D, 0, 100);
        if (D == 0)
            return 0;
        if (D <= 50)
            return D;
        const double hm = (double(hMin) + double(hMax)) / 2.0;
        const double denom = ((double(wLo) + double(wHi)) / 2.0) * hm * hm;
        double S = denom > 0.0 ? (double(W) * double(H)) / denom * (double(D) / 150.0) : 100.0;
        if (!std::isfinite(S))
            S = 100.0;
        const double n = ((100.0 - D) * D + (D - 50.0) * std::max(100.0, S)) / 50.0;
        // Never more operations than pixels (list values can ask for more).
        return int64_t(std::min(n, double(W) * double(H)));
    };
    const int64_t Ns = count(s.shiftDensity), Nt = count(s.stretchDensity), Ni = count(s.inverseDensity);
    const int64_t total = Ns + Nt + Ni;
    if (total <= 0)
        return true;
    const float p1 = float(Ns) / float(total);
    const float p12 = float(Ns + Nt) / float(total);
    const uint32_t seed = uint32_t(s.seed);
    // E0 only picks the kind and each kind has its own generator. Changing how many stretches are
    // drawn thus alters how the kinds interleave, but not which shifts come out.
    GlitchRandom E0(seed + 1737u), E1(seed), E2(seed + 37u), E3(seed + 7u);
    int64_t ks = 0, kt = 0, ki = 0;
    int failures = 0;
    uint32_t sinceCheck = 0;
    // A pick whose kind already has its full count is a failure. After 1000 of them the loop gives
    // up, so the counts are upper limits and the loop ends even if one kind is rarely picked.
    while ((ks < Ns || kt < Nt || ki < Ni) && failures < 1000) {
        if (++sinceCheck == 256) {
            sinceCheck = 0;
            if (Cancelled())
                return false;
        }
        const float u = E0.Real();
        if (u <= p1 && ks < Ns) {
            ++ks;
            DrawShift(E1, false, hMin, hMax, wLo, wHi, sMax);
        } else if (u > p1 && u <= p12 && kt < Nt) {
            ++kt;
            DrawStretch(E2, hMin, hMax, wLo, wHi, stLo, stHi);
        } else if (u > p12 && ki < Ni) {
            ++ki;
            DrawShift(E3, true, hMin, hMax, wLo, wHi, sMax);
        } else {
            ++failures;
        }
    }
    return !Cancelled();
}

// Counting sort of operations into strips: count per strip, sum up to start offsets, then fill. An
// operation is listed in every strip it touches; with strips of 64 rows, rows [60, 130) would go
// to strips 0, 1 and 2.
void Work::IndexStrips()
{
    const size_t strips = size_t((H + kGlitchStripRows - 1) / kGlitchStripRows);
    stripFirst.assign(strips + 1, 0);
    for (const BlockOp& op : ops)
        for (int k = op.y0 / kGlitchStripRows; k <= (op.y1 - 1) / kGlitchStripRows; ++k)
            ++stripFirst[size_t(k) + 1];
    for (size_t k = 0; k < strips; ++k)
        stripFirst[k + 1] += stripFirst[k];
    stripOps.resize(stripFirst[strips]);
    std::vector<uint32_t> at(stripFirst.begin(), stripFirst.end() - 1);
    // Going through ops in order keeps every strip's list in drawing order.
    for (size_t i = 0; i < ops.size(); ++i)
        for (int k = ops[i].y0 / kGlitchStripRows; k <= (ops[i].y1 - 1) / kGlitchStripRows; ++k)
            stripOps[at[size_t(k)]++] = uint32_t(i);
}

void Work::MakePattern()
{
    if (!(bandOpacity > 0.0f))
        return;
    float p = s.bandStep;
    if (!(p >= 1e-3f) || !std::isfinite(p))
        p = p > 0.0f ? 1e6f : 1.0f; // list values: a defined half period
    // From 2000 rows on, the step grows with the height and is rounded to at least one whole row:
    // a step of 3 at H = 4000 becomes 6.
    if (H >= 2000)
        p = float(std::max(1, SafeRound(float(double(H) * double(p) / 2000.0))));
    if (cache.patternDirty || cache.pattern.size() != size_t(H)) {
        // The flag stays set until the run completes, so a pattern left behind by an interrupted
        // run is built again.
        cache.patternDirty = true;
        cache.pattern.resize(size_t(H));
        for (int j = 0; j < H; ++j) {
            const float jp = float(j) / p;
            // One full wave takes 2p rows, and the sine is mapped from -1..1 to 0..1. Row 0 starts
            // near 0.15 before the contrast stretch.
            cache.pattern[size_t(j)] = float((double(std::sin(float(double(jp) * kPi + 5.0 * kPi / 4.0))) + 1.0) * 0.5);
        }
        // Every entry stands for a whole row, so it counts as W pixels in the histogram.
        StretchAndQuantize(cache.pattern.data(), size_t(H), s.bandContrast, 1.0f, uint64_t(W));
    }
}

// The noise values are one draw per working pixel in row-major order from
// one twister: the states at the strips' first rows let the strips draw
// their own values side by side.
void MakeNoiseStates(std::vector<GlitchTwister>& states, int32_t seed, int W, int H)
{
    const int strips = (H + kGlitchStripRows - 1) / kGlitchStripRows;
    const int every = GlitchNoiseStrides(W);
    // Must match what Strips consumes, one draw for each pixel of a strip. Any difference would
    // make the noise jump at strip borders.
    const uint64_t drawsBetween = uint64_t(W) * uint64_t(kGlitchStripRows) * uint64_t(every);
    states.clear();
    states.reserve(size_t((strips + every - 1) / every));
    GlitchTwister e(uint32_t(seed) + 91u);
    for (int k = 0; k < strips; k += every) {
        states.push_back(e);
        if (k + every < strips)
            e.Discard(drawsBetween);
    }
}

// Runs the pixel stages for a range of strips. The order of stages within a row is part of the
// look, since each composites over the result of the one before.
bool Work::Strips(const GlitchStrips& io, int firstStrip, int endStrip)
{
    const bool noise = noiseOpacity > 0.0f, bands = bandOpacity > 0.0f;
    const bool soft = s.interlacing == 1;
    const float o = noiseOpacity, q = bandOpacity;
    const int every = GlitchNoiseStrides(W);
    std::atomic<bool> ok{true};
    auto job = [&](uint32_t k0, uint32_t k1) {
        // One piece per thread: what the strips' reading and writing hand to
        // the pool runs here.
        JobsPool::SerialScope serial;
        StripScratch t;
        t.pixels.resize(size_t(W) * size_t(kGlitchStripRows) * 4u);
        t.a.resize(size_t(W) * 4u);
        t.b.resize(size_t(W) * 4u);
        if (noise)
            t.noise.resize(size_t(W));
        for (uint32_t k = k0; k < k1; ++k) {
            // One cancelled job clears ok, and the others stop at their next strip.
            if (!ok || Cancelled()) {
                ok = false;
                return;
            }
            const int y0 = int(k) * kGlitchStripRows, y1 = std::min(H, y0 + kGlitchStripRows);
            const int rows = y1 - y0;
            io.read(y0, y1, t.pixels.data());
            GlitchTwister state;
            if (noise) {
                // A copy of the state is advanced, so the cached one stays valid for other strips
                // and later runs. With every = 2, strip 5 starts from state 2 and skips the draws
                // of one strip.
                state = cache.noiseStates[k / uint32_t(every)];
                state.Discard(uint64_t(W) * uint64_t(kGlitchStripRows) * uint64_t(k % uint32_t(every)));
            }
            // A working pixel (x, y) of the strip in the picture layout.
            const size_t step = s.transpose ? size_t(rows) * 4u : 4u;
            for (int y = y0; y < y1; ++y) {
                uint8_t* row = s.transpose ? t.pixels.data() + size_t(y - y0) * 4u
                                           : t.pixels.data() + size_t(y - y0) * size_t(W) * 4u;
                ShiftChannels(row, step, t);
                float* b = t.b.data();
                for (uint32_t i = stripFirst[k]; i < stripFirst[k + 1]; ++i) {
                    const BlockOp& op = ops[stripOps[i]];
                    // An operation may begin or end in the middle of a strip.
                    if (y < op.y0 || y >= op.y1)
                        continue;
                    if (op.kind == BlockOp::Stretch)
                        ApplyStretch(op, b, t.snap);
                    else
                        ApplyShift(op, b, t.snap);
                }
                if (noise) {
                    float* v = t.noise.data();
                    // Drawn for every row even if the opacity is too small to show, so the state
                    // stays in step with the rows.
                    state.Reals(v, size_t(W));
                    // Noise opacities below 1e-5 change nothing.
                    const int done = avx2 && o >= kTiny ? GlitchRows::NoiseOverlayAvx2(b, v, W, o) : 0;
                    for (int x = done; x < W; ++x) {
                        float* p = b + size_t(x) * 4u;
                        const float src[4] = {v[x], v[x], v[x], o};
                        // Noise is laid on at the same opacity whatever the pixel's alpha. The
                        // blend would raise that alpha, so it is put back and transparent areas
                        // stay transparent.
                        const float keep = p[3];
                        BlendPixel(p, src, OverlayOf);
                        p[3] = keep;
                    }
                }
                if (bands) {
                    const float v = cache.pattern[size_t(y)];
                    const int done = avx2 ? GlitchRows::BandsAvx2(b, W, v, q, soft) : 0;
                    for (int x = done; x < W; ++x) {
                        float* px = b + size_t(x) * 4u;
                        // The band opacity is scaled by the pixel's own alpha, so fully
                        // transparent pixels are left alone. Alpha is not put back here: 0.5 with
                        // q = 0.4 becomes 0.2 + 0.5 - 0.1 = 0.6.
                        const float src[4] = {v, v, v, q * px[3]};
                        if (soft)
                            BlendPixel(px, src, SoftLightOf);
                        else
                            BlendPixel(px, src, OverlayOf);
                    }
                }
                // The vector form is used only where the pixels of a working row lie side by side.
                const int done = avx2 && step == 4u ? GlitchRows::ToBytesAvx2(b, row, W) : 0;
                for (int x = done; x < W; ++x) {
                    uint8_t* p = row + size_t(x) * step;
                    for (int c = 0; c < 4; ++c) {
                        const float v = b[size_t(x) * 4u + size_t(c)] * 255.0f;
                        // NaN becomes 0, and clamping before rounding keeps the value within a
                        // byte.
                        p[c] = v == v ? uint8_t(GlitchRound(v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v))) : 0;
                    }
                }
            }
            io.write(y0, y1, t.pixels.data());
            Step(5 * rows);
        }
    };
    // A strip is the smallest unit of work, so more chunks than strips would be idle.
    const int chunks = std::min(threads, endStrip - firstStrip);
    // An exception (an allocation failure) of a strip reaches the caller
    // through the pool.
    if (chunks <= 1)
        job(uint32_t(firstStrip), uint32_t(endStrip));
    else
        JobsPool::ParallelFor(uint32_t(firstStrip), uint32_t(endStrip), job, 1, chunks);
    return ok && !Cancelled();
}

// Settings of 0 or less take the pool's size. Several threads are used only from 250000 pixels on
// and with more than ten picture rows per thread: 8 threads need at least 81 rows.
int ThreadsFor(const GlitchSettings& s, int W0, int H0)
{
    int n = s.threads;
    if (n <= 0) {
        // The pool's size (ZORPA_OVERRIDE_THREADS included); serial pool: one.
        n = JobsPool::IsSerial() ? 1 : JobsPool::ThreadCount();
        if (n <= 0)
            n = MaxThreads();
    }
    if (n >= 2 && int64_t(W0) * int64_t(H0) >= 250000 && 10 * n < H0)
        return n;
    return 1;
}

} // namespace

// Strips served by one stored noise state, chosen so that a state covers at least 65536 draws and
// narrow pictures do not store a state per strip. If a strip held 6400 pixels, the result would be
// 11. MakeNoiseStates and Strips must use the same value.
int GlitchNoiseStrides(int W)
{
    const int64_t perStrip = std::max<int64_t>(1, int64_t(W) * kGlitchStripRows);
    return int(std::max<int64_t>(1, ((int64_t(1) << 16) + perStrip - 1) / perStrip));
}

void GlitchCache::Clear()
{
    // Swapping with an empty vector gives the memory back, which clear() would not have to do.
    std::vector<GlitchTwister>().swap(noiseStates);
    std::vector<float>().swap(pattern);
    width = height = 0;
    MarkDirty();
}

// Mersenne Twister seeding: each word is made from the one before, so the loop must run upwards.
GlitchTwister::GlitchTwister(uint32_t seed)
{
    m_x[0] = seed;
    for (int i = 1; i < kStates; ++i)
        m_x[i] = 1812433253u * (m_x[i - 1] ^ (m_x[i - 1] >> 30)) + uint32_t(i);
}

void GlitchTwister::Twist()
{
    if (DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2) {
        GlitchRows::TwistAvx2(m_x);
    } else {
        // Works in place and in ascending order on purpose: later words read words already
        // replaced in this pass, and the last one wraps round to the new word 0.
        for (int k = 0; k < kStates; ++k) {
            const uint32_t y = (m_x[k] & 0x80000000u) | (m_x[(k + 1) % kStates] & 0x7fffffffu);
            m_x[k] = m_x[(k + 397) % kStates] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
        }
    }
    m_next = 0;
}

uint32_t GlitchTwister::operator()()
{
    if (m_next >= kStates)
        Twist();
    // The shifts and masks shape only the returned value; the stored word stays raw because Twist
    // builds on it.
    uint32_t z = m_x[m_next++];
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680u;
    z ^= (z << 15) & 0xefc60000u;
    return z ^ (z >> 18);
}

// Skips outputs without computing them, but still needs one Twist for every kStates values passed.
void GlitchTwister::Discard(uint64_t n)
{
    while (n > 0) {
        if (m_next >= kStates)
            Twist();
        const int take = int(std::min<uint64_t>(n, uint64_t(kStates - m_next)));
        m_next += take;
        n -= uint64_t(take);
    }
}

void GlitchTwister::Reals(float* out, size_t n)
{
    const bool avx2 = DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2;
    while (n > 0) {
        if (m_next >= kStates)
            Twist();
        size_t take = std::min(n, size_t(kStates - m_next));
        if (avx2) {
            // Whole groups of eight go to the vector form and the rest to the scalar loop: 21
            // values split into 16 and 5. Each float uses exactly one output, on which the spacing
            // of the noise states relies.
            const int vector = int(take) & ~7;
            GlitchRows::TemperedRealsAvx2(m_x + m_next, out, vector);
            m_next += vector;
            out += vector;
            n -= size_t(vector);
            take -= size_t(vector);
        }
        for (size_t i = 0; i < take; ++i)
            out[i] = float((*this)()) / 4294967296.0f;
        out += take;
        n -= take;
    }
}

// The result can be exactly 1, because the largest 32-bit values round up to 4294967296 as floats.
float GlitchRandom::Real() { return float(m_engine()) / 4294967296.0f; }

// Uniform integer from a to b, both included, with a no greater than b. The arithmetic is
// unsigned, so a wide range cannot overflow, and n = 0 then stands for all 32-bit values. A range
// of one value takes no draw.
int32_t GlitchRandom::Int(int32_t a, int32_t b)
{
    const uint32_t n = uint32_t(b) - uint32_t(a) + 1u;
    if (n == 1u)
        return a;
    uint32_t x = m_engine();
    if (n != 0u) {
        constexpr uint32_t kTop = 0xFFFFFFFFu;
        // Rejects the incomplete last group, which would favour small results. For n = 6 only the
        // top four of the 32-bit values are drawn again; for powers of two none are.
        while (!(x / n < kTop / n || kTop % n == n - 1u))
            x = m_engine();
        x %= n;
    }
    return int32_t(uint32_t(a) + x);
}

// Plain source-over on colours without alpha multiplied in. On an opaque pixel, a source alpha of
// 0.25 gives three quarters of d and one quarter of s.
void SourceOverPixel(float* d, const float* s)
{
    const float sa = s[3];
    if (sa < kTiny)
        return;
    const float da = d[3];
    const float ao = (1.0f - da) * sa + da;
    for (int k = 0; k < 3; ++k)
        d[k] = (d[k] * da * (1.0f - sa) + s[k] * sa) / ao;
    d[3] = ao;
}

void BlendOverlayPixel(float* backdrop, const float* source) { BlendPixel(backdrop, source, OverlayOf); }

void BlendSoftLightPixel(float* backdrop, const float* source) { BlendPixel(backdrop, source, SoftLightOf); }

// Stretches N values to 0..T, letting roughly the fraction c saturate at each end, then rounds
// them to evenly spaced levels. weight is how many pixels each value stands for.
void StretchAndQuantize(float* v, size_t N, float c, float T, uint64_t weight)
{
    if (N == 0)
        return;
    if (!(T > 0.0f)) {
        std::fill(v, v + N, 0.0f);
        return;
    }
    float mn = v[0], mx = v[0];
    for (size_t i = 1; i < N; ++i) {
        mn = std::min(mn, v[i]);
        mx = std::max(mx, v[i]);
    }
    const float range = mx - mn;
    if (!(range > 0.0f) || !std::isfinite(range)) {
        // Equal values have no spread to stretch: they keep their value.
        for (size_t i = 0; i < N; ++i)
            v[i] = std::clamp(v[i], 0.0f, T);
        return;
    }
    std::vector<uint64_t> hist(2000, 0);
    for (size_t i = 0; i < N; ++i) {
        // The maximum falls on bin 2000, so it is clamped into the last one.
        int bin = int((v[i] - mn) / range * 2000.0f);
        bin = std::clamp(bin, 0, 1999);
        hist[size_t(bin)] += weight;
    }
    const float h = float(N * weight) * c;
    // lo and hi are bin edges moved inwards until at least h pixels lie outside each. The bin that
    // reaches h is cut as well: with h = 10 and 10 pixels in bin 0, lo becomes 1.
    int lo = 0, hi = 2000;
    if (h > 0.0f) {
        uint64_t sum = 0;
        while (float(sum) < h && lo < 1999)
            sum += hist[size_t(lo++)];
        sum = 0;
        int k = 0;
        while (float(sum) < h && k < 1999)
            sum += hist[size_t(1999 - k++)];
        hi = 2000 - k;
    }
    // A large c can push the edges past each other. They are moved apart again, lo first, until at
    // least one bin lies between them and span is positive.
    while (lo >= hi) {
        if (lo <= 0)
            ++hi;
        else
            --lo;
    }
    const float low = mn + float(lo) * range / 2000.0f;
    const float high = mn + float(hi) * range / 2000.0f;
    const float span = high - low;
    // The number of steps follows the spread, so a narrow input is not split into more levels than
    // it had: T = 1 and span = 0.3 give 30 steps of 1/30.
    const int L = std::clamp(GlitchRound(span / (T * 0.01f)), 1, 100);
    const float t = T / float(L);
    for (size_t i = 0; i < N; ++i) {
        const float x = std::clamp((v[i] - low) * T / span, 0.0f, T);
        v[i] = float(GlitchRound(x / t)) * t;
    }
}

// Finds groups of equal mask pixels joined by their sides, not corners, within the window [x0, x1)
// by [y0, y1), and returns a box with inclusive bounds for each. Regions reaching past the window
// are seen only as the parts inside it, which may count separately.
std::vector<MaskBox> LabelMaskRegions(const uint8_t* mask, int W, int H, int x0, int y0, int x1, int y1, uint8_t value)
{
    std::vector<MaskBox> boxes;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, W);
    y1 = std::min(y1, H);
    if (!mask || x1 <= x0 || y1 <= y0)
        return boxes;
    const int rw = x1 - x0, rh = y1 - y0;
    std::vector<uint8_t> seen(size_t(rw) * size_t(rh), 0);
    std::vector<std::pair<int, int>> queue;
    auto inside = [&](int x, int y) {
        return x >= x0 && x < x1 && y >= y0 && y < y1 && mask[size_t(y) * size_t(W) + size_t(x)] == value &&
               !seen[size_t(y - y0) * size_t(rw) + size_t(x - x0)];
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!inside(x, y))
                continue;
            MaskBox box{x, y, x, y};
            queue.clear();
            queue.emplace_back(x, y);
            // Marked when queued and not when visited, so no pixel enters the queue twice.
            seen[size_t(y - y0) * size_t(rw) + size_t(x - x0)] = 1;
            for (size_t head = 0; head < queue.size(); ++head) {
                // The pair is copied, because the queue may reallocate while neighbours are added
                // below.
                const auto [px, py] = queue[head];
                box.x0 = std::min(box.x0, px);
                box.x1 = std::max(box.x1, px);
                box.y0 = std::min(box.y0, py);
                box.y1 = std::max(box.y1, py);
                const int nx[4] = {px - 1, px + 1, px, px};
                const int ny[4] = {py, py, py - 1, py + 1};
                for (int k = 0; k < 4; ++k)
                    if (inside(nx[k], ny[k])) {
                        seen[size_t(ny[k] - y0) * size_t(rw) + size_t(nx[k] - x0)] = 1;
                        queue.emplace_back(nx[k], ny[k]);
                    }
            }
            boxes.push_back(box);
        }
    return boxes;
}

GlitchResult GlitchGenerate(const GlitchSettings& s, GlitchCache& cache, int W0, int H0, const GlitchStrips& io,
                            const GlitchMask* mask, const GlitchProgress* progress)
{
    // Missing callbacks or an empty picture also report Cancelled, before the cache or any pixel
    // is touched.
    if (!io.read || !io.write || W0 < 1 || H0 < 1)
        return GlitchResult::Cancelled;
    const int W = s.transpose ? H0 : W0;
    const int H = s.transpose ? W0 : H0;

    // Dirty flags from the keys of the previous run; caches of another
    // working size never fit.
    if (cache.width != W || cache.height != H)
        cache.MarkDirty();
    if (s.bandStep != cache.step || s.bandContrast != cache.contrast || s.transpose != cache.transpose)
        cache.patternDirty = true;
    if (s.seed != cache.seed)
        cache.noiseDirty = true;

    Work w(s, cache, W0, H0, W, H, progress, ThreadsFor(s, W0, H0));
    // Opacities are capped at 1. Zero, negative and NaN values fail the later tests for greater
    // than zero, which switches the stage off.
    w.noiseOpacity = std::min(s.noiseOpacity, 1.0f);
    w.bandOpacity = std::min(s.bandOpacity, 1.0f);
    if (progress && progress->setTotal)
        progress->setTotal(5 * H + 3);
    try {
        // A picture whose pixels no address space holds is refused before
        // any allocation is tried.
        if (size_t(W) * size_t(H) > (size_t(1) << 40))
            throw std::bad_alloc();
        // The noise states depend on the seed and the size alone: they are
        // made as one job of the pool while the blocks are drawn. The job is
        // waited for on every way out.
        PendingJob noiseJob;
        const bool remakeNoise = w.noiseOpacity > 0.0f && (cache.noiseDirty || cache.width != W || cache.height != H);
        if (remakeNoise) {
            // Set before the job rewrites the states, so a run that ends early does not leave them
            // looking valid.
            cache.noiseDirty = true;
            std::vector<GlitchTwister>* states = &cache.noiseStates;
            const int32_t seed = s.seed;
            noiseJob.Start([states, seed, W, H] { MakeNoiseStates(*states, seed, W, H); });
        }
        w.PrepareChannelShifts();
        w.ReadMask(mask);
        w.Step(1);
        w.MakePattern();
        // Rows [Y0, Y1) at a time: all of them unless the operations are too
        // many to hold at once.
        for (int Y0 = 0; Y0 < H;) {
            if (!w.DrawBlocks(Y0))
                return GlitchResult::Cancelled;
            // DrawBlocks may have lowered keepTo, so it is read only afterwards. It is H or a
            // strip boundary, hence the next pass starts on a whole strip.
            const int Y1 = w.keepTo;
            w.IndexStrips();
            if (Y0 == 0) {
                w.Step(1);
                // Strips reads the noise states, so the job must have ended by here. Until then it
                // touches only noiseStates, which drawing and indexing the blocks do not use.
                noiseJob.Finish();
                cache.width = W;
                cache.height = H;
            }
            if (!w.Strips(io, Y0 / kGlitchStripRows, (Y1 + kGlitchStripRows - 1) / kGlitchStripRows))
                return GlitchResult::Cancelled;
            Y0 = Y1;
        }
        // Keys and flags are updated only for stages that ran. If noise is off, the old seed stays
        // recorded, and a later run with noise still sees that its seed differs.
        if (w.noiseOpacity > 0.0f) {
            cache.noiseDirty = false;
            cache.seed = s.seed;
        }
        if (w.bandOpacity > 0.0f) {
            cache.patternDirty = false;
            cache.step = s.bandStep;
            cache.contrast = s.bandContrast;
            cache.transpose = s.transpose;
        }
        w.Step(1);
    } catch (const std::bad_alloc&) {
        return GlitchResult::NoMemory;
    } catch (const std::length_error&) {
        return GlitchResult::NoMemory;
    }
    return GlitchResult::Done;
}

GlitchResult GlitchGenerate(const GlitchSettings& s, GlitchCache& cache, uint8_t* rgba, int W0, int H0,
                            const GlitchMask* mask, const GlitchProgress* progress)
{
    if (!rgba || W0 < 1 || H0 < 1)
        return GlitchResult::Cancelled;
    // Checked here as well, because the output buffer is allocated before the strip version makes
    // its own check.
    if (size_t(W0) * size_t(H0) > (size_t(1) << 40))
        return GlitchResult::NoMemory;
    std::vector<uint8_t> out;
    try {
        out.resize(size_t(W0) * size_t(H0) * 4u);
    } catch (const std::bad_alloc&) {
        return GlitchResult::NoMemory;
    }
    // Picture rectangle of a strip: rows, or columns when transposed.
    auto copy = [&](int y0, int y1, const uint8_t* from, uint8_t* to, bool toStrip) {
        if (!s.transpose) {
            const size_t offset = size_t(y0) * size_t(W0) * 4u, bytes = size_t(y1 - y0) * size_t(W0) * 4u;
            if (toStrip)
                std::memcpy(to, from + offset, bytes);
            else
                std::memcpy(to + offset, from, bytes);
            return;
        }
        // A transposed strip is a band of picture columns y0 to y1 - 1 over all H0 rows, packed
        // without gaps. With y0 = 64 and y1 = 128 each picture row gives 256 bytes, starting at
        // pixel 64.
        const size_t n = size_t(y1 - y0) * 4u;
        for (int r = 0; r < H0; ++r) {
            const size_t picture = (size_t(r) * size_t(W0) + size_t(y0)) * 4u, strip = size_t(r) * n;
            if (toStrip)
                std::memcpy(to + strip, from + picture, n);
            else
                std::memcpy(to + picture, from + strip, n);
        }
    };
    GlitchStrips io;
    io.read = [&](int y0, int y1, uint8_t* strip) { copy(y0, y1, rgba, strip, true); };
    // Results go to a separate buffer and reach rgba only when the run is done, so a cancelled or
    // failed run leaves the caller's picture unchanged. Strips write separate areas, so parallel
    // calls do not collide.
    io.write = [&](int y0, int y1, const uint8_t* strip) { copy(y0, y1, strip, out.data(), false); };
    const GlitchResult result = GlitchGenerate(s, cache, W0, H0, io, mask, progress);
    if (result == GlitchResult::Done)
        std::memcpy(rgba, out.data(), out.size());
    return result;
}

} // namespace Zorpa::Effects
