/*
 * Blends two rows of samples, each with its own alpha row, under a per-pixel weight scaled by o,
 * four pixels at a time in 32-bit integer lanes. Samples are widened on load, premultiplied and
 * mixed on a 16-bit scale, divided by the mixed alpha, then narrowed on store. A group whose
 * alphas are all full skips the premultiply and the division. In the general path, lanes with a
 * zero alpha or an extreme weight are overwritten at the end with an unchanged input sample.
 */
#include "datastorage/kernels/Interp5Simd.h"

#include <smmintrin.h>

namespace Zorpa::DataStorage::Detail {

namespace {

inline __m128i Load4(const uint8_t* p) noexcept
{
    // The copy reads exactly four bytes and needs no alignment.
    int32_t v;
    __builtin_memcpy(&v, p, 4);
    return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(v));
}

inline __m128i Load4(const uint16_t* p) noexcept
{
    return _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

inline void Store4(uint8_t* p, __m128i v) noexcept
{
    // Both packs saturate, so lanes already in 0..255 pass unchanged.
    const int32_t b = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packus_epi32(v, v), _mm_setzero_si128()));
    __builtin_memcpy(p, &b, 4);
}

inline void Store4(uint16_t* p, __m128i v) noexcept
{
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi32(v, v));
}

// floor(v / 65535) for v <= 65535 * 65535 + 32767 (unsigned lanes).
inline __m128i Div65535(__m128i v) noexcept
{
    // The sum stays below 2^32 over the stated range. 65534 gives 65535 >> 16 = 0, and 65535 gives
    // 65536 >> 16 = 1.
    return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(v, _mm_set1_epi32(1)), _mm_srli_epi32(v, 16)), 16);
}

// floor(v / 255) for v <= 65534.
inline __m128i Div255(__m128i v) noexcept
{
    return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(v, _mm_set1_epi32(1)), _mm_srli_epi32(v, 8)), 8);
}

// floor(v / 257) for v <= 65662: (v + 1/2) / 257 lies at least 1/514 away
// from an integer, far beyond the float rounding.
inline __m128i Div257(__m128i v) noexcept
{
    return _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(_mm_cvtepi32_ps(v), _mm_set1_ps(0.5f)), _mm_set1_ps(1.0f / 257.0f)));
}

inline __m128i Mul(__m128i a, __m128i b) noexcept { return _mm_mullo_epi32(a, b); }

// Unsigned a <= b, lane by lane.
inline __m128i LessEq(__m128i a, __m128i b) noexcept { return _mm_cmpeq_epi32(_mm_min_epu32(a, b), a); }

// Returns colour times alpha, rounded, on the 16-bit scale. For 8-bit x = 255, a = 128: (32640 +
// 127) / 255 = 128, then 128 * 257 = 32896.
template <class T>
__m128i Premul16(__m128i x, __m128i a) noexcept
{
    if constexpr (sizeof(T) == 1)
        return Mul(Div255(_mm_add_epi32(Mul(x, a), _mm_set1_epi32(127))), _mm_set1_epi32(257));
    else
        return Div65535(_mm_add_epi32(Mul(x, a), _mm_set1_epi32(32767)));
}

} // namespace

// There is no tail loop: the last group still loads and stores four whole lanes, so every row
// needs room for n rounded up to a multiple of four.
template <class T, class TT>
void Ipol5RowSse41(T* d, const T* x1p, const T* a1p, const T* x2p, const T* a2p, const TT* tp, uint32_t o,
                   int n) noexcept
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(65535), half = _mm_set1_epi32(32767);
    const __m128i vo = _mm_set1_epi32(int(o));
    const __m128i amax = _mm_set1_epi32(sizeof(T) == 1 ? 255 : 65535);
    for (int i = 0; i < n; i += 4) {
        const __m128i x1 = Load4(x1p + i), a1 = Load4(a1p + i), x2 = Load4(x2p + i), a2 = Load4(a2p + i);
        const __m128i t = Load4(tp + i);
        const __m128i t16 = sizeof(TT) == 1 ? Mul(t, _mm_set1_epi32(257)) : t;
        // With o at most 65535 the sum stays within Div65535's range. An 8-bit t = 128 with o =
        // 65535 gives w = 32896.
        const __m128i w = Div65535(_mm_add_epi32(Mul(t16, vo), half));
        const __m128i iw = _mm_sub_epi32(full, w);
        if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi32(a1, amax), _mm_cmpeq_epi32(a2, amax))) == 0xffff) {
            // Both alphas full: the premultiplied colours are the colours on
            // the 16-bit scale, the interpolated alpha is 65535 and the
            // quotient is num itself. t = 0 gives w = 0 and w = 65535 gives
            // x2 through the same sum, so no lane needs a pass-through.
            const __m128i q1 = sizeof(T) == 1 ? Mul(x1, _mm_set1_epi32(257)) : x1;
            const __m128i q2 = sizeof(T) == 1 ? Mul(x2, _mm_set1_epi32(257)) : x2;
            __m128i r = Div65535(_mm_add_epi32(_mm_add_epi32(Mul(q2, w), Mul(q1, iw)), half));
            if constexpr (sizeof(T) == 1)
                r = Div257(_mm_add_epi32(r, _mm_set1_epi32(127)));
            Store4(d + i, r);
            continue;
        }
        const __m128i p1 = Premul16<T>(x1, a1), p2 = Premul16<T>(x2, a2);
        // w + iw is 65535, so the two products together never exceed 65535 * 65535 and fit an
        // unsigned lane.
        const __m128i num = Div65535(_mm_add_epi32(_mm_add_epi32(Mul(p2, w), Mul(p1, iw)), half));
        __m128i den;
        if constexpr (sizeof(T) == 1) {
            const __m128i f = Div257(_mm_add_epi32(w, _mm_set1_epi32(127)));
            const __m128i s = _mm_add_epi32(Mul(_mm_sub_epi32(_mm_set1_epi32(255), f), a1), Mul(f, a2));
            den = Mul(Div255(_mm_add_epi32(s, _mm_set1_epi32(127))), _mm_set1_epi32(257));
        } else {
            den = Div65535(_mm_add_epi32(_mm_add_epi32(Mul(w, a2), Mul(a1, iw)), half));
        }
        // num * 65535 / den where num < den (else the result is 65535): the
        // float estimate is within one of the floor, then corrected.
        const __m128i numer = Mul(num, full);
        __m128i q =
            _mm_cvttps_epi32(_mm_div_ps(_mm_mul_ps(_mm_cvtepi32_ps(num), _mm_set1_ps(65535.0f)), _mm_cvtepi32_ps(den)));
        // A zero den makes the float quotient NaN or infinite, which converts to a negative
        // integer; the clamp brings it into range and the num < den test below discards it.
        q = _mm_min_epi32(_mm_max_epi32(q, zero), full);
        q = _mm_add_epi32(q, _mm_andnot_si128(LessEq(Mul(q, den), numer), _mm_set1_epi32(-1)));
        const __m128i q1 = _mm_add_epi32(q, _mm_set1_epi32(1));
        // q + 1 can reach 65536, and 65536 * 65535 still fits 32 bits, so this compare cannot
        // wrap.
        q = _mm_blendv_epi8(q, q1, LessEq(Mul(q1, den), numer));
        __m128i r = _mm_blendv_epi8(full, q, _mm_cmplt_epi32(num, den));
        if constexpr (sizeof(T) == 1)
            r = Div257(_mm_add_epi32(r, _mm_set1_epi32(127)));
        // The pass-through cases, later ones first in rank.
        r = _mm_blendv_epi8(r, x2, _mm_cmpeq_epi32(a1, zero));
        // With both alphas zero this replaces the x2 just chosen by x1, so the order of the blends
        // matters.
        r = _mm_blendv_epi8(r, x1, _mm_cmpeq_epi32(a2, zero));
        r = _mm_blendv_epi8(r, x2, _mm_cmpeq_epi32(w, full));
        // Tests t rather than w: a small nonzero t can round to w = 0 and keeps the computed
        // result.
        r = _mm_blendv_epi8(r, x1, _mm_cmpeq_epi32(t, zero));
        Store4(d + i, r);
    }
}

// The template body lives in this source file, so a further type pair needs its own instantiation
// here to link.
template void Ipol5RowSse41<uint8_t, uint8_t>(uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*,
                                              const uint8_t*, uint32_t, int) noexcept;
template void Ipol5RowSse41<uint8_t, uint16_t>(uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*,
                                               const uint16_t*, uint32_t, int) noexcept;
template void Ipol5RowSse41<uint16_t, uint8_t>(uint16_t*, const uint16_t*, const uint16_t*, const uint16_t*,
                                               const uint16_t*, const uint8_t*, uint32_t, int) noexcept;
template void Ipol5RowSse41<uint16_t, uint16_t>(uint16_t*, const uint16_t*, const uint16_t*, const uint16_t*,
                                                const uint16_t*, const uint16_t*, uint32_t, int) noexcept;

} // namespace Zorpa::DataStorage::Detail
