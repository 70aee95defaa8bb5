// SSE4.1 row packing: three 8-bit channels into 3-byte pixels sixteen at a
// time, each 16-byte part of the 48 output bytes the union of one byte
// shuffle of each channel's 16 bytes.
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

} // namespace Zorpa::DataStorage::RowPackingKernels
