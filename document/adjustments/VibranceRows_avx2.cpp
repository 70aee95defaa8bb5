// AVX2 lanes of vibrance and saturation (see VibranceRows.h).
#include "document/adjustments/VibranceRows.h"

#include "document/adjustments/AdjustLanes_avx2.h"
#include "document/adjustments/ColourAdjustments.h"

#include <cmath>
#include <cstddef>

namespace Zorpa::Document::AdjustDetail {

namespace {

using namespace Avx2;

inline F Zero() { return _mm256_setzero_ps(); }
// std::max(a, b) and std::min(a, b): a unless the comparison holds.
inline F Max(F a, F b) { return Sel(Lt(a, b), a, b); }
inline F Min(F a, F b) { return Sel(Lt(b, a), a, b); }
inline F Abs(F v) { return _mm256_andnot_ps(Set(-0.0f), v); }
inline F Ne(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_NEQ_UQ); }
inline F And(F a, F b) { return _mm256_and_ps(a, b); }
// The rule's Clamp01: v > 1 ? 1 : (v > 0 ? v : 0).
inline F Clamp01(F v) { return Sel(Gt(v, Set(1.0f)), Sel(Gt(v, Zero()), Zero(), v), Set(1.0f)); }

// HueWeight6 of the rule for the constants b and c.
inline F HueWeight6(F t, float b, float c)
{
    const F B = Set(b), C = Set(c), one = Set(1.0f);
    const F q = Div(t, Set(0.165f));
    const F w0 = Mul(Sub(one, Mul(q, q)), B);
    const F w1 = Mul(Div(Sub(t, Set(0.165f)), Set(0.135f)), C);
    const F u3 = Div(Sub(t, Set(0.5f)), Set(0.17f));
    const F w3 = Add(Mul(Sub(one, u3), C), u3);
    const F u4 = Div(Sub(t, Set(0.67f)), Set(0.18f));
    const F e = Sub(Mul(Mul(Set(3.0f), u4), u4), Mul(Mul(Mul(Set(2.0f), u4), u4), u4));
    const F w4 = Add(Mul(e, B), Sub(one, e));
    auto in = [&t](float lo, float hi) { return And(Ge(t, Set(lo)), Lt(t, Set(hi))); };
    // The rule's tests in its order, the first that holds deciding.
    F w = B;
    w = Sel(in(0.67f, 0.85f), w, w4);
    w = Sel(in(0.5f, 0.67f), w, w3);
    w = Sel(in(0.3f, 0.5f), w, C);
    w = Sel(in(0.165f, 0.3f), w, w1);
    w = Sel(in(0.0f, 0.165f), w, w0);
    return w;
}

// HsvSectorToRgb of the rule.
inline void HsvSectorToRgb(F h, F s, F v, F* rgb)
{
    h = Sel(Ge(h, Set(6.0f)), h, Zero());
    const __m256i i = _mm256_cvttps_epi32(h);
    const F f = Sub(h, _mm256_cvtepi32_ps(i));
    const F one = Set(1.0f);
    const F p = Mul(Sub(one, s), v), q = Mul(Sub(one, Mul(f, s)), v), t = Mul(Sub(one, Mul(Sub(one, f), s)), v);
    auto is = [&i](int k) { return _mm256_castsi256_ps(_mm256_cmpeq_epi32(i, _mm256_set1_epi32(k))); };
    // default: v, p, q
    F r = v, g = p, b = q;
    const F c0 = is(0), c1 = is(1), c2 = is(2), c3 = is(3), c4 = is(4);
    r = Sel(c0, r, v), g = Sel(c0, g, t), b = Sel(c0, b, p);
    r = Sel(c1, r, q), g = Sel(c1, g, v), b = Sel(c1, b, p);
    r = Sel(c2, r, p), g = Sel(c2, g, v), b = Sel(c2, b, t);
    r = Sel(c3, r, p), g = Sel(c3, g, q), b = Sel(c3, b, v);
    r = Sel(c4, r, t), g = Sel(c4, g, p), b = Sel(c4, b, v);
    const F grey = _mm256_cmp_ps(s, Zero(), _CMP_EQ_OQ);
    rgb[0] = Sel(grey, r, v);
    rgb[1] = Sel(grey, g, v);
    rgb[2] = Sel(grey, b, v);
}

// x^1.5 and x^2.5 for x = 1 - s of every pair of 8-bit samples (mn <= mx)
// as the float working plane holds them (float(k) / 255 by the conversion's
// multiplication by 1 / 255), at [(mn * 256 + mx) * 2]; filled once per
// process by the library's powers, as the rule calls them. A plain array of
// this file's own type: a container's members instantiated here would be
// compiled for AVX2 and shared with the rest of the program.
struct RestTable
{
    float v[65536 * 2] = {};

    RestTable()
    {
        for (int lo = 0; lo < 256; ++lo)
            for (int hi = lo; hi < 256; ++hi) {
                const float mn = float(lo) * (1.0f / 255.0f), mx = float(hi) * (1.0f / 255.0f);
                const float s = mx == 0.0f ? 0.0f : 1.0f - mn / mx;
                const float x = 1.0f - s;
                v[size_t(lo * 256 + hi) * 2] = std::pow(x, 1.5f);
                v[size_t(lo * 256 + hi) * 2 + 1] = std::pow(x, 2.5f);
            }
    }
};

const float* EightBitRest()
{
    static const RestTable table;
    return table.v;
}

struct Lanes
{
    alignas(32) float x[8], a[8], b[8];
};

inline void Eight(float V, float S, VibrancePowerMemo& memo, const float* const* src, float* const* dst)
{
    const F r = Load(src[0]), g = Load(src[1]), b = Load(src[2]);
    const F one = Set(1.0f);
    const F mx = Max(r, Max(g, b)), mn = Min(r, Min(g, b)), d = Sub(mx, mn);
    const F hr = Add(Div(Sub(g, b), d), Sel(Lt(g, b), Zero(), Set(6.0f)));
    const F hg = Add(Div(Sub(b, r), d), Set(2.0f));
    const F hb = Add(Div(Sub(r, g), d), Set(4.0f));
    const F isR = Eq(r, mx), isG = Eq(g, mx);
    F h = Sel(isR, Sel(isG, hb, hg), hr);
    h = Sel(Ne(d, Zero()), Zero(), h);
    const F s = Sel(Eq(mx, Zero()), Sub(one, Div(mn, mx)), Zero());
    Lanes L;
    F s1;
    if (V < 0.0f) {
        const float Kc = std::sqrt(std::fabs(V));
        const F K = Set(Kc);
        const F ss = Mul(s, s);
        const F O = _mm256_sqrt_ps(Max(Zero(), Add(Sub(Mul(ss, s), Mul(Mul(Set(2.0f), s), s)), s)));
        const F inner = Add(Mul(Add(Mul(O, s), s), Sub(one, K)),
                            Mul(Sub(Mul(Mul(Set(3.0f), s), s), Mul(Mul(Mul(Set(2.0f), s), s), s)), K));
        s1 = Add(Mul(Mul(Set(0.5f), K), inner), Mul(s, Sub(one, K)));
    } else {
        // The rule's branch for V above 0, and for V at 0 where its
        // shortcut does not hold (D is then 0).
        auto whole = [&] {
            const float Dc = 1.0f - std::sqrt(std::fabs(1.0f - V));
            const F D = Set(Dc);
            const F l = Div(Min(Abs(Sub(h, one)), Abs(Sub(h, Set(7.0f)))), Set(3.0f));
            // Lanes whose mn and mx are 8-bit samples' floats take the powers
            // of their pair (the same x, so the same results); the others call
            // them through the memo.
            const F scale = Set(255.0f), unit = Set(1.0f / 255.0f);
            const __m256i kn = _mm256_cvttps_epi32(Add(Mul(mn, scale), Set(0.5f)));
            const __m256i kx = _mm256_cvttps_epi32(Add(Mul(mx, scale), Set(0.5f)));
            const F grid = And(And(Ge(mn, Zero()), Le(mx, one)), And(Eq(Mul(_mm256_cvtepi32_ps(kn), unit), mn),
                                                                     Eq(Mul(_mm256_cvtepi32_ps(kx), unit), mx)));
            const int onGrid = _mm256_movemask_ps(grid);
            F p15, p25;
            if (onGrid == 0xFF) {
                const __m256i at = _mm256_slli_epi32(_mm256_add_epi32(_mm256_slli_epi32(kn, 8), kx), 1);
                const float* rest = EightBitRest();
                p15 = _mm256_i32gather_ps(rest, at, 4);
                p25 = _mm256_i32gather_ps(rest + 1, at, 4);
            } else {
                _mm256_store_ps(L.x, Sub(one, s));
                for (int j = 0; j < 8; ++j)
                    memo.Rest(L.x[j], L.a[j], L.b[j]);
                p15 = _mm256_load_ps(L.a), p25 = _mm256_load_ps(L.b);
            }
            const F m = Mul(Sub(one, p15), Sub(one, l));
            return Add(Mul(Add(m, Mul(Sub(one, p25), l)), D), Mul(Sub(one, D), s));
        };
        if (V != 0.0f) {
            s1 = whole();
        } else {
            // s1 is s where s lies in 0 .. 1 and h is finite.
            const F kept = And(And(Ge(s, Zero()), Le(s, one)), Lt(Abs(h), Set(INFINITY)));
            s1 = _mm256_movemask_ps(kept) == 0xFF ? s : Sel(kept, whole(), s);
        }
    }
    const F t = Div(h, Set(6.0f));
    F s2;
    if (S < 0.0f) {
        const F f = Min(Max(s1, Zero()), Set(0.995f));
        const float A = std::fabs(S);
        const F poly = Add(Sub(Mul(Mul(f, f), f), Mul(Mul(Set(2.0f), f), f)), f);
        _mm256_store_ps(L.x, poly);
        const float e1 = 1.0f - A, e2 = 1.0f - 0.9f * A;
        if (e1 == memo.e1 && e2 == memo.e2) {
            for (int j = 0; j < 8; ++j)
                memo.Poly(L.x[j], L.a[j], L.b[j]);
        } else {
            for (int j = 0; j < 8; ++j) {
                L.a[j] = std::pow(L.x[j], e1);
                L.b[j] = std::pow(L.x[j], e2);
            }
        }
        const F q1 = _mm256_load_ps(L.a), q2 = _mm256_load_ps(L.b);
        const F R = std::fabs(S + 1.0f) <= 1e-6f ? Zero() : Sub(f, Mul(f, q1));
        const F w = HueWeight6(t, 0.4f * (1.0f - S * S), 0.1f * (1.0f - S * S));
        const F e = Add(Mul(Set(0.99f), f), Set(0.01f));
        alignas(32) float we[8], wa[8];
        _mm256_store_ps(we, w);
        _mm256_store_ps(wa, e);
        for (int j = 0; j < 8; ++j)
            L.a[j] = memo.Weight(we[j], wa[j]);
        const F a = _mm256_load_ps(L.a);
        const F c = Add(Mul(f, q2), f);
        s2 = Add(Mul(Mul(c, Set(1.0f - std::sqrt(A))), Sub(one, a)), Mul(a, R));
    } else {
        const F w = HueWeight6(t, 0.4f - 0.09f * S * S, 0.12f - 0.04f * S * S);
        // With S at 0 the power is left out where s1's cubic cannot
        // overflow, as the rule leaves it out.
        const F skip = S == 0.0f ? Le(Abs(s1), Set(1e6f)) : Zero();
        F o = Zero();
        if (_mm256_movemask_ps(skip) != 0xFF) {
            const F cube = Add(Sub(Mul(Mul(s1, s1), s1), Mul(Mul(Set(2.0f), s1), s1)), s1);
            _mm256_store_ps(L.x, Max(Zero(), cube));
            for (int j = 0; j < 8; ++j)
                L.a[j] = memo.Cubic(L.x[j]);
            o = Sel(skip, _mm256_load_ps(L.a), Zero());
        }
        const F Sv = Set(S);
        const F q = Clamp01(Add(Mul(Mul(Mul(Set(2.5f), s1), s1), Sv), s1));
        s2 = Add(Mul(Sub(one, w), q), Mul(Add(Mul(Add(o, s1), Sv), Mul(Set(1.0f - S), s1)), w));
    }
    s2 = Clamp01(s2);
    F out[3];
    HsvSectorToRgb(h, s2, mx, out);
    for (int c = 0; c < 3; ++c)
        _mm256_storeu_ps(dst[c], out[c]);
}

} // namespace

void VibranceRowAvx2(float V, float S, VibrancePowerMemo& memo, const float* const* s, float* const* d, int n)
{
    ThreeChannelRow(s, d, n, [&](const float* const* si, float* const* di) { Eight(V, S, memo, si, di); });
}

} // namespace Zorpa::Document::AdjustDetail
