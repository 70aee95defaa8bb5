// The three- and four-component splits and the four-component join of
// PlaneBands.cpp on AVX2, a whole tile of rows per call: 32 pixels a step where the SSE4.1
// kernels take 16, the shuffle masks loaded once per tile instead of once
// per row. The scalar loops of PlaneBands.cpp are the reference; this file
// is compiled with AVX2 and only called when the processor has it.
//
// Split: each 128-bit lane holds 16 interleaved pixels (the low lane pixels
// 0-15, the high lane 16-31), so the SSE4.1 shuffle tables serve both lanes
// and each component's 32 bytes come out in pixel order.
// Join: byte and word unpacks work inside each lane, giving pixels 0-3 and
// 16-19 in one register, 4-7 and 20-23 in the next and so on; the lanes
// are stored where their pixels go.
#include "fileformat/io/PlaneBands.h"
#include "fileformat/io/PlaneBandsAvx2.h"

#include <immintrin.h>

#include <cstdint>

namespace Zorpa::Document::FileFormat::Detail {

namespace {

constexpr int kTile = 64;

struct SplitMasks
{
    // [component][input block]: interleaved byte g = 3 p + k of block g / 16
    // to lane byte p; 0x80 (zero) where the block holds none of k.
    __m256i m[3][3];

    SplitMasks()
    {
        alignas(16) int8_t t[3][3][16];
        for (int k = 0; k < 3; ++k)
            for (int o = 0; o < 3; ++o)
                for (int lane = 0; lane < 16; ++lane)
                    t[k][o][lane] = int8_t(0x80);
        for (int p = 0; p < 16; ++p)
            for (int k = 0; k < 3; ++k) {
                const int g = 3 * p + k;
                t[k][g / 16][p] = int8_t(g % 16);
            }
        for (int k = 0; k < 3; ++k)
            for (int o = 0; o < 3; ++o)
                m[k][o] = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(t[k][o])));
    }
};

// The nine split masks in registers: the three components written out, so
// that each store has its own address.
struct SplitRegs
{
    __m256i m00, m01, m02, m10, m11, m12, m20, m21, m22;

    explicit SplitRegs(const SplitMasks& t)
        : m00(t.m[0][0]), m01(t.m[0][1]), m02(t.m[0][2]), m10(t.m[1][0]), m11(t.m[1][1]), m12(t.m[1][2]),
          m20(t.m[2][0]), m21(t.m[2][1]), m22(t.m[2][2])
    {}

    // 32 pixels from p into d0, d1 and d2.
    inline void Step(const uint8_t* p, uint8_t* d0, uint8_t* d1, uint8_t* d2) const
    {
        const __m256i a = Load2(p, p + 48);
        const __m256i b = Load2(p + 16, p + 64);
        const __m256i c = Load2(p + 32, p + 80);
        const __m256i v0 = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(a, m00), _mm256_shuffle_epi8(b, m01)),
                                           _mm256_shuffle_epi8(c, m02));
        const __m256i v1 = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(a, m10), _mm256_shuffle_epi8(b, m11)),
                                           _mm256_shuffle_epi8(c, m12));
        const __m256i v2 = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(a, m20), _mm256_shuffle_epi8(b, m21)),
                                           _mm256_shuffle_epi8(c, m22));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d0), v0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d1), v1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d2), v2);
    }
};

// 32 pixels of four components (rows s0..s3) into 128 interleaved bytes.
inline void JoinStep(const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, const uint8_t* s3, uint8_t* d)
{
    const __m256i c0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s0));
    const __m256i c1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s1));
    const __m256i c2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s2));
    const __m256i c3 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s3));
    const __m256i lo01 = _mm256_unpacklo_epi8(c0, c1), hi01 = _mm256_unpackhi_epi8(c0, c1);
    const __m256i lo23 = _mm256_unpacklo_epi8(c2, c3), hi23 = _mm256_unpackhi_epi8(c2, c3);
    // Pixels 0-3 | 16-19, 4-7 | 20-23, 8-11 | 24-27, 12-15 | 28-31.
    Store2(d, d + 64, _mm256_unpacklo_epi16(lo01, lo23));
    Store2(d + 16, d + 80, _mm256_unpackhi_epi16(lo01, lo23));
    Store2(d + 32, d + 96, _mm256_unpacklo_epi16(hi01, hi23));
    Store2(d + 48, d + 112, _mm256_unpackhi_epi16(hi01, hi23));
}

// 32 pixels of four components into four runs: each lane holds four
// pixels of a 16-byte block, sorted by component, and four such registers
// are transposed as 4 x 4 matrices of 32-bit words, one per lane (the low
// lanes pixels 0-15, the high lanes 16-31).
inline void SplitFourStep(const uint8_t* p, __m256i byComponent, uint8_t* d0, uint8_t* d1, uint8_t* d2, uint8_t* d3)
{
    const __m256i a = _mm256_shuffle_epi8(Load2(p, p + 64), byComponent);
    const __m256i b = _mm256_shuffle_epi8(Load2(p + 16, p + 80), byComponent);
    const __m256i c = _mm256_shuffle_epi8(Load2(p + 32, p + 96), byComponent);
    const __m256i d = _mm256_shuffle_epi8(Load2(p + 48, p + 112), byComponent);
    const __m256i abLo = _mm256_unpacklo_epi32(a, b), abHi = _mm256_unpackhi_epi32(a, b);
    const __m256i cdLo = _mm256_unpacklo_epi32(c, d), cdHi = _mm256_unpackhi_epi32(c, d);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d0), _mm256_unpacklo_epi64(abLo, cdLo));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d1), _mm256_unpackhi_epi64(abLo, cdLo));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d2), _mm256_unpacklo_epi64(abHi, cdHi));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d3), _mm256_unpackhi_epi64(abHi, cdHi));
}

} // namespace

void SplitRgbTileAvx2(const uint8_t* src, size_t stride, uint8_t* d0, uint8_t* d1, uint8_t* d2, int width, int rows)
{
    static const SplitMasks masks;
    const SplitRegs regs(masks);
    if (width == kTile) {
        // A whole tile: two steps a row, no rest.
        for (int r = 0; r < rows; ++r) {
            const uint8_t* s = src + size_t(r) * stride;
            const int o = r * kTile;
            regs.Step(s, d0 + o, d1 + o, d2 + o);
            regs.Step(s + 96, d0 + o + 32, d1 + o + 32, d2 + o + 32);
        }
        return;
    }
    for (int r = 0; r < rows; ++r) {
        const uint8_t* s = src + size_t(r) * stride;
        uint8_t* dst[3] = {d0 + r * kTile, d1 + r * kTile, d2 + r * kTile};
        int x = 0;
        for (; x + 32 <= width; x += 32)
            regs.Step(s + 3 * x, dst[0] + x, dst[1] + x, dst[2] + x);
        for (; x + 16 <= width; x += 16) {
            const uint8_t* p = s + 3 * x;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
            for (int k = 0; k < 3; ++k) {
                const __m128i v = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, _mm256_castsi256_si128(masks.m[k][0])),
                                                            _mm_shuffle_epi8(b, _mm256_castsi256_si128(masks.m[k][1]))),
                                               _mm_shuffle_epi8(c, _mm256_castsi256_si128(masks.m[k][2])));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst[k] + x), v);
            }
        }
        for (; x < width; ++x) {
            dst[0][x] = s[3 * x];
            dst[1][x] = s[3 * x + 1];
            dst[2][x] = s[3 * x + 2];
        }
    }
}

void SplitRgbaTileAvx2(const uint8_t* src, size_t stride, uint8_t* d0, uint8_t* d1, uint8_t* d2, uint8_t* d3, int width,
                       int rows)
{
    const __m256i byComponent =
        _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15));
    for (int r = 0; r < rows; ++r) {
        const uint8_t* s = src + size_t(r) * stride;
        const int o = r * kTile;
        int x = 0;
        for (; x + 32 <= width; x += 32)
            SplitFourStep(s + 4 * x, byComponent, d0 + o + x, d1 + o + x, d2 + o + x, d3 + o + x);
        if (x < width)
            SplitRgbaSse41(s + 4 * x, d0 + o + x, d1 + o + x, d2 + o + x, d3 + o + x, width - x);
    }
}

void JoinRgbaTileAvx2(const uint8_t* const* from, const size_t* step, uint8_t* dst, size_t stride, int width, int rows)
{
    const uint8_t* s0 = from[0];
    const uint8_t* s1 = from[1];
    const uint8_t* s2 = from[2];
    const uint8_t* s3 = from[3];
    if (width == kTile) {
        // A whole tile: two steps a row, no rest.
        for (int r = 0; r < rows; ++r) {
            uint8_t* out = dst + size_t(r) * stride;
            JoinStep(s0, s1, s2, s3, out);
            JoinStep(s0 + 32, s1 + 32, s2 + 32, s3 + 32, out + 128);
            s0 += step[0];
            s1 += step[1];
            s2 += step[2];
            s3 += step[3];
        }
        return;
    }
    for (int r = 0; r < rows; ++r) {
        uint8_t* out = dst + size_t(r) * stride;
        int x = 0;
        for (; x + 32 <= width; x += 32)
            JoinStep(s0 + x, s1 + x, s2 + x, s3 + x, out + 4 * x);
        if (x < width)
            JoinRgbaSse41(s0 + x, s1 + x, s2 + x, s3 + x, out + 4 * x, width - x);
        s0 += step[0];
        s1 += step[1];
        s2 += step[2];
        s3 += step[3];
    }
}

} // namespace Zorpa::Document::FileFormat::Detail
