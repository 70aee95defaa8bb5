// AVX2 rows of the scaled-weight interpolation; see OpsRowsAvx2.h. The
// products, sums and divisions are those of Arith<uint8_t> and
// Arith<uint16_t> in OpsRowsSse.h, on unsigned 32-bit lanes.
#include "datastorage/kernels/OpsRowsAvx2.h"

#include <immintrin.h>
#include <type_traits>

namespace Zorpa::DataStorage::Detail {

namespace {

// x / 255 = (x * 0x8081) >> 23 for x <= 65535.
inline __m256i Div255(__m256i x) { return _mm256_srli_epi32(_mm256_mullo_epi32(x, _mm256_set1_epi32(0x8081)), 23); }

// x / 65535 for x <= 65535^2 + 32767, as (x + 1 + (x >> 16)) >> 16 (no
// lane wraps in that range; checked for every x of it).
inline __m256i Div65535(__m256i x)
{
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(x, _mm256_set1_epi32(1)), _mm256_srli_epi32(x, 16)), 16);
}

template <class W>
inline __m256i Mul(__m256i a, __m256i b)
{
    if constexpr (std::is_same<W, uint8_t>::value)
        return Div255(_mm256_add_epi32(_mm256_mullo_epi32(a, b), _mm256_set1_epi32(127)));
    else
        return Div65535(_mm256_add_epi32(_mm256_mullo_epi32(a, b), _mm256_set1_epi32(32767)));
}

// a * (max - k) + b * k formed as a * max + (b - a) * k with a * max as a
// shift and a subtraction: the two sums are the same integer, below 2^32,
// and the lanes wrap modulo 2^32, so the bits are those of the first form
// with one multiply less.
template <class W>
inline __m256i Lerp(__m256i a, __m256i b, __m256i k)
{
    constexpr int kShift = std::is_same<W, uint8_t>::value ? 8 : 16;
    const __m256i am = _mm256_sub_epi32(_mm256_slli_epi32(a, kShift), a);
    const __m256i s = _mm256_add_epi32(am, _mm256_mullo_epi32(_mm256_sub_epi32(b, a), k));
    if constexpr (std::is_same<W, uint8_t>::value)
        return Div255(_mm256_add_epi32(s, _mm256_set1_epi32(127)));
    else
        return Div65535(_mm256_add_epi32(s, _mm256_set1_epi32(32767)));
}

// 16 elements as two vectors of eight unsigned 32-bit lanes.
struct Pair
{
    __m256i v[2];
};

inline Pair Load(const uint8_t* p)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return Pair{{_mm256_cvtepu8_epi32(x), _mm256_cvtepu8_epi32(_mm_srli_si128(x, 8))}};
}
inline Pair Load(const uint16_t* p)
{
    return Pair{{_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                 _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)))}};
}

// Values are within the type's range, so the saturating packs only narrow.
inline __m128i Narrow32(__m256i v)
{
    return _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
}
inline void Store(uint8_t* p, const Pair& r)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(Narrow32(r.v[0]), Narrow32(r.v[1])));
}
inline void Store(uint16_t* p, const Pair& r)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), Narrow32(r.v[0]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), Narrow32(r.v[1]));
}

// The 8-bit steps on sixteen 16-bit lanes: every product and sum of them
// stays within 255 * 255 + 127, so the low half of a 16-bit product is the
// product and x * 0x8081 >> 23 is the high half of the 16-bit product
// shifted by 7: the same integers as the 32-bit lanes give.
inline __m256i Div255x16(__m256i x) { return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(-0x7F7F)), 7); }

inline __m256i Load16(const uint8_t* p)
{
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

void LerpScaledRows8(int width, int rows, uint8_t o, uint8_t* dst, const uint8_t* x1, const uint8_t* x2,
                     const uint8_t* t) noexcept
{
    const __m256i ov = _mm256_set1_epi16(int16_t(o));
    const __m256i half = _mm256_set1_epi16(127), max = _mm256_set1_epi16(255);
    for (int y = 0; y < rows; ++y) {
        const int row = y * 64;
        for (int x = 0; x < width; x += 16) {
            const int e = row + x;
            const __m256i a = Load16(x1 + e), b = Load16(x2 + e), w = Load16(t + e);
            const __m256i k = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(ov, w), half));
            const __m256i s =
                _mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_sub_epi16(max, k)), _mm256_mullo_epi16(b, k));
            const __m256i r = Div255x16(_mm256_add_epi16(s, half));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + e),
                             _mm_packus_epi16(_mm256_castsi256_si128(r), _mm256_extracti128_si256(r, 1)));
        }
    }
}

} // namespace

template <class W>
void LerpScaledRowsAvx2(int width, int rows, W o, W* dst, const W* x1, const W* x2, const W* t) noexcept
{
    if constexpr (std::is_same<W, uint8_t>::value) {
        LerpScaledRows8(width, rows, o, dst, x1, x2, t);
        return;
    }
    const __m256i ov = _mm256_set1_epi32(int(o));
    for (int y = 0; y < rows; ++y) {
        const int row = y * 64;
        for (int x = 0; x < width; x += 16) {
            const int e = row + x;
            const Pair a = Load(x1 + e), b = Load(x2 + e), w = Load(t + e);
            Pair r;
            for (int i = 0; i < 2; ++i)
                r.v[i] = Lerp<W>(a.v[i], b.v[i], Mul<W>(ov, w.v[i]));
            Store(dst + e, r);
        }
    }
}

void ScaleRows16Avx2(int width, int rows, uint16_t k, uint16_t* dst, const uint16_t* x2) noexcept
{
    const __m256i kv = _mm256_set1_epi32(int(k));
    for (int y = 0; y < rows; ++y) {
        const int row = y * 64;
        for (int x = 0; x < width; x += 16) {
            const int e = row + x;
            const Pair b = Load(x2 + e);
            Pair r;
            for (int i = 0; i < 2; ++i)
                r.v[i] = Mul<uint16_t>(kv, b.v[i]);
            Store(dst + e, r);
        }
    }
}

template void LerpScaledRowsAvx2<uint8_t>(int, int, uint8_t, uint8_t*, const uint8_t*, const uint8_t*,
                                          const uint8_t*) noexcept;
template void LerpScaledRowsAvx2<uint16_t>(int, int, uint16_t, uint16_t*, const uint16_t*, const uint16_t*,
                                           const uint16_t*) noexcept;

} // namespace Zorpa::DataStorage::Detail
