// Definitions of the SSE row kernels declared in OpsRows.h, and the macros
// that instantiate them over the sample types. Included only by the
// OpsRows*_sse41.cpp files, each of which instantiates one share of the
// combinations so the build runs in parallel.
#pragma once

#include "datastorage/kernels/OpsRowsSse.h"

namespace Zorpa::DataStorage::Detail {

namespace Lanes {
// (a * b + 127) / 255 of 8-bit samples on 16-bit lanes: the sum is at most
// 65152, and (v * 0x8081) >> 23 is the high half of the 16-bit product
// shifted by 7, so the lanes give Mul's integers.
inline __m128i MulBytes16(__m128i a, __m128i b)
{
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(-0x7F7F)), 7);
}
} // namespace Lanes

template <class D, class A, class B>
void SseMulRows(PieceSize size, D* dst, const A* x1, const B* x2)
{
    using namespace Lanes;
    using W = WorkType<A, B>;
    if constexpr (std::is_same<D, uint8_t>::value && std::is_same<A, uint8_t>::value &&
                  std::is_same<B, uint8_t>::value) {
        // Sixteen samples as two vectors of 16-bit lanes.
        const __m128i zero = _mm_setzero_si128();
        ForBlocks(size, [&](int o) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x1 + o));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x2 + o));
            const __m128i lo = MulBytes16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
            const __m128i hi = MulBytes16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + o), _mm_packus_epi16(lo, hi));
        });
        return;
    }
    ForBlocks(size, [&](int o) { StoreFrom<D, W>(dst + o, Mul<W>(LoadAs<W>(x1 + o), LoadAs<W>(x2 + o))); });
}

template <class D, class A, class B>
void SseInvertMulRows(PieceSize size, D* dst, const A* x1, const B* x2)
{
    using namespace Lanes;
    using W = WorkType<A, B>;
    ForBlocks(size, [&](int o) {
        const Lane<W> inv = Convert<W, B>::Do(ComplementLanes<B>(LoadRaw(x2 + o)));
        StoreFrom<D, W>(dst + o, Mul<W>(LoadAs<W>(x1 + o), inv));
    });
}

namespace Lanes {
// b + a - b * a on float lanes, in the scalar loop's order.
inline F16 Union(const F16& a, const F16& b)
{
    F16 r;
    for (int i = 0; i < 4; ++i)
        r.v[i] = _mm_sub_ps(_mm_add_ps(b.v[i], a.v[i]), _mm_mul_ps(b.v[i], a.v[i]));
    return r;
}
} // namespace Lanes

template <class D, class A, class B>
void SseAlphaUnionRows(PieceSize size, float c, D* dst, const A* x1, const B* x2)
{
    using namespace Lanes;
    const __m128 cv = _mm_set1_ps(c);
    ForBlocks(size, [&](int o) {
        F16 b = LoadAs<float>(x2 + o);
        for (int i = 0; i < 4; ++i)
            b.v[i] = _mm_mul_ps(b.v[i], cv);
        StoreFrom<D, float>(dst + o, Union(LoadAs<float>(x1 + o), b));
    });
}

template <class D, class A>
void SseAlphaUnionConstRows(PieceSize size, float b, D* dst, const A* x1)
{
    using namespace Lanes;
    const F16 bv = Splat<float>(b);
    ForBlocks(size, [&](int o) { StoreFrom<D, float>(dst + o, Union(LoadAs<float>(x1 + o), bv)); });
}

template <class D, class B>
void SseScaleRows(PieceSize size, B k, D* dst, const B* x2)
{
    using namespace Lanes;
    if constexpr (std::is_same<D, uint8_t>::value && std::is_same<B, uint8_t>::value) {
        // Sixteen samples as two vectors of 16-bit lanes (MulBytes16).
        const __m128i kv = _mm_set1_epi16(int16_t(k)), zero = _mm_setzero_si128();
        const auto scale = [&](__m128i v) { return MulBytes16(v, kv); };
        ForBlocks(size, [&](int o) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x2 + o));
            const __m128i lo = scale(_mm_unpacklo_epi8(x, zero)), hi = scale(_mm_unpackhi_epi8(x, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + o), _mm_packus_epi16(lo, hi));
        });
        return;
    }
    const Lane<B> kv = Splat<B>(k);
    ForBlocks(size, [&](int o) { StoreFrom<D, B>(dst + o, Mul<B>(kv, LoadRaw(x2 + o))); });
}

template <class D, class A, class B, class C>
void SseMul3Rows(PieceSize size, D* dst, const A* x1, const B* x2, const C* x3)
{
    using namespace Lanes;
    using W = WorkType<A, B, C>;
    ForBlocks(size, [&](int o) {
        const Lane<W> a = LoadAs<W>(x1 + o), b = LoadAs<W>(x2 + o), c = LoadAs<W>(x3 + o);
        if constexpr (std::is_same<W, uint8_t>::value) {
            // One rounding step: (a * b * c + 32258) / 65025.
            I16 r;
            for (int i = 0; i < 4; ++i) {
                const __m128i p = _mm_mullo_epi32(_mm_mullo_epi32(a.v[i], b.v[i]), c.v[i]);
                r.v[i] = Div65025(_mm_add_epi32(p, _mm_set1_epi32(32258)));
            }
            StoreFrom<D, W>(dst + o, r);
        } else {
            StoreFrom<D, W>(dst + o, Mul<W>(Mul<W>(a, b), c));
        }
    });
}

template <class D, class A, class B, class T>
void SseLerpRows(PieceSize size, D* dst, const A* x1, const B* x2, const T* t)
{
    using namespace Lanes;
    using I = WorkType<A, B>;
    ForBlocks(size, [&](int o) {
        StoreFrom<D, I>(dst + o, Lerp<I>(LoadAs<I>(x1 + o), LoadAs<I>(x2 + o), LoadAs<I>(t + o)));
    });
}

template <class D, class A, class B>
void SseLerpConstRows(PieceSize size, WorkType<A, B> k, D* dst, const A* x1, const B* x2)
{
    using namespace Lanes;
    using I = WorkType<A, B>;
    const Lane<I> kv = Splat<I>(k);
    ForBlocks(size, [&](int o) { StoreFrom<D, I>(dst + o, Lerp<I>(LoadAs<I>(x1 + o), LoadAs<I>(x2 + o), kv)); });
}

template <class D, class A, class B, class T>
void SseLerpScaledRows(PieceSize size, WorkType<A, B, T> o, D* dst, const A* x1, const B* x2, const T* t)
{
    using namespace Lanes;
    using W = WorkType<A, B, T>;
    const Lane<W> ov = Splat<W>(o);
    ForBlocks(size, [&](int e) {
        const Lane<W> k = Mul<W>(ov, LoadAs<W>(t + e));
        StoreFrom<D, W>(dst + e, Lerp<W>(LoadAs<W>(x1 + e), LoadAs<W>(x2 + e), k));
    });
}

namespace Lanes {
// The normal-blend compositing of 4 pixels, in the scalar loop's order:
// ao = (ae + a1) - ae * a1; n = ((x1 * a1) * (1 - ae)) + x2 * ae; q = n / ao,
// and where ao = 0 the lane is marked for x1.
inline __m128 Composite(__m128 x1, __m128 a1, __m128 x2, __m128 ae, __m128& zeroMask)
{
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 ao = _mm_sub_ps(_mm_add_ps(ae, a1), _mm_mul_ps(ae, a1));
    const __m128 n = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(x1, a1), _mm_sub_ps(one, ae)), _mm_mul_ps(x2, ae));
    zeroMask = _mm_cmpeq_ps(ao, _mm_setzero_ps());
    // Divide by 1 in the zero lanes; they are replaced by x1 afterwards.
    return _mm_div_ps(n, _mm_blendv_ps(ao, one, zeroMask));
}

// Stores the composited block; lanes where ao was 0 receive x1 converted
// by the element rule (not through the unit value). The driver runs the
// blend in place (dst is x1 when the backdrop is the destination), so those
// x1 elements are taken before the store overwrites them.
template <class D, class X>
inline void StoreComposite(D* dst, const X* x1, const F16& q, const __m128 zero[4])
{
    const int any = _mm_movemask_ps(_mm_or_ps(_mm_or_ps(zero[0], zero[1]), _mm_or_ps(zero[2], zero[3])));
    if (!any) {
        StoreFrom<D, float>(dst, q);
        return;
    }
    X keep[16];
    for (int k = 0; k < 16; ++k)
        keep[k] = x1[k];
    StoreFrom<D, float>(dst, q);
    for (int i = 0; i < 4; ++i) {
        const int m = _mm_movemask_ps(zero[i]);
        for (int j = 0; j < 4; ++j)
            if (m & (1 << j))
                dst[4 * i + j] = ConvertElement<D, X>(keep[4 * i + j]);
    }
}
} // namespace Lanes

template <class D, class X, class B, class T>
void SseNormalBlendRows(PieceSize size, float c, D* dst, const X* x1, const X* a1, const B* x2, const T* a2)
{
    using namespace Lanes;
    const __m128 cv = _mm_set1_ps(c);
    ForBlocks(size, [&](int o) {
        const F16 vx1 = LoadAs<float>(x1 + o), va1 = LoadAs<float>(a1 + o), vx2 = LoadAs<float>(x2 + o);
        const F16 va2 = LoadAs<float>(a2 + o);
        F16 q;
        __m128 zero[4];
        for (int i = 0; i < 4; ++i)
            q.v[i] = Composite(vx1.v[i], va1.v[i], vx2.v[i], _mm_mul_ps(va2.v[i], cv), zero[i]);
        StoreComposite<D, X>(dst + o, x1 + o, q, zero);
    });
}

template <class D, class X, class B>
void SseNormalBlendConstRows(PieceSize size, float ae, D* dst, const X* x1, const X* a1, const B* x2)
{
    using namespace Lanes;
    const __m128 av = _mm_set1_ps(ae);
    ForBlocks(size, [&](int o) {
        const F16 vx1 = LoadAs<float>(x1 + o), va1 = LoadAs<float>(a1 + o), vx2 = LoadAs<float>(x2 + o);
        F16 q;
        __m128 zero[4];
        for (int i = 0; i < 4; ++i)
            q.v[i] = Composite(vx1.v[i], va1.v[i], vx2.v[i], av, zero[i]);
        StoreComposite<D, X>(dst + o, x1 + o, q, zero);
    });
}

} // namespace Zorpa::DataStorage::Detail

// Instantiation helpers: M is called once per type combination.
#define ZK_TYPES_LAST(M, ...) M(__VA_ARGS__, uint8_t) M(__VA_ARGS__, uint16_t) M(__VA_ARGS__, float)
#define ZK_EACH2(M, D) ZK_TYPES_LAST(M, D)
#define ZK_EACH3(M, D) ZK_EACH3_A(M, D, uint8_t) ZK_EACH3_A(M, D, uint16_t) ZK_EACH3_A(M, D, float)
#define ZK_EACH3_A(M, D, A) ZK_TYPES_LAST(M, D, A)
#define ZK_EACH4(M, D) ZK_EACH4_A(M, D, uint8_t) ZK_EACH4_A(M, D, uint16_t) ZK_EACH4_A(M, D, float)
#define ZK_EACH4_A(M, D, A) ZK_EACH4_B(M, D, A, uint8_t) ZK_EACH4_B(M, D, A, uint16_t) ZK_EACH4_B(M, D, A, float)
#define ZK_EACH4_B(M, D, A, B) ZK_TYPES_LAST(M, D, A, B)
