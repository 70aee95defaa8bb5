// AVX2 form of the vertical blend of RasterSpans::BilinearRow: four texels
// per step, the same arithmetic as the scalar and SSE2 forms.
#include "dataview/gpu/RasterSpansDetail.h"

#include <immintrin.h>

namespace Zorpa::GPU::RasterSpans::Detail {

// The caller has to check the SIMD level first. With count = 10 two steps run and 8 is returned,
// leaving two texels.
int VerticalBlendAvx2(const uint32_t* r0, const uint32_t* r1, int count, uint32_t wy0, uint32_t wy1, uint16_t* v)
{
    const __m256i w0 = _mm256_set1_epi16(short(wy0));
    const __m256i w1 = _mm256_set1_epi16(short(wy1));
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        // This widening keeps the texels in order across both 128-bit halves, so the result can be
        // stored without a permute.
        const __m256i t = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + k)));
        const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + k)));
        // The sum reaches at most 65280, which fits an unsigned lane; after the logical shift it
        // also fits a signed one.
        const __m256i m = _mm256_add_epi16(_mm256_mullo_epi16(t, w0), _mm256_mullo_epi16(b, w1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(v + 4 * k), _mm256_srli_epi16(m, 1));
    }
    return k;
}

namespace {

// Same rounding as the scalar div255; lanes must not exceed 255 * 255.
inline __m256i div255x16(__m256i x)
{
    const __m256i r = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(r, _mm256_srli_epi16(r, 8)), 8);
}

} // namespace

int OverSpanAvx2(const uint32_t* s, const uint32_t* under, uint32_t* out, int n)
{
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i inv = _mm256_sub_epi32(full, _mm256_srli_epi32(sp, 24));
        // True when all eight pixels are opaque.
        if (_mm256_testz_si256(inv, inv)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), sp);
            continue;
        }
        const __m256i up = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i));
        const __m256i f = _mm256_or_si256(inv, _mm256_slli_epi32(inv, 16));
        // The 256-bit unpacks and the pack both work within 128-bit halves, so the pixels come
        // back in their original order.
        const __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(up, zero), _mm256_unpacklo_epi32(f, f));
        const __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(up, zero), _mm256_unpackhi_epi32(f, f));
        const __m256i scaled = _mm256_packus_epi16(div255x16(lo), div255x16(hi));
        // Cannot wrap as long as s is premultiplied.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_add_epi8(sp, scaled));
    }
    return i;
}

} // namespace Zorpa::GPU::RasterSpans::Detail
