// Float grid interpolation and rational approximation.
#include "cmm/GridInterp.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Zorpa::CMM {

// Evaluates three-input float grids at a point and turns a double into a fraction. sGridTable
// sizes the node array, and Init sets the strides that both interpolators rely on: the last input
// varies fastest, so three inputs with 33 points and 3 outputs give strides 3, 99 and 3267. Each
// interpolator has Axis turn every input into two node offsets and a weight, then sums one offset
// per axis to address a cell corner. BestRational stands apart and shares no state with the grids.
void sGridParams::Init(int32_t points, int32_t inputs, int32_t outs)
{
    gridPoints = points;
    outputs = outs;
    strides[0] = outs;
    for (int j = 1; j < inputs && j < 8; ++j)
        strides[j] = strides[j - 1] * points;
}

sGridTable::sGridTable(int32_t points, int32_t in, int32_t outputs) : inputs(in)
{
    params.Init(points, in, outputs);
    size_t n = size_t(outputs > 0 ? outputs : 0);
    // The product is points to the power of in, times outputs: 2 points, 3 inputs and 3 outputs
    // give 24 floats. Zero or negative outputs leave nodes empty, as do zero or negative points
    // once there is an input.
    for (int i = 0; i < in; ++i)
        n *= size_t(points > 0 ? points : 0);
    nodes.assign(n, 0.0f);
}

void sGridTable::Swap(sGridTable& other) noexcept
{
    std::swap(inputs, other.inputs);
    std::swap(params, other.params);
    nodes.swap(other.nodes);
}

namespace {

// One axis of the cell around the sample. lo and hi are already multiplied by the stride, so they
// add up directly to an index; r is the weight of hi.
struct Corner
{
    int lo, hi;
    float r;
};

// Any float is safe here: v is clamped to [0, 1] first (NaN to 0), so p is
// finite even for a grid of one point (D = 0 with v = inf would give NaN).
inline Corner Axis(float v, int D, int stride)
{
    v = v > 0.0f ? v : 0.0f; // also NaN
    v = v < 1.0f ? v : 1.0f;
    const float p = float(D) * v;
    // With D = 4, v = 0.4 gives p = 1.6, so cell 1 and r = 0.6. At v = 1 the index is D itself; hi
    // then equals lo and r is 0, which keeps the read inside the last node.
    int i = p >= float(D) ? D : int(p);
    const float r = i < D ? p - float(i) : 0.0f;
    const int lo = (i < D ? i : D) * stride;
    return {lo, i < D ? lo + stride : lo, r};
}

} // namespace

// Collapses the eight corners along x, then y, then z. in[0] pairs with strides[2], so p must come
// from an Init with three inputs. nodes needs at least p.outputs values even when gridPoints is
// below 1, because that case reads node 0.
void InterpTrilinear3(const sGridParams& p, const float in[3], float* out, const float* nodes)
{
    const int D = p.gridPoints < 1 ? 0 : p.gridPoints - 1;
    const Corner X = Axis(in[0], D, p.strides[2]);
    const Corner Y = Axis(in[1], D, p.strides[1]);
    const Corner Z = Axis(in[2], D, p.strides[0]);
    for (int o = 0; o < p.outputs; ++o) {
        auto c = [&](int x, int y, int z) { return nodes[x + y + z + o]; };
        auto lerp = [](float a, float b, float r) { return a + (b - a) * r; };
        const float c00 = lerp(c(X.lo, Y.lo, Z.lo), c(X.hi, Y.lo, Z.lo), X.r);
        const float c10 = lerp(c(X.lo, Y.hi, Z.lo), c(X.hi, Y.hi, Z.lo), X.r);
        const float c01 = lerp(c(X.lo, Y.lo, Z.hi), c(X.hi, Y.lo, Z.hi), X.r);
        const float c11 = lerp(c(X.lo, Y.hi, Z.hi), c(X.hi, Y.hi, Z.hi), X.r);
        const float c0 = lerp(c00, c10, Y.r);
        const float c1 = lerp(c01, c11, Y.r);
        out[o] = lerp(c0, c1, Z.r);
    }
}

// Splits the cell into six tetrahedra by the order of the fractions and walks from c000 to c111,
// taking the axis with the largest fraction first. Fractions 0.75, 0.5 and 0.25 weight c000, c100,
// c110 and c111 by 0.25 each.
void InterpTetrahedral3(const sGridParams& p, const float in[3], float* out, const float* nodes)
{
    const int D = p.gridPoints < 1 ? 0 : p.gridPoints - 1;
    const Corner X = Axis(in[0], D, p.strides[2]);
    const Corner Y = Axis(in[1], D, p.strides[1]);
    const Corner Z = Axis(in[2], D, p.strides[0]);
    const float rx = X.r, ry = Y.r, rz = Z.r;
    for (int o = 0; o < p.outputs; ++o) {
        auto c = [&](const Corner& a, bool ax, const Corner& b, bool by, const Corner& cc, bool cz) {
            return nodes[(ax ? a.hi : a.lo) + (by ? b.hi : b.lo) + (cz ? cc.hi : cc.lo) + o];
        };
        const float c000 = c(X, 0, Y, 0, Z, 0), c100 = c(X, 1, Y, 0, Z, 0), c010 = c(X, 0, Y, 1, Z, 0);
        const float c001 = c(X, 0, Y, 0, Z, 1), c110 = c(X, 1, Y, 1, Z, 0), c101 = c(X, 1, Y, 0, Z, 1);
        const float c011 = c(X, 0, Y, 1, Z, 1), c111 = c(X, 1, Y, 1, Z, 1);
        float v;
        // Equal fractions satisfy several branches, but neighbouring tetrahedra agree on their
        // shared face, so the first match gives the same value up to rounding.
        if (rx >= ry && ry >= rz)
            v = c000 + (c100 - c000) * rx + (c110 - c100) * ry + (c111 - c110) * rz;
        else if (rx >= rz && rz >= ry)
            v = c000 + (c100 - c000) * rx + (c111 - c101) * ry + (c101 - c100) * rz;
        else if (rz >= rx && rx >= ry)
            v = c000 + (c101 - c001) * rx + (c111 - c101) * ry + (c001 - c000) * rz;
        else if (ry >= rx && rx >= rz)
            v = c000 + (c110 - c010) * rx + (c010 - c000) * ry + (c111 - c110) * rz;
        else if (ry >= rz && rz >= rx)
            v = c000 + (c111 - c011) * rx + (c010 - c000) * ry + (c011 - c010) * rz;
        else if (rz >= ry && ry >= rx)
            v = c000 + (c111 - c011) * rx + (c011 - c001) * ry + (c001 - c000) * rz;
        else
            v = c000;
        out[o] = v;
    }
}

void BestRational(double x, int64_t maxDen, int64_t& num, int64_t& den)
{
    constexpr double kLimit = 9.2e18; // just inside the int64 range
    if (!(x == x)) {
        num = 0;
        den = 1;
        return;
    }
    // Infinities end up here too and saturate. Otherwise the cast truncates toward zero, so 2.9
    // with maxDen 1 gives 2/1.
    if (maxDen <= 1 || std::fabs(x) >= kLimit) {
        den = 1;
        num = std::fabs(x) >= kLimit
                  ? (x < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max())
                  : int64_t(x);
        return;
    }
    const bool neg = x < 0;
    double v = std::fabs(x);
    // Scale by powers of two until v / d is exactly |x|, stopping before N
    // leaves the int64 range (then the low bits of x are dropped).
    int64_t d = 1;
    while (v != std::floor(v) && v * 2.0 < kLimit && d < (int64_t(1) << 62)) {
        v *= 2.0;
        d *= 2;
    }
    int64_t N = int64_t(v);
    int64_t h2 = 0, h1 = 1, k2 = 1, k1 = 0;
    for (int round = 0; round < 64; ++round) {
        const int64_t a = d != 0 ? N / d : 0;
        // A zero quotient is normal in round 0, where |x| is below 1. Later it means the remainder
        // has run out and the fraction is exact.
        if (round > 0 && a == 0)
            break;
        const int64_t n2 = d;
        const int64_t d2 = d != 0 ? N % d : 0;
        N = n2;
        d = d2;
        // k' = a * k1 + k2 may overflow for huge partial quotients: compare
        // without multiplying first.
        const bool over = k1 != 0 && a > (maxDen - k2) / k1;
        const int64_t kn = over ? maxDen : a * k1 + k2;
        if (over || kn >= maxDen) {
            const int64_t t = k1 != 0 ? (maxDen - k2) / k1 : 0;
            // The full quotient would pass the bound, so the largest one that fits is tried and
            // taken if it is at least half of a. For pi with maxDen 100, 3/1 and 22/7 are followed
            // by a = 15; t = 14 fits and gives 311/99.
            if ((2 * t >= a || k1 >= maxDen) && double(t) * double(h1) + double(h2) < kLimit) {
                const int64_t hs = t * h1 + h2, ks = t * k1 + k2;
                h1 = hs;
                k1 = ks;
            }
            break;
        }
        if (double(a) * double(h1) + double(h2) >= kLimit)
            break; // the numerator would leave the int64 range: keep the last fit
        const int64_t hn = a * h1 + h2;
        h2 = h1;
        k2 = k1;
        h1 = hn;
        k1 = kn;
    }
    den = k1;
    num = neg ? -h1 : h1;
    if (den == 0) {
        // Only reachable when no convergent fitted: fall back to the integer part.
        den = 1;
        num = neg ? -int64_t(std::fabs(x)) : int64_t(std::fabs(x));
    }
}

} // namespace Zorpa::CMM
