// AVX2 byte-table rows (see ByteTableRows.h).
#include "document/adjustments/ByteTableRows.h"

#include <immintrin.h>

namespace Zorpa::Document::AdjustDetail {

namespace {

struct Pieces
{
    __m256i p[16];
};

inline __m256i Lookup(const Pieces& t, __m256i x)
{
    const __m256i sixteen = _mm256_set1_epi8(16);
    __m256i lo = x;
    __m256i hi = _mm256_xor_si256(x, _mm256_set1_epi8(char(0x80)));
    __m256i a = _mm256_shuffle_epi8(t.p[0], lo);
    __m256i b = _mm256_shuffle_epi8(t.p[8], hi);
#pragma GCC unroll 8
    for (int k = 1; k < 8; ++k) {
        lo = _mm256_sub_epi8(lo, sixteen);
        hi = _mm256_sub_epi8(hi, sixteen);
        a = _mm256_xor_si256(a, _mm256_shuffle_epi8(t.p[k], lo));
        b = _mm256_xor_si256(b, _mm256_shuffle_epi8(t.p[k + 8], hi));
    }
    return _mm256_blendv_epi8(a, b, x);
}

} // namespace

void MapBytesAvx2(const ByteTableLanes& lanes, const uint8_t* table, const uint8_t* s, uint8_t* d, size_t n)
{
    Pieces t;
    for (int k = 0; k < 16; ++k)
        t.p[k] = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(lanes.piece[k])));
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m256i x0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 32));
        const __m256i y0 = Lookup(t, x0);
        const __m256i y1 = Lookup(t, x1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), y0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i + 32), y1);
    }
    for (; i + 32 <= n; i += 32)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                            Lookup(t, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i))));
    if (i < n)
        MapBytesScalar(table, s + i, d + i, n - i);
}

} // namespace Zorpa::Document::AdjustDetail
