// The component modes' mix of sixteen integer pixels over an opaque
// backdrop on AVX-512 (internal: include it only from *_avx512.cpp files,
// which are built for AVX-512 F and BW). The opaque step of
// HslIntegerRows (ComponentBlend_avx512.cpp) and the Color layer's fused
// first pass and mix (document/ComponentKernels_avx512.cpp) both store
// through it, so the two give the same bits by construction.
//
// Like BlendRows_avx512.h, this header includes nothing of the project, so
// no inline function compiled for AVX-512 can be the copy the linker keeps
// for other translation units. The project builds with -ffp-contract=off:
// no multiply and add here may become a fused one.
#pragma once

// GCC 12 takes the deliberately undefined vectors inside the AVX-512
// conversion intrinsics for uninitialised reads of ours (maybe, and, in
// the files that hold steps' vectors in arrays, definite); the first
// include of immintrin.h decides it for the whole file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

namespace Zorpa::DataStorage::Simd {

// The mix over a backdrop alpha of 1 with the layer alpha a2 (the layer's
// unit alpha times the opacity): A1 = 1 makes the layer colour's term
// (X2 * A2) * 0 = +0, so N = X1 * (1 - A2) + b * A2; ao = (A2 + 1) - A2 is 1
// or 1 - 2^-24, and N / ao is N's bits plus 0x3F800000 - ao's bits (0 or 1;
// BlendRows_avx512.h tells why) for every normal N, with no division; where
// N is 0 or subnormal both store 0. N is limited to 1 first (MINPS keeps a
// NaN N), so an infinite N is not stepped into a NaN.
class OpaqueMix16
{
public:
    explicit OpaqueMix16(__m512 a2) noexcept
        : m_a2(a2), m_rest2(_mm512_sub_ps(_mm512_set1_ps(1.0f), a2)),
          m_nextAbove(_mm512_sub_epi32(_mm512_castps_si512(_mm512_set1_ps(1.0f)),
                                       _mm512_castps_si512(_mm512_sub_ps(_mm512_add_ps(a2, _mm512_set1_ps(1.0f)), a2))))
    {}

    // One channel: x1 the backdrop's unit samples, b the blended colour's;
    // answers trunc(max(min(1, N / ao) * maxValue + 0.5, 0)) per lane, an
    // integer in [0, maxValue] (NaN gives 0). min(1, N / ao) by MINPS is 1
    // where N >= ao (the quotient is at least 1 there) and 1 * max + 0.5
    // truncates to the maximum (65535.5 is a float), so full lanes need no
    // select.
    __m512i operator()(__m512 x1, __m512 b, __m512 maxValue) const noexcept
    {
        const __m512 one = _mm512_set1_ps(1.0f);
        const __m512 n = _mm512_add_ps(_mm512_mul_ps(x1, m_rest2), _mm512_mul_ps(b, m_a2));
        const __m512 q = _mm512_castsi512_ps(_mm512_add_epi32(_mm512_castps_si512(_mm512_min_ps(one, n)), m_nextAbove));
        const __m512 r = _mm512_min_ps(one, q);
        return _mm512_cvttps_epi32(
            _mm512_max_ps(_mm512_add_ps(_mm512_mul_ps(r, maxValue), _mm512_set1_ps(0.5f)), _mm512_setzero_ps()));
    }

    // operator()'s integer in the lowest 16 bits of each lane (so the same
    // bytes through a truncating narrowing), for x1 in [0, 1] and b in
    // [0, 1] or NaN (a first pass's clamped colour; -0 too), with two steps
    // less. N is then +0 or more and finite (x1 (1 - A2) >= +0 and
    // +0 + -0 = +0), so the first limit to 1 only differs from its absence
    // for an N above 1, where the second limit gives 1 either way, and a NaN
    // N stays the same NaN (MINPS returns it). The clamp at 0 only acted on
    // a NaN: r * max + 0.5 is at least 0.5 for every other lane, and where
    // it is NaN the truncation gives 0x80000000, whose low 16 bits are the
    // 0 the clamp gave.
    __m512i Bounded(__m512 x1, __m512 b, __m512 maxValue) const noexcept
    {
        const __m512 one = _mm512_set1_ps(1.0f);
        const __m512 n = _mm512_add_ps(_mm512_mul_ps(x1, m_rest2), _mm512_mul_ps(b, m_a2));
        const __m512 q = _mm512_castsi512_ps(_mm512_add_epi32(_mm512_castps_si512(n), m_nextAbove));
        const __m512 r = _mm512_min_ps(one, q);
        return _mm512_cvttps_epi32(_mm512_add_ps(_mm512_mul_ps(r, maxValue), _mm512_set1_ps(0.5f)));
    }

private:
    __m512 m_a2;
    __m512 m_rest2;
    __m512i m_nextAbove;
};

} // namespace Zorpa::DataStorage::Simd
