// The SSE template of the component blend compositing; included only by the
// ComponentBlend_*_sse41.cpp files (built for SSE4.1), each instantiating
// the combinations of one destination type. See ComponentBlendSimd.h.
#pragma once

#include "datastorage/kernels/ComponentBlendSimd.h"

#include <smmintrin.h>

#include <cstring>

namespace Zorpa::DataStorage::Detail {

namespace HslSimd {

// Four samples as floats in [0, 1] units, complemented first when inv is
// all ones (integers: v ^ max is max - v; floats: 1 - v chosen by blend).
inline __m128 Load4(const uint8_t* p, __m128i inv) noexcept
{
    int32_t w;
    std::memcpy(&w, p, 4);
    const __m128i v = _mm_xor_si128(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(w)), _mm_and_si128(inv, _mm_set1_epi32(255)));
    return _mm_mul_ps(_mm_cvtepi32_ps(v), _mm_set1_ps(kF255));
}
inline __m128 Load4(const uint16_t* p, __m128i inv) noexcept
{
    const __m128i v = _mm_xor_si128(_mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))),
                                    _mm_and_si128(inv, _mm_set1_epi32(65535)));
    return _mm_mul_ps(_mm_cvtepi32_ps(v), _mm_set1_ps(kF65535));
}
inline __m128 Load4(const float* p, __m128i inv) noexcept
{
    const __m128 v = _mm_loadu_ps(p);
    return _mm_blendv_ps(v, _mm_sub_ps(_mm_set1_ps(1.0f), v), _mm_castsi128_ps(inv));
}

// trunc(clamp(r * max + 0.5, 0, max)); NaN gives 0 (maxps returns its
// second operand).
inline __m128i ToInt(__m128 r, float maxValue) noexcept
{
    const __m128 m = _mm_set1_ps(maxValue);
    const __m128 p = _mm_add_ps(_mm_mul_ps(r, m), _mm_set1_ps(0.5f));
    return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(p, _mm_setzero_ps()), m));
}

// Stores four results; full lanes take the maximum, then the complement
// when inverted.
inline void Store4(uint8_t* d, __m128 r, __m128 full, __m128i inv) noexcept
{
    __m128i v = ToInt(r, 255.0f);
    v = _mm_blendv_epi8(v, _mm_set1_epi32(255), _mm_castps_si128(full));
    v = _mm_xor_si128(v, _mm_and_si128(inv, _mm_set1_epi32(255)));
    const int32_t w = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packus_epi32(v, v), v));
    std::memcpy(d, &w, 4);
}
inline void Store4(uint16_t* d, __m128 r, __m128 full, __m128i inv) noexcept
{
    __m128i v = ToInt(r, 65535.0f);
    v = _mm_blendv_epi8(v, _mm_set1_epi32(65535), _mm_castps_si128(full));
    v = _mm_xor_si128(v, _mm_and_si128(inv, _mm_set1_epi32(65535)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi32(v, v));
}
inline void Store4(float* d, __m128 r, __m128 full, __m128i inv) noexcept
{
    const __m128 v = _mm_blendv_ps(r, _mm_set1_ps(1.0f), full);
    _mm_storeu_ps(d, _mm_blendv_ps(v, _mm_sub_ps(_mm_set1_ps(1.0f), v), _mm_castsi128_ps(inv)));
}

} // namespace HslSimd

template <class D, class X1, class X2, class A2>
void HslRowsSse41(const HslRowArgs& args) noexcept
{
    using namespace HslSimd;
    const __m128i inv = args.inverted ? _mm_set1_epi32(-1) : _mm_setzero_si128();
    const __m128i none = _mm_setzero_si128();
    const __m128 op = _mm_set1_ps(args.opacity), one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    for (int row = 0; row < args.size.rows; ++row) {
        const size_t o = size_t(row) * 64;
        D* d = static_cast<D*>(args.dst) + o;
        const X1* x1 = static_cast<const X1*>(args.x1) + o;
        const X1* a1 = static_cast<const X1*>(args.a1) + o;
        const X2* x2 = static_cast<const X2*>(args.x2) + o;
        const A2* a2 = static_cast<const A2*>(args.a2) + o;
        const float* b = args.b + o;
        for (int c = 0; c + 4 <= args.size.width; c += 4) {
            const __m128 A1 = Load4(a1 + c, none);
            const __m128 A2v = _mm_mul_ps(Load4(a2 + c, none), op);
            const __m128 ao = _mm_sub_ps(_mm_add_ps(A2v, A1), _mm_mul_ps(A2v, A1));
            const __m128 X1v = Load4(x1 + c, inv), X2v = Load4(x2 + c, inv);
            const __m128 t1 = _mm_mul_ps(_mm_mul_ps(X2v, A2v), _mm_sub_ps(one, A1));
            const __m128 t2 = _mm_mul_ps(_mm_mul_ps(X1v, A1), _mm_sub_ps(one, A2v));
            const __m128 t3 = _mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(b + c), A1), A2v);
            const __m128 n = _mm_add_ps(_mm_add_ps(t1, t2), t3);
            // ao = 0 keeps the backdrop colour as stored (converted, never
            // complemented); rare, so patched afterwards, from x1 as read
            // before the store (d is x1 when the blend runs in place).
            const int empty = _mm_movemask_ps(_mm_cmpeq_ps(ao, zero));
            X1 keep[4] = {};
            if (empty)
                for (int k = 0; k < 4; ++k)
                    keep[k] = x1[c + k];
            Store4(d + c, _mm_div_ps(n, ao), _mm_cmpge_ps(n, ao), inv);
            if (empty)
                for (int k = 0; k < 4; ++k)
                    if (empty & (1 << k))
                        d[c + k] = Cvt<D>(keep[k]);
        }
    }
}

} // namespace Zorpa::DataStorage::Detail
