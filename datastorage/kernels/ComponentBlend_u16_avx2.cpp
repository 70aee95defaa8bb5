// AVX2 rows of the component blend compositing with a uint16_t destination
// (27 combinations).
#include "datastorage/kernels/ComponentBlendAvx2Impl.h"

namespace Zorpa::DataStorage::Detail {

// The parameter list has to match the template's declaration exactly, or the explicit
// instantiation matches nothing and fails to compile. The semicolon is part of the macro, so uses
// are chained without one.
#define ZORPA_HSL_ROWS(X1, X2, A2)                                                                                     \
    template bool HslRowsAvx2<uint16_t, X1, X2, A2>(void*, const void*, const void*, const void*, const void*,         \
                                                    const float*, int, int, float, bool, uint8_t*) noexcept;
// X1 and X2 stay fixed while the second alpha's type runs over the three sample types.
#define ZORPA_HSL_ROWS_A2(X1, X2)                                                                                      \
    ZORPA_HSL_ROWS(X1, X2, uint8_t) ZORPA_HSL_ROWS(X1, X2, uint16_t) ZORPA_HSL_ROWS(X1, X2, float)
#define ZORPA_HSL_ROWS_X2(X1)                                                                                          \
    ZORPA_HSL_ROWS_A2(X1, uint8_t) ZORPA_HSL_ROWS_A2(X1, uint16_t) ZORPA_HSL_ROWS_A2(X1, float)
// Each line expands to 3 * 3 = 9 instantiations, one per X2 and A2 pair; repeating a line would
// instantiate the same specialisation twice, which is ill-formed.
ZORPA_HSL_ROWS_X2(uint8_t)
ZORPA_HSL_ROWS_X2(uint16_t)
ZORPA_HSL_ROWS_X2(float)
#undef ZORPA_HSL_ROWS_X2
#undef ZORPA_HSL_ROWS_A2
#undef ZORPA_HSL_ROWS
template void HslChannelRowsAvx2<uint16_t>(int, void* const*, const void* const*, const void*, const void* const*,
                                           const void*, const void* const*, int, int, float, bool) noexcept;

} // namespace Zorpa::DataStorage::Detail
