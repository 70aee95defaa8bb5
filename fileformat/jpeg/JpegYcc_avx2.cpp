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

} // namespace

void YccRowAvx2(YccSampling sampling, const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar,
                const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int x0, int count, uint8_t* r, uint8_t* g,
                uint8_t* b)
{
    const Constants k;
    int x = 0;
    if (sampling == YccSampling::k444) {
        for (; x + 32 <= count; x += 32) {
            const int c = x0 + x;
            __m256i r0, g0, b0, r1, g1, b1;
            Convert(k, _mm256_cvtepu8_epi16(Load16(y + x)), _mm256_cvtepu8_epi16(Load16(cbNear + c)),
                    _mm256_cvtepu8_epi16(Load16(crNear + c)), r0, g0, b0);
            Convert(k, _mm256_cvtepu8_epi16(Load16(y + x + 16)), _mm256_cvtepu8_epi16(Load16(cbNear + c + 16)),
                    _mm256_cvtepu8_epi16(Load16(crNear + c + 16)), r1, g1, b1);
            Store32(r + x, r0, r1);
            Store32(g + x, g0, g1);
            Store32(b + x, b0, b1);
        }
    } else {
        // 4:2:2 widens one row: near = far, sums 4 x, additions 4 and 8.
        if (sampling == YccSampling::k422) {
            cbFar = cbNear;
            crFar = crNear;
        }
        const bool halvedDown = sampling == YccSampling::k420;
        const __m256i evenAdd = _mm256_set1_epi16(halvedDown ? 8 : 4);
        const __m256i oddAdd = _mm256_set1_epi16(halvedDown ? 7 : 8);
        // Column sums formed straight from the chroma rows (sums stored and
        // loaded again one column shifted would wait for the stores on
        // every step). A step of 32 pixels reads chroma columns c .. c + 15
        // and one on each side: at the row's first column and its last the
        // neighbour is the column itself, shifted in from the loaded ones.
        for (; x + 32 <= count; x += 32) {
            const int c = (x0 + x) / 2;
            const __m128i nb = Load16(cbNear + c);
            const __m128i fb = Load16(cbFar + c);
            const __m128i nr = Load16(crNear + c);
            const __m128i fr = Load16(crFar + c);
            const bool first = c == 0;
            // (32 pixels from x0 + x lie in the row, so c + 15 is in it.)
            const bool last = c + 16 >= chromaWidth;
            const __m256i tb = Sums(nb, fb);
            const __m256i tr = Sums(nr, fr);
            const __m256i leftB =
                first ? Sums(LeftOfFirst(nb), LeftOfFirst(fb)) : Sums(Load16(cbNear + c - 1), Load16(cbFar + c - 1));
            const __m256i leftR =
                first ? Sums(LeftOfFirst(nr), LeftOfFirst(fr)) : Sums(Load16(crNear + c - 1), Load16(crFar + c - 1));
            const __m256i rightB =
                last ? Sums(RightOfLast(nb), RightOfLast(fb)) : Sums(Load16(cbNear + c + 1), Load16(cbFar + c + 1));
            const __m256i rightR =
                last ? Sums(RightOfLast(nr), RightOfLast(fr)) : Sums(Load16(crNear + c + 1), Load16(crFar + c + 1));
            const __m256i t3b = _mm256_add_epi16(tb, _mm256_add_epi16(tb, tb));
            const __m256i t3r = _mm256_add_epi16(tr, _mm256_add_epi16(tr, tr));
            const __m256i evenB = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t3b, leftB), evenAdd), 4);
            const __m256i oddB = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t3b, rightB), oddAdd), 4);
            const __m256i evenR = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t3r, leftR), evenAdd), 4);
            const __m256i oddR = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t3r, rightR), oddAdd), 4);
            // Pixels 2j and 2j + 1 side by side: the unpacks give pixels 0-7 |
            // 16-23 and 8-15 | 24-31 of the step; the lane swaps put them in
            // order.
            const __m256i ub0 = _mm256_unpacklo_epi16(evenB, oddB);
            const __m256i ub1 = _mm256_unpackhi_epi16(evenB, oddB);
            const __m256i ur0 = _mm256_unpacklo_epi16(evenR, oddR);
            const __m256i ur1 = _mm256_unpackhi_epi16(evenR, oddR);
            const __m256i u0 = _mm256_permute2x128_si256(ub0, ub1, 0x20);
            const __m256i u1 = _mm256_permute2x128_si256(ub0, ub1, 0x31);
            const __m256i v0 = _mm256_permute2x128_si256(ur0, ur1, 0x20);
            const __m256i v1 = _mm256_permute2x128_si256(ur0, ur1, 0x31);
            const __m256i l0 = _mm256_cvtepu8_epi16(Load16(y + x));
            const __m256i l1 = _mm256_cvtepu8_epi16(Load16(y + x + 16));
            __m256i r0, g0, b0, r1, g1, b1;
            Convert(k, l0, u0, v0, r0, g0, b0);
            Convert(k, l1, u1, v1, r1, g1, b1);
            Store32(r + x, r0, r1);
            Store32(g + x, g0, g1);
            Store32(b + x, b0, b1);
        }
    }
    if (x < count)
        YccRowScalar(sampling, y + x, cbNear, cbFar, crNear, crFar, chromaWidth, x0 + x, count - x, r + x, g + x,
                     b + x);
}

} // namespace Zorpa::Document::FileFormat::Detail
