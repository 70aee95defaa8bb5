// SSE4.1 row packing: three 8-bit channels into 3-byte pixels sixteen at a
// time, each 16-byte part of the 48 output bytes the union of one byte
// shuffle of each channel's 16 bytes; and 4-byte pixels split into four
// channels.
#include "datastorage/RowPackingKernels.h"

#include <immintrin.h>

namespace Zorpa::DataStorage::RowPackingKernels {

namespace {

// Byte b of output part k takes byte (16k + b) / 3 of channel (16k + b) % 3;
// the other channels' shuffles give 0 there.
struct ThreeOrder
{
    alignas(16) int8_t at[3][3][16];
    constexpr ThreeOrder() : at()
    {
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3; ++c)
                for (int b = 0; b < 16; ++b) {
                    const int o = 16 * k + b;
                    at[k][c][b] = o % 3 == c ? int8_t(o / 3) : int8_t(-128);
                }
    }
};
constexpr ThreeOrder kThree;

} // namespace

int PackThreeSse41(uint8_t* dst, const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, int count)
{
    __m128i order[3][3];
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            order[k][c] = _mm_load_si128(reinterpret_cast<const __m128i*>(kThree.at[k][c]));
    int j = 0;
    for (; j + 16 <= count; j += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s0 + j));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s1 + j));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s2 + j));
        for (int k = 0; k < 3; ++k) {
            const __m128i part =
                _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, order[k][0]), _mm_shuffle_epi8(b, order[k][1])),
                             _mm_shuffle_epi8(c, order[k][2]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * j + 16 * k), part);
        }
    }
    return j;
}

// Four components: each block of four interleaved pixels is first sorted
// by component (four bytes of each), then the four blocks are transposed as
// a 4 x 4 matrix of 32-bit words.
void SplitFourSse41(const uint8_t* src, uint8_t* d0, uint8_t* d1, uint8_t* d2, uint8_t* d3, int width)
{
    const __m128i byComponent = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const uint8_t* s = src + 4 * x;
        const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), byComponent);
        const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16)), byComponent);
        const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32)), byComponent);
        const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 48)), byComponent);
        const __m128i abLo = _mm_unpacklo_epi32(a, b), abHi = _mm_unpackhi_epi32(a, b);
        const __m128i cdLo = _mm_unpacklo_epi32(c, d), cdHi = _mm_unpackhi_epi32(c, d);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d0 + x), _mm_unpacklo_epi64(abLo, cdLo));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d1 + x), _mm_unpackhi_epi64(abLo, cdLo));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d2 + x), _mm_unpacklo_epi64(abHi, cdHi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d3 + x), _mm_unpackhi_epi64(abHi, cdHi));
    }
    for (; x < width; ++x) {
        d0[x] = src[4 * x];
        d1[x] = src[4 * x + 1];
        d2[x] = src[4 * x + 2];
        d3[x] = src[4 * x + 3];
    }
}

} // namespace Zorpa::DataStorage::RowPackingKernels
