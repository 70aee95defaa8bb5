// AVX2 rows of the five-input interpolation: the integer steps of
// Interp5_sse41.cpp eight pixels at a time, so every value equals
// Ipol5Pixel's as the four-pixel rows do. The whole-group shortcut (both
// alphas full) gives the values of the general steps, so grouping eight
// lanes instead of four changes no result.
#include "datastorage/kernels/Interp5Simd.h"

#include <immintrin.h>

namespace Zorpa::DataStorage::Detail {

namespace {

inline __m256i Load8(const uint8_t* p) noexcept
{
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

inline __m256i Load8(const uint16_t* p) noexcept
{
    return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

inline void Store8(uint8_t* p, __m256i v) noexcept
{
    const __m128i w = _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(w, _mm_setzero_si128()));
}

inline void Store8(uint16_t* p, __m256i v) noexcept
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                     _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
}

// floor(v / 65535) for v <= 65535 * 65535 + 32767 (unsigned lanes).
inline __m256i Div65535(__m256i v) noexcept
{
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(v, _mm256_set1_epi32(1)), _mm256_srli_epi32(v, 16)), 16);
}

// floor(v / 255) for v <= 65534.
inline __m256i Div255(__m256i v) noexcept
{
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(v, _mm256_set1_epi32(1)), _mm256_srli_epi32(v, 8)), 8);
}

// floor(v / 257) for v <= 65662: (v - (v >> 8)) >> 8 there (the four-lane
// rows take it from floats; the two agree on every such v).
inline __m256i Div257(__m256i v) noexcept { return _mm256_srli_epi32(_mm256_sub_epi32(v, _mm256_srli_epi32(v, 8)), 8); }

inline __m256i Mul(__m256i a, __m256i b) noexcept { return _mm256_mullo_epi32(a, b); }

// The products of Interp5_avx512.cpp's Mul257, Mul65535 and MulBytes:
// shifts for the constants (exact modulo 2^32), the 16-bit multiply for two
// 8-bit values (the product fits the lane's low half).
inline __m256i Mul257(__m256i x) noexcept { return _mm256_add_epi32(_mm256_slli_epi32(x, 8), x); }
inline __m256i Mul65535(__m256i x) noexcept { return _mm256_sub_epi32(_mm256_slli_epi32(x, 16), x); }
inline __m256i MulBytes(__m256i a, __m256i b) noexcept { return _mm256_mullo_epi16(a, b); }

// Unsigned a <= b, lane by lane.
inline __m256i LessEq(__m256i a, __m256i b) noexcept { return _mm256_cmpeq_epi32(_mm256_min_epu32(a, b), a); }

// An estimate q of floor(numer / den) within one of it, corrected: one less
// where q * den > numer, then one more where (q + 1) * den <= numer, the
// second product formed from the first by adding or taking den.
inline __m256i CorrectQuotient(__m256i q, __m256i den, __m256i numer) noexcept
{
    __m256i qd = Mul(q, den);
    const __m256i over = _mm256_xor_si256(LessEq(qd, numer), _mm256_set1_epi32(-1));
    q = _mm256_add_epi32(q, over); // over lanes are -1
    qd = _mm256_sub_epi32(qd, _mm256_and_si256(over, den));
    return _mm256_sub_epi32(q, LessEq(_mm256_add_epi32(qd, den), numer));
}

template <class T>
__m256i Premul16(__m256i x, __m256i a) noexcept
{
    if constexpr (sizeof(T) == 1)
        return Mul257(Div255(_mm256_add_epi32(MulBytes(x, a), _mm256_set1_epi32(127))));
    else
        return Div65535(_mm256_add_epi32(Mul(x, a), _mm256_set1_epi32(32767)));
}

// The interpolated alpha on the 16-bit scale, the quotient's denominator:
// 8-bit alphas mix with the weight rounded to 8 bits first.
template <class T>
__m256i Denominator(__m256i w, __m256i iw, __m256i a1, __m256i a2, __m256i half) noexcept
{
    if constexpr (sizeof(T) == 1) {
        const __m256i f = Div257(_mm256_add_epi32(w, _mm256_set1_epi32(127)));
        const __m256i s = _mm256_add_epi32(MulBytes(_mm256_sub_epi32(_mm256_set1_epi32(255), f), a1), MulBytes(f, a2));
        return Mul257(Div255(_mm256_add_epi32(s, _mm256_set1_epi32(127))));
    } else {
        return Div65535(_mm256_add_epi32(_mm256_add_epi32(Mul(w, a2), Mul(a1, iw)), half));
    }
}

// Both alphas full, 8-bit: x1 + floor(((x2 - x1) w + 32512) / 65535), the
// short form's byte (FullAlphaLerp8 of Interp5_avx512.cpp tells why).
inline __m256i FullAlphaLerp8(__m256i x1, __m256i x2, __m256i w) noexcept
{
    const __m256i u = Mul(_mm256_sub_epi32(x2, x1), w);
    const __m256i v = _mm256_add_epi32(u, _mm256_set1_epi32(32512 + 255 * 65535));
    const __m256i q = _mm256_srai_epi32(
        _mm256_add_epi32(_mm256_add_epi32(u, _mm256_set1_epi32(32258)), _mm256_srli_epi32(v, 16)), 16);
    return _mm256_add_epi32(x1, q);
}

} // namespace

template <class T, class TT>
void Ipol5RowAvx2(T* d, const T* x1p, const T* a1p, const T* x2p, const T* a2p, const TT* tp, uint32_t o,
                  int n) noexcept
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(65535), half = _mm256_set1_epi32(32767);
    const __m256i vo = _mm256_set1_epi32(int(o));
    const __m256i amax = _mm256_set1_epi32(sizeof(T) == 1 ? 255 : 65535);
    for (int i = 0; i < n; i += 8) {
        const __m256i x1 = Load8(x1p + i), a1 = Load8(a1p + i), x2 = Load8(x2p + i), a2 = Load8(a2p + i);
        const __m256i t = Load8(tp + i);
        const __m256i t16 = sizeof(TT) == 1 ? Mul257(t) : t;
        const __m256i w = Div65535(_mm256_add_epi32(Mul(t16, vo), half));
        const __m256i iw = _mm256_sub_epi32(full, w);
        if (_mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi32(a1, amax), _mm256_cmpeq_epi32(a2, amax))) == -1) {
            // Both alphas full: the premultiplied colours are the colours on
            // the 16-bit scale, the interpolated alpha is 65535 and the
            // quotient is num itself. t = 0 gives w = 0 and w = 65535 gives
            // x2 through the same sum, so no lane needs a pass-through.
            if constexpr (sizeof(T) == 1)
                Store8(d + i, FullAlphaLerp8(x1, x2, w));
            else
                Store8(d + i, Div65535(_mm256_add_epi32(_mm256_add_epi32(Mul(x2, w), Mul(x1, iw)), half)));
            continue;
        }
        const __m256i p1 = Premul16<T>(x1, a1), p2 = Premul16<T>(x2, a2);
        const __m256i num = Div65535(_mm256_add_epi32(_mm256_add_epi32(Mul(p2, w), Mul(p1, iw)), half));
        const __m256i den = Denominator<T>(w, iw, a1, a2, half);
        // num * 65535 / den where num < den (else the result is 65535): the
        // float estimate is within one of the floor, then corrected.
        const __m256i numer = Mul65535(num);
        __m256i q = _mm256_cvttps_epi32(
            _mm256_div_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(num), _mm256_set1_ps(65535.0f)), _mm256_cvtepi32_ps(den)));
        q = CorrectQuotient(_mm256_min_epi32(_mm256_max_epi32(q, zero), full), den, numer);
        __m256i r = _mm256_blendv_epi8(full, q, _mm256_cmpgt_epi32(den, num));
        if constexpr (sizeof(T) == 1)
            r = Div257(_mm256_add_epi32(r, _mm256_set1_epi32(127)));
        // The pass-through cases, later ones first in rank.
        r = _mm256_blendv_epi8(r, x2, _mm256_cmpeq_epi32(a1, zero));
        r = _mm256_blendv_epi8(r, x1, _mm256_cmpeq_epi32(a2, zero));
        r = _mm256_blendv_epi8(r, x2, _mm256_cmpeq_epi32(w, full));
        r = _mm256_blendv_epi8(r, x1, _mm256_cmpeq_epi32(t, zero));
        Store8(d + i, r);
    }
}

template <class T, class TT>
void Ipol5ChannelRowsAvx2(int channels, T* const* d, const T* const* x1p, const T* a1p, const T* const* x2p,
                          const T* a2p, const TT* tp, uint32_t o, int n) noexcept
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(65535), half = _mm256_set1_epi32(32767);
    const __m256i vo = _mm256_set1_epi32(int(o));
    const __m256i amax = _mm256_set1_epi32(sizeof(T) == 1 ? 255 : 65535);
    for (int i = 0; i < n; i += 8) {
        // The terms every channel of a pixel shares: weights, alphas, the
        // interpolated alpha and the pass-through tests.
        const __m256i a1 = Load8(a1p + i), a2 = Load8(a2p + i);
        const __m256i t = Load8(tp + i);
        const __m256i t16 = sizeof(TT) == 1 ? Mul257(t) : t;
        const __m256i w = Div65535(_mm256_add_epi32(Mul(t16, vo), half));
        const __m256i iw = _mm256_sub_epi32(full, w);
        if (_mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi32(a1, amax), _mm256_cmpeq_epi32(a2, amax))) == -1) {
            for (int c = 0; c < channels; ++c) {
                const __m256i x1 = Load8(x1p[c] + i), x2 = Load8(x2p[c] + i);
                if constexpr (sizeof(T) == 1)
                    Store8(d[c] + i, FullAlphaLerp8(x1, x2, w));
                else
                    Store8(d[c] + i, Div65535(_mm256_add_epi32(_mm256_add_epi32(Mul(x2, w), Mul(x1, iw)), half)));
            }
            continue;
        }
        const __m256i den = Denominator<T>(w, iw, a1, a2, half);
        // One reciprocal for the channels' estimates, as in the AVX-512
        // rows: within one of the floor, all CorrectQuotient needs.
        const __m256 inv = _mm256_div_ps(_mm256_set1_ps(1.0f), _mm256_cvtepi32_ps(den));
        const __m256i takeX2a = _mm256_cmpeq_epi32(a1, zero), takeX1a = _mm256_cmpeq_epi32(a2, zero);
        const __m256i takeX2w = _mm256_cmpeq_epi32(w, full), takeX1t = _mm256_cmpeq_epi32(t, zero);
        for (int c = 0; c < channels; ++c) {
            const __m256i x1 = Load8(x1p[c] + i), x2 = Load8(x2p[c] + i);
            const __m256i p1 = Premul16<T>(x1, a1), p2 = Premul16<T>(x2, a2);
            const __m256i num = Div65535(_mm256_add_epi32(_mm256_add_epi32(Mul(p2, w), Mul(p1, iw)), half));
            // num * 65535 / den where num < den (else the result is 65535):
            // the float estimate is within one of the floor, then corrected.
            const __m256i numer = Mul65535(num);
            __m256i q = _mm256_cvttps_epi32(
                _mm256_mul_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(num), _mm256_set1_ps(65535.0f)), inv));
            q = CorrectQuotient(_mm256_min_epi32(_mm256_max_epi32(q, zero), full), den, numer);
            __m256i r = _mm256_blendv_epi8(full, q, _mm256_cmpgt_epi32(den, num));
            if constexpr (sizeof(T) == 1)
                r = Div257(_mm256_add_epi32(r, _mm256_set1_epi32(127)));
            // The pass-through cases, later ones first in rank.
            r = _mm256_blendv_epi8(r, x2, takeX2a);
            r = _mm256_blendv_epi8(r, x1, takeX1a);
            r = _mm256_blendv_epi8(r, x2, takeX2w);
            r = _mm256_blendv_epi8(r, x1, takeX1t);
            Store8(d[c] + i, r);
        }
    }
}

#define ZORPA_IPOL5_CHANNEL_ROWS(T, TT)                                                                                \
    template void Ipol5ChannelRowsAvx2<T, TT>(int, T* const*, const T* const*, const T*, const T* const*, const T*,    \
                                              const TT*, uint32_t, int) noexcept;
ZORPA_IPOL5_CHANNEL_ROWS(uint8_t, uint8_t)
ZORPA_IPOL5_CHANNEL_ROWS(uint8_t, uint16_t)
ZORPA_IPOL5_CHANNEL_ROWS(uint16_t, uint8_t)
ZORPA_IPOL5_CHANNEL_ROWS(uint16_t, uint16_t)
#undef ZORPA_IPOL5_CHANNEL_ROWS

template void Ipol5RowAvx2<uint8_t, uint8_t>(uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*,
                                             const uint8_t*, uint32_t, int) noexcept;
template void Ipol5RowAvx2<uint8_t, uint16_t>(uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*,
                                              const uint16_t*, uint32_t, int) noexcept;
template void Ipol5RowAvx2<uint16_t, uint8_t>(uint16_t*, const uint16_t*, const uint16_t*, const uint16_t*,
                                              const uint16_t*, const uint8_t*, uint32_t, int) noexcept;
template void Ipol5RowAvx2<uint16_t, uint16_t>(uint16_t*, const uint16_t*, const uint16_t*, const uint16_t*,
                                               const uint16_t*, const uint16_t*, uint32_t, int) noexcept;

} // namespace Zorpa::DataStorage::Detail
