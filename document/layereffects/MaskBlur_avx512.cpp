// The AVX-512 form of the soft masks' box pass: BoxPassAvx2
// (MaskBlur_avx2.cpp) sixteen lanes a step, the same double-precision
// operations in the same order on every lane, so every value is the scalar
// pass's to the bit.
#include "document/layereffects/MaskBlurSimd.h"

#include <cstddef>

// GCC 12 takes the deliberately undefined vectors inside the AVX-512
// conversion intrinsics for uninitialised reads of ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

namespace Zorpa::Document::Detail {

namespace {

constexpr int kLanes = 64;
constexpr int kSteps = kLanes / 16;
constexpr double kRound = 6755399441055744.0; // 1.5 * 2^52

inline __m512i Load(const int32_t* p) { return _mm512_loadu_si512(p); }

// round(n * a + e * b) of eight lanes, by the scalar pass's operations.
inline __m256i Weighted(__m256i n, __m256i e, __m512d a, __m512d b, __m512d round)
{
    const __m512d y = _mm512_add_pd(_mm512_mul_pd(_mm512_cvtepi32_pd(n), a), _mm512_mul_pd(_mm512_cvtepi32_pd(e), b));
    return _mm512_cvttpd_epi32(_mm512_sub_pd(_mm512_add_pd(y, round), round));
}

} // namespace

void BoxPassAvx512(const int32_t* s, int32_t* d, int o1, int o2, int s1, int s2, int r, double a, double b) noexcept
{
    auto at = [&](int j) {
        j = j < s1 ? s1 : (j > s2 - 1 ? s2 - 1 : j);
        return s + size_t(j - s1) * kLanes;
    };
    __m512i n[kSteps];
    for (int g = 0; g < kSteps; ++g)
        n[g] = _mm512_setzero_si512();
    for (int k = o1 - r + 1; k <= o1 + r - 1; ++k) {
        const int32_t* row = at(k);
        for (int g = 0; g < kSteps; ++g)
            n[g] = _mm512_add_epi32(n[g], Load(row + 16 * g));
    }
    const __m512d va = _mm512_set1_pd(a), vb = _mm512_set1_pd(b), vr = _mm512_set1_pd(kRound);
    for (int j = o1; j < o2; ++j) {
        const int32_t* lo = at(j - r);
        const int32_t* hi = at(j + r);
        const int32_t* gone = at(j - r + 1);
        int32_t* out = d + size_t(j - o1) * kLanes;
        for (int g = 0; g < kSteps; ++g) {
            const __m512i h = Load(hi + 16 * g);
            const __m512i e = _mm512_add_epi32(Load(lo + 16 * g), h);
            const __m256i y0 = Weighted(_mm512_castsi512_si256(n[g]), _mm512_castsi512_si256(e), va, vb, vr);
            const __m256i y1 =
                Weighted(_mm512_extracti64x4_epi64(n[g], 1), _mm512_extracti64x4_epi64(e, 1), va, vb, vr);
            _mm512_storeu_si512(out + 16 * g, _mm512_inserti64x4(_mm512_castsi256_si512(y0), y1, 1));
            n[g] = _mm512_add_epi32(n[g], _mm512_sub_epi32(h, Load(gone + 16 * g)));
        }
    }
}

} // namespace Zorpa::Document::Detail
