// AVX2 rows of the Color and Luminosity rules of the RGB first pass: the
// operations of ComponentKernels_sse41.cpp in the same order, eight pixels a
// step. Every operation is lane-wise single precision and the project builds
// with -ffp-contract=off, so the stored values are the scalar rule's bits.
#include "document/ComponentKernelsSimd.h"

#include <immintrin.h>
#include <type_traits>

namespace Zorpa::Document::Detail {

namespace {

inline __m256 Load(const uint8_t* p) noexcept
{
    return _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)))),
                         _mm256_set1_ps(1.0f / 255.0f));
}

inline __m256 Load(const uint16_t* p) noexcept
{
    return _mm256_mul_ps(
        _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))),
        _mm256_set1_ps(1.0f / 65535.0f));
}

inline __m256 Load(const float* p) noexcept { return _mm256_loadu_ps(p); }

inline __m256 Mul(float k, __m256 v) noexcept { return _mm256_mul_ps(_mm256_set1_ps(k), v); }

// Where mask is set, (cb, cr) scaled by num / den. The quotient is computed
// only when some lane is set: the lanes that are not keep their values
// whatever it would be.
inline void ScaleWhere(__m256 mask, __m256 num, __m256 den, __m256& cb, __m256& cr) noexcept
{
    if (_mm256_movemask_ps(mask) == 0)
        return;
    const __m256 s = _mm256_div_ps(num, den);
    cb = _mm256_blendv_ps(cb, _mm256_mul_ps(cb, s), mask);
    cr = _mm256_blendv_ps(cr, _mm256_mul_ps(cr, s), mask);
}

// The compare x < num / k (Below) or x > num / k with the quotient the
// correctly rounded division gives, for a constant k > 0 with inv =
// 1.0f / k. With finite, normal or zero lanes (the samples of integer
// planes give nothing else), num * inv lies within 3 * 2^-24 of its size
// from num / k, so where x is further than 2^-20 of that size from it the
// product decides as the quotient would; zeros decide alike too (both are
// 0 with the sign of num). Only a group with a lane inside that band pays
// for the division. Float planes (infinities, NaN, subnormals) divide.
template <bool Below, bool Exact>
inline __m256 CompareQuotient(__m256 x, __m256 num, __m256 k, __m256 inv) noexcept
{
    constexpr int kPred = Below ? _CMP_LT_OS : _CMP_GT_OS;
    if constexpr (!Exact) {
        const __m256 t = _mm256_mul_ps(num, inv);
        const __m256 sign = _mm256_set1_ps(-0.0f);
        const __m256 gap = _mm256_andnot_ps(sign, _mm256_sub_ps(x, t));
        const __m256 band = _mm256_mul_ps(_mm256_andnot_ps(sign, t), _mm256_set1_ps(1.0f / 1048576.0f));
        if (_mm256_movemask_ps(_mm256_cmp_ps(gap, band, _CMP_LE_OQ)) == 0)
            return _mm256_cmp_ps(x, t, kPred);
    }
    return _mm256_cmp_ps(x, _mm256_div_ps(num, k), kPred);
}

// Whether no lane reaches any of the four limit compares, for integer
// planes: InsideLimits of ComponentKernels_avx512.cpp (the bound
// min(Y, 1 - Y) * (1 - 2^-16) keeps |cb| * 1.772 and |cr| * 1.402 clear of
// the correctly rounded limits, so all four compares are false).
inline bool InsideLimits(__m256 y, __m256 my, __m256 cb, __m256 cr, __m256 k1772, __m256 k1402) noexcept
{
    const __m256 sign = _mm256_set1_ps(-0.0f);
    const __m256 bound = _mm256_mul_ps(_mm256_min_ps(y, my), _mm256_set1_ps(1.0f - 1.0f / 65536.0f));
    const __m256 b = _mm256_cmp_ps(_mm256_mul_ps(_mm256_andnot_ps(sign, cb), k1772), bound, _CMP_LT_OQ);
    const __m256 r = _mm256_cmp_ps(_mm256_mul_ps(_mm256_andnot_ps(sign, cr), k1402), bound, _CMP_LT_OQ);
    return _mm256_movemask_ps(_mm256_and_ps(b, r)) == 0xFF;
}

// Above 1 gives 1, below 0 gives 0, anything else (NaN too) stays.
inline __m256 Clamp01(__m256 v) noexcept
{
    return _mm256_min_ps(_mm256_set1_ps(1.0f), _mm256_max_ps(_mm256_setzero_ps(), v));
}

} // namespace

template <class T>
void YccRowAvx2(bool luminosity, const T* const b[3], const T* const l[3], float* const w[3], int i, int n) noexcept
{
    constexpr bool kExact = std::is_same<T, float>::value;
    const __m256 m = _mm256_set1_ps(1.0f);
    for (const int end = i + n; i < end; i += 8) {
        // Y from one side, chroma from the other.
        const T* const* ys = luminosity ? l : b;
        const T* const* cs = luminosity ? b : l;
        const __m256 yr = Load(ys[0] + i), yg = Load(ys[1] + i), yb = Load(ys[2] + i);
        const __m256 cr0 = Load(cs[0] + i), cg0 = Load(cs[1] + i), cb0 = Load(cs[2] + i);
        const __m256 y = _mm256_add_ps(_mm256_add_ps(Mul(0.299f, yr), Mul(0.587f, yg)), Mul(0.114f, yb));
        __m256 cb = _mm256_add_ps(_mm256_sub_ps(Mul(-0.16874f, cr0), Mul(0.33126f, cg0)), Mul(0.5f, cb0));
        __m256 cr = _mm256_sub_ps(_mm256_sub_ps(Mul(0.5f, cr0), Mul(0.41869f, cg0)), Mul(0.08131f, cb0));
        // The six gamut tests in their order.
        // G is formed again only where the first test scaled some lane.
        __m256 g = _mm256_sub_ps(_mm256_sub_ps(y, Mul(0.34414f, cb)), Mul(0.71414f, cr));
        const __m256 under = _mm256_cmp_ps(g, _mm256_setzero_ps(), _CMP_LT_OS);
        if (_mm256_movemask_ps(under) != 0) {
            ScaleWhere(under, y, _mm256_add_ps(Mul(0.71414f, cr), Mul(0.34414f, cb)), cb, cr);
            g = _mm256_sub_ps(_mm256_sub_ps(y, Mul(0.34414f, cb)), Mul(0.71414f, cr));
        }
        const __m256 ym = _mm256_sub_ps(y, m);
        ScaleWhere(_mm256_cmp_ps(g, m, _CMP_GT_OS), ym, _mm256_add_ps(Mul(0.71414f, cr), Mul(0.34414f, cb)), cb, cr);
        const __m256 ny = _mm256_xor_ps(y, _mm256_set1_ps(-0.0f)); // -y
        const __m256 my = _mm256_sub_ps(m, y);
        const __m256 k1772 = _mm256_set1_ps(1.772f), k1402 = _mm256_set1_ps(1.402f);
        const __m256 i1772 = _mm256_set1_ps(1.0f / 1.772f), i1402 = _mm256_set1_ps(1.0f / 1.402f);
        if (kExact || !InsideLimits(y, my, cb, cr, k1772, k1402)) {
            ScaleWhere(CompareQuotient<true, kExact>(cb, ny, k1772, i1772), ny, _mm256_mul_ps(k1772, cb), cb, cr);
            ScaleWhere(CompareQuotient<false, kExact>(cb, my, k1772, i1772), my, _mm256_mul_ps(k1772, cb), cb, cr);
            ScaleWhere(CompareQuotient<true, kExact>(cr, ny, k1402, i1402), ny, _mm256_mul_ps(k1402, cr), cb, cr);
            ScaleWhere(CompareQuotient<false, kExact>(cr, my, k1402, i1402), my, _mm256_mul_ps(k1402, cr), cb, cr);
        }
        const __m256 r = _mm256_add_ps(Mul(1.402f, cr), y);
        const __m256 gg = _mm256_sub_ps(_mm256_sub_ps(y, Mul(0.34414f, cb)), Mul(0.71414f, cr));
        const __m256 bb = _mm256_add_ps(Mul(1.772f, cb), y);
        _mm256_storeu_ps(w[0] + i, Clamp01(r));
        _mm256_storeu_ps(w[1] + i, Clamp01(gg));
        _mm256_storeu_ps(w[2] + i, Clamp01(bb));
    }
}

template void YccRowAvx2<uint8_t>(bool, const uint8_t* const[3], const uint8_t* const[3], float* const[3], int,
                                  int) noexcept;
template void YccRowAvx2<uint16_t>(bool, const uint16_t* const[3], const uint16_t* const[3], float* const[3], int,
                                   int) noexcept;
template void YccRowAvx2<float>(bool, const float* const[3], const float* const[3], float* const[3], int, int) noexcept;

} // namespace Zorpa::Document::Detail
