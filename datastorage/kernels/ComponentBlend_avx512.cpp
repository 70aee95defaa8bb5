// AVX-512 rows of the component blend compositing over a layer's colour
// channels: HslChannelRowsAvx2 (ComponentBlendAvx2Impl.h) sixteen pixels a
// step, the same operations in the same order on every lane, so each
// channel stores the same bits. Compares give mask registers; the quotient
// is formed only in the lanes that keep it (neither full nor empty), and a
// lane's quotient does not depend on its neighbours. This file includes
// nothing of the tree but the declarations and OpaqueMix_avx512.h (included
// only by AVX-512 files), so no inline function shared with other
// translation units is compiled for AVX-512.
#include "datastorage/kernels/ComponentBlendAvx2.h"
#include "datastorage/kernels/OpaqueMix_avx512.h"

#include <cstddef>
#include <type_traits>

// GCC 12 takes the deliberately undefined vectors inside the AVX-512
// conversion intrinsics for uninitialised reads of ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

namespace Zorpa::DataStorage::Detail {

namespace {

// Sixteen samples as floats in [0, 1] units, complemented first for ink
// planes (integers: v ^ max is max - v; floats: 1 - v where inv is set).
inline __m512i Raw16(const uint8_t* p) noexcept
{
    return _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}
inline __m512i Raw16(const uint16_t* p) noexcept
{
    return _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
}
inline __m512 Load16(const uint8_t* p, bool inv) noexcept
{
    const __m512i v = _mm512_xor_si512(Raw16(p), _mm512_set1_epi32(inv ? 255 : 0));
    return _mm512_mul_ps(_mm512_cvtepi32_ps(v), _mm512_set1_ps(1.0f / 255.0f));
}
inline __m512 Load16(const uint16_t* p, bool inv) noexcept
{
    const __m512i v = _mm512_xor_si512(Raw16(p), _mm512_set1_epi32(inv ? 65535 : 0));
    return _mm512_mul_ps(_mm512_cvtepi32_ps(v), _mm512_set1_ps(1.0f / 65535.0f));
}
inline __m512 Load16(const float* p, bool inv) noexcept
{
    const __m512 v = _mm512_loadu_ps(p);
    return _mm512_mask_sub_ps(v, inv ? __mmask16(0xFFFF) : __mmask16(0), _mm512_set1_ps(1.0f), v);
}

// trunc(clamp(r * max + 0.5, 0, max)); NaN gives 0 (MAXPS returns its
// second operand).
inline __m512i ToInt(__m512 r, float maxValue) noexcept
{
    const __m512 m = _mm512_set1_ps(maxValue);
    const __m512 p = _mm512_add_ps(_mm512_mul_ps(r, m), _mm512_set1_ps(0.5f));
    return _mm512_cvttps_epi32(_mm512_min_ps(_mm512_max_ps(p, _mm512_setzero_ps()), m));
}

// Sixteen lanes within the type's range, narrowed and stored.
inline void Narrow16(uint8_t* d, __m512i v) noexcept
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm512_cvtepi32_epi8(v));
}
inline void Narrow16(uint16_t* d, __m512i v) noexcept
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm512_cvtepi32_epi16(v));
}

// Sixteen results: full lanes take the maximum, then the complement when
// inverted; keep lanes take the backdrop sample as stored instead.
template <class T>
inline void Store16(T* d, __m512 r, __mmask16 full, bool inv, __mmask16 keep, const T* x1) noexcept
{
    if constexpr (std::is_same<T, float>::value) {
        const __m512 one = _mm512_set1_ps(1.0f);
        const __m512 v = _mm512_mask_mov_ps(r, full, one);
        const __m512 s = _mm512_mask_sub_ps(v, inv ? __mmask16(0xFFFF) : __mmask16(0), one, v);
        _mm512_storeu_ps(d, _mm512_mask_mov_ps(s, keep, _mm512_loadu_ps(x1)));
    } else {
        constexpr int kMax = std::is_same<T, uint8_t>::value ? 255 : 65535;
        __m512i v = ToInt(r, float(kMax));
        v = _mm512_mask_mov_epi32(v, full, _mm512_set1_epi32(kMax));
        v = _mm512_xor_si512(v, _mm512_set1_epi32(inv ? kMax : 0));
        v = _mm512_mask_mov_epi32(v, keep, Raw16(x1));
        // Every lane is within the type's range: the narrowing moves equal
        // the saturating packs of the eight-lane rows.
        if constexpr (std::is_same<T, uint8_t>::value)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm512_cvtepi32_epi8(v));
        else
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm512_cvtepi32_epi16(v));
    }
}

// The integer samples' rows with the channel count and the ink flag fixed:
// the channel loop unrolls over pointers held in registers, plain planes
// skip the complements, each backdrop sample is loaded once, and three
// steps are left out where they change nothing: the upper clamp of the
// rounding (a computed lane has N < ao, so N / ao * max + 0.5 stays below
// max + 1 and truncates to at most max), the full and keep selects in steps
// without such lanes, and a step whose pixels are all empty copies the
// backdrop samples as stored. A step over an opaque backdrop leaves out
// the terms that are 0 or products by 1 there (the bits are the same).
template <class T, int kChannels, bool kInverted>
void HslIntegerRows(void* const* dstv, const void* const* x1v, const void* a1v, const void* const* x2v, const void* a2v,
                    const void* const* bv, int width, int rows, float opacity) noexcept
{
    constexpr bool k8 = std::is_same<T, uint8_t>::value;
    constexpr int kMax = k8 ? 255 : 65535;
    const __m512 op = _mm512_set1_ps(opacity), one = _mm512_set1_ps(1.0f), zero = _mm512_setzero_ps();
    const __m512 unit = _mm512_set1_ps(k8 ? 1.0f / 255.0f : 1.0f / 65535.0f);
    const __m512 maxf = _mm512_set1_ps(float(kMax)), half = _mm512_set1_ps(0.5f);
    const __m512i maxi = _mm512_set1_epi32(kMax);
    T* dst[kChannels];
    const T* x1[kChannels];
    const T* x2[kChannels];
    const float* b[kChannels];
    for (int k = 0; k < kChannels; ++k) {
        dst[k] = static_cast<T*>(dstv[k]);
        x1[k] = static_cast<const T*>(x1v[k]);
        x2[k] = static_cast<const T*>(x2v[k]);
        b[k] = static_cast<const float*>(bv[k]);
    }
    for (int row = 0; row < rows; ++row) {
        const size_t o = size_t(row) * 64;
        const T* a1 = static_cast<const T*>(a1v) + o;
        const T* a2 = static_cast<const T*>(a2v) + o;
        for (int c = 0; c + 16 <= width; c += 16) {
            const size_t at = o + size_t(c);
            const __m512 A1 = _mm512_mul_ps(_mm512_cvtepi32_ps(Raw16(a1 + c)), unit);
            const __m512 A2v = _mm512_mul_ps(_mm512_mul_ps(_mm512_cvtepi32_ps(Raw16(a2 + c)), unit), op);
            if (_mm512_cmp_ps_mask(A1, one, _CMP_EQ_OQ) == 0xFFFF) {
                // An opaque backdrop: whatever the layer colour, the mix of
                // OpaqueMix_avx512.h, with no division.
                const Simd::OpaqueMix16 mix(A2v);
                for (int k = 0; k < kChannels; ++k) {
                    __m512i i1 = Raw16(x1[k] + at);
                    if constexpr (kInverted)
                        i1 = _mm512_xor_si512(i1, maxi);
                    const __m512 X1v = _mm512_mul_ps(_mm512_cvtepi32_ps(i1), unit);
                    __m512i v = mix(X1v, _mm512_loadu_ps(b[k] + at), maxf);
                    if constexpr (kInverted)
                        v = _mm512_xor_si512(v, maxi);
                    Narrow16(dst[k] + at, v);
                }
                continue;
            }
            const __m512 ao = _mm512_sub_ps(_mm512_add_ps(A2v, A1), _mm512_mul_ps(A2v, A1));
            const __m512 rest1 = _mm512_sub_ps(one, A1), rest2 = _mm512_sub_ps(one, A2v);
            const __mmask16 zeroLanes = _mm512_cmp_ps_mask(ao, zero, _CMP_EQ_OQ);
            if (zeroLanes == 0xFFFF) {
                for (int k = 0; k < kChannels; ++k)
                    Narrow16(dst[k] + at, Raw16(x1[k] + at));
                continue;
            }
            for (int k = 0; k < kChannels; ++k) {
                const __m512i raw1 = Raw16(x1[k] + at);
                __m512i i1 = raw1, i2 = Raw16(x2[k] + at);
                if constexpr (kInverted) {
                    i1 = _mm512_xor_si512(i1, maxi);
                    i2 = _mm512_xor_si512(i2, maxi);
                }
                const __m512 X1v = _mm512_mul_ps(_mm512_cvtepi32_ps(i1), unit);
                const __m512 X2v = _mm512_mul_ps(_mm512_cvtepi32_ps(i2), unit);
                const __m512 t1 = _mm512_mul_ps(_mm512_mul_ps(X2v, A2v), rest1);
                const __m512 t2 = _mm512_mul_ps(_mm512_mul_ps(X1v, A1), rest2);
                const __m512 t3 = _mm512_mul_ps(_mm512_mul_ps(_mm512_loadu_ps(b[k] + at), A1), A2v);
                const __m512 n = _mm512_add_ps(_mm512_add_ps(t1, t2), t3);
                const __mmask16 full = _mm512_cmp_ps_mask(n, ao, _CMP_GE_OS);
                const __m512 r = _mm512_maskz_div_ps(__mmask16(~(full | zeroLanes)), n, ao);
                // trunc(max(r * max + 0.5, 0)); NaN gives 0.
                __m512i v = _mm512_cvttps_epi32(_mm512_max_ps(_mm512_add_ps(_mm512_mul_ps(r, maxf), half), zero));
                if (full != 0)
                    v = _mm512_mask_mov_epi32(v, full, maxi);
                if constexpr (kInverted)
                    v = _mm512_xor_si512(v, maxi);
                if (zeroLanes != 0)
                    v = _mm512_mask_mov_epi32(v, zeroLanes, raw1);
                Narrow16(dst[k] + at, v);
            }
        }
    }
}

} // namespace

template <class T>
void HslChannelRowsAvx512(int channels, void* const* dst, const void* const* x1v, const void* a1v,
                          const void* const* x2v, const void* a2v, const void* const* bv, int width, int rows,
                          float opacity, bool inverted) noexcept
{
    if constexpr (!std::is_same<T, float>::value) {
        const auto run = [&](auto count) {
            constexpr int kCount = decltype(count)::value;
            if (inverted)
                HslIntegerRows<T, kCount, true>(dst, x1v, a1v, x2v, a2v, bv, width, rows, opacity);
            else
                HslIntegerRows<T, kCount, false>(dst, x1v, a1v, x2v, a2v, bv, width, rows, opacity);
        };
        switch (channels) {
        case 2: run(std::integral_constant<int, 2>()); return;
        case 3: run(std::integral_constant<int, 3>()); return;
        case 4: run(std::integral_constant<int, 4>()); return;
        default: break;
        }
    }
    const __m512 op = _mm512_set1_ps(opacity), one = _mm512_set1_ps(1.0f), zero = _mm512_setzero_ps();
    for (int row = 0; row < rows; ++row) {
        const size_t o = size_t(row) * 64;
        const T* a1 = static_cast<const T*>(a1v) + o;
        const T* a2 = static_cast<const T*>(a2v) + o;
        for (int c = 0; c + 16 <= width; c += 16) {
            const __m512 A1 = Load16(a1 + c, false);
            const __m512 A2v = _mm512_mul_ps(Load16(a2 + c, false), op);
            const __m512 ao = _mm512_sub_ps(_mm512_add_ps(A2v, A1), _mm512_mul_ps(A2v, A1));
            const __m512 rest1 = _mm512_sub_ps(one, A1), rest2 = _mm512_sub_ps(one, A2v);
            const __mmask16 zeroLanes = _mm512_cmp_ps_mask(ao, zero, _CMP_EQ_OQ);
            for (int k = 0; k < channels; ++k) {
                T* d = static_cast<T*>(dst[k]) + o;
                const T* x1 = static_cast<const T*>(x1v[k]) + o;
                const T* x2 = static_cast<const T*>(x2v[k]) + o;
                const float* b = static_cast<const float*>(bv[k]) + o;
                const __m512 X1v = Load16(x1 + c, inverted), X2v = Load16(x2 + c, inverted);
                const __m512 t1 = _mm512_mul_ps(_mm512_mul_ps(X2v, A2v), rest1);
                const __m512 t2 = _mm512_mul_ps(_mm512_mul_ps(X1v, A1), rest2);
                const __m512 t3 = _mm512_mul_ps(_mm512_mul_ps(_mm512_loadu_ps(b + c), A1), A2v);
                const __m512 n = _mm512_add_ps(_mm512_add_ps(t1, t2), t3);
                const __mmask16 full = _mm512_cmp_ps_mask(n, ao, _CMP_GE_OS);
                const __m512 r = _mm512_maskz_div_ps(__mmask16(~(full | zeroLanes)), n, ao);
                Store16(d + c, r, full, inverted, zeroLanes, x1 + c);
            }
        }
    }
}

template void HslChannelRowsAvx512<uint8_t>(int, void* const*, const void* const*, const void*, const void* const*,
                                            const void*, const void* const*, int, int, float, bool) noexcept;
template void HslChannelRowsAvx512<uint16_t>(int, void* const*, const void* const*, const void*, const void* const*,
                                             const void*, const void* const*, int, int, float, bool) noexcept;
template void HslChannelRowsAvx512<float>(int, void* const*, const void* const*, const void*, const void* const*,
                                          const void*, const void* const*, int, int, float, bool) noexcept;

} // namespace Zorpa::DataStorage::Detail
