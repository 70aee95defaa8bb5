// The row kernel of JpegYcc.cpp on AVX2: 32 output pixels a step (from 16
// chroma columns where chroma is halved across), the last count % 32
// pixels of a row part on the scalar kernel. The column sums are kept as 16-bit words; the products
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

// 16 bytes from p (whole inside the row).
inline __m128i Load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// The 16 columns one to the left of the columns in x, the first repeated
// (the column left of a row's first is the first).
inline __m128i LeftOfFirst(__m128i x)
{
    return _mm_or_si128(_mm_slli_si128(x, 1),
                        _mm_and_si128(x, _mm_setr_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)));
}

// The 16 columns one to the right, the last repeated (the column right of a
// row's last is the last).
inline __m128i RightOfLast(__m128i x)
{
    return _mm_or_si128(_mm_srli_si128(x, 1),
                        _mm_and_si128(x, _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1)));
}

// Column sums 3 near + far of 16 columns, as words.
inline __m256i Sums(__m128i nearColumns, __m128i farColumns)
{
    const __m256i n = _mm256_cvtepu8_epi16(nearColumns);
    return _mm256_add_epi16(_mm256_add_epi16(n, _mm256_add_epi16(n, n)), _mm256_cvtepu8_epi16(farColumns));
}

// 32 pixels of a widened row from chroma columns c .. c + 15 and one on
// each side: at the row's first column (kFirst) and its last (kLast) the
// neighbour is the column itself, shifted in from the loaded ones. The
// column sums are formed straight from the chroma rows (sums stored and
// loaded again one column shifted would wait for the stores on every
// step). Always inlined: as a call its constants and sums went through
// memory and the rows took about a fifth longer.
template <bool kHalvedDown, bool kFirst, bool kLast>
inline __attribute__((always_inline)) void WidenedStep(const Constants& k, const uint8_t* y, const uint8_t* cbNear,
                                                       const uint8_t* cbFar, const uint8_t* crNear,
                                                       const uint8_t* crFar, int c, uint8_t* r, uint8_t* g, uint8_t* b)
{
    const __m128i nb = Load16(cbNear + c);
    const __m128i fb = Load16(cbFar + c);
    const __m128i nr = Load16(crNear + c);
    const __m128i fr = Load16(crFar + c);
    // 4:2:0 adds 8 and 7; 4:2:2 (sums 4 x) adds 4 and 8.
    const __m256i evenAdd = _mm256_set1_epi16(kHalvedDown ? 8 : 4);
    const __m256i oddAdd = _mm256_set1_epi16(kHalvedDown ? 7 : 8);
    const __m256i tb = Sums(nb, fb);
    const __m256i tr = Sums(nr, fr);
    __m256i leftB, leftR, rightB, rightR;
    if constexpr (kFirst) {
        leftB = Sums(LeftOfFirst(nb), LeftOfFirst(fb));
        leftR = Sums(LeftOfFirst(nr), LeftOfFirst(fr));
    } else {
        leftB = Sums(Load16(cbNear + c - 1), Load16(cbFar + c - 1));
        leftR = Sums(Load16(crNear + c - 1), Load16(crFar + c - 1));
    }
    if constexpr (kLast) {
        rightB = Sums(RightOfLast(nb), RightOfLast(fb));
        rightR = Sums(RightOfLast(nr), RightOfLast(fr));
    } else {
        rightB = Sums(Load16(cbNear + c + 1), Load16(cbFar + c + 1));
        rightR = Sums(Load16(crNear + c + 1), Load16(crFar + c + 1));
    }
    const __m256i t3b = _mm256_add_epi16(tb, _mm256_add_epi16(tb, tb));
    const __m256i t3r = _mm256_add_epi16(tr, _mm256_add_epi16(tr, tr));
    const __m256i evenB = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t3b, leftB), evenAdd), 4);
    const __m256i oddB = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t3b, rightB), oddAdd), 4);
    const __m256i evenR = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t3r, leftR), evenAdd), 4);
    const __m256i oddR = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t3r, rightR), oddAdd), 4);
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
    const __m256i l0 = _mm256_cvtepu8_epi16(Load16(y));
    const __m256i l1 = _mm256_cvtepu8_epi16(Load16(y + 16));
    __m256i r0, g0, b0, r1, g1, b1;
    Convert(k, l0, u0, v0, r0, g0, b0);
    Convert(k, l1, u1, v1, r1, g1, b1);
    Store32(r, r0, r1);
    Store32(g, g0, g1);
    Store32(b, b0, b1);
}

// The whole steps of 32 pixels of a widened row part that touches a row
// end or is not a whole tile; returns the pixels done.
template <bool kHalvedDown>
__attribute__((noinline)) int WidenedEdgeRow(const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar,
                                             const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int x0,
                                             int count, uint8_t* r, uint8_t* g, uint8_t* b)
{
    const Constants k;
    int x = 0;
    for (; x + 32 <= count; x += 32) {
        // (32 pixels from x0 + x lie in the row, so column c + 15 is in it.)
        const int c = (x0 + x) / 2;
        const bool first = c == 0;
        const bool last = c + 16 >= chromaWidth;
        if (!first && !last)
            WidenedStep<kHalvedDown, false, false>(k, y + x, cbNear, cbFar, crNear, crFar, c, r + x, g + x, b + x);
        else if (first && !last)
            WidenedStep<kHalvedDown, true, false>(k, y + x, cbNear, cbFar, crNear, crFar, c, r + x, g + x, b + x);
        else if (!first)
            WidenedStep<kHalvedDown, false, true>(k, y + x, cbNear, cbFar, crNear, crFar, c, r + x, g + x, b + x);
        else
            WidenedStep<kHalvedDown, true, true>(k, y + x, cbNear, cbFar, crNear, crFar, c, r + x, g + x, b + x);
    }
    return x;
}

// 32 pixels of a 4:4:4 row: luma at y, chroma at cb and cr, outputs at r,
// g and b.
inline __attribute__((always_inline)) void FullStep(const Constants& k, const uint8_t* y, const uint8_t* cb,
                                                    const uint8_t* cr, uint8_t* r, uint8_t* g, uint8_t* b)
{
    __m256i r0, g0, b0, r1, g1, b1;
    Convert(k, _mm256_cvtepu8_epi16(Load16(y)), _mm256_cvtepu8_epi16(Load16(cb)), _mm256_cvtepu8_epi16(Load16(cr)), r0,
            g0, b0);
    Convert(k, _mm256_cvtepu8_epi16(Load16(y + 16)), _mm256_cvtepu8_epi16(Load16(cb + 16)),
            _mm256_cvtepu8_epi16(Load16(cr + 16)), r1, g1, b1);
    Store32(r, r0, r1);
    Store32(g, g0, g1);
    Store32(b, b0, b1);
}

// The whole steps of 32 pixels of a 4:4:4 row part; returns the pixels done.
__attribute__((noinline)) int FullRow(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, int x0, int count,
                                      uint8_t* r, uint8_t* g, uint8_t* b)
{
    const Constants k;
    int x = 0;
    for (; x + 32 <= count; x += 32)
        FullStep(k, y + x, cb + x0 + x, cr + x0 + x, r + x, g + x, b + x);
    return x;
}

} // namespace

void YccRowAvx2(YccSampling sampling, const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar,
                const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int x0, int count, uint8_t* r, uint8_t* g,
                uint8_t* b)
{
    // 4:2:2 widens one row: near = far.
    if (sampling == YccSampling::k422) {
        cbFar = cbNear;
        crFar = crNear;
    }
    const int c0 = x0 / 2;
    if (sampling != YccSampling::k444 && count == 64 && c0 >= 1 && c0 + 33 <= chromaWidth) {
        // A whole tile inside the row (the most of every row), kept short:
        // the edges and 4:4:4 are calls of their own (with them inlined the
        // rows took about a third longer in the decode).
        const Constants k;
        if (sampling == YccSampling::k420) {
            WidenedStep<true, false, false>(k, y, cbNear, cbFar, crNear, crFar, c0, r, g, b);
            WidenedStep<true, false, false>(k, y + 32, cbNear, cbFar, crNear, crFar, c0 + 16, r + 32, g + 32, b + 32);
        } else {
            WidenedStep<false, false, false>(k, y, cbNear, cbFar, crNear, crFar, c0, r, g, b);
            WidenedStep<false, false, false>(k, y + 32, cbNear, cbFar, crNear, crFar, c0 + 16, r + 32, g + 32, b + 32);
        }
        return;
    }
    const int x = sampling == YccSampling::k444 ? FullRow(y, cbNear, crNear, x0, count, r, g, b)
                  : sampling == YccSampling::k420
                      ? WidenedEdgeRow<true>(y, cbNear, cbFar, crNear, crFar, chromaWidth, x0, count, r, g, b)
                      : WidenedEdgeRow<false>(y, cbNear, cbFar, crNear, crFar, chromaWidth, x0, count, r, g, b);
    if (x < count)
        YccRowScalar(sampling, y + x, cbNear, cbFar, crNear, crFar, chromaWidth, x0 + x, count - x, r + x, g + x,
                     b + x);
}

namespace {

template <YccSampling kSampling>
void TilesRow(const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar, const uint8_t* crNear,
              const uint8_t* crFar, int chromaWidth, int width, int tileFrom, int tileEnd, uint8_t* const* tiles,
              int offset)
{
    constexpr bool kHalvedDown = kSampling == YccSampling::k420;
    if constexpr (kSampling == YccSampling::k422) {
        cbFar = cbNear;
        crFar = crNear;
    }
    const Constants k;
    for (int tx = tileFrom; tx < tileEnd; ++tx) {
        const int x0 = tx * 64;
        const int count = std::min(64, width - x0);
        uint8_t* const* d = tiles + size_t(tx - tileFrom) * 3;
        uint8_t* r = d[0] + offset;
        uint8_t* g = d[1] + offset;
        uint8_t* b = d[2] + offset;
        const int c0 = x0 / 2;
        if constexpr (kSampling == YccSampling::k444) {
            if (count == 64) {
                for (int x = 0; x < 64; x += 32)
                    FullStep(k, y + x0 + x, cbNear + x0 + x, crNear + x0 + x, r + x, g + x, b + x);
                continue;
            }
        } else {
            if (count == 64 && c0 >= 1 && c0 + 33 <= chromaWidth) {
                WidenedStep<kHalvedDown, false, false>(k, y + x0, cbNear, cbFar, crNear, crFar, c0, r, g, b);
                WidenedStep<kHalvedDown, false, false>(k, y + x0 + 32, cbNear, cbFar, crNear, crFar, c0 + 16, r + 32,
                                                       g + 32, b + 32);
                continue;
            }
        }
        // The row's ends and a last tile that is not whole.
        YccRowAvx2(kSampling, y + x0, cbNear, cbFar, crNear, crFar, chromaWidth, x0, count, r, g, b);
    }
}

} // namespace

void YccTilesRowAvx2(YccSampling sampling, const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar,
                     const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int width, int tileFrom, int tileEnd,
                     uint8_t* const* tiles, int offset)
{
    switch (sampling) {
    case YccSampling::k420:
        TilesRow<YccSampling::k420>(y, cbNear, cbFar, crNear, crFar, chromaWidth, width, tileFrom, tileEnd, tiles,
                                    offset);
        break;
    case YccSampling::k422:
        TilesRow<YccSampling::k422>(y, cbNear, cbFar, crNear, crFar, chromaWidth, width, tileFrom, tileEnd, tiles,
                                    offset);
        break;
    case YccSampling::k444:
        TilesRow<YccSampling::k444>(y, cbNear, cbFar, crNear, crFar, chromaWidth, width, tileFrom, tileEnd, tiles,
                                    offset);
        break;
    }
}

} // namespace Zorpa::Document::FileFormat::Detail
