// SSE4.1 row kernel of the 8-bit 2 x 2 average: out[k] = (a + b + c + d + 2)
// >> 2 over the blocks of two source rows. Integer arithmetic throughout, so
// the result is identical to the scalar rule; the caller picks this path once
// per call when the processor has SSE4.1.
#include <smmintrin.h>

#include <cstdint>

namespace Zorpa::DataStorage::LevelKernels {

void AverageRows8Sse41(const uint8_t* r0, const uint8_t* r1, uint8_t* out, int count)
{
    const __m128i ones = _mm_set1_epi8(1);
    const __m128i two = _mm_set1_epi16(2);
    int k = 0;
    for (; k + 16 <= count; k += 16) {
        // Pair sums of 16 source bytes as eight 16-bit lanes (at most 510).
        const __m128i a0 = _mm_maddubs_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + 2 * k)), ones);
        const __m128i a1 = _mm_maddubs_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + 2 * k + 16)), ones);
        const __m128i b0 = _mm_maddubs_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + 2 * k)), ones);
        const __m128i b1 = _mm_maddubs_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + 2 * k + 16)), ones);
        const __m128i s0 = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(a0, b0), two), 2);
        const __m128i s1 = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(a1, b1), two), 2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(s0, s1));
    }
    for (; k < count; ++k)
        out[k] = uint8_t((unsigned(r0[2 * k]) + r0[2 * k + 1] + r1[2 * k] + r1[2 * k + 1] + 2) >> 2);
}

} // namespace Zorpa::DataStorage::LevelKernels
