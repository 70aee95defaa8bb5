// Fixed-point grid interpolation of the lookup tables: one input, trilinear
// and tetrahedral for three inputs, and a recursion over the first input for
// four to eight inputs (each level costs two evaluations of the level below).
//
// Fractions: for a word v along an axis of domain d, f = to-fixed(v * d), the
// cell is f >> 16 and the fraction f & 0xFFFF. 0xFFFF lands exactly on the
// last node (upper == lower), so white passes an identity grid unchanged.
// Products of a 16-bit fraction and a 16-bit difference need 33 bits, so they
// are formed in 64-bit arithmetic.
#include "cmm/LUT.h"

#include <QtGlobal>

namespace Zorpa::CMM {

namespace {

struct Step
{
    int32_t lo, hi, r;
};

inline Step AxisStep(uint16_t v, int32_t domain, int32_t stride)
{
    if (v == 0xFFFF || domain <= 0) {
        const int32_t lo = domain > 0 ? domain * stride : 0;
        return {lo, lo, 0};
    }
    const uint32_t x = uint32_t(v) * uint32_t(domain);
    const uint32_t f = x + (x + 0x7FFFu) / 0xFFFFu;
    const int32_t lo = int32_t(f >> 16) * stride;
    return {lo, lo + stride, int32_t(f & 0xFFFFu)};
}

inline int32_t Lerp(int32_t r, int32_t a, int32_t b) { return a + int32_t((int64_t(r) * (b - a) + 0x8000) >> 16); }

void Interp1(const sLutParams& p, const uint16_t* in, uint16_t* out, const uint16_t* nodes)
{
    const Step s = AxisStep(in[0], p.domain, p.strides[0]);
    for (int o = 0; o < p.outputs; ++o)
        out[o] = uint16_t(Lerp(s.r, nodes[s.lo + o], nodes[s.hi + o]));
}

void Trilinear(const sLutParams& p, const uint16_t* in, uint16_t* out, const uint16_t* nodes)
{
    const Step X = AxisStep(in[0], p.domain, p.strides[2]);
    const Step Y = AxisStep(in[1], p.domain, p.strides[1]);
    const Step Z = AxisStep(in[2], p.domain, p.strides[0]);
    for (int o = 0; o < p.outputs; ++o) {
        const uint16_t* n = nodes + o;
        const int32_t c00 = Lerp(X.r, n[X.lo + Y.lo + Z.lo], n[X.hi + Y.lo + Z.lo]);
        const int32_t c01 = Lerp(X.r, n[X.lo + Y.lo + Z.hi], n[X.hi + Y.lo + Z.hi]);
        const int32_t c10 = Lerp(X.r, n[X.lo + Y.hi + Z.lo], n[X.hi + Y.hi + Z.lo]);
        const int32_t c11 = Lerp(X.r, n[X.lo + Y.hi + Z.hi], n[X.hi + Y.hi + Z.hi]);
        const int32_t c0 = Lerp(Y.r, c00, c10);
        const int32_t c1 = Lerp(Y.r, c01, c11);
        out[o] = uint16_t(Lerp(Z.r, c0, c1));
    }
}

void Tetrahedral(const sLutParams& p, const uint16_t* in, uint16_t* out, const uint16_t* nodes)
{
    const Step X = AxisStep(in[0], p.domain, p.strides[2]);
    const Step Y = AxisStep(in[1], p.domain, p.strides[1]);
    const Step Z = AxisStep(in[2], p.domain, p.strides[0]);
    const int64_t rx = X.r, ry = Y.r, rz = Z.r;
    for (int o = 0; o < p.outputs; ++o) {
        const uint16_t* n = nodes + o;
        const int32_t d000 = n[X.lo + Y.lo + Z.lo];
        int32_t c1, c2, c3;
        if (rx >= ry && ry >= rz) {
            c1 = n[X.hi + Y.lo + Z.lo] - d000;
            c2 = n[X.hi + Y.hi + Z.lo] - n[X.hi + Y.lo + Z.lo];
            c3 = n[X.hi + Y.hi + Z.hi] - n[X.hi + Y.hi + Z.lo];
        } else if (rx >= rz && rz >= ry) {
            c1 = n[X.hi + Y.lo + Z.lo] - d000;
            c2 = n[X.hi + Y.hi + Z.hi] - n[X.hi + Y.lo + Z.hi];
            c3 = n[X.hi + Y.lo + Z.hi] - n[X.hi + Y.lo + Z.lo];
        } else if (rz >= rx && rx >= ry) {
            c1 = n[X.hi + Y.lo + Z.hi] - n[X.lo + Y.lo + Z.hi];
            c2 = n[X.hi + Y.hi + Z.hi] - n[X.hi + Y.lo + Z.hi];
            c3 = n[X.lo + Y.lo + Z.hi] - d000;
        } else if (ry >= rx && rx >= rz) {
            c1 = n[X.hi + Y.hi + Z.lo] - n[X.lo + Y.hi + Z.lo];
            c2 = n[X.lo + Y.hi + Z.lo] - d000;
            c3 = n[X.hi + Y.hi + Z.hi] - n[X.hi + Y.hi + Z.lo];
        } else if (ry >= rz && rz >= rx) {
            c1 = n[X.hi + Y.hi + Z.hi] - n[X.lo + Y.hi + Z.hi];
            c2 = n[X.lo + Y.hi + Z.lo] - d000;
            c3 = n[X.lo + Y.hi + Z.hi] - n[X.lo + Y.hi + Z.lo];
        } else {
            c1 = n[X.hi + Y.hi + Z.hi] - n[X.lo + Y.hi + Z.hi];
            c2 = n[X.lo + Y.hi + Z.hi] - n[X.lo + Y.lo + Z.hi];
            c3 = n[X.lo + Y.lo + Z.hi] - d000;
        }
        const int64_t sum = c1 * rx + c2 * ry + c3 * rz + 0x7FFF;
        out[o] = uint16_t(d000 + int32_t(sum / 0xFFFF));
    }
}

// N inputs: split on the first input (stride N - 1) and interpolate the
// remaining N - 1 inputs in the lower and upper node blocks.
template <int N>
void Recursive(const sLutParams& p, const uint16_t* in, uint16_t* out, const uint16_t* nodes)
{
    const Step s = AxisStep(in[0], p.domain, p.strides[N - 1]);
    uint16_t lo[kMaxLutChannels], hi[kMaxLutChannels];
    if constexpr (N == 4) {
        Tetrahedral(p, in + 1, lo, nodes + s.lo);
        Tetrahedral(p, in + 1, hi, nodes + s.hi);
    } else {
        Recursive<N - 1>(p, in + 1, lo, nodes + s.lo);
        Recursive<N - 1>(p, in + 1, hi, nodes + s.hi);
    }
    for (int o = 0; o < p.outputs; ++o)
        out[o] = uint16_t(Lerp(s.r, lo[o], hi[o]));
}

} // namespace

cLUT::Interpolator cLUT::ChooseInterpolation(const sLutParams& p)
{
    if (p.outputs > kMaxLutChannels || p.outputs < 0) {
        qCritical("Unsupported restoration (%d outputs)\n", p.outputs);
        return nullptr;
    }
    switch (p.inputs) {
    case 1: return Interp1;
    case 3: return p.tetrahedral ? Tetrahedral : Trilinear;
    case 4: return Recursive<4>;
    case 5: return Recursive<5>;
    case 6: return Recursive<6>;
    case 7: return Recursive<7>;
    case 8: return Recursive<8>;
    default: qCritical("Unsupported restoration (%d channels)\n", p.inputs); return nullptr;
    }
}

} // namespace Zorpa::CMM
