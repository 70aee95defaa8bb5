// AVX-512 (F, BW, VBMI) form of the 8-bit three-output grid rows: 64 pixels
// at a time, for pixels of three or four samples and three outputs without
// extras. The three colours are split from the row by byte permutes, and
// each axis's packed word (fraction, node index, step flag) is looked up by
// byte permutes of the word's four byte planes, where the AVX2 rows spend a
// gather per axis and eight pixels. The rest runs sixteen pixels to a
// register with the AVX2 rows' operations in their order: the same three
// compare-and-swap steps of the tetrahedron's path, the node words gathered
// by two 32-bit reads each, the sum of node differences times fractions and
// its truncated quotient by 65535 in double precision (exact), so the bytes
// are the scalar rows'.
#include "cmm/XFormRowsKernels.h"

// GCC 12's AVX-512 header starts many results from a deliberately undefined
// register (_mm512_undefined_epi32), which its uninitialised-value warning
// reports inside the header once the calls are inlined.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

namespace Zorpa::CMM::RowKernels {

namespace {

// One byte plane of a 256-entry table at 64 byte indices: the low half of
// the table through one two-register permute, the high half through the
// other, chosen by bit 7 of the index.
inline __m512i Plane(const uint8_t* plane, __m512i v, __mmask64 high)
{
    const __m512i lo = _mm512_permutex2var_epi8(_mm512_loadu_si512(plane), v, _mm512_loadu_si512(plane + 64));
    const __m512i hi = _mm512_permutex2var_epi8(_mm512_loadu_si512(plane + 128), v, _mm512_loadu_si512(plane + 192));
    return _mm512_mask_blend_epi8(high, lo, hi);
}

// The packed words of an axis at 64 bytes in the lookup order (see
// MakeWideOrders): group q holds pixels 16q .. 16q + 15.
inline void AxisWords(const sRowTables::Axis& A, __m512i v, __m512i w[4])
{
    const __mmask64 high = _mm512_movepi8_mask(v);
    const __m512i b0 = Plane(A.packedBytes[0], v, high), b1 = Plane(A.packedBytes[1], v, high);
    const __m512i b2 = Plane(A.packedBytes[2], v, high), b3 = Plane(A.packedBytes[3], v, high);
    const __m512i lo01 = _mm512_unpacklo_epi8(b0, b1), hi01 = _mm512_unpackhi_epi8(b0, b1);
    const __m512i lo23 = _mm512_unpacklo_epi8(b2, b3), hi23 = _mm512_unpackhi_epi8(b2, b3);
    w[0] = _mm512_unpacklo_epi16(lo01, lo23);
    w[1] = _mm512_unpackhi_epi16(lo01, lo23);
    w[2] = _mm512_unpacklo_epi16(hi01, hi23);
    w[3] = _mm512_unpackhi_epi16(hi01, hi23);
}

// The fraction, the node offset (index times stride) and the step of packed
// words.
inline void Unpack(__m512i w, int32_t strideValue, __m512i& lo, __m512i& step, __m512i& f)
{
    const __m512i stride = _mm512_set1_epi32(strideValue);
    f = _mm512_and_si512(w, _mm512_set1_epi32(0xFFFF));
    lo = _mm512_mullo_epi32(_mm512_and_si512(_mm512_srli_epi32(w, 16), _mm512_set1_epi32(0xFF)), stride);
    step = _mm512_and_si512(_mm512_srai_epi32(_mm512_slli_epi32(w, 7), 31), stride);
}

// The words d0 + trunc(sum / 65535) of sixteen pixels for one output.
inline __m512i Words(__m512i d0, __m512i d1, __m512i d2, __m512i d3, __m512i ra, __m512i rb, __m512i rc)
{
    const __m512i e1 = _mm512_sub_epi32(d1, d0), e2 = _mm512_sub_epi32(d2, d1), e3 = _mm512_sub_epi32(d3, d2);
    const __m512d k = _mm512_set1_pd(65535.0), half = _mm512_set1_pd(double(0x7FFF));
    auto part = [&](__m256i a1, __m256i a2, __m256i a3, __m256i f1, __m256i f2, __m256i f3) {
        __m512d s = _mm512_mul_pd(_mm512_cvtepi32_pd(a1), _mm512_cvtepi32_pd(f1));
        s = _mm512_add_pd(s, _mm512_mul_pd(_mm512_cvtepi32_pd(a2), _mm512_cvtepi32_pd(f2)));
        s = _mm512_add_pd(s, _mm512_mul_pd(_mm512_cvtepi32_pd(a3), _mm512_cvtepi32_pd(f3)));
        s = _mm512_add_pd(s, half);
        return _mm512_cvttpd_epi32(_mm512_div_pd(s, k));
    };
    const __m256i lo = part(_mm512_castsi512_si256(e1), _mm512_castsi512_si256(e2), _mm512_castsi512_si256(e3),
                            _mm512_castsi512_si256(ra), _mm512_castsi512_si256(rb), _mm512_castsi512_si256(rc));
    const __m256i hi =
        part(_mm512_extracti64x4_epi64(e1, 1), _mm512_extracti64x4_epi64(e2, 1), _mm512_extracti64x4_epi64(e3, 1),
             _mm512_extracti64x4_epi64(ra, 1), _mm512_extracti64x4_epi64(rb, 1), _mm512_extracti64x4_epi64(rc, 1));
    const __m512i q = _mm512_inserti64x4(_mm512_castsi256_si512(lo), hi, 1);
    // The scalar rows keep the low 16 bits of the sum (a uint16_t word).
    return _mm512_and_si512(_mm512_add_epi32(d0, q), _mm512_set1_epi32(0xFFFF));
}

// LabWordTo8 or WordTo8, as in the AVX2 rows.
inline __m512i To8(__m512i w, bool lab)
{
    const __m512i x = _mm512_add_epi32(w, _mm512_set1_epi32(127));
    if (lab)
        return _mm512_min_epi32(_mm512_srli_epi32(x, 8), _mm512_set1_epi32(255));
    return _mm512_srli_epi32(_mm512_mullo_epi32(x, _mm512_set1_epi32(65281)), 24);
}

// One compare-and-swap step of the path: the larger fraction first, its step
// with it; equal fractions keep their order.
inline void Order(__m512i& r1, __m512i& s1, __m512i& r2, __m512i& s2)
{
    const __mmask16 swap = _mm512_cmpgt_epi32_mask(r2, r1);
    const __m512i tr = _mm512_mask_blend_epi32(swap, r1, r2), ts = _mm512_mask_blend_epi32(swap, s1, s2);
    r2 = _mm512_mask_blend_epi32(swap, r2, r1);
    s2 = _mm512_mask_blend_epi32(swap, s2, s1);
    r1 = tr;
    s1 = ts;
}

// The three output bytes of sixteen pixels in byte 0-2 of their words.
inline __m512i Group(const sRowTables& T, const void* words, int lastNode, __m512i wx, __m512i wy, __m512i wz, bool lab)
{
    __m512i la, lb, lc, sa, sb, sc, ra, rb, rc;
    Unpack(wx, T.axes[0].stride, la, sa, ra);
    Unpack(wy, T.axes[1].stride, lb, sb, rb);
    Unpack(wz, T.axes[2].stride, lc, sc, rc);
    const __m512i base = _mm512_add_epi32(_mm512_add_epi32(la, lb), lc);
    Order(ra, sa, rb, sb);
    Order(ra, sa, rc, sc);
    Order(rb, sb, rc, sc);
    const __m512i n0 = base, n1 = _mm512_add_epi32(n0, sa), n2 = _mm512_add_epi32(n1, sb),
                  n3 = _mm512_add_epi32(n2, sc);
    // Each node's words from one 64-bit read of words 0-3 (eight pixels to
    // a gather). The last node has no fourth word: it is read from the word
    // before it, one word lower in the read.
    const __m512i low16 = _mm512_set1_epi32(0xFFFF), last = _mm512_set1_epi32(lastNode);
    const __m512i evens = _mm512_set_epi32(30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
    const __m512i odds = _mm512_add_epi32(evens, _mm512_set1_epi32(1));
    __m512i lo[4], hi[4];
    const __m512i ns[4] = {n0, n1, n2, n3};
    for (int k = 0; k < 4; ++k) {
        const __mmask16 end = _mm512_cmpeq_epi32_mask(ns[k], last);
        const __m512i at = _mm512_mask_sub_epi32(ns[k], end, ns[k], _mm512_set1_epi32(1));
        __m512i q0 = _mm512_i32gather_epi64(_mm512_castsi512_si256(at), words, 2);
        __m512i q1 = _mm512_i32gather_epi64(_mm512_extracti64x4_epi64(at, 1), words, 2);
        q0 = _mm512_mask_srli_epi64(q0, __mmask8(end), q0, 16);
        q1 = _mm512_mask_srli_epi64(q1, __mmask8(end >> 8), q1, 16);
        lo[k] = _mm512_permutex2var_epi32(q0, evens, q1); // words 0 and 1
        hi[k] = _mm512_permutex2var_epi32(q0, odds, q1);  // word 2
    }
    const __m512i o0 = Words(_mm512_and_si512(lo[0], low16), _mm512_and_si512(lo[1], low16),
                             _mm512_and_si512(lo[2], low16), _mm512_and_si512(lo[3], low16), ra, rb, rc);
    const __m512i o1 = Words(_mm512_srli_epi32(lo[0], 16), _mm512_srli_epi32(lo[1], 16), _mm512_srli_epi32(lo[2], 16),
                             _mm512_srli_epi32(lo[3], 16), ra, rb, rc);
    const __m512i o2 = Words(_mm512_and_si512(hi[0], low16), _mm512_and_si512(hi[1], low16),
                             _mm512_and_si512(hi[2], low16), _mm512_and_si512(hi[3], low16), ra, rb, rc);
    return _mm512_or_si512(_mm512_or_si512(To8(o0, lab), _mm512_slli_epi32(To8(o1, lab), 8)),
                           _mm512_slli_epi32(To8(o2, lab), 16));
}

} // namespace

int GridRow8x3Avx512(const sRowTables& T, const uint16_t* nodes, int lastNode, const uint8_t* src, uint8_t* dst,
                     int count, const sRowLayout& l, bool lab)
{
    const sRowLayout::Wide& w = l.wide;
    if (!w.usable || !T.packedAxes)
        return 0;
    const int S = l.inSamples;
    const int n64 = count / 64 * 64;
    __m512i split[3], pack[3];
    for (int c = 0; c < 3; ++c) {
        split[c] = _mm512_loadu_si512(w.split[c]);
        pack[c] = _mm512_loadu_si512(w.pack[c]);
    }
    for (int i = 0; i < n64; i += 64) {
        // The 64 pixels' 192 or 256 bytes, read exactly.
        const uint8_t* p = src + size_t(i) * size_t(S);
        const __m512i z0 = _mm512_loadu_si512(p), z1 = _mm512_loadu_si512(p + 64), z2 = _mm512_loadu_si512(p + 128);
        const __m512i z3 = S == 4 ? _mm512_loadu_si512(p + 192) : z2;
        __m512i axis[3][4];
        for (int c = 0; c < 3; ++c) {
            const __m512i v = _mm512_mask_blend_epi8(w.high[c], _mm512_permutex2var_epi8(z0, split[c], z1),
                                                     _mm512_permutex2var_epi8(z2, split[c], z3));
            AxisWords(T.axes[size_t(c)], v, axis[c]);
        }
        __m512i g[4];
        for (int q = 0; q < 4; ++q)
            g[q] = Group(T, nodes, lastNode, axis[0][q], axis[1][q], axis[2][q], lab);
        uint8_t* d = dst + size_t(i) * 3u;
        for (int k = 0; k < 3; ++k)
            _mm512_storeu_si512(d + 64 * k, _mm512_permutex2var_epi8(g[k], pack[k], g[k + 1]));
    }
    return n64;
}

} // namespace Zorpa::CMM::RowKernels
