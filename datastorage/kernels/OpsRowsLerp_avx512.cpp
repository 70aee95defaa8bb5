// AVX-512 rows of the scaled-weight interpolation (OpsRowsAvx2.h): the steps
// of OpsRowsLerp_avx2.cpp on vectors twice as wide. 8-bit samples take
// thirty-two 16-bit lanes a step (every intermediate of theirs fits in 16
// bits), sixteen for a rest of a row; 16-bit samples sixteen 32-bit lanes.
// The same integers in every lane, so the stored values are the scalar
// loop's. 8-bit and 16-bit samples scaled by a constant have rows here too
// (8-bit ones through a table of the constant's 256 products).
#include "datastorage/kernels/OpsRowsAvx2.h"

#include <type_traits>

// GCC 12 takes the deliberately undefined vectors inside the AVX-512
// conversion intrinsics for uninitialised reads of ours (maybe, and, once
// a table's vectors are held in an array, definite).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

namespace Zorpa::DataStorage::Detail {

namespace {

// x / 255 as the high half of x * 0x8081 shifted by 7, for 16-bit x up to
// 255 * 255 + 127 (as the AVX2 rows' Div255x16).
inline __m512i Div255x32(__m512i x) { return _mm512_srli_epi16(_mm512_mulhi_epu16(x, _mm512_set1_epi16(-0x7F7F)), 7); }
inline __m256i Div255x16(__m256i x) { return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(-0x7F7F)), 7); }

// A table of 256 bytes held in four vectors, looked up 64 bytes at a time:
// two byte permutes over its halves (bits 0 to 6 of the index) and bit 7
// choosing between them.
struct ByteTable
{
    __m512i part[4];

    __m512i operator()(__m512i index) const noexcept
    {
        return _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), _mm512_permutex2var_epi8(part[0], index, part[1]),
                                      _mm512_permutex2var_epi8(part[2], index, part[3]));
    }
};

// The table of (k * v + 127) / 255 over every byte v.
ByteTable ScaledBytes(uint8_t k) noexcept
{
    const __m512i kv = _mm512_set1_epi16(int16_t(k)), half = _mm512_set1_epi16(127);
    const __m512i step = _mm512_set_epi16(31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13,
                                          12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    ByteTable table;
    for (int q = 0; q < 4; ++q) {
        __m512i half32[2];
        for (int h = 0; h < 2; ++h) {
            const __m512i v = _mm512_add_epi16(step, _mm512_set1_epi16(int16_t(64 * q + 32 * h)));
            half32[h] = Div255x32(_mm512_add_epi16(_mm512_mullo_epi16(v, kv), half));
        }
        table.part[q] = _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtepi16_epi8(half32[0])),
                                           _mm512_cvtepi16_epi8(half32[1]), 1);
    }
    return table;
}

// The mask of a step's first n (1 to 64) bytes.
inline __mmask64 FirstBytes(int n) noexcept { return n >= 64 ? ~__mmask64(0) : (__mmask64(1) << n) - 1; }

void LerpScaledRows8(int width, int rows, uint8_t o, uint8_t* dst, const uint8_t* x1, const uint8_t* x2,
                     const uint8_t* t) noexcept
{
    const __m512i ov = _mm512_set1_epi16(int16_t(o));
    const __m512i half = _mm512_set1_epi16(127), max = _mm512_set1_epi16(255);
    const __m256i ov16 = _mm256_set1_epi16(int16_t(o));
    const __m256i half16 = _mm256_set1_epi16(127), max16 = _mm256_set1_epi16(255);
    const auto load = [](const uint8_t* p) {
        return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    };
    const auto load16 = [](const uint8_t* p) {
        return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    };
    for (int y = 0; y < rows; ++y) {
        const int row = y * 64;
        int x = 0;
        for (; x + 32 <= width; x += 32) {
            const int e = row + x;
            const __m512i a = load(x1 + e), b = load(x2 + e), w = load(t + e);
            const __m512i k = Div255x32(_mm512_add_epi16(_mm512_mullo_epi16(ov, w), half));
            const __m512i s =
                _mm512_add_epi16(_mm512_mullo_epi16(a, _mm512_sub_epi16(max, k)), _mm512_mullo_epi16(b, k));
            const __m512i r = Div255x32(_mm512_add_epi16(s, half));
            // Every lane is at most 255: the narrowing equals the packs.
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + e), _mm512_cvtepi16_epi8(r));
        }
        if (x < width) { // the last 16 of a row
            const int e = row + x;
            const __m256i a = load16(x1 + e), b = load16(x2 + e), w = load16(t + e);
            const __m256i k = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(ov16, w), half16));
            const __m256i s =
                _mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_sub_epi16(max16, k)), _mm256_mullo_epi16(b, k));
            const __m256i r = Div255x16(_mm256_add_epi16(s, half16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + e),
                             _mm_packus_epi16(_mm256_castsi256_si128(r), _mm256_extracti128_si256(r, 1)));
        }
    }
}

// x / 65535 for x <= 65535^2 + 32767, as (x + 1 + (x >> 16)) >> 16.
inline __m512i Div65535(__m512i x)
{
    return _mm512_srli_epi32(_mm512_add_epi32(_mm512_add_epi32(x, _mm512_set1_epi32(1)), _mm512_srli_epi32(x, 16)), 16);
}

void LerpScaledRows16(int width, int rows, uint16_t o, uint16_t* dst, const uint16_t* x1, const uint16_t* x2,
                      const uint16_t* t) noexcept
{
    const __m512i ov = _mm512_set1_epi32(int(o));
    const __m512i half = _mm512_set1_epi32(32767);
    const auto load = [](const uint16_t* p) {
        return _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    };
    for (int y = 0; y < rows; ++y) {
        const int row = y * 64;
        for (int x = 0; x < width; x += 16) {
            const int e = row + x;
            const __m512i a = load(x1 + e), b = load(x2 + e), w = load(t + e);
            const __m512i k = Div65535(_mm512_add_epi32(_mm512_mullo_epi32(ov, w), half));
            // a * (65535 - k) + b * k as a * 65535 + (b - a) * k: the same
            // integer (below 2^32), and the lanes wrap modulo 2^32, so the
            // bits are equal with one multiply less.
            const __m512i s = _mm512_add_epi32(_mm512_sub_epi32(_mm512_slli_epi32(a, 16), a),
                                               _mm512_mullo_epi32(_mm512_sub_epi32(b, a), k));
            const __m512i r = Div65535(_mm512_add_epi32(s, half));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + e), _mm512_cvtepi32_epi16(r));
        }
    }
}

} // namespace

template <class W>
void LerpScaledRowsAvx512(int width, int rows, W o, W* dst, const W* x1, const W* x2, const W* t) noexcept
{
    if constexpr (std::is_same<W, uint8_t>::value)
        LerpScaledRows8(width, rows, o, dst, x1, x2, t);
    else
        LerpScaledRows16(width, rows, o, dst, x1, x2, t);
}

void ScaleRows8Avx512(int width, int rows, uint8_t k, uint8_t* dst, const uint8_t* x2) noexcept
{
    const ByteTable scaled = ScaledBytes(k);
    for (int y = 0; y < rows; ++y) {
        const int row = y * 64;
        for (int x = 0; x < width; x += 64) {
            const __mmask64 m = FirstBytes(width - x);
            _mm512_mask_storeu_epi8(dst + row + x, m, scaled(_mm512_maskz_loadu_epi8(m, x2 + row + x)));
        }
    }
}

void ScaleRows16Avx512(int width, int rows, uint16_t k, uint16_t* dst, const uint16_t* x2) noexcept
{
    const __m512i kv = _mm512_set1_epi32(int(k)), half = _mm512_set1_epi32(32767);
    for (int y = 0; y < rows; ++y) {
        const int row = y * 64;
        for (int x = 0; x < width; x += 16) {
            const int e = row + x;
            const __m512i b = _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(x2 + e)));
            const __m512i r = Div65535(_mm512_add_epi32(_mm512_mullo_epi32(kv, b), half));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + e), _mm512_cvtepi32_epi16(r));
        }
    }
}

template void LerpScaledRowsAvx512<uint8_t>(int, int, uint8_t, uint8_t*, const uint8_t*, const uint8_t*,
                                            const uint8_t*) noexcept;
template void LerpScaledRowsAvx512<uint16_t>(int, int, uint16_t, uint16_t*, const uint16_t*, const uint16_t*,
                                             const uint16_t*) noexcept;

} // namespace Zorpa::DataStorage::Detail
