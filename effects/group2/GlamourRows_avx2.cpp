// AVX2 row kernels of the Glamour smoothing: eight pixels at a time, the
// weights gathered from the combined table ws(k) * wr(d) (11 x 256 floats).
// Every lane does the scalar loop's operations in the scalar loop's order
// (multiply, then add; the build never contracts them), so the results are
// bit-identical to GlamourSmoothing.cpp's scalar rows.
#include "effects/group2/GlamourRows.h"

#include <immintrin.h>

namespace Zorpa::Effects::GlamourKernels {

namespace {

inline __m256 Load8(const uint8_t* p)
{
    return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
}
inline __m256 Load8(const uint16_t* p)
{
    return _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
}
inline __m256 Load8(const float* p) { return _mm256_loadu_ps(p); }

inline __m256i Levels8(const uint8_t* p)
{
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

template <typename T>
int HorizontalAvx2(const T* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr)
{
    int x = x0;
    for (; x + 8 <= x1; x += 8) {
        const __m256i c = Levels8(lv + x);
        __m256 s = _mm256_setzero_ps(), sw = _mm256_setzero_ps();
        for (int k = 0; k < kTaps; ++k) {
            const int j = x - kGlamourRadius + k;
            const __m256i d = _mm256_abs_epi32(_mm256_sub_epi32(Levels8(lv + j), c));
            const __m256 w = _mm256_i32gather_ps(wsr + k * 256, d, 4);
            s = _mm256_add_ps(s, _mm256_mul_ps(w, Load8(row + j)));
            sw = _mm256_add_ps(sw, w);
        }
        _mm256_storeu_ps(out + x, _mm256_div_ps(s, sw));
    }
    return x;
}

} // namespace

int HorizontalInteriorAvx2(const uint8_t* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr)
{
    return HorizontalAvx2(row, lv, out, x0, x1, wsr);
}
int HorizontalInteriorAvx2(const uint16_t* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr)
{
    return HorizontalAvx2(row, lv, out, x0, x1, wsr);
}
int HorizontalInteriorAvx2(const float* row, const uint8_t* lv, float* out, int x0, int x1, const float* wsr)
{
    return HorizontalAvx2(row, lv, out, x0, x1, wsr);
}

int VerticalAccumulateAvx2(float* num, float* den, const uint8_t* lk, const uint8_t* lc, const float* hk,
                           const float* wsrRow, int W)
{
    int x = 0;
    for (; x + 8 <= W; x += 8) {
        const __m256i d = _mm256_abs_epi32(_mm256_sub_epi32(Levels8(lk + x), Levels8(lc + x)));
        const __m256 w = _mm256_i32gather_ps(wsrRow, d, 4);
        _mm256_storeu_ps(num + x, _mm256_add_ps(_mm256_loadu_ps(num + x), _mm256_mul_ps(w, _mm256_loadu_ps(hk + x))));
        _mm256_storeu_ps(den + x, _mm256_add_ps(_mm256_loadu_ps(den + x), w));
    }
    return x;
}

} // namespace Zorpa::Effects::GlamourKernels
