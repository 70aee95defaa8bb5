// The AVX2 template of the component blend compositing; included only by the
// ComponentBlend_*_avx2.cpp files (built for AVX2). See ComponentBlendAvx2.h.
#pragma once

#include "datastorage/kernels/ComponentBlendAvx2.h"

#include <immintrin.h>
#include <type_traits>

namespace Zorpa::DataStorage::Detail {

namespace HslWide {

// Eight samples as floats in [0, 1] units, complemented first when inv is
// all ones (integers: v ^ max is max - v; floats: 1 - v chosen by blend).
inline __m256 Load8(const uint8_t* p, __m256i inv) noexcept
{
    // The load reads exactly eight bytes, so the last group of a row touches nothing past it.
    // Masking inv with 255 flips only the low byte of each lane: 200 becomes 55, and the lane
    // stays within 0..255.
    const __m256i v = _mm256_xor_si256(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))),
                                       _mm256_and_si256(inv, _mm256_set1_epi32(255)));
    // This multiplies by the rounded reciprocal rather than dividing by 255, because a division
    // can round to a different last bit.
    return _mm256_mul_ps(_mm256_cvtepi32_ps(v), _mm256_set1_ps(1.0f / 255.0f));
}
inline __m256 Load8(const uint16_t* p, __m256i inv) noexcept
{
    const __m256i v = _mm256_xor_si256(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                                       _mm256_and_si256(inv, _mm256_set1_epi32(65535)));
    return _mm256_mul_ps(_mm256_cvtepi32_ps(v), _mm256_set1_ps(1.0f / 65535.0f));
}
inline __m256 Load8(const float* p, __m256i inv) noexcept
{
    const __m256 v = _mm256_loadu_ps(p);
    // blendv looks only at the sign bit of each lane, so an all-ones inv picks 1 - v and a zero
    // inv passes v through with its bits unchanged.
    return _mm256_blendv_ps(v, _mm256_sub_ps(_mm256_set1_ps(1.0f), v), _mm256_castsi256_ps(inv));
}

// The samples as stored, as int32 lanes (integer types).
inline __m256i Raw8(const uint8_t* p) noexcept
{
    // No scaling and no complement here: pixels with combined alpha 0 must get back the very
    // sample that was read, so it is carried as an integer beside the computed result.
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}
inline __m256i Raw8(const uint16_t* p) noexcept
{
    return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// trunc(clamp(r * max + 0.5, 0, max)); NaN gives 0 (maxps returns its
// second operand).
inline __m256i ToInt(__m256 r, float maxValue) noexcept
{
    const __m256 m = _mm256_set1_ps(maxValue);
    const __m256 p = _mm256_add_ps(_mm256_mul_ps(r, m), _mm256_set1_ps(0.5f));
    // With maximum 255, r = 0.5 gives 128.0 and stores 128, while r = -0.01 gives -2.05 and is
    // raised to 0. The operand order of the max matters: with p second, a NaN would survive into
    // the conversion.
    return _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(p, _mm256_setzero_ps()), m));
}

// Eight results: full lanes take the maximum, then the complement when
// inverted; keep lanes (all ones) take raw instead.
inline void Store8(uint8_t* d, __m256 r, __m256 full, __m256i inv, __m256 keep, __m256i raw) noexcept
{
    __m256i v = ToInt(r, 255.0f);
    // The order of these selects is fixed. The maximum goes in before the complement, so an
    // inverted saturated lane stores 0; raw goes in after it, so kept samples are never
    // complemented. Comparison masks fill all 32 bits of a lane, which makes the byte-wise blend
    // act on whole lanes.
    v = _mm256_blendv_epi8(v, _mm256_set1_epi32(255), _mm256_castps_si256(full));
    v = _mm256_xor_si256(v, _mm256_and_si256(inv, _mm256_set1_epi32(255)));
    v = _mm256_blendv_epi8(v, raw, _mm256_castps_si256(keep));
    // The 256-bit pack works inside each 128-bit half and would interleave the pixels. Splitting
    // the vector first and packing the halves with the 128-bit form keeps pixels 0 to 7 in order.
    const __m128i w = _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(w, w));
}
inline void Store8(uint16_t* d, __m256 r, __m256 full, __m256i inv, __m256 keep, __m256i raw) noexcept
{
    __m256i v = ToInt(r, 65535.0f);
    v = _mm256_blendv_epi8(v, _mm256_set1_epi32(65535), _mm256_castps_si256(full));
    v = _mm256_xor_si256(v, _mm256_and_si256(inv, _mm256_set1_epi32(65535)));
    v = _mm256_blendv_epi8(v, raw, _mm256_castps_si256(keep));
    // The packing has to be the unsigned one: a signed pack would clip samples above 32767.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                     _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
}
inline void Store8(float* d, __m256 r, __m256 full, __m256i inv, __m256 keep, __m256 raw) noexcept
{
    // Float results are limited only from above, through the full lanes. A negative ratio is
    // stored as it is, or as 1 - v when inverted.
    const __m256 v = _mm256_blendv_ps(r, _mm256_set1_ps(1.0f), full);
    const __m256 s = _mm256_blendv_ps(v, _mm256_sub_ps(_mm256_set1_ps(1.0f), v), _mm256_castsi256_ps(inv));
    _mm256_storeu_ps(d, _mm256_blendv_ps(s, raw, keep));
}

} // namespace HslWide

template <class D, class X1, class X2, class A2>
bool HslRowsAvx2(void* dst, const void* x1v, const void* a1v, const void* x2v, const void* a2v, const float* bv,
                 int width, int rows, float opacity, bool inverted, uint8_t* empty) noexcept
{
    using namespace HslWide;
    // The same type: the empty lanes are x1 itself, taken before the store.
    constexpr bool kSame = std::is_same<D, X1>::value;
    const __m256i inv = inverted ? _mm256_set1_epi32(-1) : _mm256_setzero_si256();
    const __m256i none = _mm256_setzero_si256();
    const __m256 op = _mm256_set1_ps(opacity), one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    bool any = false;
    for (int row = 0; row < rows; ++row) {
        // The offset counts samples, not bytes, so planes of different sample types advance by the
        // same 64 pixels per row whatever the width.
        const size_t o = size_t(row) * 64;
        D* d = static_cast<D*>(dst) + o;
        const X1* x1 = static_cast<const X1*>(x1v) + o;
        const X1* a1 = static_cast<const X1*>(a1v) + o;
        const X2* x2 = static_cast<const X2*>(x2v) + o;
        const A2* a2 = static_cast<const A2*>(a2v) + o;
        const float* b = bv + o;
        // A remainder of fewer than eight pixels would be left unwritten, which is why width must
        // be a multiple of 8.
        for (int c = 0; c + 8 <= width; c += 8) {
            const __m256 A1 = Load8(a1 + c, none);
            const __m256 A2v = _mm256_mul_ps(Load8(a2 + c, none), op);
            // With A1 = A2v = 0.5 this is 1.0 - 0.25 = 0.75. The multiply and subtract are written
            // as separate steps because a fused form rounds once and can change the stored bits.
            const __m256 ao = _mm256_sub_ps(_mm256_add_ps(A2v, A1), _mm256_mul_ps(A2v, A1));
            const __m256 X1v = Load8(x1 + c, inv), X2v = Load8(x2 + c, inv);
            // Carrying on with both alphas 0.5, and X2v = 1, X1v = 0 and b = 0.5: t1 is 0.25, t2
            // is 0 and t3 is 0.125, so n = 0.375 and n / ao = 0.5, which an 8-bit destination
            // stores as 128.
            const __m256 t1 = _mm256_mul_ps(_mm256_mul_ps(X2v, A2v), _mm256_sub_ps(one, A1));
            const __m256 t2 = _mm256_mul_ps(_mm256_mul_ps(X1v, A1), _mm256_sub_ps(one, A2v));
            const __m256 t3 = _mm256_mul_ps(_mm256_mul_ps(_mm256_loadu_ps(b + c), A1), A2v);
            const __m256 n = _mm256_add_ps(_mm256_add_ps(t1, t2), t3);
            // A pixel with both alphas 0 has n = 0 for finite b, so it also passes the n >= ao
            // test below and its division is 0 / 0. The keep select must therefore come last and
            // override both.
            const __m256 zeroLanes = _mm256_cmp_ps(ao, zero, _CMP_EQ_OQ);
            const __m256 r = _mm256_div_ps(n, ao), full = _mm256_cmp_ps(n, ao, _CMP_GE_OS);
            if constexpr (kSame) {
                if constexpr (std::is_same<D, float>::value)
                    Store8(d + c, r, full, inv, zeroLanes, _mm256_loadu_ps(x1 + c));
                else
                    Store8(d + c, r, full, inv, zeroLanes, Raw8(x1 + c));
            } else {
                // Bit k of the mask is pixel c + k. The bytes are packed by width / 8 per row, not
                // by the 64-sample stride: at width 16, row 1 and c = 8 use empty[3].
                const int mask = _mm256_movemask_ps(zeroLanes);
                empty[size_t(row) * size_t(width / 8) + size_t(c / 8)] = uint8_t(mask);
                any = any || mask != 0;
                // Nothing is kept here, so the empty lanes receive a provisional value that stands
                // until the caller overwrites them from the mask.
                if constexpr (std::is_same<D, float>::value)
                    Store8(d + c, r, full, inv, zero, zero);
                else
                    Store8(d + c, r, full, inv, zero, none);
            }
        }
    }
    // A false result lets the caller skip the pass that fills in the empty pixels.
    return any;
}

// The integer samples' rows with the channel count and the ink flag fixed:
// the channel loop unrolls over pointers held in registers, plain planes
// skip the complements, each backdrop sample is loaded once, and three
// steps are left out where they change nothing: the upper clamp of the
// rounding (a computed lane has N < ao, so N / ao * max + 0.5 stays below
// max + 1 and truncates to at most max; full and empty lanes are replaced
// afterwards), the full and keep selects in groups without such lanes, and
// a group whose pixels are all empty copies the backdrop samples as stored.
// A group over an opaque backdrop leaves out the terms that are 0 or
// products by 1 there (the bits are the same).
template <class T, int kChannels, bool kInverted>
void HslIntegerRowsAvx2(void* const* dstv, const void* const* x1v, const void* a1v, const void* const* x2v,
                        const void* a2v, const void* const* bv, int width, int rows, float opacity) noexcept
{
    using namespace HslWide;
    constexpr bool k8 = std::is_same<T, uint8_t>::value;
    constexpr int kMax = k8 ? 255 : 65535;
    const __m256 op = _mm256_set1_ps(opacity), one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    // These are the same reciprocals as in Load8, so the samples convert to the same floats as in
    // the general loops.
    const __m256 unit = _mm256_set1_ps(k8 ? 1.0f / 255.0f : 1.0f / 65535.0f);
    const __m256 maxf = _mm256_set1_ps(float(kMax)), half = _mm256_set1_ps(0.5f);
    const __m256i maxi = _mm256_set1_epi32(kMax);
    // Lanes must already lie within 0..kMax. The second pack reads its words as signed, so an
    // 8-bit lane holding 40000 would come out as 0 rather than 255.
    const auto store = [](T* d, __m256i v) {
        const __m128i w = _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
        if constexpr (k8)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(w, w));
        else
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), w);
    };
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
        for (int c = 0; c + 8 <= width; c += 8) {
            const size_t at = o + size_t(c);
            const __m256 A1 = _mm256_mul_ps(_mm256_cvtepi32_ps(Raw8(a1 + c)), unit);
            const __m256 A2v = _mm256_mul_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(Raw8(a2 + c)), unit), op);
            // All eight pixels must be opaque; one lower alpha sends the whole group down the
            // general path. The exact comparison works because 255 times the rounded 1/255, and
            // likewise 65535 times its reciprocal, rounds to exactly 1.
            if (_mm256_movemask_ps(_mm256_cmp_ps(A1, one, _CMP_EQ_OQ)) == 0xFF) {
                // An opaque backdrop, as in HslIntegerRows of
                // ComponentBlend_avx512.cpp: N = X1 * (1 - A2) + b * A2,
                // ao is 1 or 1 - 2^-24, and N / ao is min(1, N)'s bits plus
                // 0x3F800000 - ao's bits, with no division.
                const __m256 ao = _mm256_sub_ps(_mm256_add_ps(A2v, one), A2v);
                const __m256 rest2 = _mm256_sub_ps(one, A2v);
                // The difference is 0 where ao is 1, and 1 where ao is 0x3F7FFFFF, the float just
                // below 1. Adding it to the bits of a positive n moves n up by at most one float.
                const __m256i nextAbove = _mm256_sub_epi32(_mm256_castps_si256(one), _mm256_castps_si256(ao));
                for (int k = 0; k < kChannels; ++k) {
                    __m256i i1 = Raw8(x1[k] + at);
                    if constexpr (kInverted)
                        i1 = _mm256_xor_si256(i1, maxi);
                    const __m256 X1v = _mm256_mul_ps(_mm256_cvtepi32_ps(i1), unit);
                    // X2 is not loaded at all, since its term carries the factor 1 - A1 = 0. With
                    // a backdrop of 0, b = 1 and A2v = 0.5, n is 0.5 and an 8-bit plane that is
                    // not inverted stores 128.
                    const __m256 n =
                        _mm256_add_ps(_mm256_mul_ps(X1v, rest2), _mm256_mul_ps(_mm256_loadu_ps(b[k] + at), A2v));
                    // min(1, N / ao), as in the AVX-512 rows: full lanes
                    // round to the maximum without a select.
                    const __m256 q =
                        _mm256_castsi256_ps(_mm256_add_epi32(_mm256_castps_si256(_mm256_min_ps(one, n)), nextAbove));
                    // Where n was capped at 1 and the step was 1, q is just above 1 and this
                    // brings it back. With one as the first operand of both minimums, a NaN from b
                    // passes through them and becomes 0 in the max below.
                    const __m256 r = _mm256_min_ps(one, q);
                    __m256i v = _mm256_cvttps_epi32(_mm256_max_ps(_mm256_add_ps(_mm256_mul_ps(r, maxf), half), zero));
                    if constexpr (kInverted)
                        v = _mm256_xor_si256(v, maxi);
                    store(dst[k] + at, v);
                }
                continue;
            }
            const __m256 ao = _mm256_sub_ps(_mm256_add_ps(A2v, A1), _mm256_mul_ps(A2v, A1));
            const __m256 rest1 = _mm256_sub_ps(one, A1), rest2 = _mm256_sub_ps(one, A2v);
            const __m256 zeroLanes = _mm256_cmp_ps(ao, zero, _CMP_EQ_OQ);
            const int zeroBits = _mm256_movemask_ps(zeroLanes);
            // This copy ignores kInverted on purpose: an empty pixel keeps its sample as stored.
            // Groups with only some empty pixels go on to the loop below and are patched lane by
            // lane.
            if (zeroBits == 0xFF) {
                for (int k = 0; k < kChannels; ++k)
                    store(dst[k] + at, Raw8(x1[k] + at));
                continue;
            }
            for (int k = 0; k < kChannels; ++k) {
                // The untouched sample is held apart from i1, which the inverted case complements,
                // because empty lanes need it again at the end.
                const __m256i raw1 = Raw8(x1[k] + at);
                __m256i i1 = raw1, i2 = Raw8(x2[k] + at);
                if constexpr (kInverted) {
                    i1 = _mm256_xor_si256(i1, maxi);
                    i2 = _mm256_xor_si256(i2, maxi);
                }
                const __m256 X1v = _mm256_mul_ps(_mm256_cvtepi32_ps(i1), unit);
                const __m256 X2v = _mm256_mul_ps(_mm256_cvtepi32_ps(i2), unit);
                const __m256 t1 = _mm256_mul_ps(_mm256_mul_ps(X2v, A2v), rest1);
                const __m256 t2 = _mm256_mul_ps(_mm256_mul_ps(X1v, A1), rest2);
                const __m256 t3 = _mm256_mul_ps(_mm256_mul_ps(_mm256_loadu_ps(b[k] + at), A1), A2v);
                const __m256 n = _mm256_add_ps(_mm256_add_ps(t1, t2), t3);
                const __m256 r = _mm256_div_ps(n, ao), full = _mm256_cmp_ps(n, ao, _CMP_GE_OS);
                // trunc(max(r * max + 0.5, 0)); NaN gives 0.
                __m256i v = _mm256_cvttps_epi32(_mm256_max_ps(_mm256_add_ps(_mm256_mul_ps(r, maxf), half), zero));
                // Without an upper clamp, a ratio of 1.2 would leave 306 in an 8-bit lane, so
                // lanes with n >= ao must take the maximum here, before the complement and the
                // packing.
                if (_mm256_movemask_ps(full) != 0)
                    v = _mm256_blendv_epi8(v, maxi, _mm256_castps_si256(full));
                if constexpr (kInverted)
                    v = _mm256_xor_si256(v, maxi);
                // This follows the complement so that raw1 goes out unchanged, and it also
                // replaces whatever the division by 0 left in these lanes.
                if (zeroBits != 0)
                    v = _mm256_blendv_epi8(v, raw1, _mm256_castps_si256(zeroLanes));
                store(dst[k] + at, v);
            }
        }
    }
}

// Integer planes with two to four channels go to HslIntegerRowsAvx2, with the count and the flag
// as template arguments. Float planes and other channel counts fall through to the general loop,
// which reads both at run time.
template <class T>
void HslChannelRowsAvx2(int channels, void* const* dst, const void* const* x1v, const void* a1v, const void* const* x2v,
                        const void* a2v, const void* const* bv, int width, int rows, float opacity,
                        bool inverted) noexcept
{
    // The test has to be made at compile time: Raw8 has no float overload, so HslIntegerRowsAvx2
    // must not be instantiated for float.
    if constexpr (!std::is_same<T, float>::value) {
        const auto run = [&](auto count) {
            // The count arrives as an integral_constant, so its value comes from the argument's
            // type and can serve as a template argument.
            constexpr int kCount = decltype(count)::value;
            if (inverted)
                HslIntegerRowsAvx2<T, kCount, true>(dst, x1v, a1v, x2v, a2v, bv, width, rows, opacity);
            else
                HslIntegerRowsAvx2<T, kCount, false>(dst, x1v, a1v, x2v, a2v, bv, width, rows, opacity);
        };
        switch (channels) {
        case 2: run(std::integral_constant<int, 2>()); return;
        case 3: run(std::integral_constant<int, 3>()); return;
        case 4: run(std::integral_constant<int, 4>()); return;
        default: break;
        }
    }
    using namespace HslWide;
    const __m256i inv = inverted ? _mm256_set1_epi32(-1) : _mm256_setzero_si256();
    const __m256i none = _mm256_setzero_si256();
    const __m256 op = _mm256_set1_ps(opacity), one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    for (int row = 0; row < rows; ++row) {
        const size_t o = size_t(row) * 64;
        const T* a1 = static_cast<const T*>(a1v) + o;
        const T* a2 = static_cast<const T*>(a2v) + o;
        for (int c = 0; c + 8 <= width; c += 8) {
            const __m256 A1 = Load8(a1 + c, none);
            const __m256 A2v = _mm256_mul_ps(Load8(a2 + c, none), op);
            const __m256 ao = _mm256_sub_ps(_mm256_add_ps(A2v, A1), _mm256_mul_ps(A2v, A1));
            const __m256 rest1 = _mm256_sub_ps(one, A1), rest2 = _mm256_sub_ps(one, A2v);
            const __m256 zeroLanes = _mm256_cmp_ps(ao, zero, _CMP_EQ_OQ);
            // Each channel reads its x1 group before storing, so dst[k] may be the same buffer as
            // x1[k]. It must not be an input of a later channel, which would then read results
            // already stored.
            for (int k = 0; k < channels; ++k) {
                T* d = static_cast<T*>(dst[k]) + o;
                const T* x1 = static_cast<const T*>(x1v[k]) + o;
                const T* x2 = static_cast<const T*>(x2v[k]) + o;
                const float* b = static_cast<const float*>(bv[k]) + o;
                const __m256 X1v = Load8(x1 + c, inv), X2v = Load8(x2 + c, inv);
                const __m256 t1 = _mm256_mul_ps(_mm256_mul_ps(X2v, A2v), rest1);
                const __m256 t2 = _mm256_mul_ps(_mm256_mul_ps(X1v, A1), rest2);
                const __m256 t3 = _mm256_mul_ps(_mm256_mul_ps(_mm256_loadu_ps(b + c), A1), A2v);
                const __m256 n = _mm256_add_ps(_mm256_add_ps(t1, t2), t3);
                const __m256 r = _mm256_div_ps(n, ao), full = _mm256_cmp_ps(n, ao, _CMP_GE_OS);
                if constexpr (std::is_same<T, float>::value)
                    Store8(d + c, r, full, inv, zeroLanes, _mm256_loadu_ps(x1 + c));
                else
                    Store8(d + c, r, full, inv, zeroLanes, Raw8(x1 + c));
            }
        }
    }
}

} // namespace Zorpa::DataStorage::Detail
