#include "document/layereffects/MaskBlurSimd.h"

#include <immintrin.h>

#include <cstddef>

namespace Zorpa::Document::Detail {

namespace {

constexpr int kLanes = 64;
constexpr int kSteps = kLanes / 8;
constexpr double kRound = 6755399441055744.0; // 1.5 * 2^52

inline __m256i Load(const int32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

} // namespace

void BoxPassAvx2(const int32_t* s, int32_t* d, int o1, int o2, int s1, int s2, int r, double a, double b) noexcept
{
    auto at = [&](int j) {
        j = j < s1 ? s1 : (j > s2 - 1 ? s2 - 1 : j);
        return s + size_t(j - s1) * kLanes;
    };
    __m256i n[kSteps];
    for (int g = 0; g < kSteps; ++g)
        n[g] = _mm256_setzero_si256();
    for (int k = o1 - r + 1; k <= o1 + r - 1; ++k) {
        const int32_t* row = at(k);
        for (int g = 0; g < kSteps; ++g)
            n[g] = _mm256_add_epi32(n[g], Load(row + 8 * g));
    }
    const __m256d va = _mm256_set1_pd(a), vb = _mm256_set1_pd(b), vr = _mm256_set1_pd(kRound);
    for (int j = o1; j < o2; ++j) {
        const int32_t* lo = at(j - r);
        const int32_t* hi = at(j + r);
        const int32_t* gone = at(j - r + 1);
        int32_t* out = d + size_t(j - o1) * kLanes;
        for (int g = 0; g < kSteps; ++g) {
            const __m256i h = Load(hi + 8 * g);
            const __m256i e = _mm256_add_epi32(Load(lo + 8 * g), h);
            const __m256d n0 = _mm256_cvtepi32_pd(_mm256_castsi256_si128(n[g]));
            const __m256d n1 = _mm256_cvtepi32_pd(_mm256_extracti128_si256(n[g], 1));
            const __m256d e0 = _mm256_cvtepi32_pd(_mm256_castsi256_si128(e));
            const __m256d e1 = _mm256_cvtepi32_pd(_mm256_extracti128_si256(e, 1));
            __m256d y0 = _mm256_add_pd(_mm256_mul_pd(n0, va), _mm256_mul_pd(e0, vb));
            __m256d y1 = _mm256_add_pd(_mm256_mul_pd(n1, va), _mm256_mul_pd(e1, vb));
            y0 = _mm256_sub_pd(_mm256_add_pd(y0, vr), vr);
            y1 = _mm256_sub_pd(_mm256_add_pd(y1, vr), vr);
            const __m256i y = _mm256_set_m128i(_mm256_cvttpd_epi32(y1), _mm256_cvttpd_epi32(y0));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * g), y);
            n[g] = _mm256_add_epi32(n[g], _mm256_sub_epi32(h, Load(gone + 8 * g)));
        }
    }
}

void FloatsToFixedAvx2(const float* s, int32_t* d, int n, float scale) noexcept
{
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), k = _mm256_set1_ps(scale);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // max returns its second operand for NaN.
        const __m256 v = _mm256_min_ps(_mm256_max_ps(_mm256_loadu_ps(s + i), zero), one);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_cvtps_epi32(_mm256_mul_ps(v, k)));
    }
    for (; i < n; ++i) {
        const float f = s[i] > 0.0f ? (s[i] < 1.0f ? s[i] : 1.0f) : 0.0f;
        d[i] = _mm_cvtss_si32(_mm_set_ss(f * scale));
    }
}

} // namespace Zorpa::Document::Detail
