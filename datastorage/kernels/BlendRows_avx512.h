// The AVX-512 row kernel of the separable blend modes over the colour
// channels of one layer (internal: include it only from *_avx512.cpp files,
// which are built for AVX-512 F and BW).
//
// blendChannelRowsAvx512 is blendChannelRowsAvx2 of BlendRows_avx2.h with
// the 16 pixels of a step in one vector of sixteen lanes instead of two
// groups of eight: the same numerators (BlendRowsLanes.h), the same
// operations in the same order on every lane, the same conversions, so it
// stores the bits blendRowsAvx2 stores for each channel, out-of-range and
// NaN float samples included. What differs is only how lanes are chosen:
// compares give mask registers, and a select of the quotient divides only
// the lanes it keeps (a lane's quotient is the same whether or not its
// neighbours divide). The project builds with -ffp-contract=off: no
// multiply and add here may become a fused one.
//
// Like BlendRows_avx2.h, this header includes nothing of the project but
// the mode tags and the numerators, so no inline function compiled for
// AVX-512 can be the copy the linker keeps for other translation units.
//
// No alignment is required. Every sample of a step is read before the step
// stores, so dst[k] may be x1[k] itself.
#pragma once

#include "datastorage/kernels/BlendRowsLanes.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// GCC 12 takes the deliberately undefined vectors inside the AVX-512
// conversion intrinsics for uninitialised reads of ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

namespace Zorpa::DataStorage::Simd {

// The lane operations of the numerators on sixteen lanes. The compares are
// the ordered predicates of the four- and eight-lane forms (false where a
// lane is NaN); MINPS and MAXPS return their second operand for NaN and
// for equal zeros whatever the width.
struct Avx512Lanes
{
    using F = __m512;
    using M = __mmask16;
    static F One() { return _mm512_set1_ps(1.0f); }
    static F Zero() { return _mm512_setzero_ps(); }
    static F Set(float v) { return _mm512_set1_ps(v); }
    static F Add(F a, F b) { return _mm512_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm512_sub_ps(a, b); }
    static F Mul(F a, F b) { return _mm512_mul_ps(a, b); }
    static F Div(F a, F b) { return _mm512_div_ps(a, b); }
    static F Min(F a, F b) { return _mm512_min_ps(a, b); }
    static F Max(F a, F b) { return _mm512_max_ps(a, b); }
    static F Sqrt(F a) { return _mm512_sqrt_ps(a); }
    // b where the mask is set, +0 elsewhere: what ANDPS with an all-ones
    // or all-zeros lane gives.
    static F And(M mask, F b) { return _mm512_maskz_mov_ps(mask, b); }
    static M CmpEq(F a, F b) { return _mm512_cmp_ps_mask(a, b, _CMP_EQ_OQ); }
    static M CmpLt(F a, F b) { return _mm512_cmp_ps_mask(a, b, _CMP_LT_OS); }
    static M CmpGt(F a, F b) { return _mm512_cmp_ps_mask(a, b, _CMP_GT_OS); }
    static M CmpGe(F a, F b) { return _mm512_cmp_ps_mask(a, b, _CMP_GE_OS); }
    // mask ? b : a, per lane.
    static F Select(M mask, F a, F b) { return _mm512_mask_blend_ps(mask, a, b); }
    static bool None(M mask) { return mask == 0; }
    static bool All(M mask) { return mask == 0xFFFF; }
};

namespace Wide512 {

constexpr float kUnit8 = 1.0f / 255.0f;
constexpr float kUnit16 = 1.0f / 65535.0f;

// 16 samples of one type as int32 lanes (integer types) and unit floats,
// complemented in their own type first for ink planes.
template <class T>
struct Lanes16;

template <>
struct Lanes16<uint8_t>
{
    using Flip = __m128i;
    static Flip MakeFlip(bool on) { return on ? _mm_set1_epi8(char(0xFF)) : _mm_setzero_si128(); }
    __m512i i;
    __m512 u;
    void Load(const uint8_t* p, __m128i flip)
    {
        i = _mm512_cvtepu8_epi32(_mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), flip));
        u = _mm512_mul_ps(_mm512_cvtepi32_ps(i), _mm512_set1_ps(kUnit8));
    }
};

template <>
struct Lanes16<uint16_t>
{
    using Flip = __m128i;
    static Flip MakeFlip(bool on) { return on ? _mm_set1_epi8(char(0xFF)) : _mm_setzero_si128(); }
    __m512i i;
    __m512 u;
    void Load(const uint16_t* p, __m128i flip)
    {
        const __m256i f = _mm256_broadcastsi128_si256(flip);
        i = _mm512_cvtepu16_epi32(_mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), f));
        u = _mm512_mul_ps(_mm512_cvtepi32_ps(i), _mm512_set1_ps(kUnit16));
    }
};

template <>
struct Lanes16<float>
{
    using Flip = __mmask16;
    static Flip MakeFlip(bool on) { return on ? __mmask16(0xFFFF) : __mmask16(0); }
    __m512 u;
    // A select, not 1 - v arithmetic on every lane: -0.0 and the last bit
    // of v stay as stored when the flag is clear.
    void Load(const float* p, __mmask16 invert)
    {
        const __m512 x = _mm512_loadu_ps(p);
        u = _mm512_mask_sub_ps(x, invert, _mm512_set1_ps(1.0f), x);
    }
};

// c * max rounded to nearest (halves to even), clamped to [0, max] first;
// NaN gives 0 (MAXPS returns its second operand).
template <class D>
inline __m512i RoundToInt(__m512 c)
{
    const __m512 maxv = _mm512_set1_ps(std::is_same<D, uint8_t>::value ? 255.0f : 65535.0f);
    const __m512 p = _mm512_min_ps(_mm512_max_ps(_mm512_mul_ps(c, maxv), _mm512_setzero_ps()), maxv);
    return _mm512_cvtps_epi32(p);
}

// Every lane is within the type's range, so the narrowing moves equal the
// saturating packs of the eight-lane kernel.
inline void StoreInts(uint8_t* p, __m512i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm512_cvtepi32_epi8(v));
}

inline void StoreInts(uint16_t* p, __m512i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm512_cvtepi32_epi16(v));
}

// v narrowed with unsigned saturation (lanes above the maximum, and the
// negative ones, which are large as unsigned, store the maximum), then
// complemented in its own type for ink planes.
template <bool kInverted>
inline void StoreSaturated(uint8_t* p, __m512i v)
{
    __m128i b = _mm512_cvtusepi32_epi8(v);
    if constexpr (kInverted)
        b = _mm_xor_si128(b, _mm_set1_epi8(char(0xFF)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), b);
}

template <bool kInverted>
inline void StoreSaturated(uint16_t* p, __m512i v)
{
    __m256i w = _mm512_cvtusepi32_epi16(v);
    if constexpr (kInverted)
        w = _mm256_xor_si256(w, _mm256_set1_epi16(-1));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), w);
}

// True when all 16 samples at p are the type's maximum (for the alphas: a
// unit value of exactly 1, since 255 * (1 / 255.0f) and 65535 * (1 /
// 65535.0f) both round to 1 and the next lower samples stay below it).
inline bool AllMax(const uint8_t* p)
{
    return _mm_testc_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8(char(0xFF))) != 0;
}

inline bool AllMax(const uint16_t* p)
{
    return _mm256_testc_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), _mm256_set1_epi8(char(0xFF))) !=
           0;
}

// Soft Light over an opaque backdrop (A1 = 1) at 8 bits: the backdrop term
// of the layer's upper half, which depends on the backdrop sample i alone,
// for every i. With X1 = i * kUnit8 it is the lane operations' value, the
// polynomial where 1 >= X1 * 4 and sqrt(X1) - X1 elsewhere, so a lookup
// gives the bits the numerator forms.
struct SoftLightUpperTerms8
{
    float d[256];
    SoftLightUpperTerms8() noexcept
    {
        for (int i = 0; i < 256; ++i) {
            const float x = float(i) * kUnit8;
            d[i] = 1.0f >= x * 4.0f ? x * ((x * 16.0f + 4.0f) * (x - 1.0f) + 7.0f) : std::sqrt(x) - x;
        }
    }
};

inline const float* SoftLightUpperTable8() noexcept
{
    static const SoftLightUpperTerms8 table;
    return table.d;
}

// Overlay and Hard Light over an opaque backdrop (A1 = 1, so D = X1 and
// P = A2): the numerator ContrastNum forms, with fewer operations and the
// same bits. With D2 = D + D (exact):
// - first form (S * D) * 2 = S * D2: doubling is exact, so rounding S * D
//   and doubling gives the bits of rounding 2 * S * D, unless S * D is
//   subnormal;
// - second form P - ((A2 - S) * (1 - D)) * 2 = P + (S - A2) * (2 - D2):
//   2 - D2 is 2 * (1 - D) exactly, S - A2 is -(A2 - S) exactly, and
//   x - y is x + -y, so again only a subnormal product could differ.
// A subnormal product needs A2 below 2^-94 (every nonzero colour is at
// least 2^-16, and A2 - S is 0 or at least A2 2^-16): then 1 - A2 is 1, the
// outer term is X1, and the numerator is X1 plus a term below 2^-93, which
// rounds to X1 (at least 2^-16) in both forms, or equals it exactly where
// X1 is 0 (both products are then exact).
// The forms share one product, its operands chosen per lane by masked
// subtractions and P added on the second form's lanes only.
template <class Fn, class V>
inline __m512 OpaqueContrastNum(const LaneIn<V>& v)
{
    const __m512 two = _mm512_set1_ps(2.0f);
    const __m512 d2 = _mm512_add_ps(v.D, v.D);
    __mmask16 second;
    if constexpr (std::is_same<Fn, OverlayFn>::value)
        second = _mm512_cmp_ps_mask(d2, _mm512_set1_ps(1.0f), _CMP_NLT_US);
    else
        second = _mm512_cmp_ps_mask(_mm512_add_ps(v.S, v.S), v.A2, _CMP_NLT_US);
    const __m512 a = _mm512_mask_sub_ps(v.S, second, v.S, v.A2);
    const __m512 b = _mm512_mask_sub_ps(d2, second, two, d2);
    const __m512 prod = _mm512_mul_ps(a, b);
    return _mm512_add_ps(Lanes::Outer(v), _mm512_mask_add_ps(prod, second, prod, v.P));
}

} // namespace Wide512

// The integer samples' rows with the channel count and the ink flag fixed,
// so the channel loop unrolls over pointers held in registers and plain
// planes skip the complements. The same lane operations as the general loop
// below, with steps left out where they change nothing: a result r < 1 (or
// 1) times the maximum is at most the maximum, so the upper clamp of the
// rounding is the identity; a step without transparent pixels keeps no
// backdrop sample; and a step whose pixels are all transparent copies the
// backdrop samples as stored.
//
// A step whose backdrop alphas are all opaque (A1 = 1 exactly, told from
// the stored samples: all at the maximum) takes the products by A1 as the
// values themselves (P = A2, D = X1; x * 1 = x) and the short Outer of
// KnownAlphaLanes; its AO = (A2 + 1) - A2 is 1 or the float below 1, its
// quotient N / AO is formed without a division, and its result is limited
// to the maximum by the saturating narrowing (see the step); Overlay and
// Hard Light form their numerator with fewer operations
// (OpaqueContrastNum). A step whose layer alphas are also all 1 has AO = 1
// and S = X2. Every shortcut is an identity of the single-precision
// operations on finite values in [0, 1], or changes a quotient only where
// both store 0, so each stores the general step's bits.
template <class Fn, class T, int kChannels, bool kInverted>
void BlendIntegerRowsAvx512(int width, int rows, float opacity, void* const* dstv, const void* const* x1v,
                            const void* a1v, const void* const* x2v, const void* a2v)
{
    constexpr bool k8 = std::is_same<T, uint8_t>::value;
    constexpr int kMax = k8 ? 255 : 65535;
    const __m512 unit = _mm512_set1_ps(k8 ? Wide512::kUnit8 : Wide512::kUnit16);
    const __m512 maxf = _mm512_set1_ps(float(kMax));
    const __m512i maxi = _mm512_set1_epi32(kMax);
    const __m512 alpha = _mm512_set1_ps(opacity);
    const __m512 one = _mm512_set1_ps(1.0f);
    const auto load = [](const T* p) {
        if constexpr (k8)
            return _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        else
            return _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    };
    T* dst[kChannels];
    const T* x1[kChannels];
    const T* x2[kChannels];
    for (int c = 0; c < kChannels; ++c) {
        dst[c] = static_cast<T*>(dstv[c]);
        x1[c] = static_cast<const T*>(x1v[c]);
        x2[c] = static_cast<const T*>(x2v[c]);
    }
    const auto* a1 = static_cast<const T*>(a1v);
    const auto* a2 = static_cast<const T*>(a2v);

    // One step of 16 pixels at `at` whose alphas are known as KnownAlphaLanes
    // K says (A1 and A2 are then the constant 1 where K says so).
    const float* const upper = std::is_same<Fn, SoftLightFn>::value && k8 ? Wide512::SoftLightUpperTable8() : nullptr;
    const auto step = [&](auto known, size_t at, __m512 A1, __m512 A2) {
        constexpr int K = decltype(known)::value;
        using V = KnownAlphaLanes<Avx512Lanes, K>;
        constexpr bool kSoftLightTable = std::is_same<Fn, SoftLightFn>::value && k8 && K >= 1;
        constexpr bool kContrast = std::is_same<Fn, OverlayFn>::value || std::is_same<Fn, HardLightFn>::value;
        __m512 P = A2, AO = one;
        __mmask16 Z = 0;
        if constexpr (K == 0) {
            P = _mm512_mul_ps(A2, A1);
            AO = _mm512_sub_ps(_mm512_add_ps(A2, A1), P);
            Z = _mm512_cmp_ps_mask(AO, _mm512_setzero_ps(), _CMP_EQ_OQ);
            if (Z == 0xFFFF) { // transparent pixels compute nothing
                for (int c = 0; c < kChannels; ++c)
                    Wide512::StoreInts(dst[c] + at, load(x1[c] + at));
                return;
            }
        }
        // Over an opaque backdrop AO = (A2 + 1) - A2 is 1 or 1 - 2^-24 for
        // every float A2 in [0, 1] (all 2^30 of them checked), and for a
        // normal n, n / (1 - 2^-24) rounds to the next float above |n|: with
        // n = m 2^e (2^23 <= m < 2^24) the quotient is m + f' units of 2^e,
        // f' = m 2^-24 / (1 - 2^-24) in (1/2, 1], so it rounds to m + 1,
        // which is n's bits plus 1. So the quotient is n's bits plus
        // 0x3F800000 - AO's bits (0 or 1), with no division. Where n is 0 or
        // subnormal the sum is a subnormal (or 0) where the quotient is n
        // itself: both store 0.
        __m512i nextAbove = _mm512_setzero_si512();
        if constexpr (K == 1) {
            AO = _mm512_sub_ps(_mm512_add_ps(A2, one), A2);
            nextAbove = _mm512_sub_epi32(_mm512_castps_si512(one), _mm512_castps_si512(AO));
        }
        // Unrolled: each channel's pointers stay in registers, and the
        // channels' independent chains interleave (GCC keeps the loop
        // otherwise, reloading the pointers from the stack per channel).
#pragma GCC unroll 4
        for (int c = 0; c < kChannels; ++c) {
            __m512i i1 = load(x1[c] + at), i2 = load(x2[c] + at);
            if constexpr (kInverted) {
                i1 = _mm512_xor_si512(i1, maxi);
                i2 = _mm512_xor_si512(i2, maxi);
            }
            const __m512 X1 = _mm512_mul_ps(_mm512_cvtepi32_ps(i1), unit);
            const __m512 X2 = _mm512_mul_ps(_mm512_cvtepi32_ps(i2), unit);
            const __m512 D = K == 0 ? _mm512_mul_ps(A1, X1) : X1;
            const __m512 S = K == 2 ? X2 : _mm512_mul_ps(A2, X2);
            const LaneIn<V> in{A1, A2, P, X1, X2, D, S};
            __m512 n;
            if constexpr (kSoftLightTable) {
                // LaneNum<SoftLightFn> with its upper-half term looked up.
                const __m512 s2 = _mm512_mul_ps(S, _mm512_set1_ps(2.0f));
                const __m512 k = _mm512_mul_ps(_mm512_sub_ps(s2, A2), A1);
                const __m512 d1 = _mm512_mul_ps(X1, _mm512_sub_ps(one, X1));
                const __m512 d =
                    _mm512_mask_blend_ps(_mm512_cmp_ps_mask(A2, s2, _CMP_GE_OS), _mm512_i32gather_ps(i1, upper, 4), d1);
                n = _mm512_add_ps(Lanes::Outer(in), _mm512_add_ps(_mm512_mul_ps(D, A2), _mm512_mul_ps(k, d)));
            } else if constexpr (kContrast && K >= 1) {
                n = Wide512::OpaqueContrastNum<Fn>(in);
            } else {
                n = LaneNum<Fn, V>::Num(in);
            }
            if constexpr (K >= 1) {
                // Where n < AO, C is the quotient the general step divides
                // for. Elsewhere that step stores the maximum (C = 1); here C
                // is n itself (AO = 1) or the float above n (AO = 1 - 2^-24,
                // so C is at least the float above AO, which is 1): C * max
                // rounds to the maximum or above, and the saturating narrowing
                // stores the maximum, with no compare or select. No lane is
                // NaN here (a numeric opacity), and no C * max is -1/2 or
                // below: every mode's numerator is at least 0 for samples in
                // [0, 1] up to rounding errors of a few units of 2^-24, far
                // above the -1 / (2 * 65535) that would round to -1. So the
                // general step's clamp at 0 changes nothing either (CVTPS2DQ
                // gives 0 for any C * max in (-1/2, 0]).
                const __m512 C = K == 1 ? _mm512_castsi512_ps(_mm512_add_epi32(_mm512_castps_si512(n), nextAbove)) : n;
                Wide512::StoreSaturated<kInverted>(dst[c] + at, _mm512_cvtps_epi32(_mm512_mul_ps(C, maxf)));
            } else {
                const __mmask16 below = _mm512_cmp_ps_mask(n, AO, _CMP_LT_OS);
                __m512 C = one;
                if (below != 0)
                    C = _mm512_mask_div_ps(one, below, n, AO);
                // NaN gives 0 (MAXPS returns its second operand).
                __m512i v = _mm512_cvtps_epi32(_mm512_max_ps(_mm512_mul_ps(C, maxf), _mm512_setzero_ps()));
                if (Z != 0)
                    v = _mm512_mask_blend_epi32(Z, v, i1);
                if constexpr (kInverted)
                    v = _mm512_xor_si512(v, maxi);
                Wide512::StoreInts(dst[c] + at, v);
            }
        }
    };

    // The opaque steps' shortcuts hold for a numeric opacity; a NaN one
    // takes the general step, which stores the maximum as they would.
    const bool numeric = opacity == opacity;
    for (int r = 0; r < rows; ++r) {
        const size_t row = size_t(r) * 64;
        for (int x = 0; x < width; x += 16) {
            const size_t at = row + size_t(x);
            const __m512 A2 = _mm512_mul_ps(_mm512_mul_ps(_mm512_cvtepi32_ps(load(a2 + at)), unit), alpha);
            if (!numeric || !Wide512::AllMax(a1 + at))
                step(std::integral_constant<int, 0>(), at, _mm512_mul_ps(_mm512_cvtepi32_ps(load(a1 + at)), unit), A2);
            else if (_mm512_cmp_ps_mask(A2, one, _CMP_EQ_OQ) != 0xFFFF)
                step(std::integral_constant<int, 1>(), at, one, A2);
            else
                step(std::integral_constant<int, 2>(), at, one, one);
        }
    }
}

template <class Fn, class T>
void blendChannelRowsAvx512(int channels, int width, int rows, float opacity, uint8_t inverted, void* const* dstv,
                            const void* const* x1v, const void* a1v, const void* const* x2v, const void* a2v)
{
    if constexpr (!std::is_same<T, float>::value) {
        const auto run = [&](auto count) {
            constexpr int kCount = decltype(count)::value;
            if (inverted)
                BlendIntegerRowsAvx512<Fn, T, kCount, true>(width, rows, opacity, dstv, x1v, a1v, x2v, a2v);
            else
                BlendIntegerRowsAvx512<Fn, T, kCount, false>(width, rows, opacity, dstv, x1v, a1v, x2v, a2v);
        };
        switch (channels) {
        case 2: run(std::integral_constant<int, 2>()); return;
        case 3: run(std::integral_constant<int, 3>()); return;
        case 4: run(std::integral_constant<int, 4>()); return;
        default: break;
        }
    }
    using V = Avx512Lanes;
    constexpr bool kFloat = std::is_same<T, float>::value;
    // Integer samples complement by XOR with their maximum, float ones by a
    // select of 1 - v; results complement again the same way.
    const typename Wide512::Lanes16<T>::Flip colours = Wide512::Lanes16<T>::MakeFlip(inverted != 0);
    const typename Wide512::Lanes16<T>::Flip plain = Wide512::Lanes16<T>::MakeFlip(false);
    const __m512i outFlip =
        inverted ? _mm512_set1_epi32(std::is_same<T, uint8_t>::value ? 255 : 65535) : _mm512_setzero_si512();
    const __m512 alpha = _mm512_set1_ps(opacity);
    const __m512 one = _mm512_set1_ps(1.0f);
    const auto* a1 = static_cast<const T*>(a1v);
    const auto* a2 = static_cast<const T*>(a2v);

    for (int r = 0; r < rows; ++r) {
        const size_t row = size_t(r) * 64;
        for (int x = 0; x < width; x += 16) {
            const size_t at = row + size_t(x);
            Wide512::Lanes16<T> la1, la2, lx1, lx2;
            la1.Load(a1 + at, plain);
            la2.Load(a2 + at, plain);
            // The alpha terms, shared by every colour channel of a pixel.
            const __m512 A1 = la1.u;
            const __m512 A2 = _mm512_mul_ps(la2.u, alpha);
            const __m512 P = _mm512_mul_ps(A2, A1);
            const __m512 AO = _mm512_sub_ps(_mm512_add_ps(A2, A1), P);
            const __mmask16 Z = _mm512_cmp_ps_mask(AO, _mm512_setzero_ps(), _CMP_EQ_OQ);
            const bool allTransparent = Z == 0xFFFF;
            for (int c = 0; c < channels; ++c) {
                lx1.Load(static_cast<const T*>(x1v[c]) + at, colours);
                const __m512 X1 = lx1.u;
                __m512 C = one;
                if (!allTransparent) { // transparent pixels compute nothing
                    lx2.Load(static_cast<const T*>(x2v[c]) + at, colours);
                    const __m512 X2 = lx2.u;
                    const LaneIn<V> in{A1, A2, P, X1, X2, _mm512_mul_ps(A1, X1), _mm512_mul_ps(A2, X2)};
                    const __m512 n = LaneNum<Fn, V>::Num(in);
                    const __mmask16 below = _mm512_cmp_ps_mask(n, AO, _CMP_LT_OS);
                    if (below != 0)
                        C = _mm512_mask_div_ps(one, below, n, AO);
                }
                T* dst = static_cast<T*>(dstv[c]) + at;
                if constexpr (kFloat) {
                    const __m512 v = _mm512_mask_blend_ps(Z, C, X1);
                    _mm512_storeu_ps(dst, _mm512_mask_sub_ps(v, colours, one, v));
                } else {
                    const __m512i v = _mm512_mask_blend_epi32(Z, Wide512::RoundToInt<T>(C), lx1.i);
                    Wide512::StoreInts(dst, _mm512_xor_si512(v, outFlip));
                }
            }
        }
    }
}

#define ZORPA_INSTANTIATE_BLEND_CHANNEL_ROWS_AVX512(Fn)                                                                \
    template void blendChannelRowsAvx512<Fn, uint8_t>(int, int, int, float, uint8_t, void* const*, const void* const*, \
                                                      const void*, const void* const*, const void*);                   \
    template void blendChannelRowsAvx512<Fn, uint16_t>(int, int, int, float, uint8_t, void* const*,                    \
                                                       const void* const*, const void*, const void* const*,            \
                                                       const void*);                                                   \
    template void blendChannelRowsAvx512<Fn, float>(int, int, int, float, uint8_t, void* const*, const void* const*,   \
                                                    const void*, const void* const*, const void*);

} // namespace Zorpa::DataStorage::Simd
