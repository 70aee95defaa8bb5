#include "document/ComponentKernelsSimd.h"

#include <smmintrin.h>

namespace Zorpa::Document::Detail {

namespace {

inline __m128 Load(const uint8_t* p) noexcept
{
    int32_t v;
    __builtin_memcpy(&v, p, 4);
    return _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(v))), _mm_set1_ps(1.0f / 255.0f));
}

inline __m128 Load(const uint16_t* p) noexcept
{
    return _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)))),
                      _mm_set1_ps(1.0f / 65535.0f));
}

inline __m128 Load(const float* p) noexcept { return _mm_loadu_ps(p); }

inline __m128 Mul(float k, __m128 v) noexcept { return _mm_mul_ps(_mm_set1_ps(k), v); }

// Where mask is set, (cb, cr) scaled by s.
inline void ScaleWhere(__m128 mask, __m128 s, __m128& cb, __m128& cr) noexcept
{
    cb = _mm_blendv_ps(cb, _mm_mul_ps(cb, s), mask);
    cr = _mm_blendv_ps(cr, _mm_mul_ps(cr, s), mask);
}

// Above 1 gives 1, below 0 gives 0, anything else (NaN too) stays.
inline __m128 Clamp01(__m128 v) noexcept { return _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(_mm_setzero_ps(), v)); }

} // namespace

template <class T>
void YccRowSse41(bool luminosity, const T* const b[3], const T* const l[3], float* const w[3], int i, int n) noexcept
{
    const __m128 m = _mm_set1_ps(1.0f);
    for (const int end = i + n; i < end; i += 4) {
        // Y from one side, chroma from the other.
        const T* const* ys = luminosity ? l : b;
        const T* const* cs = luminosity ? b : l;
        const __m128 yr = Load(ys[0] + i), yg = Load(ys[1] + i), yb = Load(ys[2] + i);
        const __m128 cr0 = Load(cs[0] + i), cg0 = Load(cs[1] + i), cb0 = Load(cs[2] + i);
        const __m128 y = _mm_add_ps(_mm_add_ps(Mul(0.299f, yr), Mul(0.587f, yg)), Mul(0.114f, yb));
        __m128 cb = _mm_add_ps(_mm_sub_ps(Mul(-0.16874f, cr0), Mul(0.33126f, cg0)), Mul(0.5f, cb0));
        __m128 cr = _mm_sub_ps(_mm_sub_ps(Mul(0.5f, cr0), Mul(0.41869f, cg0)), Mul(0.08131f, cb0));
        // The six gamut tests in their order.
        __m128 g = _mm_sub_ps(_mm_sub_ps(y, Mul(0.34414f, cb)), Mul(0.71414f, cr));
        ScaleWhere(_mm_cmplt_ps(g, _mm_setzero_ps()), _mm_div_ps(y, _mm_add_ps(Mul(0.71414f, cr), Mul(0.34414f, cb))),
                   cb, cr);
        g = _mm_sub_ps(_mm_sub_ps(y, Mul(0.34414f, cb)), Mul(0.71414f, cr));
        const __m128 ym = _mm_sub_ps(y, m);
        ScaleWhere(_mm_cmpgt_ps(g, m), _mm_div_ps(ym, _mm_add_ps(Mul(0.71414f, cr), Mul(0.34414f, cb))), cb, cr);
        const __m128 ny = _mm_xor_ps(y, _mm_set1_ps(-0.0f)); // -y
        const __m128 my = _mm_sub_ps(m, y);
        const __m128 k1772 = _mm_set1_ps(1.772f), k1402 = _mm_set1_ps(1.402f);
        ScaleWhere(_mm_cmplt_ps(cb, _mm_div_ps(ny, k1772)), _mm_div_ps(ny, _mm_mul_ps(k1772, cb)), cb, cr);
        ScaleWhere(_mm_cmpgt_ps(cb, _mm_div_ps(my, k1772)), _mm_div_ps(my, _mm_mul_ps(k1772, cb)), cb, cr);
        ScaleWhere(_mm_cmplt_ps(cr, _mm_div_ps(ny, k1402)), _mm_div_ps(ny, _mm_mul_ps(k1402, cr)), cb, cr);
        ScaleWhere(_mm_cmpgt_ps(cr, _mm_div_ps(my, k1402)), _mm_div_ps(my, _mm_mul_ps(k1402, cr)), cb, cr);
        const __m128 r = _mm_add_ps(Mul(1.402f, cr), y);
        const __m128 gg = _mm_sub_ps(_mm_sub_ps(y, Mul(0.34414f, cb)), Mul(0.71414f, cr));
        const __m128 bb = _mm_add_ps(Mul(1.772f, cb), y);
        _mm_storeu_ps(w[0] + i, Clamp01(r));
        _mm_storeu_ps(w[1] + i, Clamp01(gg));
        _mm_storeu_ps(w[2] + i, Clamp01(bb));
    }
}

template void YccRowSse41<uint8_t>(bool, const uint8_t* const[3], const uint8_t* const[3], float* const[3], int,
                                   int) noexcept;
template void YccRowSse41<uint16_t>(bool, const uint16_t* const[3], const uint16_t* const[3], float* const[3], int,
                                    int) noexcept;
template void YccRowSse41<float>(bool, const float* const[3], const float* const[3], float* const[3], int,
                                 int) noexcept;

} // namespace Zorpa::Document::Detail
