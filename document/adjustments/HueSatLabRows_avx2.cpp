// AVX2 lanes of Hue/Saturation's normal mode over 16-bit Lab (see
// HueSatRows.h).
#include "core/MathHelpers.h"
#include "document/adjustments/AdjustLanes_avx2.h"
#include "document/adjustments/HueSatRows.h"

#include <cmath>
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
    // Both branches fold the angle into one octant: the smaller magnitude over the larger gives t
    // in 0 .. 1, where one polynomial in t squared suffices, and the blends below unfold it again.
    // For y = 2, x = -1 the lane is steep, t = 0.5 and r = 0.4636; then pi / 2 - r = 1.1071, and
    // for the negative x pi - 1.1071 = 2.0344.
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
    r = _mm256_blendv_pd(r, _mm256_sub_pd(SetD(kPi / 2.0), r), steep);
    r = _mm256_blendv_pd(r, _mm256_sub_pd(SetD(kPi), r), x); // by x's sign bit
    // The blend looks only at y's sign bit, so the angle is negated in the lower half plane and
    // the result spans -pi .. pi.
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
    // Cells count from pi / 4, so angles below it wrap up by one turn. The turn is the float
    // constant widened to double, the same value the float wrap in Eight adds. For y = 0, x = 0.5
    // the angle 0 gives -0.785, which wraps to 5.498.
    D t = _mm256_sub_pd(AngleEstimate(y, x), SetD(kPi / 4.0));
    t = _mm256_blendv_pd(t, _mm256_add_pd(t, SetD(double(6.28318530717959f))),
                         _mm256_cmp_pd(t, _mm256_setzero_pd(), _CMP_LT_OQ));
    const D on = _mm256_and_pd(usable, _mm256_and_pd(_mm256_cmp_pd(t, _mm256_setzero_pd(), _CMP_GE_OQ),
                                                     _mm256_cmp_pd(t, SetD(k.span), _CMP_LT_OQ)));
    // Lanes off the cells are zeroed before the conversion, so it never sees a value outside int
    // range. For the others t is not negative, so truncation is a floor.
    const __m128i cell =
        _mm256_cvttpd_epi32(_mm256_blendv_pd(_mm256_setzero_pd(), _mm256_mul_pd(t, SetD(k.cellsPerRadian)), on));
    // The mask's low halves: -1 for the lanes off the cells.
    const __m256i on64 = _mm256_castpd_si256(on);
    // Each 64-bit mask lane is all ones or all zeros, so its low half is enough; taking elements 0
    // and 2 of both halves keeps the lanes in order 0 .. 3.
    const __m128i on32 =
        _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(_mm256_castsi256_si128(on64)),
                                        _mm_castsi128_ps(_mm256_extracti128_si256(on64, 1)), _MM_SHUFFLE(2, 0, 2, 0)));
    return _mm_blendv_epi8(_mm_set1_epi32(-1), cell, on32);
}

// atan(j / 16) for j = 0 .. 16 by the library, once per process.
const double* AtanSteps()
{
    // A function-local static is built on first use, and C++ makes that initialisation
    // thread-safe, so rows may run on several threads.
    static const struct Steps
    {
        double v[17];
        Steps()
        {
            for (int j = 0; j <= 16; ++j)
                v[j] = std::atan(double(j) / 16.0);
        }
    } steps;
    return steps.v;
}

// atan2(y, x) within about 2e-15 on four lanes (finite, not both 0): the
// octant as in AngleEstimate, atan(t) as atan(j / 16) + atan(u) with
// u = (t - j / 16) / (1 + t j / 16), |u| <= 1 / 32, by its series to u^13.
inline D AtanAccurate(D y, D x)
{
    const D sign = _mm256_set1_pd(-0.0), one = SetD(1.0);
    const D ax = _mm256_andnot_pd(sign, x), ay = _mm256_andnot_pd(sign, y);
    const D steep = _mm256_cmp_pd(ay, ax, _CMP_GT_OQ);
    const D t = _mm256_div_pd(_mm256_blendv_pd(ay, ax, steep), _mm256_blendv_pd(ax, ay, steep));
    // With t in 0 .. 1, j is 0 .. 16, which is why the table has 17 entries. For t = 0.7, 11.2
    // rounds to j = 11, c = 0.6875 and u = 0.0125 / 1.48125, about 0.0084. Two zero arguments
    // would make t NaN and j useless as a gather index, hence the precondition.
    const D j = _mm256_round_pd(_mm256_mul_pd(t, SetD(16.0)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    const D c = _mm256_mul_pd(j, SetD(1.0 / 16.0));
    const D u = _mm256_div_pd(_mm256_sub_pd(t, c), _mm256_add_pd(one, _mm256_mul_pd(t, c)));
    const D u2 = _mm256_mul_pd(u, u);
    D q = SetD(1.0 / 13.0);
    q = _mm256_sub_pd(_mm256_mul_pd(q, u2), SetD(1.0 / 11.0));
    q = _mm256_add_pd(_mm256_mul_pd(q, u2), SetD(1.0 / 9.0));
    q = _mm256_sub_pd(_mm256_mul_pd(q, u2), SetD(1.0 / 7.0));
    q = _mm256_add_pd(_mm256_mul_pd(q, u2), SetD(1.0 / 5.0));
    q = _mm256_sub_pd(_mm256_mul_pd(q, u2), SetD(1.0 / 3.0));
    q = _mm256_mul_pd(q, u2);
    const D step = _mm256_mask_i32gather_pd(_mm256_setzero_pd(), AtanSteps(), _mm256_cvtpd_epi32(j),
                                            _mm256_castsi256_pd(_mm256_set1_epi64x(-1)), 8);
    // The small terms are summed first and the large table value added last, which keeps the
    // rounding error down.
    D r = _mm256_add_pd(step, _mm256_add_pd(u, _mm256_mul_pd(u, q)));
    r = _mm256_blendv_pd(r, _mm256_sub_pd(SetD(kPi / 2.0), r), steep);
    r = _mm256_blendv_pd(r, _mm256_sub_pd(SetD(kPi), r), x);
    return _mm256_blendv_pd(r, _mm256_xor_pd(r, sign), y);
}

// The rule's float angle x (atan2 less pi / 4 rounded to float) of four
// lanes, and as mask the lanes where the rounding is certain: the value
// 1e-12 either side rounds to the same float.
inline __m128 RuleAngle(D y, D x, __m128& sure)
{
    const D t = _mm256_sub_pd(AtanAccurate(y, x), SetD(kPi / 4.0));
    // The margin of 1e-12 is far wider than AtanAccurate's error, so when both ends round to one
    // float, the exact angle rounds to it too. A lane whose ends differ lies next to a rounding
    // boundary and must not be used.
    const __m128 lo = _mm256_cvtpd_ps(_mm256_sub_pd(t, SetD(1e-12))),
                 hi = _mm256_cvtpd_ps(_mm256_add_pd(t, SetD(1e-12)));
    sure = _mm_cmpeq_ps(lo, hi);
    return _mm256_cvtpd_ps(t);
}

// Clamp01 of the rule: v > 1 ? 1 : (v > 0 ? v : 0).
inline F Clamp01(F v)
{
    // Sel(mask, a, b) yields b where the mask holds and a elsewhere, so the value for the true
    // case comes last.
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
    // Adding 0.5 and truncating rounds halves up: 0.5 becomes 1, 0.4 becomes 0. The two selects
    // after it test x, not r, so a result from a conversion out of int range is replaced by 65535
    // or 0.
    F r = _mm256_cvtepi32_ps(_mm256_cvttps_epi32(Add(x, Set(0.5f))));
    r = Sel(Ge(x, top), r, top);
    r = Sel(Gt(x, _mm256_setzero_ps()), _mm256_setzero_ps(), r);
    return _mm256_cvttps_epi32(r);
}

inline void Store16(uint16_t* p, I v)
{
    // Packing the two 128-bit halves keeps the eight samples in order; a 256-bit pack would
    // interleave the halves. Lanes must already be within 0 .. 65535.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                     _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
}

// The rule's Sums for the angles x (wrapped), with the saturation sum's
// factor, the lightness sum within -1 .. 1, and cos and sin of the hue sum.
inline void RuleSums(const HueSatLabConstants& k, F x, F& cosH, F& sinH, F& m, F& f)
{
    const HueSatConstants& r = *k.ranges;
    const F zero = _mm256_setzero_ps(), one = Set(1.0f);
    F sumH = zero, sumS = zero, sumL = zero;
    // Only ranges whose bit is set in k.shifting contribute. The sums are built in range order,
    // since float addition depends on it.
    for (int n = 0; n < 6; ++n) {
        if (!(k.shifting >> n & 1u))
            continue;
        const F c0 = Set(r.c[n][0]), c1 = Set(r.c[n][1]), c2 = Set(r.c[n][2]), c3 = Set(r.c[n][3]);
        // WeightAt: the first test that holds in the first pass that has one.
        F w = zero, found = zero, xp = x;
        // The second pass tries the angle one turn higher, for ranges whose corners run past the
        // wrap point.
        for (int pass = 0; pass < 2; ++pass, xp = Add(xp, Set(6.28318530717959f))) {
            const F top = _mm256_and_ps(Le(c1, xp), Le(xp, c2));
            const F up = _mm256_and_ps(Le(c0, xp), Lt(xp, c1));
            const F down = _mm256_and_ps(Lt(c2, xp), Le(xp, c3));
            // The weight is a trapezoid: 1 from c1 to c2 with linear ramps outside. With corners
            // 1, 2, 3, 4 the angles 1.25 and 3.75 both weigh 0.25. Both divisions run in every
            // lane, but where two corners coincide the matching ramp's mask is empty, so the
            // quotient by zero is never selected.
            const F v = Sel(top, Sel(up, Div(Sub(xp, c3), Sub(c2, c3)), Div(Sub(xp, c0), Sub(c1, c0))), one);
            const F hit = _mm256_or_ps(top, _mm256_or_ps(up, down));
            // A lane that already found its weight keeps it, so the second pass can only fill
            // lanes the first one missed.
            w = Sel(_mm256_andnot_ps(found, hit), w, v);
            found = _mm256_or_ps(found, hit);
        }
        // A weight of 0 adds nothing (the rule goes on to the next range).
        const F add = _mm256_cmp_ps(w, zero, _CMP_NEQ_UQ);
        F term = w;
        // A positive saturation bends the weight by a power, for the saturation sum only; hue and
        // lightness use w itself. With sat = 0.55 the exponent is about 0.5, so w = 0.25 counts as
        // 0.5. Weights of 1 are left out because any power of 1 is 1.
        if (r.sat[n] > 0.0f) {
            const int need = _mm256_movemask_ps(_mm256_and_ps(add, Lt(w, one)));
            if (need) {
                alignas(32) float lanes[8];
                _mm256_store_ps(lanes, w);
                for (int j = 0; j < 8; ++j)
                    if (need >> j & 1)
                        lanes[j] = std::pow(lanes[j], 1.05f - r.sat[n]);
                term = _mm256_load_ps(lanes);
            }
        }
        sumH = Sel(add, sumH, Add(sumH, Mul(w, Set(r.hue[n]))));
        sumL = Sel(add, sumL, Add(sumL, Mul(w, Set(r.light[n]))));
        sumS = Sel(add, sumS, Add(sumS, Mul(term, Set(r.sat[n]))));
    }
    m = Min(one, Max(Set(-1.0f), sumL));
    F s = Sel(Gt(sumS, one), sumS, one);
    s = Sel(Lt(s, Set(-1.0f)), s, Set(-1.0f));
    // A positive sum turns into a gain that grows steeply: 0.5 gives about 1. The constant just
    // above 1 keeps the divisor nonzero at s = 1, where the gain is in the millions but finite.
    // Negative sums pass through as they are.
    f = Sel(Gt(s, zero), s, Div(s, Sub(Set(1.0000001f), s)));
    const int plain =
        _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_castps_si256(sumH), _mm256_setzero_si256())));
    // Lanes whose hue sum has all bits zero take k.cos0 and k.sin0; if all eight do, the scalar
    // cosine and sine calls are skipped.
    if (plain == 0xFF) {
        cosH = Set(k.cos0);
        sinH = Set(k.sin0);
    } else {
        alignas(32) float h[8], co[8], si[8];
        _mm256_store_ps(h, sumH);
        for (int j = 0; j < 8; ++j) {
            co[j] = plain >> j & 1 ? k.cos0 : std::cos(h[j]);
            si[j] = plain >> j & 1 ? k.sin0 : std::sin(h[j]);
        }
        cosH = _mm256_load_ps(co);
        sinH = _mm256_load_ps(si);
    }
}

// Eight pixels from s into d; returns the lanes left to the caller as bits.
inline unsigned Eight(const HueSatLabConstants& k, const uint16_t* const* s, uint16_t* const* d)
{
    // All three channels are loaded before anything is stored, so d may be the same planes as s.
    const I Li = LoadInts(s[0]), ai = LoadInts(s[1]), bi = LoadInts(s[2]);
    const F scale = Set(65535.0f), half = Set(0.5f);
    const F L = Div(_mm256_cvtepi32_ps(Li), scale), a = Div(_mm256_cvtepi32_ps(ai), scale),
            b = Div(_mm256_cvtepi32_ps(bi), scale);
    // The neutral 0.5 falls between samples 32767 and 32768, so no 16-bit sample gives an offset
    // of 0, and the angle functions always have a defined angle.
    const F xa = Sub(a, half), yb = Sub(b, half);
    const __m128i lo =
        CellOf(k, _mm256_cvtps_pd(_mm256_castps256_ps128(yb)), _mm256_cvtps_pd(_mm256_castps256_ps128(xa)));
    const __m128i hi =
        CellOf(k, _mm256_cvtps_pd(_mm256_extractf128_ps(yb, 1)), _mm256_cvtps_pd(_mm256_extractf128_ps(xa, 1)));
    const I cell = _mm256_set_m128i(hi, lo);
    const I valid = _mm256_cmpgt_epi32(cell, _mm256_set1_epi32(-1));
    // The cells' bytes sign-extended; lanes off the cells read cell 0.
    I set = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(k.cells), cell, valid, 1);
    // The gather fetches four bytes from each cell's offset, so k.cells needs three readable bytes
    // after its last cell. The two shifts keep just the lowest byte with its sign: 0xFF becomes
    // -1, 0x05 stays 5.
    set = _mm256_srai_epi32(_mm256_slli_epi32(set, 24), 24);
    // A negative byte marks a cell with no ready set; such lanes are still undecided, like those
    // off the cells.
    I decided = _mm256_and_si256(valid, _mm256_cmpgt_epi32(set, _mm256_set1_epi32(-1)));
    // Each set is four floats: cosine, sine, lightness sum and saturation factor. Set 3 thus
    // starts at float 12. Undecided lanes read set 0 merely as a filler.
    const I at = _mm256_slli_epi32(_mm256_and_si256(set, decided), 2);
    const float* sets = &k.sets[0][0];
    F cosH = _mm256_i32gather_ps(sets, at, 4);
    F sinH = _mm256_i32gather_ps(sets + 1, at, 4);
    F m = _mm256_i32gather_ps(sets + 2, at, 4);
    F f = _mm256_i32gather_ps(sets + 3, at, 4);
    if (_mm256_movemask_ps(_mm256_castsi256_ps(decided)) != 0xFF) {
        // The other lanes by the rule's own angle, where the lanes find it.
        __m128 sureLo, sureHi;
        const __m128 xLo =
            RuleAngle(_mm256_cvtps_pd(_mm256_castps256_ps128(yb)), _mm256_cvtps_pd(_mm256_castps256_ps128(xa)), sureLo);
        const __m128 xHi = RuleAngle(_mm256_cvtps_pd(_mm256_extractf128_ps(yb, 1)),
                                     _mm256_cvtps_pd(_mm256_extractf128_ps(xa, 1)), sureHi);
        F x = _mm256_set_m128(xHi, xLo);
        x = Sel(Lt(x, _mm256_setzero_ps()), x, Add(x, Set(6.28318530717959f)));
        // Both offsets are finite and not both 0 for 16-bit samples.
        const I exact = _mm256_andnot_si256(decided, _mm256_castps_si256(_mm256_set_m128(sureHi, sureLo)));
        // Only lanes that are both undecided and sure of their angle take the computed sums; lanes
        // already served by a cell keep theirs.
        if (_mm256_movemask_ps(_mm256_castsi256_ps(exact)) != 0) {
            F c2, s2, m2, f2;
            RuleSums(k, x, c2, s2, m2, f2);
            const F e = _mm256_castsi256_ps(exact);
            cosH = Sel(e, cosH, c2);
            sinH = Sel(e, sinH, s2);
            m = Sel(e, m, m2);
            f = Sel(e, f, f2);
            decided = _mm256_or_si256(decided, exact);
        }
    }
    const unsigned pending = unsigned(~_mm256_movemask_ps(_mm256_castsi256_ps(decided))) & 0xFFu;
    // Nothing has been written to d on this path, so the caller has to fill it from the source.
    if (pending == 0xFFu)
        return pending;

    const F two = Set(2.0f), one = Set(1.0f), zero = _mm256_setzero_ps();
    const F K = Max(Abs(Mul(two, xa)), Abs(Mul(two, yb)));
    // Near-grey pixels have no reliable hue, so below this chroma the ranges' lightness sum is not
    // applied further down and only the master lightness acts.
    const F shifts = Ge(K, Set(0.019f));
    const F A = Mul(two, xa), Bc = Mul(two, yb);
    F A1 = Sub(Mul(A, cosH), Mul(Bc, sinH));
    F B1 = Add(Mul(Bc, cosH), Mul(A, sinH));
    const F n = Clamp01(Max(Abs(A1), Abs(B1)));
    // A saturation gain is dropped for near-grey pixels, which would otherwise have their slight
    // tint blown up; a reduction still applies.
    f = Sel(_mm256_and_ps(Gt(f, zero), Lt(n, Set(0.019f))), f, zero);
    // This is 1 + f apart from rounding. It is used only where n is at least 0.001, so a quotient
    // by a zero n is discarded.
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
    // The result may overshoot by far after the gain above. Clamping the larger component and
    // scaling both by the same q brings them into range without changing the hue: Fm = 2 with ms =
    // 0 gives G = 1 and q = 0.5. Tiny Fm skips the scaling, which also discards 0 / 0.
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
        // A negative master scales towards black, a positive one moves towards white: Lm = -0.5
        // takes 0.8 to 0.4, Lm = 0.5 takes 0.2 to 0.6.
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

    // Undecided lanes get their source samples back, so even in place the caller can still compute
    // them from d.
    const I keep = _mm256_xor_si256(decided, _mm256_set1_epi32(-1));
    Store16(d[0], _mm256_blendv_epi8(Rounded16(Mul(L2, scale)), Li, keep));
    Store16(d[1], _mm256_blendv_epi8(Rounded16(Mul(outA, scale)), ai, keep));
    Store16(d[2], _mm256_blendv_epi8(Rounded16(Mul(outB, scale)), bi, keep));
    return pending;
}

} // namespace

void LabAtan2Avx2ForTesting(const double* y, const double* x, double* out, int n)
{
    // Only whole groups of four are computed: n = 10 fills out[0] to out[7].
    for (int i = 0; i + 4 <= n; i += 4)
        _mm256_storeu_pd(out + i, AtanAccurate(_mm256_loadu_pd(y + i), _mm256_loadu_pd(x + i)));
}

// Returns how many pixels were left over and lists their indices in pending, in ascending order;
// pending needs room for n entries. Those pixels hold their source samples in d. Either all three
// planes are processed in place or none, because only plane 0 is compared below.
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
        // Eight stored nothing when all its lanes are pending, so the 16 bytes of each channel are
        // copied here, unless d already is the source.
        if (bits == 0xFFu && s[0] != d[0])
            for (int c = 0; c < 3; ++c)
                std::memcpy(di[c], si[c], 16);
        note(bits, i, 8);
    }
    // The last 1 to 7 pixels go through zero-padded buffers, so nothing is read or written past n.
    // For n = 19, two full steps leave rest = 3. The padding lanes are computed as ordinary
    // pixels, but are neither copied to d nor noted as pending.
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
