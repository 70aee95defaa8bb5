// The AVX2 row kernel of the separable blend modes (internal: include it only
// from *_avx2.cpp files, which are built for AVX2).
//
// blendRowsAvx2 is blendRows of BlendRows_sse41.h on groups of eight lanes:
// 16 pixels a step as two groups, the same steps in the same order, the same
// numerators (BlendRowsLanes.h) and the same conversions, so it stores the
// same bits for every input, out-of-range and NaN float samples included
// (the lane-wise operations do not depend on the vector's width, and the
// whole-group shortcuts only skip lanes that are selected away). The
// project builds with -ffp-contract=off: no multiply and add here may become
// a fused one, which would round differently.
//
// This header includes nothing of the project but the mode tags and the
// numerators: every inline function it pulls in is compiled for AVX2, and
// one shared with the other translation units could be the copy the linker
// keeps.
//
// No alignment is required. Every sample of a step is read before the step
// stores, so dst may be x1 itself.
#pragma once

#include "datastorage/kernels/BlendRowsLanes.h"

#include <cstdint>
#include <immintrin.h>
#include <type_traits>

namespace Zorpa::DataStorage::Simd {

// The lane operations of the numerators on eight lanes. The compares are the
// ordered predicates of the four-lane forms (false where a lane is NaN).
struct Avx2Lanes
{
    using F = __m256;
    using M = F;
    static F One() { return _mm256_set1_ps(1.0f); }
    static F Zero() { return _mm256_setzero_ps(); }
    static F Set(float v) { return _mm256_set1_ps(v); }
    static F Add(F a, F b) { return _mm256_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm256_sub_ps(a, b); }
    static F Mul(F a, F b) { return _mm256_mul_ps(a, b); }
    static F Div(F a, F b) { return _mm256_div_ps(a, b); }
    static F Min(F a, F b) { return _mm256_min_ps(a, b); }
    static F Max(F a, F b) { return _mm256_max_ps(a, b); }
    static F Sqrt(F a) { return _mm256_sqrt_ps(a); }
    static F And(F a, F b) { return _mm256_and_ps(a, b); }
    static F CmpEq(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }
    static F CmpLt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LT_OS); }
    static F CmpGt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GT_OS); }
    static F CmpGe(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GE_OS); }
    // mask ? b : a, per lane.
    static F Select(F mask, F a, F b) { return _mm256_blendv_ps(a, b, mask); }
    static bool None(F mask) { return _mm256_movemask_ps(mask) == 0; }
    static bool All(F mask) { return _mm256_movemask_ps(mask) == 0xFF; }
};

namespace Wide {

// 1 / 255 and 1 / 65535 as ConvertMemory.h spells them.
constexpr float kUnit8 = 1.0f / 255.0f;
constexpr float kUnit16 = 1.0f / 65535.0f;

// The complement masks of one call: all ones for ink planes, else zero.
struct Complementer
{
    explicit Complementer(bool on)
        : bytes(on ? _mm_set1_epi8(char(0xFF)) : _mm_setzero_si128()),
          lanes(on ? _mm256_castsi256_ps(_mm256_set1_epi32(-1)) : _mm256_setzero_ps())
    {}
    __m128i bytes; // XOR: 255 - v for 8-bit, 65535 - v for 16-bit samples
    __m256 lanes;  // selects 1 - v for float samples
};

// 16 samples of one type as loaded, complemented in their own type on
// request, handed out group by group (eight lanes) as int32 lanes (integer
// types) or unit float lanes.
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
    __m256i Int() const
    {
        return _mm256_cvtepu8_epi32(_mm_srli_si128(v, 8 * K));
    }
    template <int K>
    __m256 Unit() const
    {
        return _mm256_mul_ps(_mm256_cvtepi32_ps(Int<K>()), _mm256_set1_ps(kUnit8));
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
    __m256i Int() const
    {
        return _mm256_cvtepu16_epi32(K == 0 ? lo : hi);
    }
    template <int K>
    __m256 Unit() const
    {
        return _mm256_mul_ps(_mm256_cvtepi32_ps(Int<K>()), _mm256_set1_ps(kUnit16));
    }
};

template <>
struct Block16<float>
{
    __m256 v[2];
    // Loaded at once, so that a destination over this source is stored
    // only after both groups were read.
    void Load(const float* q, const Complementer& c)
    {
        for (int k = 0; k < 2; ++k) {
            const __m256 x = _mm256_loadu_ps(q + 8 * k);
            // A select, not 1 - v arithmetic on every lane: -0.0 and the last
            // bit of v stay as stored when the flag is clear.
            v[k] = _mm256_blendv_ps(x, _mm256_sub_ps(_mm256_set1_ps(1.0f), x), c.lanes);
        }
    }
    template <int K>
    __m256 Unit() const
    {
        return v[K];
    }
};

// c * max rounded to nearest (halves to even), clamped to [0, max] first so
// that nothing wraps; NaN gives 0 (MAXPS returns its second operand).
template <class D>
inline __m256i RoundToInt(__m256 c)
{
    const __m256 maxv = _mm256_set1_ps(std::is_same<D, uint8_t>::value ? 255.0f : 65535.0f);
    const __m256 p = _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(c, maxv), _mm256_setzero_ps()), maxv);
    return _mm256_cvtps_epi32(p);
}

// Group K of x1 (already complemented for ink planes) in the integer
// destination type D, by the element rules; unit holds its unit lanes.
template <class D, class X, int K>
inline __m256i BackgroundInt(const Block16<X>& x, __m256 unit)
{
    if constexpr (std::is_same<X, float>::value) {
        return RoundToInt<D>(unit);
    } else if constexpr (std::is_same<X, D>::value) {
        return x.template Int<K>();
    } else if constexpr (std::is_same<X, uint8_t>::value) {
        return _mm256_mullo_epi32(x.template Int<K>(), _mm256_set1_epi32(257)); // 8 -> 16: v * 257
    } else {
        // 16 -> 8: (v + 127) / 257 as (v + 127) * 0xFF01 >> 24, exact for
        // v + 127 up to 65535 (saturated there: 65535..65662 all give 255).
        const __m256i t =
            _mm256_min_epi32(_mm256_add_epi32(x.template Int<K>(), _mm256_set1_epi32(127)), _mm256_set1_epi32(65535));
        return _mm256_srli_epi32(_mm256_mullo_epi32(t, _mm256_set1_epi32(0xFF01)), 24);
    }
}

// The two groups' integers, in pixel order. The packs work on the 128-bit
// halves, which keeps the order of the four-lane kernel's packs.
inline void StoreInts(uint8_t* p, const __m256i g[2])
{
    const __m128i w0 = _mm_packs_epi32(_mm256_castsi256_si128(g[0]), _mm256_extracti128_si256(g[0], 1));
    const __m128i w1 = _mm_packs_epi32(_mm256_castsi256_si128(g[1]), _mm256_extracti128_si256(g[1], 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(w0, w1));
}

inline void StoreInts(uint16_t* p, const __m256i g[2])
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                     _mm_packus_epi32(_mm256_castsi256_si128(g[0]), _mm256_extracti128_si256(g[0], 1)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8),
                     _mm_packus_epi32(_mm256_castsi256_si128(g[1]), _mm256_extracti128_si256(g[1], 1)));
}

// One block of 16 pixels as two groups of eight, each from its loads to its
// result before the next starts; stores wait for both groups.
template <class Fn, class D, class X, class S, class A>
struct BlendBlock
{
    Block16<X> x1, a1;
    Block16<S> x2;
    Block16<A> a2;
    __m256 opacity;
    __m256i outFlip;  // integer destinations: XOR with max for ink planes
    __m256 outInvert; // float destinations: select 1 - v for ink planes
    __m256i g[2];     // integer results of the block
    __m256 f[2];      // float results of the block

    // The alpha terms of group K, shared by every colour channel of a pixel.
    __m256 A1[2], A2[2], P[2], AO[2], Z[2];
    bool allTransparent[2];

    template <int K>
    void Alphas()
    {
        A1[K] = a1.template Unit<K>();
        A2[K] = _mm256_mul_ps(a2.template Unit<K>(), opacity);
        P[K] = _mm256_mul_ps(A2[K], A1[K]);
        AO[K] = _mm256_sub_ps(_mm256_add_ps(A2[K], A1[K]), P[K]);
        Z[K] = _mm256_cmp_ps(AO[K], _mm256_setzero_ps(), _CMP_EQ_OQ);
        allTransparent[K] = _mm256_movemask_ps(Z[K]) == 0xFF;
    }

    template <int K>
    void Colours()
    {
        const __m256 one = _mm256_set1_ps(1.0f);
        const __m256 X1 = x1.template Unit<K>();
        __m256 C = one;
        if (!allTransparent[K]) { // a group of transparent pixels computes nothing
            const __m256 X2 = x2.template Unit<K>();
            const LaneIn<Avx2Lanes> in{A1[K], A2[K], P[K], X1, X2, _mm256_mul_ps(A1[K], X1), _mm256_mul_ps(A2[K], X2)};
            const __m256 n = LaneNum<Fn, Avx2Lanes>::Num(in);
            const __m256 below = _mm256_cmp_ps(n, AO[K], _CMP_LT_OS);
            if (_mm256_movemask_ps(below) != 0)
                C = _mm256_blendv_ps(one, _mm256_div_ps(n, AO[K]), below);
        }
        if constexpr (std::is_same<D, float>::value) {
            const __m256 v = _mm256_blendv_ps(C, X1, Z[K]);
            f[K] = _mm256_blendv_ps(v, _mm256_sub_ps(one, v), outInvert);
        } else {
            const __m256i v =
                _mm256_blendv_epi8(RoundToInt<D>(C), BackgroundInt<D, X, K>(x1, X1), _mm256_castps_si256(Z[K]));
            g[K] = _mm256_xor_si256(v, outFlip);
        }
    }

    template <int K>
    void Group()
    {
        Alphas<K>();
        Colours<K>();
    }
};

} // namespace Wide

template <class Fn, class D, class X, class S, class A>
void blendRowsAvx2(int width, int rows, float opacity, uint8_t inverted, void* dstv, const void* x1v, const void* a1v,
                   const void* x2v, const void* a2v)
{
    auto* dst = static_cast<D*>(dstv);
    auto* x1 = static_cast<const X*>(x1v);
    auto* a1 = static_cast<const X*>(a1v);
    auto* x2 = static_cast<const S*>(x2v);
    auto* a2 = static_cast<const A*>(a2v);

    const Wide::Complementer colours(inverted != 0);
    const Wide::Complementer plain(false);
    Wide::BlendBlock<Fn, D, X, S, A> b;
    b.opacity = _mm256_set1_ps(opacity);
    b.outFlip = inverted ? _mm256_set1_epi32(std::is_same<D, uint8_t>::value ? 255 : 65535) : _mm256_setzero_si256();
    b.outInvert = colours.lanes;

    for (int r = 0; r < rows; ++r) {
        for (int x = 0; x < width; x += 16) {
            b.a1.Load(a1 + x, plain);
            b.a2.Load(a2 + x, plain);
            b.x1.Load(x1 + x, colours);
            b.x2.Load(x2 + x, colours);
            b.template Group<0>();
            b.template Group<1>();
            if constexpr (std::is_same<D, float>::value) {
                _mm256_storeu_ps(dst + x, b.f[0]);
                _mm256_storeu_ps(dst + x + 8, b.f[1]);
            } else {
                Wide::StoreInts(dst + x, b.g);
            }
        }
        dst += 64;
        x1 += 64;
        a1 += 64;
        x2 += 64;
        a2 += 64;
    }
}

// The integer samples' grouped rows with the channel count and the ink
// flag fixed, so the channel loop unrolls over pointers held in registers
// and plain planes skip the complements: the lane operations of
// BlendBlock, with three steps left out where they change nothing. A
// result r < 1 (or 1) times the maximum cannot pass the maximum, so the
// upper clamp of the rounding is the identity; a group without transparent
// pixels keeps no backdrop sample; a block whose pixels are all
// transparent copies the backdrop samples as stored.
//
// A block whose 16 backdrop alphas are all 1 (and one whose layer alphas
// are also all 1) takes the shortcuts of BlendIntegerRowsAvx512 in
// BlendRows_avx512.h: products by 1 left out, the short Outer of
// KnownAlphaLanes, no division where AO is 1 in every lane of a group.
template <class Fn, class T, int kChannels, bool kInverted>
void BlendIntegerRowsAvx2(int width, int rows, float opacity, void* const* dstv, const void* const* x1v,
                          const void* a1v, const void* const* x2v, const void* a2v)
{
    constexpr bool k8 = std::is_same<T, uint8_t>::value;
    const __m256 unit = _mm256_set1_ps(k8 ? Wide::kUnit8 : Wide::kUnit16);
    const __m256 maxf = _mm256_set1_ps(k8 ? 255.0f : 65535.0f);
    const __m256i maxi = _mm256_set1_epi32(k8 ? 255 : 65535);
    const __m256 alpha = _mm256_set1_ps(opacity);
    const __m256 one = _mm256_set1_ps(1.0f);
    // Group K (pixels 8K to 8K + 7) of 16 samples as int32 lanes.
    const auto load = [](const T* p, auto group) {
        constexpr int K = decltype(group)::value;
        if constexpr (k8)
            return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 8 * K)));
        else
            return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8 * K)));
    };
    using G0 = std::integral_constant<int, 0>;
    using G1 = std::integral_constant<int, 1>;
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

    // One block of 16 pixels at `at` whose alphas are known as
    // KnownAlphaLanes Kn says (A1 and A2 are then 1 where Kn says so).
    const auto block = [&](auto known, size_t at, __m256* A1, __m256* A2) {
        constexpr int Kn = decltype(known)::value;
        using V = KnownAlphaLanes<Avx2Lanes, Kn>;
        __m256 P[2] = {A2[0], A2[1]}, AO[2] = {one, one}, Z[2] = {_mm256_setzero_ps(), _mm256_setzero_ps()};
        int zeroBits[2] = {0, 0};
        constexpr bool unitAO = Kn == 2;
        // Over an opaque backdrop AO is 1 or 1 - 2^-24 and N / AO is N's
        // bits plus 0x3F800000 - AO's bits (BlendRows_avx512.h tells why).
        __m256i nextAbove[2] = {_mm256_setzero_si256(), _mm256_setzero_si256()};
        const auto alphas = [&](auto group) {
            constexpr int K = decltype(group)::value;
            if constexpr (Kn == 0) {
                P[K] = _mm256_mul_ps(A2[K], A1[K]);
                AO[K] = _mm256_sub_ps(_mm256_add_ps(A2[K], A1[K]), P[K]);
                Z[K] = _mm256_cmp_ps(AO[K], _mm256_setzero_ps(), _CMP_EQ_OQ);
                zeroBits[K] = _mm256_movemask_ps(Z[K]);
            } else if constexpr (Kn == 1) {
                AO[K] = _mm256_sub_ps(_mm256_add_ps(A2[K], one), A2[K]);
                nextAbove[K] = _mm256_sub_epi32(_mm256_castps_si256(one), _mm256_castps_si256(AO[K]));
            }
        };
        alphas(G0());
        alphas(G1());
        if (Kn == 0 && (zeroBits[0] & zeroBits[1]) == 0xFF) { // transparent pixels compute nothing
            for (int c = 0; c < kChannels; ++c) {
                if constexpr (k8)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst[c] + at),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(x1[c] + at)));
                else
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst[c] + at),
                                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(x1[c] + at)));
            }
            return;
        }
        for (int c = 0; c < kChannels; ++c) {
            __m256i g[2];
            const auto colours = [&](auto group) {
                constexpr int K = decltype(group)::value;
                __m256i i1 = load(x1[c] + at, group);
                if constexpr (kInverted)
                    i1 = _mm256_xor_si256(i1, maxi);
                if (zeroBits[K] == 0xFF) {
                    g[K] = i1;
                } else {
                    __m256i i2 = load(x2[c] + at, group);
                    if constexpr (kInverted)
                        i2 = _mm256_xor_si256(i2, maxi);
                    const __m256 X1 = _mm256_mul_ps(_mm256_cvtepi32_ps(i1), unit);
                    const __m256 X2 = _mm256_mul_ps(_mm256_cvtepi32_ps(i2), unit);
                    const __m256 D = Kn == 0 ? _mm256_mul_ps(A1[K], X1) : X1;
                    const __m256 S = Kn == 2 ? X2 : _mm256_mul_ps(A2[K], X2);
                    const LaneIn<V> in{A1[K], A2[K], P[K], X1, X2, D, S};
                    const __m256 n = LaneNum<Fn, V>::Num(in);
                    const __m256 below = _mm256_cmp_ps(n, AO[K], _CMP_LT_OS);
                    __m256 C = one;
                    if constexpr (Kn == 1)
                        C = _mm256_blendv_ps(
                            one, _mm256_castsi256_ps(_mm256_add_epi32(_mm256_castps_si256(n), nextAbove[K])), below);
                    else if (unitAO)
                        C = _mm256_blendv_ps(one, n, below);
                    else if (_mm256_movemask_ps(below) != 0)
                        C = _mm256_blendv_ps(one, _mm256_div_ps(n, AO[K]), below);
                    // NaN gives 0 (MAXPS returns its second operand).
                    g[K] = _mm256_cvtps_epi32(_mm256_max_ps(_mm256_mul_ps(C, maxf), _mm256_setzero_ps()));
                    if (Kn == 0 && zeroBits[K] != 0)
                        g[K] = _mm256_blendv_epi8(g[K], i1, _mm256_castps_si256(Z[K]));
                }
                if constexpr (kInverted)
                    g[K] = _mm256_xor_si256(g[K], maxi);
            };
            colours(G0());
            colours(G1());
            Wide::StoreInts(dst[c] + at, g);
        }
    };

    for (int r = 0; r < rows; ++r) {
        const size_t row = size_t(r) * 64;
        for (int x = 0; x < width; x += 16) {
            const size_t at = row + size_t(x);
            __m256 A1[2], A2[2];
            int opaque1 = 0xFF, opaque2 = 0xFF;
            const auto alphas = [&](auto group) {
                constexpr int K = decltype(group)::value;
                A1[K] = _mm256_mul_ps(_mm256_cvtepi32_ps(load(a1 + at, group)), unit);
                A2[K] = _mm256_mul_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(load(a2 + at, group)), unit), alpha);
                opaque1 &= _mm256_movemask_ps(_mm256_cmp_ps(A1[K], one, _CMP_EQ_OQ));
                opaque2 &= _mm256_movemask_ps(_mm256_cmp_ps(A2[K], one, _CMP_EQ_OQ));
            };
            alphas(G0());
            alphas(G1());
            if (opaque1 != 0xFF) {
                block(std::integral_constant<int, 0>(), at, A1, A2);
            } else {
                __m256 ones[2] = {one, one};
                if (opaque2 != 0xFF)
                    block(std::integral_constant<int, 1>(), at, ones, A2);
                else
                    block(std::integral_constant<int, 2>(), at, ones, ones);
            }
        }
    }
}

template <class Fn, class T>
void blendChannelRowsAvx2(int channels, int width, int rows, float opacity, uint8_t inverted, void* const* dstv,
                          const void* const* x1v, const void* a1v, const void* const* x2v, const void* a2v)
{
    if constexpr (!std::is_same<T, float>::value) {
        const auto run = [&](auto count) {
            constexpr int kCount = decltype(count)::value;
            if (inverted)
                BlendIntegerRowsAvx2<Fn, T, kCount, true>(width, rows, opacity, dstv, x1v, a1v, x2v, a2v);
            else
                BlendIntegerRowsAvx2<Fn, T, kCount, false>(width, rows, opacity, dstv, x1v, a1v, x2v, a2v);
        };
        switch (channels) {
        case 2: run(std::integral_constant<int, 2>()); return;
        case 3: run(std::integral_constant<int, 3>()); return;
        case 4: run(std::integral_constant<int, 4>()); return;
        default: break;
        }
    }
    const Wide::Complementer colours(inverted != 0);
    const Wide::Complementer plain(false);
    Wide::BlendBlock<Fn, T, T, T, T> b;
    b.opacity = _mm256_set1_ps(opacity);
    b.outFlip = inverted ? _mm256_set1_epi32(std::is_same<T, uint8_t>::value ? 255 : 65535) : _mm256_setzero_si256();
    b.outInvert = colours.lanes;
    const auto* a1 = static_cast<const T*>(a1v);
    const auto* a2 = static_cast<const T*>(a2v);

    for (int r = 0; r < rows; ++r) {
        const size_t row = size_t(r) * 64;
        for (int x = 0; x < width; x += 16) {
            const size_t at = row + size_t(x);
            b.a1.Load(a1 + at, plain);
            b.a2.Load(a2 + at, plain);
            b.template Alphas<0>();
            b.template Alphas<1>();
            for (int c = 0; c < channels; ++c) {
                b.x1.Load(static_cast<const T*>(x1v[c]) + at, colours);
                b.x2.Load(static_cast<const T*>(x2v[c]) + at, colours);
                b.template Colours<0>();
                b.template Colours<1>();
                T* dst = static_cast<T*>(dstv[c]) + at;
                if constexpr (std::is_same<T, float>::value) {
                    _mm256_storeu_ps(dst, b.f[0]);
                    _mm256_storeu_ps(dst + 8, b.f[1]);
                } else {
                    Wide::StoreInts(dst, b.g);
                }
            }
        }
    }
}

// Explicit instantiation of blendRowsAvx2 for one mode over the 81
// combinations of destination, backdrop, layer colour and layer alpha types.
#define ZORPA_BLEND_ROWS_AVX2_D_X_S(Fn, D, X, S)                                                                       \
    template void blendRowsAvx2<Fn, D, X, S, uint8_t>(int, int, float, uint8_t, void*, const void*, const void*,       \
                                                      const void*, const void*);                                       \
    template void blendRowsAvx2<Fn, D, X, S, uint16_t>(int, int, float, uint8_t, void*, const void*, const void*,      \
                                                       const void*, const void*);                                      \
    template void blendRowsAvx2<Fn, D, X, S, float>(int, int, float, uint8_t, void*, const void*, const void*,         \
                                                    const void*, const void*);
#define ZORPA_BLEND_ROWS_AVX2_D_X(Fn, D, X)                                                                            \
    ZORPA_BLEND_ROWS_AVX2_D_X_S(Fn, D, X, uint8_t)                                                                     \
    ZORPA_BLEND_ROWS_AVX2_D_X_S(Fn, D, X, uint16_t)                                                                    \
    ZORPA_BLEND_ROWS_AVX2_D_X_S(Fn, D, X, float)
#define ZORPA_BLEND_ROWS_AVX2_D(Fn, D)                                                                                 \
    ZORPA_BLEND_ROWS_AVX2_D_X(Fn, D, uint8_t)                                                                          \
    ZORPA_BLEND_ROWS_AVX2_D_X(Fn, D, uint16_t)                                                                         \
    ZORPA_BLEND_ROWS_AVX2_D_X(Fn, D, float)
#define ZORPA_BLEND_CHANNEL_ROWS_AVX2(Fn, T)                                                                           \
    template void blendChannelRowsAvx2<Fn, T>(int, int, int, float, uint8_t, void* const*, const void* const*,         \
                                              const void*, const void* const*, const void*);
#define ZORPA_INSTANTIATE_BLEND_ROWS_AVX2(Fn)                                                                          \
    ZORPA_BLEND_ROWS_AVX2_D(Fn, uint8_t)                                                                               \
    ZORPA_BLEND_ROWS_AVX2_D(Fn, uint16_t)                                                                              \
    ZORPA_BLEND_ROWS_AVX2_D(Fn, float)                                                                                 \
    ZORPA_BLEND_CHANNEL_ROWS_AVX2(Fn, uint8_t)                                                                         \
    ZORPA_BLEND_CHANNEL_ROWS_AVX2(Fn, uint16_t)                                                                        \
    ZORPA_BLEND_CHANNEL_ROWS_AVX2(Fn, float)

} // namespace Zorpa::DataStorage::Simd
