// AVX2 lanes of Hue/Saturation's normal mode over 16-bit Lab (see
// HueSatRows.h).
#include "document/adjustments/AdjustLanes_avx2.h"
#include "document/adjustments/HueSatRows.h"

#include <cstring>

namespace Zorpa::Document::AdjustDetail {

namespace {

using namespace Avx2;
using D = __m256d;
using I = __m256i;

inline D SetD(double v) { return _mm256_set1_pd(v); }

// LabHueAngleEstimate's operations on four lanes.
inline D AngleEstimate(D y, D x)
{
    const D sign = _mm256_set1_pd(-0.0);
    const D ax = _mm256_andnot_pd(sign, x), ay = _mm256_andnot_pd(sign, y);
    const D steep = _mm256_cmp_pd(ay, ax, _CMP_GT_OQ);
    const D t = _mm256_div_pd(_mm256_blendv_pd(ay, ax, steep), _mm256_blendv_pd(ax, ay, steep));
    const D t2 = _mm256_mul_pd(t, t);
    D p = SetD(0.0028662257);
    p = _mm256_sub_pd(_mm256_mul_pd(p, t2), SetD(0.0161657367));
    p = _mm256_add_pd(_mm256_mul_pd(p, t2), SetD(0.0429096138));
    p = _mm256_sub_pd(_mm256_mul_pd(p, t2), SetD(0.0752896400));
    p = _mm256_add_pd(_mm256_mul_pd(p, t2), SetD(0.1065626393));
    p = _mm256_sub_pd(_mm256_mul_pd(p, t2), SetD(0.1420889944));
    p = _mm256_add_pd(_mm256_mul_pd(p, t2), SetD(0.1999355085));
    p = _mm256_sub_pd(_mm256_mul_pd(p, t2), SetD(0.3333314528));
    D r = _mm256_add_pd(t, _mm256_mul_pd(_mm256_mul_pd(t, t2), p));
    constexpr double pi = 3.14159265358979323846;
    r = _mm256_blendv_pd(r, _mm256_sub_pd(SetD(pi / 2.0), r), steep);
    r = _mm256_blendv_pd(r, _mm256_sub_pd(SetD(pi), r), x); // by x's sign bit
    return _mm256_blendv_pd(r, _mm256_xor_pd(r, sign), y);
}

// The cell of four lanes' a and b offsets from grey (as doubles); -1 where
// the angle is not on the cells.
inline __m128i CellOf(const HueSatLabConstants& k, D y, D x)
{
    const D sign = _mm256_set1_pd(-0.0);
    const D ax = _mm256_andnot_pd(sign, x), ay = _mm256_andnot_pd(sign, y);
    const D big = _mm256_max_pd(ax, ay); // NaN-free: 16-bit samples
    const D usable = _mm256_and_pd(
        _mm256_cmp_pd(big, SetD(1e-20), _CMP_GE_OQ),
        _mm256_and_pd(_mm256_cmp_pd(ax, SetD(1e20), _CMP_LE_OQ), _mm256_cmp_pd(ay, SetD(1e20), _CMP_LE_OQ)));
    D t = _mm256_sub_pd(AngleEstimate(y, x), SetD(3.14159265358979323846 / 4.0));
    t = _mm256_blendv_pd(t, _mm256_add_pd(t, SetD(double(6.28318530717959f))),
                         _mm256_cmp_pd(t, _mm256_setzero_pd(), _CMP_LT_OQ));
    const D on = _mm256_and_pd(usable, _mm256_and_pd(_mm256_cmp_pd(t, _mm256_setzero_pd(), _CMP_GE_OQ),
                                                     _mm256_cmp_pd(t, SetD(k.span), _CMP_LT_OQ)));
    const __m128i cell =
        _mm256_cvttpd_epi32(_mm256_blendv_pd(_mm256_setzero_pd(), _mm256_mul_pd(t, SetD(k.cellsPerRadian)), on));
    // The mask's low halves: -1 for the lanes off the cells.
    const __m256i on64 = _mm256_castpd_si256(on);
    const __m128i on32 =
        _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(_mm256_castsi256_si128(on64)),
                                        _mm_castsi128_ps(_mm256_extracti128_si256(on64, 1)), _MM_SHUFFLE(2, 0, 2, 0)));
    return _mm_blendv_epi8(_mm_set1_epi32(-1), cell, on32);
}

// Clamp01 of the rule: v > 1 ? 1 : (v > 0 ? v : 0).
inline F Clamp01(F v)
{
    return Sel(Gt(v, Set(1.0f)), Sel(Gt(v, _mm256_setzero_ps()), _mm256_setzero_ps(), v), Set(1.0f));
}
// std::max(a, b) and std::min(a, b): a unless the comparison holds.
inline F Max(F a, F b) { return Sel(Lt(a, b), a, b); }
inline F Min(F a, F b) { return Sel(Lt(b, a), a, b); }
inline F Abs(F v) { return _mm256_andnot_ps(Set(-0.0f), v); }

// StoreRounded<uint16_t> of x (the sample's scaled value) as integer lanes.
inline I Rounded16(F x)
{
    const F top = Set(65535.0f);
    F r = _mm256_cvtepi32_ps(_mm256_cvttps_epi32(Add(x, Set(0.5f))));
    r = Sel(Ge(x, top), r, top);
    r = Sel(Gt(x, _mm256_setzero_ps()), _mm256_setzero_ps(), r);
    return _mm256_cvttps_epi32(r);
}

inline void Store16(uint16_t* p, I v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                     _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
}

// Eight pixels from s into d; returns the lanes left to the caller as bits.
inline unsigned Eight(const HueSatLabConstants& k, const uint16_t* const* s, uint16_t* const* d)
{
    const I Li = LoadInts(s[0]), ai = LoadInts(s[1]), bi = LoadInts(s[2]);
    const F scale = Set(65535.0f), half = Set(0.5f);
    const F L = Div(_mm256_cvtepi32_ps(Li), scale), a = Div(_mm256_cvtepi32_ps(ai), scale),
            b = Div(_mm256_cvtepi32_ps(bi), scale);
    const F xa = Sub(a, half), yb = Sub(b, half);
    const __m128i lo =
        CellOf(k, _mm256_cvtps_pd(_mm256_castps256_ps128(yb)), _mm256_cvtps_pd(_mm256_castps256_ps128(xa)));
    const __m128i hi =
        CellOf(k, _mm256_cvtps_pd(_mm256_extractf128_ps(yb, 1)), _mm256_cvtps_pd(_mm256_extractf128_ps(xa, 1)));
    const I cell = _mm256_set_m128i(hi, lo);
    const I valid = _mm256_cmpgt_epi32(cell, _mm256_set1_epi32(-1));
    // The cells' bytes sign-extended; lanes off the cells read cell 0.
    I set = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(k.cells), cell, valid, 1);
    set = _mm256_srai_epi32(_mm256_slli_epi32(set, 24), 24);
    const I decided = _mm256_and_si256(valid, _mm256_cmpgt_epi32(set, _mm256_set1_epi32(-1)));
    const unsigned pending = unsigned(~_mm256_movemask_ps(_mm256_castsi256_ps(decided))) & 0xFFu;
    if (pending == 0xFFu)
        return pending;
    const I at = _mm256_slli_epi32(_mm256_and_si256(set, decided), 2);
    const float* sets = &k.sets[0][0];
    const F cosH = _mm256_i32gather_ps(sets, at, 4);
    const F sinH = _mm256_i32gather_ps(sets + 1, at, 4);
    const F m = _mm256_i32gather_ps(sets + 2, at, 4);
    F f = _mm256_i32gather_ps(sets + 3, at, 4);

    const F two = Set(2.0f), one = Set(1.0f), zero = _mm256_setzero_ps();
    const F K = Max(Abs(Mul(two, xa)), Abs(Mul(two, yb)));
    const F shifts = Ge(K, Set(0.019f));
    const F A = Mul(two, xa), Bc = Mul(two, yb);
    F A1 = Sub(Mul(A, cosH), Mul(Bc, sinH));
    F B1 = Add(Mul(Bc, cosH), Mul(A, sinH));
    const F n = Clamp01(Max(Abs(A1), Abs(B1)));
    f = Sel(_mm256_and_ps(Gt(f, zero), Lt(n, Set(0.019f))), f, zero);
    const F kk = Div(Add(Mul(n, f), n), n);
    const F big = Ge(n, Set(0.001f));
    A1 = Sel(big, A1, Mul(A1, kk));
    B1 = Sel(big, B1, Mul(B1, kk));
    F A2 = Sub(Mul(A1, Set(k.cosM)), Mul(B1, Set(k.sinM)));
    F B2 = Add(Mul(B1, Set(k.cosM)), Mul(A1, Set(k.sinM)));
    const F Fm = Max(Abs(A2), Abs(B2));
    F ms = Set(k.mSat);
    if (k.mSat > 0.0f)
        ms = Sel(Lt(Fm, Set(0.005f)), Set(k.mSatFactor), zero);
    const F G = Clamp01(Add(Mul(Fm, ms), Fm));
    const F q = Div(G, Fm);
    const F wide = Ge(Fm, Set(0.001f));
    A2 = Sel(wide, A2, Mul(A2, q));
    B2 = Sel(wide, B2, Mul(B2, q));
    A2 = Min(one, Max(Set(-1.0f), A2));
    B2 = Min(one, Max(Set(-1.0f), B2));
    const F outA = Clamp01(Add(Mul(A2, half), half)), outB = Clamp01(Add(Mul(B2, half), half));

    // The lightness: the master's step in double, then the ranges' sum.
    const double Lm = double(k.mLight);
    F L1;
    {
        const D l0 = _mm256_cvtps_pd(_mm256_castps256_ps128(L)), l1 = _mm256_cvtps_pd(_mm256_extractf128_ps(L, 1));
        D r0, r1;
        if (k.mLight <= 0.0f) {
            r0 = _mm256_mul_pd(SetD(Lm + 1.0), l0);
            r1 = _mm256_mul_pd(SetD(Lm + 1.0), l1);
        } else {
            r0 = _mm256_add_pd(l0, _mm256_mul_pd(_mm256_sub_pd(SetD(1.0), l0), SetD(Lm)));
            r1 = _mm256_add_pd(l1, _mm256_mul_pd(_mm256_sub_pd(SetD(1.0), l1), SetD(Lm)));
        }
        L1 = Clamp01(_mm256_set_m128(_mm256_cvtpd_ps(r1), _mm256_cvtpd_ps(r0)));
    }
    const F down = Mul(Add(m, one), L1), up = Add(L1, Mul(Sub(one, L1), m));
    const F L2 = Sel(shifts, L1, Clamp01(Sel(Le(m, zero), up, down)));

    const I keep = _mm256_xor_si256(decided, _mm256_set1_epi32(-1));
    Store16(d[0], _mm256_blendv_epi8(Rounded16(Mul(L2, scale)), Li, keep));
    Store16(d[1], _mm256_blendv_epi8(Rounded16(Mul(outA, scale)), ai, keep));
    Store16(d[2], _mm256_blendv_epi8(Rounded16(Mul(outB, scale)), bi, keep));
    return pending;
}

} // namespace

int HueSatLabRow16Avx2(const HueSatLabConstants& k, const uint16_t* const* s, uint16_t* const* d, int n, int* pending)
{
    int count = 0;
    auto note = [&](unsigned bits, int i, int lanes) {
        for (int j = 0; j < lanes; ++j)
            if (bits >> j & 1u)
                pending[count++] = i + j;
    };
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const uint16_t* si[3] = {s[0] + i, s[1] + i, s[2] + i};
        uint16_t* di[3] = {d[0] + i, d[1] + i, d[2] + i};
        const unsigned bits = Eight(k, si, di);
        if (bits == 0xFFu && s[0] != d[0])
            for (int c = 0; c < 3; ++c)
                std::memcpy(di[c], si[c], 16);
        note(bits, i, 8);
    }
    if (i < n) {
        uint16_t in[3][8] = {}, out[3][8];
        const int rest = n - i;
        for (int c = 0; c < 3; ++c)
            std::memcpy(in[c], s[c] + i, 2 * size_t(rest));
        const uint16_t* si[3] = {in[0], in[1], in[2]};
        uint16_t* di[3] = {out[0], out[1], out[2]};
        const unsigned bits = Eight(k, si, di);
        if (bits == 0xFFu)
            for (int c = 0; c < 3; ++c)
                std::memcpy(out[c], in[c], 16);
        for (int c = 0; c < 3; ++c)
            std::memcpy(d[c] + i, out[c], 2 * size_t(rest));
        note(bits, i, rest);
    }
    return count;
}

} // namespace Zorpa::Document::AdjustDetail
