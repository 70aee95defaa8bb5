// The three- and four-component splits and joins of
// PlaneBands.cpp on AVX2, a whole tile of rows per call: 32 pixels a step where the SSE4.1
// kernels take 16, the shuffle masks loaded once per tile instead of once
// per row. The scalar loops of PlaneBands.cpp are the reference; this file
// is compiled with AVX2 and only called when the processor has it.
//
// Split: each 128-bit lane holds 16 interleaved pixels (the low lane pixels
// 0-15, the high lane 16-31), so the SSE4.1 shuffle tables serve both lanes
// and each component's 32 bytes come out in pixel order.
// Join: the three-component join shuffles 16 pixels of each component into
// the 48 interleaved bytes of the low lane and the next 16 into the high
// one, each lane stored where its pixels go. The four-component join's
// byte and word unpacks work inside each lane, giving pixels 0-3 and
// 16-19 in one register, 4-7 and 20-23 in the next and so on; the lanes
// are stored where their pixels go.
#include "fileformat/io/PlaneBands.h"
#include "fileformat/io/PlaneBandsAvx2.h"

#include "datastorage/RowPackingKernels.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace Zorpa::Document::FileFormat::Detail {

namespace {

constexpr int kTile = 64;

// Nine 16-byte shuffle masks m[a][b], each in both lanes: every byte 0x80
// (zero) but those `place` sets in the table t[a][b].
template <class Place>
void MakeMasks(__m256i (&m)[3][3], Place place)
{
    alignas(16) int8_t t[3][3][16];
    std::memset(t, 0x80, sizeof(t));
    place(t);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            m[a][b] = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(t[a][b])));
}

// The bytes of a, b and c that masks ma, mb and mc pick (each mask zeroes
// what the other two take), in one register.
inline __m256i Pick3(__m256i a, __m256i b, __m256i c, __m256i ma, __m256i mb, __m256i mc)
{
    return _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(a, ma), _mm256_shuffle_epi8(b, mb)),
                           _mm256_shuffle_epi8(c, mc));
}

struct SplitMasks
{
    // [component][input block]: interleaved byte g = 3 p + k of block g / 16
    // to lane byte p; 0x80 (zero) where the block holds none of k.
    __m256i m[3][3];

    SplitMasks()
    {
        MakeMasks(m, [](int8_t(&t)[3][3][16]) {
            for (int p = 0; p < 16; ++p)
                for (int k = 0; k < 3; ++k) {
                    const int g = 3 * p + k;
                    t[k][g / 16][p] = int8_t(g % 16);
                }
        });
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
        const __m256i v0 = Pick3(a, b, c, m00, m01, m02);
        const __m256i v1 = Pick3(a, b, c, m10, m11, m12);
        const __m256i v2 = Pick3(a, b, c, m20, m21, m22);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d0), v0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d1), v1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d2), v2);
    }
};

// The nine three-component join masks, in registers: [output block]
// [component], byte i of block o (interleaved byte g = 16 o + i, pixel
// g / 3, component g % 3) from that component's byte g / 3; 0x80 (zero)
// where the byte belongs to another component.
struct JoinRgbRegs
{
    __m256i m00, m01, m02, m10, m11, m12, m20, m21, m22;

    JoinRgbRegs()
    {
        __m256i m[3][3];
        MakeMasks(m, [](int8_t(&t)[3][3][16]) {
            for (int g = 0; g < 48; ++g)
                t[g / 16][g % 3][g % 16] = int8_t(g / 3);
        });
        m00 = m[0][0], m01 = m[0][1], m02 = m[0][2];
        m10 = m[1][0], m11 = m[1][1], m12 = m[1][2];
        m20 = m[2][0], m21 = m[2][1], m22 = m[2][2];
    }

    // 32 pixels of s0, s1 and s2 into 96 interleaved bytes at d.
    inline void Step(const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, uint8_t* d) const
    {
        const __m256i c0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s0));
        const __m256i c1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s1));
        const __m256i c2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s2));
        const __m256i v0 = Pick3(c0, c1, c2, m00, m01, m02);
        const __m256i v1 = Pick3(c0, c1, c2, m10, m11, m12);
        const __m256i v2 = Pick3(c0, c1, c2, m20, m21, m22);
        Store2(d, d + 48, v0);
        Store2(d + 16, d + 64, v1);
        Store2(d + 32, d + 80, v2);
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
            DataStorage::RowPackingKernels::SplitFourSse41(s + 4 * x, d0 + o + x, d1 + o + x, d2 + o + x, d3 + o + x,
                                                           width - x);
    }
}

void JoinRgbTileAvx2(const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, uint8_t* dst, size_t stride, int width,
                     int rows)
{
    static const JoinRgbRegs regs;
    for (int r = 0; r < rows; ++r) {
        const int o = r * kTile;
        uint8_t* out = dst + size_t(r) * stride;
        int x = 0;
        for (; x + 32 <= width; x += 32)
            regs.Step(s0 + o + x, s1 + o + x, s2 + o + x, out + 3 * x);
        if (x < width)
            JoinRgbSse41(s0 + o + x, s1 + o + x, s2 + o + x, out + 3 * x, width - x);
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
