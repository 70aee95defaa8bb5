// AVX-512 rows of the Color and Luminosity rules of the RGB first pass:
// YccRowAvx2 (ComponentKernels_avx2.cpp) sixteen pixels a step, the same
// operations in the same order on every lane. Compares give mask
// registers; the gamut scalings divide only when some lane of the sixteen
// takes them and the limit compares divide only when some lane lies in the
// band where the product with the reciprocal could decide otherwise, and
// every lane's result is the one it gets on its own, so the stored values
// are the scalar rule's bits.
#include "datastorage/kernels/OpaqueMix_avx512.h"
#include "document/ComponentKernelsSimd.h"

#include <type_traits>

// GCC 12 takes the deliberately undefined vectors inside the AVX-512
// conversion intrinsics for uninitialised reads of ours (maybe, and, once
// the steps' vectors are held in arrays, definite).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

namespace Zorpa::Document::Detail {

namespace {

inline __m512 Load(const uint8_t* p) noexcept
{
    return _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))),
                         _mm512_set1_ps(1.0f / 255.0f));
}

inline __m512 Load(const uint16_t* p) noexcept
{
    return _mm512_mul_ps(
        _mm512_cvtepi32_ps(_mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)))),
        _mm512_set1_ps(1.0f / 65535.0f));
}

inline __m512 Load(const float* p) noexcept { return _mm512_loadu_ps(p); }

// Half the unit value of integer samples: the unit value's product by 0.5,
// exact (no unit value of a sample is subnormal), formed with the scale's
// own half, 2^-1 times its reciprocal, also exact. A product k x by a unit
// value x equals (2 k) (x / 2), 2 k exact too, so the first pass's chroma
// takes these halves with doubled constants and its terms 0.5 x as they
// are, two products less.
inline __m512 LoadHalf(const uint8_t* p) noexcept
{
    return _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))),
                         _mm512_set1_ps(0.5f * (1.0f / 255.0f)));
}

inline __m512 LoadHalf(const uint16_t* p) noexcept
{
    return _mm512_mul_ps(
        _mm512_cvtepi32_ps(_mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)))),
        _mm512_set1_ps(0.5f * (1.0f / 65535.0f)));
}

inline __m512 Mul(float k, __m512 v) noexcept { return _mm512_mul_ps(_mm512_set1_ps(k), v); }

// Where mask is set, (cb, cr) scaled by num / den; nothing when no lane is.
inline void ScaleWhere(__mmask16 mask, __m512 num, __m512 den, __m512& cb, __m512& cr) noexcept
{
    if (mask == 0)
        return;
    const __m512 s = _mm512_maskz_div_ps(mask, num, den);
    cb = _mm512_mask_mul_ps(cb, mask, cb, s);
    cr = _mm512_mask_mul_ps(cr, mask, cr, s);
}

// x < num / k (Below) or x > num / k as the correctly rounded quotient
// decides it, k > 0 and inv = 1.0f / k: the argument of the AVX2 rows'
// CompareQuotient holds lane by lane. Float planes divide.
template <bool Below, bool Exact>
inline __mmask16 CompareQuotient(__m512 x, __m512 num, __m512 k, __m512 inv) noexcept
{
    constexpr int kPred = Below ? _CMP_LT_OS : _CMP_GT_OS;
    if constexpr (!Exact) {
        const __m512 t = _mm512_mul_ps(num, inv);
        const __m512 gap = _mm512_abs_ps(_mm512_sub_ps(x, t));
        const __m512 band = _mm512_mul_ps(_mm512_abs_ps(t), _mm512_set1_ps(1.0f / 1048576.0f));
        if (_mm512_cmp_ps_mask(gap, band, _CMP_LE_OQ) == 0)
            return _mm512_cmp_ps_mask(x, t, kPred);
    }
    return _mm512_cmp_ps_mask(x, _mm512_div_ps(num, k), kPred);
}

// Whether no lane can take one of the four limit tests, for integer planes
// (finite Y of 0 or at least 0.114 / 65535), from the chroma's product p
// with the test's constant k (1.772 cb or 1.402 cr, as the scaling's
// denominator forms it). The lower test, x < -Y / k, is clear where
// p > -Y (1 - 2^-16); the upper one, x > (1 - Y) / k, where
// p < (1 - Y) (1 - 2^-16) and that bound is above 0. With the roundings of
// p and of the bound (2^-24 each) a clear lane's |x| stays below
// Y / k (1 - 2^-17) (or (1 - Y) / k (1 - 2^-17)), under the correctly
// rounded quotient, so the compare is false as the division decides it; an
// x on the other side of 0 is never below -Y / k <= 0 (above
// (1 - Y) / k > 0). Y = 0 leaves only x > 0 clear of the lower test, and a
// bound of 0 or less no lane of the upper.
inline bool ClearOfLower(__m512 p, __m512 lowerBound) noexcept
{
    return _mm512_cmp_ps_mask(p, lowerBound, _CMP_GT_OQ) == 0xFFFF;
}

inline bool ClearOfUpper(__m512 p, __m512 upperBound, __mmask16 upperPositive) noexcept
{
    return (_mm512_cmp_ps_mask(p, upperBound, _CMP_LT_OQ) & upperPositive) == 0xFFFF;
}

// Above 1 gives 1, below 0 gives 0, anything else (NaN and -0 too) stays:
// MAXPS and MINPS return their second operand, v, where it is NaN and
// where both are zeros, and 1 where v is 1.
inline __m512 Clamp01(__m512 v) noexcept
{
    return _mm512_min_ps(_mm512_set1_ps(1.0f), _mm512_max_ps(_mm512_setzero_ps(), v));
}

// K steps of sixteen pixels from pixel i, stage by stage: the gamut tests
// of a step form a chain of dependent divisions and products, and the
// chains of two steps side by side overlap. Each step's lanes take the same
// operations as a step alone.
template <class T, int K, bool Luminosity>
__attribute__((always_inline)) inline void YccVectors(const T* const b[3], const T* const l[3], int i,
                                                      __m512 (&out)[K][3], __m512 (&back)[K][3]) noexcept
{
    constexpr bool luminosity = Luminosity;
    // The chroma side from halves of its unit values where nothing else
    // takes those (the Color rule's layer; float samples as they are).
    constexpr bool kHalves = !Luminosity && !std::is_same<T, float>::value;
    constexpr bool kExact = std::is_same<T, float>::value;
    const __m512 m = _mm512_set1_ps(1.0f);
    const __m512 k1772 = _mm512_set1_ps(1.772f), k1402 = _mm512_set1_ps(1.402f);
    const __m512 i1772 = _mm512_set1_ps(1.0f / 1.772f), i1402 = _mm512_set1_ps(1.0f / 1.402f);
    // Y from one side, chroma from the other.
    const T* const* ys = luminosity ? l : b;
    const T* const* cs = luminosity ? b : l;
    __m512 y[K], cb[K], cr[K], g[K], ny[K], my[K], lower[K], upper[K];
    __mmask16 upperPositive[K];
#pragma GCC unroll 2
    for (int s = 0; s < K; ++s) {
        const int at = i + 16 * s;
        const __m512 yr = Load(ys[0] + at), yg = Load(ys[1] + at), yb = Load(ys[2] + at);
        y[s] = _mm512_add_ps(_mm512_add_ps(Mul(0.299f, yr), Mul(0.587f, yg)), Mul(0.114f, yb));
        if constexpr (kHalves) {
            const __m512 hr = LoadHalf(cs[0] + at), hg = LoadHalf(cs[1] + at), hb = LoadHalf(cs[2] + at);
            back[s][0] = yr;
            back[s][1] = yg;
            back[s][2] = yb;
            cb[s] = _mm512_add_ps(_mm512_sub_ps(Mul(2.0f * -0.16874f, hr), Mul(2.0f * 0.33126f, hg)), hb);
            cr[s] = _mm512_sub_ps(_mm512_sub_ps(hr, Mul(2.0f * 0.41869f, hg)), Mul(2.0f * 0.08131f, hb));
        } else {
            const __m512 cr0 = Load(cs[0] + at), cg0 = Load(cs[1] + at), cb0 = Load(cs[2] + at);
            back[s][0] = luminosity ? cr0 : yr;
            back[s][1] = luminosity ? cg0 : yg;
            back[s][2] = luminosity ? cb0 : yb;
            cb[s] = _mm512_add_ps(_mm512_sub_ps(Mul(-0.16874f, cr0), Mul(0.33126f, cg0)), Mul(0.5f, cb0));
            cr[s] = _mm512_sub_ps(_mm512_sub_ps(Mul(0.5f, cr0), Mul(0.41869f, cg0)), Mul(0.08131f, cb0));
        }
        // The six gamut tests in their order.
        g[s] = _mm512_sub_ps(_mm512_sub_ps(y[s], Mul(0.34414f, cb[s])), Mul(0.71414f, cr[s]));
    }
    // G is formed again only where the first test scaled some lane.
#pragma GCC unroll 2
    for (int s = 0; s < K; ++s) {
        const __mmask16 under = _mm512_cmp_ps_mask(g[s], _mm512_setzero_ps(), _CMP_LT_OS);
        if (under != 0) {
            ScaleWhere(under, y[s], _mm512_add_ps(Mul(0.71414f, cr[s]), Mul(0.34414f, cb[s])), cb[s], cr[s]);
            g[s] = _mm512_sub_ps(_mm512_sub_ps(y[s], Mul(0.34414f, cb[s])), Mul(0.71414f, cr[s]));
        }
    }
#pragma GCC unroll 2
    for (int s = 0; s < K; ++s) {
        const __m512 ym = _mm512_sub_ps(y[s], m);
        ScaleWhere(_mm512_cmp_ps_mask(g[s], m, _CMP_GT_OS), ym,
                   _mm512_add_ps(Mul(0.71414f, cr[s]), Mul(0.34414f, cb[s])), cb[s], cr[s]);
        // -y by its sign bit, as the AVX2 rows form it (0 - y would give +0
        // for y = +0).
        ny[s] = _mm512_castsi512_ps(_mm512_xor_si512(_mm512_castps_si512(y[s]), _mm512_set1_epi32(int(0x80000000u))));
        my[s] = _mm512_sub_ps(m, y[s]);
        const __m512 shrink = _mm512_set1_ps(1.0f - 1.0f / 65536.0f);
        lower[s] = _mm512_mul_ps(ny[s], shrink);
        upper[s] = _mm512_mul_ps(my[s], shrink);
        upperPositive[s] = _mm512_cmp_ps_mask(upper[s], _mm512_setzero_ps(), _CMP_GT_OQ);
    }
    // Each limit test runs only where some lane lies near its limit (every
    // test for float planes); a test that scales no lane leaves cb and cr
    // as they were for the next.
#pragma GCC unroll 2
    for (int s = 0; s < K; ++s) {
        const __m512 p = _mm512_mul_ps(k1772, cb[s]);
        if (kExact || !ClearOfLower(p, lower[s]))
            ScaleWhere(CompareQuotient<true, kExact>(cb[s], ny[s], k1772, i1772), ny[s], p, cb[s], cr[s]);
    }
#pragma GCC unroll 2
    for (int s = 0; s < K; ++s) {
        const __m512 p = _mm512_mul_ps(k1772, cb[s]);
        if (kExact || !ClearOfUpper(p, upper[s], upperPositive[s]))
            ScaleWhere(CompareQuotient<false, kExact>(cb[s], my[s], k1772, i1772), my[s], p, cb[s], cr[s]);
    }
#pragma GCC unroll 2
    for (int s = 0; s < K; ++s) {
        const __m512 p = _mm512_mul_ps(k1402, cr[s]);
        if (kExact || !ClearOfLower(p, lower[s]))
            ScaleWhere(CompareQuotient<true, kExact>(cr[s], ny[s], k1402, i1402), ny[s], p, cb[s], cr[s]);
    }
#pragma GCC unroll 2
    for (int s = 0; s < K; ++s) {
        const __m512 p = _mm512_mul_ps(k1402, cr[s]);
        if (kExact || !ClearOfUpper(p, upper[s], upperPositive[s]))
            ScaleWhere(CompareQuotient<false, kExact>(cr[s], my[s], k1402, i1402), my[s], p, cb[s], cr[s]);
    }
#pragma GCC unroll 2
    for (int s = 0; s < K; ++s) {
        const __m512 r = _mm512_add_ps(Mul(1.402f, cr[s]), y[s]);
        const __m512 gg = _mm512_sub_ps(_mm512_sub_ps(y[s], Mul(0.34414f, cb[s])), Mul(0.71414f, cr[s]));
        const __m512 bb = _mm512_add_ps(Mul(1.772f, cb[s]), y[s]);
        out[s][0] = Clamp01(r);
        out[s][1] = Clamp01(gg);
        out[s][2] = Clamp01(bb);
    }
}

template <class T, int K, bool Luminosity>
inline void YccSteps(const T* const b[3], const T* const l[3], float* const w[3], int i) noexcept
{
    __m512 out[K][3], back[K][3];
    YccVectors<T, K, Luminosity>(b, l, i, out, back);
#pragma GCC unroll 2
    for (int s = 0; s < K; ++s)
        for (int k = 0; k < 3; ++k)
            _mm512_storeu_ps(w[k] + i + 16 * s, out[s][k]);
}

// The mix of the component modes' compositing for sixteen 8-bit pixels over
// an opaque backdrop, colour c (the first pass's clamped colour) and the
// backdrop's unit values x1: the step HslIntegerRows of
// datastorage/kernels/ComponentBlend_avx512.cpp stores for plain planes.
inline void MixOpaque8(uint8_t* const d[3], int at, const __m512 (&c)[3], const __m512 (&x1)[3], __m512 a2v) noexcept
{
    const DataStorage::Simd::OpaqueMix16 mix(a2v);
    for (int k = 0; k < 3; ++k)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d[k] + at),
                         _mm512_cvtepi32_epi8(mix.Bounded(x1[k], c[k], _mm512_set1_ps(255.0f))));
}

// Whether the sixteen 8-bit alphas from p are all full: 255 is the one
// sample whose unit value (v x 1/255 in float) is 1.
inline bool Opaque8(const uint8_t* p) noexcept
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xFF)))) == 0xFFFF;
}

// Sixteen 8-bit alphas as the mix rows take them: unit values, the layer's
// times the opacity.
inline __m512 Alpha8(const uint8_t* p) noexcept { return Load(p); }

template <class T, bool Luminosity>
void YccRows(const T* const b[3], const T* const l[3], float* const w[3], int i, int n) noexcept
{
    const int end = i + n;
    for (; i + 32 <= end; i += 32)
        YccSteps<T, 2, Luminosity>(b, l, w, i);
    if (i < end)
        YccSteps<T, 1, Luminosity>(b, l, w, i);
}

template <bool Luminosity>
int YccMixRows(const uint8_t* const b[3], const uint8_t* const l[3], const uint8_t* a1, const uint8_t* a2,
               uint8_t* const d[3], float opacity, float* const w[3], int n, uint8_t* deferred) noexcept
{
    const __m512 op = _mm512_set1_ps(opacity);
    int later = 0;
    const auto mixOrKeep = [&](int at, const __m512(&c)[3], const __m512(&x1)[3]) {
        if (Opaque8(a1 + at)) {
            MixOpaque8(d, at, c, x1, _mm512_mul_ps(Alpha8(a2 + at), op));
            deferred[at / 16] = 0;
            return;
        }
        for (int k = 0; k < 3; ++k)
            _mm512_storeu_ps(w[k] + at, c[k]);
        deferred[at / 16] = 1;
        ++later;
    };
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        __m512 out[2][3], back[2][3];
        YccVectors<uint8_t, 2, Luminosity>(b, l, i, out, back);
        mixOrKeep(i, out[0], back[0]);
        mixOrKeep(i + 16, out[1], back[1]);
    }
    if (i < n) {
        __m512 out[1][3], back[1][3];
        YccVectors<uint8_t, 1, Luminosity>(b, l, i, out, back);
        mixOrKeep(i, out[0], back[0]);
    }
    return later;
}

} // namespace

template <class T>
void YccRowAvx512(bool luminosity, const T* const b[3], const T* const l[3], float* const w[3], int i, int n) noexcept
{
    if (luminosity)
        YccRows<T, true>(b, l, w, i, n);
    else
        YccRows<T, false>(b, l, w, i, n);
}

int YccMixRowAvx512(bool luminosity, const uint8_t* const b[3], const uint8_t* const l[3], const uint8_t* a1,
                    const uint8_t* a2, uint8_t* const d[3], float opacity, float* const w[3], int n,
                    uint8_t* deferred) noexcept
{
    return luminosity ? YccMixRows<true>(b, l, a1, a2, d, opacity, w, n, deferred)
                      : YccMixRows<false>(b, l, a1, a2, d, opacity, w, n, deferred);
}

template void YccRowAvx512<uint8_t>(bool, const uint8_t* const[3], const uint8_t* const[3], float* const[3], int,
                                    int) noexcept;
template void YccRowAvx512<uint16_t>(bool, const uint16_t* const[3], const uint16_t* const[3], float* const[3], int,
                                     int) noexcept;
template void YccRowAvx512<float>(bool, const float* const[3], const float* const[3], float* const[3], int,
                                  int) noexcept;

} // namespace Zorpa::Document::Detail
