// StripeShift in eight float lanes, without fused multiply-adds (the
// project compiles with -ffp-contract=off).
#include "effects/group2/StripesRows.h"

#include <immintrin.h>

namespace Zorpa::Effects::StripesRows {

namespace {

// The intrinsic takes its arguments the other way round and looks only at the top bit of each
// lane, so an integer lane of -1 serves as a mask as well as a comparison result does.
inline __m256 Select(__m256 mask, __m256 yes, __m256 no) { return _mm256_blendv_ps(no, yes, mask); }
// Ordered comparisons: a NaN operand gives false, as with the scalar operators.
inline __m256 Lt(__m256 a, __m256 b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
inline __m256 Gt(__m256 a, __m256 b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
inline __m256 Eq(__m256 a, __m256 b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }
inline __m256 Set(float v) { return _mm256_set1_ps(v); }

// std::min(1, std::max(0, v)).
inline __m256 Clamp01(__m256 v) { return _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), Set(1.0f)); }

// Computes the formula of each hue range for every lane, then selects from the last range to the
// first, so the lowest range that holds t wins. With p = 0.2, q = 0.8 and t = 1/12 all three tests
// hold and the final select gives 0.2 + 0.6 * 6 / 12 = 0.5.
inline __m256 HueToComponent(__m256 p, __m256 q, __m256 t)
{
    const __m256 one = Set(1.0f);
    // One turn each way is enough for a hue in 0..1 moved by a third.
    t = Select(Lt(t, _mm256_setzero_ps()), _mm256_add_ps(t, one), t);
    t = Select(Gt(t, one), _mm256_sub_ps(t, one), t);
    const __m256 qp = _mm256_sub_ps(q, p);
    const __m256 rising = _mm256_add_ps(p, _mm256_mul_ps(_mm256_mul_ps(qp, Set(6.0f)), t));
    const __m256 falling =
        _mm256_add_ps(p, _mm256_mul_ps(_mm256_mul_ps(qp, _mm256_sub_ps(Set(2.0f / 3.0f), t)), Set(6.0f)));
    __m256 v = Select(Lt(t, Set(2.0f / 3.0f)), falling, p);
    v = Select(Lt(t, Set(0.5f)), q, v);
    return Select(Lt(t, Set(1.0f / 6.0f)), rising, v);
}

} // namespace

// The aligned loads and stores rely on the alignas(32) of ShiftLanes.
void ShiftAvx2(ShiftLanes& s)
{
    const __m256 zero = _mm256_setzero_ps(), one = Set(1.0f);
    const __m256 r = _mm256_load_ps(s.r), g = _mm256_load_ps(s.g), b = _mm256_load_ps(s.b);
    const __m256 k = _mm256_load_ps(s.k);
    const __m256 colorize = _mm256_castsi256_ps(_mm256_load_si256(reinterpret_cast<const __m256i*>(s.colorize)));

    // RGB to HSL; std::max / std::min of {r, g, b} keep the first of equals.
    __m256 mx = Select(Lt(r, g), g, r);
    mx = Select(Lt(mx, b), b, mx);
    __m256 mn = Select(Lt(g, r), g, r);
    mn = Select(Lt(b, mn), b, mn);
    const __m256 l = _mm256_mul_ps(_mm256_add_ps(mx, mn), Set(0.5f));
    const __m256 grey = Eq(mx, mn);
    const __m256 dd = _mm256_sub_ps(mx, mn);
    // Both quotients are computed in every lane. Black and white give 0 / 0 here, and grey lanes
    // divide by zero in the hue as well; the grey selects below replace those results.
    __m256 sat = Select(Lt(l, Set(0.5f)), _mm256_div_ps(dd, _mm256_add_ps(mx, mn)),
                        _mm256_div_ps(dd, _mm256_sub_ps(_mm256_sub_ps(Set(2.0f), mx), mn)));
    // Blue's formula is the default, then green and red override it, so red wins a tie for the
    // maximum.
    __m256 h = _mm256_add_ps(_mm256_div_ps(_mm256_sub_ps(r, g), dd), Set(4.0f));
    h = Select(Eq(g, mx), _mm256_add_ps(_mm256_div_ps(_mm256_sub_ps(b, r), dd), Set(2.0f)), h);
    h = Select(Eq(r, mx), _mm256_div_ps(_mm256_sub_ps(g, b), dd), h);
    h = _mm256_div_ps(h, Set(6.0f));
    // For (1, 0, 0.5) the red formula gives -0.5, a sixth of it is -0.083, and the turn makes it
    // 0.917.
    h = Select(Lt(h, zero), _mm256_add_ps(h, one), h);
    // A hue of -1 marks a lane without one: it fails the test for shifted and later counts as
    // flat, so grey stays grey unless the side colourises.
    h = Select(grey, Set(-1.0f), h);
    sat = Select(grey, zero, sat);

    // The side's shift: its own hue and saturation when it colourises, else
    // the hue turned (wrapped into 0..1 step by step) and the saturation
    // moved, for chromatic pixels.
    const __m256 shifted = _mm256_andnot_ps(colorize, _mm256_cmp_ps(h, zero, _CMP_GE_OQ));
    __m256 hs = _mm256_add_ps(h, _mm256_mul_ps(k, _mm256_load_ps(s.hueDelta)));
    // The mask keeps grey and colourised lanes from holding the loop, and lanes already in range
    // stay as they are while others still turn. A hue of exactly 1 is left at 1.
    for (;;) {
        const __m256 below = _mm256_and_ps(shifted, Lt(hs, zero));
        if (_mm256_movemask_ps(below) == 0)
            break;
        hs = Select(below, _mm256_add_ps(hs, one), hs);
    }
    for (;;) {
        const __m256 above = _mm256_and_ps(shifted, Gt(hs, one));
        if (_mm256_movemask_ps(above) == 0)
            break;
        hs = Select(above, _mm256_sub_ps(hs, one), hs);
    }
    // The root makes the move smaller for pale pixels: saturation 0.25 with k * satDelta = 0.4
    // becomes 0.25 + 0.4 * 0.5 = 0.45.
    const __m256 ss =
        Clamp01(_mm256_add_ps(sat, _mm256_mul_ps(_mm256_mul_ps(k, _mm256_load_ps(s.satDelta)), _mm256_sqrt_ps(sat))));
    h = Select(shifted, hs, h);
    sat = Select(shifted, ss, sat);
    // Comes after the shift and also replaces the -1 of grey lanes, which is how they take on
    // colour.
    h = Select(colorize, _mm256_load_ps(s.hue), h);
    sat = Select(colorize, _mm256_load_ps(s.saturation), sat);

    // HSL to RGB.
    const __m256 q = Select(Lt(l, Set(0.5f)), _mm256_mul_ps(l, _mm256_add_ps(one, sat)),
                            _mm256_sub_ps(_mm256_add_ps(l, sat), _mm256_mul_ps(l, sat)));
    const __m256 p = _mm256_sub_ps(_mm256_mul_ps(Set(2.0f), l), q);
    const __m256 flat = _mm256_or_ps(Eq(sat, zero), Lt(h, zero));
    const __m256 lc = Clamp01(l);
    __m256 out[3] = {
        Select(flat, lc, Clamp01(HueToComponent(p, q, _mm256_add_ps(h, Set(1.0f / 3.0f))))),
        Select(flat, lc, Clamp01(HueToComponent(p, q, h))),
        Select(flat, lc, Clamp01(HueToComponent(p, q, _mm256_sub_ps(h, Set(1.0f / 3.0f))))),
    };

    const __m256 v = _mm256_mul_ps(k, _mm256_load_ps(s.lumDelta));
    // Unordered, so NaN counts as different from zero, as with the scalar !=.
    const __m256 moved = _mm256_cmp_ps(v, zero, _CMP_NEQ_UQ);
    if (_mm256_movemask_ps(moved) != 0) {
        const __m256 darker = Lt(v, zero);
        const __m256 dim = _mm256_add_ps(one, _mm256_mul_ps(Set(0.6f), v));
        for (__m256& c : out) {
            // Brightening covers part of the way left to 1: c = 0.05 with v = 0.5 gives 0.05 + 0.5
            // * 0.95 * 0.5 = 0.2875.
            const __m256 up = Clamp01(_mm256_add_ps(c, _mm256_mul_ps(_mm256_mul_ps(v, _mm256_sub_ps(one, c)),
                                                                     _mm256_sqrt_ps(_mm256_add_ps(c, Set(0.2f))))));
            c = Select(moved, Select(darker, _mm256_mul_ps(c, dim), up), c);
        }
    }

    // Only colourised lanes are mixed with their input; in the others k has already scaled each
    // delta, and mixing would apply it twice.
    const __m256 keep = _mm256_sub_ps(one, k);
    const __m256 in[3] = {r, g, b};
    float* dst[3] = {s.r, s.g, s.b};
    for (int c = 0; c < 3; ++c)
        _mm256_store_ps(dst[c],
                        Select(colorize, _mm256_add_ps(_mm256_mul_ps(keep, in[c]), _mm256_mul_ps(k, out[c])), out[c]));
}

// Works out three candidates for each pixel (before, in and after the start stripe) and selects by
// where X lies against h0 and h1. a and b are the distances to the stripe's lower and upper edge,
// or 1e6 where no stripe lies beyond that edge.
void StripesAtAvx2(const StripeGeometry& q, int x0, double py, int n, int* stripe, double* a, double* b)
{
    const __m256d P0x = _mm256_set1_pd(q.P0x), sinL = _mm256_set1_pd(q.sin), sigma = _mm256_set1_pd(q.sigma);
    const __m256d L = _mm256_set1_pd(q.L), g = _mm256_set1_pd(q.g), h0 = _mm256_set1_pd(q.h0),
                  h1 = _mm256_set1_pd(q.h1), half = _mm256_set1_pd(0.5), none = _mm256_set1_pd(1e6);
    const __m256d ySide =
        _mm256_mul_pd(_mm256_sub_pd(_mm256_set1_pd(py), _mm256_set1_pd(q.P0y)), _mm256_set1_pd(q.cos));
    const __m128i d = _mm_set1_epi32(q.d), dLess1 = _mm_set1_epi32(q.d - 1), one = _mm_set1_epi32(1),
                  lastC = _mm_set1_epi32(q.C - 1);
    // Lanes where an int condition holds, as a double mask.
    auto wide = [](__m128i m) { return _mm256_castsi256_pd(_mm256_cvtepi32_epi64(m)); };
    for (int j = 0; j < n; j += 4) {
        const __m128i xs = _mm_add_epi32(_mm_set1_epi32(x0 + j), _mm_setr_epi32(0, 1, 2, 3));
        const __m256d px = _mm256_add_pd(_mm256_cvtepi32_pd(xs), half);
        __m256d X = _mm256_mul_pd(sigma, _mm256_sub_pd(_mm256_mul_pd(_mm256_sub_pd(px, P0x), sinL), ySide));
        // std::max(0.0, X) (NaN gives 0), then std::min(L, X).
        X = _mm256_min_pd(_mm256_max_pd(X, _mm256_setzero_pd()), L);
        // X < h0: the stripes before the start stripe.
        const __m128i iA = _mm_min_epi32(_mm256_cvttpd_epi32(_mm256_div_pd(X, g)), dLess1);
        // With g = 10, X = 23 and d = 5, iA is 2, aA is 3 and bA is 7.
        const __m256d aA = _mm256_blendv_pd(none, _mm256_sub_pd(X, _mm256_mul_pd(_mm256_cvtepi32_pd(iA), g)),
                                            wide(_mm_cmpgt_epi32(iA, _mm_setzero_si128())));
        const __m256d bA =
            _mm256_blendv_pd(none, _mm256_sub_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm_add_epi32(iA, one)), g), X),
                             wide(_mm_cmplt_epi32(iA, lastC)));
        // X >= h1: the stripes after it.
        const __m256d u = _mm256_sub_pd(X, h1);
        const __m128i jB = _mm256_cvttpd_epi32(_mm256_floor_pd(_mm256_div_pd(u, g)));
        const __m128i iB = _mm_min_epi32(_mm_add_epi32(_mm_add_epi32(d, one), jB), lastC);
        // Counted back from the capped iB, so that past the last edge aB still runs from the last
        // stripe's start. With d = 2, C = 6, g = 10 and u = 47, jB is 4, iB is capped to 5, jj is
        // 2 and aB is 27.
        const __m128i jj = _mm_sub_epi32(_mm_sub_epi32(iB, d), one);
        const __m256d aB = _mm256_sub_pd(u, _mm256_mul_pd(_mm256_cvtepi32_pd(jj), g));
        const __m256d bB =
            _mm256_blendv_pd(none, _mm256_sub_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm_add_epi32(jj, one)), g), u),
                             wide(_mm_cmplt_epi32(iB, lastC)));
        // Between: the start stripe.
        const __m256d aC = q.d >= 1 ? _mm256_sub_pd(X, h0) : none;
        // d and C are the same for the whole row, so a plain condition does.
        const __m256d bC = q.d < q.C - 1 ? _mm256_sub_pd(h1, X) : none;
        const __m256d inA = _mm256_cmp_pd(X, h0, _CMP_LT_OQ), inB = _mm256_cmp_pd(X, h1, _CMP_GE_OQ);
        // Narrow masks for the ints: lane k's 64-bit mask to 32 bits.
        const __m128i nA = _mm256_cvtpd_epi32(_mm256_and_pd(inA, _mm256_set1_pd(-1.0)));
        // -1.0 converts to an int with all bits set, which the bytewise blend below needs.
        const __m128i nB = _mm256_cvtpd_epi32(_mm256_and_pd(inB, _mm256_set1_pd(-1.0)));
        __m128i i = _mm_blendv_epi8(d, iB, nB);
        // iA goes in last, so X < h0 takes precedence; the blends for a and b keep the same order,
        // so all three outputs describe one stripe.
        i = _mm_blendv_epi8(i, iA, nA);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(stripe + j), i);
        _mm256_storeu_pd(a + j, _mm256_blendv_pd(_mm256_blendv_pd(aC, aB, inB), aA, inA));
        _mm256_storeu_pd(b + j, _mm256_blendv_pd(_mm256_blendv_pd(bC, bB, inB), bA, inA));
    }
}

} // namespace Zorpa::Effects::StripesRows
