// The kernels of JpegCodeCounts.cpp on AVX2. A block's transform runs on
// eight 32-bit lanes: the rows of samples are turned (transposed) so that
// each vector holds one column, the row pass runs on the columns' lanes,
// the results are turned back and the column pass leaves each vector one
// row of coefficients in natural order; the quantiser is the scalar one's
// per lane (the product fits 32 bits: |x| + c < 2^14, m < 2^16). The
// symbols are counted from the zig-zag order's nonzero mask, one step per
// nonzero coefficient. This file is compiled with AVX2 and only called
// when the processor has it.
#include "fileformat/jpeg/JpegCodeCounts.h"

#include "fileformat/jpeg/JpegForwardDct.h"

#include <immintrin.h>

namespace Zorpa::Document::FileFormat::Detail {

namespace {

typedef int32_t V8 __attribute__((vector_size(32)));

inline __m256i M(V8 v) { return reinterpret_cast<__m256i>(v); }
inline V8 W(__m256i v) { return reinterpret_cast<V8>(v); }

// The 8 x 8 transpose of r[0..7] (32-bit lanes) into t[0..7].
inline void Transpose(const V8* r, V8* t)
{
    const __m256i a0 = _mm256_unpacklo_epi32(M(r[0]), M(r[1])), a1 = _mm256_unpackhi_epi32(M(r[0]), M(r[1]));
    const __m256i a2 = _mm256_unpacklo_epi32(M(r[2]), M(r[3])), a3 = _mm256_unpackhi_epi32(M(r[2]), M(r[3]));
    const __m256i a4 = _mm256_unpacklo_epi32(M(r[4]), M(r[5])), a5 = _mm256_unpackhi_epi32(M(r[4]), M(r[5]));
    const __m256i a6 = _mm256_unpacklo_epi32(M(r[6]), M(r[7])), a7 = _mm256_unpackhi_epi32(M(r[6]), M(r[7]));
    const __m256i b0 = _mm256_unpacklo_epi64(a0, a2), b1 = _mm256_unpackhi_epi64(a0, a2);
    const __m256i b2 = _mm256_unpacklo_epi64(a1, a3), b3 = _mm256_unpackhi_epi64(a1, a3);
    const __m256i b4 = _mm256_unpacklo_epi64(a4, a6), b5 = _mm256_unpackhi_epi64(a4, a6);
    const __m256i b6 = _mm256_unpacklo_epi64(a5, a7), b7 = _mm256_unpackhi_epi64(a5, a7);
    t[0] = W(_mm256_permute2x128_si256(b0, b4, 0x20));
    t[1] = W(_mm256_permute2x128_si256(b1, b5, 0x20));
    t[2] = W(_mm256_permute2x128_si256(b2, b6, 0x20));
    t[3] = W(_mm256_permute2x128_si256(b3, b7, 0x20));
    t[4] = W(_mm256_permute2x128_si256(b0, b4, 0x31));
    t[5] = W(_mm256_permute2x128_si256(b1, b5, 0x31));
    t[6] = W(_mm256_permute2x128_si256(b2, b6, 0x31));
    t[7] = W(_mm256_permute2x128_si256(b3, b7, 0x31));
}

} // namespace

void CountBlockRowAvx2(const uint8_t* src, size_t stride, int blocks, const JpegQuantiser& q, int32_t* dc, int64_t* ac)
{
    const __m256i centre = _mm256_set1_epi32(128);
    alignas(32) int32_t coef[64];
    alignas(32) int16_t zz[64];
    for (int bx = 0; bx < blocks; ++bx) {
        const uint8_t* b = src + size_t(bx) * 8;
        V8 rows[8], cols[8], o[8];
        for (int y = 0; y < 8; ++y)
            rows[y] = W(_mm256_sub_epi32(
                _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + size_t(y) * stride))),
                centre));
        // Rows: each lane one row, the vectors its eight samples.
        Transpose(rows, cols);
        ForwardDct8<1>(cols, o);
        // Columns: each lane one frequency of the rows, the vectors the
        // eight rows.
        Transpose(o, rows);
        ForwardDct8<2>(rows, o);
        for (int v = 0; v < 8; ++v) {
            const __m256i x = M(o[v]);
            const __m256i a = _mm256_add_epi32(
                _mm256_abs_epi32(x), _mm256_load_si256(reinterpret_cast<const __m256i*>(q.correction + v * 8)));
            const __m256i m = _mm256_srlv_epi32(
                _mm256_mullo_epi32(a, _mm256_load_si256(reinterpret_cast<const __m256i*>(q.multiplier + v * 8))),
                _mm256_load_si256(reinterpret_cast<const __m256i*>(q.shift + v * 8)));
            _mm256_store_si256(reinterpret_cast<__m256i*>(coef + v * 8), _mm256_sign_epi32(m, x));
        }
        dc[bx] = coef[0];
        for (int k = 0; k < 64; ++k)
            zz[k] = int16_t(coef[kZigZag[k]]);
        // Bit k set for a zero at zig-zag position k.
        const __m256i zero = _mm256_setzero_si256();
        uint64_t zeros = 0;
        for (int half = 0; half < 2; ++half) {
            const __m256i e0 =
                _mm256_cmpeq_epi16(_mm256_load_si256(reinterpret_cast<const __m256i*>(zz + half * 32)), zero);
            const __m256i e1 =
                _mm256_cmpeq_epi16(_mm256_load_si256(reinterpret_cast<const __m256i*>(zz + half * 32 + 16)), zero);
            const __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi16(e0, e1), 0xD8);
            zeros |= uint64_t(uint32_t(_mm256_movemask_epi8(packed))) << (32 * half);
        }
        uint64_t nonzero = ~zeros & ~uint64_t(1);
        int last = 0;
        while (nonzero != 0) {
            const int k = __builtin_ctzll(nonzero);
            int run = k - last - 1;
            for (; run > 15; run -= 16)
                ++ac[0xF0];
            const int32_t v = zz[k];
            ++ac[(run << 4) + BitCount(uint32_t(v < 0 ? -v : v))];
            last = k;
            nonzero &= nonzero - 1;
        }
        if (last != 63)
            ++ac[0];
    }
}

void YccInPlaceAvx2(uint8_t* r, uint8_t* g, uint8_t* b, int count)
{
    const __m256i ry = _mm256_set1_epi32(19595), gy = _mm256_set1_epi32(38470), by = _mm256_set1_epi32(7471);
    const __m256i rb = _mm256_set1_epi32(-11059), gb = _mm256_set1_epi32(-21709), bb = _mm256_set1_epi32(32768);
    const __m256i gr = _mm256_set1_epi32(-27439), br = _mm256_set1_epi32(-5329);
    const __m256i yHalf = _mm256_set1_epi32(32768), cOffset = _mm256_set1_epi32(8421375);
    // The low byte of each 32-bit lane into the low 8 bytes.
    const __m256i bytes = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 4, 8, 12, -1,
                                           -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    auto store = [&bytes](uint8_t* out, __m256i v) {
        const __m256i p = _mm256_shuffle_epi8(v, bytes);
        const __m128i lo = _mm256_castsi256_si128(p), hi = _mm256_extracti128_si256(p, 1);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi32(lo, hi));
    };
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i R = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + x)));
        const __m256i G = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(g + x)));
        const __m256i B = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + x)));
        const __m256i Y =
            _mm256_srai_epi32(_mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(R, ry), _mm256_mullo_epi32(G, gy)),
                                               _mm256_add_epi32(_mm256_mullo_epi32(B, by), yHalf)),
                              16);
        const __m256i Cb =
            _mm256_srai_epi32(_mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(R, rb), _mm256_mullo_epi32(G, gb)),
                                               _mm256_add_epi32(_mm256_mullo_epi32(B, bb), cOffset)),
                              16);
        const __m256i Cr =
            _mm256_srai_epi32(_mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(R, bb), _mm256_mullo_epi32(G, gr)),
                                               _mm256_add_epi32(_mm256_mullo_epi32(B, br), cOffset)),
                              16);
        store(r + x, Y);
        store(g + x, Cb);
        store(b + x, Cr);
    }
    if (x < count)
        YccInPlaceScalar(r + x, g + x, b + x, count - x);
}

} // namespace Zorpa::Document::FileFormat::Detail
