// The SSE row kernel of the separable blend modes (internal: include it only
// from *_sse41.cpp files, which are built for SSE4.1).
//
// blendRows composites whole rows 16 pixels at a time, as four groups of
// four float lanes, with the per-pixel compositing of BlendModeTemplate.h:
//
//   1. A1 = unit(a1), A2 = unit(a2) * opacity (also when the opacity is 1)
//   2. P = A2 * A1, AO = (A2 + A1) - P; Z marks the lanes with AO == 0
//   3. all four lanes of a group in Z: the group is x1 converted to the
//      destination type, nothing is computed
//   4. X1, X2 = unit of the colours, complemented in their own type first
//      for ink planes; N = the mode's numerator (LaneNum, BlendRowsLanes.h)
//   5. C = N / AO where N < AO, else 1.0 (a NaN numerator gives 1.0)
//   6. store C, Z lanes take x1 converted; for ink planes the stored value
//      is complemented in the destination type.
//
// The numerators evaluate the same single-precision expressions, in the same
// grouping, as the scalar blend terms of BlendModeFuncs.h, so both paths
// agree value for value except in three places:
//   - integer stores round C * max to nearest with halves to even
//     (CVTPS2DQ), the scalar loops add 0.5 and truncate: a result can differ
//     by one unit where C * max is within rounding of a half;
//   - Overlay and Hard Light take their first form only where the deciding
//     premultiplied colour is strictly below half its alpha; the scalar
//     loops take it on equality too. The forms meet there (a float result
//     may differ in its last bit);
//   - a NaN numerator stores 1.0 (the scalar loops store NaN in a float
//     destination, 0 in an integer one).
// Integer stores clamp C to [0, 1] first, so out-of-range float samples
// never wrap; x1 converted from float clamps (NaN gives 0) the same way.
//
// Soft Light takes the tests and the grouping of the scalar term, and Linear
// Dodge (plus) limits its sum at 0 as well as at 1 like the scalar term, so
// that neither adds a difference of its own.
//
// No alignment is required; loads and stores are unaligned. Every sample is
// read before its position is stored, so dst may be x1 itself.
//
// BlendRows_avx2.h is the same kernel on groups of eight lanes: it stores
// the same bits (the tests compare the two).
#pragma once

#include "datastorage/kernels/BlendModeSimd.h"
#include "datastorage/kernels/BlendRowsLanes.h"

#include <cstdint>
#include <smmintrin.h>
#include <type_traits>

namespace Zorpa::DataStorage::Simd {

// The lane operations of the numerators (BlendRowsLanes.h) on four lanes.
struct Sse4Lanes
{
    using F = __m128;
    using M = F;
    static F One() { return _mm_set1_ps(1.0f); }
    static F Zero() { return _mm_setzero_ps(); }
    static F Set(float v) { return _mm_set1_ps(v); }
    static F Add(F a, F b) { return _mm_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm_sub_ps(a, b); }
    static F Mul(F a, F b) { return _mm_mul_ps(a, b); }
    static F Div(F a, F b) { return _mm_div_ps(a, b); }
    static F Min(F a, F b) { return _mm_min_ps(a, b); }
    static F Max(F a, F b) { return _mm_max_ps(a, b); }
    static F Sqrt(F a) { return _mm_sqrt_ps(a); }
    static F And(F a, F b) { return _mm_and_ps(a, b); }
    static F CmpEq(F a, F b) { return _mm_cmpeq_ps(a, b); }
    static F CmpLt(F a, F b) { return _mm_cmplt_ps(a, b); }
    static F CmpGt(F a, F b) { return _mm_cmpgt_ps(a, b); }
    static F CmpGe(F a, F b) { return _mm_cmpge_ps(a, b); }
    // mask ? b : a, per lane.
    static F Select(F mask, F a, F b) { return _mm_blendv_ps(a, b, mask); }
    static bool None(F mask) { return _mm_movemask_ps(mask) == 0; }
    static bool All(F mask) { return _mm_movemask_ps(mask) == 15; }
};

// ---- loading and storing 16 samples ----------------------------------------

// The complement masks of one call: all ones for ink planes, else zero.
struct Complementer
{
    explicit Complementer(bool on)
        : bytes(on ? _mm_set1_epi8(char(0xFF)) : _mm_setzero_si128()),
          lanes(on ? _mm_castsi128_ps(_mm_set1_epi32(-1)) : _mm_setzero_ps())
    {}
    static Complementer None() { return Complementer(false); }
    __m128i bytes; // XOR: 255 - v for 8-bit, 65535 - v for 16-bit samples
    __m128 lanes;  // selects 1 - v for float samples
};

// 16 samples of one type as loaded, complemented in their own type on
// request, handed out group by group (four lanes) as int32 lanes (integer
// types) or unit float lanes. Groups are template arguments because the
// byte shifts take immediates.
template <class T>
struct Block16;

template <>
struct Block16<uint8_t>
{
    __m128i v;
    void Load(const uint8_t* p, const Complementer& c)
    {
        v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), c.bytes);
    }
    template <int K>
    __m128i Int() const
    {
        return _mm_cvtepu8_epi32(_mm_srli_si128(v, 4 * K));
    }
    template <int K>
    __m128 Unit() const
    {
        return _mm_mul_ps(_mm_cvtepi32_ps(Int<K>()), _mm_set1_ps(kF255));
    }
};

template <>
struct Block16<uint16_t>
{
    __m128i lo, hi;
    void Load(const uint16_t* p, const Complementer& c)
    {
        lo = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), c.bytes);
        hi = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)), c.bytes);
    }
    template <int K>
    __m128i Int() const
    {
        return _mm_cvtepu16_epi32(_mm_srli_si128(K < 2 ? lo : hi, 8 * (K & 1)));
    }
    template <int K>
    __m128 Unit() const
    {
        return _mm_mul_ps(_mm_cvtepi32_ps(Int<K>()), _mm_set1_ps(kF65535));
    }
};

template <>
struct Block16<float>
{
    const float* p;
    __m128 complement;
    void Load(const float* q, const Complementer& c)
    {
        p = q;
        complement = c.lanes;
    }
    // A select, not 1 - v arithmetic on every lane: -0.0 and the last bit
    // of v stay as stored when the flag is clear.
    template <int K>
    __m128 Unit() const
    {
        const __m128 v = _mm_loadu_ps(p + 4 * K);
        return _mm_blendv_ps(v, _mm_sub_ps(_mm_set1_ps(1.0f), v), complement);
    }
};

// c * max rounded to nearest (halves to even), clamped to [0, max] first so
// that nothing wraps; NaN gives 0 (MAXPS returns its second operand).
template <class D>
inline __m128i RoundToInt(__m128 c)
{
    const __m128 maxv = _mm_set1_ps(std::is_same<D, uint8_t>::value ? 255.0f : 65535.0f);
    const __m128 p = _mm_min_ps(_mm_max_ps(_mm_mul_ps(c, maxv), _mm_setzero_ps()), maxv);
    return _mm_cvtps_epi32(p);
}

// Group K of x1 (already complemented for ink planes) in the integer
// destination type D, by the element rules; unit holds its unit lanes.
template <class D, class X, int K>
inline __m128i BackgroundInt(const Block16<X>& x, __m128 unit)
{
    if constexpr (std::is_same<X, float>::value) {
        return RoundToInt<D>(unit);
    } else if constexpr (std::is_same<X, D>::value) {
        return x.template Int<K>();
    } else if constexpr (std::is_same<X, uint8_t>::value) {
        return _mm_mullo_epi32(x.template Int<K>(), _mm_set1_epi32(257)); // 8 -> 16: v * 257
    } else {
        // 16 -> 8: (v + 127) / 257 as (v + 127) * 0xFF01 >> 24, exact for
        // v + 127 up to 65535 (saturated there: 65535..65662 all give 255).
        const __m128i t = _mm_min_epi32(_mm_add_epi32(x.template Int<K>(), _mm_set1_epi32(127)), _mm_set1_epi32(65535));
        return _mm_srli_epi32(_mm_mullo_epi32(t, _mm_set1_epi32(0xFF01)), 24);
    }
}

inline void StoreInts(uint8_t* p, const __m128i g[4])
{
    const __m128i w0 = _mm_packs_epi32(g[0], g[1]);
    const __m128i w1 = _mm_packs_epi32(g[2], g[3]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(w0, w1));
}

inline void StoreInts(uint16_t* p, const __m128i g[4])
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi32(g[0], g[1]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), _mm_packus_epi32(g[2], g[3]));
}

// One block of 16 pixels, group by group: each group of four goes from its
// loads to its result before the next starts, so that the working values
// stay in registers.
template <class Fn, class D, class X, class S, class A>
struct BlendBlock
{
    Block16<X> x1, a1;
    Block16<S> x2;
    Block16<A> a2;
    __m128 opacity;
    __m128i outFlip;  // integer destinations: XOR with max for ink planes
    __m128 outInvert; // float destinations: select 1 - v for ink planes
    __m128i g[4];     // integer results of the block

    template <int K>
    void Group(D* dst)
    {
        const __m128 one = _mm_set1_ps(1.0f);
        const __m128 A1 = a1.template Unit<K>();
        const __m128 A2 = _mm_mul_ps(a2.template Unit<K>(), opacity);
        const __m128 P = _mm_mul_ps(A2, A1);
        const __m128 AO = _mm_sub_ps(_mm_add_ps(A2, A1), P);
        const __m128 Z = _mm_cmpeq_ps(AO, _mm_setzero_ps());
        const __m128 X1 = x1.template Unit<K>();
        __m128 C = one;
        if (_mm_movemask_ps(Z) != 15) { // a group of transparent pixels computes nothing
            const __m128 X2 = x2.template Unit<K>();
            const LaneIn<Sse4Lanes> in{A1, A2, P, X1, X2, _mm_mul_ps(A1, X1), _mm_mul_ps(A2, X2)};
            const __m128 n = LaneNum<Fn, Sse4Lanes>::Num(in);
            const __m128 below = _mm_cmplt_ps(n, AO);
            if (_mm_movemask_ps(below) != 0)
                C = _mm_blendv_ps(one, _mm_div_ps(n, AO), below);
        }
        if constexpr (std::is_same<D, float>::value) {
            const __m128 v = _mm_blendv_ps(C, X1, Z);
            _mm_storeu_ps(dst + 4 * K, _mm_blendv_ps(v, _mm_sub_ps(one, v), outInvert));
        } else {
            const __m128i v = _mm_blendv_epi8(RoundToInt<D>(C), BackgroundInt<D, X, K>(x1, X1), _mm_castps_si128(Z));
            g[K] = _mm_xor_si128(v, outFlip);
        }
    }
};

template <class Fn, class D, class X, class S, class A>
void blendRows(const PieceSize& size, int /*block*/, float opacity, uint8_t inverted, void* dstv, const void* x1v,
               const void* a1v, const void* x2v, const void* a2v)
{
    auto* dst = static_cast<D*>(dstv);
    auto* x1 = static_cast<const X*>(x1v);
    auto* a1 = static_cast<const X*>(a1v);
    auto* x2 = static_cast<const S*>(x2v);
    auto* a2 = static_cast<const A*>(a2v);

    const Complementer colours(inverted != 0);
    const Complementer plain = Complementer::None();
    BlendBlock<Fn, D, X, S, A> b;
    b.opacity = _mm_set1_ps(opacity);
    b.outFlip = inverted ? _mm_set1_epi32(std::is_same<D, uint8_t>::value ? 255 : 65535) : _mm_setzero_si128();
    b.outInvert = colours.lanes;

    for (int r = 0; r < size.rows; ++r) {
        for (int x = 0; x < size.width; x += 16) {
            b.a1.Load(a1 + x, plain);
            b.a2.Load(a2 + x, plain);
            b.x1.Load(x1 + x, colours);
            b.x2.Load(x2 + x, colours);
            b.template Group<0>(dst + x);
            b.template Group<1>(dst + x);
            b.template Group<2>(dst + x);
            b.template Group<3>(dst + x);
            if constexpr (!std::is_same<D, float>::value)
                StoreInts(dst + x, b.g);
        }
        dst += 64;
        x1 += 64;
        a1 += 64;
        x2 += 64;
        a2 += 64;
    }
}

// Explicit instantiation of blendRows for one mode over the 81 combinations
// of destination, backdrop, layer colour and layer alpha types.
#define ZORPA_BLEND_ROWS_D_X_S(Fn, D, X, S)                                                                            \
    template void blendRows<Fn, D, X, S, uint8_t>(const PieceSize&, int, float, uint8_t, void*, const void*,           \
                                                  const void*, const void*, const void*);                              \
    template void blendRows<Fn, D, X, S, uint16_t>(const PieceSize&, int, float, uint8_t, void*, const void*,          \
                                                   const void*, const void*, const void*);                             \
    template void blendRows<Fn, D, X, S, float>(const PieceSize&, int, float, uint8_t, void*, const void*,             \
                                                const void*, const void*, const void*);
#define ZORPA_BLEND_ROWS_D_X(Fn, D, X)                                                                                 \
    ZORPA_BLEND_ROWS_D_X_S(Fn, D, X, uint8_t)                                                                          \
    ZORPA_BLEND_ROWS_D_X_S(Fn, D, X, uint16_t)                                                                         \
    ZORPA_BLEND_ROWS_D_X_S(Fn, D, X, float)
#define ZORPA_BLEND_ROWS_D(Fn, D)                                                                                      \
    ZORPA_BLEND_ROWS_D_X(Fn, D, uint8_t)                                                                               \
    ZORPA_BLEND_ROWS_D_X(Fn, D, uint16_t)                                                                              \
    ZORPA_BLEND_ROWS_D_X(Fn, D, float)
#define ZORPA_INSTANTIATE_BLEND_ROWS(Fn)                                                                               \
    ZORPA_BLEND_ROWS_D(Fn, uint8_t)                                                                                    \
    ZORPA_BLEND_ROWS_D(Fn, uint16_t)                                                                                   \
    ZORPA_BLEND_ROWS_D(Fn, float)

} // namespace Zorpa::DataStorage::Simd
