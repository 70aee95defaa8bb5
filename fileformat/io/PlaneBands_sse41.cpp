// Byte shuffles for three-component rows (RGB, the common JPEG case): 16
// pixels at a time between 48 interleaved bytes and three 16-byte channel
// runs. The scalar loops of PlaneBands.cpp are the reference; this file
// is compiled with SSE4.1 and only called when the processor has it (and
// ZORPA_DISABLE_SIMD is not set).
//
// Shuffle tables: interleaved byte g = 3 p + k holds component k of pixel
// p. De-interleaving channel k takes, for each of the three 16-byte input
// blocks o, the bytes g = 3 p + k that fall in block o (g / 16 == o) to
// position p; interleaving does the reverse for each output block. Lanes
// that take nothing from a block hold 0x80, which pshufb turns into 0, so
// the three partial results combine with OR.
#include "fileformat/io/PlaneBands.h"

#include <smmintrin.h>

#include <cstdint>

namespace Zorpa::Document::FileFormat::Detail {

namespace {

struct Tables
{
    alignas(16) int8_t split[3][3][16]; // [component][input block][lane]
    alignas(16) int8_t join[3][3][16];  // [output block][component][lane]

    Tables()
    {
        for (int k = 0; k < 3; ++k)
            for (int o = 0; o < 3; ++o)
                for (int lane = 0; lane < 16; ++lane) {
                    split[k][o][lane] = int8_t(0x80);
                    join[o][k][lane] = int8_t(0x80);
                }
        for (int p = 0; p < 16; ++p)
            for (int k = 0; k < 3; ++k) {
                const int g = 3 * p + k;
                split[k][g / 16][p] = int8_t(g % 16);
                join[g / 16][k][g % 16] = int8_t(p);
            }
    }
};

const Tables& T()
{
    static const Tables tables;
    return tables;
}

inline __m128i Mask(const int8_t* m) { return _mm_load_si128(reinterpret_cast<const __m128i*>(m)); }

} // namespace

// width pixels; whole groups of 16 by shuffles, the rest one by one.
void SplitRgbSse41(const uint8_t* src, uint8_t* d0, uint8_t* d1, uint8_t* d2, int width)
{
    const Tables& t = T();
    uint8_t* dst[3] = {d0, d1, d2};
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const uint8_t* s = src + 3 * x;
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
        for (int k = 0; k < 3; ++k) {
            const __m128i v = _mm_or_si128(
                _mm_or_si128(_mm_shuffle_epi8(a, Mask(t.split[k][0])), _mm_shuffle_epi8(b, Mask(t.split[k][1]))),
                _mm_shuffle_epi8(c, Mask(t.split[k][2])));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst[k] + x), v);
        }
    }
    for (; x < width; ++x) {
        d0[x] = src[3 * x];
        d1[x] = src[3 * x + 1];
        d2[x] = src[3 * x + 2];
    }
}

void JoinRgbSse41(const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, uint8_t* dst, int width)
{
    const Tables& t = T();
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s0 + x));
        const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s1 + x));
        const __m128i c2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s2 + x));
        uint8_t* d = dst + 3 * x;
        for (int o = 0; o < 3; ++o) {
            const __m128i v = _mm_or_si128(
                _mm_or_si128(_mm_shuffle_epi8(c0, Mask(t.join[o][0])), _mm_shuffle_epi8(c1, Mask(t.join[o][1]))),
                _mm_shuffle_epi8(c2, Mask(t.join[o][2])));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16 * o), v);
        }
    }
    for (; x < width; ++x) {
        dst[3 * x] = s0[x];
        dst[3 * x + 1] = s1[x];
        dst[3 * x + 2] = s2[x];
    }
}

// Four components: each block of four interleaved pixels is first sorted
// by component (four bytes of each), then the four blocks are transposed as
// a 4 x 4 matrix of 32-bit words.
void SplitRgbaSse41(const uint8_t* src, uint8_t* d0, uint8_t* d1, uint8_t* d2, uint8_t* d3, int width)
{
    const __m128i byComponent = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const uint8_t* s = src + 4 * x;
        const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), byComponent);
        const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16)), byComponent);
        const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32)), byComponent);
        const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 48)), byComponent);
        const __m128i abLo = _mm_unpacklo_epi32(a, b), abHi = _mm_unpackhi_epi32(a, b);
        const __m128i cdLo = _mm_unpacklo_epi32(c, d), cdHi = _mm_unpackhi_epi32(c, d);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d0 + x), _mm_unpacklo_epi64(abLo, cdLo));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d1 + x), _mm_unpackhi_epi64(abLo, cdLo));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d2 + x), _mm_unpacklo_epi64(abHi, cdHi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d3 + x), _mm_unpackhi_epi64(abHi, cdHi));
    }
    for (; x < width; ++x) {
        d0[x] = src[4 * x];
        d1[x] = src[4 * x + 1];
        d2[x] = src[4 * x + 2];
        d3[x] = src[4 * x + 3];
    }
}

// Byte pairs of components 0 and 1 and of 2 and 3, then pairs of pairs.
void JoinRgbaSse41(const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, const uint8_t* s3, uint8_t* dst, int width)
{
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s0 + x));
        const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s1 + x));
        const __m128i c2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s2 + x));
        const __m128i c3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s3 + x));
        const __m128i lo01 = _mm_unpacklo_epi8(c0, c1), hi01 = _mm_unpackhi_epi8(c0, c1);
        const __m128i lo23 = _mm_unpacklo_epi8(c2, c3), hi23 = _mm_unpackhi_epi8(c2, c3);
        uint8_t* d = dst + 4 * x;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi16(lo01, lo23));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), _mm_unpackhi_epi16(lo01, lo23));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32), _mm_unpacklo_epi16(hi01, hi23));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 48), _mm_unpackhi_epi16(hi01, hi23));
    }
    for (; x < width; ++x) {
        dst[4 * x] = s0[x];
        dst[4 * x + 1] = s1[x];
        dst[4 * x + 2] = s2[x];
        dst[4 * x + 3] = s3[x];
    }
}

} // namespace Zorpa::Document::FileFormat::Detail
