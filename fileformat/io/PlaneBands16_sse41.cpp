// Byte shuffles for interleaved 16-bit rows of one to four components:
// eight pixels at a time between 16 x N interleaved bytes and N runs of
// eight values. The scalar loops of PlaneBands16.cpp are the reference;
// this file is compiled with SSE4.1 and only called when the processor has
// it.
//
// The shuffle tables are in PlaneBands16Tables.h.
#include "fileformat/io/PlaneBands16.h"
#include "fileformat/io/PlaneBands16Tables.h"

#include <smmintrin.h>

#include <cstdint>

namespace Zorpa::Document::FileFormat::Detail {

namespace {

const Words16Tables& T() { return Words16Shuffles(); }

// The load is the aligned one, so m must lie on a 16-byte boundary; an unaligned table row would
// fault here.
inline __m128i Mask(const int8_t* m) { return _mm_load_si128(reinterpret_cast<const __m128i*>(m)); }

// Splits one row. Each component's eight values are gathered from all N input blocks: one shuffle
// per block, the results ORed. That works only because a mask writes zero to every byte that
// another block supplies.
template <int N>
void Split(const uint8_t* src, uint8_t* const* dst, int width)
{
    const Words16Tables& t = T();
    int x = 0;
    // A step reads exactly 16 N bytes and writes 16 to each run, so nothing past width is touched.
    // A width of 13 takes one step and leaves five pixels to the scalar loop.
    for (; x + 8 <= width; x += 8) {
        const uint8_t* s = src + 2 * N * x;
        __m128i in[N];
        for (int o = 0; o < N; ++o)
            in[o] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * o));
        for (int k = 0; k < N; ++k) {
            __m128i v = _mm_shuffle_epi8(in[0], Mask(t.split[N - 1][k][0]));
            for (int o = 1; o < N; ++o)
                v = _mm_or_si128(v, _mm_shuffle_epi8(in[o], Mask(t.split[N - 1][k][o])));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst[k] + 2 * x), v);
        }
    }
    // Bytes keep their order within a value. With N = 3, x = 9 and k = 1, source bytes 56 and 57
    // go to bytes 18 and 19 of dst[1].
    for (; x < width; ++x)
        for (int k = 0; k < N; ++k) {
            dst[k][2 * x] = src[2 * (N * x + k)];
            dst[k][2 * x + 1] = src[2 * (N * x + k) + 1];
        }
}

template <int N>
void Join(const uint8_t* const* src, uint8_t* dst, int width, bool swap)
{
    const Words16Tables& t = T();
    // The same s picks the shuffle table for whole steps and the byte order for the remaining
    // pixels, so both parts of a row agree.
    const int s = swap ? 1 : 0;
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        __m128i in[N];
        for (int k = 0; k < N; ++k)
            in[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src[k] + 2 * x));
        uint8_t* d = dst + 2 * N * x;
        for (int o = 0; o < N; ++o) {
            __m128i v = _mm_shuffle_epi8(in[0], Mask(t.join[N - 1][s][o][0]));
            for (int k = 1; k < N; ++k)
                v = _mm_or_si128(v, _mm_shuffle_epi8(in[k], Mask(t.join[N - 1][s][o][k])));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16 * o), v);
        }
    }
    for (; x < width; ++x)
        for (int k = 0; k < N; ++k) {
            // With s = 1 the value's second byte is written first; with s = 0 this is a plain
            // copy.
            dst[2 * (N * x + k)] = src[k][2 * x + s];
            dst[2 * (N * x + k) + 1] = src[k][2 * x + 1 - s];
        }
}

// Four components (RGBA, CMYK): interleaved by word and double-word
// unpacks, each component's bytes swapped first when asked (twelve
// instructions for eight pixels where the tables take 28).
template <bool Swap>
void JoinFour(const uint8_t* const* src, uint8_t* dst, int width)
{
    const __m128i swapBytes = _mm_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        __m128i c[4];
        for (int k = 0; k < 4; ++k) {
            c[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src[k] + 2 * x));
            // Swapping before the unpacks is enough, since they move whole words and never reorder
            // the bytes inside one.
            if constexpr (Swap)
                c[k] = _mm_shuffle_epi8(c[k], swapBytes);
        }
        // lo01 holds components 0 and 1 of pixels 0-3 as word pairs, hi01 those of pixels 4-7.
        // Pairing their double-words with lo23 and hi23 completes two pixels per 16-byte block, so
        // the four stores must keep this order.
        const __m128i lo01 = _mm_unpacklo_epi16(c[0], c[1]), hi01 = _mm_unpackhi_epi16(c[0], c[1]);
        const __m128i lo23 = _mm_unpacklo_epi16(c[2], c[3]), hi23 = _mm_unpackhi_epi16(c[2], c[3]);
        uint8_t* d = dst + 8 * x;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi32(lo01, lo23));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), _mm_unpackhi_epi32(lo01, lo23));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32), _mm_unpacklo_epi32(hi01, hi23));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 48), _mm_unpackhi_epi32(hi01, hi23));
    }
    constexpr int s = Swap ? 1 : 0;
    for (; x < width; ++x)
        for (int k = 0; k < 4; ++k) {
            dst[2 * (4 * x + k)] = src[k][2 * x + s];
            dst[2 * (4 * x + k) + 1] = src[k][2 * x + 1 - s];
        }
}

} // namespace

// The AVX2 tile code also calls this for row ends of 1 to 15 pixels, so widths below eight are
// normal and run only the scalar loop.
void SplitWordsSse41(int components, const uint8_t* src, uint8_t* const* dst, int width)
{
    switch (components) {
    case 1: Split<1>(src, dst, width); break;
    case 2: Split<2>(src, dst, width); break;
    case 3: Split<3>(src, dst, width); break;
    default: Split<4>(src, dst, width); break;
    }
}

void JoinWordsSse41(int components, const uint8_t* const* src, uint8_t* dst, int width, bool swap)
{
    switch (components) {
    case 1: Join<1>(src, dst, width, swap); break;
    case 2: Join<2>(src, dst, width, swap); break;
    case 3: Join<3>(src, dst, width, swap); break;
    // Every count other than 1 to 3 is handled as four, so src must then hold four readable rows.
    default:
        if (swap)
            JoinFour<true>(src, dst, width);
        else
            JoinFour<false>(src, dst, width);
        break;
    }
}

} // namespace Zorpa::Document::FileFormat::Detail
