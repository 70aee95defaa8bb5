// AVX2 lanes of the Hue/Saturation normal mode (see HueSatRows.h): the
// scalar rule's steps, each a lane-wise single-precision operation in the
// scalar order; branches become selects that take the branch's own result.
#include "document/adjustments/HueSatRows.h"

#include "document/adjustments/AdjustLanes_avx2.h"

#include <immintrin.h>

#include <cstring>
#include <memory>

namespace Zorpa::Document::AdjustDetail {

namespace {

// Declared here (not by a using-directive) so that the two-group overloads
// below add to them instead of hiding them.
using Avx2::Add;
using Avx2::Div;
using Avx2::Eq;
using Avx2::F;
using Avx2::Ge;
using Avx2::Gt;
using Avx2::Le;
using Avx2::Load;
using Avx2::Lt;
using Avx2::Mul;
using Avx2::Sel;
using Avx2::Set;
using Avx2::Sub;

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kTwoPi = 6.28318530717959f;
// The smallest float above 2 pi (as a double): the scalar wrap compares in
// double precision.
constexpr float kAboveTwoPi = 6.2831855f;

inline F And(F a, F b) { return _mm256_and_ps(a, b); }
inline F AndNot(F a, F b) { return _mm256_andnot_ps(a, b); } // ~a & b
inline F Or(F a, F b) { return _mm256_or_ps(a, b); }
inline bool Any(F mask) { return _mm256_movemask_ps(mask) != 0; }
inline F Abs(F v) { return _mm256_and_ps(v, _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF))); }

inline F Max(F a, F b) { return _mm256_max_ps(a, b); }
inline F Min(F a, F b) { return _mm256_min_ps(a, b); }
inline bool All(F mask) { return _mm256_movemask_ps(mask) == 0xFF; }
// The float of each lane's truncation to an integer.
inline F TruncToF(F v) { return _mm256_cvtepi32_ps(_mm256_cvttps_epi32(v)); }

// Two groups of eight lanes side by side: each operation is two independent
// instructions, so the long chains of the rule (one division after
// another) of the two groups overlap. A single group converts to both.
struct F2
{
    F a, b;
    F2() = default;
    F2(F x) : a(x), b(x) {}
    F2(F x, F y) : a(x), b(y) {}
};

#define ZORPA_F2(name)                                                                                                 \
    inline F2 name(F2 x, F2 y) { return F2(name(x.a, y.a), name(x.b, y.b)); }
ZORPA_F2(Add)
ZORPA_F2(Sub)
ZORPA_F2(Mul)
ZORPA_F2(Div)
ZORPA_F2(Lt)
ZORPA_F2(Le)
ZORPA_F2(Gt)
ZORPA_F2(Ge)
ZORPA_F2(Eq)
ZORPA_F2(And)
ZORPA_F2(AndNot)
ZORPA_F2(Or)
ZORPA_F2(Max)
ZORPA_F2(Min)
#undef ZORPA_F2
inline F2 Sel(F2 mask, F2 x, F2 y) { return F2(Sel(mask.a, x.a, y.a), Sel(mask.b, x.b, y.b)); }
inline bool Any(F2 mask) { return Any(Or(mask.a, mask.b)); }
inline bool All(F2 mask) { return All(And(mask.a, mask.b)); }
inline F2 Abs(F2 v) { return F2(Abs(v.a), Abs(v.b)); }
inline F2 TruncToF(F2 v) { return F2(TruncToF(v.a), TruncToF(v.b)); }

// v > 1 ? 1 : (v > 0 ? v : 0)
template <class Vec>
inline Vec Clamp01(Vec v)
{
    const Vec t = Sel(Gt(v, _mm256_setzero_ps()), _mm256_setzero_ps(), v);
    return Sel(Gt(v, Set(1.0f)), t, Set(1.0f));
}

// The hue of a pixel whose largest and smallest components are mx and mn
// (d = mx - mn > 0), in degrees, wrapped once into 0 .. 360.
template <class Vec>
inline Vec HueDegrees(Vec r, Vec g, Vec b, Vec mx, Vec d)
{
    // Each lane's own branch: its difference and offset picked first, one
    // division for all (the red branch adds 0, and its quotient is never
    // -0: the components are never -0).
    const Vec isB = Lt(Abs(Sub(b, mx)), Set(1e-4f));
    const Vec isG = Lt(Abs(Sub(g, mx)), Set(1e-4f));
    const Vec diff = Sel(isB, Sel(isG, Sub(g, b), Sub(b, r)), Sub(r, g));
    const Vec offset = Sel(isB, Sel(isG, _mm256_setzero_ps(), Set(120.0f)), Set(240.0f));
    const Vec h = Add(Div(Mul(diff, Set(60.0f)), d), offset);
    const Vec w = Sel(Gt(h, Set(360.0f)), h, Sub(h, Set(360.0f)));
    return Sel(Lt(h, _mm256_setzero_ps()), w, Add(h, Set(360.0f)));
}

template <class Vec>
inline Vec Wrap2Pi(Vec h)
{
    for (Vec m = Lt(h, _mm256_setzero_ps()); Any(m); m = Lt(h, _mm256_setzero_ps()))
        h = Sel(m, h, Add(h, Set(kTwoPi)));
    for (Vec m = Ge(h, Set(kAboveTwoPi)); Any(m); m = Ge(h, Set(kAboveTwoPi)))
        h = Sel(m, h, Sub(h, Set(kTwoPi)));
    return h;
}

// The weight of range corners c at x (0 .. 2 pi): the first of the tests
// that holds, on x and then on x + 2 pi.
template <class Vec>
inline Vec WeightAt(const float* c, Vec x)
{
    const Vec c0 = Set(c[0]), c1 = Set(c[1]), c2 = Set(c[2]), c3 = Set(c[3]);
    const Vec rise = Set(c[1] - c[0]), fall = Set(c[2] - c[3]);
    Vec w = _mm256_setzero_ps(), done = _mm256_setzero_ps();
    // The slopes are divided only for the lanes on them (neighbouring
    // pixels mostly share a hue, so most groups skip both).
    for (int pass = 0; pass < 2; ++pass, x = Add(x, Set(kTwoPi))) {
        Vec m = AndNot(done, And(Le(c1, x), Le(x, c2)));
        w = Sel(m, w, Set(1.0f));
        done = Or(done, m);
        m = AndNot(done, And(Le(c0, x), Lt(x, c1)));
        if (Any(m)) {
            w = Sel(m, w, Div(Sub(x, c0), rise));
            done = Or(done, m);
        }
        m = AndNot(done, And(Lt(c2, x), Le(x, c3)));
        if (Any(m)) {
            w = Sel(m, w, Div(Sub(x, c3), fall));
            done = Or(done, m);
        }
        if (All(done))
            break;
    }
    return w;
}

// The component of HslToRgb255 for hue h.
template <class Vec>
inline Vec HslChannel(Vec m1, Vec m2, Vec h)
{
    const Vec w = Sel(Gt(h, Set(360.0f)), h, Sub(h, Set(360.0f)));
    h = Sel(Lt(h, _mm256_setzero_ps()), w, Add(h, Set(360.0f)));
    const Vec span = Sub(m2, m1);
    // One division: (span h) / 60 on the rising part, h / 60 on the falling.
    const Vec below60 = Lt(h, Set(60.0f));
    const Vec q = Div(Sel(below60, h, Mul(span, h)), Set(60.0f));
    const Vec rising = Add(m1, q);
    const Vec falling = Add(m1, Mul(span, Sub(Set(4.0f), q)));
    Vec v = Sel(Lt(h, Set(240.0f)), m1, falling);
    v = Sel(Lt(h, Set(180.0f)), v, m2);
    v = Sel(below60, v, rising);
    return Mul(v, Set(0.0255f));
}

// Lanes of mask get fn(lane value of a, lane value of b); the others keep
// out's value.
inline F PowWhere(F mask, F a, F b, F out, float (*pow)(float, float))
{
    alignas(32) float av[8], bv[8], ov[8];
    _mm256_store_ps(av, a);
    _mm256_store_ps(bv, b);
    _mm256_store_ps(ov, out);
    for (unsigned m = unsigned(_mm256_movemask_ps(mask)); m; m &= m - 1) {
        const int j = __builtin_ctz(m);
        ov[j] = pow(av[j], bv[j]);
    }
    return _mm256_load_ps(ov);
}

inline F2 PowWhere(F2 mask, F2 a, F2 b, F2 out, float (*pow)(float, float))
{
    return F2(PowWhere(mask.a, a.a, b.a, out.a, pow), PowWhere(mask.b, a.b, b.b, out.b, pow));
}

// The rule on eight (F) or sixteen (F2) pixels' unit values, in place.
template <class Vec>
inline void Pixels(const HueSatConstants& k, Vec* v)
{
    const Vec zero = _mm256_setzero_ps(), one = Set(1.0f), hundred = Set(100.0f), full = Set(255.0f);
    const Vec ml = Set(k.mLight);
    for (int c = 0; c < 3; ++c)
        v[c] = Clamp01(k.mLight > 0.0f ? Add(v[c], Mul(Sub(one, v[c]), ml)) : Add(v[c], Mul(v[c], ml)));

    // RGB to HSV on the 0 .. 255 scale.
    const Vec R = Mul(v[0], full), G = Mul(v[1], full), B = Mul(v[2], full);
    Vec mx = Max(R, Max(G, B));
    Vec mn = Min(R, Min(G, B));
    const Vec V = Div(mx, Set(2.55f));
    Vec d = Sub(mx, mn);
    Vec chroma = Gt(d, zero);
    const Vec S = Sel(chroma, zero, Div(Mul(d, hundred), mx));
    const Vec h0 = Sel(chroma, zero, HueDegrees(R, G, B, mx, d));
    const Vec h = Mul(h0, Set(kDegToRad));
    Vec s = Div(S, hundred), val = Div(V, hundred);

    // The ranges' sums.
    Vec sumH = zero, sumS = zero, sumL = zero;
    for (int r = 0; r < 6; ++r) {
        // A range without shifts adds zeros.
        if (k.hue[r] == 0.0f && k.sat[r] == 0.0f && k.light[r] == 0.0f)
            continue;
        const Vec w = WeightAt(k.c[r], h);
        const Vec none = Eq(w, zero);
        sumH = Sel(none, Add(sumH, Mul(w, Set(k.hue[r]))), sumH);
        sumL = Sel(none, Add(sumL, Mul(w, Set(k.light[r]))), sumL);
        Vec part = w;
        if (k.sat[r] > 0.0f) {
            // A soft edge of a range that adds saturation: w raised to
            // 1.05 - saturation.
            const Vec edge = AndNot(none, Lt(w, one));
            if (Any(edge))
                part = PowWhere(edge, w, Set(1.05f - k.sat[r]), w, k.pow);
        }
        sumS = Sel(none, Add(sumS, Mul(part, Set(k.sat[r]))), sumS);
    }
    sumL = Sel(Gt(sumL, one), sumL, one);
    const Vec sOld = s;
    const Vec up = Ge(sumL, zero), black = Le(sumL, Set(-1.0f));
    const Vec between = AndNot(Or(up, black), _mm256_castsi256_ps(_mm256_set1_epi32(-1)));
    Vec sBetween = zero, valBetween = zero;
    if (Any(between)) {
        const Vec t = Abs(sumL), q = Div(sOld, Set(2.0f));
        const Vec base = Mul(Set(2.0f), Sub(Mul(Mul(Set(3.0f), q), q), Mul(Mul(Mul(Set(2.0f), q), q), q)));
        const Vec power = Div(one, Sub(one, Mul(Set(0.75f), t)));
        const Vec Bv = PowWhere(between, base, power, zero, k.pow);
        sBetween = Clamp01(Sub(sOld, Mul(Sub(sOld, Bv), t)));
        valBetween = Clamp01(Sub(val, Mul(Mul(t, sOld), val)));
    }
    s = Sel(up, Sel(black, sBetween, zero), Clamp01(Sub(s, Mul(sumL, s))));
    val = Sel(black, Sel(up, valBetween, val), Clamp01(Sub(val, Mul(sOld, val))));

    // HSV back to RGB (0 .. 255), clamped.
    Vec rgb[3];
    {
        const Vec hue = Mul(h, Set(kRadToDeg)), S2 = Mul(s, hundred), V2 = Mul(val, hundred);
        const Vec grey = Eq(S2, zero);
        Vec hh = Div(hue, Set(60.0f));
        hh = Sel(Ge(hh, Set(6.0f)), hh, zero);
        const Vec ss = Div(S2, hundred), vv = Div(V2, hundred);
        const Vec sector = TruncToF(hh);
        const Vec f = Sub(hh, sector);
        const Vec p = Mul(Sub(one, ss), vv);
        const Vec q = Mul(Sub(one, Mul(f, ss)), vv);
        const Vec t = Mul(Sub(one, Mul(Sub(one, f), ss)), vv);
        auto is = [&](int n) { return Eq(sector, Set(float(n))); };
        // Sector 5 (and anything else) first, then 4 .. 0 over it.
        Vec c0 = vv, c1 = p, c2 = q;
        const Vec s4 = is(4), s3 = is(3), s2 = is(2), s1 = is(1), s0 = is(0);
        c0 = Sel(s4, c0, t), c1 = Sel(s4, c1, p), c2 = Sel(s4, c2, vv);
        c0 = Sel(s3, c0, p), c1 = Sel(s3, c1, q), c2 = Sel(s3, c2, vv);
        c0 = Sel(s2, c0, p), c1 = Sel(s2, c1, vv), c2 = Sel(s2, c2, t);
        c0 = Sel(s1, c0, q), c1 = Sel(s1, c1, vv), c2 = Sel(s1, c2, p);
        c0 = Sel(s0, c0, vv), c1 = Sel(s0, c1, t), c2 = Sel(s0, c2, p);
        const Vec flat = Eq(ss, zero);
        c0 = Sel(flat, c0, vv), c1 = Sel(flat, c1, vv), c2 = Sel(flat, c2, vv);
        const Vec g = Mul(V2, Set(2.55f));
        rgb[0] = Sel(grey, Mul(c0, full), g);
        rgb[1] = Sel(grey, Mul(c1, full), g);
        rgb[2] = Sel(grey, Mul(c2, full), g);
        for (Vec& c : rgb)
            c = Mul(Clamp01(Div(c, full)), full);
    }

    // RGB to HSL, the shifts, HSL back to RGB.
    mx = Max(rgb[0], Max(rgb[1], rgb[2]));
    mn = Min(rgb[0], Min(rgb[1], rgb[2]));
    const Vec sum = Add(mx, mn);
    const Vec Ll = Div(Mul(sum, Set(10.0f)), Set(51.0f));
    d = Sub(mx, mn);
    chroma = Gt(d, zero);
    const Vec dark = Lt(Ll, Set(50.0f));
    Vec Ss = Div(Mul(d, hundred), Sel(dark, Sub(Sub(Set(510.0f), mx), mn), sum));
    Ss = Sel(chroma, zero, Ss);
    Vec H = Sel(chroma, zero, HueDegrees(rgb[0], rgb[1], rgb[2], mx, d));
    H = Mul(H, Set(kDegToRad));
    Vec ssat = Div(Ss, hundred);
    const Vec l = Div(Ll, hundred);
    H = Wrap2Pi(Add(H, sumH));
    {
        Vec f = Sel(Gt(sumS, one), sumS, one);
        f = Sel(Lt(f, Set(-1.0f)), f, Set(-1.0f));
        const Vec raise = Gt(f, zero);
        if (Any(raise))
            f = Sel(raise, f, Div(f, Sub(Set(1.0000001f), f)));
        ssat = Add(ssat, Mul(f, ssat));
    }
    H = Wrap2Pi(Add(H, Set(k.mHue)));
    const float m = k.mSat;
    ssat = Clamp01(Add(ssat, Mul(Set(m > 0.0f ? m / (1.0000001f - m) : m), ssat)));
    {
        const Vec hue = Mul(H, Set(kRadToDeg)), S3 = Mul(ssat, hundred), L3 = Mul(l, hundred);
        const Vec m2 = Sel(Ge(L3, Set(50.0f)), Mul(Add(S3, hundred), L3),
                           Sub(Add(Mul(S3, hundred), Mul(L3, hundred)), Mul(S3, L3)));
        const Vec m1 = Sub(Mul(Set(200.0f), L3), m2);
        const Vec grey = Eq(S3, zero);
        rgb[0] = HslChannel(m1, m2, Add(hue, Set(120.0f)));
        rgb[1] = HslChannel(m1, m2, hue);
        rgb[2] = HslChannel(m1, m2, Sub(hue, Set(120.0f)));
        if (Any(grey)) {
            const Vec g = Div(Mul(L3, full), hundred);
            for (Vec& c : rgb)
                c = Sel(grey, c, g);
        }
    }
    for (int c = 0; c < 3; ++c)
        v[c] = Clamp01(Div(rgb[c], full));
}

template <class T>
inline F LoadUnit(const T* p);

template <>
inline F LoadUnit(const uint8_t* p)
{
    return Div(Load(p), Set(255.0f));
}

template <>
inline F LoadUnit(const uint16_t* p)
{
    return Div(Load(p), Set(65535.0f));
}

template <>
inline F LoadUnit(const float* p)
{
    return Load(p);
}

// StoreRounded of u times the full scale: 0 unless above 0, the top from
// the top up, else truncated after adding one half.
template <class T>
inline void StoreUnit(T* p, F u)
{
    if constexpr (sizeof(T) == 4) {
        // Float samples: clamped to 0 .. 1.
        _mm256_storeu_ps(p, Clamp01(u));
    } else {
        Avx2::StoreRounded(p, Mul(u, Set(sizeof(T) == 1 ? 255.0f : 65535.0f)));
    }
}

template <class T>
void Row(const HueSatConstants& k, const T* const* s, T* const* d, int n, bool ink)
{
    const F one = Set(1.0f);
    for (int i = 0; i < n; i += 16) {
        // The last group of a row shorter than sixteen goes through a copy.
        alignas(32) T in[3][16] = {};
        alignas(32) T out[3][16];
        const bool part = n - i < 16;
        F2 v[3];
        for (int c = 0; c < 3; ++c) {
            const T* from = s[c] + i;
            if (part) {
                for (int j = 0; j < n - i; ++j)
                    in[c][j] = from[j];
                from = in[c];
            }
            v[c] = F2(LoadUnit(from), LoadUnit(from + 8));
            if (ink)
                v[c] = Sub(F2(one), v[c]);
        }
        Pixels(k, v);
        for (int c = 0; c < 3; ++c) {
            T* to = part ? out[c] : d[c] + i;
            StoreUnit(to, ink ? Sub(one, v[c].a) : v[c].a);
            StoreUnit(to + 8, ink ? Sub(one, v[c].b) : v[c].b);
            if (part)
                for (int j = 0; j < n - i; ++j)
                    d[c][i + j] = out[c][j];
        }
    }
}

// One channel of the colorize rule's HSL to RGB for the constant hue h:
// HslChannel with h's branch taken once.
inline F ColorizeChannel(F m1, F m2, float h)
{
    if (h < 0.0f)
        h += 360.0f;
    else if (h > 360.0f)
        h -= 360.0f;
    F v;
    if (h < 60.0f)
        v = Add(m1, Div(Mul(Sub(m2, m1), Set(h)), Set(60.0f)));
    else if (h < 180.0f)
        v = m2;
    else if (h < 240.0f)
        v = Add(m1, Mul(Sub(m2, m1), Set(4.0f - h / 60.0f)));
    else
        v = m1;
    return Mul(v, Set(0.0255f));
}

// std::max and std::min of the scalar rule (the first argument unless the
// comparison holds, so NaN samples pick as it does).
inline F MaxOf(F a, F b) { return Sel(Lt(a, b), a, b); }
inline F MinOf(F a, F b) { return Sel(Lt(b, a), a, b); }

// The colorize rule on eight pixels' R, G, B on the 0 .. 255 scale, in
// place.
inline void ColorizeLanes(const float* hsl, F* v)
{
    const float Hc = hsl[0], Sc = hsl[1], Lc = hsl[2];
    const F full = Set(255.0f), hundred = Set(100.0f);
    // The lightness of RgbToHsl255, then the colorize rule's change of it
    // in double precision.
    const F mx = MaxOf(v[0], MaxOf(v[1], v[2])), mn = MinOf(v[0], MinOf(v[1], v[2]));
    const F lp = Div(Div(Mul(Add(mx, mn), Set(10.0f)), Set(51.0f)), hundred);
    __m256d lo = _mm256_cvtps_pd(_mm256_castps256_ps128(lp));
    __m256d hi = _mm256_cvtps_pd(_mm256_extractf128_ps(lp, 1));
    const double lc = double(Lc);
    if (Lc <= 0.0f) {
        const __m256d f = _mm256_set1_pd(lc + 1.0);
        lo = _mm256_mul_pd(f, lo);
        hi = _mm256_mul_pd(f, hi);
    } else {
        const __m256d one = _mm256_set1_pd(1.0), l = _mm256_set1_pd(lc);
        lo = _mm256_add_pd(lo, _mm256_mul_pd(_mm256_sub_pd(one, lo), l));
        hi = _mm256_add_pd(hi, _mm256_mul_pd(_mm256_sub_pd(one, hi), l));
    }
    const F lq = Clamp01(_mm256_set_m128(_mm256_cvtpd_ps(hi), _mm256_cvtpd_ps(lo)));
    const F L = Mul(hundred, lq);
    if (Sc == 0.0f) {
        v[0] = v[1] = v[2] = Div(Mul(L, full), hundred);
    } else {
        const F m2 = Sel(Ge(L, Set(50.0f)), Mul(Add(Set(Sc), hundred), L),
                         Sub(Add(Mul(Set(Sc), hundred), Mul(L, hundred)), Mul(Set(Sc), L)));
        const F m1 = Sub(Mul(Set(200.0f), L), m2);
        v[0] = ColorizeChannel(m1, m2, Hc + 120.0f);
        v[1] = ColorizeChannel(m1, m2, Hc);
        v[2] = ColorizeChannel(m1, m2, Hc - 120.0f);
    }
}

// Rows of N channels eight pixels at a time, the last group of a row
// shorter than eight through a copy: fn(v) maps the unit values in place.
template <int N, class T, class Fn>
void UnitGroups(const T* const* s, T* const* d, int n, Fn fn)
{
    Avx2::LaneGroups<N, 8, F>(
        s, d, n, [](const T* p) { return LoadUnit(p); }, [](T* p, F v) { StoreUnit(p, v); }, fn);
}

template <class T>
void ColorizeRow(const float* hsl, const T* const* s, T* const* d, int n)
{
    UnitGroups<3>(s, d, n, [hsl](F* v) {
        const F full = Set(255.0f);
        for (int c = 0; c < 3; ++c)
            v[c] = Mul(v[c], full);
        ColorizeLanes(hsl, v);
        for (int c = 0; c < 3; ++c)
            v[c] = Div(v[c], full);
    });
}

// CMYK: the pixel's RGB from its inks, the colour, then the inks of that
// colour with the most black.
template <class T>
void ColorizeCmykRow(const float* hsl, const T* const* s, T* const* d, int n)
{
    UnitGroups<4>(s, d, n, [hsl](F* v) {
        const F full = Set(255.0f), one = Set(1.0f);
        const F k = v[3];
        F rgb[3];
        for (int c = 0; c < 3; ++c)
            rgb[c] = Mul(Sub(one, Add(Mul(v[c], Sub(one, k)), k)), full);
        ColorizeLanes(hsl, rgb);
        const F x = Sub(one, Div(rgb[0], full)), y = Sub(one, Div(rgb[1], full)), z = Sub(one, Div(rgb[2], full));
        const F K = MinOf(MinOf(x, one), MinOf(y, z));
        const F inks = _mm256_cmp_ps(K, one, _CMP_NEQ_UQ);
        const F rest = Sub(one, K);
        v[0] = Sel(inks, _mm256_setzero_ps(), Div(Sub(x, K), rest));
        v[1] = Sel(inks, _mm256_setzero_ps(), Div(Sub(y, K), rest));
        v[2] = Sel(inks, _mm256_setzero_ps(), Div(Sub(z, K), rest));
        v[3] = K;
    });
}
// The results of one run on 8-bit pixels kept per thread by the pixel's
// three samples (plus one: 0 is an empty slot). A group of sixteen is
// stored from the slots when all its pixels are there; otherwise the lanes
// run and the slots take their results. Where few groups are found (noisy
// pictures) the slots are passed by for a while.
struct KeptBytes
{
    static constexpr int kSlots = 4096;
    uint32_t key[kSlots];
    uint32_t value[kSlots];
    uint64_t run = 0;
    uint32_t looks = 0, hits = 0, bypass = 0;
};

inline uint32_t SlotOf(uint32_t key) { return (key * 0x9E3779B1u) >> 20; }

void KeptRow(const HueSatConstants& k, const uint8_t* const* s, uint8_t* const* d, int n, bool ink)
{
    static thread_local std::unique_ptr<KeptBytes> kept;
    if (!kept)
        kept.reset(new KeptBytes);
    KeptBytes& m = *kept;
    if (m.run != k.run) {
        std::memset(m.key, 0, sizeof(m.key));
        m.run = k.run;
        m.looks = m.hits = m.bypass = 0;
    }
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const uint8_t* si[3] = {s[0] + i, s[1] + i, s[2] + i};
        uint8_t* di[3] = {d[0] + i, d[1] + i, d[2] + i};
        if (m.bypass) {
            --m.bypass;
            Row(k, si, di, 16, ink);
            continue;
        }
        uint32_t keys[16], slots[16];
        bool all = true;
        for (int j = 0; j < 16; ++j) {
            keys[j] = (uint32_t(si[0][j]) << 16 | uint32_t(si[1][j]) << 8 | si[2][j]) + 1u;
            slots[j] = SlotOf(keys[j]);
            all = all && m.key[slots[j]] == keys[j];
        }
        if (all) {
            for (int j = 0; j < 16; ++j) {
                const uint32_t v = m.value[slots[j]];
                di[0][j] = uint8_t(v >> 16), di[1][j] = uint8_t(v >> 8), di[2][j] = uint8_t(v);
            }
        } else {
            Row(k, si, di, 16, ink);
            for (int j = 0; j < 16; ++j) {
                m.key[slots[j]] = keys[j];
                m.value[slots[j]] = uint32_t(di[0][j]) << 16 | uint32_t(di[1][j]) << 8 | di[2][j];
            }
        }
        m.hits += all ? 1u : 0u;
        if (++m.looks == 128) {
            if (m.hits < 48)
                m.bypass = 8192;
            m.looks = m.hits = 0;
        }
    }
    if (i < n) {
        const uint8_t* si[3] = {s[0] + i, s[1] + i, s[2] + i};
        uint8_t* di[3] = {d[0] + i, d[1] + i, d[2] + i};
        Row(k, si, di, n - i, ink);
    }
}

} // namespace

void HueSatRgbRowAvx2(const HueSatConstants& k, const uint8_t* const* s, uint8_t* const* d, int n, bool ink)
{
    if (k.run != 0)
        KeptRow(k, s, d, n, ink);
    else
        Row(k, s, d, n, ink);
}

void HueSatRgbRowAvx2(const HueSatConstants& k, const uint16_t* const* s, uint16_t* const* d, int n, bool ink)
{
    Row(k, s, d, n, ink);
}

} // namespace Zorpa::Document::AdjustDetail

namespace Zorpa::Document::AdjustDetail {

void HueSatRgbRowAvx2(const HueSatConstants& k, const float* const* s, float* const* d, int n, bool ink)
{
    Row(k, s, d, n, ink);
}

} // namespace Zorpa::Document::AdjustDetail

namespace Zorpa::Document::AdjustDetail {

void ColorizeRgbRowAvx2(const float* hsl, const uint8_t* const* s, uint8_t* const* d, int n)
{
    ColorizeRow(hsl, s, d, n);
}

void ColorizeRgbRowAvx2(const float* hsl, const uint16_t* const* s, uint16_t* const* d, int n)
{
    ColorizeRow(hsl, s, d, n);
}

void ColorizeRgbRowAvx2(const float* hsl, const float* const* s, float* const* d, int n) { ColorizeRow(hsl, s, d, n); }

void ColorizeCmykRowAvx2(const float* hsl, const uint8_t* const* s, uint8_t* const* d, int n)
{
    ColorizeCmykRow(hsl, s, d, n);
}

void ColorizeCmykRowAvx2(const float* hsl, const uint16_t* const* s, uint16_t* const* d, int n)
{
    ColorizeCmykRow(hsl, s, d, n);
}

void ColorizeCmykRowAvx2(const float* hsl, const float* const* s, float* const* d, int n)
{
    ColorizeCmykRow(hsl, s, d, n);
}

} // namespace Zorpa::Document::AdjustDetail
