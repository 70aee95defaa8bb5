// Lane helpers of the SSE row kernels: 16 elements of one argument held as
// four vectors of 32-bit lanes (unsigned integers for the 8- and 16-bit
// working types, floats for the float type), with the element conversions,
// rounded products, interpolations and exact divisions of the scalar loops.
//
// Include only from *_sse41.cpp files (it needs SSE4.1 code generation).
//
// The divisions are exact multiply-and-shift forms, checked against plain
// division over their whole input ranges:
//   x / 255   = (x * 0x8081) >> 23            for x <= 65535
//   x / 257   = (x * 0xFF01) >> 24            for x <= 65662
//   x / 65535 = (x + (((x >> 15) + (x & 0xFFFF)) >> 16) + (x >> 16)) >> 16
//                                              for x <= 65535^2 + 32767
//   x / 65025 by the shift-and-add sequence of Div65025, x <= 255^3 + 32258
// Float to integer is the scalar rule trunc(v * scale + 0.5) clamped to the
// scale (max with 0 first, which also maps NaN to 0).
#pragma once

#include "datastorage/ConvertMemory.h"
#include "datastorage/kernels/OpsRows.h"

#include <smmintrin.h>

namespace Zorpa::DataStorage::Detail::Lanes {

struct I16
{
    __m128i v[4];
};
struct F16
{
    __m128 v[4];
};

template <class W>
struct LaneOf
{
    using type = I16;
};
template <>
struct LaneOf<float>
{
    using type = F16;
};
template <class W>
using Lane = typename LaneOf<W>::type;

// ---- raw loads and stores (no conversion) ---------------------------------

inline I16 LoadRaw(const uint8_t* p)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return I16{{_mm_cvtepu8_epi32(x), _mm_cvtepu8_epi32(_mm_srli_si128(x, 4)), _mm_cvtepu8_epi32(_mm_srli_si128(x, 8)),
                _mm_cvtepu8_epi32(_mm_srli_si128(x, 12))}};
}
inline I16 LoadRaw(const uint16_t* p)
{
    const __m128i x0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    return I16{{_mm_cvtepu16_epi32(x0), _mm_cvtepu16_epi32(_mm_srli_si128(x0, 8)), _mm_cvtepu16_epi32(x1),
                _mm_cvtepu16_epi32(_mm_srli_si128(x1, 8))}};
}
inline F16 LoadRaw(const float* p)
{
    return F16{{_mm_loadu_ps(p), _mm_loadu_ps(p + 4), _mm_loadu_ps(p + 8), _mm_loadu_ps(p + 12)}};
}

// Values are within the type's range here, so the saturating packs are
// plain narrowing.
inline void StoreRaw(uint8_t* p, const I16& a)
{
    const __m128i lo = _mm_packus_epi32(a.v[0], a.v[1]);
    const __m128i hi = _mm_packus_epi32(a.v[2], a.v[3]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
}
inline void StoreRaw(uint16_t* p, const I16& a)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi32(a.v[0], a.v[1]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), _mm_packus_epi32(a.v[2], a.v[3]));
}
inline void StoreRaw(float* p, const F16& a)
{
    for (int i = 0; i < 4; ++i)
        _mm_storeu_ps(p + 4 * i, a.v[i]);
}

// ---- element conversions between lane forms ------------------------------

template <class Op>
inline I16 MapI(const I16& a, Op op)
{
    return I16{{op(a.v[0]), op(a.v[1]), op(a.v[2]), op(a.v[3])}};
}
template <class Op>
inline F16 MapF(const F16& a, Op op)
{
    return F16{{op(a.v[0]), op(a.v[1]), op(a.v[2]), op(a.v[3])}};
}

inline __m128i U8ToU16(__m128i v) { return _mm_or_si128(_mm_slli_epi32(v, 8), v); }
inline __m128i U16ToU8(__m128i v)
{
    const __m128i x = _mm_add_epi32(v, _mm_set1_epi32(127));
    return _mm_srli_epi32(_mm_mullo_epi32(x, _mm_set1_epi32(0xFF01)), 24);
}
inline __m128i FloatToInt(__m128 v, float scale)
{
    __m128 p = _mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(scale)), _mm_set1_ps(0.5f));
    p = _mm_max_ps(p, _mm_setzero_ps()); // NaN -> 0 (max answers its second operand)
    p = _mm_min_ps(p, _mm_set1_ps(scale));
    return _mm_cvttps_epi32(p);
}

// Convert a lane vector holding samples of type From into type To.
template <class To, class From>
struct Convert;

template <class T>
struct Convert<T, T>
{
    static Lane<T> Do(const Lane<T>& a) { return a; }
};
template <>
struct Convert<uint16_t, uint8_t>
{
    static I16 Do(const I16& a) { return MapI(a, U8ToU16); }
};
template <>
struct Convert<uint8_t, uint16_t>
{
    static I16 Do(const I16& a) { return MapI(a, U16ToU8); }
};
template <>
struct Convert<float, uint8_t>
{
    static F16 Do(const I16& a)
    {
        const __m128 f = _mm_set1_ps(kF255);
        return F16{{_mm_mul_ps(_mm_cvtepi32_ps(a.v[0]), f), _mm_mul_ps(_mm_cvtepi32_ps(a.v[1]), f),
                    _mm_mul_ps(_mm_cvtepi32_ps(a.v[2]), f), _mm_mul_ps(_mm_cvtepi32_ps(a.v[3]), f)}};
    }
};
template <>
struct Convert<float, uint16_t>
{
    static F16 Do(const I16& a)
    {
        const __m128 f = _mm_set1_ps(kF65535);
        return F16{{_mm_mul_ps(_mm_cvtepi32_ps(a.v[0]), f), _mm_mul_ps(_mm_cvtepi32_ps(a.v[1]), f),
                    _mm_mul_ps(_mm_cvtepi32_ps(a.v[2]), f), _mm_mul_ps(_mm_cvtepi32_ps(a.v[3]), f)}};
    }
};
template <>
struct Convert<uint8_t, float>
{
    static I16 Do(const F16& a)
    {
        return I16{{FloatToInt(a.v[0], 255.0f), FloatToInt(a.v[1], 255.0f), FloatToInt(a.v[2], 255.0f),
                    FloatToInt(a.v[3], 255.0f)}};
    }
};
template <>
struct Convert<uint16_t, float>
{
    static I16 Do(const F16& a)
    {
        return I16{{FloatToInt(a.v[0], 65535.0f), FloatToInt(a.v[1], 65535.0f), FloatToInt(a.v[2], 65535.0f),
                    FloatToInt(a.v[3], 65535.0f)}};
    }
};

template <class To, class From>
inline Lane<To> LoadAs(const From* p)
{
    return Convert<To, From>::Do(LoadRaw(p));
}
template <class To, class From>
inline void StoreFrom(To* p, const Lane<From>& a)
{
    StoreRaw(p, Convert<To, From>::Do(a));
}

// ---- arithmetic in a working type ----------------------------------------

inline __m128i Div255(__m128i x) { return _mm_srli_epi32(_mm_mullo_epi32(x, _mm_set1_epi32(0x8081)), 23); }
// x / 65535 for x <= 65535^2 + 32767 (the products and sums below), as
// (x + 1 + (x >> 16)) >> 16: no lane wraps in that range, and it is exact
// for every x of it.
inline __m128i Div65535(__m128i x)
{
    return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, _mm_set1_epi32(1)), _mm_srli_epi32(x, 16)), 16);
}
inline __m128i Div65025(__m128i x)
{
    const __m128i v = x;
    const __m128i w = _mm_add_epi32(_mm_add_epi32(v, v), v);
    __m128i q = _mm_add_epi32(v, _mm_srli_epi32(w, 9));
    q = _mm_add_epi32(w, _mm_srli_epi32(q, 6));
    q = _mm_add_epi32(v, _mm_srli_epi32(q, 9));
    q = _mm_add_epi32(v, _mm_srli_epi32(q, 7));
    return _mm_srli_epi32(q, 16);
}

template <class W>
struct Arith;

template <>
struct Arith<uint8_t>
{
    static __m128i Mul(__m128i a, __m128i b)
    {
        return Div255(_mm_add_epi32(_mm_mullo_epi32(a, b), _mm_set1_epi32(127)));
    }
    static __m128i Lerp(__m128i a, __m128i b, __m128i k)
    {
        const __m128i ik = _mm_sub_epi32(_mm_set1_epi32(255), k);
        const __m128i s = _mm_add_epi32(_mm_mullo_epi32(a, ik), _mm_mullo_epi32(b, k));
        return Div255(_mm_add_epi32(s, _mm_set1_epi32(127)));
    }
    static __m128i Complement(__m128i a) { return _mm_sub_epi32(_mm_set1_epi32(255), a); }
    static __m128i Splat(uint8_t v) { return _mm_set1_epi32(v); }
};
template <>
struct Arith<uint16_t>
{
    static __m128i Mul(__m128i a, __m128i b)
    {
        return Div65535(_mm_add_epi32(_mm_mullo_epi32(a, b), _mm_set1_epi32(32767)));
    }
    static __m128i Lerp(__m128i a, __m128i b, __m128i k)
    {
        const __m128i ik = _mm_sub_epi32(_mm_set1_epi32(65535), k);
        const __m128i s = _mm_add_epi32(_mm_mullo_epi32(a, ik), _mm_mullo_epi32(b, k));
        return Div65535(_mm_add_epi32(s, _mm_set1_epi32(32767)));
    }
    static __m128i Complement(__m128i a) { return _mm_sub_epi32(_mm_set1_epi32(65535), a); }
    static __m128i Splat(uint16_t v) { return _mm_set1_epi32(v); }
};
template <>
struct Arith<float>
{
    static __m128 Mul(__m128 a, __m128 b) { return _mm_mul_ps(a, b); }
    // (1 - k) * a + b * k, in the scalar loop's order.
    static __m128 Lerp(__m128 a, __m128 b, __m128 k)
    {
        return _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_set1_ps(1.0f), k), a), _mm_mul_ps(b, k));
    }
    static __m128 Complement(__m128 a) { return _mm_sub_ps(_mm_set1_ps(1.0f), a); }
    static __m128 Splat(float v) { return _mm_set1_ps(v); }
};

template <class W>
inline Lane<W> Mul(const Lane<W>& a, const Lane<W>& b)
{
    Lane<W> r;
    for (int i = 0; i < 4; ++i)
        r.v[i] = Arith<W>::Mul(a.v[i], b.v[i]);
    return r;
}
template <class W>
inline Lane<W> Lerp(const Lane<W>& a, const Lane<W>& b, const Lane<W>& k)
{
    Lane<W> r;
    for (int i = 0; i < 4; ++i)
        r.v[i] = Arith<W>::Lerp(a.v[i], b.v[i], k.v[i]);
    return r;
}
template <class W>
inline Lane<W> Splat(W v)
{
    const auto s = Arith<W>::Splat(v);
    return Lane<W>{{s, s, s, s}};
}
template <class W>
inline Lane<W> ComplementLanes(const Lane<W>& a)
{
    Lane<W> r;
    for (int i = 0; i < 4; ++i)
        r.v[i] = Arith<W>::Complement(a.v[i]);
    return r;
}

// Runs body(x, y offset) over every 16-element block of the piece; the
// offset is the element index of the block's start (row * 64 + x).
template <class Body>
inline void ForBlocks(PieceSize size, Body body)
{
    for (int y = 0; y < size.rows; ++y) {
        const int row = y * 64;
        for (int x = 0; x < size.width; x += 16)
            body(row + x);
    }
}

} // namespace Zorpa::DataStorage::Detail::Lanes
