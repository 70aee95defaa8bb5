// Both forms of the opaque mix of OpaqueMix_avx512.h over arrays, for
// OpaqueMixTest.cpp (call only where the processor has AVX-512).
#include "datastorage/kernels/OpaqueMix_avx512.h"

#include <cstdint>

namespace OpaqueMixProbe {

// n (a multiple of 16) lanes of backdrop x1 and colour b under the layer
// alpha a2: the full form's and the bounded form's bytes.
void BothForms(const float* x1, const float* b, float a2, int n, uint8_t* full, uint8_t* bounded)
{
    const Zorpa::DataStorage::Simd::OpaqueMix16 mix(_mm512_set1_ps(a2));
    const __m512 max = _mm512_set1_ps(255.0f);
    for (int i = 0; i < n; i += 16) {
        const __m512 x = _mm512_loadu_ps(x1 + i), c = _mm512_loadu_ps(b + i);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(full + i), _mm512_cvtepi32_epi8(mix(x, c, max)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bounded + i), _mm512_cvtepi32_epi8(mix.Bounded(x, c, max)));
    }
}

} // namespace OpaqueMixProbe
