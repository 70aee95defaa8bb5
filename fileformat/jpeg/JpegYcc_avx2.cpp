// The row kernel of JpegYcc.cpp on AVX2: 32 output pixels a step from 16
// chroma columns. The column sums are kept as 16-bit words; the products
// of the conversion are formed as 32-bit sums of word pairs (multiply-add),
// each constant split so that its parts fit a signed word:
//   91881 = 65536 + 26345, -46802 = -65536 + 18734, 116130 = 131072 - 14942,
// and the rounding half 32768 as 2 x 16384. The scalar kernel is the
// reference; this file is compiled with AVX2 and only called when the
// processor has it.
#include "fileformat/jpeg/JpegYcc.h"

#include <immintrin.h>

#include <algorithm>

namespace Zorpa::Document::FileFormat::Detail {

namespace {

constexpr int kTile = 64;

// (a * ca + b * cb) >> 16 of 16 word pairs, as 16 words.
inline __m256i MulAdd16(__m256i a, __m256i b, __m256i coefficients, __m256i bias)
{
    const __m256i lo = _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), coefficients);
    const __m256i hi = _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), coefficients);
    return _mm256_packs_epi32(_mm256_srai_epi32(_mm256_add_epi32(lo, bias), 16),
                              _mm256_srai_epi32(_mm256_add_epi32(hi, bias), 16));
}

struct Constants
{
    __m256i c128 = _mm256_set1_epi16(128);
    __m256i two = _mm256_set1_epi16(2);
    __m256i zero32 = _mm256_setzero_si256();
    __m256i half32 = _mm256_set1_epi32(32768);
    __m256i eight = _mm256_set1_epi16(8);
    __m256i seven = _mm256_set1_epi16(7);
    // Word pairs (coefficient of the first, of the second).
    __m256i red = _mm256_set1_epi32(int32_t(uint32_t(16384) << 16 | uint16_t(26345)));
    __m256i green = _mm256_set1_epi32(int32_t(uint32_t(uint16_t(18734)) << 16 | uint16_t(int16_t(-22554))));
    __m256i blue = _mm256_set1_epi32(int32_t(uint32_t(16384) << 16 | uint16_t(int16_t(-14942))));
};

// 16 output pixels: luma words l, widened chroma words u (Cb) and v (Cr).
inline void Convert(const Constants& k, __m256i l, __m256i u, __m256i v, __m256i& r, __m256i& g, __m256i& b)
{
    const __m256i cb = _mm256_sub_epi16(u, k.c128);
    const __m256i cr = _mm256_sub_epi16(v, k.c128);
    r = _mm256_add_epi16(_mm256_add_epi16(l, cr), MulAdd16(cr, k.two, k.red, k.zero32));
    g = _mm256_sub_epi16(_mm256_add_epi16(l, MulAdd16(cb, cr, k.green, k.half32)), cr);
    b = _mm256_add_epi16(_mm256_add_epi16(l, _mm256_add_epi16(cb, cb)), MulAdd16(cb, k.two, k.blue, k.zero32));
}

// 32 bytes from two registers of 16 words (pixels 0-15 and 16-31).
inline void Store32(uint8_t* d, __m256i first, __m256i second)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d),
                        _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8));
}

} // namespace

void YccRowAvx2(const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar, const uint8_t* crNear,
                const uint8_t* crFar, int chromaWidth, int x0, int count, uint8_t* r, uint8_t* g, uint8_t* b)
{
    const int c0 = x0 / 2;
    // Whole tiles away from the row's ends only: the sums of columns
    // c0 - 1 .. c0 + 32 are all inside the row.
    if (count != kTile || c0 < 1 || c0 + kTile / 2 + 1 > chromaWidth) {
        YccRowScalar(y, cbNear, cbFar, crNear, crFar, chromaWidth, x0, count, r, g, b);
        return;
    }
    // Column sums 3 near + far of 16 columns from c on, formed straight from
    // the chroma rows (sums stored and loaded again one column shifted would
    // wait for the stores on every step).
    const auto sums = [](const uint8_t* nearRow, const uint8_t* farRow, int c) {
        const __m256i n = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(nearRow + c)));
        const __m256i f = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(farRow + c)));
        return _mm256_add_epi16(_mm256_add_epi16(n, _mm256_add_epi16(n, n)), f);
    };
    const Constants k;
    for (int step = 0; step < 2; ++step) {
        // Chroma columns c .. c + 15 and their neighbours on each side.
        const int c = c0 + 16 * step;
        const __m256i tb = sums(cbNear, cbFar, c);
        const __m256i tr = sums(crNear, crFar, c);
        const __m256i t3b = _mm256_add_epi16(tb, _mm256_add_epi16(tb, tb));
        const __m256i t3r = _mm256_add_epi16(tr, _mm256_add_epi16(tr, tr));
        const __m256i evenB =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t3b, sums(cbNear, cbFar, c - 1)), k.eight), 4);
        const __m256i oddB =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t3b, sums(cbNear, cbFar, c + 1)), k.seven), 4);
        const __m256i evenR =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t3r, sums(crNear, crFar, c - 1)), k.eight), 4);
        const __m256i oddR =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t3r, sums(crNear, crFar, c + 1)), k.seven), 4);
        // Pixels 2j and 2j + 1 side by side: the unpacks give pixels 0-7 |
        // 16-23 and 8-15 | 24-31 of the step; the lane swaps put them in order.
        const __m256i ub0 = _mm256_unpacklo_epi16(evenB, oddB);
        const __m256i ub1 = _mm256_unpackhi_epi16(evenB, oddB);
        const __m256i ur0 = _mm256_unpacklo_epi16(evenR, oddR);
        const __m256i ur1 = _mm256_unpackhi_epi16(evenR, oddR);
        const __m256i u0 = _mm256_permute2x128_si256(ub0, ub1, 0x20);
        const __m256i u1 = _mm256_permute2x128_si256(ub0, ub1, 0x31);
        const __m256i v0 = _mm256_permute2x128_si256(ur0, ur1, 0x20);
        const __m256i v1 = _mm256_permute2x128_si256(ur0, ur1, 0x31);
        const int x = 32 * step;
        const __m256i l0 = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(y + x)));
        const __m256i l1 = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(y + x + 16)));
        __m256i r0, g0, b0, r1, g1, b1;
        Convert(k, l0, u0, v0, r0, g0, b0);
        Convert(k, l1, u1, v1, r1, g1, b1);
        Store32(r + x, r0, r1);
        Store32(g + x, g0, g1);
        Store32(b + x, b0, b1);
    }
}

} // namespace Zorpa::Document::FileFormat::Detail
