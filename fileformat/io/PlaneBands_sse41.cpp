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
#include <cstring>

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

// Two components: the even and the odd bytes of each 16-byte block sorted
// into its halves, then the halves of two blocks paired.
void SplitPairSse41(const uint8_t* src, uint8_t* d0, uint8_t* d1, int width)
{
    const __m128i byComponent = _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const uint8_t* s = src + 2 * x;
        const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), byComponent);
        const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16)), byComponent);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d0 + x), _mm_unpacklo_epi64(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d1 + x), _mm_unpackhi_epi64(a, b));
    }
    for (; x < width; ++x) {
        d0[x] = src[2 * x];
        d1[x] = src[2 * x + 1];
    }
}

void JoinPairSse41(const uint8_t* s0, const uint8_t* s1, uint8_t* dst, int width)
{
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s0 + x));
        const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s1 + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * x), _mm_unpacklo_epi8(c0, c1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * x + 16), _mm_unpackhi_epi8(c0, c1));
    }
    for (; x < width; ++x) {
        dst[2 * x] = s0[x];
        dst[2 * x + 1] = s1[x];
    }
}

// Five components: the first four joined as in JoinRgbaSse41 into blocks of
// four pixels; each block becomes 20 bytes, its first 16 (pixels 0-2 and
// the first byte of pixel 3) the block spread out with a gap after every
// fourth byte where the fifth component goes, its last 4 a word.
void JoinFiveSse41(const uint8_t* const* from, uint8_t* dst, int width)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, 3, -128, 4, 5, 6, 7, -128, 8, 9, 10, 11, -128, 12);
    // Block j's three fifth components of pixels 4j, 4j + 1, 4j + 2 into the gaps.
    const __m128i gaps[4] = {
        _mm_setr_epi8(-128, -128, -128, -128, 0, -128, -128, -128, -128, 1, -128, -128, -128, -128, 2, -128),
        _mm_setr_epi8(-128, -128, -128, -128, 4, -128, -128, -128, -128, 5, -128, -128, -128, -128, 6, -128),
        _mm_setr_epi8(-128, -128, -128, -128, 8, -128, -128, -128, -128, 9, -128, -128, -128, -128, 10, -128),
        _mm_setr_epi8(-128, -128, -128, -128, 12, -128, -128, -128, -128, 13, -128, -128, -128, -128, 14, -128)};
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from[0] + x));
        const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from[1] + x));
        const __m128i c2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from[2] + x));
        const __m128i c3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from[3] + x));
        const __m128i c4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from[4] + x));
        const __m128i lo01 = _mm_unpacklo_epi8(c0, c1), hi01 = _mm_unpackhi_epi8(c0, c1);
        const __m128i lo23 = _mm_unpacklo_epi8(c2, c3), hi23 = _mm_unpackhi_epi8(c2, c3);
        const __m128i blocks[4] = {_mm_unpacklo_epi16(lo01, lo23), _mm_unpackhi_epi16(lo01, lo23),
                                   _mm_unpacklo_epi16(hi01, hi23), _mm_unpackhi_epi16(hi01, hi23)};
        uint8_t* d = dst + 5 * x;
        for (int j = 0; j < 4; ++j) {
            const __m128i head = _mm_or_si128(_mm_shuffle_epi8(blocks[j], spread), _mm_shuffle_epi8(c4, gaps[j]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 20 * j), head);
            // Pixel 4j + 3 without its first byte, and its fifth component.
            const uint32_t tail =
                (uint32_t(_mm_extract_epi32(blocks[j], 3)) >> 8) | (uint32_t(from[4][x + 4 * j + 3]) << 24);
            std::memcpy(d + 20 * j + 16, &tail, 4);
        }
    }
    for (; x < width; ++x)
        for (int c = 0; c < 5; ++c)
            dst[5 * x + c] = from[c][x];
}

} // namespace Zorpa::Document::FileFormat::Detail
