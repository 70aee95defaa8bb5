// AVX2 kernels of the element conversions between 8-bit, 16-bit and float,
// 32 elements per step. Callers pass a count that is a multiple of 32 and
// hand the rest to the SSE4.1 kernels and the scalar rules; alignment is not
// required. Every result equals the scalar rule's (see ConvertMemory.h and
// ConvertMemory_sse41.cpp for how each pair gets there).
#include "datastorage/ConvertMemory.h"

#include <cstdint>
#include <immintrin.h>

namespace Zorpa::DataStorage::Detail {

namespace {

inline __m256i Load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
inline void Store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
inline __m128i Load128(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

// (v + 127) / 257 for sixteen 16-bit lanes (see the SSE kernel's Div257).
inline __m256i Div257(__m256i v)
{
    const __m256i x = _mm256_adds_epu16(v, _mm256_set1_epi16(127));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(65281))), 8);
}

// trunc(clamp(v * max + 0.5, 0, max)), the scalar rule lane by lane: the
// product and the sum round in single precision as the scalar code's do,
// MAXPS hands back its second operand for a NaN (so NaN becomes 0) and
// CVTTPS2DQ truncates.
inline __m256i Quantise(__m256 v, __m256 max)
{
    __m256 p = _mm256_add_ps(_mm256_mul_ps(v, max), _mm256_set1_ps(0.5f));
    p = _mm256_max_ps(p, _mm256_setzero_ps());
    p = _mm256_min_ps(p, max);
    return _mm256_cvttps_epi32(p);
}

} // namespace

void ConvertU8ToU16_Avx2(uint16_t* d, const uint8_t* s, int n)
{
    for (int i = 0; i < n; i += 32) {
        const __m256i a = _mm256_cvtepu8_epi16(Load128(s + i));
        const __m256i b = _mm256_cvtepu8_epi16(Load128(s + i + 16));
        Store(d + i, _mm256_or_si256(a, _mm256_slli_epi16(a, 8)));
        Store(d + i + 16, _mm256_or_si256(b, _mm256_slli_epi16(b, 8)));
    }
}

void ConvertU16ToU8_Avx2(uint8_t* d, const uint16_t* s, int n)
{
    for (int i = 0; i < n; i += 32) {
        const __m256i a = Div257(Load(s + i));
        const __m256i b = Div257(Load(s + i + 16));
        // The pack works per 128-bit half: put the quarters back in order.
        Store(d + i, _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8));
    }
}

void ConvertU8ToFloat_Avx2(float* d, const uint8_t* s, int n, float scale)
{
    const __m256 k = _mm256_set1_ps(scale);
    for (int i = 0; i < n; i += 32) {
        const __m128i lo = Load128(s + i), hi = Load128(s + i + 16);
        _mm256_storeu_ps(d + i, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(lo)), k));
        _mm256_storeu_ps(d + i + 8, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_srli_si128(lo, 8))), k));
        _mm256_storeu_ps(d + i + 16, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(hi)), k));
        _mm256_storeu_ps(d + i + 24, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_srli_si128(hi, 8))), k));
    }
}

void ConvertU16ToFloat_Avx2(float* d, const uint16_t* s, int n, float scale)
{
    const __m256 k = _mm256_set1_ps(scale);
    for (int i = 0; i < n; i += 16) {
        _mm256_storeu_ps(d + i, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(Load128(s + i))), k));
        _mm256_storeu_ps(d + i + 8, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(Load128(s + i + 8))), k));
    }
}

void ConvertFloatToU8_Avx2(uint8_t* d, const float* s, int n)
{
    const __m256 max = _mm256_set1_ps(255.0f);
    // packus works per 128-bit half; this gathers the 32-bit groups back
    // into element order after both packs.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    for (int i = 0; i < n; i += 32) {
        const __m256i a = Quantise(_mm256_loadu_ps(s + i), max);
        const __m256i b = Quantise(_mm256_loadu_ps(s + i + 8), max);
        const __m256i c = Quantise(_mm256_loadu_ps(s + i + 16), max);
        const __m256i e = Quantise(_mm256_loadu_ps(s + i + 24), max);
        const __m256i ab = _mm256_packus_epi32(a, b), ce = _mm256_packus_epi32(c, e);
        Store(d + i, _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, ce), order));
    }
}

void ConvertFloatToU16_Avx2(uint16_t* d, const float* s, int n)
{
    const __m256 max = _mm256_set1_ps(65535.0f);
    for (int i = 0; i < n; i += 32) {
        for (int j = 0; j < 32; j += 16) {
            const __m256i a = Quantise(_mm256_loadu_ps(s + i + j), max);
            const __m256i b = Quantise(_mm256_loadu_ps(s + i + j + 8), max);
            Store(d + i + j, _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8));
        }
    }
}

} // namespace Zorpa::DataStorage::Detail

// ---- pixels of three or four channels <-> one run per channel ------------
//
// Eight pixels at a time: each channel's eight elements as float lanes
// (converted by the element rules), transposed to or from pixels of four
// lanes. Three-channel pixels move through 16-byte loads and stores that
// overlap the next pixel by one element, so a block runs only while a pixel
// follows it; the rest goes through the scalar rules.

namespace Zorpa::DataStorage::Detail {

namespace {

inline __m256 Lanes(const uint8_t* s)
{
    const __m256i v = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s)));
    return _mm256_mul_ps(_mm256_cvtepi32_ps(v), _mm256_set1_ps(kF255));
}
inline __m256 Lanes(const uint16_t* s)
{
    const __m256i v = _mm256_cvtepu16_epi32(Load128(s));
    return _mm256_mul_ps(_mm256_cvtepi32_ps(v), _mm256_set1_ps(kF65535));
}
inline __m256 Lanes(const float* s) { return _mm256_loadu_ps(s); }

inline void StoreLanes(uint8_t* d, __m256 v)
{
    const __m256i q = Quantise(v, _mm256_set1_ps(255.0f));
    const __m128i w = _mm_packus_epi32(_mm256_castsi256_si128(q), _mm256_extracti128_si256(q, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(w, w));
}
inline void StoreLanes(uint16_t* d, __m256 v)
{
    const __m256i q = Quantise(v, _mm256_set1_ps(65535.0f));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                     _mm_packus_epi32(_mm256_castsi256_si128(q), _mm256_extracti128_si256(q, 1)));
}
inline void StoreLanes(float* d, __m256 v) { _mm256_storeu_ps(d, v); }

// Channel lanes c[0..3] (element j of channel k in c[k][j]) to pixel pairs
// p[0] = (0 | 4), p[1] = (1 | 5), p[2] = (2 | 6), p[3] = (3 | 7), and back
// (the same network is its own inverse on these layouts).
inline void Transpose(const __m256 c[4], __m256 p[4])
{
    const __m256 t0 = _mm256_unpacklo_ps(c[0], c[1]), t1 = _mm256_unpackhi_ps(c[0], c[1]);
    const __m256 t2 = _mm256_unpacklo_ps(c[2], c[3]), t3 = _mm256_unpackhi_ps(c[2], c[3]);
    p[0] = _mm256_shuffle_ps(t0, t2, 0x44);
    p[1] = _mm256_shuffle_ps(t0, t2, 0xEE);
    p[2] = _mm256_shuffle_ps(t1, t3, 0x44);
    p[3] = _mm256_shuffle_ps(t1, t3, 0xEE);
}
inline void Untranspose(const __m256 p[4], __m256 c[4]) { Transpose(p, c); }

template <class From>
void ToFloatPixels(float* d, const From* const* s, int channels, int n)
{
    int x = 0;
    if (channels == 4) {
        for (; x + 8 <= n; x += 8) {
            const __m256 c[4] = {Lanes(s[0] + x), Lanes(s[1] + x), Lanes(s[2] + x), Lanes(s[3] + x)};
            __m256 p[4];
            Transpose(c, p);
            float* o = d + 4 * x;
            _mm256_storeu_ps(o, _mm256_permute2f128_ps(p[0], p[1], 0x20));
            _mm256_storeu_ps(o + 8, _mm256_permute2f128_ps(p[2], p[3], 0x20));
            _mm256_storeu_ps(o + 16, _mm256_permute2f128_ps(p[0], p[1], 0x31));
            _mm256_storeu_ps(o + 24, _mm256_permute2f128_ps(p[2], p[3], 0x31));
        }
    } else {
        for (; x + 8 < n; x += 8) {
            const __m256 c[4] = {Lanes(s[0] + x), Lanes(s[1] + x), Lanes(s[2] + x), _mm256_setzero_ps()};
            __m256 p[4];
            Transpose(c, p);
            float* o = d + 3 * x;
            // In pixel order: each store's fourth element is overwritten by
            // the next pixel's first.
            for (int k = 0; k < 4; ++k)
                _mm_storeu_ps(o + 3 * k, _mm256_castps256_ps128(p[k]));
            for (int k = 0; k < 4; ++k)
                _mm_storeu_ps(o + 3 * (k + 4), _mm256_extractf128_ps(p[k], 1));
        }
    }
    for (; x < n; ++x)
        for (int k = 0; k < channels; ++k)
            d[channels * x + k] = ConvertElement<float, From>(s[k][x]);
}

template <class To>
void FromFloatPixels(To* const* d, const float* s, int channels, int n)
{
    int x = 0;
    if (channels == 4) {
        for (; x + 8 <= n; x += 8) {
            const float* i = s + 4 * x;
            const __m256 p[4] = {
                _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(i)), _mm_loadu_ps(i + 16), 1),
                _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(i + 4)), _mm_loadu_ps(i + 20), 1),
                _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(i + 8)), _mm_loadu_ps(i + 24), 1),
                _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(i + 12)), _mm_loadu_ps(i + 28), 1)};
            __m256 c[4];
            Untranspose(p, c);
            for (int k = 0; k < 4; ++k)
                StoreLanes(d[k] + x, c[k]);
        }
    } else {
        for (; x + 8 < n; x += 8) {
            const float* i = s + 3 * x;
            __m256 p[4];
            for (int k = 0; k < 4; ++k)
                p[k] = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(i + 3 * k)),
                                            _mm_loadu_ps(i + 3 * (k + 4)), 1);
            __m256 c[4];
            Untranspose(p, c);
            for (int k = 0; k < 3; ++k)
                StoreLanes(d[k] + x, c[k]);
        }
    }
    for (; x < n; ++x)
        for (int k = 0; k < channels; ++k)
            d[k][x] = ConvertElement<To, float>(s[channels * x + k]);
}

} // namespace

void ToPixelsU8ToFloat_Avx2(float* d, const uint8_t* const* s, int channels, int n)
{
    ToFloatPixels(d, s, channels, n);
}
void ToPixelsU16ToFloat_Avx2(float* d, const uint16_t* const* s, int channels, int n)
{
    ToFloatPixels(d, s, channels, n);
}
void ToPixelsFloatToFloat_Avx2(float* d, const float* const* s, int channels, int n)
{
    ToFloatPixels(d, s, channels, n);
}
void FromPixelsFloatToU16_Avx2(uint16_t* const* d, const float* s, int channels, int n)
{
    FromFloatPixels(d, s, channels, n);
}
void FromPixelsFloatToFloat_Avx2(float* const* d, const float* s, int channels, int n)
{
    FromFloatPixels(d, s, channels, n);
}

// Four 8-bit channels <-> four-byte pixels, sixteen pixels a step: byte
// and word interleaves one way, a byte shuffle and a 4 x 4 word transpose
// the other.
void ToPixelsU8x4_Avx2(uint8_t* d, const uint8_t* const* s, int n)
{
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m128i r = Load128(s[0] + x), g = Load128(s[1] + x), b = Load128(s[2] + x), a = Load128(s[3] + x);
        const __m128i rgLo = _mm_unpacklo_epi8(r, g), rgHi = _mm_unpackhi_epi8(r, g);
        const __m128i baLo = _mm_unpacklo_epi8(b, a), baHi = _mm_unpackhi_epi8(b, a);
        __m128i* o = reinterpret_cast<__m128i*>(d + 4 * x);
        _mm_storeu_si128(o, _mm_unpacklo_epi16(rgLo, baLo));
        _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(rgLo, baLo));
        _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(rgHi, baHi));
        _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(rgHi, baHi));
    }
    for (; x < n; ++x)
        for (int k = 0; k < 4; ++k)
            d[4 * x + k] = s[k][x];
}

void FromPixelsU8x4_Avx2(uint8_t* const* d, const uint8_t* s, int n)
{
    int x = 0;
    const __m128i group = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    for (; x + 16 <= n; x += 16) {
        const __m128i* i = reinterpret_cast<const __m128i*>(s + 4 * x);
        const __m128i p0 = _mm_shuffle_epi8(_mm_loadu_si128(i), group);
        const __m128i p1 = _mm_shuffle_epi8(_mm_loadu_si128(i + 1), group);
        const __m128i p2 = _mm_shuffle_epi8(_mm_loadu_si128(i + 2), group);
        const __m128i p3 = _mm_shuffle_epi8(_mm_loadu_si128(i + 3), group);
        const __m128i lo01 = _mm_unpacklo_epi32(p0, p1), hi01 = _mm_unpackhi_epi32(p0, p1);
        const __m128i lo23 = _mm_unpacklo_epi32(p2, p3), hi23 = _mm_unpackhi_epi32(p2, p3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d[0] + x), _mm_unpacklo_epi64(lo01, lo23));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d[1] + x), _mm_unpackhi_epi64(lo01, lo23));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d[2] + x), _mm_unpacklo_epi64(hi01, hi23));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d[3] + x), _mm_unpackhi_epi64(hi01, hi23));
    }
    for (; x < n; ++x)
        for (int k = 0; k < 4; ++k)
            d[k][x] = s[4 * x + k];
}

} // namespace Zorpa::DataStorage::Detail

// ---- three 8-bit channels <-> three-byte pixels ------------------------
//
// Sixteen pixels are three 16-byte blocks; each channel's sixteen bytes are
// gathered from (or scattered to) the three blocks by byte shuffles and
// joined by ORs (a shuffle index with its top bit set gives zero). The
// 256-bit steps hold two such groups, one per 128-bit half, since the
// shuffles work per half: pixels 0-15 in the low halves, 16-31 in the high.

namespace Zorpa::DataStorage::Detail {

namespace {

struct ShuffleTables
{
    // split[c][b]: from block b, the bytes of channel c into their pixel's
    // place; join[b][c]: from channel c, the bytes of block b.
    alignas(16) int8_t split[3][3][16];
    alignas(16) int8_t join[3][3][16];
};

constexpr ShuffleTables MakeShuffleTables()
{
    ShuffleTables t{};
    for (int c = 0; c < 3; ++c)
        for (int b = 0; b < 3; ++b)
            for (int j = 0; j < 16; ++j) {
                const int at = 3 * j + c; // byte of pixel j's channel c
                t.split[c][b][j] = int8_t(at / 16 == b ? at % 16 : -128);
                const int byte = 16 * b + j; // byte j of block b
                t.join[b][c][j] = int8_t(byte % 3 == c ? byte / 3 : -128);
            }
    return t;
}

constexpr ShuffleTables kShuffle = MakeShuffleTables();

inline __m128i Mask128(const int8_t* m) { return _mm_load_si128(reinterpret_cast<const __m128i*>(m)); }
inline __m256i Mask256(const int8_t* m) { return _mm256_broadcastsi128_si256(Mask128(m)); }

inline __m256i Load2x128(const uint8_t* lo, const uint8_t* hi)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(Load128(lo)), Load128(hi), 1);
}

} // namespace

void FromPixelsU8x3_Avx2(uint8_t* const* d, const uint8_t* s, int n)
{
    int x = 0;
    for (; x + 32 <= n; x += 32) {
        const uint8_t* i = s + 3 * x;
        const __m256i b[3] = {Load2x128(i, i + 48), Load2x128(i + 16, i + 64), Load2x128(i + 32, i + 80)};
        for (int c = 0; c < 3; ++c) {
            const __m256i v = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(b[0], Mask256(kShuffle.split[c][0])),
                                                              _mm256_shuffle_epi8(b[1], Mask256(kShuffle.split[c][1]))),
                                              _mm256_shuffle_epi8(b[2], Mask256(kShuffle.split[c][2])));
            Store(d[c] + x, v);
        }
    }
    for (; x + 16 <= n; x += 16) {
        const uint8_t* i = s + 3 * x;
        const __m128i b[3] = {Load128(i), Load128(i + 16), Load128(i + 32)};
        for (int c = 0; c < 3; ++c) {
            const __m128i v = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(b[0], Mask128(kShuffle.split[c][0])),
                                                        _mm_shuffle_epi8(b[1], Mask128(kShuffle.split[c][1]))),
                                           _mm_shuffle_epi8(b[2], Mask128(kShuffle.split[c][2])));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d[c] + x), v);
        }
    }
    for (; x < n; ++x)
        for (int c = 0; c < 3; ++c)
            d[c][x] = s[3 * x + c];
}

void ToPixelsU8x3_Avx2(uint8_t* d, const uint8_t* const* s, int n)
{
    int x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m256i c[3] = {Load(s[0] + x), Load(s[1] + x), Load(s[2] + x)};
        uint8_t* o = d + 3 * x;
        for (int b = 0; b < 3; ++b) {
            const __m256i v = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(c[0], Mask256(kShuffle.join[b][0])),
                                                              _mm256_shuffle_epi8(c[1], Mask256(kShuffle.join[b][1]))),
                                              _mm256_shuffle_epi8(c[2], Mask256(kShuffle.join[b][2])));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16 * b), _mm256_castsi256_si128(v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 48 + 16 * b), _mm256_extracti128_si256(v, 1));
        }
    }
    for (; x + 16 <= n; x += 16) {
        const __m128i c[3] = {Load128(s[0] + x), Load128(s[1] + x), Load128(s[2] + x)};
        uint8_t* o = d + 3 * x;
        for (int b = 0; b < 3; ++b) {
            const __m128i v = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(c[0], Mask128(kShuffle.join[b][0])),
                                                        _mm_shuffle_epi8(c[1], Mask128(kShuffle.join[b][1]))),
                                           _mm_shuffle_epi8(c[2], Mask128(kShuffle.join[b][2])));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16 * b), v);
        }
    }
    for (; x < n; ++x)
        for (int c = 0; c < 3; ++c)
            d[3 * x + c] = s[c][x];
}

} // namespace Zorpa::DataStorage::Detail
