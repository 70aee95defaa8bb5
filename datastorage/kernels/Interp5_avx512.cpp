// AVX-512 rows of the five-input interpolation: the integer steps of
// Interp5_avx2.cpp sixteen pixels at a time, compares into mask registers,
// so every value equals Ipol5Pixel's as the eight-pixel rows do. The
// whole-group shortcut (both alphas full) gives the values of the general
// steps, so grouping sixteen lanes changes no result.
#include "datastorage/kernels/Interp5Simd.h"

// GCC 12 takes the deliberately undefined vectors inside the AVX-512
// conversion intrinsics for uninitialised reads of ours (maybe, and, once
// the table's vectors are held in an array, definite).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

namespace Zorpa::DataStorage::Detail {

namespace {

inline __m512i Load16(const uint8_t* p) noexcept
{
    return _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

inline __m512i Load16(const uint16_t* p) noexcept
{
    return _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
}

// Every stored lane is within the type's range (results, or samples as
// loaded): the narrowing moves equal the saturating packs.
inline void Store16(uint8_t* p, __m512i v) noexcept
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm512_cvtepi32_epi8(v));
}

inline void Store16(uint16_t* p, __m512i v) noexcept
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm512_cvtepi32_epi16(v));
}

inline __m512i K(int v) noexcept { return _mm512_set1_epi32(v); }

// floor(v / 65535) for v <= 65535 * 65535 + 32767 (unsigned lanes).
inline __m512i Div65535(__m512i v) noexcept
{
    return _mm512_srli_epi32(_mm512_add_epi32(_mm512_add_epi32(v, K(1)), _mm512_srli_epi32(v, 16)), 16);
}

// floor(v / 255) for v <= 65534.
inline __m512i Div255(__m512i v) noexcept
{
    return _mm512_srli_epi32(_mm512_add_epi32(_mm512_add_epi32(v, K(1)), _mm512_srli_epi32(v, 8)), 8);
}

// floor(v / 257) for v <= 65662: (v - (v >> 8)) >> 8 there (the four- and
// eight-lane rows take it from floats; the two agree on every such v).
inline __m512i Div257(__m512i v) noexcept { return _mm512_srli_epi32(_mm512_sub_epi32(v, _mm512_srli_epi32(v, 8)), 8); }

inline __m512i Mul(__m512i a, __m512i b) noexcept { return _mm512_mullo_epi32(a, b); }

// The products by constants and by 8-bit samples without VPMULLD (two
// micro-operations on one port): x * 257 = (x << 8) + x and
// x * 65535 = (x << 16) - x hold modulo 2^32 for every lane; for lanes
// a, b < 2^16 whose product is below 2^16 (two 8-bit values), the 16-bit
// multiply's low half is the whole product and its upper half 0 * 0.
inline __m512i Mul257(__m512i x) noexcept { return _mm512_add_epi32(_mm512_slli_epi32(x, 8), x); }
inline __m512i Mul65535(__m512i x) noexcept { return _mm512_sub_epi32(_mm512_slli_epi32(x, 16), x); }
inline __m512i MulBytes(__m512i a, __m512i b) noexcept { return _mm512_mullo_epi16(a, b); }

// Unsigned a <= b, lane by lane.
inline __mmask16 LessEq(__m512i a, __m512i b) noexcept { return _mm512_cmple_epu32_mask(a, b); }

template <class T>
__m512i Premul16(__m512i x, __m512i a) noexcept
{
    if constexpr (sizeof(T) == 1)
        return Mul257(Div255(_mm512_add_epi32(MulBytes(x, a), K(127))));
    else
        return Div65535(_mm512_add_epi32(Mul(x, a), K(32767)));
}

// An estimate q of floor(numer / den) within one of it, corrected: one less
// where q * den > numer, then one more where (q + 1) * den <= numer. The
// product of the corrected q and of q + 1 follow from the first by adding
// or taking den (the same values modulo 2^32 as their own products).
inline __m512i CorrectQuotient(__m512i q, __m512i den, __m512i numer) noexcept
{
    __m512i qd = Mul(q, den);
    const __mmask16 over = __mmask16(~LessEq(qd, numer));
    q = _mm512_mask_add_epi32(q, over, q, K(-1));
    qd = _mm512_mask_sub_epi32(qd, over, qd, den);
    return _mm512_mask_add_epi32(q, LessEq(_mm512_add_epi32(qd, den), numer), q, K(1));
}

// The interpolated alpha on the 16-bit scale, the quotient's denominator:
// 8-bit alphas mix with the weight rounded to 8 bits first.
template <class T>
__m512i Denominator(__m512i w, __m512i iw, __m512i a1, __m512i a2, __m512i half) noexcept
{
    if constexpr (sizeof(T) == 1) {
        // f <= (65535 + 127) / 257 < 256: both products are of 8-bit values.
        const __m512i f = Div257(_mm512_add_epi32(w, K(127)));
        const __m512i s = _mm512_add_epi32(MulBytes(_mm512_sub_epi32(K(255), f), a1), MulBytes(f, a2));
        return Mul257(Div255(_mm512_add_epi32(s, K(127))));
    } else {
        return Div65535(_mm512_add_epi32(_mm512_add_epi32(Mul(w, a2), Mul(a1, iw)), half));
    }
}

// Both alphas full, 8-bit: the short form's value without the 16-bit
// scale. With d = x2 - x1 the sum 257 x2 w + 257 x1 (65535 - w) is
// 257 (65535 x1 + d w), and 65535 x1 = 255 (257 x1), so the 16-bit result
// (that sum + 32767) div 65535 is 257 x1 + floor((d w + 127) / 255), and the
// 8-bit one, (r16 + 127) div 257, is x1 + floor((d w + 32512) / 65535) (a
// floor of a floor by an integer is one floor). With v = d w + 32512 +
// 255 * 65535, in [32512, 510 * 65535 + 32512], that is x1 + Div65535(v) -
// 255, and Div65535(v) - 255 = (d w + 32258 + (v >> 16)) >> 16 with an
// arithmetic shift (32258 = 32512 + 255 * 65535 + 1 - 2^24). Every
// (x1, x2, w), 2^32 of them, gives the long form's byte.
inline __m512i FullAlphaLerp8(__m512i x1, __m512i x2, __m512i w) noexcept
{
    const __m512i u = Mul(_mm512_sub_epi32(x2, x1), w);
    const __m512i v = _mm512_add_epi32(u, K(32512 + 255 * 65535));
    const __m512i q = _mm512_srai_epi32(_mm512_add_epi32(_mm512_add_epi32(u, K(32258)), _mm512_srli_epi32(v, 16)), 16);
    return _mm512_add_epi32(x1, q);
}

} // namespace

template <class T, class TT>
void Ipol5RowAvx512(T* d, const T* x1p, const T* a1p, const T* x2p, const T* a2p, const TT* tp, uint32_t o,
                    int n) noexcept
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i full = K(65535), half = K(32767);
    const __m512i vo = K(int(o));
    const __m512i amax = K(sizeof(T) == 1 ? 255 : 65535);
    for (int i = 0; i < n; i += 16) {
        const __m512i x1 = Load16(x1p + i), a1 = Load16(a1p + i), x2 = Load16(x2p + i), a2 = Load16(a2p + i);
        const __m512i t = Load16(tp + i);
        const __m512i t16 = sizeof(TT) == 1 ? Mul257(t) : t;
        const __m512i w = Div65535(_mm512_add_epi32(Mul(t16, vo), half));
        const __m512i iw = _mm512_sub_epi32(full, w);
        if ((_mm512_cmpeq_epi32_mask(a1, amax) & _mm512_cmpeq_epi32_mask(a2, amax)) == 0xFFFF) {
            // Both alphas full: the general steps' values by the short form
            // of the eight-lane rows.
            if constexpr (sizeof(T) == 1) {
                Store16(d + i, FullAlphaLerp8(x1, x2, w));
            } else {
                const __m512i r = Div65535(_mm512_add_epi32(_mm512_add_epi32(Mul(x2, w), Mul(x1, iw)), half));
                Store16(d + i, r);
            }
            continue;
        }
        const __m512i p1 = Premul16<T>(x1, a1), p2 = Premul16<T>(x2, a2);
        const __m512i num = Div65535(_mm512_add_epi32(_mm512_add_epi32(Mul(p2, w), Mul(p1, iw)), half));
        const __m512i den = Denominator<T>(w, iw, a1, a2, half);
        // num * 65535 / den where num < den (else the result is 65535): the
        // float estimate is within one of the floor, then corrected.
        const __m512i numer = Mul65535(num);
        __m512i q = _mm512_cvttps_epi32(
            _mm512_div_ps(_mm512_mul_ps(_mm512_cvtepi32_ps(num), _mm512_set1_ps(65535.0f)), _mm512_cvtepi32_ps(den)));
        q = CorrectQuotient(_mm512_min_epi32(_mm512_max_epi32(q, zero), full), den, numer);
        __m512i r = _mm512_mask_mov_epi32(full, _mm512_cmpgt_epi32_mask(den, num), q);
        if constexpr (sizeof(T) == 1)
            r = Div257(_mm512_add_epi32(r, K(127)));
        // The pass-through cases, later ones first in rank.
        r = _mm512_mask_mov_epi32(r, _mm512_cmpeq_epi32_mask(a1, zero), x2);
        r = _mm512_mask_mov_epi32(r, _mm512_cmpeq_epi32_mask(a2, zero), x1);
        r = _mm512_mask_mov_epi32(r, _mm512_cmpeq_epi32_mask(w, full), x2);
        r = _mm512_mask_mov_epi32(r, _mm512_cmpeq_epi32_mask(t, zero), x1);
        Store16(d + i, r);
    }
}

namespace {

// Whether the 64 weights from p all equal t0.
inline bool WeightsEqual64(const uint8_t* p, uint8_t t0) noexcept
{
    return _mm512_cmpneq_epi8_mask(_mm512_loadu_si512(p), _mm512_set1_epi8(char(t0))) == 0;
}

inline bool WeightsEqual64(const uint16_t* p, uint16_t t0) noexcept
{
    const __m512i v = _mm512_set1_epi16(short(t0));
    return (_mm512_cmpneq_epi16_mask(_mm512_loadu_si512(p), v) |
            _mm512_cmpneq_epi16_mask(_mm512_loadu_si512(p + 32), v)) == 0;
}

// 64 8-bit pixels of one channel whose alphas are both full, under the
// weight of the table (Ipol5FullAlphaTable8): x1 + table[x2 - x1] byte by
// byte, the table's halves picked by the sign of x2 - x1 and by bit 7 of
// the difference modulo 256.
struct FullAlphaTable64
{
    explicit FullAlphaTable64(const uint8_t* table) noexcept
    {
        for (int k = 0; k < 8; ++k)
            part[k] = _mm512_loadu_si512(table + 64 * k);
    }

    void Row(uint8_t* d, const uint8_t* x1p, const uint8_t* x2p) const noexcept
    {
        const __m512i x1 = _mm512_loadu_si512(x1p), x2 = _mm512_loadu_si512(x2p);
        const __m512i dm = _mm512_sub_epi8(x2, x1);
        const __mmask64 negative = _mm512_cmplt_epu8_mask(x2, x1);
        const __mmask64 high = _mm512_movepi8_mask(dm);
        const __m512i up = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(part[0], dm, part[1]),
                                                  _mm512_permutex2var_epi8(part[2], dm, part[3]));
        const __m512i down = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(part[4], dm, part[5]),
                                                    _mm512_permutex2var_epi8(part[6], dm, part[7]));
        _mm512_storeu_si512(d, _mm512_add_epi8(x1, _mm512_mask_blend_epi8(negative, up, down)));
    }

    __m512i part[8];
};

} // namespace

void Ipol5FullAlphaTable8(uint32_t w, uint8_t* table) noexcept
{
    // Entry e < 256 is for x2 - x1 = e, entry 256 + e for x2 - x1 = e - 256
    // (entry 256 stands for no difference and is never read). FullAlphaLerp8
    // from x1 = 0 gives the signed step; its low byte, added modulo 256,
    // gives the result byte, which lies in 0..255.
    const __m512i wv = K(int(w));
    const __m512i step = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    for (int e = 0; e < 512; e += 16) {
        const __m512i diff = _mm512_add_epi32(step, K(e < 256 ? e : e - 512));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(table + e),
                         _mm512_cvtepi32_epi8(FullAlphaLerp8(_mm512_setzero_si512(), diff, wv)));
    }
}

namespace {

template <class T, class TT>
inline void Ipol5ChannelSteps16(int channels, T* const* d, const T* const* x1p, const T* a1p, const T* const* x2p,
                                const T* a2p, const TT* tp, uint32_t o, int i, int n) noexcept
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i full = K(65535), half = K(32767);
    const __m512i vo = K(int(o));
    const __m512i amax = K(sizeof(T) == 1 ? 255 : 65535);
    for (; i < n; i += 16) {
        // The terms every channel of a pixel shares: weights, alphas, the
        // interpolated alpha and the pass-through tests.
        const __m512i a1 = Load16(a1p + i), a2 = Load16(a2p + i);
        const __m512i t = Load16(tp + i);
        const __m512i t16 = sizeof(TT) == 1 ? Mul257(t) : t;
        const __m512i w = Div65535(_mm512_add_epi32(Mul(t16, vo), half));
        const __m512i iw = _mm512_sub_epi32(full, w);
        if ((_mm512_cmpeq_epi32_mask(a1, amax) & _mm512_cmpeq_epi32_mask(a2, amax)) == 0xFFFF) {
            for (int c = 0; c < channels; ++c) {
                const __m512i x1 = Load16(x1p[c] + i), x2 = Load16(x2p[c] + i);
                if constexpr (sizeof(T) == 1) {
                    Store16(d[c] + i, FullAlphaLerp8(x1, x2, w));
                } else {
                    const __m512i r = Div65535(_mm512_add_epi32(_mm512_add_epi32(Mul(x2, w), Mul(x1, iw)), half));
                    Store16(d[c] + i, r);
                }
            }
            continue;
        }
        const __m512i den = Denominator<T>(w, iw, a1, a2, half);
        // One reciprocal for the channels' estimates: with the roundings of
        // num * 65535, of 1 / den and of their product (2^-24 each) the
        // estimate is within 0.012 of num * 65535 / den < 65535, so its
        // truncation is within one of the floor, all CorrectQuotient needs.
        const __m512 inv = _mm512_div_ps(_mm512_set1_ps(1.0f), _mm512_cvtepi32_ps(den));
        const __mmask16 takeX2a = _mm512_cmpeq_epi32_mask(a1, zero), takeX1a = _mm512_cmpeq_epi32_mask(a2, zero);
        const __mmask16 takeX2w = _mm512_cmpeq_epi32_mask(w, full), takeX1t = _mm512_cmpeq_epi32_mask(t, zero);
        for (int c = 0; c < channels; ++c) {
            const __m512i x1 = Load16(x1p[c] + i), x2 = Load16(x2p[c] + i);
            const __m512i p1 = Premul16<T>(x1, a1), p2 = Premul16<T>(x2, a2);
            const __m512i num = Div65535(_mm512_add_epi32(_mm512_add_epi32(Mul(p2, w), Mul(p1, iw)), half));
            // num * 65535 / den where num < den (else the result is 65535):
            // the float estimate is within one of the floor, then corrected.
            const __m512i numer = Mul65535(num);
            __m512i q = _mm512_cvttps_epi32(
                _mm512_mul_ps(_mm512_mul_ps(_mm512_cvtepi32_ps(num), _mm512_set1_ps(65535.0f)), inv));
            q = CorrectQuotient(_mm512_min_epi32(_mm512_max_epi32(q, zero), full), den, numer);
            __m512i r = _mm512_mask_mov_epi32(full, _mm512_cmpgt_epi32_mask(den, num), q);
            if constexpr (sizeof(T) == 1)
                r = Div257(_mm512_add_epi32(r, K(127)));
            // The pass-through cases, later ones first in rank.
            r = _mm512_mask_mov_epi32(r, takeX2a, x2);
            r = _mm512_mask_mov_epi32(r, takeX1a, x1);
            r = _mm512_mask_mov_epi32(r, takeX2w, x2);
            r = _mm512_mask_mov_epi32(r, takeX1t, x1);
            Store16(d[c] + i, r);
        }
    }
}

} // namespace

template <class T, class TT>
void Ipol5ChannelRowsAvx512(int channels, T* const* d, const T* const* x1p, const T* a1p, const T* const* x2p,
                            const T* a2p, const TT* tp, uint32_t o, int n, const uint8_t* fullAlphaTable,
                            TT tableWeight) noexcept
{
    int i = 0;
    if constexpr (sizeof(T) == 1) {
        if (fullAlphaTable) {
            const FullAlphaTable64 table(fullAlphaTable);
            const __m512i ones = _mm512_set1_epi8(char(0xFF));
            for (; i + 64 <= n; i += 64) {
                const __mmask64 below = _mm512_cmpneq_epi8_mask(_mm512_loadu_si512(a1p + i), ones) |
                                        _mm512_cmpneq_epi8_mask(_mm512_loadu_si512(a2p + i), ones);
                if (below == 0 && WeightsEqual64(tp + i, tableWeight)) {
                    for (int c = 0; c < channels; ++c)
                        table.Row(d[c] + i, x1p[c] + i, x2p[c] + i);
                    continue;
                }
                Ipol5ChannelSteps16<T, TT>(channels, d, x1p, a1p, x2p, a2p, tp, o, i, i + 64);
            }
        }
    }
    Ipol5ChannelSteps16<T, TT>(channels, d, x1p, a1p, x2p, a2p, tp, o, i, n);
}

#define ZORPA_IPOL5_CHANNEL_ROWS(T, TT)                                                                                \
    template void Ipol5ChannelRowsAvx512<T, TT>(int, T* const*, const T* const*, const T*, const T* const*, const T*,  \
                                                const TT*, uint32_t, int, const uint8_t*, TT) noexcept;
ZORPA_IPOL5_CHANNEL_ROWS(uint8_t, uint8_t)
ZORPA_IPOL5_CHANNEL_ROWS(uint8_t, uint16_t)
ZORPA_IPOL5_CHANNEL_ROWS(uint16_t, uint8_t)
ZORPA_IPOL5_CHANNEL_ROWS(uint16_t, uint16_t)
#undef ZORPA_IPOL5_CHANNEL_ROWS

template void Ipol5RowAvx512<uint8_t, uint8_t>(uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*,
                                               const uint8_t*, uint32_t, int) noexcept;
template void Ipol5RowAvx512<uint8_t, uint16_t>(uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*,
                                                const uint8_t*, const uint16_t*, uint32_t, int) noexcept;
template void Ipol5RowAvx512<uint16_t, uint8_t>(uint16_t*, const uint16_t*, const uint16_t*, const uint16_t*,
                                                const uint16_t*, const uint8_t*, uint32_t, int) noexcept;
template void Ipol5RowAvx512<uint16_t, uint16_t>(uint16_t*, const uint16_t*, const uint16_t*, const uint16_t*,
                                                 const uint16_t*, const uint16_t*, uint32_t, int) noexcept;

} // namespace Zorpa::DataStorage::Detail
