/*
 * Runs the soft masks' box pass and the block turn-overs around it on AVX2 registers, eight 32-bit
 * lanes at a time. Every block has rows 64 lanes apart, and the box pass works down the rows, so
 * turning a block over lets the same pass serve the other direction. Float samples enter the
 * fixed-point grid through FloatsToFixedAvx2 and leave it through the transposes that scale, clamp
 * and convert. Lanes left over from the steps of eight go through scalar code with the same
 * rounding and clamping rules. Nothing is kept between calls.
 */
#include "document/layereffects/MaskBlurSimd.h"

#include <immintrin.h>

#include <cstddef>

namespace Zorpa::Document::Detail {

namespace {

constexpr int kLanes = 64;
constexpr int kSteps = kLanes / 8;
// Doubles from 2^52 to 2^53 are 1 apart, so adding this and taking it away leaves the nearest
// whole number, ties to even: 2.5 becomes 2 and 3.5 becomes 4. It holds for magnitudes below 2^51
// in the default rounding mode.
constexpr double kRound = 6755399441055744.0; // 1.5 * 2^52

inline __m256i Load(const int32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// Eight rows of eight lanes turned over in registers.
inline void Transpose8(__m256i& r0, __m256i& r1, __m256i& r2, __m256i& r3, __m256i& r4, __m256i& r5, __m256i& r6,
                       __m256i& r7)
{
    // The unpacks work inside each 128-bit half, so u0 ends with column 0 of rows 0 to 3 in its
    // low half and column 4 in its high half. The permutes then join low halves (0x20) for columns
    // 0 to 3 and high halves (0x31) for columns 4 to 7.
    const __m256i t0 = _mm256_unpacklo_epi32(r0, r1), t1 = _mm256_unpackhi_epi32(r0, r1);
    const __m256i t2 = _mm256_unpacklo_epi32(r2, r3), t3 = _mm256_unpackhi_epi32(r2, r3);
    const __m256i t4 = _mm256_unpacklo_epi32(r4, r5), t5 = _mm256_unpackhi_epi32(r4, r5);
    const __m256i t6 = _mm256_unpacklo_epi32(r6, r7), t7 = _mm256_unpackhi_epi32(r6, r7);
    const __m256i u0 = _mm256_unpacklo_epi64(t0, t2), u1 = _mm256_unpackhi_epi64(t0, t2);
    const __m256i u2 = _mm256_unpacklo_epi64(t1, t3), u3 = _mm256_unpackhi_epi64(t1, t3);
    const __m256i u4 = _mm256_unpacklo_epi64(t4, t6), u5 = _mm256_unpackhi_epi64(t4, t6);
    const __m256i u6 = _mm256_unpacklo_epi64(t5, t7), u7 = _mm256_unpackhi_epi64(t5, t7);
    r0 = _mm256_permute2x128_si256(u0, u4, 0x20);
    r1 = _mm256_permute2x128_si256(u1, u5, 0x20);
    r2 = _mm256_permute2x128_si256(u2, u6, 0x20);
    r3 = _mm256_permute2x128_si256(u3, u7, 0x20);
    r4 = _mm256_permute2x128_si256(u0, u4, 0x31);
    r5 = _mm256_permute2x128_si256(u1, u5, 0x31);
    r6 = _mm256_permute2x128_si256(u2, u6, 0x31);
    r7 = _mm256_permute2x128_si256(u3, u7, 0x31);
}

// The coverage k * unscale clamped to [0, 1]; k * unscale is exact.
inline __m256 Coverage(__m256i k, __m256 unscale)
{
    const __m256 f = _mm256_mul_ps(_mm256_cvtepi32_ps(k), unscale);
    return _mm256_min_ps(_mm256_max_ps(f, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
}

// trunc(v * full + 0.5) for v in [0, 1], at most full.
inline __m256i Level(__m256 v, float full)
{
    // With full = 255, v = 0.5 gives 127.5 + 0.5 = 128, and v = 1 gives 255.5, cut to 255.
    const __m256 p = _mm256_add_ps(_mm256_mul_ps(v, _mm256_set1_ps(full)), _mm256_set1_ps(0.5f));
    return _mm256_min_epi32(_mm256_cvttps_epi32(p), _mm256_set1_epi32(int(full)));
}

float ScalarCoverage(int32_t k, float unscale)
{
    const float f = float(k) * unscale;
    return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
}

int32_t ScalarLevel(float v, float full)
{
    // Gives the values of Level for one lane: anything below 1 truncates to 0, and 255.5 is held
    // at 255.
    const float p = v * full + 0.5f;
    if (!(p >= 1.0f))
        return 0;
    return p >= full ? int32_t(full) : int32_t(p);
}

// The turn-over of whole blocks of eight by eight, then the rest one by one;
// put(d, v) stores eight lanes (the eight rows r .. r + 7 of column c, at
// d + c * 64 + r), one(s) converts one lane.
template <typename D, class Put, class One>
void TransposeBlocks(const int32_t* s, D* d, int rows, int cols, Put&& put, One&& one)
{
    // The part covered by whole 8 by 8 blocks; 13 rows by 10 columns give rows8 = 8 and cols8 = 8.
    const int rows8 = rows & ~7, cols8 = cols & ~7;
    for (int r = 0; r < rows8; r += 8)
        for (int c = 0; c < cols8; c += 8) {
            const int32_t* from = s + size_t(r) * kLanes + size_t(c);
            __m256i v0 = Load(from), v1 = Load(from + kLanes), v2 = Load(from + 2 * kLanes),
                    v3 = Load(from + 3 * kLanes), v4 = Load(from + 4 * kLanes), v5 = Load(from + 5 * kLanes),
                    v6 = Load(from + 6 * kLanes), v7 = Load(from + 7 * kLanes);
            Transpose8(v0, v1, v2, v3, v4, v5, v6, v7);
            D* to = d + size_t(c) * kLanes + size_t(r);
            put(to, v0);
            put(to + kLanes, v1);
            put(to + 2 * kLanes, v2);
            put(to + 3 * kLanes, v3);
            put(to + 4 * kLanes, v4);
            put(to + 5 * kLanes, v5);
            put(to + 6 * kLanes, v6);
            put(to + 7 * kLanes, v7);
        }
    // Rows inside the blocks lack only the columns from cols8 on, the later rows lack all of them.
    // For 13 by 10 that is 8 * 2 + 5 * 10 = 66 lanes beside the 64 done above.
    for (int r = 0; r < rows; ++r) {
        for (int c = r < rows8 ? cols8 : 0; c < cols; ++c)
            d[size_t(c) * kLanes + size_t(r)] = one(s[size_t(r) * kLanes + size_t(c)]);
    }
}

} // namespace

void TransposeLanesAvx2(const int32_t* s, int32_t* d, int rows, int cols) noexcept
{
    TransposeBlocks(
        s, d, rows, cols, [](int32_t* to, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), v); },
        [](int32_t k) { return k; });
}

void TransposeToFloatAvx2(const int32_t* s, float* d, int rows, int cols, float unscale) noexcept
{
    const __m256 u = _mm256_set1_ps(unscale);
    TransposeBlocks(
        s, d, rows, cols, [u](float* to, __m256i v) { _mm256_storeu_ps(to, Coverage(v, u)); },
        [unscale](int32_t k) { return ScalarCoverage(k, unscale); });
}

void TransposeToU16Avx2(const int32_t* s, uint16_t* d, int rows, int cols, float unscale) noexcept
{
    const __m256 u = _mm256_set1_ps(unscale);
    TransposeBlocks(
        s, d, rows, cols,
        [u](uint16_t* to, __m256i v) {
            const __m256i l = Level(Coverage(v, u), 65535.0f);
            // Packing the two 128-bit halves keeps the lanes in order; a 256-bit pack would
            // interleave them by halves.
            const __m128i p = _mm_packus_epi32(_mm256_castsi256_si128(l), _mm256_extracti128_si256(l, 1));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), p);
        },
        [unscale](int32_t k) { return uint16_t(ScalarLevel(ScalarCoverage(k, unscale), 65535.0f)); });
}

void TransposeToU8Avx2(const int32_t* s, uint8_t* d, int rows, int cols, float unscale) noexcept
{
    const __m256 u = _mm256_set1_ps(unscale);
    TransposeBlocks(
        s, d, rows, cols,
        [u](uint8_t* to, __m256i v) {
            const __m256i l = Level(Coverage(v, u), 255.0f);
            const __m128i w = _mm_packus_epi32(_mm256_castsi256_si128(l), _mm256_extracti128_si256(l, 1));
            // Only the low eight bytes are stored, so the neighbouring samples of the row stay
            // untouched.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(w, w));
        },
        [unscale](int32_t k) { return uint8_t(ScalarLevel(ScalarCoverage(k, unscale), 255.0f)); });
}

// Keeps one running sum per lane, so the work per row does not grow with r. Rows of s are read
// again after their output row is written, so d must not overlap s.
void BoxPassAvx2(const int32_t* s, int32_t* d, int o1, int o2, int s1, int s2, int r, double a, double b) noexcept
{
    auto at = [&](int j) {
        // Repeats the edge rows; s2 must be greater than s1, or there is no row to fall back on.
        j = j < s1 ? s1 : (j > s2 - 1 ? s2 - 1 : j);
        return s + size_t(j - s1) * kLanes;
    };
    __m256i n[kSteps];
    for (int g = 0; g < kSteps; ++g)
        n[g] = _mm256_setzero_si256();
    // The inner taps of the first output row: for o1 = 10 and r = 3, rows 8 to 12. Clamped rows
    // count once per tap.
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
            // Each product and the sum round separately; a fused multiply-add would skip a
            // rounding and could change the last bit.
            __m256d y0 = _mm256_add_pd(_mm256_mul_pd(n0, va), _mm256_mul_pd(e0, vb));
            __m256d y1 = _mm256_add_pd(_mm256_mul_pd(n1, va), _mm256_mul_pd(e1, vb));
            // The order matters: a compiler allowed to reassociate floating point would cancel the
            // pair and leave y unrounded. As y is whole afterwards, the truncating conversion
            // below loses nothing.
            y0 = _mm256_sub_pd(_mm256_add_pd(y0, vr), vr);
            y1 = _mm256_sub_pd(_mm256_add_pd(y1, vr), vr);
            const __m256i y = _mm256_set_m128i(_mm256_cvttpd_epi32(y1), _mm256_cvttpd_epi32(y0));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * g), y);
            // Moves the window on only after this row has used it: for j = 10 and r = 3, row 13
            // enters and row 8 leaves, giving rows 9 to 13 for j = 11. Whole-number sums gather no
            // error on the way.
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
        // The conversion follows the current rounding mode, by default ties to even: with scale 4,
        // 0.625 gives 2.5 and is stored as 2.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_cvtps_epi32(_mm256_mul_ps(v, k)));
    }
    for (; i < n; ++i) {
        const float f = s[i] > 0.0f ? (s[i] < 1.0f ? s[i] : 1.0f) : 0.0f;
        // A plain cast would truncate; this intrinsic rounds by the same mode as the vector loop,
        // so a sample's value does not depend on its place in the run.
        d[i] = _mm_cvtss_si32(_mm_set_ss(f * scale));
    }
}

} // namespace Zorpa::Document::Detail
